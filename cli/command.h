// Sub-commands of ziwei-cli. Each cmd_*.cpp file registers its commands with
// ZIWEI_CLI_COMMAND; main() parses the arguments after the command's name
// against the command's option tables and runs it.
//
// Exit status: 0 success, 2 bad input (message in Chinese on standard error),
// 1 any other failure.
#pragma once

#include <vector>

#include "cli/options.h"

namespace ziwei::cli {

using CommandFn = int (*)(const ParsedOptions& options);

struct Command {
  const CommandDef* definition;
  CommandFn run;
};

// Registers a command at static initialisation; returns true.
bool RegisterCommand(const Command& c);
const std::vector<Command>& Commands();

}  // namespace ziwei::cli

#define ZIWEI_CLI_CAT2(a, b) a##b
#define ZIWEI_CLI_CAT(a, b) ZIWEI_CLI_CAT2(a, b)
#define ZIWEI_CLI_COMMAND(definition, fn)                                           \
  static const bool ZIWEI_CLI_CAT(ziwei_cli_registered_, __LINE__) =          \
      ::ziwei::cli::RegisterCommand(::ziwei::cli::Command{&(definition), fn})
