#include <QApplication>
#include <gtest/gtest.h>

#include <cstdio>

#include "tests/common/TestSupport.h"

namespace {
QtMessageHandler g_platformHandler = nullptr;

// The offscreen platform tells of every window-system feature it lacks (raising a window,
// grabbing the keyboard, size hints); that says nothing of the code under test and would
// bury what it writes to standard error.
void dropOffscreenLimits(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtWarningMsg && vt::test::isOffscreenLimit(message))
        return;
    if (g_platformHandler)
        g_platformHandler(type, context, message);
    else
        std::fprintf(stderr, "%s\n", qPrintable(message));
}
} // namespace

int main(int argc, char** argv)
{
    // Widget tests never need a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const vt::test::ProcessFolders folders;
    QApplication app(argc, argv);
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        g_platformHandler = qInstallMessageHandler(dropOffscreenLimits);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
