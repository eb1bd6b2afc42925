#pragma once

#include "core/app/user_error.h"
#include "core/files/file_fingerprint.h"

#include <QList>
#include <QString>

#include <cstddef>
#include <functional>

class Table;

// Project files (*.qlx): a dimension line "C,R", one "cw i,w" line per
// column and one "c,r,text" line per non-empty cell, each ending in CR LF.
// Cell texts are written as UTF-8 with CR stored as byte 09 and LF as 08.

// How far a read or write has got, for a progress display: `done` of
// `total` (bytes of the file when reading, rows when writing). An exception
// it throws ends the read or write as a failure would.
using FileProgress = std::function<void(qint64 done, qint64 total)>;

struct ProjectFileSaveOptions
{
    // The file replaced stays beside the new one as "<name>~" (for a
    // symbolic link: beside the file it points to). It is linked there
    // before the new file takes its name, so the old contents are never
    // missing from the disk.
    bool keepBackup = false;
};

// Writes the whole table. The previous file survives a failed write (the new
// contents go to a temporary file that replaces it only when complete);
// throws UserError when the file cannot be written, or when the backup
// asked for cannot be kept (the old file then stays as it was). Returns
// what the new file on disk is, its bytes' hash included.
FileFingerprint SaveToProjectFile(const Table& table, const QString& fileName,
                                  const FileProgress& progress = {},
                                  const ProjectFileSaveOptions& options = {});

// The bytes SaveToProjectFile would write, written to an open file through
// `buffer` (at least kProjectFileBufferSize bytes) with write() alone: no
// memory allocated, no lock, no thread. For a forked copy of the program,
// which may do no more than that. True when everything was written.
constexpr std::size_t kProjectFileBufferSize = 1 << 20;
bool WriteProjectFileBytes(const Table& table, int fd, char* buffer, std::size_t size);

// What a read found out about the file beyond its contents.
struct ProjectFileReading
{
    // The file ends in the middle of a line. Every line the writer writes
    // ends in CR LF, so the file was cut short or damaged and whatever
    // followed is missing. (Empty cells have no lines, so a file cut
    // exactly at the end of a line looks like a smaller project: only the
    // missing line end tells.)
    bool cutShort = false;
    // Cell lines beyond the size the first line declares: the table was
    // enlarged to hold them.
    qint64 cellsOutside = 0;
    // Lines that could not be read at all (no column and row numbers, such
    // as a merge's conflict markers) and were left out; the first few of
    // their line numbers, counting the dimension line as line 1.
    qint64 unreadableLines = 0;
    QList<qint64> firstUnreadableLines;
};

// A file whose first line is no dimension line: not a project at all.
class NotAProjectFile : public UserError
{
public:
    NotAProjectFile() : UserError(QStringLiteral("This file is not a Quellary project")) {}
};

// Reads the file into the table: counts, column widths and the texts of the
// cells it lists; everything else of the table stays as it was. Malformed
// lines are read leniently; the table grows to hold cells beyond the
// declared size, and lines whose cell position cannot be read are left out
// (both told in the result). Throws UserError "File <name> not found" when
// the file cannot be opened, NotAProjectFile when it is empty or its first
// line does not start with two numbers and a comma between them, and a
// UserError when it asks for a table too large to hold (its cells beyond
// the declared size included); the table is then unchanged.
ProjectFileReading LoadFromProjectFile(Table& table, const QString& fileName,
                                       const FileProgress& progress = {});
