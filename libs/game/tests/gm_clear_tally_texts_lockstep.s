# The stage-clear tally's bonus list rows and component counters at their
# guest addresses, written from their steps: a fresh mode mask and result
# block before each query, the rows up to a repeat with the negative format
# for a negative value, the counters' short, full and split forms with the
# console's division rule, and the placement singles of the four texts.
        .globl  fn_8017F47C
        .globl  fn_8017F608
        .text
        .set    BASE, 0x8017F47C
        .include "sub24d_guest.inc"

        # r3 = the result block, r25 = the mode mask
        .macro  fresh
        bl      fn_8017F008
        clrlwi  %r25, %r3, 24
        bl      gm_8016B774
        .endm

        # value line r4 of the text r3 with the value r24
        .macro  value_line
        lis     %r5, 0x804D
        cmpwi   %r24, 0
        blt     100f
        addi    %r5, %r5, 0x4064
        mr      %r6, %r24
        crclr   6
        bl      TUL_SisLib_803A70A0
        b       101f
100:    addi    %r5, %r5, 0x4058
        addi    %r6, %r5, 8
        neg     %r7, %r24
        crclr   6
        bl      TUL_SisLib_803A70A0
101:
        .endm

start:
fn_8017F47C:
        enter   72
        stmw    %r23, 36(%r1)
        mr      %r31, %r3               # T
        clrlwi  %r30, %r4, 16           # the start id
        fresh
        mr      %r4, %r3
        addi    %r3, %r31, 4
        li      %r5, 7
        mr      %r6, %r30
        mr      %r7, %r25
        li      %r8, 0
        bl      fn_8016F39C
        li      %r27, -999              # prev
        mr      %r28, %r30              # s
        li      %r29, 0                 # i
        addi    %r23, %r31, 0x20        # the value remembered for row i
1:      fresh
        clrlwi  %r4, %r28, 16
        mr      %r5, %r25
        li      %r6, 0
        bl      fn_8016F548
        mr      %r26, %r3               # f
        fresh
        mr      %r4, %r26
        mr      %r5, %r25
        li      %r6, 0
        bl      fn_8016FAD4
        mr      %r24, %r3               # g
        cmpw    %r26, %r27
        beq     3f
        cmpwi   %r26, 0
        blt     3f
        lwz     %r0, 0(%r23)
        cmpw    %r0, %r24
        beq     2f
        lwz     %r3, 0(%r31)
        mr      %r4, %r29
        value_line
        stw     %r24, 0(%r23)
2:      addi    %r23, %r23, 4
        addi    %r28, %r26, 1
        mr      %r27, %r26
        addi    %r29, %r29, 1
        cmpwi   %r29, 6
        ble     1b
3:      fresh
        mr      %r4, %r25
        li      %r5, 0
        bl      fn_8016FFD4
        mr      %r24, %r3
        lwz     %r3, 0(%r31)
        li      %r4, 7
        value_line
        fresh
        mr      %r4, %r30
        mr      %r5, %r25
        li      %r6, 0
        bl      fn_8016F548
        lmw     %r23, 36(%r1)
        leave   72

        pad_to  0x8017F608

        # f1 = f2 = 0.0
        .macro  at_origin
        lis     %r12, pool@ha
        lfs     %f1, (pool + 0)@l(%r12)
        fmr     %f2, %f1
        .endm

        # the box of a label text, then the text made
        .macro  label_text
        lis     %r12, pool@ha
        lfs     %f1, (pool + 0)@l(%r12)
        fmr     %f2, %f1
        fmr     %f3, %f1
        lfs     %f4, (pool + 4)@l(%r12)
        lfs     %f5, (pool + 8)@l(%r12)
        li      %r3, 0
        li      %r4, 0
        bl      TUL_SisLib_803A5ACC
        .endm

        # the line r3 of the text r30 scaled by the singles at the pool
        # offsets \x and \y
        .macro  scale x, y
        mr      %r4, %r3
        mr      %r3, %r30
        lis     %r12, pool@ha
        lfs     %f1, (pool + \x)@l(%r12)
        lfs     %f2, (pool + \y)@l(%r12)
        bl      TUL_SisLib_803A7548
        .endm

        # the text r30 printed with the format at 0x804D0000 + \format
        .macro  print format
        mr      %r3, %r30
        lis     %r4, 0x804D
        addi    %r4, %r4, \format
        at_origin
        crclr   6
        bl      TUL_SisLib_803A6B98
        .endm

        # the text at D + \slot placed at (\dx + x, -y - \dy, z)
        .macro  place slot, dx, dy
        lwz     %r3, \slot(%r31)
        cmplwi  %r3, 0
        beq     102f
        lis     %r12, pool@ha
        lfs     %f0, (pool + \dx)@l(%r12)
        fadds   %f0, %f0, %f3
        stfs    %f0, 0(%r3)
        lfs     %f0, (pool + \dy)@l(%r12)
        fsubs   %f0, %f4, %f0
        stfs    %f0, 4(%r3)
        stfs    %f5, 8(%r3)
102:
        .endm

