#pragma once
// The logic of the spectrum editor: one text per band of the spectrum's scale, shown
// with the user's decimal separator and one decimal; an empty text is a band without
// value. Apply reads every text whole, as any typed number is read, and writes them into
// the spectrum only when every one is a level of the levels' limits.
#include <QStringList>

#include "analysis/model/document/ValueLimits.h"

class QSpectrum;

class CSpectrumEditValues {
public:
    void Load(const QSpectrum& spectrum);
    // -1 when written; else the first band whose text is refused (nothing written),
    // with what was read in *pRefused. Only bands whose text was changed are written, so
    // shown roundings stay unstored.
    int Apply(QSpectrum& spectrum, ValueLimits::TypedValue* pRefused = nullptr) const;
    // The levels a band takes.
    static const ValueLimits::Range& Limits();

    int m_nFilter = 0;
    QStringList m_texts; // per band 0 .. bands of the scale - 1

private:
    QStringList m_loaded;
};
