# The old wenderly background spawner's process, written from its steps at
# its guest address; its callees are stand-ins of the test.
        .text
        .globl  grOldWenderly_80210D10
        .set    PARAMW, 0x804D6A98      # yakumono_param
        .set    CHOICES, 0x803E67B0     # the ten spawn choices
        .set    FILE, 0x803E67A0        # the unit's file name
        .set    HFILE, 0x804D48C0       # the joint header's file name
        .set    NULLJ, 0x804D48B8       # a null joint

# The joint in r24: the translation single at `off` from \freg (after the
# header's null assert at `line`), then the dirty marking.
        .macro  SETT off, line, freg
        cmplwi  %r24, 0
        bne     1f
        lis     %r3, HFILE@ha
        addi    %r3, %r3, HFILE@l
        li      %r4, \line
        lis     %r5, NULLJ@ha
        addi    %r5, %r5, NULLJ@l
        bl      __assert
1:      stfs    \freg, \off(%r24)
        cmplwi  %r24, 0
        beq     2f
        lwz     %r0, 0x14(%r24)
        rlwinm. %r3, %r0, 0, 6, 6       # keeps its matrix
        bne     2f
        rlwinm. %r3, %r0, 0, 8, 8
        bne     3f
        rlwinm. %r3, %r0, 0, 25, 25     # dirty already
        bne     2f
3:      mr      %r3, %r24
        bl      TUL_JObjSetMtxDirtySub
2:
        .endm

# r3 the spawner's GObj.
grOldWenderly_80210D10:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -0x90(%r1)
        stfd    %f31, 0x88(%r1)
        stfd    %f30, 0x80(%r1)
        stfd    %f29, 0x78(%r1)
        stfd    %f28, 0x70(%r1)
        stfd    %f27, 0x68(%r1)
        stfd    %f26, 0x60(%r1)
        stmw    %r24, 0x40(%r1)
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        lha     %r3, 0xC4(%r30)
        addi    %r0, %r3, -1
        sth     %r0, 0xC4(%r30)
        cmpwi   %r3, 0
        bge     out
        bl      Ground_801C0498
        fmr     %f31, %f1               # the stage scale
        li      %r3, 10
        bl      TUL_Randi
        lis     %r29, CHOICES@ha
        addi    %r29, %r29, CHOICES@l
        slwi    %r0, %r3, 2
        add     %r29, %r29, %r0
        li      %r28, 1
        lbz     %r0, 1(%r29)
        cmplwi  %r0, 0
        beq     view
        li      %r3, 5
        bl      TUL_Randi
        cmpwi   %r3, 0
        bne     view
        li      %r28, 3
view:   addi    %r3, %r1, 0x28
        addi    %r4, %r1, 0x20
        addi    %r5, %r1, 0x24
        bl      Camera_800307D0
        lis     %r27, consts@ha
        addi    %r27, %r27, consts@l
        lbz     %r0, 0(%r29)
        cmplwi  %r0, 1
        bne     left
        lfs     %f0, 0x24(%r1)
        lfs     %f1, 8(%r27)            # 200.0
        fcmpo   %cr0, %f0, %f1
        bge     right_ok
        stfs    %f1, 0x24(%r1)
right_ok:
        lfs     %f1, 16(%r27)           # 50.0
        lfs     %f0, 0x24(%r1)
        fadds   %f30, %f1, %f0
        lfs     %f27, 24(%r27)          # -10.0
        b       place
left:   lfs     %f0, 0x28(%r1)
        lfs     %f1, 12(%r27)           # -200.0
        fcmpo   %cr0, %f0, %f1
        ble     left_ok
        stfs    %f1, 0x28(%r1)
left_ok:
        lfs     %f0, 0x28(%r1)
        lfs     %f1, 16(%r27)
        fsubs   %f30, %f0, %f1
        lfs     %f27, 20(%r27)          # 10.0
