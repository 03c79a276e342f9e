// FrmPan driven headless: the click table through OpenTextWindow, the notes
// icon, the user guide, the hour buttons, Combo1, the overlay lists and the
// toolbar's layout.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeWidget>
#include <QTimer>
#include <QTest>
#include <QTextBrowser>
#include <QToolTip>
#include <QUrl>

#include "core/chart_view_settings.h"
#include "core/ini_file.h"
#include "ui/dialogs.h"
#include "ui/help_page.h"
#include "core/settings.h"
#include "ui/program_folder.h"
#include "ui/script.h"
#include "ui/ui_testing.h"
#include "chart/chart_canvas.h"
#include "chart/chart_controller.h"
#include "chart/frm_pan.h"
#include "chart/reading_windows.h"
#include "core/encoding.h"
#include "chart_fixture.h"
#include "reference/text_window.h"
#include "tests/ui/url_catcher.h"
#include "tests/ui/window_grab.h"
#include "chart/save_image.h"
#include "tests/cli/cli_runner.h"
#include "tests/core/temp_folder.h"

namespace ziwei::testing {
namespace {

using ui::testing::MessageRecorder;
using ui::testing::WhenModalShown;

// Chooses an entry of a toolbar list as a user does.
void Choose(QComboBox* combo, int index) {
  combo->setCurrentIndex(index);
  emit combo->activated(index);
}

// A program folder of its own with the label folders of data/.
class FrmPanTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ui::SetProgramFolder(ui::FromFsPath(home.path()));
    for (const char* sub : {"诸星", "十二宫", "博士十二星", "将前十二星", "岁前十二星", "长生十二神", "四化", "命例评注"})
      std::filesystem::create_directories(home / "data" / sub);
    state = CastState(Birth{.hour = 1});
    window = std::make_unique<chart::FrmPan>(nullptr, *state);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  }
  void TearDown() override {
    window.reset();
    ui::SetProgramFolder(QString());
  }

  // Clicks the middle of an item and returns (caption, path) of the text window it opened.
  std::pair<QString, QString> ClickAndCatch(board::ItemId id) {
    const board::Item& it = window->Model().board().at(id);
    std::pair<QString, QString> seen;
    WhenModalShown([&](QWidget* w) {
      auto* wz = qobject_cast<reference::FrmWZ*>(w);
      if (wz) seen = {wz->windowTitle(), wz->TextFilePath()};
      w->close();
    });
    QTest::mouseClick(window->Canvas(), Qt::LeftButton, {},
                      QPoint(static_cast<int>(it.left + it.width / 2), static_cast<int>(it.top + it.height / 2)));
    return seen;
  }

  QString Expected(const char* folder, const QString& file) {
    return QDir(QDir(QDir(ui::FromFsPath(home.path())).filePath("data")).filePath(QString::fromUtf8(folder)))
        .filePath(file + ".txt");
  }

  TempFolder home;
  std::unique_ptr<ChartState> state;
  std::unique_ptr<chart::FrmPan> window;
};

TEST_F(FrmPanTest, WindowAndToolbarStandWhereDesigned) {
  EXPECT_EQ(window->windowTitle(), "紫斗星盘");
  EXPECT_EQ(window->size(), QSize(808, 685));
  EXPECT_EQ(window->Canvas()->geometry(), QRect(8, 48, 790, 628));
  const struct {
    const char* name;
    QPoint at;
    const char* tip;
  } controls[] = {{"Label3", {16, 8}, "全盘简盘切换"},           {"Label2", {180, 8}, "当前时辰"},
                  {"Image1", {58, 8}, "保存当前星盘为GIF或BMP"}, {"Image2", {98, 8}, "添加命例资料"},
                  {"Image4", {139, 8}, "前一时辰"},               {"Image6", {222, 8}, "后一时辰"},
                  {"Combo1", {262, 12}, "各宫三方四正"},          {"Combo2", {336, 12}, "大运"},
                  {"Combo3", {442, 12}, "流年"},                  {"Combo4", {556, 12}, "流月"},
                  {"Combo5", {636, 12}, "流日"},                  {"Combo6", {712, 12}, "流时"}};
  for (const auto& c : controls) {
    auto* w = window->findChild<QWidget*>(c.name);
    ASSERT_TRUE(w) << c.name;
    EXPECT_EQ(w->pos(), c.at) << c.name;
    EXPECT_EQ(w->toolTip(), QString::fromUtf8(c.tip)) << c.name;
    EXPECT_LE(w->geometry().right(), 807) << c.name;
  }
  EXPECT_EQ(window->findChild<QLabel*>("Label3")->text(), "简");
  EXPECT_EQ(window->findChild<QLabel*>("Label2")->text(), "子");
  EXPECT_EQ(window->findChild<QComboBox*>("Combo1")->currentText(), "命盘");
  EXPECT_EQ(window->findChild<QComboBox*>("Combo3")->count(), 100);
  EXPECT_FALSE(window->findChild<QComboBox*>("Combo4")->isEnabled());
  EXPECT_FALSE(window->findChild<QComboBox*>("Combo5")->isEnabled());
  EXPECT_FALSE(window->findChild<QComboBox*>("Combo6")->isEnabled());
  SaveGrab(*window, "frm_pan");
}

