// The ship stage: its set-up and ship-event spawner, the main ship the
// fighters stand on, the scripted background sequence and its map-data
// switch, the ship events with their bodies and platforms, the taunt
// conversations, and the stage's position and line queries.
#include "game/port.h"
#include "game/records/gobj.h"
#include "game/records/ground.h"
#include "game/records/tul_jobj.h"
#include "game/shared/byte_bit_fields.h"
#include "game/shared/call_thunks.h"
#include "game/shared/conversion_slots.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/ground_accessors.h"
#include "game/shared/inline_joint_steps.h"
#include "game/shared/jobj_matrix_calls.h"
#include "game/shared/joint_translation_steps.h"
#include "game/shared/stage_light_loop.h"
#include "game/shared/stage_map_object_steps.h"
#include "game/shared/stage_unit_steps.h"
#include "rt/bytes.h"
#include "rt/stand_ins.h"

namespace korv::game::tu::u_vantor_gr_grdrennic {
namespace {

namespace at {
constexpr u32 lb_8000B1CC = 0x8000B1CC;
constexpr u32 lb_8000C2F8 = 0x8000C2F8;
constexpr u32 lb_80011A50 = 0x80011A50;
constexpr u32 lb_800115F4 = 0x800115F4;
constexpr u32 lbAudioAx_800237A8 = 0x800237A8;
constexpr u32 lbAudioAx_80024D78 = 0x80024D78;
constexpr u32 Player_GetPlayerSlotType = 0x8003241C;
constexpr u32 Player_LoadPlayerCoords = 0x800326CC;
constexpr u32 mpJointFromLine = 0x80056B6C;
constexpr u32 mpJointListAdd = 0x80057638;
constexpr u32 mpLib_80057BC0 = 0x80057BC0;
constexpr u32 Ground_801C0498 = 0x801C0498;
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
constexpr u32 Ground_GetMapGObj = 0x801C2BA4;
constexpr u32 Ground_InitMapColl = 0x801C2ED0;
constexpr u32 Ground_UpdateMapColl = 0x801C2FE0;
constexpr u32 Ground_801C39C0 = 0x801C39C0;
constexpr u32 Ground_801C3BB4 = 0x801C3BB4;
constexpr u32 Ground_801C3FA4 = 0x801C3FA4;
constexpr u32 Ground_801C498C = 0x801C498C;
constexpr u32 Ground_801C4A08 = 0x801C4A08;
constexpr u32 Ground_801C4E70 = 0x801C4E70;
constexpr u32 Ground_801C53EC = 0x801C53EC;
constexpr u32 Ground_801C5440 = 0x801C5440;
constexpr u32 grAnime_801C7FF8 = 0x801C7FF8;
constexpr u32 grAnime_801C8098 = 0x801C8098;
constexpr u32 grAnime_801C8138 = 0x801C8138;
constexpr u32 grAnime_801C8318 = 0x801C8318;
constexpr u32 grAnime_801C83D0 = 0x801C83D0;
constexpr u32 grAnime_801C84A4 = 0x801C84A4;
constexpr u32 grMaterial_801C9604 = 0x801C9604;
constexpr u32 vorshTaunt_801E2550 = 0x801E2550;
constexpr u32 grPelvorn_801E2598 = 0x801E2598;
constexpr u32 grPelvorn_801E25C4 = 0x801E25C4;
constexpr u32 grPelvorn_801E2738 = 0x801E2738;
constexpr u32 grPelvorn_801E277C = 0x801E277C;
constexpr u32 grDrennic_8020362C = 0x8020362C;
constexpr u32 grDrennic_80203B14 = 0x80203B14;
constexpr u32 grDrennic_80203B18 = 0x80203B18;
constexpr u32 grDrennic_80203DD0 = 0x80203DD0;
constexpr u32 grDrennic_80203E80 = 0x80203E80;
constexpr u32 grDrennic_80203EA4 = 0x80203EA4;
constexpr u32 grDrennic_80203EAC = 0x80203EAC;
constexpr u32 stageGObj0_OnInit = 0x80203F98;
constexpr u32 grDrennic_80203FC4 = 0x80203FC4;
constexpr u32 grDrennic_80203FCC = 0x80203FCC;
constexpr u32 grDrennic_80203FD0 = 0x80203FD0;
constexpr u32 grDrennic_80203FD4 = 0x80203FD4;
constexpr u32 grDrennic_802040A4 = 0x802040A4;
constexpr u32 grDrennic_802040AC = 0x802040AC;
constexpr u32 grDrennic_802040B0 = 0x802040B0;
constexpr u32 fn_802040B4 = 0x802040B4;
constexpr u32 grDrennic_802040F0 = 0x802040F0;
constexpr u32 grDrennic_8020427C = 0x8020427C;
constexpr u32 grDrennic_80204284 = 0x80204284;
constexpr u32 grDrennic_80204424 = 0x80204424;
constexpr u32 grDrennic_80204428 = 0x80204428;
constexpr u32 grDrennic_80204544 = 0x80204544;
constexpr u32 grDrennic_8020454C = 0x8020454C;
constexpr u32 grDrennic_80204B84 = 0x80204B84;
constexpr u32 grDrennic_80204B88 = 0x80204B88;
constexpr u32 grDrennic_80204CE0 = 0x80204CE0;
constexpr u32 grDrennic_80204CE4 = 0x80204CE4;
constexpr u32 grDrennic_80204CEC = 0x80204CEC;
constexpr u32 grDrennic_80204DB0 = 0x80204DB0;
constexpr u32 grDrennic_80204DD4 = 0x80204DD4;
constexpr u32 grDrennic_80204EF4 = 0x80204EF4;
constexpr u32 stageGObj9_GObjProc = 0x80204EFC;
constexpr u32 grDrennic_80204F1C = 0x80204F1C;
constexpr u32 grDrennic_80204F20 = 0x80204F20;
constexpr u32 grDrennic_802052D8 = 0x802052D8;
constexpr u32 grDrennic_802052E0 = 0x802052E0;
constexpr u32 grDrennic_802053B0 = 0x802053B0;
constexpr u32 grDrennic_802056AC = 0x802056AC;
constexpr u32 grDrennic_802056B0 = 0x802056B0;
constexpr u32 grDrennic_80205750 = 0x80205750;
constexpr u32 grDrennic_80205758 = 0x80205758;
constexpr u32 grDrennic_80205AD0 = 0x80205AD0;
constexpr u32 grDrennic_80205AD4 = 0x80205AD4;
constexpr u32 grDrennic_80205DF0 = 0x80205DF0;
constexpr u32 grDrennic_80205DF8 = 0x80205DF8;
constexpr u32 grDrennic_80205E84 = 0x80205E84;
constexpr u32 grDrennic_80205F30 = 0x80205F30;
constexpr u32 grDrennic_80206870 = 0x80206870;
constexpr u32 grDrennic_80206874 = 0x80206874;
constexpr u32 grDrennic_80206B68 = 0x80206B68;
constexpr u32 grDrennic_80206B70 = 0x80206B70;
constexpr u32 grDrennic_80206B90 = 0x80206B90;
constexpr u32 grDrennic_80206B94 = 0x80206B94;
constexpr u32 grDrennic_80206BBC = 0x80206BBC;
constexpr u32 grDrennic_80206BC4 = 0x80206BC4;
constexpr u32 grDrennic_80206BEC = 0x80206BEC;
constexpr u32 grDrennic_80206BF0 = 0x80206BF0;
constexpr u32 grDrennic_80206CB0 = 0x80206CB0;
constexpr u32 grDrennic_80206D10 = 0x80206D10;
constexpr u32 grDrennic_80206D74 = 0x80206D74;
constexpr u32 grDrennic_80206D7C = 0x80206D7C;
constexpr u32 Stage_GetBlastZoneRightOffset = 0x80224B38;
constexpr u32 Stage_GetBlastZoneLeftOffset = 0x80224B50;
constexpr u32 Stage_GetBlastZoneTopOffset = 0x80224B68;
constexpr u32 Stage_GetBlastZoneBottomOffset = 0x80224B80;
constexpr u32 Stage_80225194 = 0x80225194;
constexpr u32 ifStatus_802F6898 = 0x802F6898;
constexpr u32 ifStatus_802F68F0 = 0x802F68F0;
constexpr u32 un_802FF570 = 0x802FF570;
constexpr u32 un_802FF620 = 0x802FF620;
constexpr u32 OSReport = 0x803456A8;
constexpr u32 TUL_AObjSetFlags = 0x8036401C;
constexpr u32 TUL_AObjReqAnim = 0x8036410C;
constexpr u32 TUL_ForeachAnim = 0x80364C08;
constexpr u32 TUL_JObjGetFlags = 0x80371CE8;
constexpr u32 TUL_JObjSetFlagsAll = 0x80371D9C;
constexpr u32 TUL_JObjClearFlagsAll = 0x80371F9C;
constexpr u32 TUL_Randf = 0x80380528;
constexpr u32 TUL_Randi = 0x80380580;
constexpr u32 __assert = 0x80388220;
constexpr u32 TUL_SisLib_803A5F50 = 0x803A5F50;
constexpr u32 grDn_803B82D0 = 0x803B82D0;
constexpr u32 grDn_803B82DC = 0x803B82DC;
// Three parallel tables, 12 bytes each: one word per slot, so slot numbers run from 0 to 2 and a
// larger one would read the next table.
constexpr u32 lbl_803E5368 = 0x803E5368;  // the slots' ship events
constexpr u32 lbl_803E5374 = 0x803E5374;  // the slots' event kinds
constexpr u32 grDn_803E5380 = 0x803E5380;  // the slots' set indexes
constexpr u32 grDn_StageCallbacks = 0x803E538C;
constexpr u32 lbl_803E5500 = 0x803E5500;  // failed map-object creation
constexpr u32 lbl_803E5524 = 0x803E5524;  // the unit's file name
constexpr u32 grDn_803E5530 = 0x803E5530;
constexpr u32 lbl_803E5604 = 0x803E5604;  // the ship body has no record
constexpr u32 lbl_803E561C = 0x803E561C;  // a rotation set on a quaternion joint
constexpr u32 grDn_803E5644 = 0x803E5644;
constexpr u32 grDn_803E566C = 0x803E566C;
constexpr u32 grDn_803E5680 = 0x803E5680;
constexpr u32 lbl_803E5694 = 0x803E5694;  // a null vector
constexpr u32 grDn_803E56A0 = 0x803E56A0;
constexpr u32 lbl_8049E750 = 0x8049E750;  // stage_info +0x88, the stage id
constexpr u32 lbl_804D47C0 = 0x804D47C0;  // the joint header's file name
constexpr u32 lbl_804D47C8 = 0x804D47C8;  // a null joint
constexpr u32 lbl_804D47E0 = 0x804D47E0;  // no conversation object made
constexpr u32 yakumono_param = 0x804D6A30;
// Names the slot of the event being started: the on-init functions of the event, its body and its
// platform copy it into their records.
constexpr u32 grDn_804D6A34 = 0x804D6A34;
// The countdown to the next event, in spawner calls.
constexpr u32 grDn_804D6A38 = 0x804D6A38;
// A nonzero word here stops the ship bodies: no removal, movement, shot or frame count.
constexpr u32 grDn_804D6A3C = 0x804D6A3C;
// Nonzero lets three events run at once; 0 keeps to slot 0 alone.
constexpr u32 grDn_804D6A40 = 0x804D6A40;
constexpr u32 TUL_GObjPLinkHead = 0x804D782C;
constexpr u32 grDn_804DB7D8 = 0x804DB7D8;
constexpr u32 grDn_804DB7DC = 0x804DB7DC;
constexpr u32 grDn_804DB7E0 = 0x804DB7E0;
constexpr u32 grDn_804DB7E4 = 0x804DB7E4;
}  // namespace at

constexpr MapObjectTable kMapObjects{at::grDn_StageCallbacks, at::lbl_803E5500, at::lbl_803E5524, 571, 4};
constexpr JointHeaderTexts kJoint{at::lbl_804D47C0, at::lbl_804D47C8, at::lbl_803E561C};

// The ship-event tables of grDn_803E5530.
namespace event_table {
// The spacing gives the sizes: 0x30 bytes are twelve words and 0x90 bytes twelve vectors, for
// kinds 0 to 11; the ids run from 0xC0 to the text at 0xD4, five words for set indexes 0 to 4.
constexpr u32 animation = at::grDn_803E5530 + 0x00;  // u32 by kind
constexpr u32 offset = at::grDn_803E5530 + 0x30;     // three f32 by kind
constexpr u32 body_id = at::grDn_803E5530 + 0xC0;    // u32 by set index
}  // namespace event_table

// The stage parameter block.
namespace param {
constexpr u32 first_pause_a = 0x00, first_pause_b = 0x04, pause_a = 0x08, pause_b = 0x0C, set4_chance = 0x10;
constexpr u32 idle_time = 0x2C, ship_scale = 0x34, material = 0x38;
}  // namespace param

// Ground fields, by the object that owns them.
namespace main_ship {
constexpr u32 follower_gobj = 0xC4, talk_timer = 0xC8, upper_joint = 0xCC, lower_joint = 0xD0;
}  // namespace main_ship
namespace sequence {
// Seven joint words from 0xC4 end at 0xE0, where the flags begin, so another joint would need the
// fields after it moved.
constexpr u32 scene_joints = 0xC4, flags = 0xE0, last_frame = 0xE4;
constexpr u32 kSceneJoints = 7;
}  // namespace sequence
namespace talk {
constexpr u32 group = 0xC4, step = 0xC8, delay = 0xCC;
constexpr u32 record = 0xC4;
}  // namespace talk
namespace ship {
// The records of event, platform and body share the slot word; beyond it one offset means
// different things. 0xDC is the platform's angle but the body's platform object, 0xE0 the
// platform's position but the body's further objects, so a field may be used only with a record of
// its own kind.
constexpr u32 ship_slot = 0xC8;
constexpr u32 anim_request = 0xD4, entry_state = 0xD8;                                      // ship event
constexpr u32 platform_unread = 0xD0, platform_angle = 0xDC, platform_pos = 0xE0;           // platform
constexpr u32 held = 0xC4, body_unread = 0xD4, platform_gobj = 0xDC, extra_gobjs = 0xE0;    // body
constexpr u32 frame_count = 0xF0, idle_anim = 0xF4, idle_timer = 0xF8, fire_request = 0xFC;  // body
constexpr u32 gun_side = 0x100;
}  // namespace ship

constexpr u32 kSlots = 3;
constexpr u32 kBusyStage = 233, kTalkStage = 228, kThisStage = 15;
constexpr u32 kHidden = tul_jobj::JObjFlagHidden;
constexpr u32 kAllKinds = 7;
constexpr u32 kLightFlag = 0x20000000;
constexpr u32 kLineScaleX = 776, kLineScaleY = 791, kLineScaleZ = 806, kLineSetRotY = 660, kLineSetRotZ = 681;
constexpr u32 kLineGetRotZ = 745, kLineNoTalker = 2244;
constexpr f64 kPi = 3.141592653589793, kTwoPi = 6.283185307179586;
constexpr f64 kThirdPi = 1.0471975803375244;  // the single nearest pi / 3

u32& r3(Cpu& cpu) { return cpu.regs.gpr[3]; }
u32 params(Cpu& cpu) { return rt::read32(cpu, at::yakumono_param); }
f64 param_f(Cpu& cpu, u32 field) { return f32_at(cpu, params(cpu) + field); }
f64 field_f(Cpu& cpu, u32 record, u32 field) { return f32_at(cpu, record + field); }

// The slot tables, indexed by a slot word read from guest memory.
u32 slot_ship_at(u32 slot) { return at::lbl_803E5368 + 4 * slot; }
// None of these helpers checks its slot; an object's slot word must have been written before it is
// used as an index.
u32 slot_kind_at(u32 slot) { return at::lbl_803E5374 + 4 * slot; }
u32 slot_set_at(u32 slot) { return at::grDn_803E5380 + 4 * slot; }
u32 slot_ship(Cpu& cpu, u32 slot) { return rt::read32(cpu, slot_ship_at(slot)); }
u32 slot_kind(Cpu& cpu, u32 slot) { return rt::read32(cpu, slot_kind_at(slot)); }
u32 slot_set(Cpu& cpu, u32 slot) { return rt::read32(cpu, slot_set_at(slot)); }
u32 ship_slot_of(Cpu& cpu, u32 gp) { return rt::read32(cpu, gp + ship::ship_slot); }

// The point of no event: zero, stored z first as the guest does.
void store_zero_vector(Cpu& cpu, u32 v) {
  store_f32(cpu, v + 8, 0.0);
  store_f32(cpu, v + 4, 0.0);
  store_f32(cpu, v + 0, 0.0);
}

// The point at `point` plus the offset of event kind `kind`, into `out`.
void add_kind_offset(Cpu& cpu, u32 out, u32 point, u32 kind) {
  // Twelve bytes to a kind: kind 3 reads from 0x54 of the table, 0x30 plus 36.
  const u32 offset = event_table::offset + 12 * kind;
  for (u32 axis = 0; axis < 12; axis += 4)
    store_f32(cpu, out + axis, ppc::fadds(f32_at(cpu, point + axis), f32_at(cpu, offset + axis)));
}

// The unsigned subtraction makes one comparison do for both ends: kinds 1 to 7 pass, and kind 0, a
// slot that has held no event yet, wraps to 0xFFFFFFFF and fails.
bool platform_kind(u32 kind) { return kind - 1 < 7; }
// Kinds 8 to 11 in the same way.
bool shooter_kind(u32 kind) { return kind - 8 < 4; }

// Phase flag n of the background sequence (one bit of gp +0xE0).
u32 phase_flag(Cpu& cpu, u32 gp, u32 n) { return u32(rt::read_bits(cpu, gp, sequence::flags, n, 1, false)); }
// Flags count from the top bit: flag 0 is 0x80, flag 2 is 0x20 and flag 6 is 0x02 of the first
// byte, which the parameter switch tests directly.
void set_phase_flag(Cpu& cpu, u32 gp, u32 n, u32 value) { rt::write_bits(cpu, gp, sequence::flags, n, 1, value); }

// Calls with floating-point arguments in f1 upward.
void set_floats(Cpu& cpu, std::initializer_list<f64> values) {
  // f0 is not an argument register in the guest's convention, so counting starts at 1.
  u32 n = 1;
  for (const f64 v : values) set_fpr(cpu.regs, n++, v);
}

// The translation vector of the joint header (a null joint at `line`, a
// null vector at the next), copied byte by byte.
template <u32 MarkK, u32 AssertK>
void set_translation(Cpu& cpu, u32 joint, u32 vector) {
  set_joint_translation<kBody, MarkK, AssertK>(cpu, kJoint, at::lbl_803E5694, joint, vector);
}

// Scale x, y and z of the joint, each set through the joint header's step.
template <u32 MarkK, u32 AssertK>
void set_scales(Cpu& cpu, u32 joint, f64 x, f64 y, f64 z) {
  set_joint_single<kBody, MarkK, AssertK>(cpu, kJoint, joint, tul_jobj::scale + 0, x, kLineScaleX);
  set_joint_single<kBody, MarkK + 1, AssertK + 1>(cpu, kJoint, joint, tul_jobj::scale + 4, y, kLineScaleY);
  set_joint_single<kBody, MarkK + 2, AssertK + 2>(cpu, kJoint, joint, tul_jobj::scale + 8, z, kLineScaleZ);
}

// The ranged draw between two parameter fields, each converted toward zero
// (Self's conversions K and K + 1); each order draws at its own site.
template <u32 Self, u32 ConvK, u32 RandiK>
u32 ranged_draw(Cpu& cpu, u32 first, u32 second) {
  // Conversion drops the fraction, 90.9 becoming 90, and the fields may hold the two ends in
  // either order.
  const u32 a = u32(float_to_int<Self>(cpu, ConvK, param_f(cpu, first)));
  const u32 b = u32(float_to_int<Self>(cpu, ConvK + 1, param_f(cpu, second)));
  return random_between_two_sites<kBody, RandiK, RandiK + 1>(cpu, a, b);
}

// For each light of the light GObj's chain: the light's own animation state,
// then the animations of its position and of its interest, each skipped when
// absent (every word read for the test and again for the use).
template <class OwnState, class Dependent>
void each_light_animation(Cpu& cpu, u32 light_gobj, OwnState own, Dependent dependent) {
  // Lights are chained through the word at 0x0C; the animated parts hang at 0x48, 0x18 and 0x1C.
  // The second callback argument says which part it is, 0 for position and 1 for interest, so that
  // callers can use a separate call site for each.
  for (u32 light = rt::read32(cpu, light_gobj + tul_gobj::object); light != 0;
       light = rt::read32(cpu, light + 0x0C)) {
    if (rt::read32(cpu, light + 0x48) != 0) own(rt::read32(cpu, light + 0x48));
    if (rt::read32(cpu, light + 0x18) != 0) dependent(rt::read32(cpu, light + 0x18), 0u);
    if (rt::read32(cpu, light + 0x1C) != 0) dependent(rt::read32(cpu, light + 0x1C), 1u);
  }
}

// TUL_ForeachAnim(object, type, all types, callback, argument kind) with one
// variadic word in r8 (K-th site).
template <u32 K>
void foreach_anim_word(Cpu& cpu, u32 object, u32 type, u32 callback, u32 kind, u32 word) {
  set_args(cpu, {object, type, 0xFFFF, callback, kind, word});
  clear_float_args_flag(cpu);
  call_from<kBody, at::TUL_ForeachAnim, K>(cpu);
}

// ---- Stage frame ----

void grDrennic_80203B18(Cpu& cpu) {
  constexpr u32 self = at::grDrennic_80203B18;
  rt::Frame frame = rt::frame_enter(cpu, 96);
  const u32 v = cpu.regs.gpr[1] + 0x1C;
  // Must come first: param_f reads through this word, and the first pause below is drawn from the
  // block.
  keep_parameter_block<kBody>(cpu, at::yakumono_param);
  call_from<kBody, at::grDrennic_80203EAC, 0>(cpu, {4});
  mark_stage_with_own_objects(cpu);
  const u32 follower = call_from<kBody, at::grDrennic_80203EAC, 1>(cpu, {0});
  // An empty slot has ship 0. Kind 0 is outside the kinds the spawner draws, so a cleared slot
  // rules none of them out.
  for (u32 s = 0; s < kSlots; ++s) {
    rt::write32(cpu, slot_ship_at(s), 0);
    rt::write32(cpu, slot_kind_at(s), 0);
    rt::write32(cpu, slot_set_at(s), 0);
  }
  // Stage 233 gets the three-slot mode and a fixed first pause of 120; the others get one slot and
  // a drawn pause.
  const bool busy = call_from<kBody, at::Stage_80225194>(cpu) == kBusyStage;
  rt::write32(cpu, at::grDn_804D6A40, busy ? 1 : 0);
  rt::write32(cpu, at::grDn_804D6A38,
              busy ? 120 : ranged_draw<self, 0, 0>(cpu, param::first_pause_a, param::first_pause_b));
  const u32 main = call_from<kBody, at::grDrennic_80203EAC, 2>(cpu, {5});
  // The main ship's frame code moves this object, map object 0, along with its root and does not
  // test the word for 0.
  rt::write32(cpu, gobj_user_data(cpu, main) + main_ship::follower_gobj, follower);
  call_from<kBody, at::grDrennic_80203EAC, 3>(cpu, {9});
  const u32 backdrop = call_from<kBody, at::grDrennic_80203EAC, 4>(cpu, {7});
  call_from<kBody, at::grAnime_801C8138>(cpu, {backdrop, 7, 0});
  call_from<kBody, at::Ground_801C39C0>(cpu);
  call_from<kBody, at::Ground_801C3BB4>(cpu);
  // Two mirrored calls: the vector's x is -1 with f4 and f6 at -100000 and 0, then 1 with 0 and
  // 100000, so the two ranges meet at 0 without a gap.
  store_f32(cpu, v + 0, -1.0);
  store_f32(cpu, v + 4, 1.0);
  store_f32(cpu, v + 8, -1.0);
  set_floats(cpu, {1.0, 0.0, kThirdPi, -100000.0, 10000.0, 0.0, -100000.0});
  call_from<kBody, at::lb_80011A50, 0>(cpu, {v, 0xFFFFFFFF});
  store_f32(cpu, v + 0, 1.0);
  store_f32(cpu, v + 4, 1.0);
  store_f32(cpu, v + 8, -1.0);
  set_floats(cpu, {1.0, 0.0, kThirdPi, 0.0, 10000.0, 100000.0, -100000.0});
  call_from<kBody, at::lb_80011A50, 1>(cpu, {v, 0xFFFFFFFF});
  // Takes collision joints 3 and 4 out at the start; mpJointListAdd is the call that puts a joint
  // in, as the ship platforms do when they are made.
  call_from<kBody, at::mpLib_80057BC0, 0>(cpu, {3});
  call_from<kBody, at::mpLib_80057BC0, 1>(cpu, {4});
  const u32 lights = call_from<kBody, at::Ground_801C498C>(cpu);
  if (lights == 0) return;
  // Gives each light animation the flag through TUL_AObjSetFlags, directly for a light's own state
  // and by a walk over the objects behind its position and interest.
  each_light_animation(
      cpu, lights, [&](u32 state) { call_from<kBody, at::TUL_AObjSetFlags>(cpu, {state, kLightFlag}); },
      [&](u32 object, u32 which) {
        if (which == 0)
          foreach_anim_word<0>(cpu, object, 12, at::TUL_AObjSetFlags, 3, kLightFlag);
        else
          foreach_anim_word<1>(cpu, object, 12, at::TUL_AObjSetFlags, 3, kLightFlag);
      });
}

void grDrennic_80203EAC(Cpu& cpu) { create_map_object<at::grDrennic_80203EAC, 32>(cpu, kMapObjects); }

// ---- Ship-event spawner ----

// The six flags of the background sequence that hold events back, read in
// the guest's order 3, 4, 0, 1, 2, 5 (K-th map-object look-up).
struct HoldFlags {
  // Group a is flags 0, 1 and 2, on between sequence frames 3800 and 6100; group b is flags 3, 4
  // and 5, on between 6810 and 9200. In one-slot mode a stops new events and b narrows the kinds
  // to 1 to 4.
  bool group_a, group_b;
};
template <u32 K>
HoldFlags hold_flags(Cpu& cpu) {
  // Map object 7 must exist by now; the stage's set-up makes it.
  const u32 gp7 = gobj_user_data(cpu, call_from<kBody, at::Ground_GetMapGObj, K>(cpu, {7}));
  const u32 f3 = phase_flag(cpu, gp7, 3), f4 = phase_flag(cpu, gp7, 4), f0 = phase_flag(cpu, gp7, 0);
  const u32 f1 = phase_flag(cpu, gp7, 1), f2 = phase_flag(cpu, gp7, 2), f5 = phase_flag(cpu, gp7, 5);
  return {f0 == 1 || f1 == 1 || f2 == 1, f3 == 1 || f4 == 1 || f5 == 1};
}

// The countdown, decremented; true while it has not run out.
bool counting_down(Cpu& cpu) {
  // The word is lowered before the test, so a value of 10 holds the spawner back for nine calls
  // and lets the tenth through. It goes on below 0 while the sequence holds events back, so an
  // event follows as soon as the flags drop.
  rt::write32(cpu, at::grDn_804D6A38, rt::read32(cpu, at::grDn_804D6A38) - 1);
  return i32(rt::read32(cpu, at::grDn_804D6A38)) > 0;
}

// A kind base + TUL_Randi(range) other than the kinds of `slots` slots.
template <u32 K>
u32 draw_new_kind(Cpu& cpu, u32 first, u32 range, u32 base, u32 slots) {
  u32 m = first;
  // Kinds stay in the tables after an event ends, so this also keeps a slot from repeating its
  // last kind at once.
  const auto taken = [&](u32 kind) {
    for (u32 s = 0; s < slots; ++s)
      if (kind == slot_kind(cpu, s)) return true;
    return false;
  };
  // Ends because the range is larger than the number of slots: with range 4, base 8 and slots
  // holding 8, 9 and 11, the draw repeats until it gives 10.
  do {
    m = call_from<kBody, at::TUL_Randi, K>(cpu, {range}) + base;
  } while (taken(m));
  return m;
}

// The new event in slot d, with its kind and set index, made as map object 2.
template <u32 K>
void start_event(Cpu& cpu, u32 d, u32 kind, u32 set) {
  // Slot, kind and set index have to be written before the object is made, because its on-init
  // reads all three to choose its body and scale.
  rt::write32(cpu, at::grDn_804D6A34, d);
  rt::write32(cpu, slot_kind_at(d), kind);
  rt::write32(cpu, slot_set_at(d), set);
  const u32 g = call_from<kBody, at::grDrennic_80203EAC, K>(cpu, {2});
  // Stores the result once more although the event's on-init has entered itself, so a failed
  // creation leaves 0 and the slot free.
  rt::write32(cpu, slot_ship_at(rt::read32(cpu, at::grDn_804D6A34)), g);
}

void grDrennic_8020362C(Cpu& cpu) {
  constexpr u32 self = at::grDrennic_8020362C;
  rt::Frame frame = rt::frame_enter(cpu, 104);
  if (rt::read32(cpu, at::grDn_804D6A40) == 0) {
    // The pause is drawn anew in each call while the event lasts, so the countdown really starts
    // when the event ends.
    if (slot_ship(cpu, 0) != 0) {
      rt::write32(cpu, at::grDn_804D6A38, ranged_draw<self, 0, 0>(cpu, param::pause_a, param::pause_b));
      return;
    }
    if (counting_down(cpu)) return;
    const HoldFlags held = hold_flags<0>(cpu);
    if (held.group_a) return;
    // With group b on, kinds 1 to 4; otherwise 1 to 11. Either way the kind of the last event is
    // left out.
    const u32 m = held.group_b ? draw_new_kind<2>(cpu, slot_kind(cpu, 0), 4, 1, 1)
                               : draw_new_kind<3>(cpu, slot_kind(cpu, 0), 11, 1, 1);
    u32 k = 1;
    // Set index 4 does not come twice in a row: after it the next event gets 1 without a draw.
    // Otherwise a chance of 0.25 turns a draw of 0.2 into 4 and one of 0.3 into 1.
    if (slot_set(cpu, 0) != 4) {
      call_from<kBody, at::TUL_Randf>(cpu);
      k = fcmp_greater(cpu.regs, cpu.regs.fpr[1].ps0, param_f(cpu, param::set4_chance)) ? 1 : 4;
    }
    start_event<0>(cpu, 0, m, k);
    return;
  }
  u32 d = 0;
  while (d < kSlots && slot_ship(cpu, d) != 0) ++d;
  // While the three slots are full the countdown is held at 10, so it starts when one of them
  // comes free.
  if (d == kSlots) {
    rt::write32(cpu, at::grDn_804D6A38, 10);
    return;
  }
  if (counting_down(cpu)) return;
  // A platform ship in another slot counts only while its object lives, since the kind word
  // outlasts the event.
  bool conflict = false;
  for (u32 i = 0; i < kSlots; ++i)
    if (i != d && platform_kind(slot_kind(cpu, i)) && slot_ship(cpu, i) != 0) conflict = true;
  // Keeps to one platform ship at a time: with one about, the new event is a shooter, 8 to 11, and
  // starts only with the six hold flags off. Without one the flags are not asked and the kinds run
  // from 1 to 11.
  u32 m;
  if (!conflict) {
    m = draw_new_kind<4>(cpu, slot_kind(cpu, d), 11, 1, kSlots);
  } else {
    const HoldFlags held = hold_flags<1>(cpu);
    if (held.group_a || held.group_b) return;
    m = draw_new_kind<5>(cpu, slot_kind(cpu, d), 4, 8, kSlots);
  }
  // Slots 0 to 2 get set indexes 1 to 3, so no two running events share one. The countdown is not
  // set again here and stays at or below 0, so the next free slot can be filled in the following
  // call.
  start_event<1>(cpu, d, m, d + 1);
}

// ---- Scenery ----

// Map object 4: its animation in pass 2, and six joints as the stage's
// reference points.
void grDrennic_80203FD4(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = r3(cpu), gp = gobj_user_data(cpu, gobj);
  call_from<kBody, at::grAnime_801C8138>(cpu, {gobj, ground_map_index(cpu, gp), 0});
  set_render_pass(cpu, gp, 2);
  mark_reference_joints(cpu, gobj, {6, 5, 2, 3, 4, 1});
  // 0x20 is the bit that makes the map-object display leave fog alone; clearing it has this object
  // drawn with fog 0.
  clear_byte_bits(cpu, gobj_user_data(cpu, gobj) + ground::draw_flags, 0x20);
}

// Map object 9: its collision, and its scale x and y set to 1.
void grDrennic_80204DD4(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = r3(cpu), gp = gobj_user_data(cpu, gobj), root = gobj_object(cpu, gobj);
  call_from<kBody, at::Ground_InitMapColl>(cpu, {root, ground_map_index(cpu, gp)});
  set_joint_single<kBody, 0, 0>(cpu, kJoint, root, tul_jobj::scale + 0, 1.0, kLineScaleX);
  set_joint_single<kBody, 1, 1>(cpu, kJoint, root, tul_jobj::scale + 4, 1.0, kLineScaleY);
}

// ---- Main ship ----

void fn_802040B4(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gp = gobj_user_data(cpu, r3(cpu));
  // 1 starts the conversation timer, which the frame code advances only while it is above 0; on
  // other stages the word keeps the -1 from on-init.
  if (call_from<kBody, at::Stage_80225194>(cpu) == kTalkStage) rt::write32(cpu, gp + main_ship::talk_timer, 1);
}

// Joint animations of the main ship: (joint, animation) pairs from frame 0 at
// rate 1.
template <u32 K>
void start_ship_animation(Cpu& cpu, u32 gobj, u32 joint, u32 animation) {
  set_floats(cpu, {0.0, 1.0});
  call_from<kBody, at::grAnime_801C7FF8, K>(cpu, {gobj, joint, kAllKinds, animation});
}

void grDrennic_802040F0(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 gobj = r.gpr[3], gp = gobj_user_data(cpu, gobj), sp = r.gpr[1];
  call_from<kBody, at::Ground_InitMapColl>(cpu, {gobj_object(cpu, gobj), ground_map_index(cpu, gp)});
  start_ship_animation<0>(cpu, gobj, 0, 0);
  set_floats(cpu, {0.0, 1.0});
  call_from<kBody, at::grAnime_801C8098>(cpu, {gobj, 0, kAllKinds, 1});
  start_ship_animation<1>(cpu, gobj, 11, 2);
  start_ship_animation<2>(cpu, gobj, 13, 2);
  start_ship_animation<3>(cpu, gobj, 15, 2);
  start_ship_animation<4>(cpu, gobj, 4, 3);
  start_ship_animation<5>(cpu, gobj, 7, 3);
  call_from<kBody, at::Ground_801C10B8>(cpu, {gobj, at::fn_802040B4});
  rt::write32(cpu, gp + main_ship::talk_timer, 0xFFFFFFFF);
  rt::write32(cpu, gp + main_ship::upper_joint, call_from<kBody, at::Ground_801C3FA4, 0>(cpu, {gobj, 2}));
  rt::write32(cpu, gp + main_ship::lower_joint, call_from<kBody, at::Ground_801C3FA4, 1>(cpu, {gobj, 3}));
  const u32 a = sp + 0x20, b = sp + 0x14;
  call_from<kBody, at::lb_8000B1CC, 0>(cpu, {rt::read32(cpu, gp + main_ship::upper_joint), 0, a});
  call_from<kBody, at::lb_8000B1CC, 1>(cpu, {rt::read32(cpu, gp + main_ship::lower_joint), 0, b});
  // Sorts the two joints by height, so that upper_joint is the higher one whatever the model's
  // numbering: with joint 2 at 10 and joint 3 at 25 they change places. The position query at the
  // end of the unit relies on it.
  if (fcmp_greater(r, f32_at(cpu, b + 4), f32_at(cpu, a + 4))) {
    const u32 upper = rt::read32(cpu, gp + main_ship::upper_joint);
    const u32 lower = rt::read32(cpu, gp + main_ship::lower_joint);
    rt::write32(cpu, gp + main_ship::upper_joint, lower);
    rt::write32(cpu, gp + main_ship::lower_joint, upper);
  }
  // 0x04 selects the joint-by-joint shadow display for the ship, so a fighter's shadow can be
  // decided for each of its joints.
  set_byte_bits(cpu, gp + ground::draw_flags, 0x04);
}

// Map object 0 follows the ship's root; the stage-228 conversation is
// started at frame 60 and ended once its object has gone.
void grDrennic_80204284(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 gobj = r3(cpu), gp = gobj_user_data(cpu, gobj), root = gobj_object(cpu, gobj);
  const u32 follower = gobj_object(cpu, rt::read32(cpu, gp + main_ship::follower_gobj));
  const u32 t_vec = cpu.regs.gpr[1] + 0x1C;
  get_joint_translation<kBody, 0>(cpu, kJoint, at::lbl_803E5694, root, t_vec);
  set_translation<0, 2>(cpu, follower, t_vec);
  call_from<kBody, at::Ground_801C39C0>(cpu);
  call_from<kBody, at::Ground_801C3BB4>(cpu);
  if (i32(rt::read32(cpu, gp + main_ship::talk_timer)) > 0) {
    const u32 timer = gp + main_ship::talk_timer;
    // The timer runs from 1, so 60 is reached on the 59th frame. The HUD calls repeat in each
    // frame from then on, until map object 1 is gone and -1 ends it. Should the creation at 60
    // fail, the next frame finds no object and ends it at once.
    rt::write32(cpu, timer, rt::read32(cpu, timer) + 1);
    const i32 t = i32(rt::read32(cpu, timer));
    if (t == 60) {
      call_from<kBody, at::ifStatus_802F6898, 0>(cpu);
      call_from<kBody, at::un_802FF570, 0>(cpu);
      const u32 g = call_from<kBody, at::grDrennic_80203EAC>(cpu, {1});
      if (g != 0)
        call_from<kBody, at::grPelvorn_801E25C4>(cpu, {g, gobj_user_data(cpu, g) + talk::record, 4, 6, 440012});
    }
    if (t > 60) {
      call_from<kBody, at::ifStatus_802F6898, 1>(cpu);
      call_from<kBody, at::un_802FF570, 1>(cpu);
      if (call_from<kBody, at::Ground_GetMapGObj>(cpu, {1}) == 0) {
        call_from<kBody, at::ifStatus_802F68F0>(cpu);
        call_from<kBody, at::un_802FF620>(cpu);
        rt::write32(cpu, timer, 0xFFFFFFFF);
      }
    }
  }
  call_from<kBody, at::lb_800115F4>(cpu);
  // Drives the spawner once per frame, so its pauses count frames of the main ship.
  call_from<kBody, at::grDrennic_8020362C>(cpu);
  call_from<kBody, at::Ground_UpdateMapColl>(cpu, {gobj});
}

// ---- Background sequence ----

void grDrennic_80204428(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = r3(cpu), gp = gobj_user_data(cpu, gobj);
  // The frame code skips a word that is 0 and treats the seven joints alike, so their order
  // carries no meaning there.
  rt::write32(cpu, gp + sequence::scene_joints + 0x00, call_from<kBody, at::Ground_801C3FA4, 0>(cpu, {gobj, 4}));
  rt::write32(cpu, gp + sequence::scene_joints + 0x04, call_from<kBody, at::Ground_801C3FA4, 1>(cpu, {gobj, 14}));
  rt::write32(cpu, gp + sequence::scene_joints + 0x08, call_from<kBody, at::Ground_801C3FA4, 2>(cpu, {gobj, 16}));
  rt::write32(cpu, gp + sequence::scene_joints + 0x0C, call_from<kBody, at::Ground_801C3FA4, 3>(cpu, {gobj, 17}));
  rt::write32(cpu, gp + sequence::scene_joints + 0x10, call_from<kBody, at::Ground_801C3FA4, 4>(cpu, {gobj, 18}));
  rt::write32(cpu, gp + sequence::scene_joints + 0x14, call_from<kBody, at::Ground_801C3FA4, 5>(cpu, {gobj, 19}));
  rt::write32(cpu, gp + sequence::scene_joints + 0x18, call_from<kBody, at::Ground_801C3FA4, 6>(cpu, {gobj, 21}));
  // Clears the seven phase flags; the parameter state behind them is a separate field and is not
  // touched.
  for (u32 n = 0; n < 7; ++n) set_phase_flag(cpu, gp, n, 0);
  store_f32(cpu, gp + sequence::last_frame, 0.0);
  call_from<kBody, at::Ground_801C5440>(cpu, {gp, 0, 439235});
  // Joint 2 starts out of the collision list; the sequence puts it in from frame 4400 to 6100.
  call_from<kBody, at::mpLib_80057BC0>(cpu, {2});
}

// Whether this frame's animation frame passes one of the thresholds, tested
// in order against the frame seen last time.
bool passes_any(Cpu& cpu, u32 gp, f64 cur, std::initializer_list<f64> thresholds) {
  // Fires once per threshold however large the frame step is: last frame 1032.5 and now 1033.2
  // passes 1033, and in the next call the last frame is already past it. When the animation starts
  // over, the current frame is below the old one, so nothing fires, and the thresholds are ready
  // again once last_frame follows.
  for (const f64 x : thresholds)
    if (fcmp_greater_or_equal(cpu.regs, cur, x) && fcmp_less(cpu.regs, field_f(cpu, gp, sequence::last_frame), x))
      return true;
  return false;
}

// The sequence's events at the frames it passes this frame.
void run_sequence_events(Cpu& cpu, u32 gp, f64 cur) {
  if (passes_any(cpu, gp, cur, {1033, 1086, 1185, 1238})) call_from<kBody, at::Ground_801C53EC, 0>(cpu, {440005});
  if (passes_any(cpu, gp, cur, {1063, 1116, 1215, 1268})) call_from<kBody, at::Ground_801C53EC, 1>(cpu, {440006});
  // Flag 6 is on from 2460 to 4070 and from 6440 to 7220; set at 9330 it has no end in this pass
  // and lasts until 4070 of the next.
  if (passes_any(cpu, gp, cur, {2460, 6440, 9330})) set_phase_flag(cpu, gp, 6, 1);
  if (passes_any(cpu, gp, cur, {2460, 2747, 3030, 3393, 3727, 6440, 6880, 9330, 9600, 9835}))
    call_from<kBody, at::Ground_801C53EC, 2>(cpu, {440007});
  if (passes_any(cpu, gp, cur, {4070, 7220})) set_phase_flag(cpu, gp, 6, 0);
  // Flags 0, 1 and 2 come on at 4200, 3800 and 4400 and go off together at 6100, so events are
  // already held back from 3800, before joint 2 enters the collision list at 4400.
  if (passes_any(cpu, gp, cur, {4200})) set_phase_flag(cpu, gp, 0, 1);
  if (passes_any(cpu, gp, cur, {3800})) set_phase_flag(cpu, gp, 1, 1);
  if (passes_any(cpu, gp, cur, {4400})) {
    call_from<kBody, at::Ground_801C5440, 0>(cpu, {gp, 0, 439236});
    set_phase_flag(cpu, gp, 2, 1);
    call_from<kBody, at::mpJointListAdd>(cpu, {2});
  }
  // Takes back what 4400 did: the earlier number for Ground_801C5440, joint 2 out of collision,
  // and the three flags off.
  if (passes_any(cpu, gp, cur, {6100})) {
    call_from<kBody, at::Ground_801C5440, 1>(cpu, {gp, 0, 439235});
    for (const u32 n : {0u, 1u, 2u}) set_phase_flag(cpu, gp, n, 0);
    call_from<kBody, at::mpLib_80057BC0>(cpu, {2});
  }
  // Flags 4, 3 and 5 come on at 6810, 7210 and 7410 and go off at 9200.
  if (passes_any(cpu, gp, cur, {7210})) set_phase_flag(cpu, gp, 3, 1);
  if (passes_any(cpu, gp, cur, {6810})) set_phase_flag(cpu, gp, 4, 1);
  if (passes_any(cpu, gp, cur, {7410})) set_phase_flag(cpu, gp, 5, 1);
  if (passes_any(cpu, gp, cur, {9200}))
    for (const u32 n : {3u, 4u, 5u}) set_phase_flag(cpu, gp, n, 0);
}

void grDrennic_8020454C(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 88);
  const u32 gobj = r.gpr[3], gp = gobj_user_data(cpu, gobj), v = r.gpr[1] + 0x1C;
  for (u32 m = 0; m < sequence::kSceneJoints; ++m) {
    const u32 slot = gp + sequence::scene_joints + 4 * m;
    if (rt::read32(cpu, slot) == 0) continue;
    call_from<kBody, at::lb_8000B1CC>(cpu, {rt::read32(cpu, slot), 0, v});
    // Only a NaN depth is ever out of both bounds: real depths always show.
    const bool out = !fcmp_less(r, f32_at(cpu, v + 8), 1000.0) && !fcmp_greater(r, f32_at(cpu, v + 8), -60000.0);
    // The flag is read first so that a joint is changed only when its visibility differs.
    const u32 flags = call_from<kBody, at::TUL_JObjGetFlags>(cpu, {rt::read32(cpu, slot)});
    if (flags & kHidden) {
      if (!out) call_from<kBody, at::TUL_JObjClearFlagsAll>(cpu, {rt::read32(cpu, slot), kHidden});
    } else if (out) {
      call_from<kBody, at::TUL_JObjSetFlagsAll>(cpu, {rt::read32(cpu, slot), kHidden});
    }
  }
  // On a nonzero result the light animations are requested again from frame 0.
  if (call_from<kBody, at::grAnime_801C84A4>(cpu, {gobj, 0, kAllKinds}) != 0) {
    if (const u32 lights = call_from<kBody, at::Ground_801C498C>(cpu); lights != 0)
      each_light_animation(
          cpu, lights,
          [&](u32 state) {
            set_fpr(r, 1, 0.0);
            call_from<kBody, at::TUL_AObjReqAnim>(cpu, {state});
          },
          [&](u32 object, u32 which) {
            set_args(cpu, {object, 12, 0xFFFF, at::TUL_AObjReqAnim, 1});
            set_fpr(r, 1, 0.0);
            // This variable-argument call does pass a floating-point value, the 0.0 in f1, so the
            // condition bit is set here where other calls clear it.
            r.cr |= rt::cr_bit(6);
            if (which == 0)
              call_from<kBody, at::TUL_ForeachAnim, 0>(cpu);
            else
              call_from<kBody, at::TUL_ForeachAnim, 1>(cpu);
          });
  }
  // Without an animation state the events are skipped and last_frame is kept, so thresholds are
  // not lost.
  if (const u32 anim = call_from<kBody, at::grAnime_801C8318>(cpu, {gobj, 0, kAllKinds}); anim != 0) {
    const f64 cur = f32_at(cpu, anim + 4);
    run_sequence_events(cpu, gp, cur);
    // After the events, which compare with the value of the previous call.
    store_f32(cpu, gp + sequence::last_frame, cur);
  }
  // 2 while flag 2 is on, so between sequence frames 4400 and 6100.
  call_from<kBody, at::lbAudioAx_80024D78>(cpu, {phase_flag(cpu, gp, 2) == 1 ? 2u : 1u});
  // Runs after the events so that a flag changed in this frame takes effect at once.
  call_from<kBody, at::grDrennic_80204B88>(cpu, {gobj});
}

// The value set of the map-data parameters last applied (2 bits from bit 7
// of the flags byte).
u32 param_state(Cpu& cpu, u32 gp) { return u32(rt::read_bits(cpu, gp, sequence::flags, 7, 2, false)); }
// Two bits from bit 7: the lowest bit of the first flags byte and the highest of the next.
void set_param_state(Cpu& cpu, u32 gp, u32 value) { rt::write_bits(cpu, gp, sequence::flags, 7, 2, value); }

// The nine map-data parameter setters in the guest's order, the first six
// given `first` and the last three `last`, through the K-th site of each
// (KBc that of Ground_801C05BC, which the middle set calls alone as well).
template <u32 K, u32 KBc>
void apply_param_set(Cpu& cpu, u32 first, u32 last) {
  // Six setters share one value and three the other; set 1 passes the same address for both.
  call_from<kBody, at::Ground_801C052C, K>(cpu, {first});
  call_from<kBody, at::Ground_801C05D4, K>(cpu, {first});
  call_from<kBody, at::Ground_801C0544, K>(cpu, {first});
  call_from<kBody, at::Ground_801C058C, K>(cpu, {first});
  call_from<kBody, at::Ground_801C05EC, K>(cpu, {first});
  call_from<kBody, at::Ground_801C05A4, K>(cpu, {first});
  call_from<kBody, at::Ground_801C055C, K>(cpu, {last});
  call_from<kBody, at::Ground_801C05BC, KBc>(cpu, {last});
  call_from<kBody, at::Ground_801C0574, K>(cpu, {last});
}

// Set 1 while flag 2 is on, set 2 while flag 6 is on, else set 0; written
// only when the wanted set differs from the one applied.
void grDrennic_80204B88(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 sp = cpu.regs.gpr[1], gp = gobj_user_data(cpu, r3(cpu));
  const u32 e = sp + 0x10, f = sp + 0x14, g = sp + 0x18, h = sp + 0x1C;
  const u8 b = rt::read8(cpu, gp + sequence::flags);
  // 0x20 is flag 2 and it wins over flag 6, 0x02. The four-byte constants are copied to the stack
  // because the setters take an address.
  if (b & 0x20) {
    if (param_state(cpu, gp) == 1) return;
    rt::guest_memmove(cpu, h, at::grDn_804DB7D8, 4);
    apply_param_set<0, 0>(cpu, h, h);
    set_param_state(cpu, gp, 1);
    return;
  }
  if (b & 0x02) {
    if (param_state(cpu, gp) == 2) return;
    rt::guest_memmove(cpu, g, at::grDn_804DB7DC, 4);
    // Set 2 changes one parameter and leaves the other eight as they are, so it builds on the set
    // in force. In the sequence that is set 0: flag 2 goes off at 6100 and flag 6 comes on at
    // 6440, with set 0 applied in between.
    call_from<kBody, at::Ground_801C05BC, 1>(cpu, {g});
    set_param_state(cpu, gp, 2);
    return;
  }
  if (param_state(cpu, gp) == 0) return;
  rt::guest_memmove(cpu, f, at::grDn_804DB7E0, 4);
  rt::guest_memmove(cpu, e, at::grDn_804DB7E4, 4);
  // Site 1 of Ground_801C05BC belongs to set 2, hence 2 here.
  apply_param_set<1, 2>(cpu, f, e);
  set_param_state(cpu, gp, 0);
}

// ---- Conversations ----

// The sequencer shows its group's steps one after another through map
// object 1, hiding the HUD meanwhile, and removes itself after the last.
void grDrennic_80204CEC(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = r3(cpu), gp = gobj_user_data(cpu, gobj);
  call_from<kBody, at::ifStatus_802F6898>(cpu);
  call_from<kBody, at::un_802FF570>(cpu);
  // One step at a time: while map object 1 shows the last one, neither the step nor the delay
  // moves.
  if (call_from<kBody, at::Ground_GetMapGObj>(cpu, {1}) != 0) return;
  const u32 more = call_from<kBody, at::grPelvorn_801E2598>(
      cpu, {rt::read32(cpu, gp + talk::group), rt::read32(cpu, gp + talk::step)});
  // The old value is tested, so a delay of 10 lets eleven calls go by and one of 0 a single call.
  // The wait also applies before the sequencer's removal.
  const i32 t = i32(rt::read32(cpu, gp + talk::delay));
  rt::write32(cpu, gp + talk::delay, rt::read32(cpu, gp + talk::delay) - 1);
  if (t >= 0) return;
  if (more == 0) {
    call_from<kBody, at::Ground_801C4A08>(cpu, {gobj});
    return;
  }
  const u32 g = call_from<kBody, at::grDrennic_80203EAC>(cpu, {1});
  call_from<kBody, at::grPelvorn_801E2738>(cpu, {g, gobj_user_data(cpu, g) + talk::record,
                                                 rt::read32(cpu, gp + talk::group), rt::read32(cpu, gp + talk::step)});
  rt::write32(cpu, gp + talk::step, rt::read32(cpu, gp + talk::step) + 1);
  rt::write32(cpu, gp + talk::delay, 0);
}

// A taunt conversation for talker code 20 or 2, when none is shown yet.
void grDrennic_80206BF0(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 code = r3(cpu);
  // Map object 8 is the sequencer, so its presence means a conversation is running; r3 is 0
  // whenever none was started.
  if (call_from<kBody, at::Ground_GetMapGObj, 0>(cpu, {8}) != 0) {
    r3(cpu) = 0;
    return;
  }
  u32 base, drawn;
  if (code == 20) {
    // The draw picks one of five groups: 13 to 17 for code 20 and 8 to 12 for code 2.
    drawn = call_from<kBody, at::TUL_Randi, 0>(cpu, {5});
    base = 13;
  } else if (code == 2) {
    drawn = call_from<kBody, at::TUL_Randi, 1>(cpu, {5});
    base = 8;
  } else {
    r3(cpu) = 0;
    return;
  }
  const u32 g = call_from<kBody, at::grDrennic_80203EAC>(cpu, {8});
  if (g == 0) {
    call_from<kBody, at::__assert>(cpu, {at::lbl_803E5524, kLineNoTalker, at::lbl_804D47E0});
    // Nothing was made to write the conversation into.
    r3(cpu) = 0;
    return;
  }
  const u32 gp = gobj_user_data(cpu, g);
  // These are the sequencer's delay, step and group: it waits out 10, then starts at step 0 of the
  // chosen group.
  rt::write32(cpu, gp + 0xCC, 10);
  rt::write32(cpu, gp + 0xC8, 0);
  rt::write32(cpu, gp + 0xC4, base + drawn);
  r3(cpu) = 1;
}

// Stops the taunt conversation: map object 8 too when asked, map object 1
// and text slot 1 always, and nothing when there is no conversation.
void grDrennic_80206CB0(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 remove = r3(cpu);
  const u32 talker = call_from<kBody, at::Ground_GetMapGObj, 0>(cpu, {8});
  if (talker == 0) return;
  // Left in place, the sequencer would find map object 1 gone and go on to its next step.
  if (remove != 0) call_from<kBody, at::Ground_801C4A08, 0>(cpu, {talker});
  if (const u32 shown = call_from<kBody, at::Ground_GetMapGObj, 1>(cpu, {1}); shown != 0)
    call_from<kBody, at::Ground_801C4A08, 1>(cpu, {shown});
  call_from<kBody, at::TUL_SisLib_803A5F50>(cpu, {1});
}

// The conversation object hands its talk record to the conversation code.
template <u32 Target>
void hand_talk_record(Cpu& cpu) {
  // Used for two guest functions that differ only in the routine they pass the record to.
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = r3(cpu);
  call_from<kBody, Target>(cpu, {gobj, gobj_user_data(cpu, gobj) + talk::record});
}

// ---- Ship event ----

void grDrennic_80204F20(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 gobj = r3(cpu), gp = gobj_user_data(cpu, gobj), root = gobj_object(cpu, gobj);
  // Kept in the record because the shared word moves on with the next event.
  const u32 slot = rt::read32(cpu, at::grDn_804D6A34);
  rt::write32(cpu, gp + ship::ship_slot, slot);
  // The event enters itself before it makes its body, because the body's on-init looks up the
  // event through this table to pin a shooter to it.
  rt::write32(cpu, slot_ship_at(slot), gobj);
  const u32 set = slot_set(cpu, ship_slot_of(cpu, gp));
  // The set index picks the map object used as the body; creation may give 0, and the event then
  // runs without one.
  const u32 body = call_from<kBody, at::grDrennic_80203EAC>(cpu, {rt::read32(cpu, event_table::body_id + 4 * set)});
  if (body != 0) {
    // The guest clears the flag through the record before it tests the
    // record for 0; with no record that store would land at address 0x10,
    // which is unmapped (a crash), so the store is skipped and only the
    // report is made.
    if (const u32 flags = gobj_user_data(cpu, body); flags != 0) clear_byte_bits(cpu, flags + ground::draw_flags, 0x20);
    if (const u32 q = gobj_user_data(cpu, body); q != 0) {
      rt::write32(cpu, q + ship::ship_slot, ship_slot_of(cpu, gp));
    } else {
      r3(cpu) = at::lbl_803E5604;
      clear_float_args_flag(cpu);
      call_from<kBody, at::OSReport>(cpu);
    }
  }
  call_from<kBody, at::Ground_801C0498>(cpu);
  // The scale comes back in f1 and is copied before another call can overwrite it.
  const f64 f = cpu.regs.fpr[1].ps0;
  const u32 kind = slot_kind(cpu, ship_slot_of(cpu, gp));
  // Shooters are scaled evenly; for platform ships the depth takes the extra factor ship_scale.
  if (shooter_kind(kind))
    set_scales<0, 0>(cpu, root, f, f, f);
  else if (platform_kind(kind))
    set_scales<3, 3>(cpu, root, f, f, ppc::fmuls(f, param_f(cpu, param::ship_scale)));
  // Defers the start of the animation to the first frame call.
  rt::write32(cpu, gp + ship::anim_request, 1);
  rt::write32(cpu, gp + ship::entry_state, 0);
}

// The event's reference point: the main ship's joint 5 plus the kind's
// offset; zero without an event.
void grDrennic_802052E0(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 72);
  const u32 gobj = r3(cpu), result = cpu.regs.gpr[4], w = cpu.regs.gpr[1] + 0x24;
  if (gobj == 0) {
    store_zero_vector(cpu, result);
    return;
  }
  const u32 gp = gobj_user_data(cpu, gobj);
  // Read from the main ship, unlike the body's ship_position, which starts from joint 5 of the
  // event itself.
  const u32 main = call_from<kBody, at::Ground_GetMapGObj>(cpu, {5});
  const u32 joint = call_from<kBody, at::Ground_801C3FA4>(cpu, {main, 5});
  call_from<kBody, at::lb_8000B1CC>(cpu, {joint, 0, w});
  add_kind_offset(cpu, result, w, slot_kind(cpu, ship_slot_of(cpu, gp)));
}

