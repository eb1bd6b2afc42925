#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The OLE2 compound-file container that .xls workbooks live in, through
// libgsf. Its faults are thrown as Biff::Fault.
namespace CompoundFile {

// Whether the bytes start with the compound file's signature.
bool hasSignature(const QByteArray& fileBytes);
// The contents of the first stream in the root folder whose name is one of
// `names`, compared without regard to case; a null array when there is none.
QByteArray readStream(const QByteArray& fileBytes, const QStringList& names);
// A compound file holding one stream of that name.
QByteArray withStream(const QString& name, const QByteArray& stream);

} // namespace CompoundFile
