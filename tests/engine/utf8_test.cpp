// The replacement of ill-formed UTF-8 (Unicode 15.0 section 3.9), and the
// JSON writer that relies on it.
#include <gtest/gtest.h>

#include "engine/json_writer.h"
#include "engine/text.h"

namespace ziwei {
namespace {

TEST(Utf8, IllFormedPartsBecomeOneReplacementEach) {
  // The examples of Unicode 15.0 section 3.9 (U+FFFD substitution of maximal
  // subparts). Table 3-8: 61 F1 80 80 E1 80 C2 62 80 63 80 BF 64.
  const std::string fffd = "\xEF\xBF\xBD";
  EXPECT_EQ(text::ValidUtf8("\x61\xF1\x80\x80\xE1\x80\xC2\x62\x80\x63\x80\xBF\x64"),
            "a" + fffd + fffd + fffd + "b" + fffd + "c" + fffd + fffd + "d");
  // Tables 3-9 and 3-10: every byte of an overlong form or a surrogate is a
  // part of its own.
  EXPECT_EQ(text::ValidUtf8("\xC0\xAF\xE0\x80\xBF\xF0\x81\x82\x41"), fffd + fffd + fffd + fffd + fffd + fffd + fffd + fffd + "A");
  EXPECT_EQ(text::ValidUtf8("\xED\xA0\x80\xED\xBF\xBF\xED\xAF\x41"), fffd + fffd + fffd + fffd + fffd + fffd + fffd + fffd + "A");
  // Table 3-11: truncated sequences, one replacement each.
  EXPECT_EQ(text::ValidUtf8("\xE1\x80\xE2\xF0\x91\x92\xF1\xBF\x41"), fffd + fffd + fffd + fffd + "A");
  EXPECT_EQ(text::ValidUtf8("甲\xBC\xD7乙"), "甲" + fffd + fffd + "乙");
  EXPECT_EQ(text::ValidUtf8("紫微"), "紫微");
}

TEST(JsonWriter, NeverWritesIllFormedUtf8) {
  JsonWriter w;
  w.BeginObject();
  w.Field("name", "\xBC\xD7");  // 甲 in GBK
  w.Field("\xFF", "ok");
  w.EndObject();
  EXPECT_TRUE(text::IsValidUtf8(w.str()));
  EXPECT_EQ(w.str(), "{\"name\":\"\xEF\xBF\xBD\xEF\xBF\xBD\",\"\xEF\xBF\xBD\":\"ok\"}");
}

}  // namespace
}  // namespace ziwei
