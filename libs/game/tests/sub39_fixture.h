#pragma once
// The particle core's test scene: both units registered on a port fixture,
// the engine services they call as stand-ins (pools handing out records from
// arenas filled with a garbage byte, memset clearing, a seeded random
// source), and the guest addresses and record offsets the tests name.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "ppc/fp.h"
#include "rt/access.h"

namespace korv::game::sub39_tests {

namespace guest {
constexpr u32 memset = 0x80003100;
constexpr u32 atan2f = 0x80022C30;
constexpr u32 tanf = 0x803261BC;
constexpr u32 cosf = 0x80326240;
constexpr u32 sinf = 0x803263D4;
constexpr u32 OSVozaz = 0x80345728;
constexpr u32 TUL_JObjUnref = 0x8037115C;
constexpr u32 TUL_JObjAlloc = 0x8037210C;
constexpr u32 TUL_JObjSetupMatrixSub = 0x80373078;
constexpr u32 TUL_JObjSetMtxDirtySub = 0x803732E8;
constexpr u32 TUL_MtxGetScale = 0x80379F88;
constexpr u32 TUL_MtxSRT = 0x8037A250;
constexpr u32 TUL_ObjAlloc = 0x8037ABC8;
constexpr u32 TUL_ObjFree = 0x8037AD20;
constexpr u32 TUL_ObjAllocInit = 0x8037AD48;
constexpr u32 TUL_Randf = 0x80380528;
constexpr u32 assert_ = 0x80388220;
constexpr u32 tul_803983A4 = 0x803983A4;
constexpr u32 psInitDataBankLoad = 0x803984F4;
constexpr u32 psInitDataBankLocate = 0x80398614;
constexpr u32 psInitDataBank = 0x803989A0;
constexpr u32 tul_80398A08 = 0x80398A08;
constexpr u32 psGenerateParticle0 = 0x80398C04;
constexpr u32 tul_80398F0C = 0x80398F0C;
constexpr u32 tul_80398F8C = 0x80398F8C;
constexpr u32 tul_803991D8 = 0x803991D8;
constexpr u32 tul_8039930C = 0x8039930C;
constexpr u32 tul_8039CEAC = 0x8039CEAC;
constexpr u32 tul_8039CF4C = 0x8039CF4C;
constexpr u32 tul_8039D048 = 0x8039D048;
constexpr u32 tul_8039D0A0 = 0x8039D0A0;
constexpr u32 tul_8039D1EC = 0x8039D1EC;
constexpr u32 tul_8039F05C = 0x8039F05C;
constexpr u32 psInitAppSRT = 0x803A4138;
constexpr u32 psAddGeneratorAppSRT = 0x803A4178;
constexpr u32 psAddParticleAppSRT_begin = 0x803A425C;
constexpr u32 psAddGeneratorAppSRT_begin = 0x803A4294;
constexpr u32 psAttachParticleAppSRT = 0x803A42CC;
constexpr u32 psAttachGeneratorAppSRT = 0x803A4308;
constexpr u32 psRemoveParticleAppSRT = 0x803A4344;
constexpr u32 psRemoveGeneratorSRT = 0x803A43E8;

// Globals of the particle unit.
constexpr u32 joint_slots = 0x804D08E8;
// One word for each list, indexed by the particle's listIndex: list 2 has its head at 0x804D0910.
// The gap up to bank_words leaves room for sixteen heads.
constexpr u32 list_heads = 0x804D0908;
constexpr u32 bank_words = 0x804D0948;
constexpr u32 psFormGroupArray = 0x804D0A4C;
// Indexed by the particle's bank, four bytes an entry, so bank 9 is found at +36.
constexpr u32 psTexGroupArray = 0x804D0B50;
constexpr u32 psNumCmdList = 0x804D0C54;
constexpr u32 psCmdListArray = 0x804D0D58;
constexpr u32 ptclref = 0x804D0E5C;
constexpr u32 particle_pool = 0x804D0F60;
constexpr u32 operand_word = 0x804D78D0;
constexpr u32 psCallback = 0x804D78D4;
constexpr u32 numPeakParticles = 0x804D78DC;
constexpr u32 live_particles = 0x804D78E2;
constexpr u32 family_counter = 0x804D6368;
// Globals of the application-transform unit.
constexpr u32 appsrt_pool = 0x804D10B0;
constexpr u32 appsrt_size = 0x804D7958;
constexpr u32 live_appsrt = 0x804D78DE;
constexpr u32 peak_appsrt = 0x804D78D8;
constexpr u32 appsrt_zero = 0x804DEA68;
constexpr u32 appsrt_one = 0x804DEA6C;
// Strings handed to the assertion and stop routines.
constexpr u32 particle_file = 0x8040BFB0;
constexpr u32 aux_count_message = 0x8040BFBC;
constexpr u32 version_message = 0x8040BFEC;
constexpr u32 jobj_header_file = 0x8040C010;
constexpr u32 refcount_expression = 0x8040C01C;
constexpr u32 joint_file = 0x804D6358;
constexpr u32 joint_expression = 0x804D6360;
}  // namespace guest

// Particle record offsets.
namespace pt {
// The link sits at offset 0, so unlinking a particle writes its successor to the very address of
// the record before it.
constexpr u32 next = 0x00, flags = 0x04, bank = 0x08, texGroup = 0x09, texFrame = 0x0A, palIndex = 0x0B;
constexpr u32 sizeFrames = 0x0C, primColorFadeLen = 0x0E, envColorFadeLen = 0x10, primColor = 0x12, envColor = 0x16;
constexpr u32 waitFrames = 0x1A, loopCount = 0x1C, listIndex = 0x1D, familyId = 0x1E, cmdList = 0x20;
constexpr u32 cmdOffset = 0x24, markOffset = 0x26, loopOffset = 0x28, life = 0x2A, velocity = 0x2C;
// Position is three singles, 0x40 to 0x48, directly followed by size. Gravity and friction have a
// second use: in tornado motion the same two words are read as tilt angles.
constexpr u32 gravity = 0x38, friction = 0x3C, position = 0x40, size = 0x4C, rotation = 0x50;
constexpr u32 alphaRefFadeLen = 0x54, alphaMode = 0x56, alphaRef = 0x57, jointSlotBase = 0x59;
constexpr u32 pairAFadeLen = 0x5A, pairBFadeLen = 0x5C, rotationFrames = 0x5E, sizeTarget = 0x60;
constexpr u32 rotationTarget = 0x64, primColorTimer = 0x68, envColorTimer = 0x6A, primColorTarget = 0x6C;
constexpr u32 envColorTarget = 0x70, pairATimer = 0x74, pairBTimer = 0x76, alphaRefTimer = 0x78;
constexpr u32 alphaRefTarget = 0x7A, pairA = 0x7C, pairB = 0x7E, pairATarget = 0x80, pairBTarget = 0x82;
constexpr u32 drawParam = 0x84, generator = 0x88, appSrt = 0x8C, paramTable = 0x90, frameCallback = 0x94;
constexpr u32 kSize = 0x98;
}  // namespace pt

// Application-transform record offsets.
namespace srt {
constexpr u32 owner = 0x04, translate = 0x08, rotate = 0x14, scale = 0x24, kind = 0x30, refCount = 0x32;
constexpr u32 mtx = 0x34, destroyCallback = 0x9C, familyId = 0xA0, frozen = 0xA2;
constexpr u32 kSize = 0xA4;
}  // namespace srt

// Generator record offsets.
namespace gen {
constexpr u32 flags = 0x04, jobj = 0x10, followFlags = 0x16, listIndex = 0x19, familyId = 0x1C, position = 0x24;
constexpr u32 tornadoSpin = 0x3C, tornadoRadius = 0x48, tornadoAngle = 0x4C, particleCount = 0x50;
constexpr u32 appSrt = 0x54, callbacks = 0x58, tornadoRise = 0x60;
}  // namespace gen

// Records the pools hand out, one arena per pool, 0x100 bytes apart.
constexpr u32 kParticleArena = 0x80600000;
constexpr u32 kAppSrtArena = 0x80640000;
// Larger than both record sizes (0x98 and 0xA4), so records never overlap. The arenas lie 0x40000
// apart, which is room for 1024 particles; a particle capacity above that would run into the
// transform arena.
constexpr u32 kArenaStep = 0x100;
// Nonzero on purpose: a field that a port forgets to initialise reads back as 0xCDCDCDCD instead
// of passing for a cleared one.
constexpr u8 kGarbage = 0xCD;

// The stores of a log outside the guest stack, as "ADDR: BYTES".
inline std::vector<std::string> stores_outside_stack(const mem::WriteLog& log) {
  mem::WriteLog kept;
  // An entry is judged by its start address alone and the order of the log is kept, so tests can
  // compare the sequence of stores as well as their values.
  for (const auto& e : log)
    if (e.addr < testing::kStackTop - 0x100000 || e.addr >= testing::kStackTop + 0x100) kept.push_back(e);
  return testing::store_texts(kept);
}

// Both floating-point modes, and the console mode restored afterwards.
inline const u8 kFpModes[] = {ppc::kConsoleSemantics, ppc::kHostSemantics};
// The mode is set outside the test object, so it has to be put back even when an assertion leaves
// the scope early. The destructor sets console semantics, not the mode found on entry, so guards
// must not be nested.
struct FpModeGuard {
  explicit FpModeGuard(u8 mode) { ppc::set_fp_mode(mode); }
  ~FpModeGuard() { ppc::set_fp_mode(ppc::kConsoleSemantics); }
};

// The guest's inline single-precision square root, step by step.
inline f64 guest_root(f64 x) {
  // Written as a negated comparison so that a NaN comes back unchanged too, along with zero and
  // negative values.
  if (!(x > 0.0)) return x;
  f64 g = ppc::frsqrte_estimate(x);
  // Each round refines the estimate of 1/sqrt(x) as g = 0.5 * g * (3 - x * g * g). For x = 4 and g
  // = 0.4 the bracket is 2.36 and g becomes 0.472, nearer to 0.5. The number of rounds and the
  // grouping both affect the last bits.
  for (int i = 0; i < 3; ++i) g = ppc::fmul(ppc::fmul(0.5, g), ppc::fnmsub(x, ppc::fmul(g, g), 3.0));
  return ppc::to_single(ppc::fmul(x, g));
}

inline u32 bits(f32 x) { return std::bit_cast<u32>(x); }
inline f32 single(u32 w) { return std::bit_cast<f32>(w); }

// Guest code is not here: the ports find the return addresses of their calls
// from `bl` words in the functions' code ranges, so each range is filled with
// calls to its callees in turn (kIndirect: a call through a pointer).
constexpr u32 kIndirect = 0;
// The size is in bytes, four for each planted word. A callee missing from a function's row gets no
// `bl` word there, so a port that gains a call needs its callee added here.
struct CallSites {
  u32 function;
  u32 size;
  std::vector<u32> callees;
};
// Built on the first call and shared by later tests. Each row needs at least one callee, because
// the planting loop takes the word index modulo their number, and at least as many words as
// callees, or the last ones are never planted.
inline const std::vector<CallSites>& call_sites() {
  using namespace guest;
  static const std::vector<CallSites> sites{
      {tul_803983A4, 336, {TUL_JObjSetupMatrixSub, TUL_MtxGetScale}},
      {psInitDataBankLoad, 288, {OSVozaz}},
      {psInitDataBank, 104, {psInitDataBankLocate, psInitDataBankLoad}},
      {tul_80398A08, 508, {TUL_ObjAllocInit}},
      {psGenerateParticle0, 776, {TUL_ObjAlloc, memset, tul_8039D1EC, psAttachParticleAppSRT, kIndirect, tul_8039930C}},
      {tul_80398F0C, 128, {psGenerateParticle0}},
      {tul_80398F8C, 588, {atan2f, sinf, cosf, TUL_Randf}},
      {tul_803991D8, 308, {TUL_JObjSetupMatrixSub}},
      {tul_8039930C,
       15264,
       {sinf,
        cosf,
        tanf,
        TUL_JObjAlloc,
        tul_8039CF4C,
        TUL_JObjUnref,
        TUL_JObjSetupMatrixSub,
        TUL_JObjSetMtxDirtySub,
        assert_,
        kIndirect,
        psRemoveParticleAppSRT,
        tul_8039D048,
        TUL_ObjFree,
        TUL_Randf,
        psGenerateParticle0,
        tul_8039930C,
        psAttachParticleAppSRT,
        psAttachGeneratorAppSRT,
        tul_8039F05C,
        TUL_MtxSRT,
        tul_80398F8C,
        tul_803991D8,
        tul_803983A4,
        psAddParticleAppSRT_begin,
        psAddGeneratorAppSRT_begin,
        psRemoveGeneratorSRT,
        memset}},
      {tul_8039CEAC, 160, {tul_8039930C}},
      {tul_8039CF4C, 252, {TUL_JObjUnref, assert_}},
      {tul_8039D048, 88, {TUL_JObjUnref}},
      {tul_8039D0A0, 0x144, {kIndirect, psRemoveParticleAppSRT, TUL_JObjUnref, TUL_ObjFree}},
      {psInitAppSRT, 64, {TUL_ObjAllocInit}},
      {psAddGeneratorAppSRT, 228, {TUL_ObjAlloc, memset}},
      {psAddParticleAppSRT_begin, 56, {psAddGeneratorAppSRT}},
      {psAddGeneratorAppSRT_begin, 56, {psAddGeneratorAppSRT}},
      {psRemoveParticleAppSRT, 164, {kIndirect, TUL_ObjFree}},
      {psRemoveGeneratorSRT, 188, {kIndirect, TUL_ObjFree}},
  };
  return sites;
}

inline void plant_call_sites(testing::PortFixture& f) {
  for (const CallSites& site : call_sites()) {
    for (u32 i = 0; i < site.size / 4; ++i) {
      // A `bl` encodes its target relative to its own address, so each word is computed for the
      // place it goes to. In tul_8039D0A0, 0x144 bytes give 81 words over four callees: word 0 is
      // the indirect call, word 1 the call to psRemoveParticleAppSRT, and word 4 starts over.
      const u32 at = site.function + 4 * i;
      const u32 callee = site.callees[i % site.callees.size()];
      f.set_u32(at, callee == kIndirect ? 0x4E800021 : bl_word(at, callee));
    }
  }
}

class Sub39 : public ::testing::Test {
 protected:
  Sub39() {
    f.register_unit("tulcore/baselib/particle");
    f.register_unit("tulcore/baselib/psappsrt");
    plant_call_sites(f);
    f.stub(guest::memset, [](rt::Cpu& c) {
      // Register 3 is left alone, so the destination address is also the result, as with the C
      // function.
      for (u32 i = 0; i < c.regs.gpr[5]; ++i) rt::write8(c, c.regs.gpr[3] + i, u8(c.regs.gpr[4]));
    });
    f.stub(guest::TUL_ObjAlloc, [this](rt::Cpu& c) { c.regs.gpr[3] = hand_out(c.regs.gpr[3]); });
    // Freeing changes nothing in memory and a freed record is not handed out again, so tests can
    // still inspect it afterwards.
    f.stub(guest::TUL_ObjFree);
    f.stub(guest::TUL_ObjAllocInit);
    f.stub(guest::tul_8039D1EC, [this](rt::Cpu& c) { c.regs.gpr[3] = next_family++; });
    f.stub(guest::TUL_Randf, [this](rt::Cpu& c) {
      // The values are used in a cycle: with two of them, calls 0, 1 and 2 get the first, the
      // second and the first again. An empty list yields 0.25 each time.
      const f64 r = randf_values.empty() ? 0.25 : randf_values[randf_calls % randf_values.size()];
      ++randf_calls;
      c.regs.fpr[1].ps0 = c.regs.fpr[1].ps1 = r;
    });
    f.stub(guest::OSVozaz);
    f.stub(guest::assert_);
    f.stub(guest::TUL_JObjUnref);
    f.stub(guest::TUL_JObjSetupMatrixSub);
    f.stub(guest::TUL_JObjSetMtxDirtySub);
    f.set_f32(guest::appsrt_zero, 0.0f);
    f.set_f32(guest::appsrt_one, 1.0f);
    f.set_u16(guest::appsrt_size, srt::kSize);
  }

