#pragma once

#include <QString>

class TForm1;
class TForm2;

// Application title and help file; run once, right after the application
// object exists.
void InitializeApplication();
// The help file named at start-up ("help.hlp").
QString ApplicationHelpFile();

// Creates the program's windows once each, in order: the main window (shown
// in its stored state), Tip of the Day, the Wizard, the document window
// (shown, with its first-showing steps), Read Disk, Find, Read Music CD and
// Options. The main window owns the others; deleting it ends them all.
TForm1* CreateWindows();

// Opens the project file named on the command line once the event loop
// runs, the way a recent-files entry opens: a file that cannot be read is
// reported and leaves the new project as it is.
void OpenProjectAtStartup(TForm1& form1, const QString& fileName);

// The document window's first showing: shown maximized in the main window's
// MDI area, its stored settings applied, then its own show steps.
void ShowDocumentWindowFirstTime(TForm1& form1, TForm2& form2);

// Once the event loop runs: offers the recovery copies that ended runs left
// behind ("Recover" / "Discard"), then opens the command line's project
// (if any) as OpenProjectAtStartup does, unless its changes were recovered.
void OfferRecoveryAtStartup(TForm1& form1, const QString& commandLineFile = QString());

// The end of the desktop session and the termination signals keep the
// unsaved table in the recovery copy; a signal then ends the program.
void KeepUnsavedWorkAtSessionEnd(TForm1& form1);
