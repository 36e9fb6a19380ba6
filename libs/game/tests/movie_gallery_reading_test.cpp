// The movie gallery's input rules, back-out, initialiser, model count, entry
// placement and movie camera, read against hand-made gallery state: the
// precedence of the input rules, the order and width of the stores, signed
// frames and indices, and the arguments and return sites of every call.
#include <gtest/gtest.h>

#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game {
namespace movie_gallery_reading {
namespace {

using testing::StubCall;

constexpr u32 kCameraBuild = 0x80258A08, kStop = 0x80258D50, kMovieFrame = 0x80258DBC, kStart = 0x80258BC4,
              kInput = 0x80258ED0, kModelProc = 0x802590C4, kEntryProc = 0x802591BC, kClear = 0x80259604,
              kEntry = 0x80259868, kCreateAll = 0x8025963C;
constexpr u32 kSound = 0x80024030, kMenuInput = 0x80229624, kMenuSwitch = 0x80229894, kHideMenu = 0x8022BD6C,
              kJReq = 0x8036F8BC, kJAnim = 0x80370928, kDirtySub = 0x803732E8, kAssert = 0x80388220,
              kFree = 0x80390228, kTextFree = 0x803A5CC4, kTextSet = 0x803A6368, kMReq = 0x80362E98,
              kMAnim = 0x803630FC, kTReq = 0x8035E7D4, kTAnim = 0x8035EB6C, kCObjAlloc = 0x8036A290,
              kOrtho = 0x8036A194, kLoadSections = 0x80016AF0, kCreate = 0x803901F0, kProc = 0x8038FD54,
              kTextNew = 0x803A5ACC;

constexpr u32 kModelGObj = 0x804D6C88, kMenuState = 0x804A04F0, kLock = 0x804D6BC8;
constexpr u32 kModel = 0x80A00000, kData = 0x80A10000, kText = 0x80A20000, kCamGObj = 0x80A30000,
              kMovieGObj = 0x80A40000, kInputGObj = 0x80A50000;

std::vector<u32> targets(const std::vector<StubCall>& calls) {
  std::vector<u32> t;
  for (const StubCall& c : calls) t.push_back(c.target);
  return t;
}

struct GalleryReading : ::testing::Test {
  testing::PortFixture f;
  u32 input = 0;

