// The character select screen's costume change and its clash test, and the
// small processes of the screen (mode models, fog, entry flag, the notice and
// looping models' restarts) on the port fixture.
#include <gtest/gtest.h>

#include <array>
#include <tuple>
#include <vector>

#include "game/testing/port_fixture.h"
#include "game/tests/guest_branch.h"
#include "rt/access.h"

namespace korv::game::css_panel_costume_small {
namespace {

namespace at {
constexpr u32 costume_change = 0x80260094;
constexpr u32 GetNumCostumes = 0x80169238, panel_refresh = 0x8025DB34, sound = 0x80024030;
constexpr u32 fn_8025FB2C = 0x8025FB2C, fn_8026407C = 0x8026407C, set_entry_flag = 0x80264070;
constexpr u32 fn_8025FAC0 = 0x8025FAC0, fn_80263354 = 0x80263354;
constexpr u32 TUL_JObjAnimAll = 0x80370928, TUL_FogSet = 0x8037D970, TUL_JObjReqAnimAll = 0x8036F8BC;
}  // namespace at

// The test stores this address in the pointer at 0x804D6CB0. Byte 2 of the record is the screen
// mode.
constexpr u32 kRecord = 0x80480000;
constexpr u32 kPortState = 0x803F0DFC;
constexpr u32 kIcons = 0x803F0B24;
constexpr u32 kSlots = 0x804D6CF5;
constexpr u32 kFrames = 0x804D6CEC;

// Each port has 36 bytes. The tests use 0x0B for the slot type, 0x0D for the costume, 0x0E for the
// icon and 0x0F for a second icon byte; port 2's costume is therefore at kPortState + 72 + 13.
u32 state(u32 p, u32 off) { return kPortState + 36 * p + off; }

struct CssCostumeChange : ::testing::Test {
  testing::PortFixture f;
  std::array<u32, 26> costumes{};  // answer of the costume count per kind (high bits set: only the low byte counts)
  void SetUp() override {
    f.register_unit("vantor/mn/mncharsel");
    // The order of this list fixes the return addresses checked below: entry n, counted from 1,
    // returns to costume_change + 4 * n. The costume count is listed twice because stepping
    // forward and stepping back call it from separate places, at +4 and +8.
    plant_calls(f, at::costume_change, {at::GetNumCostumes, at::GetNumCostumes, at::panel_refresh, at::sound});
    // With a count of 5 the answer is 0x305, so code that used the whole register would never wrap
    // at 5. The modulo keeps an unexpected kind inside the array.
    f.stub(at::GetNumCostumes, [this](rt::Cpu& c) { c.regs.gpr[3] = 0x300 | costumes[c.regs.gpr[3] % 26]; });
    f.stub(at::panel_refresh);
    f.stub(at::sound);
    reset();
  }
  // Puts back every byte the table cases touch, so that a costume worn in one case cannot block a
  // step in the next.
  void reset() {
    f.set_u32(0x804D6CB0, kRecord);
    f.set_u8(kRecord + 2, 4);
    f.set_u8(kSlots, 4);
    // The kind differs from the icon number, so passing the icon itself to the costume count would
    // be noticed: icon 9 has kind 12.
    for (u32 k = 0; k < 26; ++k) f.set_u8(kIcons + 28 * k + 1, (k + 3) % 26);  // kind of icon k
    costumes.fill(5);
    for (u32 p = 0; p < 4; ++p) {
      f.set_u8(state(p, 0x0B), 0);
      f.set_u8(state(p, 0x0D), 0);
      f.set_u8(state(p, 0x0E), 20 - p);  // all on different icons
      f.set_u8(state(p, 0x0F), 7);
    }
  }
  // port p on icon, wearing costume
  void put(u32 p, u8 icon, u8 costume, u8 type = 0) {
    f.set_u8(state(p, 0x0E), icon);
    f.set_u8(state(p, 0x0D), costume);
    f.set_u8(state(p, 0x0B), type);
  }
  // Clears the recorded calls first, so the checks that follow see this call only. The returned
  // log holds the guest memory writes.
  mem::WriteLog change(u32 p, u32 buttons) {
    f.clear_calls();
    f.cpu().regs.gpr[3] = p;
    f.cpu().regs.gpr[4] = buttons;
    return f.call(at::costume_change);
  }
  u8 costume(u32 p) { return rt::read8(f.cpu(), state(p, 0x0D)); }
};

TEST_F(CssCostumeChange, StepsAndWrapsSkippingCostumesOthersWear) {
  struct Case {
    u32 buttons;
    u8 mode, slots, start, count;
    std::vector<std::array<u8, 4>> others;  // port, icon, costume, slot type
    u8 want;
  };
  constexpr u32 kFwd = 0x400, kBack = 0x800;
  const Case cases[] = {
      {kFwd, 4, 4, 4, 5, {}, 0},
      {kBack, 4, 4, 0, 5, {}, 4},
      {kFwd | kBack, 4, 4, 2, 5, {}, 3},                         // forward wins
      {kFwd, 4, 4, 0, 5, {{1, 9, 1, 0}}, 2},                     // 1 is worn on the same icon
      {kBack, 4, 4, 3, 5, {{2, 9, 2, 0}, {3, 9, 1, 0}}, 0},      // 2 and 1 worn
      {kFwd, 4, 4, 0, 5, {{1, 9, 1, 3}}, 1},                     // that port is out of play
      {kFwd, 4, 4, 0, 5, {{1, 8, 1, 0}}, 1},                     // another icon
      {kFwd, 4, 2, 0, 5, {{2, 9, 1, 0}}, 1},                     // beyond the slot count
      {kFwd, 23, 1, 0, 5, {{1, 9, 1, 0}}, 2},                    // mode 23: ports 0 and 1 whatever the count
      {kFwd, 23, 4, 0, 5, {{2, 9, 1, 0}}, 1},                    // mode 23: port 2 not looked at
      {kFwd, 4, 0, 0, 5, {{1, 9, 1, 0}}, 1},                     // slot count 0: never in use
      {kFwd, 4, 4, 3, 0, {}, 4},                                 // no costumes: no wrap
      {kBack, 4, 4, 0, 0, {}, 0xFF},                             // no costumes: 0 - 1 as a byte
      {kFwd, 4, 4, 255, 0, {}, 0},                               // 256 stored as its low byte
  };
  // Port 0 is always the one that changes, on icon 9. In the fifth case it steps back from 3,
  // finds 2 worn by port 2 and 1 worn by port 3, and settles on 0.
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.buttons << " mode " << int(c.mode) << " from " << int(c.start) << " want "
                                      << int(c.want));
    reset();
    f.set_u8(kRecord + 2, c.mode);
    f.set_u8(kSlots, c.slots);
    costumes.fill(c.count);
    put(0, 9, c.start);
    for (const auto& o : c.others) put(o[0], o[1], o[2], o[3]);
    // The extra button bit 0x1000 must not affect the result.
    change(0, c.buttons | 0x1000);
    EXPECT_EQ(costume(0), c.want);
    const auto counts = f.calls_to(at::GetNumCostumes);
    for (const auto& n : counts) {
      EXPECT_EQ(n.arg(3), 12u);  // kind of icon 9
      // The return address tells which direction ran. With both buttons held it must be the
      // forward one.
      EXPECT_EQ(n.lr, at::costume_change + ((c.buttons & kFwd) ? 4u : 8u));
    }
    const auto refresh = f.calls_to(at::panel_refresh);
    const auto sounds = f.calls_to(at::sound);
    ASSERT_EQ(refresh.size(), 1u);
    EXPECT_EQ(refresh[0].arg(3), 0u);
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0].arg(3), 2u);
    // The sound comes last, after the panel has been refreshed.
    EXPECT_EQ(f.calls().back().target, at::sound);
  }
}

