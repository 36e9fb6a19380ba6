// The target test and the six multi-man modes: their mode callbacks, select
// screens, match set-up and match exits, with the per-kind records, the
// memory-card saves and the unlock checks that follow a match.
#include "game/port.h"
#include "game/records/save_block.h"
#include "game/shared/byte_bit_fields.h"
#include "game/shared/card_save_steps.h"
#include "game/shared/guest_calls.h"
#include "rt/bytes.h"

#include <iterator>

namespace korv::game::tu::u_vantor_gm_gmmultiman {
namespace {

namespace at {
constexpr u32 lbTime_8000AF74 = 0x8000AF74;
constexpr u32 lbDvd_SetupVsPreloadCache = 0x800174BC;
constexpr u32 lbDvd_GetPreloadCacheScene = 0x8001822C;
constexpr u32 lbDvd_80018254 = 0x80018254;
constexpr u32 gmMainLib_8015D438 = 0x8015D438;
constexpr u32 gmMainLib_8015D450 = 0x8015D450;
constexpr u32 gmMainLib_8015D48C = 0x8015D48C;
constexpr u32 gmMainLib_8015D4E8 = 0x8015D4E8;
constexpr u32 gmMainLib_8015D6A4 = 0x8015D6A4;
constexpr u32 gmMainLib_8015D6BC = 0x8015D6BC;
constexpr u32 gmMainLib_8015D6D8 = 0x8015D6D8;
constexpr u32 gmMainLib_8015D6F8 = 0x8015D6F8;
constexpr u32 gmMainLib_8015D710 = 0x8015D710;
constexpr u32 gmMainLib_8015D72C = 0x8015D72C;
constexpr u32 gmMainLib_8015D74C = 0x8015D74C;
constexpr u32 gmMainLib_8015D780 = 0x8015D780;
constexpr u32 gmMainLib_8015D7A4 = 0x8015D7A4;
constexpr u32 gmMainLib_8015D7BC = 0x8015D7BC;
constexpr u32 gmMainLib_8015D7D4 = 0x8015D7D4;
constexpr u32 gmMainLib_8015ED98 = 0x8015ED98;
constexpr u32 gmMainLib_8015EDB0 = 0x8015EDB0;
constexpr u32 gmMainLib_8015EDBC = 0x8015EDBC;
constexpr u32 gm_8016247C = 0x8016247C;
constexpr u32 gm_80162968 = 0x80162968;
constexpr u32 gm_CKindToSelKind = 0x80164024;
constexpr u32 gm_80164504 = 0x80164504;
constexpr u32 gm_801647F8 = 0x801647F8;
constexpr u32 gm_80165290 = 0x80165290;
constexpr u32 gm_801677F0 = 0x801677F0;
constexpr u32 gm_SetupAllPlayerDefaults = 0x80167A14;
constexpr u32 gm_SetupRulesDefaults = 0x80167A64;
constexpr u32 gm_InitVsMode = 0x80167B50;
constexpr u32 gm_80168F88 = 0x80168F88;
constexpr u32 gm_LoadRumbleEnabled = 0x8016F088;
constexpr u32 gm_80172898 = 0x80172898;
constexpr u32 gm_801733D8 = 0x801733D8;
constexpr u32 gm_8017341C = 0x8017341C;
constexpr u32 gm_80173460 = 0x80173460;
constexpr u32 gm_80173498 = 0x80173498;
constexpr u32 gm_InitChallengerData = 0x801736E8;
constexpr u32 gm_80173754 = 0x80173754;
constexpr u32 gm_80173AA4 = 0x80173AA4;
constexpr u32 gm_80173C70 = 0x80173C70;
constexpr u32 gm_80173EEC = 0x80173EEC;
constexpr u32 gm_80181A14 = 0x80181A14;
constexpr u32 gm_80181A24 = 0x80181A24;
constexpr u32 gm_80181A34 = 0x80181A34;
constexpr u32 gm_80181A44 = 0x80181A44;
constexpr u32 gm_80181AC8 = 0x80181AC8;
constexpr u32 gm_80181B64 = 0x80181B64;
constexpr u32 gm_80182174 = 0x80182174;
constexpr u32 gm_80182554 = 0x80182554;
constexpr u32 gm_80182578 = 0x80182578;
constexpr u32 gm_80182DF0 = 0x80182DF0;
constexpr u32 gm_GetGameModeStateEnterData = 0x801A427C;
constexpr u32 gm_GetGameModeStateExitData = 0x801A4284;
constexpr u32 gm_SetNextGameModeStateId = 0x801A42A0;
constexpr u32 gm_SetNewGameModePending = 0x801A42D4;
constexpr u32 gm_SetPendingGameMode = 0x801A42E8;
constexpr u32 gm_ChangeGameModeAfterCurrentScene = 0x801A42F8;
constexpr u32 gm_GetCurrentGameMode = 0x801A4310;
constexpr u32 gm_SetupHumanPlayer = 0x801B0620;
constexpr u32 gm_801B06B0 = 0x801B06B0;
constexpr u32 gm_801B0730 = 0x801B0730;
// From here to gm_801B8AF8 the addresses are the entry points bound in kPorts. gm_801B688C and
// gm_801B69C0 are also called from the match callbacks, so one constant serves both the binding
// and the calls.
constexpr u32 gm_801B6320 = 0x801B6320;
constexpr u32 gm_801B632C = 0x801B632C;
constexpr u32 gm_801B63C4 = 0x801B63C4;
constexpr u32 gm_801B6428 = 0x801B6428;
constexpr u32 gm_801B65D4 = 0x801B65D4;
constexpr u32 gm_Mode_TargetTest_OnInit = 0x801B67E8;
constexpr u32 gm_Mode_TargetTest_OnLoad = 0x801B6808;
constexpr u32 gm_Mode_10ManVs_OnInit = 0x801B6834;
constexpr u32 gm_Mode_10ManVs_OnLoad = 0x801B685C;
constexpr u32 gm_801B688C = 0x801B688C;
constexpr u32 gm_801B69C0 = 0x801B69C0;
constexpr u32 gm_801B6AD8 = 0x801B6AD8;
constexpr u32 gm_801B6B70 = 0x801B6B70;
constexpr u32 gm_801B6BE8 = 0x801B6BE8;
constexpr u32 gm_801B6F44 = 0x801B6F44;
constexpr u32 gm_801B7044 = 0x801B7044;
constexpr u32 gm_801B70DC = 0x801B70DC;
constexpr u32 gm_801B7154 = 0x801B7154;
constexpr u32 gm_801B74F0 = 0x801B74F0;
constexpr u32 gm_801B75F0 = 0x801B75F0;
constexpr u32 gm_801B7688 = 0x801B7688;
constexpr u32 gm_801B7700 = 0x801B7700;
constexpr u32 gm_801B7AA0 = 0x801B7AA0;
constexpr u32 gm_801B7B74 = 0x801B7B74;
constexpr u32 gm_801B7C0C = 0x801B7C0C;
constexpr u32 gm_801B7C84 = 0x801B7C84;
constexpr u32 gm_801B8024 = 0x801B8024;
constexpr u32 gm_801B8110 = 0x801B8110;
constexpr u32 gm_801B81A8 = 0x801B81A8;
constexpr u32 gm_801B8220 = 0x801B8220;
constexpr u32 gm_801B8580 = 0x801B8580;
constexpr u32 gm_801B863C = 0x801B863C;
constexpr u32 gm_801B86D4 = 0x801B86D4;
constexpr u32 gm_801B874C = 0x801B874C;
constexpr u32 gm_801B8AF8 = 0x801B8AF8;
constexpr u32 Ground_801C1DE4 = 0x801C1DE4;
constexpr u32 lbl_80490970 = 0x80490970;  // the select record's rules block, the target test's template
constexpr u32 gmMainLib_804D3EE0 = 0x804D3EE0;  // the SaveBlock pointer
constexpr u32 gm_804D68E8 = 0x804D68E8;  // u8, the target test's pad port
constexpr u32 gm_804D68E9 = 0x804D68E9;  // u8, select-screen entries, saturating
constexpr u32 gm_804D68F0 = 0x804D68F0;  // u8, the multi-man pad port
constexpr u32 gm_804D68F1 = 0x804D68F1;  // u8
}  // namespace at

// The target test's saved selection in the SaveBlock.
constexpr u32 kTargetKind = save_block::target_test_selection;
// Kind, costume and name tag are three bytes in a row. The select screen fills them, and the match
// set-up and the challenger set-up read them back.
constexpr u32 kTargetCostume = kTargetKind + 1;
constexpr u32 kTargetNameTag = kTargetKind + 2;

// The saved multi-man select record: its rules block and player entry 0.
constexpr u32 kMultiCss = save_block::multi_man_css;
// The rules block is 96 bytes long, so it runs from 0x08 up to the first player entry at 0x68.
// Match data has the same layout from offset 0, which lets both parts be copied across unchanged.
constexpr u32 kMultiRules = kMultiCss + 0x08;
constexpr u32 kMultiPlayers = kMultiCss + 0x68;
constexpr u32 kMultiKind = kMultiPlayers + 0x00;
constexpr u32 kMultiStocks = kMultiPlayers + 0x02;
constexpr u32 kMultiCostume = kMultiPlayers + 0x03;
constexpr u32 kMultiNameTag = kMultiPlayers + 0x0A;
constexpr u32 kMultiAttackRatio = kMultiPlayers + 0x18;
constexpr u32 kMultiDefenseRatio = kMultiPlayers + 0x1C;

// MatchStartData, and the select-screen and exit records.
constexpr u32 kRulesSize = 96;
// Entries follow the rules block directly, 36 bytes each, so entry 1 starts at 132 and entry 5 at
// 276.
constexpr u32 kPlayers = 96;
constexpr u32 kPlayerSize = 36;
constexpr u32 kPlayerTeam = 0x09;
constexpr u32 kPlayerNameTag = 0x0A;
constexpr u32 kPlayerFlags = 0x0C;  // bit 97 under 0x40
constexpr u32 kPlayerFlags2 = 0x0D;  // bit 108 under 0x08
// Lies inside the rules block, so copying a rules block replaces the stage as well. kMultiManRules
// writes it as the half word at 14.
constexpr u32 kStageId = 0x0E;
constexpr u32 kSelectExitCode = 0x03;
constexpr u32 kExitEndCode = 16;
constexpr u32 kExitFrames = 20;
constexpr u32 kExitCount = 114;

// Read at +3 of a select screen's exit record, while kPlayAgain is read at +16 of a match's exit
// record. The two codes belong to different records and are not alternatives.
constexpr u8 kLeaveMode = 2;
constexpr u8 kPlayAgain = 8;
constexpr u32 kMainMenu = 1;
constexpr u32 kChallengerMode = 20;
// Has two uses here: the answer of the challenger checks when nobody is waiting, and the kind
// stored in the target test's selection before a first choice.
constexpr u32 kNoKind = 33;
constexpr u32 kNoTrophy = 328;
constexpr u32 kTargetTestMode = 15;
constexpr u32 kOne = 0x3F800000;  // 1.0f

// The record of the in-match state that holds a mode's result for a kind.
constexpr u32 kResultFlag = 0;  // bit 0 under 0x80
constexpr u32 kResultCount = 2;  // u16
constexpr u32 kResultTime = 4;  // u32

// The pointer is loaded from guest memory at each call. Callbacks load it once at the start and
// use that base for the rest of their run.
u32 save_block_address(Cpu& cpu) { return rt::read32(cpu, at::gmMainLib_804D3EE0); }
// Widens a byte as a signed value for callees that get it in a full register: 0x21 stays 33, while
// 0xFF becomes 0xFFFFFFFF.
u32 sign_byte(Cpu& cpu, u32 addr) { return u32(i32(i8(rt::read8(cpu, addr)))); }
// r3 holds the state only until the first guest call overwrites it, so callbacks use this in the
// argument list of their first call.
u32 state_arg(Cpu& cpu) { return cpu.regs.gpr[3]; }

// One field of a rules block as compiled code writes it; the bit fields are
// a read-modify-write of their byte.
struct RuleWrite {
  // The kind selects the width of the write. For bits, the mask picks the field and the value is
  // given unshifted: mask 0x1C with value 6 puts 0x18 in the byte. The other kinds ignore the
  // mask.
  enum Kind : u8 { bits, byte, half, word, dword } kind;
  u32 offset;
  u8 mask;
  u64 value;
};

// Entries are applied in table order, so a later one wins over an earlier one for the same field.
// The per-mode tables rely on this when they are written over kMultiManRules.
void write_rules(Cpu& cpu, u32 rules, const RuleWrite* first, const RuleWrite* last) {
  for (const RuleWrite* w = first; w != last; ++w) {
    const u32 a = rules + w->offset;
    switch (w->kind) {
      case RuleWrite::bits: write_byte_bits(cpu, a, w->mask, u32(w->value)); break;
      case RuleWrite::byte: rt::write8(cpu, a, u8(w->value)); break;
      case RuleWrite::half: rt::write16(cpu, a, u16(w->value)); break;
      case RuleWrite::word: rt::write32(cpu, a, u32(w->value)); break;
      case RuleWrite::dword:
        // The high word goes to the lower address, as a big-endian guest expects.
        // 0xFFFFFFFFFFFBFCFF at offset 32 becomes 0xFFFFFFFF at 32 and 0xFFFBFCFF at 36.
        rt::write32(cpu, a, u32(w->value >> 32));
        rt::write32(cpu, a + 4, u32(w->value));
        break;
    }
  }
}

// Takes the length from the array type, so a row can be added to a table without changing a count.
template <std::size_t N>
void write_rules(Cpu& cpu, u32 rules, const RuleWrite (&table)[N]) {
  write_rules(cpu, rules, table, table + N);
}

// Applied over a copy of the template block, so fields that are not listed keep the template's
// values. In byte 0, for example, the bits under 0x1C are left alone while the others become 0x23.
constexpr RuleWrite kTargetTestRules[] = {
    {RuleWrite::bits, 0, 0xE0, 1},  {RuleWrite::byte, 8, 0, 0},     {RuleWrite::bits, 0, 0x02, 1},
    {RuleWrite::word, 16, 0, 0},    {RuleWrite::bits, 0, 0x01, 1},  {RuleWrite::bits, 1, 0x02, 1},
    {RuleWrite::bits, 4, 0x20, 1},  {RuleWrite::bits, 2, 0x04, 0},  {RuleWrite::bits, 5, 0x40, 1},
    {RuleWrite::bits, 4, 0x10, 1},  {RuleWrite::bits, 4, 0x08, 0},  {RuleWrite::bits, 3, 0x40, 0},
    {RuleWrite::bits, 3, 0x10, 1},  {RuleWrite::bits, 3, 0x20, 1},  {RuleWrite::byte, 12, 0, 255},
    {RuleWrite::word, 24, 0, 0},    {RuleWrite::dword, 32, 0, 0},   {RuleWrite::bits, 3, 0x01, 1},
    {RuleWrite::byte, 9, 0, 1},     {RuleWrite::byte, 11, 0, 255},  {RuleWrite::word, 60, 0, at::gm_80165290},
};

// Together the four fields of byte 0 cover all its bits, so it ends as 0x1B whatever the saved
// rules held: 6 under 0x1C gives 0x18, and the two low flags add 0x03.
constexpr RuleWrite kMultiManRules[] = {
    {RuleWrite::bits, 0, 0xE0, 0},
    {RuleWrite::bits, 0, 0x02, 1},
    {RuleWrite::bits, 0, 0x01, 1},
    {RuleWrite::word, 16, 0, 0},
    {RuleWrite::bits, 1, 0x02, 1},
    {RuleWrite::bits, 4, 0x20, 1},
    {RuleWrite::bits, 2, 0x04, 0},
    {RuleWrite::bits, 5, 0x80, 0},
    {RuleWrite::bits, 4, 0x08, 0},
    {RuleWrite::bits, 4, 0x10, 1},
    {RuleWrite::bits, 5, 0x40, 1},
    {RuleWrite::byte, 8, 0, 1},
    {RuleWrite::half, 14, 0, 285},
    {RuleWrite::word, 24, 0, 0},
    {RuleWrite::byte, 11, 0, 2},
    {RuleWrite::word, 44, 0, 0x3F000000},  // 0.5f
    {RuleWrite::dword, 32, 0, 0xFFFFFFFFFFFBFCFFull},
    {RuleWrite::word, 68, 0, at::gm_80182174},
    {RuleWrite::bits, 3, 0x10, 1},
    {RuleWrite::bits, 3, 0x20, 1},
    {RuleWrite::bits, 0, 0x1C, 6},
};

// What each multi-man mode adds to the common rules.
constexpr RuleWrite kTimedRules180[] = {
    {RuleWrite::bits, 0, 0x02, 1}, {RuleWrite::bits, 0, 0x01, 0}, {RuleWrite::word, 16, 0, 180}};
// Same fields as the 180 table with a larger value in word 16. Clearing 0x01 turns byte 0 from the
// common 0x1B into 0x1A.
constexpr RuleWrite kTimedRules900[] = {
    {RuleWrite::bits, 0, 0x02, 1}, {RuleWrite::bits, 0, 0x01, 0}, {RuleWrite::word, 16, 0, 900}};
// Takes back both low flags, so byte 0 goes from 0x1B to 0x18, and swaps the two top bits of byte
// 5, which the common rules leave as 0 and 1.
constexpr RuleWrite kEndlessRules[] = {{RuleWrite::bits, 0, 0x02, 0}, {RuleWrite::bits, 0, 0x01, 0},
                                       {RuleWrite::word, 16, 0, 0},   {RuleWrite::bits, 5, 0x80, 1},
                                       {RuleWrite::bits, 5, 0x40, 0}};
// The endless changes plus byte 11, which goes from the common 2 to 255.
constexpr RuleWrite kCruelRules[] = {{RuleWrite::byte, 11, 0, 255}, {RuleWrite::bits, 0, 0x02, 0},
                                     {RuleWrite::bits, 0, 0x01, 0}, {RuleWrite::word, 16, 0, 0},
                                     {RuleWrite::bits, 5, 0x80, 1}, {RuleWrite::bits, 5, 0x40, 0}};

// The guest word shift: nothing left once the amount reaches 32.
u32 selection_bit(u32 sel) { return (sel & 0x20) != 0 ? 0 : 1u << (sel & 0x1F); }

// K is the call-site number, needed because one function may convert the kind several times. The
// kind byte is read again at each use, and the result is cut to a byte before it serves as an
// index.
template <u32 K>
u32 selection_of(Cpu& cpu, u32 kind_addr) {
  return u8(call_from<kBody, at::gm_CKindToSelKind, K>(cpu, {rt::read8(cpu, kind_addr)}));
}

// ---- the target test ----

void gm_801B6320(Cpu& cpu) { cpu.regs.gpr[3] = save_block_address(cpu) + kTargetKind; }

void gm_801B632C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 sb = save_block_address(cpu);
  // The enter record is fetched before the save below, while r3 still holds the state.
  const u32 e = call_from<kBody, at::gm_GetGameModeStateEnterData>(cpu, {state_arg(cpu)});
  // From the second entry on, what the last match changed goes to the card.
  if (rt::read8(cpu, at::gm_804D68E9) != 0) card_save::save_changes<kBody>(cpu);
  // The defaults go to the rules at +16 of the record; the next call gets the start of the same
  // record with the saved kind, costume, name tag and pad port.
  call_from<kBody, at::gm_SetupRulesDefaults>(cpu, {e + 16});
  call_from<kBody, at::gm_801B06B0>(cpu, {e, kTargetTestMode, sign_byte(cpu, sb + kTargetKind), 1,
                                          sign_byte(cpu, sb + kTargetCostume), rt::read8(cpu, sb + kTargetNameTag), 0,
                                          rt::read8(cpu, at::gm_804D68E8)});
  call_from<kBody, at::lbDvd_SetupVsPreloadCache>(cpu);
  // The count is 0 on the first entry after the mode loads, so that entry skips the save; it is
  // then stepped, and the second entry finds it nonzero.
  const u32 n = call_from<kBody, at::lbTime_8000AF74>(cpu, {rt::read8(cpu, at::gm_804D68E9), 1});
  rt::write8(cpu, at::gm_804D68E9, u8(n));
}

void gm_801B63C4(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 sb = save_block_address(cpu);
  const u32 x = call_from<kBody, at::gm_GetGameModeStateExitData>(cpu, {state_arg(cpu)});
  // Leaving returns before the selection is copied, so the saved kind, costume and name tag stay
  // as they were.
  if (rt::read8(cpu, x + kSelectExitCode) == kLeaveMode) {
    call_from<kBody, at::gm_ChangeGameModeAfterCurrentScene>(cpu, {kMainMenu});
    return;
  }
  // This call gets the addresses of the saved bytes, where the enter callback passed their values,
  // so the player's choice can be written back for gm_801B6428 to read.
  call_from<kBody, at::gm_801B0730>(cpu, {x, sb + kTargetKind, 0, sb + kTargetCostume, sb + kTargetNameTag, 0});
  call_from<kBody, at::gm_80168F88>(cpu);
}

void gm_801B6428(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 sb = save_block_address(cpu);
  const u32 e = call_from<kBody, at::gm_GetGameModeStateEnterData>(cpu, {state_arg(cpu)});
  // Replaces the whole 96-byte rules block, so it has to come before the table of changes. The
  // player entries start after it and are not touched.
  rt::guest_memmove(cpu, e, at::lbl_80490970, kRulesSize);
  write_rules(cpu, e, kTargetTestRules);
  // Defaults come first; run after gm_SetupHumanPlayer, they would wipe the human entry again.
  call_from<kBody, at::gm_SetupAllPlayerDefaults>(cpu, {e + kPlayers});
  const u8 k = rt::read8(cpu, sb + kTargetKind);
  // Kind 14 plays the target test as kind 32.
  const u32 kind = k == 14 ? 32 : k;
  // Entry 0 gets the translated kind, while the saved selection keeps 14, so records and unlock
  // checks still go by the chosen kind.
  call_from<kBody, at::gm_SetupHumanPlayer>(
      cpu, {e + kPlayers, kind, rt::read8(cpu, sb + kTargetCostume), 1, rt::read8(cpu, at::gm_804D68E8)});
  rt::write8(cpu, e + kPlayers + kPlayerNameTag, rt::read8(cpu, sb + kTargetNameTag));
  clear_byte_bits(cpu, e + kPlayers + kPlayerFlags, 0x40);
  // The stage is looked up from the kind in the match entry, not from the saved one, so the entry
  // must be set up by now. A saved 14 therefore goes through the lookup by way of 32.
  const u32 stage = call_from<kBody, at::gm_801647F8>(cpu, {rt::read8(cpu, e + kPlayers)});
  rt::write16(cpu, e + kStageId, u16(stage));
  const u32 c = call_from<kBody, at::lbDvd_GetPreloadCacheScene>(cpu);
  // Hands the stage to the preload cache, so the stage id has to be settled before this line, and
  // this line has to come before the lbDvd_80018254 call.
  rt::write32(cpu, c + 12, rt::read16(cpu, e + kStageId));
  call_from<kBody, at::lbDvd_80018254>(cpu);
  call_from<kBody, at::gm_LoadRumbleEnabled>(cpu, {e});
}

// The unlock checks after a clear; true when a challenger match was set up.
bool target_test_unlock_checks(Cpu& cpu, u32 sb) {
  // Both answers are fetched before anything is granted, and the challenger's kind is kept aside
  // until the trophy and the other unlock calls are done.
  const u32 c = u8(call_from<kBody, at::gm_801733D8>(cpu));
  const u32 h = u16(call_from<kBody, at::gm_8017341C>(cpu));
  if (h != kNoTrophy) call_from<kBody, at::gm_80164504>(cpu, {h});
  call_from<kBody, at::gm_80173AA4>(cpu);
  call_from<kBody, at::gm_80173EEC>(cpu);
  call_from<kBody, at::gm_80172898>(cpu, {128});
  // Tested only after the unlock calls, so those run whether or not a challenger is waiting.
  if (c == kNoKind) return false;
  call_from<kBody, at::gm_InitChallengerData>(
      cpu, {rt::read8(cpu, sb + kTargetKind), rt::read8(cpu, sb + kTargetCostume), rt::read8(cpu, at::gm_804D68E8),
            rt::read8(cpu, sb + kTargetNameTag), c, kTargetTestMode});
  // The mode is named first and then flagged as pending. The caller must not choose a next state
  // after a true result, because the flow now belongs to the challenger mode.
  call_from<kBody, at::gm_SetPendingGameMode>(cpu, {kChallengerMode});
  call_from<kBody, at::gm_SetNewGameModePending>(cpu);
  return true;
}

// A set bit in the mask word at the accessor's result plus `offset`.
template <u32 Accessor, u32 K = rt::kSoleSite>
void set_mask_bit(Cpu& cpu, u32 offset, u32 bit) {
  const u32 m = call_from<kBody, Accessor, K>(cpu) + offset;
  // The OR keeps the bits of other selections. A zero bit, which selection_bit gives for selection
  // 32, leaves the word as it was.
  rt::write32(cpu, m, rt::read32(cpu, m) | bit);
}

void gm_801B65D4(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 sb = save_block_address(cpu);
  const u32 x = call_from<kBody, at::gm_GetGameModeStateExitData>(cpu, {state_arg(cpu)});
  // Time and count are booked before the play-again test, so a match that is replayed still adds
  // to these totals. The division keeps whole seconds: 119 frames give 1.
  call_from<kBody, at::gm_80162968>(cpu, {rt::read32(cpu, x + kExitFrames) / 60});
  call_from<kBody, at::gm_8016247C>(cpu, {rt::read16(cpu, x + kExitCount)});
  // A replay goes straight to state 1 and skips the records, the unlock checks and the challenger.
  if (rt::read8(cpu, x + kExitEndCode) == kPlayAgain) {
    call_from<kBody, at::gm_SetNextGameModeStateId, 0>(cpu, {1});
    return;
  }
  const u32 sel = selection_of<rt::kSoleSite>(cpu, sb + kTargetKind);
  // Both results are guest addresses of record words, not values. The first holds a time or a
  // count depending on the cleared flag; the second is a time that counts only once its mask bit
  // is set.
  const u32 a = call_from<kBody, at::gmMainLib_8015D438>(cpu, {sel});
  const u32 b = call_from<kBody, at::gmMainLib_8015D450>(cpu, {sel});
  const u32 sp = cpu.regs.gpr[1];
  // The two outputs are words in this function's own guest frame, at +16 and +20 of the stack
  // pointer. The 64-byte frame makes room for them, so shrinking it would put them outside.
  call_from<kBody, at::Ground_801C1DE4>(cpu, {sp + 20, sp + 16});
  const u32 left = rt::read32(cpu, sp + 20);
  const u32 start = rt::read32(cpu, sp + 16);
  const u32 t = x + kExitFrames;  // the elapsed frames, read at each use
  if (left == 0) {
    const u32 bit = selection_bit(sel);
    // A set bit means the second record already holds a time, so only a faster run replaces it.
    // With the bit clear the stored word is no valid time, and the run is written without a
    // comparison.
    if ((rt::read32(cpu, call_from<kBody, at::gmMainLib_8015EDBC, 0>(cpu) + 8) & bit) != 0) {
      if (rt::read32(cpu, t) < rt::read32(cpu, b)) rt::write32(cpu, b, rt::read32(cpu, t));
    } else {
      rt::write32(cpu, b, rt::read32(cpu, t));
      set_mask_bit<at::gmMainLib_8015EDBC, 1>(cpu, 8, bit);
    }
    set_mask_bit<at::gmMainLib_8015ED98>(cpu, 28, bit);
    set_mask_bit<at::gmMainLib_8015EDB0>(cpu, 4, bit);
  }
  bool cleared_now = false;
  // A nonzero flag means the first record is a best time. From then on a run that misses a target
  // does not change it, and a clear only lowers it.
  if (call_from<kBody, at::gmMainLib_8015D48C>(cpu, {sel}) != 0) {
    if (left == 0) {
      if (rt::read32(cpu, t) < rt::read32(cpu, a)) rt::write32(cpu, a, rt::read32(cpu, t));
      cleared_now = true;
    }
  } else if (left == 0) {
    // The flag changes the meaning of the word from count to time, so flag and time are written
    // together. The old count is not compared, as it is not a time.
    call_from<kBody, at::gmMainLib_8015D4E8>(cpu, {sel, 1});
    rt::write32(cpu, a, rt::read32(cpu, t));
    cleared_now = true;
  } else if (rt::read32(cpu, a) < start - left) {
    // Before the first clear the word keeps the highest number hit. With 10 at the start and 4
    // left the run scores 6, which replaces a saved 5 but not a saved 7.
    rt::write32(cpu, a, start - left);
  }
  // Every clear gets the unlock checks, including one slower than the record. If they set up a
  // challenger, the function ends here so that the next state is not overwritten.
  if (cleared_now && target_test_unlock_checks(cpu, sb)) return;
  if (call_from<kBody, at::gm_80173754>(cpu, {kTargetTestMode, rt::read8(cpu, at::gm_804D68E8)}) != 0) return;
  // Reached only when neither a challenger nor gm_80173754 has taken over; the mode then goes back
  // to its select screen at state 0.
  call_from<kBody, at::gm_SetNextGameModeStateId, 1>(cpu, {0});
}

void gm_Mode_TargetTest_OnInit(Cpu& cpu) {
  const u32 sb = save_block_address(cpu);
  // The kind starts as the value that stands for no kind, so no fighter is selected until the
  // select screen stores a choice.
  rt::write8(cpu, sb + kTargetKind, u8(kNoKind));
  rt::write8(cpu, sb + kTargetCostume, 0);
  rt::write8(cpu, sb + kTargetNameTag, 120);
}

void gm_Mode_TargetTest_OnLoad(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  rt::write8(cpu, at::gm_804D68E8, u8(call_from<kBody, at::gm_801677F0>(cpu)));
  // Zeroing the count makes the first select screen after each load skip its card save.
  rt::write8(cpu, at::gm_804D68E9, 0);
}

// ---- the multi-man modes ----

void gm_Mode_10ManVs_OnInit(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  // Sets up the one saved select record that the select screens and match set-ups of modes 33 to
  // 38 share, so a choice made in one of them shows up in the next.
  call_from<kBody, at::gm_InitVsMode>(cpu, {save_block_address(cpu) + kMultiCss});
}

void gm_Mode_10ManVs_OnLoad(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  rt::write8(cpu, at::gm_804D68F0, u8(call_from<kBody, at::gm_801677F0>(cpu)));
  rt::write8(cpu, at::gm_804D68F1, 0);
  // Done once when the mode loads; the saves themselves come later, from gm_801B688C at the end of
  // a match.
  call_from<kBody, card_save::at::lbCardNew_AllocWorkArea>(cpu);
}

// Whether a mode's exit or a mode change has taken over the flow: the save,
// then the unlock checks of the in-match result.
void gm_801B688C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 sb = save_block_address(cpu);
  card_save::save_changes<kBody>(cpu);
  // The trophy check needs both a nonzero result flag and mode 36. Each query has its own
  // call-site number because both are asked again further down.
  if (call_from<kBody, at::gm_80181A14, 0>(cpu) != 0 && u8(call_from<kBody, at::gm_GetCurrentGameMode, 0>(cpu)) == 36) {
    const u32 t = u16(call_from<kBody, at::gm_80173498>(cpu));
    if (t != kNoTrophy) call_from<kBody, at::gm_80164504>(cpu, {t});
  }
  const u32 a = call_from<kBody, at::gm_80181A14, 1>(cpu);
  const u32 b = call_from<kBody, at::gm_80181A34>(cpu);
  const u32 c = call_from<kBody, at::gm_80181A24>(cpu);
  // The three results are passed in the reverse of the order they were read in, after the kind.
  // The order of the reads and the order of the arguments are both fixed here.
  call_from<kBody, at::gm_80173C70>(cpu, {sign_byte(cpu, sb + kMultiKind), c, b, a});
  call_from<kBody, at::gm_80173EEC>(cpu);
  call_from<kBody, at::gm_80172898>(cpu, {32});
  // Only mode 34 with a nonzero result flag can bring a challenger. The other modes go on to the
  // common check at the end.
  if (call_from<kBody, at::gm_80181A14, 2>(cpu) != 0 && u8(call_from<kBody, at::gm_GetCurrentGameMode, 1>(cpu)) == 34) {
    const u32 k = u8(call_from<kBody, at::gm_80173460>(cpu, {sign_byte(cpu, sb + kMultiKind)}));
    if (k != kNoKind) {
      const u32 m = u8(call_from<kBody, at::gm_GetCurrentGameMode, 2>(cpu));
      call_from<kBody, at::gm_InitChallengerData>(
          cpu, {rt::read8(cpu, sb + kMultiKind), rt::read8(cpu, sb + kMultiCostume), rt::read8(cpu, at::gm_804D68F0),
                rt::read8(cpu, sb + kMultiNameTag), k, m});
      // The current mode was passed to gm_InitChallengerData just before, ahead of the request to
      // change it. The 1 in r3 tells multi_man_match_exit to leave the next state alone.
      call_from<kBody, at::gm_ChangeGameModeAfterCurrentScene>(cpu, {kChallengerMode});
      cpu.regs.gpr[3] = 1;
      return;
    }
  }
  const u32 m = u8(call_from<kBody, at::gm_GetCurrentGameMode, 3>(cpu));
  // Any nonzero answer is turned into 1, so the caller gets a plain yes or no in r3.
  cpu.regs.gpr[3] = call_from<kBody, at::gm_80173754>(cpu, {m, rt::read8(cpu, at::gm_804D68F0)}) != 0 ? 1 : 0;
}

