// The knock-out bookkeeping: the clean-up of what the fighter holds, the
// stock and statistics accounting, the rumble and the voice. Each case lists
// the planted calls it expects by their position, so that a call made from
// the wrong site or with a value read at the wrong moment shows.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "fighter_state_fixture.h"
#include "rt/access.h"

namespace korv::game::ft_movement_knockout_test {
namespace {

using ft_state_test::kCommonData;
using ft_state_test::kFighter;
using ft_state_test::kGObj;
using ft_state_test::kPointerCall;

// Entry addresses of the four routines under test. Each test plants its calls in one of them and
// then runs that one.
constexpr u32 kCleanUp = 0x800D331C, kAccounting = 0x800D34E0, kRumble = 0x800D35FC, kVoice = 0x800D38B8;
// The other fighter of a hold. The constructor links its object and its record to each other, and
// the accounting test uses the object as a stranger occupying the slot.
constexpr u32 kPartnerGObj = 0x80AE0000, kPartner = 0x80AF0000;

// Shares the partner set-up and the call comparison among the four tests. Memory and the call log
// carry over from one run to the next, so the tests rewrite their inputs for each case and look
// only at calls logged after a saved count.
class KnockOutBookkeeping : public ft_state_test::FighterStateFixture {
 protected:
  KnockOutBookkeeping() {
    f.register_unit("vantor/ft/ft_0D31");
    // The link runs both ways: the object holds its record at +0x2C, and the record holds its
    // object in its first word. The rumble test builds its list entries with the same +0x2C link.
    f.set_u32(kPartnerGObj + 0x2C, kPartner);
    f.set_u32(kPartner, kPartnerGObj);
  }

  // Checks the calls made since `before` against positions in `sites`; a
  // pointer call names its target in `pointer_targets` by position.
  void expect_calls(std::size_t before, u32 function, const std::vector<u32>& sites, const std::vector<u32>& expected,
                    const std::vector<std::pair<u32, u32>>& pointer_targets = {}) {
    // Pairs of target and return address, in call order. Comparing the return address as well
    // tells apart two sites that call the same function, which a comparison of targets alone would
    // let through.
    std::vector<std::pair<u32, u32>> got, want;
    for (std::size_t i = before; i < f.calls().size(); ++i) got.emplace_back(f.calls()[i].target, f.calls()[i].lr);
    // Each number is an index into the site list. A kPointerCall entry is only a placeholder
    // there, so its real target has to come from pointer_targets.
    for (const u32 n : expected) {
      u32 target = sites[n];
      for (const auto& [at, to] : pointer_targets)
        if (at == n) target = to;
      want.emplace_back(target, site(function, n));
    }
    EXPECT_EQ(got, want);
  }

