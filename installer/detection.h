// Start-up detection: from the registry values of each CorelDRAW version to
// its workspace and macro folders, the list entries and the debug log.
#pragma once

#include <array>
#include <functional>
#include <vector>

#include "common/text.h"
#include "installer/corel_versions.h"

namespace installer {

using PerVersion = std::array<common::Text, kVersionCount>;

// The folder that holds the last-used workspace file: the text left of its
// last backslash; empty when there is none.
common::Text WorkspaceFolderOf(std::u16string_view last_workspace);

// The macro (GMS) folder from a program command such as
// "D:\Suite\Programs\App.exe" "%1": the text before the program's last
// backslash, less the \Programs step (9 characters) and the opening quote,
// with \Draw\GMS appended. A command too short for those cuts is kept as it
// was (the step fails for that version only).
common::Text MacroFolderOf(const common::Text& command);

// A version's entry when its macro folder is missing.
common::Text MarkedEntry(int version);

// The registry as detection reads it: GetString over a root and a sub-key.
enum class RegistryRoot { kClassesRoot, kCurrentUser };
using ReadRegistryString =
    std::function<common::Text(RegistryRoot root, const common::Text& path, const common::Text& value)>;
// Whether anything (folder or file) exists at a path.
using PathExists = std::function<bool(const common::Text& path)>;

struct Detection {
  PerVersion workspace;  // the workspace folder of each version; empty when unknown
  PerVersion macro;      // the macro folder of each version; empty when not found
  std::vector<common::Text> entries;  // List1, in table order
  common::Text debug_log;             // Text1
};

// Steps 2 to 8 of start-up, in their order.
Detection Detect(const ReadRegistryString& read, const PathExists& exists);

}  // namespace installer
