#pragma once
// Runtime class records: name, schema and factory of every class stored in archives.
#include <QString>

#include "platform/framework/archive/WinTypes.h"

class CObject;

struct CRuntimeClass {
    // Schema flag: the class reads several schemas itself (GetObjectSchema), so the
    // archive does not compare the stored schema with m_wSchema.
    static constexpr UINT VERSIONABLE_SCHEMA = 0x80000000u;

    const char* m_lpszClassName;
    UINT m_wSchema;                  // current schema, possibly with VERSIONABLE_SCHEMA
    CObject* (*m_pfnCreateObject)(); // nullptr: not creatable from an archive
    const CRuntimeClass* m_pBaseClass;

    WORD schema() const { return static_cast<WORD>(m_wSchema & 0xFFFF); }
    bool isVersionable() const { return (m_wSchema & VERSIONABLE_SCHEMA) != 0; }
    bool IsDerivedFrom(const CRuntimeClass* base) const;
    CObject* CreateObject() const;

    // Registry of the classes an archive may name.
    static void Register(const CRuntimeClass* cls);
    static const CRuntimeClass* FromName(const QString& name);
};

// Registers a class at static initialisation.
struct CClassRegistration {
    explicit CClassRegistration(const CRuntimeClass* cls) { CRuntimeClass::Register(cls); }
};
