// Smoke tests of the trophy display's lookups, entry points for other
// scenes, debug text and tear-down on the port fixture.
#include <gtest/gtest.h>

#include "game/records/toy.h"
#include "ty_display_fixture.h"

namespace korv::game::ty_display_lookups_test {
namespace {

namespace fx = ty_display_fixture;
namespace td = trophy_display;

// Drives the ported display functions by guest address: the tests plant table rows, set globals
// and answer for the callees, pass arguments through call(), then check r3, guest memory and the
// recorded calls. The constructor's small tables are the shared starting data: trophy 7 stands in
// both with different groups and positions, trophy 5 only in the main one. Recorded calls pile up
// until clear_calls, so a count covers every run since the last clear.
class TyDisplayLookups : public ::testing::Test {
 protected:
  TyDisplayLookups() {
    f.register_unit("vantor/ty/tydisplay");
    fx::plant_unit(f);
    fx::set_name_tables(f);
    // A row holds the trophy, its group, one more byte and two singles, and takes 16 bytes in
    // guest memory. Trophy 7's main row therefore starts at kMainTable + 16, and the position
    // after both rows is kMainTable + 32.
    fx::set_table(f, fx::kUsTable, fx::kUsTableWord, {{7, 3, 0, 1.0f, 2.0f}});
    fx::set_table(f, fx::kMainTable, fx::kMainTableWord, {{5, 4, 9, 3.0f, 4.0f}, {7, 6, 0, 5.0f, 6.0f}});
  }
  // Integer arguments fill r3 upward. Floating-point arguments must be put into fpr[1] before the
  // call, since only integer registers are set here. For a function without a result the returned
  // r3 is just what the run left behind.
  u32 call(u32 fn, std::initializer_list<u32> args) {
    u32 n = 3;
    for (const u32 a : args) f.cpu().regs.gpr[n++] = a;
    f.call(fn);
    return f.cpu().regs.gpr[3];
  }
  testing::PortFixture f;
};

// The archive accessor looks at the low byte only: 0xFF is -1 and selects name 0, while 0x1205
// selects name 5. The offset 0xAC is 172 bytes, 43 words of 4, so the word read at sp - 0xAC is
// the copy's first name and the copy ends at the caller's stack pointer.
TEST_F(TyDisplayLookups, NameAccessorsReadTheGroupWordWithMinusOneAsZero) {
  const struct {
    u32 fn, table, arg, group;
  } cases[] = {
      {fx::kJointName, 0, 3, 3},          {fx::kAnimationName, 1, 42, 42},     {fx::kArchiveName, 2, 0xFF, 0},
      {fx::kArchiveName, 2, 0x1200 + 5, 5},
  };
  for (const auto& c : cases) {
    const u32 sp = f.cpu().regs.gpr[1];
    EXPECT_EQ(call(c.fn, {c.arg}), fx::name_of(c.table, c.group)) << std::hex << c.fn << " " << c.arg;
    // The table copy stays below the caller's stack pointer.
    EXPECT_EQ(rt::read32(f.cpu(), sp - 0xAC), fx::name_of(c.table, 0));
    EXPECT_EQ(f.cpu().regs.gpr[1], sp);
  }
}

// Trophy 7 shows the priority: the US row with the setting on, the second main row with it off.
// Trophy 5 is missing from the US table, so the search goes on into the main one. Trophy 99 is in
// neither, and both settings give the position after the last main row, not null.
TEST_F(TyDisplayLookups, EntrySearchTakesTheUsTableFirstOnlyInTheUsSetting) {
  const struct {
    u32 us, trophy, entry;
  } cases[] = {
      {1, 7, fx::kUsTable},        {0, 7, fx::kMainTable + 16}, {1, 5, fx::kMainTable},
      {0, 99, fx::kMainTable + 32}, {1, 99, fx::kMainTable + 32},
  };
  for (const auto& c : cases) {
    fx::answer(f, fx::kIsSettingUS, c.us);
    const u32 sp = f.cpu().regs.gpr[1];
    // The caller's r29 must survive the call, so it gets a pattern that a missing restore would
    // show.
    f.cpu().regs.gpr[29] = 0x29292929;
    EXPECT_EQ(call(fx::kFindEntry, {c.trophy}), c.entry) << c.us << " " << c.trophy;
    EXPECT_EQ(f.cpu().regs.gpr[1], sp);
    EXPECT_EQ(f.cpu().regs.gpr[29], 0x29292929u);
  }
}

// With the flag clear no coin is tossed and the draw uses selection 0 at 60. With it set one coin
// is tossed: 0 gives selection 5 at 65, 1 falls back to selection 0 at 60. The drawn trophy, 123
// here, comes back unchanged.
TEST_F(TyDisplayLookups, StageTrophyDrawsWithTheOddsOfTheCategoryAndTheCoin) {
  const struct {
    u32 flag, coin, selection;
    f64 chance;
    size_t coins;
  } cases[] = {{0, 0, 0, 60.0, 0}, {1, 0, 5, 65.0, 1}, {1, 1, 0, 60.0, 1}};
  for (const auto& c : cases) {
    f.clear_calls();
    fx::answer(f, fx::kCategoryFlag, c.flag);
    fx::answer(f, fx::kRandi, c.coin);
    fx::answer(f, fx::kDrawTrophy, 123);
    EXPECT_EQ(call(fx::kStageTrophy, {}), 123u);
    EXPECT_EQ(f.calls_to(fx::kRandi).size(), c.coins);
    const auto draws = f.calls_to(fx::kDrawTrophy);
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].arg(3), 2u);
    EXPECT_EQ(draws[0].arg(4), c.selection);
    EXPECT_EQ(draws[0].arg(5), 1u);
    EXPECT_EQ(draws[0].farg(1), c.chance);
  }
}

