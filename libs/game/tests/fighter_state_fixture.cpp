#include "fighter_state_fixture.h"

#include <bit>

#include <fmt/format.h>

#include "guest_branch.h"
#include "rt/access.h"

namespace korv::game::ft_state_test {

u32 bits(f32 v) { return std::bit_cast<u32>(v); }

FighterStateFixture::FighterStateFixture() {
  f.set_u32(kGObj + 0x2C, kFighter);
  f.set_u32(kFighter, kGObj);
  f.set_u32(kCommonDataPointer, kCommonData);
  set_field(0x2C, 1.0f);  // facing right
}

// Call 1 of a function at 0x80001000 is planted at 0x80001004 and returns to 0x80001008, which is
// what site(function, 1) gives.
void FighterStateFixture::plant_sites(u32 function, const std::vector<u32>& callees) {
  for (u32 i = 0; i < callees.size(); ++i) {
    const u32 at = function + 4 * i;
    f.set_u32(at, callees[i] == kPointerCall ? 0x4E800021u : bl_word(at, callees[i]));
  }
  f.set_u32(function + 4 * u32(callees.size()), 0x4E800020);
}

void FighterStateFixture::plant(u32 function, const std::vector<u32>& callees, const std::set<u32>& real) {
  plant_sites(function, callees);
  for (const u32 c : callees)
    if (c != kPointerCall && !real.count(c)) stand_in(c);
}

void FighterStateFixture::stand_in(u32 addr, std::function<void(rt::Cpu&)> effect) {
  // Stored before the early return, so a later call can replace the effect although the stub is
  // placed once; a null effect keeps the old one.
  if (effect) effects_[addr] = std::move(effect);
  if (!stood_in_.insert(addr).second) return;
  // Both maps are searched at call time, so an answer set after planting still counts. The stub
  // holds this, so the fixture must not move or die before the calls.
  f.stub(addr, [this, addr](rt::Cpu& cpu) {
    // An effect alone leaves r3 as the call handed it on (the effect may
    // answer); an answer, or a plain stand-in, sets it first.
    const auto answer = answers_.find(addr);
    const auto effect = effects_.find(addr);
    if (answer != answers_.end()) cpu.regs.gpr[3] = answer->second;
    else if (effect == effects_.end()) cpu.regs.gpr[3] = 0;
    if (effect != effects_.end()) effect->second(cpu);
  });
}

void FighterStateFixture::answer(u32 addr, u32 result) {
  answers_[addr] = result;
  stand_in(addr);
}

void FighterStateFixture::float_stand_in(u32 addr, f64 (*fn)(f64)) {
  stand_in(addr, [fn](rt::Cpu& cpu) {
    const f64 v = f64(f32(fn(cpu.regs.fpr[1].ps0)));
    cpu.regs.fpr[1] = {v, v};
  });
}

void FighterStateFixture::float_stand_in(u32 addr, f64 (*fn)(f64, f64)) {
  stand_in(addr, [fn](rt::Cpu& cpu) {
    const f64 v = f64(f32(fn(cpu.regs.fpr[1].ps0, cpu.regs.fpr[2].ps0)));
    cpu.regs.fpr[1] = {v, v};
  });
}

void FighterStateFixture::run(u32 addr, u32 r3) {
  f.cpu().regs.gpr[3] = r3;
  log = f.call(addr);
}

f32 FighterStateFixture::single(u32 addr) { return std::bit_cast<f32>(rt::read32(f.cpu(), addr)); }
u32 FighterStateFixture::word(u32 offset) { return rt::read32(f.cpu(), kFighter + offset); }
u8 FighterStateFixture::byte(u32 offset) { return rt::read8(f.cpu(), kFighter + offset); }
f32 FighterStateFixture::field(u32 offset) { return single(kFighter + offset); }
void FighterStateFixture::set_field(u32 offset, f32 v) { f.set_f32(kFighter + offset, v); }
void FighterStateFixture::common(u32 offset, f32 v) { f.set_f32(kCommonData + offset, v); }

std::vector<std::string> FighterStateFixture::fighter_stores() const {
  // 0x80610000 >> 16 gives the prefix "8061", so stores from 0x80610000 to 0x8061FFFF pass.
  const std::string record = fmt::format("{:04X}", kFighter >> 16);
  std::vector<std::string> out;
  for (const std::string& s : testing::store_texts(log))
    if (s.rfind(record, 0) == 0) out.push_back(s);
  return out;
}

std::vector<StateChange> FighterStateFixture::state_changes() const {
  std::vector<StateChange> out;
  for (const testing::StubCall& c : f.calls_to(kChangeMotionState))
    out.push_back({c.arg(3), c.arg(4), c.arg(5), c.arg(6), c.farg(1), c.farg(2), c.farg(3), c.lr});
  return out;
}

std::vector<u32> FighterStateFixture::targets_since(std::size_t before) const {
  std::vector<u32> out;
  for (std::size_t i = before; i < f.calls().size(); ++i) out.push_back(f.calls()[i].target);
  return out;
}

}  // namespace korv::game::ft_state_test
