// The main menu unit on the port fixture: menu events and their lock-out, a
// page switch, item availability, the light colour of a page and its fade,
// numbers as text and the reset exit of the scene.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"
#include "testing/fatal_text.h"

namespace korv::game::main_menu_smoke {
namespace {

namespace at {
constexpr u32 powi = 0x8000CF74;
constexpr u32 gmMainLib_8015EDD4 = 0x8015EDD4;
constexpr u32 gm_GetButtonsTriggered = 0x801A36A0;
constexpr u32 gm_801A36C0 = 0x801A36C0;
constexpr u32 gm_801A4B60 = 0x801A4B60;
constexpr u32 gm_GetCurrentSceneExitData = 0x801A4B9C;
constexpr u32 mn_80229624 = 0x80229624;
constexpr u32 mn_80229894 = 0x80229894;
constexpr u32 mn_80229938 = 0x80229938;
constexpr u32 mn_80229A04 = 0x80229A04;
constexpr u32 mn_8022B3A0 = 0x8022B3A0;
constexpr u32 mn_8022BFBC = 0x8022BFBC;
constexpr u32 mn_8022C010 = 0x8022C010;
constexpr u32 mn_8022C068 = 0x8022C068;
constexpr u32 mnMain_Scene_OnFrame = 0x8022DD38;
constexpr u32 mn_8022EA08 = 0x8022EA08;
constexpr u32 mn_8022EA78 = 0x8022EA78;
constexpr u32 mn_GetDigitAt = 0x8022EB24;
constexpr u32 mn_GetDigitCount = 0x8022EB78;
constexpr u32 mn_8022EBDC = 0x8022EBDC;
constexpr u32 mn_8022F218 = 0x8022F218;
constexpr u32 TUL_GObj_SetupProc = 0x8038FD54;
constexpr u32 GObj_Create = 0x803901F0;
constexpr u32 TUL_GObjFree = 0x80390228;
constexpr u32 TUL_GObj_80390CD4 = 0x80390CD4;
}  // namespace at

// The tests use byte 0 as the shown page, byte 1 as the page before it, the halfword at 2 as the
// cursor, the doubleword at 8 as the last event mask, byte 0x12 as the fade counter and the word
// at 0x14 as the address of the target colour.
constexpr u32 kState = 0x804A04F0;
// A countdown in calls of the event function. The halfword at 2 and the word at 4 are cleared by
// each call that finds it above zero.
constexpr u32 kLock = 0x804D6BC8;
// Records of 20 bytes, one per page; the word at 0x10 is the address of the page's input process.
constexpr u32 kPages = 0x803EB6B0;
constexpr u32 kJumpTable = 0x803EB9B0;
constexpr u32 kCurrentProcGObj = 0x804D781C;
constexpr u32 kRunPhase = 0x804D783C;
// Free guest memory for the tests' own objects. The blocks start 0x100 apart, and a new one must
// not reach into its neighbour.
constexpr u32 kText = 0x80500000;
constexpr u32 kLights = 0x80500100;
constexpr u32 kProc = 0x80500200;
constexpr u32 kExitData = 0x80500300;

struct MainMenu : ::testing::Test {
  testing::PortFixture f;
  void SetUp() override { f.register_unit("vantor/mn/mnmain"); }
  // Guest functions take their first argument in r3 and return their result there, so a test has
  // to load r3 again before a call that needs an argument.
  u32 r3() { return f.cpu().regs.gpr[3]; }
};

TEST_F(MainMenu, EventsWaitOutTheLockAndMapTheButtons) {
  // The port's calls are matched to call sites in guest code, so the callees are planted under the
  // function before it runs.
  plant_calls(f, at::mn_80229624, {at::gm_801A36C0, at::gm_GetButtonsTriggered});
  f.stub(at::gm_801A36C0, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x30; });             // up and down repeat
  f.stub(at::gm_GetButtonsTriggered, [](rt::Cpu& cpu) {
    cpu.regs.gpr[3] = 0x1;       // A or Start
    cpu.regs.gpr[4] = 0x1D60;    // Start, Y, X, A, L, R
  });
  // The two fields behind the countdown start as all ones, so that their clearing shows.
  f.set_u16(kLock, 2);
  f.set_u16(kLock + 2, 0xFFFF);
  f.set_u32(kLock + 4, 0xFFFFFFFF);
  // A lock of 2 swallows two calls: the first leaves 1, the second leaves 0, and both return no
  // events. The call that reaches zero is still locked.
  for (u32 left : {1u, 0u}) {
    f.cpu().regs.gpr[3] = 0x104;
    f.call(at::mn_80229624);
    EXPECT_EQ(r3(), 0u);
    EXPECT_EQ(rt::read16(f.cpu(), kLock), left);
    EXPECT_EQ(rt::read16(f.cpu(), kLock + 2), 0u);
    EXPECT_EQ(rt::read32(f.cpu(), kLock + 4), 0u);
  }
  // With the countdown at 0 this third call lets the input through.
  f.call(at::mn_80229624);
  // The repeat mask gives 0x001 and 0x002, the A-or-Start bit gives 0x010, and the six buttons in
  // r4 give the bits from 0x040 to 0x800. The back event 0x020 has no source here and stays out.
  EXPECT_EQ(r3(), 0x001u | 0x002u | 0x010u | 0x040u | 0x080u | 0x100u | 0x200u | 0x400u | 0x800u);
  EXPECT_EQ(f.calls_to(at::gm_801A36C0)[0].arg(3), 4u);
}

TEST_F(MainMenu, PageSwitchReplacesTheRunningProcess) {
  plant_calls(f, at::mn_80229894,
              {at::mn_8022B3A0, at::TUL_GObj_80390CD4, at::TUL_GObjFree, at::GObj_Create, at::TUL_GObj_SetupProc});
  f.stub(at::mn_8022B3A0, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x80500400; });
  f.stub(at::TUL_GObj_80390CD4);
  f.stub(at::TUL_GObjFree);
  f.stub(at::GObj_Create, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x80500500; });
  // Returning kProc makes the new process a block of test memory, where the flag byte at 0x0D can
  // be read back.
  f.stub(at::TUL_GObj_SetupProc, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = kProc; });
  f.set_u32(kCurrentProcGObj, 0x80500600);
  f.set_u32(kRunPhase, 2);
  f.set_u8(kProc + 0x0D, 0xC5);
  f.set_u8(kState, 9);
  // Only page 12 gets a process address, which must come out as the second argument of the process
  // setup.
  f.set_u32(kPages + 20 * 12 + 0x10, 0x8022C4F4);
  // All three arguments carry an extra high bit, which checks the narrowing: 0x10C becomes page
  // 12, 0x10002 cursor 2 and 0x103 the value 3.
  f.cpu().regs.gpr[3] = 0x10C;
  f.cpu().regs.gpr[4] = 0x10002;
  f.cpu().regs.gpr[5] = 0x103;
  f.call(at::mn_80229894);
  EXPECT_EQ(rt::read8(f.cpu(), kState), 12u);
  EXPECT_EQ(rt::read8(f.cpu(), kState + 1), 9u);
  EXPECT_EQ(rt::read16(f.cpu(), kState + 2), 2u);
  // A switch arms the lock with 5, so the next five event calls return nothing.
  EXPECT_EQ(rt::read16(f.cpu(), kLock), 5u);
  EXPECT_EQ(f.calls_to(at::mn_8022B3A0)[0].arg(3), 3u);
  EXPECT_EQ(f.calls_to(at::TUL_GObj_80390CD4)[0].arg(3), 0x80500400u);
  // The object freed is the one that was current when the switch began, not the new one.
  EXPECT_EQ(f.calls_to(at::TUL_GObjFree)[0].arg(3), 0x80500600u);
  EXPECT_EQ(f.calls_to(at::TUL_GObj_SetupProc)[0].arg(4), 0x8022C4F4u);
  // The run phase 2 goes into the two bits under mask 0x30: 0xC5 becomes 0xE5 and the other six
  // bits keep their value.
  EXPECT_EQ(rt::read8(f.cpu(), kProc + 0x0D), 0xE5u);

  // A page without an input process gets none.
  f.clear_calls();
  // Page 13's record is never written by this test, so it has no process address.
  f.cpu().regs.gpr[3] = 13;
  f.call(at::mn_80229894);
  EXPECT_TRUE(f.calls_to(at::GObj_Create).empty());
}

