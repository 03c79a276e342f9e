#include "core/script.h"
#include "core/settings.h"
#include "engine/stars.h"
#include "engine/vocabulary.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace ziwei::core {
namespace {

struct Case {
  const char* simplified;
  const char* taiwan;
  const char* hongKong;
  const char* shows;
};

// The art's own terms as Traditional-script books of Taiwan and Hong Kong
// write them. The regional forms differ only where the regions do (裡/裏,
// Taiwan's vocabulary 設定/預設/字型).
const Case kCases[] = {
    // Stars and palaces converted whole.
    {"天同", "天同", "天同", "a name with nothing to convert stays"},
    {"太阴", "太陰", "太陰", "太阴"},
    {"巨门", "巨門", "巨門", "巨门"},
    {"贪狼", "貪狼", "貪狼", "贪狼"},
    {"禄存", "祿存", "祿存", "禄存 with 祿, not 錄"},
    {"天钺", "天鉞", "天鉞", "天钺"},
    {"陀罗", "陀羅", "陀羅", "陀罗"},
    {"廉贞", "廉貞", "廉貞", "廉贞"},
    {"破军", "破軍", "破軍", "破军"},
    {"台辅", "台輔", "台輔", "台辅 keeps 台, as the art writes it (OpenCC: 臺輔)"},
    {"三台八座", "三台八座", "三台八座", "三台 keeps 台 (OpenCC: 三臺)"},
    {"华盖", "華蓋", "華蓋", "华盖"},
    {"咸池", "咸池", "咸池", "咸池 is not 鹹"},
    {"蜚廉", "蜚廉", "蜚廉", "蜚廉"},
    {"吊客", "弔客", "弔客", "吊客 of the 岁前 cycle"},
    {"迁移 奴仆 官禄", "遷移 奴僕 官祿", "遷移 奴僕 官祿", "palace names"},
    {"紫微斗数", "紫微斗數", "紫微斗數", "斗数 keeps 斗"},
    // Months and the calendar.
    {"冬月", "冬月", "冬月", "冬月"},
    {"腊月", "臘月", "臘月", "腊月 is 臘, not 蠟"},
    {"闰正月初一", "閏正月初一", "閏正月初一", "a leap month's day"},
    {"农历", "農曆", "農曆", "历 of the calendar is 曆"},
    {"经历", "經歷", "經歷", "历 of experience is 歷"},
    // 斗 of the Dipper is never 鬥 (fight).
    {"斗君", "斗君", "斗君", "斗君 (OpenCC: 鬥君)"},
    {"流年斗君", "流年斗君", "流年斗君", "斗君 after another word"},
    {"七杀朝斗格", "七殺朝斗格", "七殺朝斗格", "朝斗 (OpenCC: 朝鬥)"},
    {"天府为南斗主星", "天府為南斗主星", "天府為南斗主星", "南斗 (OpenCC: 南鬥)"},
    {"紫斗排盘", "紫斗排盤", "紫斗排盤", "the main window's button"},
    {"奋斗", "奮鬥", "奮鬥", "斗 of struggle stays 鬥"},
    // 后 of 后天 is 後.
    {"后天", "後天", "後天", "后天 (after birth)"},
    {"先天命盘", "先天命盤", "先天命盤", "先天"},
    // 游: 遊 of travel and company, 游 of the lower course.
    {"旅游", "旅遊", "旅遊", "游 of travel is 遊"},
    {"交游广阔", "交遊廣闊", "交遊廣闊", "游 of company is 遊"},
    {"上进／下游", "上進／下游", "上進／下游", "下游 keeps 游"},
    // The branch 丑 is never 醜 (ugly).
    {"丑", "丑", "丑", "丑 alone, as a palace's branch label shows it"},
    {"紫微在丑未", "紫微在丑未", "紫微在丑未", "丑 before 未 (OpenCC: 醜)"},
    {"乙丑年腊月丑时", "乙丑年臘月丑時", "乙丑年臘月丑時", "丑 in pairs and hours"},
    {"丑闻", "醜聞", "醜聞", "丑 of ugliness still 醜 where a phrase says so"},
    // A stem's 干 is never 幹 or 乾.
    {"庚干四化", "庚干四化", "庚干四化", "the setting's name (OpenCC: 庚幹)"},
    {"大限宫干的四化", "大限宮干的四化", "大限宮干的四化", "宫干 (OpenCC: 宮乾)"},
    {"丁为阴干", "丁為陰干", "丁為陰干", "阴干 (OpenCC: 陰乾, dried in shade)"},
    {"干", "干", "干", "干 alone"},
    {"才干", "才幹", "才幹", "干 of ability stays 幹"},
    // 冲 of a clash is 沖; of force 衝.
    {"化忌冲命", "化忌沖命", "化忌沖命", "a clash (OpenCC: 衝)"},
    {"魁钺凶冲格", "魁鉞凶沖格", "魁鉞凶沖格", "a pattern's name"},
    {"性急冲动", "性急衝動", "性急衝動", "冲动 stays 衝"},
    // 凶 of ill omen is not 兇 (violent).
    {"凶格", "凶格", "凶格", "凶格 (OpenCC: 兇格)"},
    {"凶手", "兇手", "兇手", "凶手 stays 兇"},
    // Phrases of the reference texts.
    {"此系的课题", "此系的課題", "此系的課題", "系 of a star system (OpenCC: 係)"},
    {"的关系", "的關係", "的關係", "系 of a relation is 係"},
    {"资金周转", "資金周轉", "資金周轉", "周转 (OpenCC: 週轉)"},
    {"又合府相朝垣", "又合府相朝垣", "又合府相朝垣", "合府相 (OpenCC: 閤府)"},
    {"古诀云", "古訣云", "古訣云", "云 says (OpenCC: 雲)"},
    {"聪明秀发", "聰明秀發", "聰明秀發", "秀发 (OpenCC: 秀髮)"},
    {"宫格里有什么", "宮格裡有什麼", "宮格裏有什麼", "格里 inside (OpenCC: 格里)"},
    {"姓名最多只能有10个字", "姓名最多只能有10個字", "姓名最多只能有10個字", "只 (OpenCC: 隻)"},
    {"贵人庇荫", "貴人庇蔭", "貴人庇蔭", "庇荫 with 蔭"},
    // Taiwan's vocabulary, kept where the art means the ordinary word.
    {"系统设置", "系統設定", "系統設置", "Taiwan's word for settings"},
    {"恢复默认", "恢復預設", "恢復預設", "the word of software for default"},
    {"保存修改", "儲存修改", "儲存修改", "saving a file"},
    {"善于管理与保存财富", "善於管理與保存財富", "善於管理與保存財富", "keeping wealth is not saving a file"},
    {"打印星盘", "列印星盤", "列印星盤", "printing"},
    {"庙于丑、寅", "廟於丑、寅", "廟於丑、寅", "于 before the branch 丑"},
    {"巳酉丑人", "巳酉丑人", "巳酉丑人", "people born in 巳酉丑 years"},
    {"化忌冲入，禄被冲破（冲子女）", "化忌沖入，祿被沖破（沖子女）", "化忌沖入，祿被沖破（沖子女）", "a clash, not a rush"},
    {"事业重制度", "事業重制度", "事業重制度", "a system, not a remake"},
    {"夏季的钟表", "夏季的鐘錶", "夏季的鐘錶", "a clock"},
    {"另一个正在运行的本程序", "另一個正在執行的本程式", "另一個正在運行的本程式", "a program runs"},
    {"按“保存”，‘甲’", "按「儲存」，『甲』", "按「儲存」，『甲』", "quotation marks"},
    {"限运行到这里", "限運行到這裡", "限運行到這裏", "a period runs (Taiwan's stage: 執行)"},
    {"感情对象", "感情對象", "感情對象", "对象 of love (Taiwan's stage: 物件)"},
    {"天马主奔驰", "天馬主奔馳", "天馬主奔馳", "a gallop (Taiwan's stage: 賓士)"},
    {"双击项目进行排盘", "雙擊項目進行排盤", "雙擊項目進行排盤", "a list's item (Taiwan's stage: 專案)"},
    {"事业利于投资扩展", "事業利於投資擴展", "事業利於投資擴展", "growth (Taiwan's stage: 擴充套件)"},
    {"扩展名", "副檔名", "擴展名", "a file's extension keeps Taiwan's word"},
};

TEST(Script, OpenCcIsAvailable) {
  EXPECT_TRUE(ScriptAvailable(Script::Simplified));
  EXPECT_TRUE(ScriptAvailable(Script::Taiwan));
  EXPECT_TRUE(ScriptAvailable(Script::HongKong));
}

TEST(Script, TheArtsTermsInBothTraditionalScripts) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.shows);
    EXPECT_EQ(ToScript(c.simplified, Script::Taiwan), c.taiwan) << c.simplified;
    EXPECT_EQ(ToScript(c.simplified, Script::HongKong), c.hongKong) << c.simplified;
    EXPECT_EQ(ToScript(c.simplified, Script::Simplified), c.simplified);
  }
}

