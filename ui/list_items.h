// RemoveDuplicateItems for the list and combo boxes of the windows (the case
// library's group combo, the date search's and the example viewer's lists),
// and the height of a drop-down list.
#pragma once

class QComboBox;
class QListWidget;

namespace ziwei::ui {

// Removes later items whose text equals an earlier one's, keeping the first
// of each and the order of the rest (a, b, a, a, c → a, b, c). Exact, case-
// sensitive comparison. The current item stays selected when it survives.
void RemoveDuplicateItems(QComboBox* combo);
void RemoveDuplicateItems(QListWidget* list);

// The drop-down list of `combo` opens under the box, `rows` items high with a
// scroll bar. Some styles (Fusion among them) otherwise lay the list over the
// box as tall as the items need, up to the whole screen (8400 years).
void LimitDropDownRows(QComboBox* combo, int rows);

}  // namespace ziwei::ui
