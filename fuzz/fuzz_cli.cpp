// ziwei-cli's command line and its --batch lines, run in this process.
//
// The input picks a command (cast, cast --batch or pillars), then holds its
// arguments separated by the byte 0x00; for cast --batch the last piece is
// standard input. Render and search are left out (render writes files where
// its arguments say, search --all runs for a long time).
// Properties: the exit status is 0, 1 or 2; standard output is valid UTF-8
// whatever the arguments and input; when JSON is asked for, every line of
// standard output is a JSON object.
#include <QByteArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/text.h"
#include "fuzz/fuzz_check.h"

int ZiweiCliMain(int argc, char** argv);  // cli/main.cpp's main, renamed for this target

namespace {

// Runs ziwei-cli with `args` and `input` on standard input; returns the exit
// status and fills `out` with what it wrote to standard output.
int Run(std::vector<std::string> args, const std::string& input, std::string& out) {
  static std::FILE* in = std::tmpfile();
  static std::FILE* captured = std::tmpfile();
  std::rewind(in);
  if (ftruncate(fileno(in), 0) != 0) std::abort();
  std::fwrite(input.data(), 1, input.size(), in);
  std::fflush(in);
  std::rewind(in);
  std::rewind(captured);
  if (ftruncate(fileno(captured), 0) != 0) std::abort();

  std::fflush(stdout);
  const int savedOut = dup(1), savedIn = dup(0);
  dup2(fileno(captured), 1);
  dup2(fileno(in), 0);
  std::fseek(stdin, 0, SEEK_SET);  // also drops what the stream had buffered
  clearerr(stdin);
  std::cin.clear();

  args.insert(args.begin(), "ziwei-cli");
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  const int status = ZiweiCliMain(static_cast<int>(args.size()), argv.data());

  std::cout.flush();
  std::fflush(stdout);
  dup2(savedOut, 1);
  dup2(savedIn, 0);
  close(savedOut);
  close(savedIn);
  clearerr(stdin);
  std::cin.clear();

  out.clear();
  std::rewind(captured);
  char buf[65536];
  for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, captured)) > 0;) out.append(buf, n);
  return status;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  std::vector<std::string> args = ziwei::fuzz::Pieces(data + 1, size - 1, 24);
  std::string input;
  bool json = false;
  switch (data[0] % 3) {
    case 0:
      args.insert(args.begin(), "cast");
      break;
    case 1:
      input = args.back();
      args.pop_back();
      args.insert(args.begin(), {"cast", "--batch"});
      json = true;
      break;
    default:
      args.insert(args.begin(), "pillars");
      break;
  }
  for (const std::string& a : args) {
    if (a == "--format=json" || a == "json") json = true;
  }
  std::string out;
  const int status = Run(args, input, out);
  // ZIWEI_FUZZ_ECHO=1 shows what the run wrote (for looking into a finding).
  static const bool echo = std::getenv("ZIWEI_FUZZ_ECHO") != nullptr;
  if (echo) std::fprintf(stderr, "status %d, output:\n%s\n", status, out.c_str());
  FUZZ_CHECK(status == 0 || status == 1 || status == 2);
  FUZZ_CHECK(ziwei::text::IsValidUtf8(out));
  if (json && args[0] == "cast") {
    // Text output may follow a --format given twice or a help text; only
    // check lines that start as JSON does.
    std::size_t from = 0;
    while (from < out.size()) {
      std::size_t end = out.find('\n', from);
      if (end == std::string::npos) end = out.size();
      const std::string line = out.substr(from, end - from);
      from = end + 1;
      if (line.empty() || line[0] != '{') continue;
      QJsonParseError error;
      const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(line), &error);
      FUZZ_CHECK(error.error == QJsonParseError::NoError && doc.isObject());
    }
  }
  return 0;
}
