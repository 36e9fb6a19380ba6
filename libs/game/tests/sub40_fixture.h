#pragma once
// The particle generators' test scene: the generator unit registered on a
// port fixture, the engine services it calls as stand-ins (a pool handing
// out garbage-filled records, memset clearing, a scripted random source),
// fixture constants, and the guest addresses and record offsets the tests name.
#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "ppc/fp.h"
#include "rt/access.h"

namespace korv::game::sub40_tests {

namespace guest {
constexpr u32 memset = 0x80003100;
constexpr u32 atan2f = 0x80022C30;
constexpr u32 tanf = 0x803261BC;
constexpr u32 cosf = 0x80326240;
constexpr u32 sinf = 0x803263D4;
constexpr u32 PSVECNormalize = 0x80342DB8;
constexpr u32 TUL_JObjUnref = 0x8037115C;
constexpr u32 TUL_JObjSetupMatrixSub = 0x80373078;
constexpr u32 TUL_MtxGetScale = 0x80379F88;
constexpr u32 TUL_ObjAlloc = 0x8037ABC8;
constexpr u32 TUL_ObjFree = 0x8037AD20;
constexpr u32 TUL_ObjAllocInit = 0x8037AD48;
constexpr u32 TUL_SListAllocAndAppend = 0x8037E4B4;
constexpr u32 TUL_SListRemove = 0x8037E67C;
constexpr u32 TUL_Randf = 0x80380528;
constexpr u32 assert_ = 0x80388220;
constexpr u32 tul_80398F0C = 0x80398F0C;
constexpr u32 tul_8039D0A0 = 0x8039D0A0;
constexpr u32 tul_8039D1E4 = 0x8039D1E4;
constexpr u32 tul_8039D1EC = 0x8039D1EC;
constexpr u32 tul_8039D214 = 0x8039D214;
constexpr u32 tul_8039D354 = 0x8039D354;
constexpr u32 tul_8039D3AC = 0x8039D3AC;
constexpr u32 tul_8039D4DC = 0x8039D4DC;
constexpr u32 tul_8039D580 = 0x8039D580;
constexpr u32 tul_8039D5DC = 0x8039D5DC;
constexpr u32 tul_8039D688 = 0x8039D688;
constexpr u32 tul_8039D71C = 0x8039D71C;
constexpr u32 tul_8039D9C8 = 0x8039D9C8;
constexpr u32 tul_8039DAD4 = 0x8039DAD4;
constexpr u32 tul_8039EE24 = 0x8039EE24;
constexpr u32 tul_8039EFAC = 0x8039EFAC;
constexpr u32 tul_8039F05C = 0x8039F05C;
constexpr u32 tul_8039F6CC = 0x8039F6CC;
constexpr u32 psAddGeneratorAppSRT_begin = 0x803A4294;
constexpr u32 psRemoveGeneratorSRT = 0x803A43E8;

// Globals of the generator unit and the bank tables it reads.
constexpr u32 pool = 0x804D0F90;
constexpr u32 id_counter = 0x804D6368;
constexpr u32 peak = 0x804D78DA;
constexpr u32 live = 0x804D78E0;
constexpr u32 update_hook = 0x804D78E8;
constexpr u32 setup_hook = 0x804D78EC;
constexpr u32 psCamera = 0x804D78F0;
constexpr u32 placements = 0x804D78F4;
constexpr u32 cursor = 0x804D78F8;
constexpr u32 head = 0x804D78FC;
constexpr u32 create_hook = 0x804D7900;
constexpr u32 psTexGroupArray = 0x804D0B50;
constexpr u32 bank_counts = 0x804D0D58;
constexpr u32 bank_descs = 0x804D0E5C;
constexpr u32 setup_table = 0x8040C2D8;
constexpr u32 assert_file = 0x8040C2A4;
constexpr u32 assert_condition = 0x8040C2B0;
}  // namespace guest

// Generator record offsets.
namespace gen {
constexpr u32 next = 0x00, kindFlags = 0x04, rate = 0x08, accumulator = 0x0C, jobj = 0x10, life = 0x14;
constexpr u32 flags = 0x16, bank = 0x18, group = 0x19, texGroup = 0x1A, id = 0x1C, param0 = 0x1E, cmdList = 0x20;
constexpr u32 position = 0x24, velocity = 0x30, param1 = 0x3C, param2 = 0x40, param3 = 0x44, radius = 0x48;
constexpr u32 angle = 0x4C, particleCount = 0x50, appSrt = 0x54, userData = 0x58, shape = 0x60, shapeFlags = 0x90;
constexpr u32 kSize = 0x94;
}  // namespace gen

// Joint and transform-record fields the generators use.
namespace jobj {
constexpr u32 refCount = 0x04, sibling = 0x08, child = 0x10, flags = 0x14, mtx = 0x44;
}
namespace srt {
constexpr u32 owner = 0x04, translate = 0x08, scale = 0x24, shareCount = 0x32, cameraFacing = 0xA2;
}

// Guest constants of the generator code (r2-relative singles and doubles),
// given unusual fixture values so that a folded constant shows.
namespace k {
constexpr u32 S_E9A8 = 0x804DE9A8, S_E9AC = 0x804DE9AC, S_E9C0 = 0x804DE9C0, S_E9C4 = 0x804DE9C4;
constexpr u32 S_E9C8 = 0x804DE9C8, S_E9CC = 0x804DE9CC, S_EA08 = 0x804DEA08, S_EA0C = 0x804DEA0C;
constexpr u32 D_E9B0 = 0x804DE9B0, D_E9B8 = 0x804DE9B8;
}  // namespace k

constexpr u32 kArena = 0x80600000;  // records the pool hands out, 0x100 apart
constexpr u32 kArenaStep = 0x100;
constexpr u8 kGarbage = 0xCD;

// The guest's inline square root: the reciprocal estimate refined by three
// Newton steps in double with the constants c1 and c2, then rounded to single.
inline f64 guest_sqrtf(f64 x, f64 c1, f64 c2) {
  f64 g = ppc::frsqrte_estimate(x);
  for (int i = 0; i < 3; ++i) {
    const f64 t = ppc::fmul(g, g);
    const f64 h = ppc::fmul(c1, g);
    g = ppc::fmul(h, ppc::fnmsub(x, t, c2));
  }
  return ppc::frsp(ppc::fmul(x, g));
}

inline u32 bits(f32 x) { return std::bit_cast<u32>(x); }
inline f32 single(u32 w) { return std::bit_cast<f32>(w); }

// The stores of a log outside the guest stack, as "ADDR: BYTES".
inline std::vector<std::string> stores_outside_stack(const mem::WriteLog& log) {
  mem::WriteLog kept;
  for (const auto& e : log)
    if (e.addr < testing::kStackTop - 0x100000 || e.addr >= testing::kStackTop + 0x100) kept.push_back(e);
  return testing::store_texts(kept);
}

// memset as the guest C library has it.
inline void fill_memory(rt::Cpu& c) {
  for (u32 i = 0; i < c.regs.gpr[5]; ++i) rt::write8(c, c.regs.gpr[3] + i, u8(c.regs.gpr[4]));
}

// Structured ports find the return addresses of their calls from `bl` words
// in their code ranges; with no guest code here, each range is filled with
// calls to its callees in turn.
struct CallSites {
  u32 function;
  u32 size;
  std::vector<u32> callees;
};
inline void plant_sites(testing::PortFixture& f, const std::vector<CallSites>& sites) {
  for (const CallSites& site : sites) {
    for (u32 i = 0; i < site.size / 4; ++i) {
      const u32 at = site.function + 4 * i;
      f.set_u32(at, bl_word(at, site.callees[i % site.callees.size()]));
    }
  }
}
// The generator unit's structured functions and their callees.
inline void plant_call_sites(testing::PortFixture& f) {
  using namespace guest;
  const std::vector<CallSites> sites{
      {tul_8039D214, 320, {TUL_JObjSetupMatrixSub, TUL_MtxGetScale}},
      {tul_8039D354, 88, {TUL_ObjAllocInit}},
      {tul_8039D3AC, 304, {tul_8039D0A0, psRemoveGeneratorSRT, TUL_JObjUnref, TUL_ObjFree}},
      {tul_8039D4DC, 164, {tul_8039D3AC}},
      {tul_8039D580, 92, {tul_8039D4DC}},
      {tul_8039D5DC, 172, {tul_8039D4DC, tul_8039D4DC, tul_8039D5DC}},
      {tul_8039D688, 148, {tul_8039D3AC}},
      {tul_8039D71C, 684,
       {TUL_JObjSetupMatrixSub, TUL_MtxGetScale, PSVECNormalize, PSVECNormalize, PSVECNormalize}},
      {tul_8039EFAC, 176, {tul_8039F05C, assert_}},
      {tul_8039F6CC, 192, {tul_8039F05C, assert_, TUL_SListAllocAndAppend}},
  };
  plant_sites(f, sites);
}

class Sub40Generators : public ::testing::Test {
 protected:
  Sub40Generators() {
    f.register_unit("tulcore/baselib/generator");
    plant_call_sites(f);
    f.stub(guest::memset, fill_memory);
    f.stub(guest::TUL_ObjAlloc, [this](rt::Cpu& c) { c.regs.gpr[3] = hand_out(); });
    f.stub(guest::TUL_ObjFree);
    f.stub(guest::TUL_ObjAllocInit);
    f.stub(guest::tul_8039D0A0);
    f.stub(guest::psRemoveGeneratorSRT, [](rt::Cpu& c) {
      rt::write32(c, c.regs.gpr[3] + gen::appSrt, 0);
      c.regs.gpr[3] = 0;
    });
    f.stub(guest::TUL_JObjUnref);
    f.stub(guest::TUL_JObjSetupMatrixSub);
    f.stub(guest::TUL_MtxGetScale);
    f.stub(guest::assert_);
    f.stub(guest::TUL_Randf, [this](rt::Cpu& c) {
      const f64 v = randf_values.empty() ? 0.625 : randf_values[randf_calls % randf_values.size()];
      ++randf_calls;
      c.regs.fpr[1].ps0 = c.regs.fpr[1].ps1 = v;
    });
    // Unusual constants: a folded 0.0 or 1.0 shows.
    f.set_f32(k::S_E9A8, 0.25f);
    f.set_f32(k::S_E9AC, 1.0f);
    f.set_f32(k::S_E9C0, 0.875f);
    f.set_f32(k::S_E9C4, 0.5f);
    f.set_f32(k::S_E9C8, 1.5f);
    f.set_f32(k::S_E9CC, -1.5f);
    f.set_f32(k::S_EA08, 0.8125f);
    f.set_f32(k::S_EA0C, 6.25f);
    f.set_f64(k::D_E9B0, 0.5);
    f.set_f64(k::D_E9B8, 3.0);
  }

