// The whole program started in a language other than English, with the
// shipped language file or one written for the test, in a folder of its own.
#include "common/modal_script.h"
#include "common/scripted_questions.h"
#include "common/table_text.h"
#include "common/temporary_settings.h"
#include "core/settings/profile_reader.h"
#include "core/settings/settings_store.h"
#include "core/settings/text_lines.h"
#include "gui/app/command_table.h"
#include "gui/app/main_window.h"
#include "gui/app/startup.h"
#include "gui/document/document_window.h"
#include "gui/document/find_dialog.h"
#include "gui/readers/read_disk_window.h"
#include "gui/readers/read_music_cd_window.h"
#include "gui/settings/about_box.h"
#include "gui/settings/options_dialog.h"
#include "gui/settings/tip_of_day.h"
#include "gui/settings/wizard.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDirIterator>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QToolTip>
#include <QtTest>

#include <memory>

namespace {

const QString kShippedLanguages = QDir::cleanPath(QUELLARY_TEST_DATA "/../../lang");
const QString kSources = QDir::cleanPath(QUELLARY_TEST_DATA "/../../src");

// The closing mark of a text that a translation keeps: "...", ":", "?" or
// ".", or nothing.
QString closingMark(const QString& text)
{
    if (text.endsWith(QLatin1String("...")))
        return QStringLiteral("...");
    for (const QChar mark : {u':', u'?', u'.'})
        if (text.endsWith(mark))
            return QString(mark);
    return QString();
}

// The English text a key stands for, where that is not the key itself:
// labels whose key leaves out the colon, and names of long texts.
QString englishTextOf(const QString& key)
{
    static const QMap<QString, QString> labels{
        {"Mask", "Mask:"}, {"Find what", "Find what:"}, {"Program Options", "Program Options:"}};
    static const QSet<QString> namesOfTexts{"The Wizard will", "The Wizard have",
                                            "Wizard naming column"};
    static const QRegularExpression tip(QStringLiteral("^Tip\\d+$"));
    if (namesOfTexts.contains(key) || tip.match(key).hasMatch())
        return QString();
    return labels.value(key, key);
}

void storeLanguage(const QString& language)
{
    SettingsStore store;
    store.WriteValue(kPropertiesSection, "Language", language);
    store.sync();
}

// Every text a person reads on a window and its children: captions, labels,
// buttons, menu items, tooltips, tabs, list and drop-down entries, keyed by
// where they are shown.
QMap<QString, QString> textsOf(const QWidget& window)
{
    QMap<QString, QString> texts;
    const QString prefix = window.objectName() + "/";
    texts[prefix + "title"] = window.windowTitle();
    int labels = 0;
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        if (label->pixmap().isNull())
            texts[prefix + "label" + QString::number(labels)] = label->text();
        ++labels;
    }
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>())
        if (!qobject_cast<const QToolButton*>(button))
            texts[prefix + button->objectName()] = button->text();
    for (const QTabWidget* tabs : window.findChildren<QTabWidget*>())
        for (int i = 0; i < tabs->count(); ++i)
            texts[prefix + "tab" + QString::number(i)] = tabs->tabText(i);
    for (const QListWidget* list : window.findChildren<QListWidget*>())
        for (int i = 0; i < list->count(); ++i)
            texts[prefix + list->objectName() + QString::number(i)] = list->item(i)->text();
    return texts;
}

QMap<QString, QString> mainWindowTexts(const TForm1& form)
{
    QMap<QString, QString> texts;
    for (const QAction* action : form.findChildren<QAction*>())
        if (!action->isSeparator() && !action->objectName().isEmpty())
            texts["Form1/" + action->objectName()] = action->text();
    for (const QMenu* menu : form.findChildren<QMenu*>())
        if (!menu->objectName().isEmpty())
            texts["Form1/" + menu->objectName()] = menu->title();
    for (const QToolButton* button : form.findChildren<QToolButton*>())
        if (!button->objectName().isEmpty())
            texts["Form1/" + button->objectName() + ".hint"] = button->toolTip();
    const auto* quickFind = form.findChild<QLineEdit*>("Edit2");
    texts["Form1/Edit2"] = quickFind->text();
    texts["Form1/Edit2.hint"] = quickFind->toolTip();
    return texts;
}

} // namespace

class TestTranslation : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void germanInterface();
    void qtOwnTextsFollowTheLanguage();
    void everyTextIsTranslated();
    void sectionWithOnlyFile();
    void sectionNames_data();
    void sectionNames();
    void keysAskedForAreInTheLanguageFile();
    void germanStartupTitleColumnLabelsAndHints();

