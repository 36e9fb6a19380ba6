// Quenti's units on the port fixture: every function that calls out opens
// the guest frame its table gives (each call made from r1 = the caller's r1
// less the frame) and closes it again on return, functions of one shared
// host function included.
#include <gtest/gtest.h>

#include <functional>
#include <string_view>
#include <vector>

#include "ft_quenti_fixture.h"
#include "rt/access.h"

namespace korv::game::ft_quenti_frames_test {
namespace {

using ft_quenti_test::QuentiFixture;
using ft_state_test::kFighter;
using ft_state_test::kGObj;

constexpr u32 kChange = ft_state_test::kChangeMotionState;

// One function to run. The table rows are aggregate initialisers, so the field order matters: a
// row that needs its own r3 but no preparation has to spell out nullptr in between.
struct Row {
  // The frame is in bytes; some tables write it in decimal and others in hex, so 24 and 0x18 are
  // the same size.
  u32 fn, frame;
  // Callees the function may reach, in planting order. A listed callee that is never called does
  // not fail the row, which lets several rows share one list.
  std::vector<u32> callees;
  // Left empty when the fixture's default state already leads the function to a call.
  std::function<void(QuentiFixture&)> prep = nullptr;
  // The argument handed to run; one row in the appeal table passes kFighter instead of the object.
  u32 r3 = kGObj;
};

// The empty TestBody makes the fixture a concrete class, so check_frames can build one for each
// row as a plain local. GoogleTest calls SetUp and TearDown only on tests it runs itself, so the
// state here comes from the constructors alone.
struct Frames : QuentiFixture {
  explicit Frames(std::string_view unit) : QuentiFixture(unit) {}
  void TestBody() override {}
};

// Returns void because ASSERT_FALSE needs it. A row that makes no call ends this table at once,
// though a test goes on to its next check_frames; the EXPECT checks let the remaining rows run.
void check_frames(std::string_view unit, const std::vector<Row>& rows) {
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::Message() << std::hex << row.fn);
    Frames t(unit);
    std::vector<ft_quenti_test::Sites> sites;
    // Four sites for each callee leave room for a function that calls the same one more than once.
    // They lie one word apart in list order, so callee k starts at fn + 16 * k: for 0x800E5898,
    // the sites of 0x800704F0 start at 0x800E5898 and those of 0x80070B88 at 0x800E58A8.
    for (const u32 c : row.callees) sites.push_back({c, 4});
    // No callee is passed as real, so each one is stood in. A real callee would open a frame of
    // its own, and its calls would then come from deeper than row.frame.
    t.sites(row.fn, sites);
    if (row.prep) row.prep(t);
    t.run(row.fn, row.r3);
    // Without this check a function that returns early would pass, because the loop below would
    // have nothing to compare.
    ASSERT_FALSE(t.f.calls().empty());
    // Holds for each call, not just the first: with a frame of 24, all of them must see kStackTop
    // - 24.
    for (const auto& c : t.f.calls()) EXPECT_EQ(c.sp, testing::kStackTop - row.frame) << std::hex << c.target;
    // The calls show only that the frame was opened. A function that left a frame of 8 open would
    // end here at kStackTop - 8.
    EXPECT_EQ(t.f.cpu().regs.gpr[1], testing::kStackTop);
  }
}

// Preparation that stores v at an offset into the fighter. The closure captures by value because
// it is kept in the Row and runs long after this function has returned.
auto word(u32 offset, u32 v) {
  return [=](QuentiFixture& t) { t.set_word(offset, v); };
}
auto answers(u32 callee, u32 v) {
  return [=](QuentiFixture& t) { t.answer(callee, v); };
}

