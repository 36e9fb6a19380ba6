// The arena screen's text pages on the port fixture: each page's header
// message, the text settings it gives the body and the lines it adds (their
// positions, formats and arguments), the participants' names and the match
// clock, the count page, the player label, the standings with their colours,
// the match-event and blank pages, and the assertions on missing texts.
#include <gtest/gtest.h>

#include <bit>
#include <deque>
#include <map>
#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::stage_grardvale_pages_test {
namespace {

constexpr u32 kLangJP = 0x8000AE58, kPlayerOut = 0x8003219C, kSlotType = 0x8003241C, kTeam = 0x80033370;
constexpr u32 kEntity = 0x80034110, kGm854 = 0x80160854, kGm968 = 0x80160968, kName = 0x80160A60;
constexpr u32 kCount = 0x801694A0, kRules = 0x8016AE50, kSeconds = 0x8016AEEC, kHundredths = 0x8016AF0C;
constexpr u32 kGmB168 = 0x8016B168, kGmB184 = 0x8016B184, kPlaced = 0x8016C6C0, kMapGObj = 0x801C2BA4;
constexpr u32 kAssert = 0x80388220, kMessage = 0x803A6368, kCopyMessage = 0x803A6530, kAppendMessage = 0x803A660C;
constexpr u32 kAddLine = 0x803A6B98, kEmpty = 0x803A7664;

constexpr u32 kParticipants = 0x801D3460, kCountPage = 0x801D384C, kModeOne = 0x801D39A0, kLabel = 0x801D3A0C;
constexpr u32 kStandings = 0x801D3BBC, kEvents = 0x801D3F40, kBlank = 0x801D4194;

constexpr u32 kScreen = 0x80600000, kManager = 0x80610000, kCanvasObj = 0x80650000, kRulesRecord = 0x806C0000;
constexpr u32 kHeader = 0x80680000, kBody = 0x80681000, kMessages = 0x806D0000;

// An object's record lies 0x100 past the object itself. gobj() stores this same address at +0x2C,
// so what a test writes through rec() is what the guest reaches by following the pointer.
constexpr u32 rec(u32 gobj) { return gobj + 0x100; }
constexpr u32 kR = rec(kScreen);

// Thrown by the assert stub to leave a page at the failing assertion. A stub that returned would
// let the page go on with the missing text.
struct ArenaPagesAssertStop {};

f32 single(rt::Cpu& cpu, u32 addr) { return std::bit_cast<f32>(rt::read32(cpu, addr)); }

// The stubs capture the fixture and look in its maps when they are called, so a test changes an
// answer by assigning to a map or to japanese, with no new stub.
struct ArenaPages : ::testing::Test {
  testing::PortFixture f;
  // Bound to f's cpu, so it must stay declared after f: members are initialised in the order of
  // their declaration.
  rt::Cpu& cpu = f.cpu();
  u32 japanese = 0;
  // A slot or entity not in its map gets the answer 0: type 0, no name, no entity, not out, not
  // placed. Tests list only what differs from that.
  std::map<u32, u32> slot_type, names, entity, out, placed;
  // The body's colour and character size at each line added.
  struct Line {
    f64 x, y;
    // The text and its arguments, from r4 to r7. A page that passes fewer arguments leaves the
    // later registers with whatever they held, so the tests compare only those it sets.
    u32 format, a5, a6, a7;
    u32 colour;
    f32 sx, sy;
    u8 b48, b49, b4a;
  };
  std::vector<Line> lines;

  void gobj(u32 g) {
    f.set_u32(g + 0x28, g + 0x400);
    f.set_u32(g + 0x2C, rec(g));
  }
  // Uses find() and not operator[], so that a question about a missing key adds no entry to the
  // map.
  static u32 lookup(const std::map<u32, u32>& m, u32 k, u32 fallback = 0) {
    const auto it = m.find(k);
    return it == m.end() ? fallback : it->second;
  }

