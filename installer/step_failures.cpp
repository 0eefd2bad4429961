// Texts of failed steps: their descriptions, the script's reason and the report.
#include "installer/step_failures.h"

#include <string>

#include "installer/corel_versions.h"
#include "installer/installer_texts.h"

namespace installer {

using common::Text;

Text StepDescription(const InstallStep& step) {
  switch (step.kind) {
    case StepKind::kShellCopy:
    case StepKind::kCopyFile:
    case StepKind::kCopyIfAbsent: return Text(kCopyStep) + step.source + kCopyStepTo + step.target;
    case StepKind::kSaveLastWorkspace:
      return Text(kRegistryStep) + u"HKEY_CURRENT_USER\\" + step.source + u"\\" + kLastWorkspaceValue;
    case StepKind::kRunScript: return Text(kRunStep) + step.source;
    case StepKind::kPause:
    case StepKind::kShowSuccess: break;
  }
  return Text();
}

Text ScriptFailureReason(unsigned long exit_status, std::u16string_view output) {
  const std::string number = std::to_string(exit_status);
  Text reason = Text(kExitStatusReason) + Text(number.begin(), number.end());
  for (const Text& line : common::Split(common::Replace(output, u"\r", u""), u"\n")) {
    if (!common::TrimSpaces(line).empty()) reason += u"\r\n    " + common::TrimSpaces(line);
  }
  return reason;
}

Text FailureReport(std::u16string_view header, const std::vector<StepFailure>& failures) {
  Text text(header);
  for (const StepFailure& f : failures) text += u"\r\n" + f.what + kReasonSeparator + f.reason;
  return text;
}

Text InstallFailedHeader(int version) { return Text(CorelVersions()[version].list_entry) + kInstallFailedHeader; }
Text UninstallFailedHeader(int version) { return Text(CorelVersions()[version].list_entry) + kUninstallFailedHeader; }

}  // namespace installer
