// One parsed element of a source line: an operand, an operator, a routine name or an argument
// template, with its type, class and use codes (Types.h), name and value.
#pragma once

#include <cstddef>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "compiler/Variant.h"

namespace qarn {

class LineElement {
public:
    int ElementType = 0;   // eElementType
    int ElementClass = 0;  // eElementClass
    int ElementUse = 0;    // eElementUse
    // As the generators use it: a variable's storage label, a constant's "B_"/"W_" name, a
    // literal's text, an operator's text, a routine's name.
    std::string ElementName;
    // A literal's or constant's value; an operator's token; a call's routine name.
    Variant ElementValue;
    // The allowed values of an argument template.
    std::vector<Variant> RestrictedToValues;

    // Sets the codes in the order Class, Type, Use (unlike the filter order of GetElements).
    void SetClassTypeUse(int Class, int Type, int Use)
    {
        ElementClass = Class;
        ElementType = Type;
        ElementUse = Use;
    }
    void SetClassTypeUse(int Class, int Type, int Use, std::vector<Variant> Values)
    {
        SetClassTypeUse(Class, Type, Use);
        RestrictedToValues = std::move(Values);
    }

    // A list of allowed values always exists here, so this is always true.
    bool ValueIsRestricted() const { return true; }
};

// The elements of one line, in line order. Each element has an allocation of its own, so a
// reference to one stays valid while more are added, and a line without elements (most block
// ends, comments, blank lines) costs nothing beyond the empty list.
class LineElementList {
    using Items = std::vector<std::unique_ptr<LineElement>>;

    template <typename Element, typename Base>
    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = LineElement;
        using difference_type = std::ptrdiff_t;
        using pointer = Element*;
        using reference = Element&;

        Iterator() = default;
        explicit Iterator(Base At) : mAt(At) {}
        Element& operator*() const { return **mAt; }
        Element* operator->() const { return mAt->get(); }
        Iterator& operator++()
        {
            ++mAt;
            return *this;
        }
        Iterator operator++(int)
        {
            Iterator before = *this;
            ++mAt;
            return before;
        }
        bool operator==(const Iterator& Other) const { return mAt == Other.mAt; }

    private:
        Base mAt{};
    };

public:
    using value_type = LineElement;
    using iterator = Iterator<LineElement, Items::iterator>;
    using const_iterator = Iterator<const LineElement, Items::const_iterator>;

    void push_back(LineElement Element)
    {
        mItems.push_back(std::make_unique<LineElement>(std::move(Element)));
    }
    std::size_t size() const { return mItems.size(); }
    bool empty() const { return mItems.empty(); }
    LineElement& operator[](std::size_t Pos) { return *mItems[Pos]; }
    const LineElement& operator[](std::size_t Pos) const { return *mItems[Pos]; }
    LineElement& front() { return *mItems.front(); }
    const LineElement& front() const { return *mItems.front(); }
    LineElement& back() { return *mItems.back(); }
    const LineElement& back() const { return *mItems.back(); }
    iterator begin() { return iterator(mItems.begin()); }
    iterator end() { return iterator(mItems.end()); }
    const_iterator begin() const { return const_iterator(mItems.begin()); }
    const_iterator end() const { return const_iterator(mItems.end()); }

private:
    Items mItems;
};

}  // namespace qarn
