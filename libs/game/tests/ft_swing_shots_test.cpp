// The spirewand's and the lipstick's per-frame callbacks on the port fixture:
// the requested sound or the item's empty sound and the marker put back, the
// shot request cleared before the shot, the item's shot offset carried
// through the item part's joint in the frame's locals, the empty-shot effect
// with a local 0.0 or the shot (with the spirewand's own effect first), each
// call at its site, and the wrong kind's assert and the missing item.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <fmt/format.h>

#include "fighter_state_fixture.h"
#include "rt/access.h"

namespace korv::game::ft_state_test {
namespace swing_shots {

// Callee addresses shared by both callbacks. The bench plants a call to each, and the expected
// call orders are lists of these values.
constexpr u32 kGetKind = 0x8026B300, kAssert = 0x80388220, kEmpty = 0x8026B594, kSfx = 0x80088148, kCarry = 0x8000B1CC,
              kSpawn = 0x800676F0;
// Made-up data addresses, spaced apart so that the tables don't overlap: the joint pointer goes to
// kParts + 16 * 5 = 0x80630250, well below kJoint.
constexpr u32 kItem = 0x80705000, kKindData = 0x80630000, kIndexBlock = 0x80630100, kParts = 0x80630200,
              kJoint = 0x80640000;
// The marker for no sound request. It is 0x83D60 in hex, hence the "00083D60" in the expected
// stores.
constexpr u32 kNoSound = 540000;
constexpr u8 kPart = 5;

// What differs between the two callbacks: addresses, expected arguments and frame layout. Each
// test loops over both items, so a new expectation has to hold for both or be switched by a field
// here.
struct Item {
  const char* name;
  u32 frame_fn, frame, kind;
  u32 offset_fn, shot_fn;
  u32 sound;  // empty sound
  u32 assert_file, assert_line, assert_condition;
  // Offsets from the lowered r1. In the spirewand's 72-byte frame the zero is at 24, the three
  // offset words at 28 to 39 and the three position words at 40 to 51.
  u32 zero, offset, position;  // locals from r1
  bool shot_effect;
};

const Item kSpirewand = {"spirewand", 0x800CD914, 72,         22, 0x80292394, 0x802923BC, 234,
                         0x803C6EB8,  100,        0x803C6ECC, 24, 28,         40,         true};
const Item kLipstick = {"lipstick", 0x800CDB9C, 64,         23, 0x80295748, 0x80295770, 288,
                        0x803C6EF8, 99,         0x803C6F0C, 20, 24,         36,         false};

// One run's setup. Tests build a new bench for each case, so recorded calls, stores and the answer
// counter start afresh. It keeps a reference to the item, which must outlive it.
struct ShotBench : FighterStateFixture {
  const Item& item;
  // The first answer goes to whichever empty test runs first: the sound step's if a sound is
  // requested, else the shot step's.
  u32 empty_answers[2] = {0, 0};  // in call order
  u32 empties = 0;
  // Starts at a value no test expects, so an offset call that never came can't pass for a cleared
  // request.
  u8 request_at_offset = 0xFF;
  f32 zero_at_spawn = -1.0f;

