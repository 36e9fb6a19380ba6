# The tether's chain creation, written from its steps at its guest address;
# every callee is a host stand-in.
        .set    BASE, 0x802A2568
        .set    it_803B8650, 0x803B8650
        .set    item_link_alloc_data, 0x804A0C38
        .set    TUL_GObj_JObjKind, 0x804D7849
        .set    kBias, 0x804DCDD0
        .set    kScaleEdge, 0x804DCDC0
        .set    kWeightSum, 0x804DCDC8

        # f2 := the s32 at A+0xC as a single, by way of the double at \o(r1).
        .macro  count_to_single o
        lwz     %r0, 0xC(%r30)
        xoris   %r0, %r0, 0x8000
        stw     %r0, \o+4(%r1)
        lis     %r3, 0x4330
        stw     %r3, \o(%r1)
        lfd     %f0, \o(%r1)
        lis     %r3, kBias@ha
        lfd     %f2, kBias@l(%r3)
        fsubs   %f2, %f0, %f2
        .endm

        .macro  copy3 from, to
        lwz     %r0, \from(%r26)
        stw     %r0, \to(%r26)
        lwz     %r0, \from+4(%r26)
        stw     %r0, \to+4(%r26)
        lwz     %r0, \from+8(%r26)
        stw     %r0, \to+8(%r26)
        .endm

        # cr0 eq when the index r28 is the last one.
        .macro  is_last
        lwz     %r7, 0x2C(%r30)
        subi    %r7, %r7, 1
        cmpw    %r28, %r7
        .endm

        .text
        .globl  it_802A2568

        .org    0x802A2568 - BASE
it_802A2568:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -144(%r1)
        stfd    %f31, 136(%r1)
        stmw    %r17, 76(%r1)
        mr      %r31, %r3
        mr      %r29, %r4
        fmr     %f31, %f1
        lwz     %r3, 0xC4(%r31)
        lwz     %r30, 4(%r3)
        lis     %r3, it_803B8650@ha
        addi    %r3, %r3, it_803B8650@l
        lwz     %r0, 0(%r3)
        stw     %r0, 40(%r1)
        lwz     %r0, 4(%r3)
        stw     %r0, 44(%r1)
        lwz     %r0, 8(%r3)
        stw     %r0, 48(%r1)
        cmpwi   %r5, 0
        beq     1f
        lfs     %f5, 0x50(%r30)
        b       2f
1:      lfs     %f5, 0x4C(%r30)
2:      lfs     %f0, 0x10(%r30)
        fmuls   %f0, %f0, %f31
        stfs    %f0, 0x30(%r30)
        lfs     %f0, 0x14(%r30)
        fmuls   %f0, %f0, %f31
        stfs    %f0, 0x34(%r30)
        lfs     %f0, 0x18(%r30)
        fmuls   %f0, %f0, %f31
        fmuls   %f0, %f5, %f0
        stfs    %f0, 0x38(%r30)
        lfs     %f0, 0x1C(%r30)
        fmuls   %f0, %f0, %f31
        stfs    %f0, 0x3C(%r30)
        lfs     %f0, 0x20(%r30)
        fmuls   %f0, %f0, %f31
        fmuls   %f0, %f5, %f0
        stfs    %f0, 0x40(%r30)
        lfs     %f0, 0x24(%r30)
        fmuls   %f0, %f0, %f31
        fmuls   %f0, %f5, %f0
        stfs    %f0, 0x44(%r30)
        lfs     %f0, 0x28(%r30)
        fmuls   %f0, %f0, %f31
        stfs    %f0, 0x48(%r30)
        # The base length.
        lis     %r3, kScaleEdge@ha
        lfd     %f0, kScaleEdge@l(%r3)
        fcmpo   %cr0, %f31, %f0
        ble     3f
        count_to_single 56
        lfs     %f0, 0x30(%r30)
        fmuls   %f6, %f2, %f0
        count_to_single 64
        lfs     %f0, 0x10(%r30)
        fmuls   %f7, %f2, %f0
        lfs     %f8, 0x8(%r30)
        lis     %r3, kWeightSum@ha
        lfs     %f0, kWeightSum@l(%r3)
        fsubs   %f0, %f0, %f8
        fmuls   %f0, %f0, %f7
        fmadds  %f6, %f8, %f6, %f0
        b       4f
3:      count_to_single 56
        lfs     %f0, 0x30(%r30)
        fmuls   %f6, %f2, %f0
        # The segment count.
4:      fmuls   %f0, %f6, %f5
        lfs     %f2, 0x30(%r30)
        fdivs   %f0, %f0, %f2
        fctiwz  %f0, %f0
        stfd    %f0, 56(%r1)
        lwz     %r0, 60(%r1)
        stw     %r0, 0x2C(%r30)
        li      %r28, 0
        li      %r27, 0
