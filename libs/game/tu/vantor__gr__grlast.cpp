// The final versus stage: one flat platform in front of a background that
// runs through a cycle of seventeen phases (scenery parts animated, replaced
// and brought back, a swaying model with a particle trail, camera quakes and
// fades of the background colour).
#include <bit>
#include <optional>

#include "game/guest_data.h"
#include "game/port.h"
#include "game/records/gobj.h"
#include "game/records/ground.h"
#include "game/records/tul_jobj.h"
#include "game/shared/byte_bit_fields.h"
#include "game/shared/colour_argument.h"
#include "game/shared/conversion_slots.h"
#include "game/shared/float_call.h"
#include "game/shared/float_compare.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/inline_joint_steps.h"
#include "game/shared/stage_map_object_steps.h"
#include "game/shared/stage_unit_steps.h"
#include "game/shared/word_copy.h"
#include "ppc/fp_arith.h"
#include "rt/bytes.h"
#include "rt/stand_ins.h"

namespace korv::game::tu::u_vantor_gr_grlast {
namespace {

namespace at {
constexpr u32 lb_8000B1CC = 0x8000B1CC;
constexpr u32 lbVector_Normalize = 0x8000D2EC;
constexpr u32 lbVector_Sub = 0x8000D4C4;
constexpr u32 lbVector_EulerAnglesFromPartialONB = 0x8000DFF4;
constexpr u32 lb_800115F4 = 0x800115F4;
constexpr u32 Camera_SetBackgroundColor = 0x80030740;
constexpr u32 Camera_RequestQuake = 0x80030E44;
constexpr u32 Camera_800311CC = 0x800311CC;
constexpr u32 Camera_800311DC = 0x800311DC;
constexpr u32 gm_8016ECE8 = 0x8016ECE8;
constexpr u32 Ground_801C052C = 0x801C052C;
constexpr u32 Ground_801C0544 = 0x801C0544;
constexpr u32 Ground_801C055C = 0x801C055C;
constexpr u32 Ground_801C0574 = 0x801C0574;
constexpr u32 Ground_801C058C = 0x801C058C;
constexpr u32 Ground_801C05A4 = 0x801C05A4;
constexpr u32 Ground_801C05BC = 0x801C05BC;
constexpr u32 Ground_801C05D4 = 0x801C05D4;
constexpr u32 Ground_801C05EC = 0x801C05EC;
constexpr u32 Ground_801C10B8 = 0x801C10B8;
constexpr u32 Ground_801C1E00 = 0x801C1E00;
constexpr u32 Ground_801C205C = 0x801C205C;
constexpr u32 Ground_801C2090 = 0x801C2090;
constexpr u32 Ground_GetMapGObj = 0x801C2BA4;
constexpr u32 Ground_InitMapColl = 0x801C2ED0;
constexpr u32 Ground_UpdateMapColl = 0x801C2FE0;
constexpr u32 Ground_801C39C0 = 0x801C39C0;
constexpr u32 Ground_801C3BB4 = 0x801C3BB4;
constexpr u32 Ground_801C3FA4 = 0x801C3FA4;
constexpr u32 Ground_801C4A08 = 0x801C4A08;
constexpr u32 grAnime_801C7980 = 0x801C7980;
constexpr u32 grAnime_801C7A94 = 0x801C7A94;
constexpr u32 grAnime_801C7FF8 = 0x801C7FF8;
constexpr u32 grAnime_801C8098 = 0x801C8098;
constexpr u32 grAnime_801C8138 = 0x801C8138;
constexpr u32 grAnime_801C8318 = 0x801C8318;
constexpr u32 grAnime_801C83D0 = 0x801C83D0;
constexpr u32 grAnime_801C84A4 = 0x801C84A4;
constexpr u32 grMaterial_801C94D8 = 0x801C94D8;
constexpr u32 grMaterial_801C9604 = 0x801C9604;
constexpr u32 grMaterial_801C9698 = 0x801C9698;
constexpr u32 grLib_801C96E8 = 0x801C96E8;
constexpr u32 grLib_801C96F8 = 0x801C96F8;
constexpr u32 grLib_801C9834 = 0x801C9834;
constexpr u32 grLib_801C9854 = 0x801C9854;
// The grLast addresses from here to grLast_OnCheckShadowRender are the unit's own routines, and
// each has an entry in kPorts. The code below calls them by guest address as well, so such a call
// and its host function meet through that table.
constexpr u32 grLast_OnDemoInit = 0x8021A620;
constexpr u32 grLast_OnInit = 0x8021A740;
constexpr u32 grLast_OnLoad = 0x8021A7C4;
constexpr u32 grLast_OnStart = 0x8021A7C8;
constexpr u32 grLast_8021A7EC = 0x8021A7EC;
constexpr u32 grLast_8021A7F4 = 0x8021A7F4;
constexpr u32 stageGObj0_OnInit = 0x8021A8E0;
constexpr u32 grLast_8021A90C = 0x8021A90C;
constexpr u32 grLast_8021A914 = 0x8021A914;
constexpr u32 grLast_8021A918 = 0x8021A918;
constexpr u32 grLast_8021A91C = 0x8021A91C;
constexpr u32 grLast_8021A960 = 0x8021A960;
constexpr u32 grLast_8021A968 = 0x8021A968;
constexpr u32 grLast_8021A96C = 0x8021A96C;
constexpr u32 stageGObj2_OnInit = 0x8021A970;
constexpr u32 grLast_8021A99C = 0x8021A99C;
constexpr u32 grLast_8021A9A4 = 0x8021A9A4;
constexpr u32 grLast_8021A9A8 = 0x8021A9A8;
constexpr u32 grLast_8021A9AC = 0x8021A9AC;
constexpr u32 grLast_8021A9C4 = 0x8021A9C4;
constexpr u32 grLast_8021AAA8 = 0x8021AAA8;
constexpr u32 grLast_8021AAB0 = 0x8021AAB0;
constexpr u32 grLast_8021AB30 = 0x8021AB30;
constexpr u32 grLast_8021AB34 = 0x8021AB34;
constexpr u32 grLast_8021AB78 = 0x8021AB78;
constexpr u32 grLast_8021AB80 = 0x8021AB80;
constexpr u32 grLast_8021AB84 = 0x8021AB84;
constexpr u32 grLast_8021AB88 = 0x8021AB88;
constexpr u32 grLast_8021ABCC = 0x8021ABCC;
constexpr u32 grLast_8021ABD4 = 0x8021ABD4;
constexpr u32 grLast_8021ABD8 = 0x8021ABD8;
constexpr u32 grLast_8021ABDC = 0x8021ABDC;
constexpr u32 grLast_8021AC20 = 0x8021AC20;
constexpr u32 grLast_8021AC28 = 0x8021AC28;
constexpr u32 grLast_8021AC2C = 0x8021AC2C;
constexpr u32 grLast_8021AC30 = 0x8021AC30;
constexpr u32 grLast_8021ADC8 = 0x8021ADC8;
constexpr u32 grLast_8021ADD0 = 0x8021ADD0;
constexpr u32 grLast_8021B23C = 0x8021B23C;
constexpr u32 grLast_8021B240 = 0x8021B240;
constexpr u32 grLast_8021B284 = 0x8021B284;
constexpr u32 grLast_8021B28C = 0x8021B28C;
constexpr u32 grLast_8021B290 = 0x8021B290;
constexpr u32 grLast_8021B294 = 0x8021B294;
constexpr u32 grLast_8021B2D8 = 0x8021B2D8;
constexpr u32 grLast_8021B2E0 = 0x8021B2E0;
constexpr u32 grLast_8021B2E4 = 0x8021B2E4;
constexpr u32 grLast_8021B2E8 = 0x8021B2E8;
constexpr u32 grLast_8021B5C4 = 0x8021B5C4;
constexpr u32 grLast_8021B920 = 0x8021B920;
constexpr u32 grLast_8021C40C = 0x8021C40C;
constexpr u32 grLast_8021C500 = 0x8021C500;
constexpr u32 grLast_8021C640 = 0x8021C640;
constexpr u32 grLast_8021C6AC = 0x8021C6AC;
constexpr u32 grLast_OnTouchLine = 0x8021C740;
constexpr u32 grLast_OnCheckShadowRender = 0x8021C748;
constexpr u32 Stage_80225194 = 0x80225194;
constexpr u32 TUL_Randf = 0x80380528;
constexpr u32 TUL_Randi = 0x80380580;
constexpr u32 __assert = 0x80388220;
constexpr u32 TUL_GObjGXLink_803909D8 = 0x803909D8;
constexpr u32 grLast_803B8480 = 0x803B8480;  // the scale of the sway object's joint 5
constexpr u32 grLast_803B848C = 0x803B848C;  // the trail's first joint-local point
constexpr u32 grLast_803B8498 = 0x803B8498;  // the trail's second joint-local point
constexpr u32 lbl_803E7EB0 = 0x803E7EB0;     // the unit's file name
constexpr u32 grLast_StageCallbacks = 0x803E7EBC;
constexpr u32 lbl_803E7FC4 = 0x803E7FC4;  // the failed-creation report
constexpr u32 lbl_803E7FE8 = 0x803E7FE8;  // a rotation set on a quaternion joint
constexpr u32 grNLa_803E8010 = 0x803E8010;
constexpr u32 lbl_803E80C8 = 0x803E80C8;  // a part that could not be created
constexpr u32 lbl_803E80E0 = 0x803E80E0;  // the solo object that could not be created
constexpr u32 lbl_804D4970 = 0x804D4970;  // a missing map object
constexpr u32 lbl_804D4978 = 0x804D4978;  // a map object without its record
constexpr u32 lbl_804D497C = 0x804D497C;  // the joint header's file name
constexpr u32 lbl_804D4984 = 0x804D4984;  // a null joint
constexpr u32 lbl_804D498C = 0x804D498C;  // no animation state of the watched joint
constexpr u32 lbl_804D6AD0 = 0x804D6AD0;  // the stage's parameter block
constexpr u32 grNLa_804DBBD4 = 0x804DBBD4;
constexpr u32 grNLa_804DBBD8 = 0x804DBBD8;
constexpr u32 grNLa_804DBBDC = 0x804DBBDC;
constexpr u32 grNLa_804DBBE0 = 0x804DBBE0;
}  // namespace at

// The platform object (map object 3): the background controller's fields.
namespace platform {
// With bit 0 as the top bit of a 32-bit word, waiting_start_bit is mask 0x80000000, halted_bit
// 0x40000000, the 16-bit state 0x3FFFC000, state_due_bit 0x2000 and fade_idle_bit 0x1000. The
// state's width must stay 16, because bit 18 follows it directly.
constexpr u32 bg_flags = 0xC4;  // bit-field word, bits counted from the top
// Set by the platform's init. While it is 1 the step leaves the phases and the fade alone, but
// still updates the map collision.
constexpr u32 waiting_start_bit = 0;
// Cleared by the init and set by the final demo's init. It stops the same logic as the waiting
// bit.
constexpr u32 halted_bit = 1;
constexpr u32 bg_state_bit = 2;  // 16 bits
// While 1, the step asks for the next phase on each frame until it gets one. While 0, the phase
// waits for its timer or for the fighters' health to set the bit.
constexpr u32 state_due_bit = 18;
// 0 from the start of a fade until the step that writes its target colour. Phases 13 and 16 wait
// for it, and phase 15 starts its next fade from it.
constexpr u32 fade_idle_bit = 19;
// A single that counts steps since the phase was entered. grLast_8021B920 puts it back to 0.
constexpr u32 state_timer = 0xC8;
// GObj addresses, where zero means that the part does not exist. They are zero between the entries
// of phases 14 and 17, while the solo object stands in for the parts.
constexpr u32 part_gobjs = 0xCC;  // five words
// Holds a GObj from the entry of phase 14 until the entry of phase 17, and zero otherwise.
constexpr u32 solo_gobj = 0xE0;
// Channels are kept as singles in the range of a colour byte, 0 to 255, so that a slow fade keeps
// its fractions from one step to the next.
constexpr u32 fade_target = 0xE4;   // R, G, B singles
constexpr u32 fade_current = 0xF4;  // R, G, B singles
constexpr u32 fade_frames_left = 0x104;
}  // namespace platform

// The sway object (map object 7).
namespace sway {
// Angles are in radians, velocities in radians per step and accelerations in radians per step
// squared. They hold the free swing, before the weight is applied.
constexpr u32 angle_x = 0xC4;
constexpr u32 angle_y = 0xC8;
constexpr u32 vel_x = 0xCC;
constexpr u32 vel_y = 0xD0;
constexpr u32 acc_x = 0xD4;
constexpr u32 acc_y = 0xD8;
// A factor from 0 to 1 on both angles. Phase 9 raises it and phase 10 lowers it, so the swing
// itself goes on while the model shows none of it at 0.
constexpr u32 weight = 0xDC;
// Zero while there is no trail. Phase 9 stores the generator here and phase 10 ends it and clears
// the word.
constexpr u32 trail_generator = 0xE0;
}  // namespace sway

// The trail generator's placement record (the word at generator +0x54).
namespace placement {
constexpr u32 of_generator = 0x54;
constexpr u32 position = 0x08;
constexpr u32 rotation = 0x14;
constexpr u32 hold = 0x30;  // byte
}  // namespace placement

// The part records at grNLa_803E8010: four s16 each.
namespace part_record {
constexpr u32 map_index = 0;
constexpr u32 main_joint = 2;
// A halfword of -1 here means that the part has no side joint; record_field turns it into
// kNoJoint.
constexpr u32 side_joint = 4;
constexpr u32 side_anim = 6;
constexpr u32 kSize = 8;
constexpr u32 kParts = 5;
// The solo object's record follows directly after those of the five parts, at byte offset 5 * 8 =
// 40 of the table.
constexpr u32 kSolo = 5;
}  // namespace part_record

constexpr u32 kReportLine = 255;
constexpr MapObjectTable kMapObjects{at::grLast_StageCallbacks, at::lbl_803E7FC4, at::lbl_803E7EB0, kReportLine, 4};
constexpr JointHeaderTexts kJoint{at::lbl_804D497C, at::lbl_804D4984, at::lbl_803E7FE8};

constexpr u32 kAnimKinds = 7;
constexpr u32 kDemoKindFinal = 26;
// For these two results of Stage_80225194 the mean remaining health ends the waiting phases
// instead of the timer.
constexpr u32 kHpStageA = 0xB0, kHpStageB = 0xFB;
constexpr u32 kTrailJoint = 5, kMaterialJoint = 16;
constexpr u32 kTrailEffect = 0x7531, kTrailBank = 0x1E;
// Compared with "greater than" and before the timer is raised. The first step after the phase's
// entry sees 0, so step 1802 is the first to see a value above 1800, namely 1801.
constexpr f64 kPhaseFrames = 1800.0;
// Phase 9 compares the animation's frame with this for exact equality, so 99.5 or 100.5 does not
// end the phase.
constexpr f64 kWatchedFrame = 100.0;
constexpr f64 kNear = 1.0, kFar = 30000.0;

// Takes a single by its bit pattern, so the constant is exactly the guest's value and does not
// depend on how a decimal literal is rounded.
constexpr f64 single(u32 bits) { return f64(std::bit_cast<f32>(bits)); }
// The sway's constants as the guest holds them.
constexpr f64 kAccStep = single(0x389268A9);  // (pi / 180) / 250
constexpr f64 kAccBase = single(0x379268A9);  // (pi / 180) / 1000
// The limit of 0.05 degrees per step. Moving from the middle to the 15 degree bound of the x axis
// therefore takes at least about 300 steps.
constexpr f64 kVelMax = single(0x3A64C388);   // (pi / 180) / 20
constexpr f64 kVelMin = single(0xBA64C388);
constexpr f64 kAngleXMax = single(0x3E860A92);  // 15 degrees
constexpr f64 kAngleXMin = single(0xBE860A92);
constexpr f64 kAngleYMax = single(0x3E32B8C2);  // 10 degrees
constexpr f64 kAngleYMin = single(0xBE32B8C2);
constexpr f64 kDamp = single(0x3F7D70A4);  // 0.99

// The first argument and the integer result share this register. A port has to copy its argument
// before its first call, since a call may change it.
u32& r3(Cpu& cpu) { return cpu.regs.gpr[3]; }
// Holds the first floating-point argument on entry to a port and the floating-point result after a
// call.
f64 f1(Cpu& cpu) { return cpu.regs.fpr[1].ps0; }
u32 record_of(Cpu& cpu, u32 gobj) { return gobj_user_data(cpu, gobj); }
u32 root_of(Cpu& cpu, u32 gobj) { return rt::read32(cpu, gobj + tul_gobj::object); }

u32 flag(Cpu& cpu, u32 gp, u32 bit) { return u32(rt::read_bits(cpu, gp, platform::bg_flags, bit, 1, false)); }
void set_flag(Cpu& cpu, u32 gp, u32 bit, u32 value) { rt::write_bits(cpu, gp, platform::bg_flags, bit, 1, value); }
u32 bg_state(Cpu& cpu, u32 gp) {
  return u32(rt::read_bits(cpu, gp, platform::bg_flags, platform::bg_state_bit, 16, false));
}

// i must be below kParts. Index 5 would give 0xCC + 20 = 0xE0, which is solo_gobj.
u32 part_slot(u32 gp, u32 i) { return gp + platform::part_gobjs + 4 * i; }
u32 part(Cpu& cpu, u32 gp, u32 i) { return rt::read32(cpu, part_slot(gp, i)); }
// The halfword is sign-extended, so 0xFFFF comes back as 0xFFFFFFFF and compares equal to
// kNoJoint, while a small joint number stays as it is.
u32 record_field(Cpu& cpu, u32 i, u32 field) {
  return u32(i32(i16(rt::read16(cpu, at::grNLa_803E8010 + part_record::kSize * i + field))));
}
constexpr u32 kNoJoint = 0xFFFFFFFF;
// A word of the stage's parameter block, loaded at the moment of use.
u32 parameter(Cpu& cpu, u32 offset) { return rt::read32(cpu, rt::read32(cpu, at::lbl_804D6AD0) + offset); }

// A colour channel from its single, through Function's k-th conversion.
template <u32 Function>
u8 to_byte(Cpu& cpu, u32 k, f64 x) {
  // Only the low eight bits of the integer are kept, so x has to lie within 0 to 255. Each
  // conversion in a function needs its own k, as in the fade step, which uses 0 to 2 in one branch
  // and 3 to 5 in the other.
  return u8(u32(float_to_int<Function>(cpu, k, x)));
}

// ---- Stage set-up and the simple map objects ----

void grLast_OnInit(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  // Fills the word that parameter() reads, so it has to come before any phase that starts a
  // material animation.
  keep_parameter_block<kBody>(cpu, at::lbl_804D6AD0);
  set_byte_bits(cpu, stage_map_object_calls::stage_info_flags, 0x08);
  set_byte_bits(cpu, stage_map_object_calls::stage_info_flags, 0x04);
  // Only map objects 0 to 3 are created here. The background's objects follow from the part
  // records when the platform object enters phase 1.
  for (u32 i = 0; i < 4; ++i) call_at_site(cpu, at::grLast_8021A7F4, i, {i});
  call_from<kBody, at::Ground_801C39C0>(cpu);
  call_from<kBody, at::Ground_801C3BB4>(cpu);
  call_with_floats(cpu, at::Camera_800311DC, {}, {kNear});
  call_with_floats(cpu, at::Camera_800311CC, {}, {kFar});
}

// Takes the map object's number in r3 and gives its GObj back there. create_linked treats a zero
// as a failed creation.
void grLast_8021A7F4(Cpu& cpu) { create_map_object<at::grLast_8021A7F4, 0x20>(cpu, kMapObjects); }

// Map objects 4, 5, 6, 8 and 9: the stage material class on the model, drawn
// in pass 2.
void material_object_on_init(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 0x18);
  const u32 gobj = r3(cpu);
  call_from<kBody, at::grMaterial_801C94D8>(cpu, {root_of(cpu, gobj)});
  set_render_pass(cpu, record_of(cpu, gobj), 2);
}

// ---- The platform object ----

void grLast_8021A9C4(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 0x28);
  // Both values are taken before the first call, because r3 does not survive one.
  const u32 gobj = r3(cpu), gp = record_of(cpu, gobj);
  call_from<kBody, at::Ground_InitMapColl>(cpu, {root_of(cpu, gobj), rt::read32(cpu, gp + ground::map_index)});
  call_from<kBody, at::grAnime_801C8138>(cpu, {gobj, rt::read32(cpu, gp + ground::map_index), 0});
  set_flag(cpu, gp, platform::waiting_start_bit, 1);
  // The slots must be zero before phase 1 is entered below, since that phase creates a part only
  // where the slot is zero. Stale words would be taken for living parts.
  for (u32 i = 0; i < part_record::kParts; ++i) rt::write32(cpu, part_slot(gp, i), 0);
  rt::write32(cpu, gp + platform::solo_gobj, 0);
  rt::write_bits(cpu, gp, platform::bg_flags, platform::bg_state_bit, 16, 0);
  set_flag(cpu, gp, platform::state_due_bit, 0);
  // No fade is pending at the start, so the fade step returns at once until a phase starts one.
  set_flag(cpu, gp, platform::fade_idle_bit, 1);
  // Phase 1 is entered already here, so the parts exist before the stage starts. Its timer stays
  // at 0 until the waiting bit is cleared, because the step skips the background logic until then.
  call_from<kBody, at::grLast_8021B920>(cpu, {gobj, 1});
  set_render_pass(cpu, gp, 1);
  set_flag(cpu, gp, platform::halted_bit, 0);
  // Hands over a guest address and not a host function, so the routine behind it must have its
  // entry in kPorts.
  call_from<kBody, at::Ground_801C10B8>(cpu, {gobj, at::grLast_8021A9AC});
}

