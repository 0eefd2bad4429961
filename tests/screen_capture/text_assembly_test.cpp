// Assembling words into Snipz's text: spaces for English only, a CR LF before
// every line, new lines on rising line identifiers, and the 501-line bound.
#include "screen_capture/recognition/text_assembly.h"

#include <gtest/gtest.h>

namespace screen_capture {
namespace {

constexpr int kChineseSimplified = 1;
constexpr int kEnglish = 3;

TEST(SnipzTextAssembly, WordsJoinPerLanguageWithABreakBeforeEachLine) {
  struct Case {
    const char* name;
    RecognisedWords words;
    int digit;
    common::Text text;
  } cases[] = {
      {"three English words on lines 0, 0, 1",
       {{u"w1", 0}, {u"w2", 0}, {u"w3", 1}}, kEnglish, u"\r\n w1 w2\r\n w3"},
      {"Chinese words run together",
       {{u"名片", 0}, {u"印刷", 0}, {u"覆膜", 1}, {u"双面", 1}}, kChineseSimplified, u"\r\n名片印刷\r\n覆膜双面"},
      {"Japanese (digit 4) has no spaces either", {{u"名刺", 0}, {u"印刷", 1}}, 4, u"\r\n名刺\r\n印刷"},
      {"a first line id above 0 opens line 1, leaving line 0 empty",
       {{u"a", 2}, {u"b", 2}}, kEnglish, u"\r\n\r\n a b"},
      {"a falling line id stays on the line; the next rise, even below the peak, opens one",
       {{u"a", 3}, {u"b", 1}, {u"c", 2}}, kEnglish, u"\r\n\r\n a b\r\n c"},
      {"no words: no text", {}, kEnglish, u""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(AssembleText(c.words, c.digit), c.text);
  }
}

TEST(SnipzTextAssembly, AtMost501LinesElseNoText) {
  RecognisedWords words;
  for (long id = 0; id < kMaxTextLines; ++id) words.push_back({u"x", id});
  common::Text text = AssembleText(words, kChineseSimplified);
  common::Text expected;
  for (long i = 0; i < kMaxTextLines; ++i) expected += u"\r\nx";
  EXPECT_EQ(text, expected);

  words.push_back({u"y", kMaxTextLines});
  EXPECT_EQ(AssembleText(words, kChineseSimplified), u"");
}

}  // namespace
}  // namespace screen_capture
