// The language the game runs in: the setting in the first byte of the save
// block and the saved language of the game preferences (0 Japanese, 1 US).
#include "game/port.h"
#include "game/shared/guest_calls.h"

namespace korv::game::tu::u_vantor_lb_lblanguage {
namespace {

namespace at {
constexpr u32 lbLang_GetLanguageSetting = 0x8000AD8C;
constexpr u32 lbLang_SetLanguageSetting = 0x8000AD98;
constexpr u32 lbLang_IsSettingJP = 0x8000ADB4;
constexpr u32 lbLang_IsSettingUS = 0x8000ADD4;
constexpr u32 lbLang_GetSavedLanguage = 0x8000ADF4;
constexpr u32 lbLang_SetSavedLanguage = 0x8000AE18;
constexpr u32 lbLang_IsSavedLanguageJP = 0x8000AE58;
constexpr u32 lbLang_IsSavedLanguageUS = 0x8000AE90;
constexpr u32 gmMainLib_GetGamePrefs = 0x8015CC58;
constexpr u32 gmMainLib_804D3EE0 = 0x804D3EE0;  // the save block
}  // namespace at

constexpr u32 kJapanese = 0;
constexpr u32 kUs = 1;
constexpr u32 kLanguages = 2;
// Byte offset of the saved language within the game preferences.
constexpr u32 game_prefs_language = 22;

// The guest word holds a pointer to the save block, so it is read afresh on each use and the
// setting is the byte it points to.
u32 setting_address(Cpu& cpu) { return rt::read32(cpu, at::gmMainLib_804D3EE0); }

// Finding the preferences takes a guest call, which overwrites r3. The functions that use this
// therefore enter a frame first and read their own argument before calling it. Caller names the
// function the call is made from.
template <u32 Caller>
u32 saved_language_address(Cpu& cpu) {
  return call_from<Caller, at::gmMainLib_GetGamePrefs>(cpu) + game_prefs_language;
}

void lbLang_GetLanguageSetting(Cpu& cpu) { cpu.regs.gpr[3] = rt::read8(cpu, setting_address(cpu)); }

// A code of 2 or more is ignored and the old setting stays. The compare is unsigned, so -1 is
// refused as well. r3 is not written and still holds the code on return.
void lbLang_SetLanguageSetting(Cpu& cpu) {
  const u32 code = cpu.regs.gpr[3];
  if (code < kLanguages) rt::write8(cpu, setting_address(cpu), u8(code));
}

// Both tests give 0 if the byte is neither 0 nor 1, so a false answer here does not imply US.
void lbLang_IsSettingJP(Cpu& cpu) { cpu.regs.gpr[3] = rt::read8(cpu, setting_address(cpu)) == kJapanese; }
void lbLang_IsSettingUS(Cpu& cpu) { cpu.regs.gpr[3] = rt::read8(cpu, setting_address(cpu)) == kUs; }

void lbLang_GetSavedLanguage(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  cpu.regs.gpr[3] = rt::read8(cpu, saved_language_address<at::lbLang_GetSavedLanguage>(cpu));
}

// Follows the same rule as lbLang_SetLanguageSetting, but writes to the preferences and leaves the
// running setting as it is.
void lbLang_SetSavedLanguage(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 code = cpu.regs.gpr[3];
  // Leaves before the preferences are looked up, so a refused code makes no guest call.
  if (code >= kLanguages) return;
  rt::write8(cpu, saved_language_address<at::lbLang_SetSavedLanguage>(cpu), u8(code));
}

// Compares the saved byte only; it can differ from what lbLang_IsSettingJP reports.
void lbLang_IsSavedLanguageJP(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  cpu.regs.gpr[3] = rt::read8(cpu, saved_language_address<at::lbLang_IsSavedLanguageJP>(cpu)) == kJapanese;
}

void lbLang_IsSavedLanguageUS(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  cpu.regs.gpr[3] = rt::read8(cpu, saved_language_address<at::lbLang_IsSavedLanguageUS>(cpu)) == kUs;
}

constexpr Port kPorts[] = {
    {at::lbLang_GetLanguageSetting, lbLang_GetLanguageSetting, rt::return_kind::r3},
    {at::lbLang_SetLanguageSetting, lbLang_SetLanguageSetting, rt::return_kind::r3},
    {at::lbLang_IsSettingJP, lbLang_IsSettingJP, rt::return_kind::r3},
    {at::lbLang_IsSettingUS, lbLang_IsSettingUS, rt::return_kind::r3},
    {at::lbLang_GetSavedLanguage, lbLang_GetSavedLanguage, rt::return_kind::r3},
    {at::lbLang_SetSavedLanguage, lbLang_SetSavedLanguage, rt::return_kind::none},
    {at::lbLang_IsSavedLanguageJP, lbLang_IsSavedLanguageJP, rt::return_kind::r3},
    {at::lbLang_IsSavedLanguageUS, lbLang_IsSavedLanguageUS, rt::return_kind::r3},
};
// Keep the table sorted by guest address when adding a port, or this check fails.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_lb_lblanguage
