// The last-attacker record with its statistics call and its wrappers, and the
// attack capsule groups' shared victim tables, on the port fixture.
#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine_smoke.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "sub26_stores.h"
#include "sub27_fixture_records.h"

namespace korv::game::sub27_tests {
namespace {

using sub26_tests::store;
using sub26_tests::store8;

// ftColl_8007861C plays two parts: the recording tests run its real code, and the wrapper and item
// tests put a stub in its place to look at the arguments it is given.
constexpr u32 ftColl_8007861C = 0x8007861C;
constexpr u32 ftColl_80078710 = 0x80078710;
constexpr u32 ftColl_80078754 = 0x80078754;
constexpr u32 ftColl_800787B4 = 0x800787B4;
constexpr u32 ftColl_800788D4 = 0x800788D4;
constexpr u32 ftColl_80076808 = 0x80076808;
constexpr u32 ftColl_800768A0 = 0x800768A0;
constexpr u32 pl_80038144 = 0x80038144;
constexpr u32 pl_80041B08 = 0x80041B08;
constexpr u32 ftLib_IsFighter = 0x80086960;
constexpr u32 pl_8003D60C = 0x8003D60C;
constexpr u32 lbColl_80008688 = 0x80008688;
constexpr u32 lbColl_CopyHitCapsule = 0x800084FC;
constexpr u32 lbColl_80008440 = 0x80008440;
constexpr u32 kClashFlags = 0x804D6560;

// Each pair is an object and the data its +0x2C word points to: attacker, victim and item. Keeping
// the two addresses apart shows which of them a function passes on.
constexpr u32 kAG = 0x80600000, kA = 0x80500000;
constexpr u32 kVG = 0x80610000, kV = 0x80508000;
constexpr u32 kIG = 0x80620000, kI = 0x80540000;
constexpr u32 kRecord = kV + 0x1844;

// Four capsules of 0x138 bytes start at +0x914, so cap(kA, 1) is 0x80500A4C. The tests use indices
// 0 to 3.
u32 cap(u32 f, u32 i) { return f + 0x914 + i * 0x138; }

class Scene {
 public:
  Scene() {
    f.register_unit("vantor/ft/ftcoll");
    engine_smoke::plant_bl_calls(f, ftColl_8007861C, {pl_80038144});
    for (u32 w : {ftColl_80078710, ftColl_80078754, ftColl_800788D4})
      engine_smoke::plant_bl_calls(f, w, {ftColl_8007861C});
    // The recording function is listed on both sides of pl_8003D60C, yet every case below ends in
    // a single call to it, whether or not pl_8003D60C was asked first.
    engine_smoke::plant_bl_calls(f, ftColl_800787B4,
                              {pl_80041B08, ftLib_IsFighter, ftColl_8007861C, pl_8003D60C, ftColl_8007861C});
    engine_smoke::plant_bl_calls(f, ftColl_80076808, {lbColl_80008688});
    engine_smoke::plant_bl_calls(f, ftColl_800768A0, {lbColl_CopyHitCapsule, lbColl_80008440});
    f.stub(pl_80038144);
    f.stub(pl_80041B08);
    // The answers are read when the stub runs, so a test can set these members after the scene is
    // built.
    f.stub(ftLib_IsFighter, [this](rt::Cpu& c) { c.regs.gpr[3] = owner_is_fighter; });
    f.stub(pl_8003D60C, [this](rt::Cpu& c) { c.regs.gpr[3] = bonus; });
    // Answers 0 for capsule 0 and 1 for any other, which gives the group test one capsule that
    // already had the victim and one that takes it as new.
    f.stub(lbColl_80008688, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] == cap(kA, 0) ? 0 : 1; });
    f.stub(lbColl_CopyHitCapsule);
    f.stub(lbColl_80008440);
    f.set_u32(kAG + 0x2C, kA);
    f.set_u32(kVG + 0x2C, kV);
    f.set_u32(kIG + 0x2C, kI);
    // Almost every field gets its own value, so a swapped argument shows. The halfwords 0x8088 and
    // 0xFDA8 have the top bit set, and the tests expect them without sign extension.
    f.set_u32(kA + 0x4, 0x0A);
    f.set_u32(kA + 0x8, 0x88);
    f.set_u8(kA + 0xC, 3);
    f.set_u8(kA + 0x221F, 0x08);
    f.set_u32(kA + 0x2070, 0x2070);
    f.set_u16(kA + 0x2088, 0x8088);
    f.set_u8(kV + 0xC, 1);
    f.set_u8(kV + 0x221F, 0x41);
    f.set_u32(kV + 0x18C4, 4);
    f.set_u32(kI + 0x10, 0x2B);
    // Only the low half, 0xABCD, is expected in the pl_80041B08 call, so the 0x0012 above it must
    // be dropped.
    f.set_u32(kI + 0x1C, 0x0012ABCD);
    f.set_u32(kI + 0x518, kAG);
    f.set_u32(kI + 0xD90, 0xD90);
    f.set_u16(kI + 0xDA8, 0xFDA8);
  }
  // Makes the nine-argument call: eight go in r3 to r10, and the ninth, keep, goes on the stack at
  // 8 bytes above the stack pointer, where the PowerPC convention puts it. It has to be stored
  // before the call.
  std::vector<std::string> record(u32 a3, u32 r10, u32 keep) {
    f.set_u32(testing::kStackTop + 8, keep);
    f.cpu().regs.gpr[3] = a3;
    f.cpu().regs.gpr[4] = kVG;
    f.cpu().regs.gpr[5] = 1;
    f.cpu().regs.gpr[6] = 0x66;
    f.cpu().regs.gpr[7] = 0x77;
    f.cpu().regs.gpr[8] = 0x80558800;
    f.cpu().regs.gpr[9] = 0xABCD9999;
    // The upper half is filler: the statistics call must receive 0x9999, so this argument counts
    // as 16 bits.
    f.cpu().regs.gpr[10] = r10;
    return data_stores(f.call(ftColl_8007861C));
  }
  u32 rd(u32 a) { return rt::read32(f.cpu(), a); }
  testing::PortFixture f;
  u32 owner_is_fighter = 1, bonus = 0;
  std::vector<u32> keep_words;
};

