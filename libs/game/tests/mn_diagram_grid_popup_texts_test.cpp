// The records grid's statistics popup on the port fixture, from the rules
// of the screen: the texts of each case with their calls in order, the
// counts' digits filled from the end, the placing with the negated height,
// row and column compared as whole words, the process's byte stores all on
// the row name text and its end on an exact frame, the clean-up, the icons
// with their shift, and the allocation and null-icon asserts.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"

namespace korv::game::mn_diagram_grid_popup_texts {
namespace {

namespace at {
// Each address is used as the key of a stub, the target of a call, or a callback value to compare
// with, as for the clean-up and the process. The builder, the texts, the process and the clean-up
// run by their addresses here.
constexpr u32 lb_8000B1CC = 0x8000B1CC;
constexpr u32 lb_80011E24 = 0x80011E24;
constexpr u32 GetPersistentFighterData = 0x8015CC64;
constexpr u32 GetPersistentNameData = 0x8015CC9C;
constexpr u32 gm_80160C90 = 0x80160C90;
constexpr u32 gm_SelKindToCKind = 0x8016400C;
constexpr u32 mn_GetDigitAt = 0x8022EB24;
constexpr u32 mn_GetDigitCount = 0x8022EB78;
constexpr u32 mn_8022EFD8 = 0x8022EFD8;
constexpr u32 mn_8022F3D8 = 0x8022F3D8;
constexpr u32 GetNameText = 0x8023754C;
constexpr u32 mnDiagram_PopupCleanup = 0x80240B18;
constexpr u32 mnDiagram_PopupAnimProc = 0x80240B98;
constexpr u32 mnDiagram_CreatePopupTexts = 0x80240D94;
constexpr u32 mnDiagram_CreatePopup = 0x80241310;
constexpr u32 mnDiagram_CreateFighterIcon = 0x80242B38;
constexpr u32 OSReport = 0x803456A8;
constexpr u32 TUL_JObjReqAnimAll = 0x8036F8BC;
constexpr u32 TUL_JObjAddAnimAll = 0x8036FB5C;
constexpr u32 TUL_JObjAnim = 0x80370780;
constexpr u32 TUL_JObjAnimAll = 0x80370928;
constexpr u32 TUL_JObjLoadJoint = 0x80370E44;
constexpr u32 TUL_JObjAddChild = 0x803717A8;
constexpr u32 TUL_JObjSetFlagsAll = 0x80371D9C;
constexpr u32 TUL_JObjSetMtxDirtySub = 0x803732E8;
constexpr u32 TUL_Free = 0x8037F1B0;
constexpr u32 TUL_MemAlloc = 0x8037F1E4;
constexpr u32 __assert = 0x80388220;
constexpr u32 TUL_GObj_SetupProc = 0x8038FD54;
constexpr u32 TUL_GObjProc_RemoveProc = 0x8038FE24;
constexpr u32 GObj_Create = 0x803901F0;
constexpr u32 GObj_SetupGXLink = 0x8039069C;
constexpr u32 TUL_GObjObject_80390A70 = 0x80390A70;
constexpr u32 GObj_InitUserData = 0x80390B68;
constexpr u32 TUL_SisLib_803A5CC4 = 0x803A5CC4;
constexpr u32 TUL_SisLib_803A6754 = 0x803A6754;
constexpr u32 TUL_SisLib_803A6B98 = 0x803A6B98;
}  // namespace at

// A word that points to the grid object. SetUp lays the chain kScreenGObj to kGrid, and kGrid +
// 0x2C to kScreen, which the builder follows to find where to note the popup.
constexpr u32 kScreenGObj = 0x804D6C10;
constexpr u32 kGrid = 0x80600000;
constexpr u32 kScreen = 0x80600100;
constexpr u32 kPopupGObj = 0x80601000;
constexpr u32 kRoot = 0x80602000;
constexpr u32 kData = 0x80603000;
// The even spacing lets a stub turn an address back into an index: 0x80604800 less the base,
// divided by 0x100, is joint 8. The fourteen joints end below 0x80604E00, clear of the icons.
constexpr u32 kJoints = 0x80604000;  // popup joint i at + 0x100 i
constexpr u32 kIcons = 0x80605000;   // icon k at + 0x100 k
constexpr u32 kTexts = 0x80606000;   // text k at + 0x100 k
constexpr u32 kFighters = 0x80610000;  // fighter record i at + 0x100 i
constexpr u32 kNames = 0x80620000;     // name record i at + 0x200 i
// No characters are stored here. A name's text is this address plus its id, so the show stub can
// tell which name was passed from the pointer alone.
constexpr u32 kNameTexts = 0x80700000;
constexpr u32 kTerminator = 0x804D4FA4;
// Three offsets of three floats each, 12 bytes apart; the traces call them O0, O1 and O2.
constexpr u32 kOffsets = 0x803EE728;

u32 joint(u32 i) { return kJoints + 0x100 * i; }
u32 text(u32 k) { return kTexts + 0x100 * k; }
// Floats are compared by their bits, so a rounding difference or a wrong sign of zero fails.
u32 bits(f32 v) { return std::bit_cast<u32>(v); }

struct PopupTexts : ::testing::Test {
  testing::PortFixture f;
  // The number of the next icon or text to hand out. A test that runs several cases must set it
  // back to 0 before each call, or the numbers carry on from the previous case.
  u32 icons = 0, texts = 0;
  // What the stub of the joint 12 animation returns as the frame reached; set for each case of the
  // process test.
  f64 reached = 0.0;
  // The stubs' own log. It interleaves calls to different callees and keeps decoded arguments, so
  // one comparison checks order and values together.
  std::vector<std::string> trace;

