#include "platform/framework/system/CLazyLibrary.h"

#include <dlfcn.h>

bool CLazyLibrary::Open(QString* error)
{
    std::call_once(m_once, [this] {
        // RTLD_LOCAL: the library's symbols stay out of the lookups of later libraries.
        m_handle = ::dlopen(m_soname, RTLD_NOW | RTLD_LOCAL);
        if (!m_handle) {
            const char* reason = ::dlerror();
            m_error = QString::fromLocal8Bit(reason ? reason : "");
        }
    });
    if (!m_handle && error)
        *error = QStringLiteral("The library %1 could not be loaded: %2").arg(QString::fromLatin1(m_soname), m_error);
    return m_handle != nullptr;
}

void* CLazyLibrary::Symbol(const char* name)
{
    QString error;
    if (!Open(&error))
        throw Missing(error.toStdString());
    ::dlerror();
    void* address = ::dlsym(m_handle, name);
    if (!address)
        throw Missing(QStringLiteral("The library %1 has no function %2")
                          .arg(QString::fromLatin1(m_soname), QString::fromLatin1(name)).toStdString());
    return address;
}
