# The trophy display build at its guest address, written from its steps:
# the model archive reused or loaded, the display object replaced, the base
# copies and the model joint under a new root, the seven placement stores
# with their inline matrix marking, the developer window's line and the
# missing joint's report.
        .globl  Toy_803087F4
        .text
Toy_803087F4:
        mflr    %r0
        lis     %r4, 0x8040
        stw     %r0, 4(%r1)
        stwu    %r1, -168(%r1)
        stfd    %f31, 160(%r1)
        stfd    %f30, 152(%r1)
        stfd    %f29, 144(%r1)
        stfd    %f28, 136(%r1)
        stfd    %f27, 128(%r1)
        stmw    %r27, 108(%r1)
        mr      %r27, %r3
        addi    %r30, %r4, -8936
        lwz     %r0, 20(%r27)
        lis     %r3, 0x804A
        addi    %r31, %r3, 10920
        cmplwi  %r0, 0
        bne     find_joint
        lha     %r29, 16(%r27)
        mr      %r3, %r29
        bl      Toy_8030813C
        lwz     %r0, 20(%r27)
        mr      %r28, %r3
        cmplwi  %r0, 0
        beq     load
        mr      %r3, %r0
        bl      lbArchive_80016EFC
        li      %r0, 0
        stw     %r0, 20(%r27)
load:
        addi    %r0, %r28, 4
        crclr   6
        stw     %r0, 8(%r27)
        addi    %r0, %r28, 36
        addi    %r4, %r1, 12
        stw     %r0, 12(%r27)
        li      %r6, 0
        sth     %r29, 16(%r27)
        lwz     %r3, 8(%r27)
        lwz     %r5, 12(%r27)
        bl      lbArchive_LoadSymbols
        stw     %r3, 20(%r27)
find_joint:
        lwz     %r3, 20(%r27)
        lwz     %r4, 12(%r27)
        bl      TUL_ArchiveGetPublicAddress
        mr.     %r28, %r3
        beq     missing
        lwz     %r3, 0(%r31)
        cmplwi  %r3, 0
        beq     create
        bl      TUL_GObjFree
        li      %r0, 0
        stw     %r0, 0(%r31)
        stw     %r0, 8(%r31)
        stw     %r0, 4(%r31)
create:
        li      %r3, 6
        li      %r4, 7
        li      %r5, 0
        bl      GObj_Create
        stw     %r3, 0(%r31)
        lha     %r0, 16(%r27)
        sth     %r0, 12(%r31)
        bl      TUL_JObjAlloc
        lha     %r4, 12(%r31)
        mr      %r29, %r3
        bl      _Toy_80307BA0
        mr      %r3, %r28
        bl      TUL_JObjLoadJoint
        mr      %r28, %r3
        mr      %r3, %r29
        mr      %r4, %r28
        bl      TUL_JObjAddChild
        lbz     %r4, -15959(%r13)
        mr      %r5, %r29
        lwz     %r3, 0(%r31)
        bl      TUL_GObjObject_80390A70
        lis     %r4, 0x8039
        addi    %r4, %r4, 4208
        lwz     %r3, 0(%r31)
        li      %r5, 57
        li      %r6, 0
        bl      GObj_SetupGXLink
ask_x:
        lha     %r3, 12(%r31)
        li      %r4, 0
        bl      Toy_803060BC
        fmr     %f27, %f1
        cmplwi  %r28, 0
        bne     px_store
px_null:
        addi    %r3, %r13, -23612
        li      %r4, 932
        addi    %r5, %r13, -23604
        bl      __assert
px_store:
        stfs    %f27, 56(%r28)
        lwz     %r0, 20(%r28)
        rlwinm. %r0, %r0, 0, 6, 6
        bne     ask_y
        cmplwi  %r28, 0
        beq     ask_y
        bne     px_flags
        addi    %r3, %r13, -23612
        li      %r4, 564
        addi    %r5, %r13, -23604
        bl      __assert
px_flags:
        lwz     %r4, 20(%r28)
        li      %r3, 0
        rlwinm. %r0, %r4, 0, 8, 8
        bne     px_test
        andi.   %r0, %r4, 0x40
        beq     px_test
        li      %r3, 1
px_test:
        cmpwi   %r3, 0
        bne     ask_y
        mr      %r3, %r28
        bl      TUL_JObjSetMtxDirtySub
ask_y:
        lha     %r3, 12(%r31)
        li      %r4, 1
        bl      Toy_803060BC
        fmr     %f27, %f1
        cmplwi  %r28, 0
        bne     py_store
