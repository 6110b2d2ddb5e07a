#pragma once
// Descriptor of one function (one kind of result) of a measurement object.
#include "platform/framework/archive/WinTypes.h"

class CFunction {
public:
    CFunction() = default;
    CFunction(int nKind, int nVariant, int nQuantity);

    // Same three numbers; the position in the object is not compared.
    bool SameDescriptor(const CFunction& other) const;
    bool operator==(const CFunction& other) const { return SameDescriptor(other); }

    LONG m_nKind = 0;
    LONG m_nVariant = 0;
    LONG m_nQuantity = 0;
    // Position in the selected object, set by GetMeasFunction; -1 for a descriptor built
    // by the caller, which SetFunction then looks up by its numbers.
    int m_nIndex = -1;
};