  void SetUp() override {
    f.register_unit("vantor/mn/mndiagram");
    // These callees get no result of their own here. Their calls are still recorded, which is what
    // the tests look at through calls_to.
    for (const u32 a : {at::TUL_GObjObject_80390A70, at::GObj_SetupGXLink, at::TUL_JObjAddAnimAll,
                        at::TUL_JObjReqAnimAll, at::TUL_JObjAnimAll, at::TUL_JObjAnim, at::OSReport,
                        at::TUL_GObj_SetupProc, at::TUL_JObjSetFlagsAll, at::mn_8022F3D8, at::TUL_JObjAddChild,
                        at::TUL_JObjSetMtxDirtySub, at::TUL_SisLib_803A5CC4, at::TUL_Free,
                        at::TUL_GObjProc_RemoveProc})
      f.stub(a);
    // An assertion must not return to the code under test, which would carry on with the null
    // value. Throwing ends the run there, and the allocation and icon test expects this exception.
    f.stub(at::__assert, [](rt::Cpu&) { throw std::runtime_error("assert"); });
    f.stub(at::GObj_Create, [](rt::Cpu& c) { c.regs.gpr[3] = kPopupGObj; });
    f.stub(at::TUL_JObjLoadJoint, [](rt::Cpu& c) { c.regs.gpr[3] = kRoot; });
    f.stub(at::TUL_MemAlloc, [](rt::Cpu& c) { c.regs.gpr[3] = kData; });
    // Links the record to the object at +0x2C, as the fourth argument (r6) asks, so later steps
    // can reach the record from the object.
    f.stub(at::GObj_InitUserData, [this](rt::Cpu& c) { f.set_u32(c.regs.gpr[3] + 0x2C, c.regs.gpr[6]); });
    // The joint comes back through the pointer in r4 and not in r3: index 5 writes joint(5) to the
    // word given.
    f.stub(at::lb_80011E24, [this](rt::Cpu& c) { f.set_u32(c.regs.gpr[4], joint(c.regs.gpr[5])); });
    f.stub(at::mnDiagram_CreateFighterIcon, [this](rt::Cpu& c) { c.regs.gpr[3] = kIcons + 0x100 * icons++; });
    f.stub(at::TUL_SisLib_803A6754, [this](rt::Cpu& c) {
      EXPECT_EQ(c.regs.gpr[3], 0u);
      EXPECT_EQ(c.regs.gpr[4], 1u);
      trace.push_back("new " + std::to_string(texts));
      c.regs.gpr[3] = text(texts++);
    });
    // A joint's world point: x = index, y = index + 0.5, z = the offset's first float.
    f.stub(at::lb_8000B1CC, [this](rt::Cpu& c) {
      // Takes the joint's address back to its index, and below does the same for the offset, at 12
      // bytes each. A result pointer other than the expected stack slot adds "elsewhere" to the
      // entry, which then matches no expected trace.
      const u32 j = (c.regs.gpr[3] - kJoints) / 0x100;
      trace.push_back("locate " + std::to_string(j) + " O" + std::to_string((c.regs.gpr[4] - kOffsets) / 12) +
                      (c.regs.gpr[5] == point_slot ? "" : " elsewhere"));
      f.set_f32(c.regs.gpr[5], f32(j));
      // The added half keeps y different from x, so swapped coordinates show. Joint 8 with O1
      // gives 8, 8.5 and 130, and a text placed there must hold 8, -8.5 and 130.
      f.set_f32(c.regs.gpr[5] + 4, f32(j) + 0.5f);
      f.set_f32(c.regs.gpr[5] + 8, std::bit_cast<f32>(rt::read32(c, c.regs.gpr[4])));
    });
    f.stub(at::GetPersistentFighterData, [this](rt::Cpu& c) {
      // The argument is logged before r3 is overwritten with the result. The whole register is
      // logged, so a row of 0x103 that appears as "fighter 3" was cut to its low byte before the
      // call.
      trace.push_back("fighter " + std::to_string(c.regs.gpr[3]));
      c.regs.gpr[3] = kFighters + 0x100 * c.regs.gpr[3];
    });
    f.stub(at::GetPersistentNameData, [this](rt::Cpu& c) {
      trace.push_back("record " + std::to_string(c.regs.gpr[3]));
      c.regs.gpr[3] = kNames + 0x200 * c.regs.gpr[3];
    });
    f.stub(at::GetNameText, [this](rt::Cpu& c) {
      trace.push_back("name " + std::to_string(c.regs.gpr[3]));
      c.regs.gpr[3] = kNameTexts + c.regs.gpr[3];
    });
    f.stub(at::gm_SelKindToCKind, [this](rt::Cpu& c) {
      trace.push_back("kind " + std::to_string(c.regs.gpr[3]));
      // The 0x7700 part must be dropped by the caller. Kind 3 returns 0x7783, and the traces
      // expect 131, which is 0x83, to reach the next call.
      c.regs.gpr[3] = 0x7700 + 0x80 + c.regs.gpr[3];
    });
    f.stub(at::gm_80160C90, [this](rt::Cpu& c) {
      trace.push_back("kind name " + std::to_string((c.regs.gpr[3] - kTexts) / 0x100) + " " +
                      std::to_string(c.regs.gpr[4]) + " " + std::to_string(c.regs.gpr[5]));
    });
    f.stub(at::mn_GetDigitCount, [this](rt::Cpu& c) {
      trace.push_back("count " + std::to_string(c.regs.gpr[3]));
      // Counts decimal digits by the length of the printed number, so 0 has one digit and is shown
      // as "0", not as an empty text.
      c.regs.gpr[3] = u32(std::to_string(c.regs.gpr[3]).size());
    });
    f.stub(at::mn_GetDigitAt, [this](rt::Cpu& c) {
      trace.push_back("digit " + std::to_string(c.regs.gpr[4]));
      // Digit 0 is the units digit: for 40, digit 0 is 0 and digit 1 is 4. The code asks in this
      // order, so it has to write its buffer from the end to get "40".
      u32 v = c.regs.gpr[3];
      for (u32 i = 0; i < c.regs.gpr[4]; ++i) v /= 10;
      c.regs.gpr[3] = v % 10;
    });
    f.stub(at::TUL_SisLib_803A6B98, [this](rt::Cpu& c) {
      std::string shown;
      const u32 s = c.regs.gpr[4];
      // A pointer in the name range stands for a name. Other strings must be the digit buffer on
      // the stack, whose bytes are read as characters.
      if (s >= kNameTexts && s < kNameTexts + 0x100) {
        shown = "name " + std::to_string(s - kNameTexts);
      } else {
        EXPECT_EQ(s, digit_slot);
        // Reads up to the terminator byte, and at most the eight bytes of the buffer. The longest
        // count, 65535, takes five digits and the terminator, six bytes in all.
        for (u32 a = s; rt::read8(c, a) != 0xEE && a < s + 8; ++a) shown += char(rt::read8(c, a));
      }
      EXPECT_FALSE((c.regs.cr & 0x02000000) != 0);
      EXPECT_EQ(c.regs.fpr[1].ps0, 0.0);
      EXPECT_EQ(c.regs.fpr[2].ps0, 0.0);
      trace.push_back("show " + std::to_string((c.regs.gpr[3] - kTexts) / 0x100) + " " + shown);
    });
    f.set_u32(kScreenGObj, kGrid);
    f.set_u32(kGrid + 0x2C, kScreen);
    // The tests of the texts and of the process start without running the builder, so the record's
    // link and its joint words are laid down here.
    f.set_u32(kPopupGObj + 0x2C, kData);
    // The record starts with fourteen joint words at +0 to +0x34. Five text words follow at +0x38
    // to +0x48, which makes 76 bytes, the size the allocation test expects.
    for (u32 i = 0; i < 14; ++i) f.set_u32(kData + 4 * i, joint(i));
    // An unusual byte as the terminator: the shown text ends correctly only if the code copies the
    // byte from this address and does not write a zero of its own.
    f.set_u8(kTerminator, 0xEE);
    // The word that the row name text must carry at +0x30 after it is made.
    f.set_u32(0x804D4FA0, 0xC1C2C3C4u);
    // Fills the offsets with 100, 110 and so on to 180. Their first floats are 100, 130 and 160,
    // so the z of a placed text tells which offset was used.
    for (u32 i = 0; i < 9; ++i) f.set_f32(kOffsets + 4 * i, f32(100 + 10 * i));
    // The order and the counts of this table fix the site numbers used below. The nine sites
    // before __assert give it base 9; its three and four more single ones put the hides at 16. A
    // changed entry moves the base of each one after it.
    plant_call_counts(f, at::mnDiagram_CreatePopup,
                      {{at::GObj_Create, 1}, {at::TUL_JObjLoadJoint, 1}, {at::TUL_GObjObject_80390A70, 1},
                       {at::GObj_SetupGXLink, 1}, {at::TUL_JObjAddAnimAll, 1}, {at::TUL_JObjReqAnimAll, 1},
                       {at::TUL_JObjAnimAll, 1}, {at::TUL_MemAlloc, 1}, {at::OSReport, 1}, {at::__assert, 3},
                       {at::GObj_InitUserData, 1}, {at::lb_80011E24, 1}, {at::TUL_GObj_SetupProc, 1},
                       {at::mnDiagram_CreatePopupTexts, 1}, {at::TUL_JObjSetFlagsAll, 5},
                       {at::mnDiagram_CreateFighterIcon, 3}, {at::mn_8022F3D8, 4}, {at::TUL_JObjAddChild, 3},
                       {at::TUL_JObjSetMtxDirtySub, 2}});
    // The bases follow from running sums: the texts are made from 0, located from 5, shown from
    // 11, and the names read from 16. The two kind calls take 19 and 20, so name records start at
    // 21, fighter records at 24, digit counts at 27 and digits at 29.
    plant_call_counts(f, at::mnDiagram_CreatePopupTexts,
                      {{at::TUL_SisLib_803A6754, 5}, {at::lb_8000B1CC, 6}, {at::TUL_SisLib_803A6B98, 5},
                       {at::GetNameText, 3}, {at::gm_SelKindToCKind, 1}, {at::gm_80160C90, 1},
                       {at::GetPersistentNameData, 3}, {at::GetPersistentFighterData, 3}, {at::mn_GetDigitCount, 2},
                       {at::mn_GetDigitAt, 2}});
    // One whole-tree animation comes first, so the six locates start at site 1 and the two
    // single-joint animations at site 7.
    plant_call_counts(f, at::mnDiagram_PopupAnimProc,
                      {{at::TUL_JObjAnimAll, 1}, {at::lb_8000B1CC, 6}, {at::TUL_JObjAnim, 2}, {at::mn_8022EFD8, 1},
                       {at::TUL_GObjProc_RemoveProc, 1}});
    plant_call_counts(f, at::mnDiagram_PopupCleanup, {{at::TUL_SisLib_803A5CC4, 5}, {at::TUL_Free, 1}});
  }
  // Stack addresses where the called function must put a joint's point and a count's digits. They
  // depend on the stack pointer, so they are worked out just before a call; the process has its
  // own frame and sets point_slot again.
  u32 point_slot = 0, digit_slot = 0;
  void make_texts(u32 row, u32 column, u32 mode) {
    trace.clear();
    // With the count back at 0 and the text words cleared, text k is the k-th text of this call,
    // and a word that stays 0 shows that its text was not made.
    texts = 0;
    for (u32 slot = 0x38; slot <= 0x48; slot += 4) f.set_u32(kData + slot, 0);
    const u32 sp = f.cpu().regs.gpr[1];
    // The function's frame is 120 bytes below the caller's stack pointer, with the digits at +0x30
    // and the point at +0x38. That leaves eight bytes for the digits.
    point_slot = sp - 120 + 0x38;
    digit_slot = sp - 120 + 0x30;
    f.cpu().regs.gpr[3] = kPopupGObj;
    f.cpu().regs.gpr[4] = row;
    f.cpu().regs.gpr[5] = column;
    f.cpu().regs.gpr[6] = mode;
    // The site lists are built from the recorded calls, so calls left from an earlier case would
    // be mixed into them.
    f.clear_calls();
    f.call(at::mnDiagram_CreatePopupTexts);
    // The frame must be given back: the stack pointer ends where it began.
    EXPECT_EQ(f.cpu().regs.gpr[1], sp);
  }
  std::vector<u32> slots() {
    std::vector<u32> words;
    for (u32 slot = 0x38; slot <= 0x48; slot += 4) words.push_back(rt::read32(f.cpu(), kData + slot));
    return words;
  }
  // The sites of the calls of `target` made from `fn`, its first planted
  // site at `base`.
  std::vector<u32> sites(u32 fn, u32 target, u32 base) const {
    std::vector<u32> out;
    // The link register holds the address after the call, and the planted sites are one word apart
    // from the start of the function. A return to fn + 28 gives 28 / 4 - 1 = 6, the seventh site;
    // with base 5 that is site 1 of its callee.
    for (const auto& call : f.calls_to(target)) out.push_back((call.lr - fn) / 4 - 1 - base);
    return out;
  }
  // The position a text was placed at: x, -y and z of the joint's point.
  void expect_placed(u32 t, u32 j, u32 offset_index, const std::string& what) {
    EXPECT_EQ(rt::read32(f.cpu(), t + 0), bits(f32(j))) << what;
    EXPECT_EQ(rt::read32(f.cpu(), t + 4), bits(-(f32(j) + 0.5f))) << what;
    // The z is the first float of the offset: index 2 gives 160.
    EXPECT_EQ(rt::read32(f.cpu(), t + 8), bits(f32(100 + 30 * offset_index))) << what;
  }
};

// The log of showing one number: its digit count is asked once, then its digits from the units up.
// For 40 that is "count 40", "digit 0", "digit 1".
std::vector<std::string> digits_of(u32 v) {
  std::vector<std::string> out{"count " + std::to_string(v)};
  for (u32 i = 0; i < std::to_string(v).size(); ++i) out.push_back("digit " + std::to_string(i));
  return out;
}
// Joins pieces of an expected trace. The pieces are written as full vectors because a bare braced
// list cannot be an operand of +.
std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST_F(PopupTexts, NamesOffTheDiagonalShowBothNamesTwiceAndBothCounts) {
  // Row 7's count against 9 is the halfword at 2 * 9 in record 7. Both counts have the top bit
  // set, so reading them as signed would give -1 and -32767 in place of 65535 and 32769.
  f.set_u16(kNames + 0x200 * 7 + 2 * 9, 0xFFFF);  // 7 against 9
  f.set_u16(kNames + 0x200 * 9 + 2 * 7, 0x8001);  // 9 against 7
  make_texts(7, 9, 1);
  const std::vector<std::string> expected =
      std::vector<std::string>{"new 0", "locate 8 O0", "name 7", "show 0 name 7", "new 1", "locate 10 O2", "name 9",
                               "show 1 name 9", "new 2", "locate 2 O2", "name 9", "show 2 name 9", "new 3",
                               "locate 11 O1", "record 7"} +
      digits_of(65535) + std::vector<std::string>{"show 3 65535", "new 4", "locate 3 O1", "record 9"} +
      digits_of(32769) + std::vector<std::string>{"show 4 32769"};
  EXPECT_EQ(trace, expected);
  // The order of making is not the order of the words. The texts numbered 0, 3, 1, 4 and 2 lie at
  // +0x38, +0x3C, +0x40, +0x44 and +0x48: the row name, row count, column name, column count and
  // second column name.
  EXPECT_EQ(slots(), (std::vector<u32>{text(0), text(3), text(1), text(4), text(2)}));
  expect_placed(text(0), 8, 0, "row name");
  expect_placed(text(1), 10, 2, "column name");
  expect_placed(text(2), 2, 2, "column name again");
  expect_placed(text(3), 11, 1, "row KOs");
  expect_placed(text(4), 3, 1, "column KOs");
  struct Fields {
    u32 t, scale_x, scale_y, style;
  };
  // The two column names are narrower than high, 0.035 by 0.05 as floats, while the other three
  // have equal scales. The byte at +0x4A is 0 on the row name alone and 1 on the rest.
  for (const Fields& x : {Fields{text(0), 0x3D5566CF, 0x3D5566CF, 0}, Fields{text(1), 0x3D0F5C29, 0x3D4CCCCD, 1},
                          Fields{text(2), 0x3D0F5C29, 0x3D4CCCCD, 1}, Fields{text(3), 0x3D5566CF, 0x3D5566CF, 1},
                          Fields{text(4), 0x3D5566CF, 0x3D5566CF, 1}}) {
    EXPECT_EQ(rt::read32(f.cpu(), x.t + 0x24), x.scale_x) << std::hex << x.t;
    EXPECT_EQ(rt::read32(f.cpu(), x.t + 0x28), x.scale_y) << std::hex << x.t;
    EXPECT_EQ(rt::read8(f.cpu(), x.t + 0x4A), x.style) << std::hex << x.t;
  }
  EXPECT_EQ(rt::read32(f.cpu(), text(0) + 0x30), 0xC1C2C3C4u);
}

TEST_F(PopupTexts, EachCaseMakesItsTextsFromItsRecords) {
  // On the diagonal a name's count comes from +0xF0 of its record and not from the pair entries.
  // Zero also checks that an empty count still shows one digit.
  f.set_u16(kNames + 0x200 * 7 + 0xF0, 0);       // a name's own count
  f.set_u16(kFighters + 0x100 * 3 + 2 * 3, 40);  // 3 against itself
  // A fighter's second count on the diagonal, at +0x34. 0x8765 is 34661 when read unsigned.
  f.set_u16(kFighters + 0x100 * 3 + 0x34, 0x8765);
  f.set_u16(kFighters + 0x100 * 3 + 2 * 5, 1);
  f.set_u16(kFighters + 0x100 * 5 + 2 * 3, 10);
  // One call and what must follow: the full log, and the five text words from +0x38 to +0x48 with
  // 0 where no text is made.
  struct Case {
    const char* what;
    u32 row, column, mode;
    std::vector<std::string> trace;
    std::vector<u32> slots;
  };
  // A mode of 0 reads fighters, while 1 and 0x80 both read names. Fighters get no column name
  // texts, so +0x40 and +0x48 stay 0. The second count goes to +0x44 in each case here, whatever
  // its text number: text(1) for names on the diagonal, text(2) for fighters.
  const Case cases[] = {
      {"names on the diagonal", 7, 7, 0x80,
       std::vector<std::string>{"new 0", "locate 8 O0", "name 7", "show 0 name 7", "new 1", "locate 13 O1",
                                "record 7"} +
           digits_of(0) + std::vector<std::string>{"show 1 0"},
       {text(0), 0, 0, text(1), 0}},
      {"fighters on the diagonal", 3, 3, 0,
       std::vector<std::string>{"new 0", "locate 8 O0", "kind 3", "kind name 0 131 0", "new 1", "locate 11 O1",
                                "fighter 3"} +
           digits_of(40) + std::vector<std::string>{"show 1 40", "new 2", "locate 13 O1", "fighter 3"} +
           digits_of(0x8765) + std::vector<std::string>{"show 2 34661"},
       {text(0), text(1), 0, text(2), 0}},
      {"fighters off the diagonal", 3, 5, 0,
       std::vector<std::string>{"new 0", "locate 8 O0", "kind 3", "kind name 0 131 0", "new 1", "locate 11 O1",
                                "fighter 3"} +
           digits_of(1) + std::vector<std::string>{"show 1 1", "new 2", "locate 3 O1", "fighter 5"} + digits_of(10) +
           std::vector<std::string>{"show 2 10"},
       {text(0), text(1), 0, text(2), 0}},
      // Row and column are told apart as whole words: the same low byte is
      // still off the diagonal, while the records take the low bytes.
      {"whole words tell row from column", 0x103, 0x203, 0,
       std::vector<std::string>{"new 0", "locate 8 O0", "kind 3", "kind name 0 131 0", "new 1", "locate 11 O1",
                                "fighter 3"} +
           digits_of(40) + std::vector<std::string>{"show 1 40", "new 2", "locate 3 O1", "fighter 3"} +
           digits_of(40) + std::vector<std::string>{"show 2 40"},
       {text(0), text(1), 0, text(2), 0}},
  };
  for (const Case& c : cases) {
    make_texts(c.row, c.column, c.mode);
    EXPECT_EQ(trace, c.trace) << c.what;
    EXPECT_EQ(slots(), c.slots) << c.what;
    const u32 count_text = c.slots[3];
    // Compares the whole words, as the code must: 0x103 and 0x203 differ, so that count sits at
    // joint 3 although both rows lead to fighter 3.
    expect_placed(count_text, c.row == c.column ? 13 : 3, 1, c.what);
  }
}

// Every callee the texts call from several places, by case: the texts are
// made in slot order (row name, the two column names, row KOs, column KOs),
// the column KOs located at joint 13 on the diagonal and at joint 3 off it,
// each from a site of its own, and the records read for the row KOs, the
// own count and the column's KOs each from theirs.
TEST_F(PopupTexts, EachTextsCallsComeFromTheSitesOfTheirSteps) {
  // The counts differ in length so that the digit sites show which loop ran: 12 calls the row's
  // digit site twice and 3 calls the column's once, giving 0, 0, 1.
  f.set_u16(kNames + 0x200 * 7 + 2 * 9, 12);
  f.set_u16(kNames + 0x200 * 9 + 2 * 7, 3);
  f.set_u16(kNames + 0x200 * 7 + 0xF0, 0);
  f.set_u16(kFighters + 0x100 * 3 + 2 * 3, 40);
  f.set_u16(kFighters + 0x100 * 3 + 0x34, 0x8765);
  f.set_u16(kFighters + 0x100 * 3 + 2 * 5, 1);
  f.set_u16(kFighters + 0x100 * 5 + 2 * 3, 10);
  using Sites = std::vector<u32>;
  struct Case {
    const char* what;
    u32 row, column, mode;
    // The sites reached, in call order and numbered from 0 within each callee. A site inside a
    // loop appears once for each pass.
    Sites made, located, shown, names, name_records, fighter_records, counts, digits;
  };
  // Placing has six sites for five texts: the last count is made at site 4 in each case, but is
  // located from site 4 on the diagonal and from site 5 off it. Fighter rows skip show site 0, as
  // their name is set through the kind name call. The 34661 on the diagonal gives digit site 1
  // five times.
  const Case cases[] = {
      {"names off the diagonal", 7, 9, 0x80, {0, 1, 2, 3, 4}, {0, 1, 2, 3, 5}, {0, 1, 2, 3, 4}, {0, 1, 2}, {0, 2}, {},
       {0, 1}, {0, 0, 1}},
      {"names on the diagonal", 7, 7, 0x80, {0, 4}, {0, 4}, {0, 4}, {0}, {1}, {}, {1}, {1}},
      {"fighters on the diagonal", 3, 3, 0, {0, 3, 4}, {0, 3, 4}, {3, 4}, {}, {}, {0, 1}, {0, 1},
       {0, 0, 1, 1, 1, 1, 1}},
      {"fighters off the diagonal", 3, 5, 0, {0, 3, 4}, {0, 3, 5}, {3, 4}, {}, {}, {0, 2}, {0, 1}, {0, 1, 1}},
  };
  for (const Case& c : cases) {
    make_texts(c.row, c.column, c.mode);
    // The last argument is the number of sites planted before this callee in SetUp's table, and
    // must change with that table.
    EXPECT_EQ(sites(at::mnDiagram_CreatePopupTexts, at::TUL_SisLib_803A6754, 0), c.made) << c.what;
    EXPECT_EQ(sites(at::mnDiagram_CreatePopupTexts, at::lb_8000B1CC, 5), c.located) << c.what;
    EXPECT_EQ(sites(at::mnDiagram_CreatePopupTexts, at::TUL_SisLib_803A6B98, 11), c.shown) << c.what;
    EXPECT_EQ(sites(at::mnDiagram_CreatePopupTexts, at::GetNameText, 16), c.names) << c.what;
    EXPECT_EQ(sites(at::mnDiagram_CreatePopupTexts, at::GetPersistentNameData, 21), c.name_records) << c.what;
    EXPECT_EQ(sites(at::mnDiagram_CreatePopupTexts, at::GetPersistentFighterData, 24), c.fighter_records) << c.what;
    EXPECT_EQ(sites(at::mnDiagram_CreatePopupTexts, at::mn_GetDigitCount, 27), c.counts) << c.what;
    EXPECT_EQ(sites(at::mnDiagram_CreatePopupTexts, at::mn_GetDigitAt, 29), c.digits) << c.what;
  }
}

TEST_F(PopupTexts, TheProcessPlacesEveryTextAndStoresItsBytesOnTheRowName) {
  // Replaces the fixture's stubs with ones that log, so that animating, locating and removing can
  // be compared as one sequence. The frame reached is returned in f1.
  f.stub(at::mn_8022EFD8, [this](rt::Cpu& c) {
    trace.push_back("play 12");
    c.regs.fpr[1] = {reached, reached};
  });
  f.stub(at::TUL_JObjAnimAll, [this](rt::Cpu& c) { trace.push_back("anim all " + std::to_string((c.regs.gpr[3] - kJoints) / 0x100)); });
  f.stub(at::TUL_JObjAnim, [this](rt::Cpu& c) { trace.push_back("anim " + std::to_string((c.regs.gpr[3] - kJoints) / 0x100)); });
  f.stub(at::TUL_GObjProc_RemoveProc, [this](rt::Cpu& c) { trace.push_back("remove " + std::to_string(c.regs.gpr[3])); });
  // The end frame. It lies four bytes after the address passed to the joint 12 animation,
  // 0x803EE78C.
  f.set_f32(0x803EE790, 7.5f);
  // The word handed to the call that removes the process; it appears in the trace as "remove
  // 4242".
  f.set_u32(0x804D7838, 4242);
  const f64 nan = std::numeric_limits<f64>::quiet_NaN();
  struct Case {
    const char* what;
    std::vector<u32> slots;  // +0x38 .. +0x48
    f64 reached;
    std::vector<std::string> trace;
  };
  // The process goes on at 7.0, 7.75 and NaN and is removed at exactly 7.5. The test is therefore
  // for equality: a frame that steps over 7.5 does not end it. Words that are 0 at +0x3C, +0x40
  // and +0x48 drop their locate from the trace, while the animations of joints 5, 9 and 1 remain.
  const Case cases[] = {
      {"five texts", {text(0), text(1), text(2), text(3), text(4)}, 7.0,
       {"anim all 5", "locate 8 O0", "anim 9", "locate 11 O1", "locate 10 O2", "anim 1", "locate 3 O1",
        "locate 2 O2", "play 12", "locate 13 O1"}},
      {"two texts, the end frame", {text(0), 0, 0, text(3), 0}, 7.5,
       {"anim all 5", "locate 8 O0", "anim 9", "anim 1", "locate 3 O1", "play 12", "locate 13 O1", "remove 4242"}},
      {"past the end frame is not the end frame", {text(0), text(1), 0, text(3), 0}, 7.75,
       {"anim all 5", "locate 8 O0", "anim 9", "locate 11 O1", "anim 1", "locate 3 O1", "play 12", "locate 13 O1"}},
      {"a NaN frame", {text(0), 0, 0, text(3), 0}, nan,
       {"anim all 5", "locate 8 O0", "anim 9", "anim 1", "locate 3 O1", "play 12", "locate 13 O1"}},
  };
  for (const Case& c : cases) {
    // Each text gets its own byte at +0x4A, so a store to the wrong text shows, and a spoiled x,
    // so a position left from the previous case cannot pass.
    for (u32 i = 0; i < 5; ++i) {
      f.set_u32(kData + 0x38 + 4 * i, c.slots[i]);
      f.set_u8(text(i) + 0x4A, 0x70 + i);
      f.set_u32(text(i) + 0, 0xDEADBEEF);
    }
    trace.clear();
    reached = c.reached;
    const u32 sp = f.cpu().regs.gpr[1];
    // The process's frame is 72 bytes, with the point at +0x24.
    point_slot = sp - 72 + 0x24;
    f.cpu().regs.gpr[3] = kPopupGObj;
    f.clear_calls();
    f.call(at::mnDiagram_PopupAnimProc);
    EXPECT_EQ(f.cpu().regs.gpr[1], sp);
    EXPECT_EQ(trace, c.trace) << c.what;
    // Several texts may be placed, but the byte is written on the row name alone; the loop below
    // finds the other four still at 0x71 to 0x74.
    EXPECT_EQ(rt::read8(f.cpu(), text(0) + 0x4A), 1u) << c.what;
    for (u32 i = 1; i < 5; ++i) EXPECT_EQ(rt::read8(f.cpu(), text(i) + 0x4A), 0x70u + i) << c.what << " " << i;
    expect_placed(text(0), 8, 0, c.what);
    expect_placed(text(3), 13, 1, c.what);  // placed at 3, then at 13
    // A text whose word is 0 was not placed and still holds its spoiled x, so it is checked only
    // when present.
    if (c.slots[1]) expect_placed(text(1), 11, 1, c.what);
    if (c.slots[2]) expect_placed(text(2), 10, 2, c.what);
    if (c.slots[4]) expect_placed(text(4), 2, 2, c.what);
    const auto play = f.calls_to(at::mn_8022EFD8);
    ASSERT_EQ(play.size(), 1u);
    EXPECT_EQ(play[0].arg(3), joint(12));
    EXPECT_EQ(play[0].arg(4), 0x803EE78Cu);
    // Each joint is located from a site of its own, in the order of the
    // steps (planted after the one animation of the whole tree), and the
    // two single-joint animations from theirs (after the six locates).
    const std::map<u32, u32> locate_site = {{8, 0}, {11, 1}, {10, 2}, {3, 3}, {2, 4}, {13, 5}};
    const auto locates = f.calls_to(at::lb_8000B1CC);
    const auto offsets = testing::return_offsets(f, at::mnDiagram_PopupAnimProc, at::lb_8000B1CC);
    // The loop pairs the two lists by index, so their lengths must agree first.
    ASSERT_EQ(offsets.size(), locates.size()) << c.what;
    // A return offset of 28 bytes gives 28 / 4 - 2 = 5, the site of joint 13: one word for the
    // return address and one for the animation planted first. A joint missing from the map makes
    // at() throw, so it cannot pass as site 0.
    for (size_t i = 0; i < locates.size(); ++i)
      EXPECT_EQ(offsets[i] / 4 - 2, locate_site.at((locates[i].arg(3) - kJoints) / 0x100)) << c.what << " " << i;
    std::vector<u32> anims;
    for (const u32 o : testing::return_offsets(f, at::mnDiagram_PopupAnimProc, at::TUL_JObjAnim))
      anims.push_back(o / 4 - 8);
    EXPECT_EQ(anims, (std::vector<u32>{0, 1})) << c.what;
  }
}

TEST_F(PopupTexts, TheCleanUpDropsTheTextsThatExistInSlotOrder) {
  // Gaps between the texts show that an empty word is passed over and does not end the walk.
  const std::vector<u32> words{0x80650000, 0, 0x80650200, 0, 0x80650400};
  for (u32 i = 0; i < 5; ++i) f.set_u32(kData + 0x38 + 4 * i, words[i]);
  // The clean-up takes the record itself, not the popup object, as the builder registers it for
  // the object's user data.
  f.cpu().regs.gpr[3] = kData;
  f.call(at::mnDiagram_PopupCleanup);
  std::vector<u32> dropped;
  for (const auto& c : f.calls_to(at::TUL_SisLib_803A5CC4)) dropped.push_back(c.arg(3));
  EXPECT_EQ(dropped, (std::vector<u32>{0x80650000, 0x80650200, 0x80650400}));
  // Each slot is dropped from its own site.
  EXPECT_EQ(testing::return_offsets(f, at::mnDiagram_PopupCleanup, at::TUL_SisLib_803A5CC4),
            (std::vector<u32>{4, 12, 20}));
  // The record is freed last, because the text words are read from it.
  ASSERT_EQ(f.calls().back().target, at::TUL_Free);
  EXPECT_EQ(f.calls().back().arg(3), kData);
  // Three texts dropped and one record freed; the two empty words cause no call.
  EXPECT_EQ(f.calls().size(), 4u);
  // The text words keep their values: the clean-up does not clear them.
  for (u32 i = 0; i < 5; ++i) EXPECT_EQ(rt::read32(f.cpu(), kData + 0x38 + 4 * i), words[i]);
}

TEST_F(PopupTexts, ThePopupIsBuiltWithItsJointsIconsAndHiddenParts) {
  // The texts are left out, so what is recorded comes from the builder alone.
  f.stub(at::mnDiagram_CreatePopupTexts);
  struct Case {
    const char* what;
    u32 row, column, mode;
    std::vector<u32> hidden;
    std::vector<u32> icon_parents;  // joints the icons hang under, in order
    std::vector<u32> hide_sites;    // the sites of the hides: each mode's branches in the order of the steps
  };
  // Off the diagonal joint 12 is hidden. On it joint 1 is hidden, and for names joint 9 before it.
  // Icons belong to fighters: one for the row under joint 7 and one for the column under 10, with
  // a second column icon under 2 off the diagonal. Pairs such as 0x104 and 4 share a low byte but
  // count as different.
  const Case cases[] = {
      {"names off the diagonal", 4, 9, 1, {12}, {}, {2}},
      {"names on the diagonal", 4, 4, 0x80, {9, 1}, {}, {0, 1}},
      {"names: whole words", 0x104, 4, 1, {12}, {}, {2}},
      {"fighters on the diagonal", 6, 6, 0, {1}, {7, 10}, {3}},
      {"fighters off the diagonal", 6, 2, 0, {12}, {7, 10, 2}, {4}},
      {"fighters: whole words", 6, 0x206, 0, {12}, {7, 10, 2}, {4}},
  };
  for (const Case& c : cases) {
    icons = 0;
    // Clears the word that takes the shift and plants the flags at +0x14, which decide whether the
    // shift also makes a dirty call. Icon 1 differs from the others so that both outcomes are
    // seen.
    for (u32 k = 0; k < 3; ++k) {
      f.set_u32(kIcons + 0x100 * k + 0x38, 0);
      f.set_u32(kIcons + 0x100 * k + 0x14, k == 1 ? 0x02000040u : 0x00800040u);
    }
    f.set_u32(kScreen + 0x40, 0);
    // Filled with a pattern so that the record does not start out with the zeros the builder has
    // to store.
    for (u32 slot = 0x38; slot <= 0x48; slot += 4) f.set_u32(kData + slot, 0xABABABAB);
    f.clear_calls();
    f.cpu().regs.gpr[3] = c.row;
    f.cpu().regs.gpr[4] = c.column;
    f.cpu().regs.gpr[5] = c.mode;
    const u32 sp = f.cpu().regs.gpr[1];
    const auto log = f.call(at::mnDiagram_CreatePopup);
    EXPECT_EQ(f.cpu().regs.gpr[1], sp);
    EXPECT_EQ(rt::read32(f.cpu(), kScreen + 0x40), kPopupGObj) << c.what;
    // The five text words cleared from the last one down.
    std::vector<std::string> clears;
    // The store log is text beginning with an eight-digit address, so comparing strings orders the
    // addresses too. This keeps +0x38 and up and leaves out the joint words below.
    for (const auto& s : testing::store_texts(log))
      if (s.rfind("806030", 0) == 0 && s >= "80603038") clears.push_back(s);
    EXPECT_EQ(clears, (std::vector<std::string>{"80603048: 00000000", "80603044: 00000000", "80603040: 00000000",
                                                "8060303C: 00000000", "80603038: 00000000"}))
        << c.what;
    const auto fetched = f.calls_to(at::lb_80011E24);
    ASSERT_EQ(fetched.size(), 14u);
    // Each joint is fetched by a call of its own, with the index and the address of its word in
    // the record.
    for (u32 i = 0; i < 14; ++i) {
      EXPECT_EQ(fetched[i].arg(3), kRoot);
      EXPECT_EQ(fetched[i].arg(4), kData + 4 * i);
      EXPECT_EQ(fetched[i].arg(5), i);
      EXPECT_EQ(fetched[i].arg(6), 0xFFFFFFFFu);
      EXPECT_FALSE(fetched[i].float_args());
    }
    const auto texts_call = f.calls_to(at::mnDiagram_CreatePopupTexts);
    ASSERT_EQ(texts_call.size(), 1u);
    EXPECT_EQ(texts_call[0].arg(3), kPopupGObj);
    // Row, column and mode are passed on as whole words, since the texts compare row and column
    // again.
    EXPECT_EQ(texts_call[0].arg(4), c.row);
    EXPECT_EQ(texts_call[0].arg(5), c.column);
    EXPECT_EQ(texts_call[0].arg(6), c.mode);
    std::vector<u32> hidden;
    for (const auto& h : f.calls_to(at::TUL_JObjSetFlagsAll)) {
      hidden.push_back((h.arg(3) - kJoints) / 0x100);
      EXPECT_EQ(h.arg(4), 16u);
    }
    EXPECT_EQ(hidden, c.hidden) << c.what;
    std::vector<u32> parents;
    for (const auto& a : f.calls_to(at::TUL_JObjAddChild)) {
      parents.push_back((a.arg(3) - kJoints) / 0x100);
      // The parent is pushed first, so size less one is the number of this icon: they are attached
      // in the order they were made.
      EXPECT_EQ(a.arg(4), kIcons + 0x100 * (parents.size() - 1)) << c.what;
    }
    EXPECT_EQ(parents, c.icon_parents) << c.what;
    // Every call from the site of its step (planted after 16 sites of the set-up).
    EXPECT_EQ(sites(at::mnDiagram_CreatePopup, at::TUL_JObjSetFlagsAll, 16), c.hide_sites) << c.what;
    std::vector<u32> each_icon;
    for (u32 k = 0; k < c.icon_parents.size(); ++k) each_icon.push_back(k);
    EXPECT_EQ(sites(at::mnDiagram_CreatePopup, at::mnDiagram_CreateFighterIcon, 21), each_icon) << c.what;
    EXPECT_EQ(sites(at::mnDiagram_CreatePopup, at::TUL_JObjAddChild, 28), each_icon) << c.what;
    // The row icon takes two of these calls and each column icon takes one, so three sites run
    // with two icons and four with three.
    std::vector<u32> look_sites;
    if (!c.icon_parents.empty()) look_sites = {0, 1, 2};
    if (c.icon_parents.size() == 3) look_sites.push_back(3);
    EXPECT_EQ(sites(at::mnDiagram_CreatePopup, at::mn_8022F3D8, 24), look_sites) << c.what;
    // Site 0 belongs to icon 1, whose flags skip the call. Site 1 belongs to icon 2, which exists
    // only off the diagonal.
    EXPECT_EQ(sites(at::mnDiagram_CreatePopup, at::TUL_JObjSetMtxDirtySub, 31),
              c.icon_parents.size() == 3 ? std::vector<u32>{1} : std::vector<u32>{})
        << c.what;
    const auto made = f.calls_to(at::mnDiagram_CreateFighterIcon);
    ASSERT_EQ(made.size(), c.icon_parents.size()) << c.what;
    for (u32 k = 0; k < made.size(); ++k) {
      // The first icon is the row's; both others show the column.
      EXPECT_EQ(made[k].arg(3), k == 0 ? c.row : c.column) << c.what;
      EXPECT_EQ(made[k].arg(4), 1u);
    }
    if (!c.icon_parents.empty()) {
      // The column icons shift left by one; the row icon stays.
      EXPECT_EQ(rt::read32(f.cpu(), kIcons + 0x38), 0u);
      // The bits of -1.0f, the shifted x. It is stored although this icon's flags rule out the
      // dirty call.
      EXPECT_EQ(rt::read32(f.cpu(), kIcons + 0x100 + 0x38), 0xBF800000u);
      std::vector<u32> looks;
      // Packs the icon and the second argument into one number: 10 is icon 0 with 10, and 101 is
      // icon 1 with 1. The order of the calls is kept.
      for (const auto& m : f.calls_to(at::mn_8022F3D8)) looks.push_back((m.arg(3) - kIcons) / 0x100 * 100 + m.arg(4));
      std::vector<u32> expected_looks{1, 10, 101};
      if (c.icon_parents.size() == 3) expected_looks.push_back(201);
      EXPECT_EQ(looks, expected_looks) << c.what;
      for (const auto& m : f.calls_to(at::mn_8022F3D8)) EXPECT_EQ(m.arg(5), 4u);
      // Icon 1 carries 0x02000000: no dirty call; icon 2 has 0x00800000 set: the call.
      std::vector<u32> dirty;
      for (const auto& d : f.calls_to(at::TUL_JObjSetMtxDirtySub)) dirty.push_back(d.arg(3));
      EXPECT_EQ(dirty, c.icon_parents.size() == 3 ? std::vector<u32>{kIcons + 0x200} : std::vector<u32>{})
          << c.what;
      if (c.icon_parents.size() == 3) {
        EXPECT_EQ(rt::read32(f.cpu(), kIcons + 0x200 + 0x38), 0xBF800000u);
      }
    }
  }
}

TEST_F(PopupTexts, TheScreenRecordIsTakenBeforeThePopupIsMade) {
  f.stub(at::mnDiagram_CreatePopupTexts);
  constexpr u32 kOtherGrid = 0x80680000, kOtherScreen = 0x80680100;
  f.set_u32(kOtherGrid + 0x2C, kOtherScreen);
  f.set_u32(kOtherScreen + 0x40, 0x5A5A5A5A);
  f.set_u32(kScreen + 0x40, 0);
  // Swaps the screen's object while the popup object is being made. A builder that looked up the
  // record after this call would write to kOtherScreen, so the two checks on +0x40 show when it
  // was read.
  f.stub(at::GObj_Create, [](rt::Cpu& c) {
    rt::write32(c, kScreenGObj, kOtherGrid);
    c.regs.gpr[3] = kPopupGObj;
  });
  // Four words in a row: the first is the joint to load and the other three are the animations
  // added to its root.
  for (u32 w = 0; w < 4; ++w) f.set_u32(0x804A07E4 + 4 * w, 0x806A0000 + 0x100 * w);
  // Names on the diagonal need no icons, which keeps this run to the common set-up.
  f.cpu().regs.gpr[3] = 1;
  f.cpu().regs.gpr[4] = 1;
  f.cpu().regs.gpr[5] = 1;
  f.call(at::mnDiagram_CreatePopup);
  EXPECT_EQ(f.calls_to(at::TUL_JObjLoadJoint)[0].arg(3), 0x806A0000u);
  EXPECT_EQ(rt::read32(f.cpu(), kScreen + 0x40), kPopupGObj);
  EXPECT_EQ(rt::read32(f.cpu(), kOtherScreen + 0x40), 0x5A5A5A5Au);
  const auto made = f.calls_to(at::GObj_Create);
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(made[0].arg(3), 6u);
  EXPECT_EQ(made[0].arg(4), 7u);
  EXPECT_EQ(made[0].arg(5), 128u);
  const auto link = f.calls_to(at::GObj_SetupGXLink);
  ASSERT_EQ(link.size(), 1u);
  EXPECT_EQ(link[0].arg(4), 0x80391070u);
  EXPECT_EQ(link[0].arg(5), 6u);
  EXPECT_EQ(link[0].arg(6), 128u);
  const auto user = f.calls_to(at::GObj_InitUserData);
  ASSERT_EQ(user.size(), 1u);
  EXPECT_EQ(user[0].arg(3), kPopupGObj);
  EXPECT_EQ(user[0].arg(4), 0u);
  // The clean-up is registered together with the record, which is why it later receives the record
  // as its argument.
  EXPECT_EQ(user[0].arg(5), at::mnDiagram_PopupCleanup);
  EXPECT_EQ(user[0].arg(6), kData);
  const auto proc = f.calls_to(at::TUL_GObj_SetupProc);
  ASSERT_EQ(proc.size(), 1u);
  EXPECT_EQ(proc[0].arg(3), kPopupGObj);
  EXPECT_EQ(proc[0].arg(4), at::mnDiagram_PopupAnimProc);
  EXPECT_EQ(proc[0].arg(5), 0u);
  const auto anims = f.calls_to(at::TUL_JObjAddAnimAll);
  ASSERT_EQ(anims.size(), 1u);
  EXPECT_EQ(anims[0].arg(3), kRoot);
  EXPECT_EQ(anims[0].arg(4), 0x806A0100u);
  EXPECT_EQ(anims[0].arg(5), 0x806A0200u);
  EXPECT_EQ(anims[0].arg(6), 0x806A0300u);
  EXPECT_EQ(f.calls_to(at::TUL_JObjReqAnimAll)[0].farg(1), 0.0);
  EXPECT_EQ(f.calls_to(at::TUL_JObjAnimAll)[0].arg(3), kRoot);
}

TEST_F(PopupTexts, AFailedAllocationAndANullIconStopTheRunAtTheirOwnSites) {
  struct Case {
    const char* what;
    bool no_memory;
    // Icons are counted from the row's icon as 0, so 1 and 2 are the two column icons.
    int null_icon;  // the icon made null by the icon maker (-1: none)
    u32 file, line, condition, site;
  };
  const Case cases[] = {
      {"no memory for the record", true, -1, 0x803EE7B0, 1528, 0x803EE7BC, 0},
      {"the first column icon is null", false, 1, 0x804D4FA8, 932, 0x804D4FB0, 1},
      {"the second column icon is null", false, 2, 0x804D4FA8, 932, 0x804D4FB0, 2},
  };
  f.stub(at::mnDiagram_CreatePopupTexts);
  for (const Case& c : cases) {
    // The stubs hold the case by reference, so both are set again in each pass, before the call
    // that uses them.
    f.stub(at::TUL_MemAlloc, [&c](rt::Cpu& cpu) { cpu.regs.gpr[3] = c.no_memory ? 0 : kData; });
    f.stub(at::mnDiagram_CreateFighterIcon, [this, &c](rt::Cpu& cpu) {
      cpu.regs.gpr[3] = int(icons) == c.null_icon ? 0 : kIcons + 0x100 * icons;
      // Counted even when null is returned, so the following icon keeps its number.
      ++icons;
    });
    icons = 0;
    f.clear_calls();
    f.cpu().regs.gpr[3] = 1;  // row and column apart: both column icons are made
    f.cpu().regs.gpr[4] = 2;
    f.cpu().regs.gpr[5] = 0;
    EXPECT_THROW(f.call(at::mnDiagram_CreatePopup), std::runtime_error) << c.what;
    // A report is printed before the assertion only when memory runs out; a null icon goes
    // straight to the assertion.
    EXPECT_EQ(f.calls_to(at::OSReport).size(), c.no_memory ? 1u : 0u) << c.what;
    if (c.no_memory) {
      EXPECT_EQ(f.calls_to(at::OSReport)[0].arg(3), 0x803EE798u);
      EXPECT_FALSE(f.calls_to(at::OSReport)[0].float_args());
      // Nineteen words: fourteen joints and five texts.
      EXPECT_EQ(f.calls_to(at::TUL_MemAlloc)[0].arg(3), 76u);
      // The run stops before the missing record could be attached to the object.
      EXPECT_TRUE(f.calls_to(at::GObj_InitUserData).empty());
    }
    const auto failed = f.calls_to(at::__assert);
    ASSERT_EQ(failed.size(), 1u) << c.what;
    EXPECT_EQ(failed[0].arg(3), c.file) << c.what;
    EXPECT_EQ(failed[0].arg(4), c.line) << c.what;
    EXPECT_EQ(failed[0].arg(5), c.condition) << c.what;
    // Three asserts are planted after nine other sites: the allocation's first, then one for each
    // column icon. The two icon asserts pass the same file, line and condition, so the site alone
    // tells them apart.
    EXPECT_EQ(sites(at::mnDiagram_CreatePopup, at::__assert, 9), (std::vector<u32>{c.site})) << c.what;
    // The assertion comes before the shift's store into the null icon.
    EXPECT_EQ(f.calls_to(at::TUL_JObjSetMtxDirtySub).size(), c.site == 2 ? 1u : 0u) << c.what;
  }
}

}  // namespace
}  // namespace korv::game::mn_diagram_grid_popup_texts
