#pragma once

#include <cstddef>
#include <cstring>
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
// through a free list: that costs a fraction of a general allocation and keeps a list's
// entries close together in memory. Slabs are never given back; freed entries are reused.
// Sanitizer builds use the general allocator, so that a use after free is still caught
// there.
template <typename T> class EntryPool {
public:
    static void* allocate(std::size_t size) {
        if (!TPCONF_ENTRY_POOL || size != sizeof(T)) {
            return ::operator new(size);
        }
        Pool& pool = threadPool();
        if (unsigned char* entry = pool.freeList) {
            std::memcpy(&pool.freeList, entry, sizeof pool.freeList);
            return entry;
        }
        if (pool.next == pool.end) {
            pool.next = newSlab();
            pool.end = pool.next + kStride * kSlabItems;
        }
        unsigned char* entry = pool.next;
        pool.next += kStride;
        return entry;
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
        std::memcpy(p, &pool.freeList, sizeof pool.freeList);
        pool.freeList = static_cast<unsigned char*>(p);
    }

private:
    // Entries stand back to back, as close as their alignment allows: the entries are
    // bytes, so a slab has no padding at all. A free entry holds the link to the next free
    // one in its first bytes, copied in and out since it may stand at any address.
    static constexpr std::size_t kStride = (sizeof(T) + alignof(T) - 1) / alignof(T) * alignof(T);
    // A slab is an ordinary heap block, placed wherever the allocator has room: one
    // aligned to a page would leave a hole before it that little else fills.
    static constexpr std::size_t kSlabItems = 256;
    static constexpr std::size_t kSlabBytes = kStride * kSlabItems;
    static_assert(sizeof(T) >= sizeof(unsigned char*), "a free entry holds a link");

    // Each thread hands out and recycles its own entries; an entry freed by another thread
    // than the one that made it simply joins that thread's free list.
    struct Pool {
        unsigned char* freeList = nullptr; // recycled entries, taken first
        unsigned char* next = nullptr;     // the current slab's first entry never handed out
        unsigned char* end = nullptr;      // the end of the current slab
    };
    static Pool& threadPool() {
        thread_local Pool pool;
        return pool;
    }

    static unsigned char* newSlab() {
        auto* slab = static_cast<unsigned char*>(::operator new(kSlabBytes));
        static std::mutex mutex;
        // Kept reachable for the whole run: entries may still be freed during exit.
        static auto* slabs = new std::vector<unsigned char*>();
        const std::lock_guard<std::mutex> lock(mutex);
        slabs->push_back(slab);
        return slab;
    }
};

} // namespace tpconf
