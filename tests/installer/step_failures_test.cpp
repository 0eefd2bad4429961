// The texts that report failed steps: each step named with its paths, the
// script's exit status with what it wrote, and the warning box's lines.
#include "installer/step_failures.h"

#include <gtest/gtest.h>

namespace installer {
namespace {

using common::Text;

TEST(StepFailures, TheWarningBoxNamesEachStepAndItsReason) {
  const InstallStep copy{StepKind::kCopyFile, u"E:\\A\\ZORIK-V2.gms", u"D:\\G\\ZORIK-V2.gms"};
  const InstallStep reg{StepKind::kSaveLastWorkspace, u"Software\\Corel\\CorelDraw\\14.0\\CorelDRAW", u"W"};
  const InstallStep script{StepKind::kRunScript, u"E:\\A\\regocx\\regocx.bat", Text()};
  EXPECT_EQ(StepDescription(copy), u"复制 E:\\A\\ZORIK-V2.gms 到 D:\\G\\ZORIK-V2.gms");
  EXPECT_EQ(StepDescription(reg), u"写入注册表 HKEY_CURRENT_USER\\Software\\Corel\\CorelDraw\\14.0\\CorelDRAW\\LastWorkspaceUsed");
  EXPECT_EQ(StepDescription(script), u"运行 E:\\A\\regocx\\regocx.bat");
  EXPECT_EQ(StepDescription(InstallStep{StepKind::kPause, Text(), Text()}), u"");

  EXPECT_EQ(FailureReport(InstallFailedHeader(kDrawX4),
                          {{StepDescription(copy), u"拒绝访问。"}, {StepDescription(reg), u"错误代码 5"}}),
            u"CorelDRAW X4版本的插件没有安装完整，以下步骤失败：\r\n"
            u"复制 E:\\A\\ZORIK-V2.gms 到 D:\\G\\ZORIK-V2.gms：拒绝访问。\r\n"
            u"写入注册表 HKEY_CURRENT_USER\\Software\\Corel\\CorelDraw\\14.0\\CorelDRAW\\LastWorkspaceUsed：错误代码 5");
  EXPECT_EQ(UninstallFailedHeader(kDrawX6), u"CorelDRAW X6版本的插件没有卸载完整，以下步骤失败：");
}

TEST(StepFailures, TheScriptsReasonIsItsExitStatusAndWhatItWrote) {
  EXPECT_EQ(ScriptFailureReason(1, u""), u"退出代码 1");
  EXPECT_EQ(ScriptFailureReason(3, u"\r\n  regsvr32 C:\\w\\KVX.dll: 5  \r\n\r\ncopy QUOLAN.dll\r\n"),
            u"退出代码 3\r\n    regsvr32 C:\\w\\KVX.dll: 5\r\n    copy QUOLAN.dll");
}

}  // namespace
}  // namespace installer
