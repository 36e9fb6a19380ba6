#pragma once
// The fourteen units of the hammer, screw and size-change states, for the
// tests that register them.
namespace korv::game::transform_test {

inline constexpr const char* kTransformUnits[] = {
    "vantor/ft/kinds/ftCommon/ftCo_0C60",           "vantor/ft/kinds/ftCommon/ftCo_HammerWait",
    "vantor/ft/kinds/ftCommon/ftCo_HammerWalk",     "vantor/ft/kinds/ftCommon/ftCo_HammerTurn",
    "vantor/ft/kinds/ftCommon/ftCo_HammerKneeBend", "vantor/ft/kinds/ftCommon/ftCo_HammerJump",
    "vantor/ft/kinds/ftCommon/ftCo_HammerFall",     "vantor/ft/kinds/ftCommon/ftCo_HammerLanding",
    "vantor/ft/kinds/ftCommon/ftCo_ItemScrew",      "vantor/ft/kinds/ftCommon/ftCo_RuroviGiantStart",
    "vantor/ft/kinds/ftCommon/ftCo_RuroviGiantEnd", "vantor/ft/kinds/ftCommon/ftCo_RuroviSmallStart",
    "vantor/ft/kinds/ftCommon/ftCo_RuroviSmallEnd", "vantor/ft/ft_0D27",
};

}  // namespace korv::game::transform_test
