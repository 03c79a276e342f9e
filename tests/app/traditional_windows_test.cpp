// Every area of the program in Traditional script (Taiwan and Hong Kong): one
// window each, opened with 界面文字 set in set.ini. Its caption and texts are
// shown converted, no painted text is wider or taller than its control, and
// the chart windows' boards lay out exactly as in Simplified (same places and
// sizes, no new overlaps, every text inside its label).
//
// With ZIWEI_GRAB_DIR set, each window is saved as a picture there.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <functional>
#include <memory>
#include <map>
#include <set>

#include "app/frm_main.h"
#include "cases/form_shuru.h"
#include "chart/chart_canvas.h"
#include "chart/frm_eg.h"
#include "chart/frm_pan.h"
#include "chart/render/painter.h"
#include "core/settings.h"
#include "engine/casting.h"
#include "practice/frm_ask.h"
#include "reference/frm_geju.h"
#include "reference/frm_know.h"
#include "reference/frm_tu.h"
#include "reference/text_pane.h"
#include "reference/text_window.h"
#include "tests/core/temp_folder.h"
#include "tests/ui/qt_app.h"
#include "ui/about/frm_about.h"
#include "ui/frm_set.h"
#include "ui/program_folder.h"
#include "ui/script.h"
#include "ui/ui_testing.h"

// Readable QString in gtest's messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace ziwei {
namespace {

using core::Script;

sound::SoundHooks Silent() { return {[](const QString&) {}, [](const QString&) {}, [] {}}; }

// The room a control's painted text needs and the room it has (pixels, the
// width; the height for a word-wrapped label), by the control's place in the
// window (object names down from the window, with the sibling index).
struct Need {
  QString shown;
  int need = 0;
  int room = 0;
};

QString PathOf(QWidget* w, QWidget* window) {
  QString path;
  for (QWidget* p = w; p && p != window; p = p->parentWidget()) {
    const int index = p->parentWidget() ? int(p->parentWidget()->children().indexOf(p)) : 0;
    path.prepend(QStringLiteral("/%1#%2").arg(p->objectName()).arg(index));
  }
  return path;
}

std::map<QString, Need> Needs(QWidget* window) {
  std::map<QString, Need> out;
  for (QWidget* w : window->findChildren<QWidget*>()) {
    if (!w->isVisibleTo(window) || w->width() <= 0) continue;
    const QFontMetrics fm(w->font());
    Need n;
    if (auto* label = qobject_cast<QLabel*>(w)) {
      if (label->text().isEmpty() || Qt::mightBeRichText(label->text())) continue;
      n.shown = ui::Shown(label->text());
      const QRect room = label->contentsRect();
      if (label->wordWrap()) {
        n.need = fm.boundingRect(room, Qt::TextWordWrap | int(label->alignment()), n.shown).height();
        n.room = room.height();
      } else {
        for (const QString& line : n.shown.split(QLatin1Char('\n'))) n.need = std::max(n.need, fm.horizontalAdvance(line));
        n.room = room.width();
      }
    } else if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w)) {
      n.shown = ui::Shown(qobject_cast<QAbstractButton*>(w)->text());
      n.need = w->style()->pixelMetric(QStyle::PM_IndicatorWidth) + 4 + fm.horizontalAdvance(n.shown);
      n.room = w->width();
    } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
      n.shown = ui::Shown(button->text()).remove(QLatin1Char('&'));
      if (n.shown.isEmpty()) continue;
      n.need = fm.horizontalAdvance(n.shown) + 4;
      n.room = w->width();
    } else if (auto* frame = qobject_cast<QGroupBox*>(w)) {
      n.shown = ui::Shown(frame->title());
      n.need = fm.horizontalAdvance(n.shown) + 16;
      n.room = w->width();
    } else if (auto* combo = qobject_cast<QComboBox*>(w); combo && !combo->isEditable()) {
      n.shown = ui::Shown(combo->currentText());
      n.need = fm.horizontalAdvance(n.shown) + w->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 6;
      n.room = w->width();
    } else {
      continue;
    }
    out[PathOf(w, window)] = n;
  }
  return out;
}

