/*
 * Walks and reads tree nodes through QModelIndex and the model's data roles, without touching the
 * view.
 */
#pragma once
// Reading the nodes of Mirelda's tree as they are shown.
#include <QFont>
#include <QIcon>
#include <QModelIndex>
#include <QStringList>

namespace ct {

// An invalid index has no model, so it counts 0 children, and childTexts gives an empty list for
// it.
inline int childCount(const QModelIndex& node) { return node.model() ? node.model()->rowCount(node) : 0; }

inline QModelIndex child(const QModelIndex& node, int row)
{
    return node.model() ? node.model()->index(row, 0, node) : QModelIndex();
}

inline QString text(const QModelIndex& node) { return node.data().toString(); }

inline QStringList childTexts(const QModelIndex& node)
{
    QStringList out;
    for (int i = 0; i < childCount(node); ++i)
        out.append(text(child(node, i)));
    return out;
}

// Without a font from the model, this tests a default-constructed QFont.
inline bool isBold(const QModelIndex& node) { return node.data(Qt::FontRole).value<QFont>().bold(); }

inline QIcon icon(const QModelIndex& node) { return node.data(Qt::DecorationRole).value<QIcon>(); }

} // namespace ct
