#pragma once

class CEventAssistantKind;

/// Web updates as the assistant's windows see them (records, locks, notices, texts); made when
/// the library is loaded and gone when it is freed.
const CEventAssistantKind& GetWebUpdateAssistantKind();
