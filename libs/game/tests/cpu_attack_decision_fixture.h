#pragma once
// What the CPU attack unit's behaviour tests share: the unit registered on
// the port fixture, a fighter and a target, call sites planted as `bl` words
// in the guest order of the calls, stand-ins that answer a value (r3 or f1),
// the bytes pushed through the two command pushers, and readers of memory.
#include <gtest/gtest.h>

#include <bit>
#include <functional>
#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/records/fighter.h"
#include "game/records/fighter_cpu.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::cpu_attack_test {

inline constexpr u32 kFp = 0x80610000;
inline constexpr u32 kTarget = 0x80614000;
inline constexpr u32 kOwnGObj = 0x80618000;

namespace fn {
inline constexpr u32 ftCo_800B5AB0 = 0x800B5AB0;
inline constexpr u32 ftCo_800B658C = 0x800B658C;
inline constexpr u32 ftCo_800B732C = 0x800B732C;
inline constexpr u32 ftCo_800B7638 = 0x800B7638;
inline constexpr u32 ftCo_800B77E8 = 0x800B77E8;
inline constexpr u32 ftCo_800B8A9C = 0x800B8A9C;
inline constexpr u32 ftCo_800B9020 = 0x800B9020;
inline constexpr u32 ftCo_800B9504 = 0x800B9504;
inline constexpr u32 ftCo_800BB104 = 0x800BB104;
inline constexpr u32 ftCo_800BB220 = 0x800BB220;
inline constexpr u32 ftCo_800BB768 = 0x800BB768;
inline constexpr u32 ftCo_800BB9B4 = 0x800BB9B4;

inline constexpr u32 lbColl_80006094 = 0x80006094;
inline constexpr u32 lbColl_8000ACFC = 0x8000ACFC;
inline constexpr u32 lb_8000D008 = 0x8000D008;
inline constexpr u32 mpCheckCeiling = 0x8004F8A4;
inline constexpr u32 mpCheckAll = 0x80052508;
inline constexpr u32 ftLib_IsFighter = 0x80086960;
inline constexpr u32 ftCo_800A0098 = 0x800A0098;
inline constexpr u32 ftCo_800A0C8C = 0x800A0C8C;
inline constexpr u32 ftCo_800A0FB0 = 0x800A0FB0;
inline constexpr u32 ftCo_800A1AB4 = 0x800A1AB4;
inline constexpr u32 ftCo_800A1C44 = 0x800A1C44;
inline constexpr u32 ftCo_800A1CA8 = 0x800A1CA8;
inline constexpr u32 ftCo_800A28D0 = 0x800A28D0;
inline constexpr u32 ftCo_800A2998 = 0x800A2998;
inline constexpr u32 ftCo_800A2BD4 = 0x800A2BD4;
inline constexpr u32 ftCo_800A2C08 = 0x800A2C08;
inline constexpr u32 ftCo_800A3134 = 0x800A3134;
inline constexpr u32 ftCo_800A3200 = 0x800A3200;
inline constexpr u32 ftCo_IsAlly = 0x800A3844;
inline constexpr u32 ftCo_800A4E8C = 0x800A4E8C;
inline constexpr u32 ftCo_800A5980 = 0x800A5980;
inline constexpr u32 ftCo_800A59E4 = 0x800A59E4;
inline constexpr u32 ftCo_800B463C = 0x800B463C;
inline constexpr u32 ftCo_800B46B8 = 0x800B46B8;
inline constexpr u32 ftCo_800B4880 = 0x800B4880;
inline constexpr u32 ftCo_800B4AB0 = 0x800B4AB0;
inline constexpr u32 ftCo_800B52AC = 0x800B52AC;
inline constexpr u32 ftCo_800B630C = 0x800B630C;
inline constexpr u32 ftCo_800B63D8 = 0x800B63D8;
inline constexpr u32 ftCo_800B885C = 0x800B885C;
inline constexpr u32 ftCo_800B89CC = 0x800B89CC;
inline constexpr u32 ftCo_800B920C = 0x800B920C;
inline constexpr u32 ftCo_800B92D4 = 0x800B92D4;
inline constexpr u32 ftCo_800B9340 = 0x800B9340;
inline constexpr u32 ftCo_800B9CBC = 0x800B9CBC;
inline constexpr u32 ftCo_800B9F6C = 0x800B9F6C;
inline constexpr u32 ftCo_800B9F90 = 0x800B9F90;
inline constexpr u32 ftCo_800BA080 = 0x800BA080;
inline constexpr u32 ftCo_800BA160 = 0x800BA160;
inline constexpr u32 ftCo_800BA224 = 0x800BA224;
inline constexpr u32 ftCo_800BA2E8 = 0x800BA2E8;
inline constexpr u32 it_8026C1B4 = 0x8026C1B4;
inline constexpr u32 TUL_Randf = 0x80380528;
inline constexpr u32 assert_fn = 0x80388220;
}  // namespace fn

// The guest's integer-to-float bias (high word 0x43300000).
inline constexpr u32 kIntBias = 0x804D8A10;

inline u32 bl(u32 from, u32 to) { return 0x48000001u | ((to - from) & 0x03FFFFFCu); }
inline u32 bits(f32 v) { return std::bit_cast<u32>(v); }

