// Test text in the files' own encoding: UTF-8 literals converted to GB18030.
#pragma once

#include <string>
#include <string_view>

#include "core/encoding.h"

namespace ziwei::testing {

inline std::string Gb(std::string_view utf8) { return core::Utf8ToGb18030(utf8).value(); }

}  // namespace ziwei::testing