place:  xoris   %r0, %r28, 0x8000
        stw     %r0, 0x1C(%r1)
        lis     %r0, 0x4330
        stw     %r0, 0x18(%r1)
        lfd     %f0, 0x18(%r1)
        lfd     %f1, 0(%r27)
        fsubs   %f0, %f0, %f1
        fnmsubs %f30, %f0, %f27, %f30   # base - count x step
        bl      TUL_Randf
        lis     %r3, PARAMW@ha
        lwz     %r3, PARAMW@l(%r3)
        lha     %r0, 4(%r3)
        xoris   %r0, %r0, 0x8000
        stw     %r0, 0x34(%r1)
        lis     %r0, 0x4330
        stw     %r0, 0x30(%r1)
        lfd     %f2, 0x30(%r1)
        lfd     %f0, 0(%r27)
        fsubs   %f2, %f2, %f0
        lfs     %f3, 28(%r27)           # 2.0
        lfs     %f4, 32(%r27)           # 1.0
        fmsubs  %f1, %f3, %f1, %f4
        lfs     %f4, 36(%r27)           # 20.0
        fmadds  %f1, %f2, %f1, %f4
        fmuls   %f29, %f31, %f1         # y
        lfs     %f0, 40(%r27)           # -150.0
        fmuls   %f28, %f0, %f31         # z
        li      %r26, 0
loop:   cmpw    %r26, %r28
        bge     next
        li      %r3, 2
        bl      grOldWenderly_802108B4
        mr.     %r25, %r3
        beq     step
        lwz     %r24, 0x28(%r25)
        cmplwi  %r24, 0
        bne     placed
        lis     %r3, FILE@ha
        addi    %r3, %r3, FILE@l
        li      %r4, 534
        lis     %r5, NULLJ@ha
        addi    %r5, %r5, NULLJ@l
        bl      __assert
placed: fmuls   %f26, %f31, %f30
        SETT    0x38, 932, %f26
        SETT    0x3C, 947, %f29
        SETT    0x40, 962, %f28
        xoris   %r0, %r26, 0x8000
        stw     %r0, 0x3C(%r1)
        lis     %r0, 0x4330
        stw     %r0, 0x38(%r1)
        lfd     %f0, 0x38(%r1)
        lfd     %f1, 0(%r27)
        fsubs   %f0, %f0, %f1
        lfs     %f1, 44(%r27)           # 40.0
        fmuls   %f1, %f1, %f0
        lfs     %f2, 32(%r27)
        mr      %r3, %r25
        li      %r4, 0
        li      %r5, 7
        li      %r6, 0
        bl      grAnime_801C7FF8
        mr      %r3, %r25
        lha     %r4, 2(%r29)
        bl      Ground_801C3FA4
        li      %r4, 0x10
        bl      TUL_JObjClearFlagsAll
step:   fadds   %f30, %f30, %f27
        addi    %r26, %r26, 1
        b       loop
next:   lis     %r3, PARAMW@ha
        lwz     %r3, PARAMW@l(%r3)
        lha     %r4, 0(%r3)
        lha     %r5, 2(%r3)
        cmpw    %r5, %r4
        beq     equal
        ble     below
        mr      %r28, %r4
        subf    %r3, %r4, %r5
        b       draw
below:  mr      %r28, %r5
        subf    %r3, %r5, %r4
draw:   bl      TUL_Randi
        add     %r0, %r28, %r3
        b       store
equal:  mr      %r0, %r5
store:  sth     %r0, 0xC4(%r30)
out:    lmw     %r24, 0x40(%r1)
        lfd     %f26, 0x60(%r1)
        lfd     %f27, 0x68(%r1)
        lfd     %f28, 0x70(%r1)
        lfd     %f29, 0x78(%r1)
        lfd     %f30, 0x80(%r1)
        lfd     %f31, 0x88(%r1)
        lwz     %r0, 0x94(%r1)
        mtlr    %r0
        addi    %r1, %r1, 0x90
        blr

        .balign 8
consts: .long   0x43300000, 0x80000000      # the signed conversion's bias
        .float  200.0, -200.0, 50.0, 10.0, -10.0, 2.0, 1.0, 20.0, -150.0, 40.0
