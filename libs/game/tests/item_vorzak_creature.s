# The creature that throws projectiles of four kinds, written from its steps
# at its guest addresses for the lockstep test of the ports: set-up, the
# four states and their entries, the state-2 hook with its timers and its
# four effect sites, the projectile spawner, and the projectile kinds.
# Constants read from r2 (item_creature_lockstep_consts.inc).
        .text
        .set    BASE, 0x802CB8AC
        .include "item_creature_lockstep_consts.inc"

        .globl  it_802CB8AC, it_802CB93C, it_802CB940, it_802CB960, it_802CB994, itVorzak_UnkMotion1_Anim
        .globl  itVorzak_UnkMotion1_Phys, itVorzak_UnkMotion1_Coll, it_802CBAA8, itVorzak_UnkMotion2_Anim
        .globl  itVorzak_UnkMotion2_Phys, itVorzak_UnkMotion2_Coll, it_802CBD24, it_802CBFE4
        .globl  itVorzak_UnkMotion3_Anim, itVorzak_UnkMotion3_Phys, itVorzak_UnkMotion3_Coll, it_802CC0EC
        .globl  it_802CC160, it_802CC184, it_802CC1A4, it_802CC1CC, itVorzak_Logic34_Spawned
        .globl  itVorzak_Logic35_Spawned, itVorzak_Logic36_Spawned, itVorzak_Logic37_Spawned
        .globl  itVorzak_Logic37_EvtUnk, itVorzak_Logic37_Reflected, itVorzak_Logic37_HitShield
        .globl  itVorzak_Logic37_Absorbed, it_802CC5D4, it_802CC650, it_802CC684, it_802CC6C4

        # Enter a state of a 24-byte frame: the change, then the callbacks.
        .macro  enter_state_24 state
        stwu    %r1, -24(%r1)
        mflr    %r0
        stw     %r0, 28(%r1)
        stw     %r31, 20(%r1)
        lwz     %r31, 0x2C(%r3)
        li      %r4, \state
        li      %r5, 2
        bl      Item_80268E5C
        pause_hooks %r31
        lwz     %r0, 28(%r1)
        mtlr    %r0
        lwz     %r31, 20(%r1)
        addi    %r1, %r1, 24
        blr
        .endm

        # Gravity while airborne.
        .macro  airborne_gravity
        stwu    %r1, -8(%r1)
        mflr    %r0
        stw     %r0, 12(%r1)
        lwz     %r4, 0x2C(%r3)
        lwz     %r0, 0xC0(%r4)
        cmpwi   %r0, 1
        bne     1f
        lwz     %r4, 0xCC(%r4)
        lfs     %f1, 0x10(%r4)
        lfs     %f2, 0x14(%r4)
        bl      it_80272860
1:      lwz     %r0, 12(%r1)
        mtlr    %r0
        addi    %r1, %r1, 8
        blr
        .endm

        # The air or ground collision step with the empty callback.
        .macro  air_or_ground
        stwu    %r1, -8(%r1)
        mflr    %r0
        stw     %r0, 12(%r1)
        lwz     %r4, 0x2C(%r3)
        lwz     %r0, 0xC0(%r4)
        cmpwi   %r0, 1
        bne     1f
        lis     %r4, it_802CB93C@ha
        addi    %r4, %r4, it_802CB93C@l
        bl      it_8026E15C
        b       2f
1:      lis     %r4, it_802CB93C@ha
        addi    %r4, %r4, it_802CB93C@l
        bl      it_8026D62C
2:      li      %r3, 0
        lwz     %r0, 12(%r1)
        mtlr    %r0
        addi    %r1, %r1, 8
        blr
        .endm

        # The cycle start of state 2 for the GObj in r31 (item in r30,
        # attributes in r29).
        .macro  cycle_start
        lwz     %r30, 0x2C(%r31)
        lwz     %r3, 0xC4(%r30)
        lwz     %r29, 4(%r3)
        lwz     %r0, 0xE34(%r30)
        cmpwi   %r0, -1
        bne     1f
        lwz     %r0, 4(%r29)
        stw     %r0, 0xE34(%r30)
