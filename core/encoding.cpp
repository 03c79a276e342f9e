#include "core/encoding.h"

#include "core/platform.h"
#include "engine/text.h"

namespace ziwei::core {

std::optional<std::string> Gb18030ToUtf8(std::string_view bytes) {
  return platform::ConvertCharset("UTF-8", "GB18030", bytes);
}

std::optional<std::string> Utf8ToGb18030(std::string_view text) {
  return platform::ConvertCharset("GB18030", "UTF-8", text);
}

std::string ToLf(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\r') {
      out += '\n';
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      out += c;
    }
  }
  return out;
}

std::string ToCrLf(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 16);
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\r') {
      out += "\r\n";
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else if (c == '\n') {
      out += "\r\n";
    } else {
      out += c;
    }
  }
  return out;
}

std::string CutToGb18030Bytes(std::string_view text, std::size_t maxBytes) {
  std::string out;
  std::size_t bytes = 0;
  for (const std::string& ch : text::Chars(text)) {
    auto encoded = Utf8ToGb18030(ch);
    std::size_t n = encoded ? encoded->size() : ch.size();
    if (bytes + n > maxBytes) break;
    bytes += n;
    out += ch;
  }
  return out;
}

}  // namespace ziwei::core
