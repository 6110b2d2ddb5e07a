// Vantora: the program as CVantoraProgram assembles it. A job ("/AUTO:<job file>") runs
// unattended; its exit status is 1 when it failed.
#include <QApplication>

#include "analysis/app/shell/application/CVantoraProgram.h"
#include "platform/framework/memory/HeapPages.h"

int main(int argc, char** argv)
{
    // A project of many measurements: their small blocks in huge pages.
    HeapPages::UseHugePages();
    QApplication qapp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vantora"));
    QApplication::setOrganizationName(QStringLiteral("Quellmark"));
    CVantoraProgram program(QApplication::arguments().mid(1));
    return program.Run();
}