private:
    TForm1& start(const QString& language);
    void useShippedLanguageFile();
    void writeLanguageFile(const QByteArray& text);
    QMap<QString, QString> allTexts(TForm1& form);

    QTemporaryDir m_folder;
    std::unique_ptr<ScriptedQuestions> m_questions;
    std::unique_ptr<TForm1> m_form;
};

void TestTranslation::initTestCase()
{
    QVERIFY(QDir::setCurrent(m_folder.path()));
    QVERIFY(QFile::copy(kShippedLanguages + "/language.ini", "language.ini"));
    InitializeApplication();
}

void TestTranslation::init()
{
    TemporarySettings::clear();
    QFile::remove("quellary.lng");
    m_questions = std::make_unique<ScriptedQuestions>();
}

void TestTranslation::cleanup()
{
    m_form.reset();
    m_questions.reset();
}

void TestTranslation::useShippedLanguageFile()
{
    QVERIFY(QFile::copy(kShippedLanguages + "/quellary.lng", "quellary.lng"));
}

void TestTranslation::writeLanguageFile(const QByteArray& text)
{
    QFile file("quellary.lng");
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
}

TForm1& TestTranslation::start(const QString& language)
{
    if (!language.isEmpty())
        storeLanguage(language);
    m_form.reset(CreateWindows());
    return *m_form;
}

QMap<QString, QString> TestTranslation::allTexts(TForm1& form)
{
    QMap<QString, QString> texts = mainWindowTexts(form);
    for (const QWidget* window :
         std::initializer_list<const QWidget*>{form.TipOfDay, form.Form7, form.Form6})
        texts.insert(textsOf(*window));
    // The About box is made by its command.
    ModalScript user({[&](QDialog& about) { texts.insert(textsOf(about)); }});
    form.findChild<QAction*>("About1")->trigger();
    const Table& table = form.project().table();
    for (int column = 1; column < table.columnCount(); ++column)
        texts["Form2/header" + QString::number(column)] = table.cell(column, 0);
    texts["Form2/title"] = form.project().title();
    texts["Form1/status"] = form.StatusText();
    return texts;
}

