// The trophy scene's models: named animations given to a joint tree and
// started, a model played for some frames or looped, a joint posed for a
// trophy, the panel model, the backgrounds with their substitute sprites,
// and the overlay sprites.
#include "game/records/gobj.h"
#include "game/records/toy.h"
#include "game/shared/float_call.h"
#include "game/shared/fpr_value.h"
#include "game/shared/guest_calls.h"
#include "game/tu/vantor__ty__toy/addresses.h"
#include "game/tu/vantor__ty__toy/ports.h"
#include "ppc/fp.h"

namespace korv::game::tu::u_vantor_ty_toy {

namespace {

constexpr u32 kHidden = 0x10;
constexpr u32 kShowId = 998, kHideId = 999;
constexpr u32 kTrophyShown = 8;  // Toy_803060BC's show-or-hide field
// TrophyModelTimer, the user data of a timed model.
constexpr u32 kTimerShow = 0x04, kTimerLeft = 0x08;
// The sprite object's next link, position and draw flags.
constexpr u32 kSpriteNext = 0x04, kSpriteX = 0x10, kSpriteY = 0x14, kSpriteFlags = 0x40;
constexpr u32 kSpriteHidden = 9, kSpriteShown = 8;
constexpr u32 kPanelLink = 60, kBackgroundLink = 51, kOverlayLink = 56;
constexpr u32 kPanelJoints = 0x10, kPanelJointCount = 9, kPanelIcon = 0x30;
constexpr u32 kOverlayArchive = 0x58;
constexpr u32 kOverlaySprites = 7;
// _Toy_803078E4's frame: the two position tables and the received sprites.
constexpr u32 kOverlayFrame = 240, kJpPositions = 0x28, kPositions = 0x60, kSpriteDescs = 0x98;

u32 scene(Cpu& cpu) { return rt::read32(cpu, toy::sbss::Toy_sbss_804D6ED8); }
u32 scene_archive(Cpu& cpu, u32 m) { return rt::read32(cpu, m + toy::scene::scene_archive); }

// A signed word as the guest's integer-to-float idiom makes it.
f64 int_to_single(Cpu& cpu, u32 value) {
  const f64 magic = ppc::double_of((u64(0x43300000) << 32) | (value ^ 0x80000000u));
  return ppc::fsubs(magic, sda2_f64(cpu, at::int_to_float_bias));
}

void report_and_assert(Cpu& cpu, u32 site, u32 format, std::initializer_list<u32> args, u32 line) {
  cpu.regs.cr &= ~rt::cr_bit(6);
  cpu.regs.gpr[3] = format;
  u32 n = 4;
  for (const u32 a : args) cpu.regs.gpr[n++] = a;
  call_through(cpu, at::OSReport, 1 + u32(args.size()), site);
  call_at_site(cpu, at::__assert, site,
               {sda_address(cpu, at::unit_assert_file), line, sda_address(cpu, at::unit_assert_text)});
}

void request_all(Cpu& cpu, u32 site, u32 joint, f64 frame) {
  call_with_floats(cpu, at::TUL_JObjReqAnimAll, {joint}, {frame}, site);
}

// The substitute sprite k of the sprite object chain, walked from m.
u32 substitute_sprite(Cpu& cpu, u32 m, u32 k) {
  u32 s = rt::read32(cpu, rt::read32(cpu, m + toy::scene::sprite_gobj) + tul_gobj::object);
  for (u32 i = 0; i < k; ++i) s = rt::read32(cpu, s + kSpriteNext);
  return s;
}

}  // namespace

// Joint r3 given the animations named r4, r5, r6 in archive r7 (0: none),
// requested from frame r8 and advanced once.
void Toy_80306A48(Cpu& cpu) {
  constexpr u32 self = at::Toy_80306A48;
  rt::Regs& r = cpu.regs;
  const SavedFrame frame = enter_saved_frame(cpu, 80, 26, 56);
  r.gpr[26] = r.gpr[3];
  r.gpr[27] = r.gpr[6];
  r.gpr[28] = r.gpr[7];
  r.gpr[29] = r.gpr[8];
  r.gpr[30] = r.gpr[5];
  r.gpr[31] = r.gpr[4] != 0 ? call_from<self, at::TUL_ArchiveGetPublicAddress, 0>(cpu, {r.gpr[28], r.gpr[4]}) : 0;
  r.gpr[30] = r.gpr[30] != 0 ? call_from<self, at::TUL_ArchiveGetPublicAddress, 1>(cpu, {r.gpr[28], r.gpr[30]}) : 0;
  const u32 shape = r.gpr[27] != 0 ? call_from<self, at::TUL_ArchiveGetPublicAddress, 2>(cpu, {r.gpr[28], r.gpr[27]}) : 0;
  call_from<self, at::TUL_JObjAddAnimAll>(cpu, {r.gpr[26], r.gpr[31], r.gpr[30], shape});
  const f64 start = magic_double(cpu, r.gpr[1] + 48, r.gpr[29] ^ 0x80000000u, WordOrder::low_first);
  set_fpr(r, 1, ppc::fsubs(start, sda2_f64(cpu, at::int_to_float_bias)));
  call_from<self, at::TUL_JObjReqAnimAll>(cpu, {r.gpr[26]});
  call_from<self, at::TUL_JObjAnimAll>(cpu, {r.gpr[26]});
  leave_saved_frame(cpu, frame);
}

// Plays the model of `owner` from frame `start` for `frames` frames,
// showing it at the end when `show` is set; 0 without a timer.
u32 Toy_80306B18(Cpu& cpu, u32 owner, u32 start, u32 frames, u32 show) {
  const rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 timer = rt::read32(cpu, owner + tul_gobj::user_data);
  if (timer == 0) return 0;
  const u32 joint = rt::read32(cpu, owner + tul_gobj::object);
  call_from<kBody, at::TUL_JObjClearFlagsAll>(cpu, {joint, kHidden});
  request_all(cpu, rt::kSoleSite, joint, int_to_single(cpu, start));
  rt::write32(cpu, timer + kTimerLeft, frames);
  rt::write32(cpu, timer + kTimerShow, show);
  const u32 proc = call_from<kBody, at::TUL_GObj_SetupProc>(cpu, {owner, at::Toy_80306BB8, 0});
  call_from<kBody, at::TUL_GObj_80390CD4>(cpu, {owner});
  return proc;
}

// A scene model's frame: a looping model restarts when its animations end;
// a timed one animates until its count runs out, then shows the model if
// asked and removes this proc.
void Toy_80306BB8(Cpu& cpu, u32 owner) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 joint = rt::read32(cpu, owner + tul_gobj::object);
  const u32 timer = rt::read32(cpu, owner + tul_gobj::user_data);
  if (timer == 0) {
    if (call_from<kBody, at::lb_8000B09C>(cpu, {joint}) == 0) request_all(cpu, rt::kSoleSite, joint, 0.0);
    call_from<kBody, at::TUL_JObjAnimAll, 0>(cpu, {joint});
    return;
  }
  const u32 left = rt::read32(cpu, timer + kTimerLeft);
  rt::write32(cpu, timer + kTimerLeft, rt::read32(cpu, timer + kTimerLeft) - 1);
  if (left != 0) {
    call_from<kBody, at::TUL_JObjAnimAll, 1>(cpu, {joint});
    return;
  }
  rt::write32(cpu, timer + kTimerLeft, 0);
  if (rt::read32(cpu, timer + kTimerShow) != 0)
    call_from<kBody, at::TUL_JObjClearFlagsAll>(cpu, {rt::read32(cpu, owner + tul_gobj::object), kHidden});
  call_from<kBody, at::TUL_GObjProc_RemoveProc>(cpu, {rt::read32(cpu, at::TUL_GObj_CurrentInvokedProc)});
}

