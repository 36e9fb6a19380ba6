// The Selvune stage: a main model over a reflecting surface at height 0, two
// side platforms that rise, sink and come back, and the camera that renders
// the mirrored scene into the texture the main model shows.
#include "game/port.h"
#include "game/records/gobj.h"
#include "game/records/ground.h"
#include "game/records/tul_jobj.h"
#include "game/shared/byte_bit_fields.h"
#include "game/shared/fpr_value.h"
#include "game/shared/guest_calls.h"
#include "game/shared/guest_stops.h"
#include "game/shared/inline_joint_steps.h"
#include "game/shared/jobj_accessors.h"
#include "game/shared/stage_light_loop.h"
#include "game/shared/stage_map_object_steps.h"
#include "game/shared/stage_unit_steps.h"
#include "game/shared/word_copy.h"

namespace korv::game::tu::u_vantor_gr_grselvune {
namespace {

namespace at {
// Runs the stage's guest functions as C++ handlers: arguments come from the emulated registers,
// object state lives in guest memory at fixed offsets, and register_tu binds the handlers to their
// guest addresses. grSelvune_801CBB88 must run first, because it stores the parameter block the
// platforms read. The main object then creates the reflection camera, finds the texture that shows
// its image, and creates the mirror layer and the platforms. From then on a platform's state
// machine moves an anchor joint, the main object copies the anchors to the layer's mirror joints,
// the camera draws the scene into the image and leaves a projection matrix, and the main model's
// draw callback copies that matrix into its texture.
constexpr u32 lb_8000B1CC = 0x8000B1CC;
constexpr u32 memzero = 0x8000C160;
constexpr u32 lb_800115F4 = 0x800115F4;
constexpr u32 lb_800121FC = 0x800121FC;
constexpr u32 lb_800122C8 = 0x800122C8;
constexpr u32 lb_80013B14 = 0x80013B14;
constexpr u32 lbDvd_80017740 = 0x80017740;
constexpr u32 Camera_8002A4AC = 0x8002A4AC;
constexpr u32 Camera_80030A50 = 0x80030A50;
constexpr u32 Camera_80031074 = 0x80031074;
constexpr u32 Camera_800310A0 = 0x800310A0;
constexpr u32 mpLib_80055E9C = 0x80055E9C;
constexpr u32 ftDrawCommon_80081118 = 0x80081118;
constexpr u32 ftDrawCommon_80081140 = 0x80081140;
constexpr u32 Ground_801C0498 = 0x801C0498;
constexpr u32 Ground_801C1A20 = 0x801C1A20;
constexpr u32 Ground_InitMapColl = 0x801C2ED0;
constexpr u32 Ground_801C39C0 = 0x801C39C0;
constexpr u32 Ground_801C3BB4 = 0x801C3BB4;
constexpr u32 Ground_801C3FA4 = 0x801C3FA4;
constexpr u32 Ground_GetYakumonoParam = 0x801C49F8;
constexpr u32 grDisplay_801C5DB0 = 0x801C5DB0;
constexpr u32 grDatFiles_GetArchive = 0x801C6324;
constexpr u32 grDatFiles_801C6330 = 0x801C6330;
constexpr u32 grAnime_801C7FF8 = 0x801C7FF8;
constexpr u32 grAnime_801C8138 = 0x801C8138;
constexpr u32 grAnime_801C8780 = 0x801C8780;
constexpr u32 grLib_801C96F8 = 0x801C96F8;
constexpr u32 grSelvune_801CBB84 = 0x801CBB84;
constexpr u32 grSelvune_801CBB88 = 0x801CBB88;
constexpr u32 grSelvune_OnLoad = 0x801CBC0C;
constexpr u32 grSelvune_OnStart = 0x801CBCBC;
constexpr u32 grSelvune_801CBCE0 = 0x801CBCE0;
constexpr u32 grSelvune_801CBCE8 = 0x801CBCE8;
constexpr u32 grSelvune_801CBDD4 = 0x801CBDD4;
constexpr u32 grSelvune_801CBE00 = 0x801CBE00;
constexpr u32 grSelvune_801CBE08 = 0x801CBE08;
constexpr u32 grSelvune_801CBE0C = 0x801CBE0C;
constexpr u32 grSelvune_801CBE10 = 0x801CBE10;
constexpr u32 grSelvune_801CBE54 = 0x801CBE54;
constexpr u32 grSelvune_801CBE5C = 0x801CBE5C;
constexpr u32 grSelvune_801CBE60 = 0x801CBE60;
constexpr u32 grSelvune_801CBE64 = 0x801CBE64;
constexpr u32 grSelvune_801CC0CC = 0x801CC0CC;
constexpr u32 grSelvune_801CC0D4 = 0x801CC0D4;
constexpr u32 grSelvune_801CC338 = 0x801CC338;
constexpr u32 grSelvune_801CC33C = 0x801CC33C;
constexpr u32 grSelvune_801CC350 = 0x801CC350;
constexpr u32 grSelvune_801CC358 = 0x801CC358;
constexpr u32 grSelvune_801CCA10 = 0x801CCA10;
constexpr u32 grSelvune_801CCA14 = 0x801CCA14;
constexpr u32 grSelvune_801CCA54 = 0x801CCA54;
constexpr u32 grSelvune_801CCA5C = 0x801CCA5C;
constexpr u32 grSelvune_801CCA60 = 0x801CCA60;
constexpr u32 grSelvune_801CCA64 = 0x801CCA64;
constexpr u32 grSelvune_801CCB08 = 0x801CCB08;
constexpr u32 grSelvune_801CCB10 = 0x801CCB10;
constexpr u32 grSelvune_801CCB14 = 0x801CCB14;
constexpr u32 grSelvune_801CCB18 = 0x801CCB18;
constexpr u32 grSelvune_801CCB90 = 0x801CCB90;
constexpr u32 grSelvune_801CCBDC = 0x801CCBDC;
constexpr u32 grSelvune_801CCD98 = 0x801CCD98;
constexpr u32 grSelvune_801CCEA0 = 0x801CCEA0;
constexpr u32 grSelvune_801CD090 = 0x801CD090;
constexpr u32 grSelvune_801CD220 = 0x801CD220;
constexpr u32 grSelvune_801CD278 = 0x801CD278;
constexpr u32 grSelvune_801CD280 = 0x801CD280;
constexpr u32 grSelvune_801CD2D4 = 0x801CD2D4;
constexpr u32 GXGetTexBufferSize = 0x8033E78C;
constexpr u32 PSMTXCopy = 0x803421D0;
constexpr u32 PSMTXConcat = 0x80342204;
constexpr u32 MTXLightPerspective = 0x80342954;
constexpr u32 OSReport = 0x803456A8;
constexpr u32 TUL_StateSetPointSize = 0x80361C60;
constexpr u32 TUL_AObjSetFlags = 0x8036401C;
constexpr u32 TUL_ForeachAnim = 0x80364C08;
constexpr u32 TUL_LObjDeleteCurrentAll = 0x80366654;
constexpr u32 TUL_CObjEraseScreen = 0x803676F8;
constexpr u32 TUL_CObjSetCurrent = 0x80368458;
constexpr u32 TUL_CObjEndCurrent = 0x80368608;
constexpr u32 TUL_CObjGetInterest = 0x803686AC;
constexpr u32 TUL_CObjSetInterest = 0x80368718;
constexpr u32 TUL_CObjGetEyePosition = 0x80368784;
constexpr u32 TUL_CObjSetEyePosition = 0x803687F0;
constexpr u32 TUL_CObjGetViewingMtxPtr = 0x80369688;
constexpr u32 TUL_CObjGetFov = 0x80369BC8;
constexpr u32 TUL_CObjSetFov = 0x80369BEC;
constexpr u32 TUL_CObjGetAspect = 0x80369C0C;
constexpr u32 TUL_CObjSetAspect = 0x80369C30;
constexpr u32 TUL_CObjGetNear = 0x80369F88;
constexpr u32 TUL_CObjSetNear = 0x80369FA0;
constexpr u32 TUL_CObjGetFar = 0x80369FB0;
constexpr u32 TUL_CObjSetFar = 0x80369FC8;
constexpr u32 TUL_JObjRemoveAnimAll = 0x8036F6B4;
constexpr u32 TUL_JObjGetFlags = 0x80371CE8;
constexpr u32 TUL_JObjSetFlagsAll = 0x80371D9C;
constexpr u32 TUL_JObjClearFlagsAll = 0x80371F9C;
constexpr u32 TUL_SetEraseColor = 0x80374A88;
constexpr u32 TUL_FogSet = 0x8037D970;
constexpr u32 TUL_Free = 0x8037F1B0;
constexpr u32 TUL_MemAlloc = 0x8037F1E4;
constexpr u32 TUL_ArchiveGetPublicAddress = 0x80380358;
constexpr u32 TUL_Randf = 0x80380528;
constexpr u32 __assert = 0x80388220;
constexpr u32 GObj_Create = 0x803901F0;
constexpr u32 GObj_SetupGXLink = 0x8039069C;
constexpr u32 GObj_SetupGXLinkMaxSorted = 0x803907C8;
constexpr u32 TUL_GObjGXLink_8039084C = 0x8039084C;
constexpr u32 TUL_GObjObject_80390A70 = 0x80390A70;
constexpr u32 GObj_InitUserData = 0x80390B68;
constexpr u32 TUL_GObj_80390ED0 = 0x80390ED0;
constexpr u32 grSl_StageCallbacks = 0x803E0D74;
constexpr u32 lbl_803B7E78 = 0x803B7E78;  // null vector
constexpr u32 lbl_803E0E90 = 0x803E0E90;  // failed map-object creation
constexpr u32 lbl_803E0EB4 = 0x803E0EB4;  // the unit's file name
constexpr u32 lbl_803E0EC0 = 0x803E0EC0;  // no reflection texture
constexpr u32 lbl_803E0EE4 = 0x803E0EE4;  // the point-drawn model's symbol
constexpr u32 lbl_803E0EFC = 0x803E0EFC;  // failed platform
constexpr u32 ReflectCObjDesc = 0x803E0F34;
constexpr u32 lbl_803E0F6C = 0x803E0F6C;  // the reflection image's symbol
constexpr u32 lbl_803E0F98 = 0x803E0F98;  // no reflection image
constexpr u32 lbl_804D45B8 = 0x804D45B8;  // the joint header's file name
constexpr u32 lbl_804D45C0 = 0x804D45C0;  // null joint
constexpr u32 lbl_804D45C8 = 0x804D45C8;  // the missing image's condition
constexpr u32 yakumono_param = 0x804D6968;
constexpr u32 TUL_GObjPLinkHead = 0x804D782C;
constexpr u32 TUL_GObj_CameraKind = 0x804D784B;
}  // namespace at

constexpr JointHeaderTexts kJointTexts{at::lbl_804D45B8, at::lbl_804D45C0, 0};
constexpr MapObjectTable kMapObjects{at::grSl_StageCallbacks, at::lbl_803E0E90, at::lbl_803E0EB4, 241, 4};

// Joint header lines of the inline steps.
constexpr u32 kSetTranslateLine = 916;  // and 917, the vector
constexpr u32 kGetTranslateLine = 979;  // and 980, the vector
constexpr u32 kGetTranslateYLine = 1006;
constexpr u32 kSetTranslateYLine = 947;

// Map objects the code names.
constexpr u32 kReflectionLayer = 2;
// Created twice, once per side, by grSelvune_801CCBDC; the side number in the record tells the two
// apart.
constexpr u32 kPlatform = 4;

// The main object's fields.
namespace main_obj {
// Guest addresses filled in by grSelvune_801CBE64. The update in grSelvune_801CC0D4 reads the
// layer and the anchors, and the draw callback grSelvune_801CD220 reads the camera and the
// texture.
constexpr u32 texture = 0xC4, camera = 0xC8, layer = 0xCC, anchor0 = 0xD0, anchor1 = 0xD4;
}
// The reflection layer's mirror joints.
namespace layer_obj {
// The kinds of object reuse the same space in the ground record: main_obj::texture, mirror0 and
// platform::state all sit at 0xC4. An offset means something only together with the right kind of
// object.
constexpr u32 mirror0 = 0xC4, mirror1 = 0xC8;
}
// A side platform's fields.
namespace platform {
// The first three are halfwords. State 0 starts a wait, 1 waits, 2 moves, 3 goes out of sight and
// 4 waits hidden. The timer is read as signed, because it counts below zero before it expires.
constexpr u32 state = 0xC4, timer = 0xC6, side = 0xC8, anchor = 0xCC;
// height follows target by at most one speed step a frame. stem is the length that height is
// divided by to scale the model, and rest is the height the platform returns to after hiding.
constexpr u32 height = 0xD0, target = 0xD4, stem = 0xD8, rest = 0xDC;
}  // namespace platform
// The parameter block.
namespace param {
constexpr u32 first_height = 0x00, second_height = 0x08, rest_height = 0x0C;
constexpr u32 step_min = 0x18, step_max = 0x1C, upper = 0x20, lower = 0x24;
constexpr u32 rise_speed = 0x28, sink_speed = 0x2C, down_chance = 0x30, up_chance = 0x34;
// The three weights are relative shares. choose_move adds them up itself, so they need not sum to
// 1.
constexpr u32 wait_a = 0x38, wait_b = 0x3C, sink_weight = 0x40, wait_weight = 0x44, step_weight = 0x48;
constexpr u32 hidden_a = 0x4C, hidden_b = 0x50;
}  // namespace param
// The reflection camera's user record.
namespace reflect {
// The matrix has 3 rows of 4 floats, 48 bytes or 0x30, so the image pointer follows it directly
// and the record ends at 52.
constexpr u32 matrix = 0x00, image = 0x30, kSize = 52;
}
// A texture's fields the main object clears and its matrix.
namespace tobj {
constexpr u32 word_10 = 0x10, word_40 = 0x40, word_44 = 0x44, flags = 0x4C, mtx = 0x74, image = 0x58;
}

constexpr u32 kHidden = tul_jobj::JObjFlagHidden;

u32 ground_of(Cpu& cpu, u32 gobj) { return rt::read32(cpu, gobj + tul_gobj::user_data); }
u32 params(Cpu& cpu) { return rt::read32(cpu, at::yakumono_param); }
// The block's address is fetched again at each read, so the value is valid only once
// grSelvune_801CBB88 has stored the pointer.
f64 param_f32(Cpu& cpu, u32 field) { return f32_at(cpu, params(cpu) + field); }
f64 float_result(Cpu& cpu) { return cpu.regs.fpr[1].ps0; }

// The K-th draw of TUL_Randf in the platform's process.
template <u32 K>
f64 randf(Cpu& cpu) {
  // K numbers the places in one caller that call the same function, counted from 0. It counts
  // places in the code, not executions, so a second draw in the same process needs its own number.
  call_from<at::grSelvune_801CC358, at::TUL_Randf, K>(cpu);
  return float_result(cpu);
}

// Stage setup. It creates map objects 0, 1 and 3; objects 2 and 4 are left out because
// grSelvune_801CBE64 and grSelvune_801CCBDC create them and fill in their links.
void grSelvune_801CBB88(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  constexpr u32 F = at::grSelvune_801CBB88;
  // Must precede the object creation below, since the platforms read their heights, speeds and
  // weights through this pointer.
  rt::write32(cpu, at::yakumono_param, call_from<F, at::Ground_GetYakumonoParam>(cpu));
  mark_stage_with_own_objects(cpu);
  call_args<F, at::grSelvune_801CBCE8, 0>(cpu, 0);
  call_args<F, at::grSelvune_801CBCE8, 1>(cpu, 1);
  const u32 third = call_args<F, at::grSelvune_801CBCE8, 2>(cpu, 3);
  // Float arguments travel in f1 and f2, which a call may overwrite, so they are set after the
  // last creation and right before the call that takes them.
  set_fpr(cpu.regs, 1, 0.0);
  set_fpr(cpu.regs, 2, 1.0);
  call_args<F, at::grAnime_801C8780>(cpu, third, 3, 0);
  call_from<F, at::Ground_801C39C0>(cpu);
  call_from<F, at::Ground_801C3BB4>(cpu);
}

void grSelvune_801CBCE8(Cpu& cpu) { create_map_object<at::grSelvune_801CBCE8, 32>(cpu, kMapObjects); }

// Plays the first animation and draws in pass 1.
void grSelvune_801CBE10(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 g = cpu.regs.gpr[3];
  const u32 gp = ground_of(cpu, g);
  call_args<at::grSelvune_801CBE10, at::grAnime_801C8138>(cpu, g, rt::read32(cpu, gp + ground::map_index), 0);
  write_byte_bits(cpu, gp + ground::render_pass, 0xE0, 1);
}

// Side K's platform at the world position of joint 4 or 6 of the main model,
// moving the anchor in `anchor_field` from the height in `height_field`.
template <u32 K>
void spawn_platform(Cpu& cpu, u32 g, u32 gp, u32 anchor_field, u32 height_field) {
  constexpr u32 F = at::grSelvune_801CBE64;
  constexpr u32 kJoint = 0x38;
  const u32 at_joint = cpu.regs.gpr[1] + kJoint;
  // Sites 0 and 1 of Ground_801C3FA4 in this caller fetch the anchors, so the platforms use K + 2.
  // Side 0 looks up joint 4 and side 1 joint 6, and the position lands in this caller's stack
  // frame.
  call_args<F, at::lb_8000B1CC, K>(cpu, call_args<F, at::Ground_801C3FA4, K + 2>(cpu, g, 4 + 2 * K), 0, at_joint);
  // The start height is the platform's f1 argument. It is set after the position lookup, which
  // could overwrite f1.
  set_fpr(cpu.regs, 1, param_f32(cpu, height_field));
  const u32 q = call_args<F, at::grSelvune_801CCBDC, K>(cpu, at_joint, K, rt::read32(cpu, gp + anchor_field));
  const u32 qp = ground_of(cpu, q);
  // The platform has already run its first frame inside grSelvune_801CCBDC. That frame starts in
  // state 0 or 3, and neither reads rest, so storing it here is early enough.
  store_f32(cpu, qp + platform::rest, param_f32(cpu, param::rest_height));
  write_byte_bits(cpu, qp + ground::draw_flags, 0x10, 1);
  rt::write32(cpu, qp + ground::camera_gobj, rt::read32(cpu, gp + main_obj::camera));
}

// The main object: its collision, the reflection camera and texture, the
// point-drawn object, two effects, the reflection layer and both platforms.
void grSelvune_801CBE64(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 112);
  constexpr u32 F = at::grSelvune_801CBE64;
  constexpr u32 kCentre = 0x54, kRaised = 0x48;
  const u32 sp = cpu.regs.gpr[1];
  const u32 g = cpu.regs.gpr[3];
  const u32 gp = ground_of(cpu, g);
  const u32 j = rt::read32(cpu, g + tul_gobj::object);
  call_args<F, at::Ground_InitMapColl>(cpu, j, rt::read32(cpu, gp + ground::map_index));
  call_args<F, at::grAnime_801C8138>(cpu, g, rt::read32(cpu, gp + ground::map_index), 0);
  write_byte_bits(cpu, gp + ground::render_pass, 0xE0, 1);
  write_byte_bits(cpu, gp + ground::draw_flags, 0x04, 1);
  // Joints 1 and 2 are the anchors. The platforms write their heights into them, and
  // grSelvune_801CC0D4 reads them back for the mirrors, so these two joints are the only link
  // between platform and reflection.
  rt::write32(cpu, gp + main_obj::anchor0, call_args<F, at::Ground_801C3FA4, 0>(cpu, g, 1));
  rt::write32(cpu, gp + main_obj::anchor1, call_args<F, at::Ground_801C3FA4, 1>(cpu, g, 2));
  // The camera comes before the texture search, because its record holds the image pointer that
  // the search uses as its key.
  rt::write32(cpu, gp + main_obj::camera, call_from<F, at::grSelvune_801CCD98>(cpu));

