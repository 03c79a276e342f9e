#include "engine/settings.h"

#include <array>

namespace ziwei {
namespace {

constexpr std::array<std::string_view, 3> kGengValues = {"阳武府同", "阳武阴同", "阳武同阴"};
constexpr std::array<std::string_view, 2> kTianMaValues = {"按生月起", "按生年起"};
constexpr std::array<std::string_view, 3> kLeapMonthValues = {"按下月计", "按本月计", "月中分界"};

std::string_view TrimBlanks(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

}  // namespace

bool TryParseGengSiHua(std::string_view value, GengSiHua* out) {
  value = TrimBlanks(value);
  for (std::size_t i = 0; i < kGengValues.size(); ++i)
    if (value == kGengValues[i]) {
      *out = static_cast<GengSiHua>(i);
      return true;
    }
  return false;
}

bool TryParseTianMaRule(std::string_view value, TianMaRule* out) {
  value = TrimBlanks(value);
  for (std::size_t i = 0; i < kTianMaValues.size(); ++i)
    if (value == kTianMaValues[i]) {
      *out = static_cast<TianMaRule>(i);
      return true;
    }
  return false;
}

bool TryParseLeapMonthRule(std::string_view value, LeapMonthRule* out) {
  value = TrimBlanks(value);
  for (std::size_t i = 0; i < kLeapMonthValues.size(); ++i)
    if (value == kLeapMonthValues[i]) {
      *out = static_cast<LeapMonthRule>(i);
      return true;
    }
  return false;
}

LeapMonthRule ParseLeapMonthRule(std::string_view value) {
  LeapMonthRule r = LeapMonthRule::NextMonth;
  return TryParseLeapMonthRule(value, &r) ? r : LeapMonthRule::NextMonth;
}

GengSiHua ParseGengSiHua(std::string_view value) {
  GengSiHua g = GengSiHua::YangWuFuTong;
  return TryParseGengSiHua(value, &g) ? g : GengSiHua::YangWuFuTong;
}

TianMaRule ParseTianMaRule(std::string_view value) {
  TianMaRule r = TianMaRule::ByMonth;
  return TryParseTianMaRule(value, &r) ? r : TianMaRule::ByMonth;
}

EngineSettings ParseEngineSettings(std::string_view geng, std::string_view tianMa) {
  return EngineSettings{ParseGengSiHua(geng), ParseTianMaRule(tianMa)};
}

std::string_view GengSiHuaValue(GengSiHua g) { return kGengValues[static_cast<std::size_t>(g)]; }
std::string_view TianMaRuleValue(TianMaRule r) { return kTianMaValues[static_cast<std::size_t>(r)]; }
std::string_view LeapMonthRuleValue(LeapMonthRule r) { return kLeapMonthValues[static_cast<std::size_t>(r)]; }

}  // namespace ziwei
