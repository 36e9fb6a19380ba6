#pragma once
// The tivvery stage on the port fixture: every callee a recording stand-in,
// the block system's GObj with its Ground record, home positions and block
// array at fixture addresses, the parameter block, queued TUL_Randi and
// TUL_Randf answers, a stage factor per call, and an __assert that stops
// the run as the console's does (or returns, where a test follows what the
// guest code does after it).
#include <gtest/gtest.h>

#include <bit>
#include <deque>
#include <initializer_list>
#include <vector>

#include "game/testing/port_fixture.h"
#include "game/tests/guest_branch.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::stage_tivvery_fixture {

// The stop of a failed assertion: its line.
struct AssertStop {
  u32 line;
};

// The unit's addresses and the fixture's, as members so that the tests
// deriving from the fixture find them before any other test file's names.
struct TivveryNames {
  // Regions of the fixture's own choosing, spaced so that the arrays below cannot run into each
  // other: the highest joint a byte id can give, joint(255), is at 0x8068FF00, and the 360 bytes
  // of homes and 960 bytes of blocks each end far below the next base.
  static constexpr u32 kGObj = 0x80600000, kGround = 0x80610000, kParams = 0x80640000, kJoints = 0x80680000,
                       kHomes = 0x80700000, kBlocks = 0x80710000, kModels = 0x80720000, kItems = 0x80730000,
                       kCompanion = 0x80740000, kCompanionGround = 0x80741000, kScratch = 0x80750000;
  // Fixed addresses the unit itself uses. kKeep and kNotStarted follow directly on the word at
  // kParamGlobal, so they need byte writes: a 32-bit store at kKeep would cover both.
  static constexpr u32 kParamGlobal = 0x804D6AA8, kKeep = 0x804D6AAC, kNotStarted = 0x804D6AAD,
                       kStageFlags = 0x8049E754, kLayout = 0x8049F9E0, kJointIds = 0x803E7840,
                       kCollisionIds = 0x803E787C, kCallbacks = 0x803E7638;
  // Tests compare these with the pointers passed to __assert, so they check which string was
  // handed over and not its text.
  static constexpr u32 kUnitFile = 0x803E7728, kReportFormat = 0x803E7704, kJointFile = 0x804D4908,
                       kNullJoint = 0x804D4910, kNullVector = 0x803E7648, kUnitCondition = 0x804D4918;

  // The unit's functions.
  static constexpr u32 kInit = 0x80213464, kKeepLayout = 0x80213458, kCreator = 0x80213524, kPointRestore = 0x8021360C,
                       kPassTwo = 0x802138BC, kObject1Init = 0x80213910, kObject3Init = 0x8021394C,
                       kPlainInit = 0x80213988, kTreeInit = 0x802139C4, kZone = 0x80213AB4, kWind = 0x80213B1C,
                       kTree = 0x80213C10, kBlocksStart = 0x80214658, kBlocksInit = 0x80214674,
                       kBlocksProcess = 0x8021479C, kBlocksFree = 0x80214804, kHomesFill = 0x8021483C,
                       kRandomLayout = 0x80214B58, kGridStart = 0x80214FA8, kRejoin = 0x802150C4, kPlace = 0x80215358,
                       kItemCb1 = 0x802159B4, kBreak = 0x802159B8, kItemHitCb = 0x80215B84, kItemCb3 = 0x80215D50,
                       kCompact = 0x80215D54, kStep = 0x80215ED8, kDriver = 0x802166C4, kJoinPass = 0x80216C20,
                       kTouch = 0x80216DE4;

