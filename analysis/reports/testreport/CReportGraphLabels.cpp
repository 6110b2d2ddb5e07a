/*
 * Turns stored band numbers and filter codes into the frequency texts drawn under the graph's
 * columns.
 */
#include "analysis/reports/testreport/CReportGraphLabels.h"

#include "analysis/model/document/ProjectCodes.h"
#include "platform/meastool/BandTable.h"

QString CReportGraphLabels::Label(int nBand, int nFilter)
{
    const int filter = BandScale::FilterOf(BandScale::FromStored(nFilter));
    if (!BandTable::IsValidBand(nBand, filter) || (filter == 0 && nBand % 3 != 0))
        return QString();
    return QString::number(BandTable::Frequency(nBand, filter), 'g', 6);
}

QStringList CReportGraphLabels::Labels(int nFilter, int nLower, int nCount)
{
    QStringList labels;
    // An empty text keeps its place, so label k still belongs to band nLower + k.
    for (int k = 0; k < nCount; ++k)
        labels.append(Label(nLower + k, nFilter));
    return labels;
}
