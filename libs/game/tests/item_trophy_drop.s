# The trophy drop of a defeated enemy, at its guest address, written from
# its steps (the drop before the counting path); its blocks begin at each
# branch target and call return. r29 holds the enemy's GObj, r30 the trophy
# id and then the trophy's item, r31 the result; the id list lies at
# r1 + 28, the trophy's position at r1 + 68, the conversion double at
# r1 + 160.
        .text
        .globl  it_8027CC88
        .set    BASE, 0x8027CC88

it_8027CC88:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -184(%r1)
        stw     %r31, 180(%r1)
        stw     %r30, 176(%r1)
        stw     %r29, 172(%r1)
        li      %r31, 0
        mr      %r29, %r3
        bl      gm_IsCurrently1PMode
        cmpwi   %r3, 0
        beq     exit
        lwz     %r3, 0x804D6D40 - 0x804DB6A0(%r13)
        lfs     %f0, 0x14(%r3)
        fctiwz  %f0, %f0
        stfd    %f0, 160(%r1)
        lwz     %r3, 164(%r1)
        bl      TUL_Randi
        cmpwi   %r3, 0
        bne     exit
        bl      grLib_801C9E40
        cmpwi   %r3, 0
        bne     count
        bl      Ground_801C5840
        mr      %r30, %r3
        cmpwi   %r30, -1
        beq     exit
        mr      %r3, %r30
        addi    %r4, %r1, 28
        li      %r5, 10
        li      %r6, 99
        bl      tyDisplay_8031C354
        mr      %r31, %r3
        slwi    %r0, %r31, 2
        addi    %r4, %r1, 28
        mr      %r3, %r30
        add     %r4, %r4, %r0
        li      %r5, 10
        li      %r6, 2
        bl      tyDisplay_8031C354
        add.    %r3, %r31, %r3
        beq     place
        bl      TUL_Randi
        slwi    %r0, %r3, 2
        addi    %r3, %r1, 28
        lwzx    %r30, %r3, %r0
place:
        mr      %r3, %r29
        addi    %r4, %r1, 68
        bl      it_8026BB88
        li      %r3, 0
        addi    %r4, %r1, 68
        mr      %r5, %r30
        li      %r6, 0
        bl      it_802F2094
        mr.     %r31, %r3
        beq     exit
        lwz     %r30, 0x2C(%r31)
        bl      TUL_Randf
        lfs     %f0, 0x804DC82C - 0x804DF9E0(%r2)
        lwz     %r3, 0x804D6D28 - 0x804DB6A0(%r13)
        lfs     %f2, 0x804DC828 - 0x804DF9E0(%r2)
        fsubs   %f0, %f1, %f0
        lfs     %f1, 0x54(%r3)
        fmuls   %f0, %f2, %f0
        fmuls   %f0, %f1, %f0
        stfs    %f0, 0x40(%r30)
        lwz     %r3, 0xCC(%r30)
        lfs     %f0, 0x18(%r3)
        stfs    %f0, 0x44(%r30)
        lfs     %f0, 0x804DC7D0 - 0x804DF9E0(%r2)
        stfs    %f0, 0x48(%r30)
        li      %r3, 1
        bl      grLib_801C9E50
        b       exit
count:
        bl      grLib_801C9E40
        xoris   %r0, %r3, 0x8000
        lis     %r3, 0x4330
        stw     %r3, 160(%r1)
        stw     %r0, 164(%r1)
        lfd     %f1, 0x804DC7E0 - 0x804DF9E0(%r2)
        lfd     %f0, 160(%r1)
        lwz     %r3, 0x804D6D40 - 0x804DB6A0(%r13)
        fsubs   %f1, %f0, %f1
        lfs     %f0, 0x18(%r3)
        fcmpo   %cr0, %f1, %f0
        cror    2, 1, 2
        bne     raise
        li      %r3, 0
        bl      grLib_801C9E50
        b       exit
raise:
        bl      grLib_801C9E40
        addi    %r3, %r3, 1
        bl      grLib_801C9E50
exit:
        mr      %r3, %r31
        lwz     %r0, 188(%r1)
        lwz     %r31, 180(%r1)
        lwz     %r30, 176(%r1)
        lwz     %r29, 172(%r1)
        addi    %r1, %r1, 184
        mtlr    %r0
        blr
        .if     . - it_8027CC88 != 400
        .error  "the drop's size is not the guest's"
        .endif
