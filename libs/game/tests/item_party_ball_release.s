# The party ball's release of its contents written from its steps at its
# guest address, for the lockstep test of its port: the two special
# chances, the weighted draw of the fixed kind, the shower and the random
# kinds, the fill of a fixed-kind release cut short, the list of fifteen
# and its credit. The lowering and the depth stay in f31 and f30, the
# triple of the launches at hand in f27 to f29; the callees are host
# stand-ins.
        .set    LOWERING, 0x804DC9EC
        .set    DEPTH, 0x804DC9C4
        .set    SECOND, 0x804DC9FC
        .set    FIXED, 0x804DCA08
        .set    RANDOM, 0x804DC9F0
        .set    SHOWER, 0x804DCA14

        .set    P_RANDOM, 72
        .set    V_RANDOM, 84
        .set    P_FILL, 104
        .set    V_FILL, 116
        .set    V_MAIN, 136
        .set    P_MAIN, 148
        .set    LIST, 160

        .macro  triple at
        lis     %r12, \at@ha
        lfs     %f27, \at@l(%r12)
        lfs     %f28, (\at+4)@l(%r12)
        lfs     %f29, (\at+8)@l(%r12)
        .endm

        # The ball's position (record r30) at p, its y lowered.
        .macro  lowered_point p
        lwz     %r0, 0x4C(%r30)
        stw     %r0, \p(%r1)
        lwz     %r0, 0x50(%r30)
        stw     %r0, \p+4(%r1)
        lwz     %r0, 0x54(%r30)
        stw     %r0, \p+8(%r1)
        lfs     %f0, \p+4(%r1)
        fsubs   %f0, %f0, %f31
        stfs    %f0, \p+4(%r1)
        .endm

        # Two draws through the triple in f27 to f29, and the depth.
        .macro  drawn_velocity v
        bl      TUL_Randf
        fmsubs  %f0, %f27, %f1, %f28
        stfs    %f0, \v(%r1)
        bl      TUL_Randf
        fmsubs  %f0, %f28, %f1, %f29
        stfs    %f0, \v+4(%r1)
        stfs    %f30, \v+8(%r1)
        .endm

        # One item of the kind in \kind launched from p with v; r3 is 1
        # when it was created, else 0.
        .macro  launch p, v, kind
        lwz     %r30, 0x2C(%r31)
        lowered_point \p
        drawn_velocity \v
        mr      %r3, %r31
        mr      %r4, \kind
        addi    %r5, %r1, \p
        bl      it_8026F5C8
        cmpwi   %r3, 0
        beq     1f
        addi    %r4, %r1, \v
        li      %r5, 1
        bl      it_8026F53C
        bl      it_80274ED8
        li      %r3, 1
1:
        .endm

        # Slot r24 of the list = \value.
        .macro  store_slot value
        slwi    %r0, %r24, 2
        addi    %r3, %r1, LIST
        stwx    \value, %r3, %r0
        .endm

        # A slot of a random kind: k, -1 when its item was not created, or
        # the r29 of the latest slot that drew a kind when none is drawn.
        .macro  random_slot p, v
        bl      it_8026F3AC
        cmpwi   %r3, -1
        beq     2f
        mr      %r29, %r3
        launch  \p, \v, %r29
        cmpwi   %r3, 0
        bne     2f
        li      %r29, -1
2:      store_slot %r29
        .endm

        .text
        .globl  it_80289BE8
it_80289BE8:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -296(%r1)
        stfd    %f31, 288(%r1)
        stfd    %f30, 280(%r1)
        stfd    %f29, 272(%r1)
        stfd    %f28, 264(%r1)
        stfd    %f27, 256(%r1)
        stmw    %r24, 224(%r1)
        mr      %r31, %r3
        mr      %r27, %r4
        mr      %r26, %r5
        mr      %r25, %r6
        lwz     %r30, 0x2C(%r3)
        lwz     %r3, 0xC4(%r30)
        lwz     %r28, 4(%r3)
        lis     %r12, LOWERING@ha
        lfs     %f31, LOWERING@l(%r12)
        lfs     %f30, DEPTH@l(%r12)

        # The first special chance, with the depth for all of its velocity.
        lowered_point P_MAIN
        stfs    %f30, V_MAIN+8(%r1)
        stfs    %f30, V_MAIN+4(%r1)
        stfs    %f30, V_MAIN(%r1)
        mr      %r3, %r31
        addi    %r4, %r1, P_MAIN
        addi    %r5, %r1, V_MAIN
        li      %r6, 0
        bl      it_8026F8B4
        cmpwi   %r3, 0
        bne     .Lend

        # The second, its point lowered twice.
        lowered_point P_MAIN
        triple  SECOND
        drawn_velocity V_MAIN
        lfs     %f0, P_MAIN+4(%r1)
        fsubs   %f0, %f0, %f31
        stfs    %f0, P_MAIN+4(%r1)
        mr      %r3, %r31
        addi    %r4, %r1, P_MAIN
        addi    %r5, %r1, V_MAIN
        li      %r6, 1
        bl      it_8026F6BC
        cmpwi   %r3, 0
        bne     .Lend

        li      %r3, 18
        bl      it_8026D324
        cmpwi   %r3, 0
        bne     1f
        li      %r26, 0
