/* The rumble settings page's input, panels, rows and display proc, written
   from their steps, each in its own section at its guest address. Callees
   are host stand-ins at their guest addresses. */
typedef unsigned char u8;
typedef unsigned short u16;
typedef unsigned int u32;

/* The accesses are volatile so that the compiler keeps each load and store, in the order written,
   instead of merging or dropping them. */
#define U8(a) (*(volatile u8*)(a))
#define U16(a) (*(volatile u16*)(a))
#define U32(a) (*(volatile u32*)(a))
#define F32(a) (*(volatile float*)(a))

#define SCREEN_GOBJ 0x804D6C28u
#define MENU 0x804A04F0u
#define INPUT_WAIT 0x804D6BC8u
#define PADS 0x804C20BCu
#define CURRENT_PROC 0x804D7838u
#define PROC_GROUP 0x804D783Fu
#define JOBJ_KIND 0x804D7849u
#define OPENING 0x803EECE0u
#define INDICATOR 0x803EECF8u
/* This is a string because it is pasted into the assembler text of joint_ids. */
#define ID_OFFSET "-0x5F00"

/* A section of its own lets a function be placed at its own address, and noinline keeps calls
   between these functions as real calls. */
#define PAGE(name) __attribute__((section(".t_" #name), noinline)) name

u32 mn_80229624(u32);
u32 gm_GetButtonsTriggered(u32);
u32 gm_801A36C0(u32);
void lbAudioAx_80024030(u32);
void mn_80229894(u32, u32, u32);
void TUL_SisLib_803A5CC4(u32);
void TUL_GObjFree(u32);
void TUL_PadRumbleRemoveAll(void);
void lbCardGame_SaveChanges(void);
u32 GetRumbleSettingOfPort(u32);
void gmMainLib_SetRumbleEnabled(u32, u32);
void lb_80011E24(u32, u32*, u32, ...);
void TUL_JObjReqAnimAll(u32, double);
void TUL_JObjAnimAll(u32);
void TUL_PadRumbleOffN(u32);
void TUL_PadRumbleAdd(u32, u32, u32, u32, u32);
int GetNameCount(void);
u32 GetPersistentNameData(u32);
void mnVibration_RefreshNameRows(u32);
void mnVibration_UpdatePortPanel(u32, u32, u32);
void mnVibration_CreatePortPanels(u32);
void mnVibration_CreateNameRow(u32, u32, u32);
void mnVibration_OnAnimComplete(u32);
void mnVibration_IntroProc(u32);
void __assert(u32, u32, u32);
void TUL_JObjSetMtxDirtySub(u32);
void TUL_GObjProc_RemoveProc(u32);
u32 TUL_GObj_SetupProc(u32, u32, u32);
void TUL_JObjSetFlagsAll(u32, u32);
void TUL_JObjClearFlagsAll(u32, u32);
void mn_8022EC18(u32, u32, u32);
void mn_8022F3D8(u32, u32, u32);
u32 TUL_JObjLoadJoint(u32);
void TUL_JObjAddAnimAll(u32, u32, u32, u32);
void TUL_JObjAddChild(u32, u32);
void TUL_JObjRemoveAll(u32);
u32 GObj_Create(u32, u32, u32);
void TUL_GObjObject_80390A70(u32, u32, u32);
void GObj_SetupGXLink(u32, u32, u32, u32);
u32 TUL_MemAlloc(u32);
void OSReport(u32, ...);
void GObj_InitUserData(u32, u32, u32, u32);
u32 TUL_SisLib_803A5ACC(u32, u32, float, float, float, float, float);
void TUL_SisLib_803A6368(u32, u32);

u32 mnVibration_GetNameRowJObj(int);

/* The per-port marker joint ids, in the small data. */
static inline __attribute__((always_inline)) u32 joint_ids(void) {
  /* r13 is the small data base register of the PowerPC ABI, so the result depends on its value at
     run time and not on a link-time address. */
  u32 a;
  __asm__ volatile("addi %0, 13, " ID_OFFSET : "=r"(a));
  return a;
}

