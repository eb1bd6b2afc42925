#pragma once

#include <QDialog>

// The Read Disk dialog. Created once at start-up, hidden; its controls are
// not built yet.
class TForm3 : public QDialog
{
    Q_OBJECT
public:
    explicit TForm3(QWidget* parent = nullptr);
};
