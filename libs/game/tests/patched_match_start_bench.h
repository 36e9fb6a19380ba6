#pragma once
// The match start and its three playback codes on a lockstep bench: the
// guest function written from its steps at its address, the codes placed at
// fixed test addresses, and stand-ins for every callee that keep all they
// know in guest memory (their answers, a log of every call with r3 to r5, the
// replay device's transfers with the bytes written), so that both sides of a
// check see the same device and the log shows what each callee was handed
// when it was called.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <map>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "both_fp_modes.h"
#include "game/patched/table.h"
#include "game/testing/callee_saved.h"
#include "game/testing/lockstep_bench.h"
#include "game/testing/port_fixture.h"
#include "lockstep_expect.h"
#include "mem/journal.h"
#include "patched_fixture.h"
#include "rt/access.h"
#include "rt/call.h"
#include "rt/fn_table.h"

const korv::testing::GuestCode& guest_code_patched_match_start();
const korv::testing::GuestCode& guest_code_patched_match_start_codes();

namespace korv::game::patched_match_start {

// The function and its sites.
inline constexpr u32 kEntry = 0x8016E730;
inline constexpr u32 kRestoreSite = 0x8016E748, kSendSite = 0x8016E74C, kHomeRunSite = 0x8016E8C8;
inline constexpr u32 kRestoreOwn = 0x480B6D71, kSendOwn = 0x3C608017, kHomeRunOwn = 0x819F0044;
inline constexpr u32 kRestoreWords = 322, kSendWords = 562, kHomeRunWords = 10;
// Where the tests place the codes.
inline constexpr u32 kRestoreCode = 0x80700000, kSendCode = 0x80702000, kHomeRunCode = 0x80704000;

// The callees.
namespace at {
inline constexpr u32 memcpy = 0x800031F4, exi_transfer = 0x800055F0, process_code_list = 0x800055FC;
inline constexpr u32 should_record = 0x80005604, online_block = 0x80005610, lbLang_GetSavedLanguage = 0x8000ADF4;
inline constexpr u32 memzero = 0x8000C160, lb_8000FCDC = 0x8000FCDC, lb_80019880 = 0x80019880;
inline constexpr u32 lbBgFlash_Init = 0x80021A18, lbRefract_800222A4 = 0x800222A4;
inline constexpr u32 lbAudioAx_8002785C = 0x8002785C, Camera_Init = 0x80028B9C, Camera_8002F3AC = 0x8002F3AC;
inline constexpr u32 Camera_Create = 0x80030688, Camera_80030730 = 0x80030730, Player_80036DD8 = 0x80036DD8;
inline constexpr u32 mpColl_80041C78 = 0x80041C78, efLib_Init = 0x8005B4B8, efAsync_LoadSync = 0x8006737C;
inline constexpr u32 ftCo_800C06C0 = 0x800C06C0, GetPersistentNameData = 0x8015CC9C;
inline constexpr u32 gm_IsCurrently1PMode_inline = 0x8016B41C, gm_8016B558 = 0x8016B558;
inline constexpr u32 fn_8016C7D0 = 0x8016C7D0, fn_8016DCC0 = 0x8016DCC0, fn_8016E2BC = 0x8016E2BC;
inline constexpr u32 fn_8016E5C0 = 0x8016E5C0, gm_GetNumCostumesForCKind = 0x80169238, fn_80171AD4 = 0x80171AD4;
inline constexpr u32 gm_80181998 = 0x80181998, fn_801A1134 = 0x801A1134, gm_SetDbPauseInputHandlers = 0x801A4B08;
inline constexpr u32 gm_SetPreGObjProcCallback = 0x801A4B40, gm_801A4B50 = 0x801A4B50, gm_801A4BC8 = 0x801A4BC8;
inline constexpr u32 Ground_801C0378 = 0x801C0378, Ground_801C20D0 = 0x801C20D0;
inline constexpr u32 Ground_EnableMatchCamera = 0x801C5800, Stage_80225074 = 0x80225074;
inline constexpr u32 Stage_802251E8 = 0x802251E8, Stage_8022524C = 0x8022524C, Stage_80225298 = 0x80225298;
inline constexpr u32 db_Setup = 0x802254B8, db_RunEveryFrame = 0x80225754, GetNameText = 0x8023754C;
inline constexpr u32 CreateNameAtIndex = 0x80237A04, Item_80266F70 = 0x80266F70, Item_80266FCC = 0x80266FCC;
inline constexpr u32 it_8026D018 = 0x8026D018, ifAll_802F390C = 0x802F390C, sfx_setupCrowdSFX = 0x80321900;
inline constexpr u32 __cvt_dbl_usll = 0x80322E54, TRK_flush_cache = 0x80328F50, VIWaitForRetrace = 0x8034F314;
inline constexpr u32 TUL_Free = 0x8037F1B0, TUL_MemAlloc = 0x8037F1E4, TUL_GObj_SetupProc = 0x8038FD54;
inline constexpr u32 GObj_Create = 0x803901F0;
// The callbacks a test gives: the rules copy's and the start record's.
inline constexpr u32 rules_callback = 0x80350000, record_callback = 0x80350100;
}  // namespace at

// Guest globals.
inline constexpr u32 kController = 0x8046B6A0, kRulesCopy = kController + 0x24C8;
inline constexpr u32 kSeed = 0x804D5F90, kPlaybackState = 0x804D6660, kCodeListHeader = 0x80005600;
inline constexpr u32 kRecordingState = 0x804D6CEC, kCursor = 0x804D6CF0, kFrameIndex = 0x804D6CF4;
inline constexpr u32 kSettings1 = 0x804DEC0C, kSettings2 = 0x804DEC10;
inline constexpr u32 kStartByte1 = 0x804DEC14, kStartByte2 = 0x804DEC18, kStartByte3 = 0x804DEC1C;
inline constexpr u32 kStateMachine = 0x80479D30, kSceneFrames = 0x80479D60, kPads = 0x804C20BC;
inline constexpr u32 kPLinkHead = 0x804D782C, kStageCall = 0x801D457C, kStageCallOwn = 0x4BFB3EA1;
inline constexpr u32 kModeStates = 0x803DAD40, kStageF1 = 0x8049E6E0;

// The bench's own places.
inline constexpr u32 kRecord = 0x80480000;  // the start record (312 bytes)
inline constexpr u32 kNames = 0x80490000;   // the name records, 420 bytes an index
inline constexpr u32 kNameSize = 420, kNameText = 0x198;
inline constexpr u32 kHeap = 0x80500000;     // allocations, 32-byte aligned, filled with 0xA5
inline constexpr u32 kTargets = 0x805C0000;  // what a test's codes write over
inline constexpr u32 kLog = 0x805E0000;      // the call log: a count, then {target, r3, r4, r5}
inline constexpr u32 kLogEntries = kLog + 0x10;
inline constexpr u32 kGObjs = 0x805F0000;  // entities of GObj_Create, 0x100 apart
inline constexpr u32 kAnswers = 0x805F8000;
inline constexpr u32 kCostumes = kAnswers + 0x100;  // costume count by character kind
inline constexpr u32 kDevice = 0x80600000;
inline constexpr u32 kInfoAnswers = kDevice + 0x1000;  // answer k at + 0x400 k: length, bytes
inline constexpr u32 kListAnswer = kDevice + 0x3000;   // length, bytes
inline constexpr u32 kTransfers = kDevice + 0x8000;    // {direction, length, bytes written (padded to 4)}

// The stand-ins' answers, a word each.
enum Answer : u32 {
  kOnePlayer,   // gm_IsCurrently1PMode_inline
  kPlayers,     // gm_8016B558
  kFlash,       // lbBgFlash_Init's r3
  kProc,        // gm_801A4BC8
  kStageFlag,   // fn_8016E5C0
  kRecording,   // the recording gate
  kLanguage,    // lbLang_GetSavedLanguage
  kOnline,      // the online block's address
  kHeapCursor,  // the next allocation
  kGObjCount,
};

// Device state words.
inline constexpr u32 kNextAnswer = kDevice, kAnswerCount = kDevice + 4, kPending = kDevice + 8;
inline constexpr u32 kPendingAnswer = kDevice + 0xC, kTransferBytes = kDevice + 0x10;
enum Pending : u32 { kNone, kGameInfo, kCodeList };

inline u32 answer(rt::Cpu& c, Answer a) { return rt::read32(c, kAnswers + 4 * a); }
inline void set_answer(rt::Cpu& c, Answer a, u32 v) { rt::write32(c, kAnswers + 4 * a, v); }

// One call as the log keeps it.
struct Call {
  u32 target, r3, r4, r5;
  bool operator==(const Call&) const = default;
};

// The call with the `args` argument registers the callee takes (the others
// are logged as 0: what they hold is no argument).
inline void log_call(rt::Cpu& c, u32 target, u32 args) {
  const u32 n = rt::read32(c, kLog);
  const u32 at = kLogEntries + 16 * n;
  rt::write32(c, at, target);
  for (u32 k = 0; k < 3; ++k) rt::write32(c, at + 4 + 4 * k, k < args ? c.regs.gpr[3 + k] : 0);
  rt::write32(c, kLog, n + 1);
}

template <u32 At, u32 Args>
void logs(rt::Cpu& c) {
  log_call(c, At, Args);
}
template <u32 At, u32 Args, Answer A>
void answers(rt::Cpu& c) {
  log_call(c, At, Args);
  c.regs.gpr[3] = answer(c, A);
}

inline void copy(rt::Cpu& c, u32 to, u32 from, u32 n) {
  for (u32 i = 0; i < n; ++i) rt::write8(c, to + i, rt::read8(c, from + i));
}

inline void memcpy_standin(rt::Cpu& c) {
  log_call(c, at::memcpy, 3);
  copy(c, c.regs.gpr[3], c.regs.gpr[4], c.regs.gpr[5]);
}
inline void memzero_standin(rt::Cpu& c) {
  log_call(c, at::memzero, 2);
  for (u32 i = 0; i < c.regs.gpr[4]; ++i) rt::write8(c, c.regs.gpr[3] + i, 0);
}
// The heap gives what it held before: 0xA5 bytes; nothing for 0 bytes.
inline void alloc_standin(rt::Cpu& c) {
  log_call(c, at::TUL_MemAlloc, 1);
  const u32 size = c.regs.gpr[3];
  if (size == 0) {
    c.regs.gpr[3] = 0;
    return;
  }
  const u32 block = answer(c, kHeapCursor);
  for (u32 i = 0; i < size; ++i) rt::write8(c, block + i, 0xA5);
  set_answer(c, kHeapCursor, block + ((size + 31) & ~31u));
  c.regs.gpr[3] = block;
}
inline void gobj_create_standin(rt::Cpu& c) {
  log_call(c, at::GObj_Create, 3);
  const u32 n = answer(c, kGObjCount);
  set_answer(c, kGObjCount, n + 1);
  c.regs.gpr[3] = kGObjs + 0x100 * n;
}
inline void persistent_name_standin(rt::Cpu& c) {
  log_call(c, at::GetPersistentNameData, 1);
  c.regs.gpr[3] = kNames + kNameSize * c.regs.gpr[3];
}
inline void name_text_standin(rt::Cpu& c) {
  log_call(c, at::GetNameText, 1);
  c.regs.gpr[3] = kNames + kNameSize * c.regs.gpr[3] + kNameText;
}
// A created name record is marked at its first word.
inline void create_name_standin(rt::Cpu& c) {
  log_call(c, at::CreateNameAtIndex, 1);
  rt::write32(c, kNames + kNameSize * c.regs.gpr[3], 0xC0DE0000 | c.regs.gpr[3]);
}
inline void costumes_standin(rt::Cpu& c) {
  log_call(c, at::gm_GetNumCostumesForCKind, 1);
  c.regs.gpr[3] = rt::read8(c, kCostumes + (c.regs.gpr[3] & 0xFF));
}
// Double to unsigned 64-bit integer, truncating.
inline void to_u64_standin(rt::Cpu& c) {
  log_call(c, at::__cvt_dbl_usll, 0);
  const f64 v = c.regs.fpr[1].ps0;
  const u64 n = !(v > 0) ? 0 : v >= 0x1p64 ? ~u64(0) : u64(v);
  c.regs.gpr[3] = u32(n >> 32);
  c.regs.gpr[4] = u32(n);
}
inline void stage_value_standin(rt::Cpu& c) {
  log_call(c, at::Ground_801C20D0, 0);
  c.regs.fpr[1].ps0 = f64(std::bit_cast<f32>(rt::read32(c, kStageF1)));
}
// The set-up of the controller: the rules copy, which the home-run code reads.
inline void controller_standin(rt::Cpu& c) {
  log_call(c, at::fn_8016DCC0, 1);
  copy(c, kRulesCopy, c.regs.gpr[3], 0x60);
}
inline void flash_standin(rt::Cpu& c) {
  log_call(c, at::lbBgFlash_Init, 1);
  c.regs.gpr[3] = answer(c, kFlash);
}

// The code-list walker: each code to the callback (type with bit 0 clear,
// its address, the bytes it writes), and the list's length up to its end.
inline void walker_standin(rt::Cpu& c) {
  log_call(c, at::process_code_list, 2);
  const u32 start = c.regs.gpr[3], callback = c.regs.gpr[4];
  u32 code = start;
  for (;;) {
    const u32 first = rt::read32(c, code), second = rt::read32(c, code + 4);
    const u32 type = first >> 24 & 0xFE;
    u32 size = 8, length = 0;
    if (type == 0xC0 || type == 0xC2) {
      size = 8 + 8 * second;
      length = type == 0xC2 ? 4 : 0;
    } else if (type == 0x04) {
      length = 4;
    } else if (type == 0x06) {
      size = 8 + ((second + 7) & ~7u);
      length = second;
    } else if (type == 0x08) {
      size = 16;
    } else if (first >> 28 == 0xF && second == 0) {
      break;
    }
    if (callback != 0) {
      c.regs.gpr[3] = type;
      c.regs.gpr[4] = code;
      c.regs.gpr[5] = length;
      testing::call_keeping_callee_saved(c, callback, at::process_code_list + 0xE4);
    }
    code += size;
  }
  c.regs.gpr[3] = code - start;
}

// The replay device's transfer: a write is logged and may ask for a reply
// (0x75 the next game-info answer, 0x8A the code list); a read copies the
// pending reply, cut or padded with zeros to the length, or nothing.
inline void device_standin(rt::Cpu& c) {
  log_call(c, at::exi_transfer, 3);
  const u32 buffer = c.regs.gpr[3], length = c.regs.gpr[4], direction = c.regs.gpr[5];
  const u32 used = rt::read32(c, kTransferBytes);
  const u32 entry = kTransfers + used;
  rt::write32(c, entry, direction);
  rt::write32(c, entry + 4, length);
  if (direction == 1) {
    copy(c, entry + 8, buffer, length);
    rt::write32(c, kTransferBytes, used + 8 + ((length + 3) & ~3u));
    const u8 command = rt::read8(c, buffer);
    if (command == 0x75) {
      const u32 next = rt::read32(c, kNextAnswer), count = rt::read32(c, kAnswerCount);
      rt::write32(c, kPending, kGameInfo);
      rt::write32(c, kPendingAnswer, std::min(next, count - 1));
      rt::write32(c, kNextAnswer, next + 1);
    } else if (command == 0x8A) {
      rt::write32(c, kPending, kCodeList);
    }
    return;
  }
  rt::write32(c, kTransferBytes, used + 8);
  const u32 pending = rt::read32(c, kPending);
  if (pending == kNone) return;
  const u32 reply = pending == kGameInfo ? kInfoAnswers + 0x400 * rt::read32(c, kPendingAnswer) : kListAnswer;
  const u32 size = rt::read32(c, reply);
  for (u32 i = 0; i < length; ++i) rt::write8(c, buffer + i, i < size ? rt::read8(c, reply + 4 + i) : 0);
}

// A transfer as the device saw it.
struct Transfer {
  u32 direction;
  u32 length;
  std::vector<u8> bytes;  // written to the device
};

struct MatchStartBench {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  rt::Cpu& c = bench.cpu();

