// The program's content: every text a window can open, from the fixed lists of
// the reference windows and from every chart the engine can cast, is shipped
// under data/ as a readable GB18030 file with CR LF line ends; the topic lists
// agree with the engine.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/encoding.h"
#include "engine/casting.h"
#include "engine/luck.h"
#include "engine/major_stars.h"
#include "engine/patterns.h"
#include "engine/stars.h"
#include "engine/text.h"
#include "engine/vocabulary.h"
#include "reference/topic_lists.h"

namespace ziwei {
namespace {

namespace fs = std::filesystem;
using namespace reference;

fs::path Utf8Path(std::string_view s) { return fs::path(std::u8string(s.begin(), s.end())); }
std::string PathUtf8(const fs::path& p) {
  const std::u8string u = p.u8string();
  return std::string(u.begin(), u.end());
}
const fs::path& DataFolder() {
  static const fs::path data = fs::path(ZIWEI_SOURCE_DIR) / "data";
  return data;
}

// Every topic a window can open, by subfolder (file names without ".txt").
// Separator nodes (an empty text, the file ".txt") and case notes are not
// shipped texts and are left out.
std::map<std::string, std::set<std::string>> AllTopics() {
  std::map<std::string, std::set<std::string>> t;
  auto add = [&t](std::string_view folder, std::string_view name) {
    if (!name.empty()) t[std::string(folder)].insert(std::string(name));
  };
  // The knowledge trees: every node, the roots included.
  const TopicNode gaiLun = BuildGaiLunTree();
  for (const TopicNode* n : Flatten(gaiLun)) add(kGaiLunFolder, n->text);
  const TopicNode siHua = BuildSiHuaTree();
  for (const TopicNode* n : Flatten(siHua)) add(kSiHuaFolder, n->text);
  // The sixty star systems and the two pattern lists.
  for (const StarSystemGroup& g : StarSystemGroups())
    for (std::string_view s : g.systems) add(kStarSystemFolder, s);
  for (const PatternInfo& p : PatternTable()) add(kPatternFolder, p.name);
  // Chart labels: the stars, the palace names (first character), the gods of
  // the four cycles as the cycle tables hold them (" 衰"), and every
  // transformation marker of every stem under the three 庚 rows.
  for (std::string_view star : kStarNames) add(kStarFolder, star);
  for (int i = 1; i <= 12; ++i) add(kPalaceFolder, text::CharAt(kPalaceNameList[static_cast<std::size_t>(i)], 0));
  const std::pair<Cycle, std::string_view> cycles[] = {{Cycle::ChangSheng, kChangShengFolder},
                                                       {Cycle::BoShi, kBoShiFolder},
                                                       {Cycle::JiangQian, kJiangQianFolder},
                                                       {Cycle::SuiQian, kSuiQianFolder}};
  for (const auto& [cycle, folder] : cycles)
    for (int god = 1; god <= 12; ++god) add(folder, CycleGodName(cycle, god));
  for (GengSiHua geng : {GengSiHua::YangWuFuTong, GengSiHua::YangWuYinTong, GengSiHua::YangWuTongYin})
    for (int s = 1; s <= 10; ++s) {
      const auto stars = SiHuaStars(static_cast<Stem>(s), geng);
      for (int k = 0; k < 4; ++k) add(kSiHuaFolder, SiHuaDescription(stars[static_cast<std::size_t>(k)], static_cast<Transformation>(k + 1)));
    }
  return t;
}

std::string ReadBytes(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

// What is wrong with a shipped text, or "" when it is sound: present, GB18030,
// CR LF only, and 150 to 500 characters of text.
std::string TextProblem(const fs::path& p) {
  if (!fs::is_regular_file(p)) return "缺少文件";
  const std::string bytes = ReadBytes(p);
  if (bytes.empty()) return "空文件";
  const auto utf8 = core::Gb18030ToUtf8(bytes);
  if (!utf8) return "不是有效的 GB18030 编码";
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r')) return "有单独的 LF 换行";
    if (bytes[i] == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n')) return "有单独的 CR";
  }
  std::string body;
  for (char c : *utf8)
    if (c != '\r' && c != '\n') body += c;
  const std::size_t n = text::Length(text::Trim(body));
  if (n == 0) return "只有空白";
  if (n < 150 || n > 500) return "字数 " + std::to_string(n) + "，应在 150 到 500 之间";
  return "";
}

TEST(Content, EveryTopicAWindowCanOpenIsShipped) {
  const auto topics = AllTopics();
  // 斗数概论: the root and 48 chapters; 四化: 77 tree nodes and 41 markers.
  const std::map<std::string, std::size_t> expected = {
      {"斗数概论", 49}, {"四化", 118},   {"六十星系", 60},   {"格局", 90},       {"诸星", 63},
      {"十二宫", 12},   {"博士十二星", 12}, {"将前十二星", 12}, {"岁前十二星", 12}, {"长生十二神", 12}};
  for (const auto& [folder, count] : expected) EXPECT_EQ(topics.at(folder).size(), count) << folder;

  std::size_t files = 0;
  for (const auto& [folder, names] : topics)
    for (const std::string& name : names) {
      const fs::path p = DataFolder() / Utf8Path(folder) / Utf8Path(name + ".txt");
      const std::string problem = TextProblem(p);
      EXPECT_TRUE(problem.empty()) << folder << "/" << name << ".txt: " << problem;
      ++files;
    }
  EXPECT_EQ(files, 440u);
}

TEST(Content, NoTextIsOutsideTheTopics) {
  // A misspelt file name would never be opened: every shipped .txt must be a topic.
  const auto topics = AllTopics();
  for (const auto& [folder, names] : topics) {
    ASSERT_TRUE(fs::is_directory(DataFolder() / Utf8Path(folder))) << folder;
    for (const auto& entry : fs::directory_iterator(DataFolder() / Utf8Path(folder))) {
      const std::string file = PathUtf8(entry.path().filename());
      ASSERT_TRUE(file.size() > 4 && file.ends_with(".txt")) << folder << "/" << file;
      EXPECT_EQ(names.count(file.substr(0, file.size() - 4)), 1u) << "not a topic: " << folder << "/" << file;
    }
  }
}

TEST(Content, GodNamesOfCastChartsAreTopics) {
  // The cycle tables of real charts hold only names the enumeration knows
  // (the one-character 长生 phases with their leading blank).
  const auto topics = AllTopics();
  ChartState st;
  for (int y = 1; y <= 60; ++y)
    for (int m = 1; m <= 12; ++m)
      for (int h = 1; h <= 12; ++h)
        for (Sex sex : {Sex::Male, Sex::Female}) {
          ASSERT_TRUE(CastPractice(st, sex, PairAt(y), m, 1, h, EngineSettings{}));
          for (Palace p = 1; p <= 12; ++p) {
            ASSERT_EQ(topics.at("长生十二神").count(std::string(st.ChangShengCycle[p])), 1u) << st.ChangShengCycle[p];
            ASSERT_EQ(topics.at("博士十二星").count(std::string(st.BoShiCycle[p])), 1u) << st.BoShiCycle[p];
            ASSERT_EQ(topics.at("将前十二星").count(std::string(st.JiangQianCycle[p])), 1u) << st.JiangQianCycle[p];
            ASSERT_EQ(topics.at("岁前十二星").count(std::string(st.SuiQianCycle[p])), 1u) << st.SuiQianCycle[p];
          }
        }
  EXPECT_EQ(topics.at("长生十二神").count(" 衰"), 1u);
}

TEST(TopicLists, GaiLunTree) {
  const TopicNode root = BuildGaiLunTree();
  EXPECT_EQ(root.key, "qq");
  EXPECT_EQ(root.text, "斗数概论");
  ASSERT_EQ(root.children.size(), 56u);
  std::vector<std::size_t> separators;
  for (std::size_t i = 0; i < root.children.size(); ++i) {
    EXPECT_EQ(root.children[i].key, "cc" + std::to_string(i));
    EXPECT_EQ(root.children[i].text, GaiLunItems()[i]);
    if (root.children[i].text.empty()) separators.push_back(i);
  }
  EXPECT_EQ(separators, (std::vector<std::size_t>{0, 5, 10, 23, 29, 35, 40, 43}));
  EXPECT_EQ(root.children[9].text, "纳音五行");
  EXPECT_EQ(root.children[55].text, "流年将前十二神吉凶断");
}

TEST(TopicLists, SiHuaTree) {
  const TopicNode root = BuildSiHuaTree();
  EXPECT_EQ(root.text, "四化飞星");
  ASSERT_EQ(root.children.size(), 8u);
  const char* keys[] = {"c1", "c2", "c3", "c4", "c5", "c6", "c7", "c8"};
  const char* texts[] = {"四化总论", "禄", "权", "科", "忌", "十天干四化", "生年天干四化论断", "四化飞宫"};
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(root.children[i].key, keys[i]);
    EXPECT_EQ(root.children[i].text, texts[i]);
  }
  const TopicNode& stems = root.children[5];
  ASSERT_EQ(stems.children.size(), 10u);
  EXPECT_EQ(stems.children[0].key, "cc11");
  EXPECT_EQ(stems.children[9].key, "cc110");
  EXPECT_EQ(stems.children[9].text, "癸");
  const TopicNode& natal = root.children[6];
  ASSERT_EQ(natal.children.size(), 10u);
  EXPECT_EQ(natal.children[0].key, "cc21");
  EXPECT_EQ(natal.children[0].text, "甲干生年");
  const TopicNode& flying = root.children[7];
  ASSERT_EQ(flying.children.size(), 60u);
  EXPECT_EQ(flying.children[0].key, "cc31cc31");
  EXPECT_EQ(flying.children[0].text, "本命宫--化禄");
  EXPECT_EQ(flying.children[3].text, "本命宫--化忌");
  EXPECT_EQ(flying.children[4].key, "cc31cc35");
  EXPECT_EQ(flying.children[4].text, "");
  EXPECT_EQ(flying.children[5].text, "兄弟宫--化禄");
  EXPECT_EQ(flying.children[58].key, "cc312cc34");
  EXPECT_EQ(flying.children[58].text, "父母宫--化忌");
  EXPECT_EQ(Flatten(root).size(), 1u + 8u + 10u + 10u + 60u);
}

// The name of a star system gives its stars and its palace pair: 紫微独坐子午,
// 廉贞天府坐辰戌, 天同巨门在丑未.
struct SystemName {
  std::vector<Star> stars;
  Palace first = 0, second = 0;
};
SystemName ParseSystem(std::string_view name) {
  SystemName s;
  const std::size_t n = text::Length(name);
  const std::size_t starChars = text::Find(name, "独坐") != std::string_view::npos ? 2 : 4;
  for (std::size_t i = 0; i < starChars; i += 2) s.stars.push_back(*ParseStar(text::Mid(name, i, 2)));
  s.first = Index(*ParseBranch(text::CharAt(name, n - 2)));
  s.second = Index(*ParseBranch(text::CharAt(name, n - 1)));
  return s;
}

TEST(TopicLists, StarSystemsAgreeWithThePlacements) {
  // Each system's stars stand alone together in one palace of its pair in the
  // major-star layout of its chart type, for 紫微 in either palace of the type.
  std::set<std::string_view> all;
  std::size_t count = 0;
  const std::size_t sizes[] = {10, 10, 12, 10, 10, 8};
  for (std::size_t g = 0; g < StarSystemGroups().size(); ++g) {
    const StarSystemGroup& group = StarSystemGroups()[g];
    EXPECT_EQ(group.ziWeiPair, std::string(BranchText(BranchAt(static_cast<int>(g) + 1))) +
                                   std::string(BranchText(BranchAt(static_cast<int>(g) + 7))));
    ASSERT_EQ(group.systems.size(), sizes[g]) << group.ziWeiPair;
    ASSERT_EQ(group.relations.size(), group.systems.size()) << group.ziWeiPair;
    const std::string caption = RelationCaption(group);
    EXPECT_EQ(std::count(caption.begin(), caption.end(), '\n') + 1, static_cast<long>(group.systems.size()));
    EXPECT_TRUE(caption.ends_with("的关系。"));
    for (Palace z : {static_cast<Palace>(g + 1), static_cast<Palace>(g + 7)}) {
      ChartState st;
      PlaceMajorStars(st, z);
      for (std::string_view name : group.systems) {
        const SystemName sys = ParseSystem(name);
        auto holds = [&](Palace p) {
          const StarList& in = st.placed.majorStars[static_cast<std::size_t>(p)];
          if (in.size() != sys.stars.size()) return false;
          for (Star s : sys.stars)
            if (!in.Contains(s)) return false;
          return true;
        };
        EXPECT_TRUE(holds(sys.first) || holds(sys.second)) << name << " with 紫微 in " << PalaceBranchText(z);
      }
    }
    for (std::string_view name : group.systems) {
      EXPECT_TRUE(all.insert(name).second) << "twice: " << name;
      ++count;
    }
  }
  EXPECT_EQ(count, kStarSystemCount);
  EXPECT_EQ(all.count("天同巨门在丑未"), 1u);
}

}  // namespace
}  // namespace ziwei
