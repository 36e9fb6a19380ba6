// Pan and volume curves of sound objects: their values on the port (the
// sweep's clamps and defaults, mirroring by direction, the volume sweep's
// count-down from the end volume, the positional pan across the camera's
// view) and every curve bit for bit against guest code written from its
// steps, in both floating-point modes.
#include <cmath>
#include <functional>
#include <limits>

#include <fmt/format.h>

#include "sub14b_audio.h"
#include "sub14b_lockstep.h"

const korv::testing::GuestCode& guest_code_sub14b_curves();

namespace korv::game::sub14b {
namespace {

constexpr u32 kGObj = 0x80600000, kRecord = 0x80610000, kTarget = 0x80620000;
// The camera's left edge, centre and right edge, and the target's position.
constexpr u32 kView = 0x80700000, kPosition = 0x80700010;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

void put_f32(rt::Cpu& c, u32 a, f32 v) { rt::write32(c, a, std::bit_cast<u32>(v)); }

// Stand-ins of the camera and position callees, from guest memory.
void camera(rt::Cpu& c) {
  // r3 to r5 hold the addresses of the caller's left, centre and right floats, so the words go out
  // through those pointers in that order.
  for (u32 i = 0; i < 3; ++i) rt::write32(c, c.regs.gpr[3 + i], rt::read32(c, kView + 4 * i));
}
void position(rt::Cpu& c) {
  // r4 is the address of the caller's three floats. The target in r3 is not looked at, so one
  // function can answer for both fighters and items.
  for (u32 i = 0; i < 3; ++i) rt::write32(c, c.regs.gpr[4] + 4 * i, rt::read32(c, kPosition + 4 * i));
}

// The fields are raw register words: a negative value is written as u32(-5) and the curves read it
// back as signed.
struct Sweep {
  u32 elapsed, duration, start, end;
};

// A sound object whose record has the sweep's fields, and a direction.
void sound_object(rt::Cpu& c, const Sweep& s, u32 direction_bits, u32 once = 0) {
  rt::write32(c, kGObj + 0x2C, kRecord);
  rt::write32(c, kRecord + 0x08, kTarget);
  rt::write32(c, kRecord + 0x34, s.elapsed);
  rt::write32(c, kRecord + 0x38, s.duration);
  rt::write32(c, kRecord + 0x24, s.start);
  rt::write32(c, kRecord + 0x28, s.end);
  // The volume endpoints get the same pair as the pan endpoints, so one Sweep can drive both kinds
  // of curve.
  rt::write32(c, kRecord + 0x18, s.start);
  rt::write32(c, kRecord + 0x1C, s.end);
  rt::write32(c, kRecord + 0x3C, direction_bits);
  rt::write32(c, kRecord + 0x44, once);
  // Marker values for volume and pan. A test that still finds 0x6666 afterwards knows that no pan
  // was stored.
  rt::write32(c, kRecord + 0x20, 0x5555);
  rt::write32(c, kRecord + 0x2C, 0x6666);
}

// The classifier is the halfword at the start of the target: 4 asks the fighter getter, 6 the item
// getter, and other values give no position. The limits are the pan endpoints at +0x24 and +0x28
// of the record.
struct View {
  f32 left, centre, right, x;
  u16 classifier;
  u32 left_limit, right_limit;
};

void positional_object(rt::Cpu& c, const View& v) {
  // The positional curve reads neither elapsed time nor duration, so both are 0. This call also
  // clears the once flag, so a test that needs it set must do so afterwards.
  sound_object(c, {0, 0, v.left_limit, v.right_limit}, 0x3F800000);
  put_f32(c, kView, v.left);
  put_f32(c, kView + 4, v.centre);
  put_f32(c, kView + 8, v.right);
  put_f32(c, kPosition, v.x);
  // The second and third coordinates play no part in the pan; being nonzero and different, they
  // would show if the wrong word were taken for x.
  put_f32(c, kPosition + 4, 7.0f);
  put_f32(c, kPosition + 8, -7.0f);
  rt::write16(c, kTarget, v.classifier);
}

// Rows are elapsed, duration, start and end. They take in times past the end, reversed and equal
// endpoints, a zero duration, negative times and durations, endpoints outside 0..127, and integers
// such as 0x7FFFFFFF that a single cannot hold exactly, so that the rounding of the conversion is
// compared too.
const Sweep kSweeps[] = {
    {0, 60, 0, 127},
    {30, 60, 0, 127},
    {60, 60, 0, 127},
    {90, 60, 0, 127},
    {30, 60, 127, 0},
    {17, 60, 100, 20},
    {17, 60, 20, 100},
    {5, 9, 40, 40},
    {0, 0, 0, 127},
    {0, 0, 5, 5},
    {u32(-5), 10, 0, 127},
    {3, u32(-10), 0, 127},
    {7, 13, u32(-300), 500},
    {7, 13, 200, 900},
    {1, 3, 0, 1},
    {2, 3, 0, 1},
    {1, 7, 10, 11},
    {0x7FFFFFFF, 0x7FFFFFFF, 0x80000000, 0x7FFFFFFF},
    {123456789, 987654321, 0x80000000, 0x7FFFFFFF},
    {1, 3, u32(-200), u32(-100)},
    {127, 127, 0, 127},
    {64, 127, 127, 0},
    {5, 1, 0, 127},
    {1, 1, 20, 30},
};
// In order: 1.0, -1.0, 0.5, a NaN, the next single above 1.0, and the two zeros. Only the first
// compares equal to 1.0, so the rest must mirror.
const u32 kDirections[] = {0x3F800000, 0xBF800000, 0x3F000000, 0x7FC00000, 0x3F800001, 0x00000000, 0x80000000};

// The rows sit on the decisions of the curve: x at the centre, on each side and on each edge,
// right limits 64 and 65 and left limits 63 and 64 around the default, edges out of order or
// equal, NaN, subnormal and huge views, and the classifiers 5 and 0 that have no position.
const View kViews[] = {
    {-100, 0, 100, 0, 4, 0, 127},
    {-100, 0, 100, 50, 4, 0, 127},
    {-100, 0, 100, -50, 6, 0, 127},
    {-100, 0, 100, 50, 4, 0, 64},
    {-100, 0, 100, 50, 4, 0, 65},
    {-100, 0, 100, -50, 4, 63, 127},
    {-100, 0, 100, -50, 4, 64, 127},
    {-100, 0, 100, 100, 4, 0, 127},
    {-100, 0, 100, -100, 6, 0, 127},
    {-100, 0, 100, 99.9f, 6, 0, 1000},
    {-100, 0, 100, -99.9f, 6, u32(-1000), 127},
    {100, 0, -100, 5, 4, 0, 127},
    {0, 0, 100, 5, 4, 0, 127},
    {-100, 0, 100, kNaN, 4, 0, 127},
    {-100, kNaN, 100, 5, 4, 0, 127},
    {-1e-40f, 0, 1e-40f, 5e-41f, 6, 0, 127},
    {-3, 1.5f, 7.25f, 6.125f, 4, 0, 100},
    {-100, 0, 100, 50, 5, 0, 127},
    {-100, 0, 100, 50, 0, 0, 127},
    {-1e30f, 0, 1e30f, 9e29f, 4, 0, 0x7FFFFFFF},
};

// ---- The port's values -------------------------------------------------------

class SoundCurves : public Audio {
 protected:
  // The callees are replaced for every test of the fixture, so a view or position is set by
  // writing kView and kPosition before the run.
  SoundCurves() {
    f.stub(ext::Camera, camera);
    f.stub(ext::ftGetPos, position);
    f.stub(ext::itGetPos, position);
  }
  u32 pan() { return r32(kRecord + 0x2C); }
};

TEST_F(SoundCurves, SweepValues) {
  struct Case {
    u32 t, T, a, b, expect;
  };
  // The products show the cuts: 30 of 60 over 127 is 63.5, kept as 63; -5 of 10 is -63.5, clamped
  // to 0; 7 of 13 from 200 to 900 is about 576.9, clamped to 127. The 0 of 0 row is a NaN, which
  // converts to 0x80000000.
  const Case cases[] = {{0, 60, 0, 127, 0},         {30, 60, 0, 127, 63},     {60, 60, 0, 127, 127},
                        {90, 60, 0, 127, 127},      {30, 60, 127, 0, 63},     {9, 9, 50, 50, 64},
                        {0, 0, 0, 127, 0x80000000}, {u32(-5), 10, 0, 127, 0}, {7, 13, 200, 900, 127}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.t << " " << c.T << " " << c.a << " " << c.b);
    EXPECT_EQ(run(fn::calcPan, {c.t, c.T, c.a, c.b}), c.expect);
    sound_object(cpu(), {c.t, c.T, c.a, c.b}, 0x3F800000);
    EXPECT_EQ(run(fn::sweep, {kGObj}), 0u);
    EXPECT_EQ(pan(), c.expect);
    // The record need not be set up again, because the plain sweep wrote only the pan at +0x2C and
    // that is not an input.
    EXPECT_EQ(run(fn::mirrored, {kGObj}), 0u);
    EXPECT_EQ(pan(), 127 - c.expect);
    for (const u32 function : {fn::directed, fn::directed2}) {
      sound_object(cpu(), {c.t, c.T, c.a, c.b}, 0x3F800000);
      run(function, {kGObj});
      EXPECT_EQ(pan(), c.expect);
      // 0x3F7FFFFF is the single just below 1.0: the comparison is exact, with no tolerance, so it
      // mirrors like the others.
      for (const u32 direction : {0xBF800000u, 0x3F000000u, 0x7FC00000u, 0x3F7FFFFFu}) {
        sound_object(cpu(), {c.t, c.T, c.a, c.b}, direction);
        run(function, {kGObj});
        EXPECT_EQ(pan(), 127 - c.expect) << std::hex << direction;
      }
    }
  }
  // The two orders of the endpoints give the same curve.
  for (u32 t = 0; t <= 30; ++t) EXPECT_EQ(run(fn::calcPan, {t, 30, 100, 20}), run(fn::calcPan, {t, 30, 20, 100}));
}

TEST_F(SoundCurves, FirstFrameSweepWritesOnce) {
  for (const u32 function : {fn::directed_once, fn::directed_once2}) {
    SCOPED_TRACE(function);
    sound_object(cpu(), {0, 40, 90, 30}, 0xBF800000);
    EXPECT_EQ(run(function, {kGObj}), 0u);
    // At time 0 the sweep stands at the lower endpoint, 30, not at the start value 90; direction
    // -1.0 then mirrors it to 97.
    EXPECT_EQ(pan(), 127u - 30);
    EXPECT_EQ(r32(kRecord + 0x44), 1u);
    // Time moves on and the marker goes back, so a second computation would show as a changed pan.
    w32(kRecord + 0x34, 20);
    w32(kRecord + 0x2C, 0x6666);
    run(function, {kGObj});
    EXPECT_EQ(pan(), 0x6666u);
    // Setting the object up again clears the flag at +0x44, which lets the same function compute
    // once more, now unmirrored.
    sound_object(cpu(), {0, 40, 90, 30}, 0x3F800000);
    run(function, {kGObj});
    EXPECT_EQ(pan(), 30u);
  }
}

TEST_F(SoundCurves, NullObjectOrRecordTouchesNothing) {
  const u32 functions[] = {fn::sweep,         fn::mirrored,       fn::directed,     fn::directed2,
                           fn::directed_once, fn::directed_once2, fn::volume_sweep, fn::positional_once};
  // The object itself stays valid here and only its record pointer is null, so the two halves of
  // the loop reach the two separate null checks.
  w32(kGObj + 0x2C, 0);
  for (const u32 function : functions) {
    SCOPED_TRACE(function);
    regs().gpr[3] = 0;
    EXPECT_TRUE(stores(function).empty());
    EXPECT_EQ(regs().gpr[3], 0u);
    regs().gpr[3] = kGObj;
    EXPECT_TRUE(stores(function).empty());
    EXPECT_EQ(regs().gpr[3], 0u);
  }
  // The positional curve stands apart from the list above because it answers 1, not 0, when it has
  // nothing to work on.
  for (const u32 gobj : {0u, kGObj}) {
    regs().gpr[3] = gobj;
    EXPECT_TRUE(stores(fn::positional).empty());
    EXPECT_EQ(regs().gpr[3], 1u);
  }
}

TEST_F(SoundCurves, VolumeSweepValues) {
  // 0 .. 127 over 127 frames, one a frame.
  for (u32 e = 0; e <= 127; ++e) {
    // The ratio e / 127 is rounded before it is multiplied by 127 again; a product just under e
    // would be cut to e - 1, so each step is checked.
    sound_object(cpu(), {e, 127, 0, 127}, 0);
    run(fn::volume_sweep, {kGObj});
    EXPECT_EQ(r32(kRecord + 0x20), e);
  }
  struct Case {
    u32 e, T, v0, v1, expect;
  };
  // When the start is not below the end, the step comes off the end: 127 to 64 gives 64 at time 0,
  // 64 - 31 halfway and 64 - 63 = 1 at the last frame. A 0 of 0 ratio is a NaN and makes the step
  // 0x80000000. In the last row the distance is 2^32, too large for the conversion, which stops at
  // 0x7FFFFFFF.
  const Case cases[] = {{0, 10, 127, 64, 64},
                        {10, 10, 127, 64, 1},
                        {5, 10, 127, 64, 64 - 31},
                        {3, 8, 50, 50, 50},
                        {11, 10, 0, 127, 127},
                        {0, 0, 10, 20, 10 + 0x80000000},
                        {0, 0, 20, 10, 10 - 0x80000000},
                        {1, 1, 0x80000000, 0x7FFFFFFF, 0x80000000 + 0x7FFFFFFF}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.e << "/" << c.T << " " << i32(c.v0) << ".." << i32(c.v1));
    sound_object(cpu(), {c.e, c.T, c.v0, c.v1}, 0);
    EXPECT_EQ(run(fn::volume_sweep, {kGObj}), 0u);
    EXPECT_EQ(r32(kRecord + 0x20), c.expect);
  }
}

