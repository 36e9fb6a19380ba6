// The players' score numbers near their HUD panels, kept up to date each
// frame and blanked during a pause, and three small creators of a light, a
// camera and a developer text window.
#include <algorithm>

#include "game/port.h"
#include "game/shared/fpr_value.h"
#include "game/shared/guest_calls.h"
#include "rt/stand_ins.h"

namespace korv::game::tu::u_vantor_if_if_2FF2 {
namespace {

namespace at {
constexpr u32 memzero = 0x8000C160;
constexpr u32 gm_8016B774 = 0x8016B774;
constexpr u32 gm_GetMatchEndPlayerScore = 0x8016C658;
constexpr u32 ifAll_GetHUDGObj = 0x802F3404;
constexpr u32 ifAll_GetPlayerHUDPosition = 0x802F3424;
constexpr u32 fn_802FF218 = 0x802FF218;
constexpr u32 fn_802FF360 = 0x802FF360;
constexpr u32 un_802FF364 = 0x802FF364;
constexpr u32 un_802FF498 = 0x802FF498;
constexpr u32 un_802FF4FC = 0x802FF4FC;
constexpr u32 un_802FF570 = 0x802FF570;
constexpr u32 un_802FF620 = 0x802FF620;
constexpr u32 un_802FF6A0 = 0x802FF6A0;
constexpr u32 un_802FF710 = 0x802FF710;
constexpr u32 un_802FF78C = 0x802FF78C;
constexpr u32 DevText_Setup = 0x80302708;
constexpr u32 un_80304138 = 0x80304138;
constexpr u32 TUL_LObjLoadDesc = 0x803672DC;
constexpr u32 TUL_CObjLoadDesc = 0x8036A590;
constexpr u32 TUL_GObj_SetupProc = 0x8038FD54;
constexpr u32 GObj_Create = 0x803901F0;
constexpr u32 TUL_GObjFree = 0x80390228;
constexpr u32 GObj_SetupGXLink = 0x8039069C;
constexpr u32 GObj_SetupGXLinkMax = 0x8039075C;
constexpr u32 TUL_GObjObject_80390A70 = 0x80390A70;
constexpr u32 TUL_GObj_LObjCallback = 0x80391044;
constexpr u32 TUL_GObj_803910D8 = 0x803910D8;
constexpr u32 TUL_SisLib_803A5CC4 = 0x803A5CC4;
constexpr u32 TUL_SisLib_803A611C = 0x803A611C;
constexpr u32 TUL_SisLib_803A6754 = 0x803A6754;
constexpr u32 TUL_SisLib_803A6B98 = 0x803A6B98;
constexpr u32 TUL_SisLib_803A70A0 = 0x803A70A0;
constexpr u32 TUL_SisLib_803A7548 = 0x803A7548;
constexpr u32 un_803F9E60 = 0x803F9E60;  // the camera description
constexpr u32 light1 = 0x803F9ED4;       // the light description
constexpr u32 un_804A1F58 = 0x804A1F58;  // the score display
constexpr u32 un_804D5848 = 0x804D5848;  // the blank format
constexpr u32 un_804D584C = 0x804D584C;  // the number format
constexpr u32 TUL_GObj_LightKind = 0x804D784A;
constexpr u32 TUL_GObj_CameraKind = 0x804D784B;
}  // namespace at

// ScoreDisplay: the canvas, then one ScoreEntry per player
constexpr u32 kCanvas = 0x00, kEntries = 0x08, kEntryBytes = 20, kDisplayBytes = 128;
namespace entry {
// Also the key by which fn_802FF218 finds which player it is running for.
constexpr u32 gobj = 0x00;
constexpr u32 text = 0x04;
constexpr u32 line = 0x08;
// The last score fn_802FF218 wrote. un_802FF364 prints a score without storing it here, so a new
// text showing 3 over a stored 0 is written once more on the first step.
constexpr u32 shown_score = 0x0C;  // s32
constexpr u32 blanked = 0x10;      // u8
}  // namespace entry
// TUL_Text bytes and the callback word set here
constexpr u32 kTextFlag49 = 0x49, kTextFlag4A = 0x4A, kTextHidden = 0x4D, kTextCallback = 0x58;

// Six 20-byte entries after the 8-byte head make the 128 bytes of kDisplayBytes; a change to one
// of these numbers must be carried into the others.
constexpr u32 kPlayers = 6;
// An upper bound only: 12000 is shown as 9999, while negative scores pass through.
constexpr i32 kScoreLimit = 9999;
// Single constants of the guest's data.
constexpr f64 kTextScale = 0.06, kAbovePanel = 3.2;
constexpr u32 kGObjRenderPasses = 0x20;

// Entry 2, for example, starts 8 + 20 * 2 = 48 bytes into the display. The index is not checked,
// so it must be 0 to 5.
u32 entry_at(u32 i) { return at::un_804A1F58 + kEntries + kEntryBytes * i; }

template <u32 Caller>
void release_entry(Cpu& cpu, u32 e) {
  // Zero words are skipped, so an entry that was never filled can be released. The words
  // themselves are not cleared; un_802FF364 overwrites both after calling this.
  if (const u32 g = rt::read32(cpu, e + entry::gobj); g != 0) call_args<Caller, at::TUL_GObjFree>(cpu, g);
  if (const u32 t = rt::read32(cpu, e + entry::text); t != 0) call_args<Caller, at::TUL_SisLib_803A5CC4>(cpu, t);
}

template <u32 Caller>
i32 shown_score_of(Cpu& cpu, u32 i) {
  // This call comes before each score request, and its result is not used here.
  call_from<Caller, at::gm_8016B774>(cpu);
  return std::min(i32(call_args<Caller, at::gm_GetMatchEndPlayerScore>(cpu, i)), kScoreLimit);
}

// Per-frame step of one score. It runs with just its object in r3, so it searches the entries for
// that object to learn the player index, and does nothing if no entry holds it.
void fn_802FF218(Cpu& cpu) {
  const u32 g = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 56);
  u32 i = 0;
  while (i < kPlayers && rt::read32(cpu, entry_at(i) + entry::gobj) != g) ++i;
  if (i == kPlayers) return;
  const u32 e = entry_at(i);
  // While blanked, the line is overwritten with the blank format on each step and the stored score
  // is left alone. That alone would leave an unchanged score blank after the pause, but
  // un_802FF620 builds a new text with the number in it.
  if (rt::read8(cpu, e + entry::blanked) == 1) {
    // On PowerPC a flag tells a variadic function whether float arguments came in registers; it is
    // cleared because none are passed here.
    clear_float_args_flag(cpu);
    call_args<at::fn_802FF218, at::TUL_SisLib_803A70A0, 0>(cpu, rt::read32(cpu, e + entry::text),
                                                           rt::read32(cpu, e + entry::line), at::un_804D5848);
    return;
  }
  const i32 v = shown_score_of<at::fn_802FF218>(cpu, i);
  // The text is reformatted only when the number differs from the last one written.
  if (v == i32(rt::read32(cpu, e + entry::shown_score))) return;
  clear_float_args_flag(cpu);
  call_args<at::fn_802FF218, at::TUL_SisLib_803A70A0, 1>(cpu, rt::read32(cpu, e + entry::text),
                                                         rt::read32(cpu, e + entry::line), at::un_804D584C, u32(v));
  rt::write32(cpu, e + entry::shown_score, u32(v));
}

// Builds, or rebuilds, the score text and stepping object of the player in r3. un_802FF498 must
// have run before, since the text is attached to its canvas and the entry's words must be either
// valid or zero.
void un_802FF364(Cpu& cpu) {
  const u32 i = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 e = entry_at(i);
  const u32 pos = call_args<at::un_802FF364, at::ifAll_GetPlayerHUDPosition>(cpu, i);
  // Letting go of the old object and text first is what allows un_802FF620 to call this again for
  // a player who already has them.
  release_entry<at::un_802FF364>(cpu, e);
  const u32 text =
      call_args<at::un_802FF364, at::TUL_SisLib_803A6754>(cpu, 2, rt::read32(cpu, at::un_804A1F58 + kCanvas));
  rt::write32(cpu, e + entry::text, text);
  rt::write8(cpu, text + kTextFlag4A, 1);
  rt::write8(cpu, text + kTextFlag49, 1);
  // The score is fetched before the float registers are loaded, because f1 and f2 do not survive
  // calls under the PowerPC convention.
  const i32 score = shown_score_of<at::un_802FF364>(cpu, i);
  set_fpr(cpu.regs, 1, f32_at(cpu, pos));
  // The text takes the panel's x as it is and its y plus 3.2, added in single precision.
  set_fpr(cpu.regs, 2, ppc::fadds(ppc::frsp(kAbovePanel), f32_at(cpu, pos + 4)));
  clear_float_args_flag(cpu);
  // The returned line number is kept, because fn_802FF218 needs it to rewrite this line later.
  const u32 line = call_args<at::un_802FF364, at::TUL_SisLib_803A6B98>(cpu, rt::read32(cpu, e + entry::text),
                                                                      at::un_804D584C, u32(score));
  rt::write32(cpu, e + entry::line, line);
  // The same factor goes to both axes, so the digits keep their proportions.
  set_fpr(cpu.regs, 1, ppc::frsp(kTextScale));
  set_fpr(cpu.regs, 2, ppc::frsp(kTextScale));
  call_args<at::un_802FF364, at::TUL_SisLib_803A7548>(cpu, rt::read32(cpu, e + entry::text), line);
  // This callback's port is an empty function, so installing it adds no work of its own.
  rt::write32(cpu, rt::read32(cpu, e + entry::text) + kTextCallback, at::fn_802FF360);
  // This object gets no model and no draw link here; it serves to have fn_802FF218 run for the
  // entry.
  rt::write32(cpu, e + entry::gobj, call_args<at::un_802FF364, at::GObj_Create>(cpu, 14, 15, 0));
  call_args<at::un_802FF364, at::TUL_GObj_SetupProc>(cpu, rt::read32(cpu, e + entry::gobj), at::fn_802FF218, 17);
}

// Zeroing comes first, since it covers the canvas word too and would wipe a canvas stored earlier.
// The zeroed entries also tell release_entry that there is nothing to free yet.
void un_802FF498(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  call_args<at::un_802FF498, at::memzero>(cpu, at::un_804A1F58, kDisplayBytes);
  const u32 hud = call_from<at::un_802FF498, at::ifAll_GetHUDGObj>(cpu);
  rt::write32(cpu, at::un_804A1F58 + kCanvas,
              call_args<at::un_802FF498, at::TUL_SisLib_803A611C>(cpu, 2, hud, 14, 15, 0, 11, 0, 19));
}

// Releases the players' objects and texts; the canvas is not freed here.
void un_802FF4FC(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  for (u32 i = 0; i < kPlayers; ++i) release_entry<at::un_802FF4FC>(cpu, entry_at(i));
}

// Sets the flag for all six entries, even those without a text, and hides existing texts at once
// instead of waiting for their next step to write the blank format.
void un_802FF570(Cpu& cpu) {
  for (u32 i = 0; i < kPlayers; ++i) {
    const u32 e = entry_at(i);
    rt::write8(cpu, e + entry::blanked, 1);
    if (const u32 t = rt::read32(cpu, e + entry::text); t != 0) rt::write8(cpu, t + kTextHidden, 1);
  }
}

// Ends the blanking by building each existing text again, which also picks up the current panel
// position and score. Players without a text get none.
void un_802FF620(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  for (u32 i = 0; i < kPlayers; ++i) {
    const u32 e = entry_at(i);
    rt::write8(cpu, e + entry::blanked, 0);
    if (rt::read32(cpu, e + entry::text) == 0) continue;
    call_args<at::un_802FF620, at::un_802FF364>(cpu, i);
    // The text pointer must be read again, because the call above replaced the text this entry had
    // before.
    rt::write8(cpu, rt::read32(cpu, e + entry::text) + kTextHidden, 0);
  }
}

void un_802FF6A0(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 16);
  const u32 g = call_args<at::un_802FF6A0, at::GObj_Create>(cpu, 11, 3, 0);
  const u32 light = call_args<at::un_802FF6A0, at::TUL_LObjLoadDesc>(cpu, at::light1);
  call_args<at::un_802FF6A0, at::TUL_GObjObject_80390A70>(cpu, g, rt::read8(cpu, at::TUL_GObj_LightKind), light);
  call_args<at::un_802FF6A0, at::GObj_SetupGXLink>(cpu, g, at::TUL_GObj_LObjCallback, 0, 0);
}

