// The staff roll's scene functions, procs and callbacks on the port fixture
// with their call sites planted in the order of their steps: the frame
// function's bound, the conditions' argument widths and results, the procs'
// bound read before each step, the entry proc's three flag tests per entry
// and its whole-record sort, the scene camera's save, restore, draw and
// assert sites, and the order of the entry's statics.
#include <array>

#include "game/testing/port_fixture.h"
#include "gm_staffroll_fixture.h"

namespace korv::game::gm_staffroll_scene_sites {
namespace {

using gm_staffroll::StaffRollFixture;
namespace s = gm_staffroll;

// Calls the scene's functions on the port fixture and compares their calls, arguments and stores
// with written-out lists. Where the call site matters, a test plants one target per site, in
// order, and this helper turns "the k-th site of that target" into the return offset expected from
// it. A call from the wrong place therefore fails even if its target and arguments are right. A
// loop in the function shows as the same site again. Tests whose cases would disturb each other's
// memory build a new StaffRollFixture for each case.
std::vector<u32> offsets_in(const std::vector<u32>& sites, u32 target, std::initializer_list<u32> ks) {
  std::vector<u32> all, out;
  // Sites are planted one per 4-byte instruction and a call returns to the instruction after it,
  // so site i gives 4 * i + 4. Site 1 returns to offset 8.
  for (u32 i = 0; i < sites.size(); ++i)
    if (sites[i] == target) all.push_back(4 * i + 4);
  // `at` throws when k exceeds the number of planted sites, so a wrong index in a test does not
  // pass unseen.
  for (const u32 k : ks) out.push_back(all.at(k));
  return out;
}

struct StaffRollSceneSites : ::testing::Test, StaffRollFixture {};

TEST_F(StaffRollSceneSites, TheFrameFunctionEndsTheSceneOnlyPast4940) {
  struct Case {
    u32 counter;
    bool ends;
  };
  // The compare is signed: 0x80000000 and 0xFFFFFFFF are negative and do not end the scene, while
  // 0x7FFFFFFF does. The bound itself, 4940, still runs.
  const Case cases[] = {{4940, false}, {4941, true},       {0, false},
                        {0x7FFFFFFF, true}, {0x80000000, false}, {0xFFFFFFFF, false}};
  for (const Case& c : cases) {
    f.clear_calls();
    f.set_u32(s::kCounter, c.counter);
    f.call(s::kOnFrame);
    const std::vector<u32> want =
        c.ends ? std::vector<u32>{s::kSoundsOff, s::kStopMusic, s::kEndScene} : std::vector<u32>{};
    EXPECT_EQ(targets(), want) << c.counter;
  }
}

TEST_F(StaffRollSceneSites, ConditionsPassTheirArgumentsAtTheirWidthsAndAnswer) {
  struct One {
    u32 fn, r3, passed, callee;
  };
  // kCond664 passes the low byte zero-extended (0x117 becomes 0x17). kCond6D8 passes the low
  // halfword sign-extended (0x12348000 becomes 0xFFFF8000).
  const One ones[] = {
      {s::kCond664, 0x00000117, 0x17, s::kKindUnlocked}, {s::kCond664, 0xFFFFFF80, 0x80, s::kKindUnlocked},
      {s::kCond6D8, 0x0001FFFF, 0xFFFFFFFF, s::kToyOwned}, {s::kCond6D8, 0x12348000, 0xFFFF8000, s::kToyOwned},
      {s::kCond6D8, 0xFFFF7FFF, 0x7FFF, s::kToyOwned},
  };
  for (const One& c : ones) {
    f.clear_calls();
    // Neither 0 nor 1, with the top bit set, so a result reduced to a flag or cut to a halfword
    // would show.
    answers[c.callee] = {0x80000004};
    f.cpu().regs.gpr[3] = c.r3;
    f.call(c.fn);
    ASSERT_EQ(f.calls().size(), 1u);
    EXPECT_EQ(f.calls()[0].arg(3), c.passed) << std::hex << c.r3;
    EXPECT_EQ(f.cpu().regs.gpr[3], 0x80000004u) << "the raw result";
  }
  f.clear_calls();
  answers[s::kSavedFlag] = {4};
  f.call(s::kCond644);
  EXPECT_EQ(f.cpu().regs.gpr[3], 4u);

  struct Chain {
    u32 fn, callee;
    std::vector<u32> answers;
    std::vector<u32> asked;
    u32 result;
  };
  // These conditions ask one id after another, stop at the first answer that is not 0 and return 1
  // or 0, not the raw answer. `asked` is shorter than the full chain where an early yes ends it.
  // The answers 0x100 and 0x80000000 have a low byte of 0, so the whole word must be tested.
  const Chain chains[] = {
      {s::kCond688, s::kKindUnlocked, {0x100}, {9}, 1},
      {s::kCond688, s::kKindUnlocked, {0, 5}, {9, 23}, 1},
      {s::kCond688, s::kKindUnlocked, {0, 0}, {9, 23}, 0},
      {s::kCond6FC, s::kToyOwned, {0, 0x80000000}, {267, 266}, 1},
      {s::kCond6FC, s::kToyOwned, {0, 0, 2}, {267, 266, 265}, 1},
      {s::kCond6FC, s::kToyOwned, {0, 0, 0}, {267, 266, 265}, 0},
      {s::kCond774, s::kToyOwned, {7}, {263}, 1},
      {s::kCond774, s::kToyOwned, {0, 0}, {263, 264}, 0},
  };
  for (const Chain& c : chains) {
    f.clear_calls();
    answers[c.callee] = c.answers;
    // Junk in r3 shows that the ids asked for come from the function and not from its caller.
    f.cpu().regs.gpr[3] = 0xDEAD0000;
    f.call(c.fn);
    std::vector<u32> asked;
    for (const auto& call : f.calls_to(c.callee)) asked.push_back(call.arg(3));
    EXPECT_EQ(asked, c.asked) << std::hex << c.fn;
    EXPECT_EQ(f.cpu().regs.gpr[3], c.result) << std::hex << c.fn;
  }
}

TEST_F(StaffRollSceneSites, AnimationProcsReadTheirBoundBeforeEachStep) {
  constexpr u32 kGObj = 0x80C96000, kObject = 0x80C96800;
  f.set_u32(kGObj + 0x28, kObject);
  struct Proc {
    u32 fn, advance;
  };
  const Proc procs[] = {{s::kCameraProc, s::kCObjAnim},
                        {s::kLightProc, s::kLObjAnim},
                        {s::kModelProc, s::kAnimAll},
                        {s::kFogProc, s::kFogAnim}};
  struct Case {
    u32 paused, speed;
    u32 change_after, changed_to;  // the speed the k-th step leaves
    u32 steps;
  };
  // Any paused value other than 0 stops all steps, and a speed of 0 or below gives none. In the
  // last two cases the speed changes during step 2: from 6 down to 3 ends after 3 steps, and from
  // 2 up to 4 goes on to 4. A bound read once before the loop would give 6 and 2.
  const Case cases[] = {{0, 1, 0, 0, 1},          {0, 6, 0, 0, 6},          {0x80000000, 6, 0, 0, 0},
                        {0, 0, 0, 0, 0},          {0, 0xFFFFFFFA, 0, 0, 0}, {0, 6, 2, 3, 3},
                        {0, 2, 2, 4, 4}};
  for (const Proc& p : procs)
    for (const Case& c : cases) {
      f.clear_calls();
      f.set_u32(s::kPaused, c.paused);
      f.set_u32(s::kSpeed, c.speed);
      u32 done = 0;
      effects[p.advance] = [&done, c](rt::Cpu& cpu) {
        // `done` is at least 1 here, so a change_after of 0 means the speed stays as it was set.
        if (++done == c.change_after) rt::write32(cpu, s::kSpeed, c.changed_to);
      };
      f.cpu().regs.gpr[3] = kGObj;
      f.call(p.fn);
      EXPECT_EQ(calls_of(p.advance), c.steps) << std::hex << p.fn << " " << c.speed;
      for (const auto& call : f.calls_to(p.advance)) EXPECT_EQ(call.arg(3), kObject);
      // The lambda holds a reference to this pass's `done`, so it must be gone before that
      // variable is.
      effects.erase(p.advance);
    }
}

// The entry proc: three entries, a new one, one whose anchor hides, one
// already shown; sites of the flag tests, the lines and the matrices.
TEST_F(StaffRollSceneSites, TheEntryProcTestsTheFlagsFromItsThreeSites) {
  // The order is that of the call instructions, not of one run: the branches that make and free
  // lines both have sites here, though no single entry takes both.
  const std::vector<u32> sites = {s::kAnimAll,   s::kGetFlags,  s::kNewText,     s::kSavedJP,   s::kSettingJP,
                                  s::kSetMessage, s::kNewText,  s::kSetMessage,  s::kGetFlags,  s::kFreeText,
                                  s::kFreeText,  s::kGetFlags,  s::kSetupMatrix, s::kViewingMtx, s::kAssert,
                                  s::kSetupMatrix, s::kMtxConcat};
  plant_calls(f, s::kEntryProc, sites);
  constexpr u32 kEntryGObj = 0x80C97000;
  f.set_u32(kEntryGObj + 0x28, s::kRoot);
  // Entries 0 (new), 1 (hidden, with lines), 2 (shown, with lines).
  f.set_u32(s::kRoot + 0x10, 0x80B00000);
  // An entry hangs three levels down: a child of the root, its own child, and below that the
  // anchor, each reached through +0x10. Siblings are linked through +0x08, and the last one ends
  // in 0.
  for (u32 i = 0; i < 3; ++i) {
    const u32 c = 0x80B00000 + 0x100 * i, mid = 0x80B20000 + 0x100 * i, anchor = 0x80B40000 + 0x100 * i;
    f.set_u32(c + 0x08, i < 2 ? c + 0x100 : 0);
    f.set_u32(c + 0x10, mid);
    f.set_u32(mid + 0x10, anchor);
    // Bit 0x10 hides. The shown anchors have every other bit set, so a test of any wrong bit
    // fails.
    f.set_u32(anchor + 0x14, i == 1 ? 0x10 : 0xFFFFFFEF);
  }
  const auto one = give_lines(1);
  give_lines(2);
  f.cpu().regs.gpr[3] = kEntryGObj;
  f.call(s::kEntryProc);
  // Grouped by entry this reads 0, 2 then 0, 1, 2 then 0, 1, 2. The new entry gets its lines after
  // the first test and skips the second, which asks whether existing lines should go. Entries with
  // lines meet all three tests.
  EXPECT_EQ(testing::return_offsets(f, s::kEntryProc, s::kGetFlags),
            offsets_in(sites, s::kGetFlags, {0, 2, 0, 1, 2, 0, 1, 2}));
  EXPECT_EQ(testing::return_offsets(f, s::kEntryProc, s::kNewText), offsets_in(sites, s::kNewText, {0, 1}));
  EXPECT_EQ(testing::return_offsets(f, s::kEntryProc, s::kFreeText), offsets_in(sites, s::kFreeText, {0, 1}));
  // Entries 0 and 2 both pass the first site before either reaches the second, so there are two
  // passes over the listed entries and not one.
  EXPECT_EQ(testing::return_offsets(f, s::kEntryProc, s::kSetupMatrix),
            offsets_in(sites, s::kSetupMatrix, {0, 0, 1, 1}));
  const auto freed = f.calls_to(s::kFreeText);
  EXPECT_EQ(freed.at(0).arg(3), one.first);
  EXPECT_EQ(freed.at(1).arg(3), one.second);
  EXPECT_EQ(rt::read32(f.cpu(), info(1)), 0u);
  // Both texts are freed but only the first pointer is cleared. The second word keeps its old
  // value, so a first word of 0 is what marks an entry without lines.
  EXPECT_EQ(rt::read32(f.cpu(), info(1) + 4), one.second);
  // Entries 0 and 2 are listed, and the hidden one is not.
  EXPECT_EQ(rt::read32(f.cpu(), s::kCount), 2u);
}

// Creation of an entry's lines: the stores in their order.
TEST_F(StaffRollSceneSites, ANewEntrysLinesAreWrittenInTheirOrder) {
  constexpr u32 kEntryGObj = 0x80C97000;
  f.set_u32(kEntryGObj + 0x28, s::kRoot);
  f.set_u32(s::kRoot + 0x10, 0x80B00000);
  f.set_u32(0x80B00000 + 0x10, 0x80B20000);
  f.set_u32(0x80B20000 + 0x10, 0x80B40000);
  f.set_u32(info(0) + 8, 2);  // hit before: the colour comes at once
  f.set_u32(s::kHitColour, 0xC1C2C3C4);
  f.cpu().regs.gpr[3] = kEntryGObj;
  const auto log = f.call(s::kEntryProc);
  const u32 t0 = s::kTexts, t1 = s::kTexts + 0x100;
  std::vector<std::string> lines;
  for (const std::string& w : testing::store_texts(log)) {
    const u32 a = u32(std::stoul(w.substr(0, w.find(':')), nullptr, 16));
    // Keeps the stores into the two new texts and the two line pointers of entry 0. Offset 0x54 of
    // each text is left out: it holds the text's object, which is not part of the order tested
    // here.
    if ((a >= t0 && a < t0 + 0x200 && a != t0 + 0x54 && a != t1 + 0x54) || a == info(0) || a == info(0) + 4)
      lines.push_back(w);
  }
  const auto at = [](u32 a, const char* bytes) { return fmt::format("{:08X}: {}", a, bytes); };
  // Non-Japanese: the narrow first-line scale.
  const std::vector<std::string> want = {
      at(info(0), "80E00000"), at(t0 + 76, "01"),      at(t0 + 74, "01"),       at(t0 + 73, "01"),
      at(t0 + 36, "3E0C154C"), at(t0 + 40, "3E560419"), at(info(0) + 4, "80E00100"), at(t1 + 76, "01"),
      at(t1 + 74, "01"),       at(t1 + 73, "01"),       at(t1 + 36, "3DCCCCCD"), at(t1 + 40, "3DCCCCCD"),
      at(t0 + 140, "C1C2C3C4"), at(t1 + 140, "C1C2C3C4")};
  // Order counts as well as content: the second pointer is stored after the first text has its
  // flags and scales, and the two colours come last.
  EXPECT_EQ(lines, want);
  const auto made = f.calls_to(s::kNewText);
  ASSERT_EQ(made.size(), 2u);
  // -3.3 for the first line and, below, -7.8 for the second. Comparing bits as singles leaves no
  // room for a rounding difference.
  EXPECT_EQ(std::bit_cast<u32>(f32(made[0].farg(2))), 0xC0533333u);
  EXPECT_EQ(std::bit_cast<u32>(f32(made[1].farg(2))), 0xC0F9999Au);
  for (const auto& m : made) {
    EXPECT_EQ(m.farg(5), 100.0);
    EXPECT_EQ(m.arg(3), 0u);
    EXPECT_EQ(m.arg(4), 0u);
  }
  const auto messages = f.calls_to(s::kSetMessage);
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0].arg(4), 4u);  // 15 * 0 + 4, not Japanese
  EXPECT_EQ(messages[1].arg(4), 2u);
}

