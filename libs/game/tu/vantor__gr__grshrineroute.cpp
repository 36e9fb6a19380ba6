// The shrine route: a route controller that runs six gates (one of them
// special) and moves the stage camera after player 1, a swinging object with
// a part that orbits it, and a rig of stage lights that follows player 1.
#include <bit>

#include "game/port.h"
#include "game/records/gobj.h"
#include "game/records/ground.h"
#include "game/records/stage_info.h"
#include "game/records/tul_jobj.h"
#include "game/shared/colour_argument.h"
#include "game/shared/conversion_slots.h"
#include "game/shared/float_call.h"
#include "game/shared/float_compare.h"
#include "game/shared/float_result_call.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/ground_accessors.h"
#include "game/shared/inline_joint_steps.h"
#include "game/shared/joint_translation_steps.h"
#include "game/shared/light_colour_by_value.h"
#include "game/shared/square_root.h"
#include "game/shared/stage_map_object_steps.h"
#include "game/shared/stage_unit_steps.h"
#include "rt/bytes.h"
#include "rt/frame.h"
#include "rt/stand_ins.h"

namespace korv::game::tu::u_vantor_gr_grshrineroute {
namespace {

namespace at {
// The callees come first and this unit's own routines start at grShrineRoute_OnDemoInit. The
// addresses of those routines are also the keys of kPorts, and some are handed to the guest as
// callbacks, so a value here must agree with the row that registers it. The addresses from
// dir_init_830 on are mostly data, not code.
constexpr u32 lb_8000B134 = 0x8000B134;
constexpr u32 lb_8000B1CC = 0x8000B1CC;
constexpr u32 lbVector_Normalize = 0x8000D2EC;
constexpr u32 lbVector_Add = 0x8000D46C;
constexpr u32 lbVector_Sub = 0x8000D4C4;
constexpr u32 lb_800115F4 = 0x800115F4;
constexpr u32 Camera_80030AE0 = 0x80030AE0;
constexpr u32 Player_80031790 = 0x80031790;
constexpr u32 Player_80031900 = 0x80031900;
constexpr u32 Player_GetEntity = 0x80034110;
constexpr u32 Player_GetEntityAtIndex = 0x8003418C;
constexpr u32 mpLib_800575B0 = 0x800575B0;
constexpr u32 mpJointListAdd = 0x80057638;
constexpr u32 mpLib_80057BC0 = 0x80057BC0;
constexpr u32 mpJointSetCb1 = 0x800580C8;
constexpr u32 mpLib_80058560 = 0x80058560;
constexpr u32 efSync_Spawn = 0x8005FDDC;
constexpr u32 ftLib_GetPos = 0x80086644;
constexpr u32 ftLib_GetPlayerIndex = 0x80086BE0;
constexpr u32 ftLib_StartRumble = 0x80086C18;
constexpr u32 ftLib_IsInHitstun = 0x80086EC0;
constexpr u32 ftLib_IsSleeping_8008731C = 0x8008731C;
constexpr u32 ftLib_IsDead = 0x8008732C;
constexpr u32 ftCo_800C07F8 = 0x800C07F8;
constexpr u32 gm_801674C4 = 0x801674C4;
constexpr u32 Ground_801C0498 = 0x801C0498;
constexpr u32 Ground_801C10B8 = 0x801C10B8;
constexpr u32 Ground_GetMapGObj = 0x801C2BA4;
constexpr u32 Ground_801C2CF4 = 0x801C2CF4;
constexpr u32 Ground_801C2D24 = 0x801C2D24;
constexpr u32 Ground_801C38BC = 0x801C38BC;
constexpr u32 Ground_801C39C0 = 0x801C39C0;
constexpr u32 Ground_801C3BB4 = 0x801C3BB4;
constexpr u32 Ground_801C3DB4 = 0x801C3DB4;
constexpr u32 Ground_801C3FA4 = 0x801C3FA4;
constexpr u32 Ground_801C4A08 = 0x801C4A08;
constexpr u32 Ground_801C5750 = 0x801C5750;
constexpr u32 Ground_801C5764 = 0x801C5764;
constexpr u32 Ground_GetP1Fighter = 0x801C57A4;
constexpr u32 Ground_801C5840 = 0x801C5840;
constexpr u32 Ground_801C5940 = 0x801C5940;
constexpr u32 grAnime_801C7A04 = 0x801C7A04;
constexpr u32 grAnime_801C8138 = 0x801C8138;
constexpr u32 grMaterial_801C94D8 = 0x801C94D8;
constexpr u32 grMaterial_801C9604 = 0x801C9604;
constexpr u32 grLib_801C96E8 = 0x801C96E8;
constexpr u32 grLib_801C9908 = 0x801C9908;
constexpr u32 grYelkGenerator_801CAE04 = 0x801CAE04;
constexpr u32 grYelkGenerator_801CAEB0 = 0x801CAEB0;
constexpr u32 grYelkGenerator_801CAEF0 = 0x801CAEF0;
constexpr u32 grYelkGenerator_801CAF08 = 0x801CAF08;
constexpr u32 grShrineRoute_OnDemoInit = 0x802087B8;
constexpr u32 grShrineRoute_OnInit = 0x802087BC;
constexpr u32 grShrineRoute_OnLoad = 0x8020882C;
constexpr u32 grShrineRoute_OnStart = 0x80208850;
constexpr u32 grShrineRoute_802088B8 = 0x802088B8;
constexpr u32 grShrineRoute_802088C0 = 0x802088C0;
constexpr u32 stageGObj0_OnInit = 0x802089AC;
constexpr u32 grShrineRoute_802089D8 = 0x802089D8;
constexpr u32 grShrineRoute_802089E0 = 0x802089E0;
constexpr u32 grShrineRoute_802089E4 = 0x802089E4;
constexpr u32 grShrineRoute_802089E8 = 0x802089E8;
constexpr u32 grShrineRoute_80208A28 = 0x80208A28;
constexpr u32 grShrineRoute_80208A30 = 0x80208A30;
constexpr u32 grShrineRoute_80208A34 = 0x80208A34;
constexpr u32 fn_80208A38 = 0x80208A38;
constexpr u32 grShrineRoute_80208D14 = 0x80208D14;
constexpr u32 grShrineRoute_80208F0C = 0x80208F0C;
constexpr u32 grShrineRoute_80208F14 = 0x80208F14;
constexpr u32 grShrineRoute_80208F70 = 0x80208F70;
constexpr u32 grShrineRoute_80209AEC = 0x80209AEC;
constexpr u32 grShrineRoute_80209AF0 = 0x80209AF0;
constexpr u32 grShrineRoute_80209BE4 = 0x80209BE4;
constexpr u32 grShrineRoute_80209BEC = 0x80209BEC;
constexpr u32 grShrineRoute_8020A100 = 0x8020A100;
constexpr u32 grShrineRoute_8020A104 = 0x8020A104;
constexpr u32 grShrineRoute_8020A214 = 0x8020A214;
constexpr u32 grShrineRoute_8020A21C = 0x8020A21C;
constexpr u32 grShrineRoute_8020A864 = 0x8020A864;
constexpr u32 stageGObj1_3_OnInit = 0x8020A868;
constexpr u32 grShrineRoute_8020A894 = 0x8020A894;
constexpr u32 grShrineRoute_8020A89C = 0x8020A89C;
constexpr u32 grShrineRoute_8020A8A0 = 0x8020A8A0;
constexpr u32 grShrineRoute_8020A8A4 = 0x8020A8A4;
constexpr u32 grShrineRoute_8020AA40 = 0x8020AA40;
constexpr u32 grShrineRoute_8020AB58 = 0x8020AB58;
constexpr u32 grShrineRoute_8020AC44 = 0x8020AC44;
constexpr u32 grShrineRoute_8020AD24 = 0x8020AD24;
constexpr u32 onJointCollision = 0x8020AD58;
constexpr u32 grShrineRoute_8020AE08 = 0x8020AE08;
constexpr u32 grShrineRoute_8020AF38 = 0x8020AF38;
constexpr u32 grShrineRoute_8020B020 = 0x8020B020;
constexpr u32 grShrineRoute_8020B0AC = 0x8020B0AC;
constexpr u32 grShrineRoute_OnTouchLine = 0x8020B104;
constexpr u32 grShrineRoute_OnCheckShadowRender = 0x8020B10C;
constexpr u32 Stage_UnkSetVec3TCam_Offset = 0x80224BF8;
constexpr u32 cosf = 0x80326240;
constexpr u32 sinf = 0x803263D4;
constexpr u32 OSReport = 0x803456A8;
constexpr u32 TUL_LObjGetFlags = 0x8036539C;
constexpr u32 TUL_LObjSetFlags = 0x803653B4;
constexpr u32 TUL_LObjClearFlags = 0x803653CC;
constexpr u32 TUL_LObjGetColor = 0x80366CB0;
constexpr u32 TUL_LObjSetSpot = 0x80366CBC;
constexpr u32 TUL_LObjSetDistAttn = 0x80366CD0;
constexpr u32 TUL_LObjSetPosition = 0x80366CE8;
constexpr u32 TUL_LObjGetPosition = 0x80366D70;
constexpr u32 TUL_LObjSetInterest = 0x80366DB0;
constexpr u32 TUL_LObjGetInterest = 0x80366E38;
constexpr u32 TUL_LObjLoadDesc = 0x803672DC;
constexpr u32 TUL_JObjGetFlags = 0x80371CE8;
constexpr u32 TUL_JObjSetFlagsAll = 0x80371D9C;
constexpr u32 TUL_JObjClearFlagsAll = 0x80371F9C;
constexpr u32 TUL_Randf = 0x80380528;
constexpr u32 TUL_Randi = 0x80380580;
constexpr u32 __assert = 0x80388220;
constexpr u32 dir_init_830 = 0x803B8360;   // the light update's first direction sum
constexpr u32 pos_init_1003 = 0x803B836C;  // the follow light's first position
constexpr u32 pos_init_1030 = 0x803B8378;  // the specular light's first position
constexpr u32 lo_init_1072 = 0x803B8384;   // a corner of the device area
constexpr u32 hi_init_1073 = 0x803B8390;   // the other corner
constexpr u32 grSh_Route_803E58E0 = 0x803E58E0;
constexpr u32 stage_callbacks = 0x803E58F0;
constexpr u32 lbl_803E59BC = 0x803E59BC;  // the failed-creation report
constexpr u32 lbl_803E59E0 = 0x803E59E0;  // the unit's file name
constexpr u32 lbl_803E59F0 = 0x803E59F0;  // a null vector
constexpr u32 lbl_803E59FC = 0x803E59FC;  // an entered gate without an object
constexpr u32 lbl_803E5A30 = 0x803E5A30;  // a rotation set on a quaternion joint
constexpr u32 light_config = 0x803E5A58;
constexpr u32 lbl_803E5D64 = 0x803E5D64;  // a light_config entry without a light
constexpr u32 lbl_803E5D74 = 0x803E5D74;  // the follow light's descriptor (lobj0)
constexpr u32 lbl_803E5D90 = 0x803E5D90;  // the specular light's descriptor (lobj1)
constexpr u32 lbl_804D4808 = 0x804D4808;  // the joint header's file name
constexpr u32 lbl_804D4810 = 0x804D4810;  // a null joint
constexpr u32 lbl_804D4818 = 0x804D4818;  // no light object
constexpr u32 yakumono_param = 0x804D6A58;
constexpr u32 TUL_GObjPLinkHead = 0x804D782C;
}  // namespace at

// The stage parameter block.
namespace param {
// Byte offsets into the block whose address is held at yakumono_param. Most fields are one word
// that is read either as a float or as an integer. enemy_params is different: its address, not its
// value, is handed to the enemy generator.
constexpr u32 mat_gate_enter = 0x00, mat_event_show = 0x04, mat_event_done = 0x08, mat_gate_leave = 0x0C;
constexpr u32 device_value = 0x10, gate_scale = 0x14, special_effect_scale = 0x18;
constexpr u32 area_width = 0x1C, area_height = 0x20, enemy_chance = 0x24, enemy_params = 0x28;
}  // namespace param

// The route controller's Ground fields (u16 unless noted).
namespace route {
// The state runs 0, 1, 2, 3, 4, 5 and back to 0 for a plain gate, and goes to 6 for the special
// one. used_gates holds one bit per gate position. The two touch fields last for one frame: the
// floor callbacks raise them and the controller clears them at the end of its update.
constexpr u32 state = 0xC4, used_gates = 0xC6, gate_id = 0xC8, touch_main = 0xCA, touch_rest = 0xCC;
constexpr u32 cam_ease = 0xCE, special_wait = 0xD0;
constexpr u32 event_gobj = 0xD4;  // u32
// Three entries of 16 bytes fill 0xD8 to 0x107, so `gates` starts right behind them at 0x108.
// Raising kFollowers without moving `gates` would make the two tables overlap.
constexpr u32 followers = 0xD8;   // three {x, y, z offsets; joint}
constexpr u32 kFollowerSize = 16, kFollowerJoint = 12, kFollowers = 3;
constexpr u32 gates = 0x108;  // six GObj words
constexpr u32 kGates = 6;
}  // namespace route

// The controller's per-frame frame.
namespace route_frame {
constexpr u32 kSize = 192;
// Each of these is a 12-byte vector addressed from r1. grShrineRoute_80208F70 enters the frame
// once, and the helpers it calls read and write the same places, so they work only while that
// frame is the current one.
constexpr u32 follower_offset = 68, camera_now = 80, camera_target = 92, joint5 = 104, fighter = 124, event = 136;
}  // namespace route_frame

// The swinging object's Ground fields.
namespace swing {
constexpr u32 orbit_joint = 0xC4, speed_x = 0xC8, speed_y = 0xCC, accel_x = 0xD0, accel_y = 0xD4;
constexpr u32 spin_x = 0xD8, spin_y = 0xDC;
}  // namespace swing

// The light object's Ground fields.
namespace rig {
// The two tables have 20 words each: 0xC8 plus 80 bytes is 0x118, and 0x118 plus 80 is 0x168,
// where the count lies. kMaxLights, the offsets and the tables in light_frame must change
// together.
constexpr u32 light_gobj = 0xC4, lights = 0xC8, light_flags = 0x118, light_count = 0x168;
constexpr u32 follow_light = 0x16C, specular_light = 0x170;
constexpr u32 kMaxLights = 20;
}  // namespace rig

// The light update's frame.
namespace light_frame {
constexpr u32 kSize = 400;
// `dist` and `order` also have room for 20 words each. They run from 0x60 to 0xAF and from 0xB0 to
// 0xFF, directly before the offset vector, so the light count must not pass 20 here either.
constexpr u32 colour_argument = 0x08, colour_copy = 0x0C, nearest_place = 0x2C, colour = 0x38, direction = 0x3C;
constexpr u32 spot_position = 0x48, position = 0x54, dist = 0x60, order = 0xB0, offset = 0x100, player = 0x10C;
}  // namespace light_frame

// TUL_LObj fields and flags.
namespace lobj {
constexpr u32 flags = 0x08, next = 0x0C;
// The low two bits of the flags hold the light's kind and the bits above are switches.
// kPointDiffuse is kind 2 with the diffuse bit, 2 + 4 = 6, and kSpotDiffuse is kind 3 with it, 3 +
// 4 = 7.
constexpr u16 kKind = 0x3, kDiffuse = 0x4, kSpecular = 0x8, kOff = 0x20, kFollowMark = 0x400;
constexpr u16 kPointDiffuse = 6, kSpotDiffuse = 7;
}  // namespace lobj

// light_config entries.
namespace light_entry {
constexpr u32 colour = 0x00, position = 0x04, interest = 0x10, kind = 0x1C, cutoff = 0x20, spot_function = 0x24;
constexpr u32 brightness = 0x28, distance = 0x2C, distance_function = 0x30;
constexpr u32 kSize = 52, kCount = 15;
}  // namespace light_entry

constexpr JointHeaderTexts kJoint{at::lbl_804D4808, at::lbl_804D4810, at::lbl_803E5A30};
constexpr u32 kLineGetTranslation = 979, kLineSetX = 932, kLineSetY = 947;
constexpr u32 kLineGetRotX = 715, kLineGetRotY = 730, kLineSetRotX = 639, kLineSetRotY = 660;
constexpr u32 kLineNoGate = 531, kLineNoLights = 1106, kReportLine = 271;
constexpr u32 kHidden = tul_jobj::JObjFlagHidden;
// Gate positions are the ids 189 to 194, and the position minus 189 is the index into `gates`,
// kDoors and the floors. The three followers use the ids 127 to 129.
constexpr u32 kFirstGate = 189, kAnchor = 148, kFirstFollower = 127, kMovedJoint = 5;
// Collision joints 0 to 7 belong to the route and 8 to 13 are the floors of the six gates. The two
// ranges meet without overlapping, so they can be switched separately.
constexpr u32 kFirstFloor = 8, kRouteJoints = 8, kDeviceKind = 3, kEaseFrames = 60;
// The door joint for each gate index. The order is not regular, so it needs a table: gate 189 has
// joint 19, gate 190 has joint 20, and gate 191 has joint 18.
constexpr u32 kDoors[route::kGates] = {19, 20, 18, 17, 16, 15};
constexpr u32 kPlainGate = 1, kSpecialGate = 3, kEventObject = 5, kController = 4, kDoorModel = 2;
constexpr u32 kLightClassifier = 12, kLightList = 3;
constexpr u32 kRemovalEffect = 1064, kRumbleKind = 11, kRumbleFrames = 30;
constexpr u32 kNoGate = 0xFFFFFFFF;
constexpr u32 kStageFlagsField = 0x8C, kSpecialEntered = 0x10000000;

// The constants are given as the bits of a single, so that widening them to f64 keeps the exact
// guest value. A decimal literal in double precision could differ in the last places and change
// the results of the arithmetic.
constexpr f64 single(u32 bits) { return f64(std::bit_cast<f32>(bits)); }
// As angles in radians, the spread is about 0.004 degrees and the base about 0.001, so an
// acceleration lies between 0.001 and 0.005 degrees per frame squared. kDamp is 0.99.
constexpr f64 kAccelSpread = single(0x389268A9), kAccelBase = single(0x379268A9), kDamp = single(0x3F7D70A4);
// The sway speed is held to about 0.05 degrees per frame. The root may tilt about 15 degrees
// around x and 10 around y. At full speed the 30 degrees from one x limit to the other take about
// 600 frames.
constexpr f64 kSwaySpeed = single(0x3A64C388), kLimitX = single(0x3E860A92), kLimitY = single(0x3E32B8C2);
// kSpin is about 2.5 degrees per frame, the largest spin rate in either direction.
constexpr f64 kSpin = single(0x3D32B8C2), kOrbitRadius = 300.0, kTwoPi = 6.283185307179586;
constexpr f64 kMaxSingle = single(0x7F7FFFFF), kShortestSum = single(0x3C23D70A), kEffectShare = single(0x3F333333);

constexpr MapObjectTable kMapObjects{at::stage_callbacks, at::lbl_803E59BC, at::lbl_803E59E0, kReportLine, 4};

u32& r3(Cpu& cpu) { return cpu.regs.gpr[3]; }
f64 f1(Cpu& cpu) { return cpu.regs.fpr[1].ps0; }
// The block's address is read again at each use instead of being kept. OnInit is the routine that
// hands this word to keep_parameter_block, so the getters below must not be used before it has
// run.
u32 params(Cpu& cpu) { return rt::read32(cpu, at::yakumono_param); }
f64 param_f(Cpu& cpu, u32 field) { return f32_at(cpu, params(cpu) + field); }
u32 param_word(Cpu& cpu, u32 field) { return rt::read32(cpu, params(cpu) + field); }
u32 route_progress() { return stage_info::at(stage_info::route_progress); }

// The gate's entry in `gates` for its stage position id.
u32 gate_entry(u32 gp, u32 id) { return gp + 4 * id - 492; }
// A stage position's bit in `used_gates`.
u32 gate_bit(u32 id) {
  // Adding 3 brings the ids to a multiple of 64: 189 + 3 = 192 gives shift 0 and 194 gives shift
  // 5, so the six bits fit in the u16 field. Shifts of 32 and more answer 0, because shifting a
  // 32-bit value that far is undefined in C++.
  const u32 shift = (id + 3) & 63;
  return shift >= 32 ? 0 : 1u << shift;
}

// The inline translation setter and getter of the unit's joint header: the
// null checks (the vector's at the line after), the 12 bytes moved, and for
// the setter the matrix marking (Dirty: its call site).
template <u32 AssertK, u32 Dirty>
void set_translation(Cpu& cpu, u32 joint, u32 vector) {
  set_joint_translation<kBody, Dirty, AssertK>(cpu, kJoint, at::lbl_803E59F0, joint, vector);
}
// Only the vector's check where the caller has tested the joint.
template <u32 AssertK, bool TestJoint>
void get_translation(Cpu& cpu, u32 joint, u32 vector) {
  if (TestJoint && joint == 0) call_from<kBody, at::__assert, AssertK>(cpu, {kJoint.file, kLineGetTranslation, kJoint.null_joint});
  // When the joint is tested here too, its assertion takes the site AssertK and the vector's takes
  // the one after it. Without the joint test the vector's assertion is the first, so it takes
  // AssertK itself.
  constexpr u32 vector_site = TestJoint ? next_assert(AssertK) : AssertK;
  if (vector == 0)
    call_from<kBody, at::__assert, vector_site>(cpu, {kJoint.file, kLineGetTranslation + 1, at::lbl_803E59F0});
  rt::guest_memmove(cpu, vector, joint + tul_jobj::translate, 12);
}

// ---- Stage callbacks ----

void grShrineRoute_OnInit(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  // This comes first because later steps read the parameter block through the word kept here,
  // beginning with the gate scales and the areas.
  keep_parameter_block<kBody>(cpu, at::yakumono_param);
  rt::write_bits(cpu, stage_info::kAddress, kStageFlagsField, stage_info::stage_bit_4, 1, 0);
  rt::write_bits(cpu, stage_info::kAddress, kStageFlagsField, stage_info::stage_bit_5, 1, 0);
  // Objects 0, 4 and 2 are made in this order. The controller, 4, therefore exists before the door
  // model, 2, and so the controller looks the model up when it needs it and accepts that it may be
  // absent.
  call_from<kBody, at::grShrineRoute_802088C0, 0>(cpu, {0});
  call_from<kBody, at::grShrineRoute_802088C0, 1>(cpu, {kController});
  call_from<kBody, at::grShrineRoute_802088C0, 2>(cpu, {kDoorModel});
  call_from<kBody, at::Ground_801C39C0>(cpu);
  call_from<kBody, at::Ground_801C3BB4>(cpu);
  call_from<kBody, at::grShrineRoute_8020B0AC>(cpu);
}

void grShrineRoute_OnLoad(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  call_from<kBody, at::grShrineRoute_802088C0>(cpu, {6});
}

// The enemy generator from the parameter block, started with the block's
// chance; a trophy is placed when it starts.
void grShrineRoute_OnStart(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 16);
  // The generator gets the address of its parameters inside the block, at offset 0x28, even on a
  // start where the draw below decides against it.
  call_from<kBody, at::grYelkGenerator_801CAE04>(cpu, {params(cpu) + param::enemy_params});
  const u32 chance = param_word(cpu, param::enemy_chance);
  // The chance is one in `chance`: with 5, Randi draws 0 to 4 and only 0 goes on. A chance of 0
  // skips the draw and the generator starts each time. The zero test also keeps Randi from being
  // asked for a range of nothing.
  if (chance != 0 && call_from<kBody, at::TUL_Randi>(cpu, {chance}) != 0) return;
  const u32 a = call_from<kBody, at::Ground_801C5940>(cpu);
  const u32 t = call_from<kBody, at::Ground_801C5840>(cpu);
  call_from<kBody, at::grYelkGenerator_801CAEB0>(cpu, {t, a});
}

void grShrineRoute_802088C0(Cpu& cpu) { create_map_object<at::grShrineRoute_802088C0, 32>(cpu, kMapObjects); }

// A model that plays its animation and starts the material of its root.
void grShrineRoute_802089E8(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = r3(cpu), gp = gobj_user_data(cpu, gobj), root = gobj_object(cpu, gobj);
  call_from<kBody, at::grAnime_801C8138>(cpu, {gobj, ground_map_index(cpu, gp), 0});
  call_from<kBody, at::grMaterial_801C94D8>(cpu, {root});
}

// ---- Route controller: set-up, gate placement, gate floors ----

void grShrineRoute_80208D14(Cpu& cpu) {
  // Everything the later updates rely on is put in place here: the state is 0, no gate is used,
  // the gate table is empty and the callbacks are registered. The gates themselves are not made
  // yet; that is left to fn_80208A38, which is registered in the last step.
  rt::Frame frame = rt::frame_enter(cpu, 72);
  const u32 gobj = r3(cpu), gp = gobj_user_data(cpu, gobj), anchor = cpu.regs.gpr[1] + 32;
  call_from<kBody, at::mpLib_80058560>(cpu);
  call_from<kBody, at::grAnime_801C8138>(cpu, {gobj, ground_map_index(cpu, gp), 0});
  rt::write32(cpu, gp + ground::update_cb, 0);
  rt::write32(cpu, gp + ground::late_update_cb, 0);
  call_from<kBody, at::grMaterial_801C94D8, 0>(cpu, {call_from<kBody, at::Ground_801C3FA4, 0>(cpu, {gobj, 1})});
  call_from<kBody, at::grMaterial_801C94D8, 1>(cpu, {call_from<kBody, at::Ground_801C3FA4, 1>(cpu, {gobj, 1})});
  for (const u32 field : {route::state, route::used_gates, route::gate_id, route::cam_ease}) rt::write16(cpu, gp + field, 0);
  rt::write32(cpu, gp + route::event_gobj, 0);
  rt::write16(cpu, gp + route::touch_main, 0);
  rt::write16(cpu, gp + route::touch_rest, 0);
  set_render_pass(cpu, gp, 2);
  rt::write16(cpu, route_progress(), 0);
  // The table has to be empty before fn_80208A38 fills it, because a position without a joint is
  // skipped there and its entry keeps this 0. The other routines take 0 as "no gate".
  for (u32 k = 0; k < route::kGates; ++k) rt::write32(cpu, gp + route::gates + 4 * k, 0);
  // The device callback is given the controller's object, from which it reads the route state each
  // time it is asked.
  call_from<kBody, at::ftCo_800C07F8>(cpu, {gobj, kDeviceKind, at::grShrineRoute_8020AE08});
  // The floors' callback gets the Ground record itself as its user argument, not the object, so
  // onJointCollision can write the touch fields without a lookup.
  for (u32 k = 0; k < route::kGates; ++k)
    call_from<kBody, at::mpJointSetCb1>(cpu, {kFirstFloor + k, gp, at::onJointCollision});
  const auto follower = [&](u32 k) { return gp + route::followers + route::kFollowerSize * k; };
  // A follower is kept as its distance from the anchor position. With the anchor at x 10 and the
  // joint at x 25 the stored offset is 15, and move_followers later adds the camera offset to it.
  // Without an anchor there is no offset to form.
  if (call_from<kBody, at::Ground_801C2D24>(cpu, {kAnchor, anchor}) != 0) {
    for (u32 k = 0; k < route::kFollowers; ++k) {
      const u32 j = call_from<kBody, at::Ground_801C2CF4>(cpu, {kFirstFollower + k});
      // The joint is stored even when it is 0, as that 0 is what makes move_followers pass over
      // the entry.
      rt::write32(cpu, follower(k) + route::kFollowerJoint, j);
      if (j == 0) continue;
      get_translation<0, true>(cpu, rt::read32(cpu, follower(k) + route::kFollowerJoint), follower(k));
      call_from<kBody, at::lbVector_Sub>(cpu, {follower(k), anchor});
    }
  } else {
    // The joints are cleared so that the update does not move anything by offsets that were not
    // set.
    for (u32 k = 0; k < route::kFollowers; ++k) rt::write32(cpu, follower(k) + route::kFollowerJoint, 0);
  }
  // The routine runs later as a callback on this same object, by which time the fields cleared
  // above must be in place.
  call_from<kBody, at::Ground_801C10B8>(cpu, {gobj, at::fn_80208A38});
}

// The six gates at their stage positions; one drawn at random is the
// special gate.
void fn_80208A38(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 80);
  const u32 gobj = r3(cpu), gp = gobj_user_data(cpu, gobj), sp = cpu.regs.gpr[1];
  const u32 position = sp + 36, choice = sp + 48;
  // Six bytes on the stack, one per position, start at 0 and a random one is set to 1. The draw is
  // made before the positions are looked up, so if the drawn position has no joint, the stage has
  // no special gate.
  for (u32 k = 0; k < route::kGates; ++k) rt::write8(cpu, choice + k, 0);
  rt::write8(cpu, choice + call_from<kBody, at::TUL_Randi>(cpu, {route::kGates}), 1);
  for (u32 k = 0; k < route::kGates; ++k) {
    const u32 j = call_from<kBody, at::Ground_801C2CF4>(cpu, {kFirstGate + k});
    if (j == 0) continue;
    const u32 id = rt::read8(cpu, choice + k) != 0 ? kSpecialGate : kPlainGate;
    // The map object id doubles as the gate's kind. wait_for_gate and grShrineRoute_8020AF38 read
    // it back from the record's map index, so no separate field is needed for it.
    rt::write32(cpu, gp + route::gates + 4 * k, call_from<kBody, at::grShrineRoute_802088C0>(cpu, {id}));
    // The joint's position is written to the frame and then becomes the translation of the gate's
    // root. The gate is placed at that point and is not attached to the joint.
    call_from<kBody, at::lb_8000B1CC>(cpu, {j, 0, position});
    const u32 g = rt::read32(cpu, gp + route::gates + 4 * k);
    if (g == 0) continue;
    const u32 root = gobj_object(cpu, g);
    if (root == 0) continue;
    set_translation<0, 0>(cpu, root, position);
    // The scale is copied as a raw word, so its bits do not pass through a float register. The
    // same value goes to x, y and z, and the matrix is marked after each write because the joint's
    // cached matrix would otherwise keep the old size.
    rt::write32(cpu, root + tul_jobj::scale, param_word(cpu, param::gate_scale));
    jobj_mark_mtx_dirty_if_clean<kBody, 1>(cpu, root);
    rt::write32(cpu, root + tul_jobj::scale + 4, param_word(cpu, param::gate_scale));
    jobj_mark_mtx_dirty_if_clean<kBody, 2>(cpu, root);
    rt::write32(cpu, root + tul_jobj::scale + 8, param_word(cpu, param::gate_scale));
    jobj_mark_mtx_dirty_if_clean<kBody, 3>(cpu, root);
  }
}

