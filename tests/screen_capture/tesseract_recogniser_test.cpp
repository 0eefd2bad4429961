// The Tesseract backend over a fake program runner: the prepared copy and the
// arguments tesseract gets, the output read once whole, and the bounded wait
// when tesseract fails, never ends or cannot be watched.
#include "screen_capture/recognition/tesseract_recogniser.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#endif

#include "screen_capture/picture/gray_picture.h"
#include "screen_capture/recognition/recognise_picture.h"
#include "screen_capture/recognition/recognition_time_limit.h"

namespace screen_capture {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

const char kTsv[] =
    "level\tpage_num\tblock_num\tpar_num\tline_num\tword_num\tleft\ttop\twidth\theight\tconf\ttext\n"
    "1\t1\t0\t0\t0\t0\t0\t0\t600\t120\t-1\t\n"
    "5\t1\t1\t1\t1\t1\t13\t23\t50\t22\t96\tMatte\n"
    "5\t1\t1\t1\t1\t2\t70\t23\t50\t22\t96\tcards\n";

// The fake tesseract's process id is the test's own, so the file names the
// recogniser derives from it differ between test programs that run at the
// same time in the same temporary folder (the native, sanitized and Windows
// builds of this test).
unsigned long TestProcessId() {
#ifdef _WIN32
  return GetCurrentProcessId();
#else
  return static_cast<unsigned long>(getpid());
#endif
}

// What the fake tesseract does once started.
struct Script {
  std::optional<int> status;  // its exit status once ended; none: it never ends
  bool end_visible = true;
  bool writes_output = true;
};

struct Started {
  std::vector<std::string> arguments;
  fs::path working_folder;
  EnvironmentVariables environment;
  std::string picture_bytes;  // the copy tesseract was handed, read when started
  bool stopped = false;
};

class FakeProgram : public RunningProgram {
 public:
  FakeProgram(Script script, Started* started) : script_(script), started_(started) {}
  std::optional<int> WaitForEnd(int milliseconds) override {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    return script_.end_visible ? script_.status : std::nullopt;
  }
  bool EndVisible() const override { return script_.end_visible; }
  void Stop() override { started_->stopped = true; }

 private:
  Script script_;
  Started* started_;
};

class FakeRunner : public ProgramRunner {
 public:
  FakeRunner(Script script, Started* started) : script_(script), started_(started) {}
  std::unique_ptr<RunningProgram> Start(const fs::path&, const std::vector<std::string>& arguments,
                                        const fs::path& working_folder,
                                        const EnvironmentVariables& environment) override {
    started_->arguments = arguments;
    started_->working_folder = working_folder;
    started_->environment = environment;
    std::ifstream in(working_folder / arguments.at(0), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    started_->picture_bytes = s.str();
    if (script_.writes_output) std::ofstream(working_folder / (arguments.at(1) + ".tsv"), std::ios::binary) << kTsv;
    return std::make_unique<FakeProgram>(script_, started_);
  }
  unsigned long ProcessId() const override { return TestProcessId(); }

 private:
  Script script_;
  Started* started_;
};

const common::Text kCapture = common::FromUtf8(std::string(SNIPZ_FIXTURES) + "/capture_600x120_english.jpg");

struct Outcome {
  std::optional<std::string> content;
  double seconds;
};

Outcome Recognise(Script script, Started* started, int digit = 3) {
  TesseractRecogniser recogniser(std::make_unique<FakeRunner>(script, started), "tesseract");
  const auto start = Clock::now();
  std::optional<std::string> content = RecognisedFileContent(&recogniser, kCapture, digit);
  return {content, std::chrono::duration<double>(Clock::now() - start).count()};
}

TEST(SnipzTesseract, HandsTesseractAGrayCopyInMode6AndReadsItsOutput) {
  Started started;
  Outcome run = Recognise({0, true, true}, &started, 1);
  ASSERT_TRUE(run.content);
  EXPECT_EQ(*run.content, "\r\nMattecards");
  const std::string base = "snipz_ocr_" + std::to_string(TestProcessId());
  EXPECT_EQ(started.arguments,
            (std::vector<std::string>{base + ".png", base, "-l", "chi_sim", "--psm", "6", "tsv"}));
  EXPECT_EQ(started.environment, (EnvironmentVariables{{"OMP_THREAD_LIMIT", "1"}}));
  GrayPicture copy = DecodePicture(started.picture_bytes);
  EXPECT_EQ(copy.width, 600);  // 40 px text: no enlargement
  EXPECT_EQ(copy.height, 120);
  // Close removed the copy and the output.
  EXPECT_FALSE(fs::exists(started.working_folder / (base + ".png")));
  EXPECT_FALSE(fs::exists(started.working_folder / (base + ".tsv")));
}

TEST(SnipzTesseract, OutputOfAProgramWhoseEndCannotBeSeenIsTakenOnceSteady) {
  Started started;
  Outcome run = Recognise({std::nullopt, false, true}, &started);
  ASSERT_TRUE(run.content);
  EXPECT_EQ(*run.content, "\r\n Matte cards");
  EXPECT_LT(run.seconds, 1.0);
}

TEST(SnipzTesseract, FailuresGiveNoTextAndTheWaitIsBounded) {
  const double limit = RecognitionTimeLimitMs(600 * 120) / 1000.0;
  struct Case {
    const char* what;
    Script script;
    double at_least, at_most;
    bool stopped;
  } cases[] = {
      {"error status", {1, true, false}, 0, 1, false},
      {"crash status, even with output", {-1073741819, true, true}, 0, 1, false},
      {"clean end without output", {0, true, false}, 0, 1, false},
      {"never ends", {std::nullopt, true, false}, limit, limit + 2, true},
      {"end unseen, no output", {std::nullopt, false, false}, limit, limit + 2, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Started started;
    Outcome run = Recognise(c.script, &started);
    EXPECT_FALSE(run.content);
    EXPECT_GE(run.seconds, c.at_least);
    EXPECT_LE(run.seconds, c.at_most);
    EXPECT_EQ(started.stopped, c.stopped);
  }
}

TEST(SnipzTesseract, UnreadablePictureOrNoLanguageGiveNoText) {
  Started started;
  TesseractRecogniser recogniser(std::make_unique<FakeRunner>(Script{0, true, true}, &started), "tesseract");
  EXPECT_FALSE(RecognisedFileContent(&recogniser, u"/no/such/picture.jpg", 3));
  const common::Text not_a_picture = common::FromUtf8(std::string(SNIPZ_FIXTURES) + "/two_english_lines.tsv");
  EXPECT_FALSE(RecognisedFileContent(&recogniser, not_a_picture, 3));
  EXPECT_TRUE(started.arguments.empty());  // tesseract never started
  // Digit 0 asks for no language: nothing is recognised and nothing written.
  EXPECT_FALSE(RecognisedFileContent(&recogniser, kCapture, 0));
  EXPECT_TRUE(started.arguments.empty());
}

TEST(SnipzTesseract, TimeLimitGrowsWithThePictureBetweenFloorAndCeiling) {
  EXPECT_EQ(RecognitionTimeLimitMs(0), RecognitionTimeLimitMs(600 * 120 / 10));
  EXPECT_LE(RecognitionTimeLimitMs(600 * 120), 6000);
  EXPECT_GT(RecognitionTimeLimitMs(3840LL * 2160), RecognitionTimeLimitMs(600 * 120));
  EXPECT_EQ(RecognitionTimeLimitMs(1LL << 40), RecognitionTimeLimitMs(1LL << 41));
}

}  // namespace
}  // namespace screen_capture
