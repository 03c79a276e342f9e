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

namespace {

// Byte length of the UTF-8 sequence a lead byte starts (1 for a stray byte),
// as text::Mid counts characters.
std::size_t SequenceLength(unsigned char c) {
  if (c < 0x80) return 1;
  if ((c >> 5) == 0x6) return 2;
  if ((c >> 4) == 0xE) return 3;
  if ((c >> 3) == 0x1E) return 4;
  return 1;
}

}  // namespace

std::string CaseRow::Name() const { return text::Trim(Cell(1)); }

CaseRow CaseRow::FromCells(const std::array<std::string_view, kCaseColumnCount>& cells) {
  // The cells of a row as made have their columns' widths, so the
  // joined line splits at the fixed columns into the same cells.
  std::string line;
  for (std::string_view c : cells) line += c;
  CaseRow row = SplitCaseLine(std::move(line));
  return row;
}

CaseRow SplitCaseLine(std::string line) {
  CaseRow row;
  // One walk over the characters: each column starts at its fixed character
  // (or at the end of a shorter line); the last runs to the end.
  std::size_t b = 0, ch = 0;
  for (std::size_t i = 0; i < kCaseColumnCount; ++i) {
    while (ch < kCaseColumns[i].start && b < line.size()) {
      b += SequenceLength(static_cast<unsigned char>(line[b]));
      ++ch;
    }
    row.at_[i] = static_cast<std::uint8_t>(std::min(b, line.size()));
  }
  row.line_ = std::move(line);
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
  return CaseRow::FromCells({r.Category.view(), r.Name.view(), r.Sex.view(), r.BirthText.view(), r.LeapFlag.view(),
                             r.LifeStarText.view(), castTime, r.PillarsText});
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
    text += r.Line();
    text += "\r\n";
  }
  text += "\r\n";
  return text;
}

namespace {

// The lines of bytes split at LF, a CR before the LF taken off.
template <typename Each>
void ForEachRawLine(std::string_view bytes, Each each) {
  std::size_t number = 0;
  for (std::size_t from = 0; from < bytes.size();) {
    // GB18030 and UTF-8 never use the byte LF inside a character.
    std::size_t end = bytes.find('\n', from);
    if (end == std::string_view::npos) end = bytes.size();
    std::string_view raw = bytes.substr(from, end - from);
    from = end + 1;
    ++number;
    if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);  // CR LF
    each(raw, number);
  }
}

// Whether DecodeGb18030OrUtf8 would read this line as UTF-8: a byte order
// mark, or well-formed UTF-8 with a character from U+0800 on.
bool MayBeUtf8Line(std::string_view raw) {
  if (raw.substr(0, core::kUtf8Bom.size()) == core::kUtf8Bom) return true;
  const bool wide = std::any_of(raw.begin(), raw.end(), [](char c) { return static_cast<unsigned char>(c) >= 0xE0; });
  return wide && text::IsValidUtf8(raw);
}

// Whether some line may be there twice. Most files have no copies: the
// lines' hashes, sorted, show that without a hash set (two equal hashes send
// the caller to the exact check).
template <typename Item, typename LineOf>
bool MayHaveRepeatedLines(const std::vector<Item>& items, LineOf lineOf) {
  std::vector<std::size_t> hashes;
  hashes.reserve(items.size());
  for (const Item& i : items) hashes.push_back(std::hash<std::string_view>{}(lineOf(i)));
  std::sort(hashes.begin(), hashes.end());
  return std::adjacent_find(hashes.begin(), hashes.end()) != hashes.end();
}

// Removes the later copies of identical lines, keeping the order.
template <typename Item, typename LineOf>
void DropRepeatedLines(std::vector<Item>& items, LineOf lineOf) {
  if (!MayHaveRepeatedLines(items, lineOf)) return;
  std::vector<Item> kept;
  kept.reserve(items.size());
  std::unordered_set<std::string_view> seen;
  seen.reserve(items.size());
  // The set views the lines kept, whose storage the reserve fixes.
  for (Item& i : items) {
    if (seen.contains(lineOf(i))) continue;
    kept.push_back(std::move(i));
    seen.insert(lineOf(kept.back()));
  }
  items = std::move(kept);
}

std::string_view LineOfRow(const CaseRow& r) { return r.Line(); }
std::string_view LineOfText(const std::string& s) { return s; }

// The usual file, every line in GB18030: `each` gets every non-empty line,
// decoded with one conversion per quarter megabyte or so of whole lines (GB18030
// uses neither CR nor LF inside a character, so the decoded text's lines are
// the file's). False when some line is UTF-8 or does not decode; `each` may
// then have had some lines, which the caller drops.
template <typename Each>
bool DecodeAllGb18030(std::string_view bytes, Each each) {
  bool utf8 = false;
  ForEachRawLine(bytes, [&](std::string_view raw, std::size_t) { utf8 = utf8 || MayBeUtf8Line(raw); });
  if (utf8) return false;
  constexpr std::size_t kChunk = 1 << 18;
  for (std::size_t from = 0; from < bytes.size();) {
    std::size_t end = from + kChunk < bytes.size() ? bytes.find('\n', from + kChunk) : std::string_view::npos;
    end = end == std::string_view::npos ? bytes.size() : end + 1;
    const std::optional<std::string> text = core::Gb18030ToUtf8(bytes.substr(from, end - from));
    if (!text) return false;
    ForEachRawLine(*text, [&](std::string_view line, std::size_t) {
      if (!line.empty()) each(line);
    });
    from = end;
  }
  return true;
}

}  // namespace

