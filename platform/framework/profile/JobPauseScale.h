#pragma once
// How long an unattended job's pauses last, as the profile sets it for tests and slow
// machines: the value "JobPauseScale" of the section "Settings" scales every pause (0
// for none, at most 100).
class CProfile;

namespace JobPauseScale {

inline constexpr double kMax = 100.0;

// The profile's scale; dDefault when it sets none or one outside 0 to kMax.
double Read(const CProfile& profile, double dDefault = 1.0);

} // namespace JobPauseScale
