// The staff roll scene: its entry (effects, tables, text data, sound banks,
// archive, the two cameras, light, fog, scene model, entry tree and overlay
// model with their procs and render links, music, statics) and its frame
// function, which ends the scene once the roll counter passes its last frame.
#include "game/shared/fpr_value.h"
#include "game/shared/guest_calls.h"
#include "game/tu/vantor__gm__gmstaffroll/ports.h"

namespace korv::game::tu::u_vantor_gm_gmstaffroll {

namespace {

// The helpers below all count as part of the scene entry, so their calls carry its address. K
// numbers repeated calls of one target in the order they run, for example GObj_Create 0 to 6; a
// call inside a loop keeps one number.
constexpr u32 self = at::gm_Scene_StaffRoll_OnEnter;

// SceneDesc and ModelSet fields read here.
constexpr u32 kModels = 0, kCameraSet = 4, kLights = 8, kFog = 12;
constexpr u32 kJointDesc = 0;
constexpr u32 kFirstChild = 0x10;
constexpr u32 kDObj = 0x18, kMObjOfDObj = 8, kTObjOfMObj = 8, kImageDesc = 88;

// One record for each credit; both buffers are allocated in the scene entry.
constexpr u32 kInfoBytes = info::kSize * credit::kCount;
constexpr u32 kSortBytes = sorted::kSize * credit::kCount;
constexpr u32 kLinkMask = 0x189;  // links 0, 3, 7 and 8
// Used both for the overlay camera's mask and for the overlay model's render link. The two must
// agree, or that camera would not select the model.
constexpr u32 kOverlayLink = 11;
constexpr u32 kEndOfList = 0xFFFFFFFF;

// Valid only after the archive call in the scene entry has filled gm_804D6840; entry_set depends
// on gm_804D6844 in the same way.
u32 scene(Cpu& cpu) { return rt::read32(cpu, at::gm_804D6840); }
u32 model_set(Cpu& cpu, u32 i) { return rt::read32(cpu, rt::read32(cpu, scene(cpu) + kModels) + 4 * i); }
u32 entry_set(Cpu& cpu, u32 k) { return rt::read32(cpu, rt::read32(cpu, at::gm_804D6844) + 4 * k); }

// `kind` is the address of a byte holding the object kind, not the kind itself, and it is read at
// the time of the call.
template <u32 K>
void attach(Cpu& cpu, u32 gobj, u32 kind, u32 object) {
  call_from<self, at::TUL_GObjObject_80390A70, K>(cpu, {gobj, rt::read8(cpu, kind), object});
}

// The start frame is a float argument and travels in f1, while the object goes in r3, so f1 is set
// just before the call.
template <u32 Target, u32 K>
void start_at_zero(Cpu& cpu, u32 object) {
  set_fpr(cpu.regs, 1, 0.0);
  call_from<self, Target, K>(cpu, {object});
}

// lb_80011E24(tree, slots, a, b, -1): joints a and b of the tree into the
// two slots.
template <u32 K>
void find_two_joints(Cpu& cpu, u32 tree, u32 slots, u32 a, u32 b) {
  // The callee takes a variable list of indices, so the end marker is required. The flag cleared
  // below tells it that no float arguments were passed.
  set_args(cpu, {tree, slots, a, b, kEndOfList});
  clear_float_args_flag(cpu);
  call_guest_at_bl_or_last<self, at::lb_80011E24, K>(cpu);
}

// Follows the joint's first display object to its material object and that one's first texture. No
// link is checked for null, so the joint must have all three.
u32 first_texture(Cpu& cpu, u32 joint) {
  return rt::read32(cpu, rt::read32(cpu, rt::read32(cpu, joint + kDObj) + kMObjOfDObj) + kTObjOfMObj);
}

void create_scene_camera(Cpu& cpu) {
  const u32 gobj = call_from<self, at::GObj_Create, 0>(cpu, {17, 19, 0});
  const u32 camera_set = rt::read32(cpu, scene(cpu) + kCameraSet);
  const u32 camera = call_from<self, at::TUL_CObjLoadDesc, 0>(cpu, {rt::read32(cpu, camera_set)});
  // scale_cursor reads the field of view from this camera to bring the cursor into the units of
  // the projected entries.
  rt::write32(cpu, at::gm_804D6830, camera);
  attach<0>(cpu, gobj, at::TUL_GObj_CameraKind, camera);
  call_from<self, at::GObj_SetupGXLinkMax, 0>(cpu, {gobj, at::fn_801AA854, 5});
  // The link mask is 64 bits wide with the high word first, so links 0 to 31 are in the second
  // word. 0x189 is 1 + 8 + 128 + 256, that is bits 0, 3, 7 and 8.
  rt::write32(cpu, gobj + kGObjLinkMask, 0);
  rt::write32(cpu, gobj + kGObjLinkMask + 4, kLinkMask);
  const u32 animations = rt::read32(cpu, rt::read32(cpu, scene(cpu) + kCameraSet) + 4);
  call_from<self, at::TUL_CObjAddAnim>(cpu, {camera, rt::read32(cpu, animations)});
  start_at_zero<at::TUL_CObjReqAnim, 0>(cpu, camera);
  call_from<self, at::TUL_GObj_SetupProc, 0>(cpu, {gobj, at::fn_801AA7F8, 0});
}

void create_overlay_camera(Cpu& cpu) {
  const u32 gobj = call_from<self, at::GObj_Create, 1>(cpu, {19, 20, 0});
  const u32 camera = call_from<self, at::TUL_CObjLoadDesc, 1>(cpu, {at::gm_803DD0F0});
  rt::write32(cpu, at::gm_804D6834, camera);
  attach<1>(cpu, gobj, at::TUL_GObj_CameraKind, camera);
  call_from<self, at::GObj_SetupGXLinkMax, 1>(cpu, {gobj, at::fn_801AAA28, 8});
  // Shifts the 64-bit value 1, passed as high word 0 and low word 1, left by 11. The result comes
  // back in r3:r4 as 0 and 0x800, and both words must be stored before another call reuses the
  // registers.
  call_from<self, at::__shl2i>(cpu, {0, 1, kOverlayLink});
  rt::write32(cpu, gobj + kGObjLinkMask, cpu.regs.gpr[3]);
  rt::write32(cpu, gobj + kGObjLinkMask + 4, cpu.regs.gpr[4]);
}

void create_lights(Cpu& cpu) {
  const u32 gobj = call_from<self, at::GObj_Create, 2>(cpu, {11, 3, 0});
  const u32 light = call_from<self, at::lb_80011AC4>(cpu, {rt::read32(cpu, scene(cpu) + kLights)});
  attach<2>(cpu, gobj, at::TUL_GObj_LightKind, light);
  // Render link 0 is in the scene camera's mask but not in the overlay camera's.
  call_from<self, at::GObj_SetupGXLink, 0>(cpu, {gobj, at::TUL_GObj_LObjCallback, 0, 0});
  start_at_zero<at::TUL_LObjReqAnimAll, 0>(cpu, light);
  call_from<self, at::TUL_GObj_SetupProc, 1>(cpu, {gobj, at::fn_801AAABC, 0});
}

void create_fog(Cpu& cpu) {
  const u32 gobj = call_from<self, at::GObj_Create, 3>(cpu, {10, 3, 0});
  const u32 fog = call_from<self, at::TUL_FogLoadDesc>(cpu, {rt::read32(cpu, rt::read32(cpu, scene(cpu) + kFog))});
  rt::write32(cpu, at::gm_804D6838, fog);
  attach<3>(cpu, gobj, at::TUL_GObj_FogKind, fog);
  call_from<self, at::GObj_SetupGXLink, 1>(cpu, {gobj, at::TUL_GObj_FogCallback, 3, 0});
  const u32 animations = rt::read32(cpu, rt::read32(cpu, scene(cpu) + kFog) + 4);
  // The second word of the fog set leads to a list; its first element is followed once more to get
  // the animation itself.
  const u32 animation = rt::read32(cpu, rt::read32(cpu, animations));
  call_from<self, at::TUL_Fog_8037DE7C>(cpu, {fog, animation});
  start_at_zero<at::TUL_FogReqAnim, 0>(cpu, fog);
  call_from<self, at::TUL_GObj_SetupProc, 2>(cpu, {gobj, at::fn_801AC67C, 0});
}

// With the US language one texture of the scene model shows another's image.
void use_us_texture(Cpu& cpu, u32 joint, u32 slots) {
  // Joint 103 goes to the first slot and joint 20 to the second, so the texture of 103 is the one
  // that changes.
  find_two_joints<0>(cpu, joint, slots, 103, 20);
  const u32 replaced = first_texture(cpu, rt::read32(cpu, slots));
  const u32 shown = first_texture(cpu, rt::read32(cpu, slots + 4));
  // Only the image pointer is replaced; the texture object of joint 103 keeps its other settings,
  // and both textures then share one image.
  rt::write32(cpu, replaced + kImageDesc, rt::read32(cpu, shown + kImageDesc));
}

void create_scene_model(Cpu& cpu, u32 slots) {
  const u32 gobj = call_from<self, at::GObj_Create, 4>(cpu, {3, 5, 0});
  const u32 joint = call_from<self, at::TUL_JObjLoadJoint, 0>(cpu, {rt::read32(cpu, model_set(cpu, 1) + kJointDesc)});
  // paint_entry searches this tree for the joints of entries 0 to 6 when it recolours their
  // materials.
  rt::write32(cpu, at::gm_804D682C, joint);
  attach<4>(cpu, gobj, at::TUL_GObj_JObjKind, joint);
  call_from<self, at::GObj_SetupGXLink, 2>(cpu, {gobj, at::TUL_GObj_JObjCallback, 3, 0});
  call_from<self, at::gm_8016895C, 0>(cpu, {joint, model_set(cpu, 1), 0});
  start_at_zero<at::TUL_JObjReqAnimAll, 0>(cpu, joint);
  if (call_from<self, at::lbLang_IsSettingUS>(cpu) != 0) use_us_texture(cpu, joint, slots);
  call_from<self, at::TUL_GObj_SetupProc, 3>(cpu, {gobj, at::fn_801AAB18, 0});
}

// One tree of ten model sets: the children of sets 1 to 9 move under the root
// of set 0, in order.
void create_entry_tree(Cpu& cpu) {
  const u32 gobj = call_from<self, at::GObj_Create, 5>(cpu, {14, 15, 0});
  const u32 root = call_from<self, at::TUL_JObjLoadJoint, 1>(cpu, {rt::read32(cpu, entry_set(cpu, 0) + kJointDesc)});
  attach<5>(cpu, gobj, at::TUL_GObj_JObjKind, root);
  // There is no render callback here, and link 9 is in neither camera's mask: the scene camera
  // takes 0, 3, 7 and 8, the overlay camera 11.
  call_from<self, at::GObj_SetupGXLink, 3>(cpu, {gobj, 0, 9, 0});
  call_from<self, at::gm_8016895C, 1>(cpu, {root, entry_set(cpu, 0), 0});
  start_at_zero<at::TUL_JObjReqAnimAll, 1>(cpu, root);
  for (u32 k = 1; k < 10; ++k) {
    const u32 tree = call_from<self, at::TUL_JObjLoadJoint, 2>(cpu, {rt::read32(cpu, entry_set(cpu, k) + kJointDesc)});
    call_from<self, at::gm_8016895C, 2>(cpu, {tree, entry_set(cpu, k), 0});
    // The animation is started while the children still hang under their own root, so one request
    // on that root covers the whole set.
    start_at_zero<at::TUL_JObjReqAnimAll, 2>(cpu, tree);
    // Takes the first child each time because moving it to the new root makes the next sibling
    // first. The loop ends when the set's root has no children left, and a set without children is
    // passed over.
    while (rt::read32(cpu, tree + kFirstChild) != 0)
      call_from<self, at::TUL_JObjReparent>(cpu, {rt::read32(cpu, tree + kFirstChild), root});
  }
  call_from<self, at::TUL_GObj_SetupProc, 4>(cpu, {gobj, at::fn_801AAB74, 1});
}

void create_overlay_model(Cpu& cpu, u32 slots) {
  const u32 gobj = call_from<self, at::GObj_Create, 6>(cpu, {14, 15, 0});
  const u32 joint = call_from<self, at::TUL_JObjLoadJoint, 3>(cpu, {rt::read32(cpu, model_set(cpu, 0) + kJointDesc)});
  // The object attached here is what fn_801AB200 reads from its object as r.root, the tree in
  // which it looks up the cursor joint.
  attach<6>(cpu, gobj, at::TUL_GObj_JObjKind, joint);
  call_from<self, at::GObj_SetupGXLink, 4>(cpu, {gobj, at::TUL_GObj_JObjCallback, kOverlayLink, 0});
  call_from<self, at::gm_8016895C, 3>(cpu, {joint, model_set(cpu, 0), 0});
  find_two_joints<1>(cpu, joint, slots, 2, 20);
  // Unlike the other models, the animation is requested for joints 2 and 20 and not for the root.
  // Both come from the slots filled just above.
  start_at_zero<at::TUL_JObjReqAnimAll, 3>(cpu, rt::read32(cpu, slots));
  start_at_zero<at::TUL_JObjReqAnimAll, 4>(cpu, rt::read32(cpu, slots + 4));
  call_from<self, at::TUL_GObj_SetupProc, 5>(cpu, {gobj, at::fn_801AB200, 13});
}

void start_music(Cpu& cpu) {
  call_from<self, at::lbAudioAx_80027648>(cpu);
  const u32 pick = call_from<self, at::TUL_Randi>(cpu, {5});
  const u32 table = call_from<self, at::gm_801BEFB0>(cpu);
  // Only a draw of 0 passes 1 as the second argument; every other draw passes 0.
  const u32 track = call_from<self, at::lbAudioAx_8002305C>(cpu, {table, pick == 0 ? 1u : 0u});
  call_from<self, at::lbAudioAx_80023F28>(cpu, {track});
  call_from<self, at::lbBgFlash_800209F4>(cpu);
}

// Must run after staffInfo is allocated, since the clearing goes through that pointer. Zeroed hit
// counts make each entry count as not hit yet, so reset_colours and hit_test may paint it.
void reset_statics(Cpu& cpu) {
  rt::write32(cpu, at::cursor_y, 0);
  rt::write32(cpu, at::gm_804D6804, 0);
  call_from<self, at::memzero>(cpu, {rt::read32(cpu, at::staffInfo), kInfoBytes});
  for (u32 i = 0; i < 6; ++i) rt::write32(cpu, at::gm_80480D58 + 4 * i, 0);
  for (const u32 s : {at::gm_804D680C, at::gm_804D6810, at::gm_804D6814, at::gm_804D6818}) rt::write32(cpu, s, 0);
  // The speed starts at 1, not 0: toggle_speed takes 1 as normal, and the loop for extra effect
  // steps starts at 1, so it then runs no steps.
  rt::write32(cpu, at::gm_804D681C, 1);
  rt::write32(cpu, at::gm_804D6820, 0);
  rt::write32(cpu, at::gm_804D6828, 0);
  rt::write32(cpu, at::gm_804D6824, 0);
  rt::write32(cpu, at::gm_804D6848, 0);
  rt::write32(cpu, at::gm_804D684C, 0);
}

}  // namespace

void gm_Scene_StaffRoll_OnFrame(Cpu& cpu) {
  constexpr u32 frame_fn = at::gm_Scene_StaffRoll_OnFrame;
  rt::Frame frame = rt::frame_enter(cpu, 8);
  // The comparison is signed and includes the last frame: at kLastFrame the scene still goes on,
  // and it ends once the counter is at least kLastFrame + 1.
  if (i32(rt::read32(cpu, at::gm_804D6814)) <= kLastFrame) return;
  call_from<frame_fn, at::lbAudioAx_80028B90>(cpu);
  call_from<frame_fn, at::lbAudioAx_800236DC>(cpu);
  call_from<frame_fn, at::gm_801A4B60>(cpu);
}

void gm_Scene_StaffRoll_OnEnter(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 64);
  // Two words of the frame used as scratch for joint look-ups. The scene model and the overlay
  // model share them, which works because each reads its joints before the next look-up overwrites
  // them.
  const u32 slots = cpu.regs.gpr[1] + 28;
  call_from<self, at::efLib_Init>(cpu);
  call_from<self, at::efAsync_LoadSync>(cpu, {0});
  rt::write32(cpu, at::staffInfo, call_from<self, at::TUL_MemAlloc, 0>(cpu, {kInfoBytes}));
  rt::write32(cpu, at::staffInfoSortBuf, call_from<self, at::TUL_MemAlloc, 1>(cpu, {kSortBytes}));
  call_from<self, at::TUL_SisLib_803A62A0>(cpu, {0, at::text_file, at::text_symbol});
  call_from<self, at::TUL_SisLib_803A611C>(cpu, {0, 0xFFFFFFFF, 9, 13, 0, 18, 0, 19});

