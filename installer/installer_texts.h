// Every text Draxel shows or writes that is not part of the version table.
#pragma once

namespace installer {

// Appended to a version's list entry when its macro (GMS) folder is missing.
inline constexpr char16_t kNoVbaMark[] = u"  ×没有安装VBA支持";
inline constexpr char16_t kWarningText[] = u"重要提示：安装前请关闭所有CorelDRAW程序！";
inline constexpr char16_t kWarningCaption[] = u"非常重要";
inline constexpr char16_t kProgramTitle[] = u"Draxel";
inline constexpr char16_t kDebugKeyword[] = u"debug";
inline constexpr char16_t kDebugSeparator[] = u"====space / setup =====================";
inline constexpr char16_t kLastWorkspaceValue[] = u"LastWorkspaceUsed";

// Form1's own texts: the caption (the product's tagline), the controls' captions and tooltips.
inline constexpr char16_t kTagline[] = u"Draxel 印务下单插件 · CorelDRAW 一键安装";
inline constexpr char16_t kNotice[] = u"安装前请关闭CorelDRAW，选中版本后点“即刻安装”。";
inline constexpr char16_t kInstallCaption[] = u"即刻安装";
inline constexpr char16_t kInstallTip[] = u"选中的版本第一次安装";
inline constexpr char16_t kFrameCaption[] = u"请选择安装到以下Corel版本";
inline constexpr char16_t kWorkspaceCaption[] = u"添加到工作空间";
inline constexpr char16_t kWorkspaceTip[] = u"安装后无启动按钮可点此解决";

// Failed steps, in the warning box (flags 48) and the silent mode's lines.
inline constexpr char16_t kInstallFailedHeader[] = u"版本的插件没有安装完整，以下步骤失败：";
inline constexpr char16_t kUninstallFailedHeader[] = u"版本的插件没有卸载完整，以下步骤失败：";
inline constexpr char16_t kCopyStep[] = u"复制 ";
inline constexpr char16_t kCopyStepTo[] = u" 到 ";
inline constexpr char16_t kRegistryStep[] = u"写入注册表 ";
inline constexpr char16_t kRunStep[] = u"运行 ";
inline constexpr char16_t kRemoveStep[] = u"删除 ";
inline constexpr char16_t kReasonSeparator[] = u"：";
inline constexpr char16_t kExitStatusReason[] = u"退出代码 ";
inline constexpr char16_t kScriptTimeoutReason[] = u"没有在规定时间内结束";
inline constexpr char16_t kErrorCodeReason[] = u"错误代码 ";

// The uninstall's outcome and the command line's refusals (box caption "Draxel").
inline constexpr char16_t kUninstalled[] = u"版本的插件已卸载。";
inline constexpr char16_t kNothingRecorded[] = u"版本没有本程序安装的插件，无需卸载。";
inline constexpr char16_t kNotReady[] = u"没有安装，或没有安装VBA支持，无法安装插件。";
inline constexpr char16_t kUsage[] =
    u"用法：\r\n"
    u"Draxel.exe                               打开安装窗口\r\n"
    u"Draxel.exe /silent 版本                  不显示窗口，安装到该版本\r\n"
    u"Draxel.exe /uninstall 版本               卸载该版本的插件\r\n"
    u"Draxel.exe /silent /uninstall 版本       不显示窗口，卸载该版本的插件\r\n"
    u"版本：12、X3、X4、X5、X6";

// Where Draxel keeps, per version, what its installs put in place.
inline constexpr char16_t kRecordKey[] = u"Software\\Draxel\\Installed";

}  // namespace installer