/* The global is read anew on each use, so the result follows a change of screen; it can differ
   from data reached through a gobj argument. */
static inline __attribute__((always_inline)) u32 screen_data(void) { return U32(U32(SCREEN_GOBJ) + 0x2C); }
static inline __attribute__((always_inline)) u32 joint(u32 data, u32 i) { return U32(data + 0x0C + 4 * i); }

/* Walks from the first child at +0x10 along the sibling links at +0x08, k links far. A null parent
   or a list that is too short gives 0. */
static inline __attribute__((always_inline)) u32 child(u32 parent, u32 k) {
  u32 c = parent ? U32(parent + 0x10) : 0;
  for (; k != 0 && c != 0; --k) c = U32(c + 0x08);
  return c;
}

/* The call is skipped when 0x02000000 is set, or when 0x40 is set without 0x00800000. So flags 0
   and 0x00800040 make the call, while 0x40 and 0x02000000 do not. */
static inline __attribute__((always_inline)) void mark(u32 j) {
  u32 flags = U32(j + 0x14);
  if (!(flags & 0x02000000) && !((flags & 0x40) && !(flags & 0x00800000))) TUL_JObjSetMtxDirtySub(j);
}

/* c picks x, y or z as 0, 1 or 2. The line argument is handed to the assertion, so it tells which
   access met the missing joint. */
static inline __attribute__((always_inline)) float get_t(u32 j, u32 c, u32 line) {
  if (j == 0) __assert(0x804D4FF4, line, 0x804D4FFC);
  return F32(j + 0x38 + 4 * c);
}

/* The value is stored before the joint is marked, and the null test comes ahead of both. */
static inline __attribute__((always_inline)) void set_t(u32 j, u32 c, u32 line, float v) {
  if (j == 0) __assert(0x804D4FF4, line, 0x804D4FFC);
  F32(j + 0x38 + 4 * c) = v;
  mark(j);
}

static inline __attribute__((always_inline)) void hand_over(u32 gobj, u32 proc) {
  TUL_GObjProc_RemoveProc(U32(CURRENT_PROC));
  u32 p = TUL_GObj_SetupProc(gobj, proc, 0);
  /* Bits 4 and 5 are replaced by the group's low two bits and the rest is kept: 0xCF with group
     byte 0xFE becomes 0xEF. */
  U8(p + 0x0D) = (U8(p + 0x0D) & ~0x30) | ((U8(PROC_GROUP) & 3) << 4);
}

/* The name shown in row r, 255 for none. */
static inline __attribute__((always_inline)) u32 name_of_row(u32 data, u32 r) {
  /* The sum is an int, so it does not wrap at 256: scroll 0x7E and row 3 give name 129 when there
     are that many. A real index of 255 cannot be told from none. */
  int n = U8(data + 0x0A) + (int)r;
  return n < GetNameCount() ? (u32)n : 255;
}

static inline __attribute__((always_inline)) void place_cursor(void) {
  u32 d = screen_data();
  u32 a = joint(d, 17);
  u32 c = U32(U32(d + 0x94) + 0x28);
  /* The row spacing is read before the cursor joint is tested, so a missing row joint stops at
     1006 and a missing cursor joint at 932. */
  float y0 = get_t(a, 1, 1006);
  float dy = get_t(joint(d, 18), 1, 1006) - y0;
  set_t(c, 0, 932, get_t(a, 0, 993));
  /* The height is the first row's plus the row number times the spacing, rounded once. With rows
     at 10.5 and 7.0, row 2 gives -3.5 * 2 + 10.5 = 3.5. */
  set_t(c, 1, 947, __builtin_fmaf(dy, (float)U8(d + 0x01), get_t(a, 1, 1006)));
  set_t(c, 2, 962, get_t(a, 2, 1019));
}

static inline __attribute__((always_inline)) void show_port_setting(u32 port) {
  /* The frame is the setting's low byte, though callers test the whole word: 0x100 counts as on
     and yet shows frame 0. */
  u32 s = GetRumbleSettingOfPort(port) & 0xFF;
  u32 slot;
  lb_80011E24(child(joint(screen_data(), 23), port), &slot, 2, -1);
  TUL_JObjReqAnimAll(slot, (double)s);
  TUL_JObjAnimAll(slot);
}

