// The stage glassby: its set-up, the plain scenery, the sprung platforms that
// give under what stands on them, the collapsing platform, and the passers
// that cross the stage in two lanes carrying items that can be struck.
#include <utility>

#include "game/port.h"
#include "game/records/gobj.h"
#include "game/records/ground.h"
#include "game/records/tul_jobj.h"
#include "game/shared/empty_ports.h"
#include "game/shared/float_call.h"
#include "game/shared/float_compare.h"
#include "game/shared/inline_joint_steps.h"
#include "game/shared/stack_conversions.h"
#include "game/shared/stage_map_object_steps.h"
#include "game/shared/stage_unit_steps.h"
#include "game/shared/word_copy.h"
#include "rt/stand_ins.h"

namespace korv::game::tu::u_vantor_gr_grglassby {
namespace {

namespace at {
// Guest functions and data are named by address. Calls go out through call_from, call_at_site or
// call_with_floats, and data is read through rt::read32 or f32_at, so none of these may be used as
// a host pointer.
constexpr u32 lb_8000B1CC = 0x8000B1CC;
constexpr u32 lb_800115F4 = 0x800115F4;
constexpr u32 Camera_80029020 = 0x80029020;
constexpr u32 Camera_800307D0 = 0x800307D0;
constexpr u32 mpJointListAdd = 0x80057638;
constexpr u32 mpLib_80057BC0 = 0x80057BC0;
constexpr u32 mpJointSetCb1 = 0x800580C8;
constexpr u32 ftLib_GetPos = 0x80086644;
constexpr u32 gm_8016C6C0 = 0x8016C6C0;
constexpr u32 Ground_801C10B8 = 0x801C10B8;
constexpr u32 Ground_InitMapColl = 0x801C2ED0;
constexpr u32 Ground_UpdateMapColl = 0x801C2FE0;
constexpr u32 Ground_801C39C0 = 0x801C39C0;
constexpr u32 Ground_801C3BB4 = 0x801C3BB4;
constexpr u32 Ground_801C3FA4 = 0x801C3FA4;
constexpr u32 Ground_801C4E70 = 0x801C4E70;
constexpr u32 Ground_801C53EC = 0x801C53EC;
constexpr u32 Ground_801C5440 = 0x801C5440;
constexpr u32 Ground_801C5544 = 0x801C5544;
constexpr u32 Ground_801C5784 = 0x801C5784;
constexpr u32 Ground_801C5794 = 0x801C5794;
constexpr u32 grDatFiles_801C6330 = 0x801C6330;
constexpr u32 grAnime_801C7FF8 = 0x801C7FF8;
constexpr u32 grAnime_801C8138 = 0x801C8138;
constexpr u32 grAnime_801C83D0 = 0x801C83D0;
constexpr u32 grMaterial_801C8CFC = 0x801C8CFC;
constexpr u32 grMaterial_801C8E08 = 0x801C8E08;
constexpr u32 grLib_801C96F8 = 0x801C96F8;
constexpr u32 grLib_801C9808 = 0x801C9808;
constexpr u32 grLib_801C9834 = 0x801C9834;
constexpr u32 grGlassby_801E3734 = 0x801E3734;
constexpr u32 grGlassby_801E3738 = 0x801E3738;
constexpr u32 grGlassby_801E37C4 = 0x801E37C4;
constexpr u32 grGlassby_801E37C8 = 0x801E37C8;
constexpr u32 grGlassby_801E37EC = 0x801E37EC;
constexpr u32 grGlassby_801E37F4 = 0x801E37F4;
constexpr u32 grGlassby_801E38DC = 0x801E38DC;
constexpr u32 grGlassby_801E3920 = 0x801E3920;
constexpr u32 grGlassby_801E3928 = 0x801E3928;
constexpr u32 grGlassby_801E392C = 0x801E392C;
constexpr u32 grGlassby_801E3930 = 0x801E3930;
constexpr u32 grGlassby_801E3A34 = 0x801E3A34;
constexpr u32 grGlassby_801E3C58 = 0x801E3C58;
constexpr u32 grGlassby_801E3C60 = 0x801E3C60;
constexpr u32 grGlassby_801E3CE0 = 0x801E3CE0;
constexpr u32 grGlassby_801E3CE4 = 0x801E3CE4;
constexpr u32 grGlassby_801E3D98 = 0x801E3D98;
constexpr u32 grGlassby_801E3DA0 = 0x801E3DA0;
constexpr u32 grGlassby_801E40E0 = 0x801E40E0;
constexpr u32 grGlassby_801E40E4 = 0x801E40E4;
constexpr u32 grGlassby_801E41B0 = 0x801E41B0;
constexpr u32 grGlassby_801E41C8 = 0x801E41C8;
constexpr u32 grGlassby_801E43D8 = 0x801E43D8;
constexpr u32 grGlassby_801E43E0 = 0x801E43E0;
constexpr u32 grGlassby_801E502C = 0x801E502C;
constexpr u32 grGlassby_801E5030 = 0x801E5030;
constexpr u32 grGlassby_801E5140 = 0x801E5140;
constexpr u32 grGlassby_801E5194 = 0x801E5194;
constexpr u32 grGlassby_801E5214 = 0x801E5214;
constexpr u32 grGlassby_801E54B4 = 0x801E54B4;
constexpr u32 grGlassby_801E5538 = 0x801E5538;
constexpr u32 grGlassby_801E56FC = 0x801E56FC;
constexpr u32 grGlassby_801E5760 = 0x801E5760;
constexpr u32 grGlassby_801E5768 = 0x801E5768;
constexpr u32 Item_80268E5C = 0x80268E5C;
constexpr u32 it_80274C60 = 0x80274C60;
constexpr u32 un_802FD604 = 0x802FD604;
constexpr u32 un_802FD65C = 0x802FD65C;
constexpr u32 un_802FD8A0 = 0x802FD8A0;
constexpr u32 TUL_JObjSetFlagsAll = 0x80371D9C;
constexpr u32 TUL_JObjClearFlagsAll = 0x80371F9C;
constexpr u32 TUL_Randf = 0x80380528;
constexpr u32 TUL_Randi = 0x80380580;
constexpr u32 __assert = 0x80388220;
constexpr u32 lbl_803B80C0 = 0x803B80C0;  // the passer process's first position buffer
constexpr u32 grGs_803E27E0 = 0x803E27E0;
constexpr u32 lbl_803E288C = 0x803E288C;  // the failed-creation report
constexpr u32 lbl_803E28B0 = 0x803E28B0;  // the unit's file name
constexpr u32 lbl_803E28BC = 0x803E28BC;  // the missing camera subject
constexpr u32 lbl_803E2910 = 0x803E2910;  // a rotation set on a quaternion joint
constexpr u32 lbl_804D4690 = 0x804D4690;  // the joint header's file name
constexpr u32 lbl_804D4698 = 0x804D4698;  // a null joint
constexpr u32 lbl_804D46A0 = 0x804D46A0;  // the missing stage-file record
// This cell holds a pointer to the parameter block, not the block itself. params() follows it
// again on each use.
constexpr u32 yakumono_param = 0x804D69C0;
constexpr u32 grGs_804D69C4 = 0x804D69C4;
// The passer process reads these single floats from guest memory. Two of them are the ends of the
// crossing in x: lane 1 is placed at lbl_804DB2B8 and ends at or below lbl_804DB2C8, and lane 2 is
// placed at lbl_804DB2C8 and ends at or above lbl_804DB2B8. Changing either one moves a start and
// an end together.
constexpr u32 lbl_804DB2A8 = 0x804DB2A8;
constexpr u32 lbl_804DB2AC = 0x804DB2AC;
constexpr u32 lbl_804DB2B8 = 0x804DB2B8;
constexpr u32 lbl_804DB2BC = 0x804DB2BC;
constexpr u32 lbl_804DB2C0 = 0x804DB2C0;
constexpr u32 lbl_804DB2C4 = 0x804DB2C4;
constexpr u32 lbl_804DB2C8 = 0x804DB2C8;
constexpr u32 lbl_804DB2CC = 0x804DB2CC;
constexpr u32 lbl_804DB2D0 = 0x804DB2D0;
constexpr u32 lbl_804DB2D4 = 0x804DB2D4;
constexpr u32 lbl_804DB2D8 = 0x804DB2D8;
constexpr u32 lbl_804DB2DC = 0x804DB2DC;
constexpr u32 TUL_GObjPLinkHead = 0x804D782C;
}  // namespace at

// The passer object's Ground fields.
namespace passer {
constexpr u32 held = 0xC4;   // bit 0x80: the process waits for the start
constexpr u32 roots = 0xC8;  // five joints, entry 4 the idle index's
constexpr u32 items = 0xDC;
constexpr u32 effects = 0xF0;
// Lane 1's states are 0 place, 1 wait, 2 watch the fighters, 3 delay, 4 struck, 5 crossing and 6
// crossing after a hit. Within a crossing step1 is 0 before the passing sound, 1 after it, 2 once
// a fighter was alerted and 4 when no more warnings are due. The index and state are signed bytes.
constexpr u32 index1 = 0x104, state1 = 0x105, timer1 = 0x108, step1 = 0x110, speed1 = 0x114;
// Lane 2 uses states 0, 1, 2 and 5 with the same meaning, except that its state 2 only runs a
// timer. Its step is 0 before the passing sound and 4 after it.
constexpr u32 index2 = 0x118, state2 = 0x119, timer2 = 0x11C, step2 = 0x124, speed2 = 0x128;
// Index 4 means that no passer has been drawn yet. Entry 4 of roots and effects is filled with
// passer 3's joints, so the process can look up joints by index before the first draw. The items
// have no entry 4, so an item may be looked up only after a draw.
constexpr u32 kIdle = 4;
}  // namespace passer

// The passer process's guest frame.
namespace passer_frame {
constexpr u32 kSize = 176;
// Camera_800307D0 fills these three words each frame, before either lane runs. They are compared
// with a passer's x, so they describe the view's horizontal extent.
constexpr u32 view_high = 0x6C, view_centre = 0x70, view_low = 0x74;
constexpr u32 position = 0x7C;
// Scratch space that truncate_through uses when a parameter is turned into a frame count.
constexpr u32 conversion = 0x88;
}  // namespace passer_frame

// The sprung platforms object's Ground fields and its two platform records.
namespace sprung {
constexpr u32 platforms = 0xC4;
// Two records of 28 bytes from 0xC4 end at 0xFC, exactly where effect_timer starts, so a third
// record or a longer one would overwrite the timer.
constexpr u32 kPlatformSize = 28;
constexpr u32 effect_timer = 0xFC, effect = 0x100, camera_box = 0x104;
}  // namespace sprung
namespace platform {
// These are guest floats except for joint, which is a guest pointer. The target is rebuilt from
// the loads each frame, while offset and speed carry the spring's motion from one frame to the
// next.
constexpr u32 joint = 0x00, rest = 0x04, target = 0x08, offset = 0x0C, speed = 0x10;
constexpr u32 contacts = 0x14, last_contacts = 0x16, cooldown = 0x18, kicked = 0x1A;  // u16
}  // namespace platform

// The collapsing platform object's Ground fields.
namespace collapse {
// The update and the contact callback write their choice to next. Only the end of the update
// copies it to state, which is where the entry actions run.
constexpr u32 state = 0xC4, next = 0xC6;  // u16
constexpr u32 contacts = 0xC8, frames = 0xCC, timer = 0xD0;
}  // namespace collapse

// The stage parameter block.
namespace param {
// The fields are read as floats, including those that serve as frame counts. Counts are truncated
// toward zero at the moment of use, so 90.9 gives 90.
constexpr u32 kick = 0x00, top_speed = 0x04, settle_speed = 0x08, settle_distance = 0x0C;
constexpr u32 damping = 0x10, gain = 0x14, bias = 0x18, limit = 0x1C, load = 0x20;
constexpr u32 pause_a = 0x24, pause_b = 0x28, effect_a = 0x2C, effect_b = 0x30;
constexpr u32 threshold1 = 0x34, threshold2 = 0x38, away_low = 0x3C, away_high = 0x40;
constexpr u32 placed_wait = 0x44, watch = 0x48, delay_middle = 0x4C, delay_last = 0x50;
constexpr u32 speed_base = 0x54, speed_spread = 0x58, spin = 0x5C, warning = 0x60, lookahead = 0x64;
}  // namespace param

// CameraBox fields of the sprung platforms' subject.
namespace box {
constexpr u32 active = 0x08, position = 0x10, position_copy = 0x1C;
constexpr u32 left = 0x40, right = 0x44, top = 0x48, bottom = 0x4C, factor = 0x50;
}  // namespace box

constexpr JointHeaderTexts kJoint{at::lbl_804D4690, at::lbl_804D4698, at::lbl_803E2910};
// These line numbers, together with the file names in kJoint or lbl_803E28B0, are what a failing
// assert reports. Each belongs to one kind of joint access, so a new access needs the number of
// its own kind.
constexpr u32 kLineSetX = 932, kLineSetY = 947, kLineSetZ = 962, kLineSetRotY = 660;
constexpr u32 kLineAddRotY = 1041, kLineAddX = 1102, kLineGetX = 993, kLineGetY = 1006;
constexpr u32 kLineNoRecord = 1319, kLineNoCamera = 331, kReportLine = 235;
constexpr u32 kHidden = tul_jobj::JObjFlagHidden;
constexpr u32 kCollapseFirstSound = 390003, kCollapseSound = 390004, kPlatformSound = 390005;
constexpr u32 kStruckSound = 390012, kStruckSoundAlt = 390013;
// An effect number goes together with a bank argument: kPasserParticles is passed with 0, the
// other two with kEffectBank.
constexpr u32 kPasserParticles = 44, kPlatformEffect = 30003, kTimedEffect = 30000, kEffectBank = 30;
// Byte offset of the fighters' list head within the table that TUL_GObjPLinkHead points to.
constexpr u32 kFighterList = 0x20;

constexpr MapObjectTable kMapObjects{at::grGs_803E27E0, at::lbl_803E288C, at::lbl_803E28B0, kReportLine, 4};

// This is a reference to the live register, which carries both the first argument and a call's
// result. The methods therefore copy their argument out of it before making a call that would
// overwrite it.
u32& r3(Cpu& cpu) { return cpu.regs.gpr[3]; }
u32 record_of(Cpu& cpu, u32 gobj) { return rt::read32(cpu, gobj + tul_gobj::user_data); }
u32 params(Cpu& cpu) { return rt::read32(cpu, at::yakumono_param); }
// The block pointer is loaded again for each field, so no method holds a stale copy of it across a
// call.
f64 param_f(Cpu& cpu, u32 field) { return f32_at(cpu, params(cpu) + field); }
// Sign-extends the byte, so 0xFF reads as -1 and not as 255.
i32 s8_at(Cpu& cpu, u32 addr) { return i32(i8(rt::read8(cpu, addr))); }
void set_byte_bit(Cpu& cpu, u32 addr, u8 mask) { rt::write8(cpu, addr, u8(rt::read8(cpu, addr) | mask)); }
// The result comes back in the first float register, so it has to be taken before another call
// that returns a float.
f64 randf(Cpu& cpu, u32 site) {
  call_at_site(cpu, at::TUL_Randf, site);
  return cpu.regs.fpr[1].ps0;
}
// The result is 0 when the list is empty. The loops over fighters test for that before they touch
// a fighter.
u32 first_fighter(Cpu& cpu) { return rt::read32(cpu, rt::read32(cpu, at::TUL_GObjPLinkHead) + kFighterList); }
u32 next_gobj(Cpu& cpu, u32 gobj) { return rt::read32(cpu, gobj + tul_gobj::p_next); }

// ---- Stage frame ----

void grGlassby_801E3738(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, guest_frame_size(cpu, at::grGlassby_801E3738));
  // Parameter reads go through this pointer, so it is set before any object is created: the sprung
  // platforms' set-up already draws its first pause from the block.
  keep_parameter_block<kBody>(cpu, at::yakumono_param);
  mark_stage_with_own_objects(cpu);
  // The braces hold the object's number, and the last template number tells apart the calls to one
  // target within a function. Objects are created in the order 0, 2, 5, 4, 3, which is not numeric
  // order.
  call_from<kBody, at::grGlassby_801E37F4, 0>(cpu, {0});
  call_from<kBody, at::grGlassby_801E37F4, 1>(cpu, {2});
  call_from<kBody, at::grGlassby_801E37F4, 2>(cpu, {5});
  call_from<kBody, at::grGlassby_801E37F4, 3>(cpu, {4});
  call_from<kBody, at::grGlassby_801E37F4, 4>(cpu, {3});
  // The record is handed on as it comes back, which is 0 when the stage file entry has no file
  // behind it.
  const u32 record = call_from<kBody, at::grGlassby_801E56FC>(cpu);
  call_from<kBody, at::un_802FD8A0>(cpu, {record});
  call_from<kBody, at::un_802FD65C>(cpu);
  call_from<kBody, at::Ground_801C39C0>(cpu);
  call_from<kBody, at::Ground_801C3BB4>(cpu);
}

void grGlassby_801E37F4(Cpu& cpu) { create_map_object<at::grGlassby_801E37F4>(cpu, kMapObjects); }

// ---- Sprung platforms ----

// A count of the parameter block: a float truncated toward zero, in
// registers (this object's conversions write nothing to the frame).
u32 count_of(Cpu& cpu, u32 field) { return u32(ppc::truncate_to_i32(param_f(cpu, field))); }

// The range draw of two counts, A's converted first.
template <u32 RandiK>
u32 range_draw(Cpu& cpu, u32 a_field, u32 b_field) {
  // The two conversions are separate statements because the order of evaluation of function
  // arguments is unspecified in C++.
  const u32 a = count_of(cpu, a_field);
  const u32 b = count_of(cpu, b_field);
  return random_between<kBody, RandiK>(cpu, a, b);
}

// Finishes the sprung platforms after their set-up, which registers this function through
// Ground_801C10B8. It connects map joints 0 and 1 to the load callback and creates the camera
// subject that the update switches on and off. Until it has run, camera_box is 0 and the update
// leaves the subject alone.
void grGlassby_801E3930(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, guest_frame_size(cpu, at::grGlassby_801E3930));
  const u32 ground = record_of(cpu, r3(cpu));
  // The ground record is passed along because the callback gets it back as its first argument and
  // finds the platform records from it.
  call_from<kBody, at::mpJointSetCb1, 0>(cpu, {0, ground, at::grGlassby_801E54B4});
  call_from<kBody, at::mpJointSetCb1, 1>(cpu, {1, ground, at::grGlassby_801E54B4});
  rt::write32(cpu, ground + sprung::camera_box, call_from<kBody, at::Camera_80029020>(cpu));
  if (rt::read32(cpu, ground + sprung::camera_box) == 0)
    call_from<kBody, at::__assert>(cpu, {at::lbl_803E28B0, kLineNoCamera, at::lbl_803E28BC});
  // The subject's address is read from the record again for each field instead of being kept in a
  // local.
  const auto box_at = [&](u32 field) { return rt::read32(cpu, ground + sprung::camera_box) + field; };
  store_f32(cpu, box_at(box::left), -40.0);
  store_f32(cpu, box_at(box::right), 40.0);
  store_f32(cpu, box_at(box::top), 20.0);
  store_f32(cpu, box_at(box::bottom), -20.0);
  store_f32(cpu, box_at(box::factor), 1.0);
  store_f32(cpu, box_at(box::position + 0), 0.0);
  store_f32(cpu, box_at(box::position + 4), 0.0);
  store_f32(cpu, box_at(box::position + 8), 0.0);
  const u32 b = rt::read32(cpu, ground + sprung::camera_box);
  // The position is copied as three whole words after it has been written, so position_copy holds
  // exactly the same bits.
  const u32 x = rt::read32(cpu, b + box::position), y = rt::read32(cpu, b + box::position + 4),
            z = rt::read32(cpu, b + box::position + 8);
  rt::write32(cpu, b + box::position_copy, x);
  rt::write32(cpu, b + box::position_copy + 4, y);
  rt::write32(cpu, b + box::position_copy + 8, z);
  // The subject becomes active only after its bounds and both positions are filled in.
  rt::write32(cpu, box_at(box::active), 1);
}

