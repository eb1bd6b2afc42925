// The Read Disk dialog in the real main window, reading real temporary trees.
#include "common/file_tree.h"
#include "common/language_fixture.h"
#include "common/scripted_questions.h"
#include "common/table_text.h"
#include "core/settings/settings_store.h"
#include "gui/app/main_window.h"
#include "gui/app/startup.h"
#include "gui/document/document_window.h"
#include "gui/document/string_grid.h"
#include "gui/readers/column_up_down.h"
#include "gui/readers/read_disk_window.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QTreeView>

#include <memory>

namespace {

// Enough entries that a run appending one row per turn is still under way
// when the test acts on it.
QList<QByteArray> manyFiles(int count)
{
    QList<QByteArray> paths;
    for (int i = 0; i < count; ++i)
        paths << QByteArray("f") + QByteArray::number(i) + ".txt";
    return paths;
}

} // namespace

class TestReadDiskWindow : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void controlsAtStart();
    void openingDisablesTheMainWindowAndSetsTheMaximum_data();
    void openingDisablesTheMainWindowAndSetsTheMaximum();
    void readThroughTheDialog();
    void endingARun_data();
    void endingARun();
    void leavingWhileIdle_data();
    void leavingWhileIdle();
    void typedColumnsOutsideTheTableWriteNothing();
    void upDownsStepWithinTheRange();
    void textsTranslatedAtCreation();

private:
    TForm3& dialog() { return *m_form->Form3; }
    Table& table() { return m_form->project().table(); }
    void openDialog() { m_form->findChild<QAction*>(QStringLiteral("ReadDisk1"))->trigger(); }
    // Opens the dialog on a folder, with every entry of its tree.
    void prepareRun(const QString& folder, const QString& mask = QStringLiteral("*.*"))
    {
        openDialog();
        dialog().SetFolder(folder);
        dialog().Edit1->setText(mask);
        dialog().CheckBox1->setChecked(true);
    }
    // Serves the event loop a pass at a time, so that a run appending a row
    // per turn is caught early.
    void runUntilFound(int count)
    {
        QElapsedTimer clock;
        clock.start();
        while (dialog().reader().foundCount() < count && clock.elapsed() < 10000)
            QCoreApplication::processEvents();
        QVERIFY(dialog().reader().foundCount() >= count);
        QVERIFY(dialog().IsReading());
    }
    void waitForFinish(QSignalSpy& finished)
    {
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 20000);
    }
    // Leaves or stops the way named, as the user would: keys go to the
    // widget with the keyboard focus.
    void act(const QString& way)
    {
        QWidget* focus = QApplication::focusWidget();
        if (!focus || !dialog().isAncestorOf(focus))
            focus = &dialog();
        if (way == "Stop") {
            dialog().Button1->click();
        } else if (way == "Close") {
            dialog().Button2->click();
        } else if (way == "Esc") {
            QTest::keyClick(focus, Qt::Key_Escape);
        } else if (way == "close request") {
            QVERIFY(!dialog().close());
        } else if (way == "Enter") {
            dialog().Edit1->setFocus();
            QTest::keyClick(dialog().Edit1, Qt::Key_Return);
        }
    }
    void verifyIdle()
    {
        QCOMPARE(dialog().Button1->text(), QStringLiteral("Read"));
        QVERIFY(dialog().GroupBox1->isEnabled());
        QVERIFY(dialog().DriveComboBox1->isEnabled());
        QVERIFY(dialog().DirectoryListBox1->isEnabled());
        QVERIFY(!dialog().IsReading());
    }

    ScriptedQuestions m_questions;
    std::unique_ptr<TForm1> m_form;
};

void TestReadDiskWindow::init()
{
    QFile::remove(SettingsStore().fileName());
    m_form.reset(CreateWindows());
}

void TestReadDiskWindow::cleanup()
{
    m_form.reset();
}

