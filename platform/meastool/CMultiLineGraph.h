#pragma once
// All spectra of a list in one graph window, through the installed IGraphWindows.
#include <QList>
#include <QString>

#include "platform/meastool/QSpectrum.h"

class CMultiLineGraph {
public:
    static void ShowGraph(const QString& title, int lower, int upper, const QList<QSpectrum>& spectra);
};
