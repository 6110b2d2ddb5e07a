// The window state Vantora keeps in its profile (section "Workspace": the frame's
// geometry and the layout of its bars, base64, and the tree bar's width), read back at
// a start by the user (CMainFrame::RestoreLayout). The first two bytes give the length
// of the geometry, the rest is the layout; the main frame is built once. A layout the
// program did not write with its check is not restored; what it saves it restores.
#include <QApplication>
#include <QDir>

#include <memory>

#include "analysis/app/shell/application/CVantoraApp.h"
#include "analysis/app/shell/frames/CMainFrame.h"
#include "platform/framework/files/CAppFolders.h"
#include "platform/framework/profile/CProfile.h"
#include "platform/framework/prompts/CPromptService.h"
#include "tests/fuzz/FuzzTarget.h"
#include "tests/support/CScriptedPrompt.h"

namespace {

struct LayoutFrame {
    LayoutFrame()
    {
        // The scratch folder goes at the process's end; the frame is never destroyed.
        const QString root = vt::fuzz::ScratchPath("folders");
        VT_FUZZ_CHECK(QDir().mkpath(root));
        CAppFolders::SetRoot(root);
        CProfile::SetCurrent(&profile);
        app = std::make_unique<CVantoraApp>();
        frame = std::make_unique<CMainFrame>(*app);
        VT_FUZZ_CHECK(frame->Create());
    }
    CProfile profile{QString(), QString()};
    CPromptService::CScopedForm answers{std::make_shared<CScriptedPrompt>()};
    std::unique_ptr<CVantoraApp> app;
    std::unique_ptr<CMainFrame> frame;
};

} // namespace

VT_FUZZ_TARGET(window_state)
{
    if (size < 2)
        return 0;
    static LayoutFrame* layout = new LayoutFrame; // lives as long as the process
    const qsizetype geometryBytes = std::min<qsizetype>(qsizetype(size - 2), data[0] * 256 + data[1]);
    const QByteArray geometry = vt::fuzz::Bytes(data + 2, size_t(geometryBytes));
    const QByteArray state = vt::fuzz::Bytes(data + 2 + geometryBytes, size - 2 - size_t(geometryBytes));
    const QString section = QString::fromLatin1(CMainFrame::kLayoutSection);
    CProfile& profile = layout->profile;
    profile.WriteProfileString(section, QStringLiteral("Geometry"), QString::fromLatin1(geometry.toBase64()));
    profile.WriteProfileString(section, QStringLiteral("State"), QString::fromLatin1(state.toBase64()));
    profile.DeleteProfileEntry(section, QStringLiteral("LayoutCheck"));
    VT_FUZZ_CHECK(!layout->frame->RestoreLayout());
    layout->frame->SaveLayout();
    VT_FUZZ_CHECK(layout->frame->RestoreLayout());
    return 0;
}
