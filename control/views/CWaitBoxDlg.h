#pragma once
// The modeless "  Please wait..." box the instrument reader shows while it talks to the
// instruments: a small popup centred on the main window with a running busy bar, what it
// waits for and how long it has waited. A box with no text said nothing of a server that
// never answers, and the window behind it stood unpainted for minutes.
#include <QDialog>
#include <QElapsedTimer>

#include "control/views/IWaitBox.h"

class QLabel;
class QProgressBar;
class QTimer;

namespace mirelda {

class CWaitBoxDlg : public QDialog, public IWaitBox {
    Q_OBJECT
public:
    static constexpr int kPaintEveryMs = 50;

    explicit CWaitBoxDlg(QWidget* pParent = nullptr);

    // Shown afresh also when it is already visible; hidden likewise.
    void ShowBox() override;
    void HideBox() override;
    void SetText(const QString& text) override;
    void WhileWaiting() override;
    bool IsPlaying() const;
    QString Text() const;
    // The line of the time waited ("12 s so far").
    QString Waited() const;
    // A caller on the box's thread waits under it: the window must not close meanwhile.
    bool IsHoldingWindow() const { return m_bHolding; }

signals:
    // The caller that held the window has stopped waiting (the box was hidden).
    void released();

protected:
    // The window manager's close button does not take the box away while it waits: the
    // caller under it would wait unseen, and the window would stand still again.
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void showWaited();
    // Fixed at cx x 34 dialog units, higher where the text needs it.
    void fitTo(int cx);

    QProgressBar* m_Animate = nullptr;
    QLabel* m_pText = nullptr;
    QLabel* m_pWaited = nullptr;
    QTimer* m_pClock = nullptr;
    QElapsedTimer m_shown;
    QElapsedTimer m_painted;
    bool m_bHolding = false;
};

} // namespace mirelda