  ArenaPages() {
    f.register_unit("vantor/gr/grardvale");
    for (const u32 g : {kScreen, kManager, kCanvasObj}) gobj(g);
    // The way to the two texts: the screen's record names the canvas object, whose record holds
    // the header at +0x18 and the body at +0x1C. A zero in either is what the pages assert on.
    f.set_u32(kR + 0xD4, kCanvasObj);
    f.set_u32(rec(kCanvasObj) + 0x18, kHeader);
    f.set_u32(rec(kCanvasObj) + 0x1C, kBody);
    // The message table. Entries are words, so message 5, which the participants page composes, is
    // at kMessages + 0x14.
    f.set_u32(0x804D1124 + 4, kMessages);
    // Three words that share no byte, so the expected colours show which one a page used. The
    // names end in 0x44 from this word, the count page takes 0x55667788 whole, and the player
    // label ends in 0xCC from the third.
    f.set_u32(0x804DAF3C, 0x11223344);
    f.set_u32(0x804DAF60, 0x55667788);
    f.set_u32(0x804DAF70, 0x99AABBCC);
    // The height of the first line in the standings, by the number of counted players less one:
    // one player starts at 70, three start at 38.
    const i32 rows[4] = {70, 54, 38, 22};
    for (u32 k = 0; k < 4; ++k) f.set_u32(0x803B7F8C + 4 * k, u32(rows[k]));
    f.stub(kLangJP, [this](rt::Cpu& c) { c.regs.gpr[3] = japanese; });
    // Index 1 answers the screen and any other the manager. The participants page asks for 2 and
    // reads the current form from the manager's record.
    f.stub(kMapGObj, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] == 1 ? kScreen : kManager; });
    f.stub(kSlotType, [this](rt::Cpu& c) { c.regs.gpr[3] = lookup(slot_type, c.regs.gpr[3]); });
    f.stub(kName, [this](rt::Cpu& c) { c.regs.gpr[3] = lookup(names, c.regs.gpr[3]); });
    f.stub(kEntity, [this](rt::Cpu& c) { c.regs.gpr[3] = lookup(entity, c.regs.gpr[3]); });
    f.stub(kPlayerOut, [this](rt::Cpu& c) { c.regs.gpr[3] = lookup(out, c.regs.gpr[3]); });
    f.stub(kPlaced, [this](rt::Cpu& c) { c.regs.gpr[3] = lookup(placed, c.regs.gpr[3]); });
    f.stub(kRules, [](rt::Cpu& c) { c.regs.gpr[3] = kRulesRecord; });
    // Copies the body's settings at the moment of the call. They live in the text object and not
    // in the arguments, so a look after the run would find only the last values written.
    f.stub(kAddLine, [this](rt::Cpu& c) {
      const u32 b = c.regs.gpr[3];
      lines.push_back({c.regs.fpr[1].ps0, c.regs.fpr[2].ps0, c.regs.gpr[4], c.regs.gpr[5], c.regs.gpr[6], c.regs.gpr[7],
                       rt::read32(c, b + 0x30), single(c, b + 0x34), single(c, b + 0x38), rt::read8(c, b + 0x48),
                       rt::read8(c, b + 0x49), rt::read8(c, b + 0x4A)});
    });
    // These only record their calls. A test that needs an answer from one of them, or a throw,
    // stubs it again.
    for (const u32 c : {kTeam, kGm854, kGm968, kCount, kSeconds, kHundredths, kGmB168, kGmB184, kAssert, kMessage,
                        kCopyMessage, kAppendMessage, kEmpty})
      f.stub(c);
    // The participants page: the name lines of one to four names (1 + 2 + 3
    // + 4 sites), then the clock line with its time and the one without.
    std::vector<u32> participants = {kAssert, kAssert, kEmpty, kMapGObj, kCopyMessage, kAppendMessage, kAppendMessage,
                                     kMessage, kLangJP};
    for (u32 slot = 0; slot < 4; ++slot) participants.insert(participants.end(), {kSlotType, kName});
    participants.insert(participants.end(), 10, kAddLine);
    participants.insert(participants.end(), {kRules, kSeconds, kHundredths, kAddLine, kAddLine});
    // The order of this list fixes the return offsets the tests expect: a call at position n,
    // counted from 0, returns at 4 * (n + 1). The two appends are at 5 and 6, giving 24 and 28,
    // and the first name line is at 17, giving 72. A call put in or taken out moves every offset
    // after it.
    plant_calls(f, kParticipants, participants);
    // The count page: the Japanese header and line, then the others'.
    plant_calls(f, kCountPage, {kCount, kAssert, kAssert, kEmpty, kLangJP, kMessage, kAddLine, kMessage, kAddLine});
    plant_calls(f, kModeOne, {kGmB184, kCountPage, kParticipants});
    plant_call_counts(f, kLabel, {{kAssert, 2}, {kEmpty, 1}, {kMessage, 1}, {kAddLine, 2}});
    // Twelve calls are two passes over six slots, one to count the players and one to list them.
    // The targets with six are asked in the listing pass alone. The two messages are alternatives,
    // so a run reaches one of them.
    plant_call_counts(f, kStandings,
                      {{kAssert, 2},
                       {kSlotType, 12},
                       {kPlayerOut, 12},
                       {kEntity, 12},
                       {kPlaced, 12},
                       {kEmpty, 1},
                       {kMessage, 2},
                       {kLangJP, 1},
                       {kGmB168, 6},
                       {kTeam, 6},
                       {kGm854, 6},
                       {kGm968, 6},
                       {kName, 6},
                       {kAddLine, 6}});
    plant_call_counts(f, kEvents, {{kAssert, 2}, {kEmpty, 1}, {kMessage, 1}});
    plant_call_counts(f, kBlank, {{kAssert, 2}, {kEmpty, 1}, {kMessage, 1}});
  }

  // Captures v by value, since the stub is called after this function has returned.
  void ret_b184(u32 v) {
    f.stub(kGmB184, [v](rt::Cpu& c) { c.regs.gpr[3] = v; });
  }
  // Arguments go into r3 and upwards. Registers beyond the last argument are not set here.
  void run(u32 function, std::initializer_list<u32> args = {}) {
    u32 n = 3;
    for (const u32 a : args) cpu.regs.gpr[n++] = a;
    f.call(function);
  }
  // reg is the register's number, so the default 3 is the first argument. Comparing the whole
  // vector checks the number of calls and their order along with the values.
  std::vector<u32> args_of(u32 target, u32 reg = 3) const {
    std::vector<u32> out_args;
    for (const auto& c : f.calls_to(target)) out_args.push_back(c.arg(reg));
    return out_args;
  }
  std::vector<std::pair<f64, f64>> positions() const {
    std::vector<std::pair<f64, f64>> p;
    for (const Line& l : lines) p.push_back({l.x, l.y});
    return p;
  }
  // Counts the calls since the last clear_calls(), so a test with several runs must clear between
  // them or check the header after the first. A failed ASSERT here leaves only this helper, and
  // the test goes on.
  void header_is(u32 message) {
    const auto m = f.calls_to(kMessage);
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0].arg(3), kHeader);
    EXPECT_EQ(m[0].arg(4), message);
  }
  void emptied_once() { EXPECT_EQ(args_of(kEmpty), (std::vector<u32>{kBody})); }
};

