// The hand-held props of kind Lattik and the pan of kind Puvel, one table
// over the ten units: the spawn's descriptor and hand-over, the refused
// spawn, the destroyed and remove events with the owner's release hook, the
// keep check of the plain animation callbacks, the seven picked-up variants
// with the order of their stores, the torch's reveal and rate freeze, the
// landing state setters, the hitlag forwarders and EvtUnk.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <memory>
#include <vector>

#include "game/testing/port_fixture.h"
#include "rt/access.h"

namespace korv::game::item_lattik_props_family_test {
namespace {

constexpr u32 kGObj = 0x80600000, kItem = 0x80610000, kKindData = 0x80620000, kTable = 0x80630000;
constexpr u32 kOwner = 0x80640000, kRoot = 0x80644000, kPos = 0x80650000;

constexpr u32 kRate = 0x8000BA0C, kGroundAir = 0x800865CC, kCharging = 0x800876D4, kCheckJab = 0x8014C05C;
constexpr u32 kDebug = 0x80225DD8, kCreate = 0x80268B18, kEnterState = 0x80268E5C, kAnimOnce = 0x802694CC;
constexpr u32 kRemove = 0x8026A8EC, kTake = 0x8026AB54, kEnterHitlagCore = 0x8026B724;
constexpr u32 kExitHitlagCore = 0x8026B73C, kForget = 0x8026B894, kShow = 0x8026BB20, kHide = 0x8026BB44;
constexpr u32 kColours = 0x8027CE64;

// Selects what the picked-up test expects. A and E hide the prop first, C skips the kAnimOnce
// call, and D and F ask about the owner to choose between states 0 and 1. G leaves both +0xDB0 and
// +0xDAC alone, while B and E clear just +0xDAC. The value none marks a prop without the callback.
enum PickedUp { A, B, C, D, E, F, G, none };

struct Member {
  const char* name;
  const char* unit;
  u32 kind;
  // Guest entry points, called or stubbed by address. A zero means that the prop has no such
  // callback, and the tests skip it.
  u32 spawn, destroyed, remove, enter_hitlag, exit_hitlag, picked_up, anim, evt_unk, release, keep;
  PickedUp variant;
  bool plain_spawn;  // the common spawn
  bool plain_anim;   // the animation callback is the keep check alone
};

// Later tests pick rows by position (0, 2, 4 and 8), so new rows belong at the end and the
// existing order must stay.
const Member kMembers[] = {
    {"zerrow", "vantor/it/kinds/itlattikzerrow", 116, 0x802C68F8, 0x802C69FC, 0x802C6A2C, 0x802C6A78, 0x802C6A98,
     0x802C6AB8, 0x802C6B20, 0x802C6C18, 0x8014A904, 0x8014A9F0, A, true, false},
    {"barrim", "vantor/it/kinds/itlattikbarrim", 120, 0x802C7774, 0x802C7A54, 0x802C7A84, 0x802C7AD0, 0x802C7AF0,
     0x802C7B10, 0x802C7B54, 0x802C7D40, 0x8014C590, 0x8014C68C, C, false, false},
    {"whorrel", "vantor/it/kinds/itlattikwhorrel", 118, 0x802C6F40, 0x802C7044, 0x802C7074, 0x802C70C0, 0x802C70E0,
     0x802C7100, 0x802C7180, 0x802C71EC, 0x8014B2E4, 0x8014B380, B, true, true},
    {"skeffo", "vantor/it/kinds/itlattikskeffo", 121, 0x802C7D60, 0x802C7E64, 0x802C7E94, 0x802C7EE0, 0x802C7F00,
     0x802C7F20, 0x802C7FAC, 0x802C8018, 0x8014CC9C, 0x8014CD98, D, true, true},
    {"ombrel", "vantor/it/kinds/itlattikombrel", 119, 0x802C720C, 0x802C7310, 0x802C7340, 0x802C738C, 0x802C73AC,
     0x802C73CC, 0x802C744C, 0x802C74B8, 0x8014B4D8, 0x8014B624, B, true, true},
    {"grebbit", "vantor/it/kinds/itlattikgrebbit", 124, 0x802C8038, 0, 0x802C8158, 0x802C81C8, 0x802C81E8, 0,
     0x802C8240, 0x802C835C, 0x8014DFE4, 0x8014DFB8, none, false, false},
    {"drunnel", "vantor/it/kinds/itlattikdrunnel", 115, 0x802C65E4, 0x802C66E8, 0x802C6718, 0x802C6764, 0x802C6784,
     0x802C67A4, 0x802C6808, 0x802C68D8, 0x8014AC40, 0x8014AD98, E, true, false},
    {"follane", "vantor/it/kinds/itlattikfollane", 117, 0x802C6C38, 0x802C6D3C, 0x802C6D6C, 0x802C6DB8, 0x802C6DD8,
     0x802C6DF8, 0x802C6E8C, 0x802C6F20, 0x8014B0F0, 0x8014B18C, B, true, false},
    {"plumwick", "vantor/it/kinds/itlattikplumwick", 114, 0x802C61F4, 0x802C62F8, 0x802C6328, 0x802C6374, 0x802C6394,
     0x802C63B4, 0x802C64D0, 0x802C65C4, 0x8014BF48, 0x8014C034, F, true, false},
    {"pan", "vantor/it/kinds/itpuvellattiktrovanpan", 156, 0x802C74D8, 0x802C75DC, 0x802C760C, 0x802C7658, 0x802C7678,
     0x802C7698, 0x802C76E8, 0x802C7754, 0x8010D074, 0x8010D160, G, true, true},
};

// One prop with its owner in guest memory, and stubs for what its callbacks call. The stubs
// capture this and read the answer fields at call time, so a test can change an answer after
// construction, but a Prop must not be copied or moved. The Member is held by reference and must
// outlive it.
struct Prop {
  explicit Prop(const Member& m) : m(m) {
    f.register_unit(m.unit);
    f.set_u32(kGObj + 0x28, kRoot);
    f.set_u32(kGObj + 0x2C, kItem);
    f.set_u32(kItem + 0xC4, kKindData);
    f.set_u32(kKindData + 4, kTable);
    // A marker reached through item +0xC4, then +4, then the first word. The spawn test expects it
    // as the last argument of the kColours call, which proves that the whole chain was followed.
    f.set_u32(kTable, 0x80C0FFEE);
    f.set_u32(kItem + 0x518, kOwner);
    // Both words start with all bits set, so a callback that clears them can be told from one that
    // leaves them alone.
    f.set_u32(kItem + 0xDAC, 0xFFFFFFFF);
    f.set_u32(kItem + 0xDB0, 0xFFFFFFFF);
    f.stub(kCreate, [this](rt::Cpu& c) { c.regs.gpr[3] = created; });
    f.stub(m.keep, [this](rt::Cpu& c) { c.regs.gpr[3] = keep_result; });
    f.stub(kGroundAir, [this](rt::Cpu& c) { c.regs.gpr[3] = airborne; });
    f.stub(kCheckJab, [this](rt::Cpu& c) { c.regs.gpr[3] = jab; });
    f.stub(kCharging, [this](rt::Cpu& c) { c.regs.gpr[3] = charging; });
    for (const u32 s : {kRate, kDebug, kEnterState, kAnimOnce, kRemove, kTake, kEnterHitlagCore, kExitHitlagCore,
                        kForget, kShow, kHide, kColours, m.release})
      f.stub(s);
  }
  // Calls a callback with the object in r3. The call list is emptied first, so targets()
  // afterwards describes this run alone; the returned log holds the memory writes in order.
  mem::WriteLog run(u32 fn, u32 r4 = 0) {
    f.cpu().regs.gpr[3] = kGObj;
    f.cpu().regs.gpr[4] = r4;
    f.clear_calls();
    return f.call(fn);
  }
  u32 r3() { return f.cpu().regs.gpr[3]; }
  // Lists call targets in order. Comparing the whole list catches a missing, extra or reordered
  // call at once.
  std::vector<u32> targets() const {
    std::vector<u32> t;
    for (const auto& c : f.calls()) t.push_back(c.target);
    return t;
  }
  u32 w(u32 a) { return rt::read32(f.cpu(), a); }