// The background runs only once the stage has started and no demo holds it.
void grLast_8021AAB0(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 0x18);
  const u32 gobj = r3(cpu), gp = record_of(cpu, gobj);
  if (flag(cpu, gp, platform::halted_bit) == 0 && flag(cpu, gp, platform::waiting_start_bit) == 0) {
    // Runs before the test of the due bit, so a timer or health limit reached in this step can
    // change the phase in this same step.
    call_from<kBody, at::grLast_8021B2E8>(cpu, {gobj});
    if (flag(cpu, gp, platform::state_due_bit) != 0) {
      const u32 next = call_from<kBody, at::grLast_8021B5C4>(cpu, {gobj});
      // A zero means that the phase's own condition is not met yet. The due bit stays set in that
      // case, and the question is asked again on the next step.
      if (next != 0) call_from<kBody, at::grLast_8021B920>(cpu, {gobj, next});
    }
  }
  // Done on held and halted frames too, as the platform needs its collision whatever the
  // background does.
  call_from<kBody, at::Ground_UpdateMapColl>(cpu, {gobj});
  call_from<kBody, at::lb_800115F4>(cpu);
}

// ---- The sway object ----

struct SwayAxis {
  u32 angle, vel, acc;
  f64 max, min;
  u32 first_draw;  // TUL_Randf site of the upper bound; the lower one is next
};
// The y axis starts at site 2 because the x axis takes sites 0 and 1, one for each bound.
constexpr SwayAxis kSwayX{sway::angle_x, sway::vel_x, sway::acc_x, kAngleXMax, kAngleXMin, 0};
constexpr SwayAxis kSwayY{sway::angle_y, sway::vel_y, sway::acc_y, kAngleYMax, kAngleYMin, 2};

