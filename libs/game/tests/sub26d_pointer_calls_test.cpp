// Calls of the fighter common unit through guest function pointers, on the
// port fixture: the state-exit cleanup callbacks, the per-kind event hooks,
// the parasol speed table call; each callee must see its arguments and the
// return address after the guest's blrl/bctrl. Also the joint-scale helper's
// assertion on a null joint.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "base/fatal.h"
#include "engine_smoke.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "sub26_stores.h"
#include "testing/fatal_text.h"

namespace korv::game::sub26_tests {
namespace {

constexpr u32 ftCommon_8007DB24 = 0x8007DB24;
constexpr u32 ftCommon_8007DB58 = 0x8007DB58;
constexpr u32 ftCommon_8007E83C = 0x8007E83C;
constexpr u32 ftGetParasolStatus = 0x8007E994;
constexpr u32 ftCommon_8007F578 = 0x8007F578;
constexpr u32 ftCommon_8007F5CC = 0x8007F5CC;
constexpr u32 ftCommon_8007F6A4 = 0x8007F6A4;
constexpr u32 ftCommon_8007F824 = 0x8007F824;
constexpr u32 ftCommon_8007F86C = 0x8007F86C;
constexpr u32 ftCommon_8007F8E8 = 0x8007F8E8;
constexpr u32 ftCommon_8007F948 = 0x8007F948;
constexpr u32 ftCommon_8007F9B4 = 0x8007F9B4;
constexpr u32 ftCommon_8007FE84 = 0x8007FE84;
constexpr u32 lb_80014574 = 0x80014574;
constexpr u32 Player_8003544C = 0x8003544C;
constexpr u32 efLib_DestroyAll = 0x8005B880;
constexpr u32 ft_80081C88 = 0x80081C88;
constexpr u32 ft_80088770 = 0x80088770;
constexpr u32 ft_800887CC = 0x800887CC;
constexpr u32 ftCo_800D105C = 0x800D105C;
constexpr u32 itGetKind = 0x8026B300;
constexpr u32 itGetMotionId = 0x8026B7A4;
constexpr u32 it_8028B08C = 0x8028B08C;
constexpr u32 it_802BDA40 = 0x802BDA40;
constexpr u32 TUL_JObjSetMtxDirtySub = 0x803732E8;
constexpr u32 kAssert = 0x80388220;

// Tables of function pointers with one 4-byte word per fighter kind; the tests reach an entry as
// table + 4 * kKind.
constexpr u32 ftData_OnItemInvisible = 0x803C1910;
constexpr u32 ftData_OnItemVisible = 0x803C1994;
constexpr u32 ftData_UnkMotionStates1 = 0x803C1BA4;
constexpr u32 ftData_UnkMotionStates2 = 0x803C1C28;
constexpr u32 ftData_OnKnockbackEnter = 0x803C1CAC;
constexpr u32 ftData_OnKnockbackExit = 0x803C1D30;
constexpr u32 parasol_table_1 = 0x803C0DF4;
constexpr u32 parasol_table_2 = 0x803C0E10;
constexpr u32 parasol_table_3 = 0x803C0E2C;
constexpr u32 parasol_table_4 = 0x803C0E48;

// Call instructions planted as call sites. The tests put them in consecutive words from the start
// of a function, so the site at word n must give the return address function + 4 * n + 4.
constexpr u32 kBlrl = 0x4E800021;
constexpr u32 kBctrl = 0x4E800421;

constexpr u32 kFighter = 0x80500000;
constexpr u32 kGObj = 0x80510000;
constexpr u32 kItem = 0x80560000;
// Both addresses are multiples of 4. Tests add 1, 2 or 3 to the stored pointers and still expect a
// call at the plain address, as a PowerPC branch drops the low two bits.
constexpr u32 kCallbackA = 0x80123450;  // stand-ins reached only through pointers
constexpr u32 kCallbackB = 0x80123460;
// The entry lies 4 * 21 = 84 bytes into a table, so a port that ignored the kind or scaled it
// wrongly would read another word.
constexpr u32 kKind = 21;  // an entry far into the per-kind tables

class Sub26dPointerCalls : public ::testing::Test {
 protected:
  Sub26dPointerCalls() {
    f.register_unit("vantor/ft/ftcommon");
    f.set_u32(kGObj + 0x2C, kFighter);
    f.set_u32(kFighter + 0x4, kKind);
    f.stub(kCallbackA, [this](rt::Cpu& cpu) {
      if (first_clears_second) rt::write32(cpu, kFighter + 0x21E0, 0);
    });
    f.stub(kCallbackB);
  }
  // The call log grows for the whole test. Callers take f.calls().size() before a call and pass it
  // here to see only that call's targets.
  std::vector<u32> targets_since(size_t before) const {
    std::vector<u32> out;
    for (size_t i = before; i < f.calls().size(); ++i) out.push_back(f.calls()[i].target);
    return out;
  }
  testing::PortFixture f;
  bool first_clears_second = false;
};

TEST_F(Sub26dPointerCalls, StateExitRunsBothSilencersThenTheCallbacksInOrder) {
  // bl ft_80088770, bl ft_800887CC, then one blrl per callback word.
  engine_smoke::plant_bl_calls(f, ftCommon_8007DB58, {ft_80088770, ft_800887CC});
  // The two blrl words follow the two planted bl words, so they sit at +8 and +12 and return to
  // +12 and +16.
  f.set_u32(ftCommon_8007DB58 + 8, kBlrl);
  f.set_u32(ftCommon_8007DB58 + 12, kBlrl);
  f.stub(ft_80088770);
  f.stub(ft_800887CC);
  struct Case {
    const char* what;
    u32 first, second;
    bool first_clears_second;
    std::vector<u32> calls;
  };
  // The last case fixes when the second word is read: only after the first callback has returned.
  // A port that loaded both words up front would still call kCallbackB.
  const Case cases[] = {
      {"no callbacks", 0, 0, false, {ft_80088770, ft_800887CC}},
      {"both, low bits ignored",
       kCallbackA | 1,
       kCallbackB | 2,
       false,
       {ft_80088770, ft_800887CC, kCallbackA, kCallbackB}},
      {"the second only", 0, kCallbackB | 3, false, {ft_80088770, ft_800887CC, kCallbackB}},
      {"the first clears the second word", kCallbackA, kCallbackB, true, {ft_80088770, ft_800887CC, kCallbackA}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    f.set_u32(kFighter + 0x21DC, c.first);
    f.set_u32(kFighter + 0x21E0, c.second);
    first_clears_second = c.first_clears_second;
    const size_t before = f.calls().size();
    f.cpu().regs.gpr[3] = kGObj;
    const auto stores = fighter_stores(f.call(ftCommon_8007DB58));
    EXPECT_EQ(targets_since(before), c.calls);
    for (size_t i = before; i < f.calls().size(); ++i) {
      const testing::StubCall& call = f.calls()[i];
      SCOPED_TRACE(fmt::format("call of {:#x}", call.target));
      // Return addresses by call site, not by position in the log. With only the second callback
      // set, its call still returns to +16, because the first blrl is skipped rather than reused.
      const u32 site = call.target == ft_80088770   ? 4
                       : call.target == ft_800887CC ? 8
                       : call.target == kCallbackA  ? 12
                                                    : 16;
      // The two direct callees get the fighter itself, the callbacks the object that owns it.
      EXPECT_EQ(call.arg(3), (call.target == ft_80088770 || call.target == ft_800887CC) ? kFighter : kGObj);
      EXPECT_EQ(call.lr, ftCommon_8007DB58 + site);
    }
    if (!c.first_clears_second) {
      EXPECT_TRUE(stores.empty());  // the callback words stay
    }
  }
}

TEST_F(Sub26dPointerCalls, EffectCleanupClearsOnlyItsFlagAndAlwaysDestroys) {
  engine_smoke::plant_bl_calls(f, ftCommon_8007DB24, {efLib_DestroyAll});
  f.stub(efLib_DestroyAll);
  // The flag is bit 0x80. 0xFF becomes 0x7F, 0x7F stays 0x7F and 0x80 becomes 0, so the rows show
  // both that the other bits survive and that a clear bit stops nothing.
  for (const u8 flags : {u8(0xFF), u8(0x7F), u8(0x80)}) {
    SCOPED_TRACE(int(flags));
    f.set_u8(kFighter + 0x2219, flags);
    const size_t before = f.calls().size();
    f.cpu().regs.gpr[3] = kGObj;
    // Exactly one store is expected, even for 0x7F where the byte does not change.
    EXPECT_EQ(fighter_stores(f.call(ftCommon_8007DB24)),
              std::vector<std::string>{store8(kFighter + 0x2219, u8(flags & 0x7F))});
    ASSERT_EQ(targets_since(before), std::vector<u32>{efLib_DestroyAll});
    EXPECT_EQ(f.calls().back().arg(3), kGObj);
    EXPECT_EQ(f.calls().back().lr, ftCommon_8007DB24 + 4);
  }
}

// The hooks of one event: the kind's entry of its table, called through a
// pointer with the fighter's object, or nothing for an entry of 0.
TEST_F(Sub26dPointerCalls, KindHooksCallTheKindsEntryWithTheFightersObject) {
  // Each of these functions gets a single call site in its first word, hence the return address
  // function + 4 below.
  for (const u32 fn : {ftCommon_8007F578, ftCommon_8007F824, ftCommon_8007F86C, ftCommon_8007F8E8})
    f.set_u32(fn, kBctrl);
  struct Case {
    const char* what;
    u32 function, table;
    u32 held, worn, attached;
    bool called;
  };
  // The item words decide in two of the functions. ftCommon_8007F578 needs a held item;
  // ftCommon_8007F8E8 skips its hook only when the worn and the attached item are both present.
  // The knockback rows run with no items at all.
  const Case cases[] = {
      {"item hidden on a state change", ftCommon_8007F578, ftData_OnItemInvisible, kItem, 0, 0, true},
      {"no held item, no hook", ftCommon_8007F578, ftData_OnItemInvisible, 0, 0, 0, false},
      {"knockback begins", ftCommon_8007F824, ftData_OnKnockbackEnter, 0, 0, 0, true},
      {"knockback ends", ftCommon_8007F86C, ftData_OnKnockbackExit, 0, 0, 0, true},
      {"item removal, neither item", ftCommon_8007F8E8, ftData_UnkMotionStates2, 0, 0, 0, true},
      {"item removal, attached only", ftCommon_8007F8E8, ftData_UnkMotionStates2, 0, 0, kItem, true},
      {"item removal, worn only", ftCommon_8007F8E8, ftData_UnkMotionStates2, 0, kItem, 0, true},
      {"item removal, both items", ftCommon_8007F8E8, ftData_UnkMotionStates2, 0, kItem, kItem, false},
  };
  for (const Case& c : cases) {
    // Each row runs with a filled entry and with 0. An empty entry must lead to no call, even
    // where the row would otherwise call the hook.
    for (const bool entry : {true, false}) {
      SCOPED_TRACE(fmt::format("{}, entry {}", c.what, entry));
      f.set_u32(c.table + 4 * kKind, entry ? kCallbackA | 3 : 0);
      // Both neighbours point at the other callback, so an index that is off by one shows up as a
      // call of kCallbackB, also when the kind's own entry is 0.
      f.set_u32(c.table + 4 * kKind + 4, kCallbackB);  // the next kind's entry
      f.set_u32(c.table + 4 * kKind - 4, kCallbackB);
      f.set_u32(kFighter + 0x1974, c.held);
      f.set_u32(kFighter + 0x197C, c.worn);
      f.set_u32(kFighter + 0x1980, c.attached);
      const size_t before = f.calls().size();
      f.cpu().regs.gpr[3] = kGObj;
      // These functions leave the fighter alone, whether or not the hook runs.
      EXPECT_TRUE(fighter_stores(f.call(c.function)).empty());
      if (!(c.called && entry)) {
        EXPECT_TRUE(targets_since(before).empty());
        continue;
      }
      ASSERT_EQ(targets_since(before), std::vector<u32>{kCallbackA});
      EXPECT_EQ(f.calls().back().arg(3), kGObj);
      EXPECT_EQ(f.calls().back().lr, c.function + 4);
    }
  }
}

TEST_F(Sub26dPointerCalls, ShownStateChangeCallsTheVisibleOrInvisibleHookThenStoresTheBit) {
  // The visible hook's call site comes first, the invisible hook's second.
  f.set_u32(ftCommon_8007F5CC, kBctrl);
  // A separate site for the second hook, so the return address tells which of the two branches
  // made the call.
  f.set_u32(ftCommon_8007F5CC + 4, kBctrl);
  f.set_u32(ftData_OnItemVisible + 4 * kKind, kCallbackA | 1);
  f.set_u32(ftData_OnItemInvisible + 4 * kKind, kCallbackB | 2);
  struct Case {
    const char* what;
    u32 held;
    u8 before;
    u32 shown;
    std::vector<u32> calls;
    u8 after;
  };
  // The state is bit 0x10 of the byte at +0x221E. The argument is compared whole, but only its low
  // bit is stored: 2 differs from a set bit and, being nonzero, picks the visible hook, yet its
  // low bit is 0, so 0x10 becomes 0x00. In the last row 3 has low bit 1 and sets the bit.
  const Case cases[] = {
      {"hidden to shown", kItem, 0x6F, 1, {kCallbackA}, 0x7F},
      {"shown to hidden", kItem, 0xFF, 0, {kCallbackB}, 0xEF},
      {"unchanged shown", kItem, 0x10, 1, {}, 0x10},
      {"unchanged hidden", kItem, 0xEF, 0, {}, 0xEF},
      {"2 against a set bit: visible hook, bit cleared", kItem, 0x10, 2, {kCallbackA}, 0x00},
      {"no held item: the bit only", 0, 0x00, 3, {}, 0x10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    f.set_u32(kFighter + 0x1974, c.held);
    f.set_u8(kFighter + 0x221E, c.before);
    const size_t before = f.calls().size();
    f.cpu().regs.gpr[3] = kGObj;
    f.cpu().regs.gpr[4] = c.shown;
    // The byte is written once in each case, also when its value stays the same or no item is
    // held.
    EXPECT_EQ(fighter_stores(f.call(ftCommon_8007F5CC)), std::vector<std::string>{store8(kFighter + 0x221E, c.after)});
    ASSERT_EQ(targets_since(before), c.calls);
    if (c.calls.empty()) continue;
    EXPECT_EQ(f.calls().back().arg(3), kGObj);
    // The visible hook returns to +4 and the invisible one to +8, following the two planted bctrl
    // words.
    EXPECT_EQ(f.calls().back().lr, ftCommon_8007F5CC + (c.calls[0] == kCallbackA ? 4 : 8));
  }
}

// The kind's item hook after a worn or attached item is put on, through each
// caller's own call site.
TEST_F(Sub26dPointerCalls, KindItemHookAfterAnItemIsPutOn) {
  // ftCommon_8007F948 has its hook call in word 0. ftCommon_8007FE84 makes two direct calls first,
  // so its bctrl goes to +8.
  f.set_u32(ftCommon_8007F948, kBctrl);
  engine_smoke::plant_bl_calls(f, ftCommon_8007FE84, {Player_8003544C, lb_80014574});
  f.set_u32(ftCommon_8007FE84 + 8, kBctrl);
  f.stub(Player_8003544C, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0; });  // no rumble
  f.stub(lb_80014574);
  // The function reaches the common data through this pointer. The 17 at +0x6F8 comes back below
  // as the value stored to the fighter's +0x201C.
  f.set_u32(0x804D6554, 0x80580000);  // p_ftCommonData
  f.set_u32(0x80580000 + 0x6F8, 17);
  struct Case {
    const char* what;
    u32 function;
    u32 other;  // the other item word before the call
    u32 entry;
    bool called;
  };
  // The hook runs only if the other item word is 0 and the kind has an entry. The item is stored
  // in either case, as the store checks below require for each row.
  const Case cases[] = {
      {"worn item, no attached one", ftCommon_8007F948, 0, kCallbackA | 2, true},
      {"worn item beside an attached one", ftCommon_8007F948, 0x80570000, kCallbackA | 2, false},
      {"worn item, no hook for the kind", ftCommon_8007F948, 0, 0, false},
      {"attached item, no worn one", ftCommon_8007FE84, 0, kCallbackB | 1, true},
      {"attached item beside a worn one", ftCommon_8007FE84, 0x80570000, kCallbackB | 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const bool worn = c.function == ftCommon_8007F948;
    f.set_u32(ftData_UnkMotionStates1 + 4 * kKind, c.entry);
    // The word of the other item: the attached one for the worn function, and the reverse. It is
    // set for each case because the worn rows leave kItem at +0x197C, which would otherwise
    // suppress the hook in the attached rows.
    f.set_u32(kFighter + (worn ? 0x1980 : 0x197C), c.other);
    const size_t before = f.calls().size();
    f.cpu().regs.gpr[3] = kGObj;
    f.cpu().regs.gpr[4] = kItem;
    f.cpu().regs.gpr[5] = 40;
    // Only the attached item's function stores this argument: 6.75 is cut to the integer 6 at
    // +0x2024. Rounding to nearest would give 7.
    f.cpu().regs.fpr[1] = {6.75, 6.75};
    const auto stores = fighter_stores(f.call(c.function));
    if (worn) {
      EXPECT_EQ(stores, (std::vector<std::string>{store(kFighter + 0x197C, kItem), store(kFighter + 0x2014, 40)}));
    } else {
      // The list is compared in order, so it also fixes the sequence of the stores, with the byte
      // at +0x2021 before the one at +0x2020.
      EXPECT_EQ(stores, (std::vector<std::string>{store(kFighter + 0x1980, kItem), store(kFighter + 0x2018, 40),
                                                  store(kFighter + 0x201C, 17), store(kFighter + 0x2024, 6),
                                                  store8(kFighter + 0x2021, 0), store8(kFighter + 0x2020, 0)}));
    }
    // Indexes into f.calls() of the two callbacks alone, since the direct calls of
    // ftCommon_8007FE84 land in the same log.
    std::vector<u32> hooks;
    for (size_t i = before; i < f.calls().size(); ++i)
      if (f.calls()[i].target == kCallbackA || f.calls()[i].target == kCallbackB) hooks.push_back(i);
    ASSERT_EQ(hooks.size(), c.called ? 1u : 0u);
    if (!c.called) continue;
    const testing::StubCall& hook = f.calls()[hooks[0]];
    // The stored pointer carries low bits; the target is expected without them.
    EXPECT_EQ(hook.target, c.entry & ~3u);
    EXPECT_EQ(hook.arg(3), kGObj);
    // One planted word before the return address for the worn function, three for the attached
    // one.
    EXPECT_EQ(hook.lr, c.function + (worn ? 4 : 12));
  }
}

TEST_F(Sub26dPointerCalls, WornItemRemovalClearsTheWordAndRebuilds) {
  engine_smoke::plant_bl_calls(f, ftCommon_8007F9B4, {ftCo_800D105C, ft_80081C88});
  f.stub(ftCo_800D105C);
  f.stub(ft_80081C88);
  f.set_u32(kFighter + 0x197C, kItem);
  // 1.375 is exact in single precision, so the value seen in the callee's f1 can be compared for
  // equality.
  f.set_f32(kFighter + 0x38, 1.375f);
  f.cpu().regs.gpr[3] = kGObj;
  // Clearing the item word is the only change to the fighter; the rest of the work happens in the
  // two callees.
  EXPECT_EQ(fighter_stores(f.call(ftCommon_8007F9B4)), std::vector<std::string>{store(kFighter + 0x197C, 0)});
  ASSERT_EQ(targets_since(0), (std::vector<u32>{ftCo_800D105C, ft_80081C88}));
  EXPECT_EQ(f.calls()[0].arg(3), kGObj);
  EXPECT_EQ(f.calls()[0].lr, ftCommon_8007F9B4 + 4);
  EXPECT_EQ(f.calls()[1].arg(3), kGObj);
  EXPECT_EQ(f.calls()[1].farg(1), 1.375);
  EXPECT_EQ(f.calls()[1].lr, ftCommon_8007F9B4 + 8);
}

// Adds the parasol world to the base fixture: planted call sites, item queries that answer from
// the members below, and four filled tables. A test sets kind, motion and frames, then the rate,
// index and v, and reads the result from the arguments of the table entry that was called.
class Sub26dParasolSpeed : public Sub26dPointerCalls {
 protected:
  Sub26dParasolSpeed() {
    // The status query's own calls, then the speed function's in their order;
    // one bctrl per table.
    engine_smoke::plant_bl_calls(f, ftGetParasolStatus, {itGetKind, itGetMotionId, itGetKind, itGetMotionId});
    // The order fixes the expected return addresses: status query +4, assertion +8, first kind
    // query +12, the two frame counts +16 and +20, second kind query +24. The bctrl words that
    // follow return to +28 and +32.
    engine_smoke::plant_bl_calls(f, ftCommon_8007E83C,
                              {ftGetParasolStatus, kAssert, itGetKind, it_8028B08C, it_802BDA40, itGetKind});
    f.set_u32(ftCommon_8007E83C + 24, kBctrl);
    f.set_u32(ftCommon_8007E83C + 28, kBctrl);
    f.stub(itGetKind, [this](rt::Cpu& cpu) { cpu.regs.gpr[3] = kind; });
    f.stub(itGetMotionId, [this](rt::Cpu& cpu) { cpu.regs.gpr[3] = motion; });
    f.stub(it_8028B08C, [this](rt::Cpu& cpu) { cpu.regs.gpr[3] = frames; });
    f.stub(it_802BDA40, [this](rt::Cpu& cpu) { cpu.regs.gpr[3] = frames; });
    f.stub(kAssert);
    f.set_f32(0x804D8330, 0.0f);        // K: "use the rate as it is"
    f.set_u32(0x804D8340, 0x43300000);  // the conversion bias 2^52 + 2^31
    f.set_u32(0x804D8344, 0x80000000);
    f.set_u32(kFighter + 0x1974, kItem);
    for (u32 i = 0; i < 7; ++i) {
      f.set_u32(parasol_table_1 + 4 * i, kTable1Fn + 0x10 * i + (i & 3));
      f.set_u32(parasol_table_2 + 4 * i, 0x200 + i);
      f.set_u32(parasol_table_3 + 4 * i, kTable3Fn + 0x10 * i + (i & 3));
      f.set_u32(parasol_table_4 + 4 * i, 0x400 + i);
      f.stub(kTable1Fn + 0x10 * i);
      f.stub(kTable3Fn + 0x10 * i);
    }
  }
  static constexpr u32 kTable1Fn = 0x80124000;
  static constexpr u32 kTable3Fn = 0x80125000;
  u32 kind = 13, motion = 4, frames = 30;
};

TEST_F(Sub26dParasolSpeed, TheTableEntryGetsTheHeldItemAndTheSpeed) {
  struct Case {
    const char* what;
    u32 kind, motion;
    u32 index;
    f32 v, rate;
    i32 frames;
    u32 frame_fn, frame_arg;  // 0: no frame-count call
    f64 speed;
  };
  // The speed is frames / v * rate in single precision: 7 / 2.0 * 0.75 = 2.625. In the third row
  // 30 / 45 rounds to slightly more than 2/3, and times 1.5 gives about 1.00000003, which a
  // single-precision product rounds back to exactly 1.0.
  const Case cases[] = {
      {"v = K: the rate unchanged", 13, 4, 3, 0.0f, 1.25f, 30, 0, 0, 1.25},
      {"kind 13: 30 frames over 2.0", 13, 7, 2, 2.0f, 1.0f, 30, it_8028B08C, 0x202, 15.0},
      {"kind 13: 30 frames over 45 at 1.5", 13, 10, 6, 45.0f, 1.5f, 30, it_8028B08C, 0x206, 1.0},
      {"kind 103: its own tables", 103, 1, 5, 2.0f, 0.75f, 7, it_802BDA40, 0x405, 2.625},
      {"negative frame count", 103, 0, 0, 4.0f, 1.0f, -6, it_802BDA40, 0x400, -1.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    kind = c.kind;
    motion = c.motion;
    frames = u32(c.frames);
    f.set_f32(kFighter + 0x89C, c.rate);
    const size_t before = f.calls().size();
    f.cpu().regs.gpr[3] = kGObj;
    f.cpu().regs.gpr[4] = c.index;
    f.cpu().regs.fpr[1] = {f64(c.v), f64(c.v)};
    const mem::WriteLog log = f.call(ftCommon_8007E83C);
    EXPECT_TRUE(fighter_stores(log).empty());
    EXPECT_TRUE(f.calls_to(kAssert).empty());
    // The frame count converted through the frame's r1+24 and r1+28.
    const u32 frame = testing::kStackTop - 56;
    const std::vector<std::string> all = testing::store_texts(log);
    const auto stored = [&](const std::string& s) { return std::find(all.begin(), all.end(), s) != all.end(); };
    // The conversion builds a double from two words, with the count's sign bit flipped in the
    // lower one: 30 gives 0x8000001E and -6 gives 0x7FFFFFFA. For v = K both stores must be
    // absent, since no frame count is converted.
    EXPECT_EQ(stored(store(frame + 24, 0x43300000)), c.frame_fn != 0);
    EXPECT_EQ(stored(store(frame + 28, u32(c.frames) ^ 0x80000000)), c.frame_fn != 0);
    // The speed function's own calls follow the status query's two (a
    // kind-13 parasol) or three.
    const size_t status_calls = c.kind == 13 ? 2 : 3;
    ASSERT_GE(f.calls().size(), before + status_calls);
    // Leaves out the status query's calls, because they include itGetKind too and would blur the
    // sequence checked here.
    const std::vector<testing::StubCall> own(f.calls().begin() + std::ptrdiff_t(before + status_calls),
                                             f.calls().end());
    const bool table1 = c.kind == 13;
    const u32 entry = (table1 ? kTable1Fn : kTable3Fn) + 0x10 * c.index;
    // With v = K there is one kind query before the table entry. Otherwise a first query chooses
    // the frame-count function and a second one chooses the table.
    std::vector<u32> expected = {itGetKind};
    if (c.frame_fn) expected = {itGetKind, c.frame_fn, itGetKind};
    expected.push_back(entry);
    std::vector<u32> got;
    for (const auto& call : own) got.push_back(call.target);
    ASSERT_EQ(got, expected);
    for (const auto& call : own) {
      SCOPED_TRACE(fmt::format("call of {:#x}", call.target));
      EXPECT_EQ(call.arg(3), kItem);
      if (call.target == itGetKind) {
        // The loop runs by reference, so the address gives the position. The query just before the
        // table entry is the second call site and returns to +24; an earlier one returns to +12.
        // With v = K the only query is the one before the entry.
        EXPECT_EQ(call.lr, ftCommon_8007E83C + (&call == &own.back() - 1 ? 24 : 12));
      } else if (call.target == c.frame_fn) {
        EXPECT_EQ(call.arg(4), c.frame_arg);
        EXPECT_EQ(call.lr, ftCommon_8007E83C + (c.frame_fn == it_8028B08C ? 16 : 20));
      } else {
        // The comparison is exact, on the double held in the register, so a product left unrounded
        // would differ.
        EXPECT_EQ(call.farg(1), c.speed);
        EXPECT_EQ(call.lr, ftCommon_8007E83C + (table1 ? 28 : 32));
      }
    }
  }
}

TEST_F(Sub26dParasolSpeed, NoParasolAssertsAndGoesOn) {
  kind = 12;  // not a parasol: status -1
  f.set_f32(kFighter + 0x89C, 2.0f);
  f.cpu().regs.gpr[3] = kGObj;
  f.cpu().regs.gpr[4] = 1;
  // 0.0 equals K in this fixture, so the rate of 2.0 passes through without a frame count.
  f.cpu().regs.fpr[1] = {0.0, 0.0};
  f.call(ftCommon_8007E83C);
  const auto asserts = f.calls_to(kAssert);
  ASSERT_EQ(asserts.size(), 1u);
  EXPECT_EQ(asserts[0].arg(3), 0x803C0D58u);
  EXPECT_EQ(asserts[0].arg(4), 1276u);
  EXPECT_EQ(asserts[0].arg(5), 0x803C0E64u);
  EXPECT_EQ(asserts[0].lr, ftCommon_8007E83C + 8);
  // Then the rate goes to the other kinds' table, entry 1.
  const auto entry = f.calls_to(kTable3Fn + 0x10);
  ASSERT_EQ(entry.size(), 1u);
  EXPECT_EQ(entry[0].arg(3), kItem);
  EXPECT_EQ(entry[0].farg(1), 2.0);
  EXPECT_EQ(entry[0].lr, ftCommon_8007E83C + 32);
}

TEST_F(Sub26dPointerCalls, ANullJointIsAFailedAssertion) {
  // The assertion's call site comes first and so returns to +4.
  engine_smoke::plant_bl_calls(f, ftCommon_8007F6A4, {kAssert, TUL_JObjSetMtxDirtySub});
  f.stub(TUL_JObjSetMtxDirtySub);
  // The scale is found through two pointers: the fighter's +0x10C word leads to 0x80520000, whose
  // first word leads to the block with 2.0 at +0x8C. All of it is valid here, which leaves the
  // null joint in r4 as the only bad input.
  f.set_u32(kFighter + 0x10C, 0x80520000);
  f.set_u32(0x80520000, 0x80521000);
  f.set_f32(0x80521000 + 0x8C, 2.0f);
  // The console's assertion stops the run with its report.
  bool assert_stops = true;
  f.stub(kAssert, [&](rt::Cpu&) {
    if (assert_stops) vozaz("assert");
  });
  f.cpu().regs.gpr[3] = kFighter;
  f.cpu().regs.gpr[4] = 0;
  EXPECT_EQ(korv::testing::fatal_text_of([&] { f.call(ftCommon_8007F6A4); }), "assert");
  // The log keeps the calls of both runs, so this copy is taken before the second run adds its own
  // assertion.
  auto asserts = f.calls_to(kAssert);
  ASSERT_EQ(asserts.size(), 1u);
  EXPECT_EQ(asserts[0].arg(4), 760u);
  EXPECT_NE(asserts[0].arg(3), 0u);
  EXPECT_NE(asserts[0].arg(5), 0u);
  EXPECT_EQ(asserts[0].lr, ftCommon_8007F6A4 + 4);
  EXPECT_TRUE(f.calls_to(TUL_JObjSetMtxDirtySub).empty());

  // An assertion that returns: the scale copy goes to the null joint's +0x2C.
  assert_stops = false;
  // The arguments are loaded again because the first run was cut short and may have left other
  // values in r3 and r4.
  f.cpu().regs.gpr[3] = kFighter;
  f.cpu().regs.gpr[4] = 0;
  const std::string text = korv::testing::fatal_text_of([&] { f.call(ftCommon_8007F6A4); });
  // rfind with position 0 tests for a prefix. The write is aimed at 0 + 0x2C, an address that
  // guest memory does not map.
  EXPECT_EQ(text.rfind("unmapped write of ", 0), 0u) << text;
  EXPECT_NE(text.find("bytes at 0x0000002C"), std::string::npos) << text;
  // The failed write comes before the call that marks the joint dirty, so that call is never
  // reached.
  EXPECT_TRUE(f.calls_to(TUL_JObjSetMtxDirtySub).empty());
}

}  // namespace
}  // namespace korv::game::sub26_tests
