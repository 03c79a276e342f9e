#include "cli/options.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QStringList>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <iostream>
#include <map>

#include "core/file_error.h"
#include "core/platform.h"

#ifndef ZIWEI_VERSION
#define ZIWEI_VERSION "0.1"
#endif

namespace ziwei::cli {
namespace {

QString Q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }
std::string S(const QString& s) { return s.toStdString(); }

const OptionDef kHelp{"help", "", "显示本命令的说明"};
const OptionDef kScript{"script", "文字",
                         "输出的文字：simplified 简体（默认）、traditional-tw 繁体台湾用字、traditional-hk "
                         "繁体香港用字；中文取值简体、繁体两种写法都可输入"};
// Values taken exactly as typed in every script: a name is stored as the user
// wrote it, a path names a file.
constexpr std::string_view kAsTypedOptions[] = {"name", "out"};

// The command being run, for the hint under a refusal; empty before one is
// parsed.
std::string& CurrentCommandName() {
  static std::string name;
  return name;
}

// Whether the arguments ask for the help: -h or --help before a "--".
bool AsksForHelp(const std::vector<std::string>& args) {
  for (const std::string& a : args) {
    if (a == "--") return false;
    if (a == "-h" || a == "--help") return true;
  }
  return false;
}

core::Script& CurrentOutputScript() {
  static core::Script script = core::Script::Simplified;
  return script;
}

std::vector<const OptionDef*> AllOptions(const CommandDef& command) {
  std::vector<const OptionDef*> all;
  for (const auto& table : command.options)
    for (const OptionDef& o : table) all.push_back(&o);
  return all;
}

const OptionDef* FindOption(const std::vector<const OptionDef*>& all, std::string_view name) {
  for (const OptionDef* o : all)
    if (o->name == name) return o;
  return nullptr;
}

// The message for an argument list QCommandLineParser refused: an unknown
// option, a value after a switch (--leap=1), or an option whose value is
// missing at the end.
std::string RefusalMessage(const QCommandLineParser& parser, const std::vector<const OptionDef*>& all,
                           const std::vector<std::string>& args) {
  const QStringList unknown = parser.unknownOptionNames();
  if (!unknown.isEmpty()) {
    const QString name = unknown.first();
    if (name.size() == 1) {
      // The parser splits "-1999" or "-xy" into one-letter options; the
      // message names the argument as typed.
      for (const std::string& a : args) {
        if (a.size() < 2 || a[0] != '-' || a[1] == '-' || a.find(S(name), 1) == std::string::npos) continue;
        const bool negative = a.find_first_not_of("0123456789.", 1) == std::string::npos;
        return "未知选项：" + a + (negative ? "（不接受负数）" : "");
      }
    }
    return "未知选项：" + std::string(name.size() == 1 ? "-" : "--") + S(name);
  }
  for (const std::string& a : args) {
    if (a.rfind("--", 0) != 0) continue;
    const auto eq = a.find('=');
    if (eq == std::string::npos) continue;
    const OptionDef* o = FindOption(all, std::string_view(a).substr(2, eq - 2));
    if (o && o->valueName.empty()) return "选项 --" + std::string(o->name) + " 不带取值！";
  }
  if (!args.empty()) return "选项 " + args.back() + " 缺少取值！";
  return S(parser.errorText());
}

// Terminal columns of a text: the CJK characters and full-width forms take
// two columns, the rest one.
std::size_t DisplayWidth(std::string_view s) {
  std::size_t width = 0;
  for (char32_t cp : QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())).toStdU32String())
    width += cp >= 0x2E80 && cp != 0xFEFF ? 2 : 1;
  return width;
}

}  // namespace

bool ParsedOptions::Has(std::string_view name) const {
  return std::any_of(values_.begin(), values_.end(), [&](const auto& v) { return v.first == name; });
}

std::string ParsedOptions::Value(std::string_view name) const { return ValueOr(name, ""); }

std::string ParsedOptions::ValueOr(std::string_view name, std::string fallback) const {
  for (const auto& [n, v] : values_)
    if (n == name) return v;
  return fallback;
}

