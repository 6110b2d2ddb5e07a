/*
 * Defines the root class record; its null base ends every base-chain walk that reaches it.
 */
#include "platform/framework/archive/CObject.h"

const CRuntimeClass CObject::classCObject = {"CObject", 0xFFFF, nullptr, nullptr};
