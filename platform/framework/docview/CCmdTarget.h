#pragma once
// Command routing. A target keeps a map from command ids to a handler and an update
// handler, and passes what it does not handle on along a chain: a view goes to its
// document and then to its next target (its frame), the frame to the application.
// A frame that routes to its active view itself must not also be that view's next
// target; a route longer than kMaxRouteDepth (a cycle) stops there.
#include <QHash>
#include <QList>

#include <functional>

#include "platform/framework/archive/CObject.h"
#include "platform/framework/archive/WinTypes.h"

class CCmdUI;

// Notification codes of OnCmdMsg.
constexpr int CN_COMMAND = 0;            // run the handler
constexpr int CN_UPDATE_COMMAND_UI = -1; // run the update handler with the CCmdUI
constexpr int CN_COMMAND_PROBE = -2;     // only tell whether there is a handler

class CCmdTarget : public CObject {
public:
    using Handler = std::function<void()>;
    using RangeHandler = std::function<void(UINT nID)>;
    using UpdateHandler = std::function<void(CCmdUI* pCmdUI)>;

    static constexpr int kMaxRouteDepth = 32;

    CCmdTarget() = default;
    ~CCmdTarget() override = default;
    CCmdTarget(const CCmdTarget&) = delete;
    CCmdTarget& operator=(const CCmdTarget&) = delete;

    const CRuntimeClass* GetRuntimeClass() const override { return &classCCmdTarget; }
    static const CRuntimeClass classCCmdTarget;

    // The command map. A later entry for the same id replaces the earlier one; single
    // ids are looked up before ranges.
    void MapCommand(UINT nID, Handler handler);
    void MapCommandRange(UINT nFirst, UINT nLast, RangeHandler handler);
    void MapUpdate(UINT nID, UpdateHandler handler);
    void MapUpdateRange(UINT nFirst, UINT nLast, UpdateHandler handler);
    // Remove the handler, or the update handler, of a single id.
    void UnmapCommand(UINT nID) { m_commands.remove(nID); }
    void UnmapUpdate(UINT nID) { m_updates.remove(nID); }

    // Handles the command here or along the route; true when some target handled it.
    virtual bool OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI);

    // Runs a command as a menu or key would: only when its update leaves it enabled.
    // Returns whether a handler ran.
    bool ExecuteCommand(UINT nID);

    void SetNextTarget(CCmdTarget* pNext) { m_pNextTarget = pNext; }
    CCmdTarget* GetNextTarget() const { return m_pNextTarget; }

protected:
    // This target's own map only.
    bool DispatchOwn(UINT nID, int nCode, CCmdUI* pCmdUI);
    // OnCmdMsg of pTarget, bounded in depth.
    static bool RouteTo(CCmdTarget* pTarget, UINT nID, int nCode, CCmdUI* pCmdUI);

private:
    struct Range {
        UINT first;
        UINT last;
        RangeHandler command;
        UpdateHandler update;
    };

    QHash<UINT, Handler> m_commands;
    QHash<UINT, UpdateHandler> m_updates;
    QList<Range> m_ranges;
    CCmdTarget* m_pNextTarget = nullptr;
};
