#pragma once
#include <cstddef>

// What this process holds in memory, for soak runs of the balance tool.
// Sizes are in kilobytes; a figure the platform cannot give reads 0.
class ProcessMemory {
 public:
  struct Figures {
    size_t residentKB = 0;  // VmRSS: pages the process has in RAM
    size_t heapInUseKB = 0;  // bytes malloc has handed out and not had back
    size_t heapHeldKB = 0;   // bytes malloc holds from the system, used or free
  };
  static Figures Now();
  // Hands free heap pages back to the system; false where malloc cannot.
  static bool TrimHeap();
};
