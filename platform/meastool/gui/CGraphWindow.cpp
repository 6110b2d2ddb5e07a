/*
 * Passes Qt::Window to the base so that a given parent owns this graph without embedding it.
 */
#include "platform/meastool/gui/CGraphWindow.h"

CGraphWindow::CGraphWindow(const QString& sTitle, const CGraphContent& content, QWidget* pParent)
    : CGraphView(content, pParent, Qt::Window)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("GraphWindow"));
    setWindowTitle(sTitle);
    resize(720, 480);
    setMinimumSize(320, 220);
}
