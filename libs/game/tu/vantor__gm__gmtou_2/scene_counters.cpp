// The scene-wide elements that play one animation each: frame counters of
// the unit's statics that loop, clamp or stop, and the element that shows the
// entrant count and the players per match as frames.
#include "game/tu/vantor__gm__gmtou_2/ports.h"
#include "game/tu/vantor__gm__gmtou_2/scene_data.h"

namespace korv::game::tu::u_vantor_gm_gmtou_2 {

namespace {

constexpr u16 kSceneLoopLast = 800;
constexpr i32 kSecondLoopFirstRound = 27;
constexpr u32 kSecondLoopRounds = 4;  // rounds 27..30
constexpr u8 kSecondLoopEnd = 160, kSecondLoopStart = 130;
constexpr u8 kFirstLoopEnd = 120, kFirstLoopStart = 90;
constexpr u8 kClampedLast = 60;
constexpr u32 kSegmentFrames = 100;
constexpr u8 kSettledCount = 10;
constexpr u32 kSettleFirstFrame = 20;

}  // namespace

// The counter is tested before it is used, so frame 800 is still played and the next call starts
// again at 0, a cycle of 801 frames.
void fn_8019BF18(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 j = steps::element_joint(cpu, cpu.regs.gpr[3]);
  const u32 c = statics::scene_loop;
  if (rt::read16(cpu, c) > kSceneLoopLast) rt::write16(cpu, c, 0);
  steps::play(cpu, j, f64(rt::read16(cpu, c)));
  rt::write16(cpu, c, u16(rt::read16(cpu, c) + 1));
}

void fn_8019BF8C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const i32 rounds = i32(rt::read32(cpu, tournament(cpu) + tour::rounds));
  const u32 j = steps::element_joint(cpu, gobj);
  const u32 c = statics::intro_loop;
  // The unsigned difference makes one test of the range: 27 gives 0 and 30 gives 3, while 26 wraps
  // to a huge value and fails. From 0, the second loop plays up to 159 and then repeats 130..159;
  // the first plays up to 119 and repeats 90..119.
  if (u32(rounds - kSecondLoopFirstRound) < kSecondLoopRounds) {
    if (rt::read8(cpu, c) >= kSecondLoopEnd) rt::write8(cpu, c, kSecondLoopStart);
  } else if (rt::read8(cpu, c) >= kFirstLoopEnd) {
    rt::write8(cpu, c, kFirstLoopStart);
  }
  steps::play(cpu, j, f64(rt::read8(cpu, c)));
  rt::write8(cpu, c, u8(rt::read8(cpu, c) + 1));
}

void fn_8019C6AC(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  tournament(cpu);
  const u32 j = steps::element_joint(cpu, gobj);
  const u32 c = statics::clamped_count;
  // The increment below leaves 61 after frame 60 was played, and this brings it back, so the
  // animation holds on its last frame.
  if (rt::read8(cpu, c) > kClampedLast) rt::write8(cpu, c, kClampedLast);
  // A 32-bit sum as the guest computes it, wrapping for any segment word.
  const u32 segment = rt::read32(cpu, at::gm_804771C4 + tour::variant);
  // Each variant has its own stretch of 100 frames: variant 1 with the counter at 60 plays frame
  // 100 + 60 + 100 = 260.
  steps::play(cpu, j, f64(i32(kSegmentFrames * segment + rt::read8(cpu, c) + kSegmentFrames)));
  rt::write8(cpu, c, u8(rt::read8(cpu, c) + 1));
}

// Plays frames 20 to 30 and then stays on 30, because the counter stops rising at 10.
void fn_8019CBFC(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  tournament(cpu);
  const u32 j = steps::element_joint(cpu, gobj);
  const u32 c = statics::settle_count;
  steps::play(cpu, j, f64(rt::read8(cpu, c) + kSettleFirstFrame));
  if (rt::read8(cpu, c) < kSettledCount) rt::write8(cpu, c, u8(rt::read8(cpu, c) + 1));
}

void fn_8019CFA4(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 t = tournament(cpu);
  const u32 j = steps::element_joint(cpu, gobj);
  // Reaches the joint's third child, whose frame is the entrant count; the sibling after it takes
  // the players per match. No counter is involved, so a changed record shows at the next call.
  const u32 k = next_or_null(cpu, next_or_null(cpu, jobj_child_or_null(cpu, j)));
  steps::play(cpu, k, f64(rt::read8(cpu, t + tour::entrant_count)), 0);
  steps::play(cpu, next_or_null(cpu, k), f64(rt::read8(cpu, t + tour::players)), 1);
}

}  // namespace korv::game::tu::u_vantor_gm_gmtou_2
