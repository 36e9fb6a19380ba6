# The per-frame statistics hook at its guest address, written from its steps,
# with the four per-frame updates before it as stand-ins that keep their
# arguments in guest memory (their return addresses are checked on the port
# fixture: the bench's port run calls them with its sentinel LR).
        .text
        .globl  fn_8003EE2C
fn_8003EE2C:
        lis     %r12, 0x8048
        stw     %r3, 0x1000(%r12)
        stw     %r4, 0x1004(%r12)
        blr
        .fill   (0x8003F294 - 0x8003EE2C - (. - fn_8003EE2C)) / 4, 4, 0x4E800020
        .globl  fn_8003F294
fn_8003F294:
        lis     %r12, 0x8048
        stw     %r3, 0x1010(%r12)
        stw     %r4, 0x1014(%r12)
        blr
        .fill   (0x8003F53C - 0x8003EE2C - (. - fn_8003EE2C)) / 4, 4, 0x4E800020
        .globl  fn_8003F53C
fn_8003F53C:
        lis     %r12, 0x8048
        stw     %r3, 0x1020(%r12)
        stw     %r4, 0x1024(%r12)
        blr
        .fill   (0x8003F654 - 0x8003EE2C - (. - fn_8003EE2C)) / 4, 4, 0x4E800020
        .globl  fn_8003F654
fn_8003F654:
        lis     %r12, 0x8048
        stw     %r3, 0x1030(%r12)
        stw     %r4, 0x1034(%r12)
        stw     %r5, 0x1038(%r12)
        stw     %r6, 0x103C(%r12)
        blr
        .fill   (0x8003FAA8 - 0x8003EE2C - (. - fn_8003EE2C)) / 4, 4, 0x4E800020
        .globl  pl_8003FAA8
pl_8003FAA8:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -104(%r1)
        stmw    %r26, 80(%r1)
        mr      %r26, %r3
        mr      %r27, %r4
        mr      %r28, %r5
        mr      %r29, %r6
        bl      Player_GetStaleMoveTableIndexPtr2
        mr      %r31, %r3
        mr      %r3, %r26
        mr      %r4, %r27
        bl      fn_8003EE2C
        mr      %r3, %r26
        mr      %r4, %r27
        bl      fn_8003F294
        mr      %r3, %r26
        mr      %r4, %r27
        bl      fn_8003F53C
        mr      %r3, %r26
        mr      %r4, %r27
        mr      %r5, %r28
        mr      %r6, %r29
        bl      fn_8003F654
        bl      gm_GetFrameCount
        cmplwi  %r3, 0
        beq     9f
        cmplwi  %r27, 0
        bne     9f
        bl      gm_GetFrameCount
        cmpwi   %r3, -2
        beq     9f
        mr      %r3, %r26
        li      %r4, 0
        bl      Player_GetEntityAtIndex
        bl      ftLib_GetPercent
        mr      %r30, %r3
        bl      gm_GetFrameCount
        lis     %r0, 0x4330
        stw     %r0, 64(%r1)
        stw     %r0, 72(%r1)
        li      %r0, 0
        stw     %r0, 76(%r1)
        addi    %r3, %r3, -1
        stw     %r3, 68(%r1)
        lfd     %f1, 64(%r1)
        lfd     %f2, 72(%r1)
        fsubs   %f1, %f1, %f2
        xoris   %r0, %r30, 0x8000
        stw     %r0, 68(%r1)
        lfd     %f3, 64(%r1)
        lis     %r0, 0x8000
        stw     %r0, 76(%r1)
        lfd     %f2, 72(%r1)
        fsubs   %f3, %f3, %f2
        lfs     %f0, 0xC9C(%r31)
        fmadds  %f1, %f0, %f1, %f3
        stfd    %f1, 56(%r1)
        bl      gm_GetFrameCount
        mr      %r30, %r3
        cmplwi  %r3, 0
        bne     1f
        lis     %r3, 0x803BD1E4@ha
        addi    %r3, %r3, 0x803BD1E4@l
        li      %r4, 16
        lis     %r5, 0x803BD1F4@ha
        addi    %r5, %r5, 0x803BD1F4@l
        bl      __assert
1:      lis     %r0, 0x4330
        stw     %r0, 64(%r1)
        stw     %r30, 68(%r1)
        stw     %r0, 72(%r1)
        li      %r0, 0
        stw     %r0, 76(%r1)
        lfd     %f2, 64(%r1)
        lfd     %f3, 72(%r1)
        fsubs   %f2, %f2, %f3
        lfd     %f1, 56(%r1)
        fdivs   %f1, %f1, %f2
        stfs    %f1, 0xC9C(%r31)
9:      lmw     %r26, 80(%r1)
        lwz     %r0, 108(%r1)
        addi    %r1, %r1, 104
        mtlr    %r0
        blr