class Sub27LastAttacker : public ::testing::Test, public Scene {};

TEST_F(Sub27LastAttacker, AnAttackerIsRecordedInOrderAndReported) {
  f.set_u32(kRecord + 8, 0);
  // keep is 1 here and the attacker's slot 3 is stored all the same, so keep matters only when
  // there is no attacker. The flag byte goes from 0x41 to 0x45: bit 0x04 is added and the others
  // stay.
  EXPECT_EQ(record(kAG, kRecord, 1),
            (std::vector<std::string>{store(kV + 0x18C0, 0x88), store(kV + 0x18C4, 3), store(kV + 0x18C8, 0xFFFFFFFF),
                                      store8(kV + 0x221F, 0x45), store(kV + 0x18CC, 1), store(kV + 0x18D0, 0x66)}));
  const auto& c = f.calls()[0];
  EXPECT_EQ(c.target, pl_80038144);
  EXPECT_EQ(c.arg(3), kAG);
  EXPECT_EQ(c.arg(4), kVG);
  EXPECT_EQ(c.arg(5), 0x77u);
  EXPECT_EQ(c.arg(6), 0x80558800u);
  EXPECT_EQ(c.arg(7), 0x9999u);
  // 1 for an attacker other than the victim; the self-hit and the missing attacker below both
  // report 0.
  EXPECT_EQ(c.arg(8), 1u);
  // Slot 4 is what +0x18C4 held before 3 was stored there, so it has to be read ahead of that
  // store.
  EXPECT_EQ(c.arg(9), 4u);  // the previous slot
}

TEST_F(Sub27LastAttacker, SelfHitsAndMissingAttackers) {
  {
    Scene s;
    // The objects still differ and only their data is shared, so a self-hit is recognised by the
    // data behind +0x2C and not by the object address.
    s.f.set_u32(kVG + 0x2C, kA);  // the victim is the attacker
    s.f.set_u32(kA + 0x18C4, 2);
    s.record(kAG, 0, 0);
    EXPECT_EQ(s.rd(kA + 0x18C0), 0u);
    // A self-hit still stores the slot from +0xC, replacing the 2 set above, while +0x18C0 reads 0
    // instead of the attacker's 0x88.
    EXPECT_EQ(s.rd(kA + 0x18C4), 3u);
    EXPECT_EQ(s.f.calls()[0].arg(8), 0u);
  }
  for (u32 keep : {0u, 1u}) {
    SCOPED_TRACE(keep);
    Scene s;
    s.f.set_u32(kRecord + 8, 5);
    const auto stores = s.record(0, kRecord, keep);
    std::vector<std::string> want{store(kV + 0x18C0, 0), store(kV + 0x18C8, 0xFFFFFFFF)};
    // Without an attacker the slot becomes 6, unless keep is set, in which case the old 4 stays.
    // The statistics call reports 4 as the previous slot both times.
    if (!keep) want.push_back(store(kV + 0x18C4, 6));
    want.push_back(store(kV + 0x18CC, 1));
    want.push_back(store(kV + 0x18D0, 0x66));
    EXPECT_EQ(stores, want);
    EXPECT_EQ(s.f.calls()[0].arg(8), 0u);
    EXPECT_EQ(s.f.calls()[0].arg(9), 4u);
    EXPECT_EQ(rt::read8(s.f.cpu(), kV + 0x221F), 0x41);
  }
}

