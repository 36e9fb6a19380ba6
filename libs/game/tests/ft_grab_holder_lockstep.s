# The grab's animation chain, the pull's entry, the hold-distance check, the
# throw's input check and choice of victim state and rate, the forward
# throw's collision blocks and the release of a thrown fighter at their
# guest addresses, written from their steps.
        .globl  ftCo_Catch_Anim
        .globl  fn_800D9CE8
        .globl  fn_800DA054
        .globl  ftCo_800DD1E4
        .globl  ftCo_800DD4B0
        .globl  ftCo_ThrowF_Coll
        .globl  ftCo_800DDDE4
        .text
        .set    BASE, 0x800D8CC8
        .set    CD, -0x514C
        .set    ZERO, -0x7000
        .set    ONE, -0x6FFC
        .set    BIAS, -0x6FF8
        .set    HALF, -0x6FF0
        .include "sub24d_guest.inc"

        # The unit's inline joint translation: \v's 12 bytes into joint \j,
        # asserted non-null, then marked dirty unless it keeps its matrix.
        .macro  translate j, v
        cmplwi  \j, 0
        bne     101f
        lis     %r3, 0x804D
        addi    %r3, %r3, 0x3D68
        li      %r4, 916
        addi    %r5, %r3, 8
        bl      __assert
101:    cmplwi  \v, 0
        bne     102f
        lis     %r3, 0x804D
        addi    %r3, %r3, 0x3D68
        li      %r4, 917
        lis     %r5, 0x803C
        addi    %r5, %r5, 0x70E0
        bl      __assert
102:    lwz     %r0, 0(\v)
        stw     %r0, 0x38(\j)
        lwz     %r0, 4(\v)
        stw     %r0, 0x3C(\j)
        lwz     %r0, 8(\v)
        stw     %r0, 0x40(\j)
        cmplwi  \j, 0
        beq     103f
        lwz     %r0, 0x14(\j)
        rlwinm. %r0, %r0, 0, 6, 6
        bne     103f
        lwz     %r0, 0x14(\j)
        rlwinm. %r0, %r0, 0, 8, 8
        bne     104f
        lwz     %r0, 0x14(\j)
        rlwinm. %r0, %r0, 0, 25, 25
        bne     103f
104:    mr      %r3, \j
        bl      TUL_JObjSetMtxDirtySub
103:
        .endm

start:
ftCo_Catch_Anim:
        enter   32
        stw     %r31, 28(%r1)
        mr      %r31, %r3
        bl      fn_800D8EC8
        cmpwi   %r3, 0
        bne     1f
        mr      %r3, %r31
        bl      fn_800D9558
        cmpwi   %r3, 0
        bne     1f
        mr      %r3, %r31
        bl      ftAnim_IsFramesRemaining
        cmpwi   %r3, 0
        bne     1f
        mr      %r3, %r31
        bl      ft_8008A2BC
1:      lwz     %r0, 36(%r1)
        lwz     %r31, 28(%r1)
        addi    %r1, %r1, 32
        mtlr    %r0
        blr

        pad_to  0x800D9CE8
fn_800D9CE8:
        enter   88
        stw     %r31, 0x54(%r1)
        stw     %r30, 0x50(%r1)
        stw     %r29, 0x4C(%r1)
        stw     %r28, 0x48(%r1)
        stfd    %f31, 0x40(%r1)
        stfd    %f30, 0x38(%r1)
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        lfs     %f0, ZERO(%r2)
        stfs    %f0, 0xEC(%r30)
        lfs     %f31, 0x894(%r30)
        lwz     %r0, 0x10(%r30)
        li      %r29, 215
        cmpwi   %r0, 212
        bne     5f
        li      %r29, 213
        lwz     %r0, 0x4(%r30)
        cmpwi   %r0, 14
        bne     5f
        lwz     %r28, 0x2D4(%r30)
        lfs     %f0, 0x124(%r28)
        fcmpo   %cr0, %f31, %f0
        cror    2, 1, 2
        bne     5f
        lfs     %f0, 0x128(%r28)
        fcmpo   %cr0, %f31, %f0
        bge     5f
        lfs     %f0, 0x124(%r28)
        fsubs   %f30, %f31, %f0
        fmr     %f1, %f30
        mr      %r3, %r31
        bl      ftAnim_SetAnimRate
        mr      %r3, %r31
        bl      ftAnim_8006EBA4
        fctiwz  %f0, %f30
        stfd    %f0, 0x30(%r1)
        lwz     %r3, 0x34(%r1)
        addi    %r3, %r3, 0x12C
        lbzx    %r0, %r28, %r3
        lis     %r3, 0x4330
        stw     %r3, 0x28(%r1)
        stw     %r0, 0x2C(%r1)
        lfd     %f1, 0x28(%r1)
        lfd     %f0, BIAS(%r2)
        fsubs   %f31, %f1, %f0
