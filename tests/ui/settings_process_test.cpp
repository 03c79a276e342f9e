// Two copies of the program as separate processes writing one set.ini: a
// window size remembered by one and the settings saved by the other both
// stay, every time.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <memory>

#include "core/ini_file.h"
#include "tests/core/temp_folder.h"

namespace ziwei::ui {
namespace {

std::unique_ptr<QProcess> StartWriter(const std::filesystem::path& folder, const char* mode, const char* prefix, int count) {
  auto p = std::make_unique<QProcess>();
  p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  p->setProcessEnvironment(env);
  p->start(QStringLiteral(ZIWEI_SETTINGS_WRITER), {QString::fromStdString(folder.string()), QString::fromLatin1(mode),
                                                   QString::fromUtf8(prefix), QString::number(count)});
  EXPECT_TRUE(p->waitForStarted(10000));
  return p;
}

TEST(SettingsProcesses, TwoCopiesWritingSetIniAtOnceLoseNoKey) {
  ziwei::testing::TempFolder dir;
  constexpr int kSizes = 120, kSaves = 40;
  auto sizes = StartWriter(dir.path(), "sizes", "甲", kSizes);
  auto form = StartWriter(dir.path(), "form", "-", kSaves);
  ASSERT_TRUE(sizes->waitForFinished(180000));
  ASSERT_TRUE(form->waitForFinished(180000));
  EXPECT_EQ(sizes->exitCode(), 0);
  EXPECT_EQ(form->exitCode(), 0);
  const std::filesystem::path ini = dir / "set.ini";
  int lost = 0;
  for (int i = 0; i < kSizes; ++i)
    if (core::ReadIniValue("窗口大小", "甲" + std::to_string(i), ini) != std::to_string(100 + i) + ",200") ++lost;
  EXPECT_EQ(lost, 0) << "window sizes lost";
  EXPECT_EQ(core::ReadIniValue("设定", "飞化箭头", ini), "显示") << "the chart menu's choice, never touched by the form";
  EXPECT_EQ(core::ReadIniValue("设定", "天马设定", ini), (kSaves - 1) % 2 ? "按生年起" : "按生月起");
  EXPECT_EQ(ziwei::testing::CountEntries(dir.path()), 1) << "no lock or temporary file left";
}

}  // namespace
}  // namespace ziwei::ui

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
