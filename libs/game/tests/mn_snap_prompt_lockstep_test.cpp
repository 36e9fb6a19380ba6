// The snapshot album's option poses, render gates, answer joints and answer
// reading in lockstep against guest code written from their steps, in both
// floating-point modes: every input order of the answer reading with the
// sites of its sound and pose calls and an answer frame whose bits show a
// widening, the gates over states at their edges and taken as unsigned, the
// option frames for every cursor and slot, and the answer joints by mode,
// language and the joints' dirty flags.
#include <gtest/gtest.h>

#include <bit>
#include <map>

#include <fmt/format.h>

#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "ppc/fp_bits.h"
#include "rt/access.h"
#include "testing/guest_code.h"

// Each test writes the album words that steer one routine's branches, then hands that routine's
// address and its arguments to the bench for comparison. The fixture's constructor lays out the
// joints, texts and constants once, and host functions stand in for the calls that leave the
// routines. Those functions take their answers from words in guest memory, so a case changes an
// answer with a plain store before the check. Memory carries over from case to case within a test,
// which is why the loops store their inputs afresh before each call.
const korv::testing::GuestCode& guest_code_mn_snap_prompt_lockstep();

namespace korv::game::mn_snap_prompt_lockstep_test {
namespace {

constexpr u32 kAlbum = 0x804A0A10;
constexpr u32 kLabels = 0x80253964, kGrid = 0x80253BE0, kProbe = 0x80253E90, kIcons = 0x80253F60,
              kRestOptions = 0x80254014, kReset = 0x80254298;
constexpr u32 kPoseOptions = 0x80253AE4, kDrawView = 0x80253DB4, kDrawSlots = 0x80253DE8,
              kDrawOptions = 0x80253E1C, kDrawMessage = 0x80253E5C, kAnswers = 0x8025409C,
              kReadAnswer = 0x8025441C;
constexpr u32 kAnswerFrame = 0x804DC2C0, kConsts = 0x804DE000;
// Stand-in answers: +0 the language query's result.
constexpr u32 kReplies = 0x80A20000;
constexpr u32 kJoints = 0x80A40000;
constexpr u32 kGObj = 0x80A50000;

// The joint arrays lie end to end, so their lengths matter: options_joints has four words and
// option_joints, a different array, has five, from +0x0B8 up to picture_joint at +0x0CC. The ten
// words of message_joints likewise end at number_texts.
constexpr u32 slot_joints = kAlbum + 0x098, options_joints = kAlbum + 0x0A8, picture_joint = kAlbum + 0x0CC,
              move_cursor_joint = kAlbum + 0x08C, number_texts = kAlbum + 0x0F8, message_text = kAlbum + 0x118,
              snap_count = kAlbum + 0x120, card_status = kAlbum + 0x128, shown_page = kAlbum + 0x13C,
              thumbs_left = kAlbum + 0x144, message_timer = kAlbum + 0x150;
constexpr u32 wait_frames = kAlbum + 0x004, option_joints = kAlbum + 0x0B8, message_joints = kAlbum + 0x0D0,
              screen_state = kAlbum + 0x11C, option_cursor = kAlbum + 0x134, slot = kAlbum + 0x140,
              message_open = kAlbum + 0x14C, prompt_mode = kAlbum + 0x154, message_answer = kAlbum + 0x158,
              prompt_joints = kAlbum + 0x170, prompt_cursor = kAlbum + 0x178;

// Joints are 0x100 apart, so joint(0x24) is 0x80A42400. An index of 0x100 would run into kGObj.
u32 joint(u32 i) { return kJoints + 0x100 * i; }

// The whole word is returned, so a reply of 0x100, whose low byte is zero, separates a caller that
// tests the byte from one that tests the word.
void is_jp(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kReplies); }
// The probe's status (+4) and count (+8).
void probe_status(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kReplies + 4); }
void probe_count(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kReplies + 8); }
// Registers stay as the caller left them. Where the row's return kind is r3, the result is
// therefore whatever r3 held at the call.
void nothing(rt::Cpu&) {}

