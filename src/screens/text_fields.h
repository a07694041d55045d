#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

constexpr size_t TEXT_FIELD_MAX = 1024;

// Reads the comma- or line-separated fields of a text file, quotes allowed.
class TextFieldReader
{
public:
    explicit TextFieldReader(std::vector<uint8_t> text)
        : text_(std::move(text))
    {
    }
    std::string readTextField();

private:
    bool at(size_t i, char c) const { return i < text_.size() && text_[i] == uint8_t(c); }
    void skipLineEnd();

    std::vector<uint8_t> text_;
    size_t pos_ = 0;
};

// The text's bytes and CR LF.
void writeTextLine(std::vector<uint8_t>& out, const std::string& text);
