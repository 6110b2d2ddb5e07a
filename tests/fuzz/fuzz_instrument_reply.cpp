// Replies of the instrument server: report data, the live spectrum and reverberation
// parameters. The first byte picks the reply kind, the set-up bytes follow, then text.
#include <QVector>

#include "control/instrument/CInstantDataParser.h"
#include "control/instrument/CReportDataParser.h"
#include "control/instrument/CReverbParamParser.h"
#include "tests/fuzz/FuzzSetup.h"
#include "tests/fuzz/FuzzTarget.h"

VT_FUZZ_TARGET(instrument_reply)
{
    vt::fuzz::SetupInput in;
    if (!vt::fuzz::SplitInput(data, size, &in))
        return 0;
    const CMeasSetup& setup = in.setup;
    const int channel = in.channel;
    const QString reply = QString::fromLatin1(reinterpret_cast<const char*>(in.rest), qsizetype(in.restSize));
    switch (in.kind % 3) {
    case 0: {
        QMeasCtrlData measured;
        measured.SetMeasSetup(setup);
        mirelda::CReportDataParser::Parse(setup, channel, reply, measured);
        break;
    }
    case 1: {
        double levels[64];
        bool overload = false;
        const int nBands = int(data[2] % 70);
        const int n = mirelda::CInstantDataParser::Parse(reply, nBands, levels, 64, &overload);
        VT_FUZZ_CHECK(n <= 64 && n <= nBands);
        break;
    }
    default: {
        QVector<mirelda::CReverbProfileInfo> records(data[3] % 100);
        mirelda::CReverbParamParser::Parse(setup, channel, reply, records);
        break;
    }
    }
    return 0;
}
