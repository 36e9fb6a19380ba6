// The tremlow route's car mover: every frame each running car goes on along
// its cycle of road, blend to the course, course and blend back to the road,
// its joint is placed and turned, and a car that passes close to the
// player-1 fighter shakes the camera and makes its sounds (the warning car
// shows the hazard warning instead).
#include "game/records/tul_jobj.h"
#include "game/shared/byte_bit_fields.h"
#include "game/shared/float_call.h"
#include "game/shared/float_compare.h"
#include "game/shared/float_result_call.h"
#include "game/shared/stack_conversions.h"
#include "game/shared/word_copy.h"
#include "game/tu/vantor__gr__grtremlowroute/fields.h"
#include "game/tu/vantor__gr__grtremlowroute/ports.h"
#include "ppc/fp_fused.h"

namespace korv::game::tu::u_vantor_gr_grtremlowroute {

namespace {

namespace tr = traffic;

// The mover's constants in the game's data.
namespace constant {
// These are addresses of single floats, not the values. start and end bound both path positions of
// a car, and start is also used for a fresh roll and for the third road angle.
constexpr u32 start = 0x804DB950, end = 0x804DB954, lane = 0x804DB958;
constexpr u32 roll_span = 0x804DB95C, roll_base = 0x804DB960;
constexpr u32 road_rot_y = 0x804DB970, lift = 0x804DB974, lane_step = 0x804DB978;
constexpr u32 road_leave = 0x804DB97C, roll_step = 0x804DB980, course_leave = 0x804DB984;
constexpr u32 pass_range = 0x804DB988, near_range = 0x804DB98C;
}  // namespace constant

// The mover's guest frame.
namespace slot {
// The slots below are byte offsets from the guest stack pointer after the frame is entered. A
// vector takes 12 bytes, so rotation at 0x190 ends where position at 0x19C begins, and position
// ends at warning_frames, 0x1A8. A slot that is moved or widened must not run into its neighbour.
constexpr u32 kFrame = 0x250;
// These are shared by all four road states: each state leaves its result in position and rotation,
// which place and near_player then read.
constexpr u32 player = 0x184, position = 0x19C, rotation = 0x190, warning_frames = 0x1A8;
// road
constexpr u32 road_edge0 = 0xFC, road_edge1 = 0x108, road_dir = 0x114;
// course
constexpr u32 course_up = 0xD8, course_fwd = 0xCC, course_side = 0xE4, course_euler = 0xF0;
// to the course
constexpr u32 tc_edge0 = 0xA8, tc_edge1 = 0xB4, tc_dir = 0xC0, tc_road = 0x174, tc_road_rot = 0x15C;
constexpr u32 tc_course = 0x168, tc_up = 0x84, tc_fwd = 0x78, tc_side = 0x90, tc_euler = 0x9C;
// to the road
constexpr u32 tr_course = 0x144, tr_up = 0x54, tr_fwd = 0x48, tr_side = 0x60, tr_euler = 0x6C, tr_rot = 0x12C;
constexpr u32 tr_edge0 = 0x24, tr_edge1 = 0x30, tr_dir = 0x3C, tr_road = 0x138;
}  // namespace slot

constexpr u32 kTranslationLine = 916;
// The __assert sites in the guest's order: each setter's checks, then the
// null check of its inline dirty test.
constexpr u32 kTranslationAssert = 0, kRotationXAssert = 2, kRotationYAssert = 5, kRotationZAssert = 8;
constexpr u32 kWarningSound = 490001, kPassSound = 490006;
// Out of 100: the draw gives 0 to 99, and 40 or more stays silent, so 40 draws in 100 lead to a
// sound.
constexpr u32 kCarSoundChance = 40;

// The order of the fields matters, since read_constants fills them by position and not by name. A
// field added in only one of the two places shifts the values after it.
struct Constants {
  f64 start, end, lane, roll_span, roll_base, road_rot_y, lift, lane_step, road_leave, roll_step, course_leave,
      pass_range, near_range;
};

Constants read_constants(Cpu& cpu) {
  namespace c = constant;
  const auto s = [&](u32 a) { return sda2_f32(cpu, a); };
  return {s(c::start),     s(c::end),       s(c::lane),         s(c::roll_span),  s(c::roll_base),
          s(c::road_rot_y), s(c::lift),     s(c::lane_step),    s(c::road_leave), s(c::roll_step),
          s(c::course_leave), s(c::pass_range), s(c::near_range)};
}

// A view made for a single frame's call. The lasting state is in guest memory, in the car records
// and the traffic record at gp, which is why every method can be const. The site numbers passed
// along tell apart the guest's separate calls to one function.
struct Mover {
  Cpu& cpu;
  u32 sp, gp;
  const Constants& k;