5:      lwz     %r0, 0x4(%r30)
        cmpwi   %r0, 6
        beq     6f
        cmpwi   %r0, 20
        beq     6f
        cmpwi   %r0, 13
        beq     7f
        lwz     %r3, 0x10C(%r30)
        lwz     %r3, 8(%r3)
        lbz     %r0, 0x11(%r3)
        lwz     %r3, 0x5E8(%r30)
        slwi    %r0, %r0, 4
        lwzx    %r28, %r3, %r0
        b       8f
6:      lwz     %r28, 0x2238(%r30)
        mr      %r3, %r28
        bl      it_802A7840
        lwz     %r3, 0x2C(%r28)
        lwz     %r28, 0xDE0(%r3)
        b       8f
7:      lwz     %r28, 0x223C(%r30)
        mr      %r3, %r28
        bl      it_802BAA94
        lwz     %r3, 0x2C(%r28)
        lwz     %r28, 0xDE0(%r3)
8:      stw     %r28, 0x2358(%r30)
        li      %r0, 0
        stw     %r0, 0x2210(%r30)
        mr      %r3, %r31
        mr      %r4, %r29
        li      %r5, 0x4000
        fmr     %f1, %f31
        lfs     %f2, ONE(%r2)
        lfs     %f3, ZERO(%r2)
        li      %r6, 0
        bl      Fighter_ChangeMotionState
        lis     %r3, 0x800DA190@ha
        addi    %r3, %r3, 0x800DA190@l
        stw     %r3, 0x21B0(%r30)
        lbz     %r0, 0x221B(%r30)
        rlwinm  %r0, %r0, 0, 0, 30
        stb     %r0, 0x221B(%r30)
        lwz     %r0, 0x5C(%r1)
        lfd     %f31, 0x40(%r1)
        lfd     %f30, 0x38(%r1)
        lwz     %r31, 0x54(%r1)
        lwz     %r30, 0x50(%r1)
        lwz     %r29, 0x4C(%r1)
        lwz     %r28, 0x48(%r1)
        addi    %r1, %r1, 88
        mtlr    %r0
        blr

        pad_to  0x800DA054
fn_800DA054:
        enter   120
        stw     %r31, 0x74(%r1)
        stw     %r30, 0x70(%r1)
        stw     %r29, 0x6C(%r1)
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        lwz     %r3, 0x1A58(%r30)
        lwz     %r29, 0x2C(%r3)
        lbz     %r0, 0x2226(%r29)
        rlwinm. %r0, %r0, 27, 31, 31
        bne     9f
        lwz     %r3, 0x2358(%r30)
        li      %r4, 0
        addi    %r5, %r1, 0x38
        bl      lb_8000B1CC
        mr      %r3, %r29
        li      %r4, 2
        bl      ftParts_GetBoneIndex
        lwz     %r4, 0x5E8(%r29)
        slwi    %r0, %r3, 4
        lwzx    %r3, %r4, %r0
        li      %r4, 0
        addi    %r5, %r1, 0x44
        bl      lb_8000B1CC
        lfs     %f1, 0x48(%r1)
        lfs     %f0, 0x3C(%r1)
        fsubs   %f2, %f1, %f0
        lfs     %f1, 0x44(%r1)
        lfs     %f0, 0x38(%r1)
        fsubs   %f3, %f1, %f0
        lfs     %f0, 0x2170(%r30)
        fadds   %f2, %f2, %f0
        lfs     %f0, 0x2C(%r30)
        fmuls   %f4, %f3, %f0
        lwz     %r3, CD(%r13)
        lfs     %f0, 0x34C(%r3)
        fcmpo   %cr0, %f4, %f0
        ble     1f
        mr      %r3, %r31
        li      %r4, 1
        bl      ftCo_800DA698
        b       9f
