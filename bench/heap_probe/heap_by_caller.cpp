// Preloaded into the window by bench/window_cpu.sh (its memory run): counts the bytes each allocation
// leaves live by who asked for them, the GL driver (Mesa, LLVM) or everyone else (the game, SDL, X, libc),
// and as the program ends writes the peak of each to the file PS_HEAP_OUT as
// "heap_own_mb <n> heap_driver_mb <n>". The caller is the code that called malloc, or operator new for C++.
// Every allocation takes one lock: this run is for memory, not speed.
#include <dlfcn.h>
#include <fcntl.h>
#include <link.h>
#include <pthread.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <new>

namespace {

using Malloc = void* (*)(std::size_t);
using Free = void (*)(void*);
using Calloc = void* (*)(std::size_t, std::size_t);
using Realloc = void* (*)(void*, std::size_t);
using Memalign = int (*)(void**, std::size_t, std::size_t);
using AlignedAlloc = void* (*)(std::size_t, std::size_t);

Malloc real_malloc;
Free real_free;
Calloc real_calloc;
Realloc real_realloc;
Memalign real_posix_memalign;
AlignedAlloc real_aligned_alloc;

// dlsym itself allocates before the real functions are known: those few bytes come from here.
alignas(16) char early[1 << 16];
std::size_t early_used = 0;
bool from_early(const void* p) {
  return p >= early && p < early + sizeof early;
}
void* early_alloc(std::size_t n) {
  void* p = early + early_used;
  early_used += (n + 15) & ~std::size_t{15};
  return early_used <= sizeof early ? p : nullptr;
}

thread_local bool busy = false;  // inside our own bookkeeping or dlsym: not counted
bool resolving = false;

bool ready() {
  if (real_malloc) return true;
  if (resolving) return false;
  resolving = true;
  real_malloc = reinterpret_cast<Malloc>(dlsym(RTLD_NEXT, "malloc"));
  real_free = reinterpret_cast<Free>(dlsym(RTLD_NEXT, "free"));
  real_calloc = reinterpret_cast<Calloc>(dlsym(RTLD_NEXT, "calloc"));
  real_realloc = reinterpret_cast<Realloc>(dlsym(RTLD_NEXT, "realloc"));
  real_posix_memalign = reinterpret_cast<Memalign>(dlsym(RTLD_NEXT, "posix_memalign"));
  real_aligned_alloc = reinterpret_cast<AlignedAlloc>(dlsym(RTLD_NEXT, "aligned_alloc"));
  resolving = false;
  return real_malloc != nullptr;
}

// Address ranges of the driver's libraries, found again whenever a caller lies in none seen so far.
constexpr int kMaxRanges = 2048;
struct Range {
  std::uintptr_t lo, hi;
  bool driver;
};
Range ranges[kMaxRanges];
int range_count = 0;
pthread_mutex_t ranges_lock = PTHREAD_MUTEX_INITIALIZER;

bool driver_library(const char* path) {
  for (const char* part : {"/dri/", "libLLVM", "libgallium", "libGLX_mesa", "libEGL_mesa", "libglapi"})
    if (std::strstr(path, part)) return true;
  return false;
}

int add_ranges(dl_phdr_info* info, std::size_t, void*) {
  for (int i = 0; i < info->dlpi_phnum && range_count < kMaxRanges; ++i) {
    const ElfW(Phdr)& ph = info->dlpi_phdr[i];
    if (ph.p_type != PT_LOAD) continue;
    const std::uintptr_t lo = info->dlpi_addr + ph.p_vaddr;
    bool known = false;
    for (int r = 0; r < range_count && !known; ++r) known = ranges[r].lo == lo;
    if (!known) ranges[range_count++] = {lo, lo + ph.p_memsz, driver_library(info->dlpi_name)};
  }
  return 0;
}

// Looked up outside the table's lock: a thread loading a library may allocate while it holds the loader's.
bool driver_caller(std::uintptr_t pc) {
  pthread_mutex_lock(&ranges_lock);
  bool driver = false, found = false;
  for (int pass = 0; pass < 2 && !found; ++pass) {
    for (int r = 0; r < range_count && !found; ++r)
      if (pc >= ranges[r].lo && pc < ranges[r].hi) {
        found = true;
        driver = ranges[r].driver;
      }
    if (!found && pass == 0) dl_iterate_phdr(add_ranges, nullptr);
  }
  pthread_mutex_unlock(&ranges_lock);
  return driver;
}

// Live blocks: an open-addressed table of address -> size and side.
constexpr std::size_t kSlots = std::size_t{1} << 22;
constexpr std::uintptr_t kGone = 1;
struct Slot {
  std::uintptr_t address;
  std::size_t size;
  bool driver;
};
Slot* slots;
pthread_mutex_t lock = PTHREAD_MUTEX_INITIALIZER;
long long live[2], peak[2];  // [0] everyone else, [1] the driver

std::size_t slot_of(std::uintptr_t a) {
  return (a >> 4) & (kSlots - 1);
}

void note(void* p, std::size_t size, const void* caller) {
  if (!p || busy || from_early(p)) return;
  busy = true;
  const bool driver = driver_caller(reinterpret_cast<std::uintptr_t>(caller));
  pthread_mutex_lock(&lock);
  if (!slots) slots = static_cast<Slot*>(real_calloc(kSlots, sizeof(Slot)));
  std::size_t i = slot_of(reinterpret_cast<std::uintptr_t>(p));
  while (slots[i].address > kGone) i = (i + 1) & (kSlots - 1);
  slots[i] = {reinterpret_cast<std::uintptr_t>(p), size, driver};
  live[driver] += static_cast<long long>(size);
  if (live[driver] > peak[driver]) peak[driver] = live[driver];
  pthread_mutex_unlock(&lock);
  busy = false;
}

void forget(void* p) {
  if (!p || busy || !slots) return;
  busy = true;
  pthread_mutex_lock(&lock);
  for (std::size_t i = slot_of(reinterpret_cast<std::uintptr_t>(p)); slots[i].address;
       i = (i + 1) & (kSlots - 1))
    if (slots[i].address == reinterpret_cast<std::uintptr_t>(p)) {
      live[slots[i].driver] -= static_cast<long long>(slots[i].size);
      slots[i].address = kGone;
      break;
    }
  pthread_mutex_unlock(&lock);
  busy = false;
}

__attribute__((destructor)) void report() {
  pthread_mutex_lock(&lock);
  char line[128];
  const int n =
      std::snprintf(line, sizeof line, "heap_own_mb %.2f heap_driver_mb %.2f\n",
                    static_cast<double>(peak[0]) / 1048576.0, static_cast<double>(peak[1]) / 1048576.0);
  pthread_mutex_unlock(&lock);
  const char* out = std::getenv("PS_HEAP_OUT");
  const int fd = out ? open(out, O_WRONLY | O_CREAT | O_TRUNC, 0644) : -1;
  if (fd < 0) return;
  if (write(fd, line, static_cast<std::size_t>(n)) != n) std::perror("heap probe");
  close(fd);
}

}  // namespace

