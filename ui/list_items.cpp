#include "ui/list_items.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QListView>
#include <QListWidget>
#include <QSet>
#include <QSignalBlocker>

namespace ziwei::ui {

void LimitDropDownRows(QComboBox* combo, int rows) {
  combo->setMaxVisibleItems(rows);
  // Rows of one height: the list is laid out from the first item, not by
  // measuring each of the thousands of years.
  if (auto* list = qobject_cast<QListView*>(combo->view())) list->setUniformItemSizes(true);
  // The one style sheet property that makes every style honour the row count.
  combo->setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
  // The list was made for the overlaid form, which scrolls without a bar.
  combo->view()->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

// Both rebuild the list from the surviving items, which keeps the work linear
// in the number of items (removing items one by one would shift the rest each
// time).

void RemoveDuplicateItems(QComboBox* combo) {
  struct Item {
    QString text;
    QIcon icon;
    QVariant data;
  };
  QSet<QString> seen;
  QList<Item> kept;
  for (int i = 0; i < combo->count(); ++i) {
    const QString t = combo->itemText(i);
    if (seen.contains(t)) continue;
    seen.insert(t);
    kept.append({t, combo->itemIcon(i), combo->itemData(i)});
  }
  if (kept.size() == combo->count()) return;
  const QString current = combo->currentText();
  const bool editable = combo->isEditable();
  {
    QSignalBlocker block(combo);
    combo->clear();
    for (const Item& it : kept) combo->addItem(it.icon, it.text, it.data);
    int index = combo->findText(current, Qt::MatchExactly);
    if (index >= 0) combo->setCurrentIndex(index);
    if (editable) combo->setEditText(current);
  }
}

void RemoveDuplicateItems(QListWidget* list) {
  QSet<QString> seen;
  QList<QListWidgetItem*> kept;
  const int before = list->count();
  for (int i = 0; i < before; ++i) {
    QListWidgetItem* item = list->item(i);
    if (seen.contains(item->text())) continue;
    seen.insert(item->text());
    kept.append(item->clone());
  }
  if (kept.size() == before) {
    qDeleteAll(kept);
    return;
  }
  const QString current = list->currentItem() ? list->currentItem()->text() : QString();
  QSignalBlocker block(list);
  list->clear();
  for (QListWidgetItem* item : kept) list->addItem(item);
  if (!current.isEmpty()) {
    auto found = list->findItems(current, Qt::MatchExactly);
    if (!found.isEmpty()) list->setCurrentItem(found.first());
  }
}

}  // namespace ziwei::ui