  explicit ShotBench(const Item& it) : item(it) {
    f.register_unit("vantor/ft/ftspirewandswing");
    f.register_unit("vantor/ft/ftlipstickswing");
    // The position in this list is the number that at(n) takes. Two sounds and two empty tests are
    // listed because they are separate call sites; one run takes at most one of the sound sites.
    std::vector<u32> sites = {kGetKind, kAssert, kEmpty, kSfx, kSfx, item.offset_fn, kCarry, kEmpty, kSpawn};
    if (item.shot_effect) sites.push_back(kSpawn);
    sites.push_back(item.shot_fn);
    plant(item.frame_fn, sites);
    answer(kGetKind, item.kind);
    stand_in(kEmpty, [this](rt::Cpu& c) { c.regs.gpr[3] = empty_answers[empties++ % 2]; });
    // The item's offset and the joint's carried point, so that the locals
    // handed on show where they came from.
    stand_in(item.offset_fn, [this](rt::Cpu& c) {
      // Read during the call, since the final byte alone couldn't show whether the request was
      // cleared before or after the shot.
      request_at_offset = byte(0x2210);
      for (u32 i = 0; i < 3; ++i) f.set_u32(c.regs.gpr[4] + 4 * i, 0x3F000000 + i);
    });
    stand_in(kCarry, [this](rt::Cpu& c) {
      for (u32 i = 0; i < 3; ++i) f.set_u32(c.regs.gpr[5] + 4 * i, 0x40000000 + i);
    });
    stand_in(kSpawn, [this](rt::Cpu& c) {
      // The empty shot's r9 points into the callback's own frame, so the value is read while that
      // frame is live. For the other effect r9 points at the fighter's 0x2C instead.
      if (c.regs.gpr[6] == 1032) zero_at_spawn = single(c.regs.gpr[9]);
    });
    // The chain to the joint: fighter + 0x10C to the kind data, + 8 to the index block, byte 0x10
    // gives part 5, and entry 5 of the 16-byte parts at fighter + 0x5E8 holds the joint.
    f.set_u32(kFighter + 0x10C, kKindData);
    f.set_u32(kKindData + 8, kIndexBlock);
    f.set_u8(kIndexBlock + 0x10, kPart);
    f.set_u32(kFighter + 0x5E8, kParts);
    f.set_u32(kParts + 16 * kPart, kJoint);
    f.set_u32(kFighter + 0x1974, kItem);
    // No sound by default, so tests of the shot step see a single empty test.
    f.set_u32(kFighter + 0x2200, kNoSound);
    f.set_u32(kFighter + 0x2204, 0x2204AB);
    set_field(0x2C, -1.0f);
  }
  void TestBody() override {}

