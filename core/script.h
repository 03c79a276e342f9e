// The script the program's texts are shown in: Simplified Chinese as written,
// or Traditional Chinese for Taiwan or Hong Kong, converted by OpenCC.
//
// Every text of the program — captions, messages, the chart's labels, the
// reference files under data/ — is written in Simplified characters, and that
// is what files, lookups and stored names use. Conversion happens only where a
// text meets the reader (a painted label, a shown file, ziwei-cli's output).
//
// The conversion is OpenCC's phrase-aware configurations (s2twp for Taiwan
// with its vocabulary, s2hk for Hong Kong), with the project's own phrase
// lists layered on OpenCC's dictionaries where the general dictionaries go
// wrong for this art (the branch 丑 is not 醜, a stem 干 is not 幹, 斗君 and
// 南斗 are not 鬥, 台辅 keeps 台; see script_phrases.cpp).
//
// Converters are built once per script on first use and kept for the run, and
// short texts (labels, captions) are remembered once converted, so painting a
// label costs a table lookup. When OpenCC or its data is missing, the texts
// stay as written.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace ziwei::core {

enum class Script : std::uint8_t { Simplified, Taiwan, HongKong };

// The setting's values as set.ini and the settings window write them, in
// the order the settings window lists them.
inline constexpr std::string_view kScriptNames[] = {"简体", "繁體（臺灣）", "繁體（香港）"};
// ziwei-cli's --script values, in the same order.
inline constexpr std::string_view kScriptOptionNames[] = {"simplified", "traditional-tw", "traditional-hk"};

std::string_view Name(Script s);
std::string_view OptionName(Script s);
// nullopt for any text that is not exactly one of the names.
std::optional<Script> ParseScript(std::string_view name);
std::optional<Script> ParseScriptOption(std::string_view name);

inline bool IsTraditional(Script s) { return s != Script::Simplified; }

// Program text (Simplified) as the reader sees it in `script`; unchanged for
// Simplified, and unchanged when OpenCC cannot be loaded. Text already in
// Traditional characters keeps its characters (Taiwan's vocabulary may still
// change a computing word).
std::string ToScript(std::string_view text, Script script);

// ToScript leaving every occurrence of the `asTyped` texts (a name the user
// typed) as it stands.
std::string ToScriptKeeping(std::string_view text, Script script, std::span<const std::string> asTyped);

// A JSON text with its string values in `script`. ASCII keys (the format's
// own names) stay as they are, so a program reading them works in every
// script; a key that is a Chinese name (a star or a palace keying a map) is
// converted like the values, so a name read from a value finds its key.
// Values and keys equal to or holding an `asTyped` text keep that text as it
// stands.
std::string JsonValuesToScript(std::string_view json, Script script, std::span<const std::string> asTyped = {});

// Text a user typed, in either script, in Simplified characters: for matching
// typed names and terms against the program's own. `script` is the script the
// program is shown in (its regional vocabulary is read back: 預設 → 默认).
std::string ToSimplified(std::string_view text, Script script);

// What to write back after a user edited a converted text: each line still
// as it was shown gets its original line again, so an edit in a Traditional
// script changes only the lines the user typed or changed (those are written
// as typed). Lines are separated by LF.
std::string RestoreUnchangedLines(std::string_view edited, std::string_view original, std::string_view shown);

// False when OpenCC or its dictionaries could not be loaded for `script`
// (Simplified is always available).
bool ScriptAvailable(Script script);

// ---- The project's phrase lists ---------------------------------------------

// One correction: the Simplified text and what the art writes for it in
// OpenCC's standard Traditional form (the regional stage then gives 裏 → 裡 in
// Taiwan, as for every other word).
struct ScriptPhrase {
  std::string_view simplified;
  std::string_view traditional;
};

// Words OpenCC's phrase dictionary gets wrong for this art; matched before
// OpenCC's phrases (南斗 → 南斗, 台辅 → 台輔, 此系 → 此系).
std::span<const ScriptPhrase> ArtPhrases();
// Single characters whose first Traditional form in OpenCC is wrong for this
// art when no phrase covers them; matched after OpenCC's phrases and before
// its characters (丑 → 丑, not 醜; 奋斗 still gives 奮鬥).
std::span<const ScriptPhrase> ArtCharacters();
// Taiwan's vocabulary stage changes computing words into their Taiwan forms
// (程序 → 程式); these words keep their ordinary sense in the art's texts
// (運行 of a luck period is not 執行, 對象 of affection is not 物件). Keys and
// values are Traditional.
std::span<const ScriptPhrase> TaiwanKeptWords();
// Hong Kong's words of software (默认 → 預設, 保存 → 儲存, 打印 → 列印),
// matched before the art's phrases in Hong Kong output. Keys Simplified,
// values in OpenCC's standard Traditional forms.
std::span<const ScriptPhrase> HongKongWords();

}  // namespace ziwei::core
