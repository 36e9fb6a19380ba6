// The callbacks every versus mode shares: its kept selection and KO counts,
// the Prep and Decide of character and stage select, of the match, sudden
// death and the results screen, and the queries on a finished match.
#include "game/flag_bit.h"
#include "game/port.h"
#include "game/records/css_data.h"
#include "game/records/match_result.h"
#include "game/records/match_start.h"
#include "game/shared/guest_calls.h"
#include "game/shared/guest_frame_size.h"
#include "game/shared/record_copy.h"

namespace korv::game::tu::u_vantor_gm_gmvsvantor {
namespace {

namespace at {
// Functions of this unit appear here as well as outside ones, because their addresses serve both
// as registration keys and as the Self argument that tells call_from which guest function is
// calling.
constexpr u32 memzero = 0x8000C160;
constexpr u32 lbTime_8000AF74 = 0x8000AF74;
constexpr u32 lbDvd_SetupVsPreloadCache = 0x800174BC;
constexpr u32 lbCardNew_AllocWorkArea = 0x8001C550;
constexpr u32 lbCardGame_SaveChanges = 0x8001CE00;
constexpr u32 lbCardGame_LoadArchive = 0x8001D164;
constexpr u32 lbAudioAx_80026E84 = 0x80026E84;
constexpr u32 lbAudioAx_80026EBC = 0x80026EBC;
constexpr u32 lbAudioAx_80026F2C = 0x80026F2C;
constexpr u32 lbAudioAx_8002702C = 0x8002702C;
constexpr u32 lbAudioAx_80027168 = 0x80027168;
constexpr u32 gmMainLib_8015CDEC = 0x8015CDEC;
constexpr u32 gmMainLib_8015ED98 = 0x8015ED98;
constexpr u32 gmMainLib_8015EDB0 = 0x8015EDB0;
constexpr u32 gm_8016247C = 0x8016247C;
constexpr u32 gm_80162574 = 0x80162574;
constexpr u32 gm_SetupHumanResultsScreen = 0x8016260C;
constexpr u32 gm_GetVsPlayMatchTotal = 0x8016279C;
constexpr u32 gm_80162800 = 0x80162800;
constexpr u32 gm_SetupResultsScreenPlayTime = 0x801628C4;
constexpr u32 gm_80164504 = 0x80164504;
constexpr u32 gm_80166CCC = 0x80166CCC;
constexpr u32 gm_MatchHasMultipleWinners = 0x80167140;
constexpr u32 gm_InitVsMode = 0x80167B50;
constexpr u32 gm_80167BC8 = 0x80167BC8;
constexpr u32 gm_80167FC4 = 0x80167FC4;
constexpr u32 gm_80168638 = 0x80168638;
constexpr u32 gm_80168710 = 0x80168710;
constexpr u32 gm_801688AC = 0x801688AC;
constexpr u32 gm_LoadAnnouncer = 0x80168FC4;
constexpr u32 gm_LoadRumbleEnabled = 0x8016F088;
constexpr u32 gm_801721EC = 0x801721EC;
constexpr u32 gm_80172898 = 0x80172898;
constexpr u32 gm_80172D78 = 0x80172D78;
constexpr u32 gm_80172DD4 = 0x80172DD4;
constexpr u32 gm_80172E74 = 0x80172E74;
constexpr u32 gm_80172F00 = 0x80172F00;
constexpr u32 gm_InitChallengerData = 0x801736E8;
constexpr u32 gm_80173DE4 = 0x80173DE4;
constexpr u32 gm_80173EEC = 0x80173EEC;
constexpr u32 gm_WasMatchCanceled = 0x801743A4;
constexpr u32 gm_80177724 = 0x80177724;
constexpr u32 gm_GetGameModeStateEnterData = 0x801A427C;
constexpr u32 gm_GetGameModeStateExitData = 0x801A4284;
constexpr u32 gm_SetNextGameModeStateId = 0x801A42A0;
constexpr u32 gm_ChangeGameModeAfterCurrentScene = 0x801A42F8;
constexpr u32 gmVsVantor_GetVsData = 0x801A5244;
constexpr u32 gmVsVantor_GetKOCounts = 0x801A5250;
constexpr u32 gmVsVantor_UpdateKOCounts = 0x801A5258;
constexpr u32 gmVsVantor_WasAnyPlayerHuman = 0x801A52D0;
constexpr u32 findSmallestLoser = 0x801A5360;
constexpr u32 gmVsVantor_Mode_OnInit = 0x801A5598;
constexpr u32 gmVsVantor_ResetKOCounts = 0x801A55C4;
constexpr u32 gmVsVantor_Mode_OnLoad = 0x801A55EC;
constexpr u32 gm_Mode_Vs_OnUnload = 0x801A5614;
constexpr u32 gmVsVantor_EnterCss = 0x801A5618;
constexpr u32 gmVsVantor_ExitCss = 0x801A5680;
constexpr u32 gmVsVantor_EnterSss = 0x801A5754;
constexpr u32 gmVsVantor_ExitSss = 0x801A57A8;
constexpr u32 gmVsVantor_EnterVs = 0x801A583C;
constexpr u32 gmVsVantor_ExitVs = 0x801A5AF0;
constexpr u32 gmVsVantor_EnterSuddenDeath = 0x801A5C3C;
constexpr u32 gmVsVantor_ExitSuddenDeath = 0x801A5EC8;
constexpr u32 gmVsVantor_EnterResults = 0x801A5F00;
constexpr u32 gmVsVantor_ExitResults = 0x801A5F64;
constexpr u32 gm_SetupSubColors = 0x801B0348;
constexpr u32 gm_SetupSuddenDeath = 0x801B0474;
constexpr u32 __assert = 0x80388220;
constexpr u32 lbl_803DB040 = 0x803DB040;  // the unit's source file name
constexpr u32 gmVsVantor_VsExitInfo = 0x80479D98;
constexpr u32 lbl_804D4270 = 0x804D4270;  // the assert's message
constexpr u32 gmMainLib_804D3EE0 = 0x804D3EE0;
// A table of six bytes, one KO count for each slot. Character select receives this address, not a
// copy.
constexpr u32 ko_counts = 0x804D6730;
}  // namespace at

namespace mr = match_result;
namespace ms = match_start;

// ExitVs and ExitSuddenDeath add the same 0x0C to the exit record they look up to reach its match
// result.
constexpr u32 kVsResult = at::gmVsVantor_VsExitInfo + 0x0C;  // its MatchEndData
constexpr u32 kVsDataInSaveBlock = 0x590;
constexpr u32 kKoSlots = 6;
constexpr u32 kHuman = 0;
constexpr u32 kNoKind = 33;
constexpr u32 kNoNameTag = 120;
constexpr u32 kNoNextScene = 255;
// Adding this to an entry's address gives the entry after it, which set_up_challenger uses to look
// one scene ahead.
constexpr u32 kEntrySize = 24;  // a GameModeState entry of the minor-scene table
constexpr u32 kNoStatsUpdate = 328;
constexpr u32 kChallengerScene = 128;
constexpr u32 kLateChallengerScene = 192;
constexpr u32 kLeaveMode = 1;
constexpr u32 kAssertLine = 178;
// Equal to the largest team key, 255 * 256 + 255 = 65535. A key has to be smaller than this to
// count as found.
constexpr u32 kNoLoser = 0xFFFF;
constexpr u32 kFramesPerSecond = 60;
constexpr u32 kCssReleaseFlag = 20, kCssRequestFlag = 4;
constexpr u32 kSssReleaseFlag = 24, kSssRequestFlag = 8;
// Six 4-byte keys from offset 28 end at 52, inside the 56-byte frame that findSmallestLoser opens.
constexpr u32 kKeysOnStack = 28;      // findSmallestLoser's six keys
constexpr u32 kResultsRecord = 0x08;  // ResultsEnterData: the MatchEndData
// A byte offset and a mask; the number in the name counts bits from the top of the record. Byte 2
// with mask 0x80 is bit 2 * 8 + 0 = 16, and byte 4 with mask 0x40 is bit 4 * 8 + 1 = 33.
constexpr FlagBit kRulesBit16{0x02, 0x80};
constexpr FlagBit kRulesBit33{0x04, 0x40};
constexpr u32 kStockMatch = 1;

u32 player(u32 result, u32 i) { return mr::player(result, i); }
// The block's pointer is read from guest memory on each call and not cached, so a changed pointer
// is picked up.
u32 vs_data(Cpu& cpu) { return rt::read32(cpu, at::gmMainLib_804D3EE0) + kVsDataInSaveBlock; }

void gmVsVantor_GetVsData(Cpu& cpu) { cpu.regs.gpr[3] = vs_data(cpu); }
void gmVsVantor_GetKOCounts(Cpu& cpu) { cpu.regs.gpr[3] = at::ko_counts; }

// counts[i] = min(255, counts[i] + the match's KOs) for every human slot.
template <u32 Self>
void add_ko_counts(Cpu& cpu, u32 counts, u32 result) {
  // Self is the guest function on whose behalf the call is made, since both UpdateKOCounts and
  // ExitResults use this loop. A slot that is not human keeps its old count.
  for (u32 i = 0; i < kKoSlots; ++i) {
    const u32 p = player(result, i);
    if (rt::read8(cpu, p + mr::player_result::slot_type) != kHuman) continue;
    const u32 count = rt::read8(cpu, counts + i);
    const u32 kos = rt::read32(cpu, p + mr::player_result::knock_outs);
    // The sum must already be capped when it is narrowed to a byte: 250 kept and 10 new KOs have
    // to give 255, where a plain byte sum would wrap to 4.
    rt::write8(cpu, counts + i, u8(call_from<Self, at::lbTime_8000AF74>(cpu, {count, kos})));
  }
}

void gmVsVantor_UpdateKOCounts(Cpu& cpu) {
  constexpr u32 self = at::gmVsVantor_UpdateKOCounts;
  // Both arguments are taken out of the registers first, because the calls in the loop load r3 and
  // r4 with their own.
  const u32 counts = cpu.regs.gpr[3], result = cpu.regs.gpr[4];
  rt::Frame frame = rt::frame_enter(cpu, guest_frame_size(cpu, self));
  add_ko_counts<self>(cpu, counts, result);
}

// Stops at the first human slot; a result without one gives false after all six slots are read.
bool any_human(Cpu& cpu, u32 result) {
  for (u32 i = 0; i < kKoSlots; ++i)
    if (rt::read8(cpu, player(result, i) + mr::player_result::slot_type) == kHuman) return true;
  return false;
}

void gmVsVantor_WasAnyPlayerHuman(Cpu& cpu) { cpu.regs.gpr[3] = any_human(cpu, cpu.regs.gpr[3]) ? 1 : 0; }

// The human with the smallest placement (in a team match, the team's first
// ranking byte before it); the lower slot on a tie.
void findSmallestLoser(Cpu& cpu) {
  constexpr u32 self = at::findSmallestLoser;
  const u32 result = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 56);
  // The keys live in guest stack memory, so r1 must be read after frame_enter has moved it.
  const u32 keys = cpu.regs.gpr[1] + kKeysOnStack;
  const bool teams = rt::read8(cpu, result + mr::team_match) == mr::kTeamMatch;
  for (u32 i = 0; i < kKoSlots; ++i) {
    const u32 p = player(result, i);
    u32 key;
    if (teams) {
      const u32 t = rt::read8(cpu, p + mr::player_result::team);
      // The team's placement fills the high byte, so it outweighs the player's own. Team placement
      // 1 with own placement 2 gives 258, which beats team placement 2 with own placement 0, which
      // gives 512.
      key = u32(rt::read8(cpu, mr::team(result, t) + mr::team_result::placement)) * 256 +
            rt::read8(cpu, p + mr::player_result::placement);
    } else {
      key = rt::read8(cpu, p + mr::player_result::placement);
    }
    // Keys are stored for all six slots, human or not; the second pass does the filtering.
    rt::write32(cpu, keys + 4 * i, key);
  }
  // Keys lie between 0 and 65535, so the signed comparison below orders them correctly.
  i32 best = i32(kNoLoser);
  u32 slot = 0;
  for (u32 i = 0; i < kKoSlots; ++i) {
    if (rt::read8(cpu, player(result, i) + mr::player_result::slot_type) != kHuman) continue;
    const i32 key = i32(rt::read32(cpu, keys + 4 * i));
    // The strict comparison keeps the first slot found: if slots 1 and 3 both have key 1, the
    // answer is slot 1.
    if (key < best) {
      best = key;
      slot = i;
    }
  }
  // Reached when no human slot has a key below 65535. ExitResults checks for a human before the
  // steps that lead here. Should the assert return, slot 0 is the answer.
  if (best == i32(kNoLoser)) {
    call_from<self, at::__assert>(cpu, {at::lbl_803DB040, kAssertLine, sda_address(cpu, at::lbl_804D4270)});
    slot = 0;
  }
  cpu.regs.gpr[3] = slot & 0xFF;
}

void gmVsVantor_Mode_OnInit(Cpu& cpu) {
  constexpr u32 self = at::gmVsVantor_Mode_OnInit;
  rt::Frame frame = rt::frame_enter(cpu, guest_frame_size(cpu, self));
  // Works directly on the kept selection inside the save block, the same record that GetVsData
  // hands out.
  call_from<self, at::gm_InitVsMode>(cpu, {vs_data(cpu)});
  call_from<self, at::gmMainLib_8015CDEC>(cpu);
}

// Registered at gmVsVantor_ResetKOCounts and gmVsVantor_Mode_OnLoad: the
// same code twice.
template <u32 Self>
void reset_ko_counts(Cpu& cpu) {
  // Clears six bytes, one for each slot. The function is a template because each registered
  // address needs its own Self for the frame size and the call.
  rt::Frame frame = rt::frame_enter(cpu, guest_frame_size(cpu, Self));
  call_from<Self, at::memzero>(cpu, {at::ko_counts, kKoSlots});
}

// Unloading needs no work, but the address still gets a row in the port table so that guest calls
// to it resolve.
void gm_Mode_Vs_OnUnload(Cpu&) {}

void gmVsVantor_EnterCss(Cpu& cpu) {
  constexpr u32 self = at::gmVsVantor_EnterCss;
  const u32 entry = cpu.regs.gpr[3], data = cpu.regs.gpr[4], variant = cpu.regs.gpr[5];
  rt::Frame frame = rt::frame_enter(cpu, guest_frame_size(cpu, self));
  const u32 css = call_from<self, at::gm_GetGameModeStateEnterData>(cpu, {entry});
  rt::write8(cpu, css + css_data::variant, u8(variant));
  // Stores the table's address, so the screen sees the live KO counts and not a snapshot.
  rt::write32(cpu, css + css_data::ko_counts, at::ko_counts);
  // The screen edits its own copy of the selection. ExitCss writes it back only when the player
  // goes on, so backing out loses the edits and nothing else.
  copy_record(cpu, css + css_data::mode_data, data, ms::saved_setup::kSize);
  call_from<self, at::lbDvd_SetupVsPreloadCache>(cpu);
}

// Requests the banks of `flag` that the 64-bit mask names, then loads what
// was requested.
template <u32 Self>
void request_sounds(Cpu& cpu, u32 flag, u64 mask) {
  // The registers are set by hand because the PowerPC calling convention passes a 64-bit argument
  // in a pair starting at an odd register. After the flag in r3 the mask therefore goes in r5 and
  // r6, high word first, and r4 is skipped. A mask of 0x0000000100000002 gives r5 = 1 and r6 = 2.
  cpu.regs.gpr[3] = flag;
  cpu.regs.gpr[5] = u32(mask >> 32);
  cpu.regs.gpr[6] = u32(mask);
  call_guest_at_bl<Self, at::lbAudioAx_8002702C>(cpu);
  call_from<Self, at::lbAudioAx_80027168>(cpu);
}

// Reads a 64-bit return value, high word in r3 and low word in r4. It must run straight after the
// call that produced it, before another call overwrites these registers.
u64 r3_r4(Cpu& cpu) { return u64(cpu.regs.gpr[3]) << 32 | cpu.regs.gpr[4]; }

void gmVsVantor_ExitCss(Cpu& cpu) {
  constexpr u32 self = at::gmVsVantor_ExitCss;
  const u32 entry = cpu.regs.gpr[3], data = cpu.regs.gpr[4];
  rt::Frame frame = rt::frame_enter(cpu, guest_frame_size(cpu, self));
  const u32 css = call_from<self, at::gm_GetGameModeStateExitData>(cpu, {entry});
  // Backing out leaves before the copy and the sound requests, so the kept selection stays as it
  // was on entry.
  if (rt::read8(cpu, css + css_data::exit_kind) == css_data::kBackedOut) {
    call_from<self, at::gm_ChangeGameModeAfterCurrentScene>(cpu, {kLeaveMode});
    return;
  }
  copy_record(cpu, data, css + css_data::mode_data, ms::saved_setup::kSize);
  u64 mask = 0;
  const u32 players = css + css_data::mode_data + ms::saved_setup::start_data + ms::players;
  for (u32 i = 0; i < ms::kPlayers; ++i) {
    // The character kind is a signed byte and is widened with its sign: 0xFF becomes 0xFFFFFFFF,
    // not 255.
    const u32 kind = u32(i32(i8(rt::read8(cpu, players + ms::player::kSize * i + ms::player::character_kind))));
    call_from<self, at::lbAudioAx_80026E84>(cpu, {kind});
    // The masks are combined with OR, so a character chosen by several players adds its banks
    // once.
    mask |= r3_r4(cpu);
  }
  // The release comes ahead of request_sounds, which then asks for the combined banks of all slots
  // in one go.
  call_from<self, at::lbAudioAx_80026F2C>(cpu, {kCssReleaseFlag});
  request_sounds<self>(cpu, kCssRequestFlag, mask);
}

void gmVsVantor_EnterSss(Cpu& cpu) {
  constexpr u32 self = at::gmVsVantor_EnterSss;
  const u32 entry = cpu.regs.gpr[3], data = cpu.regs.gpr[4];
  rt::Frame frame = rt::frame_enter(cpu, guest_frame_size(cpu, self));
  const u32 sss = call_from<self, at::gm_GetGameModeStateEnterData>(cpu, {entry});
  // The stage select record is addressed with the css_data offsets, so a change to those offsets
  // affects both screens.
  copy_record(cpu, sss + css_data::mode_data, data, ms::saved_setup::kSize);
  // Runs after the copy, so it finds the selection already in the record.
  call_from<self, at::gm_80167FC4>(cpu, {sss});
}

void gmVsVantor_ExitSss(Cpu& cpu) {
  constexpr u32 self = at::gmVsVantor_ExitSss;
  const u32 entry = cpu.regs.gpr[3], data = cpu.regs.gpr[4], back = cpu.regs.gpr[5];
  rt::Frame frame = rt::frame_enter(cpu, guest_frame_size(cpu, self));
  const u32 sss = call_from<self, at::gm_GetGameModeStateExitData>(cpu, {entry});
  // Without a chosen stage the flow returns to the scene the caller named in r5. The kept
  // selection and the sounds are left alone.
  if (rt::read8(cpu, sss + css_data::stage_chosen) == 0) {
    call_from<self, at::gm_SetNextGameModeStateId>(cpu, {back & 0xFF});
    return;
  }
  copy_record(cpu, data, sss + css_data::mode_data, ms::saved_setup::kSize);
  call_from<self, at::lbAudioAx_80026F2C>(cpu, {kSssReleaseFlag});
  // The stage is read from the kept selection, so this must follow the copy above; before it, data
  // would still hold the previous stage.
  const u32 stage = rt::read16(cpu, data + ms::saved_setup::start_data + ms::rules::stage_kind);
  call_from<self, at::lbAudioAx_80026EBC>(cpu, {stage});
  // The 64-bit mask is read as an argument, before request_sounds starts to overwrite r3.
  request_sounds<self>(cpu, kSssRequestFlag, r3_r4(cpu));
}

// The match's start record from the kept selection: the rules, the rules
// hook (r5), the six players and the player hook (r6; hooks 0 for none).
// The versus match also marks the rules and loads the announcer; sudden
// death keeps only the tied players.
template <u32 Self, bool Versus>
void enter_match(Cpu& cpu) {
  const u32 entry = cpu.regs.gpr[3], data = cpu.regs.gpr[4], rules_hook = cpu.regs.gpr[5],
            player_hook = cpu.regs.gpr[6];
  rt::Frame frame = rt::frame_enter(cpu, guest_frame_size(cpu, Self));
  const u32 start = call_from<Self, at::gm_GetGameModeStateEnterData>(cpu, {entry});
  const u32 kept = data + ms::saved_setup::start_data;
  // Works on the kept selection before it is copied, so anything it changes there also reaches the
  // start record.
  if constexpr (Versus) call_from<Self, at::gm_80167BC8>(cpu, {data});
  copy_record(cpu, start, kept, ms::rules::kSize);
  if constexpr (Versus) {
    // The match type is the top three bits of the mode byte: 0x20 and 0x3F both shift down to 1, a
    // stock match. The second flag below is set for all match types.
    if ((rt::read8(cpu, start + ms::rules::mode_byte) >> 5) == kStockMatch) set_flag(cpu, start, kRulesBit16, true);
    set_flag(cpu, start, kRulesBit33, true);
  }
  // The hook gets the new record and the kept one after the rules are copied, so it can override
  // them. Player data it writes would be lost, because the loop below copies the players over it.
  if (rules_hook != 0) {
    set_args(cpu, {start, kept});
    call_pointer_from<Self, 0>(cpu, rules_hook);
  }
  for (u32 i = 0; i < ms::kPlayers; ++i)
    copy_record(cpu, start + ms::players + ms::player::kSize * i, kept + ms::players + ms::player::kSize * i,
                ms::player::kSize);
  // A separate loop, so that all players are in place before the first hook call and a hook can
  // look at the other slots.
  if (player_hook != 0) {
    for (u32 i = 0; i < ms::kPlayers; ++i) {
      set_args(cpu, {start + ms::players + ms::player::kSize * i, kept + ms::players + ms::player::kSize * i});
      call_pointer_from<Self, 1>(cpu, player_hook);
    }
  }
  // These steps come after both hooks and so work on the final players and rules.
  call_from<Self, at::gm_SetupSubColors>(cpu, {start});
  call_from<Self, at::gm_LoadRumbleEnabled>(cpu, {start});
  // Sudden death passes the stored versus result along with the start record, since that result
  // tells who tied. It comes last, when the record is otherwise complete.
  if constexpr (Versus)
    call_from<Self, at::gm_LoadAnnouncer>(cpu);
  else
    call_from<Self, at::gm_SetupSuddenDeath>(cpu, {start, kVsResult});
}

void gmVsVantor_ExitVs(Cpu& cpu) {
  constexpr u32 self = at::gmVsVantor_ExitVs;
  namespace pr = mr::player_result;
  const u32 entry = cpu.regs.gpr[3], results = cpu.regs.gpr[4], sudden = cpu.regs.gpr[5];
  rt::Frame frame = rt::frame_enter(cpu, guest_frame_size(cpu, self));
  // The match result starts 0x0C bytes into the exit record; all the reads below are relative to
  // it.
  const u32 m = call_from<self, at::gm_GetGameModeStateExitData>(cpu, {entry}) + 0x0C;
  for (u32 i = 0; i < kKoSlots; ++i) {
    const u32 p = player(m, i);
    if (rt::read8(cpu, p + pr::slot_type) != kHuman) continue;
    call_from<self, at::gm_80162574>(cpu, {rt::read8(cpu, p + pr::kind), rt::read8(cpu, m + mr::end_code)});
  }
  // A match without a human skips both the results screen totals and the play time, but still
  // chooses its next scene below.
  if (call_from<self, at::gmVsVantor_WasAnyPlayerHuman>(cpu, {m}) != 0) {
    call_from<self, at::gm_SetupHumanResultsScreen>(
        cpu, {rt::read8(cpu, m + mr::match_mode), rt::read8(cpu, m + mr::end_code)});
    const u32 humans = call_from<self, at::gm_80162800>(cpu, {m});
    // Whole seconds only: 7230 frames / 60 gives 120, and the remaining half second is dropped.
    call_from<self, at::gm_SetupResultsScreenPlayTime>(
        cpu, {rt::read32(cpu, m + mr::match_frames) / kFramesPerSecond, humans});
  }
  // Several winners lead to the sudden death scene, anything else to the results scene. The caller
  // supplies both ids, so this flow does not depend on one mode's scene numbering.
  const bool tie = call_from<self, at::gm_MatchHasMultipleWinners>(cpu, {m}) != 0;
  call_from<self, at::gm_SetNextGameModeStateId>(cpu, {(tie ? sudden : results) & 0xFF});
}

void gmVsVantor_ExitSuddenDeath(Cpu& cpu) {
  constexpr u32 self = at::gmVsVantor_ExitSuddenDeath;
  const u32 entry = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, guest_frame_size(cpu, self));
  const u32 x = call_from<self, at::gm_GetGameModeStateExitData>(cpu, {entry});
  // The stored versus result goes first and the sudden death result second. EnterResults and
  // ExitResults read only the stored one, so this has to run before them.
  call_from<self, at::gm_80166CCC>(cpu, {kVsResult, x + 0x0C});
}

