// Saves a picture of a window for looking at, when the environment variable
// ZIWEI_GRAB_DIR names a folder; does nothing otherwise.
#pragma once

#include <QDir>
#include <QPixmap>
#include <QString>
#include <QWidget>

namespace ziwei::testing {

inline void SaveGrab(QWidget& window, const char* name) {
  const QString folder = qEnvironmentVariable("ZIWEI_GRAB_DIR");
  if (folder.isEmpty()) return;
  QDir().mkpath(folder);
  window.grab().save(QDir(folder).filePath(QString::fromLatin1(name) + ".png"));
}

}  // namespace ziwei::testing
