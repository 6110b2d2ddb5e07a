// Mirelda: drives the instruments, boom and multiplexer and hands measured data sets to
// Vantora.
#include <QApplication>

#include "control/shell/CMireldaProgram.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Mirelda"));
    QApplication::setOrganizationName(QStringLiteral("Quellmark"));
    mirelda::CMireldaProgram program;
    return program.Run(QApplication::arguments().mid(1));
}
