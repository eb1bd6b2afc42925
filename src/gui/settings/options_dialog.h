#pragma once

#include <QDialog>

// The Options dialog. Created once at start-up, hidden; its tabs are not
// built yet.
class TForm6 : public QDialog
{
    Q_OBJECT
public:
    explicit TForm6(QWidget* parent = nullptr);
};
