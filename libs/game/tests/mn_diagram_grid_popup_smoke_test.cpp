// The records grid's statistics popup on the port fixture: the model with
// its icons and hidden joints by case, the texts and their counts, the
// per-frame placing, and the free of the record.
#include <gtest/gtest.h>

#include <string>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "ppc/fp.h"
#include "rt/access.h"

namespace korv::game::mn_diagram_grid_popup_smoke {
namespace {

namespace at {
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

constexpr u32 kScreenGObj = 0x804D6C10;
constexpr u32 kGrid = 0x80600000;
constexpr u32 kScreen = 0x80600100;
constexpr u32 kPopupGObj = 0x80601000;
constexpr u32 kRoot = 0x80602000;
constexpr u32 kData = 0x80603000;
constexpr u32 kJoints = 0x80604000;  // joint i at kJoints + 0x100 i
constexpr u32 kIcons = 0x80605000;   // icon k at kIcons + 0x100 k
constexpr u32 kTexts = 0x80606000;   // text k at kTexts + 0x100 k
constexpr u32 kFighters = 0x80610000;
constexpr u32 kNames = 0x80620000;
// The byte copied behind the last digit of a printed count. SetUp puts 0xEE there, so a test can
// tell the copied byte from memory that happened to be zero.
constexpr u32 kTerminator = 0x804D4FA4;

u32 joint(u32 i) { return kJoints + 0x100 * i; }
u32 text(u32 k) { return kTexts + 0x100 * k; }

// Stubs the object, joint and text libraries with answers that can be computed back: an address
// tells which joint, icon or text it is. The popup's four functions run as ported, either through
// create or called directly with a record that the test fills in by hand.
struct GridPopup : ::testing::Test {
  testing::PortFixture f;
  // Number the icons and texts in the order of their creation. They run on across calls within a
  // test unless it sets them back.
  u32 icons = 0, texts = 0;
  void SetUp() override {
    f.register_unit("vantor/mn/mndiagram");
    for (const u32 a : {at::TUL_GObjObject_80390A70, at::GObj_SetupGXLink, at::TUL_JObjAddAnimAll,
                        at::TUL_JObjReqAnimAll, at::TUL_JObjAnimAll, at::TUL_JObjAnim, at::OSReport, at::__assert,
                        at::TUL_GObj_SetupProc, at::TUL_JObjSetFlagsAll, at::mn_8022F3D8, at::TUL_JObjAddChild,
                        at::TUL_JObjSetMtxDirtySub, at::gm_80160C90, at::TUL_SisLib_803A6B98,
                        at::TUL_SisLib_803A5CC4, at::TUL_Free, at::TUL_GObjProc_RemoveProc})
      f.stub(a);
    f.stub(at::GObj_Create, [](rt::Cpu& c) { c.regs.gpr[3] = kPopupGObj; });
    f.stub(at::TUL_JObjLoadJoint, [](rt::Cpu& c) { c.regs.gpr[3] = kRoot; });
    f.stub(at::TUL_MemAlloc, [](rt::Cpu& c) { c.regs.gpr[3] = kData; });
    // Does the one part of the real call that later steps rely on: the record passed in r6 must be
    // found at +0x2C of the object.
    f.stub(at::GObj_InitUserData, [this](rt::Cpu& c) { f.set_u32(c.regs.gpr[3] + 0x2C, c.regs.gpr[6]); });
    // Writes the address for the index in r5 through the pointer in r4, so the record's joint
    // table can be checked entry by entry.
    f.stub(at::lb_80011E24, [this](rt::Cpu& c) { f.set_u32(c.regs.gpr[4], joint(c.regs.gpr[5])); });
    f.stub(at::mnDiagram_CreateFighterIcon, [this](rt::Cpu& c) { c.regs.gpr[3] = kIcons + 0x100 * icons++; });
    f.stub(at::TUL_SisLib_803A6754, [this](rt::Cpu& c) { c.regs.gpr[3] = text(texts++); });
    // The world point of a joint: x = joint index, y = 2, z = offset's first float.
    f.stub(at::lb_8000B1CC, [this](rt::Cpu& c) {
      // Joint 8 lies at kJoints + 0x800, which gives back 8. The index then serves as the X
      // coordinate, so a text's position names the joint it was placed on.
      const u32 j = (c.regs.gpr[3] - kJoints) / 0x100;
      f.set_f32(c.regs.gpr[5], f32(j));
      f.set_f32(c.regs.gpr[5] + 4, 2.0f);
      // The float is copied from the offset vector in r4, so Z tells which offset was used.
      f.set_f32(c.regs.gpr[5] + 8, ppc::single_to_double(rt::read32(c, c.regs.gpr[4])));
    });
    // Records lie 172 bytes apart for fighters and 420 for names, far enough apart that a wrong
    // index or the wrong table reads another test value or none.
    f.stub(at::GetPersistentFighterData, [](rt::Cpu& c) { c.regs.gpr[3] = kFighters + 172 * c.regs.gpr[3]; });
    f.stub(at::GetPersistentNameData, [](rt::Cpu& c) { c.regs.gpr[3] = kNames + 420 * c.regs.gpr[3]; });
    f.stub(at::GetNameText, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80700000 + c.regs.gpr[3]; });
    f.stub(at::gm_SelKindToCKind, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] + 0x100; });
    // Zero counts as one digit, so a count of 0 is printed as "0" and not as an empty text.
    f.stub(at::mn_GetDigitCount, [](rt::Cpu& c) { c.regs.gpr[3] = u32(std::to_string(c.regs.gpr[3]).size()); });
    // Index 0 is the last digit: for 321 and index 1 one division leaves 32, and the remainder is
    // 2.
    f.stub(at::mn_GetDigitAt, [](rt::Cpu& c) {
      u32 v = c.regs.gpr[3];
      for (u32 i = 0; i < c.regs.gpr[4]; ++i) v /= 10;
      c.regs.gpr[3] = v % 10;
    });
    f.set_u32(kScreenGObj, kGrid);
    f.set_u32(kGrid + 0x2C, kScreen);
    f.set_u8(kTerminator, 0xEE);
    // Nine consecutive floats, 10 to 18, so that the Z of a placed text points back into the
    // table: the row name shows 10, the fourth float 13 appears on the column count.
    for (u32 i = 0; i < 9; ++i) f.set_f32(0x803EE728 + 4 * i, f32(10 + i));
    // The counts must match the calls written in each ported function, because recorded calls are
    // tied to the planted sites in order.
    plant_call_counts(f, at::mnDiagram_CreatePopup,
                      {{at::GObj_Create, 1}, {at::TUL_JObjLoadJoint, 1}, {at::TUL_GObjObject_80390A70, 1},
                       {at::GObj_SetupGXLink, 1}, {at::TUL_JObjAddAnimAll, 1}, {at::TUL_JObjReqAnimAll, 1},
                       {at::TUL_JObjAnimAll, 1}, {at::TUL_MemAlloc, 1}, {at::OSReport, 1}, {at::__assert, 3},
                       {at::GObj_InitUserData, 1}, {at::lb_80011E24, 1}, {at::TUL_GObj_SetupProc, 1},
                       {at::mnDiagram_CreatePopupTexts, 1}, {at::TUL_JObjSetFlagsAll, 5},
                       {at::mnDiagram_CreateFighterIcon, 3}, {at::mn_8022F3D8, 4}, {at::TUL_JObjAddChild, 3},
                       {at::TUL_JObjSetMtxDirtySub, 2}});
    plant_call_counts(f, at::mnDiagram_CreatePopupTexts,
                      {{at::TUL_SisLib_803A6754, 5}, {at::lb_8000B1CC, 6}, {at::TUL_SisLib_803A6B98, 5},
                       {at::GetNameText, 3}, {at::gm_SelKindToCKind, 1}, {at::gm_80160C90, 1},
                       {at::GetPersistentNameData, 3}, {at::GetPersistentFighterData, 3}, {at::mn_GetDigitCount, 2},
                       {at::mn_GetDigitAt, 2}});
    plant_call_counts(f, at::mnDiagram_PopupAnimProc,
                      {{at::TUL_JObjAnimAll, 1}, {at::lb_8000B1CC, 6}, {at::TUL_JObjAnim, 2}, {at::mn_8022EFD8, 1},
                       {at::TUL_GObjProc_RemoveProc, 1}});
    plant_call_counts(f, at::mnDiagram_PopupCleanup, {{at::TUL_SisLib_803A5CC4, 5}, {at::TUL_Free, 1}});
  }
  void create(u32 row, u32 column, u32 mode) {
    rt::Regs& r = f.cpu().regs;
    r.gpr[3] = row;
    r.gpr[4] = column;
    r.gpr[5] = mode;
    f.call(at::mnDiagram_CreatePopup);
  }
  // Lists the joints whose flags were set, by index and in call order.
  std::vector<u32> hidden() const {
    std::vector<u32> joints;
    for (const auto& c : f.calls_to(at::TUL_JObjSetFlagsAll)) joints.push_back((c.arg(3) - kJoints) / 0x100);
    return joints;
  }
  // The five text words of the record, +0x38 to +0x48. Their order in memory is not the order in
  // which the texts are made.
  std::vector<u32> slots() {
    std::vector<u32> words;
    for (u32 slot = 0x38; slot <= 0x48; slot += 4) words.push_back(rt::read32(f.cpu(), kData + slot));
    return words;
  }
};

