// The stage olvastra: a platform that floats on the water and tilts and sinks
// under its load (and stands for the water fighters splash into), a platform
// that dives and surfaces at random sides dropping an item, a pobbin that
// floats about as a platform, and a group of objects animated together.
#include <utility>

#include "game/port.h"
#include "game/records/gobj.h"
#include "game/records/ground.h"
#include "game/records/tul_jobj.h"
#include "game/shared/byte_bit_fields.h"
#include "game/shared/float_call.h"
#include "game/shared/float_compare.h"
#include "game/shared/inline_joint_steps.h"
#include "game/shared/stage_map_object_steps.h"
#include "game/shared/stage_unit_steps.h"
#include "game/shared/word_copy.h"
#include "rt/stand_ins.h"

namespace korv::game::tu::u_vantor_gr_grolvastra {
namespace {

namespace at {
// Addresses of routines and data as the emulated program sees them. The routine addresses serve
// twice: as call targets for call_from, call_at_site and call_with_floats, and as keys in kPorts,
// which ties this unit's own addresses to the functions below. The data addresses are read through
// rt::read32 and copy_words, or passed on as arguments.
constexpr u32 lb_8000B134 = 0x8000B134;
constexpr u32 lb_8000B1CC = 0x8000B1CC;
constexpr u32 lb_800115F4 = 0x800115F4;
constexpr u32 mpLib_80055E24 = 0x80055E24;
constexpr u32 mpVtxSetPos = 0x800566F8;
constexpr u32 mpLib_80057424 = 0x80057424;
constexpr u32 mpJointListAdd = 0x80057638;
constexpr u32 mpLib_80057BC0 = 0x80057BC0;
constexpr u32 mpLib_80057FDC = 0x80057FDC;
constexpr u32 mpLib_80058044 = 0x80058044;
constexpr u32 mpJointSetCb1 = 0x800580C8;
constexpr u32 ftLib_GetPos = 0x80086644;
constexpr u32 ftLib_GetPrevPos = 0x80086684;
constexpr u32 ftLib_80086B80 = 0x80086B80;
constexpr u32 ft_80087838 = 0x80087838;
constexpr u32 ftCo_800C07F8 = 0x800C07F8;
constexpr u32 Ground_801C10B8 = 0x801C10B8;
constexpr u32 Ground_GetMapGObj = 0x801C2BA4;
constexpr u32 Ground_InitMapColl = 0x801C2ED0;
constexpr u32 Ground_UpdateMapColl = 0x801C2FE0;
constexpr u32 Ground_801C39C0 = 0x801C39C0;
constexpr u32 Ground_801C3BB4 = 0x801C3BB4;
constexpr u32 Ground_801C3F20 = 0x801C3F20;
constexpr u32 Ground_801C3FA4 = 0x801C3FA4;
constexpr u32 Ground_801C4E70 = 0x801C4E70;
constexpr u32 Ground_801C53EC = 0x801C53EC;
constexpr u32 grAnime_801C77FC = 0x801C77FC;
constexpr u32 grAnime_801C7A04 = 0x801C7A04;
constexpr u32 grAnime_801C8138 = 0x801C8138;
constexpr u32 grAnime_801C83D0 = 0x801C83D0;
constexpr u32 grAnime_801C84A4 = 0x801C84A4;
constexpr u32 grLib_801C96F8 = 0x801C96F8;
constexpr u32 grLib_801C97DC = 0x801C97DC;
constexpr u32 grLib_801C9874 = 0x801C9874;
constexpr u32 grOlvastra_801F423C = 0x801F423C;
constexpr u32 grOlvastra_801F4240 = 0x801F4240;
constexpr u32 grOlvastra_801F42D0 = 0x801F42D0;
constexpr u32 grOlvastra_801F42D4 = 0x801F42D4;
constexpr u32 grOlvastra_801F42F8 = 0x801F42F8;
constexpr u32 grOlvastra_801F4300 = 0x801F4300;
constexpr u32 stageGObj0_OnInit = 0x801F4404;
constexpr u32 grOlvastra_801F4430 = 0x801F4430;
constexpr u32 grOlvastra_801F4438 = 0x801F4438;
constexpr u32 grOlvastra_801F443C = 0x801F443C;
constexpr u32 grOlvastra_801F4440 = 0x801F4440;
constexpr u32 grOlvastra_801F44A0 = 0x801F44A0;
constexpr u32 grOlvastra_801F44A8 = 0x801F44A8;
constexpr u32 grOlvastra_801F44AC = 0x801F44AC;
constexpr u32 grOlvastra_801F44B0 = 0x801F44B0;
constexpr u32 grOlvastra_801F4510 = 0x801F4510;
constexpr u32 grOlvastra_801F4518 = 0x801F4518;
constexpr u32 grOlvastra_801F451C = 0x801F451C;
constexpr u32 fn_801F4520 = 0x801F4520;
constexpr u32 grOlvastra_801F454C = 0x801F454C;
constexpr u32 grOlvastra_801F4650 = 0x801F4650;
constexpr u32 grOlvastra_801F4658 = 0x801F4658;
constexpr u32 grOlvastra_801F4690 = 0x801F4690;
constexpr u32 grOlvastra_801F4694 = 0x801F4694;
constexpr u32 grOlvastra_801F4994 = 0x801F4994;
constexpr u32 grOlvastra_801F499C = 0x801F499C;
constexpr u32 grOlvastra_801F545C = 0x801F545C;
constexpr u32 grOlvastra_801F5460 = 0x801F5460;
constexpr u32 grOlvastra_801F55F8 = 0x801F55F8;
constexpr u32 grOlvastra_801F5600 = 0x801F5600;
constexpr u32 grOlvastra_801F5914 = 0x801F5914;
constexpr u32 grOlvastra_801F5988 = 0x801F5988;
constexpr u32 grOlvastra_801F598C = 0x801F598C;
constexpr u32 grOlvastra_801F59F0 = 0x801F59F0;
constexpr u32 grOlvastra_801F59F8 = 0x801F59F8;
constexpr u32 grOlvastra_801F59FC = 0x801F59FC;
constexpr u32 grOlvastra_801F5A00 = 0x801F5A00;
constexpr u32 grOlvastra_801F5AF0 = 0x801F5AF0;
constexpr u32 grOlvastra_801F5AF8 = 0x801F5AF8;
constexpr u32 grOlvastra_801F5D48 = 0x801F5D48;
constexpr u32 grOlvastra_801F5D4C = 0x801F5D4C;
constexpr u32 grOlvastra_801F5E28 = 0x801F5E28;
constexpr u32 grOlvastra_801F60C4 = 0x801F60C4;
constexpr u32 grOlvastra_801F62F8 = 0x801F62F8;
constexpr u32 grOlvastra_801F63F4 = 0x801F63F4;
constexpr u32 grOlvastra_801F660C = 0x801F660C;
constexpr u32 grOlvastra_801F66A4 = 0x801F66A4;
constexpr u32 grOlvastra_801F6708 = 0x801F6708;
constexpr u32 grOlvastra_801F67A4 = 0x801F67A4;
constexpr u32 grOlvastra_801F680C = 0x801F680C;
constexpr u32 grOlvastra_801F6814 = 0x801F6814;
constexpr u32 Stage_GetBlastZoneBottomOffset = 0x80224B80;
constexpr u32 Item_80268B18 = 0x80268B18;
constexpr u32 it_8026D324 = 0x8026D324;
constexpr u32 it_802EBD14 = 0x802EBD14;
constexpr u32 it_802EBFAC = 0x802EBFAC;
constexpr u32 it_802EC830 = 0x802EC830;
constexpr u32 it_802ECA70 = 0x802ECA70;
constexpr u32 it_802ECC8C = 0x802ECC8C;
constexpr u32 it_802ECC98 = 0x802ECC98;
constexpr u32 it_802ECCA4 = 0x802ECCA4;
constexpr u32 TUL_JObjSetFlagsAll = 0x80371D9C;
constexpr u32 TUL_JObjClearFlagsAll = 0x80371F9C;
constexpr u32 TUL_Randf = 0x80380528;
constexpr u32 TUL_Randi = 0x80380580;
constexpr u32 __assert = 0x80388220;
constexpr u32 grOv_803B81C8 = 0x803B81C8;
constexpr u32 lbl_803B81D0 = 0x803B81D0;  // a null vector of the scale steps
constexpr u32 grOv_803B81D4 = 0x803B81D4;
constexpr u32 grOv_StageCallbacks = 0x803E3E84;
constexpr u32 lbl_803E3FA0 = 0x803E3FA0;  // the failed-creation report
constexpr u32 lbl_803E3FC4 = 0x803E3FC4;  // the unit's file name
constexpr u32 lbl_803E3FD4 = 0x803E3FD4;  // the surfacing platform's missing part
constexpr u32 lbl_803E3FE0 = 0x803E3FE0;  // a rotation set on a quaternion joint
constexpr u32 lbl_803E4008 = 0x803E4008;  // a null translation vector
constexpr u32 grOv_803E4048 = 0x803E4048;
constexpr u32 lbl_8049E750 = 0x8049E750;  // stage_info +0x88, the stage id
constexpr u32 lbl_804D46F8 = 0x804D46F8;  // the joint header's file name
constexpr u32 lbl_804D4700 = 0x804D4700;  // a null joint
constexpr u32 lbl_804D4708 = 0x804D4708;  // an impossible case
constexpr u32 grOv_804D69E0 = 0x804D69E0;
}  // namespace at

constexpr JointHeaderTexts kJoint{at::lbl_804D46F8, at::lbl_804D4700, at::lbl_803E3FE0};
// Each of these is handed to __assert, directly or through a joint helper, beside a file name
// address and a message address. They belong to the reported text, so they keep their values when
// code here moves.
constexpr u32 kLineRotY = 660, kLineRotZ = 681, kLineSetX = 932, kLineSetY = 947, kLineGetX = 993, kLineGetY = 1006;
constexpr u32 kLineGetScale = 823, kLineSetScale = 760, kLineSetTranslation = 916;
constexpr u32 kReportLine = 247, kLineNoSide = 1277, kLineNoVertexJoint = 1398, kLineNoPlatformPart = 1132;
constexpr u32 kLineNoRoot = 529, kLineNoPart2 = 530, kLineSide2Place = 652, kLineSide2Turn = 692;
// Compared with the word at lbl_8049E750 before grOlvastra_801F66A4 looks at map object 1.
constexpr u32 kStageId = 6;
constexpr u32 kHidden = tul_jobj::JObjFlagHidden;
constexpr u32 kEffectBank = 30;
constexpr u32 kWaterDevice = 6;

constexpr MapObjectTable kMapObjects{
    at::grOv_StageCallbacks, at::lbl_803E3FA0, at::lbl_803E3FC4, kReportLine, 4, 10, 5};

// Register 3 carries the first argument in and the integer result out, and a call overwrites it.
// That is why the routines read gobj or ground from it before their first call, and why results
// are written to it last.
u32& r3(Cpu& cpu) { return cpu.regs.gpr[3]; }
u32 record_of(Cpu& cpu, u32 gobj) { return rt::read32(cpu, gobj + tul_gobj::user_data); }
u32 root_of(Cpu& cpu, u32 gobj) { return rt::read32(cpu, gobj + tul_gobj::object); }
u32 index_of(Cpu& cpu, u32 ground) { return rt::read32(cpu, ground + ground::map_index); }
// The pointer is read anew on each use. It is put in place by keep_parameter_block in
// grOlvastra_801F4240, so the parameter readers below depend on that having run.
u32 params(Cpu& cpu) { return rt::read32(cpu, at::grOv_804D69E0); }
f64 param_f(Cpu& cpu, u32 field) { return f32_at(cpu, params(cpu) + field); }
// The halfword is sign-extended and then returned as u32, so 0xFFFF comes back as 0xFFFFFFFF. The
// item table in grOlvastra_801F63F4 relies on this for its empty entries.
u32 param_s16(Cpu& cpu, u32 field) { return u32(i32(i16(rt::read16(cpu, params(cpu) + field)))); }
f64 f_at(Cpu& cpu, u32 addr) { return f32_at(cpu, addr); }
// Sets bits by OR, leaving the rest of the byte as it was, since the flag bytes are shared with
// other uses.
void set_byte_bit(Cpu& cpu, u32 addr, u8 mask) { rt::write8(cpu, addr, u8(rt::read8(cpu, addr) | mask)); }
// The site number tells apart calls to the same target within one routine. The numbers count from
// 0 in the order in which the calls stand, separately for each target, so a helper used twice in a
// routine has to be given a different number each time.
u32 part(Cpu& cpu, u32 gobj, u32 n, u32 site) { return call_at_site(cpu, at::Ground_801C3FA4, site, {gobj, n}); }
// The unit passes 0.0 to hold an animation in place and 1.0 to let it run.
void set_anim_rate(Cpu& cpu, u32 gobj, f64 rate, u32 site) {
  call_with_floats(cpu, at::grAnime_801C7A04, {gobj, 0, 7}, {rate}, site);
}

// The unit's joint steps (its copy of the joint header's inline setters).
template <u32 DirtyK, u32 AssertK>
void jobj_set_translate_x(Cpu& cpu, u32 joint, f64 x) {
  // DirtyK and AssertK are site numbers for the setter's dirty marking and its assertion. They
  // continue the caller's own count: grOlvastra_801F4694 uses dirty numbers 0 to 2 and assertion
  // numbers starting at 0 for the scale read and ending at 6 for the height of part 2.
  set_joint_single<kBody, DirtyK, AssertK>(cpu, kJoint, joint, tul_jobj::translate, x, kLineSetX);
}
template <u32 DirtyK, u32 AssertK>
void jobj_set_translate_y(Cpu& cpu, u32 joint, f64 y) {
  set_joint_single<kBody, DirtyK, AssertK>(cpu, kJoint, joint, tul_jobj::translate + 4, y, kLineSetY);
}
template <u32 AssertK>
f64 jobj_get_translate_y(Cpu& cpu, u32 joint) {
  return get_joint_single<kBody, AssertK>(cpu, kJoint, joint, tul_jobj::translate + 4, kLineGetY);
}
template <u32 DirtyK, u32 AssertK>
void jobj_set_rotate_y(Cpu& cpu, u32 joint, f64 angle) {
  // Axis 1 is Y. This setter takes two assertion numbers, AssertK and the one after it, which is
  // why the three uses in grOlvastra_801F499C step 7, 9, 11 and the next assertion there is 13.
  set_joint_euler<kBody, DirtyK, AssertK>(cpu, kJoint, joint, 1, angle, kLineRotY);
}

// ---- Stage frame ----

void grOlvastra_801F4240(Cpu& cpu) {
  // Stage set-up. The parameter block and the stage mark come before the map objects, because
  // set-up routines such as grOlvastra_801F4694 read their values through that block.
  rt::Frame frame = rt::frame_enter(cpu, guest_frame_size(cpu, at::grOlvastra_801F4240));
  keep_parameter_block<kBody>(cpu, at::grOv_804D69E0);
  mark_stage_with_own_objects(cpu);
  // The creation order is fixed and is not the index order. Indexes 5 to 8 are absent because
  // grOlvastra_801F5A00 creates those four itself and keeps what it gets back.
  constexpr u32 kOrder[] = {0, 3, 4, 2, 1, 9, 10};
  for (u32 k = 0; k < 7; ++k) call_at_site(cpu, at::grOlvastra_801F4300, k, {kOrder[k]});
  call_from<kBody, at::Ground_801C39C0>(cpu);
  call_from<kBody, at::Ground_801C3BB4>(cpu);
}

// Takes the map object's index in register 3 and answers there with the new object, which
// grOlvastra_801F5A00 stores for its members.
void grOlvastra_801F4300(Cpu& cpu) { create_map_object<at::grOlvastra_801F4300>(cpu, kMapObjects); }

// Scenery whose animations keep their place (flag 0x20000000), drawn in Pass.
template <u32 Self, u32 Pass>
void held_scenery_in_pass(Cpu& cpu) {
  // Self only selects the frame size. The two entries in kPorts differ in that and in the pass, 1
  // for one and 3 for the other.
  rt::Frame frame = rt::frame_enter(cpu, guest_frame_size(cpu, Self));
  const u32 gobj = r3(cpu), ground = record_of(cpu, gobj);
  call_from<kBody, at::grAnime_801C8138>(cpu, {gobj, index_of(cpu, ground), 0});
  call_from<kBody, at::grAnime_801C77FC>(cpu, {gobj, 0, 7});
  set_render_pass(cpu, ground, Pass);
}

// ---- Floating platform ----

void fn_801F4520(Cpu& cpu) {
  // Handed to Ground_801C10B8 by the platform's set-up. It passes its own register 3 straight on
  // and names grOlvastra_801F6708 as the callback, which is how fighters come to be tested against
  // the water's surface.
  rt::Frame frame = rt::frame_enter(cpu, guest_frame_size(cpu, at::fn_801F4520));
  call_from<kBody, at::ftCo_800C07F8>(cpu, {r3(cpu), kWaterDevice, at::grOlvastra_801F6708});
}

// Set-up of the floating platform. Collision and animation are initialised first;
// grOlvastra_801F5D4C then records the joint's rest position, and the last call links the
// fighters' water test to this object.
void grOlvastra_801F454C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, guest_frame_size(cpu, at::grOlvastra_801F454C));
  const u32 gobj = r3(cpu), ground = record_of(cpu, gobj);
  call_from<kBody, at::Ground_InitMapColl>(cpu, {root_of(cpu, gobj), index_of(cpu, ground)});
  call_from<kBody, at::grAnime_801C8138>(cpu, {gobj, index_of(cpu, ground), 0});
  rt::write32(cpu, ground + ground::update_cb, 0);
  set_render_pass(cpu, ground, 1);
  rt::write32(cpu, ground + ground::late_update_cb, 0);
  set_byte_bit(cpu, ground + ground::draw_flags, 0x04);
  mark_reference_joints(cpu, gobj, {5, 6, 2, 3, 1, 4});
  // The same call that grOlvastra_801F499C makes on joint 1 for side 0, which is the side the
  // surfacing platform starts on.
  call_from<kBody, at::mpLib_80057BC0>(cpu, {1});
  call_from<kBody, at::grOlvastra_801F5D4C>(cpu, {gobj});
  call_from<kBody, at::Ground_801C10B8>(cpu, {gobj, at::fn_801F4520});
}