// The depth sort swaps whole 60-byte records, the unused last word too, and
// a NaN depth is never greater.
TEST_F(StaffRollSceneSites, TheDepthSortMovesWholeRecordsNearestFirst) {
  constexpr u32 kEntryGObj = 0x80C97000;
  struct Case {
    std::vector<f32> depths;
    std::vector<u32> order;
  };
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  // Depths in front of the camera are negative, so the greater one is the nearer: -2 goes before
  // -5. Equal depths keep their order. With the NaN in the middle -3 stays ahead of -1, which a
  // sort that compared those two directly would have swapped.
  const Case cases[] = {
      {{-5.0f, -2.0f}, {1, 0}},
      {{-2.0f, -2.0f}, {0, 1}},
      {{-9.0f, -1.0f, -5.0f}, {1, 2, 0}},
      {{-3.0f, nan, -1.0f}, {0, 1, 2}},
      {{-4.0f}, {0}},
  };
  for (const Case& c : cases) {
    // A new fixture, so records, lines and tags of the previous case cannot leak into this one.
    StaffRollFixture t;
    const u32 n = u32(c.depths.size());
    t.f.set_u32(kEntryGObj + 0x28, s::kRoot);
    t.f.set_u32(s::kRoot + 0x10, 0x80B00000);
    for (u32 i = 0; i < n; ++i) {
      const u32 ch = 0x80B00000 + 0x100 * i, mid = 0x80B20000 + 0x100 * i, anchor = 0x80B40000 + 0x100 * i;
      t.f.set_u32(ch + 0x08, i + 1 < n ? ch + 0x100 : 0);
      t.f.set_u32(ch + 0x10, mid);
      t.f.set_u32(mid + 0x10, anchor);
      // Row 2 column 3 of the matrix at 0x44, 4 * (2 * 4 + 3) = 44: its z translation.
      t.f.set_f32(anchor + 0x44 + 44, c.depths[i]);
      t.give_lines(i);
      // The tag sits in the record's last word. If the swap moved just the first 56 bytes, the
      // tags would stay behind and no longer match the entry numbers.
      t.f.set_u32(t.sorted(i) + 56, 0x5A000000 + i);  // travels with its record
    }
    // The concatenation leaves the joint's matrix as the view matrix.
    t.effects[s::kMtxConcat] = [](rt::Cpu& cpu) {
      // Copies the 48 bytes of the joint's matrix to the record, as if the camera's were the
      // identity, so the depths of the case reach the sort unchanged.
      for (u32 w = 0; w < 48; w += 4) rt::write32(cpu, cpu.regs.gpr[5] + w, rt::read32(cpu, cpu.regs.gpr[4] + w));
    };
    t.f.cpu().regs.gpr[3] = kEntryGObj;
    t.f.call(s::kEntryProc);
    for (u32 k = 0; k < n; ++k) {
      EXPECT_EQ(rt::read32(t.f.cpu(), t.sorted(k)), c.order[k]) << n << " " << k;
      EXPECT_EQ(rt::read32(t.f.cpu(), t.sorted(k) + 56), 0x5A000000 + c.order[k]) << n << " " << k;
      EXPECT_EQ(rt::read32(t.f.cpu(), t.sorted(k) + 4), 0x80B40000 + 0x100 * c.order[k]);
    }
    // The concatenation: the camera's viewing matrix, the joint's, the record's.
    const auto concat = t.f.calls_to(s::kMtxConcat);
    ASSERT_EQ(concat.size(), n);
    for (u32 k = 0; k < n; ++k) {
      EXPECT_EQ(concat[k].arg(3), s::kCamera + 0x54);
      EXPECT_EQ(concat[k].arg(4), 0x80B40000 + 0x100 * k + 0x44);
      // Destinations run in listing order, whatever the final order is, so the matrices are made
      // before the sort moves the records.
      EXPECT_EQ(concat[k].arg(5), t.sorted(k) + 8);
    }
  }
}