  // The movie's own functions run as ports unless the callers are under test.
  explicit GalleryReading(bool movie_ports = false) {
    f.register_unit("vantor/mn/mngallery");
    for (const u32 s : {kSound, kMenuSwitch, kHideMenu, kJReq, kJAnim, kDirtySub, kFree, kTextFree, kTextSet,
                        kMReq, kMAnim, kTReq, kTAnim})
      f.stub(s);
    if (!movie_ports)
      for (const u32 s : {kStop, kMovieFrame, kStart}) f.stub(s);
    f.stub(kMenuInput, [this](rt::Cpu& c) { c.regs.gpr[3] = input; });
    f.stub(kAssert, [](rt::Cpu&) { throw std::runtime_error("assert"); });
    f.set_u32(kModelGObj, kModel);
    f.set_u32(kModel + 0x2C, kData);
    f.set_u32(kData + 0x10, kText);
  }
  void state(u8 s, u8 cursor) {
    f.set_u8(kData + 0x14, s);
    f.set_u8(kData + 0x15, cursor);
  }
  void run_input() {
    f.cpu().regs.gpr[3] = kInputGObj;
    f.call(kInput);
  }
  u8 byte(u32 a) { return rt::read8(f.cpu(), a); }
  u32 word(u32 a) { return rt::read32(f.cpu(), a); }
};

// One frame of input in the choosing state: the first rule that matches the
// input decides, even when it then does nothing.
TEST_F(GalleryReading, OnlyTheFirstMatchingInputRuleApplies) {
  struct Case {
    u32 input;
    u8 cursor;
    u8 state_after, cursor_after;
    std::vector<u32> calls;  // after the menu input
    u32 text_id;             // 0: no description change
  };
  const std::vector<Case> cases = {
      {0x01, 1, 1, 0, {kSound, kTextSet}, 199},
      {0x01, 0, 1, 0, {}, 0},
      {0x03, 0, 1, 0, {}, 0},  // left wins over right although it does nothing
      {0x301, 0, 1, 0, {}, 0},  // and over play
      {0x02, 0, 1, 1, {kSound, kTextSet}, 200},
      {0x02, 1, 1, 1, {}, 0},
      {0x202, 1, 1, 1, {}, 0},
      {0x100, 1, 3, 1, {kHideMenu, kStart}, 0},
      {0x200, 0, 3, 0, {kHideMenu, kStart}, 0},
      {0x80000000, 0, 1, 0, {}, 0},
      {0x0C, 1, 1, 1, {}, 0},
  };
  for (const Case& c : cases) {
    f.clear_calls();
    state(1, c.cursor);
    input = c.input;
    run_input();
    std::vector<u32> want{kMenuInput};
    want.insert(want.end(), c.calls.begin(), c.calls.end());
    EXPECT_EQ(targets(f.calls()), want) << std::hex << c.input;
    EXPECT_EQ(byte(kData + 0x14), c.state_after) << std::hex << c.input;
    EXPECT_EQ(byte(kData + 0x15), c.cursor_after) << std::hex << c.input;
    EXPECT_EQ(f.calls_to(kMenuInput)[0].arg(3), 4u);
    // The last menu input is kept as a zero-extended doubleword.
    EXPECT_EQ(rt::read64(f.cpu(), kMenuState + 8), u64{c.input}) << std::hex << c.input;
    if (c.text_id) {
      EXPECT_EQ(f.calls_to(kSound)[0].arg(3), 2u);
      EXPECT_EQ(f.calls_to(kTextSet)[0].arg(3), kText);
      EXPECT_EQ(f.calls_to(kTextSet)[0].arg(4), c.text_id);
    }
    for (const StubCall& st : f.calls_to(kStart)) EXPECT_EQ(st.arg(3), kData);
  }
}

// Outside the choosing state only backing out is honoured; while closing and
// during a movie the menu input is not even polled.
TEST_F(GalleryReading, OtherStatesIgnoreCursorAndPlayInput) {
  for (const u8 s : {0, 4, 7}) {
    f.clear_calls();
    state(s, 0);
    input = 0x303;
    run_input();
    EXPECT_EQ(targets(f.calls()), (std::vector<u32>{kMenuInput})) << int(s);
    EXPECT_EQ(byte(kData + 0x14), s);
    EXPECT_EQ(byte(kData + 0x15), 0);
  }
  f.clear_calls();
  state(2, 0);
  input = 0x20;
  run_input();
  EXPECT_TRUE(f.calls().empty());
  state(3, 1);
  run_input();
  ASSERT_EQ(targets(f.calls()), (std::vector<u32>{kMovieFrame}));
  EXPECT_EQ(f.calls()[0].arg(3), kInputGObj);
  EXPECT_EQ(f.calls()[0].arg(4), kData);
}

// A cooldown frame only counts down (from a high halfword too) and clears
// the two fields beside it, in any state.
TEST_F(GalleryReading, ACooldownFrameCountsDownAndDoesNothingElse) {
  for (const u8 s : {1, 3}) {
    f.clear_calls();
    state(s, 0);
    f.set_u16(kLock, 0x8000);
    f.set_u16(kLock + 2, 0xBEEF);
    f.set_u32(kLock + 4, 0xDEADBEEF);
    input = 0x20;
    run_input();
    EXPECT_TRUE(f.calls().empty()) << int(s);
    EXPECT_EQ(rt::read16(f.cpu(), kLock), 0x7FFF);
    EXPECT_EQ(rt::read16(f.cpu(), kLock + 2), 0);
    EXPECT_EQ(word(kLock + 4), 0u);
    EXPECT_EQ(byte(kData + 0x14), s);
  }
}

// Back from the opening or choosing state: sound, menu switch, text free,
// the camera and movie freed when present, the stop, and the closing state.
TEST_F(GalleryReading, BackFreesWhatExistsAndStartsTheClosing) {
  struct Case {
    u8 state;
    u32 camera, movie;
  };
  for (const Case& c : {Case{0, kCamGObj, kMovieGObj}, Case{1, 0, kMovieGObj}, Case{1, kCamGObj, 0}, Case{0, 0, 0}}) {
    f.clear_calls();
    state(c.state, 1);
    f.set_u32(kData + 0x04, c.camera);
    f.set_u32(kData + 0x08, c.movie);
    f.set_u8(kMenuState + 0x11, 0x81);
    input = 0x123;  // back wins over every other bit
    run_input();
    std::vector<u32> want{kMenuInput, kSound, kMenuSwitch, kTextFree};
    std::vector<u32> freed;
    for (const u32 g : {c.camera, c.movie})
      if (g) {
        want.push_back(kFree);
        freed.push_back(g);
      }
    want.push_back(kStop);
    EXPECT_EQ(targets(f.calls()), want);
    EXPECT_EQ(f.calls_to(kSound)[0].arg(3), 0u);
    const StubCall sw = f.calls_to(kMenuSwitch)[0];
    EXPECT_EQ((std::vector<u32>{sw.arg(3), sw.arg(4), sw.arg(5)}), (std::vector<u32>{5, 1, 3}));
    EXPECT_EQ(f.calls_to(kTextFree)[0].arg(3), kText);
    std::vector<u32> got;
    for (const StubCall& fr : f.calls_to(kFree)) got.push_back(fr.arg(3));
    EXPECT_EQ(got, freed);
    EXPECT_EQ(f.calls_to(kStop)[0].arg(3), kData);
    EXPECT_EQ(byte(kData + 0x14), 2);
    EXPECT_EQ(byte(kData + 0x15), 1);
    EXPECT_EQ(byte(kMenuState + 0x11), 0);
    EXPECT_EQ(word(kData + 0x04), 0u);
    EXPECT_EQ(word(kData + 0x08), 0u);
    EXPECT_EQ(word(kData + 0x10), kText);  // the freed text's address is kept
  }
}

// The initialiser writes each field once, in field order and width, and
// leaves the three spare bytes alone.
TEST_F(GalleryReading, TheInitialiserStoresInFieldOrderAndWidth) {
  for (u32 i = 0; i < 36; ++i) f.set_u8(kData + i, static_cast<u8>(0xA0 + i));
  f.cpu().regs.gpr[3] = kData;
  const mem::WriteLog log = f.call(kClear);
  const std::string z1 = "00", z4 = "00000000";
  EXPECT_EQ(testing::store_texts(log),
            (std::vector<std::string>{"80A10000: " + z1, "80A10001: " + z1, "80A10002: " + z1, "80A10004: " + z4,
                                      "80A10008: " + z4, "80A1000C: " + z4, "80A10010: " + z4, "80A10014: " + z1,
                                      "80A10015: " + z1, "80A10018: " + z4, "80A1001C: " + z4, "80A10020: " + z4}));
  EXPECT_EQ(byte(kData + 0x03), 0xA3);
  EXPECT_EQ(byte(kData + 0x16), 0xB6);
  EXPECT_EQ(byte(kData + 0x17), 0xB7);
}

// The model's frame count is signed: a negative frame in the opening counts
// up, and the frame handed to the animation is the signed word as a single.
TEST_F(GalleryReading, TheModelFrameIsASignedCount) {
  constexpr u32 kJoint = 0x80E00000;
  f.set_u32(kModel + 0x28, kJoint);
  struct Case {
    u8 state;
    i32 frame;
    u8 state_after;
    i32 frame_after;
  };
  for (const Case& c : {Case{0, -5, 0, -4}, Case{0, 18, 0, 19}, Case{0, 19, 1, 19}, Case{0, 0x7FFFFFFF, 1, 0x7FFFFFFF},
                        Case{1, -7, 1, -7}, Case{2, -3, 2, -2}, Case{2, 28, 2, 29}, Case{4, 29, 4, 29},
                        Case{0, static_cast<i32>(0x80000000), 0, static_cast<i32>(0x80000001)}}) {
    f.clear_calls();
    state(c.state, 0);
    f.set_u32(kData + 0x18, static_cast<u32>(c.frame));
    f.cpu().regs.gpr[3] = kModel;
    f.call(kModelProc);
    EXPECT_EQ(byte(kData + 0x14), c.state_after) << c.frame;
    EXPECT_EQ(static_cast<i32>(word(kData + 0x18)), c.frame_after) << c.frame;
    ASSERT_EQ(targets(f.calls()), (std::vector<u32>{kJReq, kJAnim})) << c.frame;
    EXPECT_EQ(f.calls()[0].arg(3), kJoint);
    EXPECT_EQ(f.calls()[0].farg(1), static_cast<f64>(static_cast<f32>(c.frame_after))) << c.frame;
    EXPECT_EQ(f.calls()[1].arg(3), kJoint);
  }
  f.clear_calls();
  state(3, 0);
  f.cpu().regs.gpr[3] = kModel;
  f.call(kModelProc);
  EXPECT_TRUE(f.calls().empty());
}

struct GalleryReadingEntries : GalleryReading {
  static constexpr u32 kEntryGObj = 0x80B00000, kRecord = 0x80C00000, kOwn = 0x80E00000, kRoot = 0x80F00000;
  GalleryReadingEntries() {
    f.set_u32(kEntryGObj + 0x2C, kRecord);
    f.set_u32(kEntryGObj + 0x28, kOwn);
    f.set_u32(kRecord + 0x00, kModel);
    f.set_u32(kModel + 0x28, kRoot);
    // Own joint: child with two display objects, materials and textures.
    f.set_u32(kOwn + 0x10, kOwn + 0x100);
    f.set_u32(kOwn + 0x100 + 0x18, kOwn + 0x200);
    f.set_u32(kOwn + 0x200 + 0x04, kOwn + 0x300);
    f.set_u32(kOwn + 0x200 + 0x08, kOwn + 0x400);
    f.set_u32(kOwn + 0x300 + 0x08, kOwn + 0x500);
    f.set_u32(kOwn + 0x400 + 0x08, kOwn + 0x600);
    f.set_u32(kOwn + 0x500 + 0x08, kOwn + 0x700);
    // The model's two slots.
    f.set_u32(kRoot + 0x10, kRoot + 0x100);
    f.set_u32(kRoot + 0x100 + 0x08, kRoot + 0x200);
    for (u32 k = 0; k < 2; ++k)
      for (u32 i = 0; i < 3; ++i) f.set_u32(kRoot + 0x100 * (k + 1) + 0x38 + 4 * i, 0x7F800001u + 0x10 * k + i);
  }
  void run(i32 index, u8 cursor) {
    f.set_u32(kRecord + 0x04, static_cast<u32>(index));
    f.set_u8(kData + 0x15, cursor);
    f.cpu().regs.gpr[3] = kEntryGObj;
    f.call(kEntryProc);
  }
};

// The slot walk counts a signed index: none for 0 or less, none past the
// last slot; the translation is copied bit for bit (a signalling NaN stays).
TEST_F(GalleryReadingEntries, TheSlotWalkAndTheLookFollowTheSignedIndex) {
  struct Case {
    i32 index;
    u8 cursor;
    u32 slot;  // 0: the entry keeps its place
    f64 sel;
  };
  for (const Case& c : {Case{0, 0, kRoot + 0x100, 1.0}, Case{1, 0, kRoot + 0x200, 0.0}, Case{1, 1, kRoot + 0x200, 1.0},
                        Case{2, 0, 0, 0.0}, Case{-1, 0, kRoot + 0x100, 0.0}, Case{128, 0x80, 0, 1.0},
                        Case{-128, 0x80, kRoot + 0x100, 0.0}}) {
    f.clear_calls();
    for (u32 i = 0; i < 3; ++i) f.set_u32(kOwn + 0x38 + 4 * i, 0x11111111);
    f.set_u32(kOwn + 0x14, 0x02000000);  // no matrix-dirty call
    run(c.index, c.cursor);
    for (u32 i = 0; i < 3; ++i)
      EXPECT_EQ(word(kOwn + 0x38 + 4 * i), c.slot ? word(c.slot + 0x38 + 4 * i) : 0x11111111u) << c.index;
    EXPECT_EQ(targets(f.calls()), (std::vector<u32>{kMReq, kMAnim, kMReq, kMAnim, kTReq, kTAnim, kTReq, kTAnim}))
        << c.index;
    const std::vector<u32> objs{kOwn + 0x400, kOwn + 0x400, kOwn + 0x500, kOwn + 0x500,
                                kOwn + 0x600, kOwn + 0x600, kOwn + 0x700, kOwn + 0x700};
    for (std::size_t i = 0; i < f.calls().size() && i < objs.size(); ++i) EXPECT_EQ(f.calls()[i].arg(3), objs[i]);
    EXPECT_EQ(f.calls_to(kMReq)[0].farg(1), c.sel) << c.index;
    EXPECT_EQ(f.calls_to(kMReq)[1].farg(1), c.sel) << c.index;
    EXPECT_EQ(f.calls_to(kTReq)[0].farg(1), static_cast<f64>(c.index));
    EXPECT_EQ(f.calls_to(kTReq)[1].farg(1), static_cast<f64>(c.index));
  }
}

// The matrix-dirty call after each of the three stores follows the joint's
// flags: skipped for bit 0x02000000, or when the matrix is already dirty.
TEST_F(GalleryReadingEntries, TheDirtyRuleFollowsTheOwnJointsFlags) {
  struct Case {
    u32 flags;
    bool dirty_call;
  };
  for (const Case& c : {Case{0x00000000, true}, Case{0x00000040, false}, Case{0x00800040, true},
                        Case{0x02000000, false}, Case{0x00800000, true}, Case{0x02800040, false}}) {
    f.clear_calls();
    f.set_u32(kOwn + 0x14, c.flags);
    run(0, 0);
    const std::vector<StubCall> d = f.calls_to(kDirtySub);
    EXPECT_EQ(d.size(), c.dirty_call ? 3u : 0u) << std::hex << c.flags;
    for (const StubCall& s : d) EXPECT_EQ(s.arg(3), kOwn);
  }
}

TEST_F(GalleryReadingEntries, AMissingOwnJointAssertsAtTheFirstStore) {
  f.set_u32(kEntryGObj + 0x28, 0);
  f.stub(kAssert, [](rt::Cpu& c) {
    EXPECT_EQ(c.regs.gpr[3], 0x804D5090u);
    EXPECT_EQ(c.regs.gpr[4], 932u);
    EXPECT_EQ(c.regs.gpr[5], 0x804D5098u);
    throw std::runtime_error("assert");
  });
  EXPECT_THROW(run(0, 0), std::runtime_error);
  EXPECT_EQ(f.calls_to(kAssert).size(), 1u);
}

// The camera's locals are stored in their order, width and height taken
// from the low halfwords; the ortho bounds come from those halfwords.
TEST_F(GalleryReading, TheCameraLocalsAreStoredInOrder) {
  for (const u32 s : {0x80368718u, 0x803687F0u, 0x803699C0u, 0x80369FA0u, 0x80369FC8u, 0x80369FF4u, 0x8036A058u,
                      0x8036A144u, kOrtho, 0x80390A70u, 0x8039075Cu})
    f.stub(s);
  f.stub(kCObjAlloc, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80A60000; });
  f.cpu().regs.gpr[3] = kCamGObj;
  f.cpu().regs.gpr[4] = 0xABCD0140;
  f.cpu().regs.gpr[5] = 0x123400F0;
  f.cpu().regs.gpr[6] = 0x80000007;
  const mem::WriteLog log = f.call(kCameraBuild);
  const u32 sp = testing::kStackTop - 144;
  std::vector<std::string> locals;
  for (const std::string& s : testing::store_texts(log)) {
    const u32 a = static_cast<u32>(std::stoul(s.substr(0, 8), nullptr, 16));
    if (a >= sp + 0x14 && a < sp + 0x3C) locals.push_back(s);
  }
  const auto at = [&](u32 off, const std::string& bytes) {
    char addr[16];
    std::snprintf(addr, sizeof addr, "%08X: ", sp + off);
    return addr + bytes;
  };
  EXPECT_EQ(locals, (std::vector<std::string>{at(0x20, "00000000"), at(0x24, "00000000"), at(0x28, "3F800000"),
                                              at(0x14, "00000000"), at(0x18, "00000000"), at(0x1C, "00000000"),
                                              at(0x34, "0000"), at(0x2C, "0000"), at(0x36, "0140"), at(0x2E, "0140"),
                                              at(0x38, "0000"), at(0x30, "0000"), at(0x3A, "00F0"),
                                              at(0x32, "00F0")}));
  const StubCall o = f.calls_to(kOrtho)[0];
  EXPECT_EQ(o.farg(2), -240.0);
  EXPECT_EQ(o.farg(4), 320.0);
  EXPECT_EQ(f.calls_to(0x8039075C)[0].arg(5), 0x80000007u);
}

}  // namespace
}  // namespace movie_gallery_reading
}  // namespace korv::game

