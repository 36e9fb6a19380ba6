// The staff roll's entry proc on the port fixture: the tree stepped by speed
// unless paused; the two text lines made for a shown entry with their
// arguments, scales, switches, messages by condition and language, and the
// hit colour; lines freed when the anchor hides; the conditions of entries
// 197 and 94; the listing with its view matrices and the depth sort.
#include <array>

#include "gm_staffroll_fixture.h"

namespace korv::game::gm_staffroll {
namespace {

// Addresses used by these tests alone: a condition function, and the object whose word at 0x28
// points to the tree root.
constexpr u32 kCondition = 0x80A80000;
constexpr u32 kEntryGObj = 0x80C97000;

// Guest memory outlives run(), so a test that loops over cases must reset what the last round
// left.
struct StaffRollEntries : ::testing::Test, StaffRollFixture {
  std::map<u32, f32> depth_of;  // by anchor
  StaffRollEntries() {
    stub(kCondition);
    f.set_u32(kEntryGObj + 0x28, kRoot);
    // Multiplies nothing: it finds the anchor from the second argument, which points 0x44 bytes
    // into it, and writes the chosen depth to byte 44 of the destination. In a 3 by 4 float matrix
    // that is the z translation, (2 * 4 + 3) * 4 = 44. Anchors without a depth tie at -1.0.
    effects[kMtxConcat] = [this](rt::Cpu& c) {
      const u32 anchor = c.regs.gpr[4] - 0x44;
      const auto it = depth_of.find(anchor);
      rt::write32(c, c.regs.gpr[5] + 44, std::bit_cast<u32>(it == depth_of.end() ? -1.0f : it->second));
    };
  }
  u32 child(u32 i) const { return 0x80B00000 + 0x100 * i; }
  u32 anchor(u32 i) const { return 0x80B40000 + 0x100 * i; }
  // A tree of n entries; the anchors listed in `hidden` carry the hidden flag.
  void tree(u32 n, const std::vector<u32>& hidden = {}) {
    // Offset 0x10 links to the first child and 0x08 to the next sibling, so the entries form a
    // chain under the root and each anchor lies two levels below its entry.
    f.set_u32(kRoot + 0x10, n ? child(0) : 0);
    for (u32 i = 0; i < n; ++i) {
      const u32 mid = 0x80B20000 + 0x100 * i;
      f.set_u32(child(i) + 0x08, i + 1 < n ? child(i + 1) : 0);
      f.set_u32(child(i) + 0x10, mid);
      f.set_u32(mid + 0x10, anchor(i));
      f.set_u32(anchor(i) + 0x14, 0x80000000);
    }
    for (const u32 i : hidden) f.set_u32(anchor(i) + 0x14, 0x80000010);
  }
  // Entry i carries a condition at kCondition with argument `arg`.
  void condition(u32 i, u16 arg) {
    f.set_u8(credit(i) + 16, 0x80);
    // Calls are counted at kCondition although bit 1 is set here, as a PowerPC branch ignores the
    // low two bits of its target.
    f.set_u32(credit(i) + 4, kCondition | 2);
    f.set_u16(credit(i) + 8, arg);
  }
  void run() {
    f.cpu().regs.gpr[3] = kEntryGObj;
    f.call(kEntryProc);
  }
  std::vector<u32> listed() {
    std::vector<u32> out;
    for (u32 k = 0; k < rt::read32(f.cpu(), kCount); ++k) out.push_back(rt::read32(f.cpu(), sorted(k)));
    return out;
  }
};

TEST_F(StaffRollEntries, TheTreeStepsBySpeedUnlessPausedAndTheListingRunsAnyway) {
  tree(2);
  struct Case {
    u32 paused, speed, steps;
  };
  // 0xFFFFFFFF gives no step, so the speed counts as signed: -1, not four billion steps.
  for (const Case c : {Case{0, 1, 1}, Case{0, 6, 6}, Case{1, 6, 0}, Case{0, 0, 0}, Case{0, 0xFFFFFFFF, 0}}) {
    f.clear_calls();
    f.set_u32(kPaused, c.paused);
    f.set_u32(kSpeed, c.speed);
    run();
    EXPECT_EQ(calls_of(kAnimAll), c.steps) << c.speed << " " << c.paused;
    EXPECT_EQ(listed(), (std::vector<u32>{0, 1}));
  }
}

TEST_F(StaffRollEntries, AShownEntryGetsTwoLinesWithTheirArgumentsScalesAndMessages) {
  tree(8, {});
  // Entry 7 shown, 0 to 6 already have lines.
  for (u32 i = 0; i < 7; ++i) f.set_u32(info(i), 0x80EF0000);
  answers[kSavedJP] = {0, 0};
  run();
  const auto texts = f.calls_to(kNewText);
  ASSERT_EQ(texts.size(), 2u);
  // Compared as single-precision bits: 0xC0533333 is -3.3, 0xC0F9999A is -7.8 and 0x42C80000 is
  // 100. The lines differ in the second argument alone.
  const std::array<u32, 5> first_f = {0, 0xC0533333, 0, 0, 0x42C80000};
  const std::array<u32, 5> second_f = {0, 0xC0F9999A, 0, 0, 0x42C80000};
  for (u32 k = 0; k < 5; ++k) {
    EXPECT_EQ(ppc::stfs_bits(texts[0].farg(k + 1)), first_f[k]) << k;
    EXPECT_EQ(ppc::stfs_bits(texts[1].farg(k + 1)), second_f[k]) << k;
  }
  EXPECT_EQ(texts[0].arg(3), 0u);
  EXPECT_EQ(texts[0].arg(4), 0u);
  const u32 first = kTexts, second = kTexts + 0x100;
  EXPECT_EQ(rt::read32(f.cpu(), info(7)), first);
  EXPECT_EQ(rt::read32(f.cpu(), info(7) + 4), second);
  for (const u32 t : {first, second})
    for (const u32 s : {0x49u, 0x4Au, 0x4Cu}) EXPECT_EQ(rt::read8(f.cpu(), t + s), 1u) << std::hex << t << " " << s;
  EXPECT_EQ(rt::read32(f.cpu(), first + 0x24), 0x3E0C154Cu);
  EXPECT_EQ(rt::read32(f.cpu(), first + 0x28), 0x3E560419u);
  EXPECT_EQ(rt::read32(f.cpu(), second + 0x24), 0x3DCCCCCDu);
  EXPECT_EQ(rt::read32(f.cpu(), second + 0x28), 0x3DCCCCCDu);
  const auto messages = f.calls_to(kSetMessage);
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0].arg(3), first);
  // Each entry has a block of 15 messages: for entry 7 it starts at 105, so the lines take 109 and
  // 107.
  EXPECT_EQ(messages[0].arg(4), 15u * 7 + 4);
  EXPECT_EQ(messages[1].arg(3), second);
  EXPECT_EQ(messages[1].arg(4), 15u * 7 + 2);
  // No hit yet: the colour stays.
  EXPECT_EQ(rt::read32(f.cpu(), first + 0x8C), 0u);
}

