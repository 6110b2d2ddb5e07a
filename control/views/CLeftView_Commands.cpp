// The tree view's commands: Meas. Data, Delete item, Copy and dragging out.
#include <QApplication>
#include <QClipboard>
#include <QDrag>
#include <QMimeData>
#include <QUrl>

#include "control/document/CDragDropFile.h"
#include "control/views/CLeftView.h"
#include "control/document/CMireldaDoc.h"
#include "control/shell/CMireldaSettings.h"
#include "control/shell/ControlStrings.h"
#include "platform/framework/files/CAppFolders.h"
#include "platform/framework/archive/CException.h"
#include "platform/framework/prompts/CPromptService.h"
#include "platform/framework/strings/CStringTable.h"

namespace mirelda {

// Runs only for a data set's node: the root and the groups carry 30000 and up, so the test against
// kRootData turns them away. The window works on the slot's own object, not on a copy, and the
// display settings that object holds afterwards are read back.
void CLeftView::OnMeasData()
{
    const QModelIndex node = currentIndex();
    CMireldaDoc* doc = GetDocument();
    if (!node.isValid() || !doc || ItemData(node) >= kRootData)
        return;
    QMeasCtrlData* data = doc->GetSlot(ItemData(node));
    if (!data)
        return;
    if (m_fnDataSetWindow) {
        m_fnDataSetWindow(*data);
    } else {
        // The viewer, on the document's own data set: what changes there stays.
        data->ShowPowTable(true, window());
    }
    // The settings last used in a data-set window become those of the next measurement.
    if (m_pSettings) {
        // A level data set updates the level and difference-graph settings, any other the
        // reverberation ones, so work on one kind leaves the stored settings of the other alone.
        if (data->GetMeasSetup().IsLevel()) {
            m_pSettings->SetDispLev(data->GetDisplayInfo());
            m_pSettings->SetDispDiff(data->GetDispInfoDiffGraph());
            m_pSettings->SetRecentPageLevel(data->GetActivePage());
        } else {
            m_pSettings->SetDispRev(data->GetDisplayInfo());
            m_pSettings->SetRecentPageReverb(data->GetActivePage());
            m_pSettings->SetDispLt(data->GetDispInfoLtGraph());
        }
        m_pSettings->SetEquipment(data->GetEquipmentArray());
    }
    doc->SetModifiedFlag(true);
}

void CLeftView::OnDeleteItem()
{
    // A persistent index follows its node when rows shift and turns invalid when the node goes; a
    // plain QModelIndex kept across the prompt would do neither.
    const QPersistentModelIndex node = currentIndex();
    CMireldaDoc* doc = GetDocument();
    if (!node.isValid() || !doc || ItemData(node) >= kRootData)
        return;
    const QString text = CStringTable::Format(IDS_DELETE_PROMPT, node.data().toString());
    if (CPromptService::MessageBox(text, LoadString(IDS_DELETE_CAPTION), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    const int slot = ItemData(node);
    doc->RemoveMeasurement(slot);
    // The prompt waited in an event loop: the node is removed only if it still shows the slot.
    if (node.isValid() && ItemData(node) == slot)
        removeNode(node);
    // The entry is cleared, not taken out: m_aShown is indexed by slot, and removing it would
    // shift each later data set to a wrong slot.
    if (slot >= 0 && slot < m_aShown.size())
        m_aShown[slot] = nullptr;
    // Sent after the removal, so that listeners get the selection as it now stands.
    emit dataSetSelected(SelectedSlot());
}

QList<QMeasCtrlData> CLeftView::CollectDataSets(const QModelIndex& node, bool bForDrag) const
{
    QList<QMeasCtrlData> out;
    const CMireldaDoc* doc = GetDocument();
    if (!node.isValid() || !doc)
        return out;
    const int data = ItemData(node);
    if (data < kRootData) {
        if (const QMeasCtrlData* d = doc->GetSlot(data))
            out.append(*d);
        return out;
    }
    if (data == kRootData) {
        // With a list of level A, reverb B, level C, a copy gives A, C, B in two passes, while a
        // drag takes A, B, C in the first pass alone.
        for (const QMeasCtrlData& d : doc->m_MeasList) {
            if (bForDrag || d.GetMeasSetup().IsLevel())
                out.append(d);
        }
        if (!bForDrag) {
            for (const QMeasCtrlData& d : doc->m_MeasList) {
                if (d.GetMeasSetup().IsReverb())
                    out.append(d);
            }
        }
        return out;
    }
    static constexpr int kModes[5] = {CMeasSetup::MODE_SURFACE, CMeasSetup::MODE_REFSOURCE,
                                      CMeasSetup::MODE_WORKSTATION, CMeasSetup::MODE_BACKGROUND,
                                      CMeasSetup::MODE_REVERB};
    // The groups' data run in steps of 1000 in the order of kModes: 33000 / 1000 - 31 = 2, the
    // workstation mode. A number outside the five groups gives an empty list.
    const int index = data / 1000 - 31;
    if (index < 0 || index > 4)
        return out;
    for (const QMeasCtrlData& d : doc->m_MeasList) {
        if (d.GetMeasSetup().GetMeasurementMode() == kModes[index])
            out.append(d);
    }
    return out;
}

// Copy and drag both ask here, so the file written and the path offered to the drop target are the
// same. An empty data path in the settings counts as none.
QString CLeftView::DragDropPath() const
{
    return CDragDropFile::PathIn(m_pSettings && !m_pSettings->GetDataPath().isEmpty() ? m_pSettings->GetDataPath()
                                                                                       : CAppFolders::DataDir());
}

bool CLeftView::WriteDragDropFile(const QList<QMeasCtrlData>& dataSets) const
{
    // Only a CException becomes a message; any other exception passes on to the caller.
    try {
        CDragDropFile::Write(DragDropPath(), dataSets);
        return true;
    } catch (const CException& e) {
        AfxMessageBox(e.GetErrorMessage(), MB_OK | MB_ICONERROR);
    }
    return false;
}

void CLeftView::OnEditCopy()
{
    const QModelIndex node = currentIndex();
    if (!node.isValid())
        return;
    const QList<QMeasCtrlData> dataSets = CollectDataSets(node, false);
    QString text;
    for (const QMeasCtrlData& d : dataSets)
        text += d.ExportText(QStringLiteral("\t"));
    // Set before the file is written, so a failed write still leaves the text on the clipboard. A
    // folder without data sets puts an empty text there.
    if (QClipboard* clipboard = QApplication::clipboard())
        clipboard->setText(text);
    WriteDragDropFile(dataSets);
}

bool CLeftView::PrepareDrag(const QModelIndex& node)
{
    if (!node.isValid())
        return false;
    setCurrentIndex(node);
    return WriteDragDropFile(CollectDataSets(node, true));
}

void CLeftView::startDrag(Qt::DropActions)
{
    const QModelIndex node = currentIndex();
    if (!node.isValid())
        return;
    // The path is offered even when writing the file failed (the failure was shown).
    PrepareDrag(node);
    // The QDrag takes over the mime data, and Qt deletes the drag after exec, so neither is
    // deleted here.
    auto* mime = new QMimeData;
    mime->setUrls({QUrl::fromLocalFile(DragDropPath())});
    auto* drag = new QDrag(this);
    drag->setMimeData(mime);
    drag->setPixmap(node.data(Qt::DecorationRole).value<QIcon>().pixmap(16, 16));
    // A move removes nothing from the document.
    drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::CopyAction);
}

} // namespace mirelda
