# The falling tools' functions written from their steps at their guest
# addresses; their callees are host stand-ins or the unit's own ports.
        .set    BASE, 0x802EEFA8
        .include "item_pobbin_guest.inc"

# r28 = the variant's entry of the parameter block r29.
        .macro  entry
        lwz     %r28, 0xDD4(%r30)
        mulli   %r28, %r28, 28
        add     %r28, %r29, %r28
        addi    %r28, %r28, 0x10
        .endm

# The resting state's entry, in a frame of at least 56 bytes.
        .macro  rest_entry
        call    it_802756D0
        call    it_8026B3A8
        lfs     %f0, ZERO(%r2)
        stfs    %f0, 0x44(%r30)
        stfs    %f0, 0x40(%r30)
        lfs     %f1, 4(%r29)
        f2i     %r3, %f1, 16
        rlwinm  %r3, %r3, 0, 16, 30
        i2f     %f0, %r3, 24
        stfs    %f0, 0xD44(%r30)
        mr      %r3, %r31
        lwz     %r4, 0xDD4(%r30)
        addi    %r4, %r4, 5
        li      %r5, 2
        bl      Item_80268E5C
        .endm

# The matrix-dirty rule for the joint in \j.
        .macro  dirty j
        cmplwi  \j, 0
        beq     .Ln\@
        lwz     %r0, 0x14(\j)
        rlwinm. %r3, %r0, 0, 6, 6
        bne     .Ln\@
        rlwinm. %r3, %r0, 0, 8, 8
        bne     .Ly\@
        rlwinm. %r3, %r0, 0, 25, 25
        bne     .Ln\@
.Ly\@:  mr      %r3, \j
        bl      TUL_JObjSetMtxDirtySub
.Ln\@:
        .endm

        .macro  assert line, text
        lis     %r3, 0x804D
        addi    %r3, %r3, 0x5718
        li      %r4, \line
        .if     \text
        lis     %r5, 0x8040
        addi    %r5, %r5, -0x6D00
        .else
        lis     %r5, 0x804D
        addi    %r5, %r5, 0x5720
        .endif
        bl      __assert
        .endm

        .text
        .globl  it_802EEFA8
it_802EEFA8:
        stwu    %r1, -120(%r1)
        mflr    %r0
        stw     %r0, 124(%r1)
        stmw    %r30, 112(%r1)
        mr      %r30, %r4
        li      %r0, 230
        stw     %r0, 0x28(%r1)
        lwz     %r5, 0(%r3)
        lwz     %r6, 4(%r3)
        lwz     %r7, 8(%r3)
        stw     %r5, 0x40(%r1)
        stw     %r6, 0x44(%r1)
        stw     %r7, 0x48(%r1)
        lwz     %r5, 0(%r3)
        lwz     %r6, 4(%r3)
        lwz     %r7, 8(%r3)
        stw     %r5, 0x34(%r1)
        stw     %r6, 0x38(%r1)
        stw     %r7, 0x3C(%r1)
        frsp    %f0, %f1
        stfs    %f0, 0x58(%r1)
        li      %r0, 0
        sth     %r0, 0x5C(%r1)
        lfs     %f0, ZERO(%r2)
        stfs    %f0, 0x54(%r1)
        stfs    %f0, 0x50(%r1)
        stfs    %f0, 0x4C(%r1)
        stw     %r0, 0x20(%r1)
        lwz     %r0, 0x20(%r1)
        stw     %r0, 0x24(%r1)
        lbz     %r0, 0x64(%r1)
        li      %r5, 1
        rlwimi  %r0, %r5, 7, 24, 24
        stb     %r0, 0x64(%r1)
        li      %r0, 0
        stw     %r0, 0x60(%r1)
        addi    %r3, %r1, 0x20
        bl      Item_80268B18
        mr.     %r31, %r3
        beq     1f
        mr      %r4, %r30
        bl      it_802EF098
1:      mr      %r3, %r31
        lwz     %r0, 124(%r1)
        lmw     %r30, 112(%r1)
        mtlr    %r0
        addi    %r1, %r1, 120
        blr

        at      0x802EF074
        .globl  itTools_Logic22_DmgDealt
itTools_Logic22_DmgDealt:
        small
        bl      it_802EF320
        li      %r3, 0
        unsmall
        at      0x802EF098
        .globl  it_802EF098
it_802EF098:
        frame   40, 28
        mr      %r28, %r4
        stw     %r4, 0xDD4(%r30)
        lfs     %f1, 0(%r29)
        call    it_80275158
        li      %r0, 0
        stw     %r0, 0xD5C(%r30)
        lfs     %f0, ZERO(%r2)
        stfs    %f0, 0x40(%r30)
        mulli   %r5, %r28, 28
        add     %r5, %r29, %r5
        lfs     %f0, 0x10(%r5)
        fneg    %f0, %f0
        stfs    %f0, 0x44(%r30)
        call    it_8026B3A8
        mr      %r3, %r31
        mr      %r4, %r28
        li      %r5, 2
        bl      Item_80268E5C
        unframe 40, 28

        at      0x802EF128
        .globl  itTools_UnkMotion4_Anim
