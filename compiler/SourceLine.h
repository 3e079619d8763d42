// One line of the key file or of an include file, with its origin, its raw and normalised text
// and everything the two parsing passes find out about it. The code generators read only these
// results, never the text.
//
// ParseDeclares (first pass), ParseSourceLine (second pass), NormaliseLine, ParseDeclaration,
// ParseCommand and AddLineLabel are defined with the passes; GenerateObjectLines with the
// generator dispatch.
#pragma once

#include <string>
#include <vector>

#include "compiler/LineElement.h"
#include "compiler/SharedText.h"
#include "compiler/TextSlice.h"

namespace qarn {

class Command;
class Compiler;
class ObjectLine;

class SourceLine {
public:
    // Takes the next value of the compiler's line counter as LineNumber.
    explicit SourceLine(Compiler& Owner);

    SourceLine(const SourceLine&) = delete;
    SourceLine& operator=(const SourceLine&) = delete;

    Compiler& GetCompiler() const { return *mCompiler; }

    int Purpose = 0;           // eLinePurpose
    int Scope = 1;             // eSymbolScope
    int LineNumber = 0;        // serial number in the compile, 1-based; index in gSourceLines
    int FileLineNo = 0;        // 1-based line number in its own file
    int StructPrevLineNo = 0;  // previous line of the same block structure
    int StructNextLineNo = 0;  // next line of the same block structure
    TextSlice SourceText;      // the raw line exactly as read (a view of its file's text)
    // Normalised: comment removed, blanks collapsed, operators spaced. Shared, so the object
    // lines commented with the line's text hold this very text instead of a copy.
    SharedText ParsedLine;
    // The command token, or the operator/function token: one of the configuration's few
    // tokens, shared with the command that gave it.
    SharedText Token;
    // Shared by the lines of one routine (ParentName) or of one file (FileName, PathName);
    // Comment is a SharedText as most lines have none, and then it holds no text at all.
    SharedText Comment;     // from the first ";" outside quotes, trimmed
    SharedText ParentName;  // routine or handler the line belongs to; "Program" outside
    SharedText FileName;
    SharedText PathName;

    // True for Purpose 3, 4, 5, 6, 8, 14, 15, and 7 unless the token is "S4".
    bool GeneratesCode() const;
    // True when Token begins with "F" and is not "F0".
    bool IsSystemFunctionCall() const;

    // First pass: normalise, set the parent, take declarations and first-pass lines.
    void ParseDeclares();
    // Second pass: the statement dispatch.
    void ParseSourceLine();
    // The object lines of this line (empty when it generates none).
    std::vector<ObjectLine> GenerateObjectLines();

    void NormaliseLine();
    void ParseDeclaration(const Command& Cmd);
    void ParseCommand(const Command& Cmd);
    void AddLineLabel();

    // Appends an element; elements are never removed, and references to them stay valid.
    void AddElement(LineElement Element);
    LineElementList& GetAllElements() { return mElements; }
    const LineElementList& GetAllElements() const { return mElements; }

    // The matching elements in line order (Class 8, Use 3 and Type 6 match anything). The
    // pointers refer to the line's own elements.
    std::vector<LineElement*> GetElements(eElementClass Class, eElementUse Use, eElementType Type);
    std::vector<const LineElement*> GetElements(eElementClass Class, eElementUse Use,
                                                eElementType Type) const;
    // The Index-th (1-based) matching element, or an empty element when there is none.
    const LineElement& GetElement(eElementClass Class, eElementUse Use, eElementType Type,
                                  int Index = 1) const;

private:
    static bool Matches(const LineElement& E, eElementClass Class, eElementUse Use,
                        eElementType Type);

    Compiler* mCompiler;
    LineElementList mElements;
};

// A program holds one of these per line: its texts are shared, its numbers plain.
static_assert(sizeof(SourceLine) <= 120);

}  // namespace qarn
