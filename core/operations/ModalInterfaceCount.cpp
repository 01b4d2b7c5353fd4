/*
 * Keeps the count of open modal windows in one file-local integer that the three functions read,
 * raise and lower.
 */
#include "operations/ModalInterfaceCount.h"

namespace {

int modalInterfaceCount = 0;

} // namespace

int KVR_GetModalInterfaceCount()
{
    return modalInterfaceCount;
}

void KVR_AddModalInterfaceCount()
{
    ++modalInterfaceCount;
}

void KVR_RemoveModalInterfaceCount()
{
    --modalInterfaceCount;
}