itTools_UnkMotion4_Anim:
        frame   56, 27
        stfd    %f31, 24(%r1)
        lwz     %r27, 0x28(%r31)
        cmplwi  %r27, 0
        bne     1f
        assert  745, 0
1:      entry
        lfs     %f1, 0x24(%r27)
        lfs     %f2, 0x0C(%r28)
        lfs     %f3, 0x2C(%r30)
        fmadds  %f31, %f2, %f3, %f1
        cmplwi  %r27, 0
        bne     2f
        assert  681, 0
2:      lwz     %r0, 0x14(%r27)
        rlwinm. %r0, %r0, 0, 14, 14
        beq     3f
        assert  682, 1
3:      stfs    %f31, 0x24(%r27)
        dirty   %r27
        lfs     %f1, 0xD44(%r30)
        lfs     %f0, ONE(%r2)
        fsubs   %f0, %f1, %f0
        stfs    %f0, 0xD44(%r30)
        lfs     %f1, 0xD44(%r30)
        lfs     %f0, ZERO(%r2)
        fcmpo   %cr0, %f1, %f0
        cror    2, 0, 2
        bne     4f
        stfs    %f0, 0xD44(%r30)
        call    it_802EF320
4:      li      %r3, 0
        lfd     %f31, 24(%r1)
        unframe 56, 27

        at      0x802EF27C
        .globl  itTools_UnkMotion4_Phys
itTools_UnkMotion4_Phys:
        small
        lwz     %r4, 0x2C(%r3)
        lwz     %r5, 0xC4(%r4)
        lwz     %r5, 4(%r5)
        lwz     %r6, 0xDD4(%r4)
        mulli   %r6, %r6, 28
        add     %r5, %r5, %r6
        lfs     %f1, 0x14(%r5)
        lfs     %f2, 0x18(%r5)
        bl      it_80272860
        unsmall

        .macro  moving_then target
        lwz     %r4, 0x2C(%r3)
        lfs     %f0, ZERO(%r2)
        lfs     %f1, 0x40(%r4)
        fcmpu   %cr0, %f1, %f0
        bne     1f
        lfs     %f1, 0x44(%r4)
        fcmpu   %cr0, %f1, %f0
        beq     \target
1:      bl      it_8026DAA8
        rlwinm. %r0, %r3, 0, 30, 31
        beq     \target
        .endm

        at      0x802EF2BC
        .globl  itTools_UnkMotion4_Coll
itTools_UnkMotion4_Coll:
        frame   32, 31
        moving_then 9f
        call    it_802EF320
9:      li      %r3, 0
        unframe 32, 31

        at      0x802EF320
        .globl  it_802EF320
it_802EF320:
        frame   56
        rest_entry
        unframe 56

        at      0x802EF3C4
        .globl  itTools_UnkMotion9_Anim
itTools_UnkMotion9_Anim:
        frame   32, 30
        lfs     %f1, 0xD44(%r30)
        lfs     %f0, ONE(%r2)
        fsubs   %f0, %f1, %f0
        stfs    %f0, 0xD44(%r30)
        lfs     %f1, 0xD44(%r30)
        lfs     %f0, ZERO(%r2)
        fcmpo   %cr0, %f1, %f0
        cror    2, 0, 2
        bne     1f
        stfs    %f0, 0xD44(%r30)
        li      %r3, 1
        b       9f
1:      f2i     %r0, %f1, 8
        rlwinm. %r0, %r0, 0, 30, 30
        beq     2f
        call    it_8026BB20
        mr      %r3, %r31
        lwz     %r4, 0xDD4(%r30)
        addi    %r4, %r4, 5
        lfs     %f1, ZERO(%r2)
        bl      it_80273670
        b       3f
2:      call    it_8026BB44
3:      li      %r3, 0
9:      unframe 32, 30

        at      0x802EF468
        .globl  itTools_UnkMotion9_Phys
itTools_UnkMotion9_Phys:
        blr
        at      0x802EF46C
        .globl  itTools_UnkMotion9_Coll
itTools_UnkMotion9_Coll:
        frame   64
        moving_then 9f
        rest_entry
9:      li      %r3, 0
        unframe 64

        at      0x802EF548
        .globl  it_802EF548
it_802EF548:
        frame   72, 26
        stfd    %f31, 40(%r1)
        entry
        lfs     %f1, 0x40(%r30)
        lfs     %f0, ZERO(%r2)
        fcmpo   %cr0, %f1, %f0
        bnl     1f
        lfs     %f1, 0x40(%r30)
        fneg    %f1, %f1