// If no object could be created, this returns before loading a camera, so none is left without an
// owner.
void un_802FF710(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 16);
  const u32 g = call_args<at::un_802FF710, at::GObj_Create>(cpu, 19, 20, 0);
  if (g == 0) return;
  const u32 camera = call_args<at::un_802FF710, at::TUL_CObjLoadDesc>(cpu, at::un_803F9E60);
  call_args<at::un_802FF710, at::TUL_GObjObject_80390A70>(cpu, g, rt::read8(cpu, at::TUL_GObj_CameraKind), camera);
  call_args<at::un_802FF710, at::GObj_SetupGXLinkMax>(cpu, g, at::TUL_GObj_803910D8, 11);
  // A 64-bit mask with just bit 17 set (1 << 17 = 0x20000). The full width is written so that the
  // upper word is cleared as well.
  rt::write64(cpu, g + kGObjRenderPasses, 0x20000);
}

// Returns the window in r3, or 0 if it could not be set up. The register is written last because
// the call in between may change it.
void un_802FF78C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 16);
  const u32 w = call_args<at::un_802FF78C, at::DevText_Setup>(cpu, 21, 24, 0, 17, 0, 11);
  if (w != 0) call_from<at::un_802FF78C, at::un_80304138>(cpu);
  cpu.regs.gpr[3] = w;
}

constexpr Port kPorts[] = {
    {at::fn_802FF218, fn_802FF218, rt::return_kind::none},    {at::fn_802FF360, rt::empty_port, rt::return_kind::none},
    {at::un_802FF364, un_802FF364, rt::return_kind::none},    {at::un_802FF498, un_802FF498, rt::return_kind::none},
    {at::un_802FF4FC, un_802FF4FC, rt::return_kind::none},    {at::un_802FF570, un_802FF570, rt::return_kind::none},
    {at::un_802FF620, un_802FF620, rt::return_kind::none},    {at::un_802FF6A0, un_802FF6A0, rt::return_kind::none},
    {at::un_802FF710, un_802FF710, rt::return_kind::none},    {at::un_802FF78C, un_802FF78C, rt::return_kind::r3},
};
// Rows must stay sorted by guest address; one out of order fails the build.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_if_if_2FF2
