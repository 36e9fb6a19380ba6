// The car mover: every frame each of the thirty race cars runs on along the
// track, is placed between the track's two edges and turned along it, and
// then makes its pass-by effect and sound, smokes, is wrecked, shakes the
// camera and carries a hazard item as its damage and place say. The mover
// runs block by block, a block after each of its guest calls.
#include "game/records/gobj.h"
#include "game/records/tul_jobj.h"
#include "game/shared/call_blocks.h"
#include "game/shared/fpr_value.h"
#include "game/shared/guest_calls.h"
#include "game/shared/inline_joint_steps.h"
#include "game/shared/jobj_matrix_calls.h"
#include "game/shared/word_copy.h"
#include "game/tu/vantor__gr__grellacross/addresses.h"
#include "game/tu/vantor__gr__grellacross/fields.h"
#include "game/tu/vantor__gr__grellacross/ports.h"
#include "ppc/fp_estimate.h"
#include "ppc/fp_fused.h"

namespace korv::game::tu::u_vantor_gr_grellacross {

namespace {

namespace mo = main_object;
namespace tc = track_car;
namespace cb = call_blocks;
// This address serves twice: as the block the run starts from, and as the key under which
// call_blocks finds the return block of each call this function makes.
constexpr u32 self = at::grEllacross_801F1A34;

// The mover's constants in the game's data.
namespace constant {
constexpr u32 dir_fixed = 0x804DB3F8;
constexpr u32 lap = 0x804DB404;
constexpr u32 gap_end = 0x804DB418;
constexpr u32 gap_start = 0x804DB41C;
constexpr u32 gap_offset = 0x804DB420;
constexpr u32 gap_length = 0x804DB424;
constexpr u32 dir_low = 0x804DB484;
constexpr u32 dir_high = 0x804DB488;
constexpr u32 mid = 0x804DB4A4;
// This and half are stored as doubles and must be read with sda2_f64, unlike the singles around
// them. The square root in pass_by_sound uses lift as well, so changing it for the car's height
// would also break the distance.
constexpr u32 lift = 0x804DB4A8;  // double
constexpr u32 half = 0x804DB4B0;  // double
constexpr u32 sound_range = 0x804DB4B8;
constexpr u32 wreck_y_scale = 0x804DB4BC;
constexpr u32 wreck_y_base = 0x804DB4C0;
constexpr u32 behind_max = 0x804DB4C4;
constexpr u32 behind_min = 0x804DB4C8;
constexpr u32 box_low = 0x804DB4CC;
constexpr u32 box_high = 0x804DB4D0;
constexpr u32 quake_z_low = 0x804DB4D4;
constexpr u32 box_z_high = 0x804DB4D8;
constexpr u32 hazard_z_low = 0x804DB4DC;
constexpr u32 hazard_arg3 = 0x804DB4E0;
constexpr u32 hazard_arg6 = 0x804DB4E4;
constexpr u32 hazard_arg7 = 0x804DB4E8;
constexpr u32 fire_z_max = 0x804DB4EC;
constexpr u32 fire_z_min = 0x804DB4F0;
}  // namespace constant

// The mover's guest frame.
namespace slot {
constexpr u32 root = 0x1C;  // the square root's single
// Each chord buffer is 24 bytes, two vectors of three singles: the point at gap_end first and the
// point at gap_start 12 bytes later. So 0x20 plus 24 gives 0x38, where the next buffer starts.
constexpr u32 dir_b_chord = 0x20, dir_a_chord = 0x38, pos_b_chord = 0x50, pos_a_chord = 0x68;
constexpr u32 wreck_translation = 0x84;
// The slots from here to local stand 12 bytes apart, one vector each, so a write of more than
// three singles would run into the neighbour.
constexpr u32 up = 0x90, dir_b = 0x9C, forward = 0xA8, lateral = 0xB4;
constexpr u32 edge_b = 0xC0, edge_a = 0xCC, local = 0xD8, camera = 0xE8, position = 0xF4;
// The doubles of the constants the events compare with.
constexpr u32 wreck_y_scale = 0x100, wreck_y_base = 0x108, behind_max = 0x110, behind_min = 0x118;
constexpr u32 quake_z_low = 0x120, hazard_z_low = 0x128, fire_z_max = 0x130, fire_z_min = 0x138;
// Twelve registers, r20 to r31, take 48 bytes from 0x140 and end at 0x170. Eighteen doubles, f14
// to f31, take 144 bytes from there and end at 0x200, which is exactly the 512 of kFrame.
constexpr u32 saved_gprs = 0x140, saved_fprs = 0x170;
constexpr u32 kFrame = 512;
}  // namespace slot

constexpr JointHeaderTexts kJointTexts{at::grEc_804D46D0, at::grEc_804D46D8, at::grEc_803E347C};
constexpr u32 kPassByEffect = 282, kExplosionEffect = 227, kSmokeEffect = 278, kFireEffect = 281;
constexpr u32 kWreckModel = 5;
// Indexed by the random draw of 0 to 2 that follows the distance test.
constexpr u32 kPassBySounds[] = {380009, 380008, 380007};
// Counted in runs of the mover, not in cars. Set to 7 in one run, it is lowered to 6 at the start
// of the next and reaches 0 in the seventh run after, when a pass-by may happen again.
constexpr u32 kCooldown = 7;

// Where the mover keeps its state across calls, as the guest does: in the
// callee-saved registers its prologue saves and in its frame.
namespace reg {
// The model register is shared: it holds the wreck model while a car is wrecked and later the new
// hazard item. The two uses do not overlap, because a car wrecked in this run goes on to
// burning_wreck and not to hazard.
constexpr u32 root = 20, joint = 21, data = 22, index = 23, car = 24, model = 25, sounds = 26, spline = 27, edge = 28,
              main_ground = 29, car_ground = 30;
}  // namespace reg
namespace freg {
// The gap of the track, the lap, the direction window, the lift and the
// square root's factor, the sound range and the boxes, read before the loop.
constexpr u32 gap_end = 14, gap_start = 15, gap_offset = 16, gap_length = 17, lap = 18, dir_low = 19, dir_high = 20,
              dir_fixed = 21, lift = 22, half = 23, sound_range = 24, box_low = 25, box_high = 26, box_z_high = 27;
// The platform parameter and one lap past it, the car's parameter, and the
// share along the chord or the car's distance while its calls run.
constexpr u32 platform = 28, platform_lapped = 29, parameter = 30, carried = 31;
}  // namespace freg

// The inline joint setters, each a block after every call it makes: the
// null check (line), for rotations the quaternion check (line + 1), the
// store, then the dirty marking, whose own null check follows it among the
// __assert sites.
struct SetterSteps {
  u32 joint_reg;
  u32 line;
  bool quaternion_check;
  // Site numbers count the function's __assert calls in order. Rotation x, for example, has its
  // null check at 2, its quaternion check at 3 and the null check of its dirty marking at 4.
  u32 assert_site;  // the null check's; the quaternion check's is the next
  u32 dirty_site;
};
// Setter indexes this table, so the rows must stay in the enum's order.
constexpr SetterSteps kSetters[] = {
    {reg::joint, 916, false, 0, 0},   // the car's translation
    {reg::joint, 639, true, 2, 1},    // its rotation x
    {reg::joint, 660, true, 5, 2},    // y
    {reg::joint, 681, true, 8, 3},    // z
    {reg::model, 947, false, 11, 4},  // the wreck model's translation y
    {reg::model, 916, false, 13, 5},  // and its whole translation
};
// The three rotations must stay next to each other in x, y, z order, since set_joint_store takes
// the axis as the distance from kSetRotationX.
enum Setter : u32 { kSetTranslation, kSetRotationX, kSetRotationY, kSetRotationZ, kSetWreckY, kSetWreckTranslation };
constexpr u32 marking_assert_site(const SetterSteps& s) { return s.assert_site + (s.quaternion_check ? 2 : 1); }

constexpr u32 kDone = 1;  // no guest block is at an odd address

// Self's K-th call of Target, continued at the block it returns to, or at the
// block of its own function that the callee left by a jump to.
template <u32 Target, u32 K = rt::kSoleSite>
u32 go(Cpu& cpu, std::initializer_list<u32> args = {}) {
  // Only the general registers are set here. Float arguments must already be in f1 and up when go
  // is called.
  set_args(cpu, args);
  // The return block is looked up before the call and given to it as the place to resume.
  const u32 next = cb::after<self, Target, K>(cpu);
  const rt::ResumePoint p = rt::call_guest_resumable(cpu, Target, next);
  // After a jump the resume address has its two low bits cleared, so that it compares equal to a
  // block address. The result goes back to the run loop, so a method that returns go has nothing
  // left to do until step sees that block.
  return p.jumped ? p.resume & ~3u : next;
}

template <u32 Target, u32 K = rt::kSoleSite>
bool after(Cpu& cpu, u32 pc) {
  // K tells apart the calls of the same Target, so each K must match the one given to go.
  return pc == cb::after<self, Target, K>(cpu);
}

struct Mover {
  // The mover holds nothing but these references. Whatever a later block needs must lie in a
  // callee-saved register, in the frame or in the game's records, since each block is entered
  // afresh from step.
  Cpu& cpu;
  rt::Regs& r;

