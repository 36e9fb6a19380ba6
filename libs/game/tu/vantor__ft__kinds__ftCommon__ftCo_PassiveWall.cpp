// The wall tech and the wall jump: a tumbling fighter that techs on a wall
// sticks to it for a few frozen frames and pushes off (jumping off when the
// jump input came), then acts and falls as in the air.
#include "game/port.h"
#include "game/records/coll_data.h"
#include "game/records/fighter.h"
#include "game/shared/aerial_interrupts.h"
#include "game/shared/conversion_slots.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/ft_common_data_access.h"
#include "game/shared/ft_state_callees.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/state_callbacks.h"
#include "game/shared/tech_entry.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_PassiveWall {
namespace {

namespace at {
constexpr u32 ftCo_800C1D38 = 0x800C1D38;
constexpr u32 ftCo_800C1E0C = 0x800C1E0C;
constexpr u32 ftCo_800C1E64 = 0x800C1E64;
constexpr u32 ftCo_PassiveWall_Anim = 0x800C2028;
constexpr u32 ftCo_PassiveWall_IASA = 0x800C2180;
constexpr u32 ftCo_PassiveWall_Phys = 0x800C22C0;
constexpr u32 ftCo_PassiveWall_Coll = 0x800C2348;

constexpr u32 powf = 0x8000CEE0;
constexpr u32 ftAnim_SetAnimRate = 0x8006F190;
constexpr u32 ftColl_8007B760 = 0x8007B760;
constexpr u32 ftCommon_CalcSelfAccel_AccelToVelClamped = 0x8007D140;
constexpr u32 ftCommon_Fall = 0x8007D494;
constexpr u32 ftCommon_FallFast = 0x8007D4E4;
constexpr u32 ftCommon_CheckFallFast = 0x8007D528;
constexpr u32 ftCommon_8007E2FC = 0x8007E2FC;
constexpr u32 ftCommon_8007EBAC = 0x8007EBAC;
constexpr u32 ft_80081F2C = 0x80081F2C;
constexpr u32 ft_80083318 = 0x80083318;
constexpr u32 ftCo_800986B0 = 0x800986B0;
constexpr u32 ftCo_800BFFD0 = 0x800BFFD0;
constexpr u32 ftCo_800CB870 = 0x800CB870;
constexpr u32 ftCo_800CEE70 = 0x800CEE70;
constexpr u32 ftPv_SpecialN_800F1F1C = 0x800F1F1C;
}  // namespace at

namespace c = ft_callees;
namespace f = fighter;
namespace sc = state_callbacks;

// State variables.
constexpr u32 freeze_left = 0x2340;     // s32
constexpr u32 cleared_word = 0x2344;    // s32
// Set by IASA during the freeze and read by push_off when the freeze ends; it stays set even if
// the stick or button is let go in between.
constexpr u32 jump_request = 0x2348;    // s32
// Power to which jump_decay_base is raised in push_off. The wall contact test passes 0, which
// gives a factor of 1.
constexpr u32 decay_exponent = 0x234C;  // s32

// ftCommonData
constexpr u32 jump_stick_y = 0x70;
constexpr u32 input_window = 0x250;
// Count of frozen frames that the contact test hands to the entry; Anim steps it down to 0.
constexpr u32 tech_freeze_frames = 0x760;  // s32
constexpr u32 hurt_state_frames = 0x764;   // s32
constexpr u32 jump_decay_base = 0x778;

constexpr u32 contact_flags = f::coll_data + coll_data::env_flags;
// The wall lies on the fighter's negative x side for this bit and on the positive side for the
// next. If both are set, the code picks the negative side, for the direction as well as for the
// contact point.
constexpr u32 kWallOnMinusX = 0x800;
constexpr u32 kWallOnPlusX = 0x20;
// Offset of the point's x; its y follows 4 bytes later, which is why the entry reads point and
// point + 4.
constexpr u32 ecb_plus_x = f::coll_data + coll_data::ecb + coll_data::ecb_point::right;
constexpr u32 ecb_minus_x = f::coll_data + coll_data::ecb + coll_data::ecb_point::left;
constexpr FlagBit fast_falling = f::state_flag_g;  // +0x221A 0x08

constexpr u32 kWallTech = 202;
constexpr u32 kWallJump = 203;
constexpr u32 kStaleStick = 254;
constexpr u32 kRumble = 12;
constexpr u32 kTechColourAnim = 120;
constexpr u32 kFreezeEndSound = 8;
// Frame locals of the entry: the wall offset, the effect position.
constexpr u32 kOffset = 0x30;
// Bytes 0x24 to 0x2F, directly below the offset vector at 0x30 to 0x3B, both inside the 96-byte
// frame of the entry.
constexpr u32 kPosition = 0x24;

// A recent jump button, or the stick held up far enough.
template <u32 Self>
bool jump_wanted(Cpu& cpu, u32 fp) {
  // The button's age is a byte and is widened to a float for the comparison. The age must be
  // strictly below the window, so with a window of 20 an age of 19 counts and 20 does not, while a
  // stick exactly at its threshold does count.
  const f64 since = ppc::frsp(int_to_float<Self>(cpu, 0, rt::read8(cpu, fp + f::xy_press_age), false));
  return fcmp_greater(cpu.regs, ft_common_f32(cpu, input_window), since) ||
         fcmp_greater_or_equal(cpu.regs, f32_at(cpu, fp + f::lstick_y), ft_common_f32(cpu, jump_stick_y));
}

// Tries a wall tech from the current contacts and returns 1 in r3 if it was entered. It needs a
// wall bit and a passed tech test, then picks the plain tech or the jump from the jump input at
// this moment.
void ftCo_800C1D38(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800C1D38;
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = r.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // The default answer for the return without a wall; gobj has already been copied out of r3.
  r.gpr[3] = 0;
  if ((rt::read32(cpu, fp + contact_flags) & kWallOnMinusX) == 0 &&
      (rt::read32(cpu, fp + contact_flags) & kWallOnPlusX) == 0)
    return;
  if (call_from<self, at::ftCo_800986B0>(cpu, {gobj}) == 0) return;
  const u32 state = call_from<self, at::ftCo_800C1E0C>(cpu, {fp}) != 0 ? kWallJump : kWallTech;
  // Points toward the wall, -1 for one on the negative side. It is set after the jump test because
  // that call does float work of its own and f1 would not be sure to survive it.
  set_fpr(r, 1, (rt::read32(cpu, fp + contact_flags) & kWallOnMinusX) != 0 ? -1.0 : 1.0);
  call_from<self, at::ftCo_800C1E64>(cpu, {gobj, state, ft_common_word(cpu, tech_freeze_frames), 0});
  r.gpr[3] = 1;
}

// Takes the Fighter address in r3, not the gobj that the other functions here expect.
void ftCo_800C1E0C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  cpu.regs.gpr[3] = jump_wanted<at::ftCo_800C1E0C>(cpu, cpu.regs.gpr[3]) ? 1 : 0;
}