  const Member& m;
  testing::PortFixture f;
  u32 created = kGObj, keep_result = 0, airborne = 0, jab = 0, charging = 0;
};

TEST(LattikPropsFamily, SpawnFillsTheDescriptorAndHandsThePropOver) {
  for (const Member& m : kMembers) {
    if (!m.plain_spawn) continue;
    SCOPED_TRACE(m.name);
    Prop p(m);
    // The descriptor lies in the spawn's own stack frame: 0x80 bytes below the stack top, then
    // 0x20 up. Knowing the address beforehand lets the test seed the flag byte. The spawn must set
    // just the top bit, so 0x35 becomes 0xB5.
    const u32 desc = testing::kStackTop - 0x80 + 0x20;
    p.f.set_u8(desc + 0x44, 0x35);  // the other bits stay
    // Bit patterns that a careless float conversion or comparison could hide: a value with its
    // lowest bit set, negative zero and infinity. They are compared as words, so the copies must
    // be exact.
    p.f.set_u32(kPos, 0xC1200001);
    p.f.set_u32(kPos + 4, 0x80000000);
    p.f.set_u32(kPos + 8, 0x7F800000);
    u32 seen_at = 0, kind = 0, owner = 0, owner_again = 0, flag = 0, w40 = 0, h3c = 0xFFFF;
    u32 pos[3], start[3], vel[3];
    f32 facing = 0;
    // Replaces the constructor's stub to copy the descriptor at the moment of the create call,
    // while the spawn's frame is still live. It must still return the object, or the spawn would
    // take the refused path.
    p.f.stub(kCreate, [&](rt::Cpu& c) {
      const u32 a = seen_at = c.regs.gpr[3];
      kind = rt::read32(c, a + 8);
      owner = rt::read32(c, a);
      owner_again = rt::read32(c, a + 4);
      flag = rt::read8(c, a + 0x44);
      w40 = rt::read32(c, a + 0x40);
      h3c = rt::read16(c, a + 0x3C);
      for (u32 k = 0; k < 3; ++k) {
        pos[k] = rt::read32(c, a + 0x20 + 4 * k);
        start[k] = rt::read32(c, a + 0x14 + 4 * k);
        vel[k] = rt::read32(c, a + 0x2C + 4 * k);
      }
      facing = std::bit_cast<f32>(rt::read32(c, a + 0x38));
      c.regs.gpr[3] = p.created;
    });
    p.f.cpu().regs.gpr[3] = kOwner;
    p.f.cpu().regs.gpr[4] = kPos;
    // The high bit is set to show that the whole word reaches kTake unchanged.
    p.f.cpu().regs.gpr[5] = 0x8000002A;
    p.f.cpu().regs.fpr[1] = {f64(-0.1f), f64(-0.1f)};
    p.f.clear_calls();
    p.f.call(m.spawn);
    EXPECT_EQ(p.r3(), kGObj);
    EXPECT_EQ(seen_at, desc);
    EXPECT_EQ(kind, m.kind);
    EXPECT_EQ(owner, kOwner);
    EXPECT_EQ(owner_again, kOwner);
    EXPECT_EQ(flag, 0xB5u);
    EXPECT_EQ(w40, 0u);
    EXPECT_EQ(h3c, 0u);
    for (u32 k = 0; k < 3; ++k) {
      EXPECT_EQ(pos[k], p.w(kPos + 4 * k));
      EXPECT_EQ(start[k], p.w(kPos + 4 * k));
      EXPECT_EQ(vel[k], 0u);
    }
    EXPECT_EQ(std::bit_cast<u32>(facing), std::bit_cast<u32>(-0.1f));
    // The hand-over order is fixed: create, take, debug, colours.
    EXPECT_EQ(p.targets(), (std::vector<u32>{kCreate, kTake, kDebug, kColours}));
    const auto take = p.f.calls_to(kTake).at(0);
    EXPECT_EQ(take.arg(3), kGObj);
    EXPECT_EQ(take.arg(4), kOwner);
    EXPECT_EQ(take.arg(5), 0x8000002Au);
    const auto dbg = p.f.calls_to(kDebug).at(0);
    EXPECT_EQ(dbg.arg(3), kGObj);
    EXPECT_EQ(dbg.arg(4), kOwner);
    const auto col = p.f.calls_to(kColours).at(0);
    EXPECT_EQ(col.arg(3), kGObj);
    EXPECT_EQ(col.arg(4), kOwner);
    EXPECT_EQ(col.arg(5), 0x80C0FFEEu);

    // A refused create returns 0. The spawn must pass that 0 on and stop, since there is no object
    // to hand over. The owner is loaded again because r3 now holds the earlier result.
    p.created = 0;
    p.f.clear_calls();
    p.f.cpu().regs.gpr[3] = kOwner;
    p.f.call(m.spawn);
    EXPECT_EQ(p.r3(), 0u);
    EXPECT_EQ(p.targets(), std::vector<u32>{kCreate});
  }
}

TEST(LattikPropsFamily, DestroyedAndRemoveReleaseTheOwner) {
  for (const Member& m : kMembers) {
    // Leaves out the prop with no destroyed callback; its remove event is skipped along with it.
    if (m.destroyed == 0) continue;
    SCOPED_TRACE(m.name);
    Prop p(m);
    p.run(m.destroyed);
    EXPECT_EQ(p.targets(), std::vector<u32>{m.release});
    EXPECT_EQ(p.f.calls_to(m.release).at(0).arg(3), kOwner);
    p.run(m.remove);
    // The owner's hook must run before the object is removed.
    EXPECT_EQ(p.targets(), (std::vector<u32>{m.release, kRemove}));
    EXPECT_EQ(p.f.calls_to(kRemove).at(0).arg(3), kGObj);
    // Without an owner the hook is skipped, so destroyed does nothing, but remove still takes the
    // object away.
    p.f.set_u32(kItem + 0x518, 0);
    p.run(m.destroyed);
    EXPECT_TRUE(p.targets().empty());
    p.run(m.remove);
    EXPECT_EQ(p.targets(), std::vector<u32>{kRemove});
    // With no item behind the object, remove returns without a single call.
    p.f.set_u32(kGObj + 0x2C, 0);
    p.run(m.remove);
    EXPECT_TRUE(p.targets().empty());
  }
}

TEST(LattikPropsFamily, PlainAnimationIsTheKeepCheck) {
  // Any non-zero keep answer counts as a release and is returned as 1. The value 0x80000000 would
  // fail a signed greater-than-zero test, and 0x100 would be lost if only the low byte were read.
  // With no owner the result is 1 as well, but neither the check nor the hook is called.
  const struct {
    u32 owner, keep, result;
    bool checked, released;
  } cases[] = {{kOwner, 0, 0, true, false},
               {kOwner, 1, 1, true, true},
               {kOwner, 0x80000000, 1, true, true},
               {kOwner, 0x100, 1, true, true},
               {0, 0, 1, false, false}};
  for (const Member& m : kMembers) {
    if (!m.plain_anim) continue;
    for (const auto& c : cases) {
      SCOPED_TRACE(m.name);
      SCOPED_TRACE(c.keep);
      Prop p(m);
      p.f.set_u32(kItem + 0x518, c.owner);
      p.keep_result = c.keep;
      p.run(m.anim);
      EXPECT_EQ(p.r3(), c.result);
      std::vector<u32> want;
      if (c.checked) want.push_back(m.keep);
      if (c.released) want.push_back(m.release);
      EXPECT_EQ(p.targets(), want);
      if (c.checked) {
        EXPECT_EQ(p.f.calls_to(m.keep).at(0).arg(3), kOwner);
      }
      if (c.released) {
        EXPECT_EQ(p.f.calls_to(m.release).at(0).arg(3), kOwner);
      }
    }
  }
}

TEST(LattikPropsFamily, PickedUpVariants) {
  for (const Member& m : kMembers) {
    if (m.variant == none) continue;
    for (const bool owned : {true, false}) {
      // The last answer has just the sign bit set, so the state choice must test for non-zero and
      // not for a positive value or for 1.
      for (const u32 answer : {0u, 1u, 0x80000000u}) {
        SCOPED_TRACE(m.name);
        SCOPED_TRACE(owned);
        SCOPED_TRACE(answer);
        Prop p(m);
        p.f.set_u32(kItem + 0x518, owned ? kOwner : 0);
        // A filler that shows whether +0xC0 was written, even when the expected value is 0.
        p.f.set_u32(kItem + 0xC0, 0xFFFFFFFF);
        p.airborne = answer;
        p.jab = answer;
        const auto log = p.run(m.picked_up);
        const bool clears_db0 = m.variant == A || m.variant == C || m.variant == D || m.variant == F;
        const bool clears_dac = m.variant != G;
        EXPECT_EQ(p.w(kItem + 0xDB0), clears_db0 ? 0u : 0xFFFFFFFFu);
        EXPECT_EQ(p.w(kItem + 0xDAC), clears_dac ? 0u : 0xFFFFFFFFu);
        if (clears_db0) {
          // +0xDB0 first, then +0xDAC
          std::vector<u32> order;
          for (const auto& e : log)
            if (e.addr == kItem + 0xDB0 || e.addr == kItem + 0xDAC) order.push_back(e.addr - kItem);
          EXPECT_EQ(order, (std::vector<u32>{0xDB0, 0xDAC}));
        }
        // Hiding comes first and does not depend on an owner. Everything after it is expected only
        // when the item has one.
        std::vector<u32> want;
        if (m.variant == A || m.variant == E) want.push_back(kHide);
        u32 state = 0;
        if (owned) {
          if (m.variant == D) want.push_back(kGroundAir);
          if (m.variant == F) want.push_back(kCheckJab);
          want.push_back(kEnterState);
          if (m.variant != C) want.push_back(kAnimOnce);
          // The answer is reduced to a state index: 0x80000000 gives state 1, and 0 gives state 0.
          if (m.variant == D || m.variant == F) state = answer != 0 ? 1 : 0;
        }
        EXPECT_EQ(p.targets(), want);
        if (m.variant == A || m.variant == E) {
          EXPECT_EQ(p.f.calls_to(kHide).at(0).arg(3), kGObj);
        }
        if (owned) {
          const auto e = p.f.calls_to(kEnterState).at(0);
          EXPECT_EQ(e.arg(3), kGObj);
          EXPECT_EQ(e.arg(4), state);
          EXPECT_EQ(e.arg(5), 2u);
          if (m.variant != C) {
            EXPECT_EQ(p.f.calls_to(kAnimOnce).at(0).arg(3), kGObj);
          }
          if (m.variant == D) {
            EXPECT_EQ(p.f.calls_to(kGroundAir).at(0).arg(3), kOwner);
            // The stored word is the raw answer, not the state: 0x80000000 enters state 1 but is
            // kept here as 0x80000000.
            EXPECT_EQ(p.w(kItem + 0xC0), answer);
          }
          if (m.variant == F) {
            EXPECT_EQ(p.f.calls_to(kCheckJab).at(0).arg(3), kOwner);
          }
        }
        // The word belongs to variant D with an owner; in the other cases the filler must survive.
        if (m.variant != D || !owned) {
          EXPECT_EQ(p.w(kItem + 0xC0), 0xFFFFFFFFu);
        }
      }
    }
  }
}

TEST(LattikPropsFamily, ForwardersAndEvtUnk) {
  for (const Member& m : kMembers) {
    SCOPED_TRACE(m.name);
    Prop p(m);
    p.run(m.enter_hitlag);
    EXPECT_EQ(p.targets(), std::vector<u32>{kEnterHitlagCore});
    EXPECT_EQ(p.f.calls_to(kEnterHitlagCore).at(0).arg(3), kGObj);
    p.run(m.exit_hitlag);
    EXPECT_EQ(p.targets(), std::vector<u32>{kExitHitlagCore});
    EXPECT_EQ(p.f.calls_to(kExitHitlagCore).at(0).arg(3), kGObj);
    // The second argument must arrive at kForget unchanged, so it is given a recognisable value.
    p.run(m.evt_unk, 0x80FEDCBA);
    EXPECT_EQ(p.targets(), std::vector<u32>{kForget});
    EXPECT_EQ(p.f.calls_to(kForget).at(0).arg(3), kGObj);
    EXPECT_EQ(p.f.calls_to(kForget).at(0).arg(4), 0x80FEDCBAu);
  }
}

TEST(LattikPropsFamily, LandingStateSetters) {
  // Rows 2, 4 and 8 of the member table, each paired with a setter that takes no state argument
  // and enters state 1.
  const struct {
    const Member& m;
    u32 fn;
  } cases[] = {{kMembers[2], 0x802C7158}, {kMembers[4], 0x802C7424}, {kMembers[8], 0x802C6458}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fn);
    Prop p(c.m);
    p.run(c.fn);
    EXPECT_EQ(p.targets(), std::vector<u32>{kEnterState});
    const auto e = p.f.calls_to(kEnterState).at(0);
    EXPECT_EQ(e.arg(3), kGObj);
    EXPECT_EQ(e.arg(4), 1u);
    EXPECT_EQ(e.arg(5), 2u);
  }
}

TEST(LattikPropsFamily, TorchShowsAtFrameThreeExactly) {
  // The reveal tests for equality, so the closest floats on either side of 3 must not trigger it.
  // NaN equals nothing and must not trigger it either.
  const f32 frames[] = {3.0f, std::nextafter(3.0f, 0.0f), std::nextafter(3.0f, 4.0f),
                        std::numeric_limits<f32>::quiet_NaN(), 0.0f};
  for (const f32 frame : frames) {
    SCOPED_TRACE(frame);
    Prop p(kMembers[0]);
    p.f.set_f32(kItem + 0x5CC, frame);
    // The owner is not charging, and 1 is already the rate for that case, so the rate step has
    // nothing to write.
    p.f.set_f32(kItem + 0x5D0, 1.0f);
    p.run(kMembers[0].anim);
    EXPECT_EQ(p.r3(), 0u);
    EXPECT_EQ(p.f.calls_to(kShow).size(), frame == 3.0f ? 1u : 0u);
    if (frame == 3.0f) {
      EXPECT_EQ(p.f.calls_to(kShow).at(0).arg(3), kGObj);
    }
  }
}

TEST(LattikPropsFamily, TorchFreezesWhileTheOwnerCharges) {
  // The wanted rate is 0 for any non-zero charging answer and 1 otherwise, and it is written only
  // when it differs from the current one. Negative zero compares equal to 0 and is left as it is,
  // while NaN differs from 1 and is replaced.
  const struct {
    u32 charging;
    f32 rate_before;
    bool written;
    f32 rate_after;
  } cases[] = {{1, 1.0f, true, 0.0f},
               {1, 0.0f, false, 0.0f},
               {1, -0.0f, false, -0.0f},
               {0x80000000, 0.5f, true, 0.0f},
               {0, 0.0f, true, 1.0f},
               {0, 1.0f, false, 1.0f},
               {0, std::numeric_limits<f32>::quiet_NaN(), true, 1.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.charging);
    SCOPED_TRACE(c.rate_before);
    Prop p(kMembers[0]);
    // Any frame other than 3 keeps the reveal call out of the expected list.
    p.f.set_f32(kItem + 0x5CC, 7.0f);
    p.f.set_f32(kItem + 0x5D0, c.rate_before);
    p.charging = c.charging;
    p.run(kMembers[0].anim);
    EXPECT_EQ(p.r3(), 0u);
    // The keep check comes before the charging query, and the rate call follows only when the rate
    // changes.
    std::vector<u32> want{kMembers[0].keep, kCharging};
    if (c.written) want.push_back(kRate);
    EXPECT_EQ(p.targets(), want);
    EXPECT_EQ(p.f.calls_to(kCharging).at(0).arg(3), kOwner);
    if (c.written) {
      // The rate goes to the root object, not the item, and the item's own copy at +0x5D0 must be
      // updated with it.
      EXPECT_EQ(p.f.calls_to(kRate).at(0).arg(3), kRoot);
      EXPECT_EQ(p.f.calls_to(kRate).at(0).farg(1), f64(c.rate_after));
      EXPECT_EQ(std::bit_cast<u32>(std::bit_cast<f32>(p.w(kItem + 0x5D0))), std::bit_cast<u32>(c.rate_after));
    } else {
      // Compared as bits, because a float comparison would not notice -0 turning into 0.
      EXPECT_EQ(p.w(kItem + 0x5D0), std::bit_cast<u32>(c.rate_before));
    }
  }
}

TEST(LattikPropsFamily, TorchReleasesWhenTheOwnerLeavesOrIsGone) {
  // With an owner, a non-zero keep answer ends the callback after the hook, before any charging
  // query. With no owner it returns 1 straight away, without a call.
  for (const u32 owner : {kOwner, 0u}) {
    Prop p(kMembers[0]);
    p.f.set_u32(kItem + 0x518, owner);
    p.keep_result = 1;
    p.run(kMembers[0].anim);
    EXPECT_EQ(p.r3(), 1u);
    if (owner) {
      EXPECT_EQ(p.targets(), (std::vector<u32>{kMembers[0].keep, kMembers[0].release}));
    } else {
      EXPECT_TRUE(p.targets().empty());
    }
  }
}

}  // namespace
}  // namespace korv::game::item_lattik_props_family_test
