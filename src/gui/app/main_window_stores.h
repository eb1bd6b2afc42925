#pragma once

#include "core/settings/document_settings.h"
#include "core/settings/recent_files.h"
#include "core/settings/window_store.h"
#include "gui/common/window_placement.h"

class QWidget;
class QRect;
class TForm2;

// The main window's normal rectangle stored by an earlier run ("NormPos"
// of the section "FormState"), or an invalid rectangle when none is stored
// or the value is unusable.
QRect StoredNormalRect();
// Where the main window opens while no placement is stored: three quarters
// of the screen's free area, in its centre.
QRect FirstStartRect(const QRect& available);

// The main window's store FormStorage1 (section "FormState"): the show state
// and the recent-files list Recent.
class MainWindowStore
{
public:
    explicit MainWindowStore(RecentFiles& recent);

    // Reads "ShowCmd" and the recent-files list; returns the show state to
    // apply at the first showing.
    ShowState restore();
    // Writes the placement record of `window` and the recent-files list.
    // Throws UserError when the settings cannot be written.
    void save(const QWidget& window);
    // The save at program end, when nothing was saved since the restore.
    void saveOnDestroy(const QWidget& window);

private:
    WindowStore m_store;
};

// The document window's store FormStorage1 (section "Properties"): the
// document's settings (the table's options, font and print settings and the
// four option values), encoded at the pixels per inch of the window's screen.
class DocumentWindowStore
{
public:
    explicit DocumentWindowStore(DocumentSettings& settings);

    // Reads the stored values, the current ones as defaults, and lets the
    // window's grid take them.
    void restore(TForm2& form);
    // Writes the settings with the placement record. Nothing is written
    // before the first restore. Throws UserError when the settings cannot
    // be written.
    void save(TForm2& form);
    // The save at program end, when nothing was saved since the restore.
    void saveOnDestroy(TForm2& form);

private:
    // The placement of `form`, with the properties bound at its pixels per
    // inch: the stored font size and "PixelsPerInch" use one figure.
    WindowPlacement bindTo(const TForm2& form);

    DocumentSettings& m_settings;
    WindowStore m_store;
};