void grDrennic_802053B0(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 72);
  const u32 gobj = r3(cpu), gp = gobj_user_data(cpu, gobj), root = gobj_object(cpu, gobj), sp = cpu.regs.gpr[1];
  // Another object has taken the slot or it was cleared: remove this one but leave the slot's word
  // alone, as it is not its own.
  if (slot_ship(cpu, ship_slot_of(cpu, gp)) != gobj) {
    call_from<kBody, at::Ground_801C4A08, 0>(cpu, {gobj});
    return;
  }
  // The first call only starts the kind's animation; entry state and end are looked at from the
  // next call on.
  if (rt::read32(cpu, gp + ship::anim_request) == 1) {
    rt::write32(cpu, gp + ship::anim_request, 0);
    const u32 kind = slot_kind(cpu, ship_slot_of(cpu, gp));
    call_from<kBody, at::grAnime_801C8138>(
        cpu, {gobj, ground_map_index(cpu, gp), rt::read32(cpu, event_table::animation + 4 * kind)});
    return;
  }
  const u32 kind = slot_kind(cpu, ship_slot_of(cpu, gp));
  u32 reference = 0;
  if (platform_kind(kind)) {
    reference = sp + 0x28;
    call_from<kBody, at::grDrennic_802052E0, 0>(cpu, {gobj, reference});
  } else if (shooter_kind(kind)) {
    jobj_set_rotation_y<kBody, 0, 0>(cpu, kJoint, root, 0.0);
    reference = sp + 0x1C;
    call_from<kBody, at::grDrennic_802052E0, 1>(cpu, {gobj, reference});
  }
  if (reference != 0) {
    // Follows the reference point in and out, one step per call: 0 to 1 when it is inside the
    // blast zones, with a sound, 1 to 2 when it is inside the zones narrowed by 20 units, and 2 to
    // 3 when it crosses that inner line again, with the second sound. State 3 does nothing, so
    // each sound plays once per event.
    switch (rt::read32(cpu, gp + ship::entry_state)) {
      case 0:
        if (call_from<kBody, at::grDrennic_80205DF8>(cpu, {reference}) == 0) {
          call_from<kBody, at::lbAudioAx_800237A8, 0>(cpu, {439232, 127, 64});
          rt::write32(cpu, gp + ship::entry_state, 1);
        }
        break;
      case 1:
        if (call_from<kBody, at::grDrennic_80205E84, 0>(cpu, {reference}) == 0)
          rt::write32(cpu, gp + ship::entry_state, 2);
        break;
      case 2:
        if (call_from<kBody, at::grDrennic_80205E84, 1>(cpu, {reference}) == 1) {
          call_from<kBody, at::lbAudioAx_800237A8, 1>(cpu, {439234, 127, 64});
          rt::write32(cpu, gp + ship::entry_state, 3);
        }
        break;
      default: break;
    }
  }
  // The slot is cleared before the object goes, and that 0 is the signal for the rest: body and
  // platform see it in their own frame code and remove themselves.
  if (call_from<kBody, at::grAnime_801C83D0>(cpu, {gobj, 0, kAllKinds}) != 0) {
    rt::write32(cpu, slot_ship_at(ship_slot_of(cpu, gp)), 0);
    call_from<kBody, at::Ground_801C4A08, 1>(cpu, {gobj});
  }
}

