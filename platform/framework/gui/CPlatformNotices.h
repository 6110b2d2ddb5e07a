#pragma once
// While it lives, the window system's notices that it lacks a feature of no use to this
// program (the offscreen platform's "This plugin does not support propagateSizeHints()",
// printed when a window is shown), and its notice that it found no program to open a
// file with (the caller reports that failure to the user in its own words), stay off
// standard error, where a job's caller reads its errors. Every other message goes to the
// handler installed before.
#include <QtGlobal>

class CPlatformNotices {
public:
    CPlatformNotices();
    ~CPlatformNotices();
    CPlatformNotices(const CPlatformNotices&) = delete;
    CPlatformNotices& operator=(const CPlatformNotices&) = delete;

    // True for such a notice.
    static bool IsFeatureNotice(const QString& message);
    static bool IsNoLauncherNotice(const QString& message);

};
