/*
 * Steps the number in a line edit from two small buttons or from the Up and Down keys pressed in
 * that edit. Both routes meet in stepBy(), which reads the box's text afresh, so a number typed in
 * between is the one that gets stepped.
 */
#include "gui/readers/column_up_down.h"

#include "core/readers/read_disk_columns.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QToolButton* arrowButton(Qt::ArrowType arrow, const QString& name, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setArrowType(arrow);
    button->setAutoRepeat(true);
    // Without focus of their own, the arrows leave the keyboard in the box when clicked, and Tab
    // passes them by.
    button->setFocusPolicy(Qt::NoFocus);
    button->setFixedSize(16, 11);
    return button;
}

} // namespace

ColumnUpDown::ColumnUpDown(QLineEdit* buddy, QWidget* parent) : QWidget(parent), m_buddy(buddy)
{
    m_up = arrowButton(Qt::UpArrow, QStringLiteral("Up"), this);
    m_down = arrowButton(Qt::DownArrow, QStringLiteral("Down"), this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_up);
    layout->addWidget(m_down);
    connect(m_up, &QToolButton::clicked, this, [this] { stepBy(1); });
    connect(m_down, &QToolButton::clicked, this, [this] { stepBy(-1); });

    // Digits only, at most four: more columns than that never fit a table.
    m_buddy->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,4}")), m_buddy));
    m_buddy->installEventFilter(this);
}

void ColumnUpDown::stepBy(int step)
{
    m_buddy->setText(QString::number(StepColumnNumber(m_buddy->text(), step, m_maximum)));
}

bool ColumnUpDown::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_buddy && event->type() == QEvent::KeyPress && isEnabled()) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            // Returning true keeps the key from the box. Other keys, and all keys while this
            // widget is disabled, go on to it as usual.
            stepBy(key == Qt::Key_Up ? 1 : -1);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