// One platform record from its joint: the rest height and cleared motion.
template <u32 JointK, u32 AssertK>
void init_platform(Cpu& cpu, u32 gobj, u32 rec, u32 joint_index) {
  // The two template numbers are the call sites of the joint lookup and of the null-joint assert.
  // They differ for each platform because both calls belong to one guest function.
  rt::write32(cpu, rec + platform::joint, call_from<kBody, at::Ground_801C3FA4, JointK>(cpu, {gobj, joint_index}));
  const u32 j = rt::read32(cpu, rec + platform::joint);
  // The rest height is the joint's current y, so this has to run before the spring first moves the
  // joint. Later updates write y from this value, and taking it again from a displaced joint would
  // make the displacement permanent.
  store_f32(cpu, rec + platform::rest,
            get_joint_single<kBody, AssertK>(cpu, kJoint, j, tul_jobj::translate + 4, kLineGetY));
  store_f32(cpu, rec + platform::target, 0.0);
  store_f32(cpu, rec + platform::offset, 0.0);
  // Starting with contacts equal to last_contacts, and with kicked and cooldown at 0, keeps the
  // first update from playing the platform sound for a change that never happened.
  for (const u32 field : {platform::last_contacts, platform::contacts, platform::kicked, platform::cooldown})
    rt::write16(cpu, rec + field, 0);
}

