#pragma once

#include <string>
#include <string_view>

// Builds one JSON text left to right. Commas come by themselves; keys and values are written
// in the order given, so the output reads the same on every run.
class JsonWriter {
public:
    JsonWriter& beginObject();
    JsonWriter& endObject();
    JsonWriter& beginArray();
    JsonWriter& endArray();
    JsonWriter& key(std::string_view name);
    JsonWriter& value(std::string_view text);
    JsonWriter& value(const char* text) { return value(std::string_view(text ? text : "")); }
    JsonWriter& value(double number);
    JsonWriter& value(int number) { return value(static_cast<double>(number)); }
    JsonWriter& value(bool flag);
    // Inserts text that already is JSON.
    JsonWriter& raw(std::string_view json);

    const std::string& str() const { return out_; }

    // `text` as a JSON string, quotes included; bytes that are not UTF-8 become U+FFFD.
    static std::string quote(std::string_view text);
    // Integers as integers, other numbers with six significant digits; NaN and infinity,
    // which JSON cannot hold, as null.
    static std::string number(double value);

private:
    void separate();

    std::string out_;
    bool needComma_ = false;
};