// A port other than 0 shows that the port number reaches both the state lookup and the refresh.
// Icon 11 has kind 14, and the stack pointer must be back at its start.
TEST_F(CssCostumeChange, RefreshesThePortThatChanged) {
  put(2, 11, 3);
  change(2, 0x400);
  EXPECT_EQ(costume(2), 4);
  const auto refresh = f.calls_to(at::panel_refresh);
  ASSERT_EQ(refresh.size(), 1u);
  EXPECT_EQ(refresh[0].arg(3), 2u);
  EXPECT_EQ(refresh[0].lr, at::costume_change + 12);
  EXPECT_EQ(f.calls_to(at::sound)[0].lr, at::costume_change + 16);
  EXPECT_EQ(f.calls_to(at::GetNumCostumes)[0].arg(3), 14u);
  EXPECT_EQ(f.cpu().regs.gpr[1], testing::kStackTop);
}

TEST_F(CssCostumeChange, NothingHappensWithoutAChangeOrACharacter) {
  struct Case {
    u8 icon, second_icon, count;
    u32 buttons;
    bool counts_asked;
  };
  // Icon 200 also covers the sign of the byte, which would be -56 if read signed. With one
  // costume, 0 steps to 1, wraps to 0 and equals the start, so the count is asked but nothing is
  // refreshed or played.
  const Case cases[] = {
      {9, 7, 5, 0x1000 | 0x0100, false},  // neither costume bit
      {25, 7, 5, 0x400, false},           // no character under the token
      {200, 7, 5, 0x800, false},
      {9, 25, 5, 0x400, false},           // the second icon byte is no character
      {9, 7, 1, 0x400, true},             // one costume: back to itself
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << int(c.icon) << "/" << int(c.second_icon) << " " << c.buttons);
    costumes.fill(c.count);
    put(0, c.icon, 0);
    f.set_u8(state(0, 0x0F), c.second_icon);
    const auto log = change(0, c.buttons);
    EXPECT_EQ(costume(0), 0);
    EXPECT_TRUE(f.calls_to(at::panel_refresh).empty());
    EXPECT_TRUE(f.calls_to(at::sound).empty());
    EXPECT_EQ(f.calls_to(at::GetNumCostumes).empty(), !c.counts_asked);
    if (!c.counts_asked) {
      EXPECT_TRUE(f.calls().empty());
      // The function may write to its own stack frame, so writes from 0x100 below the stack top
      // upwards are accepted. A write to a lower address fails.
      for (const auto& w : log) EXPECT_GE(w.addr, testing::kStackTop - 0x100) << std::hex << w.addr;
    }
  }
  // every other costume worn: the loop comes round to the port's own one
  costumes.fill(3);
  put(0, 9, 0);
  put(1, 9, 1);
  put(3, 9, 2);
  f.set_u8(state(0, 0x0F), 7);
  change(0, 0x400);
  EXPECT_EQ(costume(0), 0);
  // One count per step: 1 is worn by port 1, 2 is worn by port 3, and 3 wraps to 0, where the
  // search ends.
  EXPECT_EQ(f.calls_to(at::GetNumCostumes).size(), 3u);
  EXPECT_TRUE(f.calls_to(at::panel_refresh).empty());
  EXPECT_TRUE(f.calls_to(at::sound).empty());
}

