// Draws the program's icon (an SVG) as the PNG files of the sizes desktop
// menus and software centres look for, in the icon theme's folders:
//
//   ziwei-icon-png ziwei.svg <folder> 48 128 256
//     → <folder>/48x48/apps/ziwei.png, <folder>/128x128/apps/ziwei.png, …
//
// Run by the build, so the pictures always follow the SVG.
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>

int main(int argc, char* argv[]) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: ziwei-icon-png <icon.svg> <folder> <size>...\n");
    return 2;
  }
  const QString svg = QString::fromLocal8Bit(argv[1]);
  QSvgRenderer renderer(svg);
  if (!renderer.isValid()) {
    std::fprintf(stderr, "cannot read %s\n", argv[1]);
    return 1;
  }
  const QString name = QFileInfo(svg).completeBaseName() + QStringLiteral(".png");
  for (int i = 3; i < argc; ++i) {
    const int size = QString::fromLatin1(argv[i]).toInt();
    if (size <= 0) return 2;
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    renderer.render(&p, QRectF(0, 0, size, size));
    p.end();
    const QString folder = QStringLiteral("%1/%2x%2/apps").arg(QString::fromLocal8Bit(argv[2])).arg(size);
    if (!QDir().mkpath(folder) || !image.save(QDir(folder).filePath(name), "PNG")) {
      std::fprintf(stderr, "cannot write %s\n", qPrintable(QDir(folder).filePath(name)));
      return 1;
    }
  }
  return 0;
}