  const u32 camera_record = ground_of(cpu, rt::read32(cpu, gp + main_obj::camera));
  const u32 t = call_args<F, at::grSelvune_801CD090>(cpu, g, rt::read32(cpu, camera_record + reflect::image));
  if (t != 0) {
    rt::write32(cpu, t + tobj::word_10, 0);
    rt::write32(cpu, t + tobj::word_40, 0);
    rt::write32(cpu, t + tobj::word_44, 0);
    // Replaces the low nine bits of the flags with 0x103 and keeps the rest. For example 0x12345
    // becomes 0x12303.
    rt::write32(cpu, t + tobj::flags, (rt::read32(cpu, t + tobj::flags) & ~0x1FFu) | 0x103);
  } else {
    set_args(cpu, {at::lbl_803E0EC0, at::lbl_803E0EB4, 387});
    clear_float_args_flag(cpu);
    call_from<F, at::OSReport>(cpu);
  }
  rt::write32(cpu, gp + main_obj::texture, t);
  // Installed after the camera and texture fields are stored, since the callback reads both at
  // each draw.
  rt::write32(cpu, g + tul_gobj::render_cb, at::grSelvune_801CD220);
  call_args<F, at::grSelvune_801CCB18>(cpu, g);

  for (u32 i = 0; i < 3; ++i) store_f32(cpu, sp + kCentre + 4 * i, 0.0);
  // The first effect sits at the origin, which no stage scale would move, so its vector goes in
  // unscaled, unlike the second one below.
  call_args<F, at::grLib_801C96F8, 0>(cpu, 30004, 30, sp + kCentre);
  store_f32(cpu, sp + kRaised, 0.0);
  store_f32(cpu, sp + kRaised + 4, 1.0);
  store_f32(cpu, sp + kRaised + 8, -27.0);
  // Each component fetches the scale from its own call site.
  const auto scale_component = [&]<u32 I>() {
    call_from<F, at::Ground_801C0498, I>(cpu);
    const u32 at_i = sp + kRaised + 4 * I;
    // Multiplies the component in place by the value Ground_801C0498 returned in f1. With a scale
    // of 2 the vector (0, 1, -27) becomes (0, 2, -54).
    store_f32(cpu, at_i, ppc::fmuls(f32_at(cpu, at_i), float_result(cpu)));
  };
  scale_component.template operator()<0>();
  scale_component.template operator()<1>();
  scale_component.template operator()<2>();
  call_args<F, at::grLib_801C96F8, 1>(cpu, 30006, 30, sp + kRaised);