// Row fighter 4 gets one icon under joint 7, column fighter 9 gets two, under joints 10 and 2. The
// texts are stubbed, so their words in the record must still read as null.
TEST_F(GridPopup, FightersPopupHangsIconsAndHidesTheUnusedJoint) {
  f.stub(at::mnDiagram_CreatePopupTexts);
  create(4, 9, 0);
  rt::Cpu& cpu = f.cpu();
  EXPECT_EQ(rt::read32(cpu, kScreen + 0x40), kPopupGObj);
  for (u32 i = 0; i < 14; ++i) EXPECT_EQ(rt::read32(cpu, kData + 4 * i), joint(i));
  EXPECT_EQ(slots(), (std::vector<u32>{0, 0, 0, 0, 0}));
  const auto texts_call = f.calls_to(at::mnDiagram_CreatePopupTexts);
  ASSERT_EQ(texts_call.size(), 1u);
  EXPECT_EQ(texts_call[0].arg(3), kPopupGObj);
  EXPECT_EQ(texts_call[0].arg(4), 4u);
  EXPECT_EQ(texts_call[0].arg(5), 9u);
  const auto icons_made = f.calls_to(at::mnDiagram_CreateFighterIcon);
  ASSERT_EQ(icons_made.size(), 3u);
  EXPECT_EQ(icons_made[0].arg(3), 4u);
  EXPECT_EQ(icons_made[1].arg(3), 9u);
  EXPECT_EQ(icons_made[2].arg(3), 9u);
  const auto children = f.calls_to(at::TUL_JObjAddChild);
  ASSERT_EQ(children.size(), 3u);
  EXPECT_EQ(children[0].arg(3), joint(7));
  EXPECT_EQ(children[1].arg(3), joint(10));
  EXPECT_EQ(children[2].arg(3), joint(2));
  EXPECT_EQ(rt::read32(cpu, kIcons + 0x38), 0u);
  // These are the bits of -1.0f. The two column icons are shifted and the row icon stays at 0,
  // which is why the matrix is marked dirty twice and not three times.
  EXPECT_EQ(rt::read32(cpu, kIcons + 0x100 + 0x38), 0xBF800000u);
  EXPECT_EQ(rt::read32(cpu, kIcons + 0x200 + 0x38), 0xBF800000u);
  EXPECT_EQ(f.calls_to(at::TUL_JObjSetMtxDirtySub).size(), 2u);
  EXPECT_EQ(hidden(), std::vector<u32>{12});
  EXPECT_EQ(f.calls_to(at::mn_8022F3D8).size(), 4u);
}