TEST_F(MainMenu, ItemAvailabilityAndSlots) {
  plant_calls(f, at::mn_80229938, {at::gmMainLib_8015EDD4});
  plant_calls(f, at::mn_80229A04, {at::mn_80229938});
  f.stub(at::gmMainLib_8015EDD4, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x04; });
  const struct {
    u32 page, item, selectable;
  } cases[] = {{6, 2, 1}, {4, 3, 0}, {1, 2, 0}, {3, 2, 0}, {3, 1, 1}, {0, 2, 1}};
  // Availability depends on the page as well as the item: item 2 can be selected on pages 6 and 0
  // but not on pages 1 and 3.
  for (const auto& c : cases) {
    f.cpu().regs.gpr[3] = c.page;
    f.cpu().regs.gpr[4] = c.item;
    f.call(at::mn_80229938);
    EXPECT_EQ(r3(), c.selectable) << c.page << "," << c.item;
  }
  // The result counts the selectable items before n. On page 1 item 2 is out, so n = 4 counts
  // items 0, 1 and 3. An n of 0xFFFFFFFF acts as -1 and counts nothing.
  for (const auto& [n, count] : {std::pair{4u, 3u}, {0u, 0u}, {0xFFFFFFFFu, 0u}}) {
    f.cpu().regs.gpr[3] = 1;
    f.cpu().regs.gpr[4] = n;
    f.call(at::mn_80229A04);
    EXPECT_EQ(r3(), count) << n;
  }
}

