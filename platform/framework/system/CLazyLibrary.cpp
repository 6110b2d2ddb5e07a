#include "platform/framework/system/CLazyLibrary.h"

#include <algorithm>
#include <cstring>

#include <dlfcn.h>

namespace {
QString noFunction(const char* soname, const char* name)
{
    return QStringLiteral("The library %1 has no function %2").arg(QString::fromLatin1(soname), QString::fromLatin1(name));
}
} // namespace

bool CLazyLibrary::Open(QString* error)
{
    std::call_once(m_once, [this] {
        // RTLD_LOCAL: the library's symbols stay out of the lookups of later libraries.
        m_handle = ::dlopen(m_soname, RTLD_NOW | RTLD_LOCAL);
        if (!m_handle) {
            const char* reason = ::dlerror();
            m_error = QStringLiteral("The library %1 could not be loaded: %2")
                          .arg(QString::fromLatin1(m_soname), QString::fromLocal8Bit(reason ? reason : ""));
            return;
        }
        // A library of another build or an empty stand-in under the soname.
        for (const char* name : m_functions) {
            if (!::dlsym(m_handle, name)) {
                m_error = noFunction(m_soname, name);
                ::dlclose(m_handle);
                m_handle = nullptr;
                return;
            }
        }
    });
    if (!m_handle && error)
        *error = m_error;
    return m_handle != nullptr;
}

void* CLazyLibrary::Symbol(const char* name)
{
    QString error;
    if (!Open(&error))
        throw Missing(error.toStdString());
    // A call site whose function was not looked up at the opening could still fail
    // mid-way: it is refused at its first call.
    if (!m_functions.empty()
        && std::none_of(m_functions.begin(), m_functions.end(), [name](const char* f) { return std::strcmp(f, name) == 0; }))
        throw Missing(QStringLiteral("The function %1 of the library %2 is not looked up when it opens")
                          .arg(QString::fromLatin1(name), QString::fromLatin1(m_soname)).toStdString());
    ::dlerror();
    void* address = ::dlsym(m_handle, name);
    if (!address)
        throw Missing(noFunction(m_soname, name).toStdString());
    return address;
}
