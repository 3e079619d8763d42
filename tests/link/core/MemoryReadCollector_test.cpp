// A refresh of the variables window against a recording terminal: the reads and their order,
// the reply's end found across chunks, the values formatted by the symbols, and every way a
// refresh is refused or ends.
#include "link/core/MemoryReadCollector.h"

#include <gtest/gtest.h>

using namespace qarn;
using namespace qarn::link;
using namespace std::chrono_literals;

namespace {

// Six characters: an arrow with a space, then the escape sequence that moves the cursor left. The
// collector takes this as the end of a reply.
const std::string kEnd = "-> \x1b[D";

struct RecordingTerminal : IMemoryReadTerminal {
    bool Debugging = true;
    // Stands for the screen state that several windows share. A test sets it directly to play
    // another window, which leaves ScreenOffSet empty; the collector goes through SetScreenOff and
    // is recorded.
    bool Off = false;
    bool FailWrites = false;
    std::vector<std::string> Sent;
    std::vector<bool> ScreenOffSet;
    bool IsDebugging() override { return Debugging; }
    bool ScreenOff() override { return Off; }
    void SetScreenOff(bool Value) override
    {
        Off = Value;
        ScreenOffSet.push_back(Value);
    }
    bool SendCmd(const std::string& Cmd) override
    {
        // A failed send is not recorded, so Sent lists just the reads that went out.
        if (FailWrites) return false;
        Sent.push_back(Cmd);
        return true;
    }
};

struct RecordingView : IVariablesView {
    std::vector<std::string> Messages;
    std::vector<bool> Running;
    int Fills = 0;
    void ShowMessage(const std::string& Text) override { Messages.push_back(Text); }
    void RefreshRunning(bool On) override { Running.push_back(On); }
    void FillVariableList() override { ++Fills; }
};

// Type decides how the reply bytes are shown. As the expected values below tell, 1 and 3 use one
// byte, 2 and 4 use two bytes and 5 lists eight. An address of nullopt means a variable without
// storage.
ProgramVariable Variable(const std::string& Name, int Type, std::optional<int> Address)
{
    ProgramVariable V;
    V.Sym.Name = Name;
    V.Sym.ResolvedName = "Program_" + Name;
    V.Sym.ParentName = "Program";
    V.Sym.SymbolType = Type;
    V.Address = Address;
    return V;
}

// Collector is declared last because it is built with references to List and View. Now stays fixed
// unless a test passes another time, so a deadline can be worked out from it.
struct Fixture {
    ProgramVariableList List;
    RecordingTerminal Term;
    RecordingView View;
    LinkClock::time_point Now = LinkClock::time_point() + 1h;
    MemoryReadCollector Collector{List, View};

    Fixture()
    {
        // The collector refuses to start on addresses that are stale, so the list has to be marked
        // as loaded.
        List.State = ProgramVariableList::Status::Loaded;
        // In hex the addresses are 0123, 0014, 0000, 1234 and FFFF, covering both ends of the
        // four-digit range. Address 0 is a real address and must not be taken for a missing one.
        List.Variables = {Variable("speed", 1, 291), Variable("distance", 2, 20),
                          Variable("running", 3, 0), Variable("cursor", 4, 4660),
                          Variable("melody", 5, 65535)};
        Collector.SetTerminal(&Term);
    }
    void Receive(const std::string& Text) { Collector.CharsReceived(Text, Now); }
    std::string Value(std::size_t Index) const
    {
        // HasValue separates a variable that has not been read from one whose value happens to be
        // zero.
        return List.Variables[Index].HasValue ? List.Variables[Index].Sym.DebugValue() : "<none>";
    }
};

}  // namespace

TEST(FindReplyEnd, TheEndInAnyLetterCase)
{
    // The result is the position just past the end mark, not where it starts: 9 characters come
    // before the mark and it is 6 long, so 15.
    EXPECT_EQ(FindReplyEnd("0123] 2A " + kEnd), 9 + kEnd.size());
    EXPECT_EQ(FindReplyEnd("x-> \x1b[d"), 7u);
    // An end mark without its last letter, or without the space after the arrow, is not an end.
    // The caller has to wait for more text.
    EXPECT_EQ(FindReplyEnd("-> \x1b["), std::string::npos);
    EXPECT_EQ(FindReplyEnd("->\x1b[D"), std::string::npos);
    EXPECT_EQ(FindReplyEnd(""), std::string::npos);
}