1:      fabs    %f1, %f2
        lfs     %f0, 0x350(%r3)
        fcmpo   %cr0, %f1, %f0
        ble     2f
        mr      %r3, %r31
        li      %r4, 1
        bl      ftCo_800DA698
        b       9f
2:      lfs     %f0, ZERO(%r2)
        fcmpo   %cr0, %f4, %f0
        bge     9f
        fabs    %f1, %f3
        lfs     %f0, 0x118(%r30)
        fcmpo   %cr0, %f0, %f1
        bge     3f
        fmr     %f1, %f0
3:      lfs     %f0, ZERO(%r2)
        fcmpo   %cr0, %f3, %f0
        ble     4f
        stfs    %f1, 0xEC(%r30)
        b       9f
4:      fneg    %f0, %f1
        stfs    %f0, 0xEC(%r30)
9:      lwz     %r0, 0x7C(%r1)
        lwz     %r31, 0x74(%r1)
        lwz     %r30, 0x70(%r1)
        lwz     %r29, 0x6C(%r1)
        addi    %r1, %r1, 120
        mtlr    %r0
        blr

        pad_to  0x800DD1E4
ftCo_800DD1E4:
        enter   32
        stw     %r31, 0x1C(%r1)
        stw     %r30, 0x18(%r1)
        stw     %r29, 0x14(%r1)
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        lwz     %r29, 0x10(%r30)
        lwz     %r3, CD(%r13)
        lfs     %f1, 0x98(%r3)
        lfs     %f0, 0x628(%r30)
        fcmpo   %cr0, %f1, %f0
        ble     1f
        lfs     %f0, 0x620(%r30)
        fcmpo   %cr0, %f1, %f0
        cror    2, 0, 2
        beq     2f
1:      fneg    %f2, %f1
        lfs     %f0, 0x628(%r30)
        fcmpo   %cr0, %f0, %f2
        ble     3f
        lfs     %f0, 0x620(%r30)
        fcmpo   %cr0, %f2, %f0
        cror    2, 1, 2
        bne     3f
2:      lfs     %f1, 0x620(%r30)
        lfs     %f0, 0x2C(%r30)
        fmuls   %f1, %f1, %f0
        lfs     %f0, ZERO(%r2)
        fcmpo   %cr0, %f1, %f0
        ble     4f
        li      %r29, 219
        b       20f
4:      li      %r29, 220
        b       20f
3:      mr      %r3, %r30
        bl      ftCo_800DF7F4
        cmpwi   %r3, 0
        beq     5f
        lfs     %f1, 0x638(%r30)
        lfs     %f0, 0x2C(%r30)
        fmuls   %f1, %f1, %f0
        lfs     %f0, ZERO(%r2)
        fcmpo   %cr0, %f1, %f0
        ble     6f
        li      %r29, 219
        b       20f
6:      li      %r29, 220
        b       20f
5:      lwz     %r3, CD(%r13)
        lfs     %f1, 0xAC(%r3)
        lfs     %f0, 0x62C(%r30)
        fcmpo   %cr0, %f1, %f0
        ble     7f
        lfs     %f0, 0x624(%r30)
        fcmpo   %cr0, %f1, %f0
        cror    2, 0, 2
        beq     8f
7:      mr      %r3, %r30
        bl      ftCo_800DF844
        cmpwi   %r3, 0
        beq     9f
