// The text window FrmWZ, OpenTextWindow and the case notes.
#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "core/encoding.h"
#include "ui/program_folder.h"
#include "ui/ui_testing.h"
#include "reference/data_folder.h"
#include "reference/text_pane.h"
#include "reference/text_window.h"
#include "tests/core/temp_folder.h"
#include "tests/core/gb_text.h"

namespace ziwei::reference {
namespace {

using ui::MessageAnswer;
using ziwei::testing::CountEntries;
using ziwei::testing::ReadBytes;
using ziwei::testing::TempFolder;
using ziwei::testing::WriteBytes;

namespace fs = std::filesystem;

using ziwei::testing::Gb;

class TextWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ui::SetProgramFolder(ui::FromFsPath(dir_.path()));
    fs::create_directories(dir_ / "data" / "命例评注");
    fs::create_directories(dir_ / "data" / "诸星");
  }
  fs::path Notes() const { return dir_ / "data" / "命例评注"; }

  TempFolder dir_;
  ui::testing::MessageRecorder boxes_;
};

struct Seen {
  QString title;
  QString text;
  QString label1;
  bool readOnly = false;
  QSize size;
};

TEST_F(TextWindowTest, DataFolderPaths) {
  EXPECT_EQ(TopicFilePath(QStringLiteral("诸星"), QStringLiteral("紫微")),
            ui::FromFsPath(dir_ / "data" / "诸星" / "紫微.txt"));
  NotePath note = CaseNoteFilePath(QStringLiteral("张三"));
  ASSERT_TRUE(note.ok());
  EXPECT_EQ(note.path, ui::FromFsPath(Notes() / "张三.txt"));
}

TEST_F(TextWindowTest, OpensATopicWithItsTitleLockedAndSized) {
  WriteBytes(dir_ / "data" / "诸星" / "紫微.txt", Gb("紫微为帝座。\r\n"));
  Seen seen;
  ui::testing::WhenModalShown([&](QWidget* w) {
    seen.title = w->windowTitle();
    seen.text = w->findChild<QPlainTextEdit*>(QStringLiteral("Text1"))->toPlainText();
    seen.label1 = w->findChild<QLabel*>(QStringLiteral("Label1"))->text();
    seen.readOnly = w->findChild<QPlainTextEdit*>(QStringLiteral("Text1"))->isReadOnly();
    seen.size = w->size();
    if (const char* out = std::getenv("ZIWEI_GRAB_DIR")) w->grab().save(QDir(out).filePath("FrmWZ.png"));
    w->close();
  });
  OpenTextWindow(QStringLiteral("紫微"), TopicFilePath(QStringLiteral("诸星"), QStringLiteral("紫微")));
  EXPECT_EQ(seen.title, QStringLiteral("紫微"));
  EXPECT_EQ(seen.text, QStringLiteral("紫微为帝座。\n"));
  EXPECT_EQ(seen.label1, ui::FromFsPath(dir_ / "data" / "诸星" / "紫微.txt"));
  EXPECT_TRUE(seen.readOnly);
  EXPECT_EQ(seen.size, QSize(750, 634));
  EXPECT_EQ(boxes_.count(), 0);
}

// A case without a note: empty text, an empty note file left behind; typing
// and saving fills it.
TEST_F(TextWindowTest, CaseWithoutANoteGetsAnEmptyNoteThatCanBeFilled) {
  Seen seen;
  ui::testing::WhenModalShown([&](QWidget* w) {
    seen.title = w->windowTitle();
    auto* text = w->findChild<QPlainTextEdit*>(QStringLiteral("Text1"));
    seen.text = text->toPlainText();
    EXPECT_TRUE(fs::exists(Notes() / "李四.txt"));
    QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("Command7")), Qt::LeftButton);
    ui::testing::TypeText(text, QStringLiteral("命宫紫微"));
    QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("Command6")), Qt::LeftButton);
    w->close();
  });
  EXPECT_TRUE(OpenCaseNote(QStringLiteral("李四")));
  EXPECT_EQ(seen.title, QStringLiteral("李四"));
  EXPECT_EQ(seen.text, QString());
  EXPECT_EQ(ReadBytes(Notes() / "李四.txt"), Gb("命宫紫微\r\n"));
  EXPECT_EQ(boxes_.texts(), QStringList{QStringLiteral("保存完毕！")});
}

