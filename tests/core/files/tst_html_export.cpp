/*
 * Checks the HTML that a table is exported to, byte for byte. Each test builds a small table,
 * exports it into a temporary folder and reads the file back. One test fixes the frame of the
 * whole file, while the content rows vary the text of a single cell to pin down escaping, line
 * breaks and the choice of which texts become links. The last test covers a file that cannot be
 * created.
 */
#include "common/table_text.h"
#include "core/app/user_error.h"
#include "core/document/table.h"
#include "core/files/html_export.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString kBackground = QStringLiteral("#B4B4B4");

// An unreadable file gives a marker text instead of an empty array, so a failed comparison shows
// that the file was not there rather than that it was empty.
QByteArray readFile(const QString& fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

} // namespace

class TestHtmlExport : public QObject
{
    Q_OBJECT

private slots:
    void init() { QVERIFY(m_dir.isValid()); }
    void wholeFile();
    void content_data();
    void content();
    void cannotCreate();

private:
    QByteArray exported(const Table& table);
    QTemporaryDir m_dir;
};

// Each call overwrites the same file, so the result has to be read back before the next export.
QByteArray TestHtmlExport::exported(const Table& table)
{
    const QString fileName = m_dir.filePath("export.htm");
    ExportHtmlFile(table, fileName, kBackground);
    return readFile(fileName);
}

void TestHtmlExport::wholeFile()
{
    // The name row in bold with the background colour, its empty corner
    // "<br>" between <B> and </B>; the numbering column coloured too.
    const Table table = TableOf({{"", "Artist", "Title"}, {"1", "Band", ""}});
    QCOMPARE(exported(table), QByteArray("<table border=1>\r\n"
                                         "<tr>\r\n"
                                         "<td nowrap BGCOLOR=\"#B4B4B4\"><B><br></B></td>\r\n"
                                         "<td nowrap BGCOLOR=\"#B4B4B4\"><B>Artist</B></td>\r\n"
                                         "<td nowrap BGCOLOR=\"#B4B4B4\"><B>Title</B></td>\r\n"
                                         "</tr>\r\n"
                                         "<tr>\r\n"
                                         "<td nowrap BGCOLOR=\"#B4B4B4\">1</td>\r\n"
                                         "<td nowrap>Band</td>\r\n"
                                         "<td nowrap><br></td>\r\n"
                                         "</tr>\r\n"
                                         "</table><p>\r\n"));
}