// ---- small processes ----

struct CssSmallProcesses : ::testing::Test {
  testing::PortFixture f;
  void SetUp() override {
    f.register_unit("vantor/mn/mncharsel");
    for (u32 c : {at::TUL_JObjAnimAll, at::TUL_FogSet, at::TUL_JObjReqAnimAll}) f.stub(c);
    plant_calls(f, at::fn_8025FB2C, {at::TUL_JObjAnimAll});
    plant_calls(f, at::fn_8026407C, {at::TUL_FogSet});
    // The request is planted first, so it returns to fn + 4 and the animation call to fn + 8, even
    // on frames where the request is skipped.
    plant_calls(f, at::fn_8025FAC0, {at::TUL_JObjReqAnimAll, at::TUL_JObjAnimAll});
    plant_calls(f, at::fn_80263354, {at::TUL_JObjReqAnimAll, at::TUL_JObjAnimAll});
  }
};

TEST_F(CssSmallProcesses, HandTheGObjsObjectToTheEngineUnchecked) {
  const std::pair<u32, u32> cases[] = {{at::fn_8025FB2C, at::TUL_JObjAnimAll}, {at::fn_8026407C, at::TUL_FogSet}};
  for (const auto& [fn, callee] : cases) {
    // The object is the word at 0x28 of the GObj. A zero there must still be handed on, not
    // skipped.
    for (u32 object : {0x80612340u, 0u}) {
      SCOPED_TRACE(::testing::Message() << std::hex << fn << " " << object);
      f.clear_calls();
      f.set_u32(0x80600000 + 0x28, object);
      f.cpu().regs.gpr[3] = 0x80600000;
      f.cpu().regs.gpr[4] = 7;
      f.call(fn);
      ASSERT_EQ(f.calls().size(), 1u);
      EXPECT_EQ(f.calls()[0].target, callee);
      EXPECT_EQ(f.calls()[0].arg(3), object);
      EXPECT_EQ(f.calls()[0].lr, fn + 4);
      EXPECT_EQ(f.cpu().regs.gpr[1], testing::kStackTop);
    }
  }
}

