#pragma once
// The quarnth stage unit on the port fixture: every callee a recording stand-in,
// the stage parameter block at a fixture address, and helpers for the element
// table, the map objects' records and the values the callees hand back.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/testing/port_fixture.h"
#include "game/tests/guest_branch.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::stage_grquarnth_fixture {

// These record addresses lie 0x1000 bytes apart, so fields at offsets below that stay inside one
// record. SetUp fills in links for kGObj and kPartner only; what kItem holds is left to the test.
inline constexpr u32 kGObj = 0x80600000, kGround = 0x80601000, kRoot = 0x80602000;
inline constexpr u32 kPartner = 0x80603000, kPartnerGround = 0x80604000, kItem = 0x80605000;
inline constexpr u32 kParams = 0x80610000;
// The three starts lie close together: kEdges, then kAnchors 24 bytes later, then kTable another
// 24 bytes on. To pick out the stores of one block with stores_in, pass the start of the next as
// the upper limit.
inline constexpr u32 kTable = 0x8049F170, kEdges = 0x8049F140, kAnchors = 0x8049F158;
// kParamWord is the word that holds the pointer to the block, not the block itself; parameters go
// at kParams plus an offset.
inline constexpr u32 kParamWord = 0x804D6990, kSpawnDelay = 0x804D6994, kFiveCount = 0x804D6998;
inline constexpr u32 kJointFile = 0x804D4630, kJointNull = 0x804D4638, kVectorNull = 0x803E1D28;
inline constexpr u32 kUnitFile = 0x803E1B84;

inline constexpr u32 lb_8000B1CC = 0x8000B1CC, lb_800115F4 = 0x800115F4, Camera_RequestQuake = 0x80030E44;
inline constexpr u32 mpLib_80055E24 = 0x80055E24, mpVtxSetPos = 0x800566F8, mpLib_80057424 = 0x80057424;
inline constexpr u32 mpJointListAdd = 0x80057638, mpLib_80057BC0 = 0x80057BC0, mpJointSetB10 = 0x800580AC;
inline constexpr u32 ftLib_GetPos = 0x80086644, ftLib_GetPrevPos = 0x80086684, ftLib_StartRumbleAll = 0x80086C9C;
inline constexpr u32 ftCo_800C07F8 = 0x800C07F8, Ground_801C10B8 = 0x801C10B8, Ground_801C13D0 = 0x801C13D0;
inline constexpr u32 Ground_GetStageGObj = 0x801C14D0, Ground_801C205C = 0x801C205C, Ground_801C2090 = 0x801C2090;
inline constexpr u32 Ground_GetMapGObj = 0x801C2BA4, Ground_InitMapColl = 0x801C2ED0;
inline constexpr u32 Ground_UpdateMapColl = 0x801C2FE0;
inline constexpr u32 Ground_801C39C0 = 0x801C39C0, Ground_801C3BB4 = 0x801C3BB4, Ground_801C3FA4 = 0x801C3FA4;
inline constexpr u32 Ground_801C4368 = 0x801C4368, Ground_801C438C = 0x801C438C, Ground_801C43A4 = 0x801C43A4;
inline constexpr u32 Ground_GetYakumonoParam = 0x801C49F8, Ground_801C4A08 = 0x801C4A08;
inline constexpr u32 Ground_801C53EC = 0x801C53EC;
inline constexpr u32 Ground_801C5440 = 0x801C5440, grDatFiles_801C6330 = 0x801C6330, grAnime_801C78FC = 0x801C78FC;
inline constexpr u32 grAnime_801C7980 = 0x801C7980, grAnime_801C7B24 = 0x801C7B24, grAnime_801C7FF8 = 0x801C7FF8;
inline constexpr u32 grAnime_801C8098 = 0x801C8098, grAnime_801C8138 = 0x801C8138, grAnime_801C83D0 = 0x801C83D0;
inline constexpr u32 grMaterial_801C8CDC = 0x801C8CDC, grMaterial_801C8CFC = 0x801C8CFC;
inline constexpr u32 grMaterial_801C8D44 = 0x801C8D44;
inline constexpr u32 grMaterial_801C8DE0 = 0x801C8DE0, grMaterial_801C8E08 = 0x801C8E08;
inline constexpr u32 grMaterial_801C8E28 = 0x801C8E28;
inline constexpr u32 grLib_801C96F8 = 0x801C96F8, grYelkGenerator_801CA394 = 0x801CA394;
inline constexpr u32 grYelkGenerator_801CA43C = 0x801CA43C, grYelkGenerator_801CAE04 = 0x801CAE04;
inline constexpr u32 TUL_LObjSetColor = 0x80366CA4, TUL_JObjReqAnimAll = 0x8036F8BC;
inline constexpr u32 TUL_JObjAddAnimAll = 0x8036FB5C;
inline constexpr u32 TUL_JObjAnimAll = 0x80370928, TUL_JObjRemoveAll = 0x80371590, TUL_JObjAddChild = 0x803717A8;
inline constexpr u32 TUL_JObjSetFlagsAll = 0x80371D9C, TUL_JObjClearFlagsAll = 0x80371F9C;
inline constexpr u32 TUL_JObjSetMtxDirtySub = 0x803732E8, TUL_Randf = 0x80380528, TUL_Randi = 0x80380580;
inline constexpr u32 TUL_GObj_SetupProc = 0x8038FD54, GObj_SetupGXLink = 0x8039069C, OSReport = 0x803456A8;
inline constexpr u32 kAssert = 0x80388220;

