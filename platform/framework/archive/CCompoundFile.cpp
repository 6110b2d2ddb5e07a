#include "platform/framework/archive/CCompoundFile.h"

#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#pragma push_macro("signals")
#undef signals
#include <gsf/gsf.h>
#pragma pop_macro("signals")
#include <mutex>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>

#include <unistd.h>

#include "platform/framework/archive/CArchive.h"
#include "platform/framework/archive/CArchiveException.h"
#include "platform/framework/files/CFileException.h"
#include "platform/framework/files/FileBytes.h"
#include "platform/framework/files/FileWrite.h"
#include "platform/framework/system/CLazyLibrary.h"

// libgsf and GObject are opened when a compound file is first read or written; GLib,
// which Qt has loaded already, is linked. The build gives the libraries' sonames.
namespace {
CLazyLibrary& gsfLibrary()
{
    static CLazyLibrary library(VT_GSF_SONAME, {
        "gsf_infile_child_by_name", "gsf_infile_get_type",
        "gsf_infile_msole_new", "gsf_init", "gsf_input_get_type",
        "gsf_input_memory_new", "gsf_input_read", "gsf_input_size",
        "gsf_input_stdio_new", "gsf_outfile_get_type",
        "gsf_outfile_msole_new", "gsf_outfile_new_child",
        "gsf_output_close", "gsf_output_get_type",
        "gsf_output_is_closed", "gsf_output_memory_get_bytes",
        "gsf_output_memory_get_type", "gsf_output_memory_new",
        "gsf_output_size", "gsf_output_write"});
    return library;
}
CLazyLibrary& gobjectLibrary()
{
    static CLazyLibrary library(VT_GOBJECT_SONAME, {
        "g_object_new", "g_object_unref", "g_type_check_class_cast",
        "g_type_check_instance_cast",
        "g_type_class_adjust_private_offset", "g_type_class_peek_parent",
        "g_type_register_static_simple"});
    return library;
}
} // namespace
#define gsf_infile_child_by_name(...) VT_LAZY_CALL(gsfLibrary(), gsf_infile_child_by_name)(__VA_ARGS__)
#define gsf_infile_get_type(...) VT_LAZY_CALL(gsfLibrary(), gsf_infile_get_type)(__VA_ARGS__)
#define gsf_infile_msole_new(...) VT_LAZY_CALL(gsfLibrary(), gsf_infile_msole_new)(__VA_ARGS__)
#define gsf_init(...) VT_LAZY_CALL(gsfLibrary(), gsf_init)(__VA_ARGS__)
#define gsf_input_get_type(...) VT_LAZY_CALL(gsfLibrary(), gsf_input_get_type)(__VA_ARGS__)
#define gsf_input_memory_new(...) VT_LAZY_CALL(gsfLibrary(), gsf_input_memory_new)(__VA_ARGS__)
#define gsf_input_read(...) VT_LAZY_CALL(gsfLibrary(), gsf_input_read)(__VA_ARGS__)
#define gsf_input_size(...) VT_LAZY_CALL(gsfLibrary(), gsf_input_size)(__VA_ARGS__)
#define gsf_input_stdio_new(...) VT_LAZY_CALL(gsfLibrary(), gsf_input_stdio_new)(__VA_ARGS__)
#define gsf_outfile_get_type(...) VT_LAZY_CALL(gsfLibrary(), gsf_outfile_get_type)(__VA_ARGS__)
#define gsf_outfile_msole_new(...) VT_LAZY_CALL(gsfLibrary(), gsf_outfile_msole_new)(__VA_ARGS__)
#define gsf_outfile_new_child(...) VT_LAZY_CALL(gsfLibrary(), gsf_outfile_new_child)(__VA_ARGS__)
#define gsf_output_close(...) VT_LAZY_CALL(gsfLibrary(), gsf_output_close)(__VA_ARGS__)
#define gsf_output_get_type(...) VT_LAZY_CALL(gsfLibrary(), gsf_output_get_type)(__VA_ARGS__)
#define gsf_output_is_closed(...) VT_LAZY_CALL(gsfLibrary(), gsf_output_is_closed)(__VA_ARGS__)
#define gsf_output_memory_get_bytes(...) VT_LAZY_CALL(gsfLibrary(), gsf_output_memory_get_bytes)(__VA_ARGS__)
#define gsf_output_memory_get_type(...) VT_LAZY_CALL(gsfLibrary(), gsf_output_memory_get_type)(__VA_ARGS__)
#define gsf_output_memory_new(...) VT_LAZY_CALL(gsfLibrary(), gsf_output_memory_new)(__VA_ARGS__)
#define gsf_output_size(...) VT_LAZY_CALL(gsfLibrary(), gsf_output_size)(__VA_ARGS__)
#define gsf_output_write(...) VT_LAZY_CALL(gsfLibrary(), gsf_output_write)(__VA_ARGS__)
#define g_object_new(...) VT_LAZY_CALL(gobjectLibrary(), g_object_new)(__VA_ARGS__)
#define g_object_unref(...) VT_LAZY_CALL(gobjectLibrary(), g_object_unref)(__VA_ARGS__)
#define g_type_check_class_cast(...) VT_LAZY_CALL(gobjectLibrary(), g_type_check_class_cast)(__VA_ARGS__)
#define g_type_check_instance_cast(...) VT_LAZY_CALL(gobjectLibrary(), g_type_check_instance_cast)(__VA_ARGS__)
#define g_type_class_adjust_private_offset(...) VT_LAZY_CALL(gobjectLibrary(), g_type_class_adjust_private_offset)(__VA_ARGS__)
#define g_type_class_peek_parent(...) VT_LAZY_CALL(gobjectLibrary(), g_type_class_peek_parent)(__VA_ARGS__)
#define g_type_register_static_simple(...) VT_LAZY_CALL(gobjectLibrary(), g_type_register_static_simple)(__VA_ARGS__)