// A fighter on a gate floor: the main fighter of its player raises
// `touch_main`; any other fighter, or a main fighter whose partner is absent
// or asleep, raises `touch_rest`.
void onJointCollision(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 gp = r3(cpu), coll = cpu.regs.gpr[5];
  // The collision record starts with the word of the object that touched the floor. The bit field
  // read here and the value in r7 must both match before that word is treated as a fighter.
  const u32 kind = u32(rt::read_bits(cpu, coll, 0x34, 1, 4, false));
  if (cpu.regs.gpr[7] != 2 || kind != 1) return;
  const u32 slot = call_from<kBody, at::ftLib_GetPlayerIndex>(cpu, {rt::read32(cpu, coll)}) & 0xFF;
  const u32 main = call_from<kBody, at::Player_GetEntity>(cpu, {slot});
  // Both flags are needed for a gate to open. A lone main fighter raises both by itself. With a
  // partner that is awake, the main fighter raises only touch_main, and touch_rest waits until
  // another fighter stands on a gate floor as well.
  if (main == rt::read32(cpu, coll)) {
    rt::write16(cpu, gp + route::touch_main, 1);
    const u32 partner = call_from<kBody, at::Player_GetEntityAtIndex>(cpu, {slot, 1});
    // A partner that is present and awake ends the routine here, so that the main fighter does not
    // answer for it.
    if (partner != 0 && call_from<kBody, at::ftLib_IsSleeping_8008731C>(cpu, {partner}) == 0) return;
  }
  rt::write16(cpu, gp + route::touch_rest, 1);
}

