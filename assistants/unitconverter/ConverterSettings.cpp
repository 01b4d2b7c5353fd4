/*
 * Copies the converter's state to and from the suite's settings, one getter and one setter per
 * field of CUnitConverter::State.
 */
#include "ConverterSettings.h"

#include "settings/Settings.h"

CUnitConverter::State LoadConverterState()
{
    // The braced list fills State in member order: category, left unit, right unit, left value,
    // right value.
    return {KVR_GetRegAssistLastUnitCategory(), KVR_GetRegAssistLastUnitSelLeft(),
            KVR_GetRegAssistLastUnitSelRight(), KVR_GetRegAssistLastUnitValueLeft(),
            KVR_GetRegAssistLastUnitValueRight()};
}

void StoreConverterState(const CUnitConverter::State& state)
{
    KVR_SetRegAssistLastUnitCategory(state.category);
    KVR_SetRegAssistLastUnitSelLeft(state.leftUnit);
    KVR_SetRegAssistLastUnitSelRight(state.rightUnit);
    KVR_SetRegAssistLastUnitValueLeft(state.leftValue);
    KVR_SetRegAssistLastUnitValueRight(state.rightValue);
}
