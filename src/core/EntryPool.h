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
// by one. They are handed out from slabs with a bump pointer, and freed ones are recycled
// through a free list: that costs a fraction of a general allocation, keeps a list's
// entries close together in memory, and touches a slab's memory only as its entries are
// used. Slabs are never given back; freed entries are reused. Sanitizer builds use the
// general allocator, so that a use after free is still caught there.
template <typename T> class EntryPool {
public:
    static void* allocate(std::size_t size) {
        if (!TPCONF_ENTRY_POOL || size != sizeof(T)) {
            return ::operator new(size);
        }
        Pool& pool = threadPool();
        if (Node* node = pool.freeList) {
            pool.freeList = node->next;
            return node;
        }
        if (pool.next == pool.end) {
            pool.next = newSlab();
            pool.end = pool.next + kSlabItems;
        }
        return pool.next++;
    }

    static void release(void* p, std::size_t size) noexcept {
        if (!p) {
            return;
        }
        if (!TPCONF_ENTRY_POOL || size != sizeof(T)) {
            ::operator delete(p);
            return;
        }
        Pool& pool = threadPool();
        Node* node = static_cast<Node*>(p);
        node->next = pool.freeList;
        pool.freeList = node;
    }

private:
    union Node {
        Node* next;
        alignas(T) unsigned char storage[sizeof(T)];
    };
    static constexpr std::size_t kSlabItems = 256;

    // Each thread hands out and recycles its own entries; an entry freed by another thread
    // than the one that made it simply joins that thread's free list.
    struct Pool {
        Node* freeList = nullptr; // recycled entries, taken first
        Node* next = nullptr;     // the current slab's first entry never handed out
        Node* end = nullptr;      // the end of the current slab
    };
    static Pool& threadPool() {
        thread_local Pool pool;
        return pool;
    }

    static Node* newSlab() {
        Node* slab = static_cast<Node*>(::operator new(sizeof(Node) * kSlabItems));
        static std::mutex mutex;
        // Kept reachable for the whole run: entries may still be freed during exit.
        static auto* slabs = new std::vector<Node*>();
        const std::lock_guard<std::mutex> lock(mutex);
        slabs->push_back(slab);
        return slab;
    }
};

} // namespace tpconf
