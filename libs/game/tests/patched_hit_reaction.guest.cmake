# The hit reaction, written from its blocks, with the playback code that
# releases a capture at the fourth counted hit.
set(patched_hit_reaction_callees
    --defsym=ftCo_800C8D00=0x800C8D00 --defsym=ftCo_800DC284=0x800DC284 --defsym=ftCo_800DC3A4=0x800DC3A4
    --defsym=ftCo_8008DA4C=0x8008DA4C --defsym=ftCo_800C0408=0x800C0408 --defsym=ftCommon_800804FC=0x800804FC
    --defsym=ftCo_800C3538=0x800C3538 --defsym=ftCo_800C44CC=0x800C44CC --defsym=ftCo_800D2FA4=0x800D2FA4
    --defsym=ftCo_800DE854=0x800DE854 --defsym=ftCo_800DCE34=0x800DCE34 --defsym=ftCommon_8007DB58=0x8007DB58
    --defsym=ftCo_800C318C=0x800C318C --defsym=ftCo_8008DCE0=0x8008DCE0 --defsym=ftCommon_CalcHitlag=0x8007DA74
    --defsym=ftCo_8008E9D0=0x8008E9D0 --defsym=ftCo_800DE2F0=0x800DE2F0 --defsym=ftCo_800DCFD4=0x800DCFD4
    --defsym=it_8026B2D8=0x8026B2D8 --defsym=ftGu_MS_349_800E06D8=0x800E06D8 --defsym=ftCo_8009F0F0=0x8009F0F0
    --defsym=ftCo_800C0CB8=0x800C0CB8 --defsym=ftCo_DamageIce_HitWhileFrozen=0x80091030
    --defsym=ftCo_800C74F4=0x800C74F4 --defsym=ftCo_800C3598=0x800C3598)
korv_guest_code(TARGET game_test_support NAME patched_hit_reaction SOURCES patched_hit_reaction.s BASE 0x8008EC90
  LDFLAGS ${patched_hit_reaction_callees})
