#pragma once
// What the workspace's Paste and the end of a drag inside the tree bring into a
// project from the copy buffers: the report fields and a comparison curve of a copied
// project, and the copied measurements into the list the target node names. Also the
// two pure steps in front of it: which kind of clipboard text arrived, and the paths a
// dropped-file list stands for. Widget-free: the target node comes in as a TVITEM.
#include <QString>
#include <QStringList>

#include "analysis/app/workspace/CMultiTree.h"

class CCalc;
class CImportContext;
class CPowerDataList;
class CReportInfo;
class CVantoraDoc;

class CWorkspacePaste {
public:
    // The clipboard text, by its markers.
    enum TextKind {
        textInvalid,
        textCtrlData,                // the control program's data sets (its drag-and-drop file)
        textProjectAndMeasurements,  // a copied project with its measurements
        textMeasurements,            // copied measurements
        textProject                  // a copied project description alone
    };
    static TextKind Classify(const QString& sText);

    // The paths of a dropped-file list: a folder holding "QEL-586.QZR" stands for that
    // file alone, any other folder for its files of "*.qzk", "*.sdf", "*.mqd", "*.vqa"
    // and "*.prj" in that order (names compared without regard to case, no sub-folders);
    // files and paths that cannot be read stay as they are.
    static QStringList ExpandPathList(const QStringList& entries);
    static constexpr const char* kAnalyserProject = "QEL-586.QZR";

    // The buffers are read only.
    CWorkspacePaste(const CImportContext& context, const CPowerDataList& list, const CReportInfo& info,
                    const CCalc& calc);

    // Into pDoc, target its selected node. The report fields for the project node and
    // the result nodes; a curve of the copied results for the "Multiplot" table or
    // "Measurement data" of a comparison project; then a recalculation. -1 without a
    // project.
    int PasteProject(CVantoraDoc* pDoc, const TVITEM& target) const;
    // The copied measurements into the list the target names (its own list for a
    // table node, else the one of each data set's mode), then a recalculation. -1
    // without a project, with an empty buffer, or when the band-scale step stopped
    // (what was added before stays, and is recalculated).
    int PasteMeasurements(CVantoraDoc* pDoc, const TVITEM& target) const;

    // The fields of a copied project that a paste writes: the texts of the report but
    // its titles, the room, climate and surface dimensions.
    static void CopyProjectFields(const CReportInfo& from, CReportInfo& to);

private:
    int pasteCurves(CVantoraDoc& doc) const;

    const CImportContext& m_context;
    const CPowerDataList& m_list;
    const CReportInfo& m_info;
    const CCalc& m_calc;
};