  call_from<self, at::lbAudioAx_80026F2C>(cpu, {28});
  // A 64-bit argument after one word goes to r5:r6 (sound bank 50); r4 is
  // left as it is.
  cpu.regs.gpr[3] = 16;
  // As a 64-bit value this is bit 18 of the high word, and 32 + 18 = 50.
  cpu.regs.gpr[5] = 0x00040000;
  cpu.regs.gpr[6] = 0;
  call_guest_at_bl_or_last<self, at::lbAudioAx_8002702C>(cpu);
  call_from<self, at::lbAudioAx_80027168>(cpu);

  // Symbols and the addresses that receive them come in pairs, ended by 0. The call fills
  // gm_804D6840 and gm_804D6844, from which the create functions below read their descriptions, so
  // it must come before them.
  set_args(cpu, {at::archive_file, at::gm_804D6840, at::scene_symbol, at::gm_804D6844, at::entry_models_symbol, 0});
  clear_float_args_flag(cpu);
  call_guest_at_bl_or_last<self, at::lbArchive_80016DBC>(cpu);
  rt::write32(cpu, at::gm_804D683C, cpu.regs.gpr[3]);

  create_scene_camera(cpu);
  create_overlay_camera(cpu);
  create_lights(cpu);
  create_fog(cpu);
  create_scene_model(cpu, slots);
  create_entry_tree(cpu);
  create_overlay_model(cpu, slots);
  start_music(cpu);
  reset_statics(cpu);
}

}  // namespace korv::game::tu::u_vantor_gm_gmstaffroll
