// The tether's fighter-side chain update in lockstep against guest code
// written from its steps, in both floating-point modes: no tether, the
// anchor point from the anchor joint (brought up to date or not), the
// layout's two results, the leading joint given the anchor transform, and
// the orientation walk with the single of the fighter's scale.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>

#include "both_fp_modes.h"
#include "game/records/tether_segment.h"
#include "game/testing/lockstep_bench.h"
#include "guest_call_log.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "rt/fn_table.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_item_hestor_tether_fighter_update();

namespace korv::game::item_hestor_tether_fighter_update_lockstep_test {
namespace item_hestor_tether_fighter_update_lockstep_test {
namespace {

namespace seg = tether_segment;
using rt::return_kind::none;
using rt::return_kind::r3;

constexpr u32 kFighterUpdate = 0x802A7B34, kLayout = 0x802A6A78, kOrientChain = 0x802A7168;
constexpr u32 kIdentity = 0x803421A4, kConcat = 0x80342204, kCopy = 0x803421D0, kDirtySub = 0x803732E8;
constexpr u32 kSetupMtx = 0x80373078;
constexpr u32 kConstants = 0x80C50000, kPayoutDistance = 0x804D6D48;

constexpr u32 kFighterGObj = 0x80C00000, kFighter = 0x80C01000, kItemGObj = 0x80C02000, kItem = 0x80C03000;
constexpr u32 kKindData = 0x80C04000, kAttrs = 0x80C05000, kLead = 0x80C06000, kLeadGObj = 0x80C07000;
constexpr u32 kLeadJoint = 0x80C08000, kAnchorJoint = 0x80C09000, kLog = 0x80C40000, kLayoutAnswer = 0x80C41000;
constexpr u32 kJunk = 0x5A5A5A5A;

u32 bits(f32 v) { return std::bit_cast<u32>(v); }
f32 at(rt::Cpu& c, u32 a) { return std::bit_cast<f32>(rt::read32(c, a)); }
void put(rt::Cpu& c, u32 a, f32 v) { rt::write32(c, a, bits(v)); }

// Overwrites the volatile registers, as a real callee may, so a caller that expects one to survive
// the call goes wrong visibly. r3 is left alone because it can carry a result. The two halves of
// each float register get different values, so mixing them up shows too.
void spoil(rt::Cpu& c) {
  c.regs.gpr[0] = kJunk;
  for (u32 r = 4; r <= 12; ++r) c.regs.gpr[r] = kJunk + r;
  for (u32 r = 0; r <= 13; ++r) c.regs.fpr[r] = {-77.0 - r, 99.0 + r};
}

void identity(rt::Cpu& c) {
  testing::log_guest_registers(c, kLog, kIdentity, 1, 0);
  // Entries 0, 5 and 10 are the diagonal of a 3x4 matrix stored by rows.
  for (u32 i = 0; i < 12; ++i) put(c, c.regs.gpr[3] + 4 * i, i % 5 == 0 ? 1.0f : 0.0f);
  spoil(c);
}

// Multiplies two 3x4 matrices as if each had a last row of 0 0 0 1, which is why only the fourth
// column adds the left matrix's translation.
void concat(rt::Cpu& c) {
  testing::log_guest_registers(c, kLog, kConcat, 3, 0);
  const u32 a = c.regs.gpr[3], b = c.regs.gpr[4], o = c.regs.gpr[5];
  f32 m[12];
  for (u32 r = 0; r < 3; ++r)
    for (u32 k = 0; k < 4; ++k) {
      f32 v = k == 3 ? at(c, a + 16 * r + 12) : 0.0f;
      for (u32 j = 0; j < 3; ++j) v += at(c, a + 16 * r + 4 * j) * at(c, b + 16 * j + 4 * k);
      m[4 * r + k] = v;
    }
  // The product is stored only once complete: the update passes the same address as right operand
  // and output, so writing earlier would corrupt entries still to be read.
  for (u32 i = 0; i < 12; ++i) put(c, o + 4 * i, m[i]);
  spoil(c);
}

void copy(rt::Cpu& c) {
  testing::log_guest_registers(c, kLog, kCopy, 2, 0);
  for (u32 i = 0; i < 12; ++i) rt::write32(c, c.regs.gpr[4] + 4 * i, rt::read32(c, c.regs.gpr[3] + 4 * i));
  spoil(c);
}

// The target address is a template argument because a registered port receives only the Cpu, yet
// each log entry must tell which routine was called.
template <u32 Target, u32 Ints, u32 Floats = 0>
void logged(rt::Cpu& c) {
  testing::log_guest_registers(c, kLog, Target, Ints, Floats, Target == kOrientChain ? 4 : 0);
  spoil(c);
}

void layout(rt::Cpu& c) {
  testing::log_guest_registers(c, kLog, kLayout, 4, 0, 4);
  spoil(c);
  // The answer comes from guest memory, where each case sets it, and picks the update's branch.
  c.regs.gpr[3] = rt::read32(c, kLayoutAnswer);
}

struct Bench {
  Bench() {
    bench.load(guest_code_item_hestor_tether_fighter_update());
    bench.register_unit("vantor/it/kinds/ithestortethrin");
    bench.register_port(kIdentity, identity, none);
    bench.register_port(kConcat, concat, none);
    bench.register_port(kCopy, copy, none);
    bench.register_port(kDirtySub, logged<kDirtySub, 1>, none);
    bench.register_port(kSetupMtx, logged<kSetupMtx, 1>, none);
    bench.register_port(kOrientChain, logged<kOrientChain, 2, 1>, none);
    bench.register_port(kLayout, layout, r3);
    rt::Cpu& c = cpu();
    rt::write64(c, kConstants + 16, std::bit_cast<u64>(0.0));
    put(c, kPayoutDistance, 6.5f);
    // These links form the path the update walks: fighter object to fighter, its tether pointer at
    // 0x2238 to the item, then the leading segment, its object and its joint.
    rt::write32(c, kFighterGObj + 0x2C, kFighter);
    rt::write32(c, kItemGObj + 0x2C, kItem);
    rt::write32(c, kItem + 0xC4, kKindData);
    rt::write32(c, kKindData + 4, kAttrs);
    rt::write32(c, kItem + 0xDD4, kLead);
    rt::write32(c, kLead + seg::gobj, kLeadGObj);
    rt::write32(c, kLeadGObj + 0x28, kLeadJoint);
    rt::write32(c, kLead + seg::anchor_joint, kAnchorJoint);
    // The anchor joint's world matrix: a turn about y and a translation.
    const f32 m[12] = {0.6f, 0.0f, 0.8f, 1.5f, 0.0f, 1.0f, 0.0f, -2.25f, -0.8f, 0.0f, 0.6f, 4.0f};
    // With the payout distance 6.5 as a local z offset, the anchor point is x = 1.5 + 0.8 * 6.5 =
    // 6.7, y = -2.25, z = 4 + 0.6 * 6.5 = 7.9. Swapped operands would give 1.5, -2.25, 10.5.
    for (u32 i = 0; i < 12; ++i) put(c, kAnchorJoint + 0x44 + 4 * i, m[i]);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  u32 check(std::string_view what, u32 addr, std::initializer_list<u32> args) {
    return testing::expect_clean_check(bench, counts, what, addr, args);
  }
  testing::LockstepBench bench;
  std::map<u32, u64> counts;
};

TEST(HestorTetherFighterUpdateLockstep, AnchorPointLayoutAndJoints) {
  Bench b;
  struct Case {
    const char* what;
    u32 tether, layout, anchor_flags, lead_flags;
    f32 scale;
  };
  // Flag 0x40 marks a joint's matrix as stale unless 0x00800000 is also set. Any nonzero layout
  // answer takes the joint branch, so 0x80000000 guards against a signed test. The NaN scale is
  // paired with answer 0, since only the orientation walk receives the scale.
  const Case cases[] = {
      {"no tether", 0, 0, 0x40, 0x10, 1.0f},
      {"laid out, the anchor joint dirty", kItemGObj, 0, 0x40, 0x10, 1.1f},
      {"laid out, the anchor joint clean", kItemGObj, 0, 0x00800040, 0x10, -0.7f},
      {"before the frame, dirty", kItemGObj, 1, 0x40, 0x10, 1.1f},
      {"before the frame, clean", kItemGObj, 0x80000000, 0x00, 0x00800000, 1.1f},
      {"before the frame, the lead joint dirty", kItemGObj, 1, 0x00, 0x40, 1.1f},
      {"a scale that is not a number", kItemGObj, 0, 0x40, 0x10, std::numeric_limits<f32>::quiet_NaN()},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    rt::Cpu& c = b.cpu();
    // Restarts the log's count for each run.
    rt::write32(c, kLog, 0);
    rt::write32(c, kFighter + 0x2238, k.tether);
    rt::write32(c, kLayoutAnswer, k.layout);
    rt::write32(c, kAnchorJoint + 0x14, k.anchor_flags);
    // Must be rewritten each time, because the joint branch sets bits in this word that would leak
    // into the next case.
    rt::write32(c, kLeadJoint + 0x14, k.lead_flags);
    put(c, kFighter + 0x38, k.scale);
    b.check("fighter update", kFighterUpdate, {kFighterGObj});
  });
}

}  // namespace
}  // namespace item_hestor_tether_fighter_update_lockstep_test
}  // namespace korv::game::item_hestor_tether_fighter_update_lockstep_test
