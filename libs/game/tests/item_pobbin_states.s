# The pobbin's functions written from their steps at their guest addresses;
# their callees are host stand-ins or the unit's own ports.
        .set    BASE, 0x802EB5C8
        .include "item_pobbin_guest.inc"

        .text
        .globl  it_802EB5C8
it_802EB5C8:
        frame   40, 30
        call    it_8027B730
        li      %r0, 0
        stw     %r0, 0xD5C(%r30)
        lbz     %r0, 0xDCC(%r30)
        andi.   %r0, %r0, 0xEF
        stb     %r0, 0xDCC(%r30)
        lbz     %r0, 0xDCA(%r30)
        andi.   %r0, %r0, 0xFB
        stb     %r0, 0xDCA(%r30)
        call    it_8027542C
        lwz     %r3, 0xBBC(%r30)
        lwz     %r3, 0x2C(%r3)
        li      %r4, 0
        addi    %r5, %r1, 0x10
        bl      lb_8000B1CC
        lfs     %f1, 0x14(%r1)
        lfs     %f0, 0x50(%r30)
        fsubs   %f1, %f1, %f0
        fabsdiff %f1
        stfs    %f1, 0xE24(%r30)
        lwz     %r3, 0xC1C(%r30)
        lwz     %r4, 0xC20(%r30)
        lwz     %r5, 0xC24(%r30)
        lwz     %r0, 0xC28(%r30)
        stw     %r3, 0xE3C(%r30)
        stw     %r4, 0xE40(%r30)
        stw     %r5, 0xE44(%r30)
        stw     %r0, 0xE48(%r30)
        call    it_802EB6DC
        unframe 40, 30

        at      0x802EB684
        .globl  itPobbin_Logic13_DmgReceived
itPobbin_Logic13_DmgReceived:
        small
        bl      it_802EC18C
        li      %r3, 0
        unsmall
        at      0x802EB6A8
        .globl  itPobbin_Logic13_DmgDealt
itPobbin_Logic13_DmgDealt:
        small
        lwz     %r4, 0x2C(%r3)
        lwz     %r0, 0x24(%r4)
        cmpwi   %r0, 7
        beq     1f
        bl      it_802EC1F4
1:      li      %r3, 0
        unsmall

        at      0x802EB6DC
        .globl  it_802EB6DC
it_802EB6DC:
        frame   64
        lfs     %f1, 0x10(%r29)
        lfs     %f0, 0x0C(%r29)
        fsubs   %f1, %f1, %f0
        fabsdiff %f1
        f2i     %r3, %f1, 16
        bl      TUL_Randi
        i2f     %f1, %r3, 24
        lfs     %f0, 0x0C(%r29)
        fadds   %f0, %f0, %f1
        stfs    %f0, 0x4C(%r30)
        lfs     %f0, 0x14(%r29)
        stfs    %f0, 0x50(%r30)
        lfs     %f0, TWO(%r2)
        stfs    %f0, 0x54(%r30)
        mr      %r3, %r30
        bl      it_802762BC
        zero_velocity
        lwz     %r3, 8(%r29)
        lwz     %r0, 4(%r29)
        subf.   %r3, %r0, %r3
        bge     1f
        neg     %r3, %r3
1:      bl      TUL_Randi
        stw     %r3, 0xDF4(%r30)
        li      %r0, 0
        stw     %r0, 0xDF8(%r30)
        stw     %r0, 0xDFC(%r30)
        stw     %r0, 0xE00(%r30)
        stfs    %f0, 0xE08(%r30)
        stfs    %f0, 0xE0C(%r30)
        stfs    %f0, 0xE20(%r30)
        call    it_802756D0
        lwz     %r3, 0x28(%r31)
        li      %r4, 0x10
        bl      TUL_JObjSetFlagsAll
        enter   0, 2
        call    it_802EC9E8
        unframe 64

        at      0x802EB808
        .globl  itPobbin_UnkMotion0_Anim
itPobbin_UnkMotion0_Anim:
        li      %r3, 0
        blr
        at      0x802EB810
        .globl  itPobbin_UnkMotion0_Phys
itPobbin_UnkMotion0_Phys:
        small
        lwz     %r4, 0x2C(%r3)
        lwz     %r5, 0xDF4(%r4)
        cmpwi   %r5, 1
        bge     1f
        bl      it_802EB870
        b       2f
1:      subi    %r5, %r5, 1
        stw     %r5, 0xDF4(%r4)
2:      unsmall

        at      0x802EB84C
        .globl  itPobbin_UnkMotion0_Coll
itPobbin_UnkMotion0_Coll:
        small
        bl      it_8026DA08
        li      %r3, 0
        unsmall
        at      0x802EB870
        .globl  it_802EB870
