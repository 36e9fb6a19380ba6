#pragma once
// What the stage units share: the map-object creation that every unit does
// from its own callback table, the trivial stage callbacks that several units
// register under their own addresses, and the random range of their timers.
#include "game/port.h"
#include "game/records/gobj.h"
#include "game/records/ground.h"
#include "game/shared/guest_calls.h"
#include "game/shared/guest_frame_size.h"

namespace korv::game {

namespace stage_unit_calls {
constexpr u32 Ground_GetStageGObj = 0x801C14D0;
constexpr u32 Ground_801C5740 = 0x801C5740;
constexpr u32 grDisplay_801C5DB0 = 0x801C5DB0;
constexpr u32 grAnime_801C8138 = 0x801C8138;
constexpr u32 grYelkGenerator_801CAE04 = 0x801CAE04;
constexpr u32 ifStatus_802F68F0 = 0x802F68F0;
constexpr u32 un_802FF620 = 0x802FF620;
constexpr u32 OSReport = 0x803456A8;
constexpr u32 TUL_Randi = 0x80380580;
constexpr u32 TUL_GObj_SetupProc = 0x8038FD54;
constexpr u32 GObj_SetupGXLink = 0x8039069C;
}  // namespace stage_unit_calls

// A unit's map-object table and the texts of its failed-creation report.
struct MapObjectTable {
  u32 callbacks;  // 20-byte entries: on-init, callback 1, process, on-remove, flags
  u32 format;
  u32 file;
  u32 line;
  u32 priority;  // of the per-frame process
  // A unit whose one map object runs its process at a priority of its own.
  u32 own_priority_index = ~0u;
  u32 own_priority = 0;
};

namespace map_object_entry {
constexpr u32 on_init = 0x00, process = 0x08, on_remove = 0x0C;
constexpr u32 kSize = 20;
}  // namespace map_object_entry

// The unit's creation function (Creator, its guest frame FrameSize, or the
// size its own prologue opens when FrameSize is 0): the map object of index
// r3 from the stage core, filled from its table entry; r3 = the object, or 0
// after the report. The entry's words are read one by one, just before each
// use, as the guest does.
template <u32 Creator, u32 FrameSize = 0>
inline void create_map_object(rt::Cpu& cpu, const MapObjectTable& table) {
  namespace c = stage_unit_calls;
  rt::Frame frame = rt::frame_enter(cpu, FrameSize != 0 ? FrameSize : guest_frame_size(cpu, Creator));
  const u32 index = cpu.regs.gpr[3];
  const u32 object = call_args<Creator, c::Ground_GetStageGObj>(cpu, index);
  if (object == 0) {
    set_args(cpu, {table.format, table.file, table.line, index});
    clear_float_args_flag(cpu);
    call_from<Creator, c::OSReport>(cpu);
    cpu.regs.gpr[3] = 0;
    return;
  }
  const u32 record = rt::read32(cpu, object + tul_gobj::user_data);
  rt::write32(cpu, record + ground::update_cb, 0);
  rt::write32(cpu, record + ground::late_update_cb, 0);
  call_args<Creator, c::GObj_SetupGXLink>(cpu, object, c::grDisplay_801C5DB0, 3, 0);
  const u32 entry = table.callbacks + map_object_entry::kSize * index;
  if (const u32 on_remove = rt::read32(cpu, entry + map_object_entry::on_remove); on_remove != 0)
    rt::write32(cpu, record + ground::on_remove_cb, on_remove);
  if (const u32 on_init = rt::read32(cpu, entry + map_object_entry::on_init); on_init != 0) {
    cpu.regs.gpr[3] = object;
    call_pointer_from<Creator>(cpu, on_init);
  }
  if (const u32 process = rt::read32(cpu, entry + map_object_entry::process); process != 0)
    call_args<Creator, c::TUL_GObj_SetupProc>(cpu, object, process,
                                              index == table.own_priority_index ? table.own_priority : table.priority);
  cpu.regs.gpr[3] = object;
}

// A stage's start callback whose whole body starts the enemy generator with
// set 0 (8-byte frame); registered under the address of each unit's copy.
inline void start_enemy_generator(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  call_from<kBody, stage_unit_calls::grYelkGenerator_801CAE04>(cpu, {0});
}

// A map object's on-init that plays the object's first animation (8-byte
// frame): grAnime_801C8138(gobj, its map index, 0).
inline void play_first_animation(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 object = cpu.regs.gpr[3];
  const u32 index = rt::read32(cpu, rt::read32(cpu, object + tul_gobj::user_data) + ground::map_index);
  call_from<kBody, stage_unit_calls::grAnime_801C8138>(cpu, {object, index, 0});
}

// The HUD pair of the stages that show the status display again and close
// the HUD texts (8-byte frame): ifStatus_802F68F0() then un_802FF620().
inline void show_status_hud(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  call_from<kBody, stage_unit_calls::ifStatus_802F68F0>(cpu);
  call_from<kBody, stage_unit_calls::un_802FF620>(cpu);
}

// A start callback that lets a map object's process run (no frame): clears
// bit 0x80 of the byte at Ground +0xC4, its other bits kept.
inline void release_held_process(rt::Cpu& cpu) {
  const u32 flags = rt::read32(cpu, cpu.regs.gpr[3] + tul_gobj::user_data) + 0xC4;
  rt::write8(cpu, flags, u8(rt::read8(cpu, flags) & 0x7F));
}

// The route stages' answer to the stage core's code query (8-byte frame):
// code 1 records the route's state as 1 and answers 1; any other code
// answers 0 and records nothing.
inline void answer_code_one(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  if (cpu.regs.gpr[3] != 1) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  call_from<kBody, stage_unit_calls::Ground_801C5740>(cpu, {1});
  cpu.regs.gpr[3] = 1;
}

// A timer's value between two bounds in either order: the lower plus
// TUL_Randi of their distance, the bound itself with no draw when they are
// equal (Caller's K-th TUL_Randi site).
template <u32 Caller, u32 K = rt::kSoleSite>
inline u32 random_between(rt::Cpu& cpu, u32 a, u32 b) {
  if (a == b) return b;
  const bool above = i32(b) > i32(a);
  return (above ? a : b) + call_args<Caller, stage_unit_calls::TUL_Randi, K>(cpu, above ? b - a : a - b);
}

// The same range as code that spells both orders out makes it: each order
// draws from a TUL_Randi site of its own (KAbove when the second bound is
// the greater, KBelow when it is the smaller).
template <u32 Caller, u32 KAbove, u32 KBelow>
inline u32 random_between_two_sites(rt::Cpu& cpu, u32 a, u32 b) {
  if (i32(b) > i32(a)) return a + call_args<Caller, stage_unit_calls::TUL_Randi, KAbove>(cpu, b - a);
  if (i32(b) < i32(a)) return b + call_args<Caller, stage_unit_calls::TUL_Randi, KBelow>(cpu, a - b);
  return b;
}

// base + TUL_Randi(range), no draw for a range of 0 (Caller's K-th site).
template <u32 Caller, u32 K = rt::kSoleSite>
inline u32 plus_random_range(rt::Cpu& cpu, u32 base, u32 range) {
  if (range == 0) return base;
  return base + call_args<Caller, stage_unit_calls::TUL_Randi, K>(cpu, range);
}

}  // namespace korv::game
