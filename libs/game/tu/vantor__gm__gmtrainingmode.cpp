// The training mode's controller: its mode callbacks and the callbacks
// around character select, stage select and the training match, which carry
// the player's choices through a select record kept in the save block.
#include "game/port.h"
#include "game/records/training_mode.h"
#include "game/shared/byte_bit_fields.h"
#include "game/shared/guest_calls.h"
#include "game/shared/straight_port_calls.h"
#include "game/shared/word_copy.h"
#include "rt/stand_ins.h"

namespace korv::game::tu::u_vantor_gm_gmtrainingmode {
namespace {

namespace at {
// Guest addresses in ascending order: functions first, then three data addresses at the end.
// call_from takes the caller's and the callee's address as template arguments, so each port below
// names its own address as Self.
constexpr u32 lbTime_8000AF74 = 0x8000AF74;
constexpr u32 lbDvd_SetupVsPreloadCache = 0x800174BC;
constexpr u32 lbDvd_GetPreloadCacheScene = 0x8001822C;
constexpr u32 lbDvd_80018254 = 0x80018254;
constexpr u32 lbCardNew_AllocWorkArea = 0x8001C550;
constexpr u32 lbCardGame_SaveChanges = 0x8001CE00;
constexpr u32 lbCardGame_LoadArchive = 0x8001D164;
constexpr u32 lbAudioAx_80024030 = 0x80024030;
constexpr u32 lbAudioAx_80026E84 = 0x80026E84;
constexpr u32 lbAudioAx_80026EBC = 0x80026EBC;
constexpr u32 lbAudioAx_80026F2C = 0x80026F2C;
constexpr u32 lbAudioAx_8002702C = 0x8002702C;
constexpr u32 lbAudioAx_80027168 = 0x80027168;
constexpr u32 gm_8016247C = 0x8016247C;
constexpr u32 gm_80162968 = 0x80162968;
constexpr u32 gm_80163298 = 0x80163298;
constexpr u32 gm_801677F0 = 0x801677F0;
constexpr u32 gm_SetupAllPlayerDefaults = 0x80167A14;
constexpr u32 gm_SetupRulesDefaults = 0x80167A64;
constexpr u32 gm_InitVsMode = 0x80167B50;
constexpr u32 gm_GetNumCostumesForCKind = 0x80169238;
constexpr u32 gm_LoadRumbleEnabled = 0x8016F088;
constexpr u32 gm_80173754 = 0x80173754;
constexpr u32 gm_80173BC4 = 0x80173BC4;
constexpr u32 gm_80173EEC = 0x80173EEC;
constexpr u32 gm_80188454 = 0x80188454;
constexpr u32 gm_80189CDC = 0x80189CDC;
constexpr u32 gm_GetGameModeStateEnterData = 0x801A427C;
constexpr u32 gm_GetGameModeStateExitData = 0x801A4284;
constexpr u32 gm_SetNextGameModeStateId = 0x801A42A0;
constexpr u32 gm_ChangeGameModeAfterCurrentScene = 0x801A42F8;
constexpr u32 gm_SetupHumanPlayer = 0x801B0620;
constexpr u32 gm_SetupCpuPlayer = 0x801B0664;
constexpr u32 gm_801B06B0 = 0x801B06B0;
constexpr u32 gm_801B0730 = 0x801B0730;
constexpr u32 gm_801B07B4 = 0x801B07B4;
constexpr u32 gm_801B07E8 = 0x801B07E8;
constexpr u32 gm_801B1B74 = 0x801B1B74;
constexpr u32 gm_801B1C24 = 0x801B1C24;
constexpr u32 gm_801B1EB8 = 0x801B1EB8;
constexpr u32 gm_801B1EEC = 0x801B1EEC;
constexpr u32 fn_801B1F6C = 0x801B1F6C;
constexpr u32 gm_801B1F70 = 0x801B1F70;
constexpr u32 gm_801B2204 = 0x801B2204;
constexpr u32 gm_Mode_Training_OnInit = 0x801B2298;
constexpr u32 gm_Mode_Training_OnLoad = 0x801B23C4;
constexpr u32 gmMainLib_804D3EE0 = 0x804D3EE0;  // the save block
constexpr u32 gm_804D68C0 = 0x804D68C0;         // u8: the human's controller port
constexpr u32 gm_804D68C1 = 0x804D68C1;         // u8: select screens seen this visit
}  // namespace at

namespace tm = training_mode::menu;

// The training select record in the save block: a CssData whose
// MatchStartData starts at +0x8.
constexpr u32 kSelectRecord = 0xD10;
// The select record's 8-byte head ends here. The 0x60 bytes of rules end at 0xD78, where the four
// 36-byte entries begin, so the three offsets and kRulesSize have to change together.
constexpr u32 kSavedRules = 0xD18;
constexpr u32 kSavedStage = 0xD26;  // rules +0xE, u16
constexpr u32 kSavedEntries = 0xD78;
constexpr u32 kEntrySize = 36;
constexpr u32 kRulesSize = 0x60;
constexpr u32 kEntries = 4;

namespace entry {
constexpr u32 kind = 0x0;  // s8
constexpr u32 slot_type = 0x1;
constexpr u32 costume = 0x3;
constexpr u32 pad_port = 0x4;  // port + 1
constexpr u32 name_index = 0xA;
constexpr u32 cpu_type = 0xE;
}  // namespace entry

// Init stores this in entry 1's kind. The kind is read back sign-extended, so small values such as
// this one stay positive.
constexpr u32 kNoKind = 33;
constexpr u32 kTakesNoPart = 3;
constexpr u32 kLeaveMode = 2;
constexpr u32 kMainMenu = 1;
constexpr u32 kCharacterSelect = 0;
constexpr u32 kTrainingSelectMode = 23;

u32 save_block(Cpu& cpu) { return rt::read32(cpu, at::gmMainLib_804D3EE0); }
// Entry 2, for example, is at s + 0xD78 + 72 = s + 0xDC0. The index is not checked: i has to stay
// below kEntries.
u32 saved_entry(u32 s, u32 i) { return s + kSavedEntries + kEntrySize * i; }
u32 player_copy(u32 i) { return training_mode::menu_at(tm::saved_entries) + kEntrySize * i; }
// Widens a guest s8 to a register as the guest's sign extension does: 0x21 stays 33, while 0xFF
// becomes 0xFFFFFFFF.
u32 sign_byte(Cpu& cpu, u32 addr) { return u32(i32(i8(rt::read8(cpu, addr)))); }
// The port is the one gm_Mode_Training_OnLoad stored on entering the mode; the other callbacks
// only read it.
u32 human_port(Cpu& cpu) { return rt::read8(cpu, at::gm_804D68C0); }

// Fills the character select enter data from saved entries 0 and 1, so the screen opens on the
// last choices. Entries 2 and 3 are not passed, because gm_801B1C24 derives them again from entry
// 1. The argument is read first, since calls reuse r3.
void gm_801B1B74(Cpu& cpu) {
  constexpr u32 Self = at::gm_801B1B74;
  const u32 a = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 s = save_block(cpu);
  const u32 e = call_from<Self, at::gm_GetGameModeStateEnterData>(cpu, {a});
  // Every select screen after the first of a visit saves the last choices.
  if (rt::read8(cpu, at::gm_804D68C1) != 0) {
    call_from<Self, at::lbCardNew_AllocWorkArea>(cpu);
    call_from<Self, at::lbCardGame_LoadArchive>(cpu, {0});
    call_from<Self, at::lbCardGame_SaveChanges>(cpu);
  }
  const u32 e0 = saved_entry(s, 0);
  const u32 k0 = sign_byte(cpu, e0 + entry::kind);
  const u32 c0 = sign_byte(cpu, e0 + entry::costume);
  const u32 a0 = rt::read8(cpu, e0 + entry::name_index);
  call_from<Self, at::gm_801B06B0>(cpu, {e, kTrainingSelectMode, k0, 1, c0, a0, 9, human_port(cpu)});
  const u32 e1 = saved_entry(s, 1);
  const u32 k1 = sign_byte(cpu, e1 + entry::kind);
  const u32 c1 = sign_byte(cpu, e1 + entry::costume);
  const u32 a1 = rt::read8(cpu, e1 + entry::name_index);
  call_from<Self, at::gm_801B07B4>(cpu, {e, k1, 1, c1, a1, 0, human_port(cpu)});
  call_from<Self, at::lbDvd_SetupVsPreloadCache>(cpu);
  // The count goes up only after the test above, so the first screen of a visit sees 0 and skips
  // the save. The sum comes from the call that also serves the match controller's saturating byte
  // counter: a count that wrapped to 0 would skip a save.
  const u32 seen = call_from<Self, at::lbTime_8000AF74>(cpu, {rt::read8(cpu, at::gm_804D68C1), 1});
  rt::write8(cpu, at::gm_804D68C1, u8(seen));
}

// The next costume of the kind after `c`, wrapping where the kind has any.
u32 next_costume(u32 c, u32 n) {
  // With four costumes, 1 gives 2 and 3 gives 4 % 4 = 0. A count of 0 skips the remainder, which
  // would otherwise divide by zero, and the result is then just c + 1 cut to a byte.
  u32 v = (c + 1) & 0xFFFF;
  if (n != 0) v %= n;
  return v & 0xFF;
}

// Turns the character select result into the four saved entries, then uses those entries for the
// preload scene and the sound banks. The order matters: entry 1 has to be complete before entries
// 2 and 3 are copied from it, and the fields that differ are written after the copy.
void gm_801B1C24(Cpu& cpu) {
  constexpr u32 Self = at::gm_801B1C24;
  const u32 a = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 s = save_block(cpu);
  const u32 x = call_from<Self, at::gm_GetGameModeStateExitData>(cpu, {a});
  // Leaving returns before any saved entry is touched, so the previous selection survives.
  if (rt::read8(cpu, x + 0x3) == kLeaveMode) {
    call_from<Self, at::gm_ChangeGameModeAfterCurrentScene>(cpu, {kMainMenu});
    return;
  }
  // Defaults go in first; the two calls after it get the addresses of the costume and name fields
  // inside the entries, and the code below reads the choices back from there.
  call_from<Self, at::gm_SetupAllPlayerDefaults>(cpu, {saved_entry(s, 0)});
  const u32 e0 = saved_entry(s, 0), e1 = saved_entry(s, 1);
  call_from<Self, at::gm_801B0730>(cpu, {x, e0, 0, e0 + entry::costume, e0 + entry::name_index, 0});
  call_from<Self, at::gm_801B07E8>(cpu, {x, e1, 0, e1 + entry::costume, e1 + entry::name_index, 0});
  // Cleared before the copies below, so entries 2 and 3 inherit the 0 as well.
  rt::write8(cpu, e1 + entry::cpu_type, 0);
  // The further opponents are the first one in other costumes, kept off the
  // human's costume by one more step when they land on it.
  for (u32 i = 2; i <= 3; ++i) {
    const u32 ei = saved_entry(s, i);
    copy_words(cpu, ei, e1, kEntrySize);
    // The four possible calls have fixed numbers: entry 2 uses 0 and 1, entry 3 uses 2 and 3. The
    // odd ones belong to the second step below, and the numbering stays the same when that step is
    // skipped.
    u32 n =
        call_numbered<Self, at::gm_GetNumCostumesForCKind, 4>(cpu, 2 * (i - 2), {rt::read8(cpu, ei + entry::kind)}) &
        0xFF;
    // Steps from the previous opponent's final costume, not from entry 1's. With four costumes,
    // the human on 2 and entry 1 on 1, entry 2 gets 2, collides and moves to 3; entry 3 then gets
    // 4 % 4 = 0.
    const u32 before = rt::read8(cpu, saved_entry(s, i - 1) + entry::costume);
    rt::write8(cpu, ei + entry::costume, u8(next_costume(before, n)));
    // Only the costume numbers are compared; the human's kind plays no part.
    if (rt::read8(cpu, ei + entry::costume) == rt::read8(cpu, e0 + entry::costume)) {
      n = call_numbered<Self, at::gm_GetNumCostumesForCKind, 4>(cpu, 2 * (i - 2) + 1,
                                                                {rt::read8(cpu, ei + entry::kind)}) &
          0xFF;
      rt::write8(cpu, ei + entry::costume, u8(next_costume(rt::read8(cpu, ei + entry::costume), n)));
    }
    // Has to follow the copy, which brings over entry 1's slot type. Only entry 1 is left to take
    // part.
    rt::write8(cpu, ei + entry::slot_type, kTakesNoPart);
  }
  // The opponents take the ports the human does not use.
  if (human_port(cpu) != 0) {
    // Ports are stored plus one. With the human on port 1, entries 1, 2 and 3 get 1, 3 and 4. This
    // relies on the human's port being below 4: exactly one j is then skipped and k stops at entry
    // 3.
    u32 k = 1;
    for (u32 j = 0; j < 4; ++j) {
      if (j == human_port(cpu)) continue;
      rt::write8(cpu, saved_entry(s, k) + entry::pad_port, u8(j + 1));
      ++k;
    }
  } else {
    for (u32 i = 1; i <= 3; ++i) rt::write8(cpu, saved_entry(s, i) + entry::pad_port, 0);
  }
  const u32 r = call_from<Self, at::lbDvd_GetPreloadCacheScene>(cpu);
  const u32 e2 = saved_entry(s, 2), e3 = saved_entry(s, 3);
  // Entries 2 and 3 go into two 8-byte records at +0x20 and +0x28, each a sign-extended kind word
  // followed by a costume byte. They are written before the lbDvd_80018254 call.
  rt::write32(cpu, r + 0x20, sign_byte(cpu, e2 + entry::kind));
  rt::write8(cpu, r + 0x24, rt::read8(cpu, e2 + entry::costume));
  rt::write32(cpu, r + 0x28, sign_byte(cpu, e3 + entry::kind));
  rt::write8(cpu, r + 0x2C, rt::read8(cpu, e3 + entry::costume));
  call_from<Self, at::lbDvd_80018254>(cpu);
  // Each call returns a 64-bit mask with its high word in r3 and its low word in r4. Combining
  // them with OR means a bank that several entries need is requested once.
  u64 banks = 0;
  for (u32 i = 0; i < kEntries; ++i) {
    call_numbered<Self, at::lbAudioAx_80026E84, kEntries>(cpu, i, {sign_byte(cpu, saved_entry(s, i) + entry::kind)});
    banks |= u64(cpu.regs.gpr[3]) << 32 | cpu.regs.gpr[4];
  }
  call_from<Self, at::lbAudioAx_80026F2C>(cpu, {20});
  // A 64-bit argument after a 32-bit one goes in r5 and r6, with r4 left unused. The pair is
  // loaded after the lbAudioAx_80026F2C call, because a call may overwrite these registers.
  cpu.regs.gpr[5] = u32(banks >> 32);
  cpu.regs.gpr[6] = u32(banks);
  call_from<Self, at::lbAudioAx_8002702C>(cpu, {4});
  call_from<Self, at::lbAudioAx_80027168>(cpu);
}

// Presets three bytes of the enter data and leaves the rest of the record alone. r3 still holds
// the callback's argument here, as no call has run yet.
void gm_801B1EB8(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 e = call_from<at::gm_801B1EB8, at::gm_GetGameModeStateEnterData>(cpu, {cpu.regs.gpr[3]});
  rt::write8(cpu, e + 0x1, 0);
  rt::write8(cpu, e + 0x3, 255);
  rt::write8(cpu, e + 0x0, 0);
}

// The chosen stage, with its sound bank; no stage goes back to character
// select.
void gm_801B1EEC(Cpu& cpu) {
  constexpr u32 Self = at::gm_801B1EEC;
  const u32 a = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 s = save_block(cpu);
  const u32 x = call_from<Self, at::gm_GetGameModeStateExitData>(cpu, {a});
  if (rt::read8(cpu, x + 0x4) == 0) {
    call_from<Self, at::gm_SetNextGameModeStateId>(cpu, {kCharacterSelect});
    return;
  }
  const u32 stage = rt::read16(cpu, x + 0x1E);
  rt::write16(cpu, training_mode::menu_at(tm::stage_id), u16(stage));
  // This halfword lies inside the saved rules, so gm_801B1F70 carries the stage into the match
  // simply by copying them.
  rt::write16(cpu, s + kSavedStage, u16(stage));
  call_from<Self, at::lbAudioAx_80026F2C>(cpu, {24});
  call_from<Self, at::lbAudioAx_80026EBC>(cpu, {rt::read16(cpu, s + kSavedStage)});
  // The 64-bit bank mask comes back in r3 and r4 and has to move to r5 and r6 before the next call
  // puts 8 in r3.
  cpu.regs.gpr[5] = cpu.regs.gpr[3];
  cpu.regs.gpr[6] = cpu.regs.gpr[4];
  call_from<Self, at::lbAudioAx_8002702C>(cpu, {8});
  call_from<Self, at::lbAudioAx_80027168>(cpu);
}

// The match start record rebuilt from the saved selection: the training
// rules and hooks, the human in entry 0 and three computer opponents, of
// which only the first takes part at the start.
void gm_801B1F70(Cpu& cpu) {
  constexpr u32 Self = at::gm_801B1F70;
  const u32 a = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 s = save_block(cpu);
  const u32 m = call_from<Self, at::gm_GetGameModeStateEnterData>(cpu, {a});
  call_from<Self, at::gm_SetupRulesDefaults>(cpu, {m});
  // Replaces the first 0x60 bytes with the saved rules, including the stage from gm_801B1EEC. The
  // hook and flag writes have to come after this copy or it would overwrite them.
  copy_words(cpu, m, s + kSavedRules, kRulesSize);
  // Stores a guest address, not a host pointer. The port table maps that address to an empty port,
  // so the hook must stay registered there.
  rt::write32(cpu, m + 0x3C, at::fn_801B1F6C);
  // Bits count from the top of byte 0: bit 30 is byte 3, position 6, hence mask 0x02.
  set_byte_bits(cpu, m + 0x3, 0x02);    // bit 30
  clear_byte_bits(cpu, m + 0x2, 0x04);  // bit 21
  set_byte_bits(cpu, m + 0x2, 0x40);    // bit 17
  // The player entries follow the rules directly, as they do in the saved record.
  const u32 players = m + 0x60;
  call_from<Self, at::gm_SetupAllPlayerDefaults>(cpu, {players});
  for (u32 i = 0; i < kEntries; ++i) {
    const u32 p = players + kEntrySize * i;
    copy_words(cpu, p, saved_entry(s, i), kEntrySize);
    // The same numbering within an entry: 97 = 12 * 8 + 1, so byte 0xC and mask 0x40. The saved
    // entry itself keeps its old bits, since only the copy is changed.
    clear_byte_bits(cpu, p + 0xC, 0x40);  // bit 97
    set_byte_bits(cpu, p + 0xD, 0x20);    // bit 106
  }
  const u32 e0 = saved_entry(s, 0);
  call_from<Self, at::gm_SetupHumanPlayer>(
      cpu, {players, rt::read8(cpu, e0 + entry::kind), rt::read8(cpu, e0 + entry::costume), 1, human_port(cpu)});
  for (u32 i = 1; i < kEntries; ++i) {
    const u32 ei = saved_entry(s, i);
    const u32 k = rt::read8(cpu, ei + entry::kind);
    const u32 c = rt::read8(cpu, ei + entry::costume);
    const u32 q = rt::read8(cpu, ei + entry::pad_port);
    const u32 p = players + kEntrySize * i;
    // Undoes the plus one of the saved port: 3 is passed as 2. A saved 0, which all opponents have
    // when the human is on port 0, is passed as 255.
    call_numbered<Self, at::gm_SetupCpuPlayer, 3>(cpu, i - 1, {p, k, c, 1, (q - 1) & 0xFF});
    // Written after the set-up call, so the value stands whatever slot type that call stored.
    if (i != 1) rt::write8(cpu, p + entry::slot_type, kTakesNoPart);
  }
  call_from<Self, at::gm_LoadRumbleEnabled>(cpu, {m});
  call_from<Self, at::gm_80189CDC>(cpu, {m});
}

// The match's results go to the saved records; the next scene is character
// select unless a pending mode change was set.
void gm_801B2204(Cpu& cpu) {
  constexpr u32 Self = at::gm_801B2204;
  const u32 a = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 x = call_from<Self, at::gm_GetGameModeStateExitData>(cpu, {a});
  // The division drops the remainder: 7325 becomes 122.
  call_from<Self, at::gm_80162968>(cpu, {rt::read32(cpu, x + 0x14) / 60});
  call_from<Self, at::gm_8016247C>(cpu, {rt::read16(cpu, x + 0x72)});
  const u32 best = call_from<Self, at::gm_80188454>(cpu, {sign_byte(cpu, x + 0x65)}) & 0xFFFF;
  call_from<Self, at::gm_80163298>(cpu, {sign_byte(cpu, x + 0x65), best});
  call_from<Self, at::gm_80173BC4>(cpu, {sign_byte(cpu, x + 0x65)});
  call_from<Self, at::gm_80173EEC>(cpu);
  // A nonzero result leaves the next state alone, so the pending mode change is not overridden.
  // The audio call below runs in both cases.
  if (call_from<Self, at::gm_80173754>(cpu, {28, human_port(cpu)}) == 0)
    call_from<Self, at::gm_SetNextGameModeStateId>(cpu, {kCharacterSelect});
  call_from<Self, at::lbAudioAx_80024030>(cpu, {1});
}

// Starts from the versus defaults, then gives entries 0 to 3 the costumes 0 to 3 and mirrors each
// entry into the menu record. On pass 1 the kind is written before the copy, so the mirror of
// entry 1 also holds kNoKind; entries 2 and 3 keep the kind gm_InitVsMode left them.
void gm_Mode_Training_OnInit(Cpu& cpu) {
  constexpr u32 Self = at::gm_Mode_Training_OnInit;
  rt::Frame frame = rt::frame_enter(cpu, 16);
  const u32 s = save_block(cpu);
  call_from<Self, at::gm_InitVsMode>(cpu, {s + kSelectRecord});
  for (u32 i = 0; i < kEntries; ++i) {
    const u32 ei = saved_entry(s, i);
    rt::write8(cpu, ei + entry::costume, u8(i));
    rt::write8(cpu, ei + entry::cpu_type, 0);
    // Always entry 1's kind, on each pass after the first.
    if (i != 0) rt::write8(cpu, saved_entry(s, 1) + entry::kind, kNoKind);
    copy_words(cpu, player_copy(i), ei, kEntrySize);
  }
}

// Runs before the other callbacks can rely on human_port. Clearing the count makes the first
// select screen of the visit skip its card save.
void gm_Mode_Training_OnLoad(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 port = call_from<at::gm_Mode_Training_OnLoad, at::gm_801677F0>(cpu);
  rt::write8(cpu, at::gm_804D68C0, u8(port));
  rt::write8(cpu, at::gm_804D68C1, 0);
}

constexpr rt::ReturnKind kNone = rt::return_kind::none;

constexpr Port kPorts[] = {
    {at::gm_801B1B74, gm_801B1B74, kNone},
    {at::gm_801B1C24, gm_801B1C24, kNone},
    {at::gm_801B1EB8, gm_801B1EB8, kNone},
    {at::gm_801B1EEC, gm_801B1EEC, kNone},
    {at::fn_801B1F6C, rt::empty_port, kNone},
    {at::gm_801B1F70, gm_801B1F70, kNone},
    {at::gm_801B2204, gm_801B2204, kNone},
    {at::gm_Mode_Training_OnInit, gm_Mode_Training_OnInit, kNone},
    {at::gm_Mode_Training_OnLoad, gm_Mode_Training_OnLoad, kNone},
};
// The table has to stay sorted by guest address; a port added out of order stops the build.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_gm_gmtrainingmode