// Sets up the object that holds both sprung platforms and the timed effect. The platform records
// are filled from joints 14 and 15, the effect starts in its pause, and the camera subject is left
// to the callback registered near the end.
void grGlassby_801E3A34(Cpu& cpu) {
  constexpr u32 self = at::grGlassby_801E3A34;
  rt::Frame frame = rt::frame_enter(cpu, guest_frame_size(cpu, self));
  const u32 gobj = r3(cpu), ground = record_of(cpu, gobj);
  const u32 root = rt::read32(cpu, gobj + tul_gobj::object);
  call_from<kBody, at::Ground_InitMapColl>(cpu, {root, rt::read32(cpu, ground + ground::map_index)});
  call_from<kBody, at::grAnime_801C8138>(cpu, {gobj, rt::read32(cpu, ground + ground::map_index), 0});
  // Only this bit is added; the other draw flags keep their values.
  set_byte_bit(cpu, ground + ground::draw_flags, 0x04);
  // A zero here tells the update that there is no camera subject yet. The registered callback
  // stores the real one.
  rt::write32(cpu, ground + sprung::camera_box, 0);
  const u32 rec0 = ground + sprung::platforms, rec1 = rec0 + sprung::kPlatformSize;
  // init_platform clears the rest of the motion but not the speed, so each call needs this store
  // beside it.
  store_f32(cpu, rec0 + platform::speed, 0.0);
  init_platform<0, 0>(cpu, gobj, rec0, 14);
  store_f32(cpu, rec1 + platform::speed, 0.0);
  init_platform<1, 1>(cpu, gobj, rec1, 15);
  // The object begins without an effect, so the first timer is a pause. The parameter at pause_b
  // is converted before the one at pause_a.
  rt::write32(cpu, ground + sprung::effect_timer, range_draw<rt::kSoleSite>(cpu, param::pause_b, param::pause_a));
  rt::write32(cpu, ground + sprung::effect, 0);
  mark_reference_joints<kBody, 2>(cpu, gobj, {21, 18, 20, 19, 17, 16});
  call_from<kBody, at::Ground_801C10B8>(cpu, {gobj, at::grGlassby_801E3930});
  call_from<kBody, at::Ground_UpdateMapColl>(cpu, {gobj});
}

// The per-frame update. The springs write the platform joints first, then the timed effect and the
// camera subject are handled, and the map collision is updated last so that it works from this
// frame's joint positions.
void grGlassby_801E3C60(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, guest_frame_size(cpu, at::grGlassby_801E3C60));
  const u32 gobj = r3(cpu), ground = record_of(cpu, gobj);
  call_from<kBody, at::grGlassby_801E5214>(cpu, {gobj});
  call_from<kBody, at::grGlassby_801E5538>(cpu, {gobj});
  if (rt::read32(cpu, ground + sprung::camera_box) != 0) {
    // The subject is off while a passer is announced.
    const u32 signal = call_from<kBody, at::Ground_801C5794>(cpu);
    rt::write32(cpu, rt::read32(cpu, ground + sprung::camera_box) + box::active, signal != 0 ? 0 : 1);
  }
  call_from<kBody, at::lb_800115F4>(cpu);
  call_from<kBody, at::Ground_UpdateMapColl>(cpu, {gobj});
}

// ---- Collapsing platform ----

void grGlassby_801E3CE4(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, guest_frame_size(cpu, at::grGlassby_801E3CE4));
  const u32 gobj = r3(cpu), ground = record_of(cpu, gobj);
  const u32 root = rt::read32(cpu, gobj + tul_gobj::object);
  call_from<kBody, at::Ground_InitMapColl>(cpu, {root, rt::read32(cpu, ground + ground::map_index)});
  // Animation 0 is set at frame 0 with rate 0, so the model stands still in its first pose.
  call_with_floats(cpu, at::grAnime_801C7FF8, {gobj, 0, 7, 0}, {0.0, 0.0});
  // State 0xFFFF matches no case and differs from next, so the first update goes through the
  // change into state 0. Contacts before that update are counted, but they choose no animation
  // because the callback acts only in states 0 and 3.
  rt::write16(cpu, ground + collapse::state, 0xFFFF);
  rt::write16(cpu, ground + collapse::next, 0);
  rt::write32(cpu, ground + collapse::contacts, 0);
  rt::write32(cpu, ground + collapse::frames, 0);
  rt::write32(cpu, ground + ground::update_cb, 0);
  rt::write32(cpu, ground + ground::late_update_cb, 0);
  set_byte_bit(cpu, ground + ground::draw_flags, 0x04);
  call_from<kBody, at::mpJointSetCb1, 0>(cpu, {3, ground, at::grGlassby_801E40E4});
  call_from<kBody, at::mpJointSetCb1, 1>(cpu, {4, ground, at::grGlassby_801E40E4});
}

// The arguments 0 and 7 are the same ones the animation is started with, so the question is put to
// the same part of the model.
bool animation_ended(Cpu& cpu, u32 gobj, u32 site) {
  return call_at_site(cpu, at::grAnime_801C83D0, site, {gobj, 0, 7}) != 0;
}

void collapse_sound(Cpu& cpu, u32 ground, u32 id, u32 site) {
  call_at_site(cpu, at::Ground_801C5440, site, {ground, 0, id});
}

// Animation `number` of the model from its start at rate 1.
void play_collapse_animation(Cpu& cpu, u32 gobj, u32 number, u32 site) {
  call_with_floats(cpu, at::grAnime_801C7FF8, {gobj, 0, 7, number}, {0.0, 1.0}, site);
}