TEST_F(TyDisplayLookups, MatchingTrophiesShareGroupAndAttribute) {
  // Trophy 5 (group 4); trophies 10 and 11 of group 4, 12 of group 6.
  fx::set_table(f, fx::kMainTable, fx::kMainTableWord, {{5, 4, 0, 0, 0}, {10, 4, 0, 0, 0}, {11, 4, 0, 0, 0}, {12, 6, 0, 0, 0}});
  fx::answer(f, fx::kIsSettingUS, 0);
  fx::answer(f, fx::kNotExcluded, 1);
  f.stub(fx::kTrophyStateBit, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = cpu.regs.gpr[3] >= 10 ? 1 : 0; });
  // Trophy 11 alone has 3.9; the others, trophy 5 included, have 2.5. That separates the two
  // candidates of group 4.
  f.stub(fx::kTrophyAttribute, [](rt::Cpu& cpu) {
    const f64 v = cpu.regs.gpr[3] == 11 ? 3.9 : 2.5;
    cpu.regs.fpr[1] = {v, v};
  });
  const u32 out = 0x80630000;
  // With 99 as the last argument trophy 10 matches, since it has the same attribute as trophy 5,
  // and trophy 11 does not.
  EXPECT_EQ(call(fx::kMatching, {5, out, 10, 99}), 1u);
  EXPECT_EQ(rt::read32(f.cpu(), out), 10u);
  // A most of 0 still writes the first match.
  f.clear_calls();
  // A last argument of 3 is itself the wanted attribute: 10 fails with 2.5, and 11 passes because
  // 3.9 is cut to 3, not rounded to 4. The first attribute asked for is that of trophy 10, not of
  // trophy 5.
  EXPECT_EQ(call(fx::kMatching, {5, out, 0, 3}), 1u);
  EXPECT_EQ(rt::read32(f.cpu(), out), 11u);
  EXPECT_EQ(f.calls_to(fx::kTrophyAttribute).front().arg(3), 10u);
  EXPECT_EQ(call(fx::kMatching, {0xFFFFFFFF, out, 10, 99}), 0u);
}

TEST_F(TyDisplayLookups, GroupArchivesLoadOnceAndSharedPartsAlways) {
  // The result is derived from the name pointer, so each stored archive tells which name loaded
  // it: 0x80702010, the name of group 4, becomes 0x81002010.
  f.stub(fx::kLoadSymbols, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x81000000 + cpu.regs.gpr[3] - 0x80700000; });
  fx::answer(f, fx::kIsSettingUS, 0);
  EXPECT_EQ(call(fx::kLoadGroups, {5}), 0u);
  EXPECT_EQ(rt::read32(f.cpu(), fx::kGroupArchives + 4 * 4), 0x81000000u + 0x2000 + 16);
  EXPECT_EQ(rt::read32(f.cpu(), fx::kGroupArchives + 4 * 42), 0x81000000u + 0x2000 + 4 * 42);
  EXPECT_EQ(rt::read32(f.cpu(), fx::kGroupArchives + 4 * 41), 0x81000000u + 0x2000 + 4 * 41);
  f.clear_calls();
  // The archive words are filled by now, so the repeated request returns 1 and loads nothing.
  EXPECT_EQ(call(fx::kLoadGroups, {5}), 1u);
  EXPECT_TRUE(f.calls_to(fx::kLoadSymbols).empty());
  f.clear_calls();
  // Trophy -1 loads the trophy data but skips the entry search, and -1 is also the result.
  EXPECT_EQ(call(fx::kLoadGroups, {0xFFFFFFFF}), 0xFFFFFFFFu);
  EXPECT_EQ(f.calls_to(fx::kLoadTrophyData).size(), 1u);
  EXPECT_TRUE(f.calls_to(fx::kFindEntry).empty());
}

