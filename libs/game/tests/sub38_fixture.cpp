/*
 * Builds the guest-side world that the sub38 tests run in: a port fixture with stubbed callees,
 * and a Scene that lays out joints, objects, effects and argument lists in guest memory. A test
 * first takes a fixture, which also makes a guest assert fatal, and then adds stubs and a Scene on
 * top. Scene hands out addresses from one moving pointer, and its builders write records by raw
 * offset, so those offsets must match what the code under test reads.
 */
#include "guest_branch.h"
#include "sub38_fixture.h"

#include <cmath>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "base/fatal.h"

namespace korv::game::sub38_tests {

namespace {
// Fixture records live above the game's data and below the stack.
constexpr u32 kSceneBase = 0x80A00000;
// The scene ends at 0x80B00000, exactly where the process list heads begin, so the room check in
// alloc also keeps records off them.
constexpr u32 kSceneSize = 0x00100000;
constexpr u32 kProcessListHeads = 0x80B00000;
}  // namespace

// Used both by the __assert stub and by the tests' expected texts, so the two cannot drift apart.
std::string assert_text(u32 file, u32 line, u32 expression) {
  return fmt::format("__assert({:#010x}, {}, {:#010x})", file, line, expression);
}

std::unique_ptr<testing::PortFixture> fixture(std::initializer_list<const char*> units) {
  auto f = std::make_unique<testing::PortFixture>();
  for (const char* unit : units) f->register_unit(unit);
  f->stub(at::__assert, [](rt::Cpu& c) {
    vozaz(assert_text(c.regs.gpr[3], c.regs.gpr[4], c.regs.gpr[5]).c_str());
  });
  f->stub(at::OSReport);
  rt::write8(f->cpu(), at::TUL_GObj_JObjKind, kJObjKind);
  rt::write32(f->cpu(), at::TUL_GObjPLinkHead, kProcessListHeads);
  return f;
}

// Returns the address of the next 4-byte word in r3, not the word itself. With a count of 2 it
// gives save + 8 and stores 3. Once all eight registers are used, it takes words from the overflow
// area, aligned up to 4. The requested type is ignored, so wider arguments are not handled.
void guest_va_arg(rt::Cpu& c) {
  const u32 list = c.regs.gpr[3];
  const u8 used = rt::read8(c, list);
  if (used < 8) {
    c.regs.gpr[3] = rt::read32(c, list + 8) + 4 * used;
    rt::write8(c, list, u8(used + 1));
  } else {
    rt::write8(c, list, 8);
    const u32 overflow = (rt::read32(c, list + 4) + 3) & ~3u;
    c.regs.gpr[3] = overflow;
    rt::write32(c, list + 4, overflow + 4);
  }
}

void stub_va_arg(testing::PortFixture& f) { f.stub(at::__va_arg, guest_va_arg); }

void stub_cvt_fp2unsigned(testing::PortFixture& f) {
  f.stub(at::__cvt_fp2unsigned, [](rt::Cpu& c) {
    const f64 x = c.regs.fpr[1].ps0;
    // NaN has to be caught here: it would fail the test below zero too and reach the cast, which
    // is undefined for it. 3.9 gives 3 and -0.5 gives 0.
    if (std::isnan(x) || x >= 4294967296.0)
      c.regs.gpr[3] = 0xFFFFFFFF;
    else if (x < 0)
      c.regs.gpr[3] = 0;
    else
      c.regs.gpr[3] = u32(x);
  });
}

void plant_calls(testing::PortFixture& f, u32 function, std::initializer_list<u32> callees, u32 copies) {
  u32 at = function;
  for (const u32 callee : callees) {
    for (u32 i = 0; i < copies; ++i, at += 4) f.set_u32(at, bl_word(at, callee));
  }
  // After the direct calls comes one blrl, a site for a call through a pointer.
  f.set_u32(at, 0x4E800021);
}

// The last result repeats once the list is used up: {5, 7} gives 5, 7, 7. The list must not be
// empty, since size() - 1 would wrap.
void stub_returning(testing::PortFixture& f, u32 addr, std::vector<u32> results) {
  auto calls = std::make_shared<std::size_t>(0);
  f.stub(addr, [results = std::move(results), calls](rt::Cpu& c) {
    const std::size_t i = *calls < results.size() ? *calls : results.size() - 1;
    c.regs.gpr[3] = results[i];
    ++*calls;
  });
}

void expect_calls(const testing::PortFixture& f, const std::vector<ExpectedCall>& want, u32 skip) {
  std::vector<testing::StubCall> got;
  for (const auto& c : f.calls())
    if (c.target != skip) got.push_back(c);
  // Stops here on a length mismatch, because the loop indexes both lists together.
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE(fmt::format("call {}", i));
    EXPECT_EQ(got[i].target, want[i].target);
    EXPECT_EQ(got[i].lr, want[i].lr);
    for (std::size_t k = 0; k < want[i].r.size(); ++k) EXPECT_EQ(got[i].arg(3 + u32(k)), want[i].r[k]) << k;
  }
}

