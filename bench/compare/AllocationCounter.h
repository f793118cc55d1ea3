#pragma once
// Counts every heap allocation made on the thread that asked for counting: C++ operator new and
// the C allocator both (Bullet, Detour, SDL and the GL driver allocate through malloc), so "no
// allocation in a frame" means none at all. While tracing, each allocation's call stack is kept
// in a fixed table, so the report can name the code that allocates without allocating itself.
//
// Include in exactly one source file of a program: it replaces the program's allocator.
#include <dlfcn.h>
#include <execinfo.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <new>
#include <string>
#include <vector>

extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* p, size_t size);
void* __libc_memalign(size_t align, size_t size);
void __libc_free(void* p);
}

namespace rv::alloc {

inline std::atomic<long long> gCount{0};
inline thread_local bool tCounted = false;
inline thread_local bool tInside = false;
inline bool gTracing = false;

constexpr int kDepth = 20;
constexpr int kSites = 8192;

struct Site {
    uint64_t hash = 0;
    long long count = 0;
    int depth = 0;
    void* frames[kDepth] = {};
};
inline Site gSites[kSites];

// Not inlined, so the stack it walks starts with itself and the allocator entry point.
[[gnu::noinline]] inline void Trace() {
    tInside = true;
    void* frames[kDepth + 2];
    int n = backtrace(frames, kDepth + 2);
    // Drop this function and the allocator entry point.
    int skip = std::min(n, 2);
    uint64_t h = 1469598103934665603ull;
    for (int i = skip; i < n; ++i) h = (h ^ reinterpret_cast<uintptr_t>(frames[i])) * 1099511628211ull;
    for (int probe = 0; probe < kSites; ++probe) {
        Site& s = gSites[(h + static_cast<uint64_t>(probe)) % kSites];
        if (s.count == 0) {
            s.hash = h;
            s.depth = n - skip;
            std::memcpy(s.frames, frames + skip, sizeof(void*) * static_cast<size_t>(s.depth));
        }
        if (s.hash == h) {
            ++s.count;
            break;
        }
    }
    tInside = false;
}

[[gnu::always_inline]] inline void Note() {
    if (!tCounted || tInside) return;
    gCount.fetch_add(1, std::memory_order_relaxed);
    if (gTracing) Trace();
}

// Counts this thread's allocations from now on.
inline void CountThisThread() {
    tCounted = true;
    // The first stack walk loads the unwinder, which allocates: do it before anything is traced.
    void* warm[4];
    tInside = true;
    backtrace(warm, 4);
    tInside = false;
}

inline long long Count() { return gCount.load(std::memory_order_relaxed); }

inline void StartTrace() {
    for (Site& s : gSites) s = Site{};
    gTracing = true;
}

// Whether an address lies in the GL driver (Mesa and the libraries it loads), whose allocations
// inside our GL calls are its own business.
inline bool InDriver(void* address) {
    Dl_info info{};
    if (!dladdr(address, &info) || !info.dli_fname) return false;
    const char* name = std::strrchr(info.dli_fname, '/');
    name = name ? name + 1 : info.dli_fname;
    for (const char* lib : {"libGL", "libEGL", "libgallium", "libLLVM", "libglapi", "libgbm", "libdrm", "_dri.so"})
        if (std::strstr(name, lib)) return true;
    return false;
}

// The traced allocations split into those whose stack passes through the GL driver and the rest.
struct TraceSplit {
    long long game = 0, driver = 0;
};
inline TraceSplit SplitTrace() {
    bool was = gTracing;
    gTracing = false;
    TraceSplit split;
    for (const Site& s : gSites) {
        if (s.count == 0) continue;
        bool driver = false;
        for (int i = 0; i < s.depth && !driver; ++i) driver = InDriver(s.frames[i]);
        (driver ? split.driver : split.game) += s.count;
    }
    gTracing = was;
    return split;
}

// Prints the `top` call stacks outside the GL driver that allocated most often since StartTrace, with function names
// and lines from addr2line (best with a build that has debug information).
inline void PrintTrace(int top, long frames) {
    gTracing = false;
    std::vector<const Site*> sites;
    for (const Site& s : gSites) {
        if (s.count == 0) continue;
        bool driver = false;
        for (int i = 0; i < s.depth && !driver; ++i) driver = InDriver(s.frames[i]);
        if (!driver) sites.push_back(&s);
    }
    std::sort(sites.begin(), sites.end(), [](const Site* a, const Site* b) { return a->count > b->count; });
    if (static_cast<int>(sites.size()) > top) sites.resize(static_cast<size_t>(top));
    // Resolve every address once, one addr2line per object file.
    std::map<void*, std::string> names;
    std::map<std::string, std::vector<std::pair<void*, uintptr_t>>> byFile;
    for (const Site* s : sites)
        for (int i = 0; i < s->depth; ++i) {
            Dl_info info{};
            if (!dladdr(s->frames[i], &info) || !info.dli_fname) continue;
            uintptr_t offset = reinterpret_cast<uintptr_t>(s->frames[i]) - reinterpret_cast<uintptr_t>(info.dli_fbase) - 1;
            byFile[info.dli_fname].push_back({s->frames[i], offset});
        }
    for (auto& [file, addresses] : byFile) {
        // The program itself may be named relative to a folder the run has left.
        std::string path = file;
        if (access(path.c_str(), R_OK) != 0 || path.find('/') == std::string::npos) path = "/proc/self/exe";
        // -a starts each address's group with the address; -i adds the callers inlined into it.
        std::string command = "addr2line -a -C -f -i -e '" + path + "'";
        for (auto& a : addresses) {
            char hex[32];
            std::snprintf(hex, sizeof hex, " %#lx", static_cast<unsigned long>(a.second));
            command += hex;
        }
        command += " 2>/dev/null";
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe) continue;
        std::vector<std::string> groups;
        char line[4096];
        bool function = true;
        while (std::fgets(line, sizeof line, pipe)) {
            std::string l = line;
            if (!l.empty() && l.back() == '\n') l.pop_back();
            if (l.rfind("0x", 0) == 0) {
                groups.emplace_back();
                function = true;
                continue;
            }
            if (groups.empty()) continue;
            std::string& g = groups.back();
            if (function) {
                if (!g.empty()) g += "\n      < ";
                g += l;
            } else {
                // Only the file's name and line: the folders repeat on every row.
                size_t slash = l.rfind('/');
                g += "  " + (slash == std::string::npos ? l : l.substr(slash + 1));
            }
            function = !function;
        }
        pclose(pipe);
        for (size_t i = 0; i < addresses.size() && i < groups.size(); ++i) names[addresses[i].first] = groups[i];
    }
    long long total = 0;
    for (const Site& s : gSites) total += s.count;
    std::printf("allocation sites: %lld allocations over %ld frames; the %zu most frequent stacks outside the GL driver:\n", total, frames,
                sites.size());
    for (const Site* s : sites) {
        std::printf("-- %lld (%.2f per frame)\n", s->count, frames > 0 ? static_cast<double>(s->count) / frames : 0.0);
        for (int i = 0; i < s->depth; ++i) {
            auto it = names.find(s->frames[i]);
            std::printf("    %s\n", it != names.end() ? it->second.c_str() : "?");
        }
    }
}

}  // namespace rv::alloc

