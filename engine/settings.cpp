#include "engine/settings.h"

#include <array>

namespace ziwei {
namespace {

constexpr std::array<std::string_view, 3> kGengValues = {"阳武府同", "阳武阴同", "阳武同阴"};
constexpr std::array<std::string_view, 2> kTianMaValues = {"按生月起", "按生年起"};
constexpr std::array<std::string_view, 3> kLeapMonthValues = {"按下月计", "按本月计", "月中分界"};

}  // namespace

bool TryParseGengSiHua(std::string_view value, GengSiHua* out) {
  return TryParseSettingValue(value, kGengValues, out);
}

bool TryParseTianMaRule(std::string_view value, TianMaRule* out) {
  return TryParseSettingValue(value, kTianMaValues, out);
}

bool TryParseLeapMonthRule(std::string_view value, LeapMonthRule* out) {
  return TryParseSettingValue(value, kLeapMonthValues, out);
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