TEST_F(FrmPanTest, AClickOnAPalacesEmptyAreaSelectsIt) {
  auto& model = window->Model();
  const int mao = PalaceNamed("卯");
  const board::Box box = board::PalaceBox(mao);
  const QPoint at(static_cast<int>(box.left) + 60, static_cast<int>(box.top) + 20);
  ASSERT_EQ(model.ClickableAt(at.x(), at.y()), board::kNoItem);
  QTest::mouseClick(window->Canvas(), Qt::LeftButton, {}, at);
  EXPECT_EQ(window->findChild<QComboBox*>("Combo1")->currentText(), "父母");
  EXPECT_EQ(model.SelectedPalace(), mao);
  EXPECT_TRUE(model.board().frames[0].visible);
  // The frame is in the picture: the box's border pixel takes its colour.
  const QImage picture = window->Canvas()->Picture();
  EXPECT_EQ(picture.pixelColor(static_cast<int>(box.left) + 40, static_cast<int>(box.top)), QColor(200, 0, 0));
  // The flying arrows, switched on as the chart's menu does, keep the choice in set.ini.
  window->Controller().SetFlyingArrows(true);
  EXPECT_TRUE(model.board().arrows[0].visible || model.board().arrows[1].visible);
  EXPECT_TRUE(core::ReadChartViewSettings(ui::ToFsPath(ui::SettingsPath())).flyingArrows);
  SaveGrab(*window, "frm_pan_selected_flying");
  window->Controller().SetFlyingArrows(false);
  EXPECT_FALSE(core::ReadChartViewSettings(ui::ToFsPath(ui::SettingsPath())).flyingArrows);
  // Choosing 命盘 in the list takes the frame away.
  Choose(window->findChild<QComboBox*>("Combo1"), 0);
  EXPECT_FALSE(model.board().frames[0].visible);
  // In a larger window the click is mapped through the chart's scale: the
  // same spot of the 卯 box, half as far again from the canvas's corner.
  window->resize(1203, 999);
  QApplication::processEvents();
  ASSERT_DOUBLE_EQ(window->Canvas()->Scale(), 1.5);
  QTest::mouseClick(window->Canvas(), Qt::LeftButton, {}, window->Canvas()->ToWidget(QPointF(at)).toPoint());
  EXPECT_EQ(window->findChild<QComboBox*>("Combo1")->currentText(), "父母");
  EXPECT_EQ(model.SelectedPalace(), mao);
}

TEST_F(FrmPanTest, TheChartsMenuHoldsTheToggles) {
  QStringList seen;
  QTimer::singleShot(0, [&] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      auto* menu = qobject_cast<QMenu*>(w);
      if (!menu || !menu->isVisible()) continue;
      for (QAction* a : menu->actions()) {
        if (!a->isCheckable()) continue;
        seen << a->text() + (a->isChecked() ? "✓" : "");
        if (a->text() == "离心自化") a->trigger();
      }
      menu->close();
    }
  });
  window->Controller().ShowContextMenu(QPoint(300, 300));
  EXPECT_EQ(seen, (QStringList{"飞化箭头", "离心自化", "向心自化", "来因宫"}));
  EXPECT_TRUE(window->Model().view().selfTransformations);
  EXPECT_TRUE(core::ReadChartViewSettings(ui::ToFsPath(ui::SettingsPath())).selfTransformations);
}

TEST_F(FrmPanTest, PageDownKeepsTheChosenYearAndMonth) {
  QApplication::setActiveWindow(window.get());
  auto choose = [&](const char* name, int index) {
    auto* combo = window->findChild<QComboBox*>(name);
    ASSERT_NE(combo, nullptr);
    combo->setCurrentIndex(index);
    emit combo->activated(index);
  };
  choose("Combo3", 30);
  choose("Combo4", 4);
  const board::ChartControls before = window->Model().controls();
  ASSERT_EQ(before.combo3.current, 30);
  ASSERT_EQ(before.combo4.current, 4);
  QTest::keyClick(window.get(), Qt::Key_PageDown);
  EXPECT_EQ(state->record.Hour, 2);
  const board::ChartControls after = window->Model().controls();
  EXPECT_EQ(after.combo2.current, before.combo2.current);
  EXPECT_EQ(after.combo3.current, 30);
  EXPECT_EQ(after.combo4.current, 4);
  EXPECT_EQ(window->findChild<QComboBox*>("Combo3")->currentIndex(), 30);
  EXPECT_EQ(window->findChild<QComboBox*>("Combo4")->currentIndex(), 4);
}

TEST_F(FrmPanTest, ShiftF10OpensTheChartsMenu) {
  QString shown;
  QTimer::singleShot(0, [&] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      auto* menu = qobject_cast<QMenu*>(w);
      if (!menu || !menu->isVisible()) continue;
      shown = menu->objectName();
      menu->close();
    }
  });
  window->Canvas()->setFocus(Qt::TabFocusReason);
  QTest::keyClick(window->Canvas(), Qt::Key_F10, Qt::ShiftModifier);
  EXPECT_EQ(shown, QStringLiteral("ChartMenu"));
}

