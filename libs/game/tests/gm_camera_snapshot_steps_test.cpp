// The camera mode's snapshot layer on the port fixture: the capture step's
// frame count (signed), its picture and save data and the two state changes
// from their own sites; the status screen's text removal, survey, blocks
// line and slot lines with the better slot taken signed; and the layer's
// set-up, its calls, arguments and the order of its record's stores.
#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "game/testing/port_fixture.h"
#include "game/tests/guest_branch.h"
#include "rt/access.h"

namespace korv::game::gm_camera_snapshot_steps {
namespace {

constexpr u32 kUi = 0x80479BC8, kTable = 0x803DA6B4, kPositions = 0x803DA630;
constexpr u32 kCaptureStep = 0x801A28AC, kStatusEnter = 0x801A292C, kSetUp = 0x801A31FC;
constexpr u32 kSetState = 0x801A3048, kDigits = 0x801A2224, kSlotLine = 0x801A2334;
constexpr u32 cmSnap_80031618 = 0x80031618, cmSnap_800316B4 = 0x800316B4, lbSnap_8001DC0C = 0x8001DC0C,
              lbSnap_8001DF20 = 0x8001DF20, lbSnap_8001D40C = 0x8001D40C, lbSnap_8001D3B0 = 0x8001D3B0,
              lbSnap_8001D3CC = 0x8001D3CC, lbArchive_LoadArchive = 0x80016BE0,
              TUL_ArchiveGetPublicAddress = 0x80380358, GObj_Create = 0x803901F0, TUL_JObjLoadJoint = 0x80370E44,
              TUL_GObjObject_80390A70 = 0x80390A70, GObj_SetupGXLink = 0x8039069C, gm_8016895C = 0x8016895C,
              TUL_JObjReqAnimAll = 0x8036F8BC, TUL_JObjAnimAll = 0x80370928, TUL_JObjSetFlagsAll = 0x80371D9C,
              TUL_GObj_SetupProc = 0x8038FD54, TUL_SisLib_803A62A0 = 0x803A62A0, TUL_SisLib_803A611C = 0x803A611C,
              TUL_SisLib_803A5ACC = 0x803A5ACC, TUL_SisLib_803A5CC4 = 0x803A5CC4, TUL_SisLib_803A6368 = 0x803A6368,
              TUL_SisLib_803A6530 = 0x803A6530, TUL_SisLib_803A660C = 0x803A660C;

// Return offsets after each of the `n` consecutive sites of `target` in
// planted code listing `counts` callee by callee.
std::vector<u32> site_offsets(const std::vector<std::pair<u32, u32>>& counts, u32 target) {
  // Sites are four bytes long and a return address lies after its site. For the list {X, 3}, {Y,
  // 2}, Y's sites are at 12 and 16, so the result is 16 and 20.
  std::vector<u32> out;
  u32 at = 0;
  for (const auto& [callee, n] : counts)
    for (u32 k = 0; k < n; ++k, at += 4)
      if (callee == target) out.push_back(at + 4);
  return out;
}

// Beyond the final memory, run hands back the write log, so tests here can also check the order in
// which the record's words were stored.
struct Layer {
  testing::PortFixture f;
  Layer() { f.register_unit("vantor/gm/gmcamera"); }
  rt::Cpu& cpu() { return f.cpu(); }
  u32 word(u32 offset) { return rt::read32(cpu(), kUi + offset); }
  mem::WriteLog run(u32 fn) {
    f.clear_calls();
    return f.call(fn);
  }
  // The calls made, a callee that takes no argument shown without one.
  std::vector<std::string> calls() const {
    // call_texts prints arguments even for a callee that takes none, where the registers hold
    // leftovers. The three prefixes name the callees whose arguments are not compared, 80D00000
    // being the enter function of the set-up test; their text is cut back to empty brackets.
    std::vector<std::string> out = testing::call_texts(f);
    for (std::string& c : out)
      for (const char* bare : {"80031618(", "800316B4(", "80D00000("})
        if (c.starts_with(bare)) c = std::string(bare) + ")";
    return out;
  }
  // The stores of a run inside the layer's record, in order.
  static std::vector<std::string> record_stores(const mem::WriteLog& log) {
    std::vector<std::string> out;
    for (const std::string& s : testing::store_texts(log)) {
      // A store text starts with the address in eight hex digits. The range runs to kUi + 88, just
      // past the word at +0x54, so stores elsewhere drop out.
      const u32 a = u32(std::stoul(s.substr(0, 8), nullptr, 16));
      if (a >= kUi && a < kUi + 88) out.push_back(s);
    }
    return out;
  }
};

TEST(GmCameraSnapshotSteps, TheCaptureAsksFromItsThirdFrameSignedAndChangesStateFromEachSite) {
  struct Case {
    const char* what;
    u32 frames;   // +0x10 before
    u32 picture;  // cmSnap_80031618's answer
    u32 built;    // lbSnap_8001DC0C's answer
    std::vector<std::string> calls;
    std::vector<u32> state_sites;  // return offsets of the state changes
  };
  const std::string ask = "80031618()";
  // The count is compared as a signed number after the increase: 0x7FFFFFFF becomes 0x80000000,
  // which is negative, and 0xFFFFFFFD is -3 and becomes -2, so neither asks. Save data is tested
  // against 0 alone, which 0x80 shows.
  const Case cases[] = {
      {"the first frame", 0, 0x80900000, 1, {}, {}},
      {"the second frame", 1, 0x80900000, 1, {}, {}},
      {"no picture yet", 2, 0, 1, {ask}, {}},
      {"the picture's save data built",
       2,
       0x80900000,
       0x80,
       {ask, "8001DC0C(80900000)", "8001DF20()", "801A3048(00000002)"},
       {16}},
      {"no save data", 7, 0x80900000, 0, {ask, "8001DC0C(80900000)", "801A3048(00000000)"}, {20}},
      {"a count turning negative is no third frame", 0x7FFFFFFF, 0x80900000, 1, {}, {}},
      {"a negative count", 0xFFFFFFFD, 0x80900000, 1, {}, {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Layer t;
    // kSetState has two sites, the fourth and fifth words. The change to state 2 returns to offset
    // 16 and the change to state 0 to offset 20, so a port that used the wrong site fails even
    // with the right argument.
    plant_calls(t.f, kCaptureStep, {cmSnap_80031618, lbSnap_8001DC0C, lbSnap_8001DF20, kSetState, kSetState});
    const u32 picture = k.picture, built = k.built;
    t.f.stub(cmSnap_80031618, [picture](rt::Cpu& c) { c.regs.gpr[3] = picture; });
    t.f.stub(lbSnap_8001DC0C, [built](rt::Cpu& c) { c.regs.gpr[3] = built; });
    // A value with its top bit set, to show that the full word reaches the record unchanged.
    t.f.stub(lbSnap_8001DF20, [](rt::Cpu& c) { c.regs.gpr[3] = 0xFFFFFFF9; });
    t.f.stub(kSetState);
    t.f.set_u32(kUi + 0x10, k.frames);
    t.f.set_u32(kUi + 0x1C, 0xA1A1A1A1);
    t.f.set_u32(kUi + 0x20, 2);
    const mem::WriteLog log = t.run(kCaptureStep);
    EXPECT_EQ(t.calls(), k.calls);
    EXPECT_EQ(testing::return_offsets(t.f, kCaptureStep, kSetState), k.state_sites);
    EXPECT_EQ(t.word(0x10), k.frames + 1);
    // A run with no calls must leave the old picture; once asked, the word takes the answer, also
    // when it is 0.
    const bool asked = !k.calls.empty();
    EXPECT_EQ(t.word(0x1C), asked ? k.picture : 0xA1A1A1A1);
    EXPECT_EQ(t.word(0x20), asked && k.picture != 0 && k.built != 0 ? 0xFFFFFFF9 : 2u);
    // The count first, then the picture, then the blocks needed.
    std::vector<std::string> order;
    for (const std::string& s : Layer::record_stores(log)) order.push_back(s.substr(0, 8));
    // These are the record's +0x10, +0x1C and +0x20. The blocks word is written last and stays out
    // when the picture or its save data is missing.
    std::vector<std::string> expected = {"80479BD8"};
    if (asked) expected.push_back("80479BE4");
    if (asked && k.picture != 0 && k.built != 0) expected.push_back("80479BE8");
    EXPECT_EQ(order, expected);
  }
}

TEST(GmCameraSnapshotSteps, TheStatusScreenRemovesItsTextsSurveysAndBuildsItsThreeLines) {
  struct Case {
    const char* what;
    u32 old_a, old_b, old_blocks;  // +0x48, +0x4C, +0x50 before
    u32 status_a, status_b;        // survey answers
    u32 display_a, display_b;      // the slot lines' display states
    u32 best;
  };
  // The better slot is found from the lower display word of the two, taken as signed: 5 and 2 give
  // 2, and 0xFFFFFFFF counts as -1 and beats 3. What is stored is that display word, not the
  // slot's number.
  const Case cases[] = {
      {"old texts, both cards ready", 0x80A10000, 0x80A20000, 0x80A30000, 0, 0, 1, 0, 0},
      {"no old text for slot A keeps the others", 0, 0x80A20000, 0x80A30000, 15, 0, 5, 2, 2},
      {"a failed survey keeps the counts", 0x80A10000, 0, 0, 9, 0xFFFFFFF1, 4, 4, 4},
      {"display states taken signed", 0x80A10000, 0x80A20000, 0x80A30000, 0, 12, 0xFFFFFFFF, 3, 0xFFFFFFFF},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Layer t;
    const std::vector<std::pair<u32, u32>> sites = {{TUL_SisLib_803A5CC4, 3},
                                                    {lbSnap_8001D40C, 2},
                                                    {lbSnap_8001D3B0, 2},
                                                    {lbSnap_8001D3CC, 2},
                                                    {TUL_SisLib_803A5ACC, 1},
                                                    {TUL_SisLib_803A6530, 1},
                                                    {kDigits, 1},
                                                    {TUL_SisLib_803A660C, 1},
                                                    {TUL_SisLib_803A6368, 1},
                                                    {kSlotLine, 2}};
    plant_call_counts(t.f, kStatusEnter, sites);
    // What the text words hold when each old text is destroyed.
    std::vector<std::string> at_destroy;
    // The words are read at the moment of the destroy. Slot A's word must still be set at its own
    // destroy and be 0 by the next one, and slot B's likewise.
    t.f.stub(TUL_SisLib_803A5CC4, [&](rt::Cpu& c) {
      at_destroy.push_back(fmt::format("{:08X} {:08X} {:08X}", rt::read32(c, kUi + 0x48), rt::read32(c, kUi + 0x4C),
                                       rt::read32(c, kUi + 0x50)));
    });
    const u32 status[2] = {k.status_a, k.status_b};
    t.f.stub(lbSnap_8001D40C, [status](rt::Cpu& c) { c.regs.gpr[3] = status[c.regs.gpr[3] & 1]; });
    t.f.stub(lbSnap_8001D3B0, [](rt::Cpu& c) { c.regs.gpr[3] = 0x8000000A + c.regs.gpr[3]; });
    t.f.stub(lbSnap_8001D3CC, [](rt::Cpu& c) { c.regs.gpr[3] = 0x000000C0 + c.regs.gpr[3]; });
    t.f.stub(TUL_SisLib_803A5ACC, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80B00000; });
    t.f.stub(TUL_SisLib_803A6530, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80B10007; });
    t.f.stub(kDigits, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] + 2; });
    t.f.stub(TUL_SisLib_803A660C);
    t.f.stub(TUL_SisLib_803A6368);
    const u32 display[2] = {k.display_a, k.display_b};
    // The stub writes the slot's display word at +12 as a side effect, because the status screen
    // picks the better slot from those words after both lines are built.
    t.f.stub(kSlotLine, [display](rt::Cpu& c) {
      const u32 slot = c.regs.gpr[3] & 1;
      rt::write32(c, kUi + 0x24 + 16 * slot + 12, display[slot]);
      c.regs.gpr[3] = 0x80C00000 + 0x1000 * slot;
    });
    t.f.set_u32(kUi + 0x48, k.old_a);
    t.f.set_u32(kUi + 0x4C, k.old_b);
    t.f.set_u32(kUi + 0x50, k.old_blocks);
    // These two have their top bit set, so the calls below must receive them as whole words:
    // 8000002D for the digits and FFFFFF85 for the text.
    t.f.set_u32(kUi + 0x20, 0x8000002D);
    t.f.set_u32(kUi + 0x54, 0xFFFFFF85);
    // Marks for a failed survey: with a status other than 0 the two counts are not asked for and
    // these values stay.
    for (u32 s = 0; s < 2; ++s) {
      t.f.set_u32(kUi + 0x24 + 16 * s + 4, 0x5A5A0000 + s);
      t.f.set_u32(kUi + 0x24 + 16 * s + 8, 0x6B6B0000 + s);
    }
    const f32 positions[12] = {0.75f,  0.5f,   -12.25f, 100.125f, 1.5f,   0.0625f,
                               200.5f, -7.75f, 2.5f,    3.125f,   320.0f, 416.375f};
    for (u32 i = 0; i < 12; ++i) t.f.set_f32(kPositions + 4 * i, positions[i]);
    t.f.set_u8(0x80B00049, 0x7E);
    t.run(kStatusEnter);

