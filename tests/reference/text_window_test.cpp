// The text window FrmWZ, OpenTextWindow and the case notes.
#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <set>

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
  EXPECT_EQ(CaseNoteFilePath(QStringLiteral("张三")), ui::FromFsPath(Notes() / "张三.txt"));
  EXPECT_EQ(CaseNoteFilePath(QStringLiteral("a/b")), ui::FromFsPath(Notes() / "a%2Fb.txt"));
}

// A name that can be a file name keeps it (notes written before stay found);
// any other is written with %XX for the UTF-8 bytes of each character a file
// name cannot hold, and of each %, dot and blank.
TEST(NoteFileName, PlainNamesStayAndOthersAreEscaped) {
  const struct {
    QString name;
    QString file;
  } cases[] = {
      {QStringLiteral("张三"), QStringLiteral("张三.txt")},
      {QStringLiteral("J.Smith"), QStringLiteral("J.Smith.txt")},           // a dot inside is plain
      {QStringLiteral("李 四"), QStringLiteral("李 四.txt")},
      {QStringLiteral("100%"), QStringLiteral("100%.txt")},                 // % without two hex digits
      {QStringLiteral("a..b"), QStringLiteral("a..b.txt")},
      {QStringLiteral("a/b"), QStringLiteral("a%2Fb.txt")},
      {QStringLiteral("../set"), QStringLiteral("%2E%2E%2Fset.txt")},
      {QStringLiteral("..\\set"), QStringLiteral("%2E%2E%5Cset.txt")},
      {QStringLiteral("/etc/passwd"), QStringLiteral("%2Fetc%2Fpasswd.txt")},
      {QStringLiteral(".."), QStringLiteral("%2E%2E.txt")},
      {QStringLiteral("C:x"), QStringLiteral("C%3Ax.txt")},
      {QStringLiteral("何?"), QStringLiteral("何%3F.txt")},
      {QStringLiteral("<王>"), QStringLiteral("%3C王%3E.txt")},
      {QString("a\tb"), QStringLiteral("a%09b.txt")},
      {QString::fromUtf8("a\0b", 3), QStringLiteral("a%00b.txt")},
      {QStringLiteral("张三\n"), QStringLiteral("张三%0A.txt")},
      {QStringLiteral("J.Smith."), QStringLiteral("J%2ESmith%2E.txt")},  // a trailing dot vanishes on Windows
      {QStringLiteral("王 "), QStringLiteral("王%20.txt")},
      {QStringLiteral("a%2Fb"), QStringLiteral("a%252Fb.txt")},          // not taken for the escaped a/b
      {QStringLiteral("a/b c"), QStringLiteral("a%2Fb%20c.txt")},
      {QStringLiteral(""), QStringLiteral("%20.txt")},
      {QStringLiteral("   "), QStringLiteral("%20%20%20.txt")},
  };
  std::set<QString> files;
  for (const auto& c : cases) {
    const QString file = NoteFileNameFor(c.name);
    EXPECT_EQ(file, c.file) << c.name.toStdString();
    EXPECT_EQ(NoteFileNameFor(c.name), file) << "the same at every call";
    EXPECT_TRUE(files.insert(file).second) << "two names share " << file.toStdString();
    EXPECT_FALSE(file.contains(QLatin1Char('/')) || file.contains(QLatin1Char('\\'))) << file.toStdString();
  }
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
  OpenCaseNote(QStringLiteral("李四"));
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

// A name that is no file name still has its note: captioned with the name as
// it stands, kept in a file of its own inside 命例评注, found again next time.
TEST_F(TextWindowTest, ANoteForANameThatIsNoFileName) {
  const QString name = QStringLiteral("a/../b");
  Seen seen;
  ui::testing::WhenModalShown([&](QWidget* w) {
    seen.title = w->windowTitle();
    seen.label1 = w->findChild<QLabel*>(QStringLiteral("Label1"))->text();
    auto* text = w->findChild<QPlainTextEdit*>(QStringLiteral("Text1"));
    QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("Command7")), Qt::LeftButton);
    ui::testing::TypeText(text, QStringLiteral("斜线姓名"));
    QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("Command6")), Qt::LeftButton);
    w->close();
  });
  OpenCaseNote(name);
  EXPECT_EQ(seen.title, name);
  EXPECT_EQ(seen.label1, ui::FromFsPath(Notes() / "a%2F%2E%2E%2Fb.txt"));
  EXPECT_EQ(ReadBytes(Notes() / "a%2F%2E%2E%2Fb.txt"), Gb("斜线姓名\r\n"));
  EXPECT_EQ(CountEntries(Notes()), 1);
  EXPECT_EQ(CountEntries(dir_ / "data"), 2);  // 命例评注 and 诸星, nothing beside them
  EXPECT_EQ(CountEntries(dir_.path()), 1);

  ui::testing::WhenModalShown([&](QWidget* w) {
    seen.text = w->findChild<QPlainTextEdit*>(QStringLiteral("Text1"))->toPlainText();
    w->close();
  });
  OpenCaseNote(name);
  EXPECT_EQ(seen.text, QStringLiteral("斜线姓名\n"));
  EXPECT_EQ(boxes_.texts(), QStringList{QStringLiteral("保存完毕！")});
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
