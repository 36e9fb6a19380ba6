# Brisko's yo-yo functions and the frame callbacks of the up and down charge
# attacks at their guest addresses, written from their steps: the hit
# position (with and without the slope turn) and its blend, the charge's
# damage, spin and start, the re-hit timer's start, the per-frame timeline,
# the charge test, and the animation and release physics of both moves.
# Callees are host stand-ins; the constants lie in the small data where the
# tests put them.
        .globl  ftBk_AttackHi4_YoyoUpdateHitPos, ftBk_AttackHi4_YoyoApplyDamage, ftBk_AttackHi4_YoyoSetUnkPos
        .globl  ftBk_AttackHi4_YoyoSetHitPos, ftBk_AttackHi4_YoyoSetHitPosUnk, ftBk_AttackHi4_YoyoCheckNoObstruct
        .globl  ftBk_AttackHi4_YoyoApplyVorsh, ftBk_AttackHi4_YoyoSetChargeDamage, ftBk_AttackHi4_YoyoThink_IsRemove
        .globl  ftBk_AttackHi4_YoyoSetUnkRate, ftBk_AttackHi4_YoyoCreateItem, ftBk_AttackHi4_YoyoStartTimedRehit
        .globl  ftBk_AttackHi4_Anim, ftBk_AttackHi4Charge_Anim, ftBk_AttackHi4Release_Anim
        .globl  ftBk_AttackHi4Release_Phys, ftBk_AttackLw4_Anim, ftBk_AttackLw4Charge_Anim
        .globl  ftBk_AttackLw4Release_Anim, ftBk_AttackLw4Release_Phys
        .text
        .set    BASE, 0x80114EB8
        .include "ft_brisko_yoyo_guest.inc"

ftBk_AttackHi4_YoyoUpdateHitPos:
        prologue 8
        lwz     %r4, 0x2C(%r3)
        lwz     %r0, 0x914(%r4)
        cmplwi  %r0, 0
        beq     9f
        lfs     %f1, 0x2230(%r4)
        lfs     %f0, ZERO(%r2)
        fcmpu   %cr0, %f1, %f0
        bne     1f
        lfs     %f1, 0x2234(%r4)
        fcmpu   %cr0, %f1, %f0
        beq     9f
1:      addi    %r3, %r4, 0x914
        addi    %r4, %r4, 0x2230
        bl      ftColl_8007B8A8
9:      epilogue 8

        .org    0x80114F70 - BASE