f64 draw_unit(Cpu& cpu, u32 site) {
  call_at_site(cpu, at::TUL_Randf, site);
  return f1(cpu);
}

// A fresh acceleration of a random size and sign (TUL_Randf and TUL_Randi
// from their K-th sites).
template <u32 K>
void start_acceleration(Cpu& cpu, u32 field) {
  // In degrees the size is 0.004 * r + 0.001 per step squared: r = 0 gives 0.001 and r = 0.5 gives
  // 0.003. The base keeps it from being zero, so the model always starts to move. The sign is
  // drawn after the size, and swapping the two draws would change the sequence of random numbers.
  const f64 r = draw_unit(cpu, K);
  store_f32(cpu, field, ppc::fmadds(kAccStep, r, kAccBase));
  const f64 sign = call_from<kBody, at::TUL_Randi, K>(cpu, {2}) == 0 ? -1.0 : 1.0;
  store_f32(cpu, field, ppc::fmuls(f32_at(cpu, field), sign));
}

void grLast_8021AC30(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 0x28);
  // The frame has to be entered before r1 is read, since the local's offset counts from the
  // lowered stack pointer. The same holds for the other ports that keep locals.
  const u32 gobj = r3(cpu), gp = record_of(cpu, gobj), scale = cpu.regs.gpr[1] + 0x10;
  call_from<kBody, at::grMaterial_801C94D8>(cpu, {root_of(cpu, gobj)});
  for (const u32 field : {sway::angle_x, sway::angle_y, sway::vel_x, sway::vel_y}) store_f32(cpu, gp + field, 0.0);
  start_acceleration<0>(cpu, gp + sway::acc_x);
  start_acceleration<1>(cpu, gp + sway::acc_y);
  // With weight 0 the model stands still although its swing already runs; phase 9 makes the swing
  // visible.
  store_f32(cpu, gp + sway::weight, 0.0);
  rt::write32(cpu, gp + sway::trail_generator, 0);
  const u32 j = call_from<kBody, at::Ground_801C3FA4>(cpu, {gobj, kTrailJoint});
  // Three singles are copied to a local first, and the joint's scale is set from that copy.
  copy_words(cpu, scale, at::grLast_803B8480, 12);
  set_joint_vector3<kBody, 0, 0>(cpu, kJoint, j, tul_jobj::scale, scale, 760, 761, at::grLast_803B848C);
  set_render_pass(cpu, gp, 2);
}

