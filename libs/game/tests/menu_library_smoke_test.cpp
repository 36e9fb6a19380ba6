// The shared menu library on the port fixture: the frame search over a small
// joint tree, a held and a looped range step, the value steppers, the class
// walks and the exit of the rule submenus by game mode.
#include <gtest/gtest.h>

#include <bit>
#include <utility>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"

namespace korv::game::menu_library_smoke {
namespace {

namespace at {
constexpr u32 gmMainLib_GetGameRules = 0x8015CC34;
constexpr u32 gm_80190EA4 = 0x80190EA4;
constexpr u32 gm_GetButtonsTriggered = 0x801A36A0;
constexpr u32 gm_GetCurrentGameMode = 0x801A4310;
constexpr u32 mn_80229894 = 0x80229894;
constexpr u32 mn_8022EBDC = 0x8022EBDC;
constexpr u32 mn_8022ED6C = 0x8022ED6C;
constexpr u32 mn_8022F0F0 = 0x8022F0F0;
constexpr u32 mn_8022F138 = 0x8022F138;
constexpr u32 mn_8022F218 = 0x8022F218;
constexpr u32 mn_8022F268 = 0x8022F268;
constexpr u32 mn_8022F298 = 0x8022F298;
constexpr u32 mn_8022F410 = 0x8022F410;
constexpr u32 mn_8022F470 = 0x8022F470;
constexpr u32 mn_8022F4CC = 0x8022F4CC;
constexpr u32 mnCharSel_802640A0 = 0x802640A0;
constexpr u32 TUL_JObjReqAnimAll = 0x8036F8BC;
constexpr u32 TUL_JObjAnimAll = 0x80370928;
constexpr u32 TUL_GObjFree = 0x80390228;
constexpr u32 TUL_SisLib_803A5E70 = 0x803A5E70;
constexpr u32 TUL_GObjPLinkHead = 0x804D782C;
}  // namespace at

// Guest addresses for the records, 0x100 apart so that their fields do not overlap. kHeads is the
// exception: entry 0xFF of that table lies at 0x80500AFC, beyond kObjects and kRules, and entry
// 0x40 is already the first word of kObjects. A new class number has to be checked against those
// records.
constexpr u32 kRoot = 0x80500000;
constexpr u32 kChildA = 0x80500100;
constexpr u32 kChildB = 0x80500200;
constexpr u32 kAnimA = 0x80500300;
constexpr u32 kAnimB = 0x80500400;
constexpr u32 kRange = 0x80500500;
constexpr u32 kValue = 0x80500600;
constexpr u32 kTarget = 0x80500604;
constexpr u32 kHeads = 0x80500700;
constexpr u32 kObjects = 0x80500800;
constexpr u32 kRules = 0x80500900;

// Runs the unit's own functions on the fixture, with their callees outside the tested path stubbed
// so that a test can count the calls and read their arguments.
struct MenuLibrary : ::testing::Test {
  testing::PortFixture f;
  void SetUp() override {
    f.register_unit("vantor/mn/mn_22EC");
    for (const u32 a : {at::TUL_JObjReqAnimAll, at::TUL_JObjAnimAll, at::TUL_GObjFree, at::TUL_SisLib_803A5E70,
                        at::mn_8022EBDC, at::gm_80190EA4, at::mn_80229894, at::mnCharSel_802640A0})
      f.stub(a);
    // The frame search calls itself for the children, so its own address is planted as its callee.
    plant_calls(f, at::mn_8022F298, {at::mn_8022F298});
  }
  // A float result comes back in the first half of fpr 1.
  f64 f1() { return f.cpu().regs.fpr[1].ps0; }
};

TEST_F(MenuLibrary, FrameSearchSkipsAChildAtMinusOneAndTakesTheNext) {
  // The links the search follows: +0x10 is the first child, +0x08 the next sibling, and +0x7C the
  // record whose float at +4 is the frame. The root is given no record, so an answer has to come
  // from a child. Child A's -1.0 counts as no frame and the search moves on to B.
  f.set_u32(kRoot + 0x10, kChildA);
  f.set_u32(kChildA + 0x08, kChildB);
  f.set_u32(kChildA + 0x7C, kAnimA);
  f.set_f32(kAnimA + 4, -1.0f);
  f.set_u32(kChildB + 0x7C, kAnimB);
  f.set_f32(kAnimB + 4, 7.25f);
  f.cpu().regs.gpr[3] = kRoot;
  f.call(at::mn_8022F298);
  EXPECT_EQ(f1(), 7.25);
  // Flag 0x1000 keeps the search out of the children.
  f.set_u32(kRoot + 0x14, 0x1000);
  f.cpu().regs.gpr[3] = kRoot;
  // Child B still holds 7.25, so -1.0 here shows that the children were not visited.
  f.call(at::mn_8022F298);
  EXPECT_EQ(f1(), -1.0);
}

TEST_F(MenuLibrary, HeldRangeAtItsEndMakesNoCallAndALoopedOneCarriesTheOvershoot) {
  // One entry for each call site, in site order, which is why the same callee appears several
  // times.
  plant_calls(f, at::mn_8022ED6C,
              {at::mn_8022F298, at::TUL_JObjReqAnimAll, at::TUL_JObjAnimAll, at::mn_8022F298, at::TUL_JObjReqAnimAll,
               at::TUL_JObjAnimAll, at::mn_8022F298, at::TUL_JObjAnimAll, at::mn_8022F298, at::TUL_JObjReqAnimAll,
               at::TUL_JObjAnimAll});
  f.set_u32(kRoot + 0x7C, kAnimA);
  // The range is three floats: start, end and loop start. A negative third word, as set below,
  // makes the range held: at frame 10.0 of 0 to 10 the step returns 10.0 and leaves the animation
  // alone.
  f.set_f32(kRange, 0.0f);
  f.set_f32(kRange + 4, 10.0f);
  f.set_u32(kRange + 8, 0xBDCCCCCD);
  f.set_f32(kAnimA + 4, 10.0f);
  f.cpu().regs.gpr[3] = kRoot;
  f.cpu().regs.gpr[4] = kRange;
  f.call(at::mn_8022ED6C);
  EXPECT_EQ(f1(), 10.0);
  EXPECT_TRUE(f.calls_to(at::TUL_JObjAnimAll).empty());

  // The step lands half a frame past the end: the frame goes on from 2.5.
  f.set_f32(kRange + 8, 2.0f);
  f.set_f32(kAnimA + 4, 9.0f);
  // Plays the animation's advance: a call moves the stored frame on by 1.5, so 9.0 becomes 10.5.
  f.stub(at::TUL_JObjAnimAll, [](rt::Cpu& cpu) {
    const f32 now = std::bit_cast<f32>(rt::read32(cpu, kAnimA + 4));
    rt::write32(cpu, kAnimA + 4, std::bit_cast<u32>(now + 1.5f));
  });
  f.cpu().regs.gpr[3] = kRoot;
  f.cpu().regs.gpr[4] = kRange;
  f.call(at::mn_8022ED6C);
  // The overshoot 10.5 - 10.0 = 0.5 is added to the loop start 2.0. The request stub does not
  // write the frame back, so 2.5 must be computed by the step and not read again from the record.
  EXPECT_EQ(f1(), 2.5);
  // The calls were not cleared after the held range, so a single request also proves that the
  // first half made none.
  const auto requests = f.calls_to(at::TUL_JObjReqAnimAll);
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].farg(1), 2.5);
  EXPECT_EQ(requests[0].arg(3), kRoot);
}

