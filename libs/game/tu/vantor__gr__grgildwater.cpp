// The stage gildwater: a path object that carries the moving map objects
// along the stage's path, a main object that tilts under load, pushes wind,
// drops sinking blocks and swaps view-triggered platforms with a copy model,
// a chain object, three touch platforms, and the stage's two queries.
#include <iterator>
#include <utility>

#include "game/block.h"
#include "game/port.h"
#include "game/records/gobj.h"
#include "game/records/ground.h"
#include "game/records/tul_jobj.h"
#include "game/shared/byte_bit_fields.h"
#include "game/shared/call_blocks.h"
#include "game/shared/float_call.h"
#include "game/shared/float_compare.h"
#include "game/shared/float_result_call.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/ground_accessors.h"
#include "game/shared/inline_joint_steps.h"
#include "game/shared/paused_view_render.h"
#include "game/shared/square_root.h"
#include "game/shared/stage_map_object_steps.h"
#include "game/shared/stage_unit_steps.h"
#include "game/shared/word_copy.h"
#include "ppc/fp_convert.h"
#include "ppc/int_ops.h"
#include "rt/call_adapters.h"
#include "rt/stand_ins.h"

namespace korv::game::tu::u_vantor_gr_grgildwater {
namespace {

namespace at {
constexpr u32 lb_8000B1CC = 0x8000B1CC;
constexpr u32 lbVector_Add = 0x8000D46C;
constexpr u32 lbVector_Sub = 0x8000D4C4;
constexpr u32 lbVector_Diff = 0x8000D4F8;
constexpr u32 lb_800115F4 = 0x800115F4;
constexpr u32 lb_80011A50 = 0x80011A50;
constexpr u32 atan2f = 0x80022C30;
constexpr u32 Camera_8003118C = 0x8003118C;
constexpr u32 mpLib_80055E9C = 0x80055E9C;
constexpr u32 mpJointFromLine = 0x80056B6C;
constexpr u32 mpLib_80057424 = 0x80057424;
constexpr u32 mpJointListAdd = 0x80057638;
constexpr u32 mpLib_80057BC0 = 0x80057BC0;
constexpr u32 mpJointSetCb1 = 0x800580C8;
constexpr u32 mpLib_80058560 = 0x80058560;
constexpr u32 Ground_801C0498 = 0x801C0498;
constexpr u32 Ground_801C10B8 = 0x801C10B8;
constexpr u32 Ground_GetMapGObj = 0x801C2BA4;
constexpr u32 Ground_801C2D0C = 0x801C2D0C;
constexpr u32 Ground_InitMapColl = 0x801C2ED0;
constexpr u32 Ground_UpdateMapColl = 0x801C2FE0;
constexpr u32 Ground_801C32AC = 0x801C32AC;
constexpr u32 Ground_801C32D4 = 0x801C32D4;
constexpr u32 Ground_801C39C0 = 0x801C39C0;
constexpr u32 Ground_801C3BB4 = 0x801C3BB4;
constexpr u32 Ground_801C3FA4 = 0x801C3FA4;
constexpr u32 grDatFiles_GetArchive = 0x801C6324;
constexpr u32 grAnime_801C752C = 0x801C752C;
constexpr u32 grAnime_801C7A94 = 0x801C7A94;
constexpr u32 grAnime_801C7BA0 = 0x801C7BA0;
constexpr u32 grAnime_801C7FF8 = 0x801C7FF8;
constexpr u32 grAnime_801C8098 = 0x801C8098;
constexpr u32 grAnime_801C8138 = 0x801C8138;
constexpr u32 grAnime_801C83D0 = 0x801C83D0;
constexpr u32 grLib_801C9B20 = 0x801C9B20;
constexpr u32 grLib_801C9B8C = 0x801C9B8C;
constexpr u32 grGildwater_801FF164 = 0x801FF164;
constexpr u32 grGildwater_801FF168 = 0x801FF168;
constexpr u32 grGildwater_801FF298 = 0x801FF298;
constexpr u32 grGildwater_801FF29C = 0x801FF29C;
constexpr u32 grGildwater_801FF2C0 = 0x801FF2C0;
constexpr u32 grGildwater_801FF2C8 = 0x801FF2C8;
constexpr u32 grGildwater_801FF3B4 = 0x801FF3B4;
constexpr u32 grGildwater_801FF3E0 = 0x801FF3E0;
constexpr u32 grGildwater_801FF3E8 = 0x801FF3E8;
constexpr u32 grGildwater_801FF3EC = 0x801FF3EC;
constexpr u32 grGildwater_801FF3F0 = 0x801FF3F0;
constexpr u32 grGildwater_801FF434 = 0x801FF434;
constexpr u32 grGildwater_801FF43C = 0x801FF43C;
constexpr u32 grGildwater_801FF440 = 0x801FF440;
constexpr u32 grGildwater_801FF444 = 0x801FF444;
constexpr u32 grGildwater_801FF5B4 = 0x801FF5B4;
constexpr u32 grGildwater_801FF6CC = 0x801FF6CC;
constexpr u32 grGildwater_801FF6D4 = 0x801FF6D4;
constexpr u32 grGildwater_801FF738 = 0x801FF738;
constexpr u32 grGildwater_801FF73C = 0x801FF73C;
constexpr u32 grGildwater_801FF794 = 0x801FF794;
constexpr u32 grGildwater_801FF79C = 0x801FF79C;
constexpr u32 grGildwater_801FF7A0 = 0x801FF7A0;
constexpr u32 grGildwater_801FF7A4 = 0x801FF7A4;
constexpr u32 grGildwater_801FF8DC = 0x801FF8DC;
constexpr u32 grGildwater_801FF8E4 = 0x801FF8E4;
constexpr u32 grGildwater_801FF920 = 0x801FF920;
constexpr u32 grGildwater_801FF924 = 0x801FF924;
constexpr u32 grGildwater_801FFAD4 = 0x801FFAD4;
constexpr u32 grGildwater_801FFADC = 0x801FFADC;
constexpr u32 grGildwater_80200070 = 0x80200070;
constexpr u32 grGildwater_80200074 = 0x80200074;
constexpr u32 grGildwater_8020014C = 0x8020014C;
constexpr u32 grGildwater_80200154 = 0x80200154;
constexpr u32 grGildwater_8020045C = 0x8020045C;
constexpr u32 fn_80200460 = 0x80200460;
constexpr u32 grGildwater_80200540 = 0x80200540;
constexpr u32 grGildwater_80200578 = 0x80200578;
constexpr u32 grGildwater_8020071C = 0x8020071C;
constexpr u32 grGildwater_80200B48 = 0x80200B48;
constexpr u32 grGildwater_80200C04 = 0x80200C04;
constexpr u32 grGildwater_802010A4 = 0x802010A4;
constexpr u32 grGildwater_80201110 = 0x80201110;
constexpr u32 grGildwater_80201288 = 0x80201288;
constexpr u32 grGildwater_80201410 = 0x80201410;
constexpr u32 grGildwater_80201588 = 0x80201588;
constexpr u32 grGildwater_80201918 = 0x80201918;
constexpr u32 grGildwater_80201988 = 0x80201988;
constexpr u32 grGildwater_80201B60 = 0x80201B60;
constexpr u32 fn_80201BE0 = 0x80201BE0;
constexpr u32 grGildwater_80201C50 = 0x80201C50;
constexpr u32 grGildwater_80201C58 = 0x80201C58;
constexpr u32 Stage_GetCamBoundsBottomOffset = 0x80224A98;
constexpr u32 Stage_UnkSetVec3TCam_Offset = 0x80224BF8;
constexpr u32 cosf = 0x80326240;
constexpr u32 sinf = 0x803263D4;
constexpr u32 TUL_DObjSetFlags = 0x8035DDB8;
constexpr u32 TUL_DObjClearFlags = 0x8035DDD0;
constexpr u32 TUL_AObjSetFlags = 0x8036401C;
constexpr u32 TUL_JObjGetDObj = 0x80371BEC;
constexpr u32 TUL_JObjSetFlagsAll = 0x80371D9C;
constexpr u32 TUL_JObjClearFlagsAll = 0x80371F9C;
constexpr u32 TUL_JObjSetMtxDirtySub = 0x803732E8;
constexpr u32 TUL_MemAlloc = 0x8037F1E4;
constexpr u32 TUL_ArchiveGetPublicAddress = 0x80380358;
constexpr u32 TUL_Randf = 0x80380528;
constexpr u32 TUL_Randi = 0x80380580;
constexpr u32 __assert = 0x80388220;
constexpr u32 grWa_StageCallbacks = 0x803E4E34;
constexpr u32 lbl_803E4F00 = 0x803E4F00;   // the failed-creation report
constexpr u32 lbl_803E4F24 = 0x803E4F24;   // the unit's file name
constexpr u32 lbl_803E4F30 = 0x803E4F30;   // no sinking-block array
constexpr u32 lbl_803E4F44 = 0x803E4F44;   // the chain data's public name
constexpr u32 lbl_803E4F5C = 0x803E4F5C;   // no joint 3
constexpr u32 lbl_803E4F74 = 0x803E4F74;   // no joint 2
constexpr u32 lbl_803E4F8C = 0x803E4F8C;   // no joint 1
constexpr u32 lbl_803E4FA4 = 0x803E4FA4;   // no translation destination
constexpr u32 lbl_803E4FB0 = 0x803E4FB0;   // no guide
constexpr u32 lbl_803E4FC8 = 0x803E4FC8;   // a rotation set on a quaternion joint
constexpr u32 grWa_803E4FF0 = 0x803E4FF0;  // the sinking blocks' model joints
constexpr u32 lbl_803E5014 = 0x803E5014;   // the view-triggered platforms' table
constexpr u32 lbl_803E50B4 = 0x803E50B4;   // no platform array
constexpr u32 lbl_803E50C8 = 0x803E50C8;   // no platform joint
constexpr u32 lbl_803E50DC = 0x803E50DC;   // a null joint
constexpr u32 lbl_804D4780 = 0x804D4780;   // the joint header's file name
constexpr u32 grWa_804D4790 = 0x804D4790;  // the touch platforms' joints
constexpr u32 stage_info = 0x8049E6C8;
constexpr u32 yakumono_param = 0x804D6A10;
}  // namespace at

// The stage parameter block.
namespace param {
// The tilt values, the shake limits, the gravity and the fall speed limit are read as singles. The
// frame counts and periods are integer words, and the counts are compared as signed numbers.
constexpr u32 tilt_gain = 0x00, tilt_max_speed = 0x04, tilt_return_speed = 0x08;
constexpr u32 touch_wait_frames = 0x0C, touch_flicker_frames = 0x10, touch_flicker_period = 0x14;
constexpr u32 touch_held_flicker_frames = 0x18, touch_held_flicker_period = 0x1C;
constexpr u32 sink_press_frames = 0x20, sink_fall_frame = 0x24, sink_shake_period = 0x28;
constexpr u32 sink_shake_min = 0x2C, sink_shake_max = 0x30, sink_gravity = 0x34, sink_max_fall_speed = 0x38;
constexpr u32 sink_respawn_frames = 0x3C, sink_flicker_frames = 0x40, sink_flicker_period = 0x44;
}  // namespace param

// The main object's Ground fields.
namespace main_object {
// The angle and its speed are in degrees and are turned into radians when the joints are set,
// while wind_turn_step is already in radians. The two loads and contact_count are gathered by
// callbacks between runs and cleared after the tilt has used them.
constexpr u32 wind_record = 0xC8, wind_turn_step = 0xCC, wind_mode = 0xD0, start_pending = 0xD4;
constexpr u32 unused_d8 = 0xD8, tilt_angle = 0xDC, tilt_dir = 0xE0, tilt_speed = 0xE4;
constexpr u32 load_right = 0xE8, load_left = 0xEC, tilt_state = 0xF0, prev_contact_count = 0xF4;
constexpr u32 contact_count = 0xF8, coast_timer = 0xFC, sink_blocks = 0x130, view_platforms = 0x134;
constexpr u32 kPivotJoint = 8;
}  // namespace main_object

// The path object's Ground fields.
namespace path {
// The flag is one bit of a byte, so it is set and cleared with the byte-bit helpers. The guide and
// the follower share this layout, and the bit tells them apart.
constexpr u32 is_guide = 0xC4;  // bit 0x80
constexpr u32 rest_translate = 0xC8, path_offset = 0xD4, path_delta = 0xE0, guide_gobj = 0xEC;
constexpr u32 joint3 = 0xF0, joint2 = 0xF4, joint1 = 0xF8, joints4_7 = 0xFC;
}  // namespace path

// A touch platform record (16 bytes from Ground +0x100).
namespace touch {
// Three records of 16 bytes fill 0x100 to 0x12F of the Ground record. The states are 0 to appear,
// 1 idle, 2 stood on, 3 left and waiting, 4 flickering after being left, and 5 flickering after
// its animation ended under a fighter.
constexpr u32 records = 0x100, kSize = 16, kCount = 3;
constexpr u32 state = 0x0, flicker = 0x1, coll_joint = 0x2, timer = 0x4, contacts = 0x8, jobj = 0xC;
}  // namespace touch

// A sinking block record (24 bytes).
namespace sink {
// The states run 0 idle, 1 pressed, 2 shaking, 3 falling, 4 gone and 5 back but flickering. The 17
// records take 408 bytes in an array allocated by the main object's set-up, and the order must
// match the joint table.
constexpr u32 kSize = 24, kCount = 17;
constexpr u32 state = 0x00, flicker = 0x01, coll_joint = 0x02, timer = 0x04, contacts = 0x08;
constexpr u32 rest_y = 0x0C, fall_speed = 0x10, jobj = 0x14;
}  // namespace sink

// A view-triggered platform: its record (8 bytes) and its table entry.
namespace view {
// The record's state is a halfword: 0 waiting out of view, 1 appearing, 2 swapped to the copy
// model, 3 leaving. Record and table entry are both 8 bytes, so one kSize serves both arrays.
constexpr u32 kSize = 8, kCount = 20;
constexpr u32 state = 0x0, jobj = 0x4;                             // the record
constexpr u32 joint = 0x0, coll_joint = 0x2, start_swapped = 0x4;  // the table
}  // namespace view

// The wind record's fields.
namespace wind {
// The x and z directions are kept as the cosine and sine of one angle. The wind step recovers that
// angle from them instead of storing it separately.
constexpr u32 dir_x = 0x04, dir_z = 0x0C, strength = 0x20, age = 0x30;
}  // namespace wind

// The path object's guest frame and the small-data constants it reads.
namespace path_frame {
// The saved r28 to r31 take 0x70 to 0x7F and f31 the last 8 bytes, which ends the frame at 0x88,
// or 136. The vectors below them are 12 bytes each and must not run into one another.
constexpr u32 kSize = 136;
constexpr u32 p2 = 0x18, p3 = 0x24, d = 0x30, cam_b = 0x3C, cam_a = 0x4C, v = 0x64;
constexpr u32 r28 = 0x70, f31 = 0x80;
// These offsets are subtracted from r2 and not added, as the constants lie below the address it
// holds.
constexpr u32 c_plane_z = 0x439C, c_lift = 0x4388, c_scale = 0x4384, c_z_rate = 0x4380;  // below r2
}  // namespace path_frame

constexpr u32 kMain = 1, kPath = 3, kCopy = 5;
constexpr u32 kHidden = tul_jobj::JObjFlagHidden;
constexpr u32 kFighter = 1;
constexpr u32 kNoLine = 0xFFFFFFFF;
constexpr u32 kStageId = at::stage_info + 0x88, kStageFlags = at::stage_info + 0x8C;
constexpr u32 kThisStage = 3;
// The blocks' collision joints are 27 to 43, that is 27 + 17 - 1. The line query at the end of the
// unit depends on this range having no gaps.
constexpr u32 kFirstBlockJoint = 27, kBlockJoints = 17;
constexpr u32 kAnimWalkKinds = 0x77A4, kAnimArgWord = 3, kAnimFlag = 0x20000000;
constexpr f64 kDegree = 0.017453292;  // the single nearest to it is what the code holds
constexpr f64 kTiltNear = 0.2, kCoastStep = 0.008;
// The test uses the double, while a clamped angle takes the single, which is slightly larger. Both
// are needed to get the same comparison and the same stored value.
constexpr f64 kSwingLimit = 1.0471975430846214;        // 60 times the single degree, as a double
constexpr f64 kSwingLimitSingle = 1.0471975803375244;  // the single nearest to it

constexpr JointHeaderTexts kJoint{at::lbl_804D4780, at::lbl_803E50DC, at::lbl_803E4FC8};
constexpr MapObjectTable kMapObjects{at::grWa_StageCallbacks, at::lbl_803E4F00, at::lbl_803E4F24, 290, 4};

u32& r3(Cpu& cpu) { return cpu.regs.gpr[3]; }
u32 params(Cpu& cpu) { return rt::read32(cpu, at::yakumono_param); }
u32 param_word(Cpu& cpu, u32 field) { return rt::read32(cpu, params(cpu) + field); }
f64 param_f(Cpu& cpu, u32 field) { return f32_at(cpu, params(cpu) + field); }
// The halfword is sign-extended, so 0xFFFF becomes 0xFFFFFFFF and not 65535. Callbacks compare the
// result with a full register, so the widening must stay the same wherever such an id is read.
u32 s16_at(Cpu& cpu, u32 addr) { return u32(i32(i16(rt::read16(cpu, addr)))); }
f64 single(f64 value) { return ppc::frsp(value); }
// The class sits in bits 3 to 6 of the byte, so 0x0A gives 1 and 0x18 gives 3. The other bits are
// dropped.
u32 contact_class(Cpu& cpu, u32 coll) { return (rt::read8(cpu, coll + 0x34) >> 3) & 0xF; }
void bump(Cpu& cpu, u32 addr) { rt::write32(cpu, addr, rt::read32(cpu, addr) + 1); }
// The top bit of a byte flipped, the rest kept; the new bit.
u32 flip_top_bit(Cpu& cpu, u32 addr) {
  // The new bit is read back after the write. A byte of 0x05 becomes 0x85 and gives 1, and another
  // call brings it back to 0x05 and gives 0.
  const u32 bit = rt::read8(cpu, addr) >> 7;
  rt::write8(cpu, addr, u8((rt::read8(cpu, addr) & 0x7F) | ((bit ^ 1) << 7)));
  return rt::read8(cpu, addr) >> 7;
}
// t a multiple of n by the guest's divide, multiply and subtract.
bool multiple_of(u32 t, u32 n) { return t - ppc::divw(t, n) * n == 0; }
// The animation walk that marks the object's animations (r8 the flag word).
void mark_animations(Cpu& cpu, u32 root) {
  const rt::VarArg flag[] = {{0, kAnimFlag, 0}};
  rt::call_varargs_iiiii(cpu, at::grAnime_801C752C, root, 1, kAnimWalkKinds, at::TUL_AObjSetFlags, kAnimArgWord, flag);
}

// The site number tells apart the separate places in the guest code that make this same call, so
// two callers within one guest function should not share a number by accident.
void show_joint(Cpu& cpu, u32 joint, u32 show, u32 site) {
  call_at_site(cpu, at::grGildwater_80201B60, site, {joint, show});
}

// ---- Stage ----

void grGildwater_801FF168(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  // The parameter block is set up first, before any object that reads it can run.
  keep_parameter_block<kBody>(cpu, at::yakumono_param);
  set_byte_bits(cpu, kStageFlags, 0x08);
  clear_byte_bits(cpu, kStageFlags, 0x04);
  const auto create = [&](u32 index, u32 site) { return call_at_site(cpu, at::grGildwater_801FF2C8, site, {index}); };
  // The path object is made twice from the same index. The first copy is the hidden guide, whose
  // joints are read, and the second is the follower, which does the moving.
  const u32 guide = create(kPath, 0);
  const u32 guide_record = gobj_user_data(cpu, guide);
  // The mark is set after creation because the path object's set-up clears the bit. With it set,
  // the per-frame step leaves at once for the guide.
  set_byte_bits(cpu, guide_record + path::is_guide, 0x80);
  call_from<kBody, at::TUL_JObjSetFlagsAll>(cpu, {gobj_object(cpu, guide), kHidden});
  const u32 follower = create(kPath, 1);
  // The follower needs the guide before its first step, which asserts on a 0 here. That step is
  // run directly further down.
  rt::write32(cpu, gobj_user_data(cpu, follower) + path::guide_gobj, guide);
  create(0, 2);
  create(2, 3);
  // The copy object comes before the main object, whose set-up already swaps some platforms to the
  // copy model. swap_models does nothing if it cannot find the copy.
  create(kCopy, 4);
  const u32 m1 = create(kMain, 5);
  const u32 m6 = create(6, 6);
  const u32 m4 = create(4, 7);
  call_from<kBody, at::Ground_801C39C0>(cpu);
  call_from<kBody, at::Ground_801C3BB4>(cpu);
  // One path step is run by hand so that the moved objects have their place before their map
  // collision is updated below. All of the objects it moves have been created by now.
  call_from<kBody, at::grGildwater_801FFADC>(cpu, {follower});
  u32 site = 0;
  // The site counter goes up with each object, so both calls in the loop use sites 0, 1 and 2 for
  // objects 1, 6 and 4.
  for (const auto& [object, index] : {std::pair{m1, kMain}, std::pair{m6, 6u}, std::pair{m4, 4u}}) {
    call_at_site(cpu, at::Ground_UpdateMapColl, site, {object});
    call_at_site(cpu, at::Ground_801C32AC, site, {index});
    ++site;
  }
  // Collision joint 11 is switched off with the call that also takes platforms and blocks out of
  // collision.
  call_from<kBody, at::mpLib_80057BC0>(cpu, {11});
}

void grGildwater_801FF2C8(Cpu& cpu) { create_map_object<at::grGildwater_801FF2C8, 32>(cpu, kMapObjects); }

// ---- Main object ----

// At the match start the main object's contact callbacks go on: the pivot's
// joint, then the sinking blocks' joints.
void grGildwater_801FF444(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = r3(cpu), ground = gobj_user_data(cpu, gobj);
  // Joint 5 reports to the pivot load callback, which feeds the tilt. It takes site 0, and the
  // block joints below continue from site 1.
  call_from<kBody, at::mpJointSetCb1, 0>(cpu, {5, gobj, at::grGildwater_80200578});
  // The list covers joints 27 to 43 once each, but not in rising order. Position in the list
  // decides the call site: joint 36 is at site 2 and joint 28 at site 10.
  constexpr u32 kBlockOrder[] = {27, 36, 37, 38, 39, 40, 41, 42, 43, 28, 29, 30, 31, 32, 33, 34, 35};
  u32 site = 1;
  for (const u32 joint : kBlockOrder)
    call_at_site(cpu, at::mpJointSetCb1, site++, {joint, gobj, at::grGildwater_802010A4});
  // Clearing the flag lets the per-frame step run the view platforms, the tilt and the blocks,
  // which are held back until the callbacks are in place.
  rt::write32(cpu, ground + main_object::start_pending, 0);
}

void grGildwater_801FF5B4(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = r3(cpu), ground = gobj_user_data(cpu, gobj), root = gobj_object(cpu, gobj);
  const u32 sp = cpu.regs.gpr[1];
  call_from<kBody, at::Ground_InitMapColl>(cpu, {root, ground_map_index(cpu, ground)});
  call_from<kBody, at::grAnime_801C8138>(cpu, {gobj, ground_map_index(cpu, ground), 0});
  // The flag stays 1 until grGildwater_801FF444 runs. Until then the per-frame step does wind and
  // collision and leaves the tilt, blocks and view platforms alone.
  rt::write32(cpu, ground + main_object::start_pending, 1);
  // One allocation of 24 * 17 = 408 bytes holds the sinking blocks. Its address is stored before
  // the null test, and it must exist before grGildwater_80200B48 fills the records.
  rt::write32(cpu, ground + main_object::sink_blocks,
              call_from<kBody, at::TUL_MemAlloc>(cpu, {sink::kSize * sink::kCount}));
  if (rt::read32(cpu, ground + main_object::sink_blocks) == 0)
    call_from<kBody, at::__assert>(cpu, {at::lbl_803E4F24, 410, at::lbl_803E4F30});
  call_from<kBody, at::grGildwater_80201410>(cpu, {gobj});
  call_from<kBody, at::Ground_801C10B8>(cpu, {gobj, at::grGildwater_801FF444});
  // The tilt fields and the block records get their starting values here, before the first
  // collision update of this object. The block set-up also records each resting height, so the
  // blocks must still be where the model places them.
  call_from<kBody, at::grGildwater_80200540>(cpu, {gobj});
  call_from<kBody, at::grGildwater_80200B48>(cpu, {gobj});
  call_from<kBody, at::Ground_UpdateMapColl>(cpu, {gobj});
  call_from<kBody, at::mpLib_80058560>(cpu);
  // The wind starts along +x: the vector 1, 0, 0 is built in the frame and passed by address.
  store_f32(cpu, sp + 0x0C, 1.0);
  store_f32(cpu, sp + 0x10, 0.0);
  store_f32(cpu, sp + 0x14, 0.0);
  const f64 swing = ppc::fmuls(60.0, single(kDegree));
  call_with_floats(cpu, at::lb_80011A50, {sp + 0x0C, 0xFFFFFFFF},
                   {0.4, 0.0, swing, -10000.0, 10000.0, 10000.0, -10000.0});
  // The wind record comes back in r3 and is stored at once. The wind step reaches direction,
  // strength and age through this pointer.
  rt::write32(cpu, ground + main_object::wind_record, r3(cpu));
  // The wind turns one degree a run, held in radians. Its sign is the sense of the turn, and the
  // wind step flips it.
  store_f32(cpu, ground + main_object::wind_turn_step, single(kDegree));
  rt::write32(cpu, ground + main_object::wind_mode, 1);
}

void grGildwater_801FF6D4(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = r3(cpu), ground = gobj_user_data(cpu, gobj);
  // Before the start flag is cleared the three steps inside are skipped, while the wind and the
  // collision update below still run.
  if (rt::read32(cpu, ground + main_object::start_pending) == 0) {
    call_from<kBody, at::grGildwater_80201588>(cpu, {gobj});
    call_from<kBody, at::grGildwater_8020071C>(cpu, {gobj});
    call_from<kBody, at::grGildwater_80200C04>(cpu, {gobj});
  }
  call_from<kBody, at::lb_800115F4>(cpu);
  call_from<kBody, at::grGildwater_80201110>(cpu, {gobj});
  // The collision update comes last, so it sees the joint positions and rotations set by the tilt
  // and block steps in this same run.
  call_from<kBody, at::Ground_UpdateMapColl>(cpu, {gobj});
}

// ---- Copy and chain objects ----

// The copy model stays hidden but for the subtree of its joint 31.
void grGildwater_801FF73C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = r3(cpu), ground = gobj_user_data(cpu, gobj);
  call_from<kBody, at::grAnime_801C8138>(cpu, {gobj, ground_map_index(cpu, ground), 0});
  // Everything is hidden first and joint 31 is shown afterwards. In the other order the hiding
  // would cover that subtree again. swap_models later shows single platforms on this model.
  call_from<kBody, at::TUL_JObjSetFlagsAll>(cpu, {gobj_object(cpu, gobj), kHidden});
  const u32 shown = call_from<kBody, at::Ground_801C3FA4>(cpu, {gobj, 31});
  call_from<kBody, at::TUL_JObjClearFlagsAll>(cpu, {shown, kHidden});
}

void grGildwater_801FF7A4(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = r3(cpu), ground = gobj_user_data(cpu, gobj), root = gobj_object(cpu, gobj);
  call_from<kBody, at::Ground_InitMapColl>(cpu, {root, ground_map_index(cpu, ground)});
  call_from<kBody, at::grAnime_801C8138>(cpu, {gobj, ground_map_index(cpu, ground), 0});
  mark_animations(cpu, root);
  // The joint chain's data, found by name in the stage file; none leaves the
  // chain state's first word 0.
  const u32 archive = call_from<kBody, at::grDatFiles_GetArchive>(cpu);
  // The archive's first word is what the lookup by name takes, so a null archive must be caught
  // before that read. A missing archive and a missing name both end as 0.
  const u32 data = archive != 0 ? call_from<kBody, at::TUL_ArchiveGetPublicAddress>(
                                      cpu, {rt::read32(cpu, archive), at::lbl_803E4F44})
                                : 0;
  if (data != 0) {
    // The chain hangs from joint 23, and its state begins at Ground +0xC4, the address that the
    // per-frame step passes on.
    const u32 chain_root = call_from<kBody, at::Ground_801C3FA4, 0>(cpu, {gobj, 23});
    call_from<kBody, at::grLib_801C9B20>(cpu, {chain_root, data, ground + 0xC4});
  } else {
    // The per-frame step passes this state on whether or not there was data, so its first word
    // must have a defined value here.
    rt::write32(cpu, ground + 0xC4, 0);
  }
  // Joints 10 to 13 are registered under the numbers 0 to 3. A joint that is not found is left out
  // and does not shift the others' numbers.
  for (u32 k = 0; k < 4; ++k)
    if (const u32 j = call_from<kBody, at::Ground_801C3FA4, 1>(cpu, {gobj, 10 + k}); j != 0)
      call_from<kBody, at::Ground_801C2D0C>(cpu, {k, j});
}

void grGildwater_801FF8E4(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = r3(cpu), ground = gobj_user_data(cpu, gobj);
  // The chain moves first and the collision update follows, so the collision fits this run's joint
  // positions.
  call_from<kBody, at::grLib_801C9B8C>(cpu, {ground + 0xC4});
  call_from<kBody, at::Ground_UpdateMapColl>(cpu, {gobj});
}

// ---- Path object ----

void grGildwater_801FF924(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 gobj = r3(cpu), ground = gobj_user_data(cpu, gobj), root = gobj_object(cpu, gobj);
  // Joints 4 to 7 go into four words from 0xFC on. Unlike joints 1 to 3 below, they are stored
  // without an assert.
  for (u32 i = 0; i < 4; ++i)
    rt::write32(cpu, ground + path::joints4_7 + 4 * i, call_from<kBody, at::Ground_801C3FA4, 0>(cpu, {gobj, i + 4}));
  const auto keep_joint = [&](u32 field, u32 number, u32 site, u32 line, u32 text) {
    rt::write32(cpu, ground + field, call_at_site(cpu, at::Ground_801C3FA4, site, {gobj, number}));
    // Site 0 of the joint lookup belongs to the loop above, so these lookups start at 1 while
    // their asserts start at 0. That is the reason for the minus 1.
    if (rt::read32(cpu, ground + field) == 0) call_at_site(cpu, at::__assert, site - 1, {at::lbl_803E4F24, line, text});
  };
  keep_joint(path::joint3, 3, 1, 688, at::lbl_803E4F5C);
  keep_joint(path::joint2, 2, 2, 690, at::lbl_803E4F74);
  keep_joint(path::joint1, 1, 3, 692, at::lbl_803E4F8C);
  get_joint_vector3<kBody, 3>(cpu, kJoint, rt::read32(cpu, ground + path::joint1), tul_jobj::translate,
                              ground + path::rest_translate, 979, 980, at::lbl_803E4FA4);
  // Offset and delta begin at 0, written from z down to x. The first step therefore measures its
  // delta against the zero vector.
  for (const u32 field : {path::path_offset + 8, path::path_offset + 4, path::path_offset, path::path_delta + 8,
                          path::path_delta + 4, path::path_delta})
    store_f32(cpu, ground + field, 0.0);
  // A new path object is a follower by default. The stage set-up marks the first one as the guide
  // after creating it.
  clear_byte_bits(cpu, ground + path::is_guide, 0x80);
  call_from<kBody, at::grAnime_801C8138>(cpu, {gobj, ground_map_index(cpu, ground), 0});
  mark_animations(cpu, root);
  // Drawing goes through fn_80201BE0, which the port table ties to draw_unless_paused_view. Both
  // path objects get it.
  rt::write32(cpu, gobj + tul_gobj::render_cb, at::fn_80201BE0);
}

// The path object's per-frame step as guest blocks: each block begins after
// a call, at the address the guest code returns to.
namespace cb = call_blocks;
// The function's own address doubles as the program counter for the first block. Later blocks are
// recognised by the return address of the call that came before them.
constexpr u32 kPathSelf = at::grGildwater_801FFADC;
// These objects get the follower's position in this order. The position in the list is also the
// call-site number, so reordering it changes which return address belongs to which object.
constexpr u32 kMovedObjects[] = {2, 1, 5, 6, 4};

u32 sp_at(Cpu& cpu, u32 offset) { return cpu.regs.gpr[1] + offset; }

void leave_path_step(Cpu& cpu, u32 entry_lr) {
  namespace f = path_frame;
  // The saved return address lies above this frame, at its size plus 4, and passes through r0. It
  // and all saved registers must be read before r1 is moved back, since their offsets count from
  // the frame's own r1.
  restore_gpr(cpu, 0, f::kSize + 4);
  restore_fpr(cpu, 31, f::f31);
  for (u32 n = 31; n >= 28; --n) restore_gpr(cpu, n, f::r28 + 4 * (n - 28));
  cpu.regs.gpr[1] += f::kSize;
  cpu.regs.lr = cpu.regs.gpr[0];
  leave_block_port(cpu, entry_lr);
}

// v into the joint in r29 as three words.
void place_joint(Cpu& cpu) {
  const u32 joint = cpu.regs.gpr[29], v = sp_at(cpu, path_frame::v);
  // The vector is copied as raw words, so no rounding takes place. r29 must hold a joint here and
  // not a Ground record, which it does hold earlier in the step.
  copy_words(cpu, joint + tul_jobj::translate, v, 12);
}

// The guide's joints 3 and 2 into r30 and r31, then the second camera offset.
u32 read_guide(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  // At this point r29 is still the follower's Ground record. r30 and r31 take the guide's joints
  // because these registers are preserved across the calls that follow.
  const u32 guide = gobj_user_data(cpu, rt::read32(cpu, r.gpr[29] + path::guide_gobj));
  r.gpr[30] = rt::read32(cpu, guide + path::joint3);
  r.gpr[31] = rt::read32(cpu, guide + path::joint2);
  return cb::call_then<kPathSelf, at::Stage_UnkSetVec3TCam_Offset, 1>(cpu, {sp_at(cpu, path_frame::cam_b)});
}

// Map object N of the moved ones: asked for, then its joint moved to v.
template <u32 N>
u32 ask_moved_object(Cpu& cpu) {
  // Past the end of the list the answer is 0, which the driver loop takes as the signal to leave
  // the function.
  if constexpr (N == std::size(kMovedObjects)) {
    return 0;
  } else {
    return cb::call_then<kPathSelf, at::Ground_GetMapGObj, N>(cpu, {kMovedObjects[N]});
  }
}

template <u32 N>
u32 move_object(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 g = r.gpr[3];
  // An object that does not exist, or has no root joint, is skipped and the next one is asked for.
  // The root goes into r29 in the same test, so that it is still there after a call.
  if (g != 0 && (r.gpr[29] = gobj_object(cpu, g)) != 0) {
    place_joint(cpu);
    // Sites 0 and 1 of the matrix call belong to the follower's own joint, so the moved objects
    // begin at 2. A joint that needs no marking goes straight on without a call.
    if (jobj_marking_calls(cpu, r.gpr[29]))
      return cb::call_then<kPathSelf, at::TUL_JObjSetMtxDirtySub, 2 + N>(cpu, {r.gpr[29]});
  }
  return ask_moved_object<N + 1>(cpu);
}

// The block after the call that ended at pc among the moved objects' calls;
// 0 when pc is none of them.
template <u32 N = 0>
u32 moved_object_block(Cpu& cpu, u32 pc, bool& found) {
  if constexpr (N == std::size(kMovedObjects)) {
    found = false;
    return 0;
  } else {
    found = true;
    // The search tries each object's two return addresses in turn. Coming back from the matrix
    // call for N = 2, object 5, it goes on by asking for N = 3, object 6.
    if (pc == cb::after<kPathSelf, at::Ground_GetMapGObj, N>(cpu)) return move_object<N>(cpu);
    if (pc == cb::after<kPathSelf, at::TUL_JObjSetMtxDirtySub, 2 + N>(cpu)) return ask_moved_object<N + 1>(cpu);
    return moved_object_block<N + 1>(cpu, pc, found);
  }
}

// The follower's own joint: v, then the z step added.
u32 after_z_step(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 joint = r.gpr[29];
  // The step is added to the joint and not to the vector in the frame. The moved objects copy that
  // vector later, so the z step shows in the follower alone.
  store_f32(cpu, joint + tul_jobj::translate + 8,
            ppc::fadds(f32_at(cpu, joint + tul_jobj::translate + 8), r.fpr[31].ps0));
  // The translation has changed again since the first marking, so the joint is tested and marked a
  // second time.
  if (jobj_marking_calls(cpu, joint)) return cb::call_then<kPathSelf, at::TUL_JObjSetMtxDirtySub, 1>(cpu, {joint});
  return ask_moved_object<0>(cpu);
}

void grGildwater_801FFADC(Cpu& cpu) {
  namespace f = path_frame;
  rt::Regs& r = cpu.regs;
  // The link register is kept from entry because the calls inside the step change it.
  // leave_path_step needs the original value to return to the caller.
  const u32 entry_lr = r.lr;
  u32 pc = kPathSelf;
  const auto v = [&](u32 k) { return sp_at(cpu, f::v + 4 * k); };
  const auto constant = [&](u32 below_r2) { return f32_at(cpu, r.gpr[2] - below_r2); };
  // Each turn of the loop runs one block and gets the next program counter, with 0 meaning the
  // end. What must last between blocks is kept in guest registers and in the frame, not in C++
  // locals.
  for (;;) {
    if (pc == 0) {
      leave_path_step(cpu, entry_lr);
      return;
    }
    // This is the entry block. It is the one that opens the frame and saves r28 to r31 and f31,
    // which leave_path_step restores in the same order from r31 down.
    if (pc == kPathSelf) {
      enter_frame(cpu, f::kSize);
      save_fpr(cpu, 31, f::f31);
      for (u32 n = 31; n >= 28; --n) save_gpr(cpu, n, f::r28 + 4 * (n - 28));
      r.gpr[28] = r.gpr[3];
      r.gpr[29] = gobj_user_data(cpu, r.gpr[28]);
      // The guide has nothing to move, so it leaves here. The frame is already open, and the exit
      // through 0 closes it again.
      if (rt::read8(cpu, r.gpr[29] + path::is_guide) & 0x80) {
        pc = 0;
        continue;
      }
      pc = cb::call_then<kPathSelf, at::Stage_UnkSetVec3TCam_Offset, 0>(cpu, {sp_at(cpu, f::cam_a)});
    } else if (pc == cb::after<kPathSelf, at::Stage_UnkSetVec3TCam_Offset, 0>(cpu)) {
      if (rt::read32(cpu, r.gpr[29] + path::guide_gobj) == 0)
        pc = cb::call_then<kPathSelf, at::__assert>(cpu, {at::lbl_803E4F24, 736, at::lbl_803E4FB0});
      else
        pc = read_guide(cpu);  // same guest site: the assert's return joins the guide's read
    } else if (pc == cb::after<kPathSelf, at::__assert>(cpu)) {
      pc = read_guide(cpu);
    } else if (pc == cb::after<kPathSelf, at::Stage_UnkSetVec3TCam_Offset, 1>(cpu)) {
      // r31, the guide's joint 2, gives the point p2, and r30, its joint 3, gives p3 in the next
      // block. Their difference is the direction of the line.
      pc = cb::call_then<kPathSelf, at::lb_8000B1CC, 0>(cpu, {r.gpr[31], 0, sp_at(cpu, f::p2)});
    } else if (pc == cb::after<kPathSelf, at::lb_8000B1CC, 0>(cpu)) {
      pc = cb::call_then<kPathSelf, at::lb_8000B1CC, 1>(cpu, {r.gpr[30], 0, sp_at(cpu, f::p3)});
    } else if (pc == cb::after<kPathSelf, at::lb_8000B1CC, 1>(cpu)) {
      pc =
          cb::call_then<kPathSelf, at::lbVector_Diff, 0>(cpu, {sp_at(cpu, f::p3), sp_at(cpu, f::p2), sp_at(cpu, f::d)});
    } else if (pc == cb::after<kPathSelf, at::lbVector_Diff, 0>(cpu)) {
      // Where the line through the guide's joints crosses the plane z = 0.
      const u32 p2 = sp_at(cpu, f::p2), d = sp_at(cpu, f::d);
      // The point is p2 minus d times t, with t = p2.z / d.z. With p2 at x 8 and z 10, and d with
      // x 4 and z -40, t is -0.25 and x becomes 8 + 1 = 9. A line parallel to the plane has a d.z
      // of 0 and gives no crossing.
      const f64 t = ppc::fdivs(f32_at(cpu, p2 + 8), f32_at(cpu, d + 8));
      store_f32(cpu, v(0), ppc::fnmsubs(f32_at(cpu, d), t, f32_at(cpu, p2)));
      store_f32(cpu, v(1), ppc::fnmsubs(f32_at(cpu, d + 4), t, f32_at(cpu, p2 + 4)));
      store_f32(cpu, v(2), constant(f::c_plane_z));
      pc = cb::call_then<kPathSelf, at::lbVector_Sub>(cpu, {v(0), sp_at(cpu, f::cam_b)});
    } else if (pc == cb::after<kPathSelf, at::lbVector_Sub>(cpu)) {
      // The lift goes on y alone, before the delta and the stored offset are worked out, so both
      // include it.
      store_f32(cpu, v(1), ppc::fadds(f32_at(cpu, v(1)), constant(f::c_lift)));
      // The delta compares the offset of the last run with the new vector. It has to be taken
      // before the next block overwrites path_offset.
      pc = cb::call_then<kPathSelf, at::lbVector_Diff, 1>(
          cpu, {r.gpr[29] + path::path_offset, v(0), r.gpr[29] + path::path_delta});
    } else if (pc == cb::after<kPathSelf, at::lbVector_Diff, 1>(cpu)) {
      // The offset is stored before the vector is scaled. Offset and delta are therefore in
      // unscaled units, while the positions written to the joints are scaled.
      copy_words(cpu, r.gpr[29] + path::path_offset, v(0), 12);
      for (u32 k = 0; k < 3; ++k) store_f32(cpu, v(k), ppc::fmuls(f32_at(cpu, v(k)), constant(f::c_scale)));
      pc = cb::call_then<kPathSelf, at::lbVector_Add>(cpu, {v(0), sp_at(cpu, f::cam_a)});
    } else if (pc == cb::after<kPathSelf, at::lbVector_Add>(cpu)) {
      // From here on r29 holds a joint, first the follower's root and then those of the moved
      // objects. The Ground record is no longer reachable through it.
      r.gpr[29] = gobj_object(cpu, r.gpr[28]);
      // Without a root joint the follower's own placement and its z step are skipped, but the
      // other objects are still moved.
      if (r.gpr[29] == 0) {
        pc = ask_moved_object<0>(cpu);
        continue;
      }
      place_joint(cpu);
      if (jobj_marking_calls(cpu, r.gpr[29]))
        pc = cb::call_then<kPathSelf, at::TUL_JObjSetMtxDirtySub, 0>(cpu, {r.gpr[29]});
      else
        // same guest site: an unmarked joint joins the marked one's path
        pc = cb::call_then<kPathSelf, at::Ground_801C0498>(cpu, {});
    } else if (pc == cb::after<kPathSelf, at::TUL_JObjSetMtxDirtySub, 0>(cpu)) {
      pc = cb::call_then<kPathSelf, at::Ground_801C0498>(cpu, {});
    } else if (pc == cb::after<kPathSelf, at::Ground_801C0498>(cpu)) {
      // The result of the previous call is multiplied by the rate to give this run's z step. It
      // waits in f31, a register preserved across calls, and both halves are set alike.
      const f64 step = ppc::fmuls(constant(f::c_z_rate), r.fpr[1].ps0);
      r.fpr[31] = {step, step};
      pc = after_z_step(cpu);
    } else if (pc == cb::after<kPathSelf, at::TUL_JObjSetMtxDirtySub, 1>(cpu)) {
      pc = ask_moved_object<0>(cpu);
    } else {
      bool found = false;
      const u32 next = moved_object_block(cpu, pc, found);
      // A program counter that fits no known block cannot be continued, so it is reported by name
      // and value.
      if (!found) no_block("grGildwater_801FFADC", pc);
      pc = next;
    }
  }
}

// ---- Touch platforms ----

u32 touch_record(u32 ground, u32 i) { return ground + touch::records + touch::kSize * i; }
u32 platform_joint(Cpu& cpu, u32 i) { return s16_at(cpu, at::grWa_804D4790 + 2 * i); }
// What is shown and hidden is the first child of the platform's joint. The joint itself carries
// the animation and the collision lookup.
u32 shown_joint(Cpu& cpu, u32 p) { return rt::read32(cpu, rt::read32(cpu, p + touch::jobj) + tul_jobj::child); }
u32 touch_coll(Cpu& cpu, u32 p) { return s16_at(cpu, p + touch::coll_joint); }

void grGildwater_80200074(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = r3(cpu), ground = gobj_user_data(cpu, gobj), root = gobj_object(cpu, gobj);
  call_from<kBody, at::Ground_InitMapColl>(cpu, {root, ground_map_index(cpu, ground)});
  call_from<kBody, at::grAnime_801C8138>(cpu, {gobj, ground_map_index(cpu, ground), 0});
  for (u32 i = 0; i < touch::kCount; ++i) {
    const u32 p = touch_record(ground, i);
    call_with_floats(cpu, at::grAnime_801C8098, {gobj, platform_joint(cpu, i), 7, 1}, {0.0, 0.0});
    // The table holds model joint numbers, and this call turns one into a collision joint id. The
    // two kinds of number are not interchangeable: animations take the first and collision calls
    // the second.
    const u32 coll =
        call_from<kBody, at::Ground_801C32D4>(cpu, {ground_map_index(cpu, ground), platform_joint(cpu, i)});
    rt::write16(cpu, p + touch::coll_joint, u16(coll));
    // The id is read back from the record, so the write just above must come first.
    call_from<kBody, at::mpJointSetCb1>(cpu, {touch_coll(cpu, p), gobj, at::fn_80200460});
    rt::write32(cpu, p + touch::jobj, call_from<kBody, at::Ground_801C3FA4>(cpu, {gobj, platform_joint(cpu, i)}));
    rt::write32(cpu, p + touch::contacts, 0);
    rt::write32(cpu, p + touch::timer, 0);
    // State 0 does not mean idle here. It makes the first per-frame run switch the collision on
    // and show the platform, the same path that brings it back after a reset.
    rt::write8(cpu, p + touch::state, 0);
  }
}

// A fighter landing on a platform that waits, idles or flickers restarts
// it; every fighter contact is counted.
void fn_80200460(Cpu& cpu) {
  // The arguments are the object, the collision joint's id and the contact data, in r3 to r5.
  const u32 gobj = r3(cpu), id = cpu.regs.gpr[4], coll = cpu.regs.gpr[5];
  rt::Frame frame = rt::frame_enter(cpu, 72);
  const u32 ground = gobj_user_data(cpu, gobj);
  if (contact_class(cpu, coll) != kFighter) return;
  for (u32 i = 0; i < touch::kCount; ++i) {
    const u32 p = touch_record(ground, i);
    if (touch_coll(cpu, p) != id) continue;
    // In state 2 the animation is already running, and in state 5 it has run out, so a landing
    // there is counted without a restart. State 5 thus goes on to its reset whatever the fighter
    // does.
    if (const u32 s = rt::read8(cpu, p + touch::state); s == 1 || s == 3 || s == 4) {
      rt::write32(cpu, p + touch::timer, 0);
      // The platform may be in the hidden half of a flicker when the fighter lands, so it is shown
      // again before its animation goes on.
      call_from<kBody, at::grGildwater_80201B60>(cpu, {shown_joint(cpu, p), 1});
      call_with_floats(cpu, at::grAnime_801C7A94, {gobj, platform_joint(cpu, i), 1}, {1.0});
      rt::write8(cpu, p + touch::state, 2);
    }
    // The count is what keeps state 2 going. It is raised for each contact and cleared after every
    // per-frame step, so it covers the time since the last one.
    bump(cpu, p + touch::contacts);
    return;
  }
}

// The call sites of one copy of the platform's reset.
struct ResetSites {
  // The reset exists at two places in the guest function, with different call-site numbers. The
  // body is written once and these numbers say which copy it stands for.
  u32 off, hide, rewind, rate, refresh, keep;
};

// Collision off, hidden, animations rewound; state 0 brings it back next run.
void reset_touch_platform(Cpu& cpu, u32 gobj, u32 p, u32 i, const ResetSites& s) {
  // Collision goes off before the model is hidden, and the state is written last. The timer is not
  // touched, because state 0 clears it in the next run.
  call_at_site(cpu, at::mpLib_80057BC0, s.off, {touch_coll(cpu, p)});
  show_joint(cpu, shown_joint(cpu, p), 0, s.hide);
  call_with_floats(cpu, at::grAnime_801C7BA0, {gobj, platform_joint(cpu, i), 1}, {0.0}, s.rewind);
  call_with_floats(cpu, at::grAnime_801C7A94, {gobj, platform_joint(cpu, i), 1}, {0.0}, s.rate);
  call_at_site(cpu, at::mpLib_80055E9C, s.refresh, {touch_coll(cpu, p)});
  call_at_site(cpu, at::mpLib_80057424, s.keep, {touch_coll(cpu, p)});
  rt::write8(cpu, p + touch::state, 0);
}

void touch_platform_step(Cpu& cpu, u32 gobj, u32 p, u32 i) {
  const auto timer = [&] { return rt::read32(cpu, p + touch::timer); };
  // Without a fighter the states go 0, 1 and stay there. A landing leads to 2, and from there
  // either the fighter leaves, which gives 3, 4 and a reset, or the animation ends, which gives 5
  // and a reset.
  switch (rt::read8(cpu, p + touch::state)) {
    case 0:
      call_from<kBody, at::mpJointListAdd>(cpu, {touch_coll(cpu, p)});
      show_joint(cpu, shown_joint(cpu, p), 1, 0);
      rt::write32(cpu, p + touch::timer, 0);
      rt::write8(cpu, p + touch::state, 1);
      break;
    case 2:
      if (rt::read32(cpu, p + touch::contacts) != 0) {
        // While someone stands on it the platform waits for its animation to end and then goes to
        // state 5. If the contact is lost first, the animation rate is set to 0 and state 3
        // begins.
        if (call_from<kBody, at::grAnime_801C83D0>(cpu, {gobj, platform_joint(cpu, i), 7}) != 0) {
          rt::write32(cpu, p + touch::timer, 0);
          rt::write8(cpu, p + touch::state, 5);
        }
      } else {
        rt::write32(cpu, p + touch::timer, 0);
        call_with_floats(cpu, at::grAnime_801C7A94, {gobj, platform_joint(cpu, i), 1}, {0.0}, 0);
        rt::write8(cpu, p + touch::state, 3);
      }
      break;
    case 3:
      // The limit is tested before the count goes up. In the run that changes to state 4 the timer
      // is set to 0 and then raised below, so state 4 starts at 1.
      if (i32(timer()) >= i32(param_word(cpu, param::touch_wait_frames))) {
        rt::write32(cpu, p + touch::timer, 0);
        clear_byte_bits(cpu, p + touch::flicker, 0x80);
        rt::write8(cpu, p + touch::state, 4);
      }
      bump(cpu, p + touch::timer);
      break;
    case 4:
      // The visibility flips at each multiple of the period. With a period of 4 and a start at 1,
      // the platform is hidden at 4, shown at 8, hidden at 12 and so on.
      if (multiple_of(timer(), param_word(cpu, param::touch_flicker_period))) {
        if (flip_top_bit(cpu, p + touch::flicker) == 1)
          show_joint(cpu, shown_joint(cpu, p), 0, 1);
        else
          show_joint(cpu, shown_joint(cpu, p), 1, 2);
      }
      if (i32(timer()) >= i32(param_word(cpu, param::touch_flicker_frames)))
        reset_touch_platform(cpu, gobj, p, i, {0, 3, 0, 1, 0, 0});
      bump(cpu, p + touch::timer);
      break;
    case 5:
      // This flicker keeps no bit: the platform is hidden in the runs where the timer is a
      // multiple of the period and shown in the others. With a period of 4 it is hidden at 0, 4
      // and 8 for one run each.
      if (multiple_of(timer(), param_word(cpu, param::touch_held_flicker_period)))
        show_joint(cpu, shown_joint(cpu, p), 0, 4);
      else
        show_joint(cpu, shown_joint(cpu, p), 1, 5);
      if (i32(timer()) >= i32(param_word(cpu, param::touch_held_flicker_frames)))
        reset_touch_platform(cpu, gobj, p, i, {1, 6, 1, 2, 1, 1});
      bump(cpu, p + touch::timer);
      break;
    default: break;
  }
}

void grGildwater_80200154(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = r3(cpu), ground = gobj_user_data(cpu, gobj);
  for (u32 i = 0; i < touch::kCount; ++i) {
    const u32 p = touch_record(ground, i);
    touch_platform_step(cpu, gobj, p, i);
    // The count is cleared after the step has read it. Clearing it before would make state 2 take
    // every fighter as gone.
    rt::write32(cpu, p + touch::contacts, 0);
  }
  call_from<kBody, at::Ground_UpdateMapColl>(cpu, {gobj});
}

// ---- Main object: tilt reset and pivot load ----

// The tilt's fields back to rest.
void grGildwater_80200540(Cpu& cpu) {
  namespace m = main_object;
  // The reset leaves state 0 with no loads and no contacts, so the first run finds a level
  // platform at rest. It must follow the creation of the object and precede its first tilt step.
  const u32 ground = gobj_user_data(cpu, r3(cpu));
  store_f32(cpu, ground + m::tilt_angle, 0.0);
  store_f32(cpu, ground + m::unused_d8, 0.0);
  store_f32(cpu, ground + m::tilt_dir, 0.0);
  store_f32(cpu, ground + m::tilt_speed, 0.0);
  rt::write32(cpu, ground + m::contact_count, 0);
  rt::write32(cpu, ground + m::prev_contact_count, 0);
  store_f32(cpu, ground + m::load_left, 0.0);
  store_f32(cpu, ground + m::load_right, 0.0);
  rt::write32(cpu, ground + m::coast_timer, 0);
  rt::write32(cpu, ground + m::tilt_state, 0);
}

// A contact on the pivot's joint: its weight, scaled by its distance from
// the pivot, loads the side it stands on.
void grGildwater_80200578(Cpu& cpu) {
  namespace m = main_object;
  const u32 gobj = r3(cpu), coll = cpu.regs.gpr[5], weight = cpu.regs.gpr[6];
  rt::Frame frame = rt::frame_enter(cpu, 96);
  // The pivot's position is written into this frame, so the address is taken after the frame has
  // been entered. The register arguments are copied before that.
  const u32 pivot_at = cpu.regs.gpr[1] + 0x2C;
  const u32 ground = gobj_user_data(cpu, gobj);
  const u32 pivot = call_from<kBody, at::Ground_801C3FA4>(cpu, {gobj, m::kPivotJoint});
  const u32 kind = contact_class(cpu, coll);
  // Classes 1 to 3 load the platform, so more than fighters can tilt it. Others leave without
  // being counted.
  if (kind < 1 || kind > 3) return;
  // The weight is capped at 1000, which makes the factor w / 1000 at most 1. A heavier contact
  // tilts no more than one of exactly 1000.
  const f64 w = i32(weight) > 1000 ? 1000.0 : single(f64(i32(weight)));
  call_from<kBody, at::lb_8000B1CC>(cpu, {pivot, 0, pivot_at});
  const f64 dx = ppc::fsubs(f32_at(cpu, pivot_at), f32_at(cpu, coll + 0x04));
  const f64 dy = ppc::fsubs(f32_at(cpu, pivot_at + 4), f32_at(cpu, coll + 0x08));
  const f64 d2 = ppc::fmadds(dy, dy, ppc::fmuls(dx, dx));
  const f64 dist = guest_sqrtf(d2);
  // Within 4 units of the pivot a contact adds no load. It is still counted below, so the platform
  // does not return to level on its own while someone stands in the middle.
  if (fcmp_greater(cpu.regs, dist, 4.0)) {
    const bool right = fcmp_greater(cpu.regs, f32_at(cpu, coll + 0x04), f32_at(cpu, pivot_at));
    const u32 target = ground + (right ? m::load_right : m::load_left);
    // Loads on the same side add up over all contacts of a run. A weight of 500 at a distance of
    // 20 adds 20 * 0.5 = 10.
    store_f32(cpu, target, ppc::fmadds(dist, ppc::fdivs(w, 1000.0), f32_at(cpu, target)));
  }
  bump(cpu, ground + m::contact_count);
}

// ---- Tilt ----

void tilt_level(Cpu& cpu, u32 ground, bool near) {
  namespace m = main_object;
  // The direction is the one that brings the angle back towards 0: +1 for a negative angle and -1
  // otherwise. The speed is the return speed with that sign.
  store_f32(cpu, ground + m::tilt_dir, fcmp_less(cpu.regs, f32_at(cpu, ground + m::tilt_angle), 0.0) ? 1.0 : -1.0);
  store_f32(cpu, ground + m::tilt_speed,
            ppc::fmuls(param_f(cpu, param::tilt_return_speed), f32_at(cpu, ground + m::tilt_dir)));
  // Near level the speed is set to 0, so the platform does not swing to and fro around the level.
  // The small angle left over stays as it is.
  if (near) {
    store_f32(cpu, ground + m::tilt_speed, 0.0);
    rt::write32(cpu, ground + m::tilt_state, 0);
  }
}

void tilt_coast(Cpu& cpu, u32 ground) {
  namespace m = main_object;
  rt::write32(cpu, ground + m::coast_timer, rt::read32(cpu, ground + m::coast_timer) - 1);
  store_f32(cpu, ground + m::tilt_speed,
            ppc::fmadds(single(kCoastStep), ppc::fneg(f32_at(cpu, ground + m::tilt_dir)),
                        f32_at(cpu, ground + m::tilt_speed)));
  if (fcmp_less(cpu.regs, f32_at(cpu, ground + m::tilt_speed), 0.0)) {
    if (fcmp_less_or_equal(cpu.regs, ppc::fneg(f32_at(cpu, ground + m::tilt_speed)), single(kCoastStep)))
      store_f32(cpu, ground + m::tilt_speed, 0.0);
  } else if (fcmp_less_or_equal(cpu.regs, f32_at(cpu, ground + m::tilt_speed), single(kCoastStep))) {
    store_f32(cpu, ground + m::tilt_speed, 0.0);
  }
}

void tilt_by_loads(Cpu& cpu, u32 ground) {
  namespace m = main_object;
  // The heavier side sets the sign and the difference sets the speed. With a gain of 0.05, a left
  // load of 12 and a right load of 2, the speed is 0.5, or the maximum if that is lower.
  if (fcmp_less(cpu.regs, f32_at(cpu, ground + m::load_right), f32_at(cpu, ground + m::load_left))) {
    store_f32(cpu, ground + m::tilt_dir, 1.0);
    store_f32(cpu, ground + m::tilt_speed,
              ppc::fmuls(param_f(cpu, param::tilt_gain),
                         ppc::fsubs(f32_at(cpu, ground + m::load_left), f32_at(cpu, ground + m::load_right))));
    if (fcmp_greater_or_equal(cpu.regs, f32_at(cpu, ground + m::tilt_speed), param_f(cpu, param::tilt_max_speed)))
      store_f32(cpu, ground + m::tilt_speed, param_f(cpu, param::tilt_max_speed));
    return;
  }
  // Equal loads come here too. The difference is then 0, so the speed is 0 and the platform holds
  // its angle while it is occupied.
  store_f32(cpu, ground + m::tilt_dir, -1.0);
  store_f32(cpu, ground + m::tilt_speed,
            ppc::fmuls(ppc::fneg(param_f(cpu, param::tilt_gain)),
                       ppc::fsubs(f32_at(cpu, ground + m::load_right), f32_at(cpu, ground + m::load_left))));
  // This is the same cap for the other direction, so both the limit and the comparison are
  // negated.
  if (fcmp_less_or_equal(cpu.regs, f32_at(cpu, ground + m::tilt_speed), ppc::fneg(param_f(cpu, param::tilt_max_speed))))
    store_f32(cpu, ground + m::tilt_speed, ppc::fneg(param_f(cpu, param::tilt_max_speed)));
}

// The platform turns toward the heavier side, or back to level without
// contacts; the main model's and the copy model's pivot joints follow.
void grGildwater_8020071C(Cpu& cpu) {
  namespace m = main_object;
  rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 gobj = r3(cpu), ground = gobj_user_data(cpu, gobj);
  const u32 joint_a = call_from<kBody, at::Ground_801C3FA4, 0>(cpu, {gobj, m::kPivotJoint});
  const u32 copy = call_from<kBody, at::Ground_GetMapGObj>(cpu, {kCopy});
  // The copy model's pivot has the same joint number as the main one. Both are turned, so
  // platforms shown on the copy stay in line with the main model.
  const u32 joint_b = call_from<kBody, at::Ground_801C3FA4, 1>(cpu, {copy, m::kPivotJoint});
  const f64 a = fcmp_less(cpu.regs, f32_at(cpu, ground + m::tilt_angle), 0.0)
                    ? ppc::fneg(f32_at(cpu, ground + m::tilt_angle))
                    : f32_at(cpu, ground + m::tilt_angle);
  // Whole turns are taken off the size of the angle. An angle of -725 becomes 725, two turns are
  // removed and 5 is left, which is then compared with 0.2.
  const f64 turns = single(f64(ppc::truncate_to_i32(ppc::fdivs(a, 360.0))));
  const f64 w = ppc::fnmsubs(360.0, turns, a);
  const bool near = fcmp_less_or_equal(cpu.regs, w, single(kTiltNear));
  switch (i32(rt::read32(cpu, ground + m::tilt_state))) {
    case 1:
      if (rt::read32(cpu, ground + m::coast_timer) != 0)
        tilt_coast(cpu, ground);
      else if (rt::read32(cpu, ground + m::contact_count) != 0)
        rt::write32(cpu, ground + m::tilt_state, 0);
      else
        tilt_level(cpu, ground, near);
      break;
    case 0:
      // The contact count and not the loads decides the branch: any counted contact keeps the
      // platform from returning to level.
      if (rt::read32(cpu, ground + m::contact_count) != 0)
        tilt_by_loads(cpu, ground);
      else
        tilt_level(cpu, ground, near);
      break;
    default: break;
  }
  // The speed is degrees per run and is added once, after the branch above has set it. The angle
  // is kept in degrees, and the radians below are made fresh for each joint.
  store_f32(cpu, ground + m::tilt_angle,
            ppc::fadds(f32_at(cpu, ground + m::tilt_angle), f32_at(cpu, ground + m::tilt_speed)));
  const f64 angle_a = ppc::fmuls(single(kDegree), f32_at(cpu, ground + m::tilt_angle));
  set_joint_euler<kBody, 0, 0>(cpu, kJoint, joint_a, 2, angle_a, joint_header_line::set_rotation_z);
  const f64 angle_b = ppc::fmuls(single(kDegree), f32_at(cpu, ground + m::tilt_angle));
  set_joint_euler<kBody, 1, 2>(cpu, kJoint, joint_b, 2, angle_b, joint_header_line::set_rotation_z);
  rt::write32(cpu, ground + m::prev_contact_count, rt::read32(cpu, ground + m::contact_count));
  // Count and loads are cleared at the end, when this run has used them. The contact callback then
  // starts from 0 for the next run.
  rt::write32(cpu, ground + m::contact_count, 0);
  store_f32(cpu, ground + m::load_left, 0.0);
  store_f32(cpu, ground + m::load_right, 0.0);
}

// ---- Sinking blocks ----

u32 block_at(Cpu& cpu, u32 ground, u32 i) {
  return rt::read32(cpu, ground + main_object::sink_blocks) + sink::kSize * i;
}

void grGildwater_80200B48(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 gobj = r3(cpu), ground = gobj_user_data(cpu, gobj);
  for (u32 i = 0; i < sink::kCount; ++i) {
    const u32 e = block_at(cpu, ground, i);
    const u32 index = ground_map_index(cpu, ground);
    // The table gives the block's model joint number, which is turned into a collision joint id
    // here and looked up as a joint below. Record i must keep belonging to table entry i.
    const u32 coll = call_from<kBody, at::Ground_801C32D4>(cpu, {index, s16_at(cpu, at::grWa_803E4FF0 + 2 * i)});
    rt::write16(cpu, e + sink::coll_joint, u16(coll));
    rt::write32(cpu, e + sink::jobj,
                call_from<kBody, at::Ground_801C3FA4>(cpu, {gobj, s16_at(cpu, at::grWa_803E4FF0 + 2 * i)}));
    rt::write32(cpu, e + sink::contacts, 0);
    rt::write32(cpu, e + sink::timer, 0);
    // The resting height is read while the block is still in place. Shaking is measured from it
    // and a block that has fallen is put back to it.
    store_f32(cpu, e + sink::rest_y, jobj_get_translation_y<kBody>(cpu, kJoint, rt::read32(cpu, e + sink::jobj)));
    rt::write8(cpu, e + sink::state, 0);
  }
}

void block_pressed(Cpu& cpu, u32 e) {
  // Stepping off before the press time is over returns the block to idle and loses the progress
  // made. The timer does not carry over to the next press.
  if (rt::read32(cpu, e + sink::contacts) == 0) {
    rt::write32(cpu, e + sink::timer, 0);
    rt::write8(cpu, e + sink::state, 0);
    return;
  }
  // The timer is not cleared when shaking begins. sink_fall_frame is therefore counted from the
  // first press: with 10 press frames and a fall frame of 40, the block shakes while the timer
  // goes from 10 to 40.
  if (i32(rt::read32(cpu, e + sink::timer)) < i32(param_word(cpu, param::sink_press_frames)))
    bump(cpu, e + sink::timer);
  else
    rt::write8(cpu, e + sink::state, 2);
}

void block_shaking(Cpu& cpu, u32 e) {
  // A new random height is chosen at each multiple of the period and kept in between. Contacts are
  // not looked at any more in this state, so leaving the block does not stop it.
  if (multiple_of(rt::read32(cpu, e + sink::timer), param_word(cpu, param::sink_shake_period))) {
    const f64 range =
        ppc::fmuls(100.0, ppc::fsubs(param_f(cpu, param::sink_shake_max), param_f(cpu, param::sink_shake_min)));
    const i32 n = ppc::truncate_to_i32(range);
    // The draw works in hundredths. With limits of -0.5 and 0.5 the range is 100, and a draw of 30
    // gives -0.5 + 0.3 = -0.2 from rest. A range of 0 draws nothing and uses the lower limit.
    const f64 k = n == 0 ? 0.0 : single(f64(i32(call_from<kBody, at::TUL_Randi>(cpu, {u32(n)}))));
    const u32 j = rt::read32(cpu, e + sink::jobj);
    const f64 rest = f32_at(cpu, e + sink::rest_y);
    const f64 least = param_f(cpu, param::sink_shake_min);
    // The height is set from rest_y and not from the current height, so the shakes do not add up
    // and drift.
    jobj_set_translation_y<kBody, 0, 0>(cpu, kJoint, j, ppc::fadds(rest, ppc::fadds(least, ppc::fdivs(k, 100.0))));
  }
  if (i32(rt::read32(cpu, e + sink::timer)) >= i32(param_word(cpu, param::sink_fall_frame))) {
    // The fall speed starts at 0 for each fall, and the first falling run takes the gravity off
    // it.
    store_f32(cpu, e + sink::fall_speed, 0.0);
    rt::write8(cpu, e + sink::state, 3);
  }
  bump(cpu, e + sink::timer);
}

void block_falling(Cpu& cpu, u32 e) {
  // The speed is negative while falling and grows in size by the gravity each run. With a gravity
  // of 0.1 and a limit of 2 it goes -0.1, -0.2 and so on until it stays at -2.
  store_f32(cpu, e + sink::fall_speed,
            ppc::fsubs(f32_at(cpu, e + sink::fall_speed), param_f(cpu, param::sink_gravity)));
  const f64 speed = fcmp_less(cpu.regs, f32_at(cpu, e + sink::fall_speed), 0.0)
                        ? ppc::fneg(f32_at(cpu, e + sink::fall_speed))
                        : f32_at(cpu, e + sink::fall_speed);
  if (fcmp_greater(cpu.regs, speed, param_f(cpu, param::sink_max_fall_speed)))
    store_f32(cpu, e + sink::fall_speed, ppc::fneg(param_f(cpu, param::sink_max_fall_speed)));
  const u32 j = rt::read32(cpu, e + sink::jobj);
  const f64 v = f32_at(cpu, e + sink::fall_speed);
  jobj_add_single_marked<kBody, 1, 1>(cpu, kJoint, j, tul_jobj::translate + 4, v, joint_header_line::add_translation_y);
  const f64 bottom = call_float_function(cpu, at::Stage_GetCamBoundsBottomOffset, {});
  const f64 y = jobj_get_translation_y<kBody, 2>(cpu, kJoint, rt::read32(cpu, e + sink::jobj));
  // The block keeps falling until its height is at or below the bottom of the camera bounds. Only
  // then are the model hidden and the collision switched off, so it can carry a fighter down until
  // that point.
  if (!fcmp_greater_or_equal(cpu.regs, bottom, y)) return;
  store_f32(cpu, e + sink::fall_speed, 0.0);
  show_joint(cpu, rt::read32(cpu, e + sink::jobj), 0, 0);
  call_from<kBody, at::mpLib_80057BC0>(cpu, {s16_at(cpu, e + sink::coll_joint)});
  // The timer is reused for the time spent away, so it is cleared as the state changes.
  rt::write32(cpu, e + sink::timer, 0);
  rt::write8(cpu, e + sink::state, 4);
}

void block_gone(Cpu& cpu, u32 e) {
  if (i32(rt::read32(cpu, e + sink::timer)) >= i32(param_word(cpu, param::sink_respawn_frames))) {
    // The height is restored first, while the block is still hidden and out of collision.
    // Refreshing or showing it earlier would do so at the place where the fall ended.
    jobj_set_translation_y<kBody, 2, 3>(cpu, kJoint, rt::read32(cpu, e + sink::jobj), f32_at(cpu, e + sink::rest_y));
    call_from<kBody, at::mpLib_80055E9C>(cpu, {s16_at(cpu, e + sink::coll_joint)});
    call_from<kBody, at::mpLib_80057424>(cpu, {s16_at(cpu, e + sink::coll_joint)});
    show_joint(cpu, rt::read32(cpu, e + sink::jobj), 1, 1);
    call_from<kBody, at::mpJointListAdd>(cpu, {s16_at(cpu, e + sink::coll_joint)});
    rt::write32(cpu, e + sink::timer, 0);
    // The flicker bit is cleared so that the first flip gives 1 and hides the block. The increment
    // below then leaves the timer at 1 for the next state.
    clear_byte_bits(cpu, e + sink::flicker, 0x80);
    rt::write8(cpu, e + sink::state, 5);
  }
  bump(cpu, e + sink::timer);
}

void block_returned(Cpu& cpu, u32 e) {
  // The block is already solid while it flickers, but a fighter on it does not start the press:
  // the contact callback starts that from state 0 alone.
  if (multiple_of(rt::read32(cpu, e + sink::timer), param_word(cpu, param::sink_flicker_period))) {
    if (flip_top_bit(cpu, e + sink::flicker) != 0)
      show_joint(cpu, rt::read32(cpu, e + sink::jobj), 0, 2);
    else
      show_joint(cpu, rt::read32(cpu, e + sink::jobj), 1, 3);
  }
  if (i32(rt::read32(cpu, e + sink::timer)) >= i32(param_word(cpu, param::sink_flicker_frames))) {
    // The last flip may have left the block hidden, so it is shown once more before it goes idle.
    // The timer ends at 1 after the increment below, and the contact callback sets it to 0 on the
    // next press.
    show_joint(cpu, rt::read32(cpu, e + sink::jobj), 1, 4);
    rt::write32(cpu, e + sink::timer, 0);
    rt::write8(cpu, e + sink::state, 0);
  }
  bump(cpu, e + sink::timer);
}

void grGildwater_80200C04(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 96);
  const u32 ground = gobj_user_data(cpu, r3(cpu));
  for (u32 i = 0; i < sink::kCount; ++i) {
    const u32 e = block_at(cpu, ground, i);
    // State 0 has no step of its own, as the contact callback starts it. Each block does one step
    // a run, and a change of state takes effect in the next run.
    switch (rt::read8(cpu, e + sink::state)) {
      case 1: block_pressed(cpu, e); break;
      case 2: block_shaking(cpu, e); break;
      case 3: block_falling(cpu, e); break;
      case 4: block_gone(cpu, e); break;
      case 5: block_returned(cpu, e); break;
      default: break;
    }
    // Contacts are cleared after the step for all states, so state 1 sees what the callback has
    // counted since the previous run.
    rt::write32(cpu, e + sink::contacts, 0);
  }
}