Scene::Scene(testing::PortFixture& fixture) : f(fixture), next_(kSceneBase) {}

u32 Scene::alloc(u32 size) {
  const u32 addr = next_;
  // Rounds up to 16 bytes, so a 44-byte effect takes 48. Nothing is ever given back.
  next_ += (size + 15) & ~15u;
  if (next_ > kSceneBase + kSceneSize) vozaz("the test scene ran out of room");
  return addr;
}

u32 Scene::joint(u32 flags, u32 parent) {
  const u32 j = alloc(0x80);
  f.set_u32(j + 0x0C, parent);
  f.set_u32(j + 0x14, flags);
  set_vec(j + 0x2C, 1.0f, 1.0f, 1.0f);
  return j;
}

u32 Scene::gobj(u32 user_data, u32 object, bool joint_kind) {
  const u32 g = alloc(0x40);
  f.set_u8(g + 0x06, object != 0 && joint_kind ? kJObjKind : 0x03);
  f.set_u32(g + 0x28, object);
  f.set_u32(g + 0x2C, user_data);
  return g;
}

u32 Scene::effect(u32 gobj, u32 owner) {
  const u32 e = alloc(44);
  f.set_u32(e + 0x04, gobj);
  f.set_u32(e + 0x08, owner);
  // Links the object back to its effect through the user data slot.
  if (gobj != 0) f.set_u32(gobj + 0x2C, e);
  return e;
}

u32 Scene::effect_with_joint(u32 owner, u32 joint_flags) {
  const u32 j = joint(joint_flags);
  const u32 g = gobj(0, j);
  return effect(g, owner);
}

u32 Scene::effect_joint(u32 effect) { return rt::read32(f.cpu(), rt::read32(f.cpu(), effect + 4) + 0x28); }

void Scene::process_lists(const std::vector<u32>& list11, const std::vector<u32>& list12) {
  auto chain = [this](const std::vector<u32>& list, u32 head) {
    f.set_u32(head, list.empty() ? 0 : list.front());
    for (std::size_t i = 0; i < list.size(); ++i) f.set_u32(list[i] + 8, i + 1 < list.size() ? list[i + 1] : 0);
  };
  // Heads are 4-byte pointers indexed by list number: 11 * 4 = 44 and 12 * 4 = 48.
  chain(list11, kProcessListHeads + 44);
  chain(list12, kProcessListHeads + 48);
}

// Builds a list as if used registers were already consumed. With used 6 and three words, two go to
// save + 24 and + 28 and the third to the start of the overflow area. Keep used at 8 or below, or
// the first word misses the place the overflow pointer names.
u32 Scene::va_list(u32 used, const std::vector<u32>& words) {
  const u32 save = alloc(32 + 64);
  const u32 overflow = alloc(64);
  const u32 list = alloc(12);
  for (std::size_t i = 0; i < words.size(); ++i) {
    const u32 slot = used + u32(i);
    f.set_u32(slot < 8 ? save + 4 * slot : overflow + 4 * (slot - 8), words[i]);
  }
  f.set_u8(list, u8(used));
  f.set_u8(list + 1, 0);
  f.set_u32(list + 4, overflow);
  f.set_u32(list + 8, save);
  return list;
}

void Scene::set_vec(u32 addr, f32 x, f32 y, f32 z) {
  f.set_f32(addr, x);
  f.set_f32(addr + 4, y);
  f.set_f32(addr + 8, z);
}

}  // namespace korv::game::sub38_tests
