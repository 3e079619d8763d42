#include "link/core/TerminalScreen.h"

#include "link/core/CommandTexts.h"

#include <algorithm>

namespace qarn::link {

namespace {

bool IsDigit(char C)
{
    return C >= '0' && C <= '9';
}
bool IsLetter(char C, char Upper)
{
    return C == Upper || C == Upper + ('a' - 'A');
}
bool InRange(char C, int Low, int High)
{
    const int Code = static_cast<unsigned char>(C);
    return Code >= Low && Code <= High;
}

// What an escape sequence at the start of a text is.
enum class EscKind { Clear, DeleteLast, CursorUp, EraseToEnd, Unknown, Incomplete };
struct EscMatch {
    EscKind Kind;
    std::size_t Length;  // bytes consumed (Unknown, known forms)
    int Count = 0;       // cursor-up count
};

// The length of an unknown sequence ESC "[" ...: its parameter and intermediate bytes and its
// final byte; a sequence broken by any other byte ends before that byte (which is then shown).
std::size_t UnknownControlLength(std::string_view S)
{
    std::size_t j = 2;
    while (j < S.size() && InRange(S[j], 0x30, 0x3F)) ++j;
    while (j < S.size() && InRange(S[j], 0x20, 0x2F)) ++j;
    if (j < S.size() && InRange(S[j], 0x40, 0x7E)) return j + 1;
    return j;
}

// An escape that is not "[": ESC and a final byte, or ESC, intermediates and a final byte; a
// lone ESC before a control or 8-bit byte is dropped alone.
std::size_t UnknownEscapeLength(std::string_view S)
{
    std::size_t j = 1;
    while (j < S.size() && InRange(S[j], 0x20, 0x2F)) ++j;
    if (j < S.size() && InRange(S[j], 0x30, 0x7E)) return j + 1;
    return j;
}

EscMatch MatchEscape(std::string_view S)
{
    if (S.size() < 2) return {EscKind::Incomplete, 0};
    if (IsLetter(S[1], 'C')) return {EscKind::Clear, 2};
    if (S[1] != '[') return {EscKind::Unknown, UnknownEscapeLength(S)};
    if (S.size() < 3) return {EscKind::Incomplete, 0};
    if (IsLetter(S[2], 'D')) return {EscKind::DeleteLast, 3};
    if (IsDigit(S[2])) {
        if (S.size() < 4) return {EscKind::Incomplete, 0};
        if (IsLetter(S[3], 'A')) return {EscKind::CursorUp, 4, S[2] - '0'};
        if (S[2] == '0' && IsLetter(S[3], 'J')) return {EscKind::EraseToEnd, 4};
    }
    // A cursor-up whose count is no digit is an unknown sequence of its four bytes.
    if (S.size() >= 4 && IsLetter(S[3], 'A')) return {EscKind::Unknown, 4};
    return {EscKind::Unknown, UnknownControlLength(S)};
}

}  // namespace

void TerminalScreen::ProcessScreenText(std::string_view Chunk)
{
    std::string Work;
    Work.reserve(mPendingEscape.size() + Chunk.size());
    Work = mPendingEscape;
    mPendingEscape.clear();
    for (char C : Chunk)
        if (C != '\0') Work += C;
    const std::size_t Length = Work.size();
    std::size_t i = 0;
    while (i < Length) {
        const char C = Work[i];
        if (C == ESC) {
            const std::size_t Used = HandleEscape(Work, i);
            if (Used == 0) break;  // held for the next chunk
            i += Used;
            continue;
        }
        AppendChar(C);
        ++i;
        // Lines are scrolled off while the walk goes on, keeping enough for any cursor-up, so
        // a long chunk never piles up on the screen.
        if (mLinesOnScreen > kMaxLines + 16) ScrollOff(mLinesOnScreen - kMaxLines - 12);
        if (mText.size() > 2 * kMaxBytes) TrimToBound(kMaxBytes);
    }
    if (mLinesOnScreen > kMaxLines) ScrollOff(mLinesOnScreen - kMaxLines);
    TrimToBound(kMaxBytes);
}

std::size_t TerminalScreen::HandleEscape(std::string_view Chunk, std::size_t At)
{
    const EscMatch Match = MatchEscape(Chunk.substr(At));
    switch (Match.Kind) {
        case EscKind::Incomplete:
            // Only a start that can still become one of the four forms is held.
            mPendingEscape.assign(Chunk.substr(At));
            return 0;
        case EscKind::Clear:
            Clear();
            break;
        case EscKind::DeleteLast:
            DeleteLast();
            break;
        case EscKind::CursorUp:
            CursorUp(Match.Count);
            break;
        case EscKind::EraseToEnd:
            EraseToEnd();
            break;
        case EscKind::Unknown:
            break;  // consumed and ignored
    }
    return Match.Length;
}

void TerminalScreen::AppendChar(char C)
{
    if (C == LF) {
        mCaret = mText.size();
        return;
    }
    if (C == CR) {
        ++mLinesOnScreen;
        mText += CR;
        mText += LF;
    } else {
        mText += C;
    }
    mCaret = mText.size();
}

void TerminalScreen::Clear()
{
    Log(mText);
    mFrontRemoved += DisplayPosition(mText, mText.size());
    mText.clear();
    mLinesOnScreen = 1;
    mCaret = 0;
}

void TerminalScreen::DeleteLast()
{
    if (!mText.empty()) mText.pop_back();
    mCaret = mText.size();
}

void TerminalScreen::CursorUp(int Count)
{
    DeleteLast();
    int LinesUp = 0;
    for (std::size_t k = mText.size(); k >= 1; --k) {
        if (mText[k - 1] == LF && ++LinesUp > Count) {
            mText.resize(k);
            mCaret = mText.size();
            break;
        }
        if (k == 1) {
            mText.clear();
            mCaret = 0;
            mLinesOnScreen = 1;
        }
    }
    mLinesOnScreen -= LinesUp;
}

void TerminalScreen::EraseToEnd()
{
    mText.resize(std::min(mCaret, mText.size()));
    mCaret = mText.size();
}

void TerminalScreen::ScrollOff(int Lines)
{
    // Each step takes the first line (up to its first CR and the one byte after it), or one
    // byte when no CR is left; all steps leave the screen in one piece.
    std::size_t Cut = 0;
    for (int Step = 0; Step < Lines; ++Step) {
        if (Cut < mText.size()) {
            const std::size_t Cr = mText.find(CR, Cut);
            Cut = Cr == std::string::npos ? Cut + 1 : std::min(Cr + 2, mText.size());
        }
        --mLinesOnScreen;
    }
    RemoveFront(Cut);
}

void TerminalScreen::TrimToBound(std::size_t Limit)
{
    if (mText.size() <= Limit) return;
    std::size_t Cut = mText.size() - Limit;
    if (Cut < mText.size() && mText[Cut] == LF && mText[Cut - 1] == CR) ++Cut;  // keep pairs whole
    const auto Crs = std::count(mText.begin(), mText.begin() + static_cast<long>(Cut), CR);
    mLinesOnScreen -= static_cast<int>(Crs);
    RemoveFront(Cut);
}

void TerminalScreen::RemoveFront(std::size_t Count)
{
    if (Count == 0) return;
    Log(std::string_view(mText).substr(0, Count));
    mFrontRemoved += DisplayPosition(mText, Count);
    mText.erase(0, Count);
    mCaret = mCaret > Count ? mCaret - Count : 0;
}

void TerminalScreen::Log(std::string_view Bytes)
{
    if (mLog && mLog->IsOpen()) mLog->Write(Bytes);
}

void TerminalScreen::EraseCurrentLine()
{
    if (mText.empty()) return;
    const std::size_t Cr = mText.rfind(CR);
    if (Cr == std::string::npos || Cr == 0) {
        // The walk back reached the first position without a CR past it.
        mText.clear();
        mCaret = 0;
        mLinesOnScreen = 1;
        return;
    }
    mText.resize(Cr + 1);
    mCaret = mText.size();
}

void TerminalScreen::TypeAtCaret(std::string_view Typed)
{
    const std::size_t At = std::min(mCaret, mText.size());
    mText.insert(At, Typed);
    mCaret = At + Typed.size();
}

void TerminalScreen::DeleteBeforeCaret()
{
    std::size_t At = std::min(mCaret, mText.size());
    if (At == 0) return;
    std::size_t From = At - 1;
    if (mText[From] == LF && From > 0 && mText[From - 1] == CR) --From;  // a line break is one key
    mText.erase(From, At - From);
    mCaret = From;
}

std::size_t TerminalScreen::TakeFrontRemoved()
{
    const std::size_t Removed = mFrontRemoved;
    mFrontRemoved = 0;
    return Removed;
}

std::string DisplayText(std::string_view Screen)
{
    std::string Shown;
    Shown.reserve(Screen.size());
    for (std::size_t i = 0; i < Screen.size(); ++i) {
        const char C = Screen[i];
        if (C == CR) {
            if (i + 1 < Screen.size() && Screen[i + 1] == LF) {
                Shown += '\n';
                ++i;
            }
            continue;
        }
        Shown += C;
    }
    return Shown;
}

std::size_t DisplayPosition(std::string_view Screen, std::size_t Position)
{
    std::size_t Shown = 0;
    const std::size_t End = std::min(Position, Screen.size());
    for (std::size_t i = 0; i < End; ++i) {
        if (Screen[i] == CR) {
            if (i + 1 < Screen.size() && Screen[i + 1] == LF) {
                ++Shown;
                ++i;
            }
            continue;
        }
        ++Shown;
    }
    return Shown;
}

std::size_t ScreenPosition(std::string_view Screen, std::size_t Display)
{
    std::size_t Shown = 0;
    std::size_t i = 0;
    while (i < Screen.size() && Shown < Display) {
        if (Screen[i] == CR) {
            const bool Pair = i + 1 < Screen.size() && Screen[i + 1] == LF;
            i += Pair ? 2 : 1;
            if (Pair) ++Shown;
            continue;
        }
        ++i;
        ++Shown;
    }
    return i;
}

}  // namespace qarn::link
