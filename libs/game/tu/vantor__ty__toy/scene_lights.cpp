// The trophy scene's light object for a background, the proc that puts its
// lights back where they were built before animating them, and the reset of
// the viewer camera.
#include "game/records/gobj.h"
#include "game/records/toy.h"
#include "game/shared/guest_calls.h"
#include "game/shared/word_copy.h"
#include "game/tu/vantor__ty__toy/addresses.h"
#include "game/tu/vantor__ty__toy/ports.h"

namespace korv::game::tu::u_vantor_ty_toy {

namespace {

constexpr u32 kAnimatedFlag = 0x0C;  // r1 + 0x0C: set when a light of the set is animated
constexpr u32 kLightSet = 0x14;      // r1 + 0x14: the light set's description
constexpr u32 kLightSetEntry = 8, kBackgroundEntry = 12;
constexpr u32 kLightLink = 55;
constexpr u32 kLightNext = 0x0C;
constexpr u32 kResetInterest = 0x18;  // r1 + 0x18 of the camera reset
constexpr u32 kReset58 = 0x58;
constexpr u32 kSceneYaw = toy::lights::yaw, kScenePitch = toy::lights::pitch;

u32 light_record(Cpu& cpu) { return rt::read32(cpu, toy::sbss::Toy_sbss_804D6ED4); }

}  // namespace

// The light object of background r3 made afresh from its light set: the
// old one freed while the light file is loaded, else the file loaded (again).
void Toy_80306D70(Cpu& cpu) {
  constexpr u32 self = at::Toy_80306D70;
  rt::Regs& r = cpu.regs;
  const SavedFrame frame = enter_frame_saving_each(cpu, 48, 29);
  r.gpr[31] = at::_Toy_str_TyLight_dat;
  r.gpr[30] = light_record(cpu);
  r.gpr[29] = r.gpr[3];
  const u32 s = r.gpr[30];
  auto set_name = [&] {
    const u32 k = rt::read32(cpu, at::background_light_sets + kBackgroundEntry * r.gpr[29]);
    return rt::read32(cpu, at::_Toy_803FDDE4 + kLightSetEntry * k);
  };
  if (rt::read32(cpu, s + toy::lights::archive) != 0 && rt::read32(cpu, s + toy::lights::light_set_gobj) != 0) {
    call_from<self, at::TUL_GObjProc_RemoveAllProcs>(cpu, {rt::read32(cpu, s + toy::lights::light_set_gobj)});
    call_from<self, at::TUL_GObjFree>(cpu, {rt::read32(cpu, s + toy::lights::light_set_gobj)});
    rt::write32(cpu, s + toy::lights::light_set_gobj, 0);
    const u32 set = call_from<self, at::TUL_ArchiveGetPublicAddress>(
        cpu, {rt::read32(cpu, s + toy::lights::archive), set_name()});
    rt::write32(cpu, r.gpr[1] + kLightSet, set);
  } else {
    r.cr &= ~rt::cr_bit(6);
    const u32 archive =
        call_from<self, at::lbArchive_80016DBC>(cpu, {at::_Toy_str_TyLight_dat, r.gpr[1] + kLightSet, set_name(), 0});
    rt::write32(cpu, s + toy::lights::archive, archive);
  }
  if (rt::read32(cpu, r.gpr[1] + kLightSet) != 0) {
    rt::write32(cpu, s + toy::lights::light_set_gobj, call_from<self, at::GObj_Create>(cpu, {2, 1, 0}));
    const u32 lights = call_from<self, at::Toy_LoadLObjList>(
        cpu, {rt::read32(cpu, r.gpr[1] + kLightSet), r.gpr[1] + kAnimatedFlag});
    call_from<self, at::TUL_GObjObject_80390A70>(
        cpu, {rt::read32(cpu, s + toy::lights::light_set_gobj), rt::read8(cpu, at::TUL_GObj_LightKind), lights});
    call_from<self, at::GObj_SetupGXLink>(
        cpu, {rt::read32(cpu, s + toy::lights::light_set_gobj), at::TUL_GObj_LObjCallback, kLightLink, 0});
    if (rt::read32(cpu, r.gpr[1] + kAnimatedFlag) != 0) {
      call_from<self, at::TUL_GObj_SetupProc>(
          cpu, {rt::read32(cpu, s + toy::lights::light_set_gobj), at::_Toy_80306C5C, 0});
      call_from<self, at::TUL_GObj_80390CD4>(cpu, {rt::read32(cpu, s + toy::lights::light_set_gobj)});
    }
  } else {
    r.cr &= ~rt::cr_bit(6);
    call_from<self, at::OSReport>(cpu, {at::light_set_missing, set_name()});
    call_from<self, at::__assert>(
        cpu, {sda_address(cpu, at::unit_assert_file), 2253, sda_address(cpu, at::unit_assert_text)});
  }
  leave_saved_frame(cpu, frame);
}

// Each light of the set back at its recorded position and interest point,
// then the light chain of the proc's object animated.
void _Toy_80306C5C(Cpu& cpu, u32 owner) {
  const rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 s = light_record(cpu);
  u32 light = rt::read32(cpu, rt::read32(cpu, s + toy::lights::light_set_gobj) + tul_gobj::object);
  for (u32 i = 0; light != 0; ++i) {
    call_from<kBody, at::TUL_LObjSetPosition>(cpu, {light, s + toy::lights::base_positions + 12 * i});
    call_from<kBody, at::TUL_LObjSetInterest>(cpu, {light, s + toy::lights::base_interests + 12 * i});
    light = rt::read32(cpu, light + kLightNext);
  }
  call_from<kBody, at::TUL_LObjAnimAll>(cpu, {rt::read32(cpu, owner + tul_gobj::object)});
}

// The viewer camera back at its reset distance and offset, aimed at the
// reset interest point; `keep` keeps the yaw, the idle count and the
// scene's yaw copy.
void _Toy_80307828(Cpu& cpu, u32 keep) {
  const rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 v = rt::read32(cpu, toy::sbss::_Toy_sbss_804D6E68);
  const u32 s = light_record(cpu);
  const u32 cam = rt::read32(cpu, rt::read32(cpu, v + toy::viewer::viewer_gobj) + tul_gobj::object);
  const u32 interest = cpu.regs.gpr[1] + kResetInterest;
  copy_words(cpu, interest, at::camera_reset_interest, 12);
  if (keep != 0) {
    store_f32(cpu, v + toy::viewer::pitch, 0.0);
    store_f32(cpu, s + kScenePitch, 0.0);
  } else {
    rt::write32(cpu, v + kReset58, 0);
    store_f32(cpu, v + toy::viewer::yaw, 0.0);
    store_f32(cpu, v + toy::viewer::pitch, 0.0);
    store_f32(cpu, s + kSceneYaw, 0.0);
    store_f32(cpu, s + kScenePitch, 0.0);
  }
  store_f32(cpu, v + toy::viewer::distance, 38.0);
  store_f32(cpu, v + toy::viewer::float_44, 0.0);
  store_f32(cpu, v + toy::viewer::float_40, 0.0);
  store_f32(cpu, v + toy::viewer::spin_speed, 0.0);
  call_from<kBody, at::TUL_CObjSetInterest>(cpu, {cam, interest});
}

}  // namespace korv::game::tu::u_vantor_ty_toy
