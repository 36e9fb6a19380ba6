// The stage bramwick1: a row of 19 breakable blocks of which timers pick
// special ones (with markers) that release items when struck, a pair of
// balance platforms that tilt under their loads, fall and come back, and a
// switch to the low-time music near the end of a timed match.
#include <utility>

#include "game/port.h"
#include "game/guest_data.h"
#include "game/records/gobj.h"
#include "game/records/ground.h"
#include "game/records/tul_jobj.h"
#include "game/shared/dobjs_hidden_step.h"
#include "game/shared/fpr_value.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_stops.h"
#include "game/shared/inline_joint_steps.h"
#include "game/shared/stage_map_object_steps.h"
#include "game/shared/stage_unit_steps.h"
#include "ppc/fp.h"
#include "rt/stand_ins.h"

namespace korv::game::tu::u_vantor_gr_grbramwick1 {
namespace {

namespace at {
constexpr u32 lb_8000B1CC = 0x8000B1CC;
constexpr u32 lb_800115F4 = 0x800115F4;
constexpr u32 lbAudioAx_80023F28 = 0x80023F28;
constexpr u32 Camera_RequestQuake = 0x80030E44;
constexpr u32 Camera_800311CC = 0x800311CC;
constexpr u32 Camera_800311DC = 0x800311DC;
constexpr u32 mpLib_80055E9C = 0x80055E9C;
constexpr u32 mpJointFromLine = 0x80056B6C;
constexpr u32 mpLib_80057424 = 0x80057424;
constexpr u32 mpJointSetCb1 = 0x800580C8;
constexpr u32 mpJointSetCb2 = 0x800581A4;
constexpr u32 efSync_Spawn = 0x8005FDDC;
constexpr u32 gm_8016AE80 = 0x8016AE80;
constexpr u32 GetMatchTimer = 0x8016AF88;
constexpr u32 gm_8016B238 = 0x8016B238;
constexpr u32 Ground_GetMapGObj = 0x801C2BA4;
constexpr u32 Ground_InitMapColl = 0x801C2ED0;
constexpr u32 Ground_UpdateMapColl = 0x801C2FE0;
constexpr u32 Ground_801C39C0 = 0x801C39C0;
constexpr u32 Ground_801C3BB4 = 0x801C3BB4;
constexpr u32 Ground_801C3FA4 = 0x801C3FA4;
constexpr u32 Ground_801C4A08 = 0x801C4A08;
constexpr u32 Ground_801C5414 = 0x801C5414;
constexpr u32 Ground_801C5A94 = 0x801C5A94;
constexpr u32 grAnime_801C8138 = 0x801C8138;
constexpr u32 grMaterial_801C8858 = 0x801C8858;
constexpr u32 grMaterial_801C8CFC = 0x801C8CFC;
constexpr u32 grMaterial_801C8DE0 = 0x801C8DE0;
constexpr u32 grMaterial_801C8E08 = 0x801C8E08;
constexpr u32 grMaterial_801C8E28 = 0x801C8E28;
constexpr u32 grMaterial_801C8E68 = 0x801C8E68;
constexpr u32 grLib_801C9EE8 = 0x801C9EE8;
constexpr u32 grBramwick1_801FA908 = 0x801FA908;
constexpr u32 grBramwick1_801FA90C = 0x801FA90C;
constexpr u32 grBramwick1_801FA984 = 0x801FA984;
constexpr u32 grBramwick1_801FA988 = 0x801FA988;
constexpr u32 grBramwick1_801FA9AC = 0x801FA9AC;
constexpr u32 setupStageCallbacks = 0x801FA9B4;
constexpr u32 stageGObj0_OnInit = 0x801FAAA0;
constexpr u32 grBramwick1_801FAACC = 0x801FAACC;
constexpr u32 grBramwick1_801FAAD4 = 0x801FAAD4;
constexpr u32 grBramwick1_801FAAD8 = 0x801FAAD8;
constexpr u32 grBramwick1_801FAADC = 0x801FAADC;
constexpr u32 grBramwick1_801FAB60 = 0x801FAB60;
constexpr u32 grBramwick1_801FAB68 = 0x801FAB68;
constexpr u32 grBramwick1_801FABB0 = 0x801FABB0;
constexpr u32 grBramwick1_801FABB4 = 0x801FABB4;
constexpr u32 grBramwick1_801FABF4 = 0x801FABF4;
constexpr u32 grBramwick1_801FABFC = 0x801FABFC;
constexpr u32 grBramwick1_801FAC00 = 0x801FAC00;
constexpr u32 grBramwick1_801FAC04 = 0x801FAC04;
constexpr u32 grBramwick1_801FAC50 = 0x801FAC50;
constexpr u32 grBramwick1_801FAC58 = 0x801FAC58;
constexpr u32 grBramwick1_801FAD80 = 0x801FAD80;
constexpr u32 grBramwick1_801FAD84 = 0x801FAD84;
constexpr u32 grBramwick1_801FB0AC = 0x801FB0AC;
constexpr u32 grBramwick1_801FB3F0 = 0x801FB3F0;
constexpr u32 grBramwick1_801FBA34 = 0x801FBA34;
constexpr u32 grBramwick1_801FBAA0 = 0x801FBAA0;
constexpr u32 grBramwick1_801FBC4C = 0x801FBC4C;
constexpr u32 grBramwick1_801FBCEC = 0x801FBCEC;
constexpr u32 fn_801FBEB8 = 0x801FBEB8;
constexpr u32 fn_801FBF6C = 0x801FBF6C;
constexpr u32 grBramwick1_801FC018 = 0x801FC018;
constexpr u32 grBramwick1_801FC110 = 0x801FC110;
constexpr u32 grBramwick1_801FC4A0 = 0x801FC4A0;
constexpr u32 grBramwick1_801FC664 = 0x801FC664;
constexpr u32 fn_801FC9AC = 0x801FC9AC;
constexpr u32 grBramwick1_801FCAAC = 0x801FCAAC;
constexpr u32 grBramwick1_801FCB10 = 0x801FCB10;
constexpr u32 grBramwick1_801FCBB0 = 0x801FCBB0;
constexpr u32 grBramwick1_801FCBB8 = 0x801FCBB8;
constexpr u32 Stage_GetBlastZoneBottomOffset = 0x80224B80;
constexpr u32 it_8026B294 = 0x8026B294;
constexpr u32 it_8026D324 = 0x8026D324;
constexpr u32 it_8026F7C8 = 0x8026F7C8;
constexpr u32 OSReport = 0x803456A8;
constexpr u32 TUL_DObjSetFlags = 0x8035DDB8;
constexpr u32 TUL_DObjClearFlags = 0x8035DDD0;
constexpr u32 TUL_JObjGetDObj = 0x80371BEC;
constexpr u32 TUL_JObjGetFlags = 0x80371CE8;
constexpr u32 TUL_JObjSetFlagsAll = 0x80371D9C;
constexpr u32 TUL_JObjClearFlagsAll = 0x80371F9C;
constexpr u32 TUL_MemAlloc = 0x8037F1E4;
constexpr u32 TUL_Randi = 0x80380580;
constexpr u32 __assert = 0x80388220;
// One address has two uses: grBramwick1_801FBA34 copies twelve zero bytes from it as a velocity,
// and kJointTexts hands it on as a text.
constexpr u32 grB1_803B8268 = 0x803B8268;  // zero vector; also the joint header's vector text
constexpr u32 grB1_StageCallbacks = 0x803E48F4;
constexpr u32 lbl_803E4984 = 0x803E4984;  // the failed-creation report
constexpr u32 lbl_803E49A8 = 0x803E49A8;  // the unit's file name
constexpr u32 grB1_803E49B8 = 0x803E49B8;  // the blocks' collision and model joints
constexpr u32 lbl_803E4A04 = 0x803E4A04;  // a block joint not found
constexpr u32 lbl_803E4A14 = 0x803E4A14;  // no block to pick
constexpr u32 lbl_803E4A30 = 0x803E4A30;  // a block marked twice
constexpr u32 lbl_803E4A54 = 0x803E4A54;  // no main object
constexpr u32 stage_id = 0x8049E750;      // stage_info +0x88
constexpr u32 lbl_804D4748 = 0x804D4748;  // the joint header's file name
constexpr u32 lbl_804D4750 = 0x804D4750;  // the joint header's null-joint text
constexpr u32 lbl_804D4758 = 0x804D4758;  // a plain block with a marker
constexpr u32 yakumono_param = 0x804D69F8;
}  // namespace at

constexpr JointHeaderTexts kJointTexts{at::lbl_804D4748, at::lbl_804D4750, at::grB1_803B8268};
constexpr MapObjectTable kMapObjects{at::grB1_StageCallbacks, at::lbl_803E4984, at::lbl_803E49A8, 231, 4};

// The main object's Ground record, stage part.
namespace main_object {
constexpr u32 flags = 0xC4;  // u8
// Set once by grBramwick1_801FCB10 and cleared by the main object's init, so the music check acts
// once for each set-up of the stage.
constexpr u8 kMusicSwitched = 0x80;
// The four are signed 16-bit values. A timer at 0 or below is stopped, and a last pick of 0xFFFF
// reads as -1, which equals no block index.
constexpr u32 kind1_timer = 0xC6, kind2_timer = 0xC8, kind1_last = 0xCA, kind2_last = 0xCC;
constexpr u32 kind3_cooldown = 0xD8, blocks = 0xDC;
// The loads are sums gathered by fn_801FC9AC between two balance steps; the step uses them and
// sets them back to 0.
constexpr u32 load_20 = 0xE0, load_21 = 0xE4, load_hits_20 = 0xE8, load_hits_21 = 0xEA;
// balance_state is 0 while the balance tilts, 1 while it falls, 2 while it is gone and 3 while it
// returns to level. balance_speed serves both the tilt and the fall, so it is zeroed when one
// gives way to the other.
constexpr u32 reappear_timer = 0xEC, balance_state = 0xEE, balance_offset = 0xF0, balance_speed = 0xF4;
// The two side joints carry the tilt. The pan joints are their first children and carry the fall,
// so the two movements do not disturb each other's numbers.
constexpr u32 balance_rest_y = 0xFC, pan_joint_a = 0x100, pan_joint_b = 0x104, side_joint_a = 0x108,
              side_joint_b = 0x10C;
}  // namespace main_object

// A block marker's Ground record, stage part.
namespace marker {
// follow_joint is 0 until a block is tied to the marker. no_flicker leaves the marker's visibility
// to the block code.
constexpr u32 follow_joint = 0xC4, flicker_frames = 0xC8, no_flicker = 0xCC;
}  // namespace marker

// Bramwick1Block, 36 bytes each.
namespace block {
// kind is 0 for a plain block, 1 or 2 for one picked by the timer of that number and 3 for an
// all-blocks pick. state is 0 when broken, 1 while reappearing and 2 when whole.
constexpr u32 kind = 0x00, state = 0x02, bounce_cooldown = 0x04, rest_y = 0x08, bounce_y = 0x0C;
constexpr u32 bounce_speed = 0x10, joint = 0x14, marker = 0x18, hit_item = 0x1C;
constexpr u32 respawn_timer = 0x20, reappear_flicker = 0x22;
// The last field starts at 0x22 and takes two bytes, which ends the record at 0x24, or 36. A new
// field has to raise kSize, and the allocation of 36 * 19 = 684 bytes follows from it.
constexpr u32 kSize = 36, kCount = 19;
}  // namespace block

// grB1_803E49B8 entries: the collision joint key and the model joint.
namespace block_table {
constexpr u32 key = 0, model_joint = 2, kSize = 4;
}  // namespace block_table

// Bramwick1Params.
namespace param {
// The bounds for the two timers are singles, read through param_frames, while the window, the
// flicker counts and the respawn bounds are 16-bit integers read through param_s16. Mixing up the
// readers gives nonsense values.
constexpr u32 kind1_time_min = 0x00, kind1_time_max = 0x04, kind2_time_min = 0x08, kind2_time_max = 0x0C;
constexpr u32 kind3_cooldown_time = 0x10, kind3_window = 0x14, marker_flicker_frames = 0x16;
constexpr u32 reappear_flicker_frames = 0x18, respawn_min = 0x1A, respawn_max = 0x1C;
constexpr u32 tilt_limit = 0x20, tilt_gain = 0x24, tilt_max_speed = 0x28, tilt_damping_both = 0x2C;
constexpr u32 tilt_damping = 0x30, tilt_friction = 0x34, level_step = 0x38, load_threshold = 0x3C;
constexpr u32 load_scale = 0x40, fall_accel = 0x44, fall_max_speed = 0x48, reappear_frames = 0x4C;
constexpr u32 restore_step = 0x50;
}  // namespace param

constexpr u32 kMainObject = 3, kMarkerObject = 2;
// There are two separate ways to hide a block: a flag on the joint tree and a flag on each DObj. A
// block is visible only with both clear.
constexpr u32 kHiddenTree = tul_jobj::JObjFlagHidden, kHiddenDObj = 1;
constexpr u32 kBalanceStage = 24;

u32 params(Cpu& cpu) { return rt::read32(cpu, at::yakumono_param); }
// The 16 bits are sign-extended, so a stored 0xFFFF comes back as -1.
i32 s16_at(Cpu& cpu, u32 addr) { return i32(i16(rt::read16(cpu, addr))); }
i32 param_s16(Cpu& cpu, u32 field) { return s16_at(cpu, params(cpu) + field); }
f64 param_f32(Cpu& cpu, u32 field) { return f32_at(cpu, params(cpu) + field); }
// fctiwz's integer of a parameter single.
i32 param_frames(Cpu& cpu, u32 field) { return ppc::truncate_to_i32(param_f32(cpu, field)); }

// Block i's record, the array pointer read afresh.
u32 block_at(Cpu& cpu, u32 gp, u32 i) { return rt::read32(cpu, gp + main_object::blocks) + block::kSize * i; }
// The array pointer is read from the record for each access. Field i starts 36 * i bytes in, so
// block 3 begins at 108.
u32 block_word(Cpu& cpu, u32 gp, u32 i, u32 field) { return rt::read32(cpu, block_at(cpu, gp, i) + field); }
i32 block_s16(Cpu& cpu, u32 gp, u32 i, u32 field) { return s16_at(cpu, block_at(cpu, gp, i) + field); }
// Only the low 16 bits are kept. A count that went to -1 is stored as 0xFFFF and block_s16 reads
// it back as -1.
void set_block_s16(Cpu& cpu, u32 gp, u32 i, u32 field, u32 value) {
  rt::write16(cpu, block_at(cpu, gp, i) + field, u16(value));
}

// An entry is two signed 16-bit numbers, so entry 5 starts 20 bytes into the table.
i32 table_s16(Cpu& cpu, u32 i, u32 field) {
  return s16_at(cpu, at::grB1_803E49B8 + block_table::kSize * i + field);
}

f64 f32_field(Cpu& cpu, u32 gp, u32 field) { return f32_at(cpu, gp + field); }
void set_f32_field(Cpu& cpu, u32 gp, u32 field, f64 value) { store_f32(cpu, gp + field, value); }

// The report of a table that does not hold what the code expects; the guest
// then spins for good.
template <u32 Self, u32 K>
[[noreturn]] void report_and_spin(Cpu& cpu, u32 line) {
  set_args(cpu, {at::lbl_803E4A04, at::lbl_803E49A8, line});
  // OSReport takes a variable argument list, and under the PowerPC convention a condition bit
  // tells such a routine whether float registers hold arguments. None do here, so the bit is
  // cleared.
  clear_float_args_flag(cpu);
  call_from<kBody, at::OSReport, K>(cpu);
  stop_in_endless_loop(Self);
}

// The stage is set up in a fixed order: parameters first, then objects 0 and 3. Object 3's set-up
// can make markers, whose init reads their flicker count from the parameters.
void grBramwick1_801FA90C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  keep_parameter_block<kBody>(cpu, at::yakumono_param);
  mark_stage_with_own_objects(cpu);
  call_from<kBody, at::setupStageCallbacks, 0>(cpu, {0});
  call_from<kBody, at::setupStageCallbacks, 1>(cpu, {kMainObject});
  call_from<kBody, at::Ground_801C39C0>(cpu);
  call_from<kBody, at::Ground_801C3BB4>(cpu);
  // The first float argument travels in f1. It is set right before each call because the calls in
  // between are free to change that register.
  set_fpr(cpu.regs, 1, 1.0);
  call_from<kBody, at::Camera_800311DC>(cpu);
  set_fpr(cpu.regs, 1, 4000.0);
  call_from<kBody, at::Camera_800311CC>(cpu);
}

// The new object is left in r3. grBramwick1_801FBAA0 depends on it and treats 0 as a failed
// creation.
void setupStageCallbacks(Cpu& cpu) { create_map_object<at::setupStageCallbacks, 32>(cpu, kMapObjects); }

void grBramwick1_801FAADC(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  gobj_user_data(cpu, gobj);
  const u32 gp = gobj_user_data(cpu, gobj);
  const u32 joint = gobj_object(cpu, gobj);
  // Map collision is set up first. The block and balance set-up below then attaches callbacks to
  // numbered collision joints.
  call_from<kBody, at::Ground_InitMapColl>(cpu, {joint, rt::read32(cpu, gp + ground::map_index)});
  call_from<kBody, at::grAnime_801C8138>(cpu, {gobj, rt::read32(cpu, gp + ground::map_index), 0});
  // The blocks come first and the balance second; both write into this object's Ground record,
  // each into its own fields.
  call_from<kBody, at::grBramwick1_801FAD84>(cpu, {gobj});
  call_from<kBody, at::grBramwick1_801FC018>(cpu, {gobj});
  clear_byte_bits(cpu, gp + main_object::flags, main_object::kMusicSwitched);
  const u32 lamp = call_from<kBody, at::Ground_801C3FA4>(cpu, {gobj, 45});
  call_from<kBody, at::grMaterial_801C8858>(cpu, {lamp, 0x20000000});
}

// The step order is blocks, balance, music, and the map collision last, so that the collision
// update follows the joint movements made in this step.
void grBramwick1_801FAB68(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  call_from<kBody, at::grBramwick1_801FB3F0>(cpu, {gobj});
  call_from<kBody, at::grBramwick1_801FC664>(cpu, {gobj});
  call_from<kBody, at::grBramwick1_801FCB10>(cpu, {gobj});
  call_from<kBody, at::lb_800115F4>(cpu);
  call_from<kBody, at::Ground_UpdateMapColl>(cpu, {gobj});
}

void grBramwick1_801FABB4(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 gp = gobj_user_data(cpu, gobj);
  call_from<kBody, at::grAnime_801C8138>(cpu, {gobj, rt::read32(cpu, gp + ground::map_index), 0});
  // With both callback fields at 0 this object has no update of its own after its first animation
  // has been started.
  rt::write32(cpu, gp + ground::update_cb, 0);
  rt::write32(cpu, gp + ground::late_update_cb, 0);
}

void grBramwick1_801FAC04(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 gp = gobj_user_data(cpu, gobj);
  call_from<kBody, at::grAnime_801C8138>(cpu, {gobj, rt::read32(cpu, gp + ground::map_index), 0});
  // The marker is not tied to a block yet. grBramwick1_801FBAA0 fills this in after creating the
  // object, and until then grBramwick1_801FAC58 leaves the position alone.
  rt::write32(cpu, gp + marker::follow_joint, 0);
  rt::write32(cpu, gp + marker::flicker_frames, u32(param_s16(cpu, param::marker_flicker_frames)));
  rt::write32(cpu, gp + marker::no_flicker, 0);
}

// The marker flickers while its count runs (shown on odd counts) and sits
// where its block joint is.
void grBramwick1_801FAC58(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 gp = gobj_user_data(cpu, gobj);
  const u32 joint = gobj_object(cpu, gobj);
  // Without a Ground record or a joint there is nothing to show or move.
  if (gp == 0 || joint == 0) return;
  // The count is tested, used and then lowered. From 3 the marker is shown at 3, hidden at 2 and
  // shown at 1, and since the last count used is odd it ends up shown. With no_flicker set the
  // visibility is not touched here.
  if (rt::read32(cpu, gp + marker::no_flicker) == 0 && i32(rt::read32(cpu, gp + marker::flicker_frames)) > 0) {
    if (rt::read32(cpu, gp + marker::flicker_frames) & 1)
      call_from<kBody, at::TUL_JObjClearFlagsAll>(cpu, {joint, kHiddenTree});
    else
      call_from<kBody, at::TUL_JObjSetFlagsAll>(cpu, {joint, kHiddenTree});
    rt::write32(cpu, gp + marker::flicker_frames, rt::read32(cpu, gp + marker::flicker_frames) - 1);
  }
  // The world position of the block's joint is worked out anew on each call and written as the
  // marker's translation, so the marker keeps up with a joint that moves.
  if (rt::read32(cpu, gp + marker::follow_joint) != 0) {
    const u32 position = cpu.regs.gpr[1] + 0x10;
    call_from<kBody, at::lb_8000B1CC>(cpu, {rt::read32(cpu, gp + marker::follow_joint), 0, position});
    set_joint_vector3<kBody, 0, 0>(cpu, kJointTexts, joint, tul_jobj::translate, position, 916,
                                   joint_header_line::set_translation, kJointTexts.quaternion);
  }
}

void grBramwick1_801FAD84(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 104);
  rt::Regs& r = cpu.regs;
  const u32 gobj = r.gpr[3];
  const u32 gp = gobj_user_data(cpu, gobj);
  // The array is filled below. respawn_timer and reappear_flicker are not among the first values,
  // because each is written when a block enters the state that reads it.
  rt::write32(cpu, gp + main_object::blocks, call_from<kBody, at::TUL_MemAlloc>(cpu, {block::kSize * block::kCount}));
  for (u32 i = 0; i < block::kCount; ++i) {
    const i32 key = table_s16(cpu, i, block_table::key);
    // The search gives the first entry with this key. For a key that occurs once j equals i; for a
    // repeated key the model joint of the earliest entry is taken.
    u32 j = 0;
    while (j < block::kCount && table_s16(cpu, j, block_table::key) != key) ++j;
    if (j == block::kCount) report_and_spin<at::grBramwick1_801FAD84, 0>(cpu, 535);
    const u32 joint =
        call_from<kBody, at::Ground_801C3FA4>(cpu, {gobj, u32(table_s16(cpu, j, block_table::model_joint))});
    // A model joint that cannot be found ends the set-up for good, as the later block code uses
    // the joint without a test.
    if (joint == 0) report_and_spin<at::grBramwick1_801FAD84, 1>(cpu, 541);
    // Blocks start whole and able to be struck, with no marker.
    set_block_s16(cpu, gp, i, block::state, 2);
    set_block_s16(cpu, gp, i, block::bounce_cooldown, 0);
    rt::write32(cpu, block_at(cpu, gp, i) + block::joint, joint);
    rt::write32(cpu, block_at(cpu, gp, i) + block::marker, 0);
    const f64 rest = jobj_get_translation_y<kBody>(cpu, kJointTexts, joint);
    store_f32(cpu, block_at(cpu, gp, i) + block::rest_y, rest);
    store_f32(cpu, block_at(cpu, gp, i) + block::bounce_y, 0.0);
    store_f32(cpu, block_at(cpu, gp, i) + block::bounce_speed, 0.0);
    // The collision joint gets fn_801FBEB8 as its callback. That callback is handed the key and
    // searches the table for the block it belongs to.
    call_from<kBody, at::mpJointSetCb2>(cpu, {u32(key), gp, at::fn_801FBEB8});
    set_block_s16(cpu, gp, i, block::kind, 0);
  }
  for (u32 i = 0; i < block::kCount; ++i) {
    // The second way to strike a block is a hit item made on its joint, which reports damage
    // through fn_801FBF6C. It gets gp, and that callback finds the block by comparing joints.
    const u32 hit = call_from<kBody, at::grMaterial_801C8CFC>(
        cpu, {8, 0, gp, block_word(cpu, gp, i, block::joint), 0, at::fn_801FBF6C, 0});
    if (hit != 0) {
      constexpr f64 kShape[7] = {0.0, -1.0, 0.0, 0.0, 1.0, 0.0, 6.0};
      // The seven shape numbers go into f1 to f7, which is where the next call finds its float
      // arguments. They must be loaded after the creation call, as it may overwrite those
      // registers.
      for (u32 n = 0; n < 7; ++n) set_fpr(r, n + 1, kShape[n]);
      call_from<kBody, at::grMaterial_801C8DE0>(cpu, {hit});
      call_from<kBody, at::grMaterial_801C8E08>(cpu, {hit});
      call_from<kBody, at::grMaterial_801C8E68>(cpu, {hit, 0});
    }
    // The result is stored even when it is 0, so the field does not keep whatever the allocation
    // held.
    rt::write32(cpu, block_at(cpu, gp, i) + block::hit_item, hit);
  }
  // The first two special blocks, when the match has items on at all.
  bool items = call_from<kBody, at::gm_8016AE80>(cpu) != 0xFFFFFFFF && call_from<kBody, at::gm_8016B238>(cpu) == 0;
  // Items count as on only if at least one of the 35 item numbers is accepted. The scan stops at
  // the first accepted one; k reaching 35 means there was none.
  if (items) {
    u32 k = 0;
    while (k < 35 && call_from<kBody, at::it_8026D324>(cpu, {k}) == 0) ++k;
    items = k < 35;
  }
  if (items) {
    const u32 first = call_from<kBody, at::TUL_Randi, 0>(cpu, {block::kCount});
    u32 second = 0;
    // The second draw is repeated until it differs. The same index twice would overwrite the first
    // block's kind and run into the assert about a block marked twice.
    do {
      second = call_from<kBody, at::TUL_Randi, 1>(cpu, {block::kCount});
    } while (second == first);
    u32 site = 0;
    for (const u32 picked : {first, second}) {
      // The site number plus one is the kind. With first at 4 and second at 11, block 4 becomes
      // kind 1 and block 11 becomes kind 2.
      set_block_s16(cpu, gp, picked, block::kind, site + 1);
      call_at_site(cpu, at::grBramwick1_801FBAA0, site, {gobj, picked});
      // A marker that could not be made leaves nothing to keep still (the
      // original code would write through a null object here).
      if (const u32 marker_gobj = block_word(cpu, gp, picked, block::marker); marker_gobj != 0)
        rt::write32(cpu, gobj_user_data(cpu, marker_gobj) + marker::no_flicker, 1);
      ++site;
    }
  }
  // Both timers start stopped, since the first picks were made directly. grBramwick1_801FB0AC arms
  // a timer when its block is struck. With items off no block has a kind, so the timers stay at 0
  // and no pick is ever made.
  rt::write16(cpu, gp + main_object::kind1_timer, 0);
  rt::write16(cpu, gp + main_object::kind2_timer, 0);
  // As -1 this matches no index from 0 to 18, so the first timed draw of each kind may take any
  // plain block.
  rt::write16(cpu, gp + main_object::kind1_last, 0xFFFF);
  rt::write16(cpu, gp + main_object::kind2_last, 0xFFFF);
  rt::write32(cpu, gp + main_object::kind3_cooldown, 0);
}

