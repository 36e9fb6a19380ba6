// The crossing map object's per-frame process: idle until map object 32
// asks for it, then armed until an entry point at a blast-zone edge is
// free, then moving across the stage above the track floor with random
// speeds until it passes the far edge. Block-dispatched on the guest's
// blocks; its collision follows the joint at the end of every frame.
#include "game/records/gobj.h"
#include "game/shared/float_saved_frame.h"
#include "game/shared/word_copy.h"
#include "game/tu/vantor__gr__grtremlow/block_steps.h"
#include "game/tu/vantor__gr__grtremlow/fields.h"
#include "game/tu/vantor__gr__grtremlow/ports.h"
#include "game/tu/vantor__gr__grtremlow/race_track_steps.h"
#include "game/tu/vantor__gr__grtremlow/records.h"
#include "game/tu/vantor__gr__grtremlow/ride_height.h"
#include "game/tu/vantor__gr__grtremlow/tremlow_steps.h"

namespace korv::game::tu::u_vantor_gr_grtremlow {

namespace {

namespace co = crossing_object;
// Passed as a template argument to call_from and the joint helpers, which name the calling
// function along with the target.
constexpr u32 self = at::grTremlow_801EA05C;

// Frame layout (offsets from r1 after the prologue).
constexpr u32 kFrame = 216;
// kFound has room for one single, since kProbe starts four bytes after it; grTremlow_801EACE8 gets
// its address and vertical_step reads a height from it. kRear serves twice: as the rear point at
// the start of the frame, and as the left entry candidate while armed.
constexpr u32 kFound = 64, kProbe = 68, kRotation = 92, kNormal = 108, kRear = 120, kFront = 132, kPos = 144;
constexpr u32 kScratch = 160, kScratch2 = 168;

// The unit's constants in the read-only small data.
constexpr u32 kZero = 0x804DB2F4, kReachAddend = 0x804DB308;
// Addresses for k(), which loads a single from them. kIntBias is the exception: to_single_through
// reads it as a double.
constexpr u32 kNoFloor = 0x804DB310, kEdgeClose = 0x804DB314, kEntryReach = 0x804DB318, kBoxAddend = 0x804DB348;
constexpr u32 kLengthFactor = 0x804DB350, kLeaveMargin = 0x804DB354, kIntBias = 0x804DB358;
constexpr u32 kXFactor = 0x804DB38C, kYFactor = 0x804DB390, kVerticalAddend = 0x804DB394;
constexpr u32 kSpeedQuantum = 0x804DB398, kDriftBoost = 0x804DB39C;

constexpr u32 kCarObject = 32;
// The state is read as a signed byte, and values other than these three go straight to the end
// block. kArmed lasts until an entry attempt succeeds, kMoving until the far edge is passed.
constexpr u8 kIdle = 0, kArmed = 1, kMoving = 2;

// The guest's blocks.
namespace b {
constexpr u32 entry = 0x801EA05C, probe = 0x801EA0AC, probed = 0x801EA0D4, slope = 0x801EA110, front = 0x801EA118;
constexpr u32 front_add = 0x801EA144, rear_scale = 0x801EA150, rear = 0x801EA154, rear_add = 0x801EA184;
constexpr u32 dispatch = 0x801EA190, idle = 0x801EA1C4, armed = 0x801EA1F0;
constexpr u32 zero_left = 0x801EA208, right_edge = 0x801EA214, left_edge = 0x801EA218, probe_right = 0x801EA220;
constexpr u32 probe_left = 0x801EA238, height_draw = 0x801EA24C, drawn_height = 0x801EA29C;
constexpr u32 drawn_direction = 0x801EA34C, entry_reach = 0x801EA3B0, slot_test = 0x801EA3BC;
constexpr u32 slot_tested = 0x801EA3E0, cam_left = 0x801EA3EC, cam_bottom = 0x801EA3F4, cam_top = 0x801EA3FC;
constexpr u32 platform_box = 0x801EA404, platform_tested = 0x801EA414, reported = 0x801EA450;
constexpr u32 place = 0x801EA464, placed = 0x801EA47C, shown = 0x801EA4E8, moving_state = 0x801EA50C;
constexpr u32 moving = 0x801EA524, cam_bottom_moving = 0x801EA528, box_left = 0x801EA530, box_right = 0x801EA538;
constexpr u32 box_query = 0x801EA558, box_done = 0x801EA584, floor_done = 0x801EA5B0, vertical_reach = 0x801EA5B8;
constexpr u32 vehicle_query = 0x801EA5D0, target_height = 0x801EA5F8;
constexpr u32 end = 0x801EAB18, epilogue = 0x801EAB20;
}  // namespace b

f64 k(Cpu& cpu, u32 constant) { return sda2_f32(cpu, constant); }

// The guest's integer-to-float idiom through the frame's scratch.
f64 to_single_through(Cpu& cpu, u32 frame, i32 n) {
  // Flipping the sign bit turns a signed number into an unsigned one with a fixed offset: -1
  // becomes 0x7FFFFFFF and 1 becomes 0x80000001. As the low word of a double it is exact, and
  // subtracting kIntBias takes the offset out again, rounding to a single.
  const f64 biased = magic_double(cpu, frame + kScratch, u32(n) ^ 0x80000000u, WordOrder::low_first);
  return ppc::fsubs(biased, sda2_f64(cpu, kIntBias));
}

// fmuls(fmuls(factor, s), the second factor), plus an addend when given.
f64 scaled_length(Cpu& cpu, f64 s, u32 factor) {
  // Both products round to single, in this order; multiplying the factors in another order could
  // change the last bit.
  return ppc::fmuls(ppc::fmuls(k(cpu, factor), s), k(cpu, kLengthFactor));
}
// The addend joins the second product in one fused step with a single rounding, so this is not bit
// for bit the same as adding to the result of scaled_length.
f64 scaled_length_plus(Cpu& cpu, f64 s, u32 factor, u32 addend) {
  return ppc::fmadds(ppc::fmuls(k(cpu, factor), s), k(cpu, kLengthFactor), k(cpu, addend));
}

// The distance between the two ends of the redraw interval (subf.).
u32 interval_range(Cpu& cpu) {
  // The interval may be given either way round: a minimum of 60 and an end of 20 give -40,
  // returned as 40. The negation is done on unsigned values, so it is defined even for the lowest
  // 32-bit number.
  const u32 lo = word(cpu, param_block(cpu) + param::crossing_redraw_min);
  const i32 r = i32(ppc::record(cpu.regs, word(cpu, param_block(cpu) + param::crossing_redraw_end) - lo));
  return r < 0 ? 0u - u32(r) : u32(r);
}

// One speed draw: a multiple of the quantum below the range, the minimum in
// place of a draw that comes out as the constant.
template <u32 IntervalSite, u32 MagnitudeSite>
f64 draw_speed(Cpu& cpu, u32 frame, u32 ground, u32 timer_field, u32 min_field, u32 end_field) {
  // An empty interval skips the random call and counts as a draw of 0, which makes the timer the
  // minimum itself. Callers come here when their timer has run out, so this call sets both the new
  // speed and the time until the next draw.
  const u32 r = interval_range(cpu);
  const u32 t = cmp_unsigned(cpu, r, 0) != 0 ? call_from<self, at::TUL_Randi, IntervalSite>(cpu, {r}) : 0;
  set_word(cpu, ground + timer_field, t);
  set_word(cpu, ground + timer_field, u32(param_s32(cpu, param::crossing_redraw_min)) + word(cpu, ground + timer_field));
  // The speed range is cut into whole quanta. With a minimum of 0.5, an end of 1.5 and a quantum
  // of 0.25 there are 4, and a draw of 3 gives 0.75.
  const f64 range = ppc::fdivs(ppc::fsubs(param_single(cpu, end_field), param_single(cpu, min_field)), k(cpu, kSpeedQuantum));
  u32 c = truncate_through(cpu, frame + kScratch, range);
  u32 u = 0;
  // A range shorter than one quantum truncates to 0 and skips the draw, leaving u at 0.
  if (cmp_signed(cpu, c, 0) != 0) {
    c = truncate_through(cpu, frame + kScratch, range);
    u = call_from<self, at::TUL_Randi, MagnitudeSite>(cpu, {c});
  }
  f64 v = ppc::fmuls(to_single_through(cpu, frame, i32(u)), k(cpu, kSpeedQuantum));
  // A draw of 0 would leave the object without speed, so the minimum takes its place: 0.5 in the
  // example above.
  if (fcmp_equal(cpu.regs, k(cpu, kZero), v)) v = param_single(cpu, min_field);
  return v;
}

// The target height of a moving frame and one bounded step toward it.
void vertical_step(Cpu& cpu, u32 frame, u32 ground, u32 joint) {
  // Relies on what the blocks before it left in registers: the vehicle query's result in r3, the
  // platform height in f29 and the floor in f31. r3 is read first, before anything here can
  // replace it.
  rt::Regs& r = cpu.regs;
  const i32 vehicle = cmp_signed(cpu, r.gpr[3], 0);
  const f64 ybox = r.fpr[29].ps0, floor = r.fpr[31].ps0;
  bool free = vehicle == 0;
  // A vehicle higher than the object does not count, and the height follows platform and floor as
  // if there were none. A result other than 0 or 1 leaves target_y at its previous value.
  if (vehicle == 1) {
    if (fcmp_less(r, f32_at(cpu, frame + kPos + 4), f32_at(cpu, frame + kFound))) {
      free = true;
    } else {
      // As far above its own y as the vehicle lies at or below it.
      const f64 y = f32_at(cpu, frame + kPos + 4);
      // The target mirrors the vehicle's height about the object's own: at y = 50 with the vehicle
      // at 44 it is 50 + 6 = 56. With equal heights the target is the present y.
      store_f32(cpu, ground + co::target_y, ppc::fadds(y, ppc::fsubs(y, f32_at(cpu, frame + kFound))));
    }
  }
  if (free)
    store_f32(cpu, ground + co::target_y,
              riding_target(cpu, ybox, floor, frame + kFront + 4,
                            [&] { return f32_at(cpu, ground + co::height_offset); }));
  const f64 y = f32_at(cpu, frame + kPos + 4);
  // The limit on the step means a jump in target_y, such as a vehicle coming into reach, is spread
  // over several frames.
  const f64 step = height_step<param::crossing_rise_divisor, param::crossing_rise_limit, param::crossing_fall_divisor,
                               param::crossing_fall_limit>(cpu, y, f32_at(cpu, ground + co::target_y));
  store_f32(cpu, frame + kPos + 4, ppc::fadds(y, step));
  set_fpr(r, 29, f32_at(cpu, frame + kPos + 4));
  set_joint_single<self, 1, 3>(cpu, kJointTexts, joint, tul_jobj::translate + 4, r.fpr[29].ps0, 947);
}

// Speed draws, drift and the leaving test of a moving frame.
void drift_and_leave(Cpu& cpu, u32 frame, u32 ground, u32 joint) {
  rt::Regs& r = cpu.regs;
  // Idle sets both timers to 0 before a run, so the first moving frame draws both speeds. After
  // that a positive timer is counted down and the speed stays as drawn.
  const i32 xn = cmp_signed(cpu, word(cpu, ground + co::xspeed_timer), 0);
  if (xn > 0) {
    set_word(cpu, ground + co::xspeed_timer, u32(xn - 1));
  } else {
    const f64 v = draw_speed<2, 3>(cpu, frame, ground, co::xspeed_timer, param::crossing_xspeed_min,
                                   param::crossing_xspeed_end);
    const i32 dir = i32(i8(rt::read8(cpu, ground + co::direction)));
    // The draw is a magnitude; the direction byte, 1 or -1, gives it its sign. It is widened
    // through i8 because -1 is stored as 0xFF.
    store_f32(cpu, ground + co::xspeed, ppc::fmuls(v, to_single_through(cpu, frame, dir)));
  }
  const i32 yn = cmp_signed(cpu, word(cpu, ground + co::ydrift_timer), 0);
  if (yn > 0) {
    set_word(cpu, ground + co::ydrift_timer, u32(yn - 1));
  } else {
    f64 v = draw_speed<4, 5>(cpu, frame, ground, co::ydrift_timer, param::crossing_ydrift_min,
                             param::crossing_ydrift_end);
    // A second draw out of 2 decides whether the drift is scaled by kDriftBoost. The drift takes
    // no sign from the direction byte.
    if (cmp_signed(cpu, call_from<self, at::TUL_Randi, 6>(cpu, {2}), 0) != 0) v = ppc::fmuls(v, k(cpu, kDriftBoost));
    store_f32(cpu, ground + co::ydrift, v);
  }
  // vertical_step has already written the joint's y, so the drift comes on top of the eased
  // height, and the next frame starts from the sum.
  jobj_add_single_marked<self, 2, 5>(cpu, kJointTexts, joint, tul_jobj::translate,
                                     f32_at(cpu, ground + co::xspeed), 1102);
  jobj_add_single_marked<self, 3, 7>(cpu, kJointTexts, joint, tul_jobj::translate + 4,
                                     f32_at(cpu, ground + co::ydrift), 1114);

  bool leave = false;
  // The test depends on the direction because the object enters at an edge. With a right bound of
  // 200 and a margin of 20, one that starts at x = 200 going left is beyond 180 already, and the
  // other direction's test would end its run at once.
  if (cmp_signed(cpu, u32(i32(i8(rt::read8(cpu, ground + co::direction)))), -1) == -1) {
    assert_joint<self, 9>(cpu, joint, 993);
    call_from<self, at::Stage_GetBlastZoneRightOffset, 2>(cpu);
    // The left limit is the right bound mirrored, as it is for the entry point: (200 - 20) negated
    // is -180, and an x below that leaves.
    const f64 edge = ppc::fneg(ppc::fsubs(r.fpr[1].ps0, k(cpu, kLeaveMargin)));
    leave = fcmp_less(r, f32_at(cpu, joint + tul_jobj::translate), edge);
  }
  if (!leave && cmp_unsigned(cpu, rt::read8(cpu, ground + co::direction), 1) == 1) {
    assert_joint<self, 10>(cpu, joint, 993);
    call_from<self, at::Stage_GetBlastZoneRightOffset, 3>(cpu);
    const f64 edge = ppc::fsubs(r.fpr[1].ps0, k(cpu, kLeaveMargin));
    leave = fcmp_greater(r, f32_at(cpu, joint + tul_jobj::translate), edge);
  }
  if (!leave) return;
  // Sets the flag that the shown block clears at the next entry.
  call_from<self, at::TUL_JObjSetFlagsAll>(cpu, {joint, 0x10});
  const f64 zero = k(cpu, kZero);
  store_f32(cpu, ground + co::speed_spare, zero);
  store_f32(cpu, ground + co::ydrift, zero);
  store_f32(cpu, ground + co::xspeed, zero);
  const u32 car_gobj = call_from<self, at::Ground_GetMapGObj, 1>(cpu, {kCarObject});
  // Clears the word idle waits on. If it stayed set, the object would arm itself again on the next
  // frame.
  set_word(cpu, word(cpu, car_gobj + tul_gobj::user_data) + cars::request_word_2, 0);
  rt::write8(cpu, ground + co::state, kIdle);
}

}  // namespace

// Runs guest blocks in a loop until the epilogue returns. Slope, front and rear points are
// computed first in all states. Idle and armed end the frame after their own work; moving gathers
// platform, floor and vehicle heights over several calls and then hands over to vertical_step and
// drift_and_leave, in that order.
void grTremlow_801EA05C(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  FloatSavedFrame saved{};
  u32 fr = 0, ground = 0, joint = 0;
  // Host copies of values the entry attempt needs across several blocks. The floors are also kept
  // in f30 and f31, as the guest has them; the camera bounds stay in these locals until
  // platform_box loads them into registers.
  f64 floor_right = 0.0, floor_left = 0.0, cam_right = 0.0, cam_left = 0.0, cam_bottom = 0.0;
  u32 pc = b::entry;
  for (;;) {
    switch (pc) {
      case b::entry: {
        saved = enter_float_saved_frame(cpu, kFrame, 29, 208, 28, 176);
        fr = r.gpr[1];
        r.gpr[29] = r.gpr[3];
        r.gpr[30] = joint = word(cpu, r.gpr[29] + tul_gobj::object);
        r.gpr[31] = ground = word(cpu, r.gpr[29] + tul_gobj::user_data);
        cmp_unsigned(cpu, joint, 0);
        pc = check_joint_returning_to(cpu, joint, 979, b::probe);
        break;
      }
      case b::probe:
        // kPos receives the joint's translation and kNormal the floor's normal. While the object
        // moves, the height and box queries work from this copy.
        pc = probe_floor_at_copy(cpu, fr + kPos, joint + tul_jobj::translate, fr + kNormal, b::probed);
        break;
      case b::probed:
        pc = slope_from_probed_normal(cpu, fr + kNormal, fr + kRotation, b::slope);
        break;
      case b::slope:
        store_f32(cpu, fr + kRotation + 8, r.fpr[1].ps0);
        pc = call_block(cpu, at::Ground_801C0498, b::front);
        break;
      case b::front:
        // The front point lies a scaled length along the slope from the joint, and the rear point
        // below uses the same length negated. The front point's y later goes to riding_target.
        pc = turn_offset_point(cpu, scaled_length(cpu, r.fpr[1].ps0, kXFactor), fr + kFront, fr + kRotation,
                               b::front_add);
        break;
      case b::front_add:
        pc = call_block(cpu, at::lbVector_Add, b::rear_scale, {fr + kFront, fr + kPos});
        break;
      case b::rear_scale:
        pc = call_block(cpu, at::Ground_801C0498, b::rear);
        break;
      case b::rear:
        pc = turn_offset_point(cpu, ppc::fneg(scaled_length(cpu, r.fpr[1].ps0, kXFactor)), fr + kRear,
                               fr + kRotation, b::rear_add);
        break;
      case b::rear_add:
        pc = call_block(cpu, at::lbVector_Add, b::dispatch, {fr + kRear, fr + kPos});
        break;
      case b::dispatch: {
        // cmp_signed hands back the value it compared, so one call both makes the guest's
        // comparison and yields the state for the tests below.
        const i32 state = cmp_signed(cpu, u32(i32(i8(rt::read8(cpu, ground + co::state)))), kArmed);
        if (state == kIdle) {
          pc = call_block(cpu, at::Ground_GetMapGObj, b::idle, {kCarObject});
        } else if (state == kArmed) {
          pc = b::armed;
        } else if (state == kMoving) {
          pc = b::moving;
        } else {
          pc = b::end;
        }
        break;
      }
      case b::idle:
        pc = b::end;
        // Without a request nothing is written. With one, the delay and both timers are cleared
        // for the new run, and the first entry attempt follows on the next frame.
        if (cmp_unsigned(cpu, word(cpu, word(cpu, r.gpr[3] + tul_gobj::user_data) + cars::request_word_2), 0) == 0)
          break;
        set_word(cpu, ground + co::arm_delay, 0);
        set_word(cpu, ground + co::ydrift_timer, 0);
        set_word(cpu, ground + co::xspeed_timer, 0);
        rt::write8(cpu, ground + co::state, kArmed);
        break;

      // ---- Armed: the entry attempt ----
      case b::armed: {
        // A positive delay uses up the frame. At 0 an entry is attempted, and since a refused
        // attempt does not touch the delay, the next one follows a frame later.
        const i32 delay = cmp_signed(cpu, word(cpu, ground + co::arm_delay), 0);
        if (delay > 0) {
          set_word(cpu, ground + co::arm_delay, u32(delay - 1));
          pc = b::end;
          break;
        }
        // The joint's own position in kPos is no longer needed while armed. kPos becomes the right
        // entry candidate and kRear the left one, both starting from zero.
        pc = call_block(cpu, at::memzero, b::zero_left, {fr + kPos, 12});
        break;
      }
      case b::zero_left:
        pc = call_block(cpu, at::memzero, b::right_edge, {fr + kRear, 12});
        break;
      case b::right_edge:
        pc = call_block(cpu, at::Stage_GetBlastZoneRightOffset, b::left_edge);
        break;
      case b::left_edge:
        store_f32(cpu, fr + kPos, r.fpr[1].ps0);
        pc = call_block(cpu, at::Stage_GetBlastZoneRightOffset, b::probe_right);
        break;
      case b::probe_right:
        // The left candidate is the right bound negated, so both entry points lie equally far from
        // x = 0.
        store_f32(cpu, fr + kRear, ppc::fneg(r.fpr[1].ps0));
        pc = probe_floor_at(cpu, fr + kPos, 0, b::probe_left);
        break;
      case b::probe_left:
        r.fpr[30] = r.fpr[1];
        floor_right = r.fpr[30].ps0;
        pc = probe_floor_at(cpu, fr + kRear, 0, b::height_draw);
        break;
      case b::height_draw: {
        r.fpr[31] = r.fpr[1];
        floor_left = r.fpr[31].ps0;
        // The height is drawn anew on each attempt. With a minimum of 10 and an end of 30 the
        // difference is 20, and a draw of 7 gives an offset of 17.
        store_f32(cpu, ground + co::height_offset, param_single(cpu, param::crossing_height_min));
        f64 d = ppc::fsubs(param_single(cpu, param::crossing_height_end), param_single(cpu, param::crossing_height_min));
        if (fcmp_less(r, d, k(cpu, kZero))) d = ppc::fneg(d);
        truncate_through(cpu, fr + kScratch, d);
        const u32 n = truncate_through(cpu, fr + kScratch2, d);
        pc = b::drawn_height;
        // r3 is zeroed first so that a difference below 1, which skips the random call, reads as a
        // draw of 0. pc is already set, so the block returned by call_block is not used.
        r.gpr[3] = 0;
        if (cmp_signed(cpu, n, 0) != 0) call_block(cpu, at::TUL_Randi, b::drawn_height, {n});
        break;
      }
      case b::drawn_height: {
        const f64 drawn = to_single_through(cpu, fr, i32(r.gpr[3]));
        store_f32(cpu, ground + co::height_offset, ppc::fadds(f32_at(cpu, ground + co::height_offset), drawn));
        store_f32(cpu, fr + kPos + 4, ppc::fadds(floor_right, f32_at(cpu, ground + co::height_offset)));
        store_f32(cpu, fr + kRear + 4, ppc::fadds(floor_left, f32_at(cpu, ground + co::height_offset)));
        const f64 none = k(cpu, kNoFloor);
        // The raw floor heights are compared, not the stored y values, which have the offset added
        // and could not be matched with kNoFloor.
        const bool right_none = fcmp_equal(r, floor_right, none);
        const bool left_none = fcmp_equal(r, floor_left, none);
        pc = b::drawn_direction;
        // With no floor at either edge the attempt ends and the state stays armed.
        if (right_none && left_none) {
          pc = b::end;
          break;
        }
        i8 dir;
        // One missing floor settles the side: without a left floor the object enters at the right
        // and goes left, direction -1.
        if (left_none) {
          dir = -1;
        } else if (right_none) {
          dir = 1;
        } else {
          f64 dist = ppc::fsubs(floor_right, floor_left);
          if (fcmp_less(r, dist, k(cpu, kZero))) dist = ppc::fneg(dist);
          // Floors of nearly equal height leave the side to a draw out of 2; 0xFF is -1 as a
          // signed byte. pc was set above, so this path can leave the switch directly.
          if (fcmp_less(r, dist, k(cpu, kEdgeClose))) {
            call_block(cpu, at::TUL_Randi, b::drawn_direction, {2});
            rt::write8(cpu, ground + co::direction, cmp_signed(cpu, r.gpr[3], 0) != 0 ? 1 : 0xFF);
            break;
          }
          // Otherwise it enters on the side with the lower floor: with 30 at the right and 80 at
          // the left it starts at the right, going left.
          dir = fcmp_less(r, floor_right, floor_left) ? -1 : 1;
        }
        rt::write8(cpu, ground + co::direction, u8(dir));
        break;
      }
      case b::drawn_direction: {
        // kPos holds the right candidate, so going right means taking over the left one from
        // kRear. From here on kPos is the chosen entry point.
        if (cmp_unsigned(cpu, rt::read8(cpu, ground + co::direction), 1) == 1) copy_words(cpu, fr + kPos, fr + kRear, 12);
        pc = call_block(cpu, at::Ground_801C0498, b::entry_reach);
        break;
      }
      case b::entry_reach:
        // f29 holds the height reach while the next call replaces f1.
        set_fpr(r, 29, ppc::fmuls(k(cpu, kYFactor), r.fpr[1].ps0));
        pc = call_block(cpu, at::Ground_801C0498, b::slot_test);
        break;
      case b::slot_test:
        set_fpr(r, 1, ppc::fmuls(k(cpu, kEntryReach), ppc::fmuls(k(cpu, kXFactor), r.fpr[1].ps0)));
        r.fpr[2] = r.fpr[29];
        pc = call_block(cpu, at::grTremlow_801E8794, b::slot_tested, {joint, fr + kPos, 0});
        break;
      case b::slot_tested:
        r.gpr[28] = r.gpr[3];
        // An occupied entry point ends the attempt and leaves the state armed, so height and side
        // are drawn again next frame.
        if (cmp_unsigned(cpu, r.gpr[28], 0) != 0) {
          pc = b::end;
          break;
        }
        pc = call_block(cpu, at::Stage_GetCamBoundsRightOffset, b::cam_left);
        break;
      case b::cam_left:
        cam_right = r.fpr[1].ps0;
        pc = call_block(cpu, at::Stage_GetCamBoundsLeftOffset, b::cam_bottom);
        break;
      case b::cam_bottom:
        cam_left = r.fpr[1].ps0;
        pc = call_block(cpu, at::Stage_GetCamBoundsBottomOffset, b::cam_top);
        break;
      case b::cam_top:
        cam_bottom = r.fpr[1].ps0;
        pc = call_block(cpu, at::Stage_GetCamBoundsTopOffset, b::platform_box);
        break;
      case b::platform_box:
        set_fpr(r, 2, cam_bottom);
        set_fpr(r, 3, cam_left);
        set_fpr(r, 4, cam_right);
        pc = call_block(cpu, at::grTremlow_801E8B84, b::platform_tested);
        break;
      case b::platform_tested: {
        // Being level with the highest platform in view also blocks the entry. There is no other
        // place to put the object, so the attempt is given up until the next frame.
        if (fcmp_less_or_equal(r, f32_at(cpu, fr + kPos + 4), r.fpr[1].ps0)) r.gpr[28] = 1;
        if (cmp_unsigned(cpu, r.gpr[28], 0) != 0) {
          pc = b::end;
          break;
        }
        pc = b::place;
        // pc is preset to place; a y equal to kNoFloor takes the way through OSReport and __assert
        // first.
        if (fcmp_equal(r, f32_at(cpu, fr + kPos + 4), k(cpu, kNoFloor))) {
          clear_float_args_flag(cpu);
          pc = call_block(cpu, at::OSReport, b::reported, {at::grTw_803E2EB8});
        }
        break;
      }
      case b::reported:
        pc = call_block(cpu, at::__assert, b::place, {at::grTw_803E2D78, 1994, at::grTw_804D46B8});
        break;
      case b::place:
        cmp_unsigned(cpu, joint, 0);
        pc = check_joint_returning_to(cpu, joint, 916, b::placed);
        break;
      case b::placed:
        copy_words(cpu, joint + tul_jobj::translate, fr + kPos, 12);
        pc = mark_dirty_returning_to(cpu, joint, b::shown);
        break;
      case b::shown: {
        // The target starts at the entry height, so there is nothing to ease toward until the
        // first moving frame computes its own. The speeds are zeroed here and drawn on that frame.
        store_f32(cpu, ground + co::target_y, f32_at(cpu, fr + kPos + 4));
        const f64 zero = k(cpu, kZero);
        store_f32(cpu, ground + co::speed_spare, zero);
        store_f32(cpu, ground + co::ydrift, zero);
        store_f32(cpu, ground + co::xspeed, zero);
        pc = call_block(cpu, at::TUL_JObjClearFlagsAll, b::moving_state, {joint, 0x10});
        break;
      }
      case b::moving_state:
        // Ends the frame at the entry point; the move begins on the next one.
        rt::write8(cpu, ground + co::state, kMoving);
        pc = b::end;
        break;

      // ---- Moving ----
      case b::moving:
        pc = call_block(cpu, at::Stage_GetCamBoundsTopOffset, b::cam_bottom_moving);
        break;
      case b::cam_bottom_moving:
        // The platform query takes its top and bottom from the camera, but its left and right from
        // the object's own x. f29 to f31 hold the limits while the remaining ones are fetched.
        r.fpr[29] = r.fpr[1];
        pc = call_block(cpu, at::Stage_GetCamBoundsBottomOffset, b::box_left);
        break;
      case b::box_left:
        r.fpr[30] = r.fpr[1];
        pc = call_block(cpu, at::Ground_801C0498, b::box_right);
        break;
      case b::box_right:
        // With x = 100 and a padded length of 30 the left limit is 70, and box_query makes the
        // right one 130.
        set_fpr(r, 31, ppc::fsubs(f32_at(cpu, fr + kPos), scaled_length_plus(cpu, r.fpr[1].ps0, kXFactor, kBoxAddend)));
        pc = call_block(cpu, at::Ground_801C0498, b::box_query);
        break;
      case b::box_query:
        // f4 has to be computed first, because it needs the value in f1 that the next line
        // replaces with the top bound.
        set_fpr(r, 4, ppc::fadds(f32_at(cpu, fr + kPos), scaled_length_plus(cpu, r.fpr[1].ps0, kXFactor, kBoxAddend)));
        r.fpr[1] = r.fpr[29];
        r.fpr[2] = r.fpr[30];
        r.fpr[3] = r.fpr[31];
        pc = call_block(cpu, at::grTremlow_801E8B84, b::box_done);
        break;
      case b::box_done:
        // The top bound has done its work, so f29 now carries the platform height. floor_done
        // likewise puts the floor over the left limit in f31; vertical_step expects both there.
        r.fpr[29] = r.fpr[1];
        pc = probe_floor_at_copy(cpu, fr + kProbe, fr + kPos, 0, b::floor_done);
        break;
      case b::floor_done:
        r.fpr[31] = r.fpr[1];
        pc = call_block(cpu, at::Ground_801C0498, b::vertical_reach);
        break;
      case b::vertical_reach:
        // Kept in f30 until the next call has delivered the value for the horizontal reach.
        set_fpr(r, 30, scaled_length_plus(cpu, r.fpr[1].ps0, kYFactor, kVerticalAddend));
        pc = call_block(cpu, at::Ground_801C0498, b::vehicle_query);
        break;
      case b::vehicle_query:
        set_fpr(r, 1, scaled_length_plus(cpu, r.fpr[1].ps0, kXFactor, kReachAddend));
        r.fpr[2] = r.fpr[30];
        pc = call_block(cpu, at::grTremlow_801EACE8, b::target_height, {joint, fr + kPos, fr + kFound});
        break;
      case b::target_height:
        // Has to come first: it reads the query's result from r3, and drift_and_leave then adds
        // the drift to the height set here. When the run ends in that second call, the collision
        // update below still follows on the same frame.
        vertical_step(cpu, fr, ground, joint);
        drift_and_leave(cpu, fr, ground, joint);
        pc = b::end;
        break;

      case b::end:
        pc = call_block(cpu, at::Ground_UpdateMapColl, b::epilogue, {r.gpr[29]});
        break;
      case b::epilogue:
        // The function's single return, restoring the registers saved in the entry block.
        leave_float_saved_frame(cpu, saved);
        return;
      default:
        no_block("grTremlow_801EA05C", pc);
    }
  }
}

}  // namespace korv::game::tu::u_vantor_gr_grtremlow