    std::vector<std::string> expected;
    // Slot A's old text decides for all three. In the second case it is 0, and the words of the
    // other two are later overwritten without a destroy.
    if (k.old_a != 0) {
      for (const u32 w : {k.old_a, k.old_b, k.old_blocks}) expected.push_back(fmt::format("803A5CC4({:08X})", w));
      EXPECT_EQ(at_destroy,
                (std::vector<std::string>{fmt::format("{:08X} {:08X} {:08X}", k.old_a, k.old_b, k.old_blocks),
                                          fmt::format("00000000 {:08X} {:08X}", k.old_b, k.old_blocks),
                                          fmt::format("00000000 00000000 {:08X}", k.old_blocks)}));
    }
    for (u32 s = 0; s < 2; ++s) {
      expected.push_back(fmt::format("8001D40C({:08X})", s));
      if (status[s] == 0) {
        expected.push_back(fmt::format("8001D3B0({:08X})", s));
        expected.push_back(fmt::format("8001D3CC({:08X})", s));
      }
    }
    for (const std::string& c :
         {std::string("803A5ACC(00000003, FFFFFF85, 320, 416.375, 0, 640, 32)"),
          std::string("803A6530(00000003, 00000003, 00000004)"), std::string("801A2224(80B10007, 8000002D)"),
          std::string("803A660C(00000003, 00000003, 00000005)"), std::string("803A6368(80B00000, 00000003)"),
          std::string("801A2334(00000000, -12.25, 100.125, 0.75, 0.5)"),
          std::string("801A2334(00000001, 200.5, -7.75, 1.5, 0.0625)")})
      expected.push_back(c);
    EXPECT_EQ(t.calls(), expected);
    // The three old texts and the two slot lines each from a site of their own, in order.
    if (k.old_a != 0) {
      EXPECT_EQ(testing::return_offsets(t.f, kStatusEnter, TUL_SisLib_803A5CC4),
                site_offsets(sites, TUL_SisLib_803A5CC4));
    }
    EXPECT_EQ(testing::return_offsets(t.f, kStatusEnter, kSlotLine), site_offsets(sites, kSlotLine));
    // Singles loaded as the guest loads them: both halves of each register.
    for (const auto& [callee, floats] : {std::pair{TUL_SisLib_803A5ACC, 5u}, std::pair{kSlotLine, 4u}})
      for (const testing::StubCall& call : t.f.calls_to(callee))
        for (u32 i = 0; i < floats; ++i)
          EXPECT_EQ(call.f_ps1[i], call.f[i]) << fmt::format("{:08X} f{}", callee, i + 1);
    // Slot entries start at +0x24 and +0x34: status at +0, blocks at +4, entries at +8. The status
    // is stored even when it reports a failure.
    for (u32 s = 0; s < 2; ++s) {
      EXPECT_EQ(t.word(0x24 + 16 * s), status[s]);
      EXPECT_EQ(t.word(0x28 + 16 * s), status[s] == 0 ? 0x8000000A + s : 0x5A5A0000 + s);
      EXPECT_EQ(t.word(0x2C + 16 * s), status[s] == 0 ? 0xC0 + s : 0x6B6B0000 + s);
    }
    // The blocks line's scale and flag, the three texts and the better slot.
    EXPECT_EQ(rt::read32(t.cpu(), 0x80B00024), std::bit_cast<u32>(2.5f));
    EXPECT_EQ(rt::read32(t.cpu(), 0x80B00028), std::bit_cast<u32>(3.125f));
    EXPECT_EQ(rt::read8(t.cpu(), 0x80B00049), 1u);
    EXPECT_EQ(t.word(0x50), 0x80B00000u);
    EXPECT_EQ(t.word(0x48), 0x80C00000u);
    EXPECT_EQ(t.word(0x4C), 0x80C01000u);
    EXPECT_EQ(t.word(0x44), k.best);
  }
}

