// The album's entry on the port fixture: the menu change, the pending save
// finished before the record is cleared, the archive's 21 sections passed
// in registers and the frame's parameter area, the joints found per model
// (the view's joint 1 only on the way to the placeholder), the hidden
// joints, the option entries placed by the fused step, the texts, the
// message model's pose and the leaving proc's run phase.
#include <gtest/gtest.h>

#include <cmath>

#include "mn_snap_fixture.h"

namespace korv::game::mn_snap_entry_test {
namespace {

using namespace mn_snap_fixture;  // NOLINT: the fixture's names are the test's vocabulary

constexpr u32 kArchive = 0x806D0000;
// After the entry, the byte at kMenuState holds the new menu, 25, the byte at +1 the menu that was
// current before, 9, and the u16 at +2 is 0.
constexpr u32 kMenuState = 0x804A04F0, kInputLock = 0x804D6BC8, kPhase = 0x804D783C;
constexpr u32 kGObjs = 0x806A0000, kRoots = 0x806B0000, kTexts = 0x806C0000, kProcs = 0x806E0000;
// Roots lie 0x10000 apart, which leaves a tree room for 0x100 joints of 0x100 bytes: joint 13 of
// root 0 is at 0x806B0D00.
constexpr u32 root(u32 n) { return kRoots + 0x10000 * n; }
// Joint i of the tree whose root is r.
constexpr u32 tree_joint(u32 r, u32 i) { return r + 0x100 * i; }

// Runs the entry with callees that hand out numbered objects, so that a handle found in the record
// or the log tells which creation call it came from. The constructor fills memory with values the
// entry has to replace, which must be in place before run().
struct Entry : Album {
  // The counters number objects in the order they are made, so the tests fix that order too: roots
  // 0 to 2 are the view, slot and options models, 3 to 7 the option entries, 8 the picture and 9
  // the message.
  u32 gobjs = 0, roots = 0, texts = 0, procs = 0;
  std::vector<std::vector<u32>> found;  // the argument words of each joint search
  std::vector<u32> sections;

