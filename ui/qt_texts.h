// Qt's own texts (the buttons and labels of the font, colour and file
// dialogs) in Chinese, from Qt's translation catalogue when it is installed.
#pragma once

#include "core/script.h"

namespace ziwei::ui {

// Loads Qt's Chinese catalogue for the current script once; returns true when
// the Chinese texts are in use. Every ModalWindow and every common dialog
// calls it, so the program's dialogs are Chinese even when start-up did not.
bool InstallChineseQtTexts();

// Switches Qt's catalogue to the script's: qtbase_zh_CN for Simplified,
// qtbase_zh_TW for Traditional (Qt has no Hong Kong catalogue; the texts it
// draws are converted to Hong Kong forms like every other).
bool InstallQtTextsFor(core::Script script);

}  // namespace ziwei::ui
