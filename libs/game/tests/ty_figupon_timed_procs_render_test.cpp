// The trophy pedestal's timed procs and the 3-D camera's render callback:
// the joint-0 animation's length from the signed level and its count down
// (signed remainder, the ending run), the notice timer, and the render
// callback's calls when the camera is made current or refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/records/trophy_pedestal.h"
#include "ty_figupon_call_text.h"
#include "ty_figupon_fixture.h"

namespace korv::game::ty_figupon_timed_procs_render_test {
namespace {

using namespace ty_figupon_fixture;  // NOLINT: the fixture's names read as the unit's
namespace ct = ty_figupon_call_text;
namespace d = trophy_pedestal::data;
namespace o = trophy_pedestal::objs;
namespace m = trophy_pedestal::motion;

// The word at kGObj + 0x2C holds the pointer to the proc's record. The tests set it to zero for a
// first run and to kRecord for a later one.
constexpr u32 kGObj = 0x80650000;
constexpr u32 kRecord = 0x80660000;

// The digits show the width of a store as well as its value: "01" is one byte, while word_store of
// 30 ends in "0000001E". A store of the right value but the wrong size therefore fails the
// comparison.
std::string store(u32 addr, const std::string& bytes) { return fmt::format("{:08X}: {}", addr, bytes); }
std::string word_store(u32 addr, u32 v) { return store(addr, fmt::format("{:08X}", v)); }

struct TyFiguponLevelAnimProc : ::testing::Test {
  FiguponFixture fx{{kFirstJointProc}};
};

// The expected lengths fit 30 * (level / 15 + 1), with the level byte read as signed and the
// division cut towards zero: 14 gives 30, 15 gives 60, -15 gives 0 and -30 gives -30. An unsigned
// read of 0xF1 would give 241 and a long positive length instead.
TEST_F(TyFiguponLevelAnimProc, TheFirstRunSetsTheLengthFromTheSignedLevel) {
  struct Case {
    const char* what;
    u32 level, frames;
  };
  const Case cases[] = {{"level 0", 0, 30},   {"level 14", 14, 30}, {"level 15", 15, 60},
                        {"level 20", 20, 60}, {"0xF1 is -15", 0xF1, 0}, {"0xE2 is -30", 0xE2, u32(-30)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fx.f.set_u32(kGObj + 0x2C, 0);
    fx.f.set_u8(kData + d::bonus_level, u8(c.level));
    fx.f.clear_calls();
    // The expected stores name kHeap in each case, so the allocation count has to start over
    // before each run.
    fx.allocated = 0;
    const std::vector<std::string> stores = FiguponFixture::stores(fx.run_logged(kFirstJointProc, {kGObj}));
    EXPECT_EQ(ct::texts(fx.f), (std::vector<std::string>{ct::text(kMemAlloc, {88}),
                                                          ct::text(kInitUserData, {kGObj, 0, 0x80306CF4, kHeap}),
                                                          ct::text(kReqAnim, {joint_at(0)}, {0.0f})}));
    // The proc requests the animation from two places. The return offset proves that the first run
    // uses site 0, and the rewind below uses site 1.
    EXPECT_EQ(testing::return_offsets(fx.f, kFirstJointProc, kReqAnim),
              (std::vector<u32>{fx.site(kFirstJointProc, kReqAnim, 0)}));
    // The record first gets 30 and then the length worked out from the level, so two stores to the
    // same word are expected, in this order.
    EXPECT_EQ(stores, (std::vector<std::string>{word_store(kHeap + m::frames_left, 30),
                                                word_store(kHeap + m::frames_left, c.frames)}));
  }
}

// The count drops by one, the joint is animated, and the animation is requested again when the new
// count divides by 30 with no remainder. So 31 rewinds at 30 and 45 does not at 44. -29 becomes
// -30 and rewinds, which an unsigned remainder would miss.
TEST_F(TyFiguponLevelAnimProc, LaterRunsCountDownAndEndOnZero) {
  struct Case {
    const char* what;
    u32 left;
    bool rewind;
  };
  const Case cases[] = {{"31 reaches 30", 31, true}, {"45", 45, false},   {"1 reaches 0", 1, true},
                        {"-29 reaches -30 (signed remainder)", u32(-29), true},
                        {"-30 reaches -31", u32(-30), false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fx.f.set_u32(kGObj + 0x2C, kRecord);
    fx.f.set_u32(kRecord + m::frames_left, c.left);
    fx.f.clear_calls();
    const std::vector<std::string> stores = FiguponFixture::stores(fx.run_logged(kFirstJointProc, {kGObj}));
    EXPECT_EQ(stores, (std::vector<std::string>{word_store(kRecord + m::frames_left, c.left - 1)}));
    std::vector<std::string> calls{ct::text(kAnim, {joint_at(0)})};
    if (c.rewind) calls.push_back(ct::text(kReqAnim, {joint_at(0)}, {0.0f}));
    EXPECT_EQ(ct::texts(fx.f), calls);
    if (c.rewind) {
      EXPECT_EQ(testing::return_offsets(fx.f, kFirstJointProc, kReqAnim),
                (std::vector<u32>{fx.site(kFirstJointProc, kReqAnim, 1)}));
    }
  }
  // A count of zero is the ending run: the word goes to 0xFFFFFFFF and back to 0, the user data
  // and the proc are removed, and the joint is not animated again.
  fx.f.set_u32(kRecord + m::frames_left, 0);
  fx.f.clear_calls();
  EXPECT_EQ(FiguponFixture::stores(fx.run_logged(kFirstJointProc, {kGObj})),
            (std::vector<std::string>{word_store(kRecord + m::frames_left, 0xFFFFFFFF),
                                      word_store(kRecord + m::frames_left, 0)}));
  EXPECT_EQ(ct::texts(fx.f),
            (std::vector<std::string>{ct::text(kRemoveUser, {kGObj}), ct::text(kRemoveProc, {kProc})}));
}

struct TyFiguponNoticeTimer : ::testing::Test {
  FiguponFixture fx{{kNoticeProc}};
  TyFiguponNoticeTimer() { fx.f.set_u32(kObjs + o::notice_text, 0x80670000); }
};

// 0x80000000 is negative as a signed word but still counts down to 0x7FFFFFFF, so the timer's end
// is a test for zero and not for a positive value.
TEST_F(TyFiguponNoticeTimer, CountsDownThenHidesTheNotice) {
  for (const u32 left : {300u, 1u, 0x80000000u}) {
    SCOPED_TRACE(left);
    fx.f.set_u32(kObjs + o::notice_timer, left);
    fx.f.set_u32(kObjs + o::notice_proc, 0x80680000);
    fx.f.clear_calls();
    EXPECT_EQ(FiguponFixture::stores(fx.run_logged(kNoticeProc, {kGObj})),
              (std::vector<std::string>{word_store(kObjs + o::notice_timer, left - 1)}));
    EXPECT_TRUE(fx.f.calls().empty());
  }
  // At zero the timer word is not stored again. The text's byte at 0x4D is set, the proc word is
  // cleared and the proc removes itself.
  fx.f.set_u32(kObjs + o::notice_timer, 0);
  EXPECT_EQ(FiguponFixture::stores(fx.run_logged(kNoticeProc, {kGObj})),
            (std::vector<std::string>{store(0x80670000 + 0x4D, "01"), word_store(kObjs + o::notice_proc, 0)}));
  EXPECT_EQ(ct::texts(fx.f), (std::vector<std::string>{ct::text(kRemoveProc, {kProc})}));
}

struct TyFiguponCameraRender : ::testing::Test {
  FiguponFixture fx{{kRender}};
  // This is the answer in r3 to the request to make the camera current. The stub reads it when
  // called, so a test can still change it after set-up.
  u32 current = 0x100;
  TyFiguponCameraRender() {
    fx.f.set_u32(kGObj + 0x28, 0x80690000);
    // The camera word changes under the first call: the clear reads it again.
    fx.f.stub(kSetCurrent, [this](rt::Cpu& c) {
      c.regs.gpr[3] = current;
      fx.f.set_u32(kGObj + 0x28, 0x80690100);
    });
  }
};

TEST_F(TyFiguponCameraRender, ClearsAndDrawsThroughTheCurrentCamera) {
  // The second argument must not leak into the calls: kDrawLinks gets 7 and not 0x5555. It also
  // gets the object, while kEraseScreen gets the camera.
  fx.run(kRender, {kGObj, 0x5555});
  EXPECT_EQ(ct::texts(fx.f), (std::vector<std::string>{ct::text(kSetCurrent, {0x80690000}),
                                                        ct::text(kEraseColour, {25, 25, 51, 255}),
                                                        ct::text(kEraseScreen, {0x80690100, 1, 0, 0}),
                                                        ct::text(kDrawLinks, {kGObj, 7}), ct::text(kFogSet, {0}),
                                                        ct::text(kEndCurrent, {})}));
}

TEST_F(TyFiguponCameraRender, ARefusedCameraDrawsNothing) {
  current = 0;
  fx.run(kRender, {kGObj, 1});
  // After a refusal even kEndCurrent is left out, since no camera was made current.
  EXPECT_EQ(ct::texts(fx.f), (std::vector<std::string>{ct::text(kSetCurrent, {0x80690000})}));
}

}  // namespace
}  // namespace korv::game::ty_figupon_timed_procs_render_test
