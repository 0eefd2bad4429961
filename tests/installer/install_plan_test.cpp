// The install plan: every step's source and destination per version, the
// colour folder's cut, the database-access library, pauses and the guards.
#include "installer/install_plan.h"

#include <gtest/gtest.h>

namespace installer {
namespace {

using common::Text;

// One line per step, so a whole plan compares as a list of texts.
std::vector<std::string> Lines(const std::vector<InstallStep>& steps) {
  std::vector<std::string> out;
  for (const InstallStep& s : steps) {
    const std::string from = common::ToUtf8(s.source), to = common::ToUtf8(s.target);
    switch (s.kind) {
      case StepKind::kShellCopy: out.push_back("shell " + from + " > " + to); break;
      case StepKind::kCopyFile: out.push_back("copy " + from + " > " + to); break;
      case StepKind::kCopyIfAbsent: out.push_back("supply " + from + " > " + to); break;
      case StepKind::kPause: out.push_back("pause"); break;
      case StepKind::kSaveLastWorkspace: out.push_back("reg " + from + " = " + to); break;
      case StepKind::kShowSuccess: out.push_back("box " + from); break;
      case StepKind::kRunScript: out.push_back("run " + from); break;
    }
  }
  return out;
}

// W: 30 characters for every version.
constexpr char16_t kWorkspace30[] = u"C:\\Users\\abc\\Corel\\X\\Workspace";

InstallContext Context() {
  InstallContext ctx;
  ctx.install_folder = u"E:\\Inst";
  ctx.windows_dir = u"C:\\windows";
  for (auto& w : ctx.workspace) w = kWorkspace30;
  ctx.macro = {u"G12", u"G13", u"G14", u"G15", u"G16"};
  return ctx;
}

// The steps from the macro projects to the end, for a macro folder, the
// database-access library, a settings key, a workspace and a message.
std::vector<std::string> Tail(const std::string& g, const std::string& ado, const std::string& key,
                              const std::string& w, const std::string& message) {
  std::vector<std::string> t = {
      "copy E:\\Inst\\ZORIK-V2.gms > " + g + "\\ZORIK-V2.gms",
      "copy E:\\Inst\\下单分割.gms > " + g + "\\下单分割.gms",
      "copy E:\\Inst\\QV文件规范.gms > " + g + "\\QV文件规范.gms",
      "copy E:\\Inst\\Regocx\\Draxel工具栏.xslt > " + g + "\\Draxel工具栏.xslt",
      "pause",
      "copy E:\\Inst\\Regocx\\KVX.dll > C:\\windows\\system32\\KVX.dll",
      "copy E:\\Inst\\Regocx\\MSCOMCTL.OCX > C:\\windows\\system32\\MSCOMCTL.OCX",
      "copy E:\\Inst\\Regocx\\ORVAK.dll > C:\\windows\\system32\\ORVAK.dll",
      "copy E:\\Inst\\Regocx\\QUOLAN.dll > C:\\windows\\system32\\QUOLAN.dll",
      "copy E:\\Inst\\Regocx\\MSWINSCK.OCX > C:\\windows\\system32\\MSWINSCK.OCX",
      "copy E:\\Inst\\Regocx\\msinet.OCX > C:\\windows\\system32\\msinet.OCX",
      "copy E:\\Inst\\Regocx\\wbemdisp.tlb > C:\\windows\\system32\\wbem\\wbemdisp.tlb",
      "copy E:\\Inst\\Regocx\\wbemdisp.dll > C:\\windows\\system32\\wbem\\wbemdisp.dll",
      "copy E:\\Inst\\Regocx\\QV128.dll > C:\\windows\\system32\\QV128.dll",
      "copy E:\\Inst\\Regocx\\QVVES.dll > C:\\windows\\system32\\QVVES.dll",
      "copy E:\\Inst\\Regocx\\" + ado + " > C:\\windows\\system32\\" + ado,
      "copy E:\\Inst\\Regocx\\GDIPLUS.DLL > C:\\windows\\system32\\GDIPLUS.DLL",
      "copy E:\\Inst\\Regocx\\Snipz.exe > c:\\Snipz.exe",
      "pause",
  };
  if (!w.empty()) t.push_back("reg " + key + " = " + w + "\\MirraPS.CW_");
  for (std::string s : {"box " + message, std::string("pause"), std::string("run E:\\Inst\\regocx\\regocx.bat"),
                        std::string("supply E:\\Inst\\Regocx\\Quser.ini > C:\\windows\\Quser.ini")})
    t.push_back(s);
  return t;
}

std::vector<std::string> Join(std::vector<std::string> head, const std::vector<std::string>& tail) {
  head.insert(head.end(), tail.begin(), tail.end());
  return head;
}

const std::string kW = "C:\\Users\\abc\\Corel\\X\\Workspace";

TEST(InstallPlan, EveryVersionsStepsInOrderWithItsCutPayloadLibraryAndMessage) {
  const InstallContext ctx = Context();
  const struct {
    int version;
    std::vector<std::string> steps;
  } cases[] = {
      {kDraw12, Join({"shell E:\\Inst\\Regocx\\COLOR-TD > C:\\Users\\abc\\Corel\\COLOR-TD",  // first 18
                      "shell E:\\Inst\\12\\MirraPS > " + kW + "\\MirraPS", "pause",
                      "copy E:\\Inst\\12\\MirraPS.CW_ > " + kW + "\\MirraPS.CW_", "pause"},
                     Tail("G12", "msado15.dll", "Software\\Corel\\CorelDraw\\12.0\\CorelDRAW", kW,
                          "CorelDRAW 12版本已成功安装好插件！"))},
      {kDrawX3, Join({"shell E:\\Inst\\Regocx\\COLOR-TD > C:\\Users\\abc\\Corel\\X\\COLOR-TD",  // first 20
                      "shell E:\\Inst\\13\\MirraPS > " + kW + "\\MirraPS", "pause",
                      "copy E:\\Inst\\13\\MirraPS.CW_ > " + kW + "\\MirraPS.CW_", "pause"},
                     Tail("G13", "msado15.dll", "Software\\Corel\\CorelDraw\\13.0\\CorelDRAW", kW,
                          "CorelDRAW X3版本已成功安装好插件！"))},
      {kDrawX4, Join({"shell E:\\Inst\\Regocx\\COLOR-TD > C:\\Users\\abc\\Corel\\X\\COLOR-TD",
                      "shell E:\\Inst\\14\\MirraPS > " + kW + "\\MirraPS", "pause",
                      "copy E:\\Inst\\14\\MirraPS.CW_ > " + kW + "\\MirraPS.CW_", "pause"},
                     Tail("G14", "msado15.dll", "Software\\Corel\\CorelDraw\\14.0\\CorelDRAW", kW,
                          "CorelDRAW X4版本已成功安装好插件！"))},
      // X5 has no payload folder: three pauses between the colour folder and the macro projects.
      {kDrawX5, Join({"shell E:\\Inst\\Regocx\\COLOR-TD > C:\\Users\\abc\\Corel\\X\\COLOR-TD", "pause", "pause",
                      "pause"},
                     Tail("G15", "msado15.dll", "Software\\Corel\\CorelDraw\\15.0\\CorelDRAW", kW,
                          "CorelDRAW X5版本已成功安装好插件！"))},
      // X6 pauses after the colour folder too, and copies msado16.dll.
      {kDrawX6, Join({"shell E:\\Inst\\Regocx\\COLOR-TD > C:\\Users\\abc\\Corel\\X\\COLOR-TD", "pause",
                      "shell E:\\Inst\\16\\MirraPS > " + kW + "\\MirraPS", "pause",
                      "copy E:\\Inst\\16\\MirraPS.CW_ > " + kW + "\\MirraPS.CW_", "pause"},
                     Tail("G16", "msado16.dll", "Software\\Corel\\CorelDraw\\16.0\\DRAW", kW,
                          "CorelDRAW X6版本已成功安装好插件！"))},
  };
  for (const auto& c : cases) EXPECT_EQ(Lines(InstallPlan(c.version, ctx)), c.steps) << "version " << c.version;
}

TEST(InstallPlan, WithoutAWorkspaceFolderNothingGoesToTheDriveRoot) {
  InstallContext ctx = Context();
  ctx.workspace[kDrawX6] = u"";
  ctx.workspace[kDraw12] = u"C:\\abcdefghi";  // 12 characters: the cut of 12 leaves nothing
  ctx.workspace[kDrawX4] = u"C:\\abcdefghi";  // the cut of 10 leaves the drive
  EXPECT_EQ(Lines(InstallPlan(kDrawX6, ctx)),
            Join({"pause", "pause", "pause"}, Tail("G16", "msado16.dll", "", "", "CorelDRAW X6版本已成功安装好插件！")));
  EXPECT_EQ(Lines(InstallPlan(kDraw12, ctx)),
            Join({"pause", "pause"}, Tail("G12", "msado15.dll", "", "", "CorelDRAW 12版本已成功安装好插件！")));
  EXPECT_EQ(Lines(InstallPlan(kDrawX4, ctx))[0], "shell E:\\Inst\\Regocx\\COLOR-TD > C:\\COLOR-TD");
  for (const InstallStep& s : InstallPlan(kDrawX6, ctx)) {
    EXPECT_NE(s.target.substr(0, 1), u"\\") << common::ToUtf8(s.target);
    EXPECT_NE(s.kind, StepKind::kSaveLastWorkspace);
  }
}

TEST(InstallPlanForSelection, OnlyAnExactPlainEntryInstalls) {
  const InstallContext ctx = Context();
  for (const Text& s : {Text(u""), Text(u"CorelDRAW X4  ×没有安装VBA支持"), Text(u"corelDRAW X4"),
                        Text(u"CorelDRAW X4 "), Text(u"CorelDRAW X7")})
    EXPECT_TRUE(InstallPlanForSelection(s, ctx).empty()) << common::ToUtf8(s);
  EXPECT_EQ(InstallPlanForSelection(u"CorelDRAW X4", ctx), InstallPlan(kDrawX4, ctx));
}

}  // namespace
}  // namespace installer
