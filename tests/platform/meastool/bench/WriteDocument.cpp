// Writes the benchmarks' Mirelda document of N data sets (CtrlDataSets.h) to a path, for
// the whole-program measurements of scripts/measure.
#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>

#include "platform/framework/archive/CException.h"
#include "tests/platform/meastool/bench/CtrlDataSets.h"

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    bool bOk = false;
    const int nSets = args.size() == 3 ? args[1].toInt(&bOk) : 0;
    if (!bOk || nSets < 1) {
        std::fprintf(stderr, "usage: vt_benchdoc <data sets> <document.mqd>\n");
        return 2;
    }
    try {
        vt::bench::WriteMireldaDocument(args[2], nSets);
    } catch (const CException& e) {
        QTextStream(stderr) << e.GetErrorMessage() << '\n';
        return 1;
    }
    return 0;
}
