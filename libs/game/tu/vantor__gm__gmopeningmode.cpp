// The opening mode: the title demo's choices (fighters, featured players,
// stage, rules variant) kept in the opening record, their preload, the demo
// match's set-up, the cut-scene's random costumes and the movie scenes'
// callbacks.
#include "game/port.h"
#include "game/shared/guest_calls.h"
#include "game/shared/movie_teardown.h"
#include "game/shared/record_byte_fields.h"

namespace korv::game::tu::u_vantor_gm_gmopeningmode {
namespace {

namespace at {
constexpr u32 lbLang_GetLanguageSetting = 0x8000AD8C;
constexpr u32 lbDvd_SetupVsPreloadCache = 0x800174BC;
constexpr u32 lbDvd_GetPreloadCacheScene = 0x8001822C;
constexpr u32 lbDvd_80018254 = 0x80018254;
constexpr u32 lbDvd_80018C6C = 0x80018C6C;
constexpr u32 lbAudioAx_80026E84 = 0x80026E84;
constexpr u32 lbAudioAx_80026EBC = 0x80026EBC;
constexpr u32 lbAudioAx_80026F2C = 0x80026F2C;
constexpr u32 lbAudioAx_8002702C = 0x8002702C;
constexpr u32 lbAudioAx_80027168 = 0x80027168;
constexpr u32 gm_801641CC = 0x801641CC;
constexpr u32 gm_80164430 = 0x80164430;
constexpr u32 gm_IsCKindUnlocked = 0x80164840;
constexpr u32 gm_SetupAllPlayerDefaults = 0x80167A14;
constexpr u32 gm_SetupRulesDefaults = 0x80167A64;
constexpr u32 gm_80167BC8 = 0x80167BC8;
constexpr u32 gm_LoadAnnouncer = 0x80168FC4;
constexpr u32 gm_LoadRumbleEnabled = 0x8016F088;
constexpr u32 gm_80172898 = 0x80172898;
constexpr u32 gm_80173754 = 0x80173754;
constexpr u32 gm_80173EEC = 0x80173EEC;
constexpr u32 gm_80183218 = 0x80183218;
constexpr u32 gm_GetGameModeStateEnterData = 0x801A427C;
constexpr u32 gm_GetGameModeStateExitData = 0x801A4284;
constexpr u32 gm_SetNewGameModePending = 0x801A42D4;
constexpr u32 gm_SetPendingGameMode = 0x801A42E8;
constexpr u32 gm_801BEFA4 = 0x801BEFA4;
constexpr u32 gm_801BEFC0 = 0x801BEFC0;
constexpr u32 onExitTitle = 0x801BF060;
constexpr u32 gm_SetupTitleDemo = 0x801BF128;
constexpr u32 gm_PreloadTitleDemo = 0x801BF3F8;
constexpr u32 onEnterVs = 0x801BF4DC;
constexpr u32 gm_801BF634 = 0x801BF634;
constexpr u32 gm_801BF648 = 0x801BF648;
constexpr u32 gm_801BF65C = 0x801BF65C;
constexpr u32 gm_801BF670 = 0x801BF670;
constexpr u32 gm_801BF684 = 0x801BF684;
constexpr u32 gm_801BF694 = 0x801BF694;
constexpr u32 gm_801BF6A8 = 0x801BF6A8;
constexpr u32 gm_801BF6B8 = 0x801BF6B8;
constexpr u32 gm_801BF6C8 = 0x801BF6C8;
constexpr u32 gm_801BF6D8 = 0x801BF6D8;
constexpr u32 gm_801BF6E8 = 0x801BF6E8;
constexpr u32 gm_801BF6F8 = 0x801BF6F8;
constexpr u32 gm_801BF708 = 0x801BF708;
constexpr u32 gm_801BF718 = 0x801BF718;
constexpr u32 onEnterCutsceneJaskel = 0x801BF728;
constexpr u32 onExitRegendCongrats = 0x801BF834;
constexpr u32 onEnterMovie = 0x801BF85C;
constexpr u32 onExitMovie = 0x801BF898;
constexpr u32 onExitHowto = 0x801BF8B8;
constexpr u32 onExitOmake15 = 0x801BF8D8;
constexpr u32 vi0401_8031D020 = 0x8031D020;
constexpr u32 un_8031D9E4 = 0x8031D9E4;
constexpr u32 un_8031E110 = 0x8031E110;
constexpr u32 un_8031F980 = 0x8031F980;
constexpr u32 un_803204B0 = 0x803204B0;
constexpr u32 TUL_Randi = 0x80380580;
constexpr u32 gm_8049E548 = 0x8049E548;
constexpr u32 un_804D6F3C = 0x804D6F3C;
constexpr u32 un_804D6F84 = 0x804D6F84;
constexpr u32 un_804D6FD8 = 0x804D6FD8;
constexpr u32 gm_804DAC88 = 0x804DAC88;
constexpr u32 DbLevel = 0x804D4A08;
}  // namespace at

// The opening record's fields.
constexpr u32 kRecord = at::gm_8049E548;
constexpr u32 kKinds = 0;
constexpr u32 kCostumes = 4;
constexpr u32 kFirstFeatured = 8;
constexpr u32 kSecondFeatured = 9;
constexpr u32 kRulesVariant = 10;
constexpr u32 kStage = 12;  // u16
constexpr u32 kStartScene = 14;

// The word that holds the save block's address, and the demo counters in it.
constexpr u32 kSaveBlockPointer = 0x804D3EE0;
// One count byte per fighter kind, then one per stage slot. The 26 kinds fill bytes 2 to 27, so
// the slots start at 28; a longer kind table would run into them.
constexpr u32 kKindCounts = 2;
constexpr u32 kSlotCounts = 28;
constexpr u32 kMatchSettings = 0x1710;

constexpr u32 kFighterKinds = 26;
constexpr u32 kStageSlots = 29;
constexpr u32 kDemoPlayers = 4;
// Draws are made below 8 from lists sorted by count, so the choice falls among the eight least
// shown entries. That requires lists of at least eight entries.
constexpr u32 kLeastShown = 8;
constexpr u32 kTwinKindA = 18;
constexpr u32 kTwinKindB = 19;
constexpr u32 kNoFighter = 33;

// Title exit buttons.
constexpr u32 kButtonA = 0x0100;
constexpr u32 kButtonX = 0x0400;
constexpr u32 kButtonY = 0x0800;
constexpr u32 kButtonStart = 0x1000;
constexpr i32 kDeveloperShortcuts = 3;

constexpr u32 kMenuMode = 1;
constexpr u32 kModeOfA = 14;
constexpr u32 kModeOfX = 7;
constexpr u32 kModeOfY = 6;

// MatchStartData.
constexpr u32 kPlayers = 96;
constexpr u32 kPlayerSize = 36;

bool developer_shortcuts(Cpu& cpu) { return i32(rt::read32(cpu, at::DbLevel)) >= kDeveloperShortcuts; }

u32 save_block(Cpu& cpu) { return rt::read32(cpu, kSaveBlockPointer); }

// The count is one byte and wraps from 255 to 0, which moves that entry back to the front of the
// sorted order.
void bump(Cpu& cpu, u32 addr) { rt::write8(cpu, addr, u8(rt::read8(cpu, addr) + 1)); }

// Sets or clears one bit of a record, counted from the most significant bit
// of its byte 0.
void write_bit(Cpu& cpu, u32 record, u32 bit, bool on) {
  // Bit 97 lies in byte 97 / 8 = 12 with mask 0x80 >> 1 = 0x40; bit 6 lies in byte 0 with mask
  // 0x02. The byte's other bits are kept.
  const u32 addr = record + bit / 8;
  const u8 mask = u8(0x80 >> (bit % 8));
  const u8 byte = rt::read8(cpu, addr);
  rt::write8(cpu, addr, on ? u8(byte | mask) : u8(byte & ~mask));
}

// The Title Decide inside the opening mode: the developer shortcuts, else
// START to the menu with its notice check, else on to the next scene.
void onExitTitle(Cpu& cpu) {
  constexpr u32 self = at::onExitTitle;
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 buttons = rt::read32(cpu, call_from<self, at::gm_GetGameModeStateExitData>(cpu));
  if (!developer_shortcuts(cpu)) {
    if ((buttons & kButtonStart) == 0) return;
    call_from<self, at::gm_80173EEC>(cpu);
    call_from<self, at::gm_80172898>(cpu, {0x100});
    // Mode 1 is requested only when gm_80173754 returns 0, but the change is marked pending
    // whatever it returns.
    if (call_from<self, at::gm_80173754>(cpu, {1, 0}) == 0) call_from<self, at::gm_SetPendingGameMode, 0>(cpu, {kMenuMode});
    call_from<self, at::gm_SetNewGameModePending, 0>(cpu);
    return;
  }
  // The order of the tests settles presses of several buttons: A together with Start gives mode
  // 14, not 1. With none of the four pressed, the function returns and nothing is made pending.
  u32 mode = 0;
  if ((buttons & kButtonA) != 0)
    mode = kModeOfA;
  else if ((buttons & kButtonStart) != 0)
    mode = kMenuMode;
  else if ((buttons & kButtonX) != 0)
    mode = kModeOfX;
  else if ((buttons & kButtonY) != 0)
    mode = kModeOfY;
  else
    return;
  call_from<self, at::gm_SetPendingGameMode, 1>(cpu, {mode});
  call_from<self, at::gm_SetNewGameModePending, 1>(cpu);
}

// Sorts list[0..n) ascending by the count byte of each entry, equal counts
// keeping their order (an exchange sort, as the guest's).
void sort_by_count(Cpu& cpu, u32 list, u32 n, u32 counts) {
  // The exact sequence of swaps matters, because it decides which entries with equal counts land
  // among the first eight. Entries P, Q, R with counts 2, 2, 1 end as R, Q, P: P changes places
  // with R, and Q and P, being equal, are then left alone. Another sort could change which demos
  // appear.
  for (u32 i = 0; i < n; ++i) {
    for (u32 j = i + 1; j < n; ++j) {
      // Both entries are read again on each inner pass, since a swap may have replaced list[i].
      // The count is looked up by the entry's value, not by its position.
      const u32 a = rt::read32(cpu, list + 4 * i);
      const u32 b = rt::read32(cpu, list + 4 * j);
      if (rt::read8(cpu, counts + b) < rt::read8(cpu, counts + a)) {
        rt::write32(cpu, list + 4 * i, b);
        rt::write32(cpu, list + 4 * j, a);
      }
    }
  }
}

// Whether the second featured player is the first one: the second is asked
// first.
template <u32 Self>
bool second_equals_first(Cpu& cpu) {
  const u32 second = call_from<Self, at::gm_801BF6F8>(cpu);
  return second == call_from<Self, at::gm_801BF6D8>(cpu);
}

// Fills the opening record through its setters: fighters, featured players, stage, then rules
// variant. Keep the order of the random draws, because they share one generator and each draw
// affects those after it.
void gm_SetupTitleDemo(Cpu& cpu) {
  constexpr u32 self = at::gm_SetupTitleDemo;
  rt::Frame frame = rt::frame_enter(cpu, 328);
  const u32 sp = cpu.regs.gpr[1];
  // The stage list needs 29 slots and an end marker, 30 words or 120 bytes, so from sp + 56 it
  // ends exactly where the fighter list begins at sp + 176. That one takes up to 27 words and ends
  // at sp + 284, inside the 328-byte frame.
  const u32 fighters = sp + 176;
  const u32 stages = sp + 56;
  u32 n = 0;
  for (u32 k = 0; k < kFighterKinds; ++k)
    if (call_from<self, at::gm_IsCKindUnlocked>(cpu, {k}) != 0) rt::write32(cpu, fighters + 4 * n++, k);
  rt::write32(cpu, fighters + 4 * n, kFighterKinds);
  sort_by_count(cpu, fighters, n, save_block(cpu) + kKindCounts);
  for (u32 i = 0; i < kDemoPlayers; ++i) {
    u32 kind = 0;
    // Draws again while the kind is already taken by an earlier player, or is 18 when 19 is taken
    // or the reverse. With eight different candidates this always leaves a choice: three earlier
    // players rule out at most three kinds plus one twin, so four remain.
    for (bool rejected = true; rejected;) {
      kind = rt::read32(cpu, fighters + 4 * call_from<self, at::TUL_Randi, 0>(cpu, {kLeastShown}));
      rejected = false;
      for (u32 j = 0; j < i && !rejected; ++j) {
        const u32 other = call_from<self, at::gm_801BF648>(cpu, {j});
        rejected = other == kind || (kind == kTwinKindB && other == kTwinKindA) ||
                   (kind == kTwinKindA && other == kTwinKindB);
      }
    }
    // Stored at once because the next player's check reads the earlier kinds back from the record.
    // Raising the count below does not affect this demo, as the list was sorted before the loop.
    call_from<self, at::gm_801BF634>(cpu, {i, kind});
    call_from<self, at::gm_801BF65C>(cpu, {i, 0});
    bump(cpu, save_block(cpu) + kKindCounts + kind);
  }
  call_from<self, at::gm_801BF6C8>(cpu, {call_from<self, at::TUL_Randi, 1>(cpu, {kDemoPlayers})});
  // Repeats until the two featured players differ. The second is stored before the comparison
  // because second_equals_first reads both from the record.
  do {
    call_from<self, at::gm_801BF6E8>(cpu, {call_from<self, at::TUL_Randi, 2>(cpu, {kDemoPlayers})});
  } while (second_equals_first<self>(cpu));
  n = 0;
  // The list holds slot numbers, not stages. gm_801641CC turns a slot into the stage that
  // gm_80164430 is asked about, while the show counts are kept by slot.
  for (u32 s = 0; s < kStageSlots; ++s) {
    const u32 stage = call_from<self, at::gm_801641CC, 0>(cpu, {s});
    if (call_from<self, at::gm_80164430>(cpu, {stage}) != 0) rt::write32(cpu, stages + 4 * n++, s);
  }
  rt::write32(cpu, stages + 4 * n, kStageSlots);
  sort_by_count(cpu, stages, n, save_block(cpu) + kSlotCounts);
  u32 slot = 0;
  u32 stage = 0;
  // The record still holds the previous choice of stage here, so the loop keeps one stage from
  // coming up twice running. Storing the new stage has to wait until after the loop.
  do {
    slot = rt::read32(cpu, stages + 4 * call_from<self, at::TUL_Randi, 3>(cpu, {kLeastShown}));
    stage = call_from<self, at::gm_801641CC, 1>(cpu, {slot});
  } while (call_from<self, at::gm_801BF694>(cpu) == stage);
  call_from<self, at::gm_801BF684>(cpu, {stage});
  bump(cpu, save_block(cpu) + kSlotCounts + slot);
  call_from<self, at::gm_801BF6A8>(cpu, {call_from<self, at::TUL_Randi, 4>(cpu, {kDemoPlayers})});
}

// Takes fighters, costumes and stage from the record, so the choices must be stored before this
// runs. The request is filled first, then the sound banks are gathered.
void gm_PreloadTitleDemo(Cpu& cpu) {
  constexpr u32 self = at::gm_PreloadTitleDemo;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 request = call_from<self, at::lbDvd_GetPreloadCacheScene>(cpu);
  call_from<self, at::lbDvd_80018C6C>(cpu);
  for (u32 i = 0; i < kDemoPlayers; ++i) {
    // A player takes 8 bytes of the request, the kind as a word at 16 + 8 * i and the costume as a
    // byte 4 further on. For player 3 these are offsets 40 and 44.
    rt::write32(cpu, request + 16 + 8 * i, call_from<self, at::gm_801BF648, 0>(cpu, {i}));
    rt::write8(cpu, request + 20 + 8 * i, u8(call_from<self, at::gm_801BF670>(cpu, {i})));
  }
  rt::write32(cpu, request + 12, call_from<self, at::gm_801BF694, 0>(cpu));
  call_from<self, at::lbDvd_80018254>(cpu);
  // Bank masks are 64 bits wide and joined by OR, starting with bit 2 set, so a bank that several
  // fighters share is asked for once. Kind 33 adds nothing.
  u64 banks = 4;
  for (u32 i = 0; i < kDemoPlayers; ++i) {
    const u32 kind = call_from<self, at::gm_801BF648, 1>(cpu, {i});
    if (kind == kNoFighter) continue;
    call_from<self, at::lbAudioAx_80026E84>(cpu, {kind});
    // The 64-bit result comes back with its high word in r3 and its low word in r4. It has to be
    // read before another guest call overwrites them.
    banks |= u64(cpu.regs.gpr[3]) << 32 | cpu.regs.gpr[4];
  }
  call_from<self, at::lbAudioAx_80026EBC>(cpu, {call_from<self, at::gm_801BF694, 1>(cpu)});
  const u64 stage_banks = u64(cpu.regs.gpr[3]) << 32 | cpu.regs.gpr[4];
  call_from<self, at::lbAudioAx_80026F2C>(cpu, {30});
  const u64 all = stage_banks | banks;
  // With 14 in r3 the calling convention skips r4, and the 64-bit mask takes r5 (high word) and r6
  // (low word).
  cpu.regs.gpr[5] = u32(all >> 32);
  cpu.regs.gpr[6] = u32(all);
  cpu.regs.gpr[3] = 14;
  call_guest_at_bl_or_last<self, at::lbAudioAx_8002702C>(cpu);
  call_from<self, at::lbAudioAx_80027168>(cpu);
}

// The defaults are loaded first and the demo's own values written over them. In the other order
// the set-up calls could undo the demo's choices.
void onEnterVs(Cpu& cpu) {
  constexpr u32 self = at::onEnterVs;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 match = call_from<self, at::gm_GetGameModeStateEnterData>(cpu);
  call_from<self, at::gm_80167BC8>(cpu, {save_block(cpu) + kMatchSettings});
  call_from<self, at::gm_LoadRumbleEnabled>(cpu, {match});
  call_from<self, at::gm_LoadAnnouncer>(cpu);
  call_from<self, at::gm_SetupRulesDefaults>(cpu, {match});
  const u8 variant = u8(call_from<self, at::gm_801BF6B8>(cpu));
  // The rules variant takes the top three bits of byte 0, and the mask 0x1F keeps the lower five.
  // Variant 2 becomes 2 << 5 = 0x40. The bit writes that follow start at bit 6, so they leave it
  // intact.
  rt::write8(cpu, match, u8((rt::read8(cpu, match) & 0x1F) | (variant << 5)));
  write_bit(cpu, match, 6, false);
  rt::write32(cpu, match + 16, 0);
  write_bit(cpu, match, 8, false);
  write_bit(cpu, match, 10, true);
  write_bit(cpu, match, 11, true);
  write_bit(cpu, match, 20, true);
  rt::write8(cpu, match + 7, 0);
  rt::write32(cpu, match + 68, at::gm_80183218);
  rt::write32(cpu, match + 52, rt::read32(cpu, at::gm_804DAC88));
  rt::write16(cpu, match + 14, u16(call_from<self, at::gm_801BF694>(cpu)));
  call_from<self, at::gm_SetupAllPlayerDefaults>(cpu, {match + kPlayers});
  // Entry i starts at 96 + 36 * i, so player 3's is at offset 204 of the match data. These writes
  // follow gm_SetupAllPlayerDefaults so that they have the last word.
  for (u32 i = 0; i < kDemoPlayers; ++i) {
    const u32 entry = match + kPlayers + kPlayerSize * i;
    rt::write8(cpu, entry + 0, u8(call_from<self, at::gm_801BF648>(cpu, {i})));
    rt::write8(cpu, entry + 3, u8(call_from<self, at::gm_801BF670>(cpu, {i})));
    rt::write8(cpu, entry + 1, 1);
    rt::write8(cpu, entry + 15, 9);
    rt::write8(cpu, entry + 14, 4);
    write_bit(cpu, entry, 97, false);
    // The variant is read back from the bits stored above. For variant 1, byte 2 of the entry
    // becomes 99; for the others the default stays.
    if ((rt::read8(cpu, match) >> 5) == 1) rt::write8(cpu, entry + 2, 99);
  }
}

// The index in r3 is not checked and must be 0 to 3: index 4 would land on the first costume byte.
// The value is cut to its low byte.
void gm_801BF634(Cpu& cpu) { rt::write8(cpu, kRecord + kKinds + cpu.regs.gpr[3], u8(cpu.regs.gpr[4])); }

void gm_801BF648(Cpu& cpu) { cpu.regs.gpr[3] = rt::read8(cpu, kRecord + kKinds + cpu.regs.gpr[3]); }

void gm_801BF65C(Cpu& cpu) { rt::write8(cpu, kRecord + kCostumes + cpu.regs.gpr[3], u8(cpu.regs.gpr[4])); }

void gm_801BF670(Cpu& cpu) { cpu.regs.gpr[3] = rt::read8(cpu, kRecord + kCostumes + cpu.regs.gpr[3]); }

// Guest memory is big-endian, so the halfword 0x001F is stored as 0x00 at offset 12 and 0x1F at
// offset 13. gm_801BF694 reads back offset 13, so only stage numbers up to 255 return whole.
void gm_801BF684(Cpu& cpu) { rt::write16(cpu, kRecord + kStage, u16(cpu.regs.gpr[3])); }

// The low byte of the stage halfword.
void gm_801BF694(Cpu& cpu) { cpu.regs.gpr[3] = rt::read8(cpu, kRecord + kStage + 1); }

// Random costumes and settings of the in-engine cut-scene, drawn in a fixed
// order from the engine's generator.
void onEnterCutsceneJaskel(Cpu& cpu) {
  constexpr u32 self = at::onEnterCutsceneJaskel;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  // The k-th draw returns after the k-th call of the generator.
  constexpr u32 kDraws = 13;
  // Counts the draws so that each one gets the return address of its own call in the guest
  // routine. The body makes exactly 13, counting the three in the loop, so adding or removing a
  // draw means changing kDraws as well.
  u32 draw = 0;
  const auto random = [&cpu, &draw](u32 range) {
    cpu.regs.gpr[3] = range;
    rt::call_guest(cpu, at::TUL_Randi, return_after_bl_number<self, at::TUL_Randi, kDraws>(cpu, draw++));
    return cpu.regs.gpr[3];
  };
  rt::write8(cpu, at::un_804D6F3C + 1, 1);
  rt::write8(cpu, at::un_804D6F3C + 3, 1);
  call_from<self, at::vi0401_8031D020>(cpu, {14, random(4)});
  // Drawn first but passed as the third argument. Moving this draw into the argument list would
  // swap the two values.
  u32 a = random(4);
  call_from<self, at::un_8031D9E4>(cpu, {14, random(4), a});
  for (const u32 offset : {4u, 5u, 6u}) rt::write8(cpu, at::un_804D6F84 + offset, u8(random(27)));
  a = random(4);
  call_from<self, at::un_8031E110>(cpu, {14, random(4), a});
  rt::write8(cpu, at::un_804D6FD8 + 0, 14);
  rt::write8(cpu, at::un_804D6FD8 + 1, u8(random(4)));
  call_from<self, at::un_8031F980>(cpu, {14, random(4)});
  call_from<self, at::un_803204B0>(cpu, {14, random(4)});
  call_from<self, at::gm_801BEFA4>(cpu, {random(8)});
  call_from<self, at::gm_801BEFC0>(cpu, {random(4)});
}

void onExitRegendCongrats(Cpu& cpu) {
  constexpr u32 self = at::onExitRegendCongrats;
  rt::Frame frame = rt::frame_enter(cpu, 8);
  call_from<self, at::gm_SetPendingGameMode>(cpu, {0});
  call_from<self, at::gm_SetNewGameModePending>(cpu);
}

void onEnterMovie(Cpu& cpu) {
  constexpr u32 self = at::onEnterMovie;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 request = call_from<self, at::lbDvd_GetPreloadCacheScene>(cpu);
  call_from<self, at::lbDvd_SetupVsPreloadCache>(cpu);
  // Cleared after lbDvd_SetupVsPreloadCache, so the zero stands whatever that call stored, and
  // before lbDvd_80018254 is called.
  rt::write32(cpu, request + 4, 0);
  call_from<self, at::lbDvd_80018254>(cpu);
}

// The single-byte fields use shared load and store templates, with the record and offset fixed at
// build time, and three exits share tear_down_movie. The last column must match how the guest
// returns a value. Rows stay in ascending address order.
constexpr Port kPorts[] = {
    {at::onExitTitle, onExitTitle, rt::return_kind::none},
    {at::gm_SetupTitleDemo, gm_SetupTitleDemo, rt::return_kind::none},
    {at::gm_PreloadTitleDemo, gm_PreloadTitleDemo, rt::return_kind::none},
    {at::onEnterVs, onEnterVs, rt::return_kind::none},
    {at::gm_801BF634, gm_801BF634, rt::return_kind::none},
    {at::gm_801BF648, gm_801BF648, rt::return_kind::r3},
    {at::gm_801BF65C, gm_801BF65C, rt::return_kind::none},
    {at::gm_801BF670, gm_801BF670, rt::return_kind::r3_byte},
    {at::gm_801BF684, gm_801BF684, rt::return_kind::none},
    {at::gm_801BF694, gm_801BF694, rt::return_kind::r3_byte},
    {at::gm_801BF6A8, store_record_byte<kRecord, kRulesVariant>, rt::return_kind::none},
    {at::gm_801BF6B8, load_record_byte<kRecord, kRulesVariant>, rt::return_kind::r3_byte},
    {at::gm_801BF6C8, store_record_byte<kRecord, kFirstFeatured>, rt::return_kind::none},
    {at::gm_801BF6D8, load_record_byte<kRecord, kFirstFeatured>, rt::return_kind::r3},
    {at::gm_801BF6E8, store_record_byte<kRecord, kSecondFeatured>, rt::return_kind::none},
    {at::gm_801BF6F8, load_record_byte<kRecord, kSecondFeatured>, rt::return_kind::r3},
    {at::gm_801BF708, store_record_byte<kRecord, kStartScene>, rt::return_kind::none},
    {at::gm_801BF718, load_record_byte<kRecord, kStartScene>, rt::return_kind::r3_byte},
    {at::onEnterCutsceneJaskel, onEnterCutsceneJaskel, rt::return_kind::none},
    {at::onExitRegendCongrats, onExitRegendCongrats, rt::return_kind::none},
    {at::onEnterMovie, onEnterMovie, rt::return_kind::none},
    {at::onExitMovie, tear_down_movie, rt::return_kind::none},
    {at::onExitHowto, tear_down_movie, rt::return_kind::none},
    {at::onExitOmake15, tear_down_movie, rt::return_kind::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_gm_gmopeningmode