TEST(MemoryReadCollector, OneReadPerVariableEachAfterThePreviousReply)
{
    Fixture F;
    F.Collector.StartRefresh(F.Now);
    // The screen is switched off as the refresh starts, before any reply text can arrive.
    EXPECT_EQ(F.Term.ScreenOffSet, std::vector<bool>{true});
    EXPECT_EQ(F.View.Running, std::vector<bool>{true});
    // Each reply repeats the command, then gives the address, a bracket and the bytes; some rows
    // add the bytes as characters. None holds the end mark, which comes with the prompt in the
    // loop.
    const char* Replies[] = {
        "M0123\r\n0123] 2A 00 00 00 00 00 00 00 [*.......]\r\n",
        "M0014\r\n0014] 01 F4 00 00 00 00 00 00\r\n",
        "M0000\r\n0000] FF 00 00 00 00 00 00 00\r\n",
        "M1234\r\n1234] 12 34 00 00 00 00 00 00\r\n",
        "MFFFF\r\nFFFF] 01 02 03 04 05 06 07 08 [........]\r\n",
    };
    const char* Reads[] = {"M0123\r", "M0014\r", "M0000\r", "M1234\r", "MFFFF\r"};
    for (std::size_t i = 0; i < 5; ++i) {
        // The next read goes out only when the previous reply has ended.
        ASSERT_EQ(F.Term.Sent.size(), i + 1);
        EXPECT_EQ(F.Term.Sent[i], Reads[i]);
        F.Receive(Replies[i]);
        // The bytes have arrived but the end has not, so the next read must still wait; sending it
        // now would mix two replies.
        EXPECT_EQ(F.Term.Sent.size(), i + 1);
        F.Receive("*Debug Mode*  Go,eXit,Mem,Reset,Alter,Jump or <CR> to Step " + kEnd);
    }
    EXPECT_EQ(F.Term.Sent.size(), 5u);
    EXPECT_FALSE(F.Collector.IsRefreshing());
    EXPECT_EQ(F.Term.ScreenOffSet, (std::vector<bool>{true, false}));
    EXPECT_EQ(F.View.Running, (std::vector<bool>{true, false}));
    // The list is filled once at the end, not after every variable.
    EXPECT_EQ(F.View.Fills, 1);
    EXPECT_TRUE(F.View.Messages.empty());
    EXPECT_EQ(F.Value(0), "42\t(2Ah)");
    // The high byte comes first: 01 F4 is 1 * 256 + 244 = 500. The other six bytes of the reply
    // belong to whatever follows in memory and are left out.
    EXPECT_EQ(F.Value(1), "500\t(01F4h)");
    EXPECT_EQ(F.Value(2), "255\t(FFh)");
    EXPECT_EQ(F.Value(3), "4660\t(1234h)");
    EXPECT_EQ(F.Value(4), "01 02 03 04 05 06 07 08(1st 8 bytes only)");
}

TEST(MemoryReadCollector, TheReplyEndMayBeSplitOverChunks)
{
    // The cuts fall inside the arrow, inside the escape sequence and between the data bytes, so
    // the collector must join chunks before it looks for the end or for the values.
    const std::vector<std::vector<std::string>> Splits = {
        {"] 2A -", "> \x1b[D"},
        {"] 2A ->", " \x1b", "[", "d"},
        {"]", " 2A", " -> \x1b[D"},
    };
    for (const auto& Chunks : Splits) {
        Fixture F;
        F.Collector.StartRefresh(F.Now);
        // Feeds every chunk but the last; until that one arrives the count of reads has to stay at
        // one.
        for (std::size_t i = 0; i + 1 < Chunks.size(); ++i) {
            F.Receive(Chunks[i]);
            EXPECT_EQ(F.Term.Sent.size(), 1u);
        }
        F.Receive(Chunks.back());
        EXPECT_EQ(F.Term.Sent.size(), 2u) << Chunks[0];
        EXPECT_EQ(F.Value(0), "42\t(2Ah)");
    }
}

TEST(MemoryReadCollector, TextAfterTheReplyEndIsNotTakenForTheNextVariable)
{
    Fixture F;
    F.Collector.StartRefresh(F.Now);
    // A second complete reply in the same chunk comes before the next read could have been
    // answered. If it were kept, distance would be given 9999h.
    F.Receive("] 2A " + kEnd + "] 99 99 " + kEnd);
    EXPECT_EQ(F.Term.Sent.size(), 2u);
    F.Receive("] 01 F4 " + kEnd);
    EXPECT_EQ(F.Value(1), "500\t(01F4h)");
}