// The stage core's gate trigger asks whether the player's fighters stand on
// a gate floor this frame.
void grShrineRoute_80208F14(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  // The callback is handed no controller, so it looks the object up by its map id. With no
  // controller, no record or no main fighter on a floor the answer is 0, and 1 needs both touch
  // fields.
  const u32 g = call_from<kBody, at::Ground_GetMapGObj>(cpu, {kController});
  if (g == 0) {
    r3(cpu) = 0;
    return;
  }
  const u32 gp = gobj_user_data(cpu, g);
  if (gp == 0 || rt::read16(cpu, gp + route::touch_main) == 0) {
    r3(cpu) = 0;
    return;
  }
  r3(cpu) = rt::read16(cpu, gp + route::touch_rest) != 0 ? 1 : 0;
}

// ---- Route controller: gate sequence ----

enum class CameraPath { follow, gate };

// The hidden flag over the door joint of every gate but the one entered
// (FlagCall: set or clear, over the whole tree) and its floor switched
// (FloorCall: off or on); Door, Flag and Floor are the callees' call sites.
template <u32 Door, u32 FlagCall, u32 Flag, u32 FloorCall, u32 Floor>
void doors_and_floors(Cpu& cpu, u32 gobj, u32 id) {
  // Gate index k stands for position 189 + k. With id 191 the pass skips k = 2, so door joint 18
  // and floor 10 stay as they are while the other five doors and floors are switched. A missing
  // door joint is passed over, but its floor is still switched.
  for (u32 k = 0; k < route::kGates; ++k) {
    if (id == kFirstGate + k) continue;
    if (const u32 d = call_from<kBody, at::Ground_801C3FA4, Door>(cpu, {gobj, kDoors[k]}); d != 0)
      call_from<kBody, FlagCall, Flag>(cpu, {d, kHidden});
    call_from<kBody, FloorCall, Floor>(cpu, {kFirstFloor + k});
  }
}