// ---- Ship platform ----

// The platform's collision joint, by its slot's set index.
u32 platform_collision(Cpu& cpu, u32 gp) {
  // Goes through the slot word, so that word must be written before this is called.
  return rt::read32(cpu, at::grDn_803E5680 + 4 * slot_set(cpu, ship_slot_of(cpu, gp)));
}

void grDrennic_802056B0(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = r3(cpu), gp = gobj_user_data(cpu, gobj), root = gobj_object(cpu, gobj);
  call_from<kBody, at::Ground_InitMapColl, 0>(cpu, {root, ground_map_index(cpu, gp)});
  rt::write32(cpu, gp + ship::ship_slot, rt::read32(cpu, at::grDn_804D6A34));
  rt::write32(cpu, gp + ship::platform_unread, 0);
  store_f32(cpu, gp + ship::platform_angle, 0.0);
  store_f32(cpu, gp + ship::platform_pos + 8, 0.0);
  store_f32(cpu, gp + ship::platform_pos + 4, 0.0);
  store_f32(cpu, gp + ship::platform_pos + 0, 0.0);
  // The collision joint is in the list while the platform lives; the frame code takes it out when
  // the ship is gone.
  call_from<kBody, at::mpJointListAdd>(cpu, {platform_collision(cpu, gp)});
  call_from<kBody, at::Ground_InitMapColl, 1>(cpu, {root, ground_map_index(cpu, gp)});
}

