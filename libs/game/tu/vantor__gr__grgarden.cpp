// The stage garden: its set-up and sounds, the current that pushes fighters
// below its level and splashes as they cross it, the marker joints, the
// object that loops four animations with random holds, and the hazard that
// comes out at a random x now and then.
#include "game/port.h"
#include "game/records/gobj.h"
#include "game/records/ground.h"
#include "game/records/tul_jobj.h"
#include "game/shared/byte_bit_fields.h"
#include "game/shared/float_call.h"
#include "game/shared/float_compare.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/ground_accessors.h"
#include "game/shared/inline_joint_steps.h"
#include "game/shared/stage_map_object_steps.h"
#include "game/shared/stage_unit_steps.h"
#include "game/shared/stage_wind_step.h"
#include "ppc/fp_convert.h"
#include "rt/stand_ins.h"

namespace korv::game::tu::u_vantor_gr_grgarden {
namespace {

namespace at {
constexpr u32 ftLib_GetPos = 0x80086644;
constexpr u32 ftLib_GetPrevPos = 0x80086684;
constexpr u32 ftLib_80086B80 = 0x80086B80;
constexpr u32 ftCo_800C06E8 = 0x800C06E8;
constexpr u32 gm_8016B238 = 0x8016B238;
constexpr u32 Ground_801C10B8 = 0x801C10B8;
constexpr u32 Ground_801C39C0 = 0x801C39C0;
constexpr u32 Ground_801C3BB4 = 0x801C3BB4;
constexpr u32 Ground_801C3FA4 = 0x801C3FA4;
constexpr u32 Ground_801C4E70 = 0x801C4E70;
constexpr u32 Ground_801C53EC = 0x801C53EC;
constexpr u32 grAnime_801C8138 = 0x801C8138;
constexpr u32 grAnime_801C83D0 = 0x801C83D0;
constexpr u32 grAnime_801C84A4 = 0x801C84A4;
constexpr u32 grMaterial_801C8CFC = 0x801C8CFC;
constexpr u32 grLib_801C96F8 = 0x801C96F8;
constexpr u32 grGarden_80202B6C = 0x80202B6C;
constexpr u32 grGarden_80202B70 = 0x80202B70;
constexpr u32 grGarden_80202C24 = 0x80202C24;
constexpr u32 grGarden_80202C4C = 0x80202C4C;
constexpr u32 grGarden_80202C70 = 0x80202C70;
constexpr u32 grGarden_80202C78 = 0x80202C78;
constexpr u32 stageGObj0_OnInit = 0x80202D60;
constexpr u32 grGarden_80202D8C = 0x80202D8C;
constexpr u32 grGarden_80202D94 = 0x80202D94;
constexpr u32 grGarden_80202D98 = 0x80202D98;
constexpr u32 grGarden_80202D9C = 0x80202D9C;
constexpr u32 grGarden_80202DC8 = 0x80202DC8;
constexpr u32 grGarden_80202E40 = 0x80202E40;
constexpr u32 grGarden_80202E48 = 0x80202E48;
constexpr u32 grGarden_80202E68 = 0x80202E68;
constexpr u32 grGarden_80202E6C = 0x80202E6C;
constexpr u32 grGarden_80202F34 = 0x80202F34;
constexpr u32 grGarden_80202F3C = 0x80202F3C;
constexpr u32 grGarden_80202F40 = 0x80202F40;
constexpr u32 grGarden_80202F44 = 0x80202F44;
constexpr u32 grGarden_80202F94 = 0x80202F94;
constexpr u32 grGarden_80202F9C = 0x80202F9C;
constexpr u32 grGarden_80202FA0 = 0x80202FA0;
constexpr u32 grGarden_80202FA4 = 0x80202FA4;
constexpr u32 grGarden_80202FF4 = 0x80202FF4;
constexpr u32 grGarden_80202FFC = 0x80202FFC;
constexpr u32 grGarden_80203000 = 0x80203000;
constexpr u32 grGarden_80203004 = 0x80203004;
constexpr u32 grGarden_80203090 = 0x80203090;
constexpr u32 grGarden_80203098 = 0x80203098;
constexpr u32 grGarden_802031A0 = 0x802031A0;
constexpr u32 grGarden_802031A4 = 0x802031A4;
constexpr u32 grGarden_80203248 = 0x80203248;
constexpr u32 grGarden_80203250 = 0x80203250;
constexpr u32 grGarden_80203494 = 0x80203494;
constexpr u32 grGarden_80203498 = 0x80203498;
constexpr u32 grGarden_8020349C = 0x8020349C;
constexpr u32 grGarden_80203560 = 0x80203560;
constexpr u32 grGarden_802035C8 = 0x802035C8;
constexpr u32 grGarden_802035D0 = 0x802035D0;
constexpr u32 grGarden_80203624 = 0x80203624;
constexpr u32 Stage_80225194 = 0x80225194;
constexpr u32 Item_80268E5C = 0x80268E5C;
constexpr u32 TUL_JObjRemoveAnimAll = 0x8036F6B4;
constexpr u32 TUL_Randi = 0x80380580;
constexpr u32 grGd_StageCallbacks = 0x803E5248;
constexpr u32 lbl_803E5314 = 0x803E5314;  // the failed-creation report
constexpr u32 lbl_803E5338 = 0x803E5338;  // the unit's file name
constexpr u32 lbl_804D47A8 = 0x804D47A8;  // the joint header's file name
constexpr u32 lbl_804D47B0 = 0x804D47B0;  // a null joint
constexpr u32 yakumono_param = 0x804D6A28;
}  // namespace at

// The stage parameter block.
namespace param {
// The block mixes types: the push level, the push x and the two hazard x values are read as
// singles, while the hold ranges and the wait base and range are integer words. A field read with
// the wrong helper gives its raw bits as a number of the other kind.
constexpr u32 push_level = 0x00, push_x = 0x04;
constexpr u32 anim0_hold_range = 0x08, anim2_hold_range = 0x0C;
constexpr u32 hazard_wait_base = 0x10, hazard_wait_range = 0x14, hazard_x_start = 0x18, hazard_x_end = 0x1C;
}  // namespace param

// The cycling object's Ground fields.
namespace cycling {
// Both words overlap the hazard's item and state offsets below. The two objects keep separate
// Ground records, so the same offsets can mean different things, and a helper for one must not be
// given the other's record.
constexpr u32 anim = 0xC4, hold = 0xC8;
}  // namespace cycling

// The hazard object's Ground fields.
namespace hazard {
// The state is one byte and goes through the 8-bit accessors, while item and timer are full words.
// The timer counts down during the wait and counts up from 0 while the hazard is out.
constexpr u32 item = 0xC4, state = 0xC8, timer = 0xCC;
constexpr u8 kWaiting = 0, kOut = 1;
}  // namespace hazard

// The push callback's frame: the previous and the current position.
namespace push_frame {
// Each position is three singles, 12 bytes, so previous fills 0x14 to 0x1F and current starts
// right after it at 0x20. Moving one means moving the other.
constexpr u32 previous = 0x14, current = 0x20;
}  // namespace push_frame

// The third text is 0 in this unit, which uses the table for a translation and sets no rotation.
constexpr JointHeaderTexts kJoint{at::lbl_804D47A8, at::lbl_804D47B0, 0};
constexpr u32 kLineSetX = 932;
constexpr u32 kReportLine = 227;
constexpr u32 kNoStartSoundStage = 62;
constexpr u32 kStartSound = 410004, kLoadSound = 410003, kSplashSound = 410000;
constexpr u32 kHazardSoundA = 410001, kHazardSoundB = 410002;
constexpr u32 kSplashEffect = 30010, kEffectBank = 30;
constexpr u32 kWindDeviceKind = 4;
constexpr f64 kSplashY = -30.0, kSplashDivisor = 10.0, kLowestEyeHeight = -20.0;

constexpr MapObjectTable kMapObjects{at::grGd_StageCallbacks, at::lbl_803E5314, at::lbl_803E5338, kReportLine, 4};

u32& r3(Cpu& cpu) { return cpu.regs.gpr[3]; }
// The word at yakumono_param holds the block's address, so a parameter read follows that pointer
// and then reads the field. The pointer is read again each time and not kept between calls.
u32 params(Cpu& cpu) { return rt::read32(cpu, at::yakumono_param); }
u32 param_word(Cpu& cpu, u32 field) { return rt::read32(cpu, params(cpu) + field); }
f64 param_f(Cpu& cpu, u32 field) { return f32_at(cpu, params(cpu) + field); }

// Ground +0x08 and +0x0C cleared, then the render pass.
void clear_updates_in_pass(Cpu& cpu, u32 record, u32 pass) {
  // Both update words go to 0 before the pass is set. Objects that use this helper have no update
  // callback from these two fields until something else writes one.
  rt::write32(cpu, record + ground::update_cb, 0);
  rt::write32(cpu, record + ground::late_update_cb, 0);
  set_render_pass(cpu, record, pass);
}

// A hold after an animation: 1 + TUL_Randi of the range, 1 for a range of
// 0 (the range read again for the draw).
template <u32 K>
u32 hold_from(Cpu& cpu, u32 field) {
  // A range of 0 returns before the draw, so no random number is used up. Otherwise 1 is added to
  // the draw: a draw of 5 gives a hold of 6.
  if (param_word(cpu, field) == 0) return 1;
  return call_from<kBody, at::TUL_Randi, K>(cpu, {param_word(cpu, field)}) + 1;
}

// The hazard's wait: the base plus TUL_Randi of the range (none for 0).
template <u32 K>
u32 hazard_wait(Cpu& cpu) {
  // The wait is built in two parts so that the base still applies when the range is 0 and nothing
  // is drawn. With a base of 600 and a draw of 45 the wait is 645.
  u32 w = 0;
  if (param_word(cpu, param::hazard_wait_range) != 0)
    w = call_from<kBody, at::TUL_Randi, K>(cpu, {param_word(cpu, param::hazard_wait_range)});
  return w + param_word(cpu, param::hazard_wait_base);
}

// The hazard's item into `state` (the K-th site). A hazard whose item could
// not be made has none to change: the item code would read through the null
// entity.
template <u32 K>
void set_item_state(Cpu& cpu, u32 record, u32 state) {
  if (const u32 item = rt::read32(cpu, record + hazard::item); item != 0)
    call_from<kBody, at::Item_80268E5C, K>(cpu, {item, state, 2});
}

// ---- Stage ----

void grGarden_80202B70(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  // This has to come before the objects are made, because the cycling and hazard objects' set-up
  // code reads its ranges through the block's pointer.
  keep_parameter_block<kBody>(cpu, at::yakumono_param);
  mark_stage_with_own_objects(cpu);
  // The creation order is not the index order. The loop counter serves as the call-site number and
  // the array entry as the object index, so site 1 creates object 4 and site 6 creates object 2.
  // Changing the order changes which site makes which object.
  constexpr u32 kOrder[] = {0, 4, 5, 6, 1, 3, 2};
  for (u32 k = 0; k < 7; ++k) call_at_site(cpu, at::grGarden_80202C78, k, {kOrder[k]});
  call_from<kBody, at::Ground_801C39C0>(cpu);
  call_from<kBody, at::Ground_801C3BB4>(cpu);
  // On stage 62 the function ends here, so gm_8016B238 is not asked either. On the others the
  // start sound plays when that call gives 0.
  if (call_from<kBody, at::Stage_80225194>(cpu) == kNoStartSoundStage) return;
  if (call_from<kBody, at::gm_8016B238>(cpu) == 0) call_from<kBody, at::Ground_801C53EC>(cpu, {kStartSound});
}

void grGarden_80202C24(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  call_from<kBody, at::Ground_801C53EC>(cpu, {kLoadSound});
}

// Makes the map object whose index is in r3, using the stage's callback table. The port is
// registered as returning r3, though the set-up above does not use the result.
void grGarden_80202C78(Cpu& cpu) { create_map_object<at::grGarden_80202C78, 32>(cpu, kMapObjects); }

// ---- Current object ----

void grGarden_80202D9C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  // Hands over the push callback grGarden_8020349C together with the object still in r3. Nothing
  // may be called before this line, since a call would overwrite r3.
  call_from<kBody, at::ftCo_800C06E8>(cpu, {r3(cpu), kWindDeviceKind, at::grGarden_8020349C});
}

void grGarden_80202DC8(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  // The object arrives in r3, which is also the return register, so it is copied out before the
  // first call. The Ground record is then reached through the object's user data.
  const u32 gobj = r3(cpu), record = gobj_user_data(cpu, gobj);
  call_from<kBody, at::grAnime_801C8138>(cpu, {gobj, ground_map_index(cpu, record), 0});
  // The two clears are written out here because the Ground_801C10B8 call falls between them and
  // the render pass. Calling clear_updates_in_pass would set the pass first and change that order.
  rt::write32(cpu, record + ground::update_cb, 0);
  rt::write32(cpu, record + ground::late_update_cb, 0);
  // The wind device is not registered during set-up. grGarden_80202D9C is handed over as a
  // callback and does the registering when it is run.
  call_from<kBody, at::Ground_801C10B8>(cpu, {gobj, at::grGarden_80202D9C});
  set_render_pass(cpu, record, 1);
  set_byte_bits(cpu, record + ground::draw_flags, 0x04);
}

// ---- Marker and scenery ----

void grGarden_80202E6C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = r3(cpu), record = gobj_user_data(cpu, gobj);
  call_from<kBody, at::grAnime_801C8138>(cpu, {gobj, ground_map_index(cpu, record), 0});
  clear_updates_in_pass(cpu, record, 1);
  mark_reference_joints(cpu, gobj, {9, 10, 6, 7, 3, 4});
}

