// A chart cast as the entry window casts it and loaded into a chart model as
// the chart window loads it, for the board and window tests.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "chart/board/chart_model.h"
#include "engine/casting.h"
#include "engine/chart_state.h"
#include "engine/luck.h"
#include "engine/vocabulary.h"

namespace ziwei::testing {

struct Birth {
  std::string_view year = "甲子";
  int month = 1, day = 1, hour = 1;
  Sex sex = Sex::Male;
  std::string name = "张三";
  std::string pillars = "甲子年丙寅月甲子日甲子时";
  bool leap = false;
};

inline EntryInput EntryOf(const Birth& b) {
  EntryInput in;
  in.name = b.name;
  in.sex = b.sex;
  in.birth = BirthData{*ParsePair(b.year), b.month, b.day, b.hour, b.leap};
  in.pillarsText = b.pillars;
  return in;
}

// Casts `birth` into a fresh state (base chart only, as the entry window leaves it).
inline std::unique_ptr<ChartState> CastState(const Birth& birth) {
  auto state = std::make_unique<ChartState>();
  const Status s = CastFromEntry(*state, EntryOf(birth));
  EXPECT_TRUE(s.ok()) << s.error;
  return state;
}

class LoadedChart {
 public:
  explicit LoadedChart(const Birth& birth = {}, board::ChartLoadSettings settings = {},
                       board::ChartModelOptions options = {})
      : state_(CastState(birth)), model_(std::make_unique<board::ChartModel>(*state_, std::move(options))) {
    model_->Load(settings);
  }
  ChartState& state() { return *state_; }
  board::ChartModel& model() { return *model_; }
  board::ChartBoard& chart() { return model_->chart(); }
  board::Board& board() { return model_->board(); }
  const board::Item& item(board::ItemId id) { return board().at(id); }
  const board::Item& named(std::string_view name, int index = 0) {
    const board::ItemId id = board().Find(name, index);
    EXPECT_NE(id, board::kNoItem) << name << "(" << index << ")";
    return board().at(id);
  }
  // The star label showing a star.
  const board::Item& label(Star s) {
    const int k = chart().LabelOf(s);
    EXPECT_GT(k, 0) << StarName(s);
    return board().at(chart().LB[static_cast<std::size_t>(k)]);
  }
  int PalaceOf(Star s) { return state().placed.palaceOf[static_cast<std::size_t>(StarIndex(s))]; }

 private:
  std::unique_ptr<ChartState> state_;
  std::unique_ptr<board::ChartModel> model_;
};

inline int PalaceNamed(std::string_view branch) { return Index(*ParseBranch(branch)); }

// The palace whose box holds an item's top-left corner; 0 when none (parked).
inline int PalaceAt(const board::Item& it) {
  for (int p = 1; p <= 12; ++p) {
    const board::Box b = board::PalaceBox(p);
    if (it.left >= b.left && it.left < b.right() && it.top >= b.top && it.top < b.bottom()) return p;
  }
  return 0;
}

}  // namespace ziwei::testing
