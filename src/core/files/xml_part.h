#pragma once

#include <QString>
#include <QStringView>
#include <QXmlStreamAttributes>

#include <functional>

class ZipArchive;

// What one XML part of a zip package is read for: its elements by local
// name (namespaces aside, so transitional and strict files read alike) and
// the text inside them.
class XmlPartHandler
{
public:
    virtual ~XmlPartHandler() = default;
    virtual void start(QStringView name, const QXmlStreamAttributes& attributes) = 0;
    virtual void text(QStringView text) = 0;
    virtual void end(QStringView name) = 0;
};

// Elements may nest this deep; real parts stay below ten.
constexpr int kMaxXmlDepth = 256;

// Streams the part through the handler a chunk at a time, so a part is
// never held whole; `afterChunk` hears each chunk's end (and may throw to
// stop). Throws UserError naming `fileName` when the part is missing,
// damaged, no well-formed XML, holds a document type declaration or nests
// deeper than kMaxXmlDepth.
void ReadXmlPart(const ZipArchive& archive, const QString& part, XmlPartHandler& handler,
                 const QString& fileName, const std::function<void()>& afterChunk = {});

// The value of the attribute of that local name, in whatever namespace.
QStringView AttributeValue(const QXmlStreamAttributes& attributes, QStringView localName);
