// The wall-jump check: counts the frames of a fighter's wall contact and
// starts a wall jump when the stick is pushed away from the wall in time.
#include "game/port.h"
#include "game/records/coll_data.h"
#include "game/records/fighter.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/ft_common_data_access.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"

namespace korv::game::tu::u_vantor_ft_ftwalljump {
namespace {

namespace at {
constexpr u32 ftWallJump_8008169C = 0x8008169C;
constexpr u32 mpGetSpeed = 0x800567C0;
constexpr u32 ftCo_800C1E64 = 0x800C1E64;
}  // namespace at

namespace f = fighter;

constexpr FlagBit may_wall_jump{0x2224, 0x01};
// Counts 0 to 253 are frames since a contact fast enough to jump from. One more step reaches 0xFE,
// which reads as no contact.
constexpr u32 wall_contact_frames = f::x210C;  // u8, kNoContact and above: none
constexpr u32 wall_side = f::wall_side;
constexpr u32 wall_jumps = f::x1969;  // u8
constexpr u32 wall_speed_threshold = f::attr_wall_jump_speed;
constexpr u32 speed = f::pos_delta;  // f32, its x

constexpr u32 coll_flags = f::coll_data + coll_data::env_flags;
constexpr u32 right_point = f::coll_data + 0xB4;  // Vec2 beside the position
constexpr u32 left_point = f::coll_data + 0xBC;
// The coll_data names run the other way round: the line used for a right contact is its left_wall.
constexpr u32 right_wall_line = f::coll_data + coll_data::left_wall;
constexpr u32 left_wall_line = f::coll_data + coll_data::right_wall;
constexpr u32 kLeftWall = 0x800;
constexpr u32 kRightWall = 0x20;

// ftCommonData
constexpr u32 contact_window = 0x768;   // f32
constexpr u32 stick_threshold = 0x76C;  // f32
constexpr u32 stick_age_limit = 0x770;  // f32
constexpr u32 wall_jump_argument = 0x774;

constexpr u8 kNoContact = 0xFE;
constexpr u32 kWallJumpState = 0xCB;

// The guest converts the counters through its unsigned integer-to-float
// idiom, which is exact for a byte.
f64 byte_value(u8 v) { return f64(v); }

// Returns 1 in r3 when a wall jump starts and 0 otherwise. A fast contact opens a window at count
// 0, further frames on the same wall count up, and a fresh stick push away from the wall inside
// the window starts the jump.
void ftWallJump_8008169C(Cpu& cpu) {
  constexpr u32 self = at::ftWallJump_8008169C;
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 0x50);
  const u32 sp = r.gpr[1];
  const u32 point = sp + 0x10;
  const u32 wall_speed = sp + 0x1C;
  const u32 gobj = r.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  r.gpr[3] = 0;
  if (!flag(cpu, fp, may_wall_jump)) return;
  const u32 contacts = rt::read32(cpu, fp + coll_flags);
  if ((contacts & kLeftWall) == 0 && (contacts & kRightWall) == 0) {
    // Losing contact closes the window, so the next touch has to pass the speed test again.
    rt::write8(cpu, fp + wall_contact_frames, kNoContact);
    return;
  }
  // With both contact bits set the left wall wins. The stored side is -1 for left and 1 for right.
  const bool left = (contacts & kLeftWall) != 0;
  const f64 side = left ? -1.0 : 1.0;
  const u8 frames = rt::read8(cpu, fp + wall_contact_frames);
  if (frames <= 253 && fcmp_equal(r, f32_at(cpu, fp + wall_side), side)) {
    rt::write8(cpu, fp + wall_contact_frames, u8(frames + 1));
  } else {
    const u32 side_point = fp + (left ? left_point : right_point);
    store_f32(cpu, point, f32_at(cpu, side_point));
    store_f32(cpu, point + 4, f32_at(cpu, side_point + 4));
    store_f32(cpu, point + 8, 0.0);
    const u32 line = rt::read32(cpu, fp + (left ? left_wall_line : right_wall_line));
    // Adds the fighter's position to the side point, giving the place at which the wall's own
    // speed is asked for.
    for (u32 i = 0; i < 3; ++i)
      store_f32(cpu, point + 4 * i, ppc::fadds(f32_at(cpu, point + 4 * i), f32_at(cpu, fp + f::cur_pos + 4 * i)));
    if (call_from<self, at::mpGetSpeed>(cpu, {line, point, wall_speed}) == 0) store_f32(cpu, wall_speed, 0.0);
    // Only the x speeds count, and relative to the wall: a fighter at 1.5 against a wall at -0.5
    // gives 2.0, so a wall moving in helps to pass the test.
    const f64 relative = ppc::fabs(ppc::fsubs(f32_at(cpu, fp + speed), f32_at(cpu, wall_speed)));
    if (fcmp_greater(r, relative, f32_at(cpu, fp + wall_speed_threshold))) {
      store_f32(cpu, fp + wall_side, side);
      rt::write8(cpu, fp + wall_contact_frames, 0);
    }
  }
  // Needed again because the speed query may have left its own result in r3.
  r.gpr[3] = 0;
  // A window of 5 admits counts 0 to 4. The window has to stay at or below 254, or kNoContact
  // would pass as an open one.
  if (!fcmp_greater(r, ft_common_f32(cpu, contact_window), byte_value(rt::read8(cpu, fp + wall_contact_frames))))
    return;
  const f64 stick = f32_at(cpu, fp + f::lstick_x);
  const f64 threshold = ft_common_f32(cpu, stick_threshold);
  const bool away =
      (fcmp_equal(r, f32_at(cpu, fp + wall_side), -1.0) && fcmp_greater_or_equal(r, stick, threshold)) ||
      (fcmp_equal(r, f32_at(cpu, fp + wall_side), 1.0) && fcmp_less_or_equal(r, stick, ppc::fneg(threshold)));
  if (!away) return;
  // A stick that has been held away for too long does not count; the push must be younger than the
  // limit.
  if (!fcmp_greater(r, ft_common_f32(cpu, stick_age_limit), byte_value(rt::read8(cpu, fp + f::lstick_x_push_frames))))
    return;
  set_fpr(r, 1, f32_at(cpu, fp + wall_side));
  call_from<self, at::ftCo_800C1E64>(
      cpu, {gobj, kWallJumpState, ft_common_word(cpu, wall_jump_argument), rt::read8(cpu, fp + wall_jumps)});
  // Closes the window, so that the same contact cannot start a second jump without a new speed
  // test.
  rt::write8(cpu, fp + wall_contact_frames, kNoContact);
  const u8 jumps = rt::read8(cpu, fp + wall_jumps);
  // Stops at 255, since wrapping to 0 would make a long series look like a first jump. The call
  // above was given the count without this jump.
  if (jumps != 0xFF) rt::write8(cpu, fp + wall_jumps, u8(jumps + 1));
  r.gpr[3] = 1;
}

constexpr game::Port kPorts[] = {
    {at::ftWallJump_8008169C, ftWallJump_8008169C, rt::return_kind::r3},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_ftwalljump