  rt::write32(cpu, gp + main_obj::layer, call_args<F, at::grSelvune_801CBCE8>(cpu, kReflectionLayer));
  // The layer's record gets the camera object too, as the platforms' records do in spawn_platform.
  rt::write32(cpu, ground_of(cpu, rt::read32(cpu, gp + main_obj::layer)) + ground::camera_gobj,
              rt::read32(cpu, gp + main_obj::camera));

  // The platforms come last because spawn_platform reads the anchor and camera fields stored
  // above. Side 0 pairs joint 4 with anchor joint 1, side 1 pairs joint 6 with anchor joint 2.
  spawn_platform<0>(cpu, g, gp, main_obj::anchor0, param::first_height);
  spawn_platform<1>(cpu, g, gp, main_obj::anchor1, param::second_height);
}

// The inline copy of an anchor's translation to its mirror joint, the mirror
// hidden while the anchor is below the surface. K numbers the anchor.
template <u32 K>
void mirror_anchor(Cpu& cpu, u32 anchor, u32 mirror_field, u32 vector) {
  constexpr u32 F = at::grSelvune_801CC0D4;
  // The translation is copied unchanged, without negating y. The flip comes from the camera, which
  // grSelvune_801CCEA0 places below the surface.
  get_joint_vector3<F, 4 * K>(cpu, kJointTexts, anchor, tul_jobj::translate, vector, kGetTranslateLine,
                              kGetTranslateLine + 1, at::lbl_803B7E78);
  set_joint_vector3<F, K, 4 * K + 2>(cpu, kJointTexts, rt::read32(cpu, mirror_field), tul_jobj::translate, vector,
                                     kSetTranslateLine, kSetTranslateLine + 1, at::lbl_803B7E78);
  const u32 s = rt::read32(cpu, mirror_field);
  // A height of exactly 0 counts as above the surface and leaves the mirror visible; a sunk
  // platform's anchor at -1 hides it.
  if (f32_at(cpu, vector + 4) < 0.0) {
    // The flag is tested first, so the call that sets or clears it for the whole subtree runs only
    // when visibility changes.
    if (!(call_args<F, at::TUL_JObjGetFlags, 2 * K>(cpu, s) & kHidden))
      call_args<F, at::TUL_JObjSetFlagsAll, K>(cpu, s, kHidden);
  } else if (call_args<F, at::TUL_JObjGetFlags, 2 * K + 1>(cpu, s) & kHidden) {
    call_args<F, at::TUL_JObjClearFlagsAll, K>(cpu, s, kHidden);
  }
}

// The main object's update. It reads whatever height the platforms last wrote to the anchors, and
// both mirrors share one stack vector, which is free again once mirror_anchor returns.
void grSelvune_801CC0D4(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 80);
  constexpr u32 kVector = 0x30;
  const u32 gp = ground_of(cpu, cpu.regs.gpr[3]);
  // Without a layer there is nothing to move, but the call at the end still runs. A missing anchor
  // skips its own mirror and leaves the other one working.
  if (const u32 layer = rt::read32(cpu, gp + main_obj::layer); layer != 0) {
    const u32 lr = ground_of(cpu, layer);
    const u32 vector = cpu.regs.gpr[1] + kVector;
    if (const u32 a = rt::read32(cpu, gp + main_obj::anchor0); a != 0)
      mirror_anchor<0>(cpu, a, lr + layer_obj::mirror0, vector);
    if (const u32 a = rt::read32(cpu, gp + main_obj::anchor1); a != 0)
      mirror_anchor<1>(cpu, a, lr + layer_obj::mirror1, vector);
  }
  call_from<at::grSelvune_801CC0D4, at::lb_800115F4>(cpu);
}