// 运限表: every decade with its years; a double click overlays the decade or
// the year; 复制 puts the text on the clipboard; the CSV is written in GB18030.
// The chart is 甲子年正月初一子时 男 (火六局, 命宫 寅, decades forward).
TEST_F(FrmPanTest, TheTimelineWindowOverlaysWhatIsDoubleClicked) {
  QDialog* w = window->Controller().OpenTimeline();
  ASSERT_NE(w, nullptr);
  auto* timeline = qobject_cast<chart::TimelineWindow*>(w);
  ASSERT_NE(timeline, nullptr);
  QTreeWidget* tree = timeline->Tree();
  ASSERT_EQ(tree->topLevelItemCount(), 12);
  QTreeWidgetItem* third = tree->topLevelItem(2);
  EXPECT_EQ(third->text(0), QStringLiteral("第3大运"));
  EXPECT_EQ(third->text(1), QStringLiteral("26～35"));
  EXPECT_EQ(third->text(4), QStringLiteral("辰 福德"));
  emit tree->itemDoubleClicked(third, 0);
  EXPECT_EQ(window->Model().ShownChoice().decade, 3);
  EXPECT_EQ(window->findChild<QComboBox*>("Combo2")->currentIndex(), 3);
  // 38岁 辛丑 is the 3rd year of the 4th decade (36～45).
  QTreeWidgetItem* year = tree->topLevelItem(3)->child(2);
  EXPECT_EQ(year->text(1), QStringLiteral("38"));
  EXPECT_EQ(year->text(3), QStringLiteral("辛丑"));
  emit tree->itemDoubleClicked(year, 0);
  EXPECT_EQ(window->Model().ShownChoice().age, 38);
  EXPECT_EQ(window->findChild<QComboBox*>("Combo3")->currentIndex(), 38);
  QTest::mouseClick(w->findChild<QPushButton*>("CommandCopy"), Qt::LeftButton);
  const QString copied = QGuiApplication::clipboard()->text();
  EXPECT_TRUE(copied.startsWith(QStringLiteral("第1大运 6～15岁"))) << copied.left(40).toStdString();
  EXPECT_NE(copied.indexOf(QStringLiteral(" 寅 命宫 丙干 禄天同@辰")), -1);
  const QString csv = QDir(ui::FromFsPath(home.path())).filePath(QStringLiteral("运限表.csv"));
  EXPECT_FALSE(timeline->WriteCsv(csv).has_value());
  const std::string bytes = ReadBytes(ui::ToFsPath(csv));
  EXPECT_EQ(core::Gb18030ToUtf8(bytes).value().substr(0, 10), "层,大运");
  SaveGrab(*w, "frm_timeline");
  w->close();
}

// 四化表: twelve palaces × 禄权科忌 for the natal chart and the layer shown; a
// click on a row selects the palace (and, with 飞化箭头, flies it).
TEST_F(FrmPanTest, TheSiHuaTableSelectsTheClickedPalace) {
  window->Controller().SetFlyingArrows(true);
  Choose(window->findChild<QComboBox*>("Combo2"), 3);
  QDialog* w = window->Controller().OpenSiHuaTable();
  auto* table = qobject_cast<chart::SiHuaTableWindow*>(w);
  ASSERT_NE(table, nullptr);
  ASSERT_NE(table->Layer(), nullptr);
  EXPECT_EQ(table->Natal()->rowCount(), 12);
  // 巳 己: 武曲 自化禄.
  EXPECT_EQ(table->Natal()->item(5, 2)->text(), QStringLiteral("武曲@巳（自化）"));
  EXPECT_EQ(table->Layer()->item(8, 0)->text(), QStringLiteral("申 大限官禄"));
  emit table->Layer()->cellClicked(8, 0);
  EXPECT_EQ(window->Model().LayerPalace(), 9);
  EXPECT_EQ(window->Model().ShownChoice().decade, 3);
  EXPECT_TRUE(window->Model().board().arrows[0].visible);
  EXPECT_NE(table->TableText().indexOf(QStringLiteral("申 大限官禄\t壬\t天梁@子\t紫微@酉\t左辅@辰\t武曲@巳")), -1);
  SaveGrab(*w, "frm_sihua_table");
  w->close();
}

TEST_F(FrmPanTest, ClickTableOpensEachTextInTheTextWindow) {
  auto& chart = window->Model().chart();
  const auto star = ClickAndCatch(chart.LB[1]);
  const QString starName = QString::fromStdString(window->Model().board().at(chart.LB[1]).text);
  EXPECT_EQ(star.first, starName);
  EXPECT_EQ(star.second, Expected("诸星", starName));

  const auto palace = ClickAndCatch(chart.MingGong[PalaceNamed("卯")]);
  EXPECT_EQ(palace.first, "父 母");
  EXPECT_EQ(palace.second, Expected("十二宫", "父"));

  const auto marker = ClickAndCatch(chart.命四化[1]);
  EXPECT_EQ(marker.first, "廉贞化禄");
  EXPECT_EQ(marker.second, Expected("四化", "廉贞化禄"));

  const struct {
    const std::array<board::ItemId, 13>& family;
    const char* folder;
  } cycles[] = {{chart.BoShi, "博士十二星"}, {chart.JQX, "将前十二星"}, {chart.SuiQX, "岁前十二星"}};
  for (const auto& c : cycles) {
    const QString name = QString::fromStdString(window->Model().board().at(c.family[7]).text);
    const auto seen = ClickAndCatch(c.family[7]);
    EXPECT_EQ(seen.first, name);
    EXPECT_EQ(seen.second, Expected(c.folder, name));
  }

  // The one-character god keeps its leading blank in the file name.
  int shuai = 0;
  for (int i = 1; i <= 12; ++i)
    if (state->ChangShengCycle[static_cast<std::size_t>(i)] == " 衰") shuai = i;
  ASSERT_GT(shuai, 0);
  const auto god = ClickAndCatch(chart.十二地[static_cast<std::size_t>(shuai)]);
  EXPECT_EQ(god.second, Expected("长生十二神", " 衰"));
  EXPECT_TRUE(QFileInfo::exists(Expected("长生十二神", " 衰")));
}

