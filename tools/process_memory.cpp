/*
 * Reads the resident size from the kernel's status text and the heap figures from glibc's malloc;
 * whatever cannot be read stays 0.
 */
#include "tools/process_memory.h"

#include <fstream>
#include <sstream>
#include <string>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {
// The "VmRSS:   1234 kB" line of /proc/self/status.
size_t ResidentKB() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) != 0) continue;
    std::istringstream fields(line.substr(6));
    size_t kb = 0;
    fields >> kb;
    return kb;
  }
  return 0;
}
}  // namespace

ProcessMemory::Figures ProcessMemory::Now() {
  Figures f;
  f.residentKB = ResidentKB();
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 33))
  struct mallinfo2 info = mallinfo2();
  // Large blocks that malloc maps on their own are counted outside the arenas, so hblkhd is added
  // to both figures.
  f.heapInUseKB = (info.uordblks + info.hblkhd) / 1024;
  f.heapHeldKB = (info.arena + info.hblkhd) / 1024;
#endif
  return f;
}

bool ProcessMemory::TrimHeap() {
#if defined(__GLIBC__)
  malloc_trim(0);
  return true;
#else
  return false;
#endif
}
