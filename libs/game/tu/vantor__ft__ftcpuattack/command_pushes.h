#pragma once
// Command scripts as this unit's builders append them, through the shared
// command-sequence routines: a list of commands, each a one-byte command
// (ftCo_800B463C) or a command with its operand (ftCo_800B46B8), from the
// caller's call sites that `sites` names. Each branch of a builder starts
// from the sites its steps' earlier calls leave, numbered from the start.
#include <initializer_list>

#include "game/shared/cpu_command_sequences.h"
#include "game/tu/vantor__ft__ftcpuattack/addresses.h"

namespace korv::game::tu::u_vantor_ft_ftcpuattack {

namespace seq = cpu_command_sequences;

struct Command {
  u8 byte;
  u8 operand;
  bool has_operand;
};
constexpr Command one(u8 byte) { return {byte, 0, false}; }
constexpr Command two(u8 byte, u8 operand) { return {byte, operand, true}; }

inline constexpr u8 kStickRight = 0x7F, kStickLeft = 0x81;

// Sites that start at the given calls of the two appenders.
inline seq::CallSites pushes_from(u32 single, u32 pair) {
  seq::CallSites sites;
  sites.push_byte = single;
  sites.push_pair = pair;
  return sites;
}

template <u32 Caller>
void push_commands(Cpu& cpu, seq::CallSites& sites, u32 fp, std::initializer_list<Command> commands) {
  for (const Command& command : commands) {
    if (command.has_operand)
      seq::push_pair<Caller>(cpu, sites, fp, command.byte, command.operand);
    else
      seq::push_byte<Caller>(cpu, sites, fp, command.byte);
  }
}

template <u32 Caller>
void push_commands_from(Cpu& cpu, u32 fp, u32 single, u32 pair, std::initializer_list<Command> commands) {
  seq::CallSites sites = pushes_from(single, pair);
  push_commands<Caller>(cpu, sites, fp, commands);
}

// The behaviour mode back to its resume value.
inline void fall_back(Cpu& cpu, u32 fp) { set_word(cpu, fp + fighter_cpu::mode, word(cpu, fp + fighter_cpu::resume_mode)); }

}  // namespace korv::game::tu::u_vantor_ft_ftcpuattack