TEST_F(FrmPanTest, NotesIconOpensTheCaseNoteOfTheTrimmedName) {
  std::pair<QString, QString> seen;
  WhenModalShown([&](QWidget* w) {
    if (auto* wz = qobject_cast<reference::FrmWZ*>(w)) seen = {wz->windowTitle(), wz->TextFilePath()};
    w->close();
  });
  QTest::mouseClick(window->findChild<QWidget*>("Image2"), Qt::LeftButton);
  EXPECT_EQ(seen.first, "张三");
  EXPECT_EQ(seen.second, Expected("命例评注", "张三"));
}

TEST_F(FrmPanTest, AddressLabelsOpenTheUserGuideOrSayItIsMissing) {
  const board::ItemId address = window->Model().board().Find("Label1", 8);
  const board::Item& it = window->Model().board().at(address);
  const QPoint at(static_cast<int>(it.left + 10), static_cast<int>(it.top + it.height / 2));
  {
    MessageRecorder boxes;
    QTest::mouseClick(window->Canvas(), Qt::LeftButton, {}, at);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_TRUE(boxes.last().text.startsWith("找不到使用说明")) << boxes.last().text.toStdString();
    EXPECT_EQ(boxes.last().icon, ui::MessageIcon::Error);
  }
  std::filesystem::create_directories(home / "data" / "使用说明");
  WriteBytes(home / "data" / "使用说明" / "index.html", "<html></html>");
  UrlCatcher catcher;
  QDesktopServices::setUrlHandler("file", &catcher, "open");
  MessageRecorder boxes;
  QTest::mouseClick(window->Canvas(), Qt::LeftButton, {}, at);
  QDesktopServices::unsetUrlHandler("file");
  EXPECT_EQ(boxes.count(), 0);
  ASSERT_EQ(catcher.urls.size(), 1);
  EXPECT_EQ(catcher.urls[0].toLocalFile(), ui::HelpPagePath());

  // No browser takes the page: the program shows it in its own window.
  QString shown, source;
  ui::testing::WhenModalShown([&](QWidget* w) {
    shown = w->objectName();
    if (auto* browser = w->findChild<QTextBrowser*>(QStringLiteral("Text1"))) source = browser->source().toLocalFile();
    w->close();
  });
  ui::OpenHelpPage(window.get(), [](const QUrl&) { return false; });
  EXPECT_EQ(shown, QStringLiteral("FrmGuide"));
  EXPECT_EQ(source, ui::HelpPagePath());
  EXPECT_EQ(boxes.count(), 0);

  // In Hong Kong's script the browser gets the converted copy.
  ui::SetScript(core::Script::HongKong);
  WriteBytes(home / "data" / "使用说明" / "index.html", "<html lang=\"zh-CN\"><head></head>使用说明</html>");
  QDesktopServices::setUrlHandler("file", &catcher, "open");
  ui::OpenHelpPage(window.get());
  QDesktopServices::unsetUrlHandler("file");
  ui::SetScript(core::Script::Simplified);
  ASSERT_EQ(catcher.urls.size(), 2);
  EXPECT_EQ(catcher.urls[1].toLocalFile(), ui::ConvertedHelpPagePath(core::Script::HongKong));
  QFile copy(catcher.urls[1].toLocalFile());
  ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
  EXPECT_TRUE(QString::fromUtf8(copy.readAll()).contains(QStringLiteral("<html lang=\"zh-HK\"><head>\n<base href=")));
  EXPECT_EQ(ReadBytes(home / "data" / "使用说明" / "index.html"), "<html lang=\"zh-CN\"><head></head>使用说明</html>");
  // And the program's own guide window, opened with the setting, shows it converted.
  ASSERT_TRUE(core::WriteScript(core::Script::HongKong, home / "set.ini"));
  QString text;
  ui::testing::WhenModalShown([&](QWidget* w) {
    if (auto* browser = w->findChild<QTextBrowser*>(QStringLiteral("Text1"))) text = browser->toPlainText();
    w->close();
  });
  ui::OpenHelpPage(window.get(), [](const QUrl&) { return false; });
  ASSERT_TRUE(core::WriteScript(core::Script::Simplified, home / "set.ini"));
  ui::SetScript(core::Script::Simplified);
  EXPECT_EQ(text, QStringLiteral("使用説明"));  // Hong Kong writes 説
}

