#include "platform/instrument/CInstrumentActivity.h"

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace {
std::mutex g_mutex;
std::condition_variable g_ended;
int g_count = 0;
} // namespace

CInstrumentActivity::CInstrumentActivity()
{
    std::lock_guard lock(g_mutex);
    ++g_count;
}

CInstrumentActivity::~CInstrumentActivity()
{
    std::lock_guard lock(g_mutex);
    if (--g_count == 0)
        g_ended.notify_all();
}

int CInstrumentActivity::Count()
{
    std::lock_guard lock(g_mutex);
    return g_count;
}

bool CInstrumentActivity::WaitForIdle(int timeoutMs)
{
    std::unique_lock lock(g_mutex);
    return g_ended.wait_for(lock, std::chrono::milliseconds(timeoutMs), [] { return g_count == 0; });
}

int CInstrumentActivity::EndProcess(int status, int waitMs)
{
    if (WaitForIdle(waitMs))
        return status;
    std::fflush(nullptr);
    std::_Exit(status);
}