// Off the diagonal joint 12 is hidden, for fighters as for names. On the diagonal joint 1 is
// hidden instead, and names also hide joint 9 before it. Fighters on the diagonal need two icons
// and names need none.
TEST_F(GridPopup, HiddenJointsByModeAndDiagonal) {
  f.stub(at::mnDiagram_CreatePopupTexts);
  struct Case {
    u32 row, column, mode;
    std::vector<u32> hidden;
    u32 icons;
  };
  for (const Case& c : {Case{4, 4, 0, {1}, 2}, Case{3, 8, 1, {12}, 0}, Case{3, 3, 1, {9, 1}, 0}}) {
    // Recorded calls pile up within a test, so the lists of one case would otherwise hold those of
    // the case before.
    f.clear_calls();
    create(c.row, c.column, c.mode);
    EXPECT_EQ(hidden(), c.hidden) << c.row << " " << c.column << " " << c.mode;
    EXPECT_EQ(f.calls_to(at::mnDiagram_CreateFighterIcon).size(), c.icons);
  }
}

// Calls the text function without create, so the object's record pointer and the joint table are
// set up by hand first. The record at 3 holds the count against 8 and the record at 8 the count
// against 3.
TEST_F(GridPopup, NamesTextsShowBothNamesAndBothCounts) {
  f.set_u32(kPopupGObj + 0x2C, kData);
  for (u32 i = 0; i < 14; ++i) f.set_u32(kData + 4 * i, joint(i));
  // The largest halfword shows that the count is read unsigned: it must reach the digit functions
  // as 65535, where a signed read would give -1.
  f.set_u16(kNames + 420 * 3 + 2 * 8, 65535);  // 3 against 8
  f.set_u16(kNames + 420 * 8 + 2 * 3, 0);      // 8 against 3
  f.set_u32(0x804D4FA0, 0x01020304);
  rt::Regs& r = f.cpu().regs;
  // The stack pointer as it stands inside the function, whose frame is 120 bytes. The digit buffer
  // lies at +0x30 from there, and it can still be read after the return because nothing has
  // overwritten it.
  const u32 sp = r.gpr[1] - 120;
  r.gpr[3] = kPopupGObj;
  r.gpr[4] = 0x103;  // only the low byte counts for the look-ups
  r.gpr[5] = 0x208;
  r.gpr[6] = 1;
  f.call(at::mnDiagram_CreatePopupTexts);
  rt::Cpu& cpu = f.cpu();
  // The row name is made first, then the column name twice, then the two counts. In the record
  // each count sits right behind a name, so the fourth text lands in the second word.
  EXPECT_EQ(slots(), (std::vector<u32>{text(0), text(3), text(1), text(4), text(2)}));
  const auto prints = f.calls_to(at::TUL_SisLib_803A6B98);
  ASSERT_EQ(prints.size(), 5u);
  EXPECT_EQ(prints[0].arg(4), 0x80700003u);
  EXPECT_EQ(prints[1].arg(4), 0x80700008u);
  EXPECT_EQ(prints[2].arg(4), 0x80700008u);
  EXPECT_EQ(prints[4].arg(3), text(4));
  EXPECT_EQ(prints[4].arg(4), sp + 0x30);
  EXPECT_FALSE(prints[4].float_args());
  // The last count (0) left "0" and the terminator in the buffer.
  EXPECT_EQ(rt::read8(cpu, sp + 0x30), u8('0'));
  // Both counts share one buffer. The first left 65535 in it, so the terminator right after the
  // "0" is what cuts off the old digits.
  EXPECT_EQ(rt::read8(cpu, sp + 0x31), 0xEEu);
  // Row name: joint 8 at the row name offset, Y negated, style 0, colour.
  EXPECT_EQ(rt::read32(cpu, text(0) + 0), ppc::stfs_bits(8.0));
  EXPECT_EQ(rt::read32(cpu, text(0) + 4), ppc::stfs_bits(-2.0));
  EXPECT_EQ(rt::read32(cpu, text(0) + 8), ppc::stfs_bits(10.0));
  EXPECT_EQ(rt::read8(cpu, text(0) + 0x4A), 0u);
  EXPECT_EQ(rt::read32(cpu, text(0) + 0x30), 0x01020304u);
  EXPECT_EQ(rt::read32(cpu, text(0) + 0x24), 0x3D5566CFu);
  // Column names at joints 10 and 2, narrower.
  EXPECT_EQ(rt::read32(cpu, text(1) + 0), ppc::stfs_bits(10.0));
  EXPECT_EQ(rt::read32(cpu, text(2) + 0), ppc::stfs_bits(2.0));
  // As singles these bits are 0.035 and 0.05, against about 0.0521 in the same field of the row
  // name.
  EXPECT_EQ(rt::read32(cpu, text(1) + 0x24), 0x3D0F5C29u);
  EXPECT_EQ(rt::read32(cpu, text(1) + 0x28), 0x3D4CCCCDu);
  // Row KOs at joint 11, column KOs at joint 3.
  EXPECT_EQ(rt::read32(cpu, text(3) + 0), ppc::stfs_bits(11.0));
  EXPECT_EQ(rt::read32(cpu, text(4) + 0), ppc::stfs_bits(3.0));
  EXPECT_EQ(rt::read32(cpu, text(4) + 8), ppc::stfs_bits(13.0));
  const auto counts = f.calls_to(at::mn_GetDigitCount);
  ASSERT_EQ(counts.size(), 2u);
  EXPECT_EQ(counts[0].arg(3), 65535u);
  EXPECT_EQ(counts[1].arg(3), 0u);
}