// The material of the controller and of the door model (K: the first of the
// two grMaterial_801C9604 sites, KModel: the Ground_GetMapGObj site).
template <u32 K, u32 KModel>
void controller_and_model_material(Cpu& cpu, u32 gobj, u32 field) {
  call_from<kBody, at::grMaterial_801C9604, K>(cpu, {gobj, param_word(cpu, field), 0});
  if (const u32 m2 = call_from<kBody, at::Ground_GetMapGObj, KModel>(cpu, {kDoorModel}); m2 != 0)
    call_from<kBody, at::grMaterial_801C9604, K + 1>(cpu, {m2, param_word(cpu, field), 0});
}

CameraPath wait_for_gate(Cpu& cpu, u32 gobj, u32 gp, u32 fighter) {
  namespace rf = route_frame;
  const u32 sp = cpu.regs.gpr[1];
  // The area's height is worked out before its width, each from its own call for the stage scale
  // in f1, while the call below takes them as width and then height.
  call_from<kBody, at::Ground_801C0498, 0>(cpu);
  const f64 h = ppc::fmuls(param_f(cpu, param::area_height), f1(cpu));
  call_from<kBody, at::Ground_801C0498, 1>(cpu);
  const f64 w = ppc::fmuls(param_f(cpu, param::area_width), f1(cpu));
  // grShrineRoute_80208F14 is handed over as the test for a gate, and the answer in r3 is the id
  // of the position or kNoGate.
  call_with_floats(cpu, at::Ground_801C3DB4, {at::grShrineRoute_80208F14}, {w, h});
  const u32 id = r3(cpu);
  // kNoGate has to be tested first. In gate_bit it would wrap to 2 and stand for the bit of gate
  // 191. A gate whose event is over has its bit set and cannot be entered again.
  if (id == kNoGate || (rt::read16(cpu, gp + route::used_gates) & gate_bit(id)) != 0) return CameraPath::follow;
  rt::write16(cpu, gp + route::gate_id, u16(id));
  const u32 g = rt::read32(cpu, gate_entry(gp, id));
  if (g == 0) call_from<kBody, at::__assert, 0>(cpu, {at::lbl_803E59E0, kLineNoGate, at::lbl_803E59FC});
  const u32 kind = ground_map_index(cpu, gobj_user_data(cpu, g));
  if (fighter != 0)
    call_from<kBody, at::Player_80031790>(cpu, {call_from<kBody, at::ftLib_GetPlayerIndex>(cpu, {fighter}) & 0xFF});
  // The special gate runs no event. State 6 is the end of the sequence, and the plain gate's steps
  // below, such as switching joints and making the event object, are left out.
  if (kind == kSpecialGate) {
    rt::write16(cpu, gp + route::state, 6);
    rt::write16(cpu, gp + route::special_wait, kEaseFrames);
    return CameraPath::follow;
  }
  rt::write16(cpu, gp + route::state, 1);
  // The camera gets 60 frames to reach the gate. This frame still answers `follow`, and the path
  // to the gate starts with state 1 in the next one.
  rt::write16(cpu, gp + route::cam_ease, kEaseFrames);
  // Collision joints 0 to 7 are switched off while the event lasts. event_runs switches the same
  // eight on again, so the two loops must cover the same range.
  for (u32 j = 0; j < kRouteJoints; ++j) call_from<kBody, at::mpLib_80057BC0, 0>(cpu, {j});
  rt::write32(cpu, gp + route::event_gobj, call_from<kBody, at::grShrineRoute_802088C0>(cpu, {kEventObject}));
  if (rt::read32(cpu, gp + route::event_gobj) != 0) {
    const u32 root = gobj_object(cpu, rt::read32(cpu, gp + route::event_gobj));
    // The event object is made now but stays hidden. event_shown takes this flag as the sign that
    // the object has not been started yet.
    call_from<kBody, at::TUL_JObjSetFlagsAll, 0>(cpu, {root, kHidden});
    call_from<kBody, at::Ground_801C2D24, 0>(cpu, {id, sp + rf::event});
    set_translation<1, 0>(cpu, root, sp + rf::event);
  }
  controller_and_model_material<0, 0>(cpu, gobj, param::mat_gate_enter);
  doors_and_floors<0, at::TUL_JObjSetFlagsAll, 1, at::mpLib_80057BC0, 1>(cpu, gobj, id);
  rt::write16(cpu, route_progress(), 1);
  const u32 a = call_from<kBody, at::Ground_801C2CF4, 0>(cpu, {kMovedJoint});
  // A second set of positions lies ten below the gates, so gate 189 goes with joint 179. Its
  // translation is copied to joint 5, and both joints must exist for that.
  const u32 b = call_from<kBody, at::Ground_801C2CF4, 1>(cpu, {id - 10});
  if (a != 0 && b != 0) {
    get_translation<3, false>(cpu, b, sp + rf::joint5);
    set_translation<4, 1>(cpu, a, sp + rf::joint5);
  }
  call_from<kBody, at::grYelkGenerator_801CAF08>(cpu);
  // The other gates are hidden while the entered one stays visible, until grShrineRoute_8020AF38
  // removes it.
  call_from<kBody, at::grShrineRoute_8020B020, 0>(cpu, {gobj, rt::read16(cpu, gp + route::gate_id), 1});
  return CameraPath::follow;
}

// A non-zero answer is taken as the end of the material's run. The states wait on it by leaving
// the state field alone and asking again in the next frame.
bool material_ended(Cpu& cpu, u32 site, u32 gobj) { return call_at_site(cpu, at::grLib_801C96E8, site, {gobj}) != 0; }

void gate_entered(Cpu& cpu, u32 gobj, u32 gp) {
  // Until the controller's gate-enter material has run out, state 1 does nothing more. The joints
  // may be hidden only after that, or the change would be cut short.
  if (!material_ended(cpu, 0, gobj)) return;
  rt::write16(cpu, gp + route::state, 2);
  // The hidden flag on joint 1 is more than a matter of drawing: doors_return uses it to tell
  // whether it still has to bring the doors back.
  call_from<kBody, at::TUL_JObjSetFlagsAll, 2>(cpu, {call_from<kBody, at::Ground_801C3FA4, 1>(cpu, {gobj, 1}), kHidden});
  call_from<kBody, at::TUL_JObjSetFlagsAll, 3>(cpu, {call_from<kBody, at::Ground_801C3FA4, 2>(cpu, {gobj, 1}), kHidden});
  if (const u32 m2 = call_from<kBody, at::Ground_GetMapGObj, 1>(cpu, {kDoorModel}); m2 != 0)
    call_from<kBody, at::TUL_JObjSetFlagsAll, 4>(cpu, {call_from<kBody, at::Ground_801C3FA4, 3>(cpu, {m2, 0}), kHidden});
  call_with_floats(cpu, at::grAnime_801C7A04, {gobj, 0, 7}, {0.0});
  call_from<kBody, at::grLib_801C9908, 0>(cpu, {gobj_object(cpu, gobj)});
  // The material for showing the event starts here, and event_shown waits for its end. Without an
  // event object there is nothing to start and the next state does not wait.
  if (const u32 event = rt::read32(cpu, gp + route::event_gobj); event != 0)
    call_from<kBody, at::grMaterial_801C9604, 2>(cpu, {event, param_word(cpu, param::mat_event_show), 0});
}

void event_shown(Cpu& cpu, u32 gobj, u32 gp) {
  if (const u32 event = rt::read32(cpu, gp + route::event_gobj); event != 0) {
    const u32 root = gobj_object(cpu, event);
    // The hidden flag makes this part run once. In the first frame of state 2 the object is
    // uncovered and its animation started, and in later frames the flag is clear and the block is
    // skipped.
    if (call_from<kBody, at::TUL_JObjGetFlags, 0>(cpu, {root}) & kHidden) {
      const u32 g5 = gobj_user_data(cpu, event);
      call_from<kBody, at::TUL_JObjClearFlagsAll, 0>(cpu, {root, kHidden});
      call_from<kBody, at::grAnime_801C8138, 0>(
          cpu, {rt::read32(cpu, gp + route::event_gobj), ground_map_index(cpu, g5), 0});
    }
  }
  if (const u32 event = rt::read32(cpu, gp + route::event_gobj); event != 0 && !material_ended(cpu, 1, event)) return;
  rt::write16(cpu, gp + route::state, 3);
  call_from<kBody, at::Ground_801C5750>(cpu);
  // The position is cut to a signed byte and then widened. Gate 189 gives 179, or 0xB3, which
  // reads as -77 and is passed as 0xFFFFFFB3. Leaving out the narrowing would pass 179 instead.
  const u32 gate_joint = u32(i32(i8(u8(rt::read16(cpu, gp + route::gate_id) - 10))));
  call_from<kBody, at::gm_801674C4>(cpu, {6, 1, 1, gate_joint, at::grShrineRoute_8020AD24});
  call_from<kBody, at::Player_80031900>(cpu);
  // The entered gate is removed here with its effect. gate_id is kept, as the later states still
  // need it for the used bit and for the doors.
  call_from<kBody, at::grShrineRoute_8020AF38>(cpu, {gobj, rt::read16(cpu, gp + route::gate_id)});
}

void event_runs(Cpu& cpu, u32 gobj, u32 gp) {
  // Two conditions end the event: Ground_801C5764 must answer 1, and the fighters must again stand
  // on a gate floor in this same frame, since the touch fields do not last longer.
  if (call_from<kBody, at::Ground_801C5764>(cpu) != 1) return;
  if (rt::read16(cpu, gp + route::touch_main) == 0 || rt::read16(cpu, gp + route::touch_rest) == 0) return;
  // For gate 191 this sets bit 2, value 4, and leaves the bits of earlier gates alone. From here
  // on wait_for_gate refuses the position.
  rt::write16(cpu, gp + route::used_gates,
              u16(rt::read16(cpu, gp + route::used_gates) | gate_bit(rt::read16(cpu, gp + route::gate_id))));
  call_from<kBody, at::grYelkGenerator_801CAEF0>(cpu, {1});
  // kNoGate matches none of the six positions, so the gates that are left are shown again. The
  // entered one has a 0 entry by now and is passed over.
  call_from<kBody, at::grShrineRoute_8020B020, 1>(cpu, {gobj, kNoGate, 0});
  // The next state goes back to following the fighter, so the camera is again given 60 frames
  // instead of jumping.
  rt::write16(cpu, gp + route::cam_ease, kEaseFrames);
  for (u32 j = 0; j < kRouteJoints; ++j) call_from<kBody, at::mpJointListAdd, 0>(cpu, {j});
  call_from<kBody, at::grShrineRoute_8020B0AC>(cpu);
  if (const u32 event = rt::read32(cpu, gp + route::event_gobj); event != 0)
    call_from<kBody, at::grMaterial_801C9604, 3>(cpu, {event, param_word(cpu, param::mat_event_done), 0});
  rt::write16(cpu, route_progress(), 0);
  rt::write16(cpu, gp + route::state, 4);
}

void event_leaves(Cpu& cpu, u32 gobj, u32 gp) {
  if (const u32 event = rt::read32(cpu, gp + route::event_gobj); event != 0 && !material_ended(cpu, 2, event)) return;
  rt::write16(cpu, gp + route::state, 5);
  call_from<kBody, at::grLib_801C9908, 1>(cpu, {gobj_object(cpu, rt::read32(cpu, gp + route::event_gobj))});
  if (const u32 event = rt::read32(cpu, gp + route::event_gobj); event != 0) {
    // The object is released first and its word cleared after that. The state moves to 5 in the
    // same call, so the released object is not used again.
    call_from<kBody, at::Ground_801C4A08>(cpu, {event});
    rt::write32(cpu, gp + route::event_gobj, 0);
  }
  controller_and_model_material<4, 2>(cpu, gobj, param::mat_gate_leave);
}

