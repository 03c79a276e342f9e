// Helpers for headless window tests (QT_QPA_PLATFORM=offscreen).
//
//   ziwei::ui::testing::MessageRecorder boxes;        // no real message box from here on
//   boxes.AnswerNext(MessageAnswer::Yes);              // the next Yes/No box answers Yes
//   ... click something ...
//   ASSERT_EQ(boxes.count(), 1);
//   EXPECT_EQ(boxes.last().text, "保存完毕！");
//   EXPECT_EQ(boxes.last().icon, MessageIcon::Information);
//   EXPECT_EQ(boxes.last().caption, ziwei::ui::AppTitle());
//
//   // A window that opens modally (OpenTextWindow, OpenModal) blocks the
//   // caller: schedule what to do with it before opening it.
//   ziwei::ui::testing::WhenModalShown([](QWidget* w) { ...; w->close(); });
//   ziwei::ui::OpenTextWindow("化禄", path);
#pragma once

#include <QString>
#include <QWidget>
#include <deque>
#include <functional>
#include <vector>

#include "ui/message_box.h"

namespace ziwei::ui::testing {

class MessageRecorder {
 public:
  // Installs itself as the message handler until destroyed. Without a
  // scripted answer an OK box answers Ok and a Yes/No box answers No (its
  // default button).
  MessageRecorder();

  // Queues the answer of the next Yes/No box (OK boxes do not consume it).
  void AnswerNext(MessageAnswer answer);

  const std::vector<MessageRequest>& messages() const { return messages_; }
  int count() const { return static_cast<int>(messages_.size()); }
  const MessageRequest& last() const { return messages_.back(); }
  // The texts of all boxes so far, in order.
  QStringList texts() const;
  void clear() { messages_.clear(); }

 private:
  std::vector<MessageRequest> messages_;
  std::deque<MessageAnswer> answers_;
  ScopedMessageHandler scope_;
};

// Types `text` into a widget as an input method commits it (the way Chinese
// is typed; QTest::keyClicks only knows ASCII keys). A read-only box ignores it.
void TypeText(QWidget* widget, const QString& text);

// Calls `action` with the next modal window that becomes visible and is not
// open yet at the time of this call (polled from the event loop, so it also
// runs while the opener is blocked in exec()). Gives up after timeoutMs.
void WhenModalShown(std::function<void(QWidget*)> action, int timeoutMs = 5000);

}  // namespace ziwei::ui::testing
