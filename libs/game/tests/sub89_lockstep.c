/* The bit-level work of the host link and the debug tools as guest code at
   the guest addresses, written from the steps of each function, for the
   lockstep tests of their ports. Callees are linked by address (--defsym). */
typedef unsigned u32;
typedef int s32;
typedef unsigned short u16;
typedef unsigned char u8;
/* The accesses are volatile so that each one stays a separate load or store in the written order,
   which a comparison step by step with the port relies on. */
#define W32(a) (*(volatile u32*)(a))
#define S32(a) (*(volatile s32*)(a))
#define W16(a) (*(volatile u16*)(a))
#define W8(a) (*(volatile u8*)(a))
#define F32(a) (*(volatile float*)(a))

u32 __OSGetDIConfig(void);
s32 EXILock(s32, s32, u32);
s32 EXISelect(s32, s32, u32);
s32 EXIUnlock(s32);
s32 EXIImm(s32, void*, u32, u32, u32);
s32 EXIDma(s32, void*, u32, u32, u32);
s32 EXISync(s32);
s32 EXIDeselect(s32);
u32 OSGetTick(void);
s32 HIOReadStatus(u32*);
s32 HIOWriteMailbox(u32);
void guest_memset(void*, u32, u32);
u32 OSGetPhysicalMemSize(void);
void tul_80394E8C(u32);
void fn_80394DF4(u32);

/* ---- host I/O ---------------------------------------------------------------- */

#define CHAN S32(0x804D5B68)
#define DEV S32(0x804D70A0)

/* mode: 0 nothing after the command, 1 an immediate read of a word, 2 a DMA. */
static inline __attribute__((always_inline)) s32 transfer(u32 command, u32 cmdlen, void* buf, u32 len, u32 type,
                                                          s32 mode) {
  u32 cmd;
  s32 ok = 1;
  if (CHAN == -1) return 0;
  if (__OSGetDIConfig() == 0xFF) return 0;
  if (!EXILock(CHAN, DEV, 0)) return 0;
  /* A failed select must give the lock back here, because the normal path to the unlock at the end
     is skipped. */
  if (!EXISelect(CHAN, DEV, 4)) {
    EXIUnlock(CHAN);
    return 0;
  }
  cmd = command;
  /* From here a failure is only noted in ok and the sequence runs on, so that the device is still
     deselected and the channel unlocked. */
  if (!EXIImm(CHAN, &cmd, cmdlen, 1, 0)) ok = 0;
  if (!EXISync(CHAN)) ok = 0;
  if (mode == 2) {
    if (!EXIDma(CHAN, buf, len, type, 0)) ok = 0;
    if (!EXISync(CHAN)) ok = 0;
  } else if (mode == 1) {
    if (!EXIImm(CHAN, buf, 4, 0, 0)) ok = 0;
    if (!EXISync(CHAN)) ok = 0;
  }
  if (!EXIDeselect(CHAN)) ok = 0;
  EXIUnlock(CHAN);
  return ok;
}

__attribute__((section(".t_hiowritemailbox"))) s32 HIOWriteMailbox_(u32 value) {
  /* Only the low 29 bits of the value are sent, since the top three belong to the command:
     0xFFFFFFFF goes out as 0xDFFFFFFF. */
  return transfer(0xC0000000 + (value & 0x1FFFFFFF), 4, 0, 0, 1, 0);
}
__attribute__((section(".t_hioread"))) s32 HIORead(u32 addr, void* buf, u32 len) {
  /* The mask keeps address bits 2 to 16, so the address is rounded down to a word: 0x700 and 0x703
     both give the command 0x20070000. */
  return transfer(0x20000000 + ((addr << 8) & 0x01FFFC00), 4, buf, len, 0, 2);
}
__attribute__((section(".t_hiowrite"))) s32 HIOWrite(u32 addr, void* buf, u32 len) {
  return transfer(0xA0000000 + ((addr << 8) & 0x01FFFC00), 4, buf, len, 1, 2);
}
__attribute__((section(".t_hioreadstatus"))) s32 HIOReadStatus_(u32* word) {
  /* Only two command bytes are sent, which on this big-endian machine are the upper half, 0x4000.
     A word is then read back. */
  return transfer(0x40000000, 2, word, 0, 0, 1);
}

/* ---- MCC -------------------------------------------------------------------- */

#define CHANNELS 0x804A50E0u
#define LASTERR W8(0x804D70B8)
#define STATUS W16(0x804D70C8)

