// Toolkit services: message boxes, dialogs, fonts, twips, the modal frame,
// the program folder and the list helpers.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QDir>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTest>

#include "core/file_error.h"
#include "ui/click_label.h"
#include "ui/dialogs.h"
#include "ui/fonts.h"
#include "ui/list_items.h"
#include "ui/message_box.h"
#include "ui/modal_window.h"
#include "ui/program_folder.h"
#include "ui/twips.h"
#include "ui/ui_testing.h"
#include "ui/window_size.h"
#include "tests/core/temp_folder.h"

namespace ziwei::ui {
namespace {

using testing::MessageRecorder;

// Every message call is recorded instead of shown, including both AskYesNo calls, so the count is
// six. Captions fall back to AppTitle() unless one is passed, as ShowInformation does here.
// Question boxes carry Yes/No buttons and ShowMessage carries no icon.
TEST(MessageBoxes, CaptionIconAndButtonsReachTheHandler) {
  MessageRecorder boxes;
  ShowError(QStringLiteral("出错了"));
  ShowInformation(QStringLiteral("保存完毕！"), nullptr, QStringLiteral("命例"));
  ShowWarning(QStringLiteral("注意"));
  EXPECT_FALSE(AskYesNo(QStringLiteral("删除吗？"))) << "unanswered Yes/No takes the default No";
  // AnswerNext queues a reply for the next box only. The second AskYesNo therefore gets Yes, while
  // the first, with nothing queued, got the default.
  boxes.AnswerNext(MessageAnswer::Yes);
  EXPECT_TRUE(AskYesNo(QStringLiteral("保存吗？")));
  EXPECT_EQ(ShowMessage(QStringLiteral("无图标")), MessageAnswer::Ok);

  ASSERT_EQ(boxes.count(), 6);
  const auto& m = boxes.messages();
  const struct {
    QString caption;
    MessageIcon icon;
    MessageButtons buttons;
  } expected[] = {
      {AppTitle(), MessageIcon::Error, MessageButtons::Ok},
      {QStringLiteral("命例"), MessageIcon::Information, MessageButtons::Ok},
      {AppTitle(), MessageIcon::Warning, MessageButtons::Ok},
      {AppTitle(), MessageIcon::Question, MessageButtons::YesNo},
      {AppTitle(), MessageIcon::Question, MessageButtons::YesNo},
      {AppTitle(), MessageIcon::None, MessageButtons::Ok},
  };
  // The checks run in the same order as the calls above, so index i pairs each recorded box with
  // the call that made it.
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(m[i].caption, expected[i].caption) << i;
    EXPECT_EQ(m[i].icon, expected[i].icon) << i;
    EXPECT_EQ(m[i].buttons, expected[i].buttons) << i;
  }
  EXPECT_EQ(AppTitle(), QStringLiteral("玄枢之紫微斗数长明版"));
}

// Recorders stack: while the inner one lives it takes every message. Once it is destroyed, the
// outer one is restored, and a count of exactly 1 proves the inner message never reached it.
TEST(MessageBoxes, HandlersNestAndRestore) {
  MessageRecorder outer;
  {
    MessageRecorder inner;
    ShowError(QStringLiteral("内"));
    EXPECT_EQ(inner.count(), 1);
  }
  ShowError(QStringLiteral("外"));
  ASSERT_EQ(outer.count(), 1);
  EXPECT_EQ(outer.last().text, QStringLiteral("外"));
}

// The file error carries the operation, the errno and the path. ShowFileError must turn ENOENT
// into the system's Chinese description and still name the file, shown as an error under the
// program's title.
TEST(MessageBoxes, FileErrorShowsTheSystemsDescription) {
  MessageRecorder boxes;
  ShowFileError(core::MakeFileError(core::FileOperation::Read, ENOENT, ToFsPath(QStringLiteral("/无/紫微.txt"))));
  ASSERT_EQ(boxes.count(), 1);
  EXPECT_EQ(boxes.last().icon, MessageIcon::Error);
  EXPECT_EQ(boxes.last().caption, AppTitle());
  EXPECT_TRUE(boxes.last().text.contains(QStringLiteral("找不到文件或文件夹"))) << boxes.last().text.toStdString();
  EXPECT_TRUE(boxes.last().text.contains(QStringLiteral("紫微.txt")));
}

// The real box, driven as a user would: Enter on a Yes/No box answers No.
TEST(MessageBoxes, RealYesNoBoxDefaultsToNo) {
  // WhenModalShown runs its callback once the next modal box appears. The callback records the
  // box's look and then answers it by key, so AskYesNo returns just as it would for a user.
  QString title, defaultText;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  testing::WhenModalShown([&](QWidget* w) {
    auto* box = qobject_cast<QMessageBox*>(w);
    ASSERT_NE(box, nullptr);
    title = box->windowTitle();
    icon = box->icon();
    defaultText = box->defaultButton() ? box->defaultButton()->text() : QString();
    QTest::keyClick(box, Qt::Key_Return);
  });
  EXPECT_FALSE(AskYesNo(QStringLiteral("要保存修改吗？")));
  EXPECT_EQ(title, AppTitle());
  EXPECT_EQ(icon, QMessageBox::Question);
  // startsWith leaves room for any text after the button's label.
  EXPECT_TRUE(defaultText.startsWith(QStringLiteral("否")));

  testing::WhenModalShown([&](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
  EXPECT_FALSE(AskYesNo(QStringLiteral("删除吗？"))) << "Esc answers No";

  // The Yes button is found by its label rather than by role, the same way a user would pick it.
  testing::WhenModalShown([&](QWidget* w) {
    auto* box = qobject_cast<QMessageBox*>(w);
    ASSERT_NE(box, nullptr);
    for (QAbstractButton* b : box->buttons()) {
      if (b->text().startsWith(QStringLiteral("是"))) b->click();
    }
  });
  EXPECT_TRUE(AskYesNo(QStringLiteral("删除吗？")));
}

// CompleteSaveFileName trims trailing spaces and a bare trailing dot, then appends the chosen
// filter's extension. It skips the append only when the name already ends in a picture extension,
// in any case. For example, "/tmp/张三   " with the BMP filter trims to "/tmp/张三" and becomes
// "/tmp/张三.bmp". A non-picture ending such as ".txt" still gets ".gif" added.
TEST(Dialogs, SaveFileNameIsCompletedFromTheChosenFilter) {
  const QString gif = QStringLiteral("GIF 图像 (*.gif)");
  const QString bmp = QStringLiteral("BMP 图像 (*.bmp)");
  struct Case {
    QString typed, filter, path;
  } cases[] = {
      {QStringLiteral("/tmp/张三"), gif, QStringLiteral("/tmp/张三.gif")},
      {QStringLiteral("/tmp/张三   "), bmp, QStringLiteral("/tmp/张三.bmp")},
      {QStringLiteral("/tmp/张三.png"), gif, QStringLiteral("/tmp/张三.png")},  // typed extension kept
      {QStringLiteral("/tmp/张三."), gif, QStringLiteral("/tmp/张三.gif")},
      {QStringLiteral("/tmp/a.b/张三"), gif, QStringLiteral("/tmp/a.b/张三.gif")},
      // Only a picture's extension counts: other dots belong to the name.
      {QStringLiteral("/tmp/J.Smith"), gif, QStringLiteral("/tmp/J.Smith.gif")},
      {QStringLiteral("/tmp/J.Smith"), bmp, QStringLiteral("/tmp/J.Smith.bmp")},
      {QStringLiteral("/tmp/Dr. Wang"), gif, QStringLiteral("/tmp/Dr. Wang.gif")},
      {QStringLiteral("/tmp/v1.2"), gif, QStringLiteral("/tmp/v1.2.gif")},
      {QStringLiteral("/tmp/J.Smith.bmp"), gif, QStringLiteral("/tmp/J.Smith.bmp")},
      {QStringLiteral("/tmp/J.Smith.GIF"), gif, QStringLiteral("/tmp/J.Smith.GIF")},
      {QStringLiteral("/tmp/张三.jpeg"), bmp, QStringLiteral("/tmp/张三.jpeg")},
      {QStringLiteral("/tmp/张三.txt"), gif, QStringLiteral("/tmp/张三.txt.gif")},
  };
  for (const auto& c : cases) EXPECT_EQ(CompleteSaveFileName(c.typed, c.filter), c.path) << c.typed.toStdString();
}

// Each proposed name is cleaned before the dialog handler sees it. Separators, wildcard and quote
// characters, and control characters become '_', trailing spaces go, and leading and trailing dots
// are stripped. For example, "../set" becomes ".._set" and then "_set", and ".." leaves nothing.
TEST(Dialogs, AProposedNameIsAFileNameBeforeTheDialogOpens) {
  struct Case {
    QString proposed, offered;
  } cases[] = {
      {QStringLiteral("张三"), QStringLiteral("张三")},
      {QStringLiteral("J.Smith"), QStringLiteral("J.Smith")},
      {QStringLiteral("甲子年正月初一日子时    "), QStringLiteral("甲子年正月初一日子时")},
      {QStringLiteral("a/b"), QStringLiteral("a_b")},
      {QStringLiteral("../set"), QStringLiteral("_set")},
      {QStringLiteral("C:\\x"), QStringLiteral("C__x")},
      {QStringLiteral("何?*"), QStringLiteral("何__")},
      {QStringLiteral("<王>|\"李\""), QStringLiteral("_王___李_")},
      {QString("a\tb\n"), QStringLiteral("a_b_")},
      {QStringLiteral(".hidden"), QStringLiteral("hidden")},
      {QStringLiteral("名字."), QStringLiteral("名字")},
      {QStringLiteral(".."), QString()},
  };
  for (const auto& c : cases) {
    SaveFileRequest seen;
    // Designated initialisers must follow the members' declared order, so the empty font and
    // colour handlers are spelled out too.
    ScopedDialogHandlers handlers({.font = {}, .colour = {}, .saveFile = [&](const SaveFileRequest& r) {
                                     seen = r;
                                     return std::optional<SaveFileChoice>();
                                   }});
    SaveFileRequest r;
    r.filters = {QStringLiteral("GIF 图像 (*.gif)")};
    r.fileName = c.proposed;
    // The handler returns an empty optional, which ChooseSaveFile reports as a cancel.
    EXPECT_FALSE(ChooseSaveFile(r));
    EXPECT_EQ(seen.fileName, c.offered) << c.proposed.toStdString();
    // CleanProposedFileName must agree with what the dialog was offered, so callers can clean a
    // name up front.
    EXPECT_EQ(CleanProposedFileName(c.proposed), c.offered);
  }
}

// A dialog handler replaces its dialog for as long as the scoped handlers live. A missing handler
// means a cancel rather than a real dialog.
TEST(Dialogs, HandlersTakeThePlaceOfTheDialogs) {
  SaveFileRequest seen;
  ScopedDialogHandlers handlers({
      .font = {},
      .colour = [](const ColourRequest& r) -> std::optional<QColor> {
        // Only a black starting colour gets an answer, so the white request below tests the cancel
        // path.
        if (r.initial == Qt::black) return QColor(1, 2, 3);
        return std::nullopt;
      },
      .saveFile = [&](const SaveFileRequest& r) -> std::optional<SaveFileChoice> {
        seen = r;
        // The handler returns a path with no extension and filter index 1. ChooseSaveFile
        // completes the path from the second filter, giving "/tmp/命盘.bmp".
        return SaveFileChoice{QStringLiteral("/tmp/命盘"), 1};
      },
  });
  EXPECT_EQ(ChooseColour({Qt::black, true}), QColor(1, 2, 3));
  EXPECT_FALSE(ChooseColour({Qt::white, true})) << "cancel is its own outcome";
  EXPECT_FALSE(ChooseFont({QFont(), Qt::black})) << "no font handler: cancel, never a real dialog";

  SaveFileRequest r;
  r.title = QStringLiteral("保存命盘");
  r.filters = {QStringLiteral("GIF 图像 (*.gif)"), QStringLiteral("BMP 图像 (*.bmp)")};
  r.fileName = QStringLiteral("张三  ");
  auto choice = ChooseSaveFile(r);
  ASSERT_TRUE(choice);
  EXPECT_EQ(seen.fileName, QStringLiteral("张三")) << "proposed name trimmed";
  EXPECT_EQ(choice->path, QStringLiteral("/tmp/命盘.bmp"));
  EXPECT_EQ(choice->filterIndex, 1);
}

// After InstallFontSubstitutions, a font asked for by its design family must resolve, as QFontInfo
// reports it, to the intended installed family.
TEST(Fonts, DesignNamesRenderWithTheIntendedStandIns) {
  InstallFontSubstitutions();
  const QStringList families = QFontDatabase::families();
  struct Case {
    QString design;
    QString preferred;
  } cases[] = {
      {SongTi(), QStringLiteral("Noto Serif CJK SC")},
      {HeiTi(), QStringLiteral("Noto Sans CJK SC")},
      {XinWei(), QStringLiteral("AR PL UKai CN")},
      {FangSong(), QStringLiteral("AR PL UKai CN")},
  };
  for (const auto& c : cases) {
    // A missing font fails only its own case and the loop moves on, so one absent family does not
    // hide the other results.
    if (!families.contains(c.preferred)) {
      ADD_FAILURE() << c.preferred.toStdString() << " is not installed";
      continue;
    }
    QFont f = DesignFont(c.design, 12);
    EXPECT_EQ(QFontInfo(f).family(), c.preferred) << c.design.toStdString();
  }
  EXPECT_EQ(FontSubstitutes(QStringLiteral("SimSun")).value(0), QStringLiteral("Noto Serif CJK SC"));
  // A family with no substitution yields an empty list, not a fallback.
  EXPECT_TRUE(FontSubstitutes(QStringLiteral("Comic Sans")).isEmpty());
  // DesignFont keeps a fractional point size exactly.
  EXPECT_EQ(DesignFont(SongTi(), 15.75).pointSizeF(), 15.75);
}

// Pixels are twips divided by 15, rounded to nearest. For example, 7 is 0.47 and rounds to 0, 8 is
// 0.53 and rounds to 1, and 1987 is 132.47 and rounds to 132. Negative values round symmetrically,
// so -240 gives -16.
TEST(Twips, FifteenTwipsPerPixel) {
  struct Case {
    int twips, pixels;
  } cases[] = {{0, 0}, {7, 0}, {8, 1}, {15, 1}, {240, 16}, {1215, 81}, {1987, 132}, {10815, 721}, {-240, -16}};
  for (const auto& c : cases) EXPECT_EQ(TwipsToPixels(c.twips), c.pixels) << c.twips;
  // Each of the four values converts on its own: 240, 840, 10815 and 8535 twips become 16, 56, 721
  // and 569 pixels.
  EXPECT_EQ(TwipsRect(240, 840, 10815, 8535), QRect(16, 56, 721, 569));
}

class Probe : public ModalWindow {
 public:
  // 7290 by 4020 twips is 486 by 268 pixels at 15 twips per pixel, the size the test below
  // expects.
  explicit Probe(QWidget* parent) : ModalWindow(parent, 7290, 4020) {}
};

TEST(ModalWindow, FixedSizeCentredAndDestroyedOnClose) {
  QPointer<QWidget> opened;
  QSize size, minimum, maximum;
  QPoint centre;
  bool maximiseBox = true;
  // The callback records the window's geometry and flags while it is open, then closes it, which
  // lets OpenModal return.
  testing::WhenModalShown([&](QWidget* w) {
    opened = w;
    size = w->size();
    minimum = w->minimumSize();
    maximum = w->maximumSize();
    centre = w->frameGeometry().center();
    maximiseBox = w->windowFlags().testFlag(Qt::WindowMaximizeButtonHint);
    w->close();
  });
  OpenModal<Probe>(nullptr);
  EXPECT_EQ(size, QSize(486, 268));
  // Equal minimum, maximum and actual sizes mean the user cannot resize the window.
  EXPECT_EQ(minimum, size);
  EXPECT_EQ(maximum, size);
  EXPECT_FALSE(maximiseBox);
  QPoint screenCentre = QGuiApplication::primaryScreen()->availableGeometry().center();
  // A few pixels of slack absorb rounding when the frame is centred on the screen's available
  // area.
  EXPECT_LE((centre - screenCentre).manhattanLength(), 4);
  // Pending events are processed first, so the check holds whether the window is destroyed at once
  // or by a queued deletion.
  QApplication::processEvents();
  EXPECT_TRUE(opened.isNull()) << "the window is destroyed when it closes";
}

TEST(ProgramFolder, CommandLineAndEnvironment) {
  ziwei::testing::TempFolder dir;
  const QString home = FromFsPath(dir / "家");
  // A --home argument names the program folder. The settings, library and data paths all derive
  // from it, and the folder is created.
  ProgramFolderStatus s = InitProgramFolder({QStringLiteral("ziwei"), QStringLiteral("--home"), home});
  EXPECT_TRUE(s.error.isEmpty()) << s.error.toStdString();
  EXPECT_EQ(s.source, core::HomeSource::CommandLine);
  EXPECT_EQ(SettingsPath(), home + QStringLiteral("/set.ini"));
  EXPECT_EQ(LibraryPath(), home + QStringLiteral("/data.ini"));
  EXPECT_EQ(DataFolder(), home + QStringLiteral("/data"));
  EXPECT_TRUE(QDir(home).exists());
  // A new program folder gets the shipped texts.
  const bool shipped = QDir(QStringLiteral(ZIWEI_SOURCE_DIR "/data")).exists();
  EXPECT_EQ(s.seeded, shipped);
  EXPECT_EQ(QDir(DataFolder()).exists(), shipped);
  EXPECT_EQ(QDir(DataFolder() + QStringLiteral("/命例评注")).exists(), shipped) << "ready for notes";

  const QString envHome = FromFsPath(dir / "env");
  qputenv("ZIWEI_HOME", envHome.toUtf8());
  s = InitProgramFolder({QStringLiteral("ziwei")});
  // The variable is removed right after the call so it cannot steer later tests.
  qunsetenv("ZIWEI_HOME");
  EXPECT_EQ(s.source, core::HomeSource::Environment);
  EXPECT_EQ(SettingsPath(), envHome + QStringLiteral("/set.ini"));
}

// This case runs only when there is no data folder beside the test program, as the assertion
// ensures.
TEST(ProgramFolder, PerUserFolderFollowsXdgDataHome) {
  // Neither --home nor ZIWEI_HOME, and the test program's folder holds no
  // data/: the per-user folder, inside $XDG_DATA_HOME.
  ASSERT_FALSE(QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/data")).exists());
  ziwei::testing::TempFolder dir;
  const QString xdg = FromFsPath(dir / "xdg 数据");
  // Both variables are saved before being changed, and restored right after the call, so the
  // surrounding environment is left as found.
  const QByteArray savedXdg = qgetenv("XDG_DATA_HOME");
  const QByteArray savedHome = qgetenv("ZIWEI_HOME");
  qputenv("XDG_DATA_HOME", xdg.toUtf8());
  qunsetenv("ZIWEI_HOME");
  const ProgramFolderStatus s = InitProgramFolder({QStringLiteral("ziwei")});
  if (savedXdg.isNull()) {
    qunsetenv("XDG_DATA_HOME");
  } else {
    qputenv("XDG_DATA_HOME", savedXdg);
  }
  if (!savedHome.isNull()) qputenv("ZIWEI_HOME", savedHome);
  EXPECT_TRUE(s.error.isEmpty()) << s.error.toStdString();
  EXPECT_EQ(s.source, core::HomeSource::PerUser);
  EXPECT_EQ(ProgramFolder(), xdg + QStringLiteral("/ziwei"));
  EXPECT_EQ(SettingsPath(), xdg + QStringLiteral("/ziwei/set.ini"));
  EXPECT_EQ(QDir(DataFolder()).exists(), QDir(QStringLiteral(ZIWEI_SOURCE_DIR "/data")).exists());
  // Resetting the program folder clears the global state this test set up.
  SetProgramFolder(QString());
}

TEST(ClickLabel, TheKeyboardReachesAndPressesIt) {
  QWidget window;
  auto* before = new QPushButton(QStringLiteral("前"), &window);
  auto* label = new ClickLabel(QStringLiteral("今"), &window);
  label->move(0, 40);
  window.show();
  QApplication::setActiveWindow(&window);
  int clicks = 0;
  QObject::connect(label, &ClickLabel::clicked, [&] { ++clicks; });

  // Tab stops on it; a mouse click does not take the focus from where it is.
  EXPECT_EQ(label->focusPolicy(), Qt::TabFocus);
  before->setFocus();
  QTest::mouseClick(label, Qt::LeftButton);
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(before->hasFocus());
  QTest::keyClick(before, Qt::Key_Tab);
  EXPECT_TRUE(label->hasFocus());

  // Space, Enter (both keys) and Select press it; other keys, a held key
  // repeating and Space with Ctrl do not.
  const struct {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    bool autoRepeat;
    int clicks;
  } keys[] = {{Qt::Key_Space, {}, false, 1},
              {Qt::Key_Return, {}, false, 1},
              {Qt::Key_Enter, Qt::KeypadModifier, false, 1},
              {Qt::Key_Select, {}, false, 1},
              {Qt::Key_A, {}, false, 0},
              {Qt::Key_Space, Qt::ControlModifier, false, 0},
              {Qt::Key_Space, {}, true, 0}};
  for (const auto& k : keys) {
    clicks = 0;
    // Events are sent straight to the label, so focus plays no part and the auto-repeat flag can
    // be set directly.
    QKeyEvent press(QEvent::KeyPress, k.key, k.modifiers, QString(), k.autoRepeat);
    QApplication::sendEvent(label, &press);
    EXPECT_EQ(clicks, k.clicks) << k.key << " " << k.modifiers.toInt() << " " << k.autoRepeat;
  }
}

// A ClickLabel reports itself to accessibility as a button. Its name comes from an explicit
// accessible name, then its text, then, for a picture, its tooltip. The tooltip is also its
// description, which stays empty without one.
TEST(ClickLabel, ScreenReadersSeeANamedButton) {
  QWidget window;
  auto* text = new ClickLabel(QStringLiteral("简"), &window);
  text->setToolTip(QStringLiteral("全盘简盘切换"));
  auto* picture = new ClickLabel(&window);
  picture->setPixmap(QPixmap(32, 32));
  picture->setToolTip(QStringLiteral("保存当前星盘为GIF或BMP"));
  auto* named = new ClickLabel(QStringLiteral("10"), &window);
  named->setAccessibleName(QStringLiteral("10日 初一"));
  window.show();

  const struct {
    ClickLabel* label;
    const char* name;
    const char* description;
  } cases[] = {{text, "简", "全盘简盘切换"},
               {picture, "保存当前星盘为GIF或BMP", "保存当前星盘为GIF或BMP"},
               {named, "10日 初一", ""}};
  for (const auto& c : cases) {
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(c.label);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->role(), QAccessible::Button);
    EXPECT_EQ(a->text(QAccessible::Name), QString::fromUtf8(c.name));
    EXPECT_EQ(a->text(QAccessible::Description), QString::fromUtf8(c.description));
  }
  // The press action clicks it.
  int clicks = 0;
  QObject::connect(text, &ClickLabel::clicked, [&] { ++clicks; });
  QAccessibleInterface* a = QAccessible::queryAccessibleInterface(text);
  ASSERT_NE(a->actionInterface(), nullptr);
  // The accessibility press action must emit clicked just as a key or mouse press does.
  a->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_EQ(clicks, 1);
}

// ParseWindowSize accepts exactly two comma-separated integers with optional spaces, each from 1
// to 20000. Anything else, including an empty string, gives no size.
TEST(WindowSize, ParsesAndFormatsTheSetIniValue) {
  const struct {
    const char* text;
    std::optional<QSize> size;
  } cases[] = {{"1010,856", QSize(1010, 856)}, {" 808 , 685 ", QSize(808, 685)}, {"1,1", QSize(1, 1)},
               {"20000,20000", QSize(20000, 20000)}, {"20001,600", std::nullopt}, {"0,600", std::nullopt},
               {"-5,600", std::nullopt}, {"800", std::nullopt}, {"800,", std::nullopt}, {"800x600", std::nullopt},
               {"800,600,1", std::nullopt}, {"大,小", std::nullopt}, {"", std::nullopt}};
  for (const auto& c : cases) EXPECT_EQ(ParseWindowSize(c.text), c.size) << c.text;
  EXPECT_EQ(FormatWindowSize(QSize(1010, 856)), "1010,856");
}

// FitFixedWindowToScreen moves a too-large fixed window's children into a scroll area named
// "ScreenFitArea". The content keeps its size and positions, and the window shrinks to the client
// room ClientRoom reports.
TEST(WindowSize, AWindowLargerThanTheScreenScrollsItsContent) {
  // Twice the screen's room: the content goes into a scroll area as designed,
  // the window takes the room.
  QWidget window;
  const QSize room = ClientRoom(&window);
  window.setFixedSize(room * 2);
  auto* corner = new QPushButton(QStringLiteral("角"), &window);
  corner->move(room.width() * 2 - 60, room.height() * 2 - 30);
  auto* hidden = new QLabel(QStringLiteral("藏"), &window);
  hidden->hide();
  FitFixedWindowToScreen(&window);
  EXPECT_EQ(window.size(), room);
  auto* area = window.findChild<QScrollArea*>(QStringLiteral("ScreenFitArea"));
  ASSERT_NE(area, nullptr);
  EXPECT_EQ(area->widget()->size(), room * 2);
  EXPECT_EQ(corner->parentWidget(), area->widget());
  EXPECT_EQ(corner->pos(), QPoint(room.width() * 2 - 60, room.height() * 2 - 30));
  // Reparenting must keep each child's own visibility: the hidden label stays hidden, and the
  // button shows once the window does.
  EXPECT_TRUE(hidden->isHidden()) << "a hidden control stays hidden";
  window.show();
  EXPECT_TRUE(corner->isVisible());

  // A window that fits is left as it is.
  QWidget small;
  small.setFixedSize(400, 300);
  auto* child = new QPushButton(&small);
  FitFixedWindowToScreen(&small);
  EXPECT_EQ(small.size(), QSize(400, 300));
  EXPECT_EQ(child->parentWidget(), &small);
}

// The first copy of each text is kept in its original order. For example, a b a a c becomes a b c,
// and the current item, "c" at index 4, is followed to index 2.
TEST(ListItems, RemoveDuplicateItemsFromComboAndList) {
  QComboBox combo;
  combo.addItems({"a", "b", "a", "a", "c"});
  combo.setCurrentIndex(4);
  RemoveDuplicateItems(&combo);
  ASSERT_EQ(combo.count(), 3);
  EXPECT_EQ(combo.itemText(0), "a");
  EXPECT_EQ(combo.itemText(1), "b");
  EXPECT_EQ(combo.itemText(2), "c");
  EXPECT_EQ(combo.currentText(), "c");

  QListWidget list;
  list.addItems({"甲子", "乙丑", "甲子", "丙寅", "乙丑"});
  RemoveDuplicateItems(&list);
  ASSERT_EQ(list.count(), 3);
  EXPECT_EQ(list.item(0)->text(), "甲子");
  EXPECT_EQ(list.item(1)->text(), "乙丑");
  EXPECT_EQ(list.item(2)->text(), "丙寅");
}

}  // namespace
}  // namespace ziwei::ui

namespace ziwei::ui {
namespace {

// The real font dialog: OK without a change gives back the design's name and
// its fractional size, and the colour of the effects row.
TEST(Dialogs, FontDialogKeepsAnUnchangedDesignFont) {
  // The real font dialog is answered by clicking the button labelled "确定".
  testing::WhenModalShown([](QWidget* w) {
    for (QPushButton* b : w->findChildren<QPushButton*>()) {
      if (b->text() == QStringLiteral("确定")) b->click();
    }
  });
  auto chosen = ChooseFont({DesignFont(SongTi(), 15.75), QColor(0, 0, 255)});
  ASSERT_TRUE(chosen);
  // The chosen family is the design name, not the substitute it renders with.
  EXPECT_EQ(chosen->font.family(), SongTi());
  EXPECT_EQ(chosen->font.pointSizeF(), 15.75);
  EXPECT_EQ(chosen->colour, QColor(0, 0, 255));

  testing::WhenModalShown([](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
  EXPECT_FALSE(ChooseFont({DesignFont(SongTi(), 15.75), Qt::black})) << "cancel";
}

}  // namespace
}  // namespace ziwei::ui
