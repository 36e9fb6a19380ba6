// The camera mode: a versus match for taking snapshots, with its own copies
// of the select screens' Prep and Decide, its own match start record, and the
// snapshot buffers it keeps in the disc preload cache.
#include "game/flag_bit.h"
#include "game/port.h"
#include "game/records/match_start.h"
#include "game/records/save_block.h"
#include "game/shared/guest_calls.h"
#include "game/shared/word_copy.h"

namespace korv::game::tu::u_vantor_gm_gmcameramode {
namespace {

namespace at {
// Guest addresses for call_args, with some exceptions: gmMainLib_804D3EE0 is a word holding the
// save block's address, and the gmCamera functions, gm_80165268 and gm_CameraModeVSGetPauser are
// stored as hooks in the match start record.
constexpr u32 lbDvd_SetupVsPreloadCache = 0x800174BC;
constexpr u32 lbDvd_80017740 = 0x80017740;
constexpr u32 lbDvd_GetPreloadedArchive = 0x80017EBC;
constexpr u32 lbDvd_GetPreloadCacheScene = 0x8001822C;
constexpr u32 lbDvd_80018254 = 0x80018254;
constexpr u32 lbCardNew_AllocWorkArea = 0x8001C550;
constexpr u32 lbSnap_8001E204 = 0x8001E204;
constexpr u32 lbSnap_8001E210 = 0x8001E210;
constexpr u32 lbSnap_8001E218 = 0x8001E218;
constexpr u32 lbAudioAx_80026E84 = 0x80026E84;
constexpr u32 lbAudioAx_80026EBC = 0x80026EBC;
constexpr u32 lbAudioAx_80026F2C = 0x80026F2C;
constexpr u32 lbAudioAx_8002702C = 0x8002702C;
constexpr u32 lbAudioAx_80027168 = 0x80027168;
constexpr u32 gm_8016247C = 0x8016247C;
constexpr u32 gm_80165268 = 0x80165268;
constexpr u32 gm_InitVsMode = 0x80167B50;
constexpr u32 gm_80167BC8 = 0x80167BC8;
constexpr u32 gm_80167FC4 = 0x80167FC4;
constexpr u32 gm_80168638 = 0x80168638;
constexpr u32 gm_80168710 = 0x80168710;
constexpr u32 gm_801688AC = 0x801688AC;
constexpr u32 gm_LoadAnnouncer = 0x80168FC4;
constexpr u32 gm_CameraModeVSGetPauser = 0x8016BE80;
constexpr u32 gm_LoadRumbleEnabled = 0x8016F088;
constexpr u32 gmCamera_801A3098 = 0x801A3098;
constexpr u32 gmCamera_801A30E4 = 0x801A30E4;
constexpr u32 gmCamera_801A31FC = 0x801A31FC;
constexpr u32 gm_GetGameModeStateEnterData = 0x801A427C;
constexpr u32 gm_GetGameModeStateExitData = 0x801A4284;
constexpr u32 gm_SetNextGameModeStateId = 0x801A42A0;
constexpr u32 gm_ChangeGameModeAfterCurrentScene = 0x801A42F8;
constexpr u32 gmVsVantor_GetKOCounts = 0x801A5250;
constexpr u32 gmVsVantor_UpdateKOCounts = 0x801A5258;
constexpr u32 gm_SetupSubColors = 0x801B0348;
constexpr u32 gm_801B23F0 = 0x801B23F0;
constexpr u32 gm_801B24B4 = 0x801B24B4;
constexpr u32 gm_801B2510 = 0x801B2510;
constexpr u32 gm_801B254C = 0x801B254C;
constexpr u32 gm_801B25D4 = 0x801B25D4;
constexpr u32 gm_801B26AC = 0x801B26AC;
constexpr u32 gm_801B2704 = 0x801B2704;
constexpr u32 gm_PrepCameraModeVSScene = 0x801B2790;
constexpr u32 gm_801B2AF8 = 0x801B2AF8;
constexpr u32 gm_Mode_Camera_OnInit = 0x801B2B7C;
constexpr u32 GXGetTexBufferSize = 0x8033E78C;
constexpr u32 gmMainLib_804D3EE0 = 0x804D3EE0;
}  // namespace at

namespace ms = match_start;

// The camera mode's saved selection in the save block (a SavedMatchSetup).
constexpr u32 kSelection = save_block::match_setups + 3 * ms::saved_setup::kSize;
// Like kSelection, these are offsets into the save block, not addresses. They become usable
// through save_block_at, which adds the block's address.
constexpr u32 kSavedRules = kSelection + ms::saved_setup::start_data;
constexpr u32 kSavedPlayers = kSavedRules + ms::players;
constexpr u32 kSavedStage = kSavedRules + ms::rules::stage_kind;

// The versus match's exit record, read directly by the match Decide.
constexpr u32 kMatchResult = 0x80479DA4;

// The select screens' enter and exit records around the selection copy.
namespace select_screen {
// The same offset can mean different things in the two records: 0x04 is a word of KO counts on the
// way in and a single byte on the way out. The selection copy sits at 0x08 in both.
constexpr u32 variant = 0x02;     // u8, enter record
constexpr u32 ko_counts = 0x04;   // u32, enter record
constexpr u32 backed_out = 0x03;  // u8, exit record: 2 = backed out
constexpr u32 stage_chosen = 0x04;  // u8, exit record
constexpr u32 selection = 0x08;   // SavedMatchSetup
constexpr u8 kCameraVariant = 1;
constexpr u8 kBackedOut = 2;
}  // namespace select_screen

// Match start rules and player entries the match Prep sets, by bit number
// from the most significant bit of byte 0.
namespace start {
// The top three bits of byte 0, cleared as a group by the match Prep.
constexpr u8 kMatchTypeBits = 0xE0;
constexpr FlagBit time_limit = {0, 0x02};
// Each FlagBit is a byte offset and a mask, and the number in a name is 8 * byte plus the bit's
// place from the top. Mask 0x20 in byte 1 is bit 8 + 2 = 10, and mask 0x10 in byte 13 is bit 104 +
// 3 = 107. The last one is relative to a player entry, the others to the start of the record.
constexpr FlagBit bit10 = {1, 0x20};
constexpr FlagBit bit11 = {1, 0x10};
constexpr FlagBit pause_hook_off = {2, 0x08};
constexpr FlagBit bit21 = {2, 0x04};
constexpr FlagBit bit22 = {2, 0x02};
constexpr FlagBit bit25 = {3, 0x40};
constexpr FlagBit bit32 = {4, 0x80};
constexpr FlagBit bit36 = {4, 0x08};
constexpr FlagBit bit40 = {5, 0x80};
constexpr u32 byte13 = 0x0D;
constexpr u32 start_hook = 0x38;
constexpr u32 second_start_hook = 0x3C;
constexpr u32 pause_hook = 0x40;
constexpr u32 match_callback = 0x44;
constexpr u32 hook_48 = 0x48;
constexpr u32 display_hook = 0x4C;
constexpr FlagBit player_bit107 = {13, 0x10};
}  // namespace start

// Preloaded-archive entries of the snapshot buffers.
constexpr u32 kTextureBuffer = 2006, kSnapshotA = 2007, kSnapshotB = 2008;
constexpr u8 kCameraPreloadScene = 10;
constexpr u32 kPreloadScene = 0x08;  // u8 of the preload cache's scene record
constexpr u32 kBufferWidth = 640, kBufferHeight = 480, kTextureFormat = 4;
constexpr u32 kCharacterSelect = 1;
constexpr u32 kMenuMode = 1;

// The block's address is read again on each call, so nothing here depends on it staying the same
// between scenes.
u32 save_block_at(Cpu& cpu, u32 offset) { return rt::read32(cpu, at::gmMainLib_804D3EE0) + offset; }
u32 selection(Cpu& cpu) { return save_block_at(cpu, kSelection); }

// Sets the preload cache up for the versus scenes and marks it the camera mode's.
void prepare_preload_cache(Cpu& cpu) {
  // The scene mark is written after the set-up call, so it is the last value put there, and before
  // lbDvd_80018254 runs. Keep the three steps in this order.
  const u32 scene = call_args<kBody, at::lbDvd_GetPreloadCacheScene>(cpu);
  call_args<kBody, at::lbDvd_SetupVsPreloadCache>(cpu);
  rt::write8(cpu, scene + kPreloadScene, kCameraPreloadScene);
  call_args<kBody, at::lbDvd_80018254>(cpu);
}

// Hands the two preloaded snapshot archives to the snapshot code.
void attach_snapshot_buffers(Cpu& cpu) {
  // B is fetched before A, but the snapshot code receives them as A, then B.
  const u32 b = call_args<kBody, at::lbDvd_GetPreloadedArchive, 0>(cpu, kSnapshotB);
  const u32 a = call_args<kBody, at::lbDvd_GetPreloadedArchive, 1>(cpu, kSnapshotA);
  call_args<kBody, at::lbSnap_8001E218>(cpu, a, b);
}

// The callee takes nine arguments. Eight travel in registers and the ninth is read from the stack,
// 8 bytes above the stack pointer, so sp must be that of the caller's current frame. The word is
// written again for each call, since a callee may reuse it.
template <u32 K>
void register_buffer(Cpu& cpu, u32 sp, u32 entry, u32 size) {
  rt::write32(cpu, sp + 8, 0);  // the ninth argument word
  call_args<kBody, at::lbDvd_80017740, K>(cpu, 0, entry, 4, 4, size, 0, 1, 32);
}

void gm_801B23F0(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 sp = cpu.regs.gpr[1];
  const u32 texture = call_args<kBody, at::GXGetTexBufferSize>(cpu, kBufferWidth, kBufferHeight, kTextureFormat, 0, 0);
  // Rounds up to a multiple of 32: 100 becomes 131 & ~31 = 128, and 96 stays 96. The two snapshot
  // buffers below use the sizes reported by the snapshot code as they are.
  register_buffer<0>(cpu, sp, kTextureBuffer, (texture + 31) & ~31u);
  register_buffer<1>(cpu, sp, kSnapshotA, call_args<kBody, at::lbSnap_8001E204>(cpu));
  register_buffer<2>(cpu, sp, kSnapshotB, call_args<kBody, at::lbSnap_8001E210>(cpu));
}

// The archives are fetched last because they come out of the preload cache that the first call
// sets up.
void gm_801B24B4(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  prepare_preload_cache(cpu);
  call_args<kBody, at::lbCardNew_AllocWorkArea>(cpu);
  attach_snapshot_buffers(cpu);
}

// A first result word of 1 or 2 leaves the camera mode for the menu. With other values no change
// is asked for here.
void gm_801B2510(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 exit = call_args<kBody, at::gm_GetGameModeStateExitData>(cpu, cpu.regs.gpr[3]);
  const u32 result = rt::read32(cpu, exit);
  if (result == 1 || result == 2) call_args<kBody, at::gm_ChangeGameModeAfterCurrentScene>(cpu, kMenuMode);
}

// Fills the character select's enter record. The saved selection is copied in, so the screen opens
// with the previous choices, and gm_801B25D4 copies the outcome back when the player goes on.
void gm_801B254C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 enter = call_args<kBody, at::gm_GetGameModeStateEnterData>(cpu, cpu.regs.gpr[3]);
  const u32 ko_counts = call_args<kBody, at::gmVsVantor_GetKOCounts>(cpu);
  rt::write8(cpu, enter + select_screen::variant, select_screen::kCameraVariant);
  rt::write32(cpu, enter + select_screen::ko_counts, ko_counts);
  copy_words(cpu, enter + select_screen::selection, selection(cpu), ms::saved_setup::kSize);
  prepare_preload_cache(cpu);
}

// Loads the sound banks of the six chosen fighters.
void gm_801B25D4(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 exit = call_args<kBody, at::gm_GetGameModeStateExitData>(cpu, cpu.regs.gpr[3]);
  // Backing out returns before the copy below, so the saved selection keeps its earlier contents
  // and no sound banks are loaded.
  if (rt::read8(cpu, exit + select_screen::backed_out) == select_screen::kBackedOut) {
    call_args<kBody, at::gm_ChangeGameModeAfterCurrentScene>(cpu, kMenuMode);
    return;
  }
  copy_words(cpu, selection(cpu), exit + select_screen::selection, ms::saved_setup::kSize);
  const u32 players = exit + select_screen::selection + ms::saved_setup::start_data + ms::players;
  // Collects the banks as a 64-bit set, one bit per bank. Combining with OR means that two players
  // with the same fighter add nothing twice.
  u64 banks = 0;
  for (u32 i = 0; i < ms::kPlayers; ++i) {
    const u32 kind = rt::read8(cpu, players + ms::player::kSize * i + ms::player::character_kind);
    call_args<kBody, at::lbAudioAx_80026E84>(cpu, kind);
    // A 64-bit result comes back in two registers, with the high half in r3 and the low half in
    // r4.
    banks |= u64(cpu.regs.gpr[3]) << 32 | cpu.regs.gpr[4];
  }
  call_args<kBody, at::lbAudioAx_80026F2C>(cpu, 20);
  // The 64-bit set is the second argument and is passed in the pair r5 and r6, high half first; a
  // set of 0x0000000100000002 gives r5 = 1 and r6 = 2. No other call may come between these writes
  // and the next one, as it could overwrite the registers.
  cpu.regs.gpr[5] = u32(banks >> 32);
  cpu.regs.gpr[6] = u32(banks);
  call_args<kBody, at::lbAudioAx_8002702C>(cpu, 4);
  call_args<kBody, at::lbAudioAx_80027168>(cpu);
}

// Fills the stage select's enter record from the saved selection, which by then holds the fighters
// that gm_801B25D4 stored.
void gm_801B26AC(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 enter = call_args<kBody, at::gm_GetGameModeStateEnterData>(cpu, cpu.regs.gpr[3]);
  copy_words(cpu, enter + select_screen::selection, selection(cpu), ms::saved_setup::kSize);
  call_args<kBody, at::gm_80167FC4>(cpu, enter);
}

// Loads the chosen stage's sound banks, or goes back to character select.
void gm_801B2704(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 exit = call_args<kBody, at::gm_GetGameModeStateExitData>(cpu, cpu.regs.gpr[3]);
  // Without a chosen stage the function returns before the copy, so the saved selection still
  // holds the fighters for the character select to show again.
  if (rt::read8(cpu, exit + select_screen::stage_chosen) == 0) {
    call_args<kBody, at::gm_SetNextGameModeStateId>(cpu, kCharacterSelect);
    return;
  }
  copy_words(cpu, selection(cpu), exit + select_screen::selection, ms::saved_setup::kSize);
  call_args<kBody, at::lbAudioAx_80026F2C>(cpu, 24);
  // The stage is read from the save block, so the copy above must come first or the previous
  // stage's banks would be loaded.
  call_args<kBody, at::lbAudioAx_80026EBC>(cpu, rt::read16(cpu, save_block_at(cpu, kSavedStage)));
  // The bank set returned in r3 and r4 is moved to r5 and r6 before the next call loads its first
  // argument into r3.
  cpu.regs.gpr[5] = cpu.regs.gpr[3];
  cpu.regs.gpr[6] = cpu.regs.gpr[4];
  call_args<kBody, at::lbAudioAx_8002702C>(cpu, 8);
  call_args<kBody, at::lbAudioAx_80027168>(cpu);
}

// The start record is the saved selection with the camera mode's rules and
// hooks; the saved bit 36 is cleared only after the copy.
void gm_PrepCameraModeVSScene(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 match = call_args<kBody, at::gm_GetGameModeStateEnterData>(cpu, cpu.regs.gpr[3]);
  // Works on the saved selection itself, so it has to run before the rules and players are copied
  // out of it.
  call_args<kBody, at::gm_80167BC8>(cpu, selection(cpu));
  const u32 saved_rules = save_block_at(cpu, kSavedRules);
  // Copies the rules part alone; the player entries follow in the loop below. The flag changes
  // come after this copy, which would otherwise overwrite them.
  copy_words(cpu, match, saved_rules, ms::rules::kSize);
  // Clears the top three bits and keeps the lower five: 0xFF becomes 0x1F.
  rt::write8(cpu, match, u8(rt::read8(cpu, match) & ~start::kMatchTypeBits));
  // This changes the save block, not the match record, so the match still starts with the value of
  // bit 36 that was copied.
  set_flag(cpu, saved_rules, start::bit36, false);
  set_flag(cpu, match, start::time_limit, false);
  set_flag(cpu, match, start::bit40, true);
  set_flag(cpu, match, start::bit10, true);
  set_flag(cpu, match, start::bit11, true);
  set_flag(cpu, match, start::bit21, false);
  set_flag(cpu, match, start::bit22, false);
  set_flag(cpu, match, start::bit25, false);
  set_flag(cpu, match, start::bit32, false);
  rt::write32(cpu, match + start::start_hook, at::gm_80165268);
  rt::write32(cpu, match + start::second_start_hook, at::gm_80165268);
  rt::write32(cpu, match + start::pause_hook, at::gm_CameraModeVSGetPauser);
  // This hook and the next two connect the match to the snapshot layer: gmCamera_801A31FC sets it
  // up, gmCamera_801A3098 runs the current state's step, and gmCamera_801A30E4 updates what is
  // visible.
  rt::write32(cpu, match + start::match_callback, at::gmCamera_801A31FC);
  rt::write32(cpu, match + start::hook_48, at::gmCamera_801A3098);
  rt::write32(cpu, match + start::display_hook, at::gmCamera_801A30E4);
  rt::write8(cpu, match + start::byte13, 1);
  set_flag(cpu, match, start::pause_hook_off, false);
  for (u32 i = 0; i < ms::kPlayers; ++i) {
    const u32 entry = match + ms::players + ms::player::kSize * i;
    // All six entries are copied, and bit 107 is set in the copy only, so the saved players are
    // left as they were.
    copy_words(cpu, entry, save_block_at(cpu, kSavedPlayers) + ms::player::kSize * i, ms::player::kSize);
    set_flag(cpu, entry, start::player_bit107, true);
  }
  // This call and the next take the match record, so they follow the loop that fills in its
  // players.
  call_args<kBody, at::gm_SetupSubColors>(cpu, match);
  call_args<kBody, at::gm_LoadRumbleEnabled>(cpu, match);
  call_args<kBody, at::gm_LoadAnnouncer>(cpu);
  call_args<kBody, at::lbCardNew_AllocWorkArea>(cpu);
  attach_snapshot_buffers(cpu);
}

// Character select follows every match: no sudden death, no results screen.
void gm_801B2AF8(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  // Kept in a local across the four calls that follow, because the update near the end needs it
  // together with the match result.
  const u32 ko_counts = call_args<kBody, at::gmVsVantor_GetKOCounts>(cpu);
  call_args<kBody, at::gm_80168638>(cpu, kMatchResult);
  call_args<kBody, at::gm_80168710>(cpu, kMatchResult, selection(cpu));
  call_args<kBody, at::gm_801688AC>(cpu, kMatchResult);
  call_args<kBody, at::gm_8016247C>(cpu);
  call_args<kBody, at::gmVsVantor_UpdateKOCounts>(cpu, ko_counts, kMatchResult);
  // The next scene is chosen without a look at the result, which is why no branch is needed here.
  call_args<kBody, at::gm_SetNextGameModeStateId>(cpu, kCharacterSelect);
}

// Initialises just this mode's entry of the saved match setups, the same one that the Prep and
// Decide functions read and write.
void gm_Mode_Camera_OnInit(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  call_args<kBody, at::gm_InitVsMode>(cpu, selection(cpu));
}

constexpr rt::ReturnKind kNone = rt::return_kind::none;

// Binds guest addresses to the functions above. None of them hands back a value; their effects lie
// in the scene records, the save block and the calls they make.
constexpr Port kPorts[] = {
    {at::gm_801B23F0, gm_801B23F0, kNone},
    {at::gm_801B24B4, gm_801B24B4, kNone},
    {at::gm_801B2510, gm_801B2510, kNone},
    {at::gm_801B254C, gm_801B254C, kNone},
    {at::gm_801B25D4, gm_801B25D4, kNone},
    {at::gm_801B26AC, gm_801B26AC, kNone},
    {at::gm_801B2704, gm_801B2704, kNone},
    {at::gm_PrepCameraModeVSScene, gm_PrepCameraModeVSScene, kNone},
    {at::gm_801B2AF8, gm_801B2AF8, kNone},
    {at::gm_Mode_Camera_OnInit, gm_Mode_Camera_OnInit, kNone},
};
// The table must stay sorted by address, so a new entry goes in at its place and not at the end.
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_gm_gmcameramode