__attribute__((section(".t_eventstream"))) void callbackEventStream(u32 ch, u32 event) {
  u32 r = CHANNELS + 24 * ch;
  /* Accepts a single bit up to 0x100. For 3, 3 & 2 is not 0, so it is refused; 0 would pass that
     test and needs its own. */
  if ((event & (event - 1)) != 0 || event == 0 || event > 0x100) return;
  if (event == 0x001 || event == 0x002 || event == 0x100) W32(r + 16) = 1;
  else if (event == 0x010 || event == 0x020) W32(r + 12) = 1;
}

__attribute__((section(".t_memorymap"))) void MakeMemoryMap(u8* map) {
  s32 n;
  u32 j;
  guest_memset(map, 0, 16);
  for (n = 0; n < 16; n++) {
    u32 r = CHANNELS + 24 * n;
    if (W8(r + 2) != 0)
      for (j = 0; j < W8(r + 1); j++) {
        u32 b = W8(r) + j;
        /* A block past the end sets error 13 but the loop goes on. A channel starting at block 14
           with 3 blocks still claims 14 and 15. */
        if (b >= 16) LASTERR = 13;
        else map[b] = n + 1;
      }
  }
  /* Written last so that no channel's entry can replace it. Block 0 therefore never counts as
     free. */
  map[0] = 0xFF;
}

__attribute__((section(".t_searchfree"))) u8 SearchFreeBlocks(u32 mode, u8* out) {
  u8 map[16];
  /* Mode 0 looks for the shortest free run, mode 1 for the longest, and mode 2 adds them all up.
     Mode 0 starts at 16, which is longer than any possible run because block 0 is taken, and
     answers 16 when nothing is free. */
  u32 count = mode == 0 ? 16 : 0, best = 0, run = 0, j;
  MakeMemoryMap(map);
  /* The extra step at 16 closes a run that reaches the last block. With blocks 3-4 and 10-15 free,
     mode 0 gives 2 blocks at 3, mode 1 gives 6 at 10, and mode 2 gives 8. Ties keep the lower
     start. */
  for (j = 0; j <= 16; j++) {
    if (j < 16 && map[j] == 0) {
      run = (run + 1) & 0xFF;
      continue;
    }
    if (run != 0) {
      if (mode == 2) count = (count + run) & 0xFF;
      else if (mode == 1 && count < run) best = j - run, count = run;
      else if (mode == 0 && count > run) best = j - run, count = run;
    }
    run = 0;
  }
  if (out) *out = best;
  return count;
}

__attribute__((section(".t_notify"))) s32 NotifyCompulsorily(u32 ch, u32 event, u32 seconds) {
  u32 status = 0, start, now, elapsed, tps, mail;
  start = OSGetTick();
  /* The channel goes in from bit 24 up and the event below it: channel 15 with event 0x100 makes
     0x0F000100. */
  mail = (ch << 24) | (event & 0x10FFFFFF);
  for (;;) {
    /* The status starts at 0 and the answer isn't checked, so a read that leaves the word
       untouched ends the wait at once. */
    HIOReadStatus(&status);
    if (!(status & 2)) break;
    now = OSGetTick();
    elapsed = now > start ? now - start : now + ~start;
    tps = W32(0x800000F8) >> 2;
    /* With 0 seconds the status is looked at once and the mail goes out even if the bit is still
       set. A timeout below also only ends the wait, and the mail is still sent. */
    if (seconds == 0) break;
    if (tps != 0 && elapsed / tps > seconds) break;
  }
  if (HIOWriteMailbox(mail)) return 1;
  LASTERR = 6;
  return 0;
}

/* ---- FIO -------------------------------------------------------------------- */

__attribute__((section(".t_makeheader"))) u32 fioPacketMakeHeader(u32 command, u32 length, u32 swap) {
  /* The counter is raised before use, so after 0 the first packet carries 1. Only the copy in the
     header is byte-swapped, never the counter. */
  u32 seq = W32(0x804D70F8) + 1;
  W32(0x804D70F8) = seq;
  W32(0x804A5308) = command;
  W32(0x804A530C) = W32(0x804D70F8);
  /* The length includes the 16 header bytes in front of the payload address returned below. A
     payload of 32 gives 48, or 0x30000000 once swapped. */
  W32(0x804A5300) = length + 16;
  W16(0x804A5304) = 0;
  W16(0x804A5306) = 0x0120;
  if (swap) {
    W32(0x804A5308) = __builtin_bswap32(W32(0x804A5308));
    W32(0x804A530C) = __builtin_bswap32(W32(0x804A530C));
    W32(0x804A5300) = __builtin_bswap32(W32(0x804A5300));
    W16(0x804A5306) = __builtin_bswap16(W16(0x804A5306));
  }
  return 0x804A5310;
}

