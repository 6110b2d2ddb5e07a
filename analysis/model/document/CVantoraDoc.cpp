/*
 * Sets up a project's measurement lists and keeps them in step with the workspace tree as data
 * sets are added, removed and renamed. NewProject gives the five averaged lists their head element
 * before it hands the project to the tree, while AddToWorkspace hands over the lists as they
 * stand. Changes to a list are made first and then passed to the tree, either at once or, while a
 * TreeBatch lives, through a buffer per list that is flushed later. Nothing here averages or
 * calculates, so means and results stay as they were until Recalc runs.
 */
#include "analysis/model/document/CVantoraDoc.h"

#include <mutex>
#include <utility>

#include "analysis/model/appcontext/IAppContext.h"
#include "analysis/model/document/ProjectCodes.h"
#include "platform/framework/strings/CStringTable.h"

IMPLEMENT_SERIAL(CVantoraDoc, CDocument, 1)

DWORD CVantoraDoc::s_nProjectCounter = 0;

void CVantoraDoc::RegisterStrings()
{
    static std::once_flag once;
    std::call_once(once, [] {
        CStringTable::Register({
            {IDS_AVERAGE, "Average"},
            {IDS_PROJECT, "Project"},
            {IDS_NOT_IMPLEMENTED, "This function is not implemented yet."},
        });
    });
}

CVantoraDoc::CVantoraDoc()
{
    RegisterStrings();
    // Counting before assigning makes the first number after a reset to 0 equal 1; the archive
    // refuses a project numbered 0.
    m_nProjectNo = static_cast<int>(++s_nProjectCounter);
    // The steps read the project through this pointer; set it before any recalculation.
    m_Calc.m_pDoc = this;
}

CVantoraDoc::~CVantoraDoc() = default;

DWORD CVantoraDoc::GetProjectCounter() { return s_nProjectCounter; }

void CVantoraDoc::SetProjectCounter(DWORD nCounter) { s_nProjectCounter = nCounter; }

bool CVantoraDoc::OnNewDocument()
{
    SetTitle(QString());
    return true;
}

void CVantoraDoc::setProjectModified()
{
    SetModifiedFlag(true);
    if (IAppContext* app = GetAppContext())
        app->SetProjectModified();
}

// These equal the member initialisers in the class. Serialize calls this before it reads the
// stored values, so a failed read leaves the defaults.
void CVantoraDoc::resetMultiplotSettings()
{
    m_bAutoScale = true;
    m_dRange = 60.0;
    m_dMax = 70.0;
    m_nGraphType = 0;
    m_nLineType = 0;
}

// The head takes the project's band scale, the same scale AddMeasurement demands of every data set
// for these lists. Surface mode is set first and replaced only for the reverberation list, which
// also needs its own spectrum type.
QPowerData CVantoraDoc::makeHead(int nListId) const
{
    QPowerData head(GetFilter());
    head.m_MeasSetup.SetMeasurementMode(CMeasSetup::MODE_SURFACE);
    head.m_Spectrum.SetTitle(LoadString(IDS_AVERAGE));
    if (nListId == LIST_REVERB) {
        head.m_MeasSetup.SetMeasurementMode(CMeasSetup::MODE_REVERB);
        head.m_Spectrum.SetType(QSpectrum::TYPE_REVERB);
    }
    return head;
}

// An existing name ends the method, so the caption gets its prefix only once. Project number 3
// with the caption "Hall" becomes "Project3" with the caption "Project3 - Hall".
void CVantoraDoc::nameProject()
{
    if (!m_sProjectName.isEmpty())
        return;
    const QString name = LoadString(IDS_PROJECT) + QString::number(m_nProjectNo);
    m_ReportInfo.m_sCaption = name + QStringLiteral(" - ") + m_ReportInfo.m_sCaption;
    m_sProjectName = name;
}