  u32 car() const { return rt::read32(cpu, gp + tr::cars); }
  f64 get(u32 car_at, u32 field) const { return f32_at(cpu, car_at + field); }
  void put(u32 car_at, u32 field, f64 v) const { store_f32(cpu, car_at + field, v); }
  u32 spline(u32 field) const { return rt::read32(cpu, gp + field); }
  // The flags and the road state share one byte, so set_state writes through the kState mask to
  // leave the other bits as they were.
  bool flag(u32 car_at, u8 mask) const { return (rt::read8(cpu, car_at + car::flags) & mask) != 0; }
  void set_state(u32 car_at, u32 state) const { write_byte_bits(cpu, car_at + car::flags, car::kState, state); }

  // out is a slot offset and path a field of the traffic record that holds a spline pointer;
  // neither is an address yet.
  void point(u32 out, u32 path, f64 t, u32 site) const {
    call_with_floats(cpu, at::splGetSplinePoint, {sp + out, spline(path)}, {t}, site);
  }
  void direction(u32 out, u32 path, f64 t, u32 site) const {
    call_with_floats(cpu, at::lbShadow_8000E9F0, {sp + out, spline(path)}, {t}, site);
  }
  // Works in place and rounds each product to single precision, as the guest's fmuls does.
  void scale(u32 v, f64 s) const {
    for (u32 c = 0; c < 3; ++c) store_f32(cpu, sp + v + 4 * c, ppc::fmuls(f32_at(cpu, sp + v + 4 * c), s));
  }
  f64 single(u32 at) const { return f32_at(cpu, sp + at); }

  // value toward target by step, never beyond it.
  void step_toward(u32 car_at, u32 value, u32 target, f64 step) const {
    // With value 0.50, target 0.52 and step 0.05, the sum 0.55 is stored first, then found to be
    // past the target and replaced by 0.52. A value that equals its target is left alone, so the
    // car does not tremble around it.
    const f64 v = get(car_at, value), t = get(car_at, target);
    if (fcmp_less(cpu.regs, v, t)) {
      const f64 n = ppc::fadds(v, step);
      put(car_at, value, n);
      if (fcmp_greater(cpu.regs, n, get(car_at, target))) put(car_at, value, get(car_at, target));
    } else if (fcmp_greater(cpu.regs, v, t)) {
      const f64 n = ppc::fsubs(v, step);
      put(car_at, value, n);
      if (fcmp_less(cpu.regs, n, get(car_at, target))) put(car_at, value, get(car_at, target));
    }
  }

  // The road point between the edges at `lane` into `out`, edge 0's point
  // at `edge0`; each state makes these calls from sites of its own.
  template <u32 PointK, u32 DiffK, u32 AddK>
  void road_point(u32 out, u32 edge0, u32 edge1, u32 dir, f64 t, f64 lane, u32 direction_site) const {
    // The result is edge0 + lane * (edge1 - edge0): lane 0 lies on edge 0, lane 1 on edge 1, and
    // 0.25 a quarter of the way across. The direction is taken from edge 0 alone and stays in dir
    // for the caller's heading.
    point(edge0, tr::road_edge_0, t, PointK);
    point(edge1, tr::road_edge_1, t, PointK + 1);
    direction(dir, tr::road_edge_0, t, direction_site);
    call_from<kBody, at::lbVector_Diff, DiffK>(cpu, {sp + edge1, sp + edge0, sp + out});
    scale(out, lane);
    call_from<kBody, at::lbVector_Add, AddK>(cpu, {sp + out, sp + edge0});
  }

