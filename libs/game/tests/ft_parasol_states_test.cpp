// The parasol's states on the port fixture: the opening check's tests with
// their edge values, the two opening entries (state by kind, the remembered
// state, the flag bits and the converted value in their order), the opening's
// animation end and input chain, the parasol physics with the drift's dead
// zone and sign, the falls' entries and input callbacks with their closing,
// the damage fall's entry with its saved register, and the forwarders.
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "fighter_state_fixture.h"
#include "ppc/fp_arith.h"
#include "rt/access.h"

namespace korv::game::ft_state_test {
namespace parasol_states {

constexpr u32 kCheck = 0x800CEE70, kOpen = 0x800CEF08, kOpenBlend = 0x800CEFE0, kOpenAnim = 0x800CF0B8,
              kOpenIasa = 0x800CF118, kOpenPhys = 0x800CF1A0, kOpenColl = 0x800CF258;
constexpr u32 kFallEnter = 0x800CF280, kFallIasa = 0x800CF2BC, kFallPhys = 0x800CF380, kFallColl = 0x800CF3A0;
constexpr u32 kSpecialEnter = 0x800CF3C8, kSpecialIasa = 0x800CF428, kSpecialPhys = 0x800CF494,
              kSpecialColl = 0x800CF4B4;
constexpr u32 kDamageEnter = 0x800CF4DC, kDamageIasa = 0x800CF52C, kDamagePhys = 0x800CF54C, kDamageColl = 0x800CF56C;
constexpr u32 kStatus = 0x8007E994, kAnimSetup = 0x8006EBA4, kFramesLeft = 0x8006F238;
constexpr u32 kSpecialAir = 0x8009665C, kItemThrowCheck = 0x80095328, kAirGrab = 0x800C3B10, kAirAttack = 0x8008CD68,
              kAirCheck = 0x80099A58, kJump = 0x800CB870;
constexpr u32 kCommonFall = 0x8007D494, kAccel = 0x8007D140, kCollStep = 0x8008370C, kClose = 0x80087988,
              kFall = 0x800CC730, kSpecialFall = 0x800968C8, kDamageFallIasa = 0x80090828, kAirPhys = 0x80084DB0,
              kClamp = 0x8007D468;
constexpr u32 kLanding = 0x800D5BF8, kLandingSpecial = 0x800D5C54, kDamageLanding = 0x80090984;
// Two floats the damage fall's entry loads from memory: kC1 gives both the start frame and the
// blend, kC2 the rate.
constexpr u32 kC1 = 0x804D8F58, kC2 = 0x804D8F5C;
const f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

// Builds the text of one expected store as the fixture logs it: the absolute address, then the
// stored bytes in hex. The number of digits fixes the width, so a byte written as part of a word
// would not match.
std::string store(u32 offset, const std::string& bytes) { return fmt::format("{:08X}: {}", kFighter + offset, bytes); }

// An empty TestBody makes the fixture a concrete class, so a plain TEST can build a new one for
// every row of its table. Calls, stores and planted answers then cannot leak from one case to the
// next, and indexes into the call log start at 0.
struct ParasolStatesBase : FighterStateFixture {
  ParasolStatesBase() {
    f.register_unit("vantor/ft/kinds/ftCommon/ftCo_ItemParasolOpen");
    f.register_unit("vantor/ft/kinds/ftCommon/ftCo_ItemParasolFall");
    f.register_unit("vantor/ft/kinds/ftCommon/ftCo_ItemParasolFallSpecial");
    f.register_unit("vantor/ft/kinds/ftCommon/ftCo_ItemParasolDamageFall");
  }
  void TestBody() override {}
};

TEST(ParasolOpening, CheckTestsInOrder) {
  struct Case {
    const char* what;
    u8 flags;
    f32 stick_y, rising;
    u32 status;
    // asks_status separates a refusal before the status call from one caused by its answer. Both
    // return 0, so the return value alone could not tell them apart.
    bool asks_status, opens;
  };
  // The order of the tests shows in who reaches the status: 0x04 refuses first, even with 0x01
  // set, then the stick, then the velocity. The 0xFA row sets every bit except those two and still
  // opens, so the other bits have no say; its -0.0 counts as not rising. Only a status of 6 opens.
  const Case cases[] = {
      {"opens", 0x00, 0.8f, -1.0f, 6, true, true},
      {"stick exactly at the threshold, not falling yet", 0x00, 0.6f, 0.0f, 6, true, true},
      {"forbidden", 0x04, 0.8f, -1.0f, 6, false, false},
      {"forbidden even with the stick waived", 0x05, 0.8f, -1.0f, 6, false, false},
      {"stick too low", 0x00, 0.59f, -1.0f, 6, false, false},
      {"NaN stick", 0x00, kNaN, -1.0f, 6, false, false},
      {"stick waived", 0x01, -1.0f, -1.0f, 6, true, true},
      {"stick waived, NaN", 0x01, kNaN, -0.5f, 6, true, true},
      {"rising", 0x00, 0.8f, 0.01f, 6, false, false},
      {"NaN velocity", 0x00, 0.8f, kNaN, 6, false, false},
      {"negative zero velocity", 0xFA, 0.8f, -0.0f, 6, true, true},
      {"status 4", 0x00, 0.8f, -1.0f, 4, true, false},
      {"status 5", 0x00, 0.8f, -1.0f, 5, true, false},
      {"no parasol", 0x00, 0.8f, -1.0f, 0xFFFFFFFF, true, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    ParasolStatesBase t;
    t.plant(kCheck, {kStatus, kOpen});
    t.answer(kStatus, k.status);
    t.f.set_u8(kFighter + 0x2221, k.flags);
    t.set_field(0x624, k.stick_y);
    t.common(0x594, 0.6f);
    t.set_field(0x84, k.rising);
    t.run(kCheck);
    EXPECT_EQ(t.f.cpu().regs.gpr[3], k.opens ? 1u : 0u);
    std::vector<u32> expected;
    if (k.asks_status) expected.push_back(kStatus);
    if (k.opens) expected.push_back(kOpen);
    ASSERT_EQ(t.order(), expected);
    for (u32 n = 0; n < expected.size(); ++n) {
      EXPECT_EQ(t.f.calls()[n].arg(3), kGObj);
      EXPECT_EQ(t.f.calls()[n].lr, FighterStateFixture::site(kCheck, n));
      // r1 is back at the caller's value after the run, so the difference to the logged stack
      // pointer is the size of the function's frame. The same test is used for the other
      // functions, each with its own size.
      EXPECT_EQ(t.f.calls()[n].sp, t.f.cpu().regs.gpr[1] - 24) << "frame";
    }
    EXPECT_TRUE(t.fighter_stores().empty());
  }
}

TEST(ParasolOpening, EntriesByKindWithTheirBitsInOrder) {
  struct Case {
    const char* what;
    u32 kind, own_states;
    u8 flags;
    f32 value;
    u32 state;
    // Each flag change is a store of its own, so the list fixes the order and not just the final
    // byte. A store counts even where it leaves the byte as it was, as with the first one for
    // 0x02.
    std::vector<std::string> bit_stores;  // after the remembered state
  };
  // In the row with 0xF3, clearing 0x01 gives F2, setting 0x08 gives FA, 12.7 is stored as 12, and
  // clearing 0x02 gives F8. The conversion truncates towards zero, so -3.9 becomes -3 (FFFFFFFD).
  // Values beyond the signed 32-bit range stop at its ends: 3e9 gives 7FFFFFFF and -3e9 gives
  // 80000000, which is also the result for NaN.
  const Case cases[] = {
      {"plain", 2, 0, 0xF1, 12.7f, 144, {store(0x2221, "F0"), store(0x2221, "F8")}},
      {"requested value",
       2,
       0,
       0xF3,
       12.7f,
       144,
       {store(0x2221, "F2"), store(0x2221, "FA"), store(0x2104, "0000000C"), store(0x2221, "F8")}},
      {"kind 9 own states",
       9,
       1,
       0x02,
       -3.9f,
       369,
       {store(0x2221, "02"), store(0x2221, "0A"), store(0x2104, "FFFFFFFD"), store(0x2221, "08")}},
      {"kind 9 without",
       9,
       0,
       0x0A,
       1.0f,
       144,
       {store(0x2221, "0A"), store(0x2221, "0A"), store(0x2104, "00000001"), store(0x2221, "08")}},
      {"another kind with the word set", 4, 1, 0x00, 1.0f, 144, {store(0x2221, "00"), store(0x2221, "08")}},
      {"NaN saturates",
       2,
       0,
       0x02,
       kNaN,
       144,
       {store(0x2221, "02"), store(0x2221, "0A"), store(0x2104, "80000000"), store(0x2221, "08")}},
      {"too large saturates",
       2,
       0,
       0x02,
       3e9f,
       144,
       {store(0x2221, "02"), store(0x2221, "0A"), store(0x2104, "7FFFFFFF"), store(0x2221, "08")}},
      {"too small saturates",
       2,
       0,
       0x02,
       -3e9f,
       144,
       {store(0x2221, "02"), store(0x2221, "0A"), store(0x2104, "80000000"), store(0x2221, "08")}},
  };
  // Both entries must behave alike in every row except for the blend, 0 for kOpen and 10 for
  // kOpenBlend.
  for (const u32 fn : {kOpen, kOpenBlend}) {
    for (const Case& k : cases) {
      SCOPED_TRACE(fmt::format("{:08X} {}", fn, k.what));
      ParasolStatesBase t;
      t.plant(fn, {kChangeMotionState, kAnimSetup});
      t.f.set_u32(kFighter + 0x4, k.kind);
      t.f.set_u32(kFighter + 0x2238, k.own_states);
      t.f.set_u32(kFighter + 0x10, 0x23);
      t.f.set_u32(kFighter + 0x2340, 0xABCD);
      t.f.set_u32(kFighter + 0x2104, 0x5A5A5A5A);
      t.f.set_u8(kFighter + 0x2221, k.flags);
      t.common(0x59C, k.value);
      u32 remembered_at_change = 0;
      // Reads the remembered state at the moment of the call. The entry has to store it before
      // changing the state; if it did so afterwards, 0xABCD would be seen here although the final
      // memory would look right.
      t.stand_in(kChangeMotionState, [&](rt::Cpu&) { remembered_at_change = t.word(0x2340); });
      t.run(fn);
      ASSERT_EQ(t.order(), (std::vector<u32>{kChangeMotionState, kAnimSetup}));
      EXPECT_EQ(remembered_at_change, 0x23u);
      const StateChange c = t.state_changes()[0];
      EXPECT_EQ(c.gobj, kGObj);
      EXPECT_EQ(c.state, k.state);
      EXPECT_EQ(c.flags, 0u);
      EXPECT_EQ(c.partner, 0u);
      EXPECT_EQ(c.frame, 0.0);
      EXPECT_EQ(c.rate, 1.0);
      EXPECT_EQ(c.blend, fn == kOpenBlend ? 10.0 : 0.0);
      EXPECT_EQ(c.lr, FighterStateFixture::site(fn, 0));
      EXPECT_EQ(t.f.calls()[0].sp, t.f.cpu().regs.gpr[1] - 40) << "frame";
      EXPECT_EQ(t.f.calls()[1].arg(3), kGObj);
      EXPECT_EQ(t.f.calls()[1].lr, FighterStateFixture::site(fn, 1));
      // The whole list is compared, so a store too many fails as well. In the rows without bit
      // 0x02 that covers the word at 0x2104, which must not be written at all.
      std::vector<std::string> stores = {store(0x2340, "00000023")};
      stores.insert(stores.end(), k.bit_stores.begin(), k.bit_stores.end());
      EXPECT_EQ(t.fighter_stores(), stores);
    }
  }
}

// The value goes through the conversion slot the entry's guest code uses
// (stfd to 24(r1), lwz from 28(r1) here): the whole image is stored there and
// the integer read back from its low word.
TEST(ParasolOpening, EntryConvertsThroughItsGuestSlot) {
  // A PowerPC load or store holds its opcode in the top six bits, then the data register, the base
  // register from bit 16 up and the offset in the low half. Opcode 54 with base 1 and offset 24
  // gives 0xD8010018; opcode 32 with offset 28 gives 0x8001001C. The data register field stays 0
  // in both.
  constexpr u32 kStfd = (54u << 26) | (1u << 16) | 24, kLwz = (32u << 26) | (1u << 16) | 28;
  for (const u32 fn : {kOpen, kOpenBlend}) {
    SCOPED_TRACE(fmt::format("{:08X}", fn));
    ParasolStatesBase t;
    t.plant(fn, {kChangeMotionState, kAnimSetup});
    t.f.set_u32(fn + 8, kStfd);
    t.f.set_u32(fn + 12, kLwz);
    t.f.set_u32(fn + 16, 0x4E800020);
    // Without this bit the entry skips the conversion and the slot would stay unused.
    t.f.set_u8(kFighter + 0x2221, 0x02);
    t.common(0x59C, -7.75f);
    // The stack pointer inside the entry, 40 bytes below the caller's. The slot covers sp + 24 to
    // sp + 31, and since the guest is big-endian the integer is in the second word, at sp + 28.
    const u32 sp = t.f.cpu().regs.gpr[1] - 40;
    t.run(fn);
    EXPECT_EQ(rt::read32(t.f.cpu(), sp + 28), 0xFFFFFFF9u);
    EXPECT_EQ(t.word(0x2104), 0xFFFFFFF9u);
    // A store's text is ten characters of address, colon and space, followed by two digits a byte.
    // Sixteen digits therefore mean one store of eight bytes; two stores of four would leave the
    // same memory but fail here.
    bool slot_written = false;
    for (const std::string& st : testing::store_texts(t.log))
      slot_written |= st.rfind(fmt::format("{:08X}: ", sp + 24), 0) == 0 && st.size() == 10 + 16;
    EXPECT_TRUE(slot_written) << "the image is stored as one double";
  }
}

TEST(ParasolOpening, AnimationEndPassesToTheFall) {
  struct Case {
    u32 left, came_from;
    // Empty when the animation is still running and no fall may be entered.
    std::optional<u32> next;
  };
  // The remembered state is compared as a whole word: 0x80000023 shares its low bits with 35
  // (0x23) but still leads to the ordinary fall. With an answer of 1 even 35 leads nowhere.
  for (const Case k : {Case{1, 35, std::nullopt}, Case{0, 35, kSpecialEnter}, Case{0, 34, kFallEnter},
                       Case{0, 0x80000023, kFallEnter}}) {
    SCOPED_TRACE(fmt::format("left {} from {:#x}", k.left, k.came_from));
    ParasolStatesBase t;
    t.plant(kOpenAnim, {kFramesLeft, kSpecialEnter, kFallEnter});
    t.answer(kFramesLeft, k.left);
    t.f.set_u32(kFighter + 0x2340, k.came_from);
    t.run(kOpenAnim);
    std::vector<u32> expected = {kFramesLeft};
    if (k.next) expected.push_back(*k.next);
    ASSERT_EQ(t.order(), expected);
    for (const testing::StubCall& c : t.f.calls()) {
      EXPECT_EQ(c.arg(3), kGObj);
      EXPECT_EQ(c.sp, t.f.cpu().regs.gpr[1] - 24) << "frame";
    }
  }
}

TEST(ParasolInput, OpeningRunsItsChecksUnlessFromTheSpecialFall) {
  const std::vector<u32> checks = {kSpecialAir, kItemThrowCheck, kAirGrab, kAirAttack};
  for (const u32 came_from : {34u, 35u}) {
    // acting is the index of the check that answers; the extra round with acting equal to the size
    // has none answering, and only then does the chain reach the jump.
    for (std::size_t acting = 0; acting <= checks.size(); ++acting) {
      SCOPED_TRACE(fmt::format("from {} acting {}", came_from, acting));
      ParasolStatesBase t;
      t.plant(kOpenIasa, {kSpecialAir, kItemThrowCheck, kAirGrab, kAirAttack, kJump});
      for (const u32 c : checks) t.answer(c, 0);
      // Only the top bit is set, so a port that tested for a positive number or looked at the low
      // byte would miss this answer. Any nonzero result must end the chain.
      if (acting < checks.size()) t.answer(checks[acting], 0x80000000);
      t.f.set_u32(kFighter + 0x2340, came_from);
      // Leaves a nonzero value in r4, so the 0 that kItemThrowCheck receives has to be set by the
      // callback itself.
      t.f.cpu().regs.gpr[4] = 0x4444;
      t.run(kOpenIasa);
      std::vector<u32> expected;
      // From state 35 the answers play no part: the list stays empty and the jump is expected in
      // every round, even where a check would have acted.
      if (came_from != 35) {
        // The check that acts is itself called, hence n <= acting. With acting 1 the expected
        // calls are the first two checks and no jump.
        for (std::size_t n = 0; n < checks.size() && n <= acting; ++n) expected.push_back(checks[n]);
      }
      if (came_from == 35 || acting == checks.size()) expected.push_back(kJump);
      ASSERT_EQ(t.order(), expected);
      for (const testing::StubCall& c : t.f.calls()) {
        EXPECT_EQ(c.arg(3), kGObj);
        EXPECT_EQ(c.sp, t.f.cpu().regs.gpr[1] - 32) << "frame";
        if (c.target == kItemThrowCheck) {
          EXPECT_EQ(c.arg(4), 0u);
        }
      }
    }
  }
}

TEST(ParasolInput, FallsCloseWithTheStickDown) {
  struct Tail {
    const char* what;
    f32 stick_y;
    u32 closes;
  };
  // The first two rows would be allowed to close, yet must not even ask: the stick is tested
  // before kClose is called. The threshold itself counts as down.
  const Tail tails[] = {
      {"stick up", 0.2f, 1},
      {"stick NaN", kNaN, 1},
      {"at the threshold, closes", -0.5f, 1},
      {"below, cannot close", -0.9f, 0},
  };
  struct Fn {
    const char* name;
    u32 fn, frame;
    std::vector<u32> checks;
    // Where an allowed closing leads, which differs between the two falls.
    u32 close_exit;
  };
  const Fn fns[] = {
      {"fall", kFallIasa, 24, {kSpecialAir, kItemThrowCheck, kAirGrab, kAirCheck, kAirAttack}, kFall},
      {"special fall", kSpecialIasa, 32, {}, kSpecialFall},
  };
  for (const Fn& fn : fns) {
    // kJump stands twice because each function has two places that call it, and each needs its own
    // site number.
    std::vector<u32> planted = fn.checks;
    planted.insert(planted.end(), {kClose, fn.close_exit, kJump, kJump});
    // The site of kClose, right after the checks: 5 for the fall and 0 for the special fall. The
    // exit follows at 6 or 1, the two jumps at 7 and 8 or at 2 and 3.
    const u32 close_at = u32(fn.checks.size());
    for (const Tail& k : tails) {
      SCOPED_TRACE(fmt::format("{}: {}", fn.name, k.what));
      ParasolStatesBase t;
      t.plant(fn.fn, planted);
      t.answer(kClose, k.closes);
      t.set_field(0x624, k.stick_y);
      t.common(0x598, -0.5f);
      t.run(fn.fn);
      std::vector<u32> expected = fn.checks;
      // NaN compares false and so belongs with the stick that is not down, as the callback must
      // treat it.
      const bool down = k.stick_y <= -0.5f;
      if (down) expected.push_back(kClose);
      expected.push_back(down && k.closes ? fn.close_exit : kJump);
      ASSERT_EQ(t.order(), expected);
      const testing::StubCall last = t.f.calls().back();
      EXPECT_EQ(last.arg(3), kGObj);
      // The jump after a refused closing is the first jump site, the jump with
      // the stick up the second.
      EXPECT_EQ(last.lr, FighterStateFixture::site(fn.fn, close_at + (last.target != kJump ? 1 : down ? 2 : 3)));
      EXPECT_EQ(last.sp, t.f.cpu().regs.gpr[1] - fn.frame) << "frame";
      for (std::size_t n = 0; n < fn.checks.size(); ++n) {
        EXPECT_EQ(t.f.calls()[n].lr, FighterStateFixture::site(fn.fn, u32(n)));
        if (fn.checks[n] == kItemThrowCheck) {
          EXPECT_EQ(t.f.calls()[n].arg(4), 0u);
        }
      }
    }
  }
}

TEST(ParasolInput, FallStopsAtTheFirstCheckThatActs) {
  const std::vector<u32> checks = {kSpecialAir, kItemThrowCheck, kAirGrab, kAirCheck, kAirAttack};
  for (std::size_t acting = 0; acting < checks.size(); ++acting) {
    SCOPED_TRACE(acting);
    ParasolStatesBase t;
    t.plant(kFallIasa, {kSpecialAir, kItemThrowCheck, kAirGrab, kAirCheck, kAirAttack, kClose, kFall, kJump, kJump});
    // The answer is 2 so that a test for exactly 1 would fail; each check in turn is the one that
    // acts.
    t.answer(checks[acting], 2);
    // With the stick fully down, a callback that failed to stop would go on to ask kClose and show
    // up as an extra call.
    t.set_field(0x624, -1.0f);
    t.run(kFallIasa);
    // The calls up to and including the acting check: for acting 2, the first three.
    EXPECT_EQ(t.order(), std::vector<u32>(checks.begin(), checks.begin() + long(acting) + 1));
  }
}

TEST(ParasolPhysics, FallAndDrift) {
  struct Case {
    const char* what;
    f32 x, dead_zone;
    bool drifts;
  };
  // The comparison is on the stick's size and includes the edge, while the drift keeps the stick's
  // sign. A NaN on either side of it gives no drift.
  const Case cases[] = {
      {"right", 0.8f, 0.3f, true},
      {"left keeps its sign", -0.8f, 0.3f, true},
      {"at the dead zone", 0.3f, 0.3f, true},
      {"at the dead zone, left", -0.3f, 0.3f, true},
      {"inside", 0.29f, 0.3f, false},
      {"inside, left", -0.29f, 0.3f, false},
      {"NaN stick", kNaN, 0.3f, false},
      {"NaN dead zone", 0.8f, kNaN, false},
  };
  for (const u32 fn : {kOpenPhys, kFallPhys, kSpecialPhys}) {
    for (const Case& k : cases) {
      SCOPED_TRACE(fmt::format("{:08X} {}", fn, k.what));
      ParasolStatesBase t;
      t.plant(kOpenPhys, {kCommonFall, kAccel});
      if (fn != kOpenPhys) t.plant_sites(fn, {kOpenPhys});
      t.set_field(0x16C, 0.11f);
      t.set_field(0x170, 2.9f);
      t.set_field(0x174, 0.07f);
      t.set_field(0x17C, 1.3f);
      t.set_field(0x180, 0.013f);
      t.set_field(0x620, k.x);
      t.common(0x590, 0.35f);
      t.common(0x58C, 0.85f);
      t.common(0x258, k.dead_zone);
      t.run(fn);
      ASSERT_EQ(t.order(), (std::vector<u32>{kCommonFall, kAccel}));
      const testing::StubCall fall = t.f.calls()[0], accel = t.f.calls()[1];
      EXPECT_EQ(fall.arg(3), kFighter);
      EXPECT_EQ(fall.farg(1), ppc::fmuls(f64(0.11f), f64(0.35f)));
      EXPECT_EQ(fall.farg(2), ppc::fmuls(f64(2.9f), f64(0.35f)));
      EXPECT_EQ(fall.lr, FighterStateFixture::site(kOpenPhys, 0));
      EXPECT_EQ(accel.arg(3), kFighter);
      // Two single-precision multiplies, the inner one first, each rounding its result. For a
      // stick of -0.8 the inner product is about -0.056 and the result about -0.0476. Inside the
      // dead zone both values are 0.
      const f64 a = k.drifts ? ppc::fmuls(f64(0.85f), ppc::fmuls(f64(k.x), f64(0.07f))) : 0.0;
      const f64 v = k.drifts ? ppc::fmuls(f64(0.85f), ppc::fmuls(f64(k.x), f64(1.3f))) : 0.0;
      EXPECT_EQ(accel.farg(1), a);
      EXPECT_EQ(accel.farg(2), v);
      EXPECT_EQ(accel.farg(3), f64(0.013f));
      EXPECT_EQ(accel.lr, FighterStateFixture::site(kOpenPhys, 1));
      // The physics has a frame of 24 bytes; reached through a forwarder, its callees see 24 + 8 =
      // 32.
      const u32 frames = fn == kOpenPhys ? 24 : 32;  // a forwarder's 8 bytes above the physics
      EXPECT_EQ(accel.sp, t.f.cpu().regs.gpr[1] - frames) << "frames";
      EXPECT_TRUE(t.fighter_stores().empty());
    }
  }
}

TEST(ParasolEntries, FallEntries) {
  struct Case {
    const char* what;
    u32 fn, kind, own_states, state, flags;
  };
  // State 370 takes both kind 9 and a nonzero word; the word alone (kind 2) or the kind alone
  // gives 146. The ordinary fall gets 145 even with both set, so it makes no such choice.
  const Case cases[] = {
      {"fall", kFallEnter, 9, 1, 145, 0x408},
      {"special fall", kSpecialEnter, 2, 1, 146, 0x408},
      {"special fall, kind 9 own state", kSpecialEnter, 9, 1, 370, 0x408},
      {"special fall, kind 9 without", kSpecialEnter, 9, 0, 146, 0x408},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    ParasolStatesBase t;
    t.plant(k.fn, {kChangeMotionState});
    t.f.set_u32(kFighter + 0x4, k.kind);
    t.f.set_u32(kFighter + 0x2238, k.own_states);
    t.run(k.fn);
    ASSERT_EQ(t.state_changes().size(), 1u);
    const StateChange c = t.state_changes()[0];
    EXPECT_EQ(c.gobj, kGObj);
    EXPECT_EQ(c.state, k.state);
    EXPECT_EQ(c.flags, k.flags);
    EXPECT_EQ(c.partner, 0u);
    EXPECT_EQ(c.frame, 0.0);
    EXPECT_EQ(c.rate, 1.0);
    EXPECT_EQ(c.blend, 0.0);
    EXPECT_EQ(c.lr, FighterStateFixture::site(k.fn, 0));
    EXPECT_EQ(t.f.calls()[0].sp, t.f.cpu().regs.gpr[1] - 8) << "frame";
  }
}

// The damage fall's entry keeps the fighter in r31, saved in its frame and
// restored, and the return address in the caller's frame; its floats come
// from the small data at each call.
TEST(ParasolEntries, DamageFallEntry) {
  ParasolStatesBase t;
  t.plant(kDamageEnter, {kChangeMotionState, kClamp});
  t.f.set_f32(kC1, 2.5f);
  t.f.set_f32(kC2, 0.625f);
  // A marker for the caller's r31. The function may use the register but has to hand it back
  // unchanged.
  t.f.cpu().regs.gpr[31] = 0x31313131;
  u32 r31_at_change = 0;
  // Catches r31 in the middle of the function, where it must hold the fighter. After the return
  // only the restored marker could be seen.
  t.stand_in(kChangeMotionState, [&](rt::Cpu& c) { r31_at_change = c.regs.gpr[31]; });
  const u32 caller_sp = t.f.cpu().regs.gpr[1];
  const u32 sp = caller_sp - 24;
  t.run(kDamageEnter);
  ASSERT_EQ(t.order(), (std::vector<u32>{kChangeMotionState, kClamp}));
  const StateChange c = t.state_changes()[0];
  EXPECT_EQ(c.gobj, kGObj);
  EXPECT_EQ(c.state, 147u);
  EXPECT_EQ(c.flags, 1u);
  EXPECT_EQ(c.partner, 0u);
  EXPECT_EQ(c.frame, 2.5);
  EXPECT_EQ(c.rate, 0.625);
  EXPECT_EQ(c.blend, 2.5);
  EXPECT_EQ(c.lr, FighterStateFixture::site(kDamageEnter, 0));
  EXPECT_EQ(r31_at_change, kFighter);
  const testing::StubCall clamp = t.f.calls()[1];
  EXPECT_EQ(clamp.arg(3), kFighter);
  EXPECT_EQ(clamp.lr, FighterStateFixture::site(kDamageEnter, 1));
  EXPECT_EQ(clamp.sp, sp) << "frame";
  EXPECT_EQ(t.f.cpu().regs.gpr[31], 0x31313131u);
  // r31 is saved in the last word of the 24-byte frame. The return address goes to the word at
  // offset 4 in the caller's frame, where the PowerPC calling convention places it.
  EXPECT_EQ(rt::read32(t.f.cpu(), sp + 20), 0x31313131u);
  EXPECT_EQ(rt::read32(t.f.cpu(), caller_sp + 4), testing::kReturnAddress);

  // Other constants are read again, not kept.
  t.f.set_f32(kC1, -1.0f);
  t.f.set_f32(kC2, 3.0f);
  t.run(kDamageEnter);
  // The same fixture runs twice, so the second run's change is at index 1.
  EXPECT_EQ(t.state_changes()[1].frame, -1.0);
  EXPECT_EQ(t.state_changes()[1].rate, 3.0);
}

TEST(ParasolEntries, Forwarders) {
  struct Case {
    u32 fn, callee;
    // The value a forwarder must put in r4, for the collision ones the landing function to call.
    // Empty means r4 has to pass through as it came, which the marker 0xAAAA4444 shows.
    std::optional<u32> r4;
  };
  const Case cases[] = {
      {kOpenColl, kCollStep, kLanding},
      {kFallColl, kCollStep, kLanding},
      {kSpecialColl, kCollStep, kLandingSpecial},
      {kDamageColl, kCollStep, kDamageLanding},
      {kDamageIasa, kDamageFallIasa, std::nullopt},
      {kDamagePhys, kAirPhys, std::nullopt},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(fmt::format("{:08X}", k.fn));
    ParasolStatesBase t;
    t.plant(k.fn, {k.callee});
    t.f.cpu().regs.gpr[4] = 0xAAAA4444;
    t.run(k.fn);
    ASSERT_EQ(t.order(), (std::vector<u32>{k.callee}));
    const testing::StubCall c = t.f.calls()[0];
    EXPECT_EQ(c.arg(3), kGObj);
    EXPECT_EQ(c.arg(4), k.r4.value_or(0xAAAA4444));
    EXPECT_EQ(c.lr, FighterStateFixture::site(k.fn, 0));
    // Even these one-call functions open a frame of 8 bytes, and the callee must see it.
    EXPECT_EQ(c.sp, t.f.cpu().regs.gpr[1] - 8) << "frame";
  }
  // Each of these addresses lies four bytes, one instruction, before the input callback of its
  // fall. The functions there do nothing: no call and not a single store, not even to the stack.
  for (const u32 fn : {0x800CF2B8u, 0x800CF424u, 0x800CF528u}) {
    ParasolStatesBase t;
    t.run(fn);
    EXPECT_TRUE(t.log.empty());
    EXPECT_TRUE(t.f.calls().empty());
  }
}

}  // namespace parasol_states
}  // namespace korv::game::ft_state_test
