// Command-line options of the ziwei-cli commands, parsed by Qt's
// QCommandLineParser with the program's own Chinese messages:
//
//   --year 甲子 and --year=甲子 are the same; -h and --help print the
//   command's help; an option given twice, an unknown option, a missing value
//   and a value after a plain switch are refused with status 2.
//
// Each command describes its options once, in a table, and gets both its
// parsing and its help text from it.
//
// Every command also takes --script simplified|traditional-tw|traditional-hk:
// its texts (standard output, messages) are then shown in Traditional script
// (JSON keeps its keys and converts its values), and its Chinese option
// values may be typed in either script (遷移 reads as 迁移) — except a name
// and a file path, which are taken as typed.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/script.h"

namespace ziwei::cli {

constexpr int kBadInput = 2;

struct OptionDef {
  std::string_view name;       // long name without the dashes: "year"
  std::string_view valueName;  // shown in the help ("甲子"); empty for a switch
  std::string_view help;       // one line of Chinese
};

struct CommandDef {
  std::string_view name;      // "cast"
  std::string_view synopsis;  // the usage after "ziwei-cli ": "cast --year 甲子 … "
  std::string_view summary;   // what the command does, one line
  std::vector<std::span<const OptionDef>> options;  // one or more tables
  int maxPositional = 0;      // positional arguments allowed
  std::string_view positionalName;  // shown in the help ("YEAR [YEAR2]")
};

class ParsedOptions {
 public:
  // Whether the option was given (a switch, or an option with a value).
  bool Has(std::string_view name) const;
  // The value of an option, or "" when it was not given.
  std::string Value(std::string_view name) const;
  // The value when given, else `fallback`.
  std::string ValueOr(std::string_view name, std::string fallback) const;
  const std::vector<std::string>& Positional() const { return positional_; }
  // The script of --script (Simplified when not given).
  core::Script Script() const { return script_; }

 private:
  friend std::optional<ParsedOptions> ParseCommandLine(const CommandDef&, const std::vector<std::string>&, int*);
  std::vector<std::pair<std::string, std::string>> values_;
  std::vector<std::string> positional_;
  core::Script script_ = core::Script::Simplified;
};

// The script of the output, as the command line's --script set it.
core::Script OutputScript();
// Sets it before any command is parsed (the general help, `ziwei-cli
// --script traditional-tw help`).
void SetOutputScript(core::Script script);
// Text for standard output or error in the output script; `asTyped` texts
// (the name the user gave) stay as they are.
std::string Shown(std::string_view text, std::span<const std::string> asTyped = {});
// A JSON text with its values (and its Chinese keys) in the output script.
std::string ShownJson(std::string_view json, std::span<const std::string> asTyped = {});

// Text for standard output or error in the character set of the user's
// locale (GB18030 on a zh_CN.GB18030 terminal; UTF-8 as it is). JSON never
// passes here: it stays UTF-8.
std::string ForTerminal(std::string_view utf8);
// An argument as the terminal gave it, in UTF-8; nullopt when it is not valid
// in the locale's character set.
std::optional<std::string> FromTerminal(std::string_view text);

// The line under a refusal: "用 ziwei-cli CMD --help 查看用法".
std::string UsageHint();

// Ends a run of ziwei-cli: writes out standard output and checks that every
// write to it succeeded. Returns `status`, or 1 (when `status` was 0) after a
// Chinese message on standard error when a write failed (a full disk, a
// closed pipe's reader gone, /dev/full).
int FinishOutput(int status);

// Parses a command's arguments (those after the command's name). Returns the
// options, or nullopt with `*exitStatus` set: 0 after printing the help asked
// for by -h/--help (or the version asked for by --version), kBadInput after
// printing a Chinese message to standard error.
std::optional<ParsedOptions> ParseCommandLine(const CommandDef& command, const std::vector<std::string>& args,
                                              int* exitStatus);

// The help text of a command: its usage line, its summary and a table of its
// options.
std::string CommandHelp(const CommandDef& command);

// The program's version, as `ziwei-cli --version` prints it.
std::string VersionText();

// Prints `message` (in the output script), a line break and the usage hint
// of the command being run to standard error; returns kBadInput.
int BadInput(std::string_view message);

}  // namespace ziwei::cli
