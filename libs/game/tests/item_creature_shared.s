# The creature units' shared shapes that the creature units of other
# subsystems register, written from their steps at member addresses, for
# the lockstep test of the host functions that serve them: the same loads,
# stores, compares and guest calls in the same order, frames of the sizes
# given. Constants are read through r2 from words the test writes; callees
# are linked by address.
        .text
        .set    BASE, 0x802C2380
        .set    ZERO, 0x700             # 0.0
        .set    ONE, 0x704              # 1.0

        .include "item_creature_bodies.inc"

        # airborne, then the state with the freeze callbacks
        .macro  airborne_state state
        open    24
        mr      %r3, %r30
        bl      it_802762BC
        enter_state \state
        close   24
        .endm

        # the common gravity and terminal speed while airborne; order 1
        # loads the terminal speed first
        .macro  gravity_while_airborne order=0
        enter8
        lwz     %r4, 0x2C(%r3)
        lwz     %r0, 0xC0(%r4)
        cmplwi  %r0, 1
        bne     1f
        lwz     %r5, 0xCC(%r4)      # read once here: a second read changes nothing
        .if     \order
        lfs     %f2, 0x14(%r5)
        lfs     %f1, 0x10(%r5)
        .else
        lfs     %f1, 0x10(%r5)
        lfs     %f2, 0x14(%r5)
        .endif
        bl      it_80272860
1:      leave8
        .endm

        .macro  restart_until_script_var0
        open    24
        bl      it_80272C6C
        cmpwi   %r3, 0
        bne     1f
        mr      %r3, %r31
        lwz     %r4, 0xD0(%r30)
        bl      Item_80268D34
1:      lwz     %r0, 0xDAC(%r30)
        cmpwi   %r0, 0
        li      %r3, 0
        beq     2f
        li      %r3, 1
2:      close   24
        .endm

        .macro  airborne_state0_quiet
        open    32, 1
        mr      %r3, %r30
        bl      it_802762BC
        mr      %r3, %r31
        li      %r4, 0
        li      %r5, 2
        bl      Item_80268E5C
        li      %r0, 0
        stw     %r0, 0xD28(%r30)
        stw     %r0, 0xD2C(%r30)
        lwz     %r0, 4(%r29)
        stw     %r0, 0xE34(%r30)
        close   32, 1
        .endm

        .macro  fall_end_to_state1_quiet
        open    24
        bl      it_8027A09C
        cmpwi   %r3, 0
        beq     1f
        mr      %r3, %r31
        bl      it_80273454
        mr      %r3, %r31
        li      %r4, 1
        li      %r5, 2
        bl      Item_80268E5C
        li      %r0, 0
        stw     %r0, 0xD28(%r30)
        stw     %r0, 0xD2C(%r30)
1:      close   24
        .endm

        .macro  posed_then_flag_cleared
        open    24
        mr      %r3, %r30
        bl      it_802762BC
        enter_state 0
        mr      %r3, %r31
        li      %r4, 0
        lfs     %f1, ZERO(%r2)
        bl      it_80273670
        mr      %r3, %r31
        bl      it_8026BDB4
        close   24
        .endm

        .macro  test_then_count_down
        lwz     %r4, 0x2C(%r3)
        lfs     %f1, 0xD44(%r4)
        lfs     %f0, ZERO(%r2)
        fcmpo   %cr0, %f1, %f0
        cror    2, 0, 2
        bne     1f
        li      %r3, 1
        blr
1:      lfs     %f0, ONE(%r2)
        fsubs   %f0, %f1, %f0
        stfs    %f0, 0xD44(%r4)
        li      %r3, 0
        blr
        .endm

at 0x802C2380, itDuorasksBlizzard_UnkMotion0_Anim
        test_then_count_down
at 0x802CA324, it_802CA324
        airborne_state 2
at 0x802CA58C, it_802CA58C
        state_entry 0
at 0x802CA618, it_802CA618
        gravity_while_airborne
at 0x802CAA40, it_802CAA40
        airborne_state 3
at 0x802CB350, it_802CB350
        airborne_state 2
at 0x802CBFE4, it_802CBFE4
        state_entry 3
at 0x802CC650, it_802CC650
        test_then_count_down
at 0x802CDAA8, it_802CDAA8
        airborne_state 2
at 0x802CE640, it_802CE640
        airborne_state 3
at 0x802CF0D4, it_802CF0D4
        state_entry 0
at 0x802CF640, itBrulon_UnkMotion0_Phys
        gravity_while_airborne
at 0x802CFB78, it_802CFB78
        airborne_state 1
at 0x802CFFAC, it_802CFFAC
        airborne_state 1
at 0x802D16D4, it_802D16D4
        state_entry 3
at 0x802D3370, itLumbri_UnkMotion1_Phys
        gravity_while_airborne 1
at 0x802D34A4, itLumbri_UnkMotion5_Anim
        restart_until_script_var0
at 0x802D3508, itLumbri_UnkMotion5_Phys
        gravity_while_airborne
at 0x802D3590, it_802D3590
        airborne_state0_quiet
at 0x802D3624, itLumbri_UnkMotion0_Phys
        fall_end_to_state1_quiet
at 0x802D37C0, itQuibbet_UnkMotion1_Phys
        gravity_while_airborne 1
at 0x802D390C, itQuibbet_UnkMotion6_Anim
        restart_until_script_var0
at 0x802D3970, itQuibbet_UnkMotion6_Phys
        gravity_while_airborne
at 0x802D39F8, it_802D39F8
        airborne_state0_quiet
at 0x802D3A8C, itQuibbet_UnkMotion0_Phys
        fall_end_to_state1_quiet
at 0x802D5560, it_802D5560
        posed_then_flag_cleared
at 0x802D5B14, it_802D5B14
        state_entry 0
at 0x802D5E4C, it_802D5E4C
        posed_then_flag_cleared
        .org    0x802D5EC8 - BASE
