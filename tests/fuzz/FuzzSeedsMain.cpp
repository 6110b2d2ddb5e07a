// vt_fuzz_seeds <corpus folder> <templates folder>: writes the seeds of every fuzz
// target into <corpus folder>/<target>/.
#include <QApplication>
#include <QDir>
#include <QFile>

#include <cstdio>

#include "tests/fuzz/FuzzSeeds.h"

int main(int argc, char** argv)
{
    // Offscreen: the window state's seed is written by a main frame.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: vt_fuzz_seeds <corpus folder> <templates folder>\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    for (const QString& target : vt::fuzz::SeededTargets()) {
        if (!QDir().mkpath(out.filePath(target)))
            return 1;
        for (const vt::fuzz::Seed& seed : vt::fuzz::SeedsOf(target, QString::fromLocal8Bit(argv[2]))) {
            QFile file(out.filePath(target + QLatin1Char('/') + seed.name));
            if (!file.open(QIODevice::WriteOnly) || file.write(seed.bytes) != seed.bytes.size()) {
                std::fprintf(stderr, "cannot write %s\n", qPrintable(file.fileName()));
                return 1;
            }
        }
    }
    return 0;
}