  // The course's basis at u turned by `angle` about the direction of travel.
  template <u32 BasisK>
  void course_basis(u32 up, u32 fwd, u32 side, u32 euler, u32 pos, f64 u, f64 angle, u32 point_site,
                    u32 direction_site) const {
    // The up-vector is copied afresh for each basis, because the steps below overwrite it and lift
    // later scales it.
    copy_words(cpu, sp + up, at::grTw_Route_803B83E0, 12);
    point(pos, tr::course_spline, u, point_site);
    direction(fwd, tr::course_spline, u, direction_site);
    // Must come before the cross product and the turn, since the direction also serves as the unit
    // axis of rotation.
    call_from<kBody, at::grTremlowRoute_8020DD64, 3 * BasisK>(cpu, {sp + fwd});
    call_from<kBody, at::PSVECCrossProduct, 2 * BasisK>(cpu, {sp + up, sp + fwd, sp + side});
    // Only the side vector is turned by the roll. The up-vector is then rebuilt from direction and
    // side, so the three stay at right angles to each other.
    call_with_floats(cpu, at::lbVector_RotateAboutUnitAxis, {sp + side, sp + fwd}, {angle}, BasisK);
    call_from<kBody, at::grTremlowRoute_8020DD64, 3 * BasisK + 1>(cpu, {sp + side});
    call_from<kBody, at::PSVECCrossProduct, 2 * BasisK + 1>(cpu, {sp + fwd, sp + side, sp + up});
    call_from<kBody, at::grTremlowRoute_8020DD64, 3 * BasisK + 2>(cpu, {sp + up});
    // The angles are taken while all three vectors still have unit length; lift, which stretches
    // up, has to run afterwards.
    call_from<kBody, at::Ground_801C5AEC, BasisK>(cpu, {sp + euler, sp + fwd, sp + side, sp + up});
  }

  // The course point lifted along the up-vector by the stage's scale.
  template <u32 BasisK, u32 AddK>
  void lift(u32 up, u32 pos) const {
    // The stage's scale comes back in f1 and is used at once. up is stretched in place, so it is
    // no longer a unit vector after this.
    call_from<kBody, at::Ground_801C0498, BasisK>(cpu);
    scale(up, ppc::fmuls(k.lift, cpu.regs.fpr[1].ps0));
    call_from<kBody, at::lbVector_Add, AddK>(cpu, {sp + pos, sp + up});
  }

  // The angle of the direction's y against its x, so it measures the climb of the road and not a
  // turn in the ground plane.
  f64 heading(u32 dir, u32 site) const {
    return call_float_function(cpu, at::atan2f, {single(dir + 4), single(dir)}, site);
  }
  // Only the first angle follows the road, with its sign turned round; the other two are
  // constants.
  void road_rotation(u32 out, f64 h) const {
    store_f32(cpu, sp + out, -h);
    store_f32(cpu, sp + out + 4, k.road_rot_y);
    store_f32(cpu, sp + out + 8, k.start);
  }

  // The lane is stepped before the point is worked out, so a lane change shows in the same frame.
  // The car is still placed on the road in the frame that changes the state.
  void on_road(u32 c) const {
    step_toward(c, car::lane, car::lane_target, k.lane_step);
    const f64 t = get(c, car::road_pos), l = get(c, car::lane);
    road_point<0, 0, 0>(slot::position, slot::road_edge0, slot::road_edge1, slot::road_dir, t, l, 0);
    road_rotation(slot::rotation, heading(slot::road_dir, 0));
    if (fcmp_greater(cpu.regs, get(c, car::road_pos), k.road_leave)) {
      // The course values must be reset here: run moves course_pos on in every state, so it has
      // been growing unused while the car was on the road.
      set_state(c, route::to_course);
      put(c, car::course_pos, k.start);
      put(c, car::roll, k.start);
      call_from<kBody, at::TUL_Randf, 0>(cpu);
      // The new roll is roll_span * random - roll_base. With a span of 2 and a base of 1, a draw
      // of 0.75 would give 0.5, and a draw of 0.25 would give -0.5.
      put(c, car::roll_target, ppc::fmsubs(k.roll_span, cpu.regs.fpr[1].ps0, k.roll_base));
      // Remembers where the blend begins, so that its weight starts from zero at this position.
      put(c, car::blend_start, get(c, car::road_pos));
    }
  }

