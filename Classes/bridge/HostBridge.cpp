/*
 * Lets a bridge call go ahead with an empty text instead of dropping it.
 */
#include "bridge/HostBridge.h"

#include "engine/services/Log.h"

const char* HostBridge::text(const char* value, const char* call)
{
    if (value) return value;
    engine::log("%s: a text argument is missing; an empty text is passed", call);
    return "";
}
