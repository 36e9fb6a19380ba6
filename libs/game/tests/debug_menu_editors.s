# The debug-menu engine's value editors and main-stick reader as guest code
# at their guest addresses, written from their steps (the same single- and
# double-precision operations in the same order, the guest compiler's
# integer-float conversions through stack slots), for the lockstep tests of
# their ports. The conversion's magic double and 1.0 are read through r2
# from where the tests write them.

        .set    ONE, -0x1F00            # 1.0, single
        .set    MAGIC, -0x1EF8          # 0x4330000080000000
        .set    REPEAT, 0x804D6E4C - 0x804DB6A0
        .set    BASE, 0x80303444

        .globl  un_80303444, un_80303720, un_803039A4

# One value editor: r3 = menu; r3 = 1 when the selected entry's value
# changed. \up: 1 increases (bounds max, adds), 0 decreases (bounds min,
# subtracts); \size: its frame.
        .macro  editor up, size
        stwu    %r1, -\size(%r1)
        mflr    %r0
        stw     %r0, \size+4(%r1)
        stw     %r31, \size-4(%r1)
        stw     %r30, \size-8(%r1)
        mr      %r31, %r3
        lbz     %r0, 0(%r3)
        lwz     %r4, 8(%r3)
        slwi    %r0, %r0, 5
        add     %r5, %r4, %r0
        lwz     %r0, 0(%r5)
        lwz     %r30, 16(%r5)
        cmplwi  %r0, 2
        blt     .L\@_none
        cmplwi  %r0, 8
        bgt     .L\@_none
        cmpwi   %r0, 2
        beq     .L\@_choice
        cmpwi   %r0, 3
        beq     .L\@_integer
        cmpwi   %r0, 4
        beq     .L\@_word
        cmpwi   %r0, 7
        beq     .L\@_word
        cmpwi   %r0, 5
        beq     .L\@_byte
        cmpwi   %r0, 6
        beq     .L\@_half
        b       .L\@_real
# The index against max - 1 (up) or min (down), before the change.
.L\@_choice:
        lwz     %r3, 0(%r30)
        to_double 8, %f0
        .if \up
        lfs     %f1, 24(%r5)
        lfs     %f3, ONE(%r2)
        fsubs   %f1, %f1, %f3
        fcmpo   %cr0, %f1, %f0
        .else
        lfs     %f1, 20(%r5)
        fcmpo   %cr0, %f0, %f1
        .endif
        ble     .L\@_none
        .if \up
        addi    %r0, %r3, 1
        .else
        subi    %r0, %r3, 1
        .endif
        stw     %r0, 0(%r30)
        b       .L\@_changed
# The integer and the step: the sum tested, then made again and truncated.
.L\@_integer:
        lwz     %r3, 0(%r30)
        to_double 16, %f0
        lfs     %f1, 28(%r5)
        step    \up
        .if \up
        lfs     %f3, 24(%r5)
        fcmpo   %cr0, %f3, %f0
        .else
        lfs     %f3, 20(%r5)
        fcmpo   %cr0, %f0, %f3
        .endif
        cror    2, 1, 2
        bne     .L\@_none
        lwz     %r3, 0(%r30)
        to_double 16, %f0
        lfs     %f1, 28(%r5)
        step    \up
        fctiwz  %f0, %f0
        stfd    %f0, 24(%r1)
        lwz     %r0, 28(%r1)
        stw     %r0, 0(%r30)
        b       .L\@_changed
.L\@_word:
        lfs     %f1, 28(%r5)
        bl      __cvt_fp2unsigned
        lwz     %r0, 0(%r30)
        combine \up, %r3
        stw     %r0, 0(%r30)
        b       .L\@_changed
.L\@_byte:
        narrow  \up, lbz, stb
        b       .L\@_changed
.L\@_half:
        narrow  \up, lhz, sth
        b       .L\@_changed
# The single and the step: the sum tested, then made again and stored.
.L\@_real:
        lfs     %f0, 0(%r30)
        lfs     %f1, 28(%r5)
        step    \up
        .if \up
        lfs     %f2, 24(%r5)
        fcmpo   %cr0, %f0, %f2
        cror    2, 0, 2
        .else
        lfs     %f2, 20(%r5)
        fcmpo   %cr0, %f0, %f2
        cror    2, 1, 2
        .endif
        bne     .L\@_none
        lfs     %f0, 0(%r30)
        step    \up
        stfs    %f0, 0(%r30)