void doors_return(Cpu& cpu, u32 gobj, u32 gp) {
  // Joint 1 was hidden by gate_entered, so its flag is set on the first frame of state 5. That
  // frame restores the joints, the model, the doors and the floors; the flag is then clear, and
  // later frames do no more than wait for the material.
  const u32 j1 = call_from<kBody, at::Ground_801C3FA4, 4>(cpu, {gobj, 1});
  if (call_from<kBody, at::TUL_JObjGetFlags, 1>(cpu, {j1}) & kHidden) {
    call_from<kBody, at::TUL_JObjClearFlagsAll, 1>(cpu, {j1, kHidden});
    call_from<kBody, at::TUL_JObjClearFlagsAll, 2>(cpu, {call_from<kBody, at::Ground_801C3FA4, 5>(cpu, {gobj, 1}), kHidden});
    if (const u32 m2 = call_from<kBody, at::Ground_GetMapGObj, 3>(cpu, {kDoorModel}); m2 != 0)
      call_from<kBody, at::TUL_JObjClearFlagsAll, 3>(cpu, {call_from<kBody, at::Ground_801C3FA4, 6>(cpu, {m2, 0}), kHidden});
    call_from<kBody, at::grAnime_801C8138, 1>(cpu, {gobj, ground_map_index(cpu, gp), 0});
    // gate_id must still name the entered gate, so that the same door and floor are left out as
    // when the others were hidden.
    doors_and_floors<7, at::TUL_JObjClearFlagsAll, 4, at::mpJointListAdd, 1>(cpu, gobj, rt::read16(cpu, gp + route::gate_id));
    call_from<kBody, at::mpLib_80058560>(cpu);
  }
  // State 0 opens the route for the next gate. The used bit stays set through this.
  if (material_ended(cpu, 3, gobj)) rt::write16(cpu, gp + route::state, 0);
}

// One state is handled per frame. A handler that moves the state on still answers the path of the
// state it started in, so the camera changes its aim one frame later. No state follows 6: it
// raises the stage flag again in each frame.
CameraPath run_gate_state(Cpu& cpu, u32 gobj, u32 gp, u32 fighter) {
  switch (rt::read16(cpu, gp + route::state)) {
    case 0:
      return wait_for_gate(cpu, gobj, gp, fighter);
    case 1:
      gate_entered(cpu, gobj, gp);
      return CameraPath::gate;
    case 2:
      event_shown(cpu, gobj, gp);
      return CameraPath::gate;
    case 3:
      event_runs(cpu, gobj, gp);
      return CameraPath::gate;
    case 4:
      event_leaves(cpu, gobj, gp);
      return CameraPath::follow;
    case 5:
      doors_return(cpu, gobj, gp);
      return CameraPath::follow;
    case 6: {
      const u32 flags = stage_info::at(stage_info::flags);
      rt::write32(cpu, flags, rt::read32(cpu, flags) | kSpecialEntered);
      return CameraPath::follow;
    }
    default:
      return CameraPath::follow;
  }
}

// ---- Route controller: camera and followers ----

// Where the camera goes this frame; answers the match camera's follow flag.
u32 camera_target(Cpu& cpu, u32 gp, u32 fighter, CameraPath path) {
  namespace rf = route_frame;
  const u32 sp = cpu.regs.gpr[1], target = sp + rf::camera_target;
  if (path == CameraPath::gate) {
    // During the gate states the camera aims 30 above the gate's position. The answer 0 turns the
    // follow flag off, while the other paths answer 1.
    call_from<kBody, at::Ground_801C2D24, 1>(cpu, {rt::read16(cpu, gp + route::gate_id), target});
    store_f32(cpu, target + 4, ppc::fadds(f32_at(cpu, target + 4), 30.0));
    return 0;
  }
  if (fighter == 0) {
    // Taking the current offset as the target keeps the camera where it is when there is no
    // fighter.
    call_from<kBody, at::Stage_UnkSetVec3TCam_Offset, 2>(cpu, {target});
  } else if (call_from<kBody, at::ftLib_IsInHitstun>(cpu, {fighter}) != 0) {
    call_from<kBody, at::Stage_UnkSetVec3TCam_Offset, 0>(cpu, {target});
    // In hitstun the camera stands still and the count is set back to 60 in each such frame. When
    // the hitstun ends, the camera therefore eases to the fighter instead of jumping.
    rt::write16(cpu, gp + route::cam_ease, kEaseFrames);
  } else if (call_from<kBody, at::ftLib_IsDead>(cpu, {fighter}) != 0) {
    call_from<kBody, at::Stage_UnkSetVec3TCam_Offset, 1>(cpu, {target});
    // For a dead fighter the camera also stands still, but the count is cleared, so it goes
    // straight to the fighter once the fighter is no longer dead.
    rt::write16(cpu, gp + route::cam_ease, 0);
  } else {
    rt::guest_memmove(cpu, target, sp + rf::fighter, 12);
  }
  return 1;
}

// The stage camera offset to the target, at once or over `cam_ease` frames.
void move_camera(Cpu& cpu, u32 gp) {
  namespace rf = route_frame;
  const u32 sp = cpu.regs.gpr[1], now = sp + rf::camera_now, target = sp + rf::camera_target;
  const u32 n = rt::read16(cpu, gp + route::cam_ease);
  // A count of 0 means no easing. The direct path is also what keeps the division below from
  // having 0 as its divisor.
  if (n == 0) {
    call_with_floats(cpu, at::Ground_801C38BC, {}, {f32_at(cpu, target), f32_at(cpu, target + 4)}, 1);
    return;
  }
  const f64 k = ppc::fdivs(1.0, int_to_float<at::grShrineRoute_80208F70>(cpu, 0, n, false));
  call_from<kBody, at::Stage_UnkSetVec3TCam_Offset, 3>(cpu, {now});
  call_from<kBody, at::lbVector_Sub>(cpu, {target, now});
  // The way still to go is divided by the frames that are left. With 120 to go and a count of 60
  // the step is 2; then 118 over 59 is 2 again, and at a count of 1 the rest is covered in full. A
  // target that stands still is thus reached at an even speed.
  for (u32 c = 0; c < 3; ++c) store_f32(cpu, target + 4 * c, ppc::fmuls(f32_at(cpu, target + 4 * c), k));
  call_from<kBody, at::lbVector_Add>(cpu, {now, target});
  call_with_floats(cpu, at::Ground_801C38BC, {}, {f32_at(cpu, now), f32_at(cpu, now + 4)}, 0);
  // The field is read again for the decrement, and as n was not 0 it cannot wrap.
  rt::write16(cpu, gp + route::cam_ease, u16(rt::read16(cpu, gp + route::cam_ease) - 1));
}

// The camera-following joints at their offsets from the camera offset just
// set; their z stays.
void move_followers(Cpu& cpu, u32 gp) {
  const u32 offset = cpu.regs.gpr[1] + route_frame::follower_offset;
  call_from<kBody, at::Stage_UnkSetVec3TCam_Offset, 4>(cpu, {offset});
  for (u32 k = 0; k < route::kFollowers; ++k) {
    const u32 e = gp + route::followers + route::kFollowerSize * k;
    const u32 j = rt::read32(cpu, e + route::kFollowerJoint);
    if (j == 0) continue;
    // x and y are the stored offset plus the camera offset: 15 and 100 give 115. The new value
    // replaces the old one, so no error adds up over the frames.
    store_f32(cpu, j + tul_jobj::translate, ppc::fadds(f32_at(cpu, e), f32_at(cpu, offset)));
    jobj_mark_mtx_dirty_if_clean<kBody, 2>(cpu, j);
    const u32 j2 = rt::read32(cpu, e + route::kFollowerJoint);
    const f64 y = ppc::fadds(f32_at(cpu, e + 4), f32_at(cpu, offset + 4));
    set_joint_single<kBody, 3, 6>(cpu, kJoint, j2, tul_jobj::translate + 4, y, kLineSetY);
  }
}

void grShrineRoute_80208F70(Cpu& cpu) {
  namespace rf = route_frame;
  // The order matters. The gate state runs first because it picks the camera path and may set the
  // easing count; then the target is chosen, the camera moved, and the followers placed from the
  // offset that results. The vectors pass between these steps through this frame.
  rt::Frame frame = rt::frame_enter(cpu, rf::kSize);
  const u32 gobj = r3(cpu), gp = gobj_user_data(cpu, gobj), sp = cpu.regs.gpr[1];
  const u32 fighter = call_from<kBody, at::Ground_GetP1Fighter>(cpu);
  if (fighter != 0) {
    call_from<kBody, at::ftLib_GetPos>(cpu, {fighter, sp + rf::fighter});
  } else {
    // With no player 1 fighter the position is set to the origin, so that no leftover stack value
    // can be read as a position.
    store_f32(cpu, sp + rf::fighter + 8, 0.0);
    store_f32(cpu, sp + rf::fighter + 4, 0.0);
    store_f32(cpu, sp + rf::fighter, 0.0);
  }
  const CameraPath path = run_gate_state(cpu, gobj, gp, fighter);
  call_from<kBody, at::Camera_80030AE0>(cpu, {camera_target(cpu, gp, fighter, path)});
  move_camera(cpu, gp);
  move_followers(cpu, gp);
  // The touch fields are cleared after the state has read them. A fighter that still stands on the
  // floor raises them again through the collision callback; one that has left does not.
  rt::write16(cpu, gp + route::touch_main, 0);
  rt::write16(cpu, gp + route::touch_rest, 0);
  call_from<kBody, at::lb_800115F4>(cpu);
}

// ---- Gate routines ----

// The route's stage device: a fighter in the band between the two corners'
// x and below the first corner's height gets the device value, except while
// a gate is being entered or its event runs.
void grShrineRoute_8020AE08(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 80);
  const u32 gp = gobj_user_data(cpu, r3(cpu)), fighter = cpu.regs.gpr[4], result = cpu.regs.gpr[5];
  const u32 sp = cpu.regs.gpr[1], p = sp + 0x18, b = sp + 0x30, a = sp + 0x3C;
  // r3 answers whether the device acts. In states 1 and 3 the answer is 0 and the result word is
  // not written.
  if (rt::read16(cpu, gp + route::state) == 1 || rt::read16(cpu, gp + route::state) == 3) {
    r3(cpu) = 0;
    return;
  }
  rt::guest_memmove(cpu, a, at::lo_init_1072, 12);
  rt::guest_memmove(cpu, b, at::hi_init_1073, 12);
  call_from<kBody, at::Ground_801C0498>(cpu);
  const f64 k = f1(cpu);
  // Both corners are scaled with the stage's scale before the comparison, because the fighter's
  // position is compared with them as it is.
  for (const u32 v : {a, a + 4, a + 8, b, b + 4, b + 8}) store_f32(cpu, v, ppc::fmuls(f32_at(cpu, v), k));
  call_from<kBody, at::ftLib_GetPos>(cpu, {fighter, p});
  // The comparisons are strict, so a fighter exactly on an edge is outside. Only the first
  // corner's height counts: the band is open towards the bottom, and the second corner's height
  // takes no part.
  const bool inside = fcmp_less(cpu.regs, f32_at(cpu, p + 4), f32_at(cpu, a + 4)) &&
                      fcmp_less(cpu.regs, f32_at(cpu, a), f32_at(cpu, p)) &&
                      fcmp_less(cpu.regs, f32_at(cpu, p), f32_at(cpu, b));
  if (inside) rt::write32(cpu, result, param_word(cpu, param::device_value));
  r3(cpu) = inside ? 1 : 0;
}

