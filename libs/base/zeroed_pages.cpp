/*
 * Maps and unmaps whole private pages straight from the system, bypassing the heap.
 */
#include "base/zeroed_pages.h"

#include <new>

#if defined(_WIN32)
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#else
#include <sys/mman.h>
#endif

namespace korv {

void* alloc_zeroed_pages(std::size_t bytes) {
#if defined(_WIN32)
  void* pages = VirtualAlloc(nullptr, bytes, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
  if (!pages) throw std::bad_alloc();
#else
  void* pages = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  // mmap reports failure as MAP_FAILED, which is not null.
  if (pages == MAP_FAILED) throw std::bad_alloc();
#endif
  return pages;
}

void free_zeroed_pages(void* pages, std::size_t bytes) noexcept {
  if (!pages) return;
#if defined(_WIN32)
  (void)bytes;
  // MEM_RELEASE requires size 0 and frees the whole reservation made by VirtualAlloc.
  VirtualFree(pages, 0, MEM_RELEASE);
#else
  munmap(pages, bytes);
#endif
}

}  // namespace korv
