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
    const QStringList numbers =
        SettingsStore()
            .ReadValue(kFormStateSection, QStringLiteral("NormPos"), QString())
            .split(',');
    if (numbers.size() != 4)
        return {};
    int values[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        values[i] = numbers[i].trimmed().toInt(&ok);
        if (!ok)
            return {};
    }
    // Left, top, right, bottom, right and bottom exclusive.
    const QRect rect(QPoint(values[0], values[1]), QPoint(values[2] - 1, values[3] - 1));
    return rect.width() > 0 && rect.height() > 0 ? rect : QRect();
}

QRect FirstStartRect(const QRect& available)
{
    QRect rect(0, 0, available.width() * 3 / 4, available.height() * 3 / 4);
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
