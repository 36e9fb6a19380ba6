// Edges of the trophy scene's model routines on the port fixture: a model
// timer that is already spent or hides its model, and joint poses keyed on
// full 32-bit ids and on parameters that truncate toward zero.
#include <gtest/gtest.h>

#include <vector>

#include "game/shared/fpr_value.h"
#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game {
namespace ty_toy_model_edges {
namespace {

using testing::PortFixture;
using testing::StubCall;

constexpr u32 kModelProc = 0x80306BB8, kPose = 0x803083D8;
constexpr u32 kIsAnimating = 0x8000B09C, kTrophyField = 0x803060BC, kReqAnimAll = 0x8036F8BC, kReqAnim = 0x8036F934,
              kAnim = 0x80370780, kAnimAll = 0x80370928, kSetFlagsAll = 0x80371D9C, kClearFlagsAll = 0x80371F9C,
              kRemoveProc = 0x8038FE24;
constexpr u32 kCurrentProc = 0x804D7838;

std::vector<u32> targets(const PortFixture& f) {
  std::vector<u32> t;
  for (const StubCall& c : f.calls()) t.push_back(c.target);
  return t;
}

// A timer of 0 ends on its first run and leaves the count at 0, not -1; the
// model is shown only when the show flag is set; a timer of 1 animates once.
TEST(TyToyModelEdges, SpentTimerEndsAtOnce) {
  constexpr u32 kOwner = 0x80B00000, kTimer = 0x80B10000, kJoint = 0x80B20000, kProc = 0x80B3C0D4;
  struct Case {
    u32 frames;
    u32 show;
    std::vector<u32> calls;
    u32 left;
  };
  for (const Case& k : {Case{0, 0, {kRemoveProc}, 0}, Case{0, 0x80000000, {kClearFlagsAll, kRemoveProc}, 0},
                        Case{1, 7, {kAnimAll}, 0}, Case{0x80000000, 0, {kAnimAll}, 0x7FFFFFFF}}) {
    PortFixture f;
    f.register_unit("vantor/ty/toy");
    f.set_u32(kOwner + 0x28, kJoint);
    f.set_u32(kOwner + 0x2C, kTimer);
    f.set_u32(kTimer + 4, k.show);
    f.set_u32(kTimer + 8, k.frames);
    f.set_u32(kCurrentProc, kProc);
    stub_and_plant(f, kModelProc, {kIsAnimating, kReqAnimAll, kAnimAll, kAnimAll, kClearFlagsAll, kRemoveProc});
    f.cpu().regs.gpr[3] = kOwner;
    f.call(kModelProc);
    EXPECT_EQ(targets(f), k.calls) << k.frames << " " << k.show;
    EXPECT_EQ(rt::read32(f.cpu(), kTimer + 8), k.left) << k.frames;
    for (const StubCall& c : f.calls()) {
      if (c.target == kRemoveProc) {
        EXPECT_EQ(c.arg(3), kProc);
      } else {
        EXPECT_EQ(c.arg(3), kJoint);
      }
      if (c.target == kClearFlagsAll) {
        EXPECT_EQ(c.arg(4), 0x10u);
      }
    }
  }
}

// Only the full words 998 and 999 show or hide without asking the trophy's
// parameter: ids that share their low halfword, or are negative, are posed
// from the parameter, which truncates toward zero (-0.99 and 0.99 hide).
TEST(TyToyModelEdges, PoseKeyedOnTheFullId) {
  struct Case {
    u32 id;
    f64 parameter;
    u32 flags_call;
    f32 frame;  // 0: no pose
  };
  for (const Case& k : {Case{0x000103E6, 1.0, kClearFlagsAll, 3.75f}, Case{0xFFFF03E7, 0.99, kSetFlagsAll, 0},
                        Case{0xFFFFFFFF, -0.99, kSetFlagsAll, 0}, Case{0x80000000, 1.5, kClearFlagsAll, 3.75f},
                        Case{997, 3.0, kClearFlagsAll, -6.5f}, Case{1000, -2.5, kClearFlagsAll, -6.5f}}) {
    PortFixture f;
    f.register_unit("vantor/ty/toy");
    f.set_f32(0x804DDCD8, 3.75f);
    f.set_f32(0x804DDCE0, -6.5f);
    stub_and_plant(f, kPose, {kClearFlagsAll, kSetFlagsAll, kTrophyField, kSetFlagsAll, kClearFlagsAll, kReqAnim, kAnim});
    f.stub(kTrophyField, [&](rt::Cpu& c) { set_fpr(c.regs, 1, k.parameter); });
    f.cpu().regs.gpr[3] = 0x81500040;
    f.cpu().regs.gpr[4] = k.id;
    const u32 sp = f.cpu().regs.gpr[1];
    f.call(kPose);
    std::vector<u32> want{kTrophyField, k.flags_call};
    if (k.frame != 0) {
      want.push_back(kReqAnim);
      want.push_back(kAnim);
    }
    EXPECT_EQ(targets(f), want) << std::hex << k.id << " " << k.parameter;
    ASSERT_FALSE(f.calls().empty());
    EXPECT_EQ(f.calls()[0].arg(3), k.id);
    EXPECT_EQ(f.calls()[0].arg(4), 8u);
    for (size_t i = 1; i < f.calls().size(); ++i) EXPECT_EQ(f.calls()[i].arg(3), 0x81500040u);
    EXPECT_EQ(f.calls_to(k.flags_call).at(0).arg(4), 0x10u);
    if (k.frame != 0) {
      EXPECT_EQ(f.calls_to(kReqAnim).at(0).farg(1), f64(k.frame));
    }
    EXPECT_EQ(f.cpu().regs.gpr[1], sp);
  }
}

}  // namespace
}  // namespace ty_toy_model_edges
}  // namespace korv::game
