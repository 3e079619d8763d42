// A fresh temporary folder for one test, removed with everything in it when the object goes.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

namespace qarn::test {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return mPath; }
    // The folder as text, ending in "/".
    std::string Folder() const { return mPath.string() + "/"; }
    // Writes Content (bytes as given) to Name inside the folder; returns the full path.
    std::string Write(const std::string& Name, const std::string& Content) const;
    // The bytes of Name inside the folder ("" when missing).
    std::string Read(const std::string& Name) const;

private:
    std::filesystem::path mPath;
};

}  // namespace qarn::test
