// The Hestor bomb's ports on the port fixture, for what its lockstep test
// leaves to values: the spawn's descriptor filled in order in its frame and
// the fuse steps its attributes give (a flash at the fuse divides by zero,
// a flash above it wraps the difference), the fuse joint's assertions with
// their lines and strings before anything is stored, the fuse's flash on its
// threshold and its NaN that never ends, the explosion's request, the random
// knock at its middle, and the removal hook leaving a held bomb alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "testing/fatal_text.h"

namespace korv::game::item_hestor_bomb_test {
namespace item_hestor_bomb_test {
namespace {

// Each block has at least 0x1000 bytes to itself and the highest item offset used here is 0xDE4,
// so a store through one pointer cannot land in another object.
constexpr u32 kOwner = 0x80500000, kGObj = 0x80600000, kItem = 0x80610000;
constexpr u32 kKindData = 0x80620000, kAttrs = 0x80630000, kRoot = 0x80640000, kFuse = 0x80641000;
constexpr u32 kJointList = 0x80642000, kAnimSets = 0x80643000, kPoint = 0x80650000;

// kAssert, kCreate and kRandf are absent from kCallees because they need behaviour: the fixture
// gives the first two theirs, the knock test the third.
constexpr u32 kAssert = 0x80388220, kCreate = 0x80268B18, kSetLife = 0x80275158, kEnterState = 0x80268E5C;
constexpr u32 kSetAnim = 0x80268D34, kBlast = 0x800119DC, kRandf = 0x80380528, kTake = 0x8026AB54;
constexpr u32 kCentre = 0x8026BB68;
// Stubbed without behaviour. The named ones at the end are those whose recorded arguments the
// tests read back.
constexpr u32 kCallees[] = {0x803732E8, 0x800C6AFC, 0x80370928, 0x8026BD0C, 0x8026BCF4, 0x80272C6C, 0x80272860,
                            0x8026E15C, 0x80275414, 0x802754A4, 0x80274658, 0x8026DAA8, 0x802762B0, 0x80275D5C,
                            0x800436D8, 0x8026D62C, 0x80275444, 0x8027429C, 0x802756D0, 0x800EB618, 0x8026B3A8,
                            0x80273454, 0x80371D9C, 0x8026BD24, 0x8027518C, 0x80272A60, 0x802751D8, 0x80272980,
                            0x8026E8C4, 0x80273030, 0x80272DB0, 0x80273078, 0x8026B894, kSetLife,   kEnterState,
                            kSetAnim,   kBlast,     kTake,      kCentre};
constexpr u32 kRemovalHook = 0x8029D968, kChangeState = 0x8029D9A4, kFuseTick = 0x8029DB5C, kSpawn = 0x8029DD58;
constexpr u32 kExplode = 0x8029F69C, kDamage = 0x8029FA30;
// Offsets from kItem. The spawn fills the two steps and the owner; the byte at kFlags collects the
// flash bit 0x80 and the knock bit 0x20.
constexpr u32 kFlags = 0xDD4, kShiftStep = 0xDDC, kTurnStep = 0xDE0, kBombOwner = 0xDE4;

// Builds by hand the pointer chain the ports walk: object to item to kind data to attributes, and
// item to joint list to fuse joint. The ports then run on this prepared item, whichever entry
// point a test calls.
struct HestorBomb : ::testing::Test {
  HestorBomb() {
    f.register_unit("vantor/it/kinds/ithestorbomb");
    for (const u32 s : kCallees) f.stub(s);
    // Creation answers with the prepared object, so the rest of the spawn works on kItem and its
    // results can be read there.
    f.stub(kCreate, [](rt::Cpu& c) { c.regs.gpr[3] = kGObj; });
    // Throwing leaves the port at the assertion; a stub that returned would let it run on with the
    // null joint.
    f.stub(kAssert, [](rt::Cpu&) { throw FatalText{"assert"}; });
    f.set_u32(kGObj + 0x28, kRoot);
    f.set_u32(kGObj + 0x2C, kItem);
    f.set_u32(kItem + 0xC4, kKindData);
    f.set_u32(kKindData + 4, kAttrs);
    f.set_u32(kKindData + 0xC, kAnimSets);
    f.set_u32(kItem + 0xBBC, kJointList);
    // The fuse joint is the word at 0xC of the joint list. The null joint test zeroes this one
    // word.
    f.set_u32(kJointList + 0xC, kFuse);
    f.set_f32(kItem + 0x38, 1.0f);
    // A fuse of 300 and a flash at 60 make the spawn divide its steps by 300 - 60 = 240.
    f.set_u32(kAttrs + 0x00, 300);
    f.set_u32(kAttrs + 0x0C, 60);
    // The knock test sees both values again: 3.0 scales the random sideways speed, and 5.0 comes
    // back negated as the downward one.
    f.set_f32(kAttrs + 0x14, 3.0f);
    f.set_f32(kAttrs + 0x18, 5.0f);
    f.set_f32(kAttrs + 0x30, 0.5f);
  }
  // Reinterprets the stored word instead of converting it, so an infinity or NaN written by the
  // port arrives as it was stored.
  f32 single(u32 a) { return std::bit_cast<f32>(rt::read32(f.cpu(), a)); }
  // Sets every argument register before the call, since registers keep what the previous call
  // left, and returns the object from r3.
  u32 spawn() {
    auto& r = f.cpu().regs;
    r.gpr[3] = kOwner;
    r.gpr[4] = kPoint;
    r.gpr[5] = 31;
    r.gpr[6] = 58;
    r.fpr[1].ps0 = -1.0;
    f.call(kSpawn);
    return r.gpr[3];
  }
  void run(u32 fn) {
    f.cpu().regs.gpr[3] = kGObj;
    f.call(fn);
  }
  testing::PortFixture f;
};

TEST_F(HestorBomb, SpawnFillsItsDescriptorInOrderInItsFrame) {
  auto& r = f.cpu().regs;
  // Taken before the call, because the descriptor is found relative to the caller's stack pointer:
  // a frame of 168 bytes with the descriptor 32 bytes into it.
  const u32 sp = r.gpr[1];
  r.gpr[3] = kOwner;
  r.gpr[4] = kPoint;
  r.gpr[5] = 31;
  r.gpr[6] = 59;
  r.fpr[1].ps0 = -1.0;
  const mem::WriteLog log = f.call(kSpawn);
  const u32 desc = f.calls_to(kCreate).at(0).arg(3);
  EXPECT_EQ(desc, sp - 168 + 32);
  // The helper gets the address of the words at 0x14, which are left out of the fields tracked
  // below.
  EXPECT_EQ(f.calls_to(kCentre).at(0).arg(4), desc + 0x14);
  // The first store to each of the descriptor's fields, in order.
  std::vector<u32> firsts;
  const u32 fields[] = {0x00, 0x04, 0x08, 0x20, 0x24, 0x28, 0x2C, 0x30, 0x34, 0x38, 0x3C, 0x40, 0x44};
  // A store counts for a field when it starts within its four bytes, so a byte store at 0x44
  // counts too. Later stores to the same field are ignored.
  for (const mem::WriteLogEntry& e : log)
    for (const u32 field : fields)
      if (e.addr >= desc + field && e.addr < desc + field + 4 &&
          std::find(firsts.begin(), firsts.end(), field) == firsts.end())
        firsts.push_back(field);
  const std::vector<u32> expected = {0x08, 0x20, 0x24, 0x28, 0x38, 0x3C, 0x34, 0x30, 0x2C, 0x00, 0x04, 0x44, 0x40};
  EXPECT_EQ(firsts, expected);
  EXPECT_EQ(rt::read32(f.cpu(), desc + 0x08), 59u);
  EXPECT_EQ(rt::read8(f.cpu(), desc + 0x44) & 0x80, 0x80);
  // The owner and the 31 given in r5 must come through the spawn to the call that hands the item
  // over.
  const auto take = f.calls_to(kTake).at(0);
  EXPECT_EQ(take.arg(4), kOwner);
  EXPECT_EQ(take.arg(5), 31u);
}

TEST_F(HestorBomb, FuseStepsFromTheAttributes) {
  struct Case {
    u32 fuse, flash;
    f32 scale;
    f32 shift, turn;  // NaN: expect NaN
    f64 life;
  };
  constexpr f32 inf = std::numeric_limits<f32>::infinity();
  constexpr f32 nan = std::numeric_limits<f32>::quiet_NaN();
  // Given as bits so the quotients start from the exact singles. Both are negative, which is why a
  // zero divisor gives minus infinity.
  const f32 shift = std::bit_cast<f32>(0xC0333334u), turn = std::bit_cast<f32>(0xBE20D97Cu);
  // With 60 and 60 the divisor is 0, so the steps are minus infinity, and a scale of 0 turns that
  // into NaN. 16777217 has no exact single and rounds to 16777216, which shows in the life as well
  // as in the steps.
  const Case cases[] = {
      {300, 60, 1.0f, shift / 240.0f, turn / 240.0f, 300.0},
      {300, 60, 2.0f, shift / 240.0f * 2.0f, turn / 240.0f * 2.0f, 300.0},
      {60, 60, 1.0f, -inf, -inf, 60.0},
      {60, 60, 0.0f, nan, nan, 60.0},
      // The difference wraps to 2^32 - 30, which rounds to 2^32.
      {30, 60, 1.0f, shift / 4294967296.0f, turn / 4294967296.0f, 30.0},
      {16777217, 0, 1.0f, shift / 16777216.0f, turn / 16777216.0f, 16777216.0},
  };
  for (const Case& k : cases) {
    f.clear_calls();
    f.set_u32(kAttrs + 0x00, k.fuse);
    f.set_u32(kAttrs + 0x0C, k.flash);
    f.set_f32(kItem + 0x38, k.scale);
    EXPECT_EQ(spawn(), kGObj);
    // The life is the whole fuse, not the difference: 300 for the first case, not 240.
    EXPECT_EQ(f.calls_to(kSetLife).at(0).farg(1), k.life) << k.fuse;
    // A NaN is unequal even to itself, so these cases need their own check.
    if (std::isnan(k.shift)) {
      EXPECT_TRUE(std::isnan(single(kItem + kShiftStep))) << k.fuse;
      EXPECT_TRUE(std::isnan(single(kItem + kTurnStep))) << k.fuse;
    } else {
      EXPECT_EQ(single(kItem + kShiftStep), k.shift) << k.fuse;
      EXPECT_EQ(single(kItem + kTurnStep), k.turn) << k.fuse;
    }
    EXPECT_EQ(rt::read32(f.cpu(), kItem + kBombOwner), kOwner);
  }
}

TEST_F(HestorBomb, ANullFuseJointIsAssertedBeforeAnythingIsStored) {
  f.set_u32(kJointList + 0xC, 0);
  struct Case {
    u32 fn, line;
  };
  // 100 is well above the flash at 60 and far from the end, so neither can be what stops the tick.
  f.set_f32(kItem + 0xD44, 100.0f);
  // The explosion reports the same line as the state change, 1006, while the tick has its own,
  // 1114.
  for (const Case k : {Case{kChangeState, 1006}, Case{kFuseTick, 1114}, Case{kExplode, 1006}}) {
    f.clear_calls();
    f.cpu().regs.gpr[3] = kGObj;
    f.cpu().regs.gpr[4] = 1;
    f.cpu().regs.gpr[5] = 0;
    EXPECT_EQ(korv::testing::fatal_text_of([&] { f.call(k.fn); }), "assert");
    const auto call = f.calls_to(kAssert).at(0);
    EXPECT_EQ(call.arg(3), 0x804D5380u);
    EXPECT_EQ(call.arg(4), k.line);
    EXPECT_EQ(call.arg(5), 0x804D5388u);
    // The assertion has to come before the state is entered.
    EXPECT_TRUE(f.calls_to(kEnterState).empty());
  }
}

TEST_F(HestorBomb, FuseFlashesOnItsThresholdAndANaNNeverEnds) {
  // Exactly the flash attribute: one tick counts 60 down to 59 and must already set the bit and
  // change the animation.
  f.set_f32(kItem + 0xD44, 60.0f);
  run(kFuseTick);
  EXPECT_EQ(single(kItem + 0xD44), 59.0f);
  EXPECT_EQ(rt::read8(f.cpu(), kItem + kFlags) & 0x80, 0x80);
  EXPECT_EQ(rt::read32(f.cpu(), kItem + 0xD0), kAnimSets + 48);
  EXPECT_EQ(f.calls_to(kSetAnim).at(0).arg(4), kAnimSets + 48);

  f.clear_calls();
  // Cleared so that a set bit afterwards could come from the second run alone.
  f.set_u8(kItem + kFlags, 0);
  // NaN minus one stays NaN and ordered comparisons with it are false, so neither the flash nor
  // the blast is reached.
  f.set_u32(kItem + 0xD44, 0x7FC00000);
  run(kFuseTick);
  EXPECT_TRUE(std::isnan(single(kItem + 0xD44)));
  EXPECT_EQ(rt::read8(f.cpu(), kItem + kFlags) & 0x80, 0);
  EXPECT_TRUE(f.calls_to(kSetAnim).empty());
  EXPECT_TRUE(f.calls_to(kBlast).empty());
}

TEST_F(HestorBomb, ExplosionRequestCarriesThePositionAndTheBlastsValues) {
  f.set_f32(kItem + 0x4C, 12.5f);
  f.set_f32(kItem + 0x50, -3.25f);
  f.set_f32(kItem + 0x54, 0.5f);
  std::vector<f32> point;
  // The point lies in the explosion's own frame, so it is copied while the call is still running.
  f.stub(kBlast, [&point](rt::Cpu& c) {
    for (u32 i = 0; i < 3; ++i) point.push_back(std::bit_cast<f32>(rt::read32(c, c.regs.gpr[3] + 4 * i)));
  });
  const u32 sp = f.cpu().regs.gpr[1];
  run(kExplode);
  const auto blast = f.calls_to(kBlast).at(0);
  EXPECT_EQ(blast.arg(3), sp - 120 + 68);
  EXPECT_EQ(blast.arg(4), 120u);
  EXPECT_EQ(blast.farg(1), 1.0);
  // Float registers hold doubles, so the expected singles are widened before comparing.
  EXPECT_EQ(blast.farg(2), f64(std::bit_cast<f32>(0x3CA3D70Au)));
  EXPECT_EQ(blast.farg(3), f64(std::bit_cast<f32>(0x3F860A92u)));
  EXPECT_EQ(point, (std::vector<f32>{12.5f, -3.25f, 0.5f}));
  EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(4), 5u);
}

TEST_F(HestorBomb, RandomKnockAtItsMiddleStopsAndKeepsTheFacing) {
  f.stub(kRandf, [](rt::Cpu& c) { c.regs.fpr[1].ps0 = 0.5; });
  // Damage of 39 against a limit of 40 is the strongest hit that still counts as weak.
  f.set_u32(kAttrs + 0x10, 40);
  f.set_u32(kItem + 0xCA0, 39);
  f.set_f32(kItem + 0x40, -3.0f);
  f.set_f32(kItem + 0x2C, -1.0f);
  run(kDamage);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
  // Compared as bits, since a float comparison would also accept -0.0, which is 0x80000000.
  EXPECT_EQ(rt::read32(f.cpu(), kItem + 0x40), 0u);  // +0.0: 3.0 times 0.0
  EXPECT_EQ(single(kItem + 0x44), -5.0f);            // knocked downwards
  // The first hit leaves this bit set, and the second run below starts with it.
  EXPECT_EQ(rt::read8(f.cpu(), kItem + kFlags) & 0x20, 0x20);
  // A second weak hit changes nothing.
  f.set_f32(kItem + 0x40, 7.0f);
  run(kDamage);
  EXPECT_EQ(single(kItem + 0x40), 7.0f);
}

TEST_F(HestorBomb, RemovalHookLeavesAHeldBombAlone) {
  // The removal hook runs with the explosion itself ported, nothing between.
  for (const u8 held : {u8(0x10), u8(0xFF)}) {
    f.clear_calls();
    // Both values contain bit 0x10, the one that marks the bomb as held; 0xEF further down is
    // every bit except that one.
    f.set_u8(kItem + 0xDCA, held);
    f.set_u32(kItem + 0x24, 2);
    run(kRemovalHook);
    EXPECT_TRUE(f.calls().empty()) << int(held);
  }
  f.set_u8(kItem + 0xDCA, 0xEF);
  run(kRemovalHook);
  EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(4), 5u);
  f.clear_calls();
  // State 5 is the one the explosion enters. It is written by hand because entering a state is a
  // stub here, and from it the hook must not explode the bomb again.
  f.set_u32(kItem + 0x24, 5);
  run(kRemovalHook);
  EXPECT_TRUE(f.calls().empty());
}

}  // namespace
}  // namespace item_hestor_bomb_test
}  // namespace korv::game::item_hestor_bomb_test
