/*
 * Keeps one mutex-guarded map from class name to class record, filled by Register and read by
 * FromName, and answers ancestry by following base pointers.
 */
#include "platform/framework/archive/CRuntimeClass.h"

#include <QHash>
#include <mutex>

#include "platform/framework/archive/CObject.h"

namespace {
QHash<QString, const CRuntimeClass*>& registry()
{
    // Function-local, so the map exists when the first registration runs during static
    // initialisation, whatever the order of source files.
    static QHash<QString, const CRuntimeClass*> classes;
    return classes;
}
std::mutex& registryMutex()
{
    static std::mutex m;
    return m;
}
} // namespace

bool CRuntimeClass::IsDerivedFrom(const CRuntimeClass* base) const
{
    // Records are compared by address, and a class counts as derived from itself.
    for (const CRuntimeClass* c = this; c; c = c->m_pBaseClass)
        if (c == base)
            return true;
    return false;
}

CObject* CRuntimeClass::CreateObject() const
{
    return m_pfnCreateObject ? m_pfnCreateObject() : nullptr;
}

void CRuntimeClass::Register(const CRuntimeClass* cls)
{
    std::lock_guard<std::mutex> lock(registryMutex());
    // A later record with the same name replaces the earlier one.
    registry().insert(QString::fromLatin1(cls->m_lpszClassName), cls);
}

const CRuntimeClass* CRuntimeClass::FromName(const QString& name)
{
    std::lock_guard<std::mutex> lock(registryMutex());
    return registry().value(name, nullptr);
}
