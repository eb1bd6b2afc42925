// An error escaping a command reaches the user as the general error report.
#include "common/scripted_questions.h"
#include "core/app/user_error.h"
#include "gui/app/quellary_application.h"

#include <QtTest>

namespace {

// A command whose handler fails with the given error.
class FailingCommand : public QObject
{
public:
    // This must be set before a User event is sent; calling an empty std::function would throw
    // std::bad_function_call instead of the error under test.
    std::function<void()> fail;

protected:
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::User)
            fail();
        return QObject::event(event);
    }
};

} // namespace

class TestErrorReport : public QObject
{
    Q_OBJECT
private slots:
    void escapingErrorIsReported_data();
    void escapingErrorIsReported();
};

void TestErrorReport::escapingErrorIsReported_data()
{
    QTest::addColumn<std::function<void()>>("fail");
    QTest::addColumn<QString>("shown");
    QTest::newRow("user error") << std::function<void()>([] {
        // The message has no closing full stop while the expected text has one, so the row also
        // covers the punctuation the report adds.
        throw UserError(QStringLiteral("File /x.qlx not found"));
    }) << "File /x.qlx not found.";
    QTest::newRow("out of memory")
        << std::function<void()>([] { throw std::bad_alloc(); }) << "Out of memory.";
}

void TestErrorReport::escapingErrorIsReported()
{
    QFETCH(std::function<void()>, fail);
    QFETCH(QString, shown);
    ScriptedQuestions questions;
    FailingCommand command;
    command.fail = fail;

    QEvent event(QEvent::User);
    // sendEvent delivers synchronously, so the throw happens inside this call. The false result
    // shows that the error was stopped on the way and did not unwind into the test.
    QVERIFY(!QCoreApplication::sendEvent(&command, &event));
    QCOMPARE(questions.asked, QStringList{shown});
}

int main(int argc, char** argv)
{
    // QTEST_MAIN would create a plain QApplication, so main is written out to run the test under
    // QuellaryApplication.
    QuellaryApplication app(argc, argv);
    TestErrorReport test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_error_report.moc"