void gm_801B69C0(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  // r3 is the address of a rules block. Fields outside the table keep what the block already held,
  // which multi_man_match_enter has copied from the saved record.
  write_rules(cpu, cpu.regs.gpr[3], kMultiManRules);
}

// The select screen of the mode whose select code is Code: entry 0 always plays with one
// stock at full attack and defense.
template <u32 Code>
void multi_man_select_enter(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 sb = save_block_address(cpu);
  const u32 e = call_from<kBody, at::gm_GetGameModeStateEnterData>(cpu, {state_arg(cpu)});
  rt::write8(cpu, sb + kMultiStocks, 1);
  // The ratios are floats in guest memory, so the bit pattern of 1.0 is stored through an integer
  // write.
  rt::write32(cpu, sb + kMultiAttackRatio, kOne);
  rt::write32(cpu, sb + kMultiDefenseRatio, kOne);
  call_from<kBody, at::gm_801B06B0>(cpu, {e, Code, sign_byte(cpu, sb + kMultiKind), 1, sign_byte(cpu, sb + kMultiCostume),
                                          rt::read8(cpu, sb + kMultiNameTag), 0, rt::read8(cpu, at::gm_804D68F0)});
  // The cache scene's address is taken before the set-up call but filled after it, so the entries
  // below are not lost to that call.
  const u32 c = call_from<kBody, at::lbDvd_GetPreloadCacheScene>(cpu);
  call_from<kBody, at::lbDvd_SetupVsPreloadCache>(cpu);
  rt::write32(cpu, c + 24, 27);
  rt::write8(cpu, c + 28, 0);
  rt::write32(cpu, c + 32, 28);
  rt::write8(cpu, c + 36, 0);
  // The same 285 that kMultiManRules puts into the match's stage id. The two must change together,
  // or the preload would fetch a different stage from the one played.
  rt::write32(cpu, c + 12, 285);
  call_from<kBody, at::lbDvd_80018254>(cpu);
}

