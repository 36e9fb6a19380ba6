# The stage-clear tally's final-score counter and screen draw hook at their
# guest addresses, written from their steps: the step toward the final score
# by absolute values, the text remade on a change, the placement singles,
# and the fade level and effect value through the stack conversions.
        .globl  fn_8017FA1C
        .globl  fn_8017FE54
        .text
        .set    BASE, 0x8017FA1C
        .include "sub24d_guest.inc"

start:
fn_8017FA1C:
        enter   40
        stw     %r31, 36(%r1)
        stw     %r30, 32(%r1)
        mr      %r31, %r3               # D
        lis     %r30, pool@ha
        addi    %r30, %r30, pool@l
        lwz     %r3, 0x0C(%r31)
        bl      TUL_JObjGetFlags
        andi.   %r0, %r3, 0x10
        beq     1f
        lwz     %r3, 0x80(%r31)
        cmplwi  %r3, 0
        beq     2f
        bl      TUL_SisLib_803A5CC4
2:      li      %r0, 0
        stw     %r0, 0x80(%r31)
        lwz     %r3, 0xFC(%r31)
        addi    %r0, %r3, -1
        stw     %r0, 0x100(%r31)
        li      %r3, 0
        b       9f
1:      lwz     %r5, 0x104(%r31)        # u
        lis     %r4, 0x804D
        lwz     %r6, 0x65C0(%r4)        # v
        lwz     %r7, 0xFC(%r31)         # R
        subf    %r8, %r7, %r5
        srawi   %r0, %r8, 31
        xor     %r8, %r8, %r0
        subf    %r8, %r0, %r8
        srawi   %r0, %r6, 31
        xor     %r9, %r6, %r0
        subf    %r9, %r0, %r9
        cmpw    %r8, %r9
        bgt     5f
        stw     %r5, 0xFC(%r31)
        li      %r0, 1
        stb     %r0, 0x115(%r31)
        b       6f
5:      add     %r0, %r7, %r6
        stw     %r0, 0xFC(%r31)
        li      %r0, 0
        stb     %r0, 0x115(%r31)
6:      lwz     %r3, 0xFC(%r31)
        lwz     %r0, 0x100(%r31)
        cmpw    %r3, %r0
        beq     7f
        lwz     %r3, 0x80(%r31)
        cmplwi  %r3, 0
        beq     8f
        bl      TUL_SisLib_803A5CC4
8:      li      %r3, 0
        li      %r4, 0
        bl      TUL_SisLib_803A6754
        stw     %r3, 0x80(%r31)
        li      %r0, 2
        stb     %r0, 0x4A(%r3)
        lfs     %f1, 0(%r30)
        fmr     %f2, %f1
        lis     %r4, 0x804D
        addi    %r4, %r4, 0x4064
        lwz     %r5, 0xFC(%r31)
        crclr   6
        bl      TUL_SisLib_803A6B98
        mr      %r4, %r3
        lwz     %r3, 0x80(%r31)
        lfs     %f1, 4(%r30)
        lfs     %f2, 8(%r30)
        bl      TUL_SisLib_803A7548
        lwz     %r0, 0xFC(%r31)
        stw     %r0, 0x100(%r31)
7:      lwz     %r0, 0x80(%r31)
        cmplwi  %r0, 0
        beq     10f
        lwz     %r3, 0x0C(%r31)
        li      %r4, 0
        addi    %r5, %r1, 12
        bl      lb_8000B1CC
        lwz     %r3, 0x80(%r31)
        lfs     %f0, 12(%r1)
        lfs     %f1, 12(%r30)
        fadds   %f0, %f1, %f0
        stfs    %f0, 0(%r3)
        lfs     %f0, 16(%r1)
        fneg    %f0, %f0
        lfs     %f1, 16(%r30)
        fsubs   %f0, %f0, %f1
        stfs    %f0, 4(%r3)
        lfs     %f0, 20(%r1)
        stfs    %f0, 8(%r3)
10:     li      %r3, 1
9:      lwz     %r31, 36(%r1)
        lwz     %r30, 32(%r1)
        leave   40

        pad_to  0x8017FE54
fn_8017FE54:
        enter   40
        stw     %r31, 36(%r1)
        lwz     %r31, 0x2C(%r3)         # X
        lwz     %r3, 0x1C(%r31)
        li      %r4, 0
        li      %r5, 0
        li      %r6, 1
        bl      lb_800122C8
        lis     %r12, pool@ha
        lis     %r3, 0x8047             # D = 0x80472D28
        lfs     %f1, 0x2D28 + 0x10C(%r3)
        lfs     %f0, (pool + 20)@l(%r12)
        fmuls   %f0, %f0, %f1
        fctiwz  %f0, %f0
        stfd    %f0, 24(%r1)
        lwz     %r4, 28(%r1)
        addi    %r4, %r4, 1
        extsb   %r4, %r4
        lwz     %r3, 0x2D28 + 0x2C(%r3)
        bl      lb_800138D8
        lis     %r12, pool@ha
        lis     %r3, 0x8047
        lwz     %r0, 0x2D28 + 0x110(%r3)
        stw     %r0, 20(%r1)
        lis     %r0, 0x4330
        stw     %r0, 16(%r1)
        lfd     %f0, 16(%r1)
        lfd     %f1, (pool + 48)@l(%r12)
        fsubs   %f2, %f0, %f1
        lfs     %f0, (pool + 24)@l(%r12)
        lfs     %f1, (pool + 28)@l(%r12)
        fmsubs  %f0, %f0, %f2, %f1
        stfs    %f0, 0x20(%r31)
        lfs     %f1, (pool + 32)@l(%r12)
        fcmpo   %cr0, %f0, %f1
        bge     1f
        lfs     %f0, (pool + 0)@l(%r12)
        stfs    %f0, 0x20(%r31)
1:      lfs     %f1, (pool + 36)@l(%r12)
        fcmpo   %cr0, %f0, %f1
        ble     2f
        stfs    %f1, 0x20(%r31)
2:      lwz     %r31, 36(%r1)
        leave   40

        .balign 4
pool:
        .float  0.0                     # 0
        .long   0x3DCCCCCD              # 4: 0.1
        .long   0x3DA3D70A              # 8: 0.08
        .float  16.0                    # 12
        .long   0x41F4CCCD              # 16: 30.6
        .float  120.0                   # 20
        .long   0x3CB851EC              # 24: 0.0225
        .long   0x3E333333              # 28: 0.175
        .long   0x3D4CCCCD              # 32: 0.05
        .float  1.0                     # 36
        .long   0, 0                    # 40
        .long   0x43300000, 0           # 48: the unsigned conversion's constant
