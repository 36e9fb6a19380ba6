# The race-track stage's floor probe written from its steps at its guest
# address; the collision query it calls is a stand-in of the test.
        .text
        .globl  grTremlow_801EC58C
grTremlow_801EC58C:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -232(%r1)
        stfd    %f31, 224(%r1)
        stfd    %f30, 216(%r1)
        stfd    %f29, 208(%r1)
        stfd    %f28, 200(%r1)
        stfd    %f27, 192(%r1)
        stw     %r31, 188(%r1)
        stw     %r30, 184(%r1)
        stw     %r29, 180(%r1)
        mr      %r31, %r4
        fmr     %f27, %f1
        lis     %r5, 0x804E
        lfs     %f31, -0x4CF0(%r5)      # the no-floor value at 0x804DB310
        lis     %r5, 0x803C
        addi    %r5, %r5, -0x7ED4       # the joint table at 0x803B8134, less 8
        addi    %r6, %r1, 12
        li      %r7, 16
        mtctr   %r7
copy:
        lwzu    %r7, 8(%r5)
        lwz     %r8, 4(%r5)
        stwu    %r7, 8(%r6)
        stw     %r8, 4(%r6)
        bdnz    copy
        lfs     %f30, 0(%r3)
        lfs     %f0, 4(%r3)
        fadds   %f29, %f0, %f27
        fsubs   %f28, %f0, %f27
        addi    %r29, %r1, 20
        li      %r30, 0
search:
        fmr     %f1, %f30
        fmr     %f2, %f29
        fmr     %f3, %f30
        fmr     %f4, %f28
        addi    %r3, %r1, 160
        li      %r4, 0
        li      %r5, 0
        addi    %r6, %r1, 148
        li      %r7, 1
        li      %r8, -1
        lwz     %r9, 0(%r29)
        bl      mpCheckMultiple
        cmpwi   %r3, 0
        beq     next
        lfs     %f0, 164(%r1)
        fcmpo   %cr0, %f0, %f31
        ble     next
        fmr     %f31, %f0
        cmplwi  %r31, 0
        beq     next
        lwz     %r0, 148(%r1)
        stw     %r0, 0(%r31)
        lwz     %r0, 152(%r1)
        stw     %r0, 4(%r31)
        lwz     %r0, 156(%r1)
        stw     %r0, 8(%r31)
next:
        addi    %r29, %r29, 4
        addi    %r30, %r30, 1
        cmpwi   %r30, 32
        blt     search
        fmr     %f1, %f31
        lfd     %f31, 224(%r1)
        lfd     %f30, 216(%r1)
        lfd     %f29, 208(%r1)
        lfd     %f28, 200(%r1)
        lfd     %f27, 192(%r1)
        lwz     %r31, 188(%r1)
        lwz     %r30, 184(%r1)
        lwz     %r29, 180(%r1)
        lwz     %r0, 236(%r1)
        addi    %r1, %r1, 232
        mtlr    %r0
        blr
