#include "compiler/FunctionsV1.h"

#include <cmath>

#include "compiler/Interfaces.h"

namespace qarn {

std::string RemoveNullChars(std::string_view Text)
{
    std::string out;
    out.reserve(Text.size());
    for (char c : Text)
        if (c != '\0') out.push_back(c);
    return out;
}

std::string ChangeExtension(std::string_view FileName, std::string_view Ext)
{
    std::size_t dot = FileName.find('.');
    std::string out(dot == std::string_view::npos ? FileName : FileName.substr(0, dot));
    out += '.';
    out += Ext;
    return out;
}

std::string JoinFolderAndName(std::string_view Folder, std::string_view Name)
{
    std::string path(Folder);
    if (!path.empty() && path.back() != '/' && path.back() != '\\') path += '/';
    path += Name;
    return path;
}

void DelayLoop(double& Count, IHost* Host)
{
    // A fraction, a negative count or a non-number would never count down to exactly 0.
    double turns = (std::isfinite(Count) && Count > 0) ? std::floor(Count) : 0;
    // A Count of 2.7 runs two turns, so four yields; without a Host the loop only counts down.
    for (; turns > 0; turns -= 1) {
        if (Host) Host->Yield();
        if (Host) Host->Yield();
    }
    Count = 0;
}

}  // namespace qarn
