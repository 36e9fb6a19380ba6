// The trophy pedestal's flying piece: its first run (user data, random start
// frame and offset, the flight worked out towards the target joint, the
// stores in order, the translate setters with their dirty steps) and its
// later runs (rewind every 30 frames by the signed remainder, the falling
// arc, x and z moved only while beyond the target, the end of the flight),
// and the joint assert when the start joint is missing.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <string>
#include <vector>

#include "base/payloads.h"
#include "both_fp_modes.h"
#include "game/records/trophy_pedestal.h"
#include "testing/fatal_text.h"
#include "ty_figupon_call_text.h"
#include "ty_figupon_fixture.h"

namespace korv::game::ty_figupon_piece_flight_test {
namespace {

using namespace ty_figupon_fixture;  // NOLINT: the fixture's names read as the unit's
namespace ct = ty_figupon_call_text;
namespace d = trophy_pedestal::data;
namespace m = trophy_pedestal::motion;

// Drives the piece's proc one run at a time on a stubbed guest and compares the logged stores and
// calls with values worked out in C++. The word at +0x2C of the GObj picks the path: zero gives a
// launch that allocates the record, and a record address gives a flight run. Both paths read the
// start and target joints the fixture places, and write the record and the piece joint's translate
// at +0x38, +0x3C and +0x40. Stores and calls come from separate logs, so each test checks the
// order within a log, not between the two.
constexpr u32 kGObj = 0x80650000;
constexpr u32 kPieceJoint = 0x80640000, kChild = 0x80641000, kChildAObj = 0x80642000;
constexpr u32 kRecord = 0x80660000;

// Formats a store as the fixture's log does. The digit count gives the width of the store: 8 for a
// word, 4 for a halfword such as timer_b.
std::string store(u32 addr, u32 v, u32 digits = 8) { return fmt::format("{:08X}: {:0{}X}", addr, v, digits); }
u32 bits(f32 v) { return std::bit_cast<u32>(v); }
// Negative zero and NaN are not below zero, so both come back unchanged.
f32 magnitude(f32 v) { return v < 0.0f ? -v : v; }

// Fixture for a single piece. The stubs read randi and randf when they are called, so a case can
// change its draws after construction.
struct TyFiguponPieceFlight : ::testing::Test {
  FiguponFixture fx{{kPiece}};
  u32 randi = 14;
  std::vector<f32> randf{0.25f, 0.5f};
  u32 randf_next = 0;

