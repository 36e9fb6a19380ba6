// The track map object's per-frame update: the hand-over to the next
// segment and the collision gates of segment 11; then the floor under the
// pivot, the tilt step about it, the scroll to the left and the z follow,
// and the placement of the root joint and the joints of map objects 2 and
// 1. Block-dispatched on the guest's blocks.
#include "game/records/gobj.h"
#include "game/shared/float_saved_frame.h"
#include "game/shared/word_copy.h"
#include "game/tu/vantor__gr__grtremlow/block_steps.h"
#include "game/tu/vantor__gr__grtremlow/fields.h"
#include "game/tu/vantor__gr__grtremlow/ports.h"
#include "game/tu/vantor__gr__grtremlow/records.h"
#include "game/tu/vantor__gr__grtremlow/tremlow_steps.h"

namespace korv::game::tu::u_vantor_gr_grtremlow {

namespace {

namespace tu = track;

// The guest stack frame, 144 bytes; the offsets below are counted from the r1 that entering the
// frame leaves behind.
constexpr u32 kFrame = 144;
// Six three-float vectors, each 12 bytes long and packed without gaps, so the last one, at 84,
// ends at 96. Widening one would run into its neighbour.
constexpr u32 kPivotIn = 24, kProbeNormal = 36, kPivotOut = 48, kPosAtEntry = 60, kWorkPos = 72, kEndPoint = 84;

// Guest addresses of constants, read at each use. Most are singles read through k(); kTiltHigh,
// kTurn and kTiltLow are doubles, hence their spacing of 8, and must be read with sda2_f64.
constexpr u32 kZero = 0x804DB2F4, kNoFloor = 0x804DB310, kGateTwoTilt = 0x804DB334, kGroundProbe = 0x804DB348;
constexpr u32 kLevelBound = 0x804DB3B0, kSegmentEndFactor = 0x804DB3B4, kGateThreeTilt = 0x804DB3B8;
constexpr u32 kAirProbe = 0x804DB3BC, kLandingGravity = 0x804DB3C0, kDampedStep = 0x804DB3C4;
constexpr u32 kTiltHigh = 0x804DB3C8, kTurn = 0x804DB3D0, kTiltLow = 0x804DB3D8, kZFollowFactor = 0x804DB3E0;

constexpr u32 kGateSegment = 11;
// grTw_TrackEntries from the unit data's base, as the guest addresses it.
constexpr u32 kTrackEntriesFromBase = 0x5A0;
constexpr u32 kRotateAboutZ = 4;
constexpr u32 kCompanionFirst = 2, kCompanionSecond = 1;

namespace b {
// Values of pc: each is a case label below, and most are also the return address passed along with
// a guest call. An address without a case ends in no_block.
constexpr u32 entry = 0x801EBAF8, pivot = 0x801EBB34, end_marker = 0x801EBB7C, segment_end = 0x801EBB88;
constexpr u32 end_threshold = 0x801EBBAC, slope_follow = 0x801EBBC8;
constexpr u32 floor_probe = 0x801EBD6C, ground_scale = 0x801EBD7C, air_scale = 0x801EBD9C;
constexpr u32 probed_ground = 0x801EBD90, probed_air = 0x801EBDB0, slope_angle = 0x801EBE40;
constexpr u32 takeoff = 0x801EBE80, takeoff_scale = 0x801EBE84, takeoff_sine = 0x801EBE98;
constexpr u32 landing_gravity = 0x801EBEC0, free_gravity = 0x801EBEE4;
constexpr u32 step = 0x801EBF20, moved_to_pivot = 0x801EBF7C, step_sine = 0x801EBF90, step_cosine = 0x801EBF9C, moved = 0x801EBFD0;
constexpr u32 scroll = 0x801EC064, z_follow = 0x801EC07C;
constexpr u32 root_x = 0x801EC100, root_x_marked = 0x801EC158, root_y = 0x801EC174, root_y_marked = 0x801EC1CC;
constexpr u32 root_z = 0x801EC1E8, root_z_marked = 0x801EC240, root_rotation = 0x801EC25C, root_rotation_set = 0x801EC278;
constexpr u32 root_done = 0x801EC2D0, unrotated = 0x801EC2E4, rerotated = 0x801EC300, first_companion = 0x801EC308;
constexpr u32 end = 0x801EC558;
}  // namespace b

// The placement of one companion map object's joint: its guest blocks.
struct CompanionBlocks {
  // In the order they run: translation written after the joint check, its dirty mark done,
  // rotation check, rotation written after the Euler check, then the way out, which is also taken
  // when there is nothing to place.
  u32 placed, translated, rotation, rotation_set, done;
};
constexpr CompanionBlocks kFirstCompanion{0x801EC330, 0x801EC39C, 0x801EC3B8, 0x801EC3D4, 0x801EC42C};
// Its done is the function's last block, whereas the first companion's done goes on to look up the
// second.
constexpr CompanionBlocks kSecondCompanion{0x801EC45C, 0x801EC4C8, 0x801EC4E4, 0x801EC500, b::end};
constexpr u32 kSecondCompanionFound = 0x801EC434;

// The collision-joint switches of one gate phase, in the guest's order.
struct GateCall {
  // The guest function, its one argument, and the address the call returns to.
  u32 target, joint, next;
};
constexpr GateCall kGateOne[] = {
    {at::mpJointListAdd, 41, 0x801EBC7C}, {at::mpJointListAdd, 42, 0x801EBC84}, {at::mpJointListAdd, 43, 0x801EBC8C},
    {at::mpLib_80057BC0, 44, 0x801EBC94}, {at::mpLib_80057BC0, 45, 0x801EBC9C}, {at::mpLib_80057BC0, 46, 0x801EBCA4},
    {at::mpLib_80057BC0, 47, 0x801EBCAC}, {at::mpLib_80057BC0, 48, 0x801EBCB4},
    {at::mpLib_80057BC0, 48, 0x801EBCBC},  // 48 again, never 49
};
constexpr GateCall kGateTwo[] = {
    {at::mpJointListAdd, 44, 0x801EBCF0}, {at::mpJointListAdd, 45, 0x801EBCF8}, {at::mpJointListAdd, 46, 0x801EBD00},
};
// Joints 41 to 43, added in the first set, now go to mpLib_80057BC0, and 47 and 48 change the
// other way round.
constexpr GateCall kGateThree[] = {
    {at::mpLib_80057BC0, 41, 0x801EBD34}, {at::mpLib_80057BC0, 42, 0x801EBD3C}, {at::mpLib_80057BC0, 43, 0x801EBD44},
    {at::mpJointListAdd, 47, 0x801EBD4C}, {at::mpJointListAdd, 48, 0x801EBD54}, {at::mpJointListAdd, 49, 0x801EBD5C},
};

// For the single constants only; the value comes back widened to f64.
f64 k(Cpu& cpu, u32 constant) { return sda2_f32(cpu, constant); }

// The index is cut out of the whole word at segment_bits, while the flags are tested in the byte
// at that same address, which on the big-endian guest is the word's top byte.
u32 segment_index(Cpu& cpu, u32 ground) {
  return (word(cpu, ground + tu::segment_bits) >> tu::kSegmentShift) & tu::kSegmentMask;
}
bool flag_set(Cpu& cpu, u32 ground, u8 flag) { return (rt::read8(cpu, ground + tu::segment_bits) & flag) != 0; }
// Read, change and write back one byte, so that the other bits sharing it survive.
void set_flag(Cpu& cpu, u32 ground, u8 flag, bool on) {
  const u8 byte = rt::read8(cpu, ground + tu::segment_bits);
  rt::write8(cpu, ground + tu::segment_bits, on ? u8(byte | flag) : u8(byte & ~flag));
}
// The phase lives in the high four bits and the low four are kept: byte 0x13 with phase 2 becomes
// 0x23. A phase above 15 would lose its upper bits.
void set_gate_phase(Cpu& cpu, u32 ground, u32 phase) {
  const u8 byte = rt::read8(cpu, ground + tu::gate_phase_byte);
  rt::write8(cpu, ground + tu::gate_phase_byte, u8((byte & 0x0F) | (phase << 4)));
}

// The tilt without its sign, so that leaning either way counts the same against kLevelBound. The
// gate phases compare the signed tilt instead.
f64 tilt_size(Cpu& cpu, u32 ground) {
  const f64 a = f32_at(cpu, ground + tu::tilt);
  return fcmp_less(cpu.regs, a, k(cpu, kZero)) ? ppc::fneg(a) : a;
}

template <size_t N>
void switch_gates(Cpu& cpu, const GateCall (&calls)[N]) {
  // Calls run in table order. The returned address is dropped because a whole phase is handled
  // inside one block of the main function.
  for (const GateCall& c : calls) call_block(cpu, c.target, c.next, {c.joint});
}

// One gate transition of segment 11 at most.
void step_gate_phase(Cpu& cpu, u32 ground) {
  rt::Regs& r = cpu.regs;
  // cmp_unsigned hands back its first operand, which is why the phase itself can be switched on
  // here and compared with kGateSegment elsewhere.
  switch (cmp_unsigned(cpu, rt::read8(cpu, ground + tu::gate_phase_byte) >> 4, 2)) {
    // Phase 0 only moves on, so the first set of switches runs one frame after segment 11 is first
    // seen here.
    case 0:
      set_gate_phase(cpu, ground, 1);
      break;
    case 1:
      switch_gates(cpu, kGateOne);
      set_gate_phase(cpu, ground, 2);
      break;
    case 2:
      // The phase stays at 2, and this test is repeated each frame in segment 11, until the tilt
      // falls below the constant.
      if (!fcmp_less(r, f32_at(cpu, ground + tu::tilt), k(cpu, kGateTwoTilt))) break;
      switch_gates(cpu, kGateTwo);
      set_gate_phase(cpu, ground, 3);
      break;
    case 3:
      if (!fcmp_less(r, f32_at(cpu, ground + tu::tilt), k(cpu, kGateThreeTilt))) break;
      switch_gates(cpu, kGateThree);
      set_gate_phase(cpu, ground, 4);
      break;
    // From phase 4 on nothing more happens; no code here sets the phase back.
    default:
      break;
  }
}

// The rotation step of this frame from its candidate.
f64 rotation_step(Cpu& cpu, f64 candidate) {
  rt::Regs& r = cpu.regs;
  const f64 zero = k(cpu, kZero);
  // Only downward steps get through. Candidates are a negated tilt or slope angle, so a tilt
  // already below zero yields a positive candidate and is left as it is.
  if (fcmp_greater(r, candidate, zero)) return zero;
  const f64 a = fcmp_less(r, candidate, zero) ? ppc::fneg(candidate) : candidate;
  // A large step is scaled and a small one taken whole, which lets the tilt finish instead of
  // creeping. Were the bound 0.1 and the damping 0.5, -0.4 would give -0.2, while -0.05 would stay
  // -0.05.
  if (fcmp_greater(r, a, k(cpu, kDampedStep))) return ppc::fmuls(candidate, param_single(cpu, param::step_damping));
  return candidate;
}

// pivot_in from pivot_out with the given y.
void set_pivot_in(Cpu& cpu, u32 fr, f64 y) {
  // x and z are shared with pivot_out, so moving from one pivot to the other is purely vertical.
  // With pivot_out y at 3 and a floor at 5, an unrotated track goes down by 2, which brings that
  // floor to the pivot's height.
  store_f32(cpu, fr + kPivotIn, f32_at(cpu, fr + kPivotOut));
  store_f32(cpu, fr + kPivotIn + 4, y);
  store_f32(cpu, fr + kPivotIn + 8, f32_at(cpu, fr + kPivotOut + 8));
}

// tilt += step, stopped at the constant when it comes down to it without
// slope following, and kept within one turn.
void advance_tilt(Cpu& cpu, u32 ground, f64 step) {
  rt::Regs& r = cpu.regs;
  const u32 tilt = ground + tu::tilt;
  // The old value is needed after the store, to tell a tilt that comes down through kZero from one
  // that was already there.
  const f64 old = f32_at(cpu, tilt);
  store_f32(cpu, tilt, ppc::fadds(old, step));
  // An old tilt of 0.02 with a step of -0.05 would reach -0.03 and is stored as kZero. While the
  // slope-follow flag is set the tilt may pass through.
  if (!flag_set(cpu, ground, tu::kSlopeFollow) && fcmp_greater(r, old, k(cpu, kZero)) &&
      fcmp_less_or_equal(r, f32_at(cpu, tilt), k(cpu, kZero)))
    store_f32(cpu, tilt, k(cpu, kZero));
  // Read again, since the stop above may have replaced it. The turn is then added or taken off in
  // double precision and rounded to a single once.
  const f64 t = f32_at(cpu, tilt);
  if (fcmp_greater(r, t, sda2_f64(cpu, kTiltHigh)))
    store_f32(cpu, tilt, ppc::frsp(ppc::fsub(t, sda2_f64(cpu, kTurn))));
  else if (fcmp_less(r, t, sda2_f64(cpu, kTiltLow)))
    store_f32(cpu, tilt, ppc::frsp(ppc::fadd(t, sda2_f64(cpu, kTurn))));
}

}  // namespace

// Expects the map object in r3. Each case runs up to its next guest call and leaves the return
// address in pc, so the loop resumes at the matching case. Values needed after a call must sit in
// the guest frame, in callee-saved registers or in the locals declared ahead of the loop, because
// a case's own locals are gone by then.
void grTremlow_801EBAF8(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  FloatSavedFrame saved{};
  u32 fr = 0, ground = 0, companion = 0;
  // candidate travels from the floor blocks to the step block, and sine from the sinf call past
  // the cosf call.
  f64 candidate = 0.0, sine = 0.0;
  // Tells the cases shared by both companions whose next addresses to use; it is set once a
  // look-up has returned.
  const CompanionBlocks* placing = &kFirstCompanion;
  u32 pc = b::entry;
  // The value of a root-joint setter goes through f30.
  auto set_root_single = [&](u32 field, f64 value) {
    set_fpr(r, 30, value);
    store_f32(cpu, r.gpr[29] + field, r.fpr[30].ps0);
  };
  for (;;) {
    switch (pc) {
      case b::entry:
        // Must come first: it sets up r1, from which fr is taken, and saves the registers that are
        // overwritten next.
        saved = enter_float_saved_frame(cpu, kFrame, 30, 136, 27, 108);
        fr = r.gpr[1];
        r.gpr[27] = r.gpr[3];
        r.gpr[29] = word(cpu, r.gpr[27] + tul_gobj::object);
        r.gpr[30] = ground = word(cpu, r.gpr[27] + tul_gobj::user_data);
        r.gpr[31] = at::grTw_803E2938;
        // The pivot sits at x and z of kZero; its y is the track height times the scale, known
        // only once the call below returns.
        store_f32(cpu, fr + kPivotOut + 8, k(cpu, kZero));
        store_f32(cpu, fr + kPivotOut, k(cpu, kZero));
        pc = call_block(cpu, at::Ground_801C0498, b::pivot);
        break;
      case b::pivot:
        store_f32(cpu, fr + kPivotOut + 4, ppc::fmuls(param_single(cpu, param::track_height), r.fpr[1].ps0));
        // The position before any change. It becomes prev_pos only at the end, so the takeoff
        // block still sees the previous frame's value.
        copy_words(cpu, fr + kPosAtEntry, ground + tu::pos, 12);
        // Worked out once, before a possible hand-over, so the z follow uses the entry of the
        // segment this frame began with, even though segment_index is read anew in between.
        r.gpr[28] = at::grTw_803E2938 + track_entry::kSize * segment_index(cpu, ground) + kTrackEntriesFromBase;
        // The joint number is a signed 16-bit value and is sign-extended before it is passed.
        pc = call_block(cpu, at::Ground_801C3FA4, b::end_marker,
                        {r.gpr[27], u32(i32(i16(rt::read16(cpu, r.gpr[28] + track_entry::end_joint))))});
        break;
      case b::end_marker:
        // The joint just returned in r3 goes straight in; kEndPoint receives the position that the
        // hand-over, slope-follow and z-follow tests read. It is not taken again after the track
        // moves.
        pc = call_block(cpu, at::lb_8000B1CC, b::segment_end, {r.gpr[3], 0, fr + kEndPoint});
        break;
      case b::segment_end:
        pc = b::slope_follow;
        // A hand-over is considered only while the track is nearly level; otherwise pc already
        // points past it.
        if (!fcmp_less(r, tilt_size(cpu, ground), k(cpu, kLevelBound))) break;
        pc = call_block(cpu, at::Ground_801C0498, b::end_threshold);
        break;
      case b::end_threshold:
        pc = b::slope_follow;
        // The end marker's x has come below the scaled threshold, so the next segment is due.
        if (fcmp_less(r, f32_at(cpu, fr + kEndPoint), ppc::fmuls(k(cpu, kSegmentEndFactor), r.fpr[1].ps0)))
          call_block(cpu, at::grTremlow_801EB4AC, b::slope_follow, {r.gpr[27]});
        break;
      case b::slope_follow:
        // The flag changes only near level: an end point left of kZero clears it in any segment,
        // while setting it also needs segment 11. The end point is the one measured before the
        // hand-over, the segment the one after it.
        if (fcmp_less(r, tilt_size(cpu, ground), k(cpu, kLevelBound))) {
          if (fcmp_less(r, f32_at(cpu, fr + kEndPoint), k(cpu, kZero))) {
            if (flag_set(cpu, ground, tu::kSlopeFollow)) set_flag(cpu, ground, tu::kSlopeFollow, false);
          } else if (!flag_set(cpu, ground, tu::kSlopeFollow) &&
                     cmp_unsigned(cpu, segment_index(cpu, ground), kGateSegment) == kGateSegment) {
            set_flag(cpu, ground, tu::kSlopeFollow, true);
          }
        }
        if (cmp_unsigned(cpu, segment_index(cpu, ground), kGateSegment) == kGateSegment) step_gate_phase(cpu, ground);
        pc = b::floor_probe;
        break;

      // ---- The floor under the pivot: contact or free ----
      case b::floor_probe:
        // The flag as it stood before this probe picks the probe's constant; contact or takeoff
        // changes it later.
        if (flag_set(cpu, ground, tu::kAirborne)) {
          pc = call_block(cpu, at::Ground_801C0498, b::air_scale);
        } else {
          pc = call_block(cpu, at::Ground_801C0498, b::ground_scale);
        }
        break;
      case b::ground_scale:
      case b::air_scale: {
        // Both cases share the body, so pc is what remembers which constant and return address
        // belong to this probe.
        const bool air = pc == b::air_scale;
        set_fpr(r, 1, ppc::fmuls(k(cpu, air ? kAirProbe : kGroundProbe), r.fpr[1].ps0));
        const u32 next = air ? b::probed_air : b::probed_ground;
        // Probes from pivot_out and has the floor's normal written to the frame; the height comes
        // back in f1, or kNoFloor when there is none.
        pc = call_block(cpu, at::grTremlow_801EC58C, next, {fr + kPivotOut, fr + kProbeNormal});
        break;
      }
      case b::probed_ground:
      case b::probed_air: {
        // Kept in f31 because the takeoff block tests it again after three more calls.
        r.fpr[31] = r.fpr[1];
        f64 floor = r.fpr[31].ps0;
        const bool none = fcmp_equal(r, floor, k(cpu, kNoFloor));
        // With the pivot at 3, an airborne track stays free over a floor at 2 or exactly 3 and
        // lands on one at 4. A track that is not airborne treats the floor at 2 as contact too and
        // is moved up to meet it.
        const bool free = none || (flag_set(cpu, ground, tu::kAirborne) &&
                                   !fcmp_greater(r, floor, f32_at(cpu, fr + kPivotOut + 4)));
        if (free) {
          // Already in the air, so only gravity is left to apply. Otherwise the takeoff blocks
          // first give the fall speed its starting value; they are reached only when no floor was
          // found.
          if (flag_set(cpu, ground, tu::kAirborne)) {
            pc = none ? b::free_gravity : b::landing_gravity;
            call_block(cpu, at::Ground_801C0498, pc);
          } else {
            pc = call_block(cpu, at::lbVector_Diff, b::takeoff,
                            {ground + tu::prev_pos, ground + tu::pos, ground + tu::takeoff_delta});
          }
          break;
        }
        // Holds the height itself within plus or minus the limit, which bounds how far one frame
        // can shift the track. With a limit of 4, a floor at 6 counts as 4 and one at -9 as -4.
        const f64 limit = param_single(cpu, param::floor_offset_limit);
        if (fcmp_greater(r, floor, limit))
          floor = limit;
        else if (fcmp_less(r, floor, ppc::fneg(limit)))
          floor = ppc::fneg(limit);
        set_fpr(r, 31, floor);
        set_pivot_in(cpu, fr, floor);
        // Only here does the track turn to the floor's slope; in all other contacts the candidate
        // is the negated tilt, which would bring it level.
        if (cmp_unsigned(cpu, segment_index(cpu, ground), kGateSegment) == kGateSegment &&
            flag_set(cpu, ground, tu::kSlopeFollow)) {
          pc = call_slope_angle(cpu, fr + kProbeNormal, b::slope_angle);
          break;
        }
        candidate = ppc::fneg(f32_at(cpu, ground + tu::tilt));
        set_flag(cpu, ground, tu::kAirborne, false);
        pc = b::step;
        break;
      }
      case b::slope_angle:
        candidate = ppc::fneg(r.fpr[1].ps0);
        set_flag(cpu, ground, tu::kAirborne, false);
        pc = b::step;
        break;
      case b::takeoff:
        pc = call_block(cpu, at::Ground_801C0498, b::takeoff_scale);
        break;
      case b::takeoff_scale:
        // The speed is finished before sinf, whose result will replace the scale in f1, and waits
        // in f30.
        set_fpr(r, 30, ppc::fmuls(param_single(cpu, param::takeoff_speed), r.fpr[1].ps0));
        set_fpr(r, 1, f32_at(cpu, ground + tu::tilt));
        pc = call_block(cpu, at::sinf, b::takeoff_sine);
        break;
      case b::takeoff_sine: {
        // Leaving a steeper tilt gives a larger starting speed, and a tilt of 0 gives none. The
        // delta stored just before does not enter into it.
        store_f32(cpu, ground + tu::fall_speed, ppc::fmuls(r.fpr[1].ps0, r.fpr[30].ps0));
        set_flag(cpu, ground, tu::kAirborne, true);
        const bool none = fcmp_equal(r, r.fpr[31].ps0, k(cpu, kNoFloor));
        pc = none ? b::free_gravity : b::landing_gravity;
        call_block(cpu, at::Ground_801C0498, pc);
        break;
      }
      // Landing gravity applies when a floor was found but the pivot is still above it, free
      // gravity when there was none. Both compute fall minus gravity times scale: 0.5 with gravity
      // 0.1 and scale 2 leaves 0.3.
      case b::landing_gravity:
      case b::free_gravity: {
        const f64 s = r.fpr[1].ps0;
        const f64 fall = f32_at(cpu, ground + tu::fall_speed);
        const f64 gravity = param_single(cpu, param::fall_gravity);
        store_f32(cpu, ground + tu::fall_speed,
                  pc == b::landing_gravity ? ppc::fnmsubs(k(cpu, kLandingGravity), ppc::fmuls(gravity, s), fall)
                                           : ppc::fnmsubs(gravity, s, fall));
        // pos shifts by pivot_out minus pivot_in, so a fall speed of 0.3 lowers the track by 0.3,
        // and once gravity has made the speed negative the track rises.
        set_pivot_in(cpu, fr, ppc::fadds(f32_at(cpu, fr + kPivotOut + 4), f32_at(cpu, ground + tu::fall_speed)));
        candidate = ppc::fneg(f32_at(cpu, ground + tu::tilt));
        pc = b::step;
        break;
      }

      // ---- The step about the pivot ----
      case b::step:
        // f31 changes its meaning here, from floor height to rotation step, and holds the step
        // until the tilt is advanced.
        set_fpr(r, 31, rotation_step(cpu, candidate));
        // The step works on a copy: take off pivot_in, rotate, add pivot_out. pos changes only
        // when the result is complete.
        for (u32 c = 0; c < 12; c += 4) store_f32(cpu, fr + kWorkPos + c, f32_at(cpu, ground + tu::pos + c));
        pc = call_block(cpu, at::lbVector_Sub, b::moved_to_pivot, {fr + kWorkPos, fr + kPivotIn});
        break;
      case b::moved_to_pivot:
        // Without rotation only the vertical shift remains, so sinf and cosf are skipped.
        if (fcmp_equal(r, r.fpr[31].ps0, k(cpu, kZero))) {
          pc = call_block(cpu, at::lbVector_Add, b::moved, {fr + kWorkPos, fr + kPivotOut});
          break;
        }
        r.fpr[1] = r.fpr[31];
        pc = call_block(cpu, at::sinf, b::step_sine);
        break;
      case b::step_sine:
        r.fpr[30] = r.fpr[1];
        sine = r.fpr[30].ps0;
        r.fpr[1] = r.fpr[31];
        pc = call_block(cpu, at::cosf, b::step_cosine);
        break;
      case b::step_cosine: {
        // A rotation about z in double precision, rounded once.
        const f64 cosine = r.fpr[1].ps0;
        // Both are read before either store, since the new y still needs the old x. A quarter turn
        // takes (1, 0) to (0, 1).
        const f64 x = f32_at(cpu, fr + kWorkPos), y = f32_at(cpu, fr + kWorkPos + 4);
        const f64 t0 = ppc::fmul(y, sine), t2 = ppc::fmul(y, cosine);
        store_f32(cpu, fr + kWorkPos, ppc::frsp(ppc::fmsub(x, cosine, t0)));
        store_f32(cpu, fr + kWorkPos + 4, ppc::frsp(ppc::fmadd(x, sine, t2)));
        pc = call_block(cpu, at::lbVector_Add, b::moved, {fr + kWorkPos, fr + kPivotOut});
        break;
      }
      case b::moved:
        for (u32 c = 0; c < 12; c += 4) store_f32(cpu, ground + tu::pos + c, f32_at(cpu, fr + kWorkPos + c));
        // The same step that turned the position, so the two stay in agreement.
        advance_tilt(cpu, ground, r.fpr[31].ps0);
        pc = call_block(cpu, at::Ground_801C0498, b::scroll);
        break;

      // ---- Scroll and z follow ----
      case b::scroll:
        // Subtracts scroll speed times scale from x, after the step, so the scroll does not affect
        // this frame's rotation.
        store_f32(cpu, ground + tu::pos,
                  ppc::fnmsubs(param_single(cpu, param::scroll_speed), r.fpr[1].ps0, f32_at(cpu, ground + tu::pos)));
        pc = call_block(cpu, at::Ground_801C0498, b::z_follow);
        break;
      case b::z_follow: {
        const f64 s = r.fpr[1].ps0;
        const u32 entry = r.gpr[28];
        // How far the segment runs in z for each unit of x, so that the z follow keeps pace with
        // the scroll.
        const f64 ratio = ppc::fdivs(f32_at(cpu, entry + track_entry::span + 8), f32_at(cpu, entry + track_entry::span));
        // Each product is rounded to a single, so regrouping the factors could change the last
        // bit.
        const f64 lim =
            ppc::fmuls(k(cpu, kZFollowFactor), ppc::fmuls(ratio, ppc::fmuls(param_single(cpu, param::scroll_speed), s)));
        const f64 z = f32_at(cpu, fr + kEndPoint + 8);
        const u32 pz = ground + tu::pos + 8;
        // Moves z to bring the end point towards 0, by at most lim. With lim 2, an end point at 5
        // gives -2, one at -5 gives +2, and one at 1 gives -1, which closes the gap.
        if (fcmp_greater(r, z, lim))
          store_f32(cpu, pz, ppc::fsubs(f32_at(cpu, pz), lim));
        else if (fcmp_less(r, z, ppc::fneg(lim)))
          store_f32(cpu, pz, ppc::fadds(f32_at(cpu, pz), lim));
        else
          store_f32(cpu, pz, ppc::fsubs(f32_at(cpu, pz), z));
        pc = check_joint_returning_to(cpu, r.gpr[29], 932, b::root_x);
        break;
      }

      // ---- The root joint ----
      case b::root_x:
        // The three coordinates are stored one by one, each with its own joint check and dirty
        // mark, as the guest does.
        set_root_single(tul_jobj::translate, f32_at(cpu, ground + tu::pos));
        pc = mark_dirty_returning_to(cpu, r.gpr[29], b::root_x_marked);
        break;
      case b::root_x_marked:
        pc = check_joint_returning_to(cpu, r.gpr[29], 947, b::root_y);
        break;
      case b::root_y:
        set_root_single(tul_jobj::translate + 4, f32_at(cpu, ground + tu::pos + 4));
        pc = mark_dirty_returning_to(cpu, r.gpr[29], b::root_y_marked);
        break;
      case b::root_y_marked:
        pc = check_joint_returning_to(cpu, r.gpr[29], 962, b::root_z);
        break;
      case b::root_z:
        set_root_single(tul_jobj::translate + 8, f32_at(cpu, ground + tu::pos + 8));
        pc = mark_dirty_returning_to(cpu, r.gpr[29], b::root_z_marked);
        break;
      case b::root_z_marked:
        pc = check_joint_returning_to(cpu, r.gpr[29], 681, b::root_rotation);
        break;
      case b::root_rotation:
        pc = check_euler_joint_returning_to(cpu, r.gpr[29], b::root_rotation_set);
        break;
      case b::root_rotation_set:
        set_root_single(tul_jobj::rotate + 8, f32_at(cpu, ground + tu::tilt));
        pc = mark_dirty_returning_to(cpu, r.gpr[29], b::root_done);
        break;

      // ---- The joints of map objects 2 and 1 ----
      case b::root_done:
        // kWorkPos still holds the position from the step, before scroll and z follow. Turning it
        // back by the tilt puts it in the track's own axes.
        set_fpr(r, 1, ppc::fneg(f32_at(cpu, ground + tu::tilt)));
        pc = call_block(cpu, at::lbVector_Rotate, b::unrotated, {fr + kWorkPos, kRotateAboutZ});
        break;
      case b::unrotated:
        // Drops the distance along the track and keeps only the height across it. Turned forward
        // again by the tilt, this places the companions in the track's plane without their
        // scrolling along.
        store_f32(cpu, fr + kWorkPos + 8, k(cpu, kZero));
        store_f32(cpu, fr + kWorkPos, k(cpu, kZero));
        set_fpr(r, 1, f32_at(cpu, ground + tu::tilt));
        pc = call_block(cpu, at::lbVector_Rotate, b::rerotated, {fr + kWorkPos, kRotateAboutZ});
        break;
      case b::rerotated:
        pc = call_block(cpu, at::Ground_GetMapGObj, b::first_companion, {kCompanionFirst});
        break;
      case b::first_companion:
      case kSecondCompanionFound: {
        placing = pc == b::first_companion ? &kFirstCompanion : &kSecondCompanion;
        // r28 and r29 held the segment entry and the root joint; both are finished with by now and
        // can be overwritten.
        const u32 reg = pc == b::first_companion ? 28 : 29;
        const u32 gobj = r.gpr[3];
        // Tested before the read, so a missing map object is never dereferenced. A missing object
        // or joint skips to done, which for the first companion still leads to the second.
        companion = gobj != 0 ? word(cpu, gobj + tul_gobj::object) : 0;
        if (cmp_unsigned(cpu, gobj, 0) == 0 || cmp_unsigned(cpu, companion, 0) == 0) {
          pc = placing->done;
          break;
        }
        r.gpr[reg] = companion;
        pc = check_joint_returning_to(cpu, companion, 916, placing->placed);
        break;
      }
      case kFirstCompanion.placed:
      case kSecondCompanion.placed:
        // Unlike the root's, all three coordinates go over together under a single dirty mark.
        copy_words(cpu, companion + tul_jobj::translate, fr + kWorkPos, 12);
        pc = mark_dirty_returning_to(cpu, companion, placing->translated);
        break;
      case kFirstCompanion.translated:
      case kSecondCompanion.translated:
        pc = check_joint_returning_to(cpu, companion, 681, placing->rotation);
        break;
      case kFirstCompanion.rotation:
      case kSecondCompanion.rotation:
        pc = check_euler_joint_returning_to(cpu, companion, placing->rotation_set);
        break;
      case kFirstCompanion.rotation_set:
      case kSecondCompanion.rotation_set:
        set_fpr(r, 30, f32_at(cpu, ground + tu::tilt));
        store_f32(cpu, companion + tul_jobj::rotate + 8, r.fpr[30].ps0);
        pc = mark_dirty_returning_to(cpu, companion, placing->done);
        break;
      case kFirstCompanion.done:
        pc = call_block(cpu, at::Ground_GetMapGObj, kSecondCompanionFound, {kCompanionSecond});
        break;

      case b::end:
        // Last, because the takeoff block needs the older prev_pos. It stores where this frame
        // began, not where it ended.
        copy_words(cpu, ground + tu::prev_pos, fr + kPosAtEntry, 12);
        leave_float_saved_frame(cpu, saved);
        return;
      default:
        no_block("grTremlow_801EBAF8", pc);
    }
  }
}

}  // namespace korv::game::tu::u_vantor_gr_grtremlow
