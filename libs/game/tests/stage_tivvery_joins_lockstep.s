# The tivvery block grid's joins around a removed cell, its join pass and the
# touch callback, written from their steps at their guest addresses; the
# collision system's join is a stand-in of the test.
        .text
        .globl  grTivvery_802150C4
        .set    BASE, 0x802150C4

        # cr0 eq: the block at \off from the cell's block (r28) rests.
        .macro  rests off
        lbz     %r0, \off(%r28)
        srwi    %r0, %r0, 4
        cmpwi   %r0, 3
        .endm
        .macro  join a, b
        lwz     %r3, \a+0x18(%r28)
        lwz     %r4, \b+0x18(%r28)
        bl      mpLib_800581DC
        .endm

# r3 = the block system, r4 = column, r5 = row.
grTivvery_802150C4:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -0x28(%r1)
        stmw    %r28, 0x18(%r1)
        lwz     %r3, 0x2C(%r3)
        lwz     %r31, 0xCC(%r3)
        mr      %r30, %r4
        mr      %r29, %r5
        mulli   %r0, %r29, 192
        add     %r28, %r31, %r0
        slwi    %r0, %r30, 5
        add     %r28, %r28, %r0
        cmpwi   %r29, 0
        ble     c2
        cmpwi   %r30, 0
        ble     c2
        rests   -224
        bne     c2
        rests   -192
        bne     1f
        join    -224, -192
        b       c2
1:
        rests   -32
        bne     c2
        join    -224, -32
c2:
        cmpwi   %r30, 0
        ble     c3
        cmpwi   %r29, 4
        bge     c3
        rests   160
        bne     c3
        rests   192
        bne     1f
        join    160, 192
        b       c3
1:
        rests   -32
        bne     c3
        join    160, -32
c3:
        cmpwi   %r30, 5
        bge     c4
        cmpwi   %r29, 0
        ble     c4
        rests   -160
        bne     c4
        rests   -192
        bne     1f
        join    -160, -192
        b       c4
1:
        rests   32
        bne     c4
        join    -160, 32
c4:
        cmpwi   %r30, 5
        bge     c_out
        cmpwi   %r29, 4
        bge     c_out
        rests   224
        bne     c_out
        rests   192
        bne     1f
        join    224, 192
        b       c_out
1:
        rests   -32
        bne     c_out
        join    224, 32
c_out:
        lmw     %r28, 0x18(%r1)
        lwz     %r0, 0x2C(%r1)
        mtlr    %r0
        addi    %r1, %r1, 0x28
        blr

        .org    0x80216C20 - BASE
        # The landed block's joint word (at 8(r1)) joined to the resting
        # block at \off.
        .macro  join_landed off
        rests   \off
        bne     1f
        lwz     %r3, 8(%r1)
        lwz     %r4, \off+0x18(%r28)
        bl      mpLib_800581DC
1:
        .endm
# r3 = the block system: the joins of landed and removed cells.
grTivvery_80216C20:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -0x40(%r1)
        stmw    %r28, 0x30(%r1)
        mr      %r31, %r3
        li      %r30, 0
p_row:
        li      %r29, 0
p_col:
        lwz     %r3, 0x2C(%r31)
        lwz     %r3, 0xCC(%r3)
        mulli   %r0, %r30, 192
        add     %r3, %r3, %r0
        slwi    %r0, %r29, 5
        add     %r28, %r3, %r0
        lbz     %r0, 1(%r28)
        andi.   %r0, %r0, 0x04
        beq     p_removed
        lwz     %r3, 0x2C(%r31)
        lwz     %r0, 0x18(%r28)
        stw     %r0, 8(%r1)
        cmpwi   %r30, 0
        beq     1f
        join_landed -192
1:
        cmpwi   %r29, 0
        beq     2f
        join_landed -32
2:
        cmpwi   %r30, 4
        beq     3f
        join_landed 192
3:
        cmpwi   %r29, 5
        beq     4f
        join_landed 32
4:
        lbz     %r0, 1(%r28)
        rlwinm  %r0, %r0, 0, 30, 28
        stb     %r0, 1(%r28)
        b       p_next
p_removed:
        lbz     %r0, 1(%r28)
        andi.   %r0, %r0, 0x02
        beq     p_next
        mr      %r3, %r31
        mr      %r4, %r29
        mr      %r5, %r30
        bl      grTivvery_802150C4
        lbz     %r0, 1(%r28)
        rlwinm  %r0, %r0, 0, 31, 29
        stb     %r0, 1(%r28)
p_next:
        addi    %r29, %r29, 1
        cmpwi   %r29, 6
        blt     p_col
        addi    %r30, %r30, 1
        cmpwi   %r30, 5
        blt     p_row
        lmw     %r28, 0x30(%r1)
        lwz     %r0, 0x44(%r1)
        mtlr    %r0
        addi    %r1, %r1, 0x40
        blr

        .org    0x80216DE4 - BASE
# r3 = the Ground record, r4 = a collision joint: marks the touched block.
fn_80216DE4:
        lwz     %r7, 0xCC(%r3)
        li      %r5, 0
1:
        li      %r6, 0
2:
        mulli   %r8, %r5, 192
        slwi    %r9, %r6, 5
        add     %r8, %r8, %r9
        add     %r8, %r7, %r8
        lbz     %r0, 0(%r8)
        srwi.   %r0, %r0, 4
        beq     3f
        lwz     %r0, 0x18(%r8)
        cmpw    %r0, %r4
        bne     3f
        lbz     %r0, 1(%r8)
        ori     %r0, %r0, 0x08
        stb     %r0, 1(%r8)
        blr
3:
        addi    %r6, %r6, 1
        cmpwi   %r6, 6
        blt     2b
        addi    %r5, %r5, 1
        cmpwi   %r5, 5
        blt     1b
        blr
        .org    0x80216E64 - BASE
