// The archive of one project and its member file.
#include <algorithm>
#include <climits>
#include <cmath>

#include "analysis/model/calc/CStandardDispatch.h"
#include "analysis/model/document/CVantoraDoc.h"
#include "analysis/model/document/ValueLimits.h"
#include "platform/framework/archive/CArchive.h"
#include "platform/framework/archive/CCompoundFile.h"
#include "platform/framework/files/CFileException.h"
#include "platform/framework/prompts/CPromptService.h"

namespace {
// Embedded OLE items of the document section; a project embeds none.
constexpr DWORD kNoItems = 0;
} // namespace

QString CVantoraDoc::UnstorableValue() const
{
    using namespace ValueLimits;
    if (m_nProjectNo <= 0 || m_nProjectNo > kHighestProjectNo)
        return QStringLiteral("project number %1 lies beyond the highest, %2").arg(m_nProjectNo).arg(kHighestProjectNo);
    if (!IsStandard(m_ReportInfo.m_nStandard))
        return QStringLiteral("standard code %1 is none of %2").arg(StoredOf(m_ReportInfo.m_nStandard)).arg(StandardsText());
    if (!HoldsBandRange(m_ReportInfo.m_nFilter, m_ReportInfo.m_nLowerFreq, m_ReportInfo.m_nUpperFreq))
        return QStringLiteral("band range %1 to %2 does not fit band scale %3")
            .arg(m_ReportInfo.m_nLowerFreq)
            .arg(m_ReportInfo.m_nUpperFreq)
            .arg(StoredOf(m_ReportInfo.m_nFilter));
    if (!std::isfinite(m_dRange) || !std::isfinite(m_dMax))
        return QStringLiteral("the graph's range %1 or maximum %2 is no number").arg(m_dRange).arg(m_dMax);
    if (m_lstMultiplot.GetCount() > kMaxCurves)
        return QStringLiteral("the comparison holds %1 curves, more than %2").arg(m_lstMultiplot.GetCount()).arg(kMaxCurves);
    // What the readers of the data sets and results refuse, named.
    for (int id = LIST_SURFACE; id <= LIST_MULTIPLOT; ++id)
        for (const QPowerData& data : *GetList(id))
            if (const QString what = data.UnstorableText(); !what.isEmpty())
                return QStringLiteral("the data set \"%1\": %2").arg(data.m_Spectrum.GetTitle(), what);
    return m_Calc.UnstorableText();
}