TEST_F(SoundCurves, PositionalPanValues) {
  struct Case {
    View view;
    u32 result, pan;
  };
  // With limits 0 and 127, x = 50 gives 64 + 31.5, cut to 95, and x = -50 gives 64 - 32. A limit
  // of 64 on the side in question keeps the default. The last row shows that this curve has no
  // clamp at 127: 64 + 936 * 0.999 is about 999.06.
  const Case cases[] = {
      {{-100, 0, 100, 0, 4, 0, 127}, 0, 64},    {{-100, 0, 100, 50, 4, 0, 127}, 0, 95},
      {{-100, 0, 100, 50, 4, 0, 64}, 0, 64},    {{-100, 0, 100, -50, 6, 0, 127}, 0, 32},
      {{-100, 0, 100, -50, 6, 64, 127}, 0, 64}, {{-100, 0, 100, 100, 4, 0, 127}, 0, 64},
      {{100, 0, -100, 5, 4, 0, 127}, 0, 64},    {{-100, 0, 100, 99.9f, 6, 0, 1000}, 0, 1000 - 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.view.x << " limits " << i32(c.view.left_limit) << " " << c.view.right_limit);
    positional_object(cpu(), c.view);
    EXPECT_EQ(run(fn::positional, {kGObj}), c.result);
    EXPECT_EQ(pan(), c.pan);
  }
  // The pointers are checked as places in a 0x48-byte frame below the stack top: left at +0x34,
  // centre at +0x30, right at +0x2C. Moving a local in the port's frame breaks this even if the
  // pan stays right.
  EXPECT_EQ(args_of(ext::Camera, 3).back(),
            (std::vector<u32>{testing::kStackTop - 0x48 + 0x34, testing::kStackTop - 0x48 + 0x30,
                              testing::kStackTop - 0x48 + 0x2C}));
  // The last row above has classifier 6, so the latest item call is its own, with the position at
  // +0x20 of the frame.
  EXPECT_EQ(args_of(ext::itGetPos, 2).back(), (std::vector<u32>{kTarget, testing::kStackTop - 0x48 + 0x20}));
  // Neither fighter nor item: the position words zeroed, result 1, no pan.
  positional_object(cpu(), {-100, 0, 100, 50, 5, 0, 127});
  // The stack words are filled first, so the zeros found after the run must have been stored by
  // it.
  for (u32 i = 0; i < 3; ++i) w32(testing::kStackTop - 0x48 + 0x20 + 4 * i, 0xAAAAAAAA);
  EXPECT_EQ(run(fn::positional, {kGObj}), 1u);
  EXPECT_EQ(pan(), 0x6666u);
  for (u32 i = 0; i < 3; ++i) EXPECT_EQ(r32(testing::kStackTop - 0x48 + 0x20 + 4 * i), 0u) << i;
  // No target.
  positional_object(cpu(), {-100, 0, 100, 50, 4, 0, 127});
  w32(kRecord + 0x08, 0);
  EXPECT_EQ(run(fn::positional, {kGObj}), 1u);
  // Once: the flag set and the pan computed the first time only; result 0 either way.
  positional_object(cpu(), {-100, 0, 100, 50, 5, 0, 127});
  // Classifier 5 makes the positional curve itself answer 1; the wrapper still returns 0 and still
  // sets its flag.
  EXPECT_EQ(run(fn::positional_once, {kGObj}), 0u);
  EXPECT_EQ(r32(kRecord + 0x44), 1u);
  // With classifier 4 this view would give 95, so only the flag can explain an untouched pan and
  // an empty call list.
  positional_object(cpu(), {-100, 0, 100, 50, 4, 0, 127});
  w32(kRecord + 0x44, 1);
  clear_calls();
  run(fn::positional_once, {kGObj});
  EXPECT_EQ(pan(), 0x6666u);
  EXPECT_TRUE(targets().empty());
}