void TestHtmlExport::content_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("plain") << "Band" << QByteArray("Band");
    QTest::newRow("empty") << "" << QByteArray("<br>");
    QTest::newRow("ampersand") << "Rock & Roll" << QByteArray("Rock &amp; Roll");
    QTest::newRow("markup") << "<b>x</b>" << QByteArray("&lt;b&gt;x&lt;/b&gt;");
    QTest::newRow("quote") << "12\" single" << QByteArray("12&quot; single");
    // The <br> replaces the CR and the LF is kept as it is. That is also why a lone LF in the next
    // row adds no tag.
    QTest::newRow("CR LF: the LF follows the <br>")
        << "Side A\r\nSide B" << QByteArray("Side A<br>\nSide B");
    QTest::newRow("LF alone unchanged") << "a\nb" << QByteArray("a\nb");
    QTest::newRow("accented letter") << "Café" << QByteArray("Caf&#233;");
    // Each character is stored as two UTF-16 units, which must be joined before the number is
    // written: U+1D11E is 119070. Two separate references would name no valid character.
    QTest::newRow("beyond the BMP") << "𝄞 😀" << QByteArray("&#119070; &#128512;");
    // The whole cell text becomes both link target and link text, including the words before the
    // address.
    QTest::newRow("link with ://")
        << "see ftp://files/list"
        << QByteArray("<A HREF=\"see ftp://files/list\">see ftp://files/list</A>");
    QTest::newRow("mailto") << "mailto:me@example.org"
                            << QByteArray("<A HREF=\"mailto:me@example.org\">"
                                          "mailto:me@example.org</A>");
    // The text holds both "mailto:" and "://"; handling each mark in turn would nest one link
    // inside another.
    QTest::newRow("both marks, wrapped once")
        << "mailto:a http://b" << QByteArray("<A HREF=\"mailto:a http://b\">mailto:a http://b</A>");
    QTest::newRow("link target escaped")
        << "http://x/?a=1&b=\"2\""
        << QByteArray("<A HREF=\"http://x/?a=1&amp;b=&quot;2&quot;\">"
                      "http://x/?a=1&amp;b=&quot;2&quot;</A>");
    // A quote in the text cannot end the attribute and add one of its own.
    QTest::newRow("attribute cannot be broken out of")
        << "http://x\" onmouseover=\"alert(1)"
        << QByteArray("<A HREF=\"http://x&quot; onmouseover=&quot;alert(1)\">"
                      "http://x&quot; onmouseover=&quot;alert(1)</A>");
    // A line break shows as one in the text, but no markup goes into the
    // attribute.
    QTest::newRow("line break in a link")
        << "http://x/a\rb" << QByteArray("<A HREF=\"http://x/a&#13;b\">http://x/a<br>b</A>");
    QTest::newRow("colon without a link") << "3:45" << QByteArray("3:45");
    QTest::newRow("schemes in any case")
        << "MAILTO:x HTTPS://y"
        << QByteArray("<A HREF=\"MAILTO:x HTTPS://y\">MAILTO:x HTTPS://y</A>");
    QTest::newRow("file") << "file:///music/a.mp3"
                          << QByteArray("<A HREF=\"file:///music/a.mp3\">file:///music/a.mp3</A>");

    // Only addresses of schemes that are safe to follow become links.
    QTest::newRow("javascript") << "javascript://%0Aalert(document.title)"
                                << QByteArray("javascript://%0Aalert(document.title)");
    QTest::newRow("javascript target naming a web address")
        << "javascript:alert(1)//http://x" << QByteArray("javascript:alert(1)//http://x");
    // Browsers remove a TAB inside an address, so this would be followed as javascript:. The web
    // address later in the text does not make it a link.
    QTest::newRow("javascript with a TAB a browser drops")
        << "java\tscript:alert(1)//http://x" << QByteArray("java\tscript:alert(1)//http://x");
    // Browsers also strip leading blanks, so the target would be a data: address in spite of the
    // mailto: further on.
    QTest::newRow("leading blank before the scheme")
        << " data:text/html,x mailto:y" << QByteArray(" data:text/html,x mailto:y");
    QTest::newRow("vbscript") << "vbscript://x" << QByteArray("vbscript://x");
    QTest::newRow("scheme that only ends in http") << "xhttp://y" << QByteArray("xhttp://y");
    QTest::newRow("escaped all the same")
        << "data://<script>" << QByteArray("data://&lt;script&gt;");
}

void TestHtmlExport::content()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, content);
    // The text goes into the one cell that is neither in the name row nor in the numbering column.
    // It alone has a tag without BGCOLOR, so the search below cannot match another cell.
    const QByteArray file = exported(TableOf({{"", ""}, {"1", text}}));
    QVERIFY2(file.contains("\r\n<td nowrap>" + content + "</td>\r\n"), file.constData());
    // Plain ASCII throughout.
    QVERIFY(std::all_of(file.begin(), file.end(), [](char ch) { return uchar(ch) < 0x80; }));
}

void TestHtmlExport::cannotCreate()
{
    // The folder "missing" is not there, and the export must not create it, so opening the file
    // fails.
    const QString fileName = m_dir.filePath("missing/folder.htm");
    QString error;
    try {
        ExportHtmlFile(Table(), fileName, kBackground);
    } catch (const UserError& e) {
        error = e.text();
    }
    // If nothing is thrown, error is still empty and this comparison fails, so no separate check
    // for the exception is needed.
    QCOMPARE(error, "Cannot create file " + fileName);
}

QTEST_APPLESS_MAIN(TestHtmlExport)
#include "tst_html_export.moc"
