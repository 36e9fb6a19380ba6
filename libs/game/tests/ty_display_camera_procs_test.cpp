// The display camera's two procs, frame by frame: the stick rescale and its
// scratch words, the order and sites of the accessor calls, the fused turns
// and their clamps, the zoom masks, the reset, the interest recomputed on the
// camera of the state record, the held and saved registers; for the debug
// proc also the nudges, the B hold, the trophy steps and the eye height.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "ty_display_scene_fixture.h"

namespace korv::game::ty_display_scene_fixture::camera_procs {
namespace {

// Fills the stack frame before a run. A word that still holds it afterwards was not written by the
// proc.
constexpr u32 kSentinel = 0xA5A5A5A5;
constexpr u32 kCamera2 = 0x80603200;  // the state record's camera object
constexpr u32 kCameraObj2 = 0x80603300;
// Not zero on purpose of the checks: a rested stick reads 0.0625, while a stick exactly on a
// dead-zone edge rescales to 0.
constexpr f32 kRest = 0.0625f;

// Thrown from the guest assert's stub with the line number from r4. The exception ends the run
// there, so the proc does not go on past a failed assert.
struct AssertStop {
  u32 line;
};

// Scene shared by the tests of both procs. The stubs capture this and read the members when they
// are called, so a test changes stick, held or pressed between runs without stubbing again. For
// the same reason the object must stay where it was built.
struct Procs : DisplayFixture {
  static constexpr u32 kShown = 0x80650000, kRoot = 0x80650100, kChild = 0x80650200;
  const u32 proc;
  const u32 frame_size;
  f32 stick[4] = {0.125f, 0.125f, 0.125f, 0.125f};  // raw values; 0.125 lies in the dead zone
  f64 fov = 30.0;
  u32 held = 0, pressed = 0, combo = 0;
  // Both vectors are copied when the turn is called, because the stub then overwrites the look
  // vector in place.
  std::array<f32, 3> euler{}, look{};
  std::vector<std::pair<u32, std::array<f32, 3>>> interests;  // camera, vector
  u32 sp = 0;
  mem::WriteLog log;