// Joint r3 shown (998), hidden (999) or, for a trophy id, hidden or posed
// at one of two frames by the trophy's show-or-hide value.
void Toy_803083D8(Cpu& cpu) {
  constexpr u32 self = at::Toy_803083D8;
  rt::Regs& r = cpu.regs;
  const SavedFrame frame = enter_frame_saving_each(cpu, 32, 30);
  r.gpr[30] = r.gpr[3];
  const i32 id = i32(r.gpr[4]);
  if (id == i32(kShowId)) {
    call_from<self, at::TUL_JObjClearFlagsAll, 0>(cpu, {r.gpr[30], kHidden});
  } else if (id == i32(kHideId)) {
    call_from<self, at::TUL_JObjSetFlagsAll, 0>(cpu, {r.gpr[30], kHidden});
  } else {
    call_from<self, at::Toy_803060BC>(cpu, {r.gpr[4], kTrophyShown});
    const f64 image = ppc::fctiwz(r.fpr[1].ps0);
    r.fpr[0].ps0 = image;
    rt::write64(cpu, r.gpr[1] + 16, ppc::bits_of(image));
    r.gpr[31] = rt::read32(cpu, r.gpr[1] + 20);
    if (r.gpr[31] == 0) {
      call_from<self, at::TUL_JObjSetFlagsAll, 1>(cpu, {r.gpr[30], kHidden});
    } else {
      call_from<self, at::TUL_JObjClearFlagsAll, 1>(cpu, {r.gpr[30], kHidden});
      set_fpr(r, 1, sda2_f32(cpu, r.gpr[31] == 1 ? at::zero_ref : at::flag_set));
      call_from<self, at::TUL_JObjReqAnim>(cpu, {r.gpr[30]});
      call_from<self, at::TUL_JObjAnim>(cpu, {r.gpr[30]});
    }
  }
  leave_saved_frame(cpu, frame);
}