namespace {
const QByteArray kSignature = QByteArray::fromHex("D0CF11E0A1B11AE1");

Q_LOGGING_CATEGORY(lcCompoundFile, "vt.compoundfile", QtWarningMsg)

// libgsf tells of damaged files through GLib's log, which writes to standard error, with
// a domain or without one. While libgsf is called on a thread (a GsfCall lives), every
// GLib message of that thread goes to the program's own log instead (off unless
// QT_LOGGING_RULES asks); GLib's other messages of the process go on as ever.
thread_local int t_gsfCalls = 0;

void logMessage(const gchar* domain, GLogLevelFlags level, const gchar* message, gpointer)
{
    if (t_gsfCalls > 0) {
        qCInfo(lcCompoundFile, "%s: %s", domain ? domain : "libgsf", message);
        return;
    }
    g_log_default_handler(domain, level, message, nullptr);
}

void initGsf()
{
    static std::once_flag once;
    std::call_once(once, [] {
        g_log_set_default_handler(logMessage, nullptr);
        gsf_init();
    });
}

// Marks the time libgsf is called; the first one starts libgsf.
struct GsfCall {
    GsfCall()
    {
        QString missing;
        // GObject first: libgsf needs it, so a GObject that does not load was told as
        // libgsf's failure, under libgsf's name.
        if (!gobjectLibrary().Open(&missing) || !gsfLibrary().Open(&missing))
            throw CFileException(CFileException::genericException, QString(), missing);
        initGsf();
        ++t_gsfCalls;
    }
    ~GsfCall() { --t_gsfCalls; }
    GsfCall(const GsfCall&) = delete;
    GsfCall& operator=(const GsfCall&) = delete;
};

struct GObjectRef {
    explicit GObjectRef(gpointer p = nullptr) : ptr(p) {}
    ~GObjectRef() { if (ptr) g_object_unref(ptr); }
    GObjectRef(const GObjectRef&) = delete;
    GObjectRef& operator=(const GObjectRef&) = delete;
    gpointer ptr;
};

// The named stream of the compound file that an input holds, with its size.
struct OpenStream {
    GObjectRef infile;
    GObjectRef child;
    gsf_off_t size = 0;
};

// Opens streamName of the compound file in input; badIndex for a file that is none or
// lacks the stream. libgsf refuses a stream larger than the blocks the file holds.
void openStream(GsfInput* input, const QString& streamName, const QString& fileName, OpenStream& s)
{
    GError* err = nullptr;
    s.infile.ptr = gsf_infile_msole_new(input, &err);
    if (err)
        g_error_free(err);
    if (!s.infile.ptr)
        throw CArchiveException(CArchiveException::badIndex, fileName);
    const QByteArray name = streamName.toUtf8();
    s.child.ptr = gsf_infile_child_by_name(GSF_INFILE(s.infile.ptr), name.constData());
    if (!s.child.ptr)
        throw CArchiveException(CArchiveException::badIndex, fileName);
    s.size = gsf_input_size(GSF_INPUT(s.child.ptr));
    if (s.size < 0)
        throw CArchiveException(CArchiveException::badIndex, fileName);
}
} // namespace