// Enters the given state on a wall. Arguments are the gobj, the state, the freeze count and the
// decay exponent in r3 to r6, and the direction toward the wall in f1. They are copied to locals
// first, since the guest calls below reuse those registers.
void ftCo_800C1E64(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800C1E64;
  rt::Regs& r = cpu.regs;
  const u32 gobj = r.gpr[3], state = r.gpr[4], freeze = r.gpr[5], exponent = r.gpr[6];
  const f64 direction = r.fpr[1].ps0;
  rt::Frame frame = rt::frame_enter(cpu, 96);
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 offset = r.gpr[1] + kOffset, position = r.gpr[1] + kPosition;
  rt::write32(cpu, fp + f::script_var0, 1);
  // Turns the fighter away from the wall: a wall on the negative side gives direction -1 and
  // facing 1. push_off multiplies its speeds by this facing, so it must be right before the freeze
  // ends.
  store_f32(cpu, fp + f::facing_dir, ppc::fneg(direction));
  call_from<self, at::ftCommon_8007E2FC>(cpu, {gobj});
  // Chosen from the contact bits and not from the direction argument, so a caller has to pass a
  // direction that agrees with them.
  const u32 point = (rt::read32(cpu, fp + contact_flags) & kWallOnMinusX) != 0 ? ecb_minus_x : ecb_plus_x;
  store_f32(cpu, offset, f32_at(cpu, fp + point));
  store_f32(cpu, offset + 4, f32_at(cpu, fp + point + 4));
  store_f32(cpu, offset + 8, 0.0);
  call_from<self, at::ftPv_SpecialN_800F1F1C>(cpu, {gobj, offset});
  // With frozen frames the animation starts at rate 0 and holds its first pose; without them it
  // runs at 1 at once.
  sc::change_motion_state<self>(cpu, gobj, state, 0, 0.0, freeze != 0 ? 0.0 : 1.0, 0.0);
  // Both counters take the stale value, so the push that led here is not read as a fresh one in
  // the new state.
  rt::write8(cpu, fp + f::lstick_x_push_frames, kStaleStick);
  rt::write8(cpu, fp + f::lstick_y_push_frames, kStaleStick);
  rt::write32(cpu, fp + freeze_left, freeze);
  rt::write32(cpu, fp + cleared_word, 0);
  rt::write32(cpu, fp + jump_request, 0);
  rt::write32(cpu, fp + decay_exponent, exponent);
  // Contact point in world x, kept in px because it serves twice: as the effect position and as
  // the base for moving the fighter.
  const f64 px = ppc::fadds(f32_at(cpu, fp + f::cur_pos), f32_at(cpu, offset));
  store_f32(cpu, position, px);
  store_f32(cpu, position + 4, ppc::fadds(f32_at(cpu, fp + f::cur_pos + 4), f32_at(cpu, offset + 4)));
  store_f32(cpu, position + 8, f32_at(cpu, fp + f::cur_pos + 8));
  spawn_tech_effect_at<self>(cpu, gobj, position);
  // fnmsubs gives px - stand_off * (-facing), which moves the fighter away from the wall. With px
  // at -40, a stand-off of 6 and facing 1, the result is -40 + 6 = -34.
  store_f32(cpu, fp + f::cur_pos,
            ppc::fnmsubs(f32_at(cpu, fp + f::wall_stand_off), ppc::fneg(f32_at(cpu, fp + f::facing_dir)), px));
  call_from<self, at::ft_80081F2C>(cpu, {gobj});
  play_kind_tech_sound<self>(cpu, fp);
  call_from<self, at::ftCommon_8007EBAC>(cpu, {fp, kRumble, 0});
  // Anim calls push_off only when the count steps down to 0, so an entry with no freeze never gets
  // the sound played there and plays its own here.
  if (freeze == 0) call_from<self, tech_calls::ft_PlaySFX>(cpu, {fp, kTechSound, 127, 64});
  call_from<self, at::ftCo_800BFFD0>(cpu, {fp, kTechColourAnim, 0});
  call_from<self, at::ftColl_8007B760>(cpu, {gobj, ft_common_word(cpu, hurt_state_frames)});
}

