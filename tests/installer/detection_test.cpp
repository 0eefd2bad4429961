// Detection: folder derivations, list entries and the debug log from a fake registry.
#include "installer/detection.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace installer {
namespace {

using common::Text;

TEST(WorkspaceFolder, IsTheTextLeftOfTheLastBackslash) {
  const struct {
    Text value, folder;
  } cases[] = {
      {u"C:\\Data\\Workspace\\last.xml", u"C:\\Data\\Workspace"},
      {u"C:\\a\\b\\", u"C:\\a\\b"},
      {u"\\ws.xml", u""},
      {u"last.xml", u""},  // no backslash: empty
      {u"", u""},
  };
  for (const auto& c : cases) EXPECT_EQ(WorkspaceFolderOf(c.value), c.folder) << common::ToUtf8(c.value);
}

TEST(MacroFolder, DropsProgramProgramsStepAndQuoteAndAppendsGms) {
  const struct {
    Text command, folder;
  } cases[] = {
      {u"\"D:\\Suite\\Programs\\App.exe\" \"%1\"", u"D:\\Suite\\Draw\\GMS"},
      {u"\"C:\\Program Files\\Corel\\CorelDRAW Graphics Suite X4\\Programs\\CorelDRW.exe\" \"%1\"",
       u"C:\\Program Files\\Corel\\CorelDRAW Graphics Suite X4\\Draw\\GMS"},
      {u"\"C:\\软件\\Programs\\CorelDRW.exe\"", u"C:\\软件\\Draw\\GMS"},
      // Shapes the cuts do not fit are kept as they were.
      {u"CorelDRW.exe %1", u"CorelDRW.exe %1"},
      {u"\"C:\\x\\a.exe\"", u"\"C:\\x\\a.exe\""},
  };
  for (const auto& c : cases) EXPECT_EQ(MacroFolderOf(c.command), c.folder) << common::ToUtf8(c.command);
}

TEST(MarkedEntry, IsTheEntryTwoSpacesAndTheMark) {
  EXPECT_EQ(MarkedEntry(kDraw12), u"CorelDRAW 12  ×没有安装VBA支持");
  EXPECT_EQ(MarkedEntry(kDrawX4), u"CorelDRAW X4  ×没有安装VBA支持");
  EXPECT_EQ(MarkedEntry(kDrawX6), u"CorelDRAW X6  ×没有安装VBA支持");
}

// A registry of (root, path, value) -> data and a set of existing paths.
struct FakeMachine {
  std::map<std::tuple<RegistryRoot, Text, Text>, Text> values;
  std::set<Text> paths;

