#include <gtest/gtest.h>

#include "engine/fixed_text.h"
#include "engine/stars.h"
#include "engine/text.h"

namespace ziwei {
namespace {

TEST(FixedText, PadsAndCutsByCharacters) {
  struct Case {
    const char* in;
    const char* want;
  } cases[] = {
      {"", "          "},
      {"张三", "张三        "},
      {"无名氏", "无名氏       "},
      {"一二三四五六七八九十", "一二三四五六七八九十"},
      {"一二三四五六七八九十十一", "一二三四五六七八九十"},
      {"ab张", "ab张       "},
  };
  for (const auto& c : cases) {
    const FixedText<10> f(c.in);
    EXPECT_EQ(f.view(), c.want) << c.in;
    EXPECT_EQ(text::Length(f.view()), 10u);
  }
  FixedText<6> life("紫微在子");
  EXPECT_EQ(life.view(), "紫微在子  ");
  EXPECT_EQ(life.Trimmed(), "紫微在子");
  life = "天机太阴在寅多";
  EXPECT_EQ(life.view(), "天机太阴在寅");
}

TEST(InlineText, AppendsAndNeverCutsACharacter) {
  InlineText<8> t;
  t.Append("紫微");   // 6 bytes
  t.Append("天府");   // does not fit: nothing of it is kept
  EXPECT_EQ(t.view(), "紫微");
  t.Append("ab");
  EXPECT_EQ(t.view(), "紫微ab");
  t = "x";
  EXPECT_EQ(t.view(), "x");
}

// Empty texts arrive as views without storage (a null data pointer): the
// sanitizer build checks that no byte copy is made from them.
TEST(FixedText, EmptyViewsWithoutStorage) {
  const std::string_view none;
  ASSERT_EQ(none.data(), nullptr);
  FixedText<4> f;
  EXPECT_EQ(f.view(), "    ");
  f = none;
  EXPECT_EQ(f.view(), "    ");
  f.AssignComposed(none, 0);
  EXPECT_EQ(f.view(), "    ");
  InlineText<4> t(none);
  t.Append(none);
  EXPECT_TRUE(t.empty());
}

TEST(Stars, NamesAndGroups) {
  EXPECT_EQ(kStarNames.size(), 63u);
  for (std::size_t i = 0; i < kStarCount; ++i) {
    EXPECT_EQ(text::Length(kStarNames[i]), 2u);
    EXPECT_EQ(ParseStar(kStarNames[i]), static_cast<Star>(i));
  }
  EXPECT_TRUE(IsLuckyStar(Star::LuCun));
  EXPECT_TRUE(IsMaleficStar(Star::DiJie));
  EXPECT_FALSE(IsMaleficStar(Star::TianMa));
  int simple = 0;
  for (std::size_t i = 0; i < kStarCount; ++i) simple += InSimpleView(static_cast<Star>(i));
  EXPECT_EQ(simple, 32);
  EXPECT_FALSE(ParseStar("天").has_value());
}

}  // namespace
}  // namespace ziwei
