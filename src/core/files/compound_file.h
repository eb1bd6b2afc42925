#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

// The OLE2 compound-file container that .xls workbooks live in, through
// libgsf. Its faults are thrown as Biff::Fault.
namespace CompoundFile {

// Called between pieces of a large stream read or written; it may throw to
// stop the work.
using BetweenPieces = std::function<void()>;

// Whether the bytes start with the compound file's signature.
bool hasSignature(const QByteArray& fileBytes);
// The contents of the first stream in the root folder whose name is one of
// `names`, compared without regard to case; a null array when there is none.
QByteArray readStream(const QByteArray& fileBytes, const QStringList& names,
                      const BetweenPieces& betweenPieces = {});
// A compound file holding one stream of that name.
QByteArray withStream(const QString& name, const QByteArray& stream,
                      const BetweenPieces& betweenPieces = {});

} // namespace CompoundFile
