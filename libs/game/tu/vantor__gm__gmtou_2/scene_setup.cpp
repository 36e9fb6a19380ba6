// The scene's set-up: the entry sound, cameras, text canvas and lights of the
// first archive, its two looping elements, the slot label text, the element
// builder, the fog and the unit's counters and slots at their start values.
#include "game/records/tul_text.h"
#include "game/tu/vantor__gm__gmtou_2/ports.h"
#include "game/tu/vantor__gm__gmtou_2/scene_data.h"

namespace korv::game::tu::u_vantor_gm_gmtou_2 {

namespace {

// The first archive's SceneDesc.
namespace scene_desc {
constexpr u32 cameras = 4;  // CameraSet, its word 0 the camera description
constexpr u32 lights = 8;   // LightSet list
constexpr u32 fog = 12;     // its word 0 the fog description
}  // namespace scene_desc

constexpr i32 kFrontLeaves = 1;
constexpr u32 kFrontSound = 30021, kBackSound = 30022;
constexpr u32 kSoundVolume = 127, kSoundPan = 64;
constexpr u32 kFogClass = 14, kFogLink = 26;
// Both scales are singles written out in full as doubles, so store_f32 puts them in the text
// record without any further rounding.
constexpr f64 kLabelScaleX = 0.054944999516010284, kLabelScaleY = 0.07999999821186066;
constexpr u8 kIntroStart = 80;
constexpr u8 kPoseEnd = 30;
constexpr u8 kReadyToConfirm = 6;

// Goes through two pointers: the global holds the SceneDesc's address, and the word at the field's
// offset is returned. Cameras and fog need one more read for their word 0, while the light list is
// passed on as it comes.
u32 desc_word(Cpu& cpu, u32 field) { return rt::read32(cpu, rt::read32(cpu, at::lbl_804D6690) + field); }

void reset_statics(Cpu& cpu, u32 t) {
  namespace sa = slot_anim;
  rt::write32(cpu, statics::ready_counter, 0);
  rt::write16(cpu, statics::scene_loop, 0);
  rt::write8(cpu, statics::intro_loop, kIntroStart);
  rt::write8(cpu, statics::clamped_count, 0);
  // Resets only the slots below the current player count, which is read again on each pass; the
  // bytes of higher slots keep what they held.
  for (u32 i = 0; i < players_now(cpu, t); ++i) {
    const u32 a = statics::slot_anim(i);
    rt::write8(cpu, statics::b_hold(i), 0);
    rt::write16(cpu, statics::slot_loop(i), 0);
    rt::write8(cpu, statics::drop_step(i), 0);
    // Of these animation bytes, the start, end and loop flag are loaded again from the phase table
    // each time fn_8019C048 runs for a present slot. Frame, ended and phase carry over between
    // runs, so their zeros are what restarts the pose.
    rt::write8(cpu, a + sa::loop_start, 0);
    rt::write8(cpu, a + sa::frame, 0);
    rt::write8(cpu, a + sa::end, kPoseEnd);
    rt::write8(cpu, a + sa::ended, 0);
    rt::write8(cpu, a + sa::loops, 0);
    rt::write8(cpu, a + sa::phase, 0);
    // One of the conditions fn_8019C048 tests before it leaves phase 0: the byte must be 6, the
    // pose must have ended and the slot type must not be 0. Starting at 6 meets the first at once.
    rt::write8(cpu, statics::ready_byte(i), kReadyToConfirm);
  }
}

}  // namespace

void fn_8019DD60(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 t = tournament(cpu);
  if (rt::read8(cpu, t + tour::skip_sound) == 0) {
    const bool front = i32(rt::read32(cpu, at::gm_804771C4 + tour::variant)) == kFrontLeaves;
    call_from<kBody, at::lbAudioAx_800237A8>(cpu, {front ? kFrontSound : kBackSound, kSoundVolume, kSoundPan});
  }
  // Cleared whether or not the sound played, so a set flag silences one set-up only.
  rt::write8(cpu, t + tour::skip_sound, 0);
  // The object returned here is kept for fn_801902F0 below; the result of fn_801901F8, which takes
  // the same description, is not used.
  const u32 camera = call_from<kBody, at::fn_80190174>(cpu, {rt::read32(cpu, desc_word(cpu, scene_desc::cameras))});
  call_from<kBody, at::fn_801901F8>(cpu, {rt::read32(cpu, desc_word(cpu, scene_desc::cameras))});
  call_from<kBody, at::fn_801902F0>(cpu, {camera});
  call_from<kBody, at::fn_8019027C>(cpu, {desc_word(cpu, scene_desc::lights)});
  make_element(cpu, at::lbl_804D6690, 5, at::fn_8019BF18, 0.0, 0);
  make_element(cpu, at::lbl_804D6690, 4, at::fn_8019BF8C, 0.0, 1);
  const u32 label = t + tour::slot_label_text;
  // The text's address is stored in the tournament record first and read back for each field
  // write. fn_8019C048 later finds the text there to scale a slot's label.
  rt::write32(cpu, label, call_from<kBody, at::TUL_SisLib_803A6754>(cpu, {0, rt::read32(cpu, at::lbl_804D663C)}));
  rt::write8(cpu, rt::read32(cpu, label) + tul_text::base_proportional, 1);
  store_f32(cpu, rt::read32(cpu, label) + tul_text::scale_x, kLabelScaleX);
  store_f32(cpu, rt::read32(cpu, label) + tul_text::scale_y, kLabelScaleY);
  rt::write8(cpu, rt::read32(cpu, label) + tul_text::base_align, 1);
  call_from<kBody, at::fn_8019D1BC>(cpu);
  const u32 fog_gobj = call_from<kBody, at::GObj_Create>(cpu, {kFogClass, kFogLink, 0});
  const u32 fog = call_from<kBody, at::TUL_FogLoadDesc>(cpu, {rt::read32(cpu, desc_word(cpu, scene_desc::fog))});
  call_from<kBody, at::TUL_GObjObject_80390A70>(cpu, {fog_gobj, rt::read8(cpu, at::TUL_GObj_FogKind), fog});
  call_from<kBody, at::GObj_SetupGXLink>(cpu, {fog_gobj, at::TUL_GObj_FogCallback, 0, 0});
  reset_statics(cpu, t);
}

}  // namespace korv::game::tu::u_vantor_gm_gmtou_2
