#include "ui/script.h"

#include <QApplication>
#include <QFontDatabase>
#include <QHash>
#include <QSet>
#include <QLineEdit>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>
#include <QWidget>
#include <array>
#include <optional>

#include "core/settings.h"
#include "ui/fonts.h"
#include "ui/program_folder.h"
#include "ui/qt_texts.h"

namespace ziwei::ui {
namespace {

const char kCaptionSourceProperty[] = "ziweiCaptionSource";
const char kCaptionShownProperty[] = "ziweiCaptionShown";
const char kSourceTextProperty[] = "ziweiSourceText";
const char kPlaceholderSourceProperty[] = "ziweiPlaceholderSource";

// A text box's placeholder (drawn by the box itself) in the current script.
void ShowPlaceholder(QLineEdit* box) {
  QVariant source = box->property(kPlaceholderSourceProperty);
  if (!source.isValid()) {
    if (box->placeholderText().isEmpty()) return;
    source = box->placeholderText();
    box->setProperty(kPlaceholderSourceProperty, source);
  }
  box->setPlaceholderText(Shown(source.toString()));
}

// The widgets marked ShowAsTyped. A set of pointers rather than a property:
// it is asked at every painted text.
QSet<const QObject*>& AsTypedWidgets() {
  static QSet<const QObject*> widgets;
  return widgets;
}

// Whether a text has anything OpenCC converts: characters of the CJK blocks.
bool MayConvert(const QString& text) {
  for (const QChar c : text) {
    const char16_t u = c.unicode();
    // CJK characters, and the quotation marks “ ” ‘ ’ (「」『』 in Traditional).
    if (u >= 0x2E80 || (u >= 0x2018 && u <= 0x201D)) return true;
  }
  return false;
}

core::Script& Current() {
  static core::Script script = core::Script::Simplified;
  return script;
}

// Short texts once converted, per script: a label is painted many times.
constexpr qsizetype kRememberedLength = 80;
constexpr qsizetype kRememberedTexts = 20000;
QHash<QString, QString>& Remembered(core::Script script) {
  static std::array<QHash<QString, QString>, std::size(core::kScriptNames)> tables;
  return tables[static_cast<std::size_t>(script)];
}

QString Convert(const QString& text, core::Script script) {
  if (script == core::Script::Simplified || !MayConvert(text)) return text;
  const bool remember = text.size() <= kRememberedLength;
  QHash<QString, QString>& table = Remembered(script);
  if (remember) {
    if (auto it = table.constFind(text); it != table.constEnd()) return *it;
  }
  const QString out = QString::fromStdString(core::ToScript(text.toStdString(), script));
  if (remember) {
    // A clock label brings a new text every second: start afresh now and then.
    if (table.size() >= kRememberedTexts) table.clear();
    table.insert(text, out);
  }
  return out;
}

// The Traditional form of an installed face's name: Noto Serif CJK SC →
// Noto Serif CJK TC / HK, AR PL UMing CN → AR PL UMing TW / HK.
QString RegionalFace(const QString& face, core::Script script) {
  const bool hk = script == core::Script::HongKong;
  QString f = face;
  if (f.endsWith(QLatin1String(" SC"))) return f.chopped(3) + (hk ? QLatin1String(" HK") : QLatin1String(" TC"));
  if (f.endsWith(QLatin1String(" CN"))) return f.chopped(3) + (hk ? QLatin1String(" HK") : QLatin1String(" TW"));
  if (f.endsWith(QLatin1String(" GB"))) return f.chopped(3) + QLatin1String(" Big5");
  return f;
}

bool Installed(const QString& family) {
  static const QStringList families = QFontDatabase::families();
  return families.contains(family, Qt::CaseInsensitive);
}

// The application's own font before a Traditional script changed it.
QFont& PlainApplicationFont() {
  static QFont font;
  return font;
}

void FollowInApplicationFont(core::Script script) {
  static bool saved = false;
  if (!saved) {
    saved = true;
    PlainApplicationFont() = QApplication::font();
  }
  QFont f = PlainApplicationFont();
  if (core::IsTraditional(script)) {
    QStringList families = f.families();
    if (families.isEmpty()) families << f.family();
    for (const QString& face : ScriptFamilies(HeiTi(), script).mid(1))
      if (!families.contains(face)) families << face;
    f.setFamilies(families);
  }
  QApplication::setFont(f);
}

// Every open window in the script now in force.
void ShowAgain() {
  for (QWidget* w : QApplication::allWidgets()) {
    // A widget with a style sheet does not take a new font from its parent:
    // it is given its own.
    if (w->testAttribute(Qt::WA_SetFont) || w->testAttribute(Qt::WA_StyleSheet)) {
      const QFont f = ScriptFont(w->font());
      if (f != w->font()) w->setFont(f);
    }
    if (auto* box = qobject_cast<QLineEdit*>(w)) {
      if (box->property(kSourceTextProperty).isValid()) SetShownText(box, box->property(kSourceTextProperty).toString());
      if (box->property(kPlaceholderSourceProperty).isValid()) ShowPlaceholder(box);
    }
    if (w->isWindow() && w->property(kCaptionSourceProperty).isValid()) {
      SetCaption(w, w->property(kCaptionSourceProperty).toString());
    }
    w->update();
  }
}

bool PaintsAsTyped(const QPainter* painter) {
  const QPaintDevice* device = painter ? painter->device() : nullptr;
  const auto* widget = dynamic_cast<const QWidget*>(device);
  return widget && IsShownAsTyped(widget);
}

}  // namespace

core::Script CurrentScript() { return Current(); }

void SetScript(core::Script script) {
  InstallScriptStyle();
  if (script == Current()) return;
  Current() = script;
  InstallQtTextsFor(script);
  FollowInApplicationFont(script);
  ShowAgain();
}

core::Script FollowScriptSetting() {
  SetScript(core::ReadScript(ToFsPath(SettingsPath())));
  return Current();
}

// The marks of AsIs: two characters of the private use area.
constexpr QChar kAsIsOpen(0xE000);
constexpr QChar kAsIsClose(0xE001);

QString AsIs(const QString& part) { return kAsIsOpen + part + kAsIsClose; }

QString Shown(const QString& text) {
  if (!text.contains(kAsIsOpen)) return Convert(text, Current());
  QString out;
  qsizetype at = 0;
  while (at < text.size()) {
    const qsizetype open = text.indexOf(kAsIsOpen, at);
    if (open < 0) {
      out += Convert(text.mid(at), Current());
      break;
    }
    out += Convert(text.mid(at, open - at), Current());
    qsizetype close = text.indexOf(kAsIsClose, open + 1);
    if (close < 0) close = text.size();
    out += text.mid(open + 1, close - open - 1);
    at = close + 1;
  }
  return out;
}

QStringList Shown(const QStringList& texts) {
  QStringList out;
  out.reserve(texts.size());
  for (const QString& t : texts) out << Shown(t);
  return out;
}

void ShowAsTyped(QWidget* widget, bool asTyped) {
  if (!widget) return;
  QSet<const QObject*>& widgets = AsTypedWidgets();
  if (asTyped && !widgets.contains(widget)) {
    widgets.insert(widget);
    QObject::connect(widget, &QObject::destroyed, [](QObject* gone) { AsTypedWidgets().remove(gone); });
  } else if (!asTyped) {
    widgets.remove(widget);
  }
  if (widget->isWindow() && widget->property(kCaptionSourceProperty).isValid())
    SetCaption(widget, widget->property(kCaptionSourceProperty).toString());
  widget->update();
}

bool IsShownAsTyped(const QWidget* widget) {
  return widget && !AsTypedWidgets().isEmpty() && AsTypedWidgets().contains(widget);
}

void FollowScriptIn(QWidget* window) {
  if (!window) return;
  for (QLineEdit* box : window->findChildren<QLineEdit*>()) ShowPlaceholder(box);
}

void SetShownText(QLineEdit* box, const QString& simplified) {
  if (!box) return;
  box->setProperty(kSourceTextProperty, simplified);
  box->setText(Shown(simplified));
}

QString SourceText(const QLineEdit* box) {
  if (!box) return {};
  const QVariant source = box->property(kSourceTextProperty);
  return source.isValid() ? source.toString() : box->text();
}

void SetCaption(QWidget* window, const QString& simplified) {
  if (!window) return;
  const QString shown = IsShownAsTyped(window) ? simplified : Shown(simplified);
  window->setProperty(kCaptionSourceProperty, simplified);
  window->setProperty(kCaptionShownProperty, shown);
  if (window->windowTitle() != shown) window->setWindowTitle(shown);
}

void FollowCaption(QWidget* window) {
  if (!window) return;
  const QString title = window->windowTitle();
  // The caption this module set last: nothing new.
  if (window->property(kCaptionShownProperty).isValid() && title == window->property(kCaptionShownProperty).toString())
    return;
  SetCaption(window, title);
}

QStringList ScriptFamilies(const QString& designFamily, core::Script script) {
  QStringList families{designFamily};
  if (!core::IsTraditional(script)) return families;
  for (const QString& face : FontSubstitutes(designFamily)) {
    const QString regional = RegionalFace(face, script);
    if (!families.contains(regional) && Installed(regional)) families << regional;
  }
  return families;
}

QFont ScriptFont(const QFont& font) {
  const QStringList current = font.families().isEmpty() ? QStringList{font.family()} : font.families();
  const QString design = current.first();
  // Only the design's names have stand-ins; a face the user chose stays.
  if (FontSubstitutes(design).isEmpty()) return font;
  const QStringList families = ScriptFamilies(design, CurrentScript());
  if (families == current) return font;
  QFont f = font;
  f.setFamilies(families);
  return f;
}

// ---- ScriptStyle ---------------------------------------------------------------

ScriptStyle::ScriptStyle(QStyle* base) : QProxyStyle(base) {}

void ScriptStyle::drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& pal, bool enabled,
                               const QString& text, QPalette::ColorRole textRole) const {
  QProxyStyle::drawItemText(painter, rect, flags, pal, enabled, PaintsAsTyped(painter) ? text : Shown(text),
                            textRole);
}

