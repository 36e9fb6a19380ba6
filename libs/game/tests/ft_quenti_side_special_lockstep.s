# Quenti's side special at the guest addresses of its functions, written
# from their steps: the air start entry, the air dash's collision, the air
# end's physics with the ghost shift, and the two end entries. The callees
# are the test's stand-ins.
        .include "ft_quenti_guest.inc"
        .text
        .globl  ftQn_SpecialAirSStart_Enter, ftQn_SpecialAirS_Coll, ftQn_SpecialAirSEnd_Phys
        .globl  ftQn_SpecialSEnd_Enter, ftQn_SpecialAirSEnd_Enter
        .set    BASE, 0x800E9F6C

        # The word at \from(r31) copied to \to(r31).
        .macro  copy from, to
        lwz     %r0, \from(%r31)
        stw     %r0, \to(%r31)
        .endm

ftQn_SpecialAirSStart_Enter:
        enter   0x40
        fighter
        li      %r0, 0
        stw     %r0, 0x2208(%r31)
        stw     %r0, 0x2384(%r31)
        stw     %r0, 0x84(%r31)
        trunc_to %r30, 0x24, 0x2340
        lfs     %f0, 0x80(%r31)
        lfs     %f1, 0x28(%r30)
        fdivs   %f0, %f0, %f1
        stfs    %f0, 0x80(%r31)
        change  350, 0
        mr      %r3, %r29
        bl      ftAnim_8006EBA4
        lwz     %r0, 0x168(%r31)
        stb     %r0, 0x1968(%r31)
        leave   0x40

        .org    0x800EA628 - BASE
ftQn_SpecialAirS_Coll:
        enter   0x20
        fighter
        li      %r4, 1
        lfs     %f0, 0x2C(%r31)
        lfs     %f1, K_ZERO(%r2)
        fcmpo   %cr0, %f0, %f1
        bge     1f
        li      %r4, -1
1:      mr      %r3, %r29
        bl      ft_CheckGroundAndLedge
        cmpwi   %r3, 0
        mr      %r3, %r29
        beq     2f
        bl      ftQn_SpecialAirS_AirToGround
        b       3f
2:      bl      ftCliffCommon_80081298
3:      leave   0x20

        .org    0x800EAA8C - BASE
ftQn_SpecialAirSEnd_Phys:
        enter   0x30
        fighter
        lwz     %r3, 0x2340(%r31)
        cmpwi   %r3, 0
        beq     1f
        subi    %r3, %r3, 1
        stw     %r3, 0x2340(%r31)
        b       2f
1:      mr      %r3, %r31
        lfs     %f1, 0x48(%r30)
        lfs     %f2, 0x170(%r31)
        bl      ftCommon_Fall
2:      mr      %r3, %r31
        lfs     %f1, 0x40(%r30)
        bl      ftCommon_CalcSelfAccel_Deaccel
        copy    0x235C, 0x2368
        copy    0x2360, 0x236C
        copy    0x2364, 0x2370
        copy    0x2350, 0x235C
        copy    0x2354, 0x2360
        copy    0x2358, 0x2364
        copy    0x2344, 0x2350
        copy    0x2348, 0x2354
        copy    0x234C, 0x2358
        copy    0xB0, 0x2344
        copy    0xB4, 0x2348
        copy    0xB8, 0x234C
        copy    0x237C, 0x2380
        copy    0x2378, 0x237C
        copy    0x2374, 0x2378
        mr      %r3, %r31
        li      %r4, 0
        bl      ftPartGetRotX
        stfs    %f1, 0x2374(%r31)
        leave   0x30

        .org    0x800EAC50 - BASE
ftQn_SpecialSEnd_Enter:
        enter   0x40
        fighter
        lfs     %f0, 0x34(%r30)
        lfs     %f1, 0x2C(%r31)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0xEC(%r31)
        change  349, 0x800
        trunc_to %r30, 0x44, 0x2340
        set_bits 0x2222, 0x20
        leave   0x40

        .org    0x800EACD8 - BASE
ftQn_SpecialAirSEnd_Enter:
        enter   0x40
        fighter
        lfs     %f0, 0x3C(%r30)
        lfs     %f1, 0x2C(%r31)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x80(%r31)
        li      %r0, 0
        stw     %r0, 0x84(%r31)
        change  352, 0x800
        trunc_to %r30, 0x44, 0x2340
        set_bits 0x2222, 0x20
        leave   0x40
