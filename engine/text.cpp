#include "engine/text.h"

namespace ziwei::text {
namespace {

// Byte length of the UTF-8 sequence starting with lead byte c (1 for a stray byte).
std::size_t SeqLen(unsigned char c) {
  if (c < 0x80) return 1;
  if ((c >> 5) == 0x6) return 2;
  if ((c >> 4) == 0xE) return 3;
  if ((c >> 3) == 0x1E) return 4;
  return 1;
}

// Byte offset of character index ch, or s.size() when past the end.
std::size_t ByteOffset(std::string_view s, std::size_t ch) {
  std::size_t b = 0;
  while (ch > 0 && b < s.size()) {
    b += SeqLen(static_cast<unsigned char>(s[b]));
    --ch;
  }
  return b < s.size() ? b : s.size();
}

}  // namespace

std::size_t Length(std::string_view s) {
  std::size_t n = 0;
  for (std::size_t b = 0; b < s.size(); b += SeqLen(static_cast<unsigned char>(s[b]))) ++n;
  return n;
}

std::vector<std::string> Chars(std::string_view s) {
  std::vector<std::string> out;
  for (std::size_t b = 0; b < s.size();) {
    std::size_t n = SeqLen(static_cast<unsigned char>(s[b]));
    if (b + n > s.size()) n = s.size() - b;
    out.emplace_back(s.substr(b, n));
    b += n;
  }
  return out;
}

std::string Mid(std::string_view s, std::size_t start, std::size_t count) {
  const std::size_t b0 = ByteOffset(s, start);
  if (count == std::string_view::npos) return std::string(s.substr(b0));
  const std::size_t b1 = b0 + ByteOffset(s.substr(b0), count);
  return std::string(s.substr(b0, b1 - b0));
}

std::string CharAt(std::string_view s, std::size_t i) { return Mid(s, i, 1); }

std::size_t Find(std::string_view s, std::string_view needle, std::size_t fromChar) {
  const std::size_t b0 = ByteOffset(s, fromChar);
  if (needle.empty()) return b0 <= s.size() ? fromChar : std::string_view::npos;
  // Walk character starts so a match never begins inside a multi-byte character.
  std::size_t ch = fromChar;
  for (std::size_t b = b0; b < s.size(); b += SeqLen(static_cast<unsigned char>(s[b])), ++ch) {
    if (s.compare(b, needle.size(), needle) == 0) return ch;
  }
  return std::string_view::npos;
}

std::string PadRight(std::string_view s, std::size_t width) {
  std::string out = Mid(s, 0, width);
  for (std::size_t n = Length(out); n < width; ++n) out.push_back(' ');
  return out;
}

std::string TrimRight(std::string_view s) {
  std::size_t e = s.size();
  while (e > 0 && s[e - 1] == ' ') --e;
  return std::string(s.substr(0, e));
}

std::string TrimLeft(std::string_view s) {
  std::size_t b = 0;
  while (b < s.size() && s[b] == ' ') ++b;
  return std::string(s.substr(b));
}

std::string Trim(std::string_view s) { return TrimLeft(TrimRight(s)); }

std::u32string ToU32(std::string_view s) {
  std::u32string out;
  out.reserve(s.size());
  for (std::size_t b = 0; b < s.size();) {
    const unsigned char c = static_cast<unsigned char>(s[b]);
    std::size_t n = SeqLen(c);
    if (b + n > s.size()) n = 1;
    char32_t cp = c;
    if (n == 2) cp = c & 0x1F;
    else if (n == 3) cp = c & 0x0F;
    else if (n == 4) cp = c & 0x07;
    for (std::size_t k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[b + k]) & 0x3F);
    out.push_back(cp);
    b += n;
  }
  return out;
}

bool IsValidUtf8(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size()) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      ++i;
      continue;
    }
    std::size_t n = 0;
    char32_t cp = 0, min = 0;
    if ((c & 0xE0) == 0xC0) n = 1, cp = c & 0x1F, min = 0x80;
    else if ((c & 0xF0) == 0xE0) n = 2, cp = c & 0x0F, min = 0x800;
    else if ((c & 0xF8) == 0xF0) n = 3, cp = c & 0x07, min = 0x10000;
    else return false;
    if (i + n >= s.size()) return false;  // cut short at the end
    for (std::size_t k = 1; k <= n; ++k) {
      const auto cc = static_cast<unsigned char>(s[i + k]);
      if ((cc & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (cc & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += n + 1;
  }
  return true;
}

std::string FromU32(std::u32string_view s) {
  std::string out;
  out.reserve(s.size() * 3);
  for (char32_t cp : s) {
    if (cp < 0x80) {
      out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
  }
  return out;
}

}  // namespace ziwei::text
