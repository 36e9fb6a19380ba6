// The centre-stop runner's per-frame process: it drives in from beyond the
// left edge when map object 32 asks for it, stops at the centre, claims a
// car slot and drives off past the right edge, where it hands its joint to
// map object 32. Every frame of those three states it tilts to the floor
// and rides at its height. Block-dispatched on the guest's blocks.
#include <array>

#include "game/records/gobj.h"
#include "game/shared/float_saved_frame.h"
#include "game/shared/word_copy.h"
#include "game/tu/vantor__gr__grtremlow/block_steps.h"
#include "game/tu/vantor__gr__grtremlow/fields.h"
#include "game/tu/vantor__gr__grtremlow/ports.h"
#include "game/tu/vantor__gr__grtremlow/records.h"
#include "game/tu/vantor__gr__grtremlow/ride_height.h"
#include "game/tu/vantor__gr__grtremlow/tremlow_steps.h"

namespace korv::game::tu::u_vantor_gr_grtremlow {

namespace {

namespace ru = runner;
namespace cl = cars;

constexpr u32 kFrame = 280;
// Offsets from the guest stack pointer. kRotation, kNormal, kPointB, kPointA and kPos are vectors
// of three singles lying back to back, so a write past the end of one lands in the next. kPos is
// the working position: it starts as a copy of the joint's translation, and the idle state
// replaces it with the spawn point.
constexpr u32 kProbe = 144, kRotation = 160, kNormal = 172, kPointB = 184, kPointA = 196, kPos = 208, kScratch = 224;

// These are addresses in the guest's small data, not values; k() loads the single stored there.
// Some serve two purposes, so a change to one reaches further than its name says: kMargin is the
// distance beyond both blast-zone edges and also the offset of point A, and kAboveCamera is a
// height over the camera's top as well as the addend in driving_reach.
constexpr u32 kZero = 0x804DB2F4, kNoFloor = 0x804DB310;
constexpr u32 kSpawnReach = 0x804DB318, kCarJointReach = 0x804DB31C, kTiltFactor = 0x804DB320;
constexpr u32 kAboveCamera = 0x804DB328, kMargin = 0x804DB354, kPointBX = 0x804DB380;
constexpr u32 kReachFactor = 0x804DB384, kCarHeightFactor = 0x804DB388;

constexpr u32 kCarObject = 32;
// Values of ru::state in the order a run passes through them; the hand-over goes from kLeaving
// back to kIdle. A byte outside this range skips straight to the exit block.
constexpr u8 kIdle = 0, kEntering = 1, kStopped = 2, kLeaving = 3;
// A slot counts as in use when its state byte is nonzero, so writing this value makes later counts
// include the slot and later claims pass over it.
constexpr u8 kClaimedSlot = 2;

namespace b {
// Guest addresses at which the flow resumes, in many cases just after a call returns. The main
// loop switches on them through pc, and call_block is told which one follows the call. An address
// without a case ends in no_block.
constexpr u32 entry = 0x801E93D8, probe = 0x801E9424, probed = 0x801E944C, slope = 0x801E9488;
constexpr u32 point_a_add = 0x801E94AC, point_b = 0x801E94B8, point_b_add = 0x801E94D8, dispatch = 0x801E94E4;
constexpr u32 idle = 0x801E9508, count_slots = 0x801E9524, spawn_point = 0x801E95B0, spawn_x = 0x801E95B4;
constexpr u32 spawn_floor = 0x801E95D0, car_height = 0x801E95F0, car_test = 0x801E95FC, car_tested = 0x801E9620;
constexpr u32 joint_reach = 0x801E962C, joint_tested = 0x801E964C, cam_left = 0x801E965C, cam_bottom = 0x801E9664;
constexpr u32 cam_top = 0x801E966C, platform_box = 0x801E9674, platform_tested = 0x801E9684;
constexpr u32 above_camera = 0x801E96A4, reported = 0x801E96CC, place = 0x801E96DC, placed = 0x801E96F4;
constexpr u32 spawned = 0x801E9760, entering_state = 0x801E9780;
constexpr u32 entering = 0x801E97B0, enter_height = 0x801E97EC, enter_reach = 0x801E97F8, enter_car_tested = 0x801E9818;
constexpr u32 enter_height2 = 0x801E9824, enter_reach2 = 0x801E9830, enter_joint_tested = 0x801E984C;
constexpr u32 stopped = 0x801E9870, claim = 0x801E9898;
constexpr u32 leaving = 0x801E98EC, leave_test = 0x801E98F0, hidden = 0x801E9910, request_cleared = 0x801E9920;
constexpr u32 handed_over = 0x801E9934, level_check = 0x801E996C, level_set = 0x801E9988, idle_state = 0x801E99E4;
constexpr u32 motion = 0x801E99EC, tilt_read = 0x801E9A0C;
constexpr u32 rise = 0x801E9A34, rise_add = 0x801E9A6C, rise_added = 0x801E9ACC, rise_read = 0x801E9AE4;
constexpr u32 rise_check = 0x801E9B10, rise_set = 0x801E9B2C, rise_done = 0x801E9B84;
constexpr u32 fall = 0x801E9BA0, fall_add = 0x801E9BD8, fall_added = 0x801E9C38, fall_read = 0x801E9C50;
constexpr u32 fall_check = 0x801E9C7C, fall_set = 0x801E9C98;
constexpr u32 riding = 0x801E9CF0, ride_left = 0x801E9CF4, ride_bottom = 0x801E9CFC, ride_top = 0x801E9D04;
constexpr u32 ride_box = 0x801E9D0C, ride_boxed = 0x801E9D1C, ride_floor = 0x801E9D48;
constexpr u32 moved_x = 0x801E9E3C, marked_x = 0x801E9E9C, moved_y = 0x801E9EB8;
constexpr u32 exit = 0x801E9F10, epilogue = 0x801E9F18;
}  // namespace b

f64 k(Cpu& cpu, u32 constant) { return sda2_f32(cpu, constant); }

// Expects the object returned by Ground_GetMapGObj to be in r3 still, so it has to run before
// another guest call replaces that register.
u32 car_record(Cpu& cpu) { return word(cpu, cpu.regs.gpr[3] + tul_gobj::user_data); }

// The reach of the car test: the factor times s, times the spawn factor.
f64 spawn_reach(Cpu& cpu, f64 s) { return ppc::fmuls(k(cpu, kSpawnReach), ppc::fmuls(k(cpu, kReachFactor), s)); }
// Unlike spawn_reach, this adds a constant to the product, in one fused operation that rounds
// once; a separate multiply and add could differ in the last bit. With a factor of 10, an s of 2
// and an addend of 5 the reach is 25.
f64 driving_reach(Cpu& cpu, f64 s) { return ppc::fmadds(k(cpu, kReachFactor), s, k(cpu, kAboveCamera)); }

// The tilt step toward tilt_target.
f64 tilt_step(Cpu& cpu, f64 target, f64 rotation) {
  // The step is a share of the remaining difference and keeps its sign, so the same addition
  // serves rising and falling. With a rotation of 0.2, a target of 0.6 and a combined share of
  // 0.25, d is 0.4 and the step 0.1.
  const f64 d = ppc::fsubs(target, rotation);
  return ppc::fmuls(k(cpu, kTiltFactor), ppc::fmuls(param_single(cpu, param::runner_tilt_easing), d));
}

// The highest platform point inside the camera bounds, asked over four
// blocks once the right bound is in f1: the right, left and bottom bounds
// kept in FRight, FLeft and FBottom as they come, then the query with the top
// in f1 and the bottom, left and right in f2 to f4. `blocks` are the four
// blocks and the one after the query; the block to continue at comes back.
template <u32 FRight, u32 FLeft, u32 FBottom>
u32 platform_in_camera_block(Cpu& cpu, u32 block, const std::array<u32, 5>& blocks) {
  // The bounds have to outlast the guest calls between these blocks, so the three template
  // registers must differ from one another and from f1, which every bound comes back in. Both uses
  // pick them from f29 to f31.
  rt::Regs& r = cpu.regs;
  if (block == blocks[0]) {
    r.fpr[FRight] = r.fpr[1];
    return call_block(cpu, at::Stage_GetCamBoundsLeftOffset, blocks[1]);
  }
  if (block == blocks[1]) {
    r.fpr[FLeft] = r.fpr[1];
    return call_block(cpu, at::Stage_GetCamBoundsBottomOffset, blocks[2]);
  }
  if (block == blocks[2]) {
    r.fpr[FBottom] = r.fpr[1];
    return call_block(cpu, at::Stage_GetCamBoundsTopOffset, blocks[3]);
  }
  // f1 already holds the top bound just returned and is left alone. This last path has no test of
  // its own: a block other than the first three lands here, so the case labels must route just the
  // listed four to this function.
  r.fpr[2] = r.fpr[FBottom];
  r.fpr[3] = r.fpr[FLeft];
  r.fpr[4] = r.fpr[FRight];
  return call_block(cpu, at::grTremlow_801E8B84, blocks[4]);
}

}  // namespace

// Each pass of the loop runs one guest block and sets pc to the next, until the epilogue returns.
// Slope and offset points are worked out before the state dispatch. Idle then either spawns or
// ends the frame, while the other three states settle the speed and go on through the shared tilt,
// height and move blocks.
void grTremlow_801E93D8(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  FloatSavedFrame saved{};
  u32 fr = 0, ground = 0, joint = 0;
  u32 pc = b::entry;
  // Both lambdas capture by reference because joint is still 0 here and gets its value in the
  // entry block. joint_tilt loads the angle anew on each call, which the test after the tilt step
  // depends on.
  auto joint_tilt = [&] { return f32_at(cpu, joint + tul_jobj::rotate + 8); };
  auto go_check = [&](u32 line, u32 next) { pc = check_joint_returning_to(cpu, joint, line, next); };
  for (;;) {
    switch (pc) {
      case b::entry:
        saved = enter_float_saved_frame(cpu, kFrame, 29, 272, 27, 236);
        fr = r.gpr[1];
        // The guest registers mirror the host locals. r28 is read again in the exit block, as the
        // argument of Ground_UpdateMapColl.
        r.gpr[28] = r.gpr[3];
        r.gpr[29] = joint = word(cpu, r.gpr[28] + tul_gobj::object);
        r.gpr[30] = ground = word(cpu, r.gpr[28] + tul_gobj::user_data);
        r.gpr[31] = at::grTw_803E2938;
        cmp_unsigned(cpu, joint, 0);
        go_check(979, b::probe);
        break;
      case b::probe:
        // Copies the translation into kPos and leaves the floor normal in kNormal for the next
        // block. The x tests of the entering and leaving states use this copy, so they see the
        // position before this frame's move.
        pc = probe_floor_at_copy(cpu, fr + kPos, joint + tul_jobj::translate, fr + kNormal, b::probed);
        break;
      case b::probed:
        pc = slope_from_probed_normal(cpu, fr + kNormal, fr + kRotation, b::slope);
        break;
      case b::slope:
        // The slope becomes the third component of the rotation that both offset points are turned
        // by, and the motion block later takes it as the tilt target.
        store_f32(cpu, fr + kRotation + 8, r.fpr[1].ps0);
        pc = turn_offset_point(cpu, k(cpu, kMargin), fr + kPointA, fr + kRotation, b::point_a_add);
        break;
      case b::point_a_add:
        // The turned offset is relative to the origin; adding kPos makes it a stage position. The
        // y of point A is handed to riding_target further down.
        pc = call_block(cpu, at::lbVector_Add, b::point_b, {fr + kPointA, fr + kPos});
        break;
      case b::point_b:
        pc = turn_offset_point(cpu, k(cpu, kPointBX), fr + kPointB, fr + kRotation, b::point_b_add);
        break;
      case b::point_b_add:
        pc = call_block(cpu, at::lbVector_Add, b::dispatch, {fr + kPointB, fr + kPos});
        break;
      case b::dispatch:
        switch (cmp_unsigned(cpu, rt::read8(cpu, ground + ru::state), kStopped)) {
          case kIdle:
            pc = call_block(cpu, at::Ground_GetMapGObj, b::idle, {kCarObject});
            break;
          case kEntering:
            pc = b::entering;
            break;
          case kStopped:
            pc = b::stopped;
            break;
          case kLeaving:
            pc = b::leaving;
            break;
          default:
            pc = b::exit;
        }
        break;

      // ---- Idle: the spawn beyond the left edge ----
      case b::idle:
        // pc is preset to the exit, so a zero request ends the frame. The later spawn blocks bail
        // out the same way, leaving state and request untouched, which means a failed attempt is
        // made again on the next frame.
        pc = b::exit;
        if (cmp_unsigned(cpu, word(cpu, car_record(cpu) + cl::request_word_1), 0) == 0) break;
        pc = call_block(cpu, at::Ground_GetMapGObj, b::count_slots, {kCarObject});
        break;
      case b::count_slots: {
        const u32 cars_ground = car_record(cpu);
        u32 in_use = 0;
        for (u32 i = 0; i < cl::kSlots; ++i)
          if (rt::read8(cpu, cars_ground + cl::slots + cl::kSlotSize * i + car::state) != 0) ++in_use;
        pc = b::exit;
        // At most one slot may be in use: counts of 0 and 1 go on to the spawn, 2 or more wait.
        if (cmp_signed(cpu, in_use, 1) > 1) break;
        // Wipes the joint position copied at the start of the frame. x and y are filled in below;
        // z stays zero and reaches the joint that way.
        pc = call_block(cpu, at::memzero, b::spawn_point, {fr + kPos, 12});
        break;
      }
      case b::spawn_point:
        pc = call_block(cpu, at::Stage_GetBlastZoneLeftOffset, b::spawn_x);
        break;
      case b::spawn_x:
        // A left bound of -200 and a margin of 20 give x = -220. The store has to come before the
        // probe, which looks for the floor at this point.
        store_f32(cpu, fr + kPos, ppc::fsubs(r.fpr[1].ps0, k(cpu, kMargin)));
        pc = probe_floor_at(cpu, fr + kPos, 0, b::spawn_floor);
        break;
      case b::spawn_floor:
        pc = b::exit;
        // The test for a missing floor is an exact comparison with kNoFloor, so it has to come
        // before the ride height is added to the value.
        if (fcmp_equal(r, r.fpr[1].ps0, k(cpu, kNoFloor))) break;
        store_f32(cpu, fr + kPos + 4, ppc::fadds(r.fpr[1].ps0, param_single(cpu, param::runner_ride_height)));
        pc = call_block(cpu, at::Ground_801C0498, b::car_height);
        break;
      case b::car_height:
        // f29 keeps the height reach while the second Ground_801C0498 call replaces f1.
        set_fpr(r, 29, ppc::fmuls(k(cpu, kCarHeightFactor), r.fpr[1].ps0));
        pc = call_block(cpu, at::Ground_801C0498, b::car_test);
        break;
      case b::car_test:
        set_fpr(r, 1, spawn_reach(cpu, r.fpr[1].ps0));
        r.fpr[2] = r.fpr[29];
        pc = call_block(cpu, at::grTremlow_801E8794, b::car_tested, {joint, fr + kPos, 1});
        break;
      case b::car_tested:
        // r27 gathers the verdict of the three tests, nonzero meaning blocked. A hit skips the
        // tests that remain and fetches the camera's top bound, so a blocked runner is placed
        // relative to that bound and does not wait.
        r.gpr[27] = r.gpr[3];
        if (cmp_unsigned(cpu, r.gpr[27], 0) == 0) {
          pc = call_block(cpu, at::Ground_801C0498, b::joint_reach);
        } else {
          pc = call_block(cpu, at::Stage_GetCamBoundsTopOffset, b::above_camera);
        }
        break;
      case b::joint_reach:
        set_fpr(r, 1, spawn_reach(cpu, r.fpr[1].ps0));
        set_fpr(r, 2, k(cpu, kCarJointReach));
        pc = call_block(cpu, at::grTremlow_801EAB50, b::joint_tested, {fr + kPos, 1});
        break;
      case b::joint_tested:
        r.gpr[27] = r.gpr[3];
        if (cmp_unsigned(cpu, r.gpr[27], 0) == 0) {
          pc = call_block(cpu, at::Stage_GetCamBoundsRightOffset, b::cam_left);
        } else {
          pc = call_block(cpu, at::Stage_GetCamBoundsTopOffset, b::above_camera);
        }
        break;
      case b::cam_left:
      case b::cam_bottom:
      case b::cam_top:
      case b::platform_box:
        // The bottom bound goes into f29, which held the car height until now; car_test was the
        // last block to read it.
        pc = platform_in_camera_block<31, 30, 29>(
            cpu, pc, {b::cam_left, b::cam_bottom, b::cam_top, b::platform_box, b::platform_tested});
        break;
      case b::platform_tested:
        // Being level with the platform counts as blocked: a spawn height of 40 against a platform
        // at 40 is refused, 41 passes.
        if (fcmp_less_or_equal(r, f32_at(cpu, fr + kPos + 4), r.fpr[1].ps0)) r.gpr[27] = 1;
        if (cmp_unsigned(cpu, r.gpr[27], 0) != 0) {
          pc = call_block(cpu, at::Stage_GetCamBoundsTopOffset, b::above_camera);
          break;
        }
        [[fallthrough]];
      case b::above_camera:
        // Two paths arrive here. The fall-through from platform_tested still has pc at that block
        // and keeps the height above the floor; f1 then holds a platform height, not the camera's
        // top, so without this test the runner would be placed by the wrong value.
        if (pc == b::above_camera) store_f32(cpu, fr + kPos + 4, ppc::fadds(k(cpu, kAboveCamera), r.fpr[1].ps0));
        pc = b::place;
        if (fcmp_equal(r, f32_at(cpu, fr + kPos + 4), k(cpu, kNoFloor))) {
          clear_float_args_flag(cpu);
          pc = call_block(cpu, at::OSReport, b::reported, {at::grTw_803E2E98});
        }
        break;
      case b::reported:
        pc = call_block(cpu, at::__assert, b::place, {at::grTw_803E2D78, 1739, at::grTw_804D46B8});
        break;
      case b::place:
        go_check(916, b::placed);
        break;
      case b::placed:
        // Copies raw words, so the three singles arrive bit for bit. The dirty mark follows, as it
        // does after the other writes to the joint's translation and rotation here.
        copy_words(cpu, joint + tul_jobj::translate, fr + kPos, 12);
        pc = mark_dirty_returning_to(cpu, joint, b::spawned);
        break;
      case b::spawned:
        store_f32(cpu, ground + ru::target_y, f32_at(cpu, fr + kPos + 4));
        store_f32(cpu, ground + ru::xspeed, param_single(cpu, param::runner_speed));
        // Flag 0x10 is the one the leaving state sets once the runner is past the right edge;
        // clearing it undoes that for the new run.
        pc = call_block(cpu, at::TUL_JObjClearFlagsAll, b::entering_state, {joint, 0x10});
        break;
      case b::entering_state:
        // The frame ends without the motion blocks, so the first tilt and move come on the next
        // frame.
        rt::write8(cpu, ground + ru::state, kEntering);
        pc = b::exit;
        break;

      // ---- Entering: drive to the centre, held by what is in reach ----
      case b::entering:
        // The centre is x = kZero, and the test is strict, so a runner exactly on it drives on for
        // another frame. The stop time loses its fraction when it becomes the timer: 90.7 turns
        // into 90.
        if (fcmp_greater(r, f32_at(cpu, fr + kPos), k(cpu, kZero))) {
          store_f32(cpu, ground + ru::xspeed, k(cpu, kZero));
          set_word(cpu, ground + ru::stop_timer,
                   truncate_through(cpu, fr + kScratch, param_single(cpu, param::runner_stop_time)));
          rt::write8(cpu, ground + ru::state, kStopped);
          pc = b::motion;
          break;
        }
        pc = call_block(cpu, at::Ground_801C0498, b::enter_height);
        break;
      case b::enter_height:
        set_fpr(r, 29, ppc::fmuls(k(cpu, kCarHeightFactor), r.fpr[1].ps0));
        pc = call_block(cpu, at::Ground_801C0498, b::enter_reach);
        break;
      case b::enter_reach:
        set_fpr(r, 1, driving_reach(cpu, r.fpr[1].ps0));
        r.fpr[2] = r.fpr[29];
        pc = call_block(cpu, at::grTremlow_801E8794, b::enter_car_tested, {joint, fr + kPos, 1});
        break;
      case b::enter_car_tested:
        // Something in reach holds the runner for this frame. The state stays kEntering, so both
        // tests are repeated next frame, and enter_joint_tested gives the speed back once both
        // come out zero.
        if (cmp_unsigned(cpu, r.gpr[3], 0) != 0) {
          store_f32(cpu, ground + ru::xspeed, k(cpu, kZero));
          pc = b::motion;
          break;
        }
        pc = call_block(cpu, at::Ground_801C0498, b::enter_height2);
        break;
      case b::enter_height2:
        set_fpr(r, 29, ppc::fmuls(k(cpu, kCarHeightFactor), r.fpr[1].ps0));
        pc = call_block(cpu, at::Ground_801C0498, b::enter_reach2);
        break;
      case b::enter_reach2:
        set_fpr(r, 1, driving_reach(cpu, r.fpr[1].ps0));
        r.fpr[2] = r.fpr[29];
        pc = call_block(cpu, at::grTremlow_801EAB50, b::enter_joint_tested, {fr + kPos, 1});
        break;
      case b::enter_joint_tested:
        store_f32(cpu, ground + ru::xspeed,
                  cmp_unsigned(cpu, r.gpr[3], 0) != 0 ? k(cpu, kZero) : param_single(cpu, param::runner_speed));
        pc = b::motion;
        break;

      // ---- Stopped: count down, then claim a free car slot ----
      case b::stopped: {
        // A timer of 2 spends two frames counting down to 0 and leaves on the third, so a timer of
        // N gives N + 1 frames in this state. The comparison is signed, and a negative timer
        // leaves at once.
        const i32 left = cmp_signed(cpu, word(cpu, ground + ru::stop_timer), 0);
        if (left > 0) {
          set_word(cpu, ground + ru::stop_timer, u32(left - 1));
          pc = b::motion;
          break;
        }
        store_f32(cpu, ground + ru::xspeed, param_single(cpu, param::runner_speed));
        // The state changes before the slot search, so the runner leaves even when no slot turns
        // out to be free.
        rt::write8(cpu, ground + ru::state, kLeaving);
        pc = call_block(cpu, at::Ground_GetMapGObj, b::claim, {kCarObject});
        break;
      }
      case b::claim: {
        const u32 cars_ground = car_record(cpu);
        // Takes the first slot whose state is 0 and stops there, so one run claims at most one
        // slot.
        for (u32 i = 0; i < cl::kSlots; ++i) {
          const u32 slot = cars_ground + cl::slots + cl::kSlotSize * i;
          if (cmp_unsigned(cpu, rt::read8(cpu, slot + car::state), 0) != 0) continue;
          rt::write8(cpu, slot + car::state, kClaimedSlot);
          set_word(cpu, slot + car::timer, 0);
          break;
        }
        pc = b::motion;
        break;
      }

      // ---- Leaving: past the right edge, the hand-over ----
      case b::leaving:
        pc = call_block(cpu, at::Stage_GetBlastZoneRightOffset, b::leave_test);
        break;
      case b::leave_test:
        pc = b::motion;
        // With a right bound of 200 and a margin of 20, x = 220 still drives and 221 starts the
        // hand-over. pc is preset to the motion blocks for a runner that has not got that far.
        if (!fcmp_greater(r, f32_at(cpu, fr + kPos), ppc::fadds(k(cpu, kMargin), r.fpr[1].ps0))) break;
        pc = call_block(cpu, at::TUL_JObjSetFlagsAll, b::hidden, {joint, 0x10});
        break;
      case b::hidden:
        // The motion blocks still run on this frame and add xspeed to the joint's x, so it has to
        // be zeroed before them.
        store_f32(cpu, ground + ru::xspeed, k(cpu, kZero));
        pc = call_block(cpu, at::Ground_GetMapGObj, b::request_cleared, {kCarObject});
        break;
      case b::request_cleared:
        // This is the word the idle state waits on. If it stayed set, the runner could spawn again
        // without a new request.
        set_word(cpu, car_record(cpu) + cl::request_word_1, 0);
        pc = call_block(cpu, at::Ground_GetMapGObj, b::handed_over, {kCarObject});
        break;
      case b::handed_over: {
        const u32 cars_ground = car_record(cpu);
        // A null joint leaves handover_joint as it was, while request_word_0 is raised in either
        // case.
        if (cmp_unsigned(cpu, joint, 0) != 0) set_word(cpu, cars_ground + cl::handover_joint, joint);
        set_word(cpu, cars_ground + cl::request_word_0, 1);
        store_f32(cpu, ground + ru::tilt_target, k(cpu, kZero));
        go_check(681, b::level_check);
        break;
      }
      case b::level_check:
        // The euler check stands ahead of the direct writes to the rotation, here and in rise_set
        // and fall_set. The relative step in rise_add and fall_add goes through the plain joint
        // check.
        pc = check_euler_joint_returning_to(cpu, joint, b::level_set);
        break;
      case b::level_set:
        store_f32(cpu, joint + tul_jobj::rotate + 8, k(cpu, kZero));
        pc = mark_dirty_returning_to(cpu, joint, b::idle_state);
        break;
      case b::idle_state:
        // Continues with motion rather than the exit, so the hand-over frame still tilts and
        // rides. From the next frame idle leaves the joint alone until a spawn succeeds.
        rt::write8(cpu, ground + ru::state, kIdle);
        pc = b::motion;
        break;

      // ---- Motion: tilt toward the floor's slope ----
      case b::motion:
        store_f32(cpu, ground + ru::tilt_target, f32_at(cpu, fr + kRotation + 8));
        go_check(745, b::tilt_read);
        break;
      case b::tilt_read:
        // Equal angles take the fall branch, where the step comes out zero and the at-or-below
        // test then writes the target.
        if (fcmp_less(r, joint_tilt(), f32_at(cpu, ground + ru::tilt_target)))
          go_check(745, b::rise);
        else
          go_check(745, b::fall);
        break;
      case b::rise:
      case b::fall: {
        // The branch has to be read off pc before go_check assigns the next block to it. f29
        // carries the step over the joint check to the add block.
        const bool rising = pc == b::rise;
        set_fpr(r, 29, tilt_step(cpu, f32_at(cpu, ground + ru::tilt_target), joint_tilt()));
        go_check(1053, rising ? b::rise_add : b::fall_add);
        break;
      }
      case b::rise_add:
      case b::fall_add: {
        const u32 next = pc == b::rise_add ? b::rise_added : b::fall_added;
        store_f32(cpu, joint + tul_jobj::rotate + 8, ppc::fadds(joint_tilt(), r.fpr[29].ps0));
        pc = mark_dirty_returning_to(cpu, joint, next);
        break;
      }
      case b::rise_added:
        go_check(745, b::rise_read);
        break;
      case b::fall_added:
        go_check(745, b::fall_read);
        break;
      case b::rise_read:
      case b::fall_read: {
        const bool rising = pc == b::rise_read;
        // f29 changes from the step to the target. Passing the target in the direction of travel
        // counts as reaching it, so an overshoot is cut back: rising from 0.5 toward 0.6 with a
        // step of 0.2 gives 0.7, and rise_set writes 0.6.
        set_fpr(r, 29, f32_at(cpu, ground + ru::tilt_target));
        const bool reached = rising ? fcmp_greater_or_equal(r, joint_tilt(), r.fpr[29].ps0)
                                    : fcmp_less_or_equal(r, joint_tilt(), r.fpr[29].ps0);
        if (reached)
          go_check(681, rising ? b::rise_check : b::fall_check);
        else
          pc = b::riding;
        break;
      }
      case b::rise_check:
        pc = check_euler_joint_returning_to(cpu, joint, b::rise_set);
        break;
      case b::fall_check:
        pc = check_euler_joint_returning_to(cpu, joint, b::fall_set);
        break;
      case b::rise_set:
        store_f32(cpu, joint + tul_jobj::rotate + 8, r.fpr[29].ps0);
        pc = mark_dirty_returning_to(cpu, joint, b::rise_done);
        break;
      case b::fall_set:
        store_f32(cpu, joint + tul_jobj::rotate + 8, r.fpr[29].ps0);
        pc = mark_dirty_returning_to(cpu, joint, b::riding);
        break;
      case b::rise_done:
        pc = b::riding;
        break;

      // ---- Motion: the riding height, the height step and the move ----
      case b::riding:
        pc = call_block(cpu, at::Stage_GetCamBoundsRightOffset, b::ride_left);
        break;
      case b::ride_left:
      case b::ride_bottom:
      case b::ride_top:
      case b::ride_box:
        // The same query as at the spawn with the registers the other way round: the right bound
        // in f29 and the bottom in f31. The tilt target in f29 has been used by now.
        pc = platform_in_camera_block<29, 30, 31>(
            cpu, pc, {b::ride_left, b::ride_bottom, b::ride_top, b::ride_box, b::ride_boxed});
        break;
      case b::ride_boxed:
        // The bottom bound in f31 has served the query, so the register now keeps the platform
        // height while the floor is probed at a copy of kPos.
        r.fpr[31] = r.fpr[1];
        pc = probe_floor_at_copy(cpu, fr + kProbe, fr + kPos, 0, b::ride_floor);
        break;
      case b::ride_floor: {
        store_f32(cpu, ground + ru::target_y,
                  riding_target(cpu, r.fpr[31].ps0, r.fpr[1].ps0, fr + kPointA + 4,
                                [&] { return param_single(cpu, param::runner_ride_height); }));
        const f64 y = f32_at(cpu, fr + kPos + 4);
        const f64 vy = height_step<param::runner_rise_divisor, param::runner_rise_limit, param::runner_fall_divisor,
                                   param::runner_fall_limit>(cpu, y, f32_at(cpu, ground + ru::target_y));
        // The new height goes into kPos first and reaches the joint in moved_y, after the x move.
        // height_step takes separate divisors and limits for rising and falling.
        store_f32(cpu, fr + kPos + 4, ppc::fadds(f32_at(cpu, fr + kPos + 4), vy));
        go_check(1102, b::moved_x);
        break;
      }
      case b::moved_x:
        // x is advanced in place, while moved_y overwrites y with the value from kPos. kPos keeps
        // the old x, which does no harm because the next frame copies the translation again.
        store_f32(cpu, joint + tul_jobj::translate,
                  ppc::fadds(f32_at(cpu, joint + tul_jobj::translate), f32_at(cpu, ground + ru::xspeed)));
        pc = mark_dirty_returning_to(cpu, joint, b::marked_x);
        break;
      case b::marked_x:
        go_check(947, b::moved_y);
        break;
      case b::moved_y:
        store_f32(cpu, joint + tul_jobj::translate + 4, f32_at(cpu, fr + kPos + 4));
        pc = mark_dirty_returning_to(cpu, joint, b::exit);
        break;

      case b::exit:
        // All states end here, idle and failed spawns included, so the collision update comes
        // after whatever the frame did to the joint.
        pc = call_block(cpu, at::Ground_UpdateMapColl, b::epilogue, {r.gpr[28]});
        break;
      case b::epilogue:
        // Undoes the frame set up in the entry block from the registers kept in saved. This is the
        // function's single return, so an early exit has to come through here.
        leave_float_saved_frame(cpu, saved);
        return;
      default:
        no_block("grTremlow_801E93D8", pc);
    }
  }
}

}  // namespace korv::game::tu::u_vantor_gr_grtremlow
