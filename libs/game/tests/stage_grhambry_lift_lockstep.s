# The hambry lift's process at its guest address, written from its steps;
# callees are host stand-ins. The constants 0.0, 1.0, 400.0, -2.0 (singles)
# and the integer-to-float base (a double) lie in the small-data area at
# r2 - 0x2400.
        .globl  grHambry_801F3274
        .text
        .set    BASE, 0x801F3274
        .set    SDA, 0x804DB6A0
        .include "item_kind_guest.inc"
        .set    K_ZERO, -0x2400
        .set    K_ONE, -0x23FC
        .set    K_400, -0x23F8
        .set    K_M2, -0x23F4
        .set    K_MAGIC, -0x23F0
start:

# f0 := the random count below |p(hi) - p(lo)| as a single (0 for none),
# through the conversion slots at r1+0x08 and r1+0x10, below the saved words
        .macro  random_distance hi, lo
        lfs     %f1, \hi(%r28)
        lfs     %f0, \lo(%r28)
        fsubs   %f0, %f1, %f0
        fabs    %f0, %f0
        fctiwz  %f0, %f0
        stfd    %f0, 0x08(%r1)
        lwz     %r3, 0x0C(%r1)
        cmpwi   %r3, 0
        beq     61f
        bl      TUL_Randi
        b       62f
61:     li      %r3, 0
62:     xoris   %r3, %r3, 0x8000
        stw     %r3, 0x14(%r1)
        lis     %r0, 0x4330
        stw     %r0, 0x10(%r1)
        lfd     %f0, 0x10(%r1)
        lfd     %f1, K_MAGIC(%r2)
        fsubs   %f0, %f0, %f1
        .endm

# timer := p(base) + random range p(range)
        .macro  arm base, range
        lwz     %r27, \base(%r28)
        lwz     %r3, \range(%r28)
        cmpwi   %r3, 0
        beq     63f
        bl      TUL_Randi
        add     %r27, %r27, %r3
63:     stw     %r27, 0xC8(%r30)
        .endm

        .macro  anim fn, value
        mr      %r3, %r31
        li      %r4, 0
        li      %r5, 7
        lfs     %f1, \value(%r2)
        bl      \fn
        .endm

        .macro  report
        lis     %r3, 0x803E3DFC@ha
        addi    %r3, %r3, 0x803E3DFC@l
        lfs     %f1, 0xD0(%r30)
        lfs     %f2, 0xD4(%r30)
        creqv   6, 6, 6
        bl      OSReport
        .endm

        at      0x801F3274
grHambry_801F3274:
        stwu    %r1, -64(%r1)
        mflr    %r0
        stw     %r0, 68(%r1)
        stw     %r31, 60(%r1)
        stw     %r30, 56(%r1)
        stw     %r29, 52(%r1)
        stw     %r28, 48(%r1)
        stw     %r27, 44(%r1)
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        li      %r4, 4
        bl      Ground_801C3FA4
        mr      %r29, %r3
        lwz     %r28, yakumono_param-SDA(%r13)
        lbz     %r0, 0xC4(%r30)
        cmplwi  %r0, 7
        bgt     after
        cmplwi  %r0, 0
        beq     rest
        cmplwi  %r0, 1
        beq     play0
        cmplwi  %r0, 2
        beq     play400
        cmplwi  %r0, 3
        beq     armwait
        cmplwi  %r0, 4
        beq     wait
        cmplwi  %r0, 5
        beq     sink
        cmplwi  %r0, 6
        beq     rise
        b       wobble

rest:   lwz     %r3, 0xC8(%r30)
        cmpwi   %r3, 0
        ble     1f
        subi    %r3, %r3, 1
        stw     %r3, 0xC8(%r30)
        b       after
1:      lbz     %r0, 0xC5(%r30)
        andi.   %r0, %r0, 0x80
        beq     2f
        anim    grAnime_801C7B24, K_400
        anim    grAnime_801C7A04, K_ONE
        li      %r0, 0
        stw     %r0, 0xC8(%r30)
        li      %r0, 2
        stb     %r0, 0xC4(%r30)
        b       after
2:      anim    grAnime_801C7B24, K_ZERO
        anim    grAnime_801C7A04, K_ONE
        li      %r0, 0
        stw     %r0, 0xC8(%r30)
        li      %r0, 1
        stb     %r0, 0xC4(%r30)
        b       after

play0:  lwz     %r3, 0xC8(%r30)
        cmpwi   %r3, 300
        bge     1f
        addi    %r3, %r3, 1
        stw     %r3, 0xC8(%r30)
        b       after
1:      anim    grAnime_801C7A04, K_ZERO
        lbz     %r0, 0xC5(%r30)
        ori     %r0, %r0, 0x80
        stb     %r0, 0xC5(%r30)
        li      %r0, 3
        stb     %r0, 0xC4(%r30)
        b       after

play400:
        lwz     %r3, 0xC8(%r30)
        cmpwi   %r3, 300
        bge     1f
        addi    %r3, %r3, 1
        stw     %r3, 0xC8(%r30)
        b       after
1:      anim    grAnime_801C7A04, K_ZERO
        lbz     %r0, 0xC5(%r30)
        andi.   %r0, %r0, 0x7F
        stb     %r0, 0xC5(%r30)
        li      %r0, 3
        stb     %r0, 0xC4(%r30)
        b       after

armwait:
        arm     0x14, 0x18
        li      %r0, 4
        stb     %r0, 0xC4(%r30)
        b       after

wait:   lwz     %r3, 0xC8(%r30)
        cmpwi   %r3, 0
        ble     1f
        subi    %r3, %r3, 1
        stw     %r3, 0xC8(%r30)
        b       after
