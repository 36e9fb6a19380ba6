// The base units of the clone kinds Morvath, Pirrow, Aurenz and Obrask on
// the port fixture: the other kinds' loaders called with the record (load)
// or the GObj (reload) from their frames, the item list read before the
// attribute copy and the item kinds after it, the flag bits on either side
// of the copy, the death resets in their order, the knockback members'
// calls with their values, and Obrask's extras.
#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "fighter_state_fixture.h"
#include "rt/access.h"

namespace korv::game::ft_clone_kinds_base {
namespace {

using ft_state_test::kFighter;
using ft_state_test::kGObj;

constexpr u32 kFileItem = 0x8026B3F8, kPartValue = 0x800704F0, kPartAnim = 0x80070B88, kModelPart = 0x80074A4C;
constexpr u32 kKindData = 0x80650000, kItems = 0x80652000, kOtherItems = 0x80653000, kLive = 0x80654000;
constexpr u32 kOtherLive = 0x80655000;

struct CloneKinds : ft_state_test::FighterStateFixture {
  CloneKinds() {
    for (const char* unit : {"vantor/ft/kinds/ftMorvath/ftmorvath", "vantor/ft/kinds/ftPirrow/ftpirrow",
                             "vantor/ft/kinds/ftAurenz/ftaurenz", "vantor/ft/kinds/ftObrask/ftobrask"})
      f.register_unit(unit);
    f.set_u32(kFighter + 0x10C, kKindData);
    f.set_u32(kKindData + 0x48, kItems);
    f.set_u32(kFighter + 0x2D4, kOtherLive);
    for (u32 i = 0; i < 4; ++i) {
      // The two lists differ in the upper half of their entries, 0x8066 against 0x8067, which is
      // enough to tell them apart later.
      f.set_u32(kItems + 4 * i, 0x80660000 + i);
      f.set_u32(kOtherItems + 4 * i, 0x80670000 + i);
    }
  }
  // Read before a hook is run, to work out the frame size from the stack pointer seen inside a
  // call.
  u32 sp() { return f.cpu().regs.gpr[1]; }
  // The other kind's loader: it moves the item list and points the live
  // block at the copy, noting the flag bytes as it found them.
  void loader(u32 addr) {
    stand_in(addr, [this](rt::Cpu& c) {
      // Sampled before the writes below, so these are the flags as the hook left them on reaching
      // the loader. The order is +0x2224, +0x2226, +0x222A.
      flags_at_copy = {rt::read8(c, kFighter + 0x2224), rt::read8(c, kFighter + 0x2226),
                       rt::read8(c, kFighter + 0x222A)};
      rt::write32(c, kKindData + 0x48, kOtherItems);
      // Uses r3 instead of the fixture's fighter address, so the pointer changes in the right
      // place only if the hook passed the record.
      rt::write32(c, c.regs.gpr[3] + 0x2D4, kLive);
    });
  }
  // Pairs of item and number in call order, taken from r3 and r4 of the filing calls.
  std::vector<std::pair<u32, u32>> filed() const {
    std::vector<std::pair<u32, u32>> out;
    for (const auto& c : f.calls_to(kFileItem)) out.emplace_back(c.arg(3), c.arg(4));
    return out;
  }
  std::vector<u8> flags_at_copy;
};

TEST_F(CloneKinds, LoadsAndReloadsGoThroughTheOtherKinds) {
  struct Kind {
    const char* name;
    // load_frame is the stack frame in bytes that the load opens before calling the loader, and
    // files is how many items it then files.
    u32 load, load_for, load_frame, reload, other_reload, files;
  } const kinds[] = {
      {"Morvath", 0x8014EE1C, 0x800E2AAC, 8, 0x8014EE40, 0x800E2B40, 0},
      {"Aurenz", 0x8014F124, 0x80136474, 8, 0x8014F148, 0x801364E8, 0},
      {"Pirrow", 0x80149CC4, 0x800E576C, 32, 0x80149D3C, 0x800E5858, 3},
      {"Obrask", 0x8014F6B8, 0x80132A84, 24, 0x8014F8E4, 0x80132D00, 1},
  };
  for (const Kind& k : kinds) {
    SCOPED_TRACE(k.name);
    f.clear_calls();
    f.set_u32(kKindData + 0x48, kItems);
    // Three filing sites are offered to every kind; the count checked below shows how many were
    // used.
    plant(k.load, {k.load_for, kFileItem, kFileItem, kFileItem});
    loader(k.load_for);
    plant(k.reload, {k.other_reload});
    const u32 entry_sp = sp();
    run(k.load);
    const auto copy = f.calls_to(k.load_for).at(0);
    EXPECT_EQ(copy.arg(3), kFighter);
    EXPECT_EQ(copy.lr, site(k.load, 0));
    // The callee sees the stack pointer after the hook has opened its frame, for example 32 bytes
    // below the entry value for Pirrow.
    EXPECT_EQ(copy.sp, entry_sp - k.load_frame);
    run(k.reload);
    const auto reload = f.calls_to(k.other_reload).at(0);
    EXPECT_EQ(reload.arg(3), kGObj);
    EXPECT_EQ(reload.lr, site(k.reload, 0));
    EXPECT_EQ(reload.sp, entry_sp - 8);
    // Morvath's and Aurenz's loads do nothing else; the others file the
    // items of the list read before the copy.
    EXPECT_EQ(f.calls_to(kFileItem).size(), k.files);
    // An entry read after the copy would come from the other list and give 0x8067 here.
    for (const auto& file : f.calls_to(kFileItem)) EXPECT_EQ(file.arg(3) & 0xFFFF0000, 0x80660000u);
  }
}

TEST_F(CloneKinds, PirrowSetsItsFlagBeforeTheCopyAndFilesThreeItems) {
  constexpr u32 kLoad = 0x80149CC4, kLoadFor = 0x800E576C;
  plant(kLoad, {kLoadFor, kFileItem, kFileItem, kFileItem});
  loader(kLoadFor);
  // Another bit is set beforehand to show that the flag is merged in: 0x80 with 0x01 gives 0x81,
  // and the loader must already see that value.
  f.set_u8(kFighter + 0x2224, 0x80);
  // The number for the first item has its high bit set, so a load that narrowed the word would be
  // noticed.
  f.set_u32(kLive + 0x1C, 0x8000002B);
  f.set_u32(kLive + 0x20, 0x000000A0);
  // The block in place before the copy holds 1 and 2. Finding those among the filed numbers would
  // mean that the pointer was read too early.
  f.set_u32(kOtherLive + 0x1C, 1);
  f.set_u32(kOtherLive + 0x20, 2);
  run(kLoad);
  EXPECT_EQ(flags_at_copy.at(0), 0x81);
  EXPECT_EQ(byte(0x2224), 0x81);
  EXPECT_EQ(filed(),
            (std::vector<std::pair<u32, u32>>{{0x80660000, 0x8000002B}, {0x80660001, 0xA0}, {0x80660003, 57}}));
  const auto files = f.calls_to(kFileItem);
  // Site 0 is the call to the loader, so the filing calls start at site 1.
  for (u32 i = 0; i < 3; ++i) EXPECT_EQ(files[i].lr, site(kLoad, 1 + i)) << i;
}

TEST_F(CloneKinds, ObraskFilesItsItemThenSetsTwoFlags) {
  constexpr u32 kLoad = 0x8014F6B8, kLoadFor = 0x80132A84;
  plant(kLoad, {kLoadFor, kFileItem});
  loader(kLoadFor);
  std::vector<u8> flags_at_file;
  // Samples the two flag bytes at the moment of filing, to prove that they change after this call
  // and not before it.
  stand_in(kFileItem, [&](rt::Cpu& c) {
    flags_at_file = {rt::read8(c, kFighter + 0x2226), rt::read8(c, kFighter + 0x222A)};
  });
  // Chosen so that each new bit is still clear and other bits are set: 0x81 becomes 0xC1 with
  // 0x40, and 0x01 becomes 0x81 with 0x80.
  f.set_u8(kFighter + 0x2226, 0x81);
  f.set_u8(kFighter + 0x222A, 0x01);
  run(kLoad);
  EXPECT_EQ(flags_at_copy, (std::vector<u8>{0, 0x81, 0x01}));
  EXPECT_EQ(flags_at_file, (std::vector<u8>{0x81, 0x01}));
  EXPECT_EQ(filed(), (std::vector<std::pair<u32, u32>>{{0x80660000, 100}}));
  EXPECT_EQ(f.calls_to(kFileItem).at(0).lr, site(kLoad, 1));
  EXPECT_EQ(byte(0x2226), 0xC1);
  EXPECT_EQ(byte(0x222A), 0x81);
  const auto stores = fighter_stores();
  ASSERT_GE(stores.size(), 2u);
  EXPECT_EQ(stores[stores.size() - 2], fmt::format("{:08X}: C1", kFighter + 0x2226));
  EXPECT_EQ(stores.back(), fmt::format("{:08X}: 81", kFighter + 0x222A));
}

TEST_F(CloneKinds, DeathResetsInTheirOrder) {
  // The r4 and r5 expected in one model part call.
  struct Call {
    u32 group, variant;
  };
  struct Kind {
    const char* name;
    u32 death, frame;
    std::vector<Call> calls;
    std::vector<u32> cleared;  // in store order
    // True where +0x222C is already 0 when the model part call is made, false where the clearing
    // follows the calls.
    bool cleared_first;
  } const kinds[] = {
      {"Morvath", 0x8014EBFC, 24, {{0, 0}, {1, 0xFFFFFFFF}}, {0x2230, 0x222C}, false},
      {"Pirrow", 0x80149ACC, 8, {{0, 0}}, {0x222C}, true},
      {"Aurenz", 0x8014EEF8, 24, {{0, 0}, {1, 0}, {2, 0xFFFFFFFF}}, {0x222C}, false},
  };
  for (const Kind& k : kinds) {
    SCOPED_TRACE(k.name);
    f.clear_calls();
    // One site is planted per expected call, so the number of sites follows the table.
    plant(k.death, std::vector<u32>(k.calls.size(), kModelPart));
    std::vector<u32> words_at_call;
    // Captures a vector that lives for one pass of the loop, so it has to be installed anew for
    // each kind before the hook is run.
    stand_in(kModelPart, [&](rt::Cpu& c) { words_at_call.push_back(rt::read32(c, kFighter + 0x222C)); });
    f.set_u32(kFighter + 0x222C, 0x8BADF00D);
    f.set_u32(kFighter + 0x2230, 0x8BADF00D);
    // +0x2234 lies next to the cleared words and must keep its value, which catches a reset that
    // runs one word too far.
    f.set_u32(kFighter + 0x2234, 0x8BADF00D);
    const u32 entry_sp = sp();
    run(k.death);
    const auto calls = f.calls_to(kModelPart);
    ASSERT_EQ(calls.size(), k.calls.size());
    for (u32 i = 0; i < calls.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(calls[i].arg(3), kGObj);
      EXPECT_EQ(calls[i].arg(4), k.calls[i].group);
      EXPECT_EQ(calls[i].arg(5), k.calls[i].variant);
      EXPECT_EQ(calls[i].lr, site(k.death, i));
      EXPECT_EQ(calls[i].sp, entry_sp - k.frame);
      EXPECT_EQ(words_at_call[i], k.cleared_first ? 0u : 0x8BADF00Du);
    }
    std::vector<std::string> expected;
    for (const u32 off : k.cleared) expected.push_back(fmt::format("{:08X}: 00000000", kFighter + off));
    // Compares the full list of stores to the record, so an extra write or a changed order fails;
    // Morvath must clear +0x2230 before +0x222C.
    EXPECT_EQ(fighter_stores(), expected);
    EXPECT_EQ(word(0x2234), 0x8BADF00Du);
  }
}

TEST_F(CloneKinds, ObraskDeathReloadsThreeSinglesFromTheBlockReadBeforeTheCall) {
  constexpr u32 kDeath = 0x8014F640;
  plant(kDeath, {kModelPart});
  // Switches the live block during the call. The values stored afterwards must still come from the
  // first block, so the hook has to hold on to the pointer it read earlier.
  stand_in(kModelPart, [](rt::Cpu& c) { rt::write32(c, kFighter + 0x2D4, kOtherLive); });
  f.set_u32(kFighter + 0x2D4, kLive);
  // Bit patterns that arithmetic could alter: a denormal, a signaling NaN, negative zero, 1.0 and
  // the largest negative finite value. The copies must keep every bit.
  for (const u32 v : {0x00000001u, 0x7F800001u, 0x80000000u, 0x3F800000u, 0xFF7FFFFFu}) {
    SCOPED_TRACE(v);
    f.clear_calls();
    f.set_u32(kFighter + 0x2D4, kLive);
    f.set_u32(kLive + 0x0, v);
    // Flipping this bit turns the signaling NaN 0x7F800001 into the quiet 0x7FC00001, so both
    // sorts are covered.
    f.set_u32(kLive + 0x10, v ^ 0x00400000);
    f.set_u32(kLive + 0x18, v + 2);
    // A marker that would appear in the stores at +0x18B0 if the hook read the pointer again after
    // the call.
    f.set_u32(kOtherLive + 0x0, 0x11111111);
    const u32 entry_sp = sp();
    run(kDeath);
    const auto call = f.calls_to(kModelPart).at(0);
    EXPECT_EQ(call.arg(4), 0u);
    EXPECT_EQ(call.arg(5), 0u);
    EXPECT_EQ(call.sp, entry_sp - 32);
    const std::vector<std::string> expected = {
        fmt::format("{:08X}: {:08X}", kFighter + 0x2D4, kOtherLive),
        fmt::format("{:08X}: {:08X}", kFighter + 0x18B0, v),
        fmt::format("{:08X}: {:08X}", kFighter + 0x222C, v ^ 0x00400000),
        fmt::format("{:08X}: {:08X}", kFighter + 0x2230, v + 2),
    };
    EXPECT_EQ(fighter_stores(), expected);
  }
}

TEST_F(CloneKinds, KnockbackMembersCallsAndValues) {
  struct Call {
    u32 target, r4, r5;
    f64 f1;
  };
  // Value calls go to r4 = 1 and then r4 = 0, with 3.0 on entering and 0.0 on leaving. Their r5 of
  // 0 is a filler that is not compared.
  const std::vector<Call> common_enter = {{kPartValue, 1, 0, 3.0}, {kPartValue, 0, 0, 3.0}};
  const std::vector<Call> common_exit = {{kPartValue, 1, 0, 0.0}, {kPartValue, 0, 0, 0.0}};
  // The part calls differ between enter and exit in r5, 3 against 2, for the same two values of
  // r4.
  const std::vector<Call> parts_enter = {{kPartAnim, 3, 3, 0.0}, {kPartAnim, 4, 3, 0.0}};
  const std::vector<Call> parts_exit = {{kPartAnim, 3, 2, 0.0}, {kPartAnim, 4, 2, 0.0}};
  // Takes the first list by value, so appending to it leaves the shared lists as they are for the
  // other rows.
  auto both = [](std::vector<Call> a, const std::vector<Call>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  struct Hook {
    const char* name;
    u32 addr;
    std::vector<Call> calls;
  } const hooks[] = {
      {"Morvath enter", 0x8014EE60, parts_enter},
      {"Morvath exit", 0x8014EEAC, parts_exit},
      {"Pirrow enter", 0x80149D5C, both(common_enter, parts_enter)},
      {"Pirrow exit", 0x80149DC8, both(common_exit, parts_exit)},
      {"Aurenz enter", 0x8014F168, common_enter},
      {"Aurenz exit", 0x8014F1AC, common_exit},
      {"Obrask enter", 0x8014F904, common_enter},
      {"Obrask exit", 0x8014F948, common_exit},
  };
  for (const Hook& h : hooks) {
    SCOPED_TRACE(h.name);
    f.clear_calls();
    std::vector<u32> targets;
    for (const Call& c : h.calls) targets.push_back(c.target);
    plant(h.addr, targets);
    const u32 entry_sp = sp();
    // A stray value in f1, so a hook that forgot to load its own argument would pass on 7.5.
    f.cpu().regs.fpr[1] = {7.5, 7.5};
    run(h.addr);
    const auto& seen = f.calls();
    ASSERT_EQ(seen.size(), h.calls.size());
    for (u32 i = 0; i < seen.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(seen[i].target, h.calls[i].target);
      EXPECT_EQ(seen[i].arg(3), kGObj);
      EXPECT_EQ(seen[i].arg(4), h.calls[i].r4);
      if (h.calls[i].target == kPartAnim) {
        EXPECT_EQ(seen[i].arg(5), h.calls[i].r5);
      }
      // Compared as bits because 0.0 and -0.0 are equal as numbers.
      EXPECT_EQ(std::bit_cast<u64>(seen[i].farg(1)), std::bit_cast<u64>(h.calls[i].f1));
      EXPECT_EQ(seen[i].lr, site(h.addr, i));
      // Both hooks of each of the four kinds use the same 24-byte frame.
      EXPECT_EQ(seen[i].sp, entry_sp - 24);
    }
  }
}

TEST_F(CloneKinds, ObraskDemoAnswerAndMotionStates) {
  constexpr u32 kDemo = 0x8014F98C, kMotionStates = 0x8014F698, kDzMotionStates = 0x80132A64;
  constexpr u32 p = 0x80680000, q = 0x80680010;
  // The neighbours of 15, and words such as 0x10F and 0x8000000F whose low byte is also 0x0F. None
  // may cause a store, so the full word has to be compared.
  for (const u32 n : {14u, 16u, 0x10Fu, 0x8000000Fu, 0xFFFFFFFFu}) {
    SCOPED_TRACE(n);
    f.cpu().regs.gpr[4] = p;
    f.cpu().regs.gpr[5] = q;
    run(kDemo, n);
    EXPECT_TRUE(log.empty());
  }
  f.cpu().regs.gpr[4] = p;
  f.cpu().regs.gpr[5] = q;
  run(kDemo, 15);
  ASSERT_EQ(log.size(), 2u);
  // The word given in r5 is stored before the one given in r4.
  EXPECT_EQ(log[0].addr, q);
  EXPECT_EQ(log[1].addr, p);
  EXPECT_EQ(rt::read32(f.cpu(), p), 14u);
  EXPECT_EQ(rt::read32(f.cpu(), q), 14u);
  // Both outputs may name the same word: r4 now holds the address that r5 was last given, and two
  // stores are still expected.
  f.cpu().regs.gpr[4] = q;
  run(kDemo, 15);
  EXPECT_EQ(log.size(), 2u);
  EXPECT_EQ(rt::read32(f.cpu(), q), 14u);

  plant(kMotionStates, {kDzMotionStates});
  const u32 entry_sp = sp();
  // An arbitrary odd value in place of the GObj shows that the argument is handed on untouched and
  // never followed.
  run(kMotionStates, 0x80ABCDE1);
  const auto call = f.calls_to(kDzMotionStates).at(0);
  EXPECT_EQ(call.arg(3), 0x80ABCDE1u);
  EXPECT_EQ(call.lr, site(kMotionStates, 0));
  EXPECT_EQ(call.sp, entry_sp - 8);
}

}  // namespace
}  // namespace korv::game::ft_clone_kinds_base
