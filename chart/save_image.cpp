#include "chart/save_image.h"

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

#include "ui/dialogs.h"
#include "ui/message_box.h"
#include "ui/wait_cursor.h"
#include "chart/render/image_files.h"
#include "chart/render/painter.h"

namespace ziwei::chart {
namespace {

// The dialog, the overwrite question and the path; nullopt with the outcome
// when the user stops.
struct ChosenFile {
  QString path;
  int filterIndex = 0;
};

std::optional<ChosenFile> AskFile(QWidget* parent, const QString& title, const QStringList& filters,
                                  const QString& proposedName, SaveOutcome* stopped) {
  ui::SaveFileRequest request;
  request.title = title;
  request.filters = filters;
  request.filterIndex = 0;
  request.fileName = proposedName;
  const auto choice = ui::ChooseSaveFile(request, parent);
  if (!choice) {
    *stopped = SaveOutcome::Cancelled;
    return std::nullopt;
  }
  if (QFileInfo::exists(choice->path) && !ui::AskYesNo(OverwriteQuestion(), parent, ui::MessageIcon::Question)) {
    *stopped = SaveOutcome::Declined;
    return std::nullopt;
  }
  return ChosenFile{choice->path, choice->filterIndex};
}

SaveOutcome WriteExport(QWidget* parent, const QByteArray& bytes, const QString& path, const QString& done) {
  std::optional<render::ImageSaveError> error;
  {
    ui::WaitCursor wait;
    error = render::WriteBytes(bytes, path);
  }
  if (error) {
    ui::ShowInformation(SaveErrorText(error->code, error->description), parent, QStringLiteral("错误"));
    return SaveOutcome::Failed;
  }
  ui::ShowInformation(done, parent);
  return SaveOutcome::Saved;
}

}  // namespace

QString ChartSaveTitle() { return QStringLiteral("保存当前星盘 - 青岚工作室 玄枢之紫微斗数 长明版"); }

QStringList ChartSaveFilters() {
  return {QStringLiteral("青岚工作室 吐血推荐 存为体积小巧的 gif文件(*.gif)"), QStringLiteral("位图文件(*.bmp)")};
}

QString OverwriteQuestion() { return QStringLiteral("已存在相同的文件名！若保存将会覆盖原文件！确定保存吗？"); }
QString GifSavedMessage() { return QStringLiteral("当前星盘保存为 GIF 格式完毕！"); }
QString BmpSavedMessage() { return QStringLiteral("当前星盘保存为 BMP 格式完毕！"); }

QString SaveErrorText(int code, const QString& description) {
  return QStringLiteral("在保存图片的过程中发生错误:\n\n错误号:  %1\n错误描述:  %2").arg(code).arg(description);
}

bool SaveImageAs(QWidget* parent, const QImage& image, const QString& path, const QString& extension, int quality,
                 int colourDepth, int compression) {
  std::optional<render::ImageSaveError> error;
  {
    ui::WaitCursor wait;
    render::EncoderOptions options;
    options.quality = quality;
    options.colourDepth = colourDepth;
    options.compression = compression;
    error = render::WriteImageFile(image, path, extension, options);
  }
  if (!error) return true;
  ui::ShowInformation(SaveErrorText(error->code, error->description), parent, QStringLiteral("错误"));
  return false;
}

SaveOutcome SaveChartImage(QWidget* parent, const QImage& image, const SaveChartRequest& request) {
  SaveOutcome stopped = SaveOutcome::Cancelled;
  const auto file = AskFile(parent, request.title, ChartSaveFilters(), request.proposedName, &stopped);
  if (!file) return stopped;
  // The format follows the filter entry, not the typed extension.
  if (file->filterIndex == 0) {
    if (!SaveImageAs(parent, image, file->path, QStringLiteral(".gif"), 100, 24, 6)) return SaveOutcome::Failed;
    ui::ShowInformation(GifSavedMessage(), parent);
  } else {
    if (!SaveImageAs(parent, image, file->path, QStringLiteral(".bmp"))) return SaveOutcome::Failed;
    ui::ShowInformation(BmpSavedMessage(), parent);
  }
  return SaveOutcome::Saved;
}

SaveOutcome ExportSvg(QWidget* parent, const board::Board& board, const QString& proposedName) {
  SaveOutcome stopped = SaveOutcome::Cancelled;
  const auto file = AskFile(parent, QStringLiteral("导出 SVG 矢量图"), {QStringLiteral("SVG 矢量图(*.svg)")},
                            proposedName, &stopped);
  if (!file) return stopped;
  return WriteExport(parent, render::BoardSvg(board, proposedName.trimmed()), file->path,
                     QStringLiteral("当前星盘导出为 SVG 文件完毕！"));
}

SaveOutcome ExportPdf(QWidget* parent, const board::Board& board, const QString& proposedName) {
  SaveOutcome stopped = SaveOutcome::Cancelled;
  const auto file = AskFile(parent, QStringLiteral("导出 PDF 文件"), {QStringLiteral("PDF 文件(*.pdf)")},
                            proposedName, &stopped);
  if (!file) return stopped;
  return WriteExport(parent, render::BoardPdf(board, proposedName.trimmed()), file->path,
                     QStringLiteral("当前星盘导出为 PDF 文件完毕！"));
}

void CopyImage(const board::Board& board) { QGuiApplication::clipboard()->setImage(render::RenderBoard(board)); }

bool PrintBoard(QWidget* parent, const board::Board& board) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setPageOrientation(QPageLayout::Landscape);
  QPrintDialog dialog(&printer, parent);
  dialog.setWindowTitle(QStringLiteral("打印星盘"));
  if (dialog.exec() != QDialog::Accepted) return false;
  QPainter p(&printer);
  const QRectF page = printer.pageLayout().paintRectPixels(printer.resolution());
  const double scale = std::min(page.width() / board.width(), page.height() / board.height());
  p.translate((page.width() - board.width() * scale) / 2, (page.height() - board.height() * scale) / 2);
  p.scale(scale, scale);
  render::PaintBoard(p, board);
  return true;
}

}  // namespace ziwei::chart