TEST_F(MainMenu, LightColourOfAPageAndItsFade) {
  // The case blocks lie 8 bytes apart from 0x8022C040, and block k yields index k. Page 7 gets 7 %
  // 5 = 2, block 0x8022C050, and so index 2.
  for (u32 page = 1; page <= 33; ++page) f.set_u32(kJumpTable + 4 * page, 0x8022C040 + 8 * (page % 5));
  const struct {
    u32 page, cursor, index;
  } cases[] = {{0, 3, 3}, {34, 0, 34}, {7, 0, 2}, {10, 1, 0}};
  // Pages 0 and 34 have no entry in the table filled above: page 0 answers with the cursor and
  // page 34 with its own number.
  for (const auto& c : cases) {
    f.cpu().regs.gpr[3] = c.page;
    f.cpu().regs.gpr[4] = c.cursor;
    f.call(at::mn_8022C010);
    EXPECT_EQ(r3(), c.index) << c.page;
  }
  // This address lies 4 bytes into block 0, so it starts no block and the call has to stop with
  // the fatal text.
  f.set_u32(kJumpTable + 4 * 8, 0x8022C044);
  f.cpu().regs.gpr[3] = 8;
  EXPECT_EQ(korv::testing::fatal_text_of([&] { f.call(at::mn_8022C010); }),
            "internal error: entered unreachable code: mn_8022C010: no block at 0x8022c044");

  // Colours are 4 bytes each from 0x804D4B50, so index 4 is at 0x804D4B60. An index outside 0 to 4
  // comes back unchanged instead of as an address.
  for (const auto& [index, colour] : {std::pair{0u, 0x804D4B50u}, {4u, 0x804D4B60u}, {5u, 5u}, {~0u, ~0u}}) {
    f.cpu().regs.gpr[3] = index;
    f.call(at::mn_8022BFBC);
    EXPECT_EQ(r3(), colour);
  }

  // The second light carries the flag; the target's red is 255, green equal.
  f.set_u32(kLights + 0x0C, kLights + 0x40);
  f.set_u16(kLights + 0x40 + 0x08, 0x0002);
  f.set_bytes(kLights + 0x40 + 0x10, {0, 20, 200, 0x77});
  f.set_bytes(0x804D4B58, {255, 20, 100, 0x11});
  f.set_u32(kState + 0x14, 0x804D4B58);
  f.cpu().regs.gpr[3] = kLights;
  // r5 is the number of steps left, and each channel moves by its distance divided by that number.
  f.cpu().regs.gpr[5] = 16;
  f.call(at::mn_8022C068);
  // Division truncates toward zero: 255 / 16 gives 15 and -100 / 16 gives -6. The fourth byte
  // stays 0x77, as the target's 0x11 is not copied.
  EXPECT_EQ(rt::read32(f.cpu(), kLights + 0x50), 0x0F14C277u);  // 0+15, 20, 200-6
  f.cpu().regs.gpr[3] = kLights;
  // Zero steps must not divide; the light takes the target's three colour bytes at once.
  f.cpu().regs.gpr[5] = 0;
  f.call(at::mn_8022C068);
  EXPECT_EQ(rt::read32(f.cpu(), kLights + 0x50), 0xFF146477u);
}