// The guide in a Traditional script: converted into the cache folder, its
// pictures and links still taken from the guide's own folder; the guide
// itself is left as it is.
TEST(HelpPage, TraditionalGuideIsAConvertedCopyThatStillFindsItsPictures) {
  const QString guide = QDir(QStringLiteral(ZIWEI_SOURCE_DIR)).filePath(QStringLiteral("data/使用说明/index.html"));
  QFile f(guide);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QString html = QString::fromUtf8(f.readAll());
  const QUrl folder = QUrl::fromLocalFile(QFileInfo(guide).absolutePath());
  EXPECT_EQ(ui::HelpPageInScript(html, core::Script::Simplified, folder), html);
  const QString tw = ui::HelpPageInScript(html, core::Script::Taiwan, folder);
  const QString hk = ui::HelpPageInScript(html, core::Script::HongKong, folder);
  EXPECT_TRUE(tw.contains(QStringLiteral("<html lang=\"zh-TW\">")));
  EXPECT_TRUE(hk.contains(QStringLiteral("<html lang=\"zh-HK\">")));
  EXPECT_TRUE(tw.contains(QStringLiteral("<title>玄樞之紫微斗數長明版 · 使用說明</title>")));
  EXPECT_TRUE(tw.contains(QStringLiteral("\"Noto Sans CJK TC\"")));
  EXPECT_FALSE(tw.contains(QStringLiteral("CJK SC\"")));
  EXPECT_TRUE(hk.contains(QStringLiteral("\"Noto Sans CJK HK\"")));
  EXPECT_TRUE(tw.contains(QStringLiteral("<base href=\"%1/\">").arg(folder.toString(QUrl::FullyEncoded))));
  // Pictures and in-page links are the same references as in the guide.
  const QRegularExpression reference(QStringLiteral("(?:src|href)=\"([^\"]*)\""));
  auto references = [&](const QString& page) {
    QStringList out;
    for (auto it = reference.globalMatch(page); it.hasNext();) out << it.next().captured(1);
    return out;
  };
  // Each picture is the script's own copy where the guide's folder has one
  // (tw/, hk/), else the Simplified one; links are the same as in the guide.
  const QDir guideFolder = QFileInfo(guide).absoluteDir();
  for (const auto& [page, sub] : {std::pair{tw, QStringLiteral("tw")}, std::pair{hk, QStringLiteral("hk")}}) {
    QStringList expected;
    for (const QString& ref : references(html)) {
      const bool picture = ref.endsWith(QStringLiteral(".png"));
      expected << (picture && guideFolder.exists(sub + QLatin1Char('/') + ref) ? sub + QLatin1Char('/') + ref : ref);
    }
    QStringList converted = references(page);
    converted.removeAll(folder.toString(QUrl::FullyEncoded) + QLatin1Char('/'));
    EXPECT_EQ(converted, expected) << sub.toStdString();
    // The chart pictures all have their Traditional copies.
    EXPECT_TRUE(page.contains(QStringLiteral("src=\"%1/chart-natal.png\"").arg(sub))) << sub.toStdString();
    for (const QString& ref : converted) {
      if (ref.endsWith(QStringLiteral(".png"))) EXPECT_TRUE(guideFolder.exists(ref)) << ref.toStdString();
    }
  }
  EXPECT_GT(references(html).size(), 50);
}

// Only the pictures a script has its own copy of are swapped, and only plain
// names of pictures in the guide's folder; the Simplified page is untouched.
TEST(HelpPage, TraditionalPageTakesTheScriptsOwnPicturesWhereTheyExist) {
  TempFolder dir;
  std::filesystem::create_directories(dir / "tw");
  QFile(QString::fromStdU16String((dir / "tw" / "a.png").u16string())).open(QIODevice::WriteOnly);
  QFile(QString::fromStdU16String((dir / "b.png").u16string())).open(QIODevice::WriteOnly);
  const QUrl folder = QUrl::fromLocalFile(QString::fromStdU16String(dir.path().u16string()));
  const QString html = QStringLiteral(
      "<html lang=\"zh-CN\"><head></head><img src=\"a.png\" alt=\"说明\"><img src=\"b.png\">"
      "<img src=\"../a.png\"><a href=\"a.png\">a</a></html>");
  EXPECT_EQ(ui::HelpPageInScript(html, core::Script::Simplified, folder), html);
  const QString tw = ui::HelpPageInScript(html, core::Script::Taiwan, folder);
  EXPECT_TRUE(tw.contains(QStringLiteral("<img src=\"tw/a.png\" alt=\"說明\"><img src=\"b.png\"><img src=\"../a.png\">")))
      << tw.toStdString();
  EXPECT_TRUE(tw.contains(QStringLiteral("<a href=\"a.png\">"))) << tw.toStdString();
  // Hong Kong has no copies here: its page keeps the Simplified pictures.
  const QString hk = ui::HelpPageInScript(html, core::Script::HongKong, folder);
  EXPECT_TRUE(hk.contains(QStringLiteral("<img src=\"a.png\" alt=\"")) && hk.contains(QStringLiteral("<img src=\"b.png\">"))) << hk.toStdString();
}

TEST_F(FrmPanTest, HourButtonsStopAt子AndStepTheChart) {
  auto* label2 = window->findChild<QLabel*>("Label2");
  QTest::mouseClick(window->findChild<QWidget*>("Image4"), Qt::LeftButton);
  EXPECT_EQ(state->record.Hour, 1);
  EXPECT_EQ(label2->text(), "子");
  QTest::mouseClick(window->findChild<QWidget*>("Image6"), Qt::LeftButton);
  EXPECT_EQ(state->record.Hour, 2);
  EXPECT_EQ(label2->text(), "丑");
  EXPECT_EQ(window->Model().board().Text(window->Model().board().Find("Label4")), "甲子年丙寅月甲子日乙丑时");
}

TEST_F(FrmPanTest, Combo1AndTheSwitchDriveTheModel) {
  auto* combo1 = window->findChild<QComboBox*>("Combo1");
  combo1->setCurrentIndex(2);
  emit combo1->activated(2);
  EXPECT_EQ(window->Model().controls().combo1.CurrentText(), "父母");
  EXPECT_EQ(window->Model().chart().LineAt(1).x1, 201);
  EXPECT_EQ(window->Model().chart().LineAt(1).y1, 388.5);

  auto* label3 = window->findChild<QLabel*>("Label3");
  QTest::mouseClick(label3, Qt::LeftButton);
  EXPECT_EQ(label3->text(), "全");
  QTest::mouseClick(label3, Qt::LeftButton);
  EXPECT_EQ(label3->text(), "简");
}

