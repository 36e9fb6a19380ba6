# Guest code of the stage-clear tally's frame-process lockstep test, written
# from its steps at its guest address; callees, the tally's own display
# functions among them, are stand-ins.
korv_guest_code(TARGET game_test_support NAME gm_clear_tally_frame_lockstep SOURCES gm_clear_tally_frame_lockstep.s
  BASE 0x8017FF1C
  LDFLAGS --defsym=TUL_JObjAnimAll=0x80370928 --defsym=fn_8017F608=0x8017F608 --defsym=fn_8017FA1C=0x8017FA1C
    --defsym=fn_8017FBA4=0x8017FBA4 --defsym=fn_8017F47C=0x8017F47C --defsym=fn_8017F008=0x8017F008
    --defsym=gm_8016B774=0x8016B774 --defsym=fn_8016F9A8=0x8016F9A8 --defsym=fn_8016F870=0x8016F870
    --defsym=fn_8016F740=0x8016F740 --defsym=Player_GetPadPort=0x8003345C
    --defsym=gm_GetButtonsTriggered=0x801A36A0 --defsym=gm_801A36C0=0x801A36C0 --defsym=lb_80011E24=0x80011E24
    --defsym=TUL_JObjClearFlagsAll=0x80371F9C --defsym=TUL_JObjSetFlagsAll=0x80371D9C
    --defsym=fn_80168F2C=0x80168F2C --defsym=Player_GetPlayerSlotType=0x8003241C
    --defsym=lbAudioAx_80024030=0x80024030)