8:      li      %r29, 221
        b       20f
9:      lwz     %r3, CD(%r13)
        lfs     %f1, 0xB0(%r3)
        lfs     %f0, 0x62C(%r30)
        fcmpo   %cr0, %f1, %f0
        bge     10f
        lfs     %f0, 0x624(%r30)
        fcmpo   %cr0, %f1, %f0
        cror    2, 1, 2
        beq     11f
10:     mr      %r3, %r30
        bl      ftCo_800DF878
        cmpwi   %r3, 0
        beq     20f
11:     li      %r29, 222
20:     lwz     %r0, 0x10(%r30)
        cmpw    %r29, %r0
        bne     21f
        li      %r3, 0
        b       22f
21:     mr      %r3, %r31
        mr      %r4, %r29
        bl      ftCo_800DD4B0
        li      %r3, 1
22:     lwz     %r0, 0x24(%r1)
        lwz     %r31, 0x1C(%r1)
        lwz     %r30, 0x18(%r1)
        lwz     %r29, 0x14(%r1)
        addi    %r1, %r1, 32
        mtlr    %r0
        blr

        pad_to  0x800DD4B0
ftCo_800DD4B0:
        enter   8
        lwz     %r6, 0x2C(%r3)
        lwz     %r5, 0x1A58(%r6)
        lwz     %r7, 0x2C(%r5)
        lwz     %r5, 0x10C(%r6)
        lwz     %r5, 0(%r5)
        lbz     %r0, 0x180(%r5)
        subi    %r5, %r4, 219
        li      %r8, 1
        slw     %r5, %r8, %r5
        and.    %r0, %r0, %r5
        beq     1f
        lfs     %f1, ONE(%r2)
        b       2f
1:      lwz     %r5, 0x10C(%r7)
        lwz     %r5, 0(%r5)
        lfs     %f0, 0x88(%r5)
        lwz     %r8, CD(%r13)
        lfs     %f2, 0x37C(%r8)
        fmuls   %f0, %f0, %f2
        lfs     %f1, ONE(%r2)
        fdivs   %f1, %f1, %f0
2:      cmpwi   %r4, 222
        bne     5f
        li      %r5, 242
        lwz     %r0, 4(%r6)
        cmpwi   %r0, 31
        beq     3f
        cmpwi   %r0, 5
        bne     6f
3:      lwz     %r0, 4(%r7)
        cmpwi   %r0, 9
        beq     4f
        cmpwi   %r0, 19
        bne     6f
4:      li      %r5, 243
        b       6f
5:      addi    %r5, %r4, 20
6:      bl      ftCo_800DD398
        leave   8

        pad_to  0x800DD990
ftCo_ThrowF_Coll:
        enter   8
        lwz     %r4, 0x2C(%r3)
        lwz     %r0, 0xE0(%r4)
        cmpwi   %r0, 1
        bne     5f
        lwz     %r0, 0x2344(%r4)
        cmpwi   %r0, 0
        beq     2f
        lis     %r4, fn_800DD568@ha
        addi    %r4, %r4, fn_800DD568@l
        bl      ft_80083C00
        b       9f
2:      lwz     %r0, 0x2348(%r4)
        cmpwi   %r0, 0
        bne     3f
        lis     %r4, fn_800DD6E4@ha
        addi    %r4, %r4, fn_800DD6E4@l
        lis     %r5, fn_800DD5EC@ha
        addi    %r5, %r5, fn_800DD5EC@l
        bl      ft_80083CE4
        b       9f
3:      bl      ft_80083B68
        b       9f
5:      lis     %r4, fn_800DD684@ha
        addi    %r4, %r4, fn_800DD684@l
        bl      ft_800841B8
9:      leave   8

        pad_to  0x800DDDE4
