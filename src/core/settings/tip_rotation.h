#pragma once

#include <QString>
#include <QStringList>

class TextLookup;

// The fourteen tips of Tip of the Day and how they rotate. The number of
// the tip shown last is kept as text ("1" to "14"), as the store keeps it;
// a stored text outside that range stays as it is and never advances.

constexpr int kTipCount = 14;

// The tip texts in order: the English texts, or with a translation active
// the texts under the keys "Tip1" to "Tip14".
QStringList TipTexts(const TextLookup& texts);

// The number that follows: "1" to "13" advance by one, "14" gives "1";
// any other text (compared exactly) stays.
QString NextTipNumber(const QString& number);

// 1 to 14 for the texts "1" to "14"; 0 for any other text.
int TipNumber(const QString& number);