void gmVsVantor_EnterResults(Cpu& cpu) {
  constexpr u32 self = at::gmVsVantor_EnterResults;
  const u32 entry = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, guest_frame_size(cpu, self));
  const u32 e = call_from<self, at::gm_GetGameModeStateEnterData>(cpu, {entry});
  // The record is set up before the copy, so the 8828 bytes of the match result are written last
  // and remain.
  call_from<self, at::gm_80177724>(cpu, {e});
  copy_record(cpu, e + kResultsRecord, kVsResult, 8828);
}

// The challenger steps after a results screen with a human player; false
// when the mode goes on to its plain exit instead.
bool set_up_challenger(Cpu& cpu, u32 entry) {
  constexpr u32 self = at::gmVsVantor_ExitResults;
  namespace pr = mr::player_result;
  constexpr u32 e = kVsResult;
  const u32 humans = call_from<self, at::gm_801688AC>(cpu, {e});
  call_from<self, at::gm_8016247C>(cpu, {humans});
  // Looks at the first byte of the entry after this one. If it is 255, no challenger can follow
  // and the caller takes its plain exit.
  if (rt::read8(cpu, entry + kEntrySize) == kNoNextScene) return false;
  call_from<self, at::gm_GetVsPlayMatchTotal>(cpu);
  const u32 slot = call_from<self, at::findSmallestLoser>(cpu, {e}) & 0xFF;
  const u32 list = rt::read32(cpu, call_from<self, at::gmMainLib_8015ED98>(cpu));
  // Three sources are asked in turn, each later one only while the answer is still 33, the value
  // for no character.
  u32 c = call_from<self, at::gm_80172DD4>(cpu, {list}) & 0xFF;
  if (c == kNoKind) c = call_from<self, at::gm_80172D78>(cpu) & 0xFF;
  if (c == kNoKind) c = call_from<self, at::gm_80172E74>(cpu) & 0xFF;
  // Remembered, not acted on at once, because the statistics steps below run in both cases and the
  // second chance comes after them.
  const bool late = c == kNoKind;
  if (!late) {
    // The challenger is set up from the player in the chosen slot. A flag byte of 0x0E, for
    // instance, gives 0x0E >> 2 = 3 as the costume.
    const u32 p = player(e, slot);
    // +0x03 holds the costume in its top six bits.
    call_from<self, at::gm_InitChallengerData, 0>(
        cpu, {rt::read8(cpu, p + pr::kind), u32(rt::read8(cpu, p + pr::flag_bits) >> 2), slot,
              rt::read8(cpu, p + pr::name), c, 0});
    call_from<self, at::gm_SetNextGameModeStateId, 0>(cpu, {kChallengerScene});
  }
  const u32 stats = rt::read32(cpu, call_from<self, at::gmMainLib_8015EDB0>(cpu));
  // The result is a 16-bit value, and 328 means there is nothing to pass on.
  const u32 u = call_from<self, at::gm_80172F00>(cpu, {stats}) & 0xFFFF;
  if (u != kNoStatsUpdate) call_from<self, at::gm_80164504>(cpu, {u});
  call_from<self, at::gm_80173DE4>(cpu, {e});
  call_from<self, at::gm_80172898>(cpu, {1});
  call_from<self, at::gm_80173EEC>(cpu);
  if (late) {
    // The second chance for a challenger. If it yields nothing, no next scene has been set here,
    // and returning false lets ExitResults set the normal one.
    if (call_from<self, at::gm_801721EC>(cpu) == 0) return false;
    // No character is known on this path, so both kinds are 33, the costume is 0 and the name tag
    // is the empty value 120. Only the slot carries over.
    call_from<self, at::gm_InitChallengerData, 1>(cpu, {kNoKind, 0, slot, kNoNameTag, kNoKind, 0});
    call_from<self, at::gm_SetNextGameModeStateId, 1>(cpu, {kLateChallengerScene});
  }
  return true;
}