// Runs the collapsing platform. State 0 waits whole and 3 waits damaged; 1 and 4 are reactions
// that fall back to 0 and 3, and 2 leads from 0 to 3. State 5 is the collapse, 6 the time away and
// 7 the flashing return to 0. The first switch decides from the current state and the second
// carries out the entry of a new one. States 0 and 3 have no case here because only the contact
// callback moves them on.
void grGlassby_801E3DA0(Cpu& cpu) {
  constexpr u32 self = at::grGlassby_801E3DA0;
  rt::Frame frame = rt::frame_enter(cpu, guest_frame_size(cpu, self));
  const u32 gobj = r3(cpu), ground = record_of(cpu, gobj);
  const u32 root = rt::read32(cpu, gobj + tul_gobj::object);
  // The count is raised before the switch and cleared on a change of state, so the first update
  // after a change sees 1 and a test for 140 is met on the 140th.
  rt::write32(cpu, ground + collapse::frames, rt::read32(cpu, ground + collapse::frames) + 1);
  const auto frames_are = [&](u32 n) { return rt::read32(cpu, ground + collapse::frames) == n; };
  const auto set_next = [&](u32 s) { rt::write16(cpu, ground + collapse::next, u16(s)); };
  switch (rt::read16(cpu, ground + collapse::state)) {
    case 1:
      if (animation_ended(cpu, gobj, 0)) set_next(0);
      break;
    case 2:
      if (frames_are(140)) collapse_sound(cpu, ground, kCollapseFirstSound, 0);
      if (animation_ended(cpu, gobj, 1)) set_next(3);
      break;
    case 4:
      if (animation_ended(cpu, gobj, 2)) set_next(3);
      break;
    case 5: {
      if (frames_are(70) || frames_are(130)) collapse_sound(cpu, ground, kCollapseSound, 1);
      if (animation_ended(cpu, gobj, 3)) {
        // The time away is low + (high - low) * f, truncated. With limits of 600 and 1200 and a
        // draw of 0.5 it is 900 frames.
        const f64 f = randf(cpu, rt::kSoleSite);
        const f64 low = param_f(cpu, param::away_low);
        const f64 span = ppc::fsubs(param_f(cpu, param::away_high), low);
        const f64 away = ppc::fmadds(span, f, param_f(cpu, param::away_low));
        rt::write32(cpu, ground + collapse::timer, u32(ppc::truncate_to_i32(away)));
        set_next(6);
      }
      // The platform's two map joints are dealt with separately, joint 3 on the 20th frame of the
      // collapse and joint 4 on the 90th. State 7 calls mpJointListAdd for both when the platform
      // comes back.
      if (frames_are(20))
        call_from<kBody, at::mpLib_80057BC0, 0>(cpu, {3});
      else if (frames_are(90))
        call_from<kBody, at::mpLib_80057BC0, 1>(cpu, {4});
      break;
    }
    case 6: {
      // The old value is tested after the lower one is stored, and only a negative one ends the
      // wait. A timer of N therefore lasts N + 2 updates: with 2 the values seen are 2, 1, 0 and
      // -1.
      const u32 t = rt::read32(cpu, ground + collapse::timer);
      rt::write32(cpu, ground + collapse::timer, t - 1);
      if (i32(t) < 0) {
        set_next(7);
        rt::write32(cpu, ground + collapse::timer, 60);
      }
      break;
    }
    case 7: {
      // The platform flashes back: parts 5, 2 and 4 hidden two runs in four.
      if (rt::read32(cpu, ground + collapse::timer) & 2) {
        for (const auto& [part, k] : {std::pair{5u, 0u}, std::pair{2u, 1u}, std::pair{4u, 2u}}) {
          const u32 j = call_at_site(cpu, at::Ground_801C3FA4, k, {gobj, part});
          call_at_site(cpu, at::TUL_JObjSetFlagsAll, k, {j, kHidden});
        }
      } else {
        // Showing works from the root, so one call covers the parts that were hidden one by one.
        call_from<kBody, at::TUL_JObjClearFlagsAll, 0>(cpu, {root, kHidden});
      }
      const u32 t = rt::read32(cpu, ground + collapse::timer);
      rt::write32(cpu, ground + collapse::timer, t - 1);
      if (i32(t) < 0) {
        // The last value seen is -1, which has bit 1 set, so the parts were hidden just above in
        // this same update. Without this call the platform would go back to state 0 with those
        // parts invisible.
        call_from<kBody, at::TUL_JObjClearFlagsAll, 1>(cpu, {root, kHidden});
        set_next(0);
      }
      break;
    }
    default: break;
  }
  // next is read after the switch, so it may come from this update or from a contact since the
  // last one. When it equals the state nothing restarts, and a running animation goes on
  // undisturbed.
  const u16 next = rt::read16(cpu, ground + collapse::next);
  if (next != rt::read16(cpu, ground + collapse::state)) {
    rt::write16(cpu, ground + collapse::state, next);
    switch (next) {
      // The animation number is not the state number: state 2 plays animation 3, while states 1, 4
      // and 5 play their own. States 0 and 3 start nothing and keep the pose in which the previous
      // animation ended.
      case 1: play_collapse_animation(cpu, gobj, 1, 0); break;
      case 2: play_collapse_animation(cpu, gobj, 3, 1); break;
      case 4: play_collapse_animation(cpu, gobj, 4, 2); break;
      case 5: play_collapse_animation(cpu, gobj, 5, 3); break;
      // The contact count is cleared only here and in the set-up. It runs on through states 0 to
      // 5, so both thresholds are measured against one total.
      case 6: rt::write32(cpu, ground + collapse::contacts, 0); break;
      case 7:
        play_collapse_animation(cpu, gobj, 0, 4);
        // Both joints are added as the flashing starts, not when it ends.
        call_from<kBody, at::mpJointListAdd, 0>(cpu, {3});
        call_from<kBody, at::mpJointListAdd, 1>(cpu, {4});
        break;
      default: break;
    }
    rt::write32(cpu, ground + collapse::frames, 0);
  }
  call_from<kBody, at::Ground_UpdateMapColl>(cpu, {gobj});
}

// Contacts with code 1 count; the count against the phase's threshold
// chooses the next animation.
void grGlassby_801E40E4(Cpu& cpu) {
  constexpr u32 self = at::grGlassby_801E40E4;
  rt::Frame frame = rt::frame_enter(cpu, guest_frame_size(cpu, self));
  // The record is the one given to mpJointSetCb1. The fourth of the further arguments, in register
  // 7, is the contact code.
  const u32 ground = r3(cpu);
  if (cpu.regs.gpr[7] != 1) return;
  // The count rises in each state, also while an animation plays, although only states 0 and 3
  // turn it into a choice.
  const u32 c = rt::read32(cpu, ground + collapse::contacts) + 1;
  rt::write32(cpu, ground + collapse::contacts, c);
  const u16 state = rt::read16(cpu, ground + collapse::state);
  if (state == 3) {
    const f64 count = ppc::frsp(f64(c));
    // The total includes the contacts made before the platform was damaged. If threshold2 is 6 and
    // the platform reaches state 3 with 4 contacts, the fifth gives state 4 and the sixth gives
    // the collapse.
    rt::write16(cpu, ground + collapse::next, fcmp_greater(cpu.regs, param_f(cpu, param::threshold2), count) ? 4 : 5);
  } else if (state == 0) {
    const f64 count = ppc::frsp(f64(c));
    // With a threshold1 of 3, the first two contacts give state 1 and the third gives state 2.
    // When several contacts arrive before the update the last choice stands, and since the count
    // only grows it is the stronger one.
    rt::write16(cpu, ground + collapse::next, fcmp_greater(cpu.regs, param_f(cpu, param::threshold1), count) ? 1 : 2);
  }
}

// ---- Passer object ----

void grGlassby_801E41C8(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, guest_frame_size(cpu, at::grGlassby_801E41C8));
  const u32 gobj = r3(cpu), ground = record_of(cpu, gobj);
  call_from<kBody, at::grAnime_801C8138>(cpu, {gobj, rt::read32(cpu, ground + ground::map_index), 0});
  rt::write32(cpu, ground + ground::update_cb, 0);
  rt::write32(cpu, ground + ground::late_update_cb, 0);
  // The passers' roots, then their effect joints; entry 4 repeats entry 3.
  constexpr std::pair<u32, u32> kJoints[] = {
      {passer::roots + 0, 11},    {passer::roots + 4, 1},    {passer::roots + 8, 6},   {passer::roots + 12, 16},
      {passer::roots + 16, 16},   {passer::effects + 0, 15}, {passer::effects + 4, 5}, {passer::effects + 8, 10},
      {passer::effects + 12, 20}, {passer::effects + 16, 20}};
  // The loop index is also the call site number, so the order of the table's entries matters as
  // well as their contents.
  for (u32 k = 0; k < 10; ++k)
    rt::write32(cpu, ground + kJoints[k].first, call_at_site(cpu, at::Ground_801C3FA4, k, {gobj, kJoints[k].second}));
  for (u32 i = 0; i < 4; ++i) {
    const u32 j = rt::read32(cpu, ground + passer::roots + 4 * i);
    // Entry 4 is left out because it repeats passer 3's joint, which would otherwise get a second
    // item.
    set_joint_single<kBody, 0, 0>(cpu, kJoint, j, tul_jobj::translate, 726.0, kLineSetX);
    call_from<kBody, at::TUL_JObjSetFlagsAll>(cpu, {j, kHidden});
    // The ground record and grGlassby_801E5030 go in together: the callback reads the record from
    // its second argument when the item is struck. Each item is stored under the same index as its
    // root, which is how a lane finds the item of its passer.
    const u32 item = call_from<kBody, at::grMaterial_801C8CFC>(cpu, {0, 0, ground, j, at::grGlassby_801E5030, 0, 0});
    rt::write32(cpu, ground + passer::items + 4 * i, item);
    call_from<kBody, at::grMaterial_801C8E08>(cpu, {item});
    call_from<kBody, at::it_80274C60>(cpu, {item});
  }
  // The draw only advances the sequence: both lanes start idle.
  rt::write8(cpu, ground + passer::index1, u8(call_from<kBody, at::TUL_Randi>(cpu, {4})));
  rt::write8(cpu, ground + passer::index2, passer::kIdle);
  rt::write8(cpu, ground + passer::index1, passer::kIdle);
  rt::write8(cpu, ground + passer::state2, 0);
  rt::write8(cpu, ground + passer::state1, 0);
  rt::write32(cpu, at::grGs_804D69C4, 0);
  call_from<kBody, at::Ground_801C10B8>(cpu, {gobj, at::grGlassby_801E41B0});
  set_byte_bit(cpu, ground + passer::held, 0x80);
}

