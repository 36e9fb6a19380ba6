// Ground alignment of a standing fighter: its legs bent so that their ends
// rest on the floor, and its body tilted by the slope of the floor line.
#include "base/fatal.h"
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/records/gobj.h"
#include "game/records/tul_jobj.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/ft_common_data_access.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/square_root.h"
#include "rt/bytes.h"

namespace korv::game::tu::u_vantor_ft_ft_0899 {
namespace {

namespace at {
constexpr u32 lb_8000B1CC = 0x8000B1CC;
constexpr u32 lbVector_Normalize = 0x8000D2EC;
constexpr u32 lbVector_Add = 0x8000D46C;
constexpr u32 lbVector_Diff = 0x8000D4F8;
constexpr u32 lbBgFlash_80020E38 = 0x80020E38;
constexpr u32 lbBgFlash_80021410 = 0x80021410;
constexpr u32 atan2f = 0x80022C30;
constexpr u32 mpLineGetNext = 0x8004DB78;
constexpr u32 mpLineGetPrev = 0x8004DC04;
constexpr u32 mpLib_8004DD90_Floor = 0x8004DD90;
constexpr u32 mpFloorGetRight = 0x80053FF4;
constexpr u32 mpFloorGetLeft = 0x80054158;
constexpr u32 mpLineGetV1Pos = 0x80054B14;
constexpr u32 mpLineGetV0Pos = 0x80054BC0;
constexpr u32 mpLineGetKind = 0x80054C6C;
constexpr u32 mpLineGetNormal = 0x80054DFC;
constexpr u32 ftPartSetRotX = 0x8007592C;
constexpr u32 fn_8008998C = 0x8008998C;
constexpr u32 ft_80089B08 = 0x80089B08;
constexpr u32 ft_8008A1B8 = 0x8008A1B8;
constexpr u32 db_804D4AF8 = 0x804D4AF8;
}  // namespace at

namespace f = fighter;

constexpr FlagBit alignment_off{0x2219, 0x04};
constexpr FlagBit slope_tilt_on{0x221C, 0x01};
constexpr FlagBit first_leg_on{0x221D, 0x80};
constexpr FlagBit second_leg_on{0x221D, 0x40};
// Covers 0x01 of the first byte and 0x80 and 0x40 of the second, the masks of slope_tilt_on,
// first_leg_on and second_leg_on. Moving one of those flags means changing this mask and the shift
// too.
constexpr u32 kSwitchMask = 0x01C0;  // of the halfword at the switches
constexpr u32 kSwitchShift = 6;
constexpr u32 kTiltSwitch = 0x4;
constexpr u32 floor_normal = f::coll_floor_normal;

// LegChainParams, through the kind data.
constexpr u32 kKindLegParams = 0x58;
constexpr u32 params_joint_a = 0x00;  // u8 per leg
constexpr u32 params_upper_length = 0x04;
constexpr u32 params_joint_b = 0x08;
constexpr u32 params_lower_length = 0x0C;
constexpr u32 params_joint_c = 0x10;
constexpr u32 params_lower_length_end = 0x18;

// LegChain
namespace leg {
constexpr u32 joint_a = 0x00;
constexpr u32 joint_b = 0x04;
constexpr u32 joint_c = 0x08;
constexpr u32 pos_a = 0x0C;
constexpr u32 pos_b = 0x18;
constexpr u32 pos_c = 0x24;
constexpr u32 work = 0x30;
constexpr u32 target = 0x3C;
constexpr u32 upper_length = 0x48;
constexpr u32 lower_length = 0x4C;
constexpr u32 bend_limit = 0x50;
constexpr u32 reach_limit = 0x54;
}  // namespace leg

// Slots of the alignment frame.
constexpr u32 kLineLength = 0x10;
constexpr u32 kNeighbourNormal = 0x14;
constexpr u32 kVertex0 = 0x24;
constexpr u32 kVertex1 = 0x30;
constexpr u32 kLegNormal = 0x9C;
constexpr u32 kLegChain = 0xA8;
// The first leg's copies start at 0x8C, 0x7C and 0x6C and end where kLegNormal begins. The second
// leg's start at 0x5C, 0x4C and 0x3C, just above the last vertex, so the two sets do not overlap.
constexpr u32 kFirstLegCopies = 0x8C;  // A, then B and C 16 bytes lower each
constexpr u32 kSecondLegCopies = 0x5C;

constexpr f64 kPi = 3.1415927410125732;          // f32 0x40490FDB
// 70 degrees in radians; kEndTurn is 20 degrees. The literals spell out the exact single-precision
// values, so the guest's arithmetic is reproduced without a different rounding.
constexpr f64 kReachLimit = 1.2217304706573486;  // f32 0x3F9C61AA
constexpr f64 kEndTurn = 0.3490658402442932;     // f32 0x3EB2B8C2
constexpr f64 kTenDegrees = 0.1745329201221466;  // f32 0x3E32B8C2
constexpr f64 kOneDegree = 0.01745329238474369;  // f32 0x3C8EFA35
constexpr f64 kShortLine = 5.0;
constexpr f64 kFlatEnough = 9.999999747378752e-05;  // f32 0x38D1B717
// A ratio of rise to run, not an angle; it corresponds to about 24 degrees.
constexpr f64 kSlopeLimit = 0.44999998807907104;    // f32 0x3EE66666
constexpr u32 kRotationSize = 16;
constexpr u32 kFloorKind = 0x1;
constexpr u32 kNone = 0xFFFFFFFF;

constexpr u32 largest_tilt = 0x804;  // f32 of ftCommonData, degrees

// Takes the fighter, the leg chain and a slot for the floor normal. Returns 1 after handling the
// target's height and 0 when the floor is practically level with the root, which tells place_leg
// to skip the bend.
void fn_8008998C(Cpu& cpu) {
  constexpr u32 self = at::fn_8008998C;
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 0x58);
  const u32 sp = r.gpr[1];
  const u32 fp = r.gpr[3];
  const u32 chain = r.gpr[4];
  const u32 normal = r.gpr[5];
  const u32 root = gobj_object(cpu, rt::read32(cpu, fp + f::gobj));
  if (root == 0) vozaz("fn_8008998C: the fighter has no root joint (the guest's assertion of line 979)");
  const u32 root_pos = sp + 0x28;
  const u32 end = sp + 0x18;
  const u32 offset = sp + 0x14;
  rt::guest_memmove(cpu, root_pos, root + tul_jobj::translate, 12);
  // Cleared before the lookup, so that if no normal is written the caller reads a zero vector and
  // not old stack contents. The caller uses this slot even when the result is 0.
  store_f32(cpu, normal + 8, 0.0);
  store_f32(cpu, normal + 4, 0.0);
  store_f32(cpu, normal + 0, 0.0);
  const u32 line = rt::read32(cpu, fp + f::coll_floor_line);
  const u32 found =
      call_from<self, at::mpLib_8004DD90_Floor>(cpu, {line, chain + leg::target, offset, sp + 0x10, normal});
  f64 v;
  // With no floor at the target, the nearer end of the floor stands in: the left end is fetched
  // first and replaced by the right one if the target lies to the right of it.
  if (found == kNone) {
    call_from<self, at::mpFloorGetLeft>(cpu, {rt::read32(cpu, fp + f::coll_floor_line), end});
    if (fcmp_greater(r, f32_at(cpu, chain + leg::target), f32_at(cpu, end)))
      call_from<self, at::mpFloorGetRight>(cpu, {rt::read32(cpu, fp + f::coll_floor_line), end});
    v = ppc::fsubs(f32_at(cpu, end + 4), f32_at(cpu, root_pos + 4));
  } else {
    // Floor height at the target relative to the root. With target height 12, offset -3 and root
    // height 10, the result is 12 - 3 - 10 = -1, and the target later moves from 12 to 11.
    v = ppc::fsubs(ppc::fadds(f32_at(cpu, chain + leg::target + 4), f32_at(cpu, offset)), f32_at(cpu, root_pos + 4));
  }
  if (fcmp_less(r, ppc::fabs(v), kFlatEnough)) {
    r.gpr[3] = 0;
    return;
  }
  const f64 target_x = f32_at(cpu, chain + leg::target);
  const f64 root_x = f32_at(cpu, root_pos);
  // Equal x would divide by zero below. The height change becomes 0 but the result is still 1, so
  // the chain is bent to the unchanged target.
  if (fcmp_equal(r, target_x, root_x)) {
    v = 0.0;
  } else {
    const f64 d = ppc::fsubs(target_x, root_x);
    // The change is limited in proportion to the horizontal distance from the root. For a change
    // of 3 over a distance of 4 the slope 0.75 exceeds 0.45, giving 1.8; over -4 the negative
    // limit applies and also gives 1.8, so the direction is kept.
    const f64 slope = ppc::fdivs(v, d);
    if (fcmp_greater(r, slope, kSlopeLimit))
      v = ppc::fmuls(kSlopeLimit, d);
    else if (fcmp_less(r, slope, ppc::fneg(kSlopeLimit)))
      v = ppc::fmuls(ppc::fneg(kSlopeLimit), d);
  }
  store_f32(cpu, chain + leg::target + 4, ppc::fadds(f32_at(cpu, chain + leg::target + 4), v));
  r.gpr[3] = 1;
}

// One leg, the first (Leg 0) or the second: its target from B along B to C
// at the lower length, raised or lowered to the floor, the chain bent to it
// and the end joint turned to the floor; the rotations are put back after.
template <u32 Leg>
void place_leg(Cpu& cpu, u32 fp, u32 params, u32 sp, f64 side, u32 copies) {
  // Works in the frame of ft_80089B08, which must have stored both segment lengths in the chain.
  // The indices on repeated calls keep the two legs apart: the position calls use 0 to 2 for the
  // first and 3 to 5 for the second.
  constexpr u32 self = at::ft_80089B08;
  rt::Regs& r = cpu.regs;
  const u32 chain = sp + kLegChain;
  const u32 parts = f::parts;
  const u32 joints[3] = {leg::joint_a, leg::joint_b, leg::joint_c};
  const u32 indices[3] = {params_joint_a, params_joint_b, params_joint_c};
  for (u32 i = 0; i < 3; ++i) {
    const u32 index = rt::read8(cpu, params + indices[i] + Leg);
    // The parameter byte selects a 16-byte entry of the parts table, whose first word is the
    // joint. Index 5 reads at offset 80.
    rt::write32(cpu, chain + joints[i], rt::read32(cpu, rt::read32(cpu, fp + parts) + index * 16));
  }
  store_f32(cpu, chain + leg::bend_limit, ppc::fdivs(kPi, 2.0));
  store_f32(cpu, chain + leg::reach_limit, kReachLimit);
  call_from<self, at::lb_8000B1CC, 3 * Leg + 0>(cpu, {rt::read32(cpu, chain + leg::joint_a), 0, chain + leg::pos_a});
  call_from<self, at::lb_8000B1CC, 3 * Leg + 1>(cpu, {rt::read32(cpu, chain + leg::joint_b), 0, chain + leg::pos_b});
  call_from<self, at::lb_8000B1CC, 3 * Leg + 2>(cpu, {rt::read32(cpu, chain + leg::joint_c), 0, chain + leg::pos_c});
  // Turns the direction from B to C into a point at the full lower length. With B at height 10, C
  // straight below at 6 and a length of 5, the target is at height 5, beyond C because the length
  // includes the end segment.
  call_from<self, at::lbVector_Diff, Leg>(cpu, {chain + leg::pos_c, chain + leg::pos_b, chain + leg::work});
  const f64 k = f32_at(cpu, chain + leg::lower_length);
  call_from<self, at::lbVector_Normalize, Leg>(cpu, {chain + leg::work});
  for (u32 i = 0; i < 3; ++i)
    store_f32(cpu, chain + leg::work + 4 * i, ppc::fmuls(f32_at(cpu, chain + leg::work + 4 * i), k));
  call_from<self, at::lbVector_Add, Leg>(cpu, {chain + leg::work, chain + leg::pos_b});
  rt::guest_memmove(cpu, chain + leg::target, chain + leg::work, 12);
  // Saved before the calls below that bend the chain and turn the end joint. The restoring loop
  // must use the same joint order and the same descending slots, or a joint would receive
  // another's rotation.
  for (u32 i = 0; i < 3; ++i)
    rt::guest_memmove(cpu, copies - kRotationSize * i, rt::read32(cpu, chain + joints[i]) + tul_jobj::rotate,
                      kRotationSize);
  // The call must run even when no bend follows, because it also fills the normal that the end
  // joint is turned to.
  if (call_from<self, at::fn_8008998C, Leg>(cpu, {fp, chain, sp + kLegNormal}) != 0)
    call_from<self, at::lbBgFlash_80021410, Leg>(cpu, {chain});
  // The float arguments go in f1 to f3, outside the argument list. They are loaded after the chain
  // calls, which may overwrite these registers.
  set_fpr(r, 1, kEndTurn);
  set_fpr(r, 2, kEndTurn);
  set_fpr(r, 3, side);
  call_from<self, at::lbBgFlash_80020E38, Leg>(cpu, {rt::read32(cpu, chain + leg::joint_c), sp + kLegNormal});
  for (u32 i = 0; i < 3; ++i)
    rt::guest_memmove(cpu, rt::read32(cpu, chain + joints[i]) + tul_jobj::rotate, copies - kRotationSize * i,
                      kRotationSize);
}

// The angle of a neighbouring floor line, facing-signed by the caller.
template <u32 K>
bool neighbour_angle(Cpu& cpu, u32 line, u32 normal, f64& angle) {
  // On false the caller's angle is left untouched, which is why the result must be tested before
  // the angle is used.
  constexpr u32 self = at::ft_80089B08;
  // The missing-neighbour value has to be caught before it is passed on as a line number.
  if (line == kNone) return false;
  if ((call_from<self, at::mpLineGetKind, K>(cpu, {line}) & kFloorKind) == 0) return false;
  call_from<self, at::mpLineGetNormal, K>(cpu, {line, normal});
  // The x component goes first, so the angle is measured from the vertical: a level floor with
  // normal (0, 1) gives 0, not a quarter turn.
  set_fpr(cpu.regs, 1, f32_at(cpu, normal));
  set_fpr(cpu.regs, 2, f32_at(cpu, normal + 4));
  call_from<self, at::atan2f, K + 1>(cpu);
  angle = cpu.regs.fpr[1].ps0;
  return true;
}

// Runs for a grounded fighter whose alignment is not switched off. The leg part and the tilt part
// have separate switches, so either can run without the other.
void ft_80089B08(Cpu& cpu) {
  constexpr u32 self = at::ft_80089B08;
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 0x130);
  const u32 sp = r.gpr[1];
  const u32 fp = gobj_user_data(cpu, r.gpr[3]);
  if (flag(cpu, fp, alignment_off)) return;
  if (rt::read32(cpu, fp + f::ground_or_air) != 0) return;
  // This global value gates the legs alone; the slope tilt below is still applied when it is zero.
  if (rt::read32(cpu, sda_address(cpu, at::db_804D4AF8)) != 0) {
    const u32 params = rt::read32(cpu, rt::read32(cpu, fp + f::kind_data) + kKindLegParams);
    const u32 chain = sp + kLegChain;
    store_f32(cpu, chain + leg::upper_length,
              ppc::fmuls(f32_at(cpu, params + params_upper_length), f32_at(cpu, fp + f::scale)));
    // The lower length joins the lower segment and the end segment before scaling. Lengths 4 and 1
    // at scale 1.5 give 7.5.
    store_f32(cpu, chain + leg::lower_length,
              ppc::fmuls(f32_at(cpu, fp + f::scale), ppc::fadds(f32_at(cpu, params + params_lower_length),
                                                                f32_at(cpu, params + params_lower_length_end))));
    // Both legs use the same chain slots in turn, so the second overwrites the joints, positions
    // and target of the first. The scaled lengths are shared and must survive the first call.
    if (flag(cpu, fp, first_leg_on)) place_leg<0>(cpu, fp, params, sp, -1.0, sp + kFirstLegCopies);
    if (flag(cpu, fp, second_leg_on)) place_leg<1>(cpu, fp, params, sp, 1.0, sp + kSecondLegCopies);
  }
  if (!flag(cpu, fp, slope_tilt_on)) return;
  const u32 line = rt::read32(cpu, fp + f::coll_floor_line);
  set_fpr(r, 1, f32_at(cpu, fp + floor_normal));
  set_fpr(r, 2, f32_at(cpu, fp + floor_normal + 4));
  call_from<self, at::atan2f, 0>(cpu);
  // The facing sign turns the world slope into a forward or backward tilt, so the same floor gives
  // opposite values for the two facings.
  f64 m = ppc::fmuls(f32_at(cpu, fp + f::facing_dir), r.fpr[1].ps0);
  call_from<self, at::mpLineGetV1Pos>(cpu, {line, sp + kVertex1});
  call_from<self, at::mpLineGetV0Pos>(cpu, {line, sp + kVertex0});
  const f64 dy = ppc::fsubs(f32_at(cpu, sp + kVertex1 + 4), f32_at(cpu, sp + kVertex0 + 4));
  const f64 dx = ppc::fsubs(f32_at(cpu, sp + kVertex1), f32_at(cpu, sp + kVertex0));
  // Squared length of the line: differences of 3 and 4 give 25, hence length 5, which no longer
  // counts as short.
  const f64 q = ppc::fmadds(dx, dx, ppc::fmuls(dy, dy));
  const f64 length = guest_sqrtf_to_slot(cpu, q, sp + kLineLength);
  if (fcmp_less(r, length, kShortLine)) {
    // Starts at 0 so that a missing neighbour counts as level. With facing 1, a next angle of 0.2
    // and a previous one of 0.4 give 0.3. The previous line alone gives 0.2, since it is still
    // halved, while the next line alone gives its full angle.
    f64 g = 0.0;
    f64 angle = 0.0;
    if (neighbour_angle<0>(cpu, call_from<self, at::mpLineGetNext>(cpu, {line}), sp + kNeighbourNormal, angle))
      g = ppc::fmuls(f32_at(cpu, fp + f::facing_dir), angle);
    if (neighbour_angle<1>(cpu, call_from<self, at::mpLineGetPrev>(cpu, {line}), sp + kNeighbourNormal, angle))
      g = ppc::fmuls(0.5, ppc::fmadds(f32_at(cpu, fp + f::facing_dir), angle, g));
    // A short line keeps its own angle while it is within ten degrees of its neighbours' value, so
    // a small bump does not jerk the body but gentle slopes still count.
    if (fcmp_greater(r, ppc::fabs(ppc::fsubs(g, m)), kTenDegrees)) m = g;
  }
  // The limit is stored in degrees and the angle is in radians. A stored 30 gives about 0.52, and
  // the tilt is held between -0.52 and 0.52.
  const f64 limit = ppc::fmuls(kOneDegree, ft_common_f32(cpu, largest_tilt));
  if (fcmp_less(r, limit, m))
    m = limit;
  else if (fcmp_less(r, m, ppc::fneg(limit)))
    m = ppc::fneg(limit);
  set_fpr(r, 1, m);
  call_from<self, at::ftPartSetRotX>(cpu, {fp, 0});
}

// Takes the entity and a three-bit value: 4 for the tilt, 2 for the first leg, 1 for the second.
// Value 5 becomes 0x140. Higher bits are dropped and the rest of the halfword is preserved.
void ft_8008A1B8(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 fp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  const u32 value = cpu.regs.gpr[4];
  const u16 switches = rt::read16(cpu, fp + f::state_field_k);
  rt::write16(cpu, fp + f::state_field_k, u16((switches & ~kSwitchMask) | ((value & 7) << kSwitchShift)));
  // With the tilt on, ft_80089B08 will set the rotation itself. With it off, that function returns
  // before writing it, so the last tilt would stay on the body unless it is zeroed here.
  if ((value & kTiltSwitch) != 0) return;
  set_fpr(cpu.regs, 1, 0.0);
  call_from<at::ft_8008A1B8, at::ftPartSetRotX>(cpu, {fp, 0});
}

constexpr game::Port kPorts[] = {
    {at::fn_8008998C, fn_8008998C, rt::return_kind::r3},
    {at::ft_80089B08, ft_80089B08, rt::return_kind::none},
    {at::ft_8008A1B8, ft_8008A1B8, rt::return_kind::none},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_ft_0899
