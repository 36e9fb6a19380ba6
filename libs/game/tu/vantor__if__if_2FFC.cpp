// Developer menu entries: the submenu opener, the start-or-close and
// close-only menu callbacks, scene jumps, the debug match set-up from the
// debug settings block, the language entry and the saved-data byte editor.
#include "game/guest_data.h"
#include "game/port.h"
#include "game/shared/debug_menu_callbacks.h"
#include "game/shared/guest_calls.h"

namespace korv::game::tu::u_vantor_if_if_2FFC {
namespace {

namespace at {
constexpr u32 lbLang_SetSavedLanguage = 0x8000AE18;
constexpr u32 gmMainLib_8015FB68 = 0x8015FB68;
constexpr u32 gm_SetupAllPlayerDefaults = 0x80167A14;
constexpr u32 gm_SetupRulesDefaults = 0x80167A64;
constexpr u32 un_802FFCD0 = 0x802FFCD0;
constexpr u32 un_802FFD94 = 0x802FFD94;
constexpr u32 fn_802FFE0C = 0x802FFE0C;
constexpr u32 fn_802FFE6C = 0x802FFE6C;
constexpr u32 un_802FFEA4 = 0x802FFEA4;
constexpr u32 un_802FFEE0 = 0x802FFEE0;
constexpr u32 un_802FFF2C = 0x802FFF2C;
constexpr u32 un_803001DC = 0x803001DC;
constexpr u32 un_80300218 = 0x80300218;
constexpr u32 un_80300248 = 0x80300248;
constexpr u32 un_80300290 = 0x80300290;
constexpr u32 un_803002FC = 0x803002FC;
constexpr u32 un_80300338 = 0x80300338;
constexpr u32 un_80300378 = 0x80300378;
constexpr u32 un_803003C4 = 0x803003C4;
constexpr u32 un_80300410 = 0x80300410;
constexpr u32 un_803FA258 = 0x803FA258;  // the debug settings block
}  // namespace at

// Words of the debug settings block.
constexpr u32 setting(u32 offset) { return at::un_803FA258 + offset; }
constexpr u32 kLanguage = setting(0x00);
constexpr u32 kLanguageEntryEnabled = setting(0x04);
constexpr u32 kRulesHalf14 = setting(0x08);
constexpr u32 kRulesByte8 = setting(0x0C);
// Four words from here, one per player, as for the other player settings that un_802FFF2C reads
// with an offset of 4 * i. Though stored as words, most are cut to a byte, halfword or bit when
// copied.
constexpr u32 kPlayerByte0 = setting(0x10);
constexpr u32 kPlayerByte1 = setting(0x24);
constexpr u32 kPlayerByte3 = setting(0x38);
constexpr u32 kPlayerByte7 = setting(0x48);
constexpr u32 kPlayerByte9 = setting(0x58);
constexpr u32 kPlayerHalf18 = setting(0x68);
constexpr u32 kPlayerSingle24 = setting(0x78);
constexpr u32 kPlayerSingle28 = setting(0x88);
constexpr u32 kPlayerSingle32 = setting(0x98);
constexpr u32 kPlayerByte14 = setting(0xA8);
constexpr u32 kPlayerByte15 = setting(0xB8);
constexpr u32 kMatchType = setting(0xC8);
constexpr u32 kMinutes = setting(0xCC);
constexpr u32 kSeconds = setting(0xD0);
// A single word shared by the four players, unlike its neighbours.
constexpr u32 kPlayerByte2 = setting(0xD4);
constexpr u32 kRulesByte11 = setting(0xD8);
constexpr u32 kPlayerBit12 = setting(0xDC);
constexpr u32 kRulesSingle48 = setting(0xEC);
// Read and written as 16 bits, so the editor reaches offsets 0 to 65535 from the start of the
// window.
constexpr u32 kSavedOffset = setting(0xF0);  // halfword
constexpr u32 kSavedBytes = setting(0xF4);
constexpr u32 kRecordHalf0 = setting(0x12C);
constexpr u32 kRecordHalf2 = setting(0x130);

// The window of the persistent game data the byte editor shows.
constexpr u32 kSavedWindow = 0x8045BF28;
constexpr u32 kSavedWindowBytes = 4;

// The match start record: rules, then four 36-byte player entries.
constexpr u32 kPlayers = 96;
// The fourth entry ends at 96 + 4 * 36 = 240, so the record must have at least 240 bytes.
constexpr u32 kPlayerBytes = 36;
constexpr u32 kPlayerCount = 4;

constexpr u32 kGameSubmenu = 0x803FA658;
constexpr u32 kDebugVsScene = 4;

// Keeps the low 8 bits, so a setting of 300 is stored as 44.
void set_byte(Cpu& cpu, u32 addr, u32 word) { rt::write8(cpu, addr, u8(word)); }
// One read-modify-write of the bits `mask` of a byte.
void put_bits(Cpu& cpu, u32 addr, u8 mask, u8 bits) {
  // Bits outside the mask survive: 0xFF with mask 0xE0 and bits 0x40 becomes 0x5F. Bits given
  // outside the mask are dropped.
  rt::write8(cpu, addr, u8((rt::read8(cpu, addr) & ~mask) | (bits & mask)));
}

// Copies the word just after the list into each of its `count` words. With count 4, word 4 goes
// into words 0 to 3, so the array in r4 must hold one word more than the count. The count is
// signed, and zero or less writes nothing.
void un_802FFCD0(Cpu& cpu) {
  const rt::Regs& r = cpu.regs;
  const i32 count = i32(r.gpr[3]);
  const u32 words = r.gpr[4];
  for (i32 i = 0; i < count; ++i) rt::write32(cpu, words + 4 * u32(i), rt::read32(cpu, words + 4 * u32(count)));
}

// On confirm, passes the submenu in r4 and the callback in r5 to the opener; other events do
// nothing. un_80300290 does the same with a fixed pair.
void un_802FFD94(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const rt::Regs& r = cpu.regs;
  if (r.gpr[3] == debug_menu::kConfirm) debug_menu::open_submenu<at::un_802FFD94>(cpu, r.gpr[4], r.gpr[5]);
}

void fn_802FFE0C(Cpu& cpu) { debug_menu::start_or_close<at::fn_802FFE0C, kDebugVsScene>(cpu); }

// The event is saved before the menu is closed and put back in r3 afterwards, so the caller gets
// it back whether or not the menu closed.
void fn_802FFE6C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 event = cpu.regs.gpr[3];
  if (event == debug_menu::kCancel) debug_menu::close_menu<at::fn_802FFE6C>(cpu);
  cpu.regs.gpr[3] = event;
}

void un_802FFEA4(Cpu& cpu) { debug_menu::jump_to_scene<at::un_802FFEA4, kDebugVsScene>(cpu); }

void un_802FFEE0(Cpu& cpu) {
  const u32 record = cpu.regs.gpr[3];
  // Only the low half counts, and it is cut before the comparison: 0x10005 gives 5, and -1 gives
  // 65535, which the next line brings down to 62.
  const u32 low = rt::read32(cpu, kRecordHalf0) & 0xFFFF;
  // Values up to 61 are kept and anything higher becomes 62.
  rt::write16(cpu, record, u16(low > 61 ? 62 : low));
  rt::write16(cpu, record + 2, u16(rt::read32(cpu, kRecordHalf2)));
  rt::write32(cpu, record + 4, 9999999);
  rt::write32(cpu, record + 8, 0);
}

// The timer bit of the rules' byte 0 set when the time limit is not 0, and
// the limit stored as its low 16 bits.
void store_time_limit(Cpu& cpu, u32 rec) {
  const u32 seconds = rt::read32(cpu, kSeconds);
  const u32 minutes = rt::read32(cpu, kMinutes);
  // 2 minutes and 30 seconds give 150. The cut to 16 bits happens before the zero test, so a total
  // of exactly 65536 counts as no limit.
  const u32 limit = (minutes * 60 + seconds) & 0xFFFF;
  // With no limit the seconds word at offset 16 keeps the value from the rules defaults; the
  // cleared bit alone marks the match as untimed.
  if (limit != 0) {
    rt::write32(cpu, rec + 16, limit);
    put_bits(cpu, rec, 0x02, 0x02);
  } else {
    put_bits(cpu, rec, 0x02, 0x00);
  }
}

// Fills the match start record in r3 from the settings block. Both default routines must run
// before the fields they cover are set, or they would overwrite the settings; fields not touched
// here keep their defaults.
void un_802FFF2C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 rec = cpu.regs.gpr[3];
  call_args<at::un_802FFF2C, at::gm_SetupRulesDefaults>(cpu, rec);
  put_bits(cpu, rec + 2, 0x20, 0x00);
  set_byte(cpu, rec + 8, rt::read32(cpu, kRulesByte8));
  const u32 type = rt::read32(cpu, kMatchType);
  // Decided from the raw type, before the fallback below. Type 3 is therefore stored as 0 but,
  // unlike a real type 0, gets no time limit.
  const bool timed = type == 0 || type == 2;
  // The type sits in the top three bits: 1 becomes 0x20 and 2 becomes 0x40. The other bits,
  // including the timer bit 0x02, are left for the next step.
  put_bits(cpu, rec, 0xE0, u8((type <= 2 ? type : 0) << 5));
  if (timed)
    store_time_limit(cpu, rec);
  else
    put_bits(cpu, rec, 0x02, 0x00);
  rt::write16(cpu, rec + 14, u16(rt::read32(cpu, kRulesHalf14)));
  // Sets the eight bytes at offsets 32 to 39 to all ones.
  rt::write32_pair(cpu, rec + 32, 0xFFFFFFFFu, 0xFFFFFFFFu);
  // The setting counts from 1 and the record from 0; a setting of 0 wraps to 255.
  set_byte(cpu, rec + 11, rt::read32(cpu, kRulesByte11) - 1);
  rt::write8(cpu, rec + 12, 0xFF);
  store_f32(cpu, rec + 48, f32_at(cpu, kRulesSingle48));
  call_args<at::un_802FFF2C, at::gm_SetupAllPlayerDefaults>(cpu, rec + kPlayers);
  for (u32 i = 0; i < kPlayerCount; ++i) {
    const u32 p = rec + kPlayers + kPlayerBytes * i;
    // Byte offset of this player's word within each four-word setting.
    const u32 w = 4 * i;
    set_byte(cpu, p + 0, rt::read32(cpu, kPlayerByte0 + w));
    set_byte(cpu, p + 1, rt::read32(cpu, kPlayerByte1 + w));
    set_byte(cpu, p + 3, rt::read32(cpu, kPlayerByte3 + w));
    set_byte(cpu, p + 7, rt::read32(cpu, kPlayerByte7 + w));
    set_byte(cpu, p + 9, rt::read32(cpu, kPlayerByte9 + w));
    // Only the lowest bit of the setting matters: 1 gives 0x80, while 2 shifts out of the byte and
    // gives 0.
    put_bits(cpu, p + 12, 0x80, u8(rt::read32(cpu, kPlayerBit12 + w) << 7));
    rt::write16(cpu, p + 18, u16(rt::read32(cpu, kPlayerHalf18 + w)));
    store_f32(cpu, p + 24, f32_at(cpu, kPlayerSingle24 + w));
    store_f32(cpu, p + 28, f32_at(cpu, kPlayerSingle28 + w));
    set_byte(cpu, p + 14, rt::read32(cpu, kPlayerByte14 + w));
    set_byte(cpu, p + 15, rt::read32(cpu, kPlayerByte15 + w));
    set_byte(cpu, p + 2, rt::read32(cpu, kPlayerByte2));
    // Bit 0x40 shares its byte with the 0x80 bit set above, so both go through put_bits to leave
    // each other and the remaining bits alone.
    put_bits(cpu, p + 12, 0x40, 0x00);
    store_f32(cpu, p + 32, f32_at(cpu, kPlayerSingle32 + w));
  }
}