// After the results: statistics, KO counts, a possible challenger, the card
// save, then the next scene (set already when a challenger comes).
void gmVsVantor_ExitResults(Cpu& cpu) {
  constexpr u32 self = at::gmVsVantor_ExitResults;
  const u32 entry = cpu.regs.gpr[3], data = cpu.regs.gpr[4], back = cpu.regs.gpr[5];
  rt::Frame frame = rt::frame_enter(cpu, guest_frame_size(cpu, self));
  constexpr u32 e = kVsResult;
  // Only the two statistics calls depend on this test. The KO counts below are added for a
  // cancelled match as well.
  if (call_from<self, at::gm_WasMatchCanceled>(cpu, {rt::read8(cpu, e + mr::end_code)}) == 0) {
    call_from<self, at::gm_80168638>(cpu, {e});
    call_from<self, at::gm_80168710>(cpu, {e, data});
  }
  add_ko_counts<self>(cpu, at::ko_counts, e);
  // The && matters: the challenger steps run only after a human is found, which findSmallestLoser
  // relies on.
  const bool challenger =
      call_from<self, at::gmVsVantor_WasAnyPlayerHuman>(cpu, {e}) != 0 && set_up_challenger(cpu, entry);
  if (challenger) {
    // The save follows all the updates above so that it includes them. This branch returns without
    // setting a scene, since doing so would replace the challenger scene already chosen.
    call_from<self, at::lbCardNew_AllocWorkArea, 0>(cpu);
    call_from<self, at::lbCardGame_LoadArchive, 0>(cpu, {0});
    call_from<self, at::lbCardGame_SaveChanges, 0>(cpu);
    return;
  }
  call_from<self, at::lbCardNew_AllocWorkArea, 1>(cpu);
  call_from<self, at::lbCardGame_LoadArchive, 1>(cpu, {0});
  call_from<self, at::lbCardGame_SaveChanges, 1>(cpu);
  // The last template number tells apart several calls to one function from the same guest
  // function. It is 2 here because set_up_challenger, which shares this Self, uses 0 and 1.
  call_from<self, at::gm_SetNextGameModeStateId, 2>(cpu, {back & 0xFF});
}

