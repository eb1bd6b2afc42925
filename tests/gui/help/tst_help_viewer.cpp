// The help viewer and popup topics on the help files shipped with the
// program: every context number has a real topic, links and Back/Forward
// work, and what is missing shows the viewer's own page.
#include "gui/app/command_table.h"
#include "gui/common/help_files.h"
#include "gui/help/help_contexts.h"
#include "gui/help/help_desk.h"
#include "gui/help/help_popup.h"
#include "gui/help/help_viewer.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>

namespace {

// Opens help by context number, page name and link, then reads the shown page back from the
// viewer's text browser or the popup. A single help desk serves all the tests, and its viewer is
// closed but kept between them. Other tests skip the viewer and search the HTML of the pages as
// plain text, for menu captions in the index and for link targets. The numbers below feed both the
// viewer tests and the popup test, so a new context has to be added here to be covered.
const int kContexts[] = {501, 502, 503, 504, 506, 507, 508, 509, 510, 511, 512, 513,
                         514, 515, 516, 518, 519, 520, 90,  100, 180, 220, 260};

// The bare file name of the page shown, without folder or anchor: a source ending in
// page.html#part gives page.html.
QString shownFile(const HelpViewer& viewer)
{
    return QFileInfo(viewer.browser()->source().toLocalFile()).fileName();
}

// Comes from the page's title element. The tests use it to tell a real page from the viewer's own
// not-found page.
QString shownTitle(const HelpViewer& viewer)
{
    return viewer.browser()->document()->metaInformation(QTextDocument::DocumentTitle);
}

// The centre of the first link to `target` in the viewer, in viewport pixels.
QPoint linkPosition(const HelpViewer& viewer, const QString& target)
{
    // Walks the laid-out document block by block and compares the href of each run of text, so
    // `target` must be written exactly as in the page.
    QTextBrowser* browser = viewer.browser();
    for (QTextBlock block = browser->document()->begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.charFormat().anchorHref() != target)
                continue;
            QTextCursor cursor(browser->document());
            // One character into the link, so that the point lies on its text and not at its left
            // edge.
            cursor.setPosition(fragment.position() + 1);
            // cursorRect() counts from the viewport's corner, as does a click sent to the
            // viewport. Nothing is scrolled here, so the link has to be in the visible part of the
            // page.
            return browser->cursorRect(cursor).center();
        }
    // No such link. Callers check for a negative x before they click.
    return QPoint(-1, -1);
}

} // namespace

class TestHelpViewer : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void everyContextHasARealTopic_data();
    void everyContextHasARealTopic();
    void everyPopupTopicShowsItsText();
    void contentsFollowLinksBackAndForward();
    void indexLinksOnlyToPagesThatExist();
    void missingTopicOrPageShowsNotFound();
    void everyMenuCommandIsInTheIndex_data();
    void everyMenuCommandIsInTheIndex();
    void everyLinkOfEveryPageResolves_data();
    void everyLinkOfEveryPageResolves();

private:
    // Shared by all the tests, so none of them may count on an empty page history.
    HelpDesk m_desk;
};

void TestHelpViewer::cleanup()
{
    // Closed so that a later visibility check can't pass on a window left open by the test before.
    m_desk.viewer().close();
}

void TestHelpViewer::everyContextHasARealTopic_data()
{
    QTest::addColumn<int>("context");
    // One row for each number, named after it, so a failure tells which context is at fault.
    for (int context : kContexts)
        QTest::newRow(qPrintable(QString::number(context))) << context;
}

void TestHelpViewer::everyContextHasARealTopic()
{
    QFETCH(int, context);
    HelpViewer& viewer = m_desk.viewer();
    m_desk.showTopic(context);
    QVERIFY(viewer.isVisible());
    // A topic is a page name, with an anchor after "#" if it is only part of a page. Empty means
    // that the number isn't listed.
    const QString topic = HelpTopicOf(context);
    QVERIFY2(!topic.isEmpty(), "contexts.ini does not list it");
    // The anchor is cut off because shownFile() gives none.
    QCOMPARE(shownFile(viewer), topic.section(QLatin1Char('#'), 0, 0));
    QVERIFY(shownTitle(viewer) != HelpTexts().notFoundTitle);
    const QString text = viewer.browser()->toPlainText();
    // A topic says what the thing does and how to use it, not a stub.
    QVERIFY2(text.size() > 150, qPrintable(text));
    for (const char* stub : {"TODO", "placeholder", "lorem", "to be written"})
        QVERIFY2(!text.contains(QLatin1String(stub), Qt::CaseInsensitive), stub);
}

