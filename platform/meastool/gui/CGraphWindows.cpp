/*
 * Opens spectrum graphs as separate windows and keeps track of them. Both Show calls end in
 * open(), which builds the content, records the window in m_windows and places it over its owner.
 * A window deletes itself when closed, so the list holds QPointers that turn null, and code that
 * reads the list must allow for that.
 */
#include "platform/meastool/gui/CGraphWindows.h"

#include <QGuiApplication>
#include <QScreen>

#include "platform/framework/gui/CDialogUnits.h"
#include "platform/meastool/QPowerData.h"
#include "platform/meastool/gui/CGraphWindow.h"

CGraphWindows::~CGraphWindows() { CloseAll(); }

void CGraphWindows::ShowPowerData(const QPowerData& data, const QString& title, int lower, int upper, bool)
{
    // The "Average" and a measurement look alike; the legend names which it is.
    open(title, lower, upper, {data.m_Spectrum});
}

void CGraphWindows::ShowSpectra(const QString& title, int lower, int upper, const QList<QSpectrum>& spectra)
{
    open(title, lower, upper, spectra);
}

CGraphWindow* CGraphWindows::open(const QString& title, int lower, int upper, const QList<QSpectrum>& spectra)
{
    auto* window = new CGraphWindow(title, CGraphContent::Make(lower, upper, spectra), m_pOwner);
    m_windows.append(window);
    // Over the middle of its owner (else of the screen), and whole on the screen.
    const QWidget* owner = m_pOwner ? m_pOwner->window() : nullptr;
    const QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    const QRect around = owner && owner->isVisible() ? owner->frameGeometry()
                                                     : (screen ? screen->availableGeometry() : QRect());
    if (around.isValid())
        window->move(around.center() - window->rect().center());
    // Must follow the move, since centring on an owner near the screen's edge can push the window
    // partly off it.
    CDialogUnits::FitOnScreen(*window);
    window->show();
    window->raise();
    return window;
}

QList<CGraphWindow*> CGraphWindows::OpenWindows() const
{
    QList<CGraphWindow*> open;
    for (const QPointer<CGraphWindow>& w : m_windows)
        if (w)
            open.append(w.data());
    return open;
}

void CGraphWindows::CloseAll()
{
    // Deleting null does nothing, so windows already closed need no check here.
    for (const QPointer<CGraphWindow>& w : m_windows)
        delete w.data();
    m_windows.clear();
}