fn_8017F608:
        enter   96
        stmw    %r30, 88(%r1)
        mr      %r31, %r3               # D
        lis     %r12, 0x803B
        addi    %r12, %r12, 0x7C18
        lwz     %r0, 0(%r12)
        stw     %r0, 56(%r1)
        lwz     %r0, 4(%r12)
        stw     %r0, 60(%r1)
        lwz     %r0, 8(%r12)
        stw     %r0, 64(%r1)
        lwz     %r0, 0x6C(%r31)
        cmplwi  %r0, 0
        bne     1f
        label_text
        stw     %r3, 0x6C(%r31)
        li      %r4, 2
        bl      TUL_SisLib_803A6368
1:      lwz     %r0, 0x70(%r31)
        cmplwi  %r0, 0
        bne     2f
        label_text
        stw     %r3, 0x70(%r31)
        lbz     %r0, 0x11A(%r31)
        li      %r4, 3
        cmplwi  %r0, 0
        beq     3f
        li      %r4, 4
3:      bl      TUL_SisLib_803A6368
2:      lwz     %r3, 0xD0(%r31)
        lwz     %r0, 0xD4(%r31)
        cmpw    %r3, %r0
        beq     10f
        lwz     %r3, 0xD8(%r31)
        addi    %r3, %r3, 1
        stw     %r3, 0xD8(%r31)
        lwz     %r3, 0x74(%r31)
        cmplwi  %r3, 0
        beq     4f
        bl      TUL_SisLib_803A5CC4
4:      li      %r3, 0
        li      %r4, 0
        bl      TUL_SisLib_803A6754
        stw     %r3, 0x74(%r31)
        mr      %r30, %r3
        lis     %r0, 0xC120
        stw     %r0, 8(%r30)
        li      %r0, 2
        stb     %r0, 0x4A(%r30)
        bl      gmVs_GetSceneController
        lbz     %r0, 0x118(%r31)
        cmplwi  %r0, 0
        bne     5f
        lbz     %r0, 0x11A(%r31)
        cmplwi  %r0, 0
        beq     6f
        lbz     %r0, 0x11B(%r31)
        cmplwi  %r0, 0
        beq     5f
6:      lbz     %r0, 0x24C8(%r3)
        andi.   %r0, %r0, 1
        beq     7f
5:      print   0x4060
        scale   12, 16
        lwz     %r0, 0xD0(%r31)
        stw     %r0, 0xD4(%r31)
        b       10f
7:      lwz     %r0, 0xD8(%r31)
        cmpwi   %r0, 59
        ble     8f
        lwz     %r5, 0xD0(%r31)
        print   0x4064
        scale   12, 16
        lwz     %r0, 0xD0(%r31)
        stw     %r0, 0xD4(%r31)
        b       10f
8:      li      %r0, 1
        stb     %r0, 0x49(%r30)
        lwz     %r5, 0xD0(%r31)
        lha     %r6, 0x108(%r31)
        divw    %r5, %r5, %r6
        print   0x4068
        scale   20, 16
10:     lbz     %r0, 0x11A(%r31)
        cmplwi  %r0, 0
        bne     20f
        lwz     %r3, 0xDC(%r31)
        lwz     %r0, 0xE0(%r31)
        cmpw    %r3, %r0
        beq     20f
        lwz     %r3, 0xE4(%r31)
        addi    %r3, %r3, 1
        stw     %r3, 0xE4(%r31)
        lwz     %r3, 0x78(%r31)
        cmplwi  %r3, 0
        beq     11f
        bl      TUL_SisLib_803A5CC4
11:     li      %r3, 0
        li      %r4, 0
        bl      TUL_SisLib_803A6754
        stw     %r3, 0x78(%r31)
        mr      %r30, %r3
        li      %r0, 2
        stb     %r0, 0x4A(%r30)
        lwz     %r0, 0xE4(%r31)
        cmpwi   %r0, 59
        ble     12f
        lwz     %r5, 0xDC(%r31)
        print   0x4064
        scale   12, 16
        lwz     %r0, 0xDC(%r31)
        stw     %r0, 0xE0(%r31)
        b       20f
12:     li      %r0, 1
        stb     %r0, 0x49(%r30)
        lwz     %r5, 0xDC(%r31)
        lha     %r6, 0x10A(%r31)
        divw    %r5, %r5, %r6
        print   0x4068
        scale   12, 16
20:     lwz     %r3, 0x10(%r31)
        addi    %r4, %r1, 56
        addi    %r5, %r1, 68
        bl      lb_8000B1CC
        lfs     %f3, 68(%r1)
        lfs     %f4, 72(%r1)
        fneg    %f4, %f4
        lfs     %f5, 76(%r1)
        lwz     %r3, 0x70(%r31)
        cmplwi  %r3, 0
        beq     21f
        stfs    %f3, 0(%r3)
        stfs    %f4, 4(%r3)
        stfs    %f5, 8(%r3)
21:     place   0x6C, 12, 4
        place   0x74, 24, 28
        place   0x78, 24, 32
        lmw     %r30, 88(%r1)
        leave   96

        .balign 4
pool:
        .float  0.0                     # 0
        .float  6.0                     # 4
        .float  300.0                   # 8
        .long   0x3DCCCCCD              # 12: 0.1
        .long   0x3D851EB8              # 16: 0.065
        .long   0x3DB851EB              # 20: 0.09
        .float  6.5                     # 24
        .float  33.5                    # 28
        .float  27.5                    # 32