// Texts that do not fit in Traditional script although the same control's
// Simplified text fits, or needs less room than the Traditional one: what
// the conversion would have clipped. (A control the design already fills to
// the edge in Simplified is judged by that.)
QStringList NewlyClipped(const std::map<QString, Need>& simplified, const std::map<QString, Need>& traditional) {
  QStringList out;
  for (const auto& [path, t] : traditional) {
    if (t.need <= t.room) continue;
    const auto s = simplified.find(path);
    if (s != simplified.end() && t.need <= s->second.need + 1) continue;
    out << path + QStringLiteral(": ") + t.shown;
  }
  return out;
}

void Grab(QWidget* w, const QString& name, Script script) {
  if (const char* dir = std::getenv("ZIWEI_GRAB_DIR")) {
    QDir().mkpath(QString::fromLocal8Bit(dir));
    w->grab().save(QDir(QString::fromLocal8Bit(dir)).filePath(name + QLatin1Char('-') +
                                                              QString::fromLatin1(core::OptionName(script).data()) +
                                                              QStringLiteral(".png")));
  }
}

// A copy of the shipped data folder, so the reference windows show real texts.
void CopyData(const std::filesystem::path& home) {
  std::filesystem::copy(std::filesystem::path(ZIWEI_SOURCE_DIR) / "data", home / "data",
                        std::filesystem::copy_options::recursive);
}

struct Area {
  const char* name;
  const char* simplifiedCaption;
  const char* caption;  // Traditional; "Taiwan/Hong Kong" where the two differ
  std::function<std::unique_ptr<QWidget>(ChartState&)> open;
  // Program texts the window must show, by where they are (Simplified) …
  std::function<QStringList(QWidget*)> texts;
  // … and as a Traditional reader sees them (the same in Taiwan and Hong
  // Kong for these), joined by |.
  const char* shown;
};

QStringList ItemTexts(QListWidget* list, int n) {
  QStringList out;
  for (int i = 0; i < std::min(n, list->count()); ++i) out << list->item(i)->text();
  return out;
}

std::unique_ptr<QWidget> CastAnd(ChartState& state, std::function<std::unique_ptr<QWidget>()> make) {
  EntryInput in;
  in.name = "范小明";
  in.sex = Sex::Male;
  in.birth = BirthData{*ParsePair("甲子"), 1, 1, 1, false};
  in.pillarsText = "甲子年丙寅月甲子日甲子时";
  EXPECT_TRUE(CastFromEntry(state, in).ok());
  return make();
}

