// Parsing Draxel's switches and version names.
#include "installer/draxel_command_line.h"

#include "installer/corel_versions.h"

namespace installer {
namespace {

// The short names and program versions of the version table's rows, in its order.
constexpr const char16_t* kShortNames[kVersionCount] = {u"12", u"X3", u"X4", u"X5", u"X6"};
constexpr const char16_t* kProgramVersions[kVersionCount] = {u"12", u"13", u"14", u"15", u"16"};

bool IsSwitch(std::u16string_view arg, std::u16string_view name) {
  return arg.size() == name.size() + 1 && (arg[0] == u'/' || arg[0] == u'-') &&
         common::EqualsIgnoringAsciiCase(arg.substr(1), name);
}

}  // namespace

std::optional<int> VersionOfName(std::u16string_view name) {
  for (int i = 0; i < kVersionCount; ++i) {
    if (common::EqualsIgnoringAsciiCase(name, CorelVersions()[i].list_entry) ||
        common::EqualsIgnoringAsciiCase(name, kShortNames[i]) || name == kProgramVersions[i])
      return i;
  }
  return std::nullopt;
}

DraxelCommand ParseDraxelCommandLine(const std::vector<common::Text>& args) {
  DraxelCommand command;
  if (args.empty()) return command;
  bool uninstall = false;
  std::vector<common::Text> names;
  for (const common::Text& arg : args) {
    if (IsSwitch(arg, u"silent")) {
      command.silent = true;
    } else if (IsSwitch(arg, u"uninstall")) {
      if (uninstall) names.push_back(arg);  // twice: not understood
      uninstall = true;
    } else {
      names.push_back(arg);
    }
  }
  const std::optional<int> version = names.size() == 1 ? VersionOfName(names[0]) : std::nullopt;
  // An install from the command line is always silent: /uninstall alone may
  // show its outcome, a bare version name is not a command.
  if (!version || (!uninstall && !command.silent)) {
    command.mode = DraxelMode::kUsageError;
    return command;
  }
  command.mode = uninstall ? DraxelMode::kUninstall : DraxelMode::kInstall;
  command.version = *version;
  return command;
}

}  // namespace installer