1:      mr      %r3, %r31
        li      %r4, 2
        li      %r5, 2
        bl      Item_80268E5C
        lwz     %r30, 0x2C(%r31)
        lwz     %r3, 0xC4(%r30)
        lwz     %r29, 4(%r3)
        lwz     %r3, 0x2C(%r29)
        lwz     %r0, 0x28(%r29)
        subf    %r3, %r0, %r3
        bl      TUL_Randi
        lwz     %r0, 0x28(%r29)
        add     %r0, %r3, %r0
        stw     %r0, 0xE44(%r30)
        .irp    k, 0, 4, 8, 12
        lwz     %r0, 0x18+\k(%r29)
        stw     %r0, 0xE48+\k(%r30)
        .endr
        pause_hooks %r30
        lis     %r3, it_802CBD24@ha
        addi    %r3, %r3, it_802CBD24@l
        stw     %r3, 0xD20(%r30)
        .endm

        # A projectile kind's spawned callback: its effect with the facing
        # and a scale of 1 / 1.4 times the size factor, then its set-up.
        .macro  projectile_spawned frame, scale, effect
        stwu    %r1, -\frame(%r1)
        mflr    %r0
        stw     %r0, \frame+4(%r1)
        stw     %r31, \frame-4(%r1)
        mr      %r31, %r3
        lwz     %r6, 0x2C(%r3)
        lwz     %r5, 0x28(%r3)
        lfs     %f0, K_ONE(%r2)
        stfs    %f0, \scale(%r1)
        lwz     %r7, 0xCC(%r6)
        lfs     %f1, 0x60(%r7)
        lfs     %f0, K_INV_ONE_FOUR(%r2)
        fmuls   %f0, %f0, %f1
        stfs    %f0, \scale(%r1)
        li      %r3, \effect
        mr      %r4, %r31
        addi    %r6, %r6, 0x2C
        addi    %r7, %r1, \scale
        crclr   6
        bl      efSync_Spawn
        mr      %r3, %r31
        bl      it_802CC5D4
        lwz     %r0, \frame+4(%r1)
        mtlr    %r0
        lwz     %r31, \frame-4(%r1)
        addi    %r1, %r1, \frame
        blr
        .endm

it_802CB8AC:
        stwu    %r1, -32(%r1)
        mflr    %r0
        stw     %r0, 36(%r1)
        stw     %r31, 28(%r1)
        stw     %r30, 24(%r1)
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        li      %r0, 0
        stw     %r0, 0xDAC(%r30)
        stw     %r0, 0xDB0(%r30)
        stw     %r0, 0xDB4(%r30)
        li      %r3, -1
        stw     %r3, 0xE34(%r30)
        stw     %r0, 0xE38(%r30)
        lfs     %f0, K_ZERO(%r2)
        stfs    %f0, 0xE3C(%r30)
        stw     %r0, 0xE40(%r30)
        mr      %r3, %r31
        bl      it_802CC0EC
        lwz     %r3, 0xC4(%r30)
        lwz     %r3, 4(%r3)
        lfs     %f1, 0(%r3)
        mr      %r3, %r31
        bl      it_80279CDC
        mr      %r3, %r30
        li      %r4, 0x2719
        li      %r5, 0x7F
        li      %r6, 0x40
        bl      Item_8026AE84
        lwz     %r0, 36(%r1)
        mtlr    %r0
        lwz     %r31, 28(%r1)
        lwz     %r30, 24(%r1)
        addi    %r1, %r1, 32
        blr

        at      0x802CB93C
it_802CB93C:
        blr

it_802CB940:
        only_call it_8026B894

