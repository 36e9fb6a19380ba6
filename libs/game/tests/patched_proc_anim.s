# The fighter's animation proc as the guest has it, written from its steps
# (the call that asks whether the fighter's magnifier is shown, at
# 0x8006A880, the patch site), and the playback code that answers from the
# fighter's position and the stage's camera bounds instead.
        .text
        .set    COMMON, -0x514C
        .set    ONE, -0x7790
        .set    ZERO, -0x778C
        .set    MINUS_ONE, -0x7788
        .set    INT_BIAS, -0x7780

        # X counted down: \none when it reads 0, \left when the value read
        # back is not 0; falls through when it runs out
        .macro  countdown field, none, left
        lwz     %r3, \field(%r31)
        cmpwi   %r3, 0
        beq     \none
        addi    %r0, %r3, -1
        stw     %r0, \field(%r31)
        lwz     %r0, \field(%r31)
        cmpwi   %r0, 0
        bne     \left
        .endm
        # on to \to unless bit \bit (as rlwinm's bit number) of byte \at is set
        .macro  unless_bit at, bit, to
        lbz     %r0, \at(%r31)
        rlwinm. %r0, %r0, 0, \bit, \bit
        beq     \to
        .endm
        # f1 = (float) the word at \field of the common data
        .macro  common_float field
        lwz     %r3, COMMON(%r13)
        lwz     %r0, \field(%r3)
        xoris   %r0, %r0, 0x8000
        stw     %r0, 36(%r1)
        lis     %r0, 0x4330
        stw     %r0, 32(%r1)
        lfd     %f1, 32(%r1)
        lfd     %f0, INT_BIAS(%r2)
        fsubs   %f1, %f1, %f0
        .endm
        # the colour animation \id ended when it is the one shown
        .macro  end_colour id, to
        mr      %r3, %r31
        bl      ftCo_800C0694
        cmpwi   %r3, \id
        bne     \to
        mr      %r3, %r31
        li      %r4, \id
        bl      ftCo_800C0200
        .endm
        # r4 = bit 0x08 of +0x221F as 0 or 1, r3 = the slot
        .macro  slot_and_flag
        lbz     %r3, 0xC(%r31)
        lbz     %r0, 0x221F(%r31)
        rlwinm  %r4, %r0, 29, 31, 31
        .endm

        .globl  Fighter_procAnim
Fighter_procAnim:                       # 0x8006A360
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -48(%r1)
        stw     %r31, 0x2C(%r1)
        stw     %r30, 0x28(%r1)
        mr      %r30, %r3
        lwz     %r3, 0x2C(%r3)
        mr      %r31, %r3
        lbz     %r0, 0x221F(%r31)
        rlwinm. %r0, %r0, 0, 27, 27
        bne     done
        lfs     %f1, 0xB0(%r31)
        lfs     %f0, 0xBC(%r31)
        fsubs   %f0, %f1, %f0
        stfs    %f0, 0xC8(%r31)
        lfs     %f1, 0xB4(%r31)
        lfs     %f0, 0xC0(%r31)
        fsubs   %f0, %f1, %f0
        stfs    %f0, 0xCC(%r31)
        lfs     %f1, 0xB8(%r31)
        lfs     %f0, 0xC4(%r31)
        fsubs   %f0, %f1, %f0
        stfs    %f0, 0xD0(%r31)
        lwz     %r3, 0xB0(%r31)
        lwz     %r0, 0xB4(%r31)
        stw     %r3, 0xBC(%r31)
        stw     %r0, 0xC0(%r31)
        lwz     %r0, 0xB8(%r31)
        stw     %r0, 0xC4(%r31)
        lwz     %r3, 0x18C8(%r31)
        cmpwi   %r3, -1
        beq     s4
        cmpwi   %r3, 0
        ble     s4
        addi    %r0, %r3, -1
        stw     %r0, 0x18C8(%r31)
        lwz     %r0, 0x18C8(%r31)
        cmpwi   %r0, 0
        bne     s4
        li      %r0, 6
        stw     %r0, 0x18C4(%r31)
        li      %r0, -1
        stw     %r0, 0x18C8(%r31)
        li      %r0, -10
        stw     %r0, 0x18D0(%r31)
