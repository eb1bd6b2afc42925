#include "gui/app/startup.h"

#include "core/settings/home_page.h"
#include "gui/app/command_table.h"
#include "gui/app/main_window.h"
#include "gui/app/qt_translations.h"
#include "gui/common/icon_set.h"
#include "gui/document/document_window.h"
#include "gui/document/find_dialog.h"
#include "gui/document/string_grid.h"
#include "gui/readers/read_disk_window.h"
#include "gui/readers/read_music_cd_window.h"
#include "gui/settings/options_dialog.h"
#include "gui/settings/tip_of_day.h"
#include "gui/settings/wizard.h"

#include "gui/app/termination_watch.h"
#include "gui/common/busy_cursor.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

namespace {

QString helpFile;

// The captions of the New Project drop-down's items, as the main window
// shows them after its translation.
QStringList newProjectKindCaptions(const TForm1& form1)
{
    QStringList captions;
    for (const CommandRow& row : CommandTable())
        if (row.dropDownItem)
            captions << form1.findChild<QAction*>(QString::fromLatin1(row.dropDownItem))->text();
    return captions;
}

} // namespace

void InitializeApplication()
{
    // The display name follows the application name; set on its own, Qt
    // would append it to every window title.
    QApplication::setApplicationName(QStringLiteral("Quellary"));
    QApplication::setOrganizationName(QStringLiteral("Marrowby"));
    // The launcher's name: desktops match the windows to its name and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.marrowby.Quellary"));
    QApplication::setWindowIcon(NamedIcon(kProgramIconName));
    helpFile = QStringLiteral("help.hlp");
}

QString ApplicationHelpFile()
{
    return helpFile;
}

void ShowDocumentWindowFirstTime(TForm1& form1, TForm2& form2)
{
    form2.showMaximized();
    form1.DocumentStorage.restore(form2);

    // The tip shows at start-up as the option left it, without setting the
    // window's check box first.
    form2.showTipOfDay = [&form1] { form1.TipOfDay->Open(); };
    form2.showWizardAtStartup = form1.Settings.showWizardAtStartup();
    form2.runWizard = [&form1] { form1.SpeedItem18Click(); };
    form2.FormShow();
}

TForm1* CreateWindows()
{
    auto* form1 = new TForm1;
    // Qt's own texts follow the interface language, before any window that
    // shows them exists.
    InstallQtTranslations(form1->texts().TranslationActive ? form1->Language() : QString(),
                          *QCoreApplication::instance());
    form1->ShowWithStoredState();

    Project& project = form1->project();
    form1->TipOfDay = new TTipOfDay(form1->texts(), project.settings(), form1);
    form1->Form7 =
        new TForm7(form1->texts(), project, form1->Settings, newProjectKindCaptions(*form1), form1);

    form1->Form2 = new TForm2(form1->project());
    form1->AttachDocumentWindow(form1->Form2);
    ShowDocumentWindowFirstTime(*form1, *form1->Form2);

    StringGrid* grid = form1->Form2->StringGrid1;
    form1->Form3 = new TForm3(
        form1->project(), form1->texts(), [grid] { return grid->textWidthFunction(); }, form1);
    form1->Form4 = new TForm4(form1->project(), form1->texts(), form1);
    form1->ReadMusicCD = new TReadMusicCD(
        form1->project(), [grid = form1->Form2->StringGrid1] { return grid->textWidthFunction(); },
        form1);
    form1->Form6 =
        new TForm6(form1->texts(), project, form1->Settings, ReadHomePageAddress(), form1);
    QObject::connect(form1->Form6, &TForm6::settingsApplied, form1->Form2->StringGrid1,
                     &StringGrid::applySettings);
    return form1;
}

void OpenProjectAtStartup(TForm1& form1, const QString& fileName)
{
    // Queued: the event loop's general error report then shows a failed read.
    QMetaObject::invokeMethod(
        &form1,
        [&form1, fileName] {
            // Its recovered changes are open already.
            const Project& project = form1.project();
            if (project.isModified() && !project.fileName().isEmpty() &&
                QFileInfo(project.fileName()) == QFileInfo(fileName))
                return;
            form1.RecentClick(fileName);
        },
        Qt::QueuedConnection);
}

namespace {

// "Recover" is the default, Esc keeps the copy for the next start.
RecoveryChoice askRecovery(TextLookup& texts, const QString& text)
{
    const NormalCursorWhileAsking normalCursor;
    QMessageBox box(QMessageBox::Warning, QApplication::applicationName(), text,
                    QMessageBox::NoButton, QApplication::activeWindow());
    QPushButton* recover =
        box.addButton(texts.LookupText(QStringLiteral("Recover")), QMessageBox::AcceptRole);
    QPushButton* discard =
        box.addButton(texts.LookupText(QStringLiteral("Discard")), QMessageBox::DestructiveRole);
    QPushButton* later = box.addButton(QMessageBox::Cancel);
    later->hide();
    box.setDefaultButton(recover);
    box.setEscapeButton(later);
    box.exec();
    if (box.clickedButton() == recover)
        return RecoveryChoice::Recover;
    if (box.clickedButton() == discard)
        return RecoveryChoice::Discard;
    return RecoveryChoice::Later;
}

} // namespace

void OfferRecoveryAtStartup(TForm1& form1, const QString& commandLineFile)
{
    QMetaObject::invokeMethod(
        &form1,
        [&form1, commandLineFile] {
            OfferLeftRecoveryCopies(
                form1.project(), form1.recovery(),
                [&form1](const QString& text) { return askRecovery(form1.texts(), text); });
            if (!commandLineFile.isEmpty())
                OpenProjectAtStartup(form1, commandLineFile);
        },
        Qt::QueuedConnection);
}

void KeepUnsavedWorkAtSessionEnd(TForm1& form1)
{
    auto* watch = new TerminationWatch(&form1);
    QObject::connect(watch, &TerminationWatch::terminationRequested, &form1,
                     [&form1] { form1.EndForTermination(); });
    QObject::connect(qApp, &QGuiApplication::commitDataRequest, &form1,
                     [&form1] { form1.KeepRecoveryCopyNow(); });
}
