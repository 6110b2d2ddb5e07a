#pragma once
// The label editor of the workspace tree: at most 127 characters, and a finished edit
// that the tree's owner decides on; a cancelled edit changes nothing. The target node of a
// drag or drop is drawn as selected.
#include <QStyledItemDelegate>

class CMultiTree;

class CMultiTreeDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit CMultiTreeDelegate(CMultiTree* pTree);

    QWidget* createEditor(QWidget* pParent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setModelData(QWidget* pEditor, QAbstractItemModel* pModel, const QModelIndex& index) const override;
    void paint(QPainter* pPainter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    CMultiTree* m_pTree;
};
