// The trophy display's model builders: the symbol tables copied into the
// builder's frame, the last group, the joint checks and marking, the debug
// line's buffer and order, the result kept over the debug calls; the full
// model's release rules, the flag words read after loading, the scale read
// before each store; and the two small entry points.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "ty_display_scene_fixture.h"

namespace korv::game::ty_display_scene_fixture::model_builders {
namespace {

// Calls the port's builders through the display fixture and checks details that belong to the port
// alone: the frame layout, saved registers, call order and values read again between steps. One
// fixture prepares an entry of group 42 for the group model, the other a shown object and its
// joint for the full model. Their stubs derive results from arguments or write globals in the
// middle of a run, so a value read at the wrong time gives another result. Frame addresses are
// counted from the stack pointer kept before the run.
constexpr u32 kEntry = 0x806A0000;
constexpr u32 kJointSymbols = 0x803B8988, kAnimSymbols = 0x803B8A34;

// Thrown by the assert stub to leave the run at the failed check; if the stub returned, the
// builder would go on with a null joint. It carries r4, the line number given to the assert.
struct AssertStop {
  u32 line;
};

// Group 42 is the last index of the 43-word tables, so an index or a copy that is one short shows
// up here.
struct TyDisplayModelBuild : ::testing::Test, DisplayFixture {
  u32 sp = 0;
  TyDisplayModelBuild() : DisplayFixture(kBuildModel) {
    f.stub(kDisplayEntry, [](rt::Cpu& c) { c.regs.gpr[3] = kEntry; });
    f.set_u8(kEntry + 4, 42);
    f.set_u8(kEntry + 5, 0xC3);
    f.set_f32(kEntry + 8, 1.5f);
    f.set_f32(kEntry + 12, -2.5f);
    for (u32 i = 0; i < 43; ++i) {
      f.set_u32(kScene + 0x50 + 4 * i, 0x806B0000 + 0x100 * i);
      f.set_u32(kJointSymbols + 4 * i, 0x803C0000 + 0x10 * i);
      f.set_u32(kAnimSymbols + 4 * i, 0x803D0000 + 0x10 * i);
    }
    f.set_u8(0x804D7849, 0x8A);
    f.stub(kAssert, [](rt::Cpu& c) { throw AssertStop{c.regs.gpr[4]}; });
    sp = f.cpu().regs.gpr[1];
  }
  // Follows a joint symbol through the fixture's stubs: the address lookup adds 0x1000 and the
  // joint load 0x10000. For group 42, 0x803C02A0 becomes 0x803C12A0 and then 0x803D12A0.
  static constexpr u32 joint_of(u32 group) { return 0x803C0000 + 0x10 * group + 0x1000 + 0x10000; }
};

TEST_F(TyDisplayModelBuild, TheLastGroupComesFromTheCopiedTablesInTheFrame) {
  rt::Cpu& c = f.cpu();
  for (u32 i = 0; i < 6; ++i) c.regs.gpr[26 + i] = 0x26000026 + i;
  c.regs.fpr[31] = {12.125, 0.0};
  run(kBuildModel, 0x1FF);
  // The frame is 432 bytes: the animation table at 12, the joint table at 184, the text buffer at
  // 356, r26 to r31 at 400 and f31 at 424. Each table takes 172 bytes, so the areas follow one
  // another without overlap, and a longer copy would run into its neighbour.
  const u32 r1 = sp - 432;
  EXPECT_EQ(c.regs.gpr[3], gobj_at(0));
  EXPECT_EQ(f.calls_to(kDisplayEntry).at(0).arg(3), 0x1FFu);
  for (u32 i = 0; i < 43; ++i) {
    EXPECT_EQ(word(r1 + 184 + 4 * i), 0x803C0000 + 0x10 * i) << i;
    EXPECT_EQ(word(r1 + 12 + 4 * i), 0x803D0000 + 0x10 * i) << i;
  }
  const auto lookups = f.calls_to(kPublicAddress);
  // Two lookups are enough for group 42: its own model and the common tree, which comes from the
  // archive of group 41.
  ASSERT_EQ(lookups.size(), 2u);
  EXPECT_EQ(lookups[0].arg(3), 0x806B0000u + 0x100 * 42);
  EXPECT_EQ(lookups[0].arg(4), 0x803C0000u + 0x10 * 42);
  EXPECT_EQ(lookups[1].arg(3), 0x806B0000u + 0x100 * 41);  // the common tree's group
  EXPECT_EQ(lookups[1].arg(4), 0x803FF01Cu);
  const auto anims = f.calls_to(kAttachAnims).at(0);
  EXPECT_EQ((std::vector<u32>{anims.arg(3), anims.arg(4), anims.arg(5), anims.arg(6), anims.arg(7), anims.arg(8)}),
            (std::vector<u32>{joint_of(42), 0, 0x803D0000 + 0x10 * 42, 0, 0x806B0000 + 0x100 * 42, 0xC3}));
  const auto children = f.calls_to(kAddChild);
  ASSERT_EQ(children.size(), 2u);
  EXPECT_EQ(children[0].arg(3), joint_at(200));
  EXPECT_EQ(children[1].arg(3), joint_at(200));
  EXPECT_EQ(f.calls_to(kAttachObject).at(0).arg(4), 0x8Au);
  const auto create = f.calls_to(kGObjCreate).at(0);
  EXPECT_EQ((std::vector<u32>{create.arg(3), create.arg(4), create.arg(5)}), (std::vector<u32>{6, 7, 0}));
  // The group joint is added and animated before the common tree is looked up, so the animation
  // calls reach the group's joint alone.
  EXPECT_EQ(order_of(f, {kGObjCreate, kJointAlloc, kAttachObject, kSetupGXLink, kPublicAddress, kLoadJoint,
                         kAddChild, kAttachAnims, kRemoveAnims}),
            (std::vector<u32>{kGObjCreate, kJointAlloc, kAttachObject, kSetupGXLink, kPublicAddress, kLoadJoint,
                              kAddChild, kAttachAnims, kRemoveAnims, kPublicAddress, kLoadJoint, kAddChild}));
  // Saved and given back.
  EXPECT_EQ(rt::read64(c, r1 + 424), std::bit_cast<u64>(12.125));
  // The saved copies are looked for in the frame as well as in the registers, since untouched
  // registers would pass without any save.
  for (u32 i = 0; i < 6; ++i) {
    EXPECT_EQ(word(r1 + 400 + 4 * i), 0x26000026 + i) << i;
    EXPECT_EQ(c.regs.gpr[26 + i], 0x26000026 + i) << i;
  }
  EXPECT_EQ(c.regs.fpr[31].ps0, 12.125);
  // By the PowerPC convention the frame's first word points back to the caller's frame, and the
  // return address is stored 4 bytes into that one.
  EXPECT_EQ(word(r1), sp);
  EXPECT_EQ(word(sp + 4), testing::kReturnAddress);
  EXPECT_EQ(c.regs.gpr[1], sp);
}

// Both coordinates are stored whatever the flags are; the flags decide only about the marks. No
// mark is made with 0x02000000, nor with 0x40 unless 0x00800000 is set too. The stub does not set
// 0x40 itself, so with flags 0 both the x store and the z store mark the joint and the count is 2.
TEST_F(TyDisplayModelBuild, TheGroupJointMovesToTheEntryByTheMarkingRule) {
  struct Case {
    u32 flags, marks;
  };
  const u32 j = joint_of(42);
  for (const Case& k : {Case{0, 2}, Case{0x40, 0}, Case{0x02000000, 0}, Case{0x00800040, 2}}) {
    f.clear_calls();
    // Restarts the fixture's numbering of made objects, so each case gets the same addresses as
    // the first.
    made = 0;
    f.set_u32(j + 0x14, k.flags);
    run(kBuildModel, 3);
    EXPECT_EQ(single(j + 0x38), 1.5f);
    EXPECT_EQ(single(j + 0x40), -2.5f);
    const auto marks = f.calls_to(kMarkDirty);
    EXPECT_EQ(marks.size(), k.marks) << std::hex << k.flags;
    for (const auto& m : marks) EXPECT_EQ(m.arg(3), j);
  }
  // A model file without the joint: the x store's check stops the game.
  f.clear_calls();
  // Only the common tree's descriptor still gives a joint. The group joint is null, and the run
  // has to end at the first coordinate store.
  f.stub(kLoadJoint, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] == 0x803FF01C + 0x1000 ? 0x80690000 : 0; });
  try {
    run(kBuildModel, 3);
    FAIL() << "no stop";
  } catch (const AssertStop& s) {
    EXPECT_EQ(s.line, 932u);
  }
  EXPECT_EQ(f.calls_to(kAssert).at(0).arg(3), 0x804D5AACu);
  EXPECT_EQ(f.calls_to(kAssert).at(0).arg(5), 0x804D5AB4u);
}

