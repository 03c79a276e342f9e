// ziwei-cli's command line and its --batch lines, run in this process.
//
// The input picks a command (cast, cast --batch, pillars or terms), then holds its
// arguments separated by the byte 0x00; for cast --batch the last piece is
// standard input. Render and search are left out (render writes files where
// its arguments say, search --all runs for a long time).
// Properties: the exit status is 0, 1 or 2; standard output and standard
// error are valid UTF-8 whatever the arguments and input; when JSON is asked
// for, every line of standard output is a JSON object.
//
// What ziwei-cli writes to standard error is captured like its output (and
// checked); the sanitizers keep reporting to the real standard error.
#include <QByteArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <sanitizer/common_interface_defs.h>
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

void Empty(std::FILE* f) {
  std::rewind(f);
  if (ftruncate(fileno(f), 0) != 0) std::abort();
}

std::string ReadAll(std::FILE* f) {
  std::string text;
  std::rewind(f);
  char buf[65536];
  for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) text.append(buf, n);
  return text;
}

// Runs ziwei-cli with `args` and `input` on standard input; returns the exit
// status and fills `out` and `err` with what it wrote to standard output and
// standard error.
int Run(std::vector<std::string> args, const std::string& input, std::string& out, std::string& err) {
  static std::FILE* in = std::tmpfile();
  static std::FILE* captured = std::tmpfile();
  static std::FILE* capturedErr = std::tmpfile();
  // A sanitizer report in the middle of a run goes to the real standard error.
  static const bool reportsKept = [] {
    __sanitizer_set_report_fd(reinterpret_cast<void*>(static_cast<std::intptr_t>(dup(2))));
    return true;
  }();
  (void)reportsKept;
  Empty(in);
  std::fwrite(input.data(), 1, input.size(), in);
  std::fflush(in);
  std::rewind(in);
  Empty(captured);
  Empty(capturedErr);

  std::fflush(stdout);
  std::fflush(stderr);
  const int savedOut = dup(1), savedIn = dup(0), savedErr = dup(2);
  dup2(fileno(captured), 1);
  dup2(fileno(capturedErr), 2);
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
  std::cerr.flush();
  std::fflush(stdout);
  std::fflush(stderr);
  dup2(savedOut, 1);
  dup2(savedErr, 2);
  dup2(savedIn, 0);
  close(savedOut);
  close(savedErr);
  close(savedIn);
  clearerr(stdin);
  std::cin.clear();

  out = ReadAll(captured);
  err = ReadAll(capturedErr);
  return status;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  std::vector<std::string> args = ziwei::fuzz::Pieces(data + 1, size - 1, 24);
  std::string input;
  bool json = false;
  switch (data[0] % 4) {
    case 0:
      args.insert(args.begin(), "cast");
      break;
    case 1:
      input = args.back();
      args.pop_back();
      args.insert(args.begin(), {"cast", "--batch"});
      json = true;
      break;
    case 2:
      args.insert(args.begin(), "pillars");
      break;
    default:
      args.insert(args.begin(), "terms");
      break;
  }
  for (const std::string& a : args) {
    if (a == "--format=json" || a == "json") json = true;
  }
  std::string out, err;
  const int status = Run(args, input, out, err);
  // ZIWEI_FUZZ_ECHO=1 shows what the run wrote (for looking into a finding).
  static const bool echo = std::getenv("ZIWEI_FUZZ_ECHO") != nullptr;
  if (echo) std::fprintf(stderr, "status %d, output:\n%s\nerrors:\n%s\n", status, out.c_str(), err.c_str());
  FUZZ_CHECK(status == 0 || status == 1 || status == 2);
  FUZZ_CHECK(ziwei::text::IsValidUtf8(out));
  FUZZ_CHECK(ziwei::text::IsValidUtf8(err));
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