  // Callees.
  static constexpr u32 lb_8000B1CC = 0x8000B1CC, memzero = 0x8000C160, lb_800115F4 = 0x800115F4,
                       lb_80011A50 = 0x80011A50, lbAudioAx_800237A8 = 0x800237A8, Camera_RequestQuake = 0x80030E44,
                       mpLib_80055E9C = 0x80055E9C, mpLib_80057424 = 0x80057424, mpJointSetCb2 = 0x800581A4,
                       mpLib_800581DC = 0x800581DC, efSync_Spawn = 0x8005FDDC, ftLib_GetOpponentsDir = 0x800864A8,
                       ftLib_GetPos = 0x80086644, ftCo_800C06E8 = 0x800C06E8, Ground_801C0498 = 0x801C0498,
                       Ground_801C10B8 = 0x801C10B8, Ground_GetStageGObj = 0x801C14D0,
                       Ground_GetMapGObj = 0x801C2BA4, Ground_801C2CF4 = 0x801C2CF4,
                       Ground_InitMapColl = 0x801C2ED0, Ground_UpdateMapColl = 0x801C2FE0,
                       Ground_801C32D4 = 0x801C32D4, Ground_801C39C0 = 0x801C39C0, Ground_801C3BB4 = 0x801C3BB4,
                       Ground_801C3FA4 = 0x801C3FA4, Ground_GetYakumonoParam = 0x801C49F8,
                       Ground_801C4A08 = 0x801C4A08, Ground_801C5414 = 0x801C5414, grDisplay_801C5DB0 = 0x801C5DB0,
                       grAnime_801C8138 = 0x801C8138, grAnime_801C83D0 = 0x801C83D0, grAnime_801C84A4 = 0x801C84A4,
                       grMaterial_801C8CDC = 0x801C8CDC, grMaterial_801C8CFC = 0x801C8CFC,
                       grMaterial_801C8D98 = 0x801C8D98, grMaterial_801C8DE0 = 0x801C8DE0,
                       grMaterial_801C8E08 = 0x801C8E08, grMaterial_801C8E28 = 0x801C8E28,
                       grMaterial_801C8E48 = 0x801C8E48, grMaterial_801C8E68 = 0x801C8E68,
                       grLib_801C9A10 = 0x801C9A10, grLib_801C9A70 = 0x801C9A70,
                       Stage_GetBlastZoneTopOffset = 0x80224B68, it_80275414 = 0x80275414, it_802EE200 = 0x802EE200,
                       OSReport = 0x803456A8, TUL_JObjSetFlags = 0x80371D00, TUL_JObjSetFlagsAll = 0x80371D9C,
                       TUL_JObjClearFlags = 0x80371F00, TUL_JObjSetMtxDirtySub = 0x803732E8, TUL_Free = 0x8037F1B0,
                       TUL_MemAlloc = 0x8037F1E4, TUL_Randf = 0x80380528, TUL_Randi = 0x80380580,
                       __assert = 0x80388220, TUL_GObj_SetupProc = 0x8038FD54, GObj_SetupGXLink = 0x8039069C;


  // Joint n lies 0x100 bytes after joint n - 1, so a handler can get the number back by
  // subtracting kJoints and dividing by 0x100.
  static constexpr u32 joint(u32 n) { return kJoints + 0x100 * n; }
  // A row is six blocks of 32 bytes, 192 in all: block(4, 5), the last one, is kBlocks + 768 +
  // 160.
  static constexpr u32 block(u32 row, u32 col) { return kBlocks + row * 192 + col * 32; }
  // A row is six positions of three singles, 72 bytes. Columns 0 to 2 belong to the left group and
  // 3 to 5 to the right one, so home(1, 3) at kHomes + 108 starts the right group's second row.
  static constexpr u32 home(u32 row, u32 col) { return kHomes + row * 72 + col * 12; }
  // Widening a single to a double is exact, so comparing the results loses nothing.
  static f64 single_of(u32 bits) { return f64(std::bit_cast<f32>(bits)); }
  // Rounds to single first, as a guest single would hold it: 0.3 becomes 0x3E99999A, and single_of
  // gives back 0.30000001192..., not 0.3. Expected values have to go through the same rounding.
  static u32 bits_of(f64 v) { return std::bit_cast<u32>(f32(v)); }
};

