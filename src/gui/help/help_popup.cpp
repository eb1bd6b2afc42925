#include "gui/help/help_popup.h"

#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QWindow>

namespace {

constexpr int kMaxWidth = 380;
constexpr int kMargin = 8;
constexpr QPoint kOffsetFromPointer(12, 16);

} // namespace

HelpPopup::HelpPopup(const QString& html, QWidget* parent)
    // A tool window rather than a tooltip: tooltips let clicks through to
    // what lies beneath, and the popup's links must take them.
    : QLabel(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                         Qt::WindowDoesNotAcceptFocus)
{
    setObjectName(QStringLiteral("HelpPopup"));
    setAttribute(Qt::WA_ShowWithoutActivating);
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
    setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    connect(this, &QLabel::linkActivated, this, [this](const QString& page) {
        emit topicChosen(page);
        close();
    });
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

bool HelpPopup::eventFilter(QObject* watched, QEvent* event)
{
    // A click on the popup itself may be on a link: it closes once the
    // label has seen the release.
    const bool onThis = watched == this;
    if (watched == static_cast<QObject*>(windowHandle()))
        return false; // the same event comes to the popup itself next
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (!onThis)
            close();
        break;
    case QEvent::MouseButtonRelease:
        // After the label has seen it, and followed a link under it.
        if (onThis)
            QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
        break;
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
