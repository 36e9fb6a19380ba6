# The trophy ring's preparation at its guest address, written from its
# steps: the remembered position, the search of the sort column for the
# trophy shown last, the window size, the nodes chained into a cycle unless
# asked to keep them, the archive words cleared, and either every node filled
# (three trophies or fewer) or the window of three around the current
# position, with only the current trophy's archive loaded.
# pad_to fills with nops up to the offset of the next call.
        .macro pad_to off
        .fill ((\off) - (. - _Toy_8030FE48)) / 4, 4, 0x60000000
        .org \off
        .endm
        .macro count_query one, mode, saved, dest
        pad_to \one - 4 - 0x8030FE48
        bl gm_IsCurrently1PMode
        cmpwi %r3, 0
        bne 1f
        pad_to \mode - 4 - 0x8030FE48
        bl gm_GetCurrentGameMode
        rlwinm %r0, %r3, 0, 24, 31
        cmplwi %r0, 12
        bne 2f
1:
        lha \dest, 4(%r25)
        b 3f
2:
        pad_to \saved - 4 - 0x8030FE48
        bl gmMainLib_GetTrophyCount
        lha \dest, 0(%r3)
3:
        .endm
        # The node's names and id from the trophy file record in r3.
        .macro fill_node
        mr %r26, %r3
        addi %r0, %r26, 4
        stw %r0, 8(%r30)
        addi %r0, %r26, 36
        stw %r0, 12(%r30)
        lwz %r3, -18372(%r13)
        slwi %r0, %r29, 1
        lhax %r0, %r3, %r0
        sth %r0, 16(%r30)
        .endm
        .macro trophy_id
        lwz %r3, -18372(%r13)
        slwi %r0, %r29, 1
        lhax %r3, %r3, %r0
        .endm
        .globl  _Toy_8030FE48
        .text
_Toy_8030FE48:
        mflr %r0
        stw %r0, 4(%r1)
        stwu %r1, -72(%r1)
        stmw %r25, 44(%r1)
        lis %r5, 0x804A
        addi %r31, %r5, 0x26B8
        addi %r25, %r31, 0x3E8
        mr %r27, %r3
        mr %r28, %r4
        li %r26, 0
        lha %r0, 0(%r25)
        sth %r0, 340(%r27)
        lbz %r0, 0x195(%r31)
        extsb %r0, %r0
        lwz %r3, -18492(%r13)
        slwi %r0, %r0, 1
        add %r29, %r3, %r0
        b search_test
search_body:
        lha %r0, 2(%r25)
        lha %r3, 0(%r29)
        cmpw %r0, %r3
        bne search_next
        sth %r26, 340(%r27)
        lha %r0, 340(%r27)
        sth %r0, 0(%r25)
        b window_size
search_next:
        addi %r29, %r29, 6
        addi %r26, %r26, 1
search_test:
        count_query 0x8030FEC0, 0x8030FECC, 0x8030FEE4, %r0
        cmpw %r26, %r0
        blt search_body
window_size:
        count_query 0x8030FEF4, 0x8030FF00, 0x8030FF18, %r7
        cmpwi %r7, 3
        ble small_ring
        li %r0, 3
        stb %r0, 343(%r27)
        li %r7, 13
        b chain
small_ring:
        stb %r7, 343(%r27)
chain:
        cmpwi %r28, 0
        bne clear_archives
        cmpwi %r7, 0
        ble clear_archives
        li %r3, 0
        mr %r4, %r27
chain_loop:
        cmpwi %r3, 0
        bne chain_prev_middle
        mulli %r5, %r7, 24
        add %r5, %r27, %r5
        subi %r5, %r5, 24
        b chain_prev_set
chain_prev_middle:
        subi %r5, %r4, 24
chain_prev_set:
        stw %r5, 0(%r4)
        addi %r6, %r3, 1
        cmpw %r6, %r7
        bne chain_next_middle
        mr %r5, %r27
        b chain_next_set
chain_next_middle:
        addi %r5, %r4, 24
chain_next_set:
        stw %r5, 4(%r4)
        addi %r3, %r3, 1
        addi %r4, %r4, 24
        cmpw %r3, %r7
        blt chain_loop
clear_archives:
        li %r0, 0
        .irp node, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12
        stw %r0, 20 + 24 * \node(%r27)
        .endr
        lbz %r0, 343(%r27)
        cmpw %r0, %r7
        bne window
        li %r29, 0
        mr %r30, %r27
        b all_test
all_body:
        lha %r0, 340(%r27)
        cmpw %r29, %r0
        bne all_other
        trophy_id
        pad_to 0x80310034 - 0x8030FE48
        bl Toy_8030813C
        fill_node
        lwz %r3, 8(%r30)
        addi %r4, %r1, 32
        lwz %r5, 12(%r30)
        li %r6, 0
        crclr 6
        pad_to 0x80310080 - 0x8030FE48
        bl lbArchive_LoadSymbols
        stw %r3, 20(%r30)
        b all_next
all_other:
        trophy_id
        pad_to 0x80310098 - 0x8030FE48
        bl Toy_8030813C
        fill_node
all_next:
        addi %r29, %r29, 1
        addi %r30, %r30, 24
all_test:
        lbz %r0, 343(%r27)
        cmpw %r29, %r0
        blt all_body
        lha %r0, 340(%r27)
        mulli %r0, %r0, 24
        add %r0, %r27, %r0
        stw %r0, 320(%r27)
        stw %r27, 312(%r27)
        lbz %r3, 343(%r27)
        mulli %r3, %r3, 24
        add %r3, %r27, %r3
        subi %r3, %r3, 24
        stw %r3, 316(%r27)
        b done
window:
        lha %r3, 340(%r27)
        subi %r29, %r3, 1
        cmpwi %r29, 0
        bge have_first
        count_query 0x8031012C, 0x80310138, 0x80310150, %r0
        lha %r3, 340(%r27)
        add %r3, %r3, %r0
        subi %r29, %r3, 1
have_first:
        stw %r27, 320(%r27)
        lwz %r0, 0(%r27)
        stw %r0, 312(%r27)
        lwz %r0, 4(%r27)
        stw %r0, 316(%r27)
        lwz %r30, 312(%r27)
        li %r28, 0
        b window_test
window_body:
        count_query 0x80310194, 0x803101A0, 0x803101B8, %r0
        cmpw %r29, %r0
        blt window_position
        li %r29, 0
window_position:
        lha %r0, 340(%r27)
        cmpw %r29, %r0
        bne window_other
        trophy_id
        pad_to 0x803101E4 - 0x8030FE48
        bl Toy_8030813C
        fill_node
        lwz %r3, 8(%r30)
        addi %r4, %r1, 24
        lwz %r5, 12(%r30)
        li %r6, 0
        crclr 6
        pad_to 0x80310230 - 0x8030FE48
        bl lbArchive_LoadSymbols
        stw %r3, 20(%r30)
        b window_next
window_other:
        trophy_id
        pad_to 0x8031024C - 0x8030FE48
        bl Toy_8030813C
        fill_node
window_next:
        lwz %r30, 4(%r30)
        addi %r29, %r29, 1
        addi %r28, %r28, 1
window_test:
        lbz %r0, 343(%r27)
        cmpw %r28, %r0
        blt window_body
done:
        lmw %r25, 44(%r1)
        lwz %r0, 76(%r1)
        addi %r1, %r1, 72
        mtlr %r0
        blr
