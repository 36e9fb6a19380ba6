// Rumble, announcer calls, costume tables, stock-icon frames, input-rating
// sums, model-set animations, scene descriptions and dates on the port
// fixture: the saved switch by name or port, the call ids by kind, the
// periodic sound, the pairs of kinds, the table bounds and the leap second.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <array>
#include <vector>

#include "game/testing/port_fixture.h"
#include "gm_records_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"

namespace korv::game::gm_records_rumble_announcer_test {
namespace {

// Guest addresses of the functions under test. They are called by address through run(), and the
// constructor also uses them to say which function each planted call list belongs to.
constexpr u32 gm_RumbleEnabledForPlayer = 0x801677F8, gm_80167858 = 0x80167858, gm_801678F8 = 0x801678F8,
              gm_801688AC = 0x801688AC, gm_80168940 = 0x80168940, gm_8016895C = 0x8016895C,
              fn_801689E4 = 0x801689E4, fn_80168A6C = 0x80168A6C, gm_80168B34 = 0x80168B34,
              gm_80168BF8 = 0x80168BF8, gm_80168C5C = 0x80168C5C, fn_80168E54 = 0x80168E54,
              fn_80168F2C = 0x80168F2C, fn_80168F7C = 0x80168F7C, gm_80168F88 = 0x80168F88,
              gm_LoadAnnouncer = 0x80168FC4, gm_GetNumCostumesForCKind = 0x80169238, gm_80169264 = 0x80169264,
              gm_80169290 = 0x80169290, gm_801692BC = 0x801692BC, gm_801692E8 = 0x801692E8;
// Addresses of callees that the constructor replaces with stubs. A test sees them only through the
// recorded calls and through what the stubs put in r3 or in guest memory.
constexpr u32 PortRumble = 0x8015ED3C, NameData = 0x8015CC9C, lb_80014574 = 0x80014574,
              AddAnimAll = 0x8036FB5C, PlayCall = 0x800243F4, Play237A8 = 0x800237A8, Play23870 = 0x80023870,
              Ax26F2C = 0x80026F2C, Ax2702C = 0x8002702C, Ax27168 = 0x80027168, Ax27648 = 0x80027648,
              lbTime_8000B028 = 0x8000B028, memzero = 0x8000C160, GetCharacter = 0x80032330,
              GetCostume = 0x80033198, Player_80036394 = 0x80036394;
// kCostumes holds four bytes for each kind; kTimer is a 16-bit counter that the periodic sound
// keeps between calls.
constexpr u32 kCostumes = 0x803D51A0, kTimer = 0x804D659A;

// Each test sets the members that stand for game state, runs one guest function, then checks r3 or
// f1, guest memory and the recorded calls. The stubs capture this and read port_rumble, kind,
// costume, fighter and calendar when they are called, so a test can change them between runs
// without stubbing again.
class RumbleAnnouncer : public ::testing::Test {
 protected:
  RumbleAnnouncer() {
    f.register_unit("vantor/gm/gm_1601");
    f.stub(PortRumble, [this](rt::Cpu& c) { c.regs.gpr[3] = port_rumble; });
    // Records lie 0x200 bytes apart from 0x80900000. RumbleByNameOrPort writes its switch with the
    // same formula, so the two must be changed together.
    f.stub(NameData, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80900000 + 0x200 * c.regs.gpr[3]; });
    f.stub(GetCharacter, [this](rt::Cpu& c) { c.regs.gpr[3] = kind; });
    f.stub(GetCostume, [this](rt::Cpu& c) { c.regs.gpr[3] = costume; });
    f.stub(Player_80036394, [this](rt::Cpu& c) { c.regs.gpr[3] = fighter; });
    gm_records::stub_memzero(f);
    // Fills the caller's buffer, whose address comes in r3, with six words in the order of
    // calendar: second, minute, hour, day, month, year.
    f.stub(lbTime_8000B028, [this](rt::Cpu& c) {
      for (u32 k = 0; k < 6; ++k) rt::write32(c, c.regs.gpr[3] + 4 * k, calendar[k]);
    });
    // These stubs have no behaviour of their own; the tests only look at whether they were called
    // and with which arguments.
    for (const u32 s : {lb_80014574, AddAnimAll, PlayCall, Play237A8, Play23870, Ax26F2C, Ax2702C, Ax27168, Ax27648})
      f.stub(s);
    // Each list names a function's callees in order, with a callee repeated when it is called from
    // more than one place. Callees from this unit are listed as well as stubbed ones, since
    // control has to reach them too.
    plant_calls(f, gm_RumbleEnabledForPlayer, {PortRumble, NameData});
    plant_calls(f, gm_80167858, {PortRumble, NameData, lb_80014574});
    plant_calls(f, gm_801678F8, {gm_RumbleEnabledForPlayer, lb_80014574});
    plant_calls(f, gm_8016895C, {AddAnimAll});
    plant_calls(f, fn_801689E4, {AddAnimAll});
    plant_calls(f, fn_80168A6C, {memzero});
    plant_calls(f, gm_80168BF8, {GetCharacter, GetCostume, Player_80036394, gm_80168B34});
    plant_calls(f, gm_80168C5C, std::vector<u32>(30, PlayCall));
    // Three entries for Play237A8, then three for gm_80168C5C: these are separate call sites in
    // separate branches, and the cases in AnnouncerCallsByKind expect at most one sound from a
    // run.
    plant_calls(f, fn_80168E54, {Play237A8, Play237A8, Play237A8, gm_80168C5C, gm_80168C5C, gm_80168C5C});
    plant_calls(f, fn_80168F2C, {Play23870});
    plant_calls(f, gm_LoadAnnouncer, {Ax26F2C, Ax2702C, Ax27168, Ax27648});
    plant_calls(f, gm_80168F88, {Ax26F2C, Ax2702C, Ax27168, Ax27648});
    plant_calls(f, gm_801692E8, {lbTime_8000B028});
  }
  // Arguments left out are passed as zero. The calls looked at after a run are those of that run
  // alone, which is why the tests can index calls()[0] straight away.
  u32 run(u32 addr, u32 r3 = 0, u32 r4 = 0, u32 r5 = 0, u32 r6 = 0) {
    return gm_records::call_with(f, addr, {r3, r4, r5, r6});
  }
  std::vector<u32> targets() const { return gm_records::call_targets(f); }
  testing::PortFixture f;
  u32 port_rumble = 0, kind = 0, costume = 0, fighter = 0;
  std::array<u32, 6> calendar{};
};

TEST_F(RumbleAnnouncer, RumbleByNameOrPort) {
  // Name 120 stands for no name and selects the port's switch; 119 and 7 select the name's own. In
  // each case the two switches disagree, so reading the wrong one would flip the result. The
  // switch values 0x100 and 0x80 show that any nonzero value counts as on, not just 1.
  struct Case {
    u32 port, name, port_switch;
    u8 name_switch;
    u32 result;
  } const cases[] = {{3, 120, 1, 0, 1}, {3, 120, 0, 1, 0}, {3, 120, 0x100, 0, 1}, {2, 7, 0, 1, 1},
                     {2, 7, 1, 0, 0},   {0x1FF, 119, 0, 0x80, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("port {:#x} name {}", c.port, c.name));
    port_rumble = c.port_switch;
    f.set_u8(0x80900000 + 0x200 * c.name + 0x1A1, c.name_switch);
    EXPECT_EQ(run(gm_RumbleEnabledForPlayer, c.port, c.name), c.result);
    // Only one of the two accessors may be called, and it gets the index that belongs to it: the
    // port for name 120, otherwise the name.
    EXPECT_EQ(targets(), std::vector<u32>{c.name == 120 ? PortRumble : NameData});
    EXPECT_EQ(f.calls()[0].arg(3), c.name == 120 ? c.port : c.name);

    run(gm_80167858, c.port, c.name, 0x11, 0x22);
    const auto rumbles = f.calls_to(lb_80014574);
    // The expected result doubles as the number of rumble calls: 1 when the switch is on, 0 when
    // it is off.
    ASSERT_EQ(rumbles.size(), c.result);
    if (c.result) {
      EXPECT_EQ(rumbles[0].arg(3), c.port & 0xFF);
      EXPECT_EQ(rumbles[0].arg(4), 3u);
      EXPECT_EQ(rumbles[0].arg(5), 0x11u);
      EXPECT_EQ(rumbles[0].arg(6), 0x22u);
    }
  }
  // This variant takes no name and reaches the port's switch. Port 0x102 is handed to PortRumble
  // whole but cut to its low byte, 2, for the rumble call.
  port_rumble = 1;
  run(gm_801678F8, 0x102, 0x33, 0x44);
  ASSERT_EQ(f.calls_to(lb_80014574).size(), 1u);
  EXPECT_EQ(f.calls_to(PortRumble)[0].arg(3), 0x102u);
  const auto r = f.calls_to(lb_80014574)[0];
  EXPECT_EQ(r.arg(3), 2u);
  EXPECT_EQ(r.arg(4), 3u);
  EXPECT_EQ(r.arg(5), 0x33u);
  EXPECT_EQ(r.arg(6), 0x44u);
  port_rumble = 0;
  run(gm_801678F8, 2, 0x33, 0x44);
  EXPECT_TRUE(f.calls_to(lb_80014574).empty());
}

TEST_F(RumbleAnnouncer, AnnouncerCallsByKind) {
  // Indexed by kind. The zeros at 27 and 28 mark kinds that play nothing, and the loop runs on to
  // 31 to show that 30 and 31, past the end of the list, are silent as well.
  const u32 ids[30] = {510000, 510001, 510005, 510010, 510015, 510016, 510018, 510020, 510021, 510022,
                       510024, 510026, 510027, 510029, 510011, 510013, 510030, 510031, 510033, 510032,
                       510004, 510019, 510002, 510012, 510028, 510006, 510025, 0,      0,      510008};
  for (u32 k = 0; k < 32; ++k) {
    run(gm_80168C5C, k);
    const auto calls = f.calls_to(PlayCall);
    if (k < 30 && ids[k] != 0) {
      ASSERT_EQ(calls.size(), 1u) << k;
      EXPECT_EQ(calls[0].arg(3), ids[k]) << k;
    } else {
      EXPECT_TRUE(calls.empty()) << k;
    }
  }
  run(gm_80168C5C, 0xFFFFFFFF);
  EXPECT_TRUE(f.calls().empty());

  // A flag with a nonzero low byte picks a sound by type: 0, 1 and 2 give 50004, 50002 and 50003,
  // and 3 gives none. Otherwise the call goes by kind, where 18 and 19 also depend on the fighter:
  // 18 with fighter 7 takes 19's id, 510032, and 19 with fighter 19 takes 18's id, 510033. Only
  // low bytes count, so 0x112 with 0x107 acts as 18 with 7, and flag 0x100 is off.
  struct Case {
    u32 k, fighter, type, flag;
    u32 callee, id;
  } const cases[] = {
      {5, 0, 0, 1, Play237A8, 50004},   {5, 0, 1, 0x101, Play237A8, 50002}, {5, 0, 0x102, 1, Play237A8, 50003},
      {5, 0, 3, 1, 0, 0},               {18, 7, 0, 0, PlayCall, 510032},     {18, 6, 0, 0, PlayCall, 510033},
      {19, 19, 0, 0, PlayCall, 510033}, {19, 7, 0, 0x100, PlayCall, 510032}, {0x112, 0x107, 0, 0, PlayCall, 510032},
      {3, 0, 0, 0, PlayCall, 510010},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("kind {:#x} fighter {:#x} type {:#x} flag {:#x}", c.k, c.fighter, c.type, c.flag));
    run(fn_80168E54, c.k, c.fighter, c.type, c.flag);
    // With no callee expected the whole record is taken, so a call to any stub would fail the
    // case.
    const auto calls = c.callee != 0 ? f.calls_to(c.callee) : f.calls();
    if (c.callee == 0) {
      EXPECT_TRUE(calls.empty());
      continue;
    }
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].arg(3), c.id);
    if (c.callee == Play237A8) {
      EXPECT_EQ(calls[0].arg(4), 127u);
      EXPECT_EQ(calls[0].arg(5), 64u);
    }
  }
}