// The push-off at the end of the freeze: a wall jump request turns the tech
// into the jump at the current frame first.
template <u32 Self>
void push_off(Cpu& cpu, u32 gobj, u32 fp) {
  call_from<Self, tech_calls::ft_PlaySFX>(cpu, {fp, kFreezeEndSound, 127, 64});
  if (rt::read32(cpu, fp + jump_request) != 0) {
    // The current frame is passed as the start, so the jump takes over the pose where the tech
    // stood.
    sc::change_motion_state<Self>(cpu, gobj, kWallJump, 0, f32_at(cpu, fp + f::anim_frame), 1.0, 0.0);
    rt::write8(cpu, fp + f::lstick_y_push_frames, kStaleStick);
    rt::write32(cpu, fp + freeze_left, 0);
    set_fpr(cpu.regs, 1, 1.0);
    call_from<Self, at::ftAnim_SetAnimRate>(cpu, {gobj});
  }
  const u32 vel = fp + f::self_vel;
  // The state id is read again here because the request above may just have changed it from 202 to
  // 203. The plain tech sets only the sideways speed and leaves the vertical one as it is.
  if (rt::read32(cpu, fp + f::motion_state_id) == kWallTech) {
    store_f32(cpu, vel, ppc::fmuls(f32_at(cpu, fp + f::facing_dir), f32_at(cpu, fp + f::attr_wall_tech_speed)));
    return;
  }
  store_f32(cpu, vel, ppc::fmuls(f32_at(cpu, fp + f::facing_dir), f32_at(cpu, fp + f::attr_wall_jump_speed_x)));
  store_f32(cpu, vel + 4, f32_at(cpu, fp + f::attr_wall_jump_speed_y));
  // With this byte at 0 the full jump speed stands and the power is not computed.
  if (rt::read8(cpu, fp + f::x1969) == 0) return;
  set_fpr(cpu.regs, 1, ft_common_f32(cpu, jump_decay_base));
  set_fpr(cpu.regs, 2, ppc::frsp(int_to_float<Self>(cpu, 0, rt::read32(cpu, fp + decay_exponent), true)));
  // Base in f1, exponent in f2, result back in f1. A base of 0.9 and an exponent of 2 give 0.81,
  // so an upward speed of 3.0 becomes 2.43; an exponent of 0 leaves it at 3.0.
  call_from<Self, at::powf>(cpu);
  store_f32(cpu, vel + 4, ppc::fmuls(f32_at(cpu, vel + 4), cpu.regs.fpr[1].ps0));
}

void ftCo_PassiveWall_Anim(Cpu& cpu) {
  constexpr u32 self = at::ftCo_PassiveWall_Anim;
  rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 freeze = fp + freeze_left;
  // Steps the freeze down and pushes off on the call that reaches 0: a count of 3 goes 2, 1, 0 and
  // the third call pushes. The outer test keeps a finished count from wrapping below 0 and pushing
  // again.
  if (rt::read32(cpu, freeze) != 0) {
    rt::write32(cpu, freeze, rt::read32(cpu, freeze) - 1);
    if (rt::read32(cpu, freeze) == 0) push_off<self>(cpu, gobj, fp);
  }
  if (sc::animation_ended<self>(cpu, gobj)) call_from<self, c::ftCo_Fall_Enter>(cpu, {gobj});
}