// A fighter on a block's joint presses an idle block and is counted.
void grGildwater_802010A4(Cpu& cpu) {
  const u32 ground = gobj_user_data(cpu, r3(cpu)), id = cpu.regs.gpr[4];
  if (contact_class(cpu, cpu.regs.gpr[5]) != kFighter) return;
  for (u32 i = 0; i < sink::kCount; ++i) {
    const u32 e = block_at(cpu, ground, i);
    if (s16_at(cpu, e + sink::coll_joint) != id) continue;
    // The timer is cleared with the change to state 1 because the earlier states can leave a count
    // in it. Contacts in any other state are counted and change nothing else.
    if (rt::read8(cpu, e + sink::state) == 0) {
      rt::write32(cpu, e + sink::timer, 0);
      rt::write8(cpu, e + sink::state, 1);
    }
    bump(cpu, e + sink::contacts);
    return;
  }
}

// ---- Wind ----

// The wind swings within 60 degrees of +x, turns its sense now and then,
// and blows strong or weak.
void grGildwater_80201110(Cpu& cpu) {
  namespace m = main_object;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 ground = gobj_user_data(cpu, r3(cpu));
  // The wind record's address is read from the Ground record for each use. It was stored there by
  // the main object's set-up, which must have run first.
  const auto field = [&](u32 offset) { return rt::read32(cpu, ground + m::wind_record) + offset; };
  const f64 z = f32_at(cpu, field(wind::dir_z));
  const f64 x = f32_at(cpu, field(wind::dir_x));
  // The current angle is worked out from the stored direction, z before x as the function takes
  // them, and then turned by one step. No separate angle has to be kept in step with the
  // direction.
  f64 angle = call_float_function(cpu, at::atan2f, {z, x});
  angle = ppc::fadds(angle, f32_at(cpu, ground + m::wind_turn_step));
  // The clamp does not change the sense of the turn. A wind that reaches the limit stays there
  // until the random flip below turns the step around.
  if (fcmp_greater(cpu.regs, angle, kSwingLimit)) angle = kSwingLimitSingle;
  if (fcmp_less(cpu.regs, angle, -kSwingLimit)) angle = -kSwingLimitSingle;
  // Cosine and sine of the same angle are stored, so the direction has a length of 1 and the
  // strength is kept apart from it.
  store_f32(cpu, field(wind::dir_x), call_float_function(cpu, at::cosf, {angle}));
  store_f32(cpu, field(wind::dir_z), call_float_function(cpu, at::sinf, {angle}));
  const auto randf = [&](u32 site) { return call_float_function(cpu, at::TUL_Randf, {}, site); };
  // The draw is made when the age is a multiple of 30, so in other runs no random number is used
  // up. A draw above 0.5 flips the sign of the turn step.
  if (i32(rt::read32(cpu, field(wind::age))) % 30 == 0 && fcmp_greater(cpu.regs, randf(0), 0.5))
    store_f32(cpu, ground + m::wind_turn_step, ppc::fneg(f32_at(cpu, ground + m::wind_turn_step)));
  // Strong wind turns weak here without a draw, while weak wind turns strong when the draw is
  // above 0.5. An age of 300 is also a multiple of 30, so both draws can happen in one run.
  if (i32(rt::read32(cpu, field(wind::age))) % 300 == 0) {
    if (rt::read32(cpu, ground + m::wind_mode) != 0)
      rt::write32(cpu, ground + m::wind_mode, 0);
    else if (fcmp_greater(cpu.regs, randf(1), 0.5))
      rt::write32(cpu, ground + m::wind_mode, 1);
  }
  const u32 strong = rt::read32(cpu, ground + m::wind_mode);
  const f64 r = randf(2);
  // The strength changes with a new draw each run. With a draw of 0.5 strong wind gets 0.3 * 0.5 +
  // 0.2 = 0.35 and weak wind 0.2 * 0.5 + 0.1 = 0.2.
  store_f32(cpu, field(wind::strength), single(strong != 0 ? ppc::fmadd(0.3, r, 0.2) : ppc::fmadd(0.2, r, 0.1)));
}

