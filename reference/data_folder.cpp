#include "reference/data_folder.h"

#include <QDir>

#include "ui/program_folder.h"
#include "ui/script.h"

namespace ziwei::reference {

QString TopicFilePath(const QString& subfolder, const QString& topic) {
  return QDir(QDir(ui::DataFolder()).filePath(subfolder)).filePath(topic + QStringLiteral(".txt"));
}

QString PlainFileNameProblem(const QString& name) {
  if (name.trimmed().isEmpty()) return QStringLiteral("名字是空的，不能作为评注文件名。");
  for (QChar c : name) {
    if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':')) {
      return QStringLiteral("名字“%1”里有路径分隔符（/ \\ :），不能作为评注文件名。").arg(ui::AsIs(name));
    }
    if (c.unicode() < 0x20 || c.unicode() == 0x7F || c.category() == QChar::Other_Control) {
      return QStringLiteral("名字里有控制字符，不能作为评注文件名。");
    }
  }
  if (name.contains(QStringLiteral(".."))) {
    return QStringLiteral("名字“%1”里有“..”，不能作为评注文件名。").arg(ui::AsIs(name));
  }
  return {};
}

NotePath CaseNoteFilePath(const QString& caseName) {
  NotePath r;
  r.error = PlainFileNameProblem(caseName);
  if (r.ok()) r.path = TopicFilePath(QStringLiteral("命例评注"), caseName);
  return r;
}

}  // namespace ziwei::reference
