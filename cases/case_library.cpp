#include "cases/case_library.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <system_error>
#include <unordered_set>

#include "core/encoding.h"
#include "core/file_io.h"
#include "ui/save_lock.h"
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

LibraryLines DecodeLibrary(std::string_view bytes) {
  LibraryLines out;
  std::unordered_set<std::string> seen;
  std::size_t number = 0;
  for (std::size_t from = 0; from < bytes.size();) {
    // GB18030 and UTF-8 never use the byte LF inside a character.
    std::size_t end = bytes.find('\n', from);
    if (end == std::string_view::npos) end = bytes.size();
    std::string_view raw = bytes.substr(from, end - from);
    from = end + 1;
    ++number;
    if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);  // CR LF
    if (raw.empty()) continue;
    if (auto line = core::DecodeGb18030OrUtf8(raw)) {
      // A line in UTF-8 that a save writes otherwise (in GB18030); one whose
      // GB18030 would read back as other text stays as it is.
      if (core::SaveRewritesLine(raw, *line)) out.utf8 = true;
      if (line->text.empty() || !seen.insert(line->text).second) continue;
      out.lines.push_back(std::move(line->text));
      out.lineNumbers.push_back(0);
    } else {
      out.lines.push_back(core::Gb18030ToUtf8Lossy(raw));
      out.lineNumbers.push_back(number);
      out.badLines.push_back(number);
    }
  }
  return out;
}

CaseLibrary::CaseLibrary(fs::path file, TextLess less)
    : file_(std::move(file)), less_(std::move(less)), lockWaitMs_(ui::kSaveLockWaitMs) {
  if (!less_) less_ = [](std::string_view a, std::string_view b) { return a < b; };
}

fs::path CaseLibrary::BackupFile() const {
  fs::path backup = file_;
  backup += ".utf8.bak";
  return backup;
}

namespace {

// What is on disk now: nothing, the decoded lines, or the read error.
struct DiskLibrary {
  std::optional<core::FileError> error;  // the file exists but cannot be read
  std::string bytes;
  LibraryLines lines;
};

DiskLibrary ReadLibrary(const fs::path& file) {
  DiskLibrary d;
  std::error_code ec;
  if (fs::status(file, ec).type() == fs::file_type::not_found) return d;
  core::ReadResult raw = core::ReadFileBytes(file);
  if (!raw.ok()) {
    if (raw.error->code != ENOENT) d.error = raw.error;  // ENOENT: removed in the meantime
    return d;
  }
  d.bytes = std::move(raw.text);
  d.lines = DecodeLibrary(d.bytes);
  return d;
}

}  // namespace

std::optional<core::FileError> CaseLibrary::Load() {
  rows_.clear();
  nameKeys_.clear();
  badLines_.clear();
  unreadable_ = false;
  utf8_ = false;
  // The whole file is read and decoded before the list is touched.
  DiskLibrary disk = ReadLibrary(file_);
  if (disk.error) {
    unreadable_ = true;
    return disk.error;
  }
  const LibraryLines& l = disk.lines;
  rows_.reserve(l.lines.size());
  nameKeys_.reserve(l.lines.size());
  for (std::size_t i = 0; i < l.lines.size(); ++i) {
    rows_.push_back(SplitCaseLine(l.lines[i]));
    rows_.back().badLine = l.lineNumbers[i];
    nameKeys_.push_back(rows_.back().Name());
  }
  badLines_ = l.badLines;
  utf8_ = l.utf8;
  if (sortColumn_) Sort();
  return std::nullopt;
}

CaseLibrary::SaveResult CaseLibrary::Change(const std::function<bool(std::vector<std::string>& lines)>& change) {
  if (SavingRefused()) return {SaveOutcome::Refused, std::nullopt};
  SaveResult result;
  {
    const ui::SaveLock lock(file_, lockWaitMs_);
    if (lock.Busy()) return {SaveOutcome::Busy, std::nullopt};
    // The file as it is now: another copy may have saved since our load.
    DiskLibrary disk = ReadLibrary(file_);
    if (disk.error) {
      result = {SaveOutcome::Failed, disk.error};
    } else if (!disk.lines.badLines.empty()) {
      result = {SaveOutcome::Refused, std::nullopt};
    } else {
      std::vector<std::string> lines = std::move(disk.lines.lines);
      if (change(lines)) {
        std::vector<CaseRow> rows;
        rows.reserve(lines.size());
        for (const std::string& line : lines) rows.push_back(SplitCaseLine(line));
        // The order shown becomes the file's order.
        if (sortColumn_)
          std::stable_sort(rows.begin(), rows.end(), [this](const CaseRow& a, const CaseRow& b) { return Before(a, b); });
        core::WriteResult w;
        if (rows.empty()) {
          // No case remains: the library is no file at all.
          w = core::RemoveFile(file_);
        } else if (const std::optional<std::string> bytes = core::StoredTextBytes(CaseLibraryText(rows)); !bytes) {
          w.error = core::MakeFileError(core::FileOperation::Write, EILSEQ, file_);
        } else {
          // A file another editor saved in UTF-8 is kept as it was before it
          // becomes GB18030.
          if (disk.lines.utf8) w = core::WriteFileAtomically(disk.bytes, BackupFile());
          if (w.ok()) w = core::WriteFileAtomically(*bytes, file_);
        }
        if (!w.ok()) result = {SaveOutcome::Failed, w.error};
      }
    }
  }
  // The list shows the file as it now is (also after a failure).
  std::optional<core::FileError> reload = Load();
  if (result.ok() && reload) result = {SaveOutcome::Failed, reload};
  return result;
}

CaseLibrary::SaveResult CaseLibrary::Add(CaseRow row) {
  const std::string line = row.Line();
  return Change([&](std::vector<std::string>& lines) {
    lines.push_back(line);
    return true;
  });
}

CaseLibrary::SaveResult CaseLibrary::Delete(std::size_t index) {
  if (index >= rows_.size()) return {};
  if (rows_[index].badLine != 0) return {SaveOutcome::Refused, std::nullopt};
  const std::string line = rows_[index].Line();
  return Change([&](std::vector<std::string>& lines) { return std::erase(lines, line) > 0; });
}

bool CaseLibrary::Before(const CaseRow& a, const CaseRow& b) const {
  const std::size_t c = *sortColumn_;
  return descending_ ? less_(b.cells[c], a.cells[c]) : less_(a.cells[c], b.cells[c]);
}

void CaseLibrary::Sort() {
  std::stable_sort(rows_.begin(), rows_.end(), [this](const CaseRow& a, const CaseRow& b) { return Before(a, b); });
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
