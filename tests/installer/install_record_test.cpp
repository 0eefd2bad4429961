// The install record and the uninstall planned from it: what is removed,
// what stays for another version, when the libraries are unregistered, and
// what LastWorkspaceUsed becomes.
#include "installer/install_record.h"

#include <gtest/gtest.h>

namespace installer {
namespace {

using common::Text;
using Workspace = UninstallPlan::Workspace;

const Text kKvx = u"C:\\windows\\system32\\KVX.dll";
const Text kQuolan = u"C:\\windows\\system32\\QUOLAN.dll";
const Text kSnipz = u"c:\\Snipz.exe";
const Text kGms4 = u"D:\\Corel\\X4\\Draw\\GMS\\ZORIK-V2.gms";
const Text kMirra4 = u"C:\\u\\X4\\Workspace\\MirraPS";
const Text kCw4 = u"C:\\u\\X4\\Workspace\\MirraPS.CW_";

InstallOutcome Outcome(std::vector<Text> created, std::optional<Text> before, Text written = kCw4) {
  return InstallOutcome{std::move(created), true, std::move(written), std::move(before)};
}

TEST(AfterInstall, KeepsTheUsersWorkspaceAcrossReinstallsAndAddsNewPaths) {
  // First install: the user's value is saved.
  InstallRecord r = AfterInstall(std::nullopt, Outcome({kMirra4, kCw4, kKvx}, Text(u"C:\\u\\X4\\Workspace\\mine.xml")));
  EXPECT_EQ(r.created, (std::vector<Text>{kMirra4, kCw4, kKvx}));
  EXPECT_EQ(r.workspace_before, Text(u"C:\\u\\X4\\Workspace\\mine.xml"));
  // A reinstall finds its own value: the saved one stays; paths are not
  // listed twice (letters compared without case, as Windows does).
  r = AfterInstall(r, Outcome({u"c:\\WINDOWS\\system32\\kvx.dll", kGms4}, kCw4));
  EXPECT_EQ(r.created, (std::vector<Text>{kMirra4, kCw4, kKvx, kGms4}));
  EXPECT_EQ(r.workspace_before, Text(u"C:\\u\\X4\\Workspace\\mine.xml"));
  // The user chose another workspace in between: that one is saved now.
  r = AfterInstall(r, Outcome({}, Text(u"C:\\u\\X4\\Workspace\\other.xml")));
  EXPECT_EQ(r.workspace_before, Text(u"C:\\u\\X4\\Workspace\\other.xml"));
  // An install that wrote no workspace leaves both values alone.
  const InstallRecord kept = AfterInstall(r, InstallOutcome{{}, false, Text(), std::nullopt});
  EXPECT_EQ(kept, r);
  // No value at all before the first install.
  EXPECT_EQ(AfterInstall(std::nullopt, Outcome({}, std::nullopt)).workspace_before, std::nullopt);
}

TEST(PlanUninstall, SharedPathsStayForTheOtherVersionAndTheLibrariesGoLast) {
  InstallRecords records;
  records[kDrawX4] = InstallRecord{{kMirra4, kCw4, kGms4, kKvx, kQuolan, kSnipz}, kCw4, Text(u"C:\\u\\ws.xml")};
  records[kDrawX6] = InstallRecord{{u"D:\\Corel\\X6\\Draw\\GMS\\ZORIK-V2.gms", kKvx, kQuolan, kSnipz}, {}, {}};

  UninstallPlan x4 = PlanUninstall(kDrawX4, records, kCw4);
  EXPECT_EQ(x4.remove, (std::vector<Text>{kGms4, kCw4, kMirra4}));
  EXPECT_FALSE(x4.unregister);
  EXPECT_EQ(x4.workspace, Workspace::kRestore);
  EXPECT_EQ(x4.workspace_restore, u"C:\\u\\ws.xml");

  // The last version holding the libraries and Snipz removes them, after
  // regocx.bat /u.
  records[kDrawX6].reset();
  x4 = PlanUninstall(kDrawX4, records, kCw4);
  EXPECT_EQ(x4.remove, (std::vector<Text>{kSnipz, kQuolan, kKvx, kGms4, kCw4, kMirra4}));
  EXPECT_TRUE(x4.unregister);
}

TEST(PlanUninstall, LastWorkspaceUsedRestoredDeletedOrLeftAsTheUserSetIt) {
  const struct {
    std::optional<Text> written, before, current;
    Workspace expected;
  } cases[] = {
      {kCw4, Text(u"C:\\u\\ws.xml"), kCw4, Workspace::kRestore},
      {kCw4, std::nullopt, kCw4, Workspace::kDelete},                           // none before the install
      {kCw4, Text(u"C:\\u\\ws.xml"), Text(u"C:\\u\\new.xml"), Workspace::kLeave},  // the user's choice since
      {kCw4, Text(u"C:\\u\\ws.xml"), std::nullopt, Workspace::kLeave},          // removed since
      {std::nullopt, std::nullopt, kCw4, Workspace::kLeave},                    // never written by an install
  };
  for (const auto& c : cases) {
    InstallRecords records;
    records[kDrawX4] = InstallRecord{{}, c.written, c.before};
    EXPECT_EQ(PlanUninstall(kDrawX4, records, c.current).workspace, c.expected)
        << common::ToUtf8(c.current.value_or(u"(none)"));
  }
}

TEST(IsRemovablePath, OnlyFullPathsBelowARoot) {
  for (const char16_t* path : {u"c:\\Snipz.exe", u"C:\\a\\b\\MirraPS", u"\\\\server\\share\\u\\MirraPS.CW_"})
    EXPECT_TRUE(IsRemovablePath(path)) << common::ToUtf8(path);
  for (const char16_t* path : {u"", u"C:", u"C:\\", u"C:\\\\", u"\\MirraPS", u"MirraPS", u"C:MirraPS",
                               u"C:\\a\\..\\..\\windows", u"C:\\a\\", u"C:\\a\\\\b", u"C:\\.", u"\\\\server\\share",
                               u"\\\\server\\share\\", u"\\\\\\share\\x", u"1:\\x"})
    EXPECT_FALSE(IsRemovablePath(path)) << common::ToUtf8(path);
  // A record that somehow holds such a path never has it removed.
  InstallRecords records;
  records[kDrawX5] = InstallRecord{{u"C:\\", u"\\COLOR-TD", u"C:\\x\\COLOR-TD"}, {}, {}};
  EXPECT_EQ(PlanUninstall(kDrawX5, records, std::nullopt).remove, std::vector<Text>{u"C:\\x\\COLOR-TD"});
}

}  // namespace
}  // namespace installer
