/*
 * Turns values into text in the record's fixed buffer. Text goes through append(), where the
 * buffer checks the fit; integers and doubles are written in place by appendNumber(), which checks
 * the room itself. A pointer is formatted aside and then appended as text.
 */
#include "logstream.h"

#include <charconv>

namespace SystemLog {

namespace {

constexpr int kNumberRoom = 32;
constexpr int kDoubleDigits = 12;
constexpr int kHexadecimal = 16;

} // namespace

LogStream& LogStream::append(const char* piece, std::size_t length)
{
    m_buffer.append(piece, length);
    return *this;
}

template <class Number, class... Format>
LogStream& LogStream::appendNumber(Number number, Format... format)
{
    // The room is checked beforehand because to_chars writes straight into the buffer. The longest
    // results fit: 20 characters for a 64-bit integer, 19 for a double such as
    // -1.23456789012e-308.
    if (m_buffer.avail() >= kNumberRoom) {
        char* begin = m_buffer.current();
        m_buffer.advance(std::to_chars(begin, begin + kNumberRoom, number, format...).ptr - begin);
    }
    return *this;
}

LogStream& LogStream::operator<<(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    return append(bytes.constData(), bytes.size());
}

LogStream& LogStream::operator<<(const char* text)
{
    return text ? append(text, std::strlen(text)) : *this;
}

LogStream& LogStream::operator<<(const LogPiece& piece)
{
    return append(piece.text, piece.length);
}

LogStream& LogStream::operator<<(char character)
{
    return append(&character, 1);
}

LogStream& LogStream::operator<<(int number)
{
    return appendNumber(number);
}

LogStream& LogStream::operator<<(unsigned int number)
{
    return appendNumber(number);
}

LogStream& LogStream::operator<<(long number)
{
    return appendNumber(number);
}

LogStream& LogStream::operator<<(unsigned long number)
{
    return appendNumber(number);
}

LogStream& LogStream::operator<<(long long number)
{
    return appendNumber(number);
}

LogStream& LogStream::operator<<(unsigned long long number)
{
    return appendNumber(number);
}

LogStream& LogStream::operator<<(double number)
{
    return appendNumber(number, std::chars_format::general, kDoubleDigits);
}

LogStream& LogStream::operator<<(const void* pointer)
{
    // Without this check a short address could still fit where any other number is dropped.
    if (m_buffer.avail() < kNumberRoom)
        return *this;
    std::array<char, kNumberRoom> text = {'0', 'x'};
    // The end is exclusive, so the last byte stays zero and terminates the text.
    std::to_chars(&text[2], &text.back(), reinterpret_cast<quintptr>(pointer), kHexadecimal);
    return *this << text.data();
}

} // namespace SystemLog
