// Qt's own texts (the buttons and labels of the font, colour and file
// dialogs) in Chinese, from Qt's translation catalogue when it is installed.
#pragma once

namespace ziwei::ui {

// Loads qtbase_zh_CN once; returns true when the Chinese texts are in use.
// Every ModalWindow and every common dialog calls it, so the program's
// dialogs are Chinese even when start-up did not.
bool InstallChineseQtTexts();

}  // namespace ziwei::ui