// A timer re-armed from two parameter bounds in either order (the max bound
// read and converted first); sites K and K + 1 are the draws of each order.
template <u32 K>
void rearm_timer(Cpu& cpu, u32 gp, u32 timer, u32 min_field, u32 max_field) {
  // Both bounds are cut down to whole frames before the draw. The result is stored in 16 bits and
  // read back signed, so bounds above 32767 would give a timer that count_down_pick takes as
  // stopped.
  const i32 high = param_frames(cpu, max_field);
  const i32 low = param_frames(cpu, min_field);
  const u32 frames = random_between_two_sites<kBody, K, K + 1>(cpu, u32(low), u32(high));
  rt::write16(cpu, gp + timer, u16(frames));
}

// The picked block's item is released at its joint, its kind cleared and its
// marker taken away (site K of each call).
void release_picked(Cpu& cpu, u32 gobj, u32 gp, u32 i, u32 site) {
  // The item is released while the block still counts as special. The kind is cleared next, and
  // the all-blocks case relies on that when it then counts the blocks still left.
  call_at_site(cpu, at::grBramwick1_801FBA34, site, {gobj, block_word(cpu, gp, i, block::joint)});
  set_block_s16(cpu, gp, i, block::kind, 0);
  call_at_site(cpu, at::grBramwick1_801FBC4C, site, {gobj, i});
}

