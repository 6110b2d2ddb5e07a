/*
 * Wraps one byte stream in an OLE compound file and takes it out again, with libgsf doing the
 * format. Build and WriteFile share buildInMemory, which assembles the file in memory and lends
 * the bytes to a callback; ReadFile loads a whole file and passes it to Extract. Bytes without the
 * signature come back from Extract unchanged, so a plain file can be read by the same call. A
 * damaged container throws CArchiveException, trouble with the file itself CFileException.
 */
#include "platform/framework/CCompoundFile.h"

#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#pragma push_macro("signals")
#undef signals
#include <gsf/gsf.h>
#pragma pop_macro("signals")
#include <mutex>

#include "platform/framework/CArchiveException.h"
#include "platform/framework/CFileException.h"
#include "platform/framework/FileBytes.h"
#include "platform/framework/FileWrite.h"

namespace {
const QByteArray kSignature = QByteArray::fromHex("D0CF11E0A1B11AE1");

Q_LOGGING_CATEGORY(lcCompoundFile, "vt.compoundfile", QtWarningMsg)

// libgsf tells of damaged files through GLib's log, which writes to standard error; its
// messages go to the program's own log instead (off unless QT_LOGGING_RULES asks).
void logMessage(const gchar* domain, GLogLevelFlags level, const gchar* message, gpointer)
{
    if (domain && qstrncmp(domain, "libgsf", 6) == 0) {
        qCInfo(lcCompoundFile, "%s: %s", domain, message);
        return;
    }
    g_log_default_handler(domain, level, message, nullptr);
}

void initGsf()
{
    // Runs once per process, whichever thread arrives first. The log handler is set before
    // gsf_init, so messages from that call are routed too.
    static std::once_flag once;
    std::call_once(once, [] {
        g_log_set_default_handler(logMessage, nullptr);
        gsf_init();
    });
}

// Gives back one GObject reference at the end of the scope, also when an exception leaves it.
// Locals are released in reverse order, so a child goes before its container and the container
// before the memory under it.
struct GObjectRef {
    explicit GObjectRef(gpointer p = nullptr) : ptr(p) {}
    ~GObjectRef() { if (ptr) g_object_unref(ptr); }
    GObjectRef(const GObjectRef&) = delete;
    GObjectRef& operator=(const GObjectRef&) = delete;
    gpointer ptr;
};
} // namespace

bool CCompoundFile::HasSignature(const QByteArray& head)
{
    return head.startsWith(kSignature);
}

namespace {
// The compound file of one stream, in libgsf's memory; sink gets its bytes while they live.
template <typename Sink>
void buildInMemory(const QByteArray& contents, const QString& streamName, Sink&& sink)
{
    initGsf();
    GObjectRef memory(gsf_output_memory_new());
    GObjectRef outfile(gsf_outfile_msole_new(GSF_OUTPUT(memory.ptr)));
    if (!outfile.ptr)
        throw CFileException(CFileException::genericException, QString(), QStringLiteral("cannot create compound file"));
    {
        const QByteArray name = streamName.toUtf8();
        GObjectRef child(gsf_outfile_new_child(GSF_OUTFILE(outfile.ptr), name.constData(), FALSE));
        if (!child.ptr)
            throw CFileException(CFileException::genericException, QString(), QStringLiteral("cannot create stream"));
        // Empty contents still leave a stream in the container, of length 0.
        if (!contents.isEmpty()
            && !gsf_output_write(GSF_OUTPUT(child.ptr), static_cast<size_t>(contents.size()),
                                 reinterpret_cast<const guint8*>(contents.constData())))
            throw CFileException(CFileException::genericException, QString(), QStringLiteral("cannot write stream"));
        // Closed before its container, whose own close writes the tables that describe the
        // finished stream.
        gsf_output_close(GSF_OUTPUT(child.ptr));
    }
    gsf_output_close(GSF_OUTPUT(outfile.ptr));
    const guint8* bytes = gsf_output_memory_get_bytes(GSF_OUTPUT_MEMORY(memory.ptr));
    const gsf_off_t size = gsf_output_size(GSF_OUTPUT(memory.ptr));
    sink(reinterpret_cast<const char*>(bytes), static_cast<qsizetype>(size));
}
} // namespace