constexpr rt::ReturnKind kNone = rt::return_kind::none;
constexpr rt::ReturnKind kR3 = rt::return_kind::r3;
// Marks a result of which only the low byte counts; findSmallestLoser uses it for its slot number.
constexpr rt::ReturnKind kR3Byte = rt::return_kind::r3_byte;

// EnterVs and EnterSuddenDeath are one template with different flags, and ResetKOCounts and
// Mode_OnLoad also share one, so an edit to either template changes two guest functions.
constexpr Port kPorts[] = {
    {at::gmVsVantor_GetVsData, gmVsVantor_GetVsData, kR3},
    {at::gmVsVantor_GetKOCounts, gmVsVantor_GetKOCounts, kR3},
    {at::gmVsVantor_UpdateKOCounts, gmVsVantor_UpdateKOCounts, kNone},
    {at::gmVsVantor_WasAnyPlayerHuman, gmVsVantor_WasAnyPlayerHuman, kR3},
    {at::findSmallestLoser, findSmallestLoser, kR3Byte},
    {at::gmVsVantor_Mode_OnInit, gmVsVantor_Mode_OnInit, kNone},
    {at::gmVsVantor_ResetKOCounts, reset_ko_counts<at::gmVsVantor_ResetKOCounts>, kNone},
    {at::gmVsVantor_Mode_OnLoad, reset_ko_counts<at::gmVsVantor_Mode_OnLoad>, kNone},
    {at::gm_Mode_Vs_OnUnload, gm_Mode_Vs_OnUnload, kNone},
    {at::gmVsVantor_EnterCss, gmVsVantor_EnterCss, kNone},
    {at::gmVsVantor_ExitCss, gmVsVantor_ExitCss, kNone},
    {at::gmVsVantor_EnterSss, gmVsVantor_EnterSss, kNone},
    {at::gmVsVantor_ExitSss, gmVsVantor_ExitSss, kNone},
    {at::gmVsVantor_EnterVs, enter_match<at::gmVsVantor_EnterVs, true>, kNone},
    {at::gmVsVantor_ExitVs, gmVsVantor_ExitVs, kNone},
    {at::gmVsVantor_EnterSuddenDeath, enter_match<at::gmVsVantor_EnterSuddenDeath, false>, kNone},
    {at::gmVsVantor_ExitSuddenDeath, gmVsVantor_ExitSuddenDeath, kNone},
    {at::gmVsVantor_EnterResults, gmVsVantor_EnterResults, kNone},
    {at::gmVsVantor_ExitResults, gmVsVantor_ExitResults, kNone},
};
// The build fails if a row is out of address order.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_gm_gmvsvantor