// Scenery: the first animation, the update words cleared, render pass Pass.
template <u32 Pass>
void scenery_on_init(Cpu& cpu) {
  // The port table uses this body twice, once for render pass 1 and once for pass 2. A change here
  // alters both scenery objects.
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = r3(cpu), record = gobj_user_data(cpu, gobj);
  call_from<kBody, at::grAnime_801C8138>(cpu, {gobj, ground_map_index(cpu, record), 0});
  clear_updates_in_pass(cpu, record, Pass);
}

// ---- Cycling object ----

void grGarden_80203004(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = r3(cpu), record = gobj_user_data(cpu, gobj);
  rt::write32(cpu, record + cycling::anim, 0);
  // The hold for animation 0 is drawn before that animation starts, and grGarden_80203098 spends
  // it after the animation is over. From then on that function draws the holds itself.
  rt::write32(cpu, record + cycling::hold, hold_from<rt::kSoleSite>(cpu, param::anim0_hold_range));
  call_from<kBody, at::grAnime_801C8138>(
      cpu, {gobj, ground_map_index(cpu, record), rt::read32(cpu, record + cycling::anim)});
  clear_updates_in_pass(cpu, record, 1);
}

// Animations 0 to 3 in turn; after 0 and 2 a hold drawn as each starts.
void grGarden_80203098(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = r3(cpu), record = gobj_user_data(cpu, gobj);
  // Nothing moves on until one of the two queries gives nonzero. The second is asked when the
  // first gives 0, so the order of the calls depends on the first answer.
  if (call_from<kBody, at::grAnime_801C83D0>(cpu, {gobj, 0, 7}) == 0 &&
      call_from<kBody, at::grAnime_801C84A4>(cpu, {gobj, 0, 7}) == 0)
    return;
  // The hold is spent one per run, and the next animation starts in the run that finds it at 0. A
  // hold of 3 is written as 2, 1 and 0 over three runs, and the fourth run goes on.
  if (const u32 hold = rt::read32(cpu, record + cycling::hold); hold != 0) {
    rt::write32(cpu, record + cycling::hold, hold - 1);
    return;
  }
  rt::write32(cpu, record + cycling::anim, rt::read32(cpu, record + cycling::anim) + 1);
  // The number wraps after 3: 0, 1, 2, 3, then 4 becomes 0 again. It must be wrapped before the
  // tests below, which choose the hold by the new number.
  if (i32(rt::read32(cpu, record + cycling::anim)) > 3) rt::write32(cpu, record + cycling::anim, 0);
  if (rt::read32(cpu, record + cycling::anim) != 0) {
    // Animations 1 and 3 write no hold. The word is already 0 at this point, or the function would
    // have returned above, so these two are followed by the next animation without a pause.
    if (rt::read32(cpu, record + cycling::anim) == 2)
      rt::write32(cpu, record + cycling::hold, hold_from<0>(cpu, param::anim2_hold_range));
  } else {
    rt::write32(cpu, record + cycling::hold, hold_from<1>(cpu, param::anim0_hold_range));
  }
  call_from<kBody, at::grAnime_801C8138>(
      cpu, {gobj, ground_map_index(cpu, record), rt::read32(cpu, record + cycling::anim)});
}

