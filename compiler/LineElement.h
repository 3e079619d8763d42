// One parsed element of a source line: an operand, an operator, a routine name or an argument
// template, with its type, class and use codes (Types.h), name and value.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "compiler/SharedText.h"
#include "compiler/Types.h"
#include "compiler/Variant.h"

namespace qarn {

// The allowed values of an argument template. Only templates have any, so the list takes a
// pointer's room and is allocated only when values are given; it reads like the vector it holds.
class RestrictedValueList {
public:
    RestrictedValueList() = default;
    RestrictedValueList(std::vector<Variant> Values) { Assign(std::move(Values)); }
    RestrictedValueList(const RestrictedValueList& Other)
        : mValues(Other.mValues ? std::make_unique<std::vector<Variant>>(*Other.mValues) : nullptr)
    {}
    RestrictedValueList(RestrictedValueList&&) noexcept = default;
    RestrictedValueList& operator=(const RestrictedValueList& Other)
    {
        if (this != &Other) *this = RestrictedValueList(Other);
        return *this;
    }
    RestrictedValueList& operator=(RestrictedValueList&&) noexcept = default;
    RestrictedValueList& operator=(std::vector<Variant> Values)
    {
        Assign(std::move(Values));
        return *this;
    }

    std::size_t size() const { return mValues ? mValues->size() : 0; }
    bool empty() const { return size() == 0; }
    const Variant& operator[](std::size_t Pos) const { return (*mValues)[Pos]; }
    const Variant* begin() const { return mValues ? mValues->data() : nullptr; }
    const Variant* end() const { return mValues ? mValues->data() + mValues->size() : nullptr; }

private:
    void Assign(std::vector<Variant> Values)
    {
        if (Values.empty())
            mValues.reset();
        else
            mValues = std::make_unique<std::vector<Variant>>(std::move(Values));
    }

    std::unique_ptr<std::vector<Variant>> mValues;
};

class LineElement {
public:
    // A literal's or constant's value; an operator's token; a call's routine name. It comes
    // first so that the codes below fill the room its kind leaves behind its word.
    [[no_unique_address]] Variant ElementValue;
    // The codes are small numbers, so they are kept in 16 bits each.
    std::int16_t ElementType = 0;   // eElementType
    std::int16_t ElementClass = 0;  // eElementClass
    std::int16_t ElementUse = 0;    // eElementUse
    // As the generators use it: a variable's storage label, a constant's "B_"/"W_" name, a
    // literal's text, an operator's text, a routine's name. Shared: the elements that name one
    // symbol or write one literal hold one text.
    SharedText ElementName;
    // The allowed values of an argument template.
    RestrictedValueList RestrictedToValues;

    // The codes as their kinds, for the functions that take a kind.
    eElementClass Class() const { return static_cast<eElementClass>(ElementClass); }
    eElementType Type() const { return static_cast<eElementType>(ElementType); }
    eElementUse Use() const { return static_cast<eElementUse>(ElementUse); }

    // Sets the codes in the order Class, Type, Use (unlike the filter order of GetElements).
    void SetClassTypeUse(int Class, int Type, int Use)
    {
        ElementClass = static_cast<std::int16_t>(Class);
        ElementType = static_cast<std::int16_t>(Type);
        ElementUse = static_cast<std::int16_t>(Use);
    }
    void SetClassTypeUse(int Class, int Type, int Use, std::vector<Variant> Values)
    {
        SetClassTypeUse(Class, Type, Use);
        RestrictedToValues = std::move(Values);
    }

    // A list of allowed values always exists here, so this is always true.
    bool ValueIsRestricted() const { return true; }
};

// Every line keeps its elements, so a field that grows the element grows every compile.
static_assert(sizeof(LineElement) <= 32, "a line element is four words: value, codes, name, list");

// The elements of one line, in line order. They live in blocks that are never moved: the first
// two blocks hold kFirstBlock elements each and every further one as many as all before it, so
// a reference to an element stays valid while more are added, a usual line (up to three
// elements) takes one allocation for all of them, and a line without elements (most block ends,
// comments, blank lines) costs nothing beyond the empty list.
class LineElementList {
    struct Block {
        Block* Next = nullptr;
        std::uint32_t Capacity = 0;
        std::uint32_t Used = 0;
        // The element slots follow the header in the same allocation.
        LineElement* Slot(std::size_t Pos)
        {
            return std::launder(reinterpret_cast<LineElement*>(this + 1) + Pos);
        }
        const LineElement* Slot(std::size_t Pos) const
        {
            return std::launder(reinterpret_cast<const LineElement*>(this + 1) + Pos);
        }
    };
    static_assert(sizeof(Block) % alignof(LineElement) == 0);
    static constexpr std::uint32_t kFirstBlock = 3;