  void on_course(u32 c) const {
    step_toward(c, car::roll, car::roll_target, k.roll_step);
    const f64 u = get(c, car::course_pos), a = get(c, car::roll);
    course_basis<0>(slot::course_up, slot::course_fwd, slot::course_side, slot::course_euler, slot::position, u, a, 2,
                    1);
    copy_words(cpu, sp + slot::rotation, sp + slot::course_euler, 12);
    lift<0, 1>(slot::course_up, slot::position);
    // The car re-enters the road in the fixed lane. It gets a random target, but does not drift
    // towards it until on_road runs again, as the blend leaves the lane alone.
    if (fcmp_greater(cpu.regs, get(c, car::course_pos), k.course_leave)) {
      set_state(c, route::to_road);
      put(c, car::road_pos, k.start);
      put(c, car::lane, k.lane);
      call_from<kBody, at::TUL_Randf, 1>(cpu);
      put(c, car::lane_target, cpu.regs.fpr[1].ps0);
      put(c, car::blend_start, get(c, car::course_pos));
      // Lets this car make its near-pass sound once more on the next cycle.
      clear_byte_bits(cpu, c + car::flags, car::kNearPassDone);
      // The pass sound's flag is shared by all cars, so only the warning car's cycle makes it
      // ready again.
      if (flag(c, car::kWarningCar)) clear_byte_bits(cpu, gp + tr::flags, tr::kPassSoundDone);
    }
  }

  void to_course(u32 c) const {
    // The weight w is the share of the blend already covered: from start 0.8 to end 1.0, a
    // position of 0.9 gives 0.5. With end at 1, the lane used moves from the car's own lane at w =
    // 0 to the fixed lane at w = 1, while the stored lane stays unchanged.
    const f64 s = get(c, car::blend_start), t = get(c, car::road_pos), l = get(c, car::lane);
    const f64 w = ppc::fdivs(ppc::fsubs(t, s), ppc::fsubs(k.end, s));
    const f64 m = ppc::fmadds(ppc::fsubs(k.end, w), ppc::fsubs(l, k.lane), k.lane);
    road_point<3, 1, 2>(slot::tc_road, slot::tc_edge0, slot::tc_edge1, slot::tc_dir, t, m, 2);
    road_rotation(slot::tc_road_rot, heading(slot::tc_dir, 1));
    const f64 u = get(c, car::course_pos), a = get(c, car::roll);
    course_basis<1>(slot::tc_up, slot::tc_fwd, slot::tc_side, slot::tc_euler, slot::tc_course, u, a, 5, 3);
    lift<1, 3>(slot::tc_up, slot::tc_course);
    // The position is road + w * (course - road). The angles are not blended: they stay the road's
    // until the state changes.
    call_from<kBody, at::lbVector_Diff, 2>(cpu, {sp + slot::tc_course, sp + slot::tc_road, sp + slot::position});
    scale(slot::position, w);
    call_from<kBody, at::lbVector_Add, 4>(cpu, {sp + slot::position, sp + slot::tc_road});
    copy_words(cpu, sp + slot::rotation, sp + slot::tc_road_rot, 12);
    // The exact comparison works because run sets a position that passes the end to the end
    // itself.
    if (fcmp_equal(cpu.regs, get(c, car::road_pos), k.end)) set_state(c, route::course);
  }

