# One row of the event match select's list, at its guest address, written
# from its steps: the row's place from joints 10 and 12 (the texts' y
# negated by fnmadds, the mark's by fmadds, the row converted signed through
# a stack doubleword and the bias double), the old mark freed, the cleared
# mark's GObj, the number text and the name text, each replacing the old one.
        .globl  mnEvent_8024D15C
        .text
        .set    BASE, 0x8024D15C
        .include "sub24d_guest.inc"

        .set    SIGNED_BIAS, -488
        .set    ZERO, -496
        .set    SEVENTEEN, -480
        .set    WIDTH, -476
        .set    HEIGHT, -472
        .set    TEXT_SCALE, -468

        # __assert(0x804D5030, \line, \expr) unless \reg is non-zero
        .macro  check reg, line, expr_hi, expr_lo
        cmplwi  \reg, 0
        bne     100f
        lis     %r3, 0x804D
        addi    %r3, %r3, 0x5030
        li      %r4, \line
        lis     %r5, \expr_hi
        addi    %r5, %r5, \expr_lo
        bl      __assert
100:
        .endm

        # \f = translate y of the joint in the slot at \slot
        .macro  get_y f, slot
        lwz     %r26, \slot(%r1)
        check   %r26, 1006, 0x804D, 0x5038
        lfs     \f, 0x3C(%r26)
        .endm

        # joint \index of the tree in r25 into the slot at \slot
        .macro  find slot, index
        mr      %r3, %r25
        addi    %r4, %r1, \slot
        li      %r5, \index
        li      %r6, -1
        bl      lb_80011E24
        .endm

        # the 12 bytes of the joint in r26 at +0x38 to \to(r1)
        .macro  copy_translation to
        lwz     %r0, 0x38(%r26)
        stw     %r0, \to(%r1)
        lwz     %r0, 0x3C(%r26)
        stw     %r0, \to + 4(%r1)
        lwz     %r0, 0x40(%r26)
        stw     %r0, \to + 8(%r1)
        .endm

start:
mnEvent_8024D15C:
        enter   200
        stmw    %r23, 164(%r1)
        stfd    %f31, 116(%r1)
        stfd    %f30, 144(%r1)
        mr      %r30, %r3               # row
        mr      %r31, %r4               # position
        lis     %r24, 0x804D
        lwz     %r3, 0x6C60(%r24)
        lwz     %r25, 0x28(%r3)
        lwz     %r3, 0x6C60(%r24)
        lwz     %r29, 0x2C(%r3)         # the record
        find    140, 10
        find    136, 12
        get_y   %f30, 140
        get_y   %f0, 136
        fsubs   %f30, %f0, %f30
        lwz     %r26, 140(%r1)
        check   %r26, 979, 0x804D, 0x5038
        copy_translation 124
        xoris   %r0, %r30, 0x8000
        stw     %r0, 156(%r1)
        lis     %r0, 0x4330
        stw     %r0, 152(%r1)
        lfd     %f0, 152(%r1)
        lfd     %f1, SIGNED_BIAS(%r2)
        fsubs   %f31, %f0, %f1
        lfs     %f0, 128(%r1)
        fnmadds %f0, %f31, %f30, %f0
        stfs    %f0, 128(%r1)
        slwi    %r28, %r30, 2
        add     %r28, %r28, %r29        # the row's words
        lwz     %r3, 0x08(%r28)
        cmplwi  %r3, 0
        beq     1f
        bl      TUL_GObjFree
        li      %r0, 0
        stw     %r0, 0x08(%r28)
