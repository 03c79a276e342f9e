// Every shipped text (data/: the reference texts and the user guide) and
// every interface string of the program's sources, converted to both
// Traditional scripts, holds none of the conversions the art forbids. A
// failure names the file and shows the converted passage.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "core/encoding.h"
#include "core/script.h"

namespace ziwei {
namespace {

namespace fs = std::filesystem;
using core::Script;

std::string ReadBytes(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

// A shipped text: its name under the source tree and its UTF-8 text.
struct Text {
  std::string file;
  std::string text;
};

std::string Relative(const fs::path& p) {
  const std::u8string u = fs::relative(p, ZIWEI_SOURCE_DIR).u8string();
  return std::string(u.begin(), u.end());
}

// data/: GB18030 texts and the guide in UTF-8.
std::vector<Text> ShippedTexts() {
  std::vector<Text> out;
  for (const auto& e : fs::recursive_directory_iterator(fs::path(ZIWEI_SOURCE_DIR) / "data")) {
    if (!e.is_regular_file()) continue;
    const std::string ext = e.path().extension().string();
    if (ext != ".txt" && ext != ".html" && ext != ".ini") continue;
    const std::string bytes = ReadBytes(e.path());
    const auto decoded = core::DecodeGb18030OrUtf8(bytes);
    out.push_back({Relative(e.path()), decoded ? decoded->text : bytes});
  }
  return out;
}

// The string literals with Chinese text in the program's sources, one Text
// per source file (the literals joined by line breaks).
std::vector<Text> InterfaceStrings() {
  static const std::regex literal(R"re("((?:[^"\\\n]|\\.)*)")re");
  std::vector<Text> out;
  for (const char* folder : {"app", "calendar", "cases", "chart", "cli", "core", "engine", "practice", "reference", "ui"}) {
    for (const auto& e : fs::recursive_directory_iterator(fs::path(ZIWEI_SOURCE_DIR) / folder)) {
      const std::string ext = e.path().extension().string();
      if (!e.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
      // The phrase lists hold the very words this test looks for, on purpose.
      if (e.path().filename() == "script_phrases.cpp") continue;
      const std::string source = ReadBytes(e.path());
      std::string joined;
      for (std::sregex_iterator it(source.begin(), source.end(), literal), end; it != end; ++it) {
        const std::string s = (*it)[1].str();
        bool chinese = false;
        for (char c : s) chinese |= static_cast<unsigned char>(c) >= 0x80;
        if (chinese) joined += s + "\n";
      }
      if (!joined.empty()) out.push_back({Relative(e.path()), joined});
    }
  }
  return out;
}

// One forbidden output: a pattern (ECMAScript, on UTF-8) and why.
struct Forbidden {
  const char* pattern;
  const char* why;
  bool taiwanOnly = false;
  bool hongKongOnly = false;
  std::vector<std::string> allowed = {};  // words holding a hit that are right
};

const Forbidden kForbidden[] = {
    {"(子|丑|寅|卯|辰|巳|午|未|申|酉|戌|亥|於|、)醜", "the branch 丑 written 醜 (ugly)"},
    {"醜(宮|時|年|月|日|人|、|，|。|）|未|寅|卯)", "the branch 丑 written 醜 (ugly)"},
    {"衝", "a clash of palaces is 沖, not 衝 (rush)", false, false, {"衝激", "衝突", "緩衝", "衝動", "衝勁", "衝擊", "衝鋒"}},
    {"重製度", "重制度 is a system, not a remake (重製)"},
    {"鐘表", "a clock is 鐘錶"},
    {"照于", "照於: 于 of place"},
    {"兩種字型", "the two ways of writing are 寫法, not 字型 (typefaces)"},
    {"“|”|‘|’", "quotes are 「」 and 『』 in Taiwan and Hong Kong"},
    {"正在運行|本程序|JSON 對象", "a computer runs (執行) a 程式; JSON has 物件", true},
    {"默認|打印|保存(?!財富)|程序", "Hong Kong software says 預設, 列印, 儲存, 程式", false, true},
};

TEST(ScriptTexts, NoForbiddenConversionInAnyShippedTextOrInterfaceString) {
  ASSERT_TRUE(core::ScriptAvailable(Script::Taiwan));
  std::vector<Text> texts = ShippedTexts();
  const std::size_t shipped = texts.size();
  EXPECT_GT(shipped, 400u);
  for (Text& t : InterfaceStrings()) texts.push_back(std::move(t));
  EXPECT_GT(texts.size() - shipped, 50u);
  std::vector<std::regex> patterns;
  for (const Forbidden& f : kForbidden) patterns.emplace_back(f.pattern);
  for (Script script : {Script::Taiwan, Script::HongKong}) {
    for (const Text& t : texts) {
      const std::string whole = core::ToScript(t.text, script);
      for (std::size_t i = 0; i < std::size(kForbidden); ++i) {
        const Forbidden& f = kForbidden[i];
        if ((f.taiwanOnly && script != Script::Taiwan) || (f.hongKongOnly && script != Script::HongKong)) continue;
        std::string converted = whole;
        for (const std::string& word : f.allowed)
          for (std::size_t at = converted.find(word); at != std::string::npos; at = converted.find(word, at))
            converted.replace(at, word.size(), "□");
        std::smatch m;
        if (!std::regex_search(converted, m, patterns[i])) continue;
        // The passage around the first hit, whole characters.
        std::size_t from = m.position(0) > 30 ? m.position(0) - 30 : 0, to = m.position(0) + m.length(0) + 30;
        while (from > 0 && (static_cast<unsigned char>(converted[from]) & 0xC0) == 0x80) --from;
        while (to < converted.size() && (static_cast<unsigned char>(converted[to]) & 0xC0) == 0x80) ++to;
        std::string passage = converted.substr(from, to - from);
        for (char& c : passage)
          if (c == '\r' || c == '\n') c = ' ';
        ADD_FAILURE() << t.file << " (" << core::Name(script) << "): " << f.why << "\n  …" << passage << "…";
      }
    }
  }
}

}  // namespace
}  // namespace ziwei
