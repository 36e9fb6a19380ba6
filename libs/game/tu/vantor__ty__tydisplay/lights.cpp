// The display scene's lights and fog from its data file: one object for
// the light chain, one for the fog, each drawn on its own render link; in
// debug viewing the first light is recoloured.
#include "game/records/toy.h"
#include "game/records/trophy_display.h"
#include "game/shared/guest_calls.h"
#include "game/tu/vantor__ty__tydisplay/addresses.h"
#include "game/tu/vantor__ty__tydisplay/ports.h"

namespace korv::game::tu::u_vantor_ty_tydisplay {

namespace td = trophy_display;

namespace {

// Looks up the lights and then the fog in the scene archive by symbol name. For each one found, it
// creates a GObj, loads the object, attaches it and sets up the GObj's render link. A missing
// symbol skips only its own half, and its handle in the record at Toy_sbss_804D6ED4 keeps its old
// value. The scene pointer and that record must therefore be set up before the entry point runs.
constexpr u32 self = at::_tyDisplay_8031B328;
constexpr u32 kFrame = 64;
constexpr u32 kColourSlot = 8;
constexpr u32 kNoArchiveLine = 1113;
constexpr u32 kLightsLink = 52, kFogLink = 53;

// Needs the frame opened by _tyDisplay_8031B328, because it overwrites r27 and writes to the
// colour slot at r1 + 8. The trailing 0 and 1 on repeated calls tell apart the call sites of one
// callee.
void make_lights_and_fog(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 scene = rt::read32(cpu, at::_tyDisplay_804D6F1C);
  const u32 show = rt::read32(cpu, at::Toy_sbss_804D6ED4);
  if (rt::read32(cpu, scene + td::scene::archive) == 0) {
    clear_float_args_flag(cpu);
    call_from<self, at::OSReport>(cpu, {at::tyDisplay_NoArchiveReport});
    clear_float_args_flag(cpu);
    call_from<self, at::OSVozaz>(cpu, {at::tyDisplay_SourceFile, kNoArchiveLine, at::tyDisplay_EmptyMessage});
  }
  const u32 list = call_from<self, at::TUL_ArchiveGetPublicAddress, 0>(
      cpu, {rt::read32(cpu, scene + td::scene::archive), at::tyDisplay_LightsSymbol});
  if (list != 0) {
    rt::write32(cpu, show + toy::lights::light_gobj, call_from<self, at::GObj_Create, 0>(cpu, {2, 3, 0}));
    r.gpr[27] = call_from<self, at::Toy_LoadLObjList>(cpu, {list, 0});
    call_from<self, at::TUL_GObjObject_80390A70, 0>(
        cpu, {rt::read32(cpu, show + toy::lights::light_gobj), rt::read8(cpu, at::TUL_GObj_LightKind), r.gpr[27]});
    call_from<self, at::GObj_SetupGXLink, 0>(
        cpu, {rt::read32(cpu, show + toy::lights::light_gobj), at::TUL_GObj_LObjCallback, kLightsLink, 0});
    if (rt::read32(cpu, at::_tyDisplay_804D6F20) != 0) {
      // The colour is passed by address, so the word is first copied into the frame.
      rt::write32(cpu, r.gpr[1] + kColourSlot, rt::read32(cpu, at::_tyDisplay_color_C8C8C8FF));
      call_from<self, at::TUL_LObjSetColor>(cpu, {r.gpr[27], r.gpr[1] + kColourSlot});
    }
  }
  const u32 fog = call_from<self, at::TUL_ArchiveGetPublicAddress, 1>(
      cpu, {rt::read32(cpu, scene + td::scene::archive), at::tyDisplay_FogSymbol});
  if (fog == 0) return;
  rt::write32(cpu, show + toy::lights::fog_gobj, call_from<self, at::GObj_Create, 1>(cpu, {3, 4, 0}));
  const u32 f = call_from<self, at::TUL_FogLoadDesc>(cpu, {fog});
  call_from<self, at::TUL_GObjObject_80390A70, 1>(
      cpu, {rt::read32(cpu, show + toy::lights::fog_gobj), rt::read8(cpu, at::TUL_GObj_FogKind), f});
  call_from<self, at::GObj_SetupGXLink, 1>(cpu, {rt::read32(cpu, show + toy::lights::fog_gobj), at::Toy_80306930, kFogLink, 0});
}

}  // namespace

void _tyDisplay_8031B328(Cpu& cpu) {
  // Saves r27 to r31: five words from offset 44 end exactly at 64, the frame size.
  const SavedFrame frame = enter_saved_frame(cpu, kFrame, 27, 44);
  make_lights_and_fog(cpu);
  leave_saved_frame(cpu, frame);
}

}  // namespace korv::game::tu::u_vantor_ty_tydisplay
