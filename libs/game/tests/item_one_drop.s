# One random drop-table item at a point, at its guest address and laid out
# on the guest's block addresses (a call ends its block, the next block is
# its return), written from its steps. r29 holds the point, then the new
# item's GObj; r30 the velocity; r31 the keep flag, then the item.
        .text
        .globl  it_8026F7C8
        .set    BASE, 0x8026F7C8

        .macro  at addr
        .if     . - it_8026F7C8 != \addr - BASE
        .error  "block out of place"
        .endif
        .endm

it_8026F7C8:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -120(%r1)
        stw     %r31, 116(%r1)
        stw     %r30, 112(%r1)
        stw     %r29, 108(%r1)
        mr      %r29, %r3
        mr      %r30, %r4
        mr      %r31, %r5
        bl      gm_8016B238
        at      0x8026F7F0
        cmpwi   %r3, 0
        beq     pick
        at      0x8026F7F8
        li      %r3, 0
        b       exit
pick:
        at      0x8026F800
        lis     %r3, 0x804A
        addi    %r3, %r3, 0x0E50
        bl      it_8026C75C
        at      0x8026F80C
        cmpwi   %r3, -1
        bne     create
        at      0x8026F814
        li      %r3, 0
        b       exit
create:
        at      0x8026F81C
        mr      %r4, %r3
        li      %r3, 0
        mr      %r5, %r29
        bl      it_8026F5C8
        at      0x8026F82C
        mr.     %r29, %r3
        beq     exit
        at      0x8026F834
        cmpwi   %r31, 0
        lwz     %r31, 0x2C(%r29)
        bne     velocity
        at      0x8026F840
        bl      TUL_Randf
        at      0x8026F844
        lfs     %f2, 0x804DC6C0 - 0x804DF9E0(%r2)
        lwz     %r3, 0x804D6D28 - 0x804DB6A0(%r13)
        lfs     %f0, 0x804DC6BC - 0x804DF9E0(%r2)
        fsubs   %f1, %f1, %f2
        lfs     %f2, 0x54(%r3)
        fmuls   %f0, %f0, %f1
        fmuls   %f0, %f2, %f0
        stfs    %f0, 0(%r30)
        lwz     %r3, 0xCC(%r31)
        lfs     %f0, 0x18(%r3)
        stfs    %f0, 4(%r30)
        lfs     %f0, 0x804DC6B8 - 0x804DF9E0(%r2)
        stfs    %f0, 8(%r30)
velocity:
        at      0x8026F878
        lwz     %r3, 0(%r30)
        lwz     %r0, 4(%r30)
        stw     %r3, 0x40(%r31)
        stw     %r0, 0x44(%r31)
        lwz     %r0, 8(%r30)
        stw     %r0, 0x48(%r31)
        bl      it_80274ED8
        at      0x8026F894
        mr      %r3, %r29
exit:
        at      0x8026F898
        lwz     %r0, 124(%r1)
        lwz     %r31, 116(%r1)
        lwz     %r30, 112(%r1)
        lwz     %r29, 108(%r1)
        addi    %r1, %r1, 120
        mtlr    %r0
        blr
        .if     . - it_8026F7C8 != 236
        .error  "the drop's size is not the guest's"
        .endif