TEST(QuentiFrames, KindBaseAndAppeal) {
  check_frames("vantor/ft/kinds/ftQuenti/ftquenti", {{0x800E5554, 8, {0x80074A4C}},
                                                     {0x800E5588, 8, {0x800E5EBC}},
                                                     {0x800E55A8, 40, {0x8026B2B4, 0x8026B320, 0x80070FB4, 0x80070C48}},
                                                     {0x800E5688, 24, {0x8026B2B4, 0x80070CC4}},
                                                     {0x800E56D0, 24, {0x8026B2B4, 0x80070C48}},
                                                     {0x800E5718, 24, {0x80070FB4, 0x80070CC4}},
                                                     {0x800E57AC,
                                                      32,
                                                      {0x8026B3F8},
                                                      [](QuentiFixture& t) {
                                                        // This function follows pointers, so it gets a small
                                                        // chain: the word at 0x10C leads to a block whose
                                                        // words at 0x4 and 0x48 point to further blocks. The
                                                        // addresses start above the fixture's last joint,
                                                        // 0x80653F00, so they overwrite none of its tables.
                                                        t.set_word(0x10C, 0x80660000);
                                                        t.f.set_u32(0x80660004, 0x80661000);
                                                        t.f.set_u32(0x80660048, 0x80663000);
                                                        t.set_word(0x2D8, 0x80662000);
                                                      }},
                                                     {0x800E5898, 24, {0x800704F0, 0x80070B88}},
                                                     {0x800E5904, 24, {0x800704F0, 0x80070B88}}});
  check_frames("vantor/ft/kinds/ftQuenti/ftquentiappeals",
               {{0x800E5970, 8, {0x800361D4, 0x800386D8, 0x801E2D14}, nullptr, kFighter},
                {0x800E59BC, 32, {0x801E2CE8, 0x800361D4, 0x800386D8, 0x800E5A90, 0x80040120}},
                {0x800E5A90, 8, {kChange}},
                {0x800E5B18, 32, {0x801E2C34, 0x801E2B80, 0x8006F238, kChange, 0x8008A324}},
                {0x800E5C3C, 8, {0x80084F3C}},
                {0x800E5C5C, 8, {0x80084280}},
                {0x800E5C7C, 24, {0x801E2AF4}}});
}

TEST(QuentiFrames, NeutralSpecial) {
  const std::vector<u32> shot = {0x8007500C, 0x8000B1CC, 0x8029C6A4, 0x802AE1D0, 0x800872A4, 0x80088148};
  // Takes its list by value and appends the shot callees, leaving the shared list as it was:
  // with_shot(tick) gives ten callees and so forty sites, while tick keeps four.
  auto with_shot = [&](std::vector<u32> v) {
    v.insert(v.end(), shot.begin(), shot.end());
    return v;
  };
  // Both rows that use this list also make 0x802AE8A8 answer 1.
  const std::vector<u32> entry = {0x8007D7FC, kChange, 0x8006EBA4, 0x8007500C, 0x802AE8A8, 0x8026BAE8};
  const std::vector<u32> tick = {0x802ADDD0, 0x802AE538, 0x8006F238, kChange};
  const std::vector<u32> end = {0x802ADDD0, 0x80094818, 0x802AE608, 0x8006F238, 0x8008A2BC, 0x800CC730, 0x80096900};
  check_frames("vantor/ft/kinds/ftQuenti/ftquentispecialn",
               {{0x800E5CB0, 40, {0x8007500C, 0x8000B1CC}},
                {0x800E5D20, 40, {0x8007500C, 0x8000B1CC}},
                {0x800E5D90, 32, {0x800892A0, 0x80089824}},
                {0x800E5EBC, 32, {0x802AEAB4, 0x800E5534}, word(0x222C, 1)},
                {0x800E5F28, 72, with_shot({}), word(0x2208, 1)},
                {0x800E608C, 40, entry, answers(0x802AE8A8, 1)},
                {0x800E61A8, 40, entry, answers(0x802AE8A8, 1)},
                {0x800E62A4, 32, tick},
                {0x800E6368, 80, with_shot(tick)},
                {0x800E65BC, 32, end},
                {0x800E667C, 32, tick},
                {0x800E6740, 88, with_shot(tick)},
                {0x800E69BC, 48, end},
                {0x800E6B5C, 8, {0x80084F3C}},
                {0x800E6BBC, 8, {0x80084DB0}},
                {0x800E6C1C, 8, {0x80083F88}},
                {0x800E6C7C, 8, {0x80082B78}},
                {0x800E6CDC, 112, {0x8006F238, 0x80094818}}});
}

