// The self-propelled walking item in lockstep against guest code written
// from its steps, in both floating-point modes: the spawn's facing over
// positions at zero, NaN and denormals; the landing; the walk's products
// over facings, speeds and normals with NaNs; the grounded step over the
// airborne word and contact words (read again after the floor normal); the
// air step's slow-down at and around its bound with negative, zero, NaN and
// infinite slow-downs; and the air collision step. Stand-ins log their
// arguments and return addresses in guest memory.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>
#include <string>

#include <fmt/format.h>

#include "game/testing/lockstep_bench.h"
#include "guest_call_log.h"
#include "lockstep_expect.h"
#include "ppc/fp.h"
#include "rt/access.h"
#include "rt/fn_table.h"
#include "testing/guest_code.h"

// Sweeps the walking item's functions over grids of field values, each call compared in lockstep
// with the guest code this function returns. The fixture loads that code, registers the unit and
// links a small set of records in guest memory. A case then writes its fields and calls check,
// which resets the call log before comparing. Functions the unit calls are replaced by ones that
// log their registers and store answers read from guest memory, so a case has to set its answers
// before check.
const korv::testing::GuestCode& guest_code_item_walking_item();

namespace korv::game::item_walking_item_lockstep_test {
namespace item_walking_item_lockstep_test {
namespace {

constexpr u32 kGObj = 0x80A00000, kItem = 0x80A10000, kKindData = 0x80A20000, kAttrs = 0x80A21000;
constexpr u32 kCommonAttrs = 0x80A22000, kOther = 0x80A40000;
constexpr u32 kLog = 0x80900000;      // the stand-ins' calls
constexpr u32 kAnswers = 0x80920000;  // what they answer, by Answer

// The values are word indices into the answer block: vx_after_gravity is 2, so its word lies at
// kAnswers + 8.
enum Answer : u32 { airborne_after, contact_after_normal, vx_after_gravity };

constexpr u32 kSpawned = 0x80293A08, kLanding = 0x80293A70, kWalkPhys = 0x80293AE8, kWalkColl = 0x80293B24;
constexpr u32 kEnterAir = 0x80293BE8, kFallOff = 0x80293C10, kAirPhys = 0x80293C40, kAirColl = 0x80293CF0;
constexpr u32 kDmgDealt = 0x80293D6C, kEvtUnk = 0x80293D74;

// Called by the unit but outside it; the fixture registers a replacement port for each of these.
constexpr u32 kEnterState = 0x80268E5C, kSound = 0x8026AE84, kHoldFlag = 0x8026B390, kForget = 0x8026B894;
constexpr u32 kGroundStep = 0x8026D78C, kAirStep = 0x8026E414, kGravity = 0x80272860, kFloorNormal = 0x80276408;

constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
constexpr f32 kInf = std::numeric_limits<f32>::infinity();
// Two quiet NaNs told apart by payload, so that the operand a result takes
// its NaN from shows.
const f32 kNaNA = std::bit_cast<f32>(0x7FC0A001u), kNaNB = std::bit_cast<f32>(0x7FC0B002u);

u32 bits(f32 v) { return std::bit_cast<u32>(v); }
u32 answer(rt::Cpu& c, Answer a) { return rt::read32(c, kAnswers + 4 * a); }

// The target address is a template argument because a registered port receives nothing but the
// Cpu; each instantiation thus knows which call it logs. Ints and Floats say how many argument
// registers to log, so gravity with 1 and 2 logs the object and two floats.
template <u32 Target, u32 Ints, u32 Floats = 0>
void stand_in(rt::Cpu& c) {
  testing::log_guest_registers(c, kLog, Target, Ints, Floats);
  switch (Target) {
    case kGroundStep:
    case kAirStep: rt::write32(c, kItem + 0xC0, answer(c, airborne_after)); break;
    case kFloorNormal:
      // The normal goes out through the pointer in r5, the third integer argument. Its z is -0,
      // whose word 0x80000000 differs from that of a cleared field.
      rt::write32(c, c.regs.gpr[5], bits(0.6f));
      rt::write32(c, c.regs.gpr[5] + 4, bits(0.8f));
      rt::write32(c, c.regs.gpr[5] + 8, bits(-0.0f));
      // An answer of zero leaves the contact word as the case wrote it, so zero cannot be used to
      // ask for the word to be cleared.
      if (const u32 w = answer(c, contact_after_normal)) rt::write32(c, kItem + 0x4AC, w);
      break;
    // Replaces the horizontal velocity during the call, so a slow-down that had read it beforehand
    // would work from the wrong number.
    case kGravity: rt::write32(c, kItem + 0x40, answer(c, vx_after_gravity)); break;
    default: break;
  }
}

// The u8 parameter is the floating-point mode, chosen in the constructor before any case computes.
struct WalkingItemLockstep : ::testing::TestWithParam<u8> {
  WalkingItemLockstep() {
    ppc::set_fp_mode(GetParam());
    bench.load(guest_code_item_walking_item());
    bench.register_unit("vantor/it/kinds/itdrurovi");
    using rt::return_kind::none;
    using rt::return_kind::r3;
    bench.register_port(kEnterState, stand_in<kEnterState, 3>, none);
    bench.register_port(kSound, stand_in<kSound, 4>, none);
    bench.register_port(kHoldFlag, stand_in<kHoldFlag, 1>, none);
    bench.register_port(kForget, stand_in<kForget, 2>, r3);
    bench.register_port(kGroundStep, stand_in<kGroundStep, 2>, none);
    bench.register_port(kAirStep, stand_in<kAirStep, 2>, none);
    bench.register_port(kGravity, stand_in<kGravity, 1, 2>, none);
    bench.register_port(kFloorNormal, stand_in<kFloorNormal, 3>, none);
    rt::Cpu& c = bench.cpu();
    // Lays out the chain the functions follow: object to item at 0x2C, item to kind data at 0xC4,
    // and from its second word to the kind's attributes. The common attributes hang off the item
    // at 0xCC.
    rt::write32(c, kGObj + 0x2C, kItem);
    rt::write32(c, kItem + 0xC4, kKindData);
    rt::write32(c, kItem + 0xCC, kCommonAttrs);
    rt::write32(c, kKindData + 4, kAttrs);
    put(kCommonAttrs + 0x10, 0.0875f);
    put(kCommonAttrs + 0x14, -2.75f);
    put(kAttrs + 0x00, 1.3f);
    put(kAttrs + 0x04, 0.5f);
    // Gives four registers that the PowerPC calling convention has a callee preserve distinct
    // values, from 0x1C007 in r28 to 0x1F007 in r31, so a lost or swapped one can be told apart.
    for (u32 r = 28; r < 32; ++r) c.regs.gpr[r] = 0x1000 * r + 7;
  }
  void put(u32 a, f32 v) { rt::write32(bench.cpu(), a, bits(v)); }
  void word(u32 a, u32 v) { rt::write32(bench.cpu(), a, v); }
  void set(Answer a, u32 v) { rt::write32(bench.cpu(), kAnswers + 4 * a, v); }
  // Zeroes the log's first word so that calls of an earlier case do not count here. Without
  // explicit arguments the function gets the game object alone.
  void check(const std::string& what, u32 fn, std::initializer_list<u32> args = {kGObj}) {
    rt::write32(bench.cpu(), kLog, 0);
    testing::expect_clean_check(bench, checked, what, fn, args);
  }
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
};

TEST_P(WalkingItemLockstep, SpawnAndLanding) {
  // 1e-45f becomes the smallest denormal: still above zero, but equal to it if the comparison
  // flushed denormals, which would flip the facing.
  for (const f32 x : {12.0f, 1e-45f, 0.0f, -0.0f, -3.0f, kNaN, -kNaN, kInf}) {
    put(kItem + 0x4C, x);
    check(fmt::format("spawn at {}", x), kSpawned);
  }
  for (const f32 speed : {-1.3f, kNaN}) {
    put(kItem + 0xDD4, speed);
    check(fmt::format("landing at {}", speed), kLanding);
  }
}

TEST_P(WalkingItemLockstep, WalkOverFacingsSpeedsAndNormals) {
  // 2 is there because the functions compare the whole word with 1: any other value counts as
  // grounded.
  for (const u32 airborne : {0u, 1u, 2u})
    for (const f32 facing : {1.0f, -1.0f, kNaNB})
      for (const f32 speed : {1.3f, kNaNA, -0.0f})
        for (const f32 ny : {1.0f, 0.8f, kNaN, 1e-40f}) {
          word(kItem + 0xC0, airborne);
          put(kItem + 0x2C, facing);
          // Offset 0 of the kind's attributes is the walking speed. With kNaNA here and kNaNB as
          // facing, the payload of the product tells which operand came first.
          put(kAttrs, speed);
          put(kItem + 0xDDC, ny);
          check(fmt::format("airborne {} facing {} speed {} ny {}", airborne, facing, speed, ny), kWalkPhys);
        }
}

TEST_P(WalkingItemLockstep, GroundedStepOverContacts) {
  // 0x101 has a low byte of 1 but is not 1, so a read of the byte alone would wrongly take it for
  // airborne.
  for (const u32 airborne : {0u, 1u, 0x101u})
    for (const u32 contact : {0x0u, 0x8000u, 0x10000u, 0x18001u, 0x8040u, 0x20u, 0x6000u, 0xFFFFFFFFu})
      for (const u32 later : {0x0u, 0x3Fu})
        for (const f32 facing : {-1.0f, kNaNA}) {
          set(airborne_after, airborne);
          set(contact_after_normal, later);
          word(kItem + 0xC0, 0);
          // Bits 0x18000 are floor contacts and 0xFFF side contacts, so 0x8040 is floor plus side,
          // while 0x6000 is neither.
          word(kItem + 0x4AC, contact);
          put(kItem + 0x2C, facing);
          // The comparison with itself fails for NaN alone. That row therefore gets a NaN speed
          // and a NaN normal with different payloads, and the others get plain numbers.
          put(kItem + 0xDD4, facing == facing ? -1.25f : kNaNB);
          put(kItem + 0xDD8, 0.3f);
          put(kItem + 0xDDC, facing == facing ? 0.5f : kNaNA);
          check(fmt::format("airborne {:#x} contact {:#x} later {:#x} facing {}", airborne, contact, later, facing),
                kWalkColl);
        }
}

TEST_P(WalkingItemLockstep, AirSlowDownAroundItsBound) {
  for (const f32 d : {0.5f, 0.0f, -1.0f, kNaNB, kInf})
    for (const f32 v :
         {0.3f, -0.3f, 0.5f, -0.5f, -0.8f, 2.0f, kNaNA, kInf, -0.0f, 1e-45f, std::nextafter(0.5f, 1.0f)}) {
      // With 0.5 here, a speed of 0.5 ends at zero while the next float above it leaves 2^-24, so
      // the two sides of the bound differ by one step.
      put(kAttrs + 0x04, d);
      set(vx_after_gravity, bits(v));
      // Overwritten by the gravity call, so 77 reaches the result only if the speed was read too
      // early.
      put(kItem + 0x40, 77.0f);
      check(fmt::format("slow-down {} speed {}", d, v), kAirPhys);
    }
}

TEST_P(WalkingItemLockstep, AirCollisionAndSmallEntries) {
  // Of the contact words below, 0x7FFF sets each bit under the floor bits and still must not count
  // as a floor.
  for (const u32 airborne : {0u, 1u, 2u})
    for (const u32 contact : {0x8000u, 0x10000u, 0x7FFFu}) {
      set(airborne_after, airborne);
      word(kItem + 0x4AC, contact);
      check(fmt::format("airborne {} contact {:#x}", airborne, contact), kAirColl);
    }
  check("state 1 entry", kEnterAir);
  check("floor lost", kFallOff);
  check("damage dealt", kDmgDealt);
  check("departing object", kEvtUnk, {kGObj, kOther});
}

INSTANTIATE_TEST_SUITE_P(Modes, WalkingItemLockstep, ::testing::Values(ppc::kConsoleSemantics, ppc::kHostSemantics));

}  // namespace
}  // namespace item_walking_item_lockstep_test
}  // namespace korv::game::item_walking_item_lockstep_test