// Clears the object's core callbacks.
void clear_core_callbacks(Cpu& cpu, u32 gp) {
  // With both entries at zero the object has no per-frame work of its own. The layer relies on
  // this: its mirrors are moved by the main object's update.
  rt::write32(cpu, gp + ground::update_cb, 0);
  rt::write32(cpu, gp + ground::late_update_cb, 0);
}

void grSelvune_801CC33C(Cpu& cpu) { clear_core_callbacks(cpu, ground_of(cpu, cpu.regs.gpr[3])); }

// The platform's stem scaled to its height, and the anchor moved to it.
void scale_stem(Cpu& cpu, u32 j, u32 gp) {
  constexpr u32 F = at::grSelvune_801CC358;
  const u32 k = j == 0 ? 0 : jobj_child(cpu, j);
  // Without a model or a child joint nothing is scaled, and the anchor is not moved either.
  if (k == 0) return;
  // The ratio of the wanted height to the stem length. With height 22.5 and stem 45 it is 0.5,
  // which gives a scale of 0.5 in y and 0.75 in x.
  const f64 q = ppc::frsp(ppc::fdiv(f32_at(cpu, gp + platform::height), f32_at(cpu, gp + platform::stem)));
  const f64 least = ppc::frsp(0.01);
  // The floor of 0.01 keeps the stem from scaling to zero or turning inside out while the height
  // is at or below 0.
  const f64 m = q < least ? least : q;
  store_f32(cpu, k + tul_jobj::scale, ppc::fmadds(0.5, m, 0.5));
  // A new scale has no effect until the joint's matrix is rebuilt, so each write is followed by
  // marking the matrix dirty.
  jobj_mark_mtx_dirty_if_clean<F, 1>(cpu, k);
  store_f32(cpu, k + tul_jobj::scale + 4, m);
  jobj_mark_mtx_dirty_if_clean<F, 2>(cpu, k);
  // The anchor gets the raw height, not the floored ratio, so it can go below 0 and make
  // grSelvune_801CC0D4 hide the mirror.
  set_joint_single<F, 3, 2>(cpu, kJointTexts, rt::read32(cpu, gp + platform::anchor), tul_jobj::translate + 4,
                            f32_at(cpu, gp + platform::height), kSetTranslateYLine);
}

// A timer between the integer parts of two parameters.
template <u32 K>
void arm_timer(Cpu& cpu, u32 gp, u32 field_a, u32 field_b) {
  // The fractions are dropped before drawing, so 59.9 counts as 59 frames.
  const i32 a = ppc::truncate_to_i32(param_f32(cpu, field_a));
  const i32 b = ppc::truncate_to_i32(param_f32(cpu, field_b));
  // Each use takes two site numbers, K and K + 1, which is why the callers pass 0, 2 and 4. The
  // result is kept in 16 bits and read back as signed, so the parameters must stay at or below
  // 32767.
  rt::write16(cpu, gp + platform::timer,
              u16(random_between_two_sites<at::grSelvune_801CC358, K + 1, K>(cpu, u32(a), u32(b))));
}

// Counts the timer down; true when it has run out (its value before the
// decrement negative).
bool timer_expired(Cpu& cpu, u32 gp) {
  // The test uses the old value, so a timer of 3 is read as 3, 2, 1, 0 and -1 and expires on the
  // fifth call, two calls later than its number suggests.
  const i16 o = i16(rt::read16(cpu, gp + platform::timer));
  rt::write16(cpu, gp + platform::timer, u16(o - 1));
  return o < 0;
}