TEST_F(RumbleAnnouncer, PeriodicSoundAndBanks) {
  run(fn_80168F7C);
  EXPECT_EQ(rt::read16(f.cpu(), kTimer), 0);
  u32 played = 0;
  // The counter starts at 0, so the first call plays at once. The next sound comes at call 769,
  // after 768 silent calls, and the loop ends right there, with the counter back at 768.
  for (u32 call = 0; call < 770; ++call) {
    run(fn_80168F2C);
    if (!f.calls().empty()) {
      // The check on the call number runs only when something played, so the count is needed to
      // prove that both sounds came.
      ++played;
      EXPECT_TRUE(call == 0 || call == 769) << call;
      const auto s = f.calls()[0];
      EXPECT_EQ(s.arg(3), 126u);
      EXPECT_EQ(s.arg(4), 127u);
      EXPECT_EQ(s.arg(5), 64u);
      EXPECT_EQ(s.arg(6), 1u);
    }
  }
  EXPECT_EQ(played, 2u);
  EXPECT_EQ(rt::read16(f.cpu(), kTimer), 768);

  // Both functions make the same four calls in the same order; of the arguments checked, only the
  // last one of the second call differs, 32 against 16.
  for (const auto& [fn, mask] : {std::pair{gm_LoadAnnouncer, 32u}, std::pair{gm_80168F88, 16u}}) {
    run(fn);
    EXPECT_EQ(targets(), (std::vector<u32>{Ax26F2C, Ax2702C, Ax27168, Ax27648}));
    EXPECT_EQ(f.calls()[0].arg(3), 18u);
    EXPECT_EQ(f.calls()[1].arg(3), 2u);
    EXPECT_EQ(f.calls()[1].arg(5), 0u);
    EXPECT_EQ(f.calls()[1].arg(6), mask);
  }
}