extern "C" {

void* malloc(std::size_t n) {
  if (!ready()) return early_alloc(n);
  void* p = real_malloc(n);
  note(p, n, __builtin_return_address(0));
  return p;
}

void* calloc(std::size_t count, std::size_t size) {
  if (!ready()) return early_alloc(count * size);  // the early block is zeroed
  void* p = real_calloc(count, size);
  note(p, count * size, __builtin_return_address(0));
  return p;
}

void free(void* p) {
  if (!p || from_early(p) || !ready()) return;
  forget(p);
  real_free(p);
}

void* realloc(void* old, std::size_t n) {
  if (from_early(old) || !ready()) {
    void* p = ready() ? real_malloc(n) : early_alloc(n);
    if (p && old) std::memcpy(p, old, n);
    return p;
  }
  forget(old);
  void* p = real_realloc(old, n);
  note(p, n, __builtin_return_address(0));
  return p;
}

int posix_memalign(void** out, std::size_t alignment, std::size_t n) {
  ready();
  const int e = real_posix_memalign(out, alignment, n);
  if (e == 0) note(*out, n, __builtin_return_address(0));
  return e;
}

void* aligned_alloc(std::size_t alignment, std::size_t n) {
  ready();
  void* p = real_aligned_alloc(alignment, n);
  note(p, n, __builtin_return_address(0));
  return p;
}

void* memalign(std::size_t alignment, std::size_t n) {
  ready();
  void* p = nullptr;
  if (real_posix_memalign(&p, alignment < sizeof(void*) ? sizeof(void*) : alignment, n) != 0) return nullptr;
  note(p, n, __builtin_return_address(0));
  return p;
}

}  // extern "C"

// C++ allocations are counted for the code that called new, not for the C++ library.
void* operator new(std::size_t n) {
  ready();
  void* p = real_malloc(n);
  if (!p) throw std::bad_alloc();
  note(p, n, __builtin_return_address(0));
  return p;
}
void* operator new[](std::size_t n) {
  ready();
  void* p = real_malloc(n);
  if (!p) throw std::bad_alloc();
  note(p, n, __builtin_return_address(0));
  return p;
}
void operator delete(void* p) noexcept {
  free(p);
}
void operator delete[](void* p) noexcept {
  free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  free(p);
}