// The select-screen exit of all six modes.
void multi_man_select_exit(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 sb = save_block_address(cpu);
  const u32 x = call_from<kBody, at::gm_GetGameModeStateExitData>(cpu, {state_arg(cpu)});
  // Leaving keeps the saved players as they are, because the reset and the copy of the new choice
  // both come after this test.
  if (rt::read8(cpu, x + kSelectExitCode) == kLeaveMode) {
    call_from<kBody, at::gm_ChangeGameModeAfterCurrentScene>(cpu, {kMainMenu});
    return;
  }
  // The reset runs before the new choice is stored. In the other order it would wipe the kind,
  // costume and name tag just selected.
  call_from<kBody, at::gm_SetupAllPlayerDefaults>(cpu, {sb + kMultiPlayers});
  call_from<kBody, at::gm_801B0730>(cpu, {x, sb + kMultiKind, 0, sb + kMultiCostume, sb + kMultiNameTag, 0});
}

// How a mode sets up player entries 1 to 5 of its match.
enum class Opponents { plain, without_bit97, cruel };

// The differences between opponents are settled at compile time. Each variant keeps the same order
// of steps: defaults, saved entries, human entry, then the changes to entries 1 to 5.
template <Opponents Setup>
void multi_man_players(Cpu& cpu, u32 sb, u32 e) {
  const u32 players = e + kPlayers;
  call_from<kBody, at::gm_SetupAllPlayerDefaults>(cpu, {players});
  // Copies all 36 bytes of each of the six entries over the defaults. The human set-up and the
  // flag changes must follow, or this loop would undo them.
  for (u32 i = 0; i < 6; ++i) rt::guest_memmove(cpu, players + kPlayerSize * i, sb + kMultiPlayers + kPlayerSize * i, kPlayerSize);
  call_from<kBody, at::gm_SetupHumanPlayer>(cpu, {players, rt::read8(cpu, sb + kMultiKind), rt::read8(cpu, sb + kMultiCostume), 1,
                                                  rt::read8(cpu, at::gm_804D68F0)});
  for (u32 i = 1; i < 6; ++i) {
    const u32 p = players + kPlayerSize * i;
    // Puts the opponents on the side entry 0 is not on: team 0 gives them 1, and any other team
    // gives them 0. It reads entry 0, so it has to follow the human set-up.
    rt::write8(cpu, p + kPlayerTeam, rt::read8(cpu, players + kPlayerTeam) == 0 ? 1 : 0);
    if constexpr (Setup == Opponents::cruel) set_byte_bits(cpu, p + kPlayerFlags2, 0x08);
    // The cruel variant gets this change as well as the one above; only the plain variant, used by
    // mode 33, leaves both flag bytes as copied.
    if constexpr (Setup != Opponents::plain) clear_byte_bits(cpu, p + kPlayerFlags, 0x40);
  }
  call_from<kBody, at::gm_LoadRumbleEnabled>(cpu, {e});
}

