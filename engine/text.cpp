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

std::size_t Utf8SequenceAt(std::string_view s) {
  if (s.empty()) return 0;
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  const unsigned char c = byte(0);
  if (c < 0x80) return 1;
  // The second byte's range depends on the first (RFC 3629, section 4):
  // it rules out overlong forms, surrogates and values above U+10FFFF.
  unsigned char lo = 0x80, hi = 0xBF;
  std::size_t n = 0;
  if (c >= 0xC2 && c <= 0xDF) {
    n = 2;
  } else if (c >= 0xE0 && c <= 0xEF) {
    n = 3;
    if (c == 0xE0) lo = 0xA0;
    if (c == 0xED) hi = 0x9F;
  } else if (c >= 0xF0 && c <= 0xF4) {
    n = 4;
    if (c == 0xF0) lo = 0x90;
    if (c == 0xF4) hi = 0x8F;
  } else {
    return 0;
  }
  if (s.size() < 2 || byte(1) < lo || byte(1) > hi) return 0;
  for (std::size_t k = 2; k < n; ++k) {
    if (k >= s.size() || byte(k) < 0x80 || byte(k) > 0xBF) return 0;
  }
  return n;
}

bool IsValidUtf8(std::string_view s) {
  for (std::size_t b = 0; b < s.size();) {
    const std::size_t n = Utf8SequenceAt(s.substr(b));
    if (n == 0) return false;
    b += n;
  }
  return true;
}

std::string ValidUtf8(std::string_view s) {
  if (IsValidUtf8(s)) return std::string(s);
  static constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD
  std::string out;
  out.reserve(s.size() + 8);
  for (std::size_t b = 0; b < s.size();) {
    const std::size_t n = Utf8SequenceAt(s.substr(b));
    if (n > 0) {
      out.append(s.substr(b, n));
      b += n;
      continue;
    }
    // The maximal ill-formed part: a lead byte with the continuation bytes
    // that could still have followed it, or one stray byte.
    std::size_t skip = 1;
    const unsigned char c = static_cast<unsigned char>(s[b]);
    const std::size_t want = c >= 0xF0 && c <= 0xF4 ? 4 : c >= 0xE0 && c <= 0xEF ? 3 : c >= 0xC2 && c <= 0xDF ? 2 : 1;
    while (skip < want && b + skip < s.size()) {
      // Does the sequence cut here still start as a well-formed one?
      std::string probe(s.substr(b, skip + 1));
      probe.append(want - skip - 1, '\x80');
      if (Utf8SequenceAt(probe) == 0) break;
      ++skip;
    }
    out.append(kReplacement);
    b += skip;
  }
  return out;
}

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