// --- the program's allocator -----------------------------------------------------------------------

extern "C" {
void* malloc(size_t size) {
    rv::alloc::Note();
    return __libc_malloc(size);
}
void* calloc(size_t count, size_t size) {
    rv::alloc::Note();
    return __libc_calloc(count, size);
}
void* realloc(void* p, size_t size) {
    rv::alloc::Note();
    return __libc_realloc(p, size);
}
void* memalign(size_t align, size_t size) {
    rv::alloc::Note();
    return __libc_memalign(align, size);
}
void* aligned_alloc(size_t align, size_t size) {
    rv::alloc::Note();
    return __libc_memalign(align, size);
}
int posix_memalign(void** out, size_t align, size_t size) {
    rv::alloc::Note();
    void* p = __libc_memalign(align, size);
    if (!p) return ENOMEM;
    *out = p;
    return 0;
}
void free(void* p) { __libc_free(p); }
}

namespace rv::alloc {
inline void* NewBlock(std::size_t size) {
    Note();
    if (void* p = __libc_malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
inline void* NewAligned(std::size_t size, std::align_val_t align) {
    Note();
    std::size_t a = std::max(static_cast<std::size_t>(align), sizeof(void*));
    if (void* p = __libc_memalign(a, size ? size : 1)) return p;
    throw std::bad_alloc();
}
}  // namespace rv::alloc

void* operator new(std::size_t size) { return rv::alloc::NewBlock(size); }
void* operator new[](std::size_t size) { return rv::alloc::NewBlock(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    rv::alloc::Note();
    return __libc_malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    rv::alloc::Note();
    return __libc_malloc(size ? size : 1);
}
void* operator new(std::size_t size, std::align_val_t align) { return rv::alloc::NewAligned(size, align); }
void* operator new[](std::size_t size, std::align_val_t align) { return rv::alloc::NewAligned(size, align); }
void operator delete(void* p) noexcept { __libc_free(p); }
void operator delete[](void* p) noexcept { __libc_free(p); }
void operator delete(void* p, std::size_t) noexcept { __libc_free(p); }
void operator delete[](void* p, std::size_t) noexcept { __libc_free(p); }
void operator delete(void* p, std::align_val_t) noexcept { __libc_free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { __libc_free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { __libc_free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { __libc_free(p); }
