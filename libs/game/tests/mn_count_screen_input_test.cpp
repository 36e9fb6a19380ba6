// The counters menu's input, arrows and processes on the port fixture: the
// lock-out countdown, back, the scroll steps with their store-and-sound
// order and call sites, the arrow thresholds on an unsigned top row, the
// main process's own joint slot, the leave sequence, the record's initial
// stores and the entry's allocation failure, header test and archive call.
#include <gtest/gtest.h>

#include <bit>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"

namespace korv::game::mn_count_screen_input {
namespace {

namespace at {
// Guest addresses. A few are entry points the tests run, the rest are call targets that are
// stubbed or looked up in the call log by these same values.
constexpr u32 lb_80011E24 = 0x80011E24;
constexpr u32 lbArchive_LoadSections = 0x80016AF0;
constexpr u32 lbAudioAx_80024030 = 0x80024030;
constexpr u32 mn_80229624 = 0x80229624;
constexpr u32 mn_80229894 = 0x80229894;
constexpr u32 mn_8022ED6C = 0x8022ED6C;
constexpr u32 mnCount_CreateRow = 0x80250FF8;
constexpr u32 mnCount_HandleUserInput = 0x80251278;
constexpr u32 mnCount_UpdateArrowIndicators = 0x802513F4;
// The three process steps of the screen hand over to each other: fn_80251640 waits and builds,
// then installs fn_802514D8. Either of them installs fn_802514B8, which frees the GObj, when the
// menu byte at 0x804A04F0 no longer matches.
constexpr u32 fn_802514B8 = 0x802514B8;
constexpr u32 fn_802514D8 = 0x802514D8;
constexpr u32 fn_80251640 = 0x80251640;
constexpr u32 mnCount_InitUserData = 0x802517E0;
constexpr u32 mnCount_Create = 0x8025186C;
constexpr u32 OSReport = 0x803456A8;
constexpr u32 TUL_JObjReqAnimAll = 0x8036F8BC;
constexpr u32 TUL_JObjAddAnimAll = 0x8036FB5C;
constexpr u32 TUL_JObjLoadJoint = 0x80370E44;
constexpr u32 TUL_JObjSetFlagsAll = 0x80371D9C;
constexpr u32 TUL_JObjClearFlagsAll = 0x80371F9C;
constexpr u32 TUL_MemAlloc = 0x8037F1E4;
constexpr u32 __assert = 0x80388220;
constexpr u32 TUL_GObj_SetupProc = 0x8038FD54;
constexpr u32 TUL_GObjProc_RemoveProc = 0x8038FE24;
constexpr u32 GObj_Create = 0x803901F0;
constexpr u32 GObjFree = 0x80390228;
constexpr u32 GObj_SetupGXLink = 0x8039069C;
constexpr u32 TUL_GObjObject_80390A70 = 0x80390A70;
constexpr u32 GObj_InitUserData = 0x80390B68;
constexpr u32 TUL_SisLib_803A5ACC = 0x803A5ACC;
constexpr u32 TUL_SisLib_803A5CC4 = 0x803A5CC4;
constexpr u32 TUL_SisLib_803A6368 = 0x803A6368;
}  // namespace at

// Guest word holding the screen's GObj pointer. The input handler reaches the record through it,
// because its own argument is a different GObj.
constexpr u32 kMenuGObj = 0x804D6C70;
// Halfword frame counter. While it is nonzero the input handler only decrements it and clears the
// halfword at +2 and the word at +4.
constexpr u32 kLockout = 0x804D6BC8;
// Scratch addresses chosen by the tests. The GObj carries its joint at +0x28 and its record at
// +0x2C, and byte 0 of the record is the top row.
constexpr u32 kGObj = 0x80620000;
constexpr u32 kInputGObj = 0x80620800;
constexpr u32 kData = 0x80620100;
constexpr u32 kJoint = 0x80621000;
// The process that the stubbed TUL_GObj_SetupProc returns. Its byte at +13 is checked for the two
// bits the code writes after installing a process.
constexpr u32 kProc = 0x80625000;
// Planted at 0x804D7838 as the current process, so a removal can be told from one aimed at the
// newly installed process.
constexpr u32 kRunning = 0x80626000;

struct CountInput : ::testing::Test {
  testing::PortFixture f;
  u32 input = 0;
  // Sounds and row builds go into one list, so a comparison checks their relative order as well as
  // their arguments.
  std::vector<std::string> events;