  u32 at_sp(u32 offset) const { return r.gpr[1] + offset; }
  f64 single(u32 offset) const { return f32_at(cpu, r.gpr[1] + offset); }
  f64 frame_double(u32 offset) const { return f64_at(cpu, r.gpr[1] + offset); }
  f64 f(u32 n) const { return r.fpr[n].ps0; }
  u32 car() const { return r.gpr[reg::car]; }
  u32 joint() const { return r.gpr[reg::joint]; }
  u32 gc() const { return r.gpr[reg::car_ground]; }
  u32 gm() const { return r.gpr[reg::main_ground]; }
  f64 px() const { return single(slot::position); }
  f64 py() const { return single(slot::position + 4); }
  f64 pz() const { return single(slot::position + 8); }

  bool state_bit(u8 bit) const { return (rt::read8(cpu, car() + tc::state) & bit) != 0; }
  void set_state_bit(u8 bit, bool on) const {
    // The byte is read again and written back whole, so the other state bits survive.
    const u8 b = rt::read8(cpu, car() + tc::state);
    rt::write8(cpu, car() + tc::state, on ? u8(b | bit) : u8(b & ~bit));
  }
  // Both boxes share the x and y limits and the top of z.
  bool inside_box(f64 z_low) const {
    // All six comparisons are strict, so a car exactly on a limit is outside, and so is one with a
    // NaN coordinate.
    return f(freg::box_low) < px() && px() < f(freg::box_high) && f(freg::box_low) < py() && py() < f(freg::box_high) &&
           z_low < pz() && pz() < f(freg::box_z_high);
  }
  // The edge whose point or direction comes next, and its spline.
  void take_edge(u32 field) {
    // Both registers are set together because gap_point and its later blocks use the spline, while
    // the transform calls after them use the joint. Call this before gap_point for each edge.
    r.gpr[reg::edge] = rt::read32(cpu, gm() + field);
    r.gpr[reg::spline] = rt::read32(cpu, r.gpr[reg::edge] + tul_jobj::payload);
  }
  // The directions are taken at a fixed parameter inside the window.
  f64 direction_parameter() const {
    const f64 t = f(freg::parameter);
    // The bounds are exclusive: a parameter equal to dir_low or dir_high is used as it is.
    return t > f(freg::dir_low) && t < f(freg::dir_high) ? f(freg::dir_fixed) : t;
  }