// The passer process's joint steps. Each set is followed by the marking,
// whose own null-joint assert takes the site after the step's.
template <u32 DirtyK, u32 AssertK>
void set_passer_x(Cpu& cpu, u32 j, f64 x) {
  set_joint_single<kBody, DirtyK, AssertK>(cpu, kJoint, j, tul_jobj::translate, x, kLineSetX);
}
template <u32 DirtyK, u32 AssertK>
void set_passer_z(Cpu& cpu, u32 j, f64 z) {
  set_joint_single<kBody, DirtyK, AssertK>(cpu, kJoint, j, tul_jobj::translate + 8, z, kLineSetZ);
}
template <u32 DirtyK, u32 AssertK>
void set_child_rotation_y(Cpu& cpu, u32 j, f64 angle) {
  set_joint_euler<kBody, DirtyK, AssertK>(cpu, kJoint, rt::read32(cpu, j + tul_jobj::child), 1, angle, kLineSetRotY);
}
template <u32 DirtyK, u32 AssertK>
void add_passer_x(Cpu& cpu, u32 j, f64 dx) {
  jobj_add_single_marked<kBody, DirtyK, AssertK>(cpu, kJoint, j, tul_jobj::translate, dx, kLineAddX);
}
template <u32 AssertK>
f64 passer_x(Cpu& cpu, u32 j) {
  return get_joint_single<kBody, AssertK>(cpu, kJoint, j, tul_jobj::translate, kLineGetX);
}

// A passer placed hidden at (x, z) with its first child turned to `angle`.
template <u32 DirtyK, u32 AssertK>
void place_passer(Cpu& cpu, u32 j, u32 x, u32 z, u32 angle) {
  // The arguments are guest addresses of floats, not values. The site numbers step through the
  // three sets, so the caller's base must leave room: lane 1 starts at 0 and 0, and lane 2 at 6
  // and 18.
  set_passer_x<DirtyK, AssertK>(cpu, j, f32_at(cpu, x));
  set_passer_z<DirtyK + 1, AssertK + 2>(cpu, j, f32_at(cpu, z));
  set_child_rotation_y<DirtyK + 2, AssertK + 4>(cpu, j, f32_at(cpu, angle));
}

// A passer index other than the lane's previous one and the other lane's.
template <u32 RandiK>
u32 draw_passer(Cpu& cpu, u32 ground, u32 own, u32 other) {
  // The old index is kept first because the loop overwrites the field while it searches.
  const i32 old = s8_at(cpu, ground + own);
  // The first test is true by construction, so at least one draw is made. At most two of the four
  // passers are excluded, so an acceptable one exists. If the lane last used 2 and the other lane
  // has 0, only 1 or 3 ends the loop. The exclusion also keeps both lanes from moving the same
  // joint.
  while (s8_at(cpu, ground + own) == old || s8_at(cpu, ground + own) == s8_at(cpu, ground + other))
    rt::write8(cpu, ground + own, u8(call_from<kBody, at::TUL_Randi, RandiK>(cpu, {4})));
  return rt::read32(cpu, ground + passer::roots + 4 * u32(s8_at(cpu, ground + own)));
}

u32 passer_count(Cpu& cpu, u32 sp, u32 field) {
  // Unlike count_of, this conversion passes through a slot in the guest frame, so the stack
  // pointer has to be that of the passer process.
  return u32(truncate_through(cpu, sp + passer_frame::conversion, param_f(cpu, field)));
}

// A lane's speed: the spread times a random unit plus the base.
f64 draw_speed(Cpu& cpu, u32 site) {
  const f64 r = randf(cpu, site);
  return ppc::fmadds(param_f(cpu, param::speed_spread), r, param_f(cpu, param::speed_base));
}

bool fighter_is_low(Cpu& cpu, u32 fighter, u32 sp, u32 site) {
  // The position is written into the process's frame, and its second word, the height, is compared
  // with a fixed limit. A fighter exactly at the limit counts as low.
  call_at_site(cpu, at::ftLib_GetPos, site, {fighter, sp + passer_frame::position});
  return fcmp_less_or_equal(cpu.regs, f32_at(cpu, sp + passer_frame::position + 4), f32_at(cpu, at::lbl_804DB2A8));
}

struct Lane1 {
  // These values are read once at the start of the frame. When state 0 draws a new passer, idx1,
  // root and effect still belong to the previous one until the next frame, which is why
  // lane1_place works with the joint returned by the draw.
  u32 ground, idx1, root, effect, sp;
};

// The passer shown because the watch or the delay ran out: signal 1.
void show_on_time(Cpu& cpu, const Lane1& l) {
  // The step goes back to 0 so that the new crossing can give its warnings again.
  rt::write32(cpu, l.ground + passer::timer1, 0);
  rt::write32(cpu, l.ground + passer::step1, 0);
  // The site numbers are counted over the whole passer process and not per helper: this call is 1,
  // the watch's own is 0 and lane 2's is 2.
  call_from<kBody, at::TUL_JObjClearFlagsAll, 1>(cpu, {l.root, kHidden});
  rt::write8(cpu, l.ground + passer::state1, 5);
  call_from<kBody, at::Ground_801C5784, 1>(cpu, {1});
}

// Counts a timer down; true when it was already 0.
bool timer_out(Cpu& cpu, u32 timer) {
  // Zero is tested before the count is lowered, so the timer never wraps. A value of 3 gives false
  // three times and true on the fourth call.
  const u32 t = rt::read32(cpu, timer);
  if (t == 0) return true;
  rt::write32(cpu, timer, t - 1);
  return false;
}

// The passer is still hidden here, either from the set-up or from the end of its last crossing, so
// its jump to the starting point is not seen.
void lane1_place(Cpu& cpu, const Lane1& l) {
  const u32 j = draw_passer<0>(cpu, l.ground, passer::index1, passer::index2);
  place_passer<0, 0>(cpu, j, at::lbl_804DB2B8, at::lbl_804DB2BC, at::lbl_804DB2AC);
  rt::write8(cpu, l.ground + passer::state1, 1);
  // The wait runs in state 1. The signal goes to 0 for this phase; it becomes 1 when the passer
  // appears on time and 2 at the alert.
  rt::write32(cpu, l.ground + passer::timer1, passer_count(cpu, l.sp, param::placed_wait));
  call_from<kBody, at::Ground_801C5784, 0>(cpu, {0});
}

void lane1_wait(Cpu& cpu, const Lane1& l) {
  // When the wait is over, the watch time and the speed of the coming crossing are fixed while the
  // passer is still hidden.
  if (!timer_out(cpu, l.ground + passer::timer1)) return;
  const i32 i = s8_at(cpu, l.ground + passer::index1);
  rt::write32(cpu, l.ground + passer::timer1, passer_count(cpu, l.sp, param::watch));
  store_f32(cpu, l.ground + passer::speed1, draw_speed(cpu, 0));
  // The stored single is read back and, if it is above the limit, scaled by a constant. Lane 2
  // keeps its speed as drawn.
  const f64 v = f32_at(cpu, l.ground + passer::speed1);
  if (fcmp_greater(cpu.regs, v, f32_at(cpu, at::lbl_804DB2AC)))
    store_f32(cpu, l.ground + passer::speed1, ppc::fmuls(v, f32_at(cpu, at::lbl_804DB2C0)));
  rt::write8(cpu, l.ground + passer::state1, 2);
  // The item is switched to a state that depends on the passer, index + 2, so passers 0 to 3 use
  // states 2 to 5. lane1_end puts it back to 0.
  call_from<kBody, at::Item_80268E5C, 0>(cpu, {rt::read32(cpu, l.ground + passer::items + 4 * u32(i)), l.idx1 + 2, 2});
}

