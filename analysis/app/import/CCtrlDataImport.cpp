#include "analysis/app/import/CCtrlDataImport.h"

#include "analysis/app/import/CImportContext.h"
#include "analysis/app/import/CImportFinisher.h"
#include "analysis/model/appcontext/CAppSettings.h"
#include "analysis/model/document/CVantoraDoc.h"
#include "platform/meastool/QMeasCtrlData.h"
#include "platform/meastool/QPowerData.h"

CCtrlDataImport::CCtrlDataImport(const CImportContext& context) : m_context(context) {}

void CCtrlDataImport::TakeChannels(const QMeasCtrlData& source, Channels& channels) const
{
    const CMeasSetup& setup = source.MeasSetup();
    for (int channel = 1; channel <= QMeasCtrlData::NumChannels; ++channel) {
        if (!setup.IsChannelActivated(channel))
            continue;
        Channel& c = channels.emplace_back();
        // A channel without a spectrum has no measurement to add.
        if (c.data.Import(source, channel, m_context.Settings().m_nReverbImport) != 0) {
            channels.pop_back();
            continue;
        }
        c.nChannel = channel;
    }
}

int CCtrlDataImport::AddChannels(const Channels& channels)
{
    CVantoraDoc* doc = m_context.Project();
    if (!doc)
        return -1;
    const CImportFinisher finisher(m_context);
    for (const Channel& c : channels) {
        if (!finisher.AddChannel(*doc, c.data, c.nChannel))
            return -1;
    }
    return 0;
}

int CCtrlDataImport::ImportCtrlDataList(const QList<QMeasCtrlData>& list)
{
    CVantoraDoc* doc = m_context.Project();
    if (!doc)
        return -1;
    const CImportFinisher finisher(m_context);
    for (const QMeasCtrlData& source : list) {
        const CMeasSetup setup = source.GetMeasSetup();
        for (int channel = 1; channel <= QMeasCtrlData::NumChannels; ++channel) {
            if (!setup.IsChannelActivated(channel))
                continue;
            QPowerData data(QSpectrum::FILTER_THIRD);
            // A channel without a spectrum has no measurement to add (a comparison
            // project would take it as an empty curve).
            if (data.Import(source, channel, m_context.Settings().m_nReverbImport) != 0)
                continue;
            if (!finisher.AddChannel(*doc, data, channel))
                return -1;
        }
    }
    return 0;
}