// The switch shows 簡 and 全 in a Traditional script, as the reader sees
// them: its picture is that of the same label holding the Traditional text.
TEST_F(FrmPanTest, TheSwitchIsShownInTheScript) {
  auto* label3 = window->findChild<QLabel*>("Label3");
  ASSERT_NE(label3, nullptr);
  ui::SetScript(core::Script::Taiwan);
  const auto pictureOf = [&](const QString& text) {
    QLabel same(text, window.get());
    same.setFont(label3->font());
    same.setPalette(label3->palette());
    same.setAlignment(label3->alignment());
    same.setGeometry(label3->geometry());
    return same.grab().toImage();
  };
  const QImage shown = label3->grab().toImage();
  ui::SetScript(core::Script::Simplified);
  const QImage simplified = label3->grab().toImage();
  EXPECT_NE(shown, simplified);
  ui::SetScript(core::Script::Taiwan);
  EXPECT_EQ(shown, pictureOf(QStringLiteral("簡")));
  ui::SetScript(core::Script::Simplified);
}

TEST_F(FrmPanTest, TheOverlayListsDriveTheChartAndEachOther) {
  auto* combo2 = window->findChild<QComboBox*>("Combo2");
  auto* combo3 = window->findChild<QComboBox*>("Combo3");
  auto* combo4 = window->findChild<QComboBox*>("Combo4");
  auto& model = window->Model();
  const QImage natal = window->Canvas()->Picture();

  Choose(combo3, 13);  // 丙子[13]岁
  EXPECT_TRUE(combo4->isEnabled());
  EXPECT_EQ(combo3->currentText(), "丙子[13]岁");
  EXPECT_EQ(model.board().Text(model.board().Find("Label7")), "丙子[13]岁");
  Choose(combo4, 0);
  EXPECT_EQ(combo4->currentText(), "正月");
  EXPECT_EQ(model.board().Text(model.board().Find("Label9")), "庚寅[正月]");
  // The window shows the overlays, and so does the picture it saves.
  const QImage month = window->Canvas()->Picture();
  EXPECT_NE(month, natal);
  EXPECT_EQ(window->Canvas()->grab().toImage().convertToFormat(QImage::Format_RGB32),
            month.convertToFormat(QImage::Format_RGB32));
  SaveGrab(*window, "frm_pan_year_month");

  // The year marker's tooltip where it stands.
  const board::Item& marker = model.board().at(model.chart().流四化[1]);
  const QPoint at(static_cast<int>(marker.left + 10), static_cast<int>(marker.top + 10));
  QHelpEvent help(QEvent::ToolTip, at, window->Canvas()->mapToGlobal(at));
  QApplication::sendEvent(window->Canvas(), &help);
  EXPECT_EQ(QToolTip::text(), "流年四化");
  QToolTip::hideText();

  // A decade after the year: the month list is disabled, the year list keeps its text.
  Choose(combo2, 3);
  EXPECT_FALSE(combo4->isEnabled());
  EXPECT_EQ(combo3->currentText(), "丙子[13]岁");
  EXPECT_EQ(model.ShownChoice().decade, 3);
  SaveGrab(*window, "frm_pan_decade");

  // The next hour recasts and keeps what the lists chose: the decade still
  // shows, the year list keeps its text, the month list stays disabled.
  const QString decadeText = combo2->currentText();
  QTest::mouseClick(window->findChild<QWidget*>("Image6"), Qt::LeftButton);
  EXPECT_EQ(combo2->currentText(), decadeText);
  EXPECT_EQ(combo3->currentText(), "丙子[13]岁");
  EXPECT_EQ(window->findChild<QComboBox*>("Combo1")->currentText(), "命盘");
  EXPECT_FALSE(combo4->isEnabled());
  EXPECT_EQ(model.ShownChoice().decade, 3);
  EXPECT_EQ(model.ShownChoice().age, 0);
}

// A chart cast from a date (1984-02-02 00:30, 甲子年正月初一子时) has its days.
TEST_F(FrmPanTest, TheDayAndHourListsOfADatedChart) {
  window.reset();
  state = CastState(Birth{.pillars = "癸亥年乙丑月丙寅日戊子时"});
  window = std::make_unique<chart::FrmPan>(nullptr, *state);
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  auto* combo5 = window->findChild<QComboBox*>("Combo5");
  auto* combo6 = window->findChild<QComboBox*>("Combo6");
  Choose(window->findChild<QComboBox*>("Combo3"), 13);
  EXPECT_FALSE(combo5->isEnabled());
  Choose(window->findChild<QComboBox*>("Combo4"), 0);
  ASSERT_TRUE(combo5->isEnabled());
  EXPECT_EQ(combo5->count(), 29);
  Choose(combo5, 4);
  EXPECT_EQ(combo5->currentText(), "初五");
  ASSERT_TRUE(combo6->isEnabled());
  Choose(combo6, 2);
  EXPECT_EQ(combo6->currentText(), "寅时");
  auto& b = window->Model().board();
  EXPECT_EQ(b.Text(b.Find("Label11")), "庚寅[初五]");
  EXPECT_EQ(b.Text(b.Find("Label13")), "戊寅[寅时]");
  SaveGrab(*window, "frm_pan_day_hour");
}

// The user guide's example person (1984-03-15 10:30) with a year, a month, a
// day and an hour chosen: the picture of the toolbar in the guide.
TEST_F(FrmPanTest, TheGuidesToolbar) {
  window.reset();
  state = CastState(Birth{.month = 2, .day = 13, .hour = 6, .name = "示例", .pillars = "甲子年丁卯月戊申日丁巳时"});
  window = std::make_unique<chart::FrmPan>(nullptr, *state);
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  Choose(window->findChild<QComboBox*>("Combo3"), 41);
  Choose(window->findChild<QComboBox*>("Combo4"), 4);
  Choose(window->findChild<QComboBox*>("Combo5"), 7);
  Choose(window->findChild<QComboBox*>("Combo6"), 6);
  EXPECT_EQ(window->findChild<QComboBox*>("Combo3")->currentText(), "甲辰[41]岁");
  EXPECT_EQ(window->findChild<QComboBox*>("Combo5")->currentText(), "初八");
  EXPECT_EQ(window->findChild<QComboBox*>("Combo6")->currentText(), "午时");
  SaveGrab(*window, "frm_pan_guide");
}

