#include "gui/document/document_window.h"

#include "core/project/project.h"
#include "gui/common/icon_set.h"
#include "gui/document/string_grid.h"

#include <QCloseEvent>
#include <QMenu>

TForm2::TForm2(Project& project, QWidget* parent) : QMdiSubWindow(parent), m_project(project)
{
    setObjectName(QStringLiteral("Form2"));
    setCaption(QStringLiteral("New Project"));
    setWindowIcon(NamedIcon(kProgramIconName)); // in the corner, instead of the toolkit's logo
    setAttribute(Qt::WA_DeleteOnClose, false);
    QPalette background = palette();
    background.setColor(QPalette::Window, Qt::white);
    setPalette(background);

    StringGrid1 = new StringGrid(project, this);
    setWidget(StringGrid1);
    StringGrid1->hide(); // shown by the first showing

    // The main window fills it from the command table.
    RxPopupMenu2 = new QMenu(this);
    RxPopupMenu2->setObjectName(QStringLiteral("RxPopupMenu2"));
    StringGrid1->setContextMenu(RxPopupMenu2);

    connect(this, &QMdiSubWindow::windowStateChanged, this, &TForm2::FormResize);

    connect(&project, &Project::tableChanged, StringGrid1, &StringGrid::apply);
    connect(&project, &Project::titleChanged, this, &TForm2::setCaption);
    // Unsaved changes show as an asterisk after the caption.
    connect(&project, &Project::modifiedChanged, this, &QWidget::setWindowModified);
    connect(&project, &Project::showRequested, this, &TForm2::showAs);
    connect(&project, &Project::currentCellRequested, StringGrid1, &StringGrid::setCurrentCell);
    connect(&project, &Project::settingsChanged, StringGrid1, &StringGrid::applySettings);
}

TForm2::~TForm2()
{
    // ~QMdiSubWindow still reports a state change after this object is gone.
    disconnect(this, &QMdiSubWindow::windowStateChanged, this, nullptr);
}

void TForm2::FormShow()
{
    m_project.PrepareFirstShowing();
    if (m_project.settings().showTipAtStartup && showTipOfDay)
        showTipOfDay();
    // The first project is a Software CD one; the Wizard, when it opens,
    // replaces it only when the user finishes with a kind.
    m_project.NewProjectDiscarding(ProjectKind::SoftwareCD);
    StringGrid1->show();
    StringGrid1->viewport()->update();
    if (showWizardAtStartup && runWizard)
        runWizard();
}

void TForm2::setCaption(const QString& title)
{
    // "[*]" is where the window shows its asterisk; one in the title itself
    // is doubled to stay text.
    setWindowTitle(QString(title).replace(QLatin1String("[*]"), QLatin1String("[*][*]")) +
                   QLatin1String("[*]"));
}

QString TForm2::shownCaption() const
{
    return ShownTitle(*this);
}

QString ShownTitle(const QWidget& window)
{
    QString title = window.windowTitle();
    const QString marker = window.isWindowModified() ? QStringLiteral("*") : QString();
    // As the window system shows it: each "[*]" the marker, "[*][*]" text.
    QString shown;
    for (qsizetype i = 0; i < title.size();) {
        if (title.mid(i, 6) == QLatin1String("[*][*]")) {
            shown += QLatin1String("[*]");
            i += 6;
        } else if (title.mid(i, 3) == QLatin1String("[*]")) {
            shown += marker;
            i += 3;
        } else {
            shown += title.at(i++);
        }
    }
    return shown;
}

void TForm2::FormResize(Qt::WindowStates, Qt::WindowStates newState)
{
    emit minimizedChanged(newState.testFlag(Qt::WindowMinimized));
}

void TForm2::showAs(bool minimized)
{
    if (minimized)
        showMinimized();
    else
        showMaximized();
}

void TForm2::closeEvent(QCloseEvent* event)
{
    // The document window is never closed: its store saves, and it minimizes.
    emit closeGranted();
    event->ignore();
    showMinimized();
}
