// A small streaming JSON writer (UTF-8, no dependencies). Commas are placed
// automatically; keys and texts are escaped. Output has no blanks, so one
// object is one line. The output is always valid UTF-8: an ill-formed byte
// sequence in a key or text is written as U+FFFD.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ziwei {

class JsonWriter {
 public:
  void BeginObject();
  void EndObject();
  void BeginArray();
  void EndArray();
  // Inside an object: the key of the next value.
  void Key(std::string_view key);
  void String(std::string_view value);
  void Int(long long value);
  // A real number with a fixed count of decimals (0.1234 with 4); a value
  // that is not finite is written as null.
  void Fixed(double value, int decimals);
  void Bool(bool value);
  void Null();

  // Key and value in one call, inside an object.
  void Field(std::string_view key, std::string_view value) { Key(key), String(value); }
  void Field(std::string_view key, const char* value) { Key(key), String(value); }
  void Field(std::string_view key, int value) { Key(key), Int(value); }
  void Field(std::string_view key, bool value) { Key(key), Bool(value); }

  const std::string& str() const { return out_; }
  std::string Take() { return std::move(out_); }

 private:
  void BeforeValue();
  void Escaped(std::string_view s);

  std::string out_;
  // One entry per open object/array: true once it holds a member.
  std::vector<bool> hasMember_;
  bool afterKey_ = false;
};

}  // namespace ziwei
