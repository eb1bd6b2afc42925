#pragma once

// The catalogue the benchmarks measure with: catalogue-like texts, titles of
// 10 to 40 characters, short numbers and times, some accented letters, a few
// empty cells and, when asked, links. Seeded, so every run sees the same table.

#include "core/document/table.h"

#include <QStringList>

#include <random>

inline Table CatalogueTable(int dataRows, bool withLinks = false)
{
    std::mt19937 random(1997);
    const QStringList words{"Symphony", "Live",   "at",       "the",     "Café", "Blues",
                            "Night",    "Björk",  "Greatest", "Hits",    "Vol.", "Disk",
                            "Backup",   "Photos", "Games",    "Drivers", "Tape", "Mix & Match"};
    auto title = [&](int wordCount) {
        QStringList parts;
        for (int i = 0; i < wordCount; ++i)
            parts << words[int(random() % words.size())];
        return parts.join(' ');
    };

    Table table;
    table.setColumnCount(6);
    table.setRowCount(dataRows + 1);
    const QStringList names{"", "Artist", "Album", "Track", "Length", "Notes"};
    for (int c = 0; c < 6; ++c)
        table.setCell(c, 0, names[c]);
    table.renumber();
    for (int r = 1; r <= dataRows; ++r) {
        table.setCell(1, r, title(2));
        table.setCell(2, r, title(2 + int(random() % 4)));
        table.setCell(3, r, QString::number(random() % 20 + 1));
        table.setCell(
            4, r, QStringLiteral("%1:%2").arg(random() % 9).arg(random() % 60, 2, 10, QChar('0')));
        if (withLinks && random() % 10 == 0)
            table.setCell(5, r, QStringLiteral("http://example.org/disk/%1").arg(r));
        else if (random() % 4 != 0)
            table.setCell(5, r, title(1 + int(random() % 3)));
    }
    return table;
}