it_802CB960:
        stwu    %r1, -24(%r1)
        mflr    %r0
        stw     %r0, 28(%r1)
        stw     %r31, 20(%r1)
        mr      %r31, %r3
        bl      it_80273454
        mr      %r3, %r31
        bl      it_802CB994
        lwz     %r0, 28(%r1)
        mtlr    %r0
        lwz     %r31, 20(%r1)
        addi    %r1, %r1, 24
        blr

it_802CB994:
        enter_state_24 1

        at      0x802CB9E0
itVorzak_UnkMotion1_Anim:
        stwu    %r1, -24(%r1)
        mflr    %r0
        stw     %r0, 28(%r1)
        stw     %r31, 20(%r1)
        mr      %r31, %r3
        bl      it_80272C6C
        cmpwi   %r3, 0
        bne     1f
        mr      %r3, %r31
        bl      it_802CBAA8
1:      li      %r3, 0
        lwz     %r0, 28(%r1)
        mtlr    %r0
        lwz     %r31, 20(%r1)
        addi    %r1, %r1, 24
        blr

itVorzak_UnkMotion1_Phys:
        airborne_gravity

        at      0x802CBA5C
itVorzak_UnkMotion1_Coll:
        air_or_ground

        at      0x802CBAA8
it_802CBAA8:
        stwu    %r1, -40(%r1)
        mflr    %r0
        stw     %r0, 44(%r1)
        stw     %r31, 36(%r1)
        stw     %r30, 32(%r1)
        stw     %r29, 28(%r1)
        mr      %r31, %r3
        cycle_start
        lwz     %r0, 44(%r1)
        mtlr    %r0
        lwz     %r31, 36(%r1)
        lwz     %r30, 32(%r1)
        lwz     %r29, 28(%r1)
        addi    %r1, %r1, 40
        blr

        at      0x802CBB84
itVorzak_UnkMotion2_Anim:
        stwu    %r1, -48(%r1)
        mflr    %r0
        stw     %r0, 52(%r1)
        stw     %r31, 44(%r1)
        stw     %r30, 40(%r1)
        stw     %r29, 36(%r1)
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        bl      it_80272C6C
        cmpwi   %r3, 0
        bne     9f
        lwz     %r0, 0xE34(%r30)
        cmpwi   %r0, 1
        bge     1f
        li      %r0, 0
        stw     %r0, 0xE34(%r30)
        mr      %r3, %r31
        bl      it_802CBFE4
        b       9f
1:      lwz     %r3, 0xE34(%r30)
        subi    %r3, %r3, 1
        stw     %r3, 0xE34(%r30)
        cycle_start
9:      li      %r3, 0
        lwz     %r0, 52(%r1)
        mtlr    %r0
        lwz     %r31, 44(%r1)
        lwz     %r30, 40(%r1)
        lwz     %r29, 36(%r1)
        addi    %r1, %r1, 48
        blr

        at      0x802CBC9C
itVorzak_UnkMotion2_Phys:
        airborne_gravity

        at      0x802CBCD8
itVorzak_UnkMotion2_Coll:
        air_or_ground

        at      0x802CBD24
it_802CBD24:
        stwu    %r1, -80(%r1)
        mflr    %r0
        stw     %r0, 84(%r1)
        stw     %r31, 76(%r1)
        stw     %r30, 72(%r1)
        stw     %r29, 68(%r1)
        stw     %r27, 64(%r1)
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        lwz     %r3, 0xC4(%r30)
        lwz     %r29, 4(%r3)
        lwz     %r0, 0xDB0(%r30)
        cmpwi   %r0, 0
        beq     1f
        lwz     %r0, 0xE38(%r30)
        xori    %r0, %r0, 1
        stw     %r0, 0xE38(%r30)
        lwz     %r3, 0x14(%r29)
        s32_to_single %f1, %r3, 0x30
        stfs    %f1, 0xE3C(%r30)
        li      %r0, 0
        stw     %r0, 0xDB0(%r30)
