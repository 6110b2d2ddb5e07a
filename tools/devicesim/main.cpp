// vt_devicesim: a simulated microphone boom or multiplexer on a pseudo-terminal, for
// trying Mirelda without hardware.
//
//   vt_devicesim boom|mux [--silent|--garbage|--endless]
//
// Prints the device path (such as /dev/pts/7) on the first line, then every line it
// receives with its state, until ended with Ctrl+C. Set the path as "COM<n>" in the
// section "Devices" of Mirelda's profile (~/.config/Quellmark/Mirelda.ini).
#include <QCoreApplication>
#include <QStringList>

#include <csignal>
#include <cstdio>
#include <thread>

#include "platform/devices/CSimulatedDevice.h"

namespace {
volatile std::sig_atomic_t g_quit = 0;
void onSignal(int) { g_quit = 1; }
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments().mid(1);
    if (args.isEmpty() || (args[0] != QLatin1String("boom") && args[0] != QLatin1String("mux"))) {
        std::fprintf(stderr, "usage: vt_devicesim boom|mux [--silent|--garbage|--endless]\n");
        return 2;
    }
    CSimulatedDevice device(args[0] == QLatin1String("boom") ? CSimulatedDevice::Kind::Boom
                                                             : CSimulatedDevice::Kind::Multiplexer);
    if (args.contains(QStringLiteral("--silent")))
        device.SetBehaviour(CSimulatedDevice::Behaviour::Silent);
    else if (args.contains(QStringLiteral("--garbage")))
        device.SetBehaviour(CSimulatedDevice::Behaviour::Garbage);
    else if (args.contains(QStringLiteral("--endless")))
        device.SetBehaviour(CSimulatedDevice::Behaviour::Endless);
    if (!device.Start()) {
        std::fprintf(stderr, "vt_devicesim: no pseudo-terminal available\n");
        return 1;
    }
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    std::printf("%s\n", qPrintable(device.Path()));
    std::fflush(stdout);
    int shown = 0;
    while (!g_quit) {
        if (device.WaitForLines(shown + 1, 200)) {
            const QStringList lines = device.Received();
            for (; shown < lines.size(); ++shown)
                std::printf("%s  (turning %d, channel %d, configuration \"%s\")\n", qPrintable(lines[shown]),
                            device.IsTurning() ? 1 : 0, device.Channel(), qPrintable(device.Configuration()));
            std::fflush(stdout);
        }
    }
    device.Stop();
    return 0;
}
