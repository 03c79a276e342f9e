#include "chart/board/centre_panel.h"

#include <array>
#include <string>
#include <vector>

namespace ziwei::board {
namespace {

constexpr Rgb kCaptionBlue = RGB(0, 0, 255);
constexpr Rgb kPurple = RGB(128, 0, 128);
constexpr Rgb kTitleColour = RGB(192, 0, 192);

CentreLabel Caption(std::string name, int index, double x, double y, std::string text, Rgb colour,
                    bool help = false) {
  CentreLabel c;
  c.name = std::move(name);
  c.index = index;
  c.left = x;
  c.top = y;
  c.text = std::move(text);
  c.font = FontSpec{kHeiTi, 12, false};
  c.colour = colour;
  c.opensHelp = help;
  return c;
}

CentreLabel Value(std::string name, double x, double y, Rgb colour) {
  CentreLabel c;
  c.name = std::move(name);
  c.left = x;
  c.top = y;
  c.font = FontSpec{kSongTi, 12, true};
  c.colour = colour;
  return c;
}

// Two period captions and their values (Label<first> … Label<first + 3>) on
// one line at the given lefts, hidden until the periods are chosen.
void AddPeriodCaptions(std::vector<CentreLabel>& v, int first, const char* one, const char* two, double y,
                       const std::array<double, 4>& lefts) {
  const char* texts[] = {one, "", two, ""};
  for (int i = 0; i < 4; ++i) {
    CentreLabel c = Caption("Label" + std::to_string(first + i), 0, lefts[static_cast<std::size_t>(i)], y, texts[i],
                            i % 2 == 0 ? kPurple : kRed);
    c.visible = false;
    v.push_back(c);
  }
}

// The 流年/流月 captions and their values (Label6..Label9).
void AddYearMonthCaptions(std::vector<CentreLabel>& v, double y, const std::array<double, 4>& lefts) {
  AddPeriodCaptions(v, 6, "流年：", "流月：", y, lefts);
}

// The 流日/流时 captions and their values (Label10..Label13).
void AddDayHourCaptions(std::vector<CentreLabel>& v, double y, const std::array<double, 4>& lefts) {
  AddPeriodCaptions(v, 10, "流日：", "流时：", y, lefts);
}

// The 公历 caption and its value, hidden until the user asks for the
// Gregorian dates.
void AddGregorian(std::vector<CentreLabel>& v, double captionLeft, double valueLeft, double y) {
  CentreLabel c = Caption("Label公历", 0, captionLeft, y, "公历：", kCaptionBlue);
  c.visible = false;
  v.push_back(c);
  CentreLabel value = Value("Lbl公历", valueLeft, y, kBlack);
  value.visible = false;
  v.push_back(value);
}

// The user guide's line, centred under the system's name at x 280 (fourteen
// characters wide; the guide's line is ten).
CentreLabel AddressLine(int index, double y) {
  constexpr double kTitleLeft = 280, kEm = 16;
  const double x = kTitleLeft + (14 - 10) * kEm / 2;
  CentreLabel c = Caption("Label1", index, x, y, kHelpAddressText, kCaptionBlue, true);
  c.font = FontSpec{kArial, 12, true};
  return c;
}

}  // namespace

CentreLayout ChartWindowCentre() {
  CentreLayout l;
  auto& v = l.labels;
  v.push_back(Caption("Label1", 1, 248, 184, "姓名：", kCaptionBlue, true));
  v.push_back(Value("Lbl姓名", 304, 184, kBlack));
  v.back().asTyped = true;  // the name as the user typed it
  v.push_back(Caption("Lbl乾坤", 0, 248, 208, "乾坤：", kCaptionBlue));
  v.push_back(Value("Lbl农历", 304, 208, kRed));
  v.push_back(Caption("Label1", 2, 248, 232, "命局：", kCaptionBlue, true));
  v.push_back(Value("Lbl命局", 304, 232, kBlack));
  v.push_back(Caption("Label1", 3, 248, 256, "命主：", kCaptionBlue, true));
  v.push_back(Value("Lbl命主", 304, 256, kBlack));
  v.push_back(Caption("Label1", 4, 248, 280, "身主：", kCaptionBlue, true));
  v.push_back(Value("Lbl身主", 304, 280, kBlack));
  v.push_back(Caption("Label1", 5, 248, 328, "四柱：", kPurple, true));
  CentreLabel pillars = Caption("Label4", 0, 304, 328, "", kRed);
  v.push_back(pillars);
  v.push_back(Caption("Label1", 6, 248, 360, "大运：", kPurple, true));
  for (int i = 1; i <= 9; ++i) {
    CentreLabel cell = Caption("Lbl大运", i, 304 + 26.87 * (i - 1), 352, "", kCaptionBlue);
    cell.width = 16;
    cell.height = 32;
    cell.align = Align::Centre;
    v.push_back(cell);
  }
  AddYearMonthCaptions(v, 392, {248, 304, 400, 448});
  AddGregorian(v, 248, 304, 304);
  AddDayHourCaptions(v, 408, {248, 304, 400, 448});
  v.push_back(Caption("Label1", 7, 280, 424, "青岚工作室之紫微斗数排盘系统", kTitleColour, true));
  v.push_back(AddressLine(8, 440));
  return l;
}

CentreLayout ExampleWindowCentre() {
  CentreLayout l;
  auto& v = l.labels;
  v.push_back(Caption("Label1", 1, 224, 168, "姓名：", kCaptionBlue, true));
  v.push_back(Value("Lbl姓名", 280, 168, kBlack));
  v.push_back(Caption("Lbl乾坤", 0, 224, 192, "乾坤：", kCaptionBlue));
  v.push_back(Value("Lbl农历", 280, 192, kRed));
  v.push_back(Caption("Label1", 2, 224, 216, "命局：", kCaptionBlue, true));
  v.push_back(Value("Lbl命局", 280, 216, kBlack));
  v.push_back(Caption("Label1", 3, 480, 168, "命主：", kCaptionBlue, true));
  v.push_back(Value("Lbl命主", 528, 168, kBlack));
  v.push_back(Caption("Label1", 4, 480, 192, "身主：", kCaptionBlue, true));
  v.push_back(Value("Lbl身主", 528, 192, kBlack));
  AddYearMonthCaptions(v, 240, {224, 280, 416, 464});
  AddGregorian(v, 480, 528, 216);
  AddDayHourCaptions(v, 256, {224, 280, 416, 464});
  CentreLabel comment = Value("Label2", 208, 264, RGB(0, 128, 0));
  comment.font = FontSpec{kSongTi, 12, false};
  comment.width = 369;
  comment.height = 153;
  v.push_back(comment);
  v.push_back(Caption("Label1", 5, 280, 424, "青岚工作室之紫微斗数命例赏析", kTitleColour, true));
  v.push_back(AddressLine(6, 440));
  return l;
}

CentreLayout PracticeWindowCentre() {
  CentreLayout l;
  auto& v = l.labels;
  v.push_back(Caption("Lbl乾坤", 0, 248, 208, "乾坤：", kCaptionBlue));
  v.push_back(Value("Lbl农历", 304, 208, kRed));
  v.push_back(Caption("Label1", 1, 248, 232, "命局：", kCaptionBlue));
  v.push_back(Value("Lbl命局", 304, 232, kBlack));
  v.push_back(Caption("Label1", 2, 248, 256, "命主：", kCaptionBlue));
  v.push_back(Value("Lbl命主", 304, 256, kBlack));
  v.push_back(Caption("Label1", 3, 248, 280, "身主：", kCaptionBlue));
  v.push_back(Value("Lbl身主", 304, 280, kBlack));
  AddGregorian(v, 248, 304, 304);
  v.push_back(Caption("Label1", 4, 280, 424, "青岚工作室之紫微斗数安星演练系统", kTitleColour));
  return l;
}

}  // namespace ziwei::board
