/*
 * Brings copied data into a project and works out what a clipboard text or a set of dropped paths
 * contains. PasteProject takes over report fields or adds the copied result as a curve, depending
 * on the target node. PasteMeasurements sends each data set to a list, chosen by the target table
 * or else by the data set's own mode, and hands multiplot documents to pasteCurves. The data sets
 * are changed as copies, so the buffers can be pasted again, and the document is recalculated once
 * at the end instead of after each one.
 */
#include "analysis/app/workspace/CWorkspacePaste.h"

#include <QDateTime>
#include <algorithm>
#include <QDir>
#include <QFileInfo>

#include "analysis/app/import/CImportContext.h"
#include "analysis/app/import/CImportFinisher.h"
#include "analysis/app/import/ImportStrings.h"
#include "analysis/app/workspace/TransferStrings.h"
#include "analysis/model/calc/CCalc.h"
#include "analysis/model/document/CPowerDataList.h"
#include "analysis/model/document/CReportInfo.h"
#include "analysis/model/document/CVantoraDoc.h"
#include "platform/framework/strings/CStringTable.h"
#include "platform/meastool/QPowerData.h"

namespace {

// These markers are matched literally, with their line breaks, so they have to agree with the text
// that the export writes.
const QString kSetupMarker = QStringLiteral("Measurement Setup\r\nInstrument type");
const QString kLeqMarker = QStringLiteral("Spectrum Leq CH");
const QString kPrimaryMarker = QStringLiteral("Spectrum Primary CH");
const QString kProjectMarker = QStringLiteral("\r\nProject Description\r\n");

// What a table node asks of the data sets pasted onto it.
struct TableRule {
    int nList;
    int nConflictType; // a spectrum of this type does not fit
    int nMode;
    int nDescription;
};

// Level tables refuse reverberation spectra, and the reverberation table refuses level spectra.
// The multiplot list has no row here, so ruleFor finds nothing for it.
constexpr TableRule kTableRules[] = {
    {CVantoraDoc::LIST_SURFACE, QSpectrum::TYPE_REVERB, CMeasSetup::MODE_SURFACE, 5},
    {CVantoraDoc::LIST_RSS, QSpectrum::TYPE_REVERB, CMeasSetup::MODE_REFSOURCE, 6},
    {CVantoraDoc::LIST_BACKGROUND, QSpectrum::TYPE_REVERB, CMeasSetup::MODE_BACKGROUND, 2},
    {CVantoraDoc::LIST_WORKSTATION, QSpectrum::TYPE_REVERB, CMeasSetup::MODE_WORKSTATION, 7},
    {CVantoraDoc::LIST_REVERB, QSpectrum::TYPE_LEVEL, CMeasSetup::MODE_REVERB, 3},
};

// Null means the target makes no demands, and each data set then goes by its own measurement mode.
const TableRule* ruleFor(const TVITEM& target)
{
    if (target.nKind != NODE_TABLE)
        return nullptr;
    for (const TableRule& rule : kTableRules)
        if (quint64(rule.nList) == target.lParam)
            return &rule;
    return nullptr;
}

// The list a data set of its own mode goes to when the target is no table node.
int listForMode(int nMode)
{
    switch (nMode) {
    case CMeasSetup::MODE_SURFACE: return CVantoraDoc::LIST_SURFACE;
    case CMeasSetup::MODE_REFSOURCE: return CVantoraDoc::LIST_RSS;
    case CMeasSetup::MODE_BACKGROUND: return CVantoraDoc::LIST_BACKGROUND;
    case CMeasSetup::MODE_WORKSTATION: return CVantoraDoc::LIST_WORKSTATION;
    case CMeasSetup::MODE_REVERB: return CVantoraDoc::LIST_REVERB;
    // Zero stands for no list; PasteMeasurements skips such a data set.
    default: return 0;
    }
}

// Hand-entered and text-imported data have no measurement time of their own to tell
// duplicates by.
bool testsDuplicates(const QPowerData& data)
{
    // An instrument type of 0 is left out of the duplicate test too.
    const int type = data.m_MeasSetup.GetInstrumentType(1);
    return type != 0 && type != CMeasSetup::INSTR_MANUAL && type != CMeasSetup::INSTR_TEXTIMPORT;
}

void setDescription(CMeasSetup& setup, int nDescription)
{
    const int channel = setup.GetActivateChannel();
    // With both channels active each has its own description, so both are written; otherwise only
    // the active one changes.
    if (channel == CMeasSetup::CHANNEL_BOTH) {
        setup.SetDescription(nDescription, 1);
        setup.SetDescription(nDescription, 2);
    } else {
        setup.SetDescription(nDescription, channel);
    }
}

qsizetype countOf(CVantoraDoc& doc, int nListId)
{
    const CPowerDataList* list = doc.GetList(nListId);
    return list ? list->GetCount() : 0;
}

} // namespace

