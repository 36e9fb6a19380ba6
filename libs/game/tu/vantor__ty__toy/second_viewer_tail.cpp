// The developer trophy viewer's frame tail: the orbit angles from the main
// stick, the C stick's orbit inputs, Start's light sets, the joints that
// follow the view, browsing the trophy ring with L and R, Start's view
// reset, and the second controller's view volume nudge before the orbit.
#include "game/records/interface_sound.h"
#include "game/tu/vantor__ty__toy/second_viewer_blocks.h"
#include "ppc/int_ops.h"

namespace korv::game::tu::u_vantor_ty_toy::second_viewer {
namespace {

constexpr u32 kLeft = 0x0001, kRight = 0x0002, kDown = 0x0004, kUp = 0x0008;
constexpr u32 kShoulders = 0x0060;        // R or L
constexpr u32 kStepBack = 0x0441;         // L, X or D-pad left
constexpr u32 kStart = 0x1000;
constexpr u32 kLightSets = 6;
constexpr u32 kIdleAfterStep = 2398;

// The light record and the scene record's joint that follows the trophy.
constexpr u32 kLightSet = toy::lights::light_set;
constexpr u32 kLightPitch = toy::lights::pitch, kLightYaw = toy::lights::yaw;
constexpr u32 kShownJoint = toy::scene::shown_joint;

// The trophy ring and its nodes.
constexpr u32 kBefore = toy::ring::before, kAfter = toy::ring::after, kCurrent = toy::ring::current;
constexpr u32 kPosition = toy::ring::position;
constexpr u32 kNodePrev = toy::ring_node::prev, kNodeNext = toy::ring_node::next;
constexpr u32 kNodeFile = toy::ring_node::file_name, kNodeRoot = toy::ring_node::root_name;
constexpr u32 kNodeId = toy::ring_node::trophy_id, kNodeArchive = toy::ring_node::archive;
// A list of this many trophies or fewer keeps every trophy loaded.
constexpr u32 kLoadedWindow = 3;

// The second controller, read directly.
constexpr u32 kSecondPad = at::TUL_PadCopyStatus + kPadStride;

u32 half(Cpu& cpu, u32 addr) { return u32(i32(i16(rt::read16(cpu, addr)))); }
u32 sda_word(Cpu& cpu, u32 global) { return rt::read32(cpu, sda_address(cpu, global)); }
u32 report_format(Blocks& b, u32 format) { return b.g(29) + (format - at::_Toy_str_TyLight_dat); }

// A trophy loaded into ring node r21 (id in r24) from check block t: its
// file record, the node's old archive released, the new one loaded with
// its root symbol into the frame word at r1 + slot.
u32 reload_node(Blocks& b, u32 t, u32 slot, u32 next) {
  Cpu& cpu = b.cpu;
  auto& g = b.r.gpr;
  g[3] = g[24];
  b.call(at::Toy_8030813C, t);
  g[0] = rt::read32(cpu, g[21] + kNodeArchive);
  g[23] = g[3];
  if (!b.zero_word(g[0])) {
    g[3] = g[0];
    b.call(at::lbArchive_80016EFC, t + 0x18);
    g[0] = 0;
    rt::write32(cpu, g[21] + kNodeArchive, g[0]);
  }
  g[0] = g[23] + toy::file_record::file_name;
  b.r.cr &= ~rt::cr_bit(6);
  rt::write32(cpu, g[21] + kNodeFile, g[0]);
  g[0] = g[23] + toy::file_record::root_name;
  g[4] = g[1] + slot;
  rt::write32(cpu, g[21] + kNodeRoot, g[0]);
  g[6] = 0;
  rt::write16(cpu, g[21] + kNodeId, u16(g[24]));
  g[3] = rt::read32(cpu, g[21] + kNodeFile);
  g[5] = rt::read32(cpu, g[21] + kNodeRoot);
  b.call(at::lbArchive_LoadSymbols, t + 0x4C);
  rt::write32(cpu, g[21] + kNodeArchive, g[3]);
  return next;
}

// The node at ring + field loses its archive, if it has one (the free
// returns to `after`).
void release_node(Blocks& b, u32 field, u32 after) {
  Cpu& cpu = b.cpu;
  auto& g = b.r.gpr;
  g[3] = rt::read32(cpu, g[22] + field);
  g[3] = rt::read32(cpu, g[3] + kNodeArchive);
  if (b.zero_word(g[3])) return;
  b.call(at::lbArchive_80016EFC, after);
  g[3] = rt::read32(cpu, g[22] + field);
  g[0] = 0;
  rt::write32(cpu, g[3] + kNodeArchive, g[0]);
}

// One ring pointer moved along its node's link.
void follow(Blocks& b, u32 field, u32 link) {
  Cpu& cpu = b.cpu;
  auto& g = b.r.gpr;
  g[3] = rt::read32(cpu, g[22] + field);
  g[0] = rt::read32(cpu, g[3] + link);
  rt::write32(cpu, g[22] + field, g[0]);
}
void move_window(Blocks& b, u32 link) {
  follow(b, kCurrent, link);
  follow(b, kBefore, link);
  follow(b, kAfter, link);
}

// One view volume nudge of the second controller: the two extents got,
// set back moved by the step (fadds or fsubs), and reported.
u32 nudge_pair(Blocks& b, u32 first, u32 second, u32 set_first, u32 set_second, u32 format, bool add, u32 block) {
  auto& g = b.r.gpr;
  auto move = [&](f64 v) { return add ? ppc::fadds(v, b.F(0)) : ppc::fsubs(v, b.F(0)); };
  if (first != 0) {
    g[3] = g[28];
    b.call(first, block + 0x08);
    b.fmr(27, 1);
    g[3] = g[28];
    b.call(second, block + 0x14);
    block += 0x14;
    b.lfs_k(0, at::extent_step);
    g[3] = g[28];
    b.set(27, move(b.F(27)));
    b.set(28, move(b.F(1)));
  } else {
    b.lfs_k(0, at::extent_step);
    g[3] = g[28];
    b.set(29, move(b.F(29)));
    b.set(30, move(b.F(30)));
  }
  const u32 low = first != 0 ? 27 : 29, high = first != 0 ? 28 : 30;
  b.fmr(1, low);
  b.call(set_first, block + 0x18);
  b.fmr(1, high);
  g[3] = g[28];
  b.call(set_second, block + 0x24);
  if (first != 0) {
    b.fmr(1, low);
    b.fmr(2, high);
  } else {
    b.fmr(2, high);
    b.fmr(1, low);
  }
  g[3] = report_format(b, format);
  b.r.cr |= rt::cr_bit(6);
  return b.call(at::OSReport, block + 0x38);
}

}  // namespace

u32 tail_blocks(Blocks& b, u32 pc) {
  Cpu& cpu = b.cpu;
  auto& g = b.r.gpr;
  switch (pc) {
    // In the free view a single D-pad direction held alone asks the saved
    // language, whose answer nothing uses.
    case 0x8030D4C8:
      if (b.byte_nonzero(kState, 0)) return 0x8030D780;
      b.poll(kPadHeld, 0x8030D500);
      ppc::cmplw(b.r, 0, g[21], kUp);
      if (g[21] != kUp) {
        b.poll(kPadHeld, 0x8030D59C);
        ppc::cmplw(b.r, 0, g[21], kDown);
        if (g[21] != kDown) {
          b.poll(kPadHeld, 0x8030D638);
          ppc::cmplw(b.r, 0, g[21], kLeft);
          if (g[21] != kLeft) {
            b.poll(kPadHeld, 0x8030D6D4);
            ppc::cmplw(b.r, 0, g[21], kRight);
            if (g[21] != kRight) return 0x8030D780;
          }
        }
      }
      g[0] = sda_word(cpu, toy::sbss::_Toy_sbss_804D6E60);
      ppc::cmpw(b.r, 0, g[0], 1);
      if (g[0] == 1) {
        b.call(at::lbLang_IsSavedLanguageJP, 0x8030D778);
        return 0x8030D780;
      }
      if (i32(g[0]) < 1) {
        ppc::cmpw(b.r, 0, g[0], 0);
        if (i32(g[0]) < 0) return 0x8030D780;
        b.call(at::lbLang_IsSavedLanguageJP, 0x8030D770);
        return 0x8030D780;
      }
      ppc::cmpw(b.r, 0, g[0], 3);
      if (i32(g[0]) >= 3) return 0x8030D780;
      return b.call(at::lbLang_IsSavedLanguageJP, 0x8030D780);

    // The orbit angles: yaw and pitch less the rate times the main stick,
    // the pitch held within its limits, the yaw wrapped once, both copied
    // to the light record.
    case 0x8030D780:
      b.lfs_k(1, at::orbit_rate);
      b.lfs(0, g[27] + kYaw);
      b.set(0, ppc::fnmsubs(b.F(1), b.F(30), b.F(0)));
      b.stfs(0, g[27] + kYaw);
      b.lfs(0, g[27] + kPitch);
      b.set(0, ppc::fnmsubs(b.F(1), b.F(29), b.F(0)));
      b.stfs(0, g[27] + kPitch);
      b.lfs(1, g[27] + kPitch);
      b.lfs_k(0, at::tilt_min);
      if (b.less(b.F(1), b.F(0))) b.stfs(0, g[27] + kPitch);
      b.lfs(1, g[27] + kPitch);
      b.lfs_k(0, at::tilt_max);
      if (b.greater(b.F(1), b.F(0))) b.stfs(0, g[27] + kPitch);
      b.lfs(1, g[27] + kYaw);
      b.lfs_k(0, at::turn_low);
      if (b.less(b.F(1), b.F(0))) {
        b.lfs_k(0, at::turn_period);
        b.set(0, ppc::fadds(b.F(1), b.F(0)));
        b.stfs(0, g[27] + kYaw);
      }
      b.lfs(1, g[27] + kYaw);
      b.lfs_k(0, at::turn_period);
      if (b.greater(b.F(1), b.F(0))) {
        b.set(0, ppc::fsubs(b.F(1), b.F(0)));
        b.stfs(0, g[27] + kYaw);
      }
      b.lfs(0, g[27] + kYaw);
      b.stfs(0, g[25] + kLightYaw);
      b.lfs(0, g[27] + kPitch);
      b.stfs(0, g[25] + kLightPitch);
      return kTail;

    // The C stick's orbit inputs; Start steps the light set.
    case kTail:
      g[3] = 0;
      b.lfs_k(0, at::pan_rate);
      g[4] = 0;
      b.set(27, ppc::fmuls(b.F(0), b.F(28)));
      b.set(28, ppc::fmuls(b.F(0), b.F(31)));
      b.poll(kPadPressed, 0x8030D840);
      if (!b.polled(kStart)) return 0x8030D8E4;
      g[4] = 0;
      rt::write32(cpu, g[27] + kIdle, g[4]);
      g[3] = rt::read32(cpu, g[25] + kLightSet);
      g[0] = g[3] + 1;
      rt::write32(cpu, g[25] + kLightSet, g[0]);
      g[0] = rt::read32(cpu, g[25] + kLightSet);
      ppc::cmpw(b.r, 0, g[0], kLightSets);
      if (g[0] == kLightSets) rt::write32(cpu, g[25] + kLightSet, g[4]);
      g[3] = rt::read32(cpu, g[25] + kLightSet);
      b.call(at::Toy_80306D70, 0x8030D8DC);
      g[3] = rt::read32(cpu, g[25] + kLightSet);
      return b.call(at::_Toy_803075E8, 0x8030D8E4);
    case 0x8030D8E4:
      g[3] = g[28];
      return b.call(at::_Toy_80308DC8, 0x8030D8EC);

    // L or R newly pressed: a step through the trophy ring.
    case 0x8030D8EC: {
      b.poll(kPadPressed, 0x8030D918);
      if (!b.polled(kShoulders)) return kNudge;
      g[3] = 0;
      g[22] = sda_word(cpu, toy::sbss::Toy_sbss_804D6EE0);
      b.poll(kPadPressed, 0x8030D9B8);
      const bool back = b.polled(kStepBack);
      g[3] = interface_sound::kStep;
      return b.call(at::lbAudioAx_80024030, back ? 0x8030DA30 : 0x8030DC34);
    }

    // The previous trophy: the position back by one, wrapping to the end.
    case 0x8030DA30:
      g[3] = half(cpu, g[22] + kPosition);
      g[0] = g[3] - 1;
      rt::write16(cpu, g[22] + kPosition, u16(g[0]));
      g[0] = half(cpu, g[22] + kPosition);
      ppc::cmpw(b.r, 0, g[0], 0);
      if (i32(g[0]) < 0) {
        b.count_query(0x8030DA48, 3);
        g[0] = g[3] - 1;
        rt::write16(cpu, g[22] + kPosition, u16(g[0]));
      }
      b.count_query(0x8030DA7C, 0);
      ppc::cmpw(b.r, 0, g[0], kLoadedWindow);
      if (i32(g[0]) <= i32(kLoadedWindow)) {
        follow(b, kCurrent, kNodePrev);
        return 0x8030DE5C;
      }
      g[3] = half(cpu, g[22] + kPosition);
      g[0] = ppc::record(b.r, ppc::addc(b.r, g[3], 0xFFFFFFFF));
      if (i32(g[0]) >= 0) {
        g[4] = sda_word(cpu, toy::sbss::Toy_sbss_804D6EDC);
        g[0] = g[3] << 1;
        g[3] = rt::read32(cpu, g[22] + kBefore);
        g[4] += g[0];
        g[24] = half(cpu, g[4] - 2);
        g[21] = rt::read32(cpu, g[3] + kNodePrev);
        reload_node(b, 0x8030DB84, 396, 0x8030DBD4);
      } else {
        b.count_query(0x8030DABC, 4);
        g[0] = half(cpu, g[22] + kPosition);
        g[3] = rt::read32(cpu, g[22] + kBefore);
        g[4] += g[0];
        g[5] = sda_word(cpu, toy::sbss::Toy_sbss_804D6EDC);
        g[0] = g[4] - 1;
        g[21] = rt::read32(cpu, g[3] + kNodePrev);
        g[0] <<= 1;
        g[24] = half(cpu, g[5] + g[0]);
        reload_node(b, 0x8030DB10, 400, 0x8030DBD4);
      }
      release_node(b, kAfter, 0x8030DBE8);
      move_window(b, kNodePrev);
      return 0x8030DE5C;

    // The next trophy: the position on by one, wrapping to the start.
    case 0x8030DC34:
      g[3] = half(cpu, g[22] + kPosition);
      g[0] = g[3] + 1;
      rt::write16(cpu, g[22] + kPosition, u16(g[0]));
      b.count_query(0x8030DC40, 3);
      g[0] = half(cpu, g[22] + kPosition);
      ppc::cmpw(b.r, 0, g[0], g[3]);
      if (i32(g[0]) >= i32(g[3])) {
        g[0] = 0;
        rt::write16(cpu, g[22] + kPosition, u16(g[0]));
      }
      b.count_query(0x8030DC80, 0);
      ppc::cmpw(b.r, 0, g[0], kLoadedWindow);
      if (i32(g[0]) <= i32(kLoadedWindow)) {
        follow(b, kCurrent, kNodeNext);
        return 0x8030DE5C;
      }
      b.count_query(0x8030DCB4, 3);
      g[5] = half(cpu, g[22] + kPosition);
      g[0] = g[5] + 1;
      ppc::cmpw(b.r, 0, g[0], g[3]);
      if (i32(g[0]) < i32(g[3])) {
        g[4] = sda_word(cpu, toy::sbss::Toy_sbss_804D6EDC);
        g[0] = g[5] << 1;
        g[3] = rt::read32(cpu, g[22] + kAfter);
        g[4] += g[0];
        g[24] = half(cpu, g[4] + 2);
        g[21] = rt::read32(cpu, g[3] + kNodeNext);
        reload_node(b, 0x8030DDB8, 388, 0x8030DE08);
      } else {
        b.count_query(0x8030DCF0, 4);
        g[0] = half(cpu, g[22] + kPosition);
        g[3] = rt::read32(cpu, g[22] + kAfter);
        g[0] -= g[4];
        g[4] = sda_word(cpu, toy::sbss::Toy_sbss_804D6EDC);
        g[0] <<= 1;
        g[21] = rt::read32(cpu, g[3] + kNodeNext);
        g[3] = g[4] + g[0];
        g[24] = half(cpu, g[3] + 2);
        reload_node(b, 0x8030DD44, 392, 0x8030DE08);
      }
      release_node(b, kBefore, 0x8030DE1C);
      move_window(b, kNodeNext);
      return 0x8030DE5C;

    // After a step: the view reset and settled, the new trophy shown.
    case 0x8030DE5C:
      g[3] = 0;
      b.call(at::_Toy_80307828, 0x8030DE64);
      b.lfs_k(1, at::zero_ref);
      b.fmr(2, 1);
      b.call(at::_Toy_8030715C, 0x8030DE70);
      g[0] = kIdleAfterStep;
      rt::write32(cpu, g[27] + kIdle, g[0]);
      g[3] = rt::read32(cpu, g[22] + kCurrent);
      b.call(at::Toy_803087F4, 0x8030DE80);
      g[3] = rt::read32(cpu, g[22] + kCurrent);
      g[3] = half(cpu, g[3] + kNodeId);
      b.call(at::_Toy_803084A0, 0x8030DE8C);
      g[4] = rt::read32(cpu, g[22] + kCurrent);
      g[3] = rt::read32(cpu, g[26] + kShownJoint);
      g[4] = half(cpu, g[4] + kNodeId);
      return b.call(at::Toy_803083D8, kNudge);

    // Start resets the view; the second controller reports or nudges the
    // view volume, else the frame ends with the orbit.
    case kNudge:
      b.poll(kPadPressed, 0x8030DEC8);
      if (b.polled(kStart)) {
        g[3] = 0;
        b.call(at::_Toy_80307828, 0x8030DF40);
      }
      g[3] = g[28];
      b.call(at::TUL_CObjGetTop, 0x8030DF48);
      b.fmr(29, 1);
      g[3] = g[28];
      b.call(at::TUL_CObjGetBottom, 0x8030DF54);
      b.fmr(30, 1);
      g[3] = g[28];
      b.call(at::TUL_CObjGetRight, 0x8030DF60);
      b.fmr(31, 1);
      g[3] = g[28];
      b.call(at::TUL_CObjGetLeft, 0x8030DF6C);
      g[3] = at::TUL_PadCopyStatus;
      b.fmr(4, 1);
      if (ppc::record(b.r, g[0] = rt::read32(cpu, kSecondPad + kPadPressed) & kStart) != 0) {
        b.fmr(2, 30);
        b.fmr(1, 29);
        g[3] = report_format(b, at::extents_report_format);
        b.r.cr |= rt::cr_bit(6);
        b.fmr(3, 31);
        b.call(at::OSReport, 0x8030DF9C);
        return kEpilogue;
      }
      g[3] = rt::read32(cpu, g[3] + kPadStride + kPadHeld);
      if (ppc::record(b.r, g[0] = g[3] & kUp) != 0)
        return nudge_pair(b, 0, 0, at::TUL_CObjSetTop, at::TUL_CObjSetBottom, at::top_bottom_report_format, true,
                          0x8030DFAC);
      if (ppc::record(b.r, g[0] = g[3] & kDown) != 0)
        return nudge_pair(b, 0, 0, at::TUL_CObjSetTop, at::TUL_CObjSetBottom, at::top_bottom_report_format, false,
                          0x8030DFF0);
      if (ppc::record(b.r, g[0] = g[3] & kLeft) != 0)
        return nudge_pair(b, at::TUL_CObjGetRight, at::TUL_CObjGetLeft, at::TUL_CObjSetRight, at::TUL_CObjSetLeft,
                          at::right_left_report_format, false, 0x8030E034);
      if (ppc::record(b.r, g[0] = g[3] & kRight) != 0)
        return nudge_pair(b, at::TUL_CObjGetRight, at::TUL_CObjGetLeft, at::TUL_CObjSetRight, at::TUL_CObjSetLeft,
                          at::right_left_report_format, true, 0x8030E08C);
      b.fmr(1, 27);
      b.fmr(2, 28);
      return b.call(at::_Toy_8030715C, kEpilogue);

    // The return blocks of the reports only branch to the epilogue.
    case 0x8030DF9C:
    case 0x8030DFE4:
    case 0x8030E028:
    case 0x8030E080:
    case 0x8030E0D8:
      return kEpilogue;
    default:
      return kNotMine;
  }
}

}  // namespace korv::game::tu::u_vantor_ty_toy::second_viewer
