#include "gui/document/document_window.h"

#include "core/document/project_state.h"
#include "gui/app/icon_set.h"
#include "gui/document/string_grid.h"
#include "core/document/unsaved_changes.h"
#include "core/settings/text_lookup.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QMenu>

namespace {

QCheckBox* hiddenOption(const char* name, QWidget* parent)
{
    auto* box = new QCheckBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setChecked(true);
    box->hide();
    return box;
}

QAction* menuItem(QMenu* menu, const char* name, const char* caption)
{
    QAction* action = menu->addAction(QString::fromLatin1(caption));
    action->setObjectName(QString::fromLatin1(name));
    action->setEnabled(false); // the editing commands are wired up by the main window
    return action;
}

} // namespace

TForm2::TForm2(QWidget* parent) : QMdiSubWindow(parent)
{
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("New Project"));
    setWindowIcon(NamedIcon(kProgramIconName)); // in the corner, instead of the toolkit's logo
    setAttribute(Qt::WA_DeleteOnClose, false);
    QPalette background = palette();
    background.setColor(QPalette::Window, Qt::white);
    setPalette(background);

    StringGrid1 = new StringGrid(m_table, this);
    setWidget(StringGrid1);
    StringGrid1->hide(); // shown by the first showing

    CheckBox2 = hiddenOption("CheckBox2", this);
    CheckBox3 = hiddenOption("CheckBox3", this);
    CheckBox4 = hiddenOption("CheckBox4", this);
    CheckBox5 = hiddenOption("CheckBox5", this);

    buildContextMenu();
    StringGrid1->setContextMenu(RxPopupMenu2);

    connect(StringGrid1, &StringGrid::setEditText, this, &TForm2::StringGrid1SetEditText);
    connect(StringGrid1, &StringGrid::userMovedRow, this, &TForm2::StringGrid1RowMoved);
    connect(StringGrid1, &StringGrid::userMovedColumn, this, &TForm2::StringGrid1ColumnMoved);
    connect(StringGrid1, &StringGrid::autoInsertRow, this, &TForm2::StringGrid1AutoInsertRow);
    connect(StringGrid1, &StringGrid::selectCell, this, &TForm2::StringGrid1SelectCell);
    connect(this, &QMdiSubWindow::windowStateChanged, this, &TForm2::FormResize);

    FormCreate();
}

TForm2::~TForm2()
{
    // ~QMdiSubWindow still reports a state change after this object is gone.
    disconnect(this, &QMdiSubWindow::windowStateChanged, this, nullptr);
}

void TForm2::buildContextMenu()
{
    RxPopupMenu2 = new QMenu(this);
    RxPopupMenu2->setObjectName(QStringLiteral("RxPopupMenu2"));
    InsertRow2 = menuItem(RxPopupMenu2, "InsertRow2", "Insert Row");
    InsertColumn2 = menuItem(RxPopupMenu2, "InsertColumn2", "Insert Column");
    RxPopupMenu2->addSeparator();
    DeleteRow2 = menuItem(RxPopupMenu2, "DeleteRow2", "Delete Row");
    DeleteColumn1 = menuItem(RxPopupMenu2, "DeleteColumn1", "Delete Column");
    RxPopupMenu2->addSeparator();
    RenameColumn1 = menuItem(RxPopupMenu2, "RenameColumn1", "Rename Column");
}

void TForm2::FormCreate()
{
    if (!TranslationActive)
        return;
    for (QAction* item : {InsertRow2, InsertColumn2, DeleteRow2, DeleteColumn1, RenameColumn1})
        item->setText(LookupText(item->text()));
}

bool TForm2::NewProject(ProjectKind kind)
{
    const ProjectTemplate* columns = TemplateFor(kind);
    if (!columns)
        return PrepareCustomProject();
    StringGrid1->finishEditing();
    if (!ConfirmDiscardUnsaved())
        return false;
    ProjectModified = 0;
    ApplyProjectTemplate(m_table, *columns);
    projectFileName.clear();
    setWindowTitle(NewProjectCaption());
    StringGrid1->refresh();
    showMaximized();
    emit statusTextChanged(NewProjectStatusText());
    return true;
}

bool TForm2::PrepareCustomProject()
{
    StringGrid1->finishEditing();
    if (!ConfirmDiscardUnsaved())
        return false;
    ProjectModified = 0;
    showMinimized();
    m_table.setRowCount(2);
    m_table.clearDataCells();
    StringGrid1->refresh();
    return true;
}

void TForm2::FormShow()
{
    m_table.renumber();
    m_table.setColumnWidth(0, 40);
    StringGrid1->refresh();
    if (CheckBox2->isChecked() && showTipOfDay)
        showTipOfDay();
    if (showWizardAtStartup && runWizard) {
        StringGrid1->show();
        StringGrid1->viewport()->update();
        ProjectModified = 0;
        runWizard();
        return;
    }
    ProjectModified = 0;
    NewProject(ProjectKind::SoftwareCD);
    StringGrid1->show();
    StringGrid1->viewport()->update();
}

void TForm2::StringGrid1SetEditText(int, int, const QString&)
{
    ProjectModified = 1;
    emit statusTextChanged(QString());
}

void TForm2::StringGrid1RowMoved(int, int)
{
    ProjectModified = 1;
    m_table.renumber();
    StringGrid1->refreshCells({0, 1, 0, m_table.rowCount() - 1});
    emit statusTextChanged(QString());
}

void TForm2::StringGrid1ColumnMoved(int, int)
{
    ProjectModified = 1;
    emit statusTextChanged(QString());
}

void TForm2::StringGrid1AutoInsertRow()
{
    m_table.renumber();
    StringGrid1->refreshCells({0, 1, 0, m_table.rowCount() - 1});
}

void TForm2::StringGrid1SelectCell(int column, int)
{
    StringGrid1->setSortColumn(column);
}

void TForm2::FormResize(Qt::WindowStates, Qt::WindowStates newState)
{
    emit minimizedChanged(newState.testFlag(Qt::WindowMinimized));
}

void TForm2::closeEvent(QCloseEvent* event)
{
    // The document window is never closed: its store saves, and it minimizes.
    emit closeGranted();
    event->ignore();
    showMinimized();
}
