/* The sound unit's load pass, completion check and wait as guest code at
   their guest addresses, written from their steps, for the lockstep tests of
   their ports (the loader's steps they call are guest calls). */
#include "sub14b_bank_words.h"

extern void fn_800269AC(void);
extern void fn_800268B4(void);
extern void fn_800267B0(void);
extern s32 fn_80026650(void);
extern void OSReport(u32 format, ...);
extern void __assert(u32 file, u32 line, u32 message);
extern char* strcpy(char* to, const char* from);
extern u32 TUL_SynthSFXLoad(u32 path, u32 region, u32 callback, u32 argument);
extern void TUL_SynthSFXWaitForLoadCompletion(u32 callback);

AT(".t_pass") void lbAudioAx_80027168(void) {
  for (u32 i = 0; i < 55; ++i)
    if (CLASS(i) != 5 && STATE(i) == 2) STATE(i) = 1;
  u32 n = 0;
  for (u32 i = 0; i < 55; ++i)
    if (CLASS(i) != 5 && REQUEST(i) != -1) ++n;
  if (n == 0) return;
  fn_800269AC();
  for (u32 j = 0; j < 55; ++j) COMMITTED(j) = REQUEST(j);
  fn_800268B4();
  fn_800267B0();
  if (TOTAL < TO_LOAD + RESIDENT) {
    OSReport(0x803BCA4Cu);
    __assert(0x803BCA80u, 3507, 0x804D3930u);
  }
  const s32 e = fn_80026650();
  if (e != -1) {
    strcpy((char*)(CUR_SSM_FILE + SSM_STEM_POS), (const char*)FILE(e));
    HANDLE(e) = (s32)TUL_SynthSFXLoad(CUR_SSM_FILE, 2, 0x80026C04u, 0);
  }
}

static inline __attribute__((always_inline)) void confirm(void) {
  for (u32 i = 0; i < 55; ++i)
    if (COMMITTED(i) == 1 && STATE(i) == 1) STATE(i) = 2;
}

AT(".t_poll") u32 fn_80027488(void) {
  for (u32 i = 0; i < 55; ++i)
    if (COMMITTED(i) == 1 && STATE(i) == -1) return 1;
  confirm();
  return 0;
}

AT(".t_wait") void lbAudioAx_80027648(void) {
  for (u32 i = 0; i < 55; ++i)
    if (COMMITTED(i) == 1 && STATE(i) == -1) {
      TUL_SynthSFXWaitForLoadCompletion(WAIT_STEP);
      i = (u32)-1;
    }
  confirm();
}