void un_803001DC(Cpu& cpu) { debug_menu::jump_to_scene<at::un_803001DC, 1>(cpu); }

// Saves the language chosen in the settings block, whatever the event in r3, and returns 0.
void un_80300218(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  call_args<at::un_80300218, at::lbLang_SetSavedLanguage>(cpu, rt::read32(cpu, kLanguage));
  cpu.regs.gpr[3] = 0;
}

// Acts only on confirm and only while the enabling word is nonzero; in every case it returns 0, so
// the caller cannot tell whether anything happened.
void un_80300248(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 enabled = rt::read32(cpu, kLanguageEntryEnabled);
  if (cpu.regs.gpr[3] == debug_menu::kConfirm && enabled != 0) {
    debug_menu::play_sound<at::un_80300248>(cpu, debug_menu::kSoundConfirm);
    call_from<at::un_80300248, at::gmMainLib_8015FB68>(cpu);
  }
  cpu.regs.gpr[3] = 0;
}

// Opens the submenu with fn_802FFE6C as its callback, which closes it again on cancel.
void un_80300290(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  if (cpu.regs.gpr[3] == debug_menu::kConfirm)
    debug_menu::open_submenu<at::un_80300290>(cpu, kGameSubmenu, at::fn_802FFE6C);
  cpu.regs.gpr[3] = 0;
}

