/* The sound unit's bank loader as guest code at its guest addresses, written
   from its steps, for the lockstep tests of its ports: the pick by load
   class, eviction by rank, the recount, cancelling loads in flight and the
   completion callback that chains the next load. */
#include "sub14b_bank_words.h"

/* Banks are loaded one after another: fn_80026C04 books a finished load, picks the next bank and
   starts it with its own address as callback, until pick returns -1. COMMITTED, STATE and HANDLE
   record each bank's progress, and the byte totals decide how much is evicted. The loops stop at
   index 54, so entry 55 is not treated as a bank. */
extern void TUL_SynthSFXGroupDataRemove(u32 handle);
extern void TUL_SynthSFXBankDeflag(u32 region);
extern void TUL_SynthSFXBankDeflagSync(void);
extern u32 TUL_SynthSFXGetPendingLoadCount(void);
extern u32 TUL_SynthSFXCancelLoad(u32 handle);
extern void TUL_SynthSFXWaitForLoadCompletion(u32 callback);
extern void TUL_SynthSFXUnloadBank(u32 region);
extern char* strcpy(char* to, const char* from);
extern u32 TUL_SynthSFXLoad(u32 path, u32 region, u32 callback, u32 argument);

/* The highest class goes first and the lowest index within it; class 5 is not tried. */
static inline __attribute__((always_inline)) s32 pick(void) {
  for (s32 c = 4; c >= 0; --c)
    for (s32 i = 0; i < 55; ++i)
      if (CLASS(i) == (u32)c && COMMITTED(i) == 1 && STATE(i) == -1) return i;
  return -1;
}

AT(".t_pick") s32 fn_80026650(void) { return pick(); }

/* Low ranks go first and committed banks are spared. With a total of 0x80000, 0x90000 resident and
   0x100 to load, removing one bank of 0x30000 is enough. */
AT(".t_evict") void fn_800267B0(void) {
  if (TO_LOAD == 0) return;
  for (u32 k = 0; k < 5; ++k)
    for (u32 i = 0; TOTAL < TO_LOAD + RESIDENT && i < 55; ++i)
      if (STATE(i) != -1 && RANK(i) == k && COMMITTED(i) == -1) {
        TUL_SynthSFXGroupDataRemove((u32)HANDLE(i));
        HANDLE(i) = -1;
        STATE(i) = -1;
        RESIDENT = RESIDENT - SIZE(i);
      }
  TUL_SynthSFXBankDeflag(2);
  TUL_SynthSFXBankDeflagSync();
}

AT(".t_recount") void fn_800268B4(void) {
  TO_LOAD = 0;
  COMMITTED_BYTES = 0;
  RESIDENT = 0;
  for (u32 i = 0; i < 55; ++i) {
    const s32 r = COMMITTED(i) != -1, s = STATE(i) != -1;
    if (r && !s) {
      COMMITTED_BYTES = COMMITTED_BYTES + SIZE(i);
      TO_LOAD = TO_LOAD + SIZE(i);
    } else if (s && !r) {
      RESIDENT = RESIDENT + SIZE(i);
    } else if (r && s) {
      COMMITTED_BYTES = COMMITTED_BYTES + SIZE(i);
      RESIDENT = RESIDENT + SIZE(i);
    }
  }
}

AT(".t_cancel") void fn_800269AC(void) {
  if (TUL_SynthSFXGetPendingLoadCount() == 0) return;
  for (u32 i = 0; i < 55; ++i) {
    if (CLASS(i) == 5 || HANDLE(i) == -1 || STATE(i) != -1) continue;
    /* After 64 refusals the bank is dropped from the tables anyway; the second pending count below
       then waits for whatever is still loading. */
    for (u32 n = 0; n < 64; ++n)
      if (TUL_SynthSFXCancelLoad((u32)HANDLE(i)) == 1) break;
    HANDLE(i) = -1;
    STATE(i) = -1;
  }
  if (TUL_SynthSFXGetPendingLoadCount() != 0) {
    TUL_SynthSFXWaitForLoadCompletion(WAIT_STEP);
    TUL_SynthSFXUnloadBank(2);
    for (u32 i = 0; i < 55; ++i)
      if (CLASS(i) != 5) {
        STATE(i) = -1;
        HANDLE(i) = -1;
      }
  }
}

AT(".t_loaded") void fn_80026C04(s32 h) {
  /* With -1 there is nothing to book, and the call goes straight to picking a bank. */
  if (h != -1) {
    for (u32 i = 0; i < 55; ++i)
      if (HANDLE(i) == h) {
        /* The state has to leave -1 before pick runs, or the same bank would be chosen again. */
        STATE(i) = 1;
        COMMITTED_BYTES = COMMITTED_BYTES - SIZE(i);
        TO_LOAD = TO_LOAD - SIZE(i);
        RESIDENT = RESIDENT + SIZE(i);
        break;
      }
  }
  const s32 i = pick();
  if (i != -1) {
    strcpy((char*)(CUR_SSM_FILE + SSM_STEM_POS), (const char*)FILE(i));
    HANDLE(i) = (s32)TUL_SynthSFXLoad(CUR_SSM_FILE, 2, 0x80026C04u, 0);
  }
}

AT(".t_confirmed") u32 fn_80026E58(u32 i) { return STATE(i) == 2; }
