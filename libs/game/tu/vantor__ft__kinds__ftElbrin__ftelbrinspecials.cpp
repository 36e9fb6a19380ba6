// Elbrin's side special: a combo of up to four swings, each further one
// started by a press of A or B while the swing's script holds the window
// open (a press before it opens locks the follow-up out), its variant by the
// stick's height. Every swing has a ground and an air state and goes on in
// the other at the frame reached when the fighter lands or leaves the floor.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/records/ft_common_data.h"
#include "game/records/ft_elbrin.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/ft_common_data_access.h"
#include "game/shared/ft_state_callees.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/keep_frame_switch.h"
#include "game/shared/one_call_state_callbacks.h"
#include "game/shared/state_callbacks.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftElbrin_ftelbrinspecials {
namespace {

namespace at {
constexpr u32 ftEb_SpecialS_Enter = 0x8013741C;
constexpr u32 ftEb_SpecialAirS_Enter = 0x801374A0;
constexpr u32 ftEb_SpecialAirS1_Anim = 0x80137558;
constexpr u32 ftEb_SpecialAirS1_IASA = 0x801375B8;
constexpr u32 ftEb_SpecialAirS1_Phys = 0x80137618;
constexpr u32 ftEb_SpecialAirS1_Coll = 0x8013767C;
constexpr u32 ftEb_SpecialS_801376E8 = 0x801376E8;
constexpr u32 ftEb_SpecialS_80137748 = 0x80137748;
constexpr u32 ftEb_SpecialS2_Anim = 0x801377B0;
constexpr u32 ftEb_SpecialS2_IASA = 0x80137810;
constexpr u32 ftEb_SpecialS2_Phys = 0x80137870;
constexpr u32 ftEb_SpecialS2_Coll = 0x801378D4;
constexpr u32 ftEb_SpecialS_80137940 = 0x80137940;
constexpr u32 ftEb_SpecialS_801379D0 = 0x801379D0;
constexpr u32 ftEb_SpecialS_80137A68 = 0x80137A68;
constexpr u32 ftEb_SpecialS_80137A9C = 0x80137A9C;
constexpr u32 ftEb_SpecialS3_Anim = 0x80137B34;
constexpr u32 ftEb_SpecialS3_IASA = 0x80137B94;
constexpr u32 ftEb_SpecialS3_Phys = 0x80137BF4;
constexpr u32 ftEb_SpecialS3_Coll = 0x80137C50;
constexpr u32 ftEb_SpecialS_80137CBC = 0x80137CBC;
constexpr u32 ftEb_SpecialS_80137D60 = 0x80137D60;
constexpr u32 ftEb_SpecialS_80137E0C = 0x80137E0C;
constexpr u32 ftEb_SpecialS4_Anim = 0x80137ECC;
constexpr u32 ftEb_SpecialS4_IASA = 0x80137F2C;
constexpr u32 ftEb_SpecialS4_Phys = 0x80137F30;
constexpr u32 ftEb_SpecialS4_Coll = 0x80137F8C;
constexpr u32 ftEb_SpecialS_80137FF8 = 0x80137FF8;
constexpr u32 ftEb_SpecialS_8013809C = 0x8013809C;
constexpr u32 ftEb_SpecialS_80138148 = 0x80138148;

constexpr u32 ftCommon_CalcSelfAccel_Deaccel = 0x8007CE94;
constexpr u32 ftCommon_Fall = 0x8007D494;
constexpr u32 ftCommon_8007D5D4 = 0x8007D5D4;
constexpr u32 ftCommon_8007D7FC = 0x8007D7FC;
constexpr u32 ft_80081D0C = 0x80081D0C;
constexpr u32 ft_800827A0 = 0x800827A0;
constexpr u32 ft_80085204 = 0x80085204;
}  // namespace at

namespace f = fighter;
namespace c = ft_callees;
namespace eb = ft_elbrin;
namespace sa = ft_elbrin::sa;
namespace sc = state_callbacks;
namespace rk = rt::return_kind;

constexpr u32 kFirst = 349, kFirstAir = 358;
constexpr u32 kAirOffset = 9;
constexpr u32 kSwitchFlags = 0x0C4E508C;
constexpr u32 kSwingFlags = 0x2000000;
constexpr u32 kAttackButtons = 0x300;
// The unit's small-data singles 1.0 and 0.0, which the variant switches load.
constexpr u32 kOneBelowR2 = 24228, kZeroBelowR2 = 24232;

constexpr u32 window = f::script_var0;   // nonzero while a follow-up may start
constexpr u32 lockout = f::script_var1;  // 1 after a press with the window closed
constexpr u32 move_word = 0x2340;

u32 fp_of(Cpu& cpu, u32 gobj) { return gobj_user_data(cpu, gobj); }
u32 attrs(Cpu& cpu, u32 fp) { return rt::read32(cpu, fp + f::special_attrs); }
bool airborne(Cpu& cpu, u32 fp) { return rt::read32(cpu, fp + f::ground_or_air) != 0; }

void clear_move_words(Cpu& cpu, u32 fp) {
  rt::write32(cpu, fp + lockout, 0);
  rt::write32(cpu, fp + window, 0);
  rt::write32(cpu, fp + move_word, 0);
}

template <u32 Self>
void enter_first_swing(Cpu& cpu, u32 gobj) {
  const u32 fp = fp_of(cpu, gobj);
  clear_move_words(cpu, fp);
  sc::change_motion_state<Self>(cpu, gobj, airborne(cpu, fp) ? kFirstAir : kFirst, 0);
  call_from<Self, c::ftAnim_8006EBA4>(cpu, {gobj});
}

void ftEb_SpecialS_Enter(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  store_f32(cpu, fp_of(cpu, gobj) + f::self_vel + 4, 0.0);
  enter_first_swing<at::ftEb_SpecialS_Enter>(cpu, gobj);
}

// The first air entry of an airtime gives the upward boost; later ones
// none. The horizontal speed is divided every time.
void ftEb_SpecialAirS_Enter(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = fp_of(cpu, gobj);
  const u32 block = attrs(cpu, fp);
  store_f32(cpu, fp + f::self_vel,
            ppc::fdivs(f32_at(cpu, fp + f::self_vel), f32_at(cpu, block + sa::side_air_divisor)));
  f64 rise = 0.0;
  if (rt::read32(cpu, fp + eb::air_side_special_used) == 0) {
    rt::write32(cpu, fp + eb::air_side_special_used, 1);
    rise = f32_at(cpu, block + sa::side_air_boost);
  }
  store_f32(cpu, fp + f::self_vel + 4, rise);
  enter_first_swing<at::ftEb_SpecialAirS_Enter>(cpu, gobj);
}

// The end of a swing without a follow-up: the fall in the air, the wait on
// the ground.
template <u32 Self>
void swing_anim(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  if (!sc::animation_ended<Self>(cpu, gobj)) return;
  if (airborne(cpu, fp_of(cpu, gobj)))
    call_from<Self, c::ftCo_Fall_Enter>(cpu, {gobj});
  else
    call_from<Self, c::ft_8008A2BC>(cpu, {gobj});
}

// A newly pressed A or B: the next swing while the window is open and no
// early press came, the lockout while it is closed.
template <u32 Self, u32 Advance>
void swing_iasa(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = fp_of(cpu, gobj);
  const bool pressed = (rt::read32(cpu, fp + f::buttons_pressed) & kAttackButtons) != 0;
  if (rt::read32(cpu, fp + window) != 0) {
    if (rt::read32(cpu, fp + lockout) == 0 && pressed) call_from<Self, Advance>(cpu, {gobj});
  } else if (pressed) {
    rt::write32(cpu, fp + lockout, 1);
  }
}

template <u32 Self>
void swing_fall(Cpu& cpu, u32 fp, u32 block) {
  set_fpr(cpu.regs, 1, f32_at(cpu, block + sa::side_gravity));
  set_fpr(cpu.regs, 2, f32_at(cpu, block + sa::side_fall_limit));
  call_from<Self, at::ftCommon_Fall>(cpu, {fp});
}

// The first two swings slow down in the air and take the ground friction.
template <u32 Self>
void early_swing_phys(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = fp_of(cpu, gobj);
  const u32 block = attrs(cpu, fp);
  if (airborne(cpu, fp)) {
    swing_fall<Self>(cpu, fp, block);
    set_fpr(cpu.regs, 1, f32_at(cpu, block + sa::side_air_deceleration));
    call_from<Self, at::ftCommon_CalcSelfAccel_Deaccel>(cpu, {fp});
  } else {
    call_from<Self, c::ft_80084F3C>(cpu, {gobj});
  }
}

// The later swings move with the animation.
void late_swing_phys(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = fp_of(cpu, gobj);
  const u32 block = attrs(cpu, fp);
  if (airborne(cpu, fp)) {
    swing_fall<kBody>(cpu, fp, block);
    call_from<kBody, at::ft_80085204>(cpu, {gobj});
  } else {
    call_from<kBody, c::ft_80084FA8>(cpu, {gobj});
  }
}

template <u32 Self, u32 ToAir, u32 ToGround>
void swing_coll(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  if (airborne(cpu, fp_of(cpu, gobj))) {
    if (call_from<Self, at::ft_80081D0C>(cpu, {gobj}) != 0) call_from<Self, ToGround>(cpu, {gobj});
  } else if (call_from<Self, at::ft_800827A0>(cpu, {gobj}) == 0) {
    call_from<Self, ToAir>(cpu, {gobj});
  }
}

// The first swing has one state per situation.
void ftEb_SpecialS_801376E8(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  ft_enter_air_keep_frame(cpu, gobj, fp_of(cpu, gobj), kFirstAir, kSwitchFlags);
}

void ftEb_SpecialS_80137748(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = fp_of(cpu, gobj);
  rt::write32(cpu, fp + eb::air_side_special_used, 0);
  ft_enter_ground_keep_frame(cpu, gobj, fp, kFirst, kSwitchFlags);
}

// The later swings' switches map the current state onto its twin: the
// grounded ids from First up to First + Count - 1, the air ids 9 above.
// Any other state has no twin in the guest code, which then hands on a
// register no path set.
template <u32 Self, bool ToAir, u32 First, u32 Count>
void variant_switch(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = fp_of(cpu, gobj);
  if constexpr (!ToAir) rt::write32(cpu, fp + eb::air_side_special_used, 0);
  call_from<Self, ToAir ? at::ftCommon_8007D5D4 : at::ftCommon_8007D7FC>(cpu, {fp});
  const u32 current = rt::read32(cpu, fp + f::motion_state_id);
  const u32 from = ToAir ? First : First + kAirOffset;
  u32 twin;
  if (current - from < Count) {
    twin = ToAir ? current + kAirOffset : current - kAirOffset;
  } else {
    rt::check_unset_register(cpu);
    twin = u32(cpu.regs.gpr[30]);
  }
  const u32 r2 = u32(cpu.regs.gpr[2]);
  sc::change_motion_state<Self>(cpu, gobj, twin, kSwitchFlags, f32_at(cpu, fp + f::anim_frame),
                                f32_at(cpu, r2 - kOneBelowR2), f32_at(cpu, r2 - kZeroBelowR2));
}

// The next swing from frame 0: up when the stick is above the threshold,
// down (third and fourth swings only) when below its negation, else the
// default. The state-change callback makes it a new attack.
template <u32 Self, u32 Up, bool HasDown>
void advance(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = fp_of(cpu, gobj);
  rt::write32(cpu, fp + lockout, 0);
  rt::write32(cpu, fp + window, 0);
  rt::write32(cpu, fp + f::cb_leave_state, at::ftEb_SpecialS_80137A68);
  u32 state = Up + 1;
  if (fcmp_greater(cpu.regs, f32_at(cpu, fp + f::lstick_y), ft_common_f32(cpu, ft_common_data::special_stick_y))) {
    state = Up;
  } else if constexpr (HasDown) {
    const f64 y = f32_at(cpu, fp + f::lstick_y);
    if (fcmp_less(cpu.regs, y, ppc::fneg(ft_common_f32(cpu, ft_common_data::special_stick_y)))) state = Up + 2;
  }
  if (airborne(cpu, fp)) state += kAirOffset;
  sc::change_motion_state<Self>(cpu, gobj, state, kSwingFlags);
}

constexpr rt::HostFn kSwingAnim = swing_anim<kBody>;

constexpr Port kPorts[] = {
    {at::ftEb_SpecialS_Enter, ftEb_SpecialS_Enter, rk::none},
    {at::ftEb_SpecialAirS_Enter, ftEb_SpecialAirS_Enter, rk::none},
    {at::ftEb_SpecialAirS1_Anim, kSwingAnim, rk::none},
    {at::ftEb_SpecialAirS1_IASA, swing_iasa<at::ftEb_SpecialAirS1_IASA, at::ftEb_SpecialS_80137A9C>, rk::none},
    {at::ftEb_SpecialAirS1_Phys, early_swing_phys<at::ftEb_SpecialAirS1_Phys>, rk::none},
    {at::ftEb_SpecialAirS1_Coll,
     swing_coll<at::ftEb_SpecialAirS1_Coll, at::ftEb_SpecialS_801376E8, at::ftEb_SpecialS_80137748>, rk::none},
    {at::ftEb_SpecialS_801376E8, ftEb_SpecialS_801376E8, rk::none},
    {at::ftEb_SpecialS_80137748, ftEb_SpecialS_80137748, rk::none},
    {at::ftEb_SpecialS2_Anim, kSwingAnim, rk::none},
    {at::ftEb_SpecialS2_IASA, swing_iasa<at::ftEb_SpecialS2_IASA, at::ftEb_SpecialS_80137E0C>, rk::none},
    {at::ftEb_SpecialS2_Phys, early_swing_phys<at::ftEb_SpecialS2_Phys>, rk::none},
    {at::ftEb_SpecialS2_Coll,
     swing_coll<at::ftEb_SpecialS2_Coll, at::ftEb_SpecialS_80137940, at::ftEb_SpecialS_801379D0>, rk::none},
    {at::ftEb_SpecialS_80137940, variant_switch<at::ftEb_SpecialS_80137940, true, 350, 2>, rk::none},
    {at::ftEb_SpecialS_801379D0, variant_switch<at::ftEb_SpecialS_801379D0, false, 350, 2>, rk::none},
    {at::ftEb_SpecialS_80137A68, one_call::attack_bookkeeping, rk::none},
    {at::ftEb_SpecialS_80137A9C, advance<at::ftEb_SpecialS_80137A9C, 350, false>, rk::none},
    {at::ftEb_SpecialS3_Anim, kSwingAnim, rk::none},
    {at::ftEb_SpecialS3_IASA, swing_iasa<at::ftEb_SpecialS3_IASA, at::ftEb_SpecialS_80138148>, rk::none},
    {at::ftEb_SpecialS3_Phys, late_swing_phys, rk::none},
    {at::ftEb_SpecialS3_Coll,
     swing_coll<at::ftEb_SpecialS3_Coll, at::ftEb_SpecialS_80137CBC, at::ftEb_SpecialS_80137D60>, rk::none},
    {at::ftEb_SpecialS_80137CBC, variant_switch<at::ftEb_SpecialS_80137CBC, true, 352, 3>, rk::none},
    {at::ftEb_SpecialS_80137D60, variant_switch<at::ftEb_SpecialS_80137D60, false, 352, 3>, rk::none},
    {at::ftEb_SpecialS_80137E0C, advance<at::ftEb_SpecialS_80137E0C, 352, true>, rk::none},
    {at::ftEb_SpecialS4_Anim, swing_anim<at::ftEb_SpecialS4_Anim>, rk::none},
    // The last swing has no follow-up.
    {at::ftEb_SpecialS4_IASA, rt::empty_port, rk::none},
    {at::ftEb_SpecialS4_Phys, late_swing_phys, rk::none},
    {at::ftEb_SpecialS4_Coll,
     swing_coll<at::ftEb_SpecialS4_Coll, at::ftEb_SpecialS_80137FF8, at::ftEb_SpecialS_8013809C>, rk::none},
    {at::ftEb_SpecialS_80137FF8, variant_switch<at::ftEb_SpecialS_80137FF8, true, 355, 3>, rk::none},
    {at::ftEb_SpecialS_8013809C, variant_switch<at::ftEb_SpecialS_8013809C, false, 355, 3>, rk::none},
    {at::ftEb_SpecialS_80138148, advance<at::ftEb_SpecialS_80138148, 355, true>, rk::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftElbrin_ftelbrinspecials