void ftCo_PassiveWall_IASA(Cpu& cpu) {
  constexpr u32 self = at::ftCo_PassiveWall_IASA;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // While frozen, a jump input is only noted for push_off and no other action is tried.
  if (rt::read32(cpu, fp + freeze_left) != 0) {
    if (jump_wanted<self>(cpu, fp)) rt::write32(cpu, fp + jump_request, 1);
    return;
  }
  // The checks run in order and stop at the first that takes effect, so the call below is made
  // only if none did.
  if (aerial_interrupts<self>(cpu, gobj) || sc::first_of<self, at::ftCo_800CB870>(cpu, gobj)) return;
  // The entry sets this variable to 1, so the call is open from the start until something clears
  // it.
  if (rt::read32(cpu, fp + f::script_var0) != 0) call_from<self, at::ftCo_800CEE70>(cpu, {gobj});
}

void ftCo_PassiveWall_Phys(Cpu& cpu) {
  constexpr u32 self = at::ftCo_PassiveWall_Phys;
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 fp = gobj_user_data(cpu, r.gpr[3]);
  // No gravity or slowing during the freeze, so the fighter hangs in place until push_off has
  // stored its speeds.
  if (rt::read32(cpu, fp + freeze_left) != 0) return;
  // Comes before the flag is read, so a change it makes to the flag counts in the same frame.
  call_from<self, at::ftCommon_CheckFallFast>(cpu, {fp});
  if (flag(cpu, fp, fast_falling)) {
    call_from<self, at::ftCommon_FallFast>(cpu, {fp});
  } else {
    set_fpr(r, 1, f32_at(cpu, fp + f::attr_gravity));
    set_fpr(r, 2, f32_at(cpu, fp + f::attr_terminal_fall_speed));
    call_from<self, at::ftCommon_Fall>(cpu, {fp});
  }
  // Loaded after the fall call, which may overwrite these registers. Acceleration and target are
  // both 0 and the stick is not read, so sideways input does not steer the fighter here.
  set_fpr(r, 1, 0.0);
  set_fpr(r, 2, 0.0);
  set_fpr(r, 3, f32_at(cpu, fp + f::attr_air_slowing));
  call_from<self, at::ftCommon_CalcSelfAccel_AccelToVelClamped>(cpu, {fp});
}

// At register level: r4 the Fighter, r0 the freeze count and CR0 its test
// against 0, as the guest leaves them.
void ftCo_PassiveWall_Coll(Cpu& cpu) {
  constexpr u32 self = at::ftCo_PassiveWall_Coll;
  rt::Regs& r = cpu.regs;
  // Saved before the calls change LR; leave_block_port needs the value from entry.
  const u32 entry_lr = r.lr;
  enter_frame(cpu, 8);
  r.gpr[4] = rt::read32(cpu, r.gpr[3] + tul_gobj::user_data);
  r.gpr[0] = rt::read32(cpu, r.gpr[4] + freeze_left);
  ppc::cmpw(r, 0, r.gpr[0], 0);
  // r4 held the Fighter until the freeze count was read and can now be reused. Both branches take
  // the same two callback addresses; only the collision routine differs between frozen and moving.
  r.gpr[4] = c::ftCo_80096CC8;
  r.gpr[5] = c::ft_80082B1C;
  if (r.gpr[0] != 0)
    rt::call_guest(cpu, at::ft_80083318, return_after_bl<self, at::ft_80083318>(cpu));
  else
    rt::call_guest(cpu, c::ft_800831CC, return_after_bl<self, c::ft_800831CC>(cpu));
  leave_frame(cpu, 8);
  leave_block_port(cpu, entry_lr);
}

constexpr game::Port kPorts[] = {
    {at::ftCo_800C1D38, ftCo_800C1D38, rt::return_kind::r3},
    {at::ftCo_800C1E0C, ftCo_800C1E0C, rt::return_kind::r3},
    {at::ftCo_800C1E64, ftCo_800C1E64, rt::return_kind::none},
    {at::ftCo_PassiveWall_Anim, ftCo_PassiveWall_Anim, rt::return_kind::none},
    {at::ftCo_PassiveWall_IASA, ftCo_PassiveWall_IASA, rt::return_kind::none},
    {at::ftCo_PassiveWall_Phys, ftCo_PassiveWall_Phys, rt::return_kind::none},
    {at::ftCo_PassiveWall_Coll, ftCo_PassiveWall_Coll, rt::return_kind::none},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_PassiveWall
