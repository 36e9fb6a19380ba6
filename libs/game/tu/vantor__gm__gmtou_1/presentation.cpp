// The match presentation screen and the two texts of the bracket screens:
// the label text of the players' names and the centre text.
#include "game/tu/vantor__gm__gmtou_1/ports.h"
#include "game/tu/vantor__gm__gmtou_1/screen_setup.h"
#include "rt/call_adapters.h"

namespace korv::game::tu::u_vantor_gm_gmtou_1 {

namespace {
// Builds what the bracket screens have in common: camera, lights, two moving backdrops, fog, and
// the two texts whose handles live in the tournament data. build_common_scene does this for the
// presentation screen here and for the match-up and winner screens, which then add their own
// models. Everything but the texts is taken from the descriptions behind lbl_804D666C, so the
// scene entry must have loaded that archive first.
constexpr u32 kFrame = 40;
constexpr f64 kLabelScaleX = f64(0.054945f), kLabelScaleY = f64(0.08f);
constexpr f64 kCentreX = 320.0, kCentreY = 250.0, kCentreScale = 1.5;
constexpr u32 kFogClass = 14;
constexpr u32 kFirstBackdrop = 5, kSecondBackdrop = 4;
constexpr f64 kSecondBackdropFrame = 80.0;
}  // namespace

// Each handle is stored in td before its fields are set, because every later access reads it back
// from there.
void make_bracket_texts(Cpu& cpu, u32 td) {
  rt::write32(cpu, td + bracket_text::label,
              call_at_site(cpu, at::TUL_SisLib_803A6754, 0, {0, rt::read32(cpu, at::lbl_804D663C)}));
  store_f32(cpu, rt::read32(cpu, td + bracket_text::label) + tul_text::scale_x, kLabelScaleX);
  store_f32(cpu, rt::read32(cpu, td + bracket_text::label) + tul_text::scale_y, kLabelScaleY);
  rt::write8(cpu, rt::read32(cpu, td + bracket_text::label) + tul_text::base_align, 1);
  rt::write8(cpu, rt::read32(cpu, td + bracket_text::label) + tul_text::base_proportional, 1);
  rt::write32(cpu, td + bracket_text::centre,
              call_at_site(cpu, at::TUL_SisLib_803A6754, 1, {0, rt::read32(cpu, at::lbl_804D663C)}));
  rt::write8(cpu, rt::read32(cpu, td + bracket_text::centre) + tul_text::base_align, 1);
  rt::write8(cpu, rt::read32(cpu, td + bracket_text::centre) + tul_text::base_proportional, 1);
  rt::call_varargs_iiff(cpu, at::TUL_SisLib_803A6B98, rt::read32(cpu, td + bracket_text::centre), at::kCentreFormat,
                        kCentreX, kCentreY, {});
  call_with(cpu, at::TUL_SisLib_803A7548, kSole, {rt::read32(cpu, td + bracket_text::centre), 0},
            {kCentreScale, kCentreScale});
}

// The flag only chooses the route to make_bracket_texts: directly with the td passed in, or
// through fn_80198C60, which opens a frame of its own and looks the tournament data up again.
void build_common_scene(Cpu& cpu, u32 td, bool texts_in_place) {
  const u32 camera = call_at_site(cpu, at::fn_80190174, kSole, {first_of_list(cpu, at::lbl_804D666C, scene_desc::cameras)});
  call_at_site(cpu, at::fn_801901F8, kSole, {first_of_list(cpu, at::lbl_804D666C, scene_desc::cameras)});
  call_at_site(cpu, at::fn_801902F0, kSole, {camera});
  call_at_site(cpu, at::fn_8019027C, kSole, {rt::read32(cpu, rt::read32(cpu, at::lbl_804D666C) + scene_desc::lights)});
  make_object(cpu, 0, model_of(cpu, at::lbl_804D666C, kFirstBackdrop), at::fn_80196DBC, 0.0);
  // Frame 80 lies just below the 90 to 119 stretch that fn_80196E30 repeats outside the match-up
  // phase.
  make_object(cpu, 1, model_of(cpu, at::lbl_804D666C, kSecondBackdrop), at::fn_80196E30, kSecondBackdropFrame);
  if (texts_in_place)
    make_bracket_texts(cpu, td);
  else
    call_at_site(cpu, at::fn_80198C60, kSole);
  // The fog needs an object to carry it, so the object comes first, then the fog is attached, then
  // the draw callback is linked.
  const u32 fog_gobj = call_at_site(cpu, at::GObj_Create, kSole, {kFogClass, kScreenProcessLink, 0});
  const u32 fog = call_at_site(cpu, at::TUL_FogLoadDesc, kSole, {first_of_list(cpu, at::lbl_804D666C, scene_desc::fogs)});
  call_at_site(cpu, at::TUL_GObjObject_80390A70, kSole, {fog_gobj, rt::read8(cpu, at::TUL_GObj_FogKind), fog});
  call_at_site(cpu, at::GObj_SetupGXLink, kSole, {fog_gobj, at::TUL_GObj_FogCallback, 0, 0});
  call_at_site(cpu, at::fn_80198BA0, kSole);
}

void fn_80198C60(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, kFrame);
  make_bracket_texts(cpu, tou_data(cpu));
}

void fn_80198D18(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, kFrame);
  build_common_scene(cpu, tou_data(cpu), true);
}

}  // namespace korv::game::tu::u_vantor_gm_gmtou_1
