// The case library (命例资料库): the file data.ini in the program folder, one
// case a line, and the rows the entry window lists from it.
//
// data.ini is a plain text file in GB18030 (GBK) with CR LF line ends. Every
// line the program writes is 66 characters in fixed columns (characters, not
// bytes, counted after decoding):
//
//   1–2 组别 · 3–12 姓名 · 13 性别 · 14–27 生日 · 28 闰月 · 29–34 命宫 ·
//   35–54 排盘时间 · 55–66 四柱（参考值）
//
// and the file ends with one empty line. A row keeps its cells exactly as they
// stand in the file, blanks included, so a line that does not follow the
// columns (too short, not a birth text) is listed as it stands and written
// back unchanged. Of identical lines only the first is kept.
//
// Two copies of the program may be open on one folder. So a save never writes
// the list a window holds: 保存/排盘 and 删除 take the program folder's save
// lock (ui/save_lock.h), read data.ini as it is on disk now, apply their one
// change to its lines (every other line stays as it stands, whatever it
// holds) and write that, then list the file anew. Writing goes through a
// temporary file in the same folder and a rename, so a crash, a kill or a full
// disk never leaves a half-written library.
//
// Decoding goes line by line. A line saved in UTF-8 by another editor is read
// as such (the next save writes the file in GB18030, after keeping the old
// bytes in data.ini.utf8.bak; a line whose GB18030 would read back as other
// text keeps its UTF-8, see core::StoredLineBytes). A line that decodes in neither encoding is
// listed with U+FFFD for its bad bytes and its line number; while the file has
// such a line, or cannot be read at all, nothing is written to it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/file_error.h"
#include "calendar/pillars.h"
#include "engine/chart_state.h"

namespace ziwei::cases {

inline constexpr std::size_t kCaseColumnCount = 8;
inline constexpr std::size_t kCaseLineLength = 66;

// The columns: header, first character (0-based) and width in characters of
// the line; the last column runs to the end of the line.
struct CaseColumn {
  std::string_view header;
  std::size_t start;
  std::size_t width;
  int listWidthPixels;  // width of the list view's column
};
inline constexpr std::array<CaseColumn, kCaseColumnCount> kCaseColumns = {{
    {"组别", 0, 2, 40},
    {"姓名", 2, 10, 100},
    {"性别", 12, 1, 40},
    {"生日", 13, 14, 180},
    {"闰月", 27, 1, 40},
    {"命宫", 28, 6, 100},
    {"排盘时间", 34, 20, 120},
    {"四柱（参考值）", 54, std::string_view::npos, 200},
}};

// One case as listed: its line exactly as in the file, with the byte offsets
// where the eight cells start (one string a row, not eight).
class CaseRow {
 public:
  CaseRow() = default;
  // The row of the given cell texts, joined in order.
  static CaseRow FromCells(const std::array<std::string_view, kCaseColumnCount>& cells);

  // Cell `column` (0-based) exactly as in the file, blanks included.
  std::string_view Cell(std::size_t column) const {
    const std::size_t end = column + 1 < kCaseColumnCount ? at_[column + 1] : line_.size();
    return std::string_view(line_).substr(at_[column], end - at_[column]);
  }
  // The line the row came from (or will be written as): the cells joined.
  const std::string& Line() const { return line_; }
  // Characters 3–12 with the blanks at both ends trimmed (NameKeys, note names).
  std::string Name() const;

  // For a line that does not decode: its 1-based line number in the file (the
  // cells then show the line with U+FFFD for its bad bytes); 0 otherwise.
  std::size_t badLine = 0;

  friend bool operator==(const CaseRow& a, const CaseRow& b) {
    return a.line_ == b.line_ && a.at_ == b.at_ && a.badLine == b.badLine;
  }

 private:
  friend CaseRow SplitCaseLine(std::string line);
  std::string line_;
  // Where each cell starts. The last starts at character 54, so within 216
  // bytes of UTF-8, and a byte holds every start; the last cell ends with
  // the line.
  std::array<std::uint8_t, kCaseColumnCount> at_{};
};

// The cells of a stored line at the fixed columns; a line shorter than a
// column's place gives an empty or shorter cell. Joining the cells gives the
// line back unchanged, whatever it holds.
CaseRow SplitCaseLine(std::string line);

// 排盘时间: 2012年12月24日09时05分33秒 (20 characters).
std::string FormatCastTime(const calendar::LocalTime& t);

// The row AppendCaseRow adds for a cast record: Category (2), Name (10),
// Sex, BirthText (14), LeapFlag, LifeStarText (6) at their fixed widths, the
// cast time and PillarsText.
CaseRow MakeCaseRow(const MingLi& record, std::string_view castTime);

// The lines of data.ini's bytes, decoded line by line: GB18030, or UTF-8 for a
// line saved so by another editor (see core::DecodeGb18030OrUtf8). Lines are
// split at LF (a CR before the LF belongs to the line end, a CR elsewhere
// stays), the later copies of identical lines are removed and empty lines
// skipped.
struct LibraryLines {
  std::vector<std::string> lines;      // UTF-8; a bad line with U+FFFD in it
  std::vector<std::size_t> lineNumbers;  // per line: its 1-based number when it did not decode, else 0
  std::vector<std::size_t> badLines;   // the numbers of the lines that decode in neither encoding
  bool utf8 = false;                   // some line is in UTF-8 that a save writes in GB18030
};
LibraryLines DecodeLibrary(std::string_view bytes);

// Why a typed name cannot be stored in the library, in Chinese; empty when it
// can. A name has at most 10 characters and no control character (CR, LF and
// TAB would break the line and its fixed columns); any character GB18030 can
// hold is accepted.
std::string CaseNameProblem(std::string_view name);
inline constexpr std::size_t kNameWidth = 10;

// The file text for rows in this order: each line followed by CR LF, then one
// more CR LF.
std::string CaseLibraryText(const std::vector<CaseRow>& rows);

// Compares two cell texts for sorting; the window passes the platform's
// collation of Chinese text. The default compares the UTF-8 bytes.
using TextLess = std::function<bool(std::string_view, std::string_view)>;

class CaseLibrary {
 public:
  explicit CaseLibrary(std::filesystem::path file, TextLess less = {});

