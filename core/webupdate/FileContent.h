#pragma once

#include <cstdint>
#include <memory>

/// A downloaded or saved document held as bytes: no terminator, no text semantics.
class CKVRFileContent
{
public:
    CKVRFileContent() = default;
    CKVRFileContent(const CKVRFileContent& other);
    CKVRFileContent(CKVRFileContent&& other) noexcept;
    virtual ~CKVRFileContent() = default;

    /// Copies the other document's bytes; self-assignment does nothing.
    CKVRFileContent& operator=(const CKVRFileContent& other);
    CKVRFileContent& operator=(CKVRFileContent&& other) noexcept;

    /// Replaces the buffer by a new one of size bytes (contents unspecified). Returns false, leaving
    /// the object empty, when memory is short or size is negative.
    bool Allocate(std::int32_t size);
    /// Releases the buffer; the object is empty afterwards.
    void Free();

    /// The bytes, or null when the document is empty.
    char* GetData() { return m_data.get(); }
    const char* GetData() const { return m_data.get(); }
    std::int32_t GetSize() const { return m_size; }
    /// The address of byte index.
    char* GetAt(std::int32_t index) { return m_data.get() + index; }
    const char* GetAt(std::int32_t index) const { return m_data.get() + index; }

    /// Equal when both hold the same number of bytes and every byte is equal.
    bool operator==(const CKVRFileContent& other) const;
    bool operator!=(const CKVRFileContent& other) const { return !(*this == other); }

private:
    std::unique_ptr<char[]> m_data;
    std::int32_t m_size = 0;
};