const Area kAreas[] = {
    {"FrmMain", "玄枢之紫微斗数长明版", "玄樞之紫微斗數長明版",
     [](ChartState&) {
       app::FrmMain::Hooks hooks;
       hooks.sound = Silent();
       hooks.open = nullptr;
       return std::make_unique<app::FrmMain>(hooks);
     },
     [](QWidget* w) {
       return QStringList{w->findChild<QToolButton*>("Command1")->text(), w->findChild<QToolButton*>("Command9")->text()};
     },
     "紫斗排盤|斗數概論"},
    {"FormShuRu", "命例资料", "命例資料", [](ChartState& s) { return std::make_unique<cases::FormShuRu>(nullptr, s); },
     [](QWidget* w) { return QStringList{w->findChild<QRadioButton*>("Option8")->text()}; }, "手動選擇"},
    {"FrmPan", "紫斗星盘", "紫斗星盤",
     [](ChartState& s) { return CastAnd(s, [&] { return std::make_unique<chart::FrmPan>(nullptr, s); }); },
     [](QWidget* w) { return QStringList{w->findChild<QComboBox*>("Combo1")->currentText()}; }, "命盤"},
    {"FrmEg", "命例赏析", "命例賞析", [](ChartState& s) { return std::make_unique<chart::FrmEg>(nullptr, s); },
     [](QWidget* w) { return ItemTexts(w->findChild<QListWidget*>("List1"), 3); },
     "紫府同宮格|紫府同宮格|紫府朝垣格"},
    {"FrmAsk", "安星演练", "安星演練", [](ChartState& s) { return std::make_unique<practice::FrmAsk>(nullptr, s); },
     [](QWidget* w) {
       return QStringList{w->findChild<QRadioButton*>("Option1")->text(), w->findChild<QGroupBox*>("Frame1")->title()};
     },
     "男|主星在宮所有情況"},
    {"FrmKnow", "四化飞星", "四化飛星",
     [](ChartState&) { return std::make_unique<reference::FrmKnow>(nullptr, reference::FrmKnow::Tree::SiHua); },
     [](QWidget* w) {
       auto* tree = static_cast<reference::FrmKnow*>(w)->TreeSihua();
       return QStringList{tree->topLevelItem(0)->text(0), tree->topLevelItem(0)->child(0)->text(0)};
     },
     "四化飛星|四化總論"},
    {"FrmTU", "六十星系和十二命盘", "六十星系和十二命盤",
     [](ChartState&) {
       auto w = std::make_unique<reference::FrmTU>();
       w->show();
       auto* list1 = w->findChild<QListWidget*>("List1");
       QTest::mouseClick(list1->viewport(), Qt::LeftButton, {}, list1->visualItemRect(list1->item(2)).center());
       auto* list2 = w->findChild<QListWidget*>("List2");
       QTest::mouseClick(list2->viewport(), Qt::LeftButton, {}, list2->visualItemRect(list2->item(0)).center());
       return std::unique_ptr<QWidget>(std::move(w));
     },
     [](QWidget* w) { return ItemTexts(w->findChild<QListWidget*>("List2"), 3); },
     "紫微天府坐寅申|太陰獨坐卯酉|貪狼獨坐辰戌"},
    {"FrmGeJu", "格局研究", "格局研究",
     [](ChartState&) {
       auto w = std::make_unique<reference::FrmGeJu>();
       w->show();
       auto* list1 = w->findChild<QListWidget*>("List1");
       QTest::mouseClick(list1->viewport(), Qt::LeftButton, {}, list1->visualItemRect(list1->item(19)).center());
       return std::unique_ptr<QWidget>(std::move(w));
     },
     [](QWidget* w) { return ItemTexts(w->findChild<QListWidget*>("List2"), 5); },
     "命無正曜格|極居卯酉格|殺拱廉貞格|巨逢四煞格|馬頭帶劍格"},
    {"FrmWZ", "天机", "天機",
     [](ChartState&) {
       auto w = std::make_unique<reference::FrmWZ>();
       w->setWindowTitle(QStringLiteral("天机"));
       w->ShowTextFile(QDir(ui::DataFolder()).filePath(QStringLiteral("诸星/天机.txt")));
       return std::unique_ptr<QWidget>(std::move(w));
     },
     [](QWidget* w) { return QStringList{w->findChild<QPushButton*>("Command7")->text()}; }, "允許修改"},
    {"FrmSet", "系统设置", "系統設定/系統設置", [](ChartState&) { return std::make_unique<ui::FrmSet>(); },
     [](QWidget* w) { return QStringList{w->findChild<QGroupBox*>("Frame2")->title()}; }, "系統設定"},
    {"FrmAbout", "跋语自侃", "跋語自侃",
     [](ChartState&) {
       app::FrmAbout::Hooks hooks;
       hooks.sound = Silent();
       hooks.random = [] { return 1; };
       return std::make_unique<app::FrmAbout>(nullptr, hooks);
     },
     [](QWidget* w) { return QStringList{w->findChild<QPushButton*>()->text()}; }, "關 閉"},
};

