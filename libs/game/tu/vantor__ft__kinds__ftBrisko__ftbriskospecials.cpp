// Brisko's side special on the ground and in the air: one state each, in
// which every release signal of the action script throws a fire item
// forward from the hand along the situation's angle and speed.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/body_entries.h"
#include "game/shared/fpr_value.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/kind_special_move_steps.h"
#include "game/shared/state_callbacks.h"
#include "ppc/fp_fused.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftBrisko_ftbriskospecials {
namespace {

namespace at {
// This address has two uses: it keys the first kPorts row, and enter stores it in the fighter as a
// callback.
constexpr u32 ftBk_SpecialS_ItemZuFireSpawn = 0x80116B70;
constexpr u32 ftBk_SpecialS_Enter = 0x80116C94;
constexpr u32 ftBk_SpecialAirS_Enter = 0x80116D04;
constexpr u32 ftBk_SpecialS_Anim = 0x80116D74;
constexpr u32 ftBk_SpecialAirS_Anim = 0x80116DB0;
constexpr u32 ftBk_SpecialS_Phys = 0x80116DEC;
constexpr u32 ftBk_SpecialAirS_Phys = 0x80116E0C;
constexpr u32 ftBk_SpecialS_Coll = 0x80116E2C;
constexpr u32 ftBk_SpecialAirS_Coll = 0x80116E68;

constexpr u32 lb_8000B1CC = 0x8000B1CC;
constexpr u32 ftAnim_8006EBA4 = 0x8006EBA4;
constexpr u32 ft_80081D0C = 0x80081D0C;
constexpr u32 ft_800827A0 = 0x800827A0;
constexpr u32 ft_80084F3C = 0x80084F3C;
constexpr u32 ft_8008A2BC = 0x8008A2BC;
constexpr u32 ftCo_Fall_Enter = 0x800CC730;
constexpr u32 it_802AA054 = 0x802AA054;
constexpr u32 cosf = 0x80326240;
constexpr u32 sinf = 0x803263D4;
}  // namespace at

namespace f = fighter;
namespace sc = state_callbacks;
namespace sm = special_move;

// Special attribute fields (f32).
constexpr u32 attr_air_angle = 0x20;
// Angle and speed form one pair per situation, 0x20 and 0x24 in the air, 0x28 and 0x2C on the
// ground. The angles go straight to cosf and sinf, so they are in radians.
constexpr u32 attr_air_speed = 0x24;
constexpr u32 attr_ground_angle = 0x28;
constexpr u32 attr_ground_speed = 0x2C;
constexpr u32 attr_offset_x = 0x30;
constexpr u32 attr_offset_y = 0x34;
constexpr u32 attr_landing_lag = 0x38;

constexpr u32 kSpecialS = 356, kSpecialAirS = 357;
constexpr u32 kHandJoint = 16 * 42;  // part 42's entry of the parts table
constexpr u32 kRelease = 0x80000000;  // of the script's flag word: throw now
// The two vectors handed to the item, in the callback's frame.
constexpr u32 kPosition = 0x38, kVelocity = 0x2C;

u32 attrs_of(Cpu& cpu, u32 fp) { return rt::read32(cpu, fp + f::special_attrs); }

// f1 = Fn (f1) of the C library, the single result in both halves.
template <u32 Fn>
f64 math_call(Cpu& cpu, f64 x) {
  set_fpr(cpu.regs, 1, x);
  // The caller is fixed as the spawn function, so this helper is meant for use from there only.
  // The call overwrites f1.
  call_from<at::ftBk_SpecialS_ItemZuFireSpawn, Fn>(cpu);
  return cpu.regs.fpr[1].ps0;
}

// Runs as a fighter callback and does nothing until the script raises its signal. It then builds a
// position and a velocity in its own frame and passes both to the item call by address.
void ftBk_SpecialS_ItemZuFireSpawn(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftBk_SpecialS_ItemZuFireSpawn;
  // The 80 bytes must cover both vectors: velocity fills 0x2C to 0x37 and position 0x38 to 0x43,
  // with no gap between them.
  rt::Frame frame = rt::frame_enter(cpu, 80);
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 signals = rt::read32(cpu, fp + f::x2210);
  if ((signals & kRelease) == 0) return;
  // Taking the signal down makes one signal throw one item. The other bits stay, e.g. 0x80000003
  // becomes 0x00000003.
  rt::write32(cpu, fp + f::x2210, signals & ~kRelease);
  const u32 attrs = attrs_of(cpu, fp);
  // Addresses relative to r1, so they can be taken only after the frame has been entered.
  const u32 pos = cpu.regs.gpr[1] + kPosition;
  const u32 vel = cpu.regs.gpr[1] + kVelocity;
  // Fills pos from the hand joint; the lines below add to what it wrote.
  call_from<self, at::lb_8000B1CC>(cpu, {rt::read32(cpu, rt::read32(cpu, fp + f::parts) + kHandJoint), 0, pos});
  const f64 facing = f32_at(cpu, fp + f::facing_dir);
  // The forward offset is mirrored by facing: with a hand at x 10, an offset of 3 and facing -1
  // the item starts at x 7. The height offset is not mirrored.
  store_f32(cpu, pos, ppc::fmadds(f32_at(cpu, attrs + attr_offset_x), facing, f32_at(cpu, pos)));
  store_f32(cpu, pos + 4, ppc::fadds(f32_at(cpu, pos + 4), f32_at(cpu, attrs + attr_offset_y)));
  // Depth is forced to 0 whatever the joint's own depth, as is the velocity's below.
  store_f32(cpu, pos + 8, 0.0);
  const bool air = sm::airborne(cpu, fp);
  const f64 angle = f32_at(cpu, attrs + (air ? attr_air_angle : attr_ground_angle));
  const f64 speed = f32_at(cpu, attrs + (air ? attr_air_speed : attr_ground_speed));
  store_f32(cpu, vel + 8, 0.0);
  // With speed 2, angle 0 and facing -1 the velocity is -2 across and 0 up.
  const f64 across = ppc::fmuls(speed, math_call<at::cosf>(cpu, angle));
  store_f32(cpu, vel, ppc::fmuls(facing, across));
  store_f32(cpu, vel + 4, ppc::fmuls(speed, math_call<at::sinf>(cpu, angle)));
  // Set after the sine and cosine calls, since those use f1 themselves.
  set_fpr(cpu.regs, 1, facing);
  // The angle changes sign with facing, e.g. 0.5 becomes -0.5 when facing is -1.
  set_fpr(cpu.regs, 2, ppc::fmuls(angle, facing));
  call_from<self, at::it_802AA054>(cpu, {gobj, pos, vel});
}

// One body for both entries; only the state number and the calling address differ.
template <u32 Self, u32 State>
void enter(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // Cleared before the state change, so a signal left over from an earlier move cannot throw an
  // item at once.
  rt::write32(cpu, fp + f::x2210, 0);
  rt::write32(cpu, fp + f::script_var0, 0);
  sc::change_motion_state<Self>(cpu, gobj, State, 0);
  call_from<Self, at::ftAnim_8006EBA4>(cpu, {gobj});
  // Stored as a guest address, not a host pointer; the first kPorts row links it to the host
  // function.
  rt::write32(cpu, fp + f::cb_coll_pos, at::ftBk_SpecialS_ItemZuFireSpawn);
}

void ftBk_SpecialAirS_Coll(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftBk_SpecialAirS_Coll;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  // Zero means no landing yet, and the move goes on.
  if (call_from<self, at::ft_80081D0C>(cpu, {gobj}) == 0) return;
  const u32 fp = gobj_user_data(cpu, gobj);
  sm::special_landing<self>(cpu, gobj, f32_at(cpu, attrs_of(cpu, fp) + attr_landing_lag));
}

namespace be = body_entry;
namespace rk = rt::return_kind;

// Neither state turns into the other. Losing the ground in 356 leads to the fall, and landing in
// 357 ends the move with its landing lag. When the animation runs out, the ground state goes to
// ft_8008A2BC and the air state to the fall.
constexpr Port kPorts[] = {
    {at::ftBk_SpecialS_ItemZuFireSpawn, be::r3<ftBk_SpecialS_ItemZuFireSpawn>, rk::none},
    {at::ftBk_SpecialS_Enter, enter<at::ftBk_SpecialS_Enter, kSpecialS>, rk::none},
    {at::ftBk_SpecialAirS_Enter, enter<at::ftBk_SpecialAirS_Enter, kSpecialAirS>, rk::none},
    {at::ftBk_SpecialS_Anim, sc::on_animation_end<kBody, at::ft_8008A2BC>, rk::none},
    {at::ftBk_SpecialAirS_Anim, sc::on_animation_end<kBody, at::ftCo_Fall_Enter>, rk::none},
    {at::ftBk_SpecialS_Phys, sc::forward<kBody, at::ft_80084F3C>, rk::none},
    {at::ftBk_SpecialAirS_Phys, sc::air_physics, rk::none},
    {at::ftBk_SpecialS_Coll, sm::when_false<kBody, at::ft_800827A0, at::ftCo_Fall_Enter>, rk::none},
    {at::ftBk_SpecialAirS_Coll, be::r3<ftBk_SpecialAirS_Coll>, rk::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftBrisko_ftbriskospecials
