#include "reference/data_folder.h"

#include <QDir>
#include <QRegularExpression>
#include <algorithm>

#include "ui/dialogs.h"
#include "ui/program_folder.h"
#include "ui/script.h"

namespace ziwei::reference {

QString TopicFilePath(const QString& subfolder, const QString& topic) {
  return QDir(QDir(ui::DataFolder()).filePath(subfolder)).filePath(topic + QStringLiteral(".txt"));
}

QString NoteFileNameFor(const QString& caseName) {
  static const QRegularExpression kEscape(QStringLiteral("%[0-9A-Fa-f]{2}"));
  const auto unsafe = &ui::IsUnsafeInFileName;
  const bool plain = !caseName.isEmpty() && !std::any_of(caseName.begin(), caseName.end(), unsafe) &&
                     !caseName.contains(kEscape) && !caseName.endsWith(QLatin1Char('.')) &&
                     !caseName.endsWith(QLatin1Char(' '));
  if (plain) return caseName + QStringLiteral(".txt");
  // A name of blanks only, trimmed to nothing, is written as one blank.
  const QString name = caseName.isEmpty() ? QStringLiteral(" ") : caseName;
  QString file;
  for (const QChar c : name) {
    if (!unsafe(c) && c != QLatin1Char('%') && c != QLatin1Char('.') && c != QLatin1Char(' ')) {
      file += c;
      continue;
    }
    for (const char byte : QString(c).toUtf8())
      file += QStringLiteral("%%1").arg(static_cast<uchar>(byte), 2, 16, QLatin1Char('0')).toUpper();
  }
  return file + QStringLiteral(".txt");
}

QString CaseNoteFilePath(const QString& caseName) {
  return QDir(QDir(ui::DataFolder()).filePath(QStringLiteral("命例评注"))).filePath(NoteFileNameFor(caseName));
}

}  // namespace ziwei::reference
