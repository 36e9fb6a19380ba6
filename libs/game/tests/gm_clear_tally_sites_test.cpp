// The stage-clear tally's call sites on the port fixture: each function's
// calls planted as bl instructions in the order of its steps, each call
// checked to return after the bl of its own branch (the two line writers of
// a bonus row, the five formats of the total, the three forms of a component
// counter, the language branches, the unreachable call on the null-model
// path that still counts as a site).
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <utility>
#include <vector>

#include "gm_clear_tally_fixture.h"
#include "guest_branch.h"

namespace korv::game::gm_clear_tally_sites {
namespace {

namespace c = gm_clear_tally_fixture::callee;
namespace t = gm_clear_tally_fixture::tally;
using gm_clear_tally_fixture::kController;
using gm_clear_tally_fixture::kD;
using gm_clear_tally_fixture::kResult;
using gm_clear_tally_fixture::kStartRules;
using gm_clear_tally_fixture::TallyFixture;

// A function's planted call sites: the offset after the n-th bl to a target.
struct Sites {
  // One entry for each planted bl, in the order of the function's steps; the index alone fixes the
  // offset, so adding or moving an entry shifts every site behind it.
  std::vector<u32> targets;
  // Finds the n-th bl to the target, counting from 0. The short circuit lowers n on matching
  // entries only. A bl is four bytes long, so entry i returns to 4 * (i + 1): in the total
  // counter's list the second TUL_SisLib_803A5CC4 is entry 2 and gives 12.
  u32 after(u32 target, u32 n) const {
    for (u32 i = 0; i < targets.size(); ++i)
      if (targets[i] == target && n-- == 0) return 4 * (i + 1);
    // Marks the test as failed without stopping it. The 0 that follows can't be mistaken for a
    // site, as the lowest real offset is 4.
    ADD_FAILURE() << fmt::format("no site {} of {:08X}", n, target);
    return 0;
  }
  // Turns expected site numbers into offsets in the same order. A number may repeat, which is how
  // a call made in a loop is written: {0, 0, 1} means the first site twice, then the second.
  std::vector<u32> after_each(u32 target, const std::vector<u32>& ns) const {
    std::vector<u32> out;
    for (const u32 n : ns) out.push_back(after(target, n));
    return out;
  }
};

// Joins the two halves of each check: plant lays the list down at the function's address, and
// offsets reads back where its calls to one target returned. Comparing that with after_each checks
// the number and order of the calls as well as the branch each came from.
struct Planted : TallyFixture {
  void plant(u32 function, const Sites& s) { plant_calls(f, function, s.targets); }
  std::vector<u32> offsets(u32 function, u32 target) const { return testing::return_offsets(f, function, target); }
};

// The sign of the value picks the line writer, for rows and for the total alike. The writer's
// sites are numbered 0 row, 1 negative row, 2 total, 3 negative total, so points of 40 and -5 with
// a total of -1 expect {0, 1, 3}. The second case swaps the row signs and uses a total of 0, which
// must take the non-negative site 2.
TEST(GmClearTallySites, ListRowsLineWriters) {
  const Sites s{{
      t::mode_mask, c::gm_8016B774, c::fn_8016F39C,                 // the row names
      t::mode_mask, c::gm_8016B774, c::fn_8016F548,                 // the next earned bonus
      t::mode_mask, c::gm_8016B774, c::fn_8016FAD4,                 // its points
      c::TUL_SisLib_803A70A0, c::TUL_SisLib_803A70A0,               // a row, then a negative row
      t::mode_mask, c::gm_8016B774, c::fn_8016FFD4,                 // the sum
      c::TUL_SisLib_803A70A0, c::TUL_SisLib_803A70A0,               // the total, then a negative total
      t::mode_mask, c::gm_8016B774, c::fn_8016F548,                 // the result
  }};
  const struct {
    const char* what;
    u32 first_points, second_points, total;
    std::vector<u32> lines;  // sites of the line writes, in order
  } cases[] = {
      {"a row, a negative row, a negative total", 40, u32(-5), u32(-1), {0, 1, 3}},
      {"a negative row, a row, a total", u32(-40), 5, 0, {1, 0, 2}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    Planted x;
    x.plant(t::list_rows, s);
    x.f.set_u32(kD + 0x84, 0x8055A000);
    // Two earned ids, 3 and 9, then 9 again.
    x.f.stub(c::fn_8016F548, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = cpu.regs.gpr[4] <= 3 ? 3 : 9; });
    // Points depend on the id in r4, so the first row gets first_points and the second
    // second_points. The capture by reference holds because the run happens inside the same pass
    // of the loop.
    x.f.stub(c::fn_8016FAD4, [&](rt::Cpu& cpu) {
      cpu.regs.gpr[3] = cpu.regs.gpr[4] == 3 ? k.first_points : k.second_points;
    });
    x.answer(c::fn_8016FFD4, k.total);
    x.run(t::list_rows, {kD + 0x84, 0});
    EXPECT_EQ(x.offsets(t::list_rows, c::TUL_SisLib_803A70A0), s.after_each(c::TUL_SisLib_803A70A0, k.lines));
    // Site 0 is the search for the next bonus, made for id 3, id 9 and the repeated 9 that ends
    // the rows; site 1 is the search for the function's result.
    EXPECT_EQ(x.offsets(t::list_rows, c::fn_8016F548), s.after_each(c::fn_8016F548, {0, 0, 0, 1}));
    // The pair 1, 2 comes three times, so the points step is entered for the repeated id too,
    // although no line is written for it. Sites 0, 3 and 4 belong to the row names, the sum and
    // the result.
    EXPECT_EQ(x.offsets(t::list_rows, c::gm_8016B774), s.after_each(c::gm_8016B774, {0, 1, 2, 1, 2, 1, 2, 3, 4}));
  }
}

// The format sites are 0 for a changed total, then 1 carried score, 2 components, 3 total and 4
// negative total for the remade text. Apart from the first case, total and last_shown are equal,
// which keeps the changed-total branch out and leaves the frame count to choose the form: counts
// of 0, 11 and 31 before the call are the ones that remake the text.
TEST(GmClearTallySites, TotalCounterFormats) {
  const Sites s{{
      c::TUL_JObjGetFlags, c::TUL_SisLib_803A5CC4,  // hidden: drop
      c::TUL_SisLib_803A5CC4, c::TUL_SisLib_803A6754, c::TUL_SisLib_803A6B98,
      c::TUL_SisLib_803A7548,                     // a changed total
      c::assert_, c::assert_,                     // the two parent checks
      c::TUL_SisLib_803A5CC4, c::TUL_SisLib_803A6754,  // the text remade
      c::TUL_SisLib_803A6B98, c::TUL_SisLib_803A6B98, c::TUL_SisLib_803A6B98, c::TUL_SisLib_803A6B98,
      c::TUL_SisLib_803A7548, c::lb_8000B1CC,
  }};
  const struct {
    const char* what;
    u32 frames_before, total, last_shown;
    u32 flags;
    // Expected site numbers, each counted separately for its own callee. The hidden case has a
    // single drop at site 0 and nothing else.
    std::vector<u32> formats, drops, makes, scales;
  } cases[] = {
      {"a changed total on the 32nd frame", 31, 900, 5, 0, {0, 3}, {1, 2}, {0, 1}, {0, 1}},
      {"the carried score", 0, 900, 900, 0, {1}, {2}, {1}, {1}},
      {"the two components", 11, 900, 900, 0, {2}, {2}, {1}, {1}},
      {"the total", 31, 900, 900, 0, {3}, {2}, {1}, {1}},
      {"a negative total", 31, u32(-9), u32(-9), 0, {4}, {2}, {1}, {1}},
      {"hidden", 31, 900, 900, 0x10, {}, {0}, {}, {}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    Planted x;
    x.plant(t::total_counter, s);
    x.answer(c::TUL_JObjGetFlags, k.flags);
    x.f.set_u32(kD + 0x08, 0x80558000);
    // The joint needs a parent at +0x0C; with a null one the function goes to its assertion and no
    // text is made.
    x.f.set_u32(0x80558000 + 0x0C, 0x80558100);
    // A text already in place, so that each branch has something to drop before it makes a new
    // one.
    x.f.set_u32(kD + 0x7C, 0x80556000);
    x.f.set_u32(kD + 0xF0, k.total);
    x.f.set_u32(kD + 0xF4, k.last_shown);
    x.f.set_u32(kD + 0xF8, k.frames_before);
    x.run(t::total_counter, {kD});
    const auto sites = [&](u32 target, const std::vector<u32>& ns) { return s.after_each(target, ns); };
    EXPECT_EQ(x.offsets(t::total_counter, c::TUL_SisLib_803A6B98), sites(c::TUL_SisLib_803A6B98, k.formats));
    EXPECT_EQ(x.offsets(t::total_counter, c::TUL_SisLib_803A5CC4), sites(c::TUL_SisLib_803A5CC4, k.drops));
    EXPECT_EQ(x.offsets(t::total_counter, c::TUL_SisLib_803A6754), sites(c::TUL_SisLib_803A6754, k.makes));
    EXPECT_EQ(x.offsets(t::total_counter, c::TUL_SisLib_803A7548), sites(c::TUL_SisLib_803A7548, k.scales));
  }
}

// A hidden joint and a changed score both drop the old text, but through different calls. Only the
// return offset tells them apart, since the callee is the same.
TEST(GmClearTallySites, FinalScoreCounterDrops) {
  const Sites s{{
      c::TUL_JObjGetFlags, c::TUL_SisLib_803A5CC4,                            // hidden: drop
      c::TUL_SisLib_803A5CC4, c::TUL_SisLib_803A6754, c::TUL_SisLib_803A6B98,  // a changed score
      c::TUL_SisLib_803A7548, c::lb_8000B1CC,
  }};
  for (const u32 flags : {0x10u, 0u}) {
    SCOPED_TRACE(fmt::format("flags {:#x}", flags));
    Planted x;
    x.plant(t::score_counter, s);
    x.answer(c::TUL_JObjGetFlags, flags);
    x.f.set_u32(kD + 0x80, 0x80556000);
    x.f.set_u32(kD + 0x104, 100);
    // Last shown value, chosen to differ from the score so that the visible case goes into the
    // branch that remakes the text.
    x.f.set_u32(kD + 0x100, 5);
    x.run(t::score_counter, {kD});
    // The inner braces build a list with one site number, not a list of that length: flags 0x10
    // expects the first drop, flags 0 the second.
    EXPECT_EQ(x.offsets(t::score_counter, c::TUL_SisLib_803A5CC4), s.after_each(c::TUL_SisLib_803A5CC4, {flags ? 0u : 1u}));
  }
}

// Component A has three forms and B two, each with its own format call followed by its own scale
// call. Both callees therefore share one numbering: 0 A short, 1 A full, 2 A split, 3 B full, 4 B
// split.
TEST(GmClearTallySites, ComponentCounterForms) {
  const Sites s{{
      c::TUL_SisLib_803A5ACC, c::TUL_SisLib_803A6368,  // label A
      c::TUL_SisLib_803A5ACC, c::TUL_SisLib_803A6368,  // label B
      c::TUL_SisLib_803A5CC4, c::TUL_SisLib_803A6754, c::gmVs_GetSceneController,
      c::TUL_SisLib_803A6B98, c::TUL_SisLib_803A7548,  // A short
      c::TUL_SisLib_803A6B98, c::TUL_SisLib_803A7548,  // A full
      c::TUL_SisLib_803A6B98, c::TUL_SisLib_803A7548,  // A split
      c::TUL_SisLib_803A5CC4, c::TUL_SisLib_803A6754,
      c::TUL_SisLib_803A6B98, c::TUL_SisLib_803A7548,  // B full
      c::TUL_SisLib_803A6B98, c::TUL_SisLib_803A7548,  // B split
      c::lb_8000B1CC,
  }};
  const struct {
    const char* what;
    bool labels;
    u8 kind3;
    // Frame counts before the call. At 0 a component is shown split, at 59 the call is the 60th
    // and shows the full value; kind3 set to 1 gives A its short form instead.
    u32 frames_a, frames_b;
    std::vector<u32> forms;  // sites of the formats and scales, in order
  } cases[] = {
      {"first call: labels, both split", true, 0, 0, 0, {2, 4}},
      {"A short, B full", false, 1, 0, 59, {0, 3}},
      {"A full, B split", false, 0, 59, 0, {1, 4}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    Planted x;
    x.plant(t::component_counters, s);
    // Words at +0x6C and +0x70 tell the function that its labels exist. Leaving them out makes it
    // build both, which the first case checks.
    if (!k.labels) {
      x.f.set_u32(kD + 0x6C, 0x80557000);
      x.f.set_u32(kD + 0x70, 0x80557100);
    }
    // Both components already have a text, so each must drop one before making the next.
    x.f.set_u32(kD + 0x74, 0x80557200);
    x.f.set_u32(kD + 0x78, 0x80557300);
    x.f.set_u8(kD + 0x118, k.kind3);
    x.f.set_u32(kD + 0xD8, k.frames_a);
    x.f.set_u32(kD + 0xE4, k.frames_b);
    x.f.set_u32(kD + 0xD0, 100);
    // A shown value of all ones differs from the 100 in +0xD0, and likewise for B below; equal
    // values would skip the component and leave no sites to check.
    x.f.set_u32(kD + 0xD4, 0xFFFFFFFF);
    x.f.set_u32(kD + 0xDC, 200);
    x.f.set_u32(kD + 0xE0, 0xFFFFFFFF);
    x.f.set_u16(kD + 0x108, 10);
    x.f.set_u16(kD + 0x10A, 10);
    x.run(t::component_counters, {kD});
    EXPECT_EQ(x.offsets(t::component_counters, c::TUL_SisLib_803A6B98), s.after_each(c::TUL_SisLib_803A6B98, k.forms));
    // The same list as for the formats, as each scale call must come from the branch that made the
    // format call.
    EXPECT_EQ(x.offsets(t::component_counters, c::TUL_SisLib_803A7548), s.after_each(c::TUL_SisLib_803A7548, k.forms));
    EXPECT_EQ(x.offsets(t::component_counters, c::TUL_SisLib_803A5CC4), s.after_each(c::TUL_SisLib_803A5CC4, {0, 1}));
    EXPECT_EQ(x.offsets(t::component_counters, c::TUL_SisLib_803A6754), s.after_each(c::TUL_SisLib_803A6754, {0, 1}));
    if (k.labels) {
      EXPECT_EQ(x.offsets(t::component_counters, c::TUL_SisLib_803A5ACC), s.after_each(c::TUL_SisLib_803A5ACC, {0, 1}));
      EXPECT_EQ(x.offsets(t::component_counters, c::TUL_SisLib_803A6368), s.after_each(c::TUL_SisLib_803A6368, {0, 1}));
    } else {
      // Labels that exist are kept, so no label text may be written again.
      EXPECT_EQ(x.count(c::TUL_SisLib_803A6368), 0u);
    }
  }
}

// The two calls of TUL_SisLib_803A62A0 that stand next to each other in each list are the US
// branch and the other one: an answer of 1 must return after the first, 0 after the second.
TEST(GmClearTallySites, LanguageBranchesOfTheTexts) {
  const Sites list{{
      c::TUL_SisLib_803A611C, c::lbLang_IsSavedLanguageUS, c::TUL_SisLib_803A62A0, c::TUL_SisLib_803A62A0,
      c::TUL_SisLib_803A6754, c::TUL_SisLib_803A5ACC, c::TUL_SisLib_803A6B98, c::TUL_SisLib_803A6B98,
  }};
  for (const u32 us : {1u, 0u}) {
    SCOPED_TRACE(fmt::format("list texts, US {}", us));
    Planted x;
    x.plant(t::list_texts, list);
    x.answer(c::lbLang_IsSavedLanguageUS, us);
    x.run(t::list_texts, {kD + 0x84});
    EXPECT_EQ(x.offsets(t::list_texts, c::TUL_SisLib_803A62A0), list.after_each(c::TUL_SisLib_803A62A0, {us ? 0u : 1u}));
    EXPECT_EQ(x.offsets(t::list_texts, c::TUL_SisLib_803A6B98),
              list.after_each(c::TUL_SisLib_803A6B98, {0, 0, 0, 0, 0, 0, 0, 1}));
  }
  // The entry, kind 0 without a list: only its own calls of these callees.
  const Sites entry{{
      c::memzero, c::gmVs_GetSceneController, c::Ground_801C1DD4, c::grPushOn_80219204, c::Ground_801C1DE4,
      c::gm_8016B774, c::fn_8016F344, t::mode_mask, c::gm_8016B774, c::fn_8016F9A8, t::component_a,
      t::component_b, t::component_c, c::lbArchive_80016DBC, c::OSReport, c::fn_80168A6C, c::GObj_Create,
      c::lb_80011AC4, c::TUL_GObjObject_80390A70, c::GObj_SetupGXLink, c::GObj_Create, c::TUL_CObjLoadDesc,
      c::TUL_GObjObject_80390A70, c::GObj_SetupGXLinkMax, c::TUL_SisLib_803A611C, c::lbLang_IsSavedLanguageUS,
      c::TUL_SisLib_803A62A0, c::TUL_SisLib_803A62A0, t::model, c::fn_80168F7C, c::TUL_Randi,
      c::lbAudioAx_80023F28, c::Camera_8002F7AC, c::lb_800121FC, c::lb_800138EC, c::lb_800138D8, c::lb_800138CC,
      c::gm_GetStartVantorRules, c::un_802FF128, t::list_texts,
  }};
  for (const u32 us : {1u, 0u}) {
    SCOPED_TRACE(fmt::format("entry, US {}", us));
    Planted x;
    x.plant(t::entry, entry);
    // The model builder and the list texts call some of the entry's own callees, GObj_Create and
    // TUL_SisLib_803A62A0 among them. Stubbing both keeps the recorded calls to those the entry
    // makes itself.
    x.f.stub(t::model);
    x.f.stub(t::list_texts);
    x.answer(c::lbLang_IsSavedLanguageUS, us);
    x.answer(c::GObj_Create, 0x80539000);
    x.f.set_u8(kStartRules + 1, 0x40);
    // A nonzero halfword here is passed on to un_802FF128; with 0 the entry leaves that call out
    // and its site could not be checked.
    x.f.set_u16(kResult + 0x66, 3);
    x.run(t::entry, {0, 0, 0, 0, kResult});
    EXPECT_EQ(x.offsets(t::entry, c::TUL_SisLib_803A62A0), entry.after_each(c::TUL_SisLib_803A62A0, {us ? 0u : 1u}));
    EXPECT_EQ(x.offsets(t::entry, c::GObj_Create), entry.after_each(c::GObj_Create, {0, 1}));
    EXPECT_EQ(x.offsets(t::entry, c::TUL_GObjObject_80390A70), entry.after_each(c::TUL_GObjObject_80390A70, {0, 1}));
    EXPECT_EQ(x.offsets(t::entry, c::gm_8016B774), entry.after_each(c::gm_8016B774, {0, 1}));
    EXPECT_EQ(x.offsets(t::entry, c::un_802FF128), entry.after_each(c::un_802FF128, {0}));
    EXPECT_EQ(x.offsets(t::entry, c::OSReport), entry.after_each(c::OSReport, {0}));  // no symbol: reported
  }
  {
    SCOPED_TRACE("entry, kind 3 on the push-on stage");
    Planted x;
    x.plant(t::entry, entry);
    x.f.stub(t::model);
    x.f.stub(t::list_texts);
    x.answer(c::GObj_Create, 0x80539000);
    // Kind 3 together with the value 6 in this byte sends the entry to grPushOn_80219204.
    x.f.set_u8(kController + 0x08, 6);
    x.run(t::entry, {0, 0, 3, 0, kResult});
    EXPECT_EQ(x.offsets(t::entry, c::gmVs_GetSceneController), entry.after_each(c::gmVs_GetSceneController, {0}));
    EXPECT_EQ(x.offsets(t::entry, c::grPushOn_80219204), entry.after_each(c::grPushOn_80219204, {0}));
    // Only the first site is reached: the second belongs to the step with fn_8016F9A8, which kind
    // 3 passes over.
    EXPECT_EQ(x.offsets(t::entry, c::gm_8016B774), entry.after_each(c::gm_8016B774, {0}));
  }
}

TEST(GmClearTallySites, ModelBuilderCountsTheNullModelPath) {
  const Sites s{{
      c::GObj_Create, c::TUL_JObjAnimAll, c::OSReport, c::OSVozaz,  // no GObj
      c::TUL_JObjLoadJoint, c::OSReport, c::OSVozaz,                // no joint tree
      c::TUL_GObjObject_80390A70, c::GObj_SetupGXLink, c::TUL_GObj_SetupProc, c::fn_801689E4,
      c::TUL_JObjReqAnimAll, c::TUL_JObjAnimAll, c::lb_8001204C,
  }};
  {
    SCOPED_TRACE("the model made");
    Planted x;
    x.plant(t::model, s);
    x.f.stub(t::component_counters);
    x.f.stub(t::total_counter);
    x.f.stub(t::score_counter);
    x.answer(c::GObj_Create, 0x80539000);
    x.answer(c::TUL_JObjLoadJoint, 0x80539100);
    x.f.set_u8(kD + 0x117, 1);
    // The callee fills a table of joint pointers through r4. One entry is enough here, because the
    // texture animation chain set up below hangs from the first joint.
    x.f.stub(c::lb_8001204C, [](rt::Cpu& cpu) { rt::write32(cpu, cpu.regs.gpr[4], 0x8053A000); });
    x.f.set_u32(0x8053A000 + 0x18, 0x8053B000);
    x.f.set_u32(0x8053B000 + 0x08, 0x8053B100);
    x.f.set_u32(0x8053B100 + 0x08, 0x8053B200);
    // The rest of the sites: the hiding, the texture animation and the displays.
    Sites full = s;
    for (const u32 tail : {c::TUL_JObjSetFlagsAll, c::TUL_JObjSetFlagsAll, c::TUL_JObjSetFlagsAll, c::lb_80011E24,
                           c::TUL_JObjSetFlagsAll, c::TUL_JObjSetFlagsAll, c::TUL_JObjSetFlagsAll,
                           c::TUL_JObjSetFlagsAll, c::TUL_AObjSetCurrentFrame, c::TUL_AObjSetRate,
                           t::component_counters, t::total_counter, t::score_counter})
      full.targets.push_back(tail);
    // Planted over the shorter list at the same address. The new list begins with the same 14
    // entries, so offsets computed from s remain valid for the checks below.
    x.plant(t::model, full);
    x.run(t::model, {kD});
    // The call on the null-model path is entry 1 of the list and counts as site 0, so the call
    // that really runs is site 1.
    EXPECT_EQ(x.offsets(t::model, c::TUL_JObjAnimAll), s.after_each(c::TUL_JObjAnimAll, {1}));
    EXPECT_EQ(x.offsets(t::model, c::TUL_JObjLoadJoint), s.after_each(c::TUL_JObjLoadJoint, {0}));
    EXPECT_EQ(x.offsets(t::model, c::TUL_JObjReqAnimAll), s.after_each(c::TUL_JObjReqAnimAll, {0}));
  }
  {
    SCOPED_TRACE("no joint tree: the second report and stop");
    Planted x;
    x.plant(t::model, s);
    // A nonzero object passes the first check, so the null joint tree is what leads to the report.
    x.answer(c::GObj_Create, 0x80539000);
    x.answer(c::TUL_JObjLoadJoint, 0);
    x.f.stub(c::OSVozaz, [](rt::Cpu&) { throw 1; });  // the stop, as the real one never returns
    // The throw unwinds out of the run and is caught here, which leaves the recorded calls
    // available for the two checks below. Site 1 shows that the joint branch reported, not the one
    // for a missing object.
    EXPECT_ANY_THROW(x.run(t::model, {kD}));
    EXPECT_EQ(x.offsets(t::model, c::OSReport), s.after_each(c::OSReport, {1}));
    EXPECT_EQ(x.offsets(t::model, c::OSVozaz), s.after_each(c::OSVozaz, {1}));
  }
}

}  // namespace
}  // namespace korv::game::gm_clear_tally_sites