namespace korv::game {
namespace movie_gallery_reading {
namespace {

constexpr u32 kOpen = 0x8001F410, kLatch = 0x8001F578, kEnded = 0x8001F604, kSprite = 0x8001F624,
              kClose = 0x8001F800, kMusicStop = 0x800236DC, kMusic = 0x80023F28, kPause = 0x80024E50,
              kSavedMusic = 0x8015ECB0, kTiming = 0x801ACC94, kShowMenu = 0x8022BD8C, kLink = 0x8039069C;
constexpr u32 kPads = 0x804C20BC, kMainLib = 0x8046B0F0, kRateTable = 0x804D6C8C, kSpriteObj = 0x80A70000,
              kMovieNew = 0x80B40000;

struct GalleryReadingMovie : GalleryReading {
  std::vector<u32> ends;
  std::size_t next_end = 0;
  GalleryReadingMovie() : GalleryReading(true) {
    for (const u32 s : {kOpen, kLatch, kClose, kMusicStop, kMusic, kPause, kShowMenu, kLink}) f.stub(s);
    f.stub(kSavedMusic, [](rt::Cpu& c) { c.regs.gpr[3] = 0x8000002A; });
    f.stub(kTiming, [](rt::Cpu& c) { c.regs.gpr[3] = 0x803DD2C4; });
    f.stub(kSprite, [](rt::Cpu& c) { c.regs.gpr[3] = kSpriteObj; });
    f.stub(kCreate, [](rt::Cpu& c) { c.regs.gpr[3] = kMovieNew; });
    f.stub(kEnded, [this](rt::Cpu& c) { c.regs.gpr[3] = next_end < ends.size() ? ends[next_end++] : 0; });
    f.set_u32(kRateTable, 0x81234560);
  }
};

// The start takes the movie under the cursor; a cursor out of range or an
// open movie leaves everything as it is.
TEST_F(GalleryReadingMovie, TheStartOpensTheMovieUnderTheCursor) {
  for (const u8 cursor : {2, 0x81}) {
    f.clear_calls();
    state(3, cursor);
    f.cpu().regs.gpr[3] = kData;
    f.call(0x80258BC4);
    EXPECT_TRUE(f.calls().empty()) << int(cursor);
    EXPECT_EQ(byte(kData + 0x02), 0);
  }
  f.set_u8(kData + 0x00, 1);
  state(3, 1);
  f.cpu().regs.gpr[3] = kData;
  f.call(0x80258BC4);
  EXPECT_TRUE(f.calls().empty());
  f.set_u8(kData + 0x00, 0);

  struct Case {
    u8 cursor;
    u32 path, timing, track, w, h;
    f32 x, y;
  };
  for (const Case& c : {Case{0, 0x803F0570, 0, 82, 448, 336, 96.0f, 72.0f},
                        Case{1, 0x803F0580, 0x803DD2C4, 36, 640, 480, 0.0f, 0.0f}}) {
    f.clear_calls();
    f.set_u8(kData + 0x00, 0);
    f.set_f32(kSpriteObj + 0x10, 5.5f);
    f.set_f32(kSpriteObj + 0x14, 5.5f);
    state(3, c.cursor);
    f.cpu().regs.gpr[3] = kData;
    f.call(0x80258BC4);
    std::vector<u32> want{kCreate, kLink, kSprite, kMusicStop, kMusic, kPause};
    if (c.cursor) want.push_back(kTiming);
    want.insert(want.end(), {kOpen, kPause});
    EXPECT_EQ(targets(f.calls()), want) << int(c.cursor);
    const StubCall cr = f.calls_to(kCreate)[0], ln = f.calls_to(kLink)[0], sp = f.calls_to(kSprite)[0],
                   op = f.calls_to(kOpen)[0];
    EXPECT_EQ((std::vector<u32>{cr.arg(3), cr.arg(4), cr.arg(5)}), (std::vector<u32>{6, 7, 128}));
    EXPECT_EQ((std::vector<u32>{ln.arg(3), ln.arg(4), ln.arg(5), ln.arg(6)}),
              (std::vector<u32>{kMovieNew, 0x8001F67C, 8, 128}));
    EXPECT_EQ((std::vector<u32>{sp.arg(3), sp.arg(4), sp.arg(5)}), (std::vector<u32>{kMovieNew, c.w, c.h}));
    EXPECT_EQ(f.calls_to(kMusic)[0].arg(3), c.track);
    EXPECT_EQ(f.calls_to(kPause)[0].arg(3), 1u);
    EXPECT_EQ(f.calls_to(kPause)[1].arg(3), 0u);
    EXPECT_EQ((std::vector<u32>{op.arg(3), op.arg(4), op.arg(5), op.arg(6), op.arg(7)}),
              (std::vector<u32>{c.path, c.timing, 0x81234560, 2560000, 0}));
    EXPECT_EQ(byte(kData + 0x00), 1);
    EXPECT_EQ(byte(kData + 0x02), c.cursor);
    EXPECT_EQ(word(kData + 0x08), kMovieNew);
    EXPECT_EQ(word(kData + 0x0C), kSpriteObj);
    EXPECT_EQ(std::bit_cast<f32>(word(kSpriteObj + 0x10)), c.x);
    EXPECT_EQ(std::bit_cast<f32>(word(kSpriteObj + 0x14)), c.y);
  }
}

// One movie frame: the buttons of all four ports, the end counter's hold of
// 51 reported ends, and the interruption word.
TEST_F(GalleryReadingMovie, AMovieFrameStopsOnlyByItsRules) {
  struct Case {
    u32 pads[4];
    std::vector<u32> ends;  // answers of the end test in this frame
    u32 interrupted;
    u8 counter;
    bool stops, sound;
    u8 counter_after;  // when it does not stop
  };
  const std::vector<Case> cases = {
      {{0, 0, 0, 0}, {0}, 0, 0, false, false, 0},
      {{0, 0, 0, 0x1000}, {0}, 0, 0, true, true, 0},      // Start on port 3
      {{0, 0x0100, 0, 0}, {0}, 0, 0, true, true, 0},      // A on port 1
      {{0x0200, 0, 0, 0}, {0}, 0, 0, true, true, 0},      // B
      {{0x0CFF, 0x0CFF, 0x0CFF, 0xFFFFECFF}, {0}, 0, 0, false, false, 0},  // nothing else stops it
      {{0, 0, 0, 0}, {1}, 0, 49, false, false, 50},
      {{0, 0, 0, 0}, {1}, 0, 50, true, false, 0},         // the 51st reported end
      {{0, 0, 0, 0}, {0}, 0, 50, false, false, 50},       // the counter only moves on a reported end
      {{0, 0, 0, 0}, {0, 0}, 1, 0, true, false, 0},       // interrupted before the end
      {{0, 0, 0, 0}, {1, 1}, 1, 3, false, false, 4},      // at the end the hold applies
      {{0, 0, 0, 0}, {0, 1}, 0x80000000, 3, false, false, 3},
      {{0, 0, 0, 0}, {1}, 0, 255, false, false, 0},       // the 8-bit counter wraps
  };
  for (const Case& c : cases) {
    f.clear_calls();
    ends = c.ends;
    next_end = 0;
    for (u32 p = 0; p < 4; ++p) f.set_u32(kPads + 0x08 + 68 * p, c.pads[p]);
    f.set_u32(kMainLib + 0x0C, c.interrupted);
    state(3, 1);
    f.set_u8(kData + 0x00, 1);
    f.set_u8(kData + 0x01, c.counter);
    f.set_u32(kData + 0x08, kMovieGObj);
    f.set_u32(kData + 0x0C, kSpriteObj);
    f.cpu().regs.gpr[3] = kInputGObj;
    f.cpu().regs.gpr[4] = kData;
    f.call(kMovieFrame);
    std::vector<u32> want{kLatch, kEnded};
    if (c.interrupted) want.push_back(kEnded);
    if (c.sound) want.push_back(kSound);
    if (c.stops) want.insert(want.end(), {kShowMenu, kClose, kMusicStop, kSavedMusic, kMusic, kFree});
    EXPECT_EQ(targets(f.calls()), want) << c.counter << " " << c.interrupted;
    EXPECT_EQ(next_end, c.ends.size());
    if (c.stops) {
      EXPECT_EQ(byte(kData + 0x14), 1);
      EXPECT_EQ(byte(kData + 0x00), 0);
      EXPECT_EQ(byte(kData + 0x01), 0);
      EXPECT_EQ(word(kData + 0x08), 0u);
      EXPECT_EQ(word(kData + 0x0C), kSpriteObj);
      EXPECT_EQ(f.calls_to(kMusic)[0].arg(3), 0x8000002Au);
      EXPECT_EQ(f.calls_to(kFree)[0].arg(3), kMovieGObj);
      for (const StubCall& snd : f.calls_to(kSound)) EXPECT_EQ(snd.arg(3), 0u);
    } else {
      EXPECT_EQ(byte(kData + 0x14), 3);
      EXPECT_EQ(byte(kData + 0x01), c.counter_after);
    }
  }
}

// The stop does nothing without an open movie and frees no GObj it has not.
TEST_F(GalleryReadingMovie, TheStopClosesOnlyAnOpenMovie) {
  f.set_u8(kData + 0x00, 0);
  f.set_u8(kData + 0x01, 7);
  f.cpu().regs.gpr[3] = kData;
  f.call(kStop);
  EXPECT_TRUE(f.calls().empty());
  EXPECT_EQ(byte(kData + 0x01), 7);
  f.set_u8(kData + 0x00, 0x80);
  f.set_u32(kData + 0x08, 0);
  f.cpu().regs.gpr[3] = kData;
  f.call(kStop);
  EXPECT_EQ(targets(f.calls()), (std::vector<u32>{kClose, kMusicStop, kSavedMusic, kMusic}));
  EXPECT_EQ(byte(kData + 0x00), 0);
  EXPECT_EQ(byte(kData + 0x01), 0);
}

}  // namespace
}  // namespace movie_gallery_reading
}  // namespace korv::game