bool CCompoundFile::HasSignature(const QByteArray& head)
{
    return head.startsWith(kSignature);
}

namespace {
// A libgsf output into an open file, written at libgsf's offsets through a buffer of its
// own (libgsf writes its tables four bytes at a time). Every write but the last ends on
// a multiple of the buffer's size: the file system takes such writes faster, and then
// replaces the previous file faster. The first failed write stops it and keeps its
// error number.
struct VtFdOutput {
    GsfOutput output;
    int fd;
    int err;
    gsf_off_t at; // the file offset of buf
    guint8* buf;
    size_t used;
};
struct VtFdOutputClass {
    GsfOutputClass output_class;
};
G_DEFINE_TYPE(VtFdOutput, vt_fd_output, GSF_OUTPUT_TYPE)

constexpr gsf_off_t kFdBufferSize = 64 * 1024;

VtFdOutput* fdOutput(gpointer p) { return reinterpret_cast<VtFdOutput*>(p); }

bool fdPut(VtFdOutput* o, const guint8* data, size_t size, gsf_off_t at)
{
    if (o->err == 0 && size > 0)
        o->err = FileWrite::WriteAt(o->fd, reinterpret_cast<const char*>(data), qsizetype(size), qint64(at));
    return o->err == 0;
}

bool fdFlush(VtFdOutput* o)
{
    const size_t used = o->used;
    o->used = 0;
    const bool ok = fdPut(o, o->buf, used, o->at);
    o->at += gsf_off_t(used);
    return ok;
}

gboolean fdWrite(GsfOutput* output, size_t size, const guint8* data)
{
    VtFdOutput* o = fdOutput(output);
    if (o->err != 0)
        return FALSE;
    if (o->used > 0 && o->at + gsf_off_t(o->used) != output->cur_offset && !fdFlush(o))
        return FALSE;
    if (o->used == 0)
        o->at = output->cur_offset;
    while (size > 0) {
        const gsf_off_t end = o->at + gsf_off_t(o->used);
        if (o->used == 0 && end % kFdBufferSize == 0 && gsf_off_t(size) >= kFdBufferSize) {
            // Whole blocks from a boundary on go to the file directly.
            const size_t whole = size - size % size_t(kFdBufferSize);
            if (!fdPut(o, data, whole, end))
                return FALSE;
            o->at = end + gsf_off_t(whole);
            data += whole;
            size -= whole;
            continue;
        }
        // Up to the next boundary into the buffer, which then goes to the file.
        const size_t room = size_t(kFdBufferSize - end % kFdBufferSize);
        const size_t n = std::min(size, room);
        if (!o->buf)
            o->buf = static_cast<guint8*>(g_malloc(size_t(kFdBufferSize)));
        std::memcpy(o->buf + o->used, data, n);
        o->used += n;
        data += n;
        size -= n;
        if (n == room && !fdFlush(o))
            return FALSE;
    }
    return TRUE;
}

gboolean fdSeek(GsfOutput* output, gsf_off_t, GSeekType) { return fdFlush(fdOutput(output)); }

gboolean fdClose(GsfOutput* output) { return fdFlush(fdOutput(output)); }

void fdFinalize(GObject* object)
{
    VtFdOutput* o = fdOutput(object);
    g_free(o->buf);
    o->buf = nullptr;
    o->used = 0;
    G_OBJECT_CLASS(vt_fd_output_parent_class)->finalize(object);
}

void vt_fd_output_init(VtFdOutput* o) { o->fd = -1; }

void vt_fd_output_class_init(VtFdOutputClass* cls)
{
    G_OBJECT_CLASS(cls)->finalize = fdFinalize;
    GsfOutputClass* out = &cls->output_class;
    out->Write = fdWrite;
    out->Seek = fdSeek;
    out->Close = fdClose;
}

// Thrown out of the stream's producer when the file's write failed.
struct FileWriteFailed {};

// The compound file of one stream into out; produce writes the stream. failed tells
// whether out could not write.
template <typename Failed>
void writeCompound(GsfOutput* out, const QString& streamName,
                   const std::function<void(const CCompoundFile::StreamSink&)>& produce, Failed&& failed)
{
    GObjectRef outfile(gsf_outfile_msole_new(out));
    if (!outfile.ptr)
        throw CFileException(CFileException::genericException, QString(), QStringLiteral("cannot create compound file"));
    const QByteArray name = streamName.toUtf8();
    GObjectRef child(gsf_outfile_new_child(GSF_OUTFILE(outfile.ptr), name.constData(), FALSE));
    if (!child.ptr)
        throw CFileException(CFileException::genericException, QString(), QStringLiteral("cannot create stream"));
    const auto closeAll = [&] {
        gsf_output_close(GSF_OUTPUT(child.ptr));
        gsf_output_close(GSF_OUTPUT(outfile.ptr));
    };
    try {
        produce([&](const char* bytes, qsizetype size) {
            const bool written = size <= 0
                                 || gsf_output_write(GSF_OUTPUT(child.ptr), static_cast<size_t>(size),
                                                     reinterpret_cast<const guint8*>(bytes));
            if (failed())
                throw FileWriteFailed();
            if (!written)
                throw CFileException(CFileException::genericException, QString(), QStringLiteral("cannot write stream"));
        });
    } catch (...) {
        // Closed once here, also after a failure: the file is dropped then anyway.
        closeAll();
        throw;
    }
    closeAll();
}

// The compound file of one stream, in libgsf's memory; sink gets its bytes while they live.
template <typename Sink>
void buildInMemory(const std::function<void(const CCompoundFile::StreamSink&)>& produce, const QString& streamName,
                   Sink&& sink)
{
    const GsfCall call;
    GObjectRef memory(gsf_output_memory_new());
    writeCompound(GSF_OUTPUT(memory.ptr), streamName, produce, [] { return false; });
    const guint8* bytes = gsf_output_memory_get_bytes(GSF_OUTPUT_MEMORY(memory.ptr));
    const gsf_off_t size = gsf_output_size(GSF_OUTPUT(memory.ptr));
    sink(reinterpret_cast<const char*>(bytes), static_cast<qsizetype>(size));
}

// The compound file written into fd; the error number of its failed write, or 0. A file
// that cannot seek (a pipe) gets it built in memory first.
int writeCompoundFile(int fd, const std::function<void(const CCompoundFile::StreamSink&)>& produce,
                      const QString& streamName)
{
    if (::lseek(fd, 0, SEEK_CUR) < 0) {
        int err = 0;
        buildInMemory(produce, streamName,
                      [&](const char* bytes, qsizetype size) { err = FileWrite::WriteAll(fd, bytes, size); });
        return err;
    }
    const GsfCall call;
    GObjectRef out(g_object_new(vt_fd_output_get_type(), nullptr));
    VtFdOutput* o = fdOutput(out.ptr);
    o->fd = fd;
    try {
        writeCompound(GSF_OUTPUT(out.ptr), streamName, produce, [o] { return o->err != 0; });
    } catch (const FileWriteFailed&) {
    }
    // Closing the compound file closed the output; only a write that stopped early left
    // it open (a second close is a critical message of libgsf's).
    if (!gsf_output_is_closed(GSF_OUTPUT(out.ptr)))
        gsf_output_close(GSF_OUTPUT(out.ptr));
    return o->err;
}
} // namespace