// The platform follows the position its body hands it, drawn only near the
// fighting plane and tilted less than 60 degrees; it goes with its ship.
void grDrennic_80205758(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 gobj = r.gpr[3], gp = gobj_user_data(cpu, gobj), root = gobj_object(cpu, gobj);
  if (slot_ship(cpu, ship_slot_of(cpu, gp)) == 0) {
    // Before the removal, while the record can still be read for the joint's number.
    call_from<kBody, at::mpLib_80057BC0>(cpu, {platform_collision(cpu, gp)});
    call_from<kBody, at::Ground_801C4A08>(cpu, {gobj});
    return;
  }
  const u32 z_at = gp + ship::platform_pos + 8, angle_at = gp + ship::platform_angle;
  const f64 z = f32_at(cpu, z_at);
  // Within 50 of the plane on either side: -49.9 and 49.9 are near, -50 and 50 are not.
  const bool near = fcmp_less(r, z, 0.0) ? fcmp_less(r, ppc::fneg(z), 50.0) : fcmp_less(r, f32_at(cpu, z_at), 50.0);
  if (!near) {
    call_from<kBody, at::TUL_JObjSetFlagsAll, 0>(cpu, {root, kHidden});
  } else {
    // Puts a near platform exactly on the plane; the body writes the carrier's own depth again in
    // its next frame.
    store_f32(cpu, z_at, 0.0);
    f64 a = f32_at(cpu, angle_at);
    // Brings the angle into -pi to pi, storing each step as a single and reading it back: 7.0
    // becomes about 0.72. Without this a platform that had gone through a whole turn would count
    // as steep.
    while (fcmp_less(r, a, -kPi)) {
      store_f32(cpu, angle_at, ppc::frsp(ppc::fadd(a, kTwoPi)));
      a = f32_at(cpu, angle_at);
    }
    while (fcmp_greater(r, a, kPi)) {
      store_f32(cpu, angle_at, ppc::frsp(ppc::fsub(a, kTwoPi)));
      a = f32_at(cpu, angle_at);
    }
    a = f32_at(cpu, angle_at);
    const f64 m = fcmp_less(r, a, 0.0) ? ppc::fneg(a) : a;
    // The tilt alone decides here: 1.0 is shown and 1.2 hidden.
    if (fcmp_less(r, m, kThirdPi))
      call_from<kBody, at::TUL_JObjClearFlagsAll>(cpu, {root, kHidden});
    else
      call_from<kBody, at::TUL_JObjSetFlagsAll, 1>(cpu, {root, kHidden});
  }
  // Applied while hidden as well, so the platform reappears in the right place.
  set_translation<0, 0>(cpu, root, gp + ship::platform_pos);
  call_from<kBody, at::Ground_801C0498>(cpu);
  const f64 g = r.fpr[1].ps0;
  set_joint_single<kBody, 1, 2>(cpu, kJoint, root, tul_jobj::scale + 0, ppc::fmuls(g, param_f(cpu, param::ship_scale)),
                                kLineScaleX);
  set_joint_single<kBody, 2, 3>(cpu, kJoint, root, tul_jobj::scale + 4, ppc::fmuls(g, param_f(cpu, param::ship_scale)),
                                kLineScaleY);
  set_joint_single<kBody, 3, 4>(cpu, kJoint, root, tul_jobj::scale + 8, ppc::fmuls(g, param_f(cpu, param::ship_scale)),
                                kLineScaleZ);
  call_from<kBody, at::Ground_UpdateMapColl>(cpu, {gobj});
}

