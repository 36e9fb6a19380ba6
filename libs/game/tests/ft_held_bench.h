#pragma once
// The lockstep bench of the held and thrown victim's tests: guest code of the
// six units written from their steps at their guest addresses, the units'
// ports, a victim and a grabber with skeletons, joints and common data, and
// stand-ins at every outside callee that answer from a table in guest memory
// and do to the records what the states read back.
#include <gtest/gtest.h>

#include <bit>
#include <initializer_list>
#include <limits>
#include <map>
#include <string_view>

#include "game/testing/lockstep_bench.h"
#include "ppc/fp_bits.h"
#include "rt/access.h"

namespace korv::game::held_bench {

constexpr u32 kVictimGObj = 0x80A10000, kVictim = 0x80A20000;
constexpr u32 kGrabberGObj = 0x80A30000, kGrabber = 0x80A40000;
constexpr u32 kCommon = 0x80A50000;
constexpr u32 kVictimParts = 0x80A60000, kGrabberParts = 0x80A70000;
// Joint i of a skeleton's parts table lies at base + 0x100 * i.
constexpr u32 kVictimJoints = 0x80A80000, kGrabberJoints = 0x80A90000;
constexpr u32 kVictimRoot = 0x80AA0000, kGrabberRoot = 0x80AA1000, kHoldJoint = 0x80AA2000;
// The state's collision callback that a state change installs.
constexpr u32 kStateColl = 0x80C00000;
constexpr u32 kAnswers = 0x80920000;
// Literals of the guest code that the steps give no address for.
constexpr u32 kLiterals = 0x804D9000;

// The answers of the stand-ins, one word each from kAnswers.
enum Answer : u32 {
  player_answer,
  handicap_answer,
  mash_answer,    // r3 of the mash; nonzero also lowers the timer by f1
  frames_answer,  // r3 of ftAnim_IsFramesRemaining
  constraint_answer,
  stick_answer,         // r3 of the stick-up test's stand-in
  knockback_answer,     // f1 bits of ftColl_80079C70
  radius_answer,        // f1 bits of ftUv_Init_8012BAC0
  scale_answer,         // f1 bits of ftCommon_GetModelScale
  line_ok_answer,       // mpLib_80054ED8
  floor_line_answer,    // mpLib_8005199C_Floor
  connected_answer,     // mpLinesConnected
  floor_offset_answer,  // the offset mpLib_8004DD90_Floor writes
  pass_answer,          // the collision passes
  check_answer,         // which of the aerial checks (1 to 8) accepts; 0 none
  tech_answer,          // which of the landing checks (1, 2) accepts
  situation_answer,     // nonzero: a state change leaves airborne = answer - 1
};

inline constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
inline u32 bits(f32 v) { return std::bit_cast<u32>(v); }

struct HeldBench : ::testing::TestWithParam<u8> {
  HeldBench();
  ~HeldBench() override { ppc::set_fp_mode(ppc::kConsoleSemantics); }

  rt::Cpu& cpu() { return bench.cpu(); }
  void set(u32 offset, f32 v) { rt::write32(cpu(), kVictim + offset, bits(v)); }
  void set_word(u32 offset, u32 v) { rt::write32(cpu(), kVictim + offset, v); }
  void set_grabber(u32 offset, f32 v) { rt::write32(cpu(), kGrabber + offset, bits(v)); }
  void set_grabber_word(u32 offset, u32 v) { rt::write32(cpu(), kGrabber + offset, v); }
  void set_common(u32 offset, f32 v) { rt::write32(cpu(), kCommon + offset, bits(v)); }
  void set_answer(Answer a, u32 v) { rt::write32(cpu(), kAnswers + 4 * a, v); }
  void set_float_answer(Answer a, f32 v) { set_answer(a, bits(v)); }
  // The world point lb_8000B1CC reports for a joint.
  void place_joint(u32 joint, f32 x, f32 y, f32 z);
  void set_bits(u32 offset, u8 mask, bool on);
  u32 word(u32 offset) { return rt::read32(cpu(), kVictim + offset); }
  f32 field(u32 offset) { return std::bit_cast<f32>(word(offset)); }
  u8 byte(u32 offset) { return rt::read8(cpu(), kVictim + offset); }

  // One clean lockstep check of addr with r3, r4, ... set.
  u32 check(std::string_view what, u32 addr, std::initializer_list<u32> args);

  testing::LockstepBench bench;
  std::map<u32, u64> counts;
};

}  // namespace korv::game::held_bench
