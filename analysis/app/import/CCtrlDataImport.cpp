#include "analysis/app/import/CCtrlDataImport.h"

#include <utility>

#include "analysis/app/import/CImportContext.h"
#include "analysis/app/import/CImportFinisher.h"
#include "analysis/model/appcontext/CAppSettings.h"
#include "analysis/model/document/CVantoraDoc.h"
#include "platform/meastool/QMeasCtrlData.h"
#include "platform/meastool/QPowerData.h"

CCtrlDataImport::CCtrlDataImport(const CImportContext& context) : m_context(context) {}

void CCtrlDataImport::TakeChannels(const QMeasCtrlData& source, Channels& channels)
{
    const CMeasSetup& setup = source.MeasSetup();
    bool activated = false;
    for (int channel = 1; channel <= QMeasCtrlData::NumChannels; ++channel) {
        if (!setup.IsChannelActivated(channel))
            continue;
        activated = true;
        Channel& c = channels.emplace_back();
        // A channel without a spectrum has no measurement to add; it is counted as left out.
        if (c.data.Import(source, channel, m_context.Settings().m_nReverbImport) != 0) {
            channels.pop_back();
            ++m_nNoSpectrum;
            continue;
        }
        c.nChannel = channel;
    }
    if (!activated)
        ++m_nNoChannel;
}

int CCtrlDataImport::AddChannels(Channels& channels, const QString& sSource)
{
    CVantoraDoc* doc = m_context.Project();
    if (!doc)
        return -1;
    // The import goes on past a data set it cannot take; the finisher counts each one
    // left out, by its reason, and names them in one message at the end.
    CImportFinisher finisher(m_context);
    finisher.CountLeftOut(CImportFinisher::reasonNoSpectrum, std::exchange(m_nNoSpectrum, 0));
    finisher.CountLeftOut(CImportFinisher::reasonNoChannel, std::exchange(m_nNoChannel, 0));
    // Each data set moves into the project and its place here goes back to the pool the
    // project's list takes its next one from: the file's data sets are held once, not
    // twice, at the end of the read.
    {
        const CVantoraDoc::TreeBatch batch(*doc);
        while (!channels.empty()) {
            Channel& c = channels.front();
            finisher.AddChannel(*doc, std::move(c.data), c.nChannel);
            channels.pop_front();
        }
    }
    return finisher.ReportLeftOut(sSource) ? -1 : 0;
}

int CCtrlDataImport::ImportCtrlDataList(const QList<QMeasCtrlData>& list, const QString& sSource)
{
    if (!m_context.Project())
        return -1;
    Channels channels;
    for (const QMeasCtrlData& source : list)
        TakeChannels(source, channels);
    return AddChannels(channels, sSource);
}
