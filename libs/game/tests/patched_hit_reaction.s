# The hit reaction as the guest has it, written from its blocks (the shared
# sequences and tests as macros, one expansion per instance), and the
# playback code inserted at 0x8008F090 that counts the hits a captured
# fighter takes from its capturer and ends the capture at the fourth.
        .text
        .set    K, -0x750C              # r2: the amount that marks no knockback
        .set    BIAS, -0x7500           # r2: the conversion double
        .set    CD, -0x514C             # r13: p_ftCommonData

        # The capture-damage check and damage level on the record in \x,
        # from the comparison of its state (step 2's load is the caller's).
        .macro  damage_level_rest x
        cmpwi   %r0, 0xE0
        beq     1f
        cmpwi   %r0, 0xE1
        bne     2f
1:      mr      %r3, %r31
        bl      ftCo_800DC284
2:      lwz     %r0, 0x10(\x)
        cmpwi   %r0, 0xE3
        beq     3f
        cmpwi   %r0, 0xE4
        bne     4f
3:      mr      %r3, %r31
        bl      ftCo_800DC3A4
4:      lwz     %r3, CD(%r13)
        lfs     %f2, 0x1850(\x)
        lfs     %f1, 0x154(%r3)
        lfs     %f0, 0x158(%r3)
        fmuls   %f1, %f2, %f1
        fcmpo   %cr0, %f1, %f0
        bge     5f
        li      %r5, 0
        b       8f
5:      lfs     %f0, 0x15C(%r3)
        fcmpo   %cr0, %f1, %f0
        bge     6f
        li      %r5, 1
        b       8f
6:      lfs     %f0, 0x160(%r3)
        fcmpo   %cr0, %f1, %f0
        bge     7f
        li      %r5, 2
        b       8f
7:      li      %r5, 3
8:      lwz     %r4, 0x1860(\x)
        mr      %r3, %r31
        bl      ftCo_8008DA4C
        cmpwi   %r3, 0
        beq     9f
        mr      %r3, %r31
        bl      ftCo_800C0408
9:      mr      %r3, \x
        bl      ftCommon_800804FC
        .endm

        # The damage entry for the fighter; \cont: where step 11 and the
        # call of step 12 go on.
        .macro  damage_entry cont
        mr      %r3, %r31
        bl      ftCommon_8007DB58
        lwz     %r4, 0x2C(%r31)
        lbz     %r0, 0x221D(%r4)
        rlwinm. %r0, %r0, 0, 31, 31
        beq     1f
        lwz     %r3, CD(%r13)
        lwz     %r0, 0x498(%r3)
        stw     %r0, 0x2064(%r4)
1:      lwz     %r3, 0x1860(%r4)
        cmplwi  %r3, 6
        beq     2f
        cmplwi  %r3, 7
        bne     5f
2:      lbz     %r0, 0x2228(%r4)
        rlwinm. %r0, %r0, 27, 31, 31
        bne     5f
        cmplwi  %r3, 6
        bne     3f
        li      %r4, 0
        b       4f
3:      li      %r4, 1
4:      mr      %r3, %r31
        bl      ftCo_800C318C
        b       \cont
5:      fmr     %f1, %f31
        mr      %r3, %r31
        li      %r4, -1
        bl      ftCo_8008DCE0
        .endm

        # Test A on the record in \y, from its step 1; false goes to \no.
        .macro  test_a y, no
        lbz     %r0, 0x221C(\y)
        rlwinm. %r0, %r0, 25, 31, 31
        beq     1f
        li      %r0, 1
        b       3f
1:      lwz     %r3, CD(%r13)
        lis     %r0, 0x4330
        lfd     %f1, BIAS(%r2)
        lwz     %r3, 0x3C0(%r3)
        lfs     %f2, 0x1838(\y)
        xoris   %r3, %r3, 0x8000
        stw     %r3, 0x8C(%r1)
        stw     %r0, 0x88(%r1)
        lfd     %f0, 0x88(%r1)
        fsubs   %f0, %f0, %f1
        fcmpo   %cr0, %f2, %f0
        bge     2f
        li      %r0, 1
        b       3f