void un_803002FC(Cpu& cpu) { debug_menu::jump_to_scene<at::un_803002FC, 2>(cpu); }

// The shown bytes loaded from the saved-data window after the offset was
// aligned down by clearing `clear` bits.
template <u16 Clear>
void load_saved_bytes(Cpu& cpu) {
  // The aligned offset is written back, so the stored setting changes too. From 0x27, clearing 1
  // gives 0x26 and clearing 3 gives 0x24; with 0 nothing is written.
  if constexpr (Clear != 0) rt::write16(cpu, kSavedOffset, u16(rt::read16(cpu, kSavedOffset) & ~Clear));
  const u32 offset = rt::read16(cpu, kSavedOffset);
  // Four bytes are loaded whatever the alignment. Copying them singly also allows an odd offset.
  for (u32 k = 0; k < kSavedWindowBytes; ++k)
    rt::write8(cpu, kSavedBytes + k, rt::read8(cpu, kSavedWindow + offset + k));
  cpu.regs.gpr[3] = 0;
}

// The three variants keep the offset on a byte, halfword or word boundary.
void un_80300338(Cpu& cpu) { load_saved_bytes<0>(cpu); }
void un_80300378(Cpu& cpu) { load_saved_bytes<1>(cpu); }
void un_803003C4(Cpu& cpu) { load_saved_bytes<3>(cpu); }

