/*
 * Checks how a file with one language name per line becomes a list, and where that file is looked
 * for by default. Each data row writes its bytes over the same file in a temporary folder and
 * compares the list read back. The other tests cover unreadable paths, the default path and the
 * list in the source tree.
 */
#include "core/settings/language_list.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class TestLanguageList : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

private slots:
    void readsOneNamePerLine_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("names");

        QTest::newRow("empty file") << QByteArray() << QStringList();
        QTest::newRow("one name, no line end") << QByteArray("English") << QStringList{"English"};
        QTest::newRow("CR LF, final line end adds nothing")
            << QByteArray("English\r\nDeutsch\r\n") << QStringList{"English", "Deutsch"};
        QTest::newRow("LF") << QByteArray("English\nDeutsch") << QStringList{"English", "Deutsch"};
        QTest::newRow("CR") << QByteArray("English\rDeutsch\r")
                            << QStringList{"English", "Deutsch"};
        QTest::newRow("empty line is an entry")
            << QByteArray("English\r\n\r\nDeutsch") << QStringList{"English", "", "Deutsch"};
        // The first LF ends "English" and the second ends an empty line, so there are two entries.
        QTest::newRow("empty last line is an entry")
            << QByteArray("English\n\n") << QStringList{"English", ""};
        QTest::newRow("a lone line end") << QByteArray("\r\n") << QStringList{""};
        // Only CR followed by LF counts as one line end; the other way round, each ends a line.
        QTest::newRow("LF then CR are two line ends")
            << QByteArray("English\n\rDeutsch") << QStringList{"English", "", "Deutsch"};
        // The first CR stands alone and the second pairs with the LF: two line ends, one empty
        // line between.
        QTest::newRow("CR CR LF") << QByteArray("English\r\r\nDeutsch")
                                  << QStringList{"English", "", "Deutsch"};
        QTest::newRow("blanks kept") << QByteArray(" English \r\n") << QStringList{" English "};
        // The literal is split because "a" is a hex digit and would be drawn into the escape. E7
        // before "a" is not valid UTF-8, so the byte is read as Windows-1252.
        QTest::newRow("Windows-1252") << QByteArray("Fran\xE7"
                                                    "ais\r\n")
                                      << QStringList{QString::fromUtf8("Français")};
        QTest::newRow("UTF-8") << QByteArray("Fran\xC3\xA7"
                                             "ais\r\n")
                               << QStringList{QString::fromUtf8("Français")};
        QTest::newRow("byte-order mark") << QByteArray("\xEF\xBB\xBF"
                                                       "English\r\n")
                                         << QStringList{"English"};
    }

    void readsOneNamePerLine()
    {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, names);

        const QString path = m_dir.filePath("language.ini");
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(file);
        // Closing flushes the buffered bytes; before that the reader could find an empty file.
        out.close();
        QCOMPARE(ReadLanguageList(path), names);
    }

    void missingOrUnreadableFileGivesEmptyList()
    {
        QCOMPARE(ReadLanguageList(m_dir.filePath("nothing.ini")), QStringList());
        // A folder exists but cannot be read as a file, and counts like a missing one.
        QCOMPARE(ReadLanguageList(m_dir.path()), QStringList());
    }

    void defaultPathIsInCurrentFolder()
    {
        const QString before = QDir::currentPath();
        QVERIFY(QDir::setCurrent(m_dir.path()));
        const QString path = DefaultLanguageListPath();
        // The old folder comes back before the comparison, because a failed QCOMPARE leaves the
        // function at once.
        QVERIFY(QDir::setCurrent(before));
        QCOMPARE(QDir::fromNativeSeparators(path), QDir(m_dir.path()).filePath("language.ini"));
    }

    void shippedListNamesEnglishFirst()
    {
        const QStringList names =
            ReadLanguageList(QDir::cleanPath(QUELLARY_TEST_DATA "/../../lang/language.ini"));
        QVERIFY(names.size() >= 2);
        QCOMPARE(names.first(), QString("English"));
        QVERIFY(names.contains("Deutsch"));
    }
};

QTEST_APPLESS_MAIN(TestLanguageList)
#include "tst_language_list.moc"
