#pragma once
// The CPU player's command pushes as its decisions make them: each push is
// one guest call of a command writer (one byte, a command with its argument,
// a command with two), from the writer's call site numbered from the start
// of the pushing function's code, and the fixed sequences that several of
// them push.
#include "game/port.h"
#include "game/shared/cpu_command_sequences.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01 {

template <u32 Self>
struct Pushes {
  Cpu& cpu;
  u32 fp;

  void byte(u32 site, u32 b) const { cpu_command_sequences::push_byte_at<Self>(cpu, site, fp, b); }
  void pair(u32 site, u32 command, u32 argument) const {
    cpu_command_sequences::push_pair_at<Self>(cpu, site, fp, command, argument);
  }
  void triple(u32 site, u32 command, u32 a, u32 b) const {
    cpu_command_sequences::push_triple_at<Self>(cpu, site, fp, command, a, b);
  }

  // Stick neutral, then held 80 against the facing for 11 frames, which
  // turns the fighter round; eight pairs from `pairs`, the end byte at `end`.
  void turn_back(u32 pairs, u32 end) const {
    pair(pairs, 0x80, 0x00);
    pair(pairs + 1, 0x81, 0x00);
    pair(pairs + 2, 0x8E, 0x01);
    pair(pairs + 3, 0x91, 0xB0);
    pair(pairs + 4, 0x8E, 0x01);
    pair(pairs + 5, 0x81, 0x00);
    pair(pairs + 6, 0x8E, 0x0A);
    pair(pairs + 7, 0x80, 0x00);
    byte(end, 0x7F);
  }

  // One neutral frame, then one frame at full tilt in the facing direction;
  // six pairs from `pairs`.
  void forward_flick(u32 pairs, u32 end) const {
    pair(pairs, 0x81, 0x00);
    pair(pairs + 1, 0x80, 0x00);
    pair(pairs + 2, 0x8E, 0x01);
    pair(pairs + 3, 0x91, 0x7F);
    pair(pairs + 4, 0x8E, 0x01);
    pair(pairs + 5, 0x80, 0x00);
    byte(end, 0x7F);
  }
};

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01
