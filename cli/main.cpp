#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "cli/command.h"
#include "cli/options.h"
#include "core/script.h"
#include "engine/text.h"

#ifdef ZIWEI_CLI_FULL_NAME
#include <filesystem>

#include "core/platform.h"
#endif

namespace ziwei::cli {

std::vector<Command>& Registry() {
  static std::vector<Command> commands;
  return commands;
}

bool RegisterCommand(const Command& c) {
  Registry().push_back(c);
  return true;
}

const std::vector<Command>& Commands() { return Registry(); }

}  // namespace ziwei::cli

namespace {

using ziwei::cli::Command;

std::vector<Command> SortedCommands() {
  auto commands = ziwei::cli::Commands();
  std::sort(commands.begin(), commands.end(),
            [](const Command& a, const Command& b) { return a.definition->name < b.definition->name; });
  return commands;
}

void PrintUsage(std::FILE* out) {
  std::string text = "用法: ziwei-cli <命令> [选项]\n      ziwei-cli <命令> --help   显示该命令的全部选项\n\n命令:\n";
  for (const Command& c : SortedCommands())
    text += "  " + std::string(c.definition->synopsis) + "\n      " + std::string(c.definition->summary) + "\n";
  text += "\n  -V, --version  显示版本\n";
  // In the script of a --script given before the command or with help.
  std::fputs(ziwei::cli::Shown(text).c_str(), out);
}

const Command* FindCommand(const std::string& name) {
  for (const Command& c : ziwei::cli::Commands())
    if (name == c.definition->name) return &c;
  return nullptr;
}

#ifdef ZIWEI_CLI_FULL_NAME
// This build of ziwei-cli carries the commands that draw nothing, and so
// loads no part of Qt's GUI and no font at start. Drawing (render) and the
// lists of every command (the usage, `help`, an unknown command) are done by
// the full build beside it, ZIWEI_CLI_FULL_NAME, which this process becomes
// with the same arguments. Found next to this executable (the build tree)
// or in ../libexec/ziwei (an installation). Returns only when it cannot be
// run, with the exit status to give.
int RunFullBuild(int argc, char** argv) {
  namespace fs = std::filesystem;
  const fs::path self = ziwei::core::platform::ExecutablePath();
  const fs::path dir = self.parent_path();
  std::error_code ec;
  for (const fs::path& full : {dir / ZIWEI_CLI_FULL_NAME, dir / ".." / "libexec" / "ziwei" / ZIWEI_CLI_FULL_NAME}) {
    if (self.empty() || !fs::is_regular_file(full, ec)) continue;
    std::vector<std::string> args(argv, argv + argc);
    args[0] = full.string();
    const int error = ziwei::core::platform::ExecProgram(full, args);
    std::fprintf(stderr, "无法运行 %s（错误 %d）！\n", full.string().c_str(), error);
    return 1;
  }
  std::fprintf(stderr, "找不到 %s：它应与 ziwei-cli 放在一起（绘图与命令说明由它完成）！\n", ZIWEI_CLI_FULL_NAME);
  return 1;
}
#endif

// Runs the command line; returns the exit status.
int RunCommandLine(std::vector<std::string> args) {
  // A terminal in another character set (zh_CN.GB18030) types its own bytes;
  // every text reaches the charts and the JSON output as UTF-8: refuse what
  // is neither rather than write bytes no reader accepts.
  for (std::size_t i = 0; i < args.size(); ++i) {
    auto utf8 = ziwei::cli::FromTerminal(args[i]);
    if (!utf8 || !ziwei::text::IsValidUtf8(*utf8))
      return ziwei::cli::BadInput("第" + std::to_string(i + 1) + "个参数不是有效的 UTF-8 文字（请在 UTF-8 终端中输入）！");
    args[i] = std::move(*utf8);
  }
  // --script before the command (or anywhere in a request for help) sets the
  // script of the help and of the messages before a command is known; a
  // command then gets it among its own options.
  std::vector<std::string> scriptOption;
  auto takeScript = [&](std::size_t at) {
    const std::string& a = args[at];
    const bool joined = a.rfind("--script=", 0) == 0;
    if (!joined && (a != "--script" || at + 1 >= args.size())) return false;
    const auto script = ziwei::core::ParseScriptOption(joined ? a.substr(9) : args[at + 1]);
    if (!script) return false;  // the command's parser says what is wrong with it
    ziwei::cli::SetOutputScript(*script);
    const auto from = args.begin() + static_cast<std::ptrdiff_t>(at), to = from + (joined ? 1 : 2);
    scriptOption.assign(from, to);
    args.erase(from, to);
    return true;
  };
  if (!args.empty()) takeScript(0);
  const std::string first = args.empty() ? "" : args[0];
  if (args.empty() || first == "help" || first == "--help" || first == "-h") {
    for (std::size_t i = 1; scriptOption.empty() && i < args.size(); ++i) takeScript(i);
    if (args.size() >= 2 && first == "help") {
      const Command* c = FindCommand(args[1]);
      if (!c) {
        const std::vector<std::string> typed{args[1]};
        std::fputs(ziwei::cli::Shown("未知命令：" + args[1] + "\n", typed).c_str(), stderr);
        PrintUsage(stderr);
        return ziwei::cli::kBadInput;
      }
      std::fputs(ziwei::cli::Shown(ziwei::cli::CommandHelp(*c->definition)).c_str(), stdout);
      return 0;
    }
    PrintUsage(args.empty() ? stderr : stdout);
    return args.empty() ? ziwei::cli::kBadInput : 0;
  }
  if (first == "--version" || first == "-V") {
    std::printf("%s\n", ziwei::cli::VersionText().c_str());
    return 0;
  }
  const Command* command = FindCommand(first);
  if (!command) {
    const std::vector<std::string> typed{first};
    std::fputs(ziwei::cli::Shown("未知命令：" + first + "\n", typed).c_str(), stderr);
    PrintUsage(stderr);
    return ziwei::cli::kBadInput;
  }
  args.erase(args.begin());
  args.insert(args.end(), scriptOption.begin(), scriptOption.end());
  int status = 0;
  const auto options = ziwei::cli::ParseCommandLine(*command->definition, args, &status);
  if (!options) return status;
  return command->run(*options);
}

}  // namespace

int main(int argc, char** argv) {
#ifdef ZIWEI_CLI_FULL_NAME
  // The command names are ASCII: which build runs them is told from the raw
  // arguments, and the full build reads them again itself.
  const std::string first = argc >= 2 ? argv[1] : "";
  if (argc < 2 || first == "help" || first == "--help" || first == "-h" ||
      (first != "--version" && first != "-V" && !FindCommand(first)))
    return RunFullBuild(argc, argv);
#endif
  // Every command's output is checked when it ends: a write that failed (a
  // full disk) is a failure, never a silent cut.
  return ziwei::cli::FinishOutput(RunCommandLine(std::vector<std::string>(argv + 1, argv + argc)));
}
