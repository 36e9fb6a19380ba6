# Guest code of Vimmel's chain hitbox and creation lockstep tests, written
# from the functions' steps at their guest addresses; the callees are the
# tests' stand-ins.
korv_guest_code(TARGET game_test_support NAME ft_vimmel_chain_lockstep SOURCES ft_vimmel_chain_lockstep.s
  BASE 0x80110A80
  LDFLAGS --defsym=lbColl_80008428=0x80008428 --defsym=lbColl_80008434=0x80008434
    --defsym=lbColl_80008440=0x80008440 --defsym=lb_8000B1CC=0x8000B1CC --defsym=itVimmelChain_Spawn=0x802BB290
    --defsym=it_802BCFC4=0x802BCFC4 --defsym=ftCo_Fall_Enter=0x800CC730 --defsym=ft_8008A2BC=0x8008A2BC
    --defsym=ftVm_SpecialS_80111830=0x80111830 --defsym=ftVm_SpecialS_80111988=0x80111988)
