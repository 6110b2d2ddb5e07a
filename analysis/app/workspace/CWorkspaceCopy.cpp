/*
 * Turns one tree node into copy buffers and those buffers into text. Fill picks by node kind what
 * goes into the list, the report information and the results, and its return value tells the
 * caller which of them are now valid. Text then writes the result block and the project
 * description, if both are given, followed by the measurements. The document is only read: titles
 * that differ from the project's are set on copies.
 */
#include "analysis/app/workspace/CWorkspaceCopy.h"

#include "analysis/app/workspace/CTreeDlg.h"
#include "analysis/app/workspace/CTreeDlgStrings.h"
#include "analysis/model/calc/CCalc.h"
#include "analysis/model/document/CPowerDataList.h"
#include "analysis/model/document/CReportInfo.h"
#include "analysis/model/document/CVantoraDoc.h"
#include "platform/framework/strings/CStringTable.h"
#include "platform/meastool/QSpectrum.h"

namespace {

const QString kSep = QStringLiteral("\t");
const QString kEol = QStringLiteral("\r\n");

// Checks the raw node value before it is narrowed to int, and relies on the list ids having no
// gaps between the two ends.
bool isList(quint64 nValue) { return nValue >= CVantoraDoc::LIST_SURFACE && nValue <= CVantoraDoc::LIST_MULTIPLOT; }

// Every element of the list; the "Average" head left out except in the multiplot list.
void appendList(CPowerDataList& to, const CVantoraDoc& doc, int nListId)
{
    const CPowerDataList* list = doc.GetList(nListId);
    if (!list)
        return;
    // Only the first element can be the head, so the flag drops after one round.
    bool head = nListId != CVantoraDoc::LIST_MULTIPLOT;
    for (const QPowerData& data : *list) {
        if (head) {
            head = false;
            continue;
        }
        to.AddTail(data);
    }
}

// A double of the report, or nothing when it holds no value.
QString number(double value, int decimals)
{
    // A missing value leaves the field blank instead of printing a placeholder number; 12.5 with
    // two decimals gives 12.50.
    return HasValue(value) ? QString::number(value, 'f', decimals) : QString();
}

} // namespace

QString CWorkspaceCopy::ResultTitle(const CVantoraDoc& doc)
{
    CTreeDlgStrings::Register();
    return doc.m_sProjectName + QStringLiteral(" - ") + LoadString(CTreeDlgStrings::IDS_RESULTS);
}