TEST_F(MainMenu, LightProcessFadesOverSixteenFrames) {
  constexpr u32 kProcess = 0x8022C128;
  constexpr u32 kLightGObj = 0x80500700;
  plant_calls(f, kProcess, {0x80365678});
  f.stub(0x80365678);
  // Page 3's case block is `li r0, 2`.
  f.set_u32(0x803EBA38 + 4 * 3, kProcess + 0x80);
  f.set_u32(kProcess + 0x80, 0x38000002);
  // The process finds its lights through the word at 0x28 of its object.
  f.set_u32(kLightGObj + 0x28, kLights);
  f.set_u16(kLights + 0x08, 0x0002);
  f.set_bytes(kLights + 0x10, {0, 200, 10, 0x33});
  f.set_bytes(0x804D4B58, {100, 0, 13, 0x44});
  f.set_u8(kState, 3);
  // The target in force is colour 0 while page 3 asks for colour 2 at 0x804D4B58; this difference
  // starts the fade.
  f.set_u32(kState + 0x14, 0x804D4B50);
  // The distance left is divided by 15, then 14, and so on, and truncated. Red goes 100 / 15 = 6,
  // then 94 / 14 = 6, up to 70 / 10 = 7 on the sixth frame. It arrives on the fifteenth, and the
  // sixteenth has zero steps left.
  const u8 red[] = {6, 12, 18, 24, 30, 37, 44, 51, 58, 65, 72, 79, 86, 93, 100, 100};
  const u8 green[] = {187, 174, 161, 148, 135, 122, 109, 96, 83, 70, 56, 42, 28, 14, 0, 0};
  for (u32 frame = 0; frame < 16; ++frame) {
    f.cpu().regs.gpr[3] = kLightGObj;
    f.call(kProcess);
    EXPECT_EQ(rt::read8(f.cpu(), kLights + 0x10), red[frame]) << frame;
    EXPECT_EQ(rt::read8(f.cpu(), kLights + 0x11), green[frame]) << frame;
  }
  // Blue has only 3 to go, so its step truncates to 0 until three steps are left; it still ends
  // exactly on 13.
  EXPECT_EQ(rt::read8(f.cpu(), kLights + 0x12), 13u);
  EXPECT_EQ(rt::read8(f.cpu(), kLights + 0x13), 0x33u);
  // A counter back at 0 and the new target address mean the fade is over and will not restart for
  // the same page.
  EXPECT_EQ(rt::read8(f.cpu(), kState + 0x12), 0u);
  EXPECT_EQ(rt::read32(f.cpu(), kState + 0x14), 0x804D4B58u);
  // A table word inside the process that is no case block stops the run.
  f.set_u32(kProcess + 0x84, 0x48000010);
  f.set_u32(0x803EBA38 + 4 * 3, kProcess + 0x84);
  f.cpu().regs.gpr[3] = kLightGObj;
  EXPECT_EQ(korv::testing::fatal_text_of([&] { f.call(kProcess); }),
            "internal error: entered unreachable code: fn_8022C128: no block at 0x8022c1ac");
}

