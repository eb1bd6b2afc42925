#include "core/files/xlsx_writer.h"

#include "core/app/user_error.h"
#include "core/document/one_line_text.h"
#include "core/files/sheet_address.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <xlsxwriter.h>

#include <cstdio>
#include <string>
#include <sys/stat.h>

namespace {

QString tooLargeText(qint64 columns, qint64 rows)
{
    return QStringLiteral("A table of %1 columns and %2 rows does not fit on an Excel "
                          "worksheet; it holds at most %3 columns and %4 rows")
        .arg(columns)
        .arg(rows)
        .arg(XlsxWriter::kMaxColumns)
        .arg(XlsxWriter::kMaxRows);
}

qsizetype utf16Length(QByteArrayView utf8)
{
    // Only a text of more bytes than a cell holds characters can be too long.
    return utf8.size() <= XlsxWriter::kMaxTextLength ? utf8.size() : QString::fromUtf8(utf8).size();
}

// A name beside the target that the workbook is written under first, so
// that a failed export leaves an older file of the target's name alone.
// The library creates the file itself, with the usual permissions.
class TemporaryName
{
public:
    explicit TemporaryName(const QString& target)
    {
        QTemporaryFile reserve(QFileInfo(target).absoluteDir().filePath(
            QStringLiteral(".%1.XXXXXX").arg(QFileInfo(target).fileName())));
        if (!reserve.open())
            throw UserError(QStringLiteral("Cannot create file %1").arg(target));
        reserve.setAutoRemove(false);
        m_name = reserve.fileName();
    }
    ~TemporaryName() { QFile::remove(m_name); }
    TemporaryName(const TemporaryName&) = delete;
    TemporaryName& operator=(const TemporaryName&) = delete;

    const QString& name() const { return m_name; }

private:
    QString m_name;
};

// The file the library wrote, made readable as any new file is (the
// temporary name was created for the owner alone) and put in place.
void putInPlace(const QString& written, const QString& target)
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::chmod(QFile::encodeName(written).constData(), 0666 & ~mask);
    if (std::rename(QFile::encodeName(written).constData(), QFile::encodeName(target).constData()))
        throw UserError(QStringLiteral("Cannot create file %1").arg(target));
}

// Whether the sheet's XML may pass the 4 GB a plain zip entry holds: its
// texts and about 48 bytes of markup a cell and 32 a row. ZIP64 only then,
// as some readers refuse it.
// Tells `progress` 0 % now and then: the walk may be stopped.
bool needsZip64(const Table& table, const FileProgress& progress)
{
    constexpr qint64 kPlainZipLimit = qint64(3) << 30; // with room for escapes
    constexpr int kRowsBetweenReports = 4096;
    qint64 bytes = qint64(table.rowCount()) * 32;
    for (int r = 0; r < table.rowCount() && bytes <= kPlainZipLimit; ++r) {
        if (progress && r % kRowsBetweenReports == 0)
            progress(0, table.rowCount());
        for (int c = 0; c < table.columnCount(); ++c)
            if (const qsizetype size = table.cellUtf8(c, r).size())
                bytes += size + 48;
    }
    return bytes > kPlainZipLimit;
}

bool isHex(char byte)
{
    return (byte >= '0' && byte <= '9') || (byte >= 'a' && byte <= 'f') ||
           (byte >= 'A' && byte <= 'F');
}

// Readers take "_xHHHH_" in a text for an escaped character, so a text
// that holds such a run escapes its underscore ("_x005F_") to keep it.
void assignEscaped(std::string& text, QByteArrayView utf8)
{
    text.clear();
    for (qsizetype i = 0; i < utf8.size(); ++i) {
        if (utf8[i] == '_' && i + 6 < utf8.size() && utf8[i + 1] == 'x' && isHex(utf8[i + 2]) &&
            isHex(utf8[i + 3]) && isHex(utf8[i + 4]) && isHex(utf8[i + 5]) && utf8[i + 6] == '_') {
            text += "_x005F_";
            continue;
        }
        text += utf8[i];
    }
}

