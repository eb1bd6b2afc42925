/*
 * Feeds a zip part to a pull parser as its bytes arrive and passes elements and text on to the
 * handler, so the XML is not gathered whole here. Running out of input in mid-document is normal
 * between chunks and becomes an error only in finish, which must therefore follow the last feed.
 * Damaged XML ends in a UserError that names the workbook and the part.
 */
#include "core/files/xml_part.h"

#include "core/app/user_error.h"
#include "core/files/zip_archive.h"

#include <QXmlStreamReader>

namespace {

class PartParser
{
public:
    PartParser(XmlPartHandler& handler, const QString& part, const QString& fileName)
        : m_handler(handler), m_part(part), m_fileName(fileName)
    {}

    void feed(QByteArrayView bytes)
    {
        // The copy lets the reader keep the bytes after the callback's view is gone.
        m_xml.addData(QByteArray(bytes.data(), bytes.size()));
        drain();
    }

    void finish()
    {
        if (!m_xml.atEnd() || m_xml.hasError() || m_depth != 0)
            fail(m_xml.hasError() ? m_xml.errorString() : QStringLiteral("it ends too early"));
    }

private:
    void drain()
    {
        while (!m_xml.atEnd()) {
            switch (m_xml.readNext()) {
            case QXmlStreamReader::StartElement:
                if (++m_depth > kMaxXmlDepth)
                    fail(QStringLiteral("elements nest more than %1 deep").arg(kMaxXmlDepth));
                // name() leaves out the prefix, so "x:c" arrives as "c". A handler must copy what
                // it keeps, as the views do not outlast the next readNext.
                m_handler.start(m_xml.name(), m_xml.attributes());
                break;
            case QXmlStreamReader::EndElement:
                --m_depth;
                m_handler.end(m_xml.name());
                break;
            case QXmlStreamReader::Characters:
                m_handler.text(m_xml.text());
                break;
            case QXmlStreamReader::DTD:
                // Office files never declare one; entities are how XML bombs work.
                fail(QStringLiteral("it declares a document type"));
            case QXmlStreamReader::Invalid:
                // New data makes atEnd false again, so the next drain resumes where this one
                // stopped.
                if (m_xml.error() == QXmlStreamReader::PrematureEndOfDocumentError)
                    return; // the next chunk goes on
                fail(m_xml.errorString());
            default:
                break;
            }
        }
    }

    [[noreturn]] void fail(const QString& reason) const
    {
        throw UserError(QStringLiteral("Cannot read workbook %1: its part %2 is damaged (%3)")
                            .arg(m_fileName, m_part, reason));
    }

    XmlPartHandler& m_handler;
    const QString& m_part;
    const QString& m_fileName;
    QXmlStreamReader m_xml;
    int m_depth = 0;
};

} // namespace

void ReadXmlPart(const ZipArchive& archive, const QString& part, XmlPartHandler& handler,
                 const QString& fileName, const std::function<void()>& afterChunk)
{
    PartParser parser(handler, part, fileName);
    archive.read(part, [&parser, &afterChunk](QByteArrayView bytes) {
        parser.feed(bytes);
        // Calling an empty std::function would throw, hence the test.
        if (afterChunk)
            afterChunk();
    });
    parser.finish();
}

QStringView AttributeValue(const QXmlStreamAttributes& attributes, QStringView localName)
{
    // Prefixes are ignored and the first match wins, so "r:id" is found as "id". A missing
    // attribute and an empty one both give an empty view.
    for (const QXmlStreamAttribute& attribute : attributes)
        if (attribute.name() == localName)
            return attribute.value();
    return {};
}