void grOlvastra_801F4658(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, guest_frame_size(cpu, at::grOlvastra_801F4658));
  const u32 gobj = r3(cpu);
  // Order matters: this step moves the joint to the eased tilt, drift and sink, and the map
  // collision is updated afterwards so that it is taken from the new pose and not from last
  // frame's.
  call_from<kBody, at::grOlvastra_801F5E28>(cpu, {gobj});
  call_from<kBody, at::Ground_UpdateMapColl>(cpu, {gobj});
  call_from<kBody, at::lb_800115F4>(cpu);
}

// ---- Surfacing platform ----

namespace surf {
// The records of the different map objects reuse the space from 0xC4 on: surf, pob, group and flt
// overlap, so a routine may use only the layout of the object it was called for.
constexpr u32 state = 0xC4;      // u8: 0 surfaced, 1 diving, 2 surfacing, 3 under water
// With side 3 and the attempt already made the byte is 0x07: 3 shifted up by one, plus the low
// bit.
constexpr u32 side_bits = 0xC5;  // side in the top seven bits, the drop attempt's bit below
// Its direction depends on the state. It counts down while surfaced and under water, and up while
// diving and surfacing, where certain counts trigger splashes.
constexpr u32 timer = 0xC6;      // s16
constexpr u32 splash = 0xC8;     // effect generator, 0 = none
// The height last written to joint 2, kept so that grOlvastra_801F499C can tell whether something
// has moved the joint since.
constexpr u32 part2_y = 0xCC;    // f32
constexpr u8 kSide = 0xFE, kAttempted = 0x01;
}  // namespace surf
namespace surf_param {
// Byte offsets into the shared parameter block. Each pair is passed to random_between with its b
// value first.
constexpr u32 wait_a = 0x44, wait_b = 0x46, under_a = 0x48, under_b = 0x4A;  // s16
constexpr u32 base_x = 0x4C, start_y = 0x50, start_dx = 0x54;
// These four are singles in the block but are cut to whole numbers before the roll, so the
// platform's offset from base_x is a whole number.
constexpr u32 side0_a = 0x58, side0_b = 0x5C, side13_a = 0x60, side13_b = 0x64;
constexpr u32 scale = 0x68, part2_scale = 0x6C;
constexpr u32 weight0 = 0x70, weight2 = 0x72, weight1 = 0x74, weight3 = 0x76;  // s16
}  // namespace surf_param
constexpr u32 kSplashEffect = 30001, kSmallSplash = 30003;
constexpr u32 kDiveSound = 360002, kSurfaceSound = 360001;
// Half of pi rounded to single precision and widened again, which is why the digits leave the
// usual 1.57079632679 after the seventh decimal.
constexpr f64 kQuarterTurn = 1.5707963705062866;