struct TivveryFixture : ::testing::Test, TivveryNames {
  testing::PortFixture f;
  std::deque<u32> draws;      // TUL_Randi answers, then 0
  std::deque<f64> fractions;  // TUL_Randf answers, then 0.5
  std::deque<f64> factors;    // Ground_801C0498 answers, then `factor`
  // The answers used when no queue entry is left; blast_top has no queue and answers each call.
  f64 factor = 2.0, blast_top = 180.0;
  // Set it before the call. When true, the code after a failed assertion runs on with the bad
  // value, which is how tests see whether a null joint is passed along or skipped.
  bool assert_returns = false;

  TivveryFixture() {
    f.register_unit("vantor/gr/grtivvery");
    // These have no handler: a call is recorded and gives no chosen answer. A test that needs an
    // answer or a side effect stubs the same address again with its own handler, as the grid tests
    // do for lb_8000B1CC.
    for (const u32 s :
         {lb_8000B1CC, memzero, lb_800115F4, lb_80011A50, lbAudioAx_800237A8, Camera_RequestQuake, mpLib_80055E9C,
          mpLib_80057424, mpJointSetCb2, mpLib_800581DC, efSync_Spawn, ftLib_GetOpponentsDir, ftLib_GetPos,
          ftCo_800C06E8, Ground_801C10B8, Ground_GetStageGObj, Ground_801C2CF4, Ground_InitMapColl,
          Ground_UpdateMapColl, Ground_801C32D4, Ground_801C39C0, Ground_801C3BB4, Ground_801C4A08, Ground_801C5414,
          grAnime_801C8138, grAnime_801C83D0, grAnime_801C84A4, grMaterial_801C8CDC, grMaterial_801C8CFC,
          grMaterial_801C8D98, grMaterial_801C8DE0, grMaterial_801C8E08, grMaterial_801C8E28, grMaterial_801C8E48,
          grMaterial_801C8E68, grLib_801C9A10, grLib_801C9A70, it_80275414, it_802EE200, OSReport, TUL_JObjSetFlags,
          TUL_JObjSetFlagsAll, TUL_JObjClearFlags, TUL_JObjSetMtxDirtySub, TUL_Free, TUL_MemAlloc,
          TUL_GObj_SetupProc, GObj_SetupGXLink})
      f.stub(s);
    // The limit passed by the caller is not applied, so a queued value comes back as it stands,
    // even one outside the range asked for. With {2, 1} queued, three calls give 2, 1 and 0.
    f.stub(TUL_Randi, [this](rt::Cpu& c) {
      c.regs.gpr[3] = draws.empty() ? 0 : draws.front();
      if (!draws.empty()) draws.pop_front();
    });
    f.stub(TUL_Randf, [this](rt::Cpu& c) {
      const f64 v = fractions.empty() ? 0.5 : fractions.front();
      if (!fractions.empty()) fractions.pop_front();
      // Both halves of the paired single are set, as a single-precision load leaves them on this
      // processor; a port reading either half sees the same number.
      c.regs.fpr[1] = {v, v};
    });
    // A queue here lets a test give two calls within one update different factors and so tell
    // which result went where.
    f.stub(Ground_801C0498, [this](rt::Cpu& c) {
      const f64 v = factors.empty() ? factor : factors.front();
      if (!factors.empty()) factors.pop_front();
      c.regs.fpr[1] = {v, v};
    });
    f.stub(Stage_GetBlastZoneTopOffset, [this](rt::Cpu& c) { c.regs.fpr[1] = {blast_top, blast_top}; });
    f.stub(__assert, [this](rt::Cpu& c) {
      // r4 is the second argument, the line number. The exception leaves the port in the middle of
      // its work, so nothing after the failed check runs; call_stopped turns it into a return
      // value.
      if (!assert_returns) throw AssertStop{c.regs.gpr[4]};
    });
    f.stub(Ground_GetYakumonoParam, [](rt::Cpu& c) { c.regs.gpr[3] = kParams; });
    f.stub(Ground_GetMapGObj, [](rt::Cpu& c) { c.regs.gpr[3] = kCompanion; });
    // Masking to the low byte drops the sign extension: id 0xFFFF8007 gives joint(7), as does 7.
    // Ids that differ by a multiple of 256 therefore share a joint.
    f.stub(Ground_801C3FA4, [](rt::Cpu& c) { c.regs.gpr[3] = joint(c.regs.gpr[4] & 0xFF); });
    // The chain the unit follows: GObj + 0x2C leads to the Ground record, whose words at 0xC8 and
    // 0xCC lead to the homes and the blocks. The block start-up allocates its arrays through
    // TUL_MemAlloc, so a test of it has to supply addresses itself.
    f.set_u32(kGObj + 0x2C, kGround);
    f.set_u32(kGObj + 0x28, joint(250));
    f.set_u32(kCompanion + 0x2C, kCompanionGround);
    f.set_u32(kCompanionGround + 0x14, 0x44);
    f.set_u32(kGround + 0x14, 0x87);
    f.set_u32(kParamGlobal, kParams);
    f.set_u32(kGround + 0xC8, kHomes);
    f.set_u32(kGround + 0xCC, kBlocks);
    // Planted for all listed functions at once. Call k of a list stands at offset 4 * k from its
    // function, which site_offsets relies on.
    for (const auto& [fn, calls] : guest_calls()) plant_calls(f, fn, calls);
  }

