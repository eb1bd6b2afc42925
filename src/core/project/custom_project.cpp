/*
 * Supplies the texts for naming a custom project's columns and checks the typed column count.
 * Texts shown to the user go through the lookup, except the message for input that is no number.
 */
#include "core/project/custom_project.h"

#include "core/app/user_error.h"
#include "core/settings/text_lookup.h"

ColumnNaming ColumnNaming::fetch(const TextLookup& texts)
{
    return {texts.LookupText(QStringLiteral("Column Name")),
            texts.LookupText(QStringLiteral("Please Enter Column Name:")),
            texts.LookupText(QStringLiteral("Column"))};
}

QString ColumnNaming::proposedName(int column) const
{
    return word + QLatin1Char(' ') + QString::number(column);
}

QString ColumnCountRangeKey()
{
    return QStringLiteral("The number of columns must be from 1 to 100");
}

int ParseColumnCount(const QString& text, const TextLookup& texts)
{
    // The message spells the limit out, so changing the constant stops the build until the text is
    // changed with it.
    static_assert(kMaxCustomColumns == 100, "the range message names the limit");
    bool ok = false;
    // Blanks around the number are forgiven; anything else is no number.
    const int count = text.trimmed().toInt(&ok, 10);
    // Empty text and numbers too large for an int end here too.
    if (!ok)
        throw UserError(QStringLiteral("'%1' is not a valid integer value").arg(text));
    if (count < 1 || count > kMaxCustomColumns)
        throw UserError(texts.LookupText(ColumnCountRangeKey()));
    return count;
}
