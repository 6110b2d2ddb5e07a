#pragma once
// The left pane of the main window: the document's data sets in a tree, the document at
// the root, one group per kind of measurement, one node "#nn <mode text>" per data set.
// Nodes are only added by OnUpdate, removed by Delete item, and the whole tree is built
// again by OnInitialUpdate for a new or opened document. Copy and dragging out write
// the drag-and-drop file of the data folder, from which Vantora imports the data sets.
// The tree is a view over the document's slots: a data set's node holds its slot and
// mode and nothing else, its text and icon are worked out when they are shown.
//
// Node data: a data set's slot index (slot number - 1), 30000 the root, 31000 to 35000
// the groups.
#include <QHash>
#include <QIcon>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QStyle>
#include <QTreeView>
#include <QVector>

#include <functional>

#include "platform/framework/docview/CView.h"
#include "platform/meastool/QMeasCtrlData.h"

namespace mirelda {

class CMireldaDoc;
class CMireldaSettings;

class CLeftView : public QTreeView, public CView {
    Q_OBJECT
public:
    static constexpr int kRootData = 30000;
    static constexpr int kDataRole = Qt::UserRole;
    static constexpr int kImageRole = Qt::UserRole + 1;
    // Images of the items.
    enum Image { imageFolder = 5, imageFolderOpen = 6, imageLevel = 7, imageReverb = 16, imageMls = 17,
                 imageBackground = 19 };
    using DataSetWindow = std::function<void(QMeasCtrlData& data)>;

    explicit CLeftView(QWidget* pParent = nullptr);
    ~CLeftView() override;

    CMireldaDoc* GetDocument() const;
    void SetSettings(CMireldaSettings* pSettings) { m_pSettings = pSettings; }
    // The measurement library's data-set window (ShowPowTable); a dialog unless set.
    void SetDataSetWindow(DataSetWindow window) { m_fnDataSetWindow = std::move(window); }

    void OnInitialUpdate() override;
    void OnUpdate(CView* pSender, qintptr lHint, CObject* pHint) override;

    // Every group plain, then the group of that mode bold. Returns 0.
    int ShowModeBold(int mode);
    void OnMeasData();
    void OnDeleteItem();
    void OnEditCopy();
    // The drag without its loop: selects the node and writes the file for it; false after
    // a reported failure.
    bool PrepareDrag(const QModelIndex& node);

    // The data sets a node stands for, in list order. The root takes first the level and
    // then the reverberation data sets, or for a drag all of them as they come; a group
    // takes the data sets of its mode; a data set itself.
    QList<QMeasCtrlData> CollectDataSets(const QModelIndex& node, bool bForDrag) const;
    // Writes the drag-and-drop file; false after the failure was reported.
    bool WriteDragDropFile(const QList<QMeasCtrlData>& dataSets) const;
    QString DragDropPath() const;

    QModelIndex RootNode() const;
    // The group of a mode's data sets; none for a mode without a group of its own.
    QModelIndex GroupNode(int mode) const;
    // The node's data; -1 for none.
    static int ItemData(const QModelIndex& node);
    // The slot index of the selected data set; -1 when none is selected or a folder is.
    int SelectedSlot() const;
    const QVector<QMeasCtrlData*>& Shown() const { return m_aShown; }

    // Group of a data set's mode (Surface 7, Reference Source 8, Workstation 9,
    // Background 5, Reverb. Time every other), its text and image.
    static int GroupIndexOfMode(int mode);
    static QString ItemText(int slotNumber, const CMeasSetup& setup);
    static QString ItemText(int slotNumber, int mode);
    static int ImageOfMode(int mode);

signals:
    // The selection changed: the slot index of the selected data set, or -1.
    void dataSetSelected(int slot);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void startDrag(Qt::DropActions supportedActions) override;

private:
    class Nodes;
    void removeNode(const QModelIndex& node);
    void showContextMenu(const QModelIndex& node, const QPoint& globalPos);
    QIcon iconOf(int image) const;

    CMireldaSettings* m_pSettings = nullptr;
    DataSetWindow m_fnDataSetWindow;
    Nodes* m_pNodes = nullptr;
    QVector<QMeasCtrlData*> m_aShown;
    // One icon per image for all nodes, made again when the style changes.
    mutable QHash<int, QIcon> m_icons;
    mutable QPointer<QStyle> m_pIconStyle;
    QPersistentModelIndex m_hPrevSel;
    bool m_bRightPressOnItem = false;
};

} // namespace mirelda