// The velocity damped and held within its limits.
void damp_velocity(Cpu& cpu, u32 gp, const SwayAxis& axis) {
  const u32 vel = gp + axis.vel;
  // The acceleration goes in before the damping, so the speed tends towards 99 times the
  // acceleration. Even the smallest one, 0.001 degrees, would lead to 0.099, which is above the
  // limit of 0.05. In a long swing it is therefore the limit that sets the speed.
  store_f32(cpu, vel, ppc::fadds(f32_at(cpu, vel), f32_at(cpu, gp + axis.acc)));
  store_f32(cpu, vel, ppc::fmuls(f32_at(cpu, vel), kDamp));
  if (fcmp_greater(cpu.regs, f32_at(cpu, vel), kVelMax))
    store_f32(cpu, vel, kVelMax);
  else if (fcmp_less(cpu.regs, f32_at(cpu, vel), kVelMin))
    store_f32(cpu, vel, kVelMin);
}

// The angle moved on; at a bound it is pinned, the velocity turned back
// towards the middle and a new acceleration drawn that points there too.
void move_angle(Cpu& cpu, u32 gp, const SwayAxis& axis) {
  const u32 angle = gp + axis.angle, vel = gp + axis.vel, acc = gp + axis.acc;
  store_f32(cpu, angle, ppc::fadds(f32_at(cpu, angle), f32_at(cpu, vel)));
  // The size of the velocity without its sign. The bounds below give it the sign they need, so the
  // result points inwards whatever the sign was before.
  const auto magnitude = [&] {
    const f64 v = f32_at(cpu, vel);
    return fcmp_less(cpu.regs, v, 0.0) ? ppc::fneg(v) : v;
  };
  if (fcmp_greater(cpu.regs, f32_at(cpu, angle), axis.max)) {
    store_f32(cpu, angle, axis.max);
    // A velocity of 0.0005 at the upper bound becomes -0.0005. The next step then moves the pinned
    // angle back below the bound, so a turn draws one new acceleration and not a series of them.
    store_f32(cpu, vel, ppc::fneg(magnitude()));
    const f64 r = draw_unit(cpu, axis.first_draw);
    // Computes -(kAccStep * r) - kAccBase, in degrees -0.001 for r = 0 and -0.003 for r = 0.5. The
    // lower bound uses the same sizes with a positive sign.
    store_f32(cpu, acc, ppc::fmsubs(kAccStep, ppc::fneg(r), kAccBase));
  } else if (fcmp_less(cpu.regs, f32_at(cpu, angle), axis.min)) {
    store_f32(cpu, angle, axis.min);
    store_f32(cpu, vel, magnitude());
    const f64 r = draw_unit(cpu, axis.first_draw + 1);
    store_f32(cpu, acc, ppc::fmadds(kAccStep, r, kAccBase));
  }
}

// The joint-local point at `point` made the unit direction from the joint's
// world position P towards the point's world position (the K-th of each call).
template <u32 K>
void direction_from_joint(Cpu& cpu, u32 joint, u32 point, u32 world) {
  // The site is K + 1 because the caller's first call of this routine, site 0, fetches the joint's
  // own position. The result replaces the local point, so the caller has to pass a copy.
  call_from<kBody, at::lb_8000B1CC, K + 1>(cpu, {joint, point, point});
  call_from<kBody, at::lbVector_Sub, K>(cpu, {point, world});
  call_from<kBody, at::lbVector_Normalize, K>(cpu, {point});
}

// The sway object's step. It first advances the swing and turns the model's root by it, then moves
// the particle trail to the joint. The x axis is moved and set before the y axis, which fixes the
// order of the random draws when both axes reach a bound in one step.
void grLast_8021ADD0(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 0x60);
  const u32 gobj = r3(cpu), gp = record_of(cpu, gobj), jobj = root_of(cpu, gobj), sp = cpu.regs.gpr[1];
  damp_velocity(cpu, gp, kSwayX);
  damp_velocity(cpu, gp, kSwayY);
  move_angle(cpu, gp, kSwayX);
  // The stored angle stays unweighted and only the joint receives the product: an angle of 0.2 at
  // weight 0.5 turns the model by 0.1.
  set_joint_euler<kBody, 0, 0>(cpu, kJoint, jobj, 0,
                               ppc::fmuls(f32_at(cpu, gp + sway::angle_x), f32_at(cpu, gp + sway::weight)),
                               joint_header_line::set_rotation_x);
  move_angle(cpu, gp, kSwayY);
  set_joint_euler<kBody, 1, 2>(cpu, kJoint, jobj, 1,
                               ppc::fmuls(f32_at(cpu, gp + sway::angle_y), f32_at(cpu, gp + sway::weight)),
                               joint_header_line::set_rotation_y);
  const u32 generator = rt::read32(cpu, gp + sway::trail_generator);
  // Without a trail, or while the generator has no placement record, there is nothing to place and
  // the step ends here.
  if (generator == 0 || rt::read32(cpu, generator + placement::of_generator) == 0) return;
  // Four vectors of 12 bytes that touch each other: b at 0x14, a at 0x20, angles at 0x2C and world
  // at 0x38, ending at 0x44 within the frame of 0x60. Moving one of them means checking its
  // neighbours.
  const u32 a = sp + 0x20, b = sp + 0x14, world = sp + 0x38, angles = sp + 0x2C;
  // The constants are copied because direction_from_joint overwrites the point it is given.
  copy_words(cpu, a, at::grLast_803B848C, 12);
  copy_words(cpu, b, at::grLast_803B8498, 12);
  const u32 j = call_from<kBody, at::Ground_801C3FA4>(cpu, {gobj, kTrailJoint});
  // Must come before the two directions, as both subtract this position.
  call_from<kBody, at::lb_8000B1CC, 0>(cpu, {j, 0, world});
  direction_from_joint<0>(cpu, j, a, world);
  direction_from_joint<1>(cpu, j, b, world);
  call_from<kBody, at::lbVector_EulerAnglesFromPartialONB>(cpu, {angles, b, a});
  // The generator may go between the stores, so each finds the record again.
  const auto record = [&] {
    return rt::read32(cpu, rt::read32(cpu, gp + sway::trail_generator) + placement::of_generator);
  };
  copy_words(cpu, record() + placement::position, world, 12);
  for (u32 c = 0; c < 3; ++c) rt::write32(cpu, record() + placement::rotation + 4 * c, rt::read32(cpu, angles + 4 * c));
  // Cleared last, when position and rotation are both in place.
  rt::write8(cpu, record() + placement::hold, 0);
}

// ---- The background sequence ----

// A fade towards the colour at `colour` over `frames`, the colour passed by
// value through the local at `local` (the caller's site-th call).
void start_fade(Cpu& cpu, u32 gobj, u32 colour, u32 local, f64 frames, u32 site) {
  copy_colour(cpu, local, colour, ColourCopy::bytes);
  // The callee gets the address of the colour and reads its bytes there, so this inner frame must
  // stay open until the call has returned. It also lowers r1, which is why callers work out their
  // locals' addresses beforehand.
  rt::Frame block = rt::frame_alloca(cpu, 4);
  copy_colour(cpu, block.locals(), local, ColourCopy::bytes);
  call_with_floats(cpu, at::grLast_8021C40C, {gobj, block.locals()}, {frames}, site);
}

