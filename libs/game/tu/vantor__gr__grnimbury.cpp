// The floating-platform stage: one animated model carries the platforms;
// camera subjects, collision vertices and the objects laid out on its joints
// follow them, toon-drawn riders copy their joints' transforms, and the
// background fades between four colours.
#include "game/port.h"
#include "game/records/gobj.h"
#include "game/records/ground.h"
#include "game/records/tul_jobj.h"
#include "game/shared/float_compare.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/inline_joint_steps.h"
#include "game/shared/jobj_accessors.h"
#include "game/shared/joint_translation_steps.h"
#include "game/shared/stage_map_object_steps.h"
#include "game/shared/stage_unit_steps.h"
#include "game/shared/straight_port_calls.h"
#include "game/shared/word_copy.h"
#include "rt/stand_ins.h"

namespace korv::game::tu::u_vantor_gr_grnimbury {
namespace {

namespace at {
// Runs the stage's guest functions as C++ ports keyed by these addresses. The start-up port makes
// map objects 0, 1 and 4; object 4 then creates the laid-out objects, the camera subjects and the
// vertex bindings from its model's joints. Each frame it refreshes subjects and vertices, while
// object 1 steps the colour fade and the riders copy their source joints. State lives in guest
// memory, in the objects' records and the binding table, so the functions share it through offsets
// rather than C++ variables.
constexpr u32 lb_8000B1CC = 0x8000B1CC;
constexpr u32 lb_800115F4 = 0x800115F4;
constexpr u32 lb_80011C18 = 0x80011C18;
constexpr u32 Camera_80029020 = 0x80029020;
constexpr u32 Camera_SetBackgroundColor = 0x80030740;
constexpr u32 mpLib_80055E24 = 0x80055E24;
constexpr u32 mpJointUpdateBounding = 0x800565DC;
constexpr u32 mpVtxSetPos = 0x800566F8;
constexpr u32 Ground_801C205C = 0x801C205C;
constexpr u32 Ground_GetMapGObj = 0x801C2BA4;
constexpr u32 Ground_InitMapColl = 0x801C2ED0;
constexpr u32 Ground_UpdateMapColl = 0x801C2FE0;
constexpr u32 Ground_801C33C0 = 0x801C33C0;
constexpr u32 Ground_801C3880 = 0x801C3880;
constexpr u32 Ground_801C3890 = 0x801C3890;
constexpr u32 Ground_801C38A0 = 0x801C38A0;
constexpr u32 Ground_801C38AC = 0x801C38AC;
constexpr u32 Ground_801C39C0 = 0x801C39C0;
constexpr u32 Ground_801C3BB4 = 0x801C3BB4;
constexpr u32 Ground_801C3FA4 = 0x801C3FA4;
constexpr u32 grDisplay_801C5DB0 = 0x801C5DB0;
constexpr u32 grAnime_801C8138 = 0x801C8138;
constexpr u32 grNimbury_80211CFC = 0x80211CFC;
constexpr u32 grNimbury_80211D00 = 0x80211D00;
constexpr u32 grNimbury_80211DD8 = 0x80211DD8;
constexpr u32 grNimbury_80211DDC = 0x80211DDC;
constexpr u32 grNimbury_80211E00 = 0x80211E00;
constexpr u32 setupStageCallbacks = 0x80211E08;
constexpr u32 stageGObj0_OnInit = 0x80211EF0;
constexpr u32 stageGObj0_Callback1 = 0x80211F1C;
constexpr u32 stageGObj0_GObjProc = 0x80211F24;
constexpr u32 stageGObj0_Callback3 = 0x80211F28;
constexpr u32 stageGObj27_OnInit = 0x80211F2C;
constexpr u32 stageGObj27_Callback1 = 0x80211F58;
constexpr u32 stageGObj27_GObjProc = 0x80211F60;
constexpr u32 stageGObj27_Callback3 = 0x80211F64;
constexpr u32 stageGObj4_OnInit = 0x80211F68;
constexpr u32 stageGObj4_Callback1 = 0x80211FD0;
constexpr u32 stageGObj4_GObjProc = 0x80211FD8;
constexpr u32 stageGObj4_Callback3 = 0x80212020;
constexpr u32 stageGObj1_OnInit = 0x80212024;
constexpr u32 stageGObj1_Callback1 = 0x802120D8;
constexpr u32 stageGObj1_GObjProc = 0x802120E0;
constexpr u32 stageGObj1_Callback3 = 0x8021228C;
constexpr u32 stageGObj2_OnInit = 0x80212290;
constexpr u32 stageGObj2_Callback1 = 0x80212314;
constexpr u32 stageGObj2_GObjProc = 0x8021231C;
constexpr u32 stageGObj2_Callback3 = 0x802125EC;
constexpr u32 grNimbury_802125F0 = 0x802125F0;
constexpr u32 grNimbury_80212CD4 = 0x80212CD4;
constexpr u32 grNimbury_80212EF4 = 0x80212EF4;
constexpr u32 grNimbury_80212FC0 = 0x80212FC0;
constexpr u32 grNimbury_80213030 = 0x80213030;
constexpr u32 grNimbury_802130C0 = 0x802130C0;
constexpr u32 grNimbury_802130C8 = 0x802130C8;
constexpr u32 fn_802130D0 = 0x802130D0;
constexpr u32 grNimbury_80213128 = 0x80213128;
constexpr u32 grNimbury_80213224 = 0x80213224;
constexpr u32 grNimbury_80213250 = 0x80213250;
constexpr u32 Stage_GetCamBoundsLeftOffset = 0x80224A54;
constexpr u32 Stage_GetCamBoundsRightOffset = 0x80224A68;
constexpr u32 Stage_GetCamBoundsTopOffset = 0x80224A80;
constexpr u32 Stage_GetCamBoundsBottomOffset = 0x80224A98;
constexpr u32 Stage_UnkSetVec3TCam_Offset = 0x80224BF8;
constexpr u32 TUL_MObjCompileTev = 0x8036388C;
constexpr u32 TUL_MObjSetToonTextureImage = 0x80363B8C;
constexpr u32 TUL_JObjGetFlags = 0x80371CE8;
constexpr u32 TUL_JObjSetFlagsAll = 0x80371D9C;
constexpr u32 TUL_JObjClearFlagsAll = 0x80371F9C;
constexpr u32 TUL_Randi = 0x80380580;
constexpr u32 __assert = 0x80388220;
constexpr u32 stage_callbacks = 0x803E6800;
constexpr u32 lbl_803E6810 = 0x803E6810;  // a null vector
constexpr u32 lbl_803E6A70 = 0x803E6A70;  // the failed-creation report
constexpr u32 lbl_803E6A94 = 0x803E6A94;  // the unit's file name
// Four colours of four bytes each, so the table ends at 0x803E6AB0, where the layout table starts.
constexpr u32 grNb_803E6AA0 = 0x803E6AA0;
// Layout entries are 12 bytes: a key word at 0, a float scale factor at 4 and the map object to
// create at 8.
constexpr u32 grNb_803E6AB0 = 0x803E6AB0;
// Binding entries are 12 bytes: halfwords for the vertex, the map object and the joint index at 0,
// 2 and 4, then a word at 8 that grNimbury_80212FC0 fills with the joint found.
constexpr u32 grNb_803E6C0C = 0x803E6C0C;
constexpr u32 grNb_803E7620 = 0x803E7620;
constexpr u32 lbl_804D48E8 = 0x804D48E8;  // the joint header's file name
constexpr u32 lbl_804D48F0 = 0x804D48F0;  // a null joint
constexpr u32 lbl_804D48F8 = 0x804D48F8;  // a laid-out object not made
constexpr u32 lbl_804D4900 = 0x804D4900;  // a laid-out object without its Ground
constexpr u32 yakumono_param = 0x804D6AA0;
}  // namespace at

// Map object 1: the background colour fade.
namespace fade {
// The fade runs from color_index to next_color_index, and color_timer counts the frames since it
// began.
constexpr u32 color_index = 0xC4;       // s16
constexpr u32 next_color_index = 0xC6;  // s16
constexpr u32 color_timer = 0xC8;       // s16
}  // namespace fade

// Map object 4: the platform joints the camera keeps in view.
namespace platform {
// Two parallel arrays: slot i of one belongs to slot i of the other, and a zero in either makes
// the per-frame update skip the slot. 25 words are 100 bytes, so the first array ends at 0x128,
// where the second begins.
constexpr u32 camera_joints = 0xC4;     // 25 words
constexpr u32 camera_subjects = 0x128;  // 25 words
constexpr u32 kSubjects = 25;
}  // namespace platform

// An object laid out on a platform joint.
namespace laid_out {
// The offset 0xC4 is reused by every kind of map object here, so these fields mean something only
// on a record made from the layout table.
constexpr u32 layout_key = 0xC4;  // s16
constexpr u32 source_joint = 0xC8;
}  // namespace laid_out

namespace camera_box {
constexpr u32 hidden = 0x08;
constexpr u32 position = 0x10;
constexpr u32 bounds_copy = 0x2C;
constexpr u32 extents_copy = 0x34;
constexpr u32 bounds = 0x40;
constexpr u32 extents = 0x48;
}  // namespace camera_box

constexpr JointHeaderTexts kJoint{at::lbl_804D48E8, at::lbl_804D48F0, 0};
constexpr u32 kReportLine = 264;
constexpr u32 kColours = 4;
constexpr i32 kFadeFrames = 3600;
// kNoObject in the third word of a layout entry marks an entry that creates nothing.
constexpr u32 kLayoutEntries = 27, kLayoutSize = 12, kNoObject = 0xFFFFFFFF;
constexpr u32 kBindings = 42, kBindingSize = 12;
constexpr u32 kPlatformObject = 4;
constexpr u32 kToonRenderMode = 0x1000;
constexpr u32 kHidden = tul_jobj::JObjFlagHidden;
// On joints with either flag the payload word is not a display-object list, so the material walk
// must pass them by.
constexpr u32 kNoDisplayObjects = tul_jobj::JObjFlagSpline | tul_jobj::JObjFlagParticles;
// The single-precision 0.8 widened to double, which differs slightly from the double 0.8; writing
// 0.8 directly could change the rounded products.
constexpr f64 kBoundsShare = f64(0.8f);
constexpr f64 kSmallScale = 2.0;

constexpr MapObjectTable kMapObjects{at::stage_callbacks, at::lbl_803E6A70, at::lbl_803E6A94, kReportLine, 4};

u32& r3(Cpu& cpu) { return cpu.regs.gpr[3]; }
u32 sign_extended_half(Cpu& cpu, u32 addr) { return u32(i32(i16(rt::read16(cpu, addr)))); }

void grNimbury_80211D00(Cpu& cpu) {
  constexpr u32 F = at::grNimbury_80211D00;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  // Stage_UnkSetVec3TCam_Offset fills this stack vector; x is read at +0 for left and right, y at
  // +4 for top and bottom. It has to be filled before the first bound is worked out.
  const u32 offset = cpu.regs.gpr[1] + 8;
  keep_parameter_block<F>(cpu, at::yakumono_param);
  mark_stage_with_own_objects(cpu);
  call_from<F, at::setupStageCallbacks, 0>(cpu, {0});
  call_from<F, at::setupStageCallbacks, 1>(cpu, {1});
  call_from<F, at::setupStageCallbacks, 2>(cpu, {kPlatformObject});
  call_from<F, at::Ground_801C39C0>(cpu);
  call_from<F, at::Ground_801C3BB4>(cpu);
  call_from<F, at::Stage_UnkSetVec3TCam_Offset>(cpu, {offset});
  // The camera bounds, kept relative to the camera offset, come in to 80%.
  const f64 top = call_for_float<F, at::Stage_GetCamBoundsTopOffset>(cpu);
  // With a top bound of 150 and an offset y of 10, the value passed on is 0.8 * (150 - 10) = 112.
  call_with_singles<F, at::Ground_801C3880>(cpu, {},
                                            {ppc::fmuls(kBoundsShare, ppc::fsubs(top, f32_at(cpu, offset + 4)))});
  const f64 bottom = call_for_float<F, at::Stage_GetCamBoundsBottomOffset>(cpu);
  call_with_singles<F, at::Ground_801C3890>(cpu, {},
                                            {ppc::fmuls(kBoundsShare, ppc::fsubs(bottom, f32_at(cpu, offset + 4)))});
  const f64 left = call_for_float<F, at::Stage_GetCamBoundsLeftOffset>(cpu);
  call_with_singles<F, at::Ground_801C38A0>(cpu, {}, {ppc::fmuls(kBoundsShare, ppc::fsubs(left, f32_at(cpu, offset)))});
  const f64 right = call_for_float<F, at::Stage_GetCamBoundsRightOffset>(cpu);
  call_with_singles<F, at::Ground_801C38AC>(cpu, {},
                                            {ppc::fmuls(kBoundsShare, ppc::fsubs(right, f32_at(cpu, offset)))});
}

// The map object's number comes in r3 and the new object goes back in r3, which is why kPorts
// lists this one with a return value; grNimbury_802125F0 asserts that it is not zero.
void setupStageCallbacks(Cpu& cpu) { create_map_object<at::setupStageCallbacks, 32>(cpu, kMapObjects); }

void stageGObj4_OnInit(Cpu& cpu) {
  constexpr u32 F = at::stageGObj4_OnInit;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = r3(cpu);
  const u32 gp = gobj_user_data(cpu, gobj);
  call_from<F, at::Ground_InitMapColl>(cpu, {gobj_object(cpu, gobj), rt::read32(cpu, gp + ground::map_index)});
  call_from<F, at::grAnime_801C8138>(cpu, {gobj, rt::read32(cpu, gp + ground::map_index), 0});
  // The camera subjects are set up from the model's joints first. The bindings come last, after
  // the laid-out objects exist, so that an entry naming one of those can find it through
  // Ground_GetMapGObj.
  call_from<F, at::grNimbury_80212CD4>(cpu, {gobj});
  call_from<F, at::grNimbury_802125F0>(cpu, {gobj});
  call_from<F, at::grNimbury_80212FC0>(cpu, {gobj});
}

void stageGObj4_GObjProc(Cpu& cpu) {
  constexpr u32 F = at::stageGObj4_GObjProc;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = r3(cpu);
  // Works on the arrays that grNimbury_80212CD4 filled at on-init, so that call has to come first
  // in the object's life.
  call_from<F, at::grNimbury_80212EF4>(cpu, {gobj});
  call_from<F, at::Ground_UpdateMapColl>(cpu, {gobj});
  // Moves the bound vertices after the general collision update, and refreshes the bounds of the
  // joints they belong to before the last two calls.
  call_from<F, at::grNimbury_80213030>(cpu, {gobj});
  call_from<F, at::mpLib_80055E24>(cpu, {24});
  call_from<F, at::lb_800115F4>(cpu);
}

// A new target colour, never the current one (Caller's K-th TUL_Randi site).
template <u32 F, u32 K>
void draw_next_colour(Cpu& cpu, u32 gp) {
  // Draws again until the target differs from the current colour, so color_index must be written
  // before this is called. The loop relies on there being at least two colours; with one it would
  // never end.
  do {
    rt::write16(cpu, gp + fade::next_color_index, u16(call_from<F, at::TUL_Randi, K>(cpu, {kColours})));
  } while (rt::read16(cpu, gp + fade::next_color_index) == rt::read16(cpu, gp + fade::color_index));
}

void stageGObj1_OnInit(Cpu& cpu) {
  constexpr u32 F = at::stageGObj1_OnInit;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = r3(cpu);
  const u32 gp = gobj_user_data(cpu, gobj);
  call_from<F, at::grAnime_801C8138>(cpu, {gobj, rt::read32(cpu, gp + ground::map_index), 0});
  set_render_pass(cpu, gp, 2);
  // The starting colour is drawn and stored first, because the target drawn next is compared with
  // it.
  rt::write16(cpu, gp + fade::color_index, u16(call_from<F, at::TUL_Randi, 0>(cpu, {kColours})));
  draw_next_colour<F, 1>(cpu, gp);
  // Index 2, for example, gives the table address plus 8. Ground_801C205C takes this address,
  // while the camera call takes the first three bytes by value.
  const u32 colour = at::grNb_803E6AA0 + 4 * sign_extended_half(cpu, gp + fade::color_index);
  call_from<F, at::Ground_801C205C>(cpu, {colour});
  call_from<F, at::Camera_SetBackgroundColor>(
      cpu, {rt::read8(cpu, colour), rt::read8(cpu, colour + 1), rt::read8(cpu, colour + 2)});
  rt::write16(cpu, gp + fade::color_timer, 0);
}

// The fog and background colour a share of the way to the target colour;
// after a whole fade the target becomes the colour and a new one is drawn.
void stageGObj1_GObjProc(Cpu& cpu) {
  constexpr u32 F = at::stageGObj1_GObjProc;
  rt::Frame frame = rt::frame_enter(cpu, 120);
  const u32 gp = gobj_user_data(cpu, r3(cpu));
  // Two four-byte scratch colours side by side on the guest stack. They hold the two ends of the
  // fade at first, and blend is then overwritten with the result.
  const u32 next = cpu.regs.gpr[1] + 0x1C, blend = cpu.regs.gpr[1] + 0x18;
  const i32 t = i16(rt::read16(cpu, gp + fade::color_timer));
  // The frame that finds the timer at 3600 only swaps colours and sends nothing, so the last
  // blend, made at 3599, stays for that frame. The next frame starts at timer 0, which gives
  // exactly the new current colour. A full round is thus 3601 calls.
  if (t >= kFadeFrames) {
    rt::write16(cpu, gp + fade::color_index, rt::read16(cpu, gp + fade::next_color_index));
    draw_next_colour<F, 0>(cpu, gp);
    rt::write16(cpu, gp + fade::color_timer, 0);
    return;
  }
  copy_words(cpu, next, at::grNb_803E6AA0 + 4 * sign_extended_half(cpu, gp + fade::next_color_index), 4);
  copy_words(cpu, blend, at::grNb_803E6AA0 + 4 * sign_extended_half(cpu, gp + fade::color_index), 4);
  const f64 share = ppc::fdivs(f64(t), f64(kFadeFrames));
  // The share was taken from the old count, so the first frame of a fade has a share of 0.
  rt::write16(cpu, gp + fade::color_timer, u16(t + 1));
  // Only the first three bytes are mixed; the fourth keeps the value of the current colour.
  for (u32 i = 0; i < 3; ++i) {
    const i32 from = rt::read8(cpu, blend + i), to = rt::read8(cpu, next + i);
    // The difference is signed, so a channel can fall as well as rise: at timer 900 the share is
    // 0.25, and going from 200 to 100 gives 0.25 * -100 + 200 = 175.
    const f64 value = ppc::fmadds(share, f64(to - from), f64(from));
    // The fraction is cut off, not rounded. A channel going from 0 to 255 is still 0 at timer 14
    // (0.99) and becomes 1 at timer 15 (1.06).
    rt::write8(cpu, blend + i, u8(u32(ppc::truncate_to_i32(value))));
  }
  call_from<F, at::Ground_801C205C>(cpu, {blend});
  call_from<F, at::Camera_SetBackgroundColor>(
      cpu, {rt::read8(cpu, blend), rt::read8(cpu, blend + 1), rt::read8(cpu, blend + 2)});
}

// A rider of a platform joint: drawn with the toon image, its materials
// compiled with it.
void stageGObj2_OnInit(Cpu& cpu) {
  constexpr u32 F = at::stageGObj2_OnInit;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = r3(cpu);
  const u32 gp = gobj_user_data(cpu, gobj);
  const u32 root = gobj_object(cpu, gobj);
  // Drawing goes through fn_802130D0, which switches the toon image on again, since it is switched
  // off at the end of the setup here.
  rt::write32(cpu, gobj + tul_gobj::render_cb, at::fn_802130D0);
  // The image is a setting shared by all materials, so it has to be on while the materials are
  // compiled and is cleared straight after, before it can affect others.
  call_from<F, at::TUL_MObjSetToonTextureImage, 0>(cpu, {at::grNb_803E7620});
  // The render mode is applied to the joint tree before grNimbury_80213250 compiles its materials.
  call_from<F, at::lb_80011C18>(cpu, {root, kToonRenderMode});
  call_from<F, at::grNimbury_80213250>(cpu, {root});
  call_from<F, at::TUL_MObjSetToonTextureImage, 1>(cpu, {0});
  call_from<F, at::grAnime_801C8138>(cpu, {gobj, rt::read32(cpu, gp + ground::map_index), 0});
}

// Each frame the rider takes its joint's translation, rotation, scale and
// visibility.
void stageGObj2_GObjProc(Cpu& cpu) {
  constexpr u32 F = at::stageGObj2_GObjProc;
  rt::Frame frame = rt::frame_enter(cpu, 80);
  const u32 gobj = r3(cpu);
  const u32 gp = gobj_user_data(cpu, gobj);
  const u32 root = gobj_object(cpu, gobj);
  const u32 sp = cpu.regs.gpr[1];
  // The three areas lie back to back: rotation has four words from 0x14 to 0x24, scale three words
  // up to 0x30, and translation follows.
  const u32 translation = sp + 0x30, rotation = sp + 0x14, scale = sp + 0x24;
  // Reads the joint from the record again at each use. It must have been stored by
  // grNimbury_802125F0, the only place here that sets it.
  auto source = [&] { return rt::read32(cpu, gp + laid_out::source_joint); };

  // The joint's own local values are copied, not its world position, so the rider lines up only as
  // far as both joints have matching parents.
  get_joint_vector3<F, 0>(cpu, kJoint, source(), tul_jobj::translate, translation, joint_translation_line::get, 0, 0);
  set_joint_translation<F, 0, 1>(cpu, kJoint, at::lbl_803E6810, root, translation);
  jobj_get_rotation<F, 3>(cpu, kJoint, source(), rotation, at::lbl_803E6810);
  jobj_set_rotation<F, 1, 5>(cpu, kJoint, root, rotation, at::lbl_803E6810);
  constexpr u32 kGetScale = 823, kSetScale = 760;
  get_joint_vector3<F, 7>(cpu, kJoint, source(), tul_jobj::scale, scale, kGetScale, kGetScale + 1, at::lbl_803E6810);
  set_joint_vector3<F, 2, 9>(cpu, kJoint, root, tul_jobj::scale, scale, kSetScale, kSetScale + 1, at::lbl_803E6810);

  const u32 s = source();
  // The flags are changed only when the two joints disagree: a hidden source hides a visible root
  // here and returns.
  if (call_from<F, at::TUL_JObjGetFlags, 0>(cpu, {s}) & kHidden) {
    if (!(call_from<F, at::TUL_JObjGetFlags, 1>(cpu, {root}) & kHidden)) {
      call_from<F, at::TUL_JObjSetFlagsAll>(cpu, {root, kHidden});
      return;
    }
  }
  // The opposite case, a visible source with a hidden root, shows the rider again. When both are
  // hidden, control also gets here and the first test ends it.
  if (!(call_from<F, at::TUL_JObjGetFlags, 2>(cpu, {s}) & kHidden) &&
      (call_from<F, at::TUL_JObjGetFlags, 3>(cpu, {root}) & kHidden))
    call_from<F, at::TUL_JObjClearFlagsAll>(cpu, {root, kHidden});
}

// The objects of the layout table, each made on its joint of the platform
// model and scaled with it.
void grNimbury_802125F0(Cpu& cpu) {
  constexpr u32 F = at::grNimbury_802125F0;
  rt::Frame frame = rt::frame_enter(cpu, 104);
  const u32 model = r3(cpu);
  for (u32 i = 0; i < kLayoutEntries; ++i) {
    const u32 e = at::grNb_803E6AB0 + kLayoutSize * i;
    if (rt::read32(cpu, e + 8) == kNoObject) continue;
    // Creating the object also makes the record that the following lines fill in, so both are
    // asserted before any field is written.
    const u32 g = call_from<F, at::setupStageCallbacks>(cpu, {rt::read32(cpu, e + 8)});
    if (g == 0) call_from<F, at::__assert, 0>(cpu, {at::lbl_803E6A94, 657, at::lbl_804D48F8});
    const u32 gp = gobj_user_data(cpu, g);
    if (gp == 0) call_from<F, at::__assert, 1>(cpu, {at::lbl_803E6A94, 658, at::lbl_804D4900});
    // The key is a word in the table but is kept as a halfword, and it is read back sign-extended
    // for the lookup below.
    rt::write16(cpu, gp + laid_out::layout_key, u16(rt::read32(cpu, e)));
    // The joint is found in two steps: Ground_801C33C0 turns the key into an index for map object
    // 4, and Ground_801C3FA4 fetches the joint with that index from the model.
    const u32 k =
        call_from<F, at::Ground_801C33C0>(cpu, {kPlatformObject, sign_extended_half(cpu, gp + laid_out::layout_key)});
    rt::write32(cpu, gp + laid_out::source_joint, call_from<F, at::Ground_801C3FA4>(cpu, {model, k}));
    auto source = [&] { return rt::read32(cpu, gp + laid_out::source_joint); };

    const u32 root = gobj_object(cpu, g);
    constexpr u32 tx = tul_jobj::translate, ty = tx + 4, tz = tx + 8;
    set_joint_single<F, 0, 3>(cpu, kJoint, root, tx, get_joint_single<F, 2>(cpu, kJoint, source(), tx, 993), 932);
    set_joint_single<F, 1, 5>(cpu, kJoint, root, ty, get_joint_single<F, 4>(cpu, kJoint, source(), ty, 1006), 947);
    set_joint_single<F, 2, 7>(cpu, kJoint, root, tz, get_joint_single<F, 6>(cpu, kJoint, source(), tz, 1019), 962);
    // Only hiding is handled at creation; from then on stageGObj2_GObjProc follows the flag in
    // both directions.
    if (call_from<F, at::TUL_JObjGetFlags>(cpu, {source()}) & kHidden)
      call_from<F, at::TUL_JObjSetFlagsAll>(cpu, {root, kHidden});

    // The model's own offset inside the object goes, so it sits on the joint.
    const u32 child = jobj_child_or_null(cpu, root);
    set_joint_single<F, 3, 8>(cpu, kJoint, child, tx, 0.0, 932);
    set_joint_single<F, 4, 9>(cpu, kJoint, child, ty, 0.0, 947);
    set_joint_single<F, 5, 10>(cpu, kJoint, child, tz, 0.0, 962);

    constexpr u32 sx = tul_jobj::scale, sy = sx + 4, sz = sx + 8;
    // Only the x scale is read, and the result goes to all three axes, so a joint scaled unevenly
    // becomes uniform.
    f64 s = get_joint_single<F, 11>(cpu, kJoint, source(), sx, 875);
    // The table's factor applies only below 2.0: a scale of 1.5 with a factor of 2 becomes 3.0,
    // while 2.5 stays 2.5. The test also sees scales written by earlier entries, so two entries on
    // one joint would build on each other.
    if (fcmp_less(cpu.regs, s, kSmallScale)) s = ppc::fmuls(s, f32_at(cpu, e + 4));
    // The scale is written back to the source joint too. Without that, the rider's per-frame copy
    // would bring back the unscaled value.
    set_joint_single<F, 6, 12>(cpu, kJoint, source(), sx, s, 776);
    set_joint_single<F, 7, 13>(cpu, kJoint, source(), sy, s, 791);
    set_joint_single<F, 8, 14>(cpu, kJoint, source(), sz, s, 806);
    // The object's own root gets the same scale, so it already matches its joint before its first
    // update.
    set_joint_single<F, 9, 15>(cpu, kJoint, gobj_object(cpu, g), sx, s, 776);
    set_joint_single<F, 10, 16>(cpu, kJoint, gobj_object(cpu, g), sy, s, 791);
    set_joint_single<F, 11, 17>(cpu, kJoint, gobj_object(cpu, g), sz, s, 806);
  }
}

// The camera subject's position and hidden flag from its joint.
template <u32 F>
void follow_joint(Cpu& cpu, u32 box, u32 joint, u32 world) {
  // The zero stands for no local offset, so the world position is that of the joint's origin.
  call_from<F, at::lb_8000B1CC>(cpu, {joint, 0, world});
  copy_words(cpu, box + camera_box::position, world, 12);
  // The flag bit is reduced to 0 or 1 and written on every call, so the subject also comes back
  // when its joint is shown again.
  rt::write32(cpu, box + camera_box::hidden, (call_from<F, at::TUL_JObjGetFlags>(cpu, {joint}) & kHidden) ? 1 : 0);
}

// One camera subject on each platform joint (the children of the model's
// first joint), at most 25.
void grNimbury_80212CD4(Cpu& cpu) {
  constexpr u32 F = at::grNimbury_80212CD4;
  rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 gobj = r3(cpu);
  const u32 gp = gobj_user_data(cpu, gobj);
  const u32 v = cpu.regs.gpr[1] + 0x10;
  // Both arrays are cleared first, because the loop below may stop early or leave gaps, and the
  // per-frame update takes a zero as an empty slot.
  for (u32 i = 0; i < platform::kSubjects; ++i) {
    rt::write32(cpu, gp + platform::camera_joints + 4 * i, 0);
    rt::write32(cpu, gp + platform::camera_subjects + 4 * i, 0);
  }
  // Two levels down from the root, then along the siblings. A model without such joints gives zero
  // here and the loop does not run.
  u32 h = jobj_child_or_null(cpu, jobj_child_or_null(cpu, gobj_object(cpu, gobj)));
  for (u32 i = 0; i < platform::kSubjects && h != 0; ++i, h = rt::read32(cpu, h + tul_jobj::next)) {
    const u32 box = call_from<F, at::Camera_80029020>(cpu);
    rt::write32(cpu, gp + platform::camera_subjects + 4 * i, box);
    // A failed creation leaves the slot's joint at zero and still moves on to the next sibling, so
    // slot i always stands for the i-th platform joint.
    if (box == 0) continue;
    rt::write32(cpu, gp + platform::camera_joints + 4 * i, h);
    follow_joint<F>(cpu, box, h, v);
    // The box reaches 30 units to each side of the joint in both directions.
    store_f32(cpu, box + camera_box::extents, 30.0);
    store_f32(cpu, box + camera_box::extents + 4, -30.0);
    store_f32(cpu, box + camera_box::bounds, -30.0);
    store_f32(cpu, box + camera_box::bounds + 4, 30.0);
    // The copies are taken after the limits are set, so both sets agree. Extents are copied as
    // three words though only two are written here; the third goes across as it stands.
    copy_words(cpu, box + camera_box::bounds_copy, box + camera_box::bounds, 8);
    copy_words(cpu, box + camera_box::extents_copy, box + camera_box::extents, 12);
  }
}

void grNimbury_80212EF4(Cpu& cpu) {
  constexpr u32 F = at::grNimbury_80212EF4;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gp = gobj_user_data(cpu, r3(cpu));
  const u32 v = cpu.regs.gpr[1] + 0xC;
  // All 25 slots are visited rather than stopping at the first empty one, because a failed
  // creation can leave a gap in the middle.
  for (u32 i = 0; i < platform::kSubjects; ++i) {
    const u32 joint = rt::read32(cpu, gp + platform::camera_joints + 4 * i);
    if (joint == 0) continue;
    const u32 box = rt::read32(cpu, gp + platform::camera_subjects + 4 * i);
    if (box == 0) continue;
    follow_joint<F>(cpu, box, joint, v);
  }
}

// The stage collision vertices that ride on joints, bound once.
void grNimbury_80212FC0(Cpu& cpu) {
  constexpr u32 F = at::grNimbury_80212FC0;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  for (u32 i = 0; i < kBindings; ++i) {
    const u32 e = at::grNb_803E6C0C + kBindingSize * i;
    // A vertex number of -1 marks an unused entry; its joint word is left alone.
    if (i16(rt::read16(cpu, e)) == -1) continue;
    const u32 g = call_from<F, at::Ground_GetMapGObj>(cpu, {sign_extended_half(cpu, e + 2)});
    // The result is stored in the table itself, where grNimbury_80213030 reads it each frame. If
    // the map object does not exist, the word keeps its earlier value.
    if (g != 0) rt::write32(cpu, e + 8, call_from<F, at::Ground_801C3FA4>(cpu, {g, sign_extended_half(cpu, e + 4)}));
  }
}

// Each bound vertex to its joint's world position (x and y), then the
// moving collision joints' bounds.
void grNimbury_80213030(Cpu& cpu) {
  constexpr u32 F = at::grNimbury_80213030;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 v = cpu.regs.gpr[1] + 0xC;
  for (u32 i = 0; i < kBindings; ++i) {
    const u32 e = at::grNb_803E6C0C + kBindingSize * i;
    const u32 joint = rt::read32(cpu, e + 8);
    // Skips entries for which no joint was stored.
    if (joint == 0) continue;
    call_from<F, at::lb_8000B1CC>(cpu, {joint, 0, v});
    // The vertex number is sign-extended from the entry's first halfword, and the z of the world
    // position is dropped.
    call_with_singles<F, at::mpVtxSetPos>(cpu, {sign_extended_half(cpu, e)}, {f32_at(cpu, v), f32_at(cpu, v + 4)});
  }
  // The bounds are updated only after the loop has moved all vertices; done earlier, they would
  // describe the previous frame's positions.
  call_from<F, at::mpJointUpdateBounding, 0>(cpu, {0});
  call_from<F, at::mpJointUpdateBounding, 1>(cpu, {9});
  call_from<F, at::mpJointUpdateBounding, 2>(cpu, {24});
  call_from<F, at::mpJointUpdateBounding, 3>(cpu, {5});
}

// The rider's render callback: the stage display with the toon image on.
void fn_802130D0(Cpu& cpu) {
  constexpr u32 F = at::fn_802130D0;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  // Both arguments are read before the first call, which takes its own argument in r3 and may
  // change the registers.
  const u32 gobj = r3(cpu), pass = cpu.regs.gpr[4];
  call_from<F, at::TUL_MObjSetToonTextureImage, 0>(cpu, {at::grNb_803E7620});
  call_from<F, at::grDisplay_801C5DB0>(cpu, {gobj, pass});
  // Turned off again right after this rider, so that objects drawn later do not pick up the toon
  // image.
  call_from<F, at::TUL_MObjSetToonTextureImage, 1>(cpu, {0});
}

// The materials of a display-object list compiled, as the guest walks it:
// the rest of the list first (recursively), then the list from here.
void grNimbury_80213128(Cpu& cpu) {
  constexpr u32 F = at::grNimbury_80213128;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  // The word at d + 4 links to the next entry and the one at d + 8 is the material. The entry must
  // not be null, as it is read at once; grNimbury_80213250 checks this before calling.
  const u32 d = r3(cpu);
  if (const u32 n = rt::read32(cpu, d + 4); n != 0) {
    // The recursion skips one entry, as n itself is handled in this call. For a list A, B, C it
    // first runs on C alone, then compiles B, C, B and finally A, B, C, A, so materials are
    // compiled more than once.
    if (rt::read32(cpu, n + 4) != 0) call_from<F, at::grNimbury_80213128>(cpu, {rt::read32(cpu, n + 4)});
    for (u32 p = n; p != 0; p = rt::read32(cpu, p + 4)) call_from<F, at::grNimbury_80213224, 0>(cpu, {p});
    if (rt::read32(cpu, n + 8) != 0) call_from<F, at::TUL_MObjCompileTev, 0>(cpu, {rt::read32(cpu, n + 8)});
  }
  for (u32 p = d; p != 0; p = rt::read32(cpu, p + 4)) call_from<F, at::grNimbury_80213224, 1>(cpu, {p});
  if (rt::read32(cpu, d + 8) != 0) call_from<F, at::TUL_MObjCompileTev, 1>(cpu, {rt::read32(cpu, d + 8)});
}

void grNimbury_80213224(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 d = r3(cpu);
  // Compiles one entry's material and accepts a null entry, for which it does nothing.
  if (d != 0) call_from<at::grNimbury_80213224, at::TUL_MObjCompileTev>(cpu, {rt::read32(cpu, d + 8)});
}

// The joint tree's materials: children and siblings before the joint's own
// display objects.
void grNimbury_80213250(Cpu& cpu) {
  constexpr u32 F = at::grNimbury_80213250;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 j = r3(cpu);
  // Recursing into both child and next reaches the whole tree below and beside the starting joint,
  // each joint once. The depth grows with the number of siblings as well as with the levels of the
  // tree. The joint itself must not be null, hence the checks before each call.
  if (rt::read32(cpu, j + tul_jobj::child) != 0)
    call_from<F, at::grNimbury_80213250, 0>(cpu, {rt::read32(cpu, j + tul_jobj::child)});
  if (rt::read32(cpu, j + tul_jobj::next) != 0)
    call_from<F, at::grNimbury_80213250, 1>(cpu, {rt::read32(cpu, j + tul_jobj::next)});
  // The payload is a display-object list only when neither flag is set, so the flags are tested
  // before it is followed.
  if (!(rt::read32(cpu, j + tul_jobj::flags) & kNoDisplayObjects) && rt::read32(cpu, j + tul_jobj::payload) != 0)
    call_from<F, at::grNimbury_80213128>(cpu, {rt::read32(cpu, j + tul_jobj::payload)});
}

namespace rk = rt::return_kind;

// Ties each guest address to the function that runs for it and tells whether a result comes back
// in r3. Functions with nothing to do share the empty and constant-return ports, and objects 0 and
// 27 share one on-init that plays their first animation.
constexpr Port kPorts[] = {
    {at::grNimbury_80211CFC, rt::empty_port, rk::none},
    {at::grNimbury_80211D00, grNimbury_80211D00, rk::none},
    {at::grNimbury_80211DD8, rt::empty_port, rk::none},
    {at::grNimbury_80211DDC, start_enemy_generator, rk::none},
    {at::grNimbury_80211E00, rt::return_zero_port, rk::r3},
    {at::setupStageCallbacks, setupStageCallbacks, rk::r3},
    {at::stageGObj0_OnInit, play_first_animation, rk::none},
    {at::stageGObj0_Callback1, rt::return_zero_port, rk::r3},
    {at::stageGObj0_GObjProc, rt::empty_port, rk::none},
    {at::stageGObj0_Callback3, rt::empty_port, rk::none},
    {at::stageGObj27_OnInit, play_first_animation, rk::none},
    {at::stageGObj27_Callback1, rt::return_zero_port, rk::r3},
    {at::stageGObj27_GObjProc, rt::empty_port, rk::none},
    {at::stageGObj27_Callback3, rt::empty_port, rk::none},
    {at::stageGObj4_OnInit, stageGObj4_OnInit, rk::none},
    {at::stageGObj4_Callback1, rt::return_zero_port, rk::r3},
    {at::stageGObj4_GObjProc, stageGObj4_GObjProc, rk::none},
    {at::stageGObj4_Callback3, rt::empty_port, rk::none},
    {at::stageGObj1_OnInit, stageGObj1_OnInit, rk::none},
    {at::stageGObj1_Callback1, rt::return_zero_port, rk::r3},
    {at::stageGObj1_GObjProc, stageGObj1_GObjProc, rk::none},
    {at::stageGObj1_Callback3, rt::empty_port, rk::none},
    {at::stageGObj2_OnInit, stageGObj2_OnInit, rk::none},
    {at::stageGObj2_Callback1, rt::return_zero_port, rk::r3},
    {at::stageGObj2_GObjProc, stageGObj2_GObjProc, rk::none},
    {at::stageGObj2_Callback3, rt::empty_port, rk::none},
    {at::grNimbury_802125F0, grNimbury_802125F0, rk::none},
    {at::grNimbury_80212CD4, grNimbury_80212CD4, rk::none},
    {at::grNimbury_80212EF4, grNimbury_80212EF4, rk::none},
    {at::grNimbury_80212FC0, grNimbury_80212FC0, rk::none},
    {at::grNimbury_80213030, grNimbury_80213030, rk::none},
    {at::grNimbury_802130C0, rt::return_zero_port, rk::r3},
    {at::grNimbury_802130C8, rt::return_one_port, rk::r3},
    {at::fn_802130D0, fn_802130D0, rk::none},
    {at::grNimbury_80213128, grNimbury_80213128, rk::none},
    {at::grNimbury_80213224, grNimbury_80213224, rk::none},
    {at::grNimbury_80213250, grNimbury_80213250, rk::none},
};
// Entries must stay in rising address order; one added out of place fails the build here.
static_assert(game::ascending(kPorts));

}  // namespace

// The one function visible outside this unit: the ports sit in the unnamed namespace and are
// reached by address once this has run.
void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_gr_grnimbury