TEST_F(Sub27LastAttacker, TheWrappersFillTheArguments) {
  // Reads the ninth argument from the caller's frame at the moment of the call; after the wrapper
  // returns, that stack word may no longer hold it.
  f.stub(ftColl_8007861C, [this](rt::Cpu& c) { keep_words.push_back(rt::read32(c, c.regs.gpr[1] + 8)); });
  f.cpu().regs.gpr[3] = kAG;
  f.cpu().regs.gpr[4] = kVG;
  f.cpu().regs.gpr[5] = kRecord;
  f.call(ftColl_80078710);
  f.cpu().regs.gpr[3] = kAG;
  f.cpu().regs.gpr[4] = kVG;
  f.cpu().regs.gpr[5] = 0;
  const auto grab = data_stores(f.call(ftColl_80078754));
  f.cpu().regs.gpr[3] = kVG;
  f.call(ftColl_800788D4);
  const auto calls = f.calls_to(ftColl_8007861C);
  ASSERT_EQ(calls.size(), 3u);
  // The first two wrappers pass the same arguments taken from the attacker's data and differ in
  // r10 alone, which is their own third argument handed through.
  for (u32 n = 0; n < 2; ++n) {
    EXPECT_EQ(calls[n].arg(3), kAG);
    EXPECT_EQ(calls[n].arg(4), kVG);
    EXPECT_EQ(calls[n].arg(5), 1u);
    EXPECT_EQ(calls[n].arg(6), 0x0Au);
    EXPECT_EQ(calls[n].arg(7), 0x2070u);
    EXPECT_EQ(calls[n].arg(8), kA + 0x2074);
    EXPECT_EQ(calls[n].arg(9), 0x8088u);
  }
  EXPECT_EQ(calls[0].arg(10), kRecord);
  EXPECT_EQ(calls[1].arg(10), 0u);
  // The recording function is a stub here, so these two stores come from the wrapper itself.
  EXPECT_EQ(grab, (std::vector<std::string>{store(kV + 0x18C4, 6), store(kV + 0x18C8, 0xFFFFFFFF)}));
  // The third wrapper gets just the victim and fills in the rest: no attacker, 0 in r5, -10 in r6
  // and zeros in r7 to r10.
  EXPECT_EQ(calls[2].arg(3), 0u);
  EXPECT_EQ(calls[2].arg(4), kVG);
  EXPECT_EQ(calls[2].arg(5), 0u);
  EXPECT_EQ(calls[2].arg(6), 0xFFFFFFF6u);
  for (u32 r = 7; r <= 10; ++r) EXPECT_EQ(calls[2].arg(r), 0u);
  EXPECT_EQ(keep_words, (std::vector<u32>{0, 0, 0}));
}

TEST_F(Sub27LastAttacker, AnItemCreditsItsFighterOwnerOrNoOne) {
  struct Case {
    u32 kind, owner_is_fighter, bonus;
    u32 want_keep;
  };
  // A fighter owner is credited directly and pl_8003D60C is not asked. For any other owner the
  // attacker becomes 0 and the answer of pl_8003D60C decides keep, reduced to 0 or 1: 9 gives 1.
  // Kind 6 puts one more call in front.
  const Case cases[] = {{0x2B, 1, 0, 0}, {6, 1, 0, 0}, {0x2B, 0, 0, 0}, {0x2B, 0, 9, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("{} {} {}", c.kind, c.owner_is_fighter, c.bonus));
    Scene s;
    std::vector<u32> keep;
    s.f.stub(ftColl_8007861C, [&keep](rt::Cpu& cpu) { keep.push_back(rt::read32(cpu, cpu.regs.gpr[1] + 8)); });
    s.owner_is_fighter = c.owner_is_fighter;
    s.bonus = c.bonus;
    s.f.set_u32(kI + 0x10, c.kind);
    s.f.cpu().regs.gpr[3] = kIG;
    s.f.cpu().regs.gpr[4] = kVG;
    s.f.cpu().regs.gpr[5] = kRecord;
    s.f.call(ftColl_800787B4);
    std::vector<u32> want;
    if (c.kind == 6) want.push_back(pl_80041B08);
    want.push_back(ftLib_IsFighter);
    if (!c.owner_is_fighter) want.push_back(pl_8003D60C);
    want.push_back(ftColl_8007861C);
    EXPECT_EQ(call_targets(s.f), want);
    const auto& book = s.f.calls().back();
    EXPECT_EQ(book.arg(3), c.owner_is_fighter ? kAG : 0u);
    EXPECT_EQ(book.arg(4), kVG);
    // An item is recorded with 2 in r5, where the fighter wrappers pass 1 and the victim-only
    // wrapper 0.
    EXPECT_EQ(book.arg(5), 2u);
    EXPECT_EQ(book.arg(6), c.kind);
    EXPECT_EQ(book.arg(7), 0xD90u);
    EXPECT_EQ(book.arg(8), kI + 0xD94);
    EXPECT_EQ(book.arg(9), 0xFDA8u);
    EXPECT_EQ(book.arg(10), kRecord);
    EXPECT_EQ(keep, (std::vector<u32>{c.want_keep}));
    if (c.kind == 6) {
      const auto& mark = s.f.calls()[0];
      EXPECT_EQ(mark.arg(3), 1u);
      EXPECT_EQ(mark.arg(4), 0u);
      EXPECT_EQ(mark.arg(5), 0xABCDu);
    }
    // The question is put about the owner from +0x518, not about the item.
    EXPECT_EQ(s.f.calls_to(ftLib_IsFighter)[0].arg(3), kAG);
  }
}

