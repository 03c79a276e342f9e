// Saving the chart picture: the dialog's request, cancel, the overwrite
// question, the format by filter entry, GIF decoding back to the canvas, and
// a failed write that shows the error box only.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <iostream>
#include <QImageReader>

#include "ui/dialogs.h"
#include "ui/program_folder.h"
#include "ui/ui_testing.h"
#include "chart/chart_canvas.h"
#include "chart/chart_controller.h"
#include "chart/frm_pan.h"
#include "chart/render/gif_writer.h"
#include "chart/render/image_files.h"
#include "chart/save_image.h"
#include "chart_fixture.h"
#include "tests/core/temp_folder.h"

namespace ziwei::testing {
namespace {

using chart::SaveOutcome;
using ui::MessageAnswer;
using ui::testing::MessageRecorder;

class SaveImageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ui::SetProgramFolder(ui::FromFsPath(home.path()));
    state = CastState(Birth{});
    window = std::make_unique<chart::FrmPan>(nullptr, *state);
  }
  void TearDown() override {
    window.reset();
    ui::SetProgramFolder(QString());
  }

  // Saves with the dialog answering `path` (as typed) and filter entry `filter`.
  SaveOutcome SaveAs(const std::filesystem::path& path, int filter, ui::SaveFileRequest* seen = nullptr) {
    ui::DialogHandlers h;
    h.saveFile = [&](const ui::SaveFileRequest& r) -> std::optional<ui::SaveFileChoice> {
      if (seen) *seen = r;
      return ui::SaveFileChoice{ui::FromFsPath(path), filter};
    };
    ui::ScopedDialogHandlers scope(h);
    return window->Controller().SaveImage();
  }

  TempFolder home;
  TempFolder out;
  std::unique_ptr<ChartState> state;
  std::unique_ptr<chart::FrmPan> window;
};

TEST_F(SaveImageTest, TheDialogOffersGifThenBmpWithTheTitleAndTheShownName) {
  MessageRecorder boxes;
  ui::SaveFileRequest seen;
  EXPECT_EQ(SaveAs(out / "张三.gif", 0, &seen), SaveOutcome::Saved);
  EXPECT_EQ(seen.title, "保存当前星盘 - 青岚工作室 玄枢之紫微斗数 长明版");
  ASSERT_EQ(seen.filters.size(), 2);
  EXPECT_TRUE(seen.filters[0].endsWith("(*.gif)"));
  EXPECT_TRUE(seen.filters[0].startsWith("青岚工作室 吐血推荐 存为体积小巧的 gif文件"));
  EXPECT_EQ(seen.filters[1], "位图文件(*.bmp)");
  EXPECT_EQ(seen.filterIndex, 0);
  EXPECT_EQ(seen.fileName, "张三");  // trailing blanks of the stored name dropped
  ASSERT_EQ(boxes.count(), 1);
  EXPECT_EQ(boxes.last().text, "当前星盘保存为 GIF 格式完毕！");
  EXPECT_EQ(boxes.last().icon, ui::MessageIcon::Information);
}

TEST_F(SaveImageTest, CancelWritesAndShowsNothing) {
  MessageRecorder boxes;
  ui::DialogHandlers h;
  h.saveFile = [](const ui::SaveFileRequest&) -> std::optional<ui::SaveFileChoice> { return std::nullopt; };
  ui::ScopedDialogHandlers scope(h);
  EXPECT_EQ(window->Controller().SaveImage(), SaveOutcome::Cancelled);
  EXPECT_EQ(boxes.count(), 0);
  EXPECT_EQ(CountEntries(out.path()), 0);
}

TEST_F(SaveImageTest, NoToTheOverwriteQuestionLeavesTheFileAlone) {
  WriteBytes(out / "old.gif", "keep me");
  MessageRecorder boxes;
  boxes.AnswerNext(MessageAnswer::No);
  EXPECT_EQ(SaveAs(out / "old.gif", 0), SaveOutcome::Declined);
  ASSERT_EQ(boxes.count(), 1);
  EXPECT_EQ(boxes.last().text, "已存在相同的文件名！若保存将会覆盖原文件！确定保存吗？");
  EXPECT_EQ(boxes.last().icon, ui::MessageIcon::Question);
  EXPECT_EQ(boxes.last().buttons, ui::MessageButtons::YesNo);
  EXPECT_EQ(ReadBytes(out / "old.gif"), "keep me");

  boxes.AnswerNext(MessageAnswer::Yes);
  EXPECT_EQ(SaveAs(out / "old.gif", 0), SaveOutcome::Saved);
  EXPECT_EQ(ReadBytes(out / "old.gif").substr(0, 3), "GIF");
}

