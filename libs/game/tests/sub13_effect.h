#pragma once
// The effect units' tests share: the allocation hooks installed as a bump
// allocator, memset and powf stand-ins, on the port fixture (Effect) and in a
// lockstep bench with the unit's guest code (EffectBench), frames of noise
// with full-scale and sign-boundary samples, and both floating-point modes.
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>

#include "game/testing/lockstep_bench.h"
#include "sub13_audio.h"

namespace korv::game::sub13 {

// The hook words name these stand-ins; the allocator hands out 32-byte
// aligned blocks from kArena on.
inline constexpr u32 kAllocHook = 0x80613000, kFreeHook = 0x80613100;
inline constexpr u32 kArena = 0x80700000;

// The port fixture with "Alloc", "Free", "memset" and "powf" stand-ins.
class Effect : public Audio {
 public:
  explicit Effect(std::initializer_list<std::string_view> units);

 private:
  u32 next_ = kArena;
};

class EffectBench {
 public:
  EffectBench(const korv::testing::GuestCode& code, std::string_view unit);
  rt::Cpu& cpu() { return bench_.cpu(); }
  // Calls addr in lockstep with r3.. and f1.. set; expects one clean check.
  void check(const std::string& what, u32 addr, std::initializer_list<u32> args, std::initializer_list<f64> fargs = {});
  void w32(u32 at, u32 v);
  void f32w(u32 at, f32 v);
  u32 r32(u32 at);
  // n samples at `at`: noise of frame `seed` shifted right by `shift`, with
  // full-scale and sign-boundary samples mixed in.
  void noise(u32 at, u32 n, u32 seed, u32 shift);
  void silence(u32 at, u32 n);

 private:
  testing::LockstepBench bench_;
  std::map<u32, u64> checks_;
};

// Sets a floating-point mode for a scope.
struct FpModeScope {
  explicit FpModeScope(u8 mode);
  ~FpModeScope();
};
extern const u8 kFpModes[2];

}  // namespace korv::game::sub13