  // Holds only if the test sets r1 to kStackTop before the run.
  u32 sp() const { return testing::kStackTop - item.frame; }
  u32 at(u32 n) const { return site(item.frame_fn, n); }
  // The site of the n-th planted call to the shot function.
  u32 shot_site() const { return at(item.shot_effect ? 10 : 9); }
};

// Takes the bytes as text, so a word store ("00083D60") and a byte store ("00") of the same value
// stay distinguishable.
std::string store(u32 offset, const std::string& bytes) { return fmt::format("{:08X}: {}", kFighter + offset, bytes); }

TEST(SwingShots, SoundRequests) {
  struct Case {
    const char* what;
    u32 request;
    u32 empty;
    u32 played;  // 0: none
  };
  for (const Item* it : {&kSpirewand, &kLipstick}) {
    const Case cases[] = {
        {"none", kNoSound, 0, 0},
        {"requested", 0x123, 0, 0x123},
        {"requested, no shots left", 0x123, 1, it->sound},
        {"requested, any non-zero empty answer", 0x7, 0xFFFFFFFF, it->sound},
        {"sound id 0", 0, 0, 0},
    };
    for (const Case& k : cases) {
      SCOPED_TRACE(fmt::format("{}: {}", it->name, k.what));
      ShotBench t(*it);
      t.f.cpu().regs.gpr[1] = testing::kStackTop;
      t.f.set_u32(kFighter + 0x2200, k.request);
      t.empty_answers[0] = k.empty;
      t.run(it->frame_fn);
      // The marker decides, not zero: sound id 0 counts as a request and still reaches the sound
      // call.
      const bool requested = k.request != kNoSound;
      std::vector<u32> expected = {kGetKind};
      if (requested) expected.insert(expected.end(), {kEmpty, kSfx});
      EXPECT_EQ(t.order(), expected);
      if (requested) {
        const testing::StubCall empty = t.f.calls()[1], sfx = t.f.calls()[2];
        EXPECT_EQ(empty.arg(3), kItem);
        EXPECT_EQ(empty.lr, t.at(2));
        EXPECT_EQ(sfx.arg(3), kFighter);
        EXPECT_EQ(sfx.arg(4), k.request == 0 ? 0u : k.played);
        EXPECT_EQ(sfx.arg(5), 127u);
        EXPECT_EQ(sfx.arg(6), 64u);
        // The item's empty sound and the requested sound are played from separate sites, 3 and 4,
        // so the return address tells which branch ran.
        EXPECT_EQ(sfx.lr, t.at(k.empty ? 3 : 4));
        EXPECT_EQ(sfx.sp, t.sp()) << "frame";
        EXPECT_EQ(t.fighter_stores(), (std::vector<std::string>{store(0x2200, "00083D60")}));
      } else {
        EXPECT_TRUE(t.fighter_stores().empty());
      }
      const testing::StubCall kind = t.f.calls()[0];
      EXPECT_EQ(kind.arg(3), kItem);
      EXPECT_EQ(kind.lr, t.at(0));
    }
  }
}

TEST(SwingShots, Shots) {
  for (const Item* it : {&kSpirewand, &kLipstick}) {
    for (const u32 empty : {0u, 1u}) {
      SCOPED_TRACE(fmt::format("{}: {}", it->name, empty ? "no shots left" : "shots left"));
      ShotBench t(*it);
      t.f.cpu().regs.gpr[1] = testing::kStackTop;
      // 0xC5 is 0x80 + 0x45. Bit 0x80 is the shot request; the other bits are set to show that
      // clearing it leaves them alone.
      t.f.set_u8(kFighter + 0x2210, 0xC5);
      t.empty_answers[0] = empty;      // no sound request: the shot step's is the only test
      t.f.cpu().regs.cr = 0xFFFFFFFF;  // a variadic call that keeps CR bit 6 shows
      // Planted below the stack top, where the callback's frame will lie, so that an unwanted
      // write to the local can be noticed afterwards.
      t.f.set_f32(t.sp() + it->zero, 9.0f);
      t.run(it->frame_fn);
      const u32 sp = t.sp();
      std::vector<u32> expected = {kGetKind, it->offset_fn, kCarry, kEmpty};
      // Out of shots, both items spawn the empty effect and don't shoot. With shots left, the
      // spirewand spawns its effect and shoots, while the lipstick just shoots.
      if (empty || it->shot_effect) expected.push_back(kSpawn);
      if (!empty) expected.push_back(it->shot_fn);
      ASSERT_EQ(t.order(), expected);
      EXPECT_EQ(t.request_at_offset, 0x45) << "the request is cleared before the shot";
      EXPECT_EQ(t.byte(0x2210), 0x45);

      const testing::StubCall offset = t.f.calls()[1], carry = t.f.calls()[2], left = t.f.calls()[3];
      EXPECT_EQ(offset.arg(3), kItem);
      EXPECT_EQ(offset.arg(4), sp + it->offset);
      EXPECT_EQ(offset.lr, t.at(5));
      EXPECT_EQ(offset.sp, sp) << "frame";
      EXPECT_EQ(carry.arg(3), kJoint);
      EXPECT_EQ(carry.arg(4), sp + it->offset);
      EXPECT_EQ(carry.arg(5), sp + it->position);
      EXPECT_EQ(carry.lr, t.at(6));
      EXPECT_EQ(left.arg(3), kItem);
      EXPECT_EQ(left.lr, t.at(7));

      // Four calls are common to every path. The index moves on only past a spawn, so the shot is
      // call 4 for the lipstick and 5 for the spirewand.
      std::size_t n = 4;
      if (empty || it->shot_effect) {
        const testing::StubCall spawn = t.f.calls()[n++];
        EXPECT_EQ(spawn.arg(3), kGObj);
        EXPECT_EQ(spawn.arg(4), kFighter + 0x60C);
        EXPECT_EQ(spawn.arg(5), 5u);
        EXPECT_EQ(spawn.arg(6), empty ? 1032u : 1070u);
        EXPECT_EQ(spawn.arg(7), 0u);
        EXPECT_EQ(spawn.arg(8), sp + it->position);
        EXPECT_EQ(spawn.arg(9), empty ? sp + it->zero : kFighter + 0x2C);
        // A variadic PowerPC call signals float registers through CR bit 6. CR was filled with
        // ones, so false means the callback cleared the bit itself.
        EXPECT_FALSE(spawn.float_args());
        EXPECT_EQ(spawn.lr, t.at(empty ? 8 : 9));
        if (empty) {
          EXPECT_EQ(t.zero_at_spawn, 0.0f);
        }
      }
      if (!empty) {
        const testing::StubCall shot = t.f.calls()[n];
        EXPECT_EQ(shot.arg(3), kItem);
        EXPECT_EQ(shot.arg(4), sp + it->position);
        EXPECT_EQ(shot.arg(5), 0x2204ABu);
        EXPECT_EQ(shot.farg(1), -1.0);
        EXPECT_EQ(shot.lr, t.shot_site());
        EXPECT_EQ(rt::read32(t.f.cpu(), sp + it->zero), bits(9.0f)) << "the zero is written only for the empty shot";
      }
    }
  }
}

// A sound request and a shot request in one frame: the sound first, then the
// shot, the empty test once for each.
TEST(SwingShots, SoundThenShot) {
  for (const Item* it : {&kSpirewand, &kLipstick}) {
    SCOPED_TRACE(it->name);
    ShotBench t(*it);
    t.f.cpu().regs.gpr[1] = testing::kStackTop;
    t.f.set_u32(kFighter + 0x2200, 77);
    t.f.set_u8(kFighter + 0x2210, 0x80);
    // Opposite answers: the sound step hears "empty" and plays the item's empty sound, then the
    // shot step hears "not empty" and fires. Reusing the first answer would fail here.
    t.empty_answers[0] = 1;
    t.empty_answers[1] = 0;
    t.run(it->frame_fn);
    std::vector<u32> expected = {kGetKind, kEmpty, kSfx, it->offset_fn, kCarry, kEmpty};
    if (it->shot_effect) expected.push_back(kSpawn);
    expected.push_back(it->shot_fn);
    EXPECT_EQ(t.order(), expected);
    EXPECT_EQ(t.f.calls()[2].arg(4), it->sound);
    EXPECT_EQ(t.word(0x2200), kNoSound);
    EXPECT_EQ(t.byte(0x2210), 0x00);
    EXPECT_EQ(t.fighter_stores(), (std::vector<std::string>{store(0x2200, "00083D60"), store(0x2210, "00")}));
  }
}

TEST(SwingShots, WrongKindAssertsAndGoesOn) {
  for (const Item* it : {&kSpirewand, &kLipstick}) {
    // The other item's kind comes first, as the likeliest mix-up, then two kinds that belong to
    // neither item.
    for (const u32 kind : {it->kind == 22 ? 23u : 22u, 11u, 0u}) {
      SCOPED_TRACE(fmt::format("{} holding kind {}", it->name, kind));
      ShotBench t(*it);
      t.answer(kGetKind, kind);
      // A pending sound gives the callback something to do after the assert returns, which is how
      // the test sees that it goes on.
      t.f.set_u32(kFighter + 0x2200, 5);
      t.run(it->frame_fn);
      ASSERT_EQ(t.order(), (std::vector<u32>{kGetKind, kAssert, kEmpty, kSfx}));
      const testing::StubCall a = t.f.calls()[1];
      EXPECT_EQ(a.arg(3), it->assert_file);
      EXPECT_EQ(a.arg(4), it->assert_line);
      EXPECT_EQ(a.arg(5), it->assert_condition);
      EXPECT_EQ(a.lr, t.at(1));
    }
  }
}

TEST(SwingShots, NoItemDoesNothing) {
  for (const Item* it : {&kSpirewand, &kLipstick}) {
    SCOPED_TRACE(it->name);
    ShotBench t(*it);
    t.f.set_u32(kFighter + 0x1974, 0);
    // Both requests are pending, so the silence can come only from the null item. The empty store
    // list shows that they also stay pending.
    t.f.set_u32(kFighter + 0x2200, 5);
    t.f.set_u8(kFighter + 0x2210, 0x80);
    t.run(it->frame_fn);
    EXPECT_TRUE(t.f.calls().empty());
    EXPECT_TRUE(t.fighter_stores().empty());
  }
}

}  // namespace swing_shots
}  // namespace korv::game::ft_state_test