TEST_F(RumbleAnnouncer, CostumesAndStockIcons) {
  // Each of the four columns gets its own range, so a result shows which byte was read: kind 5
  // gives 0x05, 0x45, 0x85 or 0xC5. Row 26 is filled too, so that a bound one too high would
  // return its bytes instead of 0.
  for (u32 k = 0; k < 27; ++k) f.set_bytes(kCostumes + 4 * k, {static_cast<u8>(k), static_cast<u8>(0x40 + k),
                                                               static_cast<u8>(0x80 + k), static_cast<u8>(0xC0 + k)});
  // 25 is the last kind accepted. 0x105 is cut to 5 and answers like it, while 0xFF stays out of
  // range and gives 0.
  for (const u32 k : {0u, 5u, 25u, 26u, 0x105u, 0xFFu}) {
    const u32 i = k & 0xFF;
    const bool in = i <= 25;
    EXPECT_EQ(run(gm_GetNumCostumesForCKind, k) & 0xFF, in ? i : 0) << k;
    EXPECT_EQ(run(gm_80169264, k) & 0xFF, in ? 0x40 + i : 0) << k;
    EXPECT_EQ(run(gm_80169290, k) & 0xFF, in ? 0xC0 + i : 0) << k;
    EXPECT_EQ(run(gm_801692BC, k) & 0xFF, in ? 0x80 + i : 0) << k;
  }

  // The ordinary cases fit 30 frames per costume, with kinds from 19 up moved down by one: kind 20
  // in costume 1 gives 19 + 30 = 49, and kind 25 in costume 2 gives 24 + 60 = 84. Kind 18 with
  // fighter 7 uses base 25, so costume 2 gives 85, but fighter 7 changes nothing for kind 25.
  // Kinds 26, 27, 28 and 30 stay below 30 even with a nonzero costume.
  struct Case {
    u32 k, f, c;
    f64 frame;
  } const cases[] = {
      {20, 0, 1, 49.0}, {18, 7, 2, 85.0}, {19, 3, 0, 18.0}, {26, 0, 3, 28.0}, {27, 0, 3, 26.0}, {28, 0, 1, 26.0},
      {29, 0, 2, 58.0}, {30, 0, 2, 27.0}, {31, 0, 5, 59.0}, {32, 0, 1, 44.0}, {19, 0, 0, 18.0}, {5, 0, 0, 5.0},
      {25, 7, 2, 84.0},
  };
  for (const Case& c : cases) {
    run(gm_80168B34, c.k, c.f, c.c);
    EXPECT_EQ(f.cpu().regs.fpr[1].ps0, c.frame) << fmt::format("kind {} fighter {} costume {}", c.k, c.f, c.c);
    kind = c.k;
    fighter = c.f;
    costume = c.c;
    run(gm_80168BF8, 3);
    EXPECT_EQ(f.cpu().regs.fpr[1].ps0, c.frame);
    // gm_80168B34 is called as well but is not in the list, because it runs as real code and only
    // stubbed callees are recorded.
    const std::vector<u32> want{GetCharacter, GetCostume, Player_80036394};
    EXPECT_EQ(targets(), want);
    for (const auto& call : f.calls()) EXPECT_EQ(call.arg(3), 3u);
  }
}

