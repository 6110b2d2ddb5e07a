/*
 * Unpacks a zip package held in memory into a list of entries and packs such a list into a new
 * zip, through libzip functions looked up at run time. Read checks each directory record before
 * ReadEntry unpacks its bytes, and fills the list only when the whole package has passed. Callers
 * then find parts by name and change them by index, and Write builds a fresh archive in a memory
 * buffer from what the list holds at that moment. Read and Write both open the library before
 * their first libzip call, because those calls go through the macros below.
 */
#include "platform/workbook/CZipPackage.h"

#include "platform/workbook/CWorkbookLimits.h"

#include <QSet>
#include <zip.h>

#include <memory>

#include "platform/framework/system/CLazyLibrary.h"

namespace {

// libzip is opened when a workbook is first read or written; the build gives its soname.
CLazyLibrary& zipLibrary()
{
    // Built on the first call and shared by all users in this file. A libzip function newly called
    // below needs both its name in this list and a macro of its own.
    static CLazyLibrary library(VT_LIBZIP_SONAME, {
        "zip_close", "zip_dir_add", "zip_discard",
        "zip_error_fini", "zip_error_init", "zip_error_strerror",
        "zip_fclose", "zip_file_add", "zip_file_set_mtime",
        "zip_file_strerror", "zip_fopen_index", "zip_fread",
        "zip_get_num_entries", "zip_open_from_source",
        "zip_set_file_compression", "zip_source_buffer",
        "zip_source_buffer_create", "zip_source_close",
        "zip_source_free", "zip_source_keep", "zip_source_open",
        "zip_source_read", "zip_stat_index", "zip_stat_init",
        "zip_strerror"});
    return library;
}
// The macros let the code below use the plain libzip names. They must follow the include of zip.h,
// or they would rewrite its declarations.
#define zip_close(...) VT_LAZY_CALL(zipLibrary(), zip_close)(__VA_ARGS__)
#define zip_dir_add(...) VT_LAZY_CALL(zipLibrary(), zip_dir_add)(__VA_ARGS__)
#define zip_discard(...) VT_LAZY_CALL(zipLibrary(), zip_discard)(__VA_ARGS__)
#define zip_error_fini(...) VT_LAZY_CALL(zipLibrary(), zip_error_fini)(__VA_ARGS__)
#define zip_error_init(...) VT_LAZY_CALL(zipLibrary(), zip_error_init)(__VA_ARGS__)
#define zip_error_strerror(...) VT_LAZY_CALL(zipLibrary(), zip_error_strerror)(__VA_ARGS__)
#define zip_fclose(...) VT_LAZY_CALL(zipLibrary(), zip_fclose)(__VA_ARGS__)
#define zip_file_add(...) VT_LAZY_CALL(zipLibrary(), zip_file_add)(__VA_ARGS__)
#define zip_file_set_mtime(...) VT_LAZY_CALL(zipLibrary(), zip_file_set_mtime)(__VA_ARGS__)
#define zip_file_strerror(...) VT_LAZY_CALL(zipLibrary(), zip_file_strerror)(__VA_ARGS__)
#define zip_fopen_index(...) VT_LAZY_CALL(zipLibrary(), zip_fopen_index)(__VA_ARGS__)
#define zip_fread(...) VT_LAZY_CALL(zipLibrary(), zip_fread)(__VA_ARGS__)
#define zip_get_num_entries(...) VT_LAZY_CALL(zipLibrary(), zip_get_num_entries)(__VA_ARGS__)
#define zip_open_from_source(...) VT_LAZY_CALL(zipLibrary(), zip_open_from_source)(__VA_ARGS__)
#define zip_set_file_compression(...) VT_LAZY_CALL(zipLibrary(), zip_set_file_compression)(__VA_ARGS__)
#define zip_source_buffer(...) VT_LAZY_CALL(zipLibrary(), zip_source_buffer)(__VA_ARGS__)
#define zip_source_buffer_create(...) VT_LAZY_CALL(zipLibrary(), zip_source_buffer_create)(__VA_ARGS__)
#define zip_source_close(...) VT_LAZY_CALL(zipLibrary(), zip_source_close)(__VA_ARGS__)
#define zip_source_free(...) VT_LAZY_CALL(zipLibrary(), zip_source_free)(__VA_ARGS__)
#define zip_source_keep(...) VT_LAZY_CALL(zipLibrary(), zip_source_keep)(__VA_ARGS__)
#define zip_source_open(...) VT_LAZY_CALL(zipLibrary(), zip_source_open)(__VA_ARGS__)
#define zip_source_read(...) VT_LAZY_CALL(zipLibrary(), zip_source_read)(__VA_ARGS__)
#define zip_stat_index(...) VT_LAZY_CALL(zipLibrary(), zip_stat_index)(__VA_ARGS__)
#define zip_stat_init(...) VT_LAZY_CALL(zipLibrary(), zip_stat_init)(__VA_ARGS__)
#define zip_strerror(...) VT_LAZY_CALL(zipLibrary(), zip_strerror)(__VA_ARGS__)


QString ZipErrorText(zip_error_t* error)
{
    return QString::fromUtf8(zip_error_strerror(error));
}

// Discards rather than closes, because the archive that Read opens is never changed and has
// nothing to write.
struct ArchiveCloser
{
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
using ArchivePtr = std::unique_ptr<zip_t, ArchiveCloser>;

struct FileCloser
{
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};
using FilePtr = std::unique_ptr<zip_file_t, FileCloser>;

// Gives up one reference only; libzip frees the source itself when the last reference is gone.
struct SourceFree
{
    void operator()(zip_source_t* source) const { zip_source_free(source); }
};
using SourcePtr = std::unique_ptr<zip_source_t, SourceFree>;

bool Fail(QString* error, const QString& text)
{
    if (error)
        *error = text;
    return false;
}

// Reads exactly 'size' bytes of an entry and makes sure no more follow, so a part
// that unpacks to more than it claims never grows past its claim.
bool ReadEntry(zip_t* archive, zip_uint64_t index, qint64 size, const QString& name,
               QByteArray* data, QString* error)
{
    FilePtr file(zip_fopen_index(archive, index, 0));
    if (!file)
        return Fail(error, QStringLiteral("The part %1 cannot be unpacked: %2")
                               .arg(name, QString::fromUtf8(zip_strerror(archive))));
    // The whole size is allocated up front, so the caller must have checked it against the limits
    // first.
    data->resize(size);
    qint64 done = 0;
    while (done < size) {
        // A read may return fewer bytes than asked for: with a size of 10 and a first read of 6,
        // the next one asks for 4 at offset 6.
        const zip_int64_t got = zip_fread(file.get(), data->data() + done, zip_uint64_t(size - done));
        if (got < 0)
            return Fail(error, QStringLiteral("The part %1 is damaged: %2")
                                   .arg(name, QString::fromUtf8(zip_file_strerror(file.get()))));
        if (got == 0)
            return Fail(error, QStringLiteral("The part %1 is shorter than its stored size.").arg(name));
        done += got;
    }
    char extra = 0;
    // This read past the end is also made for an empty part. libzip compares the checksum when a
    // read meets the end, so a wrong checksum shows up here as a negative count.
    const zip_int64_t more = zip_fread(file.get(), &extra, 1);
    if (more < 0)
        return Fail(error, QStringLiteral("The part %1 is damaged: %2")
                               .arg(name, QString::fromUtf8(zip_file_strerror(file.get()))));
    if (more > 0)
        return Fail(error, QStringLiteral("The part %1 is longer than its stored size.").arg(name));
    return true;
}

} // namespace

bool CZipPackage::LibraryLoads(QString* error)
{
    return zipLibrary().Open(error);
}

bool CZipPackage::Read(const QByteArray& bytes, QString* error)
{
    // Cleared before any check, so a failed Read leaves an empty package and not the previous one.
    m_entries.clear();
    if (bytes.isEmpty())
        return Fail(error, QStringLiteral("The file is empty."));
    if (bytes.size() > CWorkbookLimits::kMaxFileSize)
        return Fail(error, QStringLiteral("The file is too large for a workbook."));

    QString missing;
    if (!zipLibrary().Open(&missing))
        return Fail(error, missing);
    zip_error_t zipError;
    zip_error_init(&zipError);
    // The 0 tells libzip not to take ownership of the buffer. It reads straight from the caller's
    // bytes, which stay valid because the archive does not outlive this call.
    SourcePtr source(zip_source_buffer_create(bytes.constData(), zip_uint64_t(bytes.size()), 0, &zipError));
    if (!source) {
        // The text is copied before zip_error_fini, which may release the string it comes from.
        const QString text = ZipErrorText(&zipError);
        zip_error_fini(&zipError);
        return Fail(error, QStringLiteral("The file cannot be read: %1").arg(text));
    }
    ArchivePtr archive(zip_open_from_source(source.get(), ZIP_RDONLY, &zipError));
    if (!archive) {
        const QString text = ZipErrorText(&zipError);
        zip_error_fini(&zipError);
        return Fail(error, QStringLiteral("The file is not a valid zip package: %1").arg(text));
    }
    // A successful open hands the source's reference to the archive. This extra one balances the
    // release by SourcePtr, so that the source is not freed twice.
    zip_source_keep(source.get()); // the archive holds a reference from here on
    zip_error_fini(&zipError);

    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    if (count < 0 || count > CWorkbookLimits::kMaxParts)
        return Fail(error, QStringLiteral("The package holds too many parts."));

    // Collected apart from m_entries, so that an early return in the loop leaves no half-read
    // package behind.
    std::vector<Entry> entries;
    QSet<QString> names;
    qint64 total = 0;
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        // The valid bits tell which fields libzip filled in. Name and size are required; the
        // encryption method and the time are used only if present.
        if (zip_stat_index(archive.get(), zip_uint64_t(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME)
            || !(st.valid & ZIP_STAT_SIZE))
            return Fail(error, QStringLiteral("The package directory is damaged."));
        const QString name = QString::fromUtf8(st.name);
        if (name.isEmpty() || name.size() > CWorkbookLimits::kMaxNameLength)
            return Fail(error, QStringLiteral("The package holds a part with an unusable name."));
        // Compared in lower case because Find ignores case: of "xl/Workbook.xml" and
        // "xl/workbook.xml" it could only ever reach the first.
        if (names.contains(name.toLower()))
            return Fail(error, QStringLiteral("The package holds the part %1 twice.").arg(name));
        names.insert(name.toLower());
        if ((st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE)
            return Fail(error, QStringLiteral("The part %1 is encrypted.").arg(name));
        // Compared as unsigned before the cast to qint64 below, where a huge claim could turn
        // negative and slip under the limit.
        if (st.size > zip_uint64_t(CWorkbookLimits::kMaxPartSize))
            return Fail(error, QStringLiteral("The part %1 claims a size of %2 bytes, more than a workbook part may have.")
                                   .arg(name).arg(quint64(st.size)));
        // The claimed sizes are summed before unpacking, so the part that would pass the total is
        // never allocated. ReadEntry holds each part to its claim, which makes the sum true of the
        // real data.
        total += qint64(st.size);
        if (total > CWorkbookLimits::kMaxTotalSize)
            return Fail(error, QStringLiteral("The package unpacks to more than a workbook may hold."));

        Entry entry;
        entry.m_sName = name;
        // 0 stands for an unknown time; Write then sets none and leaves the choice to libzip.
        entry.m_mtime = (st.valid & ZIP_STAT_MTIME) ? st.mtime : 0;
        entry.m_bDirectory = name.endsWith(QLatin1Char('/'));
        if (!entry.m_bDirectory && !ReadEntry(archive.get(), zip_uint64_t(i), qint64(st.size), name, &entry.m_data, error))
            return false;
        entries.push_back(std::move(entry));
    }
    m_entries = std::move(entries);
    return true;
}

bool CZipPackage::Write(QByteArray* out, QString* error) const
{
    QString missing;
    if (!zipLibrary().Open(&missing))
        return Fail(error, missing);
    zip_error_t zipError;
    zip_error_init(&zipError);
    SourcePtr target(zip_source_buffer_create(nullptr, 0, 0, &zipError));
    if (!target) {
        zip_error_fini(&zipError);
        return Fail(error, QStringLiteral("No memory for the packed workbook."));
    }
    // A plain pointer, since zip_close frees the archive on success and leaves it to be discarded
    // on failure.
    zip_t* archive = zip_open_from_source(target.get(), ZIP_TRUNCATE, &zipError);
    if (!archive) {
        const QString text = ZipErrorText(&zipError);
        zip_error_fini(&zipError);
        return Fail(error, QStringLiteral("The workbook cannot be packed: %1").arg(text));
    }
    // Closing the archive drops its own reference to the target; this one keeps the packed bytes
    // alive to be read back afterwards.
    zip_source_keep(target.get());
    zip_error_fini(&zipError);

    // For failures while the archive is still open. The callers build the text first, as
    // zip_strerror needs the live archive that is discarded here.
    auto abandon = [&](const QString& text) {
        zip_discard(archive);
        return Fail(error, text);
    };
    for (const Entry& entry : m_entries) {
        const QByteArray name = entry.m_sName.toUtf8();
        zip_int64_t index = -1;
        if (entry.m_bDirectory) {
            index = zip_dir_add(archive, name.constData(), ZIP_FL_ENC_UTF_8);
        } else {
            // The entry's bytes outlive zip_close, so the source need not copy them.
            zip_source_t* data = zip_source_buffer(archive, entry.m_data.constData(),
                                                   zip_uint64_t(entry.m_data.size()), 0);
            if (!data)
                return abandon(QStringLiteral("No memory for the part %1.").arg(entry.m_sName));
            // On success the archive owns the data source; on failure it still belongs to this
            // code and has to be freed. Without an overwrite flag, a name already in the archive
            // is refused.
            index = zip_file_add(archive, name.constData(), data, ZIP_FL_ENC_UTF_8);
            if (index < 0) {
                zip_source_free(data);
                return abandon(QStringLiteral("The part %1 cannot be packed: %2")
                                   .arg(entry.m_sName, QString::fromUtf8(zip_strerror(archive))));
            }
            zip_set_file_compression(archive, zip_uint64_t(index), ZIP_CM_DEFLATE, 0);
        }
        if (index < 0)
            return abandon(QStringLiteral("The part %1 cannot be packed: %2")
                               .arg(entry.m_sName, QString::fromUtf8(zip_strerror(archive))));
        if (entry.m_mtime > 0)
            zip_file_set_mtime(archive, zip_uint64_t(index), entry.m_mtime, 0);
    }
    // libzip reads and deflates the entries' data only here, so packing errors can still appear
    // after every part was added. After a success the archive pointer must not be used again.
    if (zip_close(archive) != 0)
        return abandon(QStringLiteral("The workbook cannot be packed: %1").arg(QString::fromUtf8(zip_strerror(archive))));

    zip_source_t* src = target.get();
    // The archive is gone by now, so failures from here on return directly; SourcePtr releases the
    // target.
    if (zip_source_open(src) != 0)
        return Fail(error, QStringLiteral("The packed workbook cannot be read back."));
    QByteArray bytes;
    char buffer[65536];
    for (;;) {
        // A packed size of 150000 bytes, for example, arrives as 65536, 65536 and 18928, and then
        // a 0 ends the loop.
        const zip_int64_t got = zip_source_read(src, buffer, sizeof buffer);
        if (got < 0) {
            zip_source_close(src);
            return Fail(error, QStringLiteral("The packed workbook cannot be read back."));
        }
        if (got == 0)
            break;
        bytes.append(buffer, qsizetype(got));
    }
    zip_source_close(src);
    *out = bytes;
    return true;
}

int CZipPackage::Find(const QString& name) const
{
    // A linear search that returns the first match. The index holds only until Remove shifts the
    // entries behind it.
    for (size_t i = 0; i < m_entries.size(); ++i)
        if (m_entries[i].m_sName.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

// The index must be that of an existing entry, so a -1 from Find has to be handled before the
// call. The new time marks this part as changed, while untouched parts keep the time they were
// read with.
void CZipPackage::SetData(int index, const QByteArray& data)
{
    m_entries[size_t(index)].m_data = data;
    m_entries[size_t(index)].m_mtime = std::time(nullptr);
}

// Does not look for an existing part of that name, so callers check with Find first; a second
// identical name would make Write fail. With a name ending in "/" the entry is a directory and
// Write ignores its data.
void CZipPackage::Append(const QString& name, const QByteArray& data)
{
    Entry entry;
    entry.m_sName = name;
    entry.m_data = data;
    entry.m_mtime = std::time(nullptr);
    entry.m_bDirectory = name.endsWith(QLatin1Char('/'));
    m_entries.push_back(std::move(entry));
}

// Later entries move down by one: after removing index 2, the part at 5 is at 4. When removing
// several, go from the highest index down or search again each time.
void CZipPackage::Remove(int index)
{
    m_entries.erase(m_entries.begin() + index);
}
