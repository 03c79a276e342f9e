#include "ui/dialogs.h"

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QFontInfo>
#include <QVBoxLayout>

#include "ui/qt_texts.h"
#include "ui/script.h"

namespace ziwei::ui {
namespace {

std::optional<DialogHandlers>& CurrentHandlers() {
  static std::optional<DialogHandlers> handlers;
  return handlers;
}

void PaintSwatch(QPushButton* b, const QColor& c) {
  b->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; border: 1px solid #606060; }").arg(c.name()));
}

// Qt's font dialog has no colour; this one adds the effects row the program's
// font settings need (the colour of the text) under an embedded QFontDialog.
std::optional<FontChoice> RunFontDialog(const FontChoice& initial, QWidget* parent) {
  InstallChineseQtTexts();
  // The dialog lists installed families: preset it to the one that stands in
  // for the design's name (宋体 → Noto Serif CJK SC).
  QFont shown = initial.font;
  const QString resolved = QFontInfo(initial.font).family();
  shown.setFamily(resolved);
  QDialog dlg(parent);
  dlg.setWindowTitle(Shown(QStringLiteral("字体")));
  auto* layout = new QVBoxLayout(&dlg);
  auto* fonts = new QFontDialog(shown, &dlg);
  fonts->setWindowFlags(Qt::Widget);
  fonts->setOptions(QFontDialog::NoButtons);
  layout->addWidget(fonts);

  QColor colour = initial.colour;
  auto* row = new QHBoxLayout;
  row->addWidget(new QLabel(QStringLiteral("颜色："), &dlg));
  auto* swatch = new QPushButton(&dlg);
  swatch->setObjectName(QStringLiteral("FontColour"));
  swatch->setFixedSize(48, 22);
  PaintSwatch(swatch, colour);
  QObject::connect(swatch, &QPushButton::clicked, &dlg, [&] {
    QColor c = QColorDialog::getColor(colour, &dlg, Shown(QStringLiteral("颜色")));
    if (c.isValid()) {
      colour = c;
      PaintSwatch(swatch, colour);
    }
  });
  row->addWidget(swatch);
  row->addStretch();
  layout->addLayout(row);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dlg);
  buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("确定"));
  buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("取消"));
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dlg, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dlg, &QDialog::reject);
  layout->addWidget(buttons);

  if (dlg.exec() != QDialog::Accepted) return std::nullopt;
  QFont chosen = fonts->currentFont();
  // Unchanged name and size stay as they were: the design's name (so its
  // stand-in keeps applying) and a fractional size such as 15.75, which the
  // dialog's whole-point list would round.
  if (chosen.family() == resolved) chosen.setFamily(initial.font.family());
  if (qRound(chosen.pointSizeF()) == qRound(initial.font.pointSizeF())) chosen.setPointSizeF(initial.font.pointSizeF());
  return FontChoice{chosen, colour};
}

QString ExtensionOf(const QString& filter) {
  static const QRegularExpression pattern(QStringLiteral("\\*\\.([A-Za-z0-9]+)"));
  auto m = pattern.match(filter);
  return m.hasMatch() ? m.captured(1) : QString();
}

}  // namespace

std::optional<FontChoice> ChooseFont(const FontChoice& initial, QWidget* parent) {
  if (CurrentHandlers()) {
    if (!CurrentHandlers()->font) return std::nullopt;
    return CurrentHandlers()->font(initial);
  }
  return RunFontDialog(initial, parent);
}

std::optional<QColor> ChooseColour(const ColourRequest& request, QWidget* parent) {
  if (CurrentHandlers()) {
    if (!CurrentHandlers()->colour) return std::nullopt;
    return CurrentHandlers()->colour(request);
  }
  InstallChineseQtTexts();
  QColor c = QColorDialog::getColor(request.initial, parent, Shown(QStringLiteral("颜色")));
  if (!c.isValid()) return std::nullopt;
  return c;
}

