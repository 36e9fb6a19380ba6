// The bounce of a fighter flying from a hit off a wall or a ceiling it meets
// fast enough: impact effect and camera quake, the velocity reflected about
// the surface and damped, the facing turned, the fighter placed against the
// surface, an impact sound by speed and a short hurt state.
#include "game/port.h"
#include "game/records/coll_data.h"
#include "game/records/fighter.h"
#include "game/shared/conversion_slots.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/ft_common_data_access.h"
#include "game/shared/ft_state_callees.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/square_root.h"
#include "game/shared/state_callbacks.h"
#include "rt/bytes.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_FlyReflect {
namespace {

namespace at {
constexpr u32 ftCo_800C15F4 = 0x800C15F4;
constexpr u32 ftCo_800C1718 = 0x800C1718;
constexpr u32 ftCo_800C17CC = 0x800C17CC;
constexpr u32 ftCo_800C18A8 = 0x800C18A8;
constexpr u32 ftCo_FlyReflect_Anim = 0x800C1B2C;
constexpr u32 ftCo_FlyReflect_IASA = 0x800C1B64;
constexpr u32 ftCo_FlyReflect_Phys = 0x800C1B84;
constexpr u32 ftCo_FlyReflect_Coll = 0x800C1BA4;

constexpr u32 lbVector_Add_xy = 0x8000D4A0;
constexpr u32 lbVector_Mirror = 0x8000DC6C;
constexpr u32 atan2f = 0x80022C30;
constexpr u32 Camera_RequestQuake = 0x80030E44;
constexpr u32 efAsync_Spawn = 0x800676F0;
constexpr u32 ftColl_8007B760 = 0x8007B760;
constexpr u32 ftCommon_8007EBAC = 0x8007EBAC;
constexpr u32 ft_80081F2C = 0x80081F2C;
constexpr u32 ft_80082084 = 0x80082084;
constexpr u32 ftCo_DamageFly_Anim = 0x8008FD98;
constexpr u32 ftCo_DamageFly_IASA = 0x8008FF48;
constexpr u32 ftCo_80090184 = 0x80090184;
constexpr u32 ftCo_80097630 = 0x80097630;
constexpr u32 ftCo_800C1D38 = 0x800C1D38;
constexpr u32 ftCo_800C23A0 = 0x800C23A0;
constexpr u32 ftPv_SpecialN_800F1F1C = 0x800F1F1C;
constexpr u32 impact_sounds = 0x803C5700;
}  // namespace at

namespace c = ft_callees;
namespace f = fighter;
namespace sc = state_callbacks;

// State variables.
constexpr u32 bounce_countdown = 0x2358;  // u8
// A bounce off the surface recorded here is refused, so the fighter must meet another surface
// before the same one can throw it back again.
constexpr u32 last_surface = 0x2359;      // u8: 1 the -x wall, 2 the +x wall, 3 the ceiling

// ftCommonData
constexpr u32 bounce_speed = 0x1B0;
// Read as an integer word, whereas the countdown length below is a float that is converted on use.
constexpr u32 hurt_state_frames = 0x1B8;  // s32
constexpr u32 bounce_damping = 0x1BC;
constexpr u32 bounce_countdown_frames = 0x1C0;

// This offset and the ones built like it count from the fighter record, because the collision data
// is embedded in it.
constexpr u32 contact_flags = f::coll_data + coll_data::env_flags;
constexpr u32 kWallOnMinusX = 0x800;
constexpr u32 kWallOnPlusX = 0x20;
constexpr u32 kCeilingContact = 0x4000;
constexpr u32 ecb_top_y = f::coll_data + coll_data::ecb + coll_data::ecb_point::top + coll_data::ecb_point::y;
// Offset of the point's x. Its y follows four bytes later, which is how the wall test reads the
// pair.
constexpr u32 ecb_plus_x = f::coll_data + coll_data::ecb + coll_data::ecb_point::right;
constexpr u32 ecb_minus_x = f::coll_data + coll_data::ecb + coll_data::ecb_point::left;
// The sides cross over here: the wall on the fighter's +x side is kept in the left_wall record,
// and the one on the -x side in right_wall.
constexpr u32 plus_x_wall_normal = f::coll_data + coll_data::left_wall + coll_data::contact::normal;
constexpr u32 minus_x_wall_normal = f::coll_data + coll_data::right_wall + coll_data::contact::normal;
constexpr u32 ceiling_normal = f::coll_data + coll_data::ceiling + coll_data::contact::normal;

constexpr u32 kWallBounce = 247;
constexpr u32 kCeilingBounce = 248;
constexpr u32 kBounceFlags = 0x10018040;
constexpr u32 kImpactEffect = 1030;
constexpr u32 kEffectAtPositionAndAngle = 5;
constexpr u32 kQuake = 2;
constexpr u32 kRumble = 7;
enum Surface : u8 { kMinusXWall = 1, kPlusXWall = 2, kCeiling = 3 };

// Builds the vector in guest memory because the callees take its address. z is zero, since the
// contact point lies in the plane of play.
void write_offset(Cpu& cpu, u32 slot, f64 x, f64 y) {
  store_f32(cpu, slot, x);
  store_f32(cpu, slot + 4, y);
  store_f32(cpu, slot + 8, 0.0);
}

template <u32 Self>
void bounce(Cpu& cpu, u32 gobj, u32 state, u32 normal, u32 offset) {
  // This call sees the offset while the fighter is still in its old state. The next one changes
  // velocity, state and position.
  call_from<Self, at::ftPv_SpecialN_800F1F1C>(cpu, {gobj, offset});
  call_from<Self, at::ftCo_800C18A8>(cpu, {gobj, state, normal, offset});
}

// The ceiling test and bounce with the offset vector at r1 + slot.
template <u32 Self>
bool ceiling_bounce(Cpu& cpu, u32 gobj, u32 slot) {
  // Needs three things at once: upward knockback strictly above the bounce speed, ceiling contact,
  // and a last bounce that was not off the ceiling. The speed test looks at knockback alone and
  // leaves the fighter's own velocity out.
  const u32 fp = gobj_user_data(cpu, gobj);
  if (!fcmp_greater(cpu.regs, f32_at(cpu, fp + f::kb_vel + 4), ft_common_f32(cpu, bounce_speed))) return false;
  if ((rt::read32(cpu, fp + contact_flags) & kCeilingContact) == 0 || rt::read8(cpu, fp + last_surface) == kCeiling)
    return false;
  // The vector lies in the caller's stack frame, so the caller must already have entered a frame
  // with 12 free bytes at slot.
  const u32 offset = cpu.regs.gpr[1] + slot;
  write_offset(cpu, offset, 0.0, f32_at(cpu, fp + ecb_top_y));
  bounce<Self>(cpu, gobj, kCeilingBounce, fp + ceiling_normal, offset);
  // Written after the bounce, so the mark stands whatever the state change did to the state
  // variables.
  rt::write8(cpu, fp + last_surface, kCeiling);
  return true;
}

// Wall test and bounce; r3 = 1 when one happened. The knockback must point into the touched wall:
// with a bounce speed of 2.0, -2.5 bounces off the wall on the -x side, while +2.5 against that
// same wall does nothing.
void ftCo_800C15F4(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800C15F4;
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 gobj = r.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const f64 vx = f32_at(cpu, fp + f::kb_vel);
  const f64 t = ft_common_f32(cpu, bounce_speed);
  u8 side;
  u32 point, normal;
  if (fcmp_less(r, vx, ppc::fneg(t)) && (rt::read32(cpu, fp + contact_flags) & kWallOnMinusX) != 0 &&
      rt::read8(cpu, fp + last_surface) != kMinusXWall) {
    side = kMinusXWall, point = ecb_minus_x, normal = minus_x_wall_normal;
  } else if (fcmp_greater(r, vx, t) && (rt::read32(cpu, fp + contact_flags) & kWallOnPlusX) != 0 &&
             rt::read8(cpu, fp + last_surface) != kPlusXWall) {
    side = kPlusXWall, point = ecb_plus_x, normal = plus_x_wall_normal;
  } else {
    r.gpr[3] = 0;
    return;
  }
  const u32 offset = r.gpr[1] + 0x18;
  // The side point of the collision diamond is taken with both coordinates, unlike the ceiling's,
  // which uses the top's height and an x of zero.
  write_offset(cpu, offset, f32_at(cpu, fp + point), f32_at(cpu, fp + point + 4));
  bounce<self>(cpu, gobj, kWallBounce, fp + normal, offset);
  rt::write8(cpu, fp + last_surface, side);
  r.gpr[3] = 1;
}

void ftCo_800C1718(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  cpu.regs.gpr[3] = ceiling_bounce<at::ftCo_800C1718>(cpu, cpu.regs.gpr[3], 0x14) ? 1 : 0;
}

// Walls go before the ceiling, so in a corner where both would count the fighter gets the wall
// bounce alone.
void ftCo_800C17CC(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800C17CC;
  rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 gobj = cpu.regs.gpr[3];
  if (call_from<self, at::ftCo_800C15F4>(cpu, {gobj}) != 0) {
    cpu.regs.gpr[3] = 1;
    return;
  }
  cpu.regs.gpr[3] = ceiling_bounce<self>(cpu, gobj, 0x24) ? 1 : 0;
}

// Carries out a bounce that the caller has already decided on: r4 is the new state, r5 the address
// of the surface normal, r6 the address of the contact offset. The effect and quake use the old
// position, the velocity is settled before the state change, and the position is corrected after
// it.
void ftCo_800C18A8(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800C18A8;
  rt::Regs& r = cpu.regs;
  const u32 gobj = r.gpr[3], state = r.gpr[4], n = r.gpr[5], o = r.gpr[6];
  rt::Frame frame = rt::frame_enter(cpu, 104);
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 angle = r.gpr[1] + 0x28, contact = r.gpr[1] + 0x2C, vel = r.gpr[1] + 0x38;
  // World contact point, taken from the position before the fighter is moved off the surface.
  for (u32 i = 0; i < 3; ++i)
    store_f32(cpu, contact + 4 * i, ppc::fadds(f32_at(cpu, fp + f::cur_pos + 4 * i), f32_at(cpu, o + 4 * i)));
  // The arguments are -nx and ny, which gives the turn from straight up to the normal. A normal of
  // (1, 0) makes atan2(-1, 0), minus a quarter turn, and a normal of (0, 1) gives no turn.
  set_fpr(r, 1, ppc::fneg(f32_at(cpu, n)));
  set_fpr(r, 2, f32_at(cpu, n + 4));
  call_from<self, at::atan2f>(cpu);
  store_f32(cpu, angle, r.fpr[1].ps0);
  clear_float_args_flag(cpu);
  call_from<self, at::efAsync_Spawn>(
      cpu, {gobj, fp + f::effect_queue, kEffectAtPositionAndAngle, kImpactEffect, 0, contact, angle});
  call_from<self, at::Camera_RequestQuake>(cpu, {kQuake, contact});
  // Own velocity and knockback are summed in a stack copy, so the fighter's fields stay untouched
  // until the reflected result is ready.
  rt::guest_memmove(cpu, vel, fp + f::self_vel, 12);
  call_from<self, at::lbVector_Add_xy>(cpu, {vel, fp + f::kb_vel});
  call_from<self, at::lbVector_Mirror>(cpu, {vel, n});
  const f64 damping = ft_common_f32(cpu, bounce_damping);
  // Damping scales x and y after the mirror. A total of (3, -1) against a normal of (-1, 0)
  // mirrors to (-3, -1), and a damping of 0.8 leaves (-2.4, -0.8).
  store_f32(cpu, vel, ppc::fmuls(f32_at(cpu, vel), damping));
  store_f32(cpu, vel + 4, ppc::fmuls(f32_at(cpu, vel + 4), damping));
  rt::guest_memmove(cpu, fp + f::kb_vel, vel, 12);
  // The own velocity is already part of the new knockback. Left in place, it would count twice and
  // partly undo the bounce.
  for (const u32 i : {2u, 1u, 0u}) store_f32(cpu, fp + f::self_vel + 4 * i, 0.0);
  const u32 facing = fp + f::facing_dir;
  // The fighter faces the way it now flies. A horizontal speed of exactly zero faces +x.
  store_f32(cpu, facing, fcmp_less(r, f32_at(cpu, fp + f::kb_vel), 0.0) ? -1.0 : 1.0);
  sc::change_motion_state<self>(cpu, gobj, state, kBounceFlags);
  if (state == kWallBounce) {
    // fnmsubs gives s minus the product, and the facing is negated, so the new x is s + stand-off
    // * facing. From x = 10 with an offset of -3 and a stand-off of 3, facing +1, that is 7 + 3 =
    // 10, clear of a wall on the -x side.
    const f64 s = ppc::fadds(f32_at(cpu, fp + f::cur_pos), f32_at(cpu, o));
    store_f32(cpu, fp + f::cur_pos,
              ppc::fnmsubs(f32_at(cpu, fp + f::wall_stand_off), ppc::fneg(f32_at(cpu, facing)), s));
    // The position has just been moved by hand, so the collision step of the wall state runs once
    // more from the new place. Its result is not used.
    call_from<self, at::ft_80081F2C>(cpu, {gobj});
  } else {
    const u32 y = fp + f::cur_pos + 4;
    // The ceiling stand-off is added as it is, so its own sign decides which way the fighter is
    // shifted from the contact height.
    store_f32(cpu, y, ppc::fadds(f32_at(cpu, fp + f::ceiling_stand_off), ppc::fadds(f32_at(cpu, y), f32_at(cpu, o + 4))));
    call_from<self, at::ft_80082084>(cpu, {gobj});
  }
  rt::write8(cpu, fp + bounce_countdown,
             u8(float_to_int<self>(cpu, 0, ft_common_f32(cpu, bounce_countdown_frames))));
  call_from<self, at::ftCommon_8007EBAC>(cpu, {fp, kRumble, 0});
  call_from<self, at::ftColl_8007B760>(cpu, {gobj, ft_common_word(cpu, hurt_state_frames)});
  // This is the speed after damping. Own velocity was cleared above, so for (3, 4) in the
  // knockback the speed is 5, and it reaches the sound function in f1 multiplied by the push-mass
  // attribute.
  const f64 a = ppc::fadds(f32_at(cpu, fp + f::self_vel), f32_at(cpu, fp + f::kb_vel));
  const f64 b = ppc::fadds(f32_at(cpu, fp + f::self_vel + 4), f32_at(cpu, fp + f::kb_vel + 4));
  const f64 speed = guest_sqrtf(ppc::fmadds(a, a, ppc::fmuls(b, b)));
  set_fpr(r, 1, ppc::fmuls(speed, f32_at(cpu, fp + f::attr_push_mass)));
  call_from<self, at::ftCo_80097630>(cpu, {fp, at::impact_sounds});
}

// The countdown stops at zero. Without the test the byte would wrap to 255 and hold off further
// wall bounces for that many frames.
void ftCo_FlyReflect_Anim(Cpu& cpu) {
  constexpr u32 self = at::ftCo_FlyReflect_Anim;
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 countdown = gobj_user_data(cpu, gobj) + bounce_countdown;
  if (rt::read8(cpu, countdown) != 0) rt::write8(cpu, countdown, u8(rt::read8(cpu, countdown) - 1));
  call_from<self, at::ftCo_DamageFly_Anim>(cpu, {gobj});
}

// Both bounce states share this callback and the state number picks the branch. In each, the
// collision step's nonzero result ends the bounce through ftCo_80090184 before other tests are
// made.
void ftCo_FlyReflect_Coll(Cpu& cpu) {
  constexpr u32 self = at::ftCo_FlyReflect_Coll;
  rt::Frame frame = rt::frame_enter(cpu, 72);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  if (rt::read32(cpu, fp + f::motion_state_id) == kWallBounce) {
    if (call_from<self, at::ft_80081F2C>(cpu, {gobj}) != 0) {
      // The last template argument numbers the call sites when one function calls the same target
      // more than once. Keep the numbers distinct when adding a call.
      call_from<self, at::ftCo_80090184, 0>(cpu, {gobj});
      return;
    }
    // The ceiling is tested at once, even while the countdown is running. Further wall bounces
    // wait for it below.
    if (call_from<self, at::ftCo_800C23A0>(cpu, {gobj}) != 0 || ceiling_bounce<self>(cpu, gobj, 0x28)) return;
    if (rt::read8(cpu, fp + bounce_countdown) != 0) return;
    // A chain in which each test runs when the one before it reported nothing, so at most one of
    // them acts on a frame.
    if (call_from<self, at::ftCo_800C1D38, 0>(cpu, {gobj}) == 0 && call_from<self, at::ftCo_800C15F4, 0>(cpu, {gobj}) == 0)
      call_from<self, at::ftCo_800C1718>(cpu, {gobj});
    return;
  }
  // After a ceiling bounce there is no countdown to wait for, and the ceiling itself is not tested
  // again.
  if (call_from<self, at::ft_80082084>(cpu, {gobj}) != 0) {
    call_from<self, at::ftCo_80090184, 1>(cpu, {gobj});
    return;
  }
  if (call_from<self, at::ftCo_800C1D38, 1>(cpu, {gobj}) == 0) call_from<self, at::ftCo_800C15F4, 1>(cpu, {gobj});
}

// The first three functions report in r3 whether a bounce happened, and their return kind has to
// say so. Input handling is that of the ordinary damage flight.
constexpr game::Port kPorts[] = {
    {at::ftCo_800C15F4, ftCo_800C15F4, rt::return_kind::r3},
    {at::ftCo_800C1718, ftCo_800C1718, rt::return_kind::r3},
    {at::ftCo_800C17CC, ftCo_800C17CC, rt::return_kind::r3},
    {at::ftCo_800C18A8, ftCo_800C18A8, rt::return_kind::none},
    {at::ftCo_FlyReflect_Anim, ftCo_FlyReflect_Anim, rt::return_kind::none},
    {at::ftCo_FlyReflect_IASA, sc::forward<at::ftCo_FlyReflect_IASA, at::ftCo_DamageFly_IASA>, rt::return_kind::none},
    {at::ftCo_FlyReflect_Phys, sc::forward<at::ftCo_FlyReflect_Phys, c::ft_80084DB0>, rt::return_kind::none},
    {at::ftCo_FlyReflect_Coll, ftCo_FlyReflect_Coll, rt::return_kind::none},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_FlyReflect
