# Fighter-library functions at their guest addresses, written from their
# steps: the four opponent searches, the item release, the environment-box
# centre, the model-scale product, the screen visibility and the shake offset. The gaps between them
# are filled with blr. The constants they read (0.5, 0.0, 1.0, -1.0, 15.0) sit
# after the last function, the signed integer-to-float bias at 0x804D83D8,
# where the tests place it.
        .globl  ftLib_FindLowestPercentOpponent
        .globl  ftLib_GetOpponentsDir
        .globl  ftLib_FindNearestOpponent
        .globl  ftLib_FindNearestOpponentInDir
        .globl  ftLib_ReleaseItem
        .globl  ftLib_GetECBCenter
        .globl  ftLib_800869F8
        .globl  ftLib_GetShakeOffset
        .globl  ftLib_UpdateScreenVisibility
        .text


        .macro  pad_to addr
        .if     (. - start) > (\addr - 0x80086198)
        .error  "code runs past the next function"
        .endif
        .fill   ((\addr - 0x80086198) - (. - start)) / 4, 4, 0x4E800020
        .endm

        # The opponent test of the fighter in r31 (asking GObj r27, its
        # record or 0 in r30): branches to \skip when it is none.
        .macro  opponent_test skip
        mr      %r3, %r27
        mr      %r4, %r31
        bl      ftLib_IsSamePlayer
        cmpwi   %r3, 0
        bne     \skip
        lwz     %r29, 0x2C(%r31)
        lbz     %r0, 0x221F(%r29)
        rlwinm. %r0, %r0, 28, 31, 31
        bne     \skip
        bl      gm_8016B168
        cmpwi   %r3, 0
        beq     1f
        cmplwi  %r30, 0
        beq     1f
        lbz     %r3, 0x61B(%r29)
        lbz     %r0, 0x61B(%r30)
        cmplw   %r3, %r0
        beq     \skip
1:
        .endm

        # f0 = dx * dx + dy * dy for the bone at r1 + \at and P at r26.
        .macro  distance at
        lfs     %f1, 4(%r26)
        lfs     %f0, \at + 4(%r1)
        lfs     %f2, 0(%r26)
        fsubs   %f3, %f1, %f0
        lfs     %f1, \at(%r1)
        fsubs   %f1, %f2, %f1
        fmuls   %f0, %f3, %f3
        fmadds  %f0, %f1, %f1, %f0
        .endm

        # The walk over the fighter list: r30 = the asking GObj's record (or 0)
        # from \asker, r31 = the first fighter; the body follows at 3, goes on
        # at 5.
        .macro  walk_begin asker
        li      %r30, 0
        cmplwi  \asker, 0
        beq     2f
        lwz     %r30, 0x2C(\asker)
2:      lwz     %r3, -0x3E74(%r13)
        lwz     %r31, 0x20(%r3)
        b       4f
3:
        .endm

        .macro  walk_end
5:      lwz     %r31, 8(%r31)
4:      cmplwi  %r31, 0
        bne     3b
        .endm

        .macro  constants_in reg
        lis     \reg, constants@ha
        addi    \reg, \reg, constants@l
        .endm

        .macro  enter size
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -\size(%r1)
        .endm

        # A distance f0 below the best so far (f31) makes r31 the best (r28).
        .macro  keep_if_nearer
        fcmpo   %cr0, %f0, %f31
        bge     5f
        fmr     %f31, %f0
        mr      %r28, %r31
        .endm

        .macro  leave size
        lwz     %r0, \size + 4(%r1)
        addi    %r1, %r1, \size
        mtlr    %r0
        blr
        .endm