TEST(Script, AsciiAndEmptyTextPassThrough) {
  EXPECT_EQ(ToScript("", Script::Taiwan), "");
  EXPECT_EQ(ToScript("ziwei-cli --format json", Script::Taiwan), "ziwei-cli --format json");
  EXPECT_EQ(ToSimplified("", Script::Taiwan), "");
}

TEST(Script, TraditionalTextStaysAsItIs) {
  EXPECT_EQ(ToScript("紫微斗數命盤", Script::Taiwan), "紫微斗數命盤");
  EXPECT_EQ(ToScript("張三", Script::HongKong), "張三");
}

TEST(Script, TypedTextBackToSimplified) {
  struct Typed {
    const char* typed;
    Script script;
    const char* simplified;
  } cases[] = {
      {"遷移", Script::Taiwan, "迁移"},
      {"陽武府同", Script::Taiwan, "阳武府同"},
      {"台輔", Script::HongKong, "台辅"},
      {"字型設定", Script::Taiwan, "字体设置"},  // Taiwan's words read back
      {"遷移", Script::Simplified, "迁移"},      // typed in Traditional while the program shows Simplified
      {"迁移", Script::Taiwan, "迁移"},
  };
  for (const Typed& t : cases) EXPECT_EQ(ToSimplified(t.typed, t.script), t.simplified) << t.typed;
}

