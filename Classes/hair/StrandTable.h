#pragma once

#include "hair/HairTools.h"

#include "engine/base/Color.h"
#include "engine/base/RefVector.h"

#include <cstddef>
#include <memory>
#include <vector>

class Hair;

// The salon's strands, and what the tools' two hit tests and the colour read of each, packed
// in one array: a tool that visits every strand at every event walks plain numbers and touches
// a strand's nodes only to change it. A strand marks its entry when it is changed through it;
// changes made to its nodes directly are announced with invalidate(). A marked entry is read
// from the nodes again when it is next looked at.
class StrandTable {
public:
    struct Entry {
        HairTools::Shape shape;
        engine::Color3B tint;
    };

    StrandTable() = default;
    StrandTable(const StrandTable&) = delete;
    StrandTable& operator=(const StrandTable&) = delete;
    ~StrandTable() { unwatch(); }

    // Takes these strands, in their order, in place of those held before.
    void hold(const engine::RefVector<Hair>& strands);
    void invalidate();

    const engine::RefVector<Hair>& strands() const { return strands_; }
    std::size_t size() const { return strands_.size(); }
    Hair* operator[](std::size_t i) const { return strands_[i]; }
    engine::RefVector<Hair>::const_iterator begin() const { return strands_.begin(); }
    engine::RefVector<Hair>::const_iterator end() const { return strands_.end(); }
    // Inline: a tool asks it of every strand at every event.
    const Entry& entry(std::size_t i)
    {
        if (stale_[i]) refresh(i);
        return entries_[i];
    }

private:
    void refresh(std::size_t i);
    void unwatch();

    engine::RefVector<Hair> strands_;
    std::vector<Entry> entries_;
    // The strands' marks, apart from the entries so that raising one stays cheap: one per
    // strand, never reallocated while the strands hold them.
    std::unique_ptr<bool[]> stale_;
};
