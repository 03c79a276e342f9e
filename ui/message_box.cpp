#include "ui/message_box.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <vector>

#include "core/file_error.h"
#include "ui/script.h"

namespace ziwei::ui {
namespace {

MessageHandler& CurrentHandler() {
  static MessageHandler handler;
  return handler;
}

QMessageBox::Icon ToQt(MessageIcon icon) {
  switch (icon) {
    case MessageIcon::Information: return QMessageBox::Information;
    case MessageIcon::Error: return QMessageBox::Critical;
    case MessageIcon::Warning: return QMessageBox::Warning;
    case MessageIcon::Question: return QMessageBox::Question;
    case MessageIcon::None: break;
  }
  return QMessageBox::NoIcon;
}

MessageAnswer RunRealBox(const MessageRequest& r) {
  QWidget* parent = r.parent ? r.parent.data() : QApplication::activeWindow();
  QMessageBox box(ToQt(r.icon), r.caption, r.text, QMessageBox::NoButton, parent);
  if (r.buttons == MessageButtons::YesNo) {
    QPushButton* yes = box.addButton(Shown(QStringLiteral("是(&Y)")), QMessageBox::YesRole);
    QPushButton* no = box.addButton(Shown(QStringLiteral("否(&N)")), QMessageBox::NoRole);
    box.setDefaultButton(no);
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes ? MessageAnswer::Yes : MessageAnswer::No;
  }
  if (r.buttons == MessageButtons::Choices) {
    std::vector<QPushButton*> choices;
    for (const QString& c : r.choices) choices.push_back(box.addButton(c, QMessageBox::ActionRole));
    QPushButton* cancel = box.addButton(Shown(QStringLiteral("取消")), QMessageBox::RejectRole);
    box.setDefaultButton(cancel);
    box.setEscapeButton(cancel);
    box.exec();
    constexpr MessageAnswer kAnswers[] = {MessageAnswer::First, MessageAnswer::Second, MessageAnswer::Third};
    for (std::size_t i = 0; i < choices.size() && i < std::size(kAnswers); ++i)
      if (box.clickedButton() == choices[i]) return kAnswers[i];
    return MessageAnswer::No;
  }
  QPushButton* ok = box.addButton(Shown(QStringLiteral("确定")), QMessageBox::AcceptRole);
  box.setDefaultButton(ok);
  box.setEscapeButton(ok);
  box.exec();
  return MessageAnswer::Ok;
}

}  // namespace

QString AppTitle() { return QStringLiteral("玄枢之紫微斗数长明版"); }

MessageAnswer ShowMessage(const QString& text, MessageIcon icon, MessageButtons buttons, const QString& caption,
                          QWidget* parent) {
  // The box shows the texts in the current script (parts marked AsIs stay).
  MessageRequest r;
  r.text = Shown(text);
  r.caption = Shown(caption.isEmpty() ? AppTitle() : caption);
  r.icon = icon;
  r.buttons = buttons;
  r.parent = parent;
  MessageAnswer answer = CurrentHandler() ? CurrentHandler()(r) : RunRealBox(r);
  // A handler cannot give an answer the box does not have.
  if (buttons == MessageButtons::Ok) return MessageAnswer::Ok;
  if (buttons == MessageButtons::Choices) return answer;
  return answer == MessageAnswer::Yes ? MessageAnswer::Yes : MessageAnswer::No;
}

void ShowInformation(const QString& text, QWidget* parent, const QString& caption) {
  ShowMessage(text, MessageIcon::Information, MessageButtons::Ok, caption, parent);
}
void ShowError(const QString& text, QWidget* parent, const QString& caption) {
  ShowMessage(text, MessageIcon::Error, MessageButtons::Ok, caption, parent);
}
void ShowWarning(const QString& text, QWidget* parent, const QString& caption) {
  ShowMessage(text, MessageIcon::Warning, MessageButtons::Ok, caption, parent);
}

bool AskYesNo(const QString& text, QWidget* parent, MessageIcon icon, const QString& caption) {
  return ShowMessage(text, icon, MessageButtons::YesNo, caption, parent) == MessageAnswer::Yes;
}

std::optional<int> AskChoice(const QString& text, const QStringList& choices, QWidget* parent, MessageIcon icon,
                             const QString& caption) {
  MessageRequest r;
  r.text = Shown(text);
  r.caption = Shown(caption.isEmpty() ? AppTitle() : caption);
  r.icon = icon;
  r.buttons = MessageButtons::Choices;
  r.choices = Shown(choices.mid(0, 3));
  r.parent = parent;
  const MessageAnswer answer = CurrentHandler() ? CurrentHandler()(r) : RunRealBox(r);
  switch (answer) {
    case MessageAnswer::First: return 0;
    case MessageAnswer::Second: return r.choices.size() > 1 ? std::optional<int>(1) : std::nullopt;
    case MessageAnswer::Third: return r.choices.size() > 2 ? std::optional<int>(2) : std::nullopt;
    default: return std::nullopt;
  }
}

void ShowFileError(const core::FileError& error, QWidget* parent) {
  // The path names a file on disk: it stays as it is in every script.
  const QString path = QString::fromStdString(core::PathText(error.path));
  QString text = QString::fromStdString(error.Message());
  if (!path.isEmpty()) text.replace(path, AsIs(path));
  ShowError(text, parent);
}

ScopedMessageHandler::ScopedMessageHandler(MessageHandler handler) : previous_(std::move(CurrentHandler())) {
  CurrentHandler() = std::move(handler);
}

ScopedMessageHandler::~ScopedMessageHandler() { CurrentHandler() = std::move(previous_); }

}  // namespace ziwei::ui
