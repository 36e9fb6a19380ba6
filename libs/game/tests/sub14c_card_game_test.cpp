// The game's save-file glue: start-up and reset, the card probe and the card
// status, the mode decision, the icon and the comment, the save-file
// requests, the save service and its flush, and the save indicator's data
// and objects; on the port fixture.
#include <gtest/gtest.h>

#include <bit>

#include "sub14c_services.h"
#include "testing/fatal_text.h"

namespace korv::game::sub14c {
namespace {

using Calls = std::vector<std::vector<u32>>;
// G is the base of the glue's state words. kFlag is G + 4 and kComment is G + 0x1C, so both lie
// inside the same record.
constexpr u32 G = 0x80433318, kManifest = 0x803BAB74, kFilename = 0x803BAC5C, kIconDesc = 0x803BAB60,
              kFlag = 0x8043331C, kComment = 0x80433334;
namespace fn {
constexpr u32 Probe = 0x8001C600, Comment = 0x8001C658, Icon = 0x8001C820, Check = 0x8001C87C, Create = 0x8001C8BC,
              Status = 0x8001CAF4, SetStatus = 0x8001CBAC, Load = 0x8001CBBC, SaveDone = 0x8001CC30,
              Delete = 0x8001CC4C, Service = 0x8001CC84, Flush = 0x8001CDB4, SaveChanges = 0x8001CE00,
              Decide = 0x8001CE78, Proc = 0x8001CEC0, Render = 0x8001CEE4, InitScene = 0x8001CF18,
              LoadArchive = 0x8001D164, Reset = 0x8001D1F4, Init = 0x8001D21C;
}  // namespace fn
namespace req {  // the card unit's requests
constexpr u32 Check = 0x8001B7E0, Delete = 0x8001BA44, Create = 0x8001BC18, Load = 0x8001BD34, Save = 0x8001BE30,
              CompleteNextTask = 0x8001B6F8, ProbeEx = 0x8001C404;
}

struct Glue : Services {
  // The table names the calls each function makes. Create lists the icon and comment calls
  // themselves, where Service lists fn::Icon and fn::Comment, so the tests of Create check those
  // steps again.
  Glue()
      : Services({"vantor/lb/lbcardgame"},
                 {{fn::Probe, {ext::CARDProbe}},
                  {fn::Comment,
                   {ext::OSGetTime, ext::div2i, ext::OSTicksToCalendarTime, ext::lbLang_IsSettingJP, ext::sprintf}},
                  {fn::Icon, {ext::un_80304470, ext::gm_80164ABC}},
                  {fn::Check, {req::Check}},
                  {fn::Create,
                   {sub8::fn::assert_, ext::un_80304470, ext::gm_80164ABC, ext::OSGetTime, ext::div2i,
                    ext::OSTicksToCalendarTime, ext::lbLang_IsSettingJP, ext::sprintf, req::Create}},
                  {fn::Status, {req::ProbeEx, req::ProbeEx}},
                  {fn::Load, {fn::Status, req::Load}},
                  {fn::Delete, {req::Delete}},
                  {fn::Service, {req::CompleteNextTask, fn::Status, fn::Icon, fn::Comment, req::Save}},
                  {fn::Flush, {fn::Service}},
                  {fn::SaveChanges, {sub8::fn::assert_, ext::gmMainLib_8015FC74, ext::gm_GetPowerTime}},
                  {fn::Decide, {fn::Status}},
                  {fn::Proc, {ext::JObjAnimAll}},
                  {fn::Render, {ext::GObj_803910D8}},
                  {fn::InitScene,
                   {ext::GObj_Create, ext::CObjLoadDesc, ext::GObjObject_80390A70, ext::GObj_SetupGXLinkMax,
                    ext::GObj_Create, ext::JObjLoadJoint, sub8::fn::assert_, ext::JObjSetMtxDirtySub, sub8::fn::assert_,
                    ext::JObjSetMtxDirtySub, ext::GObjObject_80390A70, ext::GObj_SetupGXLink, ext::GObj_SetupProc,
                    ext::gm_8016895C, ext::JObjReqAnimAll, ext::JObjAnimAll}},
                  {fn::LoadArchive, {ext::lbArchive_80016DBC, ext::lbArchive_80016DBC}},
                  {fn::Init, {ext::CARDProbe, ext::GetCardData, ext::GetNameTagDataBanks}}}) {
    // The card unit's requests answer 0 unless a test sets something else.
    for (const u32 r :
         {req::Check, req::Delete, req::Create, req::Load, req::Save, req::CompleteNextTask, req::ProbeEx})
      answer(r, 0);
  }
  u32 g(u32 o) { return r32(G + o); }
  void set(u32 o, u32 v) { w32(G + o, v); }
  // Puts the state where the icon archive counts as loaded: the flag at 0x18 is set and 0x5C
  // points to four words, 0x1C0 to 0x1C3, so an expected value tells which word was taken.
  void loaded() {
    set(0x18, 1);
    set(0x5C, 0x80620000);
    for (u32 k = 0; k < 4; ++k) w32(0x80620000 + 4 * k, 0x1C0 + k);
  }
};

TEST(CardGameInit, ProbesClearsAndFillsTheRegionList) {
  Glue s;
  s.answer(ext::CARDProbe, 0xFFFFFF80);
  s.answer(ext::GetCardData, 0x80900000);
  s.answer(ext::GetNameTagDataBanks, 0x80910000);
  // The free w32 gives the text of one store, and the lists are compared whole, so the order of
  // the stores and the absence of others are checked too.
  std::vector<std::string> expected{w32(G + 0, 0xFFFFFF80)};
  for (const u32 o : {0x04, 0x08, 0x5C, 0x64, 0x18, 0x0C, 0x10, 0x14}) expected.push_back(w32(G + o, 0));
  expected.push_back(w32(kManifest + 0x14, 0x80900000));
  // The region entries are 12 bytes apart and the banks 7980 bytes apart: for k = 1 the word at
  // kManifest + 0x2C becomes 0x80911F2C. The stub returns the same base for all seven calls, so
  // the offset is added by the unit.
  for (u32 k = 0; k < 7; ++k) expected.push_back(w32(kManifest + 0x20 + 12 * k, 0x80910000 + 7980 * k));
  EXPECT_EQ(sub8::off_stack(s.stores(fn::Init)), expected);
  EXPECT_EQ(s.calls_to(ext::CARDProbe, 1), (Calls{{0}}));
  EXPECT_EQ(s.calls_to(ext::GetNameTagDataBanks, 1).size(), 7u);
  Glue t;
  std::vector<std::string> reset;
  // Reset clears the same words as Init except 0x04 and 0x08, so the change flag and the card
  // status survive it, as does the last probe result.
  for (const u32 o : {0x5C, 0x64, 0x18, 0x0C, 0x10, 0x14}) reset.push_back(w32(G + o, 0));
  EXPECT_EQ(t.stores(fn::Reset), reset);
}

TEST(CardGameStatus, ProbeLatchesAChange) {
  // The flag is set when the answer differs from the stored one in either direction; an equal
  // answer is stored again but leaves the flag alone.
  for (const auto& [old_probe, probe, flag_written] :
       {std::tuple<u32, u32, bool>{0, 0xFFFFFF80, true}, {5, 5, false}, {0xFFFFFF80, 0, true}}) {
    Glue s;
    s.set(0, old_probe);
    s.answer(ext::CARDProbe, probe);
    std::vector<std::string> expected{w32(G, probe)};
    if (flag_written) expected.push_back(w32(G + 4, 1));
    EXPECT_EQ(sub8::off_stack(s.stores(fn::Probe)), expected);
  }
}

TEST(CardGameStatus, UpdateMovesTheStatusAndDecidesTheMode) {
  struct Case {
    // `probes` is the number of ProbeEx calls expected, and `mode` is what Decide returns for the
    // status reached.
    u32 status, changed, probe;
    u32 after, probes, mode;
  } const cases[] = {
      {0, 0, 0, 0, 0, 45}, {0, 1, 0, 1, 0, 41}, {1, 1, 0, 1, 0, 41}, {2, 1, 0, 2, 0, 41},          {4, 0, 0, 4, 0, 45},
      {4, 1, 0, 3, 1, 41}, {4, 1, 1, 4, 1, 45}, {3, 0, 0, 3, 1, 41}, {3, 0, 0xFFFFFFFE, 4, 1, 45}, {7, 1, 0, 7, 0, 41},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status * 100 + c.changed * 10 + c.probe);
    // Each case runs directly and through Decide, which must leave the same state behind.
    for (const u32 decide : {0u, 1u}) {
      Glue s;
      s.set(0x08, c.status);
      s.set(0x04, c.changed);
      s.answer(req::ProbeEx, c.probe);
      s.call(decide ? fn::Decide : fn::Status);
      // Decide's mode is compared as a byte, so the upper bits of the register do not count.
      EXPECT_EQ(decide ? s.r(3) & 0xFF : s.r(3), decide ? c.mode : c.after);
      EXPECT_EQ(s.g(0x08), c.after);
      // The change flag is used up by the update, so one change acts only once.
      EXPECT_EQ(s.g(0x04), 0u);
      EXPECT_EQ(s.calls_to(req::ProbeEx, 1), Calls(c.probes, {0}));
      // A missing card's probe from the first site, a reinserted card's from the second.
      EXPECT_EQ(testing::return_offsets(s.fixture(), fn::Status, req::ProbeEx),
                c.probes ? std::vector<u32>{c.status == 4 ? 4u : 8u} : std::vector<u32>{});
    }
  }
  Glue s;
  EXPECT_EQ(s.stores(fn::SetStatus, {3}), (std::vector<std::string>{w32(G + 8, 3)}));
}

TEST(CardGameIcon, ChosenByTheTrophiesAndCharacters) {
  struct Case {
    // The trophy answer wins: nonzero picks word 2, otherwise a nonzero character answer picks
    // word 1, and word 0 is left for neither. The values 2 and 0x80000000 show that any nonzero
    // answer counts, not just 1.
    u32 trophies, characters, icon;
  } const cases[] = {{1, 1, 0x1C2}, {1, 0, 0x1C2}, {0, 1, 0x1C1}, {0, 0, 0x1C0},
                     {2, 0, 0x1C2}, {0x80000000, 1, 0x1C2}, {0, 2, 0x1C1}, {0, 0x80000000, 0x1C1}};
  for (const Case& c : cases) {
    Glue s;
    s.loaded();
    s.answer(ext::un_80304470, c.trophies);
    s.answer(ext::gm_80164ABC, c.characters);
    EXPECT_EQ(s.call(fn::Icon), c.icon);
    // The character test is not made at all once the trophy test has decided.
    EXPECT_EQ(s.calls_to(ext::gm_80164ABC, 1).size(), c.trophies ? 0u : 1u);
  }
}

// OSGetTime, __div2i and the calendar as stand-ins.
void clock(Glue& s, u64 ticks, u32 jp) {
  // This word is the bus clock. The timer runs at a quarter of it, so one second is 162000000 / 4
  // = 40500000 ticks.
  s.w32(0x800000F8, 162000000);
  // A 64-bit result is returned with its high half in r3 and its low half in r4.
  s.stub(ext::OSGetTime, [ticks](rt::Cpu& c) {
    c.regs.gpr[3] = u32(ticks >> 32);
    c.regs.gpr[4] = u32(ticks);
  });
  // Divides for real, because the tests depend on the quotient. It does not handle a zero divisor,
  // so the clock word above has to be set first.
  s.stub(ext::div2i, [](rt::Cpu& c) {
    const i64 a = i64(u64(c.regs.gpr[3]) << 32 | c.regs.gpr[4]), b = i64(u64(c.regs.gpr[5]) << 32 | c.regs.gpr[6]);
    const u64 q = u64(a / b);
    c.regs.gpr[3] = u32(q >> 32);
    c.regs.gpr[4] = u32(q);
  });
  // The 64-bit time fills r3 and r4, which puts the record's address in r5. The ticks are ignored
  // and fixed fields written: day at +12, month at +16 counted from 0, year at +20.
  s.stub(ext::OSTicksToCalendarTime, [](rt::Cpu& c) {
    const u32 rec = c.regs.gpr[5];
    rt::write32(c, rec + 12, 19);
    rt::write32(c, rec + 16, 11);
    rt::write32(c, rec + 20, 2026);
  });
  s.answer(ext::lbLang_IsSettingJP, jp);
}

TEST(CardGameComment, DateOfTheWholeSecondsInTheLanguagesText) {
  for (const u32 jp : {1u, 0u, 2u, 0x80000000u}) {
    SCOPED_TRACE(jp);
    Glue s;
    // This is 1000 seconds plus one tick less than a second. The calendar must receive exactly
    // 1000 * 40500000, which shows that the rest is dropped and not rounded up.
    clock(s, 40500000ull * 1000 + 40499999, jp);
    s.fill(kComment, 64, 0x77);
    // On this platform a condition bit tells a variadic function whether floating-point arguments
    // were passed. Starting with all bits set proves that the unit clears it before sprintf, which
    // is checked at the end.
    s.cpu().regs.cr = 0xFFFFFFFF;
    const auto stores = s.stores(fn::Comment);
    EXPECT_EQ(s.r(3), kComment);
    const auto div = s.calls_to(ext::div2i, 4);
    ASSERT_EQ(div.size(), 1u);
    EXPECT_EQ(u64(div[0][0]) << 32 | div[0][1], 40500000ull * 1000 + 40499999);
    EXPECT_EQ((std::vector<u32>{div[0][2], div[0][3]}), (std::vector<u32>{0, 40500000}));
    const auto cal = s.calls_to(ext::OSTicksToCalendarTime, 3);
    ASSERT_EQ(cal.size(), 1u);
    EXPECT_EQ(u64(cal[0][0]) << 32 | cal[0][1], 40500000ull * 1000);
    // The calendar record is a local at +16 in a 64-byte stack frame.
    EXPECT_EQ(cal[0][2], testing::kStackTop - 64 + 16);
    // The buffer has to be cleared by 64 single-byte stores in rising order; other stores are
    // filtered out before the comparison.
    std::vector<std::string> zeros;
    for (u32 i = 0; i < 64; ++i) zeros.push_back(w8(kComment + i, 0));
    EXPECT_EQ(Services::within(stores, kComment, 64), zeros);
    const auto print = s.fixture().calls_to(ext::sprintf);
    ASSERT_EQ(print.size(), 1u);
    // The month is printed as 12 because the calendar's 11 counts from 0. Any nonzero language
    // answer selects the format at 0x803BABEC.
    EXPECT_EQ((std::vector<u32>{print[0].arg(3), print[0].arg(4), print[0].arg(5), print[0].arg(6), print[0].arg(7),
                                print[0].arg(8)}),
              (std::vector<u32>{kComment, 0x803BAC48, jp ? 0x803BABEC : 0x803BAC1C, 2026, 12, 19}));
    EXPECT_FALSE(print[0].float_args());
  }
}

TEST(CardGameRequests, TheSaveFilesRequests) {
  {
    Glue s;
    s.answer(req::Check, 4);
    EXPECT_EQ(s.call(fn::Check), 4u);
    EXPECT_EQ(s.calls_to(req::Check, 5), (Calls{{0, kFilename, kManifest, kIconDesc, kFlag}}));
  }
  {
    Glue s;
    s.answer(req::Delete, 13);
    EXPECT_EQ(s.call(fn::Delete), 13u);
    EXPECT_EQ(s.calls_to(req::Delete, 3), (Calls{{0, kFilename, kFlag}}));
  }
  {
    // Without the loaded flag Create stops with an assert; the same machine is then given the
    // loaded state and used again.
    Glue s;
    EXPECT_EQ(korv::testing::fatal_text_of([&] { s.call(fn::Create); }),
              sub8::assert_text(0x803BAC78, 320, 0x803BAC88));
    s.loaded();
    clock(s, 0, 0);
    s.answer(req::Create, 1);
    s.answer(ext::gm_80164ABC, 1);
    EXPECT_EQ(s.call(fn::Create), 1u);
    // 0x1C1 is the icon word chosen by the character answer; 0x1C3, the fourth word, is passed
    // whatever the choice.
    EXPECT_EQ(s.calls_to(req::Create, 8), (Calls{{0, kFilename, kManifest, kIconDesc, kComment, 0x1C1, 0x1C3, kFlag}}));
    EXPECT_EQ(s.calls_to(ext::sprintf, 1).size(), 1u);
    // The inlined comment takes any nonzero language answer as the first text.
    s.answer(ext::lbLang_IsSettingJP, 0x80000000);
    EXPECT_EQ(s.call(fn::Create), 1u);
    EXPECT_EQ(s.fixture().calls_to(ext::sprintf).back().arg(5), 0x803BABECu);
    // The inlined icon choice takes any nonzero answer of either test.
    s.answer(ext::gm_80164ABC, 0x80000000);
    EXPECT_EQ(s.call(fn::Create), 1u);
    EXPECT_EQ(s.calls_to(req::Create, 8).back()[5], 0x1C1u);
    s.answer(ext::un_80304470, 2);
    EXPECT_EQ(s.call(fn::Create), 1u);
    EXPECT_EQ(s.calls_to(req::Create, 8).back()[5], 0x1C2u);
  }
  struct Load {
    // Only status 0 leads to a request; otherwise Load returns 13 itself and keeps the status.
    // Results 4 and 15 move the status to 2, while result 2 is passed back with the status still
    // 0.
    u32 status, result, r3, status_after;
    bool loads;
  } const loads[] = {{0, 0, 0, 0, true},   {0, 2, 2, 0, true},   {0, 4, 4, 2, true},
                     {0, 15, 15, 2, true}, {1, 0, 13, 1, false}, {4, 0, 13, 4, false}};
  for (const Load& c : loads) {
    Glue s;
    s.set(0x08, c.status);
    s.answer(req::Load, c.result);
    s.answer(req::ProbeEx, 1);
    EXPECT_EQ(s.call(fn::Load), c.r3);
    EXPECT_EQ(s.g(0x08), c.status_after);
    const Calls load = c.loads ? Calls{{0, kFilename, kManifest, kFlag}} : Calls{};
    EXPECT_EQ(s.calls_to(req::Load, 4), load);
  }
}

TEST(CardGameSaving, SaveChangesAddsThePlayTimeAndRequests) {
  Glue s;
  // Saving before the archive is loaded is a fatal assert, just as for Create.
  EXPECT_EQ(korv::testing::fatal_text_of([&] { s.call(fn::SaveChanges); }),
            sub8::assert_text(0x803BAC78, 675, 0x803BAC88));
  s.loaded();
  s.answer(ext::gmMainLib_8015FC74, 7);
  s.answer(ext::gm_GetPowerTime, 0x80920000);
  s.w32(0x80920000, 1000);
  s.call(fn::SaveChanges);
  // Two calls add the 7 twice, 1000 + 7 + 7 = 1014, while the request word stays 1: it is a flag
  // and not a count, so repeated requests merge into one save.
  s.call(fn::SaveChanges);
  EXPECT_EQ(s.r32(0x80920000), 1014u);
  EXPECT_EQ(s.g(0x0C), 1u);
}

// One call of the service: the state words before it, the scripted answers, and the state and
// number of save requests after it.
struct Service {
  const char* what;
  u32 running, requested, status, changed;
  // 11 means the task is still busy and 0 that it ended well; the 5 used below stands for a
  // failure.
  u32 step;   // lbCardNew_CompleteNextTask's answer
  u32 start;  // the save request's first result
  u32 running_after, requested_after, failed_after, status_after;
  u32 starts;
};

TEST(CardGameSaving, TheServiceStartsPollsAndEndsSaves) {
  // The order inside one call matters. A running save is polled first, so when it ends a waiting
  // request can start at once. The status is updated before a start, so a changed card turns 0
  // into 1 and the request is dropped with the failed word set, while a status that was already 1
  // drops it without.
  const Service cases[] = {
      {"a running save goes on", 1, 0, 0, 0, 11, 11, 1, 0, 0, 0, 0},
      {"a running save ends well", 1, 0, 0, 0, 0, 11, 0, 0, 0, 0, 0},
      {"a running save fails", 1, 0, 0, 0, 5, 11, 0, 0, 1, 0, 0},
      {"a save requested meanwhile starts in the same call", 1, 1, 0, 0, 0, 11, 1, 0, 0, 0, 1},
      {"a request with status 1 is dropped", 0, 1, 1, 0, 0, 11, 0, 0, 0, 1, 0},
      {"a changed card refuses the save", 0, 1, 0, 1, 0, 11, 0, 0, 1, 1, 0},
      {"a request starts", 0, 1, 0, 0, 0, 11, 1, 0, 0, 0, 1},
      {"a request ending at once fails", 0, 1, 0, 0, 0, 15, 0, 0, 1, 0, 1},
      {"nothing to do", 0, 0, 0, 0, 0, 11, 0, 0, 0, 0, 0},
      {"an odd running value does nothing", 2, 0, 0, 0, 0, 11, 2, 0, 0, 0, 0},
  };
  for (const Service& c : cases) {
    SCOPED_TRACE(c.what);
    Glue s;
    s.loaded();
    clock(s, 0, 0);
    s.set(0x10, c.running);
    s.set(0x0C, c.requested);
    s.set(0x08, c.status);
    s.set(0x04, c.changed);
    s.answer(req::CompleteNextTask, c.step);
    s.answer(req::Save, c.start);
    // A nonzero trophy answer makes the icon 0x1C2 in the arguments expected below.
    s.answer(ext::un_80304470, 1);
    s.call(fn::Service);
    EXPECT_EQ((std::vector<u32>{s.g(0x10), s.g(0x0C), s.g(0x14), s.g(0x08)}),
              (std::vector<u32>{c.running_after, c.requested_after, c.failed_after, c.status_after}));
    const auto saves = s.calls_to(req::Save, 8);
    ASSERT_EQ(saves.size(), c.starts);
    if (c.starts) {
      // SaveDone is passed as the callback; it sets the status when the save completes.
      EXPECT_EQ(saves[0], (std::vector<u32>{0, kFilename, kManifest, kComment, 0x1C2, 0x1C3, kFlag, fn::SaveDone}));
    }
    // The card unit is polled only for a running word of exactly 1, so the odd value 2 neither
    // polls nor starts.
    EXPECT_EQ(s.calls_to(req::CompleteNextTask, 1).size(), c.running == 1 ? 1u : 0u);
    if (c.status != 0) {
      EXPECT_TRUE(s.calls_to(req::ProbeEx, 1).empty());
    }
  }
}

TEST(CardGameSaving, CompletionAndFlush) {
  // The callback reduces the result to a status: 0 stays 0, and the failure 3 becomes 2, the
  // status a failed load also leaves.
  for (const auto& [result, status] : {std::pair<u32, u32>{0, 0}, {3, 2}}) {
    Glue s;
    s.call(fn::SaveDone, {result});
    EXPECT_EQ(s.g(0x08), status);
  }
  Glue s;
  s.set(0x10, 1);
  int steps = 0;
  // The answers are 11, 11 and 0, so Flush must call the service three times and stop once the
  // running word is cleared.
  s.stub(req::CompleteNextTask, [&steps](rt::Cpu& c) { c.regs.gpr[3] = ++steps < 3 ? 11 : 0; });
  s.call(fn::Flush);
  EXPECT_EQ(steps, 3);
  EXPECT_EQ(s.g(0x10), 0u);
  Glue t;
  // With nothing running Flush returns without a poll, so it cannot wait for ever on an idle card
  // unit.
  t.call(fn::Flush);
  EXPECT_TRUE(t.calls_to(req::CompleteNextTask, 1).empty());
}

TEST(CardGameIndicator, LoadArchiveOnlyOnce) {
  Glue s;
  // The stub writes a different value for each output address, taken from its low four bits:
  // 0x80433374 gives 0x80930004 and 0x8043337C gives 0x8093000C. Swapped outputs would therefore
  // show.
  s.stub(ext::lbArchive_80016DBC, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[4], 0x80930000 + c.regs.gpr[4] % 16); });
  s.call(fn::LoadArchive, {2});
  EXPECT_EQ(s.calls_to(ext::lbArchive_80016DBC, 4),
            (Calls{{0x803BAC94, 0x80433374, 0x803BACA0, 0}, {0x804D3820, 0x8043337C, 0x803BACB0, 0}}));
  EXPECT_EQ((std::vector<u32>{s.g(0x5C), s.g(0x64), s.g(0x60), s.g(0x18)}),
            (std::vector<u32>{0x80930004, 0x8093000C, 2, 1}));
  // The second call stores nothing, so the argument 5 is ignored and the 2 of the first call
  // stays.
  EXPECT_TRUE(sub8::off_stack(s.stores(fn::LoadArchive, {5})).empty());
  EXPECT_EQ(s.g(0x60), 2u);
}