// ---- Ship body ----

// The body's on-init, of variant A (with the gun side drawn) or B: its
// animations, its platform or its pin to the ship event, its scale and its
// cleared state.
template <bool VariantA>
void ship_body_on_init(Cpu& cpu) {
  constexpr u32 self = VariantA ? at::grDrennic_80205AD4 : at::grDrennic_80206874;
  rt::Frame frame = rt::frame_enter(cpu, 72);
  const u32 gobj = r3(cpu), gp = gobj_user_data(cpu, gobj), root = gobj_object(cpu, gobj);
  call_from<kBody, at::Ground_801C0498>(cpu);
  const f64 s = cpu.regs.fpr[1].ps0;
  rt::write32(cpu, gp + ship::ship_slot, rt::read32(cpu, at::grDn_804D6A34));
  // The frame code removes the objects in these words when the ship goes and takes 0 as none.
  for (const u32 off : {0xECu, 0xE8u, 0xE4u, 0xE0u}) rt::write32(cpu, gp + off, 0);
  if constexpr (VariantA) {
    start_ship_animation<0>(cpu, gobj, 7, 0);
    start_ship_animation<1>(cpu, gobj, 8, 0);
  } else {
    start_ship_animation<rt::kSoleSite>(cpu, gobj, 0, 1);
  }
  set_floats(cpu, {0.0, 1.0});
  call_from<kBody, at::grAnime_801C8098>(cpu, {gobj, 2, kAllKinds, 3});
  const u32 kind = slot_kind(cpu, ship_slot_of(cpu, gp));
  // Platform ships make a platform object chosen by the set index and give it their slot, through
  // which it finds its collision joint and notices the end of the ship.
  if (platform_kind(kind)) {
    const u32 set = slot_set(cpu, ship_slot_of(cpu, gp));
    const u32 p = call_from<kBody, at::grDrennic_80203EAC>(cpu, {rt::read32(cpu, at::grDn_803E566C + 4 * set)});
    rt::write32(cpu, gp + ship::platform_gobj, p);
    if (p != 0) {
      if (const u32 q = gobj_user_data(cpu, rt::read32(cpu, gp + ship::platform_gobj)); q != 0)
        rt::write32(cpu, q + ship::ship_slot, ship_slot_of(cpu, gp));
    }
  } else if (shooter_kind(kind)) {
    // A shooter has no platform; joint 0 of its body is pinned to joint 5 of the event instead.
    // The event must already be in the slot table.
    const u32 event = slot_ship(cpu, ship_slot_of(cpu, gp));
    const u32 target = call_from<kBody, at::Ground_801C3FA4, 0>(cpu, {event, 5});
    const u32 pinned = call_from<kBody, at::Ground_801C3FA4, 1>(cpu, {gobj, 0});
    call_from<kBody, at::lb_8000C2F8>(cpu, {pinned, target});
    rt::write32(cpu, gp + ship::platform_gobj, 0);
  } else {
    rt::write32(cpu, gp + ship::extra_gobjs + 0, 0xFFFFFFFF);
    rt::write32(cpu, gp + ship::extra_gobjs + 4, 0xFFFFFFFF);
  }
  set_scales<0, 0>(cpu, root, ppc::fmuls(s, param_f(cpu, param::ship_scale)),
                   ppc::fmuls(s, param_f(cpu, param::ship_scale)), ppc::fmuls(s, param_f(cpu, param::ship_scale)));
  rt::write_bits(cpu, gp, ship::held, 0, 1, 0);
  rt::write32(cpu, gp + ship::body_unread, 0);
  rt::write32(cpu, gp + ship::frame_count, 0);
  rt::write32(cpu, gp + ship::idle_anim, 0);
  // Frames until the first idle animation, fraction dropped.
  rt::write32(cpu, gp + ship::idle_timer, u32(float_to_int<self>(cpu, 0, param_f(cpu, param::idle_time))));
  rt::write32(cpu, gp + ship::fire_request, 0);
  // The two guns take turns, and the draw decides which begins.
  if constexpr (VariantA) rt::write32(cpu, gp + ship::gun_side, call_from<kBody, at::TUL_Randi>(cpu, {2}));
}