s4:     countdown 0x1990, s5, s5
        lbz     %r0, 0x2221(%r31)
        rlwinm. %r0, %r0, 0, 24, 24
        bne     s5
        lwz     %r0, 0x1994(%r31)
        cmpwi   %r0, 0
        li      %r0, 0
        beq     1f
        li      %r0, 1
1:      stw     %r0, 0x198C(%r31)
        end_colour 9, s5
s5:     countdown 0x1994, s6, s6
        lbz     %r0, 0x2221(%r31)
        rlwinm. %r0, %r0, 0, 24, 24
        bne     2f
        lwz     %r0, 0x1990(%r31)
        cmpwi   %r0, 0
        bne     2f
        li      %r0, 0
        b       3f
2:      li      %r0, 2
3:      stw     %r0, 0x198C(%r31)
        end_colour 9, s6
s6:     unless_bit 0x221D, 30, s7
        countdown 0x2004, s7, 4f
        lbz     %r0, 0x221D(%r31)
        li      %r3, 0
        rlwimi  %r0, %r3, 1, 30, 30
        stb     %r0, 0x221D(%r31)
        end_colour 107, s7
        b       s7
4:      bl      it_8026B588
        lwz     %r0, 0x2004(%r31)
        cmpw    %r0, %r3
        bne     s7
        mr      %r3, %r31
        bl      ft_800880D8
s7:     lbz     %r0, 0x2220(%r31)
        rlwinm. %r3, %r0, 0, 29, 29
        bne     1f
        rlwinm. %r0, %r0, 0, 30, 30
        beq     s8
1:      lwz     %r3, 0x2008(%r31)
        cmpwi   %r3, 0
        beq     2f
        addi    %r0, %r3, -1
        stw     %r0, 0x2008(%r31)
2:      lwz     %r0, 0x2008(%r31)
        cmpwi   %r0, 0
        bne     s8
        lbz     %r0, 0x2220(%r31)
        rlwinm. %r0, %r0, 0, 29, 29
        beq     3f
        mr      %r3, %r30
        bl      Fighter_GrowthMushroomEnd
        b       s8
3:      lbz     %r0, 0x2220(%r31)
        rlwinm. %r0, %r0, 0, 30, 30
        beq     s8
        mr      %r3, %r30
        bl      Fighter_ShrinkMushroomEnd
s8:     lwz     %r0, 0x197C(%r31)
        cmplwi  %r0, 0
        beq     s9
        countdown 0x2014, s9, s9
        mr      %r3, %r30
        bl      ftCommon_8007F8E8
        lwz     %r3, 0x197C(%r31)
        bl      Item_8026A8EC
        mr      %r3, %r30
        bl      ftCommon_8007F9B4
s9:     unless_bit 0x2223, 31, s10
        countdown 0x2028, s10, 1f
        b       2f
1:      lwz     %r0, 0x202C(%r31)
        cmpwi   %r0, 0
        bgt     s10
2:      mr      %r3, %r30
        bl      ftCo_800C8540
s10:    unless_bit 0x2227, 27, s11
        countdown 0x2034, s11, 1f
        b       2f
1:      lwz     %r0, 0x2038(%r31)
        cmpwi   %r0, 0
        bgt     s11
2:      mr      %r3, %r30
        bl      ftCo_800C9034
        b       done
s11:    lwz     %r0, 0x1980(%r31)
        cmplwi  %r0, 0
        beq     s12
        lwz     %r3, 0x2018(%r31)
        addi    %r0, %r3, -1
        stw     %r0, 0x2018(%r31)
        lwz     %r3, 0x201C(%r31)
        addi    %r0, %r3, -1
        stw     %r0, 0x201C(%r31)
        lwz     %r0, 0x201C(%r31)
        cmpwi   %r0, 0
        bne     1f
        common_float 0x6F4
        mr      %r3, %r31
        bl      Fighter_TakeDamage_8006CC7C
        lwz     %r3, COMMON(%r13)
        lwz     %r0, 0x6F8(%r3)
        stw     %r0, 0x201C(%r31)