QByteArray CCompoundFile::Build(const QByteArray& contents, const QString& streamName)
{
    QByteArray file;
    buildInMemory([&contents](const StreamSink& sink) { sink(contents.constData(), contents.size()); }, streamName,
                  [&file](const char* bytes, qsizetype size) { file = QByteArray(bytes, size); });
    return file;
}

QByteArray CCompoundFile::Extract(const QByteArray& file, const QString& fileName, const QString& streamName)
{
    if (!HasSignature(file))
        return file;
    const GsfCall call;
    GObjectRef input(gsf_input_memory_new(reinterpret_cast<const guint8*>(file.constData()),
                                          static_cast<gsf_off_t>(file.size()), FALSE));
    OpenStream stream;
    openStream(GSF_INPUT(input.ptr), streamName, fileName, stream);
    const gsf_off_t size = stream.size;
    QByteArray out;
    out.resize(static_cast<qsizetype>(size));
    if (size > 0
        && !gsf_input_read(GSF_INPUT(stream.child.ptr), static_cast<size_t>(size), reinterpret_cast<guint8*>(out.data())))
        throw CArchiveException(CArchiveException::endOfFile, fileName);
    return out;
}

void CCompoundFile::WriteFile(const QString& path, const QByteArray& contents, const QString& streamName)
{
    WriteFileFrom(path, [&contents](const StreamSink& sink) { sink(contents.constData(), contents.size()); },
                  streamName);
}