// ---- View-triggered platforms ----

// f (r4) on the display object of every joint from r3 on: the joint, then
// its subtree and its following siblings, depth first.
void grGildwater_80201288(Cpu& cpu) {
  const u32 joint = r3(cpu), f = cpu.regs.gpr[4], w = cpu.regs.gpr[5];
  rt::Frame frame = rt::frame_enter(cpu, 40);
  if (joint == 0) return;
  const auto apply = [&](u32 j, u32 site) {
    // A joint without a display object is passed over, but the walk still goes through its
    // children and siblings.
    const u32 d = call_at_site(cpu, at::TUL_JObjGetDObj, site, {j});
    if (d == 0) return;
    set_args(cpu, {d, w});
    // The two low bits are cleared because PowerPC code addresses are multiples of 4 and a branch
    // through a register ignores them.
    call_through_pointer(cpu, f & ~3u, 0, site);
  };
  const auto walk = [&](u32 from, u32 site) { call_at_site(cpu, at::grGildwater_80201288, site, {from, f, w}); };
  apply(joint, 0);
  // The first child, then the next sibling, each with what hangs below and after it.
  u32 site = 0;
  // The first pass handles the child with apply site 1 and walk sites 0 and 1. The second handles
  // the sibling with apply site 2 and walk sites 2 and 3. The counter goes up even when a link is
  // empty, so the numbers stay with their link.
  for (const u32 link : {tul_jobj::child, tul_jobj::next}) {
    if (const u32 c = rt::read32(cpu, joint + link); c != 0) {
      apply(c, site + 1);
      if (const u32 below = rt::read32(cpu, c + tul_jobj::child); below != 0) walk(below, 2 * site);
      if (const u32 after = rt::read32(cpu, c + tul_jobj::next); after != 0) walk(after, 2 * site + 1);
    }
    ++site;
  }
}