  void SetUp() override {
    f.register_unit("vantor/mn/mncount");
    f.set_u32(kMenuGObj, kGObj);
    f.set_u32(kGObj + 0x2C, kData);
    f.set_u32(kGObj + 0x28, kJoint);
    f.stub(at::mn_80229624, [this](rt::Cpu& c) { c.regs.gpr[3] = input; });
    // The top row is read at the moment of the sound, which reveals whether the new value was
    // stored before or after the call.
    f.stub(at::lbAudioAx_80024030, [this](rt::Cpu& c) {
      events.push_back("sound " + std::to_string(c.regs.gpr[3]) + " top " +
                       std::to_string(rt::read8(c, kData)));
    });
    f.stub(at::mnCount_CreateRow, [this](rt::Cpu& c) {
      events.push_back("row " + std::to_string(c.regs.gpr[4]) + " type " + std::to_string(c.regs.gpr[5]));
    });
    f.stub(at::mn_80229894);
    // The position in this list fixes the call site: entry n returns at offset 4n + 4. Back's
    // sound is entry 1 (offset 8), up uses entries 3 and 4 (16 and 20), and down uses 5 and 6 (24
    // and 28). Reordering the list breaks the offset checks below.
    plant_calls(f, at::mnCount_HandleUserInput,
                {at::mn_80229624, at::lbAudioAx_80024030, at::mn_80229894, at::lbAudioAx_80024030,
                 at::mnCount_CreateRow, at::lbAudioAx_80024030, at::mnCount_CreateRow});
  }
  // Runs one frame of input with the log and events emptied first, so each press is judged alone.
  // It also checks that the handler restores the stack pointer.
  void press(u32 buttons) {
    f.clear_calls();
    events.clear();
    input = buttons;
    f.cpu().regs.gpr[3] = kInputGObj;
    const u32 sp = f.cpu().regs.gpr[1];
    f.call(at::mnCount_HandleUserInput);
    EXPECT_EQ(f.cpu().regs.gpr[1], sp);
  }
};

TEST_F(CountInput, TheLockOutCountsDownAndSwallowsTheFrame) {
  f.set_u16(kLockout, 2);
  // Nonzero junk beside the counter, so that the two clears are visible.
  f.set_u16(kLockout + 2, 0x8181);
  f.set_u32(kLockout + 4, 0x81818181u);
  // A marker in the word where an accepted press leaves its buttons. It must survive every locked
  // frame.
  f.set_u32(0x804A04FC, 0x77);
  press(0x20);
  EXPECT_EQ(rt::read16(f.cpu(), kLockout), 1u);
  EXPECT_EQ(rt::read16(f.cpu(), kLockout + 2), 0u);
  EXPECT_EQ(rt::read32(f.cpu(), kLockout + 4), 0u);
  // An empty log means that the buttons are not even fetched while the counter runs, so the held
  // 0x20 is lost and not queued.
  EXPECT_TRUE(f.calls().empty());
  EXPECT_EQ(rt::read32(f.cpu(), 0x804A04FC), 0x77u);
  press(0x20);
  EXPECT_EQ(rt::read16(f.cpu(), kLockout), 0u);
  EXPECT_TRUE(f.calls().empty());
  // A counter at 0x8000 is still nonzero.
  f.set_u16(kLockout, 0x8000);
  // 0x8000 must step to 0x7FFF. A signed greater-than-zero test would take the counter for
  // negative and let the press through.
  press(0x20);
  EXPECT_EQ(rt::read16(f.cpu(), kLockout), 0x7FFFu);
  EXPECT_TRUE(f.calls().empty());
}

TEST_F(CountInput, BackLeavesForMenu28WithCursor2) {
  f.set_u8(0x804A0501, 0x99);
  f.set_u32(0x804A04F8, 0x12345678);
  f.set_u8(kData, 4);
  // Back is pressed together with up and down. It must win over both: the button word becomes
  // 0x23, but no row is rebuilt and the top row stays at 4.
  press(0x20 | 0x01 | 0x02);
  EXPECT_EQ(rt::read32(f.cpu(), 0x804A04F8), 0u);
  EXPECT_EQ(rt::read32(f.cpu(), 0x804A04FC), 0x23u);
  EXPECT_EQ(events, std::vector<std::string>{"sound 0 top 4"});
  // The byte is preset to 0x99, so reading zero here proves that a store took place.
  EXPECT_EQ(rt::read8(f.cpu(), 0x804A0501), 0u);
  const auto leave = f.calls_to(at::mn_80229894);
  ASSERT_EQ(leave.size(), 1u);
  EXPECT_EQ(leave[0].arg(3), 28u);
  EXPECT_EQ(leave[0].arg(4), 2u);
  EXPECT_EQ(leave[0].arg(5), 3u);
  EXPECT_EQ(rt::read8(f.cpu(), kData), 4u);
  EXPECT_EQ(testing::return_offsets(f, at::mnCount_HandleUserInput, at::lbAudioAx_80024030),
            std::vector<u32>{8});
}

TEST_F(CountInput, ScrollingStepsTheTopRowAndRebuildsEverySlot) {
  struct Case {
    const char* what;
    u32 buttons, top, new_top;
    std::string sound;  // empty: no step
  };
  // Ten slots are shown, so top row 20 is the last one and covers types 20 to 29. The 0x80 cases
  // tell an unsigned byte from a signed one: read as -128 it would count as below 20 and let down
  // step.
  const Case cases[] = {
      {"up stores before its sound", 0x01, 5, 4, "sound 2 top 4"},
      {"down sounds before its store", 0x02, 5, 6, "sound 2 top 5"},
      {"up wins over down", 0x03, 5, 4, "sound 2 top 4"},
      {"up at the top", 0x01, 0, 0, ""},
      {"down to the last top row", 0x02, 19, 20, "sound 2 top 19"},
      {"down at the last top row", 0x02, 20, 20, ""},
      {"down past an unsigned limit", 0x02, 0x80, 0x80, ""},
      {"up from a byte above 0x7F", 0x01, 0x80, 0x7F, "sound 2 top 127"},
      {"other buttons do nothing", 0xFFFC & ~0x20u, 5, 5, ""},
  };
  for (const Case& c : cases) {
    f.set_u8(kData, u8(c.top));
    press(c.buttons);
    EXPECT_EQ(rt::read8(f.cpu(), kData), c.new_top) << c.what;
    std::vector<std::string> expected;
    if (!c.sound.empty()) {
      expected.push_back(c.sound);
      // One step rebuilds all ten slots. From top row 5, up gives types 4 to 13 for slots 0 to 9.
      for (u32 i = 0; i < 10; ++i)
        expected.push_back("row " + std::to_string(i) + " type " + std::to_string(c.new_top + i));
    }
    EXPECT_EQ(events, expected) << c.what;
    // Rows are built on the screen's GObj, not on the input GObj that the handler received in r3.
    for (const auto& row : f.calls_to(at::mnCount_CreateRow)) EXPECT_EQ(row.arg(3), kGObj) << c.what;
  }
  // The sites: up's sound and rows after the first scroll bl, down's after the second.
  f.set_u8(kData, 3);
  press(0x01);
  EXPECT_EQ(testing::return_offsets(f, at::mnCount_HandleUserInput, at::lbAudioAx_80024030), std::vector<u32>{16});
  // All ten rows return to the same offset, which shows a single call site inside a loop.
  EXPECT_EQ(testing::return_offsets(f, at::mnCount_HandleUserInput, at::mnCount_CreateRow),
            std::vector<u32>(10, 20));
  press(0x02);
  EXPECT_EQ(testing::return_offsets(f, at::mnCount_HandleUserInput, at::lbAudioAx_80024030), std::vector<u32>{24});
  EXPECT_EQ(testing::return_offsets(f, at::mnCount_HandleUserInput, at::mnCount_CreateRow),
            std::vector<u32>(10, 28));
}

TEST_F(CountInput, TheRowRefreshReadsTheTopRowAndTheRecordAfreshForEachSlot) {
  // Each row built moves the record's top row on and then hands the GObj a
  // second record: the next slot must see both.
  constexpr u32 kOther = 0x80620400;
  // Up first stores 5, so slot 0 gets type 5. The stub then adds 2 to that record, making 7, and
  // switches to the other one, which holds 40. Slot 1 gets 40 + 1 = 41, and slot 2 returns to the
  // first record for 7 + 2 = 9. A cached top row or record pointer would give 5, 6, 7 and so on.
  f.stub(at::mnCount_CreateRow, [this](rt::Cpu& c) {
    const u32 data = rt::read32(c, kGObj + 0x2C);
    events.push_back("row " + std::to_string(c.regs.gpr[4]) + " type " + std::to_string(c.regs.gpr[5]));
    rt::write8(c, data, u8(rt::read8(c, data) + 2));
    rt::write32(c, kGObj + 0x2C, data == kData ? kOther : kData);
  });
  f.set_u8(kData, 6);
  f.set_u8(kOther, 40);
  press(0x01);
  const std::vector<std::string> expected{"sound 2 top 5", "row 0 type 5",  "row 1 type 41", "row 2 type 9",
                                          "row 3 type 45", "row 4 type 13", "row 5 type 49", "row 6 type 17",
                                          "row 7 type 53", "row 8 type 21", "row 9 type 57"};
  EXPECT_EQ(events, expected);
}

struct CountArrows : ::testing::Test {
  testing::PortFixture f;
  void SetUp() override {
    f.register_unit("vantor/mn/mncount");
    f.set_u32(kGObj + 0x2C, kData);
    f.set_u32(kGObj + 0x28, kJoint);
    for (const u32 a : {at::TUL_JObjSetFlagsAll, at::TUL_JObjClearFlagsAll, at::mn_8022ED6C, at::TUL_GObjProc_RemoveProc,
                        at::TUL_SisLib_803A5CC4})
      f.stub(a);
    // Writes a joint address that encodes the requested index into the caller's output slot, for
    // example 0x80630200 for index 2. flag_calls turns it back into the index.
    f.stub(at::lb_80011E24, [this](rt::Cpu& c) { f.set_u32(c.regs.gpr[4], 0x80630000 + 0x100 * c.regs.gpr[5]); });
    f.stub(at::TUL_GObj_SetupProc, [](rt::Cpu& c) { c.regs.gpr[3] = kProc; });
    plant_call_counts(f, at::mnCount_UpdateArrowIndicators,
                      {{at::lb_80011E24, 2}, {at::TUL_JObjSetFlagsAll, 2}, {at::TUL_JObjClearFlagsAll, 2},
                       {at::mn_8022ED6C, 1}});
    // Sites are numbered through the groups in this order, so the three text drops come after nine
    // others. The offsets in the leave test depend on this layout.
    plant_call_counts(f, at::fn_802514D8,
                      {{at::lb_80011E24, 2}, {at::TUL_JObjSetFlagsAll, 2}, {at::TUL_JObjClearFlagsAll, 2},
                       {at::mn_8022ED6C, 1}, {at::TUL_GObjProc_RemoveProc, 1}, {at::TUL_GObj_SetupProc, 1},
                       {at::TUL_SisLib_803A5CC4, 3}});
  }
  // Returns the stack pointer from before the call, from which a test can work out the address of
  // a local in the callee's frame.
  u32 run(u32 fn) {
    f.clear_calls();
    f.cpu().regs.gpr[3] = kGObj;
    const u32 sp = f.cpu().regs.gpr[1];
    f.call(fn);
    EXPECT_EQ(f.cpu().regs.gpr[1], sp);
    return sp;
  }
  // "set N" / "clear N" for each flag call, N the descendant index.
  std::vector<std::string> flag_calls() const {
    std::vector<std::string> out;
    for (const auto& c : f.calls()) {
      if (c.target != at::TUL_JObjSetFlagsAll && c.target != at::TUL_JObjClearFlagsAll) continue;
      EXPECT_EQ(c.arg(4), 16u);
      out.push_back(std::string(c.target == at::TUL_JObjSetFlagsAll ? "set " : "clear ") +
                    std::to_string((c.arg(3) - 0x80630000) / 0x100));
    }
    return out;
  }
};

TEST_F(CountArrows, ArrowsShowWhereTheListCanScroll) {
  struct Case {
    u32 top;
    std::vector<std::string> flags;
  };
  // Joint 2 has the flag set only at top row 0, and joint 1 from 20 upward. Bytes 0x80 and 0xFF
  // must count as large: read signed, they would be negative and leave joint 1 cleared.
  for (const Case& c : {Case{0, {"set 2", "clear 1"}}, Case{1, {"clear 2", "clear 1"}},
                        Case{19, {"clear 2", "clear 1"}}, Case{20, {"clear 2", "set 1"}},
                        Case{0x80, {"clear 2", "set 1"}}, Case{0xFF, {"clear 2", "set 1"}}}) {
    f.set_u8(kData, u8(c.top));
    for (const u32 fn : {at::mnCount_UpdateArrowIndicators, at::fn_802514D8}) {
      // With 0x20 here the main process stays on its arrow path, so both functions must make the
      // same calls.
      f.set_u8(0x804A04F0, 0x20);
      const u32 sp = run(fn);
      EXPECT_EQ(flag_calls(), c.flags) << c.top;
      const auto joints = f.calls_to(at::lb_80011E24);
      ASSERT_EQ(joints.size(), 2u);
      // The joint pointer is a local of the function under test: offset 0x1C in the main process's
      // 64-byte frame, offset 0x10 in the arrow function's 32-byte frame.
      const u32 slot = sp - (fn == at::fn_802514D8 ? 64 : 32) + (fn == at::fn_802514D8 ? 0x1C : 0x10);
      EXPECT_FALSE(joints[0].float_args());
      for (u32 k = 0; k < 2; ++k) {
        EXPECT_EQ(joints[k].arg(3), kJoint);
        EXPECT_EQ(joints[k].arg(4), slot) << std::hex << fn;
        EXPECT_EQ(joints[k].arg(5), k == 0 ? 2u : 1u);
        EXPECT_EQ(joints[k].arg(6), 0xFFFFFFFFu);
      }
      const auto anim = f.calls_to(at::mn_8022ED6C);
      ASSERT_EQ(anim.size(), 1u);
      EXPECT_EQ(anim[0].arg(3), kJoint);
      EXPECT_EQ(anim[0].arg(4), 0x803EFAA0u);
      EXPECT_EQ(f.calls().back().target, at::mn_8022ED6C);
    }
  }
}

TEST_F(CountArrows, TheMainProcessLeavesWhenAnotherMenuTakesOver) {
  // Any value but the screen's own would do; 0x1F is one below the 0x20 that keeps the process
  // running.
  f.set_u8(0x804A04F0, 0x1F);
  f.set_u32(0x804D7838, kRunning);
  // Only the low two bits may reach the new process, landing in mask 0x30 of its byte 13. With 01
  // they turn 0xF5 into 0xD5 and leave the other six bits alone.
  f.set_u32(0x804D783C, 0xFFFFFFFDu);  // low two bits 01
  f.set_u8(kProc + 13, 0xF5);
  // Slots 0, 3, 6 and 9 get a word in the first array, and slots 1, 5 and 9 in the second. Slot 9
  // has both, which shows that the first array's word is dropped before the second's within a
  // slot. Zero words must be skipped.
  for (u32 i = 0; i < 10; ++i) {
    f.set_u32(kData + 0x08 + 4 * i, i % 3 == 0 ? 0x80640000 + 0x10 * i : 0);
    f.set_u32(kData + 0x30 + 4 * i, i % 4 == 1 ? 0x80650000 + 0x10 * i : 0);
  }
  f.set_u32(kData + 0x58, 0);
  run(at::fn_802514D8);
  EXPECT_TRUE(f.calls_to(at::lb_80011E24).empty());
  EXPECT_TRUE(f.calls_to(at::mn_8022ED6C).empty());
  ASSERT_EQ(f.calls_to(at::TUL_GObjProc_RemoveProc).size(), 1u);
  EXPECT_EQ(f.calls_to(at::TUL_GObjProc_RemoveProc)[0].arg(3), kRunning);
  const auto proc = f.calls_to(at::TUL_GObj_SetupProc);
  ASSERT_EQ(proc.size(), 1u);
  EXPECT_EQ(proc[0].arg(3), kGObj);
  EXPECT_EQ(proc[0].arg(4), at::fn_802514B8);
  EXPECT_EQ(proc[0].arg(5), 0u);
  EXPECT_EQ(rt::read8(f.cpu(), kProc + 13), 0xD5u);
  std::vector<u32> dropped, expected;
  for (const auto& c : f.calls_to(at::TUL_SisLib_803A5CC4)) dropped.push_back(c.arg(3));
  for (u32 i = 0; i < 10; ++i) {
    if (i % 3 == 0) expected.push_back(0x80640000 + 0x10 * i);
    if (i % 4 == 1) expected.push_back(0x80650000 + 0x10 * i);
  }
  // Unlike the slot words, the word at +0x58 is passed on even when it is zero.
  expected.push_back(0);  // the header without a test
  EXPECT_EQ(dropped, expected);
  // Each dropped slot is cleared as well, so no pointer to a released text stays in the record.
  for (u32 i = 0; i < 10; ++i) {
    EXPECT_EQ(rt::read32(f.cpu(), kData + 0x08 + 4 * i), 0u);
    EXPECT_EQ(rt::read32(f.cpu(), kData + 0x30 + 4 * i), 0u);
  }
  // Sites: titles, values, header.
  std::vector<u32> sites;
  for (u32 i = 0; i < 10; ++i) {
    if (i % 3 == 0) sites.push_back(0);
    if (i % 4 == 1) sites.push_back(1);
  }
  sites.push_back(2);
  // Nine sites precede the drops, so the first one returns at 4 * 9 + 4 = 40, and the next two at
  // 44 and 48.
  const u32 first = 4 * (2 + 2 + 2 + 1 + 1 + 1) + 4;
  std::vector<u32> offsets;
  for (const u32 s : sites) offsets.push_back(first + 4 * s);
  EXPECT_EQ(testing::return_offsets(f, at::fn_802514D8, at::TUL_SisLib_803A5CC4), offsets);
}

TEST_F(CountArrows, TheRecordStartsWithItsFieldsClearedExceptTheHeader) {
  // Fills all 92 bytes, so that fields the initialiser leaves alone can be recognised afterwards.
  for (u32 o = 0; o < 92; o += 4) f.set_u32(kData + o, 0xDDDDDDDDu);
  f.cpu().regs.gpr[3] = kData;
  const auto log = f.call(at::mnCount_InitUserData);
  // The store log is compared in order: the top row byte, the delay of 10, then one word of each
  // array in turn for slots 0 to 9.
  std::vector<std::string> expected{"80620100: 00", "80620104: 0000000A"};
  char buf[32];
  for (u32 i = 0; i < 9; ++i) {
    std::snprintf(buf, sizeof buf, "%08X: 00000000", kData + 0x08 + 4 * i);
    expected.push_back(buf);
    std::snprintf(buf, sizeof buf, "%08X: 00000000", kData + 0x30 + 4 * i);
    expected.push_back(buf);
  }
  expected.push_back("8062012C: 00000000");
  expected.push_back("80620154: 00000000");
  EXPECT_EQ(testing::store_texts(log), expected);
  EXPECT_EQ(rt::read32(f.cpu(), kData + 0x58), 0xDDDDDDDDu);
  EXPECT_EQ(rt::read8(f.cpu(), kData + 1), 0xDDu);
}

struct CountEntry : ::testing::Test {
  testing::PortFixture f;
  // Result of the stubbed allocation. A test sets it to zero to make the allocation fail.
  u32 memory = kData;
  void SetUp() override {
    f.register_unit("vantor/mn/mncount");
    for (const u32 a : {at::lbArchive_LoadSections, at::OSReport, at::TUL_SisLib_803A5CC4, at::TUL_SisLib_803A6368})
      f.stub(a);
    // Throwing stops the entry at the assert, so nothing after a failed allocation runs on a null
    // record.
    f.stub(at::__assert, [](rt::Cpu&) { throw std::runtime_error("assert"); });
    u32 gobj = kGObj;
    // The first creation yields the screen's GObj and later ones the input's, so the order of the
    // two creations matters.
    f.stub(at::GObj_Create, [gobj](rt::Cpu& c) mutable {
      c.regs.gpr[3] = gobj;
      gobj = kInputGObj;
    });
    f.stub(at::TUL_MemAlloc, [this](rt::Cpu& c) { c.regs.gpr[3] = memory; });
    // Attaches the record from r6 to the GObj at +0x2C, where the tests and the screen's functions
    // look for it.
    f.stub(at::GObj_InitUserData, [this](rt::Cpu& c) { f.set_u32(c.regs.gpr[3] + 0x2C, c.regs.gpr[6]); });
    f.stub(at::TUL_GObj_SetupProc, [](rt::Cpu& c) { c.regs.gpr[3] = kProc; });
    f.stub(at::TUL_SisLib_803A5ACC, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80660000; });
    plant_calls(f, at::mnCount_Create,
                {at::lbArchive_LoadSections, at::GObj_Create, at::TUL_MemAlloc, at::OSReport, at::__assert,
                 at::mnCount_InitUserData, at::GObj_InitUserData, at::TUL_GObj_SetupProc, at::TUL_SisLib_803A5CC4,
                 at::TUL_SisLib_803A5ACC, at::TUL_SisLib_803A6368, at::GObj_Create, at::TUL_GObj_SetupProc});
    f.set_u32(0x804D6BB8, 0x80670000);
  }
};

TEST_F(CountEntry, TheArchiveCallCarriesItsLastPairOnTheStack) {
  // The initialiser does not touch +0x58, so this old value survives until the entry tests it.
  // Being nonzero, it is dropped before the new header is stored there.
  f.set_u32(kData + 0x58, 0x80668000);  // what the allocation held
  const u32 sp = f.cpu().regs.gpr[1];
  f.call(at::mnCount_Create);
  const auto load = f.calls_to(at::lbArchive_LoadSections);
  ASSERT_EQ(load.size(), 1u);
  const std::vector<u32> regs{0x80670000, 0x804A0948, 0x803EFB90, 0x804A094C,
                              0x803EFBA8, 0x804A0950, 0x803EFBC4, 0x804A0954};
  for (u32 n = 0; n < 8; ++n) EXPECT_EQ(load[0].arg(3 + n), regs[n]) << n;
  EXPECT_FALSE(load[0].float_args());
  // PowerPC passes eight integer arguments in r3 to r10, and the call has ten. The ninth and the
  // closing zero therefore lie at +8 and +12 from the stack pointer at the call, inside the
  // entry's 40-byte frame.
  const u32 caller_sp = load[0].sp;
  EXPECT_EQ(caller_sp, sp - 40);
  EXPECT_EQ(rt::read32(f.cpu(), caller_sp + 8), 0x803EFBE4u);
  EXPECT_EQ(rt::read32(f.cpu(), caller_sp + 12), 0u);
  // The fresh record's header word is tested as the allocation left it.
  const auto dropped = f.calls_to(at::TUL_SisLib_803A5CC4);
  ASSERT_EQ(dropped.size(), 1u);
  EXPECT_EQ(dropped[0].arg(3), 0x80668000u);
  const auto header = f.calls_to(at::TUL_SisLib_803A5ACC);
  ASSERT_EQ(header.size(), 1u);
  EXPECT_EQ(header[0].arg(3), 0u);
  EXPECT_EQ(header[0].arg(4), 1u);
  // Kept as single floats and widened for the comparison, since 9.1f widened to double is not the
  // same number as the double 9.1.
  const std::vector<f32> fl{-9.5f, 9.1f, 17.0f, 364.68332f, 38.387718f};
  for (u32 n = 0; n < 5; ++n) EXPECT_EQ(header[0].farg(1 + n), f64(fl[n])) << n;
  EXPECT_EQ(rt::read32(f.cpu(), kData + 0x58), 0x80660000u);
  const auto msg = f.calls_to(at::TUL_SisLib_803A6368);
  ASSERT_EQ(msg.size(), 1u);
  EXPECT_EQ(msg[0].arg(3), 0x80660000u);
  EXPECT_EQ(msg[0].arg(4), 166u);
  const auto gobjs = f.calls_to(at::GObj_Create);
  ASSERT_EQ(gobjs.size(), 2u);
  EXPECT_EQ(gobjs[0].arg(3), 6u);
  EXPECT_EQ(gobjs[0].arg(4), 7u);
  EXPECT_EQ(gobjs[0].arg(5), 128u);
  EXPECT_EQ(gobjs[1].arg(3), 0u);
  EXPECT_EQ(gobjs[1].arg(4), 1u);
  EXPECT_EQ(gobjs[1].arg(5), 128u);
  // The screen's GObj from the second planted site, the input's from the twelfth.
  EXPECT_EQ(gobjs[0].lr, at::mnCount_Create + 8);
  EXPECT_EQ(gobjs[1].lr, at::mnCount_Create + 48);
  const auto user = f.calls_to(at::GObj_InitUserData);
  ASSERT_EQ(user.size(), 1u);
  EXPECT_EQ(user[0].arg(3), kGObj);
  EXPECT_EQ(user[0].arg(4), 0u);
  EXPECT_EQ(user[0].arg(5), 0x8037F1B0u);
  EXPECT_EQ(user[0].arg(6), kData);
  // 92 bytes is 0x5C, so the header word at +0x58 is the last word of the record.
  EXPECT_EQ(f.calls_to(at::TUL_MemAlloc)[0].arg(3), 92u);
  EXPECT_TRUE(f.calls_to(at::OSReport).empty());
}

TEST_F(CountEntry, AFailedAllocationReportsAndAsserts) {
  memory = 0;
  // The throw comes from the stubbed assert, and the guest memory written up to that point can
  // still be inspected.
  EXPECT_THROW(f.call(at::mnCount_Create), std::runtime_error);
  const auto report = f.calls_to(at::OSReport);
  ASSERT_EQ(report.size(), 1u);
  EXPECT_EQ(report[0].arg(3), 0x803EFB60u);
  EXPECT_FALSE(report[0].float_args());
  const auto fail = f.calls_to(at::__assert);
  ASSERT_EQ(fail.size(), 1u);
  EXPECT_EQ(fail[0].arg(3), 0x803EFB78u);
  EXPECT_EQ(fail[0].arg(4), 1298u);
  EXPECT_EQ(fail[0].arg(5), 0x803EFB84u);
  // The menu state was set before the allocation.
  EXPECT_EQ(rt::read16(f.cpu(), kLockout), 5u);
  EXPECT_EQ(rt::read32(f.cpu(), kMenuGObj), kGObj);
}

struct CountIntro : ::testing::Test {
  testing::PortFixture f;
  std::vector<std::string> events;
  void SetUp() override {
    f.register_unit("vantor/mn/mncount");
    f.set_u32(kGObj + 0x2C, kData);
    // There is no joint yet: the model is loaded only once the delay has run out.
    f.set_u32(kGObj + 0x28, 0);
    for (const u32 a : {at::TUL_GObjObject_80390A70, at::GObj_SetupGXLink, at::TUL_JObjAddAnimAll,
                        at::TUL_JObjReqAnimAll, at::mnCount_UpdateArrowIndicators, at::TUL_GObjProc_RemoveProc,
                        at::TUL_SisLib_803A5CC4, at::GObjFree})
      f.stub(a);
    f.stub(at::mnCount_CreateRow, [this](rt::Cpu& c) {
      events.push_back(std::to_string(c.regs.gpr[4]) + ":" + std::to_string(c.regs.gpr[5]));
      // A row built may not be read back as the next top row.
      f.set_u8(kData, u8(rt::read8(c, kData) + 1));
    });
    f.stub(at::TUL_JObjLoadJoint, [](rt::Cpu& c) { c.regs.gpr[3] = kJoint; });
    f.stub(at::TUL_GObj_SetupProc, [](rt::Cpu& c) { c.regs.gpr[3] = kProc; });
    // By site number, entry 7 removes the process after the build and 8 on leaving, 9 installs the
    // main process and 10 the free step, and 11 to 13 drop the texts.
    plant_call_counts(f, at::fn_80251640,
                      {{at::mnCount_CreateRow, 1}, {at::TUL_JObjLoadJoint, 1}, {at::TUL_GObjObject_80390A70, 1},
                       {at::GObj_SetupGXLink, 1}, {at::TUL_JObjAddAnimAll, 1}, {at::TUL_JObjReqAnimAll, 1},
                       {at::mnCount_UpdateArrowIndicators, 1}, {at::TUL_GObjProc_RemoveProc, 2},
                       {at::TUL_GObj_SetupProc, 2}, {at::TUL_SisLib_803A5CC4, 3}});
    plant_calls(f, at::fn_802514B8, {at::GObjFree});
    // The same four words whose addresses the entry passes to the archive call. The first supplies
    // the joint to load and the other three its animations.
    for (u32 w = 0; w < 4; ++w) f.set_u32(0x804A0948 + 4 * w, 0x80690000 + 0x10 * w);
    f.set_u8(0x804D7849, 0xA7);
    f.set_u32(0x804D7838, kRunning);
    f.set_u32(0x804D783C, 1);
    f.set_u8(kProc + 13, 0xFF);
    f.set_u8(0x804A04F0, 0x20);
  }
  void frame() {
    f.clear_calls();
    events.clear();
    f.cpu().regs.gpr[3] = kGObj;
    const u32 sp = f.cpu().regs.gpr[1];
    f.call(at::fn_80251640);
    EXPECT_EQ(f.cpu().regs.gpr[1], sp);
  }
};

TEST_F(CountIntro, TheDelayRunsOutThenTheRowsModelAndArrowsAreBuilt) {
  f.set_u32(kData + 4, 0x80000001u);  // a delay word with its top bit set counts down too
  frame();
  EXPECT_TRUE(f.calls().empty());
  EXPECT_EQ(rt::read32(f.cpu(), kData + 4), 0x80000000u);
  // The frame that brings the delay to 0 still builds nothing; the build waits for the next one.
  // The initial delay of 10 thus gives ten idle frames and a build on the eleventh.
  f.set_u32(kData + 4, 1);
  frame();
  EXPECT_TRUE(f.calls().empty());
  EXPECT_EQ(rt::read32(f.cpu(), kData + 4), 0u);

  // The row stub raises the top row by one after each row, so slot i gets type (7 + i) + i: 7, 9,
  // 11 and so on up to 25.
  f.set_u8(kData, 7);
  frame();
  // The top row is read before each row.
  EXPECT_EQ(events, (std::vector<std::string>{"0:7", "1:9", "2:11", "3:13", "4:15", "5:17", "6:19", "7:21", "8:23",
                                              "9:25"}));
  for (const auto& row : f.calls_to(at::mnCount_CreateRow)) EXPECT_EQ(row.arg(3), kGObj);
  EXPECT_EQ(f.calls_to(at::TUL_JObjLoadJoint)[0].arg(3), 0x80690000u);
  const auto object = f.calls_to(at::TUL_GObjObject_80390A70)[0];
  EXPECT_EQ(object.arg(3), kGObj);
  EXPECT_EQ(object.arg(4), 0xA7u);
  EXPECT_EQ(object.arg(5), kJoint);
  const auto link = f.calls_to(at::GObj_SetupGXLink)[0];
  EXPECT_EQ(link.arg(3), kGObj);
  EXPECT_EQ(link.arg(4), 0x80391070u);
  EXPECT_EQ(link.arg(5), 4u);
  EXPECT_EQ(link.arg(6), 128u);
  const auto anims = f.calls_to(at::TUL_JObjAddAnimAll)[0];
  EXPECT_EQ(anims.arg(3), kJoint);
  EXPECT_EQ(anims.arg(4), 0x80690010u);
  EXPECT_EQ(anims.arg(5), 0x80690020u);
  EXPECT_EQ(anims.arg(6), 0x80690030u);
  const auto frame0 = f.calls_to(at::TUL_JObjReqAnimAll)[0];
  EXPECT_EQ(frame0.arg(3), kJoint);
  EXPECT_EQ(frame0.farg(1), 0.0);
  EXPECT_EQ(f.calls_to(at::mnCount_UpdateArrowIndicators)[0].arg(3), kGObj);
  EXPECT_EQ(f.calls_to(at::TUL_GObjProc_RemoveProc)[0].arg(3), kRunning);
  const auto next = f.calls_to(at::TUL_GObj_SetupProc);
  ASSERT_EQ(next.size(), 1u);
  EXPECT_EQ(next[0].arg(3), kGObj);
  EXPECT_EQ(next[0].arg(4), at::fn_802514D8);
  EXPECT_EQ(next[0].arg(5), 0u);
  // The low two bits of the word at 0x804D783C, here 01, replace those under mask 0x30, so 0xFF
  // becomes 0xDF.
  EXPECT_EQ(rt::read8(f.cpu(), kProc + 13), 0xDFu);
  EXPECT_EQ(testing::return_offsets(f, at::fn_80251640, at::TUL_GObj_SetupProc), std::vector<u32>{4 * 9 + 4});
  EXPECT_TRUE(f.calls_to(at::TUL_SisLib_803A5CC4).empty());
  // The order of the build.
  std::vector<u32> order;
  // The ten row calls are left out here, as the event list above already checks them.
  for (const auto& c : f.calls())
    if (c.target != at::mnCount_CreateRow) order.push_back(c.target);
  EXPECT_EQ(order, (std::vector<u32>{at::TUL_JObjLoadJoint, at::TUL_GObjObject_80390A70, at::GObj_SetupGXLink,
                                     at::TUL_JObjAddAnimAll, at::TUL_JObjReqAnimAll,
                                     at::mnCount_UpdateArrowIndicators, at::TUL_GObjProc_RemoveProc,
                                     at::TUL_GObj_SetupProc}));
}

TEST_F(CountIntro, LeavingDuringTheDelayDropsTheTextsAndInstallsTheFree) {
  f.set_u8(0x804A04F0, 0x1C);
  f.set_u32(kData + 4, 6);
  f.set_u32(kData + 0x08, 0x80640000);
  f.set_u32(kData + 0x58, 0x80648000);
  frame();
  // The delay is still 6, so the menu byte is tested before the countdown and leaving does not
  // wait for the delay to end.
  EXPECT_EQ(rt::read32(f.cpu(), kData + 4), 6u);
  EXPECT_TRUE(f.calls_to(at::mnCount_CreateRow).empty());
  const auto next = f.calls_to(at::TUL_GObj_SetupProc);
  ASSERT_EQ(next.size(), 1u);
  EXPECT_EQ(next[0].arg(4), at::fn_802514B8);
  EXPECT_EQ(testing::return_offsets(f, at::fn_80251640, at::TUL_GObj_SetupProc), std::vector<u32>{4 * 10 + 4});
  EXPECT_EQ(testing::return_offsets(f, at::fn_80251640, at::TUL_GObjProc_RemoveProc), std::vector<u32>{4 * 8 + 4});
  std::vector<u32> dropped;
  for (const auto& c : f.calls_to(at::TUL_SisLib_803A5CC4)) dropped.push_back(c.arg(3));
  // Only the first slot's word and the header are set, so just two drops follow, from sites 11 and
  // 13. Site 12, for the second array, stays unused.
  EXPECT_EQ(dropped, (std::vector<u32>{0x80640000, 0x80648000}));
  EXPECT_EQ(testing::return_offsets(f, at::fn_80251640, at::TUL_SisLib_803A5CC4),
            (std::vector<u32>{4 * 11 + 4, 4 * 13 + 4}));

  // The free step frees the counters GObj.
  f.clear_calls();
  f.cpu().regs.gpr[3] = kGObj;
  const u32 sp = f.cpu().regs.gpr[1];
  f.call(at::fn_802514B8);
  EXPECT_EQ(f.cpu().regs.gpr[1], sp);
  ASSERT_EQ(f.calls_to(at::GObjFree).size(), 1u);
  EXPECT_EQ(f.calls_to(at::GObjFree)[0].arg(3), kGObj);
  // The free step opens an 8-byte frame before its call, and the check after the call has shown
  // that it closes it again.
  EXPECT_EQ(f.calls_to(at::GObjFree)[0].sp, sp - 8);
}

}  // namespace
}  // namespace korv::game::mn_count_screen_input
