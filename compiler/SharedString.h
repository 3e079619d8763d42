// A text that many holders keep at once without a copy each: the lines of one file share its
// file and folder names, the lines of one routine the routine's name. It reads, converts and
// compares like the std::string it stands for, so code that took the field as a std::string
// reads it unchanged. Copying a SharedString shares the text; assigning a new text to one holder
// changes that holder only.
#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>
#include <string_view>

namespace qarn {

class SharedString {
public:
    SharedString() noexcept = default;
    explicit SharedString(std::string_view Text);
    SharedString(const SharedString& Other) noexcept : mNode(Other.mNode) { Retain(); }
    SharedString(SharedString&& Other) noexcept : mNode(Other.mNode) { Other.mNode = nullptr; }
    ~SharedString() { Release(); }

    SharedString& operator=(const SharedString& Other) noexcept
    {
        if (mNode != Other.mNode) {
            Release();
            mNode = Other.mNode;
            Retain();
        }
        return *this;
    }
    SharedString& operator=(SharedString&& Other) noexcept
    {
        if (this != &Other) {
            Release();
            mNode = Other.mNode;
            Other.mNode = nullptr;
        }
        return *this;
    }
    SharedString& operator=(const std::string& Text) { return Assign(Text); }
    SharedString& operator=(std::string&& Text);
    SharedString& operator=(std::string_view Text) { return Assign(Text); }
    SharedString& operator=(const char* Text) { return Assign(std::string_view(Text)); }

    const std::string& str() const noexcept { return mNode ? mNode->Text : Empty(); }
    operator const std::string&() const noexcept { return str(); }
    operator std::string_view() const noexcept { return str(); }

    const char* c_str() const noexcept { return str().c_str(); }
    const char* data() const noexcept { return str().data(); }
    // A holder with a text holds a non-empty one: an empty text is given back at once.
    std::size_t size() const noexcept { return mNode ? mNode->Text.size() : 0; }
    std::size_t length() const noexcept { return size(); }
    bool empty() const noexcept { return mNode == nullptr; }
    char operator[](std::size_t Index) const noexcept { return str()[Index]; }
    char front() const noexcept { return str().front(); }
    char back() const noexcept { return str().back(); }

    // True when both hold the very same text object (not merely equal texts).
    bool SharesWith(const SharedString& Other) const noexcept { return mNode == Other.mNode; }

    friend bool operator==(const SharedString& A, const SharedString& B) noexcept
    {
        return A.mNode == B.mNode || A.str() == B.str();
    }
    friend bool operator==(const SharedString& A, std::string_view B) noexcept
    {
        return std::string_view(A.str()) == B;
    }

private:
    struct Node {
        std::string Text;
        std::size_t Holders = 1;
    };

    // The text of every holder without one.
    static const std::string& Empty() noexcept
    {
        static const std::string empty;
        return empty;
    }
    SharedString& Assign(std::string_view Text);
    void Retain() noexcept
    {
        if (mNode) ++mNode->Holders;
    }
    void Release() noexcept
    {
        if (mNode && --mNode->Holders == 0) Free(mNode);
        mNode = nullptr;
    }
    static void Free(Node* Text) noexcept;

    Node* mNode = nullptr;
};

// A followed by B, in one allocation.
std::string JoinTwo(std::string_view A, std::string_view B);

std::string operator+(const SharedString& A, std::string_view B);
std::string operator+(std::string_view A, const SharedString& B);
std::string operator+(const SharedString& A, const SharedString& B);
std::string operator+(const SharedString& A, char B);
std::string operator+(char A, const SharedString& B);
std::ostream& operator<<(std::ostream& Out, const SharedString& Text);

}  // namespace qarn