// Thrown by the assert stand-in: the guest assert does not return.
struct GuestAssert {};

class CpuAttackFixture : public ::testing::Test {
 public:
  CpuAttackFixture() {
    fx.register_unit("vantor/ft/ftcpuattack");
    stand_in(fn::ftCo_800B463C, [this](rt::Cpu& cpu) { pushed.push_back(cpu.regs.gpr[4] & 0xFF); });
    stand_in(fn::ftCo_800B46B8, [this](rt::Cpu& cpu) {
      pushed.push_back(cpu.regs.gpr[4] & 0xFF);
      pushed.push_back(cpu.regs.gpr[5] & 0xFF);
    });
    stand_in(fn::assert_fn, [](rt::Cpu&) { throw GuestAssert{}; });
    fx.set_f64(kIntBias, std::bit_cast<f64>(u64(0x4330000080000000)));
    fx.set_u32(kFp + fighter::gobj, kOwnGObj);
  }

  // One stand-in per callee: it answers r3 as `answer` set it, then runs
  // its effect.
  void stand_in(u32 addr, std::function<void(rt::Cpu&)> effect = nullptr) {
    if (effect) effects[addr] = std::move(effect);
    if (!stood_in.insert(addr).second) return;
    fx.stub(addr, [this, addr](rt::Cpu& cpu) {
      if (const auto a = answers.find(addr); a != answers.end()) cpu.regs.gpr[3] = a->second;
      if (const auto e = effects.find(addr); e != effects.end()) e->second(cpu);
    });
  }
  void answer(u32 addr, u32 value) {
    answers[addr] = value;
    stand_in(addr);
  }
  void answer_float(u32 addr, f64 value) {
    stand_in(addr, [value](rt::Cpu& cpu) { cpu.regs.fpr[1] = {value, value}; });
  }
  // Answers each call in turn from `values` (the last one repeats).
  void answer_floats(u32 addr, std::vector<f64> values) {
    auto next = std::make_shared<std::size_t>(0);
    stand_in(addr, [values, next](rt::Cpu& cpu) {
      const f64 v = values[std::min(*next, values.size() - 1)];
      ++*next;
      cpu.regs.fpr[1] = {v, v};
    });
  }
  // The guest code of `function`: one bl to each callee in the order given
  // (the guest's order of its call sites), then a blr; each callee gets a
  // stand-in.
  void plant(u32 function, const std::vector<u32>& callees) {
    u32 at = function;
    for (const u32 callee : callees) {
      fx.set_u32(at, bl(at, callee));
      at += 4;
      stand_in(callee);
    }
    fx.set_u32(at, 0x4E800020);
  }
  u32 run(u32 addr, u32 r3 = kFp, u32 r4 = 0, u32 r5 = 0) {
    fx.cpu().regs.gpr[3] = r3;
    fx.cpu().regs.gpr[4] = r4;
    fx.cpu().regs.gpr[5] = r5;
    last_log = fx.call(addr);
    return fx.cpu().regs.gpr[3];
  }
  // Forgets what the last run recorded, for the next case of a table.
  void reset_records() {
    fx.clear_calls();
    pushed.clear();
  }
  std::vector<u32> callees() const {
    std::vector<u32> out;
    for (const auto& c : fx.calls())
      if (c.target != fn::ftCo_800B463C && c.target != fn::ftCo_800B46B8) out.push_back(c.target);
    return out;
  }
  std::size_t count_of(u32 target) const { return fx.calls_to(target).size(); }
  std::vector<u32> offsets(u32 caller, u32 target) const { return testing::return_offsets(fx, caller, target); }
  u32 word(u32 addr) { return rt::read32(fx.cpu(), addr); }
  u8 byte(u32 addr) { return rt::read8(fx.cpu(), addr); }
  f32 single(u32 addr) { return std::bit_cast<f32>(word(addr)); }
  std::vector<u32> list(u32 entries, u32 count) {
    std::vector<u32> out;
    for (u32 i = 0; i < byte(kFp + count); ++i) out.push_back(word(kFp + entries + 4 * i));
    return out;
  }
  std::vector<u32> excluded() { return list(fighter_cpu::excluded_attacks, fighter_cpu::excluded_attack_count); }
  std::vector<u32> allowed() { return list(fighter_cpu::allowed_attacks, fighter_cpu::allowed_attack_count); }
  void set_pos(u32 fighter, f32 x, f32 y) {
    fx.set_f32(fighter + fighter::cur_pos, x);
    fx.set_f32(fighter + fighter::cur_pos + 4, y);
  }
  // The addresses the last run stored to, in order, each once per store.
  std::vector<u32> store_addresses() const {
    std::vector<u32> out;
    for (const auto& text : testing::store_texts(last_log)) out.push_back(u32(std::stoul(text.substr(0, 8), nullptr, 16)));
    return out;
  }

  testing::PortFixture fx;
  mem::WriteLog last_log;
  std::vector<u32> pushed;
  std::map<u32, u32> answers;
  std::map<u32, std::function<void(rt::Cpu&)>> effects;
  std::set<u32> stood_in;
};

}  // namespace korv::game::cpu_attack_test