it_802EB870:
        frame   56
        lfs     %f1, 0x10(%r29)
        lfs     %f0, 0x0C(%r29)
        fsubs   %f1, %f1, %f0
        fabsdiff %f1
        lfs     %f0, TWO(%r2)
        fdivs   %f1, %f1, %f0
        f2i     %r3, %f1, 16
        i2f     %f1, %r3, 24
        lfs     %f0, 0x0C(%r29)
        fadds   %f0, %f0, %f1
        stfs    %f0, 0xE2C(%r30)
        lfs     %f1, 0x1C(%r29)
        lfs     %f0, 0x20(%r29)
        fsubs   %f1, %f1, %f0
        fabsdiff %f1
        f2i     %r3, %f1, 32
        bl      TUL_Randi
        i2f     %f1, %r3, 16
        lfs     %f0, 0x20(%r29)
        fadds   %f0, %f0, %f1
        stfs    %f0, 0xE30(%r30)
        lfs     %f0, 0x18(%r29)
        fneg    %f0, %f0
        stfs    %f0, 0x44(%r30)
        lfs     %f0, ZERO(%r2)
        stfs    %f0, 0x40(%r30)
        lwz     %r3, 0x28(%r31)
        li      %r4, 0x10
        bl      TUL_JObjClearFlagsAll
        enter   1, 2
        call    it_802EC9E8
        unframe 56

        at      0x802EB994
        .globl  itPobbin_UnkMotion1_Anim
itPobbin_UnkMotion1_Anim:
        li      %r3, 0
        blr
        at      0x802EB99C
        .globl  itPobbin_UnkMotion1_Phys
itPobbin_UnkMotion1_Phys:
        small
        lwz     %r4, 0x2C(%r3)
        lfs     %f1, 0x50(%r4)
        lfs     %f0, 0xE30(%r4)
        fcmpo   %cr0, %f1, %f0
        cror    2, 0, 2
        bne     1f
        bl      it_802EBA00
1:      unsmall

        at      0x802EB9D4
        .globl  itPobbin_UnkMotion1_Coll
itPobbin_UnkMotion1_Coll:
        small
        lis     %r4, it_802EBA00@ha
        addi    %r4, %r4, it_802EBA00@l
        bl      it_8026E414
        li      %r3, 0
        unsmall
        at      0x802EBA00
        .globl  it_802EBA00
it_802EBA00:
        frame   32
        lwz     %r3, 0x28(%r29)
        lfs     %f2, 0x24(%r29)
        zero_velocity
        lwz     %r0, 0x2C(%r29)
        stw     %r0, 0xDF4(%r30)
        stfs    %f0, 0x44(%r30)
        lfs     %f0, TWO(%r2)
        fmuls   %f2, %f0, %f2
        i2f     %f1, %r3, 8
        fmuls   %f1, %f1, %f1
        fdivs   %f0, %f2, %f1
        stfs    %f0, 0xE0C(%r30)
        lfs     %f0, 0xE0C(%r30)
        lfs     %f1, HALF(%r2)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0xE0C(%r30)
        lwz     %r3, 0x28(%r29)
        slwi    %r3, %r3, 1
        stw     %r3, 0xE00(%r30)
        lfs     %f0, TWO(%r2)
        stfs    %f0, 0xE10(%r30)
        li      %r0, 0
        stw     %r0, 0xDF8(%r30)
        call    it_802756E0
        lbz     %r0, 0xDCB(%r30)
        ori     %r0, %r0, 0x20
        stb     %r0, 0xDCB(%r30)
        lwz     %r3, 0x28(%r31)
        li      %r4, 0x10
        bl      TUL_JObjClearFlagsAll
        enter   2, 1
        call    it_802EC9E8
        unframe 32

        at      0x802EBAF0
        .globl  itPobbin_UnkMotion2_Anim
itPobbin_UnkMotion2_Anim:
        frame   32, 31
        bl      it_80272C6C
        cmpwi   %r3, 0
        bne     1f
        mr      %r3, %r31
        li      %r4, 2
        li      %r5, 2
        bl      Item_80268E5C
1:      li      %r3, 0
        unframe 32, 31
        at      0x802EBB38
        .globl  itPobbin_UnkMotion2_Phys
itPobbin_UnkMotion2_Phys:
        frame   40
        lfs     %f1, 0xE10(%r30)
        lfs     %f0, ZERO(%r2)
        fcmpu   %cr0, %f1, %f0
        beq     3f
        lwz     %r3, 0xE00(%r30)
        cmpwi   %r3, 0
        beq     2f
        lwz     %r0, 0x28(%r29)
        cmpw    %r3, %r0
        lfs     %f1, 0x44(%r30)
        lfs     %f0, 0xE0C(%r30)
        bge     1f
        fadds   %f0, %f1, %f0
        b       11f
1:      fsubs   %f0, %f1, %f0
11:     stfs    %f0, 0x44(%r30)
        subi    %r3, %r3, 1
        stw     %r3, 0xE00(%r30)
        b       3f