// The three stubs leave junk in r3, as a real call may. The builder has to keep its object
// elsewhere and put it back into r3 at the end; otherwise the caller would get 0xBAD0BAD0 from the
// last call.
TEST_F(TyDisplayModelBuild, TheDebugLineUsesTheFrameBufferAndTheResultSurvivesIt) {
  f.set_u32(kDebugTextWord, 0x806C0000);
  f.stub(kShowFullModel, [](rt::Cpu& c) { c.regs.gpr[3] = 0xBAD0BAD0; });
  f.stub(kSprintf, [](rt::Cpu& c) { c.regs.gpr[3] = 0x12; });
  f.stub(kTextPrint, [](rt::Cpu& c) { c.regs.gpr[3] = 0xBAD1BAD1; });
  run(kBuildModel, 0x1FF);
  EXPECT_EQ(f.cpu().regs.gpr[3], gobj_at(0));
  const u32 r1 = sp - 432;
  const auto line = f.calls_to(kSprintf).at(0);
  // The text is formatted into the builder's own frame, right after the joint table, so it is gone
  // once the builder returns and must be printed before that.
  EXPECT_EQ(line.arg(3), r1 + 356);
  EXPECT_EQ(line.arg(4), 0x803FF19Cu);
  EXPECT_EQ(line.farg(1), 1.5);
  EXPECT_EQ(line.farg(2), -2.5);
  EXPECT_TRUE(line.float_args());
  const auto print = f.calls_to(kTextPrint).at(0);
  EXPECT_EQ(print.arg(3), 0x806C0000u);
  EXPECT_EQ(print.arg(4), r1 + 356);
  // The full model gets the builder's own argument, kept over all the calls before it.
  EXPECT_EQ(f.calls_to(kShowFullModel).at(0).arg(3), 0x1FFu);
  // Both trees hang in the model before the text is touched, and the full model comes last, after
  // the print.
  EXPECT_EQ(order_of(f, {kAddChild, kTextErase, kTextCursor, kSprintf, kTextPrint, kShowFullModel}),
            (std::vector<u32>{kAddChild, kAddChild, kTextErase, kTextCursor, kSprintf, kTextPrint, kShowFullModel}));
}