  const std::filesystem::path& File() const { return file_; }

  // LoadCaseLibrary: clears the rows and NameKeys and fills them from the
  // file (no file: empty, no error). A file that cannot be read gives its
  // error and leaves the list empty; lines that do not decode are listed as
  // such (BadLines). Either way nothing is written to the file until a load
  // finds it whole again.
  std::optional<core::FileError> Load();

  // The file exists but could not be read at the last Load.
  bool Unreadable() const { return unreadable_; }
  // The numbers of the lines that did not decode at the last Load.
  const std::vector<std::size_t>& BadLines() const { return badLines_; }
  // Some line was read as UTF-8 at the last Load; the next save turns the
  // file into GB18030, keeping the old bytes in BackupFile().
  bool ReadAsUtf8() const { return utf8_; }
  std::filesystem::path BackupFile() const;
  // Saving and deleting are refused: the file could not be read, or has lines
  // that do not decode, at the last Load.
  bool SavingRefused() const { return unreadable_ || !badLines_.empty(); }

  enum class SaveOutcome {
    Written,      // the change is in the file (or there was nothing to change)
    Refused,      // the file could not be read or decoded: it is not written
    Busy,         // another copy of the program held the save lock too long
    Failed,       // reading or writing failed; the old file is unchanged (see error)
  };
  struct SaveResult {
    SaveOutcome outcome = SaveOutcome::Written;
    std::optional<core::FileError> error;
    bool ok() const { return outcome == SaveOutcome::Written; }
  };

  // 保存 and 排盘 (AppendCaseRow and SaveCaseLibrary): adds the row to the file
  // as it is on disk now, at the end or, while the list is sorted, at its
  // sorted place (after the rows it equals), writes the lines in the order
  // shown, and lists the file anew.
  SaveResult Add(CaseRow row);

  // 删除: removes the line of row `index` (and its identical copies) from the
  // file as it is on disk now, writes the rest (or removes the file when no
  // line remains), and lists the file anew. A line another copy removed in
  // the meantime is no error.
  SaveResult Delete(std::size_t index);

  // How long a save waits for another copy's save (ui::kSaveLockWaitMs).
  void SetSaveLockWait(int ms) { lockWaitMs_ = ms; }

  // Column click: the sort column becomes `column`, the direction flips (it
  // starts ascending, so the first click sorts descending) and the rows are
  // sorted by that column's text; later saves keep the order.
  void SortBy(std::size_t column);
  std::optional<std::size_t> SortColumn() const { return sortColumn_; }
  bool Descending() const { return descending_; }

  const std::vector<CaseRow>& Rows() const { return rows_; }
  // NameKeys: the trimmed name of every line read, in the order listed.
  std::vector<std::string> NameKeys() const;
  bool HasName(std::string_view trimmedName) const;

 private:
  bool Before(const CaseRow& a, const CaseRow& b) const;
  void Sort();
  // Reads the file, lets `change` edit its lines (it returns false when
  // nothing changed) and writes them in the order shown; the save lock is
  // held only to check that the file is still as read and to write it. While
  // the file is as the last load or save left it, `changeRows` makes the
  // same change on the rows listed instead, which saves decoding and sorting.
  SaveResult Change(const std::function<bool(std::vector<std::string>& lines)>& change,
                    const std::function<bool(std::vector<CaseRow>& rows)>& changeRows);
  // The rows listed become `rows` (written to the file as `bytes`): later
  // copies of identical lines are dropped, as a load does.
  void ShowWritten(std::vector<CaseRow> rows, std::string_view bytes);

  std::filesystem::path file_;
  TextLess less_;
  std::vector<CaseRow> rows_;
  std::vector<std::size_t> badLines_;
  std::optional<std::size_t> sortColumn_;
  bool descending_ = false;
  bool unreadable_ = false;
  bool utf8_ = false;
  // The file's bytes at the last load or save, as size and hash: a save that
  // finds them unchanged works on the rows listed.
  std::optional<std::pair<std::size_t, std::size_t>> listedBytes_;
  int lockWaitMs_;
};

}  // namespace ziwei::cases