2:      lfs     %f0, ONE(%r2)
        fsubs   %f0, %f1, %f0
        stfs    %f0, 0xE10(%r30)
3:      lfs     %f1, 0xE10(%r30)
        lfs     %f0, ZERO(%r2)
        fcmpu   %cr0, %f1, %f0
        bne     4f
        lfs     %f0, TWO(%r2)
        stfs    %f0, 0xE10(%r30)
        lwz     %r3, 0x28(%r29)
        slwi    %r3, %r3, 1
        stw     %r3, 0xE00(%r30)
        lfs     %f0, 0xE0C(%r30)
        lfs     %f1, MINUS_ONE(%r2)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0xE0C(%r30)
4:      lwz     %r3, 0xDF4(%r30)
        cmpwi   %r3, 0
        beq     5f
        subi    %r3, %r3, 1
        stw     %r3, 0xDF4(%r30)
        b       9f
5:      lwz     %r4, 0xDF8(%r30)
        cmpwi   %r4, 0
        beq     7f
        lwz     %r5, 0xDFC(%r30)
        cmpw    %r5, %r4
        bge     6f
        srawi   %r0, %r4, 1
        addze   %r0, %r0
        cmpw    %r5, %r0
        bne     51f
        lfs     %f0, 0xE08(%r30)
        lfs     %f1, MINUS_ONE(%r2)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0xE08(%r30)
51:     lfs     %f1, 0x40(%r30)
        lfs     %f0, 0xE08(%r30)
        fadds   %f0, %f1, %f0
        stfs    %f0, 0x40(%r30)
        addi    %r5, %r5, 1
        stw     %r5, 0xDFC(%r30)
        b       9f
6:      lfs     %f0, ZERO(%r2)
        stfs    %f0, 0x40(%r30)
        stfs    %f0, 0xE08(%r30)
        li      %r0, 0
        stw     %r0, 0xDFC(%r30)
        stw     %r0, 0xDF8(%r30)
        lwz     %r0, 0x2C(%r29)
        stw     %r0, 0xDF4(%r30)
        b       9f
7:      lwz     %r3, 0x30(%r29)
        bl      TUL_Randi
        cmpwi   %r3, 0
        beq     8f
        lfs     %f0, ZERO(%r2)
        stfs    %f0, 0x40(%r30)
        lwz     %r0, 0x2C(%r29)
        stw     %r0, 0xDF4(%r30)
        b       9f
8:      mr      %r3, %r31
        li      %r4, 0
        bl      it_802EC870
9:      unframe 40

        at      0x802EBCD0
        .globl  itPobbin_UnkMotion2_Coll
itPobbin_UnkMotion2_Coll:
        frame   32, 31
        bl      it_8026DAA8
        cmpwi   %r3, 0
        beq     1f
        mr      %r3, %r31
        li      %r4, 1
        bl      it_802EC870
1:      li      %r3, 0
        unframe 32, 31

        at      0x802EBD14
        .globl  it_802EBD14
it_802EBD14:
        frame0  40
        lwz     %r6, 0x2C(%r3)
        lwz     %r4, 0x24(%r6)
        i2f     %f0, %r4, 16
        stfs    %f0, 0xE04(%r6)
        lfs     %f0, 0x44(%r6)
        stfs    %f0, 0xE18(%r6)
        lfs     %f0, 0xE0C(%r6)
        stfs    %f0, 0xE1C(%r6)
        lwz     %r4, 0xE00(%r6)
        i2f     %f0, %r4, 8, 0, 0
        stfs    %f0, 0xE14(%r6)
        lfs     %f0, ZERO(%r2)
        stfs    %f0, 0x48(%r6)
        stfs    %f0, 0x40(%r6)
        lfs     %f1, 0xE28(%r6)
        fneg    %f0, %f1
        stfs    %f0, 0x44(%r6)
        lfs     %f0, TEN(%r2)
        fdivs   %f0, %f1, %f0
        stfs    %f0, 0xE0C(%r6)
        li      %r0, 19
        stw     %r0, 0xDF4(%r6)
        lfs     %f0, 0x50(%r6)
        stfs    %f0, 0xE20(%r6)
        li      %r4, 3
        li      %r5, 2
        bl      Item_80268E5C
        unframe0 40

        at      0x802EBDC8
        .globl  itPobbin_UnkMotion3_Anim
itPobbin_UnkMotion3_Anim:
        li      %r3, 0
        blr
        at      0x802EBDD0
        .globl  itPobbin_UnkMotion3_Phys
itPobbin_UnkMotion3_Phys:
        small
        lwz     %r4, 0x2C(%r3)
        lwz     %r5, 0xDF4(%r4)
        cmpwi   %r5, 0
        beq     1f
        lfs     %f1, 0x44(%r4)
        lfs     %f0, 0xE0C(%r4)
        fadds   %f0, %f1, %f0
        stfs    %f0, 0x44(%r4)
        subi    %r5, %r5, 1
        stw     %r5, 0xDF4(%r4)
        b       2f