u32 table_entry(u32 i) { return at::lbl_803E5014 + view::kSize * i; }
// The array's address is read again on each call, so a pointer to a record should come from here
// and not be worked out by hand.
u32 view_record(Cpu& cpu, u32 ground, u32 i) {
  return rt::read32(cpu, ground + main_object::view_platforms) + view::kSize * i;
}

// The call sites of one swap of models.
struct SwapSites {
  // map and joint are the first of two consecutive sites, for the copy object and then the main
  // one. walk is the single site of the display object walk.
  u32 map, joint, walk;
};

// A platform's model on the main object hidden and the copy object's joint
// shown (out), or the other way back; nothing without either object.
void swap_models(Cpu& cpu, u32 joint, bool out, const SwapSites& sites) {
  const u32 copy = call_at_site(cpu, at::Ground_GetMapGObj, sites.map, {kCopy});
  if (copy == 0) return;
  const u32 main = call_at_site(cpu, at::Ground_GetMapGObj, sites.map + 1, {kMain});
  if (main == 0) return;
  // The same joint number is used in both models, so the copy must have its platforms under the
  // numbers the main model uses.
  if (const u32 a = call_at_site(cpu, at::Ground_801C3FA4, sites.joint, {copy, joint}); a != 0) {
    if (out)
      call_from<kBody, at::TUL_JObjClearFlagsAll>(cpu, {a, kHidden});
    else
      call_from<kBody, at::TUL_JObjSetFlagsAll>(cpu, {a, kHidden});
  }
  // The two models are hidden in different ways. The copy uses the hidden flag of its joints,
  // while the main model has a flag set on its display objects through the walk, so one does not
  // undo the other.
  if (const u32 b = call_at_site(cpu, at::Ground_801C3FA4, sites.joint + 1, {main, joint}); b != 0)
    call_at_site(cpu, at::grGildwater_80201288, sites.walk,
                 {b, out ? at::TUL_DObjSetFlags : at::TUL_DObjClearFlags, 1});
}

