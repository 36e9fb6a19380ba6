// The chain's links in lockstep against guest code written from their
// steps: the list of links made for chains of two and more, the links freed
// newest first when a GObj cannot be made, the release from the tip with
// and without an owner, state 4's animation callback around its motion
// window, and the event that forgets only the owner.
#include <gtest/gtest.h>

#include <map>

#include "game/guest_data.h"
#include "game/testing/lockstep_bench.h"
#include "guest_call_log.h"
#include "item_chain_lockstep_stand_ins.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

// Checks the making, release, reel animation, owner event and spawning of a chain in lockstep,
// with the callees scripted. Callees that return something take their results from queues in guest
// memory, which answers() fills before a check; the others are only logged. LinksBench links GObj,
// item, kind data and attributes once, and chain() writes the list for routines that expect one.
// The spawn test further down uses the same bench and adds the fighter records that lead to the
// hand.
const korv::testing::GuestCode& guest_code_item_chain_links();

namespace korv::game {
namespace item_chain_links_lockstep_test {
namespace {

using item_chain_lockstep::kLog;
using item_chain_lockstep::put;

constexpr u32 kMakeLinks = 0x802BAF2C, kRelease = 0x802BB20C, kReelAnim = 0x802BB880, kEvtUnk = 0x802BD10C;
constexpr u32 kSpawn = 0x802BB290, kCreate = 0x80268B18;
constexpr u32 kGObjCreate = 0x803901F0, kObjAlloc = 0x8037ABC8, kLoadJoint = 0x80370E44, kMotionId = 0x80086C0C;
constexpr u32 kGObj = 0x80A00000, kItem = 0x80A10000, kKindData = 0x80A20000, kAttrs = 0x80A30000;
constexpr u32 kOwner = 0x80A40000, kHand = 0x80A50000, kLinks = 0x80A60000, kLinkGObjs = 0x80A80000;
constexpr u32 kAnswers = 0x80B4F000;  // per callee: a count, then its answers

u32 link(u32 k) { return kLinks + 0x200 * k; }
u32 link_gobj(u32 k) { return kLinkGObjs + 0x100 * k; }
// Each queue has 0x100 bytes: a word counting the answers already taken, then up to 63 answers. Of
// the targets that read a queue, only kMotionId reaches the default.
u32 answers_of(u32 target) {
  switch (target) {
    case kGObjCreate: return kAnswers;
    case kObjAlloc: return kAnswers + 0x100;
    case kLoadJoint: return kAnswers + 0x200;
    case kCreate: return kAnswers + 0x400;
    default: return kAnswers + 0x300;
  }
}

template <u32 Target, u32 Ints, u32 Floats = 0>
void stand_in(rt::Cpu& c) {
  testing::log_guest_registers(c, kLog, Target, Ints, Floats);
  if (Target == kGObjCreate || Target == kObjAlloc || Target == kLoadJoint || Target == kMotionId ||
      Target == kCreate) {
    // The count selects the next answer and is stored back one higher: the first call reads the
    // word at q + 4 and leaves 1, the second reads q + 8. Keeping the index in guest memory gives
    // both runs of a check the same sequence. Reads are not bounded by the list, so a test has to
    // supply an answer for each call it expects.
    const u32 q = answers_of(Target), n = rt::read32(c, q);
    c.regs.gpr[3] = rt::read32(c, q + 4 + 4 * n);
    rt::write32(c, q, n + 1);
  }
}

struct LinksBench {
  testing::LockstepBench bench;
  std::map<u32, u64> counts;
  LinksBench() {
    bench.load(guest_code_item_chain_links());
    bench.register_unit("vantor/it/kinds/itvimmelchain");
    const struct {
      u32 addr;
      rt::HostFn fn;
      rt::ReturnKind kind;
    } stand_ins[] = {
        {kGObjCreate, stand_in<kGObjCreate, 3>, rt::return_kind::r3},
        {0x80390228, stand_in<0x80390228, 1>, rt::return_kind::none},
        {kObjAlloc, stand_in<kObjAlloc, 1>, rt::return_kind::r3},
        {0x80275328, stand_in<0x80275328, 2>, rt::return_kind::none},
        {0x80390B68, stand_in<0x80390B68, 4>, rt::return_kind::none},
        {0x802A24D0, stand_in<0x802A24D0, 1, 1>, rt::return_kind::none},
        {kLoadJoint, stand_in<kLoadJoint, 1>, rt::return_kind::r3},
        {0x80390A70, stand_in<0x80390A70, 3>, rt::return_kind::none},
        {0x8039069C, stand_in<0x8039069C, 4>, rt::return_kind::none},
        {0x80110E4C, stand_in<0x80110E4C, 1>, rt::return_kind::none},
        {0x8026A8EC, stand_in<0x8026A8EC, 1>, rt::return_kind::none},
        {kMotionId, stand_in<kMotionId, 1>, rt::return_kind::r3},
        {0x8026B894, stand_in<0x8026B894, 2>, rt::return_kind::none},
        {kCreate, stand_in<kCreate, 1>, rt::return_kind::r3},
        {0x80272A3C, stand_in<0x80272A3C, 1>, rt::return_kind::none},
        {0x8026AB54, stand_in<0x8026AB54, 3>, rt::return_kind::none},
    };
    for (const auto& s : stand_ins) bench.register_port(s.addr, s.fn, s.kind);
    rt::Cpu& c = cpu();
    c.regs.gpr[2] = kSda2Base;
    c.regs.gpr[13] = 0x804DB6A0;
    // The routines get a GObj, not an item, so the pointers at GObj + 0x2C, item + 0xC4 and kind
    // data + 4 must all lead on to kAttrs.
    rt::write32(c, kGObj + 0x2C, kItem);
    rt::write32(c, kItem + 0xC4, kKindData);
    rt::write32(c, kKindData + 4, kAttrs);
    rt::write32(c, kAttrs + 0x64, 0x80C00064);
    rt::write32(c, kAttrs + 0x68, 0x80C00068);
    put(c, 0x804DD0E0, 0.875f);
    rt::write8(c, 0x804D7849, 0x83);
    // Three slightly different singles, from 1.5 upwards, so that reading the wrong one of them is
    // noticed.
    for (u32 i = 0; i < 3; ++i) rt::write32(c, 0x803B8680 + 4 * i, 0x3FC00000 + 0x1111 * i);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void answers(u32 target, std::initializer_list<u32> words) {
    const u32 q = answers_of(target);
    // Setting the count back to zero restarts the queue. Without a new call to answers(), a later
    // check would go on after the last answer taken. Words beyond a shorter new list keep their
    // old contents.
    rt::write32(cpu(), q, 0);
    u32 i = 0;
    for (const u32 w : words) rt::write32(cpu(), q + 4 + 4 * i++, w);
  }
  // With n = 0 the loop writes nothing and the tail is 0, which is how a release without links is
  // set up. The guard is needed because link(n - 1) would otherwise wrap to an address below the
  // records.
  void chain(u32 n, u32 owner) {
    rt::Cpu& c = cpu();
    for (u32 i = 0; i < n; ++i) {
      rt::write32(c, link(i), i + 1 < n ? link(i + 1) : 0);
      rt::write32(c, link(i) + 4, i > 0 ? link(i - 1) : 0);
      rt::write32(c, link(i) + 0x1D0, link_gobj(i));
    }
    rt::write32(c, kItem + 0xDD8, link(0));
    rt::write32(c, kItem + 0xDD4, n ? link(n - 1) : 0);
    // The owner argument goes to 0x518 alone, while 0xDDC is set to kOwner each time, so the cases
    // without an owner differ in the first field only.
    rt::write32(c, kItem + 0x518, owner);
    rt::write32(c, kItem + 0xDDC, kOwner);
  }
  void check(const char* what, u32 fn, std::initializer_list<u32> args) {
    rt::write32(cpu(), kLog, 0);
    testing::expect_clean_check(bench, counts, what, fn, args);
  }
};

TEST(ChainLinksLockstep, MakeTheLinks) {
  LinksBench b;
  rt::Cpu& c = b.cpu();
  // The link count comes from the first word of the attributes. Six answers are queued per callee
  // whatever the count, which is enough for the longest chain.
  for (const u32 n : {2u, 3u, 6u}) {
    SCOPED_TRACE(n);
    rt::write32(c, kAttrs, n);
    for (u32 i = 0; i < n; ++i) {
      rt::write32(c, link_gobj(i) + 0x28, 0x80C10000 + i);
      // The flag byte starts with stale bits, 0xC5, so that bits the routine sets, clears or
      // leaves alone can be told apart.
      rt::write8(c, link(i) + 0x2C, 0xC5);
    }
    b.answers(kGObjCreate, {link_gobj(0), link_gobj(1), link_gobj(2), link_gobj(3), link_gobj(4), link_gobj(5)});
    b.answers(kObjAlloc, {link(0), link(1), link(2), link(3), link(4), link(5)});
    b.answers(kLoadJoint, {0x80C20000, 0x80C20001, 0x80C20002, 0x80C20003, 0x80C20004, 0x80C20005});
    b.check("a chain", kMakeLinks, {kItem, kHand});
    // A GObj that cannot be made, after two links.
    b.answers(kGObjCreate, {link_gobj(0), link_gobj(1), 0});
    b.answers(kObjAlloc, {link(0), link(1)});
    b.answers(kLoadJoint, {0x80C20000, 0x80C20001});
    b.check("no GObj", kMakeLinks, {kItem, kHand});
    // Failing on the very first GObj leaves no earlier link to free.
    b.answers(kGObjCreate, {0});
    b.check("no GObj at all", kMakeLinks, {kItem, kHand});
  }
}

TEST(ChainLinksLockstep, ReleaseAnimationAndEvent) {
  LinksBench b;
  rt::Cpu& c = b.cpu();
  for (const u32 owner : {kOwner, 0u}) {
    b.chain(4, owner);
    b.check("release", kRelease, {kGObj});
    b.chain(0, owner);
    b.check("release without links", kRelease, {kGObj});
    // 348 with 349 and 354 with 355 sit on either side of the motion window's edges. 0xFFFFFFFF is
    // -1 when signed but the largest value when unsigned, so a comparison of the wrong kind gives
    // a different answer.
    for (const u32 motion : {348u, 349u, 354u, 355u, 0xFFFFFFFFu, 0u}) {
      b.chain(3, owner);
      b.answers(kMotionId, {motion});
      b.check("reel animation", kReelAnim, {kGObj});
    }
  }
  // A null record pointer tests the early way out of the release; it has to be put back before the
  // event checks, which go through the same GObj.
  rt::write32(c, kGObj + 0x2C, 0);
  b.check("release without a record", kRelease, {kGObj});
  rt::write32(c, kGObj + 0x2C, kItem);
  // The matching owner, an address 4 bytes off and null. The chain is rebuilt each time, because a
  // matching event clears the owner that the next case compares with.
  for (const u32 gone : {kOwner, kOwner + 4, 0u}) {
    b.chain(2, kOwner);
    b.check("event", kEvtUnk, {kGObj, gone});
  }
}

}  // namespace
}  // namespace item_chain_links_lockstep_test
}  // namespace korv::game

namespace korv::game {
namespace item_chain_links_lockstep_test {
namespace {

TEST(ChainLinksLockstep, Spawn) {
  LinksBench b;
  rt::Cpu& c = b.cpu();
  constexpr u32 kFighter = 0x80A90000, kParts = 0x80A98000, kPos = 0x80A9F000;
  // The hand joint is found from the owner in three hops: owner + 0x2C to the fighter, fighter +
  // 0x5E8 to the parts, parts + 0x1A0 to kHand.
  rt::write32(c, kOwner + 0x2C, kFighter);
  rt::write32(c, kFighter + 0x5E8, kParts);
  rt::write32(c, kParts + 0x1A0, kHand);
  rt::write32(c, kAttrs, 3);
  rt::write32(c, kGObj + 0x28, 0x80C30000);
  // Negative zero has its sign bit set, so storing this constant leaves other bits than storing an
  // integer zero would.
  put(c, 0x804DD0D8, -0.0f);
  put(c, kPos, 1.5f), put(c, kPos + 4, -2.5f), put(c, kPos + 8, 0.0625f);
  // Fills item offsets 0xDF0 to 0xEA3 with 3.0, a value that shows which of the 45 floats the
  // spawn overwrites.
  for (u32 i = 0; i < 45; ++i) put(c, kItem + 0xDF0 + 4 * i, 3.0f);
  for (const u32 made : {kGObj, 0u}) {
    b.answers(kCreate, {made});
    b.answers(kGObjCreate, {link_gobj(0), link_gobj(1), link_gobj(2)});
    b.answers(kObjAlloc, {link(0), link(1), link(2)});
    b.answers(kLoadJoint, {0x80C20000, 0x80C20001, 0x80C20002});
    // f1 is a volatile register that calls may change, so it is loaded again for each pass. The
    // value is not a single, so any rounding to one is visible.
    c.regs.fpr[1] = {0.7000000000000001, 0.7000000000000001};
    b.check(made ? "spawned" : "not spawned", kSpawn, {kOwner, kPos});
  }
}

}  // namespace
}  // namespace item_chain_links_lockstep_test
}  // namespace korv::game
