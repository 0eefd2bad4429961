// The install records in the registry: HKEY_CURRENT_USER\Software\Draxel\Installed,
// one key per version's list entry (the same user whose LastWorkspaceUsed they restore).
#pragma once

#include "installer/install_record.h"

namespace installer {

InstallRecords LoadInstallRecords();

// Writes a version's record; the system's error code (ERROR_SUCCESS when written).
long SaveInstallRecord(int version, const InstallRecord& record);

// Removes a version's record (nothing of Draxel's is left there).
long DeleteInstallRecord(int version);

}  // namespace installer
