# The tivvery block grid's home positions, written from their steps at their
# guest address; the callees are stand-ins of the test.
        .text
        .globl  grTivvery_8021483C
        .set    BASE, 0x8021483C

        # A group's three columns and five rows from its extremes: columns
        # at byte \c0 of each row.
        .macro  group maxx, minx, maxy, miny, c0
        fsubs   %f1, \maxx, \minx
        lfs     %f0, -16216(%r2)
        fmuls   %f1, %f1, %f0
        fsubs   %f2, \maxy, \miny
        lfs     %f0, -16184(%r2)
        fmuls   %f2, %f2, %f0
        lfs     %f0, -16220(%r2)
        fmadds  %f3, %f1, %f0, \minx
        lfs     %f0, -16224(%r2)
        fmadds  %f4, %f1, %f0, \minx
        lfs     %f0, -16180(%r2)
        fmadds  %f5, %f1, %f0, \minx
        lfs     %f8, -16220(%r2)
        lfd     %f6, -16200(%r2)
        li      %r26, 0
5:
        xoris   %r0, %r26, 0x8000
        stw     %r0, 0x34(%r1)
        lis     %r0, 0x4330
        stw     %r0, 0x30(%r1)
        lfd     %f0, 0x30(%r1)
        fsubs   %f0, %f0, %f6
        fmadds  %f7, %f2, %f0, \miny
        mulli   %r4, %r26, 72
        lwz     %r3, 0xC8(%r30)
        add     %r3, %r3, %r4
        stfs    %f3, \c0(%r3)
        lwz     %r3, 0xC8(%r30)
        add     %r3, %r3, %r4
        stfs    %f7, \c0+4(%r3)
        lwz     %r3, 0xC8(%r30)
        add     %r3, %r3, %r4
        stfs    %f8, \c0+8(%r3)
        lwz     %r3, 0xC8(%r30)
        add     %r3, %r3, %r4
        stfs    %f4, \c0+12(%r3)
        lwz     %r3, 0xC8(%r30)
        add     %r3, %r3, %r4
        stfs    %f7, \c0+16(%r3)
        lwz     %r3, 0xC8(%r30)
        add     %r3, %r3, %r4
        stfs    %f8, \c0+20(%r3)
        lwz     %r3, 0xC8(%r30)
        add     %r3, %r3, %r4
        stfs    %f5, \c0+24(%r3)
        lwz     %r3, 0xC8(%r30)
        add     %r3, %r3, %r4
        stfs    %f7, \c0+28(%r3)
        lwz     %r3, 0xC8(%r30)
        add     %r3, %r3, %r4
        stfs    %f8, \c0+32(%r3)
        addi    %r26, %r26, 1
        cmpwi   %r26, 5
        blt     5b
        .endm

        # A joint's x in f1 and y in f2 against a group's extremes.
        .macro  extremes maxx, minx, maxy, miny
        fcmpo   %cr0, %f1, \maxx
        ble     1f
        fmr     \maxx, %f1
1:
        fcmpo   %cr0, %f1, \minx
        bge     2f
        fmr     \minx, %f1
2:
        fcmpo   %cr0, %f2, \maxy
        ble     3f
        fmr     \maxy, %f2
3:
        fcmpo   %cr0, %f2, \miny
        bge     4f
        fmr     \miny, %f2
4:
        .endm

# r3 = the block system: fills its home-position array.
grTivvery_8021483C:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -0x98(%r1)
        stfd    %f23, 0x50(%r1)
        stfd    %f24, 0x58(%r1)
        stfd    %f25, 0x60(%r1)
        stfd    %f26, 0x68(%r1)
        stfd    %f27, 0x70(%r1)
        stfd    %f28, 0x78(%r1)
        stfd    %f29, 0x80(%r1)
        stfd    %f30, 0x88(%r1)
        stfd    %f31, 0x90(%r1)
        stmw    %r26, 0x38(%r1)
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        lfs     %f23, -16192(%r2)
        fmr     %f25, %f23
        fmr     %f27, %f23
        fmr     %f29, %f23
        lfs     %f24, -16188(%r2)
        fmr     %f26, %f24
        fmr     %f28, %f24
        fmr     %f30, %f24
        lfs     %f31, -16220(%r2)
        li      %r29, 0
        lis     %r28, 0x803E
        addi    %r28, %r28, 0x7840
h_loop:
        slwi    %r0, %r29, 1
        lhax    %r4, %r28, %r0
        mr      %r3, %r31
        bl      Ground_801C3FA4
        mr.     %r27, %r3
        bne     1f
        lis     %r3, 0x803E
        addi    %r3, %r3, 0x7728
        li      %r4, 1014
        lis     %r5, 0x804D
        addi    %r5, %r5, 0x4910
        bl      __assert
1:
        mr      %r3, %r27
        li      %r4, 0
        addi    %r5, %r1, 0x20
        bl      lb_8000B1CC
        lfs     %f1, 0x20(%r1)
        lfs     %f2, 0x24(%r1)
        fcmpo   %cr0, %f1, %f31
        bge     h_right
        extremes %f23, %f24, %f25, %f26
        b       h_next
h_right:
        extremes %f27, %f28, %f29, %f30
h_next:
        addi    %r29, %r29, 1
        cmpwi   %r29, 30
        blt     h_loop
        group   %f23, %f24, %f25, %f26, 0
        group   %f27, %f28, %f29, %f30, 36
        lmw     %r26, 0x38(%r1)
        lfd     %f23, 0x50(%r1)
        lfd     %f24, 0x58(%r1)
        lfd     %f25, 0x60(%r1)
        lfd     %f26, 0x68(%r1)
        lfd     %f27, 0x70(%r1)
        lfd     %f28, 0x78(%r1)
        lfd     %f29, 0x80(%r1)
        lfd     %f30, 0x88(%r1)
        lfd     %f31, 0x90(%r1)
        lwz     %r0, 0x9C(%r1)
        mtlr    %r0
        addi    %r1, %r1, 0x98
        blr
        .org    0x80214B58 - BASE
