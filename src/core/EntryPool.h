#pragma once

#include <cstddef>
#include <mutex>
#include <new>
#include <vector>

namespace tpconf {

#if defined(__SANITIZE_ADDRESS__)
#define TPCONF_ENTRY_POOL 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TPCONF_ENTRY_POOL 0
#endif
#endif
#ifndef TPCONF_ENTRY_POOL
#define TPCONF_ENTRY_POOL 1
#endif

// Target-file and extension entries come by the tens of thousands when a large host data
// file is read, and each is a heap object of its own, since a list owns its entries one
// by one. They are carved from slabs and recycled through a free list: that costs a
// fraction of a general allocation and keeps a list's entries close together in memory.
// Slabs are never given back; freed entries are reused. Sanitizer builds use the general
// allocator, so that a use after free is still caught there.
template <typename T> class EntryPool {
public:
    static void* allocate(std::size_t size) {
        if (!TPCONF_ENTRY_POOL || size != sizeof(T)) {
            return ::operator new(size);
        }
        Node*& head = freeList();
        if (!head) {
            head = newSlab();
        }
        Node* node = head;
        head = node->next;
        return node;
    }

    static void release(void* p, std::size_t size) noexcept {
        if (!p) {
            return;
        }
        if (!TPCONF_ENTRY_POOL || size != sizeof(T)) {
            ::operator delete(p);
            return;
        }
        Node* node = static_cast<Node*>(p);
        node->next = freeList();
        freeList() = node;
    }

private:
    union Node {
        Node* next;
        alignas(T) unsigned char storage[sizeof(T)];
    };
    static constexpr std::size_t kSlabItems = 256;

    // Each thread recycles its own entries; an entry freed by another thread than the one
    // that made it simply joins that thread's list.
    static Node*& freeList() {
        thread_local Node* head = nullptr;
        return head;
    }

    // A fresh slab, its nodes linked in address order.
    static Node* newSlab() {
        Node* slab = static_cast<Node*>(::operator new(sizeof(Node) * kSlabItems));
        for (std::size_t i = 0; i + 1 < kSlabItems; ++i) {
            slab[i].next = &slab[i + 1];
        }
        slab[kSlabItems - 1].next = nullptr;
        static std::mutex mutex;
        // Kept reachable for the whole run: entries may still be freed during exit.
        static auto* slabs = new std::vector<Node*>();
        const std::lock_guard<std::mutex> lock(mutex);
        slabs->push_back(slab);
        return slab;
    }
};

} // namespace tpconf
