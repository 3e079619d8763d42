#include "compiler/SourceLoader.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <utility>

#include "compiler/BlockStructure.h"
#include "compiler/CommandArgument.h"
#include "compiler/Compiler.h"
#include "compiler/LineNormaliser.h"
#include "compiler/MessageCodes.h"
#include "compiler/Types.h"

namespace qarn {

namespace {

enum class ReadOutcome { Ok, NotFound, Failed, TooLarge };

// Reads the whole file as bytes, at most Budget of them. Only regular files are read, so a
// folder, a pipe or a device named in an include is refused instead of blocking the load; nor is
// more than the budget read, whatever size the file claims.
ReadOutcome ReadFileBytes(const std::string& Path, std::size_t Budget, std::string& Bytes)
{
    std::error_code ec;
    auto status = std::filesystem::status(Path, ec);
    if (!std::filesystem::exists(status)) return ReadOutcome::NotFound;
    if (!std::filesystem::is_regular_file(status)) return ReadOutcome::Failed;
    const std::uintmax_t size = std::filesystem::file_size(Path, ec);
    if (!ec && size > Budget) return ReadOutcome::TooLarge;
    std::ifstream in(Path, std::ios::binary);
    if (!in) return ReadOutcome::Failed;
    // In blocks rather than character by character; the size only sets the room kept.
    Bytes.clear();
    if (!ec) Bytes.reserve(static_cast<std::size_t>(size));
    char block[1 << 14];
    while (in.read(block, sizeof block) || in.gcount() > 0) {
        Bytes.append(block, static_cast<std::size_t>(in.gcount()));
        if (Bytes.size() > Budget) return ReadOutcome::TooLarge;
    }
    return in.bad() ? ReadOutcome::Failed : ReadOutcome::Ok;
}

// Reports Code and stops the whole load: on Line when there is one (an include line or the line
// that goes beyond a bound), so that every including file stops too.
void StopLoad(Compiler& C, const char* Code, SourceLine* Line,
              const std::optional<std::string>& Extra = std::nullopt)
{
    C.ReportError(Code, Line, Extra);
    if (Line) ChangeCompileState(C, csError, *Line);
}

std::string WithSlashes(std::string Name)
{
    for (char& c : Name)
        if (c == '\\') c = '/';
    return Name;
}

bool IsAbsolute(const std::string& Name)
{
    return !Name.empty() && Name.front() == '/';
}

// Keeps the include depth right on every way out of a load.
class IncludeLevelStep {
public:
    IncludeLevelStep(Compiler& C, bool FirstFile) : mC(C)
    {
        if (FirstFile)
            mC.gIncludeLevel = 1;
        else
            ++mC.gIncludeLevel;
    }
    ~IncludeLevelStep() { --mC.gIncludeLevel; }
    IncludeLevelStep(const IncludeLevelStep&) = delete;
    IncludeLevelStep& operator=(const IncludeLevelStep&) = delete;

private:
    Compiler& mC;
};

// Asks for a replacement of a file that was not found; nothing when the dialog is cancelled.
std::optional<std::string> AskForFile(Compiler& C, const std::string& Path,
                                      const std::string& FileName, const std::string& PathName)
{
    if (!C.Host) return std::nullopt;
    C.Host->Beep();
    FileDialogRequest request;
    request.DialogTitle = "Cannot Find " + Path;
    request.FileName = FileName;
    request.Directory = PathName;
    request.Flags = cdlOFNFileMustExist;
    return C.Host->ShowOpen(request);
}

// Reads the file at Path, asking for a replacement while it is not found. False (after "E60")
// when no file could be read.
bool ReadWithDialog(Compiler& C, std::string& Path, const std::string& FileName,
                    const std::string& PathName, SourceLine* IncludeLine, std::string& Bytes)
{
    const std::string formed = Path;
    const std::size_t budget = kMaxSourceBytes - std::min(C.gBytesLoaded, kMaxSourceBytes);
    ReadOutcome outcome = ReadFileBytes(Path, budget, Bytes);
    while (outcome == ReadOutcome::NotFound) {
        std::optional<std::string> chosen = AskForFile(C, formed, FileName, PathName);
        if (!chosen || chosen->empty() || *chosen == Path) break;  // cancelled, or no progress
        Path = *chosen;
        outcome = ReadFileBytes(Path, budget, Bytes);
    }
    if (outcome == ReadOutcome::Ok) {
        C.gBytesLoaded += Bytes.size();
        return true;
    }
    if (outcome == ReadOutcome::TooLarge)
        StopLoad(C, msgSourceTooLarge, IncludeLine, Path);
    else
        C.ReportError(msgSourceFileNotFound, IncludeLine, Path);
    return false;
}

// Splits a text into its lines (without their ends: CR LF, CR or LF), one after another. The
// position of the next LF is kept, so a text whose lines end in CR alone is still read once.
class LineCursor {
public:
    explicit LineCursor(std::string_view Bytes) : mBytes(Bytes) {}

