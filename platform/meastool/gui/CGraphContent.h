#pragma once
// What a graph window draws: the bands of one scale from lower to upper, one curve per
// spectrum with its title, and a value axis that holds every value with some room,
// in dB for levels and in s for reverberation times. Missing values stay missing.
// A graph shows a single curve as bars and several as lines, or the first as bars and
// the others as lines over them; a cursor marks one band.
#include <QList>
#include <QString>
#include <QStringList>

#include "platform/meastool/QSpectrum.h"
#include "platform/meastool/ValueRounding.h"

struct CGraphContent {
    struct Curve {
        QString m_sTitle;
        QList<double> m_values; // per band; NO_VALUE where there is none
    };

    // The bands lower..upper of the spectra's scale (the first spectrum's), cut to the
    // scale; a reversed range is turned round.
    static CGraphContent Make(int lower, int upper, const QList<QSpectrum>& spectra);

    int m_nFilter = QSpectrum::FILTER_THIRD;
    int m_nType = QSpectrum::TYPE_LEVEL;
    int m_nLower = 0;
    int m_nUpper = -1;
    QStringList m_bandLabels;
    QList<Curve> m_curves;
    double m_dAxisMin = 0.0;
    double m_dAxisMax = 100.0;
    double m_dAxisStep = 10.0;
    int m_nDecimals = 0; // of the axis numbers
    bool m_bFirstAsBars = false; // with several curves: the first as bars
    int m_nCursor = -1;          // band number of the cursor; none off lower..upper

    // The value axis from bottom to top (turned round when reversed, at least 0.1 wide),
    // in steps that give five to ten divisions.
    void FixAxis(double bottom, double top);

    int BandCount() const { return int(m_bandLabels.size()); }
    bool HasValues() const;
    // "dB" or "s".
    QString Unit() const;
};