  void to_road(u32 c) const {
    // The mirror of to_course, with the weight measured along the course. The roll is scaled by
    // the part of the blend that is left, so the car levels out before it reaches the road, and
    // the stored roll is not changed.
    const f64 s = get(c, car::blend_start), u = get(c, car::course_pos), a = get(c, car::roll);
    const f64 w = ppc::fdivs(ppc::fsubs(u, s), ppc::fsubs(k.end, s));
    const f64 b = ppc::fmuls(ppc::fsubs(k.end, w), a);
    course_basis<2>(slot::tr_up, slot::tr_fwd, slot::tr_side, slot::tr_euler, slot::tr_course, u, b, 6, 4);
    copy_words(cpu, sp + slot::tr_rot, sp + slot::tr_euler, 12);
    lift<2, 5>(slot::tr_up, slot::tr_course);
    const f64 t = get(c, car::road_pos), l = get(c, car::lane);
    road_point<7, 3, 6>(slot::tr_road, slot::tr_edge0, slot::tr_edge1, slot::tr_dir, t, l, 5);
    heading(slot::tr_dir, 2);
    call_from<kBody, at::lbVector_Diff, 4>(cpu, {sp + slot::tr_road, sp + slot::tr_course, sp + slot::position});
    scale(slot::position, w);
    call_from<kBody, at::lbVector_Add, 7>(cpu, {sp + slot::position, sp + slot::tr_course});
    // The angles stay the course's throughout this blend, with the roll already reduced.
    copy_words(cpu, sp + slot::rotation, sp + slot::tr_rot, 12);
    if (fcmp_equal(cpu.regs, get(c, car::course_pos), k.end)) set_state(c, route::road);
  }

  void place(u32 joint) const {
    set_joint_vector3<kBody, 0, kTranslationAssert>(cpu, kJointTexts, joint, tul_jobj::translate, sp + slot::position,
                                                    kTranslationLine, 0, 0);
    // The three angles lie 4 bytes apart and go to joint axes 0, 1 and 2 in turn.
    const u32 r = sp + slot::rotation;
    set_joint_euler<kBody, 1, kRotationXAssert>(cpu, kJointTexts, joint, 0, f32_at(cpu, r),
                                                joint_header_line::set_rotation_x);
    set_joint_euler<kBody, 2, kRotationYAssert>(cpu, kJointTexts, joint, 1, f32_at(cpu, r + 4),
                                                joint_header_line::set_rotation_y);
    set_joint_euler<kBody, 3, kRotationZAssert>(cpu, kJointTexts, joint, 2, f32_at(cpu, r + 8),
                                                joint_header_line::set_rotation_z);
  }

  // The player inside the square of half side `range` around the car, x and
  // z only.
  bool inside(f64 range) const {
    // With the car at x = 100 and a range of 10, the player's x must lie strictly between 90 and
    // 110, and z likewise; exactly on the border counts as outside. Height plays no part, so a
    // player far above the car is still inside.
    const f64 px = single(slot::player), pz = single(slot::player + 8);
    const f64 x = single(slot::position), z = single(slot::position + 8);
    return fcmp_less(cpu.regs, ppc::fsubs(x, range), px) && fcmp_less(cpu.regs, px, ppc::fadds(range, x)) &&
           fcmp_less(cpu.regs, ppc::fsubs(z, range), pz) && fcmp_less(cpu.regs, pz, ppc::fadds(range, z));
  }