// The panel model n made afresh from the scene archive, its nine joints
// collected and its trophy icon hidden.
void Toy_80307470(Cpu& cpu, u32 n) {
  const rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 m = scene(cpu);
  if (scene_archive(cpu, m) == 0) report_and_assert(cpu, 0, at::scene_archive_missing, {}, 2481);
  if (const u32 old = rt::read32(cpu, m + toy::scene::word_0); old != 0) {
    call_from<kBody, at::TUL_GObjFree>(cpu, {old});
    rt::write32(cpu, m + toy::scene::word_0, 0);
  }
  const u32 name = rt::read32(cpu, at::_Toy_803FDEA0 + 4 * n);
  const u32 desc = call_from<kBody, at::TUL_ArchiveGetPublicAddress, 0>(cpu, {scene_archive(cpu, m), name});
  if (desc == 0) {
    report_and_assert(cpu, 1, at::panel_symbol_missing, {rt::read32(cpu, at::_Toy_803FDEA0 + 4 * n)}, 2534);
    return;
  }
  rt::write32(cpu, m + toy::scene::word_0, call_from<kBody, at::GObj_Create>(cpu, {9, 9, 0}));
  const u32 joint = call_from<kBody, at::TUL_JObjLoadJoint>(cpu, {desc});
  const u32 names = at::_Toy_803FDF3C + 12 * n;
  const u32 joint_anim =
      call_from<kBody, at::TUL_ArchiveGetPublicAddress, 1>(cpu, {scene_archive(cpu, m), rt::read32(cpu, names)});
  const u32 material_anim =
      call_from<kBody, at::TUL_ArchiveGetPublicAddress, 2>(cpu, {scene_archive(cpu, m), rt::read32(cpu, names + 4)});
  const u32 shape_anim =
      call_from<kBody, at::TUL_ArchiveGetPublicAddress, 3>(cpu, {scene_archive(cpu, m), rt::read32(cpu, names + 8)});
  call_from<kBody, at::TUL_JObjAddAnimAll>(cpu, {joint, joint_anim, material_anim, shape_anim});
  request_all(cpu, rt::kSoleSite, joint, 0.0);
  const u32 model = rt::read32(cpu, m + toy::scene::word_0);
  call_from<kBody, at::TUL_GObjObject_80390A70>(cpu, {model, rt::read8(cpu, at::TUL_GObj_JObjKind), joint});
  call_from<kBody, at::GObj_SetupGXLink>(
      cpu, {rt::read32(cpu, m + toy::scene::word_0), at::TUL_GObj_JObjCallback, kPanelLink, 0});
  call_from<kBody, at::lb_8001204C>(cpu, {joint, m + kPanelJoints, at::_Toy_803FE3F8, kPanelJointCount});
  call_from<kBody, at::Toy_803083D8>(cpu, {rt::read32(cpu, m + kPanelIcon), kHideId});
}

