/*
 * Looks only at the grid's direct parent, cross-cast to the host interface.
 */
#include "analysis/tables/ITabGridHost.h"

#include <QWidget>

CVantoraDoc* GetHostDocument(const QWidget* pGrid)
{
    const auto* host = pGrid ? dynamic_cast<const ITabGridHost*>(pGrid->parentWidget()) : nullptr;
    return host ? host->GetDocument() : nullptr;
}
