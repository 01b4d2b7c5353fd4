#pragma once

#include "UnitConverter.h"

/// The converter's state of the last run, from the "AssistantUnitConverter" settings.
CUnitConverter::State LoadConverterState();

/// Stores the converter's state for the next run.
void StoreConverterState(const CUnitConverter::State& state);