// Typed input is read back to Simplified before it is matched: the program's
// own words must come back unchanged, in every script.
TEST(Script, TheProgramsWordsReadBackUnchanged) {
  std::vector<std::string_view> words;
  auto add = [&words](auto first, auto last) {
    for (; first != last; ++first) words.push_back(*first);
  };
  add(kStarNames.begin(), kStarNames.end());
  add(kStemNames.begin() + 1, kStemNames.end());
  add(kBranchNames.begin() + 1, kBranchNames.end());
  add(kMonthCharNames.begin() + 1, kMonthCharNames.end());
  add(kDayNameList.begin() + 1, kDayNameList.end());
  add(kPalaceNameList.begin() + 1, kPalaceNameList.end());
  add(std::begin(kGengSiHuaNames), std::end(kGengSiHuaNames));
  add(std::begin(kTianMaNames), std::end(kTianMaNames));
  words.insert(words.end(), {"男", "女", "命盘", "年", "月", "日", "时"});
  for (Script script : {Script::Simplified, Script::Taiwan, Script::HongKong}) {
    for (std::string_view w : words) {
      if (w.empty()) continue;
      EXPECT_EQ(ToSimplified(w, script), w) << OptionName(script);
      // And their Traditional forms read back to them.
      if (IsTraditional(script)) {
        EXPECT_EQ(ToSimplified(ToScript(w, script), script), w) << OptionName(script);
      }
    }
  }
}