TEST_F(ArenaPages, EveryPageAssertsOnAMissingHeaderOrBody) {
  f.stub(kAssert, [](rt::Cpu&) { throw ArenaPagesAssertStop{}; });
  struct Row {
    u32 page, header_line, body_line, header_site;  // return offset of the header's assert
  };
  // The count page asks for its count before it checks the texts, so its header assertion is the
  // second call and returns at 8 where the others return at 4.
  for (const Row& r : {Row{kParticipants, 1920, 1921, 4}, Row{kCountPage, 2066, 2067, 8}, Row{kLabel, 2120, 2121, 4},
                       Row{kStandings, 2180, 2181, 4}, Row{kEvents, 2280, 2281, 4}, Row{kBlank, 2384, 2385, 4}}) {
    for (const bool header_missing : {true, false}) {
      // Both words are written on each turn, which also restores the text that the turn before had
      // removed.
      f.set_u32(rec(kCanvasObj) + 0x18, header_missing ? 0 : kHeader);
      f.set_u32(rec(kCanvasObj) + 0x1C, header_missing ? kBody : 0);
      f.clear_calls();
      cpu.regs.gpr[3] = kScreen;
      // The mode, which the events page takes as its second argument. The other pages are run
      // elsewhere with the screen alone.
      cpu.regs.gpr[4] = 10;
      EXPECT_THROW(f.call(r.page), ArenaPagesAssertStop);
      const auto a = f.calls_to(kAssert);
      ASSERT_EQ(a.size(), 1u) << r.header_line;
      EXPECT_EQ(a[0].arg(3), 0x803E138Cu);
      EXPECT_EQ(a[0].arg(4), header_missing ? r.header_line : r.body_line);
      EXPECT_EQ(a[0].arg(5), header_missing ? 0x803E1554u : 0x803E1568u);
      // The body's assertion is the call right after the header's, hence the 4 added to its
      // offset.
      EXPECT_EQ(return_offsets(f, r.page, kAssert),
                (std::vector<u32>{header_missing ? r.header_site : r.header_site + 4}))
          << r.header_line;
      EXPECT_TRUE(f.calls_to(kEmpty).empty());
    }
  }
}

