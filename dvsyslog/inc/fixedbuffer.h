#pragma once

#include <QtGlobal>

#include <algorithm>
#include <array>
#include <string>

namespace SystemLog {

inline constexpr int kSmallBuffer = 4000;
inline constexpr int kLargeBuffer = 4000 * 1000;

/// Collects text without allocating. Its last byte always stays free, for the NUL of debugString().
template <int Capacity>
class FixedBuffer
{
public:
    FixedBuffer() = default;
    ~FixedBuffer() { m_marker = endMarker; }
    Q_DISABLE_COPY_MOVE(FixedBuffer)

    /// A piece that does not fit is dropped whole, never cut.
    void append(const char* piece, std::size_t size)
    {
        if (size < static_cast<std::size_t>(avail()))
            m_position = std::copy_n(piece, size, m_position);
    }

    const char* data() const { return m_data.data(); }
    int length() const { return static_cast<int>(m_position - data()); }
    int avail() const { return Capacity - length(); }

    /// For formatting in place: write fewer than avail() bytes at current(), then advance() by their count.
    char* current() { return m_position; }
    void advance(std::ptrdiff_t count) { m_position += count; }

    void reset() { m_position = m_data.data(); }
    void zeroFill() { m_data.fill('\0'); }

    /// The content, NUL-terminated.
    const char* debugString()
    {
        *m_position = '\0';
        return data();
    }
    std::string toString() const { return std::string(data(), length()); }

private:
    // In a crash dump, the address of startMarker() stands before each record that was still being built.
    static void startMarker() {}
    static void endMarker() {}

    void (*volatile m_marker)() = startMarker;
    std::array<char, Capacity> m_data{};
    char* m_position = m_data.data();
};

} // namespace SystemLog
