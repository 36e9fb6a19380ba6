# Guest code of the lockstep test of Lattik's torch and neutral-aerial prop
# and landing, written from their steps; the callees are the test's
# stand-ins or the unit's ports.
set(ft_lattik_props_lockstep_callees --defsym=lb_8000B1CC=0x8000B1CC --defsym=ftLt_Init_OnDamage=0x8014A4CC)
korv_guest_code(TARGET game_test_support NAME ft_lattik_props_lockstep_torch
  SOURCES ft_lattik_props_lockstep_torch.s BASE 0x8014A848
  LDFLAGS ${ft_lattik_props_lockstep_callees} --defsym=itLattikZerrow_Spawn=0x802C68F8
    --defsym=ftLt_AttackS4_ItemTorchEnterHitlag=0x8014A990 --defsym=ftLt_AttackS4_ItemTorchExitHitlag=0x8014A9C0)
korv_guest_code(TARGET game_test_support NAME ft_lattik_props_lockstep_air
  SOURCES ft_lattik_props_lockstep_air.s BASE 0x8014AFC0
  LDFLAGS ${ft_lattik_props_lockstep_callees} --defsym=it_802C6C38=0x802C6C38 --defsym=it_802C6E50=0x802C6E50
    --defsym=it_802C6DD8=0x802C6DD8 --defsym=it_802C70E0=0x802C70E0 --defsym=it_802C73AC=0x802C73AC
    --defsym=ftLt_AttackAirN_EnterItemHitlag=0x8014B574 --defsym=ftCo_Landing_Enter_Basic=0x800D5BF8
    --defsym=ftCo_LandingAir_EnterWithMsidLag=0x8008D708 --defsym=ftCo_AttackAir_GetMsidFromCStick=0x8008CE68
    --defsym=ftCo_AttackAir_EnterFromMsid=0x8008CFAC --defsym=ftLt_AttackAirN_Enter=0x8014B6E4
    --defsym=ftLt_AttackAirB_Enter=0x8014B840 --defsym=ftLt_AttackAirHi_Enter=0x8014B99C)
