// The main window's life: creation, the first showing, the document
// window's commands that this window runs, quitting and closing.
#include "core/app/landscape_set_once.h"
#include "gui/app/main_window.h"
#include "core/app/questions.h"
#include "core/app/user_error.h"
#include "gui/document/document_window.h"
#include "core/document/project_state.h"
#include "gui/document/string_grid.h"
#include "core/settings/settings_store.h"
#include "core/settings/text_lookup.h"
#include "gui/settings/wizard.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QMdiArea>

namespace {

const QString kLanguageValue = QStringLiteral("Language");
const QString kShowWizardValue = QStringLiteral("ShowWizard");
const QString kEnglish = QStringLiteral("English");

} // namespace

void TForm1::FormCreate()
{
    LandscapeSetOnce = false;
    StartTimerList();
    SetLanguageFilePath(StartupLanguageFilePath());

    const SettingsStore store;
    Language->setText(store.ReadValue(kPropertiesSection, kLanguageValue, QString()));
    ShowWizardAtStartup =
        store.ReadValue(kPropertiesSection, kShowWizardValue, QString()) == QLatin1String("yes");
    if (Language->text().isEmpty())
        Language->setText(kEnglish);

    if (Language->text() != kEnglish) {
        Translate1Click();
        return;
    }
    TranslationActive = false;
    SetEnglishMessageTexts();
}

void TForm1::Translate1Click()
{
    BeginTranslation(Language->text());
    // The captions of this window follow the message texts here once the
    // language file covers them.
    TranslateMessageTexts();
}

void TForm1::ShowWithStoredState()
{
    ShowState state = ShowState::Normal;
    if (!m_mainStoreRestored) {
        m_mainStoreRestored = true;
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

void TForm1::AttachDocumentWindow(TForm2* form)
{
    Form2 = form;
    MdiArea->addSubWindow(form);
    connect(form, &TForm2::statusTextChanged, this, &TForm1::SetStatusText);
    connect(form, &TForm2::minimizedChanged, this, &TForm1::DocumentMinimizedChanged);
    connect(form, &TForm2::closeGranted, this, &TForm1::saveDocumentStore);
    // A click or a typed character in the table ends What Is? mode.
    connect(form->StringGrid1, &StringGrid::gridClicked, this, &TForm1::LeaveWhatIsMode);
    connect(form->StringGrid1, &StringGrid::keyPressed, this, &TForm1::LeaveWhatIsMode);
}

void TForm1::newProject(ProjectKind kind)
{
    if (Form2)
        Form2->NewProject(kind);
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
    if (ProjectModified == 1 &&
        Questions::current().confirm(MessageTexts.MsgQuitUnsaved) == Questions::Answer::No)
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
    if (m_quitConfirmed || ProjectModified != 1)
        return true;
    return Questions::current().confirm(MessageTexts.MsgQuitUnsaved) != Questions::Answer::No;
}

void TForm1::FormClose()
{
    m_closed = true;
    StopTimerList();
    // The Wizard's box decides, not the value read at start-up.
    const bool showWizard = Form7 ? Form7->ShowWizardCheckBox->isChecked() : ShowWizardAtStartup;
    try {
        SettingsStore store;
        store.WriteValue(kPropertiesSection, kLanguageValue, Language->text());
        store.WriteValue(kPropertiesSection, kShowWizardValue,
                         showWizard ? QStringLiteral("yes") : QStringLiteral("no"));
        store.sync();
    } catch (const UserError& error) {
        ReportError(error.text());
    }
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

void TForm1::saveStoresAtProgramEnd()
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