// On the diagonal fighters count two numbers, first the entry of fighter 6 against itself, 45, and
// then the halfword at +0x34, 321. Names count just the one at +0xF0, 7, and make one text fewer.
TEST_F(GridPopup, DiagonalTextsShowTheOwnCount) {
  f.set_u32(kPopupGObj + 0x2C, kData);
  for (u32 i = 0; i < 14; ++i) f.set_u32(kData + 4 * i, joint(i));
  f.set_u16(kFighters + 172 * 6 + 0x34, 321);
  f.set_u16(kFighters + 172 * 6 + 2 * 6, 45);
  f.set_u16(kNames + 420 * 6 + 0xF0, 7);
  rt::Regs& r = f.cpu().regs;
  const u32 sp = r.gpr[1] - 120;
  struct Case {
    u32 mode;
    std::vector<u32> counted;
    u32 texts_made;
  };
  for (const Case& c : {Case{0, {45, 321}, 3}, Case{1, {7}, 2}}) {
    f.clear_calls();
    texts = 0;
    // A recognisable value in the five words, so that a text address found there afterwards was
    // stored by this call.
    for (u32 slot = 0x38; slot <= 0x48; slot += 4) f.set_u32(kData + slot, 0xDEAD);
    r.gpr[3] = kPopupGObj;
    r.gpr[4] = 6;
    r.gpr[5] = 6;
    r.gpr[6] = c.mode;
    f.call(at::mnDiagram_CreatePopupTexts);
    std::vector<u32> counted;
    for (const auto& call : f.calls_to(at::mn_GetDigitCount)) counted.push_back(call.arg(3));
    EXPECT_EQ(counted, c.counted) << c.mode;
    EXPECT_EQ(texts, c.texts_made);
    // The own count sits at joint 13.
    EXPECT_EQ(rt::read32(f.cpu(), rt::read32(f.cpu(), kData + 0x44)), ppc::stfs_bits(13.0));
    // The terminator follows the last count printed: at offset 3 behind 321 and at offset 1 behind
    // 7.
    EXPECT_EQ(rt::read8(f.cpu(), sp + 0x30 + u32(std::to_string(c.counted.back()).size())), 0xEEu);
  }
  EXPECT_EQ(f.calls_to(at::gm_80160C90).size(), 0u);
}

