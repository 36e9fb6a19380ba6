# The item spawner's per-frame step at its guest address, laid out on the
# guest's block addresses (a call ends its block, the next block is its
# return), written from its steps; nops keep the blocks in place. r31 holds
# the spawner's globals, r30 the descriptor at r1 + 12, r29 the new item and
# then the interval entry.
        .text
        .globl  fn_8026C88C
        .set    BASE, 0x8026C88C

        .macro  at addr
        .if     . - fn_8026C88C != \addr - BASE
        .error  "block out of place"
        .endif
        .endm

fn_8026C88C:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -152(%r1)
        stw     %r31, 148(%r1)
        stw     %r30, 144(%r1)
        stw     %r29, 140(%r1)
        lis     %r31, 0x804A
        addi    %r31, %r31, 0x0E30
        bl      db_AreItemSpawnsEnabled
        at      0x8026C8B0
        cmpwi   %r3, 0
        beq     exit
        at      0x8026C8B8
        lwz     %r3, 0(%r31)
        subi    %r0, %r3, 1
        stw     %r0, 0(%r31)
        lwz     %r0, 0(%r31)
        cmpwi   %r0, 0
        bne     exit
        at      0x8026C8D0
        addi    %r3, %r31, 4
        bl      it_8026C75C
        at      0x8026C8D8
        stw     %r3, 20(%r1)
        lwz     %r0, 20(%r1)
        cmpwi   %r0, -1
        beq     rearm
        at      0x8026C8E8
        addi    %r30, %r1, 12
        addi    %r3, %r30, 0x20
        bl      it_8026CB3C
        at      0x8026C8F4
        cmpwi   %r3, 0
        beq     rearm
        at      0x8026C8FC
        lwz     %r3, 0x20(%r30)
        lwz     %r0, 0x24(%r30)
        stw     %r3, 0x14(%r30)
        stw     %r0, 0x18(%r30)
        lwz     %r0, 0x28(%r30)
        stw     %r0, 0x1C(%r30)
        addi    %r3, %r30, 0x20
        bl      it_8026B684
        at      0x8026C91C
        stfs    %f1, 0x38(%r30)
        li      %r0, 0
        sth     %r0, 0x3C(%r30)
        lfs     %f0, 0x804DC6A0 - 0x804DF9E0(%r2)
        stfs    %f0, 0x34(%r30)
        stfs    %f0, 0x30(%r30)
        stfs    %f0, 0x2C(%r30)
        stw     %r0, 0(%r30)
        lwz     %r0, 0(%r30)
        stw     %r0, 4(%r30)
        lbz     %r3, 0x44(%r30)
        ori     %r3, %r3, 0x80
        stb     %r3, 0x44(%r30)
        li      %r0, 0
        stw     %r0, 0x40(%r30)
        mr      %r3, %r30
        at      0x8026C95C
        bl      Item_80268B18
        at      0x8026C960
        mr.     %r29, %r3
        beq     rearm
        at      0x8026C968
        li      %r3, 1056
        mr      %r4, %r29
        at      0x8026C970
        addi    %r5, %r30, 0x20
        nop
        at      0x8026C978
        nop
        nop
        nop
        crclr   6
        bl      efSync_Spawn
        at      0x8026C98C
        bl      it_80274ED8
rearm:
        at      0x8026C990
        bl      gm_8016AE80
        at      0x8026C994
        lwz     %r4, 0x804D6D28 - 0x804DB6A0(%r13)
        slwi    %r0, %r3, 3
        add     %r4, %r4, %r0
        addi    %r29, %r4, 0xFC
        bl      TUL_Randf
        at      0x8026C9A8
        lwz     %r3, 0(%r29)
        lwz     %r0, 4(%r29)
        subf    %r0, %r3, %r0
        xoris   %r3, %r3, 0x8000
        xoris   %r0, %r0, 0x8000
        lis     %r4, 0x4330
        stw     %r4, 120(%r1)
        stw     %r3, 124(%r1)
        stw     %r4, 128(%r1)
        stw     %r0, 132(%r1)
        lfd     %f3, 0x804DC698 - 0x804DF9E0(%r2)
        lfd     %f2, 120(%r1)
        lfd     %f0, 128(%r1)
        fsubs   %f2, %f2, %f3
        fsubs   %f0, %f0, %f3
        fmadds  %f0, %f0, %f1, %f2
        fctiwz  %f0, %f0
        stfd    %f0, 112(%r1)
        lwz     %r30, 116(%r1)
        stw     %r30, 0(%r31)
        bl      Stage_80225194
        at      0x8026C9FC
        bl      Ground_801C2AE8
        at      0x8026CA00
        lis     %r3, 0x4330
        xoris   %r0, %r30, 0x8000
        stw     %r3, 104(%r1)
        stw     %r0, 108(%r1)
        lfd     %f2, 0x804DC698 - 0x804DF9E0(%r2)
        lfd     %f0, 104(%r1)
        fsubs   %f0, %f0, %f2
        fmuls   %f0, %f0, %f1
        fctiwz  %f0, %f0
        stfd    %f0, 96(%r1)
        lwz     %r0, 100(%r1)
        stw     %r0, 0(%r31)
exit:
        at      0x8026CA30
        lwz     %r0, 156(%r1)
        lwz     %r31, 148(%r1)
        lwz     %r30, 144(%r1)
        lwz     %r29, 140(%r1)
        addi    %r1, %r1, 152
        mtlr    %r0
        blr
        .if     . - fn_8026C88C != 448
        .error  "the step's size is not the guest's"
        .endif