// Background b made afresh: its model with a looping animation, or, with
// the substitute sprites made, the sprite that stands in for it.
void _Toy_803075E8(Cpu& cpu, u32 b) {
  const rt::Frame frame = rt::frame_enter(cpu, 128);
  const u32 m = scene(cpu);
  if (scene_archive(cpu, m) == 0) report_and_assert(cpu, 0, at::scene_archive_missing, {}, 2625);
  if (rt::read32(cpu, m + toy::scene::scene_model_gobj) != 0) {
    call_from<kBody, at::TUL_GObjProc_RemoveAllProcs>(cpu, {rt::read32(cpu, m + toy::scene::scene_model_gobj)});
    call_from<kBody, at::TUL_GObjFree>(cpu, {rt::read32(cpu, m + toy::scene::scene_model_gobj)});
    rt::write32(cpu, m + toy::scene::scene_model_gobj, 0);
  }
  if (rt::read32(cpu, m + toy::scene::sprite_archive) != 0)
    for (u32 k = 0; k < 4; ++k) rt::write32(cpu, substitute_sprite(cpu, m, k) + kSpriteFlags, kSpriteHidden);
  const u32 name = rt::read32(cpu, at::_Toy_803FDEBC + 4 * b);
  if (name == 0) {
    if (rt::read32(cpu, m + toy::scene::sprite_archive) != 0) {
      const u32 k = b == 4 ? 1 : b == 5 ? 2 : 0;
      rt::write32(cpu, substitute_sprite(cpu, m, k) + kSpriteFlags, kSpriteShown);
    }
    return;
  }
  const u32 desc = call_from<kBody, at::TUL_ArchiveGetPublicAddress, 0>(cpu, {scene_archive(cpu, m), name});
  if (desc == 0) {
    report_and_assert(cpu, 1, at::background_symbol_missing, {name}, 2677);
    return;
  }
  rt::write32(cpu, m + toy::scene::scene_model_gobj, call_from<kBody, at::GObj_Create>(cpu, {4, 7, 0}));
  const u32 joint = call_from<kBody, at::TUL_JObjLoadJoint>(cpu, {desc});
  call_from<kBody, at::TUL_GObjObject_80390A70>(
      cpu, {rt::read32(cpu, m + toy::scene::scene_model_gobj), rt::read8(cpu, at::TUL_GObj_JObjKind), joint});
  call_from<kBody, at::GObj_SetupGXLink>(
      cpu, {rt::read32(cpu, m + toy::scene::scene_model_gobj), at::TUL_GObj_JObjCallback, kBackgroundLink, 0});
  const u32 names = at::_Toy_803FDFA8 + 12 * b;
  const u32 x0 = call_from<kBody, at::TUL_ArchiveGetPublicAddress, 1>(cpu, {scene_archive(cpu, m), rt::read32(cpu, names)});
  const u32 x1 =
      call_from<kBody, at::TUL_ArchiveGetPublicAddress, 2>(cpu, {scene_archive(cpu, m), rt::read32(cpu, names + 4)});
  const u32 x2 =
      call_from<kBody, at::TUL_ArchiveGetPublicAddress, 3>(cpu, {scene_archive(cpu, m), rt::read32(cpu, names + 8)});
  if (x0 == 0 && x1 == 0 && x2 == 0) return;
  call_from<kBody, at::TUL_JObjAddAnimAll>(cpu, {joint, x0, x1, x2});
  request_all(cpu, rt::kSoleSite, joint, 0.0);
  call_from<kBody, at::TUL_JObjAnimAll>(cpu, {joint});
  call_from<kBody, at::TUL_GObj_SetupProc>(
      cpu, {rt::read32(cpu, m + toy::scene::scene_model_gobj), at::Toy_80306BB8, 0});
  call_from<kBody, at::TUL_GObj_80390CD4>(cpu, {rt::read32(cpu, m + toy::scene::scene_model_gobj)});
}