1:      lwz     %r0, 0xDAC(%r30)
        cmpwi   %r0, 0
        beq     9f
        lfs     %f0, K_ONE(%r2)
        stfs    %f0, 0x1C(%r1)
        lwz     %r3, 0xBBC(%r30)
        lwz     %r27, 0xC8(%r3)
        mr      %r3, %r27
        li      %r4, 0
        addi    %r5, %r1, 0x20
        bl      lb_8000B1CC
        lwz     %r0, 0xE38(%r30)
        cmpwi   %r0, 0
        lfs     %f0, K_ONE(%r2)
        beq     2f
        lfs     %f0, K_MINUS_ONE(%r2)
2:      stfs    %f0, 0x18(%r1)
        lfs     %f1, 0xE3C(%r30)
        lfs     %f0, K_ONE(%r2)
        fsubs   %f0, %f1, %f0
        stfs    %f0, 0xE3C(%r30)
        lfs     %f1, K_ZERO(%r2)
        fcmpu   %cr0, %f0, %f1
        bne     3f
        lwz     %r3, 0x14(%r29)
        s32_to_single %f1, %r3, 0x30
        stfs    %f1, 0xE3C(%r30)
        li      %r3, 4
        bl      TUL_Randi
        addi    %r4, %r3, 195
        mr      %r3, %r31
        bl      it_802CC1CC
3:      lwz     %r3, 0xE44(%r30)
        subi    %r3, %r3, 1
        stw     %r3, 0xE44(%r30)
        cmpwi   %r3, 0
        bge     4f
        lwz     %r3, 0xBBC(%r30)
        lwz     %r5, 0xC4(%r3)
        li      %r3, 1106
        mr      %r4, %r31
        lfs     %f1, K_ONE_FOUR(%r2)
        bl      it_8027ADEC
        lwz     %r3, 0x2C(%r29)
        lwz     %r0, 0x28(%r29)
        subf    %r3, %r0, %r3
        bl      TUL_Randi
        lwz     %r0, 0x28(%r29)
        add     %r0, %r3, %r0
        stw     %r0, 0xE44(%r30)
4:
        .irp    k, 0, 1, 2, 3
        lwz     %r3, 0xE48+4*\k(%r30)
        subi    %r3, %r3, 1
        stw     %r3, 0xE48+4*\k(%r30)
        cmpwi   %r3, 0
        bge     5f
        lfs     %f1, 0x1C(%r1)
        lfs     %f0, K_ONE_FOUR(%r2)
        fdivs   %f1, %f1, %f0
        lwz     %r3, 0xCC(%r30)
        lfs     %f0, 0x60(%r3)
        fmuls   %f0, %f1, %f0
        stfs    %f0, 0x1C(%r1)
        li      %r3, 1107+\k
        mr      %r4, %r31
        mr      %r5, %r27
        addi    %r6, %r1, 0x18
        addi    %r7, %r1, 0x1C
        crclr   6
        bl      efSync_Spawn
        lwz     %r0, 0x18+4*\k(%r29)
        stw     %r0, 0xE48+4*\k(%r30)
5:
        .endr
9:      lwz     %r0, 84(%r1)
        mtlr    %r0
        lwz     %r31, 76(%r1)
        lwz     %r30, 72(%r1)
        lwz     %r29, 68(%r1)
        lwz     %r27, 64(%r1)
        addi    %r1, %r1, 80
        blr

        at      0x802CBFE4
it_802CBFE4:
        enter_state_24 3

        at      0x802CC030
itVorzak_UnkMotion3_Anim:
        stwu    %r1, -8(%r1)
        mflr    %r0
        stw     %r0, 12(%r1)
        bl      it_80272C6C
        cmpwi   %r3, 0
        li      %r3, 0
        bne     1f
        li      %r3, 1
1:      lwz     %r0, 12(%r1)
        mtlr    %r0
        addi    %r1, %r1, 8
        blr

        at      0x802CC064
itVorzak_UnkMotion3_Phys:
        airborne_gravity

        at      0x802CC0A0
itVorzak_UnkMotion3_Coll:
        air_or_ground

        at      0x802CC0EC
