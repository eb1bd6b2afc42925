#pragma once

#include <QDialog>

// The Read Music CD window. Created once at start-up, hidden; its controls
// are not built yet.
class TReadMusicCD : public QDialog
{
    Q_OBJECT
public:
    explicit TReadMusicCD(QWidget* parent = nullptr);
};
