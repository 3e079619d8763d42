// Whether the controller stands at its debug prompt, judged from the terminal screen.
#pragma once

#include "compiler/NoCase.h"
#include "link/core/CommandTexts.h"

#include <string_view>

namespace qarn::link {

// True when the screen's last 61 characters are the debug prompt, in any letter case; a shorter
// screen is never at the prompt.
inline bool EndsWithDebugPrompt(std::string_view Screen)
{
    if (Screen.size() < kDebugPrompt.size()) return false;
    return EqualsNoCase(Screen.substr(Screen.size() - kDebugPrompt.size()), kDebugPrompt);
}

}  // namespace qarn::link