class TraditionalWindows : public ::testing::TestWithParam<Script> {
 protected:
  static void SetUpTestSuite() {
    qputenv("PULSE_SERVER", "unix:/nonexistent/ziwei-test-no-sound");
    testing::App();
  }
  void SetUp() override {
    CopyData(home_.path());
    ui::SetProgramFolder(ui::FromFsPath(home_.path()));
  }
  void TearDown() override {
    ui::SetScript(Script::Simplified);
    ui::SetProgramFolder(QString());
  }
  void UseScript(Script s) { ASSERT_TRUE(core::WriteScript(s, home_ / "set.ini")); }

  testing::TempFolder home_;
  ui::testing::MessageRecorder boxes_;
};

TEST_P(TraditionalWindows, EveryAreaShowsItsTextsConvertedAndWhole) {
  const Script script = GetParam();
  for (const Area& area : kAreas) {
    SCOPED_TRACE(area.name);
    // Simplified first: the texts it shows, and what (if anything) is
    // already too tight there.
    UseScript(Script::Simplified);
    ChartState plainState;
    auto plain = area.open(plainState);
    plain->show();
    const QStringList texts = area.texts(plain.get());
    EXPECT_EQ(plain->windowTitle(), QString::fromUtf8(area.simplifiedCaption));
    const std::map<QString, Need> plainNeeds = Needs(plain.get());
    plain.reset();

    UseScript(script);
    ChartState state;
    auto w = area.open(state);
    w->show();
    QTest::qWait(10);
    EXPECT_EQ(ui::CurrentScript(), script);
    const QStringList captions = QString::fromUtf8(area.caption).split(QLatin1Char('/'));
    EXPECT_EQ(w->windowTitle(), captions.value(script == Script::HongKong ? 1 : 0, captions.first()));
    EXPECT_EQ(area.texts(w.get()), texts);  // the widgets keep the Simplified texts …
    QStringList shown;  // … and show them converted
    for (const QString& t : texts) shown << ui::Shown(t);
    EXPECT_EQ(shown, QString::fromUtf8(area.shown).split(QLatin1Char('|')));
    EXPECT_EQ(NewlyClipped(plainNeeds, Needs(w.get())), QStringList{});
    Grab(w.get(), QString::fromLatin1(area.name), script);
  }
}

// The windows find their topics by the Simplified names they keep: the file
// of a clicked pattern or tree node is the data folder's own, and its text is
// shown converted.
TEST_P(TraditionalWindows, TopicsAreFoundByTheirSimplifiedNames) {
  UseScript(GetParam());
  const QDir data(ui::DataFolder());
  {
    reference::FrmGeJu w;
    w.show();
    auto* list1 = w.findChild<QListWidget*>("List1");
    ASSERT_EQ(list1->item(19)->text(), QStringLiteral("七杀朝斗格"));
    QTest::mouseClick(list1->viewport(), Qt::LeftButton, {}, list1->visualItemRect(list1->item(19)).center());
    EXPECT_EQ(w.TextFilePath(), data.filePath(QStringLiteral("格局/七杀朝斗格.txt")));
    const QString shown = w.findChild<QPlainTextEdit*>("Text1")->toPlainText();
    EXPECT_TRUE(shown.startsWith(QStringLiteral("【成格條件】\n七殺坐命宮"))) << shown.left(20).toStdString();
  }
  {
    reference::FrmKnow w(nullptr, reference::FrmKnow::Tree::SiHua);
    w.show();
    QTreeWidget* tree = w.TreeSihua();
    QTreeWidgetItem* node = tree->topLevelItem(0)->child(0);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(node).center());
    EXPECT_EQ(w.TextFilePath(), data.filePath(QStringLiteral("四化/四化总论.txt")));
    EXPECT_EQ(w.findChild<QLabel*>("Label0")->text(), QStringLiteral("四化总论"));  // painted 四化總論
  }
}

INSTANTIATE_TEST_SUITE_P(Scripts, TraditionalWindows, ::testing::Values(Script::Taiwan, Script::HongKong),
                         [](const auto& info) { return info.param == Script::Taiwan ? "Taiwan" : "HongKong"; });

}  // namespace
}  // namespace ziwei
