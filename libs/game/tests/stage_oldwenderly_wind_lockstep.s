# The old wenderly wind source's process, written from its steps at its
# guest address: blow, turn and rest in that order; its callees are
# stand-ins of the test.
        .text
        .globl  grOldWenderly_802113E0
        .set    PARAMW, 0x804D6A98      # yakumono_param
        .set    PAUSED, 0x804D6A9C
        .set    MODES, 0x803E67D8
        .set    SOURCES, 0x803E67E4
        .set    REST, 0x804D48C8
        .set    BLOW, 0x804D48D0
        .set    TURN, 0x804D48D8
        .set    HFILE, 0x804D48C0
        .set    NULLJ, 0x804D48B8

# The animation of table T for the row and side.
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

# cr0 eq when the animation has not ended.
        .macro  ENDED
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
        beq     1f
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
1:
        .endm

        .macro  ADVANCE
        lwz     %r3, 0xC4(%r30)
        addi    %r0, %r3, 1
        stw     %r0, 0xC4(%r30)
        cmpwi   %r0, 2
        ble     1f
        li      %r0, 0
        stw     %r0, 0xC4(%r30)
1:      slwi    %r0, %r0, 2
        lis     %r3, MODES@ha
        addi    %r3, %r3, MODES@l
        lwzx    %r0, %r3, %r0
        stw     %r0, 0xC8(%r30)
        li      %r0, 1
        stw     %r0, 0xD4(%r30)
        .endm

# r0 := between r4 and r5.
        .macro  RANDOM
        cmpw    %r5, %r4
        beq     3f
        ble     1f
        mr      %r28, %r4
        subf    %r3, %r4, %r5
        b       2f
1:      mr      %r28, %r5
        subf    %r3, %r5, %r4
2:      bl      TUL_Randi
        add     %r0, %r28, %r3
        b       4f
3:      mr      %r0, %r5
4:
        .endm

# The replay count from the two truncated bounds, through slots a and b.
        .macro  REPLAYS a, b
        lis     %r3, PARAMW@ha
        lwz     %r3, PARAMW@l(%r3)
        lfs     %f0, 0x30(%r3)
        fctiwz  %f0, %f0
        stfd    %f0, \a(%r1)
        lwz     %r4, (\a + 4)(%r1)
        lfs     %f0, 0x2C(%r3)
        fctiwz  %f0, %f0
        stfd    %f0, \b(%r1)
        lwz     %r5, (\b + 4)(%r1)
        RANDOM
        stw     %r0, 0xCC(%r30)
        .endm

# r3 the wind source's GObj.
grOldWenderly_802113E0:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -0x100(%r1)
        stmw    %r28, 0xF0(%r1)
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        lis     %r3, PAUSED@ha
        lwz     %r0, PAUSED@l(%r3)
        cmpwi   %r0, 0
        bne     out
        lwz     %r3, 0xE0(%r30)
        addi    %r0, %r3, 1
        stw     %r0, 0xE0(%r30)
        li      %r0, 0
        stw     %r0, 0xDC(%r30)
        lwz     %r0, 0xC8(%r30)
        cmpwi   %r0, 2
        beq     blow
        cmpwi   %r0, 1
        beq     turn
        cmpwi   %r0, 0
        beq     rest
        b       out

blow:   lwz     %r0, 0xD4(%r30)
        cmpwi   %r0, 0
        beq     b_run
        li      %r0, 0
        stw     %r0, 0xD4(%r30)
        stw     %r0, 0xCC(%r30)
        stw     %r0, 0xD0(%r30)
        START   BLOW
        MIRROR
b_run:  ENDED
        beq     b_count
        ADVANCE
        MIRROR
        b       out
b_count:
        lwz     %r3, 0xD0(%r30)
        addi    %r3, %r3, 1
        stw     %r3, 0xD0(%r30)
        cmpwi   %r3, 45
        bne     b_wind
        lwz     %r0, 0xD8(%r30)
        lis     %r3, 470000@ha
        addi    %r3, %r3, 470000@l
        cmpwi   %r0, 0
        beq     b_sound
        addi    %r3, %r3, 1
b_sound:
        li      %r4, 127
        li      %r5, 64
        bl      lbAudioAx_800237A8