static inline __attribute__((always_inline)) void show_mode(u32 data, u32 ids, u32 port) {
  /* The marker joint comes from the global's screen while the mode byte comes from the data handed
     in; the two need not belong to the same screen. */
  u32 m = joint(screen_data(), U16(ids + 2 * port));
  TUL_JObjReqAnimAll(m, (double)U8(data + 0x02 + port));
  TUL_JObjAnimAll(m);
}

/* n is signed, so 0 and negative values give the first row. Past the last row the walk stays at 0,
   as in row 7 of a list of three. */
__attribute__((optimize("O1"))) u32 PAGE(mnVibration_GetNameRowJObj)(int n) {
  u32 c = joint(screen_data(), 17);
  if (c != 0) c = U32(c + 0x10);
  while (n >= 1) {
    if (c != 0) c = U32(c + 0x08);
    --n;
  }
  return c;
}

/* The stages run in a fixed order: input wait, back, opening wait, port switches, list entry and
   exit, then list actions. A stage that takes the frame returns, so the later ones see nothing of
   it. */
void PAGE(mnVibration_HandleInput)(void) {
  u32 ids = joint_ids();
  u32 d = screen_data();
  u32 i, f;
  /* While the count is above 0, a call lowers it by one, clears the two fields after it and reads
     no buttons. A count of 3 swallows three calls. */
  if (U16(INPUT_WAIT) != 0) {
    U16(INPUT_WAIT) = U16(INPUT_WAIT) - 1;
    U16(INPUT_WAIT + 2) = 0;
    U32(INPUT_WAIT + 4) = 0;
    return;
  }
  u32 events = mn_80229624(4);
  U32(MENU + 8) = 0;
  U32(MENU + 12) = events;
  /* Back is tested ahead of the opening wait, so it works during the opening as well. */
  if (gm_GetButtonsTriggered(4) & 0x02) {
    lbAudioAx_80024030(0);
    U8(MENU + 0x11) = 0;
    mn_80229894(4, 0, 3);
    u32 d2 = screen_data();
    for (i = 0; i < 8; ++i) TUL_SisLib_803A5CC4(U32(d2 + 0x70 + 4 * i));
    if (U32(d2 + 0x90) != 0) TUL_SisLib_803A5CC4(U32(d2 + 0x90));
    TUL_GObjFree(U32(SCREEN_GOBJ));
    TUL_PadRumbleRemoveAll();
    lbCardGame_SaveChanges();
    return;
  }
  /* The comparison includes the end frame: with an end of 30, a count of 30 still waits and 31
     goes on. The count is a byte, so an end of 255 or more would let it wrap to 0 and keep
     waiting. */
  if ((double)F32(OPENING + 4) >= (double)U8(d + 0x00)) {
    U8(d + 0x00) = U8(d + 0x00) + 1;
    return;
  }
  for (i = 0; i < 4; ++i) {
    /* A port whose mode byte is not 0 belongs to the name list, and its confirm button must not
       switch the port's own setting. */
    if (U8(d + 0x02 + i) != 0) continue;
    if (gm_GetButtonsTriggered(i) & 0x01) {
      lbAudioAx_80024030(1);
      if (GetRumbleSettingOfPort(i) != 0) {
        gmMainLib_SetRumbleEnabled(i, 0);
        show_port_setting(i);
        TUL_PadRumbleRemoveAll();
        TUL_PadRumbleOffN(i & 0xFF);
      } else {
        gmMainLib_SetRumbleEnabled(i, 1);
        show_port_setting(i);
        TUL_PadRumbleAdd(i & 0xFF, 0, 14, 0, 0x804D4FF0);
      }
      /* One switch ends the frame, so when several ports confirm together the lowest one wins. */
      return;
    }
  }
  if (GetNameCount() == 0) return;
  for (i = 0; i < 4; ++i) {
    /* The else keeps a port to one change a frame: with both bits set, mode 1 goes to 0 and mode 0
       goes to 1. Other modes are left as they are. */
    if ((gm_GetButtonsTriggered(i) & 0x40) && U8(d + 0x02 + i) == 1) {
      lbAudioAx_80024030(2);
      U8(d + 0x02 + i) = 0;
      show_mode(d, ids, i);
    } else if ((gm_GetButtonsTriggered(i) & 0x80) && U8(d + 0x02 + i) == 0) {
      lbAudioAx_80024030(2);
      U8(d + 0x02 + i) = 1;
      show_mode(d, ids, i);
    }
  }
  f = 0;
  /* The masks are gathered after the mode changes, so a port that has just entered the list
     already acts in this frame, and one that has just left does not. */
  for (i = 0; i < 4; ++i)
    if (U8(d + 0x02 + i) == 1) f |= gm_801A36C0(i);
  if (f & 0x01) {
    lbAudioAx_80024030(1);
    u32 p = GetPersistentNameData(name_of_row(d, U8(d + 0x01)));
    /* Not a plain negation: 1 becomes 0 and any other value, such as 2 or 0x80, becomes 1. */
    if (U8(p + 0x1A1) == 1)
      U8(p + 0x1A1) = 0;
    else
      U8(p + 0x1A1) = 1;
    u32 s = U8(p + 0x1A1);
    u32 row = mnVibration_GetNameRowJObj(U8(d + 0x01));
    TUL_JObjReqAnimAll(row, (double)s);
    TUL_JObjAnimAll(row);
  } else if (f & 0x10) {
    if (U8(d + 0x01) == 0) {
      /* Scrolling back needs at least nine names, one more than the eight rows hold, and a window
         that is not at the top yet. */
      if (GetNameCount() < 9 || U8(d + 0x0A) == 0) return;
      lbAudioAx_80024030(2);
      U8(d + 0x0A) = U8(d + 0x0A) - 1;
      mnVibration_RefreshNameRows(U32(SCREEN_GOBJ));
    } else {
      /* The target row is checked before the sound, so a refused move is silent and changes
         nothing. */
      if (name_of_row(d, U8(d + 0x01) - 1) == 255) return;
      lbAudioAx_80024030(2);
      U8(d + 0x01) = U8(d + 0x01) - 1;
      place_cursor();
    }
  } else if (f & 0x20) {
    if (U8(d + 0x01) >= 7) {
      if (GetNameCount() < 9) return;
      /* The window moves when a name lies below it. With nine names, scroll 0 passes as 8 < 9, and
         scroll 1 stops as 9 is not below 9. */
      if (!(GetNameCount() >= 8 && (u32)(U8(d + 0x0A) + 8) < (u32)GetNameCount())) return;
      lbAudioAx_80024030(2);
      U8(d + 0x0A) = U8(d + 0x0A) + 1;
      if (U8(d + 0x0A) >= GetNameCount()) U8(d + 0x0A) = 0;
      mnVibration_RefreshNameRows(U32(SCREEN_GOBJ));
    } else {
      if (name_of_row(d, (U8(d + 0x01) + 1) & 0xFF) == 255) return;
      lbAudioAx_80024030(2);
      U8(d + 0x01) = U8(d + 0x01) + 1;
      place_cursor();
    }
  }
}

