// The display scene's model set-up from the scene archive, and the scene's
// tear-down when it is left.
#include <array>

#include "game/records/toy.h"
#include "game/records/trophy_display.h"
#include "game/tu/vantor__ty__tydisplay/addresses.h"
#include "game/tu/vantor__ty__tydisplay/ports.h"
#include "rt/call_adapters.h"

namespace korv::game::tu::u_vantor_ty_tydisplay {
namespace {

namespace td = trophy_display;

// Attaches the scene's joint model to a new display object and, on leaving, drops the references
// the scene holds. Both functions reach the scene record through a guest global, so it must be
// allocated, with its object words zero or valid, before either runs. The set-up frees objects the
// record still names, finds the joint tree in the loaded archive and stores the new object in the
// record. The tear-down clears those same words, so 0 means that nothing is held.
constexpr u32 kModelClass = 9;
constexpr u32 kModelLink = 9;
constexpr u32 kRenderLink = 60;
constexpr u32 kMissingArchiveLine = 1021;
constexpr u32 kMissingSymbolLine = 1086;
constexpr u32 kScaledJointCount = 1;

// The word at `addr` set to 0 when it is not 0 already.
bool clear_if_set(Cpu& cpu, u32 addr) {
  if (rt::read32(cpu, addr) == 0) return false;
  rt::write32(cpu, addr, 0);
  return true;
}

}  // namespace

void _tyDisplay_8031B1FC(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 d = rt::read32(cpu, td::_tyDisplay_804D6F1C);
  if (rt::read32(cpu, d + td::scene::archive) == 0) {
    rt::call_varargs_i(cpu, at::OSReport, at::_tyDisplay_803FF0B8, {}, 0);
    call_args<kBody, at::__assert, 0>(cpu, at::_tyDisplay_803FF068, kMissingArchiveLine, at::_tyDisplay_804D5AA8);
  }
  // Objects from an earlier set-up are freed before a new one is made, so a repeated call does not
  // leave two models. Zeroing the words means a failed symbol lookup below leaves 0 behind and not
  // the address of a freed object.
  if (rt::read32(cpu, d + td::scene::gobj) != 0) {
    call_args<kBody, at::TUL_GObjFree, 0>(cpu, rt::read32(cpu, d + td::scene::gobj));
    rt::write32(cpu, d + td::scene::gobj, 0);
  }
  if (rt::read32(cpu, d + td::scene::model_gobj) != 0) {
    call_args<kBody, at::TUL_GObjFree, 1>(cpu, rt::read32(cpu, d + td::scene::model_gobj));
    rt::write32(cpu, d + td::scene::model_gobj, 0);
  }
  const u32 joints = call_args<kBody, at::TUL_ArchiveGetPublicAddress>(cpu, rt::read32(cpu, d + td::scene::archive),
                                                                      at::_tyDisplay_803FF008);
  if (joints == 0) {
    const std::array<rt::VarArg, 1> symbol{{{0, at::_tyDisplay_803FF008, 0}}};
    rt::call_varargs_i(cpu, at::OSReport, at::_tyDisplay_803FF0DC, symbol, 1);
    call_args<kBody, at::__assert, 1>(cpu, at::_tyDisplay_803FF068, kMissingSymbolLine, at::_tyDisplay_804D5AA8);
    // Returning here keeps the null address from the joint loader. model_gobj is already 0 at this
    // point, so the tear-down finds nothing to clear.
    return;
  }
  rt::write32(cpu, d + td::scene::model_gobj, call_args<kBody, at::GObj_Create>(cpu, kModelClass, kModelLink, 0));
  const u32 root = call_args<kBody, at::TUL_JObjLoadJoint>(cpu, joints);
  call_args<kBody, at::TUL_GObjObject_80390A70>(cpu, rt::read32(cpu, d + td::scene::model_gobj),
                                                rt::read8(cpu, at::TUL_GObj_JObjKind), root);
  // Link 60 is in the mask that make_camera() gives the scene camera; on a link outside that mask
  // the model would not be drawn by it.
  call_args<kBody, at::GObj_SetupGXLink>(cpu, rt::read32(cpu, d + td::scene::model_gobj), at::TUL_GObj_JObjCallback,
                                         kRenderLink, 0);
  call_args<kBody, at::lb_8001204C>(cpu, root, d + td::scene::scaled_joint, at::_tyDisplay_804D5ABC,
                                    kScaledJointCount);
}

// The display model, the lights and fog, the camera and the scene archive
// are only forgotten here; the full trophy model and its archive are freed.
void _tyDisplay_8031B850(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 16);
  const u32 d = rt::read32(cpu, td::_tyDisplay_804D6F1C);
  const u32 st = rt::read32(cpu, td::_tyDisplay_804D6F18);
  const u32 lt = rt::read32(cpu, toy::sbss::Toy_sbss_804D6ED4);
  clear_if_set(cpu, d + td::scene::archive);
  clear_if_set(cpu, toy::sbss::Toy_sbss_804D6EC8);
  // The two base slot words are cleared together with the model object and left alone when no
  // model is held.
  if (rt::read32(cpu, toy::Toy_804A2AA8 + toy::display::model_gobj) != 0) {
    rt::write32(cpu, toy::Toy_804A2AA8 + toy::display::model_gobj, 0);
    rt::write32(cpu, toy::Toy_804A2AA8 + toy::display::base_slot_1, 0);
    rt::write32(cpu, toy::Toy_804A2AA8 + toy::display::base_slot_0, 0);
  }
  clear_if_set(cpu, d + td::scene::gobj);
  clear_if_set(cpu, d + td::scene::model_gobj);
  for (u32 offset = 0; offset <= 8; offset += 4) clear_if_set(cpu, lt + offset);
  const u32 camera = rt::read32(cpu, st + td::state::camera_gobj);
  if (camera != 0) {
    // The camera object itself is not freed here, so its procs are removed before the state record
    // forgets it; otherwise the proc set up on entry would go on running.
    call_args<kBody, at::TUL_GObjProc_RemoveAllProcs>(cpu, camera);
    rt::write32(cpu, st + td::state::camera_gobj, 0);
  }
  // The archive is looked at only while a full trophy model exists, and it is released before the
  // object. Zeroing both words keeps a second tear-down from releasing them again.
  const u32 trophy_model = rt::read32(cpu, td::_tyDisplay_804D6F2C);
  if (trophy_model != 0) {
    const u32 archive = rt::read32(cpu, at::_tyDisplay_804A2DE4);
    if (archive != 0) {
      call_args<kBody, at::lbArchive_80016EFC>(cpu, archive);
      rt::write32(cpu, at::_tyDisplay_804A2DE4, 0);
    }
    call_args<kBody, at::TUL_GObjFree>(cpu, rt::read32(cpu, td::_tyDisplay_804D6F2C));
    rt::write32(cpu, td::_tyDisplay_804D6F2C, 0);
  }
  if (rt::read32(cpu, td::_tyDisplay_804D6F24) != 0) {
    // The library takes the address of the word that holds the window.
    call_args<kBody, at::DevText_Remove>(cpu, td::_tyDisplay_804D6F24);
    // Zeroed after the call, because the library still needs the word to find the window.
    rt::write32(cpu, td::_tyDisplay_804D6F24, 0);
  }
}

}  // namespace korv::game::tu::u_vantor_ty_tydisplay