  MatchStartBench() {
    bench.load(guest_code_patched_match_start());
    const struct {
      u32 at;
      rt::HostFn fn;
      rt::ReturnKind kind;
    } stubs[] = {
        {at::db_Setup, logs<at::db_Setup, 0>, rt::return_kind::none},
        {at::gm_SetDbPauseInputHandlers, logs<at::gm_SetDbPauseInputHandlers, 2>, rt::return_kind::none},
        {at::gm_SetPreGObjProcCallback, logs<at::gm_SetPreGObjProcCallback, 1>, rt::return_kind::none},
        {at::gm_801A4B50, logs<at::gm_801A4B50, 1>, rt::return_kind::none},
        {at::__cvt_dbl_usll, to_u64_standin, rt::return_kind::r3_r4},
        {at::lb_80019880, logs<at::lb_80019880, 2>, rt::return_kind::none},
        {at::Camera_Init, logs<at::Camera_Init, 1>, rt::return_kind::none},
        {at::Camera_Create, logs<at::Camera_Create, 0>, rt::return_kind::none},
        {at::fn_8016DCC0, controller_standin, rt::return_kind::none},
        {at::lbRefract_800222A4, logs<at::lbRefract_800222A4, 0>, rt::return_kind::none},
        {at::lb_8000FCDC, logs<at::lb_8000FCDC, 0>, rt::return_kind::none},
        {at::efLib_Init, logs<at::efLib_Init, 0>, rt::return_kind::none},
        {at::efAsync_LoadSync, logs<at::efAsync_LoadSync, 1>, rt::return_kind::none},
        {at::Player_80036DD8, logs<at::Player_80036DD8, 0>, rt::return_kind::none},
        {at::ftCo_800C06C0, logs<at::ftCo_800C06C0, 0>, rt::return_kind::none},
        {at::mpColl_80041C78, logs<at::mpColl_80041C78, 0>, rt::return_kind::none},
        {at::Ground_801C0378, logs<at::Ground_801C0378, 1>, rt::return_kind::none},
        {at::Stage_802251E8, logs<at::Stage_802251E8, 2>, rt::return_kind::none},
        {at::gm_IsCurrently1PMode_inline, answers<at::gm_IsCurrently1PMode_inline, 0, kOnePlayer>, rt::return_kind::r3},
        {at::gm_8016B558, answers<at::gm_8016B558, 0, kPlayers>, rt::return_kind::r3},
        {at::Item_80266F70, logs<at::Item_80266F70, 0>, rt::return_kind::none},
        {at::Item_80266FCC, logs<at::Item_80266FCC, 0>, rt::return_kind::none},
        {at::it_8026D018, logs<at::it_8026D018, 0>, rt::return_kind::none},
        {at::lbAudioAx_8002785C, logs<at::lbAudioAx_8002785C, 0>, rt::return_kind::none},
        {at::Stage_8022524C, logs<at::Stage_8022524C, 0>, rt::return_kind::none},
        {at::Ground_801C20D0, stage_value_standin, rt::return_kind::f1},
        {at::Camera_80030730, logs<at::Camera_80030730, 0>, rt::return_kind::none},
        {at::fn_8016E2BC, logs<at::fn_8016E2BC, 0>, rt::return_kind::none},
        {at::Stage_80225298, logs<at::Stage_80225298, 0>, rt::return_kind::none},
        {at::Ground_EnableMatchCamera, logs<at::Ground_EnableMatchCamera, 0>, rt::return_kind::none},
        {at::Camera_8002F3AC, logs<at::Camera_8002F3AC, 0>, rt::return_kind::none},
        {at::fn_801A1134, logs<at::fn_801A1134, 0>, rt::return_kind::none},
        {at::sfx_setupCrowdSFX, logs<at::sfx_setupCrowdSFX, 0>, rt::return_kind::none},
        {at::rules_callback, logs<at::rules_callback, 1>, rt::return_kind::none},
        {at::ifAll_802F390C, logs<at::ifAll_802F390C, 0>, rt::return_kind::none},
        {at::lbBgFlash_Init, flash_standin, rt::return_kind::none},
        {at::record_callback, logs<at::record_callback, 0>, rt::return_kind::none},
        {at::gm_80181998, logs<at::gm_80181998, 0>, rt::return_kind::none},
        {at::gm_801A4BC8, answers<at::gm_801A4BC8, 0, kProc>, rt::return_kind::r3},
        {at::fn_80171AD4, logs<at::fn_80171AD4, 1>, rt::return_kind::none},
        {at::TUL_GObj_SetupProc, logs<at::TUL_GObj_SetupProc, 3>, rt::return_kind::r3},
        {at::fn_8016E5C0, answers<at::fn_8016E5C0, 1, kStageFlag>, rt::return_kind::r3},
        {at::Stage_80225074, logs<at::Stage_80225074, 1>, rt::return_kind::r3},
        // The codes' callees.
        {at::TUL_MemAlloc, alloc_standin, rt::return_kind::r3},
        {at::memzero, memzero_standin, rt::return_kind::none},
        {at::memcpy, memcpy_standin, rt::return_kind::r3},
        {at::exi_transfer, device_standin, rt::return_kind::r3_r4_f1},
        {at::process_code_list, walker_standin, rt::return_kind::r3_r4_f1},
        {at::VIWaitForRetrace, logs<at::VIWaitForRetrace, 0>, rt::return_kind::none},
        {at::CreateNameAtIndex, create_name_standin, rt::return_kind::none},
        {at::GetPersistentNameData, persistent_name_standin, rt::return_kind::r3},
        {at::TRK_flush_cache, logs<at::TRK_flush_cache, 2>, rt::return_kind::r3_r4_f1},
        {at::GObj_Create, gobj_create_standin, rt::return_kind::r3},
        {at::should_record, answers<at::should_record, 0, kRecording>, rt::return_kind::r3_r4_f1},
        {at::online_block, answers<at::online_block, 1, kOnline>, rt::return_kind::r3_r4_f1},
        {at::lbLang_GetSavedLanguage, answers<at::lbLang_GetSavedLanguage, 0, kLanguage>, rt::return_kind::r3},
        {at::gm_GetNumCostumesForCKind, costumes_standin, rt::return_kind::r3_byte},
        {at::GetNameText, name_text_standin, rt::return_kind::r3},
        {at::TUL_Free, logs<at::TUL_Free, 1>, rt::return_kind::none},
    };
    for (const auto& s : stubs) bench.register_port(s.at, s.fn, s.kind);
    bench.add_inline_code(kRestoreCode, kRestoreCode + 4 * kRestoreWords);
    bench.add_inline_code(kSendCode, kSendCode + 4 * kSendWords);
    bench.add_inline_code(kHomeRunCode, kHomeRunCode + 4 * kHomeRunWords);
    // The game's constants: the frame period's dividend and the unsigned
    // conversion's bias, the three mode scales, the bus clock.
    rt::write32(c, 0x804DA2A8, std::bit_cast<u32>(1.0f / 60.0f));
    rt::write64(c, 0x804DA2A0, 0x4330000000000000);
    rt::write32(c, 0x804DA2AC, std::bit_cast<u32>(1.0f));
    rt::write32(c, 0x804DA2B0, std::bit_cast<u32>(0.85f));
    rt::write32(c, 0x804DA2B4, std::bit_cast<u32>(0.7f));
    rt::write32(c, 0x800000F8, 162000000);
    rt::write32(c, kStageF1, std::bit_cast<u32>(-12.5f));
    rt::write32(c, kStageCall, kStageCallOwn);
    reset();
  }

