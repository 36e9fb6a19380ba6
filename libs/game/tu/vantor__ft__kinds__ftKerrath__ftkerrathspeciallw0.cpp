// Kerrath's bounce off its own bomb: the touch test and the launch angle
// the exploding bomb asks for, the launch into the rolled air state, the two
// rolled bounce states on the ground and in the air with their switches,
// and the three queries the charge-shot item makes of the neutral special.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/records/ft_kerrath.h"
#include "game/shared/conversion_slots.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/keep_frame_rate_switch.h"
#include "game/shared/rolled_form_steps.h"
#include "game/shared/state_callbacks.h"
#include "ppc/fp_fused.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftKerrath_ftkerrathspeciallw0 {
namespace {

namespace at {
constexpr u32 ftKh_Init_80128944 = 0x80128944;
constexpr u32 ftKh_Init_80128A1C = 0x80128A1C;
constexpr u32 ftKh_Init_80128AC8 = 0x80128AC8;
constexpr u32 ftKh_Init_80128B1C = 0x80128B1C;
constexpr u32 ftKh_SpecialLw_Anim = 0x80128C04;
constexpr u32 ftKh_SpecialAirLw_Anim = 0x80128CA0;
constexpr u32 ftKh_SpecialLw_IASA = 0x80128D3C;
constexpr u32 ftKh_SpecialAirLw_IASA = 0x80128E68;
constexpr u32 ftKh_SpecialLw_Phys = 0x80128E88;
constexpr u32 ftKh_SpecialAirLw_Phys = 0x80128EF8;
constexpr u32 ftKh_SpecialLw_Coll = 0x80128F60;
constexpr u32 ftKh_SpecialAirLw_Coll = 0x80128FD4;
constexpr u32 ftKh_SpecialLw_80129048 = 0x80129048;
constexpr u32 ftKh_SpecialLw_801290A4 = 0x801290A4;
constexpr u32 ftKh_SpecialLw_80129100 = 0x80129100;
constexpr u32 ftKh_SpecialLw_80129158 = 0x80129158;
constexpr u32 ftKh_SpecialN_801291A8 = 0x801291A8;

constexpr u32 lbColl_80008248 = 0x80008248;
constexpr u32 ftColl_8007B868 = 0x8007B868;
constexpr u32 ftCommon_CalcSelfAccel_DriftSimple = 0x8007D344;
constexpr u32 ftCommon_ClampSelfVelX = 0x8007D440;
constexpr u32 ftCommon_FallBasic = 0x8007D4B8;
constexpr u32 ftCommon_8007D5D4 = 0x8007D5D4;
constexpr u32 ftCommon_8007DB58 = 0x8007DB58;
constexpr u32 ftCommon_8007F804 = 0x8007F804;
constexpr u32 ft_8008A2BC = 0x8008A2BC;
constexpr u32 ftCo_Attack1_CheckInput = 0x8008A9F8;
constexpr u32 ftCo_AttackS3_CheckInput = 0x8008B658;
constexpr u32 ftCo_AttackHi3_CheckInput = 0x8008B980;
constexpr u32 ftCo_AttackLw3_CheckInput = 0x8008BB44;
constexpr u32 ftCo_AttackS4_CheckInput = 0x8008BFC4;
constexpr u32 ftCo_AttackHi4_CheckInput = 0x8008C830;
constexpr u32 ftCo_AttackLw4_CheckInput = 0x8008CB44;
constexpr u32 ftCo_SpecialS_CheckInput = 0x80096540;
constexpr u32 ftCo_80099794 = 0x80099794;
constexpr u32 ftCo_Fall_Enter = 0x800CC730;
constexpr u32 ftCo_Fall_IASA_Inner = 0x800CCAAC;
constexpr u32 ftCo_800D638C = 0x800D638C;
constexpr u32 ftCo_800D6824 = 0x800D6824;
constexpr u32 ftCo_800D68C0 = 0x800D68C0;
constexpr u32 ftCo_Attack100_CheckInput = 0x800D695C;
constexpr u32 ftCo_Catch_CheckInput = 0x800D8990;
constexpr u32 ftKh_SpecialLw_8012AEBC = 0x8012AEBC;
constexpr u32 ftKh_SpecialLw_8012AF38 = 0x8012AF38;
constexpr u32 cosf = 0x80326240;
constexpr u32 sinf = 0x803263D4;
}  // namespace at

namespace f = fighter;
namespace kh = ft_kerrath;
namespace sc = state_callbacks;

// The bounce's attribute fields.
constexpr u32 attr_rolled_start = 0x00;  // f32, start frame while part group 0 shows variant 2
constexpr u32 attr_spread = 0x04;        // f32, radians per unit of the clamped offset
constexpr u32 attr_launch_speed = 0x08;  // f32
constexpr u32 attr_roll_ground = 0x0C;   // f32
constexpr u32 attr_drift = 0x10;         // f32, also the launch's speed limit
constexpr u32 attr_crouch_stick = 0x14;  // f32
constexpr u32 attr_rolled_box = 0x84;    // 6 x f32, the rolled collision box
constexpr u32 rolled_on = 0x2340;        // u32, the rolled hurtbox is on in this state

constexpr u32 kGround = 341, kAir = 342;
constexpr u32 kTwinFlags = 0x10;
constexpr u32 kNeutralFirst = 343, kNeutralStates = 6;
constexpr u32 kHurtCapsuleSize = 0x4C;
constexpr u8 kStateHeld = 0x04, kStateClassShift = 4, kFreeAttackByte = 0x14, kChargeSits = 0x02;
constexpr u32 kOne = 0x3F800000, kMinusOne = 0xBF800000, kHalfPi = 0x3FC90FDB;

f64 single(u32 bits) { return ppc::single_to_double(bits); }
u32 attrs_of(Cpu& cpu, u32 fp) { return rt::read32(cpu, fp + f::special_attrs); }

// Whether the capsule (r4, scaled by f1) touches any hurt capsule.
void ftKh_Init_80128A1C(Cpu& cpu) {
  constexpr u32 self = at::ftKh_Init_80128A1C;
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 fp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  const u32 capsule = cpu.regs.gpr[4];
  const f64 capsule_scale = cpu.regs.fpr[1].ps0;
  for (u32 i = 0; i < rt::read8(cpu, fp + f::hurtbox_count); ++i) {
    const u32 t = call_from<self, at::ftCommon_8007F804>(cpu, {fp});
    set_fpr(cpu.regs, 1, ppc::frsp(capsule_scale));
    set_fpr(cpu.regs, 2, f32_at(cpu, fp + f::scale));
    set_fpr(cpu.regs, 3, f32_at(cpu, fp + f::cur_pos + 8));
    if (call_from<self, at::lbColl_80008248>(cpu, {capsule, fp + f::hurtboxes + kHurtCapsuleSize * i, t}) != 0) {
      cpu.regs.gpr[3] = 1;
      return;
    }
  }
  cpu.regs.gpr[3] = 0;
}

// Straight up at the bomb's x, leaning by the spread per unit of the
// offset in radii, clamped to one radius.
f64 ftKh_Init_80128AC8(Cpu& cpu, u32 gobj, f64 bomb_x, f64 radius) {
  const u32 fp = gobj_user_data(cpu, gobj);
  f64 d = ppc::fdivs(ppc::fsubs(f32_at(cpu, fp + f::cur_pos), bomb_x), radius);
  if (fcmp_greater(cpu.regs, d, single(kOne))) d = single(kOne);
  if (fcmp_less(cpu.regs, d, single(kMinusOne))) d = single(kMinusOne);
  return ppc::fmadds(ppc::fneg(f32_at(cpu, attrs_of(cpu, fp) + attr_spread)), d, single(kHalfPi));
}

void launch_angle(Cpu& cpu) {
  const f64 x = cpu.regs.fpr[1].ps0, radius = cpu.regs.fpr[2].ps0;
  set_fpr(cpu.regs, 1, ftKh_Init_80128AC8(cpu, cpu.regs.gpr[3], x, radius));
}

// The bounce, unless the fighter is shielded from it or its state keeps it.
void ftKh_Init_80128944(Cpu& cpu) {
  constexpr u32 self = at::ftKh_Init_80128944;
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  set_fpr(cpu.regs, 1, ppc::frsp(cpu.regs.fpr[1].ps0));
  set_fpr(cpu.regs, 2, ppc::frsp(cpu.regs.fpr[2].ps0));
  call_from<self, at::ftKh_Init_80128AC8>(cpu, {gobj});
  const f64 angle = cpu.regs.fpr[1].ps0;
  if (call_from<self, at::ftColl_8007B868>(cpu, {gobj}) != 0) return;
  const u32 state_class = rt::read8(cpu, fp + f::status_nibble_byte) >> kStateClassShift;
  if (state_class > 4 || state_class == 1) return;
  if (rt::read8(cpu, fp + f::state_attack_byte) != kFreeAttackByte &&
      (rt::read8(cpu, fp + f::status_nibble_byte) & kStateHeld) != 0)
    return;
  const f64 start =
      rt::read8(cpu, fp + f::variant_current) == 2 ? f32_at(cpu, attrs_of(cpu, fp) + attr_rolled_start) : 0.0;
  set_fpr(cpu.regs, 1, ppc::frsp(angle));
  set_fpr(cpu.regs, 2, start);
  set_fpr(cpu.regs, 3, single(kOne));
  call_from<self, at::ftKh_Init_80128B1C>(cpu, {gobj});
}

// The launch at the angle into the rolled air state.
void ftKh_Init_80128B1C(Cpu& cpu) {
  constexpr u32 self = at::ftKh_Init_80128B1C;
  rt::Frame frame = rt::frame_enter(cpu, 104);
  const u32 gobj = cpu.regs.gpr[3];
  const f64 angle = cpu.regs.fpr[1].ps0, start = cpu.regs.fpr[2].ps0, rate = cpu.regs.fpr[3].ps0;
  const u32 fp = gobj_user_data(cpu, gobj);
  call_from<self, at::ftCommon_8007DB58>(cpu, {gobj});
  set_fpr(cpu.regs, 1, ppc::frsp(angle));
  call_from<self, at::cosf>(cpu);
  store_f32(cpu, fp + f::self_vel, ppc::fmuls(f32_at(cpu, attrs_of(cpu, fp) + attr_launch_speed), cpu.regs.fpr[1].ps0));
  set_fpr(cpu.regs, 1, ppc::frsp(angle));
  call_from<self, at::sinf>(cpu);
  store_f32(cpu, fp + f::self_vel + 4,
            ppc::fmuls(f32_at(cpu, attrs_of(cpu, fp) + attr_launch_speed), cpu.regs.fpr[1].ps0));
  set_fpr(cpu.regs, 1,
          ppc::fmuls(f32_at(cpu, fp + f::attr_air_speed_max), f32_at(cpu, attrs_of(cpu, fp) + attr_drift)));
  call_from<self, at::ftCommon_ClampSelfVelX>(cpu, {fp});
  rt::write32(cpu, fp + f::script_var0, 0);
  rt::write32(cpu, fp + f::script_var1, 0);
  rt::write32(cpu, fp + rolled_on, 0);
  if (rt::read32(cpu, fp + f::ground_or_air) == 0) call_from<self, at::ftCommon_8007D5D4>(cpu, {fp});
  sc::change_motion_state<self>(cpu, gobj, kAir, 0, ppc::frsp(start), ppc::frsp(rate));
  call_from<self, sc::at::ftAnim_8006EBA4>(cpu, {gobj});
}

// The rolled hurtbox follows command variable 0; at the end the ground twin
// stands, the air twin falls.
template <u32 Self, u32 End>
void bounce_anim(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  if (rt::read32(cpu, fp + f::script_var0) != 0 && rt::read32(cpu, fp + rolled_on) == 0) {
    call_from<Self, at::ftKh_SpecialLw_8012AEBC>(cpu, {gobj});
    rt::write32(cpu, fp + rolled_on, 1);
  }
  if (rt::read32(cpu, fp + f::script_var0) == 0 && rt::read32(cpu, fp + rolled_on) != 0) {
    call_from<Self, at::ftKh_SpecialLw_8012AF38>(cpu, {gobj});
    rt::write32(cpu, fp + rolled_on, 0);
  }
  if (sc::animation_ended<Self>(cpu, gobj)) call_from<Self, End>(cpu, {gobj});
}

// The crouch cancel while command variable 1 allows it, else the ground
// interrupts.
void ftKh_SpecialLw_IASA(Cpu& cpu) {
  constexpr u32 self = at::ftKh_SpecialLw_IASA;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  if (rt::read32(cpu, fp + f::script_var1) != 0 &&
      fcmp_less(cpu.regs, f32_at(cpu, fp + f::lstick_y), f32_at(cpu, attrs_of(cpu, fp) + attr_crouch_stick))) {
    rt::write32(cpu, fp + f::script_var1, 0);
    call_from<self, at::ftCo_800D638C>(cpu, {gobj});
    return;
  }
  sc::first_of<self, at::ftCo_SpecialS_CheckInput, at::ftCo_Attack100_CheckInput, at::ftCo_800D6824, at::ftCo_800D68C0,
               at::ftCo_Catch_CheckInput, at::ftCo_AttackS4_CheckInput, at::ftCo_AttackHi4_CheckInput,
               at::ftCo_AttackLw4_CheckInput, at::ftCo_AttackS3_CheckInput, at::ftCo_AttackHi3_CheckInput,
               at::ftCo_AttackLw3_CheckInput, at::ftCo_Attack1_CheckInput, at::ftCo_80099794>(cpu, gobj);
}

// The charge level and the full charge for the charge-shot item, -1 when
// the fighter holds no shot.
void ftKh_SpecialLw_80129100(Cpu& cpu) {
  constexpr u32 self = at::ftKh_SpecialLw_80129100;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 level_out = cpu.regs.gpr[4], full_out = cpu.regs.gpr[5];
  if (gobj == 0 || rt::read32(cpu, gobj_user_data(cpu, gobj) + kh::shot_item) == 0) {
    cpu.regs.gpr[3] = 0xFFFFFFFF;
    return;
  }
  const u32 fp = gobj_user_data(cpu, gobj);
  rt::write32(cpu, level_out, rt::read32(cpu, fp + kh::stored_level));
  rt::write32(cpu, full_out, u32(float_to_int<self>(cpu, 0, f32_at(cpu, attrs_of(cpu, fp) + kh::sa::full_charge))));
  cpu.regs.gpr[3] = 0;
}

u32 neutral_state(Cpu& cpu, u32 fp) { return rt::read32(cpu, fp + f::motion_state_id) - kNeutralFirst; }

// In the neutral special's states, the state's flag that the shot still
// sits on the arm; 1 elsewhere or without a fighter.
void ftKh_SpecialLw_80129158(Cpu& cpu) {
  const u32 gobj = cpu.regs.gpr[3];
  if (gobj == 0) {
    cpu.regs.gpr[3] = 1;
    return;
  }
  const u32 fp = gobj_user_data(cpu, gobj);
  if (neutral_state(cpu, fp) >= kNeutralStates) {
    cpu.regs.gpr[3] = 1;
    return;
  }
  cpu.regs.gpr[3] = (rt::read8(cpu, fp + f::status_nibble_byte) & kChargeSits) != 0 ? 1 : 0;
}

// 1 outside the neutral special and in its cancel state, else 0.
void ftKh_SpecialN_801291A8(Cpu& cpu) {
  const u32 gobj = cpu.regs.gpr[3];
  if (gobj == 0) {
    cpu.regs.gpr[3] = 1;
    return;
  }
  const u32 d = neutral_state(cpu, gobj_user_data(cpu, gobj));
  cpu.regs.gpr[3] = d >= kNeutralStates || d == 2 ? 1 : 0;
}

namespace rk = rt::return_kind;
namespace rf = rolled_form;

constexpr Port kPorts[] = {
    {at::ftKh_Init_80128944, ftKh_Init_80128944, rk::none},
    {at::ftKh_Init_80128A1C, ftKh_Init_80128A1C, rk::r3},
    {at::ftKh_Init_80128AC8, launch_angle, rk::f1},
    {at::ftKh_Init_80128B1C, ftKh_Init_80128B1C, rk::none},
    {at::ftKh_SpecialLw_Anim, bounce_anim<at::ftKh_SpecialLw_Anim, at::ft_8008A2BC>, rk::none},
    {at::ftKh_SpecialAirLw_Anim, bounce_anim<at::ftKh_SpecialAirLw_Anim, at::ftCo_Fall_Enter>, rk::none},
    {at::ftKh_SpecialLw_IASA, ftKh_SpecialLw_IASA, rk::none},
    // The common fall's input callback, one host function for every copy.
    {at::ftKh_SpecialAirLw_IASA, sc::forward<kBody, at::ftCo_Fall_IASA_Inner>, rk::none},
    {at::ftKh_SpecialLw_Phys, rf::ground_phys<at::ftKh_SpecialLw_Phys, attr_roll_ground, attr_roll_ground>, rk::none},
    {at::ftKh_SpecialAirLw_Phys,
     rf::air_phys<at::ftKh_SpecialAirLw_Phys, at::ftCommon_FallBasic, at::ftCommon_CalcSelfAccel_DriftSimple,
                  f::attr_jump_ground_carry, attr_drift, f::attr_jump_h_max, attr_drift>,
     rk::none},
    {at::ftKh_SpecialLw_Coll, rf::coll<at::ftKh_SpecialLw_Coll, true, attr_rolled_box, at::ftKh_SpecialLw_80129048>,
     rk::none},
    {at::ftKh_SpecialAirLw_Coll,
     rf::coll<at::ftKh_SpecialAirLw_Coll, false, attr_rolled_box, at::ftKh_SpecialLw_801290A4>, rk::none},
    {at::ftKh_SpecialLw_80129048, keep_frame_rate_switch::bare<at::ftKh_SpecialLw_80129048, true, kAir, kTwinFlags>,
     rk::none},
    {at::ftKh_SpecialLw_801290A4, keep_frame_rate_switch::bare<at::ftKh_SpecialLw_801290A4, false, kGround, kTwinFlags>,
     rk::none},
    {at::ftKh_SpecialLw_80129100, ftKh_SpecialLw_80129100, rk::r3},
    {at::ftKh_SpecialLw_80129158, ftKh_SpecialLw_80129158, rk::r3},
    {at::ftKh_SpecialN_801291A8, ftKh_SpecialN_801291A8, rk::r3},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftKerrath_ftkerrathspeciallw0
