// Mirelda: drives the instruments, boom and multiplexer and hands measured data sets to
// Vantora.
#include <QApplication>

#include "control/shell/CMireldaProgram.h"
#include "platform/instrument/CInstrumentActivity.h"

namespace {
// How long an ending program waits for the instrument server's threads.
constexpr int kEndWaitMs = 2000;
} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Mirelda"));
    QApplication::setOrganizationName(QStringLiteral("Quellmark"));
    int status = 0;
    {
        mirelda::CMireldaProgram program;
        status = program.Run(QApplication::arguments().mid(1));
    }
    // A probe of a server that has not answered yet may still run.
    return CInstrumentActivity::EndProcess(status, kEndWaitMs);
}