void play_view_animation(Cpu& cpu, u32 gobj, u32 joint, u32 animation, u32 site) {
  call_with_floats(cpu, at::grAnime_801C7FF8, {gobj, joint, 2, animation}, {0.0, 1.0}, site);
}

void grGildwater_80201410(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 gobj = r3(cpu), ground = gobj_user_data(cpu, gobj);
  // The array takes 8 * 20 = 160 bytes, and its address goes into the Ground record before the
  // test, which reads it back from there.
  rt::write32(cpu, ground + main_object::view_platforms,
              call_from<kBody, at::TUL_MemAlloc>(cpu, {view::kSize * view::kCount}));
  if (rt::read32(cpu, ground + main_object::view_platforms) == 0)
    call_from<kBody, at::__assert, 0>(cpu, {at::lbl_803E4F24, 1453, at::lbl_803E50B4});
  for (u32 i = 0; i < view::kCount; ++i) {
    const u32 t = table_entry(i);
    const u32 joint = call_from<kBody, at::Ground_801C3FA4, 0>(cpu, {gobj, s16_at(cpu, t + view::joint)});
    rt::write32(cpu, view_record(cpu, ground, i) + view::jobj, joint);
    if (rt::read32(cpu, view_record(cpu, ground, i) + view::jobj) == 0)
      call_from<kBody, at::__assert, 1>(cpu, {at::lbl_803E4F24, 1459, at::lbl_803E50C8});
    // A platform that starts swapped goes straight to state 2 with its collision on. The per-frame
    // step passes over these entries, so they stay that way.
    if (rt::read32(cpu, t + view::start_swapped) != 0) {
      rt::write16(cpu, view_record(cpu, ground, i) + view::state, 2);
      swap_models(cpu, s16_at(cpu, t + view::joint), true, {0, 1, rt::kSoleSite});
      call_from<kBody, at::mpJointListAdd>(cpu, {s16_at(cpu, t + view::coll_joint)});
    } else {
      // The others start out of view: state 0, animation 1 and no collision. The per-frame step
      // brings them in when their joint comes into view.
      rt::write16(cpu, view_record(cpu, ground, i) + view::state, 0);
      play_view_animation(cpu, gobj, s16_at(cpu, t + view::joint), 1, rt::kSoleSite);
      call_from<kBody, at::mpLib_80057BC0>(cpu, {s16_at(cpu, t + view::coll_joint)});
    }
  }
}

