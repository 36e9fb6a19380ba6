#pragma once
// The shapes of the debug menus' entry and menu callbacks: event codes in
// r3, the interface sounds, opening a submenu under the current menu,
// closing the current menu, and leaving for a minor scene or a major mode.
// Each caller names itself, so its calls return where its own guest code
// does.
#include "game/shared/guest_calls.h"
#include "rt/frame.h"

namespace korv::game::debug_menu {

namespace at {
constexpr u32 lbAudioAx_80024030 = 0x80024030;
constexpr u32 gm_SetNextGameModeStateId = 0x801A42A0;
constexpr u32 gm_ChangeGameModeAfterCurrentScene = 0x801A42F8;
constexpr u32 gm_801A4B60 = 0x801A4B60;
constexpr u32 un_802FFD94 = 0x802FFD94;
constexpr u32 un_80302DF0 = 0x80302DF0;
constexpr u32 un_80302DF8 = 0x80302DF8;
constexpr u32 un_80304210 = 0x80304210;
constexpr u32 un_80304334 = 0x80304334;
}  // namespace at

// Events the menus hand their callbacks.
inline constexpr u32 kCancel = 0;
inline constexpr u32 kConfirm = 1;
inline constexpr u32 kStart = 6;

inline constexpr u32 kSoundCancel = 0;
inline constexpr u32 kSoundConfirm = 1;

// A submenu sits this far left of its parent's right edge.
inline constexpr u32 kChildMenuX = u32(-60);

template <u32 Caller, u32 K = rt::kSoleSite>
void play_sound(rt::Cpu& cpu, u32 sound) {
  call_args<Caller, at::lbAudioAx_80024030, K>(cpu, sound);
}

// Opens the descriptor's menu under the current one and gives it the menu
// callback.
template <u32 Caller>
void open_submenu(rt::Cpu& cpu, u32 descriptor, u32 callback) {
  const u32 menu = call_from<Caller, at::un_80302DF0, 0>(cpu);
  play_sound<Caller>(cpu, kSoundConfirm);
  call_args<Caller, at::un_80304210>(cpu, menu, descriptor, 0, kChildMenuX, 0);
  call_args<Caller, at::un_80302DF8>(cpu, call_from<Caller, at::un_80302DF0, 1>(cpu), callback);
}

// The current menu flagged to close, after the cancel sound.
template <u32 Caller, u32 K = rt::kSoleSite>
void close_menu(rt::Cpu& cpu) {
  play_sound<Caller, K>(cpu, kSoundCancel);
  call_args<Caller, at::un_80304334>(cpu, call_from<Caller, at::un_80302DF0>(cpu));
}

// The next minor scene (gm_SetNextGameModeStateId) or major mode
// (gm_ChangeGameModeAfterCurrentScene) chosen, then the end of this scene.
template <u32 Caller, u32 Setter>
void leave_for(rt::Cpu& cpu, u32 id) {
  call_args<Caller, Setter>(cpu, id);
  call_from<Caller, at::gm_801A4B60>(cpu);
}

// On confirm: the sound, the next scene or mode, the end of this scene.
template <u32 Self, u32 Setter, u32 Id>
void jump_on_confirm(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  if (cpu.regs.gpr[3] == kConfirm) {
    play_sound<Self>(cpu, kSoundConfirm);
    leave_for<Self, Setter>(cpu, Id);
  }
  cpu.regs.gpr[3] = 0;
}

template <u32 Self, u32 Scene>
void jump_to_scene(rt::Cpu& cpu) {
  jump_on_confirm<Self, at::gm_SetNextGameModeStateId, Scene>(cpu);
}
template <u32 Self, u32 Mode>
void jump_to_mode(rt::Cpu& cpu) {
  jump_on_confirm<Self, at::gm_ChangeGameModeAfterCurrentScene, Mode>(cpu);
}

// A menu callback: Start goes on to minor scene Scene, cancel closes the
// current menu; the result is 0.
template <u32 Self, u32 Scene>
void start_or_close(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 event = cpu.regs.gpr[3];
  if (event == kStart) {
    play_sound<Self, 0>(cpu, kSoundConfirm);
    leave_for<Self, at::gm_SetNextGameModeStateId>(cpu, Scene);
  } else if (event == kCancel) {
    close_menu<Self, 1>(cpu);
  }
  cpu.regs.gpr[3] = 0;
}

// An entry that hands its event to the submenu opener with its descriptor
// and the submenu's menu callback; the opener acts on confirm only.
template <u32 Self, u32 Descriptor, u32 Callback>
void submenu_entry(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  call_args<Self, at::un_802FFD94>(cpu, cpu.regs.gpr[3], Descriptor, Callback);
  cpu.regs.gpr[3] = 0;
}

}  // namespace korv::game::debug_menu