  rt::Cpu& cpu() { return f.cpu(); }
  u8 u8_at(u32 a) { return rt::read8(cpu(), a); }
  u16 u16_at(u32 a) { return rt::read16(cpu(), a); }
  u32 u32_at(u32 a) { return rt::read32(cpu(), a); }
  f32 f32_at(u32 a) { return single(u32_at(a)); }
  // Returns a reference, so the same accessor sets an argument before a call and reads the result
  // after it.
  u32& r(u32 n) { return cpu().regs.gpr[n]; }
  void set_f(u32 n, f64 x) { cpu().regs.fpr[n].ps0 = cpu().regs.fpr[n].ps1 = x; }

  // A record of the arena of pool `pool`, or 0 when that pool is exhausted.
  u32 hand_out(u32 pool) {
    // Any pool address other than particle_pool draws on the transform arena.
    const bool particle = pool == guest::particle_pool;
    u32& handed = particle ? particles_handed : appsrts_handed;
    if (handed >= (particle ? particle_capacity : appsrt_capacity)) return 0;
    // The counter is the index of the record: with two particles already out, the next is at
    // 0x80600200. Running out is tested first, so a refused request does not advance it.
    const u32 record = (particle ? kParticleArena : kAppSrtArena) + kArenaStep * handed++;
    for (u32 i = 0; i < kArenaStep; ++i) rt::write8(cpu(), record + i, kGarbage);
    return record;
  }

