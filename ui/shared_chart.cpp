#include "ui/shared_chart.h"

namespace ziwei::ui {

ChartState& SharedChartState() {
  static ChartState state;
  return state;
}

}  // namespace ziwei::ui
