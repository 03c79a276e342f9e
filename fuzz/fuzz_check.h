// The check of a fuzz target's property: when it does not hold, the input is
// a finding. The message names the property; abort() makes libFuzzer keep the
// input (crash-…) and stop.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#define FUZZ_CHECK(condition)                                                             \
  do {                                                                                    \
    if (!(condition)) {                                                                   \
      std::fprintf(stderr, "property does not hold: %s (%s:%d)\n", #condition, __FILE__, __LINE__); \
      std::abort();                                                                       \
    }                                                                                     \
  } while (0)

namespace ziwei::fuzz {

// The input cut into pieces at the byte 0x00 (a separator fuzzers find fast).
inline std::vector<std::string> Pieces(const unsigned char* data, std::size_t size, std::size_t maxPieces) {
  std::vector<std::string> out(1);
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 0 && out.size() < maxPieces) {
      out.emplace_back();
    } else {
      out.back().push_back(static_cast<char>(data[i]));
    }
  }
  return out;
}

}  // namespace ziwei::fuzz
