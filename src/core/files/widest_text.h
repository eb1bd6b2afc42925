#pragma once

#include "core/document/table.h"

#include <QStringView>

#include <vector>

// The width of the widest text, measured with textWidth (0 for no texts).
// Measuring every text of a large column costs seconds, so the texts are
// measured from the longest down, and only while one could still be wider
// than the widest found: no text is wider than its length times the width
// of its widest character.
int widestText(const std::vector<QStringView>& texts, const Table::TextWidth& textWidth);
