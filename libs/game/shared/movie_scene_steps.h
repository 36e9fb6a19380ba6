#pragma once
// What the movie scenes share: the 2-D camera showing the movie picture on
// render link 11, the picture's sprite object, the opening of the movie, the
// test of an interrupted frame, the buttons that skip a movie and the frame
// of a movie the buttons skip. Self names the call sites as for
// call_from.
#include "game/guest_data.h"
#include "game/records/gobj.h"
#include "game/shared/guest_calls.h"

namespace korv::game::movie_scene {

namespace at {
constexpr u32 lbMzmv_8001F410 = 0x8001F410;
constexpr u32 lbMzmv_8001F578 = 0x8001F578;
constexpr u32 lbMzmv_8001F5C4 = 0x8001F5C4;
constexpr u32 lbMzmv_8001F604 = 0x8001F604;
constexpr u32 lbMzmv_8001F624 = 0x8001F624;
constexpr u32 lbMzmv_8001F67C = 0x8001F67C;
constexpr u32 lbAudioAx_80023F28 = 0x80023F28;
constexpr u32 lbAudioAx_80024E50 = 0x80024E50;
constexpr u32 gm_GetButtonsTriggered = 0x801A36A0;
constexpr u32 gm_801A9DD0 = 0x801A9DD0;
constexpr u32 fn_801AA0E8 = 0x801AA0E8;
constexpr u32 GObj_Create = 0x803901F0;
constexpr u32 GObj_SetupGXLink = 0x8039069C;
constexpr u32 TUL_GObjObject_80390A70 = 0x80390A70;
constexpr u32 gmMainLib_8046B0F0 = 0x8046B0F0;
constexpr u32 gm_804D6724 = 0x804D6724;
constexpr u32 TUL_SObjLib_804D7960 = 0x804D7960;  // the sprite object kind
}  // namespace at

constexpr u32 kInterruption = at::gmMainLib_8046B0F0 + 0xC;  // set after a system message
constexpr u32 kDebugHook = at::gm_804D6724;  // the scene manager's debug window hook
constexpr u32 kScreenWidth = 640, kScreenHeight = 480;
constexpr u64 kPictureLinks = 0x800;  // link 11
constexpr u32 kPictureLink = 11;
constexpr u32 kSpriteX = 0x10, kSpriteY = 0x14;  // TUL_SObj
constexpr u32 kButtonA = 0x0100, kButtonStart = 0x1000;
constexpr u32 kAllPorts = 4;  // the record every port's presses gather in

// The camera of the movie picture, full screen (ObjK: the caller's
// GObj_Create of it; CameraK: its call of the picture camera's builder).
template <u32 Self, u32 ObjK = rt::kSoleSite, u32 CameraK = rt::kSoleSite>
u32 make_picture_camera(rt::Cpu& cpu, u32 priority, u32 centred, u64 links) {
  const u32 gobj = call_from<Self, at::GObj_Create, ObjK>(cpu, {19, 20, 0});
  call_from<Self, at::gm_801A9DD0, CameraK>(cpu, {gobj, kScreenWidth, kScreenHeight, priority, centred});
  rt::write64(cpu, gobj + tul_gobj::gx_link_mask, links);
  return gobj;
}

// The movie picture's object, kept at `holder` (0: nowhere), as a sprite
// of the movie player; returns the player's sprite.
template <u32 Self, u32 ObjK = rt::kSoleSite>
u32 make_picture(rt::Cpu& cpu, u32 holder, u32 width, u32 height) {
  const u32 gobj = call_from<Self, at::GObj_Create, ObjK>(cpu, {14, 15, 0});
  if (holder != 0) rt::write32(cpu, holder, gobj);
  call_from<Self, at::TUL_GObjObject_80390A70>(cpu, {gobj, rt::read8(cpu, at::TUL_SObjLib_804D7960), 0});
  call_from<Self, at::GObj_SetupGXLink>(cpu, {gobj, at::lbMzmv_8001F67C, kPictureLink, 0});
  return call_from<Self, at::lbMzmv_8001F624>(cpu, {gobj, width, height});
}

// A 448 x 336 picture in the middle of the screen.
inline void centre_small_picture(rt::Cpu& cpu, u32 sprite) {
  store_f32(cpu, sprite + kSpriteX, 96.0);
  store_f32(cpu, sprite + kSpriteY, 72.0);
}

// False when a system message interrupted the frame of a movie still
// playing (K: the caller's call of the movie's finished test).
template <u32 Self, u32 K = rt::kSoleSite>
bool frame_not_interrupted(rt::Cpu& cpu) {
  if (rt::read32(cpu, kInterruption) == 0) return true;
  return call_from<Self, at::lbMzmv_8001F604, K>(cpu) != 0;
}

// The newly pressed buttons of all ports, low word.
template <u32 Self, u32 K = rt::kSoleSite>
u32 buttons_pressed(rt::Cpu& cpu) {
  call_from<Self, at::gm_GetButtonsTriggered, K>(cpu, {kAllPorts});
  return cpu.regs.gpr[4];
}

inline void set_debug_hook(rt::Cpu& cpu) { rt::write32(cpu, kDebugHook, at::fn_801AA0E8); }

// The movie at `file` (with its timing table, 0: none) opened with its music,
// the sound paused around the opening, and the debug window hooked.
template <u32 Self>
void open_movie(rt::Cpu& cpu, u32 music, u32 file, u32 timing) {
  call_from<Self, at::lbAudioAx_80023F28>(cpu, {music});
  call_from<Self, at::lbAudioAx_80024E50, 0>(cpu, {1});
  call_from<Self, at::lbMzmv_8001F410>(cpu, {file, timing, 0, 0, 0});
  call_from<Self, at::lbAudioAx_80024E50, 1>(cpu, {0});
  set_debug_hook(cpu);
}

// One frame of a movie that `skip` buttons end: the player stepped, then
// whether the frame went uninterrupted and whether the movie plays on (not
// finished, not interrupted, none of the buttons pressed).
struct MovieFrame {
  bool uninterrupted;
  bool plays_on;
};
template <u32 Self>
MovieFrame step_skippable_movie(rt::Cpu& cpu, u32 skip) {
  call_from<Self, at::lbMzmv_8001F578>(cpu);
  call_from<Self, at::lbMzmv_8001F5C4>(cpu);
  const bool ok = frame_not_interrupted<Self, 0>(cpu);
  if (call_from<Self, at::lbMzmv_8001F604, 1>(cpu) != 0) return {ok, false};
  const u32 buttons = buttons_pressed<Self, 0>(cpu);
  return {ok, ok && !(buttons & skip)};
}

}  // namespace korv::game::movie_scene
