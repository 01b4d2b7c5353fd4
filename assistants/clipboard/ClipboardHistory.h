#pragma once

#include "CopyholtBuffer.h"

#include <cstddef>
#include <cstdint>
#include <vector>

/// The bounds of the user buffers.
struct CHistoryLimits
{
    /// The most user buffers kept.
    std::size_t maxBuffers = 200;
    /// The most bytes the user buffers hold together; a single content larger than this is kept
    /// as its preview only (this holds for the default buffer too).
    std::int64_t maxBytes = std::int64_t{128} * 1024 * 1024;
};

/// The bounds the settings give (KVR_GetRegCopyholtHistoryMax…).
CHistoryLimits HistoryLimitsFromSettings();

/// The buffers of the clipboard assistant: the default buffer, which mirrors the system clipboard,
/// and the user buffers below it, index 0 at the top of the list. Whenever the clipboard changes
/// and buffers are added automatically, the previous content becomes a new user buffer at the top
/// (unless it equals the top one). The user buffers are bounded by count and bytes: beyond either
/// bound the buffers added longest ago go first, never the one just added.
class CClipboardHistory
{
public:
    explicit CClipboardHistory(const CHistoryLimits& limits = {});

    /// New bounds, applied at once.
    void SetLimits(const CHistoryLimits& limits);
    const CHistoryLimits& GetLimits() const { return m_limits; }

    const CCopyholtBuffer& GetDefaultBuffer() const { return m_default; }
    std::size_t GetUserBufferCount() const { return m_user.size(); }
    const CCopyholtBuffer& GetUserBuffer(std::size_t index) const { return m_user[index].buffer; }
    /// A number that stays with a user buffer while it exists and is never given to another.
    std::uint64_t GetUserBufferId(std::size_t index) const { return m_user[index].id; }
    /// The bytes the user buffers hold together.
    std::int64_t GetUserBytes() const { return m_userBytes; }

    /// Another program changed the system clipboard to content. A content equal to the default
    /// buffer changes nothing (the same content again). Otherwise, when addAutomatically is set
    /// and the default buffer holds a content (not empty, not secret), that content becomes a new
    /// user buffer at the top unless it equals the top one; then the default buffer takes content.
    /// Returns whether anything changed.
    bool ClipboardChanged(CCopyholtBuffer content, bool addAutomatically);
    /// The assistant itself changed the clipboard (a buffer copied back, the clipboard emptied):
    /// the default buffer takes content and no user buffer is added.
    void SetDefaultBuffer(CCopyholtBuffer content);
    /// Adds a user buffer at the bottom of the list (a drop).
    void AppendUserBuffer(CCopyholtBuffer buffer);
    /// Frees one user buffer; false for an index out of range.
    bool FreeUserBuffer(std::size_t index);
    void FreeAllUserBuffers();

private:
    struct Entry
    {
        CCopyholtBuffer buffer;
        std::uint64_t id;
    };

    /// A content larger than the byte bound is kept as its preview only.
    CCopyholtBuffer Admit(CCopyholtBuffer buffer) const;
    void Insert(std::size_t index, CCopyholtBuffer buffer);
    void Remove(std::size_t index);
    /// Frees the buffers added longest ago, but never the one with id kept, until both bounds hold.
    void Enforce(std::uint64_t kept);

    CHistoryLimits m_limits;
    CCopyholtBuffer m_default;
    std::vector<Entry> m_user;
    std::int64_t m_userBytes = 0;
    std::uint64_t m_nextId = 1;
};
