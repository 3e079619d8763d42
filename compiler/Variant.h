// A plain value of the kinds the system passes around loosely: nothing, a truth value, a whole
// number, a floating number or a text. Settings values, element values and message extras use it;
// the forgiving conversions of FunctionsV2 turn it into what a caller needs. It is a kind and
// one word: a text is a SharedText, so copying a value shares its text instead of copying it.
#pragma once

#include <concepts>
#include <cstdint>
#include <new>
#include <string>
#include <string_view>
#include <utility>

#include "compiler/SharedText.h"

namespace qarn {

class Variant {
public:
    Variant() noexcept {}
    Variant(bool Value) noexcept : mKind(Kind::Bool) { mBool = Value; }
    template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char>) Variant(T Value)
        : mKind(Kind::Integer)
    {
        mInteger = static_cast<long long>(Value);
    }
    Variant(double Value) noexcept : mKind(Kind::Double) { mDouble = Value; }
    Variant(float Value) noexcept : Variant(static_cast<double>(Value)) {}
    Variant(SharedText Value) noexcept : mKind(Kind::Text)
    {
        new (&mText) SharedText(std::move(Value));
    }
    Variant(std::string_view Value) : Variant(SharedText(Value)) {}
    Variant(const std::string& Value) : Variant(std::string_view(Value)) {}
    Variant(const char* Value) : Variant(std::string_view(Value ? Value : "")) {}

    Variant(const Variant& Other) noexcept { CopyFrom(Other); }
    Variant(Variant&& Other) noexcept { MoveFrom(std::move(Other)); }
    Variant& operator=(const Variant& Other) noexcept
    {
        if (this != &Other) {
            Clear();
            CopyFrom(Other);
        }
        return *this;
    }
    Variant& operator=(Variant&& Other) noexcept
    {
        if (this != &Other) {
            Clear();
            MoveFrom(std::move(Other));
        }
        return *this;
    }
    ~Variant() { Clear(); }

    bool IsEmpty() const { return mKind == Kind::Empty; }
    bool IsBool() const { return mKind == Kind::Bool; }
    bool IsInteger() const { return mKind == Kind::Integer; }
    bool IsDouble() const { return mKind == Kind::Double; }
    bool IsNumber() const { return IsInteger() || IsDouble(); }
    bool IsText() const { return mKind == Kind::Text; }

    // Raw reads; each is only meaningful for the matching kind (else false / 0 / "").
    bool GetBool() const { return IsBool() ? mBool : false; }
    long long GetInteger() const { return IsInteger() ? mInteger : 0; }
    double GetDouble() const
    {
        if (IsDouble()) return mDouble;
        return static_cast<double>(GetInteger());
    }
    std::string_view GetText() const { return IsText() ? mText.str() : std::string_view(); }
    // The text as its shared holder (an empty one for the other kinds), to share it onwards.
    const SharedText& GetSharedText() const
    {
        static const SharedText empty;
        return IsText() ? mText : empty;
    }

    // Equal when of one kind with equal values (a number never equals its text).
    friend bool operator==(const Variant& A, const Variant& B)
    {
        if (A.mKind != B.mKind) return false;
        switch (A.mKind) {
            case Kind::Empty:
                return true;
            case Kind::Bool:
                return A.mBool == B.mBool;
            case Kind::Integer:
                return A.mInteger == B.mInteger;
            case Kind::Double:
                return A.mDouble == B.mDouble;
            case Kind::Text:
                return A.mText == B.mText;
        }
        return false;
    }

private:
    enum class Kind : std::uint8_t { Empty, Bool, Integer, Double, Text };

    void Clear() noexcept
    {
        if (mKind == Kind::Text) mText.~SharedText();
        mKind = Kind::Empty;
    }
    // Takes Other's kind and value; this is empty before. A moved text leaves Other empty.
    void CopyFrom(const Variant& Other) noexcept
    {
        switch (Other.mKind) {
            case Kind::Empty:
                break;
            case Kind::Bool:
                mBool = Other.mBool;
                break;
            case Kind::Integer:
                mInteger = Other.mInteger;
                break;
            case Kind::Double:
                mDouble = Other.mDouble;
                break;
            case Kind::Text:
                new (&mText) SharedText(Other.mText);
                break;
        }
        mKind = Other.mKind;
    }
    void MoveFrom(Variant&& Other) noexcept
    {
        if (Other.mKind == Kind::Text) {
            new (&mText) SharedText(std::move(Other.mText));
            mKind = Kind::Text;
            Other.Clear();
        } else {
            CopyFrom(Other);
        }
    }

    union {
        bool mBool;
        long long mInteger;
        double mDouble;
        SharedText mText;
    };
    // After the word, so a holder may keep small fields of its own in the room behind it.
    Kind mKind = Kind::Empty;
};

static_assert(sizeof(Variant) <= 16, "a value is its kind and one word");

}  // namespace qarn