ftCo_800DDDE4:
        enter   144
        stfd    %f31, 0x68(%r1)
        stfd    %f30, 0x60(%r1)
        stmw    %r24, 0x70(%r1)
        mr      %r26, %r3
        mr      %r25, %r4
        mr      %r27, %r5
        lwz     %r31, 0x2C(%r3)
        lwz     %r30, 0x2C(%r4)
        lbz     %r0, 0x221B(%r31)
        rlwinm. %r0, %r0, 0, 31, 31
        beq     1f
        mr      %r29, %r30
        mr      %r28, %r31
        b       2f
1:      mr      %r29, %r31
        mr      %r28, %r30
2:      li      %r0, 0
        stw     %r0, 0x1A5C(%r31)
        stw     %r0, 0x1A58(%r31)
        lbz     %r0, 0x221B(%r31)
        rlwinm  %r0, %r0, 0, 30, 28
        stb     %r0, 0x221B(%r31)
        lbz     %r0, 0x221B(%r31)
        rlwinm  %r0, %r0, 0, 0, 30
        stb     %r0, 0x221B(%r31)
        mr      %r3, %r26
        mr      %r4, %r25
        lfs     %f1, 0xE00(%r31)
        bl      ftColl_8007891C
        lwz     %r0, 0x1988(%r30)
        cmplwi  %r0, 0
        beq     3f
        mr      %r3, %r25
        li      %r4, 0
        bl      ftColl_8007B62C
3:      mr      %r3, %r29
        li      %r4, 52
        bl      ftParts_GetBoneIndex
        lwz     %r4, 0x5E8(%r29)
        slwi    %r0, %r3, 4
        lwzx    %r3, %r4, %r0
        li      %r4, 0
        addi    %r5, %r1, 0x4C
        bl      lb_8000B1CC
        mr      %r3, %r25
        bl      ftColl_8007B868
        cmpwi   %r3, 0
        beq     4f
        lfs     %f0, ZERO(%r2)
        b       5f
4:      lfs     %f0, 0xE00(%r31)
5:      stfs    %f0, 0x48(%r1)
        mr      %r3, %r30
        addi    %r4, %r1, 0x48
        bl      ftColl_80076640
        lbz     %r3, 0xC(%r30)
        bl      Player_GetDefenseRatio
        fmr     %f31, %f1
        lbz     %r3, 0xC(%r31)
        bl      Player_GetAttackRatio
        fmr     %f30, %f1
        bl      gm_8016B248
        fmr     %f2, %f30
        fmr     %f3, %f31
        lwz     %r3, CD(%r13)
        lfs     %f4, 0x10C(%r3)
        mr      %r3, %r30
        addi    %r4, %r31, 0xDF4
        lwz     %r5, 0xDFC(%r31)
        bl      ftColl_80079AB0
        stfs    %f1, 0x1850(%r30)
        lwz     %r0, 0xE14(%r31)
        stw     %r0, 0x1848(%r30)
        lfs     %f0, 0x2C(%r31)
        fneg    %f0, %f0
        stfs    %f0, 0x1844(%r30)
        li      %r0, 1
        stw     %r0, 0x184C(%r30)
        lwz     %r0, 0x4C(%r1)
        stw     %r0, 0x1854(%r30)
        lwz     %r0, 0x50(%r1)
        stw     %r0, 0x1858(%r30)
        lwz     %r0, 0x54(%r1)
        stw     %r0, 0x185C(%r30)
        lwz     %r0, 0xE24(%r31)
        stw     %r0, 0x1860(%r30)
        mr      %r3, %r26
        mr      %r4, %r25
        addi    %r5, %r30, 0x1844
        bl      ftColl_80078710
        lfs     %f0, 0xE00(%r31)
        fctiwz  %f0, %f0
        stfd    %f0, 0x58(%r1)
        lwz     %r4, 0x5C(%r1)
        mr      %r3, %r31
        bl      ftCommon_8007EE0C
        mr      %r3, %r30
        bl      ftCo_Damage_CalcKnockback
        mr      %r3, %r28
        bl      ftCommon_8007D5D4
        lbz     %r0, 0x2226(%r28)
        rlwinm. %r0, %r0, 27, 31, 31
        beq     90f
        mr      %r3, %r28
        li      %r4, 2
        bl      ftParts_GetBoneIndex
        lwz     %r4, 0x5E8(%r28)
        slwi    %r0, %r3, 4
        lwzx    %r24, %r4, %r0
        mr      %r3, %r24
        bl      lb_8000C390
        lbz     %r0, 0x2226(%r28)
        rlwinm  %r0, %r0, 0, 27, 25
        stb     %r0, 0x2226(%r28)
        mr      %r7, %r24
        addi    %r6, %r28, 0x2174
        translate %r7, %r6
        cmpwi   %r27, 0
        beq     6f
        lfs     %f0, 0x1A78(%r28)
        lfs     %f1, 0x38(%r28)
        fmuls   %f0, %f0, %f1
        lfs     %f1, 0x2C(%r28)
        lfs     %f2, 0x4C(%r1)
        fmadds  %f0, %f1, %f0, %f2
        stfs    %f0, 0x4C(%r1)
        lfs     %f0, 0x1A74(%r28)
        lfs     %f1, 0x38(%r28)
        lfs     %f2, 0x50(%r1)
        fmadds  %f0, %f0, %f1, %f2
        stfs    %f0, 0x50(%r1)
        lfs     %f0, ZERO(%r2)
        stfs    %f0, 0x54(%r1)
