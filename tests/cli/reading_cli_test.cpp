// ziwei-cli's reading aids across layers: cast --flying with an overlay lists
// the layer's flying, --select flies one palace in the layer shown, --chains
// follows its 禄忌 chains, --inward-self and --lai-yin; and the timeline
// command. kJiaZi is 甲子年正月初一子时 男, worked out by hand in
// tests/engine/reading_layers_test.cpp (命宫 寅, 第3大运 辰, 38岁 辛丑 with
// 流年命宫 丑 and 流年宫干 丑 辛).
#include <gtest/gtest.h>

#include "tests/cli/cli_runner.h"

namespace ziwei {
namespace {

using testing::kJiaZi;
using testing::RunCli;
using testing::With;

std::vector<std::string> Timeline(std::vector<std::string> more) {
  std::vector<std::string> args = kJiaZi;
  args[0] = "timeline";
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

TEST(ReadingCli, CastFlyingListsTheShownLayerToo) {
  const auto text = RunCli(With(kJiaZi, {"--age", "38", "--flying"}));
  ASSERT_EQ(text.status, 0) << text.err;
  EXPECT_NE(text.out.find("宫干四化：\n"), std::string::npos);
  EXPECT_NE(text.out.find("流年宫干四化：\n"), std::string::npos) << text.out;
  EXPECT_NE(text.out.find("丑 流年命宫 辛干： 禄 巨门→戌 权 太阳→午 科 文曲→辰 忌 文昌→戌\n"), std::string::npos) << text.out;
  const auto json = RunCli(With(kJiaZi, {"--decade", "3", "--flying", "--format", "json"}));
  ASSERT_EQ(json.status, 0) << json.err;
  EXPECT_NE(json.out.find(R"("layerFlying":{"layer":"decade","life":"辰","flying":[)"), std::string::npos) << json.out;
  EXPECT_NE(json.out.find(R"({"palace":"申","name":"大限官禄","stem":"壬","transformations":[{"kind":"禄","star":"天梁","to":"子",)"),
            std::string::npos);
  // Without an overlay nothing is added to --flying.
  EXPECT_EQ(RunCli(With(kJiaZi, {"--flying", "--format", "json"})).out.find("layerFlying"), std::string::npos);
}

TEST(ReadingCli, SelectWithAnOverlayAndItsChains) {
  const auto text = RunCli(With(kJiaZi, {"--decade", "3", "--select", "官禄", "--chains"}));
  ASSERT_EQ(text.status, 0) << text.err;
  // 官禄 names the natal palace 午 (庚); in the decade it is 大限福德.
  EXPECT_NE(text.out.find("选宫：午 大限福德 庚干： 太阳自化禄 权 武曲→巳 科 天府→未 忌 天同→辰\n"), std::string::npos)
      << text.out;
  // 庚 忌 天同 in 辰 (大限命宫), 辰 戊 忌 天机 申, 申 壬 忌 武曲 巳, 巳 己 忌 文曲 辰: repeats.
  EXPECT_NE(text.out.find("忌追忌：福德(庚)忌→天同@命宫 → 命宫(戊)忌→天机@官禄 → 官禄(壬)忌→武曲@父母 → "
                          "父母(己)忌→文曲@命宫（重复：命宫）\n"),
            std::string::npos)
      << text.out;
  const auto json = RunCli(With(kJiaZi, {"--age", "38", "--select", "丑", "--chains", "--format", "json"}));
  ASSERT_EQ(json.status, 0) << json.err;
  EXPECT_NE(json.out.find(R"("selected":{"layer":"year","palace":"丑","name":"流年命宫","stem":"辛",)"), std::string::npos)
      << json.out;
  EXPECT_NE(json.out.find(R"("chains":{"layer":"year","palace":"丑","ji":{"steps":[{"from":"丑","stem":"辛","kind":"忌","star":"文昌","to":"戌"})"),
            std::string::npos)
      << json.out;
  for (const auto& [args, message] :
       {std::pair{std::vector<std::string>{"--chains"}, "--chains 须与 --select"},
        std::pair{std::vector<std::string>{"--select", "天宫"}, "宫“天宫”无效"}}) {
    std::vector<std::string> all = kJiaZi;
    all.insert(all.end(), args.begin(), args.end());
    const auto r = RunCli(all);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find(message), std::string::npos) << r.err;
  }
}

TEST(ReadingCli, InwardSelfAndLaiYin) {
  const auto text = RunCli(With(kJiaZi, {"--inward-self", "--lai-yin"}));
  ASSERT_EQ(text.status, 0) << text.err;
  EXPECT_NE(text.out.find("向心自化：寅丙→申天机化权 辰戊→戌右弼化科\n"), std::string::npos) << text.out;
  EXPECT_NE(text.out.find("来因宫：戌（财帛）\n"), std::string::npos);
  const auto json = RunCli(With(kJiaZi, {"--inward-self", "--lai-yin", "--format", "json"}));
  EXPECT_NE(json.out.find(R"("inwardSelf":[{"palace":"申","from":"寅","stem":"丙","kind":"权","star":"天机"},)"),
            std::string::npos)
      << json.out;
  EXPECT_NE(json.out.find(R"("laiYin":"戌")"), std::string::npos);
  // Off by default: the default output has neither.
  const auto plain = RunCli(kJiaZi);
  EXPECT_EQ(plain.out.find("向心"), std::string::npos);
  EXPECT_EQ(plain.out.find("来因"), std::string::npos);
}

TEST(ReadingCli, TimelineAsTextJsonAndCsv) {
  const auto text = RunCli(Timeline({"--birth-year", "1984"}));
  ASSERT_EQ(text.status, 0) << text.err;
  EXPECT_EQ(text.out.substr(0, text.out.find('\n')),
            "第1大运 6～15岁 1989～1998 寅 命宫 丙干 禄天同@辰 权天机@申 科文昌@戌 忌廉贞@丑");
  EXPECT_NE(text.out.find("\n  6岁 1989 己巳 流年巳 禄武曲@巳 权贪狼@酉 科天梁@子 忌文曲@辰\n"), std::string::npos);
  const auto json = RunCli(Timeline({"--birth-year", "1984", "--format", "json"}));
  ASSERT_EQ(json.status, 0) << json.err;
  EXPECT_EQ(json.out.rfind(R"({"timeline":[{"number":1,"ages":[6,15],"years":[1989,1998],"palace":"寅","name":"命宫","stem":"丙",)", 0),
            0u)
      << json.out.substr(0, 200);
  const auto csv = RunCli(Timeline({"--format", "csv"}));
  ASSERT_EQ(csv.status, 0) << csv.err;
  EXPECT_NE(csv.out.find("\n大运,1,6,15,,,丙寅,寅,命宫,天同@辰,天机@申,文昌@戌,廉贞@丑\n"), std::string::npos) << csv.out;
  const auto bad = RunCli(Timeline({"--format", "xml"}));
  EXPECT_EQ(bad.status, 2);
}

}  // namespace
}  // namespace ziwei
