#include "reference/text_pane.h"

#include <QFileInfo>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>

#include "core/encoding.h"
#include "core/file_io.h"
#include "ui/dialogs.h"
#include "ui/fonts.h"
#include "ui/message_box.h"
#include "ui/program_folder.h"
#include "ui/save_lock.h"
#include "ui/twips.h"
#include "ui/script.h"

namespace ziwei::reference {
namespace {

// Row order of the buttons and their design names.
enum Row { kFont, kLarger, kSmaller, kTextColour, kBackColour, kToggle, kSave };
const char* const kNames[7] = {"Command3", "Command1", "Command2", "Command4", "Command5", "Command7", "Command6"};
const char* const kCaptions[7] = {"字体设置", "放大字体", "缩小字体", "文字颜色", "文字底色", "允许修改", "保存修改"};

const QColor kPaneBack(192, 255, 192);
const QColor kAllowColour(192, 192, 255);
const QColor kForbidColour(255, 0, 0);
const QColor kSaveColour(0, 255, 0);

// A coloured button of the design: its face in one colour. Disabled, its
// caption is dark grey, which still reads on every face (mid grey on bright
// green did not), and its border dashed.
void PaintButton(QPushButton* b, const QColor& face) {
  b->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; border: 1px solid #7a7a7a; border-radius: 2px; }"
                                  "QPushButton:pressed { border: 2px inset #5a5a5a; }"
                                  "QPushButton:disabled { color: #4a4a4a; border: 1px dashed #7a7a7a; }")
                       .arg(face.name()));
}

}  // namespace

QString TextPane::TooLargeMessage() { return QStringLiteral("老兄，字体都这么大了你看不见吗？你视力真的很差yeah！"); }
QString TextPane::TooSmallMessage() { return QStringLiteral("老兄，这么小的字体你都能看见， I 真是服了 you ！"); }
QString TextPane::SavedMessage() { return QStringLiteral("保存完毕！"); }
QString TextPane::UnsavedQuestion() { return QStringLiteral("文字已经修改，还没有保存。要保存修改吗？"); }
QString TextPane::NothingShownMessage() {
  return QStringLiteral("还没有选定任何条目，修改无处保存！\n请先在列表中选定一项，再修改它的文字。");
}

TextPane::TextPane(QWidget* host) : TextPane(host, Options{}) {}

TextPane::TextPane(QWidget* host, Options options) : QObject(host), options_(options), host_(host) {
  ui::InstallFontSubstitutions();
  text1_ = new QPlainTextEdit(host);
  text1_->setObjectName(QStringLiteral("Text1"));
  text1_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  text1_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  text1_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  text1_->setFont(ui::DesignFont(ui::SongTi(), options_.pointSize));
  SetBackColour(kPaneBack);
  SetTextColour(Qt::black);

  for (int i = 0; i < 7; ++i) {
    auto* b = new QPushButton(QString::fromUtf8(kCaptions[i]), host);
    b->setObjectName(QString::fromLatin1(kNames[i]));
    b->setAutoDefault(false);
    b->setFocusPolicy(Qt::TabFocus);
    buttons_[i] = b;
  }
  connect(buttons_[kFont], &QPushButton::clicked, this, &TextPane::ChooseFont);
  connect(buttons_[kLarger], &QPushButton::clicked, this, &TextPane::EnlargeFont);
  connect(buttons_[kSmaller], &QPushButton::clicked, this, &TextPane::ShrinkFont);
  connect(buttons_[kTextColour], &QPushButton::clicked, this, &TextPane::ChooseTextColour);
  connect(buttons_[kBackColour], &QPushButton::clicked, this, &TextPane::ChooseBackColour);
  connect(buttons_[kToggle], &QPushButton::clicked, this, &TextPane::ToggleEditing);
  connect(buttons_[kSave], &QPushButton::clicked, this, [this] { Save(); });
  PaintButton(buttons_[kSave], kSaveColour);
  SetState(EditState::Locked);
}

void TextPane::PlaceText(int left, int top, int width, int height) {
  text1_->setGeometry(ui::TwipsRect(left, top, width, height));
}

void TextPane::PlaceButtons(const std::array<QPoint, 7>& topLeft, int width, int height) {
  for (int i = 0; i < 7; ++i) buttons_[i]->setGeometry(ui::TwipsRect(topLeft[i].x(), topLeft[i].y(), width, height));
}

