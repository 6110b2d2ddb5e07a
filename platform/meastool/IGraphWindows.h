#pragma once
// The library's graph windows behind QPowerData::ShowGraph and CMultiLineGraph::ShowGraph.
// The windows are widgets (meastool_gui); the program installs them at start-up, tests
// install a fake. Without one, the graphs show nothing.
#include <QList>
#include <QString>

class QPowerData;
class QSpectrum;

class IGraphWindows {
public:
    virtual ~IGraphWindows() = default;

    // One data set over the bands lower..upper; bMeasurement is false for a list's
    // "Average".
    virtual void ShowPowerData(const QPowerData& data, const QString& title, int lower, int upper,
                               bool bMeasurement) = 0;
    // Several spectra in one graph, in the order given.
    virtual void ShowSpectra(const QString& title, int lower, int upper, const QList<QSpectrum>& spectra) = 0;
};

IGraphWindows* GetGraphWindows();
// Installs windows (nullptr removes them) and returns the ones installed before.
IGraphWindows* SetGraphWindows(IGraphWindows* windows);
