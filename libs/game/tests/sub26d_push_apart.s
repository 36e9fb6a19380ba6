# The push-apart of grounded fighters at its guest addresses, written from its
# steps: the pair pass, the second fighter's pass and the per-frame driver.
# +0.0 is read at r2 - 0x7000, which the tests leave zero. The labels after
# the calls name their return addresses.
        .text
        .set    ZERO, -0x7000
        .set    COMMON, -0x514C         # p_ftCommonData through r13
        .set    PLINK, -0x3E74          # TUL_GObjPLinkHead through r13

# The floor test of the fighter in r29 against the one in \other: branches to
# \fail when neither the same line nor a joined one.
        .macro  floor_test other, fail, tag
        lwz     %r3, 0x83C(%r29)
        lwz     %r4, 0x83C(\other)
        cmpw    %r3, %r4
        beq     900f
        bl      mpLineGetNext
        .globl  \tag\()_after_next
\tag\()_after_next:
        lwz     %r4, 0x83C(\other)
        cmpw    %r3, %r4
        beq     900f
        lwz     %r3, 0x83C(%r29)
        bl      mpLineGetPrev
        .globl  \tag\()_after_prev
\tag\()_after_prev:
        lwz     %r4, 0x83C(\other)
        cmpw    %r3, %r4
        bne     \fail
900:
        .endm

# dx of the fighter in r29 (reference position at \p) and the one in \other
# (reference position at 16(r1)) into f6; branches to \apart unless the
# bodies overlap. f0 := +0.0.
        .macro  overlap other, p, apart
        lfs     %f1, 0x2C4(%r29)
        lfs     %f2, 0x2C(%r29)
        lfs     %f3, 0(\p)
        fmadds  %f4, %f1, %f2, %f3
        lfs     %f1, 0x2C(\other)
        lfs     %f2, 0x2C4(\other)
        lfs     %f3, 16(%r1)
        fmadds  %f5, %f1, %f2, %f3
        fsubs   %f6, %f4, %f5
        lfs     %f1, 0x2C8(%r29)
        lfs     %f2, 0x2C8(\other)
        fadds   %f7, %f1, %f2
        lfs     %f0, ZERO(%r2)
        fmr     %f8, %f6
        fcmpo   %cr0, %f6, %f0
        bge     901f
        fneg    %f8, %f6
901:    fcmpo   %cr0, %f7, %f8
        ble     \apart
        .endm

        .globl  ftCommon_8007DD7C
ftCommon_8007DD7C:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -64(%r1)
        stw     %r31, 60(%r1)
        stw     %r30, 56(%r1)
        stw     %r29, 52(%r1)
        stw     %r28, 48(%r1)
        stw     %r27, 44(%r1)
        stw     %r26, 40(%r1)
        mr      %r31, %r3
        mr      %r30, %r4
        lwz     %r29, 0x2C(%r3)
        li      %r28, 0
        lwz     %r3, PLINK(%r13)
        lwz     %r27, 0x20(%r3)
10:     cmplwi  %r27, 0
        beq     90f
        cmplw   %r27, %r31
        bne     11f
        li      %r28, 1
        b       80f
11:     mr      %r3, %r27
        mr      %r4, %r31
        bl      ftLib_IsSamePlayer
        .globl  pair_after_same_player
pair_after_same_player:
        cmpwi   %r3, 0
        beq     12f
        li      %r28, 1
        b       80f
12:     lwz     %r26, 0x2C(%r27)
        lbz     %r0, 0x221F(%r26)
        andi.   %r0, %r0, 0x10
        bne     80f
        lwz     %r0, 0xE0(%r26)
        cmpwi   %r0, 0
        bne     80f
        lwz     %r0, 0x1A58(%r26)
        cmpwi   %r0, 0
        bne     80f
        lbz     %r0, 0x221F(%r26)
        andi.   %r0, %r0, 0x08
        bne     80f
        floor_test %r26, 80f, pair
        mr      %r3, %r26
        addi    %r4, %r1, 16
        bl      ftCommon_8007F8B4
        .globl  pair_after_position
