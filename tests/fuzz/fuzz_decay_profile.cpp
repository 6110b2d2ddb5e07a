// Decay profile files the instrument server writes (Profile.dat, Profile.qzv). The first
// byte picks the file form, the set-up bytes follow, then the file's bytes.
#include <QVector>

#include "control/instrument/CReverbParamParser.h"
#include "control/instrument/CReverbProfileFile.h"
#include "tests/fuzz/FuzzSetup.h"
#include "tests/fuzz/FuzzTarget.h"

VT_FUZZ_TARGET(decay_profile)
{
    vt::fuzz::SetupInput in;
    if (!vt::fuzz::SplitInput(data, size, &in))
        return 0;
    const QByteArray bytes = vt::fuzz::Bytes(in.rest, in.restSize);
    QVector<mirelda::CReverbProfileInfo> records(data[3] % 100);
    const QVector<mirelda::CReverbProfileInfo> before = records;
    const bool ok = in.kind % 2 == 0 ? mirelda::CReverbProfileFile::DecodeDat(bytes, in.setup, in.channel, records)
                                     : mirelda::CReverbProfileFile::DecodeQzv(bytes, in.setup, in.channel, records);
    if (ok) {
        // Decoded only for channel 1 or 2, into records of every band of the set-up.
        VT_FUZZ_CHECK(in.channel == 1 || in.channel == 2);
        VT_FUZZ_CHECK(before.size() >= mirelda::CReverbParamParser::RecordCount(in.setup));
    } else {
        VT_FUZZ_CHECK(records == before);
    }
    return 0;
}
