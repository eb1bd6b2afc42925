#pragma once

#include <QString>

class TextLookup;

// The custom project kind, whose columns the user names in the Wizard.

// The most data columns a custom project is built with. Each column's name
// is asked in an input box of its own, with no way to stop halfway, so the
// count stays within what a person would type names for.
constexpr int kMaxCustomColumns = 100;

// The texts of the input box that asks for each column's name, fetched once
// when the Wizard is created.
struct ColumnNaming
{
    QString caption; // "Column Name"
    QString prompt;  // "Please Enter Column Name:"
    QString word;    // "Column": the proposed name is the word, a blank and the number

    static ColumnNaming fetch(const TextLookup& texts);
    QString proposedName(int column) const;
};

// The typed column count as a whole number from 1 to kMaxCustomColumns.
// Throws UserError "'<text>' is not a valid integer value" for a text that
// is no whole number, and a range message for any other number.
int ParseColumnCount(const QString& text, const TextLookup& texts);

// The message for a count outside 1 to kMaxCustomColumns; also its key.
QString ColumnCountRangeKey();