  // The calls of each function's guest code in the order of its steps, so
  // that a port's numbered call sites return where these tests expect.
  static std::vector<std::pair<u32, std::vector<u32>>> guest_calls() {
    // The engine's set-translation, compiled inline, marks the joint from
    // one call site; the point restore holds four copies, one per point.
    const std::vector<u32> joint_store = {__assert, __assert, TUL_JObjSetMtxDirtySub};
    // Reading a joint's position makes the same two checks as a store but has no dirty-marking
    // call after them.
    const std::vector<u32> joint_copy = {__assert, __assert};
    // Five entries per copy, so the lookups of copy n in kPointRestore start at entry 1 + 5 * n,
    // after the leading animation call.
    const std::vector<u32> point_restore = {grLib_801C9A70, Ground_801C2CF4, __assert, __assert, TUL_JObjSetMtxDirtySub};
    // Joins call lists end to end without removing repeats, because two calls of the same callee
    // are two separate sites.
    auto cat = [](std::initializer_list<std::vector<u32>> parts) {
      std::vector<u32> out;
      for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
      return out;
    };
    // Seven entries: a store, the stage factor, and a second store. kStep repeats this run three
    // times after its first two calls.
    const std::vector<u32> joint_update = cat({joint_store, {Ground_801C0498}, joint_store});
    const u32 anim = grAnime_801C8138, ended = grAnime_801C83D0, looped = grAnime_801C84A4;
    // An entry's place in its list decides its return offset, so adding, removing or moving one
    // shifts all entries after it. The 0 in kCreator's list takes up a place too:
    // TUL_GObj_SetupProc stays at entry 4 and returns at offset 20.
    return {
        {kInit,
         {Ground_GetYakumonoParam, kCreator, kCreator, kCreator, kCreator, kCreator, Ground_801C39C0, Ground_801C3BB4,
          grLib_801C9A10}},
        {kCreator, {Ground_GetStageGObj, OSReport, GObj_SetupGXLink, 0, TUL_GObj_SetupProc}},
        {kPointRestore, cat({{anim}, point_restore, point_restore, point_restore, point_restore})},
        {kTreeInit, {ftCo_800C06E8, TUL_Randi, TUL_Randi, anim}},
        {kWind, {ftLib_GetPos, kZone, kZone}},
        {kTree, cat({{Ground_GetMapGObj},
                     {TUL_Randi, TUL_Randi, anim, anim},                         // idle entry
                     {looped, TUL_Randi, anim, anim},                            // idle frames
                     joint_copy, {ftLib_GetOpponentsDir, anim, anim},            // blow entry
                     {ended, anim, anim},                                        // steps 0 and 5
                     {ended, anim, anim, lbAudioAx_800237A8},                    // step 1
                     {looped, anim, anim, lbAudioAx_800237A8},                   // step 2
                     {ended, anim, lb_80011A50, lb_80011A50, anim},              // step 3
                     {Camera_RequestQuake, looped, anim, anim}, joint_copy,      // step 4
                     {ftLib_GetOpponentsDir, lb_80011A50, lb_80011A50},          //
                     {ended},                                                    // step 6
                     {anim, anim, lbAudioAx_800237A8, TUL_Randi, TUL_Randi},     // apple entry
                     {ended, anim, anim, TUL_Randf, TUL_Randf, lbAudioAx_800237A8, it_802EE200}})},
        {kBlocksInit,
         {Ground_InitMapColl, TUL_MemAlloc, memzero, TUL_MemAlloc, memzero, kHomesFill, kRandomLayout, kGridStart,
          Ground_801C10B8, TUL_Randi}},
        {kRandomLayout, {TUL_Randi}},
        {kBlocksProcess, {kDriver, Ground_UpdateMapColl, kJoinPass, lb_800115F4}},
        {kBlocksFree, {TUL_Free, TUL_Free}},
        {kHomesFill, {Ground_801C3FA4, __assert, lb_8000B1CC}},
        {kGridStart, {mpJointSetCb2, Ground_801C3FA4, __assert, TUL_JObjSetFlags, kPlace}},
        {kRejoin, std::vector<u32>(8, mpLib_800581DC)},
        {kJoinPass, {mpLib_800581DC, mpLib_800581DC, mpLib_800581DC, mpLib_800581DC, kRejoin}},
        {kPlace, cat({{__assert, __assert, __assert, kCreator, __assert, Ground_801C3FA4, TUL_JObjClearFlags,
                       grMaterial_801C8CFC, Ground_801C0498, Ground_801C0498, grMaterial_801C8DE0, grMaterial_801C8E08,
                       grMaterial_801C8E68, Stage_GetBlastZoneTopOffset, Ground_801C32D4},
                      joint_update,
                      {mpLib_80055E9C, mpLib_80057424}})},
        {kBreak, cat({{grMaterial_801C8E28, TUL_JObjSetFlagsAll, grMaterial_801C8D98, it_80275414}, joint_copy,
                      {Ground_801C0498, efSync_Spawn, Camera_RequestQuake}, joint_copy,
                      {Ground_801C0498, efSync_Spawn, Ground_801C5414}})},
        {kItemHitCb, {__assert, kBreak}},
        {kStep, cat({{grMaterial_801C8E48, kBreak}, joint_update, joint_update, joint_update})},
        {kDriver,
         {TUL_Randi, __assert, TUL_Randi, __assert, TUL_Randi, __assert, TUL_Randi, kPlace, TUL_Randi, TUL_Randi, kStep,
          Ground_801C4A08, grMaterial_801C8CDC, TUL_JObjSetFlags, kCompact}},
    };
  }
  // The offsets after the bl sites of `target` in the guest calls of `fn`.
  static std::vector<u32> site_offsets(u32 fn, u32 target) {
    // The return address is one instruction past the call, hence the extra 4: lb_800115F4 is entry
    // 3 of kBlocksProcess and gives 4 * 3 + 4 = 16. A function or callee that is not listed gives
    // an empty result.
    std::vector<u32> out;
    for (const auto& [addr, calls] : guest_calls())
      if (addr == fn)
        for (u32 k = 0; k < calls.size(); ++k)
          if (calls[k] == target) out.push_back(4 * k + 4);
    return out;
  }
  // The return offsets of the calls of `target` made from `fn`, as indices
  // into its sites (-1 for a return elsewhere).
  std::vector<int> sites_used(u32 fn, u32 target) {
    // The results keep the order in which the calls were made. kZone has two sites in kWind, at
    // return offsets 8 and 12, so calls returning at 12 and then 8 give {1, 0}.
    const std::vector<u32> sites = site_offsets(fn, target);
    std::vector<int> out;
    for (const u32 off : testing::return_offsets(f, fn, target)) {
      int k = -1;
      // The offsets of one callee are all different, so at most one entry matches and the loop
      // needs no early exit.
      for (u32 i = 0; i < sites.size(); ++i)
        if (sites[i] == off) k = int(i);
      out.push_back(k);
    }
    return out;
  }

