# The tether steps of the grab and dash grab, tethrin and grapple members,
# at their guest addresses, written from the family's steps; callees are
# host stand-ins.
        .globl  fn_800D8EC8, fn_800D9228, fn_800D9558, fn_800D9930
        .text
        .set    BASE, 0x800D8EC8
        .include "ft_tether_guest.inc"

        # compares T in f1 with the signed word in \src, converted through
        # the slots \lo and \hi; the conversion double is in f5
        .macro  tconv lo, hi, convc, src=%r0
        xoris   %r0, \src, 0x8000
        stw     %r0, \lo(%r1)
        lis     %r0, 0x4330
        stw     %r0, \hi(%r1)
        lfd     %f0, \hi(%r1)
        fsubs   %f0, %f0, %f5
        fcmpu   %cr0, %f1, %f0
        .endm

        # the launch vector's y and z: the single at \yz
        .macro  store_yz yz, vec
        lis     %r3, \yz@ha
        lfs     %f0, \yz@l(%r3)
        stfs    %f0, \vec + 4(%r1)
        stfs    %f0, \vec + 8(%r1)
        .endm

        # r31 = F, r30 = G, r29 = the special attributes; \I and \IA hold
        # the item and its kind's attributes; the answer in r3
        .macro  step lo, hi, hand, eff, vec, kind1, kind2, stepc, convc, sa, grapple, slot, spawn, cb1, cb2, cb3, emit, reach, speed, yz, form, launch, state4, remove, snd, I, IA
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r0, 4(%r31)
        cmpwi   %r0, \kind1
        .if     \kind2
        beq     1f
        cmpwi   %r0, \kind2
        .endif
        bne     98f
1:      lwz     %r29, 0x2D4(%r31)
        lfs     %f1, 0x2340(%r31)
        lis     %r3, \stepc@ha
        lfd     %f0, \stepc@l(%r3)
        fadd    %f0, %f1, %f0
        frsp    %f0, %f0
        stfs    %f0, 0x2340(%r31)
        lis     %r3, \convc@ha
        lfd     %f5, \convc@l(%r3)
        lfs     %f1, 0x2340(%r31)
        lwz     %r6, \sa(%r29)
        tconv   \lo, \hi, \convc, %r6
        bne     10f
        hand_joint \grapple, %r3
        li      %r4, 0
        addi    %r5, %r1, \hand
        bl      lb_8000B1CC
        mr      %r3, %r30
        addi    %r4, %r1, \hand
        .if     \grapple == 0
        lwz     %r5, 0xBC(%r29)
        .endif
        lfs     %f1, 0x2C(%r31)
        bl      \spawn
        stw     %r3, \slot(%r31)
        cmplwi  %r3, 0
        bne     2f
        mr      %r3, %r30
        bl      ft_8008A2BC
        li      %r3, 1
        b       99f
2:      store_cbs \cb1, \cb2, \cb3
        b       98f
10:     tconv   \lo, \hi, \convc, %r6
        bng     98f
        lwz     %r0, \sa + 12(%r29)
        tconv   \lo, \hi, \convc
        cror    2, 0, 2
        bne     98f
        lwz     \I, \slot(%r31)
        lwz     %r3, 0x2C(\I)
        .if     \grapple
        mr      %r26, %r3
        .endif
        lwz     %r3, 0xC4(%r3)
        lwz     \IA, 4(%r3)
        .if     \emit
        cmplwi  \I, 0
        beq     30f
        lis     %r3, 0x804D9070@ha
        lfd     %f31, 0x804D9070@l(%r3)
        lis     %r3, 0x804D9078@ha
        lfs     %f30, 0x804D9078@l(%r3)
        li      %r25, 20
        li      %r24, 0
20:     lfs     %f1, 0x2340(%r31)
        mr      %r0, %r25
        tconv   \lo, \hi, \convc
        bne     25f
        lwz     %r3, 0xDD4(%r26)
        lwz     %r23, 0x1D0(%r3)
        lwz     %r22, 0x28(%r23)
        refresh %r22
        .irp    off, 0, 4, 8
        bl      TUL_Randf
        fsubs   %f1, %f1, %f30
        lfs     %f0, 0x50 + 4 * \off(%r22)
        fmadd   %f0, %f31, %f1, %f0
        frsp    %f0, %f0
        stfs    %f0, \eff + \off(%r1)
        .endr
        crxor   6, 6, 6
        li      %r3, 1011
        mr      %r4, %r23
        addi    %r5, %r1, \eff
        bl      efSync_Spawn
        lis     %r3, \convc@ha
        lfd     %f5, \convc@l(%r3)
25:     addi    %r24, %r24, 1
        addi    %r25, %r25, 3
        cmpwi   %r24, \emit
        blt     20b
        lfs     %f1, 0x2340(%r31)
30:
        .endif
        lwz     %r0, \sa + 4(%r29)
        tconv   \lo, \hi, \convc
        bne     40f
        .if     \reach
        hand_joint \grapple, %r29
        refresh %r29
        lis     %r9, \reach@ha
        line_check %r29, \reach@l, %r9
        cmpwi   %r3, 0
        beq     35f
        lwz     %r3, \slot(%r31)
        bl      \remove
        mr      %r3, %r30
        bl      ft_8008A2BC
        li      %r3, 1
        b       99f