void TestTranslation::germanInterface()
{
    useShippedLanguageFile();
    ModalScript user;
    TForm1& form = start("Deutsch");
    QCOMPARE(user.shown, QStringList{"TipOfDay"}); // the tip, in German
    QVERIFY(form.texts().TranslationActive);

    auto item = [&](const char* name) { return form.findChild<QAction*>(name)->text(); };
    auto menu = [&](const char* name) { return form.findChild<QMenu*>(name)->title(); };
    auto hint = [&](const char* name) { return form.findChild<QToolButton*>(name)->toolTip(); };
    auto caption = [&](const char* name) { return form.findChild<QToolButton*>(name)->text(); };
    QCOMPARE(menu("File1"), QString("Datei"));
    QCOMPARE(menu("New1"), QString("Neues Projekt"));
    QCOMPARE(menu("Div1"), QString("Einfügen"));
    QCOMPARE(item("CustomIndex1"), QString("Eigenes Projekt"));
    QCOMPARE(item("CustomIndex2"), QString("Eigenes Projekt"));
    QCOMPARE(item("MusicCDIndex2"), QString("Musik-CD"));
    QCOMPARE(item("Excel1"), QString("Excel-Datei"));
    QCOMPARE(item("ExcelFile1"), QString("Excel-Datei"));
    QCOMPARE(item("TextFile1"), QString("Textdatei"));
    QCOMPARE(item("HTMLFile1"), QString("HTML-Datei"));
    QCOMPARE(item("WhatIs1"), QString("Direkthilfe"));
    QCOMPARE(item("About1"), QString("Über"));
    // Tooltips take the key of their menu item; the captions stay.
    QCOMPARE(hint("SpeedItem1"), QString("Neues Projekt"));
    QCOMPARE(hint("SpeedItem18"), QString("Projekt-Assistent"));
    QCOMPARE(caption("SpeedItem18"), QString("Wizard"));
    QCOMPARE(hint("SpeedItem20"), QString("Schriftart"));
    QCOMPARE(hint("SpeedItem13"), QString("Absteigend sortieren"));
    QCOMPARE(caption("SpeedItem13"), QString("Sord Descending"));
    QCOMPARE(hint("SpeedItem15"), QString("Optionen"));
    QCOMPARE(hint("SpeedItem17"), QString("Direkthilfe"));
    const auto* quickFind = form.findChild<QLineEdit*>("Edit2");
    QCOMPARE(quickFind->text(), QString("Schnellsuche"));
    QCOMPARE(quickFind->toolTip(), QString("Schnellsuche"));
    QCOMPARE(form.texts().MessageTexts.MsgQuitUnsaved,
             QString("Projekt nicht gespeichert, wirklich beenden?"));
    QCOMPARE(form.texts().MessageTexts.MsgFinished, QString("Fertig"));
    // The window caption and the banner are not translated.
    QVERIFY(form.windowTitle().startsWith("Quellary"));

    // The other windows and the new project at start-up.
    QCOMPARE(form.TipOfDay->windowTitle(), QString("Tipp des Tages"));
    QCOMPARE(form.TipOfDay->tipText(), QString("Sie können eine Spalte oder Zeile verschieben, "
                                               "indem Sie sie einfach mit der Maus ziehen."));
    QCOMPARE(form.Form7->windowTitle(), QString("Assistent"));
    QCOMPARE(form.Form7->ComboBox1->itemText(6), QString("Eigenes Projekt"));
    QCOMPARE(form.Form7->ComboBox1->itemText(0), QString("Software-CD"));
    QCOMPARE(form.Form6->windowTitle(), QString("Optionen"));
    QCOMPARE(form.Form6->ComboBox1->currentText(), QString("Deutsch"));
    const Table& table = form.project().table();
    QCOMPARE(RowTexts(table, 0, 1),
             QStringList({"CD", "Dateiname", "Dateigröße", "Dateipfad", "Beschreibung"}));
    QCOMPARE(form.project().title(), QString("Neues Projekt"));
    QCOMPARE(form.StatusText(), QString("Neues Projekt"));
    QCOMPARE(form.Form2->RxPopupMenu2->findChild<QAction*>("InsertRow2")->text(),
             QString("Zeile einfügen"));

    // Read Music CD adds the colons to its two labels itself.
    QCOMPARE(form.ReadMusicCD->findChild<QLabel*>("Label5")->text(), QString("Status:"));
    QCOMPARE(form.ReadMusicCD->findChild<QLabel*>("Label1")->text(), QString("Benutzername:"));

    QString aboutCaption;
    user.then([&](QDialog& about) { aboutCaption = about.windowTitle(); });
    form.findChild<QAction*>("About1")->trigger();
    QCOMPARE(aboutCaption, QString("Über Quellary"));
}

// The texts Qt itself gives: the standard buttons of message boxes and the
// document window's system menu.
void TestTranslation::qtOwnTextsFollowTheLanguage()
{
    useShippedLanguageFile();
    ModalScript user;
    auto yesButton = [] {
        QMessageBox box;
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        return box.button(QMessageBox::Yes)->text().remove('&');
    };
    auto systemMenu = [&] {
        QStringList items;
        for (const QAction* action : m_form->findChild<QMdiSubWindow*>()->systemMenu()->actions())
            items << action->text().remove('&');
        return items;
    };

    start("Deutsch");
    QCOMPARE(yesButton(), QString("Ja"));
    QVERIFY2(systemMenu().contains("Schließen"), qPrintable(systemMenu().join('|')));
    m_form.reset();
    start("English");
    QCOMPARE(yesButton(), QString("Yes"));
    QVERIFY2(systemMenu().contains("Close"), qPrintable(systemMenu().join('|')));
}

// With the shipped file, no text that English shows is empty in German.
void TestTranslation::everyTextIsTranslated()
{
    useShippedLanguageFile();
    ModalScript user;
    const QMap<QString, QString> english = allTexts(start(QString()));
    QVERIFY(!m_form->texts().TranslationActive);
    m_form.reset();
    const QMap<QString, QString> german = allTexts(start("Deutsch"));
    QVERIFY(english.size() > 150);
    QCOMPARE(german.keys(), english.keys());
    int unchanged = 0;
    for (auto it = english.cbegin(); it != english.cend(); ++it) {
        if (it.value().isEmpty())
            continue;
        QVERIFY2(!german.value(it.key()).isEmpty(), qPrintable(it.key() + ": " + it.value()));
        if (german.value(it.key()) == it.value())
            ++unchanged;
    }
    // What stays is not translated or is the same in German: the product
    // name, the version line, "Homepage:", the address twice and "CD".
    QCOMPARE(unchanged, 6);
    QVERIFY(m_questions->asked.isEmpty());
}