TEST_F(RumbleAnnouncer, InputRatingSums) {
  constexpr u32 r = 0x80800000;
  // Only entries of type 0 count. Entries 0, 2, 4 and 5 add up to 0xFFFF + 0x8000 + 3 = 0x18002,
  // which needs more than 16 bits; the 7 and 9 of the other types are left out.
  const std::array<u8, 6> types{0, 1, 0, 3, 0, 0};
  const std::array<u16, 6> ratings{0xFFFF, 7, 0x8000, 9, 3, 0};
  for (u32 i = 0; i < 6; ++i) {
    f.set_u8(r + 0x58 + 0xA8 * i, types[i]);
    f.set_u16(r + 0x58 + 0xA8 * i + 0x0E, ratings[i]);
  }
  EXPECT_EQ(run(gm_801688AC, r), 0xFFFFu + 0x8000 + 3);
  EXPECT_EQ(run(gm_80168940, r), 0xFFFFu);
  // With entry 0 no longer of type 0 the answer is 0, although entry 2 still holds 0x8000: this
  // function looks at the first entry alone.
  f.set_u8(r + 0x58, 1);
  EXPECT_EQ(run(gm_80168940, r), 0u);
}

TEST_F(RumbleAnnouncer, ModelSetsAndSceneDescriptions) {
  constexpr u32 set = 0x80810000, anims = 0x80820000, joint = 0x80830000;
  f.set_u32(set + 4, anims);
  // The middle table is absent. Its animation must then come out as null, with the index not
  // applied to the null pointer.
  f.set_u32(set + 8, 0);
  f.set_u32(set + 12, anims + 0x100);
  for (u32 k = 0; k < 4; ++k) {
    f.set_u32(anims + 4 * k, 0xA0000000 + k);
    f.set_u32(anims + 0x100 + 4 * k, 0xC0000000 + k);
  }
  for (const u32 fn : {gm_8016895C, fn_801689E4}) {
    run(fn, joint, set, 2);
    ASSERT_EQ(targets(), std::vector<u32>{AddAnimAll});
    const auto c = f.calls()[0];
    EXPECT_EQ(c.arg(3), joint);
    EXPECT_EQ(c.arg(4), 0xA0000002u);
    EXPECT_EQ(c.arg(5), 0u);
    EXPECT_EQ(c.arg(6), 0xC0000002u);
  }

  // The source holds a list pointer, a pair pointer and two plain words. The list entry at the
  // index points to four words; the output is those four, the first plain word, the pair, then the
  // second plain word.
  constexpr u32 src = 0x80840000, dst = 0x80850000, list = 0x80860000, pair = 0x80870000;
  f.set_u32(src, list);
  f.set_u32(src + 4, pair);
  f.set_u32(src + 8, 0x88888888);
  f.set_u32(src + 12, 0xCCCCCCCC);
  f.set_u32(list + 4, 0x80880000);
  f.set_u32(list + 8, 0);
  for (u32 k = 0; k < 4; ++k) f.set_u32(0x80880000 + 4 * k, 0x11110000 + k);
  f.set_u32(pair, 0x22220000);
  f.set_u32(pair + 4, 0x22220001);
  struct Case {
    u32 index, pair_at;
    std::array<u32, 8> out;
  } const cases[] = {
      {1, pair, {0x11110000, 0x11110001, 0x11110002, 0x11110003, 0x88888888, 0x22220000, 0x22220001, 0xCCCCCCCC}},
      {2, 0, {0, 0, 0, 0, 0x88888888, 0, 0, 0xCCCCCCCC}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("index {}", c.index));
    f.set_u32(src + 4, c.pair_at);
    // The fill is four bytes longer than the 32-byte result: zeros must come from the run itself,
    // and the ninth word shows that nothing is written past the end.
    f.set_bytes(dst, std::vector<u8>(36, 0xEE));
    run(fn_80168A6C, src, dst, c.index);
    for (u32 k = 0; k < 8; ++k) EXPECT_EQ(rt::read32(f.cpu(), dst + 4 * k), c.out[k]) << k;
    EXPECT_EQ(rt::read32(f.cpu(), dst + 32), 0xEEEEEEEEu);
    ASSERT_EQ(f.calls_to(memzero).size(), 1u);
    EXPECT_EQ(f.calls_to(memzero)[0].arg(3), dst);
    EXPECT_EQ(f.calls_to(memzero)[0].arg(4), 32u);
  }
}