TEST_F(MenuLibrary, ValueSteppersStopAtTheTarget) {
  // The result is the direction of the step: 1 up, 0xFFFFFFFF (-1) down, 0 when already there. A
  // step that would pass the target is cut to it: 1.0 + 1.0 toward 1.5 stores 1.5.
  struct {
    f32 value, target, step, stored;
    u32 result;
  } floats[] = {{1.0f, 1.5f, 1.0f, 1.5f, 1}, {1.0f, 3.0f, 1.0f, 2.0f, 1}, {2.0f, 1.0f, 0.25f, 1.75f, 0xFFFFFFFF}};
  for (const auto& c : floats) {
    f.set_f32(kValue, c.value);
    f.set_f32(kTarget, c.target);
    f.cpu().regs.gpr[3] = kValue;
    f.cpu().regs.gpr[4] = kTarget;
    f.cpu().regs.fpr[1] = {c.step, c.step};
    f.call(at::mn_8022F410);
    EXPECT_EQ(f.cpu().regs.gpr[3], c.result);
    EXPECT_EQ(std::bit_cast<f32>(rt::read32(f.cpu(), kValue)), c.stored);
  }
  f.set_f32(kValue, 4.0f);
  f.set_f32(kTarget, 4.0f);
  f.cpu().regs.gpr[3] = kValue;
  // The call returns its log of writes. An empty log means that a value at its target is not even
  // stored again.
  EXPECT_TRUE(f.call(at::mn_8022F410).empty());
  EXPECT_EQ(f.cpu().regs.gpr[3], 0u);

  // The same rules on signed integers: 5 - 4 would pass 3 and stores 3, 6 + 4 would pass 7 and
  // stores 7, and -2 + 4 crosses zero to 2, which an unsigned comparison would get wrong.
  struct {
    i32 value, target, step, stored;
    u32 result;
  } ints[] = {{5, 3, 1, 4, 0xFFFFFFFF}, {5, 3, 4, 3, 0xFFFFFFFF}, {-2, 7, 4, 2, 1}, {6, 7, 4, 7, 1}, {3, 3, 1, 3, 0}};
  for (const auto& c : ints) {
    f.set_u32(kValue, u32(c.value));
    f.set_u32(kTarget, u32(c.target));
    f.cpu().regs.gpr[3] = kValue;
    f.cpu().regs.gpr[4] = kTarget;
    f.cpu().regs.gpr[5] = u32(c.step);
    f.call(at::mn_8022F470);
    EXPECT_EQ(f.cpu().regs.gpr[3], c.result) << c.value << " " << c.target;
    EXPECT_EQ(i32(rt::read32(f.cpu(), kValue)), c.stored);
  }
}

