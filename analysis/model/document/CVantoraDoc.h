#pragma once
// The project: one sound-power determination with its measured data sets in six lists
// by kind, its test-report information, its calculation results and the settings of the
// comparison graph of a multiplot project. Every change of the data ends in Recalc,
// which rebuilds the "Average" heads, runs the standard's steps and updates the views.
// The workspace tree and the windows are reached through IWorkspaceTree and
// IViewRegistry, so the document depends on no widget.
#include <QString>

#include <array>
#include <memory>

#include "analysis/model/calc/CCalc.h"
#include "analysis/model/document/CPowerDataList.h"
#include "analysis/model/document/CReportInfo.h"
#include "analysis/model/document/IWorkspaceTree.h"
#include "analysis/model/document/ProjectCodes.h"
#include "platform/framework/docview/CDocument.h"
#include "platform/meastool/QPowerData.h"

class CArchive;

class CVantoraDoc : public CDocument {
    DECLARE_SERIAL(CVantoraDoc)
public:
    using POSITION = CPowerDataList::POSITION;

    // List ids (also the update hints, the table ids and the tree node values).
    static constexpr int LIST_SURFACE = 122;
    static constexpr int LIST_RSS = 123;
    static constexpr int LIST_REVERB = 124;
    static constexpr int LIST_BACKGROUND = 125;
    static constexpr int LIST_WORKSTATION = 126;
    static constexpr int LIST_MULTIPLOT = 127;
    static constexpr int kMaxCurves = 10; // elements of list 127

    // Update hints besides the list ids.
    static constexpr int HINT_ALL = 0;
    static constexpr int HINT_OPTIONS = 102; // a calculation option changed

    // View ids.
    static constexpr UINT VIEW_TESTREPORT = 102;
    static constexpr UINT VIEW_RESULT = 103;
    static constexpr UINT VIEW_K1 = 105;
    static constexpr UINT VIEW_K2 = 106;
    static constexpr UINT VIEW_DI = 107;
    static constexpr UINT VIEW_K1RSS = 108;
    static constexpr UINT VIEW_SETTINGS = 111;

    // Standard code of a comparison of measurements (no calculation).
    static constexpr StandardCode::Code STANDARD_MULTIPLOT = StandardCode::Multiplot;

    // Results of the list operations besides 0.
    static constexpr int ERR_NO_LIST = -1;    // no list takes the data set, or no such list id
    static constexpr int ERR_NO_ELEMENT = -2; // the position is not an element of the list
    static constexpr int ERR_HEAD = -3;       // the "Average" head is not removed

    // Texts.
    static constexpr UINT IDS_AVERAGE = 132;         // "Average"
    static constexpr UINT IDS_PROJECT = 148;         // "Project"
    static constexpr UINT IDS_NOT_IMPLEMENTED = 151; // "This function is not implemented yet."
    static void RegisterStrings();

    // Takes the next number of the program-wide project counter.
    CVantoraDoc();
    ~CVantoraDoc() override;

    // The program-wide project counter: incremented by every constructed project; the
    // workspace's reset sets it back to 0; loading a project sets it to the counter the
    // file holds, or to the project's own number when that is higher.
    static DWORD GetProjectCounter();
    static void SetProjectCounter(DWORD nCounter);

    // Framework steps.
    bool OnNewDocument();
    // Reads the member file; a failure is reported with the framework's message and
    // leaves the project as emptied by the failed read (false).
    bool OnOpenDocument(const QString& sPath);
    // Writes the member file; a failure is reported and the previous file kept (false).
    bool OnSaveDocument(const QString& sPath);
    // Shows every hidden frame of the project minimised, so that it closes like the others.
    void OnCloseDocument();

    // Fills a project made by File > New after the wizard filled m_ReportInfo: name and
    // caption, one "Average" head in each of the lists 122 to 126, the calibrated
    // reference-source spectrum, the tree branch; returns 0.
    int NewProject();
    // A project read from a project file joins the workspace; returns 0.
    int AddToWorkspace();

    // Appends a copy of data to the list of its kind (list 127 in a multiplot project).
    // Returns 0, also when bCheckDuplicate finds the same measurement (time, active channel
    // and every measured level) already in the list (then nothing is added); ERR_NO_LIST
    // when no list takes it (a mode of no list, a reverberation set-up without
    // description 3, a data set on the other band scale, an eleventh curve).
    int AddMeasurement(QPowerData data, bool bCheckDuplicate);
    // While one lives, the measurements added reach the workspace tree when it ends, each
    // list's nodes in one insertion: an import of many data sets tells the tree's views
    // once a list, not once a data set.
    class TreeBatch {
    public:
        explicit TreeBatch(CVantoraDoc& doc);
        ~TreeBatch();
        TreeBatch(const TreeBatch&) = delete;
        TreeBatch& operator=(const TreeBatch&) = delete;

    private:
        CVantoraDoc& m_doc;
    };
    // Removes the element at pos of list nListId. ERR_NO_LIST for another list id,
    // ERR_NO_ELEMENT when pos is not in the list, ERR_HEAD for the "Average" head of the
    // lists 122 to 126; else 0.
    int RemoveMeasurement(int nListId, POSITION pos);
    // Gives the element's tree node the text sTitle (the caller sets the spectrum's title).
    int RenameTreeItem(int nListId, POSITION pos, const QString& sTitle);

