#include <gtest/gtest.h>

#include "engine/chart_json.h"
#include "engine/completion.h"
#include "engine/luck.h"
#include "tests/engine/chart_test_util.h"

namespace ziwei {
namespace {

ChartState CastEntry(const EntryInput& in, EngineSettings settings = {}) {
  ChartState st;
  LoadSiHuaTable(st, settings.gengSiHua);
  CastFromEntry(st, in);
  CompleteChart(st, settings);
  return st;
}

EntryInput JiaZi() {
  EntryInput in;
  in.birth = BirthData{testing::Pair("甲子"), 1, 1, 1, false};
  return in;
}

TEST(ChartJson, TopLevelFields) {
  const EntryInput in = JiaZi();
  const std::string j = CastJson(in, CastEntry(in));
  EXPECT_EQ(j.rfind(R"({"input":{"year":"甲子","month":1,"day":1,"hour":"子","sex":"男","leap":false},)", 0), 0u);
  for (const char* field : {R"("birthText":"甲子年正月初一日子时")", R"("yinYangSex":"阳男")", R"("lifePalace":"寅")",
                            R"("bodyPalace":"寅")", R"("bureau":"火六局")", R"("ziWeiPalace":"酉")",
                            R"("minorLimitStart":"戌")", R"("lifeStarText":"天机太阴在寅")", R"("lifeMaster":"禄存")",
                            R"("bodyMaster":"火星")", R"("siHua":{"禄":"廉贞","权":"破军","科":"武曲","忌":"太阳"})"})
    EXPECT_NE(j.find(field), std::string::npos) << field;
  EXPECT_EQ(j.find('\n'), std::string::npos);
  EXPECT_EQ(j.back(), '}');
}

TEST(ChartJson, PalacesZiFirstWithNatalFields) {
  const EntryInput in = JiaZi();
  const std::string j = CastJson(in, CastEntry(in));
  const std::size_t palaces = j.find(R"("palaces":[{"branch":"子","stem":"丙","name":"夫妻","decade":"106-115",)");
  ASSERT_NE(palaces, std::string::npos);
  // The life palace 寅: no major star, 长生 without padding, brightness of 火星 only.
  EXPECT_NE(j.find(R"({"branch":"寅","stem":"丙","name":"命宫","decade":"006-015","majorStars":[],)"
                   R"("minorStars":["禄存","火星","封诰","阴煞","孤辰","天才","天寿"],"changSheng":"长生",)"
                   R"("boShi":"博士","jiangQian":"岁驿","suiQian":"丧门","brightness":{"火星":"庙"}})"),
            std::string::npos);
  // 未: the phase 衰 is written without its padding blank.
  EXPECT_NE(j.find(R"("changSheng":"衰")"), std::string::npos);
  EXPECT_EQ(j.find(R"("changSheng":" )"), std::string::npos);
  // Twelve palaces, in branch order.
  std::size_t at = palaces, count = 0;
  for (const char* b : {"子", "丑", "寅", "卯", "辰", "巳", "午", "未", "申", "酉", "戌", "亥"}) {
    at = j.find(std::string(R"({"branch":")") + b + "\"", at);
    ASSERT_NE(at, std::string::npos) << b;
    ++count;
  }
  EXPECT_EQ(count, 12u);
}

TEST(ChartJson, InputEchoAndSettings) {
  EntryInput in = JiaZi();
  in.name = "张\"三";
  in.birth = BirthData{testing::Pair("庚午"), 4, 20, 7, true};
  in.sex = Sex::Female;
  EngineSettings settings;
  settings.gengSiHua = GengSiHua::YangWuTongYin;
  const std::string j = CastJson(in, CastEntry(in, settings));
  EXPECT_NE(j.find(R"("input":{"year":"庚午","month":4,"day":20,"hour":"午","sex":"女","leap":true,"name":"张\"三"})"),
            std::string::npos);
  EXPECT_NE(j.find(R"("birthText":"庚午年闰四月廿十日午时")"), std::string::npos);
  EXPECT_NE(j.find(R"("placingMonth":5)"), std::string::npos);
  EXPECT_NE(j.find(R"("siHua":{"禄":"太阳","权":"武曲","科":"天同","忌":"太阴"})"), std::string::npos);
}

TEST(ChartJson, ExtrasAppendFields) {
  const EntryInput in = JiaZi();
  ChartJsonExtras extras;
  extras.chart = [](JsonWriter& w, const ChartState&) { w.Field("overlay", "大运"); };
  extras.palace = [](JsonWriter& w, const ChartState&, Palace p) { w.Field("index", p); };
  const std::string j = CastJson(in, CastEntry(in), extras);
  EXPECT_NE(j.find(R"("brightness":{"天梁":"庙"},"index":1})"), std::string::npos);
  EXPECT_NE(j.find(R"("placingMonth":1,"overlay":"大运"})"), std::string::npos);
}

TEST(JsonWriter, EscapesAndCommas) {
  JsonWriter w;
  w.BeginObject();
  w.Field("a", "x\\y\n\x01");
  w.Key("b");
  w.BeginArray();
  w.Int(-3);
  w.Bool(false);
  w.Null();
  w.BeginObject();
  w.EndObject();
  w.EndArray();
  w.EndObject();
  EXPECT_EQ(w.str(), R"({"a":"x\\y\n\u0001","b":[-3,false,null,{}]})");
}

// Texts are escaped as they are appended: Chinese and other UTF-8 pass as they
// stand, quotes, backslashes and control characters are escaped wherever they
// fall, and bytes that are not UTF-8 become U+FFFD, also next to escapes.
TEST(JsonWriter, EscapesInPlaceAroundChineseAndBadBytes) {
  const struct {
    std::string text;
    std::string json;
  } cases[] = {
      {"", R"("")"},
      {"紫微", R"("紫微")"},
      {"张\"三\"", R"("张\"三\"")"},
      {"\t天府\r\n", R"("\t天府\r\n")"},
      {"a\\b\x1f𠮷", R"("a\\b\u001f𠮷")"},
      {"名\xff\"", "\"名\xEF\xBF\xBD\\\"\""},
      {"\xe7\xb4\n", "\"\xEF\xBF\xBD\\n\""},  // a character cut short before a line break
  };
  for (const auto& c : cases) {
    JsonWriter w;
    w.BeginArray();
    w.String(c.text);
    w.String(c.text);
    w.EndArray();
    EXPECT_EQ(w.str(), "[" + c.json + "," + c.json + "]") << c.text;
  }
}

TEST(ChartListing, TwelvePalacesReadable) {
  const EntryInput in = JiaZi();
  const std::string t = ChartListing(CastEntry(in));
  EXPECT_NE(t.find("甲子年正月初一日子时  阳男  火六局"), std::string::npos);
  EXPECT_NE(t.find("寅 丙寅 命宫(身)  006-015  主星: —"), std::string::npos);
  EXPECT_NE(t.find("酉 癸酉 疾厄  076-085  主星: 紫微(旺) 贪狼(利)"), std::string::npos);
  EXPECT_NE(t.find("四化 廉贞化禄 破军化权 武曲化科 太阳化忌"), std::string::npos);
}

}  // namespace
}  // namespace ziwei
