// The one chart of the running program.
//
// Every window that casts (the entry window, a library row, the example and
// practice windows, the chart window's hour buttons) overwrites this record and
// its tables, and every window that shows a chart reads the last cast. Windows
// take a ChartState& in their constructors so tests can hand them their own;
// the main window's openers pass this one.
#pragma once

#include "engine/chart_state.h"

namespace ziwei::ui {

ChartState& SharedChartState();

}  // namespace ziwei::ui
