// The test stage: two animated models, one of them scaled up, and a model
// with collision whose joints the second and third controllers turn, show
// and hide.
#include "game/port.h"
#include "game/records/gobj.h"
#include "game/records/ground.h"
#include "game/records/tul_jobj.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/inline_joint_steps.h"
#include "game/shared/map_collision_on_inits.h"
#include "game/shared/stage_map_object_steps.h"
#include "game/shared/stage_unit_steps.h"
#include "rt/stand_ins.h"

namespace korv::game::tu::u_vantor_gr_grtest {
namespace {

namespace at {
// Sets up three map objects and then lets controller input drive one of them. The set-up function
// creates objects 0, 2 and 1 through the creation function, hangs a collision callback on object 2
// and enlarges object 1. Each frame object 2's step flips two joints between shown and hidden and
// turns a third. The turn angle is the state these steps share; it lives in guest memory at
// grTe_804D6A48, so it lasts from one frame to the next.
constexpr u32 Ground_801C39C0 = 0x801C39C0;
constexpr u32 Ground_801C3BB4 = 0x801C3BB4;
constexpr u32 Ground_801C3FA4 = 0x801C3FA4;
constexpr u32 grTest_80206E2C = 0x80206E2C;
constexpr u32 grTest_80206E30 = 0x80206E30;
constexpr u32 grTest_UnkStage0_OnLoad = 0x80207014;
constexpr u32 grTest_UnkStage0_OnStart = 0x80207018;
constexpr u32 grTest_8020703C = 0x8020703C;
constexpr u32 grTest_80207044 = 0x80207044;
constexpr u32 stageGObj0_OnInit = 0x80207130;
constexpr u32 grTest_8020715C = 0x8020715C;
constexpr u32 grTest_80207164 = 0x80207164;
constexpr u32 grTest_80207168 = 0x80207168;
constexpr u32 stageGObj2_OnInit = 0x8020716C;
constexpr u32 grTest_802071BC = 0x802071BC;
constexpr u32 grTest_802071C4 = 0x802071C4;
constexpr u32 grTest_802073AC = 0x802073AC;
constexpr u32 stageGObj2_X8Callback = 0x802073B0;
constexpr u32 stageGObj1_OnInit = 0x802073D0;
constexpr u32 grTest_802073FC = 0x802073FC;
constexpr u32 grTest_80207404 = 0x80207404;
constexpr u32 grTest_80207408 = 0x80207408;
constexpr u32 grTest_8020740C = 0x8020740C;
constexpr u32 grTest_80207414 = 0x80207414;
constexpr u32 TUL_JObjGetFlags = 0x80371CE8;
constexpr u32 TUL_JObjSetFlags = 0x80371D00;
constexpr u32 TUL_JObjClearFlags = 0x80371F00;
constexpr u32 grTe_StageCallbacks = 0x803E5708;
constexpr u32 lbl_803E5798 = 0x803E5798;  // the failed-creation report
constexpr u32 lbl_803E57BC = 0x803E57BC;  // the unit's file name
constexpr u32 lbl_803E57C8 = 0x803E57C8;  // a rotation set on a quaternion joint
constexpr u32 lbl_804C1FF0 = 0x804C1FF0;  // the second controller's buttons
constexpr u32 lbl_804C1FFA = 0x804C1FFA;  // the second controller's status byte
constexpr u32 lbl_804C203E = 0x804C203E;  // the third controller's status byte
constexpr u32 lbl_804D47E8 = 0x804D47E8;  // the joint header's file name
constexpr u32 lbl_804D47F0 = 0x804D47F0;  // a null joint
constexpr u32 grTe_804D6A48 = 0x804D6A48;
}  // namespace at

constexpr JointHeaderTexts kJoint{at::lbl_804D47E8, at::lbl_804D47F0, at::lbl_803E57C8};
constexpr u32 kLineScaleX = 776, kLineScaleY = 791, kLineScaleZ = 806, kLineRotationZ = 681;
constexpr u32 kReportLine = 209;
constexpr u32 kHidden = tul_jobj::JObjFlagHidden;
constexpr u32 kTurnDown = 0x400, kTurnUp = 0x800;
constexpr u32 kToggledJoint1 = 16, kToggledJoint2 = 17, kTurnedJoint = 11;
constexpr f64 kModelScale = 80.0;
// Both constants are rounded to single precision before being widened, so they compare and add
// exactly as the stored single-precision angle does.
constexpr f64 kTurnLimit = f64(1.2217304706573486f);  // 70 degrees
constexpr f64 kTurnStep = f64(0.0872664600610733f);   // 5 degrees

constexpr MapObjectTable kMapObjects{at::grTe_StageCallbacks, at::lbl_803E5798, at::lbl_803E57BC, kReportLine, 4};

// Returns a reference, so it can serve for reading an argument and for writing a result.
u32& r3(Cpu& cpu) { return cpu.regs.gpr[3]; }
// Reads guest memory at each call, so a caller sees the latest store and not an earlier copy.
f64 angle(Cpu& cpu) { return f32_at(cpu, at::grTe_804D6A48); }

// Creates the objects in the order 0, 2, 1 and finishes each one's extra set-up before going on.
// The last template argument of call_from tells apart the call sites of one callee.
void grTest_80206E30(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  mark_stage_with_own_objects(cpu);
  call_from<kBody, at::grTest_80207044, 0>(cpu, {0});
  const u32 g2 = call_from<kBody, at::grTest_80207044, 1>(cpu, {2});
  // The collision update hangs on this callback because object 2's frame step does not do it. What
  // is stored is a guest address, which kPorts binds to update_map_collision.
  rt::write32(cpu, gobj_user_data(cpu, g2) + ground::update_cb, at::stageGObj2_X8Callback);
  const u32 g1 = call_from<kBody, at::grTest_80207044, 2>(cpu, {1});
  const u32 root = rt::read32(cpu, g1 + tul_gobj::object);
  // The scale is three consecutive floats, so y and z lie 4 and 8 bytes further on. All three get
  // 80, which keeps the model's proportions.
  set_joint_single<kBody, 0, 0>(cpu, kJoint, root, tul_jobj::scale, kModelScale, kLineScaleX);
  set_joint_single<kBody, 1, 1>(cpu, kJoint, root, tul_jobj::scale + 4, kModelScale, kLineScaleY);
  set_joint_single<kBody, 2, 2>(cpu, kJoint, root, tul_jobj::scale + 8, kModelScale, kLineScaleZ);
  call_from<kBody, at::Ground_801C39C0>(cpu);
  call_from<kBody, at::Ground_801C3BB4>(cpu);
}

void grTest_80207044(Cpu& cpu) { create_map_object<at::grTest_80207044, 32>(cpu, kMapObjects); }

// A set status bit flips the joint between shown and hidden and puts the
// turned joint's angle back to 0 (K: the toggle's call sites).
template <u32 K>
void toggle_joint(Cpu& cpu, u32 gobj, u32 status, u32 index) {
  // Only bit 0 counts. Nothing here remembers the last frame, so the joint flips again in each
  // frame that finds the bit set.
  if ((rt::read8(cpu, status) & 0x01) == 0) return;
  const u32 j = call_from<kBody, at::Ground_801C3FA4, K>(cpu, {gobj, index});
  // A missing joint leaves the angle as it was, since the reset comes after this return.
  if (j == 0) return;
  if (call_from<kBody, at::TUL_JObjGetFlags, K>(cpu, {j}) & kHidden)
    call_from<kBody, at::TUL_JObjClearFlags, K>(cpu, {j, kHidden});
  else
    call_from<kBody, at::TUL_JObjSetFlags, K>(cpu, {j, kHidden});
  store_f32(cpu, at::grTe_804D6A48, 0.0);
}

// Map object 2 each frame: the two toggles, then a turn step down and one
// up, each taken only while the angle is inside the limit, and the angle
// into the turned joint.
void grTest_802071C4(Cpu& cpu) {
  // The object is taken from r3 first, because the calls that follow reuse that register. Toggles
  // come before turning: with a toggle and the up button in one frame, the angle goes to 0 and
  // then to 5 degrees.
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = r3(cpu);
  toggle_joint<0>(cpu, gobj, at::lbl_804C1FFA, kToggledJoint1);
  toggle_joint<1>(cpu, gobj, at::lbl_804C203E, kToggledJoint2);
  const u32 buttons = rt::read32(cpu, at::lbl_804C1FF0);
  // The limit is tested before the step and the result is not clamped. From 0, fourteen steps end
  // just short of 70 degrees in single precision, so a fifteenth is taken and the angle stops near
  // 75.
  if ((buttons & kTurnDown) && fcmp_greater(cpu.regs, angle(cpu), ppc::fneg(kTurnLimit)))
    store_f32(cpu, at::grTe_804D6A48, ppc::fsubs(angle(cpu), kTurnStep));
  // Reads the angle again, so with both buttons held it works on the result of the step down.
  if ((buttons & kTurnUp) && fcmp_greater(cpu.regs, kTurnLimit, angle(cpu)))
    store_f32(cpu, at::grTe_804D6A48, ppc::fadds(angle(cpu), kTurnStep));
  const u32 j = call_from<kBody, at::Ground_801C3FA4, 2>(cpu, {gobj, kTurnedJoint});
  // The angle has already been stored by now, so it changes even when the joint is not found.
  if (j == 0) return;
  set_joint_euler_nonnull<kBody>(cpu, kJoint, j, 2, angle(cpu), kLineRotationZ);
}

namespace rk = rt::return_kind;

// Object 2 has a fifth row, stageGObj2_X8Callback, for the callback that the set-up stores.
// Objects 0 and 1 start with the same animation function and have empty frame steps.
constexpr Port kPorts[] = {
    {at::grTest_80206E2C, rt::empty_port, rk::none},
    {at::grTest_80206E30, grTest_80206E30, rk::none},
    {at::grTest_UnkStage0_OnLoad, rt::empty_port, rk::none},
    {at::grTest_UnkStage0_OnStart, start_enemy_generator, rk::none},
    {at::grTest_8020703C, rt::return_zero_port, rk::r3},
    {at::grTest_80207044, grTest_80207044, rk::r3},
    {at::stageGObj0_OnInit, play_first_animation, rk::none},
    {at::grTest_8020715C, rt::return_zero_port, rk::r3},
    {at::grTest_80207164, rt::empty_port, rk::none},
    {at::grTest_80207168, rt::empty_port, rk::none},
    {at::stageGObj2_OnInit, map_collision_and_animation_on_init, rk::none},
    {at::grTest_802071BC, rt::return_zero_port, rk::r3},
    {at::grTest_802071C4, grTest_802071C4, rk::none},
    {at::grTest_802073AC, rt::empty_port, rk::none},
    {at::stageGObj2_X8Callback, update_map_collision, rk::none},
    {at::stageGObj1_OnInit, play_first_animation, rk::none},
    {at::grTest_802073FC, rt::return_zero_port, rk::r3},
    {at::grTest_80207404, rt::empty_port, rk::none},
    {at::grTest_80207408, rt::empty_port, rk::none},
    {at::grTest_8020740C, rt::return_zero_port, rk::r3},
    {at::grTest_80207414, rt::return_one_port, rk::r3},
};
// An address added above must be given its row at the matching place, or the build stops here.
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_gr_grtest
