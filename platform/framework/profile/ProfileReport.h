#pragma once
// What the programs say about their profile: one that was not read at start (the
// defaults serve), and settings that could not be stored at exit. Each goes to
// standard error and to a box: in a job the box is itself the line on standard error,
// and the exit's error box fails the job.
class CProfile;

namespace ProfileReport {

// A warning when the profile's file was there but not read.
void AfterLoad(const CProfile& profile);
// An error when stored is false; returns stored.
bool AfterStore(const CProfile& profile, bool stored);

} // namespace ProfileReport
