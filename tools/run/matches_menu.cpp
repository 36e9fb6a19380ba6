/*
 * Hooks the guest's main menu entry to edit the save data in guest memory and to choose the page
 * and item the menu opens on. install_main_menu_settings turns the environment into arguments for
 * hook_main_menu_enter, which builds one ScriptedMenu shared by the hook and the caller. Each
 * entry runs enter, where two flags decide what happens: the save edit runs once, while the menu
 * request can be armed again through drive_matches.
 */
#include "run/matches_menu.h"

#include <fmt/format.h>

#include <algorithm>

#include "rt/access.h"
#include "rt/bytes.h"
#include "rt/call_indirect.h"
#include "base/payloads.h"
#include "rt/hooks.h"
#include "rt/sprs.h"
#include "run/environment.h"
#include "run/seeded_draws.h"
#include "run/settings.h"
#include "sdk/guest_symbols.h"

namespace korv::run {
namespace {

// Upper bound for SAVE_POKE offsets; the last one accepted is 0x10A2F.
constexpr u32 kSaveBlockSize = 68'144;
constexpr u32 kUnlockFlags = 0x186C;
constexpr u32 kFighterRecords = 0x1F2C;
// The fields fill a record exactly: the single-player part starts at 0x84 (132) and takes 16 + 12
// + 4 + 8 = 40 bytes. 25 records of 172 bytes from 0x1F2C end at 0x2FF8, where the name records
// begin.
constexpr u32 kFighterRecordSize = 172;
constexpr u32 kFighters = 25;
constexpr u32 kMatchesPlayed = 0x18B0;
constexpr u32 kSelectionKinds = 26;
constexpr u32 kSinglePlayerRecords = 0x84;
constexpr u32 kNameRecords = 0x2FF8;
constexpr u32 kNameRecordSize = 420;
// There are 9 bytes between the text and the rumble byte: four two-byte letters and the
// terminator. A longer name would run into that byte.
constexpr u32 kNameText = 0x198;
constexpr u32 kNameRumble = 0x1A1;
constexpr u64 kNameSlots = 120;
constexpr std::string_view kSavePokeSyntax = "SAVE_POKE=OFFSET=BYTE[,...]";

struct SavePoke {
  u32 offset;
  u8 value;
};

// Both sides are hexadecimal, so "186C=FF" means offset 0x186C and value 255. An item without "="
// leaves both values empty and takes the same error path. The reads of offset and value rely on
// vozaz not returning.
SavePoke parse_save_poke(const std::string& item) {
  const std::size_t equals = item.find('=');
  const std::string_view text = item;
  const bool paired = equals != std::string::npos;
  const std::optional<u32> offset = paired ? parse_hex_address(text.substr(0, equals)) : std::nullopt;
  const std::optional<u8> value = paired ? parse_hex_byte(text.substr(equals + 1)) : std::nullopt;
  if (!offset || !value) vozaz(fmt::format("{}: not OFFSET=BYTE: {}", kSavePokeSyntax, item));
  if (*offset >= kSaveBlockSize) vozaz(fmt::format("{}: {} is past the save block", kSavePokeSyntax, item));
  return SavePoke{*offset, *value};
}

// A guest function called from a hook; the hooked code gets its registers
// back, only the time the call took stays.
void call_keeping_registers(rt::Cpu& cpu, u32 target) {
  const rt::Regs saved = rt::clone_regs(cpu.regs);
  rt::call_indirect(cpu, target, {});
  // Has to be read before the restore, which puts the old timebase back with the other registers.
  // The call's writes to guest memory stay.
  const u64 now = cpu.regs.timebase;
  rt::restore_regs(cpu.regs, saved);
  cpu.regs.timebase = now;
}

// Full-width "N" and three full-width digits.
std::vector<u8> name_text(u32 number) {
  // Each character is 0x82 and a second byte, 0x4F being the digit 0. Number 7 gives 82 6D 82 4F
  // 82 4F 82 56. Numbers from 1,000 up would make the text longer than four letters; the cap on
  // name slots keeps them out.
  std::vector<u8> text = {0x82, 0x6D};
  for (const char digit : fmt::format("{:03}", number)) text.insert(text.end(), {0x82, u8(0x4F + (digit - '0'))});
  return text;
}

}  // namespace

class ScriptedMenu {
 public:
  ScriptedMenu(bool unlock_all, u32 menu, std::optional<u64> records_seed, u64 names,
               std::optional<u64> records_1p_seed, std::vector<SavePoke> pokes)
      : unlock_all_(unlock_all), records_seed_(records_seed), names_(std::min(names, kNameSlots)),
        records_1p_seed_(records_1p_seed), pokes_(std::move(pokes)),
        save_pointer_(sdk::guest_symbol_address("gmMainLib_804D3EE0")),
        name_end_(sdk::guest_symbol_address("mnName_StringTerminator")) {
    // Bit 0 tells a request for page 0, item 0 from no request. 0x020301 gives page 3 and item 2.
    if (menu & 1) page_and_item_ = std::pair{u8(menu >> 8), u8(menu >> 16)};
    if (unlock_all_)
      for (const char* name : {"gm_80164F18", "gm_8016468C", "gm_8017297C", "gm_801741FC"})
        unlocks_.push_back(sdk::guest_symbol_address(name));
  }

