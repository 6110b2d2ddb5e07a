#pragma once
// The stored form of an object, as its archive writer gives it.
#include <QByteArray>

#include "platform/framework/archive/CArchive.h"

namespace vt::fuzz {

template <class T>
QByteArray Stored(T& object)
{
    CArchive ar(CArchive::store);
    object.Serialize(ar);
    return ar.data();
}

} // namespace vt::fuzz