TEST(MemoryReadCollector, AVariableWithoutStorageIsListedWithoutBeingRead)
{
    Fixture F;
    // Removing the first and the third address tests a skip at the very start as well as one
    // between two reads.
    F.List.Variables[0].Address.reset();
    F.List.Variables[2].Address.reset();
    F.Collector.StartRefresh(F.Now);
    // Three replies for the three variables that have an address; a read sent for either of the
    // others would leave the refresh unfinished.
    for (int i = 0; i < 3; ++i) F.Receive("] 01 02 " + kEnd);
    EXPECT_EQ(F.Term.Sent, (std::vector<std::string>{"M0014\r", "M1234\r", "MFFFF\r"}));
    EXPECT_EQ(F.Value(0), "<none>");
    EXPECT_EQ(F.Value(2), "<none>");
    // The first reply must go to the second variable: 01 02 is 1 * 256 + 2 = 258.
    EXPECT_EQ(F.Value(1), "258\t(0102h)");
    EXPECT_FALSE(F.Collector.IsRefreshing());
}

TEST(MemoryReadCollector, NothingToReadEndsAtOnce)
{
    Fixture F;
    for (ProgramVariable& V : F.List.Variables) V.Address.reset();
    F.Collector.StartRefresh(F.Now);
    EXPECT_TRUE(F.Term.Sent.empty());
    EXPECT_FALSE(F.Collector.IsRefreshing());
    // No reply will ever come to end this refresh, so StartRefresh itself has to leave the screen
    // on.
    EXPECT_FALSE(F.Term.Off);
    EXPECT_EQ(F.View.Fills, 1);
}

TEST(MemoryReadCollector, ARefreshThatCannotStartSaysWhy)
{
    struct Row {
        const char* Name;
        // Spoils one condition of a fixture that could otherwise start, so each message can be
        // traced to a single cause.
        std::function<void(Fixture&)> Set;
        std::vector<std::string> Messages;
    };
    const Row Rows[] = {
        {"no terminal", [](Fixture& F) { F.Collector.SetTerminal(nullptr); }, {kTerminalNotOpen}},
        {"not at the debug prompt",
         [](Fixture& F) { F.Term.Debugging = false; },
         {kNotInDebugMode}},
        {"addresses of an earlier compile",
         [](Fixture& F) { F.List.State = ProgramVariableList::Status::Stale; },
         {kCompileFirst}},
        {"no variables",
         [](Fixture& F) {
             // A program without variables is the one row with an empty message list: there is
             // nothing to read, and the refresh ends silently.
             F.List.State = ProgramVariableList::Status::NotCompiled;
             F.List.Variables.clear();
         },
         {}},
        {"another window is reading",
         [](Fixture& F) { F.Term.Off = true; },
         {"Another variables window is reading values from the Kelvane. Press Refresh again "
          "when it has finished."}},
    };
    for (const Row& R : Rows) {
        SCOPED_TRACE(R.Name);
        Fixture F;
        R.Set(F);
        F.Collector.StartRefresh(F.Now);
        EXPECT_EQ(F.View.Messages, R.Messages);
        EXPECT_TRUE(F.Term.Sent.empty());
        // A refused refresh must not touch the screen state. In the row with the other window,
        // switching it back on would take it away from the refresh that is still using it.
        EXPECT_TRUE(F.Term.ScreenOffSet.empty());
        EXPECT_TRUE(F.View.Running.empty());
        EXPECT_FALSE(F.Collector.IsRefreshing());
    }
}

TEST(MemoryReadCollector, RefreshDuringARefreshIsIgnored)
{
    Fixture F;
    F.Collector.StartRefresh(F.Now);
    F.Receive("] 2A " + kEnd);
    // Called while the second variable is being read. Starting over would send the first read
    // again and mix its reply with the one still awaited.
    F.Collector.StartRefresh(F.Now);
    EXPECT_EQ(F.Term.Sent, (std::vector<std::string>{"M0123\r", "M0014\r"}));
    EXPECT_TRUE(F.View.Messages.empty());
    // The index of the variable being read: the first reply has moved it from 0 to 1.
    EXPECT_EQ(*F.Collector.Current(), 1u);
}