// How a mode's saved record reaches the in-match state.
enum class Record { time_or_count, nonzero_count, count };

// One constant of this type describes how a mode starts a match. It is passed as a template
// argument, so the fields used in if constexpr and as callee addresses must be compile-time
// constants. A null rules pointer means the common rules are enough.
struct ModeEnter {
  u32 mode;
  u32 frame;
  Opponents opponents;
  Record record;
  u32 accessor;
  u32 cleared;  // the cleared-flag reader of the time-or-count records
  const RuleWrite* rules;
  const RuleWrite* rules_end;
};

constexpr ModeEnter kEnter33{33, 56, Opponents::plain, Record::time_or_count, at::gmMainLib_8015D6A4, at::gmMainLib_8015D6BC,
                             nullptr, nullptr};
constexpr ModeEnter kEnter34{34, 56, Opponents::without_bit97, Record::time_or_count, at::gmMainLib_8015D6F8,
                             at::gmMainLib_8015D710, nullptr, nullptr};
// The accessor of the count records needs no separate cleared reader, hence the 0. The flag is
// worked out from the count instead.
constexpr ModeEnter kEnter35{35, 64, Opponents::without_bit97, Record::nonzero_count, at::gmMainLib_8015D74C, 0,
                             std::begin(kTimedRules180), std::end(kTimedRules180)};
