// The cape swung in the fighter's side special: held in the hand for the
// move, it starts the effects its animation script asks for and ends itself
// once the fighter has left the move.
#include "game/port.h"
#include "game/records/item.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/item_callback_forms.h"
#include "game/shared/item_shared_callbacks.h"
#include "game/shared/item_spawn_desc_fill.h"
#include "game/shared/projectile_spawn.h"
#include "rt/bytes.h"

namespace korv::game::tu::u_vantor_it_kinds_itbelluncape {
namespace {

namespace at {
constexpr u32 efAsync_Spawn = 0x800676F0;
constexpr u32 ftLib_GetGroundAir = 0x800865CC;
constexpr u32 ftBl_SpecialS_Reset = 0x800E132C;
constexpr u32 ftBl_SpecialS_CheckItemCapeRemove = 0x800E1428;
constexpr u32 db_80225DD8 = 0x80225DD8;
constexpr u32 Item_80268B18 = 0x80268B18;
constexpr u32 Item_80268E5C = 0x80268E5C;
constexpr u32 Item_802694CC = 0x802694CC;
constexpr u32 Item_8026A8EC = 0x8026A8EC;
constexpr u32 Item_8026AB54 = 0x8026AB54;
constexpr u32 it_8026B724 = 0x8026B724;
constexpr u32 it_8026B73C = 0x8026B73C;
constexpr u32 it_80274574 = 0x80274574;
constexpr u32 it_802B2560 = 0x802B2560;
constexpr u32 itBellunCape_Logic41_Destroyed = 0x802B2644;
constexpr u32 it_802B2674 = 0x802B2674;
constexpr u32 it_802B26C0 = 0x802B26C0;
constexpr u32 it_802B26E0 = 0x802B26E0;
constexpr u32 it_2725_Logic41_PickedUp = 0x802B2700;
constexpr u32 itBelluncape_UnkMotion1_Anim = 0x802B2788;
constexpr u32 it_802B2870 = 0x802B2870;
}  // namespace at

// The effect requests the cape's animation script sets.
namespace var {
// Nonzero means the effect is wanted. Pickup zeroes both words, and starting an effect zeroes its
// own.
constexpr u32 first_effect = 0xDAC;   // u32, for effect 1149 at bone 16
constexpr u32 second_effect = 0xDB0;  // u32, for effect 1150 at bone 6
}  // namespace var

constexpr u32 kFirstEffect = 1149, kSecondEffect = 1150;
// The table holds 4-byte joint pointers, so the offset is the bone number times 4: 16 * 4 = 0x40
// and 6 * 4 = 0x18.
constexpr u32 kBone16 = 0x40, kBone6 = 0x18;  // offsets in the bone table
constexpr u32 kSwung = 1, kOptions = 2;

// Spawns the cape into the fighter's hand: owner in r3, start in r4, part in r5, kind in r6,
// facing in f1. They go into locals first, because the calls below reuse those registers. r3
// returns the item, or 0 when none was made.
void it_802B2560(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 120);
  const u32 owner = cpu.regs.gpr[3], start = cpu.regs.gpr[4], part = cpu.regs.gpr[5], kind = cpu.regs.gpr[6];
  const f64 facing = cpu.regs.fpr[1].ps0;
  // The descriptor lives in this function's own stack frame, so its address is formed from r1
  // after frame_enter has set the frame up.
  const u32 desc = cpu.regs.gpr[1] + 0x1C;
  projectile_spawn::fill_kind_and_start(cpu, desc, kind, start, projectile_spawn::StartZ::kept);
  // Repeats the 12 bytes of the position in a second vector; it has to follow the fill, which
  // supplies the position being copied.
  rt::guest_memmove(cpu, desc + item_spawn_desc::x14, desc + item_spawn_desc::pos, 12);
  fill_spawn_desc_tail(cpu, desc, facing, 0.0, owner);
  const u32 gobj = call_from<kBody, at::Item_80268B18>(cpu, {desc});
  if (gobj != 0) {
    call_from<kBody, at::Item_8026AB54>(cpu, {gobj, owner, part});
    call_from<kBody, at::db_80225DD8>(cpu, {gobj, owner});
  }
  cpu.regs.gpr[3] = gobj;
}

// Shared by the destroy callback and it_802B2674. An item with no owner has no fighter to reset,
// so a zero owner makes this a no-op.
void reset_owner_move(rt::Cpu& cpu, u32 ip) {
  const u32 owner = rt::read32(cpu, ip + item::owner);
  if (owner != 0) call_from<kBody, at::ftBl_SpecialS_Reset>(cpu, {owner});
}

void itBellunCape_Logic41_Destroyed(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  reset_owner_move(cpu, gobj_user_data(cpu, cpu.regs.gpr[3]));
}

void it_802B2674(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  if (ip == 0) return;
  // The owner is read from the item's data, so the reset comes before the gobj is handed to
  // Item_8026A8EC.
  reset_owner_move(cpu, ip);
  call_from<kBody, at::Item_8026A8EC>(cpu, {gobj});
}

void it_2725_Logic41_PickedUp(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  // Requests left from before the pickup must not start an effect in the new state, so both are
  // cleared ahead of the state change, and also when the item has no owner.
  rt::write32(cpu, ip + var::second_effect, 0);
  rt::write32(cpu, ip + var::first_effect, 0);
  if (rt::read32(cpu, ip + item::owner) == 0) return;
  const u32 state = call_from<kBody, at::ftLib_GetGroundAir>(cpu, {gobj}) == 1 ? kSwung : 0;
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, state, kOptions});
  call_from<kBody, at::Item_802694CC>(cpu, {gobj});
  call_from<kBody, at::it_80274574>(cpu, {gobj});
}