TEST(MemoryReadCollector, AReadWithoutReplyTimesOut)
{
    Fixture F;
    F.Collector.StartRefresh(F.Now);
    F.Receive("] 2A " + kEnd);
    F.Receive("] 01");  // the reply never ends
    // One second is still within the time-out, so Tick changes nothing and returns the deadline as
    // the time of its next call.
    const auto Due = F.Collector.Tick(F.Now + 1s);
    ASSERT_TRUE(Due);
    EXPECT_EQ(*Due, F.Now + MemoryReadCollector::kDefaultTimeout);
    EXPECT_TRUE(F.Collector.IsRefreshing());
    // Reaching the deadline exactly already counts as timed out, and the empty result says that no
    // further tick is needed.
    EXPECT_FALSE(F.Collector.Tick(*Due));
    EXPECT_FALSE(F.Collector.IsRefreshing());
    EXPECT_EQ(F.View.Messages, std::vector<std::string>{"No reply from the Kelvane to the memory "
                                                        "read of distance. The refresh has been "
                                                        "stopped."});
    EXPECT_EQ(F.Term.ScreenOffSet, (std::vector<bool>{true, false}));
    EXPECT_EQ(F.View.Running, (std::vector<bool>{true, false}));
    // The list is filled even though the refresh broke off, so the values read before the time-out
    // are not lost.
    EXPECT_EQ(F.View.Fills, 1);
    EXPECT_EQ(F.Value(0), "42\t(2Ah)");  // what was read is shown
    EXPECT_EQ(F.Value(1), "<none>");
    // Late text is ignored, and a new refresh starts from the first variable.
    F.Receive(" F4 " + kEnd);
    // The late end mark must not start the next read, because the refresh it belonged to is over.
    EXPECT_EQ(F.Term.Sent.size(), 2u);
    F.Collector.StartRefresh(F.Now);
    EXPECT_EQ(F.Term.Sent.back(), "M0123\r");
}

TEST(MemoryReadCollector, ALostLinkEndsTheRefreshAndGivesTheScreenBack)
{
    Fixture F;
    F.Collector.StartRefresh(F.Now);
    F.Collector.ConnectionLost();
    F.Collector.ConnectionLost();  // raised again on every failed poll
    EXPECT_EQ(F.View.Messages, std::vector<std::string>{"The link to the Kelvane was lost. The "
                                                        "refresh has been stopped."});
    // The second call finds no refresh running, so neither the message nor the screen change is
    // repeated.
    EXPECT_EQ(F.Term.ScreenOffSet, (std::vector<bool>{true, false}));
    EXPECT_EQ(F.View.Running, (std::vector<bool>{true, false}));
    // The terminal is forgotten along with the link, so a new refresh is refused until SetTerminal
    // is called again.
    EXPECT_EQ(F.Collector.Terminal(), nullptr);
    F.Collector.StartRefresh(F.Now);
    EXPECT_EQ(F.View.Messages.back(), kTerminalNotOpen);
}

TEST(MemoryReadCollector, AFailedReadWriteEndsTheRefresh)
{
    Fixture F;
    F.Term.FailWrites = true;
    F.Collector.StartRefresh(F.Now);
    // The failure shows in the return of SendCmd, so the refresh ends inside StartRefresh without
    // waiting for the time-out.
    EXPECT_FALSE(F.Collector.IsRefreshing());
    EXPECT_FALSE(F.Term.Off);
    // The refresh had already been announced as running when the first read failed, so the view
    // needs the matching false.
    EXPECT_EQ(F.View.Running, (std::vector<bool>{true, false}));
    EXPECT_EQ(F.View.Messages.size(), 1u);
}

TEST(MemoryReadCollector, TheTerminalClosingEndsTheRefresh)
{
    Fixture F;
    F.Collector.StartRefresh(F.Now);
    F.Collector.TerminalClosing();
    EXPECT_FALSE(F.Collector.IsRefreshing());
    EXPECT_EQ(F.Term.ScreenOffSet, std::vector<bool>{true});  // no terminal to give it back to
    EXPECT_EQ(F.View.Running, (std::vector<bool>{true, false}));
    EXPECT_EQ(F.Collector.Terminal(), nullptr);
    // With no refresh running there is no deadline left, even an hour later.
    EXPECT_FALSE(F.Collector.Tick(F.Now + 1h));
}

TEST(MemoryReadCollector, TheWindowClosingGivesTheScreenBack)
{
    Fixture F;
    F.Collector.StartRefresh(F.Now);
    // The terminal stays open when this window goes. If its screen were left off, other windows
    // would go on being told that a refresh is running.
    F.Collector.WindowClosing();
    EXPECT_FALSE(F.Collector.IsRefreshing());
    EXPECT_EQ(F.Term.ScreenOffSet, (std::vector<bool>{true, false}));
    EXPECT_EQ(F.View.Running, std::vector<bool>{true});  // the window is going: nothing shown
    EXPECT_EQ(F.View.Fills, 0);
}
