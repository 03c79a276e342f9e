// Luck-period stars and the four transformations (四化).
//
// A decade (大运) or flowing year (流年) moves seven stars by its stem and three
// by its branch; the lookups below give their palaces. They are pure.
#pragma once

#include <array>
#include <string_view>

#include "engine/chart_state.h"
#include "engine/settings.h"
#include "engine/stars.h"
#include "engine/vocabulary.h"

namespace ziwei {

Palace FindLuCunPalace(Stem s);      // 禄存
Palace FindQingYangPalace(Stem s);   // 擎羊: one palace after 禄存
Palace FindTuoLuoPalace(Stem s);     // 陀罗: one palace before 禄存
Palace FindTianKuiPalace(Stem s);    // 天魁
Palace FindTianYuePalace(Stem s);    // 天钺
Palace FindWenChangPalace(Stem s);   // 文昌 by stem (periods only)
Palace FindWenQuPalace(Stem s);      // 文曲 by stem (periods only)
Palace FindHongLuanPalace(Branch b); // 红鸾: 卯 counted backward by branch
Palace FindTianXiPalace(Branch b);   // 天喜: opposite 红鸾
Palace FindNianJiePalace(Branch b);  // 年解: 戌 counted backward by branch
// 天马 by a branch: 寅午戌 申, 申子辰 寅, 巳酉丑 亥, 亥卯未 巳 — the natal rule
// by the year branch, used for a period by the period's branch (运马, 流马).
Palace FindTianMaPalace(Branch b);

// The seven stem stars of a period in label order 禄 羊 陀 钺 魁 昌 曲
// (运禄 运羊 … or 流禄 流羊 …), and the three branch stars 鸾 喜 解.
struct PeriodStemStars {
  Palace luCun, qingYang, tuoLuo, tianYue, tianKui, wenChang, wenQu;
};
struct PeriodBranchStars {
  Palace hongLuan, tianXi, nianJie;
};
PeriodStemStars FindPeriodStemStars(Stem s);
PeriodBranchStars FindPeriodBranchStars(Branch b);
// 天马 红鸾 天喜 moved by a period's branch: for a decade the branch of its
// palace (运马 运鸾 运喜), for a year its branch (流马; the year's 鸾 and
// 喜 are 流鸾 流喜 above).
struct PeriodMaLuanXi {
  Palace tianMa, hongLuan, tianXi;
};
PeriodMaLuanXi FindPeriodMaLuanXi(Branch b);

// The four stars of 化禄 化权 化科 化忌 for a stem, by the default rows and
// the 庚 variant.
std::array<Star, 4> SiHuaStars(Stem s, GengSiHua geng);

// Fills SiHuaTable (texts) and siHua (stars) with the ten rows, the 庚 row
// by the setting.
void LoadSiHuaTable(ChartState& state, GengSiHua geng);

// The transformation a stem gives a star by the loaded table; None when the
// star is not one of the stem's four.
Transformation SiHuaOf(const ChartState& state, Stem stem, Star star);
// The star a stem transforms with t (t must not be None).
Star SiHuaStar(const ChartState& state, Stem stem, Transformation t);
// 廉贞化禄: star name, 化, marker character.
std::string SiHuaDescription(Star star, Transformation t);

}  // namespace ziwei
