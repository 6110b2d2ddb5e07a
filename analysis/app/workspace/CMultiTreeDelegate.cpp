#include "analysis/app/workspace/CMultiTreeDelegate.h"

#include <algorithm>

#include <QLineEdit>
#include <QStyle>
#include <QValidator>

#include "analysis/app/workspace/CMultiTree.h"

namespace {

bool isLineBreak(QChar c)
{
    return c == QChar('\n') || c == QChar('\r') || c == QChar(0x0B) || c == QChar(0x0C) || c == QChar(0x85)
        || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

// Keeps the editor's text on one line whatever way a text comes in.
class CSingleLineValidator final : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int& pos) const override
    {
        input = CMultiTreeDelegate::SingleLine(input, &pos);
        return Acceptable;
    }
};

} // namespace

CMultiTreeDelegate::CMultiTreeDelegate(CMultiTree* pTree) : QStyledItemDelegate(pTree), m_pTree(pTree) {}

QString CMultiTreeDelegate::SingleLine(const QString& sText, int* pCursor)
{
    QString text = sText;
    const auto first = std::find_if(text.cbegin(), text.cend(), isLineBreak);
    if (first != text.cend()) {
        // The editor's text was one line before: the break came with the text that ends at
        // the cursor, and what follows the cursor is the rest of the old line.
        const int nBreak = int(first - text.cbegin());
        const int nCursor = pCursor ? std::clamp(*pCursor, nBreak, int(text.size())) : int(text.size());
        text = text.left(nBreak) + text.mid(nCursor);
        if (pCursor)
            *pCursor = nBreak;
    }
    for (QChar& c : text)
        if (c.category() == QChar::Other_Control)
            c = QChar(' ');
    return text;
}

QWidget* CMultiTreeDelegate::createEditor(QWidget* pParent, const QStyleOptionViewItem& option,
                                          const QModelIndex& index) const
{
    QWidget* editor = QStyledItemDelegate::createEditor(pParent, option, index);
    if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        line->setMaxLength(CMultiTree::kMaxLabel);
        line->setValidator(new CSingleLineValidator(line));
    }
    return editor;
}

void CMultiTreeDelegate::setModelData(QWidget* pEditor, QAbstractItemModel* pModel, const QModelIndex& index) const
{
    auto* line = qobject_cast<QLineEdit*>(pEditor);
    QTreeWidgetItem* item = m_pTree->ItemFromIndex(index);
    if (!line || !item)
        return;
    const QString text = SingleLine(line->text());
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