// Entering a victim into the group: every active capsule of the group, the
// clash byte cleared only for those that took it as new.
TEST_F(Sub27LastAttacker, TheGroupTakesTheVictimAndClearsOnlyNewFlags) {
  // Capsules 0 and 2 are active in group 5. Capsule 1 is inactive but still supplies the group
  // number, and capsule 3 is active in group 6, so exactly two calls are expected.
  const u32 state[4] = {1, 0, 1, 1}, group[4] = {5, 5, 5, 6};
  for (u32 i = 0; i < 4; ++i) {
    f.set_u32(cap(kA, i), state[i]);
    f.set_u32(cap(kA, i) + 4, group[i]);
  }
  for (u32 clear : {0u, 1u}) {
    SCOPED_TRACE(clear);
    // Set again on each pass, because both passes share one memory and the second clears a byte.
    f.set_u32(kClashFlags, 0x01010101);
    // The call log also carries over, so each pass looks only at the calls added since this point.
    const size_t before = f.calls().size();
    f.cpu().regs.gpr[3] = kA;
    f.cpu().regs.gpr[4] = cap(kA, 1);  // inactive reference
    f.cpu().regs.gpr[5] = 3;
    f.cpu().regs.gpr[6] = kV;
    f.cpu().regs.gpr[7] = clear;
    f.call(ftColl_80076808);
    const std::vector<testing::StubCall> calls(f.calls().begin() + before, f.calls().end());
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].arg(3), cap(kA, 0));
    EXPECT_EQ(calls[1].arg(3), cap(kA, 2));
    EXPECT_EQ(calls[1].arg(4), 3u);
    EXPECT_EQ(calls[1].arg(5), kV);
    // There is one flag byte per capsule, lowest address first. Capsule 0 already had the victim
    // and keeps its byte, capsule 2 took it as new and loses the third one, giving 0x01010001.
    // With clear at 0 nothing changes.
    EXPECT_EQ(rd(kClashFlags), clear ? 0x01010001u : 0x01010101u);
  }
}

TEST_F(Sub27LastAttacker, ANewCapsuleInheritsItsFirstSiblingsTablesOrStartsEmpty) {
  const u32 state[4] = {0, 1, 1, 1}, group[4] = {5, 5, 5, 5};
  for (u32 i = 0; i < 4; ++i) {
    f.set_u32(cap(kA, i), state[i]);
    f.set_u32(cap(kA, i) + 4, group[i]);
  }
  f.cpu().regs.gpr[3] = kA;
  f.cpu().regs.gpr[4] = cap(kA, 1);
  f.call(ftColl_800768A0);
  // Capsules 2 and 3 both qualify and one copy is made, so the search stops at the first match.
  // Capsule 1 is active in the group too and must not be taken as its own sibling.
  ASSERT_EQ(f.calls().size(), 1u);
  EXPECT_EQ(f.calls()[0].target, lbColl_CopyHitCapsule);
  EXPECT_EQ(f.calls()[0].arg(3), cap(kA, 2));
  EXPECT_EQ(f.calls()[0].arg(4), cap(kA, 1));
  // Removes both siblings in different ways, capsule 2 by its group and capsule 3 by its state, so
  // capsule 1 has nothing to copy and is passed to lbColl_80008440 instead.
  f.set_u32(cap(kA, 2) + 4, 4);
  f.set_u32(cap(kA, 3), 0);
  f.cpu().regs.gpr[3] = kA;
  f.cpu().regs.gpr[4] = cap(kA, 1);
  f.call(ftColl_800768A0);
  EXPECT_EQ(f.calls().back().target, lbColl_80008440);
  EXPECT_EQ(f.calls().back().arg(3), cap(kA, 1));
}

}  // namespace
}  // namespace korv::game::sub27_tests