  // The edge-point rule of one copy: the point function at u, or beyond the
  // spline's stretch the straight chord between its ends (PointK the direct
  // call, PointK + 1 and + 2 the chord's ends).
  template <u32 Fn, u32 PointK>
  u32 gap_point(f64 u, u32 out, u32 chord) {
    // The carried value is how far u lies into the gap, counted from gap_end. Past gap_end it is
    // the excess, and before gap_start it is gap_offset plus u, so both sides of the lap's seam
    // measure along one chord.
    f64 along;
    if (u > f(freg::gap_end)) {
      along = ppc::fsubs(u, f(freg::gap_end));
    } else if (u < f(freg::gap_start)) {
      along = ppc::fadds(f(freg::gap_offset), u);
    } else {
      // Parameters equal to either gap limit come here, and so does a NaN, since both comparisons
      // fail for it. The NaN is passed on without rounding.
      set_fpr(r, 1, ppc::is_nan(u) ? u : ppc::frsp(u));
      return go<Fn, PointK>(cpu, {at_sp(out), r.gpr[reg::spline]});
    }
    // The distance into the gap must outlive four more calls, so it goes to f31, which callees
    // preserve.
    set_fpr(r, freg::carried, along);
    set_fpr(r, 1, f(freg::gap_end));
    return go<Fn, PointK + 1>(cpu, {at_sp(chord), r.gpr[reg::spline]});
  }
  // The rule's blocks after its calls; false when pc is none of them.
  template <u32 Fn, u32 PointK, u32 SubK, u32 AddK>
  bool gap_blocks(u32 pc, u32& next, u32 out, u32 chord, u32 (Mover::*then)()) {
    // x is the chord's start, at gap_end, and y its end, at gap_start. The subtraction turns y
    // into the chord itself, and the later steps scale it and add x back.
    const u32 x = at_sp(chord), y = x + 12;
    if (after<Fn, PointK>(cpu, pc)) {
      next = (this->*then)();
    } else if (after<Fn, PointK + 1>(cpu, pc)) {
      set_fpr(r, 1, f(freg::gap_start));
      next = go<Fn, PointK + 2>(cpu, {y, r.gpr[reg::spline]});
    } else if (after<Fn, PointK + 2>(cpu, pc)) {
      next = go<at::lbVector_Sub, SubK>(cpu, {y, x});
    } else if (after<at::lbVector_Sub, SubK>(cpu, pc)) {
      // With the car a quarter of gap_length into the gap, share is 0.25 and the result is x +
      // 0.25 * (y - x).
      const f64 share = ppc::fdivs(f(freg::carried), f(freg::gap_length));
      for (u32 c = 0; c < 3; ++c) store_f32(cpu, y + 4 * c, ppc::fmuls(f32_at(cpu, y + 4 * c), share));
      next = go<at::lbVector_Add, AddK>(cpu, {y, x});
    } else if (after<at::lbVector_Add, AddK>(cpu, pc)) {
      // The result is copied to the slot the direct call would have filled, so the continuation
      // need not know which way was taken.
      copy_words(cpu, at_sp(out), y, 12);
      next = (this->*then)();
    } else {
      return false;
    }
    return true;
  }

