# Guest code of Umvari's air-roll lockstep test, written from the steps of
# its rolling collision callbacks at their guest addresses; the
# callees are the test's stand-ins.
korv_guest_code(TARGET game_test_support NAME ft_umvari_air_roll_lockstep
  SOURCES ft_umvari_air_roll_lockstep.s BASE 0x8013187C
  LDFLAGS --defsym=ft_800824A0=0x800824A0 --defsym=atan2f=0x80022C30 --defsym=efSync_Spawn=0x8005FDDC
  --defsym=Camera_RequestQuake=0x80030E44 --defsym=ftCommon_8007EBAC=0x8007EBAC
  --defsym=ftUv_SpecialS_8012F0DC=0x8012F0DC --defsym=ftCommon_8007D7FC=0x8007D7FC
  --defsym=Fighter_ChangeMotionState=0x800693AC --defsym=ft_PlaySFX=0x80088148
  --defsym=ftPartSetRotX=0x8007592C --defsym=ftPartSetRotY=0x80075AF0 --defsym=ftPartSetRotZ=0x80075CB4
  --defsym=ft_80082888=0x80082888 --defsym=ft_80082978=0x80082978 --defsym=ftCommon_8007D5D4=0x8007D5D4)