// Both strike callbacks call this before they break the block. A plain block gives no item, and a
// special one gives its item and decides when the next pick comes.
void grBramwick1_801FB0AC(Cpu& cpu) {
  namespace mo = main_object;
  rt::Frame frame = rt::frame_enter(cpu, 80);
  const u32 gobj = cpu.regs.gpr[3], i = cpu.regs.gpr[4];
  const u32 gp = gobj_user_data(cpu, gobj);
  switch (block_s16(cpu, gp, i, block::kind)) {
    case 1:
      release_picked(cpu, gobj, gp, i, 0);
      // Arming the timer only now means that a kind has at most one picked block at a time.
      rearm_timer<0>(cpu, gp, mo::kind1_timer, param::kind1_time_min, param::kind1_time_max);
      return;
    case 2:
      release_picked(cpu, gobj, gp, i, 1);
      rearm_timer<2>(cpu, gp, mo::kind2_timer, param::kind2_time_min, param::kind2_time_max);
      return;
    case 3: {
      release_picked(cpu, gobj, gp, i, 2);
      // The struck block is already back at kind 0, so this finds whether another block of the
      // all-blocks pick is left. If none is, j reaches 19.
      u32 j = 0;
      while (j < block::kCount && block_s16(cpu, gp, j, block::kind) != 3) ++j;
      if (j == block::kCount) {
        // The all-blocks pick is over: both timed picks start again.
        rearm_timer<4>(cpu, gp, mo::kind1_timer, param::kind1_time_min, param::kind1_time_max);
        rearm_timer<6>(cpu, gp, mo::kind2_timer, param::kind2_time_min, param::kind2_time_max);
      }
      // The cooldown is set again by each struck block of the pick, so it counts from the last
      // strike. Until it is 0 no further all-blocks pick can start.
      rt::write32(cpu, gp + mo::kind3_cooldown, u32(param_frames(cpu, param::kind3_cooldown_time)));
      return;
    }
    default:
      // A plain block must not have a marker. Kind and marker are set and cleared together, and
      // this catches a break in that rule.
      if (block_word(cpu, gp, i, block::marker) != 0)
        call_from<kBody, at::__assert>(cpu, {at::lbl_803E49A8, 669, at::lbl_804D4758});
      return;
  }
}

