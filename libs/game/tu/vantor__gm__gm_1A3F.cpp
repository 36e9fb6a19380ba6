// The top of the game: the mode loop that runs one major mode after another,
// the run of one mode's minor scenes, the minor-scene runner with its reset
// path, and the accessors of the mode state.
#include "game/port.h"
#include "game/records/game_mode.h"
#include "game/records/game_scene.h"
#include "game/records/mode_state_machine.h"
#include "game/shared/guest_calls.h"
#include "game/shared/mode_init_walk.h"
#include "game/shared/saved_registers.h"

namespace korv::game::tu::u_vantor_gm_gm_1A3F {
namespace {

namespace at {
constexpr u32 lbHeap_80015BB8 = 0x80015BB8;
constexpr u32 lbDvd_GetPreloadCacheScene = 0x8001822C;
constexpr u32 lbDvd_80018254 = 0x80018254;
constexpr u32 lbDvd_80018CF4 = 0x80018CF4;
constexpr u32 lbDvd_80018F58 = 0x80018F58;
constexpr u32 memzero = 0x8000C160;
constexpr u32 lbCardNew_CompleteNextTask = 0x8001B6F8;
constexpr u32 lbCardNew_CompleteAllTasks = 0x8001B760;
constexpr u32 lbCardNew_ForgetMemory = 0x8001C5A4;
constexpr u32 lb_8001CDB4 = 0x8001CDB4;
constexpr u32 lbCardGame_Reset = 0x8001D1F4;
constexpr u32 lbSnap_8001E27C = 0x8001E27C;
constexpr u32 lbMzmv_8001F800 = 0x8001F800;
constexpr u32 lbAudioAx_80027DBC = 0x80027DBC;
constexpr u32 gmMainLib_8015FBA4 = 0x8015FBA4;
constexpr u32 gm_801A3EF4 = 0x801A3EF4;
constexpr u32 preloadState = 0x801A3F48;
constexpr u32 gm_801A4014 = 0x801A4014;
constexpr u32 gm_GetGameModeStateEnterData = 0x801A427C;
constexpr u32 gm_GetGameModeStateExitData = 0x801A4284;
constexpr u32 gm_SetGameModeStateId = 0x801A428C;
constexpr u32 gm_SetNextGameModeStateId = 0x801A42A0;
constexpr u32 gm_GetPreviousSceneIndex = 0x801A42B4;
constexpr u32 gm_GetCurrentSceneIndex = 0x801A42C4;
constexpr u32 gm_SetNewGameModePending = 0x801A42D4;
constexpr u32 gm_SetPendingGameMode = 0x801A42E8;
constexpr u32 gm_ChangeGameModeAfterCurrentScene = 0x801A42F8;
constexpr u32 gm_GetCurrentGameMode = 0x801A4310;
constexpr u32 gm_GetPreviousGameMode = 0x801A4320;
constexpr u32 gm_SetGameModeOverride = 0x801A4330;
constexpr u32 gm_Is1PMode = 0x801A4340;
constexpr u32 runGameMode = 0x801A43A0;
constexpr u32 gm_801A4510 = 0x801A4510;
constexpr u32 gm_801A4B88 = 0x801A4B88;
constexpr u32 gm_801A4BD4 = 0x801A4BD4;
constexpr u32 gm_FindGameSceneHandler = 0x801A4CE0;
constexpr u32 gm_801A4D34 = 0x801A4D34;
constexpr u32 gm_GetAllGameModes = 0x801A50AC;
constexpr u32 Toy_803127D4 = 0x803127D4;
constexpr u32 tyDisplay_8031C8B8 = 0x8031C8B8;
constexpr u32 DVDCheckDisk = 0x80339F50;
constexpr u32 OSResetSystem = 0x8034844C;
constexpr u32 OSGetProgressiveMode = 0x80349278;
constexpr u32 VIGetDTVStatus = 0x803503A8;
constexpr u32 TUL_VISetBlack = 0x803767A0;
constexpr u32 TUL_PadReset = 0x80377D18;
constexpr u32 TUL_DevComIsBusy = 0x8038EA50;
constexpr u32 TUL_SisLib_803A6048 = 0x803A6048;
constexpr u32 gmMainLib_8046B0F0 = 0x8046B0F0;
constexpr u32 db_gameLaunchButtonState = 0x804D6B30;
}  // namespace at

namespace sm = mode_state_machine;
namespace gmode = game_mode;
namespace gstate = game_mode_state;
namespace gscene = game_scene;

constexpr u32 kState = sm::kStateMachine;
// Nonzero while a console reset is pending; the frame loop sets it.
constexpr u32 kResetRequest = at::gmMainLib_8046B0F0 + 4;
// Set to 1 once reset_sequence has prepared the state again.
constexpr u32 kResetDone = at::gmMainLib_8046B0F0;

// Serves twice: as the override hook's answer that no other mode is wanted, and as the previous
// mode at start-up.
constexpr u8 kNoMode = 45;
constexpr u8 kFirstModeProgressive = 39;
constexpr u8 kFirstMode = 40;
constexpr u8 kModeAfterReset = 40;
constexpr u16 kProgressiveButton = 0x200;
// The result for which the card task loop keeps going; the same value is passed to
// lbCardNew_CompleteAllTasks.
constexpr u32 kCardTaskPending = 11;

// Single-player mode ids, one bit each, below 44.
constexpr u64 kOnePlayerModes = 0x87F10008038ull;
// One above the highest set bit. Testing it first also keeps the shift in gm_Is1PMode below 64,
// whatever byte is passed in.
constexpr u32 kModeIdLimit = 44;

// Text heap sizes by the scene class a minor scene uses.
constexpr u32 kLargeTextHeap = 0xC000;
constexpr u32 kSmallTextHeap = 0x2400;
constexpr u32 kTextHeap = 0x4800;

// Reads the word afresh on each use, since a reset can be requested while a scene or one of its
// callbacks is running.
bool reset_pending(Cpu& cpu) { return rt::read32(cpu, kResetRequest) != 0; }

// The mode entry of `id` in the table at `modes`, 0 when the table lacks it.
u32 find_mode(Cpu& cpu, u32 modes, u8 id) {
  for (u32 entry = modes;; entry += gmode::kSize) {
    const u8 entry_id = rt::read8(cpu, entry + gmode::id);
    if (entry_id == gmode::kEndId) return 0;
    if (entry_id == id) return entry;
  }
}

// Entering a mode (or one scene of an override mode) clears the exit request
// and the minor indices, in this order.
void clear_minor_state(Cpu& cpu) {
  rt::write8(cpu, kState + sm::exit_request, 0);
  rt::write8(cpu, kState + sm::current_index, 0);
  rt::write8(cpu, kState + sm::previous_index, 0);
  rt::write8(cpu, kState + sm::next_index_plus_one, 0);
}

// Copies upward one byte at a time, so the two ranges should not overlap with the target above the
// source.
void copy_bytes(Cpu& cpu, u32 to, u32 from, u32 count) {
  for (u32 i = 0; i < count; ++i) rt::write8(cpu, to + i, rt::read8(cpu, from + i));
}

// Prepares memory for the state entry in r3 before its own callbacks run: preload request, text
// heap, cache flags, then the resets of the card, snapshot and toy modules.
void preloadState(Cpu& cpu) {
  constexpr u32 self = at::preloadState;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 entry = cpu.regs.gpr[3];
  call_from<self, at::lbDvd_80018CF4>(cpu, {rt::read8(cpu, entry + gstate::preload_arg)});
  const u8 scene_class = rt::read8(cpu, entry + gstate::scene_class);
  // Classes 5 and 43 get 49152 bytes, class 8 gets 9216 and the rest get 18432.
  const u32 heap = scene_class == 5 || scene_class == 43 ? kLargeTextHeap
                   : scene_class == 8                    ? kSmallTextHeap
                                                         : kTextHeap;
  call_from<self, at::TUL_SisLib_803A6048>(cpu, {heap});
  const u32 cache = call_from<self, at::lbDvd_GetPreloadCacheScene>(cpu);
  // The first two cache words are flags for heaps 2 and 3, raised when the query returns 0. Both
  // are written before lbDvd_80018254 is called.
  if (call_from<self, at::lbHeap_80015BB8, 0>(cpu, {2}) == 0) rt::write32(cpu, cache + 0, 1);
  if (call_from<self, at::lbHeap_80015BB8, 1>(cpu, {3}) == 0) rt::write32(cpu, cache + 4, 1);
  call_from<self, at::lbDvd_80018254>(cpu);
  call_from<self, at::lbCardNew_ForgetMemory>(cpu);
  call_from<self, at::lbCardGame_Reset>(cpu);
  call_from<self, at::lbSnap_8001E27C>(cpu);
  call_from<self, at::Toy_803127D4>(cpu);
  call_from<self, at::tyDisplay_8031C8B8>(cpu);
}

// The first entry of the state table `table` whose index is cur or above,
// the smallest index winning; 0 when there is none.
u32 choose_state(Cpu& cpu, u32 table, u8 cur) {
  for (u32 i = cur; i < gstate::kEndIndex; ++i) {
    for (u32 entry = table;; entry += gstate::kSize) {
      const u8 index = rt::read8(cpu, entry + gstate::index);
      if (index == gstate::kEndIndex) break;
      if (index == i) return entry;
    }
  }
  return 0;
}

// The index that follows `cur`: the first entry in table order above it, else
// the first entry's (0 for an empty table).
u8 following_index(Cpu& cpu, u32 table, u8 cur) {
  for (u32 entry = table;; entry += gstate::kSize) {
    const u8 index = rt::read8(cpu, entry + gstate::index);
    if (index == gstate::kEndIndex) break;
    if (index > cur) return index;
  }
  const u8 first = rt::read8(cpu, table + gstate::index);
  return first == gstate::kEndIndex ? 0 : first;
}

// The console reset: wait for the card tasks and the host link, clear the
// mode state, re-initialise every mode and ask for the mode after a reset.
void reset_sequence(Cpu& cpu) {
  // This helper has no port of its own. Its calls are made in the name of gm_801A4014, which is
  // why lbMzmv_8001F800 has number 1 here and number 0 there.
  constexpr u32 self = at::gm_801A4014;
  call_from<self, at::lbAudioAx_80027DBC>(cpu);
  call_from<self, at::TUL_PadReset>(cpu);
  // The body is empty because each call in the condition moves the card work forward.
  while (call_from<self, at::lbCardNew_CompleteNextTask>(cpu) == kCardTaskPending) {
  }
  // If the disc check fails, the console itself is reset instead of just the game's modes.
  if (call_from<self, at::DVDCheckDisk>(cpu) == 0) call_from<self, at::OSResetSystem>(cpu, {1, 0, 0});
  call_from<self, at::lbMzmv_8001F800, 1>(cpu);
  while (call_from<self, at::TUL_DevComIsBusy>(cpu, {1}) != 0) {
  }
  call_from<self, at::gmMainLib_8015FBA4>(cpu);
  call_from<self, at::gm_GetAllGameModes>(cpu);
  // Wipes the whole state block, override hook included. The request for the next mode has to come
  // after this, or it would be erased.
  call_from<self, at::memzero>(cpu, {kState, sm::kSize});
  call_from<self, at::gm_801A3EF4>(cpu);
  rt::write32(cpu, kResetDone, 1);
  // Writes mode 40 as pending and raises the exit request, which ends the loop in runGameMode and
  // makes it return 40.
  call_from<self, at::gm_ChangeGameModeAfterCurrentScene>(cpu, {kModeAfterReset});
  call_from<self, at::TUL_VISetBlack>(cpu, {0});
}

// One minor scene of the mode in r3, from its preload to the choice of the
// scene that follows.
void gm_801A4014(Cpu& cpu) {
  constexpr u32 self = at::gm_801A4014;
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const KeptGprs kept(cpu, 25, 28);
  auto& r = cpu.regs.gpr;
  const u32 mode = r[3];
  // The assignments to r[25] through r[31] place the working values in registers that PowerPC
  // callees preserve; the code below works from its own locals.
  r[31] = kState;
  r[29] = kState + sm::current_index;
  r[28] = mode;
  const u32 entry = choose_state(cpu, rt::read32(cpu, mode + gmode::states), rt::read8(cpu, kState + sm::current_index));
  r[27] = entry;
  // This is the address of the field, not the class number. The class is read through it for the
  // handler lookup, while other calls get the address itself.
  const u32 scene = entry + gstate::scene_class;
  r[25] = scene;
  // The chosen entry may lie above the index asked for. If 2 was wanted and 3 was found, 3 is
  // stored, so that the choice of the next scene starts from what really ran.
  rt::write8(cpu, kState + sm::current_index, rt::read8(cpu, entry + gstate::index));
  call_from<self, at::preloadState>(cpu, {entry});
  if (const u32 prep = rt::read32(cpu, entry + gstate::prep); prep != 0) {
    // Calls through a pointer take their argument from the registers as they stand, so r3 is
    // loaded right before each one; earlier calls may have changed it.
    r[3] = entry;
    call_pointer_from<self, 0>(cpu, prep);
  }
  const u32 scene_class = call_from<self, at::gm_FindGameSceneHandler>(cpu, {rt::read8(cpu, scene)});
  r[26] = scene_class;
  call_from<self, at::gm_801A4BD4>(cpu);
  call_from<self, at::gm_801A4B88>(cpu, {scene});
  if (const u32 on_enter = rt::read32(cpu, scene_class + gscene::on_enter); on_enter != 0) {
    // The handler gets the entry's enter_data word here and its exit_data word on the way out.
    r[3] = rt::read32(cpu, entry + gstate::enter_data);
    call_pointer_from<self, 1>(cpu, on_enter);
  }
  // The scene's frames run inside this call, so what follows happens only once the scene has
  // ended.
  call_from<self, at::gm_801A4D34>(cpu, {rt::read32(cpu, scene_class + gscene::on_frame), scene});
  r[30] = kResetRequest;
  if (!reset_pending(cpu)) {
    if (const u32 on_exit = rt::read32(cpu, scene_class + gscene::on_exit); on_exit != 0) {
      r[3] = rt::read32(cpu, entry + gstate::exit_data);
      call_pointer_from<self, 2>(cpu, on_exit);
    }
  }
  // Tested again because on_exit has run since the last check.
  if (!reset_pending(cpu)) {
    if (const u32 decide = rt::read32(cpu, entry + gstate::decide); decide != 0) {
      r[3] = entry;
      call_pointer_from<self, 3>(cpu, decide);
    }
    // The old index is saved only after decide, which therefore still sees the previous scene's
    // value, and before the current index is replaced.
    rt::write8(cpu, kState + sm::previous_index, rt::read8(cpu, kState + sm::current_index));
    // Requests are stored one higher, so 0 can mean that none was made. A request is used once and
    // then cleared; without it the index would stay fixed on that scene.
    if (const u8 next = rt::read8(cpu, kState + sm::next_index_plus_one); next != 0) {
      rt::write8(cpu, kState + sm::current_index, u8(next - 1));
      rt::write8(cpu, kState + sm::next_index_plus_one, 0);
    } else {
      const u32 table = rt::read32(cpu, mode + gmode::states);
      rt::write8(cpu, kState + sm::current_index,
                 following_index(cpu, table, rt::read8(cpu, kState + sm::current_index)));
    }
  }
  call_from<self, at::lb_8001CDB4>(cpu);
  call_from<self, at::lbCardNew_CompleteAllTasks>(cpu, {kCardTaskPending});
  call_from<self, at::lbMzmv_8001F800, 0>(cpu);
  // Comes last, after the normal cleanup, because it wipes the state that the steps above still
  // use.
  if (reset_pending(cpu)) reset_sequence(cpu);
}

void gm_GetGameModeStateEnterData(Cpu& cpu) {
  cpu.regs.gpr[3] = rt::read32(cpu, cpu.regs.gpr[3] + gstate::enter_data);
}

void gm_GetGameModeStateExitData(Cpu& cpu) { cpu.regs.gpr[3] = rt::read32(cpu, cpu.regs.gpr[3] + gstate::exit_data); }

// Sets both indices, so the previous scene appears to be this one too. Called before a mode's
// first scene, it picks where the mode starts; called during a scene, it moves the point from
// which the following index is sought.
void gm_SetGameModeStateId(Cpu& cpu) {
  const u8 index = u8(cpu.regs.gpr[3]);
  rt::write8(cpu, kState + sm::current_index, index);
  rt::write8(cpu, kState + sm::previous_index, index);
}

// Index 0 is stored as 1. Index 255 would wrap to 0 and count as no request.
void gm_SetNextGameModeStateId(Cpu& cpu) {
  rt::write8(cpu, kState + sm::next_index_plus_one, u8(cpu.regs.gpr[3] + 1));
}

void gm_GetPreviousSceneIndex(Cpu& cpu) { cpu.regs.gpr[3] = rt::read8(cpu, kState + sm::previous_index); }

void gm_GetCurrentSceneIndex(Cpu& cpu) { cpu.regs.gpr[3] = rt::read8(cpu, kState + sm::current_index); }

// Ends the mode without naming a successor, so runGameMode returns whatever pending_mode holds at
// that time.
void gm_SetNewGameModePending(Cpu& cpu) { rt::write8(cpu, kState + sm::exit_request, 1); }

// Only names the successor; the mode goes on until the exit request is raised as well.
void gm_SetPendingGameMode(Cpu& cpu) { rt::write8(cpu, kState + sm::pending_mode, u8(cpu.regs.gpr[3])); }

// The running scene is not cut short: runGameMode looks at the request only between scenes.
void gm_ChangeGameModeAfterCurrentScene(Cpu& cpu) {
  rt::write8(cpu, kState + sm::pending_mode, u8(cpu.regs.gpr[3]));
  rt::write8(cpu, kState + sm::exit_request, 1);
}

void gm_GetCurrentGameMode(Cpu& cpu) { cpu.regs.gpr[3] = rt::read8(cpu, kState + sm::current_mode); }

void gm_GetPreviousGameMode(Cpu& cpu) { cpu.regs.gpr[3] = rt::read8(cpu, kState + sm::previous_mode); }

// Takes the address of a guest routine, or 0 to remove the hook. runGameMode reads it before each
// scene.
void gm_SetGameModeOverride(Cpu& cpu) { rt::write32(cpu, kState + sm::override_hook, cpu.regs.gpr[3]); }

// Only the low byte of r3 counts. Id 4 has its bit set and gives 1; id 6 gives 0, as does any id
// from 44 up.
void gm_Is1PMode(Cpu& cpu) {
  const u32 id = u8(cpu.regs.gpr[3]);
  cpu.regs.gpr[3] = id < kModeIdLimit && ((kOnePlayerModes >> id) & 1) != 0 ? 1 : 0;
}

// Runs the mode in r3 to its end; r3 = the mode that follows.
void runGameMode(Cpu& cpu) {
  constexpr u32 self = at::runGameMode;
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u8 id = u8(cpu.regs.gpr[3]);
  const u32 mode = find_mode(cpu, call_from<self, at::gm_GetAllGameModes, 0>(cpu), id);
  // Must precede on_load, so that a starting index or an exit request set there survives.
  clear_minor_state(cpu);
  call_from<self, at::lbDvd_80018F58>(cpu, {rt::read8(cpu, mode + gmode::preload_kind)});
  if (const u32 on_load = rt::read32(cpu, mode + gmode::on_load); on_load != 0) call_pointer_from<self, 0>(cpu, on_load);
  // Checked before each scene, the first included: an exit raised by on_load means that no scene
  // runs.
  while (rt::read8(cpu, kState + sm::exit_request) == 0) {
    if (const u32 hook = rt::read32(cpu, kState + sm::override_hook); hook != 0) {
      call_pointer_from<self, 1>(cpu, hook);
      // The hook answers in r3, and only its low byte is used. For kNoMode the mode's own scene
      // runs as usual.
      const u8 other = u8(cpu.regs.gpr[3]);
      if (other != kNoMode) {
        // One scene of another mode is run in between. The mode's state is put aside before
        // clear_minor_state wipes it, and comes back afterwards so that the mode resumes at the
        // same index.
        copy_bytes(cpu, kState + sm::saved, kState, sm::kSavedBytes);
        clear_minor_state(cpu);
        const u32 other_mode = find_mode(cpu, call_from<self, at::gm_GetAllGameModes, 1>(cpu), other);
        call_from<self, at::gm_801A4014, 0>(cpu, {other_mode});
        // After a reset the saved copy is not put back, as it would overwrite what reset_sequence
        // has just written.
        if (!reset_pending(cpu)) copy_bytes(cpu, kState, kState + sm::saved, sm::kSavedBytes);
        // The loop starts over without running the mode's own scene, so the hook is asked again
        // and may insert several scenes in a row.
        continue;
      }
    }
    call_from<self, at::gm_801A4014, 1>(cpu, {mode});
  }
  // After a reset the modes have already been initialised again, so the unload callback is
  // skipped.
  if (!reset_pending(cpu)) {
    if (const u32 on_unload = rt::read32(cpu, mode + gmode::on_unload); on_unload != 0)
      call_pointer_from<self, 2>(cpu, on_unload);
  }
  // Read last, so on_unload can still change which mode follows.
  cpu.regs.gpr[3] = rt::read8(cpu, kState + sm::pending_mode);
}

// The mode loop: every mode initialised once, then one mode after another.
[[noreturn]] void gm_801A4510(Cpu& cpu) {
  constexpr u32 self = at::gm_801A4510;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  call_from<self, at::gm_GetAllGameModes, 0>(cpu);
  // The state block is cleared before the modes are initialised, so whatever their initialisers
  // store in it is kept.
  call_from<self, at::memzero>(cpu, {kState, sm::kSize});
  const u32 modes = call_from<self, at::gm_GetAllGameModes, 1>(cpu);
  init_every_mode<self>(cpu, modes);
  // Needs a nonzero DTV status, plus either the launch button or the saved console setting. The
  // setting is asked for only when the button is not held, because the conditions stop at the
  // first answer that settles them.
  const bool progressive = call_from<self, at::VIGetDTVStatus>(cpu) != 0 &&
                           ((rt::read16(cpu, at::db_gameLaunchButtonState) & kProgressiveButton) != 0 ||
                            call_from<self, at::OSGetProgressiveMode>(cpu) == 1);
  rt::write8(cpu, kState + sm::current_mode, progressive ? kFirstModeProgressive : kFirstMode);
  rt::write8(cpu, kState + sm::previous_mode, kNoMode);
  for (;;) {
    const u8 next = u8(call_from<self, at::runGameMode>(cpu, {rt::read8(cpu, kState + sm::current_mode)}));
    // The request is dropped only here, after runGameMode has returned, because that function and
    // the scene runner both test it to skip their exit steps.
    if (reset_pending(cpu)) rt::write32(cpu, kResetRequest, 0);
    // The old mode must be copied before the next line replaces it. Going from 40 to 5 leaves
    // previous 40 and current 5.
    rt::write8(cpu, kState + sm::previous_mode, rt::read8(cpu, kState + sm::current_mode));
    rt::write8(cpu, kState + sm::current_mode, next);
  }
}

constexpr Port kPorts[] = {
    {at::preloadState, preloadState, rt::return_kind::none},
    {at::gm_801A4014, gm_801A4014, rt::return_kind::none},
    {at::gm_GetGameModeStateEnterData, gm_GetGameModeStateEnterData, rt::return_kind::r3},
    {at::gm_GetGameModeStateExitData, gm_GetGameModeStateExitData, rt::return_kind::r3},
    {at::gm_SetGameModeStateId, gm_SetGameModeStateId, rt::return_kind::none},
    {at::gm_SetNextGameModeStateId, gm_SetNextGameModeStateId, rt::return_kind::none},
    {at::gm_GetPreviousSceneIndex, gm_GetPreviousSceneIndex, rt::return_kind::r3_byte},
    {at::gm_GetCurrentSceneIndex, gm_GetCurrentSceneIndex, rt::return_kind::r3_byte},
    {at::gm_SetNewGameModePending, gm_SetNewGameModePending, rt::return_kind::none},
    {at::gm_SetPendingGameMode, gm_SetPendingGameMode, rt::return_kind::none},
    {at::gm_ChangeGameModeAfterCurrentScene, gm_ChangeGameModeAfterCurrentScene, rt::return_kind::none},
    {at::gm_GetCurrentGameMode, gm_GetCurrentGameMode, rt::return_kind::r3_byte},
    {at::gm_GetPreviousGameMode, gm_GetPreviousGameMode, rt::return_kind::r3_byte},
    {at::gm_SetGameModeOverride, gm_SetGameModeOverride, rt::return_kind::none},
    {at::gm_Is1PMode, gm_Is1PMode, rt::return_kind::r3},
    {at::runGameMode, runGameMode, rt::return_kind::r3_byte},
    {at::gm_801A4510, gm_801A4510, rt::return_kind::none},
};
// New entries must go in at their place by address. Accessors of byte fields, like runGameMode,
// are marked r3_byte.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_gm_gm_1A3F
