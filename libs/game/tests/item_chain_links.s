# The chain's creation of its links and its release written from their
# steps at their guest addresses, for the lockstep test: the list built
# from the handle to the tip, the links freed newest first when a GObj
# cannot be made, the release from the tip, state 4's animation callback
# and the event that forgets the owner.
        .set    BASE, 0x802BAF2C

        .include "item_kind_guest.inc"

# The release of the chain item whose Item is in r31 (GObj r30).
        .macro  release
        lwz     %r3, 0x518(%r31)
        cmpwi   %r3, 0
        beq     7f
        lwz     %r3, 0x518(%r31)
        bl      ftVm_SpecialS_80110E4C
7:      li      %r0, 0
        stw     %r0, 0x518(%r31)
        stw     %r0, 0xDDC(%r31)
        lwz     %r29, 0xDD4(%r31)
8:      cmpwi   %r29, 0
        beq     9f
        lwz     %r3, 0x1D0(%r29)
        lwz     %r29, 4(%r29)
        bl      TUL_GObjFree
        b       8b
9:
        .endm

        .text
        .globl  it_802BAF2C
it_802BAF2C:
        stwu    %r1, -80(%r1)
        mflr    %r0
        stw     %r0, 84(%r1)
        stmw    %r22, 40(%r1)
        mr      %r31, %r3
        mr      %r30, %r4
        lwz     %r3, 0xC4(%r31)
        lwz     %r29, 4(%r3)            # attributes
        lis     %r3, 0x803B
        ori     %r3, %r3, 0x8680
        lwz     %r0, 0(%r3)
        stw     %r0, 20(%r1)
        lwz     %r0, 4(%r3)
        stw     %r0, 24(%r1)
        lwz     %r0, 8(%r3)
        stw     %r0, 28(%r1)
        li      %r28, 0                 # i
        li      %r27, 0                 # prev
1:      lwz     %r0, 0(%r29)
        cmpw    %r28, %r0
        bge     20f
        li      %r3, 7
        li      %r4, 10
        li      %r5, 0
        bl      GObj_Create
        mr.     %r23, %r3
        bne     3f
2:      cmpwi   %r27, 0
        beq     21f
        lwz     %r3, 0x1D0(%r27)
        lwz     %r27, 4(%r27)
        bl      TUL_GObjFree
        b       2b
3:      lis     %r3, 0x804A
        ori     %r3, %r3, 0x0C38
        bl      TUL_ObjAlloc
        mr      %r22, %r3
        mr      %r3, %r23
        mr      %r4, %r22
        bl      it_80275328
        mr      %r3, %r23
        li      %r4, 6
        lis     %r5, 0x802A
        ori     %r5, %r5, 0x2474
        mr      %r6, %r22
        bl      GObj_InitUserData
        cmpwi   %r28, 0
        bne     4f
        li      %r0, 0
        stw     %r0, 4(%r22)
        mr      %r26, %r22
        b       6f
4:      lwz     %r3, 0(%r29)
        addi    %r3, %r3, -1
        cmpw    %r28, %r3
        bne     5f
        stw     %r22, 0(%r27)
        li      %r0, 0
        stw     %r0, 0(%r22)
        stw     %r27, 4(%r22)
        mr      %r25, %r22
        b       6f
5:      stw     %r22, 0(%r27)
        stw     %r27, 4(%r22)
6:      stw     %r30, 0x1D4(%r22)
        stw     %r23, 0x1D0(%r22)
        .irp    o, 0, 4, 8
        lwz     %r0, 20+\o(%r1)
        stw     %r0, 8+\o(%r22)
        .endr
        .irp    o, 0, 4, 8
        lwz     %r0, 20+\o(%r1)
        stw     %r0, 0x14+\o(%r22)
        .endr
        lbz     %r0, 0x2C(%r22)
        rlwinm  %r0, %r0, 0, 25, 23
        stb     %r0, 0x2C(%r22)
        mr      %r3, %r22
        lis     %r4, 0x804E
        lfs     %f1, -0x2F20(%r4)       # 0x804DD0E0
        bl      it_802A24D0
        lwz     %r3, 0(%r29)
        addi    %r3, %r3, -1
        cmpw    %r28, %r3
        lwz     %r3, 0x64(%r29)
        bne     10f
        lwz     %r3, 0x68(%r29)
10:     bl      TUL_JObjLoadJoint
        mr      %r5, %r3
        mr      %r3, %r23
        lis     %r4, 0x804D
        lbz     %r4, 0x7849(%r4)
        bl      TUL_GObjObject_80390A70
        lwz     %r3, 0(%r29)
        addi    %r3, %r3, -1
        cmpw    %r28, %r3
        lis     %r4, 0x802A
        ori     %r4, %r4, 0x24A0
        bne     11f
        lis     %r4, 0x8039
        ori     %r4, %r4, 0x1070
11:     mr      %r3, %r23
        li      %r5, 6
        li      %r6, 0
        bl      GObj_SetupGXLink
        lwz     %r3, 0(%r29)
        addi    %r3, %r3, -1
        cmpw    %r28, %r3
        bne     12f
        lwz     %r24, 0x28(%r23)
12:     mr      %r27, %r22
        addi    %r28, %r28, 1
        b       1b
