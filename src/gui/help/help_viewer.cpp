/*
 * Shows help pages from local files in a window with four buttons above a text browser. The
 * contents and index buttons, context numbers and page paths all end in showPage(), which turns a
 * relative path into a file URL and makes it the browser's source. The browser then loads the page
 * through loadResource(), where a page made on the spot replaces a missing file. Back and forward
 * use the browser's own history, whose signals enable and disable those two buttons.
 */
#include "gui/help/help_viewer.h"

#include "core/settings/text_lookup.h"
#include "gui/common/help_files.h"
#include "gui/help/help_contexts.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTextDocument>
#include <QVBoxLayout>

namespace {

constexpr QSize kViewerSize(680, 540);

QPushButton* namedButton(const char* name, QWidget* parent)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    return button;
}

} // namespace

HelpTexts HelpTexts::From(const TextLookup& texts)
{
    // The English text is itself the lookup key, so `english` stays untouched while `looked` is
    // filled in.
    const HelpTexts english;
    HelpTexts looked;
    // A text missing from this list is never looked up and stays English.
    for (auto member :
         {&HelpTexts::title, &HelpTexts::contents, &HelpTexts::index, &HelpTexts::back,
          &HelpTexts::forward, &HelpTexts::notFoundTitle, &HelpTexts::notFoundText}) {
        const QString text = texts.LookupText(english.*member);
        // A language file without the key leaves the English text.
        if (!text.isEmpty())
            looked.*member = text;
    }
    return looked;
}

HelpBrowser::HelpBrowser(QWidget* parent) : QTextBrowser(parent)
{
    setObjectName(QStringLiteral("HelpBrowser"));
    // Links with a scheme such as http open in the system's browser instead of being loaded as
    // help pages.
    setOpenExternalLinks(true);
}

QVariant HelpBrowser::loadResource(int type, const QUrl& name)
{
    // Only HTML pages are checked; images and style sheets go to the base class even when their
    // file is missing. isFile() is also false for a folder.
    const bool missingPage = type == QTextDocument::HtmlResource && name.isLocalFile() &&
                             !QFileInfo(name.toLocalFile()).isFile();
    if (missingPage)
        return HelpNotFoundPage(m_texts, QFileInfo(name.toLocalFile()).fileName());
    return QTextBrowser::loadResource(type, name);
}

QString HelpNotFoundPage(const HelpTexts& texts, const QString& what)
{
    // All three texts are escaped, so a name such as "a<b" shows as written. The single arg() call
    // fills every place in one pass, so a "%1" inside a name is not replaced.
    const QString title = texts.notFoundTitle.toHtmlEscaped();
    return QStringLiteral("<html><head><title>%1</title></head><body>"
                          "<h2>%1</h2><p>%2</p><p><tt>%3</tt></p></body></html>")
        .arg(title, texts.notFoundText.toHtmlEscaped(), what.toHtmlEscaped());
}

// The browser and buttons start without a parent; their layouts hand them to `page`, which the
// window owns as its central widget.
HelpViewer::HelpViewer(QWidget* parent)
    : QMainWindow(parent, Qt::Window), m_browser(new HelpBrowser),
      m_contents(namedButton("HelpContents", nullptr)), m_index(namedButton("HelpIndex", nullptr)),
      m_back(namedButton("HelpBack", nullptr)), m_forward(namedButton("HelpForward", nullptr))
{
    setObjectName(QStringLiteral("HelpViewer"));
    resize(kViewerSize);
    // An open viewer does not keep the program running once its main
    // window has closed.
    setAttribute(Qt::WA_QuitOnClose, false);

    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {m_contents, m_index, m_back, m_forward})
        buttons->addWidget(button);
    buttons->addStretch();
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(buttons);
    layout->addWidget(m_browser);
    setCentralWidget(page);

    m_back->setEnabled(false);
    m_forward->setEnabled(false);
    connect(m_contents, &QPushButton::clicked, this, &HelpViewer::showContents);
    connect(m_index, &QPushButton::clicked, this, &HelpViewer::showIndex);
    connect(m_back, &QPushButton::clicked, m_browser, &QTextBrowser::backward);
    connect(m_forward, &QPushButton::clicked, m_browser, &QTextBrowser::forward);
    connect(m_browser, &QTextBrowser::backwardAvailable, m_back, &QPushButton::setEnabled);
    connect(m_browser, &QTextBrowser::forwardAvailable, m_forward, &QPushButton::setEnabled);
    setTexts(HelpTexts());
}

void HelpViewer::setTexts(const HelpTexts& texts)
{
    setWindowTitle(texts.title);
    m_contents->setText(texts.contents);
    m_index->setText(texts.index);
    m_back->setText(texts.back);
    m_forward->setText(texts.forward);
    m_browser->setTexts(texts);
}

void HelpViewer::showContents()
{
    showPage(kHelpContentsPage);
}

void HelpViewer::showIndex()
{
    showPage(kHelpIndexPage);
}

void HelpViewer::showTopic(int context)
{
    const QString topic = HelpTopicOf(context);
    if (topic.isEmpty()) {
        // No file of that name exists, so the browser shows the "not found" page.
        showPage(QStringLiteral("context %1").arg(context));
        return;
    }
    showPage(topic);
}

void HelpViewer::showPage(const QString& relative)
{
    // The anchor is split off first, because fromLocalFile() would take "#" as part of the file
    // name. "a.htm#top" gives hash 5, the file "a.htm" and the fragment "top"; without "#",
    // left(-1) returns the whole string.
    const qsizetype hash = relative.indexOf(QLatin1Char('#'));
    QUrl url = QUrl::fromLocalFile(HelpFilePath(relative.left(hash)));
    if (hash >= 0)
        url.setFragment(relative.mid(hash + 1));
    m_browser->setSource(url);
}