  TyFiguponPieceFlight() {
    fx.f.stub(kRandi, [this](rt::Cpu& c) { c.regs.gpr[3] = randi; });
    fx.f.stub(kRandf, [this](rt::Cpu& c) {
      // The index wraps, so the two values serve as the x draw and then the y draw of a launch.
      const f64 v = randf[randf_next++ % randf.size()];
      c.regs.fpr[1] = {v, v};
    });
    // The throw ends the guest run at the assert; returning would let the proc carry on with a
    // null joint.
    fx.f.stub(kAssert, [](rt::Cpu&) { throw FatalText{"assert"}; });
    fx.f.set_u32(kGObj + 0x28, kPieceJoint);
    fx.f.set_u32(kPieceJoint + 0x10, kChild);
    fx.f.set_u32(kChild + 0x7C, kChildAObj);
    place(joint_at(1), 10.0f, 1.0f, -4.0f);
    place(joint_at(2), 2.0f, 15.4f, -20.0f);
  }
  void place(u32 j, f32 x, f32 y, f32 z) {
    fx.f.set_f32(j + 0x38, x);
    fx.f.set_f32(j + 0x3C, y);
    fx.f.set_f32(j + 0x40, z);
  }
  // Clears what an earlier run left behind: the call log, the place in the draws, and the
  // allocator, so that a launch gets its record at kHeap again.
  std::vector<std::string> run() {
    fx.f.clear_calls();
    randf_next = 0;
    fx.allocated = 0;
    return FiguponFixture::stores(fx.run_logged(kPiece, {kGObj}));
  }
};

TEST_F(TyFiguponPieceFlight, TheFirstRunWorksOutTheFlight) {
  struct Case {
    const char* what;
    u32 randi, flags;
    f32 u, w;
    bool dirty;
  };
  const Case cases[] = {
      {"frame 14, every setter dirty", 14, 0, 0.25f, 0.5f, true},
      {"frame 0, matrix dirty already", 0, 0x40, 0.75f, 0.125f, false},
      {"independent transform", 3, 0x02000000, 0.5f, 0.5f, false},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& c) {
    // Without this reset the run would be taken as a later one and no launch would happen.
    fx.f.set_u32(kGObj + 0x2C, 0);
    fx.f.set_u32(kPieceJoint + 0x14, c.flags);
    randi = c.randi;
    randf = {c.u, c.w};
    const std::vector<std::string> stores = run();
    const f32 ax = 10.0f, ay = 1.0f, az = -4.0f, bx = 2.0f, by = 15.4f, bz = -20.0f;
    // The draws move x and y by up to 3 from the start joint; z takes no offset. The product and
    // sum are fused and round once, so a separate multiply and add could differ in the last bit.
    // In the first case px = 10 + 3 * 0.25 = 10.75 and py = 1 + 3 * 0.5 = 2.5.
    const f32 px = std::fmaf(3.0f, c.u, ax), py = std::fmaf(3.0f, c.w, ay);
    // The step takes its size from the distance and its sign from the constant, so it is negative
    // on whichever side the target lies. The first case has |2 - 10.75| / 30 * -0.74, about
    // -0.216.
    const f32 vel_x = std::bit_cast<f32>(0xBF3D70A4u) * (magnitude(bx - px) / 30.0f);
    const f32 vel_z = std::bit_cast<f32>(0xBF3851ECu) * (magnitude(bz - az) / 30.0f);
    // The distance is cut to an integer before 35 is added. The second case has py = 1.375, so
    // 14.025 becomes 14 and the flight lasts 49 frames.
    const u32 frames = u32(i32(35.0f + f32(i32(magnitude(by - py)))));
    EXPECT_EQ(stores, (std::vector<std::string>{
                          store(kHeap + m::vel_x, bits(vel_x)), store(kHeap + m::vel_z, bits(vel_z)),
                          store(kHeap + m::vel_y, 0x3ECCCCCD), store(kHeap + m::accel_y, 0xBCDA740E),
                          store(kHeap + m::frames_left, frames), store(kData + d::timer_b, frames & 0xFFFF, 4),
                          store(kPieceJoint + 0x38, bits(px)), store(kPieceJoint + 0x3C, bits(py)),
                          store(kPieceJoint + 0x40, bits(az))}));
    std::vector<std::string> calls = {ct::text(kMemAlloc, {88}), ct::text(kInitUserData, {kGObj, 0, 0x80306CF4, kHeap}),
                                      ct::text(kRandi, {15}), ct::text(kReqAnim, {kPieceJoint}, {f32(c.randi)}),
                                      ct::text(kSetRate, {kChildAObj}, {1.0f}), ct::text(kRandf, {}),
                                      ct::text(kRandf, {})};
    // Each of the three translate setters marks the joint by itself, so a dirty launch has three
    // equal calls. Flag 0x40 or 0x02000000 suppresses them.
    for (u32 k = 0; c.dirty && k < 3; ++k) calls.push_back(ct::text(kMarkDirty, {kPieceJoint}));
    calls.push_back(ct::text(kClearFlags, {kPieceJoint, 0x10}));
    calls.push_back(ct::text(kSoundWith, {147, 127, 64, 26}));
    EXPECT_EQ(ct::texts(fx.f), calls);
    EXPECT_EQ(testing::return_offsets(fx.f, kPiece, kReqAnim), (std::vector<u32>{fx.site(kPiece, kReqAnim, 0)}));
    if (c.dirty) {
      EXPECT_EQ(testing::return_offsets(fx.f, kPiece, kMarkDirty),
                (std::vector<u32>{fx.site(kPiece, kMarkDirty, 0), fx.site(kPiece, kMarkDirty, 1),
                                  fx.site(kPiece, kMarkDirty, 2)}));
    }
  });
  // |by - py| of 12.9 lives 12 + 35 frames.
  EXPECT_EQ(fx.word(kHeap + m::frames_left), 47u);
}

// The distance is 0 on both axes, and a negative constant times 0 is -0.0. The test compares bits
// because -0.0 == 0.0 would hold as floats.
TEST_F(TyFiguponPieceFlight, AStartOnTheTargetKeepsTheSignOfAZeroStep) {
  fx.f.set_u32(kGObj + 0x2C, 0);
  randf = {0.0f, 0.5f};
  place(joint_at(2), 10.0f, 15.4f, -4.0f);
  run();
  EXPECT_EQ(fx.word(kHeap + m::vel_x), 0x80000000u);
  EXPECT_EQ(fx.word(kHeap + m::vel_z), 0x80000000u);
}

TEST_F(TyFiguponPieceFlight, AMissingStartJointStopsOnItsGetter) {
  fx.f.set_u32(kGObj + 0x2C, 0);
  // Entry 1 of the joint table is the start joint. The assert comes before the offsets are drawn,
  // which is why no Randf call may appear.
  fx.f.set_u32(kData + 0x10 + 4 * 1, 0);
  EXPECT_EQ(korv::testing::fatal_text_of([&] { run(); }), "assert");
  EXPECT_EQ(ct::text_of(fx.f.calls().back()), ct::text(kAssert, {kJointFile, 993, kJointExpression}));
  EXPECT_TRUE(fx.calls_to(kRandf).empty());
}

TEST_F(TyFiguponPieceFlight, LaterRunsFollowTheArc) {
  struct Case {
    const char* what;
    // The count before the run. The rewind is decided on this value, not on the decremented one,
    // so 30 rewinds although 29 is stored.
    u32 left;
    f32 x, z;  // the piece's x and z (the target at 2, -20)
    bool rewind, move_x, move_z;
  };
  const Case cases[] = {
      {"beyond the target on both axes", 47, 5.0f, -6.0f, false, true, true},
      {"30 rewinds", 30, 5.0f, -6.0f, true, true, true},
      {"-30 rewinds (signed remainder)", u32(-30), 5.0f, -6.0f, true, true, true},
      {"x reached: x stays", 12, 2.0f, -6.0f, false, false, true},
      {"x passed: x stays", 12, 1.0f, -6.0f, false, false, true},
      {"z passed: z stays", 12, 5.0f, -21.0f, false, true, false},
  };
  const f32 vx = -0.2f, vy = 0.3f, vz = -0.15f, ay = std::bit_cast<f32>(0xBCDA740Eu), y = 7.5f;
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& c) {
    fx.f.set_u32(kGObj + 0x2C, kRecord);
    fx.f.set_u32(kPieceJoint + 0x14, 0);
    fx.f.set_u32(kRecord + m::frames_left, c.left);
    fx.f.set_f32(kRecord + m::vel_x, vx);
    fx.f.set_f32(kRecord + m::vel_y, vy);
    fx.f.set_f32(kRecord + m::vel_z, vz);
    fx.f.set_f32(kRecord + m::accel_y, ay);
    place(kPieceJoint, c.x, y, c.z);
    const std::vector<std::string> stores = run();
    // The acceleration goes in before the move, so y advances by the new velocity: 0.3 - 0.0267 =
    // 0.2733 takes 7.5 to about 7.7733.
    const f32 new_vy = vy + ay;
    std::vector<std::string> want{store(kRecord + m::frames_left, c.left - 1), store(kRecord + m::vel_y, bits(new_vy))};
    std::vector<std::string> calls;
    if (c.rewind) calls.push_back(ct::text(kReqAnim, {kPieceJoint}, {0.0f}));
    calls.push_back(ct::text(kAnim, {kPieceJoint}));
    std::vector<u32> dirty_sites;
    if (c.move_x) {
      want.push_back(store(kPieceJoint + 0x38, bits(c.x + vx)));
      calls.push_back(ct::text(kMarkDirty, {kPieceJoint}));
      // Call sites 0 to 2 belong to the launch and 3 to 5 to the flight's x, z and y. When x
      // stays, the list is 4 and 5, which shows which add was skipped.
      dirty_sites.push_back(fx.site(kPiece, kMarkDirty, 3));
    }
    if (c.move_z) {
      want.push_back(store(kPieceJoint + 0x40, bits(c.z + vz)));
      calls.push_back(ct::text(kMarkDirty, {kPieceJoint}));
      dirty_sites.push_back(fx.site(kPiece, kMarkDirty, 4));
    }
    want.push_back(store(kPieceJoint + 0x3C, bits(y + new_vy)));
    calls.push_back(ct::text(kMarkDirty, {kPieceJoint}));
    dirty_sites.push_back(fx.site(kPiece, kMarkDirty, 5));
    EXPECT_EQ(stores, want);
    EXPECT_EQ(ct::texts(fx.f), calls);
    EXPECT_EQ(testing::return_offsets(fx.f, kPiece, kMarkDirty), dirty_sites);
    if (c.rewind) {
      EXPECT_EQ(testing::return_offsets(fx.f, kPiece, kReqAnim), (std::vector<u32>{fx.site(kPiece, kReqAnim, 1)}));
    }
  });
}

// The count is decremented before the old value is tested, hence the store of 0xFFFFFFFF followed
// by 0. Zero is a multiple of 30 too, so the piece rewinds and animates once more, but it does not
// move before it is freed.
TEST_F(TyFiguponPieceFlight, TheRunThatReadsZeroEndsThePiece) {
  fx.f.set_u32(kGObj + 0x2C, kRecord);
  fx.f.set_u32(kRecord + m::frames_left, 0);
  place(kPieceJoint, 5.0f, 7.5f, -6.0f);
  EXPECT_EQ(run(), (std::vector<std::string>{store(kRecord + m::frames_left, 0xFFFFFFFF),
                                              store(kRecord + m::frames_left, 0)}));
  EXPECT_EQ(ct::texts(fx.f),
            (std::vector<std::string>{ct::text(kReqAnim, {kPieceJoint}, {0.0f}), ct::text(kAnim, {kPieceJoint}),
                                      ct::text(kSound, {146, 127, 64}), ct::text(kGObjFree, {kGObj})}));
}

}  // namespace
}  // namespace korv::game::ty_figupon_piece_flight_test
