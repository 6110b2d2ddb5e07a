#pragma once
// The live-level block: what the main frame tells the live-level thread (channels, band
// ranges, reader, receiver, events, lock) and what the thread fills in (levels,
// overload marks, status). Each thread works on its own copy; the receiver gets a copy
// of it at every hand-over, so nothing is shared while it is read.
#include <array>
#include <memory>
#include <mutex>

#include "control/shell/CEvent.h"

namespace mirelda {

class CLiveDataSink;
class CReadInstrument;

struct LiveLevelData {
    static constexpr int kMaxLevels = 100;
    static constexpr double kNoValue = -999.0;

    LiveLevelData() { ClearLevels(); }
    void ClearLevels()
    {
        m_dLevel1.fill(kNoValue);
        m_dLevel2.fill(kNoValue);
    }
    // Bands of a channel's range, 0 for an empty or reversed range, at most kMaxLevels.
    static int BandCount(int lower, int upper);

    int m_nChannels = 1; // 0 both, 1 channel 1, 2 channel 2
    int m_nLower1 = 13;
    int m_nUpper1 = 40;
    int m_nLower2 = 13;
    int m_nUpper2 = 40;
    std::shared_ptr<CReadInstrument> m_pReader;
    std::shared_ptr<CLiveDataSink> m_hWndTarget;
    // Set: the thread requests spectra; the main frame's connected state.
    std::shared_ptr<CEvent> m_hRunEvent;
    // The thread's own: set to end it; set by the thread when it has ended.
    std::shared_ptr<CEvent> m_hQuitEvent;
    std::shared_ptr<CEvent> m_hDoneEvent;
    bool m_bNewData = false;
    bool m_bOverload1 = false;
    bool m_bOverload2 = false;
    // Index 0 is the channel's first band; kNoValue = no value.
    std::array<double, kMaxLevels> m_dLevel1{};
    std::array<double, kMaxLevels> m_dLevel2{};
    // -1 from a failed request on, 0 again after the next successful hand-over.
    int m_nLiveStatus = 0;
    std::shared_ptr<std::timed_mutex> m_pLiveLock;
};

} // namespace mirelda
