// Quessa's down special: on the ground she pulls an item out of the ground
// at the script's pull frame (as a rule kind 99, now and then a kind drawn
// from the weighted table of her attributes) and holds it; a held item of
// kind 99 is thrown instead, on the ground and in the air.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/records/ft_quessa.h"
#include "game/shared/body_entries.h"
#include "game/shared/fpr_value.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/keep_frame_switch.h"
#include "game/shared/state_callbacks.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftQuessa_ftquessaspeciallw {
namespace {

namespace at {
constexpr u32 pickVeg = 0x8011CE48;
constexpr u32 ftQs_SpecialLw_UnsetVeg = 0x8011CF84;
constexpr u32 ftQs_SpecialLw_8011CFA0 = 0x8011CFA0;
constexpr u32 spawnVeg = 0x8011D018;
constexpr u32 ftQs_SpecialLw_Enter = 0x8011D11C;
constexpr u32 ftQs_SpecialAirLw_Enter = 0x8011D1C4;
constexpr u32 handleAirColl = 0x8011D214;
constexpr u32 handleColl = 0x8011D280;
constexpr u32 ftQs_SpecialLw_Anim = 0x8011D2EC;
constexpr u32 ftQs_SpecialAirLw_Anim = 0x8011D340;
constexpr u32 ftQs_SpecialLw_Phys = 0x8011D394;
constexpr u32 ftQs_SpecialAirLw_Phys = 0x8011D3B4;
constexpr u32 ftQs_SpecialLw_Coll = 0x8011D3D4;
constexpr u32 ftQs_SpecialAirLw_Coll = 0x8011D3FC;

constexpr u32 lb_8000B1CC = 0x8000B1CC;
constexpr u32 efSync_Spawn = 0x8005FDDC;
constexpr u32 ft_80082C74 = 0x80082C74;
constexpr u32 ft_8008403C = 0x8008403C;
constexpr u32 ftpickupitem_80094818 = 0x80094818;
constexpr u32 ftCo_800957F4 = 0x800957F4;
constexpr u32 ftQs_Init_OnDeath2 = 0x8011B704;
constexpr u32 itGetKind = 0x8026B300;
constexpr u32 it_802BD45C = 0x802BD45C;
constexpr u32 it_802BD4AC = 0x802BD4AC;
constexpr u32 TUL_Randi = 0x80380580;
}  // namespace at

namespace f = fighter;
namespace qs = ft_quessa;
namespace sa = ft_quessa::sa;
namespace sc = state_callbacks;

constexpr u32 kPull = 352, kAirPull = 353;
constexpr u32 kThrow = 108, kAirThrow = 112;
constexpr u32 kPulledKind = 99;
constexpr u32 kItemPart = 109;
constexpr u32 kPullEffect = 1234;
constexpr u32 kSwitchFlags = 0x0C4C5080;
// The byte of the kind data's block at +0x8 handed to the item spawn.
constexpr u32 kind_data_block = 0x8;
constexpr u32 spawn_byte = 0x10;

u32 attrs(Cpu& cpu, u32 fp) { return rt::read32(cpu, fp + f::special_attrs); }

// The kind of the first entry whose running weight exceeds a draw below the
// total. The table is never empty in the game's data; were it so, the draw
// would choose nothing, and the regular kind is pulled.
u32 pickVeg(Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 sa_block = attrs(cpu, gobj_user_data(cpu, gobj));
  const i32 entries = i32(rt::read32(cpu, sa_block + sa::veg_entries));
  u32 total = 0;
  for (i32 i = 0; i < entries; ++i) total += rt::read32(cpu, sa_block + sa::veg_table + 8 * u32(i));
  const i32 draw = i32(call_from<at::pickVeg, at::TUL_Randi>(cpu, {total}));
  u32 running = 0;
  for (i32 i = 0; i < entries; ++i) {
    running += rt::read32(cpu, sa_block + sa::veg_table + 8 * u32(i));
    if (i32(running) > draw) return rt::read32(cpu, sa_block + sa::veg_table + 8 * u32(i) + 4);
  }
  return kPulledKind;
}

void ftQs_SpecialLw_UnsetVeg(Cpu& cpu) {
  const u32 fp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  if (rt::read32(cpu, fp + qs::veg_item) != 0) rt::write32(cpu, fp + qs::veg_item, 0);
}

// The pulled item leaves the game while it is still in her hand.
void ftQs_SpecialLw_8011CFA0(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftQs_SpecialLw_8011CFA0;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 item = rt::read32(cpu, fp + qs::veg_item);
  if (item == 0) return;
  if (item != rt::read32(cpu, fp + f::held_item)) return;
  if (call_from<self, at::itGetKind>(cpu, {item}) != kPulledKind) return;
  call_from<self, at::it_802BD45C>(cpu, {rt::read32(cpu, fp + qs::veg_item)});
  call_from<self, at::ftQs_SpecialLw_UnsetVeg>(cpu, {gobj});
}

// The per-frame callback: one item pulled for each setting of the script's
// pull flag.
void spawnVeg(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::spawnVeg;
  rt::Frame frame = rt::frame_enter(cpu, 80);
  const u32 spot = cpu.regs.gpr[1] + 0x34;
  u32 fp = gobj_user_data(cpu, gobj);
  if (!flag(cpu, fp, f::script_shot)) return;
  set_flag(cpu, fp, f::script_shot, false);
  const u32 joint = rt::read32(cpu, rt::read32(cpu, fp + f::parts) + 16 * kItemPart);
  call_from<self, at::lb_8000B1CC>(cpu, {joint, 0, spot});
  fp = gobj_user_data(cpu, gobj);
  u32 kind = kPulledKind;
  if (call_from<self, at::TUL_Randi>(cpu, {rt::read32(cpu, attrs(cpu, fp) + sa::veg_rare_range)}) == 0)
    kind = call_from<self, at::pickVeg>(cpu, {gobj});
  const u32 block = rt::read32(cpu, rt::read32(cpu, fp + f::kind_data) + kind_data_block);
  const u32 byte = rt::read8(cpu, block + spawn_byte);
  set_fpr(cpu.regs, 1, f32_at(cpu, fp + f::facing_dir));
  const u32 item = call_from<self, at::it_802BD4AC>(cpu, {gobj, spot, byte, kind});
  rt::write32(cpu, fp + f::held_item, item);
  rt::write32(cpu, fp + qs::veg_item, item);
  if (item == 0) return;
  call_from<self, at::ftpickupitem_80094818>(cpu, {gobj, 0});
  clear_float_args_flag(cpu);
  call_from<self, at::efSync_Spawn>(cpu, {kPullEffect, gobj, fp + f::cur_pos});
  rt::write32(cpu, fp + f::x21E4, at::ftQs_Init_OnDeath2);
  rt::write32(cpu, fp + f::x21DC, at::ftQs_Init_OnDeath2);
}

// A held item of the pulled kind: true after its throw (Throw) was entered.
template <u32 Self>
bool throw_pulled_item(Cpu& cpu, u32 gobj, u32 fp, u32 throw_state) {
  const u32 held = rt::read32(cpu, fp + f::held_item);
  if (call_from<Self, at::itGetKind>(cpu, {held}) != kPulledKind) return false;
  call_from<Self, at::ftCo_800957F4>(cpu, {gobj, throw_state});
  return true;
}

// Any other held item leaves the input without effect.
void ftQs_SpecialLw_Enter(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftQs_SpecialLw_Enter;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 fp = gobj_user_data(cpu, gobj);
  if (rt::read32(cpu, fp + f::held_item) != 0) {
    throw_pulled_item<self>(cpu, gobj, fp, kThrow);
    return;
  }
  rt::write32(cpu, fp + f::x2210, 0);
  sc::change_motion_state<self>(cpu, gobj, kPull, 0);
  call_from<self, sc::at::ftAnim_8006EBA4>(cpu, {gobj});
  rt::write32(cpu, fp + f::cb_coll_pos, at::spawnVeg);
}

void ftQs_SpecialAirLw_Enter(Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 fp = gobj_user_data(cpu, gobj);
  if (rt::read32(cpu, fp + f::held_item) != 0) throw_pulled_item<at::ftQs_SpecialAirLw_Enter>(cpu, gobj, fp, kAirThrow);
}

// The switches keep the frame and arm the pull again (the state change
// clears it).
template <bool ToAir>
void switch_pull(Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 fp = gobj_user_data(cpu, gobj);
  if constexpr (ToAir)
    ft_enter_air_keep_frame(cpu, gobj, fp, kAirPull, kSwitchFlags);
  else
    ft_enter_ground_keep_frame(cpu, gobj, fp, kPull, kSwitchFlags);
  rt::write32(cpu, fp + f::cb_coll_pos, at::spawnVeg);
}

// At the end the move forgets its item; the hand keeps it.
template <u32 Self, u32 Frame, u32 Next>
void end_and_forget(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, Frame);
  const u32 gobj = cpu.regs.gpr[3];
  if (!sc::animation_ended<Self>(cpu, gobj)) return;
  sc::call_each<Self, Next, at::ftQs_SpecialLw_UnsetVeg>(cpu, gobj);
}