1:      lfs     %f0, 0xE20(%r4)
        stfs    %f0, 0x50(%r4)
        lfs     %f0, ZERO(%r2)
        stfs    %f0, 0x44(%r4)
        bl      it_802EBE5C
2:      unsmall

        at      0x802EBE30
        .globl  itPobbin_UnkMotion3_Coll
itPobbin_UnkMotion3_Coll:
        small
        lis     %r4, it_802EC18C@ha
        addi    %r4, %r4, it_802EC18C@l
        bl      it_8026E414
        li      %r3, 0
        unsmall
        at      0x802EBE5C
        .globl  it_802EBE5C
it_802EBE5C:
        frame0  32
        lwz     %r6, 0x2C(%r3)
        lwz     %r7, 0xC4(%r6)
        lwz     %r7, 4(%r7)
        lwz     %r4, 0x24(%r6)
        lis     %r8, 0x4330
        i2f     %f0, %r4, 8, 8
        stfs    %f0, 0xE04(%r6)
        lfs     %f0, 0x44(%r6)
        stfs    %f0, 0xE18(%r6)
        lfs     %f0, 0xE0C(%r6)
        stfs    %f0, 0xE1C(%r6)
        lwz     %r4, 0xE00(%r6)
        i2f     %f0, %r4, 8, 8, 0
        stfs    %f0, 0xE14(%r6)
        zero_velocity %r6
        lwz     %r0, 0x40(%r7)
        stw     %r0, 0xDF4(%r6)
        lfs     %f0, 0x50(%r6)
        stfs    %f0, 0xE20(%r6)
        li      %r4, 4
        li      %r5, 2
        bl      Item_80268E5C
        unframe0 32

        at      0x802EBF00
        .globl  itPobbin_UnkMotion4_Anim
itPobbin_UnkMotion4_Anim:
        li      %r3, 0
        blr
        at      0x802EBF08
        .globl  itPobbin_UnkMotion4_Phys
itPobbin_UnkMotion4_Phys:
        small
        lwz     %r4, 0x2C(%r3)
        lwz     %r5, 0xDF4(%r4)
        cmpwi   %r5, 0
        beq     1f
        subi    %r5, %r5, 1
        stw     %r5, 0xDF4(%r4)
        b       2f
1:      lwz     %r5, 0xC4(%r4)
        lwz     %r5, 4(%r5)
        lfs     %f0, 0x48(%r5)
        fneg    %f0, %f0
        stfs    %f0, 0x44(%r4)
        lfs     %f1, 0xE20(%r4)
        lfs     %f0, 0x50(%r4)
        fsubs   %f1, %f1, %f0
        fabsdiff %f1
        lfs     %f0, 0x44(%r5)
        fcmpo   %cr0, %f1, %f0
        ble     2f
        bl      it_802EC18C
2:      unsmall

        at      0x802EBF80
        .globl  itPobbin_UnkMotion4_Coll
itPobbin_UnkMotion4_Coll:
        small
        lis     %r4, it_802EC18C@ha
        addi    %r4, %r4, it_802EC18C@l
        bl      it_8026E414
        li      %r3, 0
        unsmall
        at      0x802EBFAC
        .globl  it_802EBFAC
it_802EBFAC:
        frame   48
        lfs     %f1, 0xE30(%r30)
        lfs     %f0, 0x50(%r30)
        fsubs   %f1, %f1, %f0
        lfs     %f0, 0x4C(%r29)
        fcmpo   %cr0, %f1, %f0
        ble     1f
        stfs    %f0, 0x44(%r30)
        lfs     %f2, ZERO(%r2)
        stfs    %f2, 0x48(%r30)
        stfs    %f2, 0x40(%r30)
        f2i     %r0, %f1, 16
        stw     %r0, 0xE00(%r30)
        lfs     %f1, 0x44(%r30)
        lwz     %r3, 0xE00(%r30)
        slwi    %r3, %r3, 1
        i2f     %f2, %r3, 24
        fmuls   %f0, %f1, %f1
        fneg    %f0, %f0
        fadds   %f2, %f1, %f2
        fdivs   %f0, %f0, %f2
        stfs    %f0, 0xE0C(%r30)
        li      %r0, 0
        stw     %r0, 0xDF4(%r30)
        enter   5, 1
        b       9f
1:      lfs     %f0, 0xE18(%r30)
        stfs    %f0, 0x44(%r30)
        lfs     %f0, ZERO(%r2)
        stfs    %f0, 0x48(%r30)
        stfs    %f0, 0x40(%r30)
        lfs     %f0, 0xE1C(%r30)
        stfs    %f0, 0xE0C(%r30)
        lfs     %f1, 0xE14(%r30)
        f2i     %r0, %f1, 16
        stw     %r0, 0xE00(%r30)
        lfs     %f1, 0xE04(%r30)
        lfs     %f0, TWO(%r2)
        fcmpu   %cr0, %f1, %f0
        beq     2f
        enter   5, 1
        b       9f
