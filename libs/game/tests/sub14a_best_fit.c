/* Best-fit allocation of a block inside a region (linked at 0x80014FC8). */
#include "sub14a_memory_blocks.h"

/* Carves a block out of the gap that leaves the least space over. The walk follows the region's
   address-ordered list, measuring the gap before each block and the last one up to the region's
   end. It remembers the link that leads past the best gap, so the new block is spliced in the same
   way at the head, middle or tail. */
void __assert(const char* file, int line, const char* condition);

#define FREE_HEAD (*(u32*)0x80431EDC)
#define IN_USE (*(int*)0x80431EE0)
#define PEAK (*(int*)0x80431EE4)
#define FILE_NAME ((const char*)0x803BA2C0)

struct MemBlock* best_fit(struct MemRegion* r, u32 size) {
  if (FREE_HEAD == 0) __assert(FILE_NAME, 204, (const char*)0x803BA328);
  size = (size + 31) & ~31u;
  u32 cursor = r->start, best = 0x40000000, best_addr = 0;
  u32* slot = &r->first;
  u32* best_slot = 0;
  for (;;) {
    struct MemBlock* b = BLOCK(*slot);
    const u32 next = b ? b->addr : r->end;
    const u32 gap = next - cursor;
    /* The first test keeps the unsigned subtraction from wrapping. Because of <=, the later of two
       equal gaps wins. */
    if (gap >= size && gap - size <= best) {
      best = gap - size;
      best_addr = cursor;
      best_slot = slot;
    }
    if (!b) break;
    cursor = b->addr + b->size;
    slot = &b->next;
  }
  if (!best_slot) __assert(FILE_NAME, 233, (const char*)0x803BA338);
  struct MemBlock* n = BLOCK(FREE_HEAD);
  FREE_HEAD = n->next;
  n->size = size;
  n->addr = best_addr;
  n->next = *best_slot;
  *best_slot = (u32)n;
  IN_USE += 1;
  if (IN_USE > PEAK) PEAK = IN_USE;
  return n;
}