// Every callee of a page handler, each with more call sites than it uses.
void plant_handler_sites(testing::PortFixture& f, u32 handler) {
  std::vector<u32> sites;
  // The whole list is repeated, so each callee comes up again after any other one and the handler
  // may make its calls in varying order.
  for (u32 k = 0; k < 12; ++k)
    for (const u32 a : {at::mn_80229624, 0x80024030u, at::gm_GetButtonsTriggered, 0x801677E8u, at::mn_8022B3A0,
                        at::TUL_GObj_80390CD4, at::TUL_GObjFree, at::GObj_Create, at::TUL_GObj_SetupProc,
                        at::gm_GetCurrentSceneExitData, at::gm_801A4B60, at::mn_80229938, 0x8024E838u})
      sites.push_back(a);
  plant_calls(f, handler, sites);
}

TEST_F(MainMenu, PageHandlersMoveConfirmAndGoBack) {
  constexpr u32 kPage1 = 0x8022D7F4;
  constexpr u32 kTopPage = 0x8022DB10;
  constexpr u32 kOwn = 0x80500800;
  plant_handler_sites(f, kPage1);
  plant_handler_sites(f, kTopPage);
  // The event stub captures this by reference, so setting it before a call chooses the input of
  // that frame.
  u32 events = 0;
  f.stub(at::mn_80229624, [&](rt::Cpu& cpu) { cpu.regs.gpr[3] = events; });
  // Only the argument 2 reports a press, which is how the confirm path below comes to pass 2 on.
  f.stub(at::gm_GetButtonsTriggered, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = cpu.regs.gpr[3] == 2 ? 1 : 0; });
  f.stub(at::gm_GetCurrentSceneExitData, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = kExitData; });
  for (const u32 a : {0x80024030u, 0x801677E8u, at::mn_8022B3A0, at::TUL_GObj_80390CD4, at::TUL_GObjFree,
                      at::GObj_Create, at::TUL_GObj_SetupProc, at::gm_801A4B60, 0x8024E838u})
    f.stub(a);
  f.set_u8(kPages + 20 * 1 + 0x0C, 5);
  f.set_u8(kState, 1);

  // Confirm and down together: the confirm wins; item 4 leaves with 28, no lock.
  events = 0x12;
  // The cursor must still be 4 afterwards, which shows that the down bit was dropped.
  f.set_u16(kState + 2, 4);
  f.cpu().regs.gpr[3] = kOwn;
  f.call(kPage1);
  // The mask is kept as 64 bits, so this read also checks that the upper word is zero.
  EXPECT_EQ(rt::read64(f.cpu(), kState + 8), 0x12u);
  EXPECT_EQ(rt::read8(f.cpu(), kExitData), 28u);
  EXPECT_EQ(rt::read16(f.cpu(), kLock), 0u);
  EXPECT_EQ(rt::read8(f.cpu(), kState + 0x11), 1u);
  EXPECT_EQ(f.calls_to(0x801677E8)[0].arg(3), 2u);
  EXPECT_EQ(rt::read16(f.cpu(), kState + 2), 4u);

  // Down from item 1 skips the item that cannot be selected.
  events = 0x02;
  // mn_80229938 is not stubbed here, so the real availability rule decides that item 2 is passed
  // over: down goes from 1 to 3, and up goes from 3 back to 1.
  f.set_u16(kState + 2, 1);
  f.clear_calls();
  f.call(kPage1);
  EXPECT_EQ(rt::read16(f.cpu(), kState + 2), 3u);
  // Moving the cursor plays sound 2, while going back plays sound 0.
  EXPECT_EQ(f.calls_to(0x80024030)[0].arg(3), 2u);
  events = 0x01;
  f.call(kPage1);
  EXPECT_EQ(rt::read16(f.cpu(), kState + 2), 1u);

  // Back from page 1 shows the top page on item 0, opening backwards.
  events = 0x20;
  // Starting on item 3 makes the reset of the cursor to 0 visible.
  f.set_u16(kState + 2, 3);
  f.clear_calls();
  f.call(kPage1);
  EXPECT_EQ(rt::read8(f.cpu(), kState), 0u);
  EXPECT_EQ(rt::read16(f.cpu(), kState + 2), 0u);
  EXPECT_EQ(f.calls_to(at::mn_8022B3A0)[0].arg(3), 3u);
  EXPECT_EQ(f.calls_to(0x80024030)[0].arg(3), 0u);

  // Back on the top page ends the scene with 0 and plays no confirm sound.
  f.set_u8(kExitData, 0xAA);
  f.clear_calls();
  f.call(kTopPage);
  EXPECT_EQ(rt::read8(f.cpu(), kExitData), 0u);
  ASSERT_EQ(f.calls_to(0x80024030).size(), 1u);
  EXPECT_EQ(f.calls_to(0x80024030)[0].arg(3), 0u);
  EXPECT_EQ(rt::read16(f.cpu(), kLock), 5u);
}

