#include "tests/fuzz/FuzzTarget.h"

#include <QCoreApplication>
#ifdef VT_FUZZ_GUI
#include <QApplication>
#endif

#include <vector>

namespace vt::fuzz {

namespace {
std::vector<Target>& registry()
{
    static std::vector<Target> targets;
    return targets;
}
} // namespace

const Target* Targets(int* count)
{
    *count = int(registry().size());
    return registry().data();
}

void Register(const char* name, TargetFn fn) { registry().push_back({name, fn}); }

void SetUpOnce()
{
    if (QCoreApplication::instance())
        return;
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

} // namespace vt::fuzz