/* ---- the engine's host link and overlay ---------------------------------------------- */

#define REC(k) (0x804CE3F8u + 136 * (k))
/* About 0.9999, given as bits so that the constant is exact. Added before a truncation it rounds
   up, except for fractions below roughly 0.0001. */
static const union {
  u32 bits;
  float f;
} kAlmostOne = {0x3F7FF972};

__attribute__((section(".t_perfsource"))) u32 fn_80392A3C(u32 source) {
  u32* r = (u32*)0x804CE3F8; /* record k at word 34 k */
  float* f = (float*)r;
  const u32* colour = (const u32*)0x804D6090;
  const float* cur = (const float*)0x804D7858;
  s32 d = S32(0x804D6088);
  u32 n = 0;
  (void)source;
  if (d != 0) {
    float fd = (float)d;
    r[1] = 1;
    r[2] = 1;
    r[3] = colour[2];
    /* The record holds pairs of a number and a colour, ended by -1. For d = 1 the list is 1; for d
       = 3 it is 1, 2; for d = 6 it is 1, 3, 2. */
    if (d < 2) {
      r[4] = -1;
    } else {
      r[4] = (u32)d < 4 ? (u32)d - 1 : 3;
      r[5] = colour[5];
      if ((u32)d <= 4) {
        r[6] = -1;
      } else {
        r[6] = d - 4;
        r[7] = colour[1];
        r[8] = -1;
      }
    }
    r[0] = REC(1);
    r[34 + 1] = 2;
    f[34 + 2] = cur[2] / fd;
    r[34 + 3] = colour[3];
    /* Rounds the time up to a whole unit before dividing: with cur[2] = 2.25 and d = 4 the bar
       runs to 0.5625 and this second mark sits at 0.75. */
    f[34 + 4] = (float)(s32)(cur[2] + kAlmostOne.f) / fd;
    r[34 + 5] = colour[4];
    f[34 + 6] = -1.0f;
    r[34] = REC(2);
    r[68 + 1] = 2;
    f[68 + 2] = cur[1] / fd;
    r[68 + 3] = colour[0];
    f[68 + 4] = -1.0f;
    r[68] = REC(3);
    r[102 + 1] = 2;
    f[102 + 2] = cur[0] / fd;
    r[102 + 3] = colour[2];
    f[102 + 4] = -1.0f;
    r[102] = REC(4);
    n = 4;
  }
  /* The text lines (sprintf of the times) are the port-fixture tests' part; this copy runs with the text line off. */
  if (d == 0) return 0;
  /* Ends the chain at the last record in use, replacing the link to a fifth one that was stored
     above. */
  r[34 * (n - 1)] = 0;
  return REC(0);
}

/* ---- the crash console's input -------------------------------------------------------- */

#define CS 0x804CF810u
#define BUTTONS W32(CS + 0xBC)
#define TOPPAGE W32(CS + 0xD0)
#define ROWS W32(CS + 0x1C)

static inline __attribute__((always_inline)) void chain_changed(void) { W8(CS) = W8(CS) | 0x20; }

static inline __attribute__((always_inline)) void pop_pages(u32 page) {
  u32 t;
  if (page == 0 || TOPPAGE == 0) return;
  /* Unlinks pages from the top down to and including the given one. With A over B over C, popping
     B removes A and B and leaves C on top. A page that isn't in the chain empties it. */
  for (;;) {
    t = TOPPAGE;
    if (t == 0) break;
    if (t == page) {
      u32 n = W32(page);
      W32(page) = 0;
      TOPPAGE = n;
      break;
    } else {
      u32 n = W32(t);
      W32(t) = 0;
      TOPPAGE = n;
    }
  }
  chain_changed();
}

static inline __attribute__((always_inline)) void push_page(u32 page) {
  u32 open;
  fn_80394DF4(page);
  W32(page) = TOPPAGE;
  TOPPAGE = page;
  /* The page's open function runs only after the page is on top, so it sees the new chain. The low
     two bits of the word are not part of the address, and 0 means there is none. */
  open = W32(page + 4);
  if (open) ((void (*)(u32))(open & ~3u))(page);
  chain_changed();
}

