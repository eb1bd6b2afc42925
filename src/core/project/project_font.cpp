// The Font command's effect on the project.
#include "core/project/project.h"
#include "core/project/undo_table_steps.h"

// Puts one font into the grid and print settings, and resizes rows and columns only when automatic
// sizing is on. The history step is recorded before any of this changes.
TableChange Project::SelectFont(const FontSettings& font, int lineHeight,
                                const Table::TextWidth& textWidth)
{
    // Sizes go into the step only when the resizing below will change them.
    record(std::make_unique<FontStep>(m_settings, m_settings.autoSizeOnFontChange
                                                      ? std::optional(m_table.sizes())
                                                      : std::nullopt));
    m_settings.font = font;
    m_settings.printSettings.font = font;
    m_settings.printSettings.headerFont = font;
    markModified();
    if (!m_settings.autoSizeOnFontChange)
        return TableChange::none();
    m_table.sizeAllRows(true, lineHeight);
    m_table.sizeAllColumns(true, 1, textWidth);
    return changed(TableChange::everything());
}
