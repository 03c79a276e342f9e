#include "core/script.h"

#include <opencc/Config.hpp>
#include <opencc/Conversion.hpp>
#include <opencc/ConversionChain.hpp>
#include <opencc/Converter.hpp>
#include <opencc/DictEntry.hpp>
#include <opencc/DictGroup.hpp>
#include <opencc/Lexicon.hpp>
#include <opencc/MarisaDict.hpp>
#include <opencc/MaxMatchSegmentation.hpp>
#include <opencc/TextDict.hpp>

#include <array>
#include <list>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace ziwei::core {
namespace {

constexpr std::size_t kScripts = std::size(kScriptNames);

template <std::size_t N>
std::optional<Script> ParseByName(std::string_view s, const std::string_view (&names)[N]) {
  for (std::size_t i = 0; i < N; ++i) {
    if (s == names[i]) return static_cast<Script>(i);
  }
  return std::nullopt;
}

// A dictionary of one of the project's phrase lists.
opencc::DictPtr MakeDict(std::span<const ScriptPhrase> phrases) {
  auto lexicon = std::make_shared<opencc::Lexicon>();
  for (const ScriptPhrase& p : phrases)
    lexicon->Add(opencc::DictEntryFactory::New(std::string(p.simplified), std::string(p.traditional)));
  lexicon->Sort();
  // A marisa trie, as OpenCC's own dictionaries are: its prefix matching is
  // several times faster than the sorted list's.
  return opencc::MarisaDict::NewFromDict(opencc::TextDict(lexicon));
}

// OpenCC's configuration with the project's lists layered on its
// dictionaries. s2twp and s2hk both start with one stage over the group
// [STPhrases, STCharacters], segmented by STPhrases; s2twp then has the
// Taiwan phrase stage and the Taiwan variant stage, s2hk the Hong Kong
// variant stage. Our phrases come first in the segmentation and in the first
// group, our characters between OpenCC's phrases and characters (a group
// answers with the first dictionary that matches at all), and for Taiwan our
// kept words before its phrase stage.
std::shared_ptr<opencc::Converter> BuildToTraditional(Script script) {
  opencc::Config config;
  const opencc::ConverterPtr base = config.NewFromFile(script == Script::Taiwan ? "s2twp.json" : "s2hk.json");
  auto segmentation = std::dynamic_pointer_cast<opencc::MaxMatchSegmentation>(base->GetSegmentation());
  std::list<opencc::ConversionPtr> stages = base->GetConversionChain()->GetConversions();
  if (!segmentation || stages.empty()) return base;
  auto firstGroup = std::dynamic_pointer_cast<opencc::DictGroup>(stages.front()->GetDict());
  if (!firstGroup || firstGroup->GetDicts().size() != 2) return base;

  const opencc::DictPtr artPhrases = MakeDict(ArtPhrases());
  const opencc::DictPtr stPhrases = firstGroup->GetDicts().front();
  const opencc::DictPtr stCharacters = firstGroup->GetDicts().back();
  // Hong Kong's words of software before the art's phrases.
  std::list<opencc::DictPtr> ours{artPhrases};
  if (script == Script::HongKong) ours.push_front(MakeDict(HongKongWords()));
  std::list<opencc::DictPtr> segmentDicts = ours;
  segmentDicts.push_back(segmentation->GetDict());
  auto newSegmentation =
      std::make_shared<opencc::MaxMatchSegmentation>(std::make_shared<opencc::DictGroup>(segmentDicts));

  std::list<opencc::DictPtr> firstDicts = ours;
  firstDicts.insert(firstDicts.end(), {stPhrases, MakeDict(ArtCharacters()), stCharacters});
  std::list<opencc::ConversionPtr> newStages;
  newStages.push_back(std::make_shared<opencc::Conversion>(std::make_shared<opencc::DictGroup>(firstDicts)));
  auto rest = std::next(stages.begin());
  if (script == Script::Taiwan && rest != stages.end()) {
    newStages.push_back(std::make_shared<opencc::Conversion>(std::make_shared<opencc::DictGroup>(
        std::list<opencc::DictPtr>{MakeDict(TaiwanKeptWords()), (*rest)->GetDict()})));
    ++rest;
  }
  newStages.insert(newStages.end(), rest, stages.end());
  return std::make_shared<opencc::Converter>(
      std::string(Name(script)), newSegmentation, std::make_shared<opencc::ConversionChain>(newStages));
}

std::shared_ptr<opencc::Converter> BuildToSimplified(Script script) {
  opencc::Config config;
  switch (script) {
    case Script::Taiwan: return config.NewFromFile("tw2sp.json");
    case Script::HongKong: return config.NewFromFile("hk2s.json");
    case Script::Simplified: break;
  }
  return config.NewFromFile("t2s.json");
}

// Texts up to this many bytes are remembered once converted: labels,
// captions, list items. Whole files are converted each time they are shown.
constexpr std::size_t kRememberedBytes = 120;
constexpr std::size_t kRememberedTexts = 20000;

struct StringHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

// One direction for one script: the converter, built on first use, and the
// short texts it has converted.
class Direction {
 public:
  using Builder = std::shared_ptr<opencc::Converter> (*)(Script);
  Direction(Script script, Builder build) : script_(script), build_(build) {}