1:      li      %r0, -1
        li      %r3, 15
        mtctr   %r3
        addi    %r4, %r1, LIST-4
2:      stwu    %r0, 4(%r4)
        bdnz    2b

        add     %r3, %r25, %r26
        add     %r3, %r3, %r27
        bl      TUL_Randi
        cmpw    %r3, %r27
        bge     .Lnot_fixed

        # The fixed kind, unless its limit is reached or it is switched off.
        lwz     %r3, 0x10(%r28)
        cmpwi   %r3, 34
        bne     3f
        bl      it_8026C704
        cmpwi   %r3, 1
        beq     .Lredraw
        lwz     %r3, 0x10(%r28)
3:      bl      it_8026D324
        cmpwi   %r3, 0
        bne     .Lfixed
.Lredraw:
        add     %r3, %r25, %r26
        bl      TUL_Randi
        b       .Lshower_or_random

.Lfixed:
        li      %r24, 0
        lwz     %r25, 0x10(%r28)
        lwz     %r27, 0x14(%r28)
        triple  FIXED
.Lfixed_next:
        cmpw    %r24, %r27
        bge     .Lfill
        cmpwi   %r25, 34
        bne     4f
        bl      it_8026C704
        cmpwi   %r3, 1
        beq     .Lfill
4:      launch  P_MAIN, V_MAIN, %r25
        cmpwi   %r3, 0
        beq     5f
        store_slot %r25
5:      addi    %r24, %r24, 1
        b       .Lfixed_next

.Lfill:
        triple  RANDOM
.Lfill_next:
        cmpw    %r24, %r27
        bge     .Lcredit
        random_slot P_FILL, V_FILL
        addi    %r24, %r24, 1
        b       .Lfill_next

.Lnot_fixed:
        subf    %r3, %r27, %r3
.Lshower_or_random:
        cmpw    %r3, %r26
        bge     .Lrandom
        li      %r3, 5
        bl      TUL_Randi
        addi    %r27, %r3, 10
        li      %r24, 0
        li      %r26, 18
        triple  SHOWER
.Lshower_next:
        cmpw    %r24, %r27
        bge     .Lcredit
        launch  P_MAIN, V_MAIN, %r26
        cmpwi   %r3, 0
        beq     6f
        store_slot %r26
6:      addi    %r24, %r24, 1
        b       .Lshower_next

.Lrandom:
        li      %r3, 2
        bl      TUL_Randi
        addi    %r27, %r3, 3
        li      %r24, 0
        triple  RANDOM
.Lrandom_next:
        cmpw    %r24, %r27
        bge     .Lcredit
        random_slot P_RANDOM, V_RANDOM
        addi    %r24, %r24, 1
        b       .Lrandom_next

.Lcredit:
        lwz     %r3, 0x518(%r30)
        bl      ftLib_IsFighter
        cmpwi   %r3, 0
        beq     .Lend
        lwz     %r3, 0x518(%r30)
        addi    %r4, %r1, LIST
        mr      %r5, %r27
        bl      ftLib_800874CC
.Lend:
        lmw     %r24, 224(%r1)
        lfd     %f31, 288(%r1)
        lfd     %f30, 280(%r1)
        lfd     %f29, 272(%r1)
        lfd     %f28, 264(%r1)
        lfd     %f27, 256(%r1)
        lwz     %r0, 300(%r1)
        mtlr    %r0
        addi    %r1, %r1, 296
        blr