1:      mr      %r3, %r31
        bl      gmMainLib_8015CEFC
        cmplwi  %r3, 0
        beq     2f
        lwz     %r3, 0x6C60(%r24)
        lwz     %r25, 0x28(%r3)
        find    96, 10
        find    100, 12
        get_y   %f30, 96
        get_y   %f0, 100
        fsubs   %f30, %f0, %f30
        lwz     %r26, 96(%r1)
        check   %r26, 979, 0x804D, 0x5038
        copy_translation 104
        lfs     %f0, 108(%r1)
        fmadds  %f0, %f31, %f30, %f0
        stfs    %f0, 108(%r1)
        li      %r3, 6
        li      %r4, 7
        li      %r5, 0x80
        bl      GObj_Create
        mr      %r27, %r3
        lis     %r3, 0x804A
        lwz     %r3, 0x0908(%r3)
        bl      TUL_JObjLoadJoint
        mr      %r23, %r3
        mr      %r5, %r3
        mr      %r3, %r27
        lbz     %r4, 0x7849(%r24)
        bl      TUL_GObjObject_80390A70
        mr      %r3, %r27
        lis     %r4, 0x8039
        addi    %r4, %r4, 0x1070
        li      %r5, 4
        li      %r6, 0x80
        bl      GObj_SetupGXLink
        mr      %r3, %r23
        addi    %r4, %r1, 104
        bl      mnEvent_8024D4E0
        stw     %r27, 0x08(%r28)
2:      lwz     %r3, 0x2C(%r28)
        cmplwi  %r3, 0
        beq     3f
        bl      TUL_SisLib_803A5CC4
3:      li      %r3, 0
        li      %r4, 1
        bl      TUL_SisLib_803A6754
        mr      %r27, %r3
        stw     %r3, 0x2C(%r28)
        lfs     %f0, TEXT_SCALE(%r2)
        stfs    %f0, 0x24(%r27)
        stfs    %f0, 0x28(%r27)
        lis     %r26, 0x803F
        lfs     %f0, 124(%r1)
        lfs     %f1, -0x089C(%r26)      # 0x803EF764
        fadds   %f0, %f0, %f1
        stfs    %f0, 0(%r27)
        lfs     %f0, 128(%r1)
        lfs     %f1, -0x0898(%r26)
        fadds   %f0, %f0, %f1
        stfs    %f0, 4(%r27)
        lfs     %f0, SEVENTEEN(%r2)
        stfs    %f0, 8(%r27)
        li      %r0, 1
        stb     %r0, 0x49(%r27)
        lwz     %r0, 0x5028(%r24)
        stw     %r0, 0x30(%r27)
        mr      %r3, %r27
        addi    %r4, %r26, -0x0884      # 0x803EF77C
        addi    %r5, %r31, 1
        lfs     %f1, ZERO(%r2)
        fmr     %f2, %f1
        crclr   6
        bl      TUL_SisLib_803A6B98
        lwz     %r3, 0x50(%r28)
        cmplwi  %r3, 0
        beq     4f
        bl      TUL_SisLib_803A5CC4
4:      lfs     %f0, 124(%r1)
        lfs     %f1, -0x0890(%r26)      # 0x803EF770
        fadds   %f1, %f0, %f1
        lfs     %f0, 128(%r1)
        lfs     %f2, -0x088C(%r26)
        fadds   %f2, %f0, %f2
        lfs     %f3, SEVENTEEN(%r2)
        lfs     %f4, WIDTH(%r2)
        lfs     %f5, HEIGHT(%r2)
        li      %r3, 0
        li      %r4, 1
        bl      TUL_SisLib_803A5ACC
        mr      %r27, %r3
        stw     %r3, 0x50(%r28)
        lfs     %f0, TEXT_SCALE(%r2)
        stfs    %f0, 0x24(%r27)
        stfs    %f0, 0x28(%r27)
        clrlwi  %r3, %r31, 24
        bl      gm_801BEBA8
        clrlwi  %r4, %r3, 24
        slwi    %r4, %r4, 1
        addi    %r4, %r4, 340
        mr      %r3, %r27
        bl      TUL_SisLib_803A6368
        lfd     %f31, 116(%r1)
        lfd     %f30, 144(%r1)
        lmw     %r23, 164(%r1)
        leave   200
        pad_to  0x8024D4E0
