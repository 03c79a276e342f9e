// A second copy of the program, for the tests: adds cases to a data.ini the
// way 保存 does, one after another.
//
//   case_library_writer FILE PREFIX COUNT
//
// adds the cases PREFIX0, PREFIX1, … (CaseLine's fixed fields) and exits 0
// when every save succeeded, 1 otherwise.
#include <QCoreApplication>
#include <cstdio>
#include <string>

#include "cases/case_library.h"
#include "tests/cases/case_lines.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc != 4) {
    std::fprintf(stderr, "usage: case_library_writer FILE PREFIX COUNT\n");
    return 2;
  }
  ziwei::cases::CaseLibrary library{std::filesystem::path(argv[1])};
  library.SetSaveLockWait(60000);
  if (library.Load()) return 1;
  const int count = std::stoi(argv[3]);
  for (int i = 0; i < count; ++i) {
    const auto r = library.Add(ziwei::cases::SplitCaseLine(ziwei::testing::CaseLine(argv[2] + std::to_string(i))));
    if (!r.ok()) {
      std::fprintf(stderr, "save %d failed (outcome %d)\n", i, static_cast<int>(r.outcome));
      return 1;
    }
  }
  return 0;
}