  void enter(rt::Cpu& cpu) {
    if (!save_edited_) {
      // Set before the edit, so an entry reached from one of the edit's guest calls would not
      // start it again.
      save_edited_ = true;
      // save_pointer_ is the address of a pointer, followed only now, at the entry, rather than
      // when the hook is installed.
      edit_save(cpu, rt::read32(cpu, save_pointer_));
    }
    if (page_and_item_ && armed_) {
      armed_ = false;
      // r3 still holds the enter record even after the save edit, because the unlock calls put the
      // registers back.
      const u32 record = cpu.regs.gpr[3];
      rt::write8(cpu, record, page_and_item_->first);
      rt::write8(cpu, record + 1, page_and_item_->second);
    }
  }

  // Affects only the page and item; the save edit is not repeated.
  void rearm() { armed_ = true; }

 private:
  void edit_save(rt::Cpu& cpu, u32 block) {
    if (unlock_all_) {
      rt::write8(cpu, block + kUnlockFlags, 0xFF);
      for (const u32 unlock : unlocks_) call_keeping_registers(cpu, unlock);
    }
    if (records_seed_) {
      // Each of the two record settings has its own generator, so turning one on does not change
      // the other's values. The order of the draws decides which record gets which number:
      // changing the loops changes the save that a seed produces.
      SeededDraws draws(*records_seed_);
      for (u32 fighter = 0; fighter < kFighters; ++fighter)
        for (u32 opponent = 0; opponent < kFighters; ++opponent)
          rt::write16(cpu, block + kFighterRecords + kFighterRecordSize * fighter + 2 * opponent,
                      u16(draws.below(100)));
      for (u32 kind = 0; kind < kSelectionKinds; ++kind)
        rt::write16(cpu, block + kMatchesPlayed + 2 * kind, u16(draws.below(1000)));
    }
    // Slots count from 0 and names from 1, so slot 0 gets "N001". With no names asked for, the
    // loop does nothing.
    for (u32 slot = 0; slot < names_; ++slot) {
      const u32 record = block + kNameRecords + kNameRecordSize * slot;
      std::vector<u8> text = name_text(slot + 1);
      text.push_back(rt::read8(cpu, name_end_));
      rt::write_bytes(cpu, record + kNameText, text);
      rt::write8(cpu, record + kNameRumble, 1);
    }
    if (records_1p_seed_) {
      SeededDraws draws(*records_1p_seed_);
      for (u32 fighter = 0; fighter < kFighters; ++fighter) {
        // `at` moves through the record with the writes: 0x84, 0x94 after the scores, 0xA0 after
        // the counts, 0xA4 after the 16-bit scores and 0xAC at the end. The steps must match the
        // widths written.
        u32 at = block + kFighterRecords + kFighterRecordSize * fighter + kSinglePlayerRecords;
        for (int score = 0; score < 4; ++score, at += 4) rt::write32(cpu, at, draws.below(1'000'000));
        for (int count = 0; count < 3; ++count, at += 4) rt::write32(cpu, at, draws.below(100'000));
        for (int score = 0; score < 2; ++score, at += 2) rt::write16(cpu, at, u16(draws.below(1000)));
        for (int score = 0; score < 2; ++score, at += 4) rt::write32(cpu, at, draws.below(1000));
      }
    }
    // Comes last, so a poke wins over what the other settings wrote, and the later of two pokes at
    // one offset wins.
    for (const SavePoke& poke : pokes_) rt::write8(cpu, block + poke.offset, poke.value);
  }

  bool unlock_all_;
  std::optional<u64> records_seed_;
  u64 names_;
  std::optional<u64> records_1p_seed_;
  std::vector<SavePoke> pokes_;
  u32 save_pointer_;
  u32 name_end_;
  std::vector<u32> unlocks_;
  std::optional<std::pair<u8, u8>> page_and_item_;
  bool save_edited_ = false;
  // Starts true, so the first entry applies the request without a call to rearm.
  bool armed_ = true;
};

std::shared_ptr<ScriptedMenu> hook_main_menu_enter(rt::Cpu& cpu, bool unlock_all, u32 menu,
                                                   std::optional<u64> records_seed, u64 names, bool records_1p,
                                                   u64 records_1p_seed, const std::vector<std::string>& save_pokes) {
  // The items are parsed before the hook is added, so a bad one stops the run first.
  std::vector<SavePoke> pokes;
  for (const std::string& item : save_pokes) pokes.push_back(parse_save_poke(item));
  // The flag and the seed become one optional, which keeps 0 usable as a seed.
  auto state = std::make_shared<ScriptedMenu>(unlock_all, menu, records_seed, names,
                                              records_1p ? std::optional(records_1p_seed) : std::nullopt,
                                              std::move(pokes));
  // The hook holds its own share of the state, which therefore outlives a caller that drops the
  // returned pointer.
  rt::add_hook(cpu, sdk::guest_symbol_address("mnMain_Scene_OnEnter"),
               rt::make_hook([state](rt::Cpu& c) { state->enter(c); }));
  return state;
}

void drive_matches(ScriptedMenu& menu, rt::Cpu&) { menu.rearm(); }

std::shared_ptr<ScriptedMenu> install_main_menu_settings(rt::Cpu& cpu) {
  const bool unlock_all = switch_setting("UNLOCK_ALL");
  u32 menu = 0;
  if (const std::optional<std::string> text = env_text("MENU")) {
    constexpr std::string_view kSyntax = "MENU=KIND,SELECTION";
    std::vector<u8> values;
    for (const std::string_view item : comma_items(*text)) values.push_back(checked_decimal<u8>(item, kSyntax));
    // MENU=3,2 packs to 0x020301; MENU=3 leaves the selection at 0 and packs to 0x000301.
    menu = 1 | u32(values[0]) << 8 | (values.size() > 1 ? u32(values[1]) << 16 : 0);
  }
  const std::optional<u64> records = checked_setting<u64>("RECORDS", "RECORDS=SEED");
  const u64 names = checked_setting<u64>("NAMES", "NAMES=N").value_or(0);
  const std::optional<u64> records_1p = checked_setting<u64>("RECORDS_1P", "RECORDS_1P=SEED");
  const std::optional<std::string> pokes = env_text("SAVE_POKE");
  // Seeds are tested for presence, not value, so RECORDS=0 still installs the hook. MENU=0,0 does
  // too, because bit 0 makes `menu` nonzero.
  if (!unlock_all && !menu && !records && names == 0 && !records_1p && !pokes) return nullptr;
  std::vector<std::string> poke_items;
  if (pokes)
    for (const std::string_view item : comma_split(*pokes)) poke_items.emplace_back(item);
  return hook_main_menu_enter(cpu, unlock_all, menu, records, names, records_1p.has_value(), records_1p.value_or(0),
                              poke_items);
}

}  // namespace korv::run
