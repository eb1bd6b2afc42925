// The main window's life: creation, the first showing, the document
// window's commands that this window runs, quitting and closing.
#include "core/app/questions.h"
#include "core/app/user_error.h"
#include "core/project/project_templates.h"
#include "core/settings/settings_store.h"
#include "core/settings/text_lookup.h"
#include "gui/app/main_window.h"
#include "gui/common/window_placement.h"
#include "gui/document/document_window.h"
#include "gui/document/string_grid.h"
#include "gui/settings/wizard.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QMdiArea>
#include <QScreen>

#include <unistd.h>

void TForm1::FormCreate()
{
    StartTimerList();
    m_texts.SetLanguageFilePath(TextLookup::StartupLanguageFilePath());

    Settings = ReadProgramSettings();
    if (!Settings.isEnglish()) {
        if (m_texts.HasLanguageSection(Settings.Language)) {
            Translate1Click();
            return;
        }
        // A language the file does not have (or no language file at all)
        // would leave every menu blank: say so, and go on in English.
        m_project.questions().information(
            QStringLiteral("The language file has no section for %1; English texts are used.")
                .arg(Settings.Language));
    }
    m_texts.TranslationActive = false;
    m_texts.SetEnglishMessageTexts();
}

void TForm1::ShowWithStoredState()
{
    ShowState state = ShowState::Normal;
    if (!m_mainStoreRestored) {
        m_mainStoreRestored = true;
        placeForFirstShowing();
        state = FormStorage1.restore();
    }
    switch (state) {
    case ShowState::Maximized:
        showMaximized();
        break;
    case ShowState::Minimized:
        showMinimized();
        break;
    case ShowState::Normal:
        show();
        break;
    }
}

void TForm1::placeForFirstShowing()
{
    const QRect stored = FitToScreens(StoredNormalRect());
    if (stored.isValid()) {
        setGeometry(stored);
        return;
    }
    if (const QScreen* target = screen() ? screen() : QGuiApplication::primaryScreen())
        setGeometry(FirstStartRect(target->availableGeometry()));
}

void TForm1::AttachDocumentWindow(TForm2* form)
{
    Form2 = form;
    // The caption shows from the first showing on, behind the Tip of the
    // Day, before any project sets its own.
    form->setCaption(NewProjectCaption(m_texts));
    m_mdiArea->addSubWindow(form);
    buildContextMenu(form->RxPopupMenu2);
    connect(form, &TForm2::minimizedChanged, this, &TForm1::DocumentMinimizedChanged);
    connect(form, &TForm2::closeGranted, this, &TForm1::saveDocumentStore);
    // A click or a typed character in the table ends What Is? mode.
    connect(form->StringGrid1, &StringGrid::gridClicked, this, &TForm1::LeaveWhatIsMode);
    connect(form->StringGrid1, &StringGrid::keyPressed, this, &TForm1::LeaveWhatIsMode);
}

Project& TForm1::projectForCommand()
{
    if (Form2)
        Form2->StringGrid1->finishEditing();
    return m_project;
}

void TForm1::newProject(ProjectKind kind)
{
    projectForCommand().NewProject(kind);
}

void TForm1::CDIndex1Click()
{
    newProject(ProjectKind::SoftwareCD);
}

void TForm1::MusicCDIndex1Click()
{
    newProject(ProjectKind::MusicCD);
}

void TForm1::ZipIndex1Click()
{
    newProject(ProjectKind::ZipDisk);
}

void TForm1::FileIndex1Click()
{
    newProject(ProjectKind::OtherDisks);
}

void TForm1::VideoIndex1Click()
{
    newProject(ProjectKind::VideoTapes);
}

void TForm1::CassetteTapes1Click()
{
    newProject(ProjectKind::CassetteTapes);
}

void TForm1::Quit1Click()
{
    // Text still in the cell editor is part of what the question is about.
    if (!projectForCommand().ConfirmQuitUnsaved())
        return;
    // Quitting keeps what closing keeps (the stores, "Language" and
    // "ShowWizard"), so it runs the close steps, without a second question.
    m_quitConfirmed = true;
    close();
    EndProgram();
}

void TForm1::closeEvent(QCloseEvent* event)
{
    if (m_closed) {
        event->accept();
        return;
    }
    // The document window is asked first; it always agrees, and its store
    // saves even when the quit question below is then answered No.
    saveDocumentStore();
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    saveMainStore();
    FormClose();
    event->accept();
}

bool TForm1::FormCloseQuery()
{
    return m_quitConfirmed || projectForCommand().ConfirmQuitUnsaved();
}

void TForm1::FormClose()
{
    m_closed = true;
    StopTimerList();
    // A close the user granted: what was unsaved is saved or given up.
    m_recovery.discard();
    try {
        WriteProgramSettings(Settings);
    } catch (const UserError& error) {
        ReportError(error.text());
    }
}

void TForm1::KeepRecoveryCopyNow()
{
    projectForCommand();
    m_recovery.writeNow();
}

void TForm1::EndForTermination()
{
    KeepRecoveryCopyNow();
    // Inside a dialog's own loop the code after it would go on asking;
    // the copy is on disk, so the program ends at once there.
    if (QApplication::activeModalWidget())
        ::_exit(0);
    m_closed = true;
    EndProgram();
}

void TForm1::saveDocumentStore()
{
    if (!Form2)
        return;
    try {
        DocumentStorage.save(*Form2);
    } catch (const UserError& error) {
        ReportError(error.text());
    }
}

void TForm1::saveMainStore()
{
    try {
        FormStorage1.save(*this);
    } catch (const UserError& error) {
        ReportError(error.text());
    }
}

void TForm1::ProgramEnding()
{
    // A store that has saved since its restore (every granted close does)
    // writes nothing here.
    try {
        if (Form2)
            DocumentStorage.saveOnDestroy(*Form2);
        FormStorage1.saveOnDestroy(*this);
    } catch (const UserError& error) {
        ReportError(error.text());
    }
}
