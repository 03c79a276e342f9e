#include "chart/render/image_files.h"

#include <QBuffer>
#include <QImageWriter>
#include <QPageSize>
#include <QPdfWriter>
#include <QSvgGenerator>

#include "core/file_error.h"
#include "core/file_io.h"
#include "ui/program_folder.h"
#include "chart/render/gif_writer.h"
#include "chart/render/painter.h"

namespace ziwei::render {
namespace {

ImageSaveError EncoderError(int code, const QString& what) { return ImageSaveError{code, what}; }

std::optional<QByteArray> EncodeWithQt(const QImage& image, const char* format, int quality, int compression,
                                       ImageSaveError* error) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, format);
  if (quality >= 0) writer.setQuality(quality);
  if (compression >= 0) writer.setCompression(compression);
  if (!writer.write(image)) {
    if (error)
      *error = EncoderError(static_cast<int>(writer.error()),
                            QStringLiteral("图像编码失败（%1）：%2").arg(QString::fromLatin1(format), writer.errorString()));
    return std::nullopt;
  }
  return bytes;
}

}  // namespace

std::optional<QByteArray> EncodeImage(const QImage& image, const QString& extension, const EncoderOptions& options,
                                      ImageSaveError* error) {
  const QString ext = extension.toLower();
  if (image.isNull()) {
    if (error) *error = EncoderError(-1, QStringLiteral("没有可保存的图像。"));
    return std::nullopt;
  }
  if (ext == QLatin1String(".gif")) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    const IndexedImage indexed = QuantizeTo256(reinterpret_cast<const std::uint32_t*>(rgb.constBits()), rgb.width(),
                                               rgb.height(), static_cast<int>(rgb.bytesPerLine() / 4));
    GifResult gif = EncodeGif(indexed);
    if (!gif.ok()) {
      if (error)
        *error = EncoderError(gif.error, QStringLiteral("GIF 编码失败：%1").arg(QString::fromStdString(gif.message)));
      return std::nullopt;
    }
    return QByteArray(gif.bytes.data(), static_cast<qsizetype>(gif.bytes.size()));
  }
  if (ext == QLatin1String(".bmp")) return EncodeWithQt(image.convertToFormat(QImage::Format_RGB888), "bmp", -1, -1, error);
  if (ext == QLatin1String(".png")) return EncodeWithQt(image, "png", -1, -1, error);
  if (ext == QLatin1String(".jpg") || ext == QLatin1String(".jpeg"))
    return EncodeWithQt(image.convertToFormat(QImage::Format_RGB888), "jpeg", options.quality, -1, error);
  if (ext == QLatin1String(".tiff") || ext == QLatin1String(".tif")) {
    QImage converted = options.colourDepth == 32  ? image.convertToFormat(QImage::Format_ARGB32)
                       : options.colourDepth == 8 ? image.convertToFormat(QImage::Format_Indexed8)
                                                  : image.convertToFormat(QImage::Format_RGB888);
    return EncodeWithQt(converted, "tiff", -1, options.compression == 2 ? 1 : 0, error);
  }
  if (error) *error = EncoderError(-1, QStringLiteral("不支持的图像格式“%1”。").arg(extension));
  return std::nullopt;
}

std::optional<ImageSaveError> WriteBytes(const QByteArray& bytes, const QString& path) {
  const core::WriteResult w =
      core::WriteFileAtomically(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())),
                                ui::ToFsPath(path));
  if (w.ok()) return std::nullopt;
  return ImageSaveError{w.error->code, QString::fromStdString(w.error->description)};
}

std::optional<ImageSaveError> WriteImageFile(const QImage& image, const QString& path, const QString& extension,
                                             const EncoderOptions& options) {
  ImageSaveError error;
  const auto bytes = EncodeImage(image, extension, options, &error);
  if (!bytes) return error;
  return WriteBytes(*bytes, path);
}

QByteArray BoardSvg(const board::Board& b, const QString& title) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QSvgGenerator svg;
  svg.setOutputDevice(&buffer);
  svg.setSize(QSize(b.width(), b.height()));
  svg.setViewBox(QRect(0, 0, b.width(), b.height()));
  svg.setResolution(96);
  svg.setTitle(title);
  QPainter p(&svg);
  PaintBoard(p, b);
  p.end();
  return bytes;
}

QByteArray BoardPdf(const board::Board& b, const QString& title) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QPdfWriter pdf(&buffer);
  pdf.setTitle(title);
  pdf.setCreator(QStringLiteral("玄枢之紫微斗数长明版"));
  pdf.setResolution(96);
  pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
  pdf.setPageSize(QPageSize(QSizeF(b.width() * 72.0 / 96.0, b.height() * 72.0 / 96.0), QPageSize::Point,
                            QString(), QPageSize::ExactMatch));
  QPainter p(&pdf);
  PaintBoard(p, b);
  p.end();
  return bytes;
}

}  // namespace ziwei::render
