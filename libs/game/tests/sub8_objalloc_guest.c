/* The object pools as guest code at their guest addresses, written from the
   steps of each function, for the lockstep tests of their ports. Callees are
   linked by address (--defsym); guest_memset is the C library's memset. */
typedef unsigned u32;
/* Volatile stops the compiler from dropping, merging or reordering these accesses, so the guest's
   loads and stores follow the statements as written. */
#define W(a) (*(volatile u32*)(a))
#define OBJ_HEAP 0x80406E48u
#define ALLOC_DATAS 0x804D76E0u
u32 TUL_MemAlloc(u32);
void __assert(u32, u32, u32);
void guest_memset(u32, u32, u32);
u32 TUL_GetHeap(void);
u32 OSCheckHeap(u32);
u32 TUL_ObjAllocAddFree(u32 pool, u32 n);

__attribute__((section(".t_setheap"))) void TUL_ObjSetHeap(u32 size, u32 start) {
  W(OBJ_HEAP + 4) = start;
  W(OBJ_HEAP) = start;
  W(OBJ_HEAP + 12) = size;
  W(OBJ_HEAP + 8) = size;
}
__attribute__((section(".t_addfree"))) u32 TUL_ObjAllocAddFree(u32 pool, u32 n) {
  u32 size, start, total, base, count, head, i;
  if (pool == 0) __assert(0x80406E58, 238, 0x804D5EB0);
  size = W(pool + 32);
  start = W(OBJ_HEAP);
  total = n * size;
  if (start != 0) {
    u32 end = start + W(OBJ_HEAP + 8);
    u32 mask = W(pool + 36);
    u32 avail;
    /* Rounds the cursor up to the pool's alignment: with mask 7, 0x80700005 becomes 0x80700008. */
    base = (W(OBJ_HEAP + 4) + mask) & ~mask;
    if (base > end) return 0;
    avail = end - base;
    /* Cuts the request to whole objects: 56 bytes left at size 16 give 56 - 8 = 48, so 3 objects. */
    if (avail < total) total = avail - (avail % size);
    count = total / size;
    if (count == 0) return 0;
    W(OBJ_HEAP + 4) = base + total;
    W(OBJ_HEAP + 12) = end - W(OBJ_HEAP + 4);
  } else {
    base = TUL_MemAlloc(total);
    if (base == 0) return 0;
    count = n;
    W(OBJ_HEAP + 12) = W(OBJ_HEAP + 12) - total;
  }
  /* Links each new object to the next one. Writing the bound as i + 1 keeps a count of 0 from
     wrapping. */
  for (i = 0; i + 1 < count; ++i) {
    u32 s = W(pool + 32);
    W(base + i * s) = base + (i + 1) * s;
  }
  size = W(pool + 32);
  head = W(pool + 4);
  /* The last new object takes over the old list, so the new objects are handed out before the
     older free ones. */
  W(base + (count - 1) * size) = head;
  W(pool + 4) = base;
  W(pool + 12) = W(pool + 12) + count;
  return count;
}
__attribute__((section(".t_alloc"))) u32 TUL_ObjAlloc(u32 pool) {
  u32 obj;
  if ((W(pool) & 0x80000000u) && W(pool + 8) >= W(pool + 20)) return 0;
  if (W(pool) & 0x40000000u) {
    u32 limit = W(pool + 28);
    u32 f = W(OBJ_HEAP) != 0 ? W(OBJ_HEAP + 12) : OSCheckHeap(TUL_GetHeap());
    /* 0xFFFFFFFF means that no ceiling is fixed. When free space falls to the threshold, the
       ceiling becomes used plus free, so the pool may still empty its free list but not grow. */
    if (limit == 0xFFFFFFFFu) {
      if (f <= W(pool + 24)) W(pool + 28) = W(pool + 8) + W(pool + 12);
    } else if (f > W(pool + 24)) {
      W(pool + 28) = 0xFFFFFFFFu;
    }
    if (W(pool + 8) >= W(pool + 28)) return 0;
  }
  if (W(pool + 12) == 0) {
    TUL_ObjAllocAddFree(pool, 1);
    /* Growth is judged by the free count, not by the return value above. */
    if (W(pool + 12) == 0) return 0;
  }
  obj = W(pool + 4);
  W(pool + 4) = W(obj);
  W(pool + 8) = W(pool + 8) + 1;
  W(pool + 12) = W(pool + 12) - 1;
  if (W(pool + 16) < W(pool + 8)) W(pool + 16) = W(pool + 8);
  return obj;
}
__attribute__((section(".t_free"))) void TUL_ObjFree(u32 pool, u32 obj) {
  /* The old head must be saved in the object before the next line overwrites it. */
  W(obj) = W(pool + 4);
  W(pool + 4) = obj;
  W(pool + 12) = W(pool + 12) + 1;
  W(pool + 8) = W(pool + 8) - 1;
}
__attribute__((section(".t_init"))) void TUL_ObjAllocInit(u32 pool, u32 size, u32 align) {
  u32 p = ALLOC_DATAS, m;
  if (pool == 0) __assert(0x80406E58, 389, 0x804D5EB0);
  /* p is the address of a link, not of a record, so the list head needs no special case. After an
     unlink p stays put and the successor is examined too. */
  while (W(p) != 0) {
    if (W(p) == pool)
      W(p) = W(pool + 40);
    else
      p = W(p) + 40;
  }
  guest_memset(pool, 0, 44);
  W(pool + 20) = 0xFFFFFFFFu;
  W(pool + 24) = 0;
  W(pool + 28) = 0xFFFFFFFFu;
  W(pool + 36) = align - 1;
  m = W(pool + 36);
  /* Rounds up with the mask: size 10 at alignment 4 gives (10 + 3) & ~3 = 12. This needs a
     power-of-two alignment. */
  W(pool + 32) = (size + m) & ~m;
  W(pool + 40) = W(ALLOC_DATAS);
  W(ALLOC_DATAS) = pool;
}