namespace {

// A view item's or menu item's option with its text as shown, or nullopt for
// one shown as it stands (the Simplified script, a user's own cell).
std::optional<QStyleOptionViewItem> ShownViewItem(const QStyleOption* option, const QWidget* widget) {
  const auto* item = qstyleoption_cast<const QStyleOptionViewItem*>(option);
  if (!item || CurrentScript() == core::Script::Simplified) return std::nullopt;
  QString text = Shown(item->text);
  if (text == item->text || IsShownAsTyped(widget) || item->index.data(kAsTypedRole).toBool()) return std::nullopt;
  QStyleOptionViewItem shown(*item);
  shown.text = std::move(text);
  return shown;
}

std::optional<QStyleOptionMenuItem> ShownMenuItem(const QStyleOption* option) {
  const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
  if (!item || CurrentScript() == core::Script::Simplified) return std::nullopt;
  QStyleOptionMenuItem shown(*item);
  shown.text = Shown(item->text);
  return shown;
}

}  // namespace

// View items and menu items draw their text without drawItemText: their
// options are given the shown text, for painting and for measuring.
void ScriptStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                              const QWidget* widget) const {
  if (element == CE_ItemViewItem) {
    if (const auto shown = ShownViewItem(option, widget)) return QProxyStyle::drawControl(element, &*shown, painter, widget);
  } else if (element == CE_MenuItem) {
    if (const auto shown = ShownMenuItem(option)) return QProxyStyle::drawControl(element, &*shown, painter, widget);
  }
  QProxyStyle::drawControl(element, option, painter, widget);
}

QSize ScriptStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                                    const QWidget* widget) const {
  if (type == CT_ItemViewItem) {
    if (const auto shown = ShownViewItem(option, widget))
      return QProxyStyle::sizeFromContents(type, &*shown, size, widget);
  } else if (type == CT_MenuItem) {
    if (const auto shown = ShownMenuItem(option)) return QProxyStyle::sizeFromContents(type, &*shown, size, widget);
  }
  return QProxyStyle::sizeFromContents(type, option, size, widget);
}

void InstallScriptStyle() {
  if (!qApp || qobject_cast<ScriptStyle*>(QApplication::style())) return;
  QStyle* base = QStyleFactory::create(QApplication::style()->name());
  QApplication::setStyle(new ScriptStyle(base));
}

}  // namespace ziwei::ui