int CVantoraDoc::NewProject()
{
    nameProject();
    m_Calc.m_pDoc = this;
    // All five lists get a head, including those ShownLists leaves out, so a later change of
    // standard or correction finds them ready.
    for (int id : {LIST_SURFACE, LIST_RSS, LIST_BACKGROUND, LIST_WORKSTATION, LIST_REVERB}) {
        CPowerDataList* list = GetList(id);
        list->RemoveAll();
        list->AddTail(makeHead(id));
    }
    IAppContext* app = GetAppContext();
    if (app)
        m_Calc.m_LWRss = app->GetSettings().CalRefSource(GetFilter());
    m_lstMultiplot.RemoveAll();
    // Held nodes carry positions of elements that have just been removed; a later flush would pass
    // them to the tree.
    m_aHeldNodes = {};
    if (m_pTree)
        m_pTree->AddProject(this);
    if (IsMultiplot() && m_lstMultiplot.IsEmpty() && app) {
        const CAppSettings& s = app->GetSettings();
        m_dRange = s.m_dMultiplotRange;
        m_dMax = s.m_dMultiplotMax;
        m_nGraphType = s.m_nMultiplotGraphType;
        m_nLineType = s.m_nMultiplotLineType;
        m_bAutoScale = s.m_bMultiplotAutoScale;
        m_ReportInfo.m_sMethodTitle = s.m_sGraphTitle;
        m_ReportInfo.m_sQuantity = s.m_sAxisTitle;
    }
    return 0;
}

int CVantoraDoc::AddToWorkspace()
{
    nameProject();
    m_Calc.m_pDoc = this;
    // The branch shows what the lists hold.
    m_aHeldNodes = {};
    if (m_pTree)
        m_pTree->AddProject(this);
    return 0;
}

CPowerDataList* CVantoraDoc::GetList(int nListId)
{
    switch (nListId) {
    case LIST_SURFACE: return &m_lstSurface;
    case LIST_RSS: return &m_lstRss;
    case LIST_REVERB: return &m_lstReverb;
    case LIST_BACKGROUND: return &m_lstBackground;
    case LIST_WORKSTATION: return &m_lstWorkstation;
    case LIST_MULTIPLOT: return &m_lstMultiplot;
    default: return nullptr;
    }
}

// The cast is only a way to share the switch: the other overload returns a member's address and
// changes nothing.
const CPowerDataList* CVantoraDoc::GetList(int nListId) const
{
    return const_cast<CVantoraDoc*>(this)->GetList(nListId);
}

// The pointer is non-null for ids 122 to 127, but the handle it points to can still be null, so
// callers test the handle itself.
HTREEITEM* CVantoraDoc::GetListItem(int nListId)
{
    switch (nListId) {
    case LIST_SURFACE: return &m_hSurfaceItem;
    case LIST_RSS: return &m_hRssItem;
    case LIST_REVERB: return &m_hReverbItem;
    case LIST_BACKGROUND: return &m_hBackgroundItem;
    case LIST_WORKSTATION: return &m_hWorkstationItem;
    case LIST_MULTIPLOT: return &m_hMultiplotItem;
    default: return nullptr;
    }
}

// The order of the tests decides. A standard with a reference source shows the RSS list even if
// room absorption is chosen, and the reverberation list then stays hidden. A correction that
// matches no case gives an empty list.
QList<int> CVantoraDoc::ShownLists() const
{
    const StandardCode::Code std = m_ReportInfo.m_nStandard;
    const EnvCorrMethod::Code choice = m_ReportInfo.m_nEnvCorrType;
    if (IsMultiplot())
        return {LIST_MULTIPLOT};
    if (StandardCode::HasReferenceSource(std) || choice == EnvCorrMethod::ReferenceSource)
        return {LIST_SURFACE, LIST_RSS, LIST_BACKGROUND, LIST_WORKSTATION};
    if (choice == EnvCorrMethod::RoomAbsorption)
        return {LIST_SURFACE, LIST_BACKGROUND, LIST_WORKSTATION, LIST_REVERB};
    if (choice == EnvCorrMethod::FreeField)
        return {LIST_SURFACE, LIST_BACKGROUND, LIST_WORKSTATION};
    return {};
}

