# Map object 7's process of the old wenderly stage, the wind source: a
# frame of its rest, turn and blow cycle. r31 = the GObj, r30 = its Ground
# record, r29 = the parameter block.
        .text
        .globl  grOldWenderly_802113E0
        .set    PARAMS, 0x804D6A98
        .set    PAUSED, 0x804D6A9C
        .set    MODES, 0x803E67D8
        .set    PUSHES, 0x803E67E4
        .set    REST, 0x804D48C8
        .set    BLOW, 0x804D48D0
        .set    TURN, 0x804D48D8
        .set    JOINTFILE, 0x804D48C0
        .set    NOJOINT, 0x804D48B8

# Starts animation table \t's word for the row and side.
        .macro  START t
        lwz     %r0, 0xCC(%r30)
        slwi    %r0, %r0, 3
        lwz     %r4, 0xD8(%r30)
        slwi    %r4, %r4, 2
        add     %r0, %r0, %r4
        lis     %r3, \t@ha
        addi    %r3, %r3, \t@l
        lwzx    %r5, %r3, %r0
        mr      %r3, %r31
        lwz     %r4, 0x14(%r30)
        bl      grAnime_801C8138
        .endm

# cr0 eq: the animation has not finished.
        .macro  FINISHED
        mr      %r3, %r31
        li      %r4, 0
        li      %r5, 7
        bl      grAnime_801C83D0
        cmpwi   %r3, 0
        .endm

        .macro  MIRROR
        li      %r3, 1
        bl      Ground_GetMapGObj
        cmplwi  %r3, 0
        beq     9f
        lwz     %r3, 0x2C(%r3)
        lwz     %r0, 0xC4(%r30)
        stw     %r0, 0xC4(%r3)
        lwz     %r0, 0xC8(%r30)
        stw     %r0, 0xC8(%r3)
        li      %r0, 0
        stw     %r0, 0xCC(%r3)
        lwz     %r0, 0xD8(%r30)
        stw     %r0, 0xD4(%r3)
        li      %r0, 1
        stw     %r0, 0xD0(%r3)
9:
        .endm

        .macro  ADVANCE
        lwz     %r3, 0xC4(%r30)
        addi    %r0, %r3, 1
        stw     %r0, 0xC4(%r30)
        cmpwi   %r0, 2
        ble     8f
        li      %r0, 0
        stw     %r0, 0xC4(%r30)
8:      slwi    %r0, %r0, 2
        lis     %r3, MODES@ha
        addi    %r3, %r3, MODES@l
        lwzx    %r0, %r3, %r0
        stw     %r0, 0xC8(%r30)
        li      %r0, 1
        stw     %r0, 0xD4(%r30)
        .endm

# r3 := a random value between the signed words r4 and r5.
        .macro  BETWEEN
        cmpw    %r4, %r5
        bne     7f
        mr      %r3, %r4
        b       5f
7:      blt     6f
        mr      %r28, %r5
        subf    %r3, %r5, %r4
        b       4f
6:      mr      %r28, %r4
        subf    %r3, %r4, %r5
4:      bl      TUL_Randi
        add     %r3, %r28, %r3
5:
        .endm

# The replay count: between the truncated singles at +0x30 and +0x2C.
        .macro  REPLAYS
        lfs     %f1, 0x30(%r29)
        fctiwz  %f0, %f1
        stfd    %f0, 0xC0(%r1)
        lwz     %r4, 0xC4(%r1)
        lfs     %f1, 0x2C(%r29)
        fctiwz  %f0, %f1
        stfd    %f0, 0xC8(%r1)
        lwz     %r5, 0xCC(%r1)
        BETWEEN
        stw     %r3, 0xCC(%r30)
        .endm

grOldWenderly_802113E0:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -0x100(%r1)
        stmw    %r27, 0xEC(%r1)
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        lis     %r3, PAUSED@ha
        lwz     %r0, PAUSED@l(%r3)
        cmpwi   %r0, 0
        bne     leave
        lwz     %r3, 0xE0(%r30)
        addi    %r0, %r3, 1
        stw     %r0, 0xE0(%r30)
        li      %r0, 0
        stw     %r0, 0xDC(%r30)
        lis     %r3, PARAMS@ha
        lwz     %r29, PARAMS@l(%r3)
        lwz     %r0, 0xC8(%r30)
        cmpwi   %r0, 2
        beq     blow
        cmpwi   %r0, 1
        beq     turn
        cmpwi   %r0, 0
        beq     rest
        b       leave

blow:   lwz     %r0, 0xD4(%r30)
        cmpwi   %r0, 0
        beq     1f
        li      %r0, 0
        stw     %r0, 0xD4(%r30)
        stw     %r0, 0xCC(%r30)
        stw     %r0, 0xD0(%r30)
        START   BLOW
        MIRROR
1:      FINISHED
        beq     2f
        ADVANCE
        MIRROR
        b       leave
2:      lwz     %r3, 0xD0(%r30)
        addi    %r0, %r3, 1
        stw     %r0, 0xD0(%r30)
        cmpwi   %r0, 45
        bne     3f
        lis     %r3, 7
        ori     %r3, %r3, 0x2BF0        # 470000
        lwz     %r0, 0xD8(%r30)
        cmpwi   %r0, 0
        beq     1f
        addi    %r3, %r3, 1