TEST_F(ArenaPages, EventAndBlankPagesSetTheirHeaderOnly) {
  // Modes 10 to 13 give the message 8 above them, so 10 gives 18. Modes 9 and 14 lie just outside
  // on either side and fall back to message 3.
  const std::pair<u32, u32> modes[] = {{10, 18}, {11, 19}, {12, 20}, {13, 21}, {9, 3}, {14, 3}};
  for (const auto& [mode, message] : modes) {
    f.clear_calls();
    run(kEvents, {kScreen, mode});
    emptied_once();
    header_is(message);
  }
  f.clear_calls();
  run(kBlank, {kScreen});
  emptied_once();
  header_is(3);
  // lines is not cleared anywhere in this test, so this holds for the event pages run above as
  // well as for the blank one.
  EXPECT_TRUE(lines.empty());
}

TEST_F(ArenaPages, ModeOneChoosesTheCountOrTheParticipants) {
  // Both pages are replaced by recording stubs, so only the choice is tested and neither page's
  // own calls appear.
  f.stub(kCountPage);
  f.stub(kParticipants);
  struct Row {
    u16 mode;
    u32 count_flag;
    u8 flags;
    u32 page;
  };
  // In mode 1 either a nonzero count flag or bit 0x20 of the flags is enough for the count page.
  // 0xDF has every bit but that one and still gives the participants. Mode 0x8001 shows that the
  // whole halfword is compared and not its low byte.
  for (const Row& r : {Row{1, 0, 0xDF, kParticipants}, Row{1, 1, 0x00, kCountPage}, Row{1, 0, 0x20, kCountPage},
                       Row{0, 1, 0x20, 0}, Row{0x8001, 1, 0x20, 0}}) {
    ret_b184(r.count_flag);
    f.set_u16(kR + 0xE4, r.mode);
    f.set_u8(kR + 0xF8, r.flags);
    f.clear_calls();
    run(kModeOne, {kScreen});
    EXPECT_EQ(f.calls_to(kCountPage).size(), r.page == kCountPage ? 1u : 0u) << r.mode << " " << int(r.flags);
    EXPECT_EQ(f.calls_to(kParticipants).size(), r.page == kParticipants ? 1u : 0u);
    // A page of 0 means that neither was called, so there is no call to look at.
    if (r.page != 0) {
      EXPECT_EQ(f.calls_to(r.page)[0].arg(3), kScreen);
    }
  }
}

TEST_F(ArenaPages, ParticipantsPageComposesItsHeaderFromTheCurrentForm) {
  f.set_u32(kRulesRecord + 0x10, 0);
  // Form 5 has no message of its own and gets 8. 0x8003 gets 8 too, although its low byte is 3, so
  // the form is compared as a full halfword.
  const std::pair<u16, u32> forms[] = {{3, 9}, {4, 12}, {6, 11}, {9, 10}, {5, 8}, {0x8003, 8}};
  for (const auto& [form, message] : forms) {
    f.set_u16(rec(kManager) + 0xDE, form);
    // Cleared before each run, so the address found there afterwards was written by that run and
    // not left by the one before.
    f.set_u32(kMessages + 0x14, 0);
    f.clear_calls();
    run(kParticipants, {kScreen});
    EXPECT_EQ(rt::read32(cpu, kMessages + 0x14), 0x8049F040u);
    const auto copy = f.calls_to(kCopyMessage);
    ASSERT_EQ(copy.size(), 1u);
    // Entry 5 is built from three parts: a copy of message 6, then the form's message, then
    // message 7. The header then shows entry 5, so the composing has to come first.
    EXPECT_EQ((std::vector<u32>{copy[0].arg(3), copy[0].arg(4), copy[0].arg(5)}), (std::vector<u32>{1, 5, 6}));
    const auto append = f.calls_to(kAppendMessage);
    ASSERT_EQ(append.size(), 2u);
    EXPECT_EQ((std::vector<u32>{append[0].arg(3), append[0].arg(4), append[0].arg(5)}),
              (std::vector<u32>{1, 5, message}))
        << form;
    EXPECT_EQ((std::vector<u32>{append[1].arg(3), append[1].arg(4), append[1].arg(5)}), (std::vector<u32>{1, 5, 7}));
    EXPECT_EQ(return_offsets(f, kParticipants, kAppendMessage), (std::vector<u32>{24, 28}));
    header_is(5);
    emptied_once();
    EXPECT_EQ(args_of(kMapGObj), (std::vector<u32>{2}));
  }
}