TEST_F(SaveImageTest, TheBmpEntryWritesABitmapEvenUnderAGifName) {
  MessageRecorder boxes;
  EXPECT_EQ(SaveAs(out / "chart.gif", 1), SaveOutcome::Saved);
  const std::string bytes = ReadBytes(out / "chart.gif");
  ASSERT_GT(bytes.size(), 54u);
  EXPECT_EQ(bytes.substr(0, 2), "BM");
  ASSERT_EQ(boxes.count(), 1);
  EXPECT_EQ(boxes.last().text, "当前星盘保存为 BMP 格式完毕！");
  QImage back(ui::FromFsPath(out / "chart.gif"), "BMP");
  EXPECT_EQ(back.size(), QSize(790, 628));
}

// A name with a dot that is no picture extension gets the filter's one.
TEST_F(SaveImageTest, ADottedNameStillGetsTheFiltersExtension) {
  MessageRecorder boxes;
  EXPECT_EQ(SaveAs(out / "J.Smith", 0), SaveOutcome::Saved);
  EXPECT_EQ(SaveAs(out / "J.Smith", 1), SaveOutcome::Saved);
  ASSERT_TRUE(std::filesystem::exists(out / "J.Smith.gif"));
  ASSERT_TRUE(std::filesystem::exists(out / "J.Smith.bmp"));
  EXPECT_FALSE(std::filesystem::exists(out / "J.Smith"));
  EXPECT_EQ(QImageReader(ui::FromFsPath(out / "J.Smith.gif")).format(), "gif");
  EXPECT_EQ(QImageReader(ui::FromFsPath(out / "J.Smith.bmp")).format(), "bmp");
}

TEST_F(SaveImageTest, ANameWithoutExtensionTakesTheFiltersAndTheGifDecodesToTheCanvas) {
  MessageRecorder boxes;
  EXPECT_EQ(SaveAs(out / "chart", 0), SaveOutcome::Saved);
  ASSERT_TRUE(std::filesystem::exists(out / "chart.gif"));
  QImageReader reader(ui::FromFsPath(out / "chart.gif"));
  EXPECT_EQ(reader.format(), "gif");
  const QImage gif = reader.read().convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(gif.size(), QSize(790, 628));
  const QImage canvas = window->Canvas()->Picture().convertToFormat(QImage::Format_RGB32);
  // The flat colours come back exactly; only anti-aliased text edges may shift a little.
  long long error = 0;
  int same = 0;
  for (int y = 0; y < canvas.height(); ++y)
    for (int x = 0; x < canvas.width(); ++x) {
      const QRgb a = gif.pixel(x, y), b = canvas.pixel(x, y);
      same += a == b;
      error += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
    }
  const int pixels = canvas.width() * canvas.height();
  EXPECT_GT(same, pixels * 9 / 10);
  EXPECT_LT(static_cast<double>(error) / pixels, 1.0);
  std::cout << "GIF: " << same * 100.0 / pixels << "% exact, mean error " << static_cast<double>(error) / pixels
            << " per pixel\n";
  EXPECT_EQ(gif.pixel(560, 300), qRgb(255, 255, 192));  // the background
  EXPECT_EQ(gif.pixel(200, 300), qRgb(0, 0, 0));        // the 丑 box's border
}

TEST_F(SaveImageTest, AnUnwritableFolderShowsTheErrorBoxOnly) {
  WriteBytes(out / "not-a-folder", "x");
  MessageRecorder boxes;
  EXPECT_EQ(SaveAs(out / "not-a-folder" / "chart.gif", 0), SaveOutcome::Failed);
  ASSERT_EQ(boxes.count(), 1);
  EXPECT_EQ(boxes.last().caption, "错误");
  EXPECT_TRUE(boxes.last().text.startsWith("在保存图片的过程中发生错误:\n\n错误号:  ")) << boxes.last().text.toStdString();
  EXPECT_TRUE(boxes.last().text.contains("\n错误描述:  "));
  EXPECT_EQ(boxes.last().icon, ui::MessageIcon::Information);
  boxes.clear();
  EXPECT_EQ(SaveAs(out / "not-a-folder" / "chart.bmp", 1), SaveOutcome::Failed);
  ASSERT_EQ(boxes.count(), 1);
  EXPECT_EQ(boxes.last().caption, "错误");
}

