/*
 * Gives the fuzz targets one folder on disk for their inputs and a plain text search that turns
 * down inputs naming system folders.
 */
#include "fuzz/FuzzSupport.h"

#include <fstream>
#include <memory>
#include <stdexcept>

#include "bench/BenchEnvironment.h"

namespace qarn::fuzz {

const std::string& ScratchFolder()
{
    // Both statics are built on the first call and last until the process exits, so the returned
    // reference holds from one input to the next.
    static const auto folder = std::make_unique<bench::ScratchFolder>("fuzz");
    static const std::string path = folder->Folder();
    return path;
}

void WriteFile(const std::string& Folder, const std::string& Name, std::string_view Bytes)
{
    std::ofstream out(Folder + Name, std::ios::binary | std::ios::trunc);
    out.write(Bytes.data(), static_cast<std::streamsize>(Bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + Folder + Name);
}

bool NamesSystemFiles(std::string_view Input)
{
    std::string text(Input);
    for (char& c : text)
        if (c == '\\') c = '/';  // the loader reads a backslash as a folder separator
    // A root matches anywhere in the text, so "src\devices" is turned down too, for its "/dev".
    for (std::string_view root : {"/proc", "/sys", "/dev"})
        if (text.find(root) != std::string::npos) return true;
    return false;
}

}  // namespace qarn::fuzz
