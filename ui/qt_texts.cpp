#include "ui/qt_texts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>

#include "ui/script.h"

namespace ziwei::ui {
namespace {

struct Installed {
  QPointer<QTranslator> translator;
  bool traditional = false;
  bool tried = false;
};

Installed& Current() {
  static Installed installed;
  return installed;
}

}  // namespace

bool InstallQtTextsFor(core::Script script) {
  Installed& now = Current();
  const bool traditional = core::IsTraditional(script);
  if (now.tried && now.traditional == traditional) return now.translator != nullptr;
  if (!QCoreApplication::instance()) return false;
  now.tried = true;
  now.traditional = traditional;
  if (now.translator) {
    QCoreApplication::removeTranslator(now.translator);
    delete now.translator;
  }
  auto* translator = new QTranslator(QCoreApplication::instance());
  const QString catalogue = traditional ? QStringLiteral("qtbase_zh_TW") : QStringLiteral("qtbase_zh_CN");
  if (translator->load(catalogue, QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
      QCoreApplication::installTranslator(translator)) {
    now.translator = translator;
  } else {
    delete translator;
  }
  return now.translator != nullptr;
}

bool InstallChineseQtTexts() { return InstallQtTextsFor(CurrentScript()); }

}  // namespace ziwei::ui