  // Between the runs of a test: empty logs and device, a fresh heap, the
  // sites with their own words.
  void reset() {
    rt::write32(c, kLog, 0);
    for (u32 a = kDevice; a < kDevice + 0x20; a += 4) rt::write32(c, a, 0);
    set_answer(c, kHeapCursor, kHeap);
    set_answer(c, kGObjCount, 0);
    set_answer(c, kProc, 0);
    rt::write32(c, kRestoreSite, kRestoreOwn);
    rt::write32(c, kSendSite, kSendOwn);
    rt::write32(c, kHomeRunSite, kHomeRunOwn);
  }

  // The variant as the table has it.
  const patched::PatchedFunction& row() const { return patched_fixture::row("fn_8016E730"); }
  static const patched::InjectedBlock& block(u32 site, u32 offset) {
    for (const patched::InjectedBlock* b : patched::injected_block_table())
      if (b->site.address == site && b->offset == offset) return *b;
    throw std::logic_error("no block of the match start's codes at this offset");
  }

  static std::vector<u32> code(const char* symbol, u32 words) {
    return patched_fixture::code_words(guest_code_patched_match_start_codes(), symbol, words);
  }
  static std::vector<u32> restore_code() { return code("restore_game_info", kRestoreWords); }
  static std::vector<u32> send_code() { return code("send_game_info", kSendWords); }
  static std::vector<u32> home_run_code() { return code("home_run", kHomeRunWords); }
  void place_restore() { patched_fixture::place_code(c, kRestoreSite, restore_code(), kRestoreCode); }
  void place_send() { patched_fixture::place_code(c, kSendSite, send_code(), kSendCode); }
  void place_home_run() { patched_fixture::place_code(c, kHomeRunSite, home_run_code(), kHomeRunCode); }