// Each case makes its checks before it touches a buffer, so a node that cannot be copied leaves
// the previous copy intact. Leaving the switch by break, instead of returning, leads to the copy
// of the whole project below.
CWorkspaceCopy::Part CWorkspaceCopy::Fill(const CVantoraDoc& doc, const Node& node, CPowerDataList& list,
                                          CReportInfo& info, CCalc& calc)
{
    switch (node.nKind) {
    case NODE_TABLE: {
        if (!isList(node.nValue))
            return copyNothing;
        list.RemoveAll();
        appendList(list, doc, int(node.nValue));
        return copyMeasurements;
    }
    case NODE_MEASUREMENT: {
        if (!isList(node.nParent))
            return copyNothing;
        const int nListId = int(node.nParent);
        const CPowerDataList* source = doc.GetList(nListId);
        // The position is looked up in the list instead of being trusted, as the node may name an
        // element that no longer exists.
        const QPowerData* element = source ? source->Find(node.nValue) : nullptr;
        if (!element)
            return copyNothing;
        QPowerData copy = *element;
        // The row text of the head does not tell which table it came from, so the copy is titled
        // with the list name in front. In the multiplot list the first entry is an ordinary curve
        // and keeps its title.
        if (nListId != CVantoraDoc::LIST_MULTIPLOT && source->GetHeadPosition() == node.nValue)
            copy.m_Spectrum.SetTitle(CTreeDlg::GetListName(nListId) + QStringLiteral(" - ") + node.sText);
        list.RemoveAll();
        list.AddTail(copy);
        return copyMeasurements;
    }
    case NODE_RESULTS:
    case NODE_VIEW: {
        const UINT id = UINT(node.nValue);
        if (node.nKind == NODE_RESULTS || id == CVantoraDoc::VIEW_TESTREPORT || id == CVantoraDoc::VIEW_RESULT) {
            // Results travel without measurements, so entries of an earlier copy are cleared out.
            list.RemoveAll();
            info = doc.m_ReportInfo;
            calc = doc.m_Calc;
            // The copy carries the title; the project keeps its own spectrum unchanged.
            calc.m_LW.SetTitle(ResultTitle(doc));
            return copyProject;
        }
        // The settings view copies what the project node copies, by way of the break.
        if (id != CVantoraDoc::VIEW_SETTINGS)
            return copyNothing; // the correction and directivity tables copy nothing
        break;
    }
    case NODE_PROJECT:
    case NODE_DATA: break;
    default: return copyNothing;
    }

    info = doc.m_ReportInfo;
    calc = doc.m_Calc;
    list.RemoveAll();
    // This order is also the order of the measurements in the clipboard text.
    for (int id : {CVantoraDoc::LIST_SURFACE, CVantoraDoc::LIST_RSS, CVantoraDoc::LIST_BACKGROUND,
                   CVantoraDoc::LIST_WORKSTATION, CVantoraDoc::LIST_REVERB, CVantoraDoc::LIST_MULTIPLOT})
        appendList(list, doc, id);
    return copyProject;
}

QString CWorkspaceCopy::ResultBlock(const CCalc& calc)
{
    const QString name = QStringLiteral("Result");
    // The block is written even without a total, so the text keeps its Result section with an
    // empty third-octave spectrum in it.
    if (HasValue(calc.m_dLWA))
        return calc.m_LW.ExportText(name, kSep);
    return QSpectrum(QSpectrum::TYPE_LEVEL, QSpectrum::FILTER_THIRD).ExportText(name, kSep);
}

QString CWorkspaceCopy::ProjectDescription(const CReportInfo& info)
{
    // CWorkspacePaste::Classify recognises a project by exactly this heading, line breaks
    // included, so both strings have to change together.
    QString t = QStringLiteral("\r\nProject Description\r\n");
    t += QStringLiteral("Date of test:\t") + info.m_sTestDate + kEol;
    t += QStringLiteral("Client:\t") + info.m_sClient + kEol;
    // Here the label itself comes from the report, as it does for the object and the report
    // number; the other labels are fixed.
    t += info.m_sDescription + kSep + info.m_sDescriptionText + kEol;
    t += info.m_sObject + kSep + info.m_sObjectText + kEol;
    t += QStringLiteral("Area:\t") + number(info.m_dRoomArea, 2) + kEol;
    t += QStringLiteral("Volume Receive:\t") + number(info.m_dVolume, 1) + kEol;
    t += QStringLiteral("Volume Send:\t") + info.m_sSpare1 + kEol;
    t += QStringLiteral("Company:\t") + info.m_sFirmText + kEol;
    t += info.m_sNoOfRep + kSep + info.m_sAuxField + kEol;
    t += QStringLiteral("Date:\t") + info.m_sDate + kEol;
    t += QStringLiteral("Signature:\t") + info.m_sSignature + kEol;
    t += QStringLiteral("Remarks:\t") + info.m_sRemarks + kEol + kEol;
    return t;
}

QString CWorkspaceCopy::Text(const CPowerDataList& list, const CReportInfo* pInfo, const CCalc* pCalc)
{
    QString text;
    // Both pointers are needed for the project part; with only one of them the text holds just the
    // measurements.
    if (pInfo && pCalc)
        text = ResultBlock(*pCalc) + ProjectDescription(*pInfo);
    for (const QPowerData& data : list)
        text += data.ExportText(kSep);
    return text;
}
