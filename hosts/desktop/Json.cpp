/*
 * Appends JSON tokens to one string, with needComma_ as the only other state between calls. A
 * finished value or a closing bracket sets it, an opening bracket or a key clears it, and whatever
 * comes next asks separate for the comma. Nesting is not tracked, so the caller has to match
 * brackets and follow each key with one value.
 */
#include "hosts/desktop/Json.h"

#include <cmath>
#include <cstdio>

JsonWriter& JsonWriter::beginObject()
{
    separate();
    out_ += '{';
    needComma_ = false;
    return *this;
}

JsonWriter& JsonWriter::endObject()
{
    out_ += '}';
    needComma_ = true;
    return *this;
}

JsonWriter& JsonWriter::beginArray()
{
    separate();
    out_ += '[';
    needComma_ = false;
    return *this;
}

JsonWriter& JsonWriter::endArray()
{
    out_ += ']';
    needComma_ = true;
    return *this;
}

JsonWriter& JsonWriter::key(std::string_view name)
{
    separate();
    out_ += quote(name);
    out_ += ':';
    needComma_ = false;
    return *this;
}

JsonWriter& JsonWriter::value(std::string_view text)
{
    separate();
    out_ += quote(text);
    needComma_ = true;
    return *this;
}

JsonWriter& JsonWriter::value(double number)
{
    separate();
    out_ += JsonWriter::number(number);
    needComma_ = true;
    return *this;
}

JsonWriter& JsonWriter::value(bool flag)
{
    separate();
    out_ += flag ? "true" : "false";
    needComma_ = true;
    return *this;
}

// Nothing is checked or escaped: the text must be one complete JSON value.
JsonWriter& JsonWriter::raw(std::string_view json)
{
    separate();
    out_ += json;
    needComma_ = true;
    return *this;
}

void JsonWriter::separate()
{
    // After {"t":1 a key gets a comma first; after {"t": a value gets none.
    if (needComma_) out_ += ',';
}

namespace {

// Length of the UTF-8 sequence starting at text[i], or 0 when it is not a valid one.
std::size_t utf8Length(std::string_view text, std::size_t i)
{
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    std::size_t length = 0;
    // C0 and C1 could only start overlong forms, and F5 and above lie past U+10FFFF, so none of
    // them is accepted as a lead byte.
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF)
        length = 3;
    else if (lead >= 0xF0 && lead <= 0xF4)
        length = 4;
    else
        return 0;
    if (i + length > text.size()) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
    }
    // Overlong forms, surrogates and values past U+10FFFF.
    if (lead == 0xE0 && byte(i + 1) < 0xA0) return 0;
    // ED 9F BF is U+D7FF, the last code point before the surrogates; ED A0 would start at U+D800.
    if (lead == 0xED && byte(i + 1) > 0x9F) return 0;
    if (lead == 0xF0 && byte(i + 1) < 0x90) return 0;
    if (lead == 0xF4 && byte(i + 1) > 0x8F) return 0;
    return length;
}

} // namespace

std::string JsonWriter::quote(std::string_view text)
{
    std::string out = "\"";
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80) {
            const std::size_t length = utf8Length(text, i);
            if (length == 0) {
                // Only one byte is given up at a time, so E2 82 41 becomes two U+FFFD followed by
                // A.
                out += "\xEF\xBF\xBD";
                ++i;
            } else {
                out.append(text.substr(i, length));
                i += length;
            }
            continue;
        }
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
                out += escaped;
            } else {
                out += static_cast<char>(c);
            }
        }
        ++i;
    }
    out += '"';
    return out;
}

std::string JsonWriter::number(double value)
{
    if (!std::isfinite(value)) return "null";
    char text[32];
    if (value == std::floor(value) && std::fabs(value) < 1e15) {
        std::snprintf(text, sizeof text, "%.0f", value);
        // Negative zero prints as -0 and is written as 0.
        return text[0] == '-' && text[1] == '0' && text[2] == 0 ? "0" : text;
    }
    // Six digits limit fractions too: 1234.5678 is written as 1234.57. Whole numbers from 1e15 up
    // also come here, and 1e15 itself reads 1e+15.
    std::snprintf(text, sizeof text, "%.6g", value);
    return text;
}