struct ArenaNames {
  std::map<u32, u32> types, names;
  std::vector<u32> listed;
  std::vector<std::pair<f64, f64>> at;
};

TEST_F(ArenaPages, ParticipantsPagePlacesTheNamesByTheirNumber) {
  f.set_u32(kRulesRecord + 0x10, 0);
  const u32 a = 0x80700000, b = 0x80700100, c = 0x80700200, d = 0x80700300;
  // Each case gives the slot types, the names, the texts expected and their positions. A slot is
  // listed when its type is not 3 and it has a name: the second case drops b because slot 1 has
  // type 3, the third skips slots 0 and 2 for want of a name.
  const ArenaNames cases[] = {
      {{}, {}, {}, {}},
      {{{1, 3}, {2, 3}, {3, 3}}, {{0, a}, {1, b}}, {a}, {{124, 70}}},
      {{}, {{1, b}, {3, d}}, {b, d}, {{62, 70}, {186, 70}}},
      {{{0, 3}}, {{0, a}, {1, b}, {2, c}, {3, d}}, {b, c, d}, {{62, 60}, {186, 60}, {124, 80}}},
      {{}, {{0, a}, {1, b}, {2, c}, {3, d}}, {a, b, c, d}, {{62, 60}, {186, 60}, {62, 80}, {186, 80}}},
  };
  for (const ArenaNames& n : cases) {
    slot_type = n.types;
    names = n.names;
    lines.clear();
    f.clear_calls();
    run(kParticipants, {kScreen});
    // One line more than the names, for the clock, which is added even when nobody is listed.
    ASSERT_EQ(lines.size(), n.listed.size() + 1);
    // Each number of names has its own lines, after those of fewer names;
    // the clock's line follows them all.
    const u32 first_name_site = 72 + 4 * (n.listed.size() * (n.listed.size() - 1) / 2);
    // With three names the sites for one and two names are passed over, 1 + 2 = 3 of them, so the
    // lines return at 84, 88 and 92. With no names the product above is 0 and no name site is
    // expected. The final 128 is the untimed clock line, as the rules record has 0 at +0x10.
    std::vector<u32> sites;
    for (u32 k = 0; k < n.listed.size(); ++k) sites.push_back(first_name_site + 4 * k);
    sites.push_back(128);
    EXPECT_EQ(return_offsets(f, kParticipants, kAddLine), sites) << n.listed.size();
    for (u32 k = 0; k < n.listed.size(); ++k) {
      EXPECT_EQ(lines[k].format, n.listed[k]) << k;
      EXPECT_EQ(lines[k].x, n.at[k].first) << k;
      EXPECT_EQ(lines[k].y, n.at[k].second) << k;
      EXPECT_EQ(lines[k].b48, 1u);
      EXPECT_EQ(lines[k].b49, 0u);
      EXPECT_EQ(lines[k].b4a, 1u);
      EXPECT_EQ(lines[k].colour, 0xC0C0FF44u);
      EXPECT_EQ(lines[k].sx, 0.26f);
      EXPECT_EQ(lines[k].sy, 0.625f);
    }
    // The slots asked about: every slot's type, names only for the others.
    EXPECT_EQ(args_of(kSlotType), (std::vector<u32>{0, 1, 2, 3}));
    // The type is tested before the name is asked for, so a slot of type 3 must not appear among
    // the name calls.
    std::vector<u32> asked;
    for (u32 s = 0; s < 4; ++s) {
      if (lookup(n.types, s) != 3) asked.push_back(s);
    }
    EXPECT_EQ(args_of(kName), asked);
  }
  // The Japanese setting (any nonzero answer) widens the names.
  japanese = 0x80000000;
  names = {{2, c}};
  slot_type = {};
  lines.clear();
  run(kParticipants, {kScreen});
  EXPECT_EQ(lines[0].sx, 0.3125f);
}

