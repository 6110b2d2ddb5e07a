#pragma once
// One fuzz target: VT_FUZZ_TARGET(name) { ... } defines the body that gets the bytes of
// one input. In the fuzz build (VT_FUZZ_LIBFUZZER) it is the libFuzzer entry point of
// its own executable; in the ordinary build all targets are registered by name, so the
// replay test runs every seed and past finding through the same code.
//
// A body returns 0. A reader refusing the input is no finding; a crash, a sanitizer
// report, an escaping exception or a broken invariant (VT_FUZZ_CHECK) is.
#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace vt::fuzz {

using TargetFn = int (*)(const uint8_t* data, size_t size);

// The registered targets, in no particular order (ordinary build only).
struct Target {
    const char* name;
    TargetFn fn;
};
const Target* Targets(int* count);
void Register(const char* name, TargetFn fn);

struct Registration {
    Registration(const char* name, TargetFn fn) { Register(name, fn); }
};

inline QByteArray Bytes(const uint8_t* data, size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

// Sets up what every reader needs once (a Qt application object, string tables).
void SetUpOnce();

// A path in a folder of this process's own, removed at its end, for readers and writers
// of files; ScratchFile first writes the bytes there.
QString ScratchPath(const char* name);
QString ScratchFile(const char* name, const uint8_t* data, size_t size);

} // namespace vt::fuzz

#define VT_FUZZ_CHECK(cond)                                                                   \
    do {                                                                                      \
        if (!(cond)) {                                                                        \
            std::fprintf(stderr, "%s:%d: fuzz invariant broken: %s\n", __FILE__, __LINE__, #cond); \
            std::abort();                                                                     \
        }                                                                                     \
    } while (0)

#ifdef VT_FUZZ_LIBFUZZER
#define VT_FUZZ_TARGET(name)                                                                  \
    static int vtFuzz_##name(const uint8_t* data, size_t size);                               \
    extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)                   \
    {                                                                                         \
        vt::fuzz::SetUpOnce();                                                                \
        return vtFuzz_##name(data, size);                                                     \
    }                                                                                         \
    static int vtFuzz_##name(const uint8_t* data, size_t size)
#else
#define VT_FUZZ_TARGET(name)                                                                  \
    static int vtFuzz_##name(const uint8_t* data, size_t size);                               \
    static const vt::fuzz::Registration vtFuzzRegistration_##name(#name, &vtFuzz_##name);      \
    static int vtFuzz_##name(const uint8_t* data, size_t size)
#endif
