/*
 * Holds the default buffer and the list of user buffers, with a running byte total that Insert and
 * Remove keep equal to the sum of held sizes. Every buffer entering the history passes through
 * Admit first, so a content over the byte bound is cut to its preview. Each addition is followed
 * by Enforce, which removes entries with the smallest ids until count and bytes fit. Ids come from
 * a counter that only grows, which lets Enforce find the oldest entry wherever it sits in the
 * list.
 */
#include "ClipboardHistory.h"

#include "settings/Settings.h"

#include <algorithm>

CHistoryLimits HistoryLimitsFromSettings()
{
    // Megabytes are widened to 64 bits before multiplying: 128 gives 134217728 bytes.
    return {static_cast<std::size_t>(KVR_GetRegCopyholtHistoryMaxBuffers()),
            std::int64_t{KVR_GetRegCopyholtHistoryMaxMegabytes()} * 1024 * 1024};
}

CClipboardHistory::CClipboardHistory(const CHistoryLimits& limits) : m_limits(limits) {}

void CClipboardHistory::SetLimits(const CHistoryLimits& limits)
{
    m_limits = limits;
    // The default buffer is not counted in the user bytes, so it is only admitted again under the
    // new bound.
    m_default = Admit(std::move(m_default));
    for (std::size_t index = 0; index < m_user.size(); ++index) {
        // A buffer too large for the new bound leaves the total with its old held size before it
        // is replaced by its preview.
        if (m_user[index].buffer.GetHeldSize() > m_limits.maxBytes) {
            m_userBytes -= m_user[index].buffer.GetHeldSize();
            m_user[index].buffer = m_user[index].buffer.PreviewOnly();
        }
    }
    // Ids start at 1, so 0 protects no entry here.
    Enforce(0);
}

bool CClipboardHistory::ClipboardChanged(CCopyholtBuffer content, bool addAutomatically)
{
    content = Admit(std::move(content));
    // The comparison follows Admit, so an oversized content seen twice compares as two previews.
    if (content == m_default)
        return false;
    const CCopyholtBuffer::Kind previous = m_default.GetKind();
    const bool holdsContent =
        previous == CCopyholtBuffer::Kind::CONTENT || previous == CCopyholtBuffer::Kind::PREVIEWONLY;
    // Only CONTENT or PREVIEWONLY defaults move down, so EMPTY and SECRET ones are dropped; the
    // top check stops the same content from stacking twice.
    if (addAutomatically && holdsContent && (m_user.empty() || !(m_default == m_user.front().buffer))) {
        Insert(0, std::move(m_default));
        // The entry just inserted is protected, so with a bound of 1 buffer the older one goes and
        // the new one stays.
        Enforce(m_user.front().id);
    }
    m_default = std::move(content);
    return true;
}

void CClipboardHistory::SetDefaultBuffer(CCopyholtBuffer content)
{
    m_default = Admit(std::move(content));
}

void CClipboardHistory::AppendUserBuffer(CCopyholtBuffer buffer)
{
    Insert(m_user.size(), Admit(std::move(buffer)));
    Enforce(m_user.back().id);
}

bool CClipboardHistory::FreeUserBuffer(std::size_t index)
{
    if (index >= m_user.size())
        return false;
    Remove(index);
    return true;
}

void CClipboardHistory::FreeAllUserBuffers()
{
    m_user.clear();
    m_userBytes = 0;
}

CCopyholtBuffer CClipboardHistory::Admit(CCopyholtBuffer buffer) const
{
    return buffer.GetHeldSize() > m_limits.maxBytes ? buffer.PreviewOnly() : buffer;
}

void CClipboardHistory::Insert(std::size_t index, CCopyholtBuffer buffer)
{
    m_userBytes += buffer.GetHeldSize();
    m_user.insert(m_user.begin() + static_cast<std::ptrdiff_t>(index), Entry{std::move(buffer), m_nextId++});
}

void CClipboardHistory::Remove(std::size_t index)
{
    m_userBytes -= m_user[index].buffer.GetHeldSize();
    m_user.erase(m_user.begin() + static_cast<std::ptrdiff_t>(index));
}

void CClipboardHistory::Enforce(std::uint64_t kept)
{
    // If only the protected entry is left and it alone breaks a bound (maxBuffers 0, say), nothing
    // else can be removed and the loop returns.
    while (m_user.size() > m_limits.maxBuffers || m_userBytes > m_limits.maxBytes) {
        // Ids grow with every buffer added: the smallest is the one added longest ago.
        auto oldest = m_user.end();
        for (auto entry = m_user.begin(); entry != m_user.end(); ++entry) {
            if (entry->id != kept && (oldest == m_user.end() || entry->id < oldest->id))
                oldest = entry;
        }
        if (oldest == m_user.end())
            return;
        Remove(static_cast<std::size_t>(oldest - m_user.begin()));
    }
}