// The process reads the state once at the start of a frame, so a state set during a frame takes
// effect in the next one.
void set_state(Cpu& cpu, u32 gp, u16 state) { rt::write16(cpu, gp + platform::state, state); }

// The choice when the wait is over: sink, step the target or wait again.
void choose_move(Cpu& cpu, u32 gp) {
  namespace p = param;
  const f64 r = randf<0>(cpu);
  // The draw is stretched over the sum of the weights and falls into the bands sink, step, wait,
  // in that order. With sink 1, step 1 and wait 2 the sum is 4: a draw of 0.1 gives 0.4 and sinks,
  // 0.4 gives 1.6 and steps, 0.9 gives 3.6 and waits.
  const f64 sum = ppc::fadds(param_f32(cpu, p::step_weight),
                             ppc::fadds(param_f32(cpu, p::sink_weight), param_f32(cpu, p::wait_weight)));
  const f64 x = ppc::fsubs(ppc::fmuls(sum, r), param_f32(cpu, p::sink_weight));
  if (x < 0.0) {
    set_state(cpu, gp, 2);
    // This target skips the clamp at the end of the function, so it can lie below the lower limit;
    // move_height recognises a finished sinking by that.
    store_f32(cpu, gp + platform::target, -1.0);
    return;
  }
  if (!(ppc::fsubs(x, param_f32(cpu, p::step_weight)) < 0.0)) {
    // The state stays 1, so the choice is made again when the new timer runs out.
    arm_timer<2>(cpu, gp, p::wait_b, p::wait_a);
    return;
  }
  const f64 span = ppc::fsubs(param_f32(cpu, p::step_max), param_f32(cpu, p::step_min));
  const f64 draw = randf<1>(cpu);
  // Maps the draw onto the step range: with limits 5 and 15 a draw of 0.5 gives a step of 10.
  const f64 d = ppc::fmadds(span, draw, param_f32(cpu, p::step_min));
  set_state(cpu, gp, 2);
  const f64 c = f32_at(cpu, gp + platform::height);
  const f64 rest = f32_at(cpu, gp + platform::rest);
  const f64 r2 = randf<2>(cpu);
  bool up;
  // The direction is weighted by which side of rest the platform is on. Below rest it goes up
  // unless the draw is under down_chance; above rest it goes down unless the draw is under
  // up_chance. Small chances therefore pull it back toward rest, and exactly at rest both ways are
  // equal.
  if (c < rest)
    up = !(r2 < param_f32(cpu, p::down_chance));
  else if (c > rest)
    up = r2 < param_f32(cpu, p::up_chance);
  else
    up = r2 < 0.5;
  // The step is added to the previous target. That equals the height here, because a move ends by
  // setting the height to the target.
  const f64 old = f32_at(cpu, gp + platform::target);
  store_f32(cpu, gp + platform::target, up ? ppc::fadds(old, d) : ppc::fsubs(old, d));
  const f64 target = f32_at(cpu, gp + platform::target);
  // Keeps a step within the limits: with an upper limit of 40, a target of 35 plus a step of 10
  // ends at 40.
  if (target > param_f32(cpu, p::upper))
    store_f32(cpu, gp + platform::target, param_f32(cpu, p::upper));
  else if (target < param_f32(cpu, p::lower))
    store_f32(cpu, gp + platform::target, param_f32(cpu, p::lower));
}

// One frame of the height toward the target.
void move_height(Cpu& cpu, u32 gp) {
  const f64 target = f32_at(cpu, gp + platform::target);
  const f64 current = f32_at(cpu, gp + platform::height);
  const f64 e = ppc::fsubs(target, current);
  if (e > 0.0) {
    // A remaining distance shorter than one step snaps to the target, so the height cannot
    // overshoot. With a speed of 1.5, a rise from 10 to 12 goes through 11.5, then lands on 12 and
    // ends.
    if (e < param_f32(cpu, param::rise_speed)) {
      store_f32(cpu, gp + platform::height, target);
      set_state(cpu, gp, 0);
    } else {
      store_f32(cpu, gp + platform::height, ppc::fadds(current, param_f32(cpu, param::rise_speed)));
    }
  } else if (e < 0.0) {
    if (ppc::fabs(e) < param_f32(cpu, param::sink_speed)) {
      store_f32(cpu, gp + platform::height, target);
      // A clamped step target is not below the lower limit and returns to waiting. The sinking
      // target of -1 is below it whenever that limit lies above -1, and then the platform goes out
      // of sight.
      set_state(cpu, gp, f32_at(cpu, gp + platform::height) < param_f32(cpu, param::lower) ? 3 : 0);
    } else {
      store_f32(cpu, gp + platform::height, ppc::fsubs(current, param_f32(cpu, param::sink_speed)));
    }
  } else {
    // Reached when there is no distance left, for instance when a rise of exactly one step landed
    // on the target in the previous frame without ending the state.
    set_state(cpu, gp, 0);
  }
}

// A side platform's frame: wait, choose, move, sink out of sight, come back.
void grSelvune_801CC358(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 96);
  constexpr u32 F = at::grSelvune_801CC358;
  const u32 g = cpu.regs.gpr[3];
  const u32 j = rt::read32(cpu, g + tul_gobj::object);
  const u32 gp = ground_of(cpu, g);
  // Set in the states where the stem and anchor must be brought in line with the height. A waiting
  // platform keeps the ones it has, and state 3 places the anchor itself.
  bool tail = false;
  switch (rt::read16(cpu, gp + platform::state)) {
    case 0:
      set_state(cpu, gp, 1);
      arm_timer<0>(cpu, gp, param::wait_b, param::wait_a);
      tail = true;
      break;
    case 1:
      if (timer_expired(cpu, gp)) choose_move(cpu, gp);
      break;
    case 2:
      move_height(cpu, gp);
      tail = true;
      break;
    case 3: {
      set_state(cpu, gp, 4);
      arm_timer<4>(cpu, gp, param::hidden_b, param::hidden_a);
      call_args<F, at::TUL_JObjSetFlagsAll>(cpu, j, kHidden);
      // The animations go away with the hidden model; state 4 starts them again when the platform
      // reappears.
      call_args<F, at::TUL_JObjRemoveAnimAll>(cpu, j);
      const f64 y = get_joint_single<F, 0>(cpu, kJointTexts, j, tul_jobj::translate + 4, kGetTranslateYLine);
      // Puts the anchor one unit below the platform's own joint. For a joint at y = 0 this is -1,
      // which also hides its mirror in grSelvune_801CC0D4.
      set_joint_single<F, 0, 1>(cpu, kJointTexts, rt::read32(cpu, gp + platform::anchor), tul_jobj::translate + 4,
                                ppc::frsp(ppc::fadd(y, -1.0)), kSetTranslateYLine);
      break;
    }
    case 4:
      if (timer_expired(cpu, gp)) {
        // Coming back is an ordinary move: the height is still the sunken one, and state 2 raises
        // it to rest at rise_speed from the next frame on.
        set_state(cpu, gp, 2);
        store_f32(cpu, gp + platform::target, f32_at(cpu, gp + platform::rest));
        call_args<F, at::TUL_JObjClearFlagsAll>(cpu, j, kHidden);
        set_fpr(cpu.regs, 1, 0.0);
        set_fpr(cpu.regs, 2, 1.0);
        call_args<F, at::grAnime_801C7FF8>(cpu, g, 0, 7, 0);
        tail = true;
      }
      break;
    default: break;
  }
  if (tail) scale_stem(cpu, j, gp);
  // Runs in every state, hidden ones included. The side is a halfword and is sign-extended before
  // it is passed.
  call_args<F, at::mpLib_80055E9C>(cpu, u32(i32(i16(rt::read16(cpu, gp + platform::side)))));
}