// A section that translates only some texts shows the others in English:
// an interface of empty menus and hints could not be used.
void TestTranslation::sectionWithOnlyFile()
{
    writeLanguageFile("[Deutsch]\r\nFile=Datei\r\n");
    ModalScript user;
    TForm1& form = start("Deutsch");
    QVERIFY(form.texts().TranslationActive);
    QCOMPARE(form.findChild<QMenu*>("File1")->title(), QString("Datei"));
    QCOMPARE(form.findChild<QMenu*>("Edit1")->title(), QString("Edit"));
    QCOMPARE(form.findChild<QAction*>("Quit1")->text(), QString("Quit"));
    QCOMPARE(form.findChild<QToolButton*>("SpeedItem2")->toolTip(), QString("Open Project"));
    QCOMPARE(form.findChild<QLineEdit*>("Edit2")->text(), QString("QuickFind"));
    QCOMPARE(form.texts().MessageTexts.MsgQuitUnsaved,
             QString("Project unsaved, are you sure you want to quit?"));
    QCOMPARE(form.TipOfDay->windowTitle(), QString("Tip Of Day"));
    QVERIFY(form.TipOfDay->tipText().startsWith("You can"));
    QVERIFY(!form.Form7->ComboBox1->itemText(0).isEmpty());
    QVERIFY(!form.Form6->windowTitle().isEmpty());
    QCOMPARE(form.project().table().cell(1, 0), QString("CD"));
    QCOMPARE(form.project().title(), QString("New Project"));
    QCOMPARE(form.StatusText(), QString("New Project"));
    // The section is there: nothing to report.
    QVERIFY(m_questions->asked.isEmpty());
    form.findChild<QAction*>("MusicCDIndex1")->trigger();
    QCOMPARE(form.project().table().columnCount(), 7);
}

void TestTranslation::sectionNames_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("fileMenu");
    QTest::newRow("section name in another case")
        << QByteArray("[deutsch]\r\nFile=Datei\r\n") << "Deutsch"
        << "Datei";
    QTest::newRow("language in another case")
        << QByteArray("[Deutsch]\r\nFile=Datei\r\n") << "DEUTSCH"
        << "Datei";
    // Only exactly "English" means the built-in texts; "english" reads the
    // section of that name.
    QTest::newRow("english") << QByteArray("[English]\r\nFile=Akte\r\n") << "english"
                             << "Akte";
    QTest::newRow("no such section") << QByteArray("[Deutsch]\r\nFile=Datei\r\n") << "Dansk"
                                     << "File";
    QTest::newRow("no language file") << QByteArray() << "Deutsch"
                                      << "File";
}

void TestTranslation::sectionNames()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, language);
    QFETCH(QString, fileMenu);
    if (!file.isEmpty())
        writeLanguageFile(file);
    ModalScript user;
    TForm1& form = start(language);
    QCOMPARE(form.Language(), language);
    QCOMPARE(form.findChild<QMenu*>("File1")->title(), fileMenu);
    // Without a section for the language, the program says so once and
    // goes on in English.
    const bool found = fileMenu != "File";
    QCOMPARE(form.texts().TranslationActive, found);
    const QStringList told{
        QString("The language file has no section for %1; English texts are used.").arg(language)};
    QCOMPARE(m_questions->asked, found ? QStringList() : told);
    if (!found)
        QCOMPARE(form.texts().MessageTexts.MsgQuitUnsaved,
                 QString("Project unsaved, are you sure you want to quit?"));
}

