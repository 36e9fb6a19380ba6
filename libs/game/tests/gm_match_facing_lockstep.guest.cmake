# Guest code of the open start facings' lockstep test, written from its steps
# at its guest address; the player-slot and stage callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME gm_match_facing_lockstep SOURCES gm_match_facing_lockstep.s
  BASE 0x8016DEEC
  LDFLAGS --defsym=Player_GetPlayerSlotType=0x8003241C --defsym=Stage_80224E64=0x80224E64
  --defsym=Player_GetFacingDirection=0x80033024 --defsym=Player_GetTeam=0x80033370
  --defsym=Player_SetFacingDirection=0x80033094)