// Writes the cells row by row, as the constant-memory mode wants them:
// table cell (c, r) into sheet column c - 1, row r. A text with line
// breaks gets them as LF, in a cell that wraps its text, as Excel keeps one.
// An empty bottom right cell is written as a blank with a format of its
// own, so that the sheet keeps the table's empty last rows and columns.
lxw_error writeCells(lxw_worksheet* sheet, lxw_format* wrapped, lxw_format* blank,
                     const Table& table, QString& failedCell, const FileProgress& progress)
{
    constexpr int kRowsBetweenReports = 4096;
    std::string text; // the library wants the text ended by a NUL
    for (int r = 0; r < table.rowCount(); ++r) {
        if (progress && r % kRowsBetweenReports == 0)
            progress(r, table.rowCount());
        for (int c = 1; c < table.columnCount(); ++c) {
            QByteArrayView utf8 = table.cellUtf8(c, r);
            if (utf8.isEmpty())
                continue;
            const QByteArray withLf = WithLfLineBreaks(utf8);
            if (!withLf.isEmpty())
                utf8 = withLf;
            if (const qsizetype length = utf16Length(utf8); length > XlsxWriter::kMaxTextLength) {
                failedCell = QStringLiteral("The text for cell %1 has %2 characters; an Excel "
                                            "cell holds at most %3")
                                 .arg(SheetAddress::cellName({c, r + 1}))
                                 .arg(length)
                                 .arg(XlsxWriter::kMaxTextLength);
                return LXW_ERROR_MAX_STRING_LENGTH_EXCEEDED;
            }
            if (utf8.contains(QByteArrayView("_x")))
                assignEscaped(text, utf8);
            else
                text.assign(utf8.data(), std::size_t(utf8.size()));
            if (const lxw_error error =
                    worksheet_write_string(sheet, lxw_row_t(r), lxw_col_t(c - 1), text.c_str(),
                                           withLf.isEmpty() ? nullptr : wrapped))
                return error;
        }
    }
    const int lastColumn = table.columnCount() - 1;
    const int lastRow = table.rowCount() - 1;
    if (lastColumn >= 1 && lastRow >= 0 && table.cellUtf8(lastColumn, lastRow).isEmpty())
        return worksheet_write_blank(sheet, lxw_row_t(lastRow), lxw_col_t(lastColumn - 1), blank);
    return LXW_NO_ERROR;
}

} // namespace

void XlsxWriter::ExportXlsxWorkbook(const Table& table, const QString& fileName,
                                    const FileProgress& progress)
{
    if (table.columnCount() - 1 > kMaxColumns || table.rowCount() > kMaxRows)
        throw UserError(tooLargeText(table.columnCount() - 1, table.rowCount()));
    const TemporaryName temporary(fileName);
    const QByteArray path = QFile::encodeName(temporary.name());
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    options.use_zip64 = needsZip64(table, progress) ? LXW_TRUE : LXW_FALSE;
    lxw_workbook* book = workbook_new_opt(path.constData(), &options);
    lxw_worksheet* sheet = book ? workbook_add_worksheet(book, nullptr) : nullptr;
    if (!sheet) {
        if (book)
            lxw_workbook_free(book);
        throw UserError(QStringLiteral("Cannot create file %1").arg(fileName));
    }
    lxw_format* wrapped = workbook_add_format(book);
    if (wrapped)
        format_set_text_wrap(wrapped);
    lxw_format* blank = workbook_add_format(book);
    QString failedCell;
    lxw_error cellsError = LXW_NO_ERROR;
    try {
        cellsError = writeCells(sheet, wrapped, blank, table, failedCell, progress);
    } catch (...) {
        lxw_workbook_free(book); // the temporary file goes with `temporary`
        throw;
    }
    if (cellsError) {
        lxw_workbook_free(book);
        throw UserError(
            failedCell.isEmpty()
                ? QStringLiteral("Cannot write file %1: %2").arg(fileName, lxw_strerror(cellsError))
                : failedCell);
    }
    // Closing writes the workbook and frees it, whatever the outcome.
    if (const lxw_error error = workbook_close(book))
        throw UserError(
            QStringLiteral("Cannot write file %1: %2").arg(fileName, lxw_strerror(error)));
    putInPlace(temporary.name(), fileName);
}