1:      li      %r4, 127
        li      %r5, 64
        bl      lbAudioAx_800237A8
        b       leave
3:      cmpwi   %r0, 46
        blt     leave
        cmpwi   %r0, 319
        bgt     leave
        li      %r3, 1
        li      %r4, 0
        bl      Camera_RequestQuake
        lwz     %r3, 0xD8(%r30)
        addi    %r0, %r3, 1
        stw     %r0, 0xDC(%r30)
        lwz     %r3, 0xD0(%r30)
        li      %r4, 10
        divw    %r0, %r3, %r4
        mullw   %r0, %r0, %r4
        cmpw    %r0, %r3
        bne     leave
        lwz     %r0, 0xD8(%r30)
        mulli   %r4, %r0, 12
        lis     %r3, PUSHES@ha
        addi    %r3, %r3, PUSHES@l
        add     %r3, %r3, %r4
        lis     %r4, k_half@ha
        lfs     %f1, k_half@l(%r4)
        lis     %r4, k_zero@ha
        lfs     %f2, k_zero@l(%r4)
        fmr     %f3, %f2
        lfs     %f5, 0x24(%r29)
        lfs     %f7, 0x28(%r29)
        cmpwi   %r0, 0
        beq     1f
        lfs     %f4, 0x14(%r29)
        lfs     %f6, 0x18(%r29)
        b       2f
1:      lfs     %f4, 0x20(%r29)
        lfs     %f6, 0x1C(%r29)
2:      li      %r4, 15
        bl      lb_80011A50
        b       leave

turn:   lwz     %r0, 0xD4(%r30)
        cmpwi   %r0, 0
        beq     turning
        li      %r0, 0
        stw     %r0, 0xCC(%r30)
        lwz     %r28, 0x28(%r31)
        cmplwi  %r28, 0
        bne     1f
        lis     %r3, JOINTFILE@ha
        addi    %r3, %r3, JOINTFILE@l
        li      %r4, 979
        lis     %r5, NOJOINT@ha
        addi    %r5, %r5, NOJOINT@l
        bl      __assert
1:      lwz     %r3, 0x38(%r28)
        lwz     %r0, 0x3C(%r28)
        stw     %r3, 0xAC(%r1)
        stw     %r0, 0xB0(%r1)
        lwz     %r0, 0x40(%r28)
        stw     %r0, 0xB4(%r1)
        addi    %r3, %r1, 0xAC
        li      %r4, 0
        bl      ftLib_GetOpponentsDir
        lis     %r3, k_one@ha
        lfs     %f0, k_one@l(%r3)
        li      %r27, 0
        fcmpu   %cr0, %f1, %f0
        bne     2f
        li      %r27, 1
2:      lwz     %r0, 0xD8(%r30)
        cmpw    %r27, %r0
        beq     3f
        stw     %r27, 0xD8(%r30)
        li      %r0, 0
        stw     %r0, 0xD4(%r30)
        stw     %r0, 0xCC(%r30)
        stw     %r0, 0xD0(%r30)
        START   TURN
        b       4f
3:      li      %r0, 2
        stw     %r0, 0xC8(%r30)
        li      %r0, 0
        stw     %r0, 0xD4(%r30)
        stw     %r0, 0xCC(%r30)
        stw     %r0, 0xD0(%r30)
        START   BLOW
        ADVANCE
        MIRROR
4:      MIRROR
turning:
        lwz     %r0, 0xC8(%r30)
        cmpwi   %r0, 1
        bne     leave
        FINISHED
        beq     leave
        ADVANCE
        MIRROR
        b       leave

rest:   lwz     %r0, 0xD4(%r30)
        cmpwi   %r0, 0
        beq     1f
        li      %r0, 0
        stw     %r0, 0xD4(%r30)
        stw     %r0, 0xCC(%r30)
        lwz     %r4, 0x0C(%r29)
        lwz     %r5, 0x08(%r29)
        BETWEEN
        stw     %r3, 0xD0(%r30)
        START   REST
        MIRROR
        REPLAYS
1:      lwz     %r3, 0xD0(%r30)
        addi    %r0, %r3, -1
        stw     %r0, 0xD0(%r30)
        FINISHED
        beq     leave
        lwz     %r0, 0xD0(%r30)
        cmpwi   %r0, 1
        bge     2f
        ADVANCE
        MIRROR
        b       leave
2:      lwz     %r3, 0xCC(%r30)
        addi    %r0, %r3, -1
        stw     %r0, 0xCC(%r30)
        cmpwi   %r0, 1
        bge     3f
        li      %r0, 0
        stw     %r0, 0xCC(%r30)
        START   REST
        REPLAYS
3:      MIRROR

leave:  lmw     %r27, 0xEC(%r1)
        lwz     %r0, 0x104(%r1)
        mtlr    %r0
        addi    %r1, %r1, 0x100
        blr

k_half: .float  0.5
k_zero: .float  0.0
k_one:  .float  1.0
