// Map object 5, which rides on the stage's level until its animation ends,
// and the follower, which copies a joint of map object 6 and plays its two
// animations in turn after long pauses.
#include "game/shared/word_copy.h"
#include "game/tu/vantor__gr__grquarnth/quarnth.h"

namespace korv::game::tu::u_vantor_gr_grquarnth {

namespace {

namespace follower {
constexpr u32 waiting = 0xC4;  // bit 0x80 of the byte
constexpr u32 followed_joint = 0xC8;
// Above 0 the next animation is number 0, otherwise number 1.
constexpr u32 play_flag = 0xCC;    // s16
constexpr u32 pause_timer = 0xCE;  // s16
constexpr u8 kWaiting = 0x80;
}  // namespace follower

constexpr u32 kFollowedMapObject = 6;
constexpr u32 kFollowedJoint = 14;
constexpr u32 kMissingMapObjectLine = 909;
// A pause is 3000 plus the draw, counted down by one per call of grQuarnth_801D95B8, and must fit
// the signed 16-bit timer.
constexpr u32 kPauseBase = 3000, kPauseRange = 600;
constexpr u32 kRootAnimJoint = 0, kAllKinds = 7;

template <u32 K>
void draw_pause(Cpu& cpu, u32 ground) {
  const u32 n = call_args<kBody, at::TUL_Randi, K>(cpu, kPauseRange);
  rt::write16(cpu, ground + follower::pause_timer, u16(n + kPauseBase));
}

}  // namespace

void grQuarnth_801D9410(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 sp = cpu.regs.gpr[1];
  const u32 gobj = cpu.regs.gpr[3];
  const u32 root = root_of(cpu, gobj);
  const f64 level = read_level(cpu, sp + 20, sp + 16);
  jobj_set_translate_y(cpu, root, level);
  // The release comes last, as nothing may use the object after it.
  if (call_args<kBody, at::grAnime_801C83D0>(cpu, gobj, kRootAnimJoint, kAllKinds) != 0)
    call_args<kBody, at::grQuarnth_801DA4FC>(cpu, gobj);
}

void grQuarnth_801D9508(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 ground = ground_of(cpu, gobj);
  const u32 followed = call_args<kBody, at::Ground_GetMapGObj>(cpu, kFollowedMapObject);
  if (followed == 0) call_args<kBody, at::__assert>(cpu, text::file, kMissingMapObjectLine, text::missing_map_object);
  set_word(cpu, ground + follower::followed_joint,
           call_args<kBody, at::Ground_801C3FA4>(cpu, followed, kFollowedJoint));
  // Starting at 1 makes animation 0 the first to play once the drawn pause has run out.
  rt::write16(cpu, ground + follower::play_flag, 1);
  draw_pause<rt::kSoleSite>(cpu, ground);
  // Sets the one bit and keeps the other seven of the byte. While it is set, the follower copies
  // the joint's position but its timer stands still.
  rt::write8(cpu, ground + follower::waiting, u8(rt::read8(cpu, ground + follower::waiting) | follower::kWaiting));
  call_args<kBody, at::Ground_801C10B8>(cpu, gobj, at::fn_801D94F0);
}

void grQuarnth_801D95B8(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 sp = cpu.regs.gpr[1];
  const u32 gobj = cpu.regs.gpr[3];
  const u32 ground = ground_of(cpu, gobj);
  const u32 root = root_of(cpu, gobj);
  if (const u32 joint = word(cpu, ground + follower::followed_joint); joint != 0) {
    const u32 x = word(cpu, joint + tul_jobj::translate), y = word(cpu, joint + tul_jobj::translate + 4),
              z = word(cpu, joint + tul_jobj::translate + 8);
    // The joint setter wants an address, so the three words pass through the frame, unchanged bit
    // for bit.
    set_word(cpu, sp + 32, x);
    set_word(cpu, sp + 36, y);
    set_word(cpu, sp + 40, z);
    jobj_set_translate(cpu, root, sp + 32);
  }
  if (rt::read8(cpu, ground + follower::waiting) & follower::kWaiting) return;
  const i32 t = i16(rt::read16(cpu, ground + follower::pause_timer));
  // A timer of 0 means an animation is playing. Once the call reports a non-zero result, a new
  // pause is drawn and the countdown starts with the next call.
  if (t < 1) {
    if (call_args<kBody, at::grAnime_801C83D0>(cpu, gobj, kRootAnimJoint, kAllKinds) != 0)
      draw_pause<rt::kSoleSite>(cpu, ground);
    return;
  }
  rt::write16(cpu, ground + follower::pause_timer, u16(rt::read16(cpu, ground + follower::pause_timer) - 1));
  // Only the step from 1 to 0 starts an animation: a timer of 2 becomes 1 and returns here, and
  // the next call goes on.
  if (rt::read16(cpu, ground + follower::pause_timer) != 0) return;
  const u32 index = word(cpu, ground + ground::map_index);
  if (i16(rt::read16(cpu, ground + follower::play_flag)) < 1) {
    call_args<kBody, at::grAnime_801C8138, 0>(cpu, gobj, index, 1);
    rt::write16(cpu, ground + follower::play_flag, 1);
  } else {
    call_args<kBody, at::grAnime_801C8138, 1>(cpu, gobj, index, 0);
    // 0xFFFF is -1 as a signed value, so the next turn takes the other branch and the two
    // animations alternate.
    rt::write16(cpu, ground + follower::play_flag, 0xFFFF);
  }
}

void grQuarnth_801DA3F4(Cpu& cpu) {
  constexpr i32 kMostAlive = 10;
  constexpr u32 kMapObject = 5;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  // The guest address of the start position, saved before the calls below reuse r3.
  const u32 position = cpu.regs.gpr[3];
  if (i16(rt::read16(cpu, at::grQt_804D6998)) >= kMostAlive) return;
  const u32 gobj = call_args<kBody, at::grQuarnth_801D8558>(cpu, kMapObject);
  if (gobj == 0) return;
  const u32 joint = root_of(cpu, gobj);
  // An object without a joint is released directly, not through grQuarnth_801DA4FC, because it has
  // not been counted yet.
  if (joint == 0) {
    call_args<kBody, at::Ground_801C4A08>(cpu, gobj);
    return;
  }
  jobj_set_translate(cpu, joint, position);
  rt::write16(cpu, at::grQt_804D6998, u16(rt::read16(cpu, at::grQt_804D6998) + 1));
}

void grQuarnth_801DA4FC(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  // Undoes the count made by grQuarnth_801DA3F4, so call this once for each counted object and for
  // no other. r3 still holds the object from entry.
  rt::write16(cpu, at::grQt_804D6998, u16(rt::read16(cpu, at::grQt_804D6998) - 1));
  call_args<kBody, at::Ground_801C4A08>(cpu, cpu.regs.gpr[3]);
}

}  // namespace korv::game::tu::u_vantor_gr_grquarnth
