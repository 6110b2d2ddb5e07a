#pragma once
// What the project document asks of the workspace tree: the project's branch and one
// node per measurement under its list's node. The tree bar of the program implements
// it; the document only keeps the node handles it was given.
#include <QList>
#include <QString>

#include "analysis/model/document/CPowerDataList.h"

class CVantoraDoc;

// A node of the workspace tree; nullptr is no node.
struct TreeItemTag;
using HTREEITEM = TreeItemTag*;

class IWorkspaceTree {
public:
    using POSITION = CPowerDataList::POSITION;

    virtual ~IWorkspaceTree() = default;

    // Adds the project's branch and stores the project node and the list nodes in the
    // document (m_hProjectItem, m_hSurfaceItem ...); a list the branch does not show
    // keeps a null node.
    virtual void AddProject(CVantoraDoc* pDoc) = 0;
    // Appends a node with the text sTitle and the item data pos under hTable.
    virtual void InsertMeasurement(HTREEITEM hTable, int nTableId, POSITION pos, const QString& sTitle) = 0;
    // Appends the nodes of many measurements under hTable, in their order, as
    // InsertMeasurement does one by one.
    struct Measurement {
        POSITION pos;
        QString sTitle;
    };
    virtual void InsertMeasurements(HTREEITEM hTable, int nTableId, const QList<Measurement>& measurements)
    {
        for (const Measurement& m : measurements)
            InsertMeasurement(hTable, nTableId, m.pos, m.sTitle);
    }
    // Deletes the child of hTable whose item data is pos and selects the next item.
    virtual void RemoveMeasurement(HTREEITEM hTable, POSITION pos) = 0;
    // Sets the text of the child of hTable whose item data is pos.
    virtual void SetMeasurementText(HTREEITEM hTable, POSITION pos, const QString& sText) = 0;
};
