#include "gui/help/help_popup.h"

#include <QApplication>
#include <QEvent>
#include <QScreen>

namespace {

constexpr int kMaxWidth = 380;
constexpr int kMargin = 8;
constexpr QPoint kOffsetFromPointer(12, 16);

} // namespace

HelpPopup::HelpPopup(const QString& html, QWidget* parent)
    : QLabel(parent, Qt::ToolTip | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("HelpPopup"));
    setAttribute(Qt::WA_DeleteOnClose);
    setTextFormat(Qt::RichText);
    setWordWrap(true);
    setMargin(kMargin);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setBackgroundRole(QPalette::ToolTipBase);
    setForegroundRole(QPalette::ToolTipText);
    setAutoFillBackground(true);
    setMaximumWidth(kMaxWidth);
    setText(html);
}

void HelpPopup::showNear(const QPoint& globalPos)
{
    adjustSize();
    QPoint topLeft = globalPos + kOffsetFromPointer;
    if (const QScreen* screen = QGuiApplication::screenAt(globalPos)) {
        const QRect area = screen->availableGeometry();
        topLeft.setX(
            std::clamp(topLeft.x(), area.left(), std::max(area.left(), area.right() - width())));
        topLeft.setY(
            std::clamp(topLeft.y(), area.top(), std::max(area.top(), area.bottom() - height())));
    }
    move(topLeft);
    show();
    qApp->installEventFilter(this);
}

bool HelpPopup::eventFilter(QObject*, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::KeyPress:
    case QEvent::ApplicationDeactivate:
        close();
        break;
    default:
        break;
    }
    return false;
}