u32 surf_side(Cpu& cpu, u32 ground) { return read_byte_bits(cpu, ground + surf::side_bits, surf::kSide); }

// Set-up of the surfacing platform: it starts surfaced on side 0 with a random wait, its root
// scaled and placed from the parameters. The frame routine grOlvastra_801F499C takes over from
// exactly these fields.
void grOlvastra_801F4694(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 gobj = r3(cpu), ground = record_of(cpu, gobj), root = root_of(cpu, gobj);
  // A 12-byte vector in this routine's own 64-byte frame, occupying 0x1C to 0x27.
  const u32 scale = cpu.regs.gpr[1] + 0x1C;
  call_from<kBody, at::Ground_InitMapColl>(cpu, {root, index_of(cpu, ground)});
  call_from<kBody, at::grAnime_801C8138>(cpu, {gobj, index_of(cpu, ground), 0});
  get_joint_vector3<kBody, 0>(cpu, kJoint, root, tul_jobj::scale, scale, kLineGetScale, kLineGetScale + 1,
                              at::lbl_803B81D0);
  const f64 k = param_f(cpu, surf_param::scale);
  // The scale is multiplied and not replaced, so any difference between the model's three axes is
  // kept.
  for (u32 c = 0; c < 12; c += 4) store_f32(cpu, scale + c, ppc::fmuls(f_at(cpu, scale + c), k));
  set_joint_vector3<kBody, 0, 2>(cpu, kJoint, root, tul_jobj::scale, scale, kLineSetScale, kLineSetScale + 1,
                                 at::lbl_803B81D0);
  jobj_set_translate_x<1, 4>(cpu, root,
                             ppc::fadds(param_f(cpu, surf_param::base_x), param_f(cpu, surf_param::start_dx)));
  jobj_set_translate_y<2, 5>(cpu, root, param_f(cpu, surf_param::start_y));
  // Recording the present height means the first frame leaves joint 2 alone unless something moves
  // it in between. With any other start value it would be scaled at once.
  store_f32(cpu, ground + surf::part2_y,
            jobj_get_translate_y<6>(cpu, call_from<kBody, at::Ground_801C3FA4>(cpu, {gobj, 2})));
  rt::write8(cpu, ground + surf::state, 0);
  write_byte_bits(cpu, ground + surf::side_bits, surf::kSide, 0);
  rt::write16(cpu, ground + surf::timer,
              u16(random_between<kBody>(cpu, param_s16(cpu, surf_param::wait_b), param_s16(cpu, surf_param::wait_a))));
  // Marked as already attempted, so no item can drop until a surfacing clears the bit.
  write_byte_bits(cpu, ground + surf::side_bits, surf::kAttempted, 1);
  rt::write32(cpu, ground + surf::splash, 0);
  set_byte_bit(cpu, ground + ground::draw_flags, 0x04);
  set_render_pass(cpu, ground, 1);
}

// The splash where the platform's root is, kept until the state changes.
void start_splash(Cpu& cpu, u32 ground, u32 root, u32 sound, u32 position, u32 site) {
  // All three calls can share one site number because each target is counted on its own. The
  // position argument must point to 12 writable bytes in the caller's frame; it is filled from the
  // root and then given to the effect.
  call_at_site(cpu, at::Ground_801C53EC, site, {sound});
  call_at_site(cpu, at::lb_8000B1CC, site, {root, 0, position});
  rt::write32(cpu, ground + surf::splash,
              call_at_site(cpu, at::grLib_801C96F8, site, {kSplashEffect, kEffectBank, position}));
}
void end_splash(Cpu& cpu, u32 ground, u32 site) {
  // A zero handle means no splash is running, so ending twice, or ending a dive that finished
  // before its splash began, does nothing.
  if (rt::read32(cpu, ground + surf::splash) == 0) return;
  call_at_site(cpu, at::grLib_801C9874, site, {rt::read32(cpu, ground + surf::splash)});
  // Clearing the handle stops a later call from passing the same effect on again.
  rt::write32(cpu, ground + surf::splash, 0);
}
void small_splash(Cpu& cpu, u32 gobj, u32 n, u32 part_site, u32 effect_site) {
  // Finding the part and starting the effect have separate site numbers, since those targets are
  // counted separately. If the model has no such part, no effect is started.
  if (const u32 j = part(cpu, gobj, n, part_site); j != 0)
    call_at_site(cpu, at::grLib_801C97DC, effect_site, {kSmallSplash, kEffectBank, j});
}
void switch_joints(Cpu& cpu, u32 target, std::initializer_list<u32> joints, u32 first_site) {
  u32 site = first_site;
  // Each joint takes the next site number. For example, joints 2, 3, 4 starting from 1 use sites
  // 1, 2 and 3, leaving 0 for a call made elsewhere in the same routine.
  for (const u32 j : joints) call_at_site(cpu, target, site++, {j});
}

// The unit's conversions are made in registers: they write nothing to the
// frame.
i32 integer_part(Cpu& cpu, u32 field) { return ppc::truncate_to_i32(param_f(cpu, field)); }

// The new side's place: x from its range, its collision joints on.
template <u32 K>
void place_on_side(Cpu& cpu, u32 root, u32 a_field, u32 b_field) {
  // K is 0 for side 0 and 1 for sides 1 and 3. It keeps the numbering of the caller intact: the
  // roll uses site 2 or 3, after the two timer rolls, and the assertion uses 2 or 3 as well.
  // Switching the collision joints is left to the caller.
  const i32 a = integer_part(cpu, a_field), b = integer_part(cpu, b_field);
  const u32 x = random_between<kBody, 2 + K>(cpu, u32(a), u32(b));
  const f64 dx = ppc::frsp(f64(i32(x)));
  jobj_set_translate_x<K, 2 + K>(cpu, root, ppc::fadds(param_f(cpu, surf_param::base_x), dx));
}

