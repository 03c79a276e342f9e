#include "cases/case_list_model.h"

#include <QBrush>
#include <QColor>
#include <cstdio>

#include "calendar/civil_date.h"
#include "engine/casting.h"
#include "ui/script.h"

namespace ziwei::cases {
namespace {

QString Q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

constexpr int kNameColumn = 1;

}  // namespace

CaseListModel::CaseListModel(const CaseLibrary& library, BadRowTip badRowTip, QObject* parent)
    : QAbstractTableModel(parent), library_(library), badRowTip_(std::move(badRowTip)) {}

void CaseListModel::SetBirthplaces(const CaseBirthplaces* birthplaces) {
  birthplaces_ = birthplaces;
  BirthplacesChanged();
}

int CaseListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(library_.Rows().size());
}

int CaseListModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kCaseListColumnCount; }

QString CaseListModel::CellText(std::size_t row, int column) const {
  const CaseRow& r = library_.Rows()[row];
  if (column < static_cast<int>(kCaseColumnCount)) return Q(r.Cell(static_cast<std::size_t>(column)));
  if (!birthplaces_ || r.badLine != 0) return {};
  const CaseBirthplace b = birthplaces_->Find(r.Line());
  switch (column - static_cast<int>(kCaseColumnCount)) {
    case 0: return Q(b.place);
    case 1: return b.longitude ? QString::number(*b.longitude, 'f', 2) : QString();
    default: {
      if (!b.clock) return {};
      char clock[8];
      std::snprintf(clock, sizeof clock, "%02d:%02d", b.clock->hour, b.clock->minute);
      // A clock other than Beijing time (abroad, local mean time) names its zone.
      QString shown = Q(calendar::FormatDate(b.clock->date)) + QLatin1Char(' ') + QLatin1String(clock);
      if (!b.zone.empty() && b.zone != calendar::kBeijingTimeZone) shown += QLatin1Char(' ') + Q(b.zone);
      return shown;
    }
  }
}

QVariant CaseListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() < 0 || static_cast<std::size_t>(index.row()) >= library_.Rows().size())
    return {};
  const auto row = static_cast<std::size_t>(index.row());
  const std::size_t badLine = library_.Rows()[row].badLine;
  switch (role) {
    case Qt::DisplayRole: return CellText(row, index.column());
    // 姓名: the name as the user typed it; a placeholder (无名氏2) is the
    // program's word, shown in the script.
    case ui::kAsTypedRole: return index.column() == kNameColumn && !IsPlaceholderName(library_.Rows()[row].Name());
    // A line that does not decode: in red, and its tooltip says which.
    case Qt::ForegroundRole:
      if (badLine != 0) return QBrush(QColor(255, 0, 0));
      return {};
    case Qt::ToolTipRole:
      if (badLine != 0 && badRowTip_) return badRowTip_(badLine);
      return {};
    default: return {};
  }
}

QVariant CaseListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= kCaseListColumnCount)
    return {};
  if (section < static_cast<int>(kCaseColumnCount)) return Q(kCaseColumns[static_cast<std::size_t>(section)].header);
  return Q(kCaseListExtraColumns[static_cast<std::size_t>(section) - kCaseColumnCount].header);
}

void CaseListModel::Reset() {
  beginResetModel();
  endResetModel();
}

void CaseListModel::BirthplacesChanged() {
  if (library_.Rows().empty()) return;
  emit dataChanged(index(0, static_cast<int>(kCaseColumnCount)), index(rowCount() - 1, kCaseListColumnCount - 1),
                   {Qt::DisplayRole});
}

}  // namespace ziwei::cases