2:      lwz     %r0, 0x2C(%r29)
        stw     %r0, 0xDF4(%r30)
        li      %r0, 0
        stw     %r0, 0xDF8(%r30)
        enter   2, 1
9:      unframe 48

        .macro  rise_phys
        small
        lwz     %r4, 0x2C(%r3)
        lfs     %f1, 0x44(%r4)
        lfs     %f0, ZERO(%r2)
        fcmpo   %cr0, %f1, %f0
        cror    2, 0, 2
        beq     1f
        lfs     %f0, 0xE0C(%r4)
        fadds   %f0, %f1, %f0
        stfs    %f0, 0x44(%r4)
        b       2f
1:      stfs    %f0, 0x48(%r4)
        stfs    %f0, 0x44(%r4)
        stfs    %f0, 0x40(%r4)
        stfs    %f0, 0xE0C(%r4)
        li      %r0, 0
        stw     %r0, 0xE00(%r4)
        stw     %r0, 0xDF4(%r4)
        bl      it_802EBA00
2:      unsmall
        .endm

        at      0x802EC0FC
        .globl  itPobbin_UnkMotion5_Anim
itPobbin_UnkMotion5_Anim:
        li      %r3, 0
        blr
        at      0x802EC104
        .globl  itPobbin_UnkMotion5_Phys
itPobbin_UnkMotion5_Phys:
        rise_phys

        .macro  hit_entry count, state
        frame   32, 31
        lwz     %r6, 0x2C(%r3)
        zero_velocity %r6
        bl      it_802756D0
        lwz     %r6, 0x2C(%r31)
        li      %r0, \count
        stw     %r0, 0xDF4(%r6)
        enter   \state, 0x12
        call    it_802EC9E8
        unframe 32, 31
        .endm

        at      0x802EC168
        .globl  itPobbin_UnkMotion5_Coll
itPobbin_UnkMotion5_Coll:
        small
        bl      it_8026DAA8
        li      %r3, 0
        unsmall
        at      0x802EC18C
        .globl  it_802EC18C
it_802EC18C:
        hit_entry 3, 6

        at      0x802EC1F4
        .globl  it_802EC1F4
it_802EC1F4:
        hit_entry 0, 7

        at      0x802EC25C
        .globl  itPobbin_UnkMotion7_Anim
itPobbin_UnkMotion7_Anim:
        frame   32, 30
        lwz     %r3, 0xDF4(%r30)
        cmpwi   %r3, 0
        beq     2f
        ble     3f
        subi    %r3, %r3, 1
        stw     %r3, 0xDF4(%r30)
        b       3f
2:      li      %r0, -1
        stw     %r0, 0xDF4(%r30)
        lwz     %r0, 0x24(%r30)
        cmpwi   %r0, 6
        bne     3f
        enter   7, 1
3:      call    it_80272C6C
        cmpwi   %r3, 0
        bne     4f
        call    it_802EC35C
4:      li      %r3, 0
        unframe 32, 30

        at      0x802EC2E4
        .globl  itPobbin_UnkMotion7_Phys
itPobbin_UnkMotion7_Phys:
        blr
        at      0x802EC2E8
        .globl  itPobbin_UnkMotion7_Coll
itPobbin_UnkMotion7_Coll:
        frame   24, 31
        lwz     %r6, 0x2C(%r3)
        lwz     %r0, 0xC0(%r6)
        cmpwi   %r0, 1
        bne     1f
        lis     %r4, it_802EC3F4@ha
        addi    %r4, %r4, it_802EC3F4@l
        bl      it_8026E414
        b       3f
1:      lwz     %r0, 0xDF4(%r6)
        cmpwi   %r0, 0
        bge     2f
        bl      it_802EC3F4
2:      mr      %r3, %r31
        lis     %r4, it_802EC35C@ha
        addi    %r4, %r4, it_802EC35C@l
        bl      it_8026D6F4
3:      li      %r3, 0
        unframe 24, 31

        at      0x802EC35C
        .globl  it_802EC35C
it_802EC35C:
        small
        lwz     %r6, 0x2C(%r3)
        lfs     %f0, MINUS_TEN(%r2)
        stfs    %f0, 0x54(%r6)
        li      %r4, 8
        li      %r5, 2
        bl      Item_80268E5C
        unsmall
        at      0x802EC390
        .globl  itPobbin_UnkMotion8_Anim
itPobbin_UnkMotion8_Anim:
        li      %r3, 0
        blr
        at      0x802EC398
        .globl  itPobbin_UnkMotion8_Phys
itPobbin_UnkMotion8_Phys:
        small
        lwz     %r4, 0x2C(%r3)
        lwz     %r5, 0xCC(%r4)
        lfs     %f1, 0x10(%r5)
        lfs     %f2, 0x14(%r5)
        bl      it_80272860
        unsmall
        at      0x802EC3C8
        .globl  itPobbin_UnkMotion8_Coll