// The surfacing platform's frame routine. The states run 0, 1, 3, 2 and back to 0. After the state
// step, joints 2 and 3 are adjusted, then the collision is brought into line with the model, and
// last an item drop may be tried.
void grOlvastra_801F499C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 128);
  const u32 gobj = r3(cpu), ground = record_of(cpu, gobj), root = root_of(cpu, gobj), sp = cpu.regs.gpr[1];
  const u32 index = index_of(cpu, ground);
  const u32 p2 = part(cpu, gobj, 2, 0), p3 = part(cpu, gobj, 3, 1);
  if (root == 0) call_from<kBody, at::__assert, 0>(cpu, {at::lbl_803E3FC4, kLineNoRoot, at::lbl_804D4700});
  if (p2 == 0) call_from<kBody, at::__assert, 1>(cpu, {at::lbl_803E3FC4, kLineNoPart2, at::lbl_803E3FD4});
  const auto set_timer = [&](u32 t) { rt::write16(cpu, ground + surf::timer, u16(t)); };
  // The timer as it stood at the start of the frame, sign-extended because states 0 and 3 let it
  // fall to -1. Tests on t therefore see the value before this frame's change.
  const i32 t = i32(i16(rt::read16(cpu, ground + surf::timer)));
  switch (rt::read8(cpu, ground + surf::state)) {
    case 0:
      // A wait of 2 goes 2, 1, 0, -1 over three frames, and only from the fourth is the animation
      // asked about. The dive then starts when grAnime_801C84A4 answers nonzero, so the real wait
      // may be longer than the timer.
      if (t >= 0) {
        set_timer(u32(t - 1));
      } else if (call_from<kBody, at::grAnime_801C84A4>(cpu, {gobj, 0, 7}) != 0) {
        rt::write8(cpu, ground + surf::state, 1);
        call_from<kBody, at::grAnime_801C8138, 0>(cpu, {gobj, index, 1});
        set_timer(0);
        // The same four joints are given to mpLib_80058044 here and to mpLib_80057FDC once the
        // platform is up again, so the two lists have to stay the same.
        switch_joints(cpu, at::mpLib_80058044, {2, 3, 4, 1}, 0);
      }
      break;
    case 1:
      set_timer(u32(t + 1));
      // Compares the value before the increment. The dive's first frame has t at 0, so the splash
      // starts in its 91st frame.
      if (t == 90) start_splash(cpu, ground, root, kDiveSound, sp + 0x24, 0);
      if (call_from<kBody, at::grAnime_801C83D0, 0>(cpu, {gobj, 0, 7}) != 0) {
        rt::write8(cpu, ground + surf::state, 3);
        // From here the same timer field holds the time to stay under water. The animation is held
        // and the whole model hidden until state 2 shows it again.
        set_timer(
            random_between<kBody, 0>(cpu, param_s16(cpu, surf_param::under_b), param_s16(cpu, surf_param::under_a)));
        set_anim_rate(cpu, gobj, 0.0, rt::kSoleSite);
        call_from<kBody, at::TUL_JObjSetFlagsAll>(cpu, {root, kHidden});
        end_splash(cpu, ground, 0);
      }
      break;
    case 2: {
      // State 3 leads here with the model still hidden, so it is shown before any splash.
      // Repeating this in later frames of the state changes nothing.
      call_from<kBody, at::TUL_JObjClearFlagsAll>(cpu, {root, kHidden});
      set_timer(u32(i32(i16(rt::read16(cpu, ground + surf::timer))) + 1));
      // Read back after the increment, unlike in the dive, so the count of 60 falls in the 60th
      // frame of surfacing.
      const i32 n = i32(i16(rt::read16(cpu, ground + surf::timer)));
      if (n == 60) start_splash(cpu, ground, root, kSurfaceSound, sp + 0x18, 1);
      // The small splashes alternate between two parts of the model, at 60 and 120 on part 34 and
      // at 90 and 150 on part 38. An animation that ends sooner skips the later ones.
      if (n == 60 || n == 120) small_splash(cpu, gobj, 34, 2, 0);
      if (n == 90 || n == 150) small_splash(cpu, gobj, 38, 3, 1);
      if (call_from<kBody, at::grAnime_801C83D0, 1>(cpu, {gobj, 0, 7}) != 0) {
        rt::write8(cpu, ground + surf::state, 0);
        set_timer(
            random_between<kBody, 1>(cpu, param_s16(cpu, surf_param::wait_b), param_s16(cpu, surf_param::wait_a)));
        call_from<kBody, at::grAnime_801C8138, 1>(cpu, {gobj, index, 0});
        switch_joints(cpu, at::mpLib_80057FDC, {2, 3, 4, 1}, 0);
        end_splash(cpu, ground, 1);
      }
      break;
    }
    case 3:
      set_timer(u32(t - 1));
      // Tests the value before the decrement. A timer of 2 is seen as 2, 1, 0 and then -1, so
      // surfacing begins in the fourth frame.
      if (t < 0) {
        rt::write8(cpu, ground + surf::state, 2);
        call_from<kBody, at::grAnime_801C8138, 2>(cpu, {gobj, index, 2});
        set_timer(0);
        // Opens the way for one item drop in this surfacing; the check at the end of this routine
        // can already act on it in the same frame.
        write_byte_bits(cpu, ground + surf::side_bits, surf::kAttempted, 0);
        // The side just used goes in as the one to avoid, so it must be read before the new side
        // is written over it.
        const u32 side = call_from<kBody, at::grOlvastra_801F62F8>(cpu, {surf_side(cpu, ground)});
        write_byte_bits(cpu, ground + surf::side_bits, surf::kSide, side & 0x7F);
        // Sides 1 and 3 share a range and joint 1, while side 0 uses joints 2, 3 and 4. The set
        // not in use gets the other call, so both lists have to be changed together.
        switch (surf_side(cpu, ground)) {
          case 0:
            place_on_side<0>(cpu, root, surf_param::side0_b, surf_param::side0_a);
            switch_joints(cpu, at::mpJointListAdd, {2, 3, 4}, 0);
            call_from<kBody, at::mpLib_80057BC0, 0>(cpu, {1});
            break;
          case 1:
          case 3:
            place_on_side<1>(cpu, root, surf_param::side13_b, surf_param::side13_a);
            switch_joints(cpu, at::mpLib_80057BC0, {2, 3, 4}, 1);
            call_from<kBody, at::mpJointListAdd, 3>(cpu, {1});
            break;
          // Side 2 has no place of its own and ends in the assertion, although grOlvastra_801F62F8
          // can return it when weight2 is above 0.
          case 2: call_from<kBody, at::__assert, 4>(cpu, {at::lbl_803E3FC4, kLineSide2Place, at::lbl_804D4708}); break;
          default: break;
        }
      }
      break;
    default: break;
  }
  // Joint 2's height is scaled whenever something else has moved it.
  f64 y = jobj_get_translate_y<5>(cpu, p2);
  if (!fcmp_equal(cpu.regs, y, f_at(cpu, ground + surf::part2_y))) {
    // Storing the scaled height is what keeps this from repeating. With a scale of 2, a height of
    // 10 set from elsewhere becomes 20; next frame 20 equals the stored value and is left alone,
    // where otherwise it would become 40.
    y = ppc::fmuls(y, param_f(cpu, surf_param::part2_scale));
    jobj_set_translate_y<2, 6>(cpu, p2, y);
    store_f32(cpu, ground + surf::part2_y, y);
  }
  // Side 0 turns joint 2 back to 0, while sides 1 and 3 turn joint 3 a quarter turn in opposite
  // directions. This is done every frame, whatever the state.
  switch (surf_side(cpu, ground)) {
    case 0: jobj_set_rotate_y<3, 7>(cpu, p2, 0.0); break;
    case 1: jobj_set_rotate_y<4, 9>(cpu, p3, kQuarterTurn); break;
    case 3: jobj_set_rotate_y<5, 11>(cpu, p3, -kQuarterTurn); break;
    case 2: call_from<kBody, at::__assert, 13>(cpu, {at::lbl_803E3FC4, kLineSide2Turn, at::lbl_804D4708}); break;
    default: break;
  }
  // This comes after the joint changes above, because grOlvastra_801F660C reads joint positions to
  // place the vertices.
  call_from<kBody, at::Ground_UpdateMapColl>(cpu, {gobj});
  call_from<kBody, at::grOlvastra_801F660C>(cpu, {gobj});
  call_from<kBody, at::mpLib_80055E24>(cpu, {2});
  // The state is read again because the switch may just have changed it. While the drop routine
  // answers 0 it is tried again each frame of surfacing; an answer of 1 closes it until the next
  // time.
  if (rt::read8(cpu, ground + surf::state) == 2 &&
      read_byte_bits(cpu, ground + surf::side_bits, surf::kAttempted) == 0) {
    const u32 r = call_from<kBody, at::grOlvastra_801F63F4>(cpu, {gobj});
    write_byte_bits(cpu, ground + surf::side_bits, surf::kAttempted, r & 1);
  }
}

// ---- Pobbin platform ----

namespace pob {
// The item code fills state and position through the addresses passed to it_802ECCA4. The contact
// callback writes contact_mask, contacts and load, and the frame routine uses these and then
// resets the last two.
constexpr u32 state = 0xC4, last_state = 0xC8, first_splash = 0xCC, second_splash = 0xD0;
constexpr u32 contact_mask = 0xD4, contacts = 0xD8, last_contacts = 0xDC, load = 0xE0;
// Position takes three singles, 0xE4 to 0xEF, directly below the item handle.
constexpr u32 position = 0xE4, item = 0xF0;
}  // namespace pob
constexpr u32 kPobbinJoint = 5;

void clear_pobbin_counts(Cpu& cpu, u32 ground) {
  // contact_mask is not cleared. It is read only while contacts is nonzero, and the callback
  // writes it before raising that count.
  for (const u32 field :
       {pob::state, pob::last_state, pob::second_splash, pob::first_splash, pob::contacts, pob::last_contacts})
    rt::write32(cpu, ground + field, 0);
  store_f32(cpu, ground + pob::load, 0.0);
}