// The first four members are what the rules record and the time calls answer, the last four the
// line expected from them.
struct ArenaClock {
  u32 timed;
  u8 flags;
  u32 seconds, hundredths;
  u32 format, a5, a6, a7;
};

TEST_F(ArenaPages, ParticipantsPageShowsTheClockOnlyForATimedMatch) {
  // The time is split by 60: 125 seconds give 2 and 5. The division rounds toward zero, so -61
  // gives -1 and -1. Of the hundredths only the low halfword is passed, without its sign:
  // 0xFFFF8001 becomes 0x8001. The clock needs both a nonzero word at +0x10 and bit 0x02 of the
  // flags, the one bit 0xFD lacks.
  const ArenaClock cases[] = {
      {1, 0x02, 125, 0x37, 0x803E1588, 2, 5, 0x37},
      {1, 0xFF, 59, 0xFFFF8001, 0x803E1588, 0, 59, 0x8001},
      {1, 0x02, u32(-61), 0, 0x803E1588, u32(-1), u32(-1), 0},
      {0, 0x02, 125, 0x37, 0x803E157C, 0, 0, 0},
      {1, 0xFD, 125, 0x37, 0x803E157C, 0, 0, 0},
  };
  for (const ArenaClock& c : cases) {
    f.set_u32(kRulesRecord + 0x10, c.timed);
    f.set_u8(kRulesRecord, c.flags);
    f.stub(kSeconds, [s = c.seconds](rt::Cpu& cc) { cc.regs.gpr[3] = s; });
    f.stub(kHundredths, [h = c.hundredths](rt::Cpu& cc) { cc.regs.gpr[3] = h; });
    // With no names the clock's line is the only one, so it is lines[0].
    names = {};
    lines.clear();
    f.clear_calls();
    run(kParticipants, {kScreen});
    ASSERT_EQ(lines.size(), 1u);
    const Line& l = lines[0];
    EXPECT_EQ(l.x, 125.0);
    EXPECT_EQ(l.y, 120.0);
    EXPECT_EQ(l.format, c.format) << c.timed << " " << int(c.flags);
    if (c.format == 0x803E1588) {
      EXPECT_EQ(l.a5, c.a5);
      EXPECT_EQ(l.a6, c.a6);
      EXPECT_EQ(l.a7, c.a7);
    } else {
      // An untimed match must not ask for the time at all. Its text gets no argument check.
      EXPECT_TRUE(f.calls_to(kSeconds).empty());
    }
    EXPECT_EQ(return_offsets(f, kParticipants, kAddLine),
              (std::vector<u32>{c.format == 0x803E1588 ? 124u : 128u}));
    EXPECT_EQ(l.b48, 0u);
    EXPECT_EQ(l.sx, 0.625f);
    EXPECT_EQ(l.sy, 0.625f);
  }
}

TEST_F(ArenaPages, CountPageShowsTheCountInEitherLanguage) {
  // The top bit is set to show that the count reaches the line as a whole word.
  f.stub(kCount, [](rt::Cpu& c) { c.regs.gpr[3] = 0x8000000C; });
  // 2 and 0x80000000 must act as 1 does: the page tests the answer for nonzero, not for equality
  // with 1.
  for (const u32 jp : {1u, 0u, 2u, 0x80000000u}) {
    SCOPED_TRACE(jp);
    japanese = jp;
    // A marker for the byte at +0x4A. It is still there after the run in the other language, which
    // shows that only the Japanese path writes it.
    f.set_u8(kBody + 0x4A, 0x77);
    lines.clear();
    f.clear_calls();
    run(kCountPage, {kScreen});
    EXPECT_EQ(args_of(kCount), (std::vector<u32>{kCanvasObj}));
    header_is(13);
    emptied_once();
    ASSERT_EQ(lines.size(), 1u);
    const Line& l = lines[0];
    EXPECT_EQ(l.x, jp ? 125.0 : -3.0);
    EXPECT_EQ(l.y, 52.0);
    EXPECT_EQ(l.format, jp ? 0x804D4608u : 0x804D460Cu);
    EXPECT_EQ(l.a5, 0x8000000Cu);
    if (jp) {
      EXPECT_EQ(l.a6, kBody);
    }
    EXPECT_EQ(l.b49, 0u);
    EXPECT_EQ(l.b4a, jp ? 1u : 0x77u);
    EXPECT_EQ(l.sx, 1.5f);
    EXPECT_EQ(l.sy, 1.5f);
    EXPECT_EQ(l.colour, 0x55667788u);
    EXPECT_EQ(return_offsets(f, kCountPage, kMessage), (std::vector<u32>{jp ? 24u : 32u}));
    EXPECT_EQ(return_offsets(f, kCountPage, kAddLine), (std::vector<u32>{jp ? 28u : 36u}));
  }
}