TEST_F(StaffRollSceneSites, TheSceneCameraSavesRestoresDrawsAndAssertsFromItsSites) {
  // The three assert sites stand in the order of the checks: the second object, the first line,
  // the second line. Of the two matrix copies the first saves and the second restores.
  const std::vector<u32> sites = {s::kSetCurrent, s::kEraseColour, s::kEraseScreen, s::kDrawLinks, s::kFogSet,
                                  s::kMtxCopy,    s::kAssert,      s::kAssert,      s::kAssert,    s::kMtxConcat,
                                  s::kDrawText,   s::kDrawText,    s::kMtxCopy,     s::kEndCurrent};
  constexpr u32 kCameraGObj = 0x80C96000, kHeads = 0x80C95000, kEntryGObj = 0x80C97000, kFogObject = 0x80C94000;
  struct Case {
    const char* what;
    u32 second_gobj;  // render link 9 holds more than the entry object
    bool first_line, second_line;
    u32 line;  // of the stop, 0 for none
    u32 assert_site;
  };
  const Case cases[] = {{"drawn", 0, true, true, 0, 0},
                        {"two objects in link 9", 0x80C97800, true, true, 359, 0},
                        {"no first line", 0, false, true, 361, 1},
                        {"no second line", 0, true, false, 362, 2}};
  for (const Case& c : cases) {
    // An assert leaves the function by an exception, midway through its work, so each case gets a
    // fixture of its own.
    StaffRollFixture t;
    plant_calls(t.f, s::kSceneRender, sites);
    t.f.set_u32(kCameraGObj + 0x28, s::kCamera);
    t.f.set_u32(s::kLinkHeads, kHeads);
    t.f.set_u32(kHeads + 36, kEntryGObj);
    t.f.set_u32(kEntryGObj + 0x10, c.second_gobj);
    t.f.set_u32(s::kFog, kFogObject);
    t.f.set_u8(kFogObject + 24, 0x81);
    t.f.set_u8(kFogObject + 25, 0xFF);
    t.f.set_u8(kFogObject + 26, 0x80);
    t.answers[s::kSetCurrent] = {1};
    // A second object after the entry object: the head no longer matches.
    t.f.set_u32(s::kCount, 1);
    t.f.set_u32(t.sorted(0), 12);
    t.f.set_u32(t.sorted(0) + 4, 0x80B40000);
    const auto lines = t.give_lines(12);
    if (!c.first_line) t.f.set_u32(t.info(12), 0);
    if (!c.second_line) t.f.set_u32(t.info(12) + 4, 0);
    // Offset 124 is 0x54 + 40, row 2 column 2 of the view matrix. The concatenation has no effect
    // set in this test, so the positive facing that lets the entry be drawn is written beforehand.
    t.f.set_f32(s::kCamera + 124, 0.5f);
    t.f.cpu().regs.gpr[3] = kCameraGObj;
    t.f.cpu().regs.gpr[4] = 2;
    u32 stopped = 0;
    try {
      t.f.call(s::kSceneRender);
    } catch (const s::AssertStop& stop) {
      stopped = stop.line;
    }
    EXPECT_EQ(stopped, c.line) << c.what;
    const auto erase = t.f.calls_to(s::kEraseColour).at(0);
    EXPECT_EQ(erase.arg(3), 0x81u);
    EXPECT_EQ(erase.arg(4), 0xFFu);
    EXPECT_EQ(erase.arg(5), 0x80u);
    EXPECT_EQ(erase.arg(6), 255u);
    if (c.line != 0) {
      const auto a = t.f.calls_to(s::kAssert);
      ASSERT_EQ(a.size(), 1u) << c.what;
      EXPECT_EQ(a[0].arg(3), 0x803DD128u);
      // The link register less the function's start is the return offset, which tells the three
      // asserts apart although they share a target.
      EXPECT_EQ(a[0].lr - s::kSceneRender, offsets_in(sites, s::kAssert, {c.assert_site})[0]) << c.what;
      // A stopped run has no draws or restore to check.
      continue;
    }
    EXPECT_EQ(testing::return_offsets(t.f, s::kSceneRender, s::kMtxCopy), offsets_in(sites, s::kMtxCopy, {0, 1}));
    EXPECT_EQ(testing::return_offsets(t.f, s::kSceneRender, s::kDrawText), offsets_in(sites, s::kDrawText, {0, 1}));
    const auto copies = t.f.calls_to(s::kMtxCopy);
    EXPECT_EQ(copies[0].arg(3), s::kCamera + 0x54);
    EXPECT_EQ(copies[1].arg(4), s::kCamera + 0x54);
    EXPECT_EQ(copies[0].arg(4), copies[1].arg(3));
    // The saved matrix lies in the function's own stack frame, 16 bytes above the stack pointer at
    // the call.
    EXPECT_EQ(copies[0].arg(4), copies[0].sp + 16);
    const auto draws = t.f.calls_to(s::kDrawText);
    EXPECT_EQ(draws[0].arg(3), rt::read32(t.f.cpu(), lines.first + 0x54));
    EXPECT_EQ(draws[1].arg(3), rt::read32(t.f.cpu(), lines.second + 0x54));
    EXPECT_EQ(draws[0].arg(4), 2u);
  }
}

