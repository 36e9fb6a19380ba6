# The event match start at its guest address, written from its steps: its
# blocks at their own addresses, reached in turn or through the three jump
# tables of the game's data (set by the test), with r26-r31 saved.
        .globl  gm_801BC00C
        .text
        .set    BASE, 0x801BC00C
        .include "sub24d_guest.inc"

        # an opponent noted for the match flow: kind and costume of the
        # descriptor at \off(\base), the costume bumped when both match the
        # player's (the kind compared signed when \signed is 1)
        .macro  note off, signed, base=%r28
        lwz     %r3, \off(\base)
        lbz     %r26, 0(%r3)
        .if \signed
        extsb   %r27, %r26
        .else
        mr      %r27, %r26
        .endif
        lbz     %r4, 3(%r3)
        lbz     %r0, 0(%r31)
        cmpw    %r0, %r27
        bne     101f
        lbz     %r0, 1(%r31)
        cmplw   %r0, %r4
        bne     101f
        addi    %r4, %r4, 1
        cmplwi  %r4, 3
        ble     101f
        li      %r4, 0
101:    mr      %r3, %r26
        bl      gm_8016A9E8
        .endm

        # a fighter loaded from the descriptor in \reg with its own costume
        .macro  load_desc reg
        lbz     %r3, 0(\reg)
        extsb   %r3, %r3
        li      %r4, 0
        bl      Player_800325C8
        lbz     %r4, 3(\reg)
        bl      ftLib_LoadFighterCostume
        .endm

start:
gm_801BC00C:
        enter   96
        stmw    %r26, 72(%r1)
        lis     %r3, 0x804D
        lwz     %r3, 0x3EE0(%r3)
        addi    %r31, %r3, 0x530
        lbz     %r30, 5(%r31)
        lbz     %r0, 0x0B(%r31)
        li      %r3, 0
        rlwimi  %r0, %r3, 6, 25, 25
        stb     %r0, 0x0B(%r31)
        stw     %r3, 0x10(%r31)
        stw     %r3, 0x14(%r31)
        stw     %r3, 0x18(%r31)
        addi    %r0, %r30, -4
        cmplwi  %r0, 44
        bgt     by_event
        lis     %r3, 0x803E
        addi    %r3, %r3, -0x079C
        slwi    %r0, %r0, 2
        lwzx    %r0, %r3, %r0
        mtctr   %r0
        bctr
        pad_to  0x801BC070
load_table:
        lis     %r3, 0x803E
        addi    %r3, %r3, -0x09A0
        lis     %r4, 0x804D
        addi    %r4, %r4, 0x6900
        addi    %r5, %r3, 12
        li      %r6, 0
        crclr   6
        bl      lbArchive_LoadSymbols
        lwz     %r29, -0x4DA0(%r13)
by_event:
        cmplwi  %r30, 43
        beq     event_43
        bge     table_b
        cmplwi  %r30, 35
        beq     event_35
        b       table_b
        pad_to  0x801BC0AC
event_35:
        slwi    %r0, %r30, 2
        lwzx    %r3, %r29, %r0
        lwz     %r28, 0x10(%r3)
        lwz     %r0, 0x20(%r31)
        cmpwi   %r0, 0
        bne     1f
        lwz     %r27, 0x18(%r28)
        load_desc %r27
        lwz     %r27, 0x1C(%r28)
        load_desc %r27
        b       table_b
1:      lwz     %r27, 0x20(%r28)
        load_desc %r27
        b       table_b
        pad_to  0x801BC138
event_43:
        slwi    %r0, %r30, 2
        lwzx    %r3, %r29, %r0
        lwz     %r3, 4(%r3)
        lwz     %r3, 4(%r3)
        lbz     %r3, 0(%r3)
        extsb   %r3, %r3
        li      %r4, 0
        bl      Player_800325C8
        mr      %r27, %r3
        lbz     %r4, 0x52(%r31)
        bl      ftLib_LoadFighterCostume
        lbz     %r0, 0(%r31)
        cmplwi  %r0, 4
        bne     table_b
        extsb   %r3, %r27
        lbz     %r4, 1(%r31)
        bl      Player_80031DA8
table_b:
        addi    %r0, %r30, -9
        cmplwi  %r0, 39
        bgt     table_c
        lis     %r3, 0x803E
        addi    %r3, %r3, -0x083C
        slwi    %r0, %r0, 2
        lwzx    %r0, %r3, %r0
        mtctr   %r0
        bctr
saved_clock:
        lwz     %r0, 0x20(%r31)
        cmpwi   %r0, 0
        ble     table_c
        bl      gmVs_GetSceneState
        lwz     %r0, 0x2C(%r31)
        stw     %r0, 0x28(%r3)
        lwz     %r0, 0x30(%r31)
        sth     %r0, 0x2C(%r3)
table_c:
        addi    %r0, %r30, -9
        cmplwi  %r0, 39
        bgt     finish
        lis     %r3, 0x803E
        addi    %r3, %r3, -0x08DC
        slwi    %r0, %r0, 2
        lwzx    %r0, %r3, %r0
        mtctr   %r0
        bctr
series_rest:
        lwz     %r28, 0x20(%r31)
1:      slwi    %r0, %r30, 2
        lwzx    %r3, %r29, %r0
        lwz     %r3, 0x10(%r3)
        lbz     %r0, 0(%r3)
        cmpw    %r28, %r0
        bge     finish
        slwi    %r0, %r28, 2
        add     %r3, %r3, %r0
        note    0x10, 0, %r3
        addi    %r28, %r28, 1
        b       1b
        pad_to  0x801BC26C
fixed_five:
        slwi    %r0, %r30, 2
        lwzx    %r3, %r29, %r0
        lwz     %r28, 0x10(%r3)
        lwz     %r0, 0x20(%r31)
        cmpwi   %r0, 0
        bne     1f
        note    0x10, 1
        note    0x18, 1
        note    0x1C, 1
1:      lwz     %r0, 0x20(%r31)
        cmpwi   %r0, 1
        bgt     finish
        note    0x14, 1
        note    0x20, 1
        b       finish
install:
        li      %r3, 15
        li      %r4, 17
        li      %r5, 0
        bl      GObj_Create
        slwi    %r0, %r30, 2
        addis   %r4, %r0, 0x803E
        lwz     %r4, -0x06B4(%r4)
        lwz     %r4, 0(%r4)
        li      %r5, 21
        bl      TUL_GObj_SetupProc
        lmw     %r26, 72(%r1)
        lwz     %r0, 100(%r1)
        addi    %r1, %r1, 96
        mtlr    %r0
        blr
        pad_to  0x801BC438
finish:
        cmplwi  %r30, 36
        bne     1f
        lfs     %f1, -0x4D64(%r2)
        bl      lbBgFlash_SetFlashScale
1:      lfs     %f1, 0x1C(%r31)
        bl      Camera_SetQuakeScale
        b       install
        pad_to  0x801BC488