// Plays the first animation and clears the core callbacks.
void grSelvune_801CCA14(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 g = cpu.regs.gpr[3];
  const u32 gp = ground_of(cpu, g);
  call_args<at::grSelvune_801CCA14, at::grAnime_801C8138>(cpu, g, rt::read32(cpu, gp + ground::map_index), 0);
  clear_core_callbacks(cpu, gp);
}

// The reflection layer: drawn on the link the reflection camera renders, its
// two mirror joints hidden at first.
void grSelvune_801CCA64(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  constexpr u32 F = at::grSelvune_801CCA64;
  const u32 g = cpu.regs.gpr[3];
  const u32 gp = ground_of(cpu, g);
  call_args<F, at::grAnime_801C8138>(cpu, g, rt::read32(cpu, gp + ground::map_index), 0);
  clear_core_callbacks(cpu, gp);
  call_args<F, at::TUL_GObjGXLink_8039084C>(cpu, g);
  call_args<F, at::GObj_SetupGXLink>(cpu, g, at::grDisplay_801C5DB0, 2, 0);
  rt::write32(cpu, gp + layer_obj::mirror0, call_args<F, at::Ground_801C3FA4, 0>(cpu, g, 2));
  // Both mirrors start hidden, and mirror_anchor shows one at the first update that finds its
  // anchor at or above the surface.
  call_args<F, at::TUL_JObjSetFlagsAll, 0>(cpu, rt::read32(cpu, gp + layer_obj::mirror0), kHidden);
  rt::write32(cpu, gp + layer_obj::mirror1, call_args<F, at::Ground_801C3FA4, 1>(cpu, g, 3));
  call_args<F, at::TUL_JObjSetFlagsAll, 1>(cpu, rt::read32(cpu, gp + layer_obj::mirror1), kHidden);
}

// The point-drawn object from the stage archive, drawn in pass 2.
void grSelvune_801CCB18(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  constexpr u32 F = at::grSelvune_801CCB18;
  const u32 archive = rt::read32(cpu, call_from<F, at::grDatFiles_GetArchive>(cpu));
  const u32 d = call_args<F, at::TUL_ArchiveGetPublicAddress>(cpu, archive, at::lbl_803E0EE4);
  // The object is optional: if the symbol or the object cannot be had, the function returns
  // without a report and the stage goes on without it.
  if (d == 0) return;
  const u32 n = call_args<F, at::Ground_801C1A20>(cpu, d, 0xFFFFFFFFu);
  if (n == 0) return;
  // Link 3 is bit 3, which is absent from the masks 37, 112 and 128 used by grSelvune_801CCEA0, so
  // the reflection camera does not draw this object.
  call_args<F, at::GObj_SetupGXLink>(cpu, n, at::grSelvune_801CCB90, 3, 0);
  write_byte_bits(cpu, ground_of(cpu, n) + ground::render_pass, 0xE0, 2);
}

// The draw callback of the point-drawn object: it sets the point size, then hands over to the
// common stage drawing.
void grSelvune_801CCB90(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  constexpr u32 F = at::grSelvune_801CCB90;
  // Both arguments are saved first, because the next call puts its own arguments into the same
  // registers.
  const u32 g = cpu.regs.gpr[3], pass = cpu.regs.gpr[4];
  call_args<F, at::TUL_StateSetPointSize>(cpu, 18, 0);
  call_args<F, at::grDisplay_801C5DB0>(cpu, g, pass);
}

// A side platform at `pos` (r3) for side r4 moving anchor r5 from height f1.
void grSelvune_801CCBDC(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 88);
  constexpr u32 F = at::grSelvune_801CCBDC;
  constexpr u32 kPosition = 0x2C, kStemEnd = 0x20;
  const u32 sp = cpu.regs.gpr[1];
  const u32 pos = cpu.regs.gpr[3], side = cpu.regs.gpr[4], anchor = cpu.regs.gpr[5];
  // Read before any call, since f1 does not survive one.
  const f64 h = cpu.regs.fpr[1].ps0;
  const u32 g = call_args<F, at::grSelvune_801CBCE8>(cpu, kPlatform);
  // A failed creation carries through as zero: no object gives no record, and no record gives no
  // joint. One test on j therefore covers all three cases, and the code below relies on j and gp
  // being set.
  const u32 gp = g == 0 ? 0 : ground_of(cpu, g);
  const u32 j = gp == 0 ? 0 : rt::read32(cpu, g + tul_gobj::object);
  if (j == 0) {
    set_args(cpu, {at::lbl_803E0EFC, at::lbl_803E0EB4, 892});
    clear_float_args_flag(cpu);
    call_from<F, at::OSReport>(cpu);
    stop_in_endless_loop(F);
  }
  copy_words(cpu, sp + kPosition, pos, 12);
  // The joint is placed before the stem is measured, so that the world position of joint 2 already
  // includes the platform's position.
  set_joint_vector3<F, 0, 0>(cpu, kJointTexts, j, tul_jobj::translate, sp + kPosition, kSetTranslateLine,
                             kSetTranslateLine + 1, at::lbl_803B7E78);
  // Target and height start equal, so the platform has no move pending when it first waits.
  store_f32(cpu, gp + platform::target, h);
  store_f32(cpu, gp + platform::height, h);
  rt::write16(cpu, gp + platform::side, u16(side));
  rt::write32(cpu, gp + platform::anchor, anchor);
  // A negative start height means starting out of sight: state 3 hides the model in the frame run
  // at the end of this function, so no animation is started.
  if (h < 0.0) {
    set_state(cpu, gp, 3);
  } else {
    set_state(cpu, gp, 0);
    set_fpr(cpu.regs, 1, 0.0);
    set_fpr(cpu.regs, 2, 1.0);
    call_args<F, at::grAnime_801C7FF8>(cpu, g, 0, 7, 0);
  }
  if (const u32 s = call_args<F, at::Ground_801C3FA4>(cpu, g, 2); s != 0) {
    call_args<F, at::lb_8000B1CC>(cpu, s, 0, sp + kStemEnd);
    // The stem length is the height of joint 2 above the platform, divided by the stage scale.
    // With the joint 90 units above and a scale of 2 the length is 45; without joint 2 the fixed
    // 45 is used.
    const f64 rise = ppc::fsubs(f32_at(cpu, sp + kStemEnd + 4), f32_at(cpu, sp + kPosition + 4));
    call_from<F, at::Ground_801C0498>(cpu);
    store_f32(cpu, gp + platform::stem, ppc::fdivs(rise, float_result(cpu)));
  } else {
    store_f32(cpu, gp + platform::stem, 45.0);
  }
  // Runs one frame at once, so the stem, the anchor or the hidden flag is right before the first
  // draw. The stem length must be stored by now, because scale_stem divides by it.
  call_args<F, at::grSelvune_801CC358>(cpu, g);
  cpu.regs.gpr[3] = g;
}