// Where every label of a board stands and what it shows.
std::vector<std::tuple<double, double, double, double, std::string, bool>> Layout(const board::Board& b) {
  std::vector<std::tuple<double, double, double, double, std::string, bool>> out;
  for (const board::Item& it : b.items()) out.emplace_back(it.left, it.top, it.width, it.height, it.text, it.visible);
  return out;
}

TEST_F(FrmPanTest, AtItsDesignSizeTheCanvasIsTheCliPicturePixelForPixel) {
  // ziwei-cli render of the same chart, in a process of its own.
  TempFolder out;
  const std::string png = (out.path() / "cli.png").string();
  const CliRun r = RunCli({"render", "--year", "甲子", "--month", "1", "--day", "1", "--hour", "子", "--sex", "男",
                           "--name", "张三", "--pillars", "甲子年丙寅月甲子日甲子时", "--out", png});
  ASSERT_EQ(r.status, 0) << r.err;
  const QImage cli = QImage(QString::fromStdString(png)).convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(window->size(), QSize(808, 685));
  EXPECT_EQ(window->Canvas()->Scale(), 1.0);
  EXPECT_EQ(window->Canvas()->grab().toImage().convertToFormat(QImage::Format_RGB32), cli);
}

TEST_F(FrmPanTest, ResizingScalesTheBoardAndNeverLaysItOut) {
  const auto layout = Layout(window->Model().board());
  const QImage picture = window->Canvas()->Picture();
  // As narrow as the toolbar down to its hour list allows.
  EXPECT_EQ(window->minimumSize(), QSize(786, 371));
  const struct {
    QSize size;
    double scale;
    QRect canvas;
  } cases[] = {
      {{1203, 999}, 1.5, {8, 48, 1185, 942}},   // both ways half as large again
      {{786, 371}, 0.5, {8 + 186, 48, 395, 314}},  // the smallest, centred across
      {{1000, 685}, 1.0, {8 + 96, 48, 790, 628}},   // wider only: the design scale, centred
      {{808, 685}, 1.0, {8, 48, 790, 628}},       // back to the design
  };
  for (const auto& c : cases) {
    window->resize(c.size);
    QApplication::processEvents();
    ASSERT_EQ(window->size(), c.size);
    EXPECT_DOUBLE_EQ(window->Canvas()->Scale(), c.scale) << c.size.width();
    EXPECT_EQ(window->Canvas()->geometry(), c.canvas) << c.size.width();
    EXPECT_EQ(Layout(window->Model().board()), layout) << c.size.width();
    EXPECT_EQ(window->Canvas()->Picture(), picture) << "saved pictures keep the design size";
    SaveGrab(*window, ("frm_pan_" + std::to_string(c.size.width())).c_str());
  }
  // A click lands on the label under the mouse at any scale.
  window->resize(1203, 999);
  QApplication::processEvents();
  const board::ItemId star = window->Model().chart().LB[1];
  const board::Item& it = window->Model().board().at(star);
  const QPointF middle = window->Canvas()->ToWidget(QPointF(it.left + it.width / 2, it.top + it.height / 2));
  std::pair<QString, QString> seen;
  WhenModalShown([&](QWidget* w) {
    if (auto* wz = qobject_cast<reference::FrmWZ*>(w)) seen = {wz->windowTitle(), wz->TextFilePath()};
    w->close();
  });
  QTest::mouseClick(window->Canvas(), Qt::LeftButton, {}, middle.toPoint());
  EXPECT_EQ(seen.first, QString::fromStdString(it.text));
}

TEST_F(FrmPanTest, RemembersItsSizeInSetIni) {
  const auto ini = home / "set.ini";
  ASSERT_TRUE(core::WriteIniValue("设定", "星盘底色", "12648447", ini));
  const std::string settings = ReadBytes(ini);
  window->close();
  EXPECT_EQ(ReadBytes(ini), settings) << "a window never resized writes nothing";

  auto reopen = [&] {
    window = std::make_unique<chart::FrmPan>(nullptr, *state);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  };
  reopen();
  window->resize(900, 760);
  window->close();
  EXPECT_EQ(core::ReadIniValue("窗口大小", "紫斗星盘", ini), "900,760");
  EXPECT_EQ(core::ReadIniValue("设定", "星盘底色", ini), "12648447");

  reopen();
  EXPECT_EQ(window->size(), QSize(900, 760));
  EXPECT_DOUBLE_EQ(window->Canvas()->Scale(), (900 - 18) / 790.0);  // the width limits it
  // 恢复默认大小 in the canvas's menu.
  window->RestoreDesignSize();
  QApplication::processEvents();
  EXPECT_EQ(window->size(), QSize(808, 685));
  EXPECT_EQ(window->Canvas()->Scale(), 1.0);
  window->close();
  EXPECT_EQ(core::ReadIniValue("窗口大小", "紫斗星盘", ini), "808,685");

  // A size that is not two numbers is ignored.
  ASSERT_TRUE(core::WriteIniValue("窗口大小", "紫斗星盘", "大,小", ini));
  reopen();
  EXPECT_EQ(window->size(), QSize(808, 685));
}