TEST_F(StaffRollEntries, FirstLineScaleAndLanguageByEntry) {
  struct Case {
    u32 i;
    u32 saved_jp, setting_jp;
    u32 scale_x, message;
  };
  // With the saved language Japanese the first line takes offset 3 of its block, otherwise 4.
  // Entries 183, 193 and 195 go by the setting instead: 183 with saved 1 and setting 0 gets 15 *
  // 183 + 4 = 2749, and with the two swapped 2748.
  const Case cases[] = {
      {0, 1, 0, 0x3E560419, 3},    {182, 1, 0, 0x3E560419, 15 * 182 + 3}, {176, 1, 0, 0x3E0C154C, 15 * 176 + 3},
      {183, 1, 0, 0x3E0C154C, 15 * 183 + 4}, {183, 0, 1, 0x3E0C154C, 15 * 183 + 3},
      {193, 1, 0, 0x3E0C154C, 15 * 193 + 4}, {195, 0, 1, 0x3E0C154C, 15 * 195 + 3},
      {190, 1, 1, 0x3E0C154C, 15 * 190 + 3}, {5, 0, 1, 0x3E0C154C, 15 * 5 + 4},
  };
  for (const Case& c : cases) {
    f.clear_calls();
    texts_made = 0;
    tree(c.i + 1);
    // A nonzero first word means the entry already has its lines, so c.i alone gets new ones, and
    // with texts_made back at 0 they start at kTexts.
    for (u32 i = 0; i < 198; ++i) f.set_u32(info(i), i == c.i ? 0 : 0x80EF0000);
    effects[kSavedJP] = [v = c.saved_jp](rt::Cpu& cpu) { cpu.regs.gpr[3] = v; };
    answers[kSettingJP] = {c.setting_jp};
    run();
    EXPECT_EQ(rt::read32(f.cpu(), kTexts + 0x24), c.scale_x) << c.i;
    const auto messages = f.calls_to(kSetMessage);
    ASSERT_FALSE(messages.empty()) << c.i;
    EXPECT_EQ(messages[0].arg(4), c.message) << c.i;
    const bool own = c.i == 183 || c.i == 193 || c.i == 195;
    EXPECT_EQ(calls_of(kSettingJP), own ? 1u : 0u) << c.i;
  }
}

