#include "ui/qt_texts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace ziwei::ui {

bool InstallChineseQtTexts() {
  static int state = -1;  // -1 not tried, 0 missing, 1 installed
  if (state >= 0) return state == 1;
  state = 0;
  if (!QCoreApplication::instance()) return false;
  auto* translator = new QTranslator(QCoreApplication::instance());
  if (translator->load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
      QCoreApplication::installTranslator(translator)) {
    state = 1;
  } else {
    delete translator;
  }
  return state == 1;
}

}  // namespace ziwei::ui
