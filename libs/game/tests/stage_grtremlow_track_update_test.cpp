// The race track's per-frame track update on the port fixture: the entry's
// pivot, end point and segment-end test, the slope-following flag, the gate
// phases of segment 11 with their call sites, contact and free frames with
// the floor clamp, takeoff and gravity, the rotation step, the tilt stop and
// wrap, the scroll and z follow, and the joints of map objects 2 and 1.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <bit>
#include <limits>
#include <string>
#include <vector>

#include "ppc/fp.h"
#include "stage_grtremlow_probe_stand_ins.h"

namespace korv::game::stage_grtremlow_track_update_test {
namespace {

namespace tw = stage_grtremlow_objects;

// The rest of the file checks return addresses inside the function at kTrackUpdate, so each
// expected lr names one exact call site and not just a callee.
constexpr u32 kTrack = tw::kTrackUpdate, kGround = tw::kGround, kJoint = tw::kJoint;
// Segment entries are 20 bytes apart, so segment 4 starts at kEntries + 80 and segment 11 at
// kEntries + 220. kEndMarker is the joint the local-to-world call is expected to receive.
constexpr u32 kEntries = 0x803E2ED8, kEndMarker = 0x80709000;
constexpr u32 kSecondGObj = 0x8070C000, kSecondJoint = 0x8070D000;  // map object 1
constexpr f32 kNoFloor = tw::kNoFloor;
// Every ordered comparison with a NaN is false, so a NaN input shows which side of a branch is the
// fall-through and catches a condition that was rewritten as its opposite.
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
using Calls = std::vector<std::pair<u32, u32>>;

// Fixture for one update per run. The vector add and subtract stubs do real arithmetic in guest
// memory because later steps use the results, while the end point, the advance and the map objects
// are driven by the members below. Guest state survives between runs of one test, so a looping
// test has to restore whatever the last run moved.
struct TremlowTrackUpdate : stage_grtremlow_probes::ProbedObjects {
  std::array<f32, 3> end_point{50.0f, 0.0f, 0.25f};
  std::vector<std::array<f32, 3>> rotated;  // the work vector as each rotation found it
  // The value ~0u makes the advance stub a recorder only; any other value must fit the seven-bit
  // segment field.
  u32 advance_to = ~0u;                     // the segment the advance makes current, if any
  TremlowTrackUpdate() {
    // Works in place: the vector at r3 loses the vector at r4.
    f.stub(tw::kVecSub, [this](rt::Cpu& c) { combine(c, -1.0); });
    f.stub(tw::kVecAdd, [this](rt::Cpu& c) { combine(c, 1.0); });
    // The result goes to the pointer in r5. The joint and its matrix play no part, so a test
    // places the segment's end wherever it needs it.
    f.stub(tw::kLocalToWorld, [this](rt::Cpu& c) {
      for (u32 k = 0; k < 3; ++k) f.set_f32(c.regs.gpr[5] + 4 * k, end_point[k]);
    });
    // Only records the vector and leaves it unturned. What the second rotation finds is therefore
    // exactly what the update stored between the two calls.
    f.stub(tw::kVecRotate, [this](rt::Cpu& c) { rotated.push_back(point_at(c.regs.gpr[3])); });
    // Replaces bits 15 to 21 of the word and keeps its neighbours. Going from segment 4 to 11
    // changes 0x00020000 to 0x00058000 within that field.
    f.stub(tw::kAdvance, [this](rt::Cpu& c) {
      if (advance_to != ~0u) f.set_u32(kGround + 0xC4, (rt::read32(c, kGround + 0xC4) & ~(0x7Fu << 15)) | advance_to << 15);
    });
    // Answers by map object number: 2 and 1 have objects, and anything else gets null.
    f.stub(tw::kMapGObj, [](rt::Cpu& c) {
      c.regs.gpr[3] = c.regs.gpr[3] == 2 ? tw::kCompanionGObj : c.regs.gpr[3] == 1 ? kSecondGObj : 0;
    });
    f.set_u32(kSecondGObj + 0x28, kSecondJoint);
    // The tests work with a scale s of 2, so this height of 3 puts the pivot at y = 6.
    param(0x00, 3.0f);  // pivot height 3 x s
    param(0x6C, 0.5f);
    // Bound on the floor offset in both directions: a floor at 150 is used as 100 and one at -150
    // as -100.
    param(0x70, 100.0f);
    // Damping factor of the rotation step: a step of -0.25 becomes -0.125.
    param(0x74, 0.5f);
    param(0x78, 0.5f);
    // Takeoff factor: the stubbed sine of 0.5 times 4 x 2 gives a starting fall speed of 4.
    param(0x7C, 4.0f);
    // Fills entries 0 to 11, enough for segment 11, which has rules of its own. Each entry names a
    // different end joint, 0x20 + i, and has a span x of 10 at +8.
    for (u32 i = 0; i < 12; ++i) {
      f.set_u32(kEntries + 20 * i, 0x00010002);
      f.set_u16(kEntries + 20 * i + 4, u16(0x20 + i));
      f.set_f32(kEntries + 20 * i + 8, 10.0f);
      f.set_f32(kEntries + 20 * i + 16, 1.0f);
    }
    set_pos(10.0f, 20.0f, 0.0f);
  }
  // Adds sign times the second vector to the first. Each component is formed in double and rounded
  // once to single, so the expected values can be written the same way.
  void combine(rt::Cpu& c, f64 sign) {
    for (u32 k = 0; k < 12; k += 4)
      f.set_f32(c.regs.gpr[3] + k,
                f32(f64(tw::f32_of(c, c.regs.gpr[3] + k)) + sign * f64(tw::f32_of(c, c.regs.gpr[4] + k))));
  }
  void set_pos(f32 x, f32 y, f32 z) {
    f.set_f32(kGround + 0xC8, x);
    f.set_f32(kGround + 0xCC, y);
    f.set_f32(kGround + 0xD0, z);
  }
  // segment_bits with the flags byte's top bits, the segment and the gate byte.
  void set_segment(u32 index, u8 flags, u8 gate_byte) {
    // The word packs the flags in the top three bits, the previous segment in bits 22 to 28, the
    // current one in bits 15 to 21 and the next one below that. Previous and next get nonzero bits
    // so that a store which spills over its own field shows up.
    f.set_u32(kGround + 0xC4, u32(flags) << 24 | index << 15 | 0x7Fu << 22 | 0x3u << 8);
    // Guest memory is big-endian, so this is the word's top byte. Its low five bits belong to the
    // previous segment, which is why flags may use only 0xE0.
    f.set_u8(kGround + 0xC4, u8(flags | 0x1F));
    // The gate phase is the high nibble of this byte; the low nibble has to survive a phase
    // change.
    f.set_u8(kGround + 0xC7, gate_byte);
  }
  u8 flags_byte() { return rt::read8(cpu, kGround + 0xC4); }
  // Folds both list calls into one sequence in call order: adding joint 41 reads as 41 and
  // removing it as 0x100 + 41. A single comparison then covers the kind, joint, order and call
  // site.
  Calls gate_calls() {
    Calls out;
    for (const auto& c : f.calls())
      if (c.target == tw::kJointListAdd || c.target == tw::kJointListRemove)
        out.push_back({c.target == tw::kJointListAdd ? c.arg(3) : 0x100 + c.arg(3), c.lr});
    return out;
  }
};

TEST_F(TremlowTrackUpdate, EntryFormsThePivotAndFindsTheEndMarker) {
  set_segment(4, 0, 0);
  f.set_u16(kEntries + 20 * 4 + 4, 0xFFF5);  // an end joint read sign-extended
  run(kTrack);
  const auto scale = f.calls_to(tw::kScale).at(0);
  EXPECT_EQ(scale.lr, 0x801EBB34u);
  // The stack pointer at a direct callee is the update's own frame, so its locals can be read at
  // fixed offsets even after it has returned.
  const u32 sp = scale.sp;
  // The pivot height of 3 times the scale of 2.
  EXPECT_EQ(point_at(sp + 48), (std::array<f32, 3>{0.0f, 6.0f, 0.0f}));
  EXPECT_EQ(point_at(sp + 60), (std::array<f32, 3>{10.0f, 20.0f, 0.0f}));
  const auto marker = f.calls_to(tw::kModelJoint).at(0);
  EXPECT_EQ(marker.arg(3), tw::kGObj);
  // 0xFFF5 is -11 as a signed halfword; a zero-extending load would pass 0x0000FFF5 here.
  EXPECT_EQ(marker.arg(4), 0xFFFFFFF5u);
  EXPECT_EQ(marker.lr, 0x801EBB7Cu);
  const auto world = f.calls_to(tw::kLocalToWorld).at(0);
  EXPECT_EQ(world.arg(3), kEndMarker);
  EXPECT_EQ(world.arg(4), 0u);
  EXPECT_EQ(world.arg(5), sp + 84);
  EXPECT_EQ(world.lr, 0x801EBB88u);
}

// The advance needs two strict comparisons, tested in order: the tilt's size first, then the end
// point's x against the threshold. The threshold is scaled only once the tilt has passed, so the
// scale call site shows which of the two comparisons rejected a case.
TEST_F(TremlowTrackUpdate, SegmentEndTest) {
  struct Case {
    const char* what;
    f32 tilt, end_x;
    bool advances;
    bool threshold_formed;
  };
  // Threshold -40 x s = -80; the tilt's size below 0.1.
  const Case cases[] = {
      {"level, end point left of the threshold", 0.0f, -81.0f, true, true},
      {"level, end point on the threshold", 0.0f, -80.0f, false, true},
      {"small negative tilt", -0.05f, -81.0f, true, true},
      {"tilt of the bound's size", 0.1f, -81.0f, false, false},
      {"negative tilt of the bound's size", -0.1f, -81.0f, false, false},
      {"NaN tilt", kNaN, -81.0f, false, false},
      {"NaN end point", 0.0f, kNaN, false, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // The last run may have changed flags and tilt, so they are set again. The scrolled position
    // can stay, because the end point comes from the stub.
    set_segment(4, 0, 0);
    f.set_f32(kGround + 0xF8, k.tilt);
    end_point = {k.end_x, 0.0f, 0.25f};
    run(kTrack);
    const auto adv = f.calls_to(tw::kAdvance);
    ASSERT_EQ(adv.size(), k.advances ? 1u : 0u);
    if (k.advances) {
      EXPECT_EQ(adv[0].arg(3), tw::kGObj);
      EXPECT_EQ(adv[0].lr, 0x801EBBC8u);
    }
    const std::vector<u32> scales = returns_of(tw::kScale);
    EXPECT_EQ(std::count(scales.begin(), scales.end(), 0x801EBBACu), k.threshold_formed ? 1 : 0);
  }
}

// The entry pointer is taken before the advance, while the segment number is read again after it.
// The two spans differ by a factor of ten so that the z limit reveals which entry was used.
TEST_F(TremlowTrackUpdate, AdvanceSeesTheNewSegmentWhileTheEntryStaysTheOld) {
  set_segment(4, 0, 0x10);  // gate phase 1, kept for segment 11
  end_point = {-81.0f, 0.0f, 0.25f};
  advance_to = 11;
  f.set_f32(kEntries + 20 * 4 + 8, 5.0f);    // span x of the entry current at entry
  f.set_f32(kEntries + 20 * 11 + 8, 50.0f);  // and of segment 11
  run(kTrack);
  // The new segment 11 steps its gate phase in the same update and sets slope following.
  EXPECT_EQ(gate_calls().size(), 9u);
  // Phase 1 became 2, a single step although the segment changed within the same frame.
  EXPECT_EQ(rt::read8(cpu, kGround + 0xC7), 0x20);
  EXPECT_EQ(flags_byte() & 0x20, 0);  // the end point is left of x = 0: cleared, not set
  // The z limit from entry 4: 0.125 x (1/5 x (0.5 x s)).
  const f32 lim = f32(ppc::fmuls(0.125, ppc::fmuls(ppc::fdivs(1.0, 5.0), ppc::fmuls(0.5, 2.0))));
  EXPECT_EQ(ground_f32(0xD0), f32(ppc::fsubs(0.0, lim)));
}

// Bit 0x20 is the slope-following flag, and it is revised only while the track is near level. An
// end point left of x = 0 clears it on any segment, but only segment 11 sets it. The 0x80 in some
// cases is a neighbouring bit that must come through unchanged.
TEST_F(TremlowTrackUpdate, SlopeFollowingFlag) {
  struct Case {
    const char* what;
    u32 segment;
    u8 flags;
    f32 tilt, end_x;
    u8 want_flags;
  };
  const Case cases[] = {
      {"left of x = 0 clears it", 4, 0xA0, 0.0f, -1.0f, 0x80},
      {"left of x = 0 on segment 11 clears it too", 11, 0x20, 0.0f, -1.0f, 0x00},
      {"right of x = 0 on segment 11 sets it", 11, 0x80, 0.0f, 5.0f, 0xA0},
      {"right of x = 0 elsewhere leaves it clear", 4, 0x80, 0.0f, 5.0f, 0x80},
      {"right of x = 0 keeps it set", 4, 0x20, 0.0f, 5.0f, 0x20},
      {"a NaN end point counts as not left", 11, 0x00, 0.0f, kNaN, 0x20},
      {"tilted: untouched", 11, 0x80, 0.25f, 5.0f, 0x80},
      {"tilted: not cleared", 4, 0x20, -0.25f, -1.0f, 0x20},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // Gate phase 4 has no step, so the segment 11 cases make no joint list calls.
    set_segment(k.segment, k.flags, 0x40);
    f.set_f32(kGround + 0xF8, k.tilt);
    end_point = {k.end_x, 0.0f, 0.25f};
    run(kTrack);
    // The prev-segment bits of the byte stay; airborne stays clear on a floor.
    EXPECT_EQ(flags_byte(), k.want_flags | 0x1F);
  }
}

// Each update takes at most one phase step, and only on segment 11. Phases 0 and 1 go on at once,
// phase 2 waits for a tilt below -0.2 and phase 3 for one below -0.4, both strictly. Joint 48 is
// removed twice in phase 1, from two call sites, and both calls have to stay.
TEST_F(TremlowTrackUpdate, GatePhasesOfSegment11) {
  struct Case {
    const char* what;
    u32 segment;
    u8 gate_byte;
    f32 tilt;
    Calls want_calls;  // joint (0x100 + n for a removal), return address
    u8 want_gate;
  };
  const Case cases[] = {
      {"phase 0 only becomes 1", 11, 0x0A, 0.25f, {}, 0x1A},
      {"phase 1",
       11,
       0x1A,
       0.25f,
       {{41, 0x801EBC7C},
        {42, 0x801EBC84},
        {43, 0x801EBC8C},
        {0x100 + 44, 0x801EBC94},
        {0x100 + 45, 0x801EBC9C},
        {0x100 + 46, 0x801EBCA4},
        {0x100 + 47, 0x801EBCAC},
        {0x100 + 48, 0x801EBCB4},
        {0x100 + 48, 0x801EBCBC}},
       0x2A},
      {"phase 2, tilted far enough", 11, 0x2A, -0.3f, {{44, 0x801EBCF0}, {45, 0x801EBCF8}, {46, 0x801EBD00}}, 0x3A},
      {"phase 2 at the bound waits", 11, 0x2A, -0.2f, {}, 0x2A},
      {"phase 2 with a NaN tilt waits", 11, 0x2A, kNaN, {}, 0x2A},
      {"phase 3, tilted far enough",
       11,
       0x35,
       -0.5f,
       {{0x100 + 41, 0x801EBD34},
        {0x100 + 42, 0x801EBD3C},
        {0x100 + 43, 0x801EBD44},
        {47, 0x801EBD4C},
        {48, 0x801EBD54},
        {49, 0x801EBD5C}},
       0x45},
      {"phase 3 at the bound waits", 11, 0x35, -0.4f, {}, 0x35},
      {"phase 4 stays", 11, 0x4F, -0.5f, {}, 0x4F},
      {"phase 15 stays", 11, 0xF0, -0.5f, {}, 0xF0},
      {"another segment keeps its phase", 10, 0x1A, 0.25f, {}, 0x1A},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    set_segment(k.segment, 0, k.gate_byte);
    f.set_f32(kGround + 0xF8, k.tilt);
    run(kTrack);
    EXPECT_EQ(gate_calls(), k.want_calls);
    EXPECT_EQ(rt::read8(cpu, kGround + 0xC7), k.want_gate);
    // The top bit here is the lowest bit of the current segment, giving 0x83 for segment 11 and
    // 0x03 for segment 10. A wider store of the gate nibble would disturb it.
    EXPECT_EQ(rt::read8(cpu, kGround + 0xC6), u8((k.segment & 1) << 7 | 0x03));  // next segment kept
  }
}

// On contact the track moves so that the floor meets the pivot: y becomes 20 + 6 - 5 = 21, or 20 +
// 6 - 100 = -74 with the floor clamped. In the air y loses the fall speed, which first drops by
// 0.25 over a floor and by 1 without one. Landing needs a floor strictly above the pivot. The
// probe's half length is 5 on the ground and 10 in the air.
TEST_F(TremlowTrackUpdate, ContactAndFreeFrames) {
  struct Case {
    const char* what;
    u8 flags;
    f32 floor, fall_speed;
    bool want_airborne;
    f32 want_fall_speed, want_pos_y;
    u32 want_probe_return;
    f32 want_half_length;
  };
  // pivot_out y = 6; pos y 20.
  const Case cases[] = {
      {"on the floor", 0, 5.0f, 1.0f, false, 1.0f, 21.0f, 0x801EBD90, 5.0f},
      {"a floor above the offset limit", 0, 150.0f, 1.0f, false, 1.0f, -74.0f, 0x801EBD90, 5.0f},
      {"a floor below the negated limit", 0, -150.0f, 1.0f, false, 1.0f, 126.0f, 0x801EBD90, 5.0f},
      {"airborne lands on a floor above the pivot", 0x40, 7.0f, 1.0f, false, 1.0f, 19.0f, 0x801EBDB0, 10.0f},
      {"airborne over a floor at the pivot stays up", 0x40, 6.0f, 1.0f, true, 0.75f, 19.25f, 0x801EBDB0, 10.0f},
      {"airborne without a floor falls", 0x40, kNoFloor, 1.0f, true, 0.0f, 20.0f, 0x801EBDB0, 10.0f},
      {"a NaN floor on the ground is a contact", 0, kNaN, 1.0f, false, 1.0f, kNaN, 0x801EBD90, 5.0f},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    set_segment(4, k.flags, 0);
    // Each run moves the position and may change the tilt and fall speed, so every case starts
    // from the same values.
    set_pos(10.0f, 20.0f, 0.0f);
    f.set_f32(kGround + 0xF8, 0.0f);
    f.set_f32(kGround + 0xEC, k.fall_speed);
    floors = {k.floor};
    run(kTrack);
    EXPECT_EQ((flags_byte() & 0x40) != 0, k.want_airborne);
    EXPECT_EQ(ground_f32(0xEC), k.want_fall_speed);
    // A NaN never equals itself, so EXPECT_EQ could not confirm it. The NaN floor passes both
    // clamp comparisons unchanged and ends up in y.
    if (std::isnan(k.want_pos_y)) {
      EXPECT_TRUE(std::isnan(ground_f32(0xCC)));
    } else {
      EXPECT_EQ(ground_f32(0xCC), k.want_pos_y);
    }
    const auto probe = f.calls_to(tw::kFloor).at(0);
    EXPECT_EQ(probe.lr, k.want_probe_return);
    EXPECT_EQ(probe.arg(3), probe.sp + 48);
    EXPECT_EQ(probe.arg(4), probe.sp + 36);
    EXPECT_EQ(f32(probe.farg(1)), k.want_half_length);
    // Only the takeoff frame stores the position delta; contact and continued flight must leave it
    // alone.
    EXPECT_TRUE(f.calls_to(tw::kVecDiff).empty());
  }
}

// Losing the floor sets the airborne bit 0x40, stores the delta between previous and current
// position, and then applies gravity before the frame ends. The sine is called only from the
// takeoff site, so the track does not turn in this frame.
TEST_F(TremlowTrackUpdate, TakeoffKeepsTheDeltaAndFallsInTheSameFrame) {
  set_segment(4, 0, 0);
  f.set_f32(kGround + 0xF8, 0.0f);
  floors = {kNoFloor};
  run(kTrack);
  EXPECT_NE(flags_byte() & 0x40, 0);
  const auto diff = f.calls_to(tw::kVecDiff);
  ASSERT_EQ(diff.size(), 1u);
  EXPECT_EQ(diff[0].arg(3), kGround + 0xD4);
  EXPECT_EQ(diff[0].arg(4), kGround + 0xC8);
  EXPECT_EQ(diff[0].arg(5), kGround + 0xE0);
  EXPECT_EQ(diff[0].lr, 0x801EBE80u);
  EXPECT_EQ(returns_of(tw::kSin), (std::vector<u32>{0x801EBE98}));
  EXPECT_EQ(f32(f.calls_to(tw::kSin).at(0).farg(1)), 0.0f);
  // sin 0.5 x (4 x s) = 4, then the no-floor gravity 0.5 x s.
  EXPECT_EQ(ground_f32(0xEC), 3.0f);
  const std::vector<u32> scales = returns_of(tw::kScale);
  EXPECT_EQ(std::count(scales.begin(), scales.end(), 0x801EBE84u), 1);
  EXPECT_EQ(std::count(scales.begin(), scales.end(), 0x801EBEE4u), 1);
  // This scale site is not on the no-floor path, so gravity is applied once and not from both
  // branches.
  EXPECT_EQ(std::count(scales.begin(), scales.end(), 0x801EBEC0u), 0);
  EXPECT_EQ(ground_f32(0xCC), 17.0f);  // 20 - 3
}

// Products and sums stay in double until one final rounding per coordinate. Positions 10.3 and
// 20.7 are not exact in binary, so rounding an intermediate to single could change the last bit
// and fail the comparison.
TEST_F(TremlowTrackUpdate, FollowingTheSlopeRotatesInDoublePrecision) {
  set_segment(11, 0x20, 0x40);
  f.set_f32(kGround + 0xF8, 0.0f);
  end_point = {5.0f, 0.0f, 0.0f};
  set_pos(10.3f, 20.7f, 0.0f);
  run(kTrack);
  const auto atan = f.calls_to(tw::kAtan2);
  ASSERT_EQ(atan.size(), 1u);
  EXPECT_EQ(atan[0].lr, 0x801EBE40u);
  EXPECT_EQ(f32(atan[0].farg(1)), -0.6f);
  EXPECT_EQ(f32(atan[0].farg(2)), 0.8f);
  // c = -0.25, larger than 0.05: damped to -0.125.
  EXPECT_EQ(f32(f.calls_to(tw::kSin).at(0).farg(1)), -0.125f);
  EXPECT_EQ(returns_of(tw::kSin), (std::vector<u32>{0x801EBF90}));
  EXPECT_EQ(returns_of(tw::kCos), (std::vector<u32>{0x801EBF9C}));
  // work = pos - (0, 5, 0), turned by (S, C) = (0.5, 0.75), plus (0, 6, 0).
  const f64 x = f32(10.3f), y = f32(f64(20.7f) - 5.0), S = 0.5, C = 0.75;
  const f32 xr = f32(ppc::fmsub(x, C, ppc::fmul(y, S)));
  const f32 yr = f32(ppc::fmadd(x, S, ppc::fmul(y, C)));
  EXPECT_EQ(tw::f32_of(cpu, kGround + 0xCC), f32(f64(yr) + 6.0));
  // The turned x then scrolls by 0.5 x 2 = 1 within the same fused operation.
  EXPECT_EQ(tw::f32_of(cpu, kGround + 0xC8), f32(ppc::fnmsubs(0.5, 2.0, f64(xr))));
  EXPECT_EQ(ground_f32(0xF8), -0.125f);  // slope following: no stop at the constant
}

TEST_F(TremlowTrackUpdate, TiltComingDownStopsAtTheConstantUnlessFollowing) {
  struct Case {
    u8 flags;
    f32 want_tilt;
  };
  // The factor of 3 overshoots on purpose: 0.1 - 0.3 gives about -0.2. Without slope following the
  // tilt stops at 0 when it crosses from above; with it the overshoot is kept.
  param(0x74, 3.0f);  // -0.1 damped to -0.3: crosses from above 0
  for (const Case& k : {Case{0x00, 0.0f}, Case{0x20, f32(ppc::fadds(0.1f, ppc::fmuls(-0.1f, 3.0)))}}) {
    SCOPED_TRACE(int(k.flags));
    set_segment(4, k.flags, 0);
    f.set_f32(kGround + 0xF8, 0.1f);
    // An end point at x = 5 on segment 4 neither sets nor clears slope following, so each case
    // keeps the flag it starts with.
    end_point = {5.0f, 0.0f, 0.25f};
    run(kTrack);
    EXPECT_EQ(ground_f32(0xF8), k.want_tilt);
    EXPECT_EQ(joint_f32(0x24), k.want_tilt);
  }
}

// With span 10 the limit is 0.125 x (0.1 x 1) = 0.0125, and z moves by the end point's z held
// within that distance. A span of -10 makes the limit negative; 0.25 still exceeds it, so z rises
// to 1.0125.
TEST_F(TremlowTrackUpdate, ScrollAndZFollow) {
  struct Case {
    const char* what;
    f32 span_x, end_z, pos_z;
    f32 want_z;
  };
  // The limit: 0.125 x ((1 / span x) x (0.5 x s)).
  const Case cases[] = {
      {"beyond the limit", 10.0f, 0.25f, 1.0f, f32(ppc::fsubs(1.0, f32(0.125 * f32(0.1f))))},
      {"below the negated limit", 10.0f, -0.25f, 1.0f, f32(ppc::fadds(1.0, f32(0.125 * f32(0.1f))))},
      {"within the limit moves by the end point", 10.0f, 0.01f, 1.0f, f32(ppc::fsubs(1.0, 0.01f))},
      {"a negative limit is used as computed", -10.0f, 0.25f, 1.0f, f32(ppc::fsubs(1.0, -f32(0.125 * f32(0.1f))))},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    set_segment(4, 0, 0);
    f.set_f32(kEntries + 20 * 4 + 8, k.span_x);
    end_point = {50.0f, 0.0f, k.end_z};
    set_pos(10.0f, 20.0f, k.pos_z);
    run(kTrack);
    EXPECT_EQ(ground_f32(0xD0), k.want_z);
    // The scroll takes 0.5 x 2 = 1 off x in every case, whatever the span.
    EXPECT_EQ(ground_f32(0xC8), 9.0f);
    EXPECT_EQ(joint_f32(0x40), k.want_z);
    const std::vector<u32> scales = returns_of(tw::kScale);
    EXPECT_EQ(std::count(scales.begin(), scales.end(), 0x801EC064u), 1);
    EXPECT_EQ(std::count(scales.begin(), scales.end(), 0x801EC07Cu), 1);
  }
}

TEST_F(TremlowTrackUpdate, RootAndCompanionJointsInOrder) {
  set_segment(4, 0, 0);
  f.set_f32(kGround + 0xF8, 0.0f);
  run(kTrack);
  const Calls all = calls_with_returns();
  Calls tail;
  // Keeps only the calls after the position is final, so that the joint stage is compared as one
  // complete sequence.
  for (const auto& c : all)
    if (c.second >= 0x801EC100) tail.push_back(c);
  // The root joint is marked four times, then the work vector is rotated twice, and only after
  // that is each companion looked up and marked twice, object 2 before object 1.
  const Calls want = {{tw::kMtxDirty, 0x801EC158}, {tw::kMtxDirty, 0x801EC1CC}, {tw::kMtxDirty, 0x801EC240},
                      {tw::kMtxDirty, 0x801EC2D0}, {tw::kVecRotate, 0x801EC2E4}, {tw::kVecRotate, 0x801EC300},
                      {tw::kMapGObj, 0x801EC308},  {tw::kMtxDirty, 0x801EC39C}, {tw::kMtxDirty, 0x801EC42C},
                      {tw::kMapGObj, 0x801EC434},  {tw::kMtxDirty, 0x801EC4C8}, {tw::kMtxDirty, 0x801EC558}};
  EXPECT_EQ(tail, want);
  const auto rot = f.calls_to(tw::kVecRotate);
  EXPECT_EQ(rot[0].arg(3), rot[0].sp + 72);
  EXPECT_EQ(rot[0].arg(4), 4u);
  // The second rotation finds x and z set to the constant.
  EXPECT_EQ(rotated.at(1)[0], 0.0f);
  EXPECT_EQ(rotated.at(1)[2], 0.0f);
  EXPECT_EQ(rotated.at(0), (std::array<f32, 3>{10.0f, 21.0f, 0.0f}));  // moved, before the scroll
  EXPECT_EQ(f.calls_to(tw::kMapGObj).at(0).arg(3), 2u);
  EXPECT_EQ(f.calls_to(tw::kMapGObj).at(1).arg(3), 1u);
  // Both companions take the rotated work vector. Its x and z were set to 0 and the stub does not
  // turn it, so only the height of 21 remains.
  for (const u32 j : {tw::kCompanionJoint, kSecondJoint}) {
    EXPECT_EQ(tw::f32_of(cpu, j + 0x38), 0.0f);
    EXPECT_EQ(tw::f32_of(cpu, j + 0x3C), 21.0f);
    EXPECT_EQ(tw::f32_of(cpu, j + 0x40), 0.0f);
  }
}

// A full update marks 8 times: 4 for the root and 2 for each companion. Flag 0x40 or 0x02000000
// suppresses the marks of a joint, while 0x00020000 raises the rotation assertion. The assertion
// stub returns here, so the update goes on and all 8 marks still happen.
TEST_F(TremlowTrackUpdate, RotationAndDirtyRulesOfTheJoints) {
  struct Case {
    const char* what;
    u32 root_flags, companion_flags;
    u32 want_marks;
    std::vector<u32> want_asserts;
  };
  const Case cases[] = {
      {"all marked", 0, 0, 8, {}},
      {"root already dirty", 0x40, 0, 4, {}},
      {"companions kept", 0, 0x02000000, 4, {}},
      {"root's rotation guarded", 0x00020000, 0, 8, {682}},
      {"companion's rotation guarded", 0, 0x00020000, 8, {682, 682}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    set_segment(4, 0, 0);
    f.set_u32(kJoint + 0x14, k.root_flags);
    f.set_u32(tw::kCompanionJoint + 0x14, k.companion_flags);
    f.set_u32(kSecondJoint + 0x14, k.companion_flags);
    run(kTrack);
    EXPECT_EQ(f.calls_to(tw::kMtxDirty).size(), k.want_marks);
    std::vector<u32> lines;
    for (const auto& a : f.calls_to(tw::kAssert)) {
      lines.push_back(a.arg(4));
      EXPECT_EQ(a.arg(5), 0x803E2E70u);
    }
    EXPECT_EQ(lines, k.want_asserts);
  }
}

// A null map object and an object with a null joint are both passed over without an assertion, and
// the other companion is still placed. That leaves 4 root marks plus 2.
TEST_F(TremlowTrackUpdate, MissingCompanionsAreSkipped) {
  struct Case {
    const char* what;
    u32 second_joint;
    bool first_there;
  };
  for (const Case& k : {Case{"map object 2 missing", kSecondJoint, false}, Case{"map object 1 jointless", 0, true}}) {
    SCOPED_TRACE(k.what);
    f.stub(tw::kMapGObj, [&k](rt::Cpu& c) {
      c.regs.gpr[3] = c.regs.gpr[3] == 2 ? (k.first_there ? tw::kCompanionGObj : 0) : kSecondGObj;
    });
    f.set_u32(kSecondGObj + 0x28, k.second_joint);
    // A height no run produces here, so an untouched joint can be told from one set to 21.
    f.set_f32(tw::kCompanionJoint + 0x3C, -1.0f);
    f.set_f32(kSecondJoint + 0x3C, -1.0f);
    set_segment(4, 0, 0);
    set_pos(10.0f, 20.0f, 0.0f);
    run(kTrack);
    EXPECT_EQ(f.calls_to(tw::kMtxDirty).size(), 6u);
    EXPECT_TRUE(f.calls_to(tw::kAssert).empty());
    EXPECT_EQ(tw::f32_of(cpu, tw::kCompanionJoint + 0x3C), k.first_there ? 21.0f : -1.0f);
    EXPECT_EQ(tw::f32_of(cpu, kSecondJoint + 0x3C), k.second_joint ? 21.0f : -1.0f);
  }
}

TEST_F(TremlowTrackUpdate, MissingRootJointStopsAtTheFirstSetter) {
  struct AssertStop {};
  // Throwing ends the update at the assertion; returning would let the setter carry on with a null
  // joint.
  f.stub(tw::kAssert, [](rt::Cpu&) { throw AssertStop{}; });
  f.set_u32(tw::kGObj + 0x28, 0);
  set_segment(4, 0, 0);
  EXPECT_THROW(run(kTrack), AssertStop);
  const auto a = f.calls_to(tw::kAssert);
  ASSERT_EQ(a.size(), 1u);
  EXPECT_EQ(a[0].arg(3), 0x804D46A8u);
  EXPECT_EQ(a[0].arg(4), 932u);
  EXPECT_EQ(a[0].arg(5), 0x804D46B0u);
  EXPECT_EQ(a[0].lr, 0x801EC100u);
  EXPECT_EQ(ground_f32(0xC8), 9.0f);  // the scroll came before
}

// The previous position takes the values from before the scroll, so x stays 10 although the
// position itself moves on.
TEST_F(TremlowTrackUpdate, PreviousPositionIsTheEntryWordsCopied) {
  set_segment(4, 0, 0);
  // The quiet bit is 0x00400000, so a copy that quiets the value would store 0x7FC00001.
  f.set_u32(kGround + 0xD0, 0x7F800001);  // a signalling NaN: a float copy would quiet it
  run(kTrack);
  EXPECT_EQ(ground_f32(0xD4), 10.0f);
  EXPECT_EQ(ground_f32(0xD8), 20.0f);
  EXPECT_EQ(rt::read32(cpu, kGround + 0xDC), 0x7F800001u);
}

}  // namespace
}  // namespace korv::game::stage_grtremlow_track_update_test