TEST(QuentiFrames, SideSpecial) {
  const std::vector<u32> land = {0x800822A4, 0x80081298, 0x800EA234, 0x800EA700, 0x800D5CB0};
  // Shared by four rows with three frame sizes (0x18, 0x20 and 0x30), so a common callee list says
  // nothing about the frame; each row must state its own.
  const std::vector<u32> shift = {0x80085088, 0x80085134, 0x8007D494, 0x8007CE94, 0x8007C930, 0x8007CB74, 0x80075E78};
  check_frames("vantor/ft/kinds/ftQuenti/ftquentispecials",
               {{0x800E9DF8, 0x18, {0x8005FDDC}},
                {0x800E9EE8, 0x38, {kChange, 0x8006EBA4}},
                {0x800E9F6C, 0x40, {kChange, 0x8006EBA4}},
                {0x800EA004, 0x18, {0x8006F238, 0x800EA768}},
                {0x800EA040, 0x18, {0x8006F238, 0x800EA838}},
                {0x800EA084, 0x8, {0x80084F3C}},
                {0x800EA0BC, 0x20, {0x8007D494, 0x8007CE94}},
                {0x800EA128, 0x18, {0x80082708, 0x800EA1D4}},
                {0x800EA164, 0x20, land},
                {0x800EA1D4, 0x18, {0x8007D60C, kChange}},
                {0x800EA234, 0x18, {0x8007D7FC, kChange}},
                {0x800EA294, 0x30, {0x8006F238, 0x800EAC50, 0x8029CEB4}},
                {0x800EA344, 0x28, {0x8006F238, 0x800EACD8, 0x8029CEB4}},
                {0x800EA3F4, 0x8, {0x800EACD8, 0x800EAC50}, word(0x668, 0x200)},
                {0x800EA438, 0x8, {0x800EACD8, 0x800EAC50}, word(0x668, 0x200)},
                {0x800EA47C, 0x18, shift},
                {0x800EA534, 0x18, shift},
                {0x800EA5EC, 0x18, {0x80082708, 0x800EA698}},
                {0x800EA628, 0x20, land},
                {0x800EA698, 0x18, {0x8007D60C, kChange}},
                {0x800EA700, 0x18, {0x8007D7FC, kChange}},
                {0x800EA768, 0x38, {kChange, 0x80075E78}},
                {0x800EA838, 0x40, {kChange, 0x80075E78}},
                {0x800EA908, 0x18, {0x8006F238, 0x8008A2BC}},
                {0x800EA944, 0x20, {0x8006F238, 0x80096900}},
                {0x800EA9AC, 0x20, shift},
                {0x800EAA8C, 0x30, shift},
                {0x800EAB90, 0x20, {0x800827A0, 0x800CC730}},
                {0x800EABCC, 0x20, land},
                {0x800EAC50, 0x40, {kChange}},
                {0x800EACD8, 0x40, {kChange}}});
}

