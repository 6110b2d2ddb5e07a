// Writes the examples into a folder of the build tree: the instrument's files of a
// measured pump, a Mirelda document, a job file for the unattended analysis and a
// finished ISO 3744 project. Runs on the build machine; fails on the first error.
#include <QApplication>
#include <QDir>

#include <cstdio>

#include "tools/examplegen/ExampleFiles.h"
#include "tools/examplegen/ExampleMeasurements.h"

int main(int argc, char** argv)
{
    // Every project lives in a hidden frame, a widget: an application without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: examplegen <folder>\n");
        return 2;
    }
    const QString folder = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    QString error;
    // The project is written before the Mirelda document: each program's texts stay its own.
    const bool ok = ExampleMeasurements::WriteFiles(QDir(folder).filePath(QString::fromLatin1(ExampleFiles::kMeasurementFolder)), &error)
                    && ExampleFiles::WriteJobFile(folder, &error) && ExampleFiles::WriteProject(folder, &error)
                    && ExampleFiles::WriteMireldaDocument(folder, &error);
    if (!ok) {
        std::fprintf(stderr, "examplegen: %s\n", qPrintable(error));
        return 1;
    }
    return 0;
}