// An entered gate goes with an effect scaled by its kind, and player 1's
// fighter rumbles.
void grShrineRoute_8020AF38(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 controller = r3(cpu), gp = gobj_user_data(cpu, controller), id = cpu.regs.gpr[4];
  const u32 scale = cpu.regs.gpr[1] + 0x18;
  const u32 fighter = call_from<kBody, at::Ground_GetP1Fighter>(cpu);
  const u32 e = gate_entry(gp, id);
  // An entry of 0 means the gate is already gone, and then there is neither an effect nor a
  // rumble.
  if (rt::read32(cpu, e) == 0) return;
  // The kind has to be read before the gate is released further down, as it comes from the gate's
  // own record.
  const u32 kind = ground_map_index(cpu, gobj_user_data(cpu, rt::read32(cpu, e)));
  // The effect's size is 0.7 of a block value: with a gate scale of 2 the plain gate's effect is
  // 1.4. A gate that is not plain takes special_effect_scale instead.
  store_f32(cpu, scale, kEffectShare);
  const f64 g = param_f(cpu, kind == kPlainGate ? param::gate_scale : param::special_effect_scale);
  store_f32(cpu, scale, ppc::fmuls(f32_at(cpu, scale), g));
  const u32 j = call_from<kBody, at::Ground_801C2CF4>(cpu, {id});
  set_args(cpu, {kRemovalEffect, controller, j, scale});
  // The effect call takes a variable argument list. On PowerPC a flag tells such a callee whether
  // float registers carry arguments, and here none do: the scale goes by address.
  clear_float_args_flag(cpu);
  call_from<kBody, at::efSync_Spawn>(cpu);
  call_from<kBody, at::Ground_801C4A08>(cpu, {rt::read32(cpu, e)});
  // Clearing the entry keeps grShrineRoute_8020B020 from touching the released object when it
  // shows the remaining gates.
  rt::write32(cpu, e, 0);
  if (fighter != 0) call_from<kBody, at::ftLib_StartRumble>(cpu, {fighter, kRumbleKind, kRumbleFrames});
}

// The gates other than `keep` hidden (r5 not 0) or shown.
void grShrineRoute_8020B020(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 gp = gobj_user_data(cpu, r3(cpu)), keep = cpu.regs.gpr[4], hide = cpu.regs.gpr[5];
  for (u32 k = 0; k < route::kGates; ++k) {
    if (keep == kFirstGate + k) continue;
    const u32 entry = gp + route::gates + 4 * k;
    // Both the gate and its root joint must exist. A removed gate, or a position without a joint,
    // has a 0 here.
    if (rt::read32(cpu, entry) == 0 || gobj_object(cpu, rt::read32(cpu, entry)) == 0) continue;
    const u32 root = gobj_object(cpu, rt::read32(cpu, entry));
    if (hide != 0)
      call_from<kBody, at::TUL_JObjSetFlagsAll>(cpu, {root, kHidden});
    else
      call_from<kBody, at::TUL_JObjClearFlagsAll>(cpu, {root, kHidden});
  }
}

// The route's seven collision lines on.
void grShrineRoute_8020B0AC(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 16);
  for (u32 n = 0; n < 7; ++n)
    call_from<kBody, at::mpLib_800575B0>(cpu, {u32(i32(i16(rt::read16(cpu, at::grSh_Route_803E58E0 + 2 * n))))});
}

// ---- Swinging object ----

// A sway acceleration of random size towards `positive`'s side (Randf site).
f64 sway_acceleration(Cpu& cpu, u32 site, bool positive) {
  // The amount is the spread times the random number plus the base, so it does not fall to 0. The
  // negative form is its exact mirror: with 0.5 the results are about 0.003 and -0.003 degrees.
  call_at_site(cpu, at::TUL_Randf, site);
  return positive ? ppc::fmadds(kAccelSpread, f1(cpu), kAccelBase)
                  : ppc::fmsubs(kAccelSpread, ppc::fneg(f1(cpu)), kAccelBase);
}

void grShrineRoute_80209AF0(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = r3(cpu), root = gobj_object(cpu, gobj), gp = gobj_user_data(cpu, gobj);
  rt::write32(cpu, gp + ground::update_cb, 0);
  rt::write32(cpu, gp + ground::late_update_cb, 0);
  set_render_pass(cpu, gp, 2);
  call_from<kBody, at::grMaterial_801C94D8>(cpu, {root});
  // The joint has to be stored before grShrineRoute_8020A8A4 is called, which reads it from the
  // record and returns at once when it is 0.
  rt::write32(cpu, gp + swing::orbit_joint, call_from<kBody, at::Ground_801C3FA4>(cpu, {gobj, 10}));
  call_from<kBody, at::grShrineRoute_8020A8A4>(cpu, {gobj});
  store_f32(cpu, gp + swing::speed_y, 0.0);
  store_f32(cpu, gp + swing::speed_x, 0.0);
  for (u32 axis = 0; axis < 2; ++axis) {
    const u32 accel = gp + (axis == 0 ? swing::accel_x : swing::accel_y);
    // The amount is drawn as positive and a draw from two values then decides its sign. Each axis
    // thus makes two draws, and their order matters for the sequence of random numbers.
    store_f32(cpu, accel, sway_acceleration(cpu, axis, true));
    const f64 sign = call_at_site(cpu, at::TUL_Randi, axis, {2}) != 0 ? 1.0 : -1.0;
    store_f32(cpu, accel, ppc::fmuls(f32_at(cpu, accel), sign));
  }
}

// One sway axis: speed accelerated, damped and clamped; the root's angle
// stepped and bounced back at the limit with a new acceleration inwards.
template <u32 Axis>
void sway(Cpu& cpu, u32 gp, u32 root) {
  const u32 speed = gp + (Axis == 0 ? swing::speed_x : swing::speed_y);
  const u32 accel = gp + (Axis == 0 ? swing::accel_x : swing::accel_y);
  const f64 limit = Axis == 0 ? kLimitX : kLimitY;
  // The speed takes up the acceleration, then loses one percent. Left alone it would settle near
  // 99 times the acceleration, about 0.0017 for the smallest one. That is above the cap of about
  // 0.00087, so the cap decides the final speed.
  store_f32(cpu, speed, ppc::fadds(f32_at(cpu, speed), f32_at(cpu, accel)));
  store_f32(cpu, speed, ppc::fmuls(f32_at(cpu, speed), kDamp));
  const f64 v = f32_at(cpu, speed);
  if (fcmp_greater(cpu.regs, v, kSwaySpeed))
    store_f32(cpu, speed, kSwaySpeed);
  else if (fcmp_less(cpu.regs, v, ppc::fneg(kSwaySpeed)))
    store_f32(cpu, speed, ppc::fneg(kSwaySpeed));
  const u32 field = tul_jobj::rotate + 4 * Axis;
  const f64 r = get_joint_single<kBody, 3 * Axis>(cpu, kJoint, root, field, Axis == 0 ? kLineGetRotX : kLineGetRotY);
  f64 a = ppc::fadds(f32_at(cpu, speed), r);
  // Past the limit the angle is set to the limit itself, and the speed is made negative whatever
  // its sign was. The new acceleration is negative too, so the object turns back and is not caught
  // at the edge. The branch below mirrors this.
  if (fcmp_greater(cpu.regs, a, limit)) {
    const f64 s = f32_at(cpu, speed);
    store_f32(cpu, speed, ppc::fneg(fcmp_less(cpu.regs, s, 0.0) ? ppc::fneg(s) : s));
    store_f32(cpu, accel, sway_acceleration(cpu, 2 * Axis, false));
    a = limit;
  } else if (fcmp_less(cpu.regs, a, ppc::fneg(limit))) {
    const f64 s = f32_at(cpu, speed);
    store_f32(cpu, speed, fcmp_less(cpu.regs, s, 0.0) ? ppc::fneg(s) : s);
    store_f32(cpu, accel, sway_acceleration(cpu, 2 * Axis + 1, true));
    a = ppc::fneg(limit);
  }
  set_joint_euler<kBody, Axis, 3 * Axis + 1>(cpu, kJoint, root, Axis, a, Axis == 0 ? kLineSetRotX : kLineSetRotY);
}

// One spin axis of the orbiting joint, its angle kept within a turn.
template <u32 Axis>
void spin(Cpu& cpu, u32 gp, u32 joint) {
  constexpr u32 first_assert = 6 + 3 * Axis;
  const u32 field = tul_jobj::rotate + 4 * Axis;
  const f64 r = get_joint_single<kBody, first_assert>(cpu, kJoint, joint, field, Axis == 0 ? kLineGetRotX : kLineGetRotY);
  f64 x = ppc::fadds(f32_at(cpu, gp + (Axis == 0 ? swing::spin_x : swing::spin_y)), r);
  // One turn is taken off or added, at most once. That is enough, because the rate is no more than
  // about 0.044 radians per frame, so the angle cannot be past the bound by more than that.
  if (fcmp_greater(cpu.regs, x, kTwoPi))
    x = ppc::frsp(ppc::fsub(x, kTwoPi));
  else if (fcmp_less(cpu.regs, x, ppc::fneg(kTwoPi)))
    x = ppc::frsp(ppc::fadd(x, kTwoPi));
  set_joint_euler<kBody, 2 + Axis, first_assert + 1>(cpu, kJoint, joint, Axis, x,
                                                     Axis == 0 ? kLineSetRotX : kLineSetRotY);
}

void grShrineRoute_80209BEC(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 88);
  const u32 gobj = r3(cpu), root = gobj_object(cpu, gobj), gp = gobj_user_data(cpu, gobj);
  sway<0>(cpu, gp, root);
  sway<1>(cpu, gp, root);
  // Without an orbit joint its spin rates were not set either, so both are left alone together.
  if (const u32 orbit = rt::read32(cpu, gp + swing::orbit_joint); orbit != 0) {
    spin<0>(cpu, gp, orbit);
    spin<1>(cpu, gp, rt::read32(cpu, gp + swing::orbit_joint));
  }
  // The test comes after the sway has been written to the root. When it answers non-zero, the
  // orbiting joint is given a new place and new spin rates.
  if (call_from<kBody, at::lb_8000B134>(cpu, {root}) != 0) call_from<kBody, at::grShrineRoute_8020A8A4>(cpu, {gobj});
}

// The orbiting joint to a random point of its circle, with new spin rates.
void grShrineRoute_8020A8A4(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gp = gobj_user_data(cpu, r3(cpu));
  if (rt::read32(cpu, gp + swing::orbit_joint) == 0) return;
  call_at_site(cpu, at::TUL_Randf, 0);
  // One angle serves both coordinates, so the point lies on a circle of radius 300. A random 0.25
  // gives a quarter turn, which is x 0 and y 300. z is not written.
  const f64 theta = ppc::frsp(ppc::fmul(kTwoPi, f1(cpu)));
  const f64 c = call_float_function(cpu, at::cosf, {theta});
  set_joint_single<kBody, 0, 0>(cpu, kJoint, rt::read32(cpu, gp + swing::orbit_joint), tul_jobj::translate,
                                ppc::fmuls(kOrbitRadius, c), kLineSetX);
  const f64 s = call_float_function(cpu, at::sinf, {theta});
  set_joint_single<kBody, 1, 1>(cpu, kJoint, rt::read32(cpu, gp + swing::orbit_joint), tul_jobj::translate + 4,
                                ppc::fmuls(kOrbitRadius, s), kLineSetY);
  for (u32 k = 0; k < 2; ++k) {
    call_at_site(cpu, at::TUL_Randf, 1 + k);
    // Twice the random number minus 1 runs from -1 to 1, so either direction is possible: 0.75
    // gives 0.5 and a rate of about 1.25 degrees per frame. x is drawn before y.
    store_f32(cpu, gp + (k == 0 ? swing::spin_x : swing::spin_y), ppc::fmuls(kSpin, ppc::fmsubs(2.0, f1(cpu), 1.0)));
  }
}