it_802CC0EC:
        stwu    %r1, -24(%r1)
        mflr    %r0
        stw     %r0, 28(%r1)
        stw     %r31, 20(%r1)
        stw     %r30, 16(%r1)
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        mr      %r3, %r30
        bl      it_802762BC
        mr      %r3, %r31
        li      %r4, 0
        li      %r5, 2
        bl      Item_80268E5C
        pause_hooks %r30
        mr      %r3, %r31
        li      %r4, 0
        lfs     %f1, K_ZERO(%r2)
        bl      it_80273670
        lwz     %r0, 28(%r1)
        mtlr    %r0
        lwz     %r31, 20(%r1)
        lwz     %r30, 16(%r1)
        addi    %r1, %r1, 24
        blr

        at      0x802CC160
it_802CC160:
        call_then_zero it_80279FF8

it_802CC184:
        only_call it_8027A09C

it_802CC1A4:
        call_with_callback it_8027A118, it_802CB960, 0

        # Both conversions pass through r1+0x70, the one double slot between
        # the descriptor and the saved registers.
        at      0x802CC1CC
it_802CC1CC:
        stwu    %r1, -152(%r1)
        mflr    %r0
        stw     %r0, 156(%r1)
        stfd    %f31, 144(%r1)
        stw     %r31, 140(%r1)
        stw     %r30, 136(%r1)
        stw     %r29, 132(%r1)
        stw     %r28, 128(%r1)
        stw     %r27, 124(%r1)
        mr      %r31, %r3
        mr      %r28, %r4
        lwz     %r30, 0x2C(%r3)
        lwz     %r3, 0xC4(%r30)
        lwz     %r29, 4(%r3)
        lwz     %r3, 0xBBC(%r30)
        lwz     %r3, 0xC8(%r3)
        li      %r4, 0
        addi    %r5, %r1, 0x18
        bl      lb_8000B1CC
        lwz     %r3, 0x18(%r1)
        lwz     %r0, 0x1C(%r1)
        stw     %r3, 0x44(%r1)
        stw     %r0, 0x48(%r1)
        lwz     %r0, 0x20(%r1)
        stw     %r0, 0x4C(%r1)
        mr      %r3, %r31
        addi    %r4, %r1, 0x38
        bl      it_8026BB88
        li      %r0, 0
        sth     %r0, 0x60(%r1)
        lfs     %f1, 8(%r29)
        lfs     %f0, 0xC(%r29)
        fsubs   %f0, %f1, %f0
        fctiwz  %f0, %f0
        stfd    %f0, 0x70(%r1)
        lwz     %r3, 0x74(%r1)
        bl      TUL_Randi
        s32_to_single %f1, %r3, 0x70
        lfs     %f2, 8(%r29)
        fsubs   %f1, %f2, %f1
        lfs     %f0, K_DEG(%r2)
        fmuls   %f31, %f0, %f1
        lwz     %r27, 0xE38(%r30)
        fmr     %f1, %f31
        bl      cosf
        cmpwi   %r27, 0
        beq     1f
        lfs     %f0, 0x10(%r29)
        fmuls   %f0, %f0, %f1
        lfs     %f2, K_MINUS_ONE(%r2)
        fmuls   %f0, %f2, %f0
        stfs    %f0, 0x50(%r1)
        stfs    %f2, 0x5C(%r1)
        b       2f
1:      lfs     %f0, 0x10(%r29)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x50(%r1)
        lfs     %f0, K_ONE(%r2)
        stfs    %f0, 0x5C(%r1)
