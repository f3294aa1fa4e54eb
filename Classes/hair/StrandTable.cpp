/*
 * Keeps the cached entries in step with the strands by handing each strand the address of its own
 * mark.
 */
#include "hair/StrandTable.h"

#include "core/Hair.h"

#include "engine/nodes/Sprite.h"

#include <algorithm>

void StrandTable::hold(const engine::RefVector<Hair>& strands)
{
    // Must come first: the strands held so far still point into the marks that are freed below.
    unwatch();
    strands_ = strands;
    entries_.assign(strands_.size(), Entry());
    stale_ = std::make_unique<bool[]>(strands_.size());
    // New marks start false, which would pass the blank entries off as read.
    invalidate();
    for (std::size_t i = 0; i < strands_.size(); ++i) strands_[i]->watchChanges(&stale_[i]);
}

void StrandTable::invalidate() { std::fill_n(stale_.get(), strands_.size(), true); }

void StrandTable::refresh(std::size_t i)
{
    const Hair& strand = *strands_[i];
    Entry& e = entries_[i];
    e.shape = HairTools::shapeOf(strand);
    const engine::Sprite* picture = strand.getStrandSprite();
    e.tint = picture ? picture->getColor() : engine::Color3B();
    stale_[i] = false;
}

void StrandTable::unwatch()
{
    for (std::size_t i = 0; i < strands_.size(); ++i) strands_[i]->watchChanges(nullptr);
}