1:      lfs     %f0, 0x14(%r28)
        fcmpo   %cr0, %f1, %f0
        bgt     9f
        lfs     %f0, 0xD48(%r30)
        stfs    %f0, 0xD44(%r30)
        lwz     %r27, 0xCEC(%r30)
        lwz     %r26, 0xCA0(%r30)
        lfs     %f1, MINUS_ONE(%r2)
        lfs     %f0, 0xCCC(%r30)
        fmuls   %f31, %f1, %f0
        cmplwi  %r27, 0
        beq     3f
        mr      %r3, %r27
        bl      ftLib_IsFighter
        cmpwi   %r3, 0
        beq     9f
        mr      %r3, %r27
        addi    %r4, %r1, 0x10
        bl      ftLib_GetCameraBonePos
        lfs     %f1, 0x4C(%r30)
        lfs     %f0, 0x10(%r1)
        fcmpo   %cr0, %f1, %f0
        ble     2f
        lfs     %f31, ONE(%r2)
        b       3f
2:      lfs     %f31, MINUS_ONE(%r2)
3:      i2f     %f1, %r26, 24
        lfs     %f0, 8(%r29)
        fmuls   %f1, %f1, %f0
        lfs     %f0, 0x5E0(%r30)
        fadds   %f1, %f1, %f0
        lwz     %r0, 0x0C(%r29)
        stw     %r0, 36(%r1)
        lis     %r0, 0x4330
        stw     %r0, 32(%r1)
        lfd     %f2, 32(%r1)
        lfd     %f13, UNSIGNED_BIAS(%r2)
        fsubs   %f2, %f2, %f13
        fcmpo   %cr0, %f1, %f2
        ble     4f
        fmr     %f1, %f2
4:      bl      __cvt_fp2unsigned
        mr      %r4, %r3
        addi    %r3, %r30, 0x5D4
        mr      %r5, %r31
        bl      it_80272460
        lfs     %f1, 0x5E0(%r30)
        lfs     %f0, TEN(%r2)
        fsubs   %f1, %f1, %f0
        lfs     %f0, ONE(%r2)
        fadds   %f1, %f0, %f1
        lfs     %f0, 0x18(%r28)
        fmuls   %f1, %f1, %f0
        fmuls   %f1, %f31, %f1
        stfs    %f1, 0x40(%r30)
        lfs     %f0, 0(%r28)
        stfs    %f0, 0x44(%r30)
9:      lfd     %f31, 40(%r1)
        unframe 72, 26

        at      0x802EF700
        .globl  itTools_Logic22_DmgReceived
itTools_Logic22_DmgReceived:
        small
        bl      it_802EF548
        li      %r3, 0
        unsmall
        at      0x802EF724
        .globl  it_2725_Logic22_Clanked
it_2725_Logic22_Clanked:
        frame   64
        rest_entry
        li      %r3, 0
        unframe 64

        at      0x802EF7CC
        .globl  it_2725_Logic22_HitShield
it_2725_Logic22_HitShield:
        frame   64
        rest_entry
        li      %r3, 0
        unframe 64

        at      0x802EF874
        .globl  it_2725_Logic22_Absorbed
it_2725_Logic22_Absorbed:
        frame   72
        rest_entry
        lfs     %f0, ZERO(%r2)
        stfs    %f0, 0xD44(%r30)
        li      %r3, 0
        unframe 72

        at      0x802EF924
        .globl  itTools_Logic22_ShieldBounced
itTools_Logic22_ShieldBounced:
        small
        bl      itColl_BounceOffShield
        unsmall
        at      0x802EF944
        .globl  itTools_Logic22_Reflected
itTools_Logic22_Reflected:
        stwu    %r1, -40(%r1)
        mflr    %r0
        stw     %r0, 44(%r1)
        stfd    %f31, 32(%r1)
        stmw    %r29, 20(%r1)
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        lfd     %f1, PI(%r2)
        lfs     %f0, TWO(%r2)
        fdiv    %f31, %f1, %f0
        lwz     %r29, 0x28(%r31)
        call    it_80273030
        cmplwi  %r29, 0
        bne     1f
        assert  660, 0
1:      lwz     %r0, 0x14(%r29)
        rlwinm. %r0, %r0, 0, 14, 14
        beq     2f
        assert  661, 1
2:      frsp    %f0, %f31
        lfs     %f1, 0x2C(%r30)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x20(%r29)
        dirty   %r29
        li      %r3, 0
        lwz     %r0, 44(%r1)
        lfd     %f31, 32(%r1)
        lmw     %r29, 20(%r1)
        mtlr    %r0
        addi    %r1, %r1, 40
        blr
        at      0x802EFA24
        .globl  it_802EFA24
it_802EFA24:
        small
        bl      it_8026B894
        unsmall
        at      0x802EFA44
