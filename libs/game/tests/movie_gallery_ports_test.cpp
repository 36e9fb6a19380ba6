// The movie gallery on the port fixture: its entry's sections, objects and
// text, the input proc's cooldown, cursor, play and back, the model's
// opening and closing count, the entries' place and look, the movie's start,
// per-frame end rules and stop, and the movie camera and its drawing.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <deque>
#include <stdexcept>
#include <utility>
#include <string>
#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::movie_gallery_ports_test {
namespace movie_gallery_ports {
namespace {

using testing::StubCall;

// Runs the gallery's own functions, listed here by guest address, while the functions they call
// out to are stubs that record target, registers and return address. A test writes the gallery's
// data in guest memory, puts arguments in r3 upward, calls one function, then compares the
// recorded calls and the memory left behind. The state byte at data + 0x14 ties the functions
// together: 0 opens, 1 chooses, 3 plays a movie and falls back to 1, 2 closes and ends in 4.
// Gallery functions calling each other run for real, so a test of one also sees the calls of those
// below it.
constexpr u32 kBuffer = 0x80258940, kRender = 0x8025896C, kCameraBuild = 0x80258A08, kStart = 0x80258BC4,
              kStop = 0x80258D50, kMovieFrame = 0x80258DBC, kInput = 0x80258ED0, kModelProc = 0x802590C4,
              kEntryProc = 0x802591BC, kClear = 0x80259604, kCreateAll = 0x8025963C, kEntry = 0x80259868;

// Each address in this list gets a stub in the Gallery constructor. The gallery's own functions
// above get none, so their nested calls do real work.
constexpr u32 kLoadSections = 0x80016AF0, kOpen = 0x8001F410, kLatch = 0x8001F578, kEnded = 0x8001F604,
              kSprite = 0x8001F624, kClose = 0x8001F800, kMusicStop = 0x800236DC, kMusic = 0x80023F28,
              kSound = 0x80024030, kPause = 0x80024E50, kSavedMusic = 0x8015ECB0, kTiming = 0x801ACC94,
              kMenuInput = 0x80229624, kMenuSwitch = 0x80229894, kHideMenu = 0x8022BD6C, kShowMenu = 0x8022BD8C,
              kReport = 0x803456A8, kTReq = 0x8035E7D4, kTAnim = 0x8035EB6C, kMReq = 0x80362E98,
              kMAnim = 0x803630FC, kErase = 0x803676F8, kSetCurrent = 0x80368458, kEndCurrent = 0x80368608,
              kInterest = 0x80368718, kEye = 0x803687F0, kRoll = 0x803699C0, kNear = 0x80369FA0,
              kFar = 0x80369FC8, kScissor = 0x80369FF4, kViewport = 0x8036A058, kProjection = 0x8036A144,
              kOrtho = 0x8036A194, kCObjAlloc = 0x8036A290, kJReq = 0x8036F8BC, kJAddAnim = 0x8036FB5C,
              kJAnim = 0x80370928, kJLoad = 0x80370E44, kDirtySub = 0x803732E8, kEraseColour = 0x80374A88,
              kAlloc = 0x8037F1E4, kAssert = 0x80388220, kProc = 0x8038FD54, kCreate = 0x803901F0,
              kFree = 0x80390228, kLink = 0x8039069C, kLinkMax = 0x8039075C, kAttach = 0x80390A70,
              kUserData = 0x80390B68, kSprites = 0x803A54EC, kTextNew = 0x803A5ACC, kTextFree = 0x803A5CC4,
              kTextSet = 0x803A6368;

// Guest globals. kModelGObj holds the model GObj's address, and kRateTable the block that kBuffer
// allocates and kStart hands to kOpen. kMenuState has the current menu id at +0, the previous one
// at +1 and the last input as a doubleword at +8. kLock is a halfword countdown, with a halfword
// at +2 and a word at +4 that are cleared beside it.
constexpr u32 kModelGObj = 0x804D6C88, kRateTable = 0x804D6C8C, kMenuState = 0x804A04F0, kLock = 0x804D6BC8;
// Hand-picked addresses for the objects laid out by the tests. Objects made by the stubs come from
// the 0x80B, 0x80C, 0x80D and 0x80E ranges instead, so an address in a failed check tells which
// kind of object it was.
constexpr u32 kModel = 0x80A00000, kData = 0x80A10000, kText = 0x80A20000, kCamGObj = 0x80A30000,
              kMovieGObj = 0x80A40000;

// Reduces calls to their addresses in call order, so one vector comparison checks order, count and
// the absence of extra calls together.
std::vector<u32> targets(const std::vector<StubCall>& calls) {
  std::vector<u32> t;
  for (const StubCall& c : calls) t.push_back(c.target);
  return t;
}
// Integer arguments start at r3 in the PowerPC convention, hence 3 + i. At most eight fit in
// registers; later ones lie on the caller's stack, as the section test at the end reads them.
std::vector<u32> args(const StubCall& c, u32 n) {
  std::vector<u32> a;
  for (u32 i = 0; i < n; ++i) a.push_back(c.arg(3 + i));
  return a;
}
f32 f32_of(rt::Cpu& cpu, u32 addr) { return std::bit_cast<f32>(rt::read32(cpu, addr)); }

// Starts each test with a gallery that already has its model GObj, data and text, and with
// counters from which the stubs derive predictable addresses. Cases that loop inside one test
// share all of this, so each must reset what the previous one changed.
struct Gallery : ::testing::Test {
  testing::PortFixture f;
  u32 next_gobj = 0, next_block = 0, next_joint = 0;
  u32 input = 0;
  std::deque<u32> ends;  // answers of the player's end flag
  u32 current = 1;       // TUL_CObjSetCurrent's answer
  // Compared with the zero-based number of the allocation; the default is out of reach, so by
  // default none fails.
  u32 fail_at = ~0u;     // the allocation that fails
  std::vector<u32> assert_args;