TEST_F(SaveImageTest, SaveImageAsWritesPngJpegAndTiffByExtension) {
  const QImage picture = window->Canvas()->Picture();
  MessageRecorder boxes;
  const struct {
    const char* file;
    const char* ext;
    const char* format;
  } cases[] = {{"a.png", ".png", "png"}, {"a.jpg", ".jpg", "jpeg"}, {"a.tiff", ".tiff", "tiff"}};
  for (const auto& c : cases) {
    const QString path = ui::FromFsPath(out / c.file);
    EXPECT_TRUE(chart::SaveImageAs(window.get(), picture, path, c.ext)) << c.file;
    QImageReader reader(path);
    EXPECT_EQ(reader.format(), c.format) << c.file;
    EXPECT_EQ(reader.size(), QSize(790, 628)) << c.file;
  }
  EXPECT_FALSE(chart::SaveImageAs(window.get(), picture, ui::FromFsPath(out / "a.xyz"), ".xyz"));
  EXPECT_EQ(boxes.count(), 1);
}

TEST_F(SaveImageTest, SvgAndPdfExportsAreVectorPicturesOfTheBoard) {
  MessageRecorder boxes;
  ui::DialogHandlers h;
  h.saveFile = [&](const ui::SaveFileRequest& r) -> std::optional<ui::SaveFileChoice> {
    return ui::SaveFileChoice{ui::FromFsPath(out / "chart"), 0};
  };
  ui::ScopedDialogHandlers scope(h);
  EXPECT_EQ(chart::ExportSvg(window.get(), window->Model().board(), "张三"), SaveOutcome::Saved);
  EXPECT_EQ(chart::ExportPdf(window.get(), window->Model().board(), "张三"), SaveOutcome::Saved);
  const std::string svg = ReadBytes(out / "chart.svg");
  EXPECT_NE(svg.find("<svg"), std::string::npos);
  EXPECT_NE(svg.find("紫微"), std::string::npos);
  EXPECT_EQ(ReadBytes(out / "chart.pdf").substr(0, 5), "%PDF-");
  EXPECT_EQ(boxes.count(), 2);
}

TEST_F(SaveImageTest, CopyPutsTheCanvasPictureOnTheClipboard) {
  chart::CopyImage(window->Model().board());
  const QImage copied = QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
  EXPECT_EQ(copied, window->Canvas()->Picture().convertToFormat(QImage::Format_RGB32));
}

TEST(GifWriter, FewColoursRoundTripExactly) {
  QImage img(31, 17, QImage::Format_RGB32);
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) img.setPixel(x, y, qRgb(x % 8 * 30, y % 4 * 60, (x + y) % 3 * 100));  // 96 colours
  render::ImageSaveError error;
  const auto bytes = render::EncodeImage(img, ".gif", {}, &error);
  ASSERT_TRUE(bytes) << error.description.toStdString();
  QImage back = QImage::fromData(*bytes, "GIF").convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(back.size(), img.size());
  EXPECT_EQ(back, img);
}

TEST(GifWriter, ManyColoursKeepTheMostUsedOnesExactly) {
  // A flat background with a 20 × 20 ramp of 400 distinct colours.
  QImage img(100, 60, QImage::Format_RGB32);
  img.fill(qRgb(255, 255, 192));
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) img.setPixel(x, y, qRgb(x * 12, y * 12, 7));
  const QImage rgb = img.convertToFormat(QImage::Format_RGB32);
  const render::IndexedImage q = render::QuantizeTo256(reinterpret_cast<const std::uint32_t*>(rgb.constBits()),
                                                       rgb.width(), rgb.height(), rgb.width());
  EXPECT_EQ(q.palette.size(), 256u);
  EXPECT_EQ(q.palette[q.pixels[60 * 100 - 1]], (std::array<std::uint8_t, 3>{255, 255, 192}));
  const render::GifResult gif = render::EncodeGif(q);
  ASSERT_TRUE(gif.ok()) << gif.message;
  const QImage back = QImage::fromData(QByteArray(gif.bytes.data(), static_cast<qsizetype>(gif.bytes.size())), "GIF");
  EXPECT_EQ(back.size(), QSize(100, 60));
  EXPECT_EQ(back.pixel(99, 59), qRgb(255, 255, 192));
  // A colour left out of the palette maps to a near one.
  const QRgb ramp = back.pixel(19, 19);
  EXPECT_LE(std::abs(qRed(ramp) - 228) + std::abs(qGreen(ramp) - 228) + std::abs(qBlue(ramp) - 7), 16);
}

}  // namespace
}  // namespace ziwei::testing
