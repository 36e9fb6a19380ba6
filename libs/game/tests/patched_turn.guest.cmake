# The Turn state's interrupt check, written from its blocks, with the
# playback code.
korv_guest_code(TARGET game_test_support NAME patched_turn SOURCES patched_turn.s BASE 0x800C99F8
  LDFLAGS --defsym=ftCo_SpecialS_CheckInput=0x80096540 --defsym=ftCo_800D68C0=0x800D68C0
          --defsym=ftCo_Attack100_CheckInput=0x800D695C --defsym=ftCo_Catch_CheckInput=0x800D8990
          --defsym=ftCo_AttackS4_CheckInput=0x8008BFC4 --defsym=ftCo_AttackHi4_CheckInput=0x8008C830
          --defsym=ftCo_AttackLw4_CheckInput=0x8008CB44 --defsym=ftCo_AttackS3_CheckInput=0x8008B658
          --defsym=ftCo_AttackHi3_CheckInput=0x8008B980 --defsym=ftCo_AttackLw3_CheckInput=0x8008BB44
          --defsym=ftCo_Attack1_CheckInput=0x8008A9F8 --defsym=ftCo_80091A4C=0x80091A4C --defsym=ftCo_800DE9D8=0x800DE9D8
          --defsym=ftCo_Jump_CheckInput=0x800CAED0 --defsym=fn_800C9C2C=0x800C9C2C --defsym=ftCo_Dash_Enter=0x800CA120)
