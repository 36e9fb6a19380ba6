#pragma once
// The two large codes at the match start's first two patch sites, as the
// match start's variant and the injected blocks of their callbacks and
// per-frame procs run them: the game-info restore (at the call of the debug
// set-up) and the game-start message (at the first half of the pause
// handlers' address). Each block function takes the number k of the code's
// window in the variant that runs it.
#include "game/patched/table.h"
#include "game/patched/variant.h"

namespace korv::game::patched::match_start {

inline constexpr u32 kRestoreSite = 0x8016E748, kRestoreWords = 322;
inline constexpr u32 kMessageSite = 0x8016E74C, kMessageWords = 562;

// Every word of each code but its branch back.
extern const CodeWord kRestoreCode[kRestoreWords - 1];
extern const CodeWord kMessageCode[kMessageWords - 1];

// Runs the block of the code that begins at the variant's pc (none when no
// block of the code begins there).
Step restore_block(Variant& v, u32 k);
Step message_block(Variant& v, u32 k);

// The guest routines the codes call.
namespace at {
inline constexpr u32 memcpy = 0x800031F4;
inline constexpr u32 exi_transfer = 0x800055F0;
inline constexpr u32 process_code_list = 0x800055FC;
inline constexpr u32 should_record = 0x80005604;
inline constexpr u32 online_block = 0x80005610;
inline constexpr u32 lbLang_GetSavedLanguage = 0x8000ADF4;
inline constexpr u32 memzero = 0x8000C160;
inline constexpr u32 GetPersistentNameData = 0x8015CC9C;
inline constexpr u32 gm_GetNumCostumesForCKind = 0x80169238;
inline constexpr u32 db_Setup = 0x802254B8;
inline constexpr u32 GetNameText = 0x8023754C;
inline constexpr u32 CreateNameAtIndex = 0x80237A04;
inline constexpr u32 TRK_flush_cache = 0x80328F50;
inline constexpr u32 VIWaitForRetrace = 0x8034F314;
inline constexpr u32 TUL_Free = 0x8037F1B0;
inline constexpr u32 TUL_MemAlloc = 0x8037F1E4;
inline constexpr u32 TUL_GObj_SetupProc = 0x8038FD54;
inline constexpr u32 GObj_Create = 0x803901F0;
}  // namespace at

// Guest data the codes read and write: through r13 the playback state and
// the recording globals, through r2 the restored start bytes, and the seed.
inline constexpr u32 kPlayback = 0x5040, kRecording = 0x49B4, kCursor = 0x49B0, kFrameIndex = 0x49AC;
inline constexpr u32 kSettings1 = 0xDD4, kSettings2 = 0xDD0, kStartByte1 = 0xDCC, kStartByte2 = 0xDC8,
                     kStartByte3 = 0xDC4;
inline constexpr u32 kSeedHigh = 0x804D0000, kSeedLow = 0x5F90;
inline constexpr u32 kCodeListHeader = 0x80005600;
inline constexpr u32 kNoNameTag = 120;

}  // namespace korv::game::patched::match_start
