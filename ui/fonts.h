// The fonts the windows are designed with, and their free stand-ins.
//
// The designs name Windows fonts: 宋体 (a Song/Ming serif), 黑体 (a Hei sans),
// 仿宋_GB2312 (FangSong), 华文新魏 (a brush-written Wei style), Arial and
// Verdana. InstallFontSubstitutions maps each name, once, to installed free
// fonts of the same character — Noto Serif CJK / AR PL UMing for 宋体, Noto
// Sans CJK / WenQuanYi Zen Hei for 黑体, AR PL UKai (a Kai brush style) for
// 仿宋 and 华文新魏 — so the windows keep naming the design's fonts.
#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

namespace ziwei::ui {

QString SongTi();    // "宋体"
QString HeiTi();     // "黑体"
QString FangSong();  // "仿宋_GB2312"
QString XinWei();    // "华文新魏"

// Maps the design's font names (and their English names SimSun, SimHei,
// FangSong_GB2312, STXinwei) to installed free fonts. Safe to call more than
// once; every ModalWindow calls it.
void InstallFontSubstitutions();

// The stand-ins tried for a design font name, best first.
QStringList FontSubstitutes(const QString& designName);

// A font of the design: family, size in points (fractions kept: 15.75), bold.
// In a Traditional script the font lists the Traditional forms of the
// family's stand-ins after its name (ScriptFamilies in ui/script.h).
QFont DesignFont(const QString& family, qreal pointSize, bool bold = false);

}  // namespace ziwei::ui
