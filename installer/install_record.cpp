// Keeping the record of an install and planning the uninstall from it.
#include "installer/install_record.h"

#include <algorithm>

namespace installer {
namespace {

bool SamePath(std::u16string_view a, std::u16string_view b) { return common::EqualsIgnoringAsciiCase(a, b); }

}  // namespace

bool IsComLibraryPath(std::u16string_view path) {
  for (std::u16string_view name : {std::u16string_view(u"\\KVX.dll"), std::u16string_view(u"\\QUOLAN.dll")}) {
    if (path.size() >= name.size() && SamePath(path.substr(path.size() - name.size()), name)) return true;
  }
  return false;
}

bool HoldsPath(const std::vector<common::Text>& paths, std::u16string_view path) {
  return std::any_of(paths.begin(), paths.end(), [&](const common::Text& p) { return SamePath(p, path); });
}

std::vector<common::Text> RecordedPaths(const InstallRecords& records) {
  std::vector<common::Text> paths;
  for (const auto& r : records)
    if (r)
      for (const common::Text& p : r->created)
        if (!HoldsPath(paths, p)) paths.push_back(p);
  return paths;
}

bool IsRemovablePath(std::u16string_view path) {
  size_t root = 0;  // the length of "X:\" or "\\server\share\"
  if (path.size() > 3 && path[1] == u':' && path[2] == u'\\' &&
      ((path[0] >= u'A' && path[0] <= u'Z') || (path[0] >= u'a' && path[0] <= u'z'))) {
    root = 3;
  } else if (path.size() > 2 && path[0] == u'\\' && path[1] == u'\\') {
    const size_t server = path.find(u'\\', 2);
    const size_t share = server == std::u16string_view::npos ? server : path.find(u'\\', server + 1);
    if (server == 2 || share == std::u16string_view::npos || share == server + 1) return false;
    root = share + 1;
  } else {
    return false;
  }
  for (const common::Text& step : common::Split(path.substr(root), u"\\")) {
    if (step.empty() || step == u"." || step == u"..") return false;
  }
  return true;
}

InstallRecord AfterInstall(std::optional<InstallRecord> record, const InstallOutcome& outcome) {
  InstallRecord r = record.value_or(InstallRecord{});
  for (const common::Text& path : outcome.created)
    if (!HoldsPath(r.created, path)) r.created.push_back(path);
  if (outcome.wrote_workspace) {
    // The value found is the user's own unless it is what an earlier install
    // wrote: then the one saved back then stays.
    if (!r.workspace_written || outcome.workspace_before != r.workspace_written)
      r.workspace_before = outcome.workspace_before;
    r.workspace_written = outcome.workspace_written;
  }
  return r;
}

UninstallPlan PlanUninstall(int version, const InstallRecords& records,
                            const std::optional<common::Text>& current_workspace) {
  UninstallPlan plan;
  const InstallRecord& mine = *records[version];
  for (auto it = mine.created.rbegin(); it != mine.created.rend(); ++it) {
    bool shared = false;
    for (int other = 0; other < kVersionCount; ++other)
      if (other != version && records[other] && HoldsPath(records[other]->created, *it)) shared = true;
    if (shared || !IsRemovablePath(*it)) continue;
    plan.remove.push_back(*it);
    if (IsComLibraryPath(*it)) plan.unregister = true;
  }
  if (mine.workspace_written && current_workspace == mine.workspace_written) {
    if (mine.workspace_before) {
      plan.workspace = UninstallPlan::Workspace::kRestore;
      plan.workspace_restore = *mine.workspace_before;
    } else {
      plan.workspace = UninstallPlan::Workspace::kDelete;
    }
  }
  return plan;
}

}  // namespace installer