// ---- Lockstep -----------------------------------------------------------------

void curve_callees(testing::LockstepBench& bench) {
  // The camera's arguments and the position's r4 are frame addresses, which
  // the two runs need not share; the position's r3 is the target.
  bench.register_port(ext::Camera, logged<ext::Camera, 0, 0, camera>, rt::return_kind::none);
  bench.register_port(ext::ftGetPos, logged<ext::ftGetPos, 1, 0, position>, rt::return_kind::none);
  bench.register_port(ext::itGetPos, logged<ext::itGetPos, 1, 0, position>, rt::return_kind::none);
}

// Binds this file's guest code and callees, so that each test gives only the function's address
// and the state to start from.
void check_both_modes(u32 addr, const std::function<void(rt::Cpu&)>& setup) {
  sub14b::check_both_modes(guest_code_sub14b_curves(), curve_callees, addr, setup);
}

TEST(SoundCurvesLockstep, CalcPan) {
  for (const Sweep& s : kSweeps) {
    SCOPED_TRACE(fmt::format("{} {} {} {}", i32(s.elapsed), i32(s.duration), i32(s.start), i32(s.end)));
    // There is no fixture behind these tests, so the setup must place every register and memory
    // word that the function reads.
    check_both_modes(fn::calcPan, [&](rt::Cpu& c) {
      c.regs.gpr[3] = s.elapsed;
      c.regs.gpr[4] = s.duration;
      c.regs.gpr[5] = s.start;
      c.regs.gpr[6] = s.end;
    });
  }
}

