#include "ui/ui_testing.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QInputMethodEvent>
#include <QPointer>
#include <QSet>
#include <QTimer>
#include <memory>

namespace ziwei::ui::testing {

MessageRecorder::MessageRecorder()
    : scope_([this](const MessageRequest& r) {
        messages_.push_back(r);
        if (r.buttons == MessageButtons::Ok) return MessageAnswer::Ok;
        if (answers_.empty()) return MessageAnswer::No;
        MessageAnswer a = answers_.front();
        answers_.pop_front();
        return a;
      }) {}

void MessageRecorder::AnswerNext(MessageAnswer answer) { answers_.push_back(answer); }

QStringList MessageRecorder::texts() const {
  QStringList list;
  for (const auto& m : messages_) list << m.text;
  return list;
}

void TypeText(QWidget* widget, const QString& text) {
  // Input methods only serve widgets that accept text (not a read-only box).
  if (!widget->isEnabled() || !widget->testAttribute(Qt::WA_InputMethodEnabled)) return;
  QInputMethodEvent event;
  event.setCommitString(text);
  QApplication::sendEvent(widget, &event);
}

namespace {

QSet<QWidget*> VisibleModals() {
  QSet<QWidget*> set;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w->isVisible() && w->isModal()) set.insert(w);
  }
  return set;
}

struct Watch {
  std::function<void(QWidget*)> action;
  QSet<QWidget*> before;
  QElapsedTimer clock;
  int timeoutMs;
};

void Poll(std::shared_ptr<Watch> watch) {
  QWidget* found = nullptr;
  if (QWidget* active = QApplication::activeModalWidget(); active && !watch->before.contains(active)) {
    found = active;
  } else {
    for (QWidget* w : VisibleModals()) {
      if (!watch->before.contains(w)) found = w;
    }
  }
  if (found) {
    watch->action(found);
    return;
  }
  if (watch->clock.elapsed() > watch->timeoutMs) return;
  QTimer::singleShot(5, [watch] { Poll(watch); });
}

}  // namespace

void WhenModalShown(std::function<void(QWidget*)> action, int timeoutMs) {
  auto watch = std::make_shared<Watch>();
  watch->action = std::move(action);
  watch->before = VisibleModals();
  watch->timeoutMs = timeoutMs;
  watch->clock.start();
  QTimer::singleShot(0, [watch] { Poll(watch); });
}

}  // namespace ziwei::ui::testing
