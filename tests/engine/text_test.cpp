// UTF-8 well-formedness, the check every text from outside passes before it
// reaches a JSON writer or a chart.
#include <gtest/gtest.h>

#include <string>

#include "engine/text.h"

namespace {

TEST(IsValidUtf8, AcceptsWellFormedAndRefusesEveryMalformedShape) {
  const struct {
    std::string bytes;
    bool valid;
    const char* what;
  } cases[] = {
      {"", true, "empty"},
      {"abc", true, "ASCII"},
      {"甲子", true, "three-byte characters"},
      {"\xF0\xA0\xAE\xB7", true, "four-byte character (U+20BB7)"},
      {"\xEF\xBB\xBF", true, "byte-order mark"},
      {"\xBC\xD7", false, "GBK bytes of 甲"},
      {"\x80", false, "stray continuation byte"},
      {"\xE7\x94", false, "cut short at the end"},
      {"\xE7\x94" "a", false, "continuation missing in the middle"},
      {"\xC0\xAF", false, "overlong slash"},
      {"\xE0\x80\xAF", false, "overlong three-byte form"},
      {"\xED\xA0\x80", false, "surrogate U+D800"},
      {"\xF4\x90\x80\x80", false, "above U+10FFFF"},
      {"\xF8\x88\x80\x80\x80", false, "five-byte form"},
      {"\xFF", false, "byte FF"},
  };
  for (const auto& c : cases) EXPECT_EQ(ziwei::text::IsValidUtf8(c.bytes), c.valid) << c.what;
}

}  // namespace