TEST(QuentiFrames, DownSpecial) {
  const std::vector<u32> air = {0x8007D494, 0x8007CF58, 0x8007AEF8};
  const std::vector<u32> ground = {0x80084F3C, 0x8007AEF8};
  const std::vector<u32> up = {0x8007D5D4, kChange, 0x800E8E2C, 0x800E9A44};
  // Differs from up in its first callee and in the added 0x8007D468. In both lists one of the five
  // rows has a frame of 0x20 and the others 0x18.
  const std::vector<u32> down = {0x8007D7FC, kChange, 0x8007D468, 0x800E8E2C, 0x800E9A44};
  // These two callees have rows of their own at the end of the table, each with a frame of 8.
  const std::vector<u32> tick = {0x800E9DC0, 0x800E9D88};
  const std::vector<u32> reflect = {kChange, 0x8007B23C};
  // Used by the two rows that share the tick list, which need both words set before they run.
  auto ends = [](QuentiFixture& t) {
    t.set_word(0x2340, 0);
    t.set_word(0x2348, 1);
  };
  auto turning = [](QuentiFixture& t) {
    t.set_word(0x2344, 1);
    t.stand_in(0x80075F48, [](rt::Cpu& c) { c.regs.fpr[1] = {0.0, 0.0}; });
  };
  check_frames("vantor/ft/kinds/ftQuenti/ftquentispeciallw",
               {{0x800E83E0, 0x18, {0x8005FDDC}},
                {0x800E845C, 0x18, {0x8005FDDC}},
                {0x800E84D8, 0x18, {0x8005FDDC}},
                {0x800E8560, 0x38, {kChange, 0x8006EBA4}},
                {0x800E85EC, 0x38, {kChange, 0x8006EBA4}},
                {0x800E8694, 0x18, {0x8006F238, 0x800E8EC0, 0x800E8E60, 0x8007DB24}},
                {0x800E8720, 0x20, {0x8006F238, 0x800E8EC0, 0x800E8E60, 0x8007DB24}},
                {0x800E87AC, 0x8, {0x800E87D4}},
                {0x800E87D4, 0x18, {0x80099F1C, 0x800E881C}},
                {0x800E881C, 0x18, {0x8009A184, 0x800E8E2C}},
                {0x800E8864, 0x8, {0x80084F3C}},
                {0x800E8884, 0x20, air},
                {0x800E88E4, 0x18, {0x80082708, 0x800E895C}},
                {0x800E8920, 0x18, {0x80081D0C, 0x800E89BC}},
                {0x800E895C, 0x18, up},
                {0x800E89BC, 0x18, down},
                {0x800E8A24, 0x8, tick, ends},
                {0x800E8A9C, 0x8, tick, ends},
                {0x800E8B14, 0x18, {0x800E942C, 0x800CAED0, 0x800E8BA4}},
                {0x800E8B64, 0x18, {0x800E942C, 0x800CB870}},
                {0x800E8BA4, 0x18, {0x80099F1C, 0x800E8BEC}},
                {0x800E8BEC, 0x18, {0x8009A184, 0x800E8E2C}},
                {0x800E8C34, 0x18, ground},
                {0x800E8C68, 0x30, air},
                {0x800E8CDC, 0x18, {0x80082708, 0x800E8D54}},
                {0x800E8D18, 0x18, {0x80081D0C, 0x800E8DBC}},
                {0x800E8D54, 0x18, up},
                {0x800E8DBC, 0x18, down},
                {0x800E8E2C, 0x8, {0x8007B23C}},
                {0x800E8E60, 0x28, reflect},
                {0x800E8EC0, 0x28, reflect},
                {0x800E8F20, 0x28, {0x80075F48, 0x80075AF0}},
                {0x800E8FDC, 0x38, {0x80075F48, 0x80075AF0, 0x800E9564}, turning},
                {0x800E90EC, 0x40, {0x80075F48, 0x80075AF0, 0x800E9564}, turning},
                {0x800E9204, 0x18, ground},
                {0x800E9238, 0x30, air},
                {0x800E92AC, 0x18, {0x80082708, 0x800E9324}},
                {0x800E92E8, 0x18, {0x80081D0C, 0x800E93A4}},
                {0x800E9324, 0x20, up},
                {0x800E93A4, 0x20, down},
                {0x800E942C, 0x40, {0x800C97A8, kChange, 0x800E8F20}, answers(0x800C97A8, 1)},
                {0x800E9564, 0x40, {0x800E9DC0, 0x800E9D88, kChange, 0x8007B23C}},
                {0x800E965C, 0x48, {0x8006F238, 0x800E9DC0, 0x800E9D88, kChange, 0x8007B23C, 0x8007DB24}},
                {0x800E97B4, 0x20, {0x8006F238, 0x800E9564, 0x8007DB24}},
                {0x800E984C, 0x18, ground},
                {0x800E9880, 0x30, air},
                {0x800E98F4, 0x18, {0x80082708, 0x800E996C}},
                {0x800E9930, 0x18, {0x80081D0C, 0x800E99D4}},
                {0x800E996C, 0x18, up},
                {0x800E99D4, 0x18, down},
                {0x800E9A68, 0x28, {0x8007500C, 0x8000B1CC, 0x800119DC, kChange}},
                {0x800E9B40, 0x20, {0x8006F238, 0x8007DB24, 0x8007D92C}},
                {0x800E9B84, 0x20, {0x8006F238, 0x8007DB24, 0x8007D92C}},
                {0x800E9BD0, 0x8, {0x80084F3C}},
                {0x800E9BF0, 0x30, air},
                {0x800E9C50, 0x18, {0x80082708, 0x800E9CC8}},
                {0x800E9C8C, 0x18, {0x80081D0C, 0x800E9D24}},
                {0x800E9CC8, 0x18, up},
                {0x800E9D24, 0x18, down},
                {0x800E9D88, 0x8, {kChange}},
                {0x800E9DC0, 0x8, {kChange}}});
}

