// Start-up detection of the installed CorelDRAW versions.
#include "installer/detection.h"

#include "installer/installer_texts.h"

namespace installer {
namespace {

constexpr char16_t kCrLf[] = u"\r\n";
constexpr size_t kProgramsStep = 9;  // "\Programs"
constexpr char16_t kGmsTail[] = u"\\Draw\\GMS";

}  // namespace

common::Text WorkspaceFolderOf(std::u16string_view last_workspace) {
  const size_t slash = last_workspace.rfind(u'\\');
  if (slash == std::u16string_view::npos) return common::Text();
  return common::Text(last_workspace.substr(0, slash));
}

common::Text MacroFolderOf(const common::Text& command) {
  const size_t slash = command.rfind(u'\\');
  if (slash == common::Text::npos) return command;
  // Before the program's backslash; then the \Programs step and the quote go.
  if (slash < kProgramsStep + 1) return command;
  return command.substr(1, slash - kProgramsStep - 1) + kGmsTail;
}

common::Text MarkedEntry(int version) { return common::Text(CorelVersions()[version].list_entry) + kNoVbaMark; }

Detection Detect(const ReadRegistryString& read, const PathExists& exists) {
  const auto& versions = CorelVersions();
  Detection d;
  PerVersion command;
  for (int i = 0; i < kVersionCount; ++i)
    d.workspace[i] = read(RegistryRoot::kCurrentUser, versions[i].settings_key, kLastWorkspaceValue);
  for (int i = 0; i < kVersionCount; ++i) command[i] = read(RegistryRoot::kClassesRoot, versions[i].command_key, u"");

  // First block: the raw values of 12, X3, X4 and X5 (X6's are not logged).
  for (int i = kDraw12; i <= kDrawX5; ++i) d.debug_log += kCrLf + d.workspace[i] + kCrLf + command[i];

  for (auto& w : d.workspace)
    if (!w.empty()) w = WorkspaceFolderOf(w);
  for (int i = 0; i < kVersionCount; ++i)
    d.macro[i] = command[i].empty() ? common::Text() : MacroFolderOf(command[i]);

  for (int i = 0; i < kVersionCount; ++i) {
    if (d.macro[i].empty()) continue;
    d.entries.push_back(exists(d.macro[i]) ? common::Text(versions[i].list_entry) : MarkedEntry(i));
  }

  // Second block: the derived folders of 12, X3, X4 and X6 (X5's are not logged).
  d.debug_log += kCrLf;
  d.debug_log += kDebugSeparator;
  for (int i : {kDraw12, kDrawX3, kDrawX4, kDrawX6}) d.debug_log += kCrLf + d.workspace[i] + kCrLf + d.macro[i];
  return d;
}

}  // namespace installer