// Set-up of the pobbin platform. The collision joint gets this record as its callback argument, so
// grOlvastra_801F5914 receives ground and not gobj.
void grOlvastra_801F5460(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, guest_frame_size(cpu, at::grOlvastra_801F5460));
  const u32 gobj = r3(cpu), ground = record_of(cpu, gobj), root = root_of(cpu, gobj);
  call_from<kBody, at::Ground_InitMapColl>(cpu, {root, index_of(cpu, ground)});
  rt::write32(cpu, ground + ground::late_update_cb, 0);
  call_from<kBody, at::mpJointSetCb1>(cpu, {kPobbinJoint, ground, at::grOlvastra_801F5914});
  call_from<kBody, at::mpJointListAdd>(cpu, {kPobbinJoint});
  // The root is parked at 1000, 1000 and the collision updated there, so the platform stands away
  // from play until grOlvastra_801F5600 copies the item's position to it.
  jobj_set_translate_x<0, 0>(cpu, root, 1000.0);
  jobj_set_translate_y<1, 1>(cpu, root, 1000.0);
  call_from<kBody, at::Ground_UpdateMapColl>(cpu, {gobj});
  call_from<kBody, at::mpLib_80057424>(cpu, {kPobbinJoint});
  rt::write32(cpu, ground + pob::item, call_from<kBody, at::it_802ECA70>(cpu, {gobj}));
  clear_pobbin_counts(cpu, ground);
}

// The pobbin's frame routine: fetch the item's state and position, hand it the load, react to the
// state, then move the platform to the item and reset the counts for the contacts that follow.
void grOlvastra_801F5600(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = r3(cpu), ground = record_of(cpu, gobj), root = root_of(cpu, gobj);
  const u32 local = cpu.regs.gpr[1] + 0x10;
  // Read on each use, because the handle is replaced when the pobbin has fallen out.
  const auto item = [&] { return rt::read32(cpu, ground + pob::item); };
  const auto field = [&](u32 f) { return rt::read32(cpu, ground + f); };
  call_from<kBody, at::it_802ECCA4>(cpu, {item(), ground + pob::state, ground + pob::position});
  // After a replacement the routine returns early: the root keeps its old place for this frame,
  // and the new item's position is fetched in the next one.
  if (fcmp_less(cpu.regs, f_at(cpu, ground + pob::position + 4), -50.0)) {
    // Fallen out: a new pobbin in its place.
    call_from<kBody, at::it_802EC830>(cpu, {item()});
    call_from<kBody, at::mpLib_80057424>(cpu, {kPobbinJoint});
    rt::write32(cpu, ground + pob::item, call_from<kBody, at::it_802ECA70>(cpu, {gobj}));
    clear_pobbin_counts(cpu, ground);
    return;
  }
  // The load is the sum gathered by the contact callback since the last reset, so it has to be
  // passed on before it is zeroed below.
  call_with_floats(cpu, at::it_802ECC98, {item()}, {f_at(cpu, ground + pob::load)});
  switch (field(pob::state)) {
    case 1:
      call_from<kBody, at::mpJointListAdd, 0>(cpu, {kPobbinJoint});
      call_from<kBody, at::Ground_UpdateMapColl, 0>(cpu, {gobj});
      break;
    case 2:
    case 5:
      // Acts only when something stands on the platform and the latest contact had neither of the
      // two masked bits set.
      if (field(pob::contacts) != 0 && field(pob::contact_mask) == 0)
        call_from<kBody, at::it_802EBD14, 0>(cpu, {item()});
      break;
    case 4:
      if (field(pob::contacts) != 0) {
        // Reported only when the number changes: from 0 to 1 or from 2 to 1 the call is made, but
        // with 2 in both frames it is not. With nothing on the platform the other call is made
        // each frame.
        if (field(pob::last_contacts) != field(pob::contacts)) call_from<kBody, at::it_802EBD14, 1>(cpu, {item()});
      } else {
        call_from<kBody, at::it_802EBFAC>(cpu, {item()});
      }
      break;
    case 6:
    case 7:
      if (field(pob::first_splash) == 0 && call_from<kBody, at::it_802ECC8C>(cpu, {item()}) == 0) {
        // The position is copied to the stack before being raised by 10, because the record's own
        // copy is used further down to place the root.
        copy_words(cpu, local, ground + pob::position, 12);
        store_f32(cpu, local + 4, ppc::fadds(f_at(cpu, local + 4), 10.0));
        call_from<kBody, at::grLib_801C96F8, 0>(cpu, {30004, kEffectBank, local});
        call_from<kBody, at::Ground_801C53EC, 0>(cpu, {360010});
        // Keeps the splash and sound to one time. State 12 clears this flag on entry, so they can
        // come again after that.
        rt::write32(cpu, ground + pob::first_splash, 1);
      }
      call_from<kBody, at::mpLib_80057BC0>(cpu, {kPobbinJoint});
      break;
    case 8:
      // Waits until the height is at or below 0. This flag is cleared only with the other counts
      // when a pobbin is replaced, so each pobbin makes this splash at most once.
      if (field(pob::second_splash) == 0 && fcmp_less_or_equal(cpu.regs, f_at(cpu, ground + pob::position + 4), 0.0)) {
        rt::write32(cpu, ground + pob::second_splash, 1);
        call_from<kBody, at::grLib_801C96F8, 1>(cpu, {30007, kEffectBank, ground + pob::position});
        call_from<kBody, at::Ground_801C53EC, 1>(cpu, {360008});
      }
      break;
    case 9:
      // last_state still holds the previous frame's value here, so the sound plays on entering
      // state 9 and not throughout it.
      if (field(pob::last_state) != field(pob::state)) call_from<kBody, at::Ground_801C53EC, 2>(cpu, {360007});
      break;
    case 12:
      if (field(pob::last_state) != field(pob::state)) {
        rt::write32(cpu, ground + pob::first_splash, 0);
        call_from<kBody, at::mpJointListAdd, 1>(cpu, {kPobbinJoint});
      }
      if (field(pob::contacts) != 0) call_from<kBody, at::it_802EBD14, 2>(cpu, {item()});
      break;
    default: break;
  }
  // Saved after the switch; saved any earlier, the entry checks for states 9 and 12 would find no
  // change.
  rt::write32(cpu, ground + pob::last_state, field(pob::state));
  set_joint_vector3<kBody, 0, 0>(cpu, kJoint, root, tul_jobj::translate, ground + pob::position, kLineSetTranslation,
                                 kLineSetTranslation + 1, at::lbl_803E4008);
  call_from<kBody, at::Ground_UpdateMapColl, 1>(cpu, {gobj});
  // The count is moved to last_contacts before being zeroed, which is what state 4 compares
  // against next frame. Contacts and load must restart from 0 because the callback only adds.
  rt::write32(cpu, ground + pob::last_contacts, field(pob::contacts));
  rt::write32(cpu, ground + pob::contacts, 0);
  store_f32(cpu, ground + pob::load, 0.0);
  call_from<kBody, at::Ground_UpdateMapColl, 2>(cpu, {gobj});
}

// What stands on the pobbin: counted, its weight in hundredths as load.
void grOlvastra_801F5914(Cpu& cpu) {
  constexpr u32 self = at::grOlvastra_801F5914;
  rt::Frame frame = rt::frame_enter(cpu, guest_frame_size(cpu, self));
  const u32 ground = r3(cpu), coll = cpu.regs.gpr[5], w = cpu.regs.gpr[6];
  // The kind sits in bits 3 to 6 of the byte: 0x18 gives 3. Kinds 1 to 3 are counted and others
  // ignored.
  const u32 kind = (rt::read8(cpu, coll + 0x34) >> 3) & 0xF;
  if (kind < 1 || kind > 3) return;
  // Overwritten by each contact, so it describes the last one, while the count and the load add up
  // over them.
  rt::write32(cpu, ground + pob::contact_mask, rt::read32(cpu, coll + 0x134) & 0x03000000);
  rt::write32(cpu, ground + pob::contacts, rt::read32(cpu, ground + pob::contacts) + 1);
  const f64 weight = ppc::frsp(f64(i32(w)));
  // A weight of 250 adds 2.5, and two such contacts make a load of 5.
  store_f32(cpu, ground + pob::load, ppc::fadds(f_at(cpu, ground + pob::load), ppc::fdivs(weight, 100.0)));
}

// ---- Animated group ----

namespace group {
// Four member handles fill 0xC4 to 0xD3, right up to the pause, so a fifth member would overwrite
// it.
constexpr u32 members = 0xC4, pause = 0xD4, marks = 0xD6;  // pause: s16
constexpr u8 kMarks[] = {0x80, 0x40, 0x20, 0x10};
}  // namespace group

void grOlvastra_801F598C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, guest_frame_size(cpu, at::grOlvastra_801F598C));
  const u32 gobj = r3(cpu), ground = record_of(cpu, gobj);
  // The animation is set first and then held at rate 0, so the object rests at its start until
  // something raises the rate.
  call_from<kBody, at::grAnime_801C8138>(cpu, {gobj, index_of(cpu, ground), 0});
  set_anim_rate(cpu, gobj, 0.0, rt::kSoleSite);
  set_render_pass(cpu, ground, 2);
}

// Shared by the set-up and the frame routine, so that the first pause and the later ones come from
// the same range.
u32 group_pause(Cpu& cpu) { return random_between<kBody>(cpu, param_s16(cpu, 0x02), param_s16(cpu, 0x00)); }

