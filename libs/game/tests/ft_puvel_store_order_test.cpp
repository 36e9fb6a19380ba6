// The order of the copier's stores where its steps give one, on the port
// fixture: the velocities and points handed to the captured side, the
// inhale's start and hooks, the spit's descriptor, the up special's clears,
// hooks and landing, and the stone's entries, look, slope data and undo.
// The call sites are the guest code of the lockstep tests, placed at the
// functions' addresses; every callee is a stand-in.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "puvel_special_fixture.h"
#include "rt/access.h"
#include "testing/guest_code.h"

// Checks the sequence of memory writes made by guest code, mostly without looking at the values
// written. The fixture places four blocks of guest code in memory, replaces their callees and
// seeds the fighter record; a test then runs a function by address. The write log of that run is
// cut down to one address window and compared, as pairs of offset and width, with the expected
// list. Seeds and answers persist between runs, so a request word that one run clears has to be
// set again before the next.
const korv::testing::GuestCode& guest_code_ft_puvel_inhale_services_lockstep();
const korv::testing::GuestCode& guest_code_ft_puvel_inhale_states_lockstep();
const korv::testing::GuestCode& guest_code_ft_puvel_upspecial_lockstep();
const korv::testing::GuestCode& guest_code_ft_puvel_downspecial_lockstep();

