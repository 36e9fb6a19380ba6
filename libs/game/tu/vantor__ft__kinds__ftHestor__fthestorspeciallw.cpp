// Hestor's down special: a bomb pulled out into the hand when the action
// script says so, or, with a bomb already in hand, that bomb thrown; the
// ground and air states switch into each other at the frame reached.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/records/fighter_kind_data.h"
#include "game/records/ft_hestor.h"
#include "game/shared/fighter_part_joint.h"
#include "game/shared/fpr_value.h"
#include "game/shared/ft_state_callees.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/keep_frame_switch.h"
#include "game/shared/state_callbacks.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftHestor_fthestorspeciallw {
namespace {

namespace at {
constexpr u32 ftHt_SpecialLw_Enter = 0x800EB65C;
constexpr u32 ftHt_SpecialAirLw_Enter = 0x800EB6DC;
constexpr u32 updateBomb = 0x800EB75C;
constexpr u32 spawnBomb = 0x800EB7C8;
constexpr u32 ftHt_SpecialLw_Anim = 0x800EB8A4;
constexpr u32 ftHt_SpecialAirLw_Anim = 0x800EB8E0;
constexpr u32 ftHt_SpecialLw_Phys = 0x800EB91C;
constexpr u32 ftHt_SpecialAirLw_Phys = 0x800EB93C;
constexpr u32 ftHt_SpecialLw_Coll = 0x800EB95C;
constexpr u32 ftHt_SpecialAirLw_Coll = 0x800EB9D4;

constexpr u32 lb_8000B1CC = 0x8000B1CC;
constexpr u32 ftParts_80074A4C = 0x80074A4C;
constexpr u32 ft_80081D0C = 0x80081D0C;
constexpr u32 ft_80082708 = 0x80082708;
constexpr u32 ftpickupitem_80094818 = 0x80094818;
constexpr u32 ftCo_800957F4 = 0x800957F4;
constexpr u32 itGetKind = 0x8026B300;
constexpr u32 it_8029DD58 = 0x8029DD58;
}  // namespace at

namespace f = fighter;
namespace c = ft_callees;
namespace sc = state_callbacks;

constexpr u32 kGround = 358, kAir = 359;
constexpr u32 kGroundThrow = 108, kAirThrow = 112;
constexpr u32 kBombKindA = 58, kBombKindB = 59;
constexpr u32 kHand = 31;
constexpr u32 kBombGroup = 2;
constexpr FlagBit kSpawnRequest = f::script_shot;  // set by the action script on the bomb's frame
// The kind data's part-index record: the byte of the part that holds items.
constexpr u32 kItemHoldPart = 16;
constexpr u32 kSpawnPoint = 20;  // Vec3 in spawnBomb's frame

// r3 = 1 when the fighter already holds an item: a bomb is thrown in the
// item-throw state given in r4, another item keeps the fighter as it is.
void updateBomb(Cpu& cpu) {
  constexpr u32 self = at::updateBomb;
  rt::Frame frame = rt::frame_enter(cpu, 0x20);
  const u32 gobj = cpu.regs.gpr[3], throw_state = cpu.regs.gpr[4];
  const u32 item = word(cpu, gobj_user_data(cpu, gobj) + f::held_item);
  if (item == 0) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  const u32 kind = call_from<self, at::itGetKind>(cpu, {item});
  if (kind == kBombKindA || kind == kBombKindB) call_from<self, at::ftCo_800957F4>(cpu, {gobj, throw_state});
  cpu.regs.gpr[3] = 1;
}

template <u32 Self, u32 ThrowState, u32 State>
void enter_down_special(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 0x18);
  const u32 gobj = cpu.regs.gpr[3];
  if (call_from<Self, at::updateBomb>(cpu, {gobj, ThrowState}) == 1) return;
  const u32 fp = gobj_user_data(cpu, gobj);
  set_word(cpu, fp + f::x2210, 0);
  sc::change_motion_state<Self>(cpu, gobj, State, 0);
  call_from<Self, c::ftAnim_8006EBA4>(cpu, {gobj});
  set_word(cpu, fp + f::cb_coll_pos, at::spawnBomb);
}