// The body's carrier joint number, by its slot's set index.
u32 carrier_joint(Cpu& cpu, u32 gp) {
  return rt::read32(cpu, at::grDn_803E56A0 + 4 * slot_set(cpu, ship_slot_of(cpu, gp)));
}

// The idle animations' variant by the set index: 1 to 3 share one.
u32 idle_variant(u32 set) {
  // Gives the column of the idle animation table: 0 for sets 1 to 3, 1 for set 4. The unsigned
  // subtraction keeps set 0 out of the first test.
  if (set - 1 < 3) return 0;
  return set == 4 ? 1 : 0xFFFFFFFF;
}

// V1 := the ship event's joint 5 (into `joint_pos`) plus its kind's offset,
// or 0 without an event (K-th look-ups).
template <u32 K>
void ship_position(Cpu& cpu, u32 gp, u32 v1, u32 joint_pos) {
  const u32 event = slot_ship(cpu, ship_slot_of(cpu, gp));
  if (event == 0) {
    store_zero_vector(cpu, v1);
    return;
  }
  const u32 mp = gobj_user_data(cpu, event);
  call_from<kBody, at::Ground_GetMapGObj, K>(cpu, {5});
  const u32 joint = call_from<kBody, at::Ground_801C3FA4, K == 0 ? 2 : 5>(cpu, {event, 5});
  call_from<kBody, at::lb_8000B1CC, K == 0 ? 0 : 2>(cpu, {joint, 0, joint_pos});
  add_kind_offset(cpu, v1, joint_pos, slot_kind(cpu, ship_slot_of(cpu, mp)));
}