2:      li      %r0, 0
3:      cmpwi   %r0, 0
        beq     \no
        .endm

        # Test B's steps 2 to 5 on the record in \y (f2 and f0 loaded and
        # compared by its step 1); \one labels its r0 = 1 block.
        .macro  test_b_rest y, one, no
        lbz     %r3, 0x221A(\y)
        rlwinm. %r0, %r3, 27, 31, 31
        beq     1f
        rlwinm. %r0, %r3, 28, 31, 31
        beq     1f
        lwz     %r3, CD(%r13)
        lfs     %f1, 0x18A8(\y)
        lfs     %f0, 0x140(%r3)
        fadds   %f0, %f1, %f0
        fcmpo   %cr0, %f2, %f0
        bge     1f
\one:   li      %r0, 1
        b       2f
1:      li      %r0, 0
2:      cmpwi   %r0, 0
        beq     \no
        .endm

        .globl  ftCo_8008EC90
ftCo_8008EC90:                          # 0x8008EC90
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -0xB0(%r1)
        stfd    %f31, 0xA8(%r1)
        stmw    %r27, 0x94(%r1)
        mr      %r31, %r3
        li      %r30, 0
        lwz     %r29, 0x2C(%r3)
        lfs     %f31, K(%r2)
        lbz     %r3, 0x2220(%r29)
        rlwinm. %r0, %r3, 28, 31, 31
        bne     level1
        rlwinm. %r0, %r3, 29, 31, 31    # 0x8008ECC0
        bne     level1
        lfs     %f0, 0x1850(%r29)       # 0x8008ECC8
        fcmpo   %cr0, %f0, %f31
        bne     react
level1: mr      %r3, %r31               # 0x8008ECD4
        bl      ftCo_800C8D00
        lwz     %r0, 0x10(%r29)
        damage_level_rest %r29
        b       end                     # 0x8008ED88
react:  lwz     %r0, 0x1860(%r29)       # 0x8008ED8C
        cmplwi  %r0, 10
        bne     not_song
        mr      %r3, %r31
        bl      ftCo_800C3538
        cmpwi   %r3, 0
        bne     end
        lfs     %f31, 0x2C(%r29)
        li      %r30, 1
not_song:
        mr      %r3, %r31               # 0x8008EDB0
        bl      ftCo_800C44CC
        cmpwi   %r3, 0
        bne     end
        mr      %r3, %r31
        bl      ftCo_800D2FA4
        cmpwi   %r3, 0
        bne     end
        lwz     %r4, 0x1A58(%r29)       # 0x8008EDD0
        cmplwi  %r4, 0
        beq     free
        lbz     %r0, 0x221B(%r29)
        rlwinm. %r0, %r0, 30, 31, 31
        bne     holding
        cmpwi   %r30, 0                 # 0x8008EDE8
        lwz     %r27, 0x2C(%r4)
        mr      %r28, %r4
        bne     step11
        test_a  %r29, step11            # 0x8008EDF8
        lfs     %f2, 0x1850(%r27)       # 0x8008EE50
        lfs     %f0, K(%r2)
        fcmpo   %cr0, %f2, %f0
        beq     step10
        fcmpo   %cr0, %f0, %f2          # 0x8008EE60
        bne     tb1
        li      %r0, 1
        b       tb1_test
tb1:    lbz     %r3, 0x221A(%r27)       # 0x8008EE70 (test B's steps 2 to 5, written out
        rlwinm. %r0, %r3, 27, 31, 31    # for the jump to its last block)
        beq     tb1_no
        rlwinm. %r0, %r3, 28, 31, 31
        beq     tb1_no
        lwz     %r3, CD(%r13)
        lfs     %f1, 0x18A8(%r27)
        lfs     %f0, 0x140(%r3)
        fadds   %f0, %f1, %f0
        fcmpo   %cr0, %f2, %f0
        bge     tb1_no
        li      %r0, 1
        b       tb1_test
tb1_no: li      %r0, 0
tb1_test:
        cmpwi   %r0, 0                  # 0x8008EEA8
        beq     step9b
        lwz     %r28, 0x2C(%r31)        # 0x8008EEB0
        mr      %r3, %r31
        bl      ftCo_800C8D00
        lwz     %r0, 0x10(%r28)
        damage_level_rest %r28
        lwz     %r3, 0x183C(%r27)       # 0x8008EF68
        li      %r0, 3
        stw     %r3, 0x183C(%r28)
        lfs     %f0, 0x1960(%r27)
        stfs    %f0, 0x1960(%r28)
        stw     %r0, 0x1828(%r27)
        b       end