QByteArray CCompoundFile::Build(const QByteArray& contents, const QString& streamName)
{
    QByteArray file;
    // This constructor copies the bytes, which is needed because libgsf's buffer is gone once
    // buildInMemory returns.
    buildInMemory(contents, streamName, [&file](const char* bytes, qsizetype size) { file = QByteArray(bytes, size); });
    return file;
}

QByteArray CCompoundFile::Extract(const QByteArray& file, const QString& fileName, const QString& streamName)
{
    if (!HasSignature(file))
        return file;
    initGsf();
    // FALSE leaves the buffer with file: libgsf only borrows the bytes, so file has to outlive
    // input.
    GObjectRef input(gsf_input_memory_new(reinterpret_cast<const guint8*>(file.constData()),
                                          static_cast<gsf_off_t>(file.size()), FALSE));
    GError* err = nullptr;
    GObjectRef infile(gsf_infile_msole_new(GSF_INPUT(input.ptr), &err));
    // The text of the GError is dropped; the null infile alone decides, and the caller gets
    // badIndex with the file name.
    if (err)
        g_error_free(err);
    if (!infile.ptr)
        throw CArchiveException(CArchiveException::badIndex, fileName);
    const QByteArray name = streamName.toUtf8();
    GObjectRef child(gsf_infile_child_by_name(GSF_INFILE(infile.ptr), name.constData()));
    if (!child.ptr)
        throw CArchiveException(CArchiveException::badIndex, fileName);
    const gsf_off_t size = gsf_input_size(GSF_INPUT(child.ptr));
    // The size comes from the file's own directory, so it is bounded before the resize; otherwise
    // a damaged entry could ask for a huge allocation.
    if (size < 0 || size > kMaxFileSize)
        throw CArchiveException(CArchiveException::badIndex, fileName);
    QByteArray out;
    out.resize(static_cast<qsizetype>(size));
    if (size > 0
        && !gsf_input_read(GSF_INPUT(child.ptr), static_cast<size_t>(size), reinterpret_cast<guint8*>(out.data())))
        throw CArchiveException(CArchiveException::endOfFile, fileName);
    return out;
}

void CCompoundFile::WriteFile(const QString& path, const QByteArray& contents, const QString& streamName)
{
    // Written from libgsf's buffer: a copy of a file of many megabytes costs as much as
    // the write.
    bool built = false;
    try {
        buildInMemory(contents, streamName, [&](const char* bytes, qsizetype size) {
            built = true;
            FileWrite::Replace(path, QByteArray::fromRawData(bytes, size));
        });
    } catch (CFileException& e) {
        // Before built is set, the exception comes from buildInMemory, which knows no path, so the
        // path is added here. Later ones come from Replace and name their file already.
        if (!built)
            e.m_strFileName = path;
        throw;
    }
}

QByteArray CCompoundFile::ReadFile(const QString& path, const QString& streamName)
{
    QFile in(path);
    // isFile is asked first, so a folder or a device is refused without being opened.
    if (!QFileInfo(path).isFile() || !in.open(QIODevice::ReadOnly))
        throw CFileException::OfRead(in, path);
    QByteArray bytes;
    switch (FileBytes::ReadAll(in, kMaxFileSize, &bytes)) {
    case FileBytes::Result::tooLarge:
        throw CFileException(CFileException::invalidFile, path, QStringLiteral("file too large"));
    case FileBytes::Result::readError: throw CFileException::OfRead(in, path);
    case FileBytes::Result::ok: break;
    }
    return Extract(bytes, path, streamName);
}
