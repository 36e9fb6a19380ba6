// The jungle stage's spawner on the port fixture: the timer over its
// halfword values, the weighted choice (the weights read at unusual small
// data, the box weight from two separate tests, a remainder exactly at the
// bound), the repeat check, the re-armed timer, and each outcome's calls with
// the call sites of every draw, creation and removal.
#include <gtest/gtest.h>

#include <optional>

#include "stage_grmobrath_fixture.h"

namespace korv::game::stage_grmobrath_spawner_test {
namespace grmobrath_spawner_test {
namespace {

namespace jf = grmobrath_fixture;
// Runs one spawner call per case against a model of its arithmetic. A Firing supplies weights,
// scripted draws and stub answers; Spawner writes them into the fixture and queues the answers,
// and choose works out the expected outcome from the same numbers. The tests then compare the
// timer, the remembered kind, the map object id, and which calls were made from which sites. Draws
// are queued in the order roll, timer, repeat, so a case must give a repeat draw exactly when the
// check runs.
constexpr u32 R = jf::kRecord;
constexpr u32 kMapObject = 0x80700000, kNewItem = 0x80710000;

// The first two fields stand in for the small-data constants, the rest for the stage parameters.
// With the defaults and the box allowed, the slices of the roll are 2, 1, 1 and 3, which add up to
// 7.
struct Weights {
  f32 k0 = 0.0f, k1 = 1.0f;
  f32 lo = 100.0f, hi = 200.0f, enemy = 2.0f, box = 1.0f, scenery = 4.0f, share = 0.25f, repeat = 0.5f;
};

struct Firing {
  const char* what;
  Weights w;
  bool box_first, box_second;  // the two box-allowed tests
  f32 u, v;                    // roll and timer draws
  std::optional<f32> p;        // repeat draw, when the check runs
  u32 randi;                   // answer of the outcome's TUL_Randi
  // Compared with the chosen kind; -1 equals no kind, so such a case never reaches the repeat
  // check.
  i16 last;                    // +0xE6 before
  u32 created, spawned;        // answers of the creation and the item spawn
};

// The choice the weights, the roll and the two tests make.
int choose(const Firing& k, u32* map_id) {
  const Weights& w = k.w;
  // A refused box weighs k0, not a literal zero, so an unusual k0 also shifts the total. The total
  // uses the first test's weight and the subtraction uses the second's.
  const f64 w2a = k.box_first ? w.box : w.k0, w2b = k.box_second ? w.box : w.k0;
  // Defaults: 4 x 0.75 + (4 x 0.25 + (2 + 1)) = 7. The nesting matters, because each ppc step
  // rounds to single precision.
  const f64 total =
      ppc::fmadds(w.scenery, ppc::fsubs(w.k1, w.share), ppc::fmadds(w.scenery, w.share, ppc::fadds(w.enemy, w2a)));
  f64 roll = ppc::fmuls(k.u, total);
  // Each slice is taken off in turn, and the first remainder below k0 decides. A draw of 0.35
  // gives 2.45, then 0.45 after the enemy weight and -0.55 after the box weight, so the result is
  // 2.
  roll = ppc::fsubs(roll, w.enemy);
  if (roll < w.k0) return 1;
  roll = ppc::fsubs(roll, w2b);
  if (roll < w.k0) return 2;
  roll = ppc::fsubs(roll, ppc::fmuls(w.scenery, w.share));
  if (roll < w.k0) {
    *map_id = k.randi != 0 ? 1 : 2;
    return 3;
  }
  // The negated multiply-subtract takes the last slice off with a single rounding. A draw of 0.9
  // gives 6.3, has 2.3 left here, and ends at -0.7, which is outcome 4.
  roll = ppc::fnmsubs(w.scenery, ppc::fsubs(w.k1, w.share), roll);
  if (roll < w.k0) {
    *map_id = k.randi == 0 ? 7 : k.randi == 1 ? 8 : 9;
    return 4;
  }
  // Reached when the box weight counts in the total but not in the choice: 0.99 x 7 = 6.93 less 2,
  // 0, 1 and 3 leaves 0.93.
  return 0;
}

// The creation and spawn stubs keep a reference to the Firing, so it must outlive the Spawner.
struct Spawner {
  jf::Jungle j;
  explicit Spawner(const Firing& k) {
    const Weights& w = k.w;
    j.f.set_f32(jf::kZero, w.k0);
    j.f.set_f32(jf::kOne, w.k1);
    const std::pair<u32, f32> params[] = {{0x00, w.lo},      {0x04, w.hi},    {0x08, w.enemy}, {0x0C, w.box},
                                          {0x10, w.scenery}, {0x18, w.share}, {0x1C, w.repeat}};
    for (const auto& [off, v] : params) j.f.set_f32(jf::kParams + off, v);
    // A timer of 0 fires on the first call, so one call reaches the choice.
    j.f.set_u16(R + 0xE4, 0);
    j.f.set_u16(R + 0xE6, u16(k.last));
    j.randf = {k.u, k.v};
    if (k.p) j.randf.push_back(*k.p);
    j.randi = {k.randi};
    // The match flag answers 0 (allowed) or 1 per test, the item switch 0x100.
    auto tests = std::make_shared<std::vector<bool>>(std::vector<bool>{k.box_first, k.box_second});
    // The answers are used up in call order. The shared pointer keeps the queue alive after the
    // constructor returns, and a call beyond the second is refused.
    j.f.stub(jf::kMatchFlag, [tests](rt::Cpu& c) {
      const bool allowed = tests->empty() ? false : tests->front();
      if (!tests->empty()) tests->erase(tests->begin());
      c.regs.gpr[3] = allowed ? 0 : 1;
    });
    // The low byte of 0x100 is clear, so the box counts as allowed only if more than that byte is
    // tested.
    j.f.stub(jf::kItemAllowed, [](rt::Cpu& c) { c.regs.gpr[3] = 0x100; });
    j.f.stub(jf::kCreate, [&k](rt::Cpu& c) { c.regs.gpr[3] = k.created; });
    j.f.stub(jf::kSnerkSpawn, [&k](rt::Cpu& c) { c.regs.gpr[3] = k.spawned; });
    j.f.stub(jf::kBoxSpawn, [&k](rt::Cpu& c) { c.regs.gpr[3] = k.spawned; });
  }
  std::vector<u32> offsets(u32 target) { return testing::return_offsets(j.f, jf::kSpawner, target); }
};

TEST(JungleSpawner, TimerCountsDownAndFiresAtZero) {
  struct Case {
    u16 timer, after;
    bool fires;
  };
  // Read as signed, a negative timer stays as it is and does not fire. A positive one drops by
  // one, and both 1 and 0 fire and re-arm to 125.
  const Case cases[] = {{0xFFFF, 0xFFFF, false}, {0xFFFE, 0xFFFE, false}, {0x8000, 0x8000, false},
                        {5, 4, false},           {2, 1, false},           {1, 125, true},
                        {0, 125, true},          {0x7FFF, 0x7FFE, false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.timer);
    // With last at -1 no repeat draw is made, so a firing takes just the roll and timer draws
    // counted below.
    Firing fire{"", {}, true, true, 0.999f, 0.25f, {}, 0, -1, 0, 0};
    Spawner s(fire);
    s.j.f.set_u16(R + 0xE4, k.timer);
    const auto log = s.j.call(jf::kSpawner, {jf::kGObj});
    EXPECT_EQ(u16(s.j.s16(R + 0xE4)), k.after);
    EXPECT_EQ(s.j.count(jf::kRandf), k.fires ? 2u : 0u);
    if (!k.fires) {
      EXPECT_TRUE(s.j.f.calls().empty());
      // An idle negative timer writes nothing to the record; a running one writes only its new
      // count.
      EXPECT_EQ(jf::record_stores(log).size(), k.timer == k.after ? 0u : 1u);
    }
  }
}

TEST(JungleSpawner, ChoosesAndCarriesOutAnOutcome) {
  Weights k0;  // unusual small-data bounds
  k0.k0 = 0.125f;
  k0.k1 = 1.25f;
  Weights eight;
  eight.box = 2.0f;  // total 8: a roll of 0.25 leaves exactly 0 after the enemy weight
  const Firing cases[] = {
      {"enemy item", {}, true, true, 0.1f, 0.25f, {}, 0, -1, kMapObject, kNewItem},
      {"enemy item not spawned", {}, true, true, 0.1f, 0.25f, {}, 0, -1, kMapObject, 0},
      {"enemy item without a map object", {}, true, true, 0.1f, 0.25f, {}, 0, -1, 0, kNewItem},
      {"box item", {}, true, true, 0.35f, 0.25f, {}, 0, 1, kMapObject, kNewItem},
      {"box item not spawned", {}, true, true, 0.35f, 0.25f, {}, 0, 1, kMapObject, 0},
      {"platform 1", {}, true, true, 0.5f, 0.25f, {}, 1, 2, kMapObject, 0},
      {"platform 2", {}, true, true, 0.5f, 0.25f, {}, 0, 2, 0, 0},
      {"one-shot 7", {}, true, true, 0.9f, 0.25f, {}, 0, 1, kMapObject, 0},
      {"one-shot 8", {}, true, true, 0.9f, 0.25f, {}, 1, 1, kMapObject, 0},
      {"one-shot 9", {}, true, true, 0.9f, 0.25f, {}, 2, 1, kMapObject, 0},
      {"box weight in the total only", {}, true, false, 0.99f, 0.25f, {}, 0, 1, kMapObject, 0},
      {"box weight in the choice only", {}, false, true, 0.45f, 0.25f, {}, 0, -1, kMapObject, kNewItem},
      {"no box at all", {}, false, false, 0.4f, 0.25f, {}, 0, -1, kMapObject, 0},
      {"remainder exactly at the bound", eight, true, true, 0.25f, 0.25f, {}, 0, -1, kMapObject, kNewItem},
      {"unusual small data", k0, false, false, 0.4f, 0.25f, {}, 1, -1, kMapObject, 0},
      {"unusual small data, one-shot", k0, false, false, 0.97f, 0.25f, {}, 1, -1, kMapObject, 0},
      {"repeat refused", {}, true, true, 0.1f, 0.25f, 0.75f, 0, 1, kMapObject, kNewItem},
      {"repeat allowed at the probability", {}, true, true, 0.1f, 0.25f, 0.5f, 0, 1, kMapObject, kNewItem},
      {"one-shot after a platform is a repeat", {}, true, true, 0.9f, 0.25f, 0.9f, 2, 3, kMapObject, 0},
      {"platform after a one-shot, allowed", {}, true, true, 0.5f, 0.25f, 0.1f, 1, 3, kMapObject, 0},
  };
  for (const Firing& k : cases) {
    SCOPED_TRACE(k.what);
    // The two item outcomes leave this id untouched, so they expect map object 11; choose
    // overwrites it for the platforms and one-shots.
    u32 id = 11;
    const int outcome = choose(k, &id);
    // Platforms and one-shots share kind 3, so either one after the other counts as a repeat.
    const int chosen = outcome == 4 ? 3 : outcome;
    const bool repeat_check = chosen != 0 && k.last == chosen;
    // Guards the table itself: a missing or surplus repeat draw would make the queued draws
    // disagree with the model.
    ASSERT_EQ(repeat_check, k.p.has_value());
    // Only a draw strictly above the repeat weight refuses: 0.75 against 0.5 does, 0.5 against 0.5
    // does not.
    const int kind = (chosen && !(repeat_check && *k.p > k.w.repeat)) ? chosen : 0;
    Spawner s(k);
    const auto log = s.j.call(jf::kSpawner, {jf::kGObj});
    // The timer is re-armed first: 100 + 100 x 0.25.
    EXPECT_EQ(s.j.s16(R + 0xE4), i16(ppc::fmadds(k.w.hi - k.w.lo, k.v, k.w.lo)));
    // A refused repeat or an empty choice keeps the previous kind.
    EXPECT_EQ(s.j.s16(R + 0xE6), kind ? i16(kind) : k.last);

    // The draws and their sites.
    std::vector<u32> randf = {12, 16};
    if (k.p) randf.push_back(36);
    EXPECT_EQ(s.offsets(jf::kRandf), randf);
    std::vector<u32> randi;
    std::vector<u32> randi_n;
    // The upper bound passed to the draw is the number of ids to pick from: two platforms or three
    // one-shots.
    if (outcome == 3) randi = {28}, randi_n = {2};
    if (outcome == 4) randi = {32}, randi_n = {3};
    EXPECT_EQ(s.offsets(jf::kRandi), randi);
    std::vector<u32> ns;
    for (const auto& c : s.j.calls(jf::kRandi)) ns.push_back(c.arg(3));
    EXPECT_EQ(ns, randi_n);
    // The second box test runs only when the enemy item was not chosen.
    const u32 tests = outcome == 1 ? 1 : 2;
    EXPECT_EQ(s.j.count(jf::kMatchFlag), tests);
    EXPECT_EQ(s.offsets(jf::kMatchFlag), (tests == 1 ? std::vector<u32>{4} : std::vector<u32>{4, 20}));
    // The item switch is asked only after a match flag test that allowed the box, so a refused
    // test leaves no call at its site.
    std::vector<u32> allowed_sites;
    if (k.box_first) allowed_sites.push_back(8);
    if (tests == 2 && k.box_second) allowed_sites.push_back(24);
    EXPECT_EQ(s.offsets(jf::kItemAllowed), allowed_sites);
    for (const auto& c : s.j.calls(jf::kItemAllowed)) EXPECT_EQ(c.arg(3), 1u);

    // The outcome.
    const auto made = s.j.calls(jf::kCreate);
    if (!kind) {
      EXPECT_TRUE(made.empty());
      continue;
    }
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0].arg(3), id);
    // Each kind creates from its own site; platforms and one-shots share the one at 64.
    EXPECT_EQ(s.offsets(jf::kCreate), (std::vector<u32>{kind == 1 ? 40u : kind == 2 ? 52u : 64u}));
    const u32 spawn = kind == 1 ? jf::kSnerkSpawn : kind == 2 ? jf::kBoxSpawn : 0;
    EXPECT_EQ(s.j.count(jf::kSnerkSpawn), kind == 1 && k.created ? 1u : 0u);
    EXPECT_EQ(s.j.count(jf::kBoxSpawn), kind == 2 && k.created ? 1u : 0u);
    if (spawn && k.created) {
      EXPECT_EQ(s.j.calls(spawn)[0].arg(3), kMapObject);
    }
    // A map object whose item could not be spawned is taken away again. With no map object there
    // is neither a spawn nor a removal.
    const bool removed = spawn && k.created && !k.spawned;
    ASSERT_EQ(s.j.count(jf::kRemove), removed ? 1u : 0u);
    if (removed) {
      EXPECT_EQ(s.j.calls(jf::kRemove)[0].arg(3), kMapObject);
      EXPECT_EQ(s.offsets(jf::kRemove), (std::vector<u32>{kind == 1 ? 48u : 60u}));
    }
    // The choice is stored before it is carried out.
    std::vector<std::string> stores = jf::record_stores(log);
    EXPECT_EQ(stores.back(), fmt::format("806001E6: {:04X}", kind));
  }
}

// The exact product is about 1063.999988, so adding -1063 in one fused step gives about 0.999988,
// which truncates to 0. Rounding the product to single precision first would give 1064 and a timer
// of 1.
TEST(JungleSpawner, ReArmedTimerIsTheFusedDrawTruncated) {
  Weights w;
  w.lo = -1063.0f;
  w.hi = 286.8382568359375f;
  Firing k{"", w, true, true, 0.99f, std::bit_cast<f32>(0x3F49CA44u), {}, 0, 1, 0, 0};
  // With these weights at zero the roll stays 0, which is never below the bound, so nothing is
  // created and only the timer matters.
  k.w.enemy = 0.0f, k.w.box = 0.0f, k.w.scenery = 0.0f;
  Spawner s(k);
  s.j.call(jf::kSpawner, {jf::kGObj});
  EXPECT_EQ(s.j.s16(R + 0xE4), 0);
  EXPECT_EQ(s.j.count(jf::kCreate), 0u);
}

}  // namespace
}  // namespace grmobrath_spawner_test
}  // namespace korv::game::stage_grmobrath_spawner_test
