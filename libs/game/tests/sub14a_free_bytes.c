/* Free bytes of a region: the sum of its gaps (linked at 0x80014F7C). */
#include "sub14a_memory_blocks.h"

u32 free_bytes(struct MemRegion* r) {
  u32 cursor = r->start, sum = 0;
  for (struct MemBlock* b = BLOCK(r->first); b; b = BLOCK(b->next)) {
    sum += b->addr - cursor;
    cursor = b->addr + b->size;
  }
  return sum + (r->end - cursor);
}