10:     lwz     %r0, 0x2C(%r30)
        cmpw    %r28, %r0
        bge     30f
        li      %r3, 7
        li      %r4, 10
        li      %r5, 0
        bl      GObj_Create
        mr.     %r25, %r3
        bne     12f
        mr      %r26, %r27
11:     cmpwi   %r26, 0
        beq     29f
        lwz     %r3, 0x1D0(%r26)
        lwz     %r26, 4(%r26)
        bl      TUL_GObjFree
        b       11b
12:     lis     %r3, item_link_alloc_data@ha
        addi    %r3, %r3, item_link_alloc_data@l
        bl      TUL_ObjAlloc
        mr      %r26, %r3
        mr      %r3, %r25
        li      %r4, 6
        lis     %r5, it_802A2474@ha
        addi    %r5, %r5, it_802A2474@l
        mr      %r6, %r26
        bl      GObj_InitUserData
        cmpwi   %r28, 0
        bne     13f
        li      %r0, 0
        stw     %r0, 4(%r26)
        mr      %r24, %r26
        b       15f
13:     stw     %r26, 0(%r27)
        is_last
        bne     14f
        li      %r0, 0
        stw     %r0, 0(%r26)
14:     stw     %r27, 4(%r26)
15:     stw     %r29, 0x1D4(%r26)
        stw     %r25, 0x1D0(%r26)
        lwz     %r0, 40(%r1)
        stw     %r0, 0x8(%r26)
        lwz     %r0, 44(%r1)
        stw     %r0, 0xC(%r26)
        lwz     %r0, 48(%r1)
        stw     %r0, 0x10(%r26)
        lwz     %r0, 40(%r1)
        stw     %r0, 0x14(%r26)
        lwz     %r0, 44(%r1)
        stw     %r0, 0x18(%r26)
        lwz     %r0, 48(%r1)
        stw     %r0, 0x1C(%r26)
        lbz     %r0, 0x2C(%r26)
        andi.   %r0, %r0, 0x7F
        stb     %r0, 0x2C(%r26)
        lbz     %r0, 0x2C(%r26)
        andi.   %r0, %r0, 0xBF
        stb     %r0, 0x2C(%r26)
        lbz     %r0, 0x2C(%r26)
        andi.   %r0, %r0, 0xDF
        stb     %r0, 0x2C(%r26)
        copy3   0x14, 0x34
        copy3   0x34, 0x4C
        addi    %r3, %r26, 0x30
        bl      mpColl_80041EE4
        lbz     %r0, 0x64(%r26)
        andi.   %r0, %r0, 0x87
        ori     %r0, %r0, 0x28
        stb     %r0, 0x64(%r26)
        addi    %r3, %r26, 0x30
        li      %r4, 0
        fmr     %f1, %f31
        fmr     %f2, %f31
        fmr     %f3, %f31
        fmr     %f4, %f31
        bl      mpColl_SetECBSource_Fixed
        is_last
        bne     16f
        lwz     %r3, 0x5C(%r30)
        b       18f
16:     srawi   %r0, %r28, 1
        addze   %r0, %r0
        slwi    %r0, %r0, 1
        subf.   %r0, %r0, %r28
        bne     17f
        lwz     %r3, 0x58(%r30)
        b       18f
17:     lwz     %r3, 0x54(%r30)
18:     bl      TUL_JObjLoadJoint
        mr      %r5, %r3
        mr      %r3, %r25
        lis     %r4, TUL_GObj_JObjKind@ha
        lbz     %r4, TUL_GObj_JObjKind@l(%r4)
        bl      TUL_GObjObject_80390A70
        is_last
        bne     19f
        lis     %r4, TUL_GObj_JObjCallback@ha
        addi    %r4, %r4, TUL_GObj_JObjCallback@l
        b       20f
19:     lis     %r4, it_802A24A0@ha
        addi    %r4, %r4, it_802A24A0@l
20:     mr      %r3, %r25
        li      %r5, 6
        li      %r6, 0
        bl      GObj_SetupGXLink
        is_last
        bne     21f
        lwz     %r23, 0x28(%r25)
        mr      %r22, %r26
21:     li      %r0, -1
        stw     %r0, 0x1CC(%r26)
        mr      %r27, %r26
        addi    %r28, %r28, 1
        b       10b
29:     li      %r3, 0
        b       31f
30:     stw     %r22, 0xDD4(%r31)
        stw     %r24, 0xDD8(%r31)
        mr      %r3, %r23
31:     lfd     %f31, 136(%r1)
        lmw     %r17, 76(%r1)
        lwz     %r0, 148(%r1)
        mtlr    %r0
        addi    %r1, %r1, 144
        blr