// The scene entry's statics go out in their order, the floats as singles.
TEST_F(StaffRollSceneSites, TheEntrySetsItsStaticsInOrder) {
  // Filled with a value other than 0, so a static the entry function fails to set would not look
  // like one it had cleared.
  for (const u32 a : {s::kCursorX, s::kCursorY, s::kResult, s::kColumn, s::kCounter, s::kPaused, s::kCoolDown,
                      s::kMeter, s::kMeterTarget, s::kFast, s::kCueIndex})
    f.set_u32(a, 0xEEEEEEEE);
  for (u32 i = 0; i < 6; ++i) f.set_u32(s::kPanel + 4 * i, 0xEEEEEEEE);
  // Starts away from 1, the speed the entry function has to set.
  f.set_u32(s::kSpeed, 6);
  // A scene description with its lists; every loaded joint a fresh one
  // without children.
  constexpr u32 kScene = 0x80A00000, kEntries = 0x80A01000;
  effects[s::kArchive] = [](rt::Cpu& c) {
    rt::write32(c, c.regs.gpr[4], kScene);
    rt::write32(c, c.regs.gpr[6], kEntries);
  };
  f.set_u32(kScene + 0, 0x80A02000);   // models
  f.set_u32(kScene + 4, 0x80A02100);   // cameras
  f.set_u32(kScene + 12, 0x80A02300);  // fog
  f.set_u32(0x80A02000, 0x80A03000);
  f.set_u32(0x80A02004, 0x80A03100);
  f.set_u32(0x80A02104, 0x80A02180);
  f.set_u32(0x80A02304, 0x80A02380);
  f.set_u32(0x80A02380, 0x80A02400);
  for (u32 k = 0; k < 10; ++k) f.set_u32(kEntries + 4 * k, 0x80A03000);
  u32 gobjs = 0, joints = 0;
  // Objects come out 0x1000 apart, so the first is 0x80A10000 and the second 0x80A11000. The
  // camera masks are read from them at the end.
  effects[s::kCreate] = [&gobjs](rt::Cpu& c) { c.regs.gpr[3] = 0x80A10000 + 0x1000 * gobjs++; };
  effects[s::kLoadJoint] = [&joints](rt::Cpu& c) { c.regs.gpr[3] = 0x80A20000 + 0x100 * joints++; };
  // The first allocation answers with the info table and the second with the sort table, so the
  // order of the two requests matters.
  answers[s::kAlloc] = {s::kInfo, s::kSort};
  effects[s::kShl2i] = [](rt::Cpu& c) {
    // A real 64-bit shift of r3:r4 by r5, since its result is stored as a mask and checked below.
    const u64 v = (u64(c.regs.gpr[3]) << 32 | c.regs.gpr[4]) << c.regs.gpr[5];
    c.regs.gpr[3] = u32(v >> 32);
    c.regs.gpr[4] = u32(v);
  };
  const auto log = f.call(s::kOnEnter);
  std::vector<std::string> statics;
  const u32 hi = 0x804D6850;
  for (const std::string& w : testing::store_texts(log)) {
    const u32 a = u32(std::stoul(w.substr(0, w.find(':')), nullptr, 16));
    // Keeps the statics from the cursor up to the cue index and the six panel words. The addresses
    // excluded here are written from other results during the set-up and have no place in the
    // list.
    if ((a >= s::kCursorX && a < hi && a != 0x804D6830 && a != 0x804D6834 && a != 0x804D6838 && a != 0x804D682C &&
         a != 0x804D683C && a != 0x804D6840 && a != 0x804D6844) ||
        (a >= s::kPanel && a < s::kPanel + 24))
      statics.push_back(w);
  }
  const auto at = [](u32 a, const char* b) { return fmt::format("{:08X}: {}", a, b); };
  const std::vector<std::string> want = {
      at(s::kCursorY, "00000000"),     at(s::kCursorX, "00000000"),     at(s::kPanel, "00000000"),
      at(s::kPanel + 4, "00000000"),   at(s::kPanel + 8, "00000000"),   at(s::kPanel + 12, "00000000"),
      at(s::kPanel + 16, "00000000"),  at(s::kPanel + 20, "00000000"),  at(s::kResult, "00000000"),
      at(s::kColumn, "00000000"),      at(s::kCounter, "00000000"),     at(s::kPaused, "00000000"),
      at(s::kSpeed, "00000001"),       at(s::kCoolDown, "00000000"),    at(s::kMeterTarget, "00000000"),
      at(s::kMeter, "00000000"),       at(s::kFast, "00000000"),        at(s::kCueIndex, "00000000")};
  EXPECT_EQ(statics, want);
  // The 64-bit bank mask in r5:r6 after the one word argument.
  const auto banks = f.calls_to(s::kBanks).at(0);
  EXPECT_EQ(banks.arg(3), 16u);
  // A 64-bit argument starts at an odd register, so r4 is skipped: the high word is in r5 and the
  // low one in r6, which makes the mask 2^50.
  EXPECT_EQ(banks.arg(5), 0x00040000u);
  EXPECT_EQ(banks.arg(6), 0u);
  // The overlay camera's mask from the 64-bit shift.
  const auto shift = f.calls_to(s::kShl2i).at(0);
  EXPECT_EQ(shift.arg(3), 0u);
  EXPECT_EQ(shift.arg(4), 1u);
  EXPECT_EQ(shift.arg(5), 11u);
  EXPECT_EQ(rt::read32(f.cpu(), 0x80A11000 + 32), 0u);
  // The low word of 1 << 11, with the high word at +32 staying 0. The first camera's 0x189 has
  // bits 0, 3, 7 and 8.
  EXPECT_EQ(rt::read32(f.cpu(), 0x80A11000 + 36), 0x800u);
  EXPECT_EQ(rt::read32(f.cpu(), 0x80A10000 + 32), 0u);
  EXPECT_EQ(rt::read32(f.cpu(), 0x80A10000 + 36), 0x189u);
  EXPECT_FALSE(f.calls_to(s::kArchive).at(0).float_args());
}

