#pragma once

#include <QMainWindow>
#include <QString>
#include <QTextBrowser>

class QPushButton;
class TextLookup;

// The help viewer's own texts, looked up once when the program starts.
struct HelpTexts
{
    QString title = QStringLiteral("Quellary Help");
    QString contents = QStringLiteral("Contents");
    // Not "Index", "Back": those keys name a column and the Wizard's button.
    QString index = QStringLiteral("Keyword Index");
    QString back = QStringLiteral("Previous Page");
    QString forward = QStringLiteral("Next Page");
    QString notFoundTitle = QStringLiteral("Help topic not found");
    QString notFoundText = QStringLiteral("The help has no page for this topic:");

    static HelpTexts From(const TextLookup& texts);
};

// The viewer's own page for a page or topic that is not there; `what` names it.
QString HelpNotFoundPage(const HelpTexts& texts, const QString& what);

// The help's browser: pages are files of the help folder. A page that is
// not there shows the viewer's own "not found" page instead.
class HelpBrowser : public QTextBrowser
{
    Q_OBJECT
public:
    explicit HelpBrowser(QWidget* parent = nullptr);
    void setTexts(const HelpTexts& texts) { m_texts = texts; }
    QVariant loadResource(int type, const QUrl& name) override;

private:
    HelpTexts m_texts;
};

// The help viewer window: the contents page, the index, topics by context
// number, Back and Forward through the pages seen, links between topics. A
// main window of its own, so that assistive technology announces it as a
// window with its title.
class HelpViewer : public QMainWindow
{
    Q_OBJECT
public:
    explicit HelpViewer(QWidget* parent = nullptr);

    void setTexts(const HelpTexts& texts);
    void showContents();
    void showIndex();
    // The topic of a context number; the "not found" page for a number the
    // help does not map.
    void showTopic(int context);
    // A page by its path inside the help folder, with an optional "#anchor".
    void showPage(const QString& relative);

    HelpBrowser* browser() const { return m_browser; }

private:
    HelpBrowser* m_browser;
    QPushButton* m_contents;
    QPushButton* m_index;
    QPushButton* m_back;
    QPushButton* m_forward;
};
