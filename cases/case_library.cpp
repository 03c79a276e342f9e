#include "cases/case_library.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <system_error>

#include "core/encoding.h"
#include "core/file_io.h"
#include "engine/text.h"

namespace fs = std::filesystem;

namespace ziwei::cases {
namespace {

void AppendTwoDigits(std::string& s, int v) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02d", v);
  s += buf;
}

}  // namespace

std::string CaseRow::Line() const {
  std::string line;
  for (const std::string& c : cells) line += c;
  return line;
}

std::string CaseRow::Name() const { return text::Trim(cells[1]); }

CaseRow SplitCaseLine(std::string_view line) {
  CaseRow row;
  for (std::size_t i = 0; i < kCaseColumnCount; ++i)
    row.cells[i] = text::Mid(line, kCaseColumns[i].start, kCaseColumns[i].width);
  return row;
}

std::string FormatCastTime(const calendar::LocalTime& t) {
  std::string s = std::to_string(t.date.year);
  if (s.size() < 4) s.insert(0, 4 - s.size(), '0');
  s += "年";
  AppendTwoDigits(s, t.date.month);
  s += "月";
  AppendTwoDigits(s, t.date.day);
  s += "日";
  AppendTwoDigits(s, t.hour);
  s += "时";
  AppendTwoDigits(s, t.minute);
  s += "分";
  AppendTwoDigits(s, t.second);
  s += "秒";
  return s;
}

CaseRow MakeCaseRow(const MingLi& r, std::string_view castTime) {
  CaseRow row;
  row.cells[0] = r.Category.str();
  row.cells[1] = r.Name.str();
  row.cells[2] = r.Sex.str();
  row.cells[3] = r.BirthText.str();
  row.cells[4] = r.LeapFlag.str();
  row.cells[5] = r.LifeStarText.str();
  row.cells[6] = std::string(castTime);
  row.cells[7] = r.PillarsText;
  return row;
}

std::vector<std::string> CaseLinesOfText(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t from = 0;
  while (from < text.size()) {
    std::size_t end = text.find('\n', from);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(from, end - from);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);  // CR LF
    lines.emplace_back(line);
    from = end + 1;
  }
  core::RemoveDuplicateItems(lines);
  std::erase_if(lines, [](const std::string& l) { return l.empty(); });
  return lines;
}

std::string CaseNameProblem(std::string_view name) {
  if (!core::Utf8ToGb18030(name)) return "姓名中有无法保存的字符，请重新输入！";
  for (char32_t c : text::ToU32(name)) {
    if (c < 0x20 || (c >= 0x7F && c <= 0x9F))
      return "姓名中不能有回车、换行、制表符等控制字符，请重新输入！";
  }
  if (text::Length(name) > kNameWidth) return "姓名最多只能有10个字，请重新输入！";
  return {};
}

std::string CaseLibraryText(const std::vector<CaseRow>& rows) {
  std::string text;
  text.reserve(rows.size() * 120 + 2);
  for (const CaseRow& r : rows) {
    for (const std::string& c : r.cells) text += c;
    text += "\r\n";
  }
  text += "\r\n";
  return text;
}

CaseLibrary::CaseLibrary(fs::path file, TextLess less) : file_(std::move(file)), less_(std::move(less)) {
  if (!less_) less_ = [](std::string_view a, std::string_view b) { return a < b; };
}

std::optional<core::FileError> CaseLibrary::Load() {
  rows_.clear();
  nameKeys_.clear();
  unreadable_ = false;
  std::error_code ec;
  const fs::file_status st = fs::status(file_, ec);
  if (st.type() == fs::file_type::not_found) return std::nullopt;

  core::ReadResult raw = core::ReadFileBytes(file_);
  if (!raw.ok()) {
    if (raw.error->code == ENOENT) return std::nullopt;  // removed in the meantime
    unreadable_ = true;
    return raw.error;
  }
  const std::optional<std::string> text = core::Gb18030ToUtf8(raw.text);
  if (!text) {
    unreadable_ = true;
    return core::MakeFileError(core::FileOperation::Read, EILSEQ, file_);
  }
  // The whole file is decoded before the list is touched.
  std::vector<std::string> lines = CaseLinesOfText(*text);
  rows_.reserve(lines.size());
  nameKeys_.reserve(lines.size());
  for (const std::string& line : lines) {
    rows_.push_back(SplitCaseLine(line));
    nameKeys_.push_back(rows_.back().Name());
  }
  if (sortColumn_) Sort();
  return std::nullopt;
}

CaseLibrary::SaveResult CaseLibrary::Save() {
  if (unreadable_) return {SaveOutcome::Refused, std::nullopt};
  if (rows_.empty()) return {SaveOutcome::NothingToDo, std::nullopt};
  const std::optional<std::string> bytes = core::Utf8ToGb18030(CaseLibraryText(rows_));
  if (!bytes) return {SaveOutcome::Failed, core::MakeFileError(core::FileOperation::Write, EILSEQ, file_)};
  core::WriteResult w = core::WriteFileAtomically(*bytes, file_);
  if (!w.ok()) return {SaveOutcome::Failed, w.error};
  return {SaveOutcome::Written, std::nullopt};
}

bool CaseLibrary::Before(const CaseRow& a, const CaseRow& b) const {
  const std::size_t c = *sortColumn_;
  return descending_ ? less_(b.cells[c], a.cells[c]) : less_(a.cells[c], b.cells[c]);
}

void CaseLibrary::Sort() {
  std::stable_sort(rows_.begin(), rows_.end(), [this](const CaseRow& a, const CaseRow& b) { return Before(a, b); });
}

std::size_t CaseLibrary::Append(CaseRow row) {
  auto at = rows_.end();
  if (sortColumn_) {
    at = std::upper_bound(rows_.begin(), rows_.end(), row,
                          [this](const CaseRow& a, const CaseRow& b) { return Before(a, b); });
  }
  const std::size_t index = static_cast<std::size_t>(at - rows_.begin());
  rows_.insert(at, std::move(row));
  return index;
}

CaseLibrary::DeleteResult CaseLibrary::Delete(std::size_t index) {
  DeleteResult result;
  if (unreadable_ || index >= rows_.size()) return result;
  rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(index));
  if (rows_.empty()) {
    // No row remains: the library is no file at all.
    std::error_code ec;
    fs::remove(file_, ec);
    if (ec) result.error = core::MakeFileError(core::FileOperation::Write, ec.value(), file_);
  } else {
    SaveResult saved = Save();
    if (!saved.ok()) result.error = saved.error;
  }
  std::optional<core::FileError> reload = Load();
  if (!result.error) result.error = reload;
  return result;
}

void CaseLibrary::SortBy(std::size_t column) {
  if (column >= kCaseColumnCount) return;
  sortColumn_ = column;
  descending_ = !descending_;
  Sort();
}

bool CaseLibrary::HasName(std::string_view trimmedName) const {
  return std::find(nameKeys_.begin(), nameKeys_.end(), trimmedName) != nameKeys_.end();
}

}  // namespace ziwei::cases
