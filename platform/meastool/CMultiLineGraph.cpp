/*
 * Passes the spectra to the installed graph windows and does nothing when there are none.
 */
#include "platform/meastool/CMultiLineGraph.h"

#include "platform/meastool/IGraphWindows.h"

void CMultiLineGraph::ShowGraph(const QString& title, int lower, int upper, const QList<QSpectrum>& spectra)
{
    if (IGraphWindows* windows = GetGraphWindows())
        windows->ShowSpectra(title, lower, upper, spectra);
}