// A timed pick of kind `kind`: twenty draws for a block that is not picked
// and is not the last one this timer picked.
void timed_pick(Cpu& cpu, u32 gobj, u32 gp, u32 kind) {
  namespace mo = main_object;
  // Each timer remembers its own last block, so the block kind 1 used last is still open to kind
  // 2.
  const u32 last = kind == 1 ? mo::kind1_last : mo::kind2_last;
  const u32 site = kind - 1;
  u32 tries = 0, idx = 0;
  for (;;) {
    idx = call_at_site(cpu, at::TUL_Randi, site, {block::kCount});
    // Both tests must hold: the index differs from the last pick of this timer, and the block has
    // no kind. Otherwise another draw is spent.
    if (i32(idx) != s16_at(cpu, gp + last) && block_s16(cpu, gp, idx, block::kind) == 0) break;
    if (++tries >= 20) {
      call_at_site(cpu, at::__assert, site, {at::lbl_803E49A8, kind == 1 ? 720u : 747u, at::lbl_803E4A14});
      break;
    }
  }
  rt::write16(cpu, gp + last, u16(idx));
  set_block_s16(cpu, gp, idx, block::kind, kind);
  // The site number is the kind, 1 or 2, because site 0 is the all-blocks call in
  // grBramwick1_801FB3F0.
  call_at_site(cpu, at::grBramwick1_801FBAA0, kind, {gobj, idx});
  // A broken block may be picked too. With its wait cut to 0 it goes straight to the check for a
  // free spot and comes back sooner.
  set_block_s16(cpu, gp, idx, block::respawn_timer, 0);
}

void count_down_pick(Cpu& cpu, u32 gobj, u32 gp, u32 timer, u32 kind) {
  // A timer at 1 drops to 0 here and picks in the same call. At 0 it returns early from then on,
  // until a strike arms it again.
  const i32 t = s16_at(cpu, gp + timer);
  if (t <= 0) return;
  rt::write16(cpu, gp + timer, u16(t - 1));
  if (s16_at(cpu, gp + timer) == 0) timed_pick(cpu, gobj, gp, kind);
}

// One timer at 1 while the other is running and close: an all-blocks pick.
bool all_blocks_due(Cpu& cpu, u32 gp) {
  namespace mo = main_object;
  // A stopped timer is never close. With a window of 300, a timer at 120 is close, while 300
  // itself and 0 are not.
  const auto close = [&](u32 timer) {
    return s16_at(cpu, gp + timer) > 0 && s16_at(cpu, gp + timer) < param_s16(cpu, param::kind3_window);
  };
  // One timer is about to pick and the other would follow soon, so both give way to the larger
  // pick. Both timers running also means that neither has a marked block out, which lets every
  // block be given a marker without tripping the assert.
  if (s16_at(cpu, gp + mo::kind1_timer) == 1 && close(mo::kind2_timer)) return true;
  return s16_at(cpu, gp + mo::kind2_timer) == 1 && close(mo::kind1_timer);
}

void broken_block_step(Cpu& cpu, u32 gp, u32 i) {
  const u32 e = block_at(cpu, gp, i);
  bool waiting = true;
  // The wait is counted down to 0 first. The spot is tested only after that, on each step, until
  // the block may return.
  if (s16_at(cpu, e + block::respawn_timer) != 0) {
    set_block_s16(cpu, gp, i, block::respawn_timer, u32(block_s16(cpu, gp, i, block::respawn_timer) - 1));
  } else {
    // This scratch vector lies in the frame of grBramwick1_801FB3F0, since this step enters none
    // of its own. The offset has to stay clear of that caller's other uses.
    const u32 spot = cpu.regs.gpr[1] + 64;
    call_from<kBody, at::lb_8000B1CC>(cpu, {block_word(cpu, gp, i, block::joint), 0, spot});
    set_fpr(cpu.regs, 1, 15.0);
    // Any result other than 0 keeps the block broken, and the question is put again on the next
    // step.
    waiting = call_from<kBody, at::grLib_801C9EE8>(cpu, {spot}) != 0;
  }
  if (!waiting) {
    // Breaking the block hid it in two ways, by DObj flag and by tree flag, so both have to be
    // cleared before it can be seen.
    jobj_set_dobjs_hidden<kBody, 0, rt::kSoleSite, 0>(cpu, block_word(cpu, gp, i, block::joint), false);
    call_from<kBody, at::TUL_JObjClearFlagsAll, 0>(cpu, {block_word(cpu, gp, i, block::joint), kHiddenTree});
    call_from<kBody, at::grMaterial_801C8E08>(cpu, {block_word(cpu, gp, i, block::hit_item)});
    // The block goes to the flicker state, and the count it runs on is set along with it.
    set_block_s16(cpu, gp, i, block::state, 1);
    set_block_s16(cpu, gp, i, block::reappear_flicker, u32(param_s16(cpu, param::reappear_flicker_frames)));
  }
  // The marker of a broken block stays hidden.
  const u32 marker_gobj = block_word(cpu, gp, i, block::marker);
  if (marker_gobj != 0) {
    // The tree flag is tested first, so an already hidden marker is not hidden again on each step.
    const u32 j = gobj_object(cpu, marker_gobj);
    if ((call_from<kBody, at::TUL_JObjGetFlags>(cpu, {j}) & kHiddenTree) == 0)
      call_from<kBody, at::TUL_JObjSetFlagsAll, 0>(cpu, {j, kHiddenTree});
  }
}

