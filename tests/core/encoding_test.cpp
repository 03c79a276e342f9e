#include "core/encoding.h"

#include <gtest/gtest.h>
#include <iconv.h>

namespace ziwei::core {
namespace {

TEST(Encoding, KnownGbkBytesDecode) {
  // 紫微 in GBK: D7 CF CE A2.
  EXPECT_EQ(Gb18030ToUtf8("\xD7\xCF\xCE\xA2").value(), "紫微");
  EXPECT_EQ(Utf8ToGb18030("紫微斗数").value(), "\xD7\xCF\xCE\xA2\xB6\xB7\xCA\xFD");
  EXPECT_EQ(Gb18030ToUtf8("").value(), "");
}

// 𠮷 (U+20BB7) has no GBK code; GB18030 gives it four bytes, so a case name
// with it survives a save and a read.
TEST(Encoding, NameOutsideGbkRoundTrips) {
  const std::string name = "𠮷野";
  iconv_t gbk = iconv_open("GBK", "UTF-8");
  ASSERT_NE(gbk, reinterpret_cast<iconv_t>(-1));
  char in[] = "𠮷";
  char out[16];
  char* ip = in;
  char* op = out;
  std::size_t il = sizeof in - 1, ol = sizeof out;
  EXPECT_EQ(iconv(gbk, &ip, &il, &op, &ol), static_cast<std::size_t>(-1)) << "GBK should not encode 𠮷";
  iconv_close(gbk);

  auto bytes = Utf8ToGb18030(name);
  ASSERT_TRUE(bytes);
  EXPECT_EQ(bytes->size(), 4u + 2u);
  EXPECT_EQ(Gb18030ToUtf8(*bytes).value(), name);
}

TEST(Encoding, StrictDecodingRefusesBrokenBytes) {
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"lead byte followed by a blank", std::string("\x81\x20", 2)},
      {"lead byte cut short at the end", std::string("\xD7\xCF\xCE", 3)},
      {"0xFF is no lead byte", std::string("a\xFF", 2)},
  };
  for (const auto& c : cases) EXPECT_FALSE(Gb18030ToUtf8(c.bytes)) << c.what;
  EXPECT_FALSE(Utf8ToGb18030(std::string("\xE7\xB4", 2))) << "cut UTF-8 sequence";
}

TEST(Encoding, LineEnds) {
  EXPECT_EQ(ToLf("a\r\nb\rc\nd"), "a\nb\nc\nd");
  EXPECT_EQ(ToCrLf("a\nb\r\nc\rd"), "a\r\nb\r\nc\r\nd");
  EXPECT_EQ(ToCrLf(ToLf("x\r\n\r\ny\r\n")), "x\r\n\r\ny\r\n");
}

TEST(Encoding, CutCountsGb18030Bytes) {
  EXPECT_EQ(CutToGb18030Bytes("紫微斗数", 5), "紫微");  // 2 bytes each, no half character
  EXPECT_EQ(CutToGb18030Bytes("ab紫", 3), "ab");
  EXPECT_EQ(CutToGb18030Bytes("ab紫", 4), "ab紫");
}

}  // namespace
}  // namespace ziwei::core