35:
        .endif
        .if     \form == 0
        lfs     %f0, \speed(\IA)
        lfs     %f1, 0x2C(%r31)
        fmuls   %f0, %f0, %f1
        stfs    %f0, \vec(%r1)
        store_yz \yz, \vec
        .else
        .if     \form == 1
        lfs     %f0, \speed(\IA)
        stfs    %f0, \vec(%r1)
        store_yz \yz, \vec
        .else
        lis     %r3, \yz@ha
        addi    %r3, %r3, \yz@l
        lwz     %r0, 4(%r3)
        stw     %r0, \vec + 4(%r1)
        lwz     %r0, 8(%r3)
        stw     %r0, \vec + 8(%r1)
        lfs     %f0, \speed(\IA)
        stfs    %f0, \vec(%r1)
        .endif
        lfs     %f0, \vec(%r1)
        lfs     %f1, 0x2C(%r31)
        fmuls   %f0, %f0, %f1
        stfs    %f0, \vec(%r1)
        .endif
        mr      %r3, \I
        addi    %r4, %r1, \vec
        bl      \launch
        .if     \snd
        sound   0x1, 0x11B9, 0x2, 0x7149
        .endif
        b       98f
40:     lwz     %r0, \sa + 8(%r29)
        tconv   \lo, \hi, \convc
        bne     50f
        mr      %r3, \I
        bl      \state4
        .if     \snd
        sound   0x1, 0x11BC, 0x2, 0x714C
        .endif
        b       98f
50:     lwz     %r0, \sa + 12(%r29)
        tconv   \lo, \hi, \convc
        bne     98f
        .if     \grapple
        lwz     %r3, \slot(%r31)
        .else
        mr      %r3, \I
        .endif
        bl      \remove
98:     li      %r3, 0
99:
        .endm

        # the grapple steps' frames: f31 to f29 below the frame's top, then
        # r\first to r31 from \at
        .macro  grapple_enter size, first, at
        enter   \size
        stfd    %f31, \size - 8(%r1)
        stfd    %f30, \size - 16(%r1)
        stfd    %f29, \size - 24(%r1)
        stmw    \first, \at(%r1)
        .endm

        .macro  grapple_leave size, first, at
        lmw     \first, \at(%r1)
        lfd     %f31, \size - 8(%r1)
        lfd     %f30, \size - 16(%r1)
        lfd     %f29, \size - 24(%r1)
        leave   \size
        .endm

start:
fn_800D8EC8:
        enter   0x60
        stmw    %r27, 0x4C(%r1)
        step    0x44, 0x40, 0x34, 0, 0x24, 6, 20, 0x804D9048, 0x804D9060, 0x84, 0, 0x2238, it_802A2BA4, 0x802A7AF0, 0x802A7AAC, 0x802A7B34, 0, 0x804D9050, 0x38, 0x804D9058, 0, it_802A78B8, it_802A77DC, it_802A2B10, 1, %r28, %r27
        lmw     %r27, 0x4C(%r1)
        leave   0x60

        pad_to  0x800D9228
fn_800D9228:
        enter   0x50
        stw     %r31, 0x4C(%r1)
        stw     %r30, 0x48(%r1)
        stw     %r29, 0x44(%r1)
        step    0x3C, 0x38, 0x28, 0, 0x18, 6, 20, 0x804D9048, 0x804D9060, 0x94, 0, 0x2238, it_802A2BA4, 0x802A7AF0, 0x802A7AAC, 0x802A7B34, 0, 0, 0x38, 0x804D9058, 0, it_802A78B8, it_802A77DC, it_802A2B10, 1, %r11, %r12
        lwz     %r31, 0x4C(%r1)
        lwz     %r30, 0x48(%r1)
        lwz     %r29, 0x44(%r1)
        leave   0x50

        pad_to  0x800D949C
        pad_to  0x800D9558
fn_800D9558:
        grapple_enter 0xA0, 21, 0x5C
        step    0x54, 0x50, 0x40, 0x34, 0x28, 13, 0, 0x804D9068, 0x804D9090, 0x9C, 1, 0x223C, it_802B7C18, 0x802BAC80, 0x802BAC3C, 0x802BACC4, 6, 0x804D9080, 0x40, 0x804D9088, 1, it_802BAAE4, it_802BAA58, it_802B7B84, 0, %r28, %r27
        grapple_leave 0xA0, 21, 0x5C

        pad_to  0x800D9930
fn_800D9930:
        grapple_enter 0x88, 22, 0x48
        step    0x44, 0x40, 0x34, 0x28, 0x1C, 13, 0, 0x804D9068, 0x804D9090, 0xAC, 1, 0x223C, it_802B7C18, 0x802BAC80, 0x802BAC3C, 0x802BACC4, 4, 0, 0x40, 0x803B7510, 2, it_802BAAE4, it_802BAA58, it_802B7B84, 0, %r28, %r27
        grapple_leave 0x88, 22, 0x48
        pad_to  0x800D9C64