// While reappearing, a block with a marker makes the marker flicker (shown
// on odd counts) and stays shown; one without flickers itself.
void reappearing_block_step(Cpu& cpu, u32 gp, u32 i) {
  // When the count is used up the block is whole again. The last step before this had the count at
  // 1, which is odd, so whatever flickered is left shown.
  if (block_s16(cpu, gp, i, block::reappear_flicker) < 1) {
    set_block_s16(cpu, gp, i, block::state, 2);
    set_block_s16(cpu, gp, i, block::bounce_cooldown, 0);
    return;
  }
  call_from<kBody, at::TUL_JObjGetDObj, 1>(cpu, {block_word(cpu, gp, i, block::joint)});
  const u32 marker_gobj = block_word(cpu, gp, i, block::marker);
  if (marker_gobj != 0) {
    const u32 j = gobj_object(cpu, marker_gobj);
    if (block_s16(cpu, gp, i, block::reappear_flicker) & 1)
      call_from<kBody, at::TUL_JObjClearFlagsAll, 1>(cpu, {j, kHiddenTree});
    else
      call_from<kBody, at::TUL_JObjSetFlagsAll, 1>(cpu, {j, kHiddenTree});
    // The marker's creation set the hidden flag on these DObjs. Here the flag is cleared along the
    // whole list on each step, so the block's model is seen while its marker flickers.
    u32 d = call_from<kBody, at::TUL_JObjGetDObj, 2>(cpu, {block_word(cpu, gp, i, block::joint)});
    while (d != 0) {
      call_from<kBody, at::TUL_DObjClearFlags, 1>(cpu, {d, kHiddenDObj});
      d = rt::read32(cpu, d + dobj_calls::kNext);
    }
  } else {
    // Without a marker the block's own DObjs flicker. From a count of 4 they are hidden at 4,
    // shown at 3, hidden at 2 and shown at 1.
    const bool even = (block_s16(cpu, gp, i, block::reappear_flicker) & 1) == 0;
    jobj_set_dobjs_hidden<kBody, 3, rt::kSoleSite, 2>(cpu, block_word(cpu, gp, i, block::joint), even);
  }
  // The count is lowered last, so the odd or even test above uses the value from before the
  // decrement.
  set_block_s16(cpu, gp, i, block::reappear_flicker, u32(block_s16(cpu, gp, i, block::reappear_flicker) - 1));
}

// A step has two halves: first the picks, which may change kinds and markers, then one pass over
// the blocks by state. A block picked in the first half is therefore handled with its new marker
// in the same step.
void grBramwick1_801FB3F0(Cpu& cpu) {
  namespace mo = main_object;
  rt::Frame frame = rt::frame_enter(cpu, 152);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 gp = gobj_user_data(cpu, gobj);
  if (const i32 c = i32(rt::read32(cpu, gp + mo::kind3_cooldown)); c > 0)
    rt::write32(cpu, gp + mo::kind3_cooldown, u32(c - 1));
  // The cooldown was lowered just above, so the step that brings it to 0 may already start an
  // all-blocks pick.
  if (rt::read32(cpu, gp + mo::kind3_cooldown) == 0 && all_blocks_due(cpu, gp)) {
    // Both timers are stopped so that no single pick falls into this one. They are armed again
    // when the last of these blocks is struck.
    rt::write16(cpu, gp + mo::kind2_timer, 0);
    rt::write16(cpu, gp + mo::kind1_timer, 0);
    for (u32 i = 0; i < block::kCount; ++i) {
      set_block_s16(cpu, gp, i, block::kind, 3);
      call_from<kBody, at::grBramwick1_801FBAA0, 0>(cpu, {gobj, i});
      // As with a single pick, broken blocks have their wait cut short.
      set_block_s16(cpu, gp, i, block::respawn_timer, 0);
    }
  } else {
    count_down_pick(cpu, gobj, gp, mo::kind1_timer, 1);
    count_down_pick(cpu, gobj, gp, mo::kind2_timer, 2);
  }
  for (u32 i = 0; i < block::kCount; ++i) {
    switch (rt::read16(cpu, block_at(cpu, gp, i) + block::state)) {
      case 0:
        broken_block_step(cpu, gp, i);
        break;
      case 1:
        reappearing_block_step(cpu, gp, i);
        break;
      case 2:
        // A whole block has only this count to run down; it stops at 0.
        if (const i32 c = block_s16(cpu, gp, i, block::bounce_cooldown); c != 0)
          set_block_s16(cpu, gp, i, block::bounce_cooldown, u32(c - 1));
        break;
      default:
        break;
    }
  }
}

// An item released 5.0 above the joint's world position.
void grBramwick1_801FBA34(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 joint = cpu.regs.gpr[4];
  // The two vectors fill the end of the 40-byte frame: velocity takes 0x10 to 0x1B and position
  // 0x1C to 0x27. Neither can grow without a larger frame.
  const u32 velocity = cpu.regs.gpr[1] + 0x10, position = cpu.regs.gpr[1] + 0x1C;
  call_from<kBody, at::lb_8000B1CC>(cpu, {joint, 0, position});
  rt::guest_memmove(cpu, velocity, at::grB1_803B8268, 12);
  // The offset 4 picks the y part of the vector, and the sum is rounded to single precision. A
  // joint at height 12.0 gives an item at 17.0.
  store_f32(cpu, position + 4, ppc::fadds(f32_at(cpu, position + 4), 5.0));
  call_from<kBody, at::it_8026F7C8>(cpu, {position, velocity, 0});
}

// A marker object is made for block b and the two are tied together: the block keeps the object,
// and the marker keeps the block's joint to follow. The block's own model is then hidden, so the
// marker is seen in its place.
void grBramwick1_801FBAA0(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 gobj = cpu.regs.gpr[3], b = cpu.regs.gpr[4];
  const u32 gp = gobj_user_data(cpu, gobj);
  const u32 m = call_from<kBody, at::setupStageCallbacks>(cpu, {kMarkerObject});
  // If no marker could be made the block is left visible. Its kind was set by the caller, so it
  // still releases an item when struck.
  if (m == 0) return;
  const u32 mg = gobj_user_data(cpu, m);
  // A second marker would overwrite the pointer to the first, which could then no longer be taken
  // away.
  if (block_word(cpu, gp, b, block::marker) != 0)
    call_from<kBody, at::__assert, 0>(cpu, {at::lbl_803E49A8, 926, at::lbl_803E4A30});
  rt::write32(cpu, block_at(cpu, gp, b) + block::marker, m);
  const u32 mj = gobj_object(cpu, m);
  // The marker is put in place at once, so it does not have to wait for its own first update to
  // reach the block.
  const u32 position = cpu.regs.gpr[1] + 0x18;
  call_from<kBody, at::lb_8000B1CC>(cpu, {block_word(cpu, gp, b, block::joint), 0, position});
  set_joint_vector3<kBody, 0, 1>(cpu, kJointTexts, mj, tul_jobj::translate, position, 916,
                                 joint_header_line::set_translation, kJointTexts.quaternion);
  rt::write32(cpu, mg + marker::follow_joint, block_word(cpu, gp, b, block::joint));
  // A marker on a broken or reappearing block does not flicker.
  if (block_s16(cpu, gp, b, block::state) == 0 || block_s16(cpu, gp, b, block::state) == 1)
    rt::write32(cpu, mg + marker::no_flicker, 1);
  // The flag is set on each DObj of the joint's list, not on the joint tree, so the joint itself
  // keeps its state and can still be followed.
  u32 d = call_from<kBody, at::TUL_JObjGetDObj>(cpu, {block_word(cpu, gp, b, block::joint)});
  while (d != 0) {
    call_from<kBody, at::TUL_DObjSetFlags>(cpu, {d, kHiddenDObj});
    d = rt::read32(cpu, d + dobj_calls::kNext);
  }
}