TEST_F(ArenaPages, PlayerLabelShowsTheSlotOrTheVariantText) {
  // The slot is a signed halfword and is shown one higher: 0xFFFF is -1 and shows 0, while 2 shows
  // 3 further down.
  f.set_u16(kR + 0xEE, 0xFFFF);
  f.set_u16(kR + 0xF0, 0);
  run(kLabel, {kScreen});
  // Checked after the first run only, because the calls are not cleared before the later runs and
  // would add up.
  header_is(3);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].format, 0x803E1598u);
  EXPECT_EQ(lines[0].a5, 0u);  // slot -1 shown as 0
  EXPECT_EQ(lines[0].x, 125.0);
  EXPECT_EQ(lines[0].y, 56.0);
  EXPECT_EQ(lines[0].sx, 0.625f);
  EXPECT_EQ(lines[0].sy, 1.5f);
  EXPECT_EQ(lines[0].colour, 0xC0C0FFCCu);
  EXPECT_EQ(lines[0].b49, 1u);
  EXPECT_EQ(lines[0].b4a, 1u);
  f.set_u16(kR + 0xEE, 2);
  // Any nonzero value here selects the variant text, even one with only the top bit set. Setting
  // it back to 0 below brings the slot text back.
  f.set_u16(kR + 0xF0, 0x8000);
  lines.clear();
  run(kLabel, {kScreen});
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].format, 0x803E15BCu);
  EXPECT_EQ(lines[0].sx, 0.42f);
  EXPECT_EQ(std::bit_cast<u32>(lines[0].sy), std::bit_cast<u32>(1.2f));
  f.set_u16(kR + 0xF0, 0);
  lines.clear();
  run(kLabel, {kScreen});
  EXPECT_EQ(lines[0].a5, 3u);
}

