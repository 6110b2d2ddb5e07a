#pragma once
// The library's graph windows as the program installs them: each call opens a new
// CGraphWindow, not modal, above the owner window given here.
#include <QList>
#include <QPointer>

#include "platform/meastool/IGraphWindows.h"

class CGraphWindow;
class QWidget;

class CGraphWindows : public IGraphWindows {
public:
    explicit CGraphWindows(QWidget* pOwner = nullptr) : m_pOwner(pOwner) {}
    ~CGraphWindows() override;
    CGraphWindows(const CGraphWindows&) = delete;
    CGraphWindows& operator=(const CGraphWindows&) = delete;

    void SetOwner(QWidget* pOwner) { m_pOwner = pOwner; }

    void ShowPowerData(const QPowerData& data, const QString& title, int lower, int upper,
                       bool bMeasurement) override;
    void ShowSpectra(const QString& title, int lower, int upper, const QList<QSpectrum>& spectra) override;

    // The windows still open, oldest first.
    QList<CGraphWindow*> OpenWindows() const;
    void CloseAll();

private:
    CGraphWindow* open(const QString& title, int lower, int upper, const QList<QSpectrum>& spectra);

    QPointer<QWidget> m_pOwner;
    QList<QPointer<CGraphWindow>> m_windows;
};