  rt::Cpu& cpu() { return f.cpu(); }
  // Integer arguments go into r3, r4 and so on; registers beyond those given keep what they held
  // before. A float argument has to be set with set_f1 beforehand. The returned log holds the
  // stores of the run in order.
  mem::WriteLog call(u32 addr, std::initializer_list<u32> args = {}) {
    u32 n = 3;
    for (const u32 a : args) f.cpu().regs.gpr[n++] = a;
    return f.call(addr);
  }
  // The line of the assertion that stopped the call, 0 when none did.
  u32 call_stopped(u32 addr, std::initializer_list<u32> args = {}) {
    // With assert_returns set nothing is thrown, so the result is 0 even though an assertion
    // failed; such a test has to look at calls_to(__assert) instead.
    try {
      call(addr, args);
    } catch (const AssertStop& stop) {
      return stop.line;
    }
    return 0;
  }
  u32 r1() { return f.cpu().regs.gpr[1]; }
  u32 r3() { return f.cpu().regs.gpr[3]; }
  u32 word(u32 a) { return rt::read32(f.cpu(), a); }
  u8 byte(u32 a) { return rt::read8(f.cpu(), a); }
  f64 single(u32 a) { return single_of(word(a)); }
  void put(u32 a, f64 v) { f.set_u32(a, bits_of(v)); }
  void set_f1(f64 v) { f.cpu().regs.fpr[1] = {v, v}; }
  // n is the register number, not the argument's position: 3 is the first argument, 4 the second.
  // The answers come in call order, one per recorded call.
  std::vector<u32> args_of(u32 target, u32 n) {
    std::vector<u32> out;
    for (const auto& c : f.calls_to(target)) out.push_back(c.arg(n));
    return out;
  }
  std::vector<f64> fargs_of(u32 target, u32 n) {
    std::vector<f64> out;
    for (const auto& c : f.calls_to(target)) out.push_back(c.farg(n));
    return out;
  }
  // The callees called, in order.
  std::vector<u32> targets() {
    std::vector<u32> out;
    for (const auto& c : f.calls()) out.push_back(c.target);
    return out;
  }

