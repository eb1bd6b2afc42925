#pragma once

#include "core/document/table_find.h"

#include <QDialog>

class Project;
class QCheckBox;
class QLineEdit;
class QPushButton;
class TextLookup;

// The Find dialog: a search text and two options. It is modeless while its
// owner, the main window, stays disabled; a hit or Cancel hides it and
// enables the main window again. Every other way of closing it counts as
// Cancel.
class TForm4 : public QDialog
{
    Q_OBJECT
public:
    static constexpr int kHelpContext = 180;

    TForm4(Project& project, TextLookup& texts, QWidget* parent = nullptr);

    QLineEdit* Edit1;
    QCheckBox* CheckBox1;        // Text Case Sensitive
    QCheckBox* CheckBox2;        // Whole Words Only
    QPushButton* RxSpeedButton1; // Find
    QPushButton* RxSpeedButton2; // Cancel

    void RxSpeedButton1Click();
    void RxSpeedButton2Click();

    void reject() override; // Esc
    void showEvent(QShowEvent* event) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    CellPosition findFirst(const FindOptions& options);
    void translate();
    void releaseMainWindow();

    Project& m_project;
    TextLookup& m_texts;
};
