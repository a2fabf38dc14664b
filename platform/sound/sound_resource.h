#pragma once
// The program's "WAVE" resources by number, found and loaded as the framework does. A loaded
// resource belongs to the program's image: its bytes stay in place, unchanged, until the
// process ends, so a handle or a locked pointer never dangles. GUI thread only.

#include "base/types.h"

#include <cstddef>

struct ResourceBlock;
using HRSRC = const ResourceBlock*;
using HGLOBAL = const ResourceBlock*;

// The resource `name` (a number from MAKEINTRESOURCE) of type `type` ("WAVE", any case) in
// the program; null when it is missing or empty, or the type is not "WAVE". Any module handle
// names the program.
HRSRC FindResource(HMODULE module, LPCSTR name, LPCSTR type);

// The loaded resource that `resource` names; null for a null resource.
HGLOBAL LoadResource(HMODULE module, HRSRC resource);

// The address of the loaded resource's first byte; null for a null handle.
const void* LockResource(HGLOBAL loaded);

// Resources belong to the program's image and are never unloaded: does nothing, returns FALSE.
BOOL FreeResource(HGLOBAL loaded);

// How many bytes of a loaded resource lie from `address` to that resource's end; 0 when
// `address` is not inside any loaded resource.
std::size_t LoadedResourceBytesFrom(const void* address);