20:     stw     %r25, 0xDD4(%r31)
        mr      %r3, %r24
        stw     %r26, 0xDD8(%r31)
        b       22f
21:     li      %r3, 0
22:     lmw     %r22, 40(%r1)
        lwz     %r0, 84(%r1)
        mtlr    %r0
        addi    %r1, %r1, 80
        blr

        at      0x802BB20C
        .globl  it_802BB20C
it_802BB20C:
        stwu    %r1, -32(%r1)
        mflr    %r0
        stw     %r0, 36(%r1)
        stmw    %r29, 20(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        cmpwi   %r31, 0
        beq     1f
        release
        mr      %r3, %r30
        bl      Item_8026A8EC
1:      lmw     %r29, 20(%r1)
        lwz     %r0, 36(%r1)
        mtlr    %r0
        addi    %r1, %r1, 32
        blr

        at      0x802BB290
        .globl  itVimmelChain_Spawn
itVimmelChain_Spawn:
        stwu    %r1, -168(%r1)
        mflr    %r0
        stw     %r0, 172(%r1)
        stmw    %r27, 148(%r1)
        mr      %r31, %r3
        lwz     %r29, 0x2C(%r3)         # Fighter
        li      %r0, 97
        stw     %r0, 0x40+8(%r1)
        .irp    o, 0, 4, 8
        lwz     %r0, \o(%r4)
        stw     %r0, 0x40+0x20+\o(%r1)
        .endr
        .irp    o, 0, 4, 8
        lwz     %r0, 0x40+0x20+\o(%r1)
        stw     %r0, 0x40+0x14+\o(%r1)
        .endr
        stfs    %f1, 0x40+0x38(%r1)
        li      %r0, 0
        sth     %r0, 0x40+0x3C(%r1)
        lis     %r3, 0x804E
        lfs     %f0, -0x2F28(%r3)       # 0x804DD0D8
        stfs    %f0, 0x40+0x34(%r1)
        stfs    %f0, 0x40+0x30(%r1)
        stfs    %f0, 0x40+0x2C(%r1)
        stw     %r31, 0x40(%r1)
        lwz     %r0, 0x40(%r1)
        stw     %r0, 0x40+4(%r1)
        lbz     %r0, 0x40+0x44(%r1)
        ori     %r0, %r0, 0x80
        stb     %r0, 0x40+0x44(%r1)
        li      %r0, 0
        stw     %r0, 0x40+0x40(%r1)
        addi    %r3, %r1, 0x40
        bl      Item_80268B18
        mr.     %r28, %r3
        beq     2f
        lwz     %r27, 0x2C(%r28)
        stw     %r31, 0xDDC(%r27)
        li      %r0, 0
        stw     %r0, 0xDE4(%r27)
        stw     %r0, 0xDE8(%r27)
        lis     %r3, 0x804E
        lfs     %f0, -0x2F28(%r3)
        addi    %r4, %r27, 0xDF0
        li      %r0, 15
        mtctr   %r0
1:      stfs    %f0, 8(%r4)
        stfs    %f0, 4(%r4)
        stfs    %f0, 0(%r4)
        addi    %r4, %r4, 12
        bdnz    1b
        lwz     %r3, 0x28(%r28)
        bl      it_80272A3C
        mr      %r3, %r27
        lwz     %r4, 0x5E8(%r29)
        lwz     %r4, 0x1A0(%r4)
        bl      it_802BAF2C
        mr      %r3, %r28
        mr      %r4, %r31
        li      %r5, 26
        bl      Item_8026AB54
        mr      %r3, %r28
2:      lmw     %r27, 148(%r1)
        lwz     %r0, 172(%r1)
        mtlr    %r0
        addi    %r1, %r1, 168
        blr

        at      0x802BB880
        .globl  itVimmelchain_UnkMotion4_Anim
itVimmelchain_UnkMotion4_Anim:
        stwu    %r1, -40(%r1)
        mflr    %r0
        stw     %r0, 44(%r1)
        stmw    %r29, 28(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r3, 0x518(%r31)
        cmpwi   %r3, 0
        beq     1f
        bl      ftLib_GetMotionId
        addi    %r3, %r3, -349
        cmplwi  %r3, 6
        li      %r3, 0
        blt     2f
1:      release
        li      %r3, 1
2:      lmw     %r29, 28(%r1)
        lwz     %r0, 44(%r1)
        mtlr    %r0
        addi    %r1, %r1, 40
        blr

        at      0x802BD10C
        .globl  itVimmelChain_Logic54_EvtUnk
itVimmelChain_Logic54_EvtUnk:
        stwu    %r1, -32(%r1)
        mflr    %r0
        stw     %r0, 36(%r1)
        stmw    %r30, 24(%r1)
        mr      %r31, %r4
        lwz     %r30, 0x2C(%r3)
        bl      it_8026B894
        lwz     %r0, 0xDDC(%r30)
        cmpw    %r0, %r31
        bne     1f
        li      %r0, 0
        stw     %r0, 0xDDC(%r30)
1:      lmw     %r30, 24(%r1)
        lwz     %r0, 36(%r1)
        mtlr    %r0
        addi    %r1, %r1, 32
        blr
