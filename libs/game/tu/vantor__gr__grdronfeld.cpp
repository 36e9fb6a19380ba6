// The dronfeld stage: an event director that waits a random time and then
// starts the walker or the item dropper in turn, a scene panel whose
// animations come from a table of rows and columns, the walker that leaves
// a floor hazard, the dropper, and static and idle map objects.
#include "game/port.h"
#include "game/records/gobj.h"
#include "game/records/ground.h"
#include "game/records/tul_jobj.h"
#include "game/shared/float_call.h"
#include "game/shared/float_compare.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_remainder.h"
#include "game/shared/inline_joint_steps.h"
#include "game/shared/joint_translation_steps.h"
#include "game/shared/stage_map_object_steps.h"
#include "game/shared/stage_unit_steps.h"
#include "ppc/fp_convert.h"
#include "rt/bytes.h"
#include "rt/stand_ins.h"

namespace korv::game::tu::u_vantor_gr_grdronfeld {
namespace {

namespace at {
constexpr u32 lb_800115F4 = 0x800115F4;
constexpr u32 Camera_800311CC = 0x800311CC;
constexpr u32 Camera_800311DC = 0x800311DC;
constexpr u32 mpCheckMultiple = 0x80051EC8;
constexpr u32 mpLib_80058560 = 0x80058560;
constexpr u32 Ground_801C10B8 = 0x801C10B8;
constexpr u32 Ground_GetMapGObj = 0x801C2BA4;
constexpr u32 Ground_InitMapColl = 0x801C2ED0;
constexpr u32 Ground_UpdateMapColl = 0x801C2FE0;
constexpr u32 Ground_801C3990 = 0x801C3990;
constexpr u32 Ground_801C39C0 = 0x801C39C0;
constexpr u32 Ground_801C3BB4 = 0x801C3BB4;
constexpr u32 grAnime_801C8138 = 0x801C8138;
constexpr u32 grAnime_801C83D0 = 0x801C83D0;
constexpr u32 grMaterial_801C8858 = 0x801C8858;
constexpr u32 grDynamicAttr_801CA0F8 = 0x801CA0F8;
constexpr u32 grDynamicAttr_801CA1C0 = 0x801CA1C0;
constexpr u32 grDronfeld_80216E74 = 0x80216E74;
constexpr u32 grDronfeld_80216E78 = 0x80216E78;
constexpr u32 grDronfeld_UnkStage0_OnLoad = 0x80216F38;
constexpr u32 grDronfeld_UnkStage0_OnStart = 0x80216F3C;
constexpr u32 grDronfeld_80216F40 = 0x80216F40;
constexpr u32 grDronfeld_80216F48 = 0x80216F48;
constexpr u32 stageGObj0_OnInit = 0x80217030;
constexpr u32 grDronfeld_8021705C = 0x8021705C;
constexpr u32 grDronfeld_80217064 = 0x80217064;
constexpr u32 grDronfeld_80217068 = 0x80217068;
constexpr u32 fn_8021706C = 0x8021706C;
constexpr u32 grDronfeld_8021707C = 0x8021707C;
constexpr u32 grDronfeld_802171CC = 0x802171CC;
constexpr u32 grDronfeld_802171D4 = 0x802171D4;
constexpr u32 grDronfeld_802173D0 = 0x802173D0;
constexpr u32 grDronfeld_802173D4 = 0x802173D4;
constexpr u32 grDronfeld_80217430 = 0x80217430;
constexpr u32 grDronfeld_80217438 = 0x80217438;
constexpr u32 grDronfeld_8021743C = 0x8021743C;
constexpr u32 fn_80217440 = 0x80217440;
constexpr u32 grDronfeld_80217450 = 0x80217450;
constexpr u32 grDronfeld_802174E4 = 0x802174E4;
constexpr u32 grDronfeld_802174EC = 0x802174EC;
constexpr u32 grDronfeld_80217644 = 0x80217644;
constexpr u32 grDronfeld_80217648 = 0x80217648;
constexpr u32 grDronfeld_802176B4 = 0x802176B4;
constexpr u32 grDronfeld_802176BC = 0x802176BC;
constexpr u32 grDronfeld_80217CD0 = 0x80217CD0;
constexpr u32 grDronfeld_80217CD4 = 0x80217CD4;
constexpr u32 grDronfeld_80217D28 = 0x80217D28;
constexpr u32 grDronfeld_80217D30 = 0x80217D30;
constexpr u32 grDronfeld_80217DA4 = 0x80217DA4;
constexpr u32 grDronfeld_80217DA8 = 0x80217DA8;
constexpr u32 grDronfeld_80217DFC = 0x80217DFC;
constexpr u32 grDronfeld_80217E04 = 0x80217E04;
constexpr u32 grDronfeld_80217E78 = 0x80217E78;
constexpr u32 grDronfeld_80217E7C = 0x80217E7C;
constexpr u32 grDronfeld_80217E80 = 0x80217E80;
constexpr u32 grDronfeld_80217E88 = 0x80217E88;
constexpr u32 grDronfeld_80217E8C = 0x80217E8C;
constexpr u32 grDronfeld_80217E90 = 0x80217E90;
constexpr u32 grDronfeld_80217EE8 = 0x80217EE8;
constexpr u32 grDronfeld_80217EF0 = 0x80217EF0;
constexpr u32 grDronfeld_8021805C = 0x8021805C;
constexpr u32 grDronfeld_80218060 = 0x80218060;
constexpr u32 grDronfeld_802181B4 = 0x802181B4;
constexpr u32 grDronfeld_80218260 = 0x80218260;
constexpr u32 grDronfeld_802182B4 = 0x802182B4;
constexpr u32 grDronfeld_802182BC = 0x802182BC;
constexpr u32 Stage_GetBlastZoneTopOffset = 0x80224B68;
constexpr u32 Stage_GetBlastZoneBottomOffset = 0x80224B80;
constexpr u32 it_802EEFA8 = 0x802EEFA8;
constexpr u32 TUL_JObjRemoveAnimAll = 0x8036F6B4;
constexpr u32 TUL_JObjSetFlagsAll = 0x80371D9C;
constexpr u32 TUL_Randf = 0x80380528;
constexpr u32 TUL_Randi = 0x80380580;
constexpr u32 grDf_803B8430 = 0x803B8430;
constexpr u32 grDf_StageCallbacks = 0x803E7940;
constexpr u32 lbl_803E7A34 = 0x803E7A34;  // the failed-creation report
constexpr u32 lbl_803E7A58 = 0x803E7A58;  // the unit's file name
constexpr u32 grDf_803E7A68 = 0x803E7A68;
constexpr u32 lbl_804D4920 = 0x804D4920;  // the joint header's file name
constexpr u32 lbl_804D4928 = 0x804D4928;  // a null joint
constexpr u32 yakumono_param = 0x804D6AB0;
}  // namespace at

// The stage's parameter block.
namespace param {
constexpr u32 wait_a = 0x00, wait_b = 0x04;
constexpr u32 column_period_a = 0x08, column_period_b = 0x0C;
constexpr u32 drop_time = 0x10, drop_period = 0x14, drop_x_far = 0x18, drop_x_start = 0x1C;
constexpr u32 entry_time = 0x20, start_x_right = 0x24, start_x_left = 0x28;
constexpr u32 frames_per_step = 0x2C, steps_min = 0x30, steps_end = 0x34, step_length = 0x38;
constexpr u32 hazard_time = 0x3C;
}  // namespace param

// A map object's start request (the director's and panel's dormant flag).
constexpr u32 kRequest = 0xC4;

namespace director {
constexpr u32 dormant = 0xC4, event = 0xC5, previous = 0xC6, waiting = 0xC7;
constexpr u32 wait = 0xC8;  // u16
}  // namespace director

namespace panel {
constexpr u32 dormant = 0xC4, animation = 0xC5, handled = 0xC6, row = 0xC7, excluded_row = 0xC8;
constexpr u32 column = 0xC9, previous_column = 0xCA;
constexpr u32 counter = 0xCC;  // s16
}  // namespace panel

namespace walker {
constexpr u32 direction = 0xC8, hazard = 0xCC, state = 0xD0, counter = 0xD4;
}  // namespace walker

namespace dropper {
constexpr u32 left = 0xC8;  // s32 frames of dropping left
}  // namespace dropper

constexpr u32 kDirector = 2, kWalker = 3, kPanel = 5, kDropper = 8;
constexpr u32 kDropperEvent = 3, kWalkerEvent = 4;
constexpr u32 kNoRow = 8;
constexpr u32 kHidden = tul_jobj::JObjFlagHidden;
constexpr i32 kIdle = -1;
constexpr u32 kHazardKind = 17, kDroppedItemValue = 50;

constexpr JointHeaderTexts kJoint{at::lbl_804D4920, at::lbl_804D4928, 0};
constexpr MapObjectTable kMapObjects{at::grDf_StageCallbacks, at::lbl_803E7A34, at::lbl_803E7A58, 232, 4};

u32 parameter(Cpu& cpu, u32 field) { return rt::read32(cpu, rt::read32(cpu, at::yakumono_param) + field); }
f64 parameter_f32(Cpu& cpu, u32 field) { return f32_at(cpu, rt::read32(cpu, at::yakumono_param) + field); }
u32 map_index(Cpu& cpu, u32 gp) { return rt::read32(cpu, gp + ground::map_index); }

// Entry (row, column) of the panel's table: an s16, -1 for none.
i32 panel_entry(Cpu& cpu, u32 row, u32 column) {
  return i16(rt::read16(cpu, at::grDf_803E7A68 + 10 * row + 2 * column));
}

// The start request of a map object, when it and its record exist.
void trigger_map_object(Cpu& cpu, u32 gobj) {
  if (gobj == 0) return;
  if (const u32 gp = gobj_user_data(cpu, gobj); gp != 0) rt::write8(cpu, gp + kRequest, 1);
}

// An event object hands control back: the director's request byte raised
// (K: the site of the director's look-up).
template <u32 K>
void release_director(Cpu& cpu) {
  const u32 g = call_from<kBody, at::Ground_GetMapGObj, K>(cpu, {kDirector});
  if (g == 0) return;
  if (const u32 gp = gobj_user_data(cpu, g); gp != 0) rt::write8(cpu, gp + director::waiting, 1);
}

// The director's animation N when it and its record exist (K: the sites of
// the look-up and of the animation).
template <u32 K, u32 AnimK>
void animate_director(Cpu& cpu, u32 animation) {
  const u32 g = call_from<kBody, at::Ground_GetMapGObj, K>(cpu, {kDirector});
  if (g == 0) return;
  if (const u32 gp = gobj_user_data(cpu, g); gp != 0)
    call_from<kBody, at::grAnime_801C8138, AnimK>(cpu, {g, map_index(cpu, gp), animation});
}

// The on-inits of the objects with collision: the collision bound to the
// joint tree, which starts hidden; gives the record.
u32 bind_hidden(Cpu& cpu, u32 gobj) {
  const u32 gp = gobj_user_data(cpu, gobj);
  const u32 joint = gobj_object(cpu, gobj);
  call_from<kBody, at::Ground_InitMapColl>(cpu, {joint, map_index(cpu, gp)});
  call_from<kBody, at::TUL_JObjSetFlagsAll>(cpu, {joint, kHidden});
  return gp;
}

// The panel and its record, both 0 when either is missing.
struct Panel {
  u32 gobj = 0, gp = 0;
};
Panel find_panel(Cpu& cpu) {
  const u32 gobj = call_from<kBody, at::Ground_GetMapGObj>(cpu, {kPanel});
  if (gobj == 0) return {};
  const u32 gp = gobj_user_data(cpu, gobj);
  if (gp == 0) return {};
  return {gobj, gp};
}

// The stage set-up: eight map objects (7 is not made), the panel's first
// waiting display, the camera's near and far planes and a lower bottom
// blast zone.
void grDronfeld_80216E78(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  keep_parameter_block<kBody>(cpu, at::yakumono_param);
  mark_stage_with_own_objects(cpu);
  call_from<kBody, at::grDronfeld_80216F48, 0>(cpu, {0});
  call_from<kBody, at::grDronfeld_80216F48, 1>(cpu, {1});
  call_from<kBody, at::grDronfeld_80216F48, 2>(cpu, {2});
  call_from<kBody, at::grDronfeld_80216F48, 3>(cpu, {3});
  call_from<kBody, at::grDronfeld_80216F48, 4>(cpu, {4});
  call_from<kBody, at::grDronfeld_80216F48, 5>(cpu, {5});
  call_from<kBody, at::grDronfeld_80216F48, 6>(cpu, {6});
  call_from<kBody, at::grDronfeld_80216F48, 7>(cpu, {8});
  call_from<kBody, at::grDronfeld_80218060>(cpu, {1});
  call_from<kBody, at::Ground_801C39C0>(cpu);
  call_from<kBody, at::Ground_801C3BB4>(cpu);
  call_with_floats(cpu, at::Camera_800311DC, {}, {1.0});
  call_with_floats(cpu, at::Camera_800311CC, {}, {1000.0});
  call_from<kBody, at::Stage_GetBlastZoneBottomOffset>(cpu);
  call_with_floats(cpu, at::Ground_801C3990, {}, {ppc::fsubs(cpu.regs.fpr[1].ps0, 50.0)});
}

void grDronfeld_80216F48(Cpu& cpu) { create_map_object<at::grDronfeld_80216F48, 0x20>(cpu, kMapObjects); }

// Start callbacks of the director and the panel: awake from the match's
// start on.
void clear_dormant(Cpu& cpu) { rt::write8(cpu, gobj_user_data(cpu, cpu.regs.gpr[3]) + kRequest, 0); }

// The director's on-init: dormant and waiting, its first wait drawn, its
// start callback queued.
void grDronfeld_8021707C(Cpu& cpu) {
  namespace d = director;
  rt::Frame frame = rt::frame_enter(cpu, 0x28);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 gp = gobj_user_data(cpu, gobj);
  const u32 joint = gobj_object(cpu, gobj);
  call_from<kBody, at::Ground_InitMapColl>(cpu, {joint, map_index(cpu, gp)});
  set_joint_single<kBody, 0, 0>(cpu, kJoint, joint, tul_jobj::translate + 8, 1.0, 962);
  call_from<kBody, at::grAnime_801C8138>(cpu, {gobj, map_index(cpu, gp), 0});
  rt::write8(cpu, gp + d::dormant, 1);
  rt::write8(cpu, gp + d::waiting, 1);
  rt::write8(cpu, gp + d::previous, 0);
  rt::write16(cpu, gp + d::wait,
              u16(random_between<kBody>(cpu, parameter(cpu, param::wait_b), parameter(cpu, param::wait_a))));
  call_from<kBody, at::Ground_801C10B8>(cpu, {gobj, at::fn_8021706C});
}

// The director each frame once awake: its wait counted down, then the other
// event than last time started; when the event hands back, a waiting
// display and a new wait.
void grDronfeld_802171D4(Cpu& cpu) {
  namespace d = director;
  rt::Frame frame = rt::frame_enter(cpu, 0x40);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 gp = gobj_user_data(cpu, gobj);
  const u32 events = cpu.regs.gpr[1] + 0x1C;
  if (rt::read8(cpu, gp + d::dormant) == 0 && rt::read8(cpu, gp + d::waiting) != 0) {
    if (const u16 wait = rt::read16(cpu, gp + d::wait); wait != 0) {
      rt::write16(cpu, gp + d::wait, u16(wait - 1));
      if (rt::read16(cpu, gp + d::wait) == 0) {
        rt::write8(cpu, gp + d::waiting, 0);
        rt::write8(cpu, gp + d::previous, rt::read8(cpu, gp + d::event));
        do {
          rt::write16(cpu, events, kDropperEvent);
          rt::write16(cpu, events + 2, kWalkerEvent);
          const u32 i = call_from<kBody, at::TUL_Randi, 0>(cpu, {2});
          rt::write8(cpu, gp + d::event, u8(rt::read16(cpu, events + 2 * i)));
        } while (rt::read8(cpu, gp + d::event) == rt::read8(cpu, gp + d::previous));
        // The held display gets the event object's GObj in r3 and ignores it.
        if (rt::read8(cpu, gp + d::event) == kDropperEvent) {
          trigger_map_object(cpu, call_from<kBody, at::Ground_GetMapGObj, 0>(cpu, {kDropper}));
          call_from<kBody, at::grDronfeld_802181B4, 0>(cpu);
        } else if (rt::read8(cpu, gp + d::event) == kWalkerEvent) {
          trigger_map_object(cpu, call_from<kBody, at::Ground_GetMapGObj, 1>(cpu, {kWalker}));
          call_from<kBody, at::grDronfeld_802181B4, 1>(cpu);
        }
      }
    } else {
      call_from<kBody, at::grDronfeld_80218060>(cpu, {0});
      rt::write16(cpu, gp + d::wait,
                  u16(random_between<kBody, 1>(cpu, parameter(cpu, param::wait_b), parameter(cpu, param::wait_a))));
    }
  }
  call_from<kBody, at::Ground_UpdateMapColl>(cpu, {gobj});
  call_from<kBody, at::lb_800115F4>(cpu);
}

// The second static kind: its first animation, a material value on its
// whole tree, display pass 2.
void grDronfeld_802173D4(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 0x20);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 gp = gobj_user_data(cpu, gobj);
  const u32 joint = gobj_object(cpu, gobj);
  call_from<kBody, at::grAnime_801C8138>(cpu, {gobj, map_index(cpu, gp), 0});
  call_from<kBody, at::grMaterial_801C8858>(cpu, {joint, 0x28000000});
  set_render_pass(cpu, gp, 2);
}

// The panel's on-init: hidden, no row, dormant, its start callback queued.
void grDronfeld_80217450(Cpu& cpu) {
  namespace p = panel;
  rt::Frame frame = rt::frame_enter(cpu, 0x28);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 gp = bind_hidden(cpu, gobj);
  rt::write8(cpu, gp + p::row, kNoRow);
  rt::write8(cpu, gp + p::excluded_row, kNoRow);
  rt::write8(cpu, gp + p::column, 0);
  rt::write8(cpu, gp + p::previous_column, 0);
  rt::write16(cpu, gp + p::counter, 0);
  rt::write8(cpu, gp + p::handled, 0xFF);
  rt::write8(cpu, gp + p::dormant, 1);
  call_from<kBody, at::Ground_801C10B8>(cpu, {gobj, at::fn_80217440});
}

// Whether the row offers a column other than `previous` among 1 to 4.
bool other_column_exists(Cpu& cpu, u32 row, u32 previous) {
  for (u32 column = 1; column <= 4; ++column)
    if (column != previous && panel_entry(cpu, row, column) != -1) return true;
  return false;
}

// The panel each frame: while awake and switching, a new column of its row
// once the counter has run out; the collision-joint pass whenever the
// requested animation changed.
void grDronfeld_802174EC(Cpu& cpu) {
  namespace p = panel;
  rt::Frame frame = rt::frame_enter(cpu, 0x20);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 gp = gobj_user_data(cpu, gobj);
  if (rt::read8(cpu, gp + p::dormant) == 0 && rt::read8(cpu, gp + p::row) != kNoRow &&
      rt::read8(cpu, gp + p::column) != 0) {
    const i16 old = i16(rt::read16(cpu, gp + p::counter));
    rt::write16(cpu, gp + p::counter, u16(old - 1));
    const u32 row = rt::read8(cpu, gp + p::row);
    // A row with no other column to go to keeps its column.
    if (old < 0 && other_column_exists(cpu, row, rt::read8(cpu, gp + p::column))) {
      rt::write8(cpu, gp + p::previous_column, rt::read8(cpu, gp + p::column));
      do {
        rt::write8(cpu, gp + p::column, u8(call_from<kBody, at::TUL_Randi, 0>(cpu, {4}) + 1));
      } while (rt::read8(cpu, gp + p::column) == rt::read8(cpu, gp + p::previous_column) ||
               panel_entry(cpu, row, rt::read8(cpu, gp + p::column)) == -1);
      rt::write8(cpu, gp + p::animation, u8(panel_entry(cpu, row, rt::read8(cpu, gp + p::column))));
      call_from<kBody, at::grAnime_801C8138>(cpu, {gobj, map_index(cpu, gp), rt::read8(cpu, gp + p::animation)});
      rt::write16(cpu, gp + p::counter,
                  u16(random_between<kBody, 1>(cpu, parameter(cpu, param::column_period_b),
                                               parameter(cpu, param::column_period_a))));
    }
  }
  call_from<kBody, at::Ground_UpdateMapColl>(cpu, {gobj});
  if (rt::read8(cpu, gp + p::handled) != rt::read8(cpu, gp + p::animation)) {
    rt::write8(cpu, gp + p::handled, rt::read8(cpu, gp + p::animation));
    call_from<kBody, at::mpLib_80058560>(cpu);
  }
}

// The walker's on-init: hidden, idle, facing +1.
void grDronfeld_80217648(Cpu& cpu) {
  namespace w = walker;
  rt::Frame frame = rt::frame_enter(cpu, 0x20);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 gp = bind_hidden(cpu, gobj);
  rt::write8(cpu, gp + kRequest, 0);
  store_f32(cpu, gp + w::direction, 1.0);
  rt::write32(cpu, gp + w::hazard, 0);
  rt::write32(cpu, gp + w::state, u32(kIdle));
  rt::write32(cpu, gp + w::counter, 0);
}

bool facing_right(Cpu& cpu, u32 gp) { return fcmp_equal(cpu.regs, f32_at(cpu, gp + walker::direction), 1.0); }

// The walker each frame: a start request places it at a side with a random
// direction; then entry, steps across, the final animation and the floor
// hazard ahead of it, the hazard's time and the way back to idle.
void grDronfeld_802176BC(Cpu& cpu) {
  namespace w = walker;
  rt::Frame frame = rt::frame_enter(cpu, 0x68);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 gp = gobj_user_data(cpu, gobj);
  const u32 joint = gobj_object(cpu, gobj);
  const u32 sp = cpu.regs.gpr[1];
  const u32 line_id = sp + 0x18, hit = sp + 0x1C, position = sp + 0x34;
  rt::guest_memmove(cpu, position, at::grDf_803B8430, 12);
  const auto state = [&] { return i32(rt::read32(cpu, gp + w::state)); };
  const auto counter = [&] { return i32(rt::read32(cpu, gp + w::counter)); };
  const auto set_counter = [&](u32 v) { rt::write32(cpu, gp + w::counter, v); };

  if (rt::read8(cpu, gp + kRequest) != 0) {
    if (state() == 3) {
      call_from<kBody, at::TUL_JObjSetFlagsAll, 0>(cpu, {joint, kHidden});
      if (rt::read32(cpu, gp + w::hazard) == 0) {
        call_from<kBody, at::grDynamicAttr_801CA1C0>(cpu, {0});
        rt::write32(cpu, gp + w::hazard, 0);
      }
    }
    rt::write8(cpu, gp + kRequest, 0);
    store_f32(cpu, gp + w::direction, call_from<kBody, at::TUL_Randi, 0>(cpu, {2}) == 0 ? -1.0 : 1.0);
    rt::write32(cpu, gp + w::state, 0);
    set_counter(parameter(cpu, param::entry_time));
    if (facing_right(cpu, gp)) {
      store_f32(cpu, position, parameter_f32(cpu, param::start_x_right));
      set_counter(u32(ppc::truncate_to_i32(ppc::fdivs(ppc::frsp(f64(counter())), 2.0))));
    } else {
      store_f32(cpu, position, parameter_f32(cpu, param::start_x_left));
      animate_director<0, 0>(cpu, 1);
    }
    set_joint_translation<kBody, 0, 0>(cpu, kJoint, at::grDf_803B8430, joint, position);
  }

  switch (state()) {
    case 0:
      if (counter() == i32(ppc::divw(parameter(cpu, param::entry_time), 2))) {
        call_from<kBody, at::grAnime_801C8138, 1>(cpu, {gobj, map_index(cpu, gp), facing_right(cpu, gp) ? 0u : 2u});
        call_from<kBody, at::TUL_JObjRemoveAnimAll, 0>(cpu, {joint});
      }
      set_counter(u32(counter()) - 1);
      if (counter() > 0) break;
      rt::write32(cpu, gp + w::state, 1);
      {
        const u32 lo = parameter(cpu, param::steps_min), end = parameter(cpu, param::steps_end);
        const u32 extra = end == lo ? 0 : call_from<kBody, at::TUL_Randi, 1>(cpu, {end - lo});
        set_counter((parameter(cpu, param::steps_min) + extra) * parameter(cpu, param::frames_per_step));
      }
      call_from<kBody, at::grAnime_801C8138, 2>(cpu, {gobj, map_index(cpu, gp), facing_right(cpu, gp) ? 0u : 2u});
      break;
    case 1:
      if (remainder_signed(u32(counter()), parameter(cpu, param::frames_per_step)) == 1) {
        get_joint_translation<kBody, 2>(cpu, kJoint, at::grDf_803B8430, joint, position);
        store_f32(
            cpu, position,
            ppc::fmadds(parameter_f32(cpu, param::step_length), f32_at(cpu, gp + w::direction), f32_at(cpu, position)));
        set_joint_translation<kBody, 1, 4>(cpu, kJoint, at::grDf_803B8430, joint, position);
      }
      set_counter(u32(counter()) - 1);
      if (counter() > 0) break;
      rt::write32(cpu, gp + w::state, 2);
      set_counter(0);
      call_from<kBody, at::grAnime_801C8138, 3>(cpu, {gobj, map_index(cpu, gp), facing_right(cpu, gp) ? 1u : 3u});
      break;
    case 2:
      if (call_from<kBody, at::grAnime_801C83D0>(cpu, {gobj, 0, 1}) == 0) break;
      rt::write32(cpu, gp + w::state, 3);
      set_counter(parameter(cpu, param::hazard_time));
      get_joint_translation<kBody, 6>(cpu, kJoint, at::grDf_803B8430, joint, position);
      {
        const f64 x = ppc::fmadds(36.0, f32_at(cpu, gp + w::direction), f32_at(cpu, position));
        store_f32(cpu, position, x);
        store_f32(cpu, position + 4, ppc::fsubs(f32_at(cpu, position + 4), 27.0));
        const f64 top = ppc::fadds(f32_at(cpu, position + 4), 5.0);
        const f64 bottom = ppc::fsubs(f32_at(cpu, position + 4), 5.0);
        store_f32(cpu, position + 4, bottom);
        call_with_floats(cpu, at::mpCheckMultiple, {hit, line_id, 0, 0, 1, 0xFFFFFFFF, 50}, {x, top, x, bottom});
        if (cpu.regs.gpr[3] != 0 && i32(rt::read32(cpu, line_id)) != -1) {
          call_with_floats(cpu, at::grDynamicAttr_801CA0F8,
                           {kHazardKind, hit, rt::read32(cpu, line_id), parameter(cpu, param::hazard_time)}, {22.0});
          rt::write32(cpu, gp + w::hazard, cpu.regs.gpr[3]);
        }
      }
      release_director<1>(cpu);
      if (!facing_right(cpu, gp)) animate_director<2, 4>(cpu, 0);
      break;
    case 3:
      set_counter(u32(counter()) - 1);
      if (counter() <= 1) {
        rt::write32(cpu, gp + w::state, 4);
        set_counter(0);
      }
      break;
    case 4:
      call_from<kBody, at::TUL_JObjRemoveAnimAll, 1>(cpu, {joint});
      call_from<kBody, at::TUL_JObjSetFlagsAll, 1>(cpu, {joint, kHidden});
      rt::write32(cpu, gp + w::hazard, 0);
      rt::write32(cpu, gp + w::state, u32(kIdle));
      break;
    default: break;
  }
  call_from<kBody, at::Ground_UpdateMapColl>(cpu, {gobj});
}

// The idle kind's on-init: collision bound, hidden, no request.
void idle_on_init(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 0x20);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 gp = bind_hidden(cpu, gobj);
  rt::write8(cpu, gp + kRequest, 0);
}

