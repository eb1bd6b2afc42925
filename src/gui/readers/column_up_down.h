#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

// The up-down beside a target column box: two arrow buttons that step the
// box's number within 1 .. maximum, without wrapping. Up and Down pressed in
// the box step it too. The box itself takes digits only.
class ColumnUpDown : public QWidget
{
    Q_OBJECT
public:
    ColumnUpDown(QLineEdit* buddy, QWidget* parent = nullptr);

    int maximum() const { return m_maximum; }
    void setMaximum(int maximum) { m_maximum = maximum; }
    // Steps the box up (+1) or down (-1).
    void stepBy(int step);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* m_buddy;
    QToolButton* m_up;
    QToolButton* m_down;
    int m_maximum = 6;
};
