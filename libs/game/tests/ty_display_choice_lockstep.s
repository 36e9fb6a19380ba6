# The trophy display's choice of the trophies for its slots, written from its
# steps at its guest address: the random start slot, the held trophies in
# index order wrapping at n, and above 293 slots the trophies with a display
# entry followed by random draws; each key the attribute converted toward
# zero through the frame. Its callees are stand-ins of the test.
        .text
        .globl  _tyDisplay_80318B1C

        # Place trophy \t on slot r30 and advance the slot, wrapping at n.
        .macro  place t
        slwi    %r0, %r30, 3
        add     %r28, %r31, %r0
        stw     \t, 0x14(%r28)
        mr      %r3, \t
        li      %r4, 7
        bl      Toy_803060BC
        fctiwz  %f0, %f1
        stfd    %f0, 16(%r1)
        lwz     %r0, 20(%r1)
        stw     %r0, 0x18(%r28)
        addi    %r30, %r30, 1
        cmpw    %r30, %r25
        blt     1f
        li      %r30, 0
1:
        .endm

_tyDisplay_80318B1C:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -56(%r1)
        stmw    %r25, 28(%r1)
        mr      %r25, %r3
        lis     %r4, 0x804D
        lwz     %r31, 0x6F14(%r4)
        li      %r30, 0
        cmpwi   %r25, 1
        ble     c_start
        addi    %r3, %r25, -1
        bl      TUL_Randi
        mr      %r30, %r3
c_start:
        cmpwi   %r25, 293
        bgt     c_fill
        li      %r29, 0
c_held:
        mr      %r3, %r29
        bl      Toy_803048C0
        cmpwi   %r3, 0
        beq     c_held_next
        mr      %r3, %r29
        bl      tyDisplay_8031B9DC
        place   %r29
c_held_next:
        addi    %r29, %r29, 1
        cmpwi   %r29, 293
        blt     c_held
        b       c_done
c_fill:
        li      %r27, 0
        li      %r29, 0
        b       c_fill_test
c_fill_pass:
        cmpwi   %r29, 293
        bge     c_draw
        mr      %r3, %r29
        bl      tyDisplay_8031B9DC
        lwz     %r0, 0(%r3)
        cmpwi   %r0, -1
        beq     c_fill_next
        place   %r29
        addi    %r27, %r27, 1
        b       c_fill_next
c_draw:
        li      %r3, 292
        bl      TUL_Randi
        mr      %r26, %r3
        bl      tyDisplay_8031B9DC
        lwz     %r0, 0(%r3)
        cmpwi   %r0, -1
        beq     c_draw
        place   %r26
        addi    %r27, %r27, 1
c_fill_next:
        addi    %r29, %r29, 1
c_fill_test:
        cmpw    %r27, %r25
        blt     c_fill_pass
c_done:
        lmw     %r25, 28(%r1)
        lwz     %r0, 60(%r1)
        mtlr    %r0
        addi    %r1, %r1, 56
        blr
