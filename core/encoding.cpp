#include "core/encoding.h"

#include <algorithm>

#include "core/platform.h"
#include "engine/text.h"

namespace ziwei::core {

std::optional<std::string> Gb18030ToUtf8(std::string_view bytes) {
  return platform::ConvertCharset("UTF-8", "GB18030", bytes);
}

std::optional<std::string> Utf8ToGb18030(std::string_view text) {
  return platform::ConvertCharset("GB18030", "UTF-8", text);
}

namespace {

// Length of the GB18030 byte sequence at the start of s by its form alone (one,
// two or four bytes), or 0 when no sequence can start there.
std::size_t Gb18030SequenceAt(std::string_view s) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  if (s.empty()) return 0;
  const unsigned char c = byte(0);
  if (c < 0x80) return 1;
  if (c == 0x80 || c == 0xFF || s.size() < 2) return 0;
  const unsigned char d = byte(1);
  if ((d >= 0x40 && d <= 0x7E) || (d >= 0x80 && d <= 0xFE)) return 2;
  if (d >= 0x30 && d <= 0x39 && s.size() >= 4 && byte(2) >= 0x81 && byte(2) <= 0xFE && byte(3) >= 0x30 &&
      byte(3) <= 0x39)
    return 4;
  return 0;
}

}  // namespace

std::string Gb18030ToUtf8Lossy(std::string_view bytes) {
  if (auto whole = Gb18030ToUtf8(bytes)) return std::move(*whole);
  static constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD
  std::string out;
  out.reserve(bytes.size() * 2);
  for (std::size_t b = 0; b < bytes.size();) {
    const std::size_t n = Gb18030SequenceAt(bytes.substr(b));
    std::optional<std::string> ch;
    if (n > 0) ch = Gb18030ToUtf8(bytes.substr(b, n));  // a well-formed but unassigned code also fails
    if (ch) {
      out += *ch;
      b += n;
    } else {
      out += kReplacement;
      b += 1;
    }
  }
  return out;
}

std::optional<DecodedFile> DecodeGb18030OrUtf8(std::string_view bytes) {
  const bool bom = bytes.substr(0, kUtf8Bom.size()) == kUtf8Bom;
  const std::string_view body = bom ? bytes.substr(kUtf8Bom.size()) : bytes;
  const bool utf8 = text::IsValidUtf8(body);
  if (bom) {
    if (!utf8) return std::nullopt;
    return DecodedFile{std::string(body), TextEncoding::Utf8};
  }
  // In valid UTF-8 a byte from E0 on starts a three- or four-byte sequence:
  // Chinese characters and everything else from U+0800 on.
  const bool wide = utf8 && std::any_of(body.begin(), body.end(),
                                        [](char c) { return static_cast<unsigned char>(c) >= 0xE0; });
  if (wide) return DecodedFile{std::string(body), TextEncoding::Utf8};
  // (Well-formed UTF-8 of one- and two-byte sequences alone is always valid
  // GB18030 too, so nothing is lost by reading it so.)
  if (auto text = Gb18030ToUtf8(bytes)) return DecodedFile{std::move(*text), TextEncoding::Gb18030};
  return std::nullopt;
}

namespace {

// The stored form of one line whose GB18030 bytes `gb` are known.
std::string_view StoredForm(std::string_view utf8Line, std::string_view gb) {
  // Nearly all GB18030 text is no well-formed UTF-8: then it reads back as
  // GB18030, as written.
  if (!text::IsValidUtf8(gb)) return gb;
  const auto back = DecodeGb18030OrUtf8(gb);
  if (back && back->text == utf8Line) return gb;
  const auto own = DecodeGb18030OrUtf8(utf8Line);
  return own && own->text == utf8Line ? utf8Line : gb;
}

}  // namespace

std::optional<std::string> StoredLineBytes(std::string_view utf8Line) {
  const std::optional<std::string> gb = Utf8ToGb18030(utf8Line);
  if (!gb) return std::nullopt;
  return std::string(StoredForm(utf8Line, *gb));
}

std::optional<std::string> StoredTextBytes(std::string_view utf8Text) {
  // One conversion of the whole text; GB18030 keeps every CR and LF where it
  // was and uses neither byte inside a character, so its lines are the text's.
  const std::optional<std::string> gb = Utf8ToGb18030(utf8Text);
  if (!gb) return std::nullopt;
  std::string out;
  out.reserve(gb->size());
  std::size_t from = 0, gbFrom = 0;
  for (;;) {
    const std::size_t end = utf8Text.find('\n', from), gbEnd = gb->find('\n', gbFrom);
    std::string_view line = utf8Text.substr(from, end == std::string_view::npos ? end : end - from);
    std::string_view gbLine = std::string_view(*gb).substr(gbFrom, gbEnd == std::string::npos ? gbEnd : gbEnd - gbFrom);
    const bool cr = end != std::string_view::npos && !line.empty() && line.back() == '\r';
    if (cr) {
      line.remove_suffix(1);
      gbLine.remove_suffix(1);
    }
    out += StoredForm(line, gbLine);
    if (end == std::string_view::npos) break;
    out += cr ? "\r\n" : "\n";
    from = end + 1;
    gbFrom = gbEnd + 1;
  }
  return out;
}

bool SaveRewritesLine(std::string_view raw, const DecodedFile& decoded) {
  return decoded.encoding == TextEncoding::Utf8 && StoredLineBytes(decoded.text) != raw;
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
