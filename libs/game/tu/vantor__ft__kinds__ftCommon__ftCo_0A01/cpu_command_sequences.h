#pragma once
// The fixed command sequences that the CPU player's decisions append to the
// fighter's command buffer (a button tap, a stick motion, the end mark), the
// stick pointed at an angle, and the mode reset before an end mark. Each
// append is a guest call made from the guest function that carries the
// sequence; `CommandSites` numbers its first two-byte and first one-byte
// append among that function's calls of the two appenders, and the
// sequence's further appends follow on from there.
#include "game/port.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01 {

struct CommandSites {
  u32 pair;    // the first call of ftCo_800B46B8 (command and argument byte)
  u32 single;  // the first call of ftCo_800B463C (command byte)
};

void cpu_cmds_02_8e01_01_8e01_02_7f(Cpu& cpu, u32 fighter_record, CommandSites sites);
void cpu_cmds_8000_8100_8e01_91b0_8e01_8100_8e0a_8000_7f(Cpu& cpu, u32 fighter_record, CommandSites sites);
void cpu_cmds_09_8e01_0a(Cpu& cpu, u32 fighter_record, CommandSites sites);
void cpu_cmds_8000_817f_8e01_8100_7f(Cpu& cpu, u32 fighter_record, CommandSites sites);
void cpu_cmds_8000_8100_03_8e01_04_7f(Cpu& cpu, u32 fighter_record, CommandSites sites);
void cpu_cmds_8158_9058_8801_04_907f_7f(Cpu& cpu, u32 fighter_record, CommandSites sites);
void cpu_cmds_8100_8000_8e01_917f_8e01_8000_7f(Cpu& cpu, u32 fighter_record, CommandSites sites);
void cpu_cmds_8e0a_08_8e01_07_8e0a_08_8e01_7f(Cpu& cpu, u32 fighter_record, CommandSites sites);

// The behaviour mode set back to the one it resumes, then the end mark.
void cpu_cmds_rewind_7f(Cpu& cpu, u32 fighter_record, CommandSites sites);

// The main stick at `angle` (radians) at full reach, held for `frames`:
// x from the guest's cosf, y from its sinf (sites of the carrying function's
// calls of those two given by `trig_site`).
void cpu_cmds_stick_angle(Cpu& cpu, u32 fighter_record, f64 angle, u32 frames, CommandSites sites,
                          u32 trig_site = rt::kSoleSite);

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01