  u32 entry();
  u32 read_constants();
  u32 start_loop();
  u32 start_car();
  u32 edge_a_point() {
    return go<at::lb_8000B1CC, 0>(cpu, {r.gpr[reg::edge], at_sp(slot::local), at_sp(slot::edge_a)});
  }
  u32 edge_b_point() {
    return go<at::lb_8000B1CC, 1>(cpu, {r.gpr[reg::edge], at_sp(slot::local), at_sp(slot::edge_b)});
  }
  u32 edge_a_direction() {
    // The direction is transformed in place, as a point would be. The blocks that follow ask the
    // same joint again with a null input, subtract that result from this one and normalize what is
    // left.
    return go<at::lb_8000B1CC, 2>(cpu, {r.gpr[reg::edge], at_sp(slot::forward), at_sp(slot::forward)});
  }
  u32 edge_b_direction() {
    return go<at::lb_8000B1CC, 4>(cpu, {r.gpr[reg::edge], at_sp(slot::dir_b), at_sp(slot::dir_b)});
  }
  u32 place();
  u32 angles();
  template <u32 S>
  u32 set_joint();
  template <u32 S>
  u32 set_joint_checked();
  template <u32 S>
  u32 set_joint_store();
  template <u32 S>
  u32 set_joint_done();
  template <u32 S>
  bool setter_blocks(u32 pc, u32& next);
  u32 pass_by();
  u32 pass_by_sound();
  u32 volume();
  u32 cooldown();
  u32 damage();
  u32 wreck_model();
  u32 wreck_placed();
  u32 drop_item();
  u32 mark_wrecked();
  u32 by_state();
  u32 running();
  u32 hazard();
  u32 item_made();
  u32 burning_wreck();
  u32 next_car();
  u32 step(u32 pc);
  u32 other_blocks(u32 pc);
};

u32 Mover::entry() {
  // Both arguments are taken first, since r3 and r4 do not outlive the first call.
  const u32 car_gobj = r.gpr[3], main_gobj = r.gpr[4];
  r.gpr[0] = r.lr;
  r.gpr[5] = 0x803E0000;
  // The return address is stored at 4 above the caller's stack pointer before the frame opens.
  // Seen from the new r1 that is kFrame + 4, where the exit reads it back.
  save_gpr(cpu, 0, 4);
  open_frame(cpu, slot::kFrame);
  // The caller's values must be saved before the assignments below and read_constants overwrite
  // these registers.
  for (u32 n = 31; n >= 14; --n) save_fpr(cpu, n, slot::saved_fprs + 8 * (n - 14));
  save_gprs(cpu, 20, slot::saved_gprs);
  r.gpr[reg::data] = at::grEc_803E30B0;
  // The count is reset once per run and not per car, so the sound limit in pass_by_sound covers
  // the whole field of cars.
  r.gpr[reg::sounds] = 0;
  r.gpr[reg::car_ground] = rt::read32(cpu, car_gobj + tul_gobj::user_data);
  r.gpr[reg::main_ground] = rt::read32(cpu, main_gobj + tul_gobj::user_data);
  r.gpr[reg::root] = rt::read32(cpu, car_gobj + tul_gobj::object);
  return go<at::Ground_801C0498>(cpu);
}

u32 Mover::read_constants() {
  namespace c = constant;
  const std::pair<u32, u32> singles[] = {{freg::gap_end, c::gap_end},
                                         {freg::gap_start, c::gap_start},
                                         {freg::gap_offset, c::gap_offset},
                                         {freg::gap_length, c::gap_length},
                                         {freg::lap, c::lap},
                                         {freg::dir_low, c::dir_low},
                                         {freg::dir_high, c::dir_high},
                                         {freg::dir_fixed, c::dir_fixed},
                                         {freg::sound_range, c::sound_range},
                                         {freg::box_low, c::box_low},
                                         {freg::box_high, c::box_high},
                                         {freg::box_z_high, c::box_z_high}};
  for (const auto& [n, address] : singles) set_fpr(r, n, sda2_f32(cpu, address));
  // The two doubles are written to ps0 directly, as a double load would, while the singles above
  // go through set_fpr.
  r.fpr[freg::lift].ps0 = sda2_f64(cpu, c::lift);
  r.fpr[freg::half].ps0 = sda2_f64(cpu, c::half);
  // The platform's parameter is the sum of its two end parameters times mid. It is worked out once
  // here, as it is the same for all the cars of a run.
  set_fpr(r, freg::platform,
          ppc::fmuls(sda2_f32(cpu, c::mid),
                     ppc::fadds(f32_at(cpu, gm() + mo::end_b_parameter), f32_at(cpu, gm() + mo::end_a_parameter))));
  set_fpr(r, freg::platform_lapped, ppc::fadds(f(freg::lap), f(freg::platform)));
  return go<at::Camera_GetTransformPosition>(cpu, {at_sp(slot::camera)});
}

u32 Mover::start_loop() {
  const u32 root = r.gpr[reg::root];
  // The cars' joints are the children of the root, in the order of the car records. A null root
  // leaves a null joint, and the loop still runs over the records.
  r.gpr[reg::joint] = root == 0 ? 0 : rt::read32(cpu, root + tul_jobj::child);
  // The cooldown lives in the ground object and is shared by the cars, so it is lowered here,
  // before the loop, and not in start_car.
  if (const i16 h = i16(rt::read16(cpu, gc() + car_object::cooldown)); h != 0)
    rt::write16(cpu, gc() + car_object::cooldown, u16(h - 1));
  const std::pair<u32, u32> doubles[] = {
      {slot::wreck_y_scale, constant::wreck_y_scale}, {slot::wreck_y_base, constant::wreck_y_base},
      {slot::behind_max, constant::behind_max},       {slot::behind_min, constant::behind_min},
      {slot::quake_z_low, constant::quake_z_low},     {slot::hazard_z_low, constant::hazard_z_low},
      {slot::fire_z_max, constant::fire_z_max},       {slot::fire_z_min, constant::fire_z_min}};
  // The limits are widened to doubles in the frame, where running, hazard, burning_wreck and
  // wreck_placed read them back for each car.
  for (const auto& [offset, value] : doubles) store_f64(cpu, at_sp(offset), sda2_f32(cpu, value));
  r.gpr[reg::index] = 0;
  r.gpr[reg::car] = at::grEc_8049F4B8;
  return start_car();
}

u32 Mover::start_car() {
  const u32 R = car();
  // The parameter is the place on the lap and wraps, while progress takes the same step and is not
  // wrapped here.
  store_f32(cpu, R + tc::parameter, ppc::fadds(f32_at(cpu, R + tc::parameter), f32_at(cpu, R + tc::speed)));
  store_f32(cpu, R + tc::progress, ppc::fadds(f32_at(cpu, R + tc::progress), f32_at(cpu, R + tc::speed)));
  // The wrap takes off one lap and only when the parameter is past it, so a parameter equal to the
  // lap stays. The subtraction keeps the excess, so no distance is lost at the seam.
  if (f32_at(cpu, R + tc::parameter) > f(freg::lap))
    store_f32(cpu, R + tc::parameter, ppc::fsubs(f32_at(cpu, R + tc::parameter), f(freg::lap)));
  set_fpr(r, freg::parameter, f32_at(cpu, R + tc::parameter));
  take_edge(mo::edge_a_joint);
  return gap_point<at::splGetSplinePoint, 0>(f(freg::parameter), slot::local, slot::pos_a_chord);
}

u32 Mover::place() {
  for (u32 c = 0; c < 3; ++c) {
    const f64 a = single(slot::edge_a + 4 * c);
    // A lane of 0 puts the car on edge a and 1 on edge b. With the edges at 0 and 8 on one axis, a
    // lane of 0.25 gives 0 + 8 * 0.25 = 2.
    const f64 s = ppc::fmadds(ppc::fsubs(single(slot::edge_b + 4 * c), a), f32_at(cpu, car() + tc::lane), a);
    // The lift raises the car along the track's own up vector, so it stays off the surface on
    // banked stretches too. The product and sum are fused in double and rounded to single once,
    // which must be kept for the same bits.
    store_f32(cpu, at_sp(slot::position + 4 * c), ppc::frsp(ppc::fmadd(f(freg::lift), single(slot::up + 4 * c), s)));
  }
  // The record gets a copy, but the later tests and effects of this car read the position from the
  // frame.
  copy_words(cpu, car() + tc::position, at_sp(slot::position), 12);
  return set_joint<kSetTranslation>();
}

u32 Mover::angles() {
  // The angles are written over the local slot, from which the three rotation setters then take x,
  // y and z.
  return go<at::Ground_801C5AEC>(cpu,
                                 {at_sp(slot::local), at_sp(slot::forward), at_sp(slot::lateral), at_sp(slot::up)});
}

template <u32 S>
u32 Mover::set_joint() {
  constexpr SetterSteps k = kSetters[S];
  // When the assertion returns, setter_blocks goes on with set_joint_checked, so a null joint does
  // not end the chain.
  if (r.gpr[k.joint_reg] == 0)
    return go<at::__assert, k.assert_site>(cpu, {kJointTexts.file, k.line, kJointTexts.null_joint});
  return set_joint_checked<S>();
}

template <u32 S>
u32 Mover::set_joint_checked() {
  constexpr SetterSteps k = kSetters[S];
  if constexpr (k.quaternion_check) {
    // The rotation setters store one angle per axis, which would corrupt a joint whose rotation is
    // held as a quaternion.
    if (rt::read32(cpu, r.gpr[k.joint_reg] + tul_jobj::flags) & tul_jobj::JObjFlagQuaternion)
      return go<at::__assert, k.assert_site + 1>(cpu, {kJointTexts.file, k.line + 1, kJointTexts.quaternion});
  }
  return set_joint_store<S>();
}

template <u32 S>
u32 Mover::set_joint_store() {
  constexpr SetterSteps k = kSetters[S];
  const u32 j = r.gpr[k.joint_reg];
  if constexpr (S == kSetTranslation) {
    copy_words(cpu, j + tul_jobj::translate, at_sp(slot::position), 12);
  } else if constexpr (S == kSetWreckY) {
    store_f32(cpu, j + tul_jobj::translate + 4, f(freg::carried));
  } else if constexpr (S == kSetWreckTranslation) {
    copy_words(cpu, j + tul_jobj::translate, at_sp(slot::wreck_translation), 12);
  } else {
    constexpr u32 axis = S - kSetRotationX;
    store_f32(cpu, j + tul_jobj::rotate + 4 * axis, single(slot::local + 4 * axis));
  }
  // The dirty marking is made only when jobj_marking_calls asks for it. Otherwise there is no call
  // to wait for, and the chain runs straight on in the same block.
  if (jobj_marking_calls(cpu, j)) return go<jobj_calls::TUL_JObjSetMtxDirtySub, k.dirty_site>(cpu, {j});
  return set_joint_done<S>();
}

template <u32 S>
u32 Mover::set_joint_done() {
  // The setters form two chains. The car's goes from translation through the angles and rotations
  // x, y and z to pass_by, and the wreck's from height through whole translation to drop_item.
  if constexpr (S == kSetTranslation) return angles();
  if constexpr (S == kSetRotationX) return set_joint<kSetRotationY>();
  if constexpr (S == kSetRotationY) return set_joint<kSetRotationZ>();
  if constexpr (S == kSetRotationZ) return pass_by();
  if constexpr (S == kSetWreckY) return set_joint<kSetWreckTranslation>();
  if constexpr (S == kSetWreckTranslation) return drop_item();
}

template <u32 S>
bool Mover::setter_blocks(u32 pc, u32& next) {
  constexpr SetterSteps k = kSetters[S];
  if (after<at::__assert, k.assert_site>(cpu, pc))
    next = set_joint_checked<S>();
  else if (k.quaternion_check && after<at::__assert, k.assert_site + 1>(cpu, pc))
    next = set_joint_store<S>();
  else if (after<jobj_calls::TUL_JObjSetMtxDirtySub, k.dirty_site>(cpu, pc) ||
           after<at::__assert, marking_assert_site(k)>(cpu, pc))
    next = set_joint_done<S>();
  else
    return false;
  return true;
}

u32 Mover::pass_by() {
  const u16 flags = rt::read16(cpu, car() + tc::traffic);
  // A pass-by needs both flags at once, kNear and kSteerDown. A car that fails a test here still
  // goes on to damage.
  if ((flags & tc::kNear) == 0 || (flags & tc::kSteerDown) == 0) return damage();
  if (rt::read16(cpu, gc() + car_object::cooldown) != 0) return damage();
  return go<at::grLib_801C96F8, 0>(cpu, {kPassByEffect, 0, at_sp(slot::position)});
}

u32 Mover::pass_by_sound() {
  // One sound per run is the limit. This way out leaves the cooldown untouched, unlike the ones
  // below.
  if (i32(r.gpr[reg::sounds]) >= 1) return damage();
  // Written as a negated less-than so that a NaN z also skips the sound. The cooldown still
  // starts, because the effect has already been made.
  if (!(pz() < f(freg::dir_fixed))) return cooldown();
  const f64 z = pz(), x = px(), y = py();
  const f64 d2 = ppc::fmadds(z, z, ppc::fadds(ppc::fmuls(x, x), ppc::fmuls(y, y)));
  f64 d = d2;
  // The root is skipped when the squared distance is not above the bound, since the estimate is of
  // a reciprocal and has no finite value for 0.
  if (d2 > f(freg::dir_fixed)) {
    // The inline square root: three Newton steps from the estimate.
    f64 g = ppc::frsqrte_estimate(d2);
    for (u32 n = 0; n < 3; ++n)
      g = ppc::fmul(ppc::fmul(f(freg::half), g), ppc::fnmsub(d2, ppc::fmul(g, g), f(freg::lift)));
    // Storing the root in the frame and reading it back rounds it to single, and the range test
    // and the volume use that rounded value.
    store_f32(cpu, at_sp(slot::root), ppc::frsp(ppc::fmul(d2, g)));
    d = single(slot::root);
  }
  set_fpr(r, freg::carried, d);
  if (d < f(freg::sound_range)) return go<at::TUL_Randi, 0>(cpu, {3});
  return cooldown();
}

u32 Mover::volume() {
  // The value falls in a straight line with distance: it is the lap constant at distance 0 and
  // that constant less 0.25 at a quarter of sound_range. The range test before it keeps the
  // quotient below 1.
  set_fpr(r, 1, ppc::fsubs(f(freg::lap), ppc::fdivs(f(freg::carried), f(freg::sound_range))));
  return go<at::Ground_801C5630>(cpu, {gc(), 0});
}

u32 Mover::cooldown() {
  rt::write16(cpu, gc() + car_object::cooldown, kCooldown);
  return damage();
}

u32 Mover::damage() {
  const u32 p = rt::read32(cpu, at::yakumono_param);
  const f64 dmg = f32_at(cpu, car() + tc::damage);
  // The wreck limit is tested first, so a car past it does not start to smoke. An intact car
  // begins here the chain of calls that ends in mark_wrecked, and the wrecked bit keeps that chain
  // from running again in later runs.
  if (dmg > f32_at(cpu, p + stage_param::wreck_limit)) {
    if (state_bit(tc::kWrecked)) return by_state();
    return go<at::grLib_801C98A0, 0>(cpu, {joint()});
  }
  // Smoke and fire share the one effect field, so smoke starts only when the field is empty.
  if (dmg > f32_at(cpu, p + stage_param::smoke_limit) && rt::read32(cpu, car() + tc::effect) == 0)
    return go<at::grEllacross_801F2AB0, 0>(cpu, {kSmokeEffect, joint()});
  return by_state();
}

u32 Mover::wreck_model() {
  r.gpr[reg::model] = r.gpr[3];
  // Without a model the placing is skipped, but the car still loses its hazard item and is marked
  // as wrecked.
  if (r.gpr[reg::model] == 0) return drop_item();
  // The translation is copied to the frame now and is put on the model by the last wreck setter,
  // after the random height.
  copy_words(cpu, at_sp(slot::wreck_translation), at::grEc_803B81B8, 12);
  return go<at::TUL_JObjAddChild>(cpu, {joint(), r.gpr[reg::model]});
}

// The wreck's height from the draw is written and then replaced by the
// model's own translation, both with their marking.
u32 Mover::wreck_placed() {
  // f1 still holds the draw from TUL_Randf and must be read before any other call. The height is
  // wreck_y_scale times the draw, less wreck_y_base, so a draw of 0 gives minus the base.
  set_fpr(r, freg::carried, ppc::fmsubs(frame_double(slot::wreck_y_scale), f(1), frame_double(slot::wreck_y_base)));
  return set_joint<kSetWreckY>();
}

u32 Mover::drop_item() {
  // The item must go before the car is marked, because a wrecked car takes the burning_wreck path
  // and no longer reaches the removal in hazard.
  if (const u32 item = rt::read32(cpu, car() + tc::hazard_item); item != 0)
    return go<at::grMaterial_801C8CDC, 0>(cpu, {item});
  return mark_wrecked();
}

u32 Mover::mark_wrecked() {
  set_state_bit(tc::kWrecked, true);
  return by_state();
}

// A car marked a moment ago already takes the wreck path here, so its fire can start in the same
// run as its explosion.
u32 Mover::by_state() { return state_bit(tc::kWrecked) ? burning_wreck() : running(); }

u32 Mover::running() {
  const f64 t = f32_at(cpu, car() + tc::parameter);
  const f64 m = f(freg::platform);
  // This is how far the car still has to go to the platform, going forward. For a car a tenth of a
  // lap past it, the lapped value gives nine tenths of a lap and not a negative number.
  const f64 behind = m < t ? ppc::fsubs(f(freg::platform_lapped), t) : ppc::fsubs(m, t);
  if (behind < frame_double(slot::behind_max) && behind > frame_double(slot::behind_min)) {
    // The quake is asked for in each run the car spends in the box. The bit set afterwards holds
    // back only the sounds.
    if (inside_box(frame_double(slot::quake_z_low))) return go<at::Camera_RequestQuake>(cpu, {1, 0});
    // Leaving the box clears the bit, so the next entry sounds again. This happens only within the
    // window behind the platform; outside it the bit stays as it was.
    if (state_bit(tc::kInQuakeBox)) set_state_bit(tc::kInQuakeBox, false);
  }
  return hazard();
}

u32 Mover::hazard() {
  // The item exists while the car is in this box: it is made on the first run inside and removed
  // on the first run outside. The box differs from the quake box only in its lower z limit.
  if (inside_box(frame_double(slot::hazard_z_low))) {
    if (state_bit(tc::kWrecked) || rt::read32(cpu, car() + tc::hazard_item) != 0) return next_car();
    return go<at::grMaterial_801C8CFC>(cpu, {0, 2, gc(), joint(), at::grEllacross_801F1A0C,
                                             rt::read32(cpu, at::grEc_803E3C6C + 4 * r.gpr[reg::index]), 0});
  }
  if (const u32 item = rt::read32(cpu, car() + tc::hazard_item); item != 0)
    return go<at::grMaterial_801C8CDC, 1>(cpu, {item});
  return next_car();
}

u32 Mover::item_made() {
  r.gpr[reg::model] = r.gpr[3];
  // With no item made, the field stays 0 and hazard tries again in the next run if the car is
  // still in the box.
  if (r.gpr[reg::model] == 0) return next_car();
  const f64 fixed = f(freg::dir_fixed);
  const f64 args[] = {fixed,
                      fixed,
                      sda2_f32(cpu, constant::hazard_arg3),
                      fixed,
                      fixed,
                      sda2_f32(cpu, constant::hazard_arg6),
                      sda2_f32(cpu, constant::hazard_arg7)};
  // The seven values go to f1 to f7 in order, right before the call, so that no other call can
  // overwrite them.
  for (u32 n = 0; n < 7; ++n) set_fpr(r, n + 1, args[n]);
  return go<at::grMaterial_801C8DE0>(cpu, {r.gpr[reg::model]});
}

u32 Mover::burning_wreck() {
  const f64 z = pz(), camera_z = single(slot::camera + 8);
  const bool effect = rt::read32(cpu, car() + tc::effect) != 0;
  // A burning effect is kept only while the wreck is not past the camera in z and lies between the
  // two fire limits. The limits themselves count as inside.
  if (z > camera_z || z > frame_double(slot::fire_z_max) || z < frame_double(slot::fire_z_min)) {
    if (effect) return go<at::grLib_801C98A0, 1>(cpu, {joint()});
  } else if (!effect) {
    return go<at::grEllacross_801F2AB0, 1>(cpu, {kFireEffect, joint()});
  }
  return next_car();
}

u32 Mover::next_car() {
  // The joint and the car record must advance together, or cars would be placed on each other's
  // joints. A null joint stays null for the rest of the loop.
  if (joint() != 0) r.gpr[reg::joint] = rt::read32(cpu, joint() + tul_jobj::next);
  r.gpr[reg::car] += tc::kSize;
  if (++r.gpr[reg::index] < tc::kCars) return start_car();
  return kDone;
}

// One guest block: the entry, or the block after one of the calls.
u32 Mover::step(u32 pc) {
  namespace a = at;
  u32 next = 0;
  if (pc == self) return entry();
  if (after<a::Ground_801C0498>(cpu, pc)) return read_constants();
  if (after<a::Camera_GetTransformPosition>(cpu, pc)) return start_loop();
  // The car's place: both edge points, the lateral vector, both edge
  // directions, the frame.
  if (gap_blocks<a::splGetSplinePoint, 0, 0, 0>(pc, next, slot::local, slot::pos_a_chord, &Mover::edge_a_point))
    return next;
  if (after<a::lb_8000B1CC, 0>(cpu, pc)) {
    // The local slot can be used again for edge b, because edge a's point has already been
    // transformed into its own slot.
    take_edge(mo::edge_b_joint);
    return gap_point<a::splGetSplinePoint, 3>(f(freg::parameter), slot::local, slot::pos_b_chord);
  }
  if (gap_blocks<a::splGetSplinePoint, 3, 1, 1>(pc, next, slot::local, slot::pos_b_chord, &Mover::edge_b_point))
    return next;
  if (after<a::lb_8000B1CC, 1>(cpu, pc))
    return go<a::lbVector_Diff>(cpu, {at_sp(slot::edge_b), at_sp(slot::edge_a), at_sp(slot::lateral)});
  if (after<a::lbVector_Diff>(cpu, pc)) return go<a::lbVector_Normalize, 0>(cpu, {at_sp(slot::lateral)});
  if (after<a::lbVector_Normalize, 0>(cpu, pc)) {
    // The directions repeat the gap rule of the points, with another spline function and with the
    // parameter from direction_parameter.
    take_edge(mo::edge_a_joint);
    return gap_point<a::lbShadow_8000E9F0, 0>(direction_parameter(), slot::forward, slot::dir_a_chord);
  }
  if (gap_blocks<a::lbShadow_8000E9F0, 0, 2, 2>(pc, next, slot::forward, slot::dir_a_chord, &Mover::edge_a_direction))
    return next;
  if (after<a::lb_8000B1CC, 2>(cpu, pc)) return go<a::lb_8000B1CC, 3>(cpu, {r.gpr[reg::edge], 0, at_sp(slot::local)});
  if (after<a::lb_8000B1CC, 3>(cpu, pc)) return go<a::lbVector_Sub, 3>(cpu, {at_sp(slot::forward), at_sp(slot::local)});
  if (after<a::lbVector_Sub, 3>(cpu, pc)) return go<a::lbVector_Normalize, 1>(cpu, {at_sp(slot::forward)});
  if (after<a::lbVector_Normalize, 1>(cpu, pc)) {
    take_edge(mo::edge_b_joint);
    return gap_point<a::lbShadow_8000E9F0, 3>(direction_parameter(), slot::dir_b, slot::dir_b_chord);
  }
  if (gap_blocks<a::lbShadow_8000E9F0, 3, 4, 3>(pc, next, slot::dir_b, slot::dir_b_chord, &Mover::edge_b_direction))
    return next;
  if (after<a::lb_8000B1CC, 4>(cpu, pc)) return go<a::lb_8000B1CC, 5>(cpu, {r.gpr[reg::edge], 0, at_sp(slot::local)});
  if (after<a::lb_8000B1CC, 5>(cpu, pc)) return go<a::lbVector_Sub, 5>(cpu, {at_sp(slot::dir_b), at_sp(slot::local)});
  if (after<a::lbVector_Sub, 5>(cpu, pc)) return go<a::lbVector_Normalize, 2>(cpu, {at_sp(slot::dir_b)});
  if (after<a::lbVector_Normalize, 2>(cpu, pc))
    return go<a::lbVector_Add, 4>(cpu, {at_sp(slot::forward), at_sp(slot::dir_b)});
  if (after<a::lbVector_Add, 4>(cpu, pc)) return go<a::lbVector_Normalize, 3>(cpu, {at_sp(slot::forward)});
  if (after<a::lbVector_Normalize, 3>(cpu, pc))
    return go<a::PSVECCrossProduct, 0>(cpu, {at_sp(slot::forward), at_sp(slot::lateral), at_sp(slot::up)});
  if (after<a::PSVECCrossProduct, 0>(cpu, pc)) return go<a::lbVector_Normalize, 4>(cpu, {at_sp(slot::up)});
  if (after<a::lbVector_Normalize, 4>(cpu, pc))
    return go<a::PSVECCrossProduct, 1>(cpu, {at_sp(slot::lateral), at_sp(slot::up), at_sp(slot::forward)});
  if (after<a::PSVECCrossProduct, 1>(cpu, pc)) return go<a::lbVector_Normalize, 5>(cpu, {at_sp(slot::forward)});
  if (after<a::lbVector_Normalize, 5>(cpu, pc)) return place();
  if (after<a::Ground_801C5AEC>(cpu, pc)) return set_joint<kSetRotationX>();
  if (setter_blocks<kSetTranslation>(pc, next) || setter_blocks<kSetRotationX>(pc, next) ||
      setter_blocks<kSetRotationY>(pc, next) || setter_blocks<kSetRotationZ>(pc, next))
    return next;
  // The pass-by.
  if (after<a::grLib_801C96F8, 0>(cpu, pc)) return pass_by_sound();
  if (after<a::TUL_Randi, 0>(cpu, pc)) {
    switch (r.gpr[3]) {
      case 0: return go<a::Ground_801C5440, 0>(cpu, {gc(), 0, kPassBySounds[0]});
      case 1: return go<a::Ground_801C5440, 1>(cpu, {gc(), 0, kPassBySounds[1]});
      case 2: return go<a::Ground_801C5440, 2>(cpu, {gc(), 0, kPassBySounds[2]});
      // A draw outside 0 to 2 starts no sound but still goes through the volume call and the
      // count.
      default: return volume();
    }
  }
  if (after<a::Ground_801C5440, 0>(cpu, pc) || after<a::Ground_801C5440, 1>(cpu, pc) ||
      after<a::Ground_801C5440, 2>(cpu, pc))
    return volume();
  if (after<a::Ground_801C5630>(cpu, pc)) {
    // Counted only after the sound and its volume are done, and this is what stops further sounds
    // in the run.
    ++r.gpr[reg::sounds];
    return cooldown();
  }
  // The wreck.
  if (after<a::grLib_801C98A0, 0>(cpu, pc)) {
    // The smoke is gone, so the field is emptied. Otherwise burning_wreck would take the old value
    // for a running effect and start no fire.
    rt::write32(cpu, car() + tc::effect, 0);
    return go<a::grLib_801C96F8, 1>(cpu, {kExplosionEffect, 0, at_sp(slot::position)});
  }
  if (after<a::grLib_801C96F8, 1>(cpu, pc))
    return go<a::TUL_JObjUnref>(cpu, {joint() == 0 ? 0 : rt::read32(cpu, joint() + tul_jobj::child)});
  if (after<a::TUL_JObjUnref>(cpu, pc)) return go<a::Ground_801C13D0>(cpu, {kWreckModel, 0});
  if (after<a::Ground_801C13D0>(cpu, pc)) return wreck_model();
  if (after<a::TUL_JObjAddChild>(cpu, pc)) return go<a::TUL_Randf>(cpu);
  if (after<a::TUL_Randf>(cpu, pc)) return wreck_placed();
  if (setter_blocks<kSetWreckY>(pc, next) || setter_blocks<kSetWreckTranslation>(pc, next)) return next;
  if (after<a::grMaterial_801C8CDC, 0>(cpu, pc)) {
    rt::write32(cpu, car() + tc::hazard_item, 0);
    return mark_wrecked();
  }
  if (after<a::grEllacross_801F2AB0, 0>(cpu, pc)) {
    // The result is stored as it comes, so if it is 0, the smoke is tried again in the next run.
    rt::write32(cpu, car() + tc::effect, r.gpr[3]);
    return by_state();
  }
  // The quake box and its entry sounds.
  if (after<a::Camera_RequestQuake>(cpu, pc)) {
    // The bit is still set from an earlier run if the car was already in the box, so the sounds
    // below are for the run of entry.
    if (state_bit(tc::kInQuakeBox)) return hazard();
    // The platform's flag picks between two sets of three sounds, each with its own call site for
    // the draw.
    if (rt::read8(cpu, gm() + mo::platform_flags) & mo::kSecondSoundSet) return go<a::TUL_Randi, 1>(cpu, {3});
    return go<a::TUL_Randi, 2>(cpu, {3});
  }
  if (after<a::TUL_Randi, 1>(cpu, pc)) {
    switch (r.gpr[3]) {
      case 0: return go<a::Ground_801C53EC, 0>(cpu, {380006});
      case 1: return go<a::Ground_801C53EC, 1>(cpu, {380005});
      case 2: return go<a::Ground_801C53EC, 2>(cpu, {380004});
      // An unexpected draw plays nothing but still falls through to the marking below, as the
      // returns of the six sound calls do.
      default: break;
    }
  } else if (after<a::TUL_Randi, 2>(cpu, pc)) {
    switch (r.gpr[3]) {
      case 0: return go<a::Ground_801C53EC, 3>(cpu, {380003});
      case 1: return go<a::Ground_801C53EC, 4>(cpu, {380002});
      case 2: return go<a::Ground_801C53EC, 5>(cpu, {380001});
      default: break;
    }
  } else if (!(after<a::Ground_801C53EC, 0>(cpu, pc) || after<a::Ground_801C53EC, 1>(cpu, pc) ||
               after<a::Ground_801C53EC, 2>(cpu, pc) || after<a::Ground_801C53EC, 3>(cpu, pc) ||
               after<a::Ground_801C53EC, 4>(cpu, pc) || after<a::Ground_801C53EC, 5>(cpu, pc))) {
    // Blocks that belong neither to the draws nor to the sounds must leave here, before the
    // marking, or the bit would be set for unrelated calls.
    return other_blocks(pc);
  }
  set_state_bit(tc::kInQuakeBox, true);
  return hazard();
}

// The hazard item and the wreck fire.
u32 Mover::other_blocks(u32 pc) {
  namespace a = at;
  if (after<a::grMaterial_801C8CFC>(cpu, pc)) return item_made();
  if (after<a::grMaterial_801C8DE0>(cpu, pc)) return go<a::grMaterial_801C8E08>(cpu, {r.gpr[reg::model]});
  if (after<a::grMaterial_801C8E08>(cpu, pc)) {
    // The item is recorded only after both set-up calls have returned. It is kept in the model
    // register until then, since r3 does not survive them.
    rt::write32(cpu, car() + tc::hazard_item, r.gpr[reg::model]);
    return next_car();
  }
  if (after<a::grMaterial_801C8CDC, 1>(cpu, pc)) {
    // Clearing the field lets hazard make a new item when the car enters the box again.
    rt::write32(cpu, car() + tc::hazard_item, 0);
    return next_car();
  }
  if (after<a::grLib_801C98A0, 1>(cpu, pc)) {
    rt::write32(cpu, car() + tc::effect, 0);
    return next_car();
  }
  if (after<a::grEllacross_801F2AB0, 1>(cpu, pc)) {
    rt::write32(cpu, car() + tc::effect, r.gpr[3]);
    return next_car();
  }
  // A pc that matches no known call site ends up here, so a new call needs its return block added
  // to step or to this method.
  no_block("grEllacross_801F1A34", pc);
}

}  // namespace

// The guest's blocks from its entry to its return; r1 stays the frame's
// while they run.
void grEllacross_801F1A34(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  // Taken before the entry block runs, since the calls made by the blocks change the link
  // register.
  const u32 entry_lr = r.lr;
  Mover mover{cpu, r};
  // Each step runs one block and returns the next address, until next_car gives kDone after the
  // last car.
  for (u32 pc = self; pc != kDone;) pc = mover.step(pc);
  // The restores address the frame through r1, so they must come before r1 is raised by kFrame.
  restore_gprs(cpu, 20, slot::saved_gprs);
  r.gpr[0] = read_slot(cpu, r.gpr[1] + slot::kFrame + 4);
  for (u32 n = 31; n >= 14; --n) restore_fpr(cpu, n, slot::saved_fprs + 8 * (n - 14));
  r.gpr[1] += slot::kFrame;
  r.lr = r.gpr[0];
  leave_block_port(cpu, entry_lr);
}

}  // namespace korv::game::tu::u_vantor_gr_grellacross
