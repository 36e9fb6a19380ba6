// The trophy display's sorts, slot choice and ring and grid arrangements on
// the port fixture: exact orders against a model of the guest quicksort, the
// swap temporaries in the frames, the ring arrangement's call sites and the
// registers it holds across its calls, the grid's short row, sort range and
// skipped models, and the slot choice's two policies and key conversion.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include <fmt/format.h>
#include "ty_display_fixture.h"

namespace korv::game::ty_display_arrangement_test {
namespace {

namespace fx = ty_display_fixture;
namespace td = trophy_display;

constexpr u32 kRingBytes = 2188;
constexpr u32 kSentinel = 0xDEADBEEF;

struct Thrown {};

// The stores of a log with runs of adjacent stores joined, as "ADDR: BYTES":
// a guest block copy shows as one run.
std::vector<std::pair<u32, std::vector<u8>>> runs_of(const mem::WriteLog& log) {
  std::vector<std::pair<u32, std::vector<u8>>> out;
  for (const auto& e : log) {
    if (!out.empty() && out.back().first + out.back().second.size() == e.addr)
      out.back().second.insert(out.back().second.end(), e.data.begin(), e.data.end());
    else
      out.push_back({e.addr, std::vector<u8>(e.data.begin(), e.data.end())});
  }
  return out;
}
std::vector<std::string> run_texts(const mem::WriteLog& log) {
  std::vector<std::string> out;
  for (const auto& [addr, bytes] : runs_of(log)) {
    std::string hex;
    for (const u8 b : bytes) hex += fmt::format("{:02X}", b);
    out.push_back(fmt::format("{:08X}: {}", addr, hex));
  }
  return out;
}

class TyDisplayArrangement : public ::testing::Test {
 protected:
  TyDisplayArrangement() {
    f.register_unit("vantor/ty/tydisplay");
    fx::plant_unit(f);
    fx::set_layout_constants(f);
    fx::answer(f, fx::kIsSettingUS, 0);
    std::vector<fx::Entry> entries;
    for (i32 t = 0; t < 8; ++t) entries.push_back({t, 1, 0, 0, 0});
    fx::set_table(f, fx::kMainTable, fx::kMainTableWord, entries);
    f.stub(fx::kTrophyCopies, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = cpu.regs.gpr[3] < 8 ? 1 : 0; });
    f.stub(fx::kTrophyAttribute, [](rt::Cpu& cpu) {
      const f64 key = 10.0 - f64(cpu.regs.gpr[3]);
      cpu.regs.fpr[1] = {key, key};
    });
    f.stub(fx::kCosf, [](rt::Cpu& cpu) { cpu.regs.fpr[1].ps0 = f64(std::cos(f32(cpu.regs.fpr[1].ps0))); });
    f.stub(fx::kSinf, [](rt::Cpu& cpu) { cpu.regs.fpr[1].ps0 = f64(std::sin(f32(cpu.regs.fpr[1].ps0))); });
    f.stub(fx::kAtan2f, [](rt::Cpu& cpu) {
      const f64 a = f64(std::atan2(f32(cpu.regs.fpr[1].ps0), f32(cpu.regs.fpr[2].ps0)));
      cpu.regs.fpr[1] = {a, a};
    });
    build_models_except(0xFFFFFFFF);
  }
  // Each model's GObj at 0x80680000 + 0x100 t, its joint 0x80 further; the
  // trophy `none` gets no model.
  void build_models_except(u32 none) {
    f.stub(fx::kBuildModel, [none](rt::Cpu& cpu) {
      const u32 t = cpu.regs.gpr[3];
      if (t == none) {
        cpu.regs.gpr[3] = 0;
        return;
      }
      const u32 gobj = 0x80680000 + 0x100 * t;
      rt::write32(cpu, gobj + 0x28, gobj + 0x80);
      cpu.regs.gpr[3] = gobj;
    });
  }
  mem::WriteLog call(u32 fn, std::initializer_list<u32> args) {
    u32 n = 3;
    for (const u32 a : args) f.cpu().regs.gpr[n++] = a;
    return f.call(fn);
  }
  u32 word(u32 addr) { return rt::read32(f.cpu(), addr); }
  u32 slot_trophy(u32 k) { return word(fx::kLayout + 0x14 + 8 * k); }
  i32 slot_key(u32 k) { return i32(word(fx::kLayout + 0x18 + 8 * k)); }
  f32 x_of(u32 k) { return fx::f32_of(f, fx::kLayout + 0x97C + 8 * k); }
  f32 z_of(u32 k) { return fx::f32_of(f, fx::kLayout + 0x980 + 8 * k); }
  testing::PortFixture f;
};

// The guest quicksort as its steps give it, on host pairs, so that the exact
// order of equal keys (the sort is not stable) can be compared.
struct SortModel {
  std::vector<std::pair<u32, u32>>& v;
  bool by_single;
  bool before(u32 a, u32 b) const {
    if (by_single) return f64(std::bit_cast<f32>(v[a].second)) < f64(std::bit_cast<f32>(v[b].second));
    return i32(v[a].second) > i32(v[b].second);
  }
  i32 partition(i32 lo, i32 hi) {
    const i32 mid = (lo + hi) / 2;
    if (mid != lo) std::swap(v[lo], v[mid]);
    i32 last = lo;
    for (i32 i = lo + 1; i <= hi; ++i)
      if (before(i, lo) && ++last != i) std::swap(v[last], v[i]);
    if (last != lo) std::swap(v[lo], v[last]);
    return last;
  }
  void sort(i32 left, i32 right) {
    if (left >= right) return;
    const i32 p = partition(left, right);
    if (left < p - 1) {
      const i32 q = partition(left, p - 1);
      sort(left, q - 1);
      sort(q + 1, p - 1);
    }
    if (p + 1 < right) {
      const i32 q = partition(p + 1, right);
      sort(p + 1, q - 1);
      sort(q + 1, right);
    }
  }
};

TEST_F(TyDisplayArrangement, SortsGiveTheGuestQuicksortsExactOrder) {
  const u32 v = 0x80690000;
  for (const bool by_single : {false, true}) {
    SCOPED_TRACE(by_single ? "single key" : "integer key");
    std::vector<std::pair<u32, u32>> entries;
    u32 seed = 12345;
    for (u32 k = 0; k < 41; ++k) {
      seed = seed * 1103515245 + 12345;
      const i32 small = i32((seed >> 16) % 7) - 3;  // many equal keys, negative ones
      const u32 key = by_single ? std::bit_cast<u32>(f32(small) * 0.5f) : u32(small * 0x20000000);
      entries.push_back({0x1000 + k, key});
    }
    entries[5].second = by_single ? 0x80000000u : 0x80000000u;  // -0.0 equals +0.0; the least integer
    entries[9].second = by_single ? 0x00000000u : 0x7FFFFFFFu;
    // Entries outside the range stay as they are.
    for (u32 k = 0; k < 43; ++k) f.set_u32(v + 8 * k, kSentinel);
    for (u32 k = 0; k < 41; ++k) {
      f.set_u32(v + 8 * (k + 1), entries[k].first);
      f.set_u32(v + 8 * (k + 1) + 4, entries[k].second);
    }
    SortModel{entries, by_single}.sort(0, 40);
    const u32 sp = f.cpu().regs.gpr[1];
    call(by_single ? fx::kSortBySingle : fx::kSortByInteger, {v + 8, 0, 40});
    EXPECT_EQ(f.cpu().regs.gpr[1], sp);
    for (u32 k = 0; k < 41; ++k) {
      EXPECT_EQ(word(v + 8 * (k + 1)), entries[k].first) << k;
      EXPECT_EQ(word(v + 8 * (k + 1) + 4), entries[k].second) << k;
    }
    EXPECT_EQ(word(v), kSentinel);
    EXPECT_EQ(word(v + 8 * 42), kSentinel);
  }
}

TEST_F(TyDisplayArrangement, SortsWriteOnlyTheTemporariesOfTheSwapsMade) {
  const u32 v = 0x80690000;
  const auto set = [&](std::vector<u32> keys) {
    for (u32 k = 0; k < keys.size(); ++k) {
      f.set_u32(v + 8 * k, 0x100 + k);
      f.set_u32(v + 8 * k + 4, keys[k]);
    }
  };
  const u32 sp = f.cpu().regs.gpr[1];
  const u32 s = sp - 0x80;
  // Offsets of frame stores other than the back chain, in order, as "+off".
  const auto frame_stores = [&](const mem::WriteLog& log) {
    std::vector<std::string> out;
    for (const auto& [addr, bytes] : runs_of(log))
      if (addr > s && addr < sp) out.push_back(fmt::format("+{:X}:{}", addr - s, bytes.size()));
    return out;
  };
  const u32 nan = 0x7FC00000, one = 0x3F800000, zero = 0;
  struct Case {
    const char* name;
    u32 fn;
    std::vector<u32> keys;
    u32 right;
    std::vector<std::string> stores;
    std::vector<u32> payloads;
  } cases[] = {
      {"in order", fx::kSortBySingle, {zero, one}, 1, {}, {0x100, 0x101}},
      // mid = left: no pivot swap; no loop swap; the final swap through T3.
      {"two out of order", fx::kSortBySingle, {one, zero}, 1, {"+54:8"}, {0x101, 0x100}},
      {"two out of order by integer", fx::kSortByInteger, {1, 2}, 1, {"+54:8"}, {0x101, 0x100}},
      // The NaN pivot moves nothing; the upper inner partition's final swap
      // goes through T9.
      {"NaN pivot", fx::kSortBySingle, {one, nan, zero}, 2, {"+64:8", "+18:8"}, {0x101, 0x102, 0x100}},
      {"range of one", fx::kSortBySingle, {one}, 0, {}, {0x100}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    set(c.keys);
    const auto log = call(c.fn, {v, 0, c.right});
    EXPECT_EQ(frame_stores(log), c.stores);
    EXPECT_EQ(word(s), sp);  // the back chain
    for (u32 k = 0; k < c.payloads.size(); ++k) EXPECT_EQ(word(v + 8 * k), c.payloads[k]) << k;
  }
  // The swap is entry a to T, then b to a, then T to b.
  set({one, zero});
  const auto texts = run_texts(call(fx::kSortBySingle, {v, 0, 1}));
  const std::vector<std::string> expected = {
      fmt::format("{:08X}: {:08X}", s, sp), fmt::format("{:08X}: 000001003F800000", s + 0x54),
      fmt::format("{:08X}: 0000010100000000000001003F800000", v),  // b to a, then T to b
  };
  EXPECT_EQ(texts, expected);
  // left >= right: the back chain only.
  EXPECT_EQ(testing::store_texts(call(fx::kSortByInteger, {v, 0, 0xFFFFFFFF})).size(), 1u);
  EXPECT_EQ(testing::store_texts(call(fx::kSortByInteger, {v, 5, 3})).size(), 1u);
}

// The four calls of itself go in the order lower-left, lower-right,
// upper-left, upper-right: each opens its frame one level down (its back
// chain store marks its start) and touches only the entries of its range.
TEST_F(TyDisplayArrangement, SortsCallThemselvesForTheFourRangesInOrder) {
  const u32 v = 0x80690000;
  for (const bool by_single : {false, true}) {
    SCOPED_TRACE(by_single ? "single key" : "integer key");
    std::vector<std::pair<u32, u32>> entries;
    u32 seed = 4242;
    for (u32 k = 0; k < 30; ++k) {
      seed = seed * 1103515245 + 12345;
      const i32 key = i32((seed >> 16) % 1000) - 500;
      entries.push_back({0x2000 + k, by_single ? std::bit_cast<u32>(f32(key)) : u32(key)});
    }
    for (u32 k = 0; k < 30; ++k) {
      f.set_u32(v + 8 * k, entries[k].first);
      f.set_u32(v + 8 * k + 4, entries[k].second);
    }
    // The top level's three partitions, as the model makes them.
    SortModel model{entries, by_single};
    const i32 p = model.partition(0, 29);
    ASSERT_GT(p, 3);
    ASSERT_LT(p, 26);
    const i32 q = model.partition(0, p - 1), r = model.partition(p + 1, 29);
    const std::vector<std::pair<i32, i32>> ranges = {{0, q - 1}, {q + 1, p - 1}, {p + 1, r - 1}, {r + 1, 29}};
    const u32 sp = f.cpu().regs.gpr[1], s1 = sp - 0x100;
    const auto log = call(by_single ? fx::kSortBySingle : fx::kSortByInteger, {v, 0, 29});
    // Entry indices stored by each call one level down; a store into the
    // top level's own frame (its upper partition's temporaries) ends the
    // call before it.
    std::vector<std::vector<i32>> touched;
    bool in_call = false;
    for (const auto& e : log) {
      if (e.addr == s1 && e.data.size() == 4) {
        touched.emplace_back();
        in_call = true;
      } else if (e.addr > sp - 0x80 && e.addr < sp) {
        in_call = false;
      } else if (e.addr >= v && e.addr < v + 8 * 30 && in_call) {
        touched.back().push_back(i32((e.addr - v) / 8));
      }
    }
    ASSERT_EQ(touched.size(), 4u);
    for (u32 k = 0; k < 4; ++k) {
      SCOPED_TRACE(k);
      for (const i32 at : touched[k]) {
        EXPECT_GE(at, ranges[k].first);
        EXPECT_LE(at, ranges[k].second);
      }
      // A range of three or more unordered entries makes some swap.
      if (ranges[k].second - ranges[k].first >= 2) {
        EXPECT_FALSE(touched[k].empty());
      }
    }
  }
}

// The four calls of itself return to its four guest sites in the order of
// their ranges, each with v and its range: seen through a stand-in that
// records each call and runs the port.
TEST_F(TyDisplayArrangement, SortsCallThemselvesFromTheirFourSites) {
  const u32 v = 0x80690000;
  for (const bool by_single : {false, true}) {
    SCOPED_TRACE(by_single ? "single key" : "integer key");
    const u32 sort = by_single ? fx::kSortBySingle : fx::kSortByInteger;
    const rt::HostFn port = f.cpu().fn_table.borrow()->find(sort)->host;
    // The port runs as the function at its address, as dispatch runs it,
    // so that its calls find their sites in its guest code.
    f.stub(sort, [port, sort](rt::Cpu& cpu) {
      cpu.fn_stack.push_back(sort);
      port(cpu);
      cpu.fn_stack.pop_back();
    });
    f.clear_calls();
    std::vector<std::pair<u32, u32>> entries;
    // A permutation of -12..12 with its median in the middle entry.
    for (u32 k = 0; k < 25; ++k) {
      const i32 key = i32((k * 7 + 3) % 25) - 12;
      entries.push_back({0x3000 + k, by_single ? std::bit_cast<u32>(f32(key)) : u32(key)});
      f.set_u32(v + 8 * k, entries[k].first);
      f.set_u32(v + 8 * k + 4, entries[k].second);
    }
    // The top level's partitions as the model makes them; the pivot lands
    // inside, so all four calls are made.
    SortModel model{entries, by_single};
    const i32 p = model.partition(0, 24);
    ASSERT_GT(p, 1);
    ASSERT_LT(p, 23);
    const i32 q = model.partition(0, p - 1), r = model.partition(p + 1, 24);
    const u32 sp = f.cpu().regs.gpr[1];
    call(sort, {v, 0, 24});
    std::vector<std::string> depth_one;
    for (const auto& c : f.calls_to(sort))
      if (c.sp == sp - 0x80)
        depth_one.push_back(fmt::format("{:X} {} {} +{}", c.arg(3), i32(c.arg(4)), i32(c.arg(5)), c.lr - sort));
    const std::vector<std::string> expected = {
        fmt::format("{:X} 0 {} +4", v, q - 1), fmt::format("{:X} {} {} +8", v, q + 1, p - 1),
        fmt::format("{:X} {} {} +12", v, p + 1, r - 1), fmt::format("{:X} {} 24 +16", v, r + 1)};
    EXPECT_EQ(depth_one, expected);
    rt::register_fn(f.cpu(), sort, port, rt::return_kind::none);
  }
}

TEST_F(TyDisplayArrangement, SlotChoiceStartsAtOneOfTheFirstNMinusOneSlots) {
  struct Case {
    i32 n;
    std::vector<u32> randi_args;
    std::vector<u32> trophies;  // slots 0..n-1 (at least slot 0)
  } cases[] = {
      {0, {}, {7}},  // every held trophy on slot 0 in turn
      {1, {}, {7}},
      {2, {1}, {6, 7}},  // start 0 (Randi answers 0): 0 1 0 1 ...
      {10, {9}, {0, 1, 2, 3, 4, 5, 6, 7, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    f.clear_calls();
    for (u32 k = 0; k < 10; ++k) {
      f.set_u32(fx::kLayout + 0x14 + 8 * k, 0);
      f.set_u32(fx::kLayout + 0x18 + 8 * k, 0);
    }
    fx::set_records(f, c.n);
    fx::answer(f, fx::kRandi, 0);
    call(fx::kChooseTrophies, {u32(c.n)});
    std::vector<u32> randi;
    for (const auto& r : f.calls_to(fx::kRandi)) randi.push_back(r.arg(3));
    EXPECT_EQ(randi, c.randi_args);
    for (u32 k = 0; k < c.trophies.size(); ++k) EXPECT_EQ(slot_trophy(k), c.trophies[k]) << k;
    // The entry search (one language test each) is made for each held
    // trophy though its result goes unused.
    EXPECT_EQ(f.calls_to(fx::kIsSettingUS).size(), 8u);
    for (const auto& a : f.calls_to(fx::kTrophyAttribute)) EXPECT_EQ(a.arg(4), 7u);
  }
}

TEST_F(TyDisplayArrangement, SlotKeysAreTheAttributeTruncatedTowardZero) {
  const struct {
    f64 attribute;
    u32 key;
  } cases[] = {{-2.5, 0xFFFFFFFE}, {2.99, 2},          {std::numeric_limits<f64>::quiet_NaN(), 0x80000000},
               {3e9, 0x7FFFFFFF},  {-3e9, 0x80000000}, {-0.5, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.attribute);
    fx::set_records(f, 1);
    f.stub(fx::kTrophyCopies, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = cpu.regs.gpr[3] == 4 ? 1 : 0; });
    fx::answer_float(f, fx::kTrophyAttribute, c.attribute);
    call(fx::kChooseTrophies, {1});
    EXPECT_EQ(slot_trophy(0), 4u);
    EXPECT_EQ(u32(slot_key(0)), c.key);
    // The key's register image went through the frame's word at +20.
    EXPECT_EQ(word(f.cpu().regs.gpr[1] - 56 + 20), c.key);
  }
}

TEST_F(TyDisplayArrangement, SlotChoiceAbove293FillsWithEntriesThenRandomDraws) {
  // n = 293 is still the held-trophy path; 294 the fill path.
  fx::set_records(f, 293);
  fx::answer(f, fx::kRandi, 0);
  call(fx::kChooseTrophies, {293});
  EXPECT_EQ(f.calls_to(fx::kRandi).size(), 1u);
  EXPECT_FALSE(f.calls_to(fx::kTrophyCopies).empty());

  f.clear_calls();
  fx::set_records(f, 300);
  fx::answer(f, fx::kRandi, 0);
  // Draws: 291 first (no entry), then 5, 6, 5, ... (entries).
  u32 draw = 0;
  f.stub(fx::kRandi, [&draw](rt::Cpu& cpu) {
    if (cpu.regs.gpr[3] != 292) {
      cpu.regs.gpr[3] = 0;
      return;
    }
    cpu.regs.gpr[3] = draw == 0 ? 291 : 5 + (draw % 2);
    ++draw;
  });
  call(fx::kChooseTrophies, {300});
  EXPECT_TRUE(f.calls_to(fx::kTrophyCopies).empty());
  const auto randi = f.calls_to(fx::kRandi);
  ASSERT_GE(randi.size(), 2u);
  EXPECT_EQ(randi[0].arg(3), 299u);
  EXPECT_EQ(randi[1].arg(3), 292u);
  // The ordered pass places 0..7 (entries) on slots 0..7; the 292 further
  // slots are drawn, 291 refused.
  for (u32 k = 0; k < 8; ++k) EXPECT_EQ(slot_trophy(k), k) << k;
  EXPECT_EQ(slot_trophy(8), 6u);
  EXPECT_EQ(slot_trophy(9), 5u);
  EXPECT_EQ(draw, 292u + 1);
  for (u32 k = 8; k < 300; ++k) ASSERT_NE(slot_trophy(k), 291u) << k;
}

TEST_F(TyDisplayArrangement, SlotChoiceWritesNoSlotPastTheLayout) {
  const u32 past = fx::kLayout + 0x14 + 8 * 301;
  f.set_u32(past, kSentinel);
  f.set_u32(past + 4, kSentinel);
  fx::set_records(f, 400);
  fx::answer(f, fx::kRandi, 1);
  call(fx::kChooseTrophies, {400});
  EXPECT_EQ(word(past), kSentinel);
  EXPECT_EQ(word(past + 4), kSentinel);
  EXPECT_EQ(slot_trophy(300), 1u);
}

// The ring arrangement's calls return where the guest's calls return.
TEST_F(TyDisplayArrangement, RingCallsReturnToTheirGuestSites) {
  fx::set_records(f, 8);
  f.stub(fx::kRandi, [](rt::Cpu& cpu) {
    const u32 n = cpu.regs.gpr[3];
    cpu.regs.gpr[3] = n == 3 ? 1 : n == 2 ? 1 : n == 30 ? 4 : 0;
  });
  fx::answer_float(f, fx::kRandf, 0.25);
  build_models_except(3);
  f.set_u32(0x80680000 + 0x80 + 0x14, 0);
  call(fx::kRings, {0});
  std::map<u32, std::vector<u32>> sites;   // callee -> return addresses from the ring code
  std::vector<std::pair<u32, u32>> draws;  // TUL_Randi from the ring code: (r3, return address)
  for (const auto& c : f.calls())
    if (c.lr > fx::kRings && c.lr < fx::kRings + kRingBytes) {
      if (c.target == fx::kRandi) draws.push_back({c.arg(3), c.lr});
      auto& list = sites[c.target];
      if (std::find(list.begin(), list.end(), c.lr) == list.end()) list.push_back(c.lr);
    }
  const auto sorted = [](std::vector<u32> v) {
    std::sort(v.begin(), v.end());
    return v;
  };
  EXPECT_EQ(sites[fx::kMemzero], (std::vector<u32>{0x80318D20}));
  EXPECT_EQ(sorted(sites[fx::kCosf]), (std::vector<u32>{0x80318DD0, 0x80318EC8}));
  EXPECT_EQ(sorted(sites[fx::kSinf]), (std::vector<u32>{0x80318DE0, 0x80318ED8}));
  EXPECT_EQ(sorted(sites[fx::kRandf]), (std::vector<u32>{0x80318DF4, 0x80318E04}));
  EXPECT_EQ(sorted(sites[fx::kRandi]), (std::vector<u32>{0x80318E18, 0x80318EF8, 0x80318F24, 0x80319074}));
  EXPECT_EQ(sites[fx::kAtan2f], (std::vector<u32>{0x80318E2C}));
  EXPECT_EQ(sites[fx::kBuildModel], (std::vector<u32>{0x803193B8}));
  EXPECT_EQ(sorted(sites[fx::kSetMtxDirtySub]), (std::vector<u32>{0x80319450, 0x803194CC}));
  EXPECT_TRUE(f.calls_to(fx::kOSReport).empty());
  // Slot 1: the slide's odds, then the early stop's coin, then its w draw.
  ASSERT_GE(draws.size(), 3u);
  EXPECT_EQ(draws[0], (std::pair<u32, u32>{3, 0x80318E18}));
  EXPECT_EQ(draws[1], (std::pair<u32, u32>{2, 0x80318EF8}));
  EXPECT_EQ(draws[2].second, 0x80318F24u);
  EXPECT_GE(draws[2].first, 2u);
  // The second ring's start angle after slot 6.
  size_t starts = 0;
  for (const auto& [n, lr] : draws)
    if (n == 30) {
      EXPECT_EQ(lr, 0x80319074u);
      ++starts;
    }
  EXPECT_EQ(starts, 1u);
}

TEST_F(TyDisplayArrangement, RingSortAndChoiceCallsReturnToTheirGuestSites) {
  fx::set_records(f, 8);
  fx::answer(f, fx::kRandi, 0);
  std::vector<std::string> seen;
  for (const u32 callee : {fx::kSortBySingle, fx::kSortByInteger, fx::kChooseTrophies})
    f.stub(callee, [&seen, callee](rt::Cpu& cpu) {
      seen.push_back(fmt::format("{:08X}({:X}, {}, {}) -> {:08X}", callee, cpu.regs.gpr[3], i32(cpu.regs.gpr[4]),
                                 i32(cpu.regs.gpr[5]), cpu.regs.lr));
    });
  call(fx::kRings, {1});
  // The choice writes nothing (a stand-in): every key is 0, so the outer
  // partition keeps last = 0; the positions' one depends on z.
  ASSERT_EQ(seen.size(), 5u);
  EXPECT_TRUE(seen[0].starts_with(fmt::format("8031830C({:X}, 0, ", fx::kLayout + 0x97C))) << seen[0];
  EXPECT_TRUE(seen[0].ends_with("-> 80319234")) << seen[0];
  EXPECT_TRUE(seen[1].ends_with(", 7) -> 80319244")) << seen[1];
  EXPECT_TRUE(seen[2].starts_with("80318B1C(8,")) << seen[2];
  EXPECT_TRUE(seen[2].ends_with("-> 8031924C")) << seen[2];
  EXPECT_EQ(seen[3], fmt::format("80318714({:X}, 0, -1) -> 80319388", fx::kLayout + 0x14));
  EXPECT_EQ(seen[4], fmt::format("80318714({:X}, 1, 4) -> 80319398", fx::kLayout + 0x14));
}

TEST_F(TyDisplayArrangement, RingHoldsItsNamedRegistersAcrossCallsAndRestoresThem) {
  f.set_f32(0x804DDF74, 0.25f);  // O, not zero so that a lost register shows
  fx::set_records(f, 3);
  fx::answer(f, fx::kRandi, 0);
  for (u32 r = 14; r < 32; ++r) f.cpu().regs.gpr[r] = 0x1400 + r;
  for (u32 r = 14; r < 32; ++r) f.cpu().regs.fpr[r] = {f64(r) + 0.5, f64(r) + 0.75};
  struct Seen {
    u32 r16, r17, r25, r26, r29, r30, r31;
    f64 f17, f21, f22, f23, f24, f25, f26, f27, f28, f29, f31;
    u32 f30_low;
  };
  std::vector<Seen> seen;
  f.stub(fx::kBuildModel, [&seen](rt::Cpu& cpu) {
    const auto& g = cpu.regs.gpr;
    const auto& fp = cpu.regs.fpr;
    seen.push_back({g[16], g[17], g[25], g[26], g[29], g[30], g[31], fp[17].ps0, fp[21].ps0, fp[22].ps0, fp[23].ps0,
                    fp[24].ps0, fp[25].ps0, fp[26].ps0, fp[27].ps0, fp[28].ps0, fp[29].ps0, fp[31].ps0,
                    u32(std::bit_cast<u64>(fp[30].ps0))});
    const u32 gobj = 0x80680000 + 0x100 * g[3];
    rt::write32(cpu, gobj + 0x28, gobj + 0x80);
    cpu.regs.gpr[3] = gobj;
  });
  const u32 sp = f.cpu().regs.gpr[1];
  call(fx::kRings, {5});
  ASSERT_EQ(seen.size(), 3u);
  for (u32 k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    const Seen& s = seen[k];
    EXPECT_EQ(s.r16, 0x43300000u);
    EXPECT_EQ(s.r17, 5u);
    EXPECT_EQ(s.r25, fx::kLayout);
    EXPECT_EQ(s.r31, fx::kState);
    EXPECT_EQ(s.r30, 0x803FF068u);
    EXPECT_EQ(s.r29, k);
    EXPECT_EQ(s.r26, fx::kLayout + 8 * k);
    EXPECT_EQ(s.f17, 360.0);
    EXPECT_EQ(s.f21, f64(0.0174532924f));
    EXPECT_EQ(s.f22, 2.0);
    EXPECT_EQ(s.f23, 1.25);
    EXPECT_EQ(s.f24, 0.5);
    EXPECT_EQ(s.f25, 0.25);
    EXPECT_EQ(s.f26, 0.5);
    EXPECT_EQ(s.f27, 3.0);
    EXPECT_EQ(s.f28, 5000.0);
    EXPECT_EQ(s.f29, -1.0);
    EXPECT_EQ(s.f30_low, 3u);
    EXPECT_EQ(s.f31, 4503601774854144.0);
  }
  EXPECT_EQ(f.cpu().regs.gpr[1], sp);
  for (u32 r = 14; r < 32; ++r) EXPECT_EQ(f.cpu().regs.gpr[r], 0x1400 + r) << r;
  for (u32 r = 14; r < 32; ++r) EXPECT_EQ(f.cpu().regs.fpr[r].ps0, f64(r) + 0.5) << r;
  // Saved as the prologue saves them: r15 to r31 from +0xA4, f31 at +0x168.
  const u32 s = sp - 0x170;
  EXPECT_EQ(word(s), sp);
  EXPECT_EQ(word(sp + 4), testing::kReturnAddress);
  EXPECT_EQ(word(s + 0xA4), 0x1400u + 15);
  EXPECT_EQ(word(s + 0xE4), 0x1400u + 31);
  EXPECT_EQ(std::bit_cast<f64>((u64(word(s + 0x168)) << 32) | word(s + 0x16C)), 31.5);
  EXPECT_EQ(std::bit_cast<f64>((u64(word(s + 0xE8)) << 32) | word(s + 0xEC)), 15.5);
}

// The ring positions without slides, computed in single precision from the
// ring rules: radius steps, six more slots per ring, the angle step of a full
// turn over the ring's count, the start angle of later rings, the scatter.
TEST_F(TyDisplayArrangement, RingPositionsFollowTheRingRules) {
  const f32 O = 0.25f, G1 = 7.5f, G0 = 9.25f, A = 0.0174532924f, J = 2.0f, T = 360.0f;
  f.set_f32(0x804DDF74, O);
  for (const u32 mode : {1u, 0u}) {
    SCOPED_TRACE(mode);
    const i32 n = mode ? 24 : 9;
    fx::set_records(f, n);
    f.stub(fx::kRandi, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = cpu.regs.gpr[3] == 30 ? 4 : 0; });
    fx::answer_float(f, fx::kRandf, 0.25);
    call(fx::kRings, {mode});
    std::vector<std::pair<f32, f32>> expected;
    f32 angle = O, R = mode ? G1 : G0;
    i32 fill = 0, cap = 6;
    for (i32 i = 0; i < n; ++i) {
      if (i == 0) {
        expected.push_back({O, O});
        continue;
      }
      const f32 a = A * angle;
      f32 x = R * std::cos(a), z = R * std::sin(a);
      if (mode == 0) {
        x = J * 0.25f + x;
        z = J * 0.25f + z;
      }
      expected.push_back({x, z});
      if (++fill < cap) {
        angle = angle + T / f32(cap);
      } else {
        R = R + (mode ? G1 : G0);
        fill = 0;
        cap += 6;
        angle = mode ? O : 4.0f;
      }
    }
    std::vector<std::pair<f32, f32>> got;
    for (i32 k = 0; k < n; ++k) got.push_back({x_of(k), z_of(k)});
    for (i32 k = 1; k < n; ++k) EXPECT_LE(got[k - 1].second, got[k].second) << k;
    f32 lo_x = 1000, lo_z = 1000, hi_x = -1000, hi_z = -1000;
    for (const auto& [x, z] : expected) {
      lo_x = std::min(lo_x, x), lo_z = std::min(lo_z, z), hi_x = std::max(hi_x, x), hi_z = std::max(hi_z, z);
    }
    std::sort(expected.begin(), expected.end());
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, expected);
    EXPECT_EQ(fx::f32_of(f, fx::kLayout + 4), lo_x);
    EXPECT_EQ(fx::f32_of(f, fx::kLayout + 8), lo_z);
    EXPECT_EQ(fx::f32_of(f, fx::kLayout + 0xC), hi_x);
    EXPECT_EQ(fx::f32_of(f, fx::kLayout + 0x10), hi_z);
    // Mode 0 draws the start of the second ring once, after slot 6; mode 1 never.
    size_t starts = 0;
    for (const auto& c : f.calls_to(fx::kRandi)) starts += c.arg(3) == 30;
    EXPECT_EQ(starts, mode ? 0u : 1u);
    EXPECT_EQ(f.calls_to(fx::kRandf).size(), mode ? 0u : 2u * (n - 1));
    f.clear_calls();
  }
}

TEST_F(TyDisplayArrangement, RingSmallCountsAndSkippedModels) {
  // n = 0: the clearing, the bounds start, the choice of none; no random
  // call, no order, no model.
  fx::set_records(f, 0);
  f.set_u32(fx::kLayout, 1);
  call(fx::kRings, {0});
  EXPECT_EQ(word(fx::kLayout), 0u);
  EXPECT_EQ(fx::f32_of(f, fx::kLayout + 4), 1000.0f);
  EXPECT_EQ(fx::f32_of(f, fx::kLayout + 0xC), -1000.0f);
  EXPECT_TRUE(f.calls_to(fx::kRandi).empty());
  EXPECT_TRUE(f.calls_to(fx::kRandf).empty());
  EXPECT_TRUE(f.calls_to(fx::kBuildModel).empty());
  const auto zeroed = f.calls_to(fx::kMemzero);
  ASSERT_EQ(zeroed.size(), 1u);
  EXPECT_EQ(zeroed[0].arg(3), fx::kLayout);
  EXPECT_EQ(zeroed[0].arg(4), 4836u);
  const auto chosen = f.calls_to(fx::kTrophyCopies);
  EXPECT_FALSE(chosen.empty());  // the choice ran with n = 0

  // n = 1: slot 0 at (O, O), the bounds from it; one model.
  f.clear_calls();
  f.set_f32(0x804DDF74, 0.25f);
  fx::set_records(f, 1);
  call(fx::kRings, {1});
  EXPECT_EQ(x_of(0), 0.25f);
  EXPECT_EQ(z_of(0), 0.25f);
  for (const u32 bound : {4u, 8u, 0xCu, 0x10u}) EXPECT_EQ(fx::f32_of(f, fx::kLayout + bound), 0.25f) << bound;
  EXPECT_EQ(f.calls_to(fx::kBuildModel).size(), 1u);

  // A trophy without a model leaves no gap: the next one takes its position
  // and joint word, and the last joint word stays as it was.
  f.clear_calls();
  fx::set_records(f, 7);
  fx::answer(f, fx::kRandi, 0);
  for (u32 k = 0; k < 8; ++k) f.set_u32(fx::kJointTable + 4 * k, kSentinel);
  build_models_except(2);
  call(fx::kRings, {1});
  std::vector<u32> built;
  for (const auto& c : f.calls_to(fx::kBuildModel)) built.push_back(c.arg(3));
  ASSERT_EQ(built.size(), 7u);
  u32 m = 0;
  for (u32 k = 0; k < 7; ++k) {
    if (slot_trophy(k) == 2) continue;
    const u32 joint = word(fx::kJointTable + 4 * m);
    EXPECT_EQ(joint, 0x80680080u + 0x100 * slot_trophy(k)) << k;
    EXPECT_EQ(fx::f32_of(f, joint + 0x38), x_of(m)) << k;
    EXPECT_EQ(fx::f32_of(f, joint + 0x40), z_of(m)) << k;
    ++m;
  }
  EXPECT_EQ(m, 6u);
  EXPECT_EQ(word(fx::kJointTable + 4 * 6), kSentinel);
  EXPECT_EQ(word(fx::kState + td::state::last_model_gobj), built.back() == 2 ? 0u : 0x80680000u + 0x100 * built.back());
}

// Slot 1 of regular rings slides in from radius 7.5 toward slot 0 at the
// origin: the number of attempts (cosf calls from the slide's site) by the
// step length, the touching distance and the early stop.
TEST_F(TyDisplayArrangement, RingSlideAttempts) {
  const struct {
    const char* what;
    f32 step, touch;
    u32 early_stop;  // what the w draw answers, 0 = no early stop
    size_t attempts;
    f32 radius;
  } cases[] = {
      {"steps until it touches", 1.25f, 3.0f, 0, 4, 3.75f},
      {"s is 0 at once", 100.0f, 3.0f, 0, 1, 7.5f},
      {"touches at once", 1.25f, 100.0f, 0, 1, 7.5f},
      // s = 6 - 2 = 4, 5 - 2 = 3, ...: a lowered s still goes on to the touch.
      {"early stop draws", 1.25f, 3.0f, 2, 4, 3.75f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    f.clear_calls();
    f.set_f32(0x804DDFA8, c.step);
    f.set_f32(0x804DDFB0, c.touch);
    fx::set_records(f, 2);
    const u32 early = c.early_stop;
    f.stub(fx::kRandi, [early](rt::Cpu& cpu) {
      const u32 lr = cpu.regs.lr;
      cpu.regs.gpr[3] = lr == 0x80318E18 ? 1 : lr == 0x80318EF8 ? (early != 0) : lr == 0x80318F24 ? early : 0;
    });
    call(fx::kRings, {1});
    size_t attempts = 0;
    for (const auto& k : f.calls_to(fx::kCosf)) attempts += k.lr == 0x80318EC8;
    EXPECT_EQ(attempts, c.attempts);
    f32 r = 0;
    for (u32 k = 0; k < 2; ++k) r = std::max(r, std::hypot(x_of(k), z_of(k)));
    EXPECT_NEAR(r, c.radius, 1e-5f);
    if (early != 0) {
      size_t draws = 0;
      for (const auto& k : f.calls_to(fx::kRandi)) draws += k.lr == 0x80318F24 && k.arg(3) >= 2;
      EXPECT_EQ(draws, c.attempts - 1);  // at radius 3.75, w = 1: no draw
    }
  }
}

TEST_F(TyDisplayArrangement, RingSanityReportBeforeTheTouchTest) {
  f.set_f32(0x804DDF8C, 100.0f);  // every distance is below the least sane one
  fx::set_records(f, 2);
  f.stub(fx::kRandi, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = cpu.regs.gpr[3] == 3 ? 1 : 0; });
  call(fx::kRings, {1});
  const auto reports = f.calls_to(fx::kOSReport);
  const auto asserts = f.calls_to(fx::kAssert);
  ASSERT_FALSE(reports.empty());
  ASSERT_EQ(asserts.size(), reports.size());
  EXPECT_EQ(reports[0].arg(3), 0x803FF048u);
  EXPECT_FALSE(reports[0].float_args());
  EXPECT_EQ(reports[0].lr, 0x80318FC0u);
  EXPECT_EQ(asserts[0].arg(3), 0x803FF068u);
  EXPECT_EQ(asserts[0].arg(4), 198u);
  EXPECT_EQ(asserts[0].arg(5), 0x804D5AA8u);
  EXPECT_EQ(asserts[0].lr, 0x80318FD0u);
}

TEST_F(TyDisplayArrangement, GridSmallCountsSortRangeAndDirtyRule) {
  // n = 0: no sort, no model, the choice with 0.
  fx::set_records(f, 0, 3);
  call(fx::kGrid, {0});
  EXPECT_TRUE(f.calls_to(fx::kSortByInteger).empty());
  EXPECT_TRUE(f.calls_to(fx::kBuildModel).empty());
  EXPECT_EQ(fx::f32_of(f, fx::kLayout + 8), 1000.0f);
  EXPECT_EQ(fx::f32_of(f, fx::kLayout + 0x10), -1000.0f);

  // n = 2: h = 0, no sort; two models.
  f.clear_calls();
  fx::set_records(f, 2, 2);
  fx::answer(f, fx::kRandi, 0);
  call(fx::kGrid, {0});
  EXPECT_TRUE(f.calls_to(fx::kSortByInteger).empty());
  EXPECT_EQ(f.calls_to(fx::kBuildModel).size(), 2u);

  // n = 10: slots 0 to 6 sorted (the second call ends at 6), 7 to 9 as chosen.
  f.clear_calls();
  fx::set_records(f, 10, 3);
  fx::answer(f, fx::kRandi, 0);
  std::vector<std::pair<i32, i32>> ranges;
  f.stub(fx::kSortByInteger, [&ranges](rt::Cpu& cpu) {
    EXPECT_EQ(cpu.regs.gpr[3], fx::kLayout + 0x14);
    ranges.push_back({i32(cpu.regs.gpr[4]), i32(cpu.regs.gpr[5])});
  });
  call(fx::kGrid, {0});
  // Keys 10 - t for trophies 0..7 on slots 0..7, then 0 1 on 8 9: the
  // partition over 0..6 with pivot slot 3 (key 7): 0 1 2 go before it.
  ASSERT_EQ(ranges.size(), 2u);
  EXPECT_EQ(ranges[0], (std::pair<i32, i32>{0, 2}));
  EXPECT_EQ(ranges[1], (std::pair<i32, i32>{4, 6}));
  EXPECT_EQ(slot_trophy(3), 3u);
  for (u32 k = 7; k < 10; ++k) EXPECT_EQ(slot_trophy(k), (std::vector<u32>{7, 0, 0})[k - 7]) << k;
}

TEST_F(TyDisplayArrangement, GridSlotWithoutAModelKeepsItsJointWordAndTheDirtyRuleHolds) {
  fx::set_records(f, 5, 5);
  fx::answer(f, fx::kRandi, 0);
  f.stub(fx::kTrophyCopies, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = cpu.regs.gpr[3] < 5 ? 1 : 0; });
  for (u32 k = 0; k < 6; ++k) f.set_u32(fx::kJointTable + 4 * k, kSentinel);
  build_models_except(1);
  // Joint flags of trophies 0, 2, 3, 4: none, 0x02000000 (no marking),
  // 0x40 (already dirty), 0x00800040 (marked).
  const u32 flags[] = {0, 0, 0x02000000, 0x40, 0x00800040};
  for (u32 t = 0; t < 5; ++t) f.set_u32(0x80680000 + 0x100 * t + 0x80 + 0x14, flags[t]);
  call(fx::kGrid, {0});
  std::map<u32, u32> marked;
  for (const auto& c : f.calls_to(fx::kSetMtxDirtySub)) ++marked[c.arg(3)];
  for (u32 k = 0; k < 5; ++k) {
    const u32 t = slot_trophy(k);
    SCOPED_TRACE(t);
    if (t == 1) {
      EXPECT_EQ(word(fx::kJointTable + 4 * k), kSentinel);
      continue;
    }
    const u32 joint = 0x80680080 + 0x100 * t;
    EXPECT_EQ(word(fx::kJointTable + 4 * k), joint);
    EXPECT_EQ(fx::f32_of(f, joint + 0x38), x_of(k));
    EXPECT_EQ(fx::f32_of(f, joint + 0x40), z_of(k));
    EXPECT_EQ(marked[joint], (t == 0 || t == 4) ? 2u : 0u);
  }
  EXPECT_EQ(word(fx::kState + td::state::last_model_gobj),
            slot_trophy(4) == 1 ? 0u : 0x80680000u + 0x100 * slot_trophy(4));
}

