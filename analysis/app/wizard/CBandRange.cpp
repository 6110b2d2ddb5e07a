/*
 * Keeps a lower and an upper band in order on one scale. Each setter accepts only what its list
 * offers, and each list ends at the other band, so Normalise must first bring values from outside
 * into bounds.
 */
#include "analysis/app/wizard/CBandRange.h"

#include "platform/meastool/BandTable.h"

QString CBandRange::Label(int nBand, BandScale::Code nFilter)
{
    return BandTable::Label(nBand, BandScale::FilterOf(nFilter));
}

int CBandRange::BandOfLabel(const QString& sText, BandScale::Code nFilter)
{
    for (int band = FirstBand(nFilter); band <= LastBand(nFilter); ++band)
        if (Label(band, nFilter) == sText)
            return band;
    return -1;
}

// The reset values are taken unchecked. On an octave scale the range 20 to 40 lies outside 5 to
// 14, so both bands are replaced.
void CBandRange::Normalise(int nResetLower, int nResetUpper)
{
    if (m_nLower < FirstBand(m_nFilter) || m_nUpper > LastBand(m_nFilter) || m_nLower > m_nUpper) {
        m_nLower = nResetLower;
        m_nUpper = nResetUpper;
    }
}

QList<int> CBandRange::LowerChoices() const
{
    QList<int> bands;
    for (int band = FirstBand(m_nFilter); band <= m_nUpper; ++band)
        bands.append(band);
    return bands;
}

QList<int> CBandRange::UpperChoices() const
{
    QList<int> bands;
    for (int band = m_nLower; band <= LastBand(m_nFilter); ++band)
        bands.append(band);
    return bands;
}

bool CBandRange::SetLower(int nBand)
{
    if (!LowerChoices().contains(nBand))
        return false;
    m_nLower = nBand;
    return true;
}

bool CBandRange::SetUpper(int nBand)
{
    if (!UpperChoices().contains(nBand))
        return false;
    m_nUpper = nBand;
    return true;
}
