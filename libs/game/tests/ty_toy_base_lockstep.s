# A base copy of the trophy's display at its guest address, written from its
# steps: the base archive loaded once, the joint built under the parent in
# the first free slot, raised, posed and scaled, each store followed by the
# inline matrix marking with its assertion blocks.
        .globl  _Toy_80307BA0
        .text
_Toy_80307BA0:
        mflr    %r0
        lis     %r6, 0x8040
        stw     %r0, 4(%r1)
        lis     %r5, 0x804A
        addi    %r6, %r6, -8936
        stwu    %r1, -48(%r1)
        stfd    %f31, 40(%r1)
        stw     %r31, 36(%r1)
        stw     %r30, 32(%r1)
        mr      %r30, %r4
        stw     %r29, 28(%r1)
        addi    %r29, %r5, 10920
        stw     %r28, 24(%r1)
        mr      %r28, %r3
        lwz     %r0, -18392(%r13)
        cmplwi  %r0, 0
        bne     find
        addi    %r3, %r6, 324
        crclr   6
        addi    %r4, %r1, 16
        addi    %r5, %r6, 336
        li      %r6, 0
        bl      lbArchive_LoadSymbols
        stw     %r3, -18392(%r13)
        b       build
find:
        mr      %r3, %r0
        addi    %r4, %r6, 336
        bl      TUL_ArchiveGetPublicAddress
        stw     %r3, 16(%r1)
build:
        lwz     %r3, 16(%r1)
        bl      TUL_JObjLoadJoint
        mr      %r31, %r3
        mr      %r3, %r28
        mr      %r4, %r31
        bl      TUL_JObjAddChild
        lwz     %r0, 4(%r29)
        cmplwi  %r0, 0
        beq     slot_0
        li      %r0, 1
        b       place
slot_0:
        li      %r0, 0
place:
        stb     %r0, 14(%r29)
        cmplwi  %r31, 0
        lbz     %r0, 14(%r29)
        extsb   %r0, %r0
        slwi    %r0, %r0, 2
        add     %r3, %r29, %r0
        stw     %r31, 4(%r3)
        beq     raise_null
        b       raise_store
raise_null:
        addi    %r3, %r13, -23612
        li      %r4, 1114
        addi    %r5, %r13, -23604
        bl      __assert
raise_store:
        lfs     %f1, 60(%r31)
        lfs     %f0, -7400(%r2)
        fadds   %f0, %f1, %f0
        stfs    %f0, 60(%r31)
        lwz     %r0, 20(%r31)
        rlwinm. %r0, %r0, 0, 6, 6
        bne     pose
        cmplwi  %r31, 0
        beq     pose
        bne     raise_flags
        addi    %r3, %r13, -23612
        li      %r4, 564
        addi    %r5, %r13, -23604
        bl      __assert
raise_flags:
        lwz     %r4, 20(%r31)
        li      %r3, 0
        rlwinm. %r0, %r4, 0, 8, 8
        bne     raise_test
        andi.   %r0, %r4, 0x40
        beq     raise_test
        li      %r3, 1
raise_test:
        cmpwi   %r3, 0
        bne     pose
        mr      %r3, %r31
        bl      TUL_JObjSetMtxDirtySub
pose:
        li      %r4, 2
        stb     %r4, 17(%r29)
        li      %r0, 0
        li      %r3, 2
        stb     %r4, 16(%r29)
        li      %r4, 0
        stb     %r0, 15(%r29)
        bl      _Toy_80307F64
        extsh   %r3, %r30
        li      %r4, 4
        bl      Toy_803060BC
        fmr     %f31, %f1
        cmplwi  %r31, 0
        bne     scale_x_store
scale_x_null:
        addi    %r3, %r13, -23612
        li      %r4, 776
        addi    %r5, %r13, -23604
        bl      __assert
scale_x_store:
        stfs    %f31, 44(%r31)
        lwz     %r0, 20(%r31)
        rlwinm. %r0, %r0, 0, 6, 6
        bne     scale_y_check
        cmplwi  %r31, 0
        beq     scale_y_check
        bne     scale_x_flags
        addi    %r3, %r13, -23612
        li      %r4, 564
        addi    %r5, %r13, -23604
        bl      __assert
scale_x_flags:
        lwz     %r4, 20(%r31)
        li      %r3, 0
        rlwinm. %r0, %r4, 0, 8, 8
        bne     scale_x_test
        andi.   %r0, %r4, 0x40
        beq     scale_x_test
        li      %r3, 1
scale_x_test:
        cmpwi   %r3, 0
        bne     scale_y_check
        mr      %r3, %r31
        bl      TUL_JObjSetMtxDirtySub
scale_y_check:
        cmplwi  %r31, 0
        bne     scale_y_store
scale_y_null:
        addi    %r3, %r13, -23612
        li      %r4, 791
        addi    %r5, %r13, -23604
        bl      __assert
scale_y_store:
        stfs    %f31, 48(%r31)
        lwz     %r0, 20(%r31)
        rlwinm. %r0, %r0, 0, 6, 6
        bne     scale_z_check
        cmplwi  %r31, 0
        beq     scale_z_check
        bne     scale_y_flags
        addi    %r3, %r13, -23612
        li      %r4, 564
        addi    %r5, %r13, -23604
        bl      __assert
scale_y_flags:
        lwz     %r4, 20(%r31)
        li      %r3, 0
        rlwinm. %r0, %r4, 0, 8, 8
        bne     scale_y_test
        andi.   %r0, %r4, 0x40
        beq     scale_y_test
        li      %r3, 1
scale_y_test:
        cmpwi   %r3, 0
        bne     scale_z_check
        mr      %r3, %r31
        bl      TUL_JObjSetMtxDirtySub
scale_z_check:
        cmplwi  %r31, 0
        bne     scale_z_store
scale_z_null:
        addi    %r3, %r13, -23612
        li      %r4, 806
        addi    %r5, %r13, -23604
        bl      __assert
scale_z_store:
        stfs    %f31, 52(%r31)
        lwz     %r0, 20(%r31)
        rlwinm. %r0, %r0, 0, 6, 6
        bne     epilogue
        cmplwi  %r31, 0
        beq     epilogue
        bne     scale_z_flags
        addi    %r3, %r13, -23612
        li      %r4, 564
        addi    %r5, %r13, -23604
        bl      __assert
scale_z_flags:
        lwz     %r4, 20(%r31)
        li      %r3, 0
        rlwinm. %r0, %r4, 0, 8, 8
        bne     scale_z_test
        andi.   %r0, %r4, 0x40
        beq     scale_z_test
        li      %r3, 1
scale_z_test:
        cmpwi   %r3, 0
        bne     epilogue
        mr      %r3, %r31
        bl      TUL_JObjSetMtxDirtySub
epilogue:
        mr      %r3, %r31
        lwz     %r0, 52(%r1)
        lfd     %f31, 40(%r1)
        lwz     %r31, 36(%r1)
        lwz     %r30, 32(%r1)
        lwz     %r29, 28(%r1)
        lwz     %r28, 24(%r1)
        mtlr    %r0
        addi    %r1, %r1, 48
        blr