TEST_F(ArenaPages, StandingsListTheCountedPlayersInTheirColours) {
  // Slots 0, 2, 3 and 5 have fighters; 1 is an empty slot type, 4 is out, 5
  // has placed; slot 3 has no name.
  slot_type = {{0, 0x101}, {1, 3}, {2, 0}, {3, 2}, {4, 0}, {5, 0}};
  out = {{4, 1}};
  // Every slot has an entity, so those left out are left out by their type, by being out or by
  // having placed.
  entity = {{0, 0x80800000}, {1, 0x80810000}, {2, 0x80820000}, {3, 0x80830000}, {4, 0x80840000}, {5, 0x80850000}};
  placed = {{0x80850000, 1}};
  names = {{0, 0x80900000}, {2, 0x80920000}};
  f.stub(kGmB168, [](rt::Cpu& c) { c.regs.gpr[3] = 0xFF02; });
  // The answers carry extra high bits on purpose: slot 0 gives 0x180 and must be passed on as
  // 0x80, just as 0xFF02 above becomes 0x02 and the slot type 0x101 becomes 0x01.
  f.stub(kTeam, [](rt::Cpu& c) { c.regs.gpr[3] = 0x100 | (c.regs.gpr[3] + 0x80); });
  f.stub(kGm854, [](rt::Cpu& c) { c.regs.gpr[3] = 0x40 + c.regs.gpr[3]; });
  // Takes the answer of the stub before it, 0x40 plus the slot, so each listed slot gets a colour
  // of its own.
  f.stub(kGm968, [](rt::Cpu& c) {
    c.regs.gpr[3] = c.regs.gpr[3] == 0x40 ? 0xCCCD6480u : c.regs.gpr[3] == 0x42 ? 0x81FF0000u : 0x01020300u;
  });
  run(kStandings, {kScreen});
  // The message is 13 plus the number of counted players, so one player gives 14.
  header_is(16);  // three counted players
  emptied_once();
  // The colours: each of the first three bytes times 1.25, at most 255.
  ASSERT_EQ(lines.size(), 2u);
  // Slot 3 is counted and its colour is asked for, but without a name it adds no line: three
  // players, two lines.
  EXPECT_EQ(lines[0].format, 0x804D4610u);
  EXPECT_EQ(lines[0].a5, 0x80900000u);
  // The last byte is 0xFF whatever the colour call answers, here in place of 0x80.
  EXPECT_EQ(lines[0].colour, 0xFFFF7DFFu);  // 204 -> 255, 205 -> 255, 100 -> 125
  EXPECT_EQ(lines[0].x, 125.0);
  // The starting height for three players, the unnamed one included. The next line follows 32
  // further down, at 70.
  EXPECT_EQ(lines[0].y, 38.0);
  EXPECT_EQ(lines[1].a5, 0x80920000u);
  EXPECT_EQ(lines[1].colour, 0xA1FF00FFu);  // 129 -> 161
  EXPECT_EQ(lines[1].y, 70.0);
  EXPECT_EQ(lines[0].b48, 1u);
  EXPECT_EQ(lines[0].b49, 1u);  // not Japanese
  EXPECT_EQ(lines[0].b4a, 1u);
  EXPECT_EQ(std::bit_cast<u32>(lines[0].sx), std::bit_cast<u32>(0.8f));
  EXPECT_EQ(lines[0].sy, 1.0f);
  // The colour call's arguments take the low byte of each answer.
  const auto pick = f.calls_to(kGm854);
  ASSERT_EQ(pick.size(), 3u);
  EXPECT_EQ((std::vector<u32>{pick[0].arg(3), pick[0].arg(4), pick[0].arg(5), pick[0].arg(6)}),
            (std::vector<u32>{0, 0x80, 0x02, 0x01}));
  EXPECT_EQ((std::vector<u32>{pick[2].arg(3), pick[2].arg(4), pick[2].arg(5), pick[2].arg(6)}),
            (std::vector<u32>{3, 0x83, 0x02, 0x02}));
  EXPECT_EQ(args_of(kGm968), (std::vector<u32>{0x40, 0x42, 0x43}));
  // Both passes ask about the same four entities. Slots 1 and 4 fail an earlier test and are not
  // asked about; slot 5 is asked about and then dropped for having placed.
  EXPECT_EQ(args_of(kPlaced), (std::vector<u32>{0x80800000, 0x80820000, 0x80830000, 0x80850000, 0x80800000, 0x80820000,
                                                0x80830000, 0x80850000}));
}

TEST_F(ArenaPages, StandingsWithoutPlayersOrWithTooManyShowTheEmptyHeader) {
  // No players and more than four both leave the list out; 5 is the first number past the four
  // starting heights.
  for (const u32 players : {0u, 5u, 6u}) {
    entity = {};
    for (u32 s = 0; s < players; ++s) entity[s] = 0x80800000 + s;
    names = {{0, 0x80900000}};
    lines.clear();
    f.clear_calls();
    run(kStandings, {kScreen});
    header_is(3);
    emptied_once();
    EXPECT_TRUE(lines.empty());
    // No colour is asked for, so the page stops after counting and does not begin the listing
    // pass.
    EXPECT_TRUE(f.calls_to(kGm968).empty());
  }
  // One player in Japanese (answered 2): its row and size.
  japanese = 2;
  entity = {{4, 0x80840000}};
  names = {{4, 0x80940000}};
  lines.clear();
  f.clear_calls();
  run(kStandings, {kScreen});
  header_is(14);
  ASSERT_EQ(lines.size(), 1u);
  // The height follows the number of players and not the slot: slot 4 alone starts at the height
  // for one player.
  EXPECT_EQ(lines[0].y, 70.0);
  EXPECT_EQ(lines[0].sx, 1.0f);
  EXPECT_EQ(lines[0].b49, 0u);
}

}  // namespace
}  // namespace korv::game::stage_grardvale_pages_test