start:
ftLib_FindLowestPercentOpponent:
        enter   0x50
        stmw    %r26, 0x30(%r1)
        mr      %r27, %r3
        li      %r28, 0
        li      %r26, 999
        walk_begin %r3
        opponent_test 5f
        lis     %r0, 0x4330
        xoris   %r3, %r26, 0x8000
        stw     %r3, 0x2C(%r1)
        stw     %r0, 0x28(%r1)
        lfd     %f2, -0x7608(%r2)
        lfd     %f0, 0x28(%r1)
        fsub    %f0, %f0, %f2
        frsp    %f0, %f0
        lfs     %f1, 0x1830(%r29)
        fcmpo   %cr0, %f1, %f0
        bge     5f
        mr      %r28, %r31
        lfs     %f1, 0x1830(%r29)
        fctiwz  %f0, %f1
        stfd    %f0, 0x20(%r1)
        lwz     %r26, 0x24(%r1)
        walk_end
        mr      %r3, %r28
        lmw     %r26, 0x30(%r1)
        leave   0x50

        pad_to  0x8008627C
ftLib_FindNearestOpponent:
        enter   0x50
        stfd    %f31, 0x48(%r1)
        stmw    %r26, 0x30(%r1)
        mr      %r26, %r3
        mr      %r27, %r4
        li      %r28, 0
        lfs     %f31, -0x7618(%r2)
        walk_begin %r4
        opponent_test 5f
        mr      %r3, %r31
        addi    %r4, %r1, 0x20
        bl      ftLib_GetCameraBonePos
        distance 0x20
        keep_if_nearer
        walk_end
        mr      %r3, %r28
        lmw     %r26, 0x30(%r1)
        lfd     %f31, 0x48(%r1)
        leave   0x50

        pad_to  0x80086368
ftLib_FindNearestOpponentInDir:
        enter   0x68
        stfd    %f31, 0x60(%r1)
        stfd    %f30, 0x58(%r1)
        stfd    %f29, 0x50(%r1)
        stfd    %f28, 0x48(%r1)
        stmw    %r26, 0x30(%r1)
        fmr     %f28, %f1
        mr      %r26, %r3
        mr      %r27, %r4
        li      %r28, 0
        lfs     %f31, -0x7618(%r2)
        lfs     %f29, -0x7614(%r2)
        lfs     %f30, -0x7610(%r2)
        walk_begin %r4
        opponent_test 5f
        mr      %r3, %r31
        addi    %r4, %r1, 0x24
        bl      ftLib_GetCameraBonePos
        fcmpu   %cr0, %f28, %f29
        bne     6f
        lfs     %f0, 0x24(%r1)
        lfs     %f1, 0(%r26)
        fcmpo   %cr0, %f0, %f1
        bgt     5f
6:      fcmpu   %cr0, %f28, %f30
        bne     7f
        lfs     %f0, 0x24(%r1)
        lfs     %f1, 0(%r26)
        fcmpo   %cr0, %f0, %f1
        blt     5f
7:      distance 0x24
        keep_if_nearer
        walk_end
        mr      %r3, %r28
        lmw     %r26, 0x30(%r1)
        lfd     %f31, 0x60(%r1)
        lfd     %f30, 0x58(%r1)
        lfd     %f29, 0x50(%r1)
        lfd     %f28, 0x48(%r1)
        leave   0x68

        pad_to  0x800864A8
ftLib_GetOpponentsDir:
        enter   0x50
        stmw    %r26, 0x30(%r1)
        mr      %r26, %r3
        mr      %r27, %r4
        li      %r28, 0
        walk_begin %r4
        opponent_test 5f
        mr      %r3, %r31
        addi    %r4, %r1, 0x20
        bl      ftLib_GetCameraBonePos
        constants_in %r6
        lfs     %f1, 0x20(%r1)
        lfs     %f0, 0(%r26)
        fsubs   %f0, %f1, %f0
        lfs     %f1, 4(%r6)
        fcmpo   %cr0, %f0, %f1
        bge     6f
        subi    %r28, %r28, 1
        b       5f
6:      addi    %r28, %r28, 1
        walk_end
        cmpwi   %r28, 0
        bne     7f
        li      %r3, 2
        bl      TUL_Randi
        li      %r28, -1
        cmpwi   %r3, 0
        beq     7f
        li      %r28, 1
7:      lis     %r6, constants@ha
        addi    %r6, %r6, constants@l
        cmpwi   %r28, 0
        lfs     %f1, 8(%r6)
        bge     8f
        lfs     %f1, 12(%r6)