// A requested effect, started once at its bone.
template <u32 Site>
void start_requested_effect(rt::Cpu& cpu, u32 gobj, u32 ip, u32 request, u32 effect, u32 bone) {
  if (rt::read32(cpu, ip + request) == 0) return;
  // The request is consumed before the spawn: one request gives one effect, and later frames find
  // 0 until the script sets it again.
  rt::write32(cpu, ip + request, 0);
  const u32 joint = rt::read32(cpu, rt::read32(cpu, ip + item::joint_table) + bone);
  // In the PowerPC convention a condition bit tells a variadic callee whether float registers
  // carry arguments; none do here.
  clear_float_args_flag(cpu);
  call_from<kBody, at::efAsync_Spawn, Site>(cpu, {gobj, ip + item::effect_queue, 0, effect, joint});
}

// The effects, then the end once the owner is gone or out of the move.
void itBelluncape_UnkMotion1_Anim(Cpu& cpu) {
  // r3 is the verdict: 1 ends the item, 0 keeps it for another frame.
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  // Both requests are served ahead of the end tests, so one made on the cape's last frame still
  // gets its effect.
  start_requested_effect<0>(cpu, gobj, ip, var::first_effect, kFirstEffect, kBone16);
  start_requested_effect<1>(cpu, gobj, ip, var::second_effect, kSecondEffect, kBone6);
  const u32 owner = rt::read32(cpu, ip + item::owner);
  if (owner == 0) {
    cpu.regs.gpr[3] = 1;
    return;
  }
  if (call_from<kBody, at::ftBl_SpecialS_CheckItemCapeRemove>(cpu, {owner}) == 0) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  call_from<kBody, at::ftBl_SpecialS_Reset>(cpu, {rt::read32(cpu, ip + item::owner)});
  cpu.regs.gpr[3] = 1;
}

namespace rk = rt::return_kind;

constexpr Port kPorts[] = {
    {at::it_802B2560, it_802B2560, rk::r3},
    {at::itBellunCape_Logic41_Destroyed, itBellunCape_Logic41_Destroyed, rk::none},
    {at::it_802B2674, it_802B2674, rk::none},
    {at::it_802B26C0, item_kind::pass_on<at::it_8026B724>, rk::none},
    {at::it_802B26E0, item_kind::pass_on<at::it_8026B73C>, rk::none},
    {at::it_2725_Logic41_PickedUp, it_2725_Logic41_PickedUp, rk::none},
    {at::itBelluncape_UnkMotion1_Anim, itBelluncape_UnkMotion1_Anim, rk::r3},
    {at::it_802B2870, item_shared::evt_unk, rk::none},
};
// The order is checked while compiling, so a row put out of address order stops the build.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itbelluncape