// Kinds 1 to 7: the idle animations on the carrier joint, the body at the
// ship, and the platform handed the carrier's position and tilt.
void carry_platform(Cpu& cpu, u32 gobj, u32 gp, u32 root, u32 sp) {
  const u32 v1 = sp + 0x94;
  jobj_set_rotation_y<kBody, 1, 2>(cpu, kJoint, root, 0.0);
  const u32 idle = rt::read32(cpu, gp + ship::idle_anim);
  // While waiting, the carrier is held level until the timer runs out; then one of four idle
  // animations is drawn, and its number, 1 to 4, marks it as running.
  if (idle == 0) {
    if (i32(rt::read32(cpu, gp + ship::idle_timer)) > 0) {
      const u32 carrier = call_from<kBody, at::Ground_801C3FA4, 1>(cpu, {gobj, carrier_joint(cpu, gp)});
      jobj_set_rotation_z<kBody, 2, 4>(cpu, kJoint, carrier, 0.0);
    } else {
      rt::write32(cpu, gp + ship::idle_anim, call_from<kBody, at::TUL_Randi, 0>(cpu, {4}) + 1);
      const u32 v = idle_variant(slot_set(cpu, ship_slot_of(cpu, gobj_user_data(cpu, gobj))));
      const u32 joint = carrier_joint(cpu, gp);
      // Rows of two words: idle 1 with set 4 reads byte 12, 8 for the row and 4 for the column. As
      // the numbers start at 1, the first row is not read.
      const u32 animation =
          rt::read32(cpu, at::grDn_803E5644 + 8 * rt::read32(cpu, gp + ship::idle_anim) + 4 * v);
      set_floats(cpu, {0.0, 1.0});
      call_from<kBody, at::grAnime_801C8098>(cpu, {gobj, joint, kAllKinds, animation});
    }
    rt::write32(cpu, gp + ship::idle_timer, rt::read32(cpu, gp + ship::idle_timer) - 1);
  } else if (idle <= 4) {
    // When the animation has ended, the number goes back to 0 and the wait starts over.
    if (call_from<kBody, at::grAnime_801C83D0>(cpu, {gobj, 0, kAllKinds}) != 0) {
      rt::write32(cpu, gp + ship::idle_anim, 0);
      rt::write32(cpu, gp + ship::idle_timer,
                  u32(float_to_int<at::grDrennic_80205F30>(cpu, 0, param_f(cpu, param::idle_time))));
    }
  }
  // Order matters: the body is moved first, then the carrier joint's position is read, so the
  // platform gets this frame's place and not the last one's. v1 is used for both.
  ship_position<0>(cpu, gp, v1, sp + 0x64);
  set_translation<3, 6>(cpu, root, v1);
  const u32 carrier = call_from<kBody, at::Ground_801C3FA4, 3>(cpu, {gobj, carrier_joint(cpu, gp)});
  call_from<kBody, at::lb_8000B1CC, 1>(cpu, {carrier, 0, v1});
  const u32 platform = rt::read32(cpu, gp + ship::platform_gobj);
  // Position and tilt are only left in the platform's record; the platform's own frame code
  // applies them, which is where the depth is tested and the angle wrapped.
  if (platform != 0) {
    if (const u32 q = gobj_user_data(cpu, platform); q != 0) rt::guest_memmove(cpu, q + ship::platform_pos, v1, 12);
  }
  const u32 tilted = call_from<kBody, at::Ground_801C3FA4, 4>(cpu, {gobj, carrier_joint(cpu, gp)});
  const f64 tilt = get_joint_single<kBody, 8>(cpu, kJoint, tilted, tul_jobj::rotate + 8, kLineGetRotZ);
  if (const u32 pg = rt::read32(cpu, gp + ship::platform_gobj); pg != 0) {
    if (const u32 q = gobj_user_data(cpu, pg); q != 0) store_f32(cpu, q + ship::platform_angle, tilt);
  }
}

// The shooting window of each shooter kind, in frames of the body's life.
bool in_shot_window(u32 kind, i32 f) {
  // The count starts at 0 when the body is made. Shots are tried at multiples of 8, so kind 8 has
  // 21 chances, from 64 to 224.
  switch (kind) {
    case 8: return f >= 61 && f <= 229;
    case 9: return f >= 51 && f <= 229;
    case 10: return f >= 91 && f <= 259;
    case 11: return f >= 71 && f <= 239;
    default: return false;
  }
}

// Kinds 8 to 11: at random moments of the window, while the ship is deep
// enough, a laser at a player on the ship's side of the stage.
void shoot_at_player(Cpu& cpu, u32 gobj, u32 gp, u32 sp) {
  rt::Regs& r = cpu.regs;
  const u32 v1 = sp + 0x94, v2 = sp + 0x88;
  const u32 f = rt::read32(cpu, gp + ship::frame_count);
  // The random draw is made only on a multiple of 8, one chance in eight each time.
  const bool due = (f & 7) == 0 && call_from<kBody, at::TUL_Randi, 1>(cpu, {8}) == 0;
  rt::write32(cpu, gp + ship::fire_request, 0);
  if (due && in_shot_window(slot_kind(cpu, ship_slot_of(cpu, gp)), i32(rt::read32(cpu, gp + ship::frame_count))))
    rt::write32(cpu, gp + ship::fire_request, 1);
  ship_position<1>(cpu, gp, v1, sp + 0x50);
  // The ship's depth must lie between -2000 and -100, both excluded; otherwise the request lapses,
  // as it is cleared at the start of the next call.
  if (!fcmp_less(r, f32_at(cpu, v1 + 8), -100.0) || !fcmp_greater(r, f32_at(cpu, v1 + 8), -2000.0) ||
      rt::read32(cpu, gp + ship::fire_request) == 0)
    return;
  rt::write32(cpu, gp + ship::fire_request, 0);
  u32 s = call_from<kBody, at::TUL_Randi, 2>(cpu, {4});
  // Walks the four player slots from a random start, passing over those of type 3. The growing
  // step still visits each slot once: from 1 it goes 1, 2, 0, 3. The fourth is taken whatever its
  // type, so the loop ends.
  for (u32 i = 0;;) {
    s = (s + i) & 3;
    const u32 type = call_from<kBody, at::Player_GetPlayerSlotType>(cpu, {s});
    ++i;
    if (i > 3 || type != 3) break;
  }
  call_from<kBody, at::Player_LoadPlayerCoords>(cpu, {s, v2});
  // Ship and player must be on the same side of x = 0; either of them exactly at 0 means no shot.
  const bool right = fcmp_greater(r, f32_at(cpu, v2), 0.0) && fcmp_greater(r, f32_at(cpu, v1), 0.0);
  const bool left = !right && fcmp_less(r, f32_at(cpu, v2), 0.0) && fcmp_less(r, f32_at(cpu, v1), 0.0);
  if (!right && !left) return;
  // Aims 5 units above the player's position.
  store_f32(cpu, v2 + 4, ppc::fadds(f32_at(cpu, v2 + 4), 5.0));
  call_from<kBody, at::lbAudioAx_800237A8>(cpu, {440009, 127, 64});
  // Set 4 fires from joint 7 alone; the others change between joints 5 and 6, starting with the
  // drawn side.
  if (slot_set(cpu, ship_slot_of(cpu, gobj_user_data(cpu, gobj))) == 4) {
    const u32 gun = call_from<kBody, at::Ground_801C3FA4, 6>(cpu, {gobj, 7});
    call_it_802E7654(cpu, gobj, gun, v2, 3, 0, param_f(cpu, param::ship_scale), 0);
  } else {
    const u32 side = rt::read32(cpu, gp + ship::gun_side);
    const u32 gun = call_from<kBody, at::Ground_801C3FA4, 7>(cpu, {gobj, side != 0 ? 5u : 6u});
    call_it_802E7654(cpu, gobj, gun, v2, 1, 0, param_f(cpu, param::ship_scale), 1);
    // Flips the side: 0 becomes 1 and 1 becomes 0.
    rt::write32(cpu, gp + ship::gun_side, ~rt::read32(cpu, gp + ship::gun_side) & 1);
  }
  call_from<kBody, at::grMaterial_801C9604>(cpu, {gobj, rt::read32(cpu, params(cpu) + param::material), 0});
}

