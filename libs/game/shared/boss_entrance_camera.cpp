/*
 * Runs a boss's entrance camera as a state machine that advances by at most one step per call.
 * Progress lives in the fighter record, in a phase word and a countdown word, so nothing is kept
 * on the host between calls. Each call turns the phase into a step, directly or through the
 * script's guest table, and the step makes its camera calls and stores the next phase. A step that
 * is still waiting returns with the phase unchanged and is tried again on the next call.
 */
#include "game/shared/boss_entrance_camera.h"

#include <initializer_list>

#include "game/guest_data.h"
#include "game/records/boss_fighter.h"
#include "game/records/fighter.h"
#include "game/shared/float_call.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/named_block_stop.h"
#include "rt/frame.h"

namespace korv::game::boss_entrance_camera {

namespace {

namespace at {
constexpr u32 Camera_8002E6FC = 0x8002E6FC;
constexpr u32 Camera_8002E948 = 0x8002E948;
constexpr u32 Camera_8002EB5C = 0x8002EB5C;
constexpr u32 Camera_8002EC7C = 0x8002EC7C;
constexpr u32 Camera_8002ED9C = 0x8002ED9C;
constexpr u32 Camera_8002EEC8 = 0x8002EEC8;
constexpr u32 Camera_8002EF14 = 0x8002EF14;
constexpr u32 Camera_8002F0E4 = 0x8002F0E4;
constexpr u32 Camera_8002F260 = 0x8002F260;
constexpr u32 Camera_8002F274 = 0x8002F274;
constexpr u32 Camera_SetModeToStandard = 0x8002F474;
constexpr u32 ftLib_FindNearestOpponent = 0x8008627C;
constexpr u32 ftLib_GetPlayerIndex = 0x80086BE0;
}  // namespace at

constexpr u32 kFrame = 40;
constexpr u32 kPhase = boss_fighter::state_var0;
constexpr u32 kCountdown = boss_fighter::state_var2;
// Highest phase word that still runs a step, and also the last index of Script::steps.
constexpr u32 kLastPhase = 9;

// The camera singles by their place in Script::values.
enum Value : u32 {
  // The enumerators index Script::values directly, so their order must match that array.
  opening_zoom2,
  opening_distance,
  opening_angle,
  opening_zoom,
  follow_distance,
  move_zoom,
  frame_distance,
  frame_zoom,
  frame_pitch,
  widen_zoom,
  settle_distance,
  settle_zoom,
};

class Steps {
 public:
  Steps(rt::Cpu& cpu, const Script& script, u32 fp) : cpu_(cpu), script_(script), fp_(fp) {}

  // A camera call with one of the script's singles in f1, from its K-th
  // site.
  void with_value(u32 target, u32 site, Value v) {
    // The script holds where the single is found, not the float itself. Sites number the calls to
    // one target from 0 in code order, and a target called from one place takes kSoleSite.
    call_with_floats(cpu_, target, {}, {sda2_f32(cpu_, script_.values[v])}, site);
  }
  void plain(u32 target, u32 site, std::initializer_list<u32> args = {}) { call_at_site(cpu_, target, site, args); }
  // True once the camera has finished its last move.
  bool camera_arrived(u32 site) { return i32(call_at_site(cpu_, at::Camera_8002F260, site)) != 0; }
  // The countdown lowered and stored on every call; true on the call on
  // which it reaches 0.
  bool countdown_over() {
    // A stored 120 is used up on the 120th call, while a stored 0 would wrap to 0xFFFFFFFF and not
    // count as over.
    const u32 left = word(cpu_, fp_ + kCountdown) - 1;
    set_word(cpu_, fp_ + kCountdown, left);
    return left == 0;
  }
  // This stores a phase, not a step: with a step table, the next call looks up which step it
  // means.
  void next(u32 phase) { set_word(cpu_, fp_ + kPhase, phase); }
  void next_after(u32 frames, u32 phase) {
    set_word(cpu_, fp_ + kCountdown, frames);
    next(phase);
  }

