#include "engine/json_writer.h"

#include <array>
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

namespace {

// What a byte of a JSON text needs: nothing (printable ASCII), an escape
// (a quote, a backslash, a control character) or a check of the UTF-8
// sequence it starts.
enum ByteKind : unsigned char { kPlain, kEscape, kMultiByte };
constexpr auto kByteKinds = [] {
  std::array<unsigned char, 256> kinds{};
  for (int c = 0; c < 256; ++c)
    kinds[static_cast<std::size_t>(c)] = c >= 0x80 ? kMultiByte : (c < 0x20 || c == '"' || c == '\\') ? kEscape : kPlain;
  return kinds;
}();

}  // namespace

void JsonWriter::Escaped(std::string_view s) {
  // One pass checks the UTF-8 and escapes into the output in place: runs of
  // characters that need no escape are appended whole.
  const std::size_t start = out_.size();
  out_.push_back('"');
  std::size_t run = 0;
  for (std::size_t i = 0; i < s.size();) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    switch (kByteKinds[c]) {
      case kPlain: ++i; continue;
      case kMultiByte: {
        const std::size_t n = text::Utf8SequenceAt(s.substr(i));
        if (n == 0) {
          // JSON text is UTF-8: bytes that are not (a name typed in another
          // encoding) become U+FFFD rather than output no reader accepts.
          out_.resize(start);
          const std::string valid = text::ValidUtf8(s);
          Escaped(valid);
          return;
        }
        i += n;
        continue;
      }
      default: break;
    }
    out_.append(s, run, i - run);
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
    run = ++i;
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
