#include "engine/json_writer.h"

#include <cmath>
#include <cstdio>

#include "engine/text.h"

namespace ziwei {

void JsonWriter::BeforeValue() {
  if (afterKey_) {
    afterKey_ = false;
    return;
  }
  if (!hasMember_.empty()) {
    if (hasMember_.back()) out_.push_back(',');
    hasMember_.back() = true;
  }
}

void JsonWriter::Escaped(std::string_view raw) {
  // JSON text is UTF-8: bytes that are not (a name typed in another
  // encoding) become U+FFFD rather than output no reader accepts. Valid text,
  // the usual case, is escaped straight into the output without a copy.
  if (!text::IsValidUtf8(raw)) {
    AppendEscaped(text::ValidUtf8(raw));
    return;
  }
  AppendEscaped(raw);
}

void JsonWriter::AppendEscaped(std::string_view s) {
  out_.push_back('"');
  // Runs of characters that need no escape are appended whole.
  std::size_t run = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if (c >= 0x20 && c != '"' && c != '\\') continue;
    out_.append(s, run, i - run);
    run = i + 1;
    switch (c) {
      case '"': out_ += "\\\""; break;
      case '\\': out_ += "\\\\"; break;
      case '\n': out_ += "\\n"; break;
      case '\r': out_ += "\\r"; break;
      case '\t': out_ += "\\t"; break;
      default: {
        char buf[8];
        std::snprintf(buf, sizeof buf, "\\u%04x", c);
        out_ += buf;
      }
    }
  }
  out_.append(s, run, s.size() - run);
  out_.push_back('"');
}

void JsonWriter::BeginObject() {
  BeforeValue();
  out_.push_back('{');
  hasMember_.push_back(false);
}

void JsonWriter::EndObject() {
  out_.push_back('}');
  hasMember_.pop_back();
}

void JsonWriter::BeginArray() {
  BeforeValue();
  out_.push_back('[');
  hasMember_.push_back(false);
}

void JsonWriter::EndArray() {
  out_.push_back(']');
  hasMember_.pop_back();
}

void JsonWriter::Key(std::string_view key) {
  BeforeValue();
  Escaped(key);
  out_.push_back(':');
  afterKey_ = true;
}

void JsonWriter::String(std::string_view value) {
  BeforeValue();
  Escaped(value);
}

void JsonWriter::Int(long long value) {
  BeforeValue();
  out_ += std::to_string(value);
}

void JsonWriter::Fixed(double value, int decimals) {
  BeforeValue();
  if (!std::isfinite(value)) {
    out_ += "null";
    return;
  }
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, value);
  out_ += buf;
}

void JsonWriter::Bool(bool value) {
  BeforeValue();
  out_ += value ? "true" : "false";
}

void JsonWriter::Null() {
  BeforeValue();
  out_ += "null";
}

}  // namespace ziwei