  // One check of the match start with r3 = the start record, the variant
  // against the guest code; r20 to r31 come back.
  void use_variant() { bench.register_port(kEntry, row().host, rt::return_kind::none); }
  void check(const std::string& what) {
    use_variant();
    for (u32 r = 20; r < 32; ++r) c.regs.gpr[r] = 0x01010101 * r;
    c.regs.lr = testing::kReturnAddress;
    testing::expect_clean_check(bench, checked, what, kEntry, {kRecord});
    for (u32 r = 20; r < 32; ++r) EXPECT_EQ(c.regs.gpr[r], 0x01010101 * r) << what << ": r" << r;
  }
  // One check of an injected block entered at `code` + its offset, with the
  // registers given from r3.
  void check_block(const std::string& what, const patched::InjectedBlock& b, u32 code,
                   std::initializer_list<u32> args) {
    const u32 entry = code + b.offset;
    bench.register_port(entry, b.host, rt::return_kind::r3_r4_f1);
    for (u32 r = 20; r < 32; ++r) c.regs.gpr[r] = 0x01010101 * r;
    c.regs.lr = testing::kReturnAddress;
    testing::expect_clean_check(bench, checked, what, entry, args);
    for (u32 r = 20; r < 32; ++r) EXPECT_EQ(c.regs.gpr[r], 0x01010101 * r) << what << ": r" << r;
  }

