// The scene's entry (select record, data files, texts, then the whole screen),
// its frame handler (preload cache, menu exit, leave requests) and its exit
// (data files freed, the leave request reported, the fighters' sound banks).
#include "game/tu/vantor__mn__mncharsel/guest_addresses.h"
#include "game/tu/vantor__mn__mncharsel/ports.h"
#include "game/shared/saved_registers.h"

namespace korv::game::tu::u_vantor_mn_mncharsel {
namespace {

// Runs the select scene from entry to exit. Entry stores the select record, loads the archives and
// texts, and only then builds the screen out of them. The frame handler keeps the preload cache
// current and acts on the one-byte request in mnCharSel_804D6CF6, which leaves the scene or opens
// a menu over it. Exit frees the archives and copies that same byte into the record, so the
// request has to last until then. Preloading and bank gathering pick fighters by the same test:
// the entry is in play and its token is not held.
constexpr u32 kPreloadEntries = 16;  // preload cache scene record: entry i at +16 + 8 i
constexpr u32 kPreloadEntrySize = 8;
constexpr u32 kPreloadCostume = 4;
constexpr u32 kTokenHolder = cs::token::holder;
constexpr u8 kInPlayLastType = 1;
constexpr u32 kMenuMode = 1;             // major mode the menu-exit input changes to
constexpr u32 kScreenClasses[2] = {1, 8};  // object classes the menus over the screen replace
constexpr u32 kBackSound = 0;
constexpr u32 kForwardSound = 1;
constexpr u32 kLeaveSound = 327;
constexpr u32 kScreenSoundGroups = 18;
constexpr u32 kFighterSoundGroups = 20;
constexpr u32 kScreenSoundBank = 8;

bool in_play(Cpu& cpu, u32 entry) { return rt::read8(cpu, entry + match_start::player::slot_type) <= kInPlayLastType; }
bool token_free(Cpu& cpu, u32 i) { return rt::read8(cpu, token_of(cpu, i) + kTokenHolder) == 0; }
// The byte is sign-extended, so a kind of 0xFF reaches the cache and the bank lookup as
// 0xFFFFFFFF, not as 255.
u32 kind_of(Cpu& cpu, u32 entry) { return u32(i32(i8(rt::read8(cpu, entry + match_start::player::character_kind)))); }

void preload_entry(Cpu& cpu, u32 record, u32 slot, u32 entry) {
  // Slot 2, for example, has its kind word at +32 and its costume byte at +36.
  const u32 at = record + kPreloadEntries + kPreloadEntrySize * slot;
  rt::write32(cpu, at, kind_of(cpu, entry));
  rt::write8(cpu, at + kPreloadCostume, rt::read8(cpu, entry + match_start::player::costume));
}

void no_preload(Cpu& cpu, u32 record, u32 slot) {
  // Only the kind word is overwritten; the costume byte keeps its old value.
  rt::write32(cpu, record + kPreloadEntries + kPreloadEntrySize * slot, cs::kNoKind);
}

// Screen mode 1 has three player entries, the other four-slot modes four.
u32 multi_slot_entries(Cpu& cpu) { return screen_mode(cpu) == 1 ? 3 : 4; }

void refresh_preload(Cpu& cpu) {
  const u32 record = call_from<kBody, at::lbDvd_GetPreloadCacheScene>(cpu);
  if (slot_count(cpu) == 1) {
    // A one-slot screen fills the cache by role, not by port: the human goes to cache slot 0 with
    // token 0 and the partner to slot 1 with token 1, whichever entries they come from.
    const u32 human = entry_of(cpu, human_port(cpu));
    if (!in_play(cpu, human) || !token_free(cpu, 0))
      no_preload(cpu, record, 0);
    else
      preload_entry(cpu, record, 0, human);
    // A partner out of play leaves its preload entry as it was.
    const u32 partner = entry_of(cpu, partner_slot(cpu));
    if (in_play(cpu, partner)) {
      if (!token_free(cpu, 1))
        no_preload(cpu, record, 1);
      else
        preload_entry(cpu, record, 1, partner);
    }
  } else {
    const u32 n = multi_slot_entries(cpu);
    for (u32 i = 0; i < n; ++i) {
      const u32 entry = entry_of(cpu, i);
      if (!in_play(cpu, entry) || !token_free(cpu, i))
        no_preload(cpu, record, i);
      else
        preload_entry(cpu, record, i, entry);
    }
  }
  call_from<kBody, at::lbDvd_80018254>(cpu);
}

template <u32 K>
void clear_screen_objects(Cpu& cpu) {
  call_from<kBody, at::mn_8022F138, K>(cpu, {kScreenClasses[0], kScreenClasses[1]});
  call_from<kBody, at::TUL_SisLib_803A5E70, K>(cpu);
}

// A menu opened over the screen: the screen's objects go, the menu comes,
// the request is handed over.
template <u32 K, u32 Menu>
void open_menu(Cpu& cpu, u32 second_argument) {
  clear_screen_objects<K>(cpu);
  call_from<kBody, Menu>(cpu, {rt::read32(cpu, cs::at::mnCharSel_804D6CD4), second_argument});
  // Replacing the request sends the following frames to the default case of the frame handler's
  // switch. Left as it was, it would open the menu again on the next frame.
  rt::write8(cpu, cs::at::mnCharSel_804D6CF6, cs::leave::kHandedOver);
  // The frame handler and leave_forward already use call numbers 0 to 2 for this sound function,
  // so menus 1 and 2 take 3 and 4.
  call_from<kBody, at::lbAudioAx_80024030, K + 2>(cpu, {kForwardSound});
}

void leave_forward(Cpu& cpu) {
  // Every port in play is checked against the first token only, as the
  // screen always has.
  for (u32 i = 0; i < 4; ++i) {
    if (rt::read8(cpu, cs::port_state_of(i) + cs::port_state::slot_type) == cs::port_state::kNotInPlay) continue;
    if (!token_free(cpu, 0)) rt::write8(cpu, cs::at::mnCharSel_804D6CF6, cs::leave::kRunning);
  }
  // A request put back to running cancels the leave: no sound is played and the screen carries on.
  if (rt::read8(cpu, cs::at::mnCharSel_804D6CF6) == cs::leave::kRunning) return;
  call_from<kBody, at::gm_801A4B60, 1>(cpu);
  // A four-slot screen plays sound 327 in addition to the forward sound.
  if (slot_count(cpu) == 4) call_from<kBody, at::lbAudioAx_8002411C>(cpu, {kLeaveSound});
  call_from<kBody, at::lbAudioAx_80024030, 1>(cpu, {kForwardSound});
}

template <u32 K>
void release_archive(Cpu& cpu, u32 global) {
  const u32 archive = rt::read32(cpu, global);
  // A zero global means there is nothing to free. Clearing it after the free keeps a second call
  // from freeing the same archive twice.
  if (archive == 0) return;
  call_from<kBody, at::lbArchive_80016EFC, K>(cpu, {archive});
  rt::write32(cpu, global, 0);
}

// A 64-bit set of sound banks, split into the two words the 32-bit guest passes it in. Both start
// at zero, so a screen without a chosen fighter yields an empty set.
struct BankMask {
  u32 high = 0;
  u32 low = 0;
};

template <u32 K>
void add_banks(Cpu& cpu, BankMask& mask, u32 entry) {
  call_from<kBody, at::lbAudioAx_80026E84, K>(cpu, {kind_of(cpu, entry)});
  // The 64-bit result comes back in r3 (high) and r4 (low), so both are read before another guest
  // call can overwrite them. With OR, two players on the same fighter simply share its bits.
  mask.high |= cpu.regs.gpr[3];
  mask.low |= cpu.regs.gpr[4];
}

BankMask chosen_fighters_banks(Cpu& cpu) {
  BankMask mask;
  // The roles and tokens match those in refresh_preload, so the partner is tested against token 1
  // whatever its entry number.
  if (slot_count(cpu) == 1) {
    const u32 human = entry_of(cpu, human_port(cpu));
    if (in_play(cpu, human) && token_free(cpu, 0)) add_banks<0>(cpu, mask, human);
    const u32 partner = entry_of(cpu, partner_slot(cpu));
    if (in_play(cpu, partner) && token_free(cpu, 1)) add_banks<1>(cpu, mask, partner);
    return mask;
  }
  const u32 n = multi_slot_entries(cpu);
  for (u32 i = 0; i < n; ++i) {
    const u32 entry = entry_of(cpu, i);
    if (in_play(cpu, entry) && token_free(cpu, i)) add_banks<2>(cpu, mask, entry);
  }
  return mask;
}

// The 64-bit bank mask goes in r5:r6; r4 is left as it is.
template <u32 Caller>
void mark_banks(Cpu& cpu, u32 groups, u32 high, u32 low) {
  // The PowerPC calling convention starts a 64-bit argument at an odd register, so with the groups
  // in r3 the mask skips r4.
  cpu.regs.gpr[3] = groups;
  cpu.regs.gpr[5] = high;
  cpu.regs.gpr[6] = low;
  call_from<Caller, at::lbAudioAx_8002702C>(cpu);
}

}  // namespace

void mnCharSel_Scene_OnEnter(Cpu& cpu) {
  constexpr u32 self = at::mnCharSel_Scene_OnEnter;
  // The record arrives in r3 and has to be taken before the calls below reuse that register.
  const u32 record = cpu.regs.gpr[3];
  const SavedFrame frame = enter_frame_saving_each(cpu, 32, 30);
  cpu.regs.gpr[4] = cs::at::mnCharSel_803F0A48 & 0xFFFF0000u;
  cpu.regs.gpr[31] = cs::at::mnCharSel_803F0A48;
  cpu.regs.gpr[30] = record;
  call_from<self, at::lbCardNew_AllocWorkArea>(cpu);
  call_from<self, at::lbCardGame_LoadArchive>(cpu, {0});
  rt::write32(cpu, cs::at::mnCharSel_804D6CB0, record);
  // The record's first halfword counts ports from 1, so 3 gives port 2. A zero ends up as 0xFF in
  // the byte, which reads back as -1; the screen construction turns that into 0 on one-slot
  // screens.
  const u32 human = rt::read16(cpu, record) - 1;
  rt::write8(cpu, cs::at::mnCharSel_804D6CF8, 0);
  rt::write8(cpu, cs::at::mnCharSel_804D6CF0, u8(human));
  cpu.regs.gpr[0] = 0;
  cpu.regs.gpr[3] = human;
  // The counter in memory is also the index asked for, so the loop stops at the first slot without
  // a name, or at kNameSlots. With names in slots 0 to 2 it stops at 3, and the byte stored after
  // the loop is 4.
  for (;;) {
    const u8 n = rt::read8(cpu, cs::at::mnCharSel_804D6CF8);
    cpu.regs.gpr[3] = n;
    if (n >= cs::kNameSlots) break;
    if (call_from<self, at::GetNameText>(cpu, {n}) == 0) break;
    const u8 old = rt::read8(cpu, cs::at::mnCharSel_804D6CF8);
    rt::write8(cpu, cs::at::mnCharSel_804D6CF8, u8(old + 1));
    cpu.regs.gpr[3] = old;
    cpu.regs.gpr[0] = u8(old + 1);
  }
  const u8 names = rt::read8(cpu, cs::at::mnCharSel_804D6CF8);
  // This reads back as a signed -1 and is passed to name entry in that form if nothing has changed
  // it.
  rt::write8(cpu, cs::at::mnCharSel_804D6CF9, 0xFF);
  rt::write8(cpu, cs::at::mnCharSel_804D6CF8, u8(names + 1));
  for (u32 i = 0; i < 4; ++i) rt::write8(cpu, cs::port_state_of(i) + cs::port_state::chosen, 0);
  cpu.regs.gpr[0] = 0;
  call_from<self, at::lbAudioAx_80026F2C>(cpu, {kScreenSoundGroups});
  mark_banks<self>(cpu, 2, 0, kScreenSoundBank);
  call_from<self, at::lbAudioAx_80027168>(cpu);
  call_from<self, at::lbAudioAx_80027648>(cpu);
  // The first archive supplies the data table below; the second is handed to the menus opened over
  // the screen.
  const bool jp = call_from<self, at::lbLang_IsSavedLanguageJP, 0>(cpu) != 0;
  rt::write32(cpu, cs::at::mnCharSel_804D6CD0,
              jp ? call_from<self, at::lbArchive_LoadArchive, 0>(cpu, {at::file_1_jp})
                 : call_from<self, at::lbArchive_LoadArchive, 2>(cpu, {at::file_1}));
  rt::write32(cpu, cs::at::mnCharSel_804D6CD4,
              jp ? call_from<self, at::lbArchive_LoadArchive, 1>(cpu, {at::file_2_jp})
                 : call_from<self, at::lbArchive_LoadArchive, 3>(cpu, {at::file_2}));
  // The table and the models 16 bytes into it lie inside the first archive, so both addresses hold
  // only while that archive stays loaded.
  const u32 table = call_from<self, at::TUL_ArchiveGetPublicAddress>(
      cpu, {rt::read32(cpu, cs::at::mnCharSel_804D6CD0), at::data_table_symbol});
  rt::write32(cpu, cs::at::css_data_table, table);
  cpu.regs.gpr[0] = rt::read32(cpu, cs::at::css_data_table) + 16;
  rt::write32(cpu, cs::at::css_models, cpu.regs.gpr[0]);
  const bool jp_text = call_from<self, at::lbLang_IsSavedLanguageJP, 1>(cpu) != 0;
  call_from<self, at::TUL_SisLib_803A62A0>(cpu, {0, jp_text ? at::text_file_jp : at::text_file, at::text_symbol});
  cpu.regs.gpr[0] = 0;
  // With this flag at zero the construction skips its reset of byte +8 in the player entries.
  rt::write8(cpu, cs::at::mnCharSel_804D6CF4, 0);
  call_from<self, at::mnCharSel_802640A0>(cpu);
  leave_saved_frame(cpu, frame);
}

void mnCharSel_Scene_OnFrame(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  rt::write32(cpu, cs::at::mnCharSel_804D6CEC, rt::read32(cpu, cs::at::mnCharSel_804D6CEC) + 1);
  // Later request values leave the cache as the last refresh wrote it.
  if (rt::read8(cpu, cs::at::mnCharSel_804D6CF6) <= cs::leave::kForward) refresh_preload(cpu);
  // The menu exit is tested before the requests and returns, so it wins over a request pending in
  // the same frame.
  if (call_from<kBody, at::mn_8022F218>(cpu) != 0) {
    call_from<kBody, at::lbAudioAx_80024030, 0>(cpu, {kBackSound});
    call_from<kBody, at::lb_800145F4>(cpu);
    clear_screen_objects<0>(cpu);
    call_from<kBody, at::mn_8022F268>(cpu);
    call_from<kBody, at::gm_ChangeGameModeAfterCurrentScene>(cpu, {kMenuMode});
    call_from<kBody, at::gm_801A4B60, 0>(cpu);
    return;
  }
  // The construction sets this byte to 30. It counts down to 0 and stays there; without the test
  // it would wrap to 255.
  if (const u8 wait = rt::read8(cpu, cs::at::mnCharSel_804D6CF2); wait != 0)
    rt::write8(cpu, cs::at::mnCharSel_804D6CF2, u8(wait - 1));
  switch (rt::read8(cpu, cs::at::mnCharSel_804D6CF6)) {
    case cs::leave::kForward:
      leave_forward(cpu);
      return;
    case cs::leave::kBack:
      call_from<kBody, at::gm_801A4B60, 2>(cpu);
      call_from<kBody, at::lbAudioAx_80024030, 2>(cpu, {kBackSound});
      return;
    case cs::leave::kRuleMenu:
      open_menu<1, at::mn_80231804>(cpu, 1);
      return;
    case cs::leave::kNameEntry:
      open_menu<2, at::mnNameNew_EnterFromMnCharSel>(
          cpu, u32(i32(i8(rt::read8(cpu, cs::at::mnCharSel_804D6CF9)))));
      return;
    default:
      return;
  }
}

void mnCharSel_Scene_OnExit(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  call_from<kBody, at::TUL_SisLib_803A5FBC>(cpu);
  release_archive<0>(cpu, cs::at::mnCharSel_804D6CD0);
  release_archive<1>(cpu, cs::at::mnCharSel_804D6CD4);
  // The raw value is reported, so a menu opened over the screen shows up in the record as
  // kHandedOver.
  const u8 request = rt::read8(cpu, cs::at::mnCharSel_804D6CF6);
  rt::write8(cpu, select_record(cpu) + css_data::exit_kind, request);
  if (rt::read8(cpu, cs::at::mnCharSel_804D6CF6) != cs::leave::kRunning) return;
  const BankMask mask = chosen_fighters_banks(cpu);
  call_from<kBody, at::lbAudioAx_80026F2C>(cpu, {kFighterSoundGroups});
  mark_banks<kBody>(cpu, 4, mask.high, mask.low);
  call_from<kBody, at::lbAudioAx_80027168>(cpu);
}

}  // namespace korv::game::tu::u_vantor_mn_mncharsel