  // A zero-filled record outside the arenas, as tests place by hand.
  u32 blank(u32 addr, u32 size = 0x100) {
    // Returns the address so that clearing a record and storing a pointer to it fit in one
    // expression.
    for (u32 i = 0; i < size; ++i) rt::write8(cpu(), addr + i, 0);
    return addr;
  }

  std::vector<u32> targets() const {
    std::vector<u32> out;
    for (const auto& c : f.calls()) out.push_back(c.target);
    return out;
  }
  // Calls to stand-ins other than memset and the pools' own bookkeeping.
  std::vector<u32> service_calls() const {
    // Memset is the one call dropped; TUL_ObjAlloc and TUL_ObjFree stay in the list, and the
    // end-of-life test expects to see the latter.
    std::vector<u32> out;
    for (const auto& c : f.calls())
      if (c.target != guest::memset) out.push_back(c.target);
    return out;
  }

  testing::PortFixture f;
  // These count records ever handed out, not records in use. The capacities are compared at each
  // request, so a test can lower one at any time to make the next allocation fail.
  u32 particles_handed = 0, appsrts_handed = 0;
  u32 particle_capacity = 64, appsrt_capacity = 64;
  u32 next_family = 0x0345;
  std::vector<f64> randf_values;
  u32 randf_calls = 0;
};

}  // namespace korv::game::sub39_tests