TEST_F(TyDisplayArrangement, GridJointOfZeroStopsAtTheXStore) {
  fx::set_records(f, 1, 1);
  f.stub(fx::kBuildModel, [](rt::Cpu& cpu) {
    rt::write32(cpu, 0x80680028, 0);
    cpu.regs.gpr[3] = 0x80680000;
  });
  f.stub(fx::kAssert, [](rt::Cpu&) { throw Thrown{}; });
  EXPECT_THROW(call(fx::kGrid, {0}), Thrown);
  const auto asserts = f.calls_to(fx::kAssert);
  ASSERT_EQ(asserts.size(), 1u);
  EXPECT_EQ(asserts[0].arg(3), 0x804D5AACu);
  EXPECT_EQ(asserts[0].arg(4), 932u);
  EXPECT_EQ(asserts[0].arg(5), 0x804D5AB4u);
}

// 300 trophies fill every joint-table word, each with its model's joint.
TEST_F(TyDisplayArrangement, ThreeHundredTrophiesFillEveryJointWord) {
  for (const u32 fn : {fx::kGrid, fx::kRings}) {
    SCOPED_TRACE(fn == fx::kGrid ? "grid" : "rings");
    f.clear_calls();
    fx::set_records(f, 300, 20);
    fx::answer(f, fx::kRandi, 0);
    for (u32 k = 0; k < 300; ++k) f.set_u32(fx::kJointTable + 4 * k, kSentinel);
    call(fn, {1});
    ASSERT_EQ(f.calls_to(fx::kBuildModel).size(), 300u);
    for (u32 k = 0; k < 300; ++k) ASSERT_EQ(word(fx::kJointTable + 4 * k), 0x80680080u + 0x100 * slot_trophy(k)) << k;
  }
}

TEST_F(TyDisplayArrangement, ArrangementsWriteNothingPastTheirRecords) {
  for (const u32 fn : {fx::kGrid, fx::kRings}) {
    SCOPED_TRACE(fn == fx::kGrid ? "grid" : "rings");
    f.clear_calls();
    fx::set_records(f, 305, 20);
    fx::answer(f, fx::kRandi, 0);
    const u32 past_layout = fx::kLayout + 4836, past_joints = fx::kJointTable + 1200;
    f.set_u32(past_layout, kSentinel);
    f.set_u32(past_layout + 4, kSentinel);
    f.set_u32(past_joints, kSentinel);
    f.set_u32(past_joints + 4, kSentinel);
    call(fn, {1});
    EXPECT_EQ(word(past_layout), kSentinel);
    EXPECT_EQ(word(past_layout + 4), kSentinel);
    EXPECT_EQ(word(past_joints), kSentinel);
    EXPECT_EQ(word(past_joints + 4), kSentinel);
  }
}

}  // namespace
}  // namespace korv::game::ty_display_arrangement_test
