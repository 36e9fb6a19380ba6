/*
 * Runs one tally function at a time and keeps what it did for the test to inspect. The constructor
 * gives the listed callees default answers, and a test may replace them before calling run. run
 * drops the earlier call records, loads the arguments, makes the call and keeps its stores in log.
 * The call queries and stores_in therefore describe the latest run only, while guest memory and
 * the text counter carry on from one run to the next.
 */
#pragma once
// The stage-clear tally's unit on the port fixture with every outside callee
// a recording stand-in: the scene controller, the result block and the start
// rules at fixed addresses, each text maker answering a fresh text, and
// every other callee answering 0 unless a test says otherwise.
#include <bit>
#include <functional>
#include <initializer_list>
#include <vector>

#include "game/testing/port_fixture.h"
#include "ppc/fp.h"
#include "rt/access.h"

namespace korv::game::gm_clear_tally_fixture {

namespace callee {
// Naming an address here does not stub it; it must also appear in kAll to get a default answer.
// assert_ carries an underscore because assert is a standard macro.
constexpr u32 lbLang_IsSavedLanguageUS = 0x8000AE90, lb_8000B1CC = 0x8000B1CC, memzero = 0x8000C160,
              lb_80011AC4 = 0x80011AC4, lb_80011E24 = 0x80011E24, lb_8001204C = 0x8001204C,
              lb_800121FC = 0x800121FC, lb_800122C8 = 0x800122C8, lb_800138CC = 0x800138CC,
              lb_800138D8 = 0x800138D8, lb_800138EC = 0x800138EC, lbArchive_80016DBC = 0x80016DBC,
              lbAudioAx_80023F28 = 0x80023F28, lbAudioAx_80024030 = 0x80024030, Camera_8002F7AC = 0x8002F7AC,
              Player_GetPlayerSlotType = 0x8003241C, Player_GetPadPort = 0x8003345C, fn_801689E4 = 0x801689E4,
              fn_80168A6C = 0x80168A6C, fn_80168F2C = 0x80168F2C, fn_80168F7C = 0x80168F7C,
              gmVs_GetSceneController = 0x8016AE38, gm_GetStartVantorRules = 0x8016AE50,
              gm_8016B774 = 0x8016B774, fn_8016F140 = 0x8016F140, fn_8016F160 = 0x8016F160,
              fn_8016F180 = 0x8016F180, fn_8016F1F0 = 0x8016F1F0, fn_8016F344 = 0x8016F344,
              fn_8016F39C = 0x8016F39C, fn_8016F548 = 0x8016F548, fn_8016F740 = 0x8016F740,
              fn_8016F870 = 0x8016F870, fn_8016F9A8 = 0x8016F9A8, fn_8016FAD4 = 0x8016FAD4,
              fn_8016FFD4 = 0x8016FFD4, fn_801701C0 = 0x801701C0, fn_80171A88 = 0x80171A88,
              gm_GetButtonsTriggered = 0x801A36A0, gm_801A36C0 = 0x801A36C0, Ground_801C1DD4 = 0x801C1DD4,
              Ground_801C1DE4 = 0x801C1DE4, grPushOn_80219204 = 0x80219204, un_802FF128 = 0x802FF128,
              OSReport = 0x803456A8, OSVozaz = 0x80345728, TUL_AObjSetRate = 0x8036530C,
              TUL_AObjSetCurrentFrame = 0x8036533C, TUL_CObjLoadDesc = 0x8036A590,
              TUL_JObjReqAnimAll = 0x8036F8BC, TUL_JObjAnimAll = 0x80370928, TUL_JObjLoadJoint = 0x80370E44,
              TUL_JObjGetFlags = 0x80371CE8, TUL_JObjSetFlagsAll = 0x80371D9C,
              TUL_JObjClearFlagsAll = 0x80371F9C, TUL_Randi = 0x80380580, assert_ = 0x80388220,
              TUL_GObj_SetupProc = 0x8038FD54, GObj_Create = 0x803901F0, GObj_SetupGXLink = 0x8039069C,
              GObj_SetupGXLinkMax = 0x8039075C, TUL_GObjObject_80390A70 = 0x80390A70,
              TUL_SisLib_803A5ACC = 0x803A5ACC, TUL_SisLib_803A5CC4 = 0x803A5CC4,
              TUL_SisLib_803A611C = 0x803A611C, TUL_SisLib_803A62A0 = 0x803A62A0,
              TUL_SisLib_803A6368 = 0x803A6368, TUL_SisLib_803A6754 = 0x803A6754,
              TUL_SisLib_803A6B98 = 0x803A6B98, TUL_SisLib_803A70A0 = 0x803A70A0,
              TUL_SisLib_803A7548 = 0x803A7548;
// The constructor walks this list and makes each entry answer 0 with no other effect. So memzero
// clears nothing by default and a record keeps its old bytes, and a call to assert_ returns and
// the run goes on, leaving only the recorded call as evidence.
constexpr u32 kAll[] = {
    lbLang_IsSavedLanguageUS, lb_8000B1CC, memzero, lb_80011AC4, lb_80011E24, lb_8001204C, lb_800121FC,
    lb_800122C8, lb_800138CC, lb_800138D8, lb_800138EC, lbArchive_80016DBC, lbAudioAx_80023F28,
    lbAudioAx_80024030, Camera_8002F7AC, Player_GetPlayerSlotType, Player_GetPadPort, fn_801689E4,
    fn_80168A6C, fn_80168F2C, fn_80168F7C, gmVs_GetSceneController, gm_GetStartVantorRules, gm_8016B774,
    fn_8016F140, fn_8016F160, fn_8016F180, fn_8016F1F0, fn_8016F344, fn_8016F39C, fn_8016F548, fn_8016F740,
    fn_8016F870, fn_8016F9A8, fn_8016FAD4, fn_8016FFD4, fn_801701C0, fn_80171A88, gm_GetButtonsTriggered,
    gm_801A36C0, Ground_801C1DD4, Ground_801C1DE4, grPushOn_80219204, un_802FF128, OSReport, OSVozaz,
    TUL_AObjSetRate, TUL_AObjSetCurrentFrame, TUL_CObjLoadDesc, TUL_JObjReqAnimAll, TUL_JObjAnimAll,
    TUL_JObjLoadJoint, TUL_JObjGetFlags, TUL_JObjSetFlagsAll, TUL_JObjClearFlagsAll, TUL_Randi, assert_,
    TUL_GObj_SetupProc, GObj_Create, GObj_SetupGXLink, GObj_SetupGXLinkMax, TUL_GObjObject_80390A70,
    TUL_SisLib_803A5ACC, TUL_SisLib_803A5CC4, TUL_SisLib_803A611C, TUL_SisLib_803A62A0, TUL_SisLib_803A6368,
    TUL_SisLib_803A6754, TUL_SisLib_803A6B98, TUL_SisLib_803A70A0, TUL_SisLib_803A7548,
};
}  // namespace callee

// The unit's own functions.
namespace tally {
// Addresses to pass to run. The constructor stubs none of these, unlike the callees above.
constexpr u32 mode_mask = 0x8017F008, component_a = 0x8017F09C, component_b = 0x8017F14C,
              component_c = 0x8017F1B8, final_score = 0x8017F294, list_texts = 0x8017F2A4,
              list_rows = 0x8017F47C, component_counters = 0x8017F608, score_counter = 0x8017FA1C,
              total_counter = 0x8017FBA4, draw_hook = 0x8017FE54, frame_process = 0x8017FF1C,
              model = 0x801803FC, entry = 0x80180630, confirmed = 0x80180AC0;
}

constexpr u32 kD = 0x80472D28;
constexpr u32 kStep = 0x804D65C0;
constexpr u32 kController = 0x8046B6A0;
// Works out to 0x8046DB68, inside the block that the scene controller query answers with.
constexpr u32 kRulesCopy = kController + 0x24C8;
constexpr u32 kResult = 0x8046B8EC;
constexpr u32 kStartRules = 0x80520000;
// Entries are 68 bytes apart, so the same word of entry 1 is at 0x804C1FF8.
constexpr u32 kPadWords = 0x804C1FB4;  // the word +0x08 of pad entry 0
// Never handed out itself: the counter is raised before it is returned, so the first text is
// 0x80540100.
constexpr u32 kFirstText = 0x80540000;

// A guest single as the double a register holds.
inline f64 single(u32 bits) { return ppc::single_to_double(bits); }
// Rounds to single precision before taking the bits, so a register value compares equal to the
// word that a single store would leave; 1.0 gives 0x3F800000.
inline u32 bits_of(f64 x) { return std::bit_cast<u32>(f32(x)); }

struct TallyFixture {
  testing::PortFixture f;
  // Not reset by run, so texts made in a later run of the same fixture have new addresses.
  u32 next_text = kFirstText;
  TallyFixture() {
    f.register_unit("vantor/gm/gmregclear");
    // Must come first: the specific answers below stub some of the same addresses again and would
    // be lost if this loop ran after them.
    for (const u32 c : callee::kAll) answer(c, 0);
    answer(callee::gmVs_GetSceneController, kController);
    answer(callee::gm_8016B774, kResult);
    answer(callee::gm_GetStartVantorRules, kStartRules);
    answer(callee::fn_80171A88, 6);  // mode mask 0x80
    // Both text makers share this counter, so a text from one never has the address of a text from
    // the other. The lambda holds this, so the fixture has to stay where it was built.
    const auto make = [this](rt::Cpu& cpu) { cpu.regs.gpr[3] = next_text += 0x100; };
    f.stub(callee::TUL_SisLib_803A6754, make);
    f.stub(callee::TUL_SisLib_803A5ACC, make);
  }
  // Replaces a callee with one that only sets r3. A callee that reports through pointers writes
  // nothing this way and needs its own f.stub.
  void answer(u32 c, u32 value) {
    f.stub(c, [value](rt::Cpu& cpu) { cpu.regs.gpr[3] = value; });
  }
  // Arguments go to r3, r4 and so on as integers; registers past the last one keep what they held.
  // The result is whatever r3 holds afterwards, which means nothing for a function without a
  // result.
  u32 run(u32 addr, std::initializer_list<u32> args = {}) {
    // Without this, calls and count would add up over several runs.
    f.clear_calls();
    u32 n = 3;
    for (const u32 a : args) f.cpu().regs.gpr[n++] = a;
    log = f.call(addr);
    return f.cpu().regs.gpr[3];
  }
  std::vector<testing::StubCall> calls(u32 c) const { return f.calls_to(c); }
  // Calls in the last run, zero if the callee was never reached.
  size_t count(u32 c) const { return f.calls_to(c).size(); }
  // The targets of the recorded calls, in order, leaving out the ones listed.
  std::vector<u32> targets(std::initializer_list<u32> skip = {}) const {
    // Unlike calls, this keeps the order across different callees, so a test can check a whole
    // sequence while skipping those it does not care about. Repeated calls stay repeated, and an
    // empty skip list keeps everything.
    std::vector<u32> out;
    for (const auto& c : f.calls()) {
      bool skipped = false;
      for (const u32 s : skip) skipped = skipped || s == c.target;
      if (!skipped) out.push_back(c.target);
    }
    return out;
  }
  u32 word(u32 addr) { return rt::read32(f.cpu(), addr); }
  u32 half(u32 addr) { return rt::read16(f.cpu(), addr); }
  u32 byte(u32 addr) { return rt::read8(f.cpu(), addr); }
  // The same read as word, named for places that hold a single; compare the result with bits_of.
  u32 single_bits(u32 addr) { return rt::read32(f.cpu(), addr); }
  // The stores of the last run that fell in [lo, hi), in order.
  std::vector<std::string> stores_in(u32 lo, u32 hi) const {
    // A store is chosen by its start address alone. One that begins below lo and reaches into the
    // range is left out, and one that begins just under hi is kept whole.
    std::vector<std::string> out;
    mem::WriteLog in;
    for (const auto& e : log)
      if (e.addr >= lo && e.addr < hi) in.push_back(e);
    return testing::store_texts(in);
  }
  // Empty until the first run and replaced by each one.
  mem::WriteLog log;
};

}  // namespace korv::game::gm_clear_tally_fixture
