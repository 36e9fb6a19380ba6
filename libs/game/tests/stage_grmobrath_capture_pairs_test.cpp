// The jungle stage's capture object with its ported neighbours, no stand-in
// between them: the fighters' stage-device step offering a fighter to the
// capture callback, whose word result decides the capture call, and the
// capture object's process taking in a snerk item through the ported item
// search, kind query, position copy and the snerk's settling, where the kind
// word decides.
#include <gtest/gtest.h>

#include "stage_grmobrath_fixture.h"

namespace korv::game::stage_grmobrath_capture_pairs_test {
namespace grmobrath_capture_pairs_test {
namespace {

namespace jf = grmobrath_fixture;
constexpr u32 kDeviceStep = 0x8007BA0C, kMayAct = 0x800C0A28, kCapture = 0x800C0874;
constexpr u32 kDevices = 0x80459A74, kDeviceCount = 0x804D6574;
constexpr u32 kFighter = 0x80633000, kFighterRecord = 0x80634000;

// The step walks a device table holding one entry and calls that entry's callback, which compares
// the fighter's position with the capture point. Whether kCapture is called afterwards shows how
// the step read the callback's answer, so both halves of the pair have to agree on it.
TEST(JungleCapturePairs, DeviceStepCapturesOnTheCallbacksResult) {
  struct Case {
    const char* what;
    u16 state;
    f32 x;  // the fighter's distance from the capture point
    bool captured;
  };
  // The radius test is strict: with 5.0 as the radius, 3.0 is captured and 5.0 is not. The state
  // has to be exactly 0, so 1 refuses, and so does 0x8000, which as a signed halfword is -32768
  // and would pass a test that merely refused positive states.
  const Case cases[] = {
      {"inside the radius", 0, 3.0f, true}, {"on the radius", 0, 5.0f, false},         {"outside", 0, 9.0f, false},
      {"already holding", 1, 3.0f, false},  {"a negative state", 0x8000, 3.0f, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    jf::Jungle j;
    j.f.register_unit("vantor/ft/ftcoll");
    // A nonzero answer lets the step go on to the callback, so the refusals below come from the
    // callback and not from this gate.
    j.f.stub(kMayAct, [](rt::Cpu& c) { c.regs.gpr[3] = 1; });
    j.f.stub(kCapture);
    plant_calls(j.f, kDeviceStep, {kMayAct, 0, kCapture});
    // One entry is laid out as object, kind and callback. The step passes the first two on as
    // arguments 4 and 5, to the gate and to the capture call alike.
    j.f.set_u32(kDevices + 0, jf::kGObj);
    j.f.set_u32(kDevices + 4, 2);
    j.f.set_u32(kDevices + 8, jf::kCaptureCallback);
    j.f.set_u32(kDeviceCount, 1);
    j.f.set_u32(kFighter + 0x2C, kFighterRecord);
    j.f.set_u8(kFighterRecord + 0x2219, 0);
    j.f.set_f32(jf::kParams + 0x28, 5.0f);
    j.f.set_u16(jf::kRecord + 0xC6, k.state);
    // With the capture point at the origin and the fighter's y and z at zero, k.x alone is the
    // distance.
    j.f.stub(jf::kCapturePoint, [](rt::Cpu& c) {
      for (u32 i = 0; i < 12; i += 4) rt::write32(c, c.regs.gpr[3] + i, 0);
    });
    j.f.stub(jf::kGetPos, [&](rt::Cpu& c) {
      rt::write32(c, c.regs.gpr[4] + 0, jf::bits(k.x));
      rt::write32(c, c.regs.gpr[4] + 4, 0);
      rt::write32(c, c.regs.gpr[4] + 8, 0);
    });
    j.call(kDeviceStep, {kFighter});
    const auto gate = j.calls(kMayAct);
    ASSERT_EQ(gate.size(), 1u);
    EXPECT_EQ(gate[0].arg(3), kFighter);
    EXPECT_EQ(gate[0].arg(4), jf::kGObj);
    EXPECT_EQ(gate[0].arg(5), 2u);
    const auto captured = j.calls(kCapture);
    ASSERT_EQ(captured.size(), k.captured ? 1u : 0u);
    if (k.captured) {
      EXPECT_EQ(captured[0].arg(3), kFighter);
      EXPECT_EQ(captured[0].arg(4), jf::kGObj);
      EXPECT_EQ(captured[0].arg(5), 2u);
      // A capture leaves the fighter in the record's held slot and moves the state from 0 to 1,
      // which is why the "already holding" case refuses.
      EXPECT_EQ(j.w(jf::kRecord + 0xD0), kFighter);
      EXPECT_EQ(j.s16(jf::kRecord + 0xC6), 1);
    }
  }
}

constexpr u32 kItemGObj = 0x80680000, kItem = 0x80681000;

TEST(JungleCapturePairs, ProcessTakesInASnerkByItsKindWord) {
  struct Case {
    const char* what;
    u32 kind;
    f32 x;
    bool taken;
  };
  // 218 is 0xDA. Both odd kinds also end in 0x00DA, so comparing a byte or a halfword would
  // wrongly accept them; just the full word tells them apart. The reach is strict here too, so 4.0
  // against a reach of 4.0 is refused.
  const Case cases[] = {
      {"a snerk inside", 218, 1.0f, true},
      {"a snerk on the radius", 218, 4.0f, false},
      {"a kind that only ends in the snerk's byte", 0x100DA, 1.0f, false},
      {"a kind with the snerk's value high", 0xDA0000DA, 1.0f, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    jf::Jungle j;
    j.f.register_unit("vantor/it/it_26B1");
    j.f.register_unit("vantor/it/kinds/itsnerk");
    j.f.stub(0x80268E5C);
    j.f.stub(0x802762BC);
    j.f.stub(0x802756D0);
    j.f.stub(jf::kDirection, [](rt::Cpu& c) { c.regs.fpr[1] = {0.0, 0.0}; });
    // Only the capture machine runs.
    j.f.set_u16(jf::kRecord + 0xC4, 9);
    j.f.set_u16(jf::kRecord + 0xC8, 9);
    j.f.set_u16(jf::kRecord + 0xC6, 0);
    j.f.set_f32(jf::kParams + 0x28, 4.0f);
    // Equal bounds leave no spread for the random draw to scale, so the hold timer comes out as 30
    // whatever the draw answers.
    j.f.set_f32(jf::kParams + 0x20, 30.0f);
    j.f.set_f32(jf::kParams + 0x24, 30.0f);
    j.f.stub(jf::kCapturePoint, [](rt::Cpu& c) {
      for (u32 i = 0; i < 12; i += 4) rt::write32(c, c.regs.gpr[3] + i, 0);
    });
    // The search starts from this list head and finds a single item, since the link at +0x08 is
    // null.
    j.f.set_u32(jf::kHeads + 0x24, kItemGObj);
    j.f.set_u32(kItemGObj + 0x08, 0);
    j.f.set_u8(kItemGObj + 0x02, 9);
    j.f.set_u32(kItemGObj + 0x2C, kItem);
    j.f.set_u32(kItem + 0x10, k.kind);
    j.f.set_f32(kItem + 0x4C, k.x);
    j.f.set_f32(kItem + 0x50, 0.0f);
    j.f.set_f32(kItem + 0x54, 0.0f);
    // A nonzero velocity beforehand makes the settling visible, and shows in the refused cases
    // that the item was left alone.
    for (u32 off = 0x40; off < 0x4C; off += 4) j.f.set_f32(kItem + off, 2.5f);
    j.call(jf::kCaptureProc, {jf::kGObj});
    EXPECT_EQ(j.s16(jf::kRecord + 0xC6), k.taken ? 1 : 0);
    EXPECT_EQ(j.w(jf::kRecord + 0xD0), k.taken ? kItemGObj : 0u);
    EXPECT_EQ(j.count(jf::kSound), k.taken ? 1u : 0u);
    // The snerk settles: its velocity is zeroed.
    for (u32 off = 0x40; off < 0x4C; off += 4) EXPECT_EQ(j.fl(kItem + off), k.taken ? 0.0f : 2.5f);
    if (k.taken) {
      EXPECT_EQ(j.s16(jf::kRecord + 0xCA), 30);
    }
  }
}

}  // namespace
}  // namespace grmobrath_capture_pairs_test
}  // namespace korv::game::stage_grmobrath_capture_pairs_test
