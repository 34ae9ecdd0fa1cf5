#pragma once

#include <cassert>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

namespace tpconf {

// The host data file stores every count in one byte.
constexpr int kMaxListItems = 255;

// An ordered list that owns its items. Hosts, target files and extension settings all
// share these semantics: list order is display order is file order, and callers address
// items by index.
template <typename T> class OwnedList {
public:
    OwnedList() = default;
    ~OwnedList() { clear(); }
    OwnedList(OwnedList&&) noexcept = default;
    OwnedList& operator=(OwnedList&&) noexcept = default;
    OwnedList(const OwnedList&) = delete;
    OwnedList& operator=(const OwnedList&) = delete;

    int count() const { return static_cast<int>(items_.size()); }
    bool isEmpty() const { return items_.empty(); }
    bool isValidIndex(int i) const { return i >= 0 && i < count(); }

    T& operator[](int i) {
        assert(isValidIndex(i));
        return *items_[static_cast<std::size_t>(i)];
    }
    const T& operator[](int i) const {
        assert(isValidIndex(i));
        return *items_[static_cast<std::size_t>(i)];
    }

    // Puts the item after the last one and returns its index, count() - 1.
    int append(std::unique_ptr<T> item) {
        assert(item);
        items_.push_back(std::move(item));
        return count() - 1;
    }

    // Puts the item at index i (0 <= i <= count()); the items from i on move down by one.
    void insert(int i, std::unique_ptr<T> item) {
        assert(item && i >= 0 && i <= count());
        items_.insert(items_.begin() + i, std::move(item));
    }

    // Takes the item out; the items behind it move up by one. The caller gets the item
    // and frees it by letting it go.
    std::unique_ptr<T> removeAt(int i) {
        assert(isValidIndex(i));
        auto it = items_.begin() + i;
        std::unique_ptr<T> item = std::move(*it);
        items_.erase(it);
        return item;
    }

    // Takes the item at `from` out and puts it back so that it stands at index `to` of
    // the resulting list. A, B, C, D: 0 -> 2 gives B, C, A, D; 3 -> 1 gives A, D, B, C.
    void move(int from, int to) {
        assert(isValidIndex(from) && isValidIndex(to));
        if (from == to) {
            return;
        }
        std::unique_ptr<T> item = std::move(items_[static_cast<std::size_t>(from)]);
        items_.erase(items_.begin() + from);
        items_.insert(items_.begin() + to, std::move(item));
    }

    // Moves every item of `other` after the last one, in their order; `other` ends empty.
    void appendAll(OwnedList&& other) {
        items_.reserve(items_.size() + other.items_.size());
        for (auto& item : other.items_) {
            items_.push_back(std::move(item));
        }
        other.items_.clear();
    }

    // Puts every item of `other` in at index i (0 <= i <= count()), in their order; the
    // items from i on move down behind them. `other` ends empty.
    void insertAll(int i, OwnedList&& other) {
        assert(i >= 0 && i <= count());
        items_.insert(items_.begin() + i, std::make_move_iterator(other.items_.begin()),
                      std::make_move_iterator(other.items_.end()));
        other.items_.clear();
    }

    // Takes the items first..last out, in their order; the items behind them move up.
    OwnedList takeRange(int first, int last) {
        assert(isValidIndex(first) && isValidIndex(last) && first <= last);
        OwnedList taken;
        taken.items_.assign(std::make_move_iterator(items_.begin() + first),
                            std::make_move_iterator(items_.begin() + last + 1));
        items_.erase(items_.begin() + first, items_.begin() + last + 1);
        return taken;
    }

    // Frees the items from the last to the first. Freed entries are handed out again
    // last-freed first, so a list filled next gets them in the order they stand in
    // memory, which is the order the processor fetches ahead.
    void clear() {
        while (!items_.empty()) {
            items_.pop_back();
        }
    }

    // Makes room for n items at once, so filling a list of known size does not regrow it.
    void reserve(int n) { items_.reserve(static_cast<std::size_t>(n > 0 ? n : 0)); }

    void swap(OwnedList& other) noexcept { items_.swap(other.items_); }

private:
    std::vector<std::unique_ptr<T>> items_;
};

} // namespace tpconf
