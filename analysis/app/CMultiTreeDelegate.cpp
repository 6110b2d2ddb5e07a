/*
 * Caps the length of a label being edited and lets the tree's owner judge the text before the
 * model takes it.
 */
#include "analysis/app/CMultiTreeDelegate.h"

#include <QLineEdit>

#include "analysis/app/CMultiTree.h"

CMultiTreeDelegate::CMultiTreeDelegate(CMultiTree* pTree) : QStyledItemDelegate(pTree), m_pTree(pTree) {}

QWidget* CMultiTreeDelegate::createEditor(QWidget* pParent, const QStyleOptionViewItem& option,
                                          const QModelIndex& index) const
{
    QWidget* editor = QStyledItemDelegate::createEditor(pParent, option, index);
    if (auto* line = qobject_cast<QLineEdit*>(editor))
        line->setMaxLength(CMultiTree::kMaxLabel);
    return editor;
}

void CMultiTreeDelegate::setModelData(QWidget* pEditor, QAbstractItemModel* pModel, const QModelIndex& index) const
{
    auto* line = qobject_cast<QLineEdit*>(pEditor);
    QTreeWidgetItem* item = m_pTree->ItemFromIndex(index);
    if (!line || !item)
        return;
    const QString text = line->text();
    CMultiTree::IOwner* owner = m_pTree->GetOwner();
    // Without an owner, or when it refuses, nothing is written and the node keeps its old label.
    // The owner gets the text as typed, possibly empty or unchanged, and has to judge those cases
    // itself.
    if (owner && owner->OnEndLabelEdit(item, text))
        pModel->setData(index, text, Qt::EditRole);
}
