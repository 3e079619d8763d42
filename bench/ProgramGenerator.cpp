/*
 * Builds the text of a pseudo-random program as three files, line by line, from a seed and a
 * target size. Run sends output to the shared file, then the events file, then the key file, with
 * line budgets taken from the target and the lines already written. Text passes through Emit into
 * the file that Begin chose, and Emit counts the lines that the budgets are checked against.
 * Statements take variables from the current scope and routines from lists that grow as routines
 * are finished, so the code names what is already defined. WriteProgram puts the finished texts on
 * disk.
 */
#include "bench/ProgramGenerator.h"

#include <algorithm>
#include <fstream>
#include <random>
#include <stdexcept>

namespace qarn::bench {

// Adds up the files at each call, so Run can also ask for the total while the key file is still
// growing.
int GeneratedProgram::TotalLines() const
{
    int total = 0;
    for (const GeneratedFile& f : Files) total += f.Lines;
    return total;
}

namespace {

// The names a piece of code may use: globals, plus a routine's own locals and parameters.
struct VarSet {
    // Names are kept apart by type, so a statement can pick an operand of the type its syntax
    // needs.
    std::vector<std::string> Bytes, Words, Flags, Pointers;
};

void Append(VarSet& To, const VarSet& From)
{
    To.Bytes.insert(To.Bytes.end(), From.Bytes.begin(), From.Bytes.end());
    To.Words.insert(To.Words.end(), From.Words.begin(), From.Words.end());
    To.Flags.insert(To.Flags.end(), From.Flags.begin(), From.Flags.end());
    To.Pointers.insert(To.Pointers.end(), From.Pointers.begin(), From.Pointers.end());
}

// One object writes one program: the name lists, the name counter and the random engine carry on
// from file to file, which lets a later file call the routines of an earlier one.
class Generator {
public:
    explicit Generator(unsigned Seed) : mRng(Seed) {}
    GeneratedProgram Run(int TargetLines);

private:
    // --- randomness (own arithmetic on the engine's output, so every platform agrees) ---
    int Pick(int N) { return static_cast<int>(mRng() % static_cast<unsigned>(N)); }
    // Chance(70) is true for the draws 0 to 69 out of 0 to 99.
    bool Chance(int Percent) { return Pick(100) < Percent; }
    // From must not be empty, since Pick would then divide by zero. Globals fills the variable,
    // constant and table lists; callers test the routine lists first.
    const std::string& Any(const std::vector<std::string>& From)
    {
        return From[static_cast<std::size_t>(Pick(static_cast<int>(From.size())))];
    }
    // One counter serves every prefix, so no number is given out twice: gByte7 may be followed by
    // gWord8.
    std::string NewName(const std::string& Prefix) { return Prefix + std::to_string(++mNextId); }

    // --- output ---
    void Emit(const std::string& Text);
    int Lines() const { return mFile->Lines; }
    // Must come before the first Emit or Lines, as mFile starts out null. Only the address is
    // kept, so the file must stay where it is while it is written.
    void Begin(GeneratedFile& File) { mFile = &File; }

    // --- operands ---
    std::string ByteLiteral() { return std::to_string(Pick(201)); }
    // Gives 300 to 59750 (300 + 50 * 1189) in steps of 50: too large for a byte, yet within 16
    // bits.
    std::string WordLiteral() { return std::to_string(300 + 50 * Pick(1190)); }
    std::string ByteOperand();
    std::string WordOperand();
    std::string Direction() { return Chance(50) ? "\"F\"" : "\"B\""; }

    // --- declarations and blocks ---
    void Globals(int TargetLines);
    void DataTable();
    void Routines(int Budget);
    void Routine();
    void Events(int Budget);
    void MainBlock(int Budget);

