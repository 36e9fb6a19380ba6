// The trophy presentation between the trophy fall and the ending display: a
// camera flight over the featured trophy, posed by its display parameters,
// with a second model tied to it; the ending display follows the flight.
#include "game/port.h"
#include "game/shared/attached_joint_animation.h"
#include "game/records/tul_jobj.h"
#include "game/shared/call_blocks.h"
#include "game/shared/fpr_value.h"
#include "game/shared/float_compare.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/straight_port_calls.h"

namespace korv::game::tu::u_vantor_gm_gm_1A7A {
namespace {

namespace at {
constexpr u32 lb_8000C1C0 = 0x8000C1C0;
constexpr u32 lb_8000C290 = 0x8000C290;
constexpr u32 lb_80011AC4 = 0x80011AC4;
constexpr u32 lb_80013B14 = 0x80013B14;
constexpr u32 TUL_JObjSetMtxDirty = 0x800C6AFC;
constexpr u32 gm_8016895C = 0x8016895C;
constexpr u32 gm_GetCurrentSceneEnterData = 0x801A4B90;
constexpr u32 gm_801A659C = 0x801A659C;
constexpr u32 fn_801A7A44 = 0x801A7A44;
constexpr u32 fn_801A7A68 = 0x801A7A68;
constexpr u32 fn_801A7A8C = 0x801A7A8C;
constexpr u32 gm_801A7B00 = 0x801A7B00;
constexpr u32 gm_801A9630 = 0x801A9630;
constexpr u32 gm_801BEFB0 = 0x801BEFB0;
constexpr u32 mn_8022F0F0 = 0x8022F0F0;
constexpr u32 Toy_803060BC = 0x803060BC;
constexpr u32 TUL_CObjAddAnim = 0x803678CC;
constexpr u32 TUL_CObjAnim = 0x80367AB8;
constexpr u32 TUL_CObjReqAnim = 0x80367B08;
constexpr u32 TUL_JObjReqAnimAll = 0x8036F8BC;
constexpr u32 TUL_JObjAnimAll = 0x80370928;
constexpr u32 TUL_JObjLoadJoint = 0x80370E44;
constexpr u32 __assert = 0x80388220;
constexpr u32 TUL_GObj_SetupProc = 0x8038FD54;
constexpr u32 GObj_Create = 0x803901F0;
constexpr u32 TUL_GObjFree = 0x80390228;
constexpr u32 GObj_SetupGXLink = 0x8039069C;
constexpr u32 GObj_SetupGXLinkMax = 0x8039075C;
constexpr u32 TUL_GObjObject_80390A70 = 0x80390A70;
constexpr u32 TUL_GObj_LObjCallback = 0x80391044;
constexpr u32 TUL_GObj_JObjCallback = 0x80391070;
constexpr u32 TUL_GObj_803910D8 = 0x803910D8;
constexpr u32 gm_804D6798 = 0x804D6798;  // model A's joint description
constexpr u32 gm_804D67A8 = 0x804D67A8;  // the stage's scene data root
constexpr u32 gm_804D67AC = 0x804D67AC;  // model B's data root
constexpr u32 gm_804D67B0 = 0x804D67B0;  // model A GObj
constexpr u32 gm_804D67B4 = 0x804D67B4;  // model B GObj
constexpr u32 TUL_GObj_JObjKind = 0x804D7849;
constexpr u32 TUL_GObj_LightKind = 0x804D784A;
constexpr u32 TUL_GObj_CameraKind = 0x804D784B;
}  // namespace at

constexpr u32 kCObjAObj = 0x84, kAObjFrame = 0x4, kAObjEndFrame = 0xC;
constexpr u32 kRenderLinks0And11 = 0x801;
constexpr u32 kEndingProcList = 3;

// The unit's copy of the joint header's assert texts.
constexpr u32 kJointHeaderFile = 0x804D4290, kJointNull = 0x804D4298, kJointQuaternion = 0x803DB430;
// Start frame, rotation factor, scale numerator.
constexpr u32 kStartFrame = 0x804DAA18, kRotationFactor = 0x804DAA1C, kScaleNumerator = 0x804DAA20;

u32 word(Cpu& cpu, u32 addr) { return rt::read32(cpu, addr); }

// The stage's camera: at the end of its animation, models A and B and the
// stage's process list go, the ending display is built, and the camera
// object frees itself.
void fn_801A7A8C(Cpu& cpu) {
  constexpr u32 self = at::fn_801A7A8C;
  const u32 gobj = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 camera = gobj_object(cpu, gobj);
  call_from<self, at::TUL_CObjAnim>(cpu, {camera});
  const f64 now = f32_at(cpu, word(cpu, camera + kCObjAObj) + kAObjFrame);
  const f64 end = f32_at(cpu, word(cpu, camera + kCObjAObj) + kAObjEndFrame);
  if (!fcmp_equal(cpu.regs, now, end)) return;
  call_from<self, at::TUL_GObjFree, 0>(cpu, {word(cpu, at::gm_804D67B0)});
  call_from<self, at::TUL_GObjFree, 1>(cpu, {word(cpu, at::gm_804D67B4)});
  call_from<self, at::mn_8022F0F0>(cpu, {kEndingProcList});
  call_from<self, at::gm_801A9630>(cpu);
  call_from<self, at::TUL_GObjFree, 2>(cpu, {gobj});
}

// ---- the stage's set-up, block by block ----

constexpr u32 self = at::gm_801A7B00;
constexpr u32 kFrame = 88;

namespace line {
constexpr u32 translation_x = 932, rotation_y = 660, scale_x = 776;
}  // namespace line
constexpr u32 kTranslationLineStep = 15;  // 932, 947, 962
constexpr u32 kScaleLineStep = 15;        // 776, 791, 806

// A joint's single set inline: its null assert (the K-th of the function),
// the store, then the matrix marked unless the joint keeps it. D numbers the
// marking call.
template <u32 K, u32 D>
void set_joint_field(Cpu& cpu, u32 joint, u32 field, f64 value, u32 assert_line) {
  if (joint == 0) call_from<self, at::__assert, K>(cpu, {kJointHeaderFile, assert_line, kJointNull});
  store_f32(cpu, joint + field, value);
  if ((word(cpu, joint + tul_jobj::flags) & tul_jobj::JObjFlagNoSrtDirty) == 0)
    call_from<self, at::TUL_JObjSetMtxDirty, D>(cpu, {joint});
}

// The light, the camera with its animation and proc, model A with the
// stage's animation; ends at the call that reads the scene-enter data.
u32 build_light_camera_and_model_a(Cpu& cpu) {
  const auto scene = [&](u32 offset) { return word(cpu, word(cpu, at::gm_804D67A8) + offset); };
  const f64 start = f32_at(cpu, kStartFrame);

  const u32 g = call_from<self, at::GObj_Create, 0>(cpu, {11, 3, 0});
  const u32 light = call_from<self, at::lb_80011AC4>(cpu, {scene(8)});
  call_from<self, at::TUL_GObjObject_80390A70, 0>(cpu, {g, rt::read8(cpu, at::TUL_GObj_LightKind), light});
  call_from<self, at::GObj_SetupGXLink, 0>(cpu, {g, at::TUL_GObj_LObjCallback, 0, 0});

  const u32 gc = call_from<self, at::GObj_Create, 1>(cpu, {19, 20, 0});
  const u32 camera = call_from<self, at::lb_80013B14>(cpu, {word(cpu, scene(4))});
  call_from<self, at::TUL_GObjObject_80390A70, 1>(cpu, {gc, rt::read8(cpu, at::TUL_GObj_CameraKind), camera});
  call_from<self, at::GObj_SetupGXLinkMax>(cpu, {gc, at::TUL_GObj_803910D8, 8});
  rt::write32(cpu, gc + 0x24, kRenderLinks0And11);
  rt::write32(cpu, gc + 0x20, 0);
  call_from<self, at::TUL_CObjAddAnim>(cpu, {camera, word(cpu, word(cpu, scene(4) + 4))});
  call_with_singles<self, at::TUL_CObjReqAnim>(cpu, {camera}, {start});
  call_from<self, at::TUL_CObjAnim>(cpu, {camera});
  call_from<self, at::TUL_GObj_SetupProc, 0>(cpu, {gc, at::fn_801A7A8C, 0});

  const u32 g1 = call_from<self, at::GObj_Create, 2>(cpu, {14, 15, 0});
  rt::write32(cpu, at::gm_804D67B0, g1);
  const u32 j1 = call_from<self, at::TUL_JObjLoadJoint, 0>(cpu, {word(cpu, at::gm_804D6798)});
  call_from<self, at::TUL_GObjObject_80390A70, 2>(cpu, {g1, rt::read8(cpu, at::TUL_GObj_JObjKind), j1});
  call_from<self, at::GObj_SetupGXLink, 1>(cpu, {g1, at::TUL_GObj_JObjCallback, 11, 0});
  call_from<self, at::gm_8016895C>(cpu, {j1, word(cpu, scene(0)), 0});
  call_with_singles<self, at::TUL_JObjReqAnimAll>(cpu, {j1}, {f32_at(cpu, kStartFrame)});
  call_from<self, at::TUL_JObjAnimAll>(cpu, {j1});
  call_from<self, at::TUL_GObj_SetupProc, 1>(cpu, {g1, at::fn_801A7A44, 23});
  return call_blocks::call_then<self, at::gm_GetCurrentSceneEnterData>(cpu, {});
}

// Model B's object; ends at the featured trophy's id.
u32 build_model_b(Cpu& cpu) {
  const u32 g2 = call_from<self, at::GObj_Create, 3>(cpu, {14, 15, 0});
  const u32 root = word(cpu, at::gm_804D67AC);
  rt::write32(cpu, at::gm_804D67B4, g2);
  cpu.regs.gpr[29] = g2;
  const u32 j2 = call_from<self, at::TUL_JObjLoadJoint, 1>(cpu, {word(cpu, word(cpu, word(cpu, root)))});
  cpu.regs.gpr[30] = j2;
  call_from<self, at::TUL_GObjObject_80390A70, 3>(cpu, {g2, rt::read8(cpu, at::TUL_GObj_JObjKind), j2});
  call_from<self, at::GObj_SetupGXLink, 2>(cpu, {g2, at::TUL_GObj_JObjCallback, 11, 0});
  call_from<self, at::gm_801BEFB0>(cpu);
  return call_blocks::call_then<self, at::gm_801A659C>(cpu, {cpu.regs.gpr[3]});
}

// Model B's first child placed, turned and scaled by the featured trophy's
// display parameters; ends at model B's proc.
u32 pose_model_b(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 trophy = r.gpr[3];
  r.gpr[31] = trophy;
  const u32 j2 = r.gpr[30];
  const u32 n = j2 == 0 ? 0 : word(cpu, j2 + tul_jobj::child);
  r.gpr[28] = n;
  const auto param = [&]<u32 K>(u32 k) { return call_for_float<self, at::Toy_803060BC, K>(cpu, {trophy, k}); };

  set_joint_field<0, 0>(cpu, n, tul_jobj::translate, ppc::fneg(param.operator()<0>(0)), line::translation_x);
  set_joint_field<1, 1>(cpu, n, tul_jobj::translate + 4, ppc::fneg(param.operator()<1>(1)),
                        line::translation_x + kTranslationLineStep);
  set_joint_field<2, 2>(cpu, n, tul_jobj::translate + 8, ppc::fneg(param.operator()<2>(2)),
                        line::translation_x + 2 * kTranslationLineStep);

  const f64 turn = ppc::fneg(ppc::fmuls(f32_at(cpu, kRotationFactor), param.operator()<3>(5)));
  if (n == 0) call_from<self, at::__assert, 3>(cpu, {kJointHeaderFile, line::rotation_y, kJointNull});
  if (word(cpu, n + tul_jobj::flags) & tul_jobj::JObjFlagQuaternion)
    call_from<self, at::__assert, 4>(cpu, {kJointHeaderFile, line::rotation_y + 1, kJointQuaternion});
  store_f32(cpu, n + tul_jobj::rotate + 4, turn);
  if ((word(cpu, n + tul_jobj::flags) & tul_jobj::JObjFlagNoSrtDirty) == 0)
    call_from<self, at::TUL_JObjSetMtxDirty, 3>(cpu, {n});

  set_fpr(r, 31, ppc::fdivs(f32_at(cpu, kScaleNumerator), param.operator()<4>(3)));
  const f64 s = ppc::fmuls(param.operator()<5>(4), r.fpr[31].ps0);
  set_joint_field<5, 4>(cpu, n, tul_jobj::scale, s, line::scale_x);
  set_joint_field<6, 5>(cpu, n, tul_jobj::scale + 4, s, line::scale_x + kScaleLineStep);
  set_joint_field<7, 6>(cpu, n, tul_jobj::scale + 8, s, line::scale_x + 2 * kScaleLineStep);
  return call_blocks::call_then<self, at::TUL_GObj_SetupProc, 2>(cpu, {r.gpr[29], at::fn_801A7A68, 23});
}

// Model B's root tied by two constraints to a joint five levels below model
// A's root (its next sibling).
void tie_model_b_to_model_a(Cpu& cpu) {
  u32 a = gobj_object(cpu, word(cpu, at::gm_804D67B0));
  for (u32 level = 0; level < 5; ++level) a = a == 0 ? 0 : word(cpu, a + tul_jobj::child);
  const u32 b = a == 0 ? 0 : word(cpu, a + tul_jobj::next);
  const u32 g2 = cpu.regs.gpr[29];
  call_from<self, at::lb_8000C1C0>(cpu, {gobj_object(cpu, g2), b});
  call_from<self, at::lb_8000C290>(cpu, {gobj_object(cpu, g2), b});
}

void gm_801A7B00(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  SavedFrame saved{};
  u32 pc = self;
  for (;;) {
    if (pc == self) {
      saved = SavedFrame{r.lr, kFrame, 28, 64};
      enter_frame(cpu, kFrame);
      save_fpr(cpu, 31, 80);
      save_gpr(cpu, 31, 76);
      save_gpr(cpu, 30, 72);
      save_gpr(cpu, 29, 68);
      save_gpr(cpu, 28, 64);
      pc = build_light_camera_and_model_a(cpu);
    } else if (pc == call_blocks::after<self, at::gm_GetCurrentSceneEnterData>(cpu)) {
      pc = build_model_b(cpu);
    } else if (pc == call_blocks::after<self, at::gm_801A659C>(cpu)) {
      pc = pose_model_b(cpu);
    } else if (pc == call_blocks::after<self, at::TUL_GObj_SetupProc, 2>(cpu)) {
      tie_model_b_to_model_a(cpu);
      restore_fpr(cpu, 31, 80);
      leave_saved_frame(cpu, saved);
      return;
    } else {
      no_block("gm_801A7B00", pc);
    }
  }
}

constexpr rt::ReturnKind kNone = rt::return_kind::none;

constexpr Port kPorts[] = {
    {at::fn_801A7A44, animate_attached_joint, kNone},
    {at::fn_801A7A68, animate_attached_joint, kNone},
    {at::fn_801A7A8C, fn_801A7A8C, kNone},
    {at::gm_801A7B00, gm_801A7B00, kNone},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_gm_gm_1A7A