void grBramwick1_801FBC4C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3], b = cpu.regs.gpr[4];
  const u32 gp = gobj_user_data(cpu, gobj);
  // This undoes grBramwick1_801FBAA0: the block's DObjs are shown again before the marker goes
  // away.
  u32 d = call_from<kBody, at::TUL_JObjGetDObj>(cpu, {block_word(cpu, gp, b, block::joint)});
  while (d != 0) {
    call_from<kBody, at::TUL_DObjClearFlags>(cpu, {d, kHiddenDObj});
    d = rt::read32(cpu, d + dobj_calls::kNext);
  }
  call_from<kBody, at::Ground_801C4A08>(cpu, {block_word(cpu, gp, b, block::marker)});
  // The field must go back to 0. The block steps take any other value as a live object, and the
  // next marking of this block would trip the assert.
  rt::write32(cpu, block_at(cpu, gp, b) + block::marker, 0);
}

// The break comes after grBramwick1_801FB0AC, which has dealt with any marker. The block is set to
// broken with a random wait, hidden, its hit item switched over, and the effect, sound and quake
// calls are made.
void grBramwick1_801FBCEC(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 72);
  const u32 gobj = cpu.regs.gpr[3], i = cpu.regs.gpr[4];
  const u32 gp = gobj_user_data(cpu, gobj);
  set_block_s16(cpu, gp, i, block::state, 0);
  // These bounds are 16-bit integers, unlike the pick timers' bounds, so no conversion from a
  // single is needed.
  const i32 low = param_s16(cpu, param::respawn_min);
  const i32 high = param_s16(cpu, param::respawn_max);
  set_block_s16(cpu, gp, i, block::respawn_timer, random_between_two_sites<kBody, 0, 1>(cpu, u32(low), u32(high)));
  const u32 dobj = call_from<kBody, at::TUL_JObjGetDObj>(cpu, {block_word(cpu, gp, i, block::joint)});
  call_from<kBody, at::TUL_DObjSetFlags>(cpu, {dobj, kHiddenDObj});
  // grMaterial_801C8E08 is the matching call on the way back, made in broken_block_step when the
  // block reappears.
  call_from<kBody, at::grMaterial_801C8E28>(cpu, {block_word(cpu, gp, i, block::hit_item)});
  call_from<kBody, at::TUL_JObjSetFlagsAll>(cpu, {block_word(cpu, gp, i, block::joint), kHiddenTree});
  const u32 position = cpu.regs.gpr[1] + 0x28;
  // The position is written to the frame here and used by both the effect and the quake, so this
  // call has to come before them.
  call_from<kBody, at::it_8026B294>(cpu, {block_word(cpu, gp, i, block::hit_item), position});
  set_args(cpu, {1090, block_word(cpu, gp, i, block::hit_item), position});
  clear_float_args_flag(cpu);
  call_from<kBody, at::efSync_Spawn>(cpu);
  call_from<kBody, at::Ground_801C5414>(cpu, {310, 186});
  call_from<kBody, at::Camera_RequestQuake>(cpu, {2, position});
}

// A block struck from below hard enough: the special block's release, then
// the break.
void fn_801FBEB8(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 key = cpu.regs.gpr[4];
  const f64 movement = cpu.regs.fpr[1].ps0;
  // The callback gets the collision joint's key, not a block index, so the table is searched for
  // it. A key that is not there stops the program.
  u32 i = 0;
  while (i < block::kCount && key != u32(table_s16(cpu, i, block_table::key))) ++i;
  if (i == block::kCount) report_and_spin<at::fn_801FBEB8, rt::kSoleSite>(cpu, 496);
  // The sign does not matter, only the size. A movement of -0.9 counts as 0.9 and breaks the
  // block; 0.5 does not. The test is negated, so a value that is not a number also leaves here.
  if (!(ppc::fabs(movement) > 0.7)) return;
  const u32 gobj = call_from<kBody, at::Ground_GetMapGObj>(cpu, {kMainObject});
  // The release must come first, while the block still has its kind and marker; the break then
  // hides what the release has made visible.
  call_from<kBody, at::grBramwick1_801FB0AC>(cpu, {gobj, i});
  call_from<kBody, at::grBramwick1_801FBCEC>(cpu, {gobj, i});
}

// A block's hit item took damage.
void fn_801FBF6C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 item = gobj_user_data(cpu, cpu.regs.gpr[3]);
  const u32 gp = cpu.regs.gpr[4];
  // The block is found by the joint stored in the item's record, compared with each block's joint.
  u32 i = 0;
  while (i < block::kCount && block_word(cpu, gp, i, block::joint) != rt::read32(cpu, item + 0xDD8)) ++i;
  // An item that belongs to no block is ignored, unlike an unknown key in fn_801FBEB8, which stops
  // the program.
  if (i == block::kCount) return;
  const u32 gobj = call_from<kBody, at::Ground_GetMapGObj>(cpu, {kMainObject});
  if (gobj == 0) call_from<kBody, at::__assert>(cpu, {at::lbl_803E49A8, 1061, at::lbl_803E4A54});
  call_from<kBody, at::grBramwick1_801FB0AC>(cpu, {gobj, i});
  call_from<kBody, at::grBramwick1_801FBCEC>(cpu, {gobj, i});
}

// The balance starts level and at rest with no load. The joints are looked up once here and kept
// in the record for the later steps.
void grBramwick1_801FC018(Cpu& cpu) {
  namespace mo = main_object;
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 gp = gobj_user_data(cpu, gobj);
  rt::write16(cpu, gp + mo::balance_state, 0);
  set_f32_field(cpu, gp, mo::load_20, 0.0);
  set_f32_field(cpu, gp, mo::load_21, 0.0);
  rt::write16(cpu, gp + mo::load_hits_20, 0);
  rt::write16(cpu, gp + mo::load_hits_21, 0);
  set_f32_field(cpu, gp, mo::balance_offset, 0.0);
  set_f32_field(cpu, gp, mo::balance_speed, 0.0);
  rt::write32(cpu, gp + mo::side_joint_a, call_from<kBody, at::Ground_801C3FA4, 0>(cpu, {gobj, 26}));
  rt::write32(cpu, gp + mo::side_joint_b, call_from<kBody, at::Ground_801C3FA4, 1>(cpu, {gobj, 28}));
  // The height of side a is taken as the rest height of both sides, so the model needs the two
  // joints at the same height.
  const f64 rest = jobj_get_translation_y<kBody>(cpu, kJointTexts, rt::read32(cpu, gp + mo::side_joint_a));
  set_f32_field(cpu, gp, mo::balance_rest_y, rest);
  // Each pan is the first child of its side joint, or 0 when that joint was not found.
  for (const auto& [side, pan] : {std::pair{mo::side_joint_a, mo::pan_joint_a}, std::pair{mo::side_joint_b, mo::pan_joint_b}}) {
    const u32 child = rt::read32(cpu, gp + side) != 0 ? rt::read32(cpu, rt::read32(cpu, gp + side) + tul_jobj::child) : 0;
    rt::write32(cpu, gp + pan, child);
  }
  // Both collision joints share one callback, which tells them apart by the joint number it is
  // given.
  call_from<kBody, at::mpJointSetCb1, 0>(cpu, {21, gp, at::fn_801FC9AC});
  call_from<kBody, at::mpJointSetCb1, 1>(cpu, {20, gp, at::fn_801FC9AC});
}

// Both side joints at the rest height, moved apart by the offset.
template <u32 FirstSite>
void place_side_joints(Cpu& cpu, u32 gp) {
  namespace mo = main_object;
  // The offset is added on side a and subtracted on side b. With a rest height of 40 and an offset
  // of 6 they stand at 46 and 34, so one rises by as much as the other sinks.
  jobj_set_translation_y<kBody, FirstSite, FirstSite>(
      cpu, kJointTexts, rt::read32(cpu, gp + mo::side_joint_a),
      ppc::fadds(f32_field(cpu, gp, mo::balance_rest_y), f32_field(cpu, gp, mo::balance_offset)));
  jobj_set_translation_y<kBody, FirstSite + 1, FirstSite + 1>(
      cpu, kJointTexts, rt::read32(cpu, gp + mo::side_joint_b),
      ppc::fsubs(f32_field(cpu, gp, mo::balance_rest_y), f32_field(cpu, gp, mo::balance_offset)));
}

f64 magnitude(f64 v) { return v < 0.0 ? ppc::fneg(v) : v; }

