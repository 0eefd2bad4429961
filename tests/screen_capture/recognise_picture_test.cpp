// The recognition step over the seam: the calls in order, the language per
// digit, and every failure turning into no text (so no file is written).
#include "screen_capture/recognition/recognise_picture.h"

#include <gtest/gtest.h>

#include <string>

namespace screen_capture {
namespace {

// Records the calls it gets; fails at the step it is told to.
class ScriptedRecogniser : public Recogniser {
 public:
  std::string fail_at;
  RecognisedWords words{{u"Business", 0}, {u"cards", 0}, {u"Matte", 1}};
  std::string calls;

  void Open(const common::Text& path) override { Step("open(" + common::ToUtf8(path) + ")", "open"); }
  void Recognise(int language_id) override { Step("recognise(" + std::to_string(language_id) + ")", "recognise"); }
  RecognisedWords Words() override {
    Step("words", "words");
    return words;
  }
  void Close() override { Step("close", "close"); }

 private:
  void Step(const std::string& call, const std::string& name) {
    calls += call + ";";
    if (fail_at == name) throw RecognitionError(name + " failed");
  }
};

TEST(SnipzRecognition, OpensRecognisesInTheDigitsLanguageReadsAndCloses) {
  struct Case {
    int digit;
    std::string calls;
  } cases[] = {
      {1, "open(c:\\QTmp.jpg);recognise(2052);words;close;"},
      {2, "open(c:\\QTmp.jpg);recognise(1028);words;close;"},
      {3, "open(c:\\QTmp.jpg);recognise(9);words;close;"},
      {4, "open(c:\\QTmp.jpg);recognise(17);words;close;"},
      {0, "open(c:\\QTmp.jpg);words;close;"},  // no language: layout read as it is
      {7, "open(c:\\QTmp.jpg);words;close;"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.digit);
    ScriptedRecogniser r;
    common::Text text = RecognisePicture(&r, u"c:\\QTmp.jpg", c.digit);
    EXPECT_EQ(r.calls, c.calls);
    EXPECT_EQ(text, c.digit == 3 ? u"\r\n Business cards\r\n Matte" : u"\r\nBusinesscards\r\nMatte");
  }
}

TEST(SnipzRecognition, AnyFailureGivesNoTextAndStillCloses) {
  for (std::string step : {"open", "recognise", "words", "close"}) {
    SCOPED_TRACE(step);
    ScriptedRecogniser r;
    r.fail_at = step;
    EXPECT_EQ(RecognisePicture(&r, u"c:\\QTmp.jpg", 3), u"");
    EXPECT_NE(r.calls.find("close;"), std::string::npos);
  }
}

TEST(SnipzRecognition, NoRecogniserOrTooManyLinesGiveNoText) {
  EXPECT_EQ(RecognisePicture(nullptr, u"c:\\QTmp.jpg", 3), u"");
  ScriptedRecogniser r;
  r.words.clear();
  for (long id = 0; id <= 501; ++id) r.words.push_back({u"x", id});
  EXPECT_EQ(RecognisePicture(&r, u"c:\\QTmp.jpg", 3), u"");
}

}  // namespace
}  // namespace screen_capture