TEST_F(CssSmallProcesses, EntryFlagSetterStoresOneAndNothingElse) {
  f.set_u8(0x804D6CF4, 0);
  f.cpu().regs.gpr[3] = 0x1234;
  const auto log = f.call(at::set_entry_flag);
  // Exactly one write is allowed, so even a saved register on the stack would fail the test.
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].addr, 0x804D6CF4u);
  EXPECT_EQ(log[0].data, std::vector<u8>{1});
  EXPECT_EQ(f.cpu().regs.gpr[3], 0x1234u);
  EXPECT_TRUE(f.calls().empty());
}

TEST_F(CssSmallProcesses, NoticeAndLoopingModelsRestartOnTheirFrames) {
  constexpr u32 kGObj = 0x80600000, kJoint = 0x80610000, kChild = 0x80620000;
  f.set_u32(kGObj + 0x28, kJoint);
  f.set_u32(kJoint + 0x10, kChild);
  struct Case {
    u32 frame;
    bool notice, looping;
  };
  // The rows fit a period of 40 for the notice and 200 for the looping model: 360 is 9 * 40 but
  // leaves 160 over 200. The frame is unsigned: 4294967280 is a multiple of 40, while read as
  // signed it would be -16 and leave a remainder.
  const Case cases[] = {{0, true, true},           {40, true, false},  {200, true, true}, {1, false, false},
                        {4294967280u, true, false}, {400, true, true}, {600, true, true}, {0xFFFFFFFF, false, false},
                        {360, true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.frame);
    f.set_u32(kFrames, c.frame);
    // The notice restarts the child found at 0x10 of the joint, the looping model the joint
    // itself. Both then animate from the joint on every frame, restart or not.
    for (const auto& [fn, restarts, joint] :
         {std::tuple{at::fn_8025FAC0, c.notice, kChild}, std::tuple{at::fn_80263354, c.looping, kJoint}}) {
      f.clear_calls();
      f.cpu().regs.gpr[3] = kGObj;
      f.call(fn);
      const auto& calls = f.calls();
      ASSERT_EQ(calls.size(), restarts ? 2u : 1u);
      if (restarts) {
        EXPECT_EQ(calls[0].target, at::TUL_JObjReqAnimAll);
        EXPECT_EQ(calls[0].arg(3), joint);
        EXPECT_EQ(calls[0].farg(1), 0.0);
        EXPECT_EQ(calls[0].lr, fn + 4);
      }
      EXPECT_EQ(calls.back().target, at::TUL_JObjAnimAll);
      EXPECT_EQ(calls.back().arg(3), kJoint);
      EXPECT_EQ(calls.back().lr, fn + 8);
      EXPECT_EQ(f.cpu().regs.gpr[1], testing::kStackTop);
    }
  }
  // no joint: the notice's child is 0
  f.set_u32(kGObj + 0x28, 0);
  // Frame 80 is a multiple of 40, so the restart is due. The child must come out as 0 without
  // being read through the null joint, and both calls are still made.
  f.set_u32(kFrames, 80);
  f.clear_calls();
  f.cpu().regs.gpr[3] = kGObj;
  f.call(at::fn_8025FAC0);
  ASSERT_EQ(f.calls().size(), 2u);
  EXPECT_EQ(f.calls()[0].arg(3), 0u);
  EXPECT_EQ(f.calls()[1].arg(3), 0u);
}

}  // namespace
}  // namespace korv::game::css_panel_costume_small
