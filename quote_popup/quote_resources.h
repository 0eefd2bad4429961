// Identifiers of QUOLAN.dll's resources, shared by its resource script and code.
#pragma once

#define IDB_QUOTE_BACKGROUND 2
