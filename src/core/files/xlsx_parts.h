#pragma once

#include "core/document/cell_text.h"
#include "core/files/cell_value_text.h"

#include <QHash>
#include <QString>
#include <QStringEncoder>
#include <QStringList>
#include <QStringView>

#include <functional>
#include <vector>

class ZipArchive;

// The parts of an .xlsx package around its sheets: where they are, the
// shared strings and the number formats of the cell styles.
namespace XlsxParts {

struct Package
{
    QString activeSheetPart;   // such as "xl/worksheets/sheet1.xml"
    QString sharedStringsPart; // empty when the workbook has none
    QString stylesPart;        // empty when the workbook has none
    bool epoch1904 = false;    // dates count from 1904-01-01
};

// Follows the package's relationships to the workbook and its active sheet
// (the view's active tab, the first sheet without one). Throws UserError
// when the workbook has no sheets or the active one is missing.
Package readPackage(const ZipArchive& archive, const QString& fileName);

// Texts of a part as the table keeps them: "_xHHHH_" escapes resolved, in
// UTF-8. One buffer serves every text, so a cell costs no allocation
// beyond its own text's.
class CellTextMaker
{
public:
    CellText operator()(QStringView text);
    // The text as it is, for values that are no texts of the file's
    // (numbers, booleans, error codes).
    CellText encoded(QStringView text);

private:
    QStringEncoder m_toUtf8{QStringEncoder::Utf8, QStringConverter::Flag::Stateless};
    QByteArray m_buffer;
};

// Each text is kept once, however many cells show it.
class SharedStrings
{
public:
    // Empty for an index the table does not hold.
    QByteArrayView utf8At(qint64 index) const
    {
        return index >= 0 && index < qint64(texts.size()) ? texts[std::size_t(index)].bytes()
                                                          : QByteArrayView();
    }
    std::vector<CellText> texts;
};
// `afterChunk` as for ReadXmlPart.
SharedStrings readSharedStrings(const ZipArchive& archive, const QString& part,
                                const QString& fileName,
                                const std::function<void()>& afterChunk = {});

class Styles
{
public:
    // What the number format of the cell style with this index shows.
    CellValueText::FormatKind kindOf(int style) const
    {
        return style >= 0 && style < qsizetype(kinds.size()) ? kinds[std::size_t(style)]
                                                             : CellValueText::FormatKind::Number;
    }
    std::vector<CellValueText::FormatKind> kinds;
};
Styles readStyles(const ZipArchive& archive, const QString& part, const QString& fileName);

// A text with the "_xHHHH_" escapes of Office Open XML resolved ("_x000D_"
// is a CR, "_x005F_x0041_" stays "_x0041_").
QString unescapedText(QStringView text);
// A cell of date type ("2024-03-01T12:30:00") as the date-formatted
// numbers show: "yyyy-mm-dd", with " hh:mm:ss" when it has a time.
QString isoDateText(QStringView text);

} // namespace XlsxParts
