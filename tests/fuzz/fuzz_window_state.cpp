// The window state Vantora keeps in its profile (section "Workspace"), read back at a
// start by the user (CMainFrame::RestoreLayout). The first two bytes give the length of
// the frame's geometry (base64 in the profile), the rest is both the bar layout of earlier
// versions (Qt's state bytes, with the check value those versions wrote, so that they
// would have applied it) and, read as lines "name=value", the named values of the bars.
// The main frame is built once. Whatever the profile holds, the restore keeps the window
// whole; what the frame saves it restores, and saves the bars again alike.
#include <QApplication>
#include <QCryptographicHash>
#include <QTemporaryDir>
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

// The check value earlier versions wrote beside their layout and required before applying it.
QString earlierCheck(const QByteArray& geometry, const QByteArray& state)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(QByteArray::number(geometry.size()));
    hash.addData(geometry);
    hash.addData(state);
    return QString::fromLatin1(hash.result().toHex().left(32));
}

QMap<QString, QString> layoutValues(const CProfile& profile, const QString& section)
{
    QMap<QString, QString> values;
    for (const QString& entry : profile.GetProfileEntries(section))
        values.insert(entry, profile.GetProfileString(section, entry));
    return values;
}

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
    profile.DeleteProfileSection(section);
    profile.WriteProfileString(section, QStringLiteral("Geometry"), QString::fromLatin1(geometry.toBase64()));
    profile.WriteProfileString(section, QStringLiteral("State"), QString::fromLatin1(state.toBase64()));
    profile.WriteProfileString(section, QStringLiteral("LayoutCheck"), earlierCheck(geometry, state));
    for (const QByteArray& line : state.split('\n')) {
        const qsizetype equals = line.indexOf('=');
        if (equals > 0)
            profile.WriteProfileString(section, QString::fromUtf8(line.left(equals)).trimmed(),
                                       QString::fromUtf8(line.mid(equals + 1)).trimmed());
    }
    (void)layout->frame->RestoreLayout();
    VT_FUZZ_CHECK(profile.GetProfileString(section, QStringLiteral("LayoutRestoring")).isEmpty());
    layout->frame->SaveLayout();
    const QMap<QString, QString> saved = layoutValues(profile, section);
    VT_FUZZ_CHECK(!saved.contains(QStringLiteral("State")) && !saved.contains(QStringLiteral("LayoutCheck")));
    VT_FUZZ_CHECK(layout->frame->RestoreLayout());
    layout->frame->SaveLayout();
    // The geometry of a frame never shown may move by a frame's margins at each restore
    // (a shown window keeps its place from start to start); the bars' values stay.
    QMap<QString, QString> again = layoutValues(profile, section);
    QMap<QString, QString> bars = saved;
    again.remove(QStringLiteral("Geometry"));
    bars.remove(QStringLiteral("Geometry"));
    for (auto it = again.begin(); it != again.end(); ++it)
        if (bars.value(it.key()) != it.value())
            std::fprintf(stderr, "%s: saved %s, then %s\n", qPrintable(it.key()), qPrintable(bars.value(it.key())),
                         qPrintable(it.value()));
    VT_FUZZ_CHECK(again == bars);
    return 0;
}
