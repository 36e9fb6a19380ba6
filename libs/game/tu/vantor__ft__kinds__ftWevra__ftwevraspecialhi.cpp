// Wevra's half of the pair's up special: taken onto the leader's rope, the
// partner is held at the leader's hand (its facing and animation rate
// following), reports its rope hand to the leader every frame, is launched at
// the end of the hold, flies with drift and wall bounces, and lands.
#include "game/port.h"
#include "game/records/climbing_pair.h"
#include "game/records/fighter.h"
#include "game/shared/climbing_pair.h"
#include "game/shared/fighter_accessors.h"
#include "game/shared/fighter_part_joint.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/ft_state_callees.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/keep_frame_twin_switch.h"
#include "game/shared/kind_special_move_exits.h"
#include "game/shared/kind_special_move_steps.h"
#include "game/shared/state_callbacks.h"
#include "game/shared/word_copy.h"
#include "ppc/fp_fused.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftWevra_ftwevraspecialhi {
namespace {

namespace at {
constexpr u32 ftWv_Init_801230D0 = 0x801230D0;
constexpr u32 fn_80123218 = 0x80123218;
constexpr u32 ftWv_Init_801232A4 = 0x801232A4;
constexpr u32 ftTk_SpecialHi_0_Anim = 0x80123348;
constexpr u32 ftTk_SpecialHi_3_Anim = 0x80123384;
constexpr u32 ftTk_SpecialHi_0_IASA = 0x80123388;
constexpr u32 ftTk_SpecialHi_3_IASA = 0x8012338C;
constexpr u32 ftTk_SpecialHi_0_Phys = 0x80123390;
constexpr u32 ftTk_SpecialHi_3_Phys = 0x801233EC;
constexpr u32 ftTk_SpecialHi_0_Coll = 0x801233F0;
constexpr u32 ftTk_SpecialHi_3_Coll = 0x801233F4;
constexpr u32 ftWv_Init_801233F8 = 0x801233F8;
constexpr u32 ftTk_SpecialHi_1_Anim = 0x80123448;
constexpr u32 ftTk_SpecialHi_4_Anim = 0x80123484;
constexpr u32 ftTk_SpecialHi_1_IASA = 0x801234E4;
constexpr u32 ftTk_SpecialHi_4_IASA = 0x801234E8;
constexpr u32 ftTk_SpecialHi_1_Phys = 0x801234EC;
constexpr u32 ftTk_SpecialHi_4_Phys = 0x8012350C;
constexpr u32 ftTk_SpecialHi_1_Coll = 0x801235BC;
constexpr u32 ftTk_SpecialHi_4_Coll = 0x801235F8;
constexpr u32 ftWv_Init_80123720 = 0x80123720;
constexpr u32 ftWv_Init_8012378C = 0x8012378C;
constexpr u32 ftWv_Init_801237F8 = 0x801237F8;

constexpr u32 lb_8000B1CC = 0x8000B1CC;
constexpr u32 ftAnim_SetAnimRate = 0x8006F190;
constexpr u32 ftPartSetRotY = 0x80075AF0;
constexpr u32 ftCommon_Fall = 0x8007D494;
constexpr u32 ftCommon_8007D60C = 0x8007D60C;
constexpr u32 ft_80081D0C = 0x80081D0C;
constexpr u32 ft_800827A0 = 0x800827A0;
constexpr u32 ft_800849EC = 0x800849EC;
constexpr u32 cosf = 0x80326240;
constexpr u32 sinf = 0x803263D4;
}  // namespace at

namespace f = fighter;
namespace c = ft_callees;
namespace cp = climbing_pair;
namespace sc = state_callbacks;
namespace sm = special_move;
namespace rk = rt::return_kind;

constexpr u32 kHeld = 361, kLanded = 362, kFlight = 365;
constexpr i32 kLeaderFirst = 347, kLeaderLast = 352;  // the leader's start and throw states that hold the partner
constexpr u32 kKeepFrame = 0x0C4C508A;
constexpr u32 kRopeHand = 29, kHeldPart = 2, kLeaderHand = 47;
constexpr u32 kWallRight = 0x3F, kWallLeft = 0xFC0, kCeiling = 0x6000;
constexpr f64 kLetGoStep = 8.0;
constexpr f64 kLaunchForward = 4.0, kLaunchUp = 7.0;
constexpr FlagBit on_the_rope{0x2222, 0x20};

// Stack slots: the rope hand reported, the leader's hand and the held part.
constexpr u32 kHandSlot = 0x14, kLeaderHandSlot = 0x30, kHeldPartSlot = 0x24;

// Special attributes.
constexpr u32 end_drift = 0x130, end_landing = 0x134, stick_threshold = 0x138, launch_speed = 0x13C;
constexpr u32 launch_angle = 0x140, flight_fall = 0x144, flight_max_fall = 0x148, bounce_factor = 0x14C;

u32 fp_of(Cpu& cpu, u32 gobj) { return gobj_user_data(cpu, gobj); }
f64 attr(Cpu& cpu, u32 fp, u32 offset) { return f32_at(cpu, ft_special_attrs(cpu, fp) + offset); }

// The held partner placed on the leader: its part 2 on the leader's part 47,
// the leader's facing and animation rate (0.0 in the leader's hitlag). 0 once
// the leader has left its states that hold the partner; 1 otherwise, also
// without a leader.
void ftWv_Init_801230D0(Cpu& cpu) {
  constexpr u32 self = at::ftWv_Init_801230D0;
  rt::Frame frame = rt::frame_enter(cpu, 80);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = fp_of(cpu, gobj);
  const u32 leader = cp::pair_member<self>(cpu, fp, cp::kLeader);
  if (leader == 0) {
    cpu.regs.gpr[3] = 1;
    return;
  }
  const u32 lfp = fp_of(cpu, leader);
  const i32 state = i32(rt::read32(cpu, lfp + f::motion_state_id));
  if (state < kLeaderFirst || state > kLeaderLast) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  if (!fcmp_equal(cpu.regs, f32_at(cpu, fp + f::facing_dir), f32_at(cpu, lfp + f::facing_dir))) {
    store_f32(cpu, fp + f::facing_dir, f32_at(cpu, lfp + f::facing_dir));
    cp::turn_body_to_facing<self>(cpu, fp);
  }
  const u32 a = cpu.regs.gpr[1] + kLeaderHandSlot, b = cpu.regs.gpr[1] + kHeldPartSlot;
  call_from<self, at::lb_8000B1CC, 0>(cpu, {ft_part_entry_joint(cpu, lfp, kLeaderHand), 0, a});
  call_from<self, at::lb_8000B1CC, 1>(cpu, {ft_part_entry_joint(cpu, fp, kHeldPart), 0, b});
  const u32 pos = fp + f::cur_pos;
  f64 d[3];
  for (u32 i = 0; i < 3; ++i) d[i] = ppc::fsubs(f32_at(cpu, pos + 4 * i), f32_at(cpu, b + 4 * i));
  for (u32 i = 0; i < 3; ++i) store_f32(cpu, pos + 4 * i, ppc::fadds(f32_at(cpu, a + 4 * i), d[i]));
  if (flag(cpu, lfp, f::hitlag_active)) {
    set_fpr(cpu.regs, 1, 0.0);
    call_from<self, at::ftAnim_SetAnimRate, 0>(cpu, {gobj});
  } else if (!fcmp_equal(cpu.regs, f32_at(cpu, fp + f::pulse_value), f32_at(cpu, lfp + f::pulse_value))) {
    set_fpr(cpu.regs, 1, f32_at(cpu, lfp + f::pulse_value));
    call_from<self, at::ftAnim_SetAnimRate, 1>(cpu, {gobj});
  }
  cpu.regs.gpr[3] = 1;
}

// The partner's rope hand into the leader's rope anchor, every frame of the
// partner's states of the move.
void fn_80123218(Cpu& cpu) {
  constexpr u32 self = at::fn_80123218;
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 fp = fp_of(cpu, cpu.regs.gpr[3]);
  const u32 leader = cp::pair_member<self>(cpu, fp, cp::kLeader);
  if (leader == 0) return;
  const u32 lfp = fp_of(cpu, leader);
  const u32 v = cpu.regs.gpr[1] + kHandSlot;
  store_f32(cpu, v + 8, 0.0);
  store_f32(cpu, v + 4, 0.0);
  store_f32(cpu, v, 0.0);
  call_from<self, at::lb_8000B1CC>(cpu, {ft_part_entry_joint(cpu, fp, kRopeHand), 0, v});
  copy_words(cpu, lfp + cp::rope_anchor, v, 12);
}

// The partner joins: the leader's facing, airborne with its jumps used up,
// then the held state.
void ftWv_Init_801232A4(Cpu& cpu) {
  constexpr u32 self = at::ftWv_Init_801232A4;
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = fp_of(cpu, gobj);
  const u32 leader = cp::pair_member<self>(cpu, fp, cp::kLeader);
  if (leader != 0) rt::write32(cpu, fp + f::facing_dir, rt::read32(cpu, fp_of(cpu, leader) + f::facing_dir));
  if (rt::read32(cpu, fp + f::ground_or_air) != 0)
    cp::use_all_air_jumps(cpu, fp);
  else
    call_from<self, at::ftCommon_8007D60C>(cpu, {fp});
  call_from<self, at::ftWv_Init_801233F8>(cpu, {gobj});
  rt::write32(cpu, fp + f::script_var0, 0);
  set_flag(cpu, fp, on_the_rope, true);
}

// Let go 8.0 behind the facing once the leader no longer holds the partner.
void ftTk_SpecialHi_0_Phys(Cpu& cpu) {
  constexpr u32 self = at::ftTk_SpecialHi_0_Phys;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  if (call_from<self, at::ftWv_Init_801230D0>(cpu, {gobj}) != 0) return;
  const u32 fp = fp_of(cpu, gobj);
  store_f32(cpu, fp + f::cur_pos,
            ppc::fnmsubs(kLetGoStep, f32_at(cpu, fp + f::facing_dir), f32_at(cpu, fp + f::cur_pos)));
  call_from<self, c::ftCo_Fall_Enter>(cpu, {gobj});
}

void ftWv_Init_801233F8(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  sc::change_motion_state<at::ftWv_Init_801233F8>(cpu, gobj, kHeld, 0);
  rt::write32(cpu, fp_of(cpu, gobj) + f::cb_coll_pos, at::fn_80123218);
}

// The flight: its own gravity, a drift once the stick passes the threshold,
// else the air slowing while falling.
void ftTk_SpecialHi_4_Phys(Cpu& cpu) {
  constexpr u32 self = at::ftTk_SpecialHi_4_Phys;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 fp = fp_of(cpu, cpu.regs.gpr[3]);
  set_fpr(cpu.regs, 1, attr(cpu, fp, flight_fall));
  set_fpr(cpu.regs, 2, attr(cpu, fp, flight_max_fall));
  call_from<self, at::ftCommon_Fall>(cpu, {fp});
  cp::drift_or_slow<self>(cpu, fp, stick_threshold);
}

// Landing first; a wall on the side of motion bounces the partner back
// (turned round); the ceiling stops the rise.
void ftTk_SpecialHi_4_Coll(Cpu& cpu) {
  constexpr u32 self = at::ftTk_SpecialHi_4_Coll;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = fp_of(cpu, gobj);
  if (call_from<self, at::ft_80081D0C>(cpu, {gobj}) != 0) {
    call_from<self, at::ftWv_Init_8012378C>(cpu, {gobj});
    return;
  }
  const u32 contacts = rt::read32(cpu, fp + f::coll_contact_flags);
  const f64 vx = f32_at(cpu, fp + f::self_vel);
  if (((contacts & kWallRight) != 0 && fcmp_greater(cpu.regs, vx, 0.0)) ||
      ((contacts & kWallLeft) != 0 && fcmp_less(cpu.regs, vx, 0.0))) {
    store_f32(cpu, fp + f::self_vel,
              ppc::fmuls(f32_at(cpu, fp + f::self_vel), ppc::fmuls(-1.0, attr(cpu, fp, bounce_factor))));
    store_f32(cpu, fp + f::facing_dir, ppc::fmuls(f32_at(cpu, fp + f::facing_dir), -1.0));
    cp::turn_body_to_facing<self>(cpu, fp);
    return;
  }
  if ((contacts & kCeiling) != 0) store_f32(cpu, fp + f::self_vel + 4, 0.0);
}

// The launch from the rope at the kind's angle and speed, from a spot ahead
// of and above the hold, with the leader's collision state.
void ftWv_Init_801237F8(Cpu& cpu) {
  constexpr u32 self = at::ftWv_Init_801237F8;
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = fp_of(cpu, gobj);
  const u32 leader = cp::pair_member<self>(cpu, fp, cp::kLeader);
  if (leader != 0) call_from<self, at::ft_800849EC>(cpu, {fp_of(cpu, leader), fp});
  set_fpr(cpu.regs, 1, attr(cpu, fp, launch_angle));
  call_from<self, at::cosf>(cpu);
  const f64 cosine = cpu.regs.fpr[1].ps0;
  store_f32(cpu, fp + f::self_vel,
            ppc::fmuls(f32_at(cpu, fp + f::facing_dir), ppc::fmuls(attr(cpu, fp, launch_speed), cosine)));
  set_fpr(cpu.regs, 1, attr(cpu, fp, launch_angle));
  call_from<self, at::sinf>(cpu);
  store_f32(cpu, fp + f::self_vel + 4, ppc::fmuls(attr(cpu, fp, launch_speed), cpu.regs.fpr[1].ps0));
  const f64 scale = f32_at(cpu, fp + f::scale);
  const f64 ahead = ppc::fmuls(kLaunchForward, f32_at(cpu, fp + f::facing_dir));
  store_f32(cpu, fp + f::cur_pos, ppc::fmadds(ahead, scale, f32_at(cpu, fp + f::cur_pos)));
  store_f32(cpu, fp + f::cur_pos + 4, ppc::fmadds(kLaunchUp, scale, f32_at(cpu, fp + f::cur_pos + 4)));
  sc::change_motion_state<self>(cpu, gobj, kFlight, 0);
  rt::write32(cpu, fp + f::cb_coll_pos, at::fn_80123218);
}

constexpr Port kPorts[] = {
    {at::ftWv_Init_801230D0, ftWv_Init_801230D0, rk::r3},
    {at::fn_80123218, fn_80123218, rk::none},
    {at::ftWv_Init_801232A4, ftWv_Init_801232A4, rk::none},
    {at::ftTk_SpecialHi_0_Anim, sc::on_animation_end<at::ftTk_SpecialHi_0_Anim, at::ftWv_Init_801237F8>, rk::none},
    {at::ftTk_SpecialHi_3_Anim, rt::empty_port, rk::none},
    {at::ftTk_SpecialHi_0_IASA, rt::empty_port, rk::none},
    {at::ftTk_SpecialHi_3_IASA, rt::empty_port, rk::none},
    {at::ftTk_SpecialHi_0_Phys, ftTk_SpecialHi_0_Phys, rk::none},
    {at::ftTk_SpecialHi_3_Phys, rt::empty_port, rk::none},
    {at::ftTk_SpecialHi_0_Coll, rt::empty_port, rk::none},
    {at::ftTk_SpecialHi_3_Coll, rt::empty_port, rk::none},
    {at::ftWv_Init_801233F8, ftWv_Init_801233F8, rk::none},
    {at::ftTk_SpecialHi_1_Anim, sc::on_animation_end<at::ftTk_SpecialHi_1_Anim, c::ft_8008A2BC>, rk::none},
    {at::ftTk_SpecialHi_4_Anim, sm::special_fall_at_end<at::ftTk_SpecialHi_4_Anim, 32, 0, 1, 0, end_drift, end_landing>,
     rk::none},
    {at::ftTk_SpecialHi_1_IASA, rt::empty_port, rk::none},
    {at::ftTk_SpecialHi_4_IASA, rt::empty_port, rk::none},
    {at::ftTk_SpecialHi_1_Phys, sc::forward<at::ftTk_SpecialHi_1_Phys, c::ft_80084F3C>, rk::none},
    {at::ftTk_SpecialHi_4_Phys, ftTk_SpecialHi_4_Phys, rk::none},
    {at::ftTk_SpecialHi_1_Coll,
     sm::when_ground_lost<at::ftTk_SpecialHi_1_Coll, at::ft_800827A0, at::ftWv_Init_80123720>, rk::none},
    {at::ftTk_SpecialHi_4_Coll, ftTk_SpecialHi_4_Coll, rk::none},
    {at::ftWv_Init_80123720,
     keep_frame_twin_switch::enter_air<at::ftWv_Init_80123720, kFlight, kKeepFrame, at::fn_80123218>, rk::none},
    {at::ftWv_Init_8012378C,
     keep_frame_twin_switch::enter_ground<at::ftWv_Init_8012378C, kLanded, kKeepFrame, at::fn_80123218>, rk::none},
    {at::ftWv_Init_801237F8, ftWv_Init_801237F8, rk::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftWevra_ftwevraspecialhi
