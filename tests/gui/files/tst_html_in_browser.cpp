// The HTML export opened in a real browser (headless Chromium): one table
// with the table's rows and cells, the texts as typed, links to the whole
// cell text, and the coloured name row and numbering column. The test
// leaves a screenshot, html_export_screenshot.png, in its working folder.

#include "common/table_text.h"
#include "core/document/table.h"
#include "core/files/html_export.h"

#include <QColor>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString kBackground = QStringLiteral("#B4B4B4");

Table catalogue()
{
    const QList<QStringList> rows{
        {"", "Artist", "Title", "Link", "Notes"},
        {"1", "Björk", "Homogenic", "http://example.org/?a=1&b=2", "Café \"live\" & more"},
        {"2", "坂本龍一", "戦場のメリークリスマス", "mailto:someone@example.org",
         "Side A\r\nSide B"},
        {"3", "Ζορμπάς", "<b>not bold</b>", "http://x\" onclick=\"alert(1)", ""},
        {"4", "", "Emoji 😀 𝄞", "see ftp://files/list", "1 < 2 > 0"},
    };
    return TableOf(rows);
}

// Reports the tables and cells the browser built, as base64 JSON in the body.
const char* const kReport = R"(<script>
const rows = [...document.querySelectorAll('table tr')].map(tr => [...tr.cells].map(td => ({
  text: td.textContent,
  links: td.querySelectorAll('a').length,
  href: td.querySelector('a') ? td.querySelector('a').getAttribute('href') : null,
  bold: td.querySelector('b') !== null,
  background: td.getAttribute('bgcolor'),
  attributes: td.attributes.length + (td.querySelector('a') ? td.querySelector('a').attributes.length : 0)
})));
const report = {tables: document.querySelectorAll('table').length, rows: rows};
document.body.textContent = btoa(unescape(encodeURIComponent(JSON.stringify(report))));
</script>)";

QByteArray runChromium(const QStringList& arguments, const QString& profile)
{
    QProcess process;
    // A sandbox needs privileges a test machine may not grant; the page is our own file.
    process.start(
        QStandardPaths::findExecutable("chromium"),
        QStringList{"--headless", "--no-sandbox", "--disable-gpu", "--user-data-dir=" + profile} +
            arguments);
    if (!process.waitForFinished(120'000))
        process.kill();
    return process.readAllStandardOutput();
}

} // namespace

class TestHtmlInBrowser : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void browserBuildsTheTable();
    void screenshotShowsTheColouredTable();

private:
    QTemporaryDir m_dir;
    QString m_export;
};

void TestHtmlInBrowser::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY2(!QStandardPaths::findExecutable("chromium").isEmpty(),
             "chromium is missing (scripts/install-deps installs it)");
    m_export = m_dir.filePath("export.htm");
    ExportHtmlFile(catalogue(), m_export, kBackground);
}

void TestHtmlInBrowser::browserBuildsTheTable()
{
    QFile exported(m_export);
    QVERIFY(exported.open(QIODevice::ReadOnly));
    const QString page = m_dir.filePath("report.htm");
    QFile report(page);
    QVERIFY(report.open(QIODevice::WriteOnly));
    report.write(exported.readAll() + kReport);
    report.close();

    const QByteArray dom = runChromium({"--dump-dom", QUrl::fromLocalFile(page).toString()},
                                       m_dir.filePath("profile-dom"));
    const auto body = QRegularExpression("<body>([A-Za-z0-9+/=]+)</body>").match(dom);
    QVERIFY2(body.hasMatch(), dom.constData());
    const QJsonObject result =
        QJsonDocument::fromJson(QByteArray::fromBase64(body.captured(1).toLatin1())).object();

    QCOMPARE(result["tables"].toInt(), 1);
    const Table table = catalogue();
    const QJsonArray rows = result["rows"].toArray();
    QCOMPARE(rows.size(), table.rowCount());
    for (int r = 0; r < table.rowCount(); ++r) {
        const QJsonArray cells = rows[r].toArray();
        QCOMPARE(cells.size(), table.columnCount());
        for (int c = 0; c < table.columnCount(); ++c) {
            const QJsonObject cell = cells[c].toObject();
            const QString text = table.cell(c, r);
            // The CR became a line break element; the LF stays as text.
            QCOMPARE(cell["text"].toString(), QString(text).remove(u'\r'));
            const bool link = text.contains("://") || text.contains("mailto:");
            QCOMPARE(cell["links"].toInt(), link ? 1 : 0);
            if (link)
                QCOMPARE(cell["href"].toString(), text);
            QCOMPARE(cell["bold"].toBool(), r == 0);
            QCOMPARE(cell["background"].toString(), r == 0 || c == 0 ? kBackground : QString());
            // nowrap, the colour where there is one, the link's HREF: no
            // text added an attribute of its own.
            QCOMPARE(cell["attributes"].toInt(), 1 + (r == 0 || c == 0) + (link ? 1 : 0));
        }
    }
}

void TestHtmlInBrowser::screenshotShowsTheColouredTable()
{
    const QString shot = QDir::current().filePath("html_export_screenshot.png");
    QFile::remove(shot);
    runChromium(
        {"--screenshot=" + shot, "--window-size=900,300", QUrl::fromLocalFile(m_export).toString()},
        m_dir.filePath("profile-shot"));
    const QImage image(shot);
    QVERIFY2(!image.isNull(), qPrintable(shot));
    int background = 0, dark = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            background += pixel == QColor(kBackground);
            dark += pixel.lightness() < 80;
        }
    // The name row and numbering column take a good share of the picture,
    // and there is text.
    QVERIFY2(background > 5000, qPrintable(QString::number(background)));
    QVERIFY2(dark > 500, qPrintable(QString::number(dark)));
}

QTEST_MAIN(TestHtmlInBrowser)
#include "tst_html_in_browser.moc"