1:      lfs     %f0, 0xCC(%r30)
        stfs    %f0, 0xD4(%r30)
        lfs     %f1, 0xD0(%r30)
        lfs     %f0, 0xCC(%r30)
        fcmpo   %cr0, %f1, %f0
        ble     2f
        random_distance 0x28, 0x24
        lfs     %f1, 0x24(%r28)
        fabs    %f1, %f1
        fadds   %f0, %f0, %f1
        lfs     %f1, 0xD4(%r30)
        fsubs   %f0, %f1, %f0
        stfs    %f0, 0xD4(%r30)
        lbz     %r0, 0xC5(%r30)
        ori     %r0, %r0, 0x40
        stb     %r0, 0xC5(%r30)
        report
        li      %r0, 5
        stb     %r0, 0xC4(%r30)
        b       after
2:      random_distance 0x20, 0x1C
        lfs     %f1, 0x1C(%r28)
        fabs    %f1, %f1
        fadds   %f0, %f0, %f1
        lfs     %f1, 0xD4(%r30)
        fadds   %f0, %f1, %f0
        stfs    %f0, 0xD4(%r30)
        lbz     %r0, 0xC5(%r30)
        andi.   %r0, %r0, 0xBF
        stb     %r0, 0xC5(%r30)
        report
        li      %r0, 6
        stb     %r0, 0xC4(%r30)
        b       after

sink:   lfs     %f0, 0xD0(%r30)
        lfs     %f1, 0x2C(%r28)
        fsubs   %f0, %f0, %f1
        stfs    %f0, 0xD0(%r30)
        lfs     %f0, 0xD0(%r30)
        lfs     %f1, 0xD4(%r30)
        fcmpo   %cr0, %f0, %f1
        cror    2, 0, 2
        bne     after
        stfs    %f1, 0xD0(%r30)
        b       arrive

rise:   lfs     %f0, 0xD0(%r30)
        lfs     %f1, 0x2C(%r28)
        fadds   %f0, %f0, %f1
        stfs    %f0, 0xD0(%r30)
        lfs     %f0, 0xD0(%r30)
        lfs     %f1, 0xD4(%r30)
        fcmpo   %cr0, %f0, %f1
        cror    2, 1, 2
        bne     after

arrive: lfs     %f0, 0x2C(%r28)
        stfs    %f0, 0xDC(%r30)
        lfs     %f0, 0x2C(%r28)
        stfs    %f0, 0xD8(%r30)
        lfs     %f0, 0x30(%r28)
        stfs    %f0, 0xE0(%r30)
        li      %r0, 7
        stb     %r0, 0xC4(%r30)
        b       after

wobble: lfs     %f0, 0xE0(%r30)
        fabs    %f0, %f0
        lfs     %f1, 0xD8(%r30)
        fcmpo   %cr0, %f0, %f1
        ble     1f
        lfs     %f0, 0xD4(%r30)
        stfs    %f0, 0xD0(%r30)
        arm     0x0C, 0x10
        li      %r0, 0
        stb     %r0, 0xC4(%r30)
        b       after
1:      lfs     %f0, 0xDC(%r30)
        lfs     %f1, 0xE0(%r30)
        fadds   %f0, %f0, %f1
        stfs    %f0, 0xDC(%r30)
        lfs     %f0, 0xD0(%r30)
        lfs     %f1, 0xDC(%r30)
        fadds   %f0, %f0, %f1
        stfs    %f0, 0xD0(%r30)
        lfs     %f0, 0xE0(%r30)
        lfs     %f1, K_ZERO(%r2)
        fcmpo   %cr0, %f0, %f1
        bge     3f
        lfs     %f0, 0xD0(%r30)
        lfs     %f1, 0xD4(%r30)
        fcmpo   %cr0, %f0, %f1
        bge     3f
        lfs     %f1, 0xE0(%r30)
        lfs     %f0, K_M2(%r2)
        fmuls   %f0, %f1, %f0
        stfs    %f0, 0xE0(%r30)
3:      lfs     %f0, 0xE0(%r30)
        lfs     %f1, K_ZERO(%r2)
        fcmpo   %cr0, %f0, %f1
        ble     after
        lfs     %f0, 0xD0(%r30)
        lfs     %f1, 0xD4(%r30)
        fcmpo   %cr0, %f0, %f1
        ble     after
        lfs     %f1, 0xE0(%r30)
        lfs     %f0, K_M2(%r2)
        fmuls   %f0, %f1, %f0
        stfs    %f0, 0xE0(%r30)

after:  cmplwi  %r29, 0
        bne     1f
        lis     %r3, 0x804D46E8@ha
        addi    %r3, %r3, 0x804D46E8@l
        li      %r4, 947
        lis     %r5, 0x804D46F0@ha
        addi    %r5, %r5, 0x804D46F0@l
        bl      __assert
1:      lfs     %f0, 0xD0(%r30)
        stfs    %f0, 0x3C(%r29)
        lwz     %r0, 0x14(%r29)
        andis.  %r0, %r0, 0x0200
        bne     2f
        lwz     %r0, 0x14(%r29)
        andis.  %r0, %r0, 0x0080
        bne     3f
        lwz     %r0, 0x14(%r29)
        andi.   %r0, %r0, 0x40
        bne     2f
3:      mr      %r3, %r29
        bl      TUL_JObjSetMtxDirtySub
2:      mr      %r3, %r31
        bl      Ground_UpdateMapColl
        lwz     %r0, 68(%r1)
        mtlr    %r0
        lwz     %r31, 60(%r1)
        lwz     %r30, 56(%r1)
        lwz     %r29, 52(%r1)
        lwz     %r28, 48(%r1)
        lwz     %r27, 44(%r1)
        addi    %r1, %r1, 64
        blr
        at      0x801F37F8
