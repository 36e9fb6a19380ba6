// One minor scene from the inside: the set-up of the object scheduler, the
// frame loop (retraces, ticks, drawing), the developer pause and frame
// stepping, and the accessors of the scene state.
#include "game/port.h"
#include "game/records/game_scene.h"
#include "game/records/scene_loop_state.h"
#include "game/shared/conversion_slots.h"
#include "game/shared/fpr_value.h"
#include "game/shared/guest_calls.h"
#include "game/shared/pad_presses.h"
#include "game/tu/vantor__gm__gmscene/frame_loop.h"

namespace korv::game::tu::u_vantor_gm_gmscene {
namespace {

namespace at {
constexpr u32 lb_80014534 = 0x80014534;
constexpr u32 lbHeap_80015DF8 = 0x80015DF8;
constexpr u32 lb_800195D0 = 0x800195D0;
constexpr u32 lb_80019880 = 0x80019880;
constexpr u32 lb_80019894 = 0x80019894;
constexpr u32 lb_800198E0 = 0x800198E0;
constexpr u32 lb_80019900 = 0x80019900;
constexpr u32 lb_80019A30 = 0x80019A30;
constexpr u32 lbCardGame_InitScene = 0x8001CF18;
constexpr u32 lbAudioAx_80027DF8 = 0x80027DF8;
constexpr u32 lbAudioAx_8002835C = 0x8002835C;
constexpr u32 gm_80165388 = 0x80165388;
constexpr u32 gm_801653C8 = 0x801653C8;
constexpr u32 gm_801677C0 = 0x801677C0;
constexpr u32 gm_EvaluateAllControllerInputs = 0x801A3A74;
constexpr u32 gm_801A3E88 = 0x801A3E88;
constexpr u32 gm_GetDbPauseFlag = 0x801A45E8;
constexpr u32 gm_801A4624 = 0x801A4624;
constexpr u32 gm_SetDbPauseFlag = 0x801A4634;
constexpr u32 gm_ClearDbPauseFlag = 0x801A4674;
constexpr u32 gm_801A46B8 = 0x801A46B8;
constexpr u32 fn_801A46F4 = 0x801A46F4;
constexpr u32 fn_801A47E4 = 0x801A47E4;
constexpr u32 gm_801A48A4 = 0x801A48A4;
constexpr u32 gm_801A4970 = 0x801A4970;
constexpr u32 gm_SetDbPauseInputHandlers = 0x801A4B08;
constexpr u32 gm_801A4B1C = 0x801A4B1C;
constexpr u32 gm_SetPreGObjProcCallback = 0x801A4B40;
constexpr u32 gm_801A4B50 = 0x801A4B50;
constexpr u32 gm_801A4B60 = 0x801A4B60;
constexpr u32 gm_801A4B74 = 0x801A4B74;
constexpr u32 gm_801A4B88 = 0x801A4B88;
constexpr u32 gm_GetCurrentSceneEnterData = 0x801A4B90;
constexpr u32 gm_GetCurrentSceneExitData = 0x801A4B9C;
constexpr u32 gm_801A4BA8 = 0x801A4BA8;
constexpr u32 gm_801A4BB8 = 0x801A4BB8;
constexpr u32 gm_801A4BC8 = 0x801A4BC8;
constexpr u32 fn_801A4BD0 = 0x801A4BD0;
constexpr u32 gm_801A4BD4 = 0x801A4BD4;
constexpr u32 gm_FindGameSceneHandler = 0x801A4CE0;
constexpr u32 gm_801A4D34 = 0x801A4D34;
constexpr u32 gm_GetAllGameScenes = 0x801A50A0;
constexpr u32 db_PrintEntityCounts = 0x802255D4;
constexpr u32 db_PrintThreadInfo = 0x802256CC;
constexpr u32 db_CheckScreenshot = 0x8022887C;
constexpr u32 db_TakeScreenshotIfPending = 0x8022892C;
constexpr u32 un_802FF78C = 0x802FF78C;
constexpr u32 __shl2i = 0x80322D30;
constexpr u32 __cvt_dbl_usll = 0x80322E54;
constexpr u32 GXInvalidateVtxCache = 0x8033C898;
constexpr u32 GXInvalidateTexAll = 0x8033F270;
constexpr u32 OSReport = 0x803456A8;
constexpr u32 OSCheckActiveThreads = 0x8034BCA0;
constexpr u32 TUL_StartRender = 0x80375538;
constexpr u32 TUL_Init_803755A8 = 0x803755A8;
constexpr u32 TUL_ObjDumpStat = 0x803755F8;
constexpr u32 TUL_VICopyXFBAsync = 0x803761C0;
constexpr u32 TUL_VIWaitXFBFlush = 0x8037639C;
constexpr u32 TUL_PadGetResetSwitch = 0x803769D8;
constexpr u32 TUL_PadFlushQueue = 0x80376D04;
constexpr u32 TUL_PerfInitStat = 0x8037E1BC;
constexpr u32 TUL_PerfSetStartTime = 0x8037E214;
constexpr u32 TUL_PerfSetCPUTime = 0x8037E23C;
constexpr u32 TUL_PerfSetDrawTime = 0x8037E2B0;
constexpr u32 TUL_PerfSetTotalTime = 0x8037E328;
constexpr u32 tulDumpClassStat = 0x80382854;
constexpr u32 TUL_Leak_80387DF8 = 0x80387DF8;
constexpr u32 TUL_GObj_SetupProc = 0x8038FD54;
constexpr u32 GObj_Create = 0x803901F0;
constexpr u32 TUL_GObj_RunProcs = 0x80390CFC;
constexpr u32 TUL_GObj_80390FC0 = 0x80390FC0;
constexpr u32 TUL_GObj_803912A8 = 0x803912A8;
constexpr u32 TUL_GObjSetInitDefaults = 0x803912E0;
constexpr u32 TUL_GObjInit = 0x80391304;
constexpr u32 tul_80392474 = 0x80392474;
constexpr u32 tul_80392E80 = 0x80392E80;
constexpr u32 TUL_SObjLib_803A44A4 = 0x803A44A4;
constexpr u32 gm_803DA888 = 0x803DA888;
constexpr u32 gm_803DA8C8 = 0x803DA8C8;
constexpr u32 gm_803DA8D8 = 0x803DA8D8;
constexpr u32 gm_803DA8FC = 0x803DA8FC;
constexpr u32 TUL_SObjLib_8040C3A4 = 0x8040C3A4;
constexpr u32 gmMainLib_8046B0F0 = 0x8046B0F0;
constexpr u32 gobj_init_data = 0x80479D48;
constexpr u32 gm_80479D58 = 0x80479D58;
constexpr u32 gm_804D4268 = 0x804D4268;
constexpr u32 DbLevel = 0x804D4A08;
constexpr u32 gm_804D6720 = 0x804D6720;
constexpr u32 gm_804D6724 = 0x804D6724;
constexpr u32 gm_804D6728 = 0x804D6728;
constexpr u32 gm_804D672C = 0x804D672C;
constexpr u32 TUL_SObjLib_804D7960 = 0x804D7960;
}  // namespace at

namespace sl = scene_loop_state;
// The accessors, the set-up and the frame loop share their state through this one block of guest
// memory, so each sl:: offset used below is added to this base.
constexpr u32 kState = at::gm_80479D58;

// Set to 1 when the frame loop sees the reset switch. That path leaves exit_request at 0, so the
// two words tell the two kinds of ending apart.
constexpr u32 kResetRequest = at::gmMainLib_8046B0F0 + 4;
// Cleared at the start of every pass and after every tick.
constexpr u32 kTickWord = at::gmMainLib_8046B0F0 + 12;
constexpr u32 kBusClockWord = 0x800000F8;

constexpr u32 kPauseFlags = kState + sl::pause_flags;
constexpr u32 kStepFlags = kState + sl::step_flags;
// Address of two adjacent words, the pause-toggle test and the step test. gm_801A4970 reads the
// second at +4, so step_test must directly follow pause_toggle_test in the state block.
constexpr u32 kInputTests = kState + sl::pause_toggle_test;

constexpr u32 kSceneGObjClass = 14;
constexpr u8 kSchedulerLinks = 24;
constexpr u32 kPadQueue = 2;
constexpr i32 kDeveloperChecks = 3;
// The exit request has three values: 0 keeps the loop going, 1 ends it after the current frame is
// drawn, and 2 ends it with that drawing left out.
constexpr u32 kExitWithoutDrawing = 2;
constexpr u64 kSkipAll = ~u64(0);

// Pause-toggle test: hold 0x400 and press 0x8; step test: press 0x10; dump:
// hold 0x400 and press 0x2 (the error byte is not tested for the dump).
constexpr u32 kHoldButton = 0x400;
constexpr u32 kToggleButton = 0x8;
constexpr u32 kStepButton = 0x10;
constexpr u32 kDumpButton = 0x2;

// The developer overlay's window.
constexpr u32 kOverlayX = 25;
constexpr u32 kOverlayY = 63;
constexpr u32 kOverlayColour = 254;

// The level is compared as a signed number, so 3 passes, while 0xFFFFFFFF reads as -1 and does
// not.
bool developer_checks(Cpu& cpu) { return i32(rt::read32(cpu, at::DbLevel)) >= kDeveloperChecks; }

// Saturating increment: once a counter reaches kCounterLimit it stays there instead of wrapping to
// 0.
void count_up(Cpu& cpu, u32 counter) {
  const u32 n = rt::read32(cpu, counter);
  if (n != sl::kCounterLimit) rt::write32(cpu, counter, n + 1);
}

// The byte at `flags` ANDed with the low word of 1 << n, the shift made by
// the guest's helper from the K-th site of Function.
template <u32 Function, u32 K = rt::kSoleSite>
u32 flag_test(Cpu& cpu, u32 flags, u32 n) {
  // The arguments 0, 1 and n are the 64-bit value 1 as a high and low word, then the shift count;
  // the low word of the result comes back in r4. The answer is the bit itself, not 1: byte 0x0A
  // with n = 3 gives 8. As the byte has only bits 0 to 7, a larger n gives 0.
  const u8 byte = rt::read8(cpu, flags);
  call_from<Function, at::__shl2i, K>(cpu, {0, 1, n});
  return byte & cpu.regs.gpr[4];
}

void gm_GetDbPauseFlag(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  cpu.regs.gpr[3] = flag_test<at::gm_GetDbPauseFlag>(cpu, kPauseFlags, cpu.regs.gpr[3]);
}

void gm_801A4624(Cpu& cpu) { cpu.regs.gpr[3] = rt::read8(cpu, kPauseFlags); }

// Set and clear differ only in the last step, and Function supplies the guest address the shift is
// called from. With byte 0x05, setting flag 1 gives 0x07 and clearing flag 2 gives 0x01. Only the
// low eight bits of the shifted value are kept, so n of 8 or more leaves the byte unchanged.
template <u32 Function, bool Set>
void change_pause_flag(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u8 byte = rt::read8(cpu, kPauseFlags);
  call_from<Function, at::__shl2i>(cpu, {0, 1, cpu.regs.gpr[3]});
  const u8 bit = u8(cpu.regs.gpr[4]);
  rt::write8(cpu, kPauseFlags, Set ? u8(byte | bit) : u8(byte & ~bit));
}

// Step flag 0 is raised by gm_801A4970 when the step test answers yes, and run_tick zeroes the
// whole byte when it rebuilds the pause mask.
void gm_801A46B8(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  cpu.regs.gpr[3] = flag_test<at::gm_801A46B8>(cpu, kStepFlags, cpu.regs.gpr[3]);
}

void fn_801A46F4(Cpu& cpu) { cpu.regs.gpr[3] = any_working_port_presses(cpu, kToggleButton, kHoldButton) ? 1 : 0; }

void fn_801A47E4(Cpu& cpu) { cpu.regs.gpr[3] = any_working_port_presses(cpu, kStepButton) ? 1 : 0; }

// ORs together one 8-byte table entry for each set bit among bits 0 to 7 and returns the high word
// in r3, the low word in r4. Flags 0x05 combine the entries at +0 and +16, and flags 0 give an
// empty mask. The eight entries end exactly where the rate mask table at gm_803DA8C8 begins.
void gm_801A48A4(Cpu& cpu) {
  const u32 flags = cpu.regs.gpr[3];
  u64 mask = 0;
  for (u32 n = 0; n < 8; ++n)
    if ((flags >> n) & 1) mask |= rt::read64(cpu, at::gm_803DA888 + 8 * n);
  cpu.regs.gpr[3] = u32(mask >> 32);
  cpu.regs.gpr[4] = u32(mask);
}

// The developer dump: heap, class and object statistics, entity counts and
// threads, then the overlay switched on or off.
void developer_dump(Cpu& cpu) {
  // The calls are attributed to gm_801A4970, whose work this helper does. Repeated calls to one
  // callee carry a site number, here 0 to 3 for OSReport, and gm_801A4970 continues the pointer
  // calls at site 1 because site 0 is used below.
  constexpr u32 self = at::gm_801A4970;
  call_from<self, at::lbHeap_80015DF8>(cpu);
  call_from<self, at::OSReport, 0>(cpu, {at::gm_803DA8D8});
  call_from<self, at::tulDumpClassStat>(cpu, {0, 0, 1});
  call_from<self, at::OSReport, 1>(cpu, {at::gm_804D4268});
  call_from<self, at::OSReport, 2>(cpu, {at::gm_803DA8FC});
  call_from<self, at::TUL_ObjDumpStat>(cpu);
  call_from<self, at::OSReport, 3>(cpu, {at::gm_804D4268});
  call_from<self, at::db_PrintEntityCounts>(cpu);
  call_from<self, at::db_PrintThreadInfo>(cpu);
  call_from<self, at::TUL_Leak_80387DF8>(cpu, {0});
  // The word doubles as the on/off state. If it is nonzero, the overlay is handed to gm_801653C8,
  // the word is zeroed, and the return keeps the code below from making a new one at once.
  if (const u32 overlay = rt::read32(cpu, at::gm_804D6728); overlay != 0) {
    call_from<self, at::gm_801653C8>(cpu, {overlay});
    rt::write32(cpu, at::gm_804D6728, 0);
    return;
  }
  rt::write32(cpu, at::gm_804D6728, call_from<self, at::gm_80165388>(cpu, {kOverlayX, kOverlayY, 0, kOverlayColour}));
  // Optional guest callback, run only when the overlay has just been switched on. The set-up
  // zeroes it for each scene.
  if (const u32 created = rt::read32(cpu, at::gm_804D6724); created != 0) call_pointer_from<self, 0>(cpu, created);
}

void gm_801A4970(Cpu& cpu) {
  constexpr u32 self = at::gm_801A4970;
  rt::Frame frame = rt::frame_enter(cpu, 64);
  // The table address is taken out of r3 first, because the guest calls below reuse that register.
  const u32 tests = cpu.regs.gpr[3];
  // Each port is checked by itself: both buttons must be on the same pad, and the combination on
  // two pads in one tick runs the dump twice.
  for (u32 port = 0; port < kPadPorts; ++port) {
    const u32 pad = kPadMasterStatus + tul_pad_status::kSize * port;
    if ((rt::read32(cpu, pad + tul_pad_status::pressed) & kDumpButton) != 0 &&
        (rt::read32(cpu, pad + tul_pad_status::held) & kHoldButton) != 0)
      developer_dump(cpu);
  }
  // A zero pointer switches the toggle off. Otherwise the test answers in r3, and a nonzero answer
  // flips pause bit 0 while the other seven bits stay: 0x05 becomes 0x04, and 0x04 becomes 0x05.
  if (const u32 toggle = rt::read32(cpu, tests); toggle != 0) {
    call_pointer_from<self, 1>(cpu, toggle);
    if (cpu.regs.gpr[3] != 0) {
      const bool paused = flag_test<self, 0>(cpu, kPauseFlags, 0) != 0;
      const u8 byte = rt::read8(cpu, kPauseFlags);
      rt::write8(cpu, kPauseFlags, paused ? u8(byte & 0xFE) : u8(byte | 1));
    }
  }
  // This reads the flag after the toggle above, so a step is accepted in the same tick that starts
  // a pause, and is not looked for in the tick that ends one.
  if (flag_test<self, 1>(cpu, kPauseFlags, 0) == 0) return;
  if (const u32 step = rt::read32(cpu, tests + 4); step != 0) {
    call_pointer_from<self, 2>(cpu, step);
    if (cpu.regs.gpr[3] != 0) rt::write8(cpu, kStepFlags, u8(rt::read8(cpu, kStepFlags) | 1));
  }
}

// Takes guest addresses, not host pointers. Zero is allowed for either one and disables that test,
// since gm_801A4970 checks before it calls.
void gm_SetDbPauseInputHandlers(Cpu& cpu) {
  rt::write32(cpu, kState + sl::pause_toggle_test, cpu.regs.gpr[3]);
  rt::write32(cpu, kState + sl::step_test, cpu.regs.gpr[4]);
}

// Stores the guest addresses under which kPorts registers the two default tests, so gm_801A4970
// reaches them the same way as a handler installed by a scene.
void set_default_input_tests(Cpu& cpu) {
  rt::write32(cpu, kState + sl::pause_toggle_test, at::fn_801A46F4);
  rt::write32(cpu, kState + sl::step_test, at::fn_801A47E4);
}

void gm_801A4B1C(Cpu& cpu) { set_default_input_tests(cpu); }

// Zero means no callback. gm_801A4BD4 clears this word, so a callback has to be installed after
// the scene set-up to take effect.
void gm_SetPreGObjProcCallback(Cpu& cpu) { rt::write32(cpu, kState + sl::pre_proc_callback, cpu.regs.gpr[3]); }

// The value is used by run_tick as an index into the 8-byte masks at gm_803DA8C8. It must be 0 or
// 1, because only two entries fit before the text at gm_803DA8D8.
void gm_801A4B50(Cpu& cpu) { rt::write32(cpu, kState + sl::rate_class, cpu.regs.gpr[3]); }

// The registers keep the base and the value the guest stored.
void gm_801A4B60(Cpu& cpu) {
  cpu.regs.gpr[3] = kState;
  cpu.regs.gpr[0] = 1;
  rt::write32(cpu, kState + sl::exit_request, 1);
}

// Shares its word with gm_801A4B60, so if both are called in one tick the later call decides
// whether the last frame is drawn.
void gm_801A4B74(Cpu& cpu) { rt::write32(cpu, kState + sl::exit_request, kExitWithoutDrawing); }

void gm_801A4B88(Cpu& cpu) { rt::write32(cpu, at::gm_804D6720, cpu.regs.gpr[3]); }

// Two reads: the record's address from gm_804D6720, then the word at +4 in that record.
// gm_801A4B88 must have stored the record first; the exit accessor below follows the same path to
// +8.
void gm_GetCurrentSceneEnterData(Cpu& cpu) { cpu.regs.gpr[3] = rt::read32(cpu, rt::read32(cpu, at::gm_804D6720) + 4); }

void gm_GetCurrentSceneExitData(Cpu& cpu) { cpu.regs.gpr[3] = rt::read32(cpu, rt::read32(cpu, at::gm_804D6720) + 8); }

void gm_801A4BA8(Cpu& cpu) { cpu.regs.gpr[3] = rt::read32(cpu, kState + sl::tick_count); }

// This count rises only in ticks that are not held by the pause and in which rate timer 0 is due,
// while tick_count above rises in every tick.
void gm_801A4BB8(Cpu& cpu) { cpu.regs.gpr[3] = rt::read32(cpu, kState + sl::logic_tick_count); }

void gm_801A4BC8(Cpu& cpu) { cpu.regs.gpr[3] = rt::read32(cpu, at::gm_804D672C); }

// The scene set-up: default input tests, the tick period from the bus
// clock, the object scheduler re-initialised and the scene's own GObj.
void gm_801A4BD4(Cpu& cpu) {
  constexpr u32 self = at::gm_801A4BD4;
  rt::Frame frame = rt::frame_enter(cpu, 48);
  set_default_input_tests(cpu);
  rt::write32(cpu, kState + sl::pre_proc_callback, 0);
  rt::write32(cpu, kState + sl::rate_class, 0);
  // Length of one sixtieth of a second in timer ticks, where the timer runs at a quarter of the
  // bus clock. A bus word of 162,000,000 gives 40,500,000, and a sixtieth of that is 675,000. The
  // arithmetic is rounded to single precision at each step, as the guest does it.
  const f64 per_tick = ppc::fdivs(1.0, 60.0);
  const f64 clock = ppc::frsp(int_to_float<self>(cpu, 0, rt::read32(cpu, kBusClockWord) >> 2, false));
  // The converter takes its argument in f1 and leaves a 64-bit integer in r3 and r4, which go
  // straight on to lb_80019880. No other guest call may come between.
  set_fpr(cpu.regs, 1, ppc::fmuls(per_tick, clock));
  call_from<self, at::__cvt_dbl_usll>(cpu);
  call_from<self, at::lb_80019880>(cpu, {cpu.regs.gpr[3], cpu.regs.gpr[4]});
  // The order matters: the defaults are filled in first, then single fields are overridden, and
  // only then does TUL_GObjInit receive the finished record.
  call_from<self, at::TUL_GObjSetInitDefaults>(cpu, {at::gobj_init_data});
  rt::write8(cpu, at::gobj_init_data + 2, kSchedulerLinks);
  const u32 links = call_from<self, at::TUL_GObj_803912A8>(cpu, {at::gobj_init_data, at::TUL_SObjLib_8040C3A4});
  rt::write8(cpu, at::TUL_SObjLib_804D7960, u8(links));
  call_from<self, at::TUL_SObjLib_803A44A4>(cpu);
  // The record gets the address of tick_mask rather than a value, and run_tick rewrites the mask
  // there before each TUL_GObj_RunProcs.
  rt::write32(cpu, at::gobj_init_data + 8, kState + sl::tick_mask);
  call_from<self, at::TUL_GObjInit>(cpu, {at::gobj_init_data});
  call_from<self, at::tul_80392474>(cpu);
  call_from<self, at::un_802FF78C>(cpu);
  rt::write32(cpu, at::gm_804D672C, call_from<self, at::GObj_Create>(cpu, {kSceneGObjClass, 0, 0}));
  // The proc attached here, fn_801A4BD0, is registered as an empty port and does no work itself.
  // If creation returned 0, the proc is skipped and gm_801A4BC8 returns 0.
  if (const u32 gobj = rt::read32(cpu, at::gm_804D672C); gobj != 0)
    call_from<self, at::TUL_GObj_SetupProc>(cpu, {gobj, at::fn_801A4BD0, 0});
  // Without this, the first dump of the new scene would take an old overlay word for a live
  // overlay and pass it to gm_801653C8.
  rt::write32(cpu, at::gm_804D6728, 0);
  rt::write32(cpu, at::gm_804D6724, 0);
  call_from<self, at::gm_801A3E88>(cpu);
  call_from<self, at::lbAudioAx_8002835C>(cpu);
  call_from<self, at::lb_80014534>(cpu);
}

// Linear search on the low byte of r3, returning the entry's address or 0. The table has no
// length, so it must end with an entry whose class is kEndId.
void gm_FindGameSceneHandler(Cpu& cpu) {
  constexpr u32 self = at::gm_FindGameSceneHandler;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u8 id = u8(cpu.regs.gpr[3]);
  for (u32 entry = call_from<self, at::gm_GetAllGameScenes>(cpu);; entry += game_scene::kSize) {
    const u8 class_id = rt::read8(cpu, entry + game_scene::class_id);
    // Checked before the match, so a request for kEndId itself returns 0 and not the closing
    // entry.
    if (class_id == game_scene::kEndId) {
      cpu.regs.gpr[3] = 0;
      return;
    }
    if (class_id == id) {
      cpu.regs.gpr[3] = entry;
      return;
    }
  }
}

// One tick of the frame loop: pads, the developer pause, OnFrame while rate
// timer 0 is due, the skip masks of the tick, then the scheduler's procs.
void run_tick(Cpu& cpu, u32 on_frame) {
  constexpr u32 self = at::gm_801A4D34;
  call_from<self, at::TUL_PerfSetStartTime>(cpu);
  call_from<self, at::lb_800198E0>(cpu);
  if (developer_checks(cpu)) call_from<self, at::gm_801A4970>(cpu, {kInputTests});
  // A tick runs if a step is pending or pause bit 0 is clear. The other pause bits do not stop it;
  // they only add their skip masks further down.
  const bool runs = flag_test<self, 0>(cpu, kStepFlags, 0) != 0 || flag_test<self, 1>(cpu, kPauseFlags, 0) == 0;
  const u32 tick_flags = kState + sl::tick_flags;
  rt::write8(cpu, tick_flags, u8((rt::read8(cpu, tick_flags) & ~sl::kTickRuns) | (runs ? sl::kTickRuns : 0)));
  if ((rt::read8(cpu, tick_flags) & sl::kTickRuns) != 0) {
    call_from<self, at::lb_80019900>(cpu);
    if (call_from<self, at::lb_80019A30, 0>(cpu, {0}) != 0) call_from<self, at::gm_EvaluateAllControllerInputs>(cpu);
    if (call_from<self, at::lb_80019A30, 1>(cpu, {0}) != 0 && on_frame != 0) call_pointer_from<self, 0>(cpu, on_frame);
  }
  // The mask is rebuilt only when a flag byte differs from the last one seen. Take a paused scene
  // and one step press: the step byte is 1 and seen is 0, so the mask for a running tick is
  // stored, seen becomes 1 and the step byte 0. In the next tick, with no new press, 0 differs
  // from 1, so the mask is rebuilt as kSkipAll and the scene stands still again.
  if (rt::read8(cpu, kPauseFlags) != rt::read8(cpu, kState + sl::pause_flags_seen) ||
      rt::read8(cpu, kStepFlags) != rt::read8(cpu, kState + sl::step_flags_seen)) {
    call_from<self, at::gm_801A48A4>(cpu, {rt::read8(cpu, kPauseFlags)});
    const u64 mask = u64(cpu.regs.gpr[3]) << 32 | cpu.regs.gpr[4];
    rt::write64(cpu, kState + sl::pause_mask, (rt::read8(cpu, tick_flags) & sl::kTickRuns) != 0 ? mask : kSkipAll);
    rt::write8(cpu, kState + sl::pause_flags_seen, rt::read8(cpu, kPauseFlags));
    rt::write8(cpu, kState + sl::step_flags_seen, rt::read8(cpu, kStepFlags));
    rt::write8(cpu, kStepFlags, 0);
  }
  // The tick works on a copy, so the rate bits added below last for this tick only and pause_mask
  // stays as it was.
  rt::write64(cpu, kState + sl::tick_mask, rt::read64(cpu, kState + sl::pause_mask));
  const u32 rate_mask = at::gm_803DA8C8 + 8 * rt::read32(cpu, kState + sl::rate_class);
  // The rate mask splits the 64 bits into two groups. When timer 0 is not due, the bits in the
  // mask are skipped; when timer 1 is not due, the bits outside it are. For a low byte of 0x0F the
  // first case adds 0x0F and the second 0xF0, so with neither due everything is skipped.
  if (call_from<self, at::lb_80019A30, 2>(cpu, {0}) == 0)
    rt::write64(cpu, kState + sl::tick_mask, rt::read64(cpu, kState + sl::tick_mask) | rt::read64(cpu, rate_mask));
  if (call_from<self, at::lb_80019A30, 3>(cpu, {1}) == 0)
    rt::write64(cpu, kState + sl::tick_mask, rt::read64(cpu, kState + sl::tick_mask) | ~rt::read64(cpu, rate_mask));
  if (developer_checks(cpu)) call_from<self, at::db_CheckScreenshot>(cpu);
  call_from<self, at::lbAudioAx_80027DF8>(cpu);
  // Runs after the skip mask is final and just before the procs, in paused ticks as well.
  if (const u32 pre_proc = rt::read32(cpu, kState + sl::pre_proc_callback); pre_proc != 0)
    call_pointer_from<self, 1>(cpu, pre_proc);
  call_from<self, at::TUL_GObj_RunProcs>(cpu);
  count_up(cpu, kState + sl::tick_count);
  if ((rt::read8(cpu, tick_flags) & sl::kTickRuns) != 0 && call_from<self, at::lb_80019A30, 4>(cpu, {0}) != 0)
    count_up(cpu, kState + sl::logic_tick_count);
  call_from<self, at::TUL_PerfSetCPUTime>(cpu);
  if (developer_checks(cpu)) call_from<self, at::OSCheckActiveThreads>(cpu);
  rt::write32(cpu, kTickWord, 0);
}

// Called at most once per pass of the frame loop, however many ticks ran: three retraces due mean
// up to three ticks but one drawn frame, and frame_count rises by one.
void draw_frame(Cpu& cpu) {
  constexpr u32 self = at::gm_801A4D34;
  call_from<self, at::lb_800195D0, 2>(cpu);
  call_from<self, at::GXInvalidateVtxCache>(cpu);
  call_from<self, at::GXInvalidateTexAll>(cpu);
  call_from<self, at::TUL_StartRender>(cpu, {0});
  call_from<self, at::TUL_GObj_80390FC0>(cpu);
  call_from<self, at::TUL_Init_803755A8>(cpu);
  call_from<self, at::TUL_PerfSetDrawTime>(cpu);
  call_from<self, at::TUL_VICopyXFBAsync>(cpu, {0});
  count_up(cpu, kState + sl::frame_count);
  call_from<self, at::db_TakeScreenshotIfPending>(cpu);
  call_from<self, at::TUL_PerfSetTotalTime>(cpu);
  call_from<self, at::TUL_PerfInitStat>(cpu);
}

// The frame loop of one scene (r3 its OnFrame, r4 the running entry's +12,
// not read): runs until the scene asks to end or the reset switch is pressed.
void gm_801A4D34(Cpu& cpu) {
  // The plain variant: the tick loop stops at the first tick that leaves any exit request, and
  // otherwise runs one tick per retrace due, so a due count of 2 gives runs 0 and 1.
  scene_frame_loop(
      cpu, [](Cpu& c) { return rt::read32(c, kState + sl::exit_request) != 0; },
      [](Cpu&, u32 run, u32 due) { return run < due; });
}

constexpr Port kPorts[] = {
    {at::gm_GetDbPauseFlag, gm_GetDbPauseFlag, rt::return_kind::r3},
    {at::gm_801A4624, gm_801A4624, rt::return_kind::r3},
    {at::gm_SetDbPauseFlag, change_pause_flag<at::gm_SetDbPauseFlag, true>, rt::return_kind::none},
    {at::gm_ClearDbPauseFlag, change_pause_flag<at::gm_ClearDbPauseFlag, false>, rt::return_kind::none},
    {at::gm_801A46B8, gm_801A46B8, rt::return_kind::r3},
    {at::fn_801A46F4, fn_801A46F4, rt::return_kind::r3},
    {at::fn_801A47E4, fn_801A47E4, rt::return_kind::r3},
    {at::gm_801A48A4, gm_801A48A4, rt::return_kind::r3_r4},
    {at::gm_801A4970, gm_801A4970, rt::return_kind::none},
    {at::gm_SetDbPauseInputHandlers, gm_SetDbPauseInputHandlers, rt::return_kind::none},
    {at::gm_801A4B1C, gm_801A4B1C, rt::return_kind::none},
    {at::gm_SetPreGObjProcCallback, gm_SetPreGObjProcCallback, rt::return_kind::none},
    {at::gm_801A4B50, gm_801A4B50, rt::return_kind::none},
    {at::gm_801A4B60, gm_801A4B60, rt::return_kind::none},
    {at::gm_801A4B74, gm_801A4B74, rt::return_kind::none},
    {at::gm_801A4B88, gm_801A4B88, rt::return_kind::none},
    {at::gm_GetCurrentSceneEnterData, gm_GetCurrentSceneEnterData, rt::return_kind::r3},
    {at::gm_GetCurrentSceneExitData, gm_GetCurrentSceneExitData, rt::return_kind::r3},
    {at::gm_801A4BA8, gm_801A4BA8, rt::return_kind::r3},
    {at::gm_801A4BB8, gm_801A4BB8, rt::return_kind::r3},
    {at::gm_801A4BC8, gm_801A4BC8, rt::return_kind::r3},
    {at::fn_801A4BD0, rt::empty_port, rt::return_kind::none},
    {at::gm_801A4BD4, gm_801A4BD4, rt::return_kind::none},
    {at::gm_FindGameSceneHandler, gm_FindGameSceneHandler, rt::return_kind::r3},
    {at::gm_801A4D34, gm_801A4D34, rt::return_kind::none},
};
// Stops the build if the table is not in ascending order of guest address, so a new port has to be
// inserted at its place by address and not appended.
static_assert(ascending(kPorts));

}  // namespace

// Shared with the playback variant, whose codes keep the frame sound log at
// the exit test and fast-forward at the loop test.
void scene_frame_loop(Cpu& cpu, ExitTestSite exit_test, LoopTestSite loop_test) {
  constexpr u32 self = at::gm_801A4D34;
  rt::Frame frame = rt::frame_enter(cpu, 80);
  // OnFrame is saved before the first guest call, which reuses r3 for its own argument. It may be
  // 0, in which case run_tick makes no call.
  const u32 on_frame = cpu.regs.gpr[3];
  call_from<self, at::gm_801677C0>(cpu, {kPauseFlags});
  // The exit request is cleared along with the counters, so a request made before this point is
  // lost.
  for (const u32 counter : {sl::tick_count, sl::frame_count, sl::logic_tick_count, sl::exit_request})
    rt::write32(cpu, kState + counter, 0);
  call_from<self, at::TUL_PadFlushQueue>(cpu, {kPadQueue});
  call_from<self, at::lbCardGame_InitScene>(cpu);
  while (rt::read32(cpu, kState + sl::exit_request) == 0) {
    call_from<self, at::tul_80392E80>(cpu);
    rt::write32(cpu, kTickWord, 0);
    u8 retraces = u8(call_from<self, at::lb_80019894, 0>(cpu));
    // Waits until at least one retrace is counted, so a pass does not start with nothing due. The
    // count is cut to its low byte, which is what the loop test receives.
    while (retraces == 0) {
      call_from<self, at::lb_800195D0, 0>(cpu);
      retraces = u8(call_from<self, at::lb_80019894, 1>(cpu));
    }
    call_from<self, at::lb_800195D0, 1>(cpu);
    // Checked before any tick of the pass, so a reset leaves without running or drawing the ticks
    // that were due.
    if (call_from<self, at::TUL_PadGetResetSwitch>(cpu) != 0) {
      rt::write32(cpu, kResetRequest, 1);
      break;
    }
    for (u32 run = 0; loop_test(cpu, run, retraces); ++run) {
      run_tick(cpu, on_frame);
      if (exit_test(cpu)) break;
    }
    // A request of 1 gets past this test, has its last frame drawn, and then ends the loop at the
    // while condition.
    if (rt::read32(cpu, kState + sl::exit_request) == kExitWithoutDrawing) break;
    draw_frame(cpu);
  }
  // Reached on each way out of the loop, after a reset or an undrawn exit too.
  call_from<self, at::TUL_VIWaitXFBFlush>(cpu);
}

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_gm_gmscene