void CCompoundFile::WriteFileFrom(const QString& path, const std::function<void(const StreamSink&)>& produce,
                                  const QString& streamName)
{
    try {
        FileWrite::ReplaceWith(path, [&](int fd) { return writeCompoundFile(fd, produce, streamName); });
    } catch (CFileException& e) {
        if (e.m_strFileName.isEmpty())
            e.m_strFileName = path;
        throw;
    }
}

QByteArray CCompoundFile::ReadFile(const QString& path, const QString& streamName)
{
    QFile in(path);
    if (!QFileInfo(path).isFile() || !in.open(QIODevice::ReadOnly))
        throw CFileException::OfRead(in, path);
    QByteArray bytes;
    if (FileBytes::ReadAll(in, std::numeric_limits<qint64>::max() / 2, &bytes) != FileBytes::Result::ok)
        throw CFileException::OfRead(in, path);
    return Extract(bytes, path, streamName);
}

void CCompoundFile::LoadFile(const QString& path, const std::function<void(CArchive&)>& load, const QString& streamName)
{
    QFile in(path);
    if (!QFileInfo(path).isFile() || !in.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        throw CFileException::OfRead(in, path);
    const qint64 size = in.size();
    char head[8];
    const qint64 headSize = in.read(head, sizeof head);
    if (headSize < 0)
        throw CFileException::OfRead(in, path);

    if (headSize < qint64(sizeof head) || !HasSignature(QByteArray::fromRawData(head, sizeof head))) {
        // A bare archive.
        if (!in.seek(0))
            throw CFileException::OfRead(in, path);
        CArchive ar(qsizetype(size), FileBytes::ExactReader(in, path), path);
        load(ar);
        ar.SkipToEnd();
        return;
    }

    const GsfCall call;
    GError* err = nullptr;
    GObjectRef input(gsf_input_stdio_new(QFile::encodeName(path).constData(), &err));
    if (!input.ptr) {
        const QString detail = err ? QString::fromUtf8(err->message) : QString();
        if (err)
            g_error_free(err);
        throw CFileException(CFileException::genericException, path, detail);
    }
    if (err)
        g_error_free(err);
    OpenStream opened;
    openStream(GSF_INPUT(input.ptr), streamName, path, opened);
    GsfInput* stream = GSF_INPUT(opened.child.ptr);
    CArchive ar(qsizetype(opened.size), [&](char* to, qsizetype n) {
        if (!gsf_input_read(stream, static_cast<size_t>(n), reinterpret_cast<guint8*>(to)))
            throw CArchiveException(CArchiveException::endOfFile, path);
    }, path);
    load(ar);
    ar.SkipToEnd();
}