// Shows why callees must be stood in: 0x800E7AF4 has a frame of 72 and may call 0x800E7C98, whose
// frame is 56. Were that callee real, its own calls would come from kStackTop - 128 and fail the
// check against 72.
TEST(QuentiFrames, UpSpecial) {
  const std::vector<u32> land = {0x800822A4, 0x80081298};
  check_frames(
      "vantor/ft/kinds/ftQuenti/ftquentispecialhi",
      {{0x800E7100, 24, {0x8007500C, 0x8005FDDC}},
       {0x800E719C, 24, {0x8007500C, 0x8005FDDC}},
       {0x800E7238, 48, {kChange, 0x8006EBA4}},
       {0x800E72C4, 48, {kChange, 0x8006EBA4}},
       {0x800E7354, 24, {0x8006F238, 0x800E7C98, 0x800E7AF4}},
       {0x800E73B4, 24, {0x8006F238, 0x800E7C98, 0x800E7AF4}},
       {0x800E741C, 8, {0x80084F3C}},
       {0x800E743C, 32, {0x8007D494, 0x8007CE94}},
       {0x800E74A8, 24, {0x80082708, 0x800E7554}},
       {0x800E74E4, 32, {0x800822A4, 0x800E75C0, 0x80081298}},
       {0x800E7554, 24, {0x8007D60C, kChange}},
       {0x800E75C0, 24, {0x8007D7FC, kChange, 0x8007D468}},
       {0x800E7634, 8, {0x800E80C0, 0x800E8048}},
       {0x800E7684, 8, {0x800E80C0, 0x800E8048}},
       {0x800E76DC, 40, {0x8007C930, 0x8007CB74}},
       {0x800E7758, 40, {0x80326240, 0x803263D4}, word(0x234C, 100)},
       {0x800E7800, 40, {0x80082708, 0x800E7A78, 0x80022C30, 0x8007500C, 0x8007592C}},
       {0x800E78B4,
        64,
        {0x800822A4, 0x8009A134, 0x8000D790, 0x800E82E4, 0x80081298, 0x80022C30, 0x8007500C, 0x8007592C}},
       {0x800E7A78, 32, {0x8007D60C, kChange}},
       {0x800E7AF4,
        72,
        {0x8000D790, 0x8009A134, 0x8007D9FC, kChange, 0x80022C30, 0x8007500C, 0x8007592C, 0x8007D60C, 0x800E7C98}},
       {0x800E7C98, 56, {0x8007D9FC, 0x80022C30, kChange, 0x80326240, 0x803263D4, 0x8007500C, 0x8007592C}},
       {0x800E7E3C, 32, {0x8006F238, 0x8008A2BC}},
       {0x800E7E78, 32, {0x8006F238, 0x80096900}},
       {0x800E7EE0, 32, {0x8007C930, 0x8007CB74}},
       {0x800E7F20, 8, {0x80084DB0}},
       {0x800E7F40, 32, {0x80082708, 0x80096900}},
       {0x800E7FA0, 32, {0x800822A4, 0x800E7FF0, 0x80081298}},
       {0x800E7FF0, 24, {0x8007D7FC, kChange, 0x8006EBA4}},
       {0x800E8048, 24, {0x8007DB24, 0x8007D7FC, kChange}},
       {0x800E80C0, 24, {0x8007DB24, kChange}},
       {0x800E8124, 40, {0x80096900, 0x8006F238, 0x8008A2BC}},
       {0x800E8200, 32, {0x800851C0, 0x8007CF58, 0x80084F3C}},
       {0x800E824C, 24, {0x800822A4, 0x8007D7FC, 0x80081298, 0x80084104}},
       {0x800E82E4, 48, {kChange, 0x8006EBA4, 0x80022C30, 0x8005FDDC}}});
}

}  // namespace
}  // namespace korv::game::ft_quenti_frames_test
