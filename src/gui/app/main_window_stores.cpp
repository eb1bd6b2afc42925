#include "gui/app/main_window_stores.h"

#include "gui/document/document_window.h"
#include "gui/document/string_grid.h"
#include "gui/settings/font_settings_qt.h"
#include "core/settings/settings_store.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace {

int showCmdOf(const QWidget& window)
{
    // Windows show codes: 1 normal, 2 minimized, 3 maximized.
    if (window.isMinimized())
        return 2;
    if (window.isMaximized())
        return 3;
    return 1;
}

int pixelsPerInchOf(const QWidget& window)
{
    const int dpi = window.logicalDpiY();
    return dpi > 0 ? dpi : kDefaultPixelsPerInch;
}

} // namespace

WindowPlacement PlacementOf(const QWidget& window, bool isMdiChild)
{
    WindowPlacement placement;
    placement.showCmd = showCmdOf(window);
    // The flag of value 1: use the stored minimized position.
    placement.flags = isMdiChild && window.isMinimized() ? 1 : 0;
    placement.pixelsPerInch = pixelsPerInchOf(window);
    if (const QScreen* screen = window.screen()) {
        placement.screenWidth = screen->geometry().width();
        placement.screenHeight = screen->geometry().height();
    }
    const QRect normal =
        window.normalGeometry().isValid() ? window.normalGeometry() : window.geometry();
    placement.normalRect = {normal.left(), normal.top(), normal.left() + normal.width(),
                            normal.top() + normal.height()};
    return placement;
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

DocumentWindowStore::DocumentWindowStore()
    : m_store(kPropertiesSection, false, DocumentSettingsProperties(m_settings))
{}

void DocumentWindowStore::restore(TForm2& form)
{
    takeFrom(form);
    m_store.restore();
    applyTo(form);
}

void DocumentWindowStore::save(TForm2& form)
{
    takeFrom(form);
    m_store.save(PlacementOf(form, true));
}

void DocumentWindowStore::saveOnDestroy(TForm2& form)
{
    takeFrom(form);
    m_store.saveOnDestroy(PlacementOf(form, true));
}

void DocumentWindowStore::takeFrom(TForm2& form)
{
    const StringGrid& grid = *form.StringGrid1;
    m_settings.lookupHistory = grid.lookupHistory();
    m_settings.selectionRectangle = grid.selectionRectangle();
    m_settings.sizeWhileTypingWidth = grid.sizeWhileTypingWidth();
    m_settings.sizeWhileTypingHeight = grid.sizeWhileTypingHeight();
    m_settings.font = FromQFont(grid.font(), m_settings.font);
    m_settings.showTipAtStartup = form.CheckBox2->isChecked();
    m_settings.autoSizeAfterReadDisk = form.CheckBox3->isChecked();
    m_settings.autoSizeAfterReadMusicCD = form.CheckBox4->isChecked();
    m_settings.autoSizeOnFontChange = form.CheckBox5->isChecked();
}

void DocumentWindowStore::applyTo(TForm2& form) const
{
    StringGrid& grid = *form.StringGrid1;
    grid.setLookupHistory(m_settings.lookupHistory);
    grid.setSelectionRectangle(m_settings.selectionRectangle);
    grid.setSizeWhileTypingWidth(m_settings.sizeWhileTypingWidth);
    grid.setSizeWhileTypingHeight(m_settings.sizeWhileTypingHeight);
    grid.setFont(ToQFont(m_settings.font));
    form.CheckBox2->setChecked(m_settings.showTipAtStartup);
    form.CheckBox3->setChecked(m_settings.autoSizeAfterReadDisk);
    form.CheckBox4->setChecked(m_settings.autoSizeAfterReadMusicCD);
    form.CheckBox5->setChecked(m_settings.autoSizeOnFontChange);
}
