#include "ui/window_size.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QWidget>
#include <charconv>

#include "core/ini_file.h"
#include "ui/program_folder.h"
#include "ui/settings_file.h"

namespace ziwei::ui {
namespace {

// A title bar and a thin border, what a window manager usually adds, for a
// window whose frame is not known yet.
constexpr QMargins kUsualFrame(4, 32, 4, 4);

constexpr int kLargestSide = 20000;

QScreen* ScreenOf(const QWidget* window) {
  QScreen* screen = nullptr;
  if (const QWidget* p = window->parentWidget()) screen = p->screen();
  if (!screen) screen = QGuiApplication::screenAt(QCursor::pos());
  if (!screen) screen = QGuiApplication::primaryScreen();
  return screen;
}

std::optional<int> ParseSide(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  int v = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (s.empty() || ec != std::errc() || end != s.data() + s.size() || v < 1 || v > kLargestSide) return std::nullopt;
  return v;
}

}  // namespace

QSize ClientRoom(const QWidget* window) {
  const QScreen* screen = ScreenOf(window);
  if (!screen) return {kLargestSide, kLargestSide};
  const QRect area = screen->availableGeometry();
  QMargins frame = kUsualFrame;
  const QRect outer = window->frameGeometry(), inner = window->geometry();
  if (window->isVisible() && outer != inner) {
    frame = QMargins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                     outer.bottom() - inner.bottom());
  }
  return {area.width() - frame.left() - frame.right(), area.height() - frame.top() - frame.bottom()};
}

std::optional<QSize> ParseWindowSize(std::string_view text) {
  const std::size_t comma = text.find(',');
  if (comma == std::string_view::npos) return std::nullopt;
  const auto w = ParseSide(text.substr(0, comma));
  const auto h = ParseSide(text.substr(comma + 1));
  if (!w || !h) return std::nullopt;
  return QSize(*w, *h);
}

std::string FormatWindowSize(QSize size) {
  return std::to_string(size.width()) + "," + std::to_string(size.height());
}

std::optional<QSize> ReadWindowSize(const QString& key) {
  return ParseWindowSize(core::ReadIniValue(kWindowSizeSection, key.toStdString(), ToFsPath(SettingsPath())));
}

bool WriteWindowSize(const QString& key, QSize size, QWidget* parent) {
  const std::string name = key.toStdString(), value = FormatWindowSize(size);
  const core::IniEntry entry{name, value};
  return WriteSettingsValues(kWindowSizeSection, std::span<const core::IniEntry>(&entry, 1), parent);
}

void FitFixedWindowToScreen(QWidget* window) {
  const QSize design = window->size();
  const QSize room = ClientRoom(window);
  if (design.width() <= room.width() && design.height() <= room.height()) return;
  if (window->findChild<QScrollArea*>(QStringLiteral("ScreenFitArea"), Qt::FindDirectChildrenOnly)) return;

  // The window's content, as designed, inside the scroll area.
  auto* content = new QWidget;
  content->setObjectName(QStringLiteral("ScreenFitContent"));
  content->setFixedSize(design);
  const QList<QWidget*> children = window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
  for (QWidget* child : children) {
    if (child->isWindow()) continue;
    const bool hidden = child->isHidden();
    const QPoint at = child->pos();
    child->setParent(content);
    child->move(at);
    if (!hidden) child->show();
  }
  auto* area = new QScrollArea(window);
  area->setObjectName(QStringLiteral("ScreenFitArea"));
  area->setFrameShape(QFrame::NoFrame);
  // Room for the scroll bar across the way that does not scroll, where the
  // screen has it.
  const int bar = window->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, area);
  QSize fitted = design.boundedTo(room);
  if (fitted.height() < design.height()) fitted.setWidth(std::min(design.width() + bar, room.width()));
  if (fitted.width() < design.width()) fitted.setHeight(std::min(design.height() + bar, room.height()));
  window->setFixedSize(fitted);
  // Only the scroll bars this size needs.
  const bool down = fitted.height() < design.height(), across = fitted.width() < design.width();
  const bool downBar = down || (across && fitted.height() < design.height() + bar);
  const bool acrossBar = across || (down && fitted.width() < design.width() + bar);
  area->setVerticalScrollBarPolicy(downBar ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
  area->setHorizontalScrollBarPolicy(acrossBar ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
  area->setGeometry(0, 0, fitted.width(), fitted.height());
  area->setWidget(content);
  // The window's own background shows through.
  area->viewport()->setAutoFillBackground(false);
  content->setAutoFillBackground(false);
  area->show();
}

}  // namespace ziwei::ui
