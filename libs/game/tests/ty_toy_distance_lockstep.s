# The distance between two points of three singles at its guest address,
# written from its steps: a zero address stands for the reference point
# copied into the frame; the square root from the reciprocal-root estimate
# refined three times in double precision, then rounded to single.
        .globl  _Toy_80309338
        .text
_Toy_80309338:
        stwu    %r1, -48(%r1)
        lis     %r5, 0x803B
        ori     %r5, %r5, 0x88D4
        lwz     %r0, 0(%r5)
        stw     %r0, 20(%r1)
        lwz     %r0, 4(%r5)
        stw     %r0, 24(%r1)
        lwz     %r0, 8(%r5)
        stw     %r0, 28(%r1)
        cmpwi   %r3, 0
        bne     1f
        addi    %r3, %r1, 20
1:      cmpwi   %r4, 0
        bne     2f
        addi    %r4, %r1, 20
2:      lfs     %f1, 4(%r3)
        lfs     %f0, 4(%r4)
        fsubs   %f4, %f1, %f0
        lfs     %f1, 0(%r3)
        lfs     %f0, 0(%r4)
        fsubs   %f3, %f1, %f0
        lfs     %f1, 8(%r3)
        lfs     %f0, 8(%r4)
        fsubs   %f2, %f1, %f0
        fmuls   %f1, %f4, %f4
        fmadds  %f1, %f3, %f3, %f1
        fmadds  %f1, %f2, %f2, %f1
        lis     %r5, constants@ha
        addi    %r5, %r5, constants@l
        lfd     %f0, 0(%r5)
        fcmpo   %cr0, %f1, %f0
        ble     3f
        frsqrte %f0, %f1
        lfd     %f4, 8(%r5)
        lfd     %f3, 16(%r5)
        li      %r0, 3
        mtctr   %r0
4:      fmul    %f2, %f0, %f0
        fmul    %f0, %f4, %f0
        fnmsub  %f2, %f1, %f2, %f3
        fmul    %f0, %f0, %f2
        bdnz    4b
        fmul    %f1, %f1, %f0
        frsp    %f1, %f1
3:      addi    %r1, %r1, 48
        blr
        .balign 8
constants:
        .double 0.0
        .double 0.5
        .double 3.0
