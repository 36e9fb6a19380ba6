# The floating-platform stage's background colour process, written from its
# steps at its guest address; its callees are stand-ins of the test.
        .text
        .globl  stageGObj1_GObjProc
        .set    COLOURS, 0x803E6AA0

# r3 map object 1. Ground +0xC4 the colour, +0xC6 the target, +0xC8 the
# frames into the fade (s16 each).
stageGObj1_GObjProc:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -120(%r1)
        stw     %r31, 116(%r1)
        stw     %r30, 112(%r1)
        lwz     %r31, 0x2C(%r3)
        lha     %r30, 0xC8(%r31)
        cmpwi   %r30, 3600
        blt     blend
        lhz     %r0, 0xC6(%r31)
        sth     %r0, 0xC4(%r31)
draw:   li      %r3, 4
        bl      TUL_Randi
        sth     %r3, 0xC6(%r31)
        lhz     %r0, 0xC6(%r31)
        lhz     %r4, 0xC4(%r31)
        cmplw   %r0, %r4
        beq     draw
        li      %r0, 0
        sth     %r0, 0xC8(%r31)
        b       out

# next at r1+0x1C, blend at r1+0x18.
blend:  lis     %r5, COLOURS@ha
        addi    %r5, %r5, COLOURS@l
        lha     %r0, 0xC6(%r31)
        slwi    %r0, %r0, 2
        lwzx    %r0, %r5, %r0
        stw     %r0, 0x1C(%r1)
        lha     %r0, 0xC4(%r31)
        slwi    %r0, %r0, 2
        lwzx    %r0, %r5, %r0
        stw     %r0, 0x18(%r1)
        lis     %r6, consts@ha
        addi    %r6, %r6, consts@l
        lfd     %f4, 0(%r6)             # the signed bias
        lfd     %f6, 16(%r6)            # the unsigned bias
        lis     %r0, 0x4330
        stw     %r0, 0x20(%r1)
        xoris   %r4, %r30, 0x8000
        stw     %r4, 0x24(%r1)
        lfd     %f1, 0x20(%r1)
        fsub    %f1, %f1, %f4
        lfs     %f0, 8(%r6)             # 3600
        fdivs   %f2, %f1, %f0
        addi    %r0, %r30, 1
        sth     %r0, 0xC8(%r31)
        li      %r7, 0
loop:   addi    %r8, %r1, 0x18
        lbzx    %r9, %r8, %r7
        addi    %r8, %r1, 0x1C
        lbzx    %r10, %r8, %r7
        subf    %r10, %r9, %r10
        lis     %r0, 0x4330
        stw     %r0, 0x28(%r1)
        xoris   %r10, %r10, 0x8000
        stw     %r10, 0x2C(%r1)
        lfd     %f3, 0x28(%r1)
        fsub    %f3, %f3, %f4
        stw     %r0, 0x30(%r1)
        stw     %r9, 0x34(%r1)
        lfd     %f5, 0x30(%r1)
        fsub    %f5, %f5, %f6
        fmadds  %f3, %f2, %f3, %f5
        fctiwz  %f3, %f3
        stfd    %f3, 0x38(%r1)
        lwz     %r0, 0x3C(%r1)
        addi    %r8, %r1, 0x18
        stbx    %r0, %r8, %r7
        addi    %r7, %r7, 1
        cmpwi   %r7, 3
        blt     loop
        addi    %r3, %r1, 0x18
        bl      Ground_801C205C
        lbz     %r3, 0x18(%r1)
        lbz     %r4, 0x19(%r1)
        lbz     %r5, 0x1A(%r1)
        bl      Camera_SetBackgroundColor
out:    lwz     %r0, 124(%r1)
        lwz     %r31, 116(%r1)
        lwz     %r30, 112(%r1)
        mtlr    %r0
        addi    %r1, %r1, 120
        blr

        .balign 8
consts: .long   0x43300000, 0x80000000, 0x45610000, 0, 0x43300000, 0