// The tests run from the most specific to the least. A text with a setup and one of the two
// spectrum markers is textCtrlData even if it also has a project heading; a setup with the heading
// but neither marker is textProjectAndMeasurements.
CWorkspacePaste::TextKind CWorkspacePaste::Classify(const QString& sText)
{
    const bool setup = sText.contains(kSetupMarker);
    if (setup && (sText.contains(kLeqMarker) || sText.contains(kPrimaryMarker)))
        return textCtrlData;
    const bool project = sText.contains(kProjectMarker);
    if (setup && project)
        return textProjectAndMeasurements;
    if (setup)
        return textMeasurements;
    if (project)
        return textProject;
    return textInvalid;
}

// Replaces each folder by the files to import from it and passes other entries through unchecked,
// whatever their ending. Subfolders are not searched, and a folder with nothing suitable adds no
// path.
QStringList CWorkspacePaste::ExpandPathList(const QStringList& entries)
{
    static const char* const kPatterns[] = {"*.qzk", "*.sdf", "*.mqd", "*.vqa", "*.prj"};
    QStringList paths;
    for (const QString& entry : entries) {
        const QFileInfo info(entry);
        if (!info.isDir()) {
            paths.append(entry);
            continue;
        }
        QDir dir(entry);
        const QString project = QString::fromLatin1(kAnalyserProject);
        const QStringList all = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                              QDir::Name | QDir::IgnoreCase);
        // The name is compared without regard to case, and the spelling found on disk is the one
        // used, so this also works where file names are case-sensitive. A folder with this entry
        // stands for one project, and its other files are not listed.
        const auto found = std::find_if(all.begin(), all.end(), [&](const QString& name) {
            return name.compare(project, Qt::CaseInsensitive) == 0;
        });
        if (found != all.end()) {
            paths.append(dir.filePath(*found));
            continue;
        }
        dir.setFilter(QDir::Files | QDir::Hidden | QDir::System);
        dir.setSorting(QDir::Name | QDir::IgnoreCase);
        // One pass per pattern sorts the files by type first and by name within the type: b.qzk
        // comes before a.sdf.
        for (const char* pattern : kPatterns) {
            dir.setNameFilters({QString::fromLatin1(pattern)});
            for (const QString& name : dir.entryList())
                paths.append(dir.filePath(name));
        }
    }
    return paths;
}

CWorkspacePaste::CWorkspacePaste(const CImportContext& context, const CPowerDataList& list, const CReportInfo& info,
                                 const CCalc& calc)
    : m_context(context), m_list(list), m_info(info), m_calc(calc)
{
    ImportStrings::Register();
    TransferStrings::Register();
}

// Fields not named here keep the target's values, among them the caption, which follows the
// project name, and the frequency limits.
void CWorkspacePaste::CopyProjectFields(const CReportInfo& from, CReportInfo& to)
{
    to.m_sClient = from.m_sClient;
    to.m_sTestDate = from.m_sTestDate;
    to.m_sDescription = from.m_sDescription;
    to.m_sDescriptionText = from.m_sDescriptionText;
    to.m_sDescription2 = from.m_sDescription2;
    to.m_sDescription2Text = from.m_sDescription2Text;
    to.m_sObject = from.m_sObject;
    to.m_sObjectText = from.m_sObjectText;
    to.m_sFirmText = from.m_sFirmText;
    to.m_sNoOfRep = from.m_sNoOfRep;
    to.m_sAuxField = from.m_sAuxField;
    to.m_sDate = from.m_sDate;
    to.m_sSignature = from.m_sSignature;
    to.m_sRemarks = from.m_sRemarks;
    to.m_sSpare5 = from.m_sSpare5;
    to.m_sSpare6 = from.m_sSpare6;
    to.m_sSpare7 = from.m_sSpare7;
    to.m_sSpare8 = from.m_sSpare8;
    to.m_dVolume = from.m_dVolume;
    to.m_dRoomArea = from.m_dRoomArea;
    to.m_dTemperature = from.m_dTemperature;
    to.m_dBaroPressure = from.m_dBaroPressure;
    to.m_dHumidity = from.m_dHumidity;
    to.SetTestRoom(from.TestRoom());
    to.SetGeometry(from.Geometry());
}

