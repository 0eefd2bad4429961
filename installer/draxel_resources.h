// Identifiers of Draxel.exe's resources, shared by its resource script and code.
#pragma once

#define IDB_DRAXEL_BANNER 2
