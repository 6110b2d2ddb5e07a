/*
 * Keeps the list of fuzz targets and gives their bodies one Qt application and one scratch folder
 * per process, set up on first use.
 */
#include "tests/fuzz/FuzzTarget.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#ifdef VT_FUZZ_GUI
#include <QApplication>
#endif

#include <vector>

namespace vt::fuzz {

namespace {
std::vector<Target>& registry()
{
    // Built on first call, because Registration objects in other source files may register before
    // this file's own statics exist.
    static std::vector<Target> targets;
    return targets;
}
} // namespace

const Target* Targets(int* count)
{
    *count = int(registry().size());
    // Valid only until the next Register, which may move the storage.
    return registry().data();
}

void Register(const char* name, TargetFn fn) { registry().push_back({name, fn}); }

void SetUpOnce()
{
    if (QCoreApplication::instance())
        return;
    // Static because Qt refers to argc and argv for the application's whole life.
    static int argc = 1;
    static char name[] = "vt_fuzz";
    static char* argv[] = {name, nullptr};
#ifdef VT_FUZZ_GUI
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
#else
    static QCoreApplication app(argc, argv);
#endif
}

QString ScratchPath(const char* name)
{
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/vt-fuzz-XXXXXX"));
    VT_FUZZ_CHECK(dir.isValid());
    return dir.filePath(QString::fromUtf8(name));
}

QString ScratchFile(const char* name, const uint8_t* data, size_t size)
{
    const QString path = ScratchPath(name);
    QFile file(path);
    // The same name gives the same path, so truncating drops the tail of a longer earlier input.
    VT_FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    VT_FUZZ_CHECK(file.write(reinterpret_cast<const char*>(data), qint64(size)) == qint64(size));
    return path;
}

} // namespace vt::fuzz