void TextPane::SetState(EditState state) {
  state_ = state;
  const bool editing = state == EditState::Editing;
  text1_->setReadOnly(!editing);
  // Read-only still lets the reader select and copy.
  text1_->setTextInteractionFlags(editing ? Qt::TextEditorInteraction
                                          : Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  buttons_[kToggle]->setText(editing ? QStringLiteral("禁止修改") : QStringLiteral("允许修改"));
  PaintButton(buttons_[kToggle], editing ? kForbidColour : kAllowColour);
  buttons_[kSave]->setEnabled(editing);
}

bool TextPane::IsModified() const { return text1_->document()->isModified(); }

QFont TextPane::TextFont() const { return text1_->font(); }
QColor TextPane::TextColour() const { return text1_->palette().color(QPalette::Text); }
QColor TextPane::BackColour() const { return text1_->palette().color(QPalette::Base); }

void TextPane::SetTextColour(const QColor& c) {
  QPalette p = text1_->palette();
  p.setColor(QPalette::Text, c);
  text1_->setPalette(p);
}

void TextPane::SetBackColour(const QColor& c) {
  QPalette p = text1_->palette();
  p.setColor(QPalette::Base, c);
  text1_->setPalette(p);
}

void TextPane::SetFont(const QFont& f) {
  text1_->setFont(f);
  // The document keeps its own default font; keep it in step with the widget.
  text1_->document()->setDefaultFont(f);
}

bool TextPane::ShowTextFile(const QString& path) {
  if (!LeaveText()) return false;
  path_ = path;
  readError_.reset();
  text1_->clear();
  core::ReadResult r = core::ReadWholeFile(ui::ToFsPath(path));
  if (!r.ok()) {
    // What could not be read is never written over: the pane stays read-only.
    readError_ = r.error;
    SetState(EditState::Locked);
    ui::ShowFileError(*r.error, host_);
  }
  ShowText(QString::fromStdString(core::ToLf(r.text)));
  emit textFileShown(path);
  return true;
}

void TextPane::ShowText(const QString& fileText) {
  original_ = fileText;
  onDisk_ = fileText;
  shown_ = asTyped_ ? original_ : ui::Shown(original_);
  text1_->setPlainText(shown_);
  text1_->document()->setModified(false);
  text1_->verticalScrollBar()->setValue(0);
}

void TextPane::Clear() {
  path_.clear();
  original_.clear();
  onDisk_.clear();
  shown_.clear();
  readError_.reset();
  text1_->clear();
  text1_->document()->setModified(false);
}

bool TextPane::LeaveText() {
  if (state_ != EditState::Editing || !IsModified() || path_.isEmpty()) return true;
  if (!ui::AskYesNo(UnsavedQuestion(), host_)) {
    text1_->document()->setModified(false);
    return true;
  }
  return Save() || !IsModified();
}

void TextPane::EnlargeFont() {
  QFont f = TextFont();
  if (f.pointSizeF() > 100) {
    ui::ShowError(TooLargeMessage(), host_);
    return;
  }
  f.setPointSizeF(f.pointSizeF() + 2);
  SetFont(f);
}

void TextPane::ShrinkFont() {
  QFont f = TextFont();
  // Below 2 points, or a step that would reach 0 or less: refuse.
  if (f.pointSizeF() < 2 || f.pointSizeF() - 2 <= 0) {
    ui::ShowError(TooSmallMessage(), host_);
    return;
  }
  f.setPointSizeF(f.pointSizeF() - 2);
  SetFont(f);
}

void TextPane::ChooseFont() {
  std::optional<ui::FontChoice> chosen = ui::ChooseFont(ui::FontChoice{TextFont(), TextColour()}, host_);
  if (!chosen) return;
  SetFont(chosen->font);
  if (chosen->colour.isValid()) SetTextColour(chosen->colour);
}

std::optional<QColor> TextPane::AskColour(bool expanded) {
  ui::ColourRequest request;
  request.initial = lastDialogColour_;
  request.fullyExpanded = expanded;
  std::optional<QColor> c = ui::ChooseColour(request, host_);
  if (c) lastDialogColour_ = *c;
  return c;
}

void TextPane::ChooseTextColour() {
  if (auto c = AskColour(options_.textColourDialogExpanded)) SetTextColour(*c);
}

void TextPane::ChooseBackColour() {
  if (auto c = AskColour(true)) SetBackColour(*c);
}

QString TextPane::UnreadableMessage() const {
  if (readError_ && readError_->code == EILSEQ)
    return QStringLiteral("这个文件不是有效的 GBK（GB18030）文本，为免损坏原文件，不能修改和保存：\n%1").arg(ui::AsIs(path_));
  return QStringLiteral("这个文件没能读出来，为免损坏原文件，不能修改和保存：\n%1\n\n%2")
      .arg(ui::AsIs(path_), readError_ ? QString::fromStdString(readError_->description) : QString());
}

void TextPane::ToggleEditing() {
  if (state_ == EditState::Locked && readError_) {
    ui::ShowError(UnreadableMessage(), host_);
    return;
  }
  SetState(state_ == EditState::Locked ? EditState::Editing : EditState::Locked);
}

QString TextPane::ChangedMeanwhileQuestion() {
  return QStringLiteral(
      "这个文件在显示以后被另一个正在运行的本程序或别的程序改过：\n%1\n\n"
      "保存我的修改：用这里的文字替换那边的修改；\n"
      "采用另一份：放弃这里的修改，显示文件现在的文字；\n"
      "另存为：把这里的文字存到另一个文件，原文件不动。");
}

QStringList TextPane::ChangedMeanwhileChoices() {
  return {QStringLiteral("保存我的修改"), QStringLiteral("采用另一份"), QStringLiteral("另存为…")};
}

bool TextPane::Save() {
  if (path_.isEmpty()) {
    // Nothing shown yet: there is no file to write to.
    ui::ShowWarning(NothingShownMessage(), host_);
    return false;
  }
  if (readError_) {
    ui::ShowError(UnreadableMessage(), host_);
    return false;
  }
  std::string edited = text1_->toPlainText().toStdString();
  // A converted text: the lines left alone go back as the file has them.
  if (shown_ != original_) edited = core::RestoreUnchangedLines(edited, original_.toStdString(), shown_.toStdString());
  const std::string text = core::ToCrLf(edited);
  for (;;) {
    QString now;
    {
      // Saves of all copies of the program on this folder take turns; the
      // file is compared, under the lock, with what the pane showed.
      const ui::SaveLock lock(ui::ToFsPath(ui::LibraryPath()));
      if (lock.Busy()) {
        ui::ShowError(ui::SaveLockBusyMessage(), host_);
        return false;
      }
      const core::ReadResult current = core::ReadWholeFile(ui::ToFsPath(path_));
      // A file that cannot be read now is written as before: the write's own
      // error, if any, tells the user.
      now = current.ok() ? QString::fromStdString(core::ToLf(current.text)) : onDisk_;
      if (now == onDisk_) return WriteEdit(text);
    }
    // Changed since it was shown: the user chooses, with the lock free
    // meanwhile so the other copy's saves go on.
    const std::optional<int> choice = ui::AskChoice(ChangedMeanwhileQuestion().arg(ui::AsIs(path_)),
                                                    ChangedMeanwhileChoices(), host_, ui::MessageIcon::Warning);
    if (!choice) return false;  // 取消: the edit stays in the box, nothing written
    if (*choice == 0) {
      // Over the text just seen; should it change again, the question comes again.
      onDisk_ = now;
      continue;
    }
    if (*choice == 1) {
      ShowText(now);
      SetState(EditState::Locked);
      return false;
    }
    return SaveElsewhere(text);
  }
}

bool TextPane::WriteEdit(const std::string& text) {
  core::WriteResult w = core::WriteWholeFile(text, ui::ToFsPath(path_));
  if (!w.ok()) {
    // The edit stays in the box and the pane stays editable, so closing the
    // window still asks before the text is lost.
    ui::ShowFileError(*w.error, host_);
    return false;
  }
  text1_->document()->setModified(false);
  original_ = QString::fromStdString(core::ToLf(text));
  onDisk_ = original_;
  shown_ = text1_->toPlainText();
  SetState(EditState::Locked);
  ui::ShowInformation(SavedMessage(), host_);
  return true;
}

bool TextPane::SaveElsewhere(const std::string& text) {
  const QFileInfo file(path_);
  ui::SaveFileRequest request;
  request.title = QStringLiteral("另存为");
  request.fileName = file.completeBaseName() + QStringLiteral("（我的修改）.txt");
  request.folder = file.absolutePath();
  const std::optional<ui::SaveFileChoice> chosen = ui::ChooseSaveFile(request, host_);
  if (!chosen || chosen->path.isEmpty()) return false;
  QString target = chosen->path;
  if (QFileInfo(target).suffix().compare(QStringLiteral("txt"), Qt::CaseInsensitive) != 0) target += QStringLiteral(".txt");
  if (QFileInfo(target).absoluteFilePath() == file.absoluteFilePath()) {
    ui::ShowError(QStringLiteral("请另选一个文件名：这正是被改过的那个文件。"), host_);
    return false;
  }
  if (QFileInfo::exists(target) &&
      !ui::AskYesNo(QStringLiteral("文件已经存在：\n%1\n要替换它吗？").arg(ui::AsIs(target)), host_))
    return false;
  const ui::SaveLock lock(ui::ToFsPath(ui::LibraryPath()));
  if (lock.Busy()) {
    ui::ShowError(ui::SaveLockBusyMessage(), host_);
    return false;
  }
  if (core::WriteResult w = core::WriteWholeFile(text, ui::ToFsPath(target)); !w.ok()) {
    ui::ShowFileError(*w.error, host_);
    return false;
  }
  // The pane still shows the edit over the file it came from; it now counts
  // as kept, and the original file as the user last saw it stays theirs.
  text1_->document()->setModified(false);
  SetState(EditState::Locked);
  ui::ShowInformation(QStringLiteral("已另存为：\n%1").arg(ui::AsIs(target)), host_);
  return true;
}

}  // namespace ziwei::reference
