#pragma once
// The modeless "  Please wait..." box the instrument reader shows while it talks to the
// instruments: a small popup centred on the main window with a running busy bar.
#include <QDialog>

#include "control/views/IWaitBox.h"

class QProgressBar;

namespace mirelda {

class CWaitBoxDlg : public QDialog, public IWaitBox {
    Q_OBJECT
public:
    explicit CWaitBoxDlg(QWidget* pParent = nullptr);

    // Shown afresh also when it is already visible; hidden likewise.
    void ShowBox() override;
    void HideBox() override;
    bool IsPlaying() const;

private:
    QProgressBar* m_Animate = nullptr;
};

} // namespace mirelda
