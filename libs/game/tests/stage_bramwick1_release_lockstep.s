# The bramwick1 block row's release of a picked block, the item above a
# joint, the marker's removal, the break of a block and the two strike
# callbacks, written from their steps at their guest addresses; their
# callees are stand-ins of the test.
        .text
        .globl  grBramwick1_801FB0AC
        .set    BASE, 0x801FB0AC
        .set    PARAM, -0x4CA8          # yakumono_param from r13

        # r4 := the parameter block.
        .macro  params
        lwz     %r4, PARAM(%r13)
        .endm

        # r5 := the block record r28 is the offset of.
        .macro  entry
        lwz     %r5, 0xDC(%r31)
        add     %r5, %r5, %r28
        .endm

        # \r := the single at \off of the parameters, truncated.
        .macro  truncated r, off
        params
        lfs     %f0, \off(%r4)
        fctiwz  %f0, %f0
        stfd    %f0, 8(%r1)
        lwz     \r, 12(%r1)
        .endm

        # The halfword at \t of the record := a time between the bounds at
        # \x and \m, each order drawing at a site of its own.
        .macro  rearm t, x, m
        truncated %r27, \x
        truncated %r26, \m
        cmpw    %r27, %r26
        ble     .Lnot_above\@
        subf    %r3, %r26, %r27
        bl      TUL_Randi
        add     %r3, %r3, %r26
        b       .Lstore\@
.Lnot_above\@:
        beq     .Lequal\@
        subf    %r3, %r27, %r26
        bl      TUL_Randi
        add     %r3, %r3, %r27
        b       .Lstore\@
.Lequal\@:
        mr      %r3, %r27
.Lstore\@:
        sth     %r3, \t(%r31)
        .endm

        # The item, the kind and the marker of a picked block.
        .macro  release
        entry
        lwz     %r4, 0x14(%r5)
        mr      %r3, %r30
        bl      grBramwick1_801FBA34
        entry
        li      %r0, 0
        sth     %r0, 0(%r5)
        mr      %r3, %r30
        mr      %r4, %r29
        bl      grBramwick1_801FBC4C
        .endm

        # r\first to r31 saved at the top of the frame.
        .macro  prologue size, first=26
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -\size(%r1)
        stmw    %r\first, \size-4*(32-\first)(%r1)
        .endm

        .macro  epilogue size, first=26
        lmw     %r\first, \size-4*(32-\first)(%r1)
        lwz     %r0, \size+4(%r1)
        mtlr    %r0
        addi    %r1, %r1, \size
        blr
        .endm

# The end of a pick.
grBramwick1_801FB0AC:
        prologue 80
        lwz     %r31, 0x2C(%r3)
        mr      %r30, %r3
        mr      %r29, %r4
        mulli   %r28, %r4, 36
        entry
        lha     %r0, 0(%r5)
        cmpwi   %r0, 1
        beq     .Lkind1
        cmpwi   %r0, 2
        beq     .Lkind2
        cmpwi   %r0, 3
        beq     .Lkind3
        entry
        lwz     %r0, 0x18(%r5)
        cmpwi   %r0, 0
        beq     .Lreleased
        lis     %r3, 0x803E
        addi    %r3, %r3, 0x49A8
        li      %r4, 669
        lis     %r5, 0x804D
        addi    %r5, %r5, 0x4758
        bl      __assert
        b       .Lreleased
.Lkind1:
        release
        rearm   0xC6, 0x04, 0x00
        b       .Lreleased
.Lkind2:
        release
        rearm   0xC8, 0x0C, 0x08
        b       .Lreleased
.Lkind3:
        release
        li      %r6, 0
1:      lwz     %r5, 0xDC(%r31)
        mulli   %r7, %r6, 36
        lhax    %r0, %r5, %r7
        cmpwi   %r0, 3
        beq     2f
        addi    %r6, %r6, 1
        cmpwi   %r6, 19
        blt     1b
        rearm   0xC6, 0x04, 0x00
        rearm   0xC8, 0x0C, 0x08
2:      truncated %r0, 0x10
        stw     %r0, 0xD8(%r31)
.Lreleased:
        epilogue 80

# An item 5.0 above a joint.
        .org    0x801FBA34 - BASE
grBramwick1_801FBA34:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -40(%r1)
        mr      %r3, %r4
        li      %r4, 0
        addi    %r5, %r1, 0x1C
        bl      lb_8000B1CC
        lis     %r3, 0x803C
        addi    %r3, %r3, -0x7D98       # grB1_803B8268
        lwz     %r4, 0(%r3)
        lwz     %r5, 4(%r3)
        lwz     %r6, 8(%r3)
        stw     %r4, 0x10(%r1)
        stw     %r5, 0x14(%r1)
        stw     %r6, 0x18(%r1)
        lfs     %f1, 0x20(%r1)
        lis     %r12, k_five@ha
        lfs     %f0, k_five@l(%r12)
        fadds   %f1, %f1, %f0
        stfs    %f1, 0x20(%r1)
        addi    %r3, %r1, 0x1C
        addi    %r4, %r1, 0x10
        li      %r5, 0
        bl      it_8026F7C8
        lwz     %r0, 44(%r1)
        mtlr    %r0
        addi    %r1, %r1, 40
        blr