    // The list with that id (122 to 127), else nullptr.
    CPowerDataList* GetList(int nListId);
    const CPowerDataList* GetList(int nListId) const;
    // The tree node of that list, else nullptr.
    HTREEITEM* GetListItem(int nListId);
    // The lists that the workspace tree shows as tables, in their order: they follow the
    // standard and the environmental correction. The others keep what they hold unseen.
    QList<int> ShownLists() const;

    // Brings the project's window of nViewId forward, or opens it (nTable != 0: a table
    // view); 111 in a multiplot project runs the Multiplot Setup. Returns 0.
    int ShowView(UINT nViewId, UINT nTable, bool bShow);
    // The folder dialog; true with the chosen folder in *pPath.
    virtual bool BrowseForFolder(const QString& sTitle, QString* pPath);

    // Recalculation after a change (nHint 0, 102 or a list id); returns 0.
    int Recalc(int nHint);
    // Rebuilds the head element of pList as the mean of its other elements, stamped with
    // the current time (or now); returns 0.
    int Average(CPowerDataList* pList);
    int Average(CPowerDataList* pList, const CTime& now);
    // Runs the calculation steps of the project's standard; returns 0.
    int Calculate();

    // The archive of one project. Storing throws CFileException, before writing
    // anything, for a value the reader would refuse (UnstorableValue).
    void Serialize(CArchive& ar) override;
    // Why the member reader would refuse this project ("" when it would not): a project
    // number beyond the highest, an unknown standard, a band range off its scale, a
    // graph range that is no number, more curves than a comparison holds, a data set or
    // a result with a band the spectrum reader refuses.
    QString UnstorableValue() const;
    // The member file: a compound file whose stream "Contents" holds the archive.
    // Throw CFileException / CArchiveException.
    void SaveToFile(const QString& sPath);
    void LoadFromFile(const QString& sPath);
    // A fresh project read from a member file (compound or bare archive); throws, and
    // keeps nothing, when the file cannot be read.
    static std::unique_ptr<CVantoraDoc> OpenMember(const QString& sPath);
    // The project file's path, a point and the number formatted "%03d".
    static QString MemberFileName(const QString& sProjectFile, int nProjectNo);

    // --- Document commands (CVantoraDoc_Commands.cpp) ---
    static constexpr UINT CMD_FILE_SAVE = 57603;
    static constexpr UINT CMD_FILE_SAVE_AS = 57604;
    static constexpr UINT CMD_FREQ_RANGE = 32824;
    static constexpr UINT CMD_FILE_EXPORT = 32809;
    static constexpr UINT CMD_FILE_EXPORT_ALL = 32827;
    // Handled by the workspace tree bar while it has the focus.
    static constexpr UINT CMD_DELETE_MEASUREMENT = 32776;
    static constexpr UINT CMD_EDIT_COPY = 57634;
    static constexpr UINT CMD_EDIT_PASTE = 57637;
    static constexpr UINT CMD_PROPERTIES = 32789;
    // The tree's four commands go to the tree bar while it has the focus; the commands
    // above are answered here; everything else takes the framework's route.
    bool OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI) override;
    // Save and Save As of the project file, handed to the application.
    void OnFileSave();
    void OnFileSaveAs();
    // The frequency-range dialog; OK stores the band range and recalculates.
    void OnFreqRange();
    // Export of this project into its template's results sheet (not for a multiplot).
    void OnFileExport();
    // Export of every open project into one chosen folder, one file per project.
    void OnFileExportAll();
    // --- end of the document commands ---

    bool IsMultiplot() const { return m_ReportInfo.m_nStandard == STANDARD_MULTIPLOT; }
    // The project's band scale as QSpectrum's filter (0 1/3 octave, 1 octave).
    int GetFilter() const { return BandScale::FilterOf(m_ReportInfo.m_nFilter); }
    // The band scale the project is read on.
    BandScale::Code GetBandScale() const { return BandScale::ScaleOf(m_ReportInfo.m_nFilter); }

    int m_nProjectNo = 0;
    QString m_sProjectName;
    IWorkspaceTree* m_pTree = nullptr;
    HTREEITEM m_hProjectItem = nullptr;
    HTREEITEM m_hSurfaceItem = nullptr;
    HTREEITEM m_hRssItem = nullptr;
    HTREEITEM m_hBackgroundItem = nullptr;
    HTREEITEM m_hReverbItem = nullptr;
    HTREEITEM m_hWorkstationItem = nullptr;
    HTREEITEM m_hMultiplotItem = nullptr;
    CReportInfo m_ReportInfo{true};
    CCalc m_Calc;
    CPowerDataList m_lstSurface;
    CPowerDataList m_lstRss;
    CPowerDataList m_lstReverb;
    CPowerDataList m_lstBackground;
    CPowerDataList m_lstWorkstation;
    CPowerDataList m_lstMultiplot;
    bool m_bAutoScale = true;
    double m_dRange = 60.0;
    double m_dMax = 70.0;
    int m_nGraphType = 0;
    int m_nLineType = 0;
    UINT m_nViewId = 0;

private:
    // An empty "Average" head of the project's band scale for list nListId.
    QPowerData makeHead(int nListId) const;
    void nameProject();
    void setProjectModified();
    void resetMultiplotSettings();
    int runMultiplotSetup();
    // Hands the nodes that open batches held back to the tree.
    void flushTreeNodes();

    // The measurements added while a TreeBatch lives, by list (122 to 127).
    int m_nTreeBatches = 0;
    std::array<QList<IWorkspaceTree::Measurement>, 6> m_aHeldNodes;

    static DWORD s_nProjectCounter;
};
