// The source loader: reads a source file line by line into source lines, appends them to the
// compile's line list and runs the first pass on each as soon as it is read, so an include file's
// lines stand directly after its include line. A file that cannot be found is asked for in a file
// dialog before it is reported.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace qarn {

class CommandManager;
class Compiler;
class SourceLine;

// Include files may nest this deep (the key file is depth 1); a deeper include is refused.
inline constexpr int kMaxIncludeLevel = 256;

// What one compile may load, each far above any real program (whose object code must fit the
// controller's 64 KB): more bytes than the bound, in one file or in all (E71), a longer line
// (E72), more lines in all (E73) or more file loads in all (E74; an include read again counts
// again) stops the load with the message on the line that goes beyond the bound.
inline constexpr std::size_t kMaxSourceBytes = 64u << 20;
inline constexpr std::size_t kMaxSourceLineLength = 64u << 10;
inline constexpr std::size_t kMaxSourceLines = 2000000;
inline constexpr int kMaxFileLoads = 4096;

// Reads FileName from folder PathName (or as written when FileName is an absolute path; a "\"
// in FileName separates folders). FirstFile starts a new load at depth 1; IncludeLine is the
// include line that asked for the file (null for the key file). True when the file was read to
// its end or until a structure error stopped the load; false when it could not be read.
bool LoadSourceFile(Compiler& C, const std::string& PathName, const std::string& FileName,
                    bool FirstFile, SourceLine* IncludeLine);

// The lines of a file's bytes; CR LF, LF and CR each end a line, and a final line end adds no
// empty line.
std::vector<std::string> SplitSourceLines(const std::string& Bytes);

// The include file names a source text asks for, in line order: the argument, without its
// quotes, of every line the first pass reads as an include.
std::vector<std::string> IncludeFileNames(const CommandManager& Commands, const std::string& Bytes);

// The path a file is opened under: FileName alone when it is absolute, else PathName and
// FileName joined by "/" (none added when PathName already ends with one).
std::string FormSourcePath(const std::string& PathName, const std::string& FileName);

}  // namespace qarn
