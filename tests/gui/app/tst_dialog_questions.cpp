// The real message boxes behind the program's Yes/No questions: a reflexive
// Enter or Esc keeps the user's work.
#include "gui/app/dialog_questions.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>
#include <QtTest>

#include <functional>

class TestDialogQuestions : public QObject
{
    Q_OBJECT
private slots:
    void enterAndEscAnswerNo_data();
    void enterAndEscAnswerNo();
    void yesStillGoesOn();
    void unsavedQuestionOffersSave_data();
    void unsavedQuestionOffersSave();
    void messagesShowTheNormalCursorDuringBusyWork();
};

namespace {

// Acts on the message box once it is up, as the user would.
void whenBoxShows(const std::function<void(QMessageBox&)>& act)
{
    QTimer::singleShot(0, [act] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box);
        act(*box);
    });
}

using Ask = std::function<Questions::Answer(DialogQuestions&)>;

} // namespace

void TestDialogQuestions::enterAndEscAnswerNo_data()
{
    QTest::addColumn<Ask>("ask");
    QTest::addColumn<int>("key");
    const Ask confirm = [](DialogQuestions& q) {
        return q.confirm("Project unsaved, are you sure?");
    };
    const Ask warning = [](DialogQuestions& q) {
        return q.confirmWarning("Open Project", "Project unsaved, are you sure?");
    };
    QTest::newRow("question, Enter") << confirm << int(Qt::Key_Return);
    QTest::newRow("question, Esc") << confirm << int(Qt::Key_Escape);
    QTest::newRow("warning, Enter") << warning << int(Qt::Key_Return);
    QTest::newRow("warning, Esc") << warning << int(Qt::Key_Escape);
    const Ask unsaved = [](DialogQuestions& q) {
        return q.confirmUnsaved(QString(), "Project unsaved, are you sure?", "Save");
    };
    QTest::newRow("unsaved, Enter") << unsaved << int(Qt::Key_Return);
    QTest::newRow("unsaved, Esc") << unsaved << int(Qt::Key_Escape);
}

void TestDialogQuestions::enterAndEscAnswerNo()
{
    QFETCH(Ask, ask);
    QFETCH(int, key);
    DialogQuestions questions;
    QString defaultText;
    whenBoxShows([&](QMessageBox& box) {
        defaultText = box.defaultButton() ? box.defaultButton()->text() : QString();
        QTest::keyClick(&box, Qt::Key(key));
    });
    QCOMPARE(ask(questions), Questions::Answer::No);
    QCOMPARE(defaultText, QStringLiteral("&No"));
}

void TestDialogQuestions::yesStillGoesOn()
{
    DialogQuestions questions;
    whenBoxShows([](QMessageBox& box) { box.button(QMessageBox::Yes)->click(); });
    QCOMPARE(questions.confirm("Project unsaved, are you sure you want to quit?"),
             Questions::Answer::Yes);
}

void TestDialogQuestions::unsavedQuestionOffersSave_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("button"); // what the user clicks
    QTest::addColumn<Questions::Answer>("answer");
    for (const char* caption : {"", "Open Project"}) {
        QTest::addRow("%s Yes", caption) << caption << "&Yes" << Questions::Answer::Yes;
        QTest::addRow("%s No", caption) << caption << "&No" << Questions::Answer::No;
        QTest::addRow("%s Save", caption) << caption << "Speichern" << Questions::Answer::Save;
    }
}

// The unsaved-changes question keeps its text, Yes and No, and has a third
// button, Save, in the words it is given.
void TestDialogQuestions::unsavedQuestionOffersSave()
{
    QFETCH(QString, caption);
    QFETCH(QString, button);
    QFETCH(Questions::Answer, answer);
    DialogQuestions questions;
    QStringList buttons;
    QString title;
    QString text;
    whenBoxShows([&](QMessageBox& box) {
        for (QAbstractButton* b : box.buttons())
            buttons << b->text();
        title = box.windowTitle();
        text = box.text();
        for (QAbstractButton* b : box.buttons())
            if (b->text() == button)
                b->click();
    });
    QCOMPARE(questions.confirmUnsaved(caption, "Project unsaved, are you sure?", "Speichern"),
             answer);
    buttons.sort();
    QCOMPARE(buttons, QStringList({"&No", "&Yes", "Speichern"}));
    QCOMPARE(text, QString("Project unsaved, are you sure?"));
    QCOMPARE(title, caption.isEmpty() ? QApplication::applicationName() : caption);
}

// A message that comes up while a command shows the wait cursor (a Find
// miss) asks the user to act: it shows the arrow, and the wait cursor comes
// back for the rest of the command.
void TestDialogQuestions::messagesShowTheNormalCursorDuringBusyWork()
{
    DialogQuestions questions;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const auto restore = qScopeGuard([] { QGuiApplication::restoreOverrideCursor(); });
    int shapeWhileShown = -1;
    whenBoxShows([&](QMessageBox& box) {
        shapeWhileShown = int(QGuiApplication::overrideCursor()->shape());
        box.accept();
    });
    questions.information("Text Not Found!");
    QCOMPARE(shapeWhileShown, int(Qt::ArrowCursor));
    QCOMPARE(int(QGuiApplication::overrideCursor()->shape()), int(Qt::WaitCursor));
}

QTEST_MAIN(TestDialogQuestions)
#include "tst_dialog_questions.moc"
