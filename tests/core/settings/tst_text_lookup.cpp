/*
 * Checks how texts are looked up in a language file with one section per language and the English
 * text as key. ProfileReader finds a key within a section and tells a missing key from an empty
 * text. TextLookup builds on such files and gives the English key back when translation is off or
 * nothing is found. The tests share one TextLookup and one file path, which init() resets. They
 * write the file, switch translation on with BeginTranslation() and then look texts up.
 */
#include "core/settings/profile_reader.h"
#include "core/settings/text_lookup.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

void writeFile(const QString& path, const QByteArray& bytes)
{
    // The file is closed, and its bytes flushed, when this object goes at the end of the function,
    // so a reader called next sees the full content.
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

QString repeated(const QString& piece, int count)
{
    return piece.repeated(count);
}

} // namespace

class TestTextLookup : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    TextLookup m_texts;
    QString languageFile() const { return m_dir.filePath("quellary.lng"); }

private slots:
    void init()
    {
        QVERIFY(m_dir.isValid());
        // The result is ignored, because before the first test there is no file to remove.
        QFile::remove(languageFile());
        // m_texts outlives the single test. BeginTranslation() leaves this flag on and
        // TranslateMessageTexts() leaves translated messages behind, so both are put back here.
        m_texts.TranslationActive = false;
        m_texts.SetLanguageFilePath(languageFile());
        m_texts.SetLanguageSection("Deutsch");
        m_texts.SetEnglishMessageTexts();
    }

    void profileRules_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("found");
        QTest::addColumn<QString>("text");

        // All rows search the section "Deutsch". Where found is false, the text is not compared
        // and stays empty.
        const auto row = [](const char* name, const QByteArray& file, const QString& key,
                            bool found, const QString& text) {
            QTest::newRow(name) << file << QString("Deutsch") << key << found << text;
        };
        row("plain", "[Deutsch]\r\nFile=Datei\r\n", "File", true, "Datei");
        row("section case ignored", "[DEUTSCH]\r\nFile=Datei\r\n", "File", true, "Datei");
        row("key case ignored", "[Deutsch]\r\nFILE=Datei\r\n", "file", true, "Datei");
        row("blanks around key and text", "[Deutsch]\r\n \t File \t=  Datei \t\r\n", "File", true,
            "Datei");
        // Blanks are dropped before the bracket and inside it.
        row("blanks around section line", "  [ Deutsch ]  \r\nFile=Datei\r\n", "File", true,
            "Datei");
        // The section name ends at the closing bracket; what follows on the line does not count.
        row("section line with trailing words", "[Deutsch] ; German\r\nFile=Datei\r\n", "File",
            true, "Datei");
        // Blanks are trimmed outside the quotes only. Quoting is thus the way to keep blanks at
        // the ends of a text.
        row("double quotes stripped", "[Deutsch]\r\nFile=\"  Datei  \"\r\n", "File", true,
            "  Datei  ");
        row("single quotes stripped", "[Deutsch]\r\nFile='Datei'\r\n", "File", true, "Datei");
        // The outer pair goes and the inner one stays: ""Datei"" becomes "Datei" with its quotes.
        row("only one pair stripped", "[Deutsch]\r\nFile=\"\"Datei\"\"\r\n", "File", true,
            "\"Datei\"");
        row("opening quote only kept", "[Deutsch]\r\nFile=\"Datei\r\n", "File", true, "\"Datei");
        row("closing quote only kept", "[Deutsch]\r\nFile=Datei'\r\n", "File", true, "Datei'");
        // Quotes are stripped only if the first and the last are of the same kind.
        row("mixed quotes kept", "[Deutsch]\r\nFile=\"Datei'\r\n", "File", true, "\"Datei'");
        // One character cannot be both the opening and the closing quote, so it is kept, while two
        // of them in the next row leave an empty text.
        row("lone quote kept", "[Deutsch]\r\nFile=\"\r\n", "File", true, "\"");
        row("two quotes give empty", "[Deutsch]\r\nFile=\"\"\r\n", "File", true, "");
        row("inner quotes kept", "[Deutsch]\r\nFile=Die \"Datei\" hier\r\n", "File", true,
            "Die \"Datei\" hier");
        // An empty text counts as found; only a key that is not there gives found = false.
        row("empty text", "[Deutsch]\r\nFile=\r\n", "File", true, "");
        row("equals sign in text kept", "[Deutsch]\r\na=b=c\r\n", "a", true, "b=c");
        // The line splits at its first equals sign, so "a=b=c" has the key "a" and no search for
        // "a=b" can meet it.
        row("key ends at first equals sign", "[Deutsch]\r\na=b=c\r\n", "a=b", false, "");
        row("first matching key wins", "[Deutsch]\r\nfile=Erste\r\nFILE=Zweite\r\n", "File", true,
            "Erste");
        row("first matching section wins",
            "[Deutsch]\r\nFile=Erste\r\n[deutsch]\r\nFile=Zweite\r\n", "File", true, "Erste");
        // The search ends with the first section of that name, even if the key is not in it.
        row("later section of same name not searched",
            "[Deutsch]\r\nEdit=Bearbeiten\r\n[Deutsch]\r\nFile=Datei\r\n", "File", false, "");
        row("key of another section", "[English]\r\nFile=File\r\n[Deutsch]\r\nEdit=B\r\n", "File",
            false, "");
        // Lines above the first section line belong to no section and cannot be found.
        row("key before any section", "File=Datei\r\n[Deutsch]\r\n", "File", false, "");
        row("section name must match whole", "[Deutsch2]\r\nFile=Datei\r\n", "File", false, "");
        row("comment line skipped", "[Deutsch]\r\n;File=Kommentar\r\nFile=Datei\r\n", "File", true,
            "Datei");
        row("indented comment skipped", "[Deutsch]\r\n  ;File=Kommentar\r\n", "File", false, "");
        row("line without equals skipped", "[Deutsch]\r\nFile\r\nFile=Datei\r\n", "File", true,
            "Datei");
        // The last line has no line end here and still counts.
        row("blank lines skipped", "\r\n[Deutsch]\r\n\r\n   \r\nFile=Datei", "File", true, "Datei");
        row("lines end at LF", "[Deutsch]\nEdit=B\nFile=Datei\n", "File", true, "Datei");
        row("lines end at CR", "[Deutsch]\rEdit=B\rFile=Datei\r", "File", true, "Datei");
        // LF CR and CR CR each leave an empty line between the entries, which is skipped like
        // other blank lines.
        row("mixed line ends", "[Deutsch]\n\rEdit=B\r\rFile=Datei\r\n", "File", true, "Datei");
        // In Windows-1252, 80 is the euro sign and C4 is Ä. The bytes are not valid UTF-8, which
        // is how the two encodings are told apart.
        row("Windows-1252 file", "[Deutsch]\r\nEdit=\x80 \xC4ndern\r\n", "Edit", true,
            QString::fromUtf8("€ Ändern"));
        row("UTF-8 file", "[Deutsch]\r\nEdit=\xE2\x82\xAC \xC3\x84ndern\r\n", "Edit", true,
            QString::fromUtf8("€ Ändern"));
        // If the mark were kept, the first line would not begin with a bracket and the section
        // would be missed.
        row("byte-order mark ignored", "\xEF\xBB\xBF[Deutsch]\r\nFile=Datei\r\n", "File", true,
            "Datei");
        row("empty file", "", "File", false, "");

        const QString longText = repeated("x", 1500);
        // Of 1500 characters the first 1023 come back; the next row shows that exactly 1023 pass
        // uncut.
        row("text cut to 1023", "[Deutsch]\r\nLong=" + longText.toUtf8() + "\r\n", "Long", true,
            longText.left(1023));
        row("1023 characters kept", "[Deutsch]\r\nLong=" + longText.left(1023).toUtf8(), "Long",
            true, longText.left(1023));
        // With its quotes the raw text has 1025 characters. Cutting first would lose the closing
        // quote, and the opening one would then stay in the text.
        row("quoted text cut after stripping",
            "[Deutsch]\r\nLong=\"" + longText.left(1023).toUtf8() + "\"", "Long", true,
            longText.left(1023));
        // Each face is one character but two UTF-16 units in a QString, so 1023 characters are 2 *
        // 1023 = 2046 units. A cut after 1023 units would split a face in half.
        const QString faces = repeated(QString::fromUtf8("😀"), 1100);
        row("cut counts characters", "[Deutsch]\r\nLong=" + faces.toUtf8(), "Long", true,
            faces.left(2 * 1023));
    }

    void profileRules()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(bool, found);
        QFETCH(QString, text);

        writeFile(languageFile(), file);
        const auto result = ProfileReader::readText(languageFile(), section, key);
        QCOMPARE(result.has_value(), found);
        // Without a result there is nothing to dereference, so the text is compared only for a
        // found key.
        if (found)
            QCOMPARE(*result, text);
    }

    void sectionAndKeyFromUtf8File()
    {
        // The file spells the section "Français" and the search asks for "FRANÇAIS", so ignoring
        // case has to work beyond ASCII. The literals are split because "a" and "d" are hex digits
        // and would run into the escapes before them.
        writeFile(languageFile(), "[Fran\xC3\xA7"
                                  "ais]\r\n\xC3\x89"
                                  "dition=Modifier\r\n");
        QCOMPARE(ProfileReader::readText(languageFile(), QString::fromUtf8("FRANÇAIS"),
                                         QString::fromUtf8("Édition")),
                 QString("Modifier"));
    }

    void lookupWithoutTranslationGivesKey()
    {
        // The file does hold a translation, yet the key comes back, because init() left
        // translation off.
        writeFile(languageFile(), "[Deutsch]\r\nFile=Datei\r\n");
        QCOMPARE(m_texts.LookupText("File"), QString("File"));
        QCOMPARE(m_texts.LookupText("Not in the file"), QString("Not in the file"));
    }

    void lookupWithTranslation_data()
    {
        QTest::addColumn<bool>("fileExists");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("text");

        QTest::newRow("found") << true << "Deutsch"
                               << "File"
                               << "Datei";
        QTest::newRow("section in other case") << true << "deutsch"
                                               << "FILE"
                                               << "Datei";
        // Without a translation the English key shows, never an empty text.
        QTest::newRow("missing key") << true << "Deutsch"
                                     << "Edit"
                                     << "Edit";
        QTest::newRow("missing section") << true << "Français"
                                         << "File"
                                         << "File";
        QTest::newRow("missing file") << false << "Deutsch"
                                      << "File"
                                      << "File";
    }

    void lookupWithTranslation()
    {
        QFETCH(bool, fileExists);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, text);

        // "Edit" stands only in the English section, so the "missing key" row must not find it
        // under "Deutsch".
        if (fileExists)
            writeFile(languageFile(), "[English]\r\nEdit=Edit\r\n[Deutsch]\r\nFile=Datei\r\n");
        m_texts.BeginTranslation(section);
        // Translation counts as active even when the section or the whole file is missing; the
        // lookup then falls back to the key each time.
        QVERIFY(m_texts.TranslationActive);
        QCOMPARE(m_texts.LookupText(key), text);
    }

    void lookupReadsFileAnewEachTime()
    {
        // Called while there is no file yet, so what it finds at this moment must not decide later
        // lookups.
        m_texts.BeginTranslation("Deutsch");
        writeFile(languageFile(), "[Deutsch]\r\nFile=Datei\r\n");
        QCOMPARE(m_texts.LookupText("File"), QString("Datei"));
        writeFile(languageFile(), "[Deutsch]\r\nFile=Akte\r\n");
        QCOMPARE(m_texts.LookupText("File"), QString("Akte"));
        // Losing the file while translation is on brings the English text back, not the last
        // translation read.
        QVERIFY(QFile::remove(languageFile()));
        QCOMPARE(m_texts.LookupText("File"), QString("File"));
    }

    void lookupOfUnreadablePathGivesEnglish()
    {
        // The path of a folder exists but cannot be read as a file, so it acts like a missing
        // language file.
        m_texts.SetLanguageFilePath(m_dir.path());
        m_texts.BeginTranslation("Deutsch");
        QCOMPARE(m_texts.LookupText("File"), QString("File"));
        QVERIFY(!m_texts.HasLanguageSection("Deutsch"));
    }

    void languageSectionIsFound_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("found");
        QTest::newRow("present") << QByteArray("[Deutsch]\r\nFile=Datei\r\n") << "Deutsch" << true;
        QTest::newRow("other case, blanks") << QByteArray("[ deutsch ]\r\n") << "Deutsch" << true;
        // A section line alone is enough; the section needs no keys.
        QTest::newRow("empty section") << QByteArray("[Deutsch]\r\n") << "Deutsch" << true;
        QTest::newRow("other language") << QByteArray("[Deutsch]\r\n") << "Klingon" << false;
        // The name stands at the start of a line but as a key, so it does not count as a section.
        QTest::newRow("only as a key")
            << QByteArray("[Deutsch]\r\nKlingon=x\r\n") << "Klingon" << false;
        QTest::newRow("empty file") << QByteArray() << "Deutsch" << false;
    }

    void languageSectionIsFound()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, language);
        writeFile(languageFile(), file);
        // QTEST compares with the "found" column of the current row, which is why that column is
        // not fetched above.
        QTEST(m_texts.HasLanguageSection(language), "found");
    }

    void messageTextsEnglishByDefault()
    {
        // init() has filled the texts already. They are emptied first, so that the checks show
        // what the next call sets.
        m_texts.MessageTexts = MessageTextSet{};
        m_texts.SetEnglishMessageTexts();
        QCOMPARE(m_texts.MessageTexts.MsgTextNotFound, QString("Text Not Found!"));
        QCOMPARE(m_texts.MessageTexts.MsgQuitUnsaved,
                 QString("Project unsaved, are you sure you want to quit?"));
        QCOMPARE(m_texts.MessageTexts.MsgDiscardUnsaved, QString("Project unsaved, are you sure?"));
        QCOMPARE(m_texts.MessageTexts.MsgBrowserError, QString("Error open web browser!"));
        QCOMPARE(m_texts.MessageTexts.MsgPleaseWait, QString("Please wait..."));
        QCOMPARE(m_texts.MessageTexts.MsgFinished, QString("Finished"));
    }

    void messageTextsTranslated()
    {
        // The first words of two messages are the same, so only a match of the whole key keeps
        // them apart. The longer one starts in lower case here and must still be found.
        writeFile(languageFile(), "[Deutsch]\r\n"
                                  "Text Not Found!=Text nicht gefunden!\r\n"
                                  "project unsaved, are you sure you want to quit?=Beenden?\r\n"
                                  "Project unsaved, are you sure?=Verwerfen?\r\n"
                                  "Error open web browser!=Browserfehler!\r\n"
                                  "Please wait...=\"Bitte warten...\"\r\n");
        m_texts.BeginTranslation("Deutsch");
        // Looks up each message by its English text, so translation has to be on by now.
        m_texts.TranslateMessageTexts();
        QCOMPARE(m_texts.MessageTexts.MsgTextNotFound, QString("Text nicht gefunden!"));
        QCOMPARE(m_texts.MessageTexts.MsgQuitUnsaved, QString("Beenden?"));
        QCOMPARE(m_texts.MessageTexts.MsgDiscardUnsaved, QString("Verwerfen?"));
        QCOMPARE(m_texts.MessageTexts.MsgBrowserError, QString("Browserfehler!"));
        QCOMPARE(m_texts.MessageTexts.MsgPleaseWait, QString("Bitte warten..."));
        QCOMPARE(m_texts.MessageTexts.MsgFinished, QString("Finished")); // missing key: English
    }

    void startupPathIsInCurrentFolder()
    {
        const QString before = QDir::currentPath();
        QVERIFY(QDir::setCurrent(m_dir.path()));
        const QString path = TextLookup::StartupLanguageFilePath();
        // Restored before the comparison, since a failed check returns at once and would leave
        // later tests in the temporary folder.
        QVERIFY(QDir::setCurrent(before));
        QCOMPARE(QDir::fromNativeSeparators(path), QDir(m_dir.path()).filePath("quellary.lng"));
    }

    // The language file shipped with the program serves every text it must.
    void shippedLanguageFile()
    {
        const QString shipped = QDir::cleanPath(QUELLARY_TEST_DATA "/../../lang/quellary.lng");
        QVERIFY(QFile::exists(shipped));
        // From here the lookups read the file in the source tree. init() removes only the
        // temporary file and sets the path back to it before the next test.
        m_texts.SetLanguageFilePath(shipped);
        m_texts.BeginTranslation("Deutsch");
        m_texts.TranslateMessageTexts();
        const MessageTextSet english = TextLookup::EnglishMessageTexts();
        QVERIFY(!m_texts.MessageTexts.MsgTextNotFound.isEmpty());
        // Just this message has to differ from the English one, as proof that the section was
        // found and used. The others need only be non-empty, since a key without a translation
        // shows in English.
        QVERIFY(m_texts.MessageTexts.MsgTextNotFound != english.MsgTextNotFound);
        for (const QString& text :
             {m_texts.MessageTexts.MsgQuitUnsaved, m_texts.MessageTexts.MsgDiscardUnsaved,
              m_texts.MessageTexts.MsgBrowserError, m_texts.MessageTexts.MsgPleaseWait,
              m_texts.MessageTexts.MsgFinished})
            QVERIFY(!text.isEmpty());
        // New projects, the table's pop-up menu and the main menu.
        const QStringList keys = {"New Project",
                                  "New Project2",
                                  "File",
                                  "Software CD",
                                  "Music CD",
                                  "Zip Disk",
                                  "Other Disks",
                                  "Video Tapes",
                                  "Cassette Tapes",
                                  "Custom Projects",
                                  "Open Project",
                                  "Save Project",
                                  "Save Project As",
                                  "Import Project From",
                                  "Excel Files",
                                  "Export Project To",
                                  "Text Files",
                                  "HTML Files",
                                  "Project Wizard",
                                  "Print Options",
                                  "Print Project",
                                  "Print Preview",
                                  "Printer Setup",
                                  "Recent Files",
                                  "Quit",
                                  "Edit",
                                  "Cut",
                                  "Copy",
                                  "Paste",
                                  "Font",
                                  "Select Multiple Cells",
                                  "Rename Column",
                                  "Find",
                                  "Find Next",
                                  "Sort Ascending",
                                  "Sort Descending",
                                  "Insert",
                                  "Insert Row",
                                  "Insert Column",
                                  "Delete Row",
                                  "Delete Column",
                                  "Tools",
                                  "Read Disk",
                                  "Read Music CD",
                                  "Set Options",
                                  "Help",
                                  "Help Topics",
                                  "Tip Of Day",
                                  "What Is",
                                  "Visit Homepage",
                                  "About"};
        // The key is printed on failure, as the loop would not otherwise tell which one it was.
        for (const QString& key : keys)
            QVERIFY2(!m_texts.LookupText(key).isEmpty(), qPrintable(key));
    }
};

// No application object is created; the file and folder classes used here work without one.
QTEST_APPLESS_MAIN(TestTextLookup)
#include "tst_text_lookup.moc"
