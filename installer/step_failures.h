// Failed install and uninstall steps, and the texts that report them: the
// warning box after an install or uninstall, and the silent mode's lines.
#pragma once

#include <vector>

#include "common/text.h"
#include "installer/install_plan.h"

namespace installer {

struct StepFailure {
  common::Text what;    // the step: what it copied, wrote, ran or removed
  common::Text reason;  // the system's description of the error
};

// A step as its failure names it ("复制 A 到 B", "写入注册表 …"). Empty for
// the steps that cannot fail (pauses, the message).
common::Text StepDescription(const InstallStep& step);

// The reason for a script that ended with a non-zero exit status, followed
// by what it wrote (its lines, without blank ones).
common::Text ScriptFailureReason(unsigned long exit_status, std::u16string_view output);

// The warning box's text: the header, then one line per failure, "what：reason".
common::Text FailureReport(std::u16string_view header, const std::vector<StepFailure>& failures);

// The headers of the install's and the uninstall's warning boxes for a version.
common::Text InstallFailedHeader(int version);
common::Text UninstallFailedHeader(int version);

}  // namespace installer
