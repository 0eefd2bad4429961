// The command line rules: too short ends before any file is touched, the
// keyword is required, and the last character is the language digit.
#include "screen_capture/command_line.h"

#include <gtest/gtest.h>

namespace screen_capture {
namespace {

TEST(SnipzCommandLine, LengthKeywordAndDigitInTheirOrder) {
  struct Case {
    std::u16string_view arguments;
    bool long_enough, has_keyword;
    int digit;
  } cases[] = {
      {u"SnipzCREEN1", true, true, 1},
      {u"SnipzCREEN3", true, true, 3},
      {u"SnipzCREEN4", true, true, 4},
      {u"SnipzCREENx7", true, true, 7},  // only the last character counts
      {u"SnipzCREEN", false, false, 0},  // keyword alone: ends at once
      {u"", false, false, 0},
      {u"SnipzCREEN ", true, true, 0},   // a non-digit counts as 0
      {u"SnipzCREENa", true, true, 0},
      {u"snipzCREEN1", true, false, 1},  // keyword compared exactly
      {u"OtherWords1", true, false, 1},
      {u"SnipzCREE1", false, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.arguments.begin(), c.arguments.end()));
    StartRequest r = ReadStartRequest(c.arguments);
    EXPECT_EQ(r.long_enough, c.long_enough);
    EXPECT_EQ(r.has_keyword, c.has_keyword);
    EXPECT_EQ(r.language_digit, c.digit);
    EXPECT_EQ(r.Captures(), c.long_enough && c.has_keyword);
  }
}

TEST(SnipzCommandLine, ArgumentsFollowTheProgramNameQuotedOrNot) {
  struct Case {
    std::u16string_view full, arguments;
  } cases[] = {
      {u"\"C:\\Program Files\\Snipz.exe\" SnipzCREEN1", u"SnipzCREEN1"},
      {u"c:\\Snipz.exe   SnipzCREEN3", u"SnipzCREEN3"},
      {u"c:\\Snipz.exe", u""},
      {u"\"c:\\Snipz.exe\"", u""},
      {u"Snipz.exe\tSnipzCREEN 2", u"SnipzCREEN 2"},
  };
  for (const auto& c : cases) EXPECT_EQ(ArgumentsOf(c.full), c.arguments);
}

}  // namespace
}  // namespace screen_capture
