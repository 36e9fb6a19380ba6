// The table generated from the unit file names listed in this directory's
// CMakeLists.txt; the register functions stand for the units'.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rt/cpu.h"
#include "rt/cpu_host.h"
#include "run/units.h"

namespace {
std::vector<std::string> registered;
}

namespace korv::game::tu::u_MSL_abort_exit {
void register_tu(korv::rt::Cpu&) { registered.push_back("MSL/abort_exit"); }
}  // namespace korv::game::tu::u_MSL_abort_exit
namespace korv::game::tu::u_tulcore_baselib_jobj {
void register_tu(korv::rt::Cpu&) { registered.push_back("tulcore/baselib/jobj"); }
}  // namespace korv::game::tu::u_tulcore_baselib_jobj
namespace korv::game::tu::u_vantor_ft_fighter {
void register_tu(korv::rt::Cpu&) { registered.push_back("vantor/ft/fighter"); }
}  // namespace korv::game::tu::u_vantor_ft_fighter
namespace korv::game::tu::u_vantor_ft2 {
void register_tu(korv::rt::Cpu&) { registered.push_back("vantor/ft2"); }
}  // namespace korv::game::tu::u_vantor_ft2
namespace korv::game::tu::u_vessark_os_init___start {
void register_tu(korv::rt::Cpu&) { registered.push_back("vessark/os/init/__start"); }
}  // namespace korv::game::tu::u_vessark_os_init___start

namespace korv::run {
namespace {

TEST(UnitTable, NamedByTheFilesSortedByUnitName) {
  const std::vector<std::string> expected = {"MSL/abort_exit", "tulcore/baselib/jobj", "vantor/ft/fighter",
                                             "vantor/ft2", "vessark/os/init/__start"};
  std::vector<std::string> names;
  auto cpu = rt::new_cpu();
  for (const game::Unit& unit : game::unit_table()) {
    names.emplace_back(unit.name);
    unit.register_tu(*cpu);
  }
  EXPECT_EQ(names, expected);
  EXPECT_EQ(registered, expected);  // each entry holds its own unit's function
}

}  // namespace
}  // namespace korv::run
