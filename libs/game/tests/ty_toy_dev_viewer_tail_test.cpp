// The developer trophy viewer's frame tail on the port fixture: the unused
// language query of the free view's exact D-pad words, the light sets on
// Start, browsing the trophy ring with L and R (wraps at both ends, short
// lists, the store the count comes from, archives already released), and
// the second controller's extent nudges that end the frame without the
// camera orbit.
#include <gtest/gtest.h>

#include "ty_toy_dev_viewer_fixture.h"

namespace korv::game::ty_toy_dev_viewer {
namespace {

// Selects calls by return address, both ends included, so a test can pin one phase of the frame
// exactly and ignore the calls around it. The order of the calls is kept.
std::vector<std::string> in_range(const Viewer& v, u32 lo, u32 hi) {
  std::vector<std::string> out;
  for (const StubCall& c : v.f.calls())
    if (c.lr >= lo && c.lr <= hi) out.push_back(site(c));
  return out;
}

// The directions are tried in the order up, down, left, right. Each try polls the ports for one
// with buttons held and compares that port's whole word, so a match on left shows three polls and
// a match on right four.
TEST(TyToyDevViewerTail, FreeViewDpadWordsAskTheLanguageByTheChoiceWord) {
  struct Case {
    const char* what;
    u8 state;
    u32 port, word;
    i32 choice;
    std::vector<std::string> polls, queries;
  };
  // The choices 0, 1 and 2 each ask from a call site of their own; 3 and negative values match the
  // D-pad word but ask nothing. Port 1 found on the up try gives 8030D520, which is 0x24 past port
  // 0's 8030D4FC.
  const Case cases[] = {
      {"up alone, choice 0", 0, 0, 0x0008, 0, {"801677E8@8030D4FC"}, {"8000AE58@8030D770"}},
      {"down alone, choice 1", 0, 0, 0x0004, 1, {"801677E8@8030D4FC", "801677E8@8030D598"}, {"8000AE58@8030D778"}},
      {"left alone, choice 2", 0, 0, 0x0001, 2,
       {"801677E8@8030D4FC", "801677E8@8030D598", "801677E8@8030D634"}, {"8000AE58@8030D780"}},
      {"right alone, choice 0", 0, 0, 0x0002, 0,
       {"801677E8@8030D4FC", "801677E8@8030D598", "801677E8@8030D634", "801677E8@8030D6D0"}, {"8000AE58@8030D770"}},
      {"up alone, choice 3", 0, 0, 0x0008, 3, {"801677E8@8030D4FC"}, {}},
      {"up alone, negative choice", 0, 0, 0x0008, -1, {"801677E8@8030D4FC"}, {}},
      {"up with another button: whole-word compare", 0, 0, 0x0018, 0,
       {"801677E8@8030D4FC", "801677E8@8030D598", "801677E8@8030D634", "801677E8@8030D6D0"}, {}},
      {"port 1's word is taken", 0, 1, 0x0008, 1, {"801677E8@8030D520"}, {"8000AE58@8030D778"}},
      {"port 3's word is taken", 0, 3, 0x0004, 2, {"801677E8@8030D568", "801677E8@8030D604"}, {"8000AE58@8030D780"}},
      {"not in the free view: no polls", 2, 0, 0x0008, 0, {}, {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Viewer v;
    v.view_state(k.state);
    v.held(k.port, k.word);
    v.f.set_u32(kLanguageChoice, u32(k.choice));
    v.run();
    EXPECT_EQ(in_range(v, 0x8030D4D4, 0x8030D740), k.polls);
    EXPECT_EQ(v.sites_of({kSavedJP}), k.queries);
    // Without a poll nothing has written the port byte in this phase, so it is checked just for
    // the rows that polled.
    if (!k.polls.empty()) {
      EXPECT_EQ(v.byte(kControlling), k.port);
    }
  }
}

TEST(TyToyDevViewerTail, StartStepsTheLightSetAndResetsTheView) {
  struct Case {
    i32 index, after;
  };
  // The wrap applies to 5 alone: 5 goes to 0, but 7 goes on to 8 and -1 goes to 0 by the plain
  // increment.
  for (const Case k : {Case{5, 0}, Case{2, 3}, Case{7, 8}, Case{-1, 0}}) {
    SCOPED_TRACE(k.index);
    Viewer v;
    v.pressed(0, 0x1000);
    v.f.set_u32(kLight + 16, u32(k.index));
    v.run();
    EXPECT_EQ(v.word(kLight + 16), u32(k.after));
    EXPECT_EQ(v.word(kViewer + 88), 0u);
    // The list is exact over the whole tail. After the light set calls come the later polls, the
    // view reset, the four extent getters and the orbit, so an extra or misplaced call fails the
    // test.
    const std::vector<std::string> want = {"801677E8@8030D83C", "80306D70@8030D8DC", "803075E8@8030D8E4",
                                           "80308DC8@8030D8EC", "801677E8@8030D914", "801677E8@8030DEC4",
                                           "80307828@8030DF40", "80369C50@8030DF48", "80369D18@8030DF54",
                                           "80369EB8@8030DF60", "80369DE4@8030DF6C", "8030715C@8030E0E8"};
    EXPECT_EQ(in_range(v, 0x8030D808, 0x8030E0E8), want);
    // Both calls get the index after the step. Passing the old index would light the view with the
    // set that was just left.
    EXPECT_EQ(v.f.calls_to(kLights).at(0).arg(3), u32(k.after));
    EXPECT_EQ(v.f.calls_to(kSetModel).at(0).arg(3), u32(k.after));
    EXPECT_EQ(v.f.calls_to(kResetView).at(0).arg(3), 0u);
    EXPECT_EQ(v.f.calls_to(kViewJoints).at(0).arg(3), kCamera);
  }
  {  // Start held from before: nothing changes.
    Viewer v;
    // The button is down but not newly pressed, so the index stays at 2 and the word at 88 keeps
    // its starting value.
    v.held(0, 0x1000);
    v.run();
    EXPECT_EQ(v.word(kLight + 16), 2u);
    EXPECT_EQ(v.word(kViewer + 88), 0x1234u);
    EXPECT_TRUE(v.f.calls_to(kLights).empty());
    EXPECT_TRUE(v.f.calls_to(kResetView).empty());
  }
}

// The ring: 13 nodes, each linked to its neighbours, an archive and an id;
// the window is nodes 5, 6 and 7.
u32 node(u32 i) { return kRing + 24 * (i % 13); }
// The count and index vary by case; the nodes do not. The ids in the list have their top bit set,
// so the sign extension shows when they are passed on as words.
void ring(Viewer& v, u32 count, u32 index) {
  for (u32 i = 0; i < 13; ++i) {
    v.f.set_u32(node(i) + 0, node(i + 12));
    v.f.set_u32(node(i) + 4, node(i + 1));
    v.f.set_u16(node(i) + 16, u16(0x9000 + i));
    v.f.set_u32(node(i) + 20, 0x81200000 + i);
  }
  v.f.set_u32(kRing + 312, node(5));
  v.f.set_u32(kRing + 316, node(7));
  v.f.set_u32(kRing + 320, node(6));
  v.f.set_u16(kRing + 340, u16(index));
  for (u32 i = 0; i < 8; ++i) v.f.set_u16(kIds + 2 * i, u16(0x8010 + i));
  v.f.set_u16(kWorkingCount, u16(count));
  // The saved count is 2, which makes a short list, while the working count in these tests is 3 or
  // 5.
  v.f.set_u16(kSavedCountHalf, 2);
}
// The low byte of the sign-extended id selects the record: 0xFFFF8013 gives kFileRecords + 0x1300.
u32 record_of(u32 id) { return kFileRecords + 0x100 * (id & 0xFF); }

TEST(TyToyDevViewerTail, LAndRStepThroughTheRingWithWrapsAndShortLists) {
  // The index_after field is the position in the list once the step is done. The loaded field is
  // the entry fetched for the window's new end, one further in the same direction.
  struct Case {
    const char* what;
    u32 pressed;
    u8 state;
    u32 count, index, index_after;
    int loaded;  // index into the id list, -1 for none
    std::vector<std::string> sites;
  };
  // These calls follow the step in each case, short lists included: reset the view, zero the
  // orbit, build the model, then update the texts and the joint shown.
  const std::vector<std::string> after = {"80307828@8030DE64", "8030715C@8030DE70", "803087F4@8030DE80",
                                          "803084A0@8030DE8C", "803083D8@8030DE9C"};
  // With five entries, going back from 0 gives index 4 and loads 3; going back from 1 gives 0 and
  // loads 4. Forward from 4 gives 0 and loads 1, and forward from 3 gives 4 and loads 0. The mode
  // queries repeat because the count is fetched again for each test against it.
  const Case cases[] = {
      {"previous from 0 wraps, loads the one before the last", 0x40, 0, 5, 0, 4, 3,
       {"80024030@8030DA30", "8016B498@8030DA4C", "801A4310@8030DA58", "8016B498@8030DA80", "801A4310@8030DA8C",
        "8030813C@8030DB84", "80016EFC@8030DB9C", "80016C64@8030DBD0", "80016EFC@8030DBE8"}},
      {"previous from 1 to 0 loads the last", 0x40, 0, 5, 1, 0, 4,
       {"80024030@8030DA30", "8016B498@8030DA80", "801A4310@8030DA8C", "8016B498@8030DAC0", "801A4310@8030DACC",
        "8030813C@8030DB10", "80016EFC@8030DB28", "80016C64@8030DB5C", "80016EFC@8030DBE8"}},
      {"L with R is previous", 0x60, 0, 5, 3, 2, 1,
       {"80024030@8030DA30", "8016B498@8030DA80", "801A4310@8030DA8C", "8030813C@8030DB84", "80016EFC@8030DB9C",
        "80016C64@8030DBD0", "80016EFC@8030DBE8"}},
      {"R with X is previous", 0x420, 5, 5, 3, 2, 1,
       {"80024030@8030DA30", "8016B498@8030DA80", "801A4310@8030DA8C", "8030813C@8030DB84", "80016EFC@8030DB9C",
        "80016C64@8030DBD0", "80016EFC@8030DBE8"}},
      {"R with D-pad left is previous", 0x21, 0, 5, 3, 2, 1,
       {"80024030@8030DA30", "8016B498@8030DA80", "801A4310@8030DA8C", "8030813C@8030DB84", "80016EFC@8030DB9C",
        "80016C64@8030DBD0", "80016EFC@8030DBE8"}},
      {"next from the last wraps to 0, loads the second", 0x20, 0, 5, 4, 0, 1,
       {"80024030@8030DC34", "8016B498@8030DC44", "801A4310@8030DC50", "8016B498@8030DC84", "801A4310@8030DC90",
        "8016B498@8030DCB8", "801A4310@8030DCC4", "8030813C@8030DDB8", "80016EFC@8030DDD0", "80016C64@8030DE04",
        "80016EFC@8030DE1C"}},
      {"next to the last loads the first", 0x20, 0, 5, 3, 4, 0,
       {"80024030@8030DC34", "8016B498@8030DC44", "801A4310@8030DC50", "8016B498@8030DC84", "801A4310@8030DC90",
        "8016B498@8030DCB8", "801A4310@8030DCC4", "8016B498@8030DCF4", "801A4310@8030DD00", "8030813C@8030DD44",
        "80016EFC@8030DD5C", "80016C64@8030DD90", "80016EFC@8030DE1C"}},
      {"next in the middle", 0x20, 0, 5, 1, 2, 3,
       {"80024030@8030DC34", "8016B498@8030DC44", "801A4310@8030DC50", "8016B498@8030DC84", "801A4310@8030DC90",
        "8016B498@8030DCB8", "801A4310@8030DCC4", "8030813C@8030DDB8", "80016EFC@8030DDD0", "80016C64@8030DE04",
        "80016EFC@8030DE1C"}},
      {"a list of 3: previous only moves the current node", 0x40, 0, 3, 0, 2, -1,
       {"80024030@8030DA30", "8016B498@8030DA4C", "801A4310@8030DA58", "8016B498@8030DA80", "801A4310@8030DA8C"}},
      {"a list of 3: next only moves the current node", 0x20, 0, 3, 2, 0, -1,
       {"80024030@8030DC34", "8016B498@8030DC44", "801A4310@8030DC50", "8016B498@8030DC84", "801A4310@8030DC90"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Viewer v;
    ring(v, k.count, k.index);
    v.view_state(k.state);
    v.pressed(0, k.pressed);
    // The low byte 0x0C selects the working count, so the count in the case is the one used.
    v.f.set_u32(kAnswers, 0x10C);
    v.run();
    std::vector<std::string> want = {"801677E8@8030D914", "801677E8@8030D9B4"};
    want.insert(want.end(), k.sites.begin(), k.sites.end());
    want.insert(want.end(), after.begin(), after.end());
    EXPECT_EQ(in_range(v, 0x8030D8F0, 0x8030DE9C), want);
    EXPECT_EQ(v.f.calls_to(kSound).back().arg(3), 2u);
    EXPECT_EQ(i16(rt::read16(v.cpu, kRing + 340)), i16(k.index_after));
    // In this table R alone is the single word that steps forward; the combined words all step
    // back.
    const bool previous = k.pressed != 0x20;
    const u32 cur = previous ? node(5) : node(7);
    EXPECT_EQ(v.word(kRing + 320), cur);
    // A window of three nodes already holds a whole list of three, so a short list moves just the
    // current node. Longer lists also shift both ends, free two archives and load one.
    if (k.count > 3) {
      EXPECT_EQ(v.word(kRing + 312), previous ? node(4) : node(6));
      EXPECT_EQ(v.word(kRing + 316), previous ? node(6) : node(8));
      // The node leaving the window gives up its archive.
      const u32 leaving = previous ? node(7) : node(5);
      EXPECT_EQ(v.word(leaving + 20), 0u);
      // The leaving node is freed last, after the load, so it is the final entry among the free
      // calls.
      EXPECT_EQ(v.f.calls_to(kFree).back().arg(3), 0x81200000u + (previous ? 7 : 5));
    } else {
      EXPECT_EQ(v.word(kRing + 312), node(5));
      EXPECT_EQ(v.word(kRing + 316), node(7));
      EXPECT_TRUE(v.f.calls_to(kFree).empty());
      EXPECT_TRUE(v.f.calls_to(kLoad).empty());
    }
    if (k.loaded >= 0) {
      // Going back, the window's new end is node 4; going forward it is node 8. That node may
      // still hold an archive from an earlier visit, and it is freed before the new one is loaded.
      const u32 reloaded = previous ? node(4) : node(8);
      const u32 id = 0xFFFF8010u + u32(k.loaded);
      EXPECT_EQ(v.f.calls_to(kFileRecord).at(0).arg(3), id);
      EXPECT_EQ(v.f.calls_to(kFree).at(0).arg(3), 0x81200000u + (previous ? 4 : 8));
      const StubCall load = v.f.calls_to(kLoad).at(0);
      const u32 rec = record_of(id);
      EXPECT_EQ(load.arg(3), rec + 4);
      EXPECT_EQ(load.arg(5), rec + 36);
      EXPECT_EQ(load.arg(6), 0u);
      EXPECT_FALSE(load.float_args());
      // Each of the four load branches has its own output word in the stack frame. Going back and
      // loading entry 3 uses word 396, which is 300 bytes below the entry stack pointer.
      const u32 word = k.loaded == 4 ? 400 : previous ? 396 : k.loaded == 0 ? 392 : 388;
      EXPECT_EQ(load.arg(4), testing::kStackTop - 696 + word);
      // The node keeps pointers into the file record at 8 and 12, the same two that were passed to
      // the load, and takes over the id and the returned archive.
      EXPECT_EQ(v.word(reloaded + 8), rec + 4);
      EXPECT_EQ(v.word(reloaded + 12), rec + 36);
      EXPECT_EQ(rt::read16(v.cpu, reloaded + 16), u16(0x8010 + k.loaded));
      EXPECT_EQ(v.word(reloaded + 20), 0x81000000u + ((rec + 4) & 0xFFFF));
    }
    // The new trophy is shown.
    const u32 shown = 0xFFFF0000u | rt::read16(v.cpu, cur + 16);
    EXPECT_EQ(v.word(kViewer + 88), 2398u);
    EXPECT_EQ(v.f.calls_to(kResetView).at(0).arg(3), 0u);
    // The first orbit call belongs to the step and gets the zero constant for both inputs. The
    // regular one at the end of the frame comes after it.
    const StubCall orbit = v.f.calls_to(kOrbit).at(0);
    EXPECT_EQ(orbit.farg(1), single(kZero));
    EXPECT_EQ(orbit.farg(2), single(kZero));
    EXPECT_EQ(v.f.calls_to(kBuildModel).at(0).arg(3), cur);
    EXPECT_EQ(v.f.calls_to(kTexts).at(0).arg(3), shown);
    EXPECT_EQ(v.f.calls_to(kShowJoint).at(0).arg(3), 0x80B09000u);
    EXPECT_EQ(v.f.calls_to(kShowJoint).at(0).arg(4), shown);
  }
}

TEST(TyToyDevViewerTail, TheCountComesFromTheStoreTheModeChooses) {
  struct Case {
    const char* what;
    u32 one_player, mode;
    u32 index_after;
    std::vector<std::string> count_calls;
  };
  // Previous from 0: the saved count (2) is a short list, the working one (5) is not.
  const Case cases[] = {
      {"one-player mode: the working copy", 1, 0x10B, 4, {}},
      {"game mode 12: the working copy", 0, 0x20C, 4, {}},
      {"other modes: the saved count", 0, 0x10B, 1, {"8015CC90@8030DA70", "8015CC90@8030DAA4"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Viewer v;
    ring(v, 5, 0);
    v.f.set_u32(kAnswers, k.mode);
    v.f.set_u32(kAnswers + 4, k.one_player);
    v.pressed(0, 0x40);
    v.run();
    EXPECT_EQ(rt::read16(v.cpu, kRing + 340), k.index_after);
    EXPECT_EQ(v.sites_of({kSavedCount}), k.count_calls);
    // A yes from the one-player query settles the store, so the game mode must not be asked at
    // all.
    if (k.one_player) {
      EXPECT_TRUE(v.f.calls_to(kGameMode).empty());
    }
  }
}

TEST(TyToyDevViewerTail, NodesWithoutAnArchiveAreNotReleased) {
  Viewer v;
  ring(v, 5, 3);
  v.f.set_u32(kAnswers, 0x10C);
  // Nodes 4 and 7 are the two a step back would free: the one about to be reloaded and the one
  // leaving the window. With both words at 0 neither free happens, but the new archive is still
  // loaded.
  v.f.set_u32(node(4) + 20, 0);
  v.f.set_u32(node(7) + 20, 0);
  v.pressed(0, 0x40);
  v.run();
  EXPECT_TRUE(v.f.calls_to(kFree).empty());
  EXPECT_EQ(v.f.calls_to(kLoad).size(), 1u);
}

TEST(TyToyDevViewerTail, TheSecondControllerNudgesTheExtentsInsteadOfTheOrbit) {
  struct Case {
    const char* what;
    u32 pressed, held;
    std::vector<std::string> sites;
    // A format of 0 marks the row without a report, where the orbit runs. The printed values are
    // also the ones handed to the setters, in the same order.
    u32 format;
    std::vector<f64> printed;
  };
  const f64 top = single(kTop), bottom = single(kBottom), right = single(kRight), left = single(kLeft);
  const f64 s = single(kExtentStep);
  // Start is tested before the D-pad, and up before left, so 0x0009 moves vertically. Up and down
  // work from the extents read at the start of the phase, while left and right read theirs again
  // just before setting them.
  const Case cases[] = {
      {"Start prints the four extents", 0x1000, 0, {"803456A8@8030DF9C"}, 0x803FE588, {top, bottom, right, left}},
      {"Start while holding down: printed, nothing moves", 0x1000, 0x0004, {"803456A8@8030DF9C"}, 0x803FE588,
       {top, bottom, right, left}},
      {"up (with left) moves top and bottom", 0, 0x0009,
       {"80369CE4@8030DFC4", "80369DB0@8030DFD0", "803456A8@8030DFE4"}, 0x803FE5B8,
       {ppc::fadds(top, s), ppc::fadds(bottom, s)}},
      {"down", 0, 0x0004, {"80369CE4@8030E008", "80369DB0@8030E014", "803456A8@8030E028"}, 0x803FE5B8,
       {ppc::fsubs(top, s), ppc::fsubs(bottom, s)}},
      {"left", 0, 0x0001,
       {"80369EB8@8030E03C", "80369DE4@8030E048", "80369F54@8030E060", "80369E84@8030E06C", "803456A8@8030E080"},
       0x803FE5D0, {ppc::fsubs(right, s), ppc::fsubs(left, s)}},
      {"right", 0, 0x0002,
       {"80369EB8@8030E094", "80369DE4@8030E0A0", "80369F54@8030E0B8", "80369E84@8030E0C4", "803456A8@8030E0D8"},
       0x803FE5D0, {ppc::fadds(right, s), ppc::fadds(left, s)}},
      {"nothing: the orbit", 0, 0x0010, {"8030715C@8030E0E8"}, 0, {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Viewer v;
    v.view_state(2);  // no free-view language polls
    // The buttons are on port 1, and no other port has any, so the general polls find port 1 as
    // well.
    v.pressed(1, k.pressed);
    v.held(1, k.held);
    v.run();
    EXPECT_EQ(in_range(v, 0x8030DF70, 0x8030E0E8), k.sites);
    // The four getters run on every frame first.
    EXPECT_EQ(in_range(v, 0x8030DF48, 0x8030DF6C),
              (std::vector<std::string>{"80369C50@8030DF48", "80369D18@8030DF54", "80369EB8@8030DF60",
                                        "80369DE4@8030DF6C"}));
    if (k.format == 0) continue;
    // A report ends the frame, so the orbit must be missing whenever something was printed.
    EXPECT_TRUE(v.f.calls_to(kOrbit).empty());
    const StubCall report = v.f.calls_to(kReport).back();
    EXPECT_EQ(report.arg(3), k.format);
    // These formats take floats, so the caller has to announce them; the X report, which prints
    // just a word, must not.
    EXPECT_TRUE(report.float_args());
    for (size_t i = 0; i < k.printed.size(); ++i) EXPECT_EQ(bits(report.farg(u32(i + 1))), bits(k.printed[i])) << i;
    std::vector<u32> set_targets;
    for (const StubCall& c : v.f.calls())
      if (c.target == kSetTop || c.target == kSetBottom || c.target == kSetRight || c.target == kSetLeft) {
        EXPECT_EQ(c.arg(3), kCamera);
        // The number of setters seen so far is the index of the value due next: top then bottom,
        // or right then left. The compare is by bits, so the setters and the report must agree
        // exactly.
        EXPECT_EQ(bits(c.farg(1)), bits(k.printed[set_targets.size()]));
        set_targets.push_back(c.target);
      }
    if (k.pressed & 0x1000) {
      // Start prints the extents as they are, even with a D-pad direction held at the same time.
      EXPECT_TRUE(set_targets.empty());
      // The same Start on the controlling port reset the view first.
      EXPECT_EQ(v.sites_of({kResetView, kReport}),
                (std::vector<std::string>{"80307828@8030DF40", "803456A8@8030DF9C"}));
    }
  }
}

}  // namespace
}  // namespace korv::game::ty_toy_dev_viewer
