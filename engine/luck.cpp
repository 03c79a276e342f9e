#include "engine/luck.h"

#include <string>

#include "engine/minor_stars.h"
#include "engine/star_tables.h"

namespace ziwei {
namespace {

// 四化 by stem: 化禄 化权 化科 化忌.
constexpr std::array<std::string_view, 11> kSiHuaRows = {
    "",
    "廉贞破军武曲太阳",  // 甲
    "天机天梁紫微太阴",  // 乙
    "天同天机文昌廉贞",  // 丙
    "太阴天同天机巨门",  // 丁
    "贪狼太阴右弼天机",  // 戊
    "武曲贪狼天梁文曲",  // 己
    "太阳武曲天府天同",  // 庚 (阳武府同)
    "巨门太阳文曲文昌",  // 辛
    "天梁紫微左辅武曲",  // 壬
    "破军巨门太阴贪狼",  // 癸
};
// The 庚 row by the setting 庚干四化, in the order of GengSiHua.
constexpr std::array<std::string_view, 3> kGengRows = {
    "太阳武曲天府天同",  // 阳武府同
    "太阳武曲太阴天同",  // 阳武阴同
    "太阳武曲天同太阴",  // 阳武同阴
};

constexpr Star StarOfName(std::string_view name) {
  for (std::size_t i = 0; i < kStarCount; ++i)
    if (kStarNames[i] == name) return static_cast<Star>(i);
  return Star::ZiWei;  // not reached for the rows above
}

constexpr std::array<Star, 4> DecodeRow(std::string_view row) {
  return {StarOfName(row.substr(0, 6)), StarOfName(row.substr(6, 6)), StarOfName(row.substr(12, 6)),
          StarOfName(row.substr(18, 6))};
}

std::string_view SiHuaRow(Stem s, GengSiHua geng) {
  if (s == Stem::Geng) return kGengRows[static_cast<std::size_t>(geng)];
  return kSiHuaRows[static_cast<std::size_t>(Index(s))];
}

bool RealStem(Stem s) { return Index(s) >= 1 && Index(s) <= 10; }
bool RealBranch(Branch b) { return Index(b) >= 1 && Index(b) <= 12; }

Palace StemCell(Stem s, tables::StemColumn c) {
  return RealStem(s) ? tables::kStemGrid[static_cast<std::size_t>(Index(s))][c] : 0;
}

}  // namespace

Palace FindLuCunPalace(Stem s) { return StemCell(s, tables::kLuCun); }
Palace FindQingYangPalace(Stem s) {
  const Palace p = FindLuCunPalace(s);
  return p ? StepPalace(p, 1, Direction::Forward) : 0;
}
Palace FindTuoLuoPalace(Stem s) {
  const Palace p = FindLuCunPalace(s);
  return p ? StepPalace(p, 1, Direction::Backward) : 0;
}
Palace FindTianKuiPalace(Stem s) { return StemCell(s, tables::kTianKui); }
Palace FindTianYuePalace(Stem s) { return StemCell(s, tables::kTianYue); }
Palace FindWenChangPalace(Stem s) {
  return RealStem(s) ? tables::kPeriodStemGrid[static_cast<std::size_t>(Index(s))][tables::kPeriodWenChang] : 0;
}
Palace FindWenQuPalace(Stem s) {
  return RealStem(s) ? tables::kPeriodStemGrid[static_cast<std::size_t>(Index(s))][tables::kPeriodWenQu] : 0;
}

Palace FindHongLuanPalace(Branch b) {
  return RealBranch(b) ? StepPalace(4, Index(b) - 1, Direction::Backward) : 0;
}
Palace FindTianXiPalace(Branch b) {
  const Palace p = FindHongLuanPalace(b);
  if (p == 0) return 0;
  return p + 6 > 12 ? p - 6 : p + 6;
}
Palace FindNianJiePalace(Branch b) {
  return RealBranch(b) ? StepPalace(11, Index(b) - 1, Direction::Backward) : 0;
}

Palace FindTianMaPalace(Branch b) { return RealBranch(b) ? TianMaPalace(b) : 0; }

PeriodMaLuanXi FindPeriodMaLuanXi(Branch b) { return {FindTianMaPalace(b), FindHongLuanPalace(b), FindTianXiPalace(b)}; }

PeriodStemStars FindPeriodStemStars(Stem s) {
  return {FindLuCunPalace(s),   FindQingYangPalace(s), FindTuoLuoPalace(s), FindTianYuePalace(s),
          FindTianKuiPalace(s), FindWenChangPalace(s), FindWenQuPalace(s)};
}

PeriodBranchStars FindPeriodBranchStars(Branch b) {
  return {FindHongLuanPalace(b), FindTianXiPalace(b), FindNianJiePalace(b)};
}

std::array<Star, 4> SiHuaStars(Stem s, GengSiHua geng) {
  if (!RealStem(s)) return {};
  // Decoded once for every stem and 庚 setting: each chart asks many times.
  static const auto kDecoded = [] {
    std::array<std::array<std::array<Star, 4>, 11>, kGengRows.size()> rows{};
    for (std::size_t g = 0; g < kGengRows.size(); ++g)
      for (int i = 1; i <= 10; ++i)
        rows[g][static_cast<std::size_t>(i)] = DecodeRow(SiHuaRow(static_cast<Stem>(i), static_cast<GengSiHua>(g)));
    return rows;
  }();
  return kDecoded[static_cast<std::size_t>(geng)][static_cast<std::size_t>(Index(s))];
}

void LoadSiHuaTable(ChartState& st, GengSiHua geng) {
  st.SiHuaTable[0].Clear();
  for (int i = 1; i <= 10; ++i) {
    const Stem s = static_cast<Stem>(i);
    st.SiHuaTable[static_cast<std::size_t>(i)].Assign(SiHuaRow(s, geng));
    st.siHua[static_cast<std::size_t>(i)] = SiHuaStars(s, geng);
  }
}

Transformation SiHuaOf(const ChartState& st, Stem stem, Star star) {
  if (!RealStem(stem)) return Transformation::None;
  const auto& row = st.siHua[static_cast<std::size_t>(Index(stem))];
  for (std::size_t k = 0; k < 4; ++k)
    if (row[k] == star) return static_cast<Transformation>(k + 1);
  return Transformation::None;
}

Star SiHuaStar(const ChartState& st, Stem stem, Transformation t) {
  const auto k = static_cast<std::size_t>(t);
  if (!RealStem(stem) || k < 1 || k > 4) return Star::ZiWei;
  return st.siHua[static_cast<std::size_t>(Index(stem))][k - 1];
}

std::string SiHuaDescription(Star star, Transformation t) {
  if (t == Transformation::None) return {};
  return std::string(StarName(star)) + "化" + std::string(TransformationChar(t));
}

}  // namespace ziwei
