# The stage-clear tally's list texts and bonus-total counter at their guest
# addresses, written from their steps: the language's text data, the row
# heights through the signed conversion and a fused multiply-add, the lines
# of the value text, and the total counter's three phases scaled by the
# joint's parent.
        .globl  fn_8017F2A4
        .globl  fn_8017FBA4
        .text
        .set    BASE, 0x8017F2A4
        .include "sub24d_guest.inc"
        .set    LIST_US, 0x803D8BF8
        .set    LIST_OTHER, 0x803D8C18
        .set    LIST_DATA, 0x803D8C04
        .set    ROW_FORMAT, 0x803D8C24
        .set    TOTAL_FORMAT, 0x803D8C30

        .macro  load_pool reg, offset
        lis     %r12, pool@ha
        lfs     \reg, (pool + \offset)@l(%r12)
        .endm

start:
fn_8017F2A4:
        enter   136
        stfd    %f31, 128(%r1)
        stfd    %f30, 120(%r1)
        stfd    %f29, 112(%r1)
        stfd    %f28, 104(%r1)
        stmw    %r28, 88(%r1)
        mr      %r31, %r3               # p
        fmr     %f31, %f1               # x
        fmr     %f30, %f2               # y
        li      %r3, 3
        li      %r4, 0
        li      %r5, 9
        li      %r6, 13
        li      %r7, 0
        li      %r8, 20
        li      %r9, 0
        li      %r10, 19
        bl      TUL_SisLib_803A611C
        mr      %r30, %r3               # c
        bl      lbLang_IsSavedLanguageUS
        cmpwi   %r3, 0
        beq     1f
        li      %r3, 3
        lis     %r4, LIST_US@ha
        addi    %r4, %r4, LIST_US@l
        lis     %r5, LIST_DATA@ha
        addi    %r5, %r5, LIST_DATA@l
        bl      TUL_SisLib_803A62A0
        b       2f
1:      li      %r3, 3
        lis     %r4, LIST_OTHER@ha
        addi    %r4, %r4, LIST_OTHER@l
        lis     %r5, LIST_DATA@ha
        addi    %r5, %r5, LIST_DATA@l
        bl      TUL_SisLib_803A62A0
2:      li      %r3, 3
        mr      %r4, %r30
        bl      TUL_SisLib_803A6754
        stw     %r3, 0(%r31)
        lwz     %r3, 0(%r31)
        li      %r0, 1
        stb     %r0, 0x49(%r3)
        load_pool %f0, 0
        lwz     %r3, 0(%r31)
        stfs    %f0, 0x34(%r3)
        load_pool %f0, 4
        lwz     %r3, 0(%r31)
        stfs    %f0, 0x38(%r3)
        li      %r0, 2
        lwz     %r3, 0(%r31)
        stb     %r0, 0x4A(%r3)
        load_pool %f0, 8
        fadds   %f29, %f31, %f0         # lx
        li      %r29, 0                 # k
        addi    %r28, %r31, 4
3:      xoris   %r0, %r29, 0x8000
        stw     %r0, 76(%r1)
        lis     %r0, 0x4330
        stw     %r0, 72(%r1)
        lfd     %f0, 72(%r1)
        lis     %r12, pool@ha
        lfd     %f1, (pool + 48)@l(%r12)
        fsubs   %f0, %f0, %f1
        load_pool %f1, 12
        fmuls   %f0, %f1, %f0
        load_pool %f1, 4
        fmadds  %f28, %f1, %f0, %f30    # yk
        fmr     %f1, %f31
        fmr     %f2, %f28
        load_pool %f3, 16
        load_pool %f4, 20
        fmr     %f5, %f4
        li      %r3, 3
        li      %r4, 0
        bl      TUL_SisLib_803A5ACC
        stw     %r3, 0(%r28)
        load_pool %f0, 0
        stfs    %f0, 0x34(%r3)
        load_pool %f0, 4
        stfs    %f0, 0x38(%r3)
        li      %r0, 1
        stb     %r0, 0x49(%r3)
        lwz     %r3, 0(%r31)
        lis     %r4, ROW_FORMAT@ha
        addi    %r4, %r4, ROW_FORMAT@l
        fmr     %f1, %f29
        load_pool %f0, 24
        fadds   %f2, %f28, %f0
        crclr   6
        bl      TUL_SisLib_803A6B98
        addi    %r29, %r29, 1
        addi    %r28, %r28, 4
        cmpwi   %r29, 7
        blt     3b
        lwz     %r3, 0(%r31)
        lis     %r4, TOTAL_FORMAT@ha
        addi    %r4, %r4, TOTAL_FORMAT@l
        fmr     %f1, %f29
        load_pool %f0, 28
        fadds   %f0, %f30, %f0
        load_pool %f2, 32
        fadds   %f2, %f0, %f2
        crclr   6
        bl      TUL_SisLib_803A6B98
        lmw     %r28, 88(%r1)
        lfd     %f31, 128(%r1)
        lfd     %f30, 120(%r1)
        lfd     %f29, 112(%r1)
        lfd     %f28, 104(%r1)
        leave   136

        # the text r30 printed at the origin with the format r4, r5 on as set
        .macro  print
        mr      %r3, %r30
        load_pool %f1, 16
        fmr     %f2, %f1
        crclr   6
        bl      TUL_SisLib_803A6B98
        .endm

        # __assert at \line unless the parent r30 is non-zero
        .macro  parent line
        lwz     %r3, 8(%r31)
        lwz     %r30, 0xC(%r3)
        cmplwi  %r30, 0
        bne     100f
        lis     %r3, 0x804D
        addi    %r3, %r3, 0x4070
        li      %r4, \line
        addi    %r5, %r3, 8
        bl      __assert
