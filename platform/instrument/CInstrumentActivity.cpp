/*
 * Keeps a process-wide register of running activities and of threads that their owners gave up
 * waiting for. Constructing an object adds an entry and destroying it removes the entry; the last
 * removal wakes WaitForIdle. EndProcess waits on that register, then either joins the adopted
 * threads or ends the process at once.
 */
#include "platform/instrument/CInstrumentActivity.h"

#include <QStringList>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <vector>

namespace {
// Guards the names, the id counter and the adopted threads alike.
std::mutex g_mutex;
std::condition_variable g_ended;
// Never destroyed: a thread still running when a test program ends must not be joined
// or ended by a destructor at exit.
// By the order they began.
std::map<quint64, QString>& alive()
{
    static auto* names = new std::map<quint64, QString>;
    return *names;
}
quint64 g_next = 0;
std::vector<std::thread>& adopted()
{
    static auto* threads = new std::vector<std::thread>;
    return *threads;
}
} // namespace

CInstrumentActivity::CInstrumentActivity(QString what)
{
    std::lock_guard lock(g_mutex);
    // Ids rise and are not reused, so equal names stay separate entries and the map's order is the
    // order of starting.
    m_nId = ++g_next;
    alive().emplace(m_nId, std::move(what));
}

CInstrumentActivity::~CInstrumentActivity()
{
    std::lock_guard lock(g_mutex);
    alive().erase(m_nId);
    if (alive().empty())
        g_ended.notify_all();
}

int CInstrumentActivity::Count()
{
    std::lock_guard lock(g_mutex);
    return int(alive().size());
}

QString CInstrumentActivity::Names()
{
    std::lock_guard lock(g_mutex);
    QStringList names;
    for (const auto& [id, what] : alive())
        names.append(what);
    return names.join(QStringLiteral(", "));
}

bool CInstrumentActivity::WaitForIdle(int timeoutMs)
{
    std::unique_lock lock(g_mutex);
    return g_ended.wait_for(lock, std::chrono::milliseconds(timeoutMs), [] { return alive().empty(); });
}

void CInstrumentActivity::Adopt(std::thread thread)
{
    // Joining a thread that is not joinable would throw in EndProcess.
    if (!thread.joinable())
        return;
    std::lock_guard lock(g_mutex);
    adopted().push_back(std::move(thread));
}

int CInstrumentActivity::EndProcess(int status, int waitMs)
{
    if (WaitForIdle(waitMs)) {
        // An entry can vanish shortly before its thread has returned, so the join is still needed.
        // It runs without the lock, which a finishing thread may still need.
        std::vector<std::thread> threads;
        {
            std::lock_guard lock(g_mutex);
            threads.swap(adopted());
        }
        for (std::thread& thread : threads)
            thread.join();
        return status;
    }
    std::fprintf(stderr, "Mirelda ends without its exit handlers: %s did not end within %g s.\n",
                 qPrintable(Names()), waitMs / 1000.0);
    // _Exit does not flush the C streams, so buffered output would be lost without this.
    std::fflush(nullptr);
    std::_Exit(status);
}
