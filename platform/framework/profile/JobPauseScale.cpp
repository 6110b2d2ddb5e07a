/*
 * Reads a scale factor from the profile and accepts it only within its range.
 */
#include "platform/framework/profile/JobPauseScale.h"

#include "platform/framework/profile/CProfile.h"

namespace JobPauseScale {

double Read(const CProfile& profile, double dDefault)
{
    // -1.0 lies outside that range, so a missing entry ends as dDefault.
    const double dScale = profile.GetProfileDouble(QStringLiteral("Settings"), QStringLiteral("JobPauseScale"), -1.0);
    return dScale >= 0.0 && dScale <= kMax ? dScale : dDefault;
}

} // namespace JobPauseScale
