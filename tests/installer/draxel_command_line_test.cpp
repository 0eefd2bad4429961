// Draxel's command line: which arguments install or uninstall which version,
// with or without a window, and what is refused.
#include "installer/draxel_command_line.h"

#include <gtest/gtest.h>

#include "installer/corel_versions.h"

namespace installer {
namespace {

using common::Text;

TEST(VersionOfName, ListEntryShortNameAndProgramVersionInAnyCase) {
  const struct {
    const char16_t* name;
    int version;
  } cases[] = {
      {u"CorelDRAW 12", kDraw12}, {u"12", kDraw12},  {u"x3", kDrawX3},       {u"13", kDrawX3},
      {u"X4", kDrawX4},           {u"14", kDrawX4},  {u"coreldraw x5", kDrawX5}, {u"15", kDrawX5},
      {u"X6", kDrawX6},           {u"16", kDrawX6},
  };
  for (const auto& c : cases) EXPECT_EQ(VersionOfName(c.name), c.version) << common::ToUtf8(c.name);
  for (const char16_t* name : {u"", u"X7", u"11", u"CorelDRAW X4  ×没有安装VBA支持", u" X4", u"CorelDRAWX4", u"0x14"})
    EXPECT_EQ(VersionOfName(name), std::nullopt) << common::ToUtf8(name);
}

TEST(ParseDraxelCommandLine, ModesSilenceAndVersion) {
  const struct {
    std::vector<Text> args;
    DraxelMode mode;
    bool silent;
    int version;
  } cases[] = {
      {{}, DraxelMode::kWindow, false, -1},
      {{u"/silent", u"X4"}, DraxelMode::kInstall, true, kDrawX4},
      {{u"X4", u"-SILENT"}, DraxelMode::kInstall, true, kDrawX4},
      {{u"/silent", u"CorelDRAW X6"}, DraxelMode::kInstall, true, kDrawX6},
      {{u"/uninstall", u"12"}, DraxelMode::kUninstall, false, kDraw12},
      {{u"/silent", u"/uninstall", u"X3"}, DraxelMode::kUninstall, true, kDrawX3},
      {{u"/Uninstall", u"X3", u"/silent"}, DraxelMode::kUninstall, true, kDrawX3},
      // Refused: a bare version (an install needs /silent), no or two
      // versions, an unknown version or switch, a switch twice.
      {{u"X4"}, DraxelMode::kUsageError, false, -1},
      {{u"/silent"}, DraxelMode::kUsageError, true, -1},
      {{u"/uninstall"}, DraxelMode::kUsageError, false, -1},
      {{u"/silent", u"X4", u"X6"}, DraxelMode::kUsageError, true, -1},
      {{u"/silent", u"X9"}, DraxelMode::kUsageError, true, -1},
      {{u"/quiet", u"X4"}, DraxelMode::kUsageError, false, -1},
      {{u"/silentX4"}, DraxelMode::kUsageError, false, -1},
      {{u"/uninstall", u"/uninstall", u"X4"}, DraxelMode::kUsageError, false, -1},
  };
  for (const auto& c : cases) {
    std::string label;
    for (const Text& a : c.args) label += common::ToUtf8(a) + " ";
    const DraxelCommand got = ParseDraxelCommandLine(c.args);
    EXPECT_EQ(got.mode, c.mode) << label;
    EXPECT_EQ(got.silent, c.silent) << label;
    if (c.mode == DraxelMode::kInstall || c.mode == DraxelMode::kUninstall) {
      EXPECT_EQ(got.version, c.version) << label;
    }
  }
}

}  // namespace
}  // namespace installer
