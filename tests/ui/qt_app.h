// One QApplication for a whole GUI test executable, made on first use. The
// tests run on Qt's offscreen platform (set by the test registration).
#pragma once

#include <QApplication>

namespace ziwei::testing {

inline QApplication& App() {
  if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) return *app;
  static int argc = 1;
  static char name[] = "ziwei-tests";
  static char* argv[] = {name, nullptr};
  static QApplication* app = new QApplication(argc, argv);  // lives to the end
  return *app;
}

}  // namespace ziwei::testing