constexpr ModeEnter kEnter36{36, 64, Opponents::without_bit97, Record::nonzero_count, at::gmMainLib_8015D7A4, 0,
                             std::begin(kTimedRules900), std::end(kTimedRules900)};
constexpr ModeEnter kEnter37{37, 56, Opponents::without_bit97, Record::count, at::gmMainLib_8015D7BC, 0,
                             std::begin(kEndlessRules), std::end(kEndlessRules)};
// Differs from mode 37 in the opponents, the accessor and byte 11 of the rules; the record is
// handled in the same way.
constexpr ModeEnter kEnter38{38, 56, Opponents::cruel, Record::count, at::gmMainLib_8015D7D4, 0, std::begin(kCruelRules),
                             std::end(kCruelRules)};

template <const ModeEnter& M>
void load_saved_record(Cpu& cpu, u32 sb) {
  const u32 kind = sb + kMultiKind;
  // Gives the address of the saved record for the selected fighter, while the next call gives the
  // in-match record for the same kind and mode. Everything below copies from the first to the
  // second.
  const u32 v = call_from<kBody, M.accessor>(cpu, {selection_of<0>(cpu, kind)});
  const u32 r = call_from<kBody, at::gm_80182DF0>(cpu, {sign_byte(cpu, kind), M.mode});
  if constexpr (M.record == Record::time_or_count) {
    // The saved flag tells whether the record word is a time or a count, so it is read first and
    // its low bit copied into the in-match record.
    const u32 f = u16(call_from<kBody, M.cleared>(cpu, {selection_of<1>(cpu, kind)}));
    write_byte_bits(cpu, r + kResultFlag, 0x80, f & 1);
    call_from<kBody, at::gm_80181A44>(cpu, {sign_byte(cpu, kind), M.mode, read_byte_bits(cpu, r + kResultFlag, 0x80)});
    if (read_byte_bits(cpu, r + kResultFlag, 0x80) != 0) {
      // A cleared record is copied as a full word because it is a time. The uncleared branch takes
      // only 16 bits, the width of the in-match count.
      rt::write32(cpu, r + kResultTime, rt::read32(cpu, v));
      call_from<kBody, at::gm_80181B64, 0>(cpu, {sign_byte(cpu, kind), M.mode, rt::read32(cpu, r + kResultTime)});
    } else {
      // Not cleared yet: the record is a count, and no time is held.
      rt::write16(cpu, r + kResultCount, u16(rt::read32(cpu, v)));
      call_from<kBody, at::gm_80181AC8>(cpu, {sign_byte(cpu, kind), M.mode, rt::read16(cpu, r + kResultCount)});
      // A very large time stands in for a missing one.
      call_from<kBody, at::gm_80181B64, 1>(cpu, {sign_byte(cpu, kind), M.mode, 0x0FFFFFFF});
    }
  } else if constexpr (M.record == Record::nonzero_count) {
    // These modes save no flag of their own: a count of zero means no result yet. A saved 12 sets
    // the flag and is copied; a saved 0 clears it and sends a plain 0.
    write_byte_bits(cpu, r + kResultFlag, 0x80, rt::read16(cpu, v) != 0 ? 1 : 0);
    call_from<kBody, at::gm_80181A44>(cpu, {sign_byte(cpu, kind), M.mode, read_byte_bits(cpu, r + kResultFlag, 0x80)});
    if (read_byte_bits(cpu, r + kResultFlag, 0x80) != 0) {
      rt::write16(cpu, r + kResultCount, rt::read16(cpu, v));
      call_from<kBody, at::gm_80181AC8, 0>(cpu, {sign_byte(cpu, kind), M.mode, rt::read16(cpu, r + kResultCount)});
    } else {
      rt::write16(cpu, r + kResultCount, 0);
      call_from<kBody, at::gm_80181AC8, 1>(cpu, {sign_byte(cpu, kind), M.mode, 0});
    }
  } else {
    // The saved record is a word but the in-match count is a half word, so the low 16 bits are
    // taken. keep_result widens the value again on the way back.
    rt::write16(cpu, r + kResultCount, u16(rt::read32(cpu, v)));
    call_from<kBody, at::gm_80181AC8>(cpu, {sign_byte(cpu, kind), M.mode, rt::read16(cpu, r + kResultCount)});
  }
}