// Every low fighter decides by its placing; the last one's outcome stands.
void lane1_watch(Cpu& cpu, const Lane1& l) {
  // The watch ends when its time runs out or when a fighter is low. With no low fighter the timer
  // just loses one per frame.
  const u32 t = rt::read32(cpu, l.ground + passer::timer1);
  if (t == 0) {
    show_on_time(cpu, l);  // same guest site: the delay's timeout joins this block
    return;
  }
  // The count takes in the whole list, not just the low fighters, because a placing has a meaning
  // only relative to the number taking part.
  u32 n = 0;
  for (u32 f = first_fighter(cpu); f != 0; f = next_gobj(cpu, f)) ++n;
  // This is stored before the loop because a low fighter's decision replaces the timer. Stored
  // afterwards, it would wipe out the chosen delay.
  rt::write32(cpu, l.ground + passer::timer1, t - 1);
  for (u32 f = first_fighter(cpu); f != 0; f = next_gobj(cpu, f)) {
    if (!fighter_is_low(cpu, f, l.sp, 0)) continue;
    const u32 p = call_from<kBody, at::gm_8016C6C0>(cpu, {f});
    // A lone fighter, or one with placing 0, brings the passer at once. Otherwise the last place,
    // n == p + 1, gets delay_last and the rest get delay_middle. With four fighters, placing 3
    // takes delay_last and placings 1 and 2 take delay_middle.
    if (n == 1 || p == 0) {
      rt::write32(cpu, l.ground + passer::timer1, 0);
      call_from<kBody, at::TUL_JObjClearFlagsAll, 0>(cpu, {l.root, kHidden});
      rt::write8(cpu, l.ground + passer::state1, 5);
    } else if (n == p + 1) {
      rt::write32(cpu, l.ground + passer::timer1, passer_count(cpu, l.sp, param::delay_last));
      rt::write8(cpu, l.ground + passer::state1, 3);
    } else {
      rt::write32(cpu, l.ground + passer::timer1, passer_count(cpu, l.sp, param::delay_middle));
      rt::write8(cpu, l.ground + passer::state1, 3);
    }
    rt::write32(cpu, l.ground + passer::step1, 0);
  }
}

void lane1_delay(Cpu& cpu, const Lane1& l) {
  if (timer_out(cpu, l.ground + passer::timer1)) show_on_time(cpu, l);  // same guest site: the watch's timeout
}

// The crossing's end: hidden, the lane back to placing, the item to state 0.
void lane1_end(Cpu& cpu, const Lane1& l) {
  // The steps use the index and root from the start of the frame, which still name the passer that
  // has just finished. State 0 then draws another one on the next frame.
  call_from<kBody, at::TUL_JObjSetFlagsAll, 0>(cpu, {l.root, kHidden});
  rt::write8(cpu, l.ground + passer::state1, 0);
  call_from<kBody, at::Item_80268E5C, 1>(cpu, {rt::read32(cpu, l.ground + passer::items + 4 * l.idx1), 0, 2});
}

// A struck passer spins and throws particles as it goes on; true at its end.
bool lane1_struck(Cpu& cpu, const Lane1& l) {
  // The spin is added to the first child and the movement to the root, so the turning does not
  // bend the path.
  const u32 child = rt::read32(cpu, l.root + tul_jobj::child);
  const f64 spin = ppc::fmuls(f32_at(cpu, at::lbl_804DB2C4), param_f(cpu, param::spin));
  jobj_add_single_marked<kBody, 3, 7>(cpu, kJoint, child, tul_jobj::rotate + 4, spin, kLineAddRotY);
  call_from<kBody, at::grLib_801C9808, 0>(cpu, {kPasserParticles, 0, l.effect});
  add_passer_x<4, 9>(cpu, l.root, f32_at(cpu, l.ground + passer::speed1));
  // The position is read after the move, and the crossing ends at or below the left limit.
  // Returning true ends the process for this frame, so lane 2 takes no step in it.
  const f64 x11 = passer_x<11>(cpu, l.root);
  if (!fcmp_less_or_equal(cpu.regs, x11, f32_at(cpu, at::lbl_804DB2C8))) return false;
  lane1_end(cpu, l);  // same guest site: the crossing states share the end steps
  return true;
}

// The alert: the first low fighter near the view's edge, if any.
void alert_low_fighter(Cpu& cpu, const Lane1& l) {
  // If no fighter is low, nothing is written and step1 stays at 1, so the search is repeated on
  // the next frame.
  for (u32 f = first_fighter(cpu); f != 0; f = next_gobj(cpu, f)) {
    if (!fighter_is_low(cpu, f, l.sp, 1)) continue;
    // The result is not used, but the call advances the random sequence, so removing it would
    // change later draws.
    call_from<kBody, at::TUL_Randi, 1>(cpu, {3});
    call_from<kBody, at::grGlassby_801E5140>(cpu, {u32(i32(i8(u8(l.idx1))))});
    // Step 2 makes the alert happen once per crossing. The test against the view's centre still
    // runs in this step.
    rt::write32(cpu, l.ground + passer::step1, 2);
    call_from<kBody, at::Ground_801C5784, 2>(cpu, {2});
    return;
  }
}

// A crossing with its warnings; true at its end.
bool lane1_cross(Cpu& cpu, const Lane1& l) {
  // The move comes first, so the tests below compare the new position. States 5 and 6 both run
  // this method and behave alike in it.
  add_passer_x<5, 12>(cpu, l.root, f32_at(cpu, l.ground + passer::speed1));
  // The step is read once, so the step set by the passing sound is acted on from the next frame.
  const u32 step = rt::read32(cpu, l.ground + passer::step1);
  if (step == 0) {
    const f64 x14 = passer_x<14>(cpu, l.root);
    if (fcmp_less_or_equal(cpu.regs, x14, f32_at(cpu, at::lbl_804DB2CC))) {
      call_from<kBody, at::grGlassby_801E5194, 0>(cpu, {l.ground, u32(s8_at(cpu, l.ground + passer::index1)), 5});
      call_from<kBody, at::un_802FD604>(cpu, {passer_count(cpu, l.sp, param::warning)});
      rt::write32(cpu, l.ground + passer::step1, 1);
    }
  } else if (step == 1 || step == 2) {
    if (step == 1) {
      // The edge is the view's high value plus a margin. With 100 and 40, the search for a low
      // fighter starts once the passer's x is at or below 140.
      const f64 edge = ppc::fadds(f32_at(cpu, l.sp + passer_frame::view_high), param_f(cpu, param::lookahead));
      if (fcmp_less_or_equal(cpu.regs, passer_x<15>(cpu, l.root), edge)) alert_low_fighter(cpu, l);
    }
    const f64 centre = ppc::fadds(f32_at(cpu, at::lbl_804DB2D0), f32_at(cpu, l.sp + passer_frame::view_centre));
    // Past the shifted centre the warnings are over, whether a fighter was alerted or not. This
    // can follow an alert in the same frame, and then 4 replaces the 2 just stored.
    if (fcmp_less_or_equal(cpu.regs, passer_x<16>(cpu, l.root), centre)) rt::write32(cpu, l.ground + passer::step1, 4);
  }
  const f64 x17 = passer_x<17>(cpu, l.root);
  if (!fcmp_less_or_equal(cpu.regs, x17, f32_at(cpu, at::lbl_804DB2C8))) return false;
  lane1_end(cpu, l);  // same guest site: the struck state shares the end steps
  return true;
}

// Lane 1 in its state; true when it ended a crossing (the frame ends there).
bool run_lane1(Cpu& cpu, const Lane1& l) {
  switch (s8_at(cpu, l.ground + passer::state1)) {
    case 0: lane1_place(cpu, l); return false;
    case 1: lane1_wait(cpu, l); return false;
    case 2: lane1_watch(cpu, l); return false;
    case 3: lane1_delay(cpu, l); return false;
    case 4: return lane1_struck(cpu, l);
    case 5:
    case 6: return lane1_cross(cpu, l);
    default: return false;
  }
}

// Lane 2 crosses the other way, with a passing sound and nothing else.
void run_lane2(Cpu& cpu, u32 ground, u32 sp) {
  // As in lane 1, the index and root are read before the switch, so in state 0 they still name the
  // previous passer and the newly drawn joint is used instead.
  const i32 i2 = s8_at(cpu, ground + passer::index2);
  const i32 s2 = s8_at(cpu, ground + passer::state2);
  const u32 root2 = rt::read32(cpu, ground + passer::roots + 4 * u32(i2));
  switch (s2) {
    case 0: {
      const u32 j = draw_passer<2>(cpu, ground, passer::index2, passer::index1);
      place_passer<6, 18>(cpu, j, at::lbl_804DB2C8, at::lbl_804DB2D4, at::lbl_804DB2D8);
      rt::write8(cpu, ground + passer::state2, 1);
      rt::write32(cpu, ground + passer::timer2, passer_count(cpu, sp, param::placed_wait));
      break;
    }
    case 1:
      if (timer_out(cpu, ground + passer::timer2)) {
        rt::write32(cpu, ground + passer::timer2, passer_count(cpu, sp, param::watch));
        store_f32(cpu, ground + passer::speed2, draw_speed(cpu, 1));
        rt::write8(cpu, ground + passer::state2, 2);
      }
      break;
    case 2:
      // Lane 2 does not look at the fighters: its watch time simply runs out. No signal is sent,
      // so only lane 1 affects the announcement.
      if (timer_out(cpu, ground + passer::timer2)) {
        rt::write32(cpu, ground + passer::timer2, 0);
        call_from<kBody, at::TUL_JObjClearFlagsAll, 2>(cpu, {root2, kHidden});
        rt::write32(cpu, ground + passer::step2, 0);
        rt::write8(cpu, ground + passer::state2, 5);
        call_from<kBody, at::Item_80268E5C, 2>(cpu, {rt::read32(cpu, ground + passer::items + 4 * u32(i2)), 0, 2});
      }
      break;
    case 5: {
      add_passer_x<9, 25>(cpu, root2, f32_at(cpu, ground + passer::speed2));
      if (rt::read32(cpu, ground + passer::step2) == 0) {
        const f64 x27 = passer_x<27>(cpu, root2);
        // Lane 2 moves toward higher x, so its comparisons are the reverse of lane 1's.
        if (fcmp_greater_or_equal(cpu.regs, x27, f32_at(cpu, at::lbl_804DB2DC))) {
          call_from<kBody, at::grGlassby_801E5194, 1>(cpu, {ground, u32(s8_at(cpu, ground + passer::index2)), 4});
          rt::write32(cpu, ground + passer::step2, 4);
        }
      }
      const f64 x28 = passer_x<28>(cpu, root2);
      if (fcmp_greater_or_equal(cpu.regs, x28, f32_at(cpu, at::lbl_804DB2B8))) {
        call_from<kBody, at::TUL_JObjSetFlagsAll, 1>(cpu, {root2, kHidden});
        rt::write8(cpu, ground + passer::state2, 0);
      }
      break;
    }
    default: break;
  }
}

