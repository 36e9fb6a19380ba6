// Kerrath's down special: the rolled form on the ground and in the air, the
// hop, the bomb dropped from the top joint when the action script pulls the
// trigger, the rolled hurtbox put on and taken off, and the switches
// between the two states.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/rolled_form_steps.h"
#include "game/shared/state_callbacks.h"
#include "ppc/fp_fused.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftKerrath_ftkerrathspeciallw1 {
namespace {

namespace at {
constexpr u32 ftKh_SpecialLw_8012ADF0 = 0x8012ADF0;
constexpr u32 ftKh_SpecialLw_8012AEBC = 0x8012AEBC;
constexpr u32 ftKh_SpecialLw_8012AF38 = 0x8012AF38;
constexpr u32 ftKh_SpecialLw_Enter = 0x8012AF5C;
constexpr u32 ftKh_SpecialAirLw_Enter = 0x8012B09C;
constexpr u32 ftKh_SpecialLwBomb_Anim = 0x8012B150;
constexpr u32 ftKh_SpecialAirLwBomb_Anim = 0x8012B264;
constexpr u32 ftKh_SpecialLwBomb_IASA = 0x8012B358;
constexpr u32 ftKh_SpecialAirLwBomb_IASA = 0x8012B3A4;
constexpr u32 ftKh_SpecialLwBomb_Phys = 0x8012B3A8;
constexpr u32 ftKh_SpecialAirLwBomb_Phys = 0x8012B41C;
constexpr u32 ftKh_SpecialLwBomb_Coll = 0x8012B488;
constexpr u32 ftKh_SpecialAirLwBomb_Coll = 0x8012B4FC;
constexpr u32 ftKh_SpecialLw_8012B570 = 0x8012B570;
constexpr u32 ftKh_SpecialLw_8012B5F0 = 0x8012B5F0;
constexpr u32 ftKh_SpecialLw_8012B668 = 0x8012B668;

constexpr u32 lb_8000B1CC = 0x8000B1CC;
constexpr u32 ftColl_8007B0C0 = 0x8007B0C0;
constexpr u32 ftColl_HurtboxInit = 0x8007B5AC;
constexpr u32 ftCommon_CalcSelfAccel_DriftSimple_NoFriction = 0x8007D3A8;
constexpr u32 ftCommon_FallBasic = 0x8007D4B8;
constexpr u32 ftCommon_8007D5D4 = 0x8007D5D4;
constexpr u32 ftCommon_8007D7FC = 0x8007D7FC;
constexpr u32 ft_8008A2BC = 0x8008A2BC;
constexpr u32 ftCo_Fall_Enter = 0x800CC730;
constexpr u32 ftCo_800D638C = 0x800D638C;
constexpr u32 it_802B4AC8 = 0x802B4AC8;
}  // namespace at

namespace f = fighter;
namespace rf = rolled_form;
namespace sc = state_callbacks;

// The down special's attribute fields.
constexpr u32 attr_hop = 0x54;           // f32, vertical speed of the hop
constexpr u32 attr_air_rise = 0x58;      // f32, vertical speed of the air entry
constexpr u32 attr_roll_ground2 = 0x5C;  // f32, with +0x118
constexpr u32 attr_drift2 = 0x60;        // f32, with +0x17C
constexpr u32 attr_roll_ground1 = 0x64;  // f32, with +0x110
constexpr u32 attr_drift1 = 0x68;        // f32, with +0x174
constexpr u32 attr_ground_carry = 0x6C;  // f32, on the ground velocity at entry
constexpr u32 attr_air_carry = 0x70;     // f32, on the horizontal velocity at entry
constexpr u32 attr_drop_ahead = 0x74;    // f32, times the facing
constexpr u32 attr_drop_up = 0x78;       // f32
constexpr u32 attr_drop_depth = 0x7C;    // f32
constexpr u32 attr_crouch_stick = 0x80;  // f32
constexpr u32 attr_rolled_box = 0x84;    // 6 x f32
constexpr u32 script_var2 = 0x2208;
constexpr u32 rolled_on = 0x2340;  // u32, the rolled hurtbox is on in this state

constexpr u32 kBomb = 355, kAirBomb = 356, kCrouchWait = 40;
constexpr u32 kSwitchFlags = 0x0C4C509C;
constexpr u32 kHopSpent = 2;
constexpr u32 kRolledBone = 2, kHurtStateOff = 2, kHurtStateOn = 0;
constexpr u32 kThree = 0x40400000;
constexpr u8 kDropTrigger = 0x80;  // of the script's flag byte +0x2210

u32 attrs_of(Cpu& cpu, u32 fp) { return rt::read32(cpu, fp + f::special_attrs); }

// The rolled hurtbox: every capsule off, then capsule 0 a sphere of radius
// 3.0 around bone 2, from the descriptor at d in the caller's frame.
template <u32 Self, u32 K>
void put_on_rolled_hurtbox(Cpu& cpu, u32 gobj, u32 fp, u32 d) {
  call_from<Self, at::ftColl_8007B0C0, K>(cpu, {gobj, kHurtStateOff});
  rt::write32(cpu, d, kRolledBone);
  rt::write32(cpu, d + 4, 1);
  rt::write32(cpu, d + 8, 0);
  for (const u32 at_end : {0x14u, 0x10u, 0x0Cu, 0x20u, 0x1Cu, 0x18u}) rt::write32(cpu, d + at_end, 0);
  rt::write32(cpu, d + 0x24, kThree);
  call_from<Self, at::ftColl_HurtboxInit>(cpu, {fp, fp + f::hurtboxes, d});
}

// The hurtbox follows command variable 0, once each way per stay.
template <u32 Self>
void rolled_hurtbox_steps(Cpu& cpu, u32 gobj, u32 fp) {
  if (rt::read32(cpu, fp + f::script_var0) != 0 && rt::read32(cpu, fp + rolled_on) == 0) {
    put_on_rolled_hurtbox<Self, 0>(cpu, gobj, fp, cpu.regs.gpr[1] + 32);
    rt::write32(cpu, fp + rolled_on, 1);
  }
  if (rt::read32(cpu, fp + f::script_var0) == 0 && rt::read32(cpu, fp + rolled_on) != 0) {
    call_from<Self, at::ftColl_8007B0C0, 1>(cpu, {gobj, kHurtStateOn});
    rt::write32(cpu, fp + rolled_on, 0);
  }
}

void install_bomb_drop(Cpu& cpu, u32 fp) { rt::write32(cpu, fp + f::cb_coll_pos, at::ftKh_SpecialLw_8012ADF0); }

// The end of both entries: the script's words and trigger cleared, the hop
// opened when the state starts at frame 3, the bomb drop installed.
void start_steps(Cpu& cpu, u32 fp) {
  rt::write32(cpu, fp + script_var2, 0);
  rt::write32(cpu, fp + f::script_var1, 0);
  rt::write32(cpu, fp + f::script_var0, 0);
  rt::write8(cpu, fp + f::x2210, u8(rt::read8(cpu, fp + f::x2210) & ~kDropTrigger));
  rt::write32(cpu, fp + rolled_on, 0);
  if (fcmp_equal(cpu.regs, f32_at(cpu, fp + f::anim_frame), ppc::single_to_double(kThree)))
    rt::write32(cpu, fp + f::script_var1, 1);
  install_bomb_drop(cpu, fp);
}

// Into the air state at the frame reached.
template <u32 Self>
void air_switch(Cpu& cpu, u32 gobj, u32 fp) {
  call_from<Self, at::ftCommon_8007D5D4>(cpu, {fp});
  sc::change_motion_state<Self>(cpu, gobj, kAirBomb, kSwitchFlags, f32_at(cpu, fp + f::anim_frame));
}

// The drop the script triggers: one bomb from the top joint, moved by the
// kind's offsets; the callback then removes itself.
void ftKh_SpecialLw_8012ADF0(Cpu& cpu) {
  constexpr u32 self = at::ftKh_SpecialLw_8012ADF0;
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u8 flags = rt::read8(cpu, fp + f::x2210);
  if ((flags & kDropTrigger) == 0) return;
  rt::write8(cpu, fp + f::x2210, u8(flags & ~kDropTrigger));
  const u32 attrs = attrs_of(cpu, fp);
  const u32 p = cpu.regs.gpr[1] + 20;
  call_from<self, at::lb_8000B1CC>(cpu, {rt::read32(cpu, rt::read32(cpu, fp + f::parts)), 0, p});
  store_f32(cpu, p, ppc::fmadds(f32_at(cpu, attrs + attr_drop_ahead), f32_at(cpu, fp + f::facing_dir), f32_at(cpu, p)));
  store_f32(cpu, p + 4, ppc::fadds(f32_at(cpu, p + 4), f32_at(cpu, attrs + attr_drop_up)));
  store_f32(cpu, p + 8, ppc::fadds(f32_at(cpu, p + 8), f32_at(cpu, attrs + attr_drop_depth)));
  set_fpr(cpu.regs, 1, f32_at(cpu, fp + f::facing_dir));
  call_from<self, at::it_802B4AC8>(cpu, {gobj, p});
  rt::write32(cpu, fp + f::cb_coll_pos, 0);
}

void ftKh_SpecialLw_8012AEBC(Cpu& cpu) {
  constexpr u32 self = at::ftKh_SpecialLw_8012AEBC;
  rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 gobj = cpu.regs.gpr[3];
  put_on_rolled_hurtbox<self, rt::kSoleSite>(cpu, gobj, gobj_user_data(cpu, gobj), cpu.regs.gpr[1] + 16);
}

// From the crouch the move starts at frame 3 and hops at once.
void ftKh_SpecialLw_Enter(Cpu& cpu) {
  constexpr u32 self = at::ftKh_SpecialLw_Enter;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  store_f32(cpu, fp + f::ground_vel,
            ppc::fmuls(f32_at(cpu, fp + f::ground_vel), f32_at(cpu, attrs_of(cpu, fp) + attr_ground_carry)));
  if (rt::read32(cpu, fp + f::motion_state_id) == kCrouchWait) {
    sc::change_motion_state<self, 0>(cpu, gobj, kBomb, 0, ppc::single_to_double(kThree));
    start_steps(cpu, fp);
    rt::write32(cpu, fp + f::script_var1, kHopSpent);
    call_from<self, at::ftKh_SpecialLw_8012B5F0>(cpu, {gobj});
    return;
  }
  sc::change_motion_state<self, 1>(cpu, gobj, kBomb, 0);
  call_from<self, sc::at::ftAnim_8006EBA4>(cpu, {gobj});
  start_steps(cpu, fp);
}

void ftKh_SpecialAirLw_Enter(Cpu& cpu) {
  constexpr u32 self = at::ftKh_SpecialAirLw_Enter;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 attrs = attrs_of(cpu, fp);
  store_f32(cpu, fp + f::self_vel, ppc::fmuls(f32_at(cpu, fp + f::self_vel), f32_at(cpu, attrs + attr_air_carry)));
  rt::write32(cpu, fp + f::self_vel + 4, rt::read32(cpu, attrs + attr_air_rise));
  sc::change_motion_state<self>(cpu, gobj, kAirBomb, 0);
  call_from<self, sc::at::ftAnim_8006EBA4>(cpu, {gobj});
  start_steps(cpu, fp);
}

// A hop the script opened takes the whole frame.
void ftKh_SpecialLwBomb_Anim(Cpu& cpu) {
  constexpr u32 self = at::ftKh_SpecialLwBomb_Anim;
  rt::Frame frame = rt::frame_enter(cpu, 88);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  if (rt::read32(cpu, fp + f::script_var1) == 1) {
    rt::write32(cpu, fp + f::script_var1, kHopSpent);
    call_from<self, at::ftKh_SpecialLw_8012B5F0>(cpu, {gobj});
    return;
  }
  rolled_hurtbox_steps<self>(cpu, gobj, fp);
  if (sc::animation_ended<self>(cpu, gobj)) call_from<self, at::ft_8008A2BC>(cpu, {gobj});
}

void ftKh_SpecialAirLwBomb_Anim(Cpu& cpu) {
  constexpr u32 self = at::ftKh_SpecialAirLwBomb_Anim;
  rt::Frame frame = rt::frame_enter(cpu, 96);
  const u32 gobj = cpu.regs.gpr[3];
  rolled_hurtbox_steps<self>(cpu, gobj, gobj_user_data(cpu, gobj));
  if (sc::animation_ended<self>(cpu, gobj)) call_from<self, at::ftCo_Fall_Enter>(cpu, {gobj});
}

void ftKh_SpecialLwBomb_IASA(Cpu& cpu) {
  constexpr u32 self = at::ftKh_SpecialLwBomb_IASA;
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  if (rt::read32(cpu, fp + script_var2) == 0) return;
  if (!fcmp_less(cpu.regs, f32_at(cpu, fp + f::lstick_y), f32_at(cpu, attrs_of(cpu, fp) + attr_crouch_stick))) return;
  rt::write32(cpu, fp + script_var2, 0);
  call_from<self, at::ftCo_800D638C>(cpu, {gobj});
}

// Losing the ground spends the hop and lets the rolled hurtbox go on again.
void ftKh_SpecialLw_8012B570(Cpu& cpu) {
  constexpr u32 self = at::ftKh_SpecialLw_8012B570;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  air_switch<self>(cpu, gobj, fp);
  rt::write32(cpu, fp + f::script_var1, kHopSpent);
  rt::write32(cpu, fp + rolled_on, 0);
  install_bomb_drop(cpu, fp);
}

void ftKh_SpecialLw_8012B5F0(Cpu& cpu) {
  constexpr u32 self = at::ftKh_SpecialLw_8012B5F0;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  rt::write32(cpu, fp + f::self_vel + 4, rt::read32(cpu, attrs_of(cpu, fp) + attr_hop));
  air_switch<self>(cpu, gobj, fp);
  install_bomb_drop(cpu, fp);
}

void ftKh_SpecialLw_8012B668(Cpu& cpu) {
  constexpr u32 self = at::ftKh_SpecialLw_8012B668;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  call_from<self, at::ftCommon_8007D7FC>(cpu, {fp});
  sc::change_motion_state<self>(cpu, gobj, kBomb, kSwitchFlags, f32_at(cpu, fp + f::anim_frame));
  rt::write32(cpu, fp + f::script_var1, kHopSpent);
  rt::write32(cpu, fp + rolled_on, 0);
  install_bomb_drop(cpu, fp);
}

namespace rk = rt::return_kind;

constexpr Port kPorts[] = {
    {at::ftKh_SpecialLw_8012ADF0, ftKh_SpecialLw_8012ADF0, rk::none},
    {at::ftKh_SpecialLw_8012AEBC, ftKh_SpecialLw_8012AEBC, rk::none},
    {at::ftKh_SpecialLw_8012AF38, sc::forward_with<at::ftKh_SpecialLw_8012AF38, at::ftColl_8007B0C0, kHurtStateOn>,
     rk::none},
    {at::ftKh_SpecialLw_Enter, ftKh_SpecialLw_Enter, rk::none},
    {at::ftKh_SpecialAirLw_Enter, ftKh_SpecialAirLw_Enter, rk::none},
    {at::ftKh_SpecialLwBomb_Anim, ftKh_SpecialLwBomb_Anim, rk::none},
    {at::ftKh_SpecialAirLwBomb_Anim, ftKh_SpecialAirLwBomb_Anim, rk::none},
    {at::ftKh_SpecialLwBomb_IASA, ftKh_SpecialLwBomb_IASA, rk::none},
    {at::ftKh_SpecialAirLwBomb_IASA, rt::empty_port, rk::none},
    {at::ftKh_SpecialLwBomb_Phys, rf::ground_phys<at::ftKh_SpecialLwBomb_Phys, attr_roll_ground1, attr_roll_ground2>,
     rk::none},
    {at::ftKh_SpecialAirLwBomb_Phys,
     rf::air_phys<at::ftKh_SpecialAirLwBomb_Phys, at::ftCommon_FallBasic,
                  at::ftCommon_CalcSelfAccel_DriftSimple_NoFriction, f::attr_air_accel_per_stick, attr_drift1,
                  f::attr_air_speed_max, attr_drift2>,
     rk::none},
    {at::ftKh_SpecialLwBomb_Coll,
     rf::coll<at::ftKh_SpecialLwBomb_Coll, true, attr_rolled_box, at::ftKh_SpecialLw_8012B570>, rk::none},
    {at::ftKh_SpecialAirLwBomb_Coll,
     rf::coll<at::ftKh_SpecialAirLwBomb_Coll, false, attr_rolled_box, at::ftKh_SpecialLw_8012B668>, rk::none},
    {at::ftKh_SpecialLw_8012B570, ftKh_SpecialLw_8012B570, rk::none},
    {at::ftKh_SpecialLw_8012B5F0, ftKh_SpecialLw_8012B5F0, rk::none},
    {at::ftKh_SpecialLw_8012B668, ftKh_SpecialLw_8012B668, rk::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftKerrath_ftkerrathspeciallw1
