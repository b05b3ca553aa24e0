#pragma once

#include <atomic>
#include <cstddef>

// The largest block the heap handed out while a HeapPeak lived, and the most
// the heap grew meanwhile (the bytes handed out on every thread less those
// given back, at its highest), as the sanitizer's allocator counts them: for a
// test that a reader holds a bounded amount of a file, whatever the file's
// size. Only in the sanitizer build (available() false elsewhere: the test
// skips).
#if defined(__SANITIZE_ADDRESS__)
#define CORVENA_HEAP_HOOKS 1
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*)(const volatile void*, std::size_t),
                                                         void (*)(const volatile void*));
extern "C" std::size_t __sanitizer_get_allocated_size(const volatile void*);
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CORVENA_HEAP_HOOKS 1
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*)(const volatile void*, std::size_t),
                                                         void (*)(const volatile void*));
extern "C" std::size_t __sanitizer_get_allocated_size(const volatile void*);
#endif
#endif

class HeapPeak {
public:
    HeapPeak() {
#ifdef CORVENA_HEAP_HOOKS
        static const bool installed = __sanitizer_install_malloc_and_free_hooks(&onMalloc, &onFree) != 0;
        (void)installed;
#endif
        largest() = 0;
        live() = 0;
        highest() = 0;
        watching() = true;
    }
    ~HeapPeak() { watching() = false; }
    HeapPeak(const HeapPeak&) = delete;
    HeapPeak& operator=(const HeapPeak&) = delete;

    static bool available() {
#ifdef CORVENA_HEAP_HOOKS
        return true;
#else
        return false;
#endif
    }
    std::size_t largestBlock() const { return largest(); }
    // The most the heap held beyond what it held when this began.
    long long peakGrowth() const { return highest(); }

private:
    static std::atomic<std::size_t>& largest() {
        static std::atomic<std::size_t> value{0};
        return value;
    }
    static std::atomic<bool>& watching() {
        static std::atomic<bool> value{false};
        return value;
    }
    static std::atomic<long long>& live() {
        static std::atomic<long long> value{0};
        return value;
    }
    static std::atomic<long long>& highest() {
        static std::atomic<long long> value{0};
        return value;
    }
    static void onFree(const volatile void* p) {
#ifdef CORVENA_HEAP_HOOKS
        if (!watching().load(std::memory_order_relaxed) || !p) return;
        live().fetch_sub((long long)__sanitizer_get_allocated_size(p), std::memory_order_relaxed);
#else
        (void)p;
#endif
    }
    static void onMalloc(const volatile void*, std::size_t size) {
        if (!watching().load(std::memory_order_relaxed)) return;
        std::size_t seen = largest().load(std::memory_order_relaxed);
        while (size > seen && !largest().compare_exchange_weak(seen, size, std::memory_order_relaxed)) {
        }
        const long long now = live().fetch_add((long long)size, std::memory_order_relaxed) + (long long)size;
        long long top = highest().load(std::memory_order_relaxed);
        while (now > top && !highest().compare_exchange_weak(top, now, std::memory_order_relaxed)) {
        }
    }
};