8:      lmw     %r26, 0x30(%r1)
        leave   0x50

        pad_to  0x80086724
ftLib_ReleaseItem:
        enter   8
        lwz     %r5, 0x2C(%r3)
        lwz     %r0, 0x1974(%r5)
        cmplwi  %r0, 0
        bne     1f
        lwz     %r0, 0x1978(%r5)
        cmplwi  %r0, 0
        beq     2f
1:      li      %r4, 1
        bl      ftCommon_8007E6DC
2:      leave   8

        pad_to  0x80086990
ftLib_GetECBCenter:
        lwz     %r5, 0x2C(%r3)
        constants_in %r6
        lfs     %f2, 0(%r6)
        lfs     %f4, 4(%r6)
        lfs     %f1, 0x798(%r5)
        lfs     %f3, 0x7A0(%r5)
        fadds   %f1, %f1, %f3
        fmuls   %f1, %f2, %f1
        lfs     %f3, 0xB0(%r5)
        fadds   %f3, %f3, %f4
        stfs    %f3, 0(%r4)
        lfs     %f3, 0xB4(%r5)
        fadds   %f3, %f3, %f1
        stfs    %f3, 4(%r4)
        lfs     %f3, 0xB8(%r5)
        fadds   %f3, %f3, %f4
        stfs    %f3, 8(%r4)
        blr

        pad_to  0x800869F8
ftLib_800869F8:
        lwz     %r3, 0x2C(%r3)
        lfs     %f1, 0x34(%r3)
        lfs     %f0, 0x19C(%r3)
        fmuls   %f1, %f1, %f0
        blr

        pad_to  0x80086A8C
ftLib_UpdateScreenVisibility:
        enter   0x20
        stw     %r31, 0x1C(%r1)
        stw     %r30, 0x18(%r1)
        lwz     %r31, 0x2C(%r3)
        lbz     %r0, 0x2229(%r31)
        rlwinm. %r0, %r0, 28, 31, 31
        bne     2f
        lbz     %r0, 0x2220(%r31)
        rlwinm. %r0, %r0, 0, 31, 31
        bne     2f
        bl      Camera_80030A50
        cmplwi  %r3, 0
        beq     2f
        lwz     %r30, 0x28(%r3)
        bl      TUL_CObjGetCurrent
        cmplw   %r30, %r3
        bne     2f
        lwz     %r3, 0x890(%r31)
        addi    %r4, %r31, 0x2188
        bl      Camera_80030CD8
        cmpwi   %r3, 0
        bne     2f
        lbz     %r0, 0x221F(%r31)
        li      %r3, 1
        rlwimi  %r0, %r3, 7, 24, 24
        stb     %r0, 0x221F(%r31)
        lwz     %r3, 0x890(%r31)
        constants_in %r6
        lfs     %f1, 16(%r6)
        bl      Camera_80030CFC
        cmpwi   %r3, 0
        li      %r3, 0
        beq     3f
        li      %r3, 1
        b       3f
2:      lbz     %r0, 0x221F(%r31)
        li      %r3, 0
        rlwimi  %r0, %r3, 7, 24, 24
        stb     %r0, 0x221F(%r31)
        li      %r3, 1
3:      lwz     %r31, 0x1C(%r1)
        lwz     %r30, 0x18(%r1)
        leave   0x20

        pad_to  0x80087074
ftLib_GetShakeOffset:
        lwz     %r5, 0x2C(%r3)
        constants_in %r6
        lfs     %f0, 4(%r6)
        lfs     %f1, 0x18B8(%r5)
        fcmpu   %cr0, %f1, %f0
        bne     1f
        lfs     %f2, 0x18BC(%r5)
        fcmpu   %cr0, %f2, %f0
        bne     1f
        li      %r3, 0
        blr
1:      stfs    %f1, 0(%r4)
        lfs     %f1, 0x18BC(%r5)
        stfs    %f1, 4(%r4)
        stfs    %f0, 8(%r4)
        li      %r3, 1
        blr

        pad_to  0x800870BC
constants:
        .float  0.5
        .float  0.0
        .float  1.0
        .float  -1.0
        .float  15.0
