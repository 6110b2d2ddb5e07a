#pragma once
// A tree item that works out some values of its first column when they are asked for, so
// that many items out of sight make no strings, values or icons. The first value set on
// that column makes it hold them as any item holds its values, from then on as set.
#include <QList>
#include <QTreeWidgetItem>

class CComputedTreeItem : public QTreeWidgetItem {
public:
    QVariant data(int column, int role) const override;
    void setData(int column, int role, const QVariant& value) override;

protected:
    CComputedTreeItem() : QTreeWidgetItem(UserType) {}
    // The roles Computed answers, in the order they are held.
    virtual QList<int> ComputedRoles() const = 0;
    // The value of a role of the first column; invalid for a role it leaves to the item.
    virtual QVariant Computed(int role) const = 0;

private:
    bool m_bHeld = false; // the values are held as set
};
