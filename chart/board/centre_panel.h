// The centre panel of a chart canvas (x 200 to 585, y 160 to 465): the
// person's data under the ring of boxes. Each chart window has its own
// arrangement; a layout is a table of labels the board creates at load, and
// the chart model fills the labels it finds by name (Lbl姓名, Lbl乾坤,
// Lbl农历, Lbl命局, Lbl命主, Lbl身主, Label4, Lbl大运(1..9), Label6..Label9).
// A window whose layout lacks a label simply has no such value.
#pragma once

#include <string>
#include <vector>

#include "chart/board/board.h"

namespace ziwei::board {

struct CentreLabel {
  std::string name;
  int index = 0;
  double left = 0, top = 0;
  std::string text;
  FontSpec font;
  Rgb colour = kBlack;
  bool visible = true;
  bool opensHelp = false;  // a Label1 element: a click opens the user guide
  bool asTyped = false;    // the user's own text (a case's name): never converted
  // 0 × 0: auto-size; otherwise a fixed box whose text wraps.
  double width = 0, height = 0;
  Align align = Align::Left;
};

struct CentreLayout {
  std::vector<CentreLabel> labels;
};

// 紫斗星盘: name, yin/yang-sex and birth text, bureau, masters, four pillars,
// nine decade pillars, year and month of the overlays, the system's name and
// the user guide's address.
CentreLayout ChartWindowCentre();
// 命例赏析: name, birth text, bureau and masters in two columns, year and
// month of the overlays, the commentary Label2 (369 × 153, wrapped).
CentreLayout ExampleWindowCentre();
// 安星演练: yin/yang-sex and birth text, bureau and masters, the system's name.
CentreLayout PracticeWindowCentre();

// The text of the user guide's line under the system's name (a click opens
// the guide shipped in the data folder).
inline constexpr const char* kHelpAddressText = "使用说明（点击打开）";

}  // namespace ziwei::board