pair_after_position:
        overlap %r26, %r30, 80f
        lwz     %r5, COMMON(%r13)
        lfs     %f9, 0x450(%r5)
        fcmpu   %cr0, %f6, %f0
        beq     21f
        fcmpo   %cr0, %f6, %f0
        blt     22f
        b       23f
21:     cmpwi   %r28, 1
        bne     23f
22:     fneg    %f10, %f9
        b       24f
23:     fmr     %f10, %f9
24:     lfs     %f1, 0xF8(%r29)
        fadds   %f1, %f1, %f10
        stfs    %f1, 0xF8(%r29)
        lfs     %f11, 0x454(%r5)
        lfs     %f1, 8(%r30)
        lfs     %f2, 24(%r1)
        fsubs   %f3, %f1, %f2
        fcmpu   %cr0, %f3, %f0
        beq     31f
        lfs     %f1, 8(%r30)
        lfs     %f2, 24(%r1)
        fsubs   %f3, %f1, %f2
        fcmpo   %cr0, %f3, %f0
        blt     33f
        b       34f
31:     fcmpu   %cr0, %f6, %f0
        beq     32f
        fcmpo   %cr0, %f6, %f0
        blt     33f
        b       34f
32:     cmpwi   %r28, 1
        bne     34f
33:     fneg    %f12, %f11
        b       35f
34:     fmr     %f12, %f11
35:     lfs     %f1, 0xFC(%r29)
        fadds   %f1, %f1, %f12
        stfs    %f1, 0xFC(%r29)
80:     lwz     %r27, 8(%r27)
        b       10b
90:     lwz     %r26, 40(%r1)
        lwz     %r27, 44(%r1)
        lwz     %r28, 48(%r1)
        lwz     %r29, 52(%r1)
        lwz     %r30, 56(%r1)
        lwz     %r31, 60(%r1)
        lwz     %r0, 68(%r1)
        addi    %r1, %r1, 64
        mtlr    %r0
        blr

        .fill   (0x8007DFD0 - 0x8007DD7C - (. - ftCommon_8007DD7C)) / 4, 4, 0x4E800020
        .globl  ftCommon_8007DFD0
ftCommon_8007DFD0:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -48(%r1)
        stmw    %r28, 32(%r1)
        mr      %r31, %r3
        mr      %r30, %r4
        lwz     %r29, 0x2C(%r3)
        lbz     %r3, 0xC(%r29)
        bl      Player_GetEntity
        .globl  second_after_entity
second_after_entity:
        lwz     %r28, 0x2C(%r3)
        lbz     %r0, 0x221F(%r28)
        andi.   %r0, %r0, 0x10
        bne     50f
        lwz     %r0, 0xE0(%r28)
        cmpwi   %r0, 0
        bne     50f
        floor_test %r28, 50f, second
        mr      %r3, %r28
        addi    %r4, %r1, 16
        bl      ftCommon_8007F8B4
        .globl  second_after_position
second_after_position:
        overlap %r28, %r30, 50f
        lwz     %r5, COMMON(%r13)
        lfs     %f1, 0xFC(%r29)
        lfs     %f2, 0x45C(%r5)
        fsubs   %f1, %f1, %f2
        stfs    %f1, 0xFC(%r29)
50:     mr      %r3, %r31
        mr      %r4, %r30
        bl      ftCommon_8007DD7C
        .globl  second_after_pair
second_after_pair:
        lmw     %r28, 32(%r1)
        lwz     %r0, 52(%r1)
        addi    %r1, %r1, 48
        mtlr    %r0
        blr

        .fill   (0x8007E0E4 - 0x8007DFD0 - (. - ftCommon_8007DFD0)) / 4, 4, 0x4E800020
        .globl  ftCommon_8007E0E4
