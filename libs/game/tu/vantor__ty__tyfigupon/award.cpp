// The award of the drawn trophy: its model set above the pedestal with a
// random turn and left to fall onto it, the unlock and the save request, the
// name text and the notice; and the trophies that always count as prized.
#include "game/records/toy.h"
#include "game/records/trophy_pedestal.h"
#include "game/records/tul_jobj.h"
#include "game/shared/call_blocks.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/inline_joint_steps.h"
#include "game/shared/run_phase_stamp.h"
#include "game/tu/vantor__ty__tyfigupon/addresses.h"
#include "game/tu/vantor__ty__tyfigupon/joint_texts.h"
#include "game/tu/vantor__ty__tyfigupon/ports.h"

namespace korv::game::tu::u_vantor_ty_tyfigupon {

namespace tp = trophy_pedestal;
namespace cb = call_blocks;

namespace {

// Puts a drawn trophy's model over the pedestal, lets it fall and records the win. The award port
// poses the model, hangs the fall on it as a per-frame proc, then unlocks the trophy, asks for a
// save and updates the texts without waiting for the landing. The fall keeps its speed in user
// data on the model's GObj and removes both that data and itself on landing. The two share the
// mode byte at Toy_804A284C: the award reads it to decide on the notice, the landing overwrites
// it. A separate port answers whether a trophy counts as prized.
constexpr u32 kUserDataKind = 0;
constexpr u32 kNewTrophyDelay = 72;
constexpr u32 kNoticeFrames = 300;
constexpr u32 kNoticeMode = 2;
constexpr u32 kLandedMode = 1;
constexpr u32 kLandingSound = 167;
constexpr u32 kVolume = 127, kPan = 64;
constexpr u32 kLandingRumble = 12;
constexpr u32 kHiddenFlag = 0x10;
constexpr u32 kTextHidden = 0x4D;  // TUL_Text: nonzero keeps it from being drawn
constexpr u32 kPrizeTest = 250;

// The fall's constants of its own: the gravity, the landing test and the
// height the model is set to on landing.
f64 single(u32 bits) { return ppc::single_to_double(bits); }
// Held as single-precision bit patterns and widened exactly, so the arithmetic starts from the
// rounded single and not from a double 0.6.
constexpr u32 kGravity = 0x3F19999A;      // 0.6
constexpr u32 kLandingTest = 0xC0C66666;  // -6.2
constexpr u32 kLandedY = 0xC0E66666;      // -7.2

// Keeps the low 16 bits and repeats their sign upwards: 0x0124 stays 292, 0xFFFF becomes -1.
u32 sign_extended_half(u32 v) { return u32(i32(i16(u16(v)))); }

// The award's frame: f31 at 72, r25-r31 from 44.
constexpr u32 kAwardFrame = 80;
// r25 to r31 take 44 to 71 and f31 takes 72 to 79, which fills the 80-byte frame to its end.
constexpr u32 kAwardF31 = 72;
constexpr u32 kAwardSaves = 44;
constexpr u32 kFirstSaved = 25;

// The prize test's frame: r30, r31 and the conversion image.
constexpr u32 kPrizeFrame = 32;
// The eight-byte image ends at 23, right below the saved r30 at 24 and r31 at 28.
constexpr u32 kPrizeImage = 16;
constexpr u32 kPrizeClass = 6;
constexpr u32 kPrizeCases = 8;
constexpr u32 kPrizeEnd = 0x80316420;
constexpr u32 kPrizeCountTest = 0x803163E0;
constexpr u32 kPrizeYes0 = 0x803163F0, kPrizeYes1 = 0x803163F8, kPrizeYes2 = 0x80316400;
constexpr u32 kPrizeExit = 0x80316404;

// The model's start pose: translation, then the uniform scale, each through
// the joint header's setter (its null assert and the one of the marking that
// cannot fire, then the marking).
void place_model(Cpu& cpu, u32 joint) {
  constexpr u32 self = at::_tyFigupon_80316420;
  namespace j = tul_jobj;
  // The template numbers keep the call sites apart: the first goes up by one per setter and the
  // second by two. The turn goes on from here with 6 and 12, so a setter added between them must
  // renumber what follows.
  set_joint_single<self, 0, 0>(cpu, kJointTexts, joint, j::translate, f32_at(cpu, at::tyFigupon_804DDEF8),
                               joint_line::set_translate_x);
  set_joint_single<self, 1, 2>(cpu, kJointTexts, joint, j::translate + 4, f32_at(cpu, at::tyFigupon_804DDEFC),
                               joint_line::set_translate_y);
  set_joint_single<self, 2, 4>(cpu, kJointTexts, joint, j::translate + 8, f32_at(cpu, at::tyFigupon_804DDF00),
                               joint_line::set_translate_z);
  set_joint_single<self, 3, 6>(cpu, kJointTexts, joint, j::scale, f32_at(cpu, at::tyFigupon_804DDF04),
                               joint_line::set_scale_x);
  set_joint_single<self, 4, 8>(cpu, kJointTexts, joint, j::scale + 4, f32_at(cpu, at::tyFigupon_804DDF04),
                               joint_line::set_scale_y);
  set_joint_single<self, 5, 10>(cpu, kJointTexts, joint, j::scale + 8, f32_at(cpu, at::tyFigupon_804DDF04),
                                joint_line::set_scale_z);
}

// The turn about y from the random draw, kept in f31 as the guest does.
void turn_model(Cpu& cpu, u32 joint) {
  constexpr u32 self = at::_tyFigupon_80316420;
  rt::Regs& r = cpu.regs;
  // f1 must still hold the random draw, so this has to run directly after that call returns. The
  // draw is shifted by one constant and then scaled by three, each step rounded to single as it
  // goes.
  set_fpr(r, 0, f32_at(cpu, at::tyFigupon_804DDF08));
  set_fpr(r, 2, f32_at(cpu, at::tyFigupon_804DDEE8));
  set_fpr(r, 1, ppc::fsubs(r.fpr[1].ps0, r.fpr[0].ps0));
  set_fpr(r, 1, ppc::fmuls(r.fpr[2].ps0, r.fpr[1].ps0));
  set_fpr(r, 0, f32_at(cpu, at::tyFigupon_804DDEBC));
  set_fpr(r, 31, ppc::fmuls(r.fpr[0].ps0, r.fpr[1].ps0));
  set_fpr(r, 0, f32_at(cpu, at::tyFigupon_804DDF0C));
  set_joint_euler<self, 6, 12>(cpu, kJointTexts, joint, 1, ppc::fmuls(r.fpr[0].ps0, r.fpr[31].ps0),
                               joint_line::set_rotation_y);
}

// The notice shown again for its full time.
void restart_notice(Cpu& cpu, u32 objs) {
  rt::write32(cpu, objs + tp::objs::notice_timer, kNoticeFrames);
  // The text is reached through the global pointer, read afresh, while the timer goes through the
  // record passed in.
  const u32 text = rt::read32(cpu, rt::read32(cpu, tp::_tyFigupon_804D6EF0) + tp::objs::notice_text);
  rt::write8(cpu, text + kTextHidden, 0);
}

// The prize test's epilogue: r31, r30 and LR reloaded, the frame closed.
void close_prize_frame(Cpu& cpu) {
  restore_gpr(cpu, 31, 28);
  restore_gpr(cpu, 30, 24);
  leave_frame(cpu, kPrizeFrame);
}

}  // namespace

// Runs once per frame as the model's proc, in three states: no user data yet, falling, and
// landing. The joint is fetched again after calls that come between its uses.
void _tyFigupon_80316170(Cpu& cpu) {
  const u32 gobj = cpu.regs.gpr[3];
  const rt::Frame frame = rt::frame_enter(cpu, 48);
  u32 joint = rt::read32(cpu, gobj + 0x28);
  if (joint == 0)
    call_from<kBody, at::__assert, 0>(
        cpu, {at::tyFigupon_JointHeaderFile, joint_line::get_translate_y, at::tyFigupon_JointHeaderExpression});
  const f64 y = f32_at(cpu, joint + tul_jobj::translate + 4);
  u32 motion = rt::read32(cpu, gobj + 0x2C);
  // The first run only creates the motion record with zero speed and returns, so the model begins
  // to move on the second run.
  if (motion == 0) {
    motion = call_from<kBody, at::TUL_MemAlloc>(cpu, {tp::motion::size});
    if (motion != 0)
      call_from<kBody, at::GObj_InitUserData>(cpu, {gobj, kUserDataKind, at::Toy_RemoveUserData, motion});
    store_f32(cpu, motion + tp::motion::vel_y, 0.0);
    return;
  }
  // The test adds the speed from the last step, before gravity. At y = -4 with speed -1.8 the sum
  // is -5.8, so the fall goes on: the speed becomes -2.4 and y -6.4. On the next run the sum is
  // -8.8, and the model lands.
  if (fcmp_less_or_equal(cpu.regs, ppc::fadds(y, f32_at(cpu, motion + tp::motion::vel_y)), single(kLandingTest))) {
    const u32 id = sign_extended_half(rt::read16(cpu, toy::Toy_804A2AA8 + toy::display::trophy_id));
    // Only a count of exactly 1 leads to the extra call; a trophy held more than once skips it.
    if (call_from<kBody, at::Toy_803048C0, 0>(cpu, {id}) == 1) call_from<kBody, at::Toy_80306D14>(cpu);
    rt::write8(cpu, toy::Toy_804A284C, kLandedMode);
    call_from<kBody, at::lbAudioAx_800237A8>(cpu, {kLandingSound, kVolume, kPan});
    joint = rt::read32(cpu, gobj + 0x28);
    // The height is set outright, so the model rests at -7.2 however far the last step had carried
    // it.
    set_joint_single<kBody, 0, 1>(cpu, kJointTexts, joint, tul_jobj::translate + 4, single(kLandedY),
                                  joint_line::set_translate_y);
    // Only the low byte of the result is used as the port.
    const u32 port = call_from<kBody, at::gm_801677F0>(cpu) & 0xFF;
    call_from<kBody, at::gm_801678F8>(cpu, {port, kLandingRumble, 0});
    // The motion record goes first and the running proc last. Were the proc left in place, the
    // next run would work on a model that has already landed.
    call_from<kBody, at::GObj_RemoveUserData>(cpu, {gobj});
    call_from<kBody, at::TUL_GObjProc_RemoveProc>(cpu, {rt::read32(cpu, at::TUL_GObj_CurrentInvokedProc)});
    return;
  }
  // The speed is lowered before it is applied, so the steps are -0.6, -1.2, -1.8 and so on, a drop
  // of 3.6 after three moving runs.
  store_f32(cpu, motion + tp::motion::vel_y, ppc::fsubs(f32_at(cpu, motion + tp::motion::vel_y), single(kGravity)));
  joint = rt::read32(cpu, gobj + 0x28);
  const f64 vel_y = f32_at(cpu, motion + tp::motion::vel_y);
  jobj_add_single_marked<kBody, 1, 2>(cpu, kJointTexts, joint, tul_jobj::translate + 4, vel_y,
                                      joint_line::add_translate_y);
}

// The class (property 6) selects a case of the guest's table: the count
// test, three that always hold, and the exit.
void _tyFigupon_8031638C(Cpu& cpu) {
  constexpr u32 self = at::_tyFigupon_8031638C;
  rt::Regs& r = cpu.regs;
  const u32 entry_lr = r.lr;
  u32 pc = self;
  for (;;) {
    if (pc == self) {
      enter_frame(cpu, kPrizeFrame);
      save_gpr(cpu, 31, 28);
      save_gpr(cpu, 30, 24);
      r.gpr[31] = sign_extended_half(r.gpr[3]);
      pc = cb::call_then<self, at::Toy_803060BC>(cpu, {r.gpr[31], kPrizeClass});
    } else if (pc == cb::after<self, at::Toy_803060BC>(cpu)) {
      // The class arrives as a float; truncated, its integer is the low word of the image, 4 bytes
      // in.
      r.fpr[0].ps0 = ppc::fctiwz(r.fpr[1].ps0);
      rt::write64(cpu, r.gpr[1] + kPrizeImage, ppc::bits_of(r.fpr[0].ps0));
      r.gpr[0] = rt::read32(cpu, r.gpr[1] + kPrizeImage + 4);
      r.gpr[30] = 0;
      ppc::cmplw(r, 0, r.gpr[0], kPrizeCases);
      // Classes 0 to 8 have a table entry. The comparison is unsigned, so a negative class also
      // leaves here, with the result still 0.
      if (r.gpr[0] > kPrizeCases) {
        pc = kPrizeExit;
        continue;
      }
      r.gpr[3] = at::_tyFigupon_803FEB3C;
      // One 4-byte address per class, so class 3 reads the word at offset 12. The target comes
      // from guest memory, which is why it is checked against this function's range below.
      r.gpr[0] = rt::read32(cpu, at::_tyFigupon_803FEB3C + 4 * r.gpr[0]);
      r.ctr = r.gpr[0];
      pc = r.ctr;
      if (pc < self || pc >= kPrizeEnd) {
        // Left as a tail call: r30, r31 and the frame given back first.
        close_prize_frame(cpu);
        rt::tail_call_guest(cpu, pc);
        return;
      }
    } else if (pc == kPrizeCountTest) {
      r.gpr[3] = r.gpr[31];
      pc = cb::call_then<self, at::Toy_803048C0>(cpu, {r.gpr[3]});
    } else if (pc == cb::after<self, at::Toy_803048C0>(cpu)) {
      ppc::cmpw(r, 0, r.gpr[3], kPrizeTest);
      // The count has to exceed 250: 250 gives 0, 251 gives 1.
      pc = i32(r.gpr[3]) <= i32(kPrizeTest) ? kPrizeExit : kPrizeYes0;
    } else if (pc == kPrizeYes0 || pc == kPrizeYes1 || pc == kPrizeYes2) {
      r.gpr[30] = 1;
      pc = kPrizeExit;
    } else if (pc == kPrizeExit) {
      r.gpr[3] = r.gpr[30];
      close_prize_frame(cpu);
      leave_block_port(cpu, entry_lr);
      return;
    } else {
      no_block("_tyFigupon_8031638C", pc);
    }
  }
}

// r25 the id, r26 the model's GObj, r27 the objects, r28 the data, r29 the
// id as a halfword, r30 the display record then the model's joint, r31 the
// owned count before the award.
void _tyFigupon_80316420(Cpu& cpu) {
  constexpr u32 self = at::_tyFigupon_80316420;
  rt::Regs& r = cpu.regs;
  const u32 entry_lr = r.lr;
  // Two paths reach the unlock, with and without the new-trophy effect. Both make the same call
  // and so resume in the same block.
  const auto unlock = [&] { return cb::call_then<self, at::Toy_SetUnlockState>(cpu, {r.gpr[25], 1}); };
  const auto leave = [&] {
    // Offsets and registers must mirror the saves in the entry block.
    restore_gprs(cpu, kFirstSaved, kAwardSaves);
    restore_fpr(cpu, 31, kAwardF31);
    leave_frame(cpu, kAwardFrame);
    leave_block_port(cpu, entry_lr);
  };
  u32 pc = self;
  for (;;) {
    if (pc == self) {
      enter_frame(cpu, kAwardFrame);
      save_fpr(cpu, 31, kAwardF31);
      save_gprs(cpu, kFirstSaved, kAwardSaves);
      r.gpr[25] = r.gpr[3];
      // r25 keeps the id as it was passed and r29 its sign-extended halfword; later calls use one
      // or the other.
      r.gpr[29] = r.gpr[3] = sign_extended_half(r.gpr[3]);
      r.gpr[30] = toy::Toy_804A2AA8;
      r.gpr[28] = rt::read32(cpu, tp::_tyFigupon_804D6EF4);
      r.gpr[27] = rt::read32(cpu, tp::_tyFigupon_804D6EF0);
      pc = cb::call_then<self, at::Toy_803048C0>(cpu, {r.gpr[3]});
    } else if (pc == cb::after<self, at::Toy_803048C0>(cpu)) {
      // The count is taken before the unlock. Read afterwards, it could no longer tell a first
      // copy from a repeat.
      r.gpr[31] = r.gpr[3];
      pc = cb::call_then<self, at::Toy_80308250>(cpu, {rt::read32(cpu, tp::_tyFigupon_804D6EF8), r.gpr[25], 0});
    } else if (pc == cb::after<self, at::Toy_80308250>(cpu)) {
      pc = cb::call_then<self, at::Toy_803087F4>(cpu, {rt::read32(cpu, tp::_tyFigupon_804D6EF8)});
    } else if (pc == cb::after<self, at::Toy_803087F4>(cpu)) {
      r.gpr[26] = r.gpr[3];
      // The two calls work as a pair: the first base loses the hidden flag and the second one
      // gains it, so one takes the place of the other.
      pc = cb::call_then<self, at::TUL_JObjClearFlagsAll>(
          cpu, {rt::read32(cpu, r.gpr[30] + toy::display::base_slot_0), kHiddenFlag});
    } else if (pc == cb::after<self, at::TUL_JObjClearFlagsAll>(cpu)) {
      pc = cb::call_then<self, at::TUL_JObjSetFlagsAll>(
          cpu, {rt::read32(cpu, r.gpr[30] + toy::display::base_slot_1), kHiddenFlag});
    } else if (pc == cb::after<self, at::TUL_JObjSetFlagsAll>(cpu)) {
      // r30 changes its meaning here, from the display record to the model's joint, so the base
      // slots must be dealt with before this point.
      r.gpr[30] = rt::read32(cpu, r.gpr[26] + 0x28);
      place_model(cpu, r.gpr[30]);
      pc = cb::call_then<self, at::TUL_Randf>(cpu, {});
    } else if (pc == cb::after<self, at::TUL_Randf>(cpu)) {
      turn_model(cpu, r.gpr[30]);
      // This function is called from two places, and the index 0 or 1 gives each its own return
      // address. Without it the loop could not tell the fall's setup from the notice's.
      pc = cb::call_then<self, at::TUL_GObj_SetupProc, 0>(cpu, {r.gpr[26], at::_tyFigupon_80316170, 0});
    } else if (pc == cb::after<self, at::TUL_GObj_SetupProc, 0>(cpu)) {
      stamp_run_phase(cpu, r.gpr[3]);
      pc = cb::call_then<self, at::TUL_GObj_80390CD4, 0>(cpu, {r.gpr[26]});
    } else if (pc == cb::after<self, at::TUL_GObj_80390CD4, 0>(cpu)) {
      // A trophy owned before gets no new-trophy effect on the pedestal.
      pc = r.gpr[31] != 0 ? unlock()
                          : cb::call_then<self, at::Toy_80306B18>(
                                cpu, {rt::read32(cpu, r.gpr[27] + tp::objs::pedestal_gobj), 0, kNewTrophyDelay, 1});
    } else if (pc == cb::after<self, at::Toy_80306B18>(cpu)) {
      pc = cb::call_then<self, at::TUL_GObj_80390CD4, 1>(cpu, {rt::read32(cpu, r.gpr[27] + tp::objs::pedestal_gobj)});
    } else if (pc == cb::after<self, at::TUL_GObj_80390CD4, 1>(cpu)) {
      pc = unlock();
    } else if (pc == cb::after<self, at::Toy_SetUnlockState>(cpu)) {
      pc = cb::call_then<self, at::Toy_8031234C>(cpu, {1});
    } else if (pc == cb::after<self, at::Toy_8031234C>(cpu)) {
      // The save request follows the unlock, so that the new trophy is part of what is saved.
      pc = cb::call_then<self, at::lbCardGame_SaveChanges>(cpu, {});
    } else if (pc == cb::after<self, at::lbCardGame_SaveChanges>(cpu)) {
      pc = cb::call_then<self, at::Toy_80308328>(cpu, {r.gpr[25]});
    } else if (pc == cb::after<self, at::Toy_80308328>(cpu)) {
      r.gpr[4] = r.gpr[3];
      pc = cb::call_then<self, at::TUL_SisLib_803A6368>(cpu,
                                                        {rt::read32(cpu, r.gpr[27] + tp::objs::name_text), r.gpr[4]});
    } else if (pc == cb::after<self, at::TUL_SisLib_803A6368>(cpu)) {
      pc = cb::call_then<self, at::Toy_803083D8>(cpu,
                                                 {rt::read32(cpu, r.gpr[28] + tp::data::joints + 4 * 12), r.gpr[29]});
    } else if (pc == cb::after<self, at::Toy_803083D8>(cpu)) {
      // The notice belongs to mode 2 alone; in other modes the award ends here.
      if (rt::read8(cpu, toy::Toy_804A284C) != kNoticeMode) {
        leave();
        return;
      }
      // A stored proc means that the notice is already running, so its timer and text are
      // restarted and no second proc is added.
      if (rt::read32(cpu, r.gpr[27] + tp::objs::notice_proc) == 0) {
        pc = cb::call_then<self, at::TUL_GObj_SetupProc, 1>(
            cpu, {rt::read32(cpu, r.gpr[27] + tp::objs::camera_gobj), at::_tyFigupon_80315574, 0});
        continue;
      }
      restart_notice(cpu, r.gpr[27]);
      leave();
      return;
    } else if (pc == cb::after<self, at::TUL_GObj_SetupProc, 1>(cpu)) {
      stamp_run_phase(cpu, r.gpr[3]);
      // Storing the new proc is what makes a later award take the restart path above.
      rt::write32(cpu, r.gpr[27] + tp::objs::notice_proc, r.gpr[3]);
      restart_notice(cpu, r.gpr[27]);
      leave();
      return;
    } else {
      no_block("_tyFigupon_80316420", pc);
    }
  }
}

}  // namespace korv::game::tu::u_vantor_ty_tyfigupon
