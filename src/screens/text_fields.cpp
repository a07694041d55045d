// Comma- or line-separated text fields, read and written.
#include "screens/text_fields.h"

void TextFieldReader::skipLineEnd()
{
    // CR, LF and CR LF each count as one line end.
    if (at(pos_, '\r'))
        ++pos_;
    if (at(pos_, '\n'))
        ++pos_;
}

std::string TextFieldReader::readTextField()
{
    // Empty lines are skipped here and give no field, while two commas in a row still give an
    // empty one.
    while (at(pos_, ' ') || at(pos_, '\t') || at(pos_, '\r') || at(pos_, '\n'))
        ++pos_;
    std::string field;
    // The end of the text reads as an empty field, so the result alone does not tell the two
    // apart.
    if (pos_ >= text_.size())
        return field;
    if (at(pos_, '"')) {
        ++pos_;
        while (pos_ < text_.size() && !at(pos_, '"') && !at(pos_, '\r') && !at(pos_, '\n')) {
            // Cut off at the limit: the rest of the line, comma and all, is the next field.
            if (field.size() == TEXT_FIELD_MAX)
                return field;
            field += char(text_[pos_++]);
        }
        if (at(pos_, '"'))
            ++pos_;
        // Blanks between the closing quote and the comma are dropped: "A, B" ,C gives A, B and
        // then C.
        while (at(pos_, ' ') || at(pos_, '\t'))
            ++pos_;
        if (at(pos_, ','))
            ++pos_;
        else
            skipLineEnd();
        return field;
    }
    // Without quotes, trailing blanks stay in the field.
    while (pos_ < text_.size() && !at(pos_, ',') && !at(pos_, '\r') && !at(pos_, '\n')) {
        if (field.size() == TEXT_FIELD_MAX)
            return field;
        field += char(text_[pos_++]);
    }
    if (at(pos_, ','))
        ++pos_;
    else
        skipLineEnd();
    return field;
}

void writeTextLine(std::vector<uint8_t>& out, const std::string& text)
{
    out.insert(out.end(), text.begin(), text.end());
    out.push_back('\r');
    out.push_back('\n');
}