// Loads turned into the balance's speed and offset; a tilt too far starts
// the fall.
void grBramwick1_801FC110(Cpu& cpu) {
  namespace mo = main_object;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  constexpr f64 kOverload = 100000.0;
  // If either load is above the limit, both are set to it. Loads of 250000 and 0 become 100000
  // each, so their difference is 0 and the overload adds no tilt speed.
  if (f32_field(cpu, gp, mo::load_20) > kOverload || f32_field(cpu, gp, mo::load_21) > kOverload) {
    set_f32_field(cpu, gp, mo::load_21, kOverload);
    set_f32_field(cpu, gp, mo::load_20, kOverload);
  }
  // A load counts only for the part above the threshold. With a threshold of 8, a load of 5 gives
  // 0 and a load of 20 gives 12.
  f64 a = ppc::fsubs(f32_field(cpu, gp, mo::load_20), param_f32(cpu, param::load_threshold));
  f64 b = ppc::fsubs(f32_field(cpu, gp, mo::load_21), param_f32(cpu, param::load_threshold));
  if (a < 0.0) a = 0.0;
  if (b < 0.0) b = 0.0;
  const auto speed = [&] { return f32_field(cpu, gp, mo::balance_speed); };
  const auto set_speed = [&](f64 v) { set_f32_field(cpu, gp, mo::balance_speed, v); };
  const auto offset = [&] { return f32_field(cpu, gp, mo::balance_offset); };
  const auto set_offset = [&](f64 v) { set_f32_field(cpu, gp, mo::balance_offset, v); };
  if (a != 0.0 || b != 0.0) {
    // The difference of the loads drives the speed. More load on joint 21 makes the speed
    // positive, and the growing offset lifts side a and lowers side b.
    set_speed(ppc::fmadds(ppc::fsubs(b, a), param_f32(cpu, param::tilt_gain), speed()));
    // The speed is held within the same limit in both directions before damping is applied.
    if (speed() > param_f32(cpu, param::tilt_max_speed))
      set_speed(param_f32(cpu, param::tilt_max_speed));
    else if (speed() < ppc::fneg(param_f32(cpu, param::tilt_max_speed)))
      set_speed(ppc::fneg(param_f32(cpu, param::tilt_max_speed)));
    // With both sides loaded and the balance moving, one damping factor is used and friction is
    // left out. Otherwise the other factor applies, followed by friction.
    if (a != 0.0 && b != 0.0 && speed() != 0.0) {
      set_speed(ppc::fmuls(speed(), param_f32(cpu, param::tilt_damping_both)));
    } else {
      set_speed(ppc::fmuls(speed(), param_f32(cpu, param::tilt_damping)));
      // Friction brings the speed to rest, never past it.
      if (speed() > 0.0) {
        // With a speed of 0.03 and a friction of 0.05 the result would be -0.02, so it is set to 0
        // and the direction does not flip.
        set_speed(ppc::fsubs(speed(), param_f32(cpu, param::tilt_friction)));
        if (speed() < 0.0) set_speed(0.0);
      } else if (speed() < 0.0) {
        set_speed(ppc::fadds(speed(), param_f32(cpu, param::tilt_friction)));
        if (speed() > 0.0) set_speed(0.0);
      }
    }
    set_offset(ppc::fadds(offset(), speed()));
  } else {
    // With no load that counts, the offset goes back towards 0 by a fixed step. From -0.3 with a
    // step of 0.5 it would reach 0.2 and is set to 0.
    if (magnitude(offset()) > 0.0) {
      if (offset() < 0.0) {
        set_offset(ppc::fadds(offset(), param_f32(cpu, param::level_step)));
        if (offset() > 0.0) set_offset(0.0);
      } else {
        set_offset(ppc::fsubs(offset(), param_f32(cpu, param::level_step)));
        if (offset() < 0.0) set_offset(0.0);
      }
    }
    set_speed(0.0);
  }
  // The offset must go beyond the limit; standing exactly at it does not start the fall. It is cut
  // back to the limit, where it stays until the platforms return.
  if (magnitude(offset()) > param_f32(cpu, param::tilt_limit)) {
    if (offset() < 0.0)
      set_offset(ppc::fneg(param_f32(cpu, param::tilt_limit)));
    else
      set_offset(param_f32(cpu, param::tilt_limit));
    rt::write16(cpu, gp + mo::balance_state, 1);
    // The fall adds to this same speed field, so it has to begin at 0.
    set_speed(0.0);
  }
  place_side_joints<0>(cpu, gp);
  // The loads were for this step alone. Left in place they would be added to those of the next
  // step and grow without end.
  rt::write16(cpu, gp + mo::load_hits_20, 0);
  rt::write16(cpu, gp + mo::load_hits_21, 0);
  set_f32_field(cpu, gp, mo::load_20, 0.0);
  set_f32_field(cpu, gp, mo::load_21, 0.0);
}

// Back to level by a fixed step; the step that reaches or crosses level
// resets the balance.
void grBramwick1_801FC4A0(Cpu& cpu) {
  namespace mo = main_object;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  const f64 offset = f32_field(cpu, gp, mo::balance_offset);
  // The offset still has the value it had when the fall began, since neither the fall nor the wait
  // changes it.
  if (offset != 0.0) {
    bool level = false;
    if (offset < 0.0) {
      set_f32_field(cpu, gp, mo::balance_offset,
                    ppc::fadds(f32_field(cpu, gp, mo::balance_offset), param_f32(cpu, param::restore_step)));
      // Reaching 0 exactly also counts as level. From -20 with a step of 0.5 that happens on the
      // fortieth call.
      level = f32_field(cpu, gp, mo::balance_offset) >= 0.0;
    } else {
      set_f32_field(cpu, gp, mo::balance_offset,
                    ppc::fsubs(f32_field(cpu, gp, mo::balance_offset), param_f32(cpu, param::restore_step)));
      level = f32_field(cpu, gp, mo::balance_offset) <= 0.0;
    }
    if (level) {
      set_f32_field(cpu, gp, mo::balance_offset, 0.0);
      set_f32_field(cpu, gp, mo::balance_speed, 0.0);
      // fn_801FC9AC goes on adding loads in every state. Without this reset the first tilt step
      // would act on all that gathered during the fall, the wait and the return.
      set_f32_field(cpu, gp, mo::load_20, 0.0);
      set_f32_field(cpu, gp, mo::load_21, 0.0);
      rt::write16(cpu, gp + mo::balance_state, 0);
    }
  }
  place_side_joints<0>(cpu, gp);
}

// One state is handled on each call, in the ring 0, 1, 2, 3 and back to 0. States 0 and 3 have
// routines of their own that make the change; 1 and 2 are handled here.
void grBramwick1_801FC664(Cpu& cpu) {
  namespace mo = main_object;
  rt::Frame frame = rt::frame_enter(cpu, 80);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 gp = gobj_user_data(cpu, gobj);
  switch (rt::read16(cpu, gp + mo::balance_state)) {
    case 0:
      call_from<kBody, at::grBramwick1_801FC110>(cpu, {gobj});
      return;
    case 3:
      call_from<kBody, at::grBramwick1_801FC4A0>(cpu, {gobj});
      return;
    case 1: {
      // The speed is kept as a positive number and capped, then negated when it is added to the
      // height. Both pans get the same amount, so they keep their distance.
      set_f32_field(cpu, gp, mo::balance_speed,
                    ppc::fadds(f32_field(cpu, gp, mo::balance_speed), param_f32(cpu, param::fall_accel)));
      if (f32_field(cpu, gp, mo::balance_speed) > param_f32(cpu, param::fall_max_speed))
        set_f32_field(cpu, gp, mo::balance_speed, param_f32(cpu, param::fall_max_speed));
      jobj_add_single_marked<kBody, 0, 0>(cpu, kJointTexts, rt::read32(cpu, gp + mo::pan_joint_a),
                                          tul_jobj::translate + 4,
                                          ppc::fneg(f32_field(cpu, gp, mo::balance_speed)),
                                          joint_header_line::add_translation_y);
      jobj_add_single_marked<kBody, 1, 1>(cpu, kJointTexts, rt::read32(cpu, gp + mo::pan_joint_b),
                                          tul_jobj::translate + 4,
                                          ppc::fneg(f32_field(cpu, gp, mo::balance_speed)),
                                          joint_header_line::add_translation_y);
      call_from<kBody, at::Stage_GetBlastZoneBottomOffset>(cpu);
      // The called routine leaves its result in f1. With a bottom of -100 the limit is -130.
      const f64 limit = ppc::fadds(-30.0, cpu.regs.fpr[1].ps0);
      const u32 a = cpu.regs.gpr[1] + 0x18, b = cpu.regs.gpr[1] + 0x24;
      // The pans' own translations are relative to the side joints, so their world positions are
      // needed to compare with the limit.
      call_from<kBody, at::lb_8000B1CC, 0>(cpu, {rt::read32(cpu, gp + mo::pan_joint_a), 0, a});
      call_from<kBody, at::lb_8000B1CC, 1>(cpu, {rt::read32(cpu, gp + mo::pan_joint_b), 0, b});
      // Both pans must be below the limit. With a limit of -130 and heights of -131 and -129 the
      // fall goes on, since the higher side has still to pass.
      if (limit > f32_at(cpu, a + 4) && limit > f32_at(cpu, b + 4)) {
        rt::write16(cpu, gp + mo::balance_state, 2);
        set_f32_field(cpu, gp, mo::balance_speed, 0.0);
        rt::write16(cpu, gp + mo::reappear_timer, u16(param_frames(cpu, param::reappear_frames)));
      }
      return;
    }
    case 2:
      // The count is unsigned and lowered before it is tested, so a start value of 1 ends the wait
      // on the first call. The parameter has to be at least 1, because 0 would wrap to 65535.
      rt::write16(cpu, gp + mo::reappear_timer, u16(rt::read16(cpu, gp + mo::reappear_timer) - 1));
      if (rt::read16(cpu, gp + mo::reappear_timer) != 0) return;
      rt::write16(cpu, gp + mo::balance_state, 3);
      // The fall was added to the pans' own heights, so setting these to 0 undoes it. The side
      // joints still stand at the tilt limit, and state 3 then brings them level.
      jobj_set_translation_y<kBody, 2, 2>(cpu, kJointTexts, rt::read32(cpu, gp + mo::pan_joint_a), 0.0);
      jobj_set_translation_y<kBody, 3, 3>(cpu, kJointTexts, rt::read32(cpu, gp + mo::pan_joint_b), 0.0);
      // The platforms jump back: no surface movement.
      call_from<kBody, at::mpLib_80055E9C, 0>(cpu, {20});
      call_from<kBody, at::mpLib_80055E9C, 1>(cpu, {21});
      call_from<kBody, at::mpLib_80057424, 0>(cpu, {20});
      call_from<kBody, at::mpLib_80057424, 1>(cpu, {21});
      return;
    default:
      return;
  }
}

