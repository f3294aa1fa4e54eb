/*
 * Wraps a std::vector of RefPtr behind raw pointers: elements are retained on the way in and
 * released when erased, cleared or destroyed with the vector. Reads hand out borrowed pointers,
 * which a caller must retain to keep past a removal. Searches are linear and compare addresses.
 */
#pragma once

#include "engine/base/RefPtr.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace engine {

// A vector that holds a reference to each element for as long as it is in the vector.
template <typename T>
class RefVector {
public:
    using iterator = typename std::vector<RefPtr<T>>::iterator;
    using const_iterator = typename std::vector<RefPtr<T>>::const_iterator;

    void pushBack(T* object) { items_.emplace_back(object); }
    // The index may equal size(), which appends; a larger one is undefined behaviour.
    void insert(std::size_t index, T* object)
    {
        items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(index), RefPtr<T>(object));
    }
    void eraseObject(const T* object)
    {
        auto it =
            std::find_if(items_.begin(), items_.end(), [object](const RefPtr<T>& p) { return p.get() == object; });
        // Removes the first match, so an object added twice keeps its other entry and reference.
        // An absent object is ignored.
        if (it != items_.end()) items_.erase(it);
    }
    void erase(std::size_t index) { items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index)); }
    // Releasing may run element destructors, which must not change this vector meanwhile.
    void clear() { items_.clear(); }
    bool contains(const T* object) const { return indexOf(object) >= 0; }
    std::ptrdiff_t indexOf(const T* object) const
    {
        for (std::size_t i = 0; i < items_.size(); ++i)
            if (items_[i].get() == object) return static_cast<std::ptrdiff_t>(i);
        return -1;
    }

    // Throws std::out_of_range on a bad index, whereas operator[], front() and back() do not
    // check.
    T* at(std::size_t index) const { return items_.at(index).get(); }
    T* operator[](std::size_t index) const { return items_[index].get(); }
    T* front() const { return items_.front().get(); }
    T* back() const { return items_.back().get(); }
    std::size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    void reserve(std::size_t n) { items_.reserve(n); }

    iterator begin() { return items_.begin(); }
    iterator end() { return items_.end(); }
    const_iterator begin() const { return items_.begin(); }
    const_iterator end() const { return items_.end(); }
    std::vector<RefPtr<T>>& raw() { return items_; }

private:
    std::vector<RefPtr<T>> items_;
};

} // namespace engine