// The entry proc calls the unit's own conditions with the credit's halfword
// sign-extended; the conditions narrow it again, each its own way.
TEST_F(StaffRollSceneSites, TheEntryProcAndTheConditionsMeetOnTheHalfword) {
  struct Case {
    u32 condition;
    u16 arg;
    u32 callee, passed;
  };
  // 0xFF97 is widened to 0xFFFFFF97 on the way in, and kCond664 cuts it to 0x97. 0x8005 becomes
  // 0xFFFF8005, and kCond6D8 hands it on with its sign.
  const Case cases[] = {{s::kCond664, 0xFF97, s::kKindUnlocked, 0x97},
                        {s::kCond664, 0x0117, s::kKindUnlocked, 0x17},
                        {s::kCond6D8, 0x8005, s::kToyOwned, 0xFFFF8005},
                        {s::kCond6D8, 0x7FFF, s::kToyOwned, 0x7FFF}};
  for (const Case& c : cases) {
    StaffRollFixture t;
    constexpr u32 kEntryGObj = 0x80C97000;
    t.f.set_u32(kEntryGObj + 0x28, s::kRoot);
    t.f.set_u32(s::kRoot + 0x10, 0x80B00000);
    t.f.set_u32(0x80B00000 + 0x10, 0x80B20000);
    t.f.set_u32(0x80B20000 + 0x10, 0x80B40000);
    t.f.set_u8(t.credit(0) + 16, 1);
    // The low bit is set on purpose: a branch through a register drops the low two bits, so the
    // condition has to be found all the same.
    t.f.set_u32(t.credit(0) + 4, c.condition | 1);
    t.f.set_u16(t.credit(0) + 8, c.arg);
    // One answer for each of the four times the entry proc asks. All say yes, so the entry is
    // shown and ends up listed.
    t.answers[c.callee] = {1, 1, 1, 1};
    t.f.cpu().regs.gpr[3] = kEntryGObj;
    t.f.call(s::kEntryProc);
    const auto asked = t.f.calls_to(c.callee);
    ASSERT_EQ(asked.size(), 4u) << std::hex << c.arg;  // shown, first line, second line, listed
    for (const auto& a : asked) EXPECT_EQ(a.arg(3), c.passed) << std::hex << c.arg;
    EXPECT_EQ(rt::read32(t.f.cpu(), s::kCount), 1u);
  }
}

}  // namespace
}  // namespace korv::game::gm_staffroll_scene_sites