// The idle kind each frame: a request hands control straight back to the
// director; the collision kept up to date.
void idle_process(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 0x18);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 gp = gobj_user_data(cpu, gobj);
  if (rt::read8(cpu, gp + kRequest) != 0) {
    release_director<rt::kSoleSite>(cpu);
    rt::write8(cpu, gp + kRequest, 0);
  }
  call_from<kBody, at::Ground_UpdateMapColl>(cpu, {gobj});
}

// The dropper's on-init: collision bound, hidden, not dropping.
void grDronfeld_80217E90(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 0x20);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 gp = bind_hidden(cpu, gobj);
  rt::write8(cpu, gp + kRequest, 0);
  rt::write32(cpu, gp + dropper::left, 0);
}

// The dropper each frame: a request loads the dropping time; while it runs,
// an item at a random x below the top blast zone every period, and the
// director released after the last frame.
void grDronfeld_80217EF0(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 0x38);
  const u32 gp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  const u32 spawn = cpu.regs.gpr[1] + 0x08;
  const auto left = [&] { return i32(rt::read32(cpu, gp + dropper::left)); };
  if (rt::read8(cpu, gp + kRequest) != 0) {
    rt::write32(cpu, gp + dropper::left, parameter(cpu, param::drop_time));
    rt::write8(cpu, gp + kRequest, 0);
  }
  if (left() <= 0) return;
  if (remainder_signed(u32(left()), parameter(cpu, param::drop_period)) == 0) {
    call_from<kBody, at::TUL_Randf>(cpu);
    const f64 r = cpu.regs.fpr[1].ps0;
    const u32 start = parameter(cpu, param::drop_x_start);
    const f64 span = ppc::frsp(f64(i32(parameter(cpu, param::drop_x_far) - start)));
    const f64 x = ppc::fsubs(ppc::fmuls(r, span), ppc::frsp(f64(i32(0u - start))));
    call_from<kBody, at::Stage_GetBlastZoneTopOffset>(cpu);
    const f64 y = ppc::fsubs(cpu.regs.fpr[1].ps0, 5.0);
    store_f32(cpu, spawn, x);
    store_f32(cpu, spawn + 4, y);
    store_f32(cpu, spawn + 8, 0.0);
    const u32 variant = call_from<kBody, at::TUL_Randi, 0>(cpu, {5});
    const f64 facing = call_from<kBody, at::TUL_Randi, 1>(cpu, {2}) == 0 ? -1.0 : 1.0;
    call_with_floats(cpu, at::it_802EEFA8, {spawn, variant}, {facing});
    if (const u32 item = cpu.regs.gpr[3]; item != 0)
      if (const u32 record = gobj_user_data(cpu, item); record != 0)
        rt::write32(cpu, record + 0x3C4, kDroppedItemValue);
  }
  rt::write32(cpu, gp + dropper::left, u32(left()) - 1);
  if (left() <= 0) release_director<rt::kSoleSite>(cpu);
}