  // What the stand-ins saw.
  std::vector<Call> calls() {
    std::vector<Call> out;
    for (u32 i = 0, n = rt::read32(c, kLog); i < n; ++i) {
      const u32 e = kLogEntries + 16 * i;
      out.push_back({rt::read32(c, e), rt::read32(c, e + 4), rt::read32(c, e + 8), rt::read32(c, e + 12)});
    }
    return out;
  }
  std::vector<Call> calls_to(u32 target) {
    std::vector<Call> out;
    for (const Call& k : calls())
      if (k.target == target) out.push_back(k);
    return out;
  }
  std::vector<u32> targets() {
    std::vector<u32> out;
    for (const Call& k : calls()) out.push_back(k.target);
    return out;
  }
  std::vector<Transfer> transfers() {
    std::vector<Transfer> out;
    const u32 end = kTransfers + rt::read32(c, kTransferBytes);
    for (u32 e = kTransfers; e < end;) {
      Transfer t{rt::read32(c, e), rt::read32(c, e + 4), {}};
      if (t.direction == 1) {
        t.bytes = bytes(e + 8, t.length);
        e += 8 + ((t.length + 3) & ~3u);
      } else {
        e += 8;
      }
      out.push_back(std::move(t));
    }
    return out;
  }
  std::vector<Transfer> writes() {
    std::vector<Transfer> out = transfers();
    std::erase_if(out, [](const Transfer& t) { return t.direction != 1; });
    return out;
  }

