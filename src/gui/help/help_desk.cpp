/*
 * Routes requests for help to one viewer window or to short-lived popups. The show methods load a
 * page into the viewer, which is made on demand, and then let present() choose its owner, place it
 * and raise it. A popup reads its page file directly, and a link chosen in it comes back through
 * showPage. The functions in Help find the desk for a window by climbing its parents, and make one
 * where none exists.
 */
#include "gui/help/help_desk.h"

#include "gui/common/help_files.h"
#include "gui/common/window_placement.h"
#include "gui/help/help_contexts.h"
#include "gui/help/help_popup.h"

#include <QApplication>
#include <QFile>
#include <QScreen>
#include <QShortcut>
#include <QWindow>

HelpDesk::HelpDesk(QObject* owner) : QObject(owner)
{
    setObjectName(QStringLiteral("HelpDesk"));
}

HelpDesk::~HelpDesk()
{
    // The viewer is never a child of the desk, so it must be deleted here. The pointer is null if
    // the viewer has already gone, and deleting null does nothing.
    delete m_viewer.data();
}

void HelpDesk::setTexts(const HelpTexts& texts)
{
    // Kept as well as passed on, because a viewer made later takes its texts from here.
    m_texts = texts;
    if (m_viewer)
        m_viewer->setTexts(texts);
}

HelpViewer& HelpDesk::viewer()
{
    // Also true again after the viewer was destroyed, for example together with a modal window
    // that was its parent.
    if (!m_viewer) {
        m_viewer = new HelpViewer;
        m_viewer->setTexts(m_texts);
    }
    return *m_viewer;
}

void HelpDesk::showContents(QWidget* asker)
{
    viewer().showContents();
    present(asker);
}

void HelpDesk::showIndex(QWidget* asker)
{
    viewer().showIndex();
    present(asker);
}

void HelpDesk::showTopic(int context, QWidget* asker)
{
    viewer().showTopic(context);
    present(asker);
}

void HelpDesk::showPage(const QString& page, QWidget* asker)
{
    viewer().showPage(page);
    present(asker);
}

// The viewer opens above the window that asked for it: a window that stays
// on top would hide it otherwise. A modal window blocks every window that is
// not its own, so while one is up the viewer belongs to it.
void HelpDesk::present(QWidget* asker)
{
    HelpViewer& shown = viewer();
    QWidget* over = asker ? asker->window() : QApplication::activeWindow();
    // When the viewer itself is the asker, it cannot be placed above itself.
    if (over == &shown)
        over = nullptr;
    QWidget* modal = QApplication::activeModalWidget();
    const bool onTop = over && over->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
    // Read before the calls below, since changing the parent or the flags hides the window. A
    // viewer that was open keeps the place the user gave it.
    const bool wasVisible = shown.isVisible();
    if (shown.parentWidget() != modal)
        shown.setParent(modal, Qt::Window);
    if (shown.windowFlags().testFlag(Qt::WindowStaysOnTopHint) != onTop)
        shown.setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    // Without a native window windowHandle() could be null, and it is dereferenced below.
    shown.winId(); // the window exists from here on
    // Under a modal window the parent set above already ties the viewer to it, so no transient
    // parent is needed.
    QWindow* transientFor = over && !modal ? over->windowHandle() : nullptr;
    if (!modal && shown.windowHandle()->transientParent() != transientFor) {
        // The window system reads whose window it is when it is shown.
        shown.hide();
        shown.windowHandle()->setTransientParent(transientFor);
    }
    if (!wasVisible) {
        const QWidget* anchor = over ? over : QApplication::activeWindow();
        const QScreen* screen = anchor ? anchor->screen() : QGuiApplication::primaryScreen();
        if (screen)
            shown.setGeometry(PlaceBeside(anchor ? anchor->frameGeometry() : QRect(), shown.size(),
                                          screen->availableGeometry()));
    }
    shown.show();
    shown.raise();
    shown.activateWindow();
}

QString HelpDesk::popupText(int context) const
{
    const QString topic = HelpTopicOf(context);
    // The anchor is no part of the file name: "read_disk.html#masks" opens read_disk.html.
    QFile page(HelpFilePath(topic.section(QLatin1Char('#'), 0, 0)));
    if (topic.isEmpty() || !page.open(QIODevice::ReadOnly))
        return HelpNotFoundPage(m_texts, QStringLiteral("context %1").arg(context));
    return QString::fromUtf8(page.readAll());
}

HelpPopup* HelpDesk::showPopup(int context, const QPoint& globalPos)
{
    // The popup has no parent and deletes itself on closing, so a caller must not count on the
    // returned pointer after that.
    auto* popup = new HelpPopup(popupText(context));
    QPointer<HelpDesk> desk(this);
    connect(popup, &HelpPopup::topicChosen, this, [desk](const QString& page) {
        if (desk)
            desk->showPage(page);
    });
    popup->showNear(globalPos);
    return popup;
}

namespace Help {

HelpDesk& DeskFor(QWidget& window)
{
    QWidget* top = &window;
    // The nearest desk wins. Only direct children are searched, so a desk deeper inside another
    // child is not picked up. If none is found, `top` ends as the outermost parent, and the new
    // desk becomes its child, where the next call finds it.
    for (QWidget* w = &window; w; w = w->parentWidget()) {
        if (auto* desk = w->findChild<HelpDesk*>(QString(), Qt::FindDirectChildrenOnly))
            return *desk;
        top = w;
    }
    return *new HelpDesk(top);
}

void ShowTopic(QWidget& window, int context)
{
    DeskFor(window).showTopic(context, &window);
}

void SetUpHelpKey(QWidget& window, int context)
{
    // The shortcut is a child of the window, so the captured reference cannot outlive it. The desk
    // is looked up at each key press, not here.
    auto* key = new QShortcut(QKeySequence(Qt::Key_F1), &window);
    key->setObjectName(QStringLiteral("HelpKey"));
    key->setContext(Qt::WindowShortcut);
    QObject::connect(key, &QShortcut::activated, &window,
                     [&window, context] { ShowTopic(window, context); });
}

} // namespace Help