TEST_F(TextWindowTest, MissingNotesFolderShowsTheReadErrorAndAnEmptyText) {
  fs::remove_all(Notes());
  QString text = QStringLiteral("unset");
  ui::testing::WhenModalShown([&](QWidget* w) {
    text = w->findChild<QPlainTextEdit*>(QStringLiteral("Text1"))->toPlainText();
    w->close();
  });
  OpenCaseNote(QStringLiteral("王五"));
  EXPECT_EQ(text, QString());
  ASSERT_EQ(boxes_.count(), 1);
  EXPECT_EQ(boxes_.last().icon, ui::MessageIcon::Error);
  EXPECT_TRUE(boxes_.last().text.contains(QStringLiteral("找不到文件或文件夹")));
  EXPECT_FALSE(fs::exists(Notes()));
}

TEST_F(TextWindowTest, NoteNamesThatAreNoPlainFileNameAreRefused) {
  const QString names[] = {
      QStringLiteral("../set"), QStringLiteral("..\\set"), QStringLiteral("a/b"), QStringLiteral("/etc/passwd"),
      QStringLiteral(".."),     QStringLiteral("C:x"),      QString("a\tb"),        QString::fromUtf8("a\0b", 3),
      QStringLiteral("张三\n"),  QStringLiteral(""),         QStringLiteral("   "),
  };
  bool windowOpened = false;
  for (const QString& name : names) {
    boxes_.clear();
    ui::testing::WhenModalShown([&](QWidget* w) {
      windowOpened = true;
      w->close();
    }, 50);
    EXPECT_FALSE(OpenCaseNote(name)) << name.toStdString();
    ASSERT_EQ(boxes_.count(), 1) << name.toStdString();
    EXPECT_EQ(boxes_.last().icon, ui::MessageIcon::Error);
    EXPECT_TRUE(boxes_.last().text.contains(QStringLiteral("不能作为评注文件名"))) << boxes_.last().text.toStdString();
    QTest::qWait(60);
  }
  EXPECT_FALSE(windowOpened);
  EXPECT_EQ(CountEntries(Notes()), 0);
  EXPECT_EQ(CountEntries(dir_ / "data"), 2);
  EXPECT_EQ(CountEntries(dir_.path()), 1);
}

TEST_F(TextWindowTest, ClosingWithAnUnsavedEditAsksFirst) {
  WriteBytes(Notes() / "赵六.txt", Gb("旧\r\n"));
  boxes_.AnswerNext(MessageAnswer::Yes);
  ui::testing::WhenModalShown([&](QWidget* w) {
    QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("Command7")), Qt::LeftButton);
    auto* text = w->findChild<QPlainTextEdit*>(QStringLiteral("Text1"));
    text->moveCursor(QTextCursor::End);
    ui::testing::TypeText(text, QStringLiteral("新"));
    w->close();
  });
  OpenCaseNote(QStringLiteral("赵六"));
  ASSERT_GE(boxes_.count(), 1);
  EXPECT_EQ(boxes_.messages()[0].buttons, ui::MessageButtons::YesNo);
  EXPECT_EQ(ReadBytes(Notes() / "赵六.txt"), Gb("旧\r\n新\r\n"));

  // No discards, and the window closes.
  boxes_.clear();
  ui::testing::WhenModalShown([&](QWidget* w) {
    QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("Command7")), Qt::LeftButton);
    ui::testing::TypeText(w->findChild<QPlainTextEdit*>(QStringLiteral("Text1")), QStringLiteral("丢"));
    QTest::keyClick(w, Qt::Key_Escape);
  });
  OpenCaseNote(QStringLiteral("赵六"));
  EXPECT_EQ(boxes_.count(), 1);
  EXPECT_EQ(ReadBytes(Notes() / "赵六.txt"), Gb("旧\r\n新\r\n"));
}

TEST_F(TextWindowTest, ClosingClearsTheTextFilePath) {
  FrmWZ w;
  w.ShowTextFile(TopicFilePath(QStringLiteral("诸星"), QStringLiteral("天机")));
  EXPECT_FALSE(w.TextFilePath().isEmpty());
  w.show();
  w.close();
  EXPECT_TRUE(w.TextFilePath().isEmpty());
  EXPECT_TRUE(w.Pane()->TextFilePath().isEmpty());
}

}  // namespace
}  // namespace ziwei::reference