// Thresholds of the mean remaining-HP ratio that end a phase in the two
// selections that follow the fighters' health; the other phases have none.
std::optional<f64> hp_threshold(u32 state) {
  // The limits are singles widened to doubles, as the health is compared as a single: 0.7f is
  // slightly below 0.7. In these selections nothing sets the due bit in phase 15, so the
  // background stays in that phase and keeps drifting between colours.
  switch (state) {
    case 1: return f64(0.7f);
    case 3: return f64(0.6f);
    case 5: return f64(0.5f);
    case 7: return f64(0.4f);
    case 9: return f64(0.3f);
    case 12: return f64(0.2f);
    default: return std::nullopt;
  }
}

constexpr u8 kChannelStep = 30;

// A random colour whose channels are each 0 or 30, never all 30, and never
// one whose red and green are those of the fog colour read before.
void draw_drift_colour(Cpu& cpu, u32 colour, u32 fog) {
  const auto byte = [&](u32 a) { return rt::read8(cpu, a); };
  for (;;) {
    // A rejected colour is drawn again in full, three draws each time. Of the eight possible
    // colours at least five stay acceptable: with a fog of red 0 and green 0 the two colours that
    // share them drop out, and so does the one with 30 in all channels. The loop therefore finds
    // one soon.
    for (u32 c = 0; c < 3; ++c)
      rt::write8(cpu, colour + c, u8(kChannelStep * call_at_site(cpu, at::TUL_Randi, c, {2})));
    if (byte(colour) == kChannelStep && byte(colour + 1) == kChannelStep && byte(colour + 2) == kChannelStep) continue;
    if (byte(colour) == byte(fog) && byte(colour + 1) == byte(fog + 1) && byte(colour + 1) == byte(fog + 1)) continue;
    return;
  }
}

// One step of the running phase, in a fixed order: decide whether the phase is due, count the
// timer, do the phase's own work, then advance the fade. It only sets the due bit; the caller
// changes the phase afterwards.
void grLast_8021B2E8(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 0x48);
  const u32 gobj = r3(cpu), gp = record_of(cpu, gobj), sp = cpu.regs.gpr[1];
  bool hp_driven = call_from<kBody, at::Stage_80225194, 0>(cpu) == kHpStageA;
  if (!hp_driven) hp_driven = call_from<kBody, at::Stage_80225194, 1>(cpu) == kHpStageB;
  if (hp_driven) {
    call_from<kBody, at::gm_8016ECE8>(cpu);
    const f64 hp = f1(cpu);
    // The bit is set and not taken back, so health that rises again does not undo it. Phase 9
    // relies on this while it waits for its watched frame.
    if (const std::optional<f64> threshold = hp_threshold(bg_state(cpu, gp));
        threshold && fcmp_less(cpu.regs, hp, *threshold))
      set_flag(cpu, gp, platform::state_due_bit, 1);
  } else if (fcmp_greater(cpu.regs, f32_at(cpu, gp + platform::state_timer), kPhaseFrames)) {
    set_flag(cpu, gp, platform::state_due_bit, 1);
  }
  // Counted after the test above, and in the health-driven selections too, where it has no effect.
  store_f32(cpu, gp + platform::state_timer, ppc::fadds(f32_at(cpu, gp + platform::state_timer), 1.0));
  switch (bg_state(cpu, gp)) {
    case 9: {
      // Part 3's record is read with the sway object's layout, so record 3 of the part table has
      // to name map object 7.
      const u32 weight = record_of(cpu, part(cpu, gp, 3)) + sway::weight;
      // Rises from 0 to 1 in about 180 steps. The clamp also catches the rounding of the repeated
      // sums.
      store_f32(cpu, weight, ppc::fadds(f32_at(cpu, weight), ppc::fdivs(1.0, 180.0)));
      if (fcmp_greater(cpu.regs, f32_at(cpu, weight), 1.0)) store_f32(cpu, weight, 1.0);
      break;
    }
    case 10: {
      const u32 weight = record_of(cpu, part(cpu, gp, 3)) + sway::weight;
      // Falls from 1 to 0 in about 58 steps, a third of the time it takes to rise. The quake is
      // requested again on each step of the phase.
      store_f32(cpu, weight, ppc::fsubs(f32_at(cpu, weight), ppc::fdivs(1.0, 58.0)));
      if (fcmp_less(cpu.regs, f32_at(cpu, weight), 0.0)) store_f32(cpu, weight, 0.0);
      call_from<kBody, at::Camera_RequestQuake, 0>(cpu, {1, 0});
      break;
    }
    case 11: call_from<kBody, at::Camera_RequestQuake, 1>(cpu, {1, 0}); break;
    case 15: {
      // A new colour is chosen only after the last fade has ended, so the drift goes from fade to
      // fade without a pause.
      if (flag(cpu, gp, platform::fade_idle_bit) == 0) break;
      const u32 fog = sp + 0x2C, colour = sp + 0x30;
      call_from<kBody, at::Ground_801C2090>(cpu, {fog});
      draw_drift_colour(cpu, colour, fog);
      // The draw of 0 to 59 plus 60 gives a fade of 60 to 119 steps.
      const u32 d = call_at_site(cpu, at::TUL_Randi, 3, {60});
      start_fade(cpu, gobj, colour, sp + 0x8, int_to_float<at::grLast_8021B2E8>(cpu, 0, d + 60, true), rt::kSoleSite);
      break;
    }
    default: break;
  }
  // Comes after the switch, so a drift fade begun above takes its first step in this same call. A
  // fade started on entering a phase takes its first step one frame later, because the phase
  // changes after this routine.
  call_from<kBody, at::grLast_8021C500>(cpu, {gobj});
}

// Whether every part's phase animation has ended (the site-th copy of the
// test); the first part still running ends the asking.
bool all_parts_done(Cpu& cpu, u32 gp, u32 site) {
  // The main joint's animation decides. The site is the same for all five parts because they go
  // through one call inside a loop.
  for (u32 i = 0; i < part_record::kParts; ++i)
    if (call_at_site(cpu, at::grAnime_801C83D0, site,
                     {part(cpu, gp, i), record_field(cpu, i, part_record::main_joint), kAnimKinds}) == 0)
      return false;
  return true;
}

bool material_done(Cpu& cpu, u32 gobj, u32 site) { return call_at_site(cpu, at::grLib_801C96E8, site, {gobj}) != 0; }

// Gives the number of the phase to enter, or 0 to stay. It is asked only while the due bit is set,
// so its conditions come on top of the timer or the health. Phase 1 waits for the timer and then
// passes at once, while phase 2 is due from its entry and waits here until the parts' animations
// end.
u32 next_phase(Cpu& cpu, u32 gp) {
  const auto solo = [&] { return rt::read32(cpu, gp + platform::solo_gobj); };
  switch (bg_state(cpu, gp)) {
    case 1: return 2;
    case 2: return all_parts_done(cpu, gp, 0) ? 3 : 0;
    case 3: return 4;
    case 4: return all_parts_done(cpu, gp, 1) ? 5 : 0;
    case 5: return 6;
    case 6: return all_parts_done(cpu, gp, 2) ? 7 : 0;
    case 7: return 8;
    case 8: return all_parts_done(cpu, gp, 3) ? 9 : 0;
    case 9: {
      // Phase 9 ends at a fixed frame of part 3's side animation, so that the animations of phase
      // 10 take over from a known pose.
      const u32 state = call_from<kBody, at::grAnime_801C8318>(
          cpu, {part(cpu, gp, 3), record_field(cpu, 3, part_record::side_joint), kAnimKinds});
      if (state == 0) call_from<kBody, at::__assert>(cpu, {at::lbl_803E7EB0, 1012, at::lbl_804D498C});
      return fcmp_equal(cpu.regs, f32_at(cpu, state + 4), kWatchedFrame) ? 10 : 0;
    }
    case 10:
      return call_from<kBody, at::grAnime_801C84A4>(
                 cpu, {part(cpu, gp, 3), record_field(cpu, 3, part_record::side_joint), kAnimKinds}) != 0
                 ? 11
                 : 0;
    case 11: return all_parts_done(cpu, gp, 4) ? 12 : 0;
    case 12: return 13;
    // The fade is tested first, and the material only once it has ended. All five parts were given
    // the same material animation in the same step, so part 4 can answer for them.
    case 13: return flag(cpu, gp, platform::fade_idle_bit) != 0 && material_done(cpu, part(cpu, gp, 4), 0) ? 14 : 0;
    case 14: return material_done(cpu, solo(), 1) ? 15 : 0;
    case 15: return 16;
    case 16: return flag(cpu, gp, platform::fade_idle_bit) != 0 && material_done(cpu, solo(), 2) ? 17 : 0;
    // The five parts were again started together, and here part 0 answers for all. The cycle then
    // closes with phase 1.
    case 17: return material_done(cpu, part(cpu, gp, 0), 3) ? 1 : 0;
    default: return 0;
  }
}