1:      lwz     %r0, 0x2018(%r31)
        cmpwi   %r0, 0
        bgt     s12
        lis     %r3, 0x803B7488@ha
        addi    %r3, %r3, 0x803B7488@l
        lwz     %r4, 0(%r3)
        lwz     %r0, 4(%r3)
        stw     %r4, 16(%r1)
        stw     %r0, 20(%r1)
        lwz     %r0, 8(%r3)
        stw     %r0, 24(%r1)
        mr      %r3, %r30
        bl      ftCommon_8007F8E8
        lwz     %r3, 0x1980(%r31)
        addi    %r4, %r1, 16
        lfs     %f1, ZERO(%r2)
        bl      Item_8026ABD8
        mr      %r3, %r30
        bl      ftCommon_8007FF74
s12:    unless_bit 0x2226, 28, s13
        lwz     %r3, 0x2030(%r31)
        cmpwi   %r3, 0
        beq     s13
        addi    %r0, %r3, -1
        stw     %r0, 0x2030(%r31)
        lwz     %r4, 0x2030(%r31)
        cmpwi   %r4, 0
        bne     1f
        mr      %r3, %r30
        bl      ftCo_800C8A64
        b       done
1:      lbz     %r0, 0x2226(%r31)
        rlwinm. %r0, %r0, 0, 27, 27
        bne     s13
        lwz     %r3, COMMON(%r13)
        lwz     %r0, 0x7D0(%r3)
        cmpw    %r4, %r0
        bne     s13
        mr      %r3, %r31
        li      %r4, 125
        li      %r5, 0
        bl      ftCo_800C8B2C
        cmpwi   %r3, 0
        beq     s13
        lbz     %r0, 0x2226(%r31)
        li      %r3, 1
        rlwimi  %r0, %r3, 0, 31, 31
        stb     %r0, 0x2226(%r31)
s13:    unless_bit 0x2221, 28, s14
        countdown 0x2104, s14, s14
        lbz     %r0, 0x2221(%r31)
        li      %r3, 0
        rlwimi  %r0, %r3, 3, 28, 28
        stb     %r0, 0x2221(%r31)
        lwz     %r3, 0x1974(%r31)
        cmplwi  %r3, 0
        beq     1f
        bl      itGetKind
        cmpwi   %r3, 103
        bne     1f
        lbz     %r0, 0x2221(%r31)
        li      %r3, 1
        rlwimi  %r0, %r3, 2, 29, 29
        stb     %r0, 0x2221(%r31)
        mr      %r3, %r30
        bl      ftCo_800968C8
        b       s14
1:      mr      %r3, %r30
        li      %r4, 0
        bl      ftCo_80095744
s14:    lbz     %r0, 0x221F(%r31)
        rlwinm. %r0, %r0, 0, 28, 28
        bne     s15
        bl      Camera_80031144
        lfs     %f0, ONE(%r2)
        fcmpu   %cr0, %f1, %f0
        bne     s15
        common_float 0x7B0
        lfs     %f0, 0x1830(%r31)
        fcmpo   %cr0, %f0, %f1
        bge     s15
        b       1f
        .org    0x8006A87C - 0x8006A360
1:      lbz     %r3, 0xC(%r31)          # 0x8006A87C
        bl      ifMagnify_802FC998      # 0x8006A880: the patch site
        cmpwi   %r3, 0
        beq     2f
        lbz     %r3, 0xC(%r31)
        bl      Player_GetMoreFlagsBit3
        cmpwi   %r3, 0
        beq     2f
        lwz     %r3, 0x1910(%r31)
        addi    %r0, %r3, 1
        stw     %r0, 0x1910(%r31)
        b       3f
2:      li      %r0, 0
        stw     %r0, 0x1910(%r31)