  void Command(const Text& key, const Text& data) { values[{RegistryRoot::kClassesRoot, key, u""}] = data; }
  void Workspace(const Text& key, const Text& data) {
    values[{RegistryRoot::kCurrentUser, key, u"LastWorkspaceUsed"}] = data;
  }
  Detection Run() const {
    return Detect(
        [this](RegistryRoot r, const Text& p, const Text& v) {
          auto it = values.find({r, p, v});
          return it == values.end() ? Text() : it->second;
        },
        [this](const Text& p) { return paths.count(p) > 0; });
  }
};

// X4 complete, X3 with a command but no GMS folder, X6 without a last
// workspace, X5 with a last workspace but no command, 12 absent.
FakeMachine MixedMachine() {
  FakeMachine m;
  m.Workspace(u"Software\\Corel\\CorelDraw\\14.0\\CorelDRAW", u"C:\\Users\\u\\Corel\\X4\\Workspace\\ws.xml");
  m.Command(u"CorelDRAW.CMX.14\\shell\\Open\\command", u"\"C:\\Corel\\X4\\Programs\\CorelDRW.exe\" \"%1\"");
  m.paths.insert(u"C:\\Corel\\X4\\Draw\\GMS");
  m.Workspace(u"Software\\Corel\\CorelDraw\\13.0\\CorelDRAW", u"C:\\Users\\u\\Corel\\X3\\Workspace\\ws.xml");
  m.Command(u"CorelDRAW.CMX.13\\shell\\Open\\command", u"\"C:\\Corel\\X3\\Programs\\CorelDRW.exe\" \"%1\"");
  m.Command(u"CorelDRAW.CMX.16\\shell\\Open\\command", u"\"C:\\Corel\\X6\\Programs\\CorelDRW.exe\" \"%1\"");
  m.paths.insert(u"C:\\Corel\\X6\\Draw\\GMS");
  m.Workspace(u"Software\\Corel\\CorelDraw\\15.0\\CorelDRAW", u"C:\\Users\\u\\Corel\\X5\\ws.xml");
  return m;
}

TEST(Detect, ListsFoundVersionsInTableOrderMarkingThoseWithoutGms) {
  const Detection d = MixedMachine().Run();
  EXPECT_EQ(d.entries, (std::vector<Text>{u"CorelDRAW X3  ×没有安装VBA支持", u"CorelDRAW X4", u"CorelDRAW X6"}));
  EXPECT_EQ(d.workspace[kDrawX4], u"C:\\Users\\u\\Corel\\X4\\Workspace");
  EXPECT_EQ(d.macro[kDrawX4], u"C:\\Corel\\X4\\Draw\\GMS");
  EXPECT_EQ(d.workspace[kDrawX6], u"");
  EXPECT_EQ(d.macro[kDrawX6], u"C:\\Corel\\X6\\Draw\\GMS");
  EXPECT_EQ(d.workspace[kDrawX5], u"C:\\Users\\u\\Corel\\X5");  // a workspace without a command is not listed
  EXPECT_EQ(d.macro[kDrawX5], u"");
}

TEST(Detect, ReadsX6FromItsDrawSettingsKey) {
  FakeMachine m;
  m.Workspace(u"Software\\Corel\\CorelDraw\\16.0\\DRAW", u"D:\\w6\\a.xml");
  m.Workspace(u"Software\\Corel\\CorelDraw\\16.0\\CorelDRAW", u"D:\\wrong\\a.xml");
  EXPECT_EQ(m.Run().workspace[kDrawX6], u"D:\\w6");
}

TEST(Detect, NothingInstalledGivesAnEmptyListAndALogOfEmptyLines) {
  const Detection d = FakeMachine().Run();
  EXPECT_TRUE(d.entries.empty());
  EXPECT_EQ(d.debug_log, u"\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n====space / setup =====================" +
                             Text(u"\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n"));
}

TEST(Detect, DebugLogHasRawValuesWithoutX6ThenDerivedFoldersWithoutX5) {
  const Detection d = MixedMachine().Run();
  const Text expected = Text(u"\r\n") +          // 12: workspace, command
                        u"\r\n" +                //
                        u"\r\nC:\\Users\\u\\Corel\\X3\\Workspace\\ws.xml" +
                        u"\r\n\"C:\\Corel\\X3\\Programs\\CorelDRW.exe\" \"%1\"" +
                        u"\r\nC:\\Users\\u\\Corel\\X4\\Workspace\\ws.xml" +
                        u"\r\n\"C:\\Corel\\X4\\Programs\\CorelDRW.exe\" \"%1\"" +
                        u"\r\nC:\\Users\\u\\Corel\\X5\\ws.xml" + u"\r\n" +  // X5: workspace, no command
                        u"\r\n====space / setup =====================" +
                        u"\r\n" + u"\r\n" +  // 12
                        u"\r\nC:\\Users\\u\\Corel\\X3\\Workspace" + u"\r\nC:\\Corel\\X3\\Draw\\GMS" +
                        u"\r\nC:\\Users\\u\\Corel\\X4\\Workspace" + u"\r\nC:\\Corel\\X4\\Draw\\GMS" +
                        u"\r\n" + u"\r\nC:\\Corel\\X6\\Draw\\GMS";  // X6 without a workspace
  EXPECT_EQ(d.debug_log, expected);
}

}  // namespace
}  // namespace installer
