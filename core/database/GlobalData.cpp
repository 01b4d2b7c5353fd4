/*
 * Owns the process's single global record at namespace scope and hands out its address to every
 * caller.
 */
#include "database/GlobalData.h"

namespace {

KVR_GLOBALDATA globalData;

} // namespace

KVR_GLOBALDATA* GetGlobalData()
{
    return &globalData;
}