  void near_player(u32 c) const {
    // The first ordinary car within range takes the shared flag, and the others then keep silent
    // until the flag is cleared.
    if (inside(k.pass_range) && !flag(c, car::kWarningCar) &&
        (rt::read8(cpu, gp + tr::flags) & tr::kPassSoundDone) == 0) {
      set_byte_bits(cpu, gp + tr::flags, tr::kPassSoundDone);
      call_from<kBody, at::Ground_801C53EC, 0>(cpu, {kPassSound});
    }
    if (!inside(k.near_range)) {
      // Once the warning car is out of range the warning is armed again, so it shows once per
      // approach and not in every frame.
      if (flag(c, car::kWarningCar) && (rt::read8(cpu, gp + tr::flags) & tr::kWarningShown) != 0)
        clear_byte_bits(cpu, gp + tr::flags, tr::kWarningShown);
      return;
    }
    if (!flag(c, car::kWarningCar)) {
      // The shake is asked for in each frame the car is close; the sound below is tried once per
      // pass.
      call_from<kBody, at::Camera_RequestQuake>(cpu, {1, 0});
      if (flag(c, car::kNearPassDone)) return;
      // Set before the draw, so a draw that ends in silence also uses up this pass and is not
      // repeated in the next frame.
      set_byte_bits(cpu, c + car::flags, car::kNearPassDone);
      if (i32(call_from<kBody, at::TUL_Randi, 0>(cpu, {100})) >= i32(kCarSoundChance)) return;
      switch (call_from<kBody, at::TUL_Randi, 1>(cpu, {3})) {
        case 0: call_from<kBody, at::Ground_801C53EC, 1>(cpu, {490005}); break;
        case 1: call_from<kBody, at::Ground_801C53EC, 2>(cpu, {490004}); break;
        case 2: call_from<kBody, at::Ground_801C53EC, 3>(cpu, {490003}); break;
        default: break;
      }
      return;
    }
    if ((rt::read8(cpu, gp + tr::flags) & tr::kWarningShown) != 0) return;
    const i32 frames =
        truncate_through(cpu, sp + slot::warning_frames, f32_at(cpu, params(cpu) + param::first_delay));
    call_from<kBody, at::un_802FD604>(cpu, {u32(frames)});
    call_from<kBody, at::Ground_801C53EC, 4>(cpu, {kWarningSound});
    set_byte_bits(cpu, gp + tr::flags, tr::kWarningShown);
  }

  // The order matters: advance the positions, let the state work out the position slot, then place
  // the joint and test the distance to the player.
  void run(u32 i, u32 joint) const {
    const u32 c = car() + car::kSize * i;
    if (!flag(c, car::kActive)) return;
    // Both positions advance in every state, since each blend needs the two to move together. Each
    // is stored, then held at the end.
    const f64 road = ppc::fadds(get(c, car::road_pos), get(c, car::road_speed));
    put(c, car::road_pos, road);
    if (fcmp_greater(cpu.regs, road, k.end)) put(c, car::road_pos, k.end);
    const f64 course = ppc::fadds(get(c, car::course_pos), get(c, car::course_speed));
    put(c, car::course_pos, course);
    if (fcmp_greater(cpu.regs, course, k.end)) put(c, car::course_pos, k.end);
    // One state runs per frame. A change made inside it takes effect in the next frame.
    switch (read_byte_bits(cpu, c + car::flags, car::kState)) {
      case route::road: on_road(c); break;
      case route::course: on_course(c); break;
      case route::to_course: to_course(c); break;
      case route::to_road: to_road(c); break;
      default: break;
    }
    // The warning car follows the same road and is tested against the player, but it moves no
    // joint.
    if (!flag(c, car::kWarningCar)) place(joint);
    near_player(c);
  }
};

}  // namespace

void grTremlowRoute_8020CD20(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, slot::kFrame);
  const u32 gobj = cpu.regs.gpr[3], sp = cpu.regs.gpr[1];
  const u32 gp = gobj_user_data(cpu, gobj), root = gobj_object(cpu, gobj);
  // Without a player-1 fighter, a model root or a first child joint, the whole call ends early and
  // no car moves in that frame.
  const u32 fighter = call_from<kBody, at::Ground_GetP1Fighter>(cpu);
  if (fighter == 0) return;
  call_from<kBody, at::ftLib_GetPos>(cpu, {fighter, sp + slot::player});
  if (root == 0) return;
  u32 joint = rt::read32(cpu, root + tul_jobj::child);
  if (joint == 0) return;
  // Read once before the loop, and the mover keeps a reference to it, so k has to outlive the
  // mover.
  const Constants k = read_constants(cpu);
  const Mover mover{cpu, sp, gp, k};
  // Every slot takes one joint of the chain, running or not.
  for (u32 i = 0; i < car::kRecords; ++i) {
    mover.run(i, joint);
    // The joint advances even when its car did not run, which keeps record i and sibling i
    // together. Past the end of the chain it stays zero.
    joint = joint == 0 ? 0 : call_from<kBody, at::grTremlowRoute_8020DA9C>(cpu, {joint});
  }
}

}  // namespace korv::game::tu::u_vantor_gr_grtremlowroute