bool IsPictureExtension(const QString& suffix) {
  static const QStringList kKnown = {QStringLiteral("gif"), QStringLiteral("bmp"),  QStringLiteral("png"),
                                     QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("tif"),
                                     QStringLiteral("tiff"), QStringLiteral("svg"), QStringLiteral("pdf")};
  return kKnown.contains(suffix, Qt::CaseInsensitive);
}

bool IsUnsafeInFileName(QChar c) {
  static const QString kUnsafe = QStringLiteral("/\\:*?\"<>|");
  return kUnsafe.contains(c) || c.unicode() < 0x20 || c.unicode() == 0x7F || c.category() == QChar::Other_Control;
}

QString CleanProposedFileName(const QString& name) {
  QString clean;
  for (const QChar c : name) clean += IsUnsafeInFileName(c) ? QChar(QLatin1Char('_')) : c;
  // No hidden file, no "." or "..", no trailing blank or dot.
  while (!clean.isEmpty() && (clean.back().isSpace() || clean.back() == QLatin1Char('.'))) clean.chop(1);
  while (!clean.isEmpty() && (clean.front().isSpace() || clean.front() == QLatin1Char('.'))) clean.remove(0, 1);
  return clean;
}

QString CompleteSaveFileName(const QString& typedPath, const QString& filter) {
  QString path = typedPath;
  while (!path.isEmpty() && path.back().isSpace()) path.chop(1);
  if (path.isEmpty()) return path;
  QString ext = ExtensionOf(filter);
  // Only a picture's extension counts as one: the dot of J.Smith is part of the name.
  // and so does the filter's own (运限表.csv stays as it is).
  const QString suffix = QFileInfo(path).suffix();
  if (!ext.isEmpty() && !IsPictureExtension(suffix) && suffix.compare(ext, Qt::CaseInsensitive) != 0) {
    if (!path.endsWith(QLatin1Char('.'))) path += QLatin1Char('.');
    path += ext;
  }
  return path;
}

std::optional<SaveFileChoice> ChooseSaveFile(const SaveFileRequest& request, QWidget* parent) {
  SaveFileRequest r = request;
  r.fileName = CleanProposedFileName(r.fileName);
  // The dialog shows its title and filters in the current script; the
  // proposed name (a case's name) stays as it is. The chosen filter is
  // reported by its place in the list, the same in every script.
  r.title = Shown(r.title);
  r.filters = Shown(r.filters);
  std::optional<SaveFileChoice> raw;
  if (CurrentHandlers()) {
    if (!CurrentHandlers()->saveFile) return std::nullopt;
    raw = CurrentHandlers()->saveFile(r);
  } else {
    InstallChineseQtTexts();
    QFileDialog dlg(parent, r.title, r.folder);
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    dlg.setFileMode(QFileDialog::AnyFile);
    dlg.setOption(QFileDialog::DontConfirmOverwrite, true);
    dlg.setNameFilters(r.filters);
    if (r.filterIndex >= 0 && r.filterIndex < r.filters.size()) dlg.selectNameFilter(r.filters[r.filterIndex]);
    if (!r.fileName.isEmpty()) dlg.selectFile(r.fileName);
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return std::nullopt;
    raw = SaveFileChoice{dlg.selectedFiles().first(), static_cast<int>(r.filters.indexOf(dlg.selectedNameFilter()))};
  }
  if (!raw || raw->path.trimmed().isEmpty()) return std::nullopt;
  if (raw->filterIndex < 0 || raw->filterIndex >= r.filters.size()) raw->filterIndex = r.filterIndex;
  QString filter = raw->filterIndex >= 0 && raw->filterIndex < r.filters.size() ? r.filters[raw->filterIndex] : QString();
  raw->path = CompleteSaveFileName(raw->path, filter);
  return raw;
}

ScopedDialogHandlers::ScopedDialogHandlers(DialogHandlers handlers) : previous_(std::move(CurrentHandlers())) {
  CurrentHandlers() = std::move(handlers);
}

ScopedDialogHandlers::~ScopedDialogHandlers() { CurrentHandlers() = std::move(previous_); }

}  // namespace ziwei::ui
