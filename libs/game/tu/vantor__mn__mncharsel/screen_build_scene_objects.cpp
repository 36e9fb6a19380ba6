// The screen's fixed scene objects in their order: the camera with the text
// canvas every text of the screen is drawn on, the lights, the fog, the
// background model and the menu model that carries the icons and panels.
#include "game/tu/vantor__mn__mncharsel/screen_build_steps.h"

namespace korv::game::tu::u_vantor_mn_mncharsel::screen_build {
namespace {

constexpr u32 kRenderPasses = 0x20;  // u64 of the camera object
constexpr u32 kLightNext = 0x0C;     // a light's next light
constexpr u32 kLightAssertFile = 0x804D512C;
constexpr u32 kLightAssertExpression = 0x804D5134;
constexpr u32 kLightAssertLine = 310;

// The groups of the screen's model table this phase loads.
constexpr u32 kBackground = 0;
// Each group is four words, the joint tree first and its three animation words at +4, +8 and +12,
// so group 48 covers the offsets 48 to 60.
constexpr u32 kMenuFourSlots = 48;
constexpr u32 kMenuOneSlot = 96;

void camera_and_canvas(Build& b) {
  rt::Cpu& cpu = b.cpu;
  rt::Regs& r = b.r;
  const u32 gobj = b.call<at::GObj_Create, 0>({2, 3, 128});
  r.gpr[17] = gobj;
  r.gpr[4] = b.global32(cs::at::css_data_table);
  b.set_global32(cs::at::mnCharSel_804D6CB8, gobj);
  // The table's first word describes the camera; the lights take the words at 4 and 8 and the fog
  // the one at 12.
  const u32 desc = rt::read32(cpu, r.gpr[4]);
  r.gpr[3] = desc;
  rt::write32(cpu, sda_address(cpu, at::MenMain_cam), desc);
  const u32 camera = b.call<at::TUL_CObjLoadDesc, 0>({desc});
  b.call<at::TUL_GObjObject_80390A70, 0>({gobj, b.kind_byte(at::TUL_GObj_CameraKind), camera});
  b.call<at::GObj_SetupGXLinkMax, 0>({gobj, at::TUL_GObj_803910D8, 0});
  r.gpr[0] = 31;
  // The guest is big-endian, so the low half of the u64 lies at +4: 31 there and 0 at +0 make the
  // value 31, bits 0 to 4.
  rt::write32(cpu, gobj + kRenderPasses + 4, 31);
  r.gpr[0] = 0;
  rt::write32(cpu, gobj + kRenderPasses, 0);
  b.call<at::TUL_GObj_SetupProc, 0>({gobj, at::mn_8022BA1C, 5});
  // r24 has to keep this canvas through the later phases, because new_text passes it for each text
  // it makes.
  r.gpr[24] = b.call<at::TUL_SisLib_803A611C, 0>({0, gobj, 7, 8, 0x80, 1, 128, 0});
}

void lights(Build& b) {
  rt::Cpu& cpu = b.cpu;
  rt::Regs& r = b.r;
  r.gpr[18] = b.call<at::GObj_Create, 1>({3, 4, 128});
  const u32 table = b.global32(cs::at::css_data_table);
  r.gpr[20] = b.call<at::TUL_LObjLoadDesc, 0>({rt::read32(cpu, table + 4)});
  r.gpr[17] = b.call<at::TUL_LObjLoadDesc, 1>({rt::read32(cpu, b.global32(cs::at::css_data_table) + 8)});
  // The check stands before the store because a zero r20 would put the link at address 0 + 0x0C =
  // 12.
  if (r.gpr[20] == 0) b.call<at::__assert, 0>({kLightAssertFile, kLightAssertLine, kLightAssertExpression});
  rt::write32(cpu, r.gpr[20] + kLightNext, r.gpr[17]);
  // Just the first light is attached; the second hangs on it through the link written above.
  b.call<at::TUL_GObjObject_80390A70, 1>({r.gpr[18], b.kind_byte(at::TUL_GObj_LightKind), r.gpr[20]});
  b.call<at::GObj_SetupGXLink, 0>({r.gpr[18], at::TUL_GObj_LObjCallback, 0, 128});
}

void fog(Build& b) {
  rt::Regs& r = b.r;
  r.gpr[17] = b.call<at::GObj_Create, 2>({14, 2, 0});
  const u32 fog = b.call<at::TUL_FogLoadDesc, 0>({rt::read32(b.cpu, b.global32(cs::at::css_data_table) + 12)});
  b.call<at::TUL_GObjObject_80390A70, 2>({r.gpr[17], b.kind_byte(at::TUL_GObj_FogKind), fog});
  b.call<at::GObj_SetupGXLink, 1>({r.gpr[17], at::fn_8026407C, 0, 128});
}

void background(Build& b) {
  rt::Regs& r = b.r;
  r.gpr[17] = b.call<at::GObj_Create, 3>({4, 5, 128});
  r.gpr[18] = b.call<at::TUL_JObjLoadJoint, 0>({b.model(kBackground)});
  b.call<at::TUL_JObjAddAnimAll, 0>(
      {r.gpr[18], b.model(kBackground + 4), b.model(kBackground + 8), b.model(kBackground + 12)});
  b.call<at::TUL_GObjObject_80390A70, 3>({r.gpr[17], b.kind_byte(at::TUL_GObj_JObjKind), r.gpr[18]});
  b.call<at::GObj_SetupGXLink, 2>({r.gpr[17], at::TUL_GObj_JObjCallback, 1, 128});
  b.call<at::TUL_GObj_SetupProc, 1>({r.gpr[17], at::fn_80263354, 4});
  // The request selects the start frame and the step after it applies that frame to the joints.
  // Unlike the menu model, this tree is not stopped here, so its animations stay running.
  b.request_all_at_start<0>(r.gpr[18]);
  b.call<at::TUL_JObjAnimAll, 0>({r.gpr[18]});
}

template <u32 K>
void load_menu_model(Build& b, u32 group) {
  // K names the call site: the background's load is number 0, the one-slot branch 1 and the
  // four-slot branch 2.
  const u32 joint = b.call<at::TUL_JObjLoadJoint, K>({b.model(group)});
  // Stored before the animations are added, since menu_root() reads the joint back from this
  // global.
  b.set_global32(cs::at::mnCharSel_804D6CC0, joint);
  b.call<at::TUL_JObjAddAnimAll, K>({b.menu_root(), b.model(group + 4), b.model(group + 8), b.model(group + 12)});
}

void menu_model(Build& b) {
  const u32 gobj = b.call<at::GObj_Create, 4>({4, 5, 128});
  b.set_global32(cs::at::mnCharSel_804D6CBC, gobj);
  if (b.slots() == 1)
    load_menu_model<1>(b, kMenuOneSlot);
  else
    load_menu_model<2>(b, kMenuFourSlots);
  b.call<at::TUL_GObjObject_80390A70, 4>(
      {b.global32(cs::at::mnCharSel_804D6CBC), b.kind_byte(at::TUL_GObj_JObjKind), b.menu_root()});
  b.call<at::GObj_SetupGXLink, 3>({b.global32(cs::at::mnCharSel_804D6CBC), at::TUL_GObj_JObjCallback, 1, 128});
  // This process takes the model from the object it is given, so the model is attached to the
  // object first.
  b.call<at::TUL_GObj_SetupProc, 2>({b.global32(cs::at::mnCharSel_804D6CBC), at::fn_8025F0E0, 4});
  b.request_all_at_start<1>(b.menu_root());
  b.call<at::TUL_JObjAnimAll, 1>({b.menu_root()});
  // Freezes the whole tree at the start frame; a part moves again once its animation is requested,
  // as fn_8025F0E0 does for joint 39.
  b.stop_anim<0>(b.menu_root(), 0xFFFF);
}

}  // namespace

u32 scene_objects(Build& b) {
  camera_and_canvas(b);
  lights(b);
  fog(b);
  background(b);
  menu_model(b);
  return block::icons;
}

}  // namespace korv::game::tu::u_vantor_mn_mncharsel::screen_build
