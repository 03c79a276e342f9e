// The toolbar pieces of the chart windows: 32 × 32 icons that show a
// one-pixel frame while the mouse button is held on them, the 简/全 switch
// Label3, the hour label and the drop-down lists Combo1..Combo4.
#pragma once

#include <QPixmap>
#include <QPoint>
#include <QString>

#include "ui/click_label.h"

class QComboBox;
class QWidget;

namespace ziwei::chart {

enum class ToolIcon { Save, Notes, Previous, Next };

// The icon's picture (drawn, sharp at the screen's pixel ratio).
QPixmap ToolIconPixmap(ToolIcon icon, qreal devicePixelRatio = 1.0);

// A clickable label that frames itself while pressed (Image1, Label3 …).
class PressLabel : public ui::ClickLabel {
  Q_OBJECT

 public:
  explicit PressLabel(QWidget* parent = nullptr);
};

// Image1, Image2, Image4, Image6: an icon at a window position.
PressLabel* MakeToolIcon(QWidget* parent, const QString& objectName, ToolIcon icon, QPoint at, const QString& tooltip);
// Label3: "简", 黑体 24 pt bold, red, tooltip 全盘简盘切换.
PressLabel* MakeViewSwitch(QWidget* parent, QPoint at);
// A drop-down list of the toolbar (the list opens as wide as its longest entry).
QComboBox* MakeChartCombo(QWidget* parent, const QString& objectName, QPoint at, int width, const QString& tooltip);

}  // namespace ziwei::chart