namespace korv::game::ft_puvel_store_order_test {
namespace {

using ft_state_test::kFighter;
using ft_state_test::kGObj;
using puvel_special_test::kAttrs;

constexpr u32 kOut = 0x806A0000, kItem = 0x80690000, kVictim = 0x80670000;
// Answers given for the step and ledge checks choose the branch a state function takes.
constexpr u32 kFramesLeft = 0x8006F238, kGroundStep = 0x80082708, kAirStep = 0x80081D0C, kLedge = 0x800822A4;
constexpr u32 kRandi = 0x80380580, kLostItem = 0x802ADA1C, kStar = 0x802F295C;

// A function that a test runs, such as the slope reset at 0x800F36DC, has to stay out of this
// list: replaced, it would make none of the stores expected of it.
constexpr u32 kCallees[] = {
    0x800693AC, 0x80326240, 0x803263D4, 0x8004CBE8, 0x80380580, 0x800F19AC, 0x800F190C, 0x800EEEC4, 0x802ADA1C,
    0x80088148, 0x8008EC90, 0x800CC730, 0x8008A2BC, 0x802F23AC, 0x802F2810, 0x800BD19C, 0x800BD620, 0x80085E50,
    0x8001E8F8, 0x8006EBA4, 0x8007E2D0, 0x802F23EC, 0x8007E2F4, 0x8007D5D4, 0x8007D7FC, 0x800DFCA4, 0x8006F238,
    0x800676F0, 0x800DE2CC, 0x800BDB58, 0x8007B8CC, 0x800BE000, 0x800BD9E0, 0x800F1BAC, 0x8007500C, 0x8000B1CC,
    0x802F295C, 0x802F28C8, 0x800DFDDC, 0x800CB110, 0x800CAE80, 0x800DFC70, 0x8008A1FC, 0x800DFEC8, 0x800CB59C,
    0x80084F3C, 0x80084EEC, 0x800E0060, 0x800CB438, 0x8008403C, 0x80082C74, 0x8007D60C, 0x8007D9FC, 0x8007CADC,
    0x8007CB74, 0x8007D3A8, 0x80084FA8, 0x80085134, 0x80082708, 0x80081D0C, 0x80082578, 0x800822A4, 0x80081298,
    0x80081370, 0x8007592C, 0x80075AF0, 0x8005FDDC, 0x8005B704, 0x80022C30, 0x8029BAB8, 0x80074B0C, 0x8007F5CC,
    0x800524DC, 0x8000D2EC, 0x80084A40, 0x8006F190, 0x80096900, 0x80030E44, 0x8007EBAC, 0x8005B880};

struct StoreOrder : puvel_special_test::PuvelSpecialFixture {
  StoreOrder() : PuvelSpecialFixture("vantor/ft/kinds/ftPuvel/ftpuvelspecialn") {
    // The base constructor receives one unit; the up special and the stone live in two more, which
    // need registering as well.
    f.register_unit("vantor/ft/kinds/ftPuvel/ftpuvelspecialhi");
    f.register_unit("vantor/ft/kinds/ftPuvel/ftpuvelspeciallw");
    for (const korv::testing::GuestCode* code :
         {&guest_code_ft_puvel_inhale_services_lockstep(), &guest_code_ft_puvel_inhale_states_lockstep(),
          &guest_code_ft_puvel_upspecial_lockstep(), &guest_code_ft_puvel_downspecial_lockstep()})
      f.set_bytes(code->base, std::vector<u8>(code->bytes.begin(), code->bytes.end()));
    // This follows the placing of the guest code, so that a replaced callee is not overwritten by
    // it.
    for (const u32 c : kCallees) stand_in(c);
    f.set_u32(kFighter + 4, 4);
    f.set_u32(kFighter + 0x2238, 4);
    // The captured fighter and the held item that the inhale and spit functions find through the
    // record.
    f.set_u32(kFighter + 0x1A58, kVictim);
    f.set_u32(kFighter + 0x1A60, kItem);
    f.set_u32(kVictim + 0x2C, 0x80680000);
    // Request 1 is pending from the start; tests that need it after a run has cleared it set it
    // again.
    f.set_u32(kFighter + 0x2200, 1);
    f.set_f32(0x803CB504 + 4, 1.0f);
  }
  // The stores of the last run in [lo, hi), in order, as offsets from lo,
  // each with its width.
  std::vector<std::pair<u32, u32>> stores(u32 lo, u32 hi) const {
    std::vector<std::pair<u32, u32>> out;
    // Setting the top bit brings logged addresses into the same form as the bounds, whichever form
    // the log holds. A write is chosen by its first byte, so one that starts below lo is left out
    // even if it reaches into the window.
    for (const mem::WriteLogEntry& e : log)
      if ((e.addr | 0x80000000) >= lo && (e.addr | 0x80000000) < hi)
        out.emplace_back((e.addr | 0x80000000) - lo, u32(e.data.size()));
    return out;
  }
  // The window ends beyond the last slope word, at 0x23E4. Writes to the stack, the item or the
  // victim fall outside it and do not disturb the expected order.
  std::vector<std::pair<u32, u32>> record_stores() const { return stores(kFighter, kFighter + 0x2400); }
  // For runs made up of 4-byte stores; lists with byte or halfword stores spell out their widths.
  static std::vector<std::pair<u32, u32>> words(std::initializer_list<u32> offsets) {
    std::vector<std::pair<u32, u32>> out;
    for (const u32 o : offsets) out.emplace_back(o, 4);
    return out;
  }
  // The slope reset's stores.
  static std::vector<std::pair<u32, u32>> slope_reset() {
    std::vector<std::pair<u32, u32>> out;
    // Each of the four rounds makes eight stores. Round 1 writes 0x2370 to 0x2378, 0x23A0 to
    // 0x23A8, 0x23CC and 0x23DC. The two vector histories lie back to back, as 0x2364 plus four
    // times 12 is 0x2394.
    for (u32 i = 0; i < 4; ++i) {
      for (const u32 base : {0x2364u, 0x2394u})
        for (u32 k = 0; k < 3; ++k) out.emplace_back(base + 12 * i + 4 * k, 4);
      out.emplace_back(0x23C8 + 4 * i, 4);
      out.emplace_back(0x23D8 + 4 * i, 4);
    }
    // One further vector and its companion word close the reset, for 36 stores in total.
    for (u32 k = 0; k < 3; ++k) out.emplace_back(0x2358 + 4 * k, 4);
    out.emplace_back(0x23C4, 4);
    return out;
  }
};

using Stores = std::vector<std::pair<u32, u32>>;

TEST_F(StoreOrder, VelocitiesAndPointsOfTheCapturedSide) {
  // The destination goes in the second argument register and is loaded before every run, because a
  // call need not preserve it.
  f.cpu().regs.gpr[4] = kOut;
  run(0x800F58AC);
  // The middle word is written last here, unlike in the next function, which goes straight up.
  EXPECT_EQ(stores(kOut, kOut + 12), words({0, 8, 4}));
  f.cpu().regs.gpr[4] = kOut;
  run(0x800F58D8);
  EXPECT_EQ(stores(kOut, kOut + 12), words({0, 4, 8}));
  f.cpu().regs.gpr[4] = kOut;
  run(0x800F5B5C);
  // All three words are written first, then the first two again, so the third keeps its first
  // value.
  EXPECT_EQ(stores(kOut, kOut + 12), words({0, 4, 8, 0, 4}));
  f.cpu().regs.gpr[4] = kOut;
  run(0x800F5B20);
  EXPECT_EQ(stores(kOut, kOut + 12), words({0, 4}));
}

TEST_F(StoreOrder, LossBuildsItsSpawnLocalsInOrderThenResetsTheCopy) {
  f.set_u32(kFighter + 0x2238, 7);
  f.cpu().regs.gpr[4] = 1;
  run(0x800F5D04);
  const testing::StubCall spawn = f.calls_to(kLostItem).at(0);
  // The spawn takes two 12-byte vectors lying next to each other in the caller's frame. One
  // 24-byte window therefore shows both, the first completed before the second is begun.
  EXPECT_EQ(spawn.arg(4), spawn.arg(3) + 12);
  EXPECT_EQ(spawn.arg(3), spawn.sp + 0x24);
  EXPECT_EQ(stores(spawn.arg(3), spawn.arg(3) + 24), words({0, 4, 8, 12, 16, 20}));
  // The whole loss touches a single word of the record, the copied kind that was seeded with 7
  // above.
  EXPECT_EQ(record_stores(), words({0x2238}));
}

TEST_F(StoreOrder, InhaleStartClearsTheScriptWordsThenSetsItsOwn) {
  // Both starts must give the same list. 0x2208 is not among the cleared words, and 0x2310 is a
  // halfword, so widening that store would fail the comparison.
  for (const u32 start : {0x800F5F68u, 0x800F6070u}) {
    SCOPED_TRACE(start);
    run(start);
    EXPECT_EQ(record_stores(), (Stores{{0x2210, 4},
                                       {0x2204, 4},
                                       {0x2200, 4},
                                       {0x230C, 4},
                                       {0x2310, 2},
                                       {0x2314, 4},
                                       {0x2318, 4},
                                       {0x231C, 4},
                                       {0x2222, 1},
                                       {0x2225, 1}}));
  }
}

TEST_F(StoreOrder, StartAnimationsEventThenEndThenArming) {
  for (const u32 fn : {0x800F70A0u, 0x800F71CCu}) {
    SCOPED_TRACE(fn);
    // The event clears this word at its end, so the second function would skip the event without a
    // new seed.
    f.set_u32(kFighter + 0x2200, 1);
    run(fn);
    // The first four stores belong to the event. The last three are the arming, the same trio that
    // the four functions below make on their own, which is why 0x21D4 and 0x21D8 appear twice.
    EXPECT_EQ(
        record_stores(),
        (Stores{
            {0x2219, 1}, {0x21D4, 4}, {0x21D8, 4}, {0x2200, 4}, {0x2222, 1}, {0x21D4, 4}, {0x21D8, 4}, {0x2225, 1}}));
  }
  for (const u32 fn : {0x800F6588u, 0x800F6638u, 0x800F66E8u, 0x800F6798u}) {
    SCOPED_TRACE(fn);
    run(fn);
    EXPECT_EQ(record_stores(), (Stores{{0x21D4, 4}, {0x21D8, 4}, {0x2225, 1}}));
  }
}

TEST_F(StoreOrder, HooksThenTheItemLetGo) {
  // Both hook words are written, the higher offset first.
  run(0x800F9070);
  EXPECT_EQ(record_stores(), words({0x21E8, 0x21E0}));
  f.set_u32(kFighter + 0x10, 357);
  run(0x800F9090);
  EXPECT_EQ(record_stores(), words({0x1A64, 0x1A60}));
}

TEST_F(StoreOrder, SpitDescriptorAfterThePositionThenTheWordsCleared) {
  for (const u32 fn : {0x800F7700u, 0x800F78B8u}) {
    SCOPED_TRACE(fn);
    f.set_u32(kFighter + 0x2200, 1);
    // Letting go of the item writes this word, so it is restored for each function.
    f.set_u32(kFighter + 0x1A60, kItem);
    // The position arrives through the third argument register as three different words: the bits
    // of 1.0 and the next two patterns.
    stand_in(0x8000B1CC, [](rt::Cpu& cpu) {
      for (u32 i = 0; i < 3; ++i) rt::write32(cpu, cpu.regs.gpr[5] + 4 * i, 0x3F800000 + i);
    });
    run(fn);
    const u32 descriptor = f.calls_to(kStar).at(0).arg(4);
    EXPECT_EQ(descriptor, f.calls_to(kStar).at(0).sp + 0x58);
    // The position fills the first three words and 0x0C follows. The remaining pairs go higher
    // offset first: 0x14 before 0x10, then 0x1C before 0x18.
    EXPECT_EQ(stores(descriptor, descriptor + 32), words({0, 4, 8, 0x0C, 0x14, 0x10, 0x1C, 0x18}));
    EXPECT_EQ(record_stores(), words({0x1A64, 0x1A60, 0x2200}));
  }
  for (const u32 fn : {0x800F7A70u, 0x800F7BE4u}) {
    SCOPED_TRACE(fn);
    f.set_u32(kFighter + 0x2200, 1);
    f.set_u32(kFighter + 0x1A60, kItem);
    run(fn);
    EXPECT_EQ(record_stores(), words({0x1A64, 0x1A60, 0x2200}));
  }
  for (const u32 fn : {0x800F7B20u, 0x800F7C94u}) {
    SCOPED_TRACE(fn);
    f.set_u32(kFighter + 0x2200, 1);
    // The result must reach the later call as a full word; with its top bit set, any narrowing on
    // the way would show.
    answer(0x800BD9E0, 0x80000007);
    run(fn);
    EXPECT_EQ(record_stores(), words({0x230C, 0x2200}));
    EXPECT_EQ(f.calls_to(0x800F1BAC).back().arg(4), 0x80000007u);
  }
}

TEST_F(StoreOrder, UpSpecialEntriesClearHighToLowThenTheStateWords) {
  for (const u32 fn : {0x800F2300u, 0x800F23B8u}) {
    SCOPED_TRACE(fn);
    run(fn);
    // The script words are cleared downwards from 0x220C, the state words upwards from 0x2340. The
    // byte at 0x2219 and the two hook words come after all the clears.
    EXPECT_EQ(record_stores(), (Stores{{0x220C, 4},
                                       {0x2208, 4},
                                       {0x2204, 4},
                                       {0x2200, 4},
                                       {0x2340, 4},
                                       {0x2344, 4},
                                       {0x2348, 4},
                                       {0x234C, 4},
                                       {0x2219, 1},
                                       {0x21D4, 4},
                                       {0x21D8, 4}}));
  }
}

TEST_F(StoreOrder, UpSpecialLandingsInstallTheHooksThenStopTheFighter) {
  // This answer stays in force for the runs below, which change only the ground and air step
  // answers.
  answer(kLedge, 1);
  f.set_u32(kFighter + 0x2340, 21);
  run(0x800F2C5C);
  // The first landing also writes 0x2340, ahead of the hooks; the second has the same list without
  // it. Both then go down from 0x88 to 0x80 and finish with 0xEC.
  EXPECT_EQ(record_stores(), words({0x2340, 0x21E4, 0x21DC, 0x21BC, 0x88, 0x84, 0x80, 0xEC}));
  run(0x800F2D98);
  EXPECT_EQ(record_stores(), words({0x21E4, 0x21DC, 0x21BC, 0x88, 0x84, 0x80, 0xEC}));
  answer(kGroundStep, 0);
  run(0x800F2BBC);
  // This branch leaves 0x21BC, 0x80 and 0xEC alone, so it neither installs the third hook nor
  // finishes the full stop.
  EXPECT_EQ(record_stores(), words({0x21E4, 0x21DC, 0x88, 0x84}));
  run(0x800F2EA0);
  EXPECT_EQ(record_stores(), words({0x21E4, 0x21DC, 0x21BC, 0x88, 0x84}));
  answer(kAirStep, 1);
  run(0x800F2F70);
  EXPECT_EQ(record_stores(), words({0x21E4, 0x21DC, 0x88, 0x84}));
}

TEST_F(StoreOrder, WaveClearsItsRequestThenBuildsTheSpawnPoint) {
  f.set_u32(kFighter + 0x234C, 0);
  f.set_u32(kFighter + 0x2208, 1);
  run(0x800F21E8);
  EXPECT_EQ(record_stores(), words({0x2208, 0x234C}));
  const testing::StubCall joint = f.calls_to(0x8000B1CC).at(0);
  const u32 p = joint.arg(5);
  EXPECT_EQ(p, joint.sp + 0x1C);
  // The second word is stored again once the point is complete, so the adjustment of the height
  // has to stay after the other three stores.
  EXPECT_EQ(stores(p, p + 12), words({0, 4, 8, 4}));
}

TEST_F(StoreOrder, StoneEntriesSetTheirWordsThenKeepTheAbsorptionOff) {
  for (const u32 fn : {0x800F3D50u, 0x800F3E68u}) {
    SCOPED_TRACE(fn);
    run(fn);
    // Four halfwords sit between the words here. Together with the 36 slope stores and the five
    // closing ones, an entry makes 53 stores.
    Stores expected{{0x220C, 4}, {0x2208, 4}, {0x2204, 4}, {0x2200, 4}, {0x2340, 2}, {0x2342, 2},
                    {0x2344, 2}, {0x2346, 2}, {0x2348, 4}, {0x234C, 4}, {0x2350, 4}, {0x2354, 4}};
    for (const auto& s : slope_reset()) expected.push_back(s);
    // The byte at 0x221C is written twice on purpose of the comparison: merging both changes into
    // one store would fail it. The hooks go 0x21DC first, the reverse of the up special's
    // landings.
    for (const auto& s : Stores{{0x1834, 4}, {0x221C, 1}, {0x221C, 1}, {0x21DC, 4}, {0x21E4, 4}}) expected.push_back(s);
    EXPECT_EQ(record_stores(), expected);
  }
  run(0x800F36DC);
  EXPECT_EQ(record_stores(), slope_reset());
}

TEST_F(StoreOrder, StoneFormsInItsOrderAndClearsTheScriptWordLast) {
  f.set_u32(kFighter + 0x2200, 1);
  f.set_u32(kFighter + 0x2348, 0);
  f.set_u32(kFighter + 0x234C, 0);
  run(0x800F346C);
  // Both requests write 0x2348 first and clear the request last. Request 2, run with 0x234C set,
  // makes just three stores.
  EXPECT_EQ(record_stores(), words({0x2348, 0x1834, 0x2350, 0x2230, 0x2354, 0x234C, 0x2200}));
  f.set_u32(kFighter + 0x2200, 2);
  f.set_u32(kFighter + 0x2348, 0);
  f.set_u32(kFighter + 0x234C, 1);
  run(0x800F346C);
  EXPECT_EQ(record_stores(), words({0x2348, 0x2354, 0x2200}));
  f.set_u32(kFighter + 0x2348, 1);
  f.set_u32(kFighter + 0x2354, 3);
  f.set_u32(0x803CB490 + 16, 1);
  run(0x800F331C);
  EXPECT_EQ(record_stores(), (Stores{{0x2354, 4}, {0x221E, 1}, {0x2225, 1}}));
}

TEST_F(StoreOrder, HistoriesAveragesAndTheSlide) {
  run(0x800F37EC);
  Stores expected;
  // Entries are filled from the oldest down, the order a shift by one place needs: going upwards
  // would overwrite an entry before it had been moved on.
  for (const u32 n : {3u, 2u, 1u}) {
    for (const u32 base : {0x2364u, 0x2394u})
      for (u32 k = 0; k < 3; ++k) expected.emplace_back(base + 12 * n + 4 * k, 4);
    expected.emplace_back(0x23C8 + 4 * n, 4);
    expected.emplace_back(0x23D8 + 4 * n, 4);
  }
  // The newest entry comes after the shift, its second vector written from the last word to the
  // first. That makes 24 stores for the shift and 8 here.
  for (const u32 o : {0x2364u, 0x2368u, 0x236Cu, 0x23C8u, 0x239Cu, 0x2398u, 0x2394u, 0x23D8u})
    expected.emplace_back(o, 4);
  const Stores seen = record_stores();
  // The size is asserted first because the ranges below would run outside a shorter list.
  // Comparing just the opening stores leaves the later ones open.
  ASSERT_GE(seen.size(), expected.size());
  EXPECT_EQ(Stores(seen.begin(), seen.begin() + std::ptrdiff_t(expected.size())), expected);
  run(0x800F3B28);
  const Stores slide = record_stores();
  ASSERT_GE(slide.size(), 6u);
  EXPECT_EQ(Stores(slide.end() - 6, slide.end()), words({0x74, 0x78, 0x7C, 0x80, 0x84, 0x88}));
}

TEST_F(StoreOrder, ReverseSlopeResetAndTheLandingsSeeding) {
  set_field(0x844, 0.5f);
  set_field(0x848, 0.8f);
  answer(0x800524DC, 1);
  // The replaced callee writes -0.5 through the fourth argument register, opposite in sign to the
  // 0.5 in 0x844.
  stand_in(0x800524DC, [](rt::Cpu& cpu) { rt::write32(cpu, cpu.regs.gpr[6], 0xBF000000); });
  run(0x800F3570);
  // The same four words are stored twice before 0xE4 and 0xEC, first by the reset and then with
  // the new slope.
  EXPECT_EQ(record_stores(), words({0x2358, 0x235C, 0x2360, 0x23C4, 0x2358, 0x235C, 0x2360, 0x23C4, 0xE4, 0xEC}));
  answer(kAirStep, 1);
  set_field(0x23C4, 0.0f);
  attr(0xF4, 1.0f);  // no slide: the seeding's stores come last
  for (const u32 fn : {0x800F4B3Cu, 0x800F4E78u}) {
    SCOPED_TRACE(fn);
    run(fn);
    Stores expected;
    for (u32 i = 0; i < 4; ++i) {
      // Unlike the reset, the seeding alternates between the two histories word by word: round 1
      // begins 0x2370, 0x23A0, 0x2374, 0x23A4.
      for (const u32 o : {0x2364u, 0x2394u, 0x2368u, 0x2398u, 0x236Cu, 0x239Cu}) expected.emplace_back(o + 12 * i, 4);
      expected.emplace_back(0x23C8 + 4 * i, 4);
      expected.emplace_back(0x23D8 + 4 * i, 4);
    }
    for (const u32 o : {0x2358u, 0x235Cu, 0x2360u, 0x23C4u}) expected.emplace_back(o, 4);
    const Stores seen = record_stores();
    ASSERT_GE(seen.size(), expected.size());
    // The comparison covers the last 36 stores, so whatever the landing writes earlier is not
    // fixed by this test.
    EXPECT_EQ(Stores(seen.end() - std::ptrdiff_t(expected.size()), seen.end()), expected);
  }
}

TEST_F(StoreOrder, UndoShowsItemAndHatThenEndsTheAbsorption) {
  run(0x800F5318);
  // The two bytes at 0x221E and 0x2225 come first; 0x221C is stored once here, against twice in
  // the entries.
  EXPECT_EQ(record_stores(), (Stores{{0x221E, 1}, {0x2225, 1}, {0x1834, 4}, {0x221C, 1}}));
}

}  // namespace
}  // namespace korv::game::ft_puvel_store_order_test