    template <typename Element, typename BlockPtr>
    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = LineElement;
        using difference_type = std::ptrdiff_t;
        using pointer = Element*;
        using reference = Element&;

        Iterator() = default;
        explicit Iterator(BlockPtr At) : mBlock(At) {}
        Element& operator*() const { return *mBlock->Slot(mPos); }
        Element* operator->() const { return mBlock->Slot(mPos); }
        Iterator& operator++()
        {
            if (++mPos == mBlock->Used) {
                mBlock = mBlock->Next;
                mPos = 0;
            }
            return *this;
        }
        Iterator operator++(int)
        {
            Iterator before = *this;
            ++*this;
            return before;
        }
        bool operator==(const Iterator& Other) const
        {
            return mBlock == Other.mBlock && mPos == Other.mPos;
        }

    private:
        BlockPtr mBlock = nullptr;
        std::uint32_t mPos = 0;
    };

public:
    using value_type = LineElement;
    using iterator = Iterator<LineElement, Block*>;
    using const_iterator = Iterator<const LineElement, const Block*>;

    LineElementList() = default;
    LineElementList(const LineElementList&) = delete;
    LineElementList& operator=(const LineElementList&) = delete;
    LineElementList(LineElementList&& Other) noexcept { Take(Other); }
    LineElementList& operator=(LineElementList&& Other) noexcept
    {
        if (this != &Other) {
            Release();
            Take(Other);
        }
        return *this;
    }
    ~LineElementList() { Release(); }

    // The element is moved (or copied) straight into its slot.
    void push_back(LineElement&& Element) { Append(std::move(Element)); }
    void push_back(const LineElement& Element) { Append(Element); }
    // Appends an empty element and gives it, to be filled in place.
    LineElement& emplace_back() { return Append(); }
    std::size_t size() const { return mSize; }
    bool empty() const { return mSize == 0; }
    LineElement& operator[](std::size_t Pos) { return *Locate(Pos); }
    const LineElement& operator[](std::size_t Pos) const { return *Locate(Pos); }
    LineElement& front() { return *mFirst->Slot(0); }
    const LineElement& front() const { return *mFirst->Slot(0); }
    LineElement& back() { return *Last()->Slot(Last()->Used - 1); }
    const LineElement& back() const { return *Last()->Slot(Last()->Used - 1); }
    iterator begin() { return iterator(mFirst); }
    iterator end() { return iterator(); }
    const_iterator begin() const { return const_iterator(mFirst); }
    const_iterator end() const { return const_iterator(); }

private:
    // The last block, reached from the first: a line has one or two, so the list keeps no
    // pointer to it (every source line holds a list, most with one block or none).
    Block* Last() const
    {
        Block* b = mFirst;
        while (b && b->Next) b = b->Next;
        return b;
    }
    // Makes the next element in the last block's free slot, in a new block when it is full;
    // it counts once it is made.
    template <typename... Source>
    LineElement& Append(Source&&... From)
    {
        Block* last = Last();
        if (!last || last->Used == last->Capacity)
            last = AppendBlock(last, last ? mSize : kFirstBlock);
        LineElement* e = new (last->Slot(last->Used)) LineElement(std::forward<Source>(From)...);
        ++last->Used;
        ++mSize;
        return *e;
    }
    LineElement* Locate(std::size_t Pos) const
    {
        Block* b = mFirst;
        while (Pos >= b->Used) {
            Pos -= b->Used;
            b = b->Next;
        }
        return b->Slot(Pos);
    }
    Block* AppendBlock(Block* Last, std::uint32_t Capacity)
    {
        void* raw = ::operator new(sizeof(Block) + Capacity * sizeof(LineElement));
        Block* b = new (raw) Block;
        b->Capacity = Capacity;
        (Last ? Last->Next : mFirst) = b;
        return b;
    }
    void Take(LineElementList& Other)
    {
        mFirst = std::exchange(Other.mFirst, nullptr);
        mSize = std::exchange(Other.mSize, 0);
    }
    void Release()
    {
        for (Block* b = mFirst; b;) {
            Block* next = b->Next;
            for (std::uint32_t i = 0; i < b->Used; ++i) b->Slot(i)->~LineElement();
            b->~Block();
            ::operator delete(b);
            b = next;
        }
        mFirst = nullptr;
        mSize = 0;
    }

    Block* mFirst = nullptr;
    std::uint32_t mSize = 0;
};

static_assert(sizeof(LineElementList) <= 16, "a line without elements costs two words");

}  // namespace qarn
