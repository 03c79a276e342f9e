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
// The file is read whole and written whole. Writing goes through a temporary
// file in the same folder and a rename, so a crash or a full disk never leaves
// a half-written library. A file that exists but cannot be read or decoded is
// never written over by the object that failed to read it.
#pragma once

#include <array>
#include <cstddef>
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

// One case as listed: the eight cell texts exactly as in the file.
struct CaseRow {
  std::array<std::string, kCaseColumnCount> cells;

  // The line the row came from (or will be written as): the cells joined.
  std::string Line() const;
  // Characters 3–12 with the blanks at both ends trimmed (NameKeys, note names).
  std::string Name() const;
  friend bool operator==(const CaseRow&, const CaseRow&) = default;
};

// The cells of a stored line at the fixed columns; a line shorter than a
// column's place gives an empty or shorter cell. Joining the cells gives the
// line back unchanged, whatever it holds.
CaseRow SplitCaseLine(std::string_view line);

// 排盘时间: 2012年12月24日09时05分33秒 (20 characters).
std::string FormatCastTime(const calendar::LocalTime& t);

// The row AppendCaseRow adds for a cast record: Category (2), Name (10),
// Sex, BirthText (14), LeapFlag, LifeStarText (6) at their fixed widths, the
// cast time and PillarsText.
CaseRow MakeCaseRow(const MingLi& record, std::string_view castTime);

// The case lines of a decoded file text: lines split at LF (a CR before the
// LF belongs to the line end), the later copies of identical lines removed,
// empty lines skipped.
std::vector<std::string> CaseLinesOfText(std::string_view text);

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
  // file (no file: empty, no error). A file that cannot be read or does not
  // decode gives its error, leaves the list empty and marks the library
  // unreadable: from then on nothing is written to it.
  std::optional<core::FileError> Load();

  // The file exists but could not be read at the last Load.
  bool Unreadable() const { return unreadable_; }

  enum class SaveOutcome {
    Written,      // the file now holds the rows
    NothingToDo,  // no rows: an existing file is left unchanged
    Refused,      // the file could not be read: it is not written over
    Failed,       // the write failed; the old file is unchanged (see error)
  };
  struct SaveResult {
    SaveOutcome outcome = SaveOutcome::Written;
    std::optional<core::FileError> error;
    bool ok() const { return outcome == SaveOutcome::Written || outcome == SaveOutcome::NothingToDo; }
  };
  // SaveCaseLibrary: writes every row in the order shown.
  SaveResult Save();

  // AppendCaseRow: at the end, or at its sorted place while the list is sorted
  // (after the rows it equals). Returns the row's index.
  std::size_t Append(CaseRow row);

  // 删除: removes row `index`, writes the remaining rows over the file (or
  // removes the file when no row remains) and reloads. When the write fails
  // the file is unchanged and the reload lists it as it is.
  struct DeleteResult {
    std::optional<core::FileError> error;  // the write, removal or reload error
    bool ok() const { return !error.has_value(); }
  };
  DeleteResult Delete(std::size_t index);

  // Column click: the sort column becomes `column`, the direction flips (it
  // starts ascending, so the first click sorts descending) and the rows are
  // sorted by that column's text; later appends keep the order.
  void SortBy(std::size_t column);
  std::optional<std::size_t> SortColumn() const { return sortColumn_; }
  bool Descending() const { return descending_; }

  const std::vector<CaseRow>& Rows() const { return rows_; }
  // NameKeys: the trimmed name of every line read, in file order.
  const std::vector<std::string>& NameKeys() const { return nameKeys_; }
  bool HasName(std::string_view trimmedName) const;

 private:
  bool Before(const CaseRow& a, const CaseRow& b) const;
  void Sort();

  std::filesystem::path file_;
  TextLess less_;
  std::vector<CaseRow> rows_;
  std::vector<std::string> nameKeys_;
  std::optional<std::size_t> sortColumn_;
  bool descending_ = false;
  bool unreadable_ = false;
};

}  // namespace ziwei::cases