// Whether the platform's joint is inside the camera bounds narrowed by 20.
bool in_view(Cpu& cpu, u32 record, u32 position, u32 site) {
  // The joint's position is written to the caller's buffer and tested from there, so the buffer is
  // overwritten with each platform.
  call_at_site(cpu, at::lb_8000B1CC, site, {rt::read32(cpu, record + view::jobj), 0, position});
  call_with_floats(cpu, at::Camera_8003118C, {position}, {-20.0}, site);
  return r3(cpu) != 0;
}

// Back to waiting: the collision joint goes off once no platform that
// shares it is in another state.
void view_platform_back(Cpu& cpu, u32 ground, u32 i) {
  // The search includes platform i itself. Its state must already be 0 when this is called, or it
  // would find itself in use and the collision would never go off.
  for (u32 k = 0; k < view::kCount; ++k)
    if (s16_at(cpu, table_entry(k) + view::coll_joint) == s16_at(cpu, table_entry(i) + view::coll_joint) &&
        rt::read16(cpu, view_record(cpu, ground, k) + view::state) != 0)
      return;
  call_from<kBody, at::mpLib_80057BC0>(cpu, {s16_at(cpu, table_entry(i) + view::coll_joint)});
}

void grGildwater_80201588(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 80);
  const u32 gobj = r3(cpu), ground = gobj_user_data(cpu, gobj), position = cpu.regs.gpr[1] + 0x10;
  if (rt::read32(cpu, ground + main_object::view_platforms) == 0)
    call_from<kBody, at::__assert>(cpu, {at::lbl_803E4F24, 1494, at::lbl_803E50B4});
  for (u32 i = 0; i < view::kCount; ++i) {
    const u32 t = table_entry(i);
    // Entries that start swapped take no part in the view test and keep the copy model for good.
    if (rt::read32(cpu, t + view::start_swapped) != 0) continue;
    const u32 rec = view_record(cpu, ground, i);
    switch (rt::read16(cpu, rec + view::state)) {
      case 0:
        // Coming into view starts animation 2 on the main model and switches the collision on at
        // once, before the animation is over.
        if (!in_view(cpu, rec, position, 0)) break;
        rt::write16(cpu, view_record(cpu, ground, i) + view::state, 1);
        play_view_animation(cpu, gobj, s16_at(cpu, t + view::joint), 2, 0);
        call_from<kBody, at::mpJointListAdd>(cpu, {s16_at(cpu, t + view::coll_joint)});
        call_from<kBody, at::mpLib_80055E9C>(cpu, {s16_at(cpu, t + view::coll_joint)});
        call_from<kBody, at::mpLib_80057424>(cpu, {s16_at(cpu, t + view::coll_joint)});
        break;
      case 1:
        // The copy model takes over when the appearing animation has ended. Until then the main
        // model has to stay visible, as it is the one that is animated.
        if (call_from<kBody, at::grAnime_801C83D0, 0>(cpu, {gobj, s16_at(cpu, t + view::joint), 2}) == 0) break;
        rt::write16(cpu, view_record(cpu, ground, i) + view::state, 2);
        swap_models(cpu, s16_at(cpu, t + view::joint), true, {0, 0, 0});
        break;
      case 2:
        if (in_view(cpu, rec, position, 1)) break;
        rt::write16(cpu, view_record(cpu, ground, i) + view::state, 3);
        // Out of view the steps run backwards: animation 3 starts on the main model and the swap
        // makes that model visible again, so that it can be seen to leave.
        play_view_animation(cpu, gobj, s16_at(cpu, t + view::joint), 3, 1);
        swap_models(cpu, s16_at(cpu, t + view::joint), false, {2, 2, 1});
        break;
      case 3:
        if (call_from<kBody, at::grAnime_801C83D0, 1>(cpu, {gobj, s16_at(cpu, t + view::joint), 2}) == 0) break;
        // The state goes back to 0 before view_platform_back is called, because that function
        // looks at the states of all platforms that share the collision joint.
        rt::write16(cpu, view_record(cpu, ground, i) + view::state, 0);
        play_view_animation(cpu, gobj, s16_at(cpu, t + view::joint), 1, 2);
        view_platform_back(cpu, ground, i);
        break;
      default: break;
    }
  }
}