  // Register 1 is the stack pointer. Read it before the run: each test expects its calls to see
  // this value less the routine's frame, for example 40 bytes in the clean-up.
  u32 sp_before_run() { return f.cpu().regs.gpr[1]; }
};

// --- Clean-up ---------------------------------------------------------------

constexpr u32 kIsSub = 0x800874BC, kPlayerIndex = 0x80086BE0, kCredit = 0x8004065C, kThrowRelease = 0x800DD100;
constexpr u32 kRelease = 0x8007E2FC, kFreeItem = 0x8026A8EC, kItemStatA = 0x8003EA08, kItemStatB = 0x8003EA74;
constexpr u32 kDetach = 0x8007F8E8, kDetachA = 0x8007F9B4, kDetachB = 0x8007FF74, kBitA = 0x800C8540;
constexpr u32 kBitB = 0x800C8A64, kLast = 0x8007DB24;
// The low bits of these addresses are clear, so the cases can set them in the stored pointers and
// still expect the plain address as the call target.
constexpr u32 kHookE4 = 0x80700000, kHookE8 = 0x80700100, kHookE0 = 0x80700200;
// The order matters, because the cases name calls by index here: 2 and 3 are the two credit calls,
// 4 to 6 the pointer calls, 9, 13 and 16 the item frees, and 12 and 15 the kDetach calls.
const std::vector<u32> kCleanUpSites = {kIsSub,       kPlayerIndex,  kCredit,  kCredit,   kPointerCall, kPointerCall,
                                        kPointerCall, kThrowRelease, kRelease, kFreeItem, kItemStatA,   kItemStatB,
                                        kDetach,      kFreeItem,     kDetachA, kDetach,   kFreeItem,    kDetachB,
                                        kBitA,        kBitB,         kLast};

TEST_F(KnockOutBookkeeping, CleanUpLetsGoOfEverythingInItsOrder) {
  answer(kIsSub, 1);
  // The upper byte is there to be dropped: the credit call from position 2 must receive 3, not
  // 0x1203.
  answer(kPlayerIndex, 0x1203);
  for (const u32 h : {kHookE4, kHookE8, kHookE0}) stand_in(h);
  // The release of an attached item clears its word; the next free must read it again.
  stand_in(kDetach, [this](rt::Cpu&) {
    // Each word moves on by 0x40 when its turn comes. After the first call +0x197C no longer
    // matches, so the second call falls through to +0x1980. A free that used a value loaded before
    // the detach would pass 0x80B00000 instead of 0x80B00040.
    if (rt::read32(f.cpu(), kFighter + 0x197C) == 0x80B00000)
      f.set_u32(kFighter + 0x197C, 0x80B00040);
    else if (rt::read32(f.cpu(), kFighter + 0x1980) == 0x80B10000)
      f.set_u32(kFighter + 0x1980, 0x80B10040);
  });
  plant(kCleanUp, kCleanUpSites);
  // A partner_credit of 0x77 means the planted value must survive, and 5 means the fighter's own
  // byte at +0xC was written there. In credited, 6 stands for no slot: with 4 the call at position
  // 3 is added, with 6 it is absent.
  struct Case {
    const char* name;
    u32 partner;
    u8 grab_mode, partner_second, own_second;
    u32 credited;
    bool hooks, items;
    u8 bit_a, bit_b;
    std::vector<u32> calls;
    u32 partner_credit;  // the partner's +0x2180 afterwards
  };
  const Case cases[] = {
      {"nothing held", 0, 0, 0, 0, 6, false, false, 0, 0, {7, 8, 20}, 0x77},
      {"partner credited directly", kPartnerGObj, 0x04, 0, 0, 6, false, false, 0, 0, {7, 8, 20}, 5},
      {"second partner not credited", kPartnerGObj, 0x04, 0x08, 0, 6, false, false, 0, 0, {7, 8, 20}, 0x77},
      {"partner credited by slot", kPartnerGObj, 0, 0, 0, 6, false, false, 0, 0, {0, 1, 2, 7, 8, 20}, 0x77},
      {"second fighter credits none", kPartnerGObj, 0, 0, 0x08, 6, false, false, 0, 0, {7, 8, 20}, 0x77},
      {"credit owed to a slot", kPartnerGObj, 0, 0, 0, 4, false, false, 0, 0, {0, 1, 2, 3, 7, 8, 20}, 0x77},
      {"hooks", 0, 0, 0, 0, 6, true, false, 0, 0, {4, 5, 6, 7, 8, 20}, 0x77},
      {"items and bits",
       0,
       0,
       0,
       0x08,
       6,
       false,
       true,
       0x01,
       0x08,
       {7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20},
       0x77},
  };
  // Every input is written again for each case, since a flag or pointer left from the case before
  // would change which calls are made.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    f.set_u8(kFighter + 0xC, 5);
    f.set_u32(kFighter + 0x10, 0x123);
    f.set_u8(kFighter + 0x2073, 0xC5);
    // Zeroed so that the values copied here by the previous case cannot satisfy the checks at the
    // end of this one.
    f.set_u32(kFighter + 0x236C, 0);
    f.set_u32(kFighter + 0x2370, 0);
    f.set_u32(kFighter + 0x1A58, c.partner);
    f.set_u8(kFighter + 0x221B, c.grab_mode);
    f.set_u8(kPartner + 0x221F, c.partner_second);
    f.set_u32(kPartner + 0x2180, 0x77);
    f.set_u8(kFighter + 0x221F, c.own_second);
    f.set_u32(kFighter + 0x2180, c.credited);
    // The low two bits are set on purpose. A branch through a register ignores them on this
    // processor, so the logged target must be the aligned address.
    f.set_u32(kFighter + 0x21E4, c.hooks ? kHookE4 | 3 : 0);
    f.set_u32(kFighter + 0x21E8, c.hooks ? kHookE8 | 1 : 0);
    f.set_u32(kFighter + 0x21E0, c.hooks ? kHookE0 | 2 : 0);
    f.set_u32(kFighter + 0x1974, c.items ? 0x80B20000 : 0);
    f.set_u32(kFighter + 0x197C, c.items ? 0x80B00000 : 0);
    f.set_u32(kFighter + 0x1980, c.items ? 0x80B10000 : 0);
    f.set_u8(kFighter + 0x2223, c.bit_a);
    f.set_u8(kFighter + 0x2226, c.bit_b);
    const u32 sp = sp_before_run();
    const std::size_t before = f.calls().size();
    run(kCleanUp);
    expect_calls(before, kCleanUp, kCleanUpSites, c.calls, {{4, kHookE4}, {5, kHookE8}, {6, kHookE0}});
    for (std::size_t i = before; i < f.calls().size(); ++i) {
      const auto& call = f.calls()[i];
      EXPECT_EQ(call.sp, sp - 40) << std::hex << call.target;
      const u32 target = call.target;
      if (target == kIsSub || target == kPlayerIndex) {
        EXPECT_EQ(call.arg(3), kPartnerGObj);
      }
      // The two credit sites differ in their arguments: position 2 passes the partner's slot 3
      // with 1, position 3 passes the slot 4 planted at +0x2180 with 0.
      if (target == kCredit) {
        EXPECT_EQ(call.arg(3), call.lr == site(kCleanUp, 2) ? 3u : 4u);
      }
      if (target == kCredit) {
        EXPECT_EQ(call.arg(4), call.lr == site(kCleanUp, 2) ? 1u : 0u);
      }
      // The 1 is the planted 0x08 at +0x221F brought down to a plain 0 or 1.
      if (target == kItemStatA || target == kItemStatB) {
        EXPECT_EQ(call.arg(3), 5u);
        EXPECT_EQ(call.arg(4), 1u);
      }
      const bool takes_gobj = target == kThrowRelease || target == kRelease || target == kDetach ||
                              target == kDetachA || target == kDetachB || target == kBitA || target == kBitB ||
                              target == kLast || target == kHookE4 || target == kHookE8 || target == kHookE0;
      if (takes_gobj) {
        EXPECT_EQ(call.arg(3), kGObj) << std::hex << target;
      }
    }
    if (c.items) {
      const auto frees = f.calls_to(kFreeItem);
      ASSERT_GE(frees.size(), 3u);
      EXPECT_EQ(frees[frees.size() - 3].arg(3), 0x80B20000u);
      EXPECT_EQ(frees[frees.size() - 2].arg(3), 0x80B00040u);
      EXPECT_EQ(frees[frees.size() - 1].arg(3), 0x80B10040u);
      EXPECT_EQ(word(0x1974), 0u);
    }
    EXPECT_EQ(rt::read32(f.cpu(), kPartner + 0x2180), c.partner_credit);
    // The word at +0x10 and the byte at +0x2073 are kept at +0x236C and +0x2370. The byte must be
    // widened without its sign, 0xC5 and not 0xFFFFFFC5. The accounting passes these two words on
    // to kFallStats.
    EXPECT_EQ(word(0x236C), 0x123u);
    EXPECT_EQ(word(0x2370), 0xC5u);
    // The two copies must be the last stores to the fighter, in this order. Each entry begins with
    // the address in eight hex digits, so the prefix is enough.
    const auto stores = fighter_stores();
    ASSERT_GE(stores.size(), 2u);
    EXPECT_EQ(stores[stores.size() - 2].substr(0, 8), "8061236C");
    EXPECT_EQ(stores.back().substr(0, 8), "80612370");
  }
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x800D331Cu, 0x8004065Cu), (std::vector<u32>{12, 12, 16}));
  // A call at position n returns to offset 4 * (n + 1), so kDetach at 12 and 15 gives 52 and 64.
  // The lists gather all the cases: the credit call gives 12 twice because two cases reach
  // position 2, and 16 once for position 3.
  EXPECT_EQ(testing::return_offsets(f, 0x800D331Cu, 0x8007F8E8u), (std::vector<u32>{52, 64}));
  EXPECT_EQ(testing::return_offsets(f, 0x800D331Cu, 0x8026A8ECu), (std::vector<u32>{40, 56, 68}));
}

