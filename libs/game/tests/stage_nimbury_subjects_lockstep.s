# The floating-platform stage's camera subjects, written from their steps at
# their guest addresses: one subject per platform joint at set-up, moved with
# its joint every frame; the callees are stand-ins of the test.
        .text
        .globl  grNimbury_80212CD4
        .globl  grNimbury_80212EF4

# r3 map object 4; v at r1+0x10. Ground +0xC4 the joints, +0x128 the subjects.
grNimbury_80212CD4:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -64(%r1)
        stmw    %r26, 40(%r1)
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        li      %r29, 0
        li      %r0, 0
clear:  slwi    %r4, %r29, 2
        add     %r4, %r30, %r4
        stw     %r0, 0xC4(%r4)
        stw     %r0, 0x128(%r4)
        addi    %r29, %r29, 1
        cmpwi   %r29, 25
        blt     clear
        lwz     %r3, 0x28(%r31)
        cmplwi  %r3, 0
        beq     first
        lwz     %r3, 0x10(%r3)
first:  cmplwi  %r3, 0
        beq     second
        lwz     %r3, 0x10(%r3)
second: mr      %r28, %r3
        li      %r29, 0
        b       test
visit:  bl      Camera_80029020
        slwi    %r0, %r29, 2
        add     %r27, %r30, %r0
        stw     %r3, 0x128(%r27)
        mr.     %r26, %r3
        beq     next
        stw     %r28, 0xC4(%r27)
        mr      %r3, %r28
        li      %r4, 0
        addi    %r5, %r1, 0x10
        bl      lb_8000B1CC
        lwz     %r0, 0x10(%r1)
        stw     %r0, 0x10(%r26)
        lwz     %r0, 0x14(%r1)
        stw     %r0, 0x14(%r26)
        lwz     %r0, 0x18(%r1)
        stw     %r0, 0x18(%r26)
        mr      %r3, %r28
        bl      TUL_JObjGetFlags
        rlwinm  %r0, %r3, 28, 31, 31
        stw     %r0, 8(%r26)
        lis     %r4, bounds@ha
        addi    %r4, %r4, bounds@l
        lfs     %f0, 0(%r4)
        lfs     %f1, 4(%r4)
        stfs    %f0, 0x48(%r26)
        stfs    %f1, 0x4C(%r26)
        stfs    %f1, 0x40(%r26)
        stfs    %f0, 0x44(%r26)
        lwz     %r0, 0x40(%r26)
        stw     %r0, 0x2C(%r26)
        lwz     %r0, 0x44(%r26)
        stw     %r0, 0x30(%r26)
        lwz     %r0, 0x48(%r26)
        stw     %r0, 0x34(%r26)
        lwz     %r0, 0x4C(%r26)
        stw     %r0, 0x38(%r26)
        lwz     %r0, 0x50(%r26)
        stw     %r0, 0x3C(%r26)
next:   lwz     %r28, 8(%r28)
        addi    %r29, %r29, 1
test:   cmpwi   %r29, 24
        bgt     done
        cmplwi  %r28, 0
        bne     visit
done:   lmw     %r26, 40(%r1)
        lwz     %r0, 68(%r1)
        mtlr    %r0
        addi    %r1, %r1, 64
        blr

        .balign 4
bounds: .long   0x41F00000, 0xC1F00000

# r3 map object 4; v at r1+0xC.
        .org    0x220
grNimbury_80212EF4:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -40(%r1)
        stmw    %r28, 24(%r1)
        lwz     %r31, 0x2C(%r3)
        li      %r30, 0
slot:   slwi    %r0, %r30, 2
        add     %r29, %r31, %r0
        lwz     %r28, 0xC4(%r29)
        cmplwi  %r28, 0
        beq     skip
        lwz     %r0, 0x128(%r29)
        cmplwi  %r0, 0
        beq     skip
        mr      %r3, %r28
        li      %r4, 0
        addi    %r5, %r1, 0xC
        bl      lb_8000B1CC
        lwz     %r4, 0x128(%r29)
        lwz     %r0, 0xC(%r1)
        stw     %r0, 0x10(%r4)
        lwz     %r0, 0x10(%r1)
        stw     %r0, 0x14(%r4)
        lwz     %r0, 0x14(%r1)
        stw     %r0, 0x18(%r4)
        mr      %r3, %r28
        bl      TUL_JObjGetFlags
        rlwinm  %r0, %r3, 28, 31, 31
        lwz     %r4, 0x128(%r29)
        stw     %r0, 8(%r4)
skip:   addi    %r30, %r30, 1
        cmpwi   %r30, 25
        blt     slot
        lmw     %r28, 24(%r1)
        lwz     %r0, 44(%r1)
        mtlr    %r0
        addi    %r1, %r1, 40
        blr