    // The next line; false when no line starts at the current position.
    bool Next(std::string_view& Line)
    {
        if (mPos >= mBytes.size()) return false;
        const std::size_t end = LineEnd();
        Line = mBytes.substr(mPos, end - mPos);
        mPos = end == mBytes.size() ? end : end + 1;
        if (end < mBytes.size() && mBytes[end] == '\r' && mPos < mBytes.size() &&
            mBytes[mPos] == '\n')
            ++mPos;
        return true;
    }

private:
    // The first line end at or after mPos, or the size: the next LF, then the first CR before it
    // (in a CR LF text the one just before it).
    std::size_t LineEnd()
    {
        const char* const first = mBytes.data();
        if (!mLfKnown || mNextLf < mPos) {
            const void* lf = std::memchr(first + mPos, '\n', mBytes.size() - mPos);
            mNextLf =
                lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - first) : mBytes.size();
            mLfKnown = true;
        }
        const void* cr = std::memchr(first + mPos, '\r', mNextLf - mPos);
        return cr ? static_cast<std::size_t>(static_cast<const char*>(cr) - first) : mNextLf;
    }

    std::string_view mBytes;
    std::size_t mPos = 0;
    std::size_t mNextLf = 0;  // the next LF (or the size), while mLfKnown and not behind mPos
    bool mLfKnown = false;
};

// The code of the bound that a new line of Text goes beyond, or nullptr.
const char* BoundExceeded(const Compiler& C, std::string_view Text)
{
    if (C.gSourceLines.size() >= kMaxSourceLines) return msgTooManyLines;
    if (Text.size() > kMaxSourceLineLength) return msgLineTooLong;
    return nullptr;
}

// Line by line straight from the file's bytes, so no list of all its lines is built first. The
// lines' raw texts are views of the one copy of the bytes.
void ReadLines(Compiler& C, const SharedText& Bytes, const std::string& PathName,
               const std::string& FileName)
{
    // One copy of the names for all the file's lines.
    const SharedText fileName(FileName);
    const SharedText pathName(PathName);
    LineCursor cursor(Bytes);
    std::string_view text;
    for (int number = 1; GetCompileState(C) != csError && cursor.Next(text); ++number) {
        SourceLinePtr line = C.NewSourceLine();
        line->FileName = fileName;
        line->PathName = pathName;
        line->FileLineNo = number;
        const char* bound = BoundExceeded(C, text);
        if (!bound)
            line->SourceText =
                TextSlice(Bytes, static_cast<std::size_t>(text.data() - Bytes.data()), text.size());
        SourceLine& added = C.AppendSourceLine(std::move(line));
        if (bound) {
            StopLoad(C, bound, &added);
            break;
        }
        added.ParseDeclares();
        C.Yield();
    }
}

}  // namespace

std::vector<std::string> SplitSourceLines(const std::string& Bytes)
{
    std::vector<std::string> lines;
    LineCursor cursor(Bytes);
    std::string_view text;
    while (cursor.Next(text)) lines.emplace_back(text);
    return lines;
}

std::vector<std::string> IncludeFileNames(const CommandManager& Commands, const std::string& Bytes)
{
    std::vector<std::string> names;
    const std::string operators = OperatorCharacters(Commands);
    for (const std::string& line : SplitSourceLines(Bytes)) {
        const NormalisedLine parsed = NormaliseText(line, operators);
        const Command* cmd = Commands.FindCommand(parsed.ParsedLine);
        if (!cmd || !TokenIs(cmd->Token(), tkInclude)) continue;
        std::string name = ArgumentText(parsed.ParsedLine, *cmd);
        names.push_back(StripQuotes(name));
    }
    return names;
}

std::string FormSourcePath(const std::string& PathName, const std::string& FileName)
{
    std::string name = WithSlashes(FileName);
    if (IsAbsolute(name) || PathName.empty()) return name;
    return PathName.back() == '/' ? PathName + name : PathName + "/" + name;
}

bool LoadSourceFile(Compiler& C, const std::string& PathName, const std::string& FileName,
                    bool FirstFile, SourceLine* IncludeLine)
{
    IncludeLevelStep level(C, FirstFile);
    if (C.gIncludeLevel >= kMaxIncludeLevel) {
        // Runaway nesting (a file that includes itself): report once and stop the whole load.
        StopLoad(C, msgIncludeTooDeep, IncludeLine, FileName);
        return false;
    }
    if (++C.gFileLoads > kMaxFileLoads) {
        // Includes that repeat (each file including the next twice) multiply without nesting
        // deeply.
        StopLoad(C, msgTooManyFileLoads, IncludeLine, FileName);
        return false;
    }
    const std::string formed = FormSourcePath(PathName, FileName);
    std::string path = formed;
    std::string bytes;
    if (!ReadWithDialog(C, path, FileName, PathName, IncludeLine, bytes)) return false;
    SharedText text;
    text = std::move(bytes);
    if (path != formed) {
        // A replacement chosen in the dialog: its lines name the file that was really read, so
        // a message about them leads back to that file.
        const std::size_t slash = path.find_last_of('/');
        const std::string folder =
            slash == std::string::npos ? "" : path.substr(0, slash == 0 ? 1 : slash);
        const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
        C.Errors.NotifySourceFileOpen(folder, name);
        ReadLines(C, text, folder, name);
        return true;
    }
    C.Errors.NotifySourceFileOpen(IsAbsolute(WithSlashes(FileName)) ? "" : PathName, FileName);
    ReadLines(C, text, PathName, FileName);
    return true;
}

}  // namespace qarn
