// A project member file: a compound file (or a bare archive) whose stream "Contents"
// holds the archive of one project. The archive is read twice, from its bytes and as a
// stream held a block at a time; both readings must end alike.
#include <cstring>

#include "analysis/model/CVantoraDoc.h"
#include "platform/framework/CArchive.h"
#include "platform/framework/CCompoundFile.h"
#include "tests/fuzz/FuzzTarget.h"

namespace {
// The cause of the refusal, or -1 when the project was read.
int memberReadCause(CArchive& ar)
{
    CVantoraDoc::SetProjectCounter(0);
    try {
        CVantoraDoc doc;
        doc.Serialize(ar);
    } catch (const CArchiveException& e) {
        return e.m_cause;
    } catch (const CException&) {
        return -2;
    }
    return -1;
}
} // namespace

VT_FUZZ_TARGET(member_file)
{
    QByteArray contents;
    try {
        contents = CCompoundFile::Extract(vt::fuzz::Bytes(data, size), QStringLiteral("fuzz.001"));
    } catch (const CException&) {
        return 0;
    }
    CArchive whole(contents, QStringLiteral("fuzz.001"));
    const int wholeCause = memberReadCause(whole);
    qsizetype at = 0;
    CArchive stream(contents.size(), [&](char* to, qsizetype n) {
        VT_FUZZ_CHECK(n >= 0 && at + n <= contents.size());
        std::memcpy(to, contents.constData() + at, size_t(n));
        at += n;
    }, QStringLiteral("fuzz.001"));
    VT_FUZZ_CHECK(memberReadCause(stream) == wholeCause);
    VT_FUZZ_CHECK(stream.position() == whole.position());
    return 0;
}
