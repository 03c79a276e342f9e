// RemoveDuplicateItems for the list and combo boxes of the windows (the case
// library's group combo, the date search's and the example viewer's lists).
#pragma once

class QComboBox;
class QListWidget;

namespace ziwei::ui {

// Removes later items whose text equals an earlier one's, keeping the first
// of each and the order of the rest (a, b, a, a, c → a, b, c). Exact, case-
// sensitive comparison. The current item stays selected when it survives.
void RemoveDuplicateItems(QComboBox* combo);
void RemoveDuplicateItems(QListWidget* list);

}  // namespace ziwei::ui
