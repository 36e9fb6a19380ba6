#pragma once
// Lockstep checks of the engine's camera, fog, shadow, text and sprite ports
// against guest code written from their steps: the bench with the guest
// code loaded and the units registered, the calls of the other functions
// planted, stand-in callees that log the argument registers they are given
// to guest memory (so that a difference in what the port passes shows as a
// difference in memory), a hardware handler that takes the GX FIFO's words,
// and a check in both floating-point modes.
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "game/testing/lockstep_bench.h"
#include "rt/access.h"

namespace korv::game::sub12 {

// The call log of the stand-ins: a count at kLog, entries of kLogEntry bytes
// from kLog + 16: the callee's address, r3..r10 (words), the return address
// (LR), f1..f8 (doubles).
inline constexpr u32 kLog = 0x80700000;
inline constexpr u32 kLogEntry = 0x70;

struct LoggedCall {
  u32 target = 0;
  std::vector<u32> r;  // r3 ..
  std::vector<f64> f;  // f1 ..
};

class Bench {
 public:
  using Effect = std::function<void(rt::Cpu&)>;
  Bench(const korv::testing::GuestCode& code, const std::vector<std::string_view>& units);
  ~Bench();
  Bench(const Bench&) = delete;
  Bench& operator=(const Bench&) = delete;

  rt::Cpu& cpu() { return bench_.cpu(); }

  // A stand-in at addr: logs its first `ints` integer and `floats` float
  // argument registers, then runs effect (which must depend on guest state
  // only: it runs once for the interpreted code and once for the port).
  void callee(u32 addr, u32 ints, u32 floats, Effect effect = nullptr);
  // The calls logged by the last run.
  std::vector<LoggedCall> log();

  // One lockstep check of addr with the registers as they are.
  testing::CheckResult check(u32 addr);
  // The words the FIFO received, in order.
  const std::vector<u32>& fifo() const { return fifo_; }

  void f(u32 n, f64 v) { cpu().regs.fpr[n] = {v, v}; }
  void w8(u32 a, u8 v) { rt::write8(cpu(), a, v); }
  void w16(u32 a, u16 v) { rt::write16(cpu(), a, v); }
  void w32(u32 a, u32 v) { rt::write32(cpu(), a, v); }
  void w64(u32 a, u64 v) { rt::write64(cpu(), a, v); }
  void wf(u32 a, f32 v);
  void wd(u32 a, f64 v);
  void vec(u32 a, f32 x, f32 y, f32 z);
  u32 r32(u32 a) { return rt::read32(cpu(), a); }
  f32 rf(u32 a);

  // The stand-in in slot i, as a plain host function.
  void run_slot(std::size_t i);

 private:
  struct Slot {
    u32 addr, ints, floats;
    Effect effect;
  };
  testing::LockstepBench bench_;
  std::vector<Slot> slots_;
  std::vector<u32> fifo_;
};

// Builds a fresh bench for each floating-point mode, sets it up, checks addr
// once and expects a clean check; then runs `after` on the bench of the
// console mode.
void check_both_modes(const std::function<std::unique_ptr<Bench>()>& make, u32 addr,
                      const std::function<void(Bench&)>& setup, const std::function<void(Bench&)>& after = nullptr);

// Host effects of stand-ins over guest vectors (singles computed on the host,
// the same on both runs).
namespace effects {
void vec_subtract(rt::Cpu& c);     // r5 = r3 - r4
void vec_normalize(rt::Cpu& c);    // r4 = r3 / |r3|
void vec_cross(rt::Cpu& c);        // r5 = r3 x r4
void vec_dot(rt::Cpu& c);          // f1 = r3 . r4
void vec_mag(rt::Cpu& c);          // f1 = |r3|
void vec_scale(rt::Cpu& c);        // r4 = r3 f1
void wobj_position(rt::Cpu& c);    // r4 = the position at r3 + 0x0C
void tanf(rt::Cpu& c);             // f1 = tan(f1) as a single
void atan2f(rt::Cpu& c);           // f1 = atan2(f1, f2) as a single
void cvt_fp2unsigned(rt::Cpu& c);  // r3 = f1 truncated into 0 .. 0xFFFFFFFF
// r3's matrix = a fixed function of f1 and the matrix or vector arguments.
void rotation(rt::Cpu& c);     // PSMTXRotAxisRad(m, axis, angle)
void mult_vec_sr(rt::Cpu& c);  // PSMTXMultVecSR(m, src, dst)
void look_at(rt::Cpu& c);      // C_MTXLookAt(m, eye, up, target)
}  // namespace effects

}  // namespace korv::game::sub12