void TestReadDiskWindow::controlsAtStart()
{
    TForm3& form = dialog();
    QVERIFY(form.isHidden());
    QCOMPARE(form.windowTitle(), QStringLiteral("Read Disk"));
    QCOMPARE(form.Edit1->text(), QStringLiteral("*.*"));
    QCOMPARE(form.Label1->text(), QStringLiteral("Mask:"));
    QCOMPARE(form.GroupBox1->title(), QStringLiteral("Options:"));
    QVERIFY(!form.CheckBox1->isChecked());
    QVERIFY(!form.CheckBox2->isChecked());
    QVERIFY(form.CheckBox3->isChecked());
    QVERIFY(form.CheckBox4->isChecked());
    QCOMPARE(form.Edit2->text(), QStringLiteral("1"));
    QCOMPARE(form.Edit3->text(), QStringLiteral("2"));
    QCOMPARE(form.Edit4->text(), QStringLiteral("4"));
    QCOMPARE(form.UpDown1->maximum(), 6);
    QVERIFY(form.Button2->isDefault());
    QVERIFY(!(form.windowFlags() & Qt::WindowCloseButtonHint));
    // The folder list starts at the process's folder, on its drive.
    QCOMPARE(form.Folder(), QDir::currentPath());
    QVERIFY(form.DriveComboBox1->count() >= 1);
    QCOMPARE(form.DriveComboBox1->itemText(0), QStringLiteral("/"));
}

void TestReadDiskWindow::openingDisablesTheMainWindowAndSetsTheMaximum_data()
{
    QTest::addColumn<QString>("newProject");
    QTest::addColumn<int>("maximum");
    QTest::newRow("Software CD") << "CDIndex1" << 5;
    QTest::newRow("Music CD") << "MusicCDIndex1" << 6;
}

void TestReadDiskWindow::openingDisablesTheMainWindowAndSetsTheMaximum()
{
    QFETCH(QString, newProject);
    QFETCH(int, maximum);
    m_form->project().markClean();
    m_form->findChild<QAction*>(newProject)->trigger();
    dialog().Edit4->setText(QStringLiteral("9"));
    m_form->findChild<QToolButton*>(QStringLiteral("SpeedItem14"))->click();

    QVERIFY(dialog().isVisible());
    QVERIFY(!m_form->isEnabled());
    // The dialog and its controls stay usable.
    QVERIFY(dialog().isEnabled());
    QVERIFY(dialog().Button1->isEnabled());
    QVERIFY(dialog().Button2->isEnabled());
    QCOMPARE(dialog().focusWidget(), dialog().Button1);
    for (const ColumnUpDown* upDown : {dialog().UpDown1, dialog().UpDown2, dialog().UpDown3})
        QCOMPARE(upDown->maximum(), maximum);
    // Opening leaves the numbers in the boxes alone.
    QCOMPARE(dialog().Edit4->text(), QStringLiteral("9"));

    dialog().Button2->click();
    QVERIFY(dialog().isHidden());
    QVERIFY(m_form->isEnabled());
}

void TestReadDiskWindow::readThroughTheDialog()
{
    FileTree tree({"a.txt", "b.doc", "sub/", "sub/c.txt"});
    prepareRun(tree.path(), QStringLiteral("*.txt"));
    dialog().CheckBox2->setChecked(true);
    m_form->project().markClean();
    QSignalSpy finished(&dialog().reader(), &ReadDisk::finished);

    dialog().Button1->click();
    QCOMPARE(dialog().Button1->text(), QStringLiteral("Stop"));
    QVERIFY(!dialog().GroupBox1->isEnabled());
    QVERIFY(!dialog().DirectoryListBox1->isEnabled());
    QVERIFY(m_form->project().isModified());
    waitForFinish(finished);

    verifyIdle();
    QVERIFY(!m_form->isEnabled()); // still up: the main window stays disabled
    QCOMPARE(m_form->StatusText(), QStringLiteral("Finished reading: 2 files."));
    QCOMPARE(table().rowCount(), 2 + 2 + 1);
    const QString drive = dialog().DriveComboBox1->currentText();
    QCOMPARE(RowsOf(table(), 2),
             (QStringList{"2|" + drive + "|a.txt|0 B|" + tree.path() + "/a.txt|",
                          "3|" + drive + "|c.txt|0 B|" + tree.path() + "/sub/c.txt|", "4|||||"}));
    // Sizing after reading is on by default: the path column fits its widest text.
    const Table::TextWidth width = m_form->Form2->StringGrid1->textWidthFunction();
    QCOMPARE(table().columnWidth(4), width(tree.path() + "/sub/c.txt") + width("xx"));
}

