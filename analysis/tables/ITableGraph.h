#pragma once
// The graph window of View > Properties in the measurement tables. The program installs
// its graph at start-up; tests install a fake. Without one, Properties shows nothing.
#include <QList>
#include <QString>

class QPowerData;
class QSpectrum;

class ITableGraph {
public:
    virtual ~ITableGraph() = default;

    // One data set over the bands lower..upper; bMeasurement is false for a list's
    // "Average".
    virtual void ShowPowerData(const QPowerData& data, const QString& title, int lower, int upper,
                               bool bMeasurement) = 0;
    // The spectra of a whole list, the "Average" first, in one graph.
    virtual void ShowSpectra(const QString& title, int lower, int upper, const QList<QSpectrum>& spectra) = 0;
};

ITableGraph* GetTableGraph();
// Installs graph (nullptr removes it) and returns the one installed before.
ITableGraph* SetTableGraph(ITableGraph* graph);