  Gallery() {
    f.register_unit("vantor/mn/mngallery");
    for (const u32 s : {kLoadSections, kOpen, kLatch, kClose, kMusicStop, kMusic, kSound, kPause, kMenuSwitch,
                        kHideMenu, kShowMenu, kReport, kTReq, kTAnim, kMReq, kMAnim, kErase, kEndCurrent, kInterest,
                        kEye, kRoll, kNear, kFar, kScissor, kViewport, kProjection, kOrtho, kJReq, kJAddAnim, kJAnim,
                        kDirtySub, kEraseColour, kFree, kLink, kLinkMax, kSprites, kTextFree, kTextSet})
      f.stub(s);
    // An arbitrary track number that the stop must pass on to kMusic; the movie frame test looks
    // for 0x2A there.
    f.stub(kSavedMusic, [](rt::Cpu& c) { c.regs.gpr[3] = 0x2A; });
    f.stub(kTiming, [](rt::Cpu& c) { c.regs.gpr[3] = 0x803DD2C0; });
    f.stub(kMenuInput, [this](rt::Cpu& c) { c.regs.gpr[3] = input; });
    // Each query uses up one queued answer, and an empty queue answers 0, meaning not ended. A
    // frame that queries twice therefore needs two answers, in query order.
    f.stub(kEnded, [this](rt::Cpu& c) {
      c.regs.gpr[3] = ends.empty() ? 0 : ends.front();
      if (!ends.empty()) ends.pop_front();
    });
    f.stub(kSetCurrent, [this](rt::Cpu& c) { c.regs.gpr[3] = current; });
    f.stub(kSprite, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80A50000; });
    f.stub(kCObjAlloc, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80A60000; });
    f.stub(kTextNew, [](rt::Cpu& c) { c.regs.gpr[3] = kText; });
    // GObjs are numbered in creation order, 0x100 apart. In the full entry the input GObj is
    // 0x80B00000, the model and two entries follow, and the camera, the fifth, is 0x80B00400.
    f.stub(kCreate, [this](rt::Cpu& c) { c.regs.gpr[3] = 0x80B00000 + 0x100 * next_gobj++; });
    // Blocks are numbered like GObjs: the gallery's data is 0x80C00000 and the two entry records
    // 0x80C00100 and 0x80C00200. The counter also moves on a failed allocation.
    f.stub(kAlloc, [this](rt::Cpu& c) {
      c.regs.gpr[3] = next_block == fail_at ? 0 : 0x80C00000 + 0x100 * next_block;
      ++next_block;
    });
    // Stores the fourth argument at GObj + 0x2C, because the gallery reads its data and records
    // back from there after attaching them.
    f.stub(kUserData, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[3] + 0x2C, c.regs.gpr[6]); });
    // Derives the proc's address from the low half of its GObj's: 0x80B00100 gives 0x80D00100.
    // This pairs procs with GObjs without a counter and stays unique for up to 256 GObjs.
    f.stub(kProc, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80D00000 + (c.regs.gpr[3] & 0xFFFF); });
    // A joint whose first child carries two display objects, each with a
    // material and a texture.
    f.stub(kJLoad, [this](rt::Cpu& c) {
      // Offsets the ports follow: a joint's child at +0x10, a joint's first display object at
      // +0x18, the next display object at +0x04, and +0x08 for both a display object's material
      // and a material's texture. Joints lie 0x1000 apart, so the pieces of one, up to +0x700,
      // never overlap the next.
      const u32 j = 0x80E00000 + 0x1000 * next_joint++;
      rt::write32(c, j + 0x10, j + 0x100);
      rt::write32(c, j + 0x100 + 0x18, j + 0x200);
      rt::write32(c, j + 0x200 + 0x04, j + 0x300);
      rt::write32(c, j + 0x200 + 0x08, j + 0x400);
      rt::write32(c, j + 0x300 + 0x08, j + 0x500);
      rt::write32(c, j + 0x400 + 0x08, j + 0x600);
      rt::write32(c, j + 0x500 + 0x08, j + 0x700);
      c.regs.gpr[3] = j;
    });
    // Stores the attached object at GObj + 0x28, where the procs and the camera drawing look for
    // it.
    f.stub(kAttach, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[3] + 0x28, c.regs.gpr[5]); });
    // Must not return: the code after an assertion would carry on with the null pointer it just
    // rejected. The throw ends the guest call, and the arguments are saved first so that a test
    // can still compare them.
    f.stub(kAssert, [this](rt::Cpu& c) {
      assert_args = {c.regs.gpr[3], c.regs.gpr[4], c.regs.gpr[5]};
      throw std::runtime_error("assert");
    });
    // The gallery as the entry leaves it.
    f.set_u32(kModelGObj, kModel);
    // Same link as the user data stub makes: the ports reach the data from kModelGObj through the
    // model GObj's +0x2C.
    f.set_u32(kModel + 0x2C, kData);
    f.set_u32(kData + 0x10, kText);
  }

  // Writes the cursor too, so state(1) also puts it back to 0.
  void state(u8 s, u8 cursor = 0) {
    f.set_u8(kData + 0x14, s);
    f.set_u8(kData + 0x15, cursor);
  }
  u8 byte(u32 addr) { return rt::read8(f.cpu(), addr); }
  u32 word(u32 addr) { return rt::read32(f.cpu(), addr); }
};

// ---- input ----

TEST_F(Gallery, TheEntrysCooldownLetsTheSixthRunPollFirst) {
  state(1);
  // The count the entry itself stores. Runs one to five take it from 5 to 0 without polling; the
  // sixth finds 0 and polls.
  f.set_u16(kLock, 5);
  f.set_u16(kLock + 2, 0x8123);
  for (u32 run = 0; run < 5; ++run) {
    // Refilled before each run, so each cooldown run has to clear it again.
    f.set_u32(kLock + 4, 0x80000001);
    f.call(kInput);
    EXPECT_EQ(rt::read16(f.cpu(), kLock), 4 - run);
    EXPECT_EQ(rt::read16(f.cpu(), kLock + 2), 0u);
    EXPECT_EQ(word(kLock + 4), 0u);
  }
  EXPECT_TRUE(f.calls().empty());
  f.call(kInput);
  EXPECT_EQ(targets(f.calls()), (std::vector<u32>{kMenuInput}));
  EXPECT_EQ(f.calls()[0].arg(3), 4u);
}