inline constexpr u32 kCallees[] = {lb_8000B1CC,
                                   lb_800115F4,
                                   Camera_RequestQuake,
                                   mpLib_80055E24,
                                   mpVtxSetPos,
                                   mpLib_80057424,
                                   mpJointListAdd,
                                   mpLib_80057BC0,
                                   mpJointSetB10,
                                   ftLib_GetPos,
                                   ftLib_GetPrevPos,
                                   ftLib_StartRumbleAll,
                                   ftCo_800C07F8,
                                   Ground_801C10B8,
                                   Ground_801C13D0,
                                   Ground_GetStageGObj,
                                   Ground_801C205C,
                                   Ground_801C2090,
                                   Ground_GetMapGObj,
                                   Ground_InitMapColl,
                                   Ground_UpdateMapColl,
                                   Ground_801C39C0,
                                   Ground_801C3BB4,
                                   Ground_801C3FA4,
                                   Ground_801C4368,
                                   Ground_801C438C,
                                   Ground_801C43A4,
                                   Ground_GetYakumonoParam,
                                   Ground_801C4A08,
                                   Ground_801C53EC,
                                   Ground_801C5440,
                                   grDatFiles_801C6330,
                                   grAnime_801C78FC,
                                   grAnime_801C7980,
                                   grAnime_801C7B24,
                                   grAnime_801C7FF8,
                                   grAnime_801C8098,
                                   grAnime_801C8138,
                                   grAnime_801C83D0,
                                   grMaterial_801C8CDC,
                                   grMaterial_801C8CFC,
                                   grMaterial_801C8D44,
                                   grMaterial_801C8DE0,
                                   grMaterial_801C8E08,
                                   grMaterial_801C8E28,
                                   grLib_801C96F8,
                                   grYelkGenerator_801CA394,
                                   grYelkGenerator_801CA43C,
                                   grYelkGenerator_801CAE04,
                                   TUL_LObjSetColor,
                                   TUL_JObjReqAnimAll,
                                   TUL_JObjAddAnimAll,
                                   TUL_JObjAnimAll,
                                   TUL_JObjRemoveAll,
                                   TUL_JObjAddChild,
                                   TUL_JObjSetFlagsAll,
                                   TUL_JObjClearFlagsAll,
                                   TUL_JObjSetMtxDirtySub,
                                   TUL_Randf,
                                   TUL_Randi,
                                   TUL_GObj_SetupProc,
                                   GObj_SetupGXLink,
                                   OSReport};

// A failed guest assertion: the stand-in of `__assert` stops the call with it.
struct AssertStop {
  // Taken from r3, r4 and r5 in that order. They are raw register values, so file and text have to
  // be compared as guest addresses, not as host strings.
  u32 file, line, text;
};

// Entries are 36 bytes apart: element(3) is 0x8049F170 + 108 = 0x8049F1DC. The index is not
// checked against the 20 entries that clear_table covers.
inline u32 element(u32 i) { return kTable + 36 * i; }
// Keeps the bit pattern instead of converting the number: bits(1.0f) is 0x3F800000, where a cast
// to u32 would give 1.
inline u32 bits(f32 v) { return std::bit_cast<u32>(v); }

