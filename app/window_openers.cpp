#include "app/window_openers.h"

#include <map>

#include "ui/about/frm_about.h"
#include "ui/frm_set.h"
#include "ui/modal_window.h"
#include "ui/shared_chart.h"
#include "cases/form_shuru.h"
#include "chart/frm_eg.h"
#include "practice/frm_ask.h"
#include "reference/frm_geju.h"
#include "reference/frm_know.h"
#include "reference/frm_tu.h"

namespace ziwei::app {
namespace {

// A window class opened with ui::OpenModal (fresh at each opening, destroyed
// on close), with the given constructor arguments after the parent.
template <class Window, class... Args>
WindowOpener Modal(Args... args) {
  return [=](QWidget* parent) { ui::OpenModal<Window>(parent, args...); };
}

// One line per button.
const std::map<MainButton, WindowOpener>& Table() {
  static const std::map<MainButton, WindowOpener> table = {
      {MainButton::PaiPan,
       [](QWidget* parent) { ui::OpenModal<cases::FormShuRu>(parent, ui::SharedChartState()); }},
      {MainButton::YanLian,
       [](QWidget* parent) { practice::OpenPracticeWindow(parent, ui::SharedChartState()); }},
      {MainButton::XingXi, Modal<reference::FrmTU>()},
      {MainButton::GaiLun, Modal<reference::FrmKnow>(reference::FrmKnow::Tree::GaiLun)},
      {MainButton::GeJu, Modal<reference::FrmGeJu>()},
      {MainButton::SiHua, Modal<reference::FrmKnow>(reference::FrmKnow::Tree::SiHua)},
      {MainButton::MingLi,
       [](QWidget* parent) { chart::OpenExampleWindow(parent, ui::SharedChartState()); }},
      {MainButton::SheZhi, Modal<ui::FrmSet>()},
      {MainButton::BaYu, Modal<FrmAbout>()},
  };
  return table;
}

}  // namespace

WindowOpener OpenerFor(MainButton button) {
  const auto& table = Table();
  const auto it = table.find(button);
  return it != table.end() ? it->second : WindowOpener([](QWidget*) {});
}

void OpenWindowOf(MainButton button, QWidget* parent) {
  if (const WindowOpener open = OpenerFor(button)) open(parent);
}

}  // namespace ziwei::app
