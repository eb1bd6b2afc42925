#pragma once

#include "core/document/project_templates.h"
#include "core/document/table.h"

#include <QMdiSubWindow>

#include <functional>

class QAction;
class QCheckBox;
class QMenu;
class StringGrid;

// The document window: the one MDI child, holding the table StringGrid1.
// It is never closed: its close button minimizes it.
class TForm2 : public QMdiSubWindow
{
    Q_OBJECT
public:
    explicit TForm2(QWidget* parent = nullptr);
    ~TForm2() override;

    Table& table() { return m_table; }

    StringGrid* StringGrid1;
    QMenu* RxPopupMenu2;
    QAction* InsertRow2;
    QAction* InsertColumn2;
    QAction* DeleteRow2;
    QAction* DeleteColumn1;
    QAction* RenameColumn1;
    // Holders of stored on/off options, never shown.
    QCheckBox* CheckBox2; // show Tip of the Day at start-up
    QCheckBox* CheckBox3; // auto-size after Read Disk
    QCheckBox* CheckBox4; // auto-size after Read Music CD
    QCheckBox* CheckBox5; // auto-size on font change

    // A new project of a fixed kind; false when the user kept the unsaved one.
    bool NewProject(ProjectKind kind);
    // The custom kind's steps before the Wizard opens; false when the user
    // kept the unsaved project.
    bool PrepareCustomProject();

    QString projectFileName; // empty: the next Save asks for a name

    // Start-up hooks; null until those windows exist.
    std::function<void()> showTipOfDay;
    std::function<void()> runWizard;
    bool showWizardAtStartup = false;
    // The first showing, run once by start-up after the stored settings
    // were applied.
    void FormShow();

    // Handlers of the table's events.
    void StringGrid1SetEditText(int column, int row, const QString& text);
    void StringGrid1RowMoved(int from, int to);
    void StringGrid1ColumnMoved(int from, int to);
    void StringGrid1AutoInsertRow();
    void StringGrid1SelectCell(int column, int row);

signals:
    void statusTextChanged(const QString& text); // first status-bar panel
    void minimizedChanged(bool minimized);       // FormResize
    void closeGranted();                         // its close button: the store saves

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void FormCreate();
    void buildContextMenu();
    void FormResize(Qt::WindowStates oldState, Qt::WindowStates newState);

    Table m_table;
};