3:      lwz     %r3, COMMON(%r13)
        lwz     %r4, 0x1910(%r31)
        lwz     %r0, 0x7AC(%r3)
        cmpw    %r4, %r0
        blt     s15
        common_float 0x7B4
        mr      %r3, %r31
        bl      Fighter_TakeDamage_8006CC7C
        li      %r0, 0
        stw     %r0, 0x1910(%r31)
s15:    lwz     %r3, 0x18F0(%r31)
        cmpwi   %r3, 0
        beq     s16
        addi    %r0, %r3, -1
        stw     %r0, 0x18F0(%r31)
        lfs     %f1, 0x1830(%r31)
        lfs     %f0, ZERO(%r2)
        fcmpo   %cr0, %f1, %f0
        ble     1f
        lfs     %f0, ONE(%r2)
        fsubs   %f0, %f1, %f0
        stfs    %f0, 0x1830(%r31)
        mr      %r3, %r31
        li      %r4, 125
        li      %r5, 127
        li      %r6, 64
        bl      ft_80088640
        lfs     %f0, 0x1830(%r31)
        fctiwz  %f0, %f0
        stfd    %f0, 32(%r1)
        slot_and_flag
        lwz     %r5, 36(%r1)
        bl      Player_SetHPByIndex
        slot_and_flag
        li      %r5, 1
        bl      pl_80040B8C
1:      lfs     %f1, 0x1830(%r31)
        lfs     %f0, ZERO(%r2)
        fcmpo   %cr0, %f1, %f0
        cror    2, 0, 2
        bne     2f
        stfs    %f0, 0x1830(%r31)
        li      %r0, 0
        stw     %r0, 0x18F0(%r31)
2:      lwz     %r0, 0x18F0(%r31)
        cmpwi   %r0, 0
        bne     s16
        end_colour 8, 3f
3:      mr      %r3, %r31
        li      %r4, 2
        bl      ftCommon_8007ECD4
s16:    lwz     %r3, 0x1974(%r31)
        cmplwi  %r3, 0
        beq     s17
        bl      itGetKind
        cmpwi   %r3, 28
        bne     s17
        mr      %r3, %r30
        bl      ftCo_800C511C
s17:    lhz     %r3, 0x18FA(%r31)
        cmplwi  %r3, 0
        beq     s18
        addi    %r0, %r3, -1
        sth     %r0, 0x18FA(%r31)
        lbz     %r3, 0x18FC(%r31)
        addi    %r0, %r3, 1
        stb     %r0, 0x18FC(%r31)
        lbz     %r3, 0x18FC(%r31)
        lbz     %r0, 0x18FD(%r31)
        cmplw   %r3, %r0
        blt     s18
        li      %r0, 0
        stb     %r0, 0x18FC(%r31)
s18:    lwz     %r0, 4(%r31)
        lis     %r3, 0x803C1DB4@ha
        addi    %r3, %r3, 0x803C1DB4@l
        slwi    %r0, %r0, 2
        lwzx    %r12, %r3, %r0
        cmplwi  %r12, 0
        beq     s19
        mtlr    %r12
        mr      %r3, %r30
        blrl
s19:    lwz     %r12, 0x21CC(%r31)
        cmplwi  %r12, 0
        beq     s20
        mtlr    %r12
        mr      %r3, %r30
        blrl
s20:    lbz     %r0, 0x2219(%r31)
        rlwinm. %r0, %r0, 0, 29, 29
        bne     s29
        lhz     %r3, 0x209A(%r31)
        cmplwi  %r3, 1
        ble     s22
        lbz     %r0, 0x221D(%r31)
        rlwinm. %r0, %r0, 0, 28, 28
        bne     s22
        addi    %r0, %r3, -1
        sth     %r0, 0x209A(%r31)
s22:    unless_bit 0x2223, 24, s23
        lbz     %r0, 0x104(%r31)
        cmplwi  %r0, 20
        bne     1f
        mr      %r3, %r30
        lfs     %f1, ZERO(%r2)
        bl      ftAnim_8006F0FC
        b       2f