namespace be = body_entry;
namespace rk = rt::return_kind;

constexpr Port kPorts[] = {
    {at::pickVeg, be::r3_to_r3<pickVeg>, rk::r3},
    {at::ftQs_SpecialLw_UnsetVeg, ftQs_SpecialLw_UnsetVeg, rk::none},
    {at::ftQs_SpecialLw_8011CFA0, be::r3<ftQs_SpecialLw_8011CFA0>, rk::none},
    {at::spawnVeg, be::r3<spawnVeg>, rk::none},
    {at::ftQs_SpecialLw_Enter, be::r3<ftQs_SpecialLw_Enter>, rk::none},
    {at::ftQs_SpecialAirLw_Enter, be::r3<ftQs_SpecialAirLw_Enter>, rk::none},
    {at::handleAirColl, be::r3<switch_pull<true>>, rk::none},
    {at::handleColl, be::r3<switch_pull<false>>, rk::none},
    {at::ftQs_SpecialLw_Anim, end_and_forget<at::ftQs_SpecialLw_Anim, 32, sc::at::ft_8008A2BC>, rk::none},
    {at::ftQs_SpecialAirLw_Anim, end_and_forget<at::ftQs_SpecialAirLw_Anim, 24, sc::at::ftCo_Fall_Enter>, rk::none},
    {at::ftQs_SpecialLw_Phys, sc::forward<at::ftQs_SpecialLw_Phys, sc::at::ft_80084F3C>, rk::none},
    {at::ftQs_SpecialAirLw_Phys, sc::air_physics, rk::none},
    {at::ftQs_SpecialLw_Coll, sc::forward_with<at::ftQs_SpecialLw_Coll, at::ft_8008403C, at::handleAirColl>, rk::none},
    {at::ftQs_SpecialAirLw_Coll, sc::forward_with<at::ftQs_SpecialAirLw_Coll, at::ft_80082C74, at::handleColl>,
     rk::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftQuessa_ftquessaspeciallw
