#pragma once

#include <QDialog>

// Tip of the Day: shows one usage tip at a time. Created once at start-up and
// kept hidden until it is asked for; the tips themselves are not written yet.
class TTipOfDay : public QDialog
{
    Q_OBJECT
public:
    explicit TTipOfDay(QWidget* parent = nullptr);
};
