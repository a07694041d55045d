// Integers read from text as the settings file holds them.
#include "platform/int_reader.h"

#include <limits>

namespace
{

bool isBlank(uint8_t c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

bool isDigit(uint8_t c)
{
    return c >= '0' && c <= '9';
}

} // namespace

int32_t IntReader::next()
{
    while (pos_ < text_.size() && isBlank(text_[pos_]))
        ++pos_;
    size_t start = pos_;
    while (pos_ < text_.size() && text_[pos_] != ',' && !isBlank(text_[pos_]))
        ++pos_;
    size_t end = pos_;
    // Blanks of any kind, line breaks too, may stand before the comma that ends
    // the value: "1 , 2" and "1\r\n,2" are both two values.
    while (pos_ < text_.size() && isBlank(text_[pos_]))
        ++pos_;
    if (pos_ < text_.size() && text_[pos_] == ',')
        ++pos_;

    size_t i = start;
    bool negative = false;
    if (i < end && (text_[i] == '+' || text_[i] == '-'))
        negative = text_[i++] == '-';
    // Too many digits stop growing at the edge of the 32-bit range.
    int64_t value = 0;
    for (; i < end && isDigit(text_[i]); ++i)
        value = value * 10 + (text_[i] - '0') <= int64_t(std::numeric_limits<int32_t>::max()) + 1
            ? value * 10 + (text_[i] - '0')
            : int64_t(std::numeric_limits<int32_t>::max()) + 1;
    value = negative ? -value : value;
    if (value > std::numeric_limits<int32_t>::max())
        value = std::numeric_limits<int32_t>::max();
    return int32_t(value);
}