template <const ModeEnter& M>
void multi_man_match_enter(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, M.frame);
  const u32 sb = save_block_address(cpu);
  const u32 e = call_from<kBody, at::gm_GetGameModeStateEnterData>(cpu, {state_arg(cpu)});
  // Three layers build the rules: the saved block, the common table, then the mode's own. In mode
  // 35, byte 0 is whatever was saved, then 0x1B, then 0x1A. Changing the order would let the
  // common values win over the mode's.
  rt::guest_memmove(cpu, e, sb + kMultiRules, kRulesSize);
  call_from<kBody, at::gm_801B69C0>(cpu, {e});
  if constexpr (M.rules != nullptr) write_rules(cpu, e, M.rules, M.rules_end);
  multi_man_players<M.opponents>(cpu, sb, e);
  // Runs before the saved record is loaded, with the kind taken from the finished match entry, so
  // the players must be set up first.
  call_from<kBody, at::gm_80182554>(cpu, {sign_byte(cpu, e + kPlayers), M.mode});
  load_saved_record<M>(cpu, sb);
}

// How a mode keeps the in-match result in its per-kind record.
enum class Keep { time_or_count, count_half, count_half_and_mark, count_word };

// The counterpart of ModeEnter for the end of a match. A mode must name the same accessor in both,
// or it would load one record and overwrite another.
struct ModeExit {
  u32 mode;
  u32 frame;
  Keep keep;
  u32 accessor;
  u32 flag;  // the cleared-flag writer, or the mark of mode 36
};

