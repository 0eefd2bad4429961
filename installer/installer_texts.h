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

}  // namespace installer