// ---- Hazard object ----

void grGarden_802031A4(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = r3(cpu), record = gobj_user_data(cpu, gobj);
  const u32 j8 = call_from<kBody, at::Ground_801C3FA4>(cpu, {gobj, 8});
  // The hazard's item is made on joint 8, with the empty port grGarden_80203498 as its callback.
  // The result is stored even when it is 0, which is why set_item_state tests it before each use.
  rt::write32(cpu, record + hazard::item,
              call_from<kBody, at::grMaterial_801C8CFC>(cpu, {0, 0, record, j8, at::grGarden_80203498, 0, 0}));
  rt::write32(cpu, record + hazard::timer, hazard_wait<rt::kSoleSite>(cpu));
  rt::write8(cpu, record + hazard::state, hazard::kWaiting);
  clear_updates_in_pass(cpu, record, 1);
}

// Out: sounds at fixed counts until the animation ends, then back to
// waiting. Waiting: at the end of the wait it comes out at start + a random
// whole part of |end - start|.
void grGarden_80203250(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 gobj = r3(cpu), record = gobj_user_data(cpu, gobj);
  const u32 root = call_from<kBody, at::Ground_801C3FA4>(cpu, {gobj, 0});
  // The state is read once, so a run that ends the hazard and writes waiting does not also go
  // through the waiting branch. That branch first sees the new wait in the next run.
  const u8 state = rt::read8(cpu, record + hazard::state);
  if (state == hazard::kOut) {
    const u32 t = rt::read32(cpu, record + hazard::timer);
    // The timer starts at 0 when the hazard comes out and goes up by one a run. The sounds
    // therefore alternate: the first at 38, the second at 110, the first at 148 and the second at
    // 210. An animation that ended earlier would leave out the later ones.
    if (t == 38 || t == 148) call_from<kBody, at::Ground_801C53EC, 0>(cpu, {kHazardSoundA});
    if (t == 110 || t == 210) call_from<kBody, at::Ground_801C53EC, 1>(cpu, {kHazardSoundB});
    if (call_from<kBody, at::grAnime_801C83D0>(cpu, {gobj, 0, 7}) != 0) {
      // Going back takes these steps together: the item to state 0, the animations off the root
      // joint, a new wait and the waiting state. The next coming out relies on the timer holding a
      // wait again.
      set_item_state<0>(cpu, record, 0);
      call_from<kBody, at::TUL_JObjRemoveAnimAll>(cpu, {root});
      rt::write32(cpu, record + hazard::timer, hazard_wait<0>(cpu));
      rt::write8(cpu, record + hazard::state, hazard::kWaiting);
    }
    // The count also runs in the ending run, after the new wait has been stored, so a drawn wait
    // of 600 is left as 601.
    rt::write32(cpu, record + hazard::timer, rt::read32(cpu, record + hazard::timer) + 1);
    return;
  }
  if (state != hazard::kWaiting) return;
  // The wait goes down by one a run. With 2 left, two runs count it to 0 and the third brings the
  // hazard out.
  if (const u32 t = rt::read32(cpu, record + hazard::timer); t != 0) {
    rt::write32(cpu, record + hazard::timer, t - 1);
    return;
  }
  set_item_state<1>(cpu, record, 2);
  call_from<kBody, at::grAnime_801C8138>(cpu, {gobj, ground_map_index(cpu, record), 0});
  const f64 start = param_f(cpu, param::hazard_x_start);
  const auto span = [&] {
    // Both limits are read from the parameter block each time the span is asked for, so the sign
    // test and the value used afterwards come from separate reads.
    const f64 end = param_f(cpu, param::hazard_x_end);
    return ppc::fsubs(end, param_f(cpu, param::hazard_x_start));
  };
  f64 distance = span();
  distance = fcmp_less(cpu.regs, distance, 0.0) ? ppc::fneg(span()) : span();
  // The distance is cut to a whole number before the draw. With a start of -40 and an end of 40.5
  // it is 80.5, cut to 80, and a draw of 25 puts the hazard at x = -15.
  const i32 n = ppc::truncate_to_i32(distance);
  f64 offset = 0.0;
  // A distance below 1 becomes 0 here, so no random number is drawn and the hazard comes out
  // exactly at the start x.
  if (n != 0) offset = ppc::frsp(f64(i32(call_from<kBody, at::TUL_Randi, 1>(cpu, {u32(n)}))));
  set_joint_single<kBody, 0, 0>(cpu, kJoint, root, tul_jobj::translate + 0, ppc::fadds(start, offset), kLineSetX);
  // The timer changes its meaning at this point, from a wait to a count of runs since coming out.
  // It must be 0 for the sound counts to fit the animation started above.
  rt::write32(cpu, record + hazard::timer, 0);
  rt::write8(cpu, record + hazard::state, hazard::kOut);
}

