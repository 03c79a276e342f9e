#include "reference/framed_list.h"

#include <QGroupBox>
#include <QListWidget>

#include "ui/twips.h"

namespace ziwei::reference {

QGroupBox* MakeColouredFrame(QWidget* parent, const char* name, const QString& caption, const QColor& colour,
                             QRect twips, const QFont& font) {
  auto* f = new QGroupBox(caption, parent);
  f->setObjectName(QString::fromLatin1(name));
  f->setGeometry(ui::TwipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
  f->setFont(font);
  f->setStyleSheet(QStringLiteral("QGroupBox#%1 { color: %2; }").arg(f->objectName(), colour.name()));
  return f;
}

QListWidget* MakeFrameList(QGroupBox* frame, const char* name, const QFont& font, const QColor& colour) {
  auto* list = new QListWidget(frame);
  list->setObjectName(QString::fromLatin1(name));
  list->setFont(font);
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  QPalette p = list->palette();
  p.setColor(QPalette::Text, colour);
  list->setPalette(p);
  const int top = frame->fontMetrics().height() + 2;
  list->setGeometry(4, top, frame->width() - 8, frame->height() - top - 4);
  return list;
}

}  // namespace ziwei::reference
