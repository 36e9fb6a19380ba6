#include "sub7_dvd_scene.h"

namespace korv::game::dvd_testing {

DvdMachine::DvdMachine(bool lockstep, std::initializer_list<std::string_view> units) : DriverMachine(lockstep) {
  load(guest_code_sub7_dvd());
  for (const std::string_view unit : units) register_unit(unit);
  stub(guest::memcpy, driver_testing::memcpy_effect);
  stub(guest::memcmp, driver_testing::memcmp_effect);
  stub_result(guest::OSDisableInterrupts, 1);
  stub(guest::OSRestoreInterrupts);
  forget_calls();
}

}  // namespace korv::game::dvd_testing