TEST_F(FrmPanTest, KeysStepTheHourAndActOnThePicture) {
  QApplication::setActiveWindow(window.get());
  QTest::keyClick(window.get(), Qt::Key_PageDown);
  EXPECT_EQ(state->record.Hour, 2);
  QTest::keyClick(window.get(), Qt::Key_PageUp);
  QTest::keyClick(window.get(), Qt::Key_PageUp);
  EXPECT_EQ(state->record.Hour, 1) << "子 stops the previous hour";

  // Space and Enter press the arrow that has the focus.
  auto* next = window->findChild<QWidget*>("Image6");
  next->setFocus(Qt::TabFocusReason);
  EXPECT_TRUE(next->hasFocus());
  QTest::keyClick(next, Qt::Key_Space);
  EXPECT_EQ(state->record.Hour, 2);
  QTest::keyClick(next, Qt::Key_Return);
  EXPECT_EQ(state->record.Hour, 3);
  EXPECT_EQ(window->findChild<QLabel*>("Label2")->text(), "寅");
  SaveGrab(*window, "frm_pan_focus");

  // Ctrl+C: the picture on the clipboard.
  QGuiApplication::clipboard()->clear();
  QTest::keyClick(window.get(), Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32),
            window->Canvas()->Picture().convertToFormat(QImage::Format_RGB32));

  // Ctrl+S: the save dialog of the save icon.
  QString title;
  ui::DialogHandlers h;
  h.saveFile = [&](const ui::SaveFileRequest& r) -> std::optional<ui::SaveFileChoice> {
    title = r.title;
    return std::nullopt;
  };
  {
    ui::ScopedDialogHandlers scope(h);
    QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier);
  }
  EXPECT_EQ(title, chart::ChartSaveTitle());

  // Ctrl+P: the print dialog.
  QString printTitle;
  WhenModalShown([&](QWidget* w) {
    printTitle = w->windowTitle();
    w->close();
  });
  QTest::keyClick(window.get(), Qt::Key_P, Qt::ControlModifier);
  EXPECT_EQ(printTitle, "打印星盘");
}

TEST_F(FrmPanTest, TheKeyboardReachesTheLabelsOnTheChart) {
  auto* canvas = window->Canvas();
  const board::Board& b = window->Model().board();
  QApplication::setActiveWindow(window.get());
  EXPECT_EQ(QApplication::focusWidget(), window->findChild<QWidget*>("Combo1")) << "the window opens on the first list";
  // Tab from the year list (the month list is disabled) reaches the chart.
  auto* combo3 = window->findChild<QWidget*>("Combo3");
  combo3->setFocus(Qt::TabFocusReason);
  QTest::keyClick(combo3, Qt::Key_Tab);
  ASSERT_TRUE(canvas->hasFocus());

  // Every label that opens a text: 63 stars, 12 palace names, 48 gods, four
  // markers, the caption labels of the centre.
  const std::vector<board::ItemId> items = canvas->ClickableItems();
  EXPECT_GE(items.size(), 63u + 12 + 48 + 4);
  ASSERT_EQ(canvas->KeyboardItem(), items.front());
  const board::Item& first = b.at(items.front());
  for (board::ItemId id : items) {
    EXPECT_TRUE(b.at(id).top > first.top || (b.at(id).top == first.top && b.at(id).left >= first.left))
        << "reading order starts at the top left";
  }
  // Right: the next label along the same line.
  QTest::keyClick(canvas, Qt::Key_Right);
  const board::Item& right = b.at(canvas->KeyboardItem());
  EXPECT_EQ(right.top, first.top);
  EXPECT_GT(right.left, first.left);
  // Left comes back; Down goes further down; End and Home go to the last and the first.
  QTest::keyClick(canvas, Qt::Key_Left);
  EXPECT_EQ(canvas->KeyboardItem(), items.front());
  QTest::keyClick(canvas, Qt::Key_Down);
  EXPECT_GT(b.at(canvas->KeyboardItem()).top, first.top);
  QTest::keyClick(canvas, Qt::Key_End);
  EXPECT_EQ(canvas->KeyboardItem(), items.back());
  QTest::keyClick(canvas, Qt::Key_Home);
  EXPECT_EQ(canvas->KeyboardItem(), items.front());

  // Screen readers hear the label; the frame is on the screen, not in the picture.
  EXPECT_EQ(canvas->accessibleName(), QStringLiteral("星盘：") + QString::fromStdString(first.text));
  const QImage shown = canvas->grab().toImage().convertToFormat(QImage::Format_RGB32);
  const QImage picture = canvas->Picture().convertToFormat(QImage::Format_RGB32);
  EXPECT_NE(shown, picture);
  EXPECT_EQ(shown.copy(0, 300, 790, 328), picture.copy(0, 300, 790, 328)) << "only the framed label differs";
  SaveGrab(*window, "frm_pan_keyboard_item");

  // Enter opens the label's text, as a click does.
  std::pair<QString, QString> seen;
  WhenModalShown([&](QWidget* w) {
    if (auto* wz = qobject_cast<reference::FrmWZ*>(w)) seen = {wz->windowTitle(), wz->TextFilePath()};
    w->close();
  });
  QTest::keyClick(canvas, Qt::Key_Return);
  EXPECT_EQ(seen.first, QString::fromStdString(first.text));
  EXPECT_EQ(seen.second, Expected("诸星", QString::fromStdString(first.text)));
}

TEST_F(FrmPanTest, TheCanvasShowsExactlyTheRenderedPicture) {
  const QImage shown = window->Canvas()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  const QImage picture = window->Canvas()->Picture().convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(shown.size(), QSize(790, 628));
  EXPECT_EQ(shown, picture);
}

}  // namespace
}  // namespace ziwei::testing

