// The archive of one project, as a member file's stream holds it.
#include "analysis/model/document/CVantoraDoc.h"
#include "platform/framework/archive/CArchive.h"
#include "tests/fuzz/FuzzTarget.h"

VT_FUZZ_TARGET(project_archive)
{
    // The program-wide counter grows with every project read; each input starts afresh.
    CVantoraDoc::SetProjectCounter(0);
    CVantoraDoc doc;
    try {
        CArchive ar(vt::fuzz::Bytes(data, size), QStringLiteral("fuzz.001"));
        doc.Serialize(ar);
    } catch (const CException&) {
        return 0;
    }
    // What was read is stored and read again to the same project.
    CArchive out(CArchive::store);
    doc.Serialize(out);
    CVantoraDoc again;
    CArchive in(out.data());
    again.Serialize(in);
    VT_FUZZ_CHECK(in.atEnd());
    VT_FUZZ_CHECK(again.m_sProjectName == doc.m_sProjectName);
    return 0;
}