constexpr ModeExit kExit33{33, 40, Keep::time_or_count, at::gmMainLib_8015D6A4, at::gmMainLib_8015D6D8};
constexpr ModeExit kExit34{34, 40, Keep::time_or_count, at::gmMainLib_8015D6F8, at::gmMainLib_8015D72C};
constexpr ModeExit kExit35{35, 32, Keep::count_half, at::gmMainLib_8015D74C, 0};
// The one mode whose flag field is called with the selection alone, and only after a flagged
// result; the time-or-count modes also pass it a 1 or 0.
constexpr ModeExit kExit36{36, 40, Keep::count_half_and_mark, at::gmMainLib_8015D7A4, at::gmMainLib_8015D780};
constexpr ModeExit kExit37{37, 32, Keep::count_word, at::gmMainLib_8015D7BC, 0};
constexpr ModeExit kExit38{38, 32, Keep::count_word, at::gmMainLib_8015D7D4, 0};

template <const ModeExit& M>
void keep_result(Cpu& cpu, u32 sb) {
  const u32 kind = sb + kMultiKind;
  // The destination word or half word for the selected fighter. The result is stored without
  // comparing it to the old value: load_saved_record filled the in-match record from this same
  // place when the match began.
  const u32 w = call_from<kBody, M.accessor>(cpu, {selection_of<0>(cpu, kind)});
  const u32 r = call_from<kBody, at::gm_80182DF0>(cpu, {sign_byte(cpu, kind), M.mode});
  const bool flagged = read_byte_bits(cpu, r + kResultFlag, 0x80) != 0;
  if constexpr (M.keep == Keep::time_or_count) {
    u32 v;
    if (flagged) {
      // The cleared flag and the value are written as a pair, since load_saved_record uses the
      // flag to decide how to read the word. A time stored under a 0 flag would come back as a
      // count.
      call_from<kBody, M.flag, 0>(cpu, {selection_of<1>(cpu, kind), 1});
      v = rt::read32(cpu, r + kResultTime);
    } else {
      call_from<kBody, M.flag, 1>(cpu, {selection_of<2>(cpu, kind), 0});
      v = rt::read16(cpu, r + kResultCount);
    }
    rt::write32(cpu, w, v);
  } else if constexpr (M.keep == Keep::count_word) {
    // Widens the 16-bit count to the word that the record occupies, so its upper half is written
    // as zero.
    rt::write32(cpu, w, rt::read16(cpu, r + kResultCount));
  } else if (flagged) {
    rt::write16(cpu, w, rt::read16(cpu, r + kResultCount));
    if constexpr (M.keep == Keep::count_half_and_mark) call_from<kBody, M.flag>(cpu, {selection_of<1>(cpu, kind)});
  } else {
    // An unflagged result is saved as 0, which the next match set-up reads as no result, so the
    // flag survives the round trip without being stored.
    rt::write16(cpu, w, 0);
  }
}