itPobbin_UnkMotion8_Coll:
        small
        lis     %r4, it_802EC3F4@ha
        addi    %r4, %r4, it_802EC3F4@l
        bl      it_8026E414
        li      %r3, 0
        unsmall
        at      0x802EC3F4
        .globl  it_802EC3F4
it_802EC3F4:
        frame   24, 31
        lwz     %r6, 0x2C(%r3)
        zero_velocity %r6
        lbz     %r0, 0xDCB(%r6)
        andi.   %r0, %r0, 0xDF
        stb     %r0, 0xDCB(%r6)
        stfs    %f0, 0x78(%r6)
        stfs    %f0, 0x74(%r6)
        stfs    %f0, 0x70(%r6)
        enter   9, 2
        call    it_802EC9E8
        unframe 24, 31

        at      0x802EC460
        .globl  itPobbin_UnkMotion9_Anim
itPobbin_UnkMotion9_Anim:
        frame   32, 31
        bl      it_80272C6C
        cmpwi   %r3, 0
        bne     1f
        mr      %r3, %r31
        bl      it_802EC4D0
1:      li      %r3, 0
        unframe 32, 31
        at      0x802EC4A0
        .globl  itPobbin_UnkMotion9_Phys
itPobbin_UnkMotion9_Phys:
        blr
        at      0x802EC4A4
        .globl  itPobbin_UnkMotion9_Coll
itPobbin_UnkMotion9_Coll:
        small
        lis     %r4, it_802EC35C@ha
        addi    %r4, %r4, it_802EC35C@l
        bl      it_8026D62C
        li      %r3, 0
        unsmall
        at      0x802EC4D0
        .globl  it_802EC4D0
it_802EC4D0:
        frame   40
        lbz     %r3, 0x55(%r29)
        extsb   %r3, %r3
        lbz     %r4, 0x54(%r29)
        extsb   %r4, %r4
        subf.   %r3, %r3, %r4
        bge     1f
        neg     %r3, %r3
1:      clrlwi  %r3, %r3, 24
        bl      TUL_Randi
        stw     %r3, 0xDF4(%r30)
        lwz     %r3, 0xDF4(%r30)
        lbz     %r4, 0x54(%r29)
        extsb   %r4, %r4
        add     %r3, %r3, %r4
        stw     %r3, 0xDF4(%r30)
        enter   10, 2
        unframe 40

        at      0x802EC55C
        .globl  itPobbin_UnkMotion10_Anim
itPobbin_UnkMotion10_Anim:
        frame   32, 30
        call    it_80272C6C
        cmpwi   %r3, 0
        bne     2f
        lwz     %r3, 0xDF4(%r30)
        subi    %r3, %r3, 1
        stw     %r3, 0xDF4(%r30)
        lwz     %r0, 0xDF4(%r30)
        cmpwi   %r0, 0
        beq     1f
        enter   10, 2
        b       2f
1:      call    it_802EC604
2:      li      %r3, 0
        unframe 32, 30

        at      0x802EC5D4
        .globl  itPobbin_UnkMotion10_Phys
itPobbin_UnkMotion10_Phys:
        blr
        at      0x802EC5D8
        .globl  itPobbin_UnkMotion10_Coll
itPobbin_UnkMotion10_Coll:
        small
        lis     %r4, it_802EC35C@ha
        addi    %r4, %r4, it_802EC35C@l
        bl      it_8026D62C
        li      %r3, 0
        unsmall
        at      0x802EC604
        .globl  it_802EC604
it_802EC604:
        small
        li      %r4, 11
        li      %r5, 2
        bl      Item_80268E5C
        unsmall
        at      0x802EC62C
        .globl  itPobbin_UnkMotion11_Anim
itPobbin_UnkMotion11_Anim:
        frame   40, 31
        bl      it_80272C6C
        cmpwi   %r3, 0
        bne     1f
        mr      %r3, %r31
        bl      it_802EC69C
1:      li      %r3, 0
        unframe 40, 31
        at      0x802EC66C
        .globl  itPobbin_UnkMotion11_Phys
itPobbin_UnkMotion11_Phys:
        blr
        at      0x802EC670
        .globl  itPobbin_UnkMotion11_Coll
itPobbin_UnkMotion11_Coll:
        small
        lis     %r4, it_802EC35C@ha
        addi    %r4, %r4, it_802EC35C@l
        bl      it_8026D62C
        li      %r3, 0
        unsmall
        at      0x802EC69C
        .globl  it_802EC69C
it_802EC69C:
        frame   56
        lfs     %f13, ZERO(%r2)
        stfs    %f13, 0x54(%r30)
        lfs     %f1, 0xE30(%r30)
        lfs     %f0, 0x50(%r30)
        fsubs   %f1, %f1, %f0
        fcmpo   %cr0, %f1, %f13
        bnl     2f
        fneg    %f1, %f1
