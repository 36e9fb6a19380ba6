// The title mode's minor-scene callbacks: the preload before the title and
// the choice of the next major mode from the buttons that ended it.
#include "game/port.h"
#include "game/shared/guest_calls.h"

namespace korv::game::tu::u_vantor_gm_gmtitlemode {
namespace {

namespace at {
constexpr u32 lbDvd_SetupVsPreloadCache = 0x800174BC;
constexpr u32 gm_80172898 = 0x80172898;
constexpr u32 gm_80173754 = 0x80173754;
constexpr u32 gm_80173EEC = 0x80173EEC;
constexpr u32 gm_GetGameModeStateExitData = 0x801A4284;
constexpr u32 gm_SetNewGameModePending = 0x801A42D4;
constexpr u32 gm_SetPendingGameMode = 0x801A42E8;
constexpr u32 gmTitleMode_OnEnter = 0x801B087C;
constexpr u32 onExit = 0x801B089C;
constexpr u32 gm_801BF708 = 0x801BF708;
constexpr u32 DbLevel = 0x804D4A08;
}  // namespace at

constexpr u32 kButtonA = 0x0100;
constexpr u32 kButtonX = 0x0400;
constexpr u32 kButtonY = 0x0800;
constexpr u32 kButtonStart = 0x1000;
constexpr i32 kDeveloperShortcuts = 3;

constexpr u32 kMenuMode = 1;
constexpr u32 kModeOfA = 14;
constexpr u32 kModeOfX = 7;
constexpr u32 kModeOfY = 6;
constexpr u32 kOpeningMode = 24;
// The opening mode starts at its second minor scene after the title.
constexpr u32 kOpeningStartScene = 1;

void gmTitleMode_OnEnter(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  call_from<at::gmTitleMode_OnEnter, at::lbDvd_SetupVsPreloadCache>(cpu);
}

// The next major mode from the title's exit buttons (0 after a timeout).
void onExit(Cpu& cpu) {
  constexpr u32 self = at::onExit;
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 buttons = rt::read32(cpu, call_from<self, at::gm_GetGameModeStateExitData>(cpu));
  const bool shortcuts = i32(rt::read32(cpu, at::DbLevel)) >= kDeveloperShortcuts;
  u32 mode = 0;
  bool menu = false;
  if (shortcuts && (buttons & kButtonA) != 0) {
    mode = kModeOfA;
  } else if ((buttons & kButtonStart) != 0) {
    menu = true;
  } else if (shortcuts && (buttons & kButtonX) != 0) {
    mode = kModeOfX;
  } else if (shortcuts && (buttons & kButtonY) != 0) {
    mode = kModeOfY;
  } else {
    call_from<self, at::gm_801BF708>(cpu, {kOpeningStartScene});
    mode = kOpeningMode;
  }
  bool chosen = true;
  if (menu) {
    call_from<self, at::gm_80173EEC>(cpu);
    call_from<self, at::gm_80172898>(cpu, {0x100});
    // Pending notices choose the next mode themselves.
    chosen = call_from<self, at::gm_80173754>(cpu, {1, 0}) == 0;
    mode = kMenuMode;
  }
  if (chosen) call_from<self, at::gm_SetPendingGameMode>(cpu, {mode});
  call_from<self, at::gm_SetNewGameModePending>(cpu);
}

constexpr Port kPorts[] = {
    {at::gmTitleMode_OnEnter, gmTitleMode_OnEnter, rt::return_kind::none},
    {at::onExit, onExit, rt::return_kind::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_gm_gmtitlemode
