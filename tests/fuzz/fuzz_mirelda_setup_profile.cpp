// Mirelda's stored set-ups: its profile (Mirelda.ini) read as its document reads them at
// construction (CMeasSetup, CBoomSetup and CMuxSetup::ReadRegistry). What the live levels
// and the running dialog compute from the measurement set-up must fit their ints.
#include <climits>

#include "platform/framework/profile/CProfile.h"
#include "platform/meastool/CBoomSetup.h"
#include "platform/meastool/CMeasSetup.h"
#include "platform/meastool/CMuxSetup.h"
#include "tests/fuzz/FuzzTarget.h"

VT_FUZZ_TARGET(mirelda_setup_profile)
{
    const CProfile profile(vt::fuzz::ScratchFile("Mirelda.ini", data, size), QString());
    CMeasSetup meas;
    meas.ReadRegistry(profile);
    CBoomSetup boom;
    boom.ReadRegistry(profile);
    CMuxSetup mux;
    mux.ReadRegistry(profile);
    // The live levels count the bands of the range; the end timer is (duration + 1) s in ms.
    VT_FUZZ_CHECK(meas.HasValidBandRange(0));
    VT_FUZZ_CHECK(meas.GetApproxMeasDuration() >= 0);
    VT_FUZZ_CHECK((qint64(meas.GetApproxMeasDuration()) + 1) * 1000 <= INT_MAX);
    return 0;
}