int CVantoraDoc::AddMeasurement(QPowerData data, bool bCheckDuplicate)
{
    int nListId = LIST_MULTIPLOT;
    if (IsMultiplot()) {
        // The count before appending is also the new curve's index into the line settings: the
        // fourth curve has n = 3. The limit check keeps n at 9 or below.
        const qsizetype n = m_lstMultiplot.GetCount();
        if (n >= kMaxCurves)
            return ERR_NO_LIST;
        if (IAppContext* app = GetAppContext()) {
            const CAppSettings& s = app->GetSettings();
            data.m_nLineColor = s.m_aLineColor[n];
            data.m_nLineStyle = s.m_aLineStyle[n];
            data.m_nLineWidth = s.m_aLineSize[n];
        }
    } else {
        nListId = QPowerData::ListIdFor(data.m_MeasSetup.GetMeasurementMode(), data.GetListDescription());
        // A data set on the other band scale would silently count as empty in the mean.
        if (!GetList(nListId) || data.m_Spectrum.GetFilter() != GetFilter())
            return ERR_NO_LIST;
    }
    CPowerDataList* list = GetList(nListId);

    // The "Average" head is never a duplicate. Time and channel alone are no proof: data
    // sets of one instant (a clock set back, a second channel pass) differ in their levels.
    if (bCheckDuplicate && nListId != LIST_MULTIPLOT && std::as_const(*list).HasMeasurement(data)) {
        setProjectModified();
        return 0;
    }

    // A measurement never takes the place of the head: the next averaging would
    // overwrite it with the mean.
    if (nListId != LIST_MULTIPLOT && list->IsEmpty())
        list->AddTail(makeHead(nListId));
    // The title is copied before data is moved into the list, because the tree node still needs it
    // afterwards.
    const QString sTitle = data.m_Spectrum.GetTitle();
    const POSITION pos = list->AddTail(std::move(data));
    HTREEITEM hNode = *GetListItem(nListId);
    if (m_pTree && hNode) {
        // The buffer index is the list id less 122, so list 125 uses slot 3; flushTreeNodes
        // reverses this.
        if (m_nTreeBatches > 0)
            m_aHeldNodes[size_t(nListId - LIST_SURFACE)].append({pos, sTitle});
        else
            m_pTree->InsertMeasurement(hNode, nListId, pos, sTitle);
    }
    setProjectModified();
    return 0;
}

// Batches may nest: the count rises here and only the end of the last one flushes. The document
// must outlive the batch, which holds a reference to it.
CVantoraDoc::TreeBatch::TreeBatch(CVantoraDoc& doc) : m_doc(doc)
{
    ++m_doc.m_nTreeBatches;
}

CVantoraDoc::TreeBatch::~TreeBatch()
{
    if (--m_doc.m_nTreeBatches == 0)
        m_doc.flushTreeNodes();
}

void CVantoraDoc::flushTreeNodes()
{
    for (size_t i = 0; i < m_aHeldNodes.size(); ++i) {
        // The slot is emptied before the tree is called, so no node is handed over twice. A flush
        // in the middle of a batch is therefore harmless, and later additions are collected
        // afresh.
        QList<IWorkspaceTree::Measurement> held = std::exchange(m_aHeldNodes[i], {});
        const int nListId = LIST_SURFACE + int(i);
        HTREEITEM hNode = *GetListItem(nListId);
        if (m_pTree && hNode && !held.isEmpty())
            m_pTree->InsertMeasurements(hNode, nListId, held);
    }
}

int CVantoraDoc::RemoveMeasurement(int nListId, POSITION pos)
{
    CPowerDataList* list = GetList(nListId);
    if (!list)
        return ERR_NO_LIST;
    const qsizetype index = list->IndexOf(pos);
    if (index < 0)
        return ERR_NO_ELEMENT;
    // Index 0 is the head only in lists 122 to 126. The comparison list has none, so its first
    // curve can be removed.
    if (index == 0 && nListId != LIST_MULTIPLOT)
        return ERR_HEAD;
    // The node to go must be in the tree.
    flushTreeNodes();
    list->RemoveAt(pos);
    if (list->IsEmpty())
        list->RemoveAll();
    // The element is gone by now; pos serves only as the key by which the tree finds the node.
    HTREEITEM hNode = *GetListItem(nListId);
    if (m_pTree && hNode)
        m_pTree->RemoveMeasurement(hNode, pos);
    setProjectModified();
    return 0;
}

int CVantoraDoc::RenameTreeItem(int nListId, POSITION pos, const QString& sTitle)
{
    CPowerDataList* list = GetList(nListId);
    if (!list)
        return ERR_NO_LIST;
    if (!list->Find(pos))
        return ERR_NO_ELEMENT;
    // A held node still carries the title from when it was added. Flushing first puts it in the
    // tree, where the new text can replace it.
    flushTreeNodes();
    HTREEITEM hNode = *GetListItem(nListId);
    if (m_pTree && hNode)
        m_pTree->SetMeasurementText(hNode, pos, sTitle);
    setProjectModified();
    return 0;
}

QString CVantoraDoc::MemberFileName(const QString& sProjectFile, int nProjectNo)
{
    // Only the number goes through arg, so a "%1" within the path is left alone. Number 7 gives
    // ".007"; 1234 exceeds the minimum width and gives ".1234".
    return sProjectFile + QLatin1Char('.') + QStringLiteral("%1").arg(nProjectNo, 3, 10, QLatin1Char('0'));
}