  rt::Cpu& cpu() { return f.cpu(); }
  u8 u8_at(u32 a) { return rt::read8(cpu(), a); }
  u16 u16_at(u32 a) { return rt::read16(cpu(), a); }
  u32 u32_at(u32 a) { return rt::read32(cpu(), a); }
  f32 f32_at(u32 a) { return single(u32_at(a)); }
  u32& r(u32 n) { return cpu().regs.gpr[n]; }
  void set_f(u32 n, f64 x) { cpu().regs.fpr[n].ps0 = cpu().regs.fpr[n].ps1 = x; }

  // The next garbage-filled record of the arena, or 0 once `capacity` are out.
  u32 hand_out() {
    if (handed >= capacity) return 0;
    const u32 record = kArena + kArenaStep * handed++;
    for (u32 i = 0; i < kArenaStep; ++i) rt::write8(cpu(), record + i, kGarbage);
    return record;
  }

  // A zero-filled generator outside the arena, put on nothing.
  u32 blank(u32 addr, u32 size = 0x100) {
    for (u32 i = 0; i < size; ++i) rt::write8(cpu(), addr + i, 0);
    return addr;
  }

  // Places zeroed generators at the addresses given and chains them, in that
  // order, as the active list.
  void chain(const std::vector<u32>& gens) {
    for (size_t i = 0; i < gens.size(); ++i) {
      blank(gens[i], gen::kSize);
      if (i > 0) f.set_u32(gens[i - 1] + gen::next, gens[i]);
    }
    f.set_u32(guest::head, gens.empty() ? 0 : gens[0]);
  }
  std::vector<u32> list() {
    std::vector<u32> out;
    for (u32 g = u32_at(guest::head); g != 0 && out.size() < 64; g = u32_at(g + gen::next)) out.push_back(g);
    return out;
  }
  std::vector<u32> targets() const {
    std::vector<u32> out;
    for (const auto& c : f.calls())
      if (c.target != guest::memset) out.push_back(c.target);
    return out;
  }

  testing::PortFixture f;
  u32 handed = 0;
  u32 capacity = 16;
  std::vector<f64> randf_values;
  u32 randf_calls = 0;
};

}  // namespace korv::game::sub40_tests