template <const ModeExit& M>
void multi_man_match_exit(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, M.frame);
  const u32 sb = save_block_address(cpu);
  const u32 x = call_from<kBody, at::gm_GetGameModeStateExitData>(cpu, {state_arg(cpu)});
  // A replay returns before the time and count are booked, and before the record is kept. The
  // target test's exit books its totals first.
  if (rt::read8(cpu, x + kExitEndCode) == kPlayAgain) {
    call_from<kBody, at::gm_SetNextGameModeStateId, 0>(cpu, {1});
    return;
  }
  call_from<kBody, at::gm_80162968>(cpu, {rt::read32(cpu, x + kExitFrames) / 60});
  call_from<kBody, at::gm_8016247C>(cpu, {rt::read16(cpu, x + kExitCount)});
  // Comes before keep_result, which reads the in-match record straight afterwards.
  call_from<kBody, at::gm_80182578>(cpu);
  keep_result<M>(cpu, sb);
  // The record has to be kept before this call, because gm_801B688C saves the changes to the card
  // as its first step. Its 0 means nothing else took over, so the mode returns to state 0.
  if (call_from<kBody, at::gm_801B688C>(cpu) == 0) call_from<kBody, at::gm_SetNextGameModeStateId, 1>(cpu, {0});
}

namespace rk = rt::return_kind;

// Each of the modes 33 to 38 has four rows in the same order: select enter, select exit, match
// enter, match exit. The select code is the mode minus 16, so 33 uses 17 and 38 uses 22. The
// select exit is one function bound to six addresses.
constexpr Port kPorts[] = {
    {at::gm_801B6320, gm_801B6320, rk::r3},
    {at::gm_801B632C, gm_801B632C, rk::none},
    {at::gm_801B63C4, gm_801B63C4, rk::none},
    {at::gm_801B6428, gm_801B6428, rk::none},
    {at::gm_801B65D4, gm_801B65D4, rk::none},
    {at::gm_Mode_TargetTest_OnInit, gm_Mode_TargetTest_OnInit, rk::none},
    {at::gm_Mode_TargetTest_OnLoad, gm_Mode_TargetTest_OnLoad, rk::none},
    {at::gm_Mode_10ManVs_OnInit, gm_Mode_10ManVs_OnInit, rk::none},
    {at::gm_Mode_10ManVs_OnLoad, gm_Mode_10ManVs_OnLoad, rk::none},
    {at::gm_801B688C, gm_801B688C, rk::r3},
    {at::gm_801B69C0, gm_801B69C0, rk::none},
    {at::gm_801B6AD8, multi_man_select_enter<17>, rk::none},
    {at::gm_801B6B70, multi_man_select_exit, rk::none},
    {at::gm_801B6BE8, multi_man_match_enter<kEnter33>, rk::none},
    {at::gm_801B6F44, multi_man_match_exit<kExit33>, rk::none},
    {at::gm_801B7044, multi_man_select_enter<18>, rk::none},
    {at::gm_801B70DC, multi_man_select_exit, rk::none},
    {at::gm_801B7154, multi_man_match_enter<kEnter34>, rk::none},
    {at::gm_801B74F0, multi_man_match_exit<kExit34>, rk::none},
    {at::gm_801B75F0, multi_man_select_enter<19>, rk::none},
    {at::gm_801B7688, multi_man_select_exit, rk::none},
    {at::gm_801B7700, multi_man_match_enter<kEnter35>, rk::none},
    {at::gm_801B7AA0, multi_man_match_exit<kExit35>, rk::none},
    {at::gm_801B7B74, multi_man_select_enter<20>, rk::none},
    {at::gm_801B7C0C, multi_man_select_exit, rk::none},
    {at::gm_801B7C84, multi_man_match_enter<kEnter36>, rk::none},
    {at::gm_801B8024, multi_man_match_exit<kExit36>, rk::none},
    {at::gm_801B8110, multi_man_select_enter<21>, rk::none},
    {at::gm_801B81A8, multi_man_select_exit, rk::none},
    {at::gm_801B8220, multi_man_match_enter<kEnter37>, rk::none},
    {at::gm_801B8580, multi_man_match_exit<kExit37>, rk::none},
    {at::gm_801B863C, multi_man_select_enter<22>, rk::none},
    {at::gm_801B86D4, multi_man_select_exit, rk::none},
    {at::gm_801B874C, multi_man_match_enter<kEnter38>, rk::none},
    {at::gm_801B8AF8, multi_man_match_exit<kExit38>, rk::none},
};
// Fails the build if a row is out of address order, for instance when a mode's four rows are moved
// as a block.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_gm_gmmultiman