LibraryLines DecodeLibrary(std::string_view bytes) {
  LibraryLines out;
  if (DecodeAllGb18030(bytes, [&](std::string_view line) { out.lines.emplace_back(line); })) {
    DropRepeatedLines(out.lines, LineOfText);
    out.lineNumbers.assign(out.lines.size(), 0);
    return out;
  }
  out.lines.clear();
  // Some line in UTF-8 or not decoding: line by line.
  std::unordered_set<std::string> seen;
  ForEachRawLine(bytes, [&](std::string_view raw, std::size_t number) {
    if (raw.empty()) return;
    if (auto line = core::DecodeGb18030OrUtf8(raw)) {
      // A line in UTF-8 that a save writes otherwise (in GB18030); one whose
      // GB18030 would read back as other text stays as it is.
      if (core::SaveRewritesLine(raw, *line)) out.utf8 = true;
      if (line->text.empty() || !seen.insert(line->text).second) return;
      out.lines.push_back(std::move(line->text));
      out.lineNumbers.push_back(0);
    } else {
      out.lines.push_back(core::Gb18030ToUtf8Lossy(raw));
      out.lineNumbers.push_back(number);
      out.badLines.push_back(number);
    }
  });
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

// What is on disk now: nothing, the bytes, or the read error.
struct DiskBytes {
  std::optional<core::FileError> error;  // the file exists but cannot be read
  bool exists = false;
  std::string bytes;
  friend bool operator==(const DiskBytes& a, const DiskBytes& b) {
    return !a.error && !b.error && a.exists == b.exists && a.bytes == b.bytes;
  }
};

DiskBytes ReadLibraryBytes(const fs::path& file) {
  DiskBytes d;
  std::error_code ec;
  if (fs::status(file, ec).type() == fs::file_type::not_found) return d;
  core::ReadResult raw = core::ReadFileBytes(file);
  if (!raw.ok()) {
    if (raw.error->code != ENOENT) d.error = raw.error;  // ENOENT: removed in the meantime
    return d;
  }
  d.exists = true;
  d.bytes = std::move(raw.text);
  return d;
}

std::pair<std::size_t, std::size_t> Fingerprint(std::string_view bytes) {
  return {bytes.size(), std::hash<std::string_view>{}(bytes)};
}

}  // namespace

std::optional<core::FileError> CaseLibrary::Load() {
  rows_.clear();
  badLines_.clear();
  unreadable_ = false;
  utf8_ = false;
  listedBytes_.reset();
  // The whole file is read and decoded before the list is touched.
  DiskBytes disk = ReadLibraryBytes(file_);
  if (disk.error) {
    unreadable_ = true;
    return disk.error;
  }
  const auto fingerprint = Fingerprint(disk.bytes);
  rows_.reserve(static_cast<std::size_t>(std::count(disk.bytes.begin(), disk.bytes.end(), '\n')) + 1);
  if (DecodeAllGb18030(disk.bytes, [&](std::string_view line) { rows_.push_back(SplitCaseLine(std::string(line))); })) {
    // The usual file: the rows straight from the decoded text.
    DropRepeatedLines(rows_, LineOfRow);
  } else {
    rows_.clear();
    LibraryLines l = DecodeLibrary(disk.bytes);
    rows_.reserve(l.lines.size());
    for (std::size_t i = 0; i < l.lines.size(); ++i) {
      rows_.push_back(SplitCaseLine(std::move(l.lines[i])));
      rows_.back().badLine = l.lineNumbers[i];
    }
    badLines_ = std::move(l.badLines);
    utf8_ = l.utf8;
  }
  if (sortColumn_) Sort();
  // A save works on the rows listed only while they are the file's lines as
  // a save writes them (a UTF-8 file is rewritten and backed up first).
  if (!utf8_ && badLines_.empty()) listedBytes_ = fingerprint;
  return std::nullopt;
}

void CaseLibrary::ShowWritten(std::vector<CaseRow> rows, std::string_view bytes) {
  badLines_.clear();
  unreadable_ = false;
  utf8_ = false;
  listedBytes_ = Fingerprint(bytes);
  DropRepeatedLines(rows, LineOfRow);
  rows_ = std::move(rows);
}