// A direction that matches ends the rules even when the cursor cannot move. With input 0x101 and
// the cursor at 0, up does nothing and play is not tried, so the state stays 1. While opening, the
// input is polled and stored but neither moves nor plays.
TEST_F(Gallery, InputMovesTheCursorOrPlaysOnlyWhileChoosing) {
  struct Case {
    const char* what;
    u8 state, cursor;
    u32 input;
    u8 cursor_after, state_after;
    std::vector<u32> calls;  // after the input poll
    u32 text = 0;            // the message set, if any
  };
  const std::vector<Case> cases = {
      {"up from 1", 1, 1, 0x01, 0, 1, {kSound, kTextSet}, 199},
      {"up at 0", 1, 0, 0x01, 0, 1, {}},
      {"down from 0", 1, 0, 0x02, 1, 1, {kSound, kTextSet}, 200},
      {"down at 1", 1, 1, 0x02, 1, 1, {}},
      {"a direction hides play", 1, 0, 0x101, 0, 1, {}},
      {"opening ignores directions", 0, 1, 0x01, 1, 0, {}},
      {"opening ignores play", 0, 0, 0x200, 0, 0, {}},
      {"nothing", 1, 1, 0, 1, 1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Needed for the full comparison of calls below, which would otherwise include those of
    // earlier cases.
    f.clear_calls();
    state(c.state, c.cursor);
    input = c.input;
    f.call(kInput);
    std::vector<u32> expected = {kMenuInput};
    expected.insert(expected.end(), c.calls.begin(), c.calls.end());
    EXPECT_EQ(targets(f.calls()), expected);
    EXPECT_EQ(byte(kData + 0x15), c.cursor_after);
    EXPECT_EQ(byte(kData + 0x14), c.state_after);
    // The 32-bit input is kept zero-extended in a 64-bit field.
    EXPECT_EQ(rt::read64(f.cpu(), kMenuState + 8), u64(c.input));
    // The message follows the new cursor: 199 for movie 0 and 200 for movie 1. A blocked move sets
    // no message and plays no sound.
    if (c.text != 0) {
      EXPECT_EQ(f.calls_to(kSound)[0].arg(3), 2u);
      EXPECT_EQ(args(f.calls_to(kTextSet)[0], 2), (std::vector<u32>{kText, c.text}));
    }
  }
}

TEST_F(Gallery, PlayHidesTheMenuAndStartsTheMovieUnderTheCursor) {
  for (const u32 press : {0x100u, 0x200u}) {
    SCOPED_TRACE(press);
    f.clear_calls();
    state(1, 1);
    // The first pass leaves this open flag at 1, and kStart returns at once when it is set, so the
    // second pass would start nothing without the reset.
    f.set_u8(kData + 0x00, 0);
    input = press;
    f.call(kInput);
    EXPECT_EQ(byte(kData + 0x14), 3u);
    const std::vector<u32> all = targets(f.calls());
    // Guards the fixed indices below. The start runs for real here, so its calls follow the poll
    // and the hiding of the menu.
    ASSERT_GE(all.size(), 3u);
    EXPECT_EQ(all[1], kHideMenu);
    EXPECT_EQ(all[2], kCreate);  // the start's movie GObj
    // The second movie's path, which shows that the start followed the cursor set to 1 above.
    EXPECT_EQ(f.calls_to(kOpen).back().arg(3), 0x803F0580u);
  }
}

TEST_F(Gallery, BackClosesTheGalleryFromOpeningOrChoosingAndNothingRunsWhileClosing) {
  for (const u8 s : {0, 1}) {
    SCOPED_TRACE(s);
    f.clear_calls();
    state(s);
    f.set_u8(kMenuState + 0x11, 1);
    // Back frees these two GObjs only when they are present, and zeroes both words, so they are
    // laid out again for each state.
    f.set_u32(kData + 0x04, kCamGObj);
    f.set_u32(kData + 0x08, kMovieGObj);
    input = 0x20 | 0x01 | 0x100;  // back wins over everything
    f.call(kInput);
    EXPECT_EQ(targets(f.calls()),
              (std::vector<u32>{kMenuInput, kSound, kMenuSwitch, kTextFree, kFree, kFree}));
    EXPECT_EQ(f.calls_to(kSound)[0].arg(3), 0u);
    EXPECT_EQ(args(f.calls_to(kMenuSwitch)[0], 3), (std::vector<u32>{5, 1, 3}));
    EXPECT_EQ(f.calls_to(kTextFree)[0].arg(3), kText);
    EXPECT_EQ(f.calls_to(kFree)[0].arg(3), kCamGObj);
    EXPECT_EQ(f.calls_to(kFree)[1].arg(3), kMovieGObj);
    EXPECT_EQ(byte(kMenuState + 0x11), 0u);
    EXPECT_EQ(word(kData + 0x04), 0u);
    EXPECT_EQ(word(kData + 0x08), 0u);
    EXPECT_EQ(word(kData + 0x10), kText);  // freed but kept
    EXPECT_EQ(byte(kData + 0x14), 2u);
  }
  // The loop has left the state at 2. In that state the proc returns before the poll, so a second
  // back press cannot free anything twice.
  f.clear_calls();
  input = 0x20;
  f.call(kInput);
  EXPECT_TRUE(f.calls().empty());
}

TEST_F(Gallery, EachInputRuleCallsFromItsOwnSite) {
  // The input proc's calls in guest order: the movie frame, the poll, back,
  // then up, down and play.
  plant_calls(f, kInput,
              {kMovieFrame, kMenuInput, kSound, kMenuSwitch, kTextFree, kFree, kFree, kStop, kSound, kTextSet, kSound,
               kTextSet, kHideMenu, kStart});
  // The offsets are return addresses relative to kInput. Planted call k, counted from 0, returns
  // at 4k + 4: the poll is call 1 and returns at 8, back's sound is call 2 at 12, and the two
  // frees are calls 5 and 6 at 24 and 28. Up and down make the same two calls but from sites of
  // their own, which only the return address tells apart.
  struct Case {
    const char* what;
    u8 cursor;
    u32 input;
    std::vector<u32> sound, text, frees;  // return offsets
  };
  for (const Case& c : {Case{"up", 1, 0x01, {36}, {40}, {}}, Case{"down", 0, 0x02, {44}, {48}, {}},
                        Case{"back", 0, 0x20, {12}, {}, {24, 28}}}) {
    SCOPED_TRACE(c.what);
    f.clear_calls();
    state(1, c.cursor);
    f.set_u32(kData + 0x04, kCamGObj);
    f.set_u32(kData + 0x08, kMovieGObj);
    input = c.input;
    f.call(kInput);
    EXPECT_EQ(testing::return_offsets(f, kInput, kSound), c.sound);
    EXPECT_EQ(testing::return_offsets(f, kInput, kTextSet), c.text);
    EXPECT_EQ(testing::return_offsets(f, kInput, kMenuInput), (std::vector<u32>{8}));
    EXPECT_EQ(testing::return_offsets(f, kInput, kFree), c.frees);
  }
}

// ---- the model and the entries ----

TEST_F(Gallery, TheModelCountsItsOpeningAndClosingFramesThenFreesEverything) {
  // Opening counts while the frame is below 19; the run that finds 19 changes the state to 1 and
  // leaves the count. Closing goes on from wherever the frame stands, so backing out at frame 5
  // continues with 6, and the run that finds 29 frees the GObjs and sets state 4. From a fully
  // opened 19 that is ten counting runs and then the freeing one.
  struct Case {
    u8 state;
    i32 frame;
    u8 state_after;
    i32 frame_after;
    bool frees;
  };
  f.set_u32(kModel + 0x28, 0x80A70000);
  for (const Case& c : {Case{0, 0, 0, 1, false}, Case{0, 18, 0, 19, false}, Case{0, 19, 1, 19, false},
                        Case{1, 19, 1, 19, false}, Case{2, 19, 2, 20, false}, Case{2, 5, 2, 6, false},
                        Case{2, 29, 4, 29, true}, Case{4, 29, 4, 29, false}}) {
    SCOPED_TRACE(::testing::Message() << int(c.state) << " " << c.frame);
    f.clear_calls();
    state(c.state);
    f.set_u32(kData + 0x18, u32(c.frame));
    f.set_u32(kData + 0x1C, 0x80A80000);
    f.set_u32(kData + 0x20, 0x80A90000);
    // Loaded again for every case, since r3 is a volatile register that the previous run may have
    // overwritten.
    f.cpu().regs.gpr[3] = kModel;
    f.call(kModelProc);
    EXPECT_EQ(byte(kData + 0x14), c.state_after);
    EXPECT_EQ(i32(word(kData + 0x18)), c.frame_after);
    const std::vector<u32> frees = {kFree, kFree, kFree};
    const std::vector<u32> show = {kJReq, kJAnim};
    std::vector<u32> expected = c.frees ? frees : std::vector<u32>{};
    expected.insert(expected.end(), show.begin(), show.end());
    EXPECT_EQ(targets(f.calls()), expected);
    if (c.frees) {
      EXPECT_EQ(f.calls_to(kFree)[0].arg(3), kModel);
      EXPECT_EQ(f.calls_to(kFree)[1].arg(3), 0x80A80000u);
      EXPECT_EQ(f.calls_to(kFree)[2].arg(3), 0x80A90000u);
      EXPECT_EQ(word(kData + 0x1C), 0u);
      EXPECT_EQ(word(kData + 0x20), 0u);
    }
    EXPECT_EQ(f.calls_to(kJReq)[0].arg(3), 0x80A70000u);
    // The animation receives the frame after counting: a run that starts at 18 requests 19.0.
    EXPECT_EQ(f.calls_to(kJReq)[0].farg(1), f64(c.frame_after));
  }
  f.clear_calls();
  // While a movie plays, the model proc neither counts nor animates.
  state(3);
  f.cpu().regs.gpr[3] = kModel;
  f.call(kModelProc);
  EXPECT_TRUE(f.calls().empty());
}

// Adds one entry GObj with its record (model address, then movie index) and its own joint, plus a
// model root whose children are the slots that entries copy their place from.
struct GalleryEntries : Gallery {
  static constexpr u32 kEntryGObj = 0x80A80000, kRecord = 0x80A81000, kOwn = 0x80A82000, kRoot = 0x80A70000;

  // An entry of movie `index` whose own joint has two display objects.
  void lay_out(i32 index, u32 slots) {
    f.set_u32(kModel + 0x28, kRoot);
    f.set_u32(kEntryGObj + 0x28, kOwn);
    f.set_u32(kEntryGObj + 0x2C, kRecord);
    f.set_u32(kRecord + 0, kModel);
    f.set_u32(kRecord + 4, u32(index));
    // With no slots the root's child pointer is null, so the walk has nowhere to start.
    u32 slot = slots ? 0x80A71000 : 0;
    f.set_u32(kRoot + 0x10, slot);
    for (u32 k = 0; k < slots; ++k) {
      // Slots are siblings linked through +0x08, and the 0 after the last one ends the walk. Slot
      // k has x = 10 + k, so the copied x tells which slot was reached.
      const u32 next = k + 1 < slots ? slot + 0x100 : 0;
      f.set_u32(slot + 0x08, next);
      f.set_f32(slot + 0x38, 10.0f + f32(k));
      f.set_f32(slot + 0x3C, -20.5f);
      f.set_f32(slot + 0x40, 3.25f);
      slot = next;
    }
    // With these flags clear, each of the three translation stores is followed by a matrix-dirty
    // call, which the test counts.
    f.set_u32(kOwn + 0x14, 0);
    // A value no slot has; finding 77 after the run means that the entry was not moved.
    f.set_f32(kOwn + 0x38, 77.0f);
    f.set_f32(kOwn + 0x3C, 0.0f);
    f.set_u32(kOwn + 0x10, 0x80A83000);
    f.set_u32(0x80A83000 + 0x18, 0x80A84000);  // d
    f.set_u32(0x80A84000 + 0x04, 0x80A85000);  // d2
    f.set_u32(0x80A84000 + 0x08, 0x80A86000);  // d's material
    f.set_u32(0x80A85000 + 0x08, 0x80A87000);  // d2's
    f.set_u32(0x80A86000 + 0x08, 0x80A86800);  // their textures
    f.set_u32(0x80A87000 + 0x08, 0x80A87800);
    f.cpu().regs.gpr[3] = kEntryGObj;
  }
};

TEST_F(GalleryEntries, AnEntryFollowsItsSlotAndShowsTheSelectionAndItsPicture) {
  // Index 1 with two slots steps one sibling along and takes x = 11. Index 1 with a single slot
  // runs off the chain and keeps 77, yet its materials and textures are still requested. The look
  // is 1.0 exactly when the index equals the cursor, whether or not a slot was found.
  struct Case {
    i32 index;
    u8 cursor;
    u32 slots;
    f32 x;  // its translation x after the run
    f64 look;
  };
  for (const Case& c : {Case{1, 1, 2, 11.0f, 1.0}, Case{0, 1, 2, 10.0f, 0.0}, Case{1, 0, 1, 77.0f, 0.0},
                        Case{0, 0, 0, 77.0f, 1.0}}) {
    SCOPED_TRACE(::testing::Message() << c.index << " " << int(c.cursor) << " " << c.slots);
    f.clear_calls();
    lay_out(c.index, c.slots);
    state(1, c.cursor);
    f.call(kEntryProc);
    EXPECT_EQ(f32_of(f.cpu(), kOwn + 0x38), c.x);
    const bool placed = c.x != 77.0f;
    EXPECT_EQ(f.calls_to(kDirtySub).size(), placed ? 3u : 0u);
    EXPECT_EQ(f32_of(f.cpu(), kOwn + 0x3C), placed ? -20.5f : 0.0f);
    // The filtered list holds only this target, so this comparison is really a count of two
    // requests.
    EXPECT_EQ(targets(f.calls_to(kMReq)), (std::vector<u32>{kMReq, kMReq}));
    EXPECT_EQ(f.calls_to(kMReq)[0].arg(3), 0x80A86000u);
    EXPECT_EQ(f.calls_to(kMReq)[1].arg(3), 0x80A87000u);
    for (const StubCall& m : f.calls_to(kMReq)) EXPECT_EQ(m.farg(1), c.look);
    EXPECT_EQ(f.calls_to(kTReq)[0].arg(3), 0x80A86800u);
    EXPECT_EQ(f.calls_to(kTReq)[1].arg(3), 0x80A87800u);
    // The movie index is itself the requested texture frame, which picks the entry's picture.
    for (const StubCall& t : f.calls_to(kTReq)) EXPECT_EQ(t.farg(1), f64(c.index));
    // Both materials come before both textures, and each request is directly followed by its
    // animation call. Only the last eight calls are compared because the dirty calls of a placed
    // entry come before them.
    const std::vector<u32> tail = {kMReq, kMAnim, kMReq, kMAnim, kTReq, kTAnim, kTReq, kTAnim};
    const std::vector<u32> all = targets(f.calls());
    EXPECT_EQ(std::vector<u32>(all.end() - 8, all.end()), tail);
  }
}

TEST_F(Gallery, CreationBuildsTheModelTheDataAndTwoPlacedEntries) {
  // The low two bits of this byte end up in bits 0x30 of each proc's flag byte: 2 shifted left by
  // four is the 0x20 expected below.
  f.set_u8(0x804D783C + 3, 0x02);
  f.call(kCreateAll);
  // Model 0x80B00000, entries 0x80B00100 and 0x80B00200; data 0x80C00000, records after.
  EXPECT_EQ(word(kModelGObj), 0x80B00000u);
  const u32 data = 0x80C00000;
  EXPECT_EQ(word(data + 0x1C), 0x80B00100u);
  EXPECT_EQ(word(data + 0x20), 0x80B00200u);
  // The data is 36 bytes, its last word being the second entry GObj at +0x20. A record is two
  // words, 8 bytes.
  EXPECT_EQ(f.calls_to(kAlloc)[0].arg(3), 36u);
  EXPECT_EQ(f.calls_to(kAlloc)[1].arg(3), 8u);
  for (u32 i = 0; i < 2; ++i) {
    const u32 record = 0x80C00100 + 0x100 * i;
    EXPECT_EQ(word(record), 0x80B00000u);
    EXPECT_EQ(word(record + 4), i);
    // Call 0 attached the model's data, so entry i is call 1 + i; the proc calls below are offset
    // the same way.
    EXPECT_EQ(args(f.calls_to(kUserData)[1 + i], 4), (std::vector<u32>{0x80B00100 + 0x100 * i, 0, 0x8037F1B0, record}));
    EXPECT_EQ(f.calls_to(kProc)[1 + i].arg(4), kEntryProc);
  }
  EXPECT_EQ(args(f.calls_to(kUserData)[0], 4), (std::vector<u32>{0x80B00000, 0, 0x8037F1B0, data}));
  EXPECT_EQ(f.calls_to(kProc)[0].arg(4), kModelProc);
  // The first argument is compared with itself, since the GObj differs from call to call; the
  // check is on the callback, link 4 and the priority 128.
  for (const StubCall& l : f.calls_to(kLink)) EXPECT_EQ(args(l, 4), (std::vector<u32>{l.arg(3), 0x80391070, 4, 128}));
  // Each proc takes the scheduler's phase in bits 0x30 of its byte 0x0D.
  EXPECT_EQ(byte(0x80D00000 + 0x0000 + 0x0D) & 0x30, 0x20);
  EXPECT_EQ(byte(0x80D00100 + 0x0D) & 0x30, 0x20);
  // Each entry placed once before its proc runs: its materials requested.
  EXPECT_EQ(f.calls_to(kMReq).size(), 4u);
  EXPECT_EQ(byte(data + 0x14), 0u);
}

TEST_F(Gallery, AFailedAllocationReportsAndAsserts) {
  struct Case {
    // Failing allocation 0 hits the gallery's data, failing allocation 1 the first entry's record;
    // each reaches its own assertion, told apart by line and condition.
    u32 fail_at, line, condition;
  };
  for (const Case& c : {Case{0, 532, 0x803F05B0}, Case{1, 556, 0x803F05BC}}) {
    SCOPED_TRACE(c.line);
    f.clear_calls();
    // fail_at counts from the start of one creation. Without this reset the first case would leave
    // next_block at 1, and the second would fail its data allocation instead of the record.
    next_block = next_gobj = next_joint = 0;
    fail_at = c.fail_at;
    EXPECT_THROW(f.call(kCreateAll), std::runtime_error);
    ASSERT_EQ(f.calls_to(kReport).size(), 1u);
    EXPECT_EQ(f.calls_to(kReport)[0].arg(3), 0x803F058Cu);
    EXPECT_FALSE(f.calls_to(kReport)[0].float_args());
    EXPECT_EQ(assert_args, (std::vector<u32>{0x803F05A4, c.line, c.condition}));
  }
}

// ---- the movie ----

TEST_F(Gallery, TheStartOpensTheMovieUnderTheCursorWithItsSpriteAndMusic) {
  struct Case {
    u8 cursor;
    u32 width, height;
    f32 x, y;
    u32 music, path, timing;
  };
  // The start passes on the word stored here, not its address, as the third argument of kOpen.
  f.set_u32(kRateTable, 0x81000000);
  // Each movie's sprite, then movie 1's music and opening, movie 0's, the resume.
  plant_calls(f, kStart,
              {kSprite, kSprite, kMusicStop, kMusic, kPause, kTiming, kOpen, kMusicStop, kMusic, kPause, kOpen, kPause});
  // Return address of planted call k. Movie 1 uses calls 2 to 6 and movie 0 calls 7 to 10, one
  // fewer because it asks for no timing; both end with the resume, call 11.
  auto ret = [](u32 k) { return kStart + 4 * k + 4; };
  // The smaller movie is centred on a 640 by 480 screen: (640 - 448) / 2 = 96 and (480 - 336) / 2
  // = 72. The other fills the screen and sits at 0, 0.
  for (const Case& c : {Case{0, 448, 336, 96.0f, 72.0f, 82, 0x803F0570, 0},
                        Case{1, 640, 480, 0.0f, 0.0f, 36, 0x803F0580, 0x803DD2C0}}) {
    SCOPED_TRACE(int(c.cursor));
    f.clear_calls();
    state(3, c.cursor);
    f.set_u8(kData + 0, 0);
    f.cpu().regs.gpr[3] = kData;
    f.call(kStart);
    EXPECT_EQ(byte(kData + 2), c.cursor);
    const u32 g = word(kData + 0x08);
    EXPECT_EQ(args(f.calls_to(kLink)[0], 4), (std::vector<u32>{g, 0x8001F67C, 8, 128}));
    EXPECT_EQ(args(f.calls_to(kSprite)[0], 3), (std::vector<u32>{g, c.width, c.height}));
    EXPECT_EQ(word(kData + 0x0C), 0x80A50000u);
    EXPECT_EQ(f32_of(f.cpu(), 0x80A50000 + 0x10), c.x);
    EXPECT_EQ(f32_of(f.cpu(), 0x80A50000 + 0x14), c.y);
    EXPECT_EQ(f.calls_to(kMusic)[0].arg(3), c.music);
    EXPECT_EQ(args(f.calls_to(kOpen)[0], 5), (std::vector<u32>{c.path, c.timing, 0x81000000, 2560000, 0}));
    // Works as a count because only the movie at cursor 1 asks for a timing: no calls for 0, one
    // for 1.
    EXPECT_EQ(f.calls_to(kTiming).size(), c.cursor);
    // The pause is switched on before the movie is opened and off as the last step.
    EXPECT_EQ(f.calls_to(kPause)[0].arg(3), 1u);
    EXPECT_EQ(f.calls_to(kPause)[1].arg(3), 0u);
    EXPECT_EQ(byte(kData + 0), 1u);
    const u32 branch = c.cursor ? 2 : 7;
    EXPECT_EQ(f.calls_to(kSprite)[0].lr, ret(c.cursor));
    EXPECT_EQ(f.calls_to(kMusicStop)[0].lr, ret(branch));
    EXPECT_EQ(f.calls_to(kMusic)[0].lr, ret(branch + 1));
    EXPECT_EQ(f.calls_to(kPause)[0].lr, ret(branch + 2));
    EXPECT_EQ(f.calls_to(kOpen)[0].lr, ret(c.cursor ? 6 : 10));
    EXPECT_EQ(f.calls_to(kPause)[1].lr, ret(11));
  }
  // Already open, or a cursor out of range: nothing.
  for (const std::pair<u8, u8>& c : {std::pair<u8, u8>{1, 0}, std::pair<u8, u8>{0, 2}}) {
    f.clear_calls();
    f.set_u8(kData + 0, c.first);
    f.set_u8(kData + 0x15, c.second);
    f.cpu().regs.gpr[3] = kData;
    f.call(kStart);
    EXPECT_TRUE(f.calls().empty());
  }
}

TEST_F(Gallery, AMovieStopsOnABButtonAtTheEndOfItsHoldOrOnAnInterruption) {
  // The end flag is queried once for the hold counter, and a second time only if the interruption
  // word is set, so end_answers has two values in those cases. An interruption stops the movie
  // only when the second answer is 0; at the end, the hold decides instead. The counter stops the
  // movie when it reaches 51, and the stop clears it, which is why that row expects 0.
  struct Case {
    const char* what;
    u32 pad, buttons;  // newly pressed on that port
    u8 end_frames;
    std::vector<u32> end_answers;
    u32 interrupted;
    bool stops, sound;
    u8 end_frames_after;
  };
  const std::vector<Case> cases = {
      {"A on port 2", 2, 0x0100, 0, {0}, 0, true, true, 0},
      {"Start on port 0", 0, 0x1000, 0, {0}, 0, true, true, 0},
      {"X does nothing", 1, 0x0400, 0, {0}, 0, false, false, 0},
      {"Z and directions do nothing", 3, 0x001F, 0, {0}, 0, false, false, 0},
      {"the end counted", 0, 0, 10, {1}, 0, false, false, 11},
      {"the 51st end frame stops", 0, 0, 50, {1}, 0, true, false, 0},
      {"no end, interrupted", 0, 0, 0, {0, 0}, 1, true, false, 0},
      {"at the end, interrupted, held", 0, 0, 3, {1, 1}, 1, false, false, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    f.clear_calls();
    state(3, 0);
    f.set_u8(kData + 0x00, 1);
    f.set_u8(kData + 0x01, c.end_frames);
    f.set_u32(kData + 0x08, kMovieGObj);
    // The pads are records of 68 bytes, with the newly pressed buttons in the word at +8. Ports
    // other than the chosen one are cleared, so a press from an earlier case cannot linger.
    for (u32 p = 0; p < 4; ++p) f.set_u32(0x804C20BC + 8 + 68 * p, p == c.pad ? c.buttons : 0);
    f.set_u32(0x8046B0F0 + 0x0C, c.interrupted);
    ends.assign(c.end_answers.begin(), c.end_answers.end());
    // The data comes in r4; r3 gets an address with nothing behind it, so the frame must work
    // without reading through it.
    f.cpu().regs.gpr[3] = 0x80BBBBBB;
    f.cpu().regs.gpr[4] = kData;
    plant_calls(f, kMovieFrame, {kEnded, kEnded});  // the end count's query, the interruption's
    f.call(kMovieFrame);
    std::vector<u32> ended;
    // Offsets 4 and 8 are the returns of the first and second planted query, so this also shows
    // which query was skipped.
    for (const StubCall& e : f.calls_to(kEnded)) ended.push_back(e.lr - kMovieFrame);
    EXPECT_EQ(ended, (c.interrupted ? std::vector<u32>{4, 8} : std::vector<u32>{4}));
    EXPECT_EQ(byte(kData + 0x14), c.stops ? 1u : 3u);
    EXPECT_EQ(f.calls_to(kSound).size(), c.sound ? 1u : 0u);
    EXPECT_EQ(byte(kData + 0x01), c.end_frames_after);
    if (c.stops) {
      const std::vector<u32> all = targets(f.calls());
      // The latch, the end queries and perhaps a sound come first; from the showing of the menu
      // onward the order is fixed.
      const auto show = std::find(all.begin(), all.end(), kShowMenu);
      // Stops here if the menu was never shown, before the remaining calls are compared.
      ASSERT_NE(show, all.end());
      EXPECT_EQ(std::vector<u32>(show, all.end()),
                (std::vector<u32>{kShowMenu, kClose, kMusicStop, kSavedMusic, kMusic, kFree}));
      EXPECT_EQ(f.calls_to(kMusic)[0].arg(3), 0x2Au);
      EXPECT_EQ(f.calls_to(kFree)[0].arg(3), kMovieGObj);
      EXPECT_EQ(byte(kData + 0x00), 0u);
      EXPECT_EQ(word(kData + 0x08), 0u);
    }
  }
}

TEST_F(Gallery, TheStopDoesNothingWithoutAnOpenMovieAndKeepsTheSprite) {
  f.set_u8(kData + 0, 0);
  f.cpu().regs.gpr[3] = kData;
  f.call(kStop);
  EXPECT_TRUE(f.calls().empty());
  f.set_u8(kData + 0, 1);
  f.set_u8(kData + 1, 9);
  f.set_u32(kData + 0x08, 0);
  f.set_u32(kData + 0x0C, 0x80A50000);
  // r3 is not loaded again: this relies on the first call, which returned early, having left kData
  // in it. With no movie GObj stored, the stop makes no kFree call but still closes the movie and
  // restores the music.
  f.call(kStop);
  EXPECT_EQ(targets(f.calls()), (std::vector<u32>{kClose, kMusicStop, kSavedMusic, kMusic}));
  EXPECT_EQ(byte(kData + 1), 0u);
  EXPECT_EQ(word(kData + 0x0C), 0x80A50000u);
}

TEST_F(Gallery, TheBufferIsAllocatedOnceAndKeptUntested) {
  f.call(kBuffer);
  // The same 2560000 bytes that the start later passes to kOpen as the size.
  EXPECT_EQ(f.calls_to(kAlloc)[0].arg(3), 2560000u);
  EXPECT_EQ(word(kRateTable), 0x80C00000u);
}

// ---- the camera ----

TEST_F(Gallery, TheMovieCameraIsOrthographicOverTheLowHalvesOfItsSize) {
  f.cpu().regs.gpr[3] = kCamGObj;
  // Only the low halves count: 0x0280 is 640 and 0x01E0 is 480. The nonzero upper halves would
  // spoil the bounds if a whole word were used.
  f.cpu().regs.gpr[4] = 0x00010280;
  f.cpu().regs.gpr[5] = 0xFFFF01E0;
  f.cpu().regs.gpr[6] = 1;
  f.call(kCameraBuild);
  // The camera builder's frame is 144 bytes below the stack top. Its locals can still be read
  // after the return because nothing has written over that memory since.
  const u32 sp = testing::kStackTop - 144;
  EXPECT_EQ(f.calls_to(kViewport)[0].arg(4), sp + 0x34);
  EXPECT_EQ(f.calls_to(kScissor)[0].arg(4), sp + 0x2C);
  EXPECT_EQ(f.calls_to(kEye)[0].arg(4), sp + 0x20);
  EXPECT_EQ(f.calls_to(kInterest)[0].arg(4), sp + 0x14);
  for (const u32 box : {sp + 0x34, sp + 0x2C})
    EXPECT_EQ(rt::read64(f.cpu(), box), 0x00000280000001E0ull);  // 0, 640, 0, 480
  // The third word of the eye position at sp + 0x20, so the eye sits at z = 1.
  EXPECT_EQ(f32_of(f.cpu(), sp + 0x28), 1.0f);
  EXPECT_EQ(f.calls_to(kProjection)[0].arg(4), 3u);
  EXPECT_EQ(f.calls_to(kFar)[0].farg(1), 2.0);
  const StubCall ortho = f.calls_to(kOrtho)[0];
  // Only the second and fourth bounds vary with the size, as minus the height and plus the width;
  // y therefore runs downward from 0 at the top.
  EXPECT_EQ((std::vector<f64>{ortho.farg(1), ortho.farg(2), ortho.farg(3), ortho.farg(4)}),
            (std::vector<f64>{0.0, -480.0, 0.0, 640.0}));
  EXPECT_EQ(args(f.calls_to(kLinkMax)[0], 3), (std::vector<u32>{kCamGObj, kRender, 1}));
  EXPECT_EQ(word(kCamGObj + 0x28), 0x80A60000u);
}

TEST_F(Gallery, TheCameraDrawsOnlyWhileAMoviePlaysClearingFirst) {
  f.set_u32(kCamGObj + 0x28, 0x80A60000);
  // Every state but 3. The calls are not cleared between passes, so a call in any of them fails
  // the rest as well.
  for (const u8 s : {0, 1, 2, 4}) {
    state(s);
    f.cpu().regs.gpr[3] = kCamGObj;
    f.call(kRender);
    EXPECT_TRUE(f.calls().empty()) << int(s);
  }
  // kSetCurrent's answer decides only whether the camera clears the screen and ends its pass; the
  // sprites are drawn either way.
  for (const u32 answer : {1u, 0u}) {
    f.clear_calls();
    current = answer;
    state(3);
    f.cpu().regs.gpr[3] = kCamGObj;
    f.cpu().regs.gpr[4] = 2;
    f.call(kRender);
    const std::vector<u32> drawn =
        answer ? std::vector<u32>{kSetCurrent, kEraseColour, kErase, kEndCurrent, kSprites}
               : std::vector<u32>{kSetCurrent, kSprites};
    EXPECT_EQ(targets(f.calls()), drawn);
    if (answer) {
      // The erase colour is opaque black.
      EXPECT_EQ(args(f.calls_to(kEraseColour)[0], 4), (std::vector<u32>{0, 0, 0, 255}));
      EXPECT_EQ(args(f.calls_to(kErase)[0], 4), (std::vector<u32>{0x80A60000, 1, 0, 0}));
    }
    EXPECT_EQ(args(f.calls_to(kSprites)[0], 2), (std::vector<u32>{kCamGObj, 2}));
  }
}

// ---- the entry and the record ----

TEST_F(Gallery, TheEntryTakesItsSectionsMakesItsObjectsAndTheDescription) {
  // The old menu id moves to +1 before 26 replaces it at +0; the high bit of 0x81 shows that the
  // whole byte is carried over.
  f.set_u8(kMenuState, 0x81);
  f.set_u16(kMenuState + 2, 0x8001);
  f.set_u32(0x804D6BB8, 0x80990000);
  // The entry's guest code, one site per call in the order of the steps.
  plant_calls(f, kEntry, {kLoadSections, kCreate, kProc, kCreateAll, kTextNew, kTextSet, kCreate, kCameraBuild});
  // The creation leaves its model GObj (with the data) where the entry reads it.
  f.call(kEntry);
  EXPECT_EQ(rt::read16(f.cpu(), kLock), 5u);
  EXPECT_EQ(byte(kMenuState + 1), 0x81u);
  EXPECT_EQ(byte(kMenuState), 26u);
  EXPECT_EQ(rt::read16(f.cpu(), kMenuState + 2), 0u);
  const StubCall sections = f.calls_to(kLoadSections)[0];
  // One variadic call with 18 arguments: a first word, eight pairs of destination and section, and
  // a closing 0. The first eight travel in r3 to r10. The destinations step by four bytes from
  // 0x804A0BA0 to 0x804A0BBC.
  EXPECT_EQ(args(sections, 8), (std::vector<u32>{0x80990000, 0x804A0BA0, 0x803F05D0, 0x804A0BA4, 0x803F05E8,
                                                  0x804A0BA8, 0x803F0604, 0x804A0BAC}));
  EXPECT_FALSE(sections.float_args());
  std::vector<u32> stack;
  // The other ten arguments start at sp + 8, after the two words the PowerPC convention reserves
  // at the bottom of the caller's frame.
  for (u32 i = 0; i < 10; ++i) stack.push_back(rt::read32(f.cpu(), sections.sp + 8 + 4 * i));
  EXPECT_EQ(stack, (std::vector<u32>{0x803F0624, 0x804A0BB0, 0x803F0648, 0x804A0BB4, 0x803F0664, 0x804A0BB8,
                                     0x803F0684, 0x804A0BBC, 0x803F06A8, 0}));
  EXPECT_EQ(args(f.calls_to(kCreate)[0], 3), (std::vector<u32>{0, 1, 128}));
  EXPECT_EQ(f.calls_to(kProc)[0].arg(4), kInput);
  const u32 data = 0x80C00000;
  const StubCall text = f.calls_to(kTextNew)[0];
  EXPECT_EQ(args(text, 2), (std::vector<u32>{0, 1}));
  EXPECT_EQ((std::vector<f64>{text.farg(1), text.farg(2), text.farg(3), text.farg(4), text.farg(5)}),
            (std::vector<f64>{-9.5, 9.100000381469727, 17.0, 364.6833190917969, 38.387718200683594}));
  EXPECT_EQ(f32_of(f.cpu(), kText + 0x24), 0.0521f);
  EXPECT_EQ(f32_of(f.cpu(), kText + 0x28), 0.0521f);
  // 199 describes movie 0, matching the cursor that the initialiser has just set to 0.
  EXPECT_EQ(args(f.calls_to(kTextSet)[0], 2), (std::vector<u32>{kText, 199}));
  EXPECT_EQ(word(data + 0x10), kText);
  // The camera GObj, built at 640 x 480, draws link 8 only.
  const u32 camera = 0x80B00000 + 0x100 * 4;
  // Index 4, because the creation between the entry's own two calls makes the model and two
  // entries.
  EXPECT_EQ(args(f.calls_to(kCreate)[4], 3), (std::vector<u32>{6, 3, 128}));
  // The input GObj from the entry's first GObj site, the camera from its second.
  EXPECT_EQ(f.calls_to(kCreate)[0].lr, kEntry + 8);
  EXPECT_EQ(f.calls_to(kCreate)[4].lr, kEntry + 28);
  // Bit 8 alone, 1 << 8 = 0x100, which is the link on which the start puts the movie's GObj.
  EXPECT_EQ(rt::read64(f.cpu(), camera + 0x20), 0x100u);
  EXPECT_EQ(word(data + 0x04), camera);
  EXPECT_EQ(f.calls_to(kOrtho)[0].farg(4), 640.0);
}

TEST_F(Gallery, TheInitialiserZeroesEveryFieldButTheThreeSpareBytes) {
  // A nonzero fill makes an untouched byte differ from a zeroed one. Five single bytes and seven
  // words make 33 of the 36 bytes, leaving those at 3, 0x16 and 0x17.
  for (u32 i = 0; i < 36; ++i) f.set_u8(kData + i, 0xA5);
  f.cpu().regs.gpr[3] = kData;
  const auto stores = testing::store_texts(f.call(kClear));
  // Compares order and width as well as value: two digits are a byte store, eight a word store, so
  // merging neighbouring stores would fail here.
  EXPECT_EQ(stores, (std::vector<std::string>{"80A10000: 00", "80A10001: 00", "80A10002: 00", "80A10004: 00000000",
                                              "80A10008: 00000000", "80A1000C: 00000000", "80A10010: 00000000",
                                              "80A10014: 00", "80A10015: 00", "80A10018: 00000000",
                                              "80A1001C: 00000000", "80A10020: 00000000"}));
  EXPECT_EQ(byte(kData + 3), 0xA5u);
  EXPECT_EQ(byte(kData + 0x16), 0xA5u);
  EXPECT_EQ(byte(kData + 0x17), 0xA5u);
  EXPECT_EQ(f.cpu().regs.gpr[1], testing::kStackTop);
}

}  // namespace
}  // namespace movie_gallery_ports
}  // namespace korv::game::movie_gallery_ports_test
