#include "gui/help/help_desk.h"

#include "gui/common/help_files.h"
#include "gui/help/help_contexts.h"
#include "gui/help/help_popup.h"
#include "gui/help/help_viewer.h"

#include <QApplication>
#include <QFile>
#include <QPointer>
#include <QShortcut>

namespace {

QPointer<HelpViewer> g_viewer;
HelpTexts g_texts;

void deleteViewer()
{
    delete g_viewer.data();
}

// A modal window blocks every window that is not its own: while one is up,
// the viewer belongs to it so that it can be read and scrolled.
void present(HelpViewer& viewer)
{
    QWidget* modal = QApplication::activeModalWidget();
    if (viewer.parentWidget() != modal)
        viewer.setParent(modal, Qt::Window);
    viewer.show();
    viewer.raise();
    viewer.activateWindow();
}

QString popupText(int context)
{
    const QString topic = HelpTopicOf(context);
    QFile page(HelpFilePath(topic.section(QLatin1Char('#'), 0, 0)));
    if (topic.isEmpty() || !page.open(QIODevice::ReadOnly))
        return HelpNotFoundPage(g_texts, QStringLiteral("context %1").arg(context));
    return QString::fromUtf8(page.readAll());
}

} // namespace

namespace Help {

void SetTexts(const HelpTexts& texts)
{
    g_texts = texts;
    if (g_viewer)
        g_viewer->setTexts(texts);
}

HelpViewer& Viewer()
{
    if (!g_viewer) {
        static const bool cleanupRegistered = (qAddPostRoutine(deleteViewer), true);
        Q_UNUSED(cleanupRegistered);
        g_viewer = new HelpViewer;
        g_viewer->setTexts(g_texts);
    }
    return *g_viewer;
}

void ShowContents()
{
    HelpViewer& viewer = Viewer();
    viewer.showContents();
    present(viewer);
}

void ShowIndex()
{
    HelpViewer& viewer = Viewer();
    viewer.showIndex();
    present(viewer);
}

void ShowTopic(int context)
{
    HelpViewer& viewer = Viewer();
    viewer.showTopic(context);
    present(viewer);
}

HelpPopup* ShowPopup(int context, const QPoint& globalPos)
{
    auto* popup = new HelpPopup(popupText(context));
    popup->showNear(globalPos);
    return popup;
}

void SetUpHelpKey(QWidget& window, int context)
{
    auto* key = new QShortcut(QKeySequence(Qt::Key_F1), &window);
    key->setObjectName(QStringLiteral("HelpKey"));
    key->setContext(Qt::WindowShortcut);
    QObject::connect(key, &QShortcut::activated, &window, [context] { ShowTopic(context); });
}

} // namespace Help