void grLast_8021B5C4(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 0x38);
  const u32 gp = record_of(cpu, r3(cpu));
  // Written last, because the calls made on the way use r3 for their own arguments and results.
  r3(cpu) = next_phase(cpu, gp);
}

// The sites of one copy of the part-animation step: grAnime_801C7FF8 for a
// part without a side joint, else grAnime_801C8098 and grAnime_801C7980.
struct StepSites {
  u32 play, blend, hold;
};

// Animation k of the part of record i on `g`.
void animate_part(Cpu& cpu, u32 g, u32 i, u32 k, const StepSites& s) {
  const u32 main = record_field(cpu, i, part_record::main_joint);
  if (record_field(cpu, i, part_record::side_joint) == kNoJoint) {
    call_with_floats(cpu, at::grAnime_801C7FF8, {g, main, kAnimKinds, k}, {0.0, 1.0}, s.play);
    return;
  }
  call_with_floats(cpu, at::grAnime_801C8098, {g, main, kAnimKinds, k}, {0.0, 1.0}, s.blend);
  call_at_site(cpu, at::grAnime_801C7980, s.hold, {g, main, kAnimKinds});
}

// Phase animation k of all five parts.
void animate_parts(Cpu& cpu, u32 gp, u32 k, const StepSites& s) {
  // Slot i and record i belong together; the joints in the record are those of the object in the
  // slot.
  for (u32 i = 0; i < part_record::kParts; ++i) animate_part(cpu, part(cpu, gp, i), i, k, s);
}

// The object of record i created into the word at `slot` (asserted there),
// drawn in the platform object's link (the site-th copy of these calls).
u32 create_linked(Cpu& cpu, u32 gobj, u32 i, u32 slot, u32 line, u32 expression, u32 site) {
  rt::write32(cpu, slot, call_at_site(cpu, at::grLast_8021A7F4, site, {record_field(cpu, i, part_record::map_index)}));
  if (rt::read32(cpu, slot) == 0) call_at_site(cpu, at::__assert, site, {at::lbl_803E7EB0, line, expression});
  call_at_site(cpu, at::TUL_GObjGXLink_803909D8, site, {rt::read32(cpu, slot), gobj});
  return rt::read32(cpu, slot);
}

// Part i created with its side animation and its phase animation 0.
void create_part(Cpu& cpu, u32 gobj, u32 gp, u32 i, u32 line, u32 site, u32 side_site, const StepSites& s) {
  const u32 g = create_linked(cpu, gobj, i, part_slot(gp, i), line, at::lbl_803E80C8, site);
  // The side animation is started once, when the part is created. The later phases change only the
  // animation on the main joint.
  const u32 side = record_field(cpu, i, part_record::side_joint);
  if (side != kNoJoint)
    call_with_floats(cpu, at::grAnime_801C7FF8, {g, side, kAnimKinds, record_field(cpu, i, part_record::side_anim)},
                     {0.0, 1.0}, side_site);
  animate_part(cpu, rt::read32(cpu, part_slot(gp, i)), i, 0, s);
}

// A material animation from the parameter word at `offset`, started at once.
void start_material(Cpu& cpu, u32 g, u32 offset, u32 site) {
  // The offset picks one word of the parameter block for each use: 0x0 in phase 13, 0x4 in phase
  // 14, 0x8 in phase 16 and 0xC in phase 17.
  call_at_site(cpu, at::grMaterial_801C9604, site, {g, parameter(cpu, offset), 0});
  call_at_site(cpu, at::grMaterial_801C9698, site, {g});
}

// The sites of the part-animation step in phases 2 to 9.
constexpr StepSites phase_step(u32 n) { return {n, n, n - 1}; }

