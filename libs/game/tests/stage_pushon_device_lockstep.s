# The push-on stage's fighter-device callback, written from its steps at its
# guest address; its callees are stand-ins of the test.
        .text
        .globl  fn_802192A4
        .set    AREAS, 0x803E7CCC       # {left x, right x, top y} each
        .set    PARAMS, 0x804D6AB8      # the stage's parameter block

# r4 the fighter, r5 the word to fill; p at r1+0x14.
fn_802192A4:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -48(%r1)
        stfd    %f31, 40(%r1)
        stw     %r31, 36(%r1)
        stw     %r30, 32(%r1)
        stw     %r29, 16(%r1)
        mr      %r31, %r5
        mr      %r30, %r4
        bl      Ground_801C0498
        fmr     %f31, %f1
        mr      %r3, %r30
        addi    %r4, %r1, 0x14
        bl      ftLib_GetPos
        lis     %r30, AREAS@ha
        addi    %r30, %r30, AREAS@l
        lis     %r6, consts@ha
        lfs     %f4, consts@l(%r6)      # -50
        li      %r29, 0
loop:   lfs     %f1, 0x14(%r1)
        lfs     %f0, 0(%r30)
        fmuls   %f0, %f31, %f0
        fcmpo   %cr0, %f0, %f1
        bge     next
        lfs     %f0, 4(%r30)
        fmuls   %f0, %f31, %f0
        fcmpo   %cr0, %f0, %f1
        ble     next
        lfs     %f3, 0x18(%r1)
        lfs     %f2, 8(%r30)
        fadds   %f0, %f4, %f2
        fmuls   %f0, %f31, %f0
        fcmpo   %cr0, %f0, %f3
        bge     next
        fmuls   %f0, %f31, %f2
        fcmpo   %cr0, %f0, %f3
        ble     next
        lis     %r3, PARAMS@ha
        lwz     %r3, PARAMS@l(%r3)
        lwz     %r0, 0(%r3)
        stw     %r0, 0(%r31)
        li      %r3, 1
        b       out
next:   addi    %r30, %r30, 12
        addi    %r29, %r29, 1
        cmpwi   %r29, 4
        blt     loop
        li      %r3, 0
out:    lwz     %r0, 52(%r1)
        lfd     %f31, 40(%r1)
        lwz     %r31, 36(%r1)
        lwz     %r30, 32(%r1)
        lwz     %r29, 16(%r1)
        mtlr    %r0
        addi    %r1, %r1, 48
        blr

        .balign 4
consts: .long   0xC2480000
