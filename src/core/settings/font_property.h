#pragma once

#include "core/base/font_settings.h"
#include "core/settings/stored_property.h"

#include <optional>

// A font in the settings store: the seven stored values Charset, Color,
// Height, Name, Pitch, Size, Style.
// Height is read before Size, so a stored Size decides the size. With a
// range, a stored size outside it is brought to its nearest end.
StoredProperty FontProperty(const QString& name, FontSettings& font,
                            int pixelsPerInch = kDefaultPixelsPerInch,
                            std::optional<FontSizeRange> range = std::nullopt);
