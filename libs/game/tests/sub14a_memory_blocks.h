/* The block and region records of the game's memory books, as the guest
   code of the memory tests sees them. */
typedef unsigned int u32;

struct MemBlock {
  u32 next, addr, size;
};

struct MemRegion {
  u32 chain, start, end, first;
};

#define BLOCK(a) ((struct MemBlock*)(a))
