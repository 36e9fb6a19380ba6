// The drops at an item's position and the one random drop at a point, in
// lockstep against guest code written from their steps on the guest's
// blocks, in both floating-point modes: the pass count and the same-kind
// rule, each way a pass ends the loop (no kind, a kind of 35 or more, a
// kind 34 that may not drop) or goes on (a failed creation), the owner's
// notice and the result record; the no-items and no-kind exits, the kept and
// the launched velocity. Stand-ins answer from lists in guest memory and log
// their arguments, f1 and LR there.
#include <gtest/gtest.h>

#include <bit>
#include <map>
#include <vector>

#include <fmt/format.h>

#include "game/testing/lockstep_bench.h"
#include "guest_call_log.h"
#include "lockstep_expect.h"
#include "ppc/fp.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_item_drops();
const korv::testing::GuestCode& guest_code_item_one_drop();

namespace korv::game::item_drops_lockstep_test {
namespace {

constexpr u32 kDrops = 0x8026F3D4, kOneDrop = 0x8026F7C8;
constexpr u32 kPickKind = 0x8026C75C, kKind34Barred = 0x8026C704, kCreateDrop = 0x8026F5C8;
constexpr u32 kLaunchDrop = 0x8026F53C, kAppear = 0x80274ED8, kIsFighter = 0x80086960, kTellOwner = 0x800874CC;
constexpr u32 kNoItems = 0x8016B238, kRandf = 0x80380528;
constexpr u32 kZero = 0x804DC6B8, kTwo = 0x804DC6BC, kHalf = 0x804DC6C0, kCommonPointer = 0x804D6D28;
constexpr u32 kCommon = 0x80A00000;
constexpr u32 kLog = 0x80900000;
constexpr u32 kLists = 0x80920000;  // per stand-in: a read index, then its answers
// The index and the count take 8 bytes, which leaves room for 62 answers; a longer list would run
// into the next one.
constexpr u32 kListSize = 0x100;
constexpr u32 kCopies = 0x80940000;  // what the stand-ins saw behind their pointers
constexpr u32 kGObj = 0x80B00000, kItem = 0x80B10000, kResult = 0x80B20000;
constexpr u32 kNewGObj = 0x80C00000;  // new GObjs at kNewGObj + 0x100 * n, their items 0x80
constexpr u32 kOwner = 0x80D00000;
// The value is the list's place under kLists, so barred_list starts at 0x80920100. The rewind in
// check stops at draw_list, so a list added after it would keep its old read index.
enum List : u32 { kinds_list, barred_list, created_list, fighter_list, no_items_list, draw_list };

u32 bits(f32 v) { return std::bit_cast<u32>(v); }

// The next answer of a list; the last one repeats.
u32 next_answer(rt::Cpu& c, List l) {
  const u32 at = kLists + kListSize * l;
  const u32 i = rt::read32(c, at);
  const u32 n = rt::read32(c, at + 4);
  // With the answers {5, 9} the index goes from 0 to 1 and stays there, since 2 < 2 fails, and the
  // calls get 5, 9, 9.
  rt::write32(c, at, i + 1 < n ? i + 1 : i);
  return rt::read32(c, at + 8 + 4 * i);
}
template <u32 Target, List L, u32 Args>
void answers(rt::Cpu& c) {
  // The log entry comes first because r3 is both the first argument and the return register.
  testing::log_guest_call(c, kLog, Target, Args);
  c.regs.gpr[3] = next_answer(c, L);
}
void draw(rt::Cpu& c) {
  testing::log_guest_call(c, kLog, kRandf, 0);
  // Both halves of the f1 pair get the answer, so a read of either half sees the same draw.
  c.regs.fpr[1].ps0 = c.regs.fpr[1].ps1 = std::bit_cast<f32>(next_answer(c, draw_list));
}
// The velocity handed over and the list told about, copied where the
// comparison of the two runs sees them.
void launch_drop(rt::Cpu& c) {
  testing::log_guest_call(c, kLog, kLaunchDrop, 3);
  for (u32 o = 0; o < 12; o += 4) rt::write32(c, kCopies + o, rt::read32(c, c.regs.gpr[4] + o));
}
void tell_owner(rt::Cpu& c) {
  testing::log_guest_call(c, kLog, kTellOwner, 3);
  // r4 points at the kinds and r5 counts them. The copy starts at + 0x10, clear of the 12 velocity
  // bytes that launch_drop puts at the start of kCopies.
  for (u32 i = 0; i < c.regs.gpr[5]; ++i) rt::write32(c, kCopies + 0x10 + 4 * i, rt::read32(c, c.regs.gpr[4] + 4 * i));
}
void appear(rt::Cpu& c) { testing::log_guest_call(c, kLog, kAppear, 0); }

// Holds one bench in one floating-point mode. The tests with a case table build a new one per
// case, so no record, log or copy carries over.
struct DropBench {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  explicit DropBench(u8 mode) {
    ppc::set_fp_mode(mode);
    bench.load(guest_code_item_drops());
    bench.load(guest_code_item_one_drop());
    bench.register_unit("vantor/it/itdrop");
    bench.register_port(kPickKind, answers<kPickKind, kinds_list, 1>, rt::return_kind::r3);
    bench.register_port(kKind34Barred, answers<kKind34Barred, barred_list, 0>, rt::return_kind::r3);
    bench.register_port(kCreateDrop, answers<kCreateDrop, created_list, 3>, rt::return_kind::r3);
    bench.register_port(kLaunchDrop, launch_drop, rt::return_kind::none);
    bench.register_port(kAppear, appear, rt::return_kind::none);
    bench.register_port(kIsFighter, answers<kIsFighter, fighter_list, 1>, rt::return_kind::r3);
    bench.register_port(kTellOwner, tell_owner, rt::return_kind::none);
    bench.register_port(kNoItems, answers<kNoItems, no_items_list, 0>, rt::return_kind::r3);
    bench.register_port(kRandf, draw, rt::return_kind::f1);
    rt::Cpu& c = bench.cpu();
    rt::write32(c, kZero, 0x80000000);  // a negative zero, so that a folded 0.0 shows
    rt::write32(c, kTwo, bits(2.0f));
    rt::write32(c, kHalf, bits(0.5f));
    rt::write32(c, kCommonPointer, kCommon);
    rt::write32(c, kCommon + 0x54, bits(3.25f));
    rt::write32(c, kGObj + 0x2C, kItem);
    rt::write32(c, kItem + 0x518, kOwner);
    // For n = 3 the GObj is 0x80C00300 and its item 0x80C00380. The item's pointer at + 0xCC lands
    // at 0x80C0044C, inside the next GObj's block, at an offset which that block leaves free. The
    // float behind it differs by n, 4.5 here, so a read through the wrong item gives another
    // number.
    for (u32 n = 1; n < 8; ++n) {
      const u32 g = kNewGObj + 0x100 * n;
      rt::write32(c, g + 0x2C, g + 0x80);
      rt::write32(c, g + 0x80 + 0xCC, g + 0x40);
      rt::write32(c, g + 0x40 + 0x18, bits(1.5f + f32(n)));
    }
    // r14 to r31 must survive a call, so each gets its own value, from 0xE007 for r14 to 0x1F007
    // for r31.
    for (u32 r = 14; r < 32; ++r) c.regs.gpr[r] = 0x1000 * r + 7;
    // These defaults let a drop go through: items are on, kind 34 is not barred, the owner is a
    // fighter. Kinds and created GObjs have no default, so a test that reaches those calls must
    // queue them.
    answer_with(no_items_list, {0});
    answer_with(barred_list, {0});
    answer_with(fighter_list, {1});
    answer_with(draw_list, {bits(0.75f)});
  }
  void answer_with(List l, std::vector<u32> values) {
    rt::Cpu& c = bench.cpu();
    const u32 at = kLists + kListSize * l;
    rt::write32(c, at, 0);
    rt::write32(c, at + 4, u32(values.size()));
    for (u32 i = 0; i < values.size(); ++i) rt::write32(c, at + 8 + 4 * i, values[i]);
  }
  // Clears the log's count and rewinds the lists but keeps their answers, then returns the
  // function's result.
  u32 check(u32 fn, std::initializer_list<u32> args) {
    rt::write32(bench.cpu(), kLog, 0);
    for (u32 l = 0; l <= draw_list; ++l) rt::write32(bench.cpu(), kLists + kListSize * l, 0);
    return testing::expect_clean_check(bench, checked, fmt::format("{:#x}", fn), fn, args);
  }
  std::vector<u32> calls() {
    rt::Cpu& c = bench.cpu();
    std::vector<u32> out;
    for (u32 k = 0; k < rt::read32(c, kLog); ++k) out.push_back(testing::logged_word(c, kLog, k, 0));
    return out;
  }
  u32 word(u32 a) { return rt::read32(bench.cpu(), a); }
};

u32 new_gobj(u32 n) { return kNewGObj + 0x100 * n; }

struct DropsLockstep : ::testing::TestWithParam<u8> {};

TEST_P(DropsLockstep, PassesOverTheirEndings) {
  struct Case {
    const char* what;
    u32 n, same;
    std::vector<u32> kinds, barred, created, fighter;
    u32 stop, last_kind, last_item;
    std::vector<u32> listed;  // told to the owner
  };
  const u32 g1 = new_gobj(1), g2 = new_gobj(2), g3 = new_gobj(3);
  // The flag in stop is 1 for kind 35 but 0 for 0x80000000, which is negative as a signed number.
  // The record starts as kind 0xFFFFFFFF and item 0, as the cases without a pass show. A failed
  // creation still overwrites the last item: with {g1, 0, 0} it ends as 0, the last kind is 12,
  // and the list holds just 5.
  const Case cases[] = {
      {"no passes", 0, 0, {5}, {0}, {g1}, {1}, 0, 0xFFFFFFFF, 0, {}},
      {"negative count", 0xFFFFFFFF, 0, {5}, {0}, {g1}, {1}, 0, 0xFFFFFFFF, 0, {}},
      {"three drawn", 3, 0, {5, 9, 12}, {0}, {g1, g2, g3}, {1}, 0, 12, g3, {5, 9, 12}},
      {"same kind", 3, 1, {5, 9}, {0}, {g1, g2, g3}, {1}, 0, 5, g3, {5, 5, 5}},
      {"bit 1 is not the same-kind bit", 2, 2, {5, 9}, {0}, {g1, g2}, {1}, 0, 9, g2, {5, 9}},
      {"no kind ends the loop", 3, 0, {5, 0xFFFFFFFF}, {0}, {g1}, {1}, 0, 0xFFFFFFFF, g1, {5}},
      {"same kind redraws after none", 3, 1, {0xFFFFFFFF, 7}, {0}, {g1}, {1}, 0, 0xFFFFFFFF, 0, {}},
      {"kind 35 stops", 3, 0, {5, 35}, {0}, {g1}, {1}, 1, 35, g1, {5}},
      {"kind 34 barred", 2, 0, {34}, {1}, {g1}, {1}, 0, 34, 0, {}},
      {"kind 34 allowed", 1, 0, {34}, {0}, {g1}, {1}, 0, 34, g1, {34}},
      {"failed creation goes on", 3, 0, {5, 9, 12}, {0}, {g1, 0, 0}, {1}, 0, 12, 0, {5}},
      {"not a fighter's", 2, 0, {5, 9}, {0}, {g1, g2}, {0}, 0, 9, g2, {}},
      {"a stop after a drop", 2, 0, {5, 0x80000000}, {0}, {g1}, {1}, 0, 0x80000000, g1, {5}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    DropBench t(GetParam());
    t.answer_with(kinds_list, k.kinds);
    t.answer_with(barred_list, k.barred);
    t.answer_with(created_list, k.created);
    t.answer_with(fighter_list, k.fighter);
    EXPECT_EQ(t.check(kDrops, {kGObj, kResult, k.n, k.same}), k.stop);
    EXPECT_EQ(t.word(kResult), k.stop);
    EXPECT_EQ(t.word(kResult + 4), k.last_kind);
    EXPECT_EQ(t.word(kResult + 8), k.last_item);
    const std::vector<u32> calls = t.calls();
    // The notice comes last when it is given at all, so the final log entry decides it.
    const bool told = !calls.empty() && calls.back() == kTellOwner;
    EXPECT_EQ(told, !k.listed.empty());
    for (u32 i = 0; i < k.listed.size(); ++i) EXPECT_EQ(t.word(kCopies + 0x10 + 4 * i), k.listed[i]);
  }
}

// Kind 35 ends the loop before a creation, so the created list can stay unset here. The mark at
// kResult must survive a null record pointer, while the return value still carries the flag.
TEST_P(DropsLockstep, TheResultRecordIsOptionalAndTheOwnerIsAskedAnyway) {
  DropBench t(GetParam());
  rt::write32(t.bench.cpu(), kResult, 0xABCDEF01);
  t.answer_with(kinds_list, {35});
  EXPECT_EQ(t.check(kDrops, {kGObj, 0, 1, 0}), 1u);
  EXPECT_EQ(t.word(kResult), 0xABCDEF01u);
  EXPECT_EQ(t.calls(), (std::vector<u32>{kPickKind, kIsFighter}));
  EXPECT_EQ(testing::logged_word(t.bench.cpu(), kLog, 1, 4), kOwner);
}

TEST_P(DropsLockstep, EachDropStartsStill) {
  DropBench t(GetParam());
  t.answer_with(kinds_list, {5});
  t.answer_with(created_list, {new_gobj(4)});
  t.check(kDrops, {kGObj, kResult, 1, 0});
  rt::Cpu& c = t.bench.cpu();
  EXPECT_EQ(t.calls(), (std::vector<u32>{kPickKind, kCreateDrop, kLaunchDrop, kAppear, kIsFighter, kTellOwner}));
  EXPECT_EQ(testing::logged_word(c, kLog, 1, 4), kGObj);
  EXPECT_EQ(testing::logged_word(c, kLog, 1, 8), 5u);
  EXPECT_EQ(testing::logged_word(c, kLog, 1, 12), kItem + 0x4C);
  EXPECT_EQ(testing::logged_word(c, kLog, 2, 4), new_gobj(4));
  EXPECT_EQ(testing::logged_word(c, kLog, 2, 12), 0u);
  // The three words are the negative zero stored at kZero, which shows that the velocity is loaded
  // from that constant.
  for (u32 o = 0; o < 12; o += 4) EXPECT_EQ(t.word(kCopies + o), 0x80000000u);
}

// Results of 0 leave no item to look at, so those cases end after the return value. A keep of
// 0x100 has an empty low byte and must still count as set.
TEST_P(DropsLockstep, OneDropOverItsExits) {
  struct Case {
    const char* what;
    u32 no_items, kind, created, keep;
    f32 draw;
    u32 result;
  };
  const u32 g5 = new_gobj(5);
  const Case cases[] = {
      {"no random items", 1, 5, g5, 0, 0.75f, 0},
      {"no kind", 0, 0xFFFFFFFF, g5, 0, 0.75f, 0},
      {"no item", 0, 5, 0, 0, 0.75f, 0},
      {"kept velocity", 0, 5, g5, 0x100, 0.75f, g5},
      {"launched from 0", 0, 5, g5, 0, 0.0f, g5},
      {"launched from one half", 0, 5, g5, 0, 0.5f, g5},
      {"launched from near 1", 0, 5, g5, 0, 0.99999994f, g5},
  };
  constexpr u32 kPoint = 0x80B30000, kVelocity = 0x80B40000;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    DropBench t(GetParam());
    rt::Cpu& c = t.bench.cpu();
    t.answer_with(no_items_list, {k.no_items});
    t.answer_with(kinds_list, {k.kind});
    t.answer_with(created_list, {k.created});
    t.answer_with(draw_list, {bits(k.draw)});
    // The three components become -7, -11 and -15, all different, so a swapped or skipped one
    // shows.
    for (u32 o = 0; o < 12; o += 4) rt::write32(c, kVelocity + o, bits(-7.0f - f32(o)));
    EXPECT_EQ(t.check(kOneDrop, {kPoint, kVelocity, k.keep}), k.result);
    if (k.result == 0) continue;
    const u32 item = g5 + 0x80;
    // A draw of 0.0 gives 3.25 * (2 * -0.5) = -3.25, one half gives 0, and the largest draw below
    // 1 gives just under 3.25. The steps stay in this order because the result is compared bit for
    // bit.
    const f32 x = k.keep != 0 ? -7.0f : 3.25f * (2.0f * (k.draw - 0.5f));
    EXPECT_EQ(t.word(item + 0x40), bits(x));
    EXPECT_EQ(t.word(item + 0x44), k.keep != 0 ? bits(-11.0f) : bits(6.5f));
    EXPECT_EQ(t.word(item + 0x48), k.keep != 0 ? bits(-15.0f) : 0x80000000u);
    EXPECT_EQ(t.calls().back(), kAppear);
    // No GObj is the source here, so the creation gets 0 where the other function passes kGObj,
    // and the point is handed on by its address.
    EXPECT_EQ(testing::logged_word(c, kLog, 2, 4), 0u);
    EXPECT_EQ(testing::logged_word(c, kLog, 2, 12), kPoint);
  }
}

INSTANTIATE_TEST_SUITE_P(FpModes, DropsLockstep, ::testing::Values(u8(0), u8(1)));

}  // namespace
}  // namespace korv::game::item_drops_lockstep_test
