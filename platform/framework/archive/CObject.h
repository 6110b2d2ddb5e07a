#pragma once
// Base of every class that is stored in archives with a class record.
#include "platform/framework/archive/CRuntimeClass.h"

class CArchive;

class CObject {
public:
    virtual ~CObject() = default;
    virtual const CRuntimeClass* GetRuntimeClass() const { return &classCObject; }
    virtual void Serialize(CArchive& ar) { (void)ar; }
    bool IsKindOf(const CRuntimeClass* cls) const { return GetRuntimeClass()->IsDerivedFrom(cls); }

    static const CRuntimeClass classCObject;
};

#define RUNTIME_CLASS(cls) (&cls::class##cls)

// In the class body: a creatable, stored class.
#define DECLARE_SERIAL(cls)                                                          \
public:                                                                              \
    static const CRuntimeClass class##cls;                                           \
    const CRuntimeClass* GetRuntimeClass() const override { return &class##cls; }    \
    static CObject* CreateObject();

// In one source file. schema may carry CRuntimeClass::VERSIONABLE_SCHEMA.
#define IMPLEMENT_SERIAL(cls, base, schema)                                          \
    CObject* cls::CreateObject() { return new cls; }                                 \
    const CRuntimeClass cls::class##cls = {#cls, (schema), &cls::CreateObject,       \
                                           &base::class##base};                      \
    static const CClassRegistration s_register##cls(&cls::class##cls);