// The ways of leaving or stopping: Stop keeps the dialog up; Close, Esc and
// a close request hide it at once, and stop a run first.
void TestReadDiskWindow::endingARun_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<bool>("staysUp");
    QTest::newRow("Stop") << "Stop" << true;
    QTest::newRow("Close") << "Close" << false;
    QTest::newRow("Esc") << "Esc" << false;
    QTest::newRow("close request") << "close request" << false;
}

void TestReadDiskWindow::endingARun()
{
    QFETCH(QString, way);
    QFETCH(bool, staysUp);
    FileTree tree(manyFiles(2000));
    prepareRun(tree.path());
    dialog().reader().setRowsPerTurn(1);
    QSignalSpy finished(&dialog().reader(), &ReadDisk::finished);
    dialog().Button1->click();
    runUntilFound(3);

    act(way);
    QCOMPARE(dialog().isVisible(), staysUp);
    QCOMPARE(m_form->isEnabled(), !staysUp);
    waitForFinish(finished);
    const int count = finished.at(0).at(0).toInt();
    QVERIFY(count >= 3 && count < 2000);
    QCOMPARE(table().rowCount(), 2 + count + 1);
    QCOMPARE(RowTexts(table(), table().rowCount() - 1, 1), QStringList(5, QString()));
    QCOMPARE(m_form->StatusText(), QStringLiteral("Finished reading: %1 files.").arg(count));
    verifyIdle();
    QCOMPARE(dialog().isVisible(), staysUp);

    // The next opening shows the dialog as it was left. (The folder list is
    // not compared here: other tests create and remove folders beside the
    // tree meanwhile, and the list follows the file system.)
    openDialog();
    QVERIFY(dialog().CheckBox1->isChecked());
}

// Opened from the menu or the toolbar, the dialog has the keyboard focus,
// so that Esc and Enter reach it; each way out frees the main window.
void TestReadDiskWindow::leavingWhileIdle_data()
{
    QTest::addColumn<QString>("opener");
    QTest::addColumn<QString>("way");
    QTest::newRow("menu, Esc") << "ReadDisk1"
                               << "Esc";
    QTest::newRow("toolbar, Esc") << "SpeedItem14"
                                  << "Esc";
    QTest::newRow("toolbar, close request") << "SpeedItem14"
                                            << "close request";
    // Enter presses the default button, Close, when no button has the focus.
    QTest::newRow("toolbar, Enter in the mask box") << "SpeedItem14"
                                                    << "Enter";
}

void TestReadDiskWindow::leavingWhileIdle()
{
    QFETCH(QString, opener);
    QFETCH(QString, way);
    m_form->activateWindow();
    if (auto* button = m_form->findChild<QToolButton*>(opener))
        QTest::mouseClick(button, Qt::LeftButton);
    else
        openDialog();
    QTRY_COMPARE(QApplication::activeWindow(), &dialog());
    QVERIFY(dialog().isAncestorOf(QApplication::focusWidget()));
    QVERIFY(!m_form->isEnabled());

    act(way);
    QVERIFY(dialog().isHidden());
    QVERIFY(m_form->isEnabled());
}