namespace korv::game {
namespace movie_gallery_reading {
namespace {

constexpr u32 kProcNew = 0x80D00000, kInputNew = 0x80B10000, kCamNew = 0x80B20000;

// The entry: the menu ids and cooldown, the proc's flag bits from the
// engine's flag byte, the description text, and the camera whose render
// mask is stored after it is built and before the gallery learns of it.
TEST_F(GalleryReading, TheEntrySetsUpTheMenuTheTextAndTheCamera) {
  for (const u32 s : {kLoadSections, kCameraBuild}) f.stub(s);
  f.stub(kCreateAll);  // the model and its data are already in place
  u32 creates = 0;
  f.stub(kCreate, [&creates](rt::Cpu& c) { c.regs.gpr[3] = creates++ ? kCamNew : kInputNew; });
  f.stub(kProc, [](rt::Cpu& c) { c.regs.gpr[3] = kProcNew; });
  f.stub(kTextNew, [](rt::Cpu& c) { c.regs.gpr[3] = kText; });
  struct Case {
    u8 flag_byte, proc_byte, proc_after;
  };
  for (const Case& c : {Case{0xFD, 0xFF, 0xDF}, Case{0x02, 0x0F, 0x2F}, Case{0xFC, 0x30, 0x00}, Case{0x83, 0x41, 0x71}}) {
    f.clear_calls();
    creates = 0;
    f.set_u8(0x804D783C + 3, c.flag_byte);
    f.set_u8(kProcNew + 0x0D, c.proc_byte);
    f.set_u8(kMenuState + 0, 0x9A);
    f.set_u8(kMenuState + 1, 0x11);
    f.set_u16(kMenuState + 2, 0x8123);
    f.set_u32(kData + 0x04, 0);
    f.set_u32(kData + 0x10, 0);
    const mem::WriteLog log = f.call(kEntry);
    EXPECT_EQ(byte(kProcNew + 0x0D), c.proc_after) << std::hex << int(c.flag_byte);
    EXPECT_EQ(rt::read16(f.cpu(), kLock), 5);
    EXPECT_EQ(byte(kMenuState + 0), 0x1A);
    EXPECT_EQ(byte(kMenuState + 1), 0x9A);
    EXPECT_EQ(rt::read16(f.cpu(), kMenuState + 2), 0);
    EXPECT_EQ(targets(f.calls()), (std::vector<u32>{kLoadSections, kCreate, kProc, kCreateAll, kTextNew, kTextSet,
                                                    kCreate, kCameraBuild}));
    const StubCall in = f.calls_to(kCreate)[0], cam = f.calls_to(kCreate)[1], pr = f.calls_to(kProc)[0];
    EXPECT_EQ((std::vector<u32>{in.arg(3), in.arg(4), in.arg(5)}), (std::vector<u32>{0, 1, 128}));
    EXPECT_EQ((std::vector<u32>{cam.arg(3), cam.arg(4), cam.arg(5)}), (std::vector<u32>{6, 3, 128}));
    EXPECT_EQ((std::vector<u32>{pr.arg(3), pr.arg(4), pr.arg(5)}), (std::vector<u32>{kInputNew, kInput, 0}));
    const StubCall tx = f.calls_to(kTextNew)[0];
    EXPECT_EQ((std::vector<u32>{tx.arg(3), tx.arg(4)}), (std::vector<u32>{0, 1}));
    EXPECT_EQ((std::vector<f64>{tx.farg(1), tx.farg(2), tx.farg(3), tx.farg(4), tx.farg(5)}),
              (std::vector<f64>{-9.5, 9.100000381469727, 17.0, 364.6833190917969, 38.387718200683594}));
    EXPECT_EQ(f.calls_to(kTextSet)[0].arg(4), 199u);
    const StubCall cb = f.calls_to(kCameraBuild)[0];
    EXPECT_EQ((std::vector<u32>{cb.arg(3), cb.arg(4), cb.arg(5), cb.arg(6)}),
              (std::vector<u32>{kCamNew, 640, 480, 1}));
    EXPECT_EQ(std::bit_cast<f32>(word(kText + 0x24)), std::bit_cast<f32>(0x3D5566CFu));
    EXPECT_EQ(word(kText + 0x24), word(kText + 0x28));
    EXPECT_EQ(word(kData + 0x10), kText);
    EXPECT_EQ(rt::read64(f.cpu(), kCamNew + 0x20), 0x100ull);
    EXPECT_EQ(word(kData + 0x04), kCamNew);
    // The mask's store comes before the camera's address reaches the data.
    std::size_t mask_at = 0, data_at = 0, i = 0;
    for (const std::string& s : testing::store_texts(log)) {
      ++i;
      if (s.rfind("80B2002", 0) == 0) mask_at = i;
      if (s.rfind("80A10004", 0) == 0) data_at = i;
    }
    EXPECT_NE(mask_at, 0u);
    EXPECT_LT(mask_at, data_at);
  }
}

}  // namespace
}  // namespace movie_gallery_reading
}  // namespace korv::game