/* Port and connected count by their low bytes, so connected 0x100 means missing. A missing
   controller puts slots 3 and 2 on frame 20 and never reads the setting. */
void PAGE(mnVibration_UpdatePortPanel)(u32 panel, u32 port, u32 connected) {
  u32 p = port & 0xFF, c = connected & 0xFF;
  u32 slot, s = 0;
  lb_80011E24(panel, &slot, 1, -1);
  u32 l = slot;
  if (c != 0) {
    /* Slot 1 is set twice: the port's frame is requested and run first, then the indicator's.
       Swapping the two would leave the port's frame as the last one requested. */
    TUL_JObjReqAnimAll(l, (double)p);
    TUL_JObjAnimAll(l);
    TUL_JObjReqAnimAll(l, F32(INDICATOR + (GetRumbleSettingOfPort(p) != 0 ? 4 : 0)));
    mn_8022F3D8(l, 0xFF, 0x80);
    TUL_JObjAnimAll(l);
  } else {
    TUL_JObjReqAnimAll(l, 20.0);
    TUL_JObjAnimAll(l);
    TUL_JObjReqAnimAll(l, F32(INDICATOR + 4));
    mn_8022F3D8(l, 0xFF, 0x80);
    TUL_JObjAnimAll(l);
  }
  lb_80011E24(panel, &slot, 3, -1);
  l = slot;
  /* Here the frame counts from 1, so port 0 shows frame 1 and port 3 frame 4, unlike slot 1 above. */
  TUL_JObjReqAnimAll(l, c != 0 ? (double)(p + 1) : 20.0);
  TUL_JObjAnimAll(l);
  if (c != 0) s = GetRumbleSettingOfPort(p) & 0xFF;
  lb_80011E24(panel, &slot, 2, -1);
  l = slot;
  if (c != 0)
    TUL_JObjReqAnimAll(l, (double)s);
  else
    TUL_JObjReqAnimAll(l, 20.0);
  TUL_JObjAnimAll(l);
}