struct SnapPromptLockstep : ::testing::TestWithParam<u8> {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  SnapPromptLockstep() {
    ppc::set_fp_mode(GetParam());
    bench.load(guest_code_mn_snap_prompt_lockstep());
    bench.register_unit("vantor/mn/mnsnap");
    const struct {
      u32 addr;
      rt::HostFn fn;
      rt::ReturnKind kind;
    } stand_ins[] = {
        {0x80391070, nothing, rt::return_kind::none}, {0x8036F8BC, nothing, rt::return_kind::none},
        {0x80370928, nothing, rt::return_kind::none}, {0x80371D00, nothing, rt::return_kind::none},
        {0x80371F00, nothing, rt::return_kind::none}, {0x8000AE58, is_jp, rt::return_kind::r3},
        {0x803732E8, nothing, rt::return_kind::none}, {0x80388220, nothing, rt::return_kind::none},
        {0x80024030, nothing, rt::return_kind::none}, {0x803A7664, nothing, rt::return_kind::none},
        {0x803A6B98, nothing, rt::return_kind::r3},   {0x8001D40C, probe_status, rt::return_kind::r3},
        {0x8001D394, probe_count, rt::return_kind::r3}, {0x8036F934, nothing, rt::return_kind::none},
        {0x80370780, nothing, rt::return_kind::none}, {0x80371D9C, nothing, rt::return_kind::none},
        {0x80371F9C, nothing, rt::return_kind::none}, {0x803A5CC4, nothing, rt::return_kind::none},
    };
    for (const auto& s : stand_ins) bench.register_port(s.addr, s.fn, s.kind);
    const f32 consts[] = {5.0f, 25.0f, 4.0f, 1.0f, 0.0f, -3.5f, 3.5f};
    for (u32 i = 0; i < 7; ++i) single(kConsts + 4 * i, consts[i]);
    // This is the double 2^52 + 2^31, the bias PowerPC code subtracts to turn a signed integer
    // into a double. With the high word 0x43300000 and the low word n ^ 0x80000000, the value is
    // 2^52 + 2^31 + n, and the subtraction leaves n.
    rt::write64(cpu(), kConsts + 0x20, 0x4330000080000000ull);
    single(kConsts + 0x40, 2.0f);
    for (u32 i = 0; i < 5; ++i) rt::write32(cpu(), option_joints + 4 * i, joint(0x10 + i));
    // Entries [4] and [5] become joint(0x24) and joint(0x25), the two that the answer tests name
    // directly. Changing the base index here means changing it there too.
    for (u32 i = 0; i < 10; ++i) rt::write32(cpu(), message_joints + 4 * i, joint(0x20 + i));
    for (u32 i = 0; i < 4; ++i) rt::write32(cpu(), slot_joints + 4 * i, joint(0x30 + i));
    for (u32 i = 0; i < 4; ++i) rt::write32(cpu(), options_joints + 4 * i, joint(0x38 + i));
    for (u32 i = 0; i < 8; ++i) rt::write32(cpu(), number_texts + 4 * i, 0x80A60000 + 0x100 * i);
    rt::write32(cpu(), move_cursor_joint, joint(0x3C));
    rt::write32(cpu(), picture_joint, joint(0x3D));
    // The nearest single is about 10.1999998, so widening it gives a different double from 10.2
    // itself.
    rt::write32(cpu(), kAnswerFrame, 0x41233333);  // 10.2
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void single(u32 addr, f32 v) { rt::write32(cpu(), addr, std::bit_cast<u32>(v)); }
  void set(u32 addr, u32 v) { rt::write32(cpu(), addr, v); }
  // Statuses are adjacent halfwords, slot 1's at kAlbum + 0x12A. The cast keeps the bits, so -1 is
  // stored as 0xFFFF.
  void status(u32 s, i16 v) { rt::write16(cpu(), card_status + 2 * s, u16(v)); }
  void check(const std::string& what, u32 addr, std::initializer_list<u32> args) {
    testing::expect_clean_check(bench, checked, what, addr, args);
  }
};

TEST_P(SnapPromptLockstep, AnswerReadingInEveryOrder) {
  // 0x1D3 holds exactly those of the low ten bits that are not in 0x22C, and 0xFFFFFDDF is every
  // bit except 0x220.
  const u32 masks[] = {0x0, 0x20, 0x220, 0x200, 0x8, 0x4, 0xC, 0x22C, 0x20C, 0x10, 0x1D3, 0xFFFFFDDF, 0xFFFFFFFF};
  const u32 highs[] = {0x0, 0xFFFFFFFF};
  // The answer joints as the answer setup leaves them: [4] left or [5] left,
  // or a pair in which neither is joint [5].
  const u32 pairs[][2] = {{joint(0x24), joint(0x25)}, {joint(0x25), joint(0x24)}, {joint(0x40), joint(0x41)}};
  u32 n = 0;
  for (const i32 mode : {0, 1, 2}) {
    for (const u32 cursor : {0u, 1u}) {
      for (const auto& pair : pairs) {
        for (const u32 mask : masks) {
          // The thirteen masks are an odd number, so the alternation shifts by one on each pass
          // and every mask meets both high words.
          const u32 high = highs[n++ % 2];
          set(prompt_mode, u32(mode));
          set(prompt_cursor, cursor);
          set(prompt_joints, pair[0]);
          set(prompt_joints + 4, pair[1]);
          set(message_answer, 0xA5A5A5A5);
          check(fmt::format("mode {} cursor {} left {:#x} input {:#x}:{:#x}", mode, cursor, pair[0], high, mask),
                kReadAnswer, {high, mask});
        }
      }
    }
  }
}

// PowerPC's lfs keeps a signalling NaN as it is, so 0x7F800001 widens to 0x7FF0000020000000, while
// a host conversion may quiet it. A denormal turns into a normal double: 0x00000001 becomes
// 2^-149.
TEST_P(SnapPromptLockstep, TheAnswerFrameIsReadAsTheGuestWidensIt) {
  set(prompt_mode, 1);
  set(prompt_joints, joint(0x24));
  set(prompt_joints + 4, joint(0x25));
  // A denormal, a signalling NaN with payload, a negative zero, the largest
  // single.
  for (const u32 bits : {0x00000001u, 0x007FFFFFu, 0x7F800001u, 0xFFC00123u, 0x80000000u, 0x7F7FFFFFu}) {
    set(kAnswerFrame, bits);
    set(prompt_cursor, 0);
    check(fmt::format("frame {:#010x} right", bits), kReadAnswer, {0, 0x8});
    check(fmt::format("frame {:#010x} left", bits), kReadAnswer, {0, 0x4});
  }
}

TEST_P(SnapPromptLockstep, RenderGatesAtTheirEdges) {
  // The large values expose a state that is cut short or compared as signed. 0x40000006 and
  // 0x80000006 times four both wrap to 0x18, the table offset of state 6, and 0x2A is 32 + 10,
  // which a five-bit shift count would take for state 10.
  const u32 states[] = {0, 1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12, 23, 0xFFFFFFFF, 0x80000000, 0x80000006, 0x7FFFFFFF,
                        0x40000006, 0x2A};
  for (const u32 s : states) {
    set(screen_state, s);
    for (const u32 gate : {kDrawView, kDrawSlots, kDrawOptions})
      check(fmt::format("gate {:#x} state {:#x}", gate, s), gate, {kGObj, 0x8000000F});
  }
  // 0x101 and 2 tell a test for nonzero from a test for one, and 0x101 also tells a byte from a
  // word.
  for (const u32 open : {0u, 1u, 2u, 0xFFFFFFFFu, 0x101u}) {
    set(message_open, open);
    check(fmt::format("message gate open {:#x}", open), kDrawMessage, {kGObj, 3});
  }
}

TEST_P(SnapPromptLockstep, OptionFramesForEveryCursorAndSlot) {
  // The words on both sides of option_joints hold joints too, so indexing it with -1 or 5 would
  // give joint(0x3B) or joint(0x3D) rather than a null.
  for (const i32 cursor : {-1, 0, 1, 2, 3, 4, 5}) {
    for (const i32 s : {0, 1, -1}) {
      for (const u32 confirm : {0u, 1u, 0x100u}) {
        set(option_cursor, u32(cursor));
        set(slot, u32(s));
        set(wait_frames, 0x5A5A);
        check(fmt::format("cursor {} slot {} confirm {:#x}", cursor, s, confirm), kPoseOptions, {confirm});
      }
    }
  }
}

TEST_P(SnapPromptLockstep, AnswerJointsByModeLanguageAndFlags) {
  // 0xFDFFFFBF is every bit except 0x02000040. Joint 0x25 gets the same word with 0x40 flipped, so
  // in each case exactly one of the two joints has that bit.
  const u32 flag_words[] = {0x0, 0x02000000, 0x40, 0x00800040, 0x00800000, 0x02800040, 0xFDFFFFBF};
  for (const i32 mode : {0, 1, 2, 3, -1}) {
    for (const u32 jp : {0u, 1u, 0x100u}) {
      for (const u32 flags : flag_words) {
        set(kReplies, jp);
        set(joint(0x24) + 0x14, flags);
        set(joint(0x25) + 0x14, flags ^ 0x40);
        // Neither 77 nor -77 is among the constants the constructor stores, so writing one of
        // those here would show.
        single(joint(0x24) + 0x38, 77.0f);
        single(joint(0x25) + 0x38, -77.0f);
        set(prompt_cursor, 7);
        set(prompt_joints, 0x11111111);
        set(prompt_joints + 4, 0x22222222);
        check(fmt::format("mode {} jp {:#x} flags {:#x}", mode, jp, flags), kAnswers, {u32(mode)});
      }
    }
  }
}

TEST_P(SnapPromptLockstep, LabelsOverStatesPagesAndCounts) {
  // Signed and unsigned readings part on state -4, page -1 and the counts -9 and -1: unsigned, -4
  // is 0xFFFFFFFC, above every other state in the table.
  const struct {
    i32 state, page, count0, count1, s;
    i16 st0, st1;
  } cases[] = {
      {4, 1, 6, 7, 0, 1, -1}, {5, 0, 4, 7, 1, 1, 1},  {4, 0, 0, 0, 0, 1, 0},    {4, 0, -9, 3, 0, 0, 1},
      {3, 1, 6, 7, 0, 1, 1},  {-4, 1, 6, 7, 0, 1, 1}, {23, 2, 9, -1, 1, -2, 1}, {4, -1, 5, 5, 0, 1, 1},
  };
  for (const auto& k : cases) {
    set(screen_state, u32(k.state));
    set(shown_page, u32(k.page));
    set(snap_count, u32(k.count0));
    set(snap_count + 4, u32(k.count1));
    set(slot, u32(k.s));
    status(0, k.st0);
    status(1, k.st1);
    check(fmt::format("state {} page {} counts {} {} slot {}", k.state, k.page, k.count0, k.count1, k.s), kLabels,
          {});
  }
}

TEST_P(SnapPromptLockstep, GridCursorOverEveryDirection) {
  constexpr u32 kCursor = 0x80A70000;
  const u32 inputs[] = {0x0, 0x1, 0x2, 0x4, 0x8, 0x40, 0x80, 0x3, 0xC, 0xC0, 0x10, 0xFFFFFFFF};
  for (const u32 in : inputs) {
    // The cursor passes through memory, so it is stored again for every n. Its values run below
    // zero and past n, including 8 with n at 0.
    for (const i32 f : {-5, -3, -1, 0, 1, 2, 3, 4, 5, 6, 7, 8}) {
      for (const i32 n : {0, 1, 2, 3, 4, 5, 6, 7, 9}) {
        set(kCursor, u32(f));
        check(fmt::format("input {:#x} f {} n {}", in, f, n), kGrid, {0xFFFFFFFF, in, kCursor, u32(n)});
      }
    }
  }
}

TEST_P(SnapPromptLockstep, ProbeIconsRestAndReset) {
  for (u32 st = 0; st <= 17; ++st) {
    for (const u32 k : {0u, 1u}) {
      set(kReplies + 4, st);
      set(kReplies + 8, 0x8003);
      // The count reply 0x8003 has bit 15 set: as a halfword it is -32765 signed but 32771
      // unsigned.
      check(fmt::format("probe status {} slot {}", st, k), kProbe, {k});
    }
  }
  set(kReplies + 4, 0xFFFFFFF1);
  check("probe status -15", kProbe, {1});
  for (const i16 s0 : {i16(1), i16(0), i16(-2)}) {
    for (const i16 s1 : {i16(1), i16(0), i16(-1)}) {
      // Slot -1 points just below the arrays: the halfword before card_status is the low half of
      // slot 1's snapshot count.
      for (const i32 s : {0, 1, -1}) {
        status(0, s0);
        status(1, s1);
        set(slot, u32(s));
        check(fmt::format("icons {} {} slot {}", s0, s1, s), kIcons, {});
      }
    }
  }
  // No input is set here, so this runs on the album as the loops above leave it, and moving it
  // changes what it covers.
  check("resting options", kRestOptions, {});
  for (const u32 text : {0u, 0x80A61000u}) {
    for (const u32 st : {0u, 12u, 15u}) {
      set(message_text, text);
      set(message_open, 1);
      set(message_timer, 5);
      set(thumbs_left, 3);
      set(screen_state, 16);
      set(slot, 1);
      set(kReplies + 4, st);
      set(kReplies + 8, 5);
      status(0, 1);
      status(1, 1);
      // The open flag, timer, thumbnails left, state and slot all start nonzero, so clearing any
      // of them shows. The statuses start at 1, which none of the probe replies 0, 12 and 15
      // equals.
      check(fmt::format("reset text {:#x} status {}", text, st), kReset, {});
    }
  }
}

// The constructor applies the mode, so each test body runs twice, each time on a new fixture.
INSTANTIATE_TEST_SUITE_P(FpModes, SnapPromptLockstep, ::testing::Values(u8(0), u8(1)));

}  // namespace
}  // namespace korv::game::mn_snap_prompt_lockstep_test