1:      lfs     %f1, 0x89C(%r31)
        lfs     %f0, 0x8A0(%r31)
        fadds   %f0, %f1, %f0
        stfs    %f0, 0x89C(%r31)
2:      lbz     %r3, 0x104(%r31)
        addi    %r0, %r3, -1
        stb     %r0, 0x104(%r31)
        lbz     %r0, 0x104(%r31)
        cmplwi  %r0, 0
        bne     s23
        mr      %r3, %r30
        lfs     %f1, 0x89C(%r31)
        bl      ftAnim_8006F0FC
        li      %r0, 20
        stb     %r0, 0x104(%r31)
s23:    lfs     %f1, 0x2138(%r31)
        lfs     %f0, MINUS_ONE(%r2)
        fcmpu   %cr0, %f1, %f0
        beq     s24
        lfs     %f0, ONE(%r2)
        fadds   %f0, %f1, %f0
        stfs    %f0, 0x2138(%r31)
s24:    lwz     %r3, 0x18AC(%r31)
        cmpwi   %r3, -1
        beq     s25
        addi    %r0, %r3, 1
        stw     %r0, 0x18AC(%r31)
s25:    mr      %r3, %r30
        bl      ftAnim_8006EBA4
        mr      %r3, %r30
        bl      ftCo_800D71D8
        mr      %r3, %r30
        bl      ftColl_800764DC
        lbz     %r0, 0x221C(%r31)
        rlwinm. %r0, %r0, 0, 30, 30
        bne     1f
        slot_and_flag
        bl      pl_800411C4
1:      mr      %r3, %r30
        bl      ftCo_800DEF38
        lwz     %r12, 0x21A0(%r31)
        cmplwi  %r12, 0
        beq     s29
        mtlr    %r12
        mr      %r3, %r30
        blrl
s29:    mr      %r3, %r30
        bl      ftCommon_8007E0E4
        mr      %r3, %r30
        bl      ftCo_800C0408
done:   lwz     %r0, 0x34(%r1)
        lwz     %r31, 0x2C(%r1)
        lwz     %r30, 0x28(%r1)
        addi    %r1, %r1, 48
        mtlr    %r0
        blr

        # The injected code, copied where a test places it.
        .globl  off_screen
off_screen:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -0xE0(%r1)
        stmw    %r20, 0xB0(%r1)
        lis     %r3, 0x8048
        lwz     %r3, -0x62D0(%r3)
        rlwinm  %r3, %r3, 8, 16, 31
        cmpwi   %r3, 0x120
        beq     0f
        lbz     %r3, 0x221F(%r31)
        rlwinm. %r3, %r3, 0, 25, 25
        bne     0f
        lwz     %r3, 0x10(%r31)
        cmpwi   %r3, 4
        beq     0f
        cmpwi   %r3, 6
        beq     0f
        lis     %r12, 0x8022
        ori     %r12, %r12, 0x4A54
        mtctr   %r12
        bctrl
        lfs     %f2, 0xB0(%r31)
        fcmpo   %cr0, %f2, %f1
        blt     1f
        lis     %r12, 0x8022
        ori     %r12, %r12, 0x4A68
        mtctr   %r12
        bctrl
        lfs     %f2, 0xB0(%r31)
        fcmpo   %cr0, %f2, %f1
        bgt     1f
        lis     %r12, 0x8022
        ori     %r12, %r12, 0x4A80
        mtctr   %r12
        bctrl
        lfs     %f2, 0xB4(%r31)
        fcmpo   %cr0, %f2, %f1
        bgt     1f
        lis     %r12, 0x8022
        ori     %r12, %r12, 0x4A98
        mtctr   %r12
        bctrl
        lfs     %f2, 0xB4(%r31)
        fcmpo   %cr0, %f2, %f1
        blt     1f
0:      li      %r3, 0
        b       2f
1:      li      %r3, 1
2:      lmw     %r20, 0xB0(%r1)
        lwz     %r0, 0xE4(%r1)
        addi    %r1, %r1, 0xE0
        mtlr    %r0
        nop
        .long   0
