// fuzz_seed_corpus REPO_ROOT OUT_DIR: builds the fuzz targets' seed corpora and the compile
// target's keyword dictionary:
//   OUT_DIR/compile/   one input per golden case (its key file, and its first include file)
//   OUT_DIR/config/    the default instruction configuration and every .cfg file under tests/
//   OUT_DIR/settings/  the settings files kept in fuzz/seeds/settings/
//   OUT_DIR/compile.dict  every keyword of the default configuration
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Binary mode keeps CR LF pairs and NUL bytes as they are. A file that cannot be opened reads as
// "".
std::string ReadAll(const fs::path& Path)
{
    std::ifstream in(Path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteAll(const fs::path& Path, const std::string& Bytes)
{
    std::ofstream out(Path, std::ios::binary | std::ios::trunc);
    out << Bytes;
}

// Changes ASCII letters only and keeps the length, so a position found in the result is also valid
// in the original line.
std::string Upper(std::string Text)
{
    for (char& c : Text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return Text;
}

// The first file named by an include line of Key that exists in Folder ("" when none).
std::string FirstInclude(const std::string& Key, const fs::path& Folder)
{
    std::istringstream lines(Key);
    std::string line;
    while (std::getline(lines, line)) {
        // The word is sought in any letter case, and the quote only from that word onward. For a
        // line of two spaces and then include "a.txt", at is 2, open is 10 and close is 16, which
        // gives a name of 5 characters. A line that lacks the word or either quote is passed over.
        const std::size_t at = Upper(line).find("INCLUDE");
        const std::size_t open = line.find('"', at == std::string::npos ? 0 : at);
        if (at == std::string::npos || open == std::string::npos) continue;
        const std::size_t close = line.find('"', open + 1);
        if (close == std::string::npos) continue;
        const std::string name = line.substr(open + 1, close - open - 1);
        // A name with no file behind it does not end the search; a later include line may still
        // supply one.
        if (!name.empty() && fs::is_regular_file(Folder / name)) return name;
    }
    return "";
}

int CompileSeeds(const fs::path& Root, const fs::path& Out)
{
    int count = 0;
    // With ec a missing folder gives an empty loop instead of an exception; the count then stays 0
    // and main returns 1.
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(Root / "tests" / "golden", ec)) {
        const fs::path key = entry.path() / "main.txt";
        if (!entry.is_directory() || !fs::is_regular_file(key)) continue;
        std::string seed = ReadAll(key);
        const std::string include = FirstInclude(seed, entry.path());
        // This is the layout the compile target splits at its first two NUL bytes. The leading NUL
        // is a char, not a string literal, because a literal would end at that NUL and add
        // nothing. A case without an include stays the bare key file.
        if (!include.empty()) seed += '\0' + include + '\0' + ReadAll(entry.path() / include);
        WriteAll(Out / entry.path().filename(), seed);
        ++count;
    }
    return count;
}

int ConfigSeeds(const fs::path& Root, const fs::path& Out)
{
    int count = 0;
    fs::copy_file(Root / "resources" / "QarnCompiler.cfg", Out / "default.cfg",
                  fs::copy_options::overwrite_existing);
    // The default file counts as 1, so the first file found under tests/ becomes tests-2.cfg. The
    // running number keeps files of the same name in different folders from overwriting each
    // other.
    ++count;
    std::error_code ec;
    // Stepping with increment(ec) rather than ++ keeps a folder that cannot be read from throwing;
    // the walk ends there instead.
    for (auto it = fs::recursive_directory_iterator(Root / "tests", ec);
         it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file() || it->path().extension() != ".cfg") continue;
        WriteAll(Out / ("tests-" + std::to_string(++count) + ".cfg"), ReadAll(it->path()));
    }
    return count;
}

int SettingsSeeds(const fs::path& Root, const fs::path& Out)
{
    int count = 0;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(Root / "fuzz" / "seeds" / "settings", ec)) {
        if (!entry.is_regular_file()) continue;
        // Overwriting lets the tool run again into the same output folder.
        fs::copy_file(entry.path(), Out / entry.path().filename(),
                      fs::copy_options::overwrite_existing);
        ++count;
    }
    return count;
}

// One dictionary entry per keyword (the second field of each command record).
int Dictionary(const fs::path& Root, const fs::path& Out)
{
    std::istringstream lines(ReadAll(Root / "resources" / "QarnCompiler.cfg"));
    std::ofstream dict(Out, std::ios::trunc);
    std::string line;
    int count = 0;
    while (std::getline(lines, line)) {
        const std::size_t comma = line.find(',');
        // A line that has a comma is not empty, so line[0] is only read when there is a character.
        if (comma == std::string::npos || line[0] == 'E' || line.rfind("R0,", 0) == 0) continue;
        std::size_t begin = comma + 1, end = line.find(',', begin);
        // For a quoted field begin moves past the opening quote and end becomes the closing one,
        // so a comma inside the keyword is kept: in K1,"A,B",2 begin goes from 3 to 4, end is 7
        // and the word is A,B. An empty field, or one with no closing comma or quote, gives no
        // entry.
        if (line[begin] == '"') end = line.find('"', ++begin);
        if (end == std::string::npos || end <= begin) continue;
        std::string word;
        for (char c : line.substr(begin, end - begin)) {
            // Dictionary entries stand in quotes, so a quote or backslash inside the word needs a
            // backslash before it.
            if (c == '"' || c == '\\') word += '\\';
            word += c;
        }
        dict << "\"" << word << "\"\n";
        ++count;
    }
    // These entries are already escaped, so they are written as they stand, and they are not part
    // of the returned count.
    for (const char* extra : {"\\x00", ",", "(", ")", "\\\"", ";", "0FFH", "\\x0d\\x0a"})
        dict << "\"" << extra << "\"\n";
    return count;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s REPO_ROOT OUT_DIR\n", argv[0]);
        return 2;
    }
    const fs::path root = argv[1], out = argv[2];
    try {
        // Creating the subfolders also creates OUT_DIR itself, which the dictionary file needs.
        for (const char* dir : {"compile", "config", "settings"}) fs::create_directories(out / dir);
        const int compile = CompileSeeds(root, out / "compile");
        const int config = ConfigSeeds(root, out / "config");
        const int settings = SettingsSeeds(root, out / "settings");
        const int words = Dictionary(root, out / "compile.dict");
        std::printf("seeds: %d compile, %d config, %d settings; %d dictionary words\n", compile,
                    config, settings, words);
        // Only the compile seeds and the keywords decide success here; a failed copy of the
        // default configuration arrives as an exception below.
        return compile > 0 && words > 0 ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
