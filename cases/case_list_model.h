// The entry window's case list as a table model over the case library: a
// cell's text is made from the library's row only when the view shows it, so
// a library of 100 000 cases costs no widget item per row.
//
// Columns: the eight of data.ini's line (kCaseColumns), then the birthplace,
// longitude and clock time that 出生地.txt keeps for a case (empty for a case
// without them).
#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <array>
#include <cstddef>
#include <functional>
#include <string_view>

#include "cases/birth_entry.h"
#include "cases/case_library.h"

namespace ziwei::cases {

struct CaseListExtraColumn {
  std::string_view header;
  int listWidthPixels;
};
inline constexpr std::array<CaseListExtraColumn, 3> kCaseListExtraColumns = {{
    {"出生地", 150},
    {"经度", 70},
    {"出生钟点", 140},
}};
inline constexpr int kCaseListColumnCount = static_cast<int>(kCaseColumnCount + kCaseListExtraColumns.size());

class CaseListModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  // The tooltip of a row whose line (1-based number) does not decode.
  using BadRowTip = std::function<QString(std::size_t line)>;

  CaseListModel(const CaseLibrary& library, BadRowTip badRowTip, QObject* parent = nullptr);

  // The birthplaces shown in the last three columns (none: empty cells).
  void SetBirthplaces(const CaseBirthplaces* birthplaces);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

  // The library was loaded, saved or sorted: every row anew.
  void Reset();
  // The birthplaces were stored: their columns anew.
  void BirthplacesChanged();

  // The text a cell shows.
  QString CellText(std::size_t row, int column) const;

 private:
  const CaseLibrary& library_;
  BadRowTip badRowTip_;
  const CaseBirthplaces* birthplaces_ = nullptr;
};

}  // namespace ziwei::cases
