// The congratulations scene: a full-screen movie picked by the featured
// index and the mode; after a short wait either of two buttons flashes the
// screen and, a second later, ends the scene.
#include "game/port.h"
#include "game/shared/guest_calls.h"

namespace korv::game::tu::u_vantor_gm_gm_1A9B {
namespace {

namespace at {
constexpr u32 lbMzmv8001F890 = 0x8001F890;
constexpr u32 lbMzmv8001F928 = 0x8001F928;
constexpr u32 lbMzmv8001FAA0 = 0x8001FAA0;
constexpr u32 lbBgFlash_8002063C = 0x8002063C;
constexpr u32 lbBgFlash_800209F4 = 0x800209F4;
constexpr u32 lbAudioAx_80023694 = 0x80023694;
constexpr u32 lbAudioAx_800237A8 = 0x800237A8;
constexpr u32 lbAudioAx_80024030 = 0x80024030;
constexpr u32 lbAudioAx_80026F2C = 0x80026F2C;
constexpr u32 lbAudioAx_8002702C = 0x8002702C;
constexpr u32 lbAudioAx_80027168 = 0x80027168;
constexpr u32 lbAudioAx_80027648 = 0x80027648;
constexpr u32 gm_8017DFF4 = 0x8017DFF4;
constexpr u32 gm_GetButtonsTriggered = 0x801A36A0;
constexpr u32 gm_GetCurrentGameMode = 0x801A4310;
constexpr u32 gm_801A6630 = 0x801A6630;
constexpr u32 gm_Scene_Congrats_OnEnter = 0x801A9B30;
constexpr u32 gm_Scene_Congrats_OnFrame = 0x801A9D0C;
constexpr u32 gm_801BEFB0 = 0x801BEFB0;
constexpr u32 gm_801BF010 = 0x801BF010;
constexpr u32 gm_801BF050 = 0x801BF050;
constexpr u32 GObj_Create = 0x803901F0;
constexpr u32 GObj_SetupGXLink = 0x8039069C;
constexpr u32 TUL_GObjObject_80390A70 = 0x80390A70;
constexpr u32 TUL_SObjLib_803A55DC = 0x803A55DC;
constexpr u32 gmRegend_SimpleZmvFiles = 0x803DB8B8;
constexpr u32 gmRegend_AdventureZmvFiles = 0x803DBBF4;
constexpr u32 gmRegend_AllstarZmvFiles = 0x803DBF10;
constexpr u32 gmRegend_InputDelayTimer = 0x804D67C8;
constexpr u32 gmRegend_ExitTimer = 0x804D67C9;
constexpr u32 TUL_SObjLib_804D7960 = 0x804D7960;
}  // namespace at

// Mode 26 has no movie table of its own. On entry it is swapped for the mode that gm_801BF050
// returns, and on leaving the scene it selects a different exit code.
constexpr u32 kSimpleMode = 21, kAdventureMode = 22, kRemappedMode = 26;
// Both values count calls of the frame handler. They are stored in single guest bytes, so neither
// can exceed 255.
constexpr u8 kInputDelay = 30, kExitFrames = 60;
constexpr u32 kConfirmButtons = 0x100 | 0x1000;
constexpr u32 kRenderLink11 = 0x800;

// Movie sprite record.
constexpr u32 kMovieCentreX = 0x10, kMovieCentreY = 0x14, kMovieFlags = 0x40;
constexpr u32 kMovieCentred = 0x2;

// Narrows a returned word to its low byte, so 0x0115 would become 0x15, which is 21. It serves the
// featured index as well as the modes.
u32 mode_byte(u32 r3) { return r3 & 0xFF; }

// Modes other than 21 and 22 fall through to the third table, so a mode 26 that had not been
// swapped beforehand would land there too.
u32 movie_table(u32 mode) {
  if (mode == kSimpleMode) return at::gmRegend_SimpleZmvFiles;
  if (mode == kAdventureMode) return at::gmRegend_AdventureZmvFiles;
  return at::gmRegend_AllstarZmvFiles;
}

void gm_Scene_Congrats_OnEnter(Cpu& cpu) {
  constexpr u32 self = at::gm_Scene_Congrats_OnEnter;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  // The frame handler tests the input delay before the exit timer. Setting both here keeps values
  // left by an earlier visit from ending the scene or accepting a button too soon.
  rt::write8(cpu, at::gmRegend_InputDelayTimer, kInputDelay);
  rt::write8(cpu, at::gmRegend_ExitTimer, 0);

  const u32 camera = call_from<self, at::GObj_Create, 0>(cpu, {19, 20, 0});
  call_from<self, at::TUL_SObjLib_803A55DC>(cpu, {camera, 640, 480, 8});
  // The 64-bit render-pass mask, low word first.
  rt::write32(cpu, camera + 0x24, kRenderLink11);
  // Bit 11 of the low word is the only one set, since 1 << 11 is 0x800. It has to agree with the
  // link 11 given to the movie object below, or this camera would not draw it.
  rt::write32(cpu, camera + 0x20, 0);

  call_from<self, at::lbAudioAx_80026F2C>(cpu, {18});
  // A 64-bit argument pairs from r5; r4 is skipped and left as it is.
  cpu.regs.gpr[3] = 2;
  // The pair r5 and r6 holds the 64-bit value 16, high word first. The registers are set by hand
  // because an argument list would fill r4 as well.
  cpu.regs.gpr[5] = 0;
  cpu.regs.gpr[6] = 16;
  call_from<self, at::lbAudioAx_8002702C>(cpu);
  call_from<self, at::lbAudioAx_80027168>(cpu);
  call_from<self, at::lbAudioAx_80027648>(cpu);
  call_from<self, at::lbBgFlash_800209F4>(cpu);

  const u32 movie = call_from<self, at::GObj_Create, 1>(cpu, {14, 15, 0});
  // The object is registered with a null payload. The kind byte is read from guest memory at this
  // moment rather than being a constant.
  call_from<self, at::TUL_GObjObject_80390A70>(cpu, {movie, rt::read8(cpu, at::TUL_SObjLib_804D7960), 0});
  call_from<self, at::GObj_SetupGXLink>(cpu, {movie, at::lbMzmv8001F928, 11, 0});

  const u32 featured = mode_byte(call_from<self, at::gm_801BEFB0>(cpu));
  u32 mode = mode_byte(call_from<self, at::gm_GetCurrentGameMode, 0>(cpu));
  if (mode == kRemappedMode) mode = mode_byte(call_from<self, at::gm_801BF050>(cpu));
  // Table entries are 4-byte pointers, so a featured index of 3 reads the word at table + 12. The
  // index is used as it comes and must lie within the chosen table.
  const u32 file = rt::read32(cpu, movie_table(mode) + 4 * featured);
  call_from<self, at::lbMzmv8001FAA0>(cpu, {file, 560, 416});
  const u32 sprite = call_from<self, at::lbMzmv8001F890>(cpu, {movie});
  // The position is the middle of the 640 by 480 area given to the camera: 640 / 2 is 320 and 480
  // / 2 is 240.
  store_f32(cpu, sprite + kMovieCentreX, 320.0);
  store_f32(cpu, sprite + kMovieCentreY, 240.0);
  // The flag is merged into the word so that the bits already set in the record survive.
  rt::write32(cpu, sprite + kMovieFlags, rt::read32(cpu, sprite + kMovieFlags) | kMovieCentred);

  // The start sound by the mode as it is, not remapped.
  const u32 now = mode_byte(call_from<self, at::gm_GetCurrentGameMode, 1>(cpu));
  // Mode 22 gives 0, mode 21 gives 1 and the rest give 2. Mode 26 therefore counts as 2 here, even
  // when its movie came from another mode's table.
  const u32 mode_class = now == kAdventureMode ? 0 : now == kSimpleMode ? 1 : 2;
  const u32 v = call_from<self, at::gm_8017DFF4>(cpu, {mode_class});
  call_from<self, at::lbAudioAx_800237A8>(cpu, {v == 4 ? 40005u : 40001u, 127, 64});
}

// Each call does one of three things: count down the input delay, count down to the exit, or poll
// the buttons. The early returns keep them exclusive, so a second press during the exit countdown
// cannot restart it.
void gm_Scene_Congrats_OnFrame(Cpu& cpu) {
  constexpr u32 self = at::gm_Scene_Congrats_OnFrame;
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u8 delay = rt::read8(cpu, at::gmRegend_InputDelayTimer);
  // With a start value of 30, calls 1 to 30 only count down, and call 31 is the first that can
  // read a button.
  if (delay != 0) {
    rt::write8(cpu, at::gmRegend_InputDelayTimer, u8(delay - 1));
    return;
  }
  const u8 exit = rt::read8(cpu, at::gmRegend_ExitTimer);
  if (exit != 0) {
    rt::write8(cpu, at::gmRegend_ExitTimer, u8(exit - 1));
    // The press stores 60 and returns, so the sixtieth call after it takes the byte from 1 to 0
    // and ends the scene. Zero also means that no exit is pending.
    if (rt::read8(cpu, at::gmRegend_ExitTimer) == 0) {
      const u32 mode = mode_byte(call_from<self, at::gm_GetCurrentGameMode>(cpu));
      call_from<self, at::gm_801A6630>(cpu, {mode == kRemappedMode ? 6u : 1u});
    }
    return;
  }
  const u32 port = call_from<self, at::gm_801BF010>(cpu);
  call_from<self, at::gm_GetButtonsTriggered>(cpu, {port & 0xFF});
  // The mask is tested against r4 as the previous call left it, not against r3, so no other guest
  // call may come between the two lines. Either bit of 0x1100 is enough.
  if ((cpu.regs.gpr[4] & kConfirmButtons) == 0) return;
  // The flash gets the same 60 as the exit timer, so the two should be changed together.
  call_from<self, at::lbBgFlash_8002063C>(cpu, {kExitFrames});
  rt::write8(cpu, at::gmRegend_ExitTimer, kExitFrames);
  call_from<self, at::lbAudioAx_80023694>(cpu);
  call_from<self, at::lbAudioAx_80024030>(cpu, {1});
}

constexpr rt::ReturnKind kNone = rt::return_kind::none;

constexpr Port kPorts[] = {
    {at::gm_Scene_Congrats_OnEnter, gm_Scene_Congrats_OnEnter, kNone},
    {at::gm_Scene_Congrats_OnFrame, gm_Scene_Congrats_OnFrame, kNone},
};
// The table must stay sorted by guest address. A new entry in the wrong place stops the build.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_gm_gm_1A9B
