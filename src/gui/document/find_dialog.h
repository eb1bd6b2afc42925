#pragma once

#include <QDialog>

// The Find dialog. Created once at start-up, hidden; its controls are not
// built yet.
class TForm4 : public QDialog
{
    Q_OBJECT
public:
    explicit TForm4(QWidget* parent = nullptr);
};
