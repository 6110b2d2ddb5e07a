/*
 * Looks a command id up in the target's own maps and, when nothing there takes it, passes it down
 * the next-target chain. Updates, commands and probes share the OnCmdMsg path, so a subclass that
 * overrides it changes the route for all three. ExecuteCommand makes two passes: an update to
 * learn the state, then the command.
 */
#include "platform/framework/docview/CCmdTarget.h"

#include "platform/framework/docview/CCmdUI.h"

const CRuntimeClass CCmdTarget::classCCmdTarget = {"CCmdTarget", 0, nullptr, &CObject::classCObject};

namespace {
// Counts nested RouteTo calls on this thread across all targets.
thread_local int t_routeDepth = 0;
} // namespace

void CCmdTarget::MapCommand(UINT nID, Handler handler) { m_commands.insert(nID, std::move(handler)); }

void CCmdTarget::MapCommandRange(UINT nFirst, UINT nLast, RangeHandler handler)
{
    // Prepended because lookup takes the first match: with 100-200 mapped first and 150-160 later,
    // id 155 gets the later handler.
    m_ranges.prepend({nFirst, nLast, std::move(handler), UpdateHandler()});
}

void CCmdTarget::MapUpdate(UINT nID, UpdateHandler handler) { m_updates.insert(nID, std::move(handler)); }

void CCmdTarget::MapUpdateRange(UINT nFirst, UINT nLast, UpdateHandler handler)
{
    m_ranges.prepend({nFirst, nLast, RangeHandler(), std::move(handler)});
}

bool CCmdTarget::OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI)
{
    return DispatchOwn(nID, nCode, pCmdUI) || RouteTo(m_pNextTarget, nID, nCode, pCmdUI);
}

bool CCmdTarget::ExecuteCommand(UINT nID)
{
    CCmdUI state(nID);
    // With no update handler, DoUpdate probes for a command handler, so an unhandled id ends up
    // disabled.
    state.DoUpdate(this, true);
    if (!state.IsEnabled())
        return false;
    return OnCmdMsg(nID, CN_COMMAND, nullptr);
}

bool CCmdTarget::DispatchOwn(UINT nID, int nCode, CCmdUI* pCmdUI)
{
    if (nCode == CN_UPDATE_COMMAND_UI) {
        if (!pCmdUI)
            return false;
        UpdateHandler handler = m_updates.value(nID);
        if (!handler) {
            for (const Range& r : m_ranges) {
                // Command and update ranges share one list, so entries without an update handler
                // are skipped.
                if (r.update && nID >= r.first && nID <= r.last) {
                    handler = r.update;
                    break;
                }
            }
        }
        if (!handler)
            return false;
        pCmdUI->m_bContinueRouting = false;
        handler(pCmdUI);
        // Only pCmdUI is touched after the handler, which may have deleted this target.
        // ContinueRouting makes the result false, so the caller tries the next target.
        const bool goOn = pCmdUI->m_bContinueRouting;
        pCmdUI->m_bContinueRouting = false;
        return !goOn;
    }

    // Copies, so that a handler may change the map or delete this target.
    if (const auto it = m_commands.constFind(nID); it != m_commands.constEnd() && *it) {
        if (nCode == CN_COMMAND) {
            const Handler handler = *it;
            handler();
        }
        // A probe also gets here, without running the handler.
        return true;
    }
    for (const Range& r : m_ranges) {
        if (r.command && nID >= r.first && nID <= r.last) {
            if (nCode == CN_COMMAND) {
                const RangeHandler handler = r.command;
                handler(nID);
            }
            return true;
        }
    }
    return false;
}

bool CCmdTarget::RouteTo(CCmdTarget* pTarget, UINT nID, int nCode, CCmdUI* pCmdUI)
{
    // A cyclic route ends as unhandled once 32 calls are nested.
    if (!pTarget || t_routeDepth >= kMaxRouteDepth)
        return false;
    struct Depth {
        Depth() { ++t_routeDepth; }
        ~Depth() { --t_routeDepth; } // also when a handler throws
    } depth;
    return pTarget->OnCmdMsg(nID, nCode, pCmdUI);
}
