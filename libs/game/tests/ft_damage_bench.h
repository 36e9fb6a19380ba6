#pragma once
// Lockstep bench of the frozen and lying states: guest code written from the
// functions' steps at their guest addresses, the callees stand-ins that
// answer r3 and f1 from an answer record and log the arguments they take
// (and CR bit 6 for a variadic call) in guest memory, so that a wrong
// argument shows in the comparison; the fighter records at fixed guest
// addresses.
#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <string_view>

#include "game/testing/lockstep_bench.h"
#include "ppc/fp_bits.h"
#include "testing/guest_code.h"

namespace korv::game::ft_damage_tests {

inline constexpr u32 kGObj = 0x80A00000;
inline constexpr u32 kFighter = 0x80A10000;
inline constexpr u32 kCommon = 0x80A30000;   // ftCommonData
inline constexpr u32 kScratch = 0x80A60000;  // free for a test's records
inline constexpr u32 kLog = 0x80F00000;      // cursor, then 64-byte entries
inline constexpr u32 kAnswers = 0x81000000;  // per stand-in: f32 f1, u32 r3
inline constexpr u32 kFloorAnswer = 0x81000F00;  // the floor look-up's record

struct Callee {
  u32 addr;
  u32 ints = 1;      // argument registers logged from r3 on
  u32 floats = 0;    // from f1 on
  bool cr6 = false;  // variadic: CR bit 6 logged
};

// A suite of lockstep tests that runs each test in both floating-point modes.
struct FpModes : ::testing::TestWithParam<u8> {
  void SetUp() override { ppc::set_fp_mode(GetParam()); }
  void TearDown() override { ppc::set_fp_mode(ppc::kConsoleSemantics); }
};
inline constexpr u8 kFpModes[] = {ppc::kConsoleSemantics, ppc::kHostSemantics};

class DamageBench {
 public:
  DamageBench(std::initializer_list<const korv::testing::GuestCode*> code, std::string_view unit,
              std::initializer_list<Callee> callees);

  rt::Cpu& cpu() { return bench_.cpu(); }
  void u8_at(u32 addr, u8 v);
  void u32_at(u32 addr, u32 v);
  void f32_at(u32 addr, f32 v);
  void f_at(u32 offset, f32 v) { f32_at(kFighter + offset, v); }
  void cd_at(u32 offset, f32 v) { f32_at(kCommon + offset, v); }
  // What the stand-in at callee answers on every call.
  void answer(u32 callee, u32 r3, f32 f1 = 0.0f);

  // One lockstep check of addr with r3 (other argument registers as the
  // test set them), expected clean, from an empty log.
  void check(u32 addr, u32 r3 = kGObj);

 private:
  testing::LockstepBench bench_;
  std::map<u32, u32> answer_at_;
  std::map<u32, u64> checks_;
};

}  // namespace korv::game::ft_damage_tests
