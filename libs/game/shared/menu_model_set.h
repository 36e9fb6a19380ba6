#pragma once
// A menu model from its MenuModelSet (joint descriptor, then the joint,
// material and shape animations): the joint tree loaded and its animations
// added, and the scene GObj of a rule menu, which carries the panel model,
// runs the menu's display process and owns the menu's record.
#include "game/shared/guest_calls.h"
#include "game/shared/guest_printer.h"
#include "game/shared/joint_frame_calls.h"

namespace korv::game {

namespace menu_model_calls {
inline constexpr u32 OSReport = 0x803456A8;
inline constexpr u32 TUL_JObjAddAnimAll = 0x8036FB5C;
inline constexpr u32 TUL_JObjLoadJoint = 0x80370E44;
inline constexpr u32 TUL_Free = 0x8037F1B0;
inline constexpr u32 TUL_MemAlloc = 0x8037F1E4;
inline constexpr u32 __assert = 0x80388220;
inline constexpr u32 TUL_GObj_SetupProc = 0x8038FD54;
inline constexpr u32 GObj_Create = 0x803901F0;
inline constexpr u32 GObj_SetupGXLink = 0x8039069C;
inline constexpr u32 TUL_GObjObject_80390A70 = 0x80390A70;
inline constexpr u32 GObj_InitUserData = 0x80390B68;
inline constexpr u32 TUL_GObj_JObjCallback = 0x80391070;
inline constexpr u32 TUL_GObj_JObjKind = 0x804D7849;
}  // namespace menu_model_calls

inline constexpr u32 kGObjUserData = 0x2C;

template <u32 Caller, u32 LoadK = rt::kSoleSite, u32 AddK = rt::kSoleSite>
u32 load_model(rt::Cpu& cpu, u32 set) {
  const u32 joint = call_from<Caller, menu_model_calls::TUL_JObjLoadJoint, LoadK>(cpu, {rt::read32(cpu, set)});
  call_from<Caller, menu_model_calls::TUL_JObjAddAnimAll, AddK>(
      cpu, {joint, rt::read32(cpu, set + 4), rt::read32(cpu, set + 8), rt::read32(cpu, set + 12)});
  return joint;
}

// The model loaded and put at its first frame (a single of the unit's data).
template <u32 Caller, u32 LoadK, u32 AddK, u32 ReqK, u32 AnimK>
u32 load_model_at(rt::Cpu& cpu, u32 set, u32 first_frame) {
  const u32 joint = load_model<Caller, LoadK, AddK>(cpu, set);
  set_tree_frame<Caller, ReqK, AnimK>(cpu, joint, f32_at(cpu, first_frame));
  return joint;
}

struct MenuScene {
  u32 gobj;
  u32 panel;
  u32 record;
};

// Where the record's failed allocation is reported: the message, and the
// file, line and condition of the assert that stops the run.
struct AllocFailure {
  u32 message;
  u32 file;
  u32 line;
  u32 condition;
};

// The GObj (kept in `global`) with the panel model drawn on render link 4,
// `proc` as its process, and a record of `size` bytes as its user data,
// freed with it.
template <u32 Caller>
MenuScene build_menu_scene(rt::Cpu& cpu, u32 global, u32 panel_set, u32 first_frame, u32 proc, u32 size,
                           const AllocFailure& failure) {
  namespace c = menu_model_calls;
  const u32 gobj = call_from<Caller, c::GObj_Create>(cpu, {6, 7, 128});
  rt::write32(cpu, global, gobj);
  const u32 panel = call_from<Caller, c::TUL_JObjLoadJoint, 0>(cpu, {rt::read32(cpu, panel_set)});
  call_from<Caller, c::TUL_GObjObject_80390A70>(cpu, {gobj, rt::read8(cpu, c::TUL_GObj_JObjKind), panel});
  call_from<Caller, c::GObj_SetupGXLink>(cpu, {gobj, c::TUL_GObj_JObjCallback, 4, 0x80});
  call_from<Caller, c::TUL_GObj_SetupProc>(cpu, {gobj, proc, 0});
  call_from<Caller, c::TUL_JObjAddAnimAll, 0>(
      cpu, {panel, rt::read32(cpu, panel_set + 4), rt::read32(cpu, panel_set + 8), rt::read32(cpu, panel_set + 12)});
  set_tree_frame<Caller, 0, 0>(cpu, panel, f32_at(cpu, first_frame));
  const u32 record = call_from<Caller, c::TUL_MemAlloc>(cpu, {size});
  if (record == 0) {
    print_from<Caller, c::OSReport>(cpu, {failure.message});
    call_from<Caller, c::__assert>(cpu, {failure.file, failure.line, failure.condition});
  }
  call_from<Caller, c::GObj_InitUserData>(cpu, {gobj, 0, c::TUL_Free, record});
  return {gobj, panel, record};
}

}  // namespace korv::game