TEST(Script, AnEditOfAConvertedTextKeepsTheLinesTheUserLeftAlone) {
  const std::string original = "天府为南斗主星\n丑宫\n后天";
  const std::string shown = ToScript(original, Script::Taiwan);
  ASSERT_EQ(shown, "天府為南斗主星\n丑宮\n後天");
  // Nothing changed: the file's own text.
  EXPECT_EQ(RestoreUnchangedLines(shown, original, shown), original);
  // A changed line is written as typed; the others keep their Simplified text.
  EXPECT_EQ(RestoreUnchangedLines("天府為南斗主星\n丑宮，我的筆記\n後天", original, shown),
            "天府为南斗主星\n丑宮，我的筆記\n后天");
  // A line typed above the others: they keep theirs though they moved.
  EXPECT_EQ(RestoreUnchangedLines("新的一行\n天府為南斗主星\n丑宮\n後天", original, shown),
            "新的一行\n天府为南斗主星\n丑宫\n后天");
  // A line removed.
  EXPECT_EQ(RestoreUnchangedLines("天府為南斗主星\n後天", original, shown), "天府为南斗主星\n后天");
}

TEST(Script, TypedTextsStayAsTheyAre) {
  const std::vector<std::string> name{"范小明"};
  ASSERT_EQ(ToScript("范小明", Script::Taiwan), "範小明");  // OpenCC writes the surname 范 as 範
  EXPECT_EQ(ToScriptKeeping("姓名：范小明 命宫：迁移", Script::Taiwan, name), "姓名：范小明 命宮：遷移");
  EXPECT_EQ(ToScriptKeeping("范小明", Script::HongKong, name), "范小明");
  EXPECT_EQ(ToScriptKeeping("范围", Script::Taiwan, name), "範圍");
  EXPECT_EQ(ToScriptKeeping("迁移", Script::Simplified, name), "迁移");
}

TEST(Script, JsonAsciiKeysStayAndNamesConvertAsKeysAndValues) {
  const std::vector<std::string> name{"范小明"};
  const std::string json =
      R"({"name":"范小明","palaces":[{"name":"迁移","stars":["太阴","禄存"]}],"note":"他说\"丑\"","迁移":1})";
  EXPECT_EQ(JsonValuesToScript(json, Script::Taiwan, name),
            R"({"name":"范小明","palaces":[{"name":"遷移","stars":["太陰","祿存"]}],"note":"他說\"丑\"","遷移":1})");
  EXPECT_EQ(JsonValuesToScript(json, Script::Simplified, name), json);
  // Blanks before a key's colon; an escaped backslash before a closing quote.
  EXPECT_EQ(JsonValuesToScript(R"({"后天" : "后天\\", "a": ["后天"]})", Script::HongKong),
            R"({"後天" : "後天\\", "a": ["後天"]})");
}

TEST(Script, SettingAndOptionNames) {
  EXPECT_EQ(Name(Script::Simplified), "简体");
  EXPECT_EQ(Name(Script::Taiwan), "繁體（臺灣）");
  EXPECT_EQ(Name(Script::HongKong), "繁體（香港）");
  for (Script s : {Script::Simplified, Script::Taiwan, Script::HongKong}) {
    EXPECT_EQ(ParseScript(Name(s)), s);
    EXPECT_EQ(ParseScriptOption(OptionName(s)), s);
  }
  EXPECT_EQ(ParseScriptOption("traditional-tw"), Script::Taiwan);
  EXPECT_EQ(ParseScriptOption("traditional-hk"), Script::HongKong);
  EXPECT_FALSE(ParseScript("繁体"));
  EXPECT_FALSE(ParseScript(" 简体"));
  EXPECT_FALSE(ParseScriptOption("traditional"));
}

// A key given twice in a list is a slip (only the first would count), and
// each single character is converted as its entry says.
TEST(Script, PhraseListsHoldEachKeyOnce) {
  for (auto list : {ArtPhrases(), ArtCharacters(), TaiwanKeptWords()}) {
    std::set<std::string_view> keys;
    for (const ScriptPhrase& p : list) {
      EXPECT_TRUE(keys.insert(p.simplified).second) << p.simplified;
      EXPECT_FALSE(p.traditional.empty()) << p.simplified;
    }
  }
  for (const ScriptPhrase& p : ArtCharacters()) {
    EXPECT_EQ(ToScript(p.simplified, Script::HongKong), p.traditional) << p.simplified;
  }
}

}  // namespace
}  // namespace ziwei::core