6:      lwz     %r3, 0(%r28)
        lwz     %r24, 0x28(%r3)
        lfs     %f2, ZERO(%r2)
        lfs     %f0, 0xB0(%r29)
        fadds   %f0, %f2, %f0
        stfs    %f0, 0x3C(%r1)
        lfs     %f0, 0x798(%r29)
        lfs     %f1, 0x7A0(%r29)
        fadds   %f0, %f0, %f1
        lfs     %f1, HALF(%r2)
        fmuls   %f0, %f1, %f0
        lfs     %f1, 0xB4(%r29)
        fadds   %f0, %f1, %f0
        stfs    %f0, 0x40(%r1)
        lfs     %f0, 0xB8(%r29)
        fadds   %f0, %f2, %f0
        stfs    %f0, 0x44(%r1)
        lwz     %r0, 0x3C(%r1)
        stw     %r0, 0x70C(%r28)
        lwz     %r0, 0x40(%r1)
        stw     %r0, 0x710(%r28)
        lwz     %r0, 0x44(%r1)
        stw     %r0, 0x714(%r28)
        addi    %r3, %r28, 0x6F0
        bl      mpColl_80043670
        lwz     %r0, 0x4C(%r1)
        stw     %r0, 0x6F4(%r28)
        lwz     %r0, 0x50(%r1)
        stw     %r0, 0x6F8(%r28)
        lwz     %r0, 0x54(%r1)
        stw     %r0, 0x6FC(%r28)
        mr      %r7, %r24
        addi    %r6, %r1, 0x4C
        translate %r7, %r6
        mr      %r3, %r28
        bl      ftCommon_UnlockECB
        addi    %r3, %r28, 0x6F0
        bl      mpColl_800471F8
        lwz     %r0, 0x6F4(%r28)
        stw     %r0, 0xB0(%r28)
        lwz     %r0, 0x6F8(%r28)
        stw     %r0, 0xB4(%r28)
        lwz     %r0, 0x6FC(%r28)
        stw     %r0, 0xB8(%r28)
        mr      %r7, %r24
        addi    %r6, %r28, 0xB0
        translate %r7, %r6
90:     li      %r0, 0
        stw     %r0, 0x1A5C(%r30)
        stw     %r0, 0x1A58(%r30)
        lbz     %r0, 0x221B(%r30)
        rlwinm  %r0, %r0, 0, 0, 30
        stb     %r0, 0x221B(%r30)
        lmw     %r24, 0x70(%r1)
        lfd     %f31, 0x68(%r1)
        lfd     %f30, 0x60(%r1)
        lwz     %r0, 0x94(%r1)
        addi    %r1, %r1, 144
        mtlr    %r0
        blr
