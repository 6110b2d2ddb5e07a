#pragma once
// The label editor of the workspace tree: one line of at most 127 characters, and a
// finished edit that the tree's owner decides on; a cancelled edit changes nothing. The
// target node of a drag or drop is drawn as selected.
#include <QString>
#include <QStyledItemDelegate>

class CMultiTree;

class CMultiTreeDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit CMultiTreeDelegate(CMultiTree* pTree);

    QWidget* createEditor(QWidget* pParent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setModelData(QWidget* pEditor, QAbstractItemModel* pModel, const QModelIndex& index) const override;
    void paint(QPainter* pPainter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // A label as the editor keeps it: of a text put in before the cursor *pCursor (typed,
    // pasted, dropped; without a cursor the whole text), the part up to its first line
    // break, and every other control character a space. *pCursor moves to the cut.
    static QString SingleLine(const QString& sText, int* pCursor = nullptr);

private:
    CMultiTree* m_pTree;
};
