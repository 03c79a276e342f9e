// The project's phrase lists, layered on OpenCC's dictionaries (script.cpp).
//
// Each entry mends a conversion that OpenCC's general dictionaries get wrong
// in this art's texts, found by converting every caption, board text,
// reference text and the user guide and reading the results. Values are in
// OpenCC's standard Traditional forms; the regional stages after ours adapt
// them like any other word. tests/core/script_test.cpp holds a case for each
// kind of mistake.
#include "core/script.h"

namespace ziwei::core {
namespace {

constexpr ScriptPhrase kArtPhrases[] = {
    // 斗 as the Dipper and in the art's own words, never 鬥 (fight).
    {"斗君", "斗君"},
    {"南斗", "南斗"},
    {"朝斗", "朝斗"},
    {"仰斗", "仰斗"},
    {"紫斗", "紫斗"},
    // The assistant stars keep 台 as the art writes them.
    {"台辅", "台輔"},
    {"三台", "三台"},
    // 干 of a stem: OpenCC's 阴干 is "dried in the shade", 干的 "dry".
    {"阴干", "陰干"},
    {"阳干", "陽干"},
    {"宫干", "宮干"},
    {"年干", "年干"},
    {"月干", "月干"},
    {"日干", "日干"},
    {"时干", "時干"},
    {"限干", "限干"},
    {"之干", "之干"},
    // 冲 of force keeps 衝 where OpenCC has no phrase; every other 冲 of the
    // art is 沖 (a clash: 冲照, 冲命, 对冲), see the characters below.
    {"冲激", "衝激"},
    // OpenCC's phrases of rushing (冲入, 冲破, 冲散) where the art means a
    // clash: 化忌冲入命宫, 禄被冲破, 再冲命宫, （冲子女）.
    {"冲入", "沖入"},
    {"冲破", "沖破"},
    {"冲散", "沖散"},
    {"再冲", "再沖"},
    {"冲子", "沖子"},
    // 于 "at" before a branch or a palace, not the surname's 于 nor 于田 (a
    // county): 庙于丑, 照于田宅.
    {"于丑", "於丑"},
    {"照于", "照於"},
    {"于田宅", "於田宅"},
    // 丑 of 巳酉丑 (people born in those years), not 醜人 (an ugly person).
    {"丑人", "丑人"},
    // 重制度 "values rules", not 重製 (remake).
    {"重制度", "重制度"},
    // A clock is 鐘錶 (的钟 is a phrase of OpenCC's own).
    {"钟表", "鐘錶"},
    {"的钟表", "的鐘錶"},
    // Words of computing whole, so Taiwan's stage can give them its own
    // words (TaiwanKeptWords keeps 運行 and 對象 of the art).
    {"正在运行", "正在運行"},
    {"本程序", "本程序"},
    {"JSON 对象", "JSON 對象"},
    // 保存 of keeping wealth, whole (Taiwan's stage and Hong Kong's words
    // turn 保存 of a file into 儲存).
    {"保存财富", "保存財富"},
    // 系 of a star system is not 係 (relation).
    {"此系", "此系"},
    // 周转 and 周而复始 are written 周 in Taiwan and Hong Kong.
    {"周转", "周轉"},
    {"周而复始", "周而復始"},
    // 合府相朝: 合 with 府相朝垣, not 閤府 (the whole household).
    {"合府相", "合府相"},
    // 云 "says" after a rhyme or an old saying.
    {"诀云", "訣云"},
    // 发 of growth and talent, not 髮 (hair).
    {"秀发", "秀發"},
    {"生发", "生發"},
    // 只 "only", not the measure word 隻.
    {"多只", "多只"},
    {"有只", "有只"},
    {"只影响", "只影響"},
    // 里 "inside", not a transliteration or 里 (village).
    {"格里", "格裏"},
    {"年里", "年裏"},
    {"一年里", "一年裏"},
    // 并 "and", not 併 (merge).
    {"并为", "並爲"},
    // 庇荫 is written with 蔭, as 荫星 and 荫庇 already are.
    {"庇荫", "庇蔭"},
};

constexpr ScriptPhrase kArtCharacters[] = {
    {"丑", "丑"},  // the branch, not 醜 (ugly)
    {"干", "干"},  // the stem, not 幹 or 乾
    {"斗", "斗"},  // the Dipper, not 鬥
    {"冲", "沖"},  // a clash of palaces, not 衝 (rush)
    {"凶", "凶"},  // ill-omened, not 兇 (violent)
    // Quotation marks as Taiwan and Hong Kong write them.
    {"“", "「"},
    {"”", "」"},
    {"‘", "『"},
    {"’", "』"},
};

constexpr ScriptPhrase kTaiwanKeptWords[] = {
    {"運行", "運行"},  // a luck period runs, not 執行 (a program runs)
    {"對象", "對象"},  // the one a person loves, not 物件
    {"類型", "類型"},  // not 型別 (a data type)
    {"實例", "實例"},  // an example, not 例項
    {"循環", "循環"},  // the blood's circulation, not 迴圈 (a loop)
    {"調度", "調度"},  // managing money, not 排程 (scheduling)
    {"投資擴展", "投資擴展"},  // growing a business, not 擴充套件 (a software extension)
    {"奔馳", "奔馳"},  // 天马's gallop, not 賓士 (the car)
    {"消息", "消息"},  // news, not 訊息
    {"連接", "連接"},  // joining, not 連線
    {"項目", "項目"},  // a list's item, not 專案 (a project)
    {"圖像", "圖像"},  // an image, not 影象
    // A computer runs a program: 執行, 程式, 物件 (see the art's phrases).
    {"正在運行", "正在執行"},
    {"本程序", "本程式"},
    {"JSON 對象", "JSON 物件"},
    {"保存財富", "保存財富"},  // keeping wealth, not 儲存 (saving a file)
};

// Hong Kong has no vocabulary stage of its own; its software's words.
constexpr ScriptPhrase kHongKongWords[] = {
    {"默认", "預設"},
    {"保存", "儲存"},
    {"保存财富", "保存財富"},  // keeping wealth, not saving a file
    {"打印", "列印"},
    {"程序", "程式"},
    {"本程序", "本程式"},
};

}  // namespace

std::span<const ScriptPhrase> ArtPhrases() { return kArtPhrases; }
std::span<const ScriptPhrase> ArtCharacters() { return kArtCharacters; }
std::span<const ScriptPhrase> TaiwanKeptWords() { return kTaiwanKeptWords; }
std::span<const ScriptPhrase> HongKongWords() { return kHongKongWords; }

}  // namespace ziwei::core