// ---- Stage queries ----

// The stage's displacement this frame: the path object's last step.
void grGildwater_80201918(Cpu& cpu) {
  // The output address comes in r3 and is copied before the lookup, whose result takes the same
  // register.
  const u32 out = r3(cpu);
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 g = call_from<kBody, at::Ground_GetMapGObj>(cpu, {kPath});
  const u32 p = g != 0 ? gobj_user_data(cpu, g) : 0;
  if (p != 0) {
    // The three words are read before any is written and are copied unchanged. They are the delta
    // stored by the path step, in its unscaled units.
    const u32 x = rt::read32(cpu, p + path::path_delta), y = rt::read32(cpu, p + path::path_delta + 4),
              z = rt::read32(cpu, p + path::path_delta + 8);
    rt::write32(cpu, out, x);
    rt::write32(cpu, out + 4, y);
    rt::write32(cpu, out + 8, z);
    return;
  }
  // Without a path object or its Ground record the caller gets a zero vector, so the output is
  // filled in either case.
  store_f32(cpu, out + 8, 0.0);
  store_f32(cpu, out + 4, 0.0);
  store_f32(cpu, out + 0, 0.0);
}

// r3 = 1 when the collision line is one of the sinking blocks'.
void grGildwater_80201988(Cpu& cpu) {
  const u32 line = r3(cpu);
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 stage = rt::read32(cpu, kStageId);
  // No line at all, or a stage other than this one, gives 0 before the joint is looked up.
  if (line == kNoLine || stage != kThisStage) {
    r3(cpu) = 0;
    return;
  }
  const u32 joint = call_from<kBody, at::mpJointFromLine>(cpu, {line});
  // The subtraction is unsigned, so one comparison checks both ends. Joint 27 gives 0 and 43 gives
  // 16, which are below 17; 44 gives 17, and 26 wraps to a very large number, so both are refused.
  r3(cpu) = joint - kFirstBlockJoint < kBlockJoints ? 1 : 0;
}