__attribute__((section(".t_menuinput"))) s32 tul_80395550(u32 menu) {
  u32 b = BUTTONS, bit;
  if (b == 0) return 0;
  /* Bits are tried from the lowest up and the first one with a meaning ends the call, so of 0x0004
     and 0x0100 pressed together only 0x0004 acts. */
  for (bit = 1; bit <= b; bit <<= 1) {
    if (!(b & bit)) continue;
    if (bit == 0x0004) {
      s32 s = S32(menu + 0x14);
      /* The entry table ends with a zero word. With three entries and entry 2 selected, word 3 is
         0 and the selection returns to 0. */
      if (W32(W32(menu + 0x10) + 4 * s + 4) != 0) S32(menu + 0x14) = s + 1;
      else S32(menu + 0x14) = 0;
      return 1;
    }
    if (bit == 0x0008) {
      if (S32(menu + 0x14) > 0) {
        S32(menu + 0x14) = S32(menu + 0x14) - 1;
      } else {
        /* Finds the last entry by walking to the zero word. It looks at entry 1 first, so the
           table must hold at least one entry. */
        s32 k = 0;
        while (W32(W32(menu + 0x10) + 4 * (k + 1)) != 0) k++;
        S32(menu + 0x14) = k;
      }
      return 1;
    }
    if (bit == 0x0100) return 2;
    if (bit == 0x0200 || bit == 0x1000) return -1;
  }
  return 0;
}

#define EDITOR 0x8040BC3Cu
__attribute__((section(".t_editorinput"))) s32 tul_80396A20(u32 page) {
  u32 v = W32(EDITOR + 0x10);
  s32 d = S32(EDITOR + 0x14);
  /* Digit 0 sits at bit 24 and digit 5 at bit 4, so the top and bottom hex digits can't be edited.
     The mask by 63 and the tests against 32 copy the PowerPC shifts, where amounts of 32 to 63
     give 0. */
  u32 sh = (u32)(24 - 4 * d) & 63;
  u32 m = sh < 32 ? 0xFu << sh : 0;
  u32 c = v & ~m;
  u32 bit;
  for (bit = 1; bit <= BUTTONS; bit <<= 1) {
    if (!(BUTTONS & bit)) continue;
    if (bit == 0x0001) {
      if (d > 0) S32(EDITOR + 0x14) = d - 1;
      return 1;
    }
    if (bit == 0x0002) {
      if (d < 5) S32(EDITOR + 0x14) = d + 1;
      return 1;
    }
    if (bit == 0x0004 || bit == 0x0008) {
      /* The digit wraps on its own, F up to 0 and 0 down to F. No carry reaches its neighbours
         because c holds them unchanged. */
      u32 nib = (sh < 32 ? v >> sh : 0) + (bit == 0x0004 ? 1 : -1);
      W32(EDITOR + 0x10) = c | (sh < 32 ? (nib & 0xF) << sh : 0);
      return 1;
    }
    if (bit == 0x0100) {
      u32 mem = OSGetPhysicalMemSize();
      if ((W32(EDITOR + 0x10) & 0x0FFFFFFF) < mem) {
        tul_80394E8C(W32(EDITOR + 0x18));
        return 1;
      }
      /* An address outside memory doesn't end the call; the higher button bits are still tried. */
      continue;
    }
    if (bit == 0x0200) {
      pop_pages(page);
      return 1;
    }
    if (bit == 0x0400) {
      W32(EDITOR + 0x10) = c;
      return 1;
    }
    if (bit == 0x1000) {
      push_page(0x8040BD74);
      return 1;
    }
  }
  return 0;
}

__attribute__((section(".t_reginput"))) s32 fn_80397374(u32 page) {
  u32 first = W32(0x8040BED4), sel = W32(0x8040BED8);
  u32 bit, k;
  for (bit = 1, k = 0;; bit <<= 1, k++) {
    if (bit > BUTTONS) return 0;
    if (!(BUTTONS & bit)) continue;
    if (k == 2) {
      /* Moving down first moves the selection within the screen, then scrolls. With 24 rows the
         selection stops at 20, and the first line then rises until the two add up to 67; one more
         press returns both to 0. */
      if (sel < ROWS - 4) {
        sel = sel + 1;
      } else if (sel + first < 67) {
        first = first + 1;
      } else {
        first = 0;
        sel = 0;
      }
      W32(0x8040BED4) = first;
      W32(0x8040BED8) = sel;
      return 1;
    }
    if (k == 3) {
      if (sel != 0) {
        sel = sel - 1;
      } else if (first != 0) {
        first = first - 1;
      } else {
        first = 72 - ROWS;
        sel = ROWS - 4;
      }
      W32(0x8040BED4) = first;
      W32(0x8040BED8) = sel;
      return 1;
    }
    if (k == 9) {
      pop_pages(page);
      return 1;
    }
    /* These buttons change nothing but still count as handled, so higher bits pressed with them
       are ignored. Bits 4 to 7 are passed over instead. */
    if (k == 0 || k == 1 || k == 8 || k == 10 || k == 11 || k == 12) return 1;
  }
}
