#pragma once

class CEventAssistantKind;

/// Reminders as the assistant's windows see them (records, locks, shown notices, texts); made
/// when the library is loaded and gone when it is freed.
const CEventAssistantKind& GetReminderAssistantKind();
