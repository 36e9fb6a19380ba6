/*
 * Sets up a guest machine in which the all-star mode's functions run against stubbed callees, so a
 * test can check the registers, stack words and memory they produce. The constructor registers the
 * units, stubs the callees and plants each function's call sites. A test then writes the tables
 * and the mode record, enters a function through run or f.call, and reads back memory and the
 * recorded calls. The stage-number and costume helpers get no stub here, so their real results
 * feed the functions that call them.
 */
#pragma once
// The all-star mode's units on the port fixture: the mode controller with
// the ported stage-number, costume and stage-table helpers beside it, every
// other callee a stub, each function's calls planted in its guest code.
#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::gm_allstar_fixture {

constexpr u32 kPreloadSetUp = 0x800174BC;
constexpr u32 kPreloadStep = 0x80017700;
constexpr u32 kPreloadScene = 0x8001822C;
constexpr u32 kPreloadFlush = 0x80018254;
constexpr u32 kPreloadBanks = 0x80018C2C;
constexpr u32 kPreloadReset = 0x80018C6C;
constexpr u32 kFlash = 0x8002063C;
constexpr u32 kKindBanks = 0x80026E84;
constexpr u32 kStageBanks = 0x80026EBC;
constexpr u32 kBanksReset = 0x80026F2C;
constexpr u32 kBanksLoad = 0x8002702C;
constexpr u32 kBanksStart = 0x80027168;
constexpr u32 kSelection = 0x8015CDE0;
constexpr u32 kHumanSlot = 0x801677F0;
constexpr u32 kAfterSelect = 0x80168F88;
constexpr u32 kCostumeCount = 0x80169238;
constexpr u32 kStartDone = 0x8016A21C;
constexpr u32 kStartRecord = 0x8016A22C;
constexpr u32 kExtrasClear = 0x8016A92C;
constexpr u32 kExtraAdd = 0x8016A998;
constexpr u32 kLoadRumble = 0x8016F088;
constexpr u32 kMenuMusic = 0x80172174;
constexpr u32 kStageNumber = 0x8017BE84;
constexpr u32 kColours = 0x8017BEC8;
constexpr u32 kClearFirst = 0x8017C984;
constexpr u32 kContinuePrep = 0x8017C9A8;
constexpr u32 kContinue = 0x8017CA38;
constexpr u32 kBook = 0x8017CBAC;
constexpr u32 kMatchSetUp = 0x8017CE34;
constexpr u32 kEvaluate = 0x8017D7AC;
constexpr u32 kNoAllies = 0x8017DB58;
constexpr u32 kTableDefense = 0x8018A1D8;
constexpr u32 kTableAttack = 0x8018A188;
constexpr u32 kTableLevel = 0x8018A228;
constexpr u32 kTableCostume = 0x8018A25C;
constexpr u32 kEnterData = 0x801A427C;
constexpr u32 kExitData = 0x801A4284;
constexpr u32 kSetState = 0x801A428C;
constexpr u32 kSetNext = 0x801A42A0;
constexpr u32 kChangeMode = 0x801A42F8;
constexpr u32 kCssSetUp = 0x801B06B0;
constexpr u32 kCssRead = 0x801B0730;
constexpr u32 kGround = 0x801C5A28;
constexpr u32 kRandi = 0x80380580;
constexpr u32 kReport = 0x803456A8;
constexpr u32 kAssert = 0x80388220;

constexpr u32 kPreload = 0x801B5324;
constexpr u32 kMatchPrep = 0x801B5624;
constexpr u32 kMatchDecide = 0x801B59AC;
constexpr u32 kInterludeFlash = 0x801B5AA8;
constexpr u32 kInterludePrep = 0x801B5ACC;
constexpr u32 kInterludeDecide = 0x801B5E7C;
constexpr u32 kContinueEnter = 0x801B5EB4;
constexpr u32 kContinueDecide = 0x801B5EE4;
constexpr u32 kSelectPrep = 0x801B5F50;
constexpr u32 kSelectDecide = 0x801B5FB4;
constexpr u32 kOnLoad = 0x801B60A4;
constexpr u32 kOnInit = 0x801B62D8;

