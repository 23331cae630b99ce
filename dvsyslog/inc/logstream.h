#pragma once

#include "fixedbuffer.h"

#include <QString>

#include <cstdio>
#include <cstring>
#include <type_traits>

namespace SystemLog {

/// A text whose length is already known.
struct LogPiece
{
    LogPiece(const char* text, std::size_t length)
        : text(text)
        , length(length)
    {
        Q_ASSERT(std::strlen(text) == length);
    }

    const char* text;
    std::size_t length;
};

/// One number in a printf-style format. The text is cut after 31 characters.
class LogFormat
{
public:
    template <class Number>
    LogFormat(const char* format, Number value)
    {
        static_assert(std::is_arithmetic_v<Number>);
        std::snprintf(m_text.data(), m_text.size(), format, value);
    }

    const char* data() const { return m_text.data(); }
    int length() const { return static_cast<int>(std::strlen(data())); }

private:
    std::array<char, 32> m_text{};
};

/// The text of one record, in UTF-8. A piece that does not fit is dropped, and so is a number unless 32 bytes
/// are free; a shorter piece may still follow.
class LogStream
{
public:
    using Buffer = FixedBuffer<kSmallBuffer>;

    LogStream& operator<<(const QString& text);
    /// A null pointer appends nothing.
    LogStream& operator<<(const char* text);
    LogStream& operator<<(const LogPiece& piece);
    LogStream& operator<<(char character);

    /// A short and an unsigned short are promoted to int.
    LogStream& operator<<(int number);
    LogStream& operator<<(unsigned int number);
    LogStream& operator<<(long number);
    LogStream& operator<<(unsigned long number);
    LogStream& operator<<(long long number);
    LogStream& operator<<(unsigned long long number);
    /// As "%.12g", with a decimal point in every locale.
    LogStream& operator<<(double number);
    /// As in "0xff".
    LogStream& operator<<(const void* pointer);

    const Buffer& buffer() const { return m_buffer; }

private:
    LogStream& append(const char* piece, std::size_t length);
    template <class Number, class... Format>
    LogStream& appendNumber(Number number, Format... format);

    Buffer m_buffer;
};

} // namespace SystemLog
