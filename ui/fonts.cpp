#include "ui/fonts.h"

#include <QFontDatabase>

#include "ui/script.h"

namespace ziwei::ui {
namespace {

struct Substitution {
  const char* names[3];
  const char* substitutes[6];
};

// Serif for 宋体 and Times New Roman (the case list), sans for 黑体, Arial and
// Verdana, Kai brush for the calligraphic faces.
const Substitution kSubstitutions[] = {
    {{"宋体", "SimSun", "新宋体"},
     {"Noto Serif CJK SC", "Source Han Serif SC", "AR PL UMing CN", "AR PL New Sung", "Noto Sans CJK SC", "WenQuanYi Zen Hei"}},
    {{"黑体", "SimHei", "微软雅黑"},
     {"Noto Sans CJK SC", "Source Han Sans SC", "WenQuanYi Zen Hei", "WenQuanYi Micro Hei", "Droid Sans Fallback", nullptr}},
    {{"仿宋_GB2312", "FangSong_GB2312", "仿宋"},
     {"AR PL UKai CN", "AR PL KaitiM GB", "Noto Serif CJK SC", "AR PL UMing CN", "WenQuanYi Zen Hei", nullptr}},
    {{"华文新魏", "STXinwei", "楷体"},
     {"AR PL UKai CN", "AR PL KaitiM GB", "Noto Serif CJK SC", "WenQuanYi Zen Hei", nullptr, nullptr}},
    {{"Arial", nullptr, nullptr},
     {"Liberation Sans", "DejaVu Sans", "Noto Sans", "Noto Sans CJK SC", "WenQuanYi Zen Hei", nullptr}},
    {{"Times New Roman", nullptr, nullptr},
     {"Liberation Serif", "DejaVu Serif", "Noto Serif", "Noto Serif CJK SC", "AR PL UMing CN", nullptr}},
    {{"Verdana", nullptr, nullptr},
     {"DejaVu Sans", "Noto Sans", "Liberation Sans", "Noto Sans CJK SC", "WenQuanYi Zen Hei", nullptr}},
};

}  // namespace

QString SongTi() { return QStringLiteral("宋体"); }
QString HeiTi() { return QStringLiteral("黑体"); }
QString FangSong() { return QStringLiteral("仿宋_GB2312"); }
QString XinWei() { return QStringLiteral("华文新魏"); }

QStringList FontSubstitutes(const QString& designName) {
  for (const Substitution& s : kSubstitutions) {
    for (const char* n : s.names) {
      if (n && designName.compare(QString::fromUtf8(n), Qt::CaseInsensitive) == 0) {
        QStringList list;
        for (const char* sub : s.substitutes) {
          if (sub) list << QString::fromUtf8(sub);
        }
        return list;
      }
    }
  }
  return {};
}

void InstallFontSubstitutions() {
  static bool done = false;
  if (done) return;
  done = true;
  const QStringList installed = QFontDatabase::families();
  for (const Substitution& s : kSubstitutions) {
    QStringList present;
    for (const char* sub : s.substitutes) {
      if (sub && installed.contains(QString::fromUtf8(sub), Qt::CaseInsensitive)) present << QString::fromUtf8(sub);
    }
    if (present.isEmpty()) continue;
    for (const char* n : s.names) {
      // A machine that has the real font (a Windows desktop) keeps it.
      if (n && !installed.contains(QString::fromUtf8(n), Qt::CaseInsensitive)) {
        QFont::insertSubstitutions(QString::fromUtf8(n), present);
      }
    }
  }
}

QFont DesignFont(const QString& family, qreal pointSize, bool bold) {
  QFont f(family);
  // Traditional script: the Traditional forms of the same faces come first.
  if (core::IsTraditional(CurrentScript())) f.setFamilies(ScriptFamilies(family, CurrentScript()));
  f.setPointSizeF(pointSize);
  f.setBold(bold);
  return f;
}

}  // namespace ziwei::ui