100:
        .endm

pool:
        .float  0.56                    # 0
        .float  0.6                     # 4
        .float  281.0                   # 8
        .float  32.0                    # 12
        .float  0.0                     # 16
        .float  2.0                     # 20
        .float  -12.0                   # 24
        .float  134.4                   # 28
        .float  9.0                     # 32
        .long   0x3DCCCCCD              # 36: 0.1
        .long   0x3D851EB8              # 40: 0.065
        .float  8.5                     # 44
        .long   0x43300000, 0x80000000  # 48: the signed conversion's constant
        .float  31.0                    # 56

        pad_to  0x8017FBA4
fn_8017FBA4:
        enter   72
        stfd    %f31, 56(%r1)
        stfd    %f30, 48(%r1)
        stmw    %r30, 64(%r1)
        mr      %r31, %r3               # D
        lwz     %r3, 8(%r31)
        bl      TUL_JObjGetFlags
        andi.   %r0, %r3, 0x10
        beq     1f
        lwz     %r3, 0x7C(%r31)
        cmplwi  %r3, 0
        beq     2f
        bl      TUL_SisLib_803A5CC4
2:      li      %r0, 0
        stw     %r0, 0x7C(%r31)
        lwz     %r3, 0xF0(%r31)
        addi    %r0, %r3, -1
        stw     %r0, 0xF4(%r31)
        b       99f
1:      lwz     %r3, 0xF0(%r31)
        lwz     %r0, 0xF4(%r31)
        cmpw    %r3, %r0
        beq     3f
        lwz     %r3, 0x7C(%r31)
        cmplwi  %r3, 0
        beq     4f
        bl      TUL_SisLib_803A5CC4
4:      li      %r3, 0
        li      %r4, 0
        bl      TUL_SisLib_803A6754
        stw     %r3, 0x7C(%r31)
        mr      %r30, %r3
        lis     %r4, 0x804D
        addi    %r4, %r4, 0x4064
        lwz     %r5, 0xF0(%r31)
        print
        mr      %r4, %r3
        mr      %r3, %r30
        load_pool %f1, 36
        load_pool %f2, 40
        bl      TUL_SisLib_803A7548
        lwz     %r0, 0xF0(%r31)
        stw     %r0, 0xF4(%r31)
3:      parent  875
        lfs     %f31, 0x2C(%r30)
        parent  888
        lfs     %f30, 0x30(%r30)
        lwz     %r3, 0x7C(%r31)
        cmplwi  %r3, 0
        beq     5f
        bl      TUL_SisLib_803A5CC4
5:      li      %r3, 0
        li      %r4, 0
        bl      TUL_SisLib_803A6754
        stw     %r3, 0x7C(%r31)
        mr      %r30, %r3
        li      %r0, 2
        stb     %r0, 0x4A(%r30)
        lwz     %r3, 0xF8(%r31)
        addi    %r3, %r3, 1
        stw     %r3, 0xF8(%r31)
        lis     %r4, 0x804D
        addi    %r4, %r4, 0x4080
        addi    %r5, %r4, 8
        cmpwi   %r3, 12
        bge     6f
        lwz     %r6, 0xCC(%r31)
        print
        b       20f
6:      cmpwi   %r3, 32
        bge     7f
        lwz     %r6, 0xD0(%r31)
        lwz     %r0, 0xDC(%r31)
        add     %r6, %r6, %r0
        print
        b       20f
7:      lwz     %r6, 0xF0(%r31)
        cmpwi   %r6, 0
        blt     8f
        print
        b       20f
8:      lwz     %r5, 0xF0(%r31)
        mr      %r6, %r5
        lis     %r4, 0x804D
        addi    %r4, %r4, 0x4064
        print
20:     mr      %r4, %r3
        mr      %r3, %r30
        load_pool %f0, 36
        fmuls   %f1, %f0, %f31
        load_pool %f0, 40
        fmuls   %f2, %f0, %f30
        bl      TUL_SisLib_803A7548
        lwz     %r0, 0x7C(%r31)
        cmplwi  %r0, 0
        beq     99f
        lwz     %r3, 8(%r31)
        li      %r4, 0
        addi    %r5, %r1, 28
        bl      lb_8000B1CC
        lwz     %r3, 0x7C(%r31)
        lfs     %f0, 28(%r1)
        load_pool %f1, 44
        fadds   %f0, %f1, %f0
        stfs    %f0, 0(%r3)
        lfs     %f0, 32(%r1)
        fneg    %f0, %f0
        load_pool %f1, 56
        fsubs   %f0, %f0, %f1
        stfs    %f0, 4(%r3)
        lfs     %f0, 36(%r1)
        stfs    %f0, 8(%r3)
99:     lfd     %f31, 56(%r1)
        lfd     %f30, 48(%r1)
        lmw     %r30, 64(%r1)
        leave   72