TEST(SoundCurvesLockstep, PanSweeps) {
  for (const u32 function :
       {fn::sweep, fn::mirrored, fn::directed, fn::directed2, fn::directed_once, fn::directed_once2}) {
    for (const Sweep& s : kSweeps)
      for (const u32 direction : kDirections) {
        SCOPED_TRACE(fmt::format("{:08X}: {} {} {} {} direction {:08X}", function, i32(s.elapsed), i32(s.duration),
                                 i32(s.start), i32(s.end), direction));
        check_both_modes(function, [&](rt::Cpu& c) {
          sound_object(c, s, direction);
          c.regs.gpr[3] = kGObj;
        });
      }
    // Later frames of the first-frame kinds, and null objects and records.
    check_both_modes(function, [](rt::Cpu& c) {
      // With the flag already 1 the two first-frame kinds return without a new pan, while the
      // other four never read +0x44 and compute 3 of 9 as usual.
      sound_object(c, {3, 9, 0, 127}, 0xBF800000, 1);
      c.regs.gpr[3] = kGObj;
    });
    check_both_modes(function, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
    check_both_modes(function, [](rt::Cpu& c) {
      rt::write32(c, kGObj + 0x2C, 0);
      c.regs.gpr[3] = kGObj;
    });
  }
}

TEST(SoundCurvesLockstep, VolumeSweep) {
  // The pan rows serve again because sound_object also writes the endpoints to the volume fields.
  std::vector<Sweep> sweeps(std::begin(kSweeps), std::end(kSweeps));
  // The added rows include endpoints that lose their last bit as singles: 16777217 becomes
  // 16777216, and 33554431 becomes 33554432, so half of it is 16777216 where exact arithmetic
  // would cut to 16777215.
  for (const Sweep& s : std::vector<Sweep>{{0, 10, 127, 64},
                                           {10, 10, 127, 64},
                                           {5, 10, 127, 64},
                                           {11, 10, 0, 127},
                                           {1, 1, 0x80000000, 0x7FFFFFFF},
                                           {1, 1, 0x7FFFFFFF, 0x80000000},
                                           {0, 0, 10, 20},
                                           {3, 7, 16777217, 1},
                                           {1, 2, 0, 33554431}})
    sweeps.push_back(s);
  for (const Sweep& s : sweeps) {
    SCOPED_TRACE(fmt::format("{} {} {} {}", i32(s.elapsed), i32(s.duration), i32(s.start), i32(s.end)));
    check_both_modes(fn::volume_sweep, [&](rt::Cpu& c) {
      sound_object(c, s, 0);
      c.regs.gpr[3] = kGObj;
    });
  }
}

TEST(SoundCurvesLockstep, PositionalPan) {
  for (const u32 function : {fn::positional, fn::positional_once}) {
    for (const View& v : kViews) {
      SCOPED_TRACE(fmt::format("{:08X}: {} {} {} x {} class {} limits {} {}", function, v.left, v.centre, v.right, v.x,
                               v.classifier, i32(v.left_limit), i32(v.right_limit)));
      check_both_modes(function, [&](rt::Cpu& c) {
        positional_object(c, v);
        c.regs.gpr[3] = kGObj;
      });
    }
    // The view is one that would pan to 95, so the null target written after it is the only reason
    // to stop early.
    check_both_modes(function, [](rt::Cpu& c) {
      positional_object(c, kViews[1]);
      rt::write32(c, kRecord + 0x08, 0);
      c.regs.gpr[3] = kGObj;
    });
  }
}

}  // namespace
}  // namespace korv::game::sub14b