// --- Accounting ---------------------------------------------------------------

constexpr u32 kGetFalls = 0x80034D78, kSetFalls = 0x80034E8C, kResetStale = 0x80037168, kMode = 0x8016B094;
constexpr u32 kOtherMode = 0x8016B0E8, kEntity = 0x80034110, kLoseStock = 0x80033CE0, kStocks = 0x80033BD8;
constexpr u32 kMatchFrames = 0x80035184, kSelfDestruct = 0x80035320, kKOs = 0x80034FA8, kFallStats = 0x8003D644;
constexpr u32 kSetHP = 0x80034418;
// kMode stands at positions 3 and 7 because the routine asks twice: first to decide whether a
// stock is taken, then to decide whether the remaining stocks are looked at.
const std::vector<u32> kAccountingSites = {kGetFalls,     kSetFalls,  kResetStale, kMode,   kOtherMode,
                                           kEntity,       kLoseStock, kMode,       kStocks, kMatchFrames,
                                           kSelfDestruct, kKOs,       kFallStats,  kSetHP};

TEST_F(KnockOutBookkeeping, AccountingTakesTheStockOnlyForTheSlotsOwnFighter) {
  u32 mode = 0, other_mode = 0, entity = 0, stocks = 0;
  answer(kGetFalls, 0x41);
  stand_in(kMode, [&mode](rt::Cpu& cpu) { cpu.regs.gpr[3] = mode; });
  stand_in(kOtherMode, [&other_mode](rt::Cpu& cpu) { cpu.regs.gpr[3] = other_mode; });
  stand_in(kEntity, [&entity](rt::Cpu& cpu) { cpu.regs.gpr[3] = entity; });
  stand_in(kStocks, [&stocks](rt::Cpu& cpu) { cpu.regs.gpr[3] = stocks; });
  plant(kAccounting, kAccountingSites);
  struct Case {
    const char* name;
    u32 mode, other_mode, entity, stocks, attacker;
    u8 second;
    std::vector<u32> calls;
  };
  // If kMode answers 0, kOtherMode is asked, and either one leads to the entity check at 5. The
  // stock is taken at 6 only if the slot's entity is this fighter's object. A count of 0 or less
  // adds 9, and 0xFFFFFFFF shows that the comparison is signed. An attacker of 6 selects 10, any
  // other planted value 11, even 4, which is the fighter's own slot.
  const Case cases[] = {
      {"no stock mode", 0, 0, kGObj, 0, 6, 0, {0, 1, 2, 3, 4, 7, 10, 12, 13}},
      {"other mode takes the stock", 0, 1, kGObj, 0, 2, 0x08, {0, 1, 2, 3, 4, 5, 6, 7, 11, 12, 13}},
      {"stocks left", 1, 0, kGObj, 1, 6, 0, {0, 1, 2, 3, 5, 6, 7, 8, 10, 12, 13}},
      {"last stock", 1, 0, kGObj, 0, 4, 0x08, {0, 1, 2, 3, 5, 6, 7, 8, 9, 11, 12, 13}},
      {"below zero", 1, 0, kGObj, 0xFFFFFFFF, 6, 0, {0, 1, 2, 3, 5, 6, 7, 8, 9, 10, 12, 13}},
      {"slot holds another fighter", 1, 0, kPartnerGObj, 1, 4, 0, {0, 1, 2, 3, 5, 7, 8, 11, 12, 13}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    mode = c.mode;
    other_mode = c.other_mode;
    entity = c.entity;
    stocks = c.stocks;
    f.set_u8(kFighter + 0xC, 4);
    f.set_u8(kFighter + 0x221F, c.second);
    f.set_u32(kFighter + 0x18C4, c.attacker);
    f.set_u32(kFighter + 0x236C, 0x15A);
    f.set_u32(kFighter + 0x2370, 0xC5);
    // The flag is planted as 0x08 but must reach the callees as 1.
    const u32 b = c.second ? 1 : 0;
    const u32 sp = sp_before_run();
    const std::size_t before = f.calls().size();
    run(kAccounting);
    expect_calls(before, kAccounting, kAccountingSites, c.calls);
    for (std::size_t i = before; i < f.calls().size(); ++i) {
      const auto& call = f.calls()[i];
      EXPECT_EQ(call.sp, sp - 24);
      const u32 t = call.target;
      // The mode queries are skipped because the checks below concern the slot and the values
      // passed with it.
      if (t == kMode || t == kOtherMode) continue;
      // Here the attacker comes first and the fighter's own slot third, so the general check of
      // the first argument does not apply.
      if (t == kKOs) {
        EXPECT_EQ(call.arg(3), c.attacker);
        EXPECT_EQ(call.arg(4), b);
        EXPECT_EQ(call.arg(5), 4u);
        continue;
      }
      EXPECT_EQ(call.arg(3), 4u) << std::hex << t;
      if (t == kGetFalls || t == kSetFalls || t == kMatchFrames || t == kSelfDestruct || t == kFallStats ||
          t == kSetHP) {
        EXPECT_EQ(call.arg(4), b) << std::hex << t;
      }
      // One more than the 0x41 that kGetFalls answers, so the count read at position 0 is the one
      // raised and written at position 1.
      if (t == kSetFalls) {
        EXPECT_EQ(call.arg(5), 0x42u);
      }
      if (t == kSetHP) {
        EXPECT_EQ(call.arg(5), 0u);
      }
      // The words planted at +0x236C and +0x2370, where the clean-up leaves its copies.
      if (t == kFallStats) {
        EXPECT_EQ(call.arg(5), 0x15Au);
        EXPECT_EQ(call.arg(6), 0xC5u);
      }
    }
  }
}

// --- Rumble and voice -----------------------------------------------------------

constexpr u32 kRumbleCall = 0x8007EBAC, kLinkHead = 0x804D782C, kLinks = 0x80680000;

TEST_F(KnockOutBookkeeping, RumbleShakesTheLoserAndEveryOtherFighterNotExcluded) {
  plant(kRumble, {kRumbleCall, kRumbleCall});
  f.set_u32(kCommonData + 0x4F8, 33);
  f.set_u32(kCommonData + 0x4FC, 17);
  // The list is reached through one more pointer: the word at kLinkHead leads to kLinks, whose
  // +0x20 holds the first object. The objects are then chained through +0x8, and 0 ends the chain.
  f.set_u32(kLinkHead, kLinks);
  // The list: another fighter, the loser itself, an excluded one, one more.
  const u32 gobjs[] = {0x80690000, kGObj, 0x806A0000, 0x806B0000};
  const u32 records[] = {0x80691000, kFighter, 0x806A1000, 0x806B1000};
  f.set_u32(kLinks + 0x20, gobjs[0]);
  for (u32 i = 0; i < 4; ++i) {
    f.set_u32(gobjs[i] + 0x2C, records[i]);
    f.set_u32(gobjs[i] + 0x8, i + 1 < 4 ? gobjs[i + 1] : 0);
    // 0x10 excludes the third fighter. The others get 0xEF, every bit except that one, so a test
    // of the wrong bit would leave them out.
    if (records[i] != kFighter) f.set_u8(records[i] + 0x221F, i == 2 ? 0x10 : 0xEF);
  }
  f.set_u8(kFighter + 0x221F, 0);
  const u32 sp = sp_before_run();
  run(kRumble, kFighter);
  const auto calls = f.calls_to(kRumbleCall);
  // Four entries in the list give three calls: the loser is shaken once, from the first site, and
  // passed over in the loop, and the excluded fighter gets none.
  ASSERT_EQ(calls.size(), 3u);
  // The loser gets 5 with the word at +0x4F8, the others 6 with the word at +0x4FC. Both of the
  // others return to the second site, as that call sits in the loop.
  const u32 want[][4] = {{kFighter, 5, 33, site(kRumble, 0)},
                         {records[0], 6, 17, site(kRumble, 1)},
                         {records[3], 6, 17, site(kRumble, 1)}};
  for (u32 i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(calls[i].arg(3), want[i][0]);
    EXPECT_EQ(calls[i].arg(4), want[i][1]);
    EXPECT_EQ(calls[i].arg(5), want[i][2]);
    EXPECT_EQ(calls[i].lr, want[i][3]);
    EXPECT_EQ(calls[i].sp, sp - 32);
  }
  EXPECT_TRUE(fighter_stores().empty());
}

TEST_F(KnockOutBookkeeping, VoicePlaysTheSecondSoundUnlessSuppressed) {
  constexpr u32 kPlay = 0x800881D8, kSecond = 0x8008805C;
  const std::vector<u32> sites = {kPlay, kSecond};
  plant(kVoice, sites);
  // 0xFD sets every bit but 0x02 and must still play both sounds, while 0x02 alone must stop the
  // second. Together they pin the decision to that single bit.
  for (const auto& [flags, calls] : {std::pair<u8, std::vector<u32>>{0xFD, {0, 1}}, {0x02, {0}}}) {
    SCOPED_TRACE(int(flags));
    f.set_u8(kFighter + 0x2225, flags);
    const u32 sp = sp_before_run();
    const std::size_t before = f.calls().size();
    // The sound number goes in as the second argument. It needs more than 16 bits, so a cut to a
    // halfword would show as 0xD4C3. It is set on each pass because a run need not preserve this
    // register.
    f.cpu().regs.gpr[4] = 0x1D4C3;
    run(kVoice, kFighter);
    expect_calls(before, kVoice, sites, calls);
    const auto play = f.calls_to(kPlay).back();
    EXPECT_EQ(play.arg(3), kFighter);
    EXPECT_EQ(play.arg(4), 0x1D4C3u);
    EXPECT_EQ(play.arg(5), 0x7Fu);
    EXPECT_EQ(play.arg(6), 0x40u);
    EXPECT_EQ(play.sp, sp - 24);
    // Looked at only when the second call is expected: on the other pass the last logged call
    // would be the one from the pass before.
    if (calls.size() == 2) {
      EXPECT_EQ(f.calls_to(kSecond).back().arg(3), kFighter);
      EXPECT_EQ(f.calls_to(kSecond).back().arg(4), 0x1D4C3u);
    }
  }
}

}  // namespace
}  // namespace korv::game::ft_movement_knockout_test
