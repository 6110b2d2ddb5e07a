// A project member file: a compound file (or a bare archive) whose stream "Contents"
// holds the archive of one project.
#include "analysis/model/CVantoraDoc.h"
#include "platform/framework/CArchive.h"
#include "platform/framework/CCompoundFile.h"
#include "tests/fuzz/FuzzTarget.h"

VT_FUZZ_TARGET(member_file)
{
    CVantoraDoc::SetProjectCounter(0);
    try {
        const QByteArray contents = CCompoundFile::Extract(vt::fuzz::Bytes(data, size), QStringLiteral("fuzz.001"));
        CVantoraDoc doc;
        CArchive ar(contents, QStringLiteral("fuzz.001"));
        doc.Serialize(ar);
    } catch (const CException&) {
    }
    return 0;
}
