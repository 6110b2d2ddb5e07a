/*
 * Works out, per channel, which rows may be chosen for imported data and which list the checked
 * row stands for. The constructor settles both groups from the report information and each data
 * set's spectrum type; after that only Check changes a group, and Table turns its row into a list
 * id. Callers count channels 1 and 2, the array counts 0 and 1, and group() converts and answers
 * other numbers with nullptr. The data pointers are kept as given, so the data sets must outlive
 * this object.
 */
#include "analysis/app/import/CMeasAssignChoice.h"

#include "analysis/app/import/ImportStrings.h"
#include "analysis/model/document/CReportInfo.h"
#include "analysis/model/document/CVantoraDoc.h"
#include "analysis/model/document/ProjectCodes.h"
#include "platform/framework/files/CPathName.h"
#include "platform/framework/strings/CStringTable.h"
#include "platform/meastool/QPowerData.h"

namespace {
constexpr EnvCorrMethod::Code kMeasAssignChoiceRoomAbsorption = EnvCorrMethod::RoomAbsorption;
constexpr EnvCorrMethod::Code kReferenceSource = EnvCorrMethod::ReferenceSource;
} // namespace

CMeasAssignChoice::CMeasAssignChoice(const QString& sPath, const QPowerData* pData1, const QPowerData* pData2,
                                     const CReportInfo* pReportInfo)
    : m_sPath(sPath)
{
    ImportStrings::Register();
    if (pReportInfo) {
        m_bHasReportInfo = true;
        m_nEnvCorrType = pReportInfo->m_nEnvCorrType;
    }
    m_aGroup[0].pData = pData1;
    m_aGroup[1].pData = pData2;
    // Has to follow the report fields and data pointers set above, because initGroup decides from
    // them.
    for (Group& g : m_aGroup)
        initGroup(g);
}

void CMeasAssignChoice::initGroup(Group& g) const
{
    // Such a group keeps its defaults: no row enabled and nChecked -1, so Check refuses each row
    // and Table gives kNoTable.
    if (!g.pData || !m_bHasReportInfo)
        return;
    g.aEnabled[rowNone] = true;
    if (g.pData->m_Spectrum.GetType() == QSpectrum::TYPE_LEVEL) {
        g.aEnabled[rowSurface] = g.aEnabled[rowWorkstation] = g.aEnabled[rowBackground] = true;
        // For level data the fourth row stands for the reference source list, so it is offered
        // only in a project that uses that method.
        g.aEnabled[rowFourth] = m_nEnvCorrType == kReferenceSource;
        g.nChecked = rowSurface;
    } else if (m_nEnvCorrType == kMeasAssignChoiceRoomAbsorption) {
        g.aEnabled[rowFourth] = true;
        g.nChecked = rowFourth;
    } else {
        // Data that is not of level type, in a project without room absorption, has None as its
        // only row, so Table gives kNoTable.
        g.nChecked = rowNone;
    }
}

QString CMeasAssignChoice::GetFileName() const
{
    const QString name = CPathName::FileName(m_sPath);
    return name.isEmpty() ? m_sPath : name;
}

QString CMeasAssignChoice::GetFourthRowText() const
{
    if (m_bHasReportInfo && m_nEnvCorrType == kReferenceSource)
        return LoadString(ImportStrings::IDS_REFERENCE_SOURCE);
    return QStringLiteral("Reverberation");
}

const CMeasAssignChoice::Group* CMeasAssignChoice::group(int nChannel) const
{
    return nChannel == 1 || nChannel == 2 ? &m_aGroup[nChannel - 1] : nullptr;
}

bool CMeasAssignChoice::HasChannel(int nChannel) const
{
    const Group* g = group(nChannel);
    return g && g->pData;
}

const QPowerData* CMeasAssignChoice::GetData(int nChannel) const
{
    const Group* g = group(nChannel);
    return g ? g->pData : nullptr;
}

bool CMeasAssignChoice::IsRowEnabled(int nChannel, int nRow) const
{
    const Group* g = group(nChannel);
    return g && nRow >= 0 && nRow < kRows && g->aEnabled[nRow];
}

int CMeasAssignChoice::GetCheckedRow(int nChannel) const
{
    const Group* g = group(nChannel);
    return g ? g->nChecked : -1;
}

bool CMeasAssignChoice::Check(int nChannel, int nRow)
{
    // This also covers the range of nChannel and nRow, so the index nChannel - 1 below is 0 or 1.
    if (!IsRowEnabled(nChannel, nRow))
        return false;
    m_aGroup[nChannel - 1].nChecked = nRow;
    return true;
}

int CMeasAssignChoice::Table(int nChannel) const
{
    const Group* g = group(nChannel);
    if (!g || !g->pData)
        return kNoTable;
    switch (g->nChecked) {
    case rowSurface: return CVantoraDoc::LIST_SURFACE;
    case rowWorkstation: return CVantoraDoc::LIST_WORKSTATION;
    case rowBackground: return CVantoraDoc::LIST_BACKGROUND;
    // The row's meaning follows the correction method: room absorption gives the reverberation
    // list, otherwise the reference source list.
    case rowFourth: return m_nEnvCorrType == kMeasAssignChoiceRoomAbsorption ? CVantoraDoc::LIST_REVERB : CVantoraDoc::LIST_RSS;
    default: return kNoTable;
    }
}