// Set-up of the group's leader: it holds its own animation, creates the members and rolls the
// first pause. Nothing plays until that pause has run out in grOlvastra_801F5AF8.
void grOlvastra_801F5A00(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, guest_frame_size(cpu, at::grOlvastra_801F5A00));
  const u32 gobj = r3(cpu), ground = record_of(cpu, gobj);
  call_from<kBody, at::grAnime_801C8138>(cpu, {gobj, index_of(cpu, ground), 0});
  set_anim_rate(cpu, gobj, 0.0, rt::kSoleSite);
  // Members have map indexes 5 to 8; with i at 3, index 8 goes to 0xD0. A zero handle may be
  // stored, as the frame routine checks each before use.
  for (u32 i = 0; i < 4; ++i)
    rt::write32(cpu, ground + group::members + 4 * i, call_from<kBody, at::grOlvastra_801F4300>(cpu, {5 + i}));
  rt::write16(cpu, ground + group::pause, u16(group_pause(cpu)));
  set_render_pass(cpu, ground, 2);
}

// The group's frame routine alternates between playing, with the pause at 0 or below, and waiting.
// The leader's animation alone decides when a round is over, and the members are stopped and
// started along with it.
void grOlvastra_801F5AF8(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, guest_frame_size(cpu, at::grOlvastra_801F5AF8));
  const u32 gobj = r3(cpu), ground = record_of(cpu, gobj), root = root_of(cpu, gobj);
  // Both halves below use this one reading, so a pause rolled at the end of a round is first
  // counted down in the next frame.
  const i32 t = i32(i16(rt::read16(cpu, ground + group::pause)));
  if (t <= 0) {
    call_from<kBody, at::Ground_801C3F20>(cpu, {root});
    // A floating-point result comes back in register f1 and has to be saved before another call
    // can replace it.
    const f64 f = cpu.regs.fpr[1].ps0;
    // A mark is set once the value is above 0 and stays until the next round starts, whatever the
    // value does later.
    for (const u8 mark : group::kMarks)
      if (fcmp_greater(cpu.regs, f, 0.0) && !(rt::read8(cpu, ground + group::marks) & mark))
        set_byte_bit(cpu, ground + group::marks, mark);
    if (call_from<kBody, at::lb_8000B134>(cpu, {root}) != 0) {
      set_anim_rate(cpu, gobj, 0.0, 0);
      // The members are stopped together with the leader, whether or not their own animations had
      // reached the end.
      for (u32 i = 0; i < 4; ++i)
        if (const u32 m = rt::read32(cpu, ground + group::members + 4 * i); m != 0) set_anim_rate(cpu, m, 0.0, 1);
      rt::write16(cpu, ground + group::pause, u16(group_pause(cpu)));
    }
  }
  if (t >= 1) {
    rt::write16(cpu, ground + group::pause, u16(t - 1));
    // A pause of 1 reaches 0 here and restarts the group in the same frame. The animation is set
    // again from the beginning before the rate returns to 1, for the leader and each member alike.
    if (rt::read16(cpu, ground + group::pause) == 0) {
      call_from<kBody, at::grAnime_801C8138, 0>(cpu, {gobj, index_of(cpu, ground), 0});
      set_anim_rate(cpu, gobj, 1.0, 2);
      for (u32 i = 0; i < 4; ++i) {
        const u32 m = rt::read32(cpu, ground + group::members + 4 * i);
        // The record is needed too, because the member's own index is read from it for the
        // animation call.
        if (m == 0 || record_of(cpu, m) == 0) continue;
        call_from<kBody, at::grAnime_801C8138, 1>(cpu, {m, index_of(cpu, record_of(cpu, m)), 0});
        set_anim_rate(cpu, m, 1.0, 3);
      }
      // Only the four mark bits are cleared; the rest of the byte is kept.
      for (const u8 mark : group::kMarks)
        rt::write8(cpu, ground + group::marks, u8(rt::read8(cpu, ground + group::marks) & ~mark));
    }
  }
}

// ---- Floating platform: set-up and response ----

namespace flt {
// The rest position is the base to which drift and sink are added each frame. The targets are
// built up by the contact callback, and the plain values are what the joint currently shows.
constexpr u32 rest_x = 0xC4, rest_y = 0xC8;
constexpr u32 angle_target = 0xCC, side_target = 0xD0, sink_target = 0xD4;
constexpr u32 angle = 0xD8, side = 0xDC, sink = 0xE0, joint = 0xE4;
}  // namespace flt
namespace flt_param {
constexpr u32 mode1_factor = 0x04, angle_k = 0x08, angle_c = 0x0C, angle_bound = 0x10;
constexpr u32 angle_out = 0x14, angle_back = 0x18, side_k = 0x1C, side_c = 0x20, side_bound = 0x24;
constexpr u32 side_out = 0x28, side_back = 0x2C, sink_k = 0x30, sink_c = 0x34, deepest = 0x38;
constexpr u32 rise_rate = 0x3C, sink_rate = 0x40;
}  // namespace flt_param
constexpr u32 kPlatformPart = 49;

// Called from the platform's set-up. It registers the contact callback for collision joint 0 and
// stores the joint that the other two routines work on, both of which return early if that is 0.
void grOlvastra_801F5D4C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, guest_frame_size(cpu, at::grOlvastra_801F5D4C));
  const u32 gobj = r3(cpu), ground = record_of(cpu, gobj);
  call_from<kBody, at::mpJointSetCb1>(cpu, {0, ground, at::grOlvastra_801F60C4});
  const u32 j = call_from<kBody, at::Ground_801C3FA4>(cpu, {gobj, kPlatformPart});
  rt::write32(cpu, ground + flt::joint, j);
  if (j != 0) {
    store_f32(
        cpu, ground + flt::rest_x,
        get_joint_single<kBody, 0>(cpu, kJoint, rt::read32(cpu, ground + flt::joint), tul_jobj::translate, kLineGetX));
    store_f32(cpu, ground + flt::rest_y, jobj_get_translate_y<1>(cpu, rt::read32(cpu, ground + flt::joint)));
  } else {
    call_from<kBody, at::__assert, 2>(cpu, {at::lbl_803E3FC4, kLineNoPlatformPart, at::lbl_804D4708});
  }
  // Targets and current values all start at 0, so the platform begins level and at its rest
  // position.
  for (const u32 field : {flt::angle_target, flt::side_target, flt::sink_target, flt::angle, flt::side, flt::sink})
    store_f32(cpu, ground + field, 0.0);
}

// The current values ease towards the frame's targets, faster outwards than
// back; the joint takes them and the targets start the next frame at 0.
void grOlvastra_801F5E28(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 ground = record_of(cpu, r3(cpu));
  const u32 joint = rt::read32(cpu, ground + flt::joint);
  if (joint == 0) return;
  const auto g = [&](u32 f) { return f_at(cpu, ground + f); };
  const auto ease_about_zero = [&](u32 target, u32 current, u32 out, u32 back) {
    const f64 d = ppc::fsubs(g(target), g(current));
    // Outwards means the value and the difference have the same sign. At 2 with target 5 the test
    // gives -2 times 3, below 0, so the out rate applies. At 2 with target 0 it gives 4 and the
    // back rate applies. At exactly 0 the product is 0, so the first step uses the back rate.
    const bool outwards = fcmp_less(cpu.regs, ppc::fmuls(ppc::fneg(g(current)), d), 0.0);
    const f64 rate = param_f(cpu, outwards ? out : back);
    // Moves by a fraction of the distance: from 2 towards 5 at a rate of 0.1 gives 2.3.
    store_f32(cpu, ground + current, ppc::fmadds(d, rate, g(current)));
  };
  ease_about_zero(flt::angle_target, flt::angle, flt_param::angle_out, flt_param::angle_back);
  ease_about_zero(flt::side_target, flt::side, flt_param::side_out, flt_param::side_back);
  const f64 d = ppc::fsubs(g(flt::sink_target), g(flt::sink));
  // Sink is zero or negative, so a negative difference means going deeper and takes sink_rate;
  // otherwise the platform rises.
  const f64 rate = param_f(cpu, fcmp_less(cpu.regs, d, 0.0) ? flt_param::sink_rate : flt_param::rise_rate);
  store_f32(cpu, ground + flt::sink, ppc::fmadds(d, rate, g(flt::sink)));
  // Axis 2 is Z and the angle is in radians. The form without a null check fits because a zero
  // joint has already returned above.
  set_joint_euler_nonnull<kBody, 0, rt::kSoleSite>(cpu, kJoint, joint, 2, g(flt::angle), kLineRotZ);
  store_f32(cpu, joint + tul_jobj::translate, ppc::fadds(g(flt::rest_x), g(flt::side)));
  // The coordinate is written straight into the joint, so its matrix has to be marked for
  // rebuilding or the model would stay where it was.
  jobj_mark_mtx_dirty_if_clean<kBody, 1>(cpu, joint);
  store_f32(cpu, joint + tul_jobj::translate + 4, ppc::fadds(g(flt::rest_y), g(flt::sink)));
  jobj_mark_mtx_dirty_if_clean<kBody, 2>(cpu, joint);
  // Without this, loads would pile up from frame to frame. Cleared, a platform with nothing on it
  // eases back to level and to its rest position.
  for (const u32 field : {flt::angle_target, flt::side_target, flt::sink_target}) store_f32(cpu, ground + field, 0.0);
}

