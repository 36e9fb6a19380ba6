// The home-run contest mode: character select and contest match in turn,
// the contest's match set-up kept between contests, the result handed to the
// records and the card saved before the next character select.
#include "game/port.h"
#include "game/records/match_exit_info.h"
#include "game/records/match_start.h"
#include "game/shared/byte_bit_fields.h"
#include "game/shared/guest_calls.h"

namespace korv::game::tu::u_vantor_gm_gmhomerun {
namespace {

namespace at {
constexpr u32 lbTime_8000AF74 = 0x8000AF74;
constexpr u32 lbDvd_SetupVsPreloadCache = 0x800174BC;
constexpr u32 lbDvd_GetPreloadCacheScene = 0x8001822C;
constexpr u32 lbDvd_80018254 = 0x80018254;
constexpr u32 lbCardNew_AllocWorkArea = 0x8001C550;
constexpr u32 lbCardGame_SaveChanges = 0x8001CE00;
constexpr u32 lbCardGame_LoadArchive = 0x8001D164;
constexpr u32 gmMainLib_8015D084 = 0x8015D084;
constexpr u32 gm_8016247C = 0x8016247C;
constexpr u32 gm_80162968 = 0x80162968;
constexpr u32 gm_CKindToSelKind = 0x80164024;
constexpr u32 gm_80164504 = 0x80164504;
constexpr u32 gm_801677F0 = 0x801677F0;
constexpr u32 gm_SetupAllPlayerDefaults = 0x80167A14;
constexpr u32 gm_SetupRulesDefaults = 0x80167A64;
constexpr u32 gm_InitVsMode = 0x80167B50;
constexpr u32 gm_LoadRumbleEnabled = 0x8016F088;
constexpr u32 gm_80172898 = 0x80172898;
constexpr u32 gm_801734D0 = 0x801734D0;
constexpr u32 gm_80173754 = 0x80173754;
constexpr u32 gm_80173B30 = 0x80173B30;
constexpr u32 gm_80173EEC = 0x80173EEC;
constexpr u32 gm_80180AE4 = 0x80180AE4;
constexpr u32 gm_80180B18 = 0x80180B18;
constexpr u32 gm_80180BA0 = 0x80180BA0;
constexpr u32 gm_80181998 = 0x80181998;
constexpr u32 gm_80181A00 = 0x80181A00;
constexpr u32 gm_GetGameModeStateEnterData = 0x801A427C;
constexpr u32 gm_GetGameModeStateExitData = 0x801A4284;
constexpr u32 gm_SetNextGameModeStateId = 0x801A42A0;
constexpr u32 gm_ChangeGameModeAfterCurrentScene = 0x801A42F8;
constexpr u32 gm_SetupHumanPlayer = 0x801B0620;
constexpr u32 gm_801B06B0 = 0x801B06B0;
constexpr u32 gm_801B0730 = 0x801B0730;
constexpr u32 gm_801B98E8 = 0x801B98E8;
constexpr u32 gm_801B999C = 0x801B999C;
constexpr u32 gm_801B9A3C = 0x801B9A3C;
constexpr u32 gm_801B9DD8 = 0x801B9DD8;
constexpr u32 gm_Mode_Homerun_OnInit = 0x801B9EB8;
constexpr u32 gm_Mode_Homerun_OnLoad = 0x801B9EE4;
constexpr u32 gmHomeRun_VsModeData = 0x80497618;
// The port byte: written by OnLoad, then read by the select prep, the match prep and the match
// decide.
constexpr u32 gm_804D68F8 = 0x804D68F8;
// Zero from OnLoad until the first select prep has run. A nonzero value makes the next select prep
// save the card.
constexpr u32 gm_804D68F9 = 0x804D68F9;
}  // namespace at

namespace ms = match_start;
namespace mp = match_start::player;
namespace mr = match_start::rules;

// The stored rules block and player entries of the contest's set-up.
constexpr u32 kRules = at::gmHomeRun_VsModeData + ms::saved_setup::start_data;
constexpr u32 kPlayers = kRules + ms::players;
// The second entry, directly after the player's. The match prep's loop copies it along with the
// others.
constexpr u32 kOpponent = kPlayers + mp::kSize;

constexpr u32 kContestStage = 84;
constexpr u32 kOpponentKind = 31;
constexpr u32 kOne = 0x3F800000;  // 1.0f
constexpr u32 kCssKind = 16;

// The preload cache scene: the stage kind and fighter entry 1.
constexpr u32 kPreloadStage = 12;
constexpr u32 kPreloadSecondKind = 24;
constexpr u32 kPreloadSecondCostume = 28;

// The character select's exit byte for a player who backed out.
constexpr u32 kCssExitStatus = 3;
constexpr u8 kBackedOut = 2;
constexpr u32 kMenuMode = 1;
// The match exit's chosen fighter, its score value and the cancelled end.
constexpr u32 kExitFighterKind = 101;
constexpr u32 kExitScore = 114;  // u16
constexpr u8 kEndCancelled = 8;
// Compared with the low 16 bits of gm_801734D0's result; any other value is passed to gm_80164504.
constexpr u32 kNoMessage = 328;
constexpr u32 kRecordCheckFlags = 32;
constexpr u32 kRecordSaveFlags = 8;
constexpr u32 kFramesPerSecond = 60;

// Widens a byte with its sign, as the guest passes it: 0x21 gives 33, while 0xFF gives 0xFFFFFFFF
// and not 255.
u32 signed_byte(Cpu& cpu, u32 addr) { return u32(i32(i8(rt::read8(cpu, addr)))); }

// Copies whole words upward, so size should be a multiple of 4: a size of 6 would move 8 bytes.
// The ranges must not overlap with the target above the source, or words already overwritten would
// be read.
void copy_words(Cpu& cpu, u32 to, u32 from, u32 size) {
  for (u32 i = 0; i < size; i += 4) rt::write32(cpu, to + i, rt::read32(cpu, from + i));
}

// Prep of the character select: after a contest the card is saved first.
void gm_801B98E8(Cpu& cpu) {
  constexpr u32 self = at::gm_801B98E8;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 enter = call_from<self, at::gm_GetGameModeStateEnterData>(cpu);
  // Skipped on the first visit after a load, when there is no contest result to save yet. The work
  // area and the archive come before the save.
  if (rt::read8(cpu, at::gm_804D68F9) != 0) {
    call_from<self, at::lbCardNew_AllocWorkArea>(cpu);
    call_from<self, at::lbCardGame_LoadArchive>(cpu, {0});
    call_from<self, at::lbCardGame_SaveChanges>(cpu);
  }
  // The stored entry supplies the fighter, costume and name of the last selection, so the screen
  // opens on them again.
  const u32 kind = signed_byte(cpu, kPlayers + mp::character_kind);
  const u32 costume = signed_byte(cpu, kPlayers + mp::costume);
  const u32 name = rt::read8(cpu, kPlayers + mp::name_index);
  const u32 port = rt::read8(cpu, at::gm_804D68F8);
  call_from<self, at::gm_801B06B0>(cpu, {enter, kCssKind, kind, 1, costume, name, 0, port});
  const u32 preload = call_from<self, at::lbDvd_GetPreloadCacheScene>(cpu);
  call_from<self, at::lbDvd_SetupVsPreloadCache>(cpu);
  // Written after lbDvd_SetupVsPreloadCache, so that the contest's fixed second fighter and stage
  // replace what the set-up left there, and before the call to lbDvd_80018254.
  rt::write32(cpu, preload + kPreloadSecondKind, kOpponentKind);
  rt::write8(cpu, preload + kPreloadSecondCostume, 0);
  rt::write32(cpu, preload + kPreloadStage, kContestStage);
  call_from<self, at::lbDvd_80018254>(cpu);
  // The new value comes from the old one and 1 and is cut to a byte. It is updated at the end, so
  // the test above sees the state left by the previous visit.
  rt::write8(cpu, at::gm_804D68F9, u8(call_from<self, at::lbTime_8000AF74>(cpu, {rt::read8(cpu, at::gm_804D68F9), 1})));
}

// Decide of the character select: the player's choice, and the contest's
// second fighter.
void gm_801B999C(Cpu& cpu) {
  constexpr u32 self = at::gm_801B999C;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 exit = call_from<self, at::gm_GetGameModeStateExitData>(cpu);
  // Leaves before the stored entries are touched, so backing out keeps the earlier selection.
  if (rt::read8(cpu, exit + kCssExitStatus) == kBackedOut) {
    call_from<self, at::gm_ChangeGameModeAfterCurrentScene>(cpu, {kMenuMode});
    return;
  }
  // Has to come first: the defaults would otherwise wipe out the choice and the opponent's fields
  // written below.
  call_from<self, at::gm_SetupAllPlayerDefaults>(cpu, {kPlayers});
  // Receives guest addresses in the first player entry, not values, so the selection lands
  // straight in the stored set-up that both preps read.
  call_from<self, at::gm_801B0730>(
      cpu, {exit, kPlayers + mp::character_kind, 0, kPlayers + mp::costume, kPlayers + mp::name_index, 0});
  // The second fighter is the same for each contest and does not depend on the select screen. Only
  // the fields that differ from the defaults are set.
  rt::write8(cpu, kOpponent + mp::character_kind, kOpponentKind);
  rt::write8(cpu, kOpponent + mp::cpu_type, 15);
  rt::write32(cpu, kOpponent + mp::defense_ratio, kOne);
  rt::write8(cpu, kOpponent + mp::slot_type, 1);
  rt::write8(cpu, kOpponent + mp::stocks, 1);
  rt::write8(cpu, kOpponent + mp::team, 1);
}

// Prep of the contest match: its MatchStartData from the stored set-up.
void gm_801B9A3C(Cpu& cpu) {
  constexpr u32 self = at::gm_801B9A3C;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 d = call_from<self, at::gm_GetGameModeStateEnterData>(cpu);
  call_from<self, at::gm_SetupRulesDefaults>(cpu, {d});
  // The stored rules go over the defaults, and the contest's fixed settings follow. Moving this
  // copy further down would undo them.
  copy_words(cpu, d, kRules, mr::kSize);
  // The same stage that the select prep put in the preload scene; change both through
  // kContestStage.
  rt::write16(cpu, d + mr::stage_kind, kContestStage);
  // The mask covers the top three bits of byte 0. The next step sets 0x02, which lies outside it,
  // so the two changes do not disturb each other.
  write_byte_bits(cpu, d + 0, 0xE0, 1);
  set_byte_bits(cpu, d + 0, 0x02);
  set_byte_bits(cpu, d + 1, 0x80);
  clear_byte_bits(cpu, d + 4, 0x20);
  clear_byte_bits(cpu, d + 4, 0x08);
  rt::write8(cpu, d + mr::team_match, 0);
  rt::write8(cpu, d + mr::item_setting, 255);
  rt::write32(cpu, d + 16, 10);
  rt::write32(cpu, d + mr::game_speed, kOne);
  rt::write32(cpu, d + mr::damage_ratio, kOne);
  set_byte_bits(cpu, d + 5, 0x80);
  set_byte_bits(cpu, d + 1, 0x10);
  // A guest address, not a host pointer, since the field is a 32-bit word in guest memory.
  rt::write32(cpu, d + mr::match_callback, at::gm_80181998);
  set_byte_bits(cpu, d + 3, 0x10);
  set_byte_bits(cpu, d + 3, 0x20);
  rt::write8(cpu, d + 7, 9);
  for (u32 i = 0; i < ms::kPlayers; ++i) {
    const u32 entry = d + ms::players + mp::kSize * i;
    // Replaces the whole entry, so the bit changes must follow it. For i = 1 the source is
    // kOpponent.
    copy_words(cpu, entry, kPlayers + mp::kSize * i, mp::kSize);
    clear_byte_bits(cpu, entry + 12, 0x40);
    set_byte_bits(cpu, entry + 13, 0x10);
  }
  const u32 kind = rt::read8(cpu, kPlayers + mp::character_kind);
  const u32 costume = rt::read8(cpu, kPlayers + mp::costume);
  const u32 port = rt::read8(cpu, at::gm_804D68F8);
  // Runs after the loop, whose copy would otherwise overwrite what this call sets in the first
  // entry.
  call_from<self, at::gm_SetupHumanPlayer>(cpu, {d + ms::players, kind, costume, 1, port});
  // For the player's entry alone, on top of the 0x10 that the loop set in the same byte of every
  // entry.
  set_byte_bits(cpu, d + ms::players + 13, 0x20);
  call_from<self, at::gm_LoadRumbleEnabled>(cpu, {d});
  // Reads the kind and name from the finished match data, not the stored set-up, so it sees the
  // entry as gm_SetupHumanPlayer left it.
  call_from<self, at::gm_80181A00>(
      cpu, {signed_byte(cpu, d + ms::players + mp::character_kind), rt::read8(cpu, d + ms::players + mp::name_index)});
  call_from<self, at::gm_80180B18>(cpu);
}

// Decide of the contest match: the result to the records, a better one kept
// as the fighter's best, and back to the character select unless the records
// ask otherwise.
void gm_801B9DD8(Cpu& cpu) {
  constexpr u32 self = at::gm_801B9DD8;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 exit = call_from<self, at::gm_GetGameModeStateExitData>(cpu);
  // Whole seconds, rounded down: 3599 frames give 59 and 3600 give 60.
  call_from<self, at::gm_80162968>(cpu, {rt::read32(cpu, exit + match_exit_info::match_frames) / kFramesPerSecond});
  call_from<self, at::gm_8016247C>(cpu, {rt::read16(cpu, exit + kExitScore)});
  call_from<self, at::gm_80180BA0>(cpu);
  // A cancelled contest has already passed its time and score to the calls above, but it skips the
  // best result and the unlock steps, and asks for state 1 instead of 0.
  if (rt::read8(cpu, exit + match_exit_info::end_kind) == kEndCancelled) {
    call_from<self, at::gm_SetNextGameModeStateId, 0>(cpu, {1});
    return;
  }
  const u32 k = u8(call_from<self, at::gm_CKindToSelKind>(cpu, {rt::read8(cpu, exit + kExitFighterKind)}));
  const u32 d = call_from<self, at::gm_80180AE4>(cpu);
  // Only the low 16 bits count, so 0x00010148 is still 328, the value for no message.
  const u32 h = call_from<self, at::gm_801734D0>(cpu, {d}) & 0xFFFF;
  if (h != kNoMessage) call_from<self, at::gm_80164504>(cpu, {h});
  const u32 best = call_from<self, at::gmMainLib_8015D084>(cpu, {k});
  // The call returns the guest address of the fighter's best, which is compared unsigned. An equal
  // result changes nothing: with 300 stored, 300 is left alone and 301 is written.
  if (d > rt::read32(cpu, best)) rt::write32(cpu, best, d);
  call_from<self, at::gm_80173B30>(cpu, {d});
  call_from<self, at::gm_80173EEC>(cpu);
  call_from<self, at::gm_80172898>(cpu, {kRecordSaveFlags});
  // A nonzero result leaves the next state unset here, so the character select is requested only
  // on 0.
  if (call_from<self, at::gm_80173754>(cpu, {kRecordCheckFlags, rt::read8(cpu, at::gm_804D68F8)}) == 0)
    call_from<self, at::gm_SetNextGameModeStateId, 1>(cpu, {0});
}

void gm_Mode_Homerun_OnInit(Cpu& cpu) {
  constexpr u32 self = at::gm_Mode_Homerun_OnInit;
  rt::Frame frame = rt::frame_enter(cpu, 8);
  // Done at init and not at load, so entering the mode again does not reset the stored selection
  // here.
  call_from<self, at::gm_InitVsMode>(cpu, {at::gmHomeRun_VsModeData});
}

void gm_Mode_Homerun_OnLoad(Cpu& cpu) {
  constexpr u32 self = at::gm_Mode_Homerun_OnLoad;
  rt::Frame frame = rt::frame_enter(cpu, 8);
  rt::write8(cpu, at::gm_804D68F8, u8(call_from<self, at::gm_801677F0>(cpu)));
  // Without this reset, the first character select after a load could save the card before a
  // contest was played.
  rt::write8(cpu, at::gm_804D68F9, 0);
}

constexpr Port kPorts[] = {
    {at::gm_801B98E8, gm_801B98E8, rt::return_kind::none},
    {at::gm_801B999C, gm_801B999C, rt::return_kind::none},
    {at::gm_801B9A3C, gm_801B9A3C, rt::return_kind::none},
    {at::gm_801B9DD8, gm_801B9DD8, rt::return_kind::none},
    {at::gm_Mode_Homerun_OnInit, gm_Mode_Homerun_OnInit, rt::return_kind::none},
    {at::gm_Mode_Homerun_OnLoad, gm_Mode_Homerun_OnLoad, rt::return_kind::none},
};
// Breaks the build if a port is listed out of address order.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_gm_gmhomerun