ftCommon_8007E0E4:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -48(%r1)
        stw     %r31, 44(%r1)
        stw     %r30, 40(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lfs     %f0, ZERO(%r2)
        stfs    %f0, 0xFC(%r31)
        stfs    %f0, 0xF8(%r31)
        lbz     %r0, 0x2219(%r31)
        andi.   %r0, %r0, 0x40
        bne     99f
        lbz     %r0, 0x2219(%r31)
        andi.   %r0, %r0, 0x04
        bne     99f
        lwz     %r0, 0xE0(%r31)
        cmpwi   %r0, 0
        bne     99f
        mr      %r3, %r31
        addi    %r4, %r1, 20
        bl      ftCommon_8007F8B4
        .globl  driver_after_position
driver_after_position:
        lbz     %r0, 0x221D(%r31)
        andi.   %r0, %r0, 0x04
        bne     70f
        lbz     %r0, 0x221F(%r31)
        andi.   %r0, %r0, 0x08
        mr      %r3, %r30
        addi    %r4, %r1, 20
        bne     61f
        bl      ftCommon_8007DD7C
        .globl  driver_after_pair
driver_after_pair:
        b       70f
61:     bl      ftCommon_8007DFD0
        .globl  driver_after_second
driver_after_second:
70:     lwz     %r5, COMMON(%r13)
        lbz     %r0, 0x221F(%r31)
        andi.   %r0, %r0, 0x08
        bne     71f
        lfs     %f3, 0x454(%r5)
        lfs     %f4, 0x458(%r5)
        b       72f
71:     lfs     %f3, 0x45C(%r5)
        lfs     %f4, 0x460(%r5)
72:     lfs     %f0, ZERO(%r2)
        lfs     %f1, 0xFC(%r31)
        fcmpu   %cr0, %f1, %f0
        bne     80f
        lfs     %f2, 28(%r1)
        fcmpu   %cr0, %f2, %f0
        beq     80f
        fcmpo   %cr0, %f2, %f0
        blt     73f
        fneg    %f5, %f3
        stfs    %f5, 0xFC(%r31)
        b       80f
73:     stfs    %f3, 0xFC(%r31)
80:     lfs     %f1, 0xFC(%r31)
        lfs     %f2, 28(%r1)
        fcmpo   %cr0, %f1, %f0
        ble     81f
        fcmpo   %cr0, %f2, %f0
        bge     90f
        fadds   %f5, %f2, %f1
        fcmpo   %cr0, %f5, %f0
        cror    2, 1, 2
        bne     90f
        b       83f
81:     fcmpo   %cr0, %f1, %f0
        bge     90f
        fcmpo   %cr0, %f2, %f0
        ble     90f
        fadds   %f5, %f2, %f1
        fcmpo   %cr0, %f5, %f0
        cror    2, 0, 2
        bne     90f
83:     fneg    %f5, %f2
        stfs    %f5, 0xFC(%r31)
        stfs    %f0, 28(%r1)
90:     lfs     %f2, 28(%r1)
        lfs     %f1, 0xFC(%r31)
        fadds   %f5, %f2, %f1
        fcmpo   %cr0, %f4, %f5
        bge     91f
        fsubs   %f5, %f4, %f2
        stfs    %f5, 0xFC(%r31)
91:     lfs     %f1, 0xFC(%r31)
        fadds   %f5, %f2, %f1
        fneg    %f6, %f4
        fcmpo   %cr0, %f5, %f6
        bge     92f
        fsubs   %f5, %f6, %f2
        stfs    %f5, 0xFC(%r31)
92:     lbz     %r0, 0x221F(%r31)
        andi.   %r0, %r0, 0x08
        beq     99f
        stfs    %f0, 0xF8(%r31)
99:     lwz     %r30, 40(%r1)
        lwz     %r31, 44(%r1)
        lwz     %r0, 52(%r1)
        addi    %r1, %r1, 48
        mtlr    %r0
        blr
        .fill   (0x8007E2A4 - 0x8007E0E4 - (. - ftCommon_8007E0E4)) / 4, 4, 0x4E800020