std::optional<ParsedOptions> ParseCommandLine(const CommandDef& command, const std::vector<std::string>& args,
                                              int* exitStatus) {
  const std::vector<const OptionDef*> all = AllOptions(command);
  QCommandLineParser parser;
  parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsOptions);
  parser.addOption(QCommandLineOption(QStringList{QStringLiteral("h"), QStringLiteral("help")}));
  parser.addOption(QCommandLineOption(QStringList{QStringLiteral("V"), QStringLiteral("version")}));
  {
    QCommandLineOption script(Q(kScript.name));
    script.setValueName(Q(kScript.valueName));
    parser.addOption(script);
  }
  for (const OptionDef* o : all) {
    QCommandLineOption option(Q(o->name));
    if (!o->valueName.empty()) option.setValueName(Q(o->valueName));
    parser.addOption(option);
  }

  QStringList list{QStringLiteral("ziwei-cli")};
  for (const std::string& a : args) list << Q(a);
  const bool parsedOk = parser.parse(list);
  CurrentCommandName() = std::string(command.name);
  // The script first, so that every message after this is shown in it; a
  // command line without --script is Simplified (also when one process parses
  // several, as the fuzz target does).
  core::Script script = core::Script::Simplified;
  CurrentOutputScript() = script;
  // The help wins over every other fault of the command line.
  const bool help = parsedOk ? parser.isSet(QStringLiteral("help")) : AsksForHelp(args);
  if (parser.isSet(Q(kScript.name))) {
    const std::string value = S(parser.values(Q(kScript.name)).value(0));
    const auto chosen = core::ParseScriptOption(value);
    if (!chosen && !help) {
      *exitStatus = BadInput("--script 的取值“" + value + "”无效（应为 simplified、traditional-tw 或 traditional-hk）！");
      return std::nullopt;
    }
    if (chosen) script = *chosen;
    CurrentOutputScript() = script;
  }
  if (help) {
    std::fputs(Shown(CommandHelp(command)).c_str(), stdout);
    *exitStatus = 0;
    return std::nullopt;
  }
  if (!parsedOk) {
    *exitStatus = BadInput(RefusalMessage(parser, all, args));
    return std::nullopt;
  }
  if (parser.isSet(QStringLiteral("version"))) {
    std::printf("%s\n", VersionText().c_str());
    *exitStatus = 0;
    return std::nullopt;
  }

  // Each option once: a second --year would silently win over the first.
  std::map<QString, int> seen;
  for (const QString& name : parser.optionNames()) {
    if (++seen[name] == 2) {
      *exitStatus = BadInput("选项 --" + S(name) + " 重复给出！每个选项只能给一次。");
      return std::nullopt;
    }
  }

  ParsedOptions parsed;
  parsed.script_ = script;
  for (const OptionDef* o : all) {
    const QString name = Q(o->name);
    if (!parser.isSet(name)) continue;
    std::string value = o->valueName.empty() ? std::string() : S(parser.value(name));
    // Chinese values in either script read as the program's own words.
    if (std::find(std::begin(kAsTypedOptions), std::end(kAsTypedOptions), o->name) == std::end(kAsTypedOptions))
      value = core::ToSimplified(value, script);
    parsed.values_.emplace_back(std::string(o->name), std::move(value));
  }
  for (const QString& p : parser.positionalArguments()) parsed.positional_.push_back(core::ToSimplified(S(p), script));
  if (static_cast<int>(parsed.positional_.size()) > command.maxPositional) {
    const std::string& extra = parsed.positional_[static_cast<std::size_t>(command.maxPositional)];
    *exitStatus = BadInput(command.maxPositional == 0 ? "多余的参数：" + extra + "（本命令只接受选项）"
                                                      : "多余的参数：" + extra);
    return std::nullopt;
  }
  return parsed;
}

std::string CommandHelp(const CommandDef& command) {
  std::string out = "用法：ziwei-cli " + std::string(command.synopsis) + "\n\n" + std::string(command.summary) + "\n";
  std::vector<const OptionDef*> all = AllOptions(command);
  all.push_back(&kScript);
  all.push_back(&kHelp);
  std::vector<std::pair<std::string, std::string_view>> rows;
  std::size_t width = 0;
  for (const OptionDef* o : all) {
    std::string left = o->name == "help" ? "-h, " : "";
    left.append("--").append(o->name);
    if (!o->valueName.empty()) left.append(" ").append(o->valueName);
    width = std::max(width, DisplayWidth(left));
    rows.emplace_back(std::move(left), o->help);
  }
  out += "\n选项：\n";
  for (const auto& [left, help] : rows) {
    const auto pad = width - DisplayWidth(left);
    out += "  " + left + std::string(pad + 2, ' ') + std::string(help) + "\n";
  }
  return out;
}

std::string VersionText() { return std::string("ziwei-cli ") + ZIWEI_VERSION; }

core::Script OutputScript() { return CurrentOutputScript(); }
void SetOutputScript(core::Script script) { CurrentOutputScript() = script; }

std::string Shown(std::string_view text, std::span<const std::string> asTyped) {
  return ForTerminal(core::ToScriptKeeping(text, OutputScript(), asTyped));
}

const std::string& TerminalCharset() {
  static const std::string charset = core::platform::LocaleCharset();
  return charset;
}

bool IsUtf8Charset(std::string_view charset) { return charset == "UTF-8" || charset == "utf8"; }

std::string ForTerminal(std::string_view utf8) {
  if (IsUtf8Charset(TerminalCharset())) return std::string(utf8);
  // A text the locale's character set cannot hold is written as UTF-8 rather
  // than cut.
  return core::platform::ConvertCharset(TerminalCharset().c_str(), "UTF-8", utf8).value_or(std::string(utf8));
}

std::optional<std::string> FromTerminal(std::string_view text) {
  if (IsUtf8Charset(TerminalCharset())) return std::string(text);
  return core::platform::ConvertCharset("UTF-8", TerminalCharset().c_str(), text);
}

std::string UsageHint() {
  const std::string& name = CurrentCommandName();
  return name.empty() ? "用 ziwei-cli --help 查看用法" : "用 ziwei-cli " + name + " --help 查看用法";
}

int FinishOutput(int status) {
  int error = core::platform::FinishStandardOutput();
  std::cout.flush();
  const bool streamFailed = !std::cout;
  std::cout.clear();
  if (error == 0 && !streamFailed) return status;
  if (error == 0) error = EIO;
  const std::string message = Shown("无法写出结果：" + core::DescribeSystemError(error));
  std::fwrite(message.data(), 1, message.size(), stderr);
  std::fputc('\n', stderr);
  return status == 0 ? 1 : status;
}

std::string ShownJson(std::string_view json, std::span<const std::string> asTyped) {
  return core::JsonValuesToScript(json, OutputScript(), asTyped);
}

int BadInput(std::string_view text) {
  const std::string message = Shown(std::string(text) + "\n" + UsageHint());
  std::fwrite(message.data(), 1, message.size(), stderr);
  std::fputc('\n', stderr);
  return kBadInput;
}

}  // namespace ziwei::cli