// The load stub writes the two flag words, which start with other values, so a read before the
// load would pass on 0x11111111 or 0x22222222.
struct TyDisplayFullModelShow : ::testing::Test, DisplayFixture {
  static constexpr u32 kShown = 0x806D0000, kJoint = 0x806D1000;
  u32 sp = 0;
  TyDisplayFullModelShow() : DisplayFixture(kShowFullModel) {
    f.stub(kShowTrophyModel, [](rt::Cpu& c) {
      rt::write32(c, 0x804A2AAC, 0x80600A00);
      rt::write32(c, 0x804A2AB0, 0x80600B00);
      c.regs.gpr[3] = kShown;
    });
    f.set_u32(kShown + 0x28, kJoint);
    f.set_u32(0x804A2AAC, 0x11111111);
    f.set_u32(0x804A2AB0, 0x22222222);
    f.set_f32(0x804DE01C, 0.75f);
    f.set_f32(0x804DE020, 1.5f);
    f.set_f32(kJoint + 0x38, 2.f);
    f.stub(kAssert, [](rt::Cpu& c) { throw AssertStop{c.regs.gpr[4]}; });
    sp = f.cpu().regs.gpr[1];
  }
  void show(u32 trophy) {
    f.clear_calls();
    run(kShowFullModel, trophy);
  }
};

