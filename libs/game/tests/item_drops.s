# The drops at an item's position, at their guest address and laid out on
# the guest's block addresses (a call ends its block, the next block is its
# return), written from their steps; nops keep the blocks in place. r21
# holds the kind list at r1 + 48 (its count at r1 + 128), r22 the drop
# table, r23 the pass, r24 the last item, r25 the GObj, r26 the result
# record, r27 the pass count, r28 the same-kind bit, r29 the item, r30 the
# stop flag, r31 the last kind.
        .text
        .globl  it_8026F3D4
        .set    BASE, 0x8026F3D4

        .macro  at addr
        .if     . - it_8026F3D4 != \addr - BASE
        .error  "block out of place"
        .endif
        .endm

it_8026F3D4:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -264(%r1)
        stmw    %r21, 220(%r1)
        mr      %r25, %r3
        mr      %r26, %r4
        mr      %r27, %r5
        clrlwi  %r28, %r6, 31
        lwz     %r29, 0x2C(%r25)
        li      %r30, 0
        li      %r31, -1
        li      %r24, 0
        li      %r0, 0
        stw     %r0, 128(%r1)
        li      %r23, 0
        addi    %r21, %r1, 48
        lis     %r22, 0x804A
        addi    %r22, %r22, 0x0E50
        nop
        nop
        b       pass_test
pass:
        at      0x8026F428
        cmpwi   %r28, 0
        beq     draw
        at      0x8026F430
        cmpwi   %r31, -1
        bne     kind_known
draw:
        at      0x8026F438
        mr      %r3, %r22
        bl      it_8026C75C
        at      0x8026F440
        mr      %r31, %r3
kind_known:
        at      0x8026F444
        cmpwi   %r31, -1
        beq     leave
        at      0x8026F44C
        cmpwi   %r31, 35
        bge     leave
        at      0x8026F454
        cmpwi   %r31, 34
        bne     create
        at      0x8026F45C
        bl      it_8026C704
        at      0x8026F460
        cmpwi   %r3, 0
        beq     create
leave:
        at      0x8026F468
        li      %r0, 35
        li      %r3, 0
        cmpw    %r31, %r0
        blt     stop_merge
        at      0x8026F478
        li      %r3, 1
stop_merge:
        at      0x8026F47C
        or      %r30, %r30, %r3
        b       owner_query
create:
        at      0x8026F484
        mr      %r3, %r25
        mr      %r4, %r31
        addi    %r5, %r29, 0x4C
        bl      it_8026F5C8
        at      0x8026F494
        mr.     %r24, %r3
        beq     next
        at      0x8026F49C
        lfs     %f0, 0x804DC6B8 - 0x804DF9E0(%r2)
        stfs    %f0, 44(%r1)
        stfs    %f0, 40(%r1)
        stfs    %f0, 36(%r1)
        addi    %r4, %r1, 36
        li      %r5, 0
        bl      it_8026F53C
        at      0x8026F4B8
        li      %r30, 0
        bl      it_80274ED8
        at      0x8026F4C0
        lwz     %r3, 128(%r1)
        slwi    %r0, %r3, 2
        stwx    %r31, %r21, %r0
        lwz     %r3, 128(%r1)
        addi    %r0, %r3, 1
        stw     %r0, 128(%r1)
next:
        at      0x8026F4D8
        addi    %r23, %r23, 1
pass_test:
        at      0x8026F4DC
        cmpw    %r23, %r27
        blt     pass
owner_query:
        at      0x8026F4E4
        lwz     %r3, 0x518(%r29)
        bl      ftLib_IsFighter
        at      0x8026F4EC
        cmpwi   %r3, 0
        beq     result_test
        at      0x8026F4F4
        lwz     %r5, 128(%r1)
        cmpwi   %r5, 0
        beq     result_test
        at      0x8026F500
        lwz     %r3, 0x518(%r29)
        mr      %r4, %r21
        bl      ftLib_800874CC
result_test:
        at      0x8026F50C
        cmplwi  %r26, 0
        beq     exit
        at      0x8026F514
        stw     %r30, 0(%r26)
        stw     %r31, 4(%r26)
        stw     %r24, 8(%r26)
exit:
        at      0x8026F520
        nop
        mr      %r3, %r30
        lmw     %r21, 220(%r1)
        lwz     %r0, 268(%r1)
        addi    %r1, %r1, 264
        mtlr    %r0
        blr
        .if     . - it_8026F3D4 != 360
        .error  "the drops' size is not the guest's"
        .endif
