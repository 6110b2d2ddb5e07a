#pragma once
// A shared library opened at its first use rather than at the program's start: the
// libraries of the compound files and workbooks (and theirs in turn) then cost a start
// nothing. The code that calls such a library includes its headers for the declarations
// and reaches each function through VT_LAZY_CALL, so that the program has no link to it.
#include <QString>

#include <initializer_list>
#include <mutex>
#include <stdexcept>
#include <vector>

class CLazyLibrary {
public:
    // soname: the name the dynamic linker finds the library by ("libzip.so.4");
    // functions: every function the program calls in it. They are looked up when it
    // opens, so that a library without one of them does not open (and says which) rather
    // than failing in the middle of a read or a save.
    explicit CLazyLibrary(const char* soname, std::initializer_list<const char*> functions = {})
        : m_soname(soname), m_functions(functions)
    {
    }
    CLazyLibrary(const CLazyLibrary&) = delete;
    CLazyLibrary& operator=(const CLazyLibrary&) = delete;

    // Opens the library if it is not open yet: false, with the reason in *error, when it
    // cannot be opened.
    bool Open(QString* error);

    // The address of the function; throws Missing when the library or the function is not
    // there, or the function is not among those named at construction (the message names
    // both and the dynamic linker's reason).
    void* Symbol(const char* name);

    struct Missing : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

private:
    const char* m_soname;
    std::vector<const char*> m_functions;
    std::once_flag m_once;
    void* m_handle = nullptr;
    QString m_error;
};

// The function fn of the library, typed as its declaration and looked up once per call
// site: VT_LAZY_CALL(zipLibrary(), zip_close)(archive). library is an expression without
// locals (a function that returns a CLazyLibrary that lives as long as the program).
#define VT_LAZY_CALL(library, fn) \
    (reinterpret_cast<decltype(&::fn)>([]() -> void* { \
        static void* const address = (library).Symbol(#fn); \
        return address; \
    }()))