// ---- Display objects ----

// All display objects of a joint shown (r4 nonzero) or hidden.
void grGildwater_80201B60(Cpu& cpu) {
  const u32 joint = r3(cpu), show = cpu.regs.gpr[4];
  rt::Frame frame = rt::frame_enter(cpu, 32);
  // The display objects form a list linked at +0x04, and the same flag bit is cleared or set on
  // each. The joint's children are not visited, unlike in grGildwater_80201288.
  for (u32 d = call_from<kBody, at::TUL_JObjGetDObj>(cpu, {joint}); d != 0; d = rt::read32(cpu, d + 0x04)) {
    if (show != 0)
      call_from<kBody, at::TUL_DObjClearFlags>(cpu, {d, 1});
    else
      call_from<kBody, at::TUL_DObjSetFlags>(cpu, {d, 1});
  }
}

namespace rk = rt::return_kind;

// Several entries share general bodies: empty ports, fixed returns and the stage helpers. The
// addresses used as callbacks above, such as fn_80200460 and grGildwater_802010A4, must be listed
// here for the guest address to lead to its function.
constexpr Port kPorts[] = {
    {at::grGildwater_801FF164, rt::empty_port, rk::none},
    {at::grGildwater_801FF168, grGildwater_801FF168, rk::none},
    {at::grGildwater_801FF298, rt::empty_port, rk::none},
    {at::grGildwater_801FF29C, start_enemy_generator, rk::none},
    {at::grGildwater_801FF2C0, rt::return_zero_port, rk::r3},
    {at::grGildwater_801FF2C8, grGildwater_801FF2C8, rk::r3},
    {at::grGildwater_801FF3B4, play_first_animation, rk::none},
    {at::grGildwater_801FF3E0, rt::return_zero_port, rk::r3},
    {at::grGildwater_801FF3E8, rt::empty_port, rk::none},
    {at::grGildwater_801FF3EC, rt::empty_port, rk::none},
    {at::grGildwater_801FF3F0, first_animation_in_pass<at::grGildwater_801FF3F0, 2, 24>, rk::none},
    {at::grGildwater_801FF434, rt::return_zero_port, rk::r3},
    {at::grGildwater_801FF43C, rt::empty_port, rk::none},
    {at::grGildwater_801FF440, rt::empty_port, rk::none},
    {at::grGildwater_801FF444, grGildwater_801FF444, rk::none},
    {at::grGildwater_801FF5B4, grGildwater_801FF5B4, rk::none},
    {at::grGildwater_801FF6CC, rt::return_zero_port, rk::r3},
    {at::grGildwater_801FF6D4, grGildwater_801FF6D4, rk::none},
    {at::grGildwater_801FF738, rt::empty_port, rk::none},
    {at::grGildwater_801FF73C, grGildwater_801FF73C, rk::none},
    {at::grGildwater_801FF794, rt::return_zero_port, rk::r3},
    {at::grGildwater_801FF79C, rt::empty_port, rk::none},
    {at::grGildwater_801FF7A0, rt::empty_port, rk::none},
    {at::grGildwater_801FF7A4, grGildwater_801FF7A4, rk::none},
    {at::grGildwater_801FF8DC, rt::return_zero_port, rk::r3},
    {at::grGildwater_801FF8E4, grGildwater_801FF8E4, rk::none},
    {at::grGildwater_801FF920, rt::empty_port, rk::none},
    {at::grGildwater_801FF924, grGildwater_801FF924, rk::none},
    {at::grGildwater_801FFAD4, rt::return_zero_port, rk::r3},
    {at::grGildwater_801FFADC, grGildwater_801FFADC, rk::none},
    {at::grGildwater_80200070, rt::empty_port, rk::none},
    {at::grGildwater_80200074, grGildwater_80200074, rk::none},
    {at::grGildwater_8020014C, rt::return_zero_port, rk::r3},
    {at::grGildwater_80200154, grGildwater_80200154, rk::none},
    {at::grGildwater_8020045C, rt::empty_port, rk::none},
    {at::fn_80200460, fn_80200460, rk::none},
    {at::grGildwater_80200540, grGildwater_80200540, rk::none},
    {at::grGildwater_80200578, grGildwater_80200578, rk::none},
    {at::grGildwater_8020071C, grGildwater_8020071C, rk::none},
    {at::grGildwater_80200B48, grGildwater_80200B48, rk::none},
    {at::grGildwater_80200C04, grGildwater_80200C04, rk::none},
    {at::grGildwater_802010A4, grGildwater_802010A4, rk::none},
    {at::grGildwater_80201110, grGildwater_80201110, rk::none},
    {at::grGildwater_80201288, grGildwater_80201288, rk::none},
    {at::grGildwater_80201410, grGildwater_80201410, rk::none},
    {at::grGildwater_80201588, grGildwater_80201588, rk::none},
    {at::grGildwater_80201918, grGildwater_80201918, rk::none},
    {at::grGildwater_80201988, grGildwater_80201988, rk::r3},
    {at::grGildwater_80201B60, grGildwater_80201B60, rk::none},
    {at::fn_80201BE0, draw_unless_paused_view, rk::none},
    {at::grGildwater_80201C50, rt::return_zero_port, rk::r3},
    {at::grGildwater_80201C58, rt::return_one_port, rk::r3},
};
// Ascending order is checked at build time, so a new entry goes in by address.
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_gr_grgildwater
