// A seeded generator of realistic programs in the default language: global declarations,
// DataTables, routines with parameters and return values, event handlers and a main block with a
// mix of arithmetic, motor and servo statements, conditions with else parts, loops, selections,
// built-in functions and routine calls. A program is a key file and two include files. The same
// seed and size always give the same bytes, so figures from different runs compare.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace qarn::bench {

struct GeneratedFile {
    std::string Name;  // file name without folder
    std::string Text;  // lines ended by CR LF
    int Lines = 0;
};

struct GeneratedProgram {
    // Files[0] is the key file; the others are the include files it names.
    std::vector<GeneratedFile> Files;
    int TotalLines() const;
};

// A program of about TargetLines source lines (within a few lines; at least about 60).
GeneratedProgram GenerateProgram(int TargetLines, unsigned Seed = 1);

// Writes every file of Program into Folder (which must exist).
void WriteProgram(const GeneratedProgram& Program, const std::filesystem::path& Folder);

}  // namespace qarn::bench