// A contact of kind 1 or 3 on the platform: its share of tilt, drift and
// sinking by its weight and how far from the joint it stands.
void grOlvastra_801F60C4(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 96);
  const u32 ground = r3(cpu), coll = cpu.regs.gpr[5], out = cpu.regs.gpr[1] + 0x20;
  const u32 kind = (rt::read8(cpu, coll + 0x34) >> 3) & 0xF;
  // Masking out bit 1 lets exactly 1 and 3 through: 3 becomes 1, while 0 and 2 become 0, and 5
  // stays 5.
  if ((kind & 0xFD) != 1) return;
  u32 weight = cpu.regs.gpr[6];
  // When register 7 holds 1 the weight is multiplied by a parameter and cut back to a whole number
  // before use.
  if (cpu.regs.gpr[7] == 1) {
    const f64 w = ppc::frsp(f64(i32(weight)));
    weight = u32(ppc::truncate_to_i32(ppc::fmuls(w, param_f(cpu, flt_param::mode1_factor))));
  }
  const u32 joint = rt::read32(cpu, ground + flt::joint);
  if (joint == 0) return;
  call_from<kBody, at::lb_8000B1CC>(cpu, {joint, 0, out});
  const f64 dx = ppc::fsubs(f_at(cpu, coll + 0x04), f_at(cpu, out));
  // Leverage grows with the distance from the joint and is full from 15 units on: 7.5 units gives
  // 0.5, and 30 gives 1.
  f64 t = ppc::fdivs(ppc::fabs(dx), 15.0);
  if (fcmp_greater(cpu.regs, t, 1.0)) t = 1.0;
  const f64 w = ppc::frsp(f64(i32(weight)));
  const f64 degrees = ppc::fmadds(w, param_f(cpu, flt_param::angle_k), param_f(cpu, flt_param::angle_c));
  // The factor turns degrees into radians, so angle_bound, compared with the sum directly, is in
  // radians. As an example, weight 100 with angle_k 0.05 and angle_c 1 gives 6 degrees, halved to
  // 3 at 7.5 units.
  const f64 angle = ppc::fmuls(t, ppc::fmuls(f64(0.017453292f), degrees));
  const f64 side = ppc::fmuls(t, ppc::fmadds(w, param_f(cpu, flt_param::side_k), param_f(cpu, flt_param::side_c)));
  // Not multiplied by the leverage: a load sinks the platform equally wherever it stands.
  const f64 sink = ppc::fmadds(w, param_f(cpu, flt_param::sink_k), param_f(cpu, flt_param::sink_c));
  const auto g = [&](u32 f) { return f_at(cpu, ground + f); };
  // A contact left of the joint pushes tilt and drift up, one on the right pushes them down, so
  // balanced loads cancel out. The sum is limited after each contact, which makes the result
  // depend on their order once a bound is reached.
  if (fcmp_less(cpu.regs, dx, 0.0)) {
    store_f32(cpu, ground + flt::angle_target, ppc::fadds(g(flt::angle_target), angle));
    if (fcmp_greater(cpu.regs, g(flt::angle_target), param_f(cpu, flt_param::angle_bound)))
      store_f32(cpu, ground + flt::angle_target, param_f(cpu, flt_param::angle_bound));
    store_f32(cpu, ground + flt::side_target, ppc::fadds(g(flt::side_target), side));
    if (fcmp_greater(cpu.regs, g(flt::side_target), param_f(cpu, flt_param::side_bound)))
      store_f32(cpu, ground + flt::side_target, param_f(cpu, flt_param::side_bound));
  } else {
    store_f32(cpu, ground + flt::angle_target, ppc::fsubs(g(flt::angle_target), angle));
    if (fcmp_less(cpu.regs, g(flt::angle_target), ppc::fneg(param_f(cpu, flt_param::angle_bound))))
      store_f32(cpu, ground + flt::angle_target, ppc::fneg(param_f(cpu, flt_param::angle_bound)));
    store_f32(cpu, ground + flt::side_target, ppc::fsubs(g(flt::side_target), side));
    if (fcmp_less(cpu.regs, g(flt::side_target), ppc::fneg(param_f(cpu, flt_param::side_bound))))
      store_f32(cpu, ground + flt::side_target, ppc::fneg(param_f(cpu, flt_param::side_bound)));
  }
  store_f32(cpu, ground + flt::sink_target, ppc::fsubs(g(flt::sink_target), sink));
  // Sink counts downwards from 0, so the limit is the negated depth.
  if (fcmp_less(cpu.regs, g(flt::sink_target), ppc::fneg(param_f(cpu, flt_param::deepest))))
    store_f32(cpu, ground + flt::sink_target, ppc::fneg(param_f(cpu, flt_param::deepest)));
}

// ---- Surfacing platform support ----

// A side by the weights' chance, never the previous one (0 after 1002 rolls
// that all gave it).
void grOlvastra_801F62F8(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 prev = r3(cpu);
  // Rolls again whenever the previous side comes up. After the last allowed roll the answer is 0,
  // even if the previous side was 0 itself.
  for (u32 tries = 0;; ++tries) {
    const u32 total = param_s16(cpu, surf_param::weight0) + param_s16(cpu, surf_param::weight2) +
                      param_s16(cpu, surf_param::weight3) + param_s16(cpu, surf_param::weight1);
    i32 roll = total == 0 ? 0 : i32(call_from<kBody, at::TUL_Randi>(cpu, {total}));
    u32 side = 0;
    // The weights are taken off in the order 1, 2, 0, 3, and the first to bring the roll below 0
    // wins. With weights 40, 30, 0 and 30 for sides 0 to 3, a roll of 50 goes to 20, 20 and then
    // -20, giving side 0. A weight of 0 cannot win.
    if ((roll -= i32(param_s16(cpu, surf_param::weight1))) < 0)
      side = 1;
    else if ((roll -= i32(param_s16(cpu, surf_param::weight2))) < 0)
      side = 2;
    else if ((roll -= i32(param_s16(cpu, surf_param::weight0))) < 0)
      side = 0;
    else if (roll - i32(param_s16(cpu, surf_param::weight3)) < 0)
      side = 3;
    else
      call_from<kBody, at::__assert>(cpu, {at::lbl_803E3FC4, kLineNoSide, at::lbl_804D4708});
    if (side != prev) {
      r3(cpu) = side;
      return;
    }
    if (tries >= 1001) {
      r3(cpu) = 0;
      return;
    }
  }
}

// One item may drop from the surfacing platform, its kind by weight among
// those the match allows; 0 while the drop point is not yet above the
// blast zone's bottom.
void grOlvastra_801F63F4(Cpu& cpu) {
  // The answer is whether the attempt is used up: 1 after a drop or a decision against one, 0 to
  // be asked again next frame.
  rt::Frame frame = rt::frame_enter(cpu, 136);
  const u32 gobj = r3(cpu), sp = cpu.regs.gpr[1];
  // Three buffers in the frame: the 76-byte item description from 0x10 to 0x5B, then the drop
  // position and the offset from the joint, 12 bytes each.
  const u32 desc = sp + 0x10, position = sp + 0x60, offset = sp + 0x6C;
  copy_words(cpu, offset, at::grOv_803B81C8, 12);
  const u32 joint = call_from<kBody, at::Ground_801C3FA4>(cpu, {gobj, 2});
  // Register 3 still holds the joint after the call, so it is set to 0 first for the early return.
  r3(cpu) = 0;
  if (joint == 0) return;
  call_from<kBody, at::lb_8000B1CC>(cpu, {joint, offset, position});
  store_f32(cpu, position + 8, 0.0);
  call_from<kBody, at::Stage_GetBlastZoneBottomOffset>(cpu);
  // The blast zone's bottom comes back in f1. At or below it the attempt stays open, so a rising
  // platform can still drop its item later in the same surfacing.
  if (fcmp_greater_or_equal(cpu.regs, cpu.regs.fpr[1].ps0, f_at(cpu, position + 4))) {
    r3(cpu) = 0;
    return;
  }
  call_from<kBody, at::TUL_Randf>(cpu);
  // The parameter is the chance of a drop: at 0.3, a random value above 0.3 ends the attempt
  // without an item.
  if (fcmp_greater(cpu.regs, cpu.regs.fpr[1].ps0, param_f(cpu, 0x78))) {
    r3(cpu) = 1;
    return;
  }
  // Ten entries of two halfwords, kind then weight, from 0x7C on; the last one starts at 0xA0. A
  // kind of -1 marks an empty entry.
  const auto kind_of = [&](u32 i) { return param_s16(cpu, 0x7C + 4 * i); };
  const auto weight_of = [&](u32 i) { return param_s16(cpu, 0x7E + 4 * i); };
  const auto allowed = [&](u32 i, u32 site) {
    const u32 kind = kind_of(i);
    return kind != 0xFFFFFFFF && call_at_site(cpu, at::it_8026D324, site, {kind}) != 0;
  };
  u32 sum = 0;
  // The sum and the pick below must use the same filter, or the roll would not match the weights
  // walked through.
  for (u32 i = 0; i < 10; ++i)
    if (allowed(i, 0)) sum += weight_of(i);
  if (sum != 0) {
    i32 x = i32(call_from<kBody, at::TUL_Randi>(cpu, {sum}));
    for (u32 j = 0; j < 10; ++j) {
      if (!allowed(j, 1)) continue;
      // With allowed weights 3 and 5 the sum is 8: rolls 0 to 2 take the first entry, and 3 to 7
      // the second.
      x -= i32(weight_of(j));
      if (x >= 0) continue;
      if (const u32 kind = kind_of(j); kind != 0xFFFFFFFF) {
        // The description starts as a copy of a fixed template; only the kind and two copies of
        // the position are filled in.
        copy_words(cpu, desc, at::grOv_803B81D4, 76);
        rt::write32(cpu, desc + 0x08, kind);
        copy_words(cpu, desc + 0x20, position, 12);
        copy_words(cpu, desc + 0x14, desc + 0x20, 12);
        call_from<kBody, at::Item_80268B18>(cpu, {desc});
      }
      break;
    }
  }
  r3(cpu) = 1;
}

