/*
 * Supplies the tip texts and works out which tip number follows the one shown last. The texts come
 * from a lookup under numbered keys, with the built-in English text as the fallback. The number
 * stays a text throughout: it is checked against the valid numbers, advanced, and turned back into
 * text, while an unrecognised one is handed back unchanged.
 */
#include "core/settings/tip_rotation.h"

#include "core/settings/text_lookup.h"

namespace {

// The size is fixed by kTipCount, so a new tip needs that constant raised as well. Raising it
// without adding a text would leave a null pointer at the end. The position of a text decides its
// key, so inserting one in the middle shifts the keys of those after it.
const char* const kEnglishTips[kTipCount] = {
    "You can easy rename a column by selecting a column and press the right mouse button and "
    "select <Rename Column>.",
    "You can move a column or row by simply drag it with the mouse.",
    "By choosing Tools>Set Options, you can customize the program and printer options.",
    "You can read the contents of a Disk or CD by choosing Tools>Read Disk.",
    "You can Copy or Cut multiple cells or rows by choosing Edit>Select Multiple Cells, and then "
    "Choose Cut or Copy.",
    "You can get a description on every Toolbar Button by choosing Help>What Is?, and pressing "
    "the Toolbar Button you want a description on.",
    "You can Insert or Delete a Column by click your right mouse button, and select Insert or "
    "Delete Column.",
    "That you can find the next maching text you search for by press <F3>.",
    "That you can import excel files by choosing File>Import>Excel.",
    "You can export the project to many different formats by choosing File>Export, and select "
    "the format you want to export the project to.",
    "That you can choose many different file extension to read in the Read Disk option, by "
    "adding a semicolon <;> between every fileextension like <*.txt;*.doc>.",
    "You can delete a row by simply pressing the <Delete> key on your keyboard.",
    "You can easy get the index of a music CD if you have internet, just select Tools>Read Music "
    "CD.",
    "You can insert new rows by pressing the <Insert> key on your keyboard.",
};

} // namespace

QStringList TipTexts(const TextLookup& texts)
{
    QStringList tips;
    // Tips count from 1 but the array from 0: key "Tip1" goes with kEnglishTips[0].
    for (int n = 1; n <= kTipCount; ++n) {
        // The English texts are not the keys: the tips have keys of their own.
        tips << texts.LookupTextOr(QStringLiteral("Tip%1").arg(n),
                                   QString::fromLatin1(kEnglishTips[n - 1]));
    }
    return tips;
}

int TipNumber(const QString& number)
{
    for (int n = 1; n <= kTipCount; ++n)
        if (number == QString::number(n))
            return n;
    return 0;
}

QString NextTipNumber(const QString& number)
{
    const int n = TipNumber(number);
    if (n == 0)
        return number;
    // "13" gives "14", and "14" starts again at "1".
    return QString::number(n == kTipCount ? 1 : n + 1);
}