struct QuarnthBase : ::testing::Test {
  testing::PortFixture f;
  void SetUp() override {
    f.register_unit("vantor/gr/grquarnth");
    for (const u32 c : kCallees) f.stub(c);
    // Throwing leaves the call at once, so the code behind a failed assertion does not run on in a
    // state it has ruled out. A test that expects the failure catches AssertStop around run.
    f.stub(kAssert, [](rt::Cpu& cpu) { throw AssertStop{cpu.regs.gpr[3], cpu.regs.gpr[4], cpu.regs.gpr[5]}; });
    f.set_u32(kParamWord, kParams);
    // Offset 0x28 takes the root and 0x2C the ground record. The partner below gets only its
    // ground record, so a path that needs its root must have it set by the test.
    f.set_u32(kGObj + 0x28, kRoot);
    f.set_u32(kGObj + 0x2C, kGround);
    f.set_u32(kPartner + 0x2C, kPartnerGround);
    f.set_u32(0x804D7824, 0x80620000);
  }
  void result(u32 callee, u32 r3) {
    f.stub(callee, [r3](rt::Cpu& cpu) { cpu.regs.gpr[3] = r3; });
  }
  // Answers in turn, the last one repeated.
  void results(u32 callee, std::vector<u32> r3s) {
    // The counter is shared on the heap because the lambda may be copied, and each copy must go on
    // from the same place. With {5, 7} the calls answer 5, 7, 7 and so on. The list needs at least
    // one value: for an empty one size() - 1 wraps and the index finds no element.
    auto n = std::make_shared<size_t>(0);
    f.stub(callee, [r3s, n](rt::Cpu& cpu) {
      cpu.regs.gpr[3] = r3s[std::min(*n, r3s.size() - 1)];
      ++*n;
    });
  }
  void f1_results(u32 callee, std::vector<f64> vs) {
    auto n = std::make_shared<size_t>(0);
    f.stub(callee, [vs, n](rt::Cpu& cpu) {
      const f64 v = vs[std::min(*n, vs.size() - 1)];
      // Both halves of the paired register get the value, as after a single-precision load. The
      // same rule of at least one value holds as in results.
      cpu.regs.fpr[1] = {v, v};
      ++*n;
    });
  }
  // The two results of the level query: value and change.
  void level(f32 value, f32 change) {
    f.stub(Ground_801C4368, [value, change](rt::Cpu& cpu) {
      rt::write32(cpu, cpu.regs.gpr[3], bits(value));
      rt::write32(cpu, cpu.regs.gpr[4], bits(change));
    });
  }
  void args(std::vector<u32> r, std::vector<f64> fr = {}) {
    // Integer and floating-point arguments are numbered separately, as in the PowerPC calling
    // convention: args({kGObj, 2}, {1.5}) sets r3, r4 and f1. Registers beyond the lists keep what
    // an earlier call left there.
    for (size_t k = 0; k < r.size(); ++k) f.cpu().regs.gpr[3 + k] = r[k];
    for (size_t k = 0; k < fr.size(); ++k) f.cpu().regs.fpr[1 + k] = {fr[k], fr[k]};
  }
  mem::WriteLog run(u32 addr) { return f.call(addr); }
  f32 f32_at(u32 a) { return std::bit_cast<f32>(rt::read32(f.cpu(), a)); }
  u32 u32_at(u32 a) { return rt::read32(f.cpu(), a); }
  u16 u16_at(u32 a) { return rt::read16(f.cpu(), a); }
  u8 u8_at(u32 a) { return rt::read8(f.cpu(), a); }
  // Holds a result only straight after run, since args overwrites the same register.
  u32 r3() { return f.cpu().regs.gpr[3]; }
  size_t count(u32 callee) { return f.calls_to(callee).size(); }
  // The stores of `log` that fall in [lo, hi), as store texts.
  static std::vector<std::string> stores_in(const mem::WriteLog& log, u32 lo, u32 hi) {
    std::vector<std::string> out;
    mem::WriteLog picked;
    // A store is picked by its start address alone, so one that begins below lo and reaches into
    // the range is left out. The order of the log is kept, which lets a test check the sequence of
    // stores too.
    for (const mem::WriteLogEntry& e : log)
      if (e.addr >= lo && e.addr < hi) picked.push_back(e);
    return testing::store_texts(picked);
  }
  // An element entry: state, position and size (target the same); the rest zero.
  void put_element(u32 i, u8 state, f32 x, f32 y, f32 size = 1.0f, u32 gobj = 0) {
    const u32 e = element(i);
    // All nine words are cleared before the fields are set. The order matters: the state is a
    // single byte at the start of the entry, and clearing afterwards would wipe it, while clearing
    // first leaves the three bytes beside it zero.
    for (u32 o = 0; o < 36; o += 4) f.set_u32(e + o, 0);
    f.set_u8(e, state);
    f.set_f32(e + 8, x);
    f.set_f32(e + 12, y);
    f.set_f32(e + 24, size);
    f.set_f32(e + 28, size);
    f.set_u32(e + 32, gobj);
  }
  void clear_table() {
    // The size is passed as 0 because put_element would otherwise default it to 1. The 20 entries
    // of 36 bytes, 720 in all, thus end up entirely zero.
    for (u32 i = 0; i < 20; ++i) put_element(i, 0, 0.0f, 0.0f, 0.0f);
  }
};

}  // namespace korv::game::stage_grquarnth_fixture