// The target decides the effect: a multiplot table or data node receives the result as a new
// curve, and a project or result node receives the report fields. On any other node only the
// recalculation takes place. Returns -1 only without a document.
int CWorkspacePaste::PasteProject(CVantoraDoc* pDoc, const TVITEM& target) const
{
    if (!pDoc)
        return -1;
    const bool multiplotTarget = (target.nKind == NODE_TABLE && target.lParam == CVantoraDoc::LIST_MULTIPLOT)
                              || target.nKind == NODE_DATA;
    if (pDoc->IsMultiplot() && multiplotTarget) {
        QPowerData curve(QSpectrum::FILTER_THIRD);
        // Without an A-weighted total the curve keeps the empty third-octave spectrum it was built
        // with.
        if (HasValue(m_calc.m_dLWA))
            curve.m_Spectrum = m_calc.m_LW;
        curve.m_aText.clear();
        curve.m_Time = QDateTime::currentDateTime();
        CMeasSetup& setup = curve.m_MeasSetup;
        setup.ResetInstrumentValues();
        setup.SetMeasurementMode(CMeasSetup::MODE_SURFACE);
        setup.SetDescription(-1, 1);
        setup.SetUpperFreq(11);
        setup.SetLowerFreq(9);
        pDoc->m_ReportInfo.m_nFilter = BandScale::Octave;
        curve.m_SNSpectrum.SetStatus(QSpectrum::STATUS_EXCLUDED);
        curve.m_Spectrum.SetType(QSpectrum::TYPE_LEVEL);
        // Added without the duplicate test, so pasting the same result twice is not stopped here.
        pDoc->AddMeasurement(curve, false);
    }
    const bool resultNode = target.nKind == NODE_RESULTS
                         || (target.nKind == NODE_VIEW
                             && (target.lParam == CVantoraDoc::VIEW_TESTREPORT || target.lParam == CVantoraDoc::VIEW_RESULT));
    if (resultNode || target.nKind == NODE_PROJECT) {
        CopyProjectFields(m_info, pDoc->m_ReportInfo);
        // The geometry has just been replaced, so the surface area has to be worked out again
        // before the recalculation reads it.
        pDoc->m_ReportInfo.CalcSurfaceArea();
    }
    pDoc->Recalc(CVantoraDoc::HINT_ALL);
    return 0;
}

// Adds the measurements as curves, without regard to table rules or duplicates. A non-zero result
// from AddMeasurement is taken as a full list: the loop stops, the curves already added stay, and
// the message follows after the recalculation. That case still returns 0, while a failed band fit
// returns -1.
int CWorkspacePaste::pasteCurves(CVantoraDoc& doc) const
{
    const CImportFinisher finisher(m_context);
    bool bAdded = false;
    bool bFull = false;
    for (const QPowerData& data : m_list) {
        QPowerData copy = data;
        if (!finisher.FitBandScale(doc, copy, true)) {
            // What came in before the stop still enters the results.
            if (bAdded)
                doc.Recalc(CVantoraDoc::HINT_ALL);
            return -1;
        }
        if (doc.AddMeasurement(copy, false) != 0) {
            bFull = true;
            break;
        }
        bAdded = true;
    }
    doc.Recalc(CVantoraDoc::HINT_ALL);
    if (bFull)
        m_context.ReportFailure(LoadString(TransferStrings::IDS_MULTIPLOT_FULL));
    return 0;
}

// Returns -1 when there is nothing to paste or a data set cannot be fitted to the project's band
// scale; those added before it stay. Conflicts and duplicates are only reported and still return
// 0.
int CWorkspacePaste::PasteMeasurements(CVantoraDoc* pDoc, const TVITEM& target) const
{
    if (!pDoc || m_list.IsEmpty())
        return -1;
    if (pDoc->IsMultiplot())
        return pasteCurves(*pDoc);

    const CImportFinisher finisher(m_context);
    const TableRule* rule = ruleFor(target);
    bool bReportDuplicates = true;
    bool bConflict = false;
    qsizetype nAdded = 0;
    for (const QPowerData& data : m_list) {
        QPowerData copy = data;
        if (!finisher.FitBandScale(*pDoc, copy, true)) {
            if (nAdded > 0)
                pDoc->Recalc(CVantoraDoc::HINT_ALL);
            return -1;
        }
        int nList = 0;
        if (rule) {
            // A spectrum of the wrong kind is skipped while the rest go on. The duplicate message
            // is switched off, since the count would now fall short for another reason.
            if (copy.m_Spectrum.GetType() == rule->nConflictType) {
                bConflict = true;
                bReportDuplicates = false;
                continue;
            }
            // The table wins over the data: a background measurement pasted onto the surface table
            // becomes a surface measurement.
            copy.m_MeasSetup.SetMeasurementMode(rule->nMode);
            setDescription(copy.m_MeasSetup, rule->nDescription);
            nList = rule->nList;
        } else {
            // With data sets spread by mode some may be skipped for having no list, so a short
            // count would not prove duplicates.
            bReportDuplicates = false;
            nList = listForMode(copy.m_MeasSetup.GetMeasurementMode());
            if (nList == 0)
                continue;
        }
        // The growth of the list shows whether the data set was really taken, and the result of
        // AddMeasurement is not used. Three data sets that add two entries leave nAdded at 2, and
        // 2 against 3 brings up the message about identical data below.
        const qsizetype before = countOf(*pDoc, nList);
        pDoc->AddMeasurement(copy, testsDuplicates(copy));
        nAdded += countOf(*pDoc, nList) - before;
    }

    pDoc->Recalc(CVantoraDoc::HINT_ALL);
    if (bConflict)
        m_context.ReportFailure(LoadString(ImportStrings::IDS_KIND_CONFLICT));
    if (bReportDuplicates && nAdded != m_list.GetCount())
        m_context.ReportFailure(LoadString(TransferStrings::IDS_IDENTICAL_EXIST));
    return 0;
}