CaseLibrary::SaveResult CaseLibrary::Change(const std::function<bool(std::vector<std::string>& lines)>& change,
                                            const std::function<bool(std::vector<CaseRow>& rows)>& changeRows) {
  if (SavingRefused()) return {SaveOutcome::Refused, std::nullopt};
  // Reading, decoding, sorting and encoding happen outside the lock; under it
  // the file is read once more and written only when it is still as it was.
  // Should another copy save in between, the change is made again on its
  // file; the last try does all of it under the lock.
  constexpr int kTries = 3;
  for (int attempt = 1;; ++attempt) {
    const bool last = attempt == kTries;
    std::optional<ui::SaveLock> lock;
    auto takeLock = [&] {
      lock.emplace(file_, lockWaitMs_);
      return !lock->Busy();
    };
    if (last && !takeLock()) return {SaveOutcome::Busy, std::nullopt};
    const DiskBytes disk = ReadLibraryBytes(file_);
    if (disk.error) {
      lock.reset();
      Load();
      return {SaveOutcome::Failed, disk.error};
    }
    // The rows to write, in the order shown.
    std::vector<CaseRow> rows;
    bool utf8 = false;
    bool changed = false;
    if (listedBytes_ && *listedBytes_ == Fingerprint(disk.bytes)) {
      // The file is as listed: the change is made on the rows listed.
      rows = rows_;
      changed = changeRows(rows);
    } else {
      LibraryLines lines = DecodeLibrary(disk.bytes);
      if (!lines.badLines.empty()) {
        lock.reset();
        Load();
        return {SaveOutcome::Refused, std::nullopt};
      }
      utf8 = lines.utf8;
      changed = change(lines.lines);
      if (changed) {
        rows.reserve(lines.lines.size());
        for (std::string& line : lines.lines) rows.push_back(SplitCaseLine(std::move(line)));
        // The order shown becomes the file's order.
        if (sortColumn_)
          std::stable_sort(rows.begin(), rows.end(), [this](const CaseRow& a, const CaseRow& b) { return Before(a, b); });
      }
    }
    if (!changed) {
      lock.reset();
      Load();  // what another copy changed is listed
      return {};
    }
    std::optional<std::string> bytes;
    if (!rows.empty()) {
      bytes = core::StoredTextBytes(CaseLibraryText(rows));
      if (!bytes) {
        lock.reset();
        Load();
        return {SaveOutcome::Failed, core::MakeFileError(core::FileOperation::Write, EILSEQ, file_)};
      }
    }
    if (!last) {
      if (!takeLock()) return {SaveOutcome::Busy, std::nullopt};
      if (!(ReadLibraryBytes(file_) == disk)) continue;  // another copy saved meanwhile: again
    }
    core::WriteResult w;
    if (rows.empty()) {
      // No case remains: the library is no file at all.
      w = core::RemoveFile(file_);
    } else {
      // A file another editor saved in UTF-8 is kept as it was before it
      // becomes GB18030.
      if (utf8) w = core::WriteFileAtomically(disk.bytes, BackupFile());
      if (w.ok()) w = core::WriteFileAtomically(*bytes, file_);
    }
    lock.reset();
    if (!w.ok()) {
      Load();  // the list shows the file as it now is
      return {SaveOutcome::Failed, w.error};
    }
    // The list shows the file as written.
    ShowWritten(std::move(rows), bytes ? std::string_view(*bytes) : std::string_view());
    if (!bytes) listedBytes_.reset();  // no file: the next save reads anew
    return {};
  }
}

CaseLibrary::SaveResult CaseLibrary::Add(CaseRow row) {
  return Change(
      [&](std::vector<std::string>& lines) {
        lines.push_back(row.Line());
        return true;
      },
      [&](std::vector<CaseRow>& rows) {
        // At the end, or at its sorted place after the rows it equals.
        const auto at = sortColumn_ ? std::upper_bound(rows.begin(), rows.end(), row,
                                                       [this](const CaseRow& a, const CaseRow& b) { return Before(a, b); })
                                    : rows.end();
        rows.insert(at, row);
        return true;
      });
}

CaseLibrary::SaveResult CaseLibrary::Delete(std::size_t index) {
  if (index >= rows_.size()) return {};
  if (rows_[index].badLine != 0) return {SaveOutcome::Refused, std::nullopt};
  const std::string line = rows_[index].Line();
  return Change([&](std::vector<std::string>& lines) { return std::erase(lines, line) > 0; },
                [&](std::vector<CaseRow>& rows) {
                  return std::erase_if(rows, [&](const CaseRow& r) { return r.Line() == line; }) > 0;
                });
}

std::vector<std::string> CaseLibrary::NameKeys() const {
  std::vector<std::string> keys;
  keys.reserve(rows_.size());
  for (const CaseRow& r : rows_) keys.push_back(r.Name());
  return keys;
}

bool CaseLibrary::Before(const CaseRow& a, const CaseRow& b) const {
  const std::size_t c = *sortColumn_;
  return descending_ ? less_(b.Cell(c), a.Cell(c)) : less_(a.Cell(c), b.Cell(c));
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
  return std::any_of(rows_.begin(), rows_.end(), [&](const CaseRow& r) { return r.Name() == trimmedName; });
}

}  // namespace ziwei::cases