// ---- Light rig ----

void grShrineRoute_8020A104(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 gobj = r3(cpu), gp = gobj_user_data(cpu, gobj);
  // TUL_GObjPLinkHead holds the address of an array of list heads, and list 3 is its fourth word.
  // The walk ends at the first object with classifier 12 and asserts if it comes to the end
  // without one.
  u32 g = rt::read32(cpu, rt::read32(cpu, at::TUL_GObjPLinkHead) + 4 * kLightList);
  while (true) {
    if (g == 0) {
      call_from<kBody, at::__assert>(cpu, {at::lbl_803E59E0, kLineNoLights, at::lbl_804D4818});
      break;
    }
    if (rt::read16(cpu, g + tul_gobj::classifier) == kLightClassifier) break;
    g = rt::read32(cpu, g + tul_gobj::p_next);
  }
  rt::write32(cpu, gp + rig::light_gobj, g);
  // The configuration is applied before the lights are recorded below, so the stored flags are
  // those that it has set.
  call_from<kBody, at::grShrineRoute_8020AA40>(cpu, {rt::read32(cpu, gp + rig::light_gobj)});
  u32 light = gobj_object(cpu, rt::read32(cpu, gp + rig::light_gobj));
  rt::write32(cpu, gp + rig::light_count, 0);
  const auto count = [&] { return rt::read32(cpu, gp + rig::light_count); };
  // The record holds 20 lights; a longer list would run over the fields after.
  while (light != 0 && count() < rig::kMaxLights) {
    rt::write32(cpu, gp + rig::lights + 4 * count(), light);
    const u32 flags = call_from<kBody, at::TUL_LObjGetFlags>(cpu, {light}) & 0xFFFF;
    rt::write32(cpu, gp + rig::light_flags + 4 * count(), flags);
    const u32 next = rt::read32(cpu, light + lobj::next);
    rt::write32(cpu, gp + rig::light_count, count() + 1);
    light = next;
  }
  // The two extra lights are appended after the list has been recorded. This keeps them out of the
  // count, and so the update does not measure, sort or switch them along with the stage's own
  // lights.
  rt::write32(cpu, gp + rig::follow_light,
              call_from<kBody, at::grShrineRoute_8020AB58>(cpu, {rt::read32(cpu, gp + rig::light_gobj)}));
  rt::write32(cpu, gp + rig::specular_light,
              call_from<kBody, at::grShrineRoute_8020AC44>(cpu, {rt::read32(cpu, gp + rig::light_gobj)}));
  // One update is run at once, so the lights are already placed for player 1 before the first
  // regular frame.
  call_from<kBody, at::grShrineRoute_8020A21C>(cpu, {gobj});
}

u32 next_light(Cpu& cpu, u32 light) { return light == 0 ? 0 : rt::read32(cpu, light + lobj::next); }

// Lights 2 to 16 of the list from light_config; an entry without a light is
// reported.
void grShrineRoute_8020AA40(Cpu& cpu) {
  namespace le = light_entry;
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 g = r3(cpu), local = cpu.regs.gpr[1] + 8;
  if (g == 0) return;
  // The walk starts behind the head of the list, so the first light keeps its own settings. Entry
  // 0 goes to the second light, and entry 14 to the sixteenth.
  u32 f = next_light(cpu, gobj_object(cpu, g));
  for (u32 e = 0; e < le::kCount; ++e) {
    const u32 entry = at::light_config + le::kSize * e;
    // Once the list has run out, next_light keeps answering 0, so each entry that is left makes
    // its own report. A list of 12 lights uses 11 entries and reports 4.
    if (f == 0) {
      set_args(cpu, {at::lbl_803E5D64});
      clear_float_args_flag(cpu);
      call_from<kBody, at::OSReport>(cpu);
    } else {
      set_light_colour_by_value(cpu, f, entry + le::colour, local);
      call_from<kBody, at::TUL_LObjSetPosition>(cpu, {f, entry + le::position});
      call_with_floats(cpu, at::TUL_LObjSetDistAttn, {f, rt::read32(cpu, entry + le::distance_function)},
                       {f32_at(cpu, entry + le::distance), f32_at(cpu, entry + le::brightness)});
      const u32 kind = rt::read32(cpu, entry + le::kind);
      if (kind == 2) {
        // The whole flag halfword is replaced, so switches set earlier are lost along with the old
        // kind. Entries of other kinds leave the flags as they were.
        rt::write16(cpu, f + lobj::flags, lobj::kPointDiffuse);
      } else if (kind == 3) {
        rt::write16(cpu, f + lobj::flags, lobj::kSpotDiffuse);
        call_from<kBody, at::TUL_LObjSetInterest>(cpu, {f, entry + le::interest});
        call_with_floats(cpu, at::TUL_LObjSetSpot, {f, rt::read32(cpu, entry + le::spot_function)},
                         {f32_at(cpu, entry + le::cutoff)});
      }
    }
    f = next_light(cpu, f);
  }
}

// A light from `descriptor` appended to the light object's list at
// `start`; the follow light starts switched off.
template <u32 Descriptor, u32 Start, bool Off>
void append_light(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 g = r3(cpu), position = cpu.regs.gpr[1] + 20;
  // The answer is set to 0 first, so the early returns report that no light was added. r3 gets the
  // new light only at the end.
  r3(cpu) = 0;
  if (g == 0 || gobj_object(cpu, g) == 0) return;
  // The new light goes behind the last one. The list must therefore have at least one light, which
  // the test above makes sure of.
  u32 last = gobj_object(cpu, g);
  while (rt::read32(cpu, last + lobj::next) != 0) last = rt::read32(cpu, last + lobj::next);
  const u32 n = call_from<kBody, at::TUL_LObjLoadDesc>(cpu, {Descriptor});
  if (n == 0) return;
  // The starting position is copied to the frame, and the setter gets that copy and not the
  // guest's constant.
  rt::guest_memmove(cpu, position, Start, 12);
  rt::write32(cpu, last + lobj::next, n);
  call_from<kBody, at::TUL_LObjSetPosition>(cpu, {n, position});
  if (Off) call_from<kBody, at::TUL_LObjSetFlags>(cpu, {n, lobj::kOff});
  r3(cpu) = n;
}

void grShrineRoute_8020AB58(Cpu& cpu) { append_light<at::lbl_803E5D74, at::pos_init_1003, true>(cpu); }
void grShrineRoute_8020AC44(Cpu& cpu) { append_light<at::lbl_803E5D90, at::pos_init_1030, false>(cpu); }

// ---- Light update ----

struct LightUpdate {
  Cpu& cpu;
  // `sp` is r1 of the frame that grShrineRoute_8020A21C has entered. The helpers keep their tables
  // and vectors there, so this object must not outlive that call.
  u32 gp, sp;
  u32 count() const { return rt::read32(cpu, gp + rig::light_count); }
  u32 light(u32 i) const { return rt::read32(cpu, gp + rig::lights + 4 * i); }
  // `dist` is indexed by a light's place in the record and does not move. `order` maps a rank to
  // that place, and the sorted_ getters go through it. With order {0, 2, 1}, rank 1 is light 2 and
  // its distance is dist(2).
  u32 dist_at(u32 i) const { return sp + light_frame::dist + 4 * i; }
  u32 order_at(u32 j) const { return sp + light_frame::order + 4 * j; }
  u32 order(u32 j) const { return rt::read32(cpu, order_at(j)); }
  f64 dist(u32 i) const { return f32_at(cpu, dist_at(i)); }
  f64 sorted_dist(u32 j) const { return dist(order(j)); }
  u32 sorted_light(u32 j) const { return light(order(j)); }
};

void measure_lights(const LightUpdate& u) {
  namespace lf = light_frame;
  Cpu& cpu = u.cpu;
  const u32 player = u.sp + lf::player;
  for (u32 i = 0; i32(i) < i32(u.count()); ++i) {
    const u32 light = u.light(i);
    // The kind decides the measure. Kind 3 counts the distance along x alone: a light at x 30 and
    // a player at x 10 give 20. Kinds 1 and 2 take x and y together. Depth along z plays no part
    // in either.
    const u32 kind = rt::read16(cpu, light + lobj::flags) & lobj::kKind;
    f64 d;
    if (kind == 0) {
      d = -100.0;
    } else if (kind == 3) {
      const u32 pos = u.sp + lf::spot_position;
      call_from<kBody, at::TUL_LObjGetPosition, 0>(cpu, {light, pos});
      const f64 t = ppc::fsubs(f32_at(cpu, player), f32_at(cpu, pos));
      d = fcmp_less(cpu.regs, t, 0.0) ? ppc::fneg(ppc::fsubs(f32_at(cpu, player), f32_at(cpu, pos)))
                  : ppc::fsubs(f32_at(cpu, player), f32_at(cpu, pos));
    } else {
      const u32 pos = u.sp + lf::position;
      call_from<kBody, at::TUL_LObjGetPosition, 1>(cpu, {light, pos});
      const f64 dx = ppc::fsubs(f32_at(cpu, player), f32_at(cpu, pos));
      const f64 dy = ppc::fsubs(f32_at(cpu, player + 4), f32_at(cpu, pos + 4));
      d = guest_sqrtf(ppc::fadds(ppc::fmuls(dx, dx), ppc::fmuls(dy, dy)));
    }
    store_f32(cpu, u.dist_at(i), d);
    // No distance stays below 10, so the later divisions do not meet 0. The -100 of a kind 0 light
    // is raised to 10 as well, which puts such a light level with the nearest possible one.
    if (fcmp_less(cpu.regs, u.dist(i), 10.0)) store_f32(cpu, u.dist_at(i), 10.0);
    rt::write32(cpu, u.order_at(i), i);
  }
}

void sort_lights(const LightUpdate& u) {
  Cpu& cpu = u.cpu;
  for (u32 j = 0; i32(j) < i32(u.count()); ++j) {
    // A selection sort that moves only the entries of `order`. Distances 10, 80 and 30 turn {0, 1,
    // 2} into {0, 2, 1}. The comparison is strict, so among equals the first one found wins, and a
    // kind 0 light at the head of the list stays at rank 0.
    f64 best = kMaxSingle;
    u32 b = 0;
    for (u32 m = j; i32(m) < i32(u.count()); ++m) {
      if (fcmp_greater(cpu.regs, best, u.sorted_dist(m))) {
        b = m;
        best = u.sorted_dist(m);
      }
    }
    const u32 a = u.order(j), c = u.order(b);
    rt::write32(cpu, u.order_at(j), c);
    rt::write32(cpu, u.order_at(b), a);
  }
}

