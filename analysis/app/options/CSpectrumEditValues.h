#pragma once
// The logic of the spectrum editor: one text per band of the spectrum's scale, shown
// with the user's decimal separator and one decimal; an empty text is a band without
// value. Apply writes the texts into the spectrum only when every text is a number.
#include <QStringList>

class QSpectrum;

class CSpectrumEditValues {
public:
    void Load(const QSpectrum& spectrum);
    // -1 when written; else the first band whose text is no number (nothing written).
    // Only bands whose text was changed are written, so shown roundings stay unstored.
    int Apply(QSpectrum& spectrum) const;

    int m_nFilter = 0;
    QStringList m_texts; // per band 0 .. bands of the scale - 1

private:
    QStringList m_loaded;
};