// A file without a shown model, or a shown model without a file, is left alone and its word keeps
// its value. With both set the file is freed once and its word cleared. In each case the new
// object replaces the old one in the model word, and no object is freed here.
TEST_F(TyDisplayFullModelShow, TheLastFileIsReleasedOnlyWhenBothWordsAreSet) {
  struct Case {
    u32 shown, file;
    bool frees;
  };
  for (const Case& k : {Case{0, 0x806F0000, false}, Case{0x806E0000, 0, false}, Case{0x806E0000, 0x806F0000, true}}) {
    f.set_u32(kFullModelWord, k.shown);
    f.set_u32(0x804A2DE4, k.file);
    show(5);
    EXPECT_EQ(f.calls_to(kFreeArchive).size(), k.frees ? 1u : 0u);
    EXPECT_EQ(word(0x804A2DE4), k.frees ? 0u : k.file);
    EXPECT_EQ(word(kFullModelWord), kShown);
    EXPECT_TRUE(f.calls_to(kGObjFree).empty());
  }
}

// Only the low 16 bits count, and bit 15 is the sign: 0x7FFF stays, 0x8000 becomes 0xFFFF8000, and
// 0x00018001 loses its upper half before it becomes 0xFFFF8001.
TEST_F(TyDisplayFullModelShow, TheTrophyGoesAsASignedHalfword) {
  for (const auto& [trophy, passed] : std::vector<std::pair<u32, u32>>{
           {0x7FFF, 0x7FFF}, {0x8000, 0xFFFF8000}, {0x00018001, 0xFFFF8001}, {292, 292}}) {
    show(trophy);
    const auto load = f.calls_to(kLoadTrophyModel).at(0);
    EXPECT_EQ((std::vector<u32>{load.arg(3), load.arg(4), load.arg(5)}), (std::vector<u32>{0x804A2DD0, passed, 0}))
        << std::hex << trophy;
    EXPECT_EQ(f.calls_to(kShowTrophyModel).at(0).arg(3), 0x804A2DD0u);
  }
}

TEST_F(TyDisplayFullModelShow, FlagWordsAreReadAfterTheLoadAndTheScaleBeforeEachStore) {
  // Raises the scale word by 1 at each mark, between one store and the next. The three scale
  // stores then read 0.75, 1.75 and 2.75; a scale read once and kept would give 0.75 three times.
  // The fourth store, x, adds the offset to the joint's own value: 2.0 + 1.5 = 3.5.
  f.stub(kMarkDirty, [](rt::Cpu& c) {
    const f32 v = std::bit_cast<f32>(rt::read32(c, 0x804DE01C));
    rt::write32(c, 0x804DE01C, std::bit_cast<u32>(v + 1.f));
  });
  show(9);
  std::vector<std::pair<u32, u32>> flags;
  for (const auto& c : f.calls())
    if (c.target == kClearFlagsAll || c.target == kSetFlagsAll) flags.push_back({c.arg(3), c.arg(4)});
  // The first joint is cleared both before and after the second is set, so the order and the
  // repetition are part of the expected result.
  EXPECT_EQ(flags, (std::vector<std::pair<u32, u32>>{{0x80600A00, 0x10}, {0x80600B00, 0x10}, {0x80600A00, 0x10}}));
  EXPECT_EQ(order_of(f, {kClearFlagsAll, kSetFlagsAll}),
            (std::vector<u32>{kClearFlagsAll, kSetFlagsAll, kClearFlagsAll}));
  EXPECT_EQ(single(kJoint + 0x2C), 0.75f);
  EXPECT_EQ(single(kJoint + 0x30), 1.75f);
  EXPECT_EQ(single(kJoint + 0x34), 2.75f);
  EXPECT_EQ(single(kJoint + 0x38), 3.5f);
  const auto marks = f.calls_to(kMarkDirty);
  ASSERT_EQ(marks.size(), 4u);
  for (const auto& m : marks) EXPECT_EQ(m.arg(3), kJoint);
  // The frame is 40 bytes, and its first word points back to the caller's frame.
  EXPECT_EQ(word(sp - 40), sp);
  EXPECT_EQ(word(sp + 4), testing::kReturnAddress);
  EXPECT_EQ(f.cpu().regs.gpr[1], sp);
}

