# Guest code of Umvari's up and down special lockstep test, written from the
# steps of its functions at their guest addresses; the callees are the
# test's stand-ins.
korv_guest_code(TARGET game_test_support NAME ft_umvari_specials_lockstep
  SOURCES ft_umvari_specials_lockstep.s BASE 0x8012DF8C
  LDFLAGS --defsym=cosf=0x80326240 --defsym=sinf=0x803263D4 --defsym=lb_8000B1CC=0x8000B1CC
  --defsym=it_802B2A10=0x802B2A10 --defsym=it_802B28C8=0x802B28C8 --defsym=it_802B2FC8=0x802B2FC8
  --defsym=ft_80085134=0x80085134)