// The seven overlay sprites, built once per scene at the positions of the
// saved language.
void _Toy_803078E4(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kOverlayFrame);
  rt::Regs& r = cpu.regs;
  const u32 sp = r.gpr[1];
  for (u32 i = 0; i < 56; ++i) rt::write8(cpu, sp + kPositions + i, rt::read8(cpu, at::overlay_positions + i));
  for (u32 i = 0; i < 56; ++i) rt::write8(cpu, sp + kJpPositions + i, rt::read8(cpu, at::overlay_positions_jp + i));
  const u32 m = scene(cpu);
  if (rt::read32(cpu, m + kOverlayArchive) != 0) return;
  const u32 file = call_at_site(cpu, at::lbLang_IsSavedLanguageJP, 0) != 0 ? at::overlay_file_jp : at::overlay_file;
  // (file, then seven pairs of receiving word and name, then 0): eight
  // words in r3..r10, the other eight in the parameter words.
  u32 words[16];
  words[0] = file;
  for (u32 i = 0; i < kOverlaySprites; ++i) {
    words[1 + 2 * i] = sp + kSpriteDescs + 4 * i;
    words[2 + 2 * i] = rt::read32(cpu, at::_Toy_803FE108 + 4 * i);
  }
  words[15] = 0;
  for (u32 i = 0; i < 8; ++i) r.gpr[3 + i] = words[i];
  for (u32 i = 8; i < 16; ++i) rt::write32(cpu, sp + 8 + 4 * (i - 8), words[i]);
  r.cr &= ~rt::cr_bit(6);
  call_through(cpu, at::lbArchive_LoadSymbols, 8);
  rt::write32(cpu, m + kOverlayArchive, r.gpr[3]);
  rt::write32(cpu, m + toy::scene::flagged_gobj, call_from<kBody, at::GObj_Create>(cpu, {5, 6, 0}));
  call_from<kBody, at::GObj_SetupGXLink>(
      cpu, {rt::read32(cpu, m + toy::scene::flagged_gobj), at::TUL_SObjLib_803A49E0, kOverlayLink, 0});
  for (u32 i = 0; i < kOverlaySprites; ++i) {
    const u32 sprite = call_from<kBody, at::TUL_SObjLib_803A477C>(
        cpu, {rt::read32(cpu, m + toy::scene::flagged_gobj), rt::read32(cpu, sp + kSpriteDescs + 4 * i), 0, 0, 128, 0});
    if (sprite == 0) continue;
    const u32 table = call_at_site(cpu, at::lbLang_IsSavedLanguageJP, 1) != 0 ? kJpPositions : kPositions;
    const u32 pair = sp + table + 8 * i;
    store_f32(cpu, sprite + kSpriteX, int_to_single(cpu, rt::read32(cpu, pair)));
    store_f32(cpu, sprite + kSpriteY, int_to_single(cpu, rt::read32(cpu, pair + 4)));
  }
}

}  // namespace korv::game::tu::u_vantor_ty_toy