step9b: mr      %r3, %r31               # 0x8008EF84
        bl      ftCo_800DE854
        mr      %r4, %r31
        mr      %r3, %r28
        bl      ftCo_800DCE34
        damage_entry both1              # 0x8008EF98
both1:  li      %r0, 1                  # 0x8008F00C
        stw     %r0, 0x1828(%r27)
        b       end
step10: lwz     %r3, 0x183C(%r29)       # 0x8008F018
        cmpwi   %r3, 0
        beq     level3
        lwz     %r4, 0x10(%r27)
        lfs     %f1, 0x1960(%r27)
        bl      ftCommon_CalcHitlag
        stfs    %f1, 0x195C(%r27)       # 0x8008F030
        li      %r3, 1
        lbz     %r0, 0x221A(%r27)
        rlwimi  %r0, %r3, 5, 26, 26
        stb     %r0, 0x221A(%r27)
        lbz     %r0, 0x2219(%r27)
        rlwinm. %r0, %r0, 30, 31, 31
        bne     level3
        lwz     %r12, 0x21D4(%r27)      # 0x8008F050
        cmplwi  %r12, 0
        beq     mark
        mtlr    %r12
        mr      %r3, %r31
        blrl
mark:   lbz     %r0, 0x2219(%r27)       # 0x8008F068
        li      %r3, 1
        rlwimi  %r0, %r3, 2, 29, 29
        stb     %r0, 0x2219(%r27)
level3: li      %r0, 0                  # 0x8008F078
        stw     %r0, 0x66C(%r29)
        stw     %r0, 0x668(%r29)
        mr      %r3, %r31
        lwz     %r27, 0x2C(%r31)
        bl      ftCo_800C8D00
        .globl  hit_reaction_site
hit_reaction_site:
        lwz     %r0, 0x10(%r27)         # 0x8008F090: the patch site
        damage_level_rest %r27
        b       end                     # 0x8008F13C
step11: lfs     %f1, 0x1850(%r27)       # 0x8008F140
        lfs     %f0, K(%r2)
        fcmpo   %cr0, %f1, %f0
        beq     step11b
        mr      %r4, %r31
        mr      %r3, %r28
        bl      ftCo_800DCE34
        damage_entry both2              # 0x8008F15C
both2:  li      %r0, 1                  # 0x8008F1D0
        stw     %r0, 0x1828(%r27)
        b       end
step11b:
        mr      %r4, %r31               # 0x8008F1DC
        mr      %r3, %r28
        bl      ftCo_800DCE34
        damage_entry thrown             # 0x8008F1E8
thrown: mr      %r3, %r28               # 0x8008F25C
        bl      ftCommon_8007DB58
        mr      %r3, %r28
        bl      ftCo_800DE2F0
        b       end
holding:
        lfs     %f0, K(%r2)             # 0x8008F270
        lfs     %f2, 0x1850(%r29)
        lwz     %r27, 0x2C(%r4)
        fcmpo   %cr0, %f0, %f2
        bne     tb2
        li      %r0, 1
        b       tb2_test
tb2:    lbz     %r3, 0x221A(%r29)       # 0x8008F28C
        rlwinm. %r0, %r3, 27, 31, 31
        beq     tb2_no
        rlwinm. %r0, %r3, 28, 31, 31
        beq     tb2_no
        lwz     %r3, CD(%r13)
        lfs     %f1, 0x18A8(%r29)
        lfs     %f0, 0x140(%r3)
        fadds   %f0, %f1, %f0
        fcmpo   %cr0, %f2, %f0
        bge     tb2_no
        li      %r0, 1
        b       tb2_test
tb2_no: li      %r0, 0
tb2_test:
        cmpwi   %r0, 0                  # 0x8008F2C4
        beq     step14
        lfs     %f1, 0x1850(%r27)       # 0x8008F2CC
        lfs     %f0, K(%r2)
        fcmpo   %cr0, %f1, %f0
        beq     step13
        test_a  %r27, step12b           # 0x8008F2DC
        lwz     %r0, 0x183C(%r29)       # 0x8008F334
        stw     %r0, 0x183C(%r27)
        lfs     %f0, 0x1960(%r29)
        stfs    %f0, 0x1960(%r27)
        lwz     %r4, 0x2C(%r31)
        lfs     %f0, K(%r2)
        lfs     %f2, 0x1850(%r4)
        fcmpo   %cr0, %f0, %f2
        beq     tb3_one
        test_b_rest %r4, tb3_one, absorbed
        mr      %r3, %r31               # 0x8008F398
        bl      ftCo_8008E9D0