TEST_F(MainMenu, CameraSwingFollowsTheFirstPushedStick) {
  constexpr u32 kCameraProcess = 0x8022BA1C;
  constexpr u32 kRotate = 0x80342530;
  constexpr u32 kPads = 0x804C20BC;
  const std::vector<u32> callees = {0x8036A55C, 0x8036885C, 0x803686AC, 0x80342E58, 0x80342DB8, kRotate,
                                    0x80342AA8, kRotate,     0x80342AA8, 0x80368A08, 0x80342D9C, 0x80342D78,
                                    0x803687F0};
  plant_calls(f, kCameraProcess, callees);
  for (const u32 a : callees) f.stub(a);
  f.set_f32(0x804DBDA8, 0.0f);
  f.set_f32(0x804DBDC8, -0.25f);
  f.set_f32(0x804DBDCC, 0.25f);
  f.set_f32(0x804DBDD0, 3.0f);
  f.set_f32(0x804DBDD4, 0.75f);
  f.set_f32(0x804DBDD8, 0.5f);
  // Port 2 pushed right beyond the zone, port 3 too: port 2 steers.
  f.set_f32(kPads + 68 * 2 + 0x28, 1.0f);
  f.set_f32(kPads + 68 * 3 + 0x2C, -1.0f);
  f.set_u32(0x80500900 + 0x28, 0x80500A00);
  f.cpu().regs.gpr[3] = 0x80500900;
  f.call(kCameraProcess);
  const auto turns = f.calls_to(kRotate);
  ASSERT_EQ(turns.size(), 2u);
  // Port 3's -1.0 would appear here if its stick were mixed in with port 2's.
  EXPECT_EQ(turns[0].farg(1), 0.0);                 // vertical: the zero constant
  // The zone of 0.25 is taken off first, so 1.0 gives 0.75 / 0.75 = 1, and 0.5 * 3 * 1 is 1.5.
  // These values are exact in binary, so plain equality is enough.
  EXPECT_EQ(turns[1].farg(1), 0.5 * (3.0 * 1.0));   // horizontal: 3 * (0.75 / 0.75)
  EXPECT_EQ(f.calls_to(0x8036A55C)[0].arg(3), 0x80500A00u);
}