// The passers' process for one frame. It reads the camera's view, then runs lane 1 and, unless
// that lane has just ended a crossing, lane 2. The lanes share the pool of four passers and
// exclude each other's current one when they draw.
void grGlassby_801E43E0(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, passer_frame::kSize);
  const u32 sp = cpu.regs.gpr[1];
  const u32 ground = record_of(cpu, r3(cpu));
  const i32 idx1 = s8_at(cpu, ground + passer::index1);
  copy_words(cpu, sp + passer_frame::position, at::lbl_803B80C0, 12);
  // The bit is set at the end of the set-up. While it stands, neither lane's timers nor positions
  // move.
  if (rt::read8(cpu, ground + passer::held) & 0x80) return;
  call_from<kBody, at::Camera_800307D0>(
      cpu, {sp + passer_frame::view_low, sp + passer_frame::view_centre, sp + passer_frame::view_high});
  const Lane1 lane{ground, u32(idx1), rt::read32(cpu, ground + passer::roots + 4 * u32(idx1)),
                   rt::read32(cpu, ground + passer::effects + 4 * u32(idx1)), sp};
  if (run_lane1(cpu, lane)) return;
  run_lane2(cpu, ground, sp);
}

// A struck passer item: in state 4 only a sound; otherwise lane 1 either
// goes on crossing as hit (state 6) or spins off faster (state 4).
void grGlassby_801E5030(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, guest_frame_size(cpu, at::grGlassby_801E5030));
  // The second argument is the ground record that was given when the item was created.
  const u32 ground = cpu.regs.gpr[4];
  u32 id;
  if (s8_at(cpu, ground + passer::state1) == 4) {
    // A passer that is already struck keeps its motion, and a further hit only picks one of two
    // sounds.
    id = call_from<kBody, at::TUL_Randi, 0>(cpu, {2}) == 0 ? kStruckSoundAlt : kStruckSound;
  } else {
    // Half of the hits just mark the crossing as state 6 and return without a sound. Step and
    // speed stay as they are, so the remaining warnings still follow.
    if (call_from<kBody, at::TUL_Randi, 1>(cpu, {2}) == 0) {
      rt::write8(cpu, ground + passer::state1, 6);
      return;
    }
    const f64 f = randf(cpu, rt::kSoleSite);
    store_f32(cpu, ground + passer::speed1, ppc::fadds(f32_at(cpu, ground + passer::speed1), ppc::fadds(0.5, f)));
    const f64 v = f32_at(cpu, ground + passer::speed1);
    const f64 size = fcmp_less(cpu.regs, v, 0.0) ? ppc::fneg(v) : v;
    if (fcmp_less(cpu.regs, size, 0.5)) store_f32(cpu, ground + passer::speed1, 0.5);
    rt::write8(cpu, ground + passer::state1, 4);
    // Step 4 marks the warnings as finished.
    rt::write32(cpu, ground + passer::step1, 4);
    rt::write32(cpu, ground + passer::timer1, 1);
    // The sound is drawn before the next call and played after it, which keeps the order of the
    // random draws. Slot 5 in that call is the one lane 1's passing sound is started in.
    const u32 r = call_from<kBody, at::TUL_Randi, 2>(cpu, {2});
    call_from<kBody, at::Ground_801C5544>(cpu, {ground, 5});
    id = r == 0 ? kStruckSoundAlt : kStruckSound;
  }
  call_from<kBody, at::Ground_801C53EC>(cpu, {id});
}

void grGlassby_801E5140(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  // The table lies in the guest frame and is indexed by the passer, which must be 0 to 3. Passers
  // 0 and 1 share the first sound. Register 3 still holds the argument when it is read, since no
  // call has been made yet.
  const u32 table = cpu.regs.gpr[1] + 0x0C;
  const u32 ids[] = {390000, 390000, 390001, 390002};
  for (u32 k = 0; k < 4; ++k) rt::write32(cpu, table + 4 * k, ids[k]);
  call_from<kBody, at::Ground_801C53EC>(cpu, {rt::read32(cpu, table + 4 * r3(cpu))});
}

// The passing sound of kind k (4 or 5) in the record's sound slot k.
void grGlassby_801E5194(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 sp = cpu.regs.gpr[1], ground = r3(cpu), i = cpu.regs.gpr[4], k = cpu.regs.gpr[5];
  const u32 ids[] = {390007, 390006, 390007, 390006, 390009, 390008, 390011, 390010};
  for (u32 n = 0; n < 8; ++n) rt::write32(cpu, sp + 0x14 + 4 * n, ids[n]);
  // The table holds a pair per passer, for kind 4 and then kind 5, and the base of 4 allows for k
  // starting at 4. With i = 2 and k = 5 the address is sp + 4 + 16 + 20 = sp + 0x28, the sixth
  // word, 390008.
  call_from<kBody, at::Ground_801C5440>(cpu, {ground, k, rt::read32(cpu, sp + 4 + 8 * i + 4 * k)});
}

// Each platform's offset follows its target through a damped spring; the
// joint stands at rest + target + offset.
void grGlassby_801E5214(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, guest_frame_size(cpu, at::grGlassby_801E5214));
  const u32 ground = record_of(cpu, r3(cpu));
  const auto p = [&](u32 field) { return param_f(cpu, field); };
  for (u32 i = 0; i < 2; ++i) {
    const u32 rec = ground + sprung::platforms + sprung::kPlatformSize * i;
    const auto at_rec = [&](u32 field) { return f32_at(cpu, rec + field); };
    // Only the lower side of the target is limited, before the spring uses it. Several riders
    // could otherwise ask for more than the platform's travel.
    if (fcmp_less(cpu.regs, at_rec(platform::target), ppc::fneg(p(param::limit))))
      store_f32(cpu, rec + platform::target, ppc::fneg(p(param::limit)));
    const f64 t = at_rec(platform::target);
    const f64 d = ppc::fsubs(t, at_rec(platform::offset));
    const f64 s = ppc::fadds(at_rec(platform::speed), p(param::bias));
    // The pull grows with the distance as a share of limit, so limit is a divisor and must not be
    // 0.
    const f64 q = ppc::fdivs(ppc::fabs(d), p(param::limit));
    // The pull acts toward the target on either side. With limit 10, gain 2, damping 0.1, no bias,
    // speed 0, offset 0 and target -5: d is -5, q is 0.5, k is -1 and the new speed is -0.9. The
    // bias is added above and taken off below, so apart from rounding it cancels.
    const f64 k = fcmp_less(cpu.regs, d, 0.0) ? ppc::fnmsubs(p(param::gain), q, s) : ppc::fmadds(p(param::gain), q, s);
    f64 a = ppc::fmuls(ppc::fsubs(k, p(param::bias)), ppc::fsubs(1.0, p(param::damping)));
    if (fcmp_greater(cpu.regs, a, p(param::top_speed)))
      a = p(param::top_speed);
    else if (fcmp_less(cpu.regs, a, ppc::fneg(p(param::top_speed))))
      a = ppc::fneg(p(param::top_speed));
    // Close to the target and slow, the offset snaps to it and the motion stops. Both conditions
    // are needed: a platform that passes the target at speed must swing on, and one that turns
    // round far away must come back.
    if (fcmp_less(cpu.regs, ppc::fabs(ppc::fsubs(at_rec(platform::offset), t)), p(param::settle_distance)) &&
        fcmp_greater(cpu.regs, p(param::settle_speed), ppc::fabs(a))) {
      store_f32(cpu, rec + platform::offset, t);
      store_f32(cpu, rec + platform::speed, 0.0);
    } else {
      store_f32(cpu, rec + platform::speed, a);
      store_f32(cpu, rec + platform::offset, ppc::fadds(at_rec(platform::offset), a));
      if (fcmp_less(cpu.regs, p(param::limit), at_rec(platform::offset)))
        store_f32(cpu, rec + platform::offset, p(param::limit));
      else if (fcmp_less(cpu.regs, at_rec(platform::offset), ppc::fneg(p(param::limit))))
        store_f32(cpu, rec + platform::offset, ppc::fneg(p(param::limit)));
    }
    const u32 j = rt::read32(cpu, rec + platform::joint);
    // The target counts twice once the spring has settled, because the offset then equals it. With
    // a target of -5 a platform at rest under its load stands 10 below its rest height; the first
    // half of that comes at once and the second through the spring.
    const f64 y = ppc::fadds(at_rec(platform::offset), ppc::fadds(at_rec(platform::rest), at_rec(platform::target)));
    set_joint_single<kBody, 0, 0>(cpu, kJoint, j, tul_jobj::translate + 4, y, kLineSetY);
    // The effect and sound mark someone getting on or off, seen as a changed contact count, or a
    // kick. The cooldown of 10 loses one in this same pass, so the next sound can come ten passes
    // later at the earliest.
    if (rt::read16(cpu, rec + platform::cooldown) == 0 &&
        (rt::read16(cpu, rec + platform::last_contacts) != rt::read16(cpu, rec + platform::contacts) ||
         rt::read16(cpu, rec + platform::kicked) != 0)) {
      call_from<kBody, at::grLib_801C9808>(cpu, {kPlatformEffect, kEffectBank, rt::read32(cpu, rec + platform::joint)});
      call_from<kBody, at::Ground_801C5440>(cpu, {ground, 0, kPlatformSound});
      rt::write16(cpu, rec + platform::cooldown, 10);
    }
    // The target and contacts are gathered afresh by the callback between updates. Without this
    // reset the loads would pile up from frame to frame and the platform would not rise again when
    // its riders leave.
    store_f32(cpu, rec + platform::target, 0.0);
    rt::write16(cpu, rec + platform::last_contacts, rt::read16(cpu, rec + platform::contacts));
    rt::write16(cpu, rec + platform::contacts, 0);
    rt::write16(cpu, rec + platform::kicked, 0);
    if (const u16 c = rt::read16(cpu, rec + platform::cooldown); c != 0)
      rt::write16(cpu, rec + platform::cooldown, u16(c - 1));
  }
}