void TestHelpViewer::everyPopupTopicShowsItsText()
{
    for (int context : kContexts) {
        // Leaves out 90, 100, 180, 220 and 260; the other 18 numbers are tried as popups.
        if (context < 500)
            continue;
        HelpPopup* popup = m_desk.showPopup(context, QPoint(100, 100));
        QVERIFY(popup->isVisible());
        QVERIFY2(!popup->text().contains(HelpTexts().notFoundTitle),
                 qPrintable(QString::number(context)));
        // The popup must wrap long text and not grow wider than 380 pixels.
        QVERIFY(popup->width() <= 380);
        popup->close();
    }
    // The popup of Cut explains Cut.
    HelpPopup* cut = m_desk.showPopup(507, QPoint(100, 100));
    QVERIFY(cut->text().contains(QLatin1String("<b>Cut</b>")));
    // Any key closes it.
    QTest::keyClick(cut, Qt::Key_Shift);
    QTRY_VERIFY(!cut->isVisible());
}

void TestHelpViewer::contentsFollowLinksBackAndForward()
{
    HelpViewer& viewer = m_desk.viewer();
    m_desk.showContents();
    // The link's position is worked out from the layout, so the window must be on screen at its
    // real size first.
    QVERIFY(QTest::qWaitForWindowExposed(&viewer));
    QCOMPARE(shownFile(viewer), QStringLiteral("contents.html"));
    // The buttons are found by object name; a renamed button must be renamed here too.
    auto* back = viewer.findChild<QPushButton*>(QStringLiteral("HelpBack"));
    auto* forward = viewer.findChild<QPushButton*>(QStringLiteral("HelpForward"));

    const QPoint link = linkPosition(viewer, QStringLiteral("read_music_cd.html"));
    QVERIFY(link.x() >= 0);
    QTest::mouseClick(viewer.browser()->viewport(), Qt::LeftButton, {}, link);
    QTRY_COMPARE(shownFile(viewer), QStringLiteral("read_music_cd.html"));
    // Text from the target page itself, so the page was really loaded and not merely named as the
    // source.
    QVERIFY(viewer.browser()->toPlainText().contains(QLatin1String("CddbHost")));

    QVERIFY(back->isEnabled());
    // Going to a new page drops whatever lay ahead in the history, so only Back is possible until
    // it has been used.
    QVERIFY(!forward->isEnabled());
    back->click();
    QCOMPARE(shownFile(viewer), QStringLiteral("contents.html"));
    QVERIFY(forward->isEnabled());
    forward->click();
    QCOMPARE(shownFile(viewer), QStringLiteral("read_music_cd.html"));

    viewer.findChild<QPushButton*>(QStringLiteral("HelpIndex"))->click();
    QCOMPARE(shownFile(viewer), QStringLiteral("keywords.html"));
    viewer.findChild<QPushButton*>(QStringLiteral("HelpContents"))->click();
    QCOMPARE(shownFile(viewer), QStringLiteral("contents.html"));
}

void TestHelpViewer::indexLinksOnlyToPagesThatExist()
{
    for (const QString& page : {kHelpContentsPage, kHelpIndexPage}) {
        HelpViewer& viewer = m_desk.viewer();
        viewer.showPage(page);
        int links = 0;
        for (QTextBlock block = viewer.browser()->document()->begin(); block.isValid();
             block = block.next())
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QString href = it.fragment().charFormat().anchorHref();
                if (href.isEmpty())
                    continue;
                // Counts runs of text with a link, so a link whose text changes format midway
                // counts more than once.
                ++links;
                // The anchor is cut off and the rest must be a help file. Web addresses get no
                // exception here, unlike in everyLinkOfEveryPageResolves().
                QVERIFY2(QFileInfo::exists(HelpFilePath(href.section(QLatin1Char('#'), 0, 0))),
                         qPrintable(page + ": " + href));
            }
        // Without this, a page that failed to load would pass, having no links to check.
        QVERIFY(links > 10);
    }
}

