// The fighter the second boss holds: the order of the stores each entry makes
// to the held fighter's record, the hold time handed on at single precision,
// the facing copied bit for bit from the holder, the mash-out reading the
// counter after the mash and calling the capture wait and the holder from
// their own sites, and the release's facing flip on zeros and NaNs.
#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <vector>

#include "fighter_state_fixture.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "state_change_stand_ins.h"

namespace korv::game::skarrum_held_fighter_reader {
namespace {

using ft_state_test::kChangeMotionState;
using ft_state_test::kCommonDataPointer;
using ft_state_test::kFighter;
using ft_state_test::kGObj;

// The second common-data block lets the mash-out test repoint the common-data pointer and see
// whether the entry follows it.
constexpr u32 kHolderGObj = 0x80640000, kHolder = 0x80650000, kOtherCommon = 0x80660000;

constexpr u32 ftCommon_8007DB58 = 0x8007DB58, ftCo_8009750C = 0x8009750C, ftCo_800DD168 = 0x800DD168;
constexpr u32 ftCo_800DA824 = 0x800DA824, ftCommon_InitGrab = 0x8007DBCC, ftCo_800DB368 = 0x800DB368;
constexpr u32 ftCommon_8007D5D4 = 0x8007D5D4, ftCommon_8007E2F4 = 0x8007E2F4, ftAnim_8006EBA4 = 0x8006EBA4;
constexpr u32 ftCommon_8007E2FC = 0x8007E2FC, ftCommon_GrabMash = 0x8007DC08, ftSr_Init_80159098 = 0x80159098;
constexpr u32 ftCo_CaptureCut_Enter = 0x800DC750;

constexpr u32 fn_8015B548 = 0x8015B548, ftSr_GrabUnk1_8015B670 = 0x8015B670;
constexpr u32 ftCo_CaptureDamageSkarrum_Anim = 0x8015B704, ftSr_GrabUnk1_8015B778 = 0x8015B778;
constexpr u32 ftSr_GrabUnk1_8015B800 = 0x8015B800, ftSr_GrabUnk1_8015B850 = 0x8015B850;

// A signalling NaN with a payload: a copy through the host's floats would quiet it.
constexpr u32 kSignallingNaN = 0xFFA00001;

// Builds one line in the form fighter_stores() is compared with: the address as eight uppercase
// hex digits, highest nibble first, then the bytes. The length of the bytes carries the width of
// the store, so "FB" stands for a byte and "800DB464" for a word, and a store of the wrong width
// fails too.
std::string store(u32 offset, const std::string& bytes) {
  constexpr const char* kDigits = "0123456789ABCDEF";
  std::string addr;
  for (int shift = 28; shift >= 0; shift -= 4) addr += kDigits[((kFighter + offset) >> shift) & 0xF];
  return addr + ": " + bytes;
}

// Unlike a fixture with a preset facing, this one links the holder's GObj to its record and no
// more; a test that depends on the holder's facing writes it itself.
struct HeldFighter : ft_state_test::FighterStateFixture {
  HeldFighter() {
    for (const char* unit :
         {"vantor/ft/kinds/ftSkarrum/ftskarrumcaptureskarrum", "vantor/ft/kinds/ftSkarrum/ftskarrumcapturedamageskarrum",
          "vantor/ft/kinds/ftSkarrum/ftskarrumcapturewaitskarrum", "vantor/ft/kinds/ftSkarrum/ftskarrumthrownskarrum"})
      f.register_unit(unit);
    f.set_u32(kHolderGObj + 0x2C, kHolder);
  }
};

// Final memory would hide a reordered or merged store, so this test compares the full sequence of
// writes to the fighter's record as well as the arguments of the calls.
TEST_F(HeldFighter, CaptureStoresInItsOrderAndHandsEachCalleeItsRecord) {
  plant(fn_8015B548, {ftCommon_8007DB58, ftCo_8009750C, ftCo_800DD168, ftCo_800DA824, ftCommon_InitGrab,
                      ftCo_800DB368, ftCommon_8007D5D4, kChangeMotionState, ftCommon_8007E2F4, ftAnim_8006EBA4,
                      ftCommon_8007E2FC});
  // A hold time no single holds: the counter starts at its rounding.
  constexpr f64 kHoldTime = 95.50000001;
  // Singles near 95.5 lie about 0.0000076 apart, so the extra 0.00000001 is lost in rounding and
  // the grab must receive exactly 95.5.
  stand_in(ftCo_800DA824, [](rt::Cpu& c) { c.regs.fpr[1] = {kHoldTime, kHoldTime}; });
  // The facing has to move as a raw 32-bit word; the pattern has its quiet bit clear, and a
  // conversion on the way could set it.
  f.set_u32(kHolder + 0x2C, kSignallingNaN);
  f.set_u8(kFighter + 0x221B, 0xFF);
  // The seeds carry unrelated bits that must survive: 0x41 with the hold bit becomes 0xC1, and
  // 0x82 with the mark becomes 0x92.
  f.set_u8(kFighter + 0x221E, 0x41);
  f.set_u8(kFighter + 0x2220, 0x82);
  f.cpu().regs.gpr[4] = kHolderGObj;
  run(fn_8015B548);

  // The handle goes to 0x1A5C before 0x1A58. The byte at 0x221B is written twice, one bit at a
  // time: 0xFF to 0xFB, then to 0xFA. Joining the two clears would leave the same final byte yet
  // fail this list.
  const std::vector<std::string> expected{
      store(0x1A5C, "80640000"), store(0x1A58, "80640000"), store(0x221B, "FB"),       store(0x221B, "FA"),
      store(0x2C, "FFA00001"),   store(0x21B0, "800DB464"), store(0x221E, "C1"),       store(0x2220, "92"),
  };
  EXPECT_EQ(fighter_stores(), expected);
  // These callees take the fighter's GObj, whereas the grab, mask and 0x8007D5D4 calls below take
  // its record.
  for (const u32 callee : {ftCommon_8007DB58, ftCo_8009750C, ftCo_800DD168, ftAnim_8006EBA4, ftCommon_8007E2FC})
    EXPECT_EQ(f.calls_to(callee).at(0).arg(3), kGObj) << std::hex << callee;
  EXPECT_EQ(f.calls_to(ftCo_800DA824).at(0).arg(3), kHolder);
  const auto grab = f.calls_to(ftCommon_InitGrab).at(0);
  EXPECT_EQ(grab.arg(3), kFighter);
  EXPECT_EQ(grab.arg(4), 0u);
  // The expected value is rounded to single and widened again, so passing the callee's double
  // straight through would fail.
  EXPECT_EQ(grab.farg(1), f64(f32(kHoldTime)));
  EXPECT_EQ(f.calls_to(ftCo_800DB368).at(0).arg(4), kFighter);
  EXPECT_EQ(f.calls_to(ftCommon_8007D5D4).at(0).arg(3), kFighter);
  const auto mask = f.calls_to(ftCommon_8007E2F4).at(0);
  EXPECT_EQ(mask.arg(3), kFighter);
  EXPECT_EQ(mask.arg(4), 511u);
  // The state change starts at frame 0 with rate 1 and no blend, flags or partner, even though the
  // fighter now has a holder.
  const auto change = state_changes().at(0);
  EXPECT_EQ(change.gobj, kGObj);
  EXPECT_EQ(change.state, 336u);
  EXPECT_EQ(change.flags, 0u);
  EXPECT_EQ(change.partner, 0u);
  EXPECT_EQ(change.frame, 0.0);
  EXPECT_EQ(change.rate, 1.0);
  EXPECT_EQ(change.blend, 0.0);
}

// Capture loads the holder's record pointer once, ahead of its calls, and keeps using it. Loading
// it again after a call could pick up a different record, which this test provokes.
TEST_F(HeldFighter, CaptureTakesTheHoldersRecordBeforeItsFirstCall) {
  plant(fn_8015B548, {ftCommon_8007DB58, ftCo_8009750C, ftCo_800DD168, ftCo_800DA824, ftCommon_InitGrab,
                      ftCo_800DB368, ftCommon_8007D5D4, kChangeMotionState, ftCommon_8007E2F4, ftAnim_8006EBA4,
                      ftCommon_8007E2FC});
  constexpr u32 kLaterHolder = 0x80670000;
  // The two records face opposite ways and the fighter starts like the later one, so ending at
  // -1.0 can only come from the record read first.
  f.set_f32(kHolder + 0x2C, -1.0f);
  f.set_f32(kLaterHolder + 0x2C, 1.0f);
  set_field(0x2C, 1.0f);
  // The first callee hands the holder's GObj another record.
  stand_in(ftCommon_8007DB58, [](rt::Cpu& c) { rt::write32(c, kHolderGObj + 0x2C, kLaterHolder); });
  f.cpu().regs.gpr[4] = kHolderGObj;
  run(fn_8015B548);
  // Both the hold-time call and 0x800DB368 must still get the first record, although the GObj has
  // pointed at the later one since the first callee ran.
  EXPECT_EQ(f.calls_to(ftCo_800DA824).at(0).arg(3), kHolder);
  EXPECT_EQ(f.calls_to(ftCo_800DB368).at(0).arg(3), kHolder);
  EXPECT_EQ(field(0x2C), -1.0f);
}

// The two entries share their calls and flag stores. They differ in the state number and in the
// callback, which capture damage writes between the hold bit and the mark and capture wait does
// not write.
TEST_F(HeldFighter, CaptureDamageAndWaitStoreOnlyTheirFlagsAroundTheMask) {
  struct Case {
    const char* what;
    u32 entry, state;
    std::vector<std::string> stores;
  };
  const Case cases[] = {
      {"capture damage", ftSr_GrabUnk1_8015B670, 337,
       {store(0x221E, "C1"), store(0x21B0, "800DB464"), store(0x2220, "92")}},
      {"capture wait", ftSr_GrabUnk1_8015B778, 338, {store(0x221E, "C1"), store(0x2220, "92")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    plant(c.entry, {kChangeMotionState, ftCommon_8007E2F4, ftAnim_8006EBA4});
    // Clearing the log lets index 0 below mean this case's own call and not one left by the case
    // before.
    f.clear_calls();
    f.set_u8(kFighter + 0x221E, 0x41);
    f.set_u8(kFighter + 0x2220, 0x82);
    f.set_u32(kFighter + 0x21B0, 0x80001234);
    // No expected list has a store at 0x2C, so the facing must come through both entries as it
    // was.
    set_field(0x2C, -1.0f);
    run(c.entry);
    EXPECT_EQ(fighter_stores(), c.stores);
    EXPECT_EQ(order(), (std::vector<u32>{kChangeMotionState, ftCommon_8007E2F4, ftAnim_8006EBA4}));
    EXPECT_EQ(state_changes().at(0).state, c.state);
    EXPECT_EQ(state_changes().at(0).rate, 1.0);
    EXPECT_EQ(f.calls_to(ftCommon_8007E2F4).at(0).arg(3), kFighter);
    EXPECT_EQ(f.calls_to(ftCommon_8007E2F4).at(0).arg(4), 511u);
    EXPECT_EQ(f.calls_to(ftAnim_8006EBA4).at(0).arg(3), kGObj);
    EXPECT_EQ(field(0x2C), -1.0f);
  }
}

// The state change clears the callback words: the capture damage names the
// follow callback after it.
TEST_F(HeldFighter, CaptureDamageFollowCallbackOutlastsTheStateChange) {
  plant(ftSr_GrabUnk1_8015B670, {kChangeMotionState, ftCommon_8007E2F4, ftAnim_8006EBA4});
  stand_in(kChangeMotionState, state_change_stand_ins::change_fighter_state);
  // A nonzero seed means the final word can come neither from a skipped store nor from the
  // clearing, only from the entry's own write.
  f.set_u32(kFighter + 0x21B0, 0x80001234);
  run(ftSr_GrabUnk1_8015B670);
  EXPECT_EQ(word(0x10), 337u);
  EXPECT_EQ(word(0x21B0), 0x800DB464u);
}

// The counter must be loaded after the mash call returns. A value held over from before the call
// would give the wrong answer in the cases that cross zero.
TEST_F(HeldFighter, MashOutReadsTheCounterTheMashLeft) {
  plant(ftCo_CaptureDamageSkarrum_Anim, {ftCommon_GrabMash, ftSr_GrabUnk1_8015B778, ftSr_Init_80159098},
        {ftSr_GrabUnk1_8015B778});
  // The capture wait runs its real body here, so its three calls have to be planted as well.
  plant(ftSr_GrabUnk1_8015B778, {kChangeMotionState, ftCommon_8007E2F4, ftAnim_8006EBA4});
  // The mash amount is read through the common-data pointer at each use.
  f.set_u32(kCommonDataPointer, kOtherCommon);
  // 0.625 is exact in binary and widens to the same double, so the argument can be compared for
  // equality.
  f.set_f32(kOtherCommon + 0x3A8, 0.625f);
  f.set_u32(kFighter + 0x1A58, kHolderGObj);
  struct Case {
    f32 before, after_mash;
    bool frees;
  };
  // From 1.0 to 0.0 the fighter goes free, though the old value said no; from 0.0 to 0.5 it stays
  // held, though the old value said yes. The tiny values check that a subnormal keeps its sign in
  // the test: 1e-40 holds and -1e-40 frees.
  for (const Case c : {Case{1.0f, 0.0f, true}, Case{0.0f, 0.5f, false}, Case{3.0f, -0.0f, true},
                       Case{0.0f, 1e-40f, false}, Case{-1.0f, -1e-40f, true}}) {
    f.clear_calls();
    set_field(0x1A4C, c.before);
    const f32 after = c.after_mash;
    stand_in(ftCommon_GrabMash, [after](rt::Cpu& cpu) { rt::write32(cpu, kFighter + 0x1A4C, std::bit_cast<u32>(after)); });
    run(ftCo_CaptureDamageSkarrum_Anim);
    const auto mash = f.calls_to(ftCommon_GrabMash);
    ASSERT_EQ(mash.size(), 1u);
    EXPECT_EQ(mash[0].arg(3), kFighter);
    EXPECT_EQ(mash[0].farg(1), 0.625);
    const auto changes = state_changes();
    ASSERT_EQ(changes.size(), c.frees ? 1u : 0u) << c.before << " -> " << c.after_mash;
    const auto holder = f.calls_to(ftSr_Init_80159098);
    ASSERT_EQ(holder.size(), c.frees ? 1u : 0u);
    if (!c.frees) continue;
    EXPECT_EQ(changes[0].state, 338u);
    EXPECT_EQ(holder[0].arg(3), kHolderGObj);
    // The return address pins the call to its place in the mash-out: index 2 matches the third
    // callee planted for it, after the mash and the capture wait.
    EXPECT_EQ(holder[0].lr, site(ftCo_CaptureDamageSkarrum_Anim, 2));
    // The fighter's wait before the holder's release.
    EXPECT_EQ(order(), (std::vector<u32>{ftCommon_GrabMash, kChangeMotionState, ftCommon_8007E2F4, ftAnim_8006EBA4,
                                         ftSr_Init_80159098}));
  }
}

TEST_F(HeldFighter, ThrownStoresTheFacingAndTheStateWordBeforeTheChange) {
  plant(ftSr_GrabUnk1_8015B850, {kChangeMotionState, ftCommon_8007E2F4, ftAnim_8006EBA4});
  f.set_u32(kFighter + 0x1A58, kHolderGObj);
  f.set_u32(kHolder + 0x2C, kSignallingNaN);
  // The seed has bits at both ends of the word, so clearing just one byte or half of it would be
  // noticed.
  f.set_u32(kFighter + 0x2340, 0x80000001);
  f.set_u8(kFighter + 0x221E, 0xC1);
  set_field(0x2C, 1.0f);
  run(ftSr_GrabUnk1_8015B850);
  // Thrown writes the facing, then the zeroed state word, then drops the hold bit (0xC1 to 0x41),
  // and names its callback last. It makes no store to the mark at 0x2220.
  const std::vector<std::string> expected{store(0x2C, "FFA00001"), store(0x2340, "00000000"), store(0x221E, "41"),
                                          store(0x21B0, "800DE508")};
  EXPECT_EQ(fighter_stores(), expected);
  EXPECT_EQ(order(), (std::vector<u32>{kChangeMotionState, ftCommon_8007E2F4, ftAnim_8006EBA4}));
  EXPECT_EQ(state_changes().at(0).state, 339u);
  EXPECT_EQ(state_changes().at(0).blend, 0.0);
  EXPECT_EQ(f.calls_to(ftCommon_8007E2F4).at(0).arg(3), kFighter);
  EXPECT_EQ(f.calls_to(ftCommon_8007E2F4).at(0).arg(4), 511u);
  EXPECT_EQ(f.calls_to(ftAnim_8006EBA4).at(0).arg(3), kGObj);
}

// Release negates the facing by its sign bit alone, which amounts to an exclusive or with
// 0x80000000 for every pattern tried.
TEST_F(HeldFighter, ReleaseFlipsTheFacingsSignBitOnly) {
  plant(ftSr_GrabUnk1_8015B800, {ftCo_CaptureCut_Enter});
  struct Case {
    u32 facing, flipped;
  };
  // The zeros rule out subtracting from zero, since 0 - 0 gives positive zero where 0x80000000 is
  // wanted. The two NaNs must keep their payloads, with 0xFF800001 staying signalling as
  // 0x7F800001, and the smallest subnormal must not collapse to zero.
  for (const Case c : {Case{0xBF800000, 0x3F800000}, Case{0x3F800000, 0xBF800000}, Case{0x80000000, 0x00000000},
                       Case{0x00000000, 0x80000000}, Case{0x7FC00123, 0xFFC00123}, Case{0xFF800001, 0x7F800001},
                       Case{0x00000001, 0x80000001}}) {
    f.clear_calls();
    u32 facing_at_cut = 0;
    // The facing is read as an integer, so the host's floating point never touches the pattern
    // being compared.
    stand_in(ftCo_CaptureCut_Enter, [&facing_at_cut](rt::Cpu& cpu) { facing_at_cut = rt::read32(cpu, kFighter + 0x2C); });
    f.set_u8(kFighter + 0x221E, 0xC1);
    f.set_u32(kFighter + 0x2C, c.facing);
    run(ftSr_GrabUnk1_8015B800);
    EXPECT_EQ(facing_at_cut, c.flipped) << std::hex << c.facing;
    EXPECT_EQ(byte(0x221E), 0x41u);
    ASSERT_EQ(f.calls_to(ftCo_CaptureCut_Enter).size(), 1u);
    EXPECT_EQ(f.calls_to(ftCo_CaptureCut_Enter)[0].arg(3), kGObj);
    // The cut is the one call planted for the release, hence index 0.
    EXPECT_EQ(f.calls_to(ftCo_CaptureCut_Enter)[0].lr, site(ftSr_GrabUnk1_8015B800, 0));
  }
}

}  // namespace
}  // namespace korv::game::skarrum_held_fighter_reader