// The reflection camera: its object, its camera and its image descriptor.
void grSelvune_801CCD98(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  constexpr u32 F = at::grSelvune_801CCD98;
  const u32 g = call_args<F, at::GObj_Create>(cpu, 17, 18, 0);
  const u32 c = call_args<F, at::lb_80013B14>(cpu, at::ReflectCObjDesc);
  call_args<F, at::TUL_GObjObject_80390A70>(cpu, g, rt::read8(cpu, at::TUL_GObj_CameraKind), c);
  call_args<F, at::GObj_SetupGXLinkMaxSorted>(cpu, g, at::grSelvune_801CCEA0, 2);
  const u32 u = call_args<F, at::TUL_MemAlloc>(cpu, reflect::kSize);
  // Hands the record to the object together with TUL_Free as the function to release it, so
  // nothing here frees it.
  call_args<F, at::GObj_InitUserData>(cpu, g, 3, at::TUL_Free, u);
  const u32 file = rt::read32(cpu, call_args<F, at::grDatFiles_801C6330>(cpu, 3));
  rt::write32(cpu, u + reflect::image, call_args<F, at::TUL_ArchiveGetPublicAddress>(cpu, file, at::lbl_803E0F6C));
  if (rt::read32(cpu, u + reflect::image) != 0) {
    call_args<F, at::memzero>(cpu, rt::read32(cpu, u + reflect::image), 24);
    // Size 80 by 60, format 4 and number 2001 must agree with grSelvune_801CD2D4, which reserves
    // the buffer for them.
    call_args<F, at::lb_800121FC>(cpu, rt::read32(cpu, u + reflect::image), 80, 60, 4, 2001);
  } else {
    set_args(cpu, {at::lbl_803E0F98});
    clear_float_args_flag(cpu);
    call_from<F, at::OSReport>(cpu);
    call_args<F, at::__assert>(cpu, at::lbl_803E0EB4, 968, at::lbl_804D45C8);
  }
  cpu.regs.gpr[3] = g;
}

// A camera setting copied through f1, rounded to single on the way.
template <u32 Get, u32 Set>
void copy_camera_value(Cpu& cpu, u32 from, u32 to) {
  constexpr u32 F = at::grSelvune_801CCEA0;
  call_args<F, Get>(cpu, from);
  // The getter returns in f1 and the setter takes its value from f1, so no other call may come
  // between the two.
  set_fpr(cpu.regs, 1, ppc::frsp(float_result(cpu)));
  call_args<F, Set>(cpu, to);
}

// A point of the match camera mirrored about y = 0 into the reflection camera.
template <u32 Get, u32 Set>
void mirror_camera_point(Cpu& cpu, u32 from, u32 to, u32 v) {
  constexpr u32 F = at::grSelvune_801CCEA0;
  call_args<F, Get>(cpu, from, v);
  // Flips the sign bit of y. An eye at (10, 40, 200) becomes (10, -40, 200); since the interest
  // point is flipped as well, a camera looking down turns into one looking up from below the
  // surface.
  rt::write32(cpu, v + 4, rt::read32(cpu, v + 4) ^ 0x80000000u);
  call_args<F, Set>(cpu, to, v);
}

// The mask spans two words and the links used here fit in the low one, so the high word is
// cleared.
void set_gx_link_mask(Cpu& cpu, u32 g, u32 mask) {
  rt::write32(cpu, g + tul_gobj::gx_link_mask, 0);
  rt::write32(cpu, g + tul_gobj::gx_link_mask_low, mask);
}

// Renders the mirrored scene into the reflection image and rebuilds the
// texture projection that maps the scene onto it.
void grSelvune_801CCEA0(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 128);
  constexpr u32 F = at::grSelvune_801CCEA0;
  constexpr u32 kPoint = 0x28, kMatrix = 0x34;
  const u32 sp = cpu.regs.gpr[1];
  const u32 g = cpu.regs.gpr[3];
  const u32 c = rt::read32(cpu, g + tul_gobj::object);
  const u32 u = ground_of(cpu, g);
  // Returns before ftDrawCommon_80081140, so that call and ftDrawCommon_80081118 at the end run as
  // a pair or not at all.
  if (rt::read32(cpu, u + reflect::image) == 0) return;
  call_from<F, at::ftDrawCommon_80081140>(cpu);
  call_args<F, at::Camera_8002A4AC>(cpu, call_from<F, at::Camera_80030A50, 0>(cpu));
  // Without a match camera the reflection camera keeps its last settings and still renders.
  if (const u32 k = call_from<F, at::Camera_80030A50, 1>(cpu); k != 0) {
    if (const u32 e = rt::read32(cpu, k + tul_gobj::object); e != 0) {
      copy_camera_value<at::TUL_CObjGetNear, at::TUL_CObjSetNear>(cpu, e, c);
      copy_camera_value<at::TUL_CObjGetFar, at::TUL_CObjSetFar>(cpu, e, c);
      copy_camera_value<at::TUL_CObjGetFov, at::TUL_CObjSetFov>(cpu, e, c);
      copy_camera_value<at::TUL_CObjGetAspect, at::TUL_CObjSetAspect>(cpu, e, c);
      mirror_camera_point<at::TUL_CObjGetEyePosition, at::TUL_CObjSetEyePosition>(cpu, e, c, sp + kPoint);
      mirror_camera_point<at::TUL_CObjGetInterest, at::TUL_CObjSetInterest>(cpu, e, c, sp + kPoint);
    }
  }
  if (call_args<F, at::TUL_CObjSetCurrent>(cpu, c) != 0) {
    call_args<F, at::TUL_SetEraseColor>(cpu, 255, 0, 255, 1);
    call_args<F, at::TUL_CObjEraseScreen>(cpu, c, 1, 0, 0);
    call_args<F, at::TUL_LObjDeleteCurrentAll>(cpu, 0);
    call_args<F, at::Camera_800310A0>(cpu, 0);
    call_args<F, at::Camera_80031074, 0>(cpu, 1);
    // The scene is drawn in three groups, with the object's own link mask changed before each. 37
    // is 1 + 4 + 32 and includes bit 2, the link on which grSelvune_801CCA64 puts the mirror
    // layer. Camera_80031074 is switched on for this group alone.
    set_gx_link_mask(cpu, g, 37);
    call_args<F, at::TUL_GObj_80390ED0, 0>(cpu, g, 3);
    call_args<F, at::Camera_80031074, 1>(cpu, 0);
    set_gx_link_mask(cpu, g, 112);
    call_args<F, at::TUL_GObj_80390ED0, 1>(cpu, g, 7);
    // Fog is turned off here so that the last group is drawn without it.
    call_args<F, at::TUL_FogSet>(cpu, 0);
    set_gx_link_mask(cpu, g, 128);
    call_args<F, at::TUL_GObj_80390ED0, 2>(cpu, g, 7);
    call_from<F, at::TUL_CObjEndCurrent>(cpu);
  }
  // Takes the picture into the image once the drawing has ended, before another camera can draw
  // over it.
  call_args<F, at::lb_800122C8>(cpu, rt::read32(cpu, u + reflect::image), 0, 0, 1);
  set_fpr(cpu.regs, 1, f32_at(cpu, c + 0x40));
  set_fpr(cpu.regs, 2, f32_at(cpu, c + 0x44));
  // Scale 0.49 and offset 0.5 turn screen coordinates from -1 to 1 into texture coordinates from
  // 0.01 to 0.99, just inside the image's edges. The vertical scale is negative because texture
  // coordinates run downward: the top edge, +1, maps to 0.01.
  set_fpr(cpu.regs, 3, ppc::frsp(0.49));
  set_fpr(cpu.regs, 4, ppc::frsp(-0.49));
  set_fpr(cpu.regs, 5, 0.5);
  set_fpr(cpu.regs, 6, 0.5);
  call_args<F, at::MTXLightPerspective>(cpu, sp + kMatrix);
  const u32 view = call_args<F, at::TUL_CObjGetViewingMtxPtr>(cpu, c);
  // Projection times view, in this order, takes a world position straight to a texture coordinate.
  // The result stays in the camera's record for grSelvune_801CD220.
  call_args<F, at::PSMTXConcat>(cpu, sp + kMatrix, view, u + reflect::matrix);
  call_from<F, at::ftDrawCommon_80081118>(cpu);
}