  // The device's game-info answers, in the order it gives them, and its
  // code list.
  void set_game_info(const std::vector<std::vector<u8>>& replies) {
    rt::write32(c, kAnswerCount, u32(replies.size()));
    for (std::size_t k = 0; k < replies.size(); ++k) {
      const u32 at = kInfoAnswers + 0x400 * u32(k);
      rt::write32(c, at, u32(replies[k].size()));
      set_bytes(at + 4, replies[k]);
    }
  }
  void set_code_list(const std::vector<u32>& words) {
    rt::write32(c, kListAnswer, 4 * u32(words.size()));
    for (std::size_t i = 0; i < words.size(); ++i) rt::write32(c, kListAnswer + 4 + 4 * u32(i), words[i]);
  }

  std::vector<u8> bytes(u32 addr, u32 n) {
    std::vector<u8> out;
    for (u32 i = 0; i < n; ++i) out.push_back(rt::read8(c, addr + i));
    return out;
  }
  void set_bytes(u32 addr, std::span<const u8> b) {
    for (std::size_t i = 0; i < b.size(); ++i) rt::write8(c, addr + u32(i), b[i]);
  }
  // The addresses of the guest's stores while `body` runs, in order.
  template <class Body>
  std::vector<u32> stores_of(Body body) {
    mem::begin_write_log(c.memory);
    body();
    std::vector<u32> out;
    for (const mem::WriteLogEntry& e : mem::end_write_log(c.memory)) out.push_back(e.addr);
    return out;
  }
};

// One case, `what`, in both floating-point modes.
template <class Body>
void in_both_fp_modes(const char* what, Body body) {
  const struct { const char* what; } one[] = {{what}};
  both_fp_modes::for_cases_in_both_fp_modes(one, [&](const auto& k) { body(k.what); });
}

// Big-endian fields of byte strings.
inline u32 be32(const std::vector<u8>& b, std::size_t at) {
  return u32(b.at(at)) << 24 | u32(b.at(at + 1)) << 16 | u32(b.at(at + 2)) << 8 | b.at(at + 3);
}
inline u32 be16(const std::vector<u8>& b, std::size_t at) { return u32(b.at(at)) << 8 | b.at(at + 1); }
inline void put32(std::vector<u8>& b, std::size_t at, u32 v) {
  for (u32 i = 0; i < 4; ++i) b.at(at + i) = u8(v >> (24 - 8 * i));
}
inline std::vector<u8> slice(const std::vector<u8>& b, std::size_t at, std::size_t n) {
  return {b.begin() + long(at), b.begin() + long(at + n)};
}

}  // namespace korv::game::patched_match_start
