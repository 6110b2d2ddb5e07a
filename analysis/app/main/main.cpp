// Vantora: the program as CVantoraProgram assembles it. A job ("/AUTO:<job file>") runs
// unattended; its exit status is 1 when it failed.
#include <QApplication>

#include "analysis/app/shell/application/CVantoraProgram.h"

int main(int argc, char** argv)
{
    QApplication qapp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vantora"));
    QApplication::setOrganizationName(QStringLiteral("Quellmark"));
    CVantoraProgram program(QApplication::arguments().mid(1));
    return program.Run();
}
