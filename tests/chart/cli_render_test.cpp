// ziwei-cli render: the natal chart written headless in the format of the
// output file's extension.
#include <gtest/gtest.h>

#include <QImageReader>

#include "ui/program_folder.h"
#include "tests/cli/cli_runner.h"
#include "tests/core/temp_folder.h"

namespace ziwei::testing {
namespace {

const std::vector<std::string> kChart = {"render", "--year", "甲子", "--month", "1",  "--day",
                                         "1",      "--hour", "子",   "--sex",   "男"};

std::vector<std::string> With(std::vector<std::string> args, const std::vector<std::string>& more) {
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

TEST(CliRender, RasterFilesHaveTheCanvasSize) {
  TempFolder out;
  for (const char* name : {"a.png", "a.gif", "a.bmp"}) {
    const std::string path = (out.path() / name).string();
    const CliRun r = RunCli(With(kChart, {"--name", "张三", "--pillars", "甲子年丙寅月甲子日甲子时", "--out", path}));
    ASSERT_EQ(r.status, 0) << name << r.err;
    QImageReader reader(QString::fromStdString(path));
    EXPECT_EQ(reader.size(), QSize(790, 628)) << name;
  }
}

TEST(CliRender, VectorFiles) {
  TempFolder out;
  const std::string svg = (out.path() / "a.svg").string(), pdf = (out.path() / "a.pdf").string();
  ASSERT_EQ(RunCli(With(kChart, {"--out", svg, "--palace", "父母", "--simple"})).status, 0);
  ASSERT_EQ(RunCli(With(kChart, {"--out", pdf})).status, 0);
  EXPECT_NE(ReadBytes(svg).find("<svg"), std::string::npos);
  EXPECT_EQ(ReadBytes(pdf).substr(0, 5), "%PDF-");
}

// The number of one-character texts "运" / "流" an SVG draws (a moving star
// or ring label writes one character per line).
int CountText(const std::string& svg, const std::string& text) {
  int n = 0;
  for (std::size_t at = 0; (at = svg.find(">" + text + "</text>", at)) != std::string::npos; ++at) ++n;
  return n;
}

TEST(CliRender, TheOverlaysAreInThePicture) {
  TempFolder out;
  const std::string natal = (out.path() / "n.svg").string(), decade = (out.path() / "d.svg").string(),
                    year = (out.path() / "y.svg").string(), month = (out.path() / "m.png").string();
  ASSERT_EQ(RunCli(With(kChart, {"--out", natal})).status, 0);
  ASSERT_EQ(RunCli(With(kChart, {"--out", decade, "--decade", "2"})).status, 0);
  ASSERT_EQ(RunCli(With(kChart, {"--out", year, "--age", "13"})).status, 0);
  const CliRun r = RunCli(With(kChart, {"--out", month, "--age", "13", "--lunar-month", "正"}));
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(QImageReader(QString::fromStdString(month)).size(), QSize(790, 628));
  // Twelve ring labels and seven moving stars of the decade; with the year
  // also twelve 流 ring labels and ten moving stars.
  EXPECT_EQ(CountText(ReadBytes(natal), "运"), 0);
  EXPECT_EQ(CountText(ReadBytes(decade), "运"), 19);
  EXPECT_EQ(CountText(ReadBytes(decade), "流"), 0);
  EXPECT_EQ(CountText(ReadBytes(year), "运"), 19);
  EXPECT_EQ(CountText(ReadBytes(year), "流"), 22);
}

// --select with an overlay: the click comes after the lists, so the overlay
// stays and the palace is flown with the layer's stem (arrows in the layer's
// colour: the decade's #0000c0).
TEST(CliRender, SelectWithAnOverlayKeepsItAndFlies) {
  TempFolder out;
  const std::string plain = (out.path() / "d.svg").string(), chosen = (out.path() / "s.svg").string(),
                    month = (out.path() / "m.png").string();
  ASSERT_EQ(RunCli(With(kChart, {"--out", plain, "--decade", "3"})).status, 0);
  const CliRun r = RunCli(With(kChart, {"--out", chosen, "--decade", "3", "--select", "申"}));
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(CountText(ReadBytes(chosen), "运"), 19);  // the decade is still drawn
  EXPECT_NE(ReadBytes(chosen), ReadBytes(plain));
  EXPECT_EQ(RunCli(With(kChart, {"--out", month, "--age", "38", "--lunar-month", "正", "--select", "命宫"})).status, 0);
}

TEST(CliRender, BadInputIsRefusedWithStatus2) {
  TempFolder out;
  const std::string png = (out.path() / "a.png").string();
  const struct {
    std::vector<std::string> args;
    const char* message;
  } cases[] = {{With(kChart, {}), "缺少选项 --out"},
               {With(kChart, {"--out", (out.path() / "a.xyz").string()}), "不支持的输出格式"},
               {With(kChart, {"--out", png, "--pillars", "未知"}), "四柱"},
               {With(kChart, {"--out", png, "--palace", "命宫宫"}), "宫名"},
               {With(kChart, {"--out", png, "--decade", "13"}), "大运“13”无效"},
               {With(kChart, {"--out", png, "--age", "3", "--decade", "1"}), "大运与流年不能同时指定"},
               {With(kChart, {"--out", png, "--lunar-month", "正"}), "流月须与流年"},
               {With(kChart, {"--out", png, "--palace", "父母", "--age", "3"}), "--palace 与"},
               {With(kChart, {"--out", png, "--select", "天宫", "--decade", "2"}), "宫“天宫”无效"},
               {With(kChart, {"--out", png, "--select", "父母", "--palace", "命宫"}), "只能给一个"},
               {With(kChart, {"--out", png, "--select", "天宫"}), "宫“天宫”无效"},
               {{"render", "--year", "甲丑", "--month", "1", "--day", "1", "--hour", "子", "--sex", "男", "--out", png},
                "不存在  甲丑  年！"}};
  for (const auto& c : cases) {
    const CliRun r = RunCli(c.args);
    EXPECT_EQ(r.status, 2) << c.message;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
  }
  EXPECT_FALSE(std::filesystem::exists(png));
}

TEST(CliRender, AnUnwritablePathFailsWithStatus1) {
  TempFolder out;
  WriteBytes(out / "file", "x");
  const CliRun r = RunCli(With(kChart, {"--out", (out.path() / "file" / "a.png").string()}));
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("无法写入"), std::string::npos);
}

}  // namespace
}  // namespace ziwei::testing
