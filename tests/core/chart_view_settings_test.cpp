#include "core/chart_view_settings.h"

#include <gtest/gtest.h>

#include "core/encoding.h"
#include "tests/core/temp_folder.h"

namespace ziwei::core {
namespace {

using ziwei::testing::ReadBytes;
using ziwei::testing::TempFolder;
using ziwei::testing::WriteBytes;

TEST(ChartViewSettings, AllOffUntilAKeySays显示) {
  TempFolder dir;
  EXPECT_EQ(ReadChartViewSettings(dir / "set.ini"), ChartViewSettings{});
  WriteBytes(dir / "set.ini", Utf8ToGb18030("[设定]\r\n飞化箭头=显示\r\n离心自化=是\r\n小限岁数= 显示\r\n运流马鸾=显示\r\n").value());
  const ChartViewSettings s = ReadChartViewSettings(dir / "set.ini");
  EXPECT_TRUE(s.flyingArrows);
  EXPECT_FALSE(s.selfTransformations);  // only 显示 turns a key on
  EXPECT_FALSE(s.westernDates);
  EXPECT_TRUE(s.minorLimitAges);  // the reader ignores blanks around a value
  EXPECT_TRUE(s.periodMaLuanXi);
}

TEST(ChartViewSettings, WritesTheSevenKeysAndOneToggle) {
  TempFolder dir;
  ASSERT_TRUE(WriteChartViewSettings(ChartViewSettings{.westernDates = true}, dir / "set.ini"));
  EXPECT_EQ(ReadBytes(dir / "set.ini"),
            Utf8ToGb18030("[设定]\r\n飞化箭头=不显示\r\n离心自化=不显示\r\n公历日期=显示\r\n小限岁数=不显示\r\n运流马鸾=不显示\r\n向心自化=不显示\r\n来因宫=不显示\r\n").value());
  ASSERT_TRUE(WriteChartViewSetting(kKeyFlyingArrows, true, dir / "set.ini"));
  const ChartViewSettings s = ReadChartViewSettings(dir / "set.ini");
  EXPECT_TRUE(s.flyingArrows && s.westernDates);
  EXPECT_FALSE(s.selfTransformations || s.minorLimitAges || s.periodMaLuanXi);
}

}  // namespace
}  // namespace ziwei::core
