#pragma once
// An item whose joint a fighter's special move binds to one of its bones (a
// tongue): attached with a one-state table of its own, airborne, not
// hittable and still; let go at the bone's world position and removed. The
// two kinds that have this code differ only in their state table and in the
// fighter function that names the bone; BoneIndex takes the fighter's GObj
// and answers in r3.
#include "game/flag_bit.h"
#include "game/records/item.h"
#include "game/shared/fighter_held_item_end.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "rt/frame.h"

namespace korv::game::bone_bound_item {

namespace calls {
constexpr u32 lb_8000B1CC = 0x8000B1CC;
constexpr u32 ftLib_GetPartJObj = 0x80086630;
constexpr u32 Item_80268E5C = 0x80268E5C;
constexpr u32 it_8026BD54 = 0x8026BD54;
constexpr u32 it_8026C220 = 0x8026C220;
constexpr u32 it_80273408 = 0x80273408;
constexpr u32 it_80274C88 = 0x80274C88;
constexpr u32 it_80274ECC = 0x80274ECC;
constexpr u32 it_80274F48 = 0x80274F48;
constexpr u32 it_80275070 = 0x80275070;
constexpr u32 it_802756D0 = 0x802756D0;
constexpr u32 it_802762BC = 0x802762BC;
}  // namespace calls

inline constexpr u32 kFrame = 40;

// The item joint bound to the bone: word +8 of the record at +0x10 of the
// kind's data.
inline u32 bound_joint(rt::Cpu& cpu, u32 ip) {
  return rt::read32(cpu, rt::read32(cpu, rt::read32(cpu, ip + item::item_data) + 0x10) + 8);
}

// r3 = item GObj, r4 = fighter GObj.
template <u32 StateTable, u32 BoneIndex>
void attach_to_bone(rt::Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kFrame);
  const u32 gobj = cpu.regs.gpr[3], fighter = cpu.regs.gpr[4], ip = gobj_user_data(cpu, gobj);
  rt::write32(cpu, ip + item::last_detected_fighter, fighter);
  rt::write32(cpu, ip + item::detected_fighter, fighter);
  call_from<kBody, calls::it_8026C220>(cpu, {gobj, fighter});
  set_flag(cpu, ip, item::fighter_detected, false);
  rt::write32(cpu, ip + item::state_table, StateTable);
  const u32 bone = call_from<kBody, BoneIndex>(cpu, {fighter});
  call_from<kBody, calls::it_80274F48>(cpu, {gobj, bound_joint(cpu, ip), fighter, bone});
  call_from<kBody, calls::Item_80268E5C>(cpu, {gobj, 0, 0});
  call_from<kBody, calls::it_802762BC>(cpu, {ip});
  call_from<kBody, calls::it_802756D0>(cpu, {gobj});
  call_from<kBody, calls::it_80274ECC>(cpu, {gobj, 1});
  call_from<kBody, calls::it_80274C88>(cpu, {gobj});
  call_from<kBody, calls::it_8026BD54>(cpu, {gobj});
  call_from<kBody, calls::it_80273408>(cpu, {gobj});
}

// r3 = item GObj, r4 = nonzero to clear the destroy reason too.
template <u32 BoneIndex>
void release_from_bone(rt::Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kFrame);
  const u32 gobj = cpu.regs.gpr[3], clear_reason = cpu.regs.gpr[4], ip = gobj_user_data(cpu, gobj);
  call_from<kBody, calls::it_80275070>(cpu, {gobj, bound_joint(cpu, ip)});
  const u32 bone = call_from<kBody, BoneIndex>(cpu, {rt::read32(cpu, ip + item::detected_fighter)});
  const u32 joint =
      call_from<kBody, calls::ftLib_GetPartJObj>(cpu, {rt::read32(cpu, ip + item::detected_fighter), bone});
  call_from<kBody, calls::lb_8000B1CC>(cpu, {joint, 0, ip + item::pos});
  fighter_held_item::end_held_item(cpu, gobj, ip, clear_reason, 0.0);
}

}  // namespace korv::game::bone_bound_item
