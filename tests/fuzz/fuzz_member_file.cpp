// A project member file: a compound file (or a bare archive) whose stream "Contents"
// holds the archive of one project. The archive is read from its bytes, as a stream held
// a block at a time, and from the file as Vantora opens a member (LoadFile); all must end
// alike. A project that was read is saved as Vantora saves a member, through the file's
// descriptor, and must open again to the same project; so must a project made after it,
// unless its save refuses it.
#include <cstring>

#include <QFile>

#include "analysis/model/document/CVantoraDoc.h"
#include "platform/framework/archive/CArchive.h"
#include "platform/framework/archive/CCompoundFile.h"
#include "platform/framework/files/CFileException.h"
#include "tests/fuzz/FuzzArchive.h"
#include "tests/fuzz/FuzzTarget.h"

namespace {
constexpr int kMemberRead = -1;
constexpr int kMemberOtherFault = -2;
constexpr int kMemberFileFault = -3;

// The cause of the refusal, or kMemberRead when the project was read.
template <typename Read> int memberCause(Read&& read)
{
    try {
        read();
    } catch (const CArchiveException& e) {
        return e.m_cause;
    } catch (const CFileException&) {
        return kMemberFileFault;
    } catch (const CException&) {
        return kMemberOtherFault;
    }
    return kMemberRead;
}

int memberReadCause(CArchive& ar)
{
    CVantoraDoc::SetProjectCounter(0);
    return memberCause([&] {
        CVantoraDoc doc;
        doc.Serialize(ar);
    });
}

} // namespace

VT_FUZZ_TARGET(member_file)
{
    QByteArray contents;
    int extractCause = kMemberRead;
    try {
        contents = CCompoundFile::Extract(vt::fuzz::Bytes(data, size), QStringLiteral("fuzz.001"));
    } catch (const CArchiveException& e) {
        extractCause = e.m_cause;
    }
    int wholeCause = extractCause;
    if (extractCause == kMemberRead) {
        CArchive whole(contents, QStringLiteral("fuzz.001"));
        wholeCause = memberReadCause(whole);
        qsizetype at = 0;
        CArchive stream(contents.size(), [&](char* to, qsizetype n) {
            VT_FUZZ_CHECK(n >= 0 && at + n <= contents.size());
            std::memcpy(to, contents.constData() + at, size_t(n));
            at += n;
        }, QStringLiteral("fuzz.001"));
        VT_FUZZ_CHECK(memberReadCause(stream) == wholeCause);
        VT_FUZZ_CHECK(stream.position() == whole.position());
    }

    // Opened from the file as Vantora opens a member.
    const QString path = vt::fuzz::ScratchFile("fuzz.001", data, size);
    CVantoraDoc::SetProjectCounter(0);
    CVantoraDoc doc;
    const int loadCause = memberCause([&] { doc.LoadFromFile(path); });
    if (extractCause != kMemberRead) {
        // A stream that cannot be read whole is refused too, though a fault of what was
        // read before the unreadable part may be named first.
        VT_FUZZ_CHECK(loadCause >= 0);
        return 0;
    }
    VT_FUZZ_CHECK(loadCause == wholeCause);
    if (wholeCause != kMemberRead)
        return 0;

    // Saved through the file's descriptor, it holds the project's archive in a compound
    // file as the one built in memory, and opens again to the same project.
    const QByteArray archive = vt::fuzz::Stored(doc);
    const QString saved = vt::fuzz::ScratchPath("saved.001");
    doc.SaveToFile(saved);
    QFile file(saved);
    VT_FUZZ_CHECK(file.open(QIODevice::ReadOnly));
    VT_FUZZ_CHECK(file.readAll() == CCompoundFile::Build(archive));
    VT_FUZZ_CHECK(CCompoundFile::ReadFile(saved) == archive);
    const DWORD counter = CVantoraDoc::GetProjectCounter();
    CVantoraDoc back;
    VT_FUZZ_CHECK(memberCause([&] { back.LoadFromFile(saved); }) == kMemberRead);
    // The counter of projects is the process's; a new document counted one more.
    CVantoraDoc::SetProjectCounter(counter);
    VT_FUZZ_CHECK(vt::fuzz::Stored(back) == archive);

    // A project made after it takes the next number, as File > New makes one: saved, it
    // opens again, or it is refused before anything is written.
    CVantoraDoc next;
    const QString nextPath = vt::fuzz::ScratchPath("next.001");
    QFile::remove(nextPath);
    if (memberCause([&] { next.SaveToFile(nextPath); }) == kMemberRead) {
        CVantoraDoc again;
        VT_FUZZ_CHECK(memberCause([&] { again.LoadFromFile(nextPath); }) == kMemberRead);
    } else {
        VT_FUZZ_CHECK(!QFile::exists(nextPath));
    }
    CVantoraDoc::SetProjectCounter(counter);
    return 0;
}