TEST_F(RumbleAnnouncer, DateFromSeconds) {
  constexpr u32 o = 0x80890000;
  // The output is a big-endian 16-bit year, then month, day, hour, minute and second in a byte
  // each. Months go from 0-11 to 1-12, and a leap second of 60 becomes 59. Larger values are cut
  // to their field: year 0x10000 + 1999 gives 0x07CF, hour 0x105 gives 5, and month 0x101 gives 2.
  struct Case {
    std::array<u32, 6> calendar;  // second, minute, hour, day, month 0-11, year
    std::array<u8, 7> out;
  } const cases[] = {
      {{59, 30, 23, 31, 11, 2001}, {0x07, 0xD1, 12, 31, 23, 30, 59}},
      {{60, 0, 0, 1, 0, 0x10000 + 1999}, {0x07, 0xCF, 1, 1, 0, 0, 59}},
      {{0x13B, 0x13B, 0x105, 0x102, 0x101, 2000}, {0x07, 0xD0, 2, 2, 5, 0x3B, 59}},
  };
  for (const Case& c : cases) {
    calendar = c.calendar;
    f.set_bytes(o, std::vector<u8>(8, 0xEE));
    run(gm_801692E8, 0x12345678, o);
    for (u32 k = 0; k < 7; ++k) EXPECT_EQ(rt::read8(f.cpu(), o + k), c.out[k]) << k;
    EXPECT_EQ(rt::read8(f.cpu(), o + 7), 0xEE);
    ASSERT_EQ(f.calls().size(), 1u);
    EXPECT_EQ(f.calls()[0].arg(4), 0x12345678u);
    // The calendar buffer is in the function's own stack frame, eight bytes above the stack
    // pointer at the time of the call.
    EXPECT_EQ(f.calls()[0].arg(3), f.calls()[0].sp + 8);
  }
}

}  // namespace
}  // namespace korv::game::gm_records_rumble_announcer_test
