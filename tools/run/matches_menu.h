#pragma once
// The scripted menu: a hook on the main menu's entry (mnMain_Scene_OnEnter,
// whose r3 is the menu's enter record: +0 the page shown first, +1 the item
// selected on it) that sets the save data up and opens the menu where a
// scripted run wants it. What it does is the least its settings name:
// - at the first entry, once, in this order, on the save block B (the block
//   whose address gmMainLib_804D3EE0 holds): UNLOCK_ALL runs the game's own
//   full unlock (B + 0x186C = 0xFF, then the guest functions gm_80164F18,
//   gm_8016468C, gm_8017297C and gm_801741FC, the caller's registers kept);
//   RECORDS=SEED draws the versus records of the 25 fighters (the 25 u16
//   knock-out counts at B + 0x1F2C + 172 s, each below 100) and the matches
//   played of the 26 selection kinds (u16 at B + 0x18B0 + 2 s, each below
//   1,000); NAMES=N (at most 120) writes the names "N001", "N002", ... in
//   full-width letters into the first N name slots (text at
//   B + 0x2FF8 + 420 s + 0x198, ended by the byte at mnName_StringTerminator;
//   byte + 0x1A1 = 1) ; RECORDS_1P=SEED draws the single-player records of
//   the 25 fighters (at their record + 0x84: four scores below 1,000,000,
//   three counts below 100,000, two u16 and two u32 multi-man scores below
//   1,000); SAVE_POKE items OFFSET=BYTE (both hexadecimal) write each BYTE
//   at B + OFFSET;
// - MENU=KIND,SELECTION: the enter record's page becomes KIND and its item
//   SELECTION, at the first entry and at the first entry after each forced
//   game mode (drive_matches), so that a scripted run starts each time from
//   the same menu.
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "rt/cpu.h"

namespace korv::run {

class ScriptedMenu;

// Hooks the main menu's entry. `menu` is the packed request: bit 0 set when
// given, KIND in bits 8 to 15, SELECTION in bits 16 to 23. A bad SAVE_POKE
// item is fatal "SAVE_POKE=OFFSET=BYTE[,...]: {error}".
std::shared_ptr<ScriptedMenu> hook_main_menu_enter(rt::Cpu& cpu, bool unlock_all, u32 menu,
                                                   std::optional<u64> records_seed, u64 names, bool records_1p,
                                                   u64 records_1p_seed, const std::vector<std::string>& save_pokes);

// A forced game mode was applied: the menu request holds again for the next
// entry.
void drive_matches(ScriptedMenu& menu, rt::Cpu& cpu);

// UNLOCK_ALL, MENU, RECORDS, NAMES, RECORDS_1P and SAVE_POKE; the hook when
// one of them asks for it (NAMES only when not 0), else null. Bad values are
// fatal "MENU=KIND,SELECTION: ...", "RECORDS=SEED: ...", "NAMES=N: ...",
// "RECORDS_1P=SEED: ...".
std::shared_ptr<ScriptedMenu> install_main_menu_settings(rt::Cpu& cpu);

}  // namespace korv::run