TEST_F(StaffRollEntries, Entry197IsListedWithItsLockedLineWhenItsConditionFails) {
  for (const u32 jp : {1u, 0u}) {
    f.clear_calls();
    texts_made = 0;
    tree(198);
    for (u32 i = 0; i < 197; ++i) f.set_u32(info(i), 0x80EF0000);
    f.set_u32(info(197), 0);
    condition(197, 0x8123);
    f.set_u32(credit(197) + 12, 2900);
    answers[kCondition] = {0, 0, 0, 0};
    effects[kSavedJP] = [jp](rt::Cpu& cpu) { cpu.regs.gpr[3] = jp; };
    run();
    const auto conditions = f.calls_to(kCondition);
    // S, the first line and the second line, then the listing.
    EXPECT_EQ(conditions.size(), 4u);
    // The 16-bit argument is sign-extended on its way into r3, so 0x8123 arrives as 0xFFFF8123.
    for (const auto& c : conditions) EXPECT_EQ(c.arg(3), 0xFFFF8123u);
    const auto messages = f.calls_to(kSetMessage);
    ASSERT_EQ(messages.size(), 1u);
    // When the condition fails, the message number comes from offset 12 of the credit, plus 1 if
    // the saved language is not Japanese. The second line is made but gets no message.
    EXPECT_EQ(messages[0].arg(4), jp ? 2900u : 2901u);
    EXPECT_NE(rt::read32(f.cpu(), info(197) + 4), 0u);
    const auto list = listed();
    // The depths are all -1.0 here, so the sort keeps tree order and 197 stays last.
    EXPECT_EQ(list.back(), 197u);
  }
}

TEST_F(StaffRollEntries, Entry94ShowsOnlyWithTheJapaneseSavedLanguage) {
  for (const u32 jp : {0u, 1u}) {
    f.clear_calls();
    texts_made = 0;
    tree(95);
    for (u32 i = 0; i < 94; ++i) f.set_u32(info(i), 0x80EF0000);
    f.set_u32(info(94), 0);
    effects[kSavedJP] = [jp](rt::Cpu& cpu) { cpu.regs.gpr[3] = jp; };
    run();
    const auto list = listed();
    EXPECT_EQ(list.size(), jp ? 95u : 94u);
    EXPECT_EQ(calls_of(kNewText), jp ? 2u : 0u);
    // Without it: one language test in the creation, one in the listing.
    if (!jp) {
      EXPECT_EQ(calls_of(kSavedJP), 2u);
    }
  }
}

