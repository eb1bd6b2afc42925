#pragma once

#include "core/settings/document_settings.h"
#include "core/settings/recent_files.h"
#include "core/settings/window_store.h"

class QWidget;
class TForm2;

// The placement record of a window as the store writes it. An MDI child
// also gets the flag for its minimized position while it is minimized.
WindowPlacement PlacementOf(const QWidget& window, bool isMdiChild);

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
// table's options, font and print settings and the four hidden option boxes.
class DocumentWindowStore
{
public:
    DocumentWindowStore();

    // Reads the stored values, the window's current values as defaults, and
    // applies them to the window.
    void restore(TForm2& form);
    // Takes the window's current values and writes them with the placement
    // record. Nothing is written before the first restore. Throws UserError
    // when the settings cannot be written.
    void save(TForm2& form);
    // The save at program end, when nothing was saved since the restore.
    void saveOnDestroy(TForm2& form);

    // The print settings live here until the table holds them itself.
    DocumentSettings& settings() { return m_settings; }

private:
    void takeFrom(TForm2& form);
    void applyTo(TForm2& form) const;

    DocumentSettings m_settings;
    WindowStore m_store;
};