// The reverse of load_saved_bytes: on confirm, the four edited bytes go back into the persistent
// data. Other events write nothing, so edits stay in the settings block until then.
void un_80300410(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  if (cpu.regs.gpr[3] == debug_menu::kConfirm) {
    debug_menu::play_sound<at::un_80300410>(cpu, debug_menu::kSoundConfirm);
    // The offset is used as stored, without aligning. The bytes return to where they were read
    // only if it has not changed since the last load.
    const u32 offset = rt::read16(cpu, kSavedOffset);
    for (u32 k = 0; k < kSavedWindowBytes; ++k)
      rt::write8(cpu, kSavedWindow + offset + k, rt::read8(cpu, kSavedBytes + k));
  }
  cpu.regs.gpr[3] = 0;
}

constexpr Port kPorts[] = {
    {at::un_802FFCD0, un_802FFCD0, rt::return_kind::none}, {at::un_802FFD94, un_802FFD94, rt::return_kind::none},
    {at::fn_802FFE0C, fn_802FFE0C, rt::return_kind::r3},   {at::fn_802FFE6C, fn_802FFE6C, rt::return_kind::r3},
    {at::un_802FFEA4, un_802FFEA4, rt::return_kind::r3},   {at::un_802FFEE0, un_802FFEE0, rt::return_kind::none},
    {at::un_802FFF2C, un_802FFF2C, rt::return_kind::none}, {at::un_803001DC, un_803001DC, rt::return_kind::r3},
    {at::un_80300218, un_80300218, rt::return_kind::r3},   {at::un_80300248, un_80300248, rt::return_kind::r3},
    {at::un_80300290, un_80300290, rt::return_kind::r3},   {at::un_803002FC, un_803002FC, rt::return_kind::r3},
    {at::un_80300338, un_80300338, rt::return_kind::r3},   {at::un_80300378, un_80300378, rt::return_kind::r3},
    {at::un_803003C4, un_803003C4, rt::return_kind::r3},   {at::un_80300410, un_80300410, rt::return_kind::r3},
};
// Keeps the table in ascending address order at build time, so a new entry belongs between its
// neighbours and not at the end.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_if_if_2FFC
