# Guest code of the fighter-library lockstep tests: functions written from
# their steps at their guest addresses, the gaps filled with blr.
korv_guest_code(TARGET game_test_support NAME sub24c_ftlib SOURCES sub24c_ftlib.s BASE 0x80086198
  LDFLAGS --defsym=ftLib_GetCameraBonePos=0x800866DC --defsym=ftLib_IsSamePlayer=0x80086FD4
    --defsym=ftCommon_8007E6DC=0x8007E6DC --defsym=gm_8016B168=0x8016B168 --defsym=TUL_Randi=0x80380580
    --defsym=Camera_80030A50=0x80030A50 --defsym=TUL_CObjGetCurrent=0x8036A288 --defsym=Camera_80030CD8=0x80030CD8
    --defsym=Camera_80030CFC=0x80030CFC)