TEST(CardGameIndicator, RenderOnlyWhileSavingAndAnimateAlways) {
  // Drawing needs a running word of exactly 1; the 2 shows that another nonzero value does not
  // count.
  for (const u32 running : {1u, 0u, 2u}) {
    Glue s;
    s.set(0x10, running);
    s.call(fn::Render, {0x80940000, 3});
    const Calls draws = running == 1 ? Calls{{0x80940000, 3}} : Calls{};
    EXPECT_EQ(s.calls_to(ext::GObj_803910D8, 2), draws);
  }
  Glue s;
  // Proc passes on the object pointer at +0x28. The running word is not set here, so the animation
  // advances without a save.
  s.w32(0x80940000 + 0x28, 0x80950000);
  s.call(fn::Proc, {0x80940000});
  EXPECT_EQ(s.calls_to(ext::JObjAnimAll, 1), (Calls{{0x80950000}}));
}

TEST(CardGameIndicator, InitSceneCreatesTheCameraAndTheModel) {
  {
    // With no scene data at 0x64 the function must return before it creates anything.
    Glue s;
    s.call(fn::InitScene);
    EXPECT_TRUE(s.fixture().calls().empty());
  }
  struct Case {
    u32 joint_flags, dirty_calls, x, y;
  } const cases[] = {{0, 2, 0x42C80000, 0xC1200000},
                     {0x40, 0, 0x7F800001, 0x00000001},
                     {0x00800040, 2, 0xFFBFFFFF, 0x80400000},
                     {0x02800000, 0, 0x7FC00000, 0x807FFFFF},
                     {0x02000000, 0, 0, 0x80000000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.joint_flags);
    Glue s;
    constexpr u32 kDesc = 0x80960000, kModels = 0x80960100, kModel = 0x80960200, kCams = 0x80960300;
    s.set(0x64, kDesc);
    s.set(0x60, 1);
    // The scene record leads through two lists: its first word to the models, whose first entry
    // holds the joint, and its second word to the cameras.
    s.w32(kDesc, kModels);
    s.w32(kDesc + 4, kCams);
    s.w32(kModels, kModel);
    s.w32(kModel, 0x80960400);
    s.w32(kCams, 0x80960500);
    // The position is read from the unit's constants in guest memory, so the test can put its own
    // bit patterns there.
    s.w32(0x804D3808 + 8, c.x);
    s.w32(0x804D3808 + 12, c.y);
    s.w8(0x804D3800, 0);
    int objects = 0;
    // The objects come out 0x100 apart in the order of creation: the camera gets 0x80970000 and
    // the model 0x80970100, which the checks below rely on.
    s.stub(ext::GObj_Create, [&objects](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x80970000 + 0x100 * objects++; });
    s.answer(ext::CObjLoadDesc, 0x80980000);
    s.answer(ext::JObjLoadJoint, 0x80990000);
    s.w32(0x80990000 + 0x14, c.joint_flags);
    s.call(fn::InitScene);
    EXPECT_EQ(s.calls_to(ext::GObj_Create, 3), (Calls{{24, 61, 0}, {24, 61, 0}}));
    EXPECT_EQ(s.calls_to(ext::CObjLoadDesc, 1), (Calls{{0x80960500}}));
    EXPECT_EQ(s.calls_to(ext::GObj_SetupGXLinkMax, 3), (Calls{{0x80970000, fn::Render, 14}}));
    // The two words form one 64-bit mask with its high half first. 0x80000 is bit 19, the link on
    // which the model is placed below, so the camera draws exactly that link.
    EXPECT_EQ((std::vector<u32>{s.r32(0x80970000 + 0x20), s.r32(0x80970000 + 0x24)}), (std::vector<u32>{0, 0x80000}));
    EXPECT_EQ(s.calls_to(ext::JObjLoadJoint, 1), (Calls{{0x80960400}}));
    // single-precision loads and stores keep every bit, signalling NaNs and subnormals too
    EXPECT_EQ(s.r32(0x80990000 + 0x38), c.x);
    EXPECT_EQ(s.r32(0x80990000 + 0x3C), c.y);
    EXPECT_EQ(s.calls_to(ext::JObjSetMtxDirtySub, 1), Calls(c.dirty_calls, {0x80990000}));
    // The first attachment gives the camera to the first object, the second gives the joint to the
    // second.
    const auto attach = s.calls_to(ext::GObjObject_80390A70, 3);
    ASSERT_EQ(attach.size(), 2u);
    EXPECT_EQ(attach[0][0], 0x80970000u);
    EXPECT_EQ(attach[0][2], 0x80980000u);
    EXPECT_EQ((std::vector<u32>{attach[1][0], attach[1][2]}), (std::vector<u32>{0x80970100, 0x80990000}));
    EXPECT_EQ(s.calls_to(ext::GObj_SetupGXLink, 4)[0][0], 0x80970100u);
    EXPECT_EQ(
        (std::vector<u32>{s.calls_to(ext::GObj_SetupGXLink, 4)[0][2], s.calls_to(ext::GObj_SetupGXLink, 4)[0][3]}),
        (std::vector<u32>{19, 0}));
    EXPECT_EQ(s.calls_to(ext::GObj_SetupProc, 3), (Calls{{0x80970100, fn::Proc, 0}}));
    EXPECT_EQ(s.calls_to(ext::gm_8016895C, 3), (Calls{{0x80990000, kModel, 0}}));
    const auto req = s.fixture().calls_to(ext::JObjReqAnimAll);
    ASSERT_EQ(req.size(), 1u);
    // The animation is requested from frame 0, and the order checked below has it requested before
    // it is advanced once.
    EXPECT_EQ(req[0].farg(1), 0.0);
    EXPECT_EQ(s.calls_to(ext::JObjAnimAll, 1), (Calls{{0x80990000}}));
    EXPECT_EQ(s.order({ext::gm_8016895C, ext::JObjReqAnimAll, ext::JObjAnimAll}),
              (std::vector<u32>{ext::gm_8016895C, ext::JObjReqAnimAll, ext::JObjAnimAll}));
  }
  Glue s;
  s.set(0x64, 0x80960000);
  s.w32(0x80960000, 0x80960100);
  s.w32(0x80960004, 0x80960300);
  s.w32(0x80960100, 0x80960200);
  s.answer(ext::GObj_Create, 0x80970000);
  // A joint that fails to load must end in an assert, before its null pointer is used for the
  // position.
  s.answer(ext::JObjLoadJoint, 0);
  EXPECT_EQ(korv::testing::fatal_text_of([&] { s.call(fn::InitScene); }),
            sub8::assert_text(0x804D3810, 932, 0x804D3818));
}

}  // namespace
}  // namespace korv::game::sub14c