void TestHelpViewer::missingTopicOrPageShowsNotFound()
{
    HelpViewer& viewer = m_desk.viewer();
    m_desk.showTopic(12345); // no such context number
    QCOMPARE(shownTitle(viewer), HelpTexts().notFoundTitle);
    // The page names what was asked for, so the user can report it.
    QVERIFY(viewer.browser()->toPlainText().contains(QLatin1String("12345")));

    viewer.showPage(QStringLiteral("no_such_page.html"));
    QCOMPARE(shownTitle(viewer), HelpTexts().notFoundTitle);
    QVERIFY(viewer.browser()->toPlainText().contains(QLatin1String("no_such_page.html")));

    HelpPopup* popup = m_desk.showPopup(12345, QPoint(10, 10));
    QVERIFY(popup->text().contains(HelpTexts().notFoundTitle));
    popup->close();
    // The viewer's own page, not an error box.
    QVERIFY(!QApplication::activeModalWidget());
    // activeModalWidget() misses a message box that isn't modal, so the visible top-level windows
    // are searched as well.
    const QWidgetList windows = QApplication::topLevelWidgets();
    QVERIFY(std::none_of(windows.begin(), windows.end(), [](QWidget* w) {
        return qobject_cast<QMessageBox*>(w) && w->isVisible();
    }));
}

namespace {

// The page's HTML source, or an empty string if it can't be opened. The link test takes empty to
// mean missing.
QString pageText(const QString& page)
{
    QFile file(HelpFilePath(page));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

void TestHelpViewer::everyMenuCommandIsInTheIndex_data()
{
    // Each command of the menus by its caption, as the menus are built: a
    // command added later must come with its place in the index.
    QTest::addColumn<QString>("caption");
    for (const CommandRow& row : CommandTable())
        if (row.kind == CommandRow::Kind::Item && row.caption)
            QTest::newRow(row.menuItem) << QString::fromUtf8(row.caption);
}

void TestHelpViewer::everyMenuCommandIsInTheIndex()
{
    QFETCH(QString, caption);
    // Brings the caption to the form used in the index: "&Open..." would become "Open".
    caption.remove(QLatin1Char('&'));
    while (caption.endsWith(QLatin1Char('.')))
        caption.chop(1);
    // Static, so the index is read once and not again for every row.
    static const QString index = pageText(kHelpIndexPage);
    // Matches links whose only attribute is href and whose text has no tags inside; an index entry
    // written otherwise isn't found.
    static const QRegularExpression entry(QStringLiteral("<a href=\"[^\"]+\">([^<]+)</a>"));
    bool found = false;
    // The caption may be part of a longer entry, in upper or lower case. "&amp;" is turned back
    // into "&" first, as the captions come from the program and not from HTML.
    for (const auto& match : entry.globalMatch(index))
        found = found || match.captured(1)
                             .replace(QStringLiteral("&amp;"), QStringLiteral("&"))
                             .contains(caption, Qt::CaseInsensitive);
    QVERIFY2(found, qPrintable(caption));
}

void TestHelpViewer::everyLinkOfEveryPageResolves_data()
{
    QTest::addColumn<QString>("page");
    // The folder is listed at run time, so a new page in it is checked without a change here.
    // Subfolders are not searched.
    const QDir folder(QFileInfo(HelpFilePath(kHelpContentsPage)).absolutePath());
    for (const QString& page : folder.entryList({QStringLiteral("*.html")}, QDir::Files))
        QTest::newRow(qPrintable(page)) << page;
}

void TestHelpViewer::everyLinkOfEveryPageResolves()
{
    QFETCH(QString, page);
    static const QRegularExpression link(QStringLiteral("href=\"([^\"]*)\""));
    for (const auto& match : link.globalMatch(pageText(page))) {
        const QString href = match.captured(1);
        // Web and mail addresses lead outside the help files and are not followed.
        if (href.startsWith(QLatin1String("http")) || href.startsWith(QLatin1String("mailto:")))
            continue;
        // "page.html#part" splits into page.html and part. "#part" leaves the file empty, meaning
        // the page itself, and a link without "#" leaves the anchor empty.
        const QString file = href.section(QLatin1Char('#'), 0, 0);
        const QString anchor = href.section(QLatin1Char('#'), 1);
        const QString target = pageText(file.isEmpty() ? page : file);
        QVERIFY2(!target.isEmpty(), qPrintable(page + ": " + href));
        if (!anchor.isEmpty())
            QVERIFY2(target.contains(QStringLiteral("name=\"%1\"").arg(anchor)) ||
                         target.contains(QStringLiteral("id=\"%1\"").arg(anchor)),
                     qPrintable(page + ": " + href));
    }
}

QTEST_MAIN(TestHelpViewer)
#include "tst_help_viewer.moc"