void grDrennic_80205F30(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 200);
  const u32 gobj = r3(cpu), gp = gobj_user_data(cpu, gobj), root = gobj_object(cpu, gobj), sp = cpu.regs.gpr[1];
  rt::guest_memmove(cpu, sp + 0x94, at::grDn_803B82D0, 12);
  rt::guest_memmove(cpu, sp + 0x88, at::grDn_803B82DC, 12);
  // Ahead of the clean-up, so a body stays in place while the word is set even if its ship has
  // gone.
  if (rt::read32(cpu, at::grDn_804D6A3C) != 0) return;
  if (slot_ship(cpu, ship_slot_of(cpu, gp)) == 0) {
    // The platform is not among these; it sees the cleared slot and removes itself.
    if (const u32 w = rt::read32(cpu, gp + ship::extra_gobjs + 0x0); w != 0)
      call_from<kBody, at::Ground_801C4A08, 0>(cpu, {w});
    if (const u32 w = rt::read32(cpu, gp + ship::extra_gobjs + 0x4); w != 0)
      call_from<kBody, at::Ground_801C4A08, 1>(cpu, {w});
    if (const u32 w = rt::read32(cpu, gp + ship::extra_gobjs + 0x8); w != 0)
      call_from<kBody, at::Ground_801C4A08, 2>(cpu, {w});
    if (const u32 w = rt::read32(cpu, gp + ship::extra_gobjs + 0xC); w != 0)
      call_from<kBody, at::Ground_801C4A08, 3>(cpu, {w});
    call_from<kBody, at::Ground_801C4A08, 4>(cpu, {gobj});
    return;
  }
  // Set 4 alone has joint 1 held at z rotation 0, before the kind's own handling.
  if (slot_set(cpu, ship_slot_of(cpu, gp)) == 4) {
    const u32 joint = call_from<kBody, at::Ground_801C3FA4, 0>(cpu, {gobj, 1});
    jobj_set_rotation_z<kBody, 0, 0>(cpu, kJoint, joint, 0.0);
  }
  const u32 kind = slot_kind(cpu, ship_slot_of(cpu, gp));
  if (platform_kind(kind))
    carry_platform(cpu, gobj, gp, root, sp);
  else if (shooter_kind(kind))
    shoot_at_player(cpu, gobj, gp, sp);
  // After the handlers, so the first call works with frame 0.
  rt::write32(cpu, gp + ship::frame_count, rt::read32(cpu, gp + ship::frame_count) + 1);
}

void grDrennic_80206B70(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  // The body made without a gun side shares the frame code of the other.
  call_from<kBody, at::grDrennic_80205F30>(cpu, {r3(cpu)});
}

// ---- Stage queries ----

// A blast-zone bound from its getter, moved inwards by the margin: down or
// left (fsubs) for the right and top bounds, up or right (fadds) for the
// others.
template <bool Margin, u32 Getter, bool Lowered>
f64 blast_zone_bound(Cpu& cpu) {
  call_from<kBody, Getter>(cpu);
  const f64 bound = cpu.regs.fpr[1].ps0;
  if constexpr (!Margin) return bound;
  // A right bound of 200 becomes 180 and a left bound of -200 becomes -180.
  return Lowered ? ppc::fsubs(bound, 20.0) : ppc::fadds(20.0, bound);
}

// 1 when the position lies outside the blast zones (with the margin, the
// zones moved 20 units inwards); the position is read after each getter.
template <bool Margin>
void outside_blast_zones(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 p = r.gpr[3];
  // Each bound's getter runs before the coordinate it is compared with is read.
  const auto beyond = [&](f64 bound, u32 coordinate, bool above) {
    const f64 v = f32_at(cpu, p + coordinate);
    return above ? fcmp_less(r, bound, v) : fcmp_greater(r, bound, v);
  };
  // Stops at the first bound that is exceeded, so later getters may not run. A position exactly on
  // a bound counts as inside.
  bool outside = beyond(blast_zone_bound<Margin, at::Stage_GetBlastZoneRightOffset, true>(cpu), 0, true);
  if (!outside) outside = beyond(blast_zone_bound<Margin, at::Stage_GetBlastZoneLeftOffset, false>(cpu), 0, false);
  if (!outside) outside = beyond(blast_zone_bound<Margin, at::Stage_GetBlastZoneTopOffset, true>(cpu), 4, true);
  if (!outside) outside = beyond(blast_zone_bound<Margin, at::Stage_GetBlastZoneBottomOffset, false>(cpu), 4, false);
  r.gpr[3] = outside ? 1 : 0;
}

// 1 for a line of collision joint 3 or 4 of this stage.
void grDrennic_80206D10(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 line = r3(cpu);
  if (line == 0xFFFFFFFF || rt::read32(cpu, at::lbl_8049E750) != kThisStage) {
    r3(cpu) = 0;
    return;
  }
  // Unsigned again: joints 3 and 4 give 0 and 1, while lower numbers wrap and fail.
  r3(cpu) = call_from<kBody, at::mpJointFromLine>(cpu, {line}) - 3 < 2 ? 1 : 0;
}

// Above the joint; for the main ship's lower joint, also not above its
// upper one.
void grDrennic_80206D7C(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 p = r.gpr[3], joint = r.gpr[5], w = r.gpr[1] + 0x20, u = r.gpr[1] + 0x14;
  call_from<kBody, at::lb_8000B1CC, 0>(cpu, {joint, 0, w});
  if (const u32 g = call_from<kBody, at::Ground_GetMapGObj>(cpu, {5}); g != 0) {
    const u32 q = gobj_user_data(cpu, g);
    // With the lower joint at 10 and the upper at 30, a height of 20 gives 1 while 5 and 35 give
    // 0. At other joints there is no upper limit.
    if (q != 0 && rt::read32(cpu, q + main_ship::lower_joint) == joint) {
      call_from<kBody, at::lb_8000B1CC, 1>(cpu, {rt::read32(cpu, q + main_ship::upper_joint), 0, u});
      if (fcmp_greater(r, f32_at(cpu, p + 4), f32_at(cpu, u + 4))) {
        r.gpr[3] = 0;
        return;
      }
    }
  }
  r.gpr[3] = fcmp_greater(r, f32_at(cpu, p + 4), f32_at(cpu, w + 4)) ? 1 : 0;
}

namespace rk = rt::return_kind;

// Guest addresses that do nothing or return 0 have a row as well, with a shared function, so the
// address still resolves. The rows must ascend by address, which the assertion below checks at
// compile time.
constexpr Port kPorts[] = {
    {at::grDrennic_8020362C, grDrennic_8020362C, rk::none},
    {at::grDrennic_80203B14, rt::empty_port, rk::none},
    {at::grDrennic_80203B18, grDrennic_80203B18, rk::none},
    {at::grDrennic_80203DD0, flag_stage_light_animations, rk::none},
    {at::grDrennic_80203E80, start_enemy_generator, rk::none},
    {at::grDrennic_80203EA4, rt::return_zero_port, rk::r3},
    {at::grDrennic_80203EAC, grDrennic_80203EAC, rk::r3},
    {at::stageGObj0_OnInit, play_first_animation, rk::none},
    {at::grDrennic_80203FC4, rt::return_zero_port, rk::r3},
    {at::grDrennic_80203FCC, rt::empty_port, rk::none},
    {at::grDrennic_80203FD0, rt::empty_port, rk::none},
    {at::grDrennic_80203FD4, grDrennic_80203FD4, rk::none},
    {at::grDrennic_802040A4, rt::return_zero_port, rk::r3},
    {at::grDrennic_802040AC, rt::empty_port, rk::none},
    {at::grDrennic_802040B0, rt::empty_port, rk::none},
    {at::fn_802040B4, fn_802040B4, rk::none},
    {at::grDrennic_802040F0, grDrennic_802040F0, rk::none},
    {at::grDrennic_8020427C, rt::return_zero_port, rk::r3},
    {at::grDrennic_80204284, grDrennic_80204284, rk::none},
    {at::grDrennic_80204424, rt::empty_port, rk::none},
    {at::grDrennic_80204428, grDrennic_80204428, rk::none},
    {at::grDrennic_80204544, rt::return_zero_port, rk::r3},
    {at::grDrennic_8020454C, grDrennic_8020454C, rk::none},
    {at::grDrennic_80204B84, rt::empty_port, rk::none},
    {at::grDrennic_80204B88, grDrennic_80204B88, rk::none},
    {at::grDrennic_80204CE0, rt::empty_port, rk::none},
    {at::grDrennic_80204CE4, rt::return_zero_port, rk::r3},
    {at::grDrennic_80204CEC, grDrennic_80204CEC, rk::none},
    {at::grDrennic_80204DB0, show_status_hud, rk::none},
    {at::grDrennic_80204DD4, grDrennic_80204DD4, rk::none},
    {at::grDrennic_80204EF4, rt::return_zero_port, rk::r3},
    {at::stageGObj9_GObjProc, update_map_collision, rk::none},
    {at::grDrennic_80204F1C, rt::empty_port, rk::none},
    {at::grDrennic_80204F20, grDrennic_80204F20, rk::none},
    {at::grDrennic_802052D8, rt::return_zero_port, rk::r3},
    {at::grDrennic_802052E0, grDrennic_802052E0, rk::none},
    {at::grDrennic_802053B0, grDrennic_802053B0, rk::none},
    {at::grDrennic_802056AC, rt::empty_port, rk::none},
    {at::grDrennic_802056B0, grDrennic_802056B0, rk::none},
    {at::grDrennic_80205750, rt::return_zero_port, rk::r3},
    {at::grDrennic_80205758, grDrennic_80205758, rk::none},
    {at::grDrennic_80205AD0, rt::empty_port, rk::none},
    {at::grDrennic_80205AD4, ship_body_on_init<true>, rk::none},
    {at::grDrennic_80205DF0, rt::return_zero_port, rk::r3},
    {at::grDrennic_80205DF8, outside_blast_zones<false>, rk::r3},
    {at::grDrennic_80205E84, outside_blast_zones<true>, rk::r3},
    {at::grDrennic_80205F30, grDrennic_80205F30, rk::none},
    {at::grDrennic_80206870, rt::empty_port, rk::none},
    {at::grDrennic_80206874, ship_body_on_init<false>, rk::none},
    {at::grDrennic_80206B68, rt::return_zero_port, rk::r3},
    {at::grDrennic_80206B70, grDrennic_80206B70, rk::none},
    {at::grDrennic_80206B90, rt::empty_port, rk::none},
    {at::grDrennic_80206B94, hand_talk_record<at::vorshTaunt_801E2550>, rk::none},
    {at::grDrennic_80206BBC, rt::return_zero_port, rk::r3},
    {at::grDrennic_80206BC4, hand_talk_record<at::grPelvorn_801E277C>, rk::none},
    {at::grDrennic_80206BEC, rt::empty_port, rk::none},
    {at::grDrennic_80206BF0, grDrennic_80206BF0, rk::r3},
    {at::grDrennic_80206CB0, grDrennic_80206CB0, rk::none},
    {at::grDrennic_80206D10, grDrennic_80206D10, rk::r3},
    {at::grDrennic_80206D74, rt::return_zero_port, rk::r3},
    {at::grDrennic_80206D7C, grDrennic_80206D7C, rk::r3},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_gr_grdrennic
