/*
 * Reads one named stream out of an OLE2 container held in memory, and builds a new container
 * around one stream. Both directions run the library's one-time setup first, keep libgsf objects
 * in owners that release them, and move the data in pieces with the caller's callback run in
 * between. Failures of the library leave here as Biff::Fault, while a stream that is not there
 * gives a null array instead.
 */
#include "core/files/compound_file.h"

#include "core/files/biff_records.h"

#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-memory.h>
#include <gsf/gsf-input.h>
#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-memory.h>
#include <gsf/gsf-output.h>
#include <gsf/gsf-utils.h>

#include <algorithm>
#include <memory>
#include <mutex>

namespace CompoundFile {

namespace {

struct ObjectRelease
{
    void operator()(gpointer object) const { g_object_unref(object); }
};
template <typename T> using Owned = std::unique_ptr<T, ObjectRelease>;

void ignoreMessage(const gchar*, GLogLevelFlags, const gchar*, gpointer) {}

void initialiseOnce()
{
    static std::once_flag once;
    std::call_once(once, [] {
        gsf_init();
        // A damaged container makes the library complain on stderr before it
        // fails; the failure itself reaches the user as our error message.
        const auto levels = GLogLevelFlags(G_LOG_LEVEL_WARNING | G_LOG_LEVEL_CRITICAL);
        for (const char* domain : {"libgsf", "libgsf:msole"})
            g_log_set_handler(domain, levels, ignoreMessage, nullptr);
    });
}

// Takes over the error and frees it, so the text is copied out first; `otherwise` serves when the
// library set no error.
QString takeMessage(GError* error, const char* otherwise)
{
    const QString text = error ? QString::fromUtf8(error->message) : QString::fromUtf8(otherwise);
    if (error)
        g_error_free(error);
    return text;
}

// Large streams are read and written in pieces of this size, so that the
// work can be stopped in between.
constexpr qint64 kPieceBytes = 1 << 20;

QByteArray readAll(GsfInput* input, qint64 limit, const BetweenPieces& betweenPieces)
{
    // Checked before the buffer is allocated, so that a damaged size cannot ask for more memory
    // than the file's own length.
    const gsf_off_t size = gsf_input_size(input);
    // A stream can never hold more than the file it lives in.
    if (size < 0 || size > limit)
        throw Biff::Fault{QStringLiteral("the workbook stream is larger than the file")};
    QByteArray bytes(qsizetype(size), Qt::Uninitialized);
    for (qint64 at = 0; at < size; at += kPieceBytes) {
        if (betweenPieces && at > 0)
            betweenPieces();
        // A stream of 2,621,440 bytes goes as two pieces of 1,048,576 and one of 524,288, with the
        // callback run twice, before the second and the third.
        const qint64 piece = std::min(kPieceBytes, size - at);
        if (!gsf_input_read(input, std::size_t(piece),
                            reinterpret_cast<guint8*>(bytes.data() + at)))
            throw Biff::Fault{QStringLiteral("the workbook stream cannot be read")};
    }
    return bytes;
}

} // namespace

bool hasSignature(const QByteArray& fileBytes)
{
    return fileBytes.startsWith("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1");
}

QByteArray readStream(const QByteArray& fileBytes, const QStringList& names,
                      const BetweenPieces& betweenPieces)
{
    initialiseOnce();
    // FALSE leaves the bytes with the caller: libgsf reads them in place, so fileBytes must stay
    // unchanged until the owners below are gone.
    Owned<GsfInput> input(gsf_input_memory_new(
        reinterpret_cast<const guint8*>(fileBytes.constData()), fileBytes.size(), FALSE));
    GError* error = nullptr;
    Owned<GsfInfile> folder(gsf_infile_msole_new(input.get(), &error));
    if (!folder)
        throw Biff::Fault{takeMessage(error, "not a compound file")};
    const int children = gsf_infile_num_children(folder.get());
    // The order of `names` decides, not the folder's: with "A" before "B" and both present, A is
    // returned even if B is stored first.
    for (const QString& wanted : names) {
        for (int i = 0; i < children; ++i) {
            const char* name = gsf_infile_name_by_index(folder.get(), i);
            if (!name || QString::fromUtf8(name).compare(wanted, Qt::CaseInsensitive) != 0)
                continue;
            // Each child comes with a reference of its own, released when the loop moves on; a
            // null child or a folder of the wanted name is passed over.
            Owned<GsfInput> stream(gsf_infile_child_by_index(folder.get(), i));
            // Folders have children (streams report -1).
            if (stream && !(GSF_IS_INFILE(stream.get()) &&
                            gsf_infile_num_children(GSF_INFILE(stream.get())) >= 0))
                return readAll(stream.get(), fileBytes.size(), betweenPieces);
        }
    }
    return {};
}

QByteArray withStream(const QString& name, const QByteArray& stream,
                      const BetweenPieces& betweenPieces)
{
    initialiseOnce();
    Owned<GsfOutput> sink(gsf_output_memory_new());
    Owned<GsfOutfile> folder(gsf_outfile_msole_new(sink.get()));
    Owned<GsfOutput> child(gsf_outfile_new_child(folder.get(), name.toUtf8().constData(), FALSE));
    bool written = bool(child);
    for (qint64 at = 0; written && at < stream.size(); at += kPieceBytes) {
        if (betweenPieces && at > 0) {
            try {
                betweenPieces();
            } catch (...) {
                // Closed before they go, as the library expects.
                gsf_output_close(child.get());
                gsf_output_close(GSF_OUTPUT(folder.get()));
                throw;
            }
        }
        const qint64 piece = std::min(kPieceBytes, stream.size() - at);
        written = gsf_output_write(child.get(), std::size_t(piece),
                                   reinterpret_cast<const guint8*>(stream.constData() + at));
    }
    // The child goes first, because closing the root folder writes the directory and allocation
    // tables, which need the stream's final size.
    written =
        written && gsf_output_close(child.get()) && gsf_output_close(GSF_OUTPUT(folder.get()));
    if (!written)
        throw Biff::Fault{QStringLiteral("the compound file cannot be built")};
    const gsf_off_t size = gsf_output_size(sink.get());
    // The bytes belong to the sink, so the return copies them before the sink is released.
    const guint8* bytes = gsf_output_memory_get_bytes(GSF_OUTPUT_MEMORY(sink.get()));
    // Closing the compound file closed the sink too.
    return QByteArray(reinterpret_cast<const char*>(bytes), qsizetype(size));
}

} // namespace CompoundFile
