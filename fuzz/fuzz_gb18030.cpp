// GB18030 and UTF-8 text: the conversions of the program's files.
// Properties: whatever the bytes, every decoded text is valid UTF-8; a text
// that decodes encodes back to bytes that decode to the same text; valid
// UTF-8 encodes to GB18030 and back unchanged; the strict and the lossy
// decoding agree where the strict one succeeds; valid UTF-8 stored as a line
// of a file reads back as itself; the JSON writer writes valid UTF-8 for any
// bytes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/encoding.h"
#include "engine/json_writer.h"
#include "engine/text.h"
#include "fuzz/fuzz_check.h"

using namespace ziwei;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);

  const auto strict = core::Gb18030ToUtf8(bytes);
  const std::string lossy = core::Gb18030ToUtf8Lossy(bytes);
  FUZZ_CHECK(text::IsValidUtf8(lossy));
  if (strict) {
    FUZZ_CHECK(text::IsValidUtf8(*strict));
    FUZZ_CHECK(lossy == *strict);
    const auto again = core::Utf8ToGb18030(*strict);
    FUZZ_CHECK(again.has_value());
    FUZZ_CHECK(core::Gb18030ToUtf8(*again) == strict);
  }

  if (const auto file = core::DecodeGb18030OrUtf8(bytes)) {
    FUZZ_CHECK(text::IsValidUtf8(file->text));
    FUZZ_CHECK(core::Utf8ToGb18030(file->text).has_value());
  }

  const std::string valid = text::ValidUtf8(bytes);
  FUZZ_CHECK(text::IsValidUtf8(valid));
  FUZZ_CHECK((valid == bytes) == text::IsValidUtf8(bytes));
  if (text::IsValidUtf8(bytes)) {
    const auto gb = core::Utf8ToGb18030(bytes);
    FUZZ_CHECK(gb.has_value());
    FUZZ_CHECK(core::Gb18030ToUtf8(*gb) == bytes);
    // A line as a save stores it reads back as the same text.
    const auto stored = core::StoredLineBytes(bytes);
    FUZZ_CHECK(stored.has_value());
    const auto back = core::DecodeGb18030OrUtf8(*stored);
    FUZZ_CHECK(back && back->text == bytes);
  }

  JsonWriter w;
  w.BeginObject();
  w.Field(bytes, bytes);
  w.EndObject();
  FUZZ_CHECK(text::IsValidUtf8(w.str()));

  const std::string lf = core::ToLf(bytes);
  FUZZ_CHECK(lf.find('\r') == std::string::npos);
  FUZZ_CHECK(core::ToLf(core::ToCrLf(lf)) == lf);
  return 0;
}