// A fighter or item on a platform adds its load; code 1 also kicks it.
void grGlassby_801E54B4(Cpu& cpu) {
  // The arguments come straight from the registers: the record, the map joint, the colliding body
  // and, in register 7, the contact code.
  const u32 ground = r3(cpu), joint = cpu.regs.gpr[4], coll = cpu.regs.gpr[5];
  // The kind sits in bits 3 to 6 of this byte, so 0x10 gives 2. Other kinds than 1 to 3 leave the
  // platform alone.
  const u32 kind = (rt::read8(cpu, coll + 0x34) >> 3) & 0xF;
  if (kind < 1 || kind > 3) return;
  const u32 rec = ground + (joint == 0 ? sprung::platforms : sprung::platforms + sprung::kPlatformSize);
  if (cpu.regs.gpr[7] == 1) {
    rt::write16(cpu, rec + platform::kicked, 1);
    // The kick replaces the speed instead of adding to it, so several kicks in one frame are no
    // stronger than one. The spring takes over from this speed in its next step.
    store_f32(cpu, rec + platform::speed, param_f(cpu, param::kick));
  }
  // Loads do add up: two bodies with a load of -3 each give a target of -6. The spring step uses
  // this sum once and then clears it.
  store_f32(cpu, rec + platform::target, ppc::fadds(f32_at(cpu, rec + platform::target), param_f(cpu, param::load)));
  rt::write16(cpu, rec + platform::contacts, u16(rt::read16(cpu, rec + platform::contacts) + 1));
}

// The object's effect comes and goes: a pause, then a time on, at random.
void grGlassby_801E5538(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 88);
  const u32 gobj = r3(cpu), ground = record_of(cpu, gobj), sp = cpu.regs.gpr[1];
  // As in the collapsing platform's timers, the old value is tested for being negative, so a drawn
  // N takes N + 2 updates.
  const u32 t = rt::read32(cpu, ground + sprung::effect_timer);
  rt::write32(cpu, ground + sprung::effect_timer, t - 1);
  if (i32(t) >= 0) return;
  // A nonzero handle means that the effect is running, so this expiry ends it. The handle is
  // cleared after the release so that the next expiry starts a new one.
  if (rt::read32(cpu, ground + sprung::effect) != 0) {
    rt::write32(cpu, ground + sprung::effect_timer, range_draw<0>(cpu, param::pause_b, param::pause_a));
    call_from<kBody, at::grLib_801C9834>(cpu, {rt::read32(cpu, ground + sprung::effect)});
    rt::write32(cpu, ground + sprung::effect, 0);
    return;
  }
  // The time on is set before the effect is created. If the joint is missing, the handle stays 0
  // and another attempt follows when this time is over.
  rt::write32(cpu, ground + sprung::effect_timer, range_draw<1>(cpu, param::effect_b, param::effect_a));
  const u32 j = call_from<kBody, at::Ground_801C3FA4>(cpu, {gobj, 6});
  if (j == 0) return;
  // A point relative to joint 6 is written to the frame, and the position that lb_8000B1CC puts at
  // sp + 0x1C is where the effect is created.
  store_f32(cpu, sp + 0x10, 15.75);
  store_f32(cpu, sp + 0x14, 40.0);
  store_f32(cpu, sp + 0x18, 28.25);
  call_from<kBody, at::lb_8000B1CC>(cpu, {j, sp + 0x10, sp + 0x1C});
  rt::write32(cpu, ground + sprung::effect,
              call_from<kBody, at::grLib_801C96F8>(cpu, {kTimedEffect, kEffectBank, sp + 0x1C}));
}

// Record 1 of the first stage file that holds it: the hazard warning's model.
void grGlassby_801E56FC(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, guest_frame_size(cpu, at::grGlassby_801E56FC));
  const u32 entry = call_from<kBody, at::grDatFiles_801C6330>(cpu, {1});
  if (entry == 0) call_from<kBody, at::__assert>(cpu, {at::lbl_803E28B0, kLineNoRecord, at::lbl_804D46A0});
  // An entry without a file gives the result 0, whereas a missing entry is reported through the
  // assert.
  const u32 file = rt::read32(cpu, entry + 0x04);
  r3(cpu) = file == 0 ? 0 : rt::read32(cpu, file + 0x08) + 52;
}

namespace rk = rt::return_kind;

// Maps each guest address to the host function that runs for it. The callbacks handed out by
// address above, such as grGlassby_801E54B4 and grGlassby_801E5030, have their entries here too.
// The last column tells whether the function returns a value in register 3.
constexpr Port kPorts[] = {
    {at::grGlassby_801E3734, rt::empty_port, rk::none},
    {at::grGlassby_801E3738, grGlassby_801E3738, rk::none},
    {at::grGlassby_801E37C4, rt::empty_port, rk::none},
    {at::grGlassby_801E37C8, start_enemy_generator, rk::none},
    {at::grGlassby_801E37EC, rt::return_zero_port, rk::r3},
    {at::grGlassby_801E37F4, grGlassby_801E37F4, rk::r3},
    {at::grGlassby_801E38DC, first_animation_in_pass<at::grGlassby_801E38DC, 2, 24>, rk::none},
    {at::grGlassby_801E3920, rt::return_zero_port, rk::r3},
    {at::grGlassby_801E3928, rt::empty_port, rk::none},
    {at::grGlassby_801E392C, rt::empty_port, rk::none},
    {at::grGlassby_801E3930, grGlassby_801E3930, rk::none},
    {at::grGlassby_801E3A34, grGlassby_801E3A34, rk::none},
    {at::grGlassby_801E3C58, rt::return_zero_port, rk::r3},
    {at::grGlassby_801E3C60, grGlassby_801E3C60, rk::none},
    {at::grGlassby_801E3CE0, rt::empty_port, rk::none},
    {at::grGlassby_801E3CE4, grGlassby_801E3CE4, rk::none},
    {at::grGlassby_801E3D98, rt::return_zero_port, rk::r3},
    {at::grGlassby_801E3DA0, grGlassby_801E3DA0, rk::none},
    {at::grGlassby_801E40E0, rt::empty_port, rk::none},
    {at::grGlassby_801E40E4, grGlassby_801E40E4, rk::none},
    {at::grGlassby_801E41B0, release_held_process, rk::none},
    {at::grGlassby_801E41C8, grGlassby_801E41C8, rk::none},
    {at::grGlassby_801E43D8, rt::return_zero_port, rk::r3},
    {at::grGlassby_801E43E0, grGlassby_801E43E0, rk::none},
    {at::grGlassby_801E502C, rt::empty_port, rk::none},
    {at::grGlassby_801E5030, grGlassby_801E5030, rk::none},
    {at::grGlassby_801E5140, grGlassby_801E5140, rk::none},
    {at::grGlassby_801E5194, grGlassby_801E5194, rk::none},
    {at::grGlassby_801E5214, grGlassby_801E5214, rk::none},
    {at::grGlassby_801E54B4, grGlassby_801E54B4, rk::none},
    {at::grGlassby_801E5538, grGlassby_801E5538, rk::none},
    {at::grGlassby_801E56FC, grGlassby_801E56FC, rk::r3},
    {at::grGlassby_801E5760, rt::return_zero_port, rk::r3},
    {at::grGlassby_801E5768, point_above_joint<40, 0x14>, rk::r3},
};
// The entries must stay in ascending address order. A new one put in the wrong place stops the
// build here.
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_gr_grglassby