    // --- statements ---
    void Body(int Budget, int Depth);
    void Statement(int Room, int Depth);
    void Simple();
    void Assignment();
    void Output();
    void Builtin();
    void Call();
    void IfBlock(int Room, int Depth);
    void IfCall(int Room, int Depth);
    void WhileLoop(int Room, int Depth);
    void RepeatLoop(int Room, int Depth);
    void SelectBlock(int Room, int Depth);
    void ForeverLoop(int Room, int Depth);
    // Lines for a nested body: 1 to 6, but no more than Room - 3, which leaves space for the lines
    // that open and close the block. Room 6 gives at most 3, Room 8 at most 5.
    int Inner(int Room) { return std::max(1, std::min(Room - 3, 1 + Pick(6))); }

    // Each draw moves the engine on, so adding, dropping or reordering a draw changes everything
    // written after it for the same seed.
    std::mt19937 mRng;
    GeneratedFile* mFile = nullptr;
    int mIndent = 0;
    int mNextId = 0;
    VarSet mGlobals;
    VarSet mScope;  // what the code being written may use
    // The routine lists can still be empty when statements are written, so code that picks from
    // them needs a check or another way out.
    std::vector<std::string> mConstants, mTables, mProcs, mCalcs, mTests, mEvents;
};

// Counts one line per call whatever the text, so Text must hold no line break of its own, or the
// budgets and TotalLines would be wrong.
void Generator::Emit(const std::string& Text)
{
    mFile->Text.append(static_cast<std::size_t>(2 * mIndent), ' ');
    mFile->Text += Text;
    mFile->Text += "\r\n";
    ++mFile->Lines;
}

// Of 100 draws, 60 give a variable, 25 a literal and 15 a constant; without constants those 15
// give literals too.
std::string Generator::ByteOperand()
{
    int r = Pick(100);
    if (r < 60) return Any(mScope.Bytes);
    if (r < 85 || mConstants.empty()) return ByteLiteral();
    return Any(mConstants);
}

std::string Generator::WordOperand()
{
    return Chance(70) ? Any(mScope.Words) : WordLiteral();
}

// --- declarations ---

void Generator::Globals(int TargetLines)
{
    // The lower bounds keep each list filled for Any, however small the target. For 1000 lines
    // this gives 16 bytes, 8 words, 3 flags, 2 pointers, 3 constants and 2 tables.
    const int bytes = std::max(6, TargetLines / 60), words = std::max(4, TargetLines / 120);
    const int flags = std::max(3, TargetLines / 300), pointers = std::max(2, TargetLines / 1000);
    const int constants = std::max(3, TargetLines / 500), tables = std::max(2, TargetLines / 1500);
    Emit("; Shared variables, constants and tables");
    for (int i = 0; i < constants; ++i) {
        mConstants.push_back(NewName("kLimit"));
        // The value is 10 to 199, so ByteOperand can offer a constant wherever a byte is expected.
        Emit("DEFINE CONSTANT " + mConstants.back() + " = " + std::to_string(10 + Pick(190)));
    }
    for (int i = 0; i < bytes; ++i) {
        mGlobals.Bytes.push_back(NewName("gByte"));
        Emit("DEFINE BYTE " + mGlobals.Bytes.back() + " = " + ByteLiteral());
    }
    for (int i = 0; i < words; ++i) {
        mGlobals.Words.push_back(NewName("gWord"));
        Emit("DEFINE WORD " + mGlobals.Words.back() + " = " + WordLiteral());
    }
    for (int i = 0; i < flags; ++i) {
        mGlobals.Flags.push_back(NewName("gFlag"));
        Emit("DEFINE BOOLEAN " + mGlobals.Flags.back() + (Chance(50) ? " = TRUE" : " = FALSE"));
    }
    for (int i = 0; i < pointers; ++i) {
        mGlobals.Pointers.push_back(NewName("gPtr"));
        Emit("DEFINE DATAPOINTER " + mGlobals.Pointers.back());
    }
    Emit("");
    for (int i = 0; i < tables; ++i) DataTable();
    // Events and the main block draw from mScope without setting it, so it has to hold the globals
    // from here on.
    mScope = mGlobals;
}

void Generator::DataTable()
{
    mTables.push_back(NewName("tTune"));
    Emit("DEFINE DATATABLE " + mTables.back() + " = " + ByteLiteral() + ", " + ByteLiteral() +
         ", " + ByteLiteral());
    ++mIndent;
    // Counting down to and including 0 gives 1 to 4 rows; each row has one value plus up to 7
    // more.
    for (int i = Pick(4); i >= 0; --i) {
        std::string data = ByteLiteral();
        for (int j = Pick(8); j > 0; --j) data += ", " + ByteLiteral();
        Emit(data);
    }
    if (Chance(50)) Emit("\"TUNE\", 0");
    if (Chance(50)) Emit("RESERVE " + std::to_string(1 + Pick(16)));
    --mIndent;
    Emit("END DATATABLE");
    Emit("");
}

void Generator::Routines(int Budget)
{
    // The budget is checked between routines only, so the last one is finished even when it runs
    // past the end. A budget of 1 or more writes at least one routine.
    const int end = Lines() + Budget;
    while (Lines() < end) Routine();
}

// One routine of three kinds: an action with two byte parameters, a calculation returning a
// word, a test returning a truth value. Only routines written before it are called from it.
void Generator::Routine()
{
    const int kind = Pick(3);
    const char* prefixes[] = {"DoStep", "CalcValue", "IsReady"};
    const std::string name = NewName(prefixes[kind]);
    VarSet own;
    // The first parameter is a byte in all three kinds. Parameters stand beside the locals here,
    // so the body may assign to them as well.
    own.Bytes = {"pSpeed", "lCount"};
    own.Words = {"lTotal"};
    own.Flags = {"lDone"};
    std::string header = "DEFINE ROUTINE " + name + "(pSpeed AS BYTE";
    if (kind == 0) {
        header += ", pCount AS BYTE)";
        own.Bytes.push_back("pCount");
    } else if (kind == 1) {
        header += ", pBase AS WORD) AS WORD";
        own.Words.push_back("pBase");
    } else {
        header += ") AS BOOLEAN";
    }
    Emit(header);
    ++mIndent;
    Emit("DEFINE BYTE lCount = " + ByteLiteral());
    Emit("DEFINE WORD lTotal = " + WordLiteral());
    Emit("DEFINE BOOLEAN lDone = FALSE");
    // Starts from the globals again before adding the routine's own names, so nothing from another
    // routine gets in.
    mScope = mGlobals;
    Append(mScope, own);
    Body(8 + Pick(30), 0);
    if (kind == 1) Emit("RETURN lTotal");
    if (kind == 2) Emit("RETURN lDone");
    --mIndent;
    Emit("END ROUTINE");
    Emit("");
    // The routine's own names go out of scope here. Its name joins the list for its kind only now,
    // after the body, so a routine never calls itself.
    mScope = mGlobals;
    (kind == 0 ? mProcs : kind == 1 ? mCalcs : mTests).push_back(name);
}

void Generator::Events(int Budget)
{
    const int end = Lines() + Budget;
    while (Lines() < end) {
        mEvents.push_back(NewName("OnEvent"));
        Emit("DEFINE EVENT " + mEvents.back() + "()");
        ++mIndent;
        // Starting at depth 1 instead of 0 allows one level of nesting less than in a routine.
        Body(4 + Pick(12), 1);
        --mIndent;
        Emit("END EVENT");
        Emit("");
    }
}

void Generator::MainBlock(int Budget)
{
    static const int eventNumbers[] = {3, 4, 5, 6, 9, 10, 11, 12, 15, 20, 27};
    const int end = Lines() + Budget;
    Emit("MAIN");
    ++mIndent;
    // With at most eight watches, each handler gets a number of its own from the table.
    for (std::size_t i = 0; i < mEvents.size() && i < 8; ++i)
        Emit("SET EVENT WATCH " + std::to_string(eventNumbers[i % 11]) + ", " + mEvents[i]);
    Emit("ENABLE EVENTS");
    // Holds back 8 lines for the closing loop and END MAIN, but writes a body of at least 4 even
    // when the budget is used up.
    Body(std::max(4, end - Lines() - 8), 0);
    // Depth 2 puts the loop's body at depth 3, where Statement opens no further blocks.
    ForeverLoop(8, 2);
    --mIndent;
    Emit("END MAIN");
}

// --- statements ---

void Generator::Body(int Budget, int Depth)
{
    // The end is fixed once, and each statement is told how many lines remain. A statement writes
    // at least one line, so the loop ends, though a block may run past the end.
    const int end = Lines() + Budget;
    while (Lines() < end) Statement(end - Lines(), Depth);
}

void Generator::Statement(int Room, int Depth)
{
    const int r = Pick(100);
    // Blocks need a depth below 3 and at least 6 lines of room. Otherwise the same draw falls
    // through: r = 9 starts a WHILE at depth 0 but gives a simple statement at depth 3.
    if (Depth < 3 && Room >= 6) {
        if (r < 8) return IfBlock(Room, Depth);
        if (r < 11) return WhileLoop(Room, Depth);
        if (r < 13) return RepeatLoop(Room, Depth);
        if (r < 15) return SelectBlock(Room, Depth);
        if (r < 17 && !mTests.empty()) return IfCall(Room, Depth);
    }
    if (r >= 97) return Emit(Chance(50) ? "" : "; " + NewName("step "));
    Simple();
}

void Generator::Simple()
{
    const int r = Pick(100);
    if (r < 40) return Assignment();
    if (r < 65) return Output();
    if (r < 85) return Builtin();
    Call();
}

void Generator::Assignment()
{
    static const char* byteOps[] = {"+", "-", "/", "MOD", "AND", "OR"};
    static const char* wordOps[] = {"+", "-", "/"};
    switch (Pick(8)) {
        case 0:
        case 1:
        case 2:
            return Emit(Any(mScope.Bytes) + " = " + Any(mScope.Bytes) + " " + byteOps[Pick(6)] +
                        " " + ByteOperand());
        case 3:
        case 4:
            return Emit(Any(mScope.Words) + " = " + Any(mScope.Words) + " " + wordOps[Pick(3)] +
                        " " + WordOperand());
        // A product of two bytes can outgrow a byte (200 * 200 = 40000), so the target is a word.
        case 5:
            return Emit(Any(mScope.Words) + " = " + Any(mScope.Bytes) + " * " + Any(mScope.Bytes));
        case 6:
            return Emit(Any(mScope.Bytes) + " = " + ByteOperand());
        default:
            return Emit(Any(mScope.Flags) + (Chance(50) ? " = TRUE" : " = FALSE"));
    }
}

void Generator::Output()
{
    // Drawn before the switch, even for statements that don't use it; moving it into the cases
    // would change the program a seed gives.
    const std::string b = Any(mScope.Bytes);
    switch (Pick(12)) {
        case 0:
        case 1:
        case 2:
            return Emit("SET MOTOR " + std::to_string(1 + Pick(4)) + ", " + Direction() + ", " + b);
        case 3:
            return Emit("SET SERVO " + std::to_string(1 + Pick(3)) + ", " + Direction() + ", " + b);
        case 4:
            return Emit("SET SERVO PERCENT " + std::to_string(1 + Pick(3)) + ", " + Direction() +
                        ", " + b);
        case 5:  // the port state is a fixed value
            return Emit("SET ACTION PORT " + std::to_string(1 + Pick(3)) +
                        (Chance(50) ? ", 1" : ", 0"));
        case 6:
            return Emit((Chance(50) ? "DISPLAY NUMBER " : "DISPLAY HEX ") + b);
        case 7:
            return Emit("SET LEDS " + b + ", " + Any(mScope.Bytes));
        case 8:
            return Emit("PLAY SOUND " + ByteLiteral() + ", " + ByteLiteral());
        case 9:
            return Emit("WAIT " + WordOperand());
        case 10:
            return Emit((Chance(50) ? "INCREMENT " : "DECREMENT ") + b);
        default:
            return Emit(Chance(50) ? "STOP MOTORS" : "BEEP");
    }
}

void Generator::Builtin()
{
    const std::string b = Any(mScope.Bytes);
    switch (Pick(11)) {
        case 0:
            return Emit(b + " = ReadDigitalInput(" + std::to_string(1 + Pick(4)) + ")");
        case 1:
            return Emit(b + " = ReadAnalogInput(" + std::to_string(1 + Pick(6)) + ")");
        case 2:
            return Emit(b + " = ReadButton(" + std::to_string(1 + Pick(6)) + ")");
        case 3:
            return Emit(b + " = RandomizeByte()");
        case 4:
            return Emit(Any(mScope.Words) + " = GetClockTicks()");
        case 5:
            return Emit(b + " = ConvertWord(" + Any(mScope.Words) + ")");
        case 6:
            return Emit(Any(mScope.Words) + " = ConvertByte(" + b + ")");
        case 7:
            return Emit(Any(mScope.Flags) + " = Not(" + b + ")");
        case 8:
            return Emit(b + " = ReadJoystick(" + std::to_string(1 + Pick(2)) +
                        (Chance(50) ? ", \"X\")" : ", \"Y\")"));
        case 9: {
            // The pointer is picked once, so the line that sets it and the line that uses it name
            // the same one. This case writes two lines, unlike the others here.
            const std::string p = Any(mScope.Pointers);
            Emit(p + " = SetDataPointer(" + Any(mTables) + ")");
            return Emit(Chance(50) ? b + " = ReadData(" + p + ")" : "WRITE DATA " + p + ", " + b);
        }
        default:
            return Emit("PLAY TUNE " + Any(mTables));
    }
}

void Generator::Call()
{
    // The arguments follow the headers Routine writes: byte and word for a calculation, two bytes
    // for an action. While no fitting routine exists, an INCREMENT is written instead.
    if (!mCalcs.empty() && Chance(50))
        return Emit(Any(mScope.Words) + " = " + Any(mCalcs) + "(" + ByteOperand() + ", " +
                    WordOperand() + ")");
    if (!mProcs.empty())
        return Emit("CALL " + Any(mProcs) + "(" + ByteOperand() + ", " + ByteOperand() + ")");
    Emit("INCREMENT " + Any(mScope.Bytes));
}

void Generator::IfBlock(int Room, int Depth)
{
    static const char* ops[] = {"=", "<>", "<", ">", "<=", ">="};
    if (Chance(70))
        Emit("IF " + Any(mScope.Bytes) + " " + ops[Pick(6)] + " " + ByteOperand() + " THEN");
    else
        Emit("IF " + Any(mScope.Words) + " " + ops[Pick(6)] + " " + WordLiteral() + " THEN");
    ++mIndent;
    Body(Inner(Room), Depth + 1);
    --mIndent;
    // The ELSE part draws its size from the full Room again, so the block can exceed it: with Room
    // 6, two bodies of 3 and the three framing lines make 9.
    if (Chance(50)) {
        Emit("ELSE");
        ++mIndent;
        Body(Inner(Room), Depth + 1);
        --mIndent;
    }
    Emit("END IF");
}

void Generator::IfCall(int Room, int Depth)
{
    // Needs a non-empty mTests, which Statement checks before coming here.
    Emit("IF " + Any(mTests) + "(" + ByteOperand() + ") THEN");
    ++mIndent;
    Body(Inner(Room), Depth + 1);
    --mIndent;
    Emit("END IF");
}

void Generator::WhileLoop(int Room, int Depth)
{
    // Picked once, so the condition and the INCREMENT at the end of the body use the same
    // variable.
    const std::string counter = Any(mScope.Bytes);
    if (!mTests.empty() && Chance(25))
        Emit("WHILE " + Any(mTests) + "(" + counter + ") = TRUE");
    else
        Emit("WHILE " + counter + " < " + ByteLiteral());
    ++mIndent;
    Body(Inner(Room), Depth + 1);
    Emit("INCREMENT " + counter);
    --mIndent;
    Emit("END WHILE");
}

void Generator::RepeatLoop(int Room, int Depth)
{
    const std::string counter = Any(mScope.Bytes);
    Emit("REPEAT");
    ++mIndent;
    Body(Inner(Room), Depth + 1);
    Emit("INCREMENT " + counter);
    --mIndent;
    Emit("UNTIL " + counter + " >= " + ByteLiteral());
}

void Generator::SelectBlock(int Room, int Depth)
{
    Emit("SELECT CASE " + Any(mScope.Bytes));
    // The value only rises, so no case value appears twice: a start of 2 with a pair first gives
    // CASE 2, 3 and then CASE 4.
    int value = Pick(5);
    for (int c = 1 + Pick(3); c > 0; --c) {
        std::string values = std::to_string(value++);
        if (Chance(40)) values += ", " + std::to_string(value++);
        Emit("CASE " + values);
        ++mIndent;
        Body(1 + Pick(3), Depth + 1);
        --mIndent;
    }
    if (Chance(60)) {
        Emit("CASE ELSE");
        ++mIndent;
        Body(1 + Pick(2), Depth + 1);
        --mIndent;
    }
    (void)Room;
    Emit("END SELECT");
}

void Generator::ForeverLoop(int Room, int Depth)
{
    Emit("FOREVER");
    ++mIndent;
    Body(Inner(Room), Depth + 1);
    Emit("IF " + Any(mScope.Bytes) + " = 0 THEN");
    // The two spaces stand in for a change of mIndent around this single line.
    Emit("  ESCAPE");
    Emit("END IF");
    --mIndent;
    Emit("END FOREVER");
}

GeneratedProgram Generator::Run(int TargetLines)
{
    GeneratedProgram program;
    // Sized before the references below are taken; growing the vector later would leave them and
    // mFile dangling.
    program.Files.resize(3);
    GeneratedFile& key = program.Files[0];
    GeneratedFile& lib1 = program.Files[1];
    GeneratedFile& lib2 = program.Files[2];
    key.Name = "main.txt";
    lib1.Name = "shared.txt";
    lib2.Name = "events.txt";

    // Include files first, so the key file can call what they define.
    Begin(lib1);
    Globals(TargetLines);
    Routines(std::max(10, TargetLines * 3 / 10 - Lines()));

    Begin(lib2);
    Emit("; Event handlers and helpers");
    Events(std::max(8, TargetLines / 10));
    Routines(std::max(10, TargetLines / 10));

    Begin(key);
    Emit("; Generated program of about " + std::to_string(TargetLines) + " lines");
    Emit("INCLUDE \"" + lib1.Name + "\"");
    Emit("INCLUDE \"" + lib2.Name + "\"");
    Emit("DEFINE OPTION OFF");
    Emit("");
    // What is left for the key file after its opening lines. With 1000 asked for, 310 and 215 in
    // the include files and 5 here, 470 remain, and routines get 141.
    const int rest = TargetLines - lib1.Lines - lib2.Lines - Lines();
    Routines(std::max(10, rest * 3 / 10));
    // The main block comes last and takes up what the earlier sections wrote above or below their
    // budgets. For small targets the minimum sizes win, and the program grows longer than asked.
    MainBlock(std::max(12, TargetLines - program.TotalLines() - 2));
    return program;
}

}  // namespace

GeneratedProgram GenerateProgram(int TargetLines, unsigned Seed)
{
    return Generator(Seed).Run(TargetLines);
}

void WriteProgram(const GeneratedProgram& Program, const std::filesystem::path& Folder)
{
    for (const GeneratedFile& f : Program.Files) {
        // Binary mode, because the text already holds CR LF and Windows text mode would add a
        // second CR to each line.
        std::ofstream out(Folder / f.Name, std::ios::binary | std::ios::trunc);
        out << f.Text;
        // Also catches a file that could not be opened, since writing to such a stream leaves it
        // failed. Files written before the failing one stay in the folder.
        if (!out) throw std::runtime_error("cannot write " + (Folder / f.Name).string());
    }
}

}  // namespace qarn::bench