// Two of the five text words are filled and the others are null, so the process and the cleanup
// must both skip empty ones. With no column name set, the text in +0x44 ends up at joint 13, as on
// the diagonal.
TEST_F(GridPopup, TheProcessKeepsTextsOnTheirJointsAndEndsWithTheAnimation) {
  f.set_u32(kPopupGObj + 0x2C, kData);
  for (u32 i = 0; i < 14; ++i) f.set_u32(kData + 4 * i, joint(i));
  f.set_u32(kData + 0x38, text(0));
  f.set_u32(kData + 0x3C, 0);
  f.set_u32(kData + 0x40, 0);
  f.set_u32(kData + 0x44, text(4));
  f.set_u32(kData + 0x48, 0);
  f.set_f32(0x803EE790, 20.0f);
  f64 frame = 19.0;
  // Captures frame by reference, so assigning it later changes the answer of the next call. The
  // value goes into both halves of the float register.
  f.stub(at::mn_8022EFD8, [&](rt::Cpu& c) { c.regs.fpr[1] = {frame, frame}; });
  f.cpu().regs.gpr[3] = kPopupGObj;
  f.call(at::mnDiagram_PopupAnimProc);
  rt::Cpu& cpu = f.cpu();
  // Creation leaves 0 in this byte of the text, and the process sets it to 1.
  EXPECT_EQ(rt::read8(cpu, text(0) + 0x4A), 1u);
  EXPECT_EQ(rt::read32(cpu, text(4) + 0), ppc::stfs_bits(13.0));
  EXPECT_EQ(f.calls_to(at::lb_8000B1CC).size(), 3u);
  EXPECT_TRUE(f.calls_to(at::TUL_GObjProc_RemoveProc).empty());
  // The end frame was set to 20. At 19 the process stays, and on reaching 20 exactly it removes
  // itself.
  frame = 20.0;
  // r3 is a volatile register in the PowerPC convention, so the argument has to be loaded again
  // for the second call.
  f.cpu().regs.gpr[3] = kPopupGObj;
  f.call(at::mnDiagram_PopupAnimProc);
  EXPECT_EQ(f.calls_to(at::TUL_GObjProc_RemoveProc).size(), 1u);

  f.clear_calls();
  // The cleanup takes the record itself, not the object that holds it. It drops the texts that
  // exist and frees the record once.
  f.cpu().regs.gpr[3] = kData;
  f.call(at::mnDiagram_PopupCleanup);
  const auto dropped = f.calls_to(at::TUL_SisLib_803A5CC4);
  ASSERT_EQ(dropped.size(), 2u);
  EXPECT_EQ(dropped[0].arg(3), text(0));
  EXPECT_EQ(dropped[1].arg(3), text(4));
  ASSERT_EQ(f.calls_to(at::TUL_Free).size(), 1u);
  EXPECT_EQ(f.calls_to(at::TUL_Free)[0].arg(3), kData);
}

}  // namespace
}  // namespace korv::game::mn_diagram_grid_popup_smoke