// Seven collision vertices follow seven joints of the platform's model.
void grOlvastra_801F660C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = r3(cpu), out = cpu.regs.gpr[1] + 0x0C;
  for (u32 i = 0; i < 7; ++i) {
    // Each table entry is four bytes: a signed halfword for the vertex, then one for the model
    // part. Only x and y of the joint's position are passed to the vertex.
    const u32 entry = at::grOv_803E4048 + 4 * i;
    const u32 joint = call_from<kBody, at::Ground_801C3FA4>(cpu, {gobj, u32(i32(i16(rt::read16(cpu, entry + 2))))});
    if (joint == 0) call_from<kBody, at::__assert>(cpu, {at::lbl_803E3FC4, kLineNoVertexJoint, at::lbl_804D4700});
    call_from<kBody, at::lb_8000B1CC>(cpu, {joint, 0, out});
    call_with_floats(cpu, at::mpVtxSetPos, {u32(i32(i16(rt::read16(cpu, entry))))},
                     {f_at(cpu, out), f_at(cpu, out + 4)});
  }
}

// For the CPU player: whether the surfacing platform of this stage is away.
void grOlvastra_801F66A4(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  r3(cpu) = 0;
  // Checked first because map object 1 has the surfacing platform's record layout only on this
  // stage.
  if (rt::read32(cpu, at::lbl_8049E750) != kStageId) return;
  const u32 gobj = call_from<kBody, at::Ground_GetMapGObj>(cpu, {1});
  r3(cpu) = 0;
  if (gobj == 0) return;
  const u32 ground = record_of(cpu, gobj);
  if (ground == 0) return;
  // Any state but surfaced counts as away, so this is already 1 during the dive and still 1 while
  // surfacing.
  r3(cpu) = rt::read8(cpu, ground + surf::state) != 0 ? 1 : 0;
}

// ---- Water splash ----

constexpr f64 kWaterLevel = -5.0;

// A fighter falling through the water's surface splashes there; answers 0.
void grOlvastra_801F6708(Cpu& cpu) {
  // Called with the fighter in register 4. Each way out sets register 3 to 0 at the end, since the
  // calls in between overwrite it.
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 fighter = cpu.regs.gpr[4], sp = cpu.regs.gpr[1];
  const u32 now = sp + 0x24, before = sp + 0x18;
  call_from<kBody, at::ftLib_GetPos>(cpu, {fighter, now});
  call_from<kBody, at::ftLib_GetPrevPos>(cpu, {fighter, before});
  const auto answer_zero = [&] { r3(cpu) = 0; };
  if (call_from<kBody, at::ft_80087838>(cpu, {fighter}) != 0) return answer_zero();
  // Both tests are strict, so a fall from -4 to -6 splashes, while one that starts at exactly -5
  // does not. A fighter staying below, or rising, makes no splash.
  if (!fcmp_less(cpu.regs, f_at(cpu, now + 4), kWaterLevel)) return answer_zero();
  if (!fcmp_greater(cpu.regs, f_at(cpu, before + 4), kWaterLevel)) return answer_zero();
  call_from<kBody, at::ftLib_80086B80>(cpu, {fighter});
  // A result of 12 from ftLib_80086B80 gives a splash scaled by 1.2.
  const f64 scale = ppc::fdivs(cpu.regs.fpr[1].ps0, 10.0);
  // The splash is placed on the surface and not at the fighter's present depth, which may be well
  // below it after a fast fall.
  store_f32(cpu, now + 4, kWaterLevel);
  call_with_floats(cpu, at::grOlvastra_801F67A4, {now}, {scale});
  call_from<kBody, at::Ground_801C53EC>(cpu, {360000});
  answer_zero();
}

// The splash effect at a point, its scale times the factor.
void grOlvastra_801F67A4(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  // Saved first, because the call that creates the effect may change register f1.
  const f64 factor = cpu.regs.fpr[1].ps0;
  const u32 gen = call_from<kBody, at::grLib_801C96F8>(cpu, {30007, kEffectBank, r3(cpu)});
  if (gen == 0) return;
  // The three scale values are multiplied in place, which keeps the effect's own proportions. If
  // no effect was created the routine has already returned.
  const u32 t = rt::read32(cpu, gen + 0x54);
  for (const u32 field : {0x24u, 0x28u, 0x2Cu}) store_f32(cpu, t + field, ppc::fmuls(f_at(cpu, t + field), factor));
}

namespace rk = rt::return_kind;

// Pairs each address with the function that runs for it and with the register its result comes
// back in, if any. A function that answers in register 3 needs rk::r3 here, as grOlvastra_801F62F8
// and grOlvastra_801F63F4 have.
constexpr Port kPorts[] = {
    {at::grOlvastra_801F423C, rt::empty_port, rk::none},
    {at::grOlvastra_801F4240, grOlvastra_801F4240, rk::none},
    {at::grOlvastra_801F42D0, rt::empty_port, rk::none},
    {at::grOlvastra_801F42D4, start_enemy_generator, rk::none},
    {at::grOlvastra_801F42F8, rt::return_zero_port, rk::r3},
    {at::grOlvastra_801F4300, grOlvastra_801F4300, rk::r3},
    {at::stageGObj0_OnInit, play_first_animation, rk::none},
    {at::grOlvastra_801F4430, rt::return_zero_port, rk::r3},
    {at::grOlvastra_801F4438, rt::empty_port, rk::none},
    {at::grOlvastra_801F443C, rt::empty_port, rk::none},
    {at::grOlvastra_801F4440, held_scenery_in_pass<at::grOlvastra_801F4440, 1>, rk::none},
    {at::grOlvastra_801F44A0, rt::return_zero_port, rk::r3},
    {at::grOlvastra_801F44A8, rt::empty_port, rk::none},
    {at::grOlvastra_801F44AC, rt::empty_port, rk::none},
    {at::grOlvastra_801F44B0, held_scenery_in_pass<at::grOlvastra_801F44B0, 3>, rk::none},
    {at::grOlvastra_801F4510, rt::return_zero_port, rk::r3},
    {at::grOlvastra_801F4518, rt::empty_port, rk::none},
    {at::grOlvastra_801F451C, rt::empty_port, rk::none},
    {at::fn_801F4520, fn_801F4520, rk::none},
    {at::grOlvastra_801F454C, grOlvastra_801F454C, rk::none},
    {at::grOlvastra_801F4650, rt::return_zero_port, rk::r3},
    {at::grOlvastra_801F4658, grOlvastra_801F4658, rk::none},
    {at::grOlvastra_801F4690, rt::empty_port, rk::none},
    {at::grOlvastra_801F4694, grOlvastra_801F4694, rk::none},
    {at::grOlvastra_801F4994, rt::return_zero_port, rk::r3},
    {at::grOlvastra_801F499C, grOlvastra_801F499C, rk::none},
    {at::grOlvastra_801F545C, rt::empty_port, rk::none},
    {at::grOlvastra_801F5460, grOlvastra_801F5460, rk::none},
    {at::grOlvastra_801F55F8, rt::return_zero_port, rk::r3},
    {at::grOlvastra_801F5600, grOlvastra_801F5600, rk::none},
    {at::grOlvastra_801F5914, grOlvastra_801F5914, rk::none},
    {at::grOlvastra_801F5988, rt::empty_port, rk::none},
    {at::grOlvastra_801F598C, grOlvastra_801F598C, rk::none},
    {at::grOlvastra_801F59F0, rt::return_zero_port, rk::r3},
    {at::grOlvastra_801F59F8, rt::empty_port, rk::none},
    {at::grOlvastra_801F59FC, rt::empty_port, rk::none},
    {at::grOlvastra_801F5A00, grOlvastra_801F5A00, rk::none},
    {at::grOlvastra_801F5AF0, rt::return_zero_port, rk::r3},
    {at::grOlvastra_801F5AF8, grOlvastra_801F5AF8, rk::none},
    {at::grOlvastra_801F5D48, rt::empty_port, rk::none},
    {at::grOlvastra_801F5D4C, grOlvastra_801F5D4C, rk::none},
    {at::grOlvastra_801F5E28, grOlvastra_801F5E28, rk::none},
    {at::grOlvastra_801F60C4, grOlvastra_801F60C4, rk::none},
    {at::grOlvastra_801F62F8, grOlvastra_801F62F8, rk::r3},
    {at::grOlvastra_801F63F4, grOlvastra_801F63F4, rk::r3},
    {at::grOlvastra_801F660C, grOlvastra_801F660C, rk::none},
    {at::grOlvastra_801F66A4, grOlvastra_801F66A4, rk::r3},
    {at::grOlvastra_801F6708, grOlvastra_801F6708, rk::r3},
    {at::grOlvastra_801F67A4, grOlvastra_801F67A4, rk::none},
    {at::grOlvastra_801F680C, rt::return_zero_port, rk::r3},
    {at::grOlvastra_801F6814, point_above_joint<40, 0x14>, rk::r3},
};
// Entries must stand in rising address order; one added out of place stops the build.
static_assert(game::ascending(kPorts));

}  // namespace

// The unit's single entry point from outside: once it has run, calls to the addresses in the table
// reach the functions above.
void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_gr_grolvastra
