/* The ARAM driver (allocation stack, DMA start, interrupt handler and
   start-up; its size probe is in sub7_ar_checksize.s) and the ARAM request
   queue. */
#include "sub7_guest.h"

s32 OSDisableInterrupts(void);
s32 OSRestoreInterrupts(s32 level);
u32 __OSSetInterruptHandler(s32 number, u32 handler);
u32 __OSUnmaskInterrupts(u32 mask);
void OSClearContext(u32 context);
void OSSetCurrentContext(u32 context);
void __ARChecksize(void);
void ARStartDMA(u32 type, u32 main, u32 aram, u32 length);
u32 ARRegisterDMACallback(u32 callback);
void __ARHandler(s32 number, u32 context);
void __ARQServiceQueueLo(void);
void __ARQInterruptServiceRoutine(void);

/* ---- ar ---- */

#define AR_GLOBALS OPAQUE(0x804D74B0u)
#define G_CALLBACK 0x00
#define G_SIZE 0x04
#define G_STACK_POINTER 0x08
#define G_FREE_BLOCKS 0x0C
#define G_BLOCK_LENGTH 0x10
#define G_INIT_FLAG 0x14
#define DSP OPAQUE(0xCC005000u)

/* The old callback is read while interrupts are still on, so a value stored between that read and
   the disable is overwritten without being returned. */
GUEST(ARRegisterDMACallback) u32 ARRegisterDMACallback(u32 callback) {
  u32 g = AR_GLOBALS;
  u32 old = W32(g + G_CALLBACK);
  s32 level = OSDisableInterrupts();
  W32(g + G_CALLBACK) = callback;
  OSRestoreInterrupts(level);
  return old;
}

/* Programs the transfer in seven halfword read-modify-writes with interrupts off, so that no
   handler can start another one halfway. High halves keep the register's top six bits and low
   halves its low five. The low half of the length must come last, since that write sets the DMA
   going. */
GUEST(ARStartDMA) void ARStartDMA(u32 type, u32 main, u32 aram, u32 length) {
  u32 r = DSP;
  s32 level = OSDisableInterrupts();
  H16(r + 0x20) = (u16)((H16(r + 0x20) & 0xFC00) | (main >> 16));
  H16(r + 0x22) = (u16)((H16(r + 0x22) & 0x001F) | (main & 0xFFFF));
  H16(r + 0x24) = (u16)((H16(r + 0x24) & 0xFC00) | (aram >> 16));
  H16(r + 0x26) = (u16)((H16(r + 0x26) & 0x001F) | (aram & 0xFFFF));
  /* Only bit 0 of the type survives the cut to 16 bits: type 2 gives 0x10000 and so direction 0,
     type 3 gives 0x8000. The mask 0xFC00 of the next write keeps this bit. */
  H16(r + 0x28) = (u16)((type << 15) | (H16(r + 0x28) & 0x7FFF));
  H16(r + 0x28) = (u16)((H16(r + 0x28) & 0xFC00) | (length >> 16));
  H16(r + 0x2A) = (u16)((H16(r + 0x2A) & 0x001F) | (length & 0xFFFF));
  OSRestoreInterrupts(level);
}

/* Hands out the old top and pushes the length on the caller's array, where ARFree finds it. With
   the top at 0x4000, a length of 0x12340 returns 0x4000 and leaves 0x16340. Callers must keep
   within the entries given to ARInit. */
GUEST(ARAlloc) u32 ARAlloc(u32 length) {
  u32 g = AR_GLOBALS;
  s32 level = OSDisableInterrupts();
  u32 result = W32(g + G_STACK_POINTER);
  W32(g + G_STACK_POINTER) = result + length;
  W32(W32(g + G_BLOCK_LENGTH)) = length;
  W32(g + G_BLOCK_LENGTH) = W32(g + G_BLOCK_LENGTH) + 4;
  W32(g + G_FREE_BLOCKS) = W32(g + G_FREE_BLOCKS) - 1;
  OSRestoreInterrupts(level);
  return result;
}

/* Undoes the latest ARAlloc, so blocks must be freed in reverse order. The array pointer stands
   one past the last length and has to step back before that length is read. A length_out of 0
   skips reporting it. */
