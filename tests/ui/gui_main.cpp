// main() for the headless window tests: one QApplication for the whole run,
// the design fonts mapped to the installed ones, then every test.
// Other areas' window tests may list this file in their SOURCES.
#include <gtest/gtest.h>

#include <QApplication>

#include "ui/fonts.h"

int main(int argc, char** argv) {
  // Qt's offscreen platform on a desktop screen, as CTest runs the tests.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" ZIWEI_SOURCE_DIR "/tests/ui/screen-desktop.json");
  QApplication app(argc, argv);
  ziwei::ui::InstallFontSubstitutions();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
