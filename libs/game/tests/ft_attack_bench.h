#pragma once
// Lockstep bench of the fighters' attack, dodge and ledge states: the unit's
// guest code written from its steps at the real addresses, every callee a
// stand-in that logs its argument registers, LR, CR bit 6 and r1 in guest memory
// (so a wrong argument, order or site shows in the comparison and can be read
// back) and answers r3 (and f1) from a queue the test fills, and the fighter
// records at fixed guest addresses.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string_view>
#include <vector>

#include "game/testing/lockstep_bench.h"
#include "ppc/fp_bits.h"
#include "testing/guest_code.h"

namespace korv::game::ft_attack_test {

inline constexpr u32 kGObj = 0x80A00000;
inline constexpr u32 kFighter = 0x80A10000;
inline constexpr u32 kCommon = 0x80A30000;  // ftCommonData
inline constexpr u32 kItem = 0x80A40000;    // a held item's GObj
inline constexpr u32 kKindData = 0x80A50000;
inline constexpr u32 kScratch = 0x80A60000;  // free for a test's records
inline constexpr u32 kLog = 0x80F00000;
inline constexpr u32 kAnswers = 0x81000000;

// One logged call of a stand-in.
struct LoggedCall {
  u32 target = 0;
  std::vector<u32> r;  // r3 onward, as many as the callee takes
  std::vector<f64> f;  // f1 onward
  u32 lr = 0;
  u32 cr6 = 0;
  u32 sp = 0;
};

class FtBench {
 public:
  // Loads the code, places the stand-ins, then registers the unit's ports
  // (so a function of the unit is never replaced by a stand-in).
  FtBench(const korv::testing::GuestCode& code, std::string_view unit);

  rt::Cpu& cpu() { return bench_.cpu(); }
  void u8_at(u32 addr, u8 v);
  void u16_at(u32 addr, u16 v);
  void u32_at(u32 addr, u32 v);
  void f32_at(u32 addr, f32 v);
  u32 word(u32 addr);
  f32 single(u32 addr);

  // The r3 (f1) results of the stand-in at target, call by call; the last
  // one repeats.
  void answer(u32 target, std::initializer_list<u32> r3s);
  void answer_f1(u32 target, std::initializer_list<f32> f1s);
  // Words the stand-in at target stores at its r4 on each call.
  void fill_r4(u32 target, std::initializer_list<u32> words);

  // One lockstep check of addr with r3 (other argument registers as the
  // test set them), expected clean, from an empty log and the answers'
  // first; then the calls the interpreted code made.
  void check(u32 addr, u32 r3 = kGObj);
  std::vector<LoggedCall> calls();
  std::vector<u32> targets();

 private:
  testing::LockstepBench bench_;
};

// A test run in the floating-point mode of its parameter (kBothFpModes),
// back to the console's after it.
class FpModeTest : public ::testing::TestWithParam<u8> {
 protected:
  FpModeTest() { ppc::set_fp_mode(GetParam()); }
  ~FpModeTest() override { ppc::set_fp_mode(ppc::kConsoleSemantics); }
};
inline const auto kBothFpModes = ::testing::Values(ppc::kConsoleSemantics, ppc::kHostSemantics);

}  // namespace korv::game::ft_attack_test
