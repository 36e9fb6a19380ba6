#pragma once
// What Quenti's lockstep tests share: a bench with the guest code and the
// unit's ports, the fighter with its attribute block and parts table, the
// small-data constants the guest code reads, stand-ins that log their calls
// and answer r3 and f1 from slots, and one clean check per call.
#include <gtest/gtest.h>

#include <bit>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "ft_damage_call_log.h"
#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "ppc/fp_bits.h"
#include "rt/access.h"
#include "testing/guest_code.h"

namespace korv::game::ft_quenti_lockstep {

inline constexpr u32 kGObj = 0x80A00000, kFighter = 0x80A10000, kAttrs = 0x80A30000, kParts = 0x80A40000;
inline constexpr u32 kJoints = 0x80A50000, kAnswers = 0x80980000, kSda2 = 0x804DF9E0;

inline u32 bits(f32 v) { return std::bit_cast<u32>(v); }

template <u32 Target, u32 Slot, u32 Ints, u32 Floats, bool Cr6 = false>
constexpr rt::HostFn stand_in = testing::answering_stand_in<Target, kAnswers, Slot, Ints, Floats, Cr6>;

class Bench {
 public:
  Bench(const korv::testing::GuestCode& code, std::string_view unit) {
    bench.load(code);
    bench.register_unit(unit);
    rt::Cpu& c = cpu();
    c.regs.gpr[2] = kSda2;
    const std::pair<u32, u32> constants[] = {
        {0x7000, bits(0.0f)}, {0x6FFC, bits(1.0f)}, {0x6FF8, 0x3FC90FDB},   {0x6FF4, bits(2.0f)},
        {0x6FF0, 0x40490FDB}, {0x6FEC, 0x3C8EFA35}, {0x6FE8, bits(90.0f)},  {0x6FE4, bits(-1.0f)},
        {0x6FE0, 0x43300000}, {0x6FDC, 0x80000000}, {0x6FD8, bits(180.0f)}, {0x6FD4, bits(3.0f)},
        {0x6FD0, bits(0.1f)}, {0x6FC8, 0x400921FB}, {0x6FC4, 0x54442D18},   {0x6FC0, 0x3F59999A},
        {0x6FBC, 0x3F9DC290}, {0x6FB8, 0x40886F69}, {0x6FB4, 0x3C5ED28A},   {0x6FB0, 0x40080000},
        {0x6FAC, 0x00000000},
    };
    for (const auto& [off, v] : constants) rt::write32(c, kSda2 - off, v);
    rt::write32(c, kGObj + 0x2C, kFighter);
    rt::write32(c, kFighter, kGObj);
    rt::write32(c, kFighter + 0x2D4, kAttrs);
    rt::write32(c, kFighter + 0x5E8, kParts);
    for (u32 i = 0; i < 64; ++i) rt::write32(c, kParts + 16 * i, kJoints + 0x100 * i);
  }

  rt::Cpu& cpu() { return bench.cpu(); }
  void port(u32 addr, rt::HostFn host, rt::ReturnKind kind) { bench.register_port(addr, host, kind); }
  void f_at(u32 offset, f32 v) { rt::write32(cpu(), kFighter + offset, bits(v)); }
  void w_at(u32 offset, u32 v) { rt::write32(cpu(), kFighter + offset, v); }
  void b_at(u32 offset, u8 v) { rt::write8(cpu(), kFighter + offset, v); }
  void attr(u32 offset, f32 v) { rt::write32(cpu(), kAttrs + offset, bits(v)); }
  void attr_word(u32 offset, u32 v) { rt::write32(cpu(), kAttrs + offset, v); }
  void answer(u32 slot, u32 r3, f32 f1 = 0.0f) {
    rt::write32(cpu(), kAnswers + 8 * slot, r3);
    rt::write32(cpu(), kAnswers + 8 * slot + 4, bits(f1));
  }
  // One clean check of addr with r3 = the GObj (and r4 as given).
  void check(u32 addr, const std::string& what, u32 r4 = 0) {
    rt::write32(cpu(), testing::kDamageCallLog, 0);
    cpu().regs.fpscr = 0;
    testing::expect_clean_check(bench, checked, what, addr, {kGObj, r4});
  }

  testing::LockstepBench bench;
  std::map<u32, u64> checked;
};

}  // namespace korv::game::ft_quenti_lockstep