  bool Available() {
    std::lock_guard lock(mutex_);
    return Converter() != nullptr;
  }

  std::string Convert(std::string_view text) {
    if (text.empty()) return {};
    std::lock_guard lock(mutex_);
    const bool remember = text.size() <= kRememberedBytes;
    if (remember) {
      if (auto it = remembered_.find(text); it != remembered_.end()) return it->second;
    }
    const opencc::Converter* converter = Converter();
    if (!converter) return std::string(text);
    std::string out;
    try {
      out = converter->Convert(std::string(text));
    } catch (const std::exception&) {
      out.assign(text);
    }
    if (remember) {
      if (remembered_.size() >= kRememberedTexts) remembered_.clear();
      remembered_.emplace(std::string(text), out);
    }
    return out;
  }

 private:
  const opencc::Converter* Converter() {
    if (!tried_) {
      tried_ = true;
      try {
        converter_ = build_(script_);
      } catch (const std::exception&) {
        converter_.reset();  // OpenCC's data is missing or unreadable: texts stay as written
      }
    }
    return converter_.get();
  }

  const Script script_;
  const Builder build_;
  std::mutex mutex_;
  bool tried_ = false;
  std::shared_ptr<opencc::Converter> converter_;
  std::unordered_map<std::string, std::string, StringHash, std::equal_to<>> remembered_;
};

Direction& ToTraditionalOf(Script script) {
  static std::array<Direction, kScripts> directions = {
      Direction(Script::Simplified, BuildToTraditional),  // never used
      Direction(Script::Taiwan, BuildToTraditional),
      Direction(Script::HongKong, BuildToTraditional),
  };
  return directions[static_cast<std::size_t>(script)];
}

Direction& ToSimplifiedOf(Script script) {
  static std::array<Direction, kScripts> directions = {
      Direction(Script::Simplified, BuildToSimplified),
      Direction(Script::Taiwan, BuildToSimplified),
      Direction(Script::HongKong, BuildToSimplified),
  };
  return directions[static_cast<std::size_t>(script)];
}

// Whether a text has anything a conversion could change: ASCII never does.
bool AllAscii(std::string_view text) {
  for (char c : text)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

}  // namespace

std::string_view Name(Script s) { return kScriptNames[static_cast<std::size_t>(s)]; }
std::string_view OptionName(Script s) { return kScriptOptionNames[static_cast<std::size_t>(s)]; }
std::optional<Script> ParseScript(std::string_view name) { return ParseByName(name, kScriptNames); }
std::optional<Script> ParseScriptOption(std::string_view name) { return ParseByName(name, kScriptOptionNames); }

std::string ToScript(std::string_view text, Script script) {
  if (script == Script::Simplified || AllAscii(text)) return std::string(text);
  return ToTraditionalOf(script).Convert(text);
}

std::string ToScriptKeeping(std::string_view text, Script script, std::span<const std::string> asTyped) {
  if (script == Script::Simplified) return std::string(text);
  std::string out;
  std::size_t at = 0;
  while (at < text.size()) {
    // The nearest kept text from here (the longest of those starting there).
    std::size_t found = std::string_view::npos, length = 0;
    for (const std::string& keep : asTyped) {
      if (keep.empty()) continue;
      const std::size_t p = text.find(keep, at);
      if (p != std::string_view::npos && (p < found || (p == found && keep.size() > length))) {
        found = p;
        length = keep.size();
      }
    }
    if (found == std::string_view::npos) {
      out += ToScript(text.substr(at), script);
      break;
    }
    out += ToScript(text.substr(at, found - at), script);
    out += text.substr(found, length);
    at = found + length;
  }
  return out;
}

std::string JsonValuesToScript(std::string_view json, Script script, std::span<const std::string> asTyped) {
  if (script == Script::Simplified) return std::string(json);
  std::string out;
  out.reserve(json.size() + json.size() / 8);
  std::size_t at = 0;
  while (at < json.size()) {
    const std::size_t open = json.find('"', at);
    if (open == std::string_view::npos) {
      out += json.substr(at);
      break;
    }
    out += json.substr(at, open + 1 - at);
    // The string's end: the next quote not escaped by a backslash.
    std::size_t close = open + 1;
    while (close < json.size() && json[close] != '"') close += json[close] == '\\' ? 2 : 1;
    close = std::min(close, json.size());
    const std::string_view body = json.substr(open + 1, close - open - 1);
    // A key is followed by a colon (blanks between allowed).
    std::size_t next = close + 1;
    while (next < json.size() && (json[next] == ' ' || json[next] == '\n' || json[next] == '\t' || json[next] == '\r'))
      ++next;
    const bool key = next < json.size() && json[next] == ':';
    // Escapes are ASCII and OpenCC leaves ASCII alone, so the body converts as it is.
    // ASCII keys (the format's own names) stay; a key that is a name of the
    // art (a star, a palace, 禄) is converted like the values that name it,
    // so brightness[majorStars[i]] finds its star in every script.
    out += key && AllAscii(body) ? std::string(body) : ToScriptKeeping(body, script, asTyped);
    if (close < json.size()) out += '"';
    at = close + 1;
  }
  return out;
}

std::string ToSimplified(std::string_view text, Script script) {
  if (AllAscii(text)) return std::string(text);
  return ToSimplifiedOf(script).Convert(text);
}

namespace {

std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t at = 0;
  while (true) {
    const std::size_t lf = text.find('\n', at);
    if (lf == std::string_view::npos) {
      lines.push_back(text.substr(at));
      return lines;
    }
    lines.push_back(text.substr(at, lf - at));
    at = lf + 1;
  }
}

}  // namespace

std::string RestoreUnchangedLines(std::string_view edited, std::string_view original, std::string_view shown) {
  const std::vector<std::string_view> before = SplitLines(original);
  const std::vector<std::string_view> seen = SplitLines(shown);
  // A shown line anywhere in the text: the first original line shown so.
  std::unordered_map<std::string_view, std::string_view> originalOf;
  for (std::size_t i = 0; i < before.size() && i < seen.size(); ++i) originalOf.emplace(seen[i], before[i]);
  const std::vector<std::string_view> lines = SplitLines(edited);
  std::string out;
  out.reserve(edited.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) out += '\n';
    if (i < seen.size() && i < before.size() && lines[i] == seen[i]) {
      out += before[i];  // the same line in the same place
    } else if (auto it = originalOf.find(lines[i]); it != originalOf.end()) {
      out += it->second;  // a shown line moved by an edit above it
    } else {
      out += lines[i];
    }
  }
  return out;
}

bool ScriptAvailable(Script script) {
  return script == Script::Simplified || ToTraditionalOf(script).Available();
}

}  // namespace ziwei::core