// Group 0x80 lies far past the last archive word, 42. The planted word at that index must stay as
// it is, the two shared parts still load, and the pedestal gives 0 before it allocates a joint.
TEST_F(TyDisplayLookups, GroupBytesBeyondTheArchiveWordsTouchNoOtherData) {
  fx::set_table(f, fx::kMainTable, fx::kMainTableWord, {{5, 0x80, 0, 0, 0}});
  fx::answer(f, fx::kLoadSymbols, 0x81000000);
  f.set_u32(fx::kGroupArchives + 4 * 0x80, 0x12345678);
  EXPECT_EQ(call(fx::kLoadGroups, {5}), 0u);
  EXPECT_EQ(rt::read32(f.cpu(), fx::kGroupArchives + 4 * 0x80), 0x12345678u);
  EXPECT_EQ(f.calls_to(fx::kLoadSymbols).size(), 2u);  // the shared parts only
  EXPECT_EQ(call(fx::kPedestal, {5}), 0u);
  EXPECT_TRUE(f.calls_to(fx::kJObjAlloc).empty());
}

TEST_F(TyDisplayLookups, PedestalModelHasTheGroupModelAndTheTwoParts) {
  fx::answer(f, fx::kIsSettingUS, 0);
  EXPECT_EQ(call(fx::kPedestal, {5}), 0u);  // group 4 not loaded
  EXPECT_TRUE(f.calls_to(fx::kJObjAlloc).empty());
  f.set_u32(fx::kGroupArchives + 16, 0x81100000);
  f.set_u32(fx::kGroupArchives + 4 * 42, 0x81200000);
  f.set_u32(fx::kGroupArchives + 4 * 41, 0x81300000);
  fx::answer(f, fx::kJObjAlloc, 0x80640000);
  f.stub(fx::kPublicAddress, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = cpu.regs.gpr[3] + 0x10; });
  const u32 joint = 0x80641000;
  f.stub(fx::kLoadJoint, [joint](rt::Cpu& cpu) { cpu.regs.gpr[3] = joint; });
  // The flag word starts at 0 and the stubs never change it, so the x store and the z store each
  // mark the joint: two marks in all.
  f.set_u32(joint + 0x14, 0);
  EXPECT_EQ(call(fx::kPedestal, {5}), 0x80640000u);
  EXPECT_EQ(fx::f32_of(f, joint + 0x38), 3.0f);
  EXPECT_EQ(fx::f32_of(f, joint + 0x40), 4.0f);
  const auto names = f.calls_to(fx::kPublicAddress);
  ASSERT_EQ(names.size(), 3u);
  EXPECT_EQ(names[0].arg(3), 0x81100000u);
  EXPECT_EQ(names[0].arg(4), fx::name_of(0, 4));
  EXPECT_EQ(names[1].arg(4), fx::name_of(0, 42));
  EXPECT_EQ(names[2].arg(4), fx::name_of(0, 41));
  const auto pose = f.calls_to(fx::kPoseJoint);
  ASSERT_EQ(pose.size(), 1u);
  EXPECT_EQ(pose[0].arg(5), fx::name_of(1, 4));
  EXPECT_EQ(pose[0].arg(7), 0x81100000u);
  EXPECT_EQ(pose[0].arg(8), 9u);
  EXPECT_EQ(f.calls_to(fx::kAddChild).size(), 3u);
  EXPECT_EQ(f.calls_to(fx::kSetMtxDirtySub).size(), 2u);
}

TEST_F(TyDisplayLookups, NudgeStoresTheComponentAndReprintsTheWindow) {
  fx::answer(f, fx::kIsSettingUS, 0);
  f.set_u32(td::_tyDisplay_804D6F24, 0);
  f.cpu().regs.fpr[1] = {8.5, 8.5};
  call(fx::kNudge, {5, 2});
  // The old value was 4.0, so 8.5 shows a plain store; an addition would give 12.5.
  EXPECT_EQ(fx::f32_of(f, fx::kMainTable + 12), 8.5f);
  EXPECT_EQ(f.calls().size(), 1u);  // the entry search's language test
  f.set_u32(td::_tyDisplay_804D6F24, 0x80650000);
  f.clear_calls();
  f.cpu().regs.fpr[1] = {-1.5, -1.5};
  // Component 1 leaves the single at +8 at 3.0, yet the window is printed again with the entry's
  // current pair, 3.0 and 8.5.
  call(fx::kNudge, {5, 1});
  EXPECT_EQ(fx::f32_of(f, fx::kMainTable + 8), 3.0f);
  const auto prints = f.calls_to(fx::kSprintf);
  ASSERT_EQ(prints.size(), 1u);
  EXPECT_EQ(prints[0].farg(1), 3.0);
  EXPECT_EQ(prints[0].farg(2), 8.5);
  EXPECT_TRUE(prints[0].float_args());
  EXPECT_EQ(f.calls_to(fx::kDevTextPrint).at(0).arg(3), 0x80650000u);
}

