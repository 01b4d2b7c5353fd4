#pragma once

class CEventAssistantKind;

/// Programs as the assistant's windows see them (records, locks, texts); made when the library is
/// loaded and gone when it is freed.
const CEventAssistantKind& GetProgramAssistantKind();