void CVantoraDoc::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // A member the reader refuses would never open again: nothing of it is written.
        // The check holds every refusal of the reader below.
        const QString sUnstorable = UnstorableValue();
        if (!sUnstorable.isEmpty())
            throw CFileException(CFileException::genericException, ar.GetFileName(), sUnstorable);
        ar << kNoItems;
        ar.WriteClass(RUNTIME_CLASS(CVantoraDoc));
        // A counter beyond the highest is stored as the highest: the next project is
        // refused either way, and the members of other numbers still save.
        ar << std::min(s_nProjectCounter, DWORD(ValueLimits::kHighestProjectNo)) << DWORD(m_nProjectNo) << m_sProjectName;
        ar << DWORD(m_bAutoScale ? 1 : 0) << m_dRange << m_dMax << DWORD(m_nGraphType) << DWORD(m_nLineType);
        m_ReportInfo.Serialize(ar);
        m_Calc.Serialize(ar);
        for (int id = LIST_SURFACE; id <= LIST_MULTIPLOT; ++id)
            GetList(id)->Serialize(ar);
        return;
    }

    DWORD nItems = 0;
    ar >> nItems;
    if (nItems != 0) // items of classes this program does not have
        ar.ThrowArchive(CArchiveException::badClass);
    UINT schema = 0;
    ar.ReadClassAnySchema(RUNTIME_CLASS(CVantoraDoc), &schema);
    for (int id = LIST_SURFACE; id <= LIST_MULTIPLOT; ++id)
        GetList(id)->RemoveAll();
    resetMultiplotSettings();
    if (schema != 1)
        ar.ThrowSchema(QString::fromLatin1(RUNTIME_CLASS(CVantoraDoc)->m_lpszClassName), schema);

    // Everything is read aside first: a damaged record leaves no half-read project.
    DWORD nCounter = 0, nProjectNo = 0, nAutoScale = 0, nGraphType = 0, nLineType = 0;
    QString sName;
    double dRange = 0.0, dMax = 0.0;
    ar >> nCounter >> nProjectNo >> sName >> nAutoScale >> dRange >> dMax >> nGraphType >> nLineType;
    // Numbers the next projects count on from; beyond INT_MAX they would wrap.
    if (nProjectNo == 0 || nProjectNo > DWORD(ValueLimits::kHighestProjectNo) || nCounter > DWORD(ValueLimits::kHighestProjectNo)
        || !std::isfinite(dRange) || !std::isfinite(dMax))
        ar.ThrowArchive(CArchiveException::badIndex);

    CReportInfo info(m_ReportInfo);
    info.Serialize(ar);
    // A project of an unknown standard could never be calculated.
    if (!CStandardDispatch::IsKnownStandard(info.m_nStandard))
        ar.ThrowArchive(CArchiveException::badIndex);
    CCalc calc(m_Calc);
    calc.Serialize(ar);

    CPowerDataList lists[LIST_MULTIPLOT - LIST_SURFACE + 1];
    for (CPowerDataList& list : lists)
        list.Serialize(ar);
    if (lists[LIST_MULTIPLOT - LIST_SURFACE].GetCount() > kMaxCurves)
        ar.ThrowArchive(CArchiveException::badIndex);

    // The counter of the file, and at least the project's own number. The running value
    // is left out: it holds the number this document took when it was made, so each
    // member read would raise it by one more. Open and Import keep the numbers apart.
    s_nProjectCounter = std::max(nCounter, nProjectNo);
    m_nProjectNo = int(nProjectNo);
    m_sProjectName = sName;
    m_bAutoScale = nAutoScale != 0;
    m_dRange = dRange;
    m_dMax = dMax;
    m_nGraphType = int(nGraphType);
    m_nLineType = int(nLineType);
    m_ReportInfo = info;
    m_Calc = calc;
    m_Calc.m_pDoc = this;
    for (int id = LIST_SURFACE; id <= LIST_MULTIPLOT; ++id)
        GetList(id)->Swap(lists[id - LIST_SURFACE]);
}

void CVantoraDoc::SaveToFile(const QString& sPath)
{
    // The archive goes into the file a block at a time, as it is written.
    CCompoundFile::WriteFileFrom(sPath, [&](const CCompoundFile::StreamSink& sink) {
        CArchive ar(sink, sPath);
        Serialize(ar);
        ar.Flush();
    });
    SetModifiedFlag(false);
}

void CVantoraDoc::LoadFromFile(const QString& sPath)
{
    // A project's measurements repeat their instruments and equipment lines: shared.
    CCompoundFile::LoadFile(sPath, [this](CArchive& ar) {
        ar.ShareRepeatedTexts();
        Serialize(ar);
    });
    SetModifiedFlag(false);
}

std::unique_ptr<CVantoraDoc> CVantoraDoc::OpenMember(const QString& sPath)
{
    auto doc = std::make_unique<CVantoraDoc>();
    doc->LoadFromFile(sPath);
    return doc;
}

bool CVantoraDoc::OnOpenDocument(const QString& sPath)
{
    try {
        LoadFromFile(sPath);
        return true;
    } catch (const CArchiveException& e) {
        // Name the file, also where the exception names a class.
        AfxMessageBox(e.NamingFile(sPath).GetErrorMessage(), MB_OK | MB_ICONERROR);
    } catch (const CFileException& e) {
        AfxMessageBox(e.GetErrorMessage(), MB_OK | MB_ICONERROR);
    }
    return false;
}

bool CVantoraDoc::OnSaveDocument(const QString& sPath)
{
    try {
        SaveToFile(sPath);
        return true;
    } catch (const CException& e) {
        AfxMessageBox(e.GetErrorMessage(), MB_OK | MB_ICONERROR);
    }
    return false;
}