b_wind: lwz     %r29, 0xD0(%r30)
        cmpwi   %r29, 46
        blt     out
        cmpwi   %r29, 319
        bgt     out
        li      %r3, 1
        li      %r4, 0
        bl      Camera_RequestQuake
        lwz     %r3, 0xD8(%r30)
        addi    %r0, %r3, 1
        stw     %r0, 0xDC(%r30)
        li      %r0, 10
        divw    %r4, %r29, %r0
        mullw   %r4, %r4, %r0
        subf.   %r4, %r4, %r29
        bne     out
        lwz     %r0, 0xD8(%r30)
        mulli   %r3, %r0, 12
        lis     %r4, SOURCES@ha
        addi    %r4, %r4, SOURCES@l
        add     %r3, %r4, %r3
        lis     %r5, PARAMW@ha
        lwz     %r5, PARAMW@l(%r5)
        cmpwi   %r0, 0
        beq     b_left
        lfs     %f4, 0x14(%r5)
        lfs     %f6, 0x18(%r5)
        b       b_push
b_left: lfs     %f4, 0x20(%r5)
        lfs     %f6, 0x1C(%r5)
b_push: lfs     %f5, 0x24(%r5)
        lfs     %f7, 0x28(%r5)
        lis     %r4, consts@ha
        addi    %r4, %r4, consts@l
        lfs     %f1, 0(%r4)             # 0.5
        lfs     %f2, 4(%r4)             # 0.0
        fmr     %f3, %f2
        li      %r4, 15
        bl      lb_80011A50
        b       out

turn:   lwz     %r0, 0xD4(%r30)
        cmpwi   %r0, 0
        beq     t_check
        li      %r0, 0
        stw     %r0, 0xCC(%r30)
        lwz     %r29, 0x28(%r31)
        cmplwi  %r29, 0
        bne     t_joint
        lis     %r3, HFILE@ha
        addi    %r3, %r3, HFILE@l
        li      %r4, 979
        lis     %r5, NULLJ@ha
        addi    %r5, %r5, NULLJ@l
        bl      __assert
t_joint:
        lwz     %r0, 0x38(%r29)
        stw     %r0, 0xAC(%r1)
        lwz     %r0, 0x3C(%r29)
        stw     %r0, 0xB0(%r1)
        lwz     %r0, 0x40(%r29)
        stw     %r0, 0xB4(%r1)
        addi    %r3, %r1, 0xAC
        li      %r4, 0
        bl      ftLib_GetOpponentsDir
        lis     %r3, consts@ha
        addi    %r3, %r3, consts@l
        lfs     %f0, 8(%r3)             # 1.0
        li      %r0, 0
        fcmpu   %cr0, %f1, %f0
        bne     t_side
        li      %r0, 1
t_side: lwz     %r3, 0xD8(%r30)
        cmpw    %r0, %r3
        beq     t_same
        stw     %r0, 0xD8(%r30)
        li      %r0, 0
        stw     %r0, 0xD4(%r30)
        stw     %r0, 0xCC(%r30)
        stw     %r0, 0xD0(%r30)
        START   TURN
        b       t_mirror
t_same: li      %r0, 2
        stw     %r0, 0xC8(%r30)
        li      %r0, 0
        stw     %r0, 0xD4(%r30)
        stw     %r0, 0xCC(%r30)
        stw     %r0, 0xD0(%r30)
        START   BLOW
        ADVANCE
        MIRROR
t_mirror:
        MIRROR
t_check:
        lwz     %r0, 0xC8(%r30)
        cmpwi   %r0, 1
        bne     out
        ENDED
        beq     out
        ADVANCE
        MIRROR
        b       out

rest:   lwz     %r0, 0xD4(%r30)
        cmpwi   %r0, 0
        beq     r_run
        li      %r0, 0
        stw     %r0, 0xD4(%r30)
        stw     %r0, 0xCC(%r30)
        lis     %r3, PARAMW@ha
        lwz     %r3, PARAMW@l(%r3)
        lwz     %r4, 0x0C(%r3)
        lwz     %r5, 0x08(%r3)
        RANDOM
        stw     %r0, 0xD0(%r30)
        START   REST
        MIRROR
        REPLAYS 0x20, 0x28
r_run:  lwz     %r3, 0xD0(%r30)
        addi    %r0, %r3, -1
        stw     %r0, 0xD0(%r30)
        ENDED
        beq     out
        lwz     %r0, 0xD0(%r30)
        cmpwi   %r0, 1
        bge     r_count
        ADVANCE
        MIRROR
        b       out
r_count:
        lwz     %r3, 0xCC(%r30)
        addi    %r0, %r3, -1
        stw     %r0, 0xCC(%r30)
        cmpwi   %r0, 1
        bge     r_mirror
        li      %r0, 0
        stw     %r0, 0xCC(%r30)
        START   REST
        REPLAYS 0x30, 0x38
r_mirror:
        MIRROR

out:    lmw     %r28, 0xF0(%r1)
        lwz     %r0, 0x104(%r1)
        mtlr    %r0
        addi    %r1, %r1, 0x100
        blr

        .balign 8
consts: .float  0.5, 0.0, 1.0
