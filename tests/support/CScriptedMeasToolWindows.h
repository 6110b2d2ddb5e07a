/*
 * Answers the window calls of the measuring tool without showing anything; the parent widget is
 * not used. Each call first adds a short text to one shared list, so a test can compare the order
 * across different windows. Then a hook may run on the caller's own objects, passed by reference,
 * and last the preset result is returned. Results and hooks must therefore be set before the
 * tested code opens a window.
 */
#pragma once
// A form of the library's windows for tests: each window records its call and answers
// with the result set for it; a hook may change the object first, as a user would.
#include <QStringList>

#include <functional>

#include "platform/framework/prompts/PromptTypes.h"
#include "platform/meastool/IMeasToolWindows.h"

class CScriptedMeasToolWindows : public IMeasToolWindows {
public:
    int DoPowerWizard(QWidget*, CMeasSetup& setup, int page) override
    {
        calls.append(QStringLiteral("wizard %1").arg(page));
        if (wizardResult == 0 && onWizard)
            onWizard(setup, page);
        return wizardResult;
    }
    int DoConnection(QWidget*, CMeasSetup& setup, CBoomSetup& boom, CMuxSetup& mux) override
    {
        calls.append(QStringLiteral("connection"));
        if (connectionResult == 0 && onConnection)
            onConnection(setup, boom, mux);
        return connectionResult;
    }
    int ShowBoomSetup(QWidget*, CBoomSetup& boom) override
    {
        calls.append(QStringLiteral("boom"));
        if (boomResult == IDOK && onBoom)
            onBoom(boom);
        return boomResult;
    }
    int ShowMuxSetup(QWidget*, CMuxSetup& mux) override
    {
        calls.append(QStringLiteral("mux"));
        if (muxResult == IDOK && onMux)
            onMux(mux);
        return muxResult;
    }
    int ShowPowTable(QWidget*, QMeasCtrlData& data, bool bView) override
    {
        calls.append(bView ? QStringLiteral("table") : QStringLiteral("table accept"));
        // Unlike the other hooks, this one runs whatever result is set.
        if (onTable)
            onTable(data);
        return tableResult;
    }

    // For the wizard and the connection window 0 lets the hook run; the two setup windows need
    // IDOK for that.
    int wizardResult = 0;
    int connectionResult = 0;
    int boomResult = IDOK;
    int muxResult = IDOK;
    int tableResult = 1;
    std::function<void(CMeasSetup&, int)> onWizard;
    std::function<void(CMeasSetup&, CBoomSetup&, CMuxSetup&)> onConnection;
    std::function<void(CBoomSetup&)> onBoom;
    std::function<void(CMuxSetup&)> onMux;
    std::function<void(QMeasCtrlData&)> onTable;
    QStringList calls;
};