GUEST(ARFree) u32 ARFree(u32 length_out) {
  u32 g = AR_GLOBALS;
  s32 level = OSDisableInterrupts();
  W32(g + G_BLOCK_LENGTH) = W32(g + G_BLOCK_LENGTH) - 4;
  if (length_out != 0) W32(length_out) = W32(W32(g + G_BLOCK_LENGTH));
  W32(g + G_STACK_POINTER) = W32(g + G_STACK_POINTER) - W32(W32(g + G_BLOCK_LENGTH));
  W32(g + G_FREE_BLOCKS) = W32(g + G_FREE_BLOCKS) + 1;
  OSRestoreInterrupts(level);
  return W32(g + G_STACK_POINTER);
}

/* The refresh byte: the truncation of fmuls(single at 0x804DE348,
   fdivs(fsubs(D, double at 0x804DE350), single at 0x804DE34C)), D the double
   of high word 0x43300000 and low word the bus clock. */
static inline __attribute__((always_inline)) u32 refresh_value(u32 clock) {
  /* Words 0 and 1 form the input double; words 2 and 3 take the result that stfd stores at offset
     8. */
  volatile u32 words[4];
  words[0] = 0x43300000u;
  words[1] = clock;
  /* The "b" constraint keeps the base addresses out of r0, which a PowerPC load or store would
     take as the number zero. */
  __asm__ volatile(
      "lfd 2, 0(%1)\n\t"
      "lfs 0, 4(%2)\n\t"
      "lfs 3, 0(%2)\n\t"
      "lfd 1, 0(%0)\n\t"
      "fsubs 1, 1, 2\n\t"
      "fdivs 0, 1, 0\n\t"
      "fmuls 0, 3, 0\n\t"
      "fctiwz 0, 0\n\t"
      "stfd 0, 8(%0)\n\t"
      :
      : "b"(words), "b"(0x804DE350u), "b"(0x804DE348u)
      : "fr0", "fr1", "fr2", "fr3", "memory");
  return words[3];
}

GUEST(ARInit) u32 ARInit(u32 stack, u32 entries) {
  u32 g = AR_GLOBALS;
  /* A repeated call gives the fixed base 0x4000, not the current top, and changes nothing. */
  if (S32(g + G_INIT_FLAG) == 1) return 0x4000;
  s32 level = OSDisableInterrupts();
  W32(g + G_CALLBACK) = 0;
  __OSSetInterruptHandler(6, (u32)__ARHandler);
  __OSUnmaskInterrupts(0x02000000u);
  u32 clock = W32(LOW(0xF8));
  W32(g + G_STACK_POINTER) = 0x4000;
  W32(g + G_FREE_BLOCKS) = entries;
  W32(g + G_BLOCK_LENGTH) = stack;
  u32 refresh_reg = H16(DSP + 0x1A);
  u32 refresh = refresh_value(clock);
  H16(DSP + 0x1A) = (u16)((refresh_reg & 0xFF00) | (refresh & 0xFF));
  __ARChecksize();
  W32(g + G_INIT_FLAG) = 1;
  OSRestoreInterrupts(level);
  return W32(g + G_STACK_POINTER);
}

/* Through r13, as the guest's two instructions. */
GUEST(ARGetSize) u32 ARGetSize(void) {
  u32 size;
  __asm__ volatile("lwz %0, -16876(13)" : "=r"(size));
  return size;
}

typedef void (*Callback0)(void);

GUEST(__ARHandler) void __ARHandler(s32 number, u32 context) {
  volatile u32 scratch[180];
  u32 r = DSP;
  /* Status bits are acknowledged by writing 1, so 0x80 and 0x08 are written as 0 to stay pending
     while 0x20 is cleared. */
  H16(r + 0x0A) = (u16)((H16(r + 0x0A) & 0xFF77) | 0x20);
  OSClearContext((u32)scratch);
  OSSetCurrentContext((u32)scratch);
  u32 cb = W32(AR_GLOBALS + G_CALLBACK);
  /* The low two bits are dropped, as a PowerPC branch through a register ignores them. */
  if (cb != 0) ((Callback0)(cb & ~3u))();
  OSClearContext((u32)scratch);
  OSSetCurrentContext(context);
}

/* ---- arq ---- */

