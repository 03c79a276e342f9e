#include "core/encoding.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <optional>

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

TEST(Encoding, FilesInGb18030OrUtf8) {
  // set.ini as another editor saves it in UTF-8: these bytes are valid
  // GB18030 as well (they read as "[璁惧畾]…"), so UTF-8 must be tried first.
  const std::string utf8Ini = "[设定]\r\n庚干四化=阳武阴同\r\n天马设定=按生年起\r\n";
  ASSERT_TRUE(Gb18030ToUtf8(utf8Ini)) << "the reason UTF-8 goes first";
  struct Case {
    const char* what;
    std::string bytes;
    std::optional<TextEncoding> encoding;  // nullopt: decodes in neither
    std::string text;
  } cases[] = {
      {"GBK", Utf8ToGb18030(utf8Ini).value(), TextEncoding::Gb18030, utf8Ini},
      {"UTF-8", utf8Ini, TextEncoding::Utf8, utf8Ini},
      {"UTF-8 with its byte order mark", "\xEF\xBB\xBF" + utf8Ini, TextEncoding::Utf8, utf8Ini},
      {"byte order mark and ASCII", "\xEF\xBB\xBFk=v", TextEncoding::Utf8, "k=v"},
      {"ASCII alone", "k=v\r\n", TextEncoding::Gb18030, "k=v\r\n"},
      {"empty", "", TextEncoding::Gb18030, ""},
      {"GBK with a broken byte", Utf8ToGb18030("命例").value() + "\xFF", std::nullopt, ""},
      {"byte order mark before GBK", "\xEF\xBB\xBF" + Utf8ToGb18030("命例").value(), std::nullopt, ""},
      // GBK that is well-formed UTF-8 by chance, as two-byte sequences: 尾 is
      // CE B2, which UTF-8 reads as β.
      {"GBK [尾]", "[\xCE\xB2]", TextEncoding::Gb18030, "[尾]"},
      {"neither", "\xC3\xA9\x80\x80", std::nullopt, ""},
  };
  for (const Case& c : cases) {
    const auto d = DecodeGb18030OrUtf8(c.bytes);
    ASSERT_EQ(d.has_value(), c.encoding.has_value()) << c.what;
    if (!d) continue;
    EXPECT_EQ(d->encoding, *c.encoding) << c.what;
    EXPECT_EQ(d->text, c.text) << c.what;
  }
}

// How a line is stored so that it reads back as it is: GB18030, except text
// whose GB18030 is well-formed UTF-8 of other characters. 按生 is GBK B0 B4
// C9 FA; in UTF-8 it is E6 8C 89 E7 94 9F, which GBK reads as 鎸夌敓, so 鎸夌敓
// in GB18030 would come back as 按生 and keeps its UTF-8 (E9 8E B8 E5 A4 8C
// E6 95 93).
TEST(Encoding, StoredLinesReadBackAsTheyAre) {
  const std::string mojibake = "\xE9\x8E\xB8\xE5\xA4\x8C\xE6\x95\x93";
  ASSERT_EQ(mojibake, "鎸夌敓");
  ASSERT_EQ(Utf8ToGb18030(mojibake), "\xE6\x8C\x89\xE7\x94\x9F");
  struct Case {
    std::string text;
    std::string stored;
  } cases[] = {
      {"按生", "\xB0\xB4\xC9\xFA"},
      {"k=v", "k=v"},
      {"", ""},
      {mojibake, mojibake},
      {"; " + mojibake, "; " + mojibake},
      {"[尾]", "[\xCE\xB2]"},  // well-formed UTF-8 (β) in GBK, but two-byte: read as GB18030
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StoredLineBytes(c.text), c.stored) << c.text;
    EXPECT_EQ(DecodeGb18030OrUtf8(c.stored).value().text, c.text) << c.text;
  }
  EXPECT_FALSE(StoredLineBytes("\xFF"));
  EXPECT_EQ(StoredTextBytes("按生\r\n" + mojibake + "\n\r\nk=v"),
            "\xB0\xB4\xC9\xFA\r\n" + mojibake + "\n\r\nk=v");
  EXPECT_EQ(StoredTextBytes("命例\r\n"), Utf8ToGb18030("命例\r\n"));
}

TEST(Encoding, LossyDecodingMarksEachBadSequence) {
  const std::string fffd = "\xEF\xBF\xBD";
  EXPECT_EQ(Gb18030ToUtf8Lossy(Utf8ToGb18030("甲").value() + "\xFF" + Utf8ToGb18030("乙").value()), "甲" + fffd + "乙");
  // A lead byte before a blank: the lead alone is bad, the blank stays.
  EXPECT_EQ(Gb18030ToUtf8Lossy("\x81 a"), fffd + " a");
  // A sequence cut short at the end, and 0x80 (no GB18030 byte at all).
  EXPECT_EQ(Gb18030ToUtf8Lossy("a\xD7"), "a" + fffd);
  EXPECT_EQ(Gb18030ToUtf8Lossy("\x80"), fffd);
  EXPECT_EQ(Gb18030ToUtf8Lossy(Utf8ToGb18030("紫微𠮷").value()), "紫微𠮷");  // valid text unchanged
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
