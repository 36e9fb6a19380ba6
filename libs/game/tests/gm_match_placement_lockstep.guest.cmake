# Guest code of the spawn placement's lockstep test, written from its steps at
# its guest address; the player-slot, stage, sound and facing callees are host
# stand-ins.
korv_guest_code(TARGET game_test_support NAME gm_match_placement_lockstep SOURCES gm_match_placement_lockstep.s
  BASE 0x8016E2BC
  LDFLAGS --defsym=Player_GetPlayerSlotType=0x8003241C --defsym=Stage_80224E64=0x80224E64
  --defsym=Player_GetFacingDirection=0x80033024 --defsym=Player_GetTeam=0x80033370
  --defsym=Player_SetFacingDirection=0x80033094 --defsym=Player_80036DA4=0x80036DA4
  --defsym=Stage_80224DC8=0x80224DC8 --defsym=Player_80032768=0x80032768 --defsym=Player_GetPadPort=0x8003345C
  --defsym=gm_80160854=0x80160854 --defsym=fn_80160840=0x80160840 --defsym=Player_SetUnk45=0x800364BC
  --defsym=Player_80031AD0=0x80031AD0 --defsym=lbAudioAx_800237A8=0x800237A8
  --defsym=Player_GetCostumeId=0x80033198 --defsym=Player_GetPlayerCharacter=0x80032330
  --defsym=fn_80169C54=0x80169C54 --defsym=fn_80169F50=0x80169F50 --defsym=fn_8016DEEC=0x8016DEEC
  --defsym=fn_8016E124=0x8016E124)