absorbed:
        li      %r0, 2                  # 0x8008F3A0
        stw     %r0, 0x1828(%r27)
        b       end
step12b:
        mr      %r3, %r31               # 0x8008F3AC
        bl      ftCo_800DCE34
        damage_entry both4              # 0x8008F3B4
both4:  li      %r0, 1                  # 0x8008F428
        stw     %r0, 0x1828(%r27)
        b       end
step13: lwz     %r4, 0x2C(%r31)         # 0x8008F434
        lfs     %f2, 0x1850(%r4)
        fcmpo   %cr0, %f0, %f2
        beq     tb4_one
        test_b_rest %r4, tb4_one, end
        mr      %r3, %r31               # 0x8008F484
        bl      ftCo_8008E9D0
        b       end
step14: lfs     %f1, 0x1850(%r27)       # 0x8008F490
        lfs     %f0, K(%r2)
        fcmpo   %cr0, %f1, %f0
        beq     step14b
        test_a  %r27, step14a           # 0x8008F4A0
        mr      %r3, %r4                # 0x8008F4F8
        bl      ftCo_800DE854
step14a:
        mr      %r3, %r31               # 0x8008F500
        lwz     %r4, 0x1A58(%r29)
        bl      ftCo_800DCE34
        damage_entry both5              # 0x8008F50C
both5:  li      %r0, 1                  # 0x8008F580
        stw     %r0, 0x1828(%r27)
        b       end
step14b:
        mr      %r3, %r4                # 0x8008F58C
        bl      ftCommon_8007DB58
        lwz     %r3, 0x1A58(%r29)
        bl      ftCo_800DCFD4
        mr      %r3, %r31
        lwz     %r4, 0x1A58(%r29)
        bl      ftCo_800DCE34
        damage_entry last6              # 0x8008F5A8
last6:  b       end                     # 0x8008F61C
free:   lwz     %r3, 0x1974(%r29)       # 0x8008F620
        cmplwi  %r3, 0
        beq     not_item
        bl      it_8026B2D8
        cmpwi   %r3, 0
        beq     not_item
        lbz     %r0, 0x2222(%r29)
        rlwinm. %r0, %r0, 25, 31, 31
        beq     not_item
        mr      %r3, %r31
        bl      ftGu_MS_349_800E06D8
        b       end
not_item:
        mr      %r3, %r31               # 0x8008F650
        bl      ftCo_8009F0F0
        cmpwi   %r3, 0
        bne     end
        mr      %r3, %r31
        bl      ftCo_800C0CB8
        cmpwi   %r3, 0
        bne     end
        lwz     %r0, 0x10(%r29)
        cmpwi   %r0, 0x145
        bne     not_frozen
        lfs     %f1, 0x2C(%r29)
        mr      %r3, %r31
        li      %r4, 0x145
        bl      ftCo_8008DCE0
        mr      %r3, %r31
        bl      ftCo_DamageIce_HitWhileFrozen
        b       end
not_frozen:
        mr      %r3, %r31               # 0x8008F698
        bl      ftCo_800C74F4
        cmpwi   %r3, 0
        bne     end
        damage_entry end                # 0x8008F6A8
end:    cmpwi   %r30, 0                 # 0x8008F71C
        beq     epilogue
        mr      %r3, %r31
        bl      ftCo_800C3598
epilogue:
        lmw     %r27, 0x94(%r1)         # 0x8008F72C
        lwz     %r0, 0xB4(%r1)
        lfd     %f31, 0xA8(%r1)
        addi    %r1, %r1, 0xB0
        mtlr    %r0
        blr
        .globl  hit_reaction_end
hit_reaction_end:

        # The injected code, copied where a test places it.
        .globl  capture_release