// Does the one-time work of entering phase n. Each case also settles the due bit: phases 1, 5, 7,
// 9, 12 and 15 clear it and wait for the timer or the health, while the others set it and are left
// as soon as next_phase agrees. sp is the stack pointer of grLast_8021B920, whose frame holds the
// locals used here.
void enter_phase(Cpu& cpu, u32 gobj, u32 gp, u32 n, u32 sp) {
  const auto due = [&](u32 v) { set_flag(cpu, gp, platform::state_due_bit, v); };
  switch (n) {
    case 1: {
      // Creates all five parts when the init enters the phase. When the cycle comes round from
      // phase 17 the slots are already filled, and nothing is created.
      for (u32 i = 0; i < part_record::kParts; ++i)
        if (part(cpu, gp, i) == 0) create_part(cpu, gobj, gp, i, 1099, 0, 0, {1, 0, 0});
      // Looked up only after the loop, since map object 4 is not among those the stage init
      // creates.
      const u32 m = call_from<kBody, at::Ground_GetMapGObj, 0>(cpu, {4});
      // This extra call takes site 1 and has no matching call of grAnime_801C7980. That is why
      // from phase 2 on the blend site is one ahead of the hold site.
      call_with_floats(cpu, at::grAnime_801C8098, {m, kMaterialJoint, kAnimKinds, 0}, {0.0, 1.0}, 1);
      due(0);
      call_from<kBody, at::grLast_8021C640, 0>(cpu);
      return;
    }
    case 2: {
      // Phases 2 to 9 play animation n - 1. Phase 10 starts none on the parts, so phases 11 and 12
      // play animations 9 and 10, which is n - 2.
      animate_parts(cpu, gp, 1, phase_step(2));
      call_with_floats(cpu, at::grAnime_801C7A94,
                       {call_from<kBody, at::Ground_GetMapGObj, 1>(cpu, {4}), kMaterialJoint, kAnimKinds}, {0.0}, 0);
      call_from<kBody, at::grLib_801C9854>(cpu, {root_of(cpu, call_from<kBody, at::Ground_GetMapGObj, 2>(cpu, {4}))});
      due(1);
      return;
    }
    case 3:
      animate_parts(cpu, gp, 2, phase_step(3));
      due(1);
      return;
    case 4:
      animate_parts(cpu, gp, 3, phase_step(4));
      due(1);
      return;
    case 5:
      animate_parts(cpu, gp, 4, phase_step(5));
      due(0);
      return;
    case 6:
      animate_parts(cpu, gp, 5, phase_step(6));
      due(1);
      return;
    case 7:
      animate_parts(cpu, gp, 6, phase_step(7));
      due(0);
      return;
    case 8:
      animate_parts(cpu, gp, 7, phase_step(8));
      due(1);
      return;
    case 9: {
      animate_parts(cpu, gp, 8, phase_step(9));
      // The generator is created at the joint's present world position and kept in the sway
      // object's record. From then on the sway step finds it there and moves it along. A zero
      // result is harmless to that step, which then skips the trail.
      const u32 g7 = record_of(cpu, call_from<kBody, at::Ground_GetMapGObj, 3>(cpu, {7}));
      const u32 j = call_from<kBody, at::Ground_801C3FA4>(
          cpu, {call_from<kBody, at::Ground_GetMapGObj, 4>(cpu, {7}), kTrailJoint});
      const u32 at_joint = sp + 0x40;
      call_from<kBody, at::lb_8000B1CC>(cpu, {j, 0, at_joint});
      rt::write32(cpu, g7 + sway::trail_generator,
                  call_from<kBody, at::grLib_801C96F8>(cpu, {kTrailEffect, kTrailBank, at_joint}));
      due(0);
      return;
    }
    case 10: {
      start_fade(cpu, gobj, at::grNLa_804DBBD4, sp + 0x8, 120.0, 0);
      call_with_floats(cpu, at::grAnime_801C7A94,
                       {call_from<kBody, at::Ground_GetMapGObj, 5>(cpu, {7}), kTrailJoint, kAnimKinds}, {0.0}, 1);
      // The generator is ended before its word is cleared, as the word is the only place it is
      // kept here. Once the word is zero, the sway step no longer writes to it.
      const u32 g7 = record_of(cpu, call_from<kBody, at::Ground_GetMapGObj, 6>(cpu, {7}));
      call_from<kBody, at::grLib_801C9834>(cpu, {rt::read32(cpu, g7 + sway::trail_generator)});
      rt::write32(cpu, g7 + sway::trail_generator, 0);
      due(1);
      // The lighter map colours set here last until phase 14 puts the dark ones back.
      call_from<kBody, at::grLast_8021C6AC>(cpu);
      return;
    }
    case 11:
      animate_parts(cpu, gp, 9, {10, 10, 9});
      due(1);
      return;
    case 12:
      animate_parts(cpu, gp, 10, {11, 11, 10});
      due(0);
      return;
    case 13:
      start_fade(cpu, gobj, at::grNLa_804DBBD8, sp + 0xC, 120.0, 1);
      // The parts stay in place during this phase; they are removed only when their material
      // animation and the fade have both ended.
      for (u32 i = 0; i < part_record::kParts; ++i) start_material(cpu, part(cpu, gp, i), 0x0, 0);
      due(1);
      return;
    case 14: {
      start_fade(cpu, gobj, at::grNLa_804DBBDC, sp + 0x10, 60.0, 2);
      // Until phase 17 fills the slots again, phases 14 to 16 must not use part(), which would
      // give zero. They ask the solo object instead.
      for (u32 i = 0; i < part_record::kParts; ++i) {
        call_from<kBody, at::Ground_801C4A08, 0>(cpu, {part(cpu, gp, i)});
        rt::write32(cpu, part_slot(gp, i), 0);
      }
      const u32 solo =
          create_linked(cpu, gobj, part_record::kSolo, gp + platform::solo_gobj, 1234, at::lbl_803E80E0, 1);
      animate_part(cpu, solo, part_record::kSolo, 0, {12, 12, 11});
      start_material(cpu, rt::read32(cpu, gp + platform::solo_gobj), 0x4, 1);
      // The 0 passed here is answered by the 1 passed in phase 17, so the two calls have to stay
      // paired.
      call_from<kBody, at::Ground_801C1E00, 0>(cpu, {0});
      due(1);
      call_from<kBody, at::grLast_8021C640, 1>(cpu);
      return;
    }
    // Has nothing to set up. Its work, the drifting colours, is done in the step, and clearing the
    // due bit makes it last until the timer runs out.
    case 15: due(0); return;
    case 16:
      // May cut off a drift fade that is still running. That causes no jump, because a new fade
      // starts from the current fog colour.
      start_fade(cpu, gobj, at::grNLa_804DBBE0, sp + 0x14, 60.0, 3);
      start_material(cpu, rt::read32(cpu, gp + platform::solo_gobj), 0x8, 2);
      due(1);
      return;
    case 17:
      for (u32 i = 0; i < part_record::kParts; ++i) {
        // This is the third copy of the creation calls, hence site 2. The animation sites 12, 12
        // and 11 went to the solo object in phase 14, and the side animation takes site 13, so the
        // part's own play site is 14.
        create_part(cpu, gobj, gp, i, 1264, 2, 13, {14, 13, 12});
        start_material(cpu, part(cpu, gp, i), 0xC, 3);
      }
      // The solo object goes only after the new parts exist, the reverse of phase 14, where the
      // parts go first.
      call_from<kBody, at::Ground_801C4A08, 1>(cpu, {rt::read32(cpu, gp + platform::solo_gobj)});
      rt::write32(cpu, gp + platform::solo_gobj, 0);
      call_from<kBody, at::Ground_801C1E00, 1>(cpu, {1});
      due(1);
      return;
    default: return;
  }
}

// Enters the phase given in r4 for the GObj in r3, both for the init and for the step. The timer
// and the state are written before the phase's work, and the number is read back from its 16-bit
// field.
void grLast_8021B920(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 0x70);
  const u32 gobj = r3(cpu), gp = record_of(cpu, gobj);
  store_f32(cpu, gp + platform::state_timer, 0.0);
  rt::write_bits(cpu, gp, platform::bg_flags, platform::bg_state_bit, 16, cpu.regs.gpr[4]);
  enter_phase(cpu, gobj, gp, bg_state(cpu, gp), cpu.regs.gpr[1]);
}

// ---- The background colour ----

void grLast_8021C40C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 0x60);
  const u32 gobj = r3(cpu), colour = cpu.regs.gpr[4], fog = cpu.regs.gpr[1] + 0x18;
  // Taken before the call below, because f1 does not survive it either.
  const f64 frames = f1(cpu);
  const u32 gp = record_of(cpu, gobj);
  call_from<kBody, at::Ground_801C2090>(cpu, {fog});
  constexpr u32 F = at::grLast_8021C40C;
  for (u32 c = 0; c < 3; ++c)
    store_f32(cpu, gp + platform::fade_target + 4 * c, int_to_float<F>(cpu, c, rt::read8(cpu, colour + c), false));
  // The fade starts from the fog colour in force, so starting one in the middle of another
  // continues from the colour reached so far.
  for (u32 c = 0; c < 3; ++c)
    store_f32(cpu, gp + platform::fade_current + 4 * c, int_to_float<F>(cpu, 3 + c, rt::read8(cpu, fog + c), false));
  store_f32(cpu, gp + platform::fade_frames_left, frames);
  set_flag(cpu, gp, platform::fade_idle_bit, 0);
}

// One frame of the fade: the remaining distance shared out over the frames
// left; when none is left the target itself, and the fade ends. The fog's
// alpha is whatever the local's fourth byte holds.
void grLast_8021C500(Cpu& cpu) {
  constexpr u32 F = at::grLast_8021C500;
  rt::Frame frame = rt::frame_enter(cpu, 0x30);
  const u32 gp = record_of(cpu, r3(cpu)), colour = cpu.regs.gpr[1] + 0x10;
  if (flag(cpu, gp, platform::fade_idle_bit) != 0) return;
  const u32 left = gp + platform::fade_frames_left;
  // Counted down before the division, so the divisor is the number left after this step. From 0 to
  // 30 over 3 steps: 2 left gives 15, 1 left gives 30, and at 0 the target is written and the fade
  // ends. The branch on t also keeps the division away from zero.
  store_f32(cpu, left, ppc::fsubs(f32_at(cpu, left), 1.0));
  const f64 t = f32_at(cpu, left);
  if (fcmp_greater(cpu.regs, t, 0.0)) {
    for (u32 c = 0; c < 3; ++c) {
      const u32 current = gp + platform::fade_current + 4 * c;
      const f64 target = f32_at(cpu, gp + platform::fade_target + 4 * c);
      store_f32(cpu, current,
                ppc::fadds(f32_at(cpu, current), ppc::fdivs(ppc::fsubs(target, f32_at(cpu, current)), t)));
    }
    // Only the local copy is turned into bytes. The singles in the record keep their fractions,
    // without which a slow fade would stick at a whole number.
    for (u32 c = 0; c < 3; ++c)
      rt::write8(cpu, colour + c, to_byte<F>(cpu, c, f32_at(cpu, gp + platform::fade_current + 4 * c)));
  } else {
    for (u32 c = 0; c < 3; ++c)
      rt::write8(cpu, colour + c, to_byte<F>(cpu, 3 + c, f32_at(cpu, gp + platform::fade_target + 4 * c)));
    set_flag(cpu, gp, platform::fade_idle_bit, 1);
  }
  call_from<kBody, at::Ground_801C205C>(cpu, {colour});
  // The same three bytes go to the fog and to the camera's background, so the two stay the same
  // colour throughout a fade.
  call_from<kBody, at::Camera_SetBackgroundColor>(
      cpu, {rt::read8(cpu, colour), rt::read8(cpu, colour + 1), rt::read8(cpu, colour + 2)});
}

