// The document title and the folder taken from a project file's name.
#include "core/files/document_title.h"

#include <QtTest>

class TestDocumentTitle : public QObject
{
    Q_OBJECT
private slots:
    void titleAndFolder_data();
    void titleAndFolder();
};

// The folder is everything up to and including the last slash, and the title is the rest without
// its last four characters. The extension itself is not looked at.
void TestDocumentTitle::titleAndFolder_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("folder");
    QTest::newRow("full path") << "/home/ann/Projects/Tapes.qlx"
                               << "Tapes"
                               << "/home/ann/Projects/";
    QTest::newRow("no separator") << "Music.qlx"
                                  << "Music"
                                  << "";
    // Ten characters less four leave "notes.", dot included.
    QTest::newRow("any extension loses four") << "/d/notes.text"
                                              << "notes."
                                              << "/d/";
    QTest::newRow("four characters") << "/d/.qlx"
                                     << ""
                                     << "/d/";
    // Two characters are fewer than the four to drop, so the title is empty and not "ab".
    QTest::newRow("shorter than four") << "/d/ab"
                                       << ""
                                       << "/d/";
    QTest::newRow("root") << "/x.qlx"
                          << "x"
                          << "/";
    // The C++ literal stands for a\b.qlx. The slash is the separator, so the backslash stays in
    // the title and does not end the folder.
    QTest::newRow("backslash is part of the name") << "/d/a\\b.qlx"
                                                   << "a\\b"
                                                   << "/d/";
    QTest::newRow("empty") << ""
                           << ""
                           << "";
}

void TestDocumentTitle::titleAndFolder()
{
    QFETCH(QString, fileName);
    QTEST(DocumentTitle(fileName), "title");
    QTEST(FolderOf(fileName), "folder");
}

QTEST_APPLESS_MAIN(TestDocumentTitle)
#include "tst_document_title.moc"
