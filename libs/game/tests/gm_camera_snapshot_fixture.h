/*
 * Builds a guest-side rig for calling one function of the layer at a time and reading back what it
 * called. A test makes a Layer, plants call sites and stubs for the callees it expects, writes the
 * record, table and button words, and then calls run. The calls recorded by the port fixture come
 * back from calls as text, so order and arguments are compared in one step. The expected texts in
 * the tests spell many addresses out in hex, so a changed constant here needs the same change
 * there.
 */
#pragma once
// The camera mode's snapshot layer on the port fixture: the unit registered,
// its record and state table in guest memory, guest code holding enough call
// sites of every callee, and the fourth port's pressed buttons.
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "game/testing/port_fixture.h"
#include "game/tests/guest_branch.h"
#include "rt/access.h"

namespace korv::game::gm_camera_snapshot {

// A kTable entry is 12 bytes: a flag byte at +0, a halfword of joint bits at +2, the enter
// function at +4 and the per-frame function at +8. State 3's per-frame word is therefore at kTable
// + 44.
inline constexpr u32 kUi = 0x80479BC8, kTable = 0x803DA6B4, kPressed = 0x804C2190, kTextSets = 0x804D1130;
// kSlots holds two 16-byte entries, so slot 1 starts at +0x34 and the pair ends at +0x44, where
// kBest begins.
inline constexpr u32 kState = kUi + 0x0C, kCapture = kUi + 0x10, kOverlayOn = kUi + 0x14, kCursor = kUi + 0x18,
                     kPicture = kUi + 0x1C, kNeeded = kUi + 0x20, kSlots = kUi + 0x24, kBest = kUi + 0x44,
                     kSlotAText = kUi + 0x48, kSlotBText = kUi + 0x4C, kBlocksText = kUi + 0x50, kCanvas = kUi + 0x54;
inline constexpr u32 kOverlay = 0x80610000, kPanel = 0x80620000;

// Callees of the layer.
inline constexpr u32 lbSnap_8001D338 = 0x8001D338, lbSnap_8001D3B0 = 0x8001D3B0, lbSnap_8001D3CC = 0x8001D3CC,
                     lbSnap_8001D40C = 0x8001D40C, lbCardNew_CompleteNextTask = 0x8001B6F8,
                     lbSnap_8001DC0C = 0x8001DC0C, lbSnap_8001DF20 = 0x8001DF20, lbSnap_8001DF6C = 0x8001DF6C,
                     lbAudioAx_80024030 = 0x80024030, lbAudioAx_80024E84 = 0x80024E84, lb_80011E24 = 0x80011E24,
                     cmSnap_800315C8 = 0x800315C8, cmSnap_80031618 = 0x80031618,
                     gmVs_GetSceneController = 0x8016AE38, gm_801A0FEC = 0x801A0FEC, gm_801A10FC = 0x801A10FC,
                     gm_GetDbPauseFlag = 0x801A45E8, gm_SetDbPauseFlag = 0x801A4634,
                     gm_ClearDbPauseFlag = 0x801A4674, ifAll_802F3394 = 0x802F3394, ifAll_802F33CC = 0x802F33CC,
                     TUL_ForeachAnim = 0x80364C08, TUL_JObjReqAnimAll = 0x8036F8BC, TUL_JObjAnimAll = 0x80370928,
                     TUL_JObjSetFlagsAll = 0x80371D9C, TUL_JObjClearFlagsAll = 0x80371F9C,
                     TUL_JObjSetMtxDirtySub = 0x803732E8, TUL_PadRumblePauseAll = 0x80378330,
                     TUL_PadRumbleUnpauseAll = 0x803783B0, __assert = 0x80388220, TUL_SisLib_803A5ACC = 0x803A5ACC,
                     TUL_SisLib_803A5CC4 = 0x803A5CC4, TUL_SisLib_803A6368 = 0x803A6368,
                     TUL_SisLib_803A6530 = 0x803A6530, TUL_SisLib_803A660C = 0x803A660C;
// Functions of the layer.
inline constexpr u32 kDigits = 0x801A2224, kSlotLine = 0x801A2334, kBestSlot = 0x801A253C, kSurvey = 0x801A25C8,
                     kRelease = 0x801A26C0, kLive = 0x801A2798, kFreeze = 0x801A2800, kCaptureStep = 0x801A28AC,
                     kStatusEnter = 0x801A292C, kStatusStep = 0x801A2AAC, kMessageStep = 0x801A2BB0,
                     kConfirmEnter = 0x801A2BF0, kConfirmStep = 0x801A2D44, kSaveEnter = 0x801A2FBC,
                     kSaveStep = 0x801A2FFC, kSetState = 0x801A3048, kFrameHook = 0x801A3098,
                     kVisibility = 0x801A30E4;

struct Layer {
  testing::PortFixture f;
  Layer() { f.register_unit("vantor/gm/gmcamera"); }
  // Guest code of fn: `copies` bl's to each callee, callee after callee.
  void plant(u32 fn, const std::vector<u32>& callees, u32 copies = 8) {
    // The sites lie four bytes apart, so with 8 copies the second callee's sites start at offset
    // 32. Tests that check return addresses rely on this order and on the copy count.
    std::vector<std::pair<u32, u32>> each;
    for (const u32 c : callees) each.push_back({c, copies});
    plant_call_counts(f, fn, each);
  }
  // Stand-ins giving `result` in r3.
  void answer(u32 addr, u32 result) {
    f.stub(addr, [result](rt::Cpu& c) { c.regs.gpr[3] = result; });
  }
  void run(u32 fn, const std::vector<u32>& args = {}) {
    // Arguments go to r3 upward; a register not given keeps what it held before.
    for (u32 i = 0; i < args.size(); ++i) f.cpu().regs.gpr[3 + i] = args[i];
    f.call(fn);
  }
  // The calls as "TARGET(r3, ...)" with as many integer arguments as each
  // callee takes here.
  std::vector<std::string> calls() const {
    std::vector<std::string> out;
    for (const testing::StubCall& call : f.calls()) {
      std::string args;
      for (u32 i = 0; i < argument_count(call.target); ++i)
        args += fmt::format("{}{:08X}", args.empty() ? "" : ", ", call.r[i]);
      out.push_back(fmt::format("{:08X}({})", call.target, args));
    }
    return out;
  }
  static u32 argument_count(u32 target) {
    // A callee left out of this list is printed with its r3 alone. One listed under 0 hides
    // whatever r3 held, so a test that cares about it, as for gm_801A10FC, must catch the register
    // in its own stub.
    switch (target) {
      case gmVs_GetSceneController: case gm_801A10FC: case ifAll_802F3394: case ifAll_802F33CC:
      case TUL_PadRumblePauseAll: case TUL_PadRumbleUnpauseAll: case cmSnap_800315C8: case cmSnap_80031618:
      case lbSnap_8001DF20: case lbCardNew_CompleteNextTask: case kSurvey:
        return 0;
      case TUL_JObjReqAnimAll: case TUL_JObjAnimAll: case TUL_JObjSetMtxDirtySub: case TUL_SisLib_803A5CC4:
      case lbSnap_8001D338: case lbSnap_8001D40C: case lbSnap_8001D3B0: case lbSnap_8001D3CC:
      case lbAudioAx_80024030: case lbAudioAx_80024E84: case kSetState: case gm_GetDbPauseFlag:
      case gm_SetDbPauseFlag: case gm_ClearDbPauseFlag: case lbSnap_8001DF6C: case lbSnap_8001DC0C:
        return 1;
      case gm_801A0FEC: case TUL_JObjSetFlagsAll: case TUL_JObjClearFlagsAll: case TUL_SisLib_803A6368:
      case kDigits: case kBestSlot: case TUL_SisLib_803A5ACC:
        return 2;
      case TUL_SisLib_803A6530: case TUL_SisLib_803A660C: case __assert:
        return 3;
      case lb_80011E24:
        return 4;
      default:
        return 1;
    }
  }
  // The slot's survey and display words.
  void slot(u32 index, u32 status, u32 blocks, u32 entries, u32 display = 0x77) {
    // Slot 1 gives kSlots + 16: status at +0, blocks at +4, entries at +8 and the display word at
    // +12.
    const u32 s = kSlots + 16 * index;
    f.set_u32(s, status);
    f.set_u32(s + 4, blocks);
    f.set_u32(s + 8, entries);
    f.set_u32(s + 12, display);
  }
  u32 display(u32 index) { return rt::read32(f.cpu(), kSlots + 16 * index + 12); }
};

}  // namespace korv::game::gm_camera_snapshot