// The load on a balance platform's collision joint.
void fn_801FC9AC(Cpu& cpu) {
  namespace mo = main_object;
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const rt::Regs& r = cpu.regs;
  const u32 gp = r.gpr[3], joint = r.gpr[4], mode = r.gpr[7];
  // The amount arrives as a signed integer and is turned into a single before it is added to the
  // float sum.
  const f64 amount = ppc::to_single(f64(i32(r.gpr[6])));
  u32 hits = 0, load = 0;
  // The joint number chooses which pair of fields is updated, and any other joint leaves the
  // record unchanged.
  if (joint == 21) {
    hits = mo::load_hits_21, load = mo::load_21;
  } else if (joint == 20) {
    hits = mo::load_hits_20, load = mo::load_20;
  } else {
    return;
  }
  rt::write16(cpu, gp + hits, u16(rt::read16(cpu, gp + hits) + 1));
  // Mode 1 scales the amount, while other modes add it as it is. With a load of 10, an amount of
  // 30 and a scale of 0.5, mode 1 gives 25 and the others 40.
  if (mode == 1)
    set_f32_field(cpu, gp, load, ppc::fmadds(amount, param_f32(cpu, param::load_scale), f32_field(cpu, gp, load)));
  else
    set_f32_field(cpu, gp, load, ppc::fadds(f32_field(cpu, gp, load), amount));
}

// Whether a computer player's line belongs to a balance platform.
void grBramwick1_801FCAAC(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 line = cpu.regs.gpr[3];
  const u32 stage = rt::read32(cpu, at::stage_id);
  // A line of -1 or another stage gives 0 without asking for the joint, as joints 20 and 21 are
  // balance platforms on this stage alone.
  if (line == 0xFFFFFFFF || stage != kBalanceStage) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  const u32 joint = call_from<kBody, at::mpJointFromLine>(cpu, {line});
  // Clearing the lowest bit maps 20 and 21 both to 20, while 19 becomes 18 and 22 stays 22.
  cpu.regs.gpr[3] = (joint & ~1u) == 20 ? 1 : 0;
}

// Near the end of a timed match the music changes to its low-time form,
// once.
void grBramwick1_801FCB10(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  if (rt::read8(cpu, gp + main_object::flags) & main_object::kMusicSwitched) return;
  const u32 timer = cpu.regs.gpr[1] + 0x10;
  // If there is no timer to read, the block is skipped and the mark is set at once, so the check
  // is not made again.
  if (call_from<kBody, at::GetMatchTimer>(cpu, {timer}) != 0) {
    // Above 19 the routine leaves without setting the mark and tries again on the next step. The
    // switch comes on the first step that reads 19 or less.
    if (rt::read32(cpu, timer) > 19) return;
    const u32 music = call_from<kBody, at::Ground_801C5A94>(cpu);
    // Two tunes have a low-time form, 41 with 42 and 43 with 44. Any other tune gives -1, which is
    // passed on as it is.
    const u32 low_time = music == 41 ? 42 : music == 43 ? 44 : 0xFFFFFFFF;
    call_from<kBody, at::lbAudioAx_80023F28>(cpu, {low_time});
  }
  set_byte_bits(cpu, gp + main_object::flags, main_object::kMusicSwitched);
}

namespace rk = rt::return_kind;
// The addresses stored as callbacks by the set-up code, such as fn_801FBEB8, need an entry here as
// well, since that is what ties them to the functions above.
constexpr Port kPorts[] = {
    {at::grBramwick1_801FA908, rt::empty_port, rk::none},
    {at::grBramwick1_801FA90C, grBramwick1_801FA90C, rk::none},
    {at::grBramwick1_801FA984, rt::empty_port, rk::none},
    {at::grBramwick1_801FA988, start_enemy_generator, rk::none},
    {at::grBramwick1_801FA9AC, rt::return_zero_port, rk::r3},
    {at::setupStageCallbacks, setupStageCallbacks, rk::r3},
    {at::stageGObj0_OnInit, play_first_animation, rk::none},
    {at::grBramwick1_801FAACC, rt::return_zero_port, rk::r3},
    {at::grBramwick1_801FAAD4, rt::empty_port, rk::none},
    {at::grBramwick1_801FAAD8, rt::empty_port, rk::none},
    {at::grBramwick1_801FAADC, grBramwick1_801FAADC, rk::none},
    {at::grBramwick1_801FAB60, rt::return_zero_port, rk::r3},
    {at::grBramwick1_801FAB68, grBramwick1_801FAB68, rk::none},
    {at::grBramwick1_801FABB0, rt::empty_port, rk::none},
    {at::grBramwick1_801FABB4, grBramwick1_801FABB4, rk::none},
    {at::grBramwick1_801FABF4, rt::return_zero_port, rk::r3},
    {at::grBramwick1_801FABFC, rt::empty_port, rk::none},
    {at::grBramwick1_801FAC00, rt::empty_port, rk::none},
    {at::grBramwick1_801FAC04, grBramwick1_801FAC04, rk::none},
    {at::grBramwick1_801FAC50, rt::return_zero_port, rk::r3},
    {at::grBramwick1_801FAC58, grBramwick1_801FAC58, rk::none},
    {at::grBramwick1_801FAD80, rt::empty_port, rk::none},
    {at::grBramwick1_801FAD84, grBramwick1_801FAD84, rk::none},
    {at::grBramwick1_801FB0AC, grBramwick1_801FB0AC, rk::none},
    {at::grBramwick1_801FB3F0, grBramwick1_801FB3F0, rk::none},
    {at::grBramwick1_801FBA34, grBramwick1_801FBA34, rk::none},
    {at::grBramwick1_801FBAA0, grBramwick1_801FBAA0, rk::none},
    {at::grBramwick1_801FBC4C, grBramwick1_801FBC4C, rk::none},
    {at::grBramwick1_801FBCEC, grBramwick1_801FBCEC, rk::none},
    {at::fn_801FBEB8, fn_801FBEB8, rk::none},
    {at::fn_801FBF6C, fn_801FBF6C, rk::none},
    {at::grBramwick1_801FC018, grBramwick1_801FC018, rk::none},
    {at::grBramwick1_801FC110, grBramwick1_801FC110, rk::none},
    {at::grBramwick1_801FC4A0, grBramwick1_801FC4A0, rk::none},
    {at::grBramwick1_801FC664, grBramwick1_801FC664, rk::none},
    {at::fn_801FC9AC, fn_801FC9AC, rk::none},
    {at::grBramwick1_801FCAAC, grBramwick1_801FCAAC, rk::r3},
    {at::grBramwick1_801FCB10, grBramwick1_801FCB10, rk::none},
    {at::grBramwick1_801FCBB0, rt::return_zero_port, rk::r3},
    {at::grBramwick1_801FCBB8, rt::return_one_port, rk::r3},
};
// The table has to be in rising address order, and the build fails if a new entry breaks it.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_gr_grbramwick1