// Flags 0x02000000 and 0x40 each stop the marks but not the stores. With a null joint the two
// clearing calls have already run when the check stops the game, which shows that the flag changes
// come before the first joint access.
TEST_F(TyDisplayFullModelShow, AFixedJointIsNotMarkedAndAMissingOneStops) {
  f.set_u32(kJoint + 0x14, 0x02000000);
  show(9);
  EXPECT_TRUE(f.calls_to(kMarkDirty).empty());
  EXPECT_EQ(single(kJoint + 0x34), 0.75f);
  f.set_u32(kJoint + 0x14, 0x40);
  show(9);
  EXPECT_TRUE(f.calls_to(kMarkDirty).empty());

  f.set_u32(kShown + 0x28, 0);
  try {
    show(9);
    FAIL() << "no stop";
  } catch (const AssertStop& s) {
    EXPECT_EQ(s.line, 776u);
  }
  EXPECT_EQ(f.calls_to(kAssert).at(0).arg(3), 0x804D5AACu);
  EXPECT_EQ(f.calls_to(kAssert).at(0).arg(5), 0x804D5AB4u);
  EXPECT_EQ(f.calls_to(kClearFlagsAll).size(), 2u);
}

TEST(TyDisplaySmallEntries, TheArchiveWordsAreClearedAscendingAndTheDataLoadKeepsItsArguments) {
  DisplayFixture d(kClearGroupArchives);
  const u32 sp = d.f.cpu().regs.gpr[1];
  for (int pass = 0; pass < 2; ++pass) {
    // Fills one word more at each end of the 43. Both must keep the pattern, while the write log
    // shows single words of 0 in rising order, with none skipped or written twice.
    for (u32 a = kGroupArchiveWords - 4; a <= 0x804A2E94; a += 4) d.f.set_u32(a, 0x8E8E8E8E);
    const mem::WriteLog log = d.f.call(kClearGroupArchives);
    ASSERT_EQ(log.size(), 43u) << pass;
    for (u32 i = 0; i < 43; ++i) {
      EXPECT_EQ(log[i].addr, kGroupArchiveWords + 4 * i);
      EXPECT_EQ(log[i].data, (std::vector<u8>{0, 0, 0, 0}));
    }
    EXPECT_EQ(d.word(kGroupArchiveWords - 4), 0x8E8E8E8Eu);
    EXPECT_EQ(d.word(0x804A2E94), 0x8E8E8E8Eu);
    EXPECT_TRUE(d.f.calls().empty());
    EXPECT_EQ(d.f.cpu().regs.gpr[1], sp);
  }

  DisplayFixture e(kLoadTrophyData);
  rt::Cpu& c = e.f.cpu();
  const u32 esp = c.regs.gpr[1];
  // All eight integer argument registers get different values, so a wrapper that changes or swaps
  // one is noticed even if the function uses fewer.
  for (u32 r = 3; r <= 10; ++r) c.regs.gpr[r] = 0x80000000 + r;
  e.f.call(kLoadTrophyData);
  const auto load = e.f.calls_to(kTrophyData);
  ASSERT_EQ(load.size(), 1u);
  for (u32 r = 3; r <= 10; ++r) EXPECT_EQ(load[0].arg(r), 0x80000000 + r) << r;
  // The callee runs in a frame of just 8 bytes below the caller's: room for the back link and a
  // link register slot.
  EXPECT_EQ(load[0].sp, esp - 8);
  EXPECT_EQ(e.word(esp - 8), esp);
  EXPECT_EQ(e.word(esp + 4), testing::kReturnAddress);
  EXPECT_EQ(c.regs.gpr[1], esp);
}

}  // namespace
}  // namespace korv::game::ty_display_scene_fixture::model_builders
