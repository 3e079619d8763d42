// What the fuzz targets share: one scratch folder per fuzzing process, file writing, and the
// guard that keeps an input from naming the system's special files (the fuzzer may run as root,
// and an include of such a file would read memory images or never end).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace qarn::fuzz {

// The process's scratch folder, ending in "/"; removed when the process ends.
const std::string& ScratchFolder();

// Writes Bytes to Folder + Name, replacing what was there.
void WriteFile(const std::string& Folder, const std::string& Name, std::string_view Bytes);

// True when the input names a path below /proc, /sys or /dev (with either kind of slash).
bool NamesSystemFiles(std::string_view Input);

// The input's bytes as a view.
inline std::string_view AsText(const uint8_t* Data, std::size_t Size)
{
    return {reinterpret_cast<const char*>(Data), Size};
}

}  // namespace qarn::fuzz
