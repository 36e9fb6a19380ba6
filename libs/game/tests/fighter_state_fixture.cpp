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
}

void FighterStateFixture::plant_sites(u32 function, const std::vector<u32>& callees) {
  for (u32 i = 0; i < callees.size(); ++i) {
    const u32 at = function + 4 * i;
    f.set_u32(at, callees[i] == kPointerCall ? 0x4E800021u : bl_word(at, callees[i]));
  }
  f.set_u32(function + 4 * u32(callees.size()), 0x4E800020);
}

void FighterStateFixture::plant(u32 function, const std::vector<u32>& callees) {
  plant_sites(function, callees);
  for (const u32 c : callees)
    if (c != kPointerCall) answer(c, 0);
}

void FighterStateFixture::stand_in(u32 addr, std::function<void(rt::Cpu&)> effect) {
  if (stood_in_.insert(addr).second) f.stub(addr, std::move(effect));
}

void FighterStateFixture::answer(u32 addr, u32 result) {
  stand_in(addr, [result](rt::Cpu& cpu) { cpu.regs.gpr[3] = result; });
}

void FighterStateFixture::run(u32 addr, u32 r3) {
  f.cpu().regs.gpr[3] = r3;
  log = f.call(addr);
}

f32 FighterStateFixture::single(u32 addr) { return std::bit_cast<f32>(rt::read32(f.cpu(), addr)); }

std::vector<std::string> FighterStateFixture::fighter_stores() const {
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

std::vector<u32> FighterStateFixture::order() const {
  std::vector<u32> out;
  for (const testing::StubCall& c : f.calls()) out.push_back(c.target);
  return out;
}

}  // namespace korv::game::ft_state_test
