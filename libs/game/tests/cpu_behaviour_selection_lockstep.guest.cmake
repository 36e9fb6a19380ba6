# Guest code of the CPU behaviour selection's lockstep test, written from its
# steps at its guest address with its entries where the selection table
# finds them; the callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME cpu_behaviour_selection_lockstep
  SOURCES cpu_behaviour_selection_lockstep.s
  BASE 0x800B2AFC
  LDFLAGS --defsym=mpCheckFloor=0x8004F008 --defsym=ftCo_800A1B38=0x800A1B38 --defsym=ftCo_800A1F3C=0x800A1F3C
          --defsym=ftCo_800A4BEC=0x800A4BEC --defsym=ftCo_800A75DC=0x800A75DC --defsym=ftCo_800ADE48=0x800ADE48
          --defsym=ftCo_800AECF0=0x800AECF0 --defsym=ftCo_800AF290=0x800AF290 --defsym=ftCo_800AF78C=0x800AF78C
          --defsym=ftCo_800AFC40=0x800AFC40 --defsym=ftCo_800AFE3C=0x800AFE3C --defsym=ftCo_800B00F8=0x800B00F8
          --defsym=ftCo_800B04DC=0x800B04DC --defsym=ftCo_800B101C=0x800B101C --defsym=ftCo_800B126C=0x800B126C
          --defsym=ftCo_800B1478=0x800B1478 --defsym=ftCo_800B17D0=0x800B17D0 --defsym=ftCo_800B1AB8=0x800B1AB8
          --defsym=ftCo_800B1DA0=0x800B1DA0 --defsym=ftCo_800B1EF0=0x800B1EF0 --defsym=ftCo_800B21C8=0x800B21C8
          --defsym=ftCo_800B24B8=0x800B24B8)