#define ARQ OPAQUE(0x804D74C8u)
#define Q_HI 0x00
#define Q_TAIL_HI 0x04
#define Q_LO 0x08
#define Q_TAIL_LO 0x0C
#define Q_PENDING_HI 0x10
#define Q_PENDING_LO 0x14
#define Q_CALLBACK_HI 0x18
#define Q_CALLBACK_LO 0x1C
#define Q_CHUNK 0x20
#define Q_INIT_FLAG 0x24
#define R_NEXT 0
#define R_OWNER 4
#define R_TYPE 8
#define R_SOURCE 16
#define R_DEST 20
#define R_LENGTH 24
#define R_CALLBACK 28

typedef void (*Callback1)(u32);
#define CALL1(word, a) ((Callback1)((u32)(word) & ~3u))(a)

static inline __attribute__((always_inline)) void start_hi(u32 q) {
  u32 head = W32(q + Q_HI);
  if (head == 0) return;
  u32 type = W32(head + R_TYPE);
  /* A nonzero type moves ARAM to main memory, so the destination is then the main address and the
     source the ARAM address. */
  if (type != 0)
    ARStartDMA(type, W32(head + R_DEST), W32(head + R_SOURCE), W32(head + R_LENGTH));
  else
    ARStartDMA(type, W32(head + R_SOURCE), W32(head + R_DEST), W32(head + R_LENGTH));
  W32(q + Q_CALLBACK_HI) = W32(head + R_CALLBACK);
  W32(q + Q_PENDING_HI) = head;
  W32(q + Q_HI) = W32(head + R_NEXT);
}

/* __ARQServiceQueueLo is in sub7_arq_isr.s. */

GUEST(__ARQCallbackHack) void __ARQCallbackHack(u32 request) {}

/* __ARQInterruptServiceRoutine is in sub7_arq_isr.s. */

GUEST(ARQInit) void ARQInit(void) {
  u32 q = ARQ;
  if (S32(q + Q_INIT_FLAG) == 1) return;
  /* The tails are left as they are: ARQPostRequest reads a tail only while its head is nonzero,
     and by then it has set it. */
  W32(q + Q_LO) = 0;
  W32(q + Q_HI) = 0;
  W32(q + Q_CHUNK) = 0x1000;
  ARRegisterDMACallback((u32)__ARQInterruptServiceRoutine);
  W32(q + Q_PENDING_HI) = 0;
  W32(q + Q_PENDING_LO) = 0;
  W32(q + Q_CALLBACK_HI) = 0;
  W32(q + Q_CALLBACK_LO) = 0;
  W32(q + Q_INIT_FLAG) = 1;
}

GUEST(ARQPostRequest)
void ARQPostRequest(u32 request, u32 owner, u32 type, u32 priority, u32 source, u32 dest, u32 length, u32 callback) {
  u32 q = ARQ;
  W32(request + R_NEXT) = 0;
  W32(request + R_OWNER) = owner;
  W32(request + R_TYPE) = type;
  W32(request + R_SOURCE) = source;
  W32(request + R_DEST) = dest;
  W32(request + R_LENGTH) = length;
  /* With no callback given, the address of the empty __ARQCallbackHack is stored, so this field is
     never 0. */
  W32(request + R_CALLBACK) = callback != 0 ? callback : 0x80351FDCu;
  s32 level = OSDisableInterrupts();
  if (priority == 1) {
    if (W32(q + Q_HI) != 0)
      W32(W32(q + Q_TAIL_HI) + R_NEXT) = request;
    else
      W32(q + Q_HI) = request;
    W32(q + Q_TAIL_HI) = request;
  } else if (priority == 0) {
    if (W32(q + Q_LO) != 0)
      W32(W32(q + Q_TAIL_LO) + R_NEXT) = request;
    else
      W32(q + Q_LO) = request;
    W32(q + Q_TAIL_LO) = request;
  }
  /* A transfer is started only when none is in flight; otherwise the request waits for a
     completion. The low queue gets its turn only if start_hi found the high one empty. */
  if (W32(q + Q_PENDING_HI) == 0 && W32(q + Q_PENDING_LO) == 0) {
    start_hi(q);
    if (W32(q + Q_PENDING_HI) == 0) __ARQServiceQueueLo();
  }
  OSRestoreInterrupts(level);
}
