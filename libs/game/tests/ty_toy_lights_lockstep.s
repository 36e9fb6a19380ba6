# The light chain and the scene's light and fog objects at their guest
# addresses, written from their steps: the chain's loop over the light list
# with its animation tests, base records and links, then the light object,
# the developer variant's fog and its copied description.
        .globl  Toy_LoadLObjList
        .globl  _Toy_80307018
        .text
Toy_LoadLObjList:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -64(%r1)
        stmw    %r22, 24(%r1)
        mr      %r26, %r3
        mr.     %r27, %r4
        li      %r30, 0
        li      %r28, 0
        lwz     %r31, -18380(%r13)
        beq     start
        li      %r0, 0
        stw     %r0, 0(%r27)
start:
        mulli   %r0, %r28, 12
        add     %r25, %r0, %r31
        b       loop_test
load:
        lwz     %r3, 0(%r3)
        bl      TUL_LObjLoadDesc
        mr.     %r23, %r3
        beq     link
        lwz     %r3, 0(%r26)
        add     %r24, %r28, %r31
        addi    %r24, %r24, 220
        lwz     %r22, 4(%r3)
        li      %r0, 0
        cmplwi  %r22, 0
        stb     %r0, 0(%r24)
        beq     record
        lwz     %r0, 0(%r22)
        cmpwi   %r0, 0
        beq     record
        cmplwi  %r27, 0
        beq     add_animation
        li      %r0, 1
        stw     %r0, 0(%r27)
add_animation:
        mr      %r3, %r23
        lwz     %r4, 0(%r22)
        bl      TUL_LObjAddAnimAll
        mr      %r3, %r23
        lfs     %f1, -7432(%r2)
        bl      TUL_LObjReqAnimAll
        lwz     %r3, 0(%r22)
        lwz     %r0, 8(%r3)
        cmpwi   %r0, 0
        beq     record
        li      %r0, 1
        stb     %r0, 0(%r24)
record:
        mr      %r3, %r23
        addi    %r4, %r25, 28
        bl      TUL_LObjGetPosition
        mr      %r3, %r23
        addi    %r4, %r25, 124
        bl      TUL_LObjGetInterest
        addi    %r25, %r25, 12
        addi    %r28, %r28, 1
link:
        cmpwi   %r30, 0
        beq     first
        bne     link_store
        addi    %r3, %r13, -23628
        li      %r4, 310
        addi    %r5, %r13, -23620
        bl      __assert
link_store:
        stw     %r23, 12(%r30)
        b       step
first:
        mr      %r29, %r23
step:
        mr      %r30, %r23
        addi    %r26, %r26, 4
loop_test:
        lwz     %r3, 0(%r26)
        cmpwi   %r3, 0
        bne     load
        mr      %r3, %r29
        lmw     %r22, 24(%r1)
        lwz     %r0, 68(%r1)
        mtlr    %r0
        addi    %r1, %r1, 64
        blr

_Toy_80307018:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -56(%r1)
        stw     %r31, 52(%r1)
        stw     %r30, 48(%r1)
        lwz     %r30, -18376(%r13)
        lwz     %r31, -18380(%r13)
        lwz     %r0, 80(%r30)
        cmplwi  %r0, 0
        bne     find_list
        crclr   6
        lis     %r3, 0x8040
        addi    %r3, %r3, -7240
        bl      OSReport
        addi    %r3, %r13, -23640
        li      %r4, 2322
        addi    %r5, %r13, -23632
        bl      __assert
find_list:
        lis     %r4, 0x8040
        lwz     %r3, 80(%r30)
        addi    %r4, %r4, -7204
        bl      TUL_ArchiveGetPublicAddress
        mr.     %r30, %r3
        beq     epilogue
        li      %r3, 2
        li      %r4, 3
        li      %r5, 0
        bl      GObj_Create
        stw     %r3, 0(%r31)
        mr      %r3, %r30
        li      %r4, 0
        bl      Toy_LoadLObjList
        mr      %r5, %r3
        lbz     %r4, -15958(%r13)
        lwz     %r3, 0(%r31)
        bl      TUL_GObjObject_80390A70
        lis     %r4, 0x8039
        addi    %r4, %r4, 4164
        lwz     %r3, 0(%r31)
        li      %r5, 54
        li      %r6, 0
        bl      GObj_SetupGXLink
        lbz     %r0, -18512(%r13)
        extsb.  %r0, %r0
        beq     epilogue
        lis     %r5, 0x803C
        addi    %r5, %r5, -30652
        lwz     %r4, 0(%r5)
        addi    %r3, %r1, 8
        lwz     %r0, 4(%r5)
        stw     %r4, 8(%r1)
        stw     %r0, 12(%r1)
        lwz     %r4, 8(%r5)
        lwz     %r0, 12(%r5)
        stw     %r4, 16(%r1)
        stw     %r0, 20(%r1)
        lwz     %r0, 16(%r5)
        stw     %r0, 24(%r1)
        bl      TUL_FogLoadDesc
        mr      %r30, %r3
        li      %r3, 3
        li      %r4, 4
        li      %r5, 0
        bl      GObj_Create
        stw     %r3, 8(%r31)
        mr      %r5, %r30
        lbz     %r4, -15960(%r13)
        lwz     %r3, 8(%r31)
        bl      TUL_GObjObject_80390A70
        lis     %r4, 0x8030
        addi    %r4, %r4, 27148
        lwz     %r3, 8(%r31)
        li      %r5, 53
        li      %r6, 0
        bl      GObj_SetupGXLink
epilogue:
        lwz     %r0, 60(%r1)
        lwz     %r31, 52(%r1)
        lwz     %r30, 48(%r1)
        mtlr    %r0
        addi    %r1, %r1, 56
        blr
