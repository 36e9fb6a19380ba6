/* The ready check of one file of the preload cache (linked at 0x800187F4). */
typedef unsigned int u32;

u32 OSDisableInterrupts(void);
void OSRestoreInterrupts(u32 level);

struct Entry {
  unsigned char state, kind;
  signed char heap;
  unsigned char setup, mask, unused;
  short number, priority, unused2;
  u32 size, data, record, extra;
};

#define ENTRIES ((struct Entry*)0x80432124)
#define BUSY (*(int*)0x804329E4)

static int conflict(int h);

u32 ready(int n) {
  const u32 level = OSDisableInterrupts();
  u32 result = 0;
  for (int i = 0; i < 80; ++i) {
    struct Entry* e = &ENTRIES[i];
    if (e->state == 0 || e->priority <= 0 || e->number != n) continue;
    const int h = e->heap;
    if (h == BUSY || e->state == 1 || e->state == 2) {
      result = 1;
      break;
    }
    if (e->state == 4) {
      result = 2;
      break;
    }
    if (e->state == 3) {
      if (conflict(h)) {
        result = 1;
      } else {
        e->state = 4;
        e->priority = 9999;
        result = 2;
      }
      break;
    }
  }
  OSRestoreInterrupts(level);
  return result;
}

/* A wanted queued entry and an unwanted loading or loaded one in heap h. */
static int conflict(int h) {
  int queued = 0, unwanted = 0;
  for (int j = 0; j < 80; ++j) {
    const struct Entry* e = &ENTRIES[j];
    if (e->heap != h) continue;
    if (e->state == 1 && e->priority > 0) queued = 1;
    if ((e->state == 2 || e->state == 3) && e->priority < 0) unwanted = 1;
  }
  return queued && unwanted;
}
