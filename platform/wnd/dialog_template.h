#pragma once
// Dialog templates from the program's resources (":/orba/dialog/<id>", JSON).

#include "base/types.h"

#include <optional>
#include <string>

inline constexpr DWORD DS_FIXEDSYS = 0x0008;
inline constexpr DWORD DS_SETFONT = 0x0040;
inline constexpr DWORD DS_MODALFRAME = 0x0080;

struct DialogTemplate {
    int id = 0;
    std::string caption;
    // The style bits the template's names stand for; unknown names are left out.
    DWORD style = 0;
    // The client size in pixels: the template's clientWidth × clientHeight, or, when it gives
    // none, its size in dialog units at base units of 6 × 13 pixels.
    int clientWidth = 0;
    int clientHeight = 0;
};

// Dialog template `id`; none when it is missing or not a JSON object with a positive size.
std::optional<DialogTemplate> LoadDialogTemplate(int id);