2:      lfs     %f0, 0x44(%r29)
        fcmpo   %cr0, %f1, %f0
        bnl     1f
        lfs     %f2, 0xE30(%r30)
        lfs     %f0, TWENTY(%r2)
        fadds   %f2, %f2, %f0
        stfs    %f2, 0xE30(%r30)
        fadds   %f1, %f1, %f0
1:      lfs     %f0, 0x50(%r29)
        stfs    %f0, 0x44(%r30)
        stfs    %f13, 0x48(%r30)
        stfs    %f13, 0x40(%r30)
        f2i     %r0, %f1, 16
        stw     %r0, 0xE00(%r30)
        lfs     %f1, 0x44(%r30)
        lwz     %r3, 0xE00(%r30)
        slwi    %r3, %r3, 1
        i2f     %f2, %r3, 24
        fmuls   %f0, %f1, %f1
        fneg    %f0, %f0
        fadds   %f2, %f1, %f2
        fdivs   %f0, %f0, %f2
        stfs    %f0, 0xE0C(%r30)
        li      %r0, 0
        stw     %r0, 0xDF4(%r30)
        mr      %r3, %r30
        bl      it_802762BC
        call    it_802756E0
        enter   12, 1
        call    it_802EC9E8
        unframe 56

        at      0x802EC7A0
        .globl  itPobbin_UnkMotion12_Anim
itPobbin_UnkMotion12_Anim:
        li      %r3, 0
        blr
        at      0x802EC7A8
        .globl  itPobbin_UnkMotion12_Phys
itPobbin_UnkMotion12_Phys:
        rise_phys

        at      0x802EC80C
        .globl  itPobbin_UnkMotion12_Coll
itPobbin_UnkMotion12_Coll:
        small
        bl      it_8026DAA8
        li      %r3, 0
        unsmall
        at      0x802EC830
        .globl  it_802EC830
it_802EC830:
        small
        bl      Item_8026A8EC
        unsmall
        at      0x802EC850
        .globl  it_802EC850
it_802EC850:
        small
        bl      it_8026B894
        unsmall
        at      0x802EC870
        .globl  it_802EC870
it_802EC870:
        frame   48
        cmpwi   %r4, 0
        beq     1f
        lfs     %f0, 0x2C(%r30)
        fneg    %f0, %f0
        stfs    %f0, 0x2C(%r30)
        lfs     %f1, MINUS_ONE(%r2)
        lfs     %f0, 0x40(%r30)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x40(%r30)
        lfs     %f0, 0xE08(%r30)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0xE08(%r30)
        b       9f
1:      lfs     %f1, 0x4C(%r30)
        lfs     %f0, 0xE2C(%r30)
        fcmpo   %cr0, %f1, %f0
        bnl     2f
        lfs     %f0, ONE(%r2)
        b       3f
2:      lfs     %f0, MINUS_ONE(%r2)
3:      stfs    %f0, 0x2C(%r30)
        li      %r3, 3
        bl      TUL_Randi
        cmpwi   %r3, 0
        bne     4f
        lfs     %f0, 0x2C(%r30)
        lfs     %f1, MINUS_ONE(%r2)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x2C(%r30)
4:      lfs     %f1, 0x4C(%r30)
        lfs     %f0, 0x0C(%r29)
        fcmpo   %cr0, %f1, %f0
        bnl     5f
        lfs     %f0, ONE(%r2)
        stfs    %f0, 0x2C(%r30)
5:      lfs     %f1, 0x4C(%r30)
        lfs     %f0, 0x10(%r29)
        fcmpo   %cr0, %f1, %f0
        ble     6f
        lfs     %f0, MINUS_ONE(%r2)
        stfs    %f0, 0x2C(%r30)
6:      bl      TUL_Randf
        lfs     %f2, 0x38(%r29)
        lfs     %f0, 0x34(%r29)
        fsubs   %f2, %f2, %f0
        fabsdiff %f2
        fmuls   %f0, %f2, %f1
        stfs    %f0, 0x40(%r30)
        lwz     %r0, 0x3C(%r29)
        stw     %r0, 0xDF8(%r30)
        lwz     %r3, 0xDF8(%r30)
        srawi   %r3, %r3, 1
        addze   %r3, %r3
        i2f     %f1, %r3, 16
        lfs     %f2, 0x38(%r29)
        lfs     %f0, 0x40(%r30)
        fsubs   %f2, %f2, %f0
        fdivs   %f2, %f2, %f1
        stfs    %f2, 0xE08(%r30)
        lfs     %f1, 0x2C(%r30)
        lfs     %f0, 0x40(%r30)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x40(%r30)
        lfs     %f0, 0xE08(%r30)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0xE08(%r30)
        li      %r0, 0
        stw     %r0, 0xDFC(%r30)
9:      unframe 48

        at      0x802EC9E8
        .globl  it_802EC9E8
