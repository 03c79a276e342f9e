// Texts without heap allocation for the case record and the chart tables.
//
// InlineText<Bytes>: a UTF-8 text of variable length held in the object
// itself (a palace's concatenated star names, at most Bytes bytes).
// FixedText<Width>: a fixed-width field of exactly Width characters, filled
// with blanks on the right and cut to width, as the case record stores it.
//
// Both convert to std::string_view; the view stays valid while the object
// lives and is not changed.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace ziwei {

namespace detail {

// Byte length of the UTF-8 sequence that starts with c (1 for a stray byte).
constexpr std::size_t Utf8SeqLen(unsigned char c) {
  if (c < 0x80) return 1;
  if ((c >> 5) == 0x6) return 2;
  if ((c >> 4) == 0xE) return 3;
  if ((c >> 3) == 0x1E) return 4;
  return 1;
}

// Byte length of the first `chars` characters of s (all of s when shorter),
// and in *taken the number of characters that length holds.
inline std::size_t Utf8Prefix(std::string_view s, std::size_t chars, std::size_t* taken) {
  std::size_t b = 0, n = 0;
  while (n < chars && b < s.size()) {
    std::size_t len = Utf8SeqLen(static_cast<unsigned char>(s[b]));
    if (b + len > s.size()) len = s.size() - b;
    b += len;
    ++n;
  }
  *taken = n;
  return b;
}

}  // namespace detail

template <std::size_t Bytes>
class InlineText {
 public:
  static constexpr std::size_t kCapacity = Bytes;

  constexpr InlineText() = default;
  InlineText(std::string_view s) { Assign(s); }  // NOLINT: implicit on purpose

  InlineText& operator=(std::string_view s) {
    Assign(s);
    return *this;
  }

  void Clear() { size_ = 0; }
  // Appends s; text that does not fit is dropped at a character boundary.
  void Append(std::string_view s) {
    std::size_t n = s.size();
    if (size_ + n > Bytes) {
      std::size_t taken = 0;
      n = 0;
      for (std::size_t b = 0; b < s.size();) {
        const std::size_t len = detail::Utf8SeqLen(static_cast<unsigned char>(s[b]));
        if (size_ + b + len > Bytes) break;
        b += len;
        n = b;
        ++taken;
      }
    }
    // An empty view may carry a null pointer, which memcpy must never get.
    if (n > 0) std::memcpy(bytes_.data() + size_, s.data(), n);
    size_ += static_cast<std::uint16_t>(n);
  }
  void Assign(std::string_view s) {
    size_ = 0;
    Append(s);
  }

  std::string_view view() const { return {bytes_.data(), size_}; }
  std::string str() const { return std::string(view()); }
  operator std::string_view() const { return view(); }  // NOLINT
  bool empty() const { return size_ == 0; }
  std::size_t ByteSize() const { return size_; }

  friend bool operator==(const InlineText& a, const InlineText& b) { return a.view() == b.view(); }
  friend bool operator==(const InlineText& a, std::string_view b) { return a.view() == b; }

 private:
  std::array<char, Bytes> bytes_{};
  std::uint16_t size_ = 0;
};

template <std::size_t Width>
class FixedText {
 public:
  static constexpr std::size_t kWidth = Width;

  FixedText() { Assign({}); }
  FixedText(std::string_view s) { Assign(s); }  // NOLINT: implicit on purpose

  FixedText& operator=(std::string_view s) {
    Assign(s);
    return *this;
  }

  // Left-aligned: cut to Width characters, then blanks up to Width.
  void Assign(std::string_view s) {
    std::size_t chars = 0;
    const std::size_t b = detail::Utf8Prefix(s, Width, &chars);
    if (b > 0) std::memcpy(bytes_.data(), s.data(), b);  // never from the null pointer of an empty view
    std::memset(bytes_.data() + b, ' ', Width - chars);
    size_ = static_cast<std::uint16_t>(b + (Width - chars));
  }

  // As Assign, for bytes known to hold `chars` whole characters (chars <= Width):
  // no scan of the text. Used where texts are composed from known names.
  void AssignComposed(std::string_view bytes, std::size_t chars) {
    if (!bytes.empty()) std::memcpy(bytes_.data(), bytes.data(), bytes.size());
    std::memset(bytes_.data() + bytes.size(), ' ', Width - chars);
    size_ = static_cast<std::uint16_t>(bytes.size() + (Width - chars));
  }

  // The whole field, blanks included (always Width characters).
  std::string_view view() const { return {bytes_.data(), size_}; }
  // The field without its trailing blanks.
  std::string_view Trimmed() const {
    std::size_t e = size_;
    while (e > 0 && bytes_[e - 1] == ' ') --e;
    return {bytes_.data(), e};
  }
  std::string str() const { return std::string(view()); }
  operator std::string_view() const { return view(); }  // NOLINT

  friend bool operator==(const FixedText& a, const FixedText& b) { return a.view() == b.view(); }
  friend bool operator==(const FixedText& a, std::string_view b) { return a.view() == b; }

 private:
  std::array<char, Width * 4> bytes_{};
  std::uint16_t size_ = 0;
};

}  // namespace ziwei
