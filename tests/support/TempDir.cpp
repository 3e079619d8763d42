/*
 * Creates a randomly named folder, reads and writes files in it byte for byte, and deletes it on
 * destruction.
 */
#include "support/TempDir.h"

#include <random>
#include <sstream>

namespace qarn::test {

TempDir::TempDir()
{
    std::random_device rd;
    for (;;) {
        auto candidate = std::filesystem::temp_directory_path() /
                         ("qarn-test-" + std::to_string(rd()) + std::to_string(rd()));
        // create_directory returns false when the name already exists, so the loop tries another
        // and never shares a folder.
        if (std::filesystem::create_directory(candidate)) {
            mPath = candidate;
            break;
        }
    }
}

TempDir::~TempDir()
{
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(mPath, ec);
}

std::string TempDir::Write(const std::string& Name, const std::string& Content) const
{
    auto full = mPath / Name;
    // Name may include subfolders, which are created first.
    std::filesystem::create_directories(full.parent_path());
    std::ofstream out(full, std::ios::binary);
    out << Content;
    return full.string();
}

std::string TempDir::Read(const std::string& Name) const
{
    std::ifstream in(mPath / Name, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace qarn::test
