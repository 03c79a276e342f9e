// Message boxes of the whole program.
//
// Every window shows its messages through these functions, never through
// QMessageBox directly, so that
//  - a box without its own caption is captioned with the program's title
//    "玄枢之紫微斗数长明版";
//  - Yes/No questions always have No as the default (Enter and Esc answer No);
//  - texts and captions are shown in the script of the setting 界面文字, with
//    parts marked ui::AsIs (paths, typed names) as they are;
//  - headless tests can take the place of the user: a MessageHandler installed
//    with ScopedMessageHandler (or the ready-made testing::MessageRecorder in
//    ui/ui_testing.h) receives every request, with its caption, icon and
//    text, and returns the answer; no box is shown then.
#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>

namespace ziwei::core {
struct FileError;
}

namespace ziwei::ui {

// The program's title: the main window's caption and every message box's
// caption when none is given.
QString AppTitle();  // "玄枢之紫微斗数长明版"

enum class MessageIcon { None, Information, Error, Warning, Question };
enum class MessageButtons { Ok, YesNo, Choices };
// First, Second, Third: the buttons of a Choices box in their order; No for
// a Choices box closed with Esc or its close box.
enum class MessageAnswer { Ok, Yes, No, First, Second, Third };

struct MessageRequest {
  QString text;     // as shown: in the current script
  QString caption;  // resolved: AppTitle() when the caller gave none; as shown
  MessageIcon icon = MessageIcon::None;
  MessageButtons buttons = MessageButtons::Ok;
  QStringList choices;  // a Choices box's buttons, as shown
  QPointer<QWidget> parent;
};

// The general form. The answer is Ok for an OK box, Yes or No for a Yes/No box
// (closing a Yes/No box with Esc or its close box answers No).
MessageAnswer ShowMessage(const QString& text, MessageIcon icon = MessageIcon::None,
                          MessageButtons buttons = MessageButtons::Ok, const QString& caption = {},
                          QWidget* parent = nullptr);

// OK boxes with the information, error or warning icon.
void ShowInformation(const QString& text, QWidget* parent = nullptr, const QString& caption = {});
void ShowError(const QString& text, QWidget* parent = nullptr, const QString& caption = {});
void ShowWarning(const QString& text, QWidget* parent = nullptr, const QString& caption = {});

// Yes/No question, No the default; true when the user answers Yes.
bool AskYesNo(const QString& text, QWidget* parent = nullptr, MessageIcon icon = MessageIcon::Question,
              const QString& caption = {});

// A box with up to three buttons of its own (`choices`) and a 取消 button,
// the default, which Esc and the close box press too. Returns the index of
// the choice, or nullopt for 取消.
std::optional<int> AskChoice(const QString& text, const QStringList& choices, QWidget* parent = nullptr,
                             MessageIcon icon = MessageIcon::Question, const QString& caption = {});

// A file helper's error: its message (path and the system's description),
// error icon, the program's title as caption.
void ShowFileError(const core::FileError& error, QWidget* parent = nullptr);

// Replaces the real boxes while it lives (tests); restores the previous
// handler when destroyed. Handlers nest.
using MessageHandler = std::function<MessageAnswer(const MessageRequest&)>;
class ScopedMessageHandler {
 public:
  explicit ScopedMessageHandler(MessageHandler handler);
  ~ScopedMessageHandler();
  ScopedMessageHandler(const ScopedMessageHandler&) = delete;
  ScopedMessageHandler& operator=(const ScopedMessageHandler&) = delete;

 private:
  MessageHandler previous_;
};

}  // namespace ziwei::ui