// The panel's waiting display: row 2 column 1 at the set-up, else a random
// row with a column 1 and a random usable column of it; its column period
// drawn and its animation started.
void grDronfeld_80218060(Cpu& cpu) {
  namespace p = panel;
  rt::Frame frame = rt::frame_enter(cpu, 0x38);
  const u32 first = cpu.regs.gpr[3];
  const auto [gobj, gp] = find_panel(cpu);
  if (gp == 0) return;
  if (first != 0) {
    rt::write8(cpu, gp + p::row, 2);
    rt::write8(cpu, gp + p::column, 1);
  } else {
    // A table with no row to show leaves the display as it is.
    bool any_row = false;
    for (u32 row = 0; row < kNoRow; ++row)
      any_row = any_row || (row != rt::read8(cpu, gp + p::excluded_row) && panel_entry(cpu, row, 1) != -1);
    if (!any_row) return;
    do {
      rt::write8(cpu, gp + p::row, u8(call_from<kBody, at::TUL_Randi, 0>(cpu, {8})));
    } while (rt::read8(cpu, gp + p::row) == rt::read8(cpu, gp + p::excluded_row) ||
             panel_entry(cpu, rt::read8(cpu, gp + p::row), 1) == -1);
    do {
      rt::write8(cpu, gp + p::column, u8(call_from<kBody, at::TUL_Randi, 1>(cpu, {4}) + 1));
    } while (panel_entry(cpu, rt::read8(cpu, gp + p::row), rt::read8(cpu, gp + p::column)) == -1);
  }
  rt::write8(cpu, gp + p::previous_column, 0);
  rt::write16(cpu, gp + p::counter,
              u16(random_between<kBody, 2>(cpu, parameter(cpu, param::column_period_b),
                                           parameter(cpu, param::column_period_a))));
  rt::write8(cpu, gp + p::animation, u8(panel_entry(cpu, rt::read8(cpu, gp + p::row), rt::read8(cpu, gp + p::column))));
  call_from<kBody, at::grAnime_801C8138>(cpu, {gobj, map_index(cpu, gp), rt::read8(cpu, gp + p::animation)});
}