// An opponent takes four bytes, so 25 of them (100 = 0x64 bytes) fill the space from kOpponents up
// to kStages exactly. Opponent 25 would already overwrite stage 0.
constexpr u32 kTable = 0x803D9910;
constexpr u32 kOpponents = 0x803DEBE8;
constexpr u32 kStages = 0x803DEC4C;
constexpr u32 kMode = 0x80473A18;
constexpr u32 kResults = 0x80490940;

// Scratch records, 0x1000 bytes apart. The stubs below return kEnter, kExit, kSaved and
// kPreloadRecord, so a test fills and inspects the same memory the guest code is handed.
constexpr u32 kEntry = 0x80600000;
constexpr u32 kEnter = 0x80601000;
constexpr u32 kExit = 0x80602000;
constexpr u32 kSaved = 0x80603000;
constexpr u32 kPreloadRecord = 0x80604000;

// Several stubs capture this and read randi or evaluate at call time. Tests may therefore change
// both after construction, but a copied fixture would still read the original's fields.
struct AllStarFixture {
  testing::PortFixture f;
  std::vector<u32> randi;  // draws in turn, then 0
  u32 evaluate = 1;
  AllStarFixture() {
    f.register_unit("vantor/gm/gmallstar");
    f.register_unit("vantor/gm/gmregcommon");
    f.register_unit("vantor/gm/gm_18A1");
    f.stub(kSelection, [](rt::Cpu& c) { c.regs.gpr[3] = kSaved; });
    f.stub(kEnterData, [](rt::Cpu& c) { c.regs.gpr[3] = kEnter; });
    f.stub(kExitData, [](rt::Cpu& c) { c.regs.gpr[3] = kExit; });
    f.stub(kPreloadScene, [](rt::Cpu& c) { c.regs.gpr[3] = kPreloadRecord; });
    f.stub(kHumanSlot, [](rt::Cpu& c) { c.regs.gpr[3] = 0x302; });
    f.stub(kCostumeCount, [](rt::Cpu& c) { c.regs.gpr[3] = 6; });
    f.stub(kEvaluate, [this](rt::Cpu& c) { c.regs.gpr[3] = evaluate; });
    // The requested limit is ignored, so a test must queue draws that lie within it. Code that
    // redraws until a slot is free can end on the default 0 once the queue is empty.
    f.stub(kRandi, [this](rt::Cpu& c) {
      c.regs.gpr[3] = 0;
      if (!randi.empty()) {
        c.regs.gpr[3] = randi.front();
        randi.erase(randi.begin());
      }
    });
    // Each kind's banks are bit (kind mod 32) of the word its kind picks.
    f.stub(kKindBanks, [](rt::Cpu& c) {
      // The mask keeps the shift in range for sign-extended kinds: 0xFFFFFF85 gives 5, so r4 is
      // 0x20. Kind 33 gives bit 1 of r3, the high half.
      const u32 k = c.regs.gpr[3] & 63;
      c.regs.gpr[3] = k >= 32 ? 1u << (k & 31) : 0;
      c.regs.gpr[4] = k < 32 ? 1u << k : 0;
    });
    // These bits match kinds 62 and 20 of the stub above. A test that checks the merged banks
    // should avoid those kinds, or a lost bit would go unnoticed.
    f.stub(kStageBanks, [](rt::Cpu& c) {
      c.regs.gpr[3] = 0x40000000;
      c.regs.gpr[4] = 0x00100000;
    });
    f.stub(kStartDone);
    // These need no result of their own; their calls are still recorded. A test can stub one again
    // with a body, as is done for kMatchSetUp.
    for (const u32 s : {kPreloadSetUp, kPreloadStep, kPreloadFlush, kPreloadBanks, kPreloadReset, kFlash,
                        kBanksReset, kBanksLoad, kBanksStart, kAfterSelect, kStartRecord, kExtrasClear, kExtraAdd,
                        kLoadRumble, kMenuMusic, kClearFirst, kContinuePrep, kContinue, kBook, kMatchSetUp,
                        kNoAllies, kSetState, kSetNext, kChangeMode, kCssSetUp, kCssRead, kGround, kReport, kAssert})
      f.stub(s);
    plant_calls(f, kColours, {kCostumeCount, kReport, kAssert});
    // Position in the list fixes the call site: entry i returns to offset 4 * (i + 1) of the
    // function. The leading 0 takes up the first slot, which puts the two kPreloadFlush calls at
    // 20 and 32. Dropping it, or merging repeated callees, would shift the offsets that tests
    // compare.
    plant_calls(f, kPreload, {0, kColours, kPreloadScene, kPreloadReset, kPreloadFlush, kPreloadBanks, kPreloadStep,
                              kPreloadFlush, kKindBanks, kKindBanks, kKindBanks, kKindBanks, kStageBanks,
                              kBanksReset, kBanksLoad, kBanksStart});
    plant_calls(f, kMatchPrep, {kEnterData, kStageNumber, kStageNumber, kStageNumber, kMatchSetUp, kTableDefense,
                                kTableAttack, kTableLevel, kStartRecord, kStartDone, kLoadRumble});
    plant_calls(f, kMatchDecide, {kExitData, kStageNumber, kEvaluate, kSelection, kBook});
    plant_calls(f, kInterludeFlash, {kFlash});
    // The final kPreload is not stubbed, so an interlude runs the real preload too and its callees
    // appear among the recorded calls.
    plant_calls(f, kInterludePrep, {kEnterData, kStageNumber, kMatchSetUp, kStageNumber, kRandi, kLoadRumble,
                                    kExtrasClear, kExtraAdd, kPreload});
    plant_calls(f, kInterludeDecide, {kExitData, kEvaluate});
    plant_calls(f, kContinueEnter, {kEnterData, kContinuePrep});
    plant_calls(f, kContinueDecide, {kExitData, kSelection, kContinue});
    plant_calls(f, kSelectPrep, {kEnterData, kSelection, kCssSetUp, kPreloadSetUp});
    plant_calls(f, kSelectDecide, {kExitData, kSelection, kChangeMode, kCssRead, kSetNext, kAfterSelect, kPreload});
    plant_calls(f, kOnLoad, {kSelection, kClearFirst, kNoAllies, kHumanSlot, kRandi, kRandi, kSetState, kMenuMusic,
                             kGround});
    plant_calls(f, kOnInit, {kSelection});
  }
  // Only r3 is set. A function that takes more arguments needs its registers loaded by hand before
  // f.call.
  void run(u32 addr, u32 r3 = kEntry) {
    f.cpu().regs.gpr[3] = r3;
    f.call(addr);
  }
  // Widened without sign, so a stored kind 0x85 reads as 0x85 here, while a kind the guest code
  // sign-extended into a word reads as 0xFFFFFF85.
  u32 byte(u32 addr) { return rt::read8(f.cpu(), addr); }
  u32 word(u32 addr) { return rt::read32(f.cpu(), addr); }
  // Eight bytes per stage: the index of its first opponent, then how many it has. Stage 12 lies at
  // kStages + 96. The number is not checked, so a larger one writes past the table.
  void set_stage(u32 n, u32 first, u32 count) {
    f.set_u32(kStages + 8 * n, first);
    f.set_u32(kStages + 8 * n + 4, count);
  }
  // Opponent k: its two stage-kind choices, the kind used and the fighter.
  void set_opponent(u32 k, u8 a, u8 b, u8 used, u8 kind) { f.set_bytes(kOpponents + 4 * k, {a, b, used, kind}); }
};

}  // namespace korv::game::gm_allstar_fixture