  // The two procs have stack frames of different size, 136 and 176 bytes, and the expected stack
  // addresses are worked out from that.
  explicit Procs(u32 p) : DisplayFixture(p), proc(p), frame_size(p == kCameraProc ? 136 : 176) {
    // Steps in opposite directions have different sizes, such as 0.25 and -0.5, so a swapped
    // constant cannot cancel out. The thresholds are exactly representable, which lets the edge
    // cases compare for equality.
    const std::vector<std::pair<u32, f32>> constants = {{0x804DDF74, kRest}, {0x804DDFF8, -0.25f}, {0x804DDFFC, 0.25f},
                                                        {0x804DE000, 0.75f}, {0x804DE004, 0.5f},   {0x804DDFA0, 0.125f},
                                                        {0x804DE008, -50.f}, {0x804DE00C, -0.75f}, {0x804DE010, 0.25f},
                                                        {0x804DE014, -0.5f}, {0x804DDFD4, 1.5f}};
    for (const auto& [a, v] : constants) set_f32(a, v);
    const u32 sticks[4] = {kStickX, kStickY, kCStickX, kCStickY};
    for (u32 i = 0; i < 4; ++i) f.stub(sticks[i], [this, i](rt::Cpu& c) { c.regs.fpr[1] = {stick[i], stick[i]}; });
    f.stub(kGetFov, [this](rt::Cpu& c) { c.regs.fpr[1] = {fov, fov}; });
    f.stub(kHeld, [this](rt::Cpu& c) { c.regs.gpr[3] = held; });
    f.stub(kResetCombo, [this](rt::Cpu& c) { c.regs.gpr[3] = combo; });
    f.stub(kPressed, [this](rt::Cpu& c) { c.regs.gpr[3] = pressed; });
    // A fixed eye of (1, 7, 2). The eye height tests count from the 7.
    f.stub(kGetEye, [](rt::Cpu& c) {
      rt::write32(c, c.regs.gpr[4], std::bit_cast<u32>(1.f));
      rt::write32(c, c.regs.gpr[4] + 4, std::bit_cast<u32>(7.f));
      rt::write32(c, c.regs.gpr[4] + 8, std::bit_cast<u32>(2.f));
    });
    // Records both inputs before writing (11, 22, 33) over the look vector. The 33 should not
    // reach the interest, whose z is taken from the home value 77.
    f.stub(kApplyEuler, [this](rt::Cpu& c) {
      look = vec(c.regs.gpr[3]);
      euler = vec(c.regs.gpr[4]);
      for (u32 i = 0; i < 3; ++i) rt::write32(c, c.regs.gpr[3] + 4 * i, std::bit_cast<u32>(11.f * f32(i + 1)));
    });
    f.stub(kSetInterest, [this](rt::Cpu& c) { interests.push_back({c.regs.gpr[3], vec(c.regs.gpr[4])}); });
    f.stub(kAssert, [](rt::Cpu& c) { throw AssertStop{c.regs.gpr[4]}; });
    // A second camera, apart from the one passed to the proc, so that calls on the wrong one can
    // be told apart.
    f.set_u32(kState + 0x00, kCamera2);
    f.set_u32(kCamera2 + 0x28, kCameraObj2);
    set_f32(kState + 0x0C, 3.f);    // pitch
    set_f32(kState + 0x10, 2.f);    // yaw
    set_f32(kState + 0x18, 100.f);  // pitch limit
    set_f32(kState + 0x1C, 100.f);  // yaw limit
    // Outside the zoom range of 29 to 31, so a reset shows up as 25 without any clamp.
    set_f32(kState + 0x44, 25.f);   // home field of view
    set_f32(kState + 0x48, 2.f);    // zoom step
    set_f32(kState + 0x4C, 29.f);   // least
    set_f32(kState + 0x50, 31.f);   // greatest
    // This is the z of the home interest vector that starts at 0x5C. The home eye vector follows
    // at 0x68.
    set_f32(kState + 0x64, 77.f);   // home interest z
    set_f32(kState + 0x68, 3.f);    // home eye x
    // The debug proc's shown trophy: its model joint under the root.
    f.set_u32(kState + 0x78, kShown);
    f.set_u32(kShown + 0x28, kRoot);
    f.set_u32(kRoot + 0x10, kChild);
    f.set_u32(kState + 0x7C, 17);
    // Taken before any run, because frame() is worked out from the stack pointer the proc starts
    // with.
    sp = f.cpu().regs.gpr[1];
  }
  std::array<f32, 3> vec(u32 a) { return {single(a), single(a + 4), single(a + 8)}; }
  // The guest stack grows downwards, so the proc's frame lies directly below the caller's stack
  // pointer. Its words can still be read after the proc has returned.
  u32 frame() const { return sp - frame_size; }
  // Runs one frame with a freshly filled stack frame and empty call records. The state record is
  // left alone, so yaw, pitch and the like carry over from the previous run unless the test sets
  // them again. If a stub throws, log keeps the writes of the run before.
  void frame_run() {
    for (u32 a = frame(); a < sp; a += 4) f.set_u32(a, kSentinel);
    f.clear_calls();
    interests.clear();
    made = 0;
    f.cpu().regs.gpr[3] = kCamera;
    log = f.call(proc);
  }
  // Gathers the four-byte stores to exactly this address in the order they happened. The bytes are
  // big-endian: 3F 80 00 00 becomes 0x3F800000, which is 1.0 as a single. Stores of another size,
  // or ones that merely overlap the address, are left out.
  std::vector<u32> stores_to(u32 addr) const {
    std::vector<u32> out;
    for (const auto& e : log)
      if (e.addr == addr && e.data.size() == 4)
        out.push_back(u32(e.data[0]) << 24 | u32(e.data[1]) << 16 | u32(e.data[2]) << 8 | e.data[3]);
    return out;
  }
  // The field of view is passed in f1. The list is empty when the frame sets none, and its order
  // shows whether a zoom came before a reset.
  std::vector<f64> fovs_set() const {
    std::vector<f64> out;
    for (const auto& c : f.calls_to(kSetFov)) out.push_back(c.farg(1));
    return out;
  }
  // Offset within the frame of the eight bytes used to convert a stick's direction from integer to
  // floating point.
  u32 scratch() const { return frame_size == 136 ? 112 : 144; }
};

struct TyDisplayBothProcs : ::testing::TestWithParam<u32>, Procs {
  // The parameter is the address of the proc, so each test of this fixture runs once for the
  // display proc and once for the debug proc.
  TyDisplayBothProcs() : Procs(GetParam()) {}
};

TEST_P(TyDisplayBothProcs, TheDeadZoneIsOpenAndEachRescaleLeavesItsDirectionInTheScratch) {
  struct Case {
    f32 lower, upper, raw;
    f32 value;
    u32 low_word;         // kSentinel: no conversion
    f32 others = 0.125f;  // the other three sticks, inside the dead zone
  };
  // Raw 1 gives (1 - 0.25) / 0.75 = 1 and raw -1 gives (-1 + 0.25) / 0.75 = -1. On an edge the
  // numerator is 0, so the value is 0 and not the rest value, though a conversion still takes
  // place. The low words are the directions 1 and -1 with 2^31 added.
  for (const Case& k : {Case{-0.25f, 0.25f, 1.f, 1.f, 0x80000001}, Case{-0.25f, 0.25f, -1.f, -1.f, 0x7FFFFFFF},
                        Case{-0.25f, 0.25f, 0.25f, 0.f, 0x80000001}, Case{-0.25f, 0.25f, -0.25f, 0.f, 0x7FFFFFFF},
                        Case{-0.25f, 0.25f, 0.125f, kRest, kSentinel},
                        // Outside a dead zone that leaves out the rest value: equal to it takes -1.
                        Case{0.5f, 0.75f, kRest, (kRest + 0.75f) / 0.75f, 0x7FFFFFFF, 0.625f}}) {
    set_f32(0x804DDFF8, k.lower);
    set_f32(0x804DDFFC, k.upper);
    // The other sticks must rest, so that the words left in the scratch belong to the first stick.
    // The shifted dead zone needs 0.625 for that, since 0.125 would lie outside it.
    for (f32& s : stick) s = k.others;
    stick[0] = k.raw;
    frame_run();
    EXPECT_EQ(single(kState + 0x20), k.value) << k.raw;
    // The raw value is stored first and then replaced by the rescaled or rest value, which makes
    // two stores even for a resting stick.
    EXPECT_EQ(stores_to(kState + 0x20).at(0), std::bit_cast<u32>(k.raw)) << "raw first " << k.raw;
    EXPECT_EQ(stores_to(kState + 0x20).size(), 2u) << k.raw;
    EXPECT_EQ(word(frame() + scratch() + 4), k.low_word) << k.raw;
    // The high word goes with the low one: 0x43300000 after a conversion, untouched filler when
    // the stick rested.
    EXPECT_EQ(word(frame() + scratch()), k.low_word == kSentinel ? kSentinel : 0x43300000u) << k.raw;
    // The other three rested.
    EXPECT_EQ(single(kState + 0x24), kRest);
    EXPECT_EQ(single(kState + 0x30), kRest);
    EXPECT_EQ(single(kState + 0x34), kRest);
  }
}

TEST_P(TyDisplayBothProcs, TurnsAreFusedAndScaledByTheFieldOfViewReadFirst) {
  // A dead zone of nothing and a divisor of 1 pass the raw values through.
  set_f32(0x804DDFF8, 0.f);
  // With both edges at 0 the open zone is empty, so no value can rest.
  set_f32(0x804DDFFC, 0.f);
  set_f32(0x804DE000, 1.f);
  set_f32(0x804DE004, 1.f);
  // Rate times field of view is one_up, and times the stick it is exactly 1 + 2^-22 + 2^-46. A
  // product rounded to single loses the last term and would leave both angles at 0.
  const f32 one_up = 1.f + std::ldexp(1.f, -23);
  fov = one_up;
  stick[0] = one_up;
  stick[1] = one_up;
  set_f32(kState + 0x10, 1.f + std::ldexp(1.f, -22));
  set_f32(kState + 0x0C, -(1.f + std::ldexp(1.f, -22)));
  held = 0x0400;  // zooming does not change this frame's rate
  frame_run();
  // Yaw subtracts the product and pitch adds it, so the same remainder appears with opposite
  // signs.
  EXPECT_EQ(single(kState + 0x10), -std::ldexp(1.f, -46));
  EXPECT_EQ(single(kState + 0x0C), std::ldexp(1.f, -46));
}

TEST_P(TyDisplayBothProcs, TurnsAreClampedToTheLimitsAndARestingStickSkipsItsClamp) {
  struct Case {
    f32 x_raw, y_raw;
    f32 yaw0, pitch0, limit;
    f32 yaw, pitch;
  };
  // Yaw goes to 2 - 15 = -13 and pitch to 3 - 15 = -12 under the wide limit, and both stop at -5
  // under the limit of 5. In the last row the sticks rest, so 9 and -9 stay although they lie
  // outside the limit.
  for (const Case& k : {Case{1.f, -1.f, 2.f, 3.f, 100.f, -13.f, -12.f},  // r = 0.5 x 30
                        Case{1.f, -1.f, 2.f, 3.f, 5.f, -5.f, -5.f}, Case{-1.f, 1.f, 2.f, 3.f, 5.f, 5.f, 5.f},
                        Case{0.125f, 0.125f, 9.f, -9.f, 5.f, 9.f, -9.f}}) {
    stick[0] = k.x_raw;
    stick[1] = k.y_raw;
    // Set again for each row, because the run before has already turned both angles.
    set_f32(kState + 0x10, k.yaw0);
    set_f32(kState + 0x0C, k.pitch0);
    set_f32(kState + 0x1C, k.limit);
    set_f32(kState + 0x18, k.limit);
    frame_run();
    EXPECT_EQ(single(kState + 0x10), k.yaw) << k.x_raw << ' ' << k.limit;
    EXPECT_EQ(single(kState + 0x0C), k.pitch) << k.y_raw << ' ' << k.limit;
  }
}

TEST_P(TyDisplayBothProcs, TheInterestIsTurnedFromTheStateRecordsCamera) {
  rt::Cpu& c = f.cpu();
  // Distinct patterns show whether r29, r30 and r31 are saved to the right slots and come back to
  // the right registers.
  const u32 saved[3] = {0x29292929, 0x30303030, 0x31313131};
  for (u32 i = 0; i < 3; ++i) c.regs.gpr[29 + i] = saved[i];
  c.regs.fpr[31] = {-8.75, 1.0};
  std::vector<std::array<u32, 2>> held_regs;
  std::vector<f64> held_f31;
  f64 f31_at_turn = 0;
  u32 r31_at_turn = 0;
  // Replaces the usual stub to look at the registers in the middle of the proc. It still has to
  // answer with the held buttons, or the zoom would not happen.
  f.stub(kHeld, [&](rt::Cpu& cc) {
    held_regs.push_back({cc.regs.gpr[30], cc.regs.gpr[31]});
    held_f31.push_back(cc.regs.fpr[31].ps0);
    cc.regs.gpr[3] = held;
  });
  // Repeats the work of the stub it replaces, since the checks below still need look, euler and
  // the (11, 22, 33) result.
  f.stub(kApplyEuler, [&](rt::Cpu& cc) {
    look = vec(cc.regs.gpr[3]);
    euler = vec(cc.regs.gpr[4]);
    for (u32 i = 0; i < 3; ++i) rt::write32(cc, cc.regs.gpr[3] + 4 * i, std::bit_cast<u32>(11.f * f32(i + 1)));
    f31_at_turn = cc.regs.fpr[31].ps0;
    r31_at_turn = cc.regs.gpr[31];
  });
  held = 0x0400;
  frame_run();
  const u32 r1 = frame();
  const bool debug = proc == kDebugCameraProc;
  // The two procs lay out their locals differently, so the addresses are given per proc as offsets
  // from the lowered stack pointer.
  const u32 look_at = r1 + (debug ? 80 : 52), euler_at = r1 + (debug ? 56 : 28);
  EXPECT_EQ(look, (std::array<f32, 3>{3.f, kRest, -50.f}));
  // Pitch 3 x 0.125 = 0.375 comes first, then yaw 2 x 0.125 = 0.25. The third angle is the rest
  // value without the scale.
  EXPECT_EQ(euler, (std::array<f32, 3>{0.375f, 0.25f, kRest}));
  const auto turn = f.calls_to(kApplyEuler);
  ASSERT_EQ(turn.size(), 1u);
  EXPECT_EQ(turn[0].arg(3), look_at);
  EXPECT_EQ(turn[0].arg(4), euler_at);
  ASSERT_EQ(interests.size(), 1u);
  // The new interest goes to the state record's camera, not to the one passed to the proc. Its x
  // and y come from the turned vector and its z from the home interest.
  EXPECT_EQ(interests[0].first, kCameraObj2);
  EXPECT_EQ(interests[0].second, (std::array<f32, 3>{11.f, 22.f, 77.f}));
  EXPECT_EQ(f.calls_to(kSetInterest).at(0).arg(4), look_at);
  const auto gets = f.calls_to(kGetInterest);
  const auto eyes = f.calls_to(kGetEye);
  ASSERT_EQ(gets.size(), 2u);
  ASSERT_EQ(eyes.size(), 2u);
  // The first read of the interest is from the proc's own camera and the second from the state
  // record's. They go to separate places on the stack, so the later read does not overwrite the
  // earlier one.
  EXPECT_EQ((std::vector<u32>{gets[0].arg(3), gets[0].arg(4), gets[1].arg(3), gets[1].arg(4)}),
            debug ? (std::vector<u32>{kCameraObj, r1 + 124, kCameraObj2, r1 + 92})
                  : (std::vector<u32>{kCameraObj, r1 + 96, kCameraObj2, r1 + 64}));
  EXPECT_EQ((std::vector<u32>{eyes[0].arg(3), eyes[0].arg(4), eyes[1].arg(3), eyes[1].arg(4)}),
            debug ? (std::vector<u32>{kCameraObj, r1 + 112, kCameraObj2, r1 + 68})
                  : (std::vector<u32>{kCameraObj, r1 + 84, kCameraObj2, r1 + 40}));
  // The zoom, unlike the new interest, works on the camera passed to the proc.
  EXPECT_EQ(f.calls_to(kGetFov).at(0).arg(3), kCameraObj);
  EXPECT_EQ(f.calls_to(kSetFov).at(0).arg(3), kCameraObj);
  // The ordinary proc holds the record, its camera and the field of view
  // (the zoomed one after the zoom) across its calls.
  if (!debug) {
    ASSERT_EQ(held_regs.size(), 2u);
    for (const auto& r : held_regs) EXPECT_EQ(r, (std::array<u32, 2>{kState, kCameraObj}));
    // The first read of the held buttons comes before the zoom, with 30 in f31. The second comes
    // after it, with 32 clamped to 31.
    EXPECT_EQ(held_f31, (std::vector<f64>{30, 31}));
    EXPECT_EQ(f31_at_turn, 31.0);
    EXPECT_EQ(r31_at_turn, kCameraObj2);
  }
  // Saved and given back.
  const u32 top = frame_size - 8;
  // The saved f31 fills the top eight bytes of the frame and the general registers lie below it,
  // r31 first. The ordinary proc has no slot to check for r29.
  EXPECT_EQ(rt::read64(c, r1 + top), std::bit_cast<u64>(-8.75));
  EXPECT_EQ(word(r1 + top - 4), saved[2]);
  EXPECT_EQ(word(r1 + top - 8), saved[1]);
  if (debug) {
    EXPECT_EQ(word(r1 + top - 12), saved[0]);
  }
  // By the PowerPC calling convention the word at the new stack pointer links back to the caller's
  // frame, and the return address is saved in that caller's frame at offset 4.
  EXPECT_EQ(word(r1), sp);
  EXPECT_EQ(word(sp + 4), testing::kReturnAddress);
  for (u32 i = 0; i < 3; ++i) EXPECT_EQ(c.regs.gpr[29 + i], saved[i]) << i;
  EXPECT_EQ(c.regs.fpr[31].ps0, -8.75);
  EXPECT_EQ(c.regs.gpr[1], sp);
}

INSTANTIATE_TEST_SUITE_P(TyDisplayCameraProcs, TyDisplayBothProcs, ::testing::Values(kCameraProc, kDebugCameraProc),
                         [](const ::testing::TestParamInfo<u32>& i) {
                           return std::string(i.param == kCameraProc ? "Display" : "Debug");
                         });

// The ordinary proc.
struct TyDisplayProcFrames : ::testing::Test, Procs {
  TyDisplayProcFrames() : Procs(kCameraProc) {}
};

TEST_F(TyDisplayProcFrames, AnOrdinaryFrameCallsInItsOrderFromItsSites) {
  frame_run();
  // The held buttons are read twice, once for each zoom direction. The pressed buttons are read
  // again after that, for the reset, and the interest is worked out last.
  EXPECT_EQ(order_of(f, {kGetInterest, kGetEye, kGetFov, kStickX, kStickY, kCStickX, kCStickY, kResetCombo, kPressed,
                         kHeld, kApplyEuler, kSetInterest}),
            (std::vector<u32>{kGetInterest, kGetEye, kGetFov, kStickX, kStickY, kCStickX, kCStickY, kResetCombo,
                              kPressed, kHeld, kHeld, kPressed, kGetInterest, kGetEye, kApplyEuler, kSetInterest}));
  // The same accessor is called from two places, and both sites are checked as well as the number
  // of calls.
  EXPECT_EQ(testing::return_offsets(f, kCameraProc, kPressed), (std::vector<u32>{56, 60}));
  EXPECT_EQ(testing::return_offsets(f, kCameraProc, kHeld), (std::vector<u32>{64, 68}));
  EXPECT_EQ(testing::return_offsets(f, kCameraProc, kGetInterest), (std::vector<u32>{4, 8}));
  EXPECT_EQ(testing::return_offsets(f, kCameraProc, kSetInterest), (std::vector<u32>{88}));
  // With no buttons down the field of view is read but not written back.
  EXPECT_TRUE(f.calls_to(kSetFov).empty());
  EXPECT_TRUE(f.calls_to(kSound).empty());
  EXPECT_EQ(byte(kLeaveFlag), 0u);
}

TEST_F(TyDisplayProcFrames, ThreeButtonsZoomEachWayWithinTheRange) {
  struct Case {
    u32 held;
    std::vector<f64> fovs;
  };
  // The stub answers 30 each frame, so widening gives 32, clamped to 31, and narrowing gives 28,
  // clamped to 29. Several buttons for one direction still make one step. With both directions
  // held, the second step starts from the clamped result: 31 - 2 = 29.
  for (const Case& k : {Case{0x0400, {31}}, Case{0x0020, {31}}, Case{0x0004, {31}}, Case{0x0800, {29}},
                        Case{0x0040, {29}}, Case{0x0008, {29}}, Case{0x0424, {31}}, Case{0x0408, {31, 29}},
                        Case{0x0060, {31, 29}}, Case{0x0100, {}}, Case{0x1200, {}}}) {
    held = k.held;
    frame_run();
    EXPECT_EQ(fovs_set(), k.fovs) << std::hex << k.held;
    EXPECT_EQ(byte(kLeaveFlag), 0u) << std::hex << k.held;
  }
  // Inside the range nothing is clamped: 30 + 2, then back by 2.
  set_f32(kState + 0x50, 40.f);
  set_f32(kState + 0x4C, 20.f);
  // X and Y together show that the second step uses the result of the first: 32 - 2 = 30. Had it
  // started again from the value read, it would give 28.
  held = 0x0C00;
  frame_run();
  EXPECT_EQ(fovs_set(), (std::vector<f64>{32, 30}));
  EXPECT_EQ(testing::return_offsets(f, kCameraProc, kSetFov), (std::vector<u32>{72, 76}));
}

TEST_F(TyDisplayProcFrames, APressPutsTheHomeCameraBackAfterTheZoom) {
  held = 0x0400;
  pressed = 0x0100;
  stick[0] = 1.f;
  stick[1] = 1.f;
  frame_run();
  // The zoom writes its 31 first and the reset then overrides it with 25, so the home value is
  // what remains.
  EXPECT_EQ(fovs_set(), (std::vector<f64>{31, 25}));
  EXPECT_EQ(testing::return_offsets(f, kCameraProc, kSetFov), (std::vector<u32>{72, 80}));
  // The turn has already stored its own results in this frame, so the last store is the one that
  // must hold the rest value.
  EXPECT_EQ(stores_to(kState + 0x10).back(), std::bit_cast<u32>(kRest));
  EXPECT_EQ(stores_to(kState + 0x0C).back(), std::bit_cast<u32>(kRest));
  // The yaw goes back to rest before the pitch.
  u32 yaw_at = 0, pitch_at = 0;
  // Keeps the last matching index for each address, which is the store made by the reset and not
  // the one made by the turn.
  for (u32 i = 0; i < log.size(); ++i) {
    if (log[i].addr == kState + 0x10) yaw_at = i;
    if (log[i].addr == kState + 0x0C) pitch_at = i;
  }
  EXPECT_LT(yaw_at, pitch_at);
  ASSERT_EQ(f.calls_to(kSetInterest).size(), 2u);
  // The first call puts the home interest on the proc's own camera and passes the address inside
  // the state record. The second call is the usual recomputed interest.
  EXPECT_EQ(f.calls_to(kSetInterest)[0].arg(3), kCameraObj);
  EXPECT_EQ(f.calls_to(kSetInterest)[0].arg(4), kState + 0x5C);
  const auto eye = f.calls_to(kSetEye);
  ASSERT_EQ(eye.size(), 1u);
  EXPECT_EQ(eye[0].arg(3), kCameraObj);
  EXPECT_EQ(eye[0].arg(4), kState + 0x68);
  // The angles are built after the reset, so both are 0.0625 x 0.125 rather than the turned
  // values.
  EXPECT_EQ(euler, (std::array<f32, 3>{kRest * 0.125f, kRest * 0.125f, kRest}));
  EXPECT_EQ(interests.back().second[2], 77.f);
}

TEST_F(TyDisplayProcFrames, LeavingFramesChangeNothingElse) {
  struct Case {
    u32 combo, pressed;
    u32 sound_site;
    bool rules;
  };
  stick[0] = 1.f;
  // 0x100 has an empty low byte and 0x80000000 is negative as a signed word, so a test of one byte
  // or for a positive value would miss them. A mask of 0x1300 shows that A held together with B or
  // START still leaves.
  held = 0x0400;
  // The combination's answer counts as a whole word.
  for (const Case& k : {Case{1, 0x0100, 48, true}, Case{0x100, 0, 48, true}, Case{0x80000000, 0, 48, true},
                        Case{0, 0x1000, 52, false}, Case{0, 0x0200, 52, false}, Case{0, 0x1300, 52, false}}) {
    // Cleared for each row, because the flag set by the row before would otherwise pass the check.
    f.set_u8(kLeaveFlag, 0);
    combo = k.combo;
    pressed = k.pressed;
    frame_run();
    EXPECT_EQ(byte(kLeaveFlag), 1u) << std::hex << k.pressed;
    const auto sound = f.calls_to(kSound);
    ASSERT_EQ(sound.size(), 1u);
    EXPECT_EQ(sound[0].arg(3), 0u);
    EXPECT_EQ(testing::return_offsets(f, kCameraProc, kSound), (std::vector<u32>{k.sound_site}));
    // The rules are reset when the combination ends the display, but not when B or START does.
    EXPECT_EQ(f.calls_to(kResetRules).size(), k.rules ? 1u : 0u);
    // The combination is asked first, and a nonzero answer ends the frame before the pressed
    // buttons are read.
    EXPECT_EQ(f.calls_to(kPressed).size(), k.combo ? 0u : 1u);
    EXPECT_TRUE(f.calls_to(kHeld).empty());
    EXPECT_TRUE(f.calls_to(kSetFov).empty());
    EXPECT_TRUE(f.calls_to(kApplyEuler).empty());
    EXPECT_EQ(single(kState + 0x10), 2.f);
    // The stick has already been rescaled when the frame ends early, while the yaw checked above
    // has not been turned.
    EXPECT_EQ(single(kState + 0x20), 1.f);
  }
  // A hold-off of 1 counts to 0 and skips everything after the sticks.
  combo = 1;
  f.set_u8(kLeaveFlag, 0);
  f.set_u8(kState + 0x74, 1);
  frame_run();
  EXPECT_EQ(byte(kState + 0x74), 0u);
  // The combination is set, yet the display is not left: the frame in which the count reaches 0 is
  // still held off.
  EXPECT_EQ(byte(kLeaveFlag), 0u);
  EXPECT_TRUE(f.calls_to(kResetCombo).empty());
  EXPECT_EQ(single(kState + 0x20), 1.f);
  EXPECT_EQ(single(kState + 0x10), 2.f);
}

// The debug proc.
struct TyDisplayDebugFrames : ::testing::Test, Procs {
  TyDisplayDebugFrames() : Procs(kDebugCameraProc) {}
  // Puts the joint at a known x and z, the two components the nudges change.
  void place(f32 x, f32 z) {
    set_f32(kChild + 0x38, x);
    set_f32(kChild + 0x40, z);
  }
};

TEST_F(TyDisplayDebugFrames, NudgesByPadPressOrByAAndTheStick) {
  struct Case {
    u32 held, pressed;
    f32 sx, sy;  // raw sticks: 1 and -1 rescale beyond the push thresholds
    f32 x, z;
    std::vector<std::pair<u32, f32>> shown;  // component, value
    // Expected reads of the pressed buttons. A push of the stick with A held settles one direction
    // without asking for the pad press, which makes six reads instead of seven.
    u32 presses;
  };
  // Pad 0x1 adds 0.25 to x and 0x2 takes off 0.5, and 0x8 and 0x4 do the same for z. With all
  // four, x goes from 1 to 1.25 to 0.75 and z from 2 to 2.25 to 1.75. The raw value -0.8125
  // rescales to (-0.8125 + 0.25) / 0.75 = -0.75.
  for (const Case& k : {
           Case{0, 0x1, 0.125f, 0.125f, 1.25f, 2.f, {{0, 1.25f}}, 7},
           Case{0, 0x2, 0.125f, 0.125f, 0.5f, 2.f, {{0, 0.5f}}, 7},
           Case{0, 0x8, 0.125f, 0.125f, 1.f, 2.25f, {{2, 2.25f}}, 7},
           Case{0, 0x4, 0.125f, 0.125f, 1.f, 1.5f, {{2, 1.5f}}, 7},
           Case{0, 0xF, 0.125f, 0.125f, 0.75f, 1.75f, {{0, 1.25f}, {0, 0.75f}, {2, 2.25f}, {2, 1.75f}}, 7},
           Case{0x100, 0, -1.f, 0.125f, 1.25f, 2.f, {{0, 1.25f}}, 6},
           Case{0x100, 0, 1.f, 0.125f, 0.5f, 2.f, {{0, 0.5f}}, 6},
           Case{0x100, 0, 0.125f, 1.f, 1.f, 2.25f, {{2, 2.25f}}, 6},
           Case{0x100, 0, 0.125f, -1.f, 1.f, 1.5f, {{2, 1.5f}}, 6},
           Case{0x100, 0x1, 0.125f, 0.125f, 1.25f, 2.f, {{0, 1.25f}}, 7},
           // Rescaled to -0.75 exactly: not beyond the lower threshold.
           Case{0x100, 0, -0.8125f, 0.125f, 1.f, 2.f, {}, 7},
           // Without A the stick turns instead.
           Case{0, 0, -1.f, 0.125f, 1.f, 2.f, {}, 7},
       }) {
    // Nudges add up in the joint, so each row starts again from (1, 2).
    place(1.f, 2.f);
    held = k.held;
    pressed = k.pressed;
    stick[0] = k.sx;
    stick[1] = k.sy;
    frame_run();
    const std::string what = std::to_string(k.held) + "/" + std::to_string(k.pressed) + "/" + std::to_string(k.sx);
    EXPECT_EQ(single(kChild + 0x38), k.x) << what;
    EXPECT_EQ(single(kChild + 0x40), k.z) << what;
    std::vector<std::pair<u32, f32>> shown;
    for (const auto& c : f.calls_to(kDebugOffset)) {
      EXPECT_EQ(c.arg(3), 17u);
      shown.push_back({c.arg(4), f32(c.farg(1))});
    }
    EXPECT_EQ(shown, k.shown) << what;
    // Without flags on the joint, each nudge marks it once, even when one frame makes four of
    // them.
    EXPECT_EQ(f.calls_to(kMarkDirty).size(), k.shown.size()) << what;
    for (const auto& m : f.calls_to(kMarkDirty)) EXPECT_EQ(m.arg(3), kChild);
    EXPECT_EQ(f.calls_to(kPressed).size(), k.presses) << what;
    EXPECT_EQ(f.calls_to(kHeld).size(), 8u) << what;
  }
  // All four checks each from their own sites; the accessors in step order.
  EXPECT_EQ(testing::return_offsets(f, kDebugCameraProc, kHeld), (std::vector<u32>{40, 44, 48, 52, 56, 60, 64, 68}));
  EXPECT_EQ(testing::return_offsets(f, kDebugCameraProc, kPressed), (std::vector<u32>{72, 76, 80, 84, 88, 92, 96}));
  place(1.f, 2.f);
  held = 0;
  // All four directions at once bring the call in each branch into a single run.
  pressed = 0xF;
  frame_run();
  EXPECT_EQ(testing::return_offsets(f, kDebugCameraProc, kDebugOffset), (std::vector<u32>{136, 140, 144, 148}));
  EXPECT_EQ(testing::return_offsets(f, kDebugCameraProc, kMarkDirty), (std::vector<u32>{120, 124, 128, 132}));
}

TEST_F(TyDisplayDebugFrames, ANudgeWithoutAModelJointStopsAtItsLine) {
  // Cuts the link from the root to its child, so the nudge finds no joint to move.
  f.set_u32(kRoot + 0x10, 0);
  struct Case {
    u32 pressed, line, site;
  };
  // Both x directions report one line and both z directions another, so the call site is what
  // tells the two branches of a pair apart.
  for (const Case& k : {Case{0x1, 1102, 104}, Case{0x2, 1102, 108}, Case{0x8, 1126, 112}, Case{0x4, 1126, 116}}) {
    pressed = k.pressed;
    try {
      frame_run();
      FAIL() << "no stop " << k.pressed;
    } catch (const AssertStop& s) {
      EXPECT_EQ(s.line, k.line);
    }
    // The call was recorded before the stub threw, so its arguments can still be checked.
    const auto stop = f.calls_to(kAssert);
    ASSERT_EQ(stop.size(), 1u);
    EXPECT_EQ(stop[0].arg(3), 0x804D5AACu);
    EXPECT_EQ(stop[0].arg(5), 0x804D5AB4u);
    EXPECT_EQ(testing::return_offsets(f, kDebugCameraProc, kAssert), (std::vector<u32>{k.site}));
  }
}

TEST_F(TyDisplayDebugFrames, TheJointFlagsDecideTheMarkingOfANudge) {
  struct Case {
    u32 flags, marks;
  };
  // 0x40 alone stops the marking, and 0x00800000 next to it brings the marking back. 0x02000000
  // stops it whatever the other two say. The position and the shown offset change in all four
  // rows.
  for (const Case& k : {Case{0x02000000, 0}, Case{0x40, 0}, Case{0x00800040, 1}, Case{0x02800040, 0}}) {
    f.set_u32(kChild + 0x14, k.flags);
    place(1.f, 2.f);
    pressed = 0x1;
    frame_run();
    EXPECT_EQ(single(kChild + 0x38), 1.25f) << std::hex << k.flags;
    EXPECT_EQ(f.calls_to(kMarkDirty).size(), k.marks) << std::hex << k.flags;
    EXPECT_EQ(f.calls_to(kDebugOffset).size(), 1u);
  }
}

TEST_F(TyDisplayDebugFrames, HoldingBCountsSignedAndLeavesPast120) {
  struct Case {
    u32 before, after;
    bool leaves;
  };
  held = 0x0E00;  // B with X and Y
  // These presses would nudge the model if the frame went on. Holding B must end it before they
  // are read.
  pressed = 0x1F;
  stick[0] = 1.f;
  // The test is for more than 120, so a count of 120 stays and 121 leaves. From 0x7FFFFFFF the
  // count wraps to 0x80000000, which is negative as a signed word and so does not leave.
  for (const Case& k : {Case{0, 1, false}, Case{119, 120, false}, Case{120, 121, true}, Case{500, 501, true},
                        Case{0x7FFFFFFF, 0x80000000, false}}) {
    f.set_u8(kLeaveFlag, 0);
    f.set_u32(kBHeld, k.before);
    frame_run();
    EXPECT_EQ(word(kBHeld), k.after) << k.before;
    EXPECT_EQ(byte(kLeaveFlag), k.leaves ? 1u : 0u) << k.before;
    const auto sound = f.calls_to(kSound);
    EXPECT_EQ(sound.size(), k.leaves ? 1u : 0u) << k.before;
    if (k.leaves) {
      EXPECT_EQ(sound[0].arg(3), 0u);
    }
    EXPECT_EQ(f.calls_to(kHeld).size(), 1u);
    EXPECT_TRUE(f.calls_to(kPressed).empty());
    EXPECT_TRUE(f.calls_to(kSetFov).empty());
    EXPECT_TRUE(f.calls_to(kApplyEuler).empty());
    EXPECT_EQ(single(kState + 0x10), 2.f);
    EXPECT_EQ(single(kState + 0x20), 1.f);  // the sticks are still read
  }
  held = 0;
  pressed = 0;
  // Letting go of B sets the count back to 0 at once, rather than counting it down from 55.
  f.set_u32(kBHeld, 55);
  frame_run();
  EXPECT_EQ(word(kBHeld), 0u);
}

TEST_F(TyDisplayDebugFrames, RAndLStepThroughTheTrophiesUntilAModelIsMade) {
  struct Case {
    u32 pressed;
    u32 from;
    std::vector<u32> failing;
    std::vector<u32> tried;
    u32 presses;
  };
  // The indexes run from 0 to 292 and wrap at both ends: 0x40 steps down from 0 to 292, and 0x20
  // steps up from 292 to 0. With both pressed the step up wins, from 5 to 6. A failed build goes
  // on in the same direction, so from 1 it tries 0, then 292, then 291.
  for (const Case& k : {Case{0x40, 0, {292}, {292, 291}, 6}, Case{0x60, 5, {}, {6}, 5}, Case{0x20, 292, {}, {0}, 5},
                        Case{0x40, 1, {0, 292}, {0, 292, 291}, 6}}) {
    f.set_u32(kState + 0x78, kShown);
    f.set_u32(kState + 0x7C, k.from);
    pressed = k.pressed;
    std::vector<u32> seen_word;
    f.stub(kBuildModel, [&](rt::Cpu& c) {
      // Notes what the state record holds while a model is being built. It must be 0, so that it
      // does not point to the freed model even when several builds fail in a row.
      seen_word.push_back(rt::read32(c, kState + 0x78));
      const u32 t = c.regs.gpr[3];
      // Answers 0 for a failed build, or an address containing the index, so the stored pointer
      // shows which trophy was made.
      c.regs.gpr[3] = std::find(k.failing.begin(), k.failing.end(), t) != k.failing.end() ? 0 : 0x80660000 + t;
    });
    frame_run();
    const auto freed = f.calls_to(kGObjFree);
    // The old model is freed once, however many builds are tried after it.
    ASSERT_EQ(freed.size(), 1u);
    EXPECT_EQ(freed[0].arg(3), kShown);
    std::vector<u32> tried;
    for (const auto& c : f.calls_to(kBuildModel)) tried.push_back(c.arg(3));
    EXPECT_EQ(tried, k.tried) << k.from;
    EXPECT_EQ(seen_word, std::vector<u32>(k.tried.size(), 0u)) << k.from;
    EXPECT_EQ(word(kState + 0x7C), k.tried.back());
    EXPECT_EQ(word(kState + 0x78), 0x80660000 + k.tried.back());
    EXPECT_EQ(f.calls_to(kPressed).size(), k.presses);
    EXPECT_EQ(f.calls_to(kHeld).size(), 5u);
    // A step to another trophy ends the frame: no zoom and no new interest follow.
    EXPECT_TRUE(f.calls_to(kSetFov).empty());
    EXPECT_TRUE(f.calls_to(kApplyEuler).empty());
  }
}

TEST_F(TyDisplayDebugFrames, TheCStickMovesTheEyeAndOnlyXAndYZoom) {
  struct Case {
    f32 cy;
    std::vector<f32> eye_ys;
  };
  // The eye starts at height 7 and moves by 1.5 either way, to 8.5 or 5.5. A resting C-stick makes
  // no call to set the eye at all.
  for (const Case& k : {Case{1.f, {8.5f}}, Case{-1.f, {5.5f}}, Case{0.125f, {}}}) {
    stick[3] = k.cy;
    frame_run();
    std::vector<f32> ys;
    for (const auto& c : f.calls_to(kSetEye)) {
      EXPECT_EQ(c.arg(3), kCameraObj);
      // This is the place on the stack the eye was read into at the start of the frame. Its y is
      // changed there and x keeps the value it was read with.
      EXPECT_EQ(c.arg(4), frame() + 112);
      ys.push_back(single(frame() + 116));
    }
    EXPECT_EQ(ys, k.eye_ys) << k.cy;
    EXPECT_EQ(single(frame() + 112), 1.f);
  }
  // Back to rest, so the zoom rows below do not move the eye as well.
  stick[3] = 0.125f;
  struct Zoom {
    u32 held;
    std::vector<f64> fovs;
  };
  // The pad and the R and L buttons zoom in the ordinary proc but not here, where they nudge the
  // model and change the trophy.
  for (const Zoom& k : {Zoom{0x0400, {31}}, Zoom{0x0800, {29}}, Zoom{0x0C00, {31, 29}}, Zoom{0x0004, {}},
                        Zoom{0x0008, {}}, Zoom{0x0060, {}}}) {
    held = k.held;
    frame_run();
    EXPECT_EQ(fovs_set(), k.fovs) << std::hex << k.held;
  }
}

TEST_F(TyDisplayDebugFrames, StartPutsTheHomeCameraBackAfterTheZoom) {
  held = 0x0400;
  pressed = 0x1000;
  stick[0] = 1.f;
  frame_run();
  // As in the ordinary proc, the zoom to 31 comes first and the home value of 25 replaces it.
  EXPECT_EQ(fovs_set(), (std::vector<f64>{31, 25}));
  ASSERT_EQ(f.calls_to(kSetInterest).size(), 2u);
  EXPECT_EQ(f.calls_to(kSetInterest)[0].arg(4), kState + 0x5C);
  const auto eye = f.calls_to(kSetEye);
  ASSERT_EQ(eye.size(), 1u);
  EXPECT_EQ(eye[0].arg(4), kState + 0x68);
  EXPECT_EQ(single(kState + 0x10), kRest);
  EXPECT_EQ(single(kState + 0x0C), kRest);
  // Yaw and pitch are already back at rest when the interest is worked out in the same frame.
  EXPECT_EQ(euler, (std::array<f32, 3>{kRest * 0.125f, kRest * 0.125f, kRest}));
  // A press of A alone resets nothing here.
  held = 0;
  pressed = 0x0100;
  frame_run();
  // In this proc START does the reset. A is the button held to nudge with the stick, so pressing
  // it must not move the camera home.
  EXPECT_TRUE(f.calls_to(kSetEye).empty());
  EXPECT_TRUE(f.calls_to(kSetFov).empty());
}

}  // namespace
}  // namespace korv::game::ty_display_scene_fixture::camera_procs
