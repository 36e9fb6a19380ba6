// When the Morrowen's functions read the words a callee may change: a
// callee stood in for changes the word, and the function must show the
// value from before or after the call as its steps have it (the timer read
// again after the turn, the hold depth read from the record, not a folded
// -12, the item and attribute block read once before the calls).
#include <gtest/gtest.h>

#include "item_morrowen_fixture.h"

namespace korv::game::item_morrowen_reads_test {
namespace item_morrowen_reads_test {
namespace {

using item_morrowen_fixture::kGObj;
using item_morrowen_fixture::kItem;
using item_morrowen_fixture::kJoint;
using item_morrowen_fixture::kKindData;
using item_morrowen_fixture::MorrowenFixture;
namespace at = item_morrowen_fixture::at;

constexpr u32 kOtherItem = 0x80690000, kOtherKind = 0x806A0000, kOtherAttrs = 0x806B0000;

struct MorrowenReads : MorrowenFixture {
  // The stand-in at target also writes value at addr.
  void writes(u32 target, u32 addr, u32 value) {
    f.stub(target, [this, target, addr, value](rt::Cpu& c) {
      answer(c, target);
      rt::write32(c, addr, value);
    });
  }
  // A second attribute block that differs in every field used.
  void other_attrs() {
    f.set_u32(kOtherKind + 4, kOtherAttrs);
    f.set_u32(kOtherAttrs + 0x04, 77);
    f.set_u16(kOtherAttrs + 0x1C, 55);
  }
};

TEST_F(MorrowenReads, WaitTimerIsReadAgainAfterTheTurn) {
  f.set_u32(kItem + 0xE1C, 5);
  writes(at::it_8027C0F0, kItem + 0xE1C, 100);
  run(0x802E8F84);
  EXPECT_EQ(word(kItem + 0xE1C), 99u);
}

TEST_F(MorrowenReads, SeizeTakesTheHoldDepthFromTheRecord) {
  writes(at::it_80275258, kItem + 0xE10, std::bit_cast<u32>(-7.0f));
  run_with(0x802EAAEC, {kGObj, 0x80AB0000, 0});
  EXPECT_EQ(get(kJoint + 0x40), -7.0f);
}

TEST_F(MorrowenReads, HoldAnimationReadsTheDepthAfterFindingTheJoint) {
  animation_runs = 0;
  put(kItem + 0xE10, -12.0f);
  writes(at::it_80272CC0, kItem + 0xE10, std::bit_cast<u32>(-3.5f));
  run(0x802E9F28);
  EXPECT_EQ(get(kJoint + 0x40), -3.5f);
}

TEST_F(MorrowenReads, ReleaseTakesTheOffsetFromTheDepthAfterTheUnbinding) {
  f.set_u32(kItem + 0xE0C, 0x80AB0000);
  put(kItem + 0xE10, -12.0f);
  writes(at::it_80275070, kItem + 0xE10, std::bit_cast<u32>(-2.0f));
  run(0x802EAC8C);
  EXPECT_EQ(offset_seen, (std::array<f32, 3>{0.0f, 0.0f, 2.0f}));
}

TEST_F(MorrowenReads, LungeCollisionReadsItsItemOnce) {
  f.set_u32(kOtherItem + 0x2C, 0);
  writes(at::it_8026D62C, kGObj + 0x2C, kOtherItem);
  run(0x802E9DE8);
  EXPECT_EQ(f.calls_to(at::it_8027C8D0).at(0).arg(3), kItem + 0x40);
  EXPECT_EQ(f.calls_to(at::it_8027C8D0).at(0).arg(4), kItem + 0x4CC);
}

TEST_F(MorrowenReads, LetGoAnimationReadsTheAttributesFirst) {
  other_attrs();
  animation_runs = 0;
  writes(at::it_80272C6C, kItem + 0xC4, kOtherKind);
  run(0x802EA010);
  EXPECT_EQ(word(kItem + 0xE20), 0xFFFF8001u);
}

TEST_F(MorrowenReads, HitBouncesReadTheAttributesBeforeTheLaunch) {
  for (const u32 fn : {0x802E93C8u, 0x802E9494u}) {
    SCOPED_TRACE(fn);
    f.set_u32(kItem + 0xC4, kKindData);
    other_attrs();
    writes(at::it_8027B798, kItem + 0xC4, kOtherKind);
    run(fn);
    EXPECT_EQ(word(kItem + 0xE1C), 12u);
    EXPECT_EQ(word(kItem + 0xE20), 0xFFFF8001u);
  }
}

TEST_F(MorrowenReads, DamageNotesTheHeldFighterBeforeTheRelease) {
  f.set_u32(kItem + 0x24, 7);
  f.set_u32(kItem + 0xE0C, 0x80AB0000);
  writes(at::it_80275070, kItem + 0xE0C, 0x80AC0000);
  run(0x802E8CD8);
  EXPECT_EQ(f.calls_to(at::ftCo_800C7800).at(0).arg(3), 0x80AB0000u);
}

}  // namespace
}  // namespace item_morrowen_reads_test
}  // namespace korv::game::item_morrowen_reads_test
