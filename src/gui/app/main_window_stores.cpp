/*
 * Ties the two top-level windows to their sections of the settings store by turning a window into
 * a placement record and handing it to a WindowStore. The main window's store has the recent-files
 * list attached once, at construction. The document window's properties are bound anew before each
 * restore or save, because their encoding depends on the window's pixels per inch at that moment.
 */
#include "gui/app/main_window_stores.h"

#include "gui/common/window_placement.h"

#include "core/settings/settings_store.h"
#include "gui/document/document_window.h"
#include "gui/document/string_grid.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QStringList>
#include <QWidget>

QRect StoredNormalRect()
{
    SettingsStore store;
    // A stored left of 100 and right of 900 becomes a QRect from 100 to 899, which is 800 wide.
    const std::optional<PlacementRect> stored = ReadNormalRect(store, kFormStateSection);
    if (!stored)
        return {};
    // Right and bottom are exclusive in the store.
    return QRect(QPoint(stored->left, stored->top), QPoint(stored->right - 1, stored->bottom - 1));
}

QRect FirstStartRect(const QRect& available)
{
    QRect rect(0, 0, available.width() * 3 / 4, available.height() * 3 / 4);
    // Centring on the area's own centre also works for an area that does not start at 0,0.
    rect.moveCenter(available.center());
    return rect;
}

MainWindowStore::MainWindowStore(RecentFiles& recent) : m_store(kFormStateSection, true)
{
    m_store.attachRecentFiles(&recent, kRecentFilesSection);
}

ShowState MainWindowStore::restore()
{
    return m_store.restore();
}

void MainWindowStore::save(const QWidget& window)
{
    m_store.save(PlacementOf(window, false));
}

void MainWindowStore::saveOnDestroy(const QWidget& window)
{
    m_store.saveOnDestroy(PlacementOf(window, false));
}

DocumentWindowStore::DocumentWindowStore(DocumentSettings& settings)
    : m_settings(settings), m_store(kPropertiesSection, false)
{}

WindowPlacement DocumentWindowStore::bindTo(const TForm2& form)
{
    const WindowPlacement placement = PlacementOf(form, true);
    m_store.setProperties(DocumentSettingsProperties(m_settings, placement.pixelsPerInch));
    return placement;
}

void DocumentWindowStore::restore(TForm2& form)
{
    // Only the binding matters here, so the placement is dropped. The grid takes the settings
    // after the restore has filled them.
    bindTo(form);
    m_store.restore();
    form.StringGrid1->applySettings();
}

void DocumentWindowStore::save(TForm2& form)
{
    m_store.save(bindTo(form));
}

void DocumentWindowStore::saveOnDestroy(TForm2& form)
{
    m_store.saveOnDestroy(bindTo(form));
}