void TestReadDiskWindow::typedColumnsOutsideTheTableWriteNothing()
{
    FileTree tree({"one.txt"});
    prepareRun(tree.path());
    // The boxes take digits only.
    dialog().Edit3->clear();
    QTest::keyClicks(dialog().Edit3, "x9y");
    QCOMPARE(dialog().Edit3->text(), QStringLiteral("9")); // beyond the last column
    dialog().Edit4->clear();                               // not a number
    dialog().CheckBox2->setChecked(true);
    dialog().Edit2->setText(QStringLiteral("3"));
    dialog().Edit5->setText(QStringLiteral("7")); // the size: beyond the last column
    QSignalSpy finished(&dialog().reader(), &ReadDisk::finished);
    dialog().Button1->click();
    waitForFinish(finished);

    const QString drive = dialog().DriveComboBox1->currentText();
    QCOMPARE(RowsOf(table(), 2), (QStringList{"2|||" + drive + "||", "3|||||"}));
}

void TestReadDiskWindow::upDownsStepWithinTheRange()
{
    m_form->project().markClean();
    m_form->findChild<QAction*>(QStringLiteral("CDIndex1"))->trigger();
    openDialog();
    ColumnUpDown* upDown = dialog().UpDown3;
    auto* up = upDown->findChild<QToolButton*>(QStringLiteral("Up"));
    auto* down = upDown->findChild<QToolButton*>(QStringLiteral("Down"));
    up->click();
    QCOMPARE(dialog().Edit4->text(), QStringLiteral("5"));
    up->click(); // no wrap
    QCOMPARE(dialog().Edit4->text(), QStringLiteral("5"));
    QTest::keyClick(dialog().Edit4, Qt::Key_Down);
    QCOMPARE(dialog().Edit4->text(), QStringLiteral("4"));
    dialog().Edit2->setText(QStringLiteral("1"));
    dialog().UpDown1->findChild<QToolButton*>(QStringLiteral("Down"))->click();
    QCOMPARE(dialog().Edit2->text(), QStringLiteral("1"));
    down->click();
    QCOMPARE(dialog().Edit4->text(), QStringLiteral("3"));
}

void TestReadDiskWindow::textsTranslatedAtCreation()
{
    GermanTranslation german(m_form->texts(), "Read Disk=Platte lesen\r\nOptions=Optionen\r\n"
                                              "Mask=Maske\r\nSubfolders=Unterordner\r\n"
                                              "Read=Lesen\r\nStop=Halt\r\nClose=Schliessen\r\n"
                                              "Reading:=Lese:\r\nfiles.=Dateien.\r\n"
                                              "Finished reading:=Fertig:\r\n");
    TForm3 form(m_form->project(), m_form->texts(), {});
    QCOMPARE(form.windowTitle(), QStringLiteral("Platte lesen"));
    QCOMPARE(form.GroupBox1->title(), QStringLiteral("Optionen"));
    QCOMPARE(form.Label1->text(), QStringLiteral("Maske"));
    QCOMPARE(form.CheckBox1->text(), QStringLiteral("Unterordner"));
    QCOMPARE(form.CheckBox3->text(), QString("File Name")); // no text in the file: English
    QCOMPARE(form.Button1->text(), QStringLiteral("Lesen"));
    QCOMPARE(form.Button2->text(), QStringLiteral("Schliessen"));
    // The "Col:" labels follow the file too; it has no "Col:" key here, so
    // they read in English.
    const QList<QLabel*> labels = form.GroupBox1->findChildren<QLabel*>();
    QCOMPARE(int(std::count_if(labels.begin(), labels.end(),
                               [](const QLabel* label) { return label->text() == "Col:"; })),
             5);

    FileTree tree({"one.txt"});
    form.SetFolder(tree.path());
    QSignalSpy finished(&form.reader(), &ReadDisk::finished);
    QSignalSpy status(&m_form->project(), &Project::statusTextChanged);
    form.Button1->click();
    QCOMPARE(form.Button1->text(), QStringLiteral("Halt"));
    waitForFinish(finished);
    QCOMPARE(form.Button1->text(), QStringLiteral("Lesen"));
    QCOMPARE(status.last().at(0).toString(), QStringLiteral("Fertig: 1 Dateien."));
}

QTEST_MAIN(TestReadDiskWindow)
#include "tst_read_disk_window.moc"
