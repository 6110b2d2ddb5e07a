// The values of Vantora's job file as the job reads and checks them (CAutoJobValues::Read,
// Refusal, ApplyReport and DerivedRefusal, as CAutoJob::Run calls them). Values the job
// takes make a project as File > New makes it from the report defaults, which is
// calculated, saved as a member and must open again; values it refuses make nothing.
#include "analysis/app/job/CAutoJobValues.h"
#include "analysis/model/document/CReportInfo.h"
#include "analysis/model/document/CVantoraDoc.h"
#include "platform/framework/profile/CJobFile.h"
#include "tests/fuzz/FuzzTarget.h"

VT_FUZZ_TARGET(vantora_job_values)
{
    const CJobFile job(vt::fuzz::ScratchFile("VANTORA-JOB.INI", data, size));
    if (!job.IsOpen())
        return 0;
    const CAutoJobValues values = CAutoJobValues::Read(job);
    CReportInfo info(false);
    values.ApplyReport(info);
    if (!values.Refusal().isEmpty() || !values.DerivedRefusal(info).isEmpty())
        return 0;

    CVantoraDoc::SetProjectCounter(0);
    CVantoraDoc doc;
    doc.m_ReportInfo = info;
    doc.NewProject();
    doc.Recalc(CVantoraDoc::HINT_ALL);
    const QString saved = vt::fuzz::ScratchPath("job-values.vqa.001");
    doc.SaveToFile(saved);
    CVantoraDoc back;
    back.LoadFromFile(saved);
    VT_FUZZ_CHECK(back.m_ReportInfo.m_nStandard == values.m_nStandard);
    VT_FUZZ_CHECK(back.m_ReportInfo.m_nLowerFreq == values.m_nLowerFreq);
    VT_FUZZ_CHECK(back.m_ReportInfo.m_nUpperFreq == values.m_nUpperFreq);
    return 0;
}
