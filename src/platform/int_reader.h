#pragma once
#include <cstddef>
#include <cstdint>
#include <span>

// Reads the decimal integers of a settings or stage text file one after the
// other. A value is the text up to the next comma or blank; its leading sign and
// digits make the number ("12abc" is 12, "abc" is 0). Blanks, line breaks among
// them, may stand on either side of a comma; two commas in a row hold an empty
// value, 0. Past the end every value is 0.
class IntReader
{
public:
    explicit IntReader(std::span<const uint8_t> text)
        : text_(text)
    {
    }
    int32_t next();
    bool atEnd() const { return pos_ >= text_.size(); }

private:
    std::span<const uint8_t> text_;
    size_t pos_ = 0;
};