// The sum of the directions to the lights above the player, each weighed by
// how near it is.
void sum_directions(const LightUpdate& u) {
  namespace lf = light_frame;
  Cpu& cpu = u.cpu;
  const u32 v = u.sp + lf::offset, sum = u.sp + lf::direction, player = u.sp + lf::player;
  rt::guest_memmove(cpu, sum, at::dir_init_830, 12);
  // The sum begins at rank 1, leaving rank 0 out. The distance at rank 1 is the measure for the
  // rest: that light weighs 1, and one at twice the distance weighs 0.5.
  const f64 d1 = u.sorted_dist(1);
  for (u32 j = 1; i32(j) < i32(u.count()); ++j) {
    // A light that has no position to give adds nothing to the sum.
    if (call_from<kBody, at::TUL_LObjGetPosition, 2>(cpu, {u.sorted_light(j), v}) == 0) continue;
    f64 w = ppc::fdivs(d1, u.sorted_dist(j));
    call_from<kBody, at::lbVector_Sub, 0>(cpu, {v, player});
    // The height above the player is read before the vector is normalised, since the fade works in
    // stage units. At 15 or more the weight stays, below that it shrinks with the height, and
    // below 0 it is 0. A weight of 0.5 at height 6 becomes 0.5 * 0.4 = 0.2.
    const f64 y = f32_at(cpu, v + 4);
    if (fcmp_less(cpu.regs, y, 15.0)) w = fcmp_less(cpu.regs, y, 0.0) ? 0.0 : ppc::fmuls(w, ppc::fdivs(y, 15.0));
    call_from<kBody, at::lbVector_Normalize, 0>(cpu, {v});
    for (u32 c = 0; c < 3; ++c) store_f32(cpu, v + 4 * c, ppc::fmuls(f32_at(cpu, v + 4 * c), w));
    call_from<kBody, at::lbVector_Add, 0>(cpu, {sum, v});
  }
}

// The follow light 20 from the player along the direction sum, aimed at the
// player.
void place_follow_light(const LightUpdate& u) {
  namespace lf = light_frame;
  Cpu& cpu = u.cpu;
  const u32 d = u.sp + lf::direction, player = u.sp + lf::player;
  const f64 x = f32_at(cpu, d), y = f32_at(cpu, d + 4), z = f32_at(cpu, d + 8);
  const f64 length = guest_sqrtf(ppc::fadds(ppc::fmuls(z, z), ppc::fadds(ppc::fmuls(x, x), ppc::fmuls(y, y))));
  // A sum shorter than 0.01 has no usable direction, and normalising it could divide by 0. With y
  // set to 100 the vector points almost straight up, so the light ends about 20 above the player.
  if (fcmp_less(cpu.regs, length, kShortestSum)) store_f32(cpu, d + 4, 100.0);
  call_from<kBody, at::lbVector_Normalize, 1>(cpu, {d});
  for (u32 c = 0; c < 3; ++c) store_f32(cpu, d + 4 * c, ppc::fmuls(f32_at(cpu, d + 4 * c), 20.0));
  // The direction becomes a position here. After this call the vector in the frame no longer holds
  // the direction sum.
  call_from<kBody, at::lbVector_Add, 1>(cpu, {d, player});
  const u32 follow = rt::read32(cpu, u.gp + rig::follow_light);
  call_from<kBody, at::TUL_LObjSetPosition, 0>(cpu, {follow, d});
  call_from<kBody, at::TUL_LObjSetInterest, 0>(cpu, {follow, player});
  call_from<kBody, at::TUL_LObjSetFlags, 1>(cpu, {follow, lobj::kFollowMark});
}

// A place of the nearest light into the frame, zeros when it has none
// (Get: the getter, K its site).
template <u32 Get, u32 K>
void nearest_place(const LightUpdate& u, u32 place) {
  Cpu& cpu = u.cpu;
  // An answer of 0 from the getter means the light has no such place, so the zeros written below
  // are what the specular light receives.
  if (call_from<kBody, Get, K>(cpu, {u.sorted_light(1), place}) != 0) return;
  store_f32(cpu, place + 8, 0.0);
  store_f32(cpu, place + 4, 0.0);
  store_f32(cpu, place, 0.0);
}

// The specular light: a copy of the nearest light, faded when the next one
// is almost as near, specular instead of diffuse.
void copy_nearest_light(const LightUpdate& u) {
  namespace lf = light_frame;
  Cpu& cpu = u.cpu;
  const u32 colour = u.sp + lf::colour, place = u.sp + lf::nearest_place;
  f64 t = ppc::fsubs(u.sorted_dist(2), u.sorted_dist(1));
  call_from<kBody, at::TUL_LObjGetColor>(cpu, {u.sorted_light(1), colour});
  // The fade sets in when the two distances are less than 50 apart. With 30 and 40 the factor is
  // 10 / 50 = 0.2, and a channel of 200 becomes 40. When the two are equal the colour is black, so
  // a change of the nearest light does not show as a jump.
  if (fcmp_less(cpu.regs, ppc::fsubs(u.sorted_dist(2), u.sorted_dist(1)), 50.0)) {
    t = ppc::fdivs(t, 50.0);
    // The three colour bytes are scaled and the fourth is left as it was read.
    for (u32 c = 0; c < 3; ++c) {
      const f64 value = int_to_float<at::grShrineRoute_8020A21C>(cpu, c, rt::read8(cpu, colour + c), false);
      rt::write8(cpu, colour + c, u8(float_to_int<at::grShrineRoute_8020A21C>(cpu, c, ppc::fmuls(value, t))));
    }
  }
  const u32 specular = rt::read32(cpu, u.gp + rig::specular_light);
  set_light_colour_by_value(cpu, specular, colour, u.sp + lf::colour_argument);
  copy_colour(cpu, u.sp + lf::colour_copy, colour);
  nearest_place<at::TUL_LObjGetPosition, 3>(u, place);
  call_from<kBody, at::TUL_LObjSetPosition, 1>(cpu, {specular, place});
  nearest_place<at::TUL_LObjGetInterest, 0>(u, place);
  call_from<kBody, at::TUL_LObjSetInterest, 1>(cpu, {specular, place});
  // The flags are copied whole, which gives the light the kind of its model, and after that the
  // diffuse bit is exchanged for the specular one. The copy comes first because it would otherwise
  // undo the exchange.
  rt::write16(cpu, specular + lobj::flags, rt::read16(cpu, u.sorted_light(1) + lobj::flags));
  rt::write16(cpu, specular + lobj::flags, u16(rt::read16(cpu, specular + lobj::flags) & ~lobj::kDiffuse));
  rt::write16(cpu, specular + lobj::flags, u16(rt::read16(cpu, specular + lobj::flags) | lobj::kSpecular));
}

// Each frame: the six lights nearest player 1 on, the others off, the
// follow light placed and the specular light made a copy of the nearest.
void grShrineRoute_8020A21C(Cpu& cpu) {
  namespace lf = light_frame;
  rt::Frame frame = rt::frame_enter(cpu, lf::kSize);
  // The helper object is built after the frame has been entered, because it keeps r1 as the base
  // of the tables.
  const LightUpdate u{cpu, gobj_user_data(cpu, r3(cpu)), cpu.regs.gpr[1]};
  const u32 player = u.sp + lf::player;
  if (const u32 p1 = call_from<kBody, at::Ground_GetP1Fighter>(cpu); p1 != 0) {
    call_from<kBody, at::ftLib_GetPos>(cpu, {p1, player});
  } else {
    store_f32(cpu, player + 8, 0.0);
    store_f32(cpu, player + 4, 0.0);
    store_f32(cpu, player, 0.0);
  }
  if (rt::read32(cpu, u.gp + rig::light_gobj) == 0) return;
  measure_lights(u);
  sort_lights(u);
  // Ranks 0 to 5 are switched on and the rest off. This has to come before copy_nearest_light,
  // which copies the flags of rank 1: at that point its off bit is already clear.
  for (u32 j = 0; i32(j) < i32(u.count()); ++j) {
    if (j >= 6)
      call_from<kBody, at::TUL_LObjSetFlags, 0>(cpu, {u.sorted_light(j), lobj::kOff});
    else
      call_from<kBody, at::TUL_LObjClearFlags>(cpu, {u.sorted_light(j), lobj::kOff});
  }
  sum_directions(u);
  place_follow_light(u);
  copy_nearest_light(u);
}

namespace rk = rt::return_kind;

// The static routines above answer with a result only where the row says r3; in the others r3 is
// not taken as a result. Callbacks handed to the guest by address, such as onJointCollision and
// fn_80208A38, need a row here too.
constexpr Port kPorts[] = {
    {at::grShrineRoute_OnDemoInit, rt::empty_port, rk::none},
    {at::grShrineRoute_OnInit, grShrineRoute_OnInit, rk::none},
    {at::grShrineRoute_OnLoad, grShrineRoute_OnLoad, rk::none},
    {at::grShrineRoute_OnStart, grShrineRoute_OnStart, rk::none},
    {at::grShrineRoute_802088B8, rt::return_zero_port, rk::r3},
    {at::grShrineRoute_802088C0, grShrineRoute_802088C0, rk::r3},
    {at::stageGObj0_OnInit, play_first_animation, rk::none},
    {at::grShrineRoute_802089D8, rt::return_zero_port, rk::r3},
    {at::grShrineRoute_802089E0, rt::empty_port, rk::none},
    {at::grShrineRoute_802089E4, rt::empty_port, rk::none},
    {at::grShrineRoute_802089E8, grShrineRoute_802089E8, rk::none},
    {at::grShrineRoute_80208A28, rt::return_zero_port, rk::r3},
    {at::grShrineRoute_80208A30, rt::empty_port, rk::none},
    {at::grShrineRoute_80208A34, rt::empty_port, rk::none},
    {at::fn_80208A38, fn_80208A38, rk::none},
    {at::grShrineRoute_80208D14, grShrineRoute_80208D14, rk::none},
    {at::grShrineRoute_80208F0C, rt::return_zero_port, rk::r3},
    {at::grShrineRoute_80208F14, grShrineRoute_80208F14, rk::r3},
    {at::grShrineRoute_80208F70, grShrineRoute_80208F70, rk::none},
    {at::grShrineRoute_80209AEC, rt::empty_port, rk::none},
    {at::grShrineRoute_80209AF0, grShrineRoute_80209AF0, rk::none},
    {at::grShrineRoute_80209BE4, rt::return_zero_port, rk::r3},
    {at::grShrineRoute_80209BEC, grShrineRoute_80209BEC, rk::none},
    {at::grShrineRoute_8020A100, rt::empty_port, rk::none},
    {at::grShrineRoute_8020A104, grShrineRoute_8020A104, rk::none},
    {at::grShrineRoute_8020A214, rt::return_zero_port, rk::r3},
    {at::grShrineRoute_8020A21C, grShrineRoute_8020A21C, rk::none},
    {at::grShrineRoute_8020A864, rt::empty_port, rk::none},
    {at::stageGObj1_3_OnInit, play_first_animation, rk::none},
    {at::grShrineRoute_8020A894, rt::return_zero_port, rk::r3},
    {at::grShrineRoute_8020A89C, rt::empty_port, rk::none},
    {at::grShrineRoute_8020A8A0, rt::empty_port, rk::none},
    {at::grShrineRoute_8020A8A4, grShrineRoute_8020A8A4, rk::none},
    {at::grShrineRoute_8020AA40, grShrineRoute_8020AA40, rk::none},
    {at::grShrineRoute_8020AB58, grShrineRoute_8020AB58, rk::r3},
    {at::grShrineRoute_8020AC44, grShrineRoute_8020AC44, rk::r3},
    {at::grShrineRoute_8020AD24, answer_code_one, rk::r3},
    {at::onJointCollision, onJointCollision, rk::none},
    {at::grShrineRoute_8020AE08, grShrineRoute_8020AE08, rk::r3},
    {at::grShrineRoute_8020AF38, grShrineRoute_8020AF38, rk::none},
    {at::grShrineRoute_8020B020, grShrineRoute_8020B020, rk::none},
    {at::grShrineRoute_8020B0AC, grShrineRoute_8020B0AC, rk::none},
    {at::grShrineRoute_OnTouchLine, rt::return_zero_port, rk::r3},
    {at::grShrineRoute_OnCheckShadowRender, point_above_joint<40, 20>, rk::r3},
};
// The build fails if two rows are out of address order, so a new row has to go in at its address
// and not at the end.
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_gr_grshrineroute