ftBk_AttackHi4_YoyoApplyDamage:
        prologue 40
        stw     %r31, 36(%r1)
        stw     %r30, 32(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        scale_damage 9f
9:      lwz     %r31, 36(%r1)
        lwz     %r30, 32(%r1)
        epilogue 40

        .org    0x80115114 - BASE
ftBk_AttackHi4_YoyoSetUnkPos:
        prologue 64
        stw     %r31, 60(%r1)
        stw     %r30, 56(%r1)
        mr      %r30, %r4
        lwz     %r31, 0x2C(%r3)
        yoyo_position %r30, 0
        lwz     %r31, 60(%r1)
        lwz     %r30, 56(%r1)
        epilogue 64

        .org    0x801151EC - BASE
ftBk_AttackHi4_YoyoSetHitPos:
        prologue 64
        stw     %r31, 60(%r1)
        lwz     %r31, 0x2C(%r3)
        yoyo_position %r1, 0x20
        copy3   %r31, 0x2230, %r1, 0x20
        lwz     %r31, 60(%r1)
        epilogue 64

        .org    0x801152D0 - BASE
ftBk_AttackHi4_YoyoSetHitPosUnk:
        prologue 88
        stfd    %f31, 80(%r1)
        stw     %r31, 76(%r1)
        fmr     %f31, %f1
        lwz     %r31, 0x2C(%r3)
        yoyo_position %r1, 0x2C
        copy3   %r1, 0x20, %r31, 0x2230
        lfs     %f0, K1(%r2)
        fsubs   %f0, %f0, %f31
        .irp    c, 0, 4, 8
        lfs     %f1, 0x20+\c(%r1)
        fmuls   %f1, %f1, %f0
        lfs     %f2, 0x2C+\c(%r1)
        fmadds  %f1, %f2, %f31, %f1
        stfs    %f1, 0x2230+\c(%r31)
        .endr
        lfd     %f31, 80(%r1)
        lwz     %r31, 76(%r1)
        epilogue 88

        .org    0x80115404 - BASE
ftBk_AttackHi4_YoyoCheckNoObstruct:
        prologue 56
        stw     %r31, 52(%r1)
        stw     %r30, 48(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        obstruct ZERO, HALF, NEGONE, ONEHALF, 8f
        li      %r3, 1
        b       9f
8:      li      %r3, 0
9:      lwz     %r31, 52(%r1)
        lwz     %r30, 48(%r1)
        epilogue 56

        .org    0x8011556C - BASE
ftBk_AttackHi4_YoyoApplyVorsh:
        prologue 56
        stw     %r31, 52(%r1)
        lwz     %r31, 0x2C(%r3)
        li      %r0, 0
        stw     %r0, 0x2340(%r31)
        lwz     %r3, 0x222C(%r31)
        cmplwi  %r3, 0
        beq     1f
        lis     %r4, 0x803B
        addi    %r4, %r4, 0x7598
        copy3   %r1, 0x20, %r4, 0
        yoyo_attrs %r5, %r3
        lfs     %f0, 0x24(%r5)
        stfs    %f0, 0x20(%r1)
        lfs     %f0, 0x20(%r1)
        lfs     %f1, 0x2C(%r31)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x20(%r1)
        lfs     %f0, 0x30(%r5)
        stfs    %f0, 0x24(%r1)
        addi    %r4, %r1, 0x20
        bl      it_802BFE5C
1:      li      %r0, 4
        stw     %r0, 0x2114(%r31)
        lfs     %f0, 0x89C(%r31)
        stfs    %f0, 0x2124(%r31)
        lfs     %f0, ZERO(%r2)
        stfs    %f0, 0x2118(%r31)
        lfs     %f0, SIXTY(%r2)
        stfs    %f0, 0x211C(%r31)
        li      %r0, 0
        stb     %r0, 0x212C(%r31)
        lis     %r4, 0x804D
        lwz     %r4, 0x6528(%r4)
        lwz     %r0, 4(%r4)
        stb     %r0, 0x212D(%r31)
        li      %r0, 119
        stw     %r0, 0x2128(%r31)
        mr      %r3, %r31
        li      %r4, 119
        li      %r5, 0
        bl      ftCo_800BFFD0
        mr      %r3, %r31
        li      %r4, 36
        li      %r5, 0
        bl      ftCommon_8007EBAC
        mr      %r3, %r31
        sound   3, 0x34A7
        lwz     %r31, 52(%r1)
        epilogue 56

        .org    0x80115680 - BASE
ftBk_AttackHi4_YoyoSetChargeDamage:
        prologue 88
        stw     %r31, 84(%r1)
        stw     %r30, 80(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        li      %r0, 14
        stw     %r0, 0x2340(%r31)
        lwz     %r3, 0x222C(%r31)
        cmplwi  %r3, 0
        beq     1f
        lis     %r4, 0x803B
        addi    %r4, %r4, 0x75A4
        copy3   %r1, 0x2C, %r4, 0
        addi    %r4, %r1, 0x2C
        bl      it_802C0010
        lwz     %r3, 0x222C(%r31)
        yoyo_attrs %r4, %r3
        lfs     %f0, 0x18(%r4)
        stfs    %f0, 0x223C(%r31)
1:      mr      %r3, %r31
        sound   3, 0x34AA
        lfs     %f1, 0x2118(%r31)
        scale_damage 9f
9:      lwz     %r31, 84(%r1)
        lwz     %r30, 80(%r1)
        epilogue 88

        .org    0x80115784 - BASE
ftBk_AttackHi4_YoyoThink_IsRemove:
        prologue 56
        stmw    %r27, 36(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r0, 0x2200(%r31)
        cmpwi   %r0, 0
        beq     1f
        li      %r0, 0
        stw     %r0, 0x234C(%r31)
1:      lwz     %r4, 0x10(%r31)
        li      %r29, 60
        subi    %r4, %r4, 342
        cmplwi  %r4, 2
        bgt     2f
        li      %r29, 49
2:      lwz     %r0, 0x2340(%r31)
        cmpwi   %r0, 2
        ble     3f
        cmpw    %r0, %r29
        ble     4f
3:      cmpwi   %r0, 2
        bne     8f
        mr      %r3, %r30
        bl      ftBk_AttackHi4_YoyoCreateItem
        lwz     %r0, 0x222C(%r31)
        cmplwi  %r0, 0
        bne     8f
        mr      %r3, %r30
        bl      ft_8008A2BC
        li      %r3, 1
        b       9f
4:      lwz     %r28, 0x222C(%r31)
        yoyo_attrs %r27, %r28
        lwz     %r0, 0x2204(%r31)
        cmpwi   %r0, 1
        bne     5f
        li      %r0, 0
        stw     %r0, 0x2204(%r31)
        mr      %r3, %r28
        lfs     %f1, K1(%r2)
        bl      it_802BE5D8
        lfs     %f0, 0x18(%r27)
        stfs    %f0, 0x223C(%r31)
5:      lwz     %r0, 0x2204(%r31)
        cmpwi   %r0, 2
        bne     6f
        li      %r0, 0
        stw     %r0, 0x2204(%r31)
        mr      %r3, %r28
        lfs     %f1, K0(%r2)
        bl      it_802BE5D8
        lfs     %f0, K0(%r2)
        stfs    %f0, 0x223C(%r31)
        mr      %r3, %r31
        sound   3, 0x34B0
6:      lwz     %r4, 0x10(%r31)
        subi    %r4, %r4, 342
        cmplwi  %r4, 2
        bgt     61f
        lwz     %r5, 0x40(%r27)
        lwz     %r6, 0x44(%r27)
        b       62f
61:     lwz     %r5, 0x48(%r27)
        lwz     %r6, 0x4C(%r27)
62:     lwz     %r0, 0x2340(%r31)
        cmpw    %r0, %r5
        bne     63f
        lis     %r4, 0x803B
        addi    %r4, %r4, 0x75B0
        copy3   %r1, 0x14, %r4, 0
        mr      %r3, %r28
        addi    %r4, %r1, 0x14
        bl      it_802C0010
        lwz     %r4, 0x10(%r31)
        subi    %r4, %r4, 342
        cmplwi  %r4, 2
        bgt     64f
        mr      %r3, %r31
        sound   3, 0x34B3
        b       7f
64:     mr      %r3, %r31
        sound   3, 0x34AD
        b       7f
63:     cmpw    %r0, %r6
        bne     7f
        mr      %r3, %r28
        bl      it_802BFEC4
7:      lwz     %r0, 0x2340(%r31)
        cmpw    %r0, %r29
        bne     8f
        lwz     %r3, 0x222C(%r31)
        bl      it_802BE958
8:      li      %r3, 0
9:      lmw     %r27, 36(%r1)
        epilogue 56

        .org    0x8011599C - BASE
ftBk_AttackHi4_YoyoSetUnkRate:
        stwu    %r1, -40(%r1)
        lwz     %r4, 0x2C(%r3)
        lwz     %r5, 0x222C(%r4)
        cmplwi  %r5, 0
        beq     9f
        yoyo_attrs %r5, %r5
        lwz     %r3, 0x2340(%r4)
        to_single %f0, %r3, 0x20, %f1
        lwz     %r6, 0x2D4(%r4)
        lfs     %f1, 0xAC(%r6)
        lfs     %f2, 0x20(%r5)
        lfs     %f3, 0x1C(%r5)
        fsubs   %f3, %f2, %f3
        fdivs   %f0, %f0, %f1
        fmuls   %f0, %f3, %f0
        fsubs   %f0, %f2, %f0
        stfs    %f0, 0x223C(%r4)
9:      addi    %r1, %r1, 40
        blr

        .org    0x80115A08 - BASE
ftBk_AttackHi4_YoyoCreateItem:
        prologue 40
        stw     %r31, 36(%r1)
        stw     %r30, 32(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r3, 0x5E8(%r31)
        lwz     %r3, 0x2A0(%r3)
        li      %r4, 0
        addi    %r5, %r1, 0x14
        bl      lb_8000B1CC
        mr      %r3, %r30
        addi    %r4, %r1, 0x14
        lwz     %r5, 0x10(%r31)
        lfs     %f1, 0x2C(%r31)
        bl      it_802BE9D8
        stw     %r3, 0x222C(%r31)
        lwz     %r0, 0x222C(%r31)
        stw     %r0, 0x1984(%r31)
        lwz     %r0, 0x222C(%r31)
        cmplwi  %r0, 0
        beq     1f
        lis     %r3, 0x8011
        addi    %r3, %r3, 0x48F8
        lwz     %r0, 0x21E4(%r31)
        cmplwi  %r0, 0
        bne     2f
        stw     %r3, 0x21E4(%r31)
2:      lwz     %r0, 0x21DC(%r31)
        cmplwi  %r0, 0
        bne     1f
        stw     %r3, 0x21DC(%r31)
1:      lis     %r3, 0x8011
        addi    %r0, %r3, 0x5B50
        stw     %r0, 0x21D4(%r31)
        addi    %r0, %r3, 0x5B80
        stw     %r0, 0x21D8(%r31)
        lwz     %r31, 36(%r1)
        lwz     %r30, 32(%r1)
        epilogue 40

        .org    0x80115C74 - BASE
ftBk_AttackHi4_YoyoStartTimedRehit:
        stwu    %r1, -32(%r1)
        lwz     %r4, 0x2C(%r3)
        lwz     %r5, 0x2D4(%r4)
        lfs     %f0, 0xB4(%r5)
        fctiwz  %f0, %f0
        stfd    %f0, 24(%r1)
        lwz     %r0, 28(%r1)
        stw     %r0, 0x2344(%r4)
        addi    %r1, %r1, 32
        blr

        .org    0x80115C9C - BASE
ftBk_AttackHi4_Anim:
        prologue 64
        stw     %r31, 60(%r1)
        stw     %r30, 56(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r4, 0x2340(%r31)
        addi    %r0, %r4, 1
        stw     %r0, 0x2340(%r31)
        bl      ftBk_AttackHi4_YoyoThink_IsRemove
        cmpwi   %r3, 0
        bne     9f
        rehit
        lwz     %r0, 0x2340(%r31)
        cmpwi   %r0, 13
        bne     8f
        lwz     %r0, 0x2348(%r31)
        cmpwi   %r0, 0
        bne     8f
        obstruct K0, C1, C2, C3, 8f
        mr      %r3, %r30
        bl      ftBk_AttackHi4Charge_Enter
8:      mr      %r3, %r30
        bl      ftAnim_IsFramesRemaining
        cmpwi   %r3, 0
        bne     9f
        mr      %r3, %r30
        bl      ft_8008A2BC
9:      lwz     %r31, 60(%r1)
        lwz     %r30, 56(%r1)
        epilogue 64

        .org    0x80115F88 - BASE
ftBk_AttackHi4Charge_Anim:
        prologue 80
        stw     %r31, 76(%r1)
        stw     %r30, 72(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r4, 0x2340(%r31)
        addi    %r0, %r4, 1
        stw     %r0, 0x2340(%r31)
        lwz     %r3, 0x222C(%r31)
        cmplwi  %r3, 0
        beq     1f
        yoyo_attrs %r4, %r3
        lfs     %f2, 0x20(%r4)
        lfs     %f3, 0x1C(%r4)
        fsubs   %f3, %f2, %f3
        lwz     %r3, 0x2340(%r31)
        to_single %f0, %r3, 0x40, %f1
        lwz     %r5, 0x2D4(%r31)
        lfs     %f1, 0xAC(%r5)
        fdivs   %f0, %f0, %f1
        fmuls   %f0, %f3, %f0
        fsubs   %f0, %f2, %f0
        stfs    %f0, 0x223C(%r31)
1:      rehit
        lwz     %r3, 0x2340(%r31)
        to_single %f0, %r3, 0x40, %f1
        lwz     %r5, 0x2D4(%r31)
        lfs     %f1, 0xAC(%r5)
        fcmpo   %cr0, %f0, %f1
        cror    2, 1, 2
        bne     9f
        mr      %r3, %r30
        bl      ftBk_AttackHi4Release_Enter
9:      lwz     %r31, 76(%r1)
        lwz     %r30, 72(%r1)
        epilogue 80

        .org    0x8011620C - BASE
ftBk_AttackHi4Release_Anim:
        prologue 32
        stw     %r31, 28(%r1)
        stw     %r30, 24(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r4, 0x2340(%r31)
        addi    %r0, %r4, 1
        stw     %r0, 0x2340(%r31)
        bl      ftBk_AttackHi4_YoyoThink_IsRemove
        cmpwi   %r3, 0
        bne     9f
        rehit
        mr      %r3, %r30
        bl      ftAnim_IsFramesRemaining
        cmpwi   %r3, 0
        bne     9f
        mr      %r3, %r30
        bl      ft_8008A2BC
9:      lwz     %r31, 28(%r1)
        lwz     %r30, 24(%r1)
        epilogue 32

        .org    0x801162E0 - BASE
ftBk_AttackHi4Release_Phys:
        prologue 88
        stfd    %f31, 72(%r1)
        stw     %r31, 68(%r1)
        stw     %r30, 64(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        bl      ft_80084F3C
        lwz     %r3, 0x2340(%r31)
        cmpwi   %r3, 24
        blt     1f
        mr      %r3, %r30
        addi    %r4, %r1, 0x20
        bl      ftBk_AttackHi4_YoyoSetUnkPos
        copy3   %r31, 0x2230, %r1, 0x20
        b       9f
1:      to_single %f0, %r3, 0x38, %f1
        lfs     %f1, FOURTEEN(%r2)
        fsubs   %f0, %f0, %f1
        lfs     %f1, P01(%r2)
        fmuls   %f31, %f1, %f0
        lfs     %f0, ONE(%r2)
        fcmpo   %cr0, %f31, %f0
        cror    2, 1, 2
        bne     2f
        fmr     %f31, %f0
        b       3f
2:      lfs     %f0, ZERO(%r2)
        fcmpo   %cr0, %f31, %f0
        cror    2, 0, 2
        bne     3f
        fmr     %f31, %f0
3:      mr      %r3, %r30
        addi    %r4, %r1, 0x08
        bl      ftBk_AttackHi4_YoyoSetUnkPos
        copy3   %r1, 0x14, %r31, 0x2230
        lfs     %f0, ONE(%r2)
        fsubs   %f1, %f0, %f31
        .irp    c, 0, 4, 8
        lfs     %f2, 0x14+\c(%r1)
        fmuls   %f2, %f2, %f1
        lfs     %f3, 0x08+\c(%r1)
        fmadds  %f2, %f3, %f31, %f2
        stfs    %f2, 0x2230+\c(%r31)
        .endr
9:      lfd     %f31, 72(%r1)
        lwz     %r31, 68(%r1)
        lwz     %r30, 64(%r1)
        epilogue 88

        .org    0x80116638 - BASE
ftBk_AttackLw4_Anim:
        prologue 24
        stw     %r31, 20(%r1)
        stw     %r30, 16(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r4, 0x2340(%r31)
        addi    %r0, %r4, 1
        stw     %r0, 0x2340(%r31)
        bl      ftBk_AttackHi4_YoyoThink_IsRemove
        cmpwi   %r3, 0
        bne     9f
        mr      %r3, %r30
        bl      ftBk_AttackHi4_YoyoCheckTimedRehit
        lwz     %r0, 0x2340(%r31)
        cmpwi   %r0, 13
        bne     8f
        lwz     %r0, 0x2348(%r31)
        cmplwi  %r0, 0
        bne     8f
        mr      %r3, %r30
        bl      ftBk_AttackHi4_YoyoCheckNoObstruct
        cmpwi   %r3, 0
        beq     8f
        mr      %r3, %r30
        bl      ftBk_AttackLw4Charge_Enter
8:      mr      %r3, %r30
        bl      ftAnim_IsFramesRemaining
        cmpwi   %r3, 0
        bne     9f
        mr      %r3, %r30
        bl      ft_8008A2BC
9:      lwz     %r31, 20(%r1)
        lwz     %r30, 16(%r1)
        epilogue 24

        .org    0x80116798 - BASE
ftBk_AttackLw4Charge_Anim:
        prologue 48
        stw     %r31, 44(%r1)
        stw     %r30, 40(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r4, 0x2340(%r31)
        lwz     %r5, 0x2D4(%r31)
        addi    %r0, %r4, 1
        stw     %r0, 0x2340(%r31)
        bl      ftBk_AttackHi4_YoyoSetUnkRate
        mr      %r3, %r30
        bl      ftBk_AttackHi4_YoyoCheckTimedRehit
        lwz     %r3, 0x2340(%r31)
        to_single %f0, %r3, 0x20, %f1
        lwz     %r5, 0x2D4(%r31)
        lfs     %f1, 0xAC(%r5)
        fcmpo   %cr0, %f1, %f0
        cror    2, 0, 2
        bne     9f
        mr      %r3, %r30
        bl      ftBk_AttackLw4Release_Enter
9:      lwz     %r31, 44(%r1)
        lwz     %r30, 40(%r1)
        epilogue 48

        .org    0x80116958 - BASE
ftBk_AttackLw4Release_Anim:
        prologue 32
        stw     %r31, 28(%r1)
        mr      %r31, %r3
        lwz     %r5, 0x2C(%r3)
        lwz     %r4, 0x2340(%r5)
        addi    %r0, %r4, 1
        stw     %r0, 0x2340(%r5)
        bl      ftBk_AttackHi4_YoyoThink_IsRemove
        cmpwi   %r3, 0
        bne     9f
        mr      %r3, %r31
        bl      ftBk_AttackHi4_YoyoCheckTimedRehit
        mr      %r3, %r31
        bl      ftAnim_IsFramesRemaining
        cmpwi   %r3, 0
        bne     9f
        mr      %r3, %r31
        bl      ft_8008A2BC
9:      lwz     %r31, 28(%r1)
        epilogue 32

        .org    0x801169EC - BASE
ftBk_AttackLw4Release_Phys:
        prologue 32
        stw     %r31, 28(%r1)
        mr      %r31, %r3
        bl      ft_80084F3C
        lwz     %r4, 0x2C(%r31)
        lwz     %r3, 0x2340(%r4)
        cmpwi   %r3, 18
        ble     1f
        mr      %r3, %r31
        bl      ftBk_AttackHi4_YoyoSetHitPos
        b       9f
1:      to_single %f0, %r3, 0x10, %f1
        lfs     %f1, FOURTEEN(%r2)
        fsubs   %f0, %f0, %f1
        lfs     %f1, P02(%r2)
        fmuls   %f1, %f1, %f0
        lfs     %f0, ONE(%r2)
        fcmpo   %cr0, %f1, %f0
        cror    2, 1, 2
        bne     2f
        fmr     %f1, %f0
        b       3f
2:      lfs     %f0, ZERO(%r2)
        fcmpo   %cr0, %f1, %f0
        cror    2, 0, 2
        bne     3f
        fmr     %f1, %f0
3:      mr      %r3, %r31
        bl      ftBk_AttackHi4_YoyoSetHitPosUnk
9:      lwz     %r31, 28(%r1)
        epilogue 32