void PAGE(mnVibration_CreatePortPanels)(u32 gobj) {
  u32 d = U32(gobj + 0x2C);
  u32 i;
  float x0 = get_t(joint(d, 23), 0, 993);
  float dx = get_t(joint(d, 24), 0, 993) - x0;
  for (i = 0; i < 4; ++i) {
    u32 p = TUL_JObjLoadJoint(U32(0x804A0878));
    TUL_JObjAddAnimAll(p, U32(0x804A087C), U32(0x804A0880), U32(0x804A0884));
    TUL_JObjReqAnimAll(p, 0.0);
    TUL_JObjAnimAll(p);
    /* Positions are multiples of the gap between joints 23 and 24: with x at -12.5 and 20 the
       panels go to 0, 32.5, 65 and 97.5. A negative gap puts the first at -0. */
    set_t(p, 0, 932, dx * (float)i);
    mnVibration_UpdatePortPanel(p, i, U8(PADS + 68 * i + 0x41) == 0);
    TUL_JObjSetFlagsAll(p, 0x10);
    /* The panels are added in port order; later code looks for port i's panel as child i of joint
       23. */
    TUL_JObjAddChild(joint(d, 23), p);
  }
}

void PAGE(mnVibration_RefreshNameRows)(u32 gobj) {
  u32 d = U32(gobj + 0x2C);
  int i;
  for (i = 0; i < 8; ++i) {
    if (U32(d + 0x70 + 4 * i) != 0) {
      TUL_SisLib_803A5CC4(U32(d + 0x70 + 4 * i));
      /* Clearing the word keeps the next rebuild from freeing the same text again. */
      U32(d + 0x70 + 4 * i) = 0;
    }
  }
  u32 a = joint(d, 17);
  if (a != 0 && U32(a + 0x10) != 0) TUL_JObjRemoveAll(U32(a + 0x10));
  for (i = 0; i < 8; ++i) {
    int n = GetNameCount();
    int k = U8(d + 0x0A) + i;
    /* Index 255 means no name and is skipped, and the index is cut to a byte below. With 260 names
       and scroll 250 the rows show 250 to 254, an empty row, then names 0 and 1. */
    if (i >= n || (k & 0xFF) == 255 || k >= n) continue;
    mnVibration_CreateNameRow(gobj, k & 0xFF, i);
  }
}