2:      fmr     %f1, %f31
        bl      sinf
        lfs     %f0, 0x10(%r29)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x54(%r1)
        lfs     %f0, K_ZERO(%r2)
        stfs    %f0, 0x58(%r1)
        stw     %r28, 0x2C(%r1)
        lwz     %r0, 0x518(%r30)
        stw     %r0, 0x24(%r1)
        stw     %r31, 0x28(%r1)
        lbz     %r0, 0x68(%r1)
        ori     %r0, %r0, 0x80
        stb     %r0, 0x68(%r1)
        li      %r0, 0
        stw     %r0, 0x64(%r1)
        addi    %r3, %r1, 0x24
        bl      Item_80268B18
        cmpwi   %r3, 0
        beq     9f
        lwz     %r0, 0xE40(%r30)
        xori    %r0, %r0, 1
        stw     %r0, 0xE40(%r30)
        lwz     %r0, 0xE40(%r30)
        cmpwi   %r0, 0
        beq     9f
        li      %r3, 3
        bl      TUL_Randi
        li      %r4, 10006
        cmpwi   %r3, 1
        bne     3f
        li      %r4, 10007
3:      cmpwi   %r3, 2
        bne     4f
        li      %r4, 10008
4:      mr      %r3, %r30
        li      %r5, 0x7F
        li      %r6, 0x40
        bl      Item_8026AE84
9:      lwz     %r0, 156(%r1)
        mtlr    %r0
        lfd     %f31, 144(%r1)
        lwz     %r31, 140(%r1)
        lwz     %r30, 136(%r1)
        lwz     %r29, 132(%r1)
        lwz     %r28, 128(%r1)
        lwz     %r27, 124(%r1)
        addi    %r1, %r1, 152
        blr

        at      0x802CC3D4
itVorzak_Logic34_Spawned:
        projectile_spawned 48, 0x20, 1102

        at      0x802CC440
itVorzak_Logic35_Spawned:
        projectile_spawned 32, 0x14, 1103

        at      0x802CC4AC
itVorzak_Logic36_Spawned:
        projectile_spawned 32, 0x14, 1104

        at      0x802CC518
itVorzak_Logic37_Spawned:
        projectile_spawned 32, 0x14, 1105

        at      0x802CC584
itVorzak_Logic37_EvtUnk:
        only_call it_8026B894

itVorzak_Logic37_Reflected:
        only_call it_80273030

itVorzak_Logic37_HitShield:
        li      %r3, 1
        blr

itVorzak_Logic37_Absorbed:
        li      %r3, 1
        blr

it_802CC5D4:
        stwu    %r1, -24(%r1)
        mflr    %r0
        stw     %r0, 28(%r1)
        stw     %r31, 20(%r1)
        stw     %r30, 16(%r1)
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        lwz     %r4, 0xC4(%r30)
        lwz     %r4, 4(%r4)
        lfs     %f1, 0(%r4)
        bl      it_80275158
        mr      %r3, %r31
        bl      it_80274740
        mr      %r3, %r31
        li      %r4, 0
        li      %r5, 2
        bl      Item_80268E5C
        pause_hooks %r30
        mr      %r3, %r31
        bl      it_8026B3A8
        lwz     %r0, 28(%r1)
        mtlr    %r0
        lwz     %r31, 20(%r1)
        lwz     %r30, 16(%r1)
        addi    %r1, %r1, 24
        blr

        at      0x802CC650
it_802CC650:
        lwz     %r4, 0x2C(%r3)
        lfs     %f1, 0xD44(%r4)
        lfs     %f0, K_ZERO(%r2)
        fcmpo   %cr0, %f1, %f0
        cror    2, 0, 2
        bne     1f
        li      %r3, 1
        blr
1:      lfs     %f0, K_ONE(%r2)
        fsubs   %f0, %f1, %f0
        stfs    %f0, 0xD44(%r4)
        li      %r3, 0
        blr

it_802CC684:
        lwz     %r4, 0x2C(%r3)
        lwz     %r5, 0xC4(%r4)
        lwz     %r5, 4(%r5)
        .irp    v, 0x40, 0x44, 0x48
        lfs     %f1, \v(%r4)
        lfs     %f0, 4(%r5)
        fmuls   %f0, %f1, %f0
        stfs    %f0, \v(%r4)
        .endr
        blr

it_802CC6C4:
        only_call it_8026DFB0
