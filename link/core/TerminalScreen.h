// The terminal screen as a model of bytes: it interprets what the controller sends (its four
// screen sequences ESC "c", ESC "[D", ESC "[" n "A", ESC "[0J", CR and LF), keeps at most 25
// counted lines (the lines that scroll off, and the screen before a clear, go to the session log)
// and takes the user's typing. The window shows it; the screen itself never holds text the
// window made up. Bytes pass unchanged (NUL is removed, as the controller's padding).
#pragma once

#include "link/core/SessionLog.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace qarn::link {

class TerminalScreen {
public:
    static constexpr int kMaxLines = 25;
    // The screen never holds more bytes than this after a chunk (a long line without CR would
    // otherwise grow it without end); what is cut off the top goes to the log like a line.
    static constexpr std::size_t kMaxBytes = 32768;

    // Interprets one chunk (the controller's or a download's progress text).
    void ProcessScreenText(std::string_view Chunk);

    // The screen: lines end in CR LF.
    const std::string& Text() const { return mText; }
    std::size_t Caret() const { return mCaret; }
    void SetCaret(std::size_t Position)
    {
        mCaret = Position < mText.size() ? Position : mText.size();
    }
    int LinesOnScreen() const { return mLinesOnScreen; }
    // The start of an escape sequence held from the last chunk (at most a few bytes).
    const std::string& PendingEscape() const { return mPendingEscape; }

    // Lines leaving the screen are written to this log while it is open (nullptr: no log).
    void SetLog(SessionLog* Log) { mLog = Log; }

    // The Enter key: the current line is erased (back to and keeping the last CR) before the
    // controller answers; the caret goes to the end.
    void EraseCurrentLine();
    // Typed text inserted at the caret (the text box takes a typed key as input).
    void TypeAtCaret(std::string_view Typed);
    // The Backspace key: the character before the caret goes.
    void DeleteBeforeCaret();

    // How many displayed characters have left the top of the screen since the last call (the
    // window removes as many from its text before it compares the rest).
    std::size_t TakeFrontRemoved();

private:
    std::size_t HandleEscape(std::string_view Chunk, std::size_t At);
    void Clear();
    void DeleteLast();
    void CursorUp(int Count);
    void EraseToEnd();
    void AppendChar(char C);
    void ScrollOff(int Lines);
    void TrimToBound(std::size_t Limit);
    void RemoveFront(std::size_t Count);
    void Log(std::string_view Bytes);

    std::string mText;
    std::size_t mCaret = 0;
    int mLinesOnScreen = 0;
    std::string mPendingEscape;
    SessionLog* mLog = nullptr;
    std::size_t mFrontRemoved = 0;
};

// The screen as a text box shows it: each CR LF one line break, a CR standing alone nothing,
// every other byte one character (Latin-1 at the window's edge).
std::string DisplayText(std::string_view Screen);
// The displayed position of a screen position, and back.
std::size_t DisplayPosition(std::string_view Screen, std::size_t ScreenPosition);
std::size_t ScreenPosition(std::string_view Screen, std::size_t DisplayPosition);

}  // namespace qarn::link