TEST(GmCameraSnapshotSteps, TheSetUpLoadsBothModelsAndTheTextDataInItsOrder) {
  // The first run has no enter function, the second an address whose two low bits are ignored by
  // the branch, so the call is recorded as 80D00000.
  for (const u32 enter : {0u, 0x80D00003u}) {
    SCOPED_TRACE(enter == 0 ? "no enter function" : "an enter function with its low bits set");
    Layer t;
    // The pair with target 0 holds the place of the call through the table. It stays planted with
    // no enter function too, so the later offsets are the same in both runs.
    const std::vector<std::pair<u32, u32>> sites = {{cmSnap_800316B4, 1},
                                                    {0, 1},
                                                    {lbArchive_LoadArchive, 1},
                                                    {TUL_ArchiveGetPublicAddress, 2},
                                                    {GObj_Create, 2},
                                                    {TUL_JObjLoadJoint, 2},
                                                    {TUL_GObjObject_80390A70, 2},
                                                    {GObj_SetupGXLink, 2},
                                                    {gm_8016895C, 1},
                                                    {TUL_JObjReqAnimAll, 1},
                                                    {TUL_JObjAnimAll, 1},
                                                    {TUL_JObjSetFlagsAll, 1},
                                                    {TUL_GObj_SetupProc, 1},
                                                    {TUL_SisLib_803A62A0, 1},
                                                    {TUL_SisLib_803A611C, 1}};
    plant_call_counts(t.f, kSetUp, sites);
    for (const u32 c :
         {cmSnap_800316B4, 0x80D00000u, TUL_GObjObject_80390A70, GObj_SetupGXLink, gm_8016895C, TUL_JObjReqAnimAll,
          TUL_JObjAnimAll, TUL_JObjSetFlagsAll, TUL_GObj_SetupProc, TUL_SisLib_803A62A0})
      t.f.stub(c);
    t.f.stub(lbArchive_LoadArchive, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80E00000; });
    // The name's address picks the item: 0x803DA720 gives the overlay's and the other name the
    // panel's.
    t.f.stub(TUL_ArchiveGetPublicAddress,
             [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[4] == 0x803DA720 ? 0x80E10000 : 0x80E20000; });
    // Objects and joints are numbered in the order they are made, 0 for the overlay and 1 for the
    // panel, so a swapped pair shows in the arguments.
    u32 gobjs = 0, joints = 0;
    t.f.stub(GObj_Create, [&gobjs](rt::Cpu& c) { c.regs.gpr[3] = 0x80F00000 + 0x100 * gobjs++; });
    t.f.stub(TUL_JObjLoadJoint, [&joints](rt::Cpu& c) { c.regs.gpr[3] = 0x80F10000 + 0x100 * joints++; });
    t.f.stub(TUL_SisLib_803A611C, [](rt::Cpu& c) { c.regs.gpr[3] = 0xFFFFFF83; });
    // Starts at a value that is no state, so the check for 0 fails if the enter function does not
    // run or runs before the store.
    u32 state_at_enter = 0xFFFFFFFF;
    t.f.stub(0x80D00000, [&state_at_enter](rt::Cpu& c) { state_at_enter = rt::read32(c, kUi + 0x0C); });
    t.f.set_u32(kTable + 4, enter);
    // The loader is given the word found at the item, 0x80E18000, and not the item's own address;
    // the animation call does get the panel item's address, 0x80E20000.
    t.f.set_u32(0x80E10000, 0x80E18000);
    t.f.set_u32(0x80E20000, 0x80E28000);
    // The byte has its top bit set and must arrive as 00000086, not sign-extended.
    t.f.set_u8(0x804D7849, 0x86);
    // The whole record, 22 words, starts with leftovers, since the set-up must not count on zeroed
    // memory.
    for (u32 i = 0; i < 88; i += 4) t.f.set_u32(kUi + i, 0xC3C3C3C3);
    const mem::WriteLog log = t.run(kSetUp);
    std::vector<std::string> expected = {"800316B4()"};
    if (enter != 0) expected.push_back("80D00000()");
    for (const std::string& c :
         {std::string("80016BE0(804D4260)"), std::string("80380358(80E00000, 803DA720)"),
          std::string("803901F0(0000000E, 00000010, 00000000)"), std::string("80370E44(80E18000)"),
          std::string("80390A70(80F00000, 00000086, 80F10000)"),
          std::string("8039069C(80F00000, 80391070, 0000000B, 00000000)"), std::string("80380358(80E00000, 803DA73C)"),
          std::string("803901F0(0000000E, 00000010, 00000000)"), std::string("80370E44(80E28000)"),
          std::string("80390A70(80F00100, 00000086, 80F10100)"),
          std::string("8039069C(80F00100, 80391070, 0000000B, 00000000)"),
          std::string("8016895C(80F10100, 80E20000, 00000000)"), std::string("8036F8BC(80F10100, 0)"),
          std::string("80370928(80F10100)"), std::string("80371D9C(80F10100, 00000010)"),
          std::string("8038FD54(80F00100, 801A31D8, 00000000)"), std::string("803A62A0(00000003, 804D4248, 803DA6A0)"),
          std::string("803A611C(00000003, 00000000, 00000009, 0000000D, 00000000, 0000000E, "
                      "00000000, 0000000B)")})
      expected.push_back(c);
    EXPECT_EQ(t.calls(), expected);
    const auto request = t.f.calls_to(TUL_JObjReqAnimAll);
    ASSERT_EQ(request.size(), 1u);
    EXPECT_EQ(request[0].f_ps1[0], 0.0);
    // The overlay's calls from the first site of each callee, the panel's from the second.
    for (const u32 c :
         {TUL_ArchiveGetPublicAddress, GObj_Create, TUL_JObjLoadJoint, TUL_GObjObject_80390A70, GObj_SetupGXLink})
      EXPECT_EQ(testing::return_offsets(t.f, kSetUp, c), site_offsets(sites, c)) << fmt::format("{:08X}", c);
    if (enter != 0) {
      // State 0 is stored before the call and also passed in r3.
      EXPECT_EQ(state_at_enter, 0u);
      EXPECT_EQ(t.f.calls_to(0x80D00000)[0].arg(3), 0u);
    }
    // The list has to match as a whole, so a store to another record word fails too. The switch at
    // +0x14 and the state at +0x0C come first, ahead of the enter function; the canvas at +0x54 is
    // stored before the three text words are cleared. The capture count at +0x10 is not touched.
    EXPECT_EQ(Layer::record_stores(log),
              (std::vector<std::string>{"80479BDC: 00000001", "80479BD4: 00000000", "80479BC8: 80E00000",
                                        "80479BCC: 80F10000", "80479BD0: 80F10100", "80479BE8: 00000002",
                                        "80479C1C: FFFFFF83", "80479C10: 00000000", "80479C14: 00000000",
                                        "80479C18: 00000000"}));
  }
}

}  // namespace
}  // namespace korv::game::gm_camera_snapshot_steps