TEST_F(MainMenu, NumbersAsText) {
  // Only the power function is replaced; the digit functions run for real, also when the text
  // functions call them.
  f.stub(at::powi, [](rt::Cpu& cpu) {
    u32 p = 1;
    for (u32 i = 0; i < cpu.regs.gpr[4]; ++i) p *= cpu.regs.gpr[3];
    cpu.regs.gpr[3] = p;
  });
  plant_calls(f, at::mn_GetDigitAt, {at::powi});
  plant_calls(f, at::mn_GetDigitCount, {at::powi});
  plant_calls(f, at::mn_8022EA08, {at::mn_GetDigitCount, at::mn_GetDigitAt});
  plant_calls(f, at::mn_8022EA78, {at::mn_GetDigitAt});
  // Zero counts as one digit and a minus sign as none. Ten digits is the upper end, because 10 to
  // the 10th no longer fits in 32 bits.
  for (const auto& [value, count] : {std::pair{0, 1u}, {9, 1u}, {10, 2u}, {-10, 2u}, {999999999, 9u},
                                     {1000000000, 10u}}) {
    f.cpu().regs.gpr[3] = u32(value);
    f.call(at::mn_GetDigitCount);
    EXPECT_EQ(r3(), count) << value;
  }
  f.cpu().regs.gpr[3] = u32(-123);
  f.cpu().regs.gpr[4] = 0;
  f.call(at::mn_GetDigitAt);
  // Position 0 is the ones digit, and it keeps the sign of the number.
  EXPECT_EQ(i32(r3()), -3);

  f.set_u8(0x804D4B80, 0);
  // Reading stops at the first zero byte, so each function has to end its text itself.
  const auto text = [&] {
    std::string s;
    for (u32 a = kText; rt::read8(f.cpu(), a) != 0; ++a) s += char(rt::read8(f.cpu(), a));
    return s;
  };
  f.cpu().regs.gpr[3] = kText;
  f.cpu().regs.gpr[4] = 12345;
  f.call(at::mn_8022EA08);
  EXPECT_EQ(text(), "12345");
  // The buffer still holds "12345". Getting "007" therefore proves both the padding to three
  // digits and the zero byte written after them.
  f.cpu().regs.gpr[3] = kText;
  f.cpu().regs.gpr[4] = 3;
  f.cpu().regs.gpr[5] = 7;
  f.call(at::mn_8022EA78);
  EXPECT_EQ(text(), "007");
}

TEST_F(MainMenu, ResetExitOnlyAwayFromTheTopPage) {
  const std::vector<u32> teardown = {0x80023694u, 0x80024030u, 0x8022F268u,   0x801603B0u,
                                     0x8001B760u, 0x8001F800u, at::mn_8022EBDC, 0x803A5E70u};
  std::vector<u32> sites = {at::mn_8022F218};
  sites.insert(sites.end(), teardown.begin(), teardown.end());
  sites.insert(sites.end(), {at::gm_GetCurrentSceneExitData, at::gm_801A4B60});
  plant_calls(f, at::mnMain_Scene_OnFrame, sites);
  // The reset is reported on both frames, so only the page differs between them.
  f.stub(at::mn_8022F218, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 1; });
  f.stub(at::gm_GetCurrentSceneExitData, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = kExitData; });
  for (const u32 a : teardown) f.stub(a);
  f.stub(at::gm_801A4B60);
  f.set_u8(kState, 0);
  f.call(at::mnMain_Scene_OnFrame);
  EXPECT_TRUE(f.calls_to(at::gm_801A4B60).empty());
  f.set_u8(kState, 4);
  f.call(at::mnMain_Scene_OnFrame);
  // The calls are not cleared in between, so a count of 1 covers both frames and belongs to page
  // 4.
  EXPECT_EQ(f.calls_to(at::gm_801A4B60).size(), 1u);
  EXPECT_EQ(rt::read8(f.cpu(), kExitData), 1u);
  EXPECT_EQ(f.calls_to(0x8001B760)[0].arg(3), 11u);
}

}  // namespace
}  // namespace korv::game::main_menu_smoke
