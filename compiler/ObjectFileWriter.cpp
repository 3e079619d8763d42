#include "compiler/ObjectFileWriter.h"

#include <cstring>
#include <memory>
#include <stdexcept>
#include <string_view>

#include "compiler/AtomicFileWriter.h"
#include "compiler/Compiler.h"
#include "compiler/FunctionsV1.h"
#include "compiler/FunctionsV2.h"
#include "compiler/Interfaces.h"
#include "compiler/ListingComposer.h"
#include "compiler/MessageCodes.h"
#include "compiler/ObjectLineList.h"

namespace qarn {
namespace {

constexpr size_t kLongLine = 256;

void WriteCrLf(std::ostream& Out, const std::string& Text)
{
    Out << Text << "\r\n";
}

// The object file's text, gathered in one block and written in large pieces. An instruction's
// text is written straight into the block; there is always room for one after a line.
class FileText {
public:
    static constexpr size_t kChunk = 1 << 16;  // written once this much is gathered
    static constexpr size_t kRoom = 128;       // more than the longest instruction and its line end

    explicit FileText(AtomicFileWriter& Out) : mOut(Out) {}

    // One object line, and its line end. Host (may be null) gets a turn after each item of a split
    // line.
    void AddLine(const ObjectLine& Line, IHost* Host)
    {
        if (char* end = Line.PutObjectCode(mData.get() + mUsed)) {
            end[0] = '\r';
            end[1] = '\n';
            mUsed = static_cast<size_t>(end + 2 - mData.get());
        } else {
            AddComposedLine(Line, Host);
        }
        if (mUsed >= kChunk) Flush();
    }

    void Flush()
    {
        mOut.Write(std::string_view(mData.get(), mUsed));
        mUsed = 0;
    }

private:
    // A data location or an instruction with a value that needs the general formatting; a line of
    // 256 characters or more goes one comma-separated item per line.
    void AddComposedLine(const ObjectLine& Line, IHost* Host)
    {
        std::string_view code = Line.Value();
        if (Line.Purpose() != olDataLocation) {
            mCode.clear();
            Line.AppendObjectCodeLine(mCode);
            code = mCode;
        }
        if (code.size() < kLongLine) {
            Append(code);
            Append("\r\n");
            return;
        }
        for (const std::string& item : SplitCommaList(code)) {
            Append(item);
            Append("\r\n");
            if (Host) Host->OfferTurn();
        }
    }

    // Keeps kRoom free behind the text; a text too long for the block is written at once.
    void Append(std::string_view Text)
    {
        if (mUsed + Text.size() + kRoom > kChunk + kRoom) Flush();
        if (Text.size() > kChunk) {
            mOut.Write(Text);
            return;
        }
        std::memcpy(mData.get() + mUsed, Text.data(), Text.size());
        mUsed += Text.size();
    }

    AtomicFileWriter& mOut;
    std::unique_ptr<char[]> mData = std::make_unique_for_overwrite<char[]>(kChunk + kRoom);
    size_t mUsed = 0;
    std::string mCode;
};

}  // namespace

void WriteObjectFileLine(std::ostream& Out, const std::string& Text, IHost* Host)
{
    if (Text.size() < kLongLine) {
        WriteCrLf(Out, Text);
        return;
    }
    for (const std::string& item : SplitCommaList(Text)) {
        WriteCrLf(Out, item);
        if (Host) Host->OfferTurn();
    }
}

void WriteObjectFile(Compiler& C, IObjectCodeWindow* ObjectCodeForm, const std::string& ObjFolder,
                     const std::string& ObjFileName)
{
    const bool listing = SafeCBool(C.GetConfig(cfgShowObjectCode));
    if (listing && !ObjectCodeForm)
        throw std::runtime_error("No object-code window to receive the listing");
    AtomicFileWriter out(JoinFolderAndName(ObjFolder, ObjFileName));
    FileText file(out);
    // The lines as they are now: the window may keep them, and what the loop reads never moves.
    const SharedObjectLines lines = C.gObjectLines.Share();
    const bool shared = listing && ObjectCodeForm->TakeObjectLines(lines);
    ListingComposer listingComposer;
    for (std::size_t i = 0; i < lines->size(); ++i) {
        const ObjectLine& line = (*lines)[i];
        if (shared) {
            // The window composes the line later: what would fail then fails now.
            ListingComposer::CheckListable(line);
            ObjectCodeForm->ListObjectLine(i);
        } else if (listing) {
            listingComposer.ListLine(line, *ObjectCodeForm);
        }
        file.AddLine(line, C.Host);
        C.Yield();
    }
    file.Flush();
    out.Commit();
}

bool WriteObjectCodeStage(Compiler& C, IObjectCodeWindow* ObjectCodeForm,
                          const std::string& ObjFolder, const std::string& ObjFileName)
{
    IOutputWindow* out = C.Errors.OutputWindow();
    if (out) out->StartCompileStage(C.Errors.GetErrorMessage(msgStage5Start));
    try {
        WriteObjectFile(C, ObjectCodeForm, ObjFolder, ObjFileName);
    } catch (const std::exception& e) {
        C.ReportRunFailure(e);
        return false;
    }
    if (out) out->EndCompileStage(C.Errors.GetErrorMessage(msgStage5End));
    return true;
}

}  // namespace qarn