// The panel's held display at an event's start: column 0 of a random row.
void grDronfeld_802181B4(Cpu& cpu) {
  namespace p = panel;
  rt::Frame frame = rt::frame_enter(cpu, 0x28);
  const auto [gobj, gp] = find_panel(cpu);
  if (gp == 0) return;
  do {
    rt::write8(cpu, gp + p::row, u8(call_from<kBody, at::TUL_Randi>(cpu, {8})));
  } while (rt::read8(cpu, gp + p::row) == rt::read8(cpu, gp + p::excluded_row));
  rt::write8(cpu, gp + p::column, 0);
  rt::write8(cpu, gp + p::previous_column, 0);
  rt::write16(cpu, gp + p::counter, 0);
  rt::write8(cpu, gp + p::animation, u8(panel_entry(cpu, rt::read8(cpu, gp + p::row), 0)));
  call_from<kBody, at::grAnime_801C8138>(cpu, {gobj, map_index(cpu, gp), rt::read8(cpu, gp + p::animation)});
}

// The panel cleared: no row, its tree hidden.
void grDronfeld_80218260(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const auto [gobj, gp] = find_panel(cpu);
  if (gp == 0) return;
  rt::write8(cpu, gp + panel::row, kNoRow);
  if (const u32 joint = gobj_object(cpu, gobj); joint != 0)
    call_from<kBody, at::TUL_JObjSetFlagsAll>(cpu, {joint, kHidden});
}