// Every key the program asks the language file for, at start-up and while
// it runs, has a German text in the shipped file. The keys are gathered
// from the lookups themselves, and from the sources for run-time texts of
// commands not run here.
void TestTranslation::keysAskedForAreInTheLanguageFile()
{
    useShippedLanguageFile();
    ModalScript user;
    TForm1& form = start("Deutsch");
    TextLookup& texts = form.texts();
    QSet<QString> keys;
    texts.keyWatcher = [&](const QString& key) { keys.insert(key); };

    // Each window translates itself when it is made. (The table's pop-up
    // menu shares its keys with the menus.)
    form.Translate1Click();
    DocumentSettings settings;
    TTipOfDay tip(texts, settings, &form);
    ProgramSettings program;
    TForm7 wizard(texts, form.project(), program, {}, &form);
    TForm6 options(texts, form.project(), program, {}, &form);
    TForm5 about(texts, {}, &form);
    TForm3 readDisk(form.project(), texts, {}, &form);
    TReadMusicCD readMusicCd(form.project(), {}, &form);
    TForm4 find(form.project(), texts, &form);
    // Texts of the commands: new projects, the Wizard's custom build, and
    // Tip of the Day, which looks up its tips.
    for (const CommandRow& row : CommandTable())
        if (row.dropDownItem && QString(row.dropDownItem) != "CustomIndex2")
            form.findChild<QAction*>(row.dropDownItem)->trigger();
    user.then([&](QDialog&) {
        // Welcome, Type, Naming (each name its proposal), Custom finish.
        for (int i = 0; i < 4; ++i)
            form.Form7->RxSpeedButton1->click();
    });
    form.findChild<QAction*>("CustomIndex1")->trigger();
    form.findChild<QAction*>("TipOfDay1")->trigger();
    QVERIFY(keys.contains("Tip14"));
    QVERIFY(keys.contains("Wizard naming column"));
    QVERIFY(keys.contains("New Project2"));
    texts.keyWatcher = nullptr;

    // Run-time texts of other commands, where a key is written out in a lookup.
    const QRegularExpression lookup(
        R"re(LookupText\(\s*(?:QStringLiteral|QLatin1String|QString::fromLatin1|QString|u)?\s*\(?\s*"((?:[^"\\]|\\.)*)")re");
    QDirIterator sources(kSources, {"*.cpp", "*.h"}, QDir::Files, QDirIterator::Subdirectories);
    int fromSources = 0;
    while (sources.hasNext()) {
        QFile file(sources.next());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString code = QString::fromUtf8(file.readAll());
        for (const auto& match : lookup.globalMatch(code)) {
            // A key made up at run time ("Tip%1") was asked for above.
            if (match.captured(1).contains(u'%'))
                continue;
            keys.insert(match.captured(1));
            ++fromSources;
        }
    }
    QVERIFY(fromSources > 0);

    const auto shipped = ReadTextFile("quellary.lng");
    QVERIFY(shipped);
    QStringList missing;
    QStringList otherMark;
    for (const QString& key : std::as_const(keys)) {
        const auto text = ProfileReader::findText(*shipped, u"Deutsch", key);
        if (!text || text->isEmpty())
            missing << key;
        else if (const QString english = englishTextOf(key);
                 !english.isNull() && closingMark(*text) != closingMark(english))
            otherMark << key + " = " + *text;
    }
    missing.sort();
    otherMark.sort();
    QVERIFY2(missing.isEmpty(), qPrintable("no German text for: " + missing.join(" | ")));
    QVERIFY2(otherMark.isEmpty(),
             qPrintable("German text ends differently: " + otherMark.join(" | ")));
    QVERIFY2(keys.size() > 100, qPrintable(QString::number(keys.size())));
}

// Texts a first start in German shows at once: the document window's
// caption behind the Tip of the Day, Read Disk's column labels and the
// toolbar hints as they pop up.
void TestTranslation::germanStartupTitleColumnLabelsAndHints()
{
    useShippedLanguageFile();
    QStringList titlesDuringTip;
    ModalScript user({[&](QDialog& tip) {
        const auto* main = qobject_cast<TForm1*>(tip.parentWidget());
        QVERIFY(main);
        titlesDuringTip << main->Form2->shownCaption() << ShownTitle(*main);
    }});
    TForm1& form = start("Deutsch");
    QCOMPARE(user.shown, QStringList{"TipOfDay"});
    QCOMPARE(titlesDuringTip.value(0), QString("Neues Projekt"));
    for (const QString& title : titlesDuringTip + QStringList{form.windowTitle()})
        QVERIFY2(!title.contains("New Project"), qPrintable(title));

    QStringList readDiskLabels;
    for (const QLabel* label : form.Form3->findChildren<QLabel*>())
        readDiskLabels << label->text();
    QVERIFY2(!readDiskLabels.contains("Col:"), qPrintable(readDiskLabels.join('|')));
    QCOMPARE(readDiskLabels.count("Spalte:"), 5);

    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    auto* hovered = form.findChild<QToolButton*>("SpeedItem13");
    QHelpEvent hover(QEvent::ToolTip, QPoint(4, 4), hovered->mapToGlobal(QPoint(4, 4)));
    QApplication::sendEvent(hovered, &hover);
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), QString("Absteigend sortieren"));
    QToolTip::hideText();
}

QTEST_MAIN(TestTranslation)
#include "tst_translation.moc"
