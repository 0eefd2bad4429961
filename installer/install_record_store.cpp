// Reading and writing the install records as registry values: "Created"
// (REG_MULTI_SZ), "WorkspaceWritten" and "WorkspaceBefore" (REG_SZ, each
// only when there is one).
#include "installer/install_record_store.h"

#include <windows.h>

#include "installer/installer_texts.h"
#include "installer/registry_helpers.h"
#include "installer/wide.h"

namespace installer {
namespace {

constexpr char16_t kCreated[] = u"Created";
constexpr char16_t kWorkspaceWritten[] = u"WorkspaceWritten";
constexpr char16_t kWorkspaceBefore[] = u"WorkspaceBefore";

common::Text KeyOf(int version) { return common::Text(kRecordKey) + u"\\" + CorelVersions()[version].list_entry; }

bool KeyExists(const common::Text& path) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, Wide(path), 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) return false;
  RegCloseKey(key);
  return true;
}

}  // namespace

InstallRecords LoadInstallRecords() {
  InstallRecords records;
  for (int v = 0; v < kVersionCount; ++v) {
    const common::Text key = KeyOf(v);
    if (!KeyExists(key)) continue;
    InstallRecord r;
    r.created = ReadMultiString(HKEY_CURRENT_USER, key, kCreated);
    r.workspace_written = ReadStringValue(HKEY_CURRENT_USER, key, kWorkspaceWritten);
    r.workspace_before = ReadStringValue(HKEY_CURRENT_USER, key, kWorkspaceBefore);
    records[v] = r;
  }
  return records;
}

long SaveInstallRecord(int version, const InstallRecord& record) {
  const common::Text key = KeyOf(version);
  LONG rc = WriteMultiString(HKEY_CURRENT_USER, key, kCreated, record.created);
  const auto put = [&](const char16_t* name, const std::optional<common::Text>& value) {
    const LONG r = value ? WriteStringValue(HKEY_CURRENT_USER, key, name, *value)
                         : DeleteValue(HKEY_CURRENT_USER, key, name);
    if (rc == ERROR_SUCCESS) rc = r;
  };
  put(kWorkspaceWritten, record.workspace_written);
  put(kWorkspaceBefore, record.workspace_before);
  return rc;
}

long DeleteInstallRecord(int version) {
  const LONG rc = RegDeleteKeyW(HKEY_CURRENT_USER, Wide(KeyOf(version)));
  return rc == ERROR_FILE_NOT_FOUND ? ERROR_SUCCESS : rc;
}

}  // namespace installer