namespace rk = rt::return_kind;

constexpr Port kPorts[] = {
    {at::grDronfeld_80216E74, rt::empty_port, rk::none},
    {at::grDronfeld_80216E78, grDronfeld_80216E78, rk::none},
    {at::grDronfeld_UnkStage0_OnLoad, rt::empty_port, rk::none},
    {at::grDronfeld_UnkStage0_OnStart, rt::empty_port, rk::none},
    {at::grDronfeld_80216F40, rt::return_zero_port, rk::r3},
    {at::grDronfeld_80216F48, grDronfeld_80216F48, rk::r3},
    {at::stageGObj0_OnInit, play_first_animation, rk::none},
    {at::grDronfeld_8021705C, rt::return_zero_port, rk::r3},
    {at::grDronfeld_80217064, rt::empty_port, rk::none},
    {at::grDronfeld_80217068, rt::empty_port, rk::none},
    {at::fn_8021706C, clear_dormant, rk::none},
    {at::grDronfeld_8021707C, grDronfeld_8021707C, rk::none},
    {at::grDronfeld_802171CC, rt::return_zero_port, rk::r3},
    {at::grDronfeld_802171D4, grDronfeld_802171D4, rk::none},
    {at::grDronfeld_802173D0, rt::empty_port, rk::none},
    {at::grDronfeld_802173D4, grDronfeld_802173D4, rk::none},
    {at::grDronfeld_80217430, rt::return_zero_port, rk::r3},
    {at::grDronfeld_80217438, rt::empty_port, rk::none},
    {at::grDronfeld_8021743C, rt::empty_port, rk::none},
    {at::fn_80217440, clear_dormant, rk::none},
    {at::grDronfeld_80217450, grDronfeld_80217450, rk::none},
    {at::grDronfeld_802174E4, rt::return_zero_port, rk::r3},
    {at::grDronfeld_802174EC, grDronfeld_802174EC, rk::none},
    {at::grDronfeld_80217644, rt::empty_port, rk::none},
    {at::grDronfeld_80217648, grDronfeld_80217648, rk::none},
    {at::grDronfeld_802176B4, rt::return_zero_port, rk::r3},
    {at::grDronfeld_802176BC, grDronfeld_802176BC, rk::none},
    {at::grDronfeld_80217CD0, rt::empty_port, rk::none},
    {at::grDronfeld_80217CD4, idle_on_init, rk::none},
    {at::grDronfeld_80217D28, rt::return_zero_port, rk::r3},
    {at::grDronfeld_80217D30, idle_process, rk::none},
    {at::grDronfeld_80217DA4, rt::empty_port, rk::none},
    {at::grDronfeld_80217DA8, idle_on_init, rk::none},
    {at::grDronfeld_80217DFC, rt::return_zero_port, rk::r3},
    {at::grDronfeld_80217E04, idle_process, rk::none},
    {at::grDronfeld_80217E78, rt::empty_port, rk::none},
    {at::grDronfeld_80217E7C, rt::empty_port, rk::none},
    {at::grDronfeld_80217E80, rt::return_zero_port, rk::r3},
    {at::grDronfeld_80217E88, rt::empty_port, rk::none},
    {at::grDronfeld_80217E8C, rt::empty_port, rk::none},
    {at::grDronfeld_80217E90, grDronfeld_80217E90, rk::none},
    {at::grDronfeld_80217EE8, rt::return_zero_port, rk::r3},
    {at::grDronfeld_80217EF0, grDronfeld_80217EF0, rk::none},
    {at::grDronfeld_8021805C, rt::empty_port, rk::none},
    {at::grDronfeld_80218060, grDronfeld_80218060, rk::none},
    {at::grDronfeld_802181B4, grDronfeld_802181B4, rk::none},
    {at::grDronfeld_80218260, grDronfeld_80218260, rk::none},
    {at::grDronfeld_802182B4, rt::return_zero_port, rk::r3},
    {at::grDronfeld_802182BC, rt::return_one_port, rk::r3},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_gr_grdronfeld
