#include "chart/board/chart_board.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/base_chart.h"
#include "engine/casting.h"
#include "engine/major_stars.h"
#include "engine/text.h"

namespace ziwei::board {
namespace {

// Box table: 巳 午 未 申 along the top, 寅 丑 子 亥 along the bottom.
struct BoxPlace {
  double left, top;
};
constexpr std::array<BoxPlace, 13> kBoxPlaces = {{{0, 0},
                                                   {392, 464},  // 子
                                                   {200, 464},  // 丑
                                                   {8, 464},    // 寅
                                                   {8, 312},    // 卯
                                                   {8, 160},    // 辰
                                                   {8, 8},      // 巳
                                                   {200, 8},    // 午
                                                   {392, 8},    // 未
                                                   {584, 8},    // 申
                                                   {584, 160},  // 酉
                                                   {584, 312},  // 戌
                                                   {584, 464}}};  // 亥

constexpr double kStarWidth = 16;   // the LB template
constexpr double kStarHeight = 32;
constexpr double kStarStep = kStarWidth * 1.04;
constexpr double kMarkerWidth = 20;

constexpr Rgb kMajorColour = RGB(128, 0, 128);
constexpr Rgb kMaleficBack = RGB(128, 128, 192);
constexpr Rgb kBrightnessColour = RGB(192, 0, 0);
constexpr Rgb kAgesColour = RGB(128, 128, 128);

constexpr std::array<std::string_view, 5> kMarkerChars = {"", "禄", "权", "科", "忌"};
constexpr std::array<std::string_view, 7> kDecadeStarTexts = {"运禄", "运羊", "运陀", "运钺", "运魁", "运昌", "运曲"};
constexpr std::array<std::string_view, 10> kYearStarTexts = {"流禄", "流羊", "流陀", "流钺", "流魁",
                                                            "流昌", "流曲", "流鸾", "流喜", "流解"};
constexpr std::array<std::string_view, 7> kDayStarTexts = {"日禄", "日羊", "日陀", "日钺", "日魁", "日昌", "日曲"};
constexpr std::array<std::string_view, 7> kHourStarTexts = {"时禄", "时羊", "时陀", "时钺", "时魁", "时昌", "时曲"};
constexpr std::array<std::string_view, 3> kDecadeMaLuanXiTexts = {"运马", "运鸾", "运喜"};
constexpr Rgb kDecadeColour = RGB(0, 0, 192);
constexpr Rgb kYearColour = RGB(192, 64, 0);
constexpr Rgb kDayColour = RGB(0, 128, 128);
constexpr Rgb kHourColour = RGB(128, 0, 128);

// White text in a bordered box of colour `back`, parked until placed: the
// 四化 markers and the moving stars of the overlays.
Item BoxedLabel(std::string name, Role role, double height, std::string_view text, Rgb back) {
  Item it;
  it.name = std::move(name);
  it.role = static_cast<ItemRole>(role);
  it.left = kParkedX;
  it.top = kTemplateY;
  it.width = 20;
  it.height = height;
  it.text = std::string(text);
  it.font = FontSpec{kSongTi, 12, false};
  it.fore = kWhite;
  it.back = back;
  it.opaque = true;
  it.border = true;
  it.align = Align::Centre;
  return it;
}

Item Marker(std::string name, int index, Role role, Rgb back, std::string tooltip) {
  Item it = BoxedLabel(std::move(name), role, 20, kMarkerChars[static_cast<std::size_t>(index)], back);
  it.index = index;
  it.tooltip = std::move(tooltip);
  return it;
}

Item MovingStar(std::string_view text, Rgb back, Role role) {
  return BoxedLabel("Label" + std::string(text), role, 36, text, back);
}

Item Column(std::string name, Role role, Rgb colour) {
  Item it;
  it.name = std::move(name);
  it.role = static_cast<ItemRole>(role);
  it.left = kTemplateX;
  it.top = kTemplateY;
  it.width = kStarWidth;
  it.height = kStarHeight;
  it.font = FontSpec{kSongTi, 12, false};
  it.fore = colour;
  it.align = Align::Centre;
  return it;
}

Item AutoLabel(std::string name, Role role, FontSpec font, Rgb colour) {
  Item it;
  it.name = std::move(name);
  it.role = static_cast<ItemRole>(role);
  it.left = kTemplateX;
  it.top = kTemplateY;
  it.autoSize = true;
  it.font = std::move(font);
  it.fore = colour;
  return it;
}

// The point size whose em is `pixels` at 96 dots per inch (16 px → 12 pt).
double PointsOfPixels(double pixels) { return pixels * 72.0 / 96.0; }

// "002-011" → "2-11".
std::string DecadeAgeText(std::string_view item) {
  if (text::Length(item) < 7) return {};
  auto number = [](const std::string& s) {
    int v = 0;
    const std::string t = text::Trim(s);
    const auto r = std::from_chars(t.data(), t.data() + t.size(), v);
    return r.ec == std::errc() ? std::to_string(v) : t;
  };
  const std::string a = number(text::Mid(item, 0, 3));
  const std::string b = number(text::Mid(item, 4, 3));
  if (a.empty() && b.empty()) return {};
  return a + "-" + b;
}

}  // namespace

Box PalaceBox(int p) {
  const BoxPlace& b = kBoxPlaces[static_cast<std::size_t>(p)];
  return Box{b.left, b.top, kBoxWidth, kBoxHeight};
}

std::optional<std::array<std::string, 9>> DecadePillars(std::string_view monthPillar, bool forward) {
  const auto pair = ParsePair(monthPillar);
  if (!pair) return std::nullopt;
  const auto n = SixtyIndex(pair->stem, pair->branch);
  if (!n) return std::nullopt;
  std::array<std::string, 9> out;
  for (int i = 1; i <= 9; ++i) out[static_cast<std::size_t>(i - 1)] = PairName(PairAt(forward ? *n + i : *n - i + 60));
  return out;
}

ChartBoard::ChartBoard(const TextMeasurer* measurer) : board(kCanvasWidth, kCanvasHeight, measurer) {
  LB.fill(kNoItem);
  Miao.fill(kNoItem);
  for (auto* f : {&日12宫, &时12宫, &小限岁}) f->fill(kNoItem);
  for (auto* f : {&日四化, &时四化}) f->fill(kNoItem);
  DayStars.fill(kNoItem);
  HourStars.fill(kNoItem);
  DecadeMaLuanXi.fill(kNoItem);
  自化.fill(kNoItem);
  命四化.fill(kNoItem);
  for (auto* f : {&MingGong, &SuiShu, &YinShou, &十二地, &BoShi, &JQX, &SuiQX, &运12宫, &流12宫, &LYue}) f->fill(kNoItem);
  for (auto* f : {&运四化, &流四化, &月四化}) f->fill(kNoItem);
  DecadeStars.fill(kNoItem);
  YearStars.fill(kNoItem);
}

// ---- Creation ---------------------------------------------------------------------

ItemId ChartBoard::AddTemplateCopy(Item tmpl, int index) {
  tmpl.index = index;
  return board.Add(std::move(tmpl));
}

void ChartBoard::CreateDesignControls(const CentreLayout& centre, bool overlays) {
  board.boxes.clear();
  for (int p = 1; p <= 12; ++p) board.boxes.push_back(PalaceBox(p));
  board.lines.assign(4, Line{kParkedX, 0, kParkedX, 0});

  for (const CentreLabel& c : centre.labels) {
    const bool help = c.opensHelp;
    Item it;
    it.name = c.name;
    it.index = c.index;
    it.role = static_cast<ItemRole>(help ? Role::HelpLink : Role::CentreText);
    it.left = c.left;
    it.top = c.top;
    it.text = c.text;
    it.font = c.font;
    it.fore = c.colour;
    it.visible = c.visible;
    it.align = c.align;
    it.asTyped = c.asTyped;
    if (c.width > 0 && c.height > 0) {
      it.width = c.width;
      it.height = c.height;
    } else {
      it.autoSize = true;
    }
    board.Add(std::move(it));
  }

  for (int k = 1; k <= 4; ++k) 命四化[k] = board.Add(Marker("命四化", k, Role::NatalMarker, RGB(0, 128, 0), "本命四化"));
  Shen = board.Add(AutoLabel("Shen", Role::BodyMark, FontSpec{kSongTi, 12, true}, kRed));
  board.SetText(Shen, "◆身");

  if (overlays) {
    Label小限 = board.Add(AutoLabel("Label小限", Role::MinorLimit, FontSpec{kSongTi, 12, true}, kRed));
    board.SetText(Label小限, "★小限★");
    board.SetColours(Label小限, kRed, RGB(0, 255, 255), true);
    board.Move(Label小限, kParkedX, kTemplateY);
    for (std::size_t i = 0; i < DecadeStars.size(); ++i)
      DecadeStars[i] = board.Add(MovingStar(kDecadeStarTexts[i], kDecadeColour, Role::DecadeStar));
    for (std::size_t i = 0; i < YearStars.size(); ++i)
      YearStars[i] = board.Add(MovingStar(kYearStarTexts[i], kYearColour, Role::YearStar));
    for (int k = 1; k <= 4; ++k) {
      运四化[k] = board.Add(Marker("运四化", k, Role::DecadeMarker, RGB(0, 0, 192), "大运四化"));
      流四化[k] = board.Add(Marker("流四化", k, Role::YearMarker, RGB(192, 0, 0), "流年四化"));
      月四化[k] = board.Add(Marker("月四化", k, Role::MonthMarker, RGB(128, 128, 0), "流月四化"));
    }
  }
}

void ChartBoard::CreateOverlayFamilies() {
  for (int i = 1; i <= 12; ++i) {
    const std::string name(kPalaceNameList[static_cast<std::size_t>(i)]);
    Item yun = Column("运12宫", Role::DecadePalace, kBlue);
    yun.height = 48;
    yun.font.bold = true;
    yun.text = "运" + name;
    yun.visible = false;
    运12宫[i] = AddTemplateCopy(yun, i);

    Item liu = Column("流12宫", Role::YearPalace, RGB(192, 64, 0));
    liu.height = 48;
    liu.font.bold = true;
    liu.text = "流" + name;
    liu.visible = false;
    流12宫[i] = AddTemplateCopy(liu, i);

    Item month = Column("LYue", Role::MonthName, kRed);
    month.width = 17;
    month.font.bold = true;
    month.text = MonthName(i);
    month.visible = false;
    LYue[i] = AddTemplateCopy(month, i);
  }
}

void ChartBoard::CreateReadingAids(bool overlays) {
  board.frames.assign(1, Frame{});
  board.arrows.assign(4, Arrow{});
  for (int k = 1; k <= 4; ++k) {
    board.arrows[static_cast<std::size_t>(k - 1)].visible = false;
    board.arrows[static_cast<std::size_t>(k - 1)].name = "飞化" + std::string(kMarkerChars[static_cast<std::size_t>(k)]);
  }
  for (std::size_t i = 1; i < 自化.size(); ++i) {
    Item m = BoxedLabel("Label自化", Role::SelfMark, 20, "", kBlack);
    m.index = static_cast<int>(i);
    自化[i] = board.Add(std::move(m));
  }
  for (int i = 1; i <= 12; ++i) {
    Item ages;
    ages.name = "Label小限岁";
    ages.index = i;
    ages.role = static_cast<ItemRole>(Role::MinorLimitAges);
    ages.left = kTemplateX;
    ages.top = kTemplateY;
    ages.font = FontSpec{kSongTi, 7.5, false};
    ages.fore = kAgesColour;
    ages.visible = false;
    ages.tooltip = "小限岁数";
    小限岁[static_cast<std::size_t>(i)] = board.Add(std::move(ages));
  }
  if (!overlays) return;
  // A ring's label: bold, hidden until the ring is placed.
  auto ringLabel = [this](const char* family, Role role, Rgb colour, std::string text, int i) {
    Item it = Column(family, role, colour);
    it.font.bold = true;
    it.text = std::move(text);
    it.visible = false;
    return AddTemplateCopy(std::move(it), i);
  };
  for (int i = 1; i <= 12; ++i) {
    const std::string first = text::Mid(kPalaceNameList[static_cast<std::size_t>(i)], 0, 1);
    日12宫[i] = ringLabel("日12宫", Role::DayPalace, kDayColour, "日" + first, i);
    时12宫[i] = ringLabel("时12宫", Role::HourPalace, kHourColour, "时" + first, i);
  }
  for (int k = 1; k <= 4; ++k) {
    日四化[k] = board.Add(Marker("日四化", k, Role::DayMarker, kDayColour, "流日四化"));
    时四化[k] = board.Add(Marker("时四化", k, Role::HourMarker, kHourColour, "流时四化"));
  }
  for (std::size_t i = 0; i < 7; ++i) {
    DayStars[i] = board.Add(MovingStar(kDayStarTexts[i], kDayColour, Role::DayStar));
    HourStars[i] = board.Add(MovingStar(kHourStarTexts[i], kHourColour, Role::HourStar));
  }
  for (std::size_t i = 0; i < 3; ++i)
    DecadeMaLuanXi[i] = board.Add(MovingStar(kDecadeMaLuanXiTexts[i], kDecadeColour, Role::DecadeStar));
  YearMa = board.Add(MovingStar("流马", kYearColour, Role::YearStar));
}

void ChartBoard::CreateLabelFamilies() {
  Item star = Column("LB", Role::Star, kBlack);
  star.font = FontSpec{kFangSong, 12, false};
  for (int k = 1; k <= 63; ++k) LB[static_cast<std::size_t>(k)] = AddTemplateCopy(star, k);

  const Item mingGong = AutoLabel("MingGong", Role::PalaceName, FontSpec{kSongTi, 12, true}, kBlack);
  const Item suiShu = AutoLabel("SuiShu", Role::DecadeAges, FontSpec{kSongTi, 12, false}, kBlack);
  const Item yinShou = Column("YinShou", Role::PalaceStem, kBlack);
  const Item changSheng = Column("十二地", Role::ChangSheng, RGB(0, 128, 0));
  const Item boShi = Column("BoShi", Role::BoShi, RGB(192, 64, 0));
  const Item jqx = Column("JQX", Role::JiangQian, RGB(0, 0, 192));
  const Item sqx = Column("SuiQX", Role::SuiQian, kBlack);
  for (int i = 1; i <= 12; ++i) {
    MingGong[i] = AddTemplateCopy(mingGong, i);
    SuiShu[i] = AddTemplateCopy(suiShu, i);
    YinShou[i] = AddTemplateCopy(yinShou, i);
    十二地[i] = AddTemplateCopy(changSheng, i);
    BoShi[i] = AddTemplateCopy(boShi, i);
    JQX[i] = AddTemplateCopy(jqx, i);
    SuiQX[i] = AddTemplateCopy(sqx, i);
  }
  const Item miao = AutoLabel("Miao", Role::Brightness, FontSpec{kSongTi, 12, false}, kBrightnessColour);
  for (int i = 1; i <= 20; ++i) Miao[static_cast<std::size_t>(i)] = AddTemplateCopy(miao, i);
  created_ = true;
}

// ---- Geometry ---------------------------------------------------------------------

Point ChartBoard::Anchor(int p) const {
  const Box& b = BoxOf(p);
  const double midX = b.left + b.width / 2;
  const double midY = b.top + b.height / 2;
  switch (p) {
    case 1: case 2: return {midX, b.top};           // 子 丑: middle of the top edge
    case 7: case 8: return {midX, b.bottom()};      // 午 未: middle of the bottom edge
    case 4: case 5: return {b.right(), midY};       // 卯 辰: middle of the right edge
    case 10: case 11: return {b.left, midY};        // 酉 戌: middle of the left edge
    case 3: return {b.right(), b.top};              // 寅: top-right corner
    case 6: return {b.right(), b.bottom()};         // 巳: bottom-right corner
    case 9: return {b.left, b.bottom()};            // 申: bottom-left corner
    default: return {b.left, b.top};                // 亥: top-left corner
  }
}

// ---- Star labels ----------------------------------------------------------------------

void ChartBoard::排甲乙星盘(const ChartState& s) {
  int k = 1;
  lbStar_.fill(std::nullopt);
  auto fill = [&](Star star) {
    if (k <= 63) lbStar_[static_cast<std::size_t>(k++)] = star;
  };
  if (s.placed.valid) {
    for (int p = 1; p <= 12; ++p) {
      for (Star star : s.placed.majorStars[static_cast<std::size_t>(p)]) fill(star);
      for (Star star : s.placed.minorStars[static_cast<std::size_t>(p)]) fill(star);
    }
  }
  columns_.fill(StarColumn{});
  for (int l = 1; l <= 63; ++l) {
    const ItemId id = LB[static_cast<std::size_t>(l)];
    if (board.Valid(id)) {
      board.edit(id).width = kStarWidth;
      board.edit(id).height = kStarHeight;
    }
    board.SetText(id, "");
    board.SetFont(id, FontSpec{kFangSong, 12, false});
    board.SetColours(id, kBlack, kWhite, false);
    board.SetVisible(id, true);
    const auto& star = lbStar_[static_cast<std::size_t>(l)];
    if (star) board.SetText(id, StarName(*star));
  }
  for (int p = 1; p <= 12; ++p) 排甲乙星位置(s, p);
  排其他项目(s);
}

void ChartBoard::排甲乙星位置(const ChartState& s, int p) {
  if (!s.placed.valid || p < 1 || p > 12) return;
  auto count = [&](int i) {
    return static_cast<int>(s.placed.majorStars[static_cast<std::size_t>(i)].size() +
                            s.placed.minorStars[static_cast<std::size_t>(i)].size());
  };
  int first = 1;
  for (int i = 1; i < p; ++i) first += count(i);
  const int n = count(p);
  if (first >= 64 || n == 0) return;
  const Box& box = BoxOf(p);
  double left = box.left + box.width - 20;
  const double top = box.top + 4;
  // A palace of twelve or more stars would run past its box's left edge into
  // the neighbour (or off the canvas): its columns close up just enough to
  // end two pixels inside the box, and their names, brightness marks and
  // 四化 markers take a smaller face that fits the narrower step, so no name
  // touches its neighbour.
  double step = kStarStep;
  const double room = left - (box.left + 2);
  if (n > 1 && step * (n - 1) > room) step = room / (n - 1);
  const double glyph = step < kStarStep ? std::min(kStarWidth, std::floor(step)) : kStarWidth;
  for (int k = first; k < first + n && k <= 63; ++k) {
    const ItemId id = LB[static_cast<std::size_t>(k)];
    columns_[static_cast<std::size_t>(k)] = StarColumn{left, step, glyph};
    if (board.Valid(id)) {
      board.edit(id).width = glyph;
      board.SetFont(id, FontSpec{board.at(id).font.family, PointsOfPixels(glyph), false});
    }
    board.Move(id, left + (kStarWidth - glyph) / 2, top);
    left -= step;
  }
}

void ChartBoard::StyleStar(ItemId id, Star s, double points) {
  if (IsMajor(s)) {
    board.SetFont(id, FontSpec{kHeiTi, points, false});
    board.SetColours(id, kMajorColour, kWhite, false);
  } else if (IsLuckyStar(s)) {
    board.SetFont(id, FontSpec{kFangSong, points, false});
    board.SetColours(id, kRed, kWhite, false);
  } else if (IsMaleficStar(s)) {
    board.SetFont(id, FontSpec{kFangSong, points, false});
    board.SetColours(id, kWhite, kMaleficBack, true);
  } else {
    board.SetFont(id, FontSpec{kFangSong, points, false});
    board.SetColours(id, kBlack, kWhite, false);
  }
}

void ChartBoard::排其他项目(const ChartState& s) {
  for (int i = 1; i <= 20; ++i) {
    board.SetVisible(Miao[static_cast<std::size_t>(i)], true);
    board.SetText(Miao[static_cast<std::size_t>(i)], "");
  }
  if (!s.placed.valid) return;
  const auto& row = s.siHua[static_cast<std::size_t>(Index(s.placed.yearStem))];
  int marks = 0, markers = 0;
  for (int l = 1; l <= 63; ++l) {
    const auto& star = lbStar_[static_cast<std::size_t>(l)];
    if (!star) continue;
    const ItemId id = LB[static_cast<std::size_t>(l)];
    const StarColumn& column = columns_[static_cast<std::size_t>(l)];
    StyleStar(id, *star, PointsOfPixels(column.glyph));
    const Item& it = board.at(id);
    if (BrightnessRow(*star) > 0 && marks < 20) {
      const ItemId m = Miao[static_cast<std::size_t>(++marks)];
      board.SetFont(m, FontSpec{kSongTi, PointsOfPixels(column.glyph), false});
      board.Move(m, it.left, it.top + kStarHeight * 1.1);
      board.SetText(m, BrightnessName(BrightnessOf(*star, s.placed.palaceOf[static_cast<std::size_t>(StarIndex(*star))])));
    }
    for (int k = 1; k <= 4; ++k) {
      if (row[static_cast<std::size_t>(k - 1)] == *star && markers < 4) {
        const ItemId m = 命四化[static_cast<std::size_t>(k)];
        PutMarker(m, l, MarkerOffset(SiHuaLayer::Natal, kStarHeight));
        board.edit(m).tag = std::string(StarName(*star)) + "化" + std::string(kMarkerChars[static_cast<std::size_t>(k)]);
        ++markers;
      }
    }
  }
  画三方四正(s.record.LifePalace);
}

int ChartBoard::LabelOf(Star s) const {
  for (int l = 1; l <= 63; ++l)
    if (lbStar_[static_cast<std::size_t>(l)] == s) return l;
  return 0;
}

// ---- The palace ring ------------------------------------------------------------------

void ChartBoard::排12宫盘(const ChartState& s) {
  const MingLi& r = s.record;
  const std::string names(r.PalaceNames.view());
  const std::string stems(r.PalaceStems.view());
  const std::string ages(r.DecadeAges.view());
  for (int i = 1; i <= 12; ++i) {
    const auto ui = static_cast<std::size_t>(i);
    const Box& box = BoxOf(i);
    const double L = box.left, T = box.top, W = box.width, H = box.height;

    // 1. Palace name, written 命 宫.
    const std::string name = text::Mid(names, static_cast<std::size_t>(2 * (i - 1)), 2);
    const std::string first = text::Mid(name, 0, 1), second = text::Mid(name, 1, 1);
    board.SetVisible(MingGong[ui], true);
    board.SetText(MingGong[ui], text::Trim(name).empty() ? std::string() : first + " " + second);
    board.edit(MingGong[ui]).fore = first == "命" ? kRed : kBlack;
    const double w = board.at(MingGong[ui]).width;
    board.Move(MingGong[ui], L + (W - w) / 2 * 1.1, T + 120);

    // 3. Decade ages, 2-11.
    board.SetVisible(SuiShu[ui], true);
    board.SetText(SuiShu[ui], DecadeAgeText(text::Mid(ages, static_cast<std::size_t>(7 * (i - 1)), 7)));
    const double ws = board.at(SuiShu[ui]).width;
    board.Move(SuiShu[ui], L + (W - ws) / 2 * 1.1, T + 135);

    // 4. The bottom row.
    auto bottom = [&](ItemId id, std::string_view textValue, double leftFactor, bool fromRight) {
      board.SetVisible(id, true);
      board.SetText(id, textValue);
      const Item& it = board.at(id);
      const double left = fromRight ? L + W - it.width * leftFactor : L + it.width * leftFactor;
      board.Move(id, left, T + H - it.height * 1.05);
    };
    bottom(YinShou[ui], text::Mid(stems, static_cast<std::size_t>(2 * (i - 1)), 2), 1.1, true);
    bottom(十二地[ui], s.ChangShengCycle[ui], 2.2, true);
    bottom(BoShi[ui], s.BoShiCycle[ui], 0.3, false);
    bottom(JQX[ui], s.JiangQianCycle[ui], 1.3, false);
    bottom(SuiQX[ui], s.SuiQianCycle[ui], 2.3, false);
  }

  // 2. The body mark: the body palace's name cut to its first character, ◆身 after it.
  const int body = r.BodyPalace;
  if (body >= 1 && body <= 12) {
    const ItemId mg = MingGong[static_cast<std::size_t>(body)];
    board.SetText(mg, text::Mid(board.Text(mg), 0, 1));
    const Item& it = board.at(mg);
    board.Move(Shen, it.left + it.width, it.top);
    board.SetVisible(Shen, true);
  }
}

void ChartBoard::安本命博将岁(const ChartState& s) {
  for (int i = 1; i <= 12; ++i) {
    const auto ui = static_cast<std::size_t>(i);
    board.SetText(BoShi[ui], s.BoShiCycle[ui]);
    board.SetText(JQX[ui], s.JiangQianCycle[ui]);
    board.SetText(SuiQX[ui], s.SuiQianCycle[ui]);
  }
  显示博将岁杂星();
}

// ---- Views --------------------------------------------------------------------------------

void ChartBoard::看简盘() {
  for (int l = 1; l <= 63; ++l) {
    const auto& star = lbStar_[static_cast<std::size_t>(l)];
    board.SetVisible(LB[static_cast<std::size_t>(l)], star && InSimpleView(*star));
  }
}

void ChartBoard::看全盘() {
  for (int l = 1; l <= 63; ++l) board.SetVisible(LB[static_cast<std::size_t>(l)], true);
}

// ---- 三方四正 -------------------------------------------------------------------------------

void ChartBoard::画三方四正(int p) {
  if (p < 1 || p > 12 || board.lines.size() < 4 || board.boxes.size() < 12) return;
  auto wrap = [](int q) { return (q - 1) % 12 + 1; };
  const Point a = Anchor(p), b = Anchor(wrap(p + 4)), c = Anchor(wrap(p + 8)), o = Anchor(wrap(p + 6));
  auto set = [&](int n, Point from, Point to) {
    Line& l = LineAt(n);
    l.x1 = from.x;
    l.y1 = from.y;
    l.x2 = to.x;
    l.y2 = to.y;
  };
  set(1, a, o);
  set(2, a, b);
  set(3, b, c);
  set(4, c, a);
}

void ChartBoard::SetLinesVisible(bool visible) {
  for (Line& l : board.lines) l.visible = visible;
}

// ---- Markers and moving stars -------------------------------------------------------------

void ChartBoard::PutMarker(ItemId m, int label, double offset) {
  if (!board.Valid(m)) return;
  const StarColumn& column = columns_[static_cast<std::size_t>(label)];
  const Item& star = board.at(LB[static_cast<std::size_t>(label)]);
  Item& it = board.edit(m);
  // Under a column of the design's step the marker is 20 wide, two pixels
  // out on each side; under the closer columns of a crowded palace it is
  // one step wide, centred, with a face that fits inside its frame.
  const double width = column.step < kStarStep - 1e-9 ? column.step : kMarkerWidth;
  it.width = width;
  it.font.points = width < kMarkerWidth ? PointsOfPixels(std::min(kStarWidth, std::floor(width - 2))) : 12;
  board.Move(m, column.left + kStarWidth / 2 - width / 2, star.top + offset);
}

std::array<ItemId, 5>& ChartBoard::MarkersOf(SiHuaLayer layer) {
  switch (layer) {
    case SiHuaLayer::Natal: return 命四化;
    case SiHuaLayer::Decade: return 运四化;
    case SiHuaLayer::Year: return 流四化;
    case SiHuaLayer::Day: return 日四化;
    case SiHuaLayer::Hour: return 时四化;
    default: return 月四化;
  }
}

double ChartBoard::MarkerOffset(SiHuaLayer layer, double starHeight) {
  switch (layer) {
    case SiHuaLayer::Natal: return 54;
    case SiHuaLayer::Decade: return 74;
    case SiHuaLayer::Year: return 93;
    default: return 1.7 * starHeight;  // month, day, hour
  }
}

void ChartBoard::PlaceSiHuaMarkers(SiHuaLayer layer, Stem stem, const ChartState& s) {
  const auto& row = s.siHua[static_cast<std::size_t>(Index(stem))];
  auto& markers = MarkersOf(layer);
  int placed = 0;
  for (int l = 1; l <= 63 && placed < 4; ++l) {
    const auto& star = lbStar_[static_cast<std::size_t>(l)];
    if (!star) continue;
    for (int j = 1; j <= 4; ++j) {
      if (row[static_cast<std::size_t>(j - 1)] != *star || placed >= 4) continue;
      const ItemId m = markers[static_cast<std::size_t>(j)];
      PutMarker(m, l, MarkerOffset(layer, kStarHeight));
      if (board.Valid(m))
        board.edit(m).tag = std::string(StarName(*star)) + "化" + std::string(kMarkerChars[static_cast<std::size_t>(j)]);
      ++placed;
    }
  }
}

void ChartBoard::ParkSiHuaMarkers(SiHuaLayer layer) {
  for (int k = 1; k <= 4; ++k) Park(MarkersOf(layer)[static_cast<std::size_t>(k)]);
}

void ChartBoard::ShowSiHuaMarkers(SiHuaLayer layer, bool visible) {
  for (int k = 1; k <= 4; ++k) board.SetVisible(MarkersOf(layer)[static_cast<std::size_t>(k)], visible);
}

void ChartBoard::排运四化星位置(const ChartState& s, int p) {
  if (!s.placed.valid || p < 1 || p > 12) return;
  PlaceSiHuaMarkers(SiHuaLayer::Decade, s.placed.palaceStem[static_cast<std::size_t>(p)], s);
}

void ChartBoard::运七星标签隐藏() {
  for (ItemId id : DecadeStars) Park(id);
  for (ItemId id : DecadeMaLuanXi) Park(id);
}

void ChartBoard::流十星标签隐藏() {
  for (ItemId id : YearStars) Park(id);
  Park(YearMa);
}

void ChartBoard::隐藏博将岁杂星() {
  ShowFamily(BoShi, false);
  ShowFamily(JQX, false);
  ShowFamily(SuiQX, false);
}

void ChartBoard::显示博将岁杂星() {
  ShowFamily(BoShi, true);
  ShowFamily(JQX, true);
  ShowFamily(SuiQX, true);
}

void ChartBoard::Park(ItemId id) {
  if (board.Valid(id)) board.edit(id).left = kParkedX;
}

bool ChartBoard::IsParked(ItemId id) const { return board.Valid(id) && board.at(id).left == kParkedX; }

void ChartBoard::ShowFamily(const std::array<ItemId, 13>& family, bool visible) {
  for (int i = 1; i <= 12; ++i) board.SetVisible(family[static_cast<std::size_t>(i)], visible);
}

// ---- Centre panel -----------------------------------------------------------------------------

void ChartBoard::FillCentre(const ChartState& s) {
  const MingLi& r = s.record;
  board.SetText(board.Find("Lbl命局"), BureauText(BureauNumber(r.BureauElement)));
  const ItemId name = board.Find("Lbl姓名");
  // A placeholder name (无名氏, 无名氏2 …) is the program's word: shown in the
  // script of the chart; a typed name stays as typed.
  if (board.Valid(name)) board.edit(name).asTyped = !IsPlaceholderName(text::Trim(r.Name.view()));
  board.SetText(name, r.Name.view());
  board.SetText(board.Find("Lbl农历"), r.BirthText.view());
  board.SetText(board.Find("Lbl命主"), r.LifeMaster);
  board.SetText(board.Find("Lbl身主"), r.BodyMaster);
  board.SetText(board.Find("Lbl乾坤"), r.YinYangSex + "：");
  HideYearMonthCaptions();
}

void ChartBoard::HideYearMonthCaptions() {
  for (const char* name : {"Label6", "Label7", "Label8", "Label9"}) board.SetVisible(board.Find(name), false);
}

void ChartBoard::FillDecadePillars(std::string_view pillarsText, std::string_view yinYangSex) {
  if (board.Find("Lbl大运", 1) == kNoItem) return;
  const auto pillars = DecadePillars(text::Mid(pillarsText, 3, 2), IsForwardClass(yinYangSex));
  for (int i = 1; i <= 9; ++i) {
    const ItemId id = board.Find("Lbl大运", i);
    if (pillars)
      board.SetText(id, (*pillars)[static_cast<std::size_t>(i - 1)]);
    else
      board.SetText(id, i == 1 ? "未知" : "");
  }
}

}  // namespace ziwei::board
