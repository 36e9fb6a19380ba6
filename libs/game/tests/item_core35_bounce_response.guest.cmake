# Guest code of the bounce-response lockstep test, written from the steps of
# the response and of its contact effect at their guest addresses; their
# callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME item_core35_bounce_response SOURCES item_core35_bounce_response.s
  BASE 0x80276FC4
  LDFLAGS --defsym=it_8027781C=0x8027781C --defsym=it_80276D9C=0x80276D9C --defsym=it_8027321C=0x8027321C
          --defsym=it_80277C40=0x80277C40 --defsym=it_80275640=0x80275640)
korv_guest_code(TARGET game_test_support NAME item_core35_contact_effect SOURCES item_core35_contact_effect.s
  BASE 0x80277C40 LDFLAGS --defsym=it_80278800=0x80278800)