capture_release:
        lwz     %r3, 0x10(%r27)
        cmpwi   %r3, 0xDF
        blt     ci_leave
        cmpwi   %r3, 0xE4
        bgt     ci_leave
        lwz     %r3, 0x1A58(%r27)
        cmpwi   %r3, 0
        beq     ci_leave
        lwz     %r4, 0x2C(%r3)
        lbz     %r4, 0x2222(%r4)
        rlwinm. %r4, %r4, 0, 29, 29
        beq     ci_leave
        lwz     %r4, 0x1868(%r27)
        cmpw    %r3, %r4
        beq     ci_capturer
        lhz     %r5, 0(%r4)
        cmpwi   %r5, 6
        bne     ci_leave
        lwz     %r5, 0x2C(%r4)
        lwz     %r4, 0x518(%r5)
        cmpw    %r3, %r4
        bne     ci_leave
        lhz     %r3, 0xDA8(%r5)
        lhz     %r4, 0x2386(%r27)
        cmpw    %r3, %r4
        beq     ci_leave
        b       ci_count
ci_capturer:
        lwz     %r5, 0x2C(%r3)
        lhz     %r3, 0x2088(%r5)
        lhz     %r4, 0x2386(%r27)
        cmpw    %r3, %r4
        beq     ci_leave
ci_count:
        sth     %r3, 0x2386(%r27)
        lbz     %r3, 0x2384(%r27)
        addi    %r3, %r3, 1
        stb     %r3, 0x2384(%r27)
        lis     %r12, 0x8016
        ori     %r12, %r12, 0xB168
        mtctr   %r12
        bctrl
        cmpwi   %r3, 0
        bne     ci_leave
        lbz     %r3, 0x2384(%r27)
        cmpwi   %r3, 3
        ble     ci_leave
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -0xE0(%r1)
        stmw    %r20, 0xB0(%r1)
        lwz     %r20, 0x1A58(%r27)
        mr      %r3, %r20
        lis     %r12, 0x800D
        ori     %r12, %r12, 0xA698
        mtctr   %r12
        bctrl
        lwz     %r3, 0x2C(%r20)
        lbz     %r3, 0xC(%r3)
        li      %r4, 1
        lis     %r12, 0x8003
        ori     %r12, %r12, 0x418C
        mtctr   %r12
        bctrl
        cmpwi   %r3, 0
        beq     ci_restore
        mr      %r21, %r3
        lwz     %r4, 0x2C(%r21)
        lbz     %r0, 0x221F(%r4)
        rlwinm. %r0, %r0, 0, 25, 25
        bne     ci_restore
        lbz     %r0, 0x2219(%r4)
        rlwinm. %r0, %r0, 0, 29, 29
        bne     ci_restore
        lbz     %r0, 0x2071(%r4)
        rlwinm  %r0, %r0, 28, 28, 31
        cmpwi   %r0, 13
        beq     ci_restore
        lwz     %r5, 0xE0(%r4)
        cmpwi   %r5, 0
        bne     ci_air
        li      %r4, 0
        lis     %r12, 0x800D
        ori     %r12, %r12, 0xA698
        mtctr   %r12
        bctrl
        b       ci_restore
ci_air: lwz     %r3, 0x2C(%r21)
        lis     %r12, 0x8007
        ori     %r12, %r12, 0xD5D4
        mtctr   %r12
        bctrl
        lwz     %r3, 0x2C(%r21)
        lwz     %r5, -0x514C(%r13)
        lfs     %f0, 0x374(%r5)
        lfs     %f1, 0x2C(%r3)
        fneg    %f1, %f1
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x80(%r3)
        lfs     %f0, 0x378(%r5)
        stfs    %f0, 0x84(%r3)
        lfs     %f0, -0x6900(%r2)
        stfs    %f0, 0x2340(%r3)
        lfs     %f1, -0x6900(%r2)
        lfs     %f2, -0x68FC(%r2)
        fmr     %f3, %f1
        mr      %r3, %r21
        li      %r4, 0xE6
        li      %r5, 0
        li      %r6, 0
        lis     %r12, 0x8006
        ori     %r12, %r12, 0x93AC
        mtctr   %r12
        bctrl
ci_restore:
        lmw     %r20, 0xB0(%r1)
        lwz     %r0, 0xE4(%r1)
        addi    %r1, %r1, 0xE0
        mtlr    %r0
        lis     %r12, 0x8008
        ori     %r12, %r12, 0xF0C8
        mtctr   %r12
        bctr
ci_leave:
        lwz     %r0, 0x10(%r27)
        .long   0