py_null:
        addi    %r3, %r13, -23612
        li      %r4, 947
        addi    %r5, %r13, -23604
        bl      __assert
py_store:
        stfs    %f27, 60(%r28)
        lwz     %r0, 20(%r28)
        rlwinm. %r0, %r0, 0, 6, 6
        bne     ask_z
        cmplwi  %r28, 0
        beq     ask_z
        bne     py_flags
        addi    %r3, %r13, -23612
        li      %r4, 564
        addi    %r5, %r13, -23604
        bl      __assert
py_flags:
        lwz     %r4, 20(%r28)
        li      %r3, 0
        rlwinm. %r0, %r4, 0, 8, 8
        bne     py_test
        andi.   %r0, %r4, 0x40
        beq     py_test
        li      %r3, 1
py_test:
        cmpwi   %r3, 0
        bne     ask_z
        mr      %r3, %r28
        bl      TUL_JObjSetMtxDirtySub
ask_z:
        lha     %r3, 12(%r31)
        li      %r4, 2
        bl      Toy_803060BC
        fmr     %f27, %f1
        cmplwi  %r28, 0
        bne     pz_store
pz_null:
        addi    %r3, %r13, -23612
        li      %r4, 962
        addi    %r5, %r13, -23604
        bl      __assert
pz_store:
        stfs    %f27, 64(%r28)
        lwz     %r0, 20(%r28)
        rlwinm. %r0, %r0, 0, 6, 6
        bne     ask_scale
        cmplwi  %r28, 0
        beq     ask_scale
        bne     pz_flags
        addi    %r3, %r13, -23612
        li      %r4, 564
        addi    %r5, %r13, -23604
        bl      __assert
pz_flags:
        lwz     %r4, 20(%r28)
        li      %r3, 0
        rlwinm. %r0, %r4, 0, 8, 8
        bne     pz_test
        andi.   %r0, %r4, 0x40
        beq     pz_test
        li      %r3, 1
pz_test:
        cmpwi   %r3, 0
        bne     ask_scale
        mr      %r3, %r28
        bl      TUL_JObjSetMtxDirtySub
ask_scale:
        lha     %r3, 12(%r31)
        li      %r4, 3
        bl      Toy_803060BC
        fmr     %f27, %f1
        cmplwi  %r28, 0
        bne     sx_store
sx_null:
        addi    %r3, %r13, -23612
        li      %r4, 776
        addi    %r5, %r13, -23604
        bl      __assert
sx_store:
        stfs    %f27, 44(%r28)
        lwz     %r0, 20(%r28)
        rlwinm. %r0, %r0, 0, 6, 6
        bne     check_sy
        cmplwi  %r28, 0
        beq     check_sy
        bne     sx_flags
        addi    %r3, %r13, -23612
        li      %r4, 564
        addi    %r5, %r13, -23604
        bl      __assert
sx_flags:
        lwz     %r4, 20(%r28)
        li      %r3, 0
        rlwinm. %r0, %r4, 0, 8, 8
        bne     sx_test
        andi.   %r0, %r4, 0x40
        beq     sx_test
        li      %r3, 1
sx_test:
        cmpwi   %r3, 0
        bne     check_sy
        mr      %r3, %r28
        bl      TUL_JObjSetMtxDirtySub
check_sy:
        cmplwi  %r28, 0
        bne     sy_store
sy_null:
        addi    %r3, %r13, -23612
        li      %r4, 791
        addi    %r5, %r13, -23604
        bl      __assert
sy_store:
        stfs    %f27, 48(%r28)
        lwz     %r0, 20(%r28)
        rlwinm. %r0, %r0, 0, 6, 6
        bne     check_sz
        cmplwi  %r28, 0
        beq     check_sz
        bne     sy_flags
        addi    %r3, %r13, -23612
        li      %r4, 564
        addi    %r5, %r13, -23604
        bl      __assert
sy_flags:
        lwz     %r4, 20(%r28)
        li      %r3, 0
        rlwinm. %r0, %r4, 0, 8, 8
        bne     sy_test
        andi.   %r0, %r4, 0x40
        beq     sy_test
        li      %r3, 1
sy_test:
        cmpwi   %r3, 0
        bne     check_sz
        mr      %r3, %r28
        bl      TUL_JObjSetMtxDirtySub
check_sz:
        cmplwi  %r28, 0
        bne     sz_store
sz_null:
        addi    %r3, %r13, -23612
        li      %r4, 806
        addi    %r5, %r13, -23604
        bl      __assert
