# The grounded side-special unit and the aerial special-move input at their
# guest addresses, written from their steps.
        .text
        .set    BASE, 0x800964FC
        .include "sub24d_guest.inc"
        .include "ft_attack_guest.inc"

        .set    ftData_SpecialS, 0x803C13E8
        .set    ftData_SpecialAirHi, 0x803C146C
        .set    ftData_SpecialAirLw, 0x803C14F0
        .set    ftData_SpecialAirS, 0x803C1574
        .set    ftData_SpecialAirN, 0x803C15F8

        # r0 = the kind's word of the table at \table (address in \reg) for
        # the Fighter in \fp
        .macro  kind_word reg, table, fp
        lis     \reg, \table@ha
        addi    \reg, \reg, \table@l
        lwz     %r0, 4(\fp)
        slwi    %r0, %r0, 2
        lwzx    %r0, \reg, %r0
        .endm

start:
        .globl  ftCo_SpecialS_HasInput
ftCo_SpecialS_HasInput:
        mr      %r5, %r3
        li      %r3, 0
        test_word %r5, 0x668, 22
        beqlr
        lfs     %f1, 0x620(%r5)
        lfs     %f0, K_ZERO(%r2)
        fabs_guest %f1, %f0
        common  %r4
        lfs     %f0, 0x218(%r4)
        fcmpo   %cr0, %f0, %f1
        cror    2, 0, 2
        bnelr
        li      %r3, 1
        blr

        pad_to  0x80096540
        .globl  ftCo_SpecialS_CheckInput
ftCo_SpecialS_CheckInput:
        open    24
        kind_word %r5, ftData_SpecialS, %r30
        cmplwi  %r0, 0
        beq     2f
        lbz     %r0, 0x688(%r30)
        cmplwi  %r0, 0
        bne     2f
        lfs     %f1, 0x620(%r30)
        lfs     %f0, 0x2C(%r30)
        fmuls   %f1, %f1, %f0
        common  %r4
        lfs     %f0, 0x220(%r4)
        fneg    %f0, %f0
        fcmpo   %cr0, %f1, %f0
        bge     1f
        mr      %r3, %r30
        bl      ftCommon_UpdateFacing
1:      mr      %r3, %r31
        bl      doEnter_sps
        li      %r3, 1
        b       3f
2:      li      %r3, 0
3:      close   24

        pad_to  0x800965DC
doEnter_sps:
        enter   32
        stw     %r31, 28(%r1)
        stfd    %f31, 16(%r1)
        mr      %r31, %r3
        lwz     %r4, 0x2C(%r3)
        lfs     %f1, 0xEC(%r4)
        lfs     %f2, K_ONE(%r2)
        lfs     %f0, 0x1C8(%r4)
        fsubs   %f0, %f2, %f0
        fmuls   %f31, %f1, %f0
        mr      %r3, %r4
        bl      ft_GetGroundFrictionMultiplier
        lwz     %r4, 0x2C(%r31)
        lfs     %f2, 0xEC(%r4)
        fneg    %f0, %f31
        fmadds  %f0, %f0, %f1, %f2
        stfs    %f0, 0xEC(%r4)
        kind_word %r5, ftData_SpecialS, %r4
        rlwinm  %r12, %r0, 0, 0, 29
        mtctr   %r12
        mr      %r3, %r31
        bctrl
        b       sps_tail

        pad_to  0x8009665C
        .globl  ftCo_SpecialAir_CheckInput
ftCo_SpecialAir_CheckInput:
        open    24
        stw     %r29, 12(%r1)
        test_word %r30, 0x668, 22
        beq     97f
        common  %r4
        lfs     %f1, 0x624(%r30)
        lfs     %f0, 0x21C(%r4)
        fcmpo   %cr0, %f1, %f0
        cror    2, 1, 2
        bne     2f
        lis     %r29, ftData_SpecialAirHi@ha
        addi    %r29, %r29, ftData_SpecialAirHi@l
        b       6f
2:      lfs     %f0, 0x21C(%r4)
        fneg    %f0, %f0
        fcmpo   %cr0, %f1, %f0
        cror    2, 0, 2
        bne     3f
        lis     %r29, ftData_SpecialAirLw@ha
        addi    %r29, %r29, ftData_SpecialAirLw@l
        b       6f
3:      lfs     %f1, 0x620(%r30)
        lfs     %f0, K_ZERO(%r2)
        fabs_guest %f1, %f0
        lfs     %f0, 0x218(%r4)
        fcmpo   %cr0, %f1, %f0
        cror    2, 1, 2
        bne     4f
        kind_word %r29, ftData_SpecialAirS, %r30
        cmplwi  %r0, 0
        beq     97f
        lfs     %f1, 0x620(%r30)
        lfs     %f0, 0x2C(%r30)
        fmuls   %f1, %f1, %f0
        common  %r4
        lfs     %f0, 0x220(%r4)
        fneg    %f0, %f0
        fcmpo   %cr0, %f1, %f0
        bge     7f
        mr      %r3, %r30
        bl      ftCommon_UpdateFacing
        b       7f
4:      kind_word %r29, ftData_SpecialAirN, %r30
        cmplwi  %r0, 0
        beq     97f
        lbz     %r0, 0x676(%r30)
        common  %r4
        lwz     %r6, 0x224(%r4)
        cmpw    %r0, %r6
        bge     7f
        lfs     %f1, 0x2C(%r30)
        lfs     %f0, K_MONE(%r2)
        fcmpu   %cr0, %f1, %f0
        bne     5f
        test_byte %r30, 0x2228, 0x01
        bne     8f
5:      lfs     %f1, 0x2C(%r30)
        lfs     %f0, K_ONE(%r2)
        fcmpu   %cr0, %f1, %f0
        bne     7f
        test_byte %r30, 0x2228, 0x01
        bne     7f
8:      fneg    %f1, %f1
        stfs    %f1, 0x2C(%r30)
        b       7f
6:      lwz     %r0, 4(%r30)
        slwi    %r0, %r0, 2
        lwzx    %r0, %r29, %r0
        cmplwi  %r0, 0
        beq     97f
7:      lwz     %r0, 4(%r30)
        slwi    %r0, %r0, 2
        lwzx    %r12, %r29, %r0
        rlwinm  %r12, %r12, 0, 0, 29
        mtctr   %r12
        mr      %r3, %r31
        bctrl
        set_bit %r30, 0x2227, 0x04
        li      %r3, 1
        b       98f
97:     li      %r3, 0
98:     lwz     %r29, 12(%r1)
        close   24
        pad_to  0x800968C8
        # the side-special entry's tail, out of line (no calls), off the
        # next function's first word
        blr
sps_tail:
        lfd     %f31, 16(%r1)
        lwz     %r31, 28(%r1)
        leave   32
