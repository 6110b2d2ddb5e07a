#include "analysis/app/workspace/CMultiTreeDelegate.h"

#include <QLineEdit>
#include <QStyle>

#include "analysis/app/workspace/CMultiTree.h"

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
    if (owner && owner->OnEndLabelEdit(item, text))
        pModel->setData(index, text, Qt::EditRole);
}

void CMultiTreeDelegate::paint(QPainter* pPainter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // The target of a drag or drop is drawn as selected.
    QTreeWidgetItem* item = m_pTree->ItemFromIndex(index);
    if (item && item == m_pTree->DropHilite()) {
        QStyleOptionViewItem hilite(option);
        hilite.state |= QStyle::State_Selected;
        QStyledItemDelegate::paint(pPainter, hilite, index);
        return;
    }
    QStyledItemDelegate::paint(pPainter, option, index);
}
