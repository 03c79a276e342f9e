// UTF-8 text helpers for the engine's edges.
//
// Inside the engine every value is typed (stems, branches, stars as small
// enums); text appears only where names are shown or stored. All text is
// UTF-8 in std::string, and every length, position and width counts Unicode
// code points ("characters"), never bytes, so a fixed-width field of 10
// characters holds ten Chinese characters.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace ziwei::text {

// Number of code points in s. Malformed bytes count one each.
std::size_t Length(std::string_view s);

// The code points of s, each as its own UTF-8 string.
std::vector<std::string> Chars(std::string_view s);

// Characters [start, start + count) of s, 0-based, clipped to the text.
std::string Mid(std::string_view s, std::size_t start, std::size_t count = std::string_view::npos);

// Character i (0-based) of s, or "" past the end.
std::string CharAt(std::string_view s, std::size_t i);

// 0-based character position of needle in s, or npos.
std::size_t Find(std::string_view s, std::string_view needle, std::size_t fromChar = 0);

// Fixed-width field: fill with blanks on the right, or cut, to exactly width characters.
std::string PadRight(std::string_view s, std::size_t width);

// Without trailing / leading / both-side blanks (ASCII space only, as fixed fields use).
std::string TrimRight(std::string_view s);
std::string TrimLeft(std::string_view s);
std::string Trim(std::string_view s);

// Whether `s` is well-formed UTF-8: no stray or missing continuation bytes,
// no overlong forms, no surrogates (U+D800..U+DFFF), nothing above U+10FFFF.
bool IsValidUtf8(std::string_view s);

// Decode / encode a single code point.
std::u32string ToU32(std::string_view s);
std::string FromU32(std::u32string_view s);

}  // namespace ziwei::text
