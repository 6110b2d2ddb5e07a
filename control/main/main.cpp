// Mirelda: drives the instruments, boom and multiplexer and hands measured data sets to
// Vantora.
#include <QApplication>

#include "control/shell/CMireldaProgram.h"
#include "platform/instrument/CInstrumentActivity.h"

namespace {
// How long an ending program waits for an instrument thread that its owner had to hand
// over (CInstrumentActivity::Adopt); each owner stops its threads before.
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
    // The program ends through its normal exit once every instrument thread is joined.
    return CInstrumentActivity::EndProcess(status, kEndWaitMs);
}