 private:
  rt::Cpu& cpu_;
  const Script& script_;
  u32 fp_;
};

// The step the phase leads to: through the script's table where it has
// one, a step the table names that is none of the script's being fatal.
u32 step_of(rt::Cpu& cpu, const Script& script, u32 phase) {
  if (script.step_table == 0) return phase;
  // One 32-bit guest address per phase, so phase 3 is read at offset 12. The caller has already
  // bounded the phase.
  const u32 pc = word(cpu, script.step_table + 4 * phase);
  for (u32 s = 0; s <= kLastPhase; ++s)
    if (script.steps[s] == pc) return s;
  no_block_in(script.self, pc);
}

}  // namespace

void run_camera_script(rt::Cpu& cpu, const Script& script) {
  rt::Frame frame = rt::frame_enter(cpu, kFrame);
  const u32 gobj = cpu.regs.gpr[3];
  cpu.regs.gpr[4] = gobj;
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 phase = word(cpu, fp + kPhase);
  // The last step stores 10, so calls after the script's end leave here before any camera call.
  if (phase > kLastPhase) return;
  Steps s(cpu, script, fp);
  switch (step_of(cpu, script, phase)) {
    case 0: {
      const u32 opponent = call_from<kBody, at::ftLib_FindNearestOpponent>(cpu, {fp + fighter::cur_pos, gobj});
      // Without an opponent the camera call gets index 0; otherwise only the low byte of the
      // player index is passed.
      if (opponent != 0)
        s.plain(at::Camera_8002E6FC, 0, {call_from<kBody, at::ftLib_GetPlayerIndex>(cpu, {opponent}) & 0xFF});
      else
        s.plain(at::Camera_8002E6FC, 1, {0});
      s.with_value(at::Camera_8002ED9C, 0, opening_distance);
      s.with_value(at::Camera_8002EEC8, rt::kSoleSite, opening_angle);
      s.with_value(at::Camera_8002EC7C, 0, opening_zoom);
      s.plain(at::Camera_8002EF14, 0);
      s.with_value(at::Camera_8002EC7C, 1, opening_zoom2);
      // The 120 goes to the camera call and not into the countdown; the next step waits on
      // camera_arrived instead.
      s.plain(at::Camera_8002F0E4, 0, {120});
      s.next(1);
      return;
    }
    case 1:
      if (!s.camera_arrived(0)) return;
      s.plain(at::Camera_8002E948, rt::kSoleSite, {script.tracking_point});
      s.with_value(at::Camera_8002ED9C, 1, follow_distance);
      s.plain(at::Camera_8002F0E4, 1, {20});
      s.next(2);
      return;
    case 2:
      if (!s.camera_arrived(1)) return;
      s.with_value(at::Camera_8002EC7C, 2, move_zoom);
      s.plain(at::Camera_8002F0E4, 2, {60});
      s.next(3);
      return;
    case 3:
      if (!s.camera_arrived(2)) return;
      s.with_value(at::Camera_8002ED9C, 2, frame_distance);
      s.with_value(at::Camera_8002EC7C, 3, frame_zoom);
      s.with_value(at::Camera_8002EB5C, 0, frame_pitch);
      s.plain(at::Camera_8002EF14, 1);
      s.next(4);
      return;
    case 4:
      // This step waits for nothing: it runs on the call after the framing and starts the 120-call
      // countdown.
      s.plain(at::Camera_8002F274, 0);
      s.next_after(120, 5);
      return;
    case 5:
      if (!s.countdown_over()) return;
      s.with_value(at::Camera_8002EC7C, 4, frame_zoom);
      s.plain(at::Camera_8002EF14, 2);
      s.with_value(at::Camera_8002ED9C, 3, follow_distance);
      s.next_after(30, 6);
      return;
    case 6:
      if (!s.countdown_over()) return;
      s.with_value(at::Camera_8002EC7C, 5, widen_zoom);
      s.plain(at::Camera_8002EF14, 3);
      s.next_after(30, 7);
      return;
    case 7:
      if (!s.countdown_over()) return;
      s.with_value(at::Camera_8002ED9C, 4, settle_distance);
      s.with_value(at::Camera_8002EC7C, 6, settle_zoom);
      s.with_value(at::Camera_8002EB5C, 1, frame_zoom);
      s.plain(at::Camera_8002EF14, 4);
      s.next_after(50, 8);
      return;
    case 8:
      // The countdown of 50 set by the step before is not lowered here, so the last step counts
      // all 50 calls itself.
      s.plain(at::Camera_8002F274, 1);
      s.next(9);
      return;
    // Only step 9 gets here, since step_of yields no number above kLastPhase.
    default:
      if (!s.countdown_over()) return;
      s.plain(at::Camera_SetModeToStandard, rt::kSoleSite);
      s.next(10);
      return;
  }
}

}  // namespace korv::game::boss_entrance_camera
