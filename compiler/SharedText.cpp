#include "compiler/SharedText.h"

#include <ostream>
#include <utility>

namespace qarn {

SharedText::SharedText(std::string_view Text)
{
    if (!Text.empty()) mNode = new Node{std::string(Text)};
}

SharedText& SharedText::operator=(const SharedText& Other) noexcept
{
    if (mNode != Other.mNode) {
        Release();
        mNode = Other.mNode;
        Retain();
    }
    return *this;
}

SharedText& SharedText::operator=(SharedText&& Other) noexcept
{
    if (this != &Other) {
        Release();
        mNode = Other.mNode;
        Other.mNode = nullptr;
    }
    return *this;
}

SharedText& SharedText::operator=(std::string&& Text)
{
    if (Text.empty()) {
        Release();
    } else if (mNode && mNode->Holders == 1) {
        mNode->Text = std::move(Text);
    } else if (!mNode || mNode->Text != Text) {
        Release();
        mNode = new Node{std::move(Text)};
    }
    return *this;
}

// A holder that is alone with its text reuses it; a shared text equal to the new one stays
// shared; otherwise this holder gets a text of its own.
SharedText& SharedText::Assign(std::string_view Text)
{
    if (Text.empty()) {
        Release();
    } else if (mNode && mNode->Holders == 1) {
        mNode->Text.assign(Text);
    } else if (!mNode || mNode->Text != Text) {
        Release();
        mNode = new Node{std::string(Text)};
    }
    return *this;
}

void SharedText::Release() noexcept
{
    if (mNode && --mNode->Holders == 0) delete mNode;
    mNode = nullptr;
}

const std::string& SharedText::Empty() noexcept
{
    static const std::string empty;
    return empty;
}

std::string operator+(const SharedText& A, std::string_view B)
{
    std::string out;
    out.reserve(A.size() + B.size());
    return out.append(A.str()).append(B);
}

std::string operator+(std::string_view A, const SharedText& B)
{
    std::string out;
    out.reserve(A.size() + B.size());
    return out.append(A).append(B.str());
}

std::string operator+(const SharedText& A, const SharedText& B) { return A + B.str(); }

std::string operator+(const SharedText& A, char B) { return A.str() + B; }

std::string operator+(char A, const SharedText& B) { return A + B.str(); }

std::ostream& operator<<(std::ostream& Out, const SharedText& Text) { return Out << Text.str(); }

}  // namespace qarn
