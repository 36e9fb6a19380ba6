// Unlock events and their conditions: the table walk of one event in one
// context (first matching entry, full-word id, mask, no function, the call
// through the pointer), the evaluation after a mode with its count and the
// two trophy events, the mark-all, the revalidation in its four passes with
// every site, the mirrored option flags, the direct markers, the pending
// queries, and every condition function at its thresholds.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <array>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "gm_bonus_fixture.h"

namespace korv::game::gm_bonus_unlock_events_test {
namespace {

using gm_bonus_testing::Bonus;
using Names = std::vector<std::string>;

// Runs the guest's unlock-event functions with stubbed callees and checks their results, calls and
// stores. Unlock provides a writable event table and eight stubbed condition functions, whose
// answers a test sets in cond; the table points at them, and the guest reaches them by a call
// through a register. Recorded calls become text through events() and are compared with a list the
// test builds by the same rules. Table, stubs and planted sites have to be set before run. Many
// stubs answer odd nonzero words such as 0x100 or 0x80000000, so a test of too few bits is
// noticed.
constexpr u32 kTable = 0x803D6300;
constexpr u32 kTestOne = 0x8017279C, kEvaluate = 0x80172898, kMarkAll = 0x8017297C, kRevalidate = 0x801729EC,
              kMirror = 0x8017280C, kMark25 = 0x80172BC4, kMark26 = 0x80172C04, kDonePending = 0x8017219C,
              kAnything = 0x801721EC;
constexpr u32 kDone = 0x8015D94C, kPending = 0x8015D8D8, kRecord = 0x8015D818, kTime = 0x8015D804,
              kSetDone = 0x8015D8FC, kClearDone = 0x8015D924, kClearPending = 0x8015D8B0, kPrizeWon = 0x8015DA1C,
              kStages = 0x8015EDA4, kSticky = 0x8015EDC8, kHeld = 0x803048C0, kNow = 0x8000AFBC,
              kUnlocked = 0x80164840, kKindOf = 0x801606A8, kCharEvent = 0x80160710, kStageId = 0x801607A8,
              kStageEvent = 0x801607F4;
// PowerPC blrl, a call to the address in the link register. Its target is not in the instruction,
// so it is planted apart from the bl sites.
constexpr u32 kBlrl = 0x4E800021;
constexpr u32 kCond = 0x80A70000;  // condition functions at kCond + 0x10 * k

// One table row, 8 bytes in guest memory: id at +0, context mask at +2, function address at +4. Id
// 66 ends the table.
struct Entry {
  u16 id, mask;
  u32 fn;
};

// The condition stubs capture this, so the object must not be copied once built.
struct Unlock : Bonus {
  std::map<u32, u32> cond;  // r3 of the condition at kCond + 0x10 * k
  Unlock() {
    for (u32 k = 0; k < 8; ++k) {
      const u32 at = kCond + 0x10 * k;
      // A condition without an entry in cond answers 0, so it fails unless the test says
      // otherwise. The count() test keeps the lookup from inserting a key.
      stub(at, [this, k](rt::Cpu&) { return cond.count(k) ? cond[k] : 0u; });
    }
  }
  // Writes the rows one after another and adds no end mark; the caller supplies the row with id
  // 66.
  void table(const std::vector<Entry>& entries) {
    for (u32 k = 0; k < entries.size(); ++k) {
      f.set_u16(kTable + 8 * k, entries[k].id);
      f.set_u16(kTable + 8 * k + 2, entries[k].mask);
      f.set_u32(kTable + 8 * k + 4, entries[k].fn);
    }
  }
  // Plants the bl sites, then one blrl for the call through the pointer.
  void plant_with_pointer(u32 fn, std::initializer_list<gm_bonus_testing::Site> sites, u32 at_word) {
    // The pointer call is written after plant. at_word must name a word that holds none of the
    // planted sites, or it would replace one.
    plant(fn, sites);
    f.set_u32(fn + 4 * at_word, kBlrl);
    // A blr follows the call. The expected return address of the pointer call is thus fn + 4 *
    // at_word + 4.
    f.set_u32(fn + 4 * at_word + 4, 0x4E800020);
  }
  // Turns the recorded calls into text. A callee missing from names appears as its hex address, so
  // an unexpected call shows up as a mismatch instead of being dropped.
  Names events(u32 fn, const std::map<u32, const char*>& names) const {
    Names out;
    for (const auto& c : seq) {
      // The range spans the eight stubs at 0x10 each. Condition calls carry neither argument nor
      // site in the text, as they come through the pointer and not from a bl site.
      if (c.target >= kCond && c.target < kCond + 0x80) {
        out.push_back(fmt::format("cond{}", (c.target - kCond) / 0x10));
        continue;
      }
      const auto it = names.find(c.target);
      const std::string n = it == names.end() ? fmt::format("{:#x}", c.target) : it->second;
      out.push_back(fmt::format("{}({})#{}", n, c.arg(3), site_of(fn, c.target, c.lr)));
    }
    return out;
  }
};

// The walk takes the first row whose id equals the event, whose mask shares a bit with the context
// and whose function is not null. For event 7 with mask 4 the second row matches but has no
// function, so the third is called. Mask 0 matches no context, and rows after id 66, such as the
// one for event 12, are not reached.
TEST(GmBonusUnlockEvents, OneEventInOneContext) {
  const std::vector<Entry> entries = {
      {5, 0x0001, kCond + 0x10},      {7, 0x0004, 0},             {7, 0x0006, kCond + 0x23},
      {7, 0x0004, kCond + 0x30},      {9, 0x0000, kCond + 0x40},  {5, 0x0102, kCond + 0x50},
      {66, 0xFFFF, kCond + 0x60},     {12, 0xFFFF, kCond + 0x70},
  };
  const struct {
    // Event 0x10005 finds nothing although its low half is 5: the id is compared as a full word.
    u32 event, mask;
    int cond;  // -1: no call
  } rows[] = {
      {5, 1, 1},       {5, 0x100, 5},   {5, 0x80, -1},        {7, 4, 2},      {7, 2, 2},
      {7, 0x10004, 2}, {9, 0xFFFF, -1}, {0x10005, 1, -1},     {12, 0xFFFF, -1}, {66, 0xFFFF, -1},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(fmt::format("event {:#x} mask {:#x}", r.event, r.mask));
    Unlock u;
    u.table(entries);
    u.plant_with_pointer(kTestOne, {}, 6);
    // Every condition gets a different answer, so the returned value alone tells which one was
    // called.
    for (u32 k = 0; k < 8; ++k) u.cond[k] = 0x1230 + k;
    const u32 got = u.run(kTestOne, {r.event, r.mask});
    if (r.cond < 0) {
      EXPECT_EQ(got, 0u);
      EXPECT_TRUE(u.seq.empty());
    } else {
      EXPECT_EQ(got, 0x1230u + u32(r.cond));  // unchanged
      ASSERT_EQ(u.seq.size(), 1u);
      // The third row holds the address with 3 added. A branch through the link register ignores
      // the low two bits, so the call still lands on the stub.
      EXPECT_EQ(u.seq[0].target, kCond + 0x10 * u32(r.cond));  // low bits cleared
      EXPECT_EQ(u.seq[0].lr, kTestOne + 4 * 6 + 4);
      EXPECT_EQ(u.seq[0].sp, testing::kStackTop - 8);
    }
  }
}

const std::map<u32, const char*> kNames = {
    {kDone, "done"},          {kPending, "pending"},     {kRecord, "record"},     {kTime, "time"},
    {kSetDone, "setdone"},    {kClearDone, "cleardone"}, {kClearPending, "clearpending"},
    {kHeld, "held"},          {kNow, "now"},             {kMirror, "mirror"},     {kTestOne, "test"},
    {kUnlocked, "unlocked"},  {kKindOf, "kindof"},       {kCharEvent, "charevent"}, {kStageId, "stageid"},
    {kStageEvent, "stageevent"}, {kStages, "stages"},    {kPrizeWon, "prize"},
    {0x8015EE54, "ee54"},     {0x8015EE68, "ee68"},      {0x8015EE1C, "ee1c"},    {0x8015EE30, "ee30"},
    {0x8015EDE4, "ede4"},     {0x8015EDF8, "edf8"},      {0x8015EEA0, "eea0"},    {0x8015EEB4, "eeb4"},
};

// Events 0 to 65 are each asked whether they are done, then tested, then recorded, stopping at the
// first step that settles the event. After that come the two trophy events, 63 and 64, and last
// the mirror of the option flags. The result counts only records from the first loop that reported
// something new.
TEST(GmBonusUnlockEvents, EvaluationAfterAModeCountsTheNewlyDone) {
  const struct {
    const char* what;
    // With 1, 4 and 65 holding and 4 already done, 4 is never tested and the count is 2.
    std::set<u32> done, holds, record_fails;
    u32 held230, held201;
    u32 count;
  } rows[] = {
      {"nothing holds", {}, {}, {}, 0, 0, 0},
      {"three hold, one done already", {4}, {1, 4, 65}, {}, 0, 0, 2},
      {"a record that reports nothing is not counted", {}, {1, 2}, {2}, 0, 0, 1},
      {"trophy events, not counted", {}, {}, {}, 1, 0x7FFFFFFF, 0},
      {"trophy events already done", {63, 64}, {}, {}, 1, 1, 0},
      {"a negative trophy count", {}, {}, {}, 0xFFFFFFFF, 0x80000000, 0},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    Unlock u;
    u.stub(kDone, [&](rt::Cpu& c) { return r.done.count(c.regs.gpr[3]) ? 0x80u : 0u; });
    u.stub(kTestOne, [&](rt::Cpu& c) { return r.holds.count(c.regs.gpr[3]) ? 0x100u : 0u; });
    // A record that reports something new answers any nonzero word; each counts one.
    u.stub(kRecord, [&](rt::Cpu& c) {
      return r.record_fails.count(c.regs.gpr[3]) ? 0u : (c.regs.gpr[3] & 1) ? 2u : 0x80000000u;
    });
    // Any trophy other than the two expected reports 99, so asking for a wrong one would lead to a
    // record that is not in the list.
    u.stub(kHeld, [&](rt::Cpu& c) { return c.regs.gpr[3] == 230 ? r.held230 : c.regs.gpr[3] == 201 ? r.held201 : 99u; });
    u.stub(kMirror);
    u.plant(kEvaluate, {{kDone, 3}, {kTestOne, 1}, {kRecord, 3}, {kHeld, 2}, {kMirror, 1}});
    // The upper half of the context must not reach the test call: 0xABCD0180 arrives there as
    // 0x0180.
    EXPECT_EQ(u.run(kEvaluate, {0xABCD0180}), r.count);
    Names want;
    for (u32 e = 0; e < 66; ++e) {
      want.push_back(fmt::format("done({})#0", e));
      // The same three conditions steer the expected list as the guest code: a done event is not
      // tested, and one that does not hold is not recorded.
      if (r.done.count(e)) continue;
      want.push_back(fmt::format("test({})#0", e));
      if (!r.holds.count(e)) continue;
      want.push_back(fmt::format("record({})#0", e));
    }
    const std::pair<u32, u32> trophies[] = {{230, r.held230}, {201, r.held201}};
    for (u32 k = 0; k < 2; ++k) {
      const u32 ev = 63 + k;
      want.push_back(fmt::format("held({})#{}", trophies[k].first, k));
      // The held count is signed, so 0x80000000 and 0xFFFFFFFF mean none held. Such a trophy ends
      // after the held call.
      if (i32(trophies[k].second) <= 0) continue;
      // Site k + 1, as site 0 of both done and record belongs to the loop over the events. Events
      // 63 and 64 may therefore be asked twice.
      want.push_back(fmt::format("done({})#{}", ev, k + 1));
      if (r.done.count(ev)) continue;
      want.push_back(fmt::format("record({})#{}", ev, k + 1));
    }
    want.push_back("mirror");
    Names got = u.events(kEvaluate, kNames);
    if (!got.empty() && got.back().rfind("mirror(", 0) == 0) got.back() = "mirror";  // r3 is not its argument
    EXPECT_EQ(got, want);
    for (const auto& c : u.seq) {
      if (c.target == kTestOne) {
        EXPECT_EQ(c.arg(4), 0x0180u);
      }
      EXPECT_EQ(c.sp, testing::kStackTop - 32);
    }
  }
}

// Events already done are passed over after one call and keep their time. The others get the
// current time, the done mark and a cleared pending mark, in that order.
TEST(GmBonusUnlockEvents, MarkAllStampsTheNotDoneWithoutPending) {
  Unlock u;
  // Includes the first and last event, so both ends of the range are seen to be skipped.
  const std::set<u32> done = {0, 7, 65};
  u.stub(kDone, [&](rt::Cpu& c) { return done.count(c.regs.gpr[3]) ? 1u : 0u; });
  // Returns the address of the event's time word, not the time; the guest stores through it.
  u.stub(kTime, [](rt::Cpu& c) { return 0x80A80000 + 4 * c.regs.gpr[3]; });
  u.stub(kNow, [](rt::Cpu&) { return 0x5EED1234u; });
  u.stub(kSetDone);
  u.stub(kClearPending);
  u.plant(kMarkAll, {{kDone, 1}, {kTime, 1}, {kNow, 1}, {kSetDone, 1}, {kClearPending, 1}});
  u.run(kMarkAll);
  Names want;
  std::vector<std::string> stores;
  for (u32 e = 0; e < 66; ++e) {
    want.push_back(fmt::format("done({})#0", e));
    if (done.count(e)) continue;
    want.push_back(fmt::format("time({})#0", e));
    want.push_back(fmt::format("now({})#0", e));  // r3 still the event at the call
    want.push_back(fmt::format("setdone({})#0", e));
    want.push_back(fmt::format("clearpending({})#0", e));
    stores.push_back(fmt::format("{:08X}: 5EED1234", 0x80A80000 + 4 * e));
  }
  // the time call gets no argument: its r3 is whatever the address call left
  Names got = u.events(kMarkAll, kNames);
  for (std::string& n : got)
    if (n.rfind("now(", 0) == 0) n = "now";
  for (std::string& n : want)
    if (n.rfind("now(", 0) == 0) n = "now";
  EXPECT_EQ(got, want);
  std::vector<std::string> got_stores;
  // Drops stack stores and keeps those to the time words. The 63 events not done give 63 stores,
  // in ascending order.
  for (const auto& s : u.stores())
    if (s.rfind("80A8", 0) == 0) got_stores.push_back(s);
  EXPECT_EQ(got_stores, stores);
}

// Pass one walks the table and withdraws events whose condition fails. Pass two goes over 11
// characters and pass three over 11 stages, clearing the done mark where the unlock is missing.
// Pass four withdraws events tied to three trophies that are not held.
TEST(GmBonusUnlockEvents, RevalidationWithdrawsInItsFourPasses) {
  Unlock u;
  // Event 3: two entries, the first with mask 0 passed over; event 4's
  // first entry has no function; event 5 holds; event 6 fails; event 7 has
  // a failing entry only with mask 0.
  u.table({{3, 0, kCond + 0x10},
           {3, 0x80, kCond + 0x20},
           {3, 0x01, kCond + 0x30},
           {4, 0x02, 0},
           {4, 0x02, kCond + 0x10},
           {5, 0x01, kCond + 0x40},
           {6, 0x01, kCond + 0x10},
           {7, 0, kCond + 0x10},
           {66, 0, 0},
           {8, 0x01, kCond + 0x10}});
  // Conditions 1 and 2 fail; 3 and 4 hold. Event 3 is decided by its second row, condition 2, and
  // is withdrawn although its third row would hold. Event 4's first row has no function, which
  // ends the matter for that event; its failing second row is not asked.
  u.cond = {{1, 0}, {2, 0}, {3, 1}, {4, 7}};
  u.stub(kTime, [](rt::Cpu& c) { return 0x80A80000 + 4 * c.regs.gpr[3]; });
  u.stub(kClearPending);
  u.stub(kClearDone);
  // The upper bits are filler. The expected calls take just the low byte, so a kind passed on
  // without narrowing would appear as 0xABCD40 and not 0x40.
  u.stub(kKindOf, [](rt::Cpu& c) { return 0xABCD00u | (c.regs.gpr[3] + 0x40); });
  u.stub(kUnlocked, [](rt::Cpu& c) { return (c.regs.gpr[3] & 1) ? 0u : 0x10u; });  // odd kinds locked
  // Filler above the low byte again: the clear is expected with k + 0x20, not 0x1220 + k.
  u.stub(kCharEvent, [](rt::Cpu& c) { return 0x1200u | (c.regs.gpr[3] + 0x20); });
  u.stub(kStageId, [](rt::Cpu& c) { return 0x3300u | (c.regs.gpr[3] + 0x60); });
  u.stub(kStages, [](rt::Cpu&) { return 0x80A90000u; });
  u.f.set_u16(0x80A90000, 0x0555);  // stage bits 0, 2, 4, 6, 8, 10 set
  // Halving makes two neighbouring stage ids share an event, yet the unset bits 1, 3, 5, 7 and 9
  // still give five different events: 0x61 / 2 = 0x30, 0x63 / 2 = 0x31 and so on.
  u.stub(kStageEvent, [](rt::Cpu& c) { return 0x4400u | (c.regs.gpr[3] & 0xFF) / 2; });
  // Only trophy 201 is held, so event 64 is kept while 63 and 26 are withdrawn.
  u.stub(kHeld, [](rt::Cpu& c) { return c.regs.gpr[3] == 201 ? 1u : 0u; });
  u.stub(kMirror);
  // A time of all 0xEE is neither zero nor a plausible leftover, so a word the function cleared
  // can be told from one it left alone.
  for (u32 e = 0; e < 70; ++e) u.f.set_u32(0x80A80000 + 4 * e, 0xEEEEEEEE);
  u.plant_with_pointer(kRevalidate,
                       {{kTime, 4},
                        {kClearPending, 4},
                        {kClearDone, 6},
                        {kKindOf, 1},
                        {kUnlocked, 1},
                        {kCharEvent, 1},
                        {kStageId, 1},
                        {kStages, 1},
                        {kStageEvent, 1},
                        {kHeld, 3},
                        {kMirror, 1}},
                       40);
  u.run(kRevalidate);
  Names want;
  // A full withdrawal is three calls: the time address, the pending clear and the done clear. The
  // done clear has its own site number, because passes two and three use that callee too, without
  // the other two.
  const auto withdraw = [&](u32 e, u32 site, u32 clear_site) {
    want.push_back(fmt::format("time({})#{}", e, site));
    want.push_back(fmt::format("clearpending({})#{}", e, site));
    want.push_back(fmt::format("cleardone({})#{}", e, clear_site));
  };
  want.push_back("cond2");  // event 3
  withdraw(3, 0, 0);
  want.push_back("cond4");  // event 5 holds
  want.push_back("cond1");  // event 6
  withdraw(6, 0, 0);
  // The kind goes to the unlocked query, but the event is looked up by the character index k
  // itself.
  for (u32 k = 0; k < 11; ++k) {
    want.push_back(fmt::format("kindof({})#0", k));
    want.push_back(fmt::format("unlocked({})#0", k + 0x40));
    // Kinds are k + 0x40, so the odd ones, reported as locked, are those with odd k. Just the done
    // mark is cleared; time and pending are not touched.
    if ((k + 0x40) & 1) {
      want.push_back(fmt::format("charevent({})#0", k));
      want.push_back(fmt::format("cleardone({})#1", k + 0x20));
    }
  }
  for (u32 s = 0; s < 11; ++s) {
    want.push_back(fmt::format("stageid({})#0", s));
    // The stage mask is fetched anew in each round, so its call appears 11 times even though the
    // address does not change.
    want.push_back("stages(0)#0");  // no argument: r3 is normalised below
    if (!((0x0555 >> s) & 1)) {
      want.push_back(fmt::format("stageevent({})#0", s + 0x60));
      want.push_back(fmt::format("cleardone({})#2", (s + 0x60) / 2));
    }
  }
  const std::pair<u32, u32> pairs[] = {{230, 63}, {201, 64}, {150, 26}};
  for (u32 k = 0; k < 3; ++k) {
    want.push_back(fmt::format("held({})#{}", pairs[k].first, k));
    // Held, so nothing is withdrawn. Sites #2 of the time and pending calls and #4 of the done
    // clear thus stay unused, and trophy 150 goes on with #3 and #5.
    if (pairs[k].first == 201) continue;
    withdraw(pairs[k].second, k + 1, k + 3);
  }
  want.push_back("mirror");
  Names got = u.events(kRevalidate, kNames);
  for (std::string& n : got) {
    if (n.rfind("stages(", 0) == 0) n = "stages(0)#0";
    if (n.rfind("mirror(", 0) == 0) n = "mirror";
  }
  EXPECT_EQ(got, want);
  // The withdrawn events' times are 0, the others untouched.
  for (u32 e = 0; e < 66; ++e) {
    // Events cleared in passes two and three are not in this list, since those passes leave the
    // time word as it was.
    const bool withdrawn = e == 3 || e == 6 || e == 63 || e == 26;
    EXPECT_EQ(u.u32_at(0x80A80000 + 4 * e), withdrawn ? 0u : 0xEEEEEEEEu) << e;
  }
  // Each withdrawal stores its zero before the pending and done clears.
  for (const auto& c : u.seq)
    if (c.target == kClearPending) {
      EXPECT_EQ(u.u32_at(0x80A80000 + 4 * c.arg(3)), 0u);
    }
}

// Goes through all 16 combinations of the four events, bit k standing for events[k]. With bits =
// 5, events 24 and 22 are done: the calls are set[0], clear[1], set[2] and clear[3].
TEST(GmBonusUnlockEvents, MirrorOfFourEvents) {
  for (u32 bits = 0; bits < 16; ++bits) {
    Unlock u;
    const u32 events[] = {24, 23, 22, 27};
    u.stub(kDone, [&](rt::Cpu& c) {
      for (u32 k = 0; k < 4; ++k)
        if (c.regs.gpr[3] == events[k]) return (bits >> k & 1) ? 0x40000000u : 0u;
      // An event outside the four gets a nonzero answer; the argument check further down then
      // reports it.
      return 0xDEADu;
    });
    const u32 set[] = {0x8015EE54, 0x8015EE1C, 0x8015EDE4, 0x8015EEA0};
    const u32 clear[] = {0x8015EE68, 0x8015EE30, 0x8015EDF8, 0x8015EEB4};
    for (u32 k = 0; k < 4; ++k) {
      u.stub(set[k]);
      u.stub(clear[k]);
    }
    u.plant(kMirror, {{kDone, 4}, {set[0], 1}, {clear[0], 1}, {set[1], 1}, {clear[1], 1}, {set[2], 1}, {clear[2], 1},
                      {set[3], 1}, {clear[3], 1}});
    u.run(kMirror);
    // Two calls per event, the query and then exactly one of set or clear. The flags are written
    // on both outcomes, so an old setting cannot survive.
    ASSERT_EQ(u.seq.size(), 8u);
    for (u32 k = 0; k < 4; ++k) {
      EXPECT_EQ(u.seq[2 * k].target, kDone);
      EXPECT_EQ(u.seq[2 * k].arg(3), events[k]);
      EXPECT_EQ(u.seq[2 * k].lr, u.site(kMirror, kDone, k));
      const u32 want = (bits >> k & 1) ? set[k] : clear[k];
      EXPECT_EQ(u.seq[2 * k + 1].target, want) << bits << " " << k;
      EXPECT_EQ(u.seq[2 * k + 1].lr, u.site(kMirror, want));
      EXPECT_EQ(u.seq[2 * k + 1].sp, testing::kStackTop - 8);
    }
  }
}

// Covers three groups in turn: the functions that mark event 25 or 26, the query whether one event
// is both done and pending, and the search for anything left to show.
TEST(GmBonusUnlockEvents, DirectMarkersAndPendingQueries) {
  for (const auto& [fn, ev] : {std::pair{kMark25, 25u}, std::pair{kMark26, 26u}}) {
    for (const u32 done : {0u, 0x100u}) {
      Unlock u;
      u.answer(kDone, done);
      u.answer(kRecord, 0);  // reported nothing new: still 1
      u.plant(fn, {{kDone, 1}, {kRecord, 1}});
      // The result says whether the event was not yet done. It does not depend on what the record
      // call answers, which is 0 here.
      EXPECT_EQ(u.run(fn), done ? 0u : 1u);
      ASSERT_EQ(u.seq.size(), done ? 1u : 2u);
      EXPECT_EQ(u.seq[0].arg(3), ev);
      if (!done) {
        EXPECT_EQ(u.seq[1].target, kRecord);
        EXPECT_EQ(u.seq[1].arg(3), ev);
        EXPECT_EQ(u.seq[1].lr, u.site(fn, kRecord));
      }
    }
  }
  const struct {
    u32 done, pending, result;
    u32 calls;
  } rows[] = {{0, 5, 0, 1}, {1, 0, 0, 2}, {0x80000000, 0x10, 1, 2}};
  // The pending query is skipped when the event is not done, hence one call in the first row. The
  // third row shows the result reduced to 1 whatever nonzero words came back.
  for (const auto& r : rows) {
    Unlock u;
    u.answer(kDone, r.done);
    u.answer(kPending, r.pending);
    u.plant(kDonePending, {{kDone, 1}, {kPending, 1}});
    EXPECT_EQ(u.run(kDonePending, {41}), r.result);
    ASSERT_EQ(u.seq.size(), r.calls);
    for (const auto& c : u.seq) EXPECT_EQ(c.arg(3), 41u);
    EXPECT_EQ(u.seq[0].sp, testing::kStackTop - 24);
  }
  const struct {
    const char* what;
    std::set<u32> done, pending, prizes;
    // 999 stands for never asked. The events are searched from 0 to 65 first; prizes are asked
    // only if none was both done and pending, and stop at 292.
    u32 result, last_event, last_prize;  // last asked; 999 none
  } any[] = {
      {"nothing", {}, {}, {}, 0, 65, 292},
      {"done but shown", {3}, {4}, {}, 0, 65, 292},
      {"done and pending", {3, 9}, {9}, {5}, 1, 9, 999},
      {"prize 292", {}, {}, {292, 293}, 1, 65, 292},
      {"prize 293 not looked at", {}, {}, {293, 299}, 0, 65, 292},
  };
  // In the row with a hit at event 9, event 3 is done but not pending, so the search goes on, and
  // prize 5 is never asked because 9 already settles it.
  for (const auto& a : any) {
    SCOPED_TRACE(a.what);
    Unlock u;
    u.stub(kDone, [&](rt::Cpu& c) { return a.done.count(c.regs.gpr[3]) ? 2u : 0u; });
    u.stub(kPending, [&](rt::Cpu& c) { return a.pending.count(c.regs.gpr[3]) ? 2u : 0u; });
    u.stub(kPrizeWon, [&](rt::Cpu& c) { return a.prizes.count(c.regs.gpr[3]) ? 0x80000000u : 0u; });
    u.plant(kAnything, {{kDone, 1}, {kPending, 1}, {kPrizeWon, 1}});
    EXPECT_EQ(u.run(kAnything), a.result);
    u32 last_event = 999, last_prize = 999;
    for (const auto& c : u.seq) {
      if (c.target == kDone) last_event = c.arg(3);
      if (c.target == kPrizeWon) last_prize = c.arg(3);
      if (c.target == kPending) {
        // Pending must be asked only of events that are done.
        EXPECT_TRUE(a.done.count(c.arg(3)));
      }
    }
    EXPECT_EQ(last_event, a.last_event);
    EXPECT_EQ(last_prize, a.last_prize);
    // Prizes are asked from 0 without gaps, so the last one asked fixes the number of calls: 293
    // when it is 292.
    EXPECT_EQ(u.calls_count(kPrizeWon), a.last_prize == 999 ? 0u : a.last_prize + 1);
  }
}


// Each condition fetches a total and compares it with its own threshold, reached meaning equal or
// above.
TEST(GmBonusUnlockEvents, TotalsAgainstTheirThresholds) {
  constexpr u32 kPlayTotal = 0x8016279C, kTrophyTotal = 0x80304870, kLanguage = 0x8000AD8C, kBits = 0x80163FA4;
  const struct {
    u32 fn, callee, threshold;
    bool is_signed;
  } rows[] = {
      {0x801724D0, kPlayTotal, 100, false},    {0x80172504, kPlayTotal, 1000, false},
      {0x80172538, kPlayTotal, 10000, false},  {0x8017256C, kPlayTotal, 100000, false},
      {0x801725A8, kPlayTotal, 1000000, false}, {0x80172664, kPlayTotal, 50000, false},
      {0x80172698, kTrophyTotal, 50, true},    {0x801726CC, kTrophyTotal, 100, true},
      {0x80172700, kTrophyTotal, 150, true},   {0x80172734, kTrophyTotal, 200, true},
      {0x80172768, kTrophyTotal, 250, true},
  };
  for (const auto& r : rows) {
    // Both sides of the limit, then the values where signed and unsigned comparison part.
    for (const u32 v : {r.threshold - 1, r.threshold, r.threshold + 1, 0u, 0x80000000u, 0xFFFFFFFFu}) {
      SCOPED_TRACE(fmt::format("{:#x} total {:#x}", r.fn, v));
      Unlock u;
      u.answer(r.callee, v);
      u.plant(r.fn, {{r.callee, 1}});
      // The play totals are unsigned, so 0x80000000 passes them; the trophy totals are signed, so
      // the same word is negative and fails.
      const bool holds = r.is_signed ? i32(v) >= i32(r.threshold) : v >= r.threshold;
      EXPECT_EQ(u.run(r.fn), holds ? 1u : 0u);
      ASSERT_EQ(u.seq.size(), 1u);
      EXPECT_EQ(u.seq[0].lr, u.site(r.fn, r.callee));
      EXPECT_EQ(u.seq[0].sp, testing::kStackTop - 8);
    }
  }
  // The two language-bound totals ask for the total only under their language.
  const struct {
    u32 fn, language, threshold;
  } lang[] = {{0x801725E4, 0, 6800}, {0x80172624, 1, 4995}};
  for (const auto& l : lang) {
    // Setting 2 matches neither function, so both must answer 0 without fetching the total.
    for (const u32 setting : {0u, 1u, 2u}) {
      for (const u32 v : {l.threshold - 1, l.threshold, 0xFFFFFFFFu}) {
        SCOPED_TRACE(fmt::format("{:#x} language {} total {}", l.fn, setting, v));
        Unlock u;
        u.answer(kLanguage, setting);
        u.answer(kPlayTotal, v);
        u.plant(l.fn, {{kLanguage, 1}, {kPlayTotal, 1}});
        const bool asks = setting == l.language;
        EXPECT_EQ(u.run(l.fn), asks && v >= l.threshold ? 1u : 0u);
        EXPECT_EQ(u.calls_count(kPlayTotal), asks ? 1u : 0u);
      }
    }
  }
  // All of the first n bits of the 64-bit set.
  for (const auto& [fn, n] : {std::pair{0x801722BCu, 30u}, std::pair{0x801722F4u, 51u}}) {
    // The callee gets n and its answer must equal n. One more than n fails as well, so this is an
    // equality test and not a threshold.
    for (const u32 v : {n - 1, n, n + 1}) {
      Unlock u;
      u.answer(kBits, v);
      u.plant(fn, {{kBits, 1}});
      EXPECT_EQ(u.run(fn), v == n ? 1u : 0u) << n << " " << v;
      ASSERT_EQ(u.seq.size(), 1u);
      EXPECT_EQ(u.seq[0].arg(3), n);
    }
  }
  // Never.
  Unlock u;
  // r3 starts out nonzero, so a function that returned without setting a result would give 0x77.
  u.cpu().regs.gpr[3] = 0x77;
  EXPECT_EQ(u.run(0x801724C8), 0u);
  EXPECT_TRUE(u.log.empty());
}

// Goes over 25 fighters in order and stops at the first match. Three of the functions get an
// address and read the byte there; two get the value itself.
TEST(GmBonusUnlockEvents, AnyFighterRecordWithAValue) {
  constexpr u32 kFighters = 0x80AB0000;
  const struct {
    u32 fn, accessor;
    bool byte_at_address;
  } rows[] = {
      {0x8017232C, 0x8015D194, true},  {0x80172380, 0x8015D2BC, true}, {0x801723D4, 0x8015D3E4, true},
      {0x80172428, 0x8015D1AC, false}, {0x80172478, 0x8015D2D4, false},
  };
  for (const auto& r : rows) {
    // No match, then a match at the first fighter, in the middle and at the last.
    for (const int match : {-1, 0, 13, 24}) {
      SCOPED_TRACE(fmt::format("{:#x} match at {}", r.fn, match));
      Unlock u;
      // The byte must be exactly 4. The others hold 3 or 0x84, so neither a nonzero test nor a
      // test of bit 2 would give the right answer.
      for (u32 i = 0; i < 25; ++i) u.f.set_u8(kFighters + 0x10 * i, int(i) == match ? 4 : (i % 2 ? 3 : 0x84));
      if (r.byte_at_address) {
        u.stub(r.accessor, [](rt::Cpu& c) { return kFighters + 0x10 * c.regs.gpr[3]; });
      } else {
        // Here the matching value is exactly 1; the 2 from odd fighters is nonzero and must still
        // be refused.
        u.stub(r.accessor, [match](rt::Cpu& c) { return int(c.regs.gpr[3]) == match ? 1u : (c.regs.gpr[3] % 2 ? 2u : 0u); });
      }
      u.plant(r.fn, {{r.accessor, 1}});
      EXPECT_EQ(u.run(r.fn), match >= 0 ? 1u : 0u);
      // A match at 13 takes 14 calls, and a search without a match takes all 25.
      const u32 asked = match >= 0 ? u32(match) + 1 : 25;
      ASSERT_EQ(u.seq.size(), asked);
      for (u32 i = 0; i < asked; ++i) {
        EXPECT_EQ(u.seq[i].arg(3), i);
        EXPECT_EQ(u.seq[i].lr, u.site(r.fn, r.accessor));
        EXPECT_EQ(u.seq[i].sp, testing::kStackTop - 16);
      }
    }
  }
}

// These conditions keep a byte that stays set once the condition has held. A nonzero byte is
// returned as it stands without asking anything; a zero byte leads to the queries, and the byte is
// written as 1 only if they hold.
TEST(GmBonusUnlockEvents, StickyFlags) {
  constexpr u32 kRec = 0x80AC0000, kStageMask = 0x80AC1000;
  constexpr u32 kShl = 0x80322D30, kAllChars = 0x80164ABC, kOther = 0x80164600;
  // All six first stage bits, the u16 read again for each.
  const struct {
    u16 mask;
    u8 before;
    // Testing stops at the first clear bit: 0x003E fails at bit 0 after one test, 0x001F at bit 5
    // after six. Bits from 6 upward do not matter, as 0xFFC0 shows.
    u32 result, bits_tested;
  } stages[] = {{0x003F, 0, 1, 6}, {0x001F, 0, 0, 6}, {0x003E, 0, 0, 1}, {0xFFC0, 0, 0, 1}, {0x0000, 1, 1, 0},
                {0x0000, 0x80, 0x80, 0}};
  for (const auto& s : stages) {
    SCOPED_TRACE(fmt::format("mask {:#x} before {}", s.mask, s.before));
    Unlock u;
    u.answer(kSticky, kRec);
    u.answer(kStages, kStageMask);
    u.f.set_u32(kRec, 0x11111111);
    // In big-endian order the shift by 16 puts the flag at +5. The neighbours 0x22 and 0x33 reveal
    // a store that is too wide.
    u.f.set_u32(kRec + 4, 0x22000033 | (u32(s.before) << 16));
    u.f.set_u16(kStageMask, s.mask);
    // The 64-bit shift returns its result in r3 and r4, which a stub that answers one word cannot
    // do. It is installed directly on f, so the call has to be added to seq by hand for
    // calls_count to see it.
    u.f.stub(kShl, [&u](rt::Cpu& c) {
      u.seq.push_back(testing::StubCall::of(c, kShl));
      // The mask keeps the C++ shift count below 64, where a larger one would be undefined.
      const u64 v = (u64(c.regs.gpr[3]) << 32 | c.regs.gpr[4]) << (c.regs.gpr[5] & 63);
      c.regs.gpr[3] = u32(v >> 32);
      c.regs.gpr[4] = u32(v);
    });
    u.plant(0x80173510, {{kSticky, 3}, {kStages, 1}, {kShl, 1}});
    EXPECT_EQ(u.run(0x80173510), s.result);
    EXPECT_EQ(u.calls_count(kShl), s.bits_tested);
    EXPECT_EQ(u.calls_count(kStages), s.bits_tested);
    for (u32 k = 0; k < s.bits_tested; ++k) {
      const auto c = u.f.calls_to(kShl)[k];
      // The 64-bit value is 1, high word in r3 and low word in r4, shifted left by k.
      EXPECT_EQ(c.arg(3), 0u);
      EXPECT_EQ(c.arg(4), 1u);
      EXPECT_EQ(c.arg(5), k);
    }
    const auto sticky = u.f.calls_to(kSticky);
    // The record address is fetched at site 0 to read the flag, at site 1 to write it and at site
    // 2 to read back the result. Without a write site 1 is passed over, which leaves two calls.
    const bool writes = s.before == 0 && s.result == 1;
    ASSERT_EQ(sticky.size(), writes ? 3u : 2u);
    EXPECT_EQ(sticky[0].lr, u.site(0x80173510, kSticky, 0));
    if (writes) {
      EXPECT_EQ(sticky[1].lr, u.site(0x80173510, kSticky, 1));
    }
    EXPECT_EQ(sticky.back().lr, u.site(0x80173510, kSticky, 2));
    EXPECT_EQ(u.stores().size(), writes ? 2u : 1u);  // the back chain, the flag
    EXPECT_EQ(u.u32_at(kRec + 4), 0x22000033u | (u32(writes ? 1 : s.before) << 16));
  }
  // The flag at +0x04 and at +0x06.
  const struct {
    // The function for +4 asks one query. The one for +6 asks the second query only if the first
    // holds, and needs both.
    u32 fn, offset;
    u8 before;
    u32 a, b;  // the two queries' answers
    u32 result;
    u32 asked_b;
  } rows[] = {
      {0x801735F0, 4, 0, 1, 0, 1, 0},   {0x801735F0, 4, 0, 0, 0, 0, 0},   {0x801735F0, 4, 1, 0, 0, 1, 0},
      {0x8017367C, 6, 0, 1, 1, 1, 1},   {0x8017367C, 6, 0, 1, 0, 0, 1},   {0x8017367C, 6, 0, 0, 1, 0, 0},
      {0x8017367C, 6, 0xFE, 0, 0, 0xFE, 0},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(fmt::format("{:#x} before {} answers {} {}", r.fn, r.before, r.a, r.b));
    Unlock u;
    u.answer(kSticky, kRec);
    u.answer(kAllChars, r.a);
    u.answer(kOther, r.b);
    u.f.set_u32(kRec + 4, 0);
    u.f.set_u8(kRec + r.offset, r.before);
    u.plant(r.fn, {{kSticky, 3}, {kAllChars, 1}, {kOther, 1}});
    EXPECT_EQ(u.run(r.fn), r.result);
    EXPECT_EQ(u.calls_count(kOther), r.asked_b);
    const bool writes = r.before == 0 && r.result == 1;
    EXPECT_EQ(u.calls_count(kSticky), writes ? 3u : 2u);
    // Checks the four bytes from +4 to +7, so a write to a neighbouring flag is caught.
    for (u32 o = 4; o < 8; ++o) EXPECT_EQ(u.u8_at(kRec + o), o == r.offset ? r.result : 0u) << o;
  }
  // The counter against 5,000, unsigned, no write.
  for (const u32 v : {4999u, 5000u, 0x80000000u}) {
    Unlock u;
    u.answer(kSticky, kRec);
    u.f.set_u32(kRec, v);
    u.plant(0x80173644, {{kSticky, 1}});
    EXPECT_EQ(u.run(0x80173644), v >= 5000 ? 1u : 0u) << v;
    // The one store is the stack frame's back chain.
    EXPECT_EQ(u.stores().size(), 1u);
  }
}

}  // namespace
}  // namespace korv::game::gm_bonus_unlock_events_test