void PAGE(mnVibration_Think)(u32 gobj) {
  u32 ids = joint_ids();
  u32 d = U32(gobj + 0x2C);
  u32 i;
  /* Once the menu byte is no longer 19 this proc replaces itself and leaves the panels untouched
     for that call. */
  if (U8(MENU) != 19) {
    hand_over(gobj, (u32)mnVibration_OnAnimComplete);
    return;
  }
  for (i = 0; i < 4; ++i) {
    u32 slot;
    lb_80011E24(child(joint(d, 23), i), &slot, 1, -1);
    if (GetRumbleSettingOfPort(i) != 0) {
      mn_8022EC18(slot, INDICATOR, 0x80);
    } else {
      TUL_JObjReqAnimAll(slot, 0.0);
      mn_8022F3D8(slot, 0xFF, 0x80);
      TUL_JObjAnimAll(slot);
    }
  }
  for (i = 0; i < 4; ++i) {
    u32 m = joint(d, U16(ids + 2 * i));
    u32 p = child(joint(d, 23), i);
    u32 missing = U8(PADS + 68 * i + 0x41);
    /* The byte at +0x06 remembers what the panel shows, so a panel is rebuilt only when the
       controller state differs from it, not on each call. */
    if (missing != 0 && U8(d + 0x06 + i) != 0) {
      TUL_JObjSetFlagsAll(m, 0x10);
      mnVibration_UpdatePortPanel(p, i, 0);
      U8(d + 0x06 + i) = 0;
    } else if (missing == 0 && U8(d + 0x06 + i) == 0) {
      TUL_JObjClearFlagsAll(m, 0x10);
      /* A returning controller starts outside the list. The mode must be cleared before show_mode,
         which reads it for the frame. */
      U8(d + 0x02 + i) = 0;
      show_mode(d, ids, i);
      mnVibration_UpdatePortPanel(p, i, 1);
      U8(d + 0x06 + i) = 1;
    }
  }
}

void PAGE(mnVibration_CreateScreen)(void) {
  u32 g = GObj_Create(6, 7, 128);
  u32 i;
  U32(SCREEN_GOBJ) = g;
  u32 j = TUL_JObjLoadJoint(U32(0x804A0898));
  TUL_GObjObject_80390A70(g, U8(JOBJ_KIND), j);
  GObj_SetupGXLink(g, 0x80391070, 4, 128);
  TUL_JObjAddAnimAll(j, U32(0x804A089C), U32(0x804A08A0), U32(0x804A08A4));
  TUL_JObjReqAnimAll(j, 0.0);
  u32 d = TUL_MemAlloc(152);
  if (d == 0) {
    OSReport(0x803EED10);
    __assert(0x803EED28, 935, 0x803EED38);
  }
  U8(d + 0x00) = 0;
  U8(d + 0x01) = 0;
  for (i = 0; i < 4; ++i) {
    U8(d + 0x02 + i) = 0;
    /* Starting from the present controller state keeps the first display pass from taking each
       port for a change. */
    U8(d + 0x06 + i) = U8(PADS + 68 * i + 0x41) == 0;
  }
  U8(d + 0x0A) = 0;
  /* The rebuild frees whatever is not 0 here, so these words must be cleared before it first runs. */
  for (i = 0; i < 8; ++i) U32(d + 0x70 + 4 * i) = 0;
  GObj_InitUserData(g, 0, 0x8037F1B0, d);
  /* The 25 joints fill +0x0C to +0x6F, right up to the row texts at +0x70. The panels created
     below read joints 23 and 24 from here, so this has to come first. */
  for (i = 0; i < 25; ++i) lb_80011E24(j, (u32*)(d + 0x0C + 4 * i), i, -1);
  TUL_JObjSetFlagsAll(joint(d, 22), 0x10);
  TUL_JObjSetFlagsAll(joint(d, 21), 0x10);
  TUL_JObjSetFlagsAll(joint(d, 20), 0x10);
  TUL_JObjSetFlagsAll(joint(d, 19), 0x10);
  TUL_GObj_SetupProc(g, (u32)mnVibration_IntroProc, 0);
  mnVibration_CreatePortPanels(g);
  u32 t = TUL_SisLib_803A5ACC(0, 1, -9.5f, 9.1000003814697266f, 17.0f, 364.6833190917969f, 38.387718200683594f);
  U32(d + 0x90) = t;
  F32(t + 0x24) = 0.05209999904036522f;
  F32(t + 0x28) = 0.05209999904036522f;
  TUL_SisLib_803A6368(t, 167);
}
