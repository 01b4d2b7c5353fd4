/*
 * Manages a document's owned byte buffer: a copy duplicates the bytes into a fresh allocation, a
 * move hands the buffer over and leaves the source empty, and the size changes only together with
 * the buffer, so the two agree.
 */
#include "webupdate/FileContent.h"

#include <cstring>
#include <new>
#include <utility>

CKVRFileContent::CKVRFileContent(const CKVRFileContent& other)
{
    *this = other;
}

CKVRFileContent::CKVRFileContent(CKVRFileContent&& other) noexcept
    : m_data(std::move(other.m_data)), m_size(std::exchange(other.m_size, 0))
{}

CKVRFileContent& CKVRFileContent::operator=(const CKVRFileContent& other)
{
    if (this == &other)
        return *this;
    Free();
    // When allocation fails, the copy stays empty rather than half filled; an empty source skips
    // memcpy.
    if (Allocate(other.m_size) && m_size > 0)
        std::memcpy(m_data.get(), other.m_data.get(), static_cast<std::size_t>(m_size));
    return *this;
}

CKVRFileContent& CKVRFileContent::operator=(CKVRFileContent&& other) noexcept
{
    m_data = std::move(other.m_data);
    m_size = std::exchange(other.m_size, 0);
    return *this;
}

bool CKVRFileContent::Allocate(std::int32_t size)
{
    Free();
    if (size < 0)
        return false;
    if (size == 0)
        return true;
    // The nothrow form of new turns a failed allocation into a false result instead of an
    // exception.
    m_data.reset(new (std::nothrow) char[static_cast<std::size_t>(size)]);
    if (!m_data)
        return false;
    m_size = size;
    return true;
}

void CKVRFileContent::Free()
{
    m_data.reset();
    m_size = 0;
}

bool CKVRFileContent::operator==(const CKVRFileContent& other) const
{
    return m_size == other.m_size && (m_size == 0 || std::memcmp(m_data.get(), other.m_data.get(),
                                                                 static_cast<std::size_t>(m_size)) == 0);
}