# A block's marker goes; the block shows again.
        .org    0x801FBC4C - BASE
grBramwick1_801FBC4C:
        prologue 40
        lwz     %r31, 0x2C(%r3)
        mulli   %r28, %r4, 36
        entry
        lwz     %r3, 0x14(%r5)
        bl      TUL_JObjGetDObj
        mr.     %r30, %r3
        beq     2f
1:      mr      %r3, %r30
        li      %r4, 1
        bl      TUL_DObjClearFlags
        lwz     %r30, 4(%r30)
        cmpwi   %r30, 0
        bne     1b
2:      entry
        lwz     %r3, 0x18(%r5)
        bl      Ground_801C4A08
        entry
        li      %r0, 0
        stw     %r0, 0x18(%r5)
        epilogue 40

# A block breaks. The position at r1+0x28 leaves room for five saved words.
        .org    0x801FBCEC - BASE
grBramwick1_801FBCEC:
        prologue 72, 27
        lwz     %r31, 0x2C(%r3)
        mulli   %r28, %r4, 36
        entry
        li      %r0, 0
        sth     %r0, 2(%r5)
        params
        lha     %r27, 0x1A(%r4)         # lo
        params
        lha     %r29, 0x1C(%r4)         # hi
        cmpw    %r29, %r27
        ble     1f
        subf    %r3, %r27, %r29
        bl      TUL_Randi
        add     %r3, %r3, %r27
        b       3f
1:      beq     2f
        subf    %r3, %r29, %r27
        bl      TUL_Randi
        add     %r3, %r3, %r29
        b       3f
2:      mr      %r3, %r29
3:      entry
        sth     %r3, 0x20(%r5)
        entry
        lwz     %r3, 0x14(%r5)
        bl      TUL_JObjGetDObj
        li      %r4, 1
        bl      TUL_DObjSetFlags
        entry
        lwz     %r3, 0x1C(%r5)
        bl      grMaterial_801C8E28
        entry
        lwz     %r3, 0x14(%r5)
        li      %r4, 0x10
        bl      TUL_JObjSetFlagsAll
        entry
        lwz     %r3, 0x1C(%r5)
        addi    %r4, %r1, 0x28
        bl      it_8026B294
        li      %r3, 1090
        entry
        lwz     %r4, 0x1C(%r5)
        addi    %r5, %r1, 0x28
        crclr   6
        bl      efSync_Spawn
        li      %r3, 310
        li      %r4, 186
        bl      Ground_801C5414
        li      %r3, 2
        addi    %r4, %r1, 0x28
        bl      Camera_RequestQuake
        epilogue 72, 27

# A block struck from below.
        .org    0x801FBEB8 - BASE
fn_801FBEB8:
        prologue 48
        lis     %r6, 0x803E
        addi    %r6, %r6, 0x49B8
        li      %r31, 0
1:      slwi    %r7, %r31, 2
        lhax    %r0, %r6, %r7
        cmpw    %r4, %r0
        beq     2f
        addi    %r31, %r31, 1
        cmpwi   %r31, 19
        blt     1b
        lis     %r3, 0x803E
        addi    %r3, %r3, 0x4A04
        lis     %r4, 0x803E
        addi    %r4, %r4, 0x49A8
        li      %r5, 496
        crclr   6
        bl      OSReport
3:      b       3b
2:      fabs    %f0, %f1
        lis     %r12, k_strike@ha
        lfd     %f2, k_strike@l(%r12)
        fcmpo   %cr0, %f0, %f2
        ble     4f
        li      %r3, 3
        bl      Ground_GetMapGObj
        mr      %r30, %r3
        mr      %r4, %r31
        bl      grBramwick1_801FB0AC
        mr      %r3, %r30
        mr      %r4, %r31
        bl      grBramwick1_801FBCEC
4:      epilogue 48

# A block's hit item struck.
        .org    0x801FBF6C - BASE
fn_801FBF6C:
        prologue 56
        lwz     %r29, 0x2C(%r3)
        mr      %r28, %r4
        li      %r31, 0
1:      lwz     %r5, 0xDC(%r28)
        mulli   %r6, %r31, 36
        add     %r5, %r5, %r6
        lwz     %r5, 0x14(%r5)
        lwz     %r0, 0xDD8(%r29)
        cmpw    %r5, %r0
        beq     2f
        addi    %r31, %r31, 1
        cmpwi   %r31, 19
        blt     1b
        b       3f
2:      li      %r3, 3
        bl      Ground_GetMapGObj
        mr.     %r30, %r3
        bne     4f
        lis     %r3, 0x803E
        addi    %r3, %r3, 0x49A8
        li      %r4, 1061
        lis     %r5, 0x803E
        addi    %r5, %r5, 0x4A54
        bl      __assert
4:      mr      %r3, %r30
        mr      %r4, %r31
        bl      grBramwick1_801FB0AC
        mr      %r3, %r30
        mr      %r4, %r31
        bl      grBramwick1_801FBCEC
3:      epilogue 56

        .org    0x801FCBC0 - BASE
k_strike:
        .long   0x3FE66666, 0x66666666
k_five:
        .float  5.0