it_802EC9E8:
        stwu    %r1, -32(%r1)
        mflr    %r0
        stw     %r0, 36(%r1)
        lwz     %r4, 0x2C(%r3)
        lwz     %r0, 0xE3C(%r4)
        stw     %r0, 0x10(%r1)
        lwz     %r0, 0xE40(%r4)
        stw     %r0, 0x14(%r1)
        lwz     %r0, 0xE44(%r4)
        stw     %r0, 0x18(%r1)
        lwz     %r0, 0xE48(%r4)
        stw     %r0, 0x1C(%r1)
        lwz     %r5, 0x24(%r4)
        subi    %r5, %r5, 6
        cmplwi  %r5, 5
        bgt     1f
        lfs     %f1, HALF(%r2)
        lfs     %f0, 0x10(%r1)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x10(%r1)
        lfs     %f0, 0x18(%r1)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x18(%r1)
        lfs     %f0, 0x1C(%r1)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x1C(%r1)
1:      addi    %r4, %r1, 0x10
        bl      it_80275D5C
        lwz     %r0, 36(%r1)
        mtlr    %r0
        addi    %r1, %r1, 32
        blr

# One scale component of the root joint: assert it exists, store the scale,
# mark the matrix dirty unless it need not be.
        .macro  scale_joint offset, line
        lwz     %r4, 0x28(%r31)
        cmplwi  %r4, 0
        bne     .Lj\@
        lis     %r3, 0x804D
        addi    %r3, %r3, 0x56F8
        li      %r4, \line
        lis     %r5, 0x804D
        addi    %r5, %r5, 0x5700
        bl      __assert
        lwz     %r4, 0x28(%r31)
.Lj\@:  lfs     %f0, 0x38(%r30)
        stfs    %f0, \offset(%r4)
        lwz     %r0, 0x14(%r4)
        cmplwi  %r4, 0
        beq     .Lk\@
        rlwinm. %r3, %r0, 0, 6, 6
        bne     .Lk\@
        rlwinm. %r3, %r0, 0, 8, 8
        bne     .Ld\@
        rlwinm. %r3, %r0, 0, 25, 25
        bne     .Lk\@
.Ld\@:  mr      %r3, %r4
        bl      TUL_JObjSetMtxDirtySub
.Lk\@:
        .endm

        at      0x802ECA70
        .globl  it_802ECA70
it_802ECA70:
        stwu    %r1, -136(%r1)
        mflr    %r0
        stw     %r0, 140(%r1)
        stmw    %r29, 124(%r1)
        mr      %r29, %r3
        lfs     %f0, ZERO(%r2)
        stfs    %f0, 0x14(%r1)
        lfs     %f1, TWO_HUNDRED(%r2)
        stfs    %f1, 0x18(%r1)
        stfs    %f0, 0x1C(%r1)
        li      %r3, 221
        addi    %r4, %r1, 0x14
        li      %r5, 0
        li      %r6, 0
        li      %r7, 1
        bl      it_8027B5B0
        mr.     %r31, %r3
        bne     1f
        li      %r3, 0
        b       9f
1:      lwz     %r30, 0x2C(%r31)
        bl      Ground_801C0498
        stfs    %f1, 0x38(%r30)
        scale_joint 0x2C, 776
        scale_joint 0x30, 791
        scale_joint 0x34, 806
        lfs     %f0, ZERO(%r2)
        stfs    %f0, 0x2C(%r30)
        stw     %r29, 0xE38(%r30)
        li      %r0, 5
        stw     %r0, 0x3C0(%r30)
        call    it_802EB6DC
        mr      %r3, %r31
9:      lwz     %r0, 140(%r1)
        lmw     %r29, 124(%r1)
        mtlr    %r0
        addi    %r1, %r1, 136
        blr

        at      0x802ECC8C
        .globl  it_802ECC8C
it_802ECC8C:
        lwz     %r4, 0x2C(%r3)
        lwz     %r3, 0xDF4(%r4)
        blr

        at      0x802ECC98
        .globl  it_802ECC98
it_802ECC98:
        lwz     %r4, 0x2C(%r3)
        stfs    %f1, 0xE28(%r4)
        blr

        at      0x802ECCA4
        .globl  it_802ECCA4
it_802ECCA4:
        lwz     %r6, 0x2C(%r3)
        lwz     %r0, 0x4C(%r6)
        stw     %r0, 0(%r5)
        lwz     %r0, 0x50(%r6)
        stw     %r0, 4(%r5)
        lwz     %r0, 0x54(%r6)
        stw     %r0, 8(%r5)
        lfs     %f1, 4(%r5)
        lfs     %f0, 0xE24(%r6)
        fadds   %f0, %f1, %f0
        stfs    %f0, 4(%r5)
        lwz     %r0, 0x24(%r6)
        stw     %r0, 0(%r4)
        blr
        at      0x802ECCDC