TEST_F(StaffRollEntries, AHitEntryMadeAgainGetsTheHitColourAtOnce) {
  tree(1);
  // The word at offset 8 of the info entry marks a hit; it is set here while the entry has no
  // lines yet.
  f.set_u32(info(0) + 8, 2);
  f.set_u32(kHitColour, 0xF0E0D0C0);
  run();
  EXPECT_EQ(rt::read32(f.cpu(), kTexts + 0x8C), 0xF0E0D0C0u);
  EXPECT_EQ(rt::read32(f.cpu(), kTexts + 0x100 + 0x8C), 0xF0E0D0C0u);
}

TEST_F(StaffRollEntries, AHiddenAnchorFreesTheLinesAndKeepsTheSecondWord) {
  tree(2, {1});
  f.set_u32(info(0), 0x80EF0000);
  f.set_u32(info(1), 0x80EE1000);
  f.set_u32(info(1) + 4, 0x80EE2000);
  run();
  const auto frees = f.calls_to(kFreeText);
  ASSERT_EQ(frees.size(), 2u);
  EXPECT_EQ(frees[0].arg(3), 0x80EE1000u);
  EXPECT_EQ(frees[1].arg(3), 0x80EE2000u);
  EXPECT_EQ(rt::read32(f.cpu(), info(1)), 0u);
  // Zeroing the first word is what marks the lines as gone. The second still holds the old
  // pointer, so it does not tell whether a line exists.
  EXPECT_EQ(rt::read32(f.cpu(), info(1) + 4), 0x80EE2000u);
  EXPECT_EQ(listed(), std::vector<u32>{0});
  EXPECT_EQ(calls_of(kNewText), 0u);
}

TEST_F(StaffRollEntries, ListedEntriesGetTheirViewMatricesAndSortNearestFirst) {
  struct Case {
    std::vector<f32> depths;
    std::vector<u32> order;
  };
  // Depths are view-space z, negative in front of the camera, so -2 is nearer than -5 and comes
  // first. In the third case -1 leads and the equal entries 0 and 2 keep their tree order, giving
  // 1, 0, 2, 3.
  const Case cases[] = {
      {{-5.0f, -2.0f}, {1, 0}},
      {{-2.0f, -5.0f}, {0, 1}},
      {{-3.0f, -1.0f, -3.0f, -9.0f}, {1, 0, 2, 3}},
      {{-4.0f}, {0}},
      {{}, {}},
  };
  for (const Case& c : cases) {
    f.clear_calls();
    depth_of.clear();
    const u32 n = u32(c.depths.size());
    tree(n);
    for (u32 i = 0; i < n; ++i) {
      f.set_u32(info(i), 0x80EF0000);
      depth_of[anchor(i)] = c.depths[i];
    }
    run();
    EXPECT_EQ(listed(), c.order);
    const auto concats = f.calls_to(kMtxConcat);
    ASSERT_EQ(concats.size(), n);
    for (u32 k = 0; k < n; ++k) {
      // The matrices are built in tree order before the sort, so call k still pairs anchor k with
      // record k. The product goes to offset 8 of the record, which puts the depth at 8 + 44 = 52.
      EXPECT_EQ(concats[k].arg(3), kCamera + 0x54);
      EXPECT_EQ(concats[k].arg(4), anchor(k) + 0x44);
      EXPECT_EQ(concats[k].arg(5), sorted(k) + 8);
    }
    for (u32 k = 0; k < n; ++k) EXPECT_EQ(rt::read32(f.cpu(), sorted(k) + 4), anchor(c.order[k]));
    // at(0) throws if there was no call, so the view matrix must be asked for even when the tree
    // is empty.
    EXPECT_EQ(f.calls_to(kViewingMtx).at(0).arg(3), kCamera);
    EXPECT_EQ(calls_of(kSetupMatrix), 2 * n);
  }
}

}  // namespace
}  // namespace korv::game::gm_staffroll
