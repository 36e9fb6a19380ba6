/*
 * Sets up guest code for a test, runs it and reads back what it did. The constructor registers the
 * units before it plants their call sites; a test then stubs callees, calls a guest address and
 * reads guest memory or the recorded calls. All of it works on the one fixture and its CPU.
 */
#include "sub14a_fixture.h"

#include <memory>

#include "rt/access.h"
#include "sub14a_sites.h"

namespace korv::game::sub14a {

Services::Services(std::initializer_list<std::string_view> units) {
  for (const std::string_view unit : units) fixture.register_unit(unit);
  plant_sites(fixture.cpu());
}

void Services::answer(u32 addr, u32 result) {
  fixture.stub(addr, [result](rt::Cpu& cpu) { cpu.regs.gpr[3] = result; });
}

void Services::answers(u32 addr, std::vector<u32> results) {
  auto next = std::make_shared<std::size_t>(0);
  fixture.stub(addr, [results = std::move(results), next](rt::Cpu& cpu) {
    // The index stops at the last entry, so {11, 11, 0} gives 11, 11, 0, 0. results must not be
    // empty, as size() - 1 would wrap.
    cpu.regs.gpr[3] = results[std::min(*next, results.size() - 1)];
    ++*next;
  });
}

mem::WriteLog Services::call(u32 addr, std::initializer_list<u32> args) {
  u32 reg = 3;
  for (const u32 a : args) fixture.cpu().regs.gpr[reg++] = a;
  return fixture.call(addr);
}

u32 Services::word(u32 addr) { return rt::read32(fixture.cpu(), addr); }
u16 Services::half(u32 addr) { return rt::read16(fixture.cpu(), addr); }
u8 Services::byte(u32 addr) { return rt::read8(fixture.cpu(), addr); }

std::vector<u32> Services::targets() const {
  std::vector<u32> out;
  for (const testing::StubCall& c : fixture.calls()) out.push_back(c.target);
  return out;
}

std::vector<std::string> stores_in(const mem::WriteLog& log, u32 lo, u32 hi) {
  std::vector<std::string> out;
  const std::vector<std::string> texts = testing::store_texts(log);
  // Relies on store_texts giving one text per store, in log order.
  for (std::size_t i = 0; i < log.size(); ++i)
    if (log[i].addr >= lo && log[i].addr < hi) out.push_back(texts[i]);
  return out;
}

}  // namespace korv::game::sub14a