  Entry() : Album({fn::entry}) {
    set(0x804D6BB8, kArchive);
    rt::write8(cpu(), kMenuState, 9);
    rt::write8(cpu(), kMenuState + 1, 0xEE);
    rt::write16(cpu(), kMenuState + 2, 0xBEEF);
    set(kPhase, 0xFFFFFFFE);
    // The record starts with a non-zero pattern, so a field that reads 0 afterwards was really
    // cleared. The image buffer word follows directly at base + 0x180 and would be lost if the
    // clear ran past 0x180 bytes.
    for (u32 w = 0; w < 0x180; w += 4) set(rec::base + w, 0xEEEEEEEE);
    set(rec::image_buffers, 0x80900000);
    answer[fn::memzero] = [this](rt::Cpu& c) {
      for (u32 w = 0; w < c.regs.gpr[4]; w += 4) rt::write32(c, c.regs.gpr[3] + w, 0);
    };
    answer[fn::gobj_create] = [this](rt::Cpu& c) { c.regs.gpr[3] = kGObjs + 0x100 * gobjs++; };
    answer[fn::load_joint] = [this](rt::Cpu& c) { c.regs.gpr[3] = root(roots++); };
    answer[fn::text_create] = [this](rt::Cpu& c) { c.regs.gpr[3] = kTexts + 0x100 * texts++; };
    // Byte 0x0D starts as 0xC5. Putting 2, the low two bits of the word at kPhase, into bits 4 and
    // 5 turns it into 0xE5, while an untouched byte stays 0xC5.
    answer[fn::setup_proc] = [this](rt::Cpu& c) {
      const u32 p = kProcs + 0x100 * procs++;
      rt::write8(c, p + 0x0D, 0xC5);
      c.regs.gpr[3] = p;
    };
    f.stub(fn::find_joints, [this](rt::Cpu& c) {
      std::vector<u32> words;
      // r3 to r10 are the eight integer argument registers of the PowerPC calling convention;
      // further words lie in the caller's parameter area from r1 + 8.
      for (u32 n = 3; n <= 10; ++n) words.push_back(c.regs.gpr[n]);
      // The list ends at the first -1: in the registers or in the parameter area.
      if (const auto end = std::find(words.begin(), words.end(), 0xFFFFFFFF); end != words.end())
        words.erase(end + 1, words.end());
      else
        for (u32 s = 0; words.back() != 0xFFFFFFFF; s += 4) words.push_back(rt::read32(c, c.regs.gpr[1] + 8 + s));
      found.push_back(words);
      // words[0] is the root and words[1] the output array, so the indices start at 2. In the
      // view's list the ninth index, joint 1, lands at thumb_joints + 0x20, which is slot_joints;
      // the slot model's own search later overwrites it.
      for (size_t i = 2; words[i] != 0xFFFFFFFF; ++i)
        rt::write32(c, words[1] + 4 * u32(i - 2), tree_joint(words[0], words[i]));
      log.push_back("find");
    });
    f.stub(fn::load_sections, [this](rt::Cpu& c) {
      for (u32 n = 3; n <= 10; ++n) sections.push_back(c.regs.gpr[n]);
      for (u32 s = 0; sections.back() != 0; s += 4) sections.push_back(rt::read32(c, c.regs.gpr[1] + 8 + s));
      // This condition register bit tells a variadic callee that floats were passed in registers.
      // The constructor sets the whole register to ones, so the entry must clear the bit itself.
      EXPECT_EQ(c.regs.cr & 0x02000000, 0u);
      log.push_back("load_sections");
    });
    // The view's joint 1 carries the placeholder picture; joints 12 and 13
    // the cursors' texture animations.
    const u32 view1 = tree_joint(root(0), 1);
    set(view1 + 0x18, 0x806F0000);
    set(0x806F0008, 0x806F0100);
    set(0x806F0108, 0x806F0200);
    set(0x806F0258, 0x806F0300);
    set(0x806F0300, 0x80AA0000);
    // For joint 12 the chain ends at 0x806F1300 and for joint 13 at 0x806F2300, the addresses that
    // aobj_set is expected to receive.
    for (const u32 i : {12u, 13u}) {
      const u32 j = tree_joint(root(0), i), t = 0x806F1000 + 0x1000 * (i - 12);
      set(j + 0x18, t);
      set(t + 0x08, t + 0x100);
      set(t + 0x108, t + 0x200);
      set(t + 0x264, t + 0x300);
    }
    // Options joints 7 and 8: the first two option places.
    const u32 j7 = tree_joint(root(2), 7), j8 = tree_joint(root(2), 8);
    // The two places differ on all three axes, and steps such as 1.1 - 1.0 are not exact in
    // binary, so a product rounded before the addition can give other bits than a fused one.
    f.set_f32(j7 + 0x38, 1.0f);
    f.set_f32(j7 + 0x3C, 2.0f);
    f.set_f32(j7 + 0x40, -0.3f);
    f.set_f32(j8 + 0x38, 1.1f);
    f.set_f32(j8 + 0x3C, 2.5f);
    f.set_f32(j8 + 0x40, 7.7f);
    f.set_f32(root(1) + 0x38, 99.0f);
    cpu().regs.cr = 0xFFFFFFFF;
  }
};

TEST(MnSnapEntry, BookkeepingSaveAndClearComeFirst) {
  Entry a;
  a.run(fn::entry);
  EXPECT_EQ(rt::read8(a.cpu(), kMenuState), 25u);
  EXPECT_EQ(rt::read8(a.cpu(), kMenuState + 1), 9u);
  EXPECT_EQ(rt::read16(a.cpu(), kMenuState + 2), 0u);
  EXPECT_EQ(rt::read16(a.cpu(), kInputLock), 5u);
  // The sections are stored into the record, so their loading has to follow the clear, or the
  // clear would wipe the pointers again.
  const std::vector<std::string> head(a.log.begin(), a.log.begin() + 3);
  EXPECT_EQ(head, (std::vector<std::string>{"finish_save", "memzero 0x804a0a10 0x180", "load_sections"}));
  EXPECT_EQ(a.u32_at(rec::wait_frames), 6u);
  EXPECT_EQ(a.u32_at(rec::screen_state), 0u);
  EXPECT_EQ(a.u32_at(rec::image_buffers), 0x80900000u) << "the buffers are not the album's to clear";
  EXPECT_EQ(a.u32_at(rec::base + 0x138), 0u);
}

TEST(MnSnapEntry, SectionsGoInRegistersThenTheParameterArea) {
  Entry a;
  a.run(fn::entry);
  ASSERT_EQ(a.sections.size(), 44u);
  EXPECT_EQ(a.sections[0], kArchive);
  const u32 names[] = {0x803F02EC, 0x803F0304, 0x803F0320, 0x803F0340, 0x803F0364, 0x803F037C, 0x803F0398,
                       0x803F03B8, 0x803F03DC, 0x803F03F8, 0x803F0418, 0x803F043C, 0x803F0460, 0x803F047C,
                       0x803F0494, 0x803F04B0, 0x803F04D0, 0x803F04F4, 0x803F050C, 0x803F0528, 0x803F0548};
  const u32 outs[] = {0x18, 0x1C, 0x20, 0x24, 0x28, 0x2C, 0x30, 0x34, 0x38, 0x3C, 0x40,
                      0x44, 0x48, 0x58, 0x5C, 0x60, 0x64, 0x68, 0x6C, 0x70, 0x74};
  // Registers hold eight words, so the split falls inside the fourth pair: its output address is
  // in r10 and its name is the first word of the parameter area.
  for (u32 i = 0; i < 21; ++i) {
    EXPECT_EQ(a.sections[1 + 2 * i], rec::base + outs[i]) << i;
    EXPECT_EQ(a.sections[2 + 2 * i], names[i]) << i;
  }
  EXPECT_EQ(a.sections[43], 0u);
}

TEST(MnSnapEntry, JointsOfEachModelAndTheHiddenOnes) {
  Entry a;
  a.run(fn::entry);
  ASSERT_EQ(a.found.size(), 4u);
  EXPECT_EQ(a.found[0], (std::vector<u32>{root(0), rec::thumb_joints, 8, 9, 10, 11, 12, 13, 6, 2, 1, 0xFFFFFFFF}));
  EXPECT_EQ(a.found[1], (std::vector<u32>{root(1), rec::slot_joints, 1, 2, 3, 4, 0xFFFFFFFF}));
  EXPECT_EQ(a.found[2], (std::vector<u32>{root(2), rec::options_joints, 0, 1, 7, 8, 0xFFFFFFFF}));
  EXPECT_EQ(a.found[3],
            (std::vector<u32>{root(9), rec::message_joints, 0, 2, 4, 5, 6, 7, 8, 10, 11, 13, 0xFFFFFFFF}));
  EXPECT_EQ(a.u32_at(rec::slot_joints), tree_joint(root(1), 1)) << "the slot model's joint 1 replaces the view's";
  EXPECT_EQ(a.u32_at(rec::placeholder_image), 0x80AA0000u);
  EXPECT_EQ(a.u32_at(rec::picture_joint), root(8));
  // These three words are the gap between outputs 0x48 and 0x58 in the section list, so they keep
  // the 0 from the clear.
  for (const u32 w : {0x4Cu, 0x50u, 0x54u}) EXPECT_EQ(a.u32_at(rec::base + w), 0u);
  EXPECT_EQ(a.u32_at(rec::message_open), 0u);
  // A count of exactly 1 catches both a missing and a repeated call.
  for (const std::string& hidden : {fmt::format("set_all {:#x} 0x10", tree_joint(root(0), 6)),
                                   fmt::format("set_all {:#x} 0x10", tree_joint(root(0), 13)),
                                   fmt::format("set_all {:#x} 0x10", root(8)), std::string("aobj_set 0x806f1300 0x20000000"),
                                   std::string("aobj_set 0x806f2300 0x20000000")})
    EXPECT_EQ(std::count(a.log.begin(), a.log.end(), hidden), 1) << hidden;
  for (const std::string& posed : {fmt::format("req_all {:#x} 0", root(0)), fmt::format("req_all {:#x} 0", root(1)),
                                  fmt::format("req_all {:#x} 0", root(2)), fmt::format("req_all {:#x} 10", root(9))})
    EXPECT_EQ(std::count(a.log.begin(), a.log.end(), posed), 1) << posed;
  EXPECT_EQ(std::count(a.log.begin(), a.log.end(), fmt::format("anim_all {:#x}", root(0))), 0);
  EXPECT_EQ(a.f32_at(root(1) + 0x38), 3.3f);
  const std::vector<std::string> links = {"gx_link 0x806a0000 0x80253db4 0x4 0x80", "gx_link 0x806a0100 0x80253de8 0x4 0x80",
                                          "gx_link 0x806a0200 0x80253e1c 0x6 0x80", "gx_link 0x806a0300 0x80253e5c 0x6 0x80"};
  std::vector<std::string> seen;
  for (const auto& l : a.log)
    if (l.rfind("gx_link", 0) == 0) seen.push_back(l);
  EXPECT_EQ(seen, links);
}

TEST(MnSnapEntry, OptionEntriesFollowTheFusedStep) {
  Entry a;
  a.run(fn::entry);
  const f32 first[3] = {1.0f, 2.0f, -0.3f}, second[3] = {1.1f, 2.5f, 7.7f};
  for (u32 i = 0; i < 5; ++i) {
    const u32 inst = root(3 + i);
    EXPECT_EQ(a.u32_at(rec::option_joints + 4 * i), inst);
    for (u32 c = 0; c < 3; ++c) {
      const f32 d = second[c] - first[c];
      // Bits are compared, since == takes -0 and 0 as equal. Entry 0 sits on the first place, and
      // entry 4 gets 0.5 * 4 + 2 = 4 on the second axis.
      EXPECT_EQ(std::bit_cast<u32>(a.f32_at(inst + 0x38 + 4 * c)), std::bit_cast<u32>(std::fmaf(d, f32(i), first[c])))
          << i << " " << c;
    }
    EXPECT_EQ(std::count(a.log.begin(), a.log.end(), fmt::format("add_child {:#x} {:#x}", root(2), inst)), 1);
  }
}

TEST(MnSnapEntry, TextsAndTheLeavingProc) {
  Entry a;
  a.run(fn::entry);
  struct Place {
    u32 field;
    f32 x, y, z, sx, sy;
  } places[] = {{rec::number_texts, -11.2f, -2.6f, 19.8f, 0.028f, 0.031f},
                {rec::number_texts + 4, -11.2f, 4.4f, 19.8f, 0.028f, 0.031f},
                {rec::number_texts + 8, 10.9f, -2.6f, 19.8f, 0.028f, 0.031f},
                {rec::number_texts + 12, 10.9f, 4.4f, 19.8f, 0.028f, 0.031f},
                {rec::count_texts, -11.6f, 9.0f, 17.3f, 0.045f, 0.045f},
                {rec::count_texts + 4, 11.0f, 9.0f, 17.3f, 0.045f, 0.045f},
                {rec::page_text, -1.8f, 9.2f, 17.0f, 0.04f, 0.04f},
                {rec::page_count_text, 1.6f, 9.2f, 17.0f, 0.04f, 0.04f}};
  for (u32 n = 0; n < 8; ++n) {
    const Place& p = places[n];
    const u32 t = a.u32_at(p.field);
    EXPECT_EQ(t, kTexts + 0x100 * n);
    EXPECT_EQ(a.f32_at(t), p.x);
    EXPECT_EQ(a.f32_at(t + 4), p.y);
    EXPECT_EQ(a.f32_at(t + 8), p.z);
    EXPECT_EQ(a.f32_at(t + 0x24), p.sx);
    EXPECT_EQ(a.f32_at(t + 0x28), p.sy);
    EXPECT_EQ(rt::read8(a.cpu(), t + 0x4A), 1u);
  }
  // The labels are written once the texts exist, before the message model.
  const auto labels = std::find(a.log.begin(), a.log.end(), "labels");
  const auto message = std::find(a.log.begin(), a.log.end(), "gx_link 0x806a0300 0x80253e5c 0x6 0x80");
  // find gives end() when labels was never called, and end() is not less than any position, so a
  // missing call fails here too.
  EXPECT_LT(labels, message);
  EXPECT_EQ(a.log.back(), "setup_proc 0x806a0400 0x80257d7c 0x0");
  EXPECT_EQ(std::count(a.log.begin(), a.log.end(), "gobj_create 0x0 0x1 0x80"), 1);
  // The leaving proc takes the scheduler's run phase; the main proc keeps its field.
  EXPECT_EQ(rt::read8(a.cpu(), kProcs + 0x100 + 0x0D), 0xE5u);
  EXPECT_EQ(rt::read8(a.cpu(), kProcs + 0x0D), 0xC5u);
  EXPECT_EQ(std::count(a.log.begin(), a.log.end(), "setup_proc 0x806a0000 0x802545c4 0x0"), 1);
}

}  // namespace
}  // namespace korv::game::mn_snap_entry_test