TEST_F(MenuLibrary, ClassWalksFreeEveryObjectOfTheLowByteClasses) {
  plant_calls(f, at::mn_8022F0F0, {at::TUL_GObjFree});
  plant_calls(f, at::mn_8022F138, {at::TUL_GObjFree});
  // This cell holds a pointer to the table of list heads, one word per class. Objects are chained
  // through the word at +8, so class 5 has two and classes 0xFF and 0 have one each.
  f.set_u32(at::TUL_GObjPLinkHead, kHeads);
  f.set_u32(kHeads + 4 * 5, kObjects);
  f.set_u32(kObjects + 8, kObjects + 0x40);
  f.set_u32(kHeads + 4 * 0xFF, kObjects + 0x80);
  f.set_u32(kHeads, kObjects + 0xC0);
  // The freed object's next word is spoiled: the walk read it before.
  f.stub(at::TUL_GObjFree, [](rt::Cpu& cpu) { rt::write32(cpu, cpu.regs.gpr[3] + 8, 0xDEAD0000); });
  // Only the low byte picks the list: 0x105 walks class 5.
  f.cpu().regs.gpr[3] = 0x105;
  f.call(at::mn_8022F0F0);
  auto freed = f.calls_to(at::TUL_GObjFree);
  ASSERT_EQ(freed.size(), 2u);
  EXPECT_EQ(freed[1].arg(3), kObjects + 0x40);

  f.clear_calls();
  // First class 3, last class 1: an empty range. A walk that ran upward from 3 regardless would
  // reach the objects of class 5.
  f.cpu().regs.gpr[3] = 3;
  f.cpu().regs.gpr[4] = 1;
  f.call(at::mn_8022F138);
  EXPECT_TRUE(f.calls_to(at::TUL_GObjFree).empty());
  // The bounds are compared as whole words and cut to a byte only for the table: 0x1FF to 0x200
  // visits class 0xFF and then class 0. Comparing the low bytes would find 0xFF above 0 and free
  // nothing.
  f.cpu().regs.gpr[3] = 0x1FF;
  f.cpu().regs.gpr[4] = 0x200;
  f.call(at::mn_8022F138);
  freed = f.calls_to(at::TUL_GObjFree);
  ASSERT_EQ(freed.size(), 2u);
  EXPECT_EQ(freed[0].arg(3), kObjects + 0x80);
  EXPECT_EQ(freed[1].arg(3), kObjects + 0xC0);
}

