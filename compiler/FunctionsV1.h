// Small helpers for files and waits: NUL removal, the file-extension change, the folder and name
// joined as a path, and the busy wait counted in turns of the message loop.
#pragma once

#include <string>
#include <string_view>

namespace qarn {

class IHost;

// Text without its NUL characters.
std::string RemoveNullChars(std::string_view Text);

// FileName up to and including its first ".", followed by Ext; a name without "." gets "." and
// Ext appended ("prog.txt" -> "prog.obj", "a.b.c" -> "a.obj").
std::string ChangeExtension(std::string_view FileName, std::string_view Ext);

// Folder and Name joined as a path: nothing is put between them when Folder is empty or already
// ends with a separator ("/" or "\"), else "/".
std::string JoinFolderAndName(std::string_view Folder, std::string_view Name);

// Waits Count turns of the message loop (two yields a turn); Count ends at 0. A count that is not
// a whole number of 0 or more is taken down to the whole number below it (0 when negative or not
// a number), so the wait always ends.
void DelayLoop(double& Count, IHost* Host);

}  // namespace qarn