// ---- Current object's callbacks ----

// Below the level a fighter is pushed along x; crossing it downward this
// frame it splashes, at its x and z with a fixed height.
void grGarden_8020349C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 64);
  // The fighter and the output vector come in r4 and r5 and are copied before any call can
  // overwrite them. The stack pointer is read after the frame is entered, because the two position
  // buffers lie in the new frame.
  const u32 fighter = cpu.regs.gpr[4], out = cpu.regs.gpr[5], sp = cpu.regs.gpr[1];
  const f64 level = param_f(cpu, param::push_level);
  call_from<kBody, at::ftLib_GetPos>(cpu, {fighter, sp + push_frame::current});
  call_from<kBody, at::ftLib_GetPrevPos>(cpu, {fighter, sp + push_frame::previous});
  // A height equal to the level counts as above it, so there is no push. The 0 in r3 reports that,
  // and the output vector is then left unwritten.
  if (!fcmp_greater(cpu.regs, level, f32_at(cpu, sp + push_frame::current + 4))) {
    r3(cpu) = 0;
    return;
  }
  // The splash needs the previous height above the level and the current one below it. With a
  // level of 0, going from 0.5 to -1 splashes once; the next frame starts at -1 and is pushed
  // without a splash.
  if (fcmp_greater(cpu.regs, f32_at(cpu, sp + push_frame::previous + 4), level)) {
    call_from<kBody, at::ftLib_80086B80>(cpu, {fighter});
    // The value the previous call left in f1 becomes the effect's scale after division by 10, so
    // 12 gives 1.2. It has to be read before another call replaces f1.
    const f64 size = ppc::fdivs(cpu.regs.fpr[1].ps0, kSplashDivisor);
    // This overwrites the y of the local copy, not the fighter's own position. The level tests
    // above must be finished by now, as the buffer no longer holds the fighter's height.
    store_f32(cpu, sp + push_frame::current + 4, kSplashY);
    call_with_floats(cpu, at::grGarden_80203560, {sp + push_frame::current}, {size});
    call_from<kBody, at::Ground_801C53EC>(cpu, {kSplashSound});
  }
  store_f32(cpu, out + 0, param_f(cpu, param::push_x));
  store_f32(cpu, out + 4, 0.0);
  store_f32(cpu, out + 8, 0.0);
  r3(cpu) = 1;
}

