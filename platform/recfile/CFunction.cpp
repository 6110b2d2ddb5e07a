/*
 * Fills and compares the three numbers of a function descriptor; the constructor leaves m_nIndex
 * at -1.
 */
#include "platform/recfile/CFunction.h"

CFunction::CFunction(int nKind, int nVariant, int nQuantity)
    : m_nKind(nKind), m_nVariant(nVariant), m_nQuantity(nQuantity)
{
}

bool CFunction::SameDescriptor(const CFunction& other) const
{
    return m_nKind == other.m_nKind && m_nVariant == other.m_nVariant
        && m_nQuantity == other.m_nQuantity;
}