sz_store:
        stfs    %f27, 52(%r28)
        lwz     %r0, 20(%r28)
        rlwinm. %r0, %r0, 0, 6, 6
        bne     ask_turn
        cmplwi  %r28, 0
        beq     ask_turn
        bne     sz_flags
        addi    %r3, %r13, -23612
        li      %r4, 564
        addi    %r5, %r13, -23604
        bl      __assert
sz_flags:
        lwz     %r4, 20(%r28)
        li      %r3, 0
        rlwinm. %r0, %r4, 0, 8, 8
        bne     sz_test
        andi.   %r0, %r4, 0x40
        beq     sz_test
        li      %r3, 1
sz_test:
        cmpwi   %r3, 0
        bne     ask_turn
        mr      %r3, %r28
        bl      TUL_JObjSetMtxDirtySub
ask_turn:
        lha     %r3, 12(%r31)
        li      %r4, 5
        bl      Toy_803060BC
        lfs     %f0, -7412(%r2)
        cmplwi  %r28, 0
        fmuls   %f27, %f0, %f1
        bne     turn_lock
turn_null:
        addi    %r3, %r13, -23612
        li      %r4, 660
        addi    %r5, %r13, -23604
        bl      __assert
turn_lock:
        lwz     %r0, 20(%r28)
        rlwinm. %r0, %r0, 0, 14, 14
        beq     turn_store
        addi    %r3, %r13, -23612
        li      %r4, 661
        addi    %r5, %r30, 1932
        bl      __assert
turn_store:
        stfs    %f27, 32(%r28)
        lwz     %r0, 20(%r28)
        rlwinm. %r0, %r0, 0, 6, 6
        bne     window_test
        cmplwi  %r28, 0
        beq     window_test
        bne     turn_flags
        addi    %r3, %r13, -23612
        li      %r4, 564
        addi    %r5, %r13, -23604
        bl      __assert
turn_flags:
        lwz     %r4, 20(%r28)
        li      %r3, 0
        rlwinm. %r0, %r4, 0, 8, 8
        bne     turn_test
        andi.   %r0, %r4, 0x40
        beq     turn_test
        li      %r3, 1
turn_test:
        cmpwi   %r3, 0
        bne     window_test
        mr      %r3, %r28
        bl      TUL_JObjSetMtxDirtySub
window_test:
        lwz     %r3, -18436(%r13)
        cmplwi  %r3, 0
        beq     second_base
        bl      DevText_Erase
        lwz     %r3, -18436(%r13)
        li      %r4, 0
        li      %r5, 0
        bl      DevText_SetCursorXY
        lha     %r3, 12(%r31)
        li      %r4, 5
        bl      Toy_803060BC
        fmr     %f27, %f1
        lha     %r3, 12(%r31)
        li      %r4, 4
        bl      Toy_803060BC
        fmr     %f28, %f1
        lha     %r3, 12(%r31)
        li      %r4, 3
        bl      Toy_803060BC
        fmr     %f29, %f1
        lha     %r3, 12(%r31)
        li      %r4, 2
        bl      Toy_803060BC
        fmr     %f30, %f1
        lha     %r3, 12(%r31)
        li      %r4, 1
        bl      Toy_803060BC
        fmr     %f31, %f1
        lha     %r3, 12(%r31)
        li      %r4, 0
        bl      Toy_803060BC
        fmr     %f2, %f31
        addi    %r3, %r1, 16
        fmr     %f3, %f30
        addi    %r4, %r30, 1420
        fmr     %f4, %f29
        fmr     %f5, %f28
        fmr     %f6, %f27
        crset   6
        bl      sprintf
        lwz     %r3, -18436(%r13)
        addi    %r4, %r1, 16
        bl      DevText_Print
second_base:
        mr      %r3, %r29
        lha     %r4, 12(%r31)
        bl      _Toy_80307BA0
        li      %r4, 16
        bl      TUL_JObjSetFlagsAll
        li      %r0, 0
        stb     %r0, 14(%r31)
        b       epilogue
missing:
        addi    %r3, %r30, 1972
        crclr   6
        bl      OSReport
        addi    %r3, %r13, -23640
        li      %r4, 3358
        addi    %r5, %r13, -23632
        bl      __assert
epilogue:
        lwz     %r3, 0(%r31)
        lmw     %r27, 108(%r1)
        lwz     %r0, 172(%r1)
        lfd     %f31, 160(%r1)
        lfd     %f30, 152(%r1)
        lfd     %f29, 144(%r1)
        lfd     %f28, 136(%r1)
        lfd     %f27, 128(%r1)
        mtlr    %r0
        addi    %r1, %r1, 168
        blr
