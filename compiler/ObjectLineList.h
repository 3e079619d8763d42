// The compile's object lines, which a window may share: the listing window keeps a share of the
// lines of the compile it lists and composes its lines from them when it shows them, instead of
// keeping a text of its own. A share never changes: when the compiler changes its lines while a
// share is out (the next compile's generate stage, a run that gives its results back), it changes
// a vector of its own, a copy or a fresh one, and the share keeps what it held.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

#include "compiler/ObjectLine.h"

namespace qarn {

// The lines as a window keeps them.
using SharedObjectLines = std::shared_ptr<const ObjectLines>;

class ObjectLineList {
public:
    ObjectLineList() = default;
    ObjectLineList(const ObjectLineList&) = delete;
    ObjectLineList& operator=(const ObjectLineList&) = delete;
    ObjectLineList& operator=(std::initializer_list<ObjectLine> Lines)
    {
        Fresh().assign(Lines);
        return *this;
    }

    // --- Reading ---
    const ObjectLines& Lines() const { return mLines ? *mLines : NoLines(); }
    operator const ObjectLines&() const { return Lines(); }
    std::size_t size() const { return Lines().size(); }
    bool empty() const { return Lines().empty(); }
    const ObjectLine& operator[](std::size_t Index) const { return Lines()[Index]; }
    const ObjectLine& back() const { return Lines().back(); }
    ObjectLines::const_iterator begin() const { return Lines().begin(); }
    ObjectLines::const_iterator end() const { return Lines().end(); }

    // The lines as they are now, for a holder that must see no later change (a change the
    // compiler makes while a share is out goes to lines of its own).
    SharedObjectLines Share()
    {
        if (!mLines) mLines = std::make_shared<ObjectLines>();
        return mLines;
    }

    // --- Changing (never what a share holds) ---
    // The lines to change: a copy of its own when a share is out.
    ObjectLines& Edit()
    {
        if (!mLines)
            mLines = std::make_shared<ObjectLines>();
        else if (mLines.use_count() > 1)
            mLines = std::make_shared<ObjectLines>(*mLines);
        return *mLines;
    }
    operator ObjectLines&() { return Edit(); }
    ObjectLine& operator[](std::size_t Index) { return Edit()[Index]; }
    ObjectLine& back() { return Edit().back(); }
    void push_back(const ObjectLine& Line) { Edit().push_back(Line); }
    void push_back(ObjectLine&& Line) { Edit().push_back(std::move(Line)); }
    template <typename... Args>
    ObjectLine& emplace_back(Args&&... Arguments)
    {
        return Edit().emplace_back(std::forward<Args>(Arguments)...);
    }
    void reserve(std::size_t Count) { Edit().reserve(Count); }
    // No lines; a share keeps its own.
    void clear() { Fresh().clear(); }
    // No lines and no room kept for them (a share keeps its own).
    void Release() { mLines.reset(); }

private:
    // The lines to replace whole: no copy is made of those a share holds.
    ObjectLines& Fresh()
    {
        if (!mLines || mLines.use_count() > 1) mLines = std::make_shared<ObjectLines>();
        return *mLines;
    }
    static const ObjectLines& NoLines()
    {
        static const ObjectLines None;
        return None;
    }

    std::shared_ptr<ObjectLines> mLines;  // nullptr: none
};

}  // namespace qarn
