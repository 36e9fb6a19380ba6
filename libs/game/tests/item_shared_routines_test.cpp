// The callbacks that swung and thrown items of many kinds share, run under
// several kinds' own addresses on the port fixture: the service each hands
// the item to and with what, the result it gives back (its own 0 or the
// service's), the state test of the thrown-hit routine against words that
// differ from 3 only outside a byte, the references dropped for a departing
// object, and the flight physics reading its spin factor only after gravity.
#include <gtest/gtest.h>

#include <bit>
#include <map>
#include <vector>

#include <fmt/format.h>

#include "item_kind_fixture.h"
#include "rt/access.h"

namespace korv::game::item_shared_routines_test {
namespace item_shared_routines_test {
namespace {

constexpr u32 kGObj = 0x80600000, kItem = 0x80610000, kCommonAttrs = 0x80690000, kCommonData = 0x80680000;
constexpr u32 kDeparting = 0x806B0000, kOther = 0x806C0000;
constexpr u32 kEnterState = 0x80268E5C, kDropRefs = 0x8026B894, kFall = 0x80272860;
constexpr u32 kBounceOffVictim = 0x80272DB0, kReverseFlight = 0x80273030, kBounceOffShield = 0x80273078;
constexpr u32 kSpin = 0x80274658;
constexpr u32 kCommonDataPointer = 0x804D6D28;  // it_804D6D28

// Where the routine runs: one guest function of one kind.
struct Served {
  const char* unit;
  u32 fn;
};

// A register value no routine should hand back as its own.
constexpr u32 kJunk = 0x5A5A5A5A;

const std::map<u32, u32> kFrames = {
    {0x802810A4, 8},  {0x8028412C, 8},  {0x80283AA4, 8},  {0x80284C10, 8},  {0x80284C78, 8},  {0x80284CAC, 8},
    {0x80284CCC, 8},  {0x80284CF0, 8},  {0x80284D14, 8},  {0x80284D34, 8},  {0x8028578C, 24}, {0x80285FAC, 8},
    {0x80285FE0, 8},  {0x80286000, 8},  {0x80286024, 8},  {0x80286048, 8},  {0x80286068, 8},  {0x80289644, 8},
    {0x8028A93C, 8},  {0x8028A9B4, 24}, {0x8028E600, 8},  {0x8029222C, 8},  {0x802921E0, 24}, {0x802925DC, 24},
    {0x8029599C, 24}, {0x802D5A04, 8},  {0x802EF924, 8},  {0x802F10D8, 8},  {0x8027D650, 8},  {0x802F3374, 8},
};

u32 bits(f32 v) { return std::bit_cast<u32>(v); }
u64 bits64(f64 v) { return std::bit_cast<u64>(v); }

struct SharedRoutines : item_kind_fixture::KindFixture {
  SharedRoutines() : KindFixture(kGObj, kFrames) {
    f.set_u32(kGObj + 0x2C, kItem);
    f.set_u32(kItem + 0xCC, kCommonAttrs);
    f.set_u32(kCommonDataPointer, kCommonData);
  }
  void serve(const Served& s) { f.register_unit(s.unit); }
  // The routine made one call, to callee, from its first call site, with
  // the item's object in r3.
  const testing::StubCall& expect_one_call(u32 fn, u32 callee) {
    EXPECT_EQ(targets(), std::vector<u32>{callee});
    static const testing::StubCall none{};
    if (f.calls().size() != 1) return none;
    const testing::StubCall& c = f.calls()[0];
    EXPECT_EQ(c.arg(3), kGObj);
    EXPECT_EQ(c.lr, site(fn, 0));
    return c;
  }
};

TEST_F(SharedRoutines, EnteredAirEntersStateFourWithBitsTwoUnderEachKind) {
  // The party ball's PickedUp callback shares the code: picking the ball up
  // enters its state 4.
  const Served served[] = {{"vantor/it/kinds/itbat", 0x80284C10},      {"vantor/it/kinds/itkusudama", 0x8028A93C},
                           {"vantor/it/kinds/itheart", 0x8028412C},    {"vantor/it/kinds/itegg", 0x80289644},
                           {"vantor/it/kinds/itdellow", 0x802D5A04}};
  f.stub(kEnterState, [](rt::Cpu& c) { c.regs.gpr[3] = kJunk; });
  for (const Served& s : served) {
    SCOPED_TRACE(s.unit);
    serve(s);
    plant(s.fn, {kEnterState});
    run(s.fn, 0x1234);
    expect_state_change(expect_one_call(s.fn, kEnterState), 4, 2);
  }
}

TEST_F(SharedRoutines, ThrownHitBouncesOnlyInStateThreeAndAlwaysAnswersZero) {
  struct Case {
    const char* what;
    u32 state;
    bool bounces;
  };
  const Case cases[] = {
      {"flying", 3, true},
      {"resting", 0, false},
      {"held", 2, false},
      {"settling", 4, false},
      {"minus one", 0xFFFFFFFF, false},
      {"3 in the low byte only", 0x00000103, false},
      {"3 in the high byte only", 0x03000000, false},
      {"3 with the sign bit", 0x80000003, false},
  };
  f.stub(kBounceOffVictim, [](rt::Cpu& c) { c.regs.gpr[3] = kJunk; });
  for (const Served& s : {Served{"vantor/it/kinds/itbat", 0x80284C78}, Served{"vantor/it/kinds/itsword", 0x80285FAC}}) {
    serve(s);
    plant(s.fn, {kBounceOffVictim});
    for (const Case& k : cases) {
      SCOPED_TRACE(fmt::format("{} {}", s.unit, k.what));
      f.set_u32(kItem + 0x24, k.state);
      EXPECT_EQ(run(s.fn), 0u);
      if (k.bounces) {
        expect_one_call(s.fn, kBounceOffVictim);
      } else {
        EXPECT_TRUE(f.calls().empty());
      }
      EXPECT_EQ(word(kItem + 0x24), k.state);
    }
  }
}

TEST_F(SharedRoutines, ClankBouncesInEveryStateAndAnswersZero) {
  // Some kinds' DmgDealt callbacks are clank routines: they bounce outside
  // the flying state too.
  const Served served[] = {{"vantor/it/kinds/itbat", 0x80284CCC},     {"vantor/it/kinds/itbat", 0x80284CF0},
                           {"vantor/it/kinds/itsword", 0x80286000},   {"vantor/it/kinds/itsword", 0x80286024},
                           {"vantor/it/kinds/itvarlunt", 0x8029222C}, {"vantor/it/kinds/itrshell", 0x8028E600}};
  f.stub(kBounceOffVictim, [](rt::Cpu& c) { c.regs.gpr[3] = kJunk; });
  for (const Served& s : served) {
    serve(s);
    plant(s.fn, {kBounceOffVictim});
    for (const u32 state : {0u, 3u, 7u, 0xFFFFFFFFu}) {
      SCOPED_TRACE(fmt::format("{} {:#x} state {}", s.unit, s.fn, state));
      f.set_u32(kItem + 0x24, state);
      EXPECT_EQ(run(s.fn), 0u);
      expect_one_call(s.fn, kBounceOffVictim);
    }
  }
}

TEST_F(SharedRoutines, ReflectedAndShieldBounceAnswerWhatTheServiceAnswers) {
  struct Case {
    Served s;
    u32 service;
  };
  const Case cases[] = {
      {{"vantor/it/kinds/itbat", 0x80284CAC}, kReverseFlight},
      {{"vantor/it/kinds/itsword", 0x80285FE0}, kReverseFlight},
      {{"vantor/it/kinds/itfuzzik", 0x802810A4}, kReverseFlight},
      {{"vantor/it/kinds/itskarrumbomb", 0x802F10D8}, kReverseFlight},
      {{"vantor/it/kinds/itbat", 0x80284D14}, kBounceOffShield},
      {{"vantor/it/kinds/itsword", 0x80286048}, kBounceOffShield},
      {{"vantor/it/kinds/itplimmo", 0x80283AA4}, kBounceOffShield},
      {{"vantor/it/kinds/ittools", 0x802EF924}, kBounceOffShield},
  };
  u32 answer = 0;
  for (const u32 service : {kReverseFlight, kBounceOffShield})
    f.stub(service, [&answer](rt::Cpu& c) { c.regs.gpr[3] = answer; });
  for (const Case& k : cases) {
    serve(k.s);
    plant(k.s.fn, {k.service});
    for (const u32 a : {0u, 1u, 0x2468ACE0u}) {
      SCOPED_TRACE(fmt::format("{} {:#x} answer {:#x}", k.s.unit, k.s.fn, a));
      answer = a;
      EXPECT_EQ(run(k.s.fn), a);
      expect_one_call(k.s.fn, k.service);
    }
  }
}

TEST_F(SharedRoutines, EvtUnkHandsOnTheItemAndTheDepartingObject) {
  const Served served[] = {{"vantor/it/kinds/itbat", 0x80284D34},
                           {"vantor/it/kinds/itsword", 0x80286068},
                           {"vantor/it/kinds/itcapsule", 0x8027D650},
                           {"vantor/it/kinds/itumvariegglay", 0x802F3374}};
  f.stub(kDropRefs, [](rt::Cpu& c) { c.regs.gpr[3] = kJunk; });
  for (const Served& s : served) {
    SCOPED_TRACE(s.unit);
    serve(s);
    plant(s.fn, {kDropRefs});
    run(s.fn, kDeparting);
    EXPECT_EQ(expect_one_call(s.fn, kDropRefs).arg(4), kDeparting);
  }
}

// With the item core's own service behind it: the departing holder leaves
// the owner word 0, an object the item does not know changes nothing.
TEST_F(SharedRoutines, EvtUnkDropsOnlyTheReferencesToTheDepartingObject) {
  f.register_unit("vantor/it/it_26B1");
  serve({"vantor/it/kinds/itbat", 0x80284D34});
  plant(0x80284D34, {kDropRefs});
  constexpr u32 kRefs[] = {0x518, 0xC64, 0xC90, 0xCEC, 0xCF4, 0xCF8};
  struct Case {
    const char* what;
    u32 owner;
    std::vector<u32> changed;  // offsets in the item record the run stores to
  };
  const Case cases[] = {
      {"the holder departs", kDeparting, {0x518}},
      {"an unknown object departs", kOther, {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    for (const u32 r : kRefs) f.set_u32(kItem + r, kOther + r);
    f.set_u32(kItem + 0x518, k.owner);
    f.set_u32(kItem + 0xCB0, 0x77);
    f.cpu().regs.gpr[3] = kGObj;
    f.cpu().regs.gpr[4] = kDeparting;
    const mem::WriteLog log = f.call(0x80284D34);
    std::vector<u32> stored;
    for (const mem::WriteLogEntry& e : log)
      if (e.addr >= kItem && e.addr < kItem + 0x1000) stored.push_back(e.addr - kItem);
    EXPECT_EQ(stored, k.changed);
    EXPECT_EQ(word(kItem + 0x518), k.owner == kDeparting ? 0u : k.owner);
    for (const u32 r : kRefs)
      if (r != 0x518) {
        EXPECT_EQ(word(kItem + r), kOther + r);
      }
    EXPECT_EQ(word(kItem + 0xCB0), 0x77u);
  }
}

TEST_F(SharedRoutines, FlightPhysicsHandsOnTheBlockAndReadsTheSpinFactorAfterGravity) {
  const Served served[] = {{"vantor/it/kinds/itsword", 0x8028578C},
                           {"vantor/it/kinds/itkusudama", 0x8028A9B4},
                           {"vantor/it/kinds/itvarlunt", 0x802921E0},
                           {"vantor/it/kinds/itspirewand", 0x802925DC},
                           {"vantor/it/kinds/itlipstick", 0x8029599C}};
  struct Case {
    const char* what;
    u32 gravity, limit;
  };
  const Case cases[] = {
      {"ordinary", bits(0.11f), bits(2.75f)},
      {"negative zero and zero", 0x80000000, 0},
      {"not a number and a denormal", 0x7FC00123, 0x80000001},
  };
  // Gravity leaves r3 and f1 spoilt and the spin factor changed: the spin
  // call takes the object again and the factor as it is then.
  f.stub(kFall, [](rt::Cpu& c) {
    c.regs.gpr[3] = kJunk;
    c.regs.fpr[1] = {99.0, 99.0};
    rt::write32(c, kCommonData + 0x68, bits(0.4375f));
  });
  f.stub(kSpin, [](rt::Cpu& c) { c.regs.gpr[3] = 0xFFFFFFFF; });
  for (const Served& s : served) {
    serve(s);
    plant(s.fn, {kFall, kSpin});
    for (const Case& k : cases) {
      SCOPED_TRACE(fmt::format("{} {}", s.unit, k.what));
      f.set_u32(kCommonAttrs + 0x10, k.gravity);
      f.set_u32(kCommonAttrs + 0x14, k.limit);
      f.set_f32(kCommonData + 0x68, -7.5f);
      run(s.fn);
      ASSERT_EQ(targets(), (std::vector<u32>{kFall, kSpin}));
      const testing::StubCall& fall = f.calls()[0];
      const testing::StubCall& spin = f.calls()[1];
      EXPECT_EQ(fall.arg(3), kGObj);
      EXPECT_EQ(bits64(fall.farg(1)), bits64(f64(std::bit_cast<f32>(k.gravity))));
      EXPECT_EQ(bits64(fall.farg(2)), bits64(f64(std::bit_cast<f32>(k.limit))));
      EXPECT_EQ(fall.lr, site(s.fn, 0));
      EXPECT_EQ(spin.arg(3), kGObj);
      EXPECT_EQ(spin.farg(1), 0.4375);
      EXPECT_EQ(spin.lr, site(s.fn, 1));
    }
  }
}

// With the item core's gravity behind it: a gravity of 0 leaves the vertical
// velocity as it was, a fall at the limit stays where it is.
TEST_F(SharedRoutines, FlightPhysicsMovesTheVerticalVelocityByTheBlockGravity) {
  f.register_unit("vantor/it/it_2725");
  serve({"vantor/it/kinds/itsword", 0x8028578C});
  f.stub(kSpin);
  plant(0x8028578C, {kFall, kSpin});
  f.set_f32(kCommonData + 0x68, 0.5f);
  struct Case {
    const char* what;
    f32 vy, gravity, limit, after;
  };
  const Case cases[] = {
      {"no gravity", 3.5f, 0.0f, 1.0f, 3.5f},
      {"rising", 1.0f, 0.25f, 4.0f, 0.75f},
      {"falling below the limit", -3.0f, 0.25f, 4.0f, -3.25f},
      {"falling at the limit", -4.0f, 0.25f, 4.0f, -4.0f},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.set_f32(kItem + 0x44, k.vy);
    f.set_f32(kCommonAttrs + 0x10, k.gravity);
    f.set_f32(kCommonAttrs + 0x14, k.limit);
    run(0x8028578C);
    EXPECT_EQ(get(kItem + 0x44), k.after);
    ASSERT_EQ(targets(), std::vector<u32>{kSpin});
  }
}

}  // namespace
}  // namespace item_shared_routines_test
}  // namespace korv::game::item_shared_routines_test
