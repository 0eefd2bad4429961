// The install sequence of one version: colour folder, payload, macro projects,
// system files, capture program, last workspace, message, script, user settings.
#include "installer/install_plan.h"

#include "installer/corel_versions.h"
#include "installer/installer_texts.h"

namespace installer {
namespace {

using common::Text;

// The system files in the order they are copied, each with its path under the
// Windows directory. The database-access library (11th) depends on the version.
struct SystemFile {
  const char16_t* name;
  const char16_t* destination;
};
constexpr SystemFile kSystemFilesBeforeAdo[] = {
    {u"KVX.dll", u"\\system32\\KVX.dll"},
    {u"MSCOMCTL.OCX", u"\\system32\\MSCOMCTL.OCX"},
    {u"ORVAK.dll", u"\\system32\\ORVAK.dll"},
    {u"QUOLAN.dll", u"\\system32\\QUOLAN.dll"},
    {u"MSWINSCK.OCX", u"\\system32\\MSWINSCK.OCX"},
    {u"msinet.OCX", u"\\system32\\msinet.OCX"},
    {u"wbemdisp.tlb", u"\\system32\\wbem\\wbemdisp.tlb"},
    {u"wbemdisp.dll", u"\\system32\\wbem\\wbemdisp.dll"},
    {u"QV128.dll", u"\\system32\\QV128.dll"},
    {u"QVVES.dll", u"\\system32\\QVVES.dll"},
};
constexpr SystemFile kSystemFilesAfterAdo[] = {{u"GDIPLUS.DLL", u"\\system32\\GDIPLUS.DLL"}};
constexpr const char16_t* kMacroProjects[] = {u"\\ZORIK-V2.gms", u"\\下单分割.gms", u"\\QV文件规范.gms"};
constexpr char16_t kToolbar[] = u"\\Draxel工具栏.xslt";
constexpr char16_t kRegocx[] = u"\\Regocx";
constexpr char16_t kColourFolder[] = u"\\COLOR-TD";
constexpr char16_t kMirraFolder[] = u"\\MirraPS";
constexpr char16_t kMirraWorkspace[] = u"\\MirraPS.CW_";
constexpr char16_t kCaptureProgram[] = u"\\Snipz.exe";
constexpr char16_t kCaptureDestination[] = u"c:\\Snipz.exe";
constexpr char16_t kScript[] = u"\\regocx\\regocx.bat";
constexpr char16_t kUserSettings[] = u"\\Quser.ini";

}  // namespace

std::vector<InstallStep> InstallPlan(int version, const InstallContext& ctx) {
  const CorelVersion& v = CorelVersions()[version];
  const Text& a = ctx.install_folder;
  const Text& w = ctx.workspace[version];
  const Text& g = ctx.macro[version];
  const Text regocx = a + kRegocx;
  const Text payload = v.payload;
  const InstallStep pause{StepKind::kPause, Text(), Text()};
  // The cut must leave a folder: an empty or too short W would put the colour
  // folder, the MirraPS folder and the workspace at the root of the current drive.
  const bool has_workspace = w.size() > static_cast<size_t>(v.colour_cut);

  std::vector<InstallStep> steps;
  if (has_workspace)
    steps.push_back({StepKind::kShellCopy, regocx + kColourFolder, w.substr(0, w.size() - v.colour_cut) + kColourFolder});
  if (version == kDrawX6) steps.push_back(pause);
  if (payload.empty()) {
    steps.insert(steps.end(), 3, pause);
  } else {
    if (has_workspace) steps.push_back({StepKind::kShellCopy, a + u"\\" + payload + kMirraFolder, w + kMirraFolder});
    steps.push_back(pause);
    if (has_workspace) steps.push_back({StepKind::kCopyFile, a + u"\\" + payload + kMirraWorkspace, w + kMirraWorkspace});
    steps.push_back(pause);
  }
  for (const char16_t* project : kMacroProjects) steps.push_back({StepKind::kCopyFile, a + project, g + project});
  steps.push_back({StepKind::kCopyFile, regocx + kToolbar, g + kToolbar});
  steps.push_back(pause);
  const auto system_file = [&](const char16_t* name, const Text& destination) {
    steps.push_back({StepKind::kCopyFile, regocx + u"\\" + name, ctx.windows_dir + destination});
  };
  for (const SystemFile& f : kSystemFilesBeforeAdo) system_file(f.name, f.destination);
  system_file(v.ado_library, Text(u"\\system32\\") + v.ado_library);
  for (const SystemFile& f : kSystemFilesAfterAdo) system_file(f.name, f.destination);
  steps.push_back({StepKind::kCopyFile, regocx + kCaptureProgram, kCaptureDestination});
  steps.push_back(pause);
  if (has_workspace) steps.push_back({StepKind::kSaveLastWorkspace, v.settings_key, w + kMirraWorkspace});
  steps.push_back({StepKind::kShowSuccess, v.success, Text()});
  steps.push_back(pause);
  steps.push_back({StepKind::kRunScript, a + kScript, Text()});
  steps.push_back({StepKind::kCopyIfAbsent, regocx + kUserSettings, ctx.windows_dir + kUserSettings});
  return steps;
}

std::vector<InstallStep> InstallPlanForSelection(std::u16string_view selected, const InstallContext& ctx) {
  const std::optional<int> version = VersionOfEntry(selected);
  if (!version) return {};
  return InstallPlan(*version, ctx);
}

}  // namespace installer
