// Defines the GUIDs declared by the generated interface header, once.
#include <initguid.h>

#include "quolan_idl.h"
