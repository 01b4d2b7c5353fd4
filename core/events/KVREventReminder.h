#pragma once

#include "events/KVREvent.h"

/// A reminder shown at its run times; its text is the description.
class CKVREventReminder : public CKVREvent
{
public:
    bool operator==(const CKVREventReminder&) const = default;

    /// A transient reminder lives in memory only: the reminder file never holds it.
    bool IsTransient() const { return m_transient; }
    void SetTransient(bool transient) { m_transient = transient; }

private:
    bool m_transient = false;
};
