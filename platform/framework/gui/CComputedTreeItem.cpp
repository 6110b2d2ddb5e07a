/*
 * Reads of the first column go to Computed until something is written to that column; that first
 * write copies the computed values into the item and ends the computing.
 */
#include "platform/framework/gui/CComputedTreeItem.h"

QVariant CComputedTreeItem::data(int column, int role) const
{
    if (column == 0 && !m_bHeld) {
        if (QVariant v = Computed(role); v.isValid())
            return v;
    }
    return QTreeWidgetItem::data(column, role);
}

void CComputedTreeItem::setData(int column, int role, const QVariant& value)
{
    if (column == 0 && !m_bHeld) {
        const QList<int> roles = ComputedRoles();
        QList<QVariant> values;
        values.reserve(roles.size());
        for (int r : roles)
            values.append(Computed(r));
        // Set before storing, as a stored value can signal a change whose handler calls setData
        // again.
        m_bHeld = true;
        for (qsizetype i = 0; i < roles.size(); ++i)
            if (values[i].isValid())
                QTreeWidgetItem::setData(0, roles[i], values[i]);
    }
    QTreeWidgetItem::setData(column, role, value);
}