TEST_F(MenuLibrary, ExitInputAndRulesFlag) {
  plant_calls(f, at::mn_8022F218, {at::gm_GetButtonsTriggered});
  plant_calls(f, at::mn_8022F268, {at::gmMainLib_GetGameRules});
  u32 high = 0;
  // The answer is a pair of words. The second is all ones, so a check on the wrong word would
  // report a press in the cases that expect 0.
  f.stub(at::gm_GetButtonsTriggered, [&](rt::Cpu& cpu) {
    cpu.regs.gpr[3] = high;
    cpu.regs.gpr[4] = 0xFFFFFFFF;
  });
  // Only bit 0x4 counts: 0xB sets the bits around it and must give 0.
  for (const auto& [bits, pressed] : {std::pair{0x4u, 1u}, {0xBu, 0u}, {0xFFFFFFFFu, 1u}, {0u, 0u}}) {
    high = bits;
    f.call(at::mn_8022F218);
    EXPECT_EQ(f.cpu().regs.gpr[3], pressed) << bits;
  }
  EXPECT_EQ(f.calls_to(at::gm_GetButtonsTriggered)[0].arg(3), 4u);
  f.stub(at::gmMainLib_GetGameRules, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = kRules; });
  // Only the top byte changes, from 0 to 1. The 0x22 bytes would show a store that is too wide.
  f.set_u32(kRules, 0x00222222);
  f.call(at::mn_8022F268);
  EXPECT_EQ(rt::read32(f.cpu(), kRules), 0x01222222u);
}

TEST_F(MenuLibrary, RuleSubmenuExitFollowsTheGameMode) {
  // The order of this list fixes the return addresses checked at the end: entry i returns to
  // offset 4 * i + 4.
  plant_calls(f, at::mn_8022F4CC,
              {at::gm_GetCurrentGameMode, at::TUL_SisLib_803A5E70, at::mn_8022EBDC, at::gm_80190EA4,
               at::gm_GetCurrentGameMode, at::mn_80229894, at::TUL_SisLib_803A5E70, at::mn_8022EBDC,
               at::mnCharSel_802640A0});
  u32 mode = 0;
  f.stub(at::gm_GetCurrentGameMode, [&](rt::Cpu& cpu) { cpu.regs.gpr[3] = mode; });
  // modes_read tells how far the choice went: 0x11B is settled by the first read, the other two
  // need a second. The submenu path keeps the text and the objects, so it expects no teardown.
  const struct {
    u32 mode;
    u32 modes_read;
    u32 next;
    size_t teardowns;
  } cases[] = {{0x11B, 1, at::gm_80190EA4, 1}, {0x301, 2, at::mn_80229894, 0}, {2, 2, at::mnCharSel_802640A0, 1}};
  for (const auto& c : cases) {
    f.clear_calls();
    mode = c.mode;
    f.call(at::mn_8022F4CC);
    EXPECT_EQ(f.calls_to(at::gm_GetCurrentGameMode).size(), c.modes_read) << c.mode;
    EXPECT_EQ(f.calls_to(c.next).size(), 1u) << c.mode;
    EXPECT_EQ(f.calls_to(at::TUL_SisLib_803A5E70).size(), c.teardowns);
    EXPECT_EQ(f.calls_to(at::mn_8022EBDC).size(), c.teardowns);
    if (c.next != at::mn_80229894) continue;
    const auto submenu = f.calls_to(at::mn_80229894)[0];
    EXPECT_EQ(submenu.arg(3), 2u);
    EXPECT_EQ(submenu.arg(4), 3u);
    EXPECT_EQ(submenu.arg(5), 3u);
  }
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x8022F4CCu, 0x801A4310u), (std::vector<u32>{4, 20}));
  // The calls are cleared for each case, so these are the offsets of mode 2 alone. mn_8022EBDC
  // stands at entries 2 and 7, and only entry 7 ran: 4 * 7 + 4 = 32.
  EXPECT_EQ(testing::return_offsets(f, 0x8022F4CCu, 0x8022EBDCu), (std::vector<u32>{32}));
  EXPECT_EQ(testing::return_offsets(f, 0x8022F4CCu, 0x803A5E70u), (std::vector<u32>{28}));
}

}  // namespace
}  // namespace korv::game::menu_library_smoke