// The texture of g's model that shows `img` (r4), depth first, or 0.
void grSelvune_801CD090(Cpu& cpu) {
  const u32 img = cpu.regs.gpr[4];
  u32 j = rt::read32(cpu, cpu.regs.gpr[3] + tul_gobj::object);
  while (j != 0) {
    const u32 f = rt::read32(cpu, j + tul_jobj::flags);
    // For spline and particle joints the payload is not a list of drawable parts, so it must not
    // be walked as one.
    if (!(f & (tul_jobj::JObjFlagSpline | tul_jobj::JObjFlagParticles))) {
      for (u32 d = rt::read32(cpu, j + tul_jobj::payload); d != 0; d = rt::read32(cpu, d + 0x04)) {
        const u32 material = rt::read32(cpu, d + 0x08);
        if (material == 0) continue;
        for (u32 t = rt::read32(cpu, material + 0x08); t != 0; t = rt::read32(cpu, t + 0x08)) {
          if (rt::read32(cpu, t + tobj::image) == img) {
            cpu.regs.gpr[3] = t;
            return;
          }
        }
      }
    }
    // An instance joint's child belongs to another joint. Going down there would make the climb
    // through the parent links leave this path, so such a joint is treated as a leaf.
    const u32 child = (f & tul_jobj::JObjFlagInstance) ? 0 : jobj_child(cpu, j);
    if (child != 0) {
      j = child;
      continue;
    }
    while (j != 0 && rt::read32(cpu, j + tul_jobj::next) == 0) j = rt::read32(cpu, j + tul_jobj::parent);
    // Continues with the next sibling of the nearest joint that has one. For a root with children
    // B and C the order is root, B, C; the climb from C passes the root, reaches 0 and ends the
    // search.
    if (j != 0) j = rt::read32(cpu, j + tul_jobj::next);
  }
  cpu.regs.gpr[3] = 0;
}

// Keeps the reflection texture's projection current before the model draws.
void grSelvune_801CD220(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  constexpr u32 F = at::grSelvune_801CD220;
  const u32 g = cpu.regs.gpr[3], pass = cpu.regs.gpr[4];
  const u32 gp = ground_of(cpu, g);
  // Fetched at each draw because the camera rebuilds the matrix whenever it renders; a copy made
  // once would leave the reflection fixed while the view moves.
  const u32 matrix = ground_of(cpu, rt::read32(cpu, gp + main_obj::camera)) + reflect::matrix;
  call_args<F, at::PSMTXCopy>(cpu, matrix, rt::read32(cpu, gp + main_obj::texture) + tobj::mtx);
  call_args<F, at::grDisplay_801C5DB0>(cpu, g, pass);
}

// Reserves the reflection image's buffer when the stage's files load.
void grSelvune_801CD2D4(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 16);
  constexpr u32 F = at::grSelvune_801CD2D4;
  // Format 4 is GX's 16-bit RGB565, so 80 by 60 texels take 9600 bytes. The rounding below goes up
  // to a multiple of 32, which 9600 already is.
  const u32 size = call_args<F, at::GXGetTexBufferSize>(cpu, 80, 60, 4, 0, 0);
  // The call takes nine arguments. PowerPC passes the first eight in r3 to r10 and the ninth on
  // the stack at offset 8, so this zero must be stored before the call.
  rt::write32(cpu, cpu.regs.gpr[1] + 8, 0);
  call_args<F, at::lbDvd_80017740>(cpu, 0, 2001, 4, 4, (size + 31) & ~31u, 0, 7, 16);
}

using rt::empty_port;
using rt::return_zero_port;
namespace rk = rt::return_kind;

// Pairs each guest address with its handler and says where the result is found. A handler marked
// r3 has to leave its value in gpr 3 before returning, as grSelvune_801CCBDC and
// grSelvune_801CCD98 do in their last line.
constexpr game::Port kPorts[] = {
    {at::grSelvune_801CBB84, empty_port, rk::none},
    {at::grSelvune_801CBB88, grSelvune_801CBB88, rk::none},
    {at::grSelvune_OnLoad, flag_stage_light_animations, rk::none},
    {at::grSelvune_OnStart, start_enemy_generator, rk::none},
    {at::grSelvune_801CBCE0, return_zero_port, rk::r3},
    {at::grSelvune_801CBCE8, grSelvune_801CBCE8, rk::r3},
    {at::grSelvune_801CBDD4, play_first_animation, rk::none},
    {at::grSelvune_801CBE00, return_zero_port, rk::r3},
    {at::grSelvune_801CBE08, empty_port, rk::none},
    {at::grSelvune_801CBE0C, empty_port, rk::none},
    {at::grSelvune_801CBE10, grSelvune_801CBE10, rk::none},
    {at::grSelvune_801CBE54, return_zero_port, rk::r3},
    {at::grSelvune_801CBE5C, empty_port, rk::none},
    {at::grSelvune_801CBE60, empty_port, rk::none},
    {at::grSelvune_801CBE64, grSelvune_801CBE64, rk::none},
    {at::grSelvune_801CC0CC, return_zero_port, rk::r3},
    {at::grSelvune_801CC0D4, grSelvune_801CC0D4, rk::none},
    {at::grSelvune_801CC338, empty_port, rk::none},
    {at::grSelvune_801CC33C, grSelvune_801CC33C, rk::none},
    {at::grSelvune_801CC350, return_zero_port, rk::r3},
    {at::grSelvune_801CC358, grSelvune_801CC358, rk::none},
    {at::grSelvune_801CCA10, empty_port, rk::none},
    {at::grSelvune_801CCA14, grSelvune_801CCA14, rk::none},
    {at::grSelvune_801CCA54, return_zero_port, rk::r3},
    {at::grSelvune_801CCA5C, empty_port, rk::none},
    {at::grSelvune_801CCA60, empty_port, rk::none},
    {at::grSelvune_801CCA64, grSelvune_801CCA64, rk::none},
    {at::grSelvune_801CCB08, return_zero_port, rk::r3},
    {at::grSelvune_801CCB10, empty_port, rk::none},
    {at::grSelvune_801CCB14, empty_port, rk::none},
    {at::grSelvune_801CCB18, grSelvune_801CCB18, rk::none},
    {at::grSelvune_801CCB90, grSelvune_801CCB90, rk::none},
    {at::grSelvune_801CCBDC, grSelvune_801CCBDC, rk::r3},
    {at::grSelvune_801CCD98, grSelvune_801CCD98, rk::r3},
    {at::grSelvune_801CCEA0, grSelvune_801CCEA0, rk::none},
    {at::grSelvune_801CD090, grSelvune_801CD090, rk::r3},
    {at::grSelvune_801CD220, grSelvune_801CD220, rk::none},
    {at::grSelvune_801CD278, return_zero_port, rk::r3},
    {at::grSelvune_801CD280, point_above_joint<40, 0x14>, rk::r3},
    {at::grSelvune_801CD2D4, grSelvune_801CD2D4, rk::none},
};
// A new entry has to go in at its place by address; out of order it stops the build here.
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_gr_grselvune