// The nine map colour slots' setters, slot +0xB8 first.
constexpr u32 kSlotSetters[] = {at::Ground_801C052C, at::Ground_801C05D4, at::Ground_801C0544,
                                at::Ground_801C058C, at::Ground_801C05EC, at::Ground_801C05A4,
                                at::Ground_801C055C, at::Ground_801C05BC, at::Ground_801C0574};

void write_colour(Cpu& cpu, u32 local, u8 r, u8 g, u8 b, u8 a) {
  rt::write8(cpu, local, r);
  rt::write8(cpu, local + 1, g);
  rt::write8(cpu, local + 2, b);
  rt::write8(cpu, local + 3, a);
}

// Gives all nine slots one dark colour, on entering phases 1 and 14. It undoes what
// grLast_8021C6AC sets in phase 10.
void grLast_8021C640(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 0x10);
  const u32 dark = cpu.regs.gpr[1] + 0x8;
  write_colour(cpu, dark, 12, 6, 40, 255);
  for (const u32 setter : kSlotSetters) call_at_site(cpu, setter, rt::kSoleSite, {dark});
}

void grLast_8021C6AC(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 0x20);
  const u32 sp = cpu.regs.gpr[1];
  write_colour(cpu, sp + 0x1C, 140, 180, 190, 255);
  write_colour(cpu, sp + 0x18, 150, 180, 190, 255);
  write_colour(cpu, sp + 0x14, 110, 120, 140, 255);
  write_colour(cpu, sp + 0x10, 0, 0, 0, 255);
  write_colour(cpu, sp + 0x0C, 115, 160, 145, 255);
  write_colour(cpu, sp + 0x08, 135, 165, 160, 255);
  // Entry s is the local for setter s. The slots form three groups of three, in which the first
  // and third share a colour and the middle one has its own: setters 0 and 2 take 0x1C and setter
  // 1 takes 0x18.
  const u32 locals[] = {0x1C, 0x18, 0x1C, 0x14, 0x10, 0x14, 0x0C, 0x08, 0x0C};
  for (u32 s = 0; s < 9; ++s) call_at_site(cpu, kSlotSetters[s], rt::kSoleSite, {sp + locals[s]});
}

// The demo of the final fight: the background objects go and the platform
// object's background logic stops where it stands.
void grLast_OnDemoInit(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 0x18);
  if (r3(cpu) != kDemoKindFinal) return;
  for (u32 k = 0; k < 6; ++k) {
    // Covers map objects 4 to 9. Objects that do not exist at this moment give zero and are passed
    // over.
    const u32 g = call_at_site(cpu, at::Ground_GetMapGObj, k, {4 + k});
    if (g != 0) call_at_site(cpu, at::Ground_801C4A08, k, {g});
  }
  if (call_at_site(cpu, at::Ground_GetMapGObj, 6, {1}) == 0)
    call_from<kBody, at::__assert, 0>(cpu, {at::lbl_803E7EB0, 80, at::lbl_804D4970});
  const u32 g3 = call_at_site(cpu, at::Ground_GetMapGObj, 7, {3});
  if (g3 == 0) call_from<kBody, at::__assert, 1>(cpu, {at::lbl_803E7EB0, 83, at::lbl_804D4970});
  const u32 gp3 = record_of(cpu, g3);
  if (gp3 == 0) call_from<kBody, at::__assert, 2>(cpu, {at::lbl_803E7EB0, 84, at::lbl_804D4978});
  // The platform's slots are not cleared here and may still name objects removed above. This bit
  // keeps the step from following them.
  set_flag(cpu, gp3, platform::halted_bit, 1);
}

namespace rk = rt::return_kind;

// Each row gives the guest address, the host function and where its result is returned. From
// stageGObj0_OnInit on, the ten map objects have four rows each: the init, a port that returns
// zero, the step, which is empty except for objects 3 and 7, and one more empty port. The callback
// grLast_8021A9AC stands before the rows of object 3.
constexpr Port kPorts[] = {
    {at::grLast_OnDemoInit, grLast_OnDemoInit, rk::none},
    {at::grLast_OnInit, grLast_OnInit, rk::none},
    {at::grLast_OnLoad, rt::empty_port, rk::none},
    {at::grLast_OnStart, start_enemy_generator, rk::none},
    {at::grLast_8021A7EC, rt::return_zero_port, rk::r3},
    {at::grLast_8021A7F4, grLast_8021A7F4, rk::r3},
    {at::stageGObj0_OnInit, play_first_animation, rk::none},
    {at::grLast_8021A90C, rt::return_zero_port, rk::r3},
    {at::grLast_8021A914, rt::empty_port, rk::none},
    {at::grLast_8021A918, rt::empty_port, rk::none},
    {at::grLast_8021A91C, first_animation_in_pass<at::grLast_8021A91C, 1, 0x18>, rk::none},
    {at::grLast_8021A960, rt::return_zero_port, rk::r3},
    {at::grLast_8021A968, rt::empty_port, rk::none},
    {at::grLast_8021A96C, rt::empty_port, rk::none},
    {at::stageGObj2_OnInit, play_first_animation, rk::none},
    {at::grLast_8021A99C, rt::return_zero_port, rk::r3},
    {at::grLast_8021A9A4, rt::empty_port, rk::none},
    {at::grLast_8021A9A8, rt::empty_port, rk::none},
    {at::grLast_8021A9AC, release_held_process, rk::none},
    {at::grLast_8021A9C4, grLast_8021A9C4, rk::none},
    {at::grLast_8021AAA8, rt::return_zero_port, rk::r3},
    {at::grLast_8021AAB0, grLast_8021AAB0, rk::none},
    {at::grLast_8021AB30, rt::empty_port, rk::none},
    {at::grLast_8021AB34, material_object_on_init, rk::none},
    {at::grLast_8021AB78, rt::return_zero_port, rk::r3},
    {at::grLast_8021AB80, rt::empty_port, rk::none},
    {at::grLast_8021AB84, rt::empty_port, rk::none},
    {at::grLast_8021AB88, material_object_on_init, rk::none},
    {at::grLast_8021ABCC, rt::return_zero_port, rk::r3},
    {at::grLast_8021ABD4, rt::empty_port, rk::none},
    {at::grLast_8021ABD8, rt::empty_port, rk::none},
    {at::grLast_8021ABDC, material_object_on_init, rk::none},
    {at::grLast_8021AC20, rt::return_zero_port, rk::r3},
    {at::grLast_8021AC28, rt::empty_port, rk::none},
    {at::grLast_8021AC2C, rt::empty_port, rk::none},
    {at::grLast_8021AC30, grLast_8021AC30, rk::none},
    {at::grLast_8021ADC8, rt::return_zero_port, rk::r3},
    {at::grLast_8021ADD0, grLast_8021ADD0, rk::none},
    {at::grLast_8021B23C, rt::empty_port, rk::none},
    {at::grLast_8021B240, material_object_on_init, rk::none},
    {at::grLast_8021B284, rt::return_zero_port, rk::r3},
    {at::grLast_8021B28C, rt::empty_port, rk::none},
    {at::grLast_8021B290, rt::empty_port, rk::none},
    {at::grLast_8021B294, material_object_on_init, rk::none},
    {at::grLast_8021B2D8, rt::return_zero_port, rk::r3},
    {at::grLast_8021B2E0, rt::empty_port, rk::none},
    {at::grLast_8021B2E4, rt::empty_port, rk::none},
    {at::grLast_8021B2E8, grLast_8021B2E8, rk::none},
    {at::grLast_8021B5C4, grLast_8021B5C4, rk::r3},
    {at::grLast_8021B920, grLast_8021B920, rk::none},
    {at::grLast_8021C40C, grLast_8021C40C, rk::none},
    {at::grLast_8021C500, grLast_8021C500, rk::none},
    {at::grLast_8021C640, grLast_8021C640, rk::none},
    {at::grLast_8021C6AC, grLast_8021C6AC, rk::none},
    {at::grLast_OnTouchLine, rt::return_zero_port, rk::r3},
    {at::grLast_OnCheckShadowRender, rt::return_one_port, rk::r3},
};
// A new row has to go where its address belongs; a row out of order stops the build.
static_assert(game::ascending(kPorts));

}  // namespace

// The unit's one entry point from outside. It must run before guest code calls any address in the
// table, since the routines here also reach each other that way.
void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_gr_grlast
