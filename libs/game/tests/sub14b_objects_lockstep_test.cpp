// Sound-object creation and initialisation bit for bit against guest code
// written from their steps, in both floating-point modes: the direction
// stored from f1 (zeros of either sign, NaNs, values a single cannot hold),
// the kinds, tracks and sound ids, and the allocation failures.
#include <bit>
#include <functional>
#include <limits>

#include <fmt/format.h>

#include "sub14b_audio.h"
#include "sub14b_lockstep.h"

const korv::testing::GuestCode& guest_code_sub14b_objects();

namespace korv::game::sub14b {
namespace {

// What the stand-ins answer, from guest memory.
constexpr u32 kAnswers = 0x80700000;
constexpr u32 kObject = 0x80600000, kRecord = 0x80610000, kDesc = 0x80630000;

template <u32 Offset>
void answer_word(rt::Cpu& c) {
  c.regs.gpr[3] = rt::read32(c, kAnswers + Offset);
}

// The sound start is logged at the StartParam call, after the scaling step, so the doubled volume
// and pan are what gets recorded. The word at 16, answered by SetupProc, is left unset here
// because the creation ignores that result.
void object_callees(testing::LockstepBench& bench) {
  bench.register_port(ext::GObjCreate, logged<ext::GObjCreate, 3, 0, answer_word<0>>, rt::return_kind::r3);
  bench.register_port(ext::ObjAlloc, logged<ext::ObjAlloc, 1, 0, answer_word<4>>, rt::return_kind::r3);
  bench.register_port(ext::Randi, logged<ext::Randi, 1, 0, answer_word<8>>, rt::return_kind::r3);
  bench.register_port(ext::StartParam, logged<ext::StartParam, 5, 0, answer_word<12>>, rt::return_kind::r3);
  bench.register_port(ext::SetupProc, logged<ext::SetupProc, 3, 0, answer_word<16>>, rt::return_kind::r3);
  bench.register_port(ext::KeyOffTrack, logged<ext::KeyOffTrack, 1>, rt::return_kind::none);
  bench.register_port(ext::GObjFree, logged<ext::GObjFree, 1>, rt::return_kind::none);
  bench.register_port(ext::InitUserData, logged<ext::InitUserData, 4>, rt::return_kind::none);
}

// Writes the default answers first and runs the caller's setup last, so a setup can override them.
// The default random answer of 1 turns a zero direction into -1.0.
void check_both_modes(u32 addr, const std::function<void(rt::Cpu&)>& setup) {
  sub14b::check_both_modes(guest_code_sub14b_objects(), object_callees, addr, [&](rt::Cpu& c) {
    rt::write32(c, kAnswers, kObject);
    rt::write32(c, kAnswers + 4, kRecord);
    rt::write32(c, kAnswers + 8, 1);
    rt::write32(c, kAnswers + 12, 0x4D);
    // Sixteen words, not ten: the init reads the table before it checks the kind, and the cases
    // below go up to kind 15.
    for (u32 k = 0; k < 16; ++k) rt::write32(c, g::kind_callbacks + 4 * k, 0x80640000 + 0x10 * k);
    setup(c);
  });
}

// Doubles, because f1 holds a double until it is stored as a single. 1e-40 becomes a denormal
// single, -1e-320 is too small for one and 1e300 too large, and 3.4028235677973366e38 lies halfway
// between the largest single and 2 to the 128th. The last NaN has its payload only in bits that a
// single drops.
const f64 kDirections[] = {1.0,
                           -1.0,
                           0.0,
                           -0.0,
                           0.5,
                           -1.0000001,
                           1e-40,
                           -1e-320,
                           1e300,
                           3.4028235677973366e38,
                           std::numeric_limits<f64>::infinity(),
                           std::bit_cast<f64>(u64(0x7FF8000012345678)),
                           std::bit_cast<f64>(u64(0x7FF0000400000001)),
                           std::bit_cast<f64>(u64(0xFFF0000000000001))};

struct Create {
  u32 kind, id, v0, v1, duration, track, handle;
};
// Id 540000 is refused by the creation but -9 is not, as the check is signed. Kind 9 comes with a
// real handle and with -1, kinds 10 and 15 lie past the last kind that starts, and equal and
// unequal volumes both occur.
const Create kCreates[] = {
    {0, 539999, 90, 30, 45, 0, 0x99}, {3, 1234, 50, 50, u32(-7), 12, 0x99}, {8, 77, 200, u32(-5), 0, 300, 0x99},
    {9, 1, 1, 2, u32(-1), 0, 0x66},   {9, 1, 1, 1, 5, 4, u32(-1)},          {10, 5, 1, 1, u32(-3), 0, 0},
    {2, 540000, 1, 1, 1, 0, 0},       {2, u32(-9), 1, 1, 1, 0, 0},          {15, 7, 3, 3, u32(-1), 9, 1},
};

TEST(SoundObjectsLockstep, CreateWithEveryDirection) {
  for (const f64 direction : kDirections)
    for (const u32 randi : {0u, 1u}) {
      SCOPED_TRACE(fmt::format("direction {:016X} random {}", std::bit_cast<u64>(direction), randi));
      check_both_modes(fn::obj_create, [&](rt::Cpu& c) {
        rt::write32(c, kAnswers + 8, randi);
        c.regs.gpr[3] = 0x80620000;
        // Gives id 50, volumes 60 and 70, pans 80 and 90 and duration 100; r4 is then set back to
        // kind 1, which starts a sound.
        for (u32 i = 4; i <= 10; ++i) c.regs.gpr[i] = 10 * i;
        c.regs.gpr[4] = 1;
        c.regs.fpr[1] = {direction, direction};
        // The eight integer arguments use up r3 to r10 and the direction goes in f1, so track and
        // handle are passed on the stack.
        rt::write32(c, c.regs.gpr[1] + 8, 17);
        rt::write32(c, c.regs.gpr[1] + 12, 0x99);
      });
    }
}

TEST(SoundObjectsLockstep, CreateKindsIdsAndFailures) {
  for (const Create& k : kCreates)
    for (const u32 failure : {0u, 1u, 2u}) {
      SCOPED_TRACE(fmt::format("kind {} id {} track {} failure {}", k.kind, i32(k.id), k.track, failure));
      check_both_modes(fn::obj_create, [&](rt::Cpu& c) {
        if (failure == 1) rt::write32(c, kAnswers, 0);
        if (failure == 2) rt::write32(c, kAnswers + 4, 0);
        const u32 args[] = {0x80620000, k.kind, k.id, k.v0, k.v1, 10, 120, k.duration};
        for (u32 i = 0; i < 8; ++i) c.regs.gpr[3 + i] = args[i];
        c.regs.fpr[1] = {-1.0, -1.0};
        rt::write32(c, c.regs.gpr[1] + 8, k.track);
        rt::write32(c, c.regs.gpr[1] + 12, k.handle);
      });
    }
}

TEST(SoundObjectsLockstep, InitFromADescriptor) {
  // Raw single bits: the two zeros, 1.0, a signalling and a quiet NaN, then the smallest positive
  // and the largest negative denormal, which must not be taken for zero.
  const u32 directions[] = {0x00000000, 0x80000000, 0x3F800000, 0x7F812345, 0xFFC00001, 0x00000001, 0x807FFFFF};
  // Called directly, the init also gets the id 540000 that the creation would refuse.
  for (const Create& k : kCreates)
    for (const u32 direction : directions) {
      SCOPED_TRACE(fmt::format("kind {} id {} direction {:08X}", k.kind, i32(k.id), direction));
      check_both_modes(fn::obj_init, [&](rt::Cpu& c) {
        const u32 words[] = {0x80620000, k.kind, k.id, k.v0, k.v1, 3, 4, k.duration, direction, k.track, k.handle};
        for (u32 i = 0; i < 11; ++i) rt::write32(c, kDesc + 4 * i, words[i]);
        c.regs.gpr[3] = kObject;
        c.regs.gpr[4] = kRecord;
        c.regs.gpr[5] = kDesc;
      });
    }
  for (const auto& args : {std::vector<u32>{0, kRecord, kDesc}, {kObject, 0, kDesc}, {kObject, kRecord, 0}})
    check_both_modes(fn::obj_init, [&](rt::Cpu& c) {
      for (u32 i = 0; i < 3; ++i) c.regs.gpr[3 + i] = args[i];
    });
}

}  // namespace
}  // namespace korv::game::sub14b