// One bomb per request: the request is cleared before the spawn. The hand
// takes whatever the spawn gives, 0 included.
void spawnBomb(Cpu& cpu) {
  constexpr u32 self = at::spawnBomb;
  rt::Frame frame = rt::frame_enter(cpu, 0x30);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 block = word(cpu, fp + f::special_attrs);
  if (!flag(cpu, fp, kSpawnRequest)) return;
  set_flag(cpu, fp, kSpawnRequest, false);
  const u32 point = cpu.regs.gpr[1] + kSpawnPoint;
  call_from<self, at::lb_8000B1CC>(cpu, {ft_part_joint<self>(cpu, fp, kHand), 0, point});
  const u32 parts = word(cpu, word(cpu, fp + f::kind_data) + fighter_kind_data::part_index_record);
  set_fpr(cpu.regs, 1, f32_at(cpu, fp + f::facing_dir));
  const u32 bomb = call_from<self, at::it_8029DD58>(
      cpu, {gobj, point, rt::read8(cpu, parts + kItemHoldPart), word(cpu, block + ft_hestor::sa::bomb_kind)});
  set_word(cpu, fp + f::held_item, bomb);
  call_from<self, at::ftParts_80074A4C>(cpu, {gobj, kBombGroup, 1});
  if (bomb != 0) call_from<self, at::ftpickupitem_80094818>(cpu, {gobj, 1});
}

// The eight bytes at r1+8 cleared byte by byte, the first once more, as the
// guest code leaves them.
template <u32 Self, u32 Then>
void down_special_anim(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 0x20);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 scratch = cpu.regs.gpr[1] + 8;
  for (u32 i = 0; i < 8; ++i) rt::write8(cpu, scratch + i, 0);
  rt::write8(cpu, scratch, 0);
  if (sc::animation_ended<Self>(cpu, gobj)) call_from<Self, Then>(cpu, {gobj});
}

// The other state at the frame reached, the spawn callback installed again.
template <u32 Self, bool ToAir>
void down_special_switch(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 0x18);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  if constexpr (ToAir) {
    if (call_from<Self, at::ft_80082708>(cpu, {gobj}) != 0) return;
    ft_enter_air_keep_frame_c4c5080(cpu, gobj, fp, kAir);
  } else {
    if (call_from<Self, at::ft_80081D0C>(cpu, {gobj}) == 0) return;
    ft_enter_ground_keep_frame_c4c5080(cpu, gobj, fp, kGround);
  }
  set_word(cpu, fp + f::cb_coll_pos, at::spawnBomb);
}

constexpr Port kPorts[] = {
    {at::ftHt_SpecialLw_Enter, enter_down_special<at::ftHt_SpecialLw_Enter, kGroundThrow, kGround>,
     rt::return_kind::none},
    {at::ftHt_SpecialAirLw_Enter, enter_down_special<at::ftHt_SpecialAirLw_Enter, kAirThrow, kAir>,
     rt::return_kind::none},
    {at::updateBomb, updateBomb, rt::return_kind::r3},
    {at::spawnBomb, spawnBomb, rt::return_kind::none},
    {at::ftHt_SpecialLw_Anim, down_special_anim<at::ftHt_SpecialLw_Anim, c::ft_8008A2BC>, rt::return_kind::none},
    {at::ftHt_SpecialAirLw_Anim, down_special_anim<at::ftHt_SpecialAirLw_Anim, c::ftCo_Fall_Enter>,
     rt::return_kind::none},
    {at::ftHt_SpecialLw_Phys, sc::forward<at::ftHt_SpecialLw_Phys, c::ft_80084F3C>, rt::return_kind::none},
    {at::ftHt_SpecialAirLw_Phys, sc::air_physics, rt::return_kind::none},
    {at::ftHt_SpecialLw_Coll, down_special_switch<at::ftHt_SpecialLw_Coll, true>, rt::return_kind::none},
    {at::ftHt_SpecialAirLw_Coll, down_special_switch<at::ftHt_SpecialAirLw_Coll, false>, rt::return_kind::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftHestor_fthestorspeciallw
