/*
 * Puts texts into reference-counted nodes and joins them into ordinary strings. An empty text is
 * kept as no node at all, which empty() and size() rely on. The joins read through str(), so a
 * holder without a node counts as an empty text.
 */
#include "compiler/SharedString.h"

#include <ostream>
#include <utility>

namespace qarn {

SharedString::SharedString(std::string_view Text)
{
    if (!Text.empty()) mNode = new Node{std::string(Text)};
}

SharedString& SharedString::operator=(std::string&& Text)
{
    if (Text.empty()) {
        Release();
    } else if (mNode && mNode->Holders == 1) {
        mNode->Text = std::move(Text);
    } else if (!mNode || mNode->Text != Text) {
        // With two holders of one text, the count drops from 2 to 1 here and the new node starts
        // at 1.
        Release();
        mNode = new Node{std::move(Text)};
    }
    return *this;
}

// A holder that is alone with its text reuses it; a shared text equal to the new one stays
// shared; otherwise this holder gets a text of its own.
SharedString& SharedString::Assign(std::string_view Text)
{
    if (Text.empty()) {
        Release();
    } else if (mNode && mNode->Holders == 1) {
        mNode->Text.assign(Text);
    } else if (!mNode || mNode->Text != Text) {
        // The node is absent or has other holders here, so Release frees nothing and a Text that
        // views the old node stays readable for the copy below.
        Release();
        mNode = new Node{std::string(Text)};
    }
    return *this;
}

void SharedString::Free(Node* Text) noexcept
{
    delete Text;
}

std::string JoinTwo(std::string_view A, std::string_view B)
{
    std::string out;
    out.reserve(A.size() + B.size());
    return out.append(A).append(B);
}

std::string operator+(const SharedString& A, std::string_view B)
{
    return JoinTwo(A.str(), B);
}

std::string operator+(std::string_view A, const SharedString& B)
{
    return JoinTwo(A, B.str());
}

std::string operator+(const SharedString& A, const SharedString& B)
{
    return A + B.str();
}

std::string operator+(const SharedString& A, char B)
{
    return A.str() + B;
}

std::string operator+(char A, const SharedString& B)
{
    return A + B.str();
}

std::ostream& operator<<(std::ostream& Out, const SharedString& Text)
{
    return Out << Text.str();
}

}  // namespace qarn
