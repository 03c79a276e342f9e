// The text pane shared by the four text windows (FrmWZ, FrmKnow, FrmTU,
// FrmGeJu): the multi-line box Text1 and its seven buttons.
//
//   Command3 字体设置  Command1 放大字体  Command2 缩小字体  Command4 文字颜色
//   Command5 文字底色  Command7 允许修改/禁止修改           Command6 保存修改
//
// The pane creates its controls as children of the host window (object names
// as above, so tests find them with host->findChild) and the host places them
// with PlaceText / PlaceButtons in its own twip positions.
//
// Font and colours belong to the whole pane and last until the window closes.
// The file's CR LF line ends are shown as LF and written back as CR LF.
//
// In a Traditional script the pane shows the file converted (the file stays
// as it is); saving an edit writes back the file's own lines wherever the
// user left them alone and the edited lines as typed. A case note is the
// user's own text and is shown as it stands (SetShowsAsTyped).
#pragma once

#include <QColor>
#include <QFont>
#include <QObject>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <string>

#include "core/file_error.h"

class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace ziwei::reference {

class TextPane : public QObject {
  Q_OBJECT

 public:
  enum class EditState { Locked, Editing };

  struct Options {
    qreal pointSize = 15.75;  // 15 in FrmKnow
    // FrmWZ sets no options on the dialog for the text colour; the request
    // then says "not fully expanded".
    bool textColourDialogExpanded = true;
  };

  // Messages of the pane, as the user sees them.
  static QString TooLargeMessage();   // 老兄，字体都这么大了你看不见吗？你视力真的很差yeah！
  static QString TooSmallMessage();   // 老兄，这么小的字体你都能看见， I 真是服了 you ！
  static QString SavedMessage();      // 保存完毕！
  static QString UnsavedQuestion();   // asked before an edited text is left
  static QString NothingShownMessage();  // 保存修改 before any text was chosen
  // Asked when the file changed on disk since the pane showed it (%1: the
  // file), with its three choices: 保存我的修改, 采用另一份, 另存为….
  static QString ChangedMeanwhileQuestion();
  static QStringList ChangedMeanwhileChoices();

  explicit TextPane(QWidget* host);
  TextPane(QWidget* host, Options options);

  // Places Text1 (twips, relative to the host).
  void PlaceText(int leftTwips, int topTwips, int widthTwips, int heightTwips);
  // Places the seven buttons, in the row order 字体设置, 放大字体, 缩小字体,
  // 文字颜色, 文字底色, 允许修改, 保存修改 (top-left corners in twips).
  void PlaceButtons(const std::array<QPoint, 7>& topLeftTwips, int widthTwips = 1215, int heightTwips = 495);

  QPlainTextEdit* TextBox() const { return text1_; }

  // ShowTextFile: asks about unsaved edits first (see LeaveText); then the
  // path becomes TextFilePath and the box shows the file's text. EditState
  // is kept, but for a file that cannot be read: the box is empty, the
  // file-read error shown, and the pane Locked; 允许修改 and 保存修改 then
  // say why they refuse, so what could not be read is never written over.
  // Returns false, changing nothing, when the user wanted the edit saved and
  // the save failed.
  bool ShowTextFile(const QString& path);

  QString TextFilePath() const { return path_; }
  // The user's own text (a case note): shown as it stands in every script.
  void SetShowsAsTyped(bool asTyped) { asTyped_ = asTyped; }
  // FrmTU recomputes the path of the shown text before saving.
  void SetTextFilePath(const QString& path) { path_ = path; }
  // Unload: the pane forgets its file and text.
  void Clear();

  // Before the shown text is left (another topic, closing the window): when
  // the pane is in Editing and the text was changed, asks whether to save
  // (Yes/No, No default). Yes saves. Returns false only when a wanted save
  // failed, so the caller stays.
  bool LeaveText();

  EditState State() const { return state_; }
  void SetState(EditState state);
  bool IsModified() const;

  QFont TextFont() const;
  QColor TextColour() const;
  QColor BackColour() const;

  // The seven buttons' actions.
  void ChooseFont();       // 字体设置
  void EnlargeFont();      // 放大字体
  void ShrinkFont();       // 缩小字体
  void ChooseTextColour(); // 文字颜色
  void ChooseBackColour(); // 文字底色
  void ToggleEditing();    // 允许修改 / 禁止修改
  // 保存修改: writes the text (CR LF line ends) to TextFilePath and returns to
  // Locked; shows 保存完毕！ when it worked. Does nothing when no file is shown.
  // When the file changed on disk since it was shown (another copy of the
  // program saved it), the user chooses: 保存我的修改 writes over it, 采用另一份
  // shows the file as it is now, 另存为… writes the edit to another file, and
  // 取消 writes nothing and keeps the edit. Nothing is lost unasked.
  // Returns true when the text was written.
  bool Save();

 signals:
  void textFileShown(const QString& path);

 private:
  void SetTextColour(const QColor& c);
  void SetBackColour(const QColor& c);
  void SetFont(const QFont& f);
  std::optional<QColor> AskColour(bool expanded);
  void ShowText(const QString& fileText);
  bool WriteEdit(const std::string& text);
  bool SaveElsewhere(const std::string& text);
  QString UnreadableMessage() const;

  Options options_;
  QWidget* host_;
  QPlainTextEdit* text1_;
  std::array<QPushButton*, 7> buttons_{};  // row order
  QString path_;
  QString original_;  // the file's text as read (LF line ends)
  QString onDisk_;    // the file's text as last read or written (LF line ends)
  QString shown_;     // as the box first showed it
  bool asTyped_ = false;
  // The shown file could not be read: never written over.
  std::optional<core::FileError> readError_;
  EditState state_ = EditState::Locked;
  QColor lastDialogColour_ = Qt::black;
};

}  // namespace ziwei::reference