// The splash effect at the position, its scale multiplied by f1.
void grGarden_80203560(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  // f1 is read before the effect is made, since the call may change it. The position pointer in r3
  // goes into the same call as its last argument.
  const f64 scale = cpu.regs.fpr[1].ps0;
  const u32 generator = call_from<kBody, at::grLib_801C96F8>(cpu, {kSplashEffect, kEffectBank, r3(cpu)});
  // Without a generator there is nothing to scale, and the pointer at +0x54 must not be followed.
  if (generator == 0) return;
  const u32 v = rt::read32(cpu, generator + 0x54) + 0x24;
  // Three consecutive singles are multiplied in place, so the effect's own proportions are kept. A
  // scale of 1.2 turns 5 into 6.
  for (u32 i = 0; i < 12; i += 4) store_f32(cpu, v + i, ppc::fmuls(f32_at(cpu, v + i), scale));
}

// The camera's lowest eye height on this stage.
void grGarden_80203624(Cpu& cpu) {
  // Both halves of the paired register get the value, as a single-precision load leaves them on
  // this processor.
  cpu.regs.fpr[1] = {kLowestEyeHeight, kLowestEyeHeight};
}

namespace rk = rt::return_kind;

// Each entry ties a guest address to the code that runs for it and names the register that carries
// the result. The return kind must fit the function: the push callback answers in r3 and the eye
// height in f1.
constexpr Port kPorts[] = {
    {at::grGarden_80202B6C, rt::empty_port, rk::none},
    {at::grGarden_80202B70, grGarden_80202B70, rk::none},
    {at::grGarden_80202C24, grGarden_80202C24, rk::none},
    {at::grGarden_80202C4C, start_enemy_generator, rk::none},
    {at::grGarden_80202C70, rt::return_zero_port, rk::r3},
    {at::grGarden_80202C78, grGarden_80202C78, rk::r3},
    {at::stageGObj0_OnInit, play_first_animation, rk::none},
    {at::grGarden_80202D8C, rt::return_zero_port, rk::r3},
    {at::grGarden_80202D94, rt::empty_port, rk::none},
    {at::grGarden_80202D98, rt::empty_port, rk::none},
    {at::grGarden_80202D9C, grGarden_80202D9C, rk::none},
    {at::grGarden_80202DC8, grGarden_80202DC8, rk::none},
    {at::grGarden_80202E40, rt::return_zero_port, rk::r3},
    {at::grGarden_80202E48, advance_wind_sources, rk::none},
    {at::grGarden_80202E68, rt::empty_port, rk::none},
    {at::grGarden_80202E6C, grGarden_80202E6C, rk::none},
    {at::grGarden_80202F34, rt::return_zero_port, rk::r3},
    {at::grGarden_80202F3C, rt::empty_port, rk::none},
    {at::grGarden_80202F40, rt::empty_port, rk::none},
    {at::grGarden_80202F44, scenery_on_init<1>, rk::none},
    {at::grGarden_80202F94, rt::return_zero_port, rk::r3},
    {at::grGarden_80202F9C, rt::empty_port, rk::none},
    {at::grGarden_80202FA0, rt::empty_port, rk::none},
    {at::grGarden_80202FA4, scenery_on_init<2>, rk::none},
    {at::grGarden_80202FF4, rt::return_zero_port, rk::r3},
    {at::grGarden_80202FFC, rt::empty_port, rk::none},
    {at::grGarden_80203000, rt::empty_port, rk::none},
    {at::grGarden_80203004, grGarden_80203004, rk::none},
    {at::grGarden_80203090, rt::return_zero_port, rk::r3},
    {at::grGarden_80203098, grGarden_80203098, rk::none},
    {at::grGarden_802031A0, rt::empty_port, rk::none},
    {at::grGarden_802031A4, grGarden_802031A4, rk::none},
    {at::grGarden_80203248, rt::return_zero_port, rk::r3},
    {at::grGarden_80203250, grGarden_80203250, rk::none},
    {at::grGarden_80203494, rt::empty_port, rk::none},
    {at::grGarden_80203498, rt::empty_port, rk::none},
    {at::grGarden_8020349C, grGarden_8020349C, rk::r3},
    {at::grGarden_80203560, grGarden_80203560, rk::none},
    {at::grGarden_802035C8, rt::return_zero_port, rk::r3},
    {at::grGarden_802035D0, point_above_joint<40, 0x14>, rk::r3},
    {at::grGarden_80203624, grGarden_80203624, rk::f1},
};
// The build stops if the addresses are not in ascending order, so a new port has to go in at its
// place by address and not at the end.
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_gr_grgarden