TEST_F(TyDisplayLookups, CreatedWindowPrintsZeroOffsets) {
  fx::answer(f, fx::kDevTextCreate, 0x80650000);
  f.set_u32(0x804DE024, 0x11223344);
  f.set_u32(0x804DE028, 0x55667788);
  // The colour arrives by address, so it is read during the call, while the storage behind the
  // pointer is sure to hold it. The neighbouring word has another value to expose a mix-up.
  f.stub(fx::kDevTextSetBGColor, [](rt::Cpu& cpu) {
    EXPECT_EQ(rt::read32(cpu, cpu.regs.gpr[4]), 0x55667788u);
    cpu.regs.gpr[3] = 1;
  });
  call(fx::kCreateText, {});
  EXPECT_EQ(rt::read32(f.cpu(), td::_tyDisplay_804D6F24), 0x80650000u);
  const auto create = f.calls_to(fx::kDevTextCreate).at(0);
  EXPECT_EQ(create.arg(3), 1u);
  EXPECT_EQ(create.arg(6), 9u);
  EXPECT_EQ(create.arg(7), 3u);
  EXPECT_EQ(create.arg(8), 0x804A2D98u);
  EXPECT_EQ(f.calls_to(fx::kDevTextSetScale).at(0).farg(2), 18.0);
  EXPECT_EQ(f.calls_to(fx::kSprintf).at(0).farg(1), 0.0);
  // No window: nothing after the creation.
  f.clear_calls();
  fx::answer(f, fx::kDevTextCreate, 0);
  call(fx::kCreateText, {});
  EXPECT_EQ(f.calls().size(), 1u);
}

TEST_F(TyDisplayLookups, TearDownClearsWhatIsSetAndFreesTheShownModel) {
  f.set_u32(td::_tyDisplay_804D6F1C, fx::kScene);
  f.set_u32(td::_tyDisplay_804D6F18, fx::kState);
  f.set_u32(toy::sbss::Toy_sbss_804D6ED4, 0x80660000);
  f.set_u32(fx::kScene + td::scene::archive, 0x81000000);
  f.set_u32(fx::kState + td::state::camera_gobj, 0x80670000);
  f.set_u32(toy::Toy_804A2AA8, 1);
  f.set_u32(toy::Toy_804A2AA8 + 4, 2);
  f.set_u32(toy::Toy_804A2AA8 + 8, 3);
  f.set_u32(td::_tyDisplay_804D6F2C, 0x80680000);
  f.set_u32(0x804A2DE4, 0x81400000);
  f.set_u32(td::_tyDisplay_804D6F24, 0x80650000);
  call(fx::kTearDown, {});
  for (const u32 word : {fx::kScene + td::scene::archive, fx::kState + td::state::camera_gobj, toy::Toy_804A2AA8,
                         toy::Toy_804A2AA8 + 4, toy::Toy_804A2AA8 + 8, td::_tyDisplay_804D6F2C, 0x804A2DE4u,
                         td::_tyDisplay_804D6F24})
    EXPECT_EQ(rt::read32(f.cpu(), word), 0u) << std::hex << word;
  EXPECT_EQ(f.calls_to(fx::kRemoveAllProcs).at(0).arg(3), 0x80670000u);
  EXPECT_EQ(f.calls_to(fx::kArchiveFree).at(0).arg(3), 0x81400000u);
  EXPECT_EQ(f.calls_to(fx::kGObjFree).at(0).arg(3), 0x80680000u);
  // The removal gets the address of the window word, not the window stored in it.
  EXPECT_EQ(f.calls_to(fx::kDevTextRemove).at(0).arg(3), td::_tyDisplay_804D6F24);
  // With the words at zero a second tear-down must find nothing to release and make no call.
  f.clear_calls();
  call(fx::kTearDown, {});
  EXPECT_TRUE(f.calls().empty());
}

}  // namespace
}  // namespace korv::game::ty_display_lookups_test
