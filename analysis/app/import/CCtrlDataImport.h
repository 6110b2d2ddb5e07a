#pragma once
// Measurements of the control program into the project selected in the workspace
// tree: every activated channel of every data set becomes one data set of the project,
// in the list its measurement mode names, with the user's correction spectra.
#include <QList>
#include <QString>

#include <list>

#include "platform/meastool/CBlockPool.h"
#include "platform/meastool/QPowerData.h"

class CImportContext;

class CCtrlDataImport {
public:
    explicit CCtrlDataImport(const CImportContext& context);

    // 0 when every data set is in the project (duplicates are skipped); -1 when no
    // project is selected, or when data sets were left out (octave data for a 1/3-octave
    // project, a declined conversion, a mode that no list takes, a full comparison list,
    // an activated channel without a spectrum, a set-up that activates no channel):
    // the import goes on past them and ends with one message that names sSource and how
    // many were left out for each reason.
    int ImportCtrlDataList(const QList<QMeasCtrlData>& list, const QString& sSource);

    // The same in two steps, for a file read without keeping its data sets: the project's
    // data sets of each data set's channels as it is read, then all of them moved into
    // the project in their order, once the whole file was read (channels is then empty).
    struct Channel {
        QPowerData data;
        int nChannel = 0;
    };
    using Channels = std::list<Channel, TBlockAllocator<Channel>>;
    void TakeChannels(const QMeasCtrlData& source, Channels& channels);
    int AddChannels(Channels& channels, const QString& sSource);

private:
    const CImportContext& m_context;
    // Channels without a spectrum, and data sets without a channel, that TakeChannels met.
    int m_nNoSpectrum = 0;
    int m_nNoChannel = 0;
};