  // Block (row, col): state in the top four bits of byte 0, the flags of
  // byte 1 as the record holds them.
  u32 state(u32 row, u32 col) { return byte(block(row, col)) >> 4; }
  // Replaces the top four bits and keeps the low four, which are part of the slot number: byte
  // 0x31 with state 4 becomes 0x41. The state must be below 16, or its upper bits are lost.
  void set_state(u32 row, u32 col, u32 s) {
    f.set_u8(block(row, col), u8((byte(block(row, col)) & 0x0F) | (s << 4)));
  }
  u8 flags(u32 row, u32 col) { return byte(block(row, col) + 1); }
  // Writes the whole byte, including its top bit, which is the lowest bit of the slot. Slot 5
  // followed by set_flags(row, col, 0) reads back as slot 4, so set the flags first and the slot
  // afterwards.
  void set_flags(u32 row, u32 col, u8 v) { f.set_u8(block(row, col) + 1, v); }
  // The slot's five bits lie across two bytes: the upper four in the low half of byte 0, the
  // lowest in the top bit of byte 1. Slot 25 is held as 0xC and a set bit, giving 12 * 2 + 1.
  u32 slot(u32 row, u32 col) { return ((byte(block(row, col)) & 0x0F) << 1) | (flags(row, col) >> 7); }
  // Leaves the state and the other seven flag bits alone. The slot must be at most 31: with 32, s
  // >> 1 is 16, and that bit would land in the state.
  void set_slot(u32 row, u32 col, u32 s) {
    f.set_u8(block(row, col), u8((byte(block(row, col)) & 0xF0) | (s >> 1)));
    f.set_u8(block(row, col) + 1, u8((flags(row, col) & 0x7F) | ((s & 1) << 7)));
  }
};

}  // namespace korv::game::stage_tivvery_fixture