.L\@_changed:
        lbz     %r0, 1(%r31)
        ori     %r0, %r0, 1
        stb     %r0, 1(%r31)
        li      %r3, 2
        bl      lbAudioAx_80024030
        li      %r3, 1
        b       .L\@_return
.L\@_none:
        li      %r3, 0
.L\@_return:
        lwz     %r0, \size+4(%r1)
        lwz     %r31, \size-4(%r1)
        lwz     %r30, \size-8(%r1)
        mtlr    %r0
        addi    %r1, %r1, \size
        blr
        .endm

# The s32 in r3 to its exact double in \f, through the slot at \d(r1).
        .macro  to_double d, f
        xoris   %r0, %r3, 0x8000
        stw     %r0, \d+4(%r1)
        lis     %r0, 0x4330
        stw     %r0, \d(%r1)
        lfd     \f, \d(%r1)
        lfd     %f2, MAGIC(%r2)
        fsub    \f, \f, %f2
        .endm

# f0 = f0 + f1 (up) or f0 - f1 (down), single.
        .macro  step up
        .if \up
        fadds   %f0, %f0, %f1
        .else
        fsubs   %f0, %f0, %f1
        .endif
        .endm

# The 8- or 16-bit value changed by the low bits of the truncated step.
        .macro  narrow up, load, store
        lfs     %f0, 28(%r5)
        fctiwz  %f0, %f0
        stfd    %f0, 24(%r1)
        lwz     %r3, 28(%r1)
        \load   %r0, 0(%r30)
        combine \up, %r3
        \store  %r0, 0(%r30)
        .endm

# r0 = r0 + \step (up) or r0 - \step (down).
        .macro  combine up, step
        .if \up
        add     %r0, %r0, \step
        .else
        subf    %r0, \step, %r0
        .endif
        .endm

un_80303444:
        editor  1, 56

        .org    0x80303720 - BASE
un_80303720:
        editor  0, 40

        .org    0x803039A4 - BASE
# r3 = controller port; r3 = the main stick's direction bits.
un_803039A4:
        clrlwi  %r3, %r3, 24
        mulli   %r4, %r3, 68
        lis     %r5, 0x804C20BC@ha
        addi    %r5, %r5, 0x804C20BC@l
        add     %r4, %r5, %r4
        li      %r3, 0
        lbz     %r0, REPEAT(%r13)
        cmplwi  %r0, 0
        bne     1f
        lbz     %r6, 0x18(%r4)
        extsb   %r6, %r6
        cmpwi   %r6, -60
        bge     2f
        oris    %r3, %r3, 0x4000
2:      cmpwi   %r6, 60
        ble     2f
        oris    %r3, %r3, 0x8000
2:      lbz     %r6, 0x19(%r4)
        extsb   %r6, %r6
        cmpwi   %r6, -60
        bge     2f
        oris    %r3, %r3, 0x2000
2:      cmpwi   %r6, 60
        ble     1f
        oris    %r3, %r3, 0x1000
1:      cmplwi  %r3, 0
        beq     3f
        lbz     %r0, 3(%r5)
        andi.   %r0, %r0, 0x20
        beq     2f
        li      %r0, 1
        b       4f
2:      li      %r0, 8
4:      stb     %r0, REPEAT(%r13)
3:      lbz     %r6, 0x18(%r4)
        extsb   %r6, %r6
        cmpwi   %r6, -60
        blt     5f
        cmpwi   %r6, 60
        bgt     5f
        lbz     %r6, 0x19(%r4)
        extsb   %r6, %r6
        cmpwi   %r6, -60
        blt     5f
        cmpwi   %r6, 60
        bgt     5f
        li      %r0, 0
        stb     %r0, REPEAT(%r13)
5:      lbz     %r6, REPEAT(%r13)
        cmplwi  %r6, 0
        beqlr
        subi    %r6, %r6, 1
        stb     %r6, REPEAT(%r13)
        blr
