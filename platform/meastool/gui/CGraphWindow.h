#pragma once
// A graph window of the measurement library: one spectrum graph in a window of its own.
// Not modal; it deletes itself when the user closes it.
#include "platform/meastool/gui/CGraphView.h"

class CGraphWindow : public CGraphView {
    Q_OBJECT
public:
    CGraphWindow(const QString& sTitle, const CGraphContent& content, QWidget* pParent = nullptr);
};
