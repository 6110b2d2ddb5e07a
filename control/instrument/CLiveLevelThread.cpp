/*
 * Polls the instrument on a thread of its own and controls that thread's start and end. The
 * constructor puts events and lock into the caller's block and starts the thread on a copy, so
 * both sides signal through the same objects. Each round waits for the run event, asks the reader,
 * parses the levels and hands them over. Stop signals through the events and joins only after the
 * done event.
 */
#include "control/instrument/CLiveLevelThread.h"

#include <QString>

#include <algorithm>
#include <chrono>

#include "control/instrument/CInstantDataParser.h"
#include "control/instrument/CLiveDataSink.h"
#include "control/instrument/CReadInstrument.h"
#include "platform/instrument/CInstrumentActivity.h"

namespace mirelda {

// Both ends count: 5 to 20 gives 16 bands, 21 to 20 gives 0. The cap keeps the count within the
// capacity that readChannel passes to the parser.
int LiveLevelData::BandCount(int lower, int upper)
{
    // In 64 bits: the bands of a range from far below 0 do not fit an int.
    return upper < lower ? 0 : int(std::min<qint64>(qint64(upper) - lower + 1, kMaxLevels));
}

namespace {
// Hands the block over unless the thread is to end; false: end the thread.
bool handOver(LiveLevelData& d, bool* pDone)
{
    *pDone = false;
    // Two separate answers: the return value says whether the loop goes on, *pDone whether the
    // lock was had in time.
    if (d.m_hQuitEvent->IsSet())
        return false;
    std::unique_lock lock(*d.m_pLiveLock, std::defer_lock);
    if (!lock.try_lock_for(std::chrono::milliseconds(CLiveLevelThread::kLockTimeoutMs)))
        return true; // the frame is busy: this result is dropped
    d.m_bNewData = true;
    if (d.m_hWndTarget)
        d.m_hWndTarget->Deliver(d);
    *pDone = true;
    return true;
}

void readChannel(const QString& text, int lower, int upper, double* levels, bool* overload)
{
    *overload = false;
    CInstantDataParser::Parse(text, LiveLevelData::BandCount(lower, upper), levels, LiveLevelData::kMaxLevels,
                              overload);
}
} // namespace

unsigned LiveLevelThread(std::shared_ptr<LiveLevelData> pData, std::shared_ptr<std::atomic<int>> pIdleRounds)
{
    const CInstrumentActivity activity(QStringLiteral("the live-level thread"));
    LiveLevelData& d = *pData;
    for (;;) {
        if (d.m_hQuitEvent->IsSet())
            break;
        if (!d.m_hRunEvent->Lock(CLiveLevelThread::kIdleWaitMs)) {
            if (pIdleRounds)
                ++*pIdleRounds;
            continue;
        }
        if (d.m_hQuitEvent->IsSet())
            break;
        QString text1, text2;
        // A block without a reader is treated like a failed request.
        const int result = d.m_pReader ? d.m_pReader->GetInstantData(d.m_nChannels, text1, text2) : -1;
        bool done = false;
        if (result != 0) {
            d.m_bOverload1 = d.m_bOverload2 = false;
            // Overwrites the levels of the round before, which would otherwise be handed over as
            // if they were new.
            std::fill_n(d.m_dLevel1.begin(), LiveLevelData::BandCount(d.m_nLower1, d.m_nUpper1), LiveLevelData::kNoValue);
            std::fill_n(d.m_dLevel2.begin(), LiveLevelData::BandCount(d.m_nLower2, d.m_nUpper2), LiveLevelData::kNoValue);
            d.m_nLiveStatus = -1;
            if (!handOver(d, &done))
                break;
            d.m_hRunEvent->ResetEvent();
            continue;
        }
        // Selector 0 passes this test and the one for channel 2, so both texts are read.
        if (d.m_nChannels == 1 || d.m_nChannels == 0)
            readChannel(text1, d.m_nLower1, d.m_nUpper1, d.m_dLevel1.data(), &d.m_bOverload1);
        if (d.m_nChannels == 2 || d.m_nChannels == 0)
            readChannel(text2, d.m_nLower2, d.m_nUpper2, d.m_dLevel2.data(), &d.m_bOverload2);
        if (!handOver(d, &done))
            break;
        if (done)
            d.m_nLiveStatus = 0;
    }
    d.m_hDoneEvent->SetEvent();
    return 0;
}

CLiveLevelThread::CLiveLevelThread(LiveLevelData& block)
{
    // Each thread gets fresh events: a quit event still set from an earlier thread would end this
    // one at once.
    block.m_hQuitEvent = std::make_shared<CEvent>(false);
    block.m_hDoneEvent = std::make_shared<CEvent>(false); // set again by the thread at its end
    if (!block.m_hRunEvent)
        block.m_hRunEvent = std::make_shared<CEvent>(false);
    if (!block.m_pLiveLock)
        block.m_pLiveLock = std::make_shared<std::timed_mutex>();
    // Copied only now, so that the copy holds the events and the lock set above.
    m_pData = std::make_shared<LiveLevelData>(block);
    m_thread = std::thread(LiveLevelThread, m_pData, m_pIdleRounds);
}

CLiveLevelThread::~CLiveLevelThread() { Stop(kIdleWaitMs * 5); }

bool CLiveLevelThread::Stop(int timeoutMs)
{
    if (!m_thread.joinable())
        return true;
    // Quit must be set before run: the run event wakes an idle thread, which then looks at quit
    // and would start another request if it were not set yet.
    m_pData->m_hQuitEvent->SetEvent();
    m_pData->m_hRunEvent->SetEvent();
    if (m_pData->m_hDoneEvent->Lock(timeoutMs)) {
        m_thread.join();
        return true;
    }
    // Still inside a request: it ends with what it holds when its reader's connections
    // stop (CReadInstrument::Stop), and the program waits for it at its end.
    CInstrumentActivity::Adopt(std::move(m_thread));
    return false;
}

bool CLiveLevelThread::HasEnded() const { return m_pData->m_hDoneEvent->IsSet(); }

int CLiveLevelThread::IdleRounds() const { return *m_pIdleRounds; }

} // namespace mirelda
