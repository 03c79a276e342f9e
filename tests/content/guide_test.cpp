// The user guide under data/使用说明: the page the chart windows open exists,
// every picture it shows is shipped beside it (and nothing shipped there,
// nor in its Traditional copies, is left unused), every in-page link lands on a section, and it covers each
// window of the main menu, the settings and where the files live.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace ziwei {
namespace {

namespace fs = std::filesystem;

fs::path GuideFolder() {
  const std::string name = "使用说明";
  return fs::path(ZIWEI_SOURCE_DIR) / "data" / fs::path(std::u8string(name.begin(), name.end()));
}

std::string ReadGuide() {
  std::ifstream f(GuideFolder() / "index.html", std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

std::set<std::string> Captures(const std::string& text, const std::regex& re) {
  std::set<std::string> found;
  for (std::sregex_iterator it(text.begin(), text.end(), re), end; it != end; ++it) found.insert((*it)[1].str());
  return found;
}

TEST(UserGuide, PicturesAreShippedAndUsed) {
  const std::string html = ReadGuide();
  ASSERT_FALSE(html.empty()) << "index.html missing";
  EXPECT_NE(html.find("charset=\"utf-8\""), std::string::npos);

  const std::set<std::string> used = Captures(html, std::regex(R"re(src="([^"]+)")re"));
  EXPECT_GE(used.size(), 6u);
  for (const std::string& src : used) {
    EXPECT_TRUE(fs::is_regular_file(GuideFolder() / src)) << src;
    std::ifstream f(GuideFolder() / src, std::ios::binary);
    char magic[8] = {};
    f.read(magic, 8);
    EXPECT_EQ(std::string(magic + 1, 3), "PNG") << src;
  }
  for (const auto& entry : fs::directory_iterator(GuideFolder())) {
    const std::string name = entry.path().filename().string();
    if (name == "index.html") continue;
    // The Traditional copies (tw/, hk/) hold only pictures the guide shows.
    if (entry.is_directory() && (name == "tw" || name == "hk")) {
      for (const auto& copy : fs::directory_iterator(entry.path())) {
        const std::string picture = copy.path().filename().string();
        EXPECT_TRUE(copy.is_regular_file() && used.count(picture))
            << name << "/" << picture << " is shipped but the guide never shows it";
      }
      continue;
    }
    EXPECT_TRUE(used.count(name)) << name << " is shipped but the guide never shows it";
  }
}

TEST(UserGuide, InPageLinksLandOnSections) {
  const std::string html = ReadGuide();
  const std::set<std::string> ids = Captures(html, std::regex(R"re(id="([^"]+)")re"));
  const std::set<std::string> links = Captures(html, std::regex(R"re(href="#([^"]+)")re"));
  EXPECT_FALSE(links.empty());
  for (const std::string& target : links) EXPECT_TRUE(ids.count(target)) << "#" << target;
}

TEST(UserGuide, CoversEveryWindowTheSettingsAndTheFiles) {
  const std::string html = ReadGuide();
  for (const char* topic : {"紫斗排盘", "安星演练", "六十星系", "斗数概论", "格局吉凶", "四化飞星", "命例赏析", "设置说明",
                            "跋语自侃", "大运", "流年", "流月", "小限", "三方四正", "庚干四化", "天马设定", "闰月设定",
                            "星盘底色", "set.ini", "data.ini", "ZIWEI_HOME", "--home", "ziwei-cli render", "真太阳时",
                            "子时换日", "按子初换日", "月中分界", "夏令时", "出生地.txt", "--solar", "--leap-rule", "流日",
                            "流时", "飞化箭头", "离心自化", "公历日期", "小限岁数", "运流马鸾", "--day-of-month",
                            "--hour-of-day", "--birth-year", "--flying", "--select"})
    EXPECT_NE(html.find(topic), std::string::npos) << topic;
}

TEST(UserGuide, ListsTheKeys) {
  // The keys of the windows, each in a <kbd>, and the section that keeps the
  // chart windows' sizes.
  const std::string html = ReadGuide();
  for (const char* key : {"Ctrl+S", "Ctrl+P", "Ctrl+C", "PgUp", "PgDn", "F1", "Esc", "Tab", "空格", "回车"})
    EXPECT_NE(html.find(std::string("<kbd>") + key + "</kbd>"), std::string::npos) << key;
  EXPECT_NE(html.find("[窗口大小]"), std::string::npos);
}

}  // namespace
}  // namespace ziwei
